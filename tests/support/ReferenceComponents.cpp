#include "ReferenceComponents.h"

namespace qxm::test {
namespace {

ComponentRows component(long materialID, const wchar_t* name, double molecularWeight) {
    ComponentRows rows(materialID, name);
    rows.constant(property::kMolecularWeight, molecularWeight);
    return rows;
}

}  // namespace

ComponentRows ethanol(long materialID) {
    return component(materialID, L"Ethanol", kEthanolMolecularWeight);
}
ComponentRows water(long materialID) {
    return component(materialID, L"Water", kWaterMolecularWeight);
}
ComponentRows nitrogen(long materialID) {
    return component(materialID, L"Nitrogen", kNitrogenMolecularWeight);
}

}  // namespace qxm::test
