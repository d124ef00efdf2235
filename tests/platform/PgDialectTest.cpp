/*
 * Checks the text which translateScript makes of SQLite SQL for a PostgreSQL server; the tests
 * hold no connection and run none of the statements. Small statements come first, then tables with
 * their column types and key triggers, then SQLite triggers turned into functions, and whole
 * scripts with their comments. Input without a translation has to end in a DbError that names the
 * reason. The last test puts the schemas and samples of the library through the same function, so
 * a construct newly used there and not known to the translator fails here.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/database/PgDialect.h"
#include "qxmaterial/db/DatabaseSchema.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/WideString.h"

namespace {

using qxm::DbError;
using qxm::pg::translateScript;

// A script and what is expected of it. Most tables compare server with the whole translation; the
// trigger bodies below look for it as a part only, so there it may be a fragment from the middle.
struct Case {
    const char* sqlite;
    const char* server;
};

// Plain search by bytes, with case and spaces counting. An empty part is found in every text, so
// an expectation left empty would pass unnoticed.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The comparison is exact, spaces included: whatever the translator does not have to change must
// come out as it went in. The statements here carry no closing semicolon, and none may be added.
TEST(PgDialect, TranslatesAHostsStatementsTokenForToken) {
    // The choice often hangs on more than one token. max([a], [b]) has two arguments and becomes
    // greatest, while max([a]) is the aggregate and stays. PostgreSQL takes a backslash as the
    // escape character of LIKE by default, so ESCAPE '' is added to keep the one in 'a\%' an
    // ordinary character. For REPLACE, the conflict clause names the constraint "t_pkey", the name
    // PostgreSQL gives a primary key by default, and has to stand before RETURNING.
    const Case cases[] = {
        // Names keep their case in quotes; a quote inside is doubled.
        {R"(SELECT [a b], `x`, "q""", [we"ird] FROM [t])",
         R"(SELECT "a b", "x", "q""", "we""ird" FROM "t")"},
        {"select count(*), Name from Material where x is null and rowid > 2",
         R"(select count(*), "Name" from "Material" where "x" is null and "rowid" > 2)"},
        {"UPDATE [Material] SET [Cost] = NEW.[Cost] WHERE [MaterialID] == OLD.[MaterialID]",
         R"(UPDATE "Material" SET "Cost" = NEW."Cost" WHERE "MaterialID" = OLD."MaterialID")"},
        // Strings and comments are left as they are.
        {"SELECT '[x] ?''s', \"y\" -- [z] ?\n/* [w] ? */ FROM [t]",
         "SELECT '[x] ?''s', \"y\" -- [z] ?\n/* [w] ? */ FROM \"t\""},
        {"SELECT ifnull([a], 0), IFNULL ([b], 1), max([a], [b]), min(1, 2, 3), max([a]) FROM [t]",
         R"(SELECT coalesce("a", 0), coalesce ("b", 1), greatest("a", "b"), least(1, 2, 3), max("a") FROM "t")"},
        {"SELECT 0x1F, 1.5e-3, .5", "SELECT 31, 1.5e-3, .5"},
        // LIKE ignores ASCII case and has no escape character unless given one.
        {"SELECT * FROM [t] WHERE ([Name] LIKE [a] OR [Name] NOT LIKE 'a\\%') AND [x] = 1",
         R"(SELECT * FROM "t" WHERE ("Name" ILIKE "a" ESCAPE '' OR "Name" NOT ILIKE 'a\%' ESCAPE '') AND "x" = 1)"},
        {"SELECT * FROM [t] WHERE [Name] LIKE 'a!%' ESCAPE '!' OR [Name] LIKE 'b' || [a]",
         R"(SELECT * FROM "t" WHERE "Name" ILIKE 'a!%' ESCAPE '!' OR "Name" ILIKE 'b' || "a")"},
        {"SELECT * FROM [t] ORDER BY [a] COLLATE BINARY",
         R"(SELECT * FROM "t" ORDER BY "a" COLLATE "C")"},
        {"BEGIN IMMEDIATE TRANSACTION", "BEGIN"},
        {"CREATE UNIQUE INDEX IF NOT EXISTS [ByName] ON [Material] ([MaterialName], [Alias])",
         R"(CREATE UNIQUE INDEX IF NOT EXISTS "ByName" ON "Material" ("MaterialName", "Alias"))"},
        {"DROP TRIGGER IF EXISTS [refuse]", R"(DROP FUNCTION IF EXISTS "refuse_fn"() CASCADE)"},
        {"INSERT OR IGNORE INTO [t] ([a]) VALUES (1)",
         R"(INSERT INTO "t" ("a") VALUES (1) ON CONFLICT DO NOTHING)"},
        {"INSERT OR REPLACE INTO [t] ([a], [b]) VALUES (1, 'b')",
         R"(INSERT INTO "t" ("a", "b") VALUES (1, 'b') ON CONFLICT ON CONSTRAINT "t_pkey" DO UPDATE SET "a" = EXCLUDED."a", "b" = EXCLUDED."b")"},
        {"REPLACE INTO [My t] ([a]) SELECT [a] FROM [u] RETURNING [a]",
         R"(INSERT INTO "My t" ("a") SELECT "a" FROM "u" ON CONFLICT ON CONSTRAINT "My t_pkey" DO UPDATE SET "a" = EXCLUDED."a" RETURNING "a")"},
        {"UPDATE OR ABORT [t] SET [a] = 1", R"(UPDATE "t" SET "a" = 1)"},
    };
    // The SQLite text is printed with a failure, since the table's entries have no names. EXPECT
    // lets the remaining cases run after one has failed.
    for (const Case& c : cases) EXPECT_EQ(translateScript(c.sqlite), c.server) << c.sqlite;
}

