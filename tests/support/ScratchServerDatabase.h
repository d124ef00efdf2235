#pragma once

#include <optional>
#include <string>

// A database of its own on a test server, for the tests and benchmarks that run on one.
namespace qxm::test {

// The libpq connect string in the file the environment variable names (a role that may
// create databases, "host=... port=... user=... dbname=postgres"); nothing when the
// variable is unset or empty.
std::optional<std::wstring> serverFromFile(const char* environmentVariable);

// A fresh, empty database on the server, dropped again (with whatever is connected to it)
// when the object goes. Throws qxm::DbError when it cannot be made.
class ScratchServerDatabase {
public:
    ScratchServerDatabase(const std::wstring& server, const std::string& name);
    ~ScratchServerDatabase();
    ScratchServerDatabase(const ScratchServerDatabase&) = delete;
    ScratchServerDatabase& operator=(const ScratchServerDatabase&) = delete;

    // The server's connect string with this database in it.
    std::wstring connectString() const;
    // The database's own name on the server.
    const std::string& name() const { return name_; }

private:
    std::wstring server_;
    std::string name_;
};

}  // namespace qxm::test
