#pragma once

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <string>

#include "qxmaterial/platform/NotSet.h"
#include "qxmaterial/platform/NumberText.h"
#include "qxmaterial/platform/WideString.h"
#include "qxmaterial/units/UnitConversion.h"
#include "qxmaterial/units/UnitTable.h"

namespace qxmat {

// Lines of a name, the value in its internal unit and in a user unit.
class PropertyTable {
public:
    // molecularWeight turns the molar internal units into the mass-based user units.
    explicit PropertyTable(double molecularWeight) : mw_(molecularWeight) {}

    void heading(const std::string& title) const { fmt::print("\n{}\n", title); }
    void value(const std::string& name, double internal, const char* internalUnit,
               const wchar_t* userUnit = nullptr) const {
        if (internal == qxm::kNotSet) {
            fmt::print("  {:<34}not set\n", name);
            return;
        }
        const std::string inInternalUnit = withUnit(internal, internalUnit);
        if (!userUnit) {
            fmt::print("  {:<34}{}\n", name, inInternalUnit);
            return;
        }
        fmt::print("  {:<34}{:<28}{}\n", name, inInternalUnit,
                   withUnit(InternalToUser(userUnit, internal, mw_, 1), qxm::toUtf8(userUnit)));
    }

private:
    static std::string withUnit(double value, const std::string& unit) {
        return unit.empty() ? fmt::format("{:.8g}", value) : fmt::format("{:.8g} {}", value, unit);
    }
    double mw_;
};

// A temperature in its unit as kelvin; an error message when the unit is not one of
// temperature or the temperature is at or below 0 K.
inline std::optional<double> temperatureInKelvin(double value, const std::string& unit) {
    const qxm::UnitRow* row = qxm::UnitTable::instance().find(qxm::fromUtf8(unit));
    if (!row || row->internalUnit != L"K") {
        fmt::print(stderr, "qxmat: \"{}\" is not a unit of temperature (qxmat units temperature)\n",
                   unit);
        return std::nullopt;
    }
    const double kelvin = UserToInternal(qxm::fromUtf8(unit), value, 1, 1);
    if (!(kelvin > 0) || !std::isfinite(kelvin)) {
        fmt::print(stderr, "qxmat: --T: {} {} is at or below 0 K\n", qxm::formatNumber(value),
                   unit);
        return std::nullopt;
    }
    return kelvin;
}

// value in unit, converted to the internal unit internalUnit ("K", "Pa"); an error message
// naming the option when unit measures something else.
inline std::optional<double> inInternalUnit(double value, const std::string& unit,
                                            const wchar_t* internalUnit, const char* option) {
    const qxm::UnitRow* row = qxm::UnitTable::instance().find(qxm::fromUtf8(unit));
    if (!row || row->internalUnit != internalUnit) {
        fmt::print(stderr, "qxmat: {} takes a unit of {}, not \"{}\" (qxmat units lists them)\n",
                   option, qxm::toUtf8(internalUnit), unit);
        return std::nullopt;
    }
    return UserToInternal(qxm::fromUtf8(unit), value, 1, 1);
}

}  // namespace qxmat
