#include "MaterialCatalog.h"

#include <fmt/format.h>

#include <algorithm>

#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/platform/NumberText.h"
#include "qxmaterial/platform/WideString.h"

namespace qxmat {
namespace {

// The material kinds by [MaterialTypeID].
std::wstring kindOf(long typeID) {
    constexpr const wchar_t* kKinds[] = {L"PureComp", L"Mixture", L"Cell", L"Utility",
                                         L"Pseudocomponent"};
    return typeID >= 1 && typeID <= 5 ? kKinds[typeID - 1] : L"";
}

}  // namespace

std::vector<StoredMaterial> storedMaterials() {
    std::vector<StoredMaterial> materials;
    CMaterialCommonSet* common = CMaterialCommonSet::Instance();
    if (!common->OpenSet(-1, L"", L"")) return materials;
    for (; !common->IsEOF(); common->MoveNext())
        materials.push_back({common->GetMaterialID(), common->GetMaterialName(),
                             kindOf(common->GetMaterialTypeID())});
    common->CloseSet();
    return materials;
}

std::optional<StoredMaterial> findMaterial(const std::string& text, std::string& problem) {
    const std::vector<StoredMaterial> materials = storedMaterials();
    const auto id = qxm::parseInteger(text);
    const std::wstring name = qxm::toUpperAscii(qxm::fromUtf8(text));
    std::vector<StoredMaterial> found;
    std::copy_if(materials.begin(), materials.end(), std::back_inserter(found),
                 [&](const StoredMaterial& m) {
                     return id ? m.id == *id : qxm::toUpperAscii(m.name) == name;
                 });
    if (found.size() == 1) return found.front();
    problem =
        found.empty()
            ? fmt::format("no material \"{}\" in the project (qxmat materials lists them)", text)
            : fmt::format("{} materials are named \"{}\": name one by its identifier", found.size(),
                          text);
    return std::nullopt;
}

}  // namespace qxmat
