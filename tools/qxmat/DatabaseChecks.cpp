#include "DatabaseChecks.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/DisplayName.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/WideString.h"

namespace qxmat {
namespace {

// -1 for the material asks the common query for every material.
constexpr long kEveryMaterial = -1;
// -1 for both identifiers opens the property table without looking for a row.
constexpr long kNoRow = -1;

// The engine's first refusal while the sets open on path; nothing when both open.
std::optional<std::wstring> engineRefusal(const std::wstring& path, long materialID) {
    const qxm::RecordingMessageHandler messages;
    const bool opened = CMaterialCommonSet::Instance()->OpenSet(materialID, path, L"") &&
                        CMaterialPropertySet::Instance()->OpenSet(kNoRow, kNoRow, path, L"");
    if (opened) return std::nullopt;
    return messages.empty() ? L"the engine gave no reason" : messages.messages().front().text;
}

// No file at the path the user gave; a server database is found (or not) by the engine.
bool noFileAt(const std::string& file) {
    std::error_code error;
    return !isServerName(file) && !std::filesystem::is_regular_file(file, error);
}

}  // namespace

bool isServerName(const std::string& database) {
    return qxm::Database::IsServerName(qxm::fromUtf8(database));
}

std::string shownName(const std::string& database) {
    return qxm::toUtf8(qxm::displayDatabaseName(qxm::fromUtf8(database)));
}

std::wstring libraryName(const std::string& database) {
    if (isServerName(database)) return qxm::fromUtf8(database);
    std::error_code error;
    return qxm::fromUtf8(std::filesystem::absolute(database, error).string());
}

std::optional<std::string> pathProblem(const std::string& file) {
    if (isServerName(file)) {
        try {
            qxm::Database::RequireDatabaseName(qxm::fromUtf8(file));
        } catch (const qxm::DbError& refusal) {
            return qxm::toUtf8(refusal.text());
        }
        return std::nullopt;
    }
    if (file.empty()) return "no database file given (the path is empty)";
    if (file == ":memory:")
        return fmt::format(
            "\"{0}\" is the engine's in-memory database, not a file (./{0} names "
            "a file)",
            file);
    if (file.starts_with("file:"))
        return fmt::format("\"{0}\" is a URI, not a file path (./{0} names a file)", file);
    return std::nullopt;
}

std::optional<std::string> materialProblem(const std::string& file, const std::wstring& path,
                                           long materialID) {
    if (noFileAt(file)) return fmt::format("no materials database at \"{}\"", file);
    if (const auto refusal = engineRefusal(path, materialID))
        return fmt::format("cannot read the materials database \"{}\": {}", shownName(file),
                           qxm::toUtf8(*refusal));
    if (materialID == kEveryMaterial || CMaterialCommonSet::Instance()->IsEOF())
        return fmt::format("material {} is not in \"{}\"", materialID, shownName(file));
    return std::nullopt;
}

std::optional<std::string> databaseProblem(const std::string& file) {
    if (noFileAt(file)) return fmt::format("no materials database at \"{}\"", file);
    if (const auto refusal = engineRefusal(libraryName(file), kEveryMaterial))
        return fmt::format("cannot read the materials database \"{}\": {}", shownName(file),
                           qxm::toUtf8(*refusal));
    return std::nullopt;
}

}  // namespace qxmat
