#include "qxmaterial/platform/SchemaScript.h"

#include <fmt/format.h>

#include "PgSchemaWriter.h"
#include "SchemaText.h"
#include "SqliteSchemaWriter.h"

namespace qxm {
namespace {

// One object of a script: a blank line, its comment, its SQL.
void append(std::string& script, std::string_view comment, const std::string& sql) {
    script += '\n';
    script += SchemaText::comment(comment);
    script += sql;
}

// The tables, then the views, then the triggers of the views that write through, each
// after its comment.
template <typename Writer>
std::string written(const schema::Definition& definition) {
    std::string script = SchemaText::comment(definition.comment);
    for (const schema::Table& table : definition.tables)
        append(script, table.comment, Writer::table(table));
    for (const schema::View& view : definition.views)
        append(script, view.comment, Writer::view(view));
    std::string triggers;
    for (const schema::View& view : definition.views)
        if (view.writesThrough)
            triggers += Writer::writeThrough(view, SchemaText::familyKey(definition, view));
    if (!triggers.empty()) append(script, definition.writeThroughComment, triggers);
    return script;
}

}  // namespace

std::string SchemaScript::ddl(const schema::Definition& definition, SqlEngine engine) {
    return engine == SqlEngine::Sqlite ? written<SqliteSchemaWriter>(definition)
                                       : written<PgSchemaWriter>(definition);
}

std::string SchemaScript::rows(const schema::Data& data, SqlEngine engine) {
    return SchemaText::inserts(data, engine);
}

std::string SchemaScript::declaredType(const schema::Column& column) {
    switch (column.type) {
        case schema::Type::Integer:
            return "INTEGER";
        case schema::Type::Real:
            return "REAL";
        case schema::Type::Text:
            return column.length > 0 ? fmt::format("VARCHAR({})", column.length) : "TEXT";
    }
    return "TEXT";
}

}  // namespace qxm