// Each expected text is the whole script for one table: a collation first if a column needs it,
// then the table, then the column comments in column order. A type such as INTEGER, REAL or TEXT
// gets no comment, whereas INT does, though INT and INTEGER both become BIGINT. The rowid column
// is left out for WITHOUT ROWID and for CREATE TABLE ... AS SELECT.
TEST(PgDialect, TableColumnsTakeTheServersTypes) {
    // Texts take any length, as in SQLite; a declared type the server spells otherwise is
    // kept as the column's comment, for the engine to report.
    const Case cases[] = {
        {"CREATE TABLE [t] ([a] INTEGER NOT NULL, [b] INT, [c] REAL, [d] DOUBLE, [e] FLOAT, "
         "[f] VARCHAR(255), [g] CHAR(3), [h] TEXT, [i] BLOB, [j], [k] VARCHAR(9) COLLATE NOCASE, "
         "PRIMARY KEY ([a], [b])) WITHOUT ROWID",
         "CREATE COLLATION IF NOT EXISTS \"qxm_nocase\" (provider = icu, locale = "
         "'und-u-ks-level2', deterministic = false);\n"
         R"(CREATE TABLE "t" ("a" BIGINT NOT NULL, "b" BIGINT, "c" DOUBLE PRECISION, "d" DOUBLE PRECISION, "e" DOUBLE PRECISION, )"
         R"("f" VARCHAR COLLATE "C", "g" VARCHAR COLLATE "C", "h" TEXT COLLATE "C", "i" BYTEA, "j" TEXT COLLATE "C", "k" VARCHAR COLLATE "qxm_nocase", )"
         R"(PRIMARY KEY ("a", "b"));)"
         "\nCOMMENT ON COLUMN \"t\".\"b\" IS 'INT';"
         "\nCOMMENT ON COLUMN \"t\".\"d\" IS 'DOUBLE';"
         "\nCOMMENT ON COLUMN \"t\".\"e\" IS 'FLOAT';"
         "\nCOMMENT ON COLUMN \"t\".\"f\" IS 'VARCHAR(255)';"
         "\nCOMMENT ON COLUMN \"t\".\"g\" IS 'CHAR(3)';"
         "\nCOMMENT ON COLUMN \"t\".\"i\" IS 'BLOB';"
         "\nCOMMENT ON COLUMN \"t\".\"k\" IS 'VARCHAR(9)';"},
        // A rowid table without an INTEGER PRIMARY KEY is given the row identity.
        {"CREATE TABLE IF NOT EXISTS Log (Text VARCHAR(255) DEFAULT 'x'\n)",
         "CREATE TABLE IF NOT EXISTS \"Log\" (\"Text\" VARCHAR COLLATE \"C\" DEFAULT 'x',\n"
         "    \"rowid\" BIGINT GENERATED ALWAYS AS IDENTITY UNIQUE\n);\n"
         "COMMENT ON COLUMN \"Log\".\"Text\" IS 'VARCHAR(255)';"},
        {"CREATE TABLE [t] ([a] INTEGER, [b] INTEGER, PRIMARY KEY ([a], [b]))",
         "CREATE TABLE \"t\" (\"a\" BIGINT, \"b\" BIGINT, PRIMARY KEY (\"a\", \"b\"),\n"
         "    \"rowid\" BIGINT GENERATED ALWAYS AS IDENTITY UNIQUE);"},
        {"CREATE TABLE [t] ([a] INT PRIMARY KEY)",
         "CREATE TABLE \"t\" (\"a\" BIGINT PRIMARY KEY,\n"
         "    \"rowid\" BIGINT GENERATED ALWAYS AS IDENTITY UNIQUE);\n"
         "COMMENT ON COLUMN \"t\".\"a\" IS 'INT';"},
        {"CREATE TABLE [c] AS SELECT [a] FROM [t]", R"(CREATE TABLE "c" AS SELECT "a" FROM "t";)"},
        // A column's constraints are translated as the rest: min and max of several values.
        {"CREATE TABLE [t] ([b] REAL DEFAULT (min(1, 2)) CHECK (max([b], 0) = [b])) WITHOUT ROWID",
         R"(CREATE TABLE "t" ("b" DOUBLE PRECISION DEFAULT (least(1, 2)) CHECK (greatest("b", 0) = "b"));)"},
    };
    // The semicolon is added here and not in the table, so the expected texts hold it after the
    // CREATE TABLE statement, with the column comments following as statements of their own.
    for (const Case& c : cases)
        EXPECT_EQ(translateScript(std::string(c.sqlite) + ";"), c.server) << c.sqlite;
}

