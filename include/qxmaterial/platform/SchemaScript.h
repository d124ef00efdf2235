#pragma once

#include <string>

#include "qxmaterial/export.h"
#include "qxmaterial/platform/SchemaDefinition.h"
#include "qxmaterial/platform/SqlEngine.h"

namespace qxm {

// The scripts of a schema definition in an engine's own dialect, for Database::Create and
// Connection::executeNative: SQLite's DDL, or PostgreSQL's written for the server (no
// translation at run time).
class QXM_API SchemaScript {
public:
    // The tables, indexes, views and write-through triggers, with the definition's comments.
    static std::string ddl(const schema::Definition& definition, SqlEngine engine);
    // The rows as INSERT statements, with their comments.
    static std::string rows(const schema::Data& data, SqlEngine engine);
    // The type the layer reports for a column ("INTEGER", "REAL", "VARCHAR(255)").
    static std::string declaredType(const schema::Column& column);
};

}  // namespace qxm
