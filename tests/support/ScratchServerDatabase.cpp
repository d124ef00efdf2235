#include "ScratchServerDatabase.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "ServerDatabase.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm::test {
namespace {

// CREATE and DROP DATABASE run outside a transaction, on the server's own database, in its
// own dialect (not through the library's translation of scripts).
void onServer(const std::wstring& server, const std::string& sql) {
    ServerSession(qxm::toUtf8(server), "postgres").run(sql);
}

}  // namespace

std::optional<std::wstring> serverFromFile(const char* environmentVariable) {
    const char* file = std::getenv(environmentVariable);
    if (!file || !*file) return std::nullopt;
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return qxm::fromUtf8(text);
}

// The name is the caller's (a constant of the program) and the process id: an identifier
// without quoting.
ScratchServerDatabase::ScratchServerDatabase(const std::wstring& server, const std::string& name)
    : server_(server), name_(name + "_" + std::to_string(getpid())) {
    onServer(server_, "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    onServer(server_, "CREATE DATABASE " + name_);
}

ScratchServerDatabase::~ScratchServerDatabase() {
    try {
        onServer(server_, "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (const qxm::DbError&) {
        // a server gone meanwhile has nothing left to drop
    }
}

// Later keys of a key-value connect string override earlier ones.
std::wstring ScratchServerDatabase::connectString() const {
    return server_ + L" dbname=" + qxm::fromUtf8(name_);
}

}  // namespace qxm::test