// SQLite fills in an INTEGER PRIMARY KEY that is left null; a BIGINT PRIMARY KEY on the server
// would refuse the row. The translation therefore adds a trigger that sets the key before the
// insert, in one form for a plain key and in another for AUTOINCREMENT.
TEST(PgDialect, AnIntegerPrimaryKeyIsGivenByAKeyTrigger) {
    // Without AUTOINCREMENT the next key is the highest one in the table plus 1, so the number of
    // a deleted last row is given again, as in SQLite.
    const std::string plain =
        translateScript("CREATE TABLE [Thing] ([ThingID] INTEGER PRIMARY KEY, [Name] TEXT);");
    // The trigger touches the key only when it is null, so a key given by the caller is kept. On
    // an empty table max is null, coalesce makes it 0 and the first key is 1; with keys up to 4
    // the next is 5. The advisory lock, taken on the table's identifier before max is read, is
    // held to the end of the transaction. Without it two clients inserting at once could read the
    // same maximum and choose the same key.
    EXPECT_EQ(
        plain,
        "CREATE TABLE \"Thing\" (\"ThingID\" BIGINT PRIMARY KEY, \"Name\" TEXT COLLATE \"C\");\n"
        "CREATE OR REPLACE FUNCTION \"Thing_key_fn\"() RETURNS trigger LANGUAGE plpgsql AS $qxm$\n"
        "BEGIN\n"
        "    IF NEW.\"ThingID\" IS NULL THEN\n"
        "        PERFORM pg_advisory_xact_lock(TG_RELID::bigint);\n"
        "        SELECT coalesce(max(\"ThingID\"), 0) + 1 INTO NEW.\"ThingID\" FROM \"Thing\";\n"
        "    END IF;\n"
        "    RETURN NEW;\n"
        "END\n"
        "$qxm$;\n"
        "CREATE OR REPLACE TRIGGER \"Thing_key\" BEFORE INSERT ON \"Thing\" FOR EACH ROW "
        "EXECUTE FUNCTION \"Thing_key_fn\"();");
    // A one-column PRIMARY KEY constraint on an INTEGER column is the same row identity.
    const std::string byConstraint =
        translateScript("CREATE TABLE [t] ([k] INTEGER, [v] REAL, PRIMARY KEY ([k]))");
    // Only the trigger's presence and the missing rowid column are checked here. Compare the key
    // of two columns in the test before, which is no row identity and so does get a rowid column.
    EXPECT_TRUE(contains(byConstraint, "CREATE OR REPLACE TRIGGER \"t_key\""));
    EXPECT_FALSE(contains(byConstraint, "\"rowid\""));

    // With AUTOINCREMENT a number must not come back after its row is deleted, so the key is taken
    // from a sequence and not from the highest row.
    const std::string counted = translateScript(
        "CREATE TABLE [Phase] ([PhaseID] INTEGER PRIMARY KEY AUTOINCREMENT, [Phase] VARCHAR(255))");
    // BY DEFAULT, unlike the GENERATED ALWAYS of the added rowid column, lets an INSERT give its
    // own key, which scripts with fixed identifiers need.
    EXPECT_TRUE(
        contains(counted, "\"PhaseID\" BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, "));
    // The server takes the column argument of pg_get_serial_sequence literally and does not fold
    // its case, so the name stands as a plain string, without double quotes, exactly as declared.
    EXPECT_TRUE(contains(counted, "pg_get_serial_sequence(TG_RELID::regclass::text, 'PhaseID')"));
    // An explicit null does not bring in a column's default on the server, so the trigger has to
    // draw the number from the sequence itself.
    EXPECT_TRUE(contains(counted, "NEW.\"PhaseID\" := nextval(keys);"));
    // A key chosen by the caller does not move the sequence by itself. Unless setval takes it into
    // account, nextval would later reach the same number and the insert would fail on a duplicate
    // key.
    EXPECT_TRUE(contains(counted, "PERFORM setval(keys, greatest(NEW.\"PhaseID\", "));
    EXPECT_FALSE(contains(counted, "AUTOINCREMENT"));
}

