#include "PgDialect.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "SqlToken.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm::pg {
namespace {

using Kind = SqlToken::Kind;
using Tokens = std::span<const SqlToken>;

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
// PostgreSQL cuts longer names short, so that two derived names could meet.
constexpr std::size_t kMaxNameBytes = 63;

constexpr std::string_view kNocaseCollation =
    "CREATE COLLATION IF NOT EXISTS \"qxm_nocase\" (provider = icu, locale = "
    "'und-u-ks-level2', deterministic = false);\n";

// Bare words that are SQL rather than names, and so are not quoted.
constexpr std::string_view kKeywords =
    " ABORT ACTION ADD AFTER ALL ALTER ALWAYS ANALYZE AND AS ASC ATTACH AUTOINCREMENT "
    "BEFORE BEGIN BETWEEN BIGINT BLOB BOOLEAN BY CASCADE CASE CAST CHAR CHARACTER CHECK "
    "COLLATE COLUMN COMMIT CONFLICT CONSTRAINT CREATE CROSS CURRENT CURRENT_DATE "
    "CURRENT_TIME CURRENT_TIMESTAMP DATABASE DECIMAL DEFAULT DEFERRABLE DEFERRED DELETE "
    "DESC DETACH DISTINCT DO DOUBLE DROP EACH ELSE END ESCAPE EXCEPT EXCLUDE EXCLUDED "
    "EXCLUSIVE EXISTS EXPLAIN FAIL FALSE FILTER FIRST FLOAT FOLLOWING FOR FOREIGN FROM "
    "FULL GENERATED GLOB GROUP GROUPS HAVING IF IGNORE ILIKE IMMEDIATE IN INDEX INDEXED "
    "INITIALLY INNER INSERT INSTEAD INT INTEGER INTERSECT INTO IS ISNULL JOIN KEY LAST "
    "LEFT LIKE LIMIT MATCH MATERIALIZED NATURAL NEW NO NOT NOTHING NOTNULL NULL NULLS "
    "NUMERIC OF OFFSET OLD ON OR ORDER OTHERS OUTER OVER PARTITION PRAGMA PRECEDING "
    "PRECISION PRIMARY RAISE RANGE REAL RECURSIVE REFERENCES REGEXP REINDEX RELEASE RENAME "
    "REPLACE RESTRICT RETURNING RIGHT ROLLBACK ROW ROWS SAVEPOINT SELECT SET SMALLINT "
    "TABLE TEMP TEMPORARY TEXT THEN TIES TO TRANSACTION TRIGGER TRUE UNBOUNDED UNION "
    "UNIQUE UPDATE USING VACUUM VALUES VARCHAR VARYING VIEW VIRTUAL WHEN WHERE WINDOW WITH "
    "WITHOUT ";

// Functions both engines have under the same name.
constexpr std::string_view kFunctions =
    " ABS AVG COALESCE COUNT LENGTH LOWER LTRIM MAX MIN NULLIF REPLACE ROUND RTRIM SUBSTR "
    "SUM TRIM UPPER ";

// The words that end a column's type and begin its constraints.
constexpr std::string_view kConstraintWords[] = {"CONSTRAINT", "PRIMARY",   "NOT",     "NULL",
                                                 "UNIQUE",     "CHECK",     "DEFAULT", "COLLATE",
                                                 "REFERENCES", "GENERATED", "AS"};

// The words that begin a table constraint rather than a column.
constexpr std::string_view kTableConstraintWords[] = {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK",
                                                      "FOREIGN"};

template <std::size_t N>
bool listed(const std::string_view (&words)[N], std::string_view upper) {
    return std::find(std::begin(words), std::end(words), upper) != std::end(words);
}

// A word of a list written as " A B C ".
bool listed(std::string_view words, std::string_view upper) {
    return words.find(" " + std::string(upper) + " ") != std::string_view::npos;
}

std::string quoteName(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"') quoted += c;
        quoted += c;
    }
    return quoted + "\"";
}

// The statement as its author wrote it, shortened, for an error text.
std::string excerpt(Tokens statement) {
    std::string text;
    for (const SqlToken& token : statement) {
        if (!token.significant()) {
            if (!text.empty() && text.back() != ' ') text += ' ';
        } else {
            text += token.kind == Kind::Identifier ? "[" + token.text + "]" : token.text;
        }
        if (text.size() > 80) return text.substr(0, 77) + "...";
    }
    return text;
}

[[noreturn]] void refuse(const std::string& what, Tokens statement) {
    throw DbError(fromUtf8("Cannot translate for PostgreSQL: " + what + " (in \"" +
                           excerpt(statement) + "\")."));
}

// A name made from another (a trigger's function, a primary key constraint).
std::string derivedName(const std::string& name, Tokens statement) {
    if (name.size() > kMaxNameBytes)
        refuse("the name \"" + name + "\" is longer than the server's 63 bytes", statement);
    return quoteName(name);
}

