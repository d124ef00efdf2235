#include "ComponentConstants.h"

#include "PropertyTable.h"
#include "qxmaterial/qxmaterial.h"

namespace qxmat {

void addConstants(const PureComponentData& d, Record& component) {
    const PropertyTable t(d.getMolecularWeight(), component.section("constants", "Constants"));
    t.value("molecular weight", d.getMolecularWeight(), "g/mol");
    t.value("critical temperature", d.getCriticalTemperature(), "K", L"C");
    t.value("critical pressure", d.getCriticalPressure(), "Pa", L"bar");
    t.value("critical molar volume", d.getCriticalMolarVolume(), "Cubic m/kmole", L"Cc/gmole");
    t.value("critical compressibility", d.getCriticalCompressibility(), "");
    t.value("Rackett compressibility", d.getRackettCriticalCompressibility(), "");
    t.value("normal boiling point", d.getBoilingPoint(), "K", L"C");
    t.value("freezing point", d.getFreezingPoint(), "K", L"C");
    t.value("acentric factor", d.getAcentricFact(), "");
    t.value("heat of formation", d.getDHForm(), "J/kmole", L"KJ/kg");
    t.value("Gibbs energy of formation", d.getDGForm(), "J/kmole", L"KJ/kg");
}

}  // namespace qxmat