// A server trigger holds no statements of its own, only a call. Each SQLite trigger thus becomes a
// function named after it with _fn added, and a trigger that executes this function for each row;
// the function has to come first.
TEST(PgDialect, TriggersBecomeFunctions) {
    // The body must be cut at the right places: the END of CASE does not close the trigger, and
    // the semicolon within 'changed; really' does not end a statement. The function returns NEW
    // because an INSTEAD OF trigger that returns null tells the server that the row was not
    // changed, and the count of affected rows would leave it out.
    EXPECT_EQ(
        translateScript(
            "CREATE TRIGGER [QryThing_Update] INSTEAD OF UPDATE ON [QryThing]\n"
            "BEGIN UPDATE [Thing] SET [Name] = CASE WHEN NEW.[Name] IS NULL THEN '' ELSE "
            "NEW.[Name] END WHERE [ThingID] = OLD.[ThingID]; INSERT OR IGNORE INTO [Log] "
            "([Text]) VALUES ('changed; really'); END;"),
        "CREATE OR REPLACE FUNCTION \"QryThing_Update_fn\"() RETURNS trigger LANGUAGE plpgsql AS "
        "$qxm$\n"
        "BEGIN\n"
        "    UPDATE \"Thing\" SET \"Name\" = CASE WHEN NEW.\"Name\" IS NULL THEN '' ELSE "
        "NEW.\"Name\" END WHERE \"ThingID\" = OLD.\"ThingID\";\n"
        "    INSERT INTO \"Log\" (\"Text\") VALUES ('changed; really') ON CONFLICT DO NOTHING;\n"
        "    RETURN NEW;\n"
        "END\n"
        "$qxm$;\n"
        "CREATE TRIGGER \"QryThing_Update\" INSTEAD OF UPDATE ON \"QryThing\" FOR EACH ROW "
        "EXECUTE FUNCTION \"QryThing_Update_fn\"();");

    // The WHEN condition moves into the function as an IF around the body. RETURN OLD stands after
    // the END IF, so a row with id 39 skips the body and is deleted, while id 38 raises the error.
    // Returning null from a BEFORE trigger would silently cancel the delete, and NEW holds no row
    // in a DELETE. IF NOT EXISTS, which the server lacks for triggers, becomes OR REPLACE on the
    // trigger too.
    EXPECT_EQ(
        translateScript(
            "CREATE TRIGGER IF NOT EXISTS [refuse] BEFORE DELETE ON [t] "
            "FOR EACH ROW WHEN OLD.[id] = 38 BEGIN SELECT RAISE(ABORT, 'refused'); END"),
        "CREATE OR REPLACE FUNCTION \"refuse_fn\"() RETURNS trigger LANGUAGE plpgsql AS $qxm$\n"
        "BEGIN\n"
        "    IF OLD.\"id\" = 38 THEN\n"
        "        RAISE EXCEPTION USING MESSAGE = 'refused';\n"
        "    END IF;\n"
        "    RETURN OLD;\n"
        "END\n"
        "$qxm$;\n"
        "CREATE OR REPLACE TRIGGER \"refuse\" BEFORE DELETE ON \"t\" FOR EACH ROW "
        "EXECUTE FUNCTION \"refuse_fn\"()");

    // These check parts of a translation only. A SELECT whose rows nobody takes has to be PERFORM
    // in plpgsql, or it fails when run. RAISE(IGNORE) with a WHERE leaves the function early if
    // the condition gives a row. A trigger that names no time is a BEFORE trigger, as in SQLite,
    // and the server wants the word written out.
    const Case bodies[] = {
        {"CREATE TRIGGER [a] AFTER INSERT ON [t] BEGIN SELECT RAISE(IGNORE) WHERE NEW.[x] > 1; "
         "SELECT count(*) FROM [t]; END",
         "    IF EXISTS (SELECT 1 WHERE NEW.\"x\" > 1) THEN RETURN NULL; END IF;\n"
         "    PERFORM count(*) FROM \"t\";\n"
         "    RETURN NULL;\n"},
        {"CREATE TRIGGER [a] UPDATE OF [x], [y] ON [t] BEGIN DELETE FROM [u]; END",
         "CREATE TRIGGER \"a\" BEFORE UPDATE OF \"x\", \"y\" ON \"t\" FOR EACH ROW"},
        // The body is quoted with a tag it does not hold.
        {"CREATE TRIGGER [a] AFTER DELETE ON [t] BEGIN INSERT INTO [u] VALUES ('$qxm$'); END",
         "AS $qxm1$\nBEGIN\n    INSERT INTO \"u\" VALUES ('$qxm$');\n    RETURN "
         "NULL;\nEND\n$qxm1$;"},
    };
    // The failure message shows the full translation, since a failed search by itself says only
    // that the part was not there.
    for (const Case& c : bodies)
        EXPECT_TRUE(contains(translateScript(c.sqlite), c.server)) << translateScript(c.sqlite);
}

