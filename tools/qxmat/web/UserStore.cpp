/*
 * Keeps the user accounts in a table of the materials database, with passwords stored as libsodium
 * hashes. The methods that touch the table open the database afresh, so no connection is held
 * between calls. A missing table reads as no users, and adding the first user creates it from the
 * schema's own definition. Changes run in a transaction that is committed last. The name and
 * password checks are separate: add does not call them, so its caller must.
 */
#include "UserStore.h"

#include <sodium.h>

#include <algorithm>
#include <ctime>
#include <span>
#include <stdexcept>

#include "qxmaterial/db/DatabaseSchema.h"
#include "qxmaterial/platform/Configuration.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/Recordset.h"
#include "qxmaterial/platform/SchemaScript.h"
#include "qxmaterial/platform/Transaction.h"
#include "qxmaterial/platform/WideString.h"

namespace qxmat::web {
namespace {

constexpr const wchar_t* kTable = L"UserAccount";
constexpr std::size_t kLongestName = 64;
constexpr std::size_t kShortestPassword = 8;
constexpr std::size_t kLongestPassword = 1024;

void openDatabase(qxm::Database& database, const std::wstring& path) {
    database.Open(qxm::ConnectString::make(path, qxm::Configuration::current().databasePassword));
}

// The table as the materials schema defines it.
const qxm::schema::Table& userTable() {
    const auto& tables = qxm::DatabaseSchema::definition(qxm::DatabaseKind::Materials).tables;
    const auto found = std::ranges::find_if(
        tables, [](const qxm::schema::Table& table) { return table.name == "UserAccount"; });
    // A missing definition is an error in the program's schema, not in the user's database, hence
    // the logic_error.
    if (found == tables.end()) throw std::logic_error("the materials schema has no UserAccount");
    return *found;
}

// Now in UTC, as ISO 8601 text.
std::wstring now() {
    const std::time_t time = std::time(nullptr);
    std::tm utc{};
    // gmtime_r fills a local struct, where gmtime would share one between threads.
    gmtime_r(&time, &utc);
    char text[32];
    // The text has a fixed width of 20 characters for a four-digit year, which fits the buffer
    // with its closing zero.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return qxm::fromUtf8(text);
}

// The table open, positioned by its key, the user's name.
struct UserRows {
    // The database is opened inside the initialiser, because the recordset is built on it and then
    // opened at once in the body.
    explicit UserRows(const std::wstring& path) : rows(open(path)) {
        rows.Open(qxm::RecordsetType::Table, kTable);
        rows.SetCurrentIndex(L"PrimaryKey");
    }
    qxm::Database& open(const std::wstring& path) {
        openDatabase(database, path);
        return database;
    }
    bool seek(const std::string& name) { return rows.Seek(L"=", qxm::DbKey{name}); }

    // Must stay declared before rows: members are built in this order and destroyed in reverse, so
    // the recordset never outlives its database.
    qxm::Database database;
    qxm::Recordset rows;
};

}  // namespace

UserStore::UserStore(std::wstring libraryPath) : path_(std::move(libraryPath)) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
}

bool UserStore::hasTable() {
    qxm::Database database;
    // Opened outside the try, so that a database that cannot be opened raises its error instead of
    // passing for one without the table.
    openDatabase(database, path_);
    try {
        qxm::Recordset rows(database);
        rows.Open(qxm::RecordsetType::Table, kTable);
        return true;
    } catch (const qxm::DbError&) {
        return false;
    }
}

void UserStore::createTable() {
    const qxm::schema::Table& table = userTable();
    // A definition holding this one table and nothing else, so the script generated from it
    // creates no other part of the schema.
    const qxm::schema::Definition definition{{}, std::span(&table, 1), {}, {}};
    qxm::Database database;
    openDatabase(database, path_);
    try {
        qxm::Transaction writing(database);
        database.Execute(qxm::fromUtf8(qxm::SchemaScript::ddl(definition, qxm::SqlEngine::Sqlite)));
        writing.commit();
    } catch (const qxm::DbError&) {
        // Another process may have made it meanwhile; otherwise the engine's refusal stands.
        if (!hasTable()) throw;
    }
}

