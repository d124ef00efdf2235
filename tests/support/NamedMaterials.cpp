#include "NamedMaterials.h"

#include <string>

#include "MaterialRows.h"

namespace qxm::test {

void addNamedMaterials(SchemaDatabase& db) {
    const struct {
        long id;
        const wchar_t* name;
        const wchar_t* formula;
        const wchar_t* cas;
        long type;
    } materials[] = {
        {1, L"Water", L"H2O", L"7732-18-5", 1},
        {2, L"Ethanol", L"C2H6O", L"64-17-5", 1},
        {3, L"Aqueous ethanol", L"EtOH 40 wt%", L"", 2},
        {4, L"Process water", L"PW", L"7732-18-5", 1},
        {5, L"Methanol", L"CH4O", L"67-56-1", 1},
    };
    for (const auto& m : materials) {
        db.addMaterial(m.id, m.name, m.type, L"", m.formula);
        if (*m.cas) setMasterColumn(db, m.id, L"CASCode", m.cas);
        db.setProperty(m.id, 1, 18.0 + m.id);
    }
}

}  // namespace qxm::test
