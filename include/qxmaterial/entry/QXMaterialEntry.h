#pragma once

#include <string>

#include "qxmaterial/core/Array.h"
#include "qxmaterial/export.h"

// The object through which the host reaches the library. It holds no data: the state
// lives in the process-wide singletons of the areas.
class QXM_API QXMaterialEntry {
public:
    // The facade, pointing the connection manager at the project when its database path
    // differs from the manager's current one.
    static QXMaterialEntry* GetQXMaterialEntry(const std::wstring& projectPath,
                                               const std::wstring& databaseDir);

    double UserToInternal(const std::wstring& unit, double value, double mw, double density);
    double InternalToUser(const std::wstring& unit, double value, double mw, double density);

    // The three conversions below report nothing themselves: a unit of the wrong quantity,
    // or a molecular weight or density that is not a number, gives 0 (an unknown unit is
    // reported by the unit conversion, as everywhere).

    // An amount in an amount unit ("kmole", "lbmole", ...) as a mass in massUnit ("kg",
    // "lb", ...), through the molecular weight mw in kg/kmol: 2 kmole of mw 18.02 is
    // 36.04 kg. Either unit may be an amount or a mass unit; the conversion goes through
    // kmol.
    double ConvertMolesToMass(double amount, double mw, const std::wstring& amountUnit,
                              const std::wstring& massUnit);

    // A value in one unit expressed in another unit of the same dimension, with no change
    // of basis: 1 "liter" is 1000 "ml", 1 "Cubic m/h" is 4.402867 "gal/min", 100 "C" is
    // 212 "F".
    double ConvertVolumeToNewUOM(double value, const std::wstring& fromUnit,
                                 const std::wstring& toUnit);

    // The volume, in volumeUnit, of an amount in amountUnit (an amount or a mass unit) at a
    // density given in the basis of the amount: kg/m3 for a mass unit, kmol/m3 for an
    // amount unit. 1000 "kg" at 1000 kg/m3 is 1000 "liter". A density that is not a
    // positive number gives 0.
    double CalcVolumeFromAmount(double amount, const std::wstring& amountUnit, double density,
                                const std::wstring& volumeUnit);

    // The project. OpenProject creates the ambient conditions, the record sets and the
    // Materials registry (those that exist already are kept) and reads every material of
    // the project's materials database into the registry; CloseProject destroys them. Both
    // may be called again: a material is never registered twice, nothing is freed twice.
    void OpenProject();
    void CloseProject();
    // Reads a material added to the database into the registry.
    void AddMaterial(long materialID);
    // Drops the registered copy of a changed material, so that the next load reads it
    // afresh; the component data stay until CleanUpPureComponents.
    void MaterialModified(long materialID);
    // Lets go of the data of every loaded component.
    void CleanUpPureComponents();
    // Gives each loaded component whose identifier is in componentIDs the name at the same
    // index in names: its name in the external property system.
    void SetOrvanePropertiesComponentNames(Array<long> componentIDs, Array<std::wstring> names);

    QXMaterialEntry(const QXMaterialEntry&) {}
    QXMaterialEntry& operator=(const QXMaterialEntry&) { return *this; }

    // Releases the material editing records and the shared record sets; the registry and
    // the other singletons of an open project stay. The next GetQXMaterialEntry after the
    // facade is deleted creates a new one.
    ~QXMaterialEntry();

    static QXMaterialEntry* _instance;

private:
    QXMaterialEntry() = default;
};