UserStore::Added UserStore::add(const std::string& name, const std::string& password,
                                bool replace) {
    // Hashing is slow by design and may throw, so it is done before the database is opened and no
    // transaction waits on it.
    const std::string hash = hashPassword(password);
    if (!hasTable()) createTable();
    UserRows users(path_);
    qxm::Transaction writing(users.database);
    const bool exists = users.seek(name);
    // Leaves before anything is written, so an existing account keeps its password unless replace
    // is set.
    if (exists && !replace) return Added::Exists;
    const std::wstring time = now();
    if (exists) {
        // Replacing edits the row in place: the name and the creation time stay, and only the hash
        // and the time of change are written below.
        users.rows.Edit();
    } else {
        users.rows.AddNew();
        users.rows.SetText(L"UserName", qxm::fromUtf8(name));
        users.rows.SetText(L"Created", time);
    }
    users.rows.SetText(L"PasswordHash", qxm::fromUtf8(hash));
    users.rows.SetText(L"Changed", time);
    users.rows.Update();
    writing.commit();
    return exists ? Added::Replaced : Added::Added;
}

bool UserStore::remove(const std::string& name) {
    if (!hasTable()) return false;
    UserRows users(path_);
    qxm::Transaction writing(users.database);
    // An unknown name returns before any deletion, with nothing to commit.
    if (!users.seek(name)) return false;
    users.rows.Delete();
    writing.commit();
    return true;
}

std::vector<std::string> UserStore::names() {
    std::vector<std::string> names;
    if (!hasTable()) return names;
    UserRows users(path_);
    for (users.rows.MoveFirst(); !users.rows.IsEOF(); users.rows.MoveNext())
        names.push_back(qxm::toUtf8(users.rows.GetText(L"UserName")));
    // Sorted by byte value, so capitals come before small letters: "Zoe" precedes "adam".
    std::ranges::sort(names);
    return names;
}

bool UserStore::anyUser() {
    if (!hasTable()) return false;
    UserRows users(path_);
    users.rows.MoveFirst();
    // If the first move already stands at the end, the table exists but holds no row.
    return !users.rows.IsEOF();
}

std::optional<std::string> UserStore::passwordHash(const std::string& name) {
    if (!hasTable()) return std::nullopt;
    UserRows users(path_);
    // An account whose hash is null is reported like an unknown name, so the caller gets either a
    // stored hash or nothing.
    if (!users.seek(name) || users.rows.IsFieldNull(L"PasswordHash")) return std::nullopt;
    return qxm::toUtf8(users.rows.GetText(L"PasswordHash"));
}

std::optional<std::string> UserStore::nameProblem(const std::string& name) {
    if (name.empty()) return "a user's name cannot be empty";
    if (name.size() > kLongestName)
        return "a user's name has at most " + std::to_string(kLongestName) + " characters";
    // The parameter is an unsigned char, so bytes above 127 stay positive and match no range.
    // Accepted names are therefore plain ASCII, where one byte is one character.
    const auto allowed = [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_' || c == '-' || c == '@';
    };
    if (!std::ranges::all_of(name, allowed))
        return "a user's name has only letters, digits and . _ - @";
    return std::nullopt;
}

std::optional<std::string> UserStore::passwordProblem(const std::string& password) {
    // Both limits are inclusive: sizes of 8 and 1024 pass, 7 and 1025 do not.
    if (password.size() < kShortestPassword)
        return "a password has at least " + std::to_string(kShortestPassword) + " characters";
    if (password.size() > kLongestPassword)
        return "a password has at most " + std::to_string(kLongestPassword) + " characters";
    return std::nullopt;
}

std::string UserStore::hashPassword(const std::string& password) {
    char hash[crypto_pwhash_STRBYTES];
    // The result is zero-terminated text that carries its own random salt and cost settings. The
    // same password hashed twice therefore gives different texts, and hashes must be checked with
    // verifyPassword, not compared.
    if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_MODERATE,
                          crypto_pwhash_MEMLIMIT_MODERATE) != 0)
        throw std::runtime_error("the password cannot be hashed: out of memory");
    return hash;
}

bool UserStore::verifyPassword(const std::string& hash, const std::string& password) {
    // The salt and cost are read from the stored hash, so hashes made under other limits can still
    // be verified if those in hashPassword change.
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace qxmat::web
