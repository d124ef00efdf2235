#pragma once

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "OutputRecord.h"
#include "UnitHint.h"
#include "qxmaterial/platform/NotSet.h"
#include "qxmaterial/platform/NumberText.h"
#include "qxmaterial/platform/WideString.h"
#include "qxmaterial/units/UnitConversion.h"
#include "qxmaterial/units/UnitTable.h"

namespace qxmat {

// The properties of a section: each a name, the value in its internal unit and, where a user
// unit is given, in that unit too.
class PropertyTable {
public:
    // molecularWeight turns the molar internal units into the mass-based user units; prefix
    // comes before each name, to keep the names of a record unique ("transfer density").
    PropertyTable(double molecularWeight, Record& section, std::string prefix = {})
        : mw_(molecularWeight), section_(section), prefix_(std::move(prefix)) {}

    Field& value(const std::string& name, double internal, const char* internalUnit,
                 const wchar_t* userUnit = nullptr) const {
        Field& field = section_.add(prefix_ + name, numberOrNotSet(internal), internalUnit);
        if (userUnit && internal != qxm::kNotSet)
            field.user = Measure{InternalToUser(userUnit, internal, mw_, 1), qxm::toUtf8(userUnit)};
        return field;
    }

private:
    double mw_;
    Record& section_;
    std::string prefix_;
};

// The section as lines under its title: each name (without prefix), the value in its internal
// unit and in the user unit, and below it where the value came from.
inline void printPropertySection(const RecordPart& section, std::string_view prefix = {}) {
    fmt::print("\n{}\n", section.title);
    const auto withUnit = [](const Scalar& value, const std::string& unit) {
        const double number = std::get<double>(value);
        return unit.empty() ? fmt::format("{:.8g}", number)
                            : fmt::format("{:.8g} {}", number, unit);
    };
    for (const Field& field : section.items.front().fields()) {
        const std::string name = field.name.substr(prefix.size());
        if (std::holds_alternative<std::monostate>(field.value))
            fmt::print("  {:<34}not set\n", name);
        else if (!field.user)
            fmt::print("  {:<34}{}\n", name, withUnit(field.value, field.unit));
        else
            fmt::print("  {:<34}{:<28}{}\n", name, withUnit(field.value, field.unit),
                       withUnit(field.user->value, field.user->unit));
        if (!field.source.empty()) fmt::print("    from {}\n", field.source);
    }
}

// A temperature in its unit as kelvin; an error message when the unit is not one of
// temperature or the temperature is at or below 0 K.
inline std::optional<double> temperatureInKelvin(double value, const std::string& unit) {
    const qxm::UnitRow* row = qxm::UnitTable::instance().find(qxm::fromUtf8(unit));
    if (!row || row->internalUnit != L"K") {
        fmt::print(stderr,
                   "qxmat: \"{}\" is not a unit of temperature{} (qxmat units temperature)\n", unit,
                   unitHint(unit));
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
        fmt::print(stderr, "qxmat: {} takes a unit of {}, not \"{}\"{} (qxmat units lists them)\n",
                   option, internalSpelling(internalUnit), unit, unitHint(unit));
        return std::nullopt;
    }
    return UserToInternal(qxm::fromUtf8(unit), value, 1, 1);
}

}  // namespace qxmat
