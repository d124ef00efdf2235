#pragma once

#include <optional>
#include <string>

// Checks a command makes on the database file the user names, before the library works on
// it, so that a bad file gives one clear message.
namespace qxmat {

// Why file cannot name a database file to create: it is empty, the engine's in-memory name
// or a URI; nothing when it is a plain file path. A server connect string (a "postgresql://"
// URI or libpq key-value text) names a database too: its problem is one libpq finds in it,
// or a password in it.
std::optional<std::string> pathProblem(const std::string& file);

// A server connect string rather than a file path.
bool isServerName(const std::string& database);
// The database as messages and listings name it: as the user gave it, with every password
// of a server connect string masked.
std::string shownName(const std::string& database);
// The database as the library opens it: a file by its absolute path, a server database by
// its connect string as given.
std::wstring libraryName(const std::string& database);

// Why the material cannot be read from the materials database file (given as the user gave
// it; path is its libraryName, as the library opens it): there is no such file, the engine
// cannot read the file or its material tables (the engine's text: not a database, no such
// table, locked), or the material has no master row. Nothing when it can be loaded.
std::optional<std::string> materialProblem(const std::string& file, const std::wstring& path,
                                           long materialID);

// Why the materials database file (as the user gave it) cannot be read: no such file, or the
// engine cannot read it or its material tables. Nothing when it can.
std::optional<std::string> databaseProblem(const std::string& file);

}  // namespace qxmat