std::size_t nextSignificant(Tokens tokens, std::size_t from) {
    while (from < tokens.size() && !tokens[from].significant()) ++from;
    return from;
}

std::size_t previousSignificant(Tokens tokens, std::size_t before) {
    while (before-- > 0)
        if (tokens[before].significant()) return before;
    return kNotFound;
}

// The ")" that closes the "(" at open.
std::size_t closing(Tokens tokens, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < tokens.size(); ++i) {
        if (tokens[i].isSymbol("(")) ++depth;
        if (tokens[i].isSymbol(")") && --depth == 0) return i;
    }
    refuse("a \"(\" that is not closed", tokens);
}

// The first of words at the top level of tokens, from from on; tokens.size() when none.
std::size_t findWord(Tokens tokens, std::size_t from,
                     std::initializer_list<std::string_view> words) {
    int depth = 0;
    for (std::size_t i = from; i < tokens.size(); ++i) {
        const SqlToken& token = tokens[i];
        if (token.isSymbol("(")) ++depth;
        if (token.isSymbol(")")) --depth;
        if (depth == 0 && token.kind == Kind::Word &&
            std::find(words.begin(), words.end(), upperAscii(token.text)) != words.end())
            return i;
    }
    return tokens.size();
}

// tokens cut at the top-level separators sep.
std::vector<Tokens> splitTopLevel(Tokens tokens, std::string_view sep) {
    std::vector<Tokens> parts;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].isSymbol("(")) ++depth;
        if (tokens[i].isSymbol(")")) --depth;
        if (depth == 0 && tokens[i].isSymbol(sep)) {
            parts.push_back(tokens.subspan(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(tokens.subspan(start));
    return parts;
}

// tokens without the blanks and comments around them.
struct Trimmed {
    Tokens lead, core, trail;
};
Trimmed trim(Tokens tokens) {
    const std::size_t first = nextSignificant(tokens, 0);
    const std::size_t last = previousSignificant(tokens, tokens.size());
    if (last == kNotFound) return {tokens, {}, {}};
    return {tokens.first(first), tokens.subspan(first, last + 1 - first), tokens.subspan(last + 1)};
}

// Walks the significant tokens of a statement.
class Cursor {
public:
    Cursor(Tokens tokens, std::size_t at = 0) : tokens_(tokens), at_(nextSignificant(tokens, at)) {}

    bool done() const { return at_ >= tokens_.size(); }
    std::size_t position() const { return at_; }
    const SqlToken& token() const {
        if (done()) refuse("the statement ends too early", tokens_);
        return tokens_[at_];
    }
    bool isWord(std::string_view word) const { return !done() && tokens_[at_].isWord(word); }
    bool isSymbol(std::string_view symbol) const {
        return !done() && tokens_[at_].isSymbol(symbol);
    }
    void advance() { at_ = nextSignificant(tokens_, at_ + 1); }
    void seek(std::size_t at) { at_ = nextSignificant(tokens_, at); }
    bool accept(std::string_view word) {
        if (!isWord(word)) return false;
        advance();
        return true;
    }
    void expect(std::string_view word) {
        if (!accept(word)) refuse("expected " + std::string(word), tokens_);
    }
    // A name, perhaps after a schema ("main.x"): the name itself.
    std::string name() {
        if (!token().isName()) refuse("expected a name", tokens_);
        std::string name = token().text;
        advance();
        if (isSymbol(".")) {
            advance();
            name = token().text;
            advance();
        }
        return name;
    }

private:
    Tokens tokens_;
    std::size_t at_;
};

struct ColumnType {
    std::string sql;
    bool text = false;
};

// SQLite's integers are 64-bit and its reals doubles; a text of fixed size is not padded
// there, so it becomes a varying one, and SQLite keeps a text of any length whatever length
// its type declares, so a server text column takes any length too (the declared type is
// kept as the column's comment, see declaredTypeComments). A column without a type takes any value
// in SQLite: text is the type that takes them all.
std::optional<ColumnType> serverType(const std::string& name, const std::string& size) {
    if (name.empty() || name == "TEXT" || name == "CLOB") return ColumnType{"TEXT", true};
    if (name.find("INT") != std::string::npos) return ColumnType{"BIGINT"};
    if (name == "REAL" || name == "DOUBLE" || name == "DOUBLE PRECISION" || name == "FLOAT")
        return ColumnType{"DOUBLE PRECISION"};
    for (std::string_view text : {"VARCHAR", "CHARACTER VARYING", "VARYING CHARACTER", "NVARCHAR",
                                  "CHAR", "CHARACTER", "NCHAR", "NATIVE CHARACTER"})
        if (name == text) return ColumnType{"VARCHAR", true};
    if (name == "BLOB") return ColumnType{"BYTEA"};
    if (name == "NUMERIC" || name == "DECIMAL") return ColumnType{name + size};
    return std::nullopt;
}

// The groups of a text, found in one pass: for each "(" whether it is closed and whether a
// "," stands at its top level. Asked for one call at a time, nested calls would be scanned
// once per level.
class Groups {
public:
    explicit Groups(Tokens tokens) : tokens_(tokens), groups_(tokens.size()) {
        std::vector<std::size_t> open;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            if (tokens[i].isSymbol("(")) open.push_back(i);
            if (open.empty()) continue;
            if (tokens[i].isSymbol(",")) groups_[open.back()].several = true;
            if (tokens[i].isSymbol(")")) {
                groups_[open.back()].closed = true;
                open.pop_back();
            }
        }
    }

    // Whether the group opened at open holds several items; refused when it is not closed.
    bool several(std::size_t open) const {
        if (!groups_[open].closed) refuse("a \"(\" that is not closed", tokens_);
        return groups_[open].several;
    }

private:
    struct Group {
        bool closed = false;
        bool several = false;
    };
    Tokens tokens_;
    std::vector<Group> groups_;
};

// What CREATE TABLE learns of a table's row identity.
struct TableShape {
    std::string name;
    bool withoutRowid = false;
    bool hasRowidColumn = false;
    std::string keyColumn;  // the INTEGER PRIMARY KEY column, if any
    bool autoIncrement = false;
    std::string tableKeyColumn;  // the one column of a PRIMARY KEY (...) constraint
    std::vector<std::pair<std::string, std::string>> columnTypes;    // name, SQLite type
    std::vector<std::pair<std::string, std::string>> declaredTypes;  // name, type as declared
};

class Translator {
public:
    bool usesNocase() const { return usesNocase_; }

    // The server's statements for one statement (without its ";").
    std::vector<std::string> statement(Tokens tokens) {
        Cursor c(tokens);
        if (c.isWord("CREATE")) return create(tokens);
        if (c.isWord("INSERT") || c.isWord("REPLACE")) return {insert(tokens)};
        if (c.isWord("UPDATE")) return {update(tokens)};
        if (c.isWord("DROP")) {
            Cursor next = c;
            next.advance();
            if (next.isWord("TRIGGER")) return {dropTrigger(tokens)};
        }
        // SQLite's locking modes: the server locks rows, not the database.
        if (c.isWord("BEGIN")) return {"BEGIN"};
        for (std::string_view word : {"PRAGMA", "ATTACH", "DETACH"})
            if (c.isWord(word)) refuse(std::string(word) + " has no server form", tokens);
        return {render(tokens)};
    }

private:
    // The tokens one for one: names quoted, SQLite's words in the server's.
    std::string render(Tokens tokens) {
        std::string out;
        const Groups groups(tokens);
        std::size_t escapeAfter = kNotFound;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            out += renderToken(tokens, i, groups, escapeAfter);
            if (i == escapeAfter) out += " ESCAPE ''";
        }
        return out;
    }

    std::string renderToken(Tokens tokens, std::size_t i, const Groups& groups,
                            std::size_t& escapeAfter) {
        const SqlToken& token = tokens[i];
        switch (token.kind) {
            case Kind::Space:
            case Kind::Comment:
            case Kind::String:
                return token.text;
            case Kind::Identifier:
                return afterCollate(tokens, i) ? collation(tokens, i) : quoteName(token.text);
            case Kind::Number:
                return number(token.text, tokens);
            case Kind::Parameter:
                // The library's own statements are written for the server (SqlDialect).
                refuse("a parameter in a script", tokens);
            case Kind::Symbol:
                return token.text == "==" ? "=" : token.text;
            case Kind::Word:
                return word(tokens, i, groups, escapeAfter);
        }
        return token.text;
    }

    bool afterCollate(Tokens tokens, std::size_t i) const {
        const std::size_t before = previousSignificant(tokens, i);
        return before != kNotFound && tokens[before].isWord("COLLATE");
    }

    // SQLite's collations by the server's: BINARY compares bytes as "C" does.
    std::string collation(Tokens tokens, std::size_t i) {
        const std::string name = upperAscii(tokens[i].text);
        if (name == "NOCASE") {
            usesNocase_ = true;
            return "\"qxm_nocase\"";
        }
        if (name == "BINARY") return "\"C\"";
        if (name == "RTRIM") refuse("COLLATE RTRIM", tokens);
        return quoteName(tokens[i].text);
    }

    std::string word(Tokens tokens, std::size_t i, const Groups& groups, std::size_t& escapeAfter) {
        const SqlToken& token = tokens[i];
        const std::string upper = upperAscii(token.text);
        if (afterCollate(tokens, i)) return collation(tokens, i);
        const std::size_t next = nextSignificant(tokens, i + 1);
        const bool call = next < tokens.size() && tokens[next].isSymbol("(");
        if (upper == "LIKE") return like(tokens, next, escapeAfter);
        if (upper == "GLOB" || upper == "REGEXP" || upper == "MATCH") refuse(upper, tokens);
        if (upper == "X" && i + 1 < tokens.size() && tokens[i + 1].kind == Kind::String)
            refuse("a blob literal", tokens);
        if (call && upper == "IFNULL") return "coalesce";
        // SQLite's max and min of several values; the server's max and min are aggregates.
        if (call && (upper == "MAX" || upper == "MIN") && groups.several(next))
            return upper == "MAX" ? "greatest" : "least";
        if (listed(kKeywords, upper) || (call && listed(kFunctions, upper))) return token.text;
        return quoteName(token.text);
    }

    // SQLite's LIKE ignores the case of ASCII letters and has no escape character unless
    // given one; the server's ILIKE on "C" texts does the first, ESCAPE '' the second.
    std::string like(Tokens tokens, std::size_t pattern, std::size_t& escapeAfter) {
        if (pattern >= tokens.size()) return "ILIKE";
        const SqlToken& operand = tokens[pattern];
        const std::size_t after = nextSignificant(tokens, pattern + 1);
        const bool single = operand.kind == Kind::String || operand.kind == Kind::Parameter ||
                            operand.kind == Kind::Identifier;
        const bool ends = after >= tokens.size() || tokens[after].isSymbol(")") ||
                          tokens[after].isSymbol(",") ||
                          (tokens[after].kind == Kind::Word && !tokens[after].isWord("ESCAPE"));
        if (single && ends) escapeAfter = pattern;
        return "ILIKE";
    }

    // The server's integers are decimal only; SQLite reads 64 bits of hex as a signed integer.
    static std::string number(const std::string& text, Tokens tokens) {
        if (text.size() < 3 || (text[1] != 'x' && text[1] != 'X')) return text;
        if (text.size() > 18) refuse("the hexadecimal number " + text, tokens);
        return std::to_string(static_cast<long long>(std::stoull(text.substr(2), nullptr, 16)));
    }

    std::vector<std::string> create(Tokens tokens) {
        Cursor c(tokens);
        c.advance();
        const bool temporary = c.accept("TEMP") || c.accept("TEMPORARY");
        if (c.isWord("TABLE")) return table(tokens);
        if (c.isWord("TRIGGER")) {
            if (temporary) refuse("a TEMP trigger", tokens);
            return trigger(tokens);
        }
        if (c.isWord("VIRTUAL")) refuse("a virtual table", tokens);
        if (c.accept("VIEW") && c.accept("IF")) {
            c.expect("NOT");
            c.expect("EXISTS");
            return {std::string("CREATE OR REPLACE ") + (temporary ? "TEMP " : "") + "VIEW " +
                    render(tokens.subspan(c.position()))};
        }
        return {render(tokens)};
    }

    // ---- CREATE TABLE

    std::vector<std::string> table(Tokens tokens) {
        Cursor c(tokens);
        c.advance();
        if (!c.accept("TEMP")) c.accept("TEMPORARY");
        c.expect("TABLE");
        if (c.accept("IF")) {
            c.expect("NOT");
            c.expect("EXISTS");
        }
        TableShape shape;
        shape.name = c.name();
        if (!c.isSymbol("(")) return {render(tokens)};  // CREATE TABLE ... AS SELECT
        const std::size_t open = c.position();
        const std::size_t close = closing(tokens, open);
        tableOptions(tokens, close + 1, shape);

        std::string sql = render(tokens.first(open)) + "(";
        const std::vector<Tokens> items =
            splitTopLevel(tokens.subspan(open + 1, close - open - 1), ",");
        Tokens lastTrail;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Trimmed item = trim(items[i]);
            if (item.core.empty()) refuse("an empty column definition", tokens);
            sql += (i ? "," : "") + render(item.lead) + tableItem(item.core, shape);
            if (i + 1 < items.size()) sql += render(item.trail);
            lastTrail = item.trail;
        }
        resolveTableKey(shape);
        if (!shape.withoutRowid && shape.keyColumn.empty()) {
            if (shape.hasRowidColumn) refuse("a column named rowid", tokens);
            // The engine finds a row again by it, as SQLite does by its rowid; it is last so
            // that an INSERT without a column list still fills the table's own columns.
            sql += ",\n    \"rowid\" BIGINT GENERATED ALWAYS AS IDENTITY UNIQUE";
        }
        sql += render(lastTrail) + ")";

        std::vector<std::string> statements{sql};
        if (!shape.keyColumn.empty()) {
            statements.push_back(keyFunction(shape, tokens));
            statements.push_back("CREATE OR REPLACE TRIGGER " +
                                 derivedName(shape.name + "_key", tokens) + " BEFORE INSERT ON " +
                                 quoteName(shape.name) + " FOR EACH ROW EXECUTE FUNCTION " +
                                 derivedName(shape.name + "_key_fn", tokens) + "()");
        }
        declaredTypeComments(shape, statements);
        return statements;
    }

    // The engine reports a column's type as the script declared it ("VARCHAR(255)"), as
    // SQLite does, though the server's type may be another.
    static void declaredTypeComments(const TableShape& shape,
                                     std::vector<std::string>& statements) {
        for (const auto& [column, type] : shape.declaredTypes) {
            std::string text;
            for (char c : type) text += c == '\'' ? std::string("''") : std::string(1, c);
            statements.push_back("COMMENT ON COLUMN " + quoteName(shape.name) + "." +
                                 quoteName(column) + " IS '" + text + "'");
        }
    }

    static void tableOptions(Tokens tokens, std::size_t from, TableShape& shape) {
        for (Cursor c(tokens, from); !c.done();) {
            if (c.accept("WITHOUT")) {
                c.expect("ROWID");
                shape.withoutRowid = true;
            } else if (!c.accept("STRICT") && !c.isSymbol(",")) {
                refuse("the table option " + c.token().text, tokens);
            } else if (c.isSymbol(",")) {
                c.advance();
            }
        }
    }

    std::string tableItem(Tokens item, TableShape& shape) {
        Cursor c(item);
        if (c.token().kind == Kind::Word &&
            listed(kTableConstraintWords, upperAscii(c.token().text)))
            return tableConstraint(item, shape);
        const std::string name = c.token().text;
        c.advance();
        std::string typeName;
        while (!c.done() && c.token().kind == Kind::Word &&
               !listed(kConstraintWords, upperAscii(c.token().text))) {
            typeName += (typeName.empty() ? "" : " ") + upperAscii(c.token().text);
            c.advance();
        }
        std::string size;
        if (!typeName.empty() && c.isSymbol("(")) {
            const std::size_t close = closing(item, c.position());
            size = render(item.subspan(c.position(), close + 1 - c.position()));
            c.seek(close + 1);
        }
        const std::optional<ColumnType> type = serverType(typeName, size);
        if (!type) refuse("the column type " + typeName, item);
        shape.columnTypes.emplace_back(name, typeName);
        // The engine names INTEGER, REAL and TEXT columns so itself.
        if (!typeName.empty() && !(size.empty() && listed(" INTEGER REAL TEXT ", typeName)))
            shape.declaredTypes.emplace_back(name, typeName + size);
        if (upperAscii(name) == "ROWID") shape.hasRowidColumn = true;

        std::vector<SqlToken> constraints(item.begin() + static_cast<std::ptrdiff_t>(c.position()),
                                          item.end());
        const ColumnConstraints found = columnConstraints(constraints, item);
        std::string sql = quoteName(name) + " ";
        if (found.primaryKey && typeName == "INTEGER") {
            // SQLite's row identity: a NULL or missing key is given one by the key trigger.
            shape.keyColumn = name;
            shape.autoIncrement = found.autoIncrement;
            sql += found.autoIncrement ? "BIGINT GENERATED BY DEFAULT AS IDENTITY" : "BIGINT";
        } else {
            if (found.autoIncrement)
                refuse("AUTOINCREMENT on a column that is not an INTEGER PRIMARY KEY", item);
            // SQLite compares texts byte by byte; so does "C".
            sql += type->sql + (type->text && !found.collated ? " COLLATE \"C\"" : "");
        }
        if (!constraints.empty()) sql += " " + render(constraints);
        return sql;
    }

    struct ColumnConstraints {
        bool primaryKey = false;
        bool autoIncrement = false;
        bool collated = false;
    };

    // Reads the constraints of a column and takes AUTOINCREMENT out of them, with the blank
    // before it.
    static ColumnConstraints columnConstraints(std::vector<SqlToken>& tokens, Tokens item) {
        ColumnConstraints found;
        std::vector<SqlToken> kept;
        kept.reserve(tokens.size());
        for (SqlToken& token : tokens) {
            if (token.isWord("PRIMARY")) found.primaryKey = true;
            if (token.isWord("COLLATE")) found.collated = true;
            if (token.isWord("CONFLICT")) refuse("an ON CONFLICT clause of a column", item);
            if (token.isWord("AUTOINCREMENT")) {
                found.autoIncrement = true;
                if (!kept.empty() && !kept.back().significant()) kept.pop_back();
                continue;
            }
            kept.push_back(std::move(token));
        }
        tokens = std::move(kept);
        return found;
    }

    std::string tableConstraint(Tokens item, TableShape& shape) {
        if (findWord(item, 0, {"CONFLICT"}) < item.size())
            refuse("an ON CONFLICT clause of a table", item);
        const std::size_t primary = findWord(item, 0, {"PRIMARY"});
        if (primary < item.size()) {
            Cursor c(item, primary);
            c.advance();
            c.expect("KEY");
            if (!c.isSymbol("(")) refuse("expected the key columns", item);
            const std::size_t open = c.position();
            const std::vector<Tokens> columns =
                splitTopLevel(item.subspan(open + 1, closing(item, open) - open - 1), ",");
            if (columns.size() == 1) shape.tableKeyColumn = Cursor(columns[0]).token().text;
        }
        return render(item);
    }

    // A PRIMARY KEY (x) of one INTEGER column makes x SQLite's row identity as well.
    static void resolveTableKey(TableShape& shape) {
        if (shape.tableKeyColumn.empty() || !shape.keyColumn.empty()) return;
        for (const auto& [name, type] : shape.columnTypes)
            if (upperAscii(name) == upperAscii(shape.tableKeyColumn) && type == "INTEGER")
                shape.keyColumn = name;
    }

    // The key trigger's function. A plain key is one past the largest; key givers wait for
    // each other, so that two writers never take the same one. An AUTOINCREMENT key comes
    // from the identity sequence, which an explicit key moves past, so that no later key
    // meets it.
    static std::string keyFunction(const TableShape& shape, Tokens tokens) {
        const std::string column = "NEW." + quoteName(shape.keyColumn);
        std::string literal = "'";
        for (char ch : shape.keyColumn) literal += ch == '\'' ? "''" : std::string(1, ch);
        literal += "'";
        std::string body;
        if (!shape.autoIncrement) {
            body = "BEGIN\n    IF " + column +
                   " IS NULL THEN\n        PERFORM pg_advisory_xact_lock(TG_RELID::bigint);\n"
                   "        SELECT coalesce(max(" +
                   quoteName(shape.keyColumn) + "), 0) + 1 INTO " + column + " FROM " +
                   quoteName(shape.name) + ";\n    END IF;\n";
        } else {
            body =
                "DECLARE\n    keys regclass := pg_get_serial_sequence(TG_RELID::regclass::text, " +
                literal + ")::regclass;\nBEGIN\n    IF " + column + " IS NULL THEN\n        " +
                column + " := nextval(keys);\n    ELSIF " + column +
                " > coalesce(pg_sequence_last_value(keys), 0) THEN\n"
                "        PERFORM pg_advisory_xact_lock(TG_RELID::bigint);\n"
                "        PERFORM setval(keys, greatest(" +
                column + ", coalesce(pg_sequence_last_value(keys), 0)));\n    END IF;\n";
        }
        return plpgsqlFunction(derivedName(shape.name + "_key_fn", tokens),
                               body + "    RETURN NEW;\nEND\n");
    }

    // ---- CREATE TRIGGER

    struct TriggerParts {
        std::string name;
        bool orReplace = false;
        std::string timing;  // BEFORE, AFTER, INSTEAD OF
        bool deletes = false;
        std::string event;  // rendered: INSERT, DELETE, UPDATE OF ...
        std::string table;  // rendered
        Tokens when;
        Tokens body;
    };

    TriggerParts triggerParts(Tokens tokens) {
        TriggerParts parts;
        Cursor c(tokens);
        c.advance();
        c.expect("TRIGGER");
        if (c.accept("IF")) {
            c.expect("NOT");
            c.expect("EXISTS");
            parts.orReplace = true;
        }
        parts.name = c.name();
        parts.timing = "BEFORE";
        if (c.accept("AFTER")) {
            parts.timing = "AFTER";
        } else if (c.accept("INSTEAD")) {
            c.expect("OF");
            parts.timing = "INSTEAD OF";
        } else {
            c.accept("BEFORE");
        }
        if (!c.isWord("INSERT") && !c.isWord("UPDATE") && !c.isWord("DELETE"))
            refuse("expected INSERT, UPDATE or DELETE", tokens);
        parts.deletes = c.isWord("DELETE");
        const std::size_t on = findWord(tokens, c.position(), {"ON"});
        if (on >= tokens.size()) refuse("expected ON and the table", tokens);
        parts.event = render(trim(tokens.subspan(c.position(), on - c.position())).core);
        const std::size_t tableEnd = findWord(tokens, on, {"FOR", "WHEN", "BEGIN"});
        const Tokens table = trim(tokens.subspan(on + 1, tableEnd - on - 1)).core;
        if (table.empty()) refuse("expected the table after ON", tokens);
        parts.table = render(table);
        c.seek(tableEnd);
        if (c.accept("FOR")) {
            c.expect("EACH");
            c.expect("ROW");
        }
        const std::size_t begin = findWord(tokens, c.position(), {"BEGIN"});
        if (c.accept("WHEN")) {
            parts.when = trim(tokens.subspan(c.position(), begin - c.position())).core;
            if (parts.when.empty()) refuse("expected the condition after WHEN", tokens);
        } else if (!c.done() && c.position() != begin) {
            refuse("unexpected " + c.token().text, tokens);
        }
        const std::size_t end = previousSignificant(tokens, tokens.size());
        if (begin >= tokens.size() || !tokens[end].isWord("END") || end < begin)
            refuse("expected BEGIN ... END", tokens);
        parts.body = tokens.subspan(begin + 1, end - begin - 1);
        return parts;
    }

    // A trigger is a PL/pgSQL function and the trigger that calls it; the function takes
    // the trigger's name, so that DROP TRIGGER can find it.
    std::vector<std::string> trigger(Tokens tokens) {
        const TriggerParts parts = triggerParts(tokens);
        const std::string function = derivedName(parts.name + "_fn", tokens);
        std::string body = "BEGIN\n";
        const bool conditional = !parts.when.empty();
        if (conditional) body += "    IF " + render(parts.when) + " THEN\n";
        for (Tokens statement : splitTopLevel(parts.body, ";")) {
            const Trimmed each = trim(statement);
            if (!each.core.empty())
                body += (conditional ? "        " : "    ") + bodyStatement(each.core) + ";\n";
        }
        if (conditional) body += "    END IF;\n";
        const char* row = parts.timing == "AFTER" ? "NULL" : parts.deletes ? "OLD" : "NEW";
        body += std::string("    RETURN ") + row + ";\nEND\n";
        return {plpgsqlFunction(function, body),
                std::string(parts.orReplace ? "CREATE OR REPLACE TRIGGER " : "CREATE TRIGGER ") +
                    quoteName(parts.name) + " " + parts.timing + " " + parts.event + " ON " +
                    parts.table + " FOR EACH ROW EXECUTE FUNCTION " + function + "()"};
    }

    // A statement of a trigger's body: a SELECT that is only run becomes PERFORM, and
    // SELECT RAISE(...) the server's RAISE. A body holds only row statements, as in
    // SQLite, so that a trigger is never translated inside another.
    std::string bodyStatement(Tokens tokens) {
        Cursor c(tokens);
        if (c.accept("SELECT")) {
            if (c.isWord("RAISE")) return raise(tokens, c);
            return "PERFORM " + render(tokens.subspan(c.position()));
        }
        if (!c.isWord("INSERT") && !c.isWord("REPLACE") && !c.isWord("UPDATE") &&
            !c.isWord("DELETE") && !c.isWord("WITH"))
            refuse("this statement in a trigger", tokens);
        const std::vector<std::string> statements = statement(tokens);
        if (statements.size() != 1) refuse("this statement in a trigger", tokens);
        return statements.front();
    }

    // SELECT RAISE(kind, message) [FROM ... WHERE ...]: the message as the server's error,
    // or RAISE(IGNORE): the row is skipped.
    std::string raise(Tokens tokens, Cursor c) {
        c.advance();
        if (!c.isSymbol("(")) refuse("expected RAISE(...)", tokens);
        const std::size_t open = c.position();
        const std::size_t close = closing(tokens, open);
        c.advance();
        const std::string kind = upperAscii(c.token().text);
        c.advance();
        std::string action;
        if (kind == "IGNORE") {
            action = "RETURN NULL";
        } else if (kind == "ABORT" || kind == "FAIL" || kind == "ROLLBACK") {
            if (!c.isSymbol(",")) refuse("expected the message of RAISE", tokens);
            action = "RAISE EXCEPTION USING MESSAGE = " +
                     render(trim(tokens.subspan(c.position() + 1, close - c.position() - 1)).core);
        } else {
            refuse("RAISE(" + kind + ")", tokens);
        }
        const Trimmed rest = trim(tokens.subspan(close + 1));
        if (rest.core.empty()) return action;
        return "IF EXISTS (SELECT 1 " + render(rest.core) + ") THEN " + action + "; END IF";
    }

    static std::string plpgsqlFunction(const std::string& name, const std::string& body) {
        // The body is quoted with a tag it does not contain.
        std::string tag = "$qxm$";
        for (int n = 1; body.find(tag) != std::string::npos; ++n)
            tag = "$qxm" + std::to_string(n) + "$";
        return "CREATE OR REPLACE FUNCTION " + name + "() RETURNS trigger LANGUAGE plpgsql AS " +
               tag + "\n" + body + tag;
    }

    std::string dropTrigger(Tokens tokens) {
        Cursor c(tokens);
        c.advance();
        c.advance();
        bool ifExists = false;
        if (c.accept("IF")) {
            c.expect("EXISTS");
            ifExists = true;
        }
        const std::string name = c.name();
        if (!c.done()) refuse("unexpected " + c.token().text, tokens);
        // The trigger goes with its function.
        return std::string("DROP FUNCTION ") + (ifExists ? "IF EXISTS " : "") +
               derivedName(name + "_fn", tokens) + "() CASCADE";
    }

    // ---- INSERT, UPDATE

    // SQLite's conflict clause after INSERT OR / UPDATE OR, or "REPLACE" for REPLACE INTO.
    static std::string conflictClause(Cursor& c) {
        if (c.accept("REPLACE")) return "REPLACE";
        c.advance();
        if (!c.accept("OR")) return "";
        const std::string clause = upperAscii(c.token().text);
        c.advance();
        return clause;
    }

    std::string insert(Tokens tokens) {
        Cursor c(tokens);
        const std::string conflict = conflictClause(c);
        if (!c.isWord("INTO")) refuse("expected INTO", tokens);
        const std::size_t into = c.position();
        c.advance();
        const std::string table = c.name();
        if (c.accept("AS")) c.advance();
        std::vector<std::string> columns;
        if (c.isSymbol("(")) {
            const std::size_t open = c.position();
            for (Tokens column :
                 splitTopLevel(tokens.subspan(open + 1, closing(tokens, open) - open - 1), ","))
                columns.push_back(Cursor(column).token().text);
        }
        std::string onConflict;
        if (conflict == "REPLACE") {
            if (columns.empty()) refuse("INSERT OR REPLACE without a column list", tokens);
            onConflict = " ON CONFLICT ON CONSTRAINT " + derivedName(table + "_pkey", tokens) +
                         " DO UPDATE SET ";
            for (std::size_t i = 0; i < columns.size(); ++i)
                onConflict += (i ? ", " : "") + quoteName(columns[i]) + " = EXCLUDED." +
                              quoteName(columns[i]);
        } else if (conflict == "IGNORE") {
            onConflict = " ON CONFLICT DO NOTHING";
        } else if (!conflict.empty() && conflict != "ABORT" && conflict != "FAIL" &&
                   conflict != "ROLLBACK") {
            refuse("INSERT OR " + conflict, tokens);
        }
        if (!onConflict.empty() && findWord(tokens, into, {"CONFLICT"}) < tokens.size())
            refuse("INSERT OR " + conflict + " with an ON CONFLICT clause", tokens);
        const std::size_t returning = findWord(tokens, into, {"RETURNING"});
        const Trimmed values = trim(tokens.subspan(into, returning - into));
        return "INSERT " + render(values.core) + onConflict + render(values.trail) +
               render(tokens.subspan(returning));
    }

    std::string update(Tokens tokens) {
        Cursor c(tokens);
        const std::string conflict = conflictClause(c);
        if (conflict.empty()) return render(tokens);
        if (conflict != "ABORT" && conflict != "FAIL" && conflict != "ROLLBACK")
            refuse("UPDATE OR " + conflict, tokens);
        return "UPDATE " + render(tokens.subspan(c.position()));
    }

    bool usesNocase_ = false;
};