// Text between statements belongs to the script as well: comments, line breaks and the empty line
// at the end are compared to the last character.
TEST(PgDialect, AScriptKeepsItsCommentsAndGainsTheCollationItUses) {
    // Nothing in this script uses NOCASE, so no CREATE COLLATION may be put before it.
    EXPECT_EQ(translateScript("-- rows\nINSERT INTO [t] VALUES (1); -- one\n\n"),
              "-- rows\nINSERT INTO \"t\" VALUES (1); -- one\n\n");
    // Here the need for the collation comes from an expression in a view, not from a column
    // definition as in the table test.
    const std::string nocase =
        translateScript("CREATE VIEW [v] AS SELECT * FROM [t] WHERE [c] = 'A' COLLATE NOCASE;");
    // The collation is created ahead of the statement that names it. It has to be
    // non-deterministic: a deterministic one settles ties by the bytes, so 'a' and 'A' would never
    // be equal. IF NOT EXISTS lets a second script on the same database bring it along again.
    EXPECT_EQ(nocase,
              "CREATE COLLATION IF NOT EXISTS \"qxm_nocase\" (provider = icu, locale = "
              "'und-u-ks-level2', deterministic = false);\n"
              "CREATE VIEW \"v\" AS SELECT * FROM \"t\" WHERE \"c\" = 'A' COLLATE \"qxm_nocase\";");
}

