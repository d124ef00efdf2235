#include "FileReplacement.h"

#include <filesystem>
#include <system_error>

#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

namespace fs = std::filesystem;

bool taken(const fs::path& file) {
    std::error_code error;
    return fs::exists(file, error) || fs::is_symlink(file, error);
}

fs::path unusedNameBeside(const std::wstring& path) {
    const std::string base = toUtf8(path) + ".new";
    fs::path candidate = base;
    for (int n = 1; taken(candidate); ++n) candidate = base + std::to_string(n);
    return candidate;
}

}  // namespace

void replaceFileBy(const std::wstring& path,
                   const std::function<void(const std::wstring& building)>& build) {
    Database::RequireFilePath(path);
    const fs::path target(toUtf8(path));
    std::error_code error;
    if (fs::is_directory(target, error))
        throw DbError(L"\"" + path + L"\" is a directory, not a database file.");
    const fs::path building = unusedNameBeside(path);
    build(fromUtf8(building.string()));
    std::error_code renamed;
    fs::rename(building, target, renamed);
    if (renamed) {
        fs::remove(building, error);
        throw DbError(L"Cannot replace \"" + path + L"\": " + fromUtf8(renamed.message()));
    }
}

}  // namespace qxm
