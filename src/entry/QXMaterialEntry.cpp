#include "qxmaterial/entry/QXMaterialEntry.h"

#include <dbconnection/CDBConnectionMngr.h>

#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/units/UnitConversion.h"

QXMaterialEntry* QXMaterialEntry::_instance = nullptr;

QXMaterialEntry* QXMaterialEntry::GetQXMaterialEntry(const std::wstring& projectPath,
                                                     const std::wstring& databaseDir) {
    CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
    if (_instance && manager && manager->GetDBPath() == projectPath) return _instance;
    if (!_instance) _instance = new QXMaterialEntry();
    if (manager) {
        manager->SetProjectPath(projectPath);
        manager->SetDatabaseDirPath(databaseDir);
    }
    return _instance;
}

double QXMaterialEntry::UserToInternal(const std::wstring& unit, double value, double mw,
                                       double density) {
    return ::UserToInternal(unit, value, mw, density);
}

double QXMaterialEntry::InternalToUser(const std::wstring& unit, double value, double mw,
                                       double density) {
    return ::InternalToUser(unit, value, mw, density);
}

double QXMaterialEntry::ConvertMolesToMass(double amount, double mw, const std::wstring& amountUnit,
                                           const std::wstring& massUnit) {
    const double kmol = ::UserToInternal(amountUnit, amount, mw, 0.0);
    return ::InternalToUser(massUnit, kmol, mw, 0.0);
}

double QXMaterialEntry::ConvertVolumeToNewUOM(double value, const std::wstring& fromUnit,
                                              const std::wstring& toUnit) {
    return ::InternalToUser(toUnit, ::UserToInternal(fromUnit, value, 0.0, 0.0), 0.0, 0.0);
}

double QXMaterialEntry::CalcVolumeFromAmount(double amount, const std::wstring& amountUnit,
                                             double density, const std::wstring& volumeUnit) {
    if (!(density > 0)) {
        qxm::showMessage(L"Cannot compute a volume: the density must be greater than 0.");
        return 0.0;
    }
    // With no molecular weight or molar density the amount keeps its own basis (kg or
    // kmol) and the volume unit converts from plain m3.
    const double cubicMetres = ::UserToInternal(amountUnit, amount, 0.0, 0.0) / density;
    return ::InternalToUser(volumeUnit, cubicMetres, 0.0, 0.0);
}