// Refusing is the rule wherever a translation would change the meaning or the text breaks off, so
// that a script does not reach the server half translated. Each input has to raise a DbError that
// tells the reason.
TEST(PgDialect, RefusesWhatHasNoTranslation) {
    // The reason is a part of the message, not the whole. Two inputs sit just past a limit:
    // 0x1234567890ABCDEF01 has 18 digits where 16 fill 64 bits, and the long trigger name has
    // exactly 63 bytes, but DROP TRIGGER drops its function, whose name with _fn takes 66.
    // PostgreSQL would cut such a name short without an error, and two long names could then
    // become one.
    const struct {
        const char* sql;
        const char* why;
    } cases[] = {
        {"INSERT OR REPLACE INTO [t] VALUES (1)", "INSERT OR REPLACE without a column list"},
        {"INSERT OR REPLACE INTO [t] DEFAULT VALUES", "without a column list"},
        {"UPDATE OR REPLACE [t] SET [a] = 1", "UPDATE OR REPLACE"},
        {"SELECT * FROM [t] WHERE [a] GLOB 'x*'", "GLOB"},
        {"PRAGMA foreign_keys = ON", "PRAGMA"},
        {"CREATE TABLE [t] ([a] DATETIME)", "column type DATETIME"},
        {"CREATE TABLE [t] ([a] INT PRIMARY KEY AUTOINCREMENT)", "AUTOINCREMENT"},
        {"CREATE TABLE [t] ([a] INTEGER PRIMARY KEY ON CONFLICT REPLACE)", "ON CONFLICT"},
        {"CREATE TABLE [t] ([a] INTEGER, [rowid] INTEGER)", "a column named rowid"},
        {"CREATE TABLE [t] ([a] TEXT) STRICT, WITHOUT ROWID, FAST", "table option FAST"},
        {"CREATE TEMP TRIGGER [a] AFTER INSERT ON [t] BEGIN DELETE FROM [u]; END", "TEMP trigger"},
        {"CREATE TRIGGER [a] AFTER INSERT ON [t] BEGIN SELECT RAISE(FATAL, 'x'); END",
         "RAISE(FATAL)"},
        {"SELECT 'open", "string that is not closed"},
        {"SELECT [open", "quoted identifier that is not closed"},
        {"SELECT max(1, 2", "not closed"},
        {"SELECT X'00'", "blob literal"},
        {"SELECT 0x1234567890ABCDEF01", "hexadecimal number"},
        // The library's own statements, with parameters, are no host's SQL.
        {"SELECT * FROM [t] WHERE [a] = ?", "parameter in a script"},
        {"DELETE FROM [t] WHERE [a] = ?1", "parameter in a script"},
        {"DROP TRIGGER [a_name_that_is_long_enough_to_pass_the_servers_limit_of_names_x]",
         "longer than the server's 63 bytes"},
        // Text cut short or out of order: what was expected, and nothing read past its end.
        {"CREATE TRIGGER t INSERT", "expected ON and the table"},
        {"CREATE TRIGGER t UPDATE OF [a]", "expected ON and the table"},
        {"CREATE TRIGGER t INSERT ON", "expected the table after ON"},
        {"CREATE TRIGGER t INSERT ON BEGIN SELECT 1; END", "expected the table after ON"},
        {"CREATE TRIGGER t INSERT ON [x] WHEN BEGIN SELECT 1; END",
         "expected the condition after WHEN"},
        {"CREATE TRIGGER t INSERT ON [x] FOR EACH ROW soon BEGIN SELECT 1; END", "unexpected soon"},
        {"CREATE TRIGGER t INSERT ON [x] FOR EACH", "expected ROW"},
        {"CREATE TRIGGER t INSERT ON [x]", "expected BEGIN ... END"},
        {"CREATE TRIGGER t INSERT ON [x] BEGIN SELECT 1;", "expected BEGIN ... END"},
        {"CREATE TRIGGER t", "expected INSERT, UPDATE or DELETE"},
        {"CREATE TRIGGER", "ends too early"},
        {"CREATE TRIGGER IF NOT", "expected EXISTS"},
        {"CREATE TRIGGER a AFTER INSERT ON t BEGIN CREATE TABLE u ([x]); END",
         "this statement in a trigger"},
        {"CREATE TRIGGER a AFTER INSERT ON t BEGIN CREATE TRIGGER b AFTER INSERT ON t BEGIN "
         "SELECT 1; END; END",
         "this statement in a trigger"},
        {"CREATE TRIGGER a AFTER INSERT ON t BEGIN SELECT RAISE(ABORT; END", "not closed"},
        {"CREATE TRIGGER a AFTER INSERT ON t BEGIN SELECT RAISE(); END", "RAISE())"},
        {"SELECT max(1, 2; SELECT 3)", "not closed"},
        {"CREATE TABLE [t] (", "not closed"},
        {"CREATE TABLE [t] ([a] INT,)", "an empty column definition"},
        {"CREATE TABLE", "ends too early"},
        {"INSERT OR", "ends too early"},
        {"INSERT INTO", "ends too early"},
        {"INSERT INTO main.", "ends too early"},
        {"DROP TRIGGER", "ends too early"},
        {"DROP TRIGGER IF", "expected EXISTS"},
    };
    // One case that fails does not stop the others: the checks below are all of the kind that goes
    // on.
    for (const auto& c : cases) {
        // Only DbError is caught. An exception of another type leaves the loop and fails the test
        // as a whole, without the cases after it.
        try {
            translateScript(c.sql);
            // Reached only if nothing was thrown. Without this line an input that is suddenly
            // accepted would pass in silence.
            ADD_FAILURE() << "translated: " << c.sql;
        } catch (const DbError& error) {
            // The error holds wide text; it is converted once so that it can be searched and
            // printed along with the narrow strings of the table.
            const std::string text = qxm::toUtf8(error.text());
            // Unclosed strings, names and brackets may be reported in words of their own, so
            // either wording will do. For a case whose reason is itself "not closed", the check
            // after this one already implies this one.
            EXPECT_TRUE(contains(text, "Cannot translate for PostgreSQL") ||
                        contains(text, "not closed"))
                << text;
            EXPECT_TRUE(contains(text, c.why)) << c.sql << ": " << text;
        }
    }
}

