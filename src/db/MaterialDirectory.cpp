#include "qxmaterial/db/MaterialDirectory.h"

#include <algorithm>

#include "EngineErrors.h"
#include "MaterialClass.h"
#include "qxmaterial/core/ProjectContext.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/NumberText.h"
#include "qxmaterial/platform/Recordset.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

// -1 for the query's parameter lists every material.
constexpr long kEveryMaterial = -1;

std::wstring textOf(const Recordset& rows, int field) {
    return rows.IsFieldNull(field) ? std::wstring() : rows.GetText(field);
}

long numberOf(const Recordset& rows, int field) {
    return rows.IsFieldNull(field) ? kNotSetInt : rows.GetLong(field);
}

// The rows of the common query in one read (a snapshot), on a read-only handle of the
// materials database, so that no record set of the host moves.
std::vector<MaterialListing> readListings() {
    Database database;
    database.Open(connectStringFor(currentMaterialsDBPath()), true);
    Recordset rows(database);
    rows.SetParameter(L"pMaterialID", kEveryMaterial);
    rows.Open(RecordsetType::Snapshot, commonQueryOf(L""));
    const int id = rows.GetFieldIndex(L"MaterialID");
    const int name = rows.GetFieldIndex(L"MaterialName");
    const int cas = rows.GetFieldIndex(L"CASCode");
    const int alias = rows.GetFieldIndex(L"Alias");
    const int type = rows.GetFieldIndex(L"MaterialTypeID");
    std::vector<MaterialListing> listings;
    for (; !rows.IsEOF(); rows.MoveNext())
        listings.push_back({numberOf(rows, id), textOf(rows, name), textOf(rows, cas),
                            textOf(rows, alias), numberOf(rows, type)});
    std::sort(listings.begin(), listings.end(),
              [](const MaterialListing& a, const MaterialListing& b) { return a.id < b.id; });
    return listings;
}

std::wstring_view trimmed(std::wstring_view text) {
    const auto first = text.find_first_not_of(L" \t\r\n");
    if (first == std::wstring_view::npos) return {};
    return text.substr(first, text.find_last_not_of(L" \t\r\n") - first + 1);
}

// The text as lookups compare it: without its blanks, in upper case.
std::wstring keyOf(std::wstring_view text) {
    return toUpperAscii(trimmed(text));
}

bool contains(std::wstring_view text, const std::wstring& key) {
    return toUpperAscii(text).find(key) != std::wstring::npos;
}

}  // namespace

MaterialDirectory::MaterialDirectory() {
    readable_ = showingEngineErrors([&] {
        materials_ = readListings();
        return true;
    });
    if (!readable_) materials_.clear();
}

template <class Keep>
std::vector<MaterialListing> MaterialDirectory::where(Keep keep) const {
    std::vector<MaterialListing> kept;
    std::copy_if(materials_.begin(), materials_.end(), std::back_inserter(kept), keep);
    return kept;
}

std::vector<MaterialListing> MaterialDirectory::find(std::wstring_view text) const {
    const std::wstring_view given = trimmed(text);
    if (given.empty()) return {};
    if (const auto id = parseInteger(toUtf8(given)))
        return where([&](const MaterialListing& m) { return m.id == *id; });
    std::vector<MaterialListing> found = withCasCode(given);
    return found.empty() ? named(given) : found;
}

std::vector<MaterialListing> MaterialDirectory::withCasCode(std::wstring_view casCode) const {
    const std::wstring key = keyOf(casCode);
    if (key.empty()) return {};
    return where([&](const MaterialListing& m) { return keyOf(m.casCode) == key; });
}

std::vector<MaterialListing> MaterialDirectory::named(std::wstring_view name) const {
    const std::wstring key = keyOf(name);
    if (key.empty()) return {};
    std::vector<MaterialListing> found =
        where([&](const MaterialListing& m) { return keyOf(m.name) == key; });
    if (!found.empty()) return found;
    return where([&](const MaterialListing& m) { return contains(m.name, key); });
}

std::vector<MaterialListing> MaterialDirectory::matching(std::wstring_view text) const {
    const std::wstring key = keyOf(text);
    return where([&](const MaterialListing& m) {
        return contains(m.name, key) || contains(m.casCode, key) || contains(m.formula, key);
    });
}

}  // namespace qxm