// One statement of a script: the blanks and comments before it, its tokens, and whether
// a ";" ends it.
struct ScriptStatement {
    Tokens lead;
    Tokens body;
    bool terminated = false;
};

bool beginsTrigger(Tokens tokens, std::size_t at) {
    Cursor c(tokens, at);
    if (!c.accept("CREATE")) return false;
    if (!c.accept("TEMP")) c.accept("TEMPORARY");
    return c.isWord("TRIGGER");
}

// The statements of a script. A trigger's body holds ";" up to its END (an END of CASE
// aside).
std::vector<ScriptStatement> splitScript(Tokens tokens) {
    std::vector<ScriptStatement> statements;
    std::size_t i = 0;
    while (i < tokens.size()) {
        const std::size_t start = i;
        i = nextSignificant(tokens, i);
        ScriptStatement statement{tokens.subspan(start, i - start), {}, false};
        const std::size_t bodyStart = i;
        const bool trigger = beginsTrigger(tokens, i);
        bool ended = !trigger;
        int cases = 0;
        for (; i < tokens.size() && !(ended && tokens[i].isSymbol(";")); ++i) {
            if (!trigger) continue;
            if (tokens[i].isWord("CASE")) {
                ++cases;
            } else if (tokens[i].isWord("END")) {
                if (cases == 0)
                    ended = true;
                else
                    --cases;
            }
        }
        statement.body = tokens.subspan(bodyStart, i - bodyStart);
        statement.terminated = i < tokens.size();
        if (statement.terminated) ++i;
        statements.push_back(statement);
    }
    return statements;
}

std::string joined(const std::vector<std::string>& statements) {
    std::string sql;
    for (const std::string& each : statements) sql += (sql.empty() ? "" : ";\n") + each;
    return sql;
}

}  // namespace

std::string translateScript(std::string_view script) {
    const std::vector<SqlToken> tokens = tokenizeSql(script);
    Translator translator;
    std::string sql;
    for (const ScriptStatement& statement : splitScript(tokens)) {
        for (const SqlToken& token : statement.lead) sql += token.text;
        if (!statement.body.empty()) sql += joined(translator.statement(statement.body));
        if (statement.terminated) sql += ";";
    }
    return translator.usesNocase() ? std::string(kNocaseCollation) + sql : sql;
}

}  // namespace qxm::pg