// Guards the real scripts rather than samples written for the test. The translation is checked as
// text: that it does not throw, that no SQLite spelling is left over, and that a few known
// statements come out as expected.
TEST(PgDialect, EveryShippedSchemaTranslates) {
    using qxm::DatabaseKind;
    using qxm::DatabaseSchema;
    // A kind of database added to the library has to be added to this list as well, or its schema
    // is not checked here.
    for (DatabaseKind kind : {DatabaseKind::Materials, DatabaseKind::Project, DatabaseKind::Step,
                              DatabaseKind::Results}) {
        const std::string name = qxm::toUtf8(DatabaseSchema::name(kind));
        // Declared outside the macro, whose statement is a block of its own, so that the checks
        // below can read the result.
        std::string schema;
        // ASSERT and not EXPECT: after an exception the text would be empty, and the searches for
        // leftovers below would all pass on it. The price is that the test ends at the first
        // schema that fails.
        ASSERT_NO_THROW(schema = translateScript(DatabaseSchema::schema(kind))) << name;
        ASSERT_NO_THROW(translateScript(DatabaseSchema::sample(kind))) << name;
        // These words must have been translated away: WITHOUT ROWID has no counterpart on the
        // server, INTEGER would be a 32-bit key there, and REAL a number of single precision.
        EXPECT_FALSE(contains(schema, "WITHOUT ROWID")) << name;
        EXPECT_FALSE(contains(schema, "INTEGER PRIMARY KEY")) << name;
        EXPECT_FALSE(contains(schema, " REAL,")) << name;
    }
    const std::string materials = translateScript(DatabaseSchema::schema(DatabaseKind::Materials));
    // rfind with position 0 can match only at the very start, so this asks that the script begins
    // with the collation, ahead of the tables that use it.
    EXPECT_EQ(materials.rfind("CREATE COLLATION IF NOT EXISTS \"qxm_nocase\"", 0), 0u);
    // A trigger written without IF NOT EXISTS stays a plain CREATE TRIGGER; the fragment would not
    // be found if OR REPLACE were put in.
    EXPECT_TRUE(contains(materials,
                         "CREATE TRIGGER \"qryMaterialCommonSolid_Insert\" INSTEAD OF "
                         "INSERT ON \"qryMaterialCommonSolid\""));
    // The AUTOINCREMENT key in a shipped schema must become an identity column, as in the small
    // example of the key trigger test.
    EXPECT_TRUE(contains(translateScript(DatabaseSchema::schema(DatabaseKind::Results)),
                         "\"PhaseID\" BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
}

}  // namespace
