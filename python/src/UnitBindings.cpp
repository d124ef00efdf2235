// Unit conversion: the library's unit table and its two conversions, over numbers and arrays.

#include <optional>
#include <string>

#include <pybind11/stl.h>

#include "ArrayEvaluation.h"
#include "Bindings.h"
#include "qxmaterial/platform/WideString.h"
#include "qxmaterial/units/UnitConversion.h"
#include "qxmaterial/units/UnitSpelling.h"
#include "qxmaterial/units/UnitTable.h"

namespace qxmpy {
namespace {

using namespace pybind11::literals;

// ToInternal goes from the user's unit to the internal one, ToUser the other way.
enum class Direction { ToInternal, ToUser };

// Both library functions take mw and density whatever the unit; checkedBasis makes sure beforehand
// that a table unit that depends on one of them has been given it.
double convert(Direction direction, const std::wstring& unit, double value, double mw,
               double density) {
    return direction == Direction::ToInternal ? UserToInternal(unit, value, mw, density)
                                              : InternalToUser(unit, value, mw, density);
}

// The two changes of basis that go through the molecular weight: 18 kg at 18 g/mol is 1 kmole, and
// a value per kg is multiplied by mw to become one per kmole.
bool needsMolecularWeight(int type) {
    return type == qxm::kMassToMolar || type == qxm::kPerMassToPerMole;
}
// The two changes of basis that go through the molar density: 2 cubic metres at 55 kmole/Cubic m
// hold 110 kmole.
bool needsDensity(int type) {
    return type == qxm::kVolumeToMolar || type == qxm::kPerVolumeToPerMole;
}

// What checkedBasis hands to each conversion of a call. A member is 0 when the caller gave no
// value and the checks did not demand one.
struct Basis {
    // In g/mol.
    double mw;
    // The molar density, in kmole/Cubic m.
    double density;
};

// The molecular weight and density a conversion in unit takes. The library decides which
// names it knows: a unit it cannot convert is a ValueError with its message. A unit on a mass
// or volume basis needs the value it converts through, as the command line asks for it.
Basis checkedBasis(Direction direction, const std::wstring& unit, std::optional<double> mw,
                   std::optional<double> density) {
    {
        // A trial conversion whose result is dropped: only the messages it leaves matter. Ones are
        // used for mw and density because some changes of basis divide by them. The braces end
        // this library call before the rest of the function runs.
        const LibraryCall call;
        (void)convert(direction, unit, 1.0, 1.0, 1.0);
        call.failOnMessages<py::value_error>();
    }
    const std::string name = qxm::toUtf8(unit);
    // A name that passed the trial but has no row in the table skips the basis checks below, since
    // there is no type to judge it by.
    if (const qxm::UnitRow* row = qxm::UnitTable::instance().find(unit)) {
        if (needsMolecularWeight(row->type) && !mw)
            throw py::value_error("\"" + name +
                                  "\" is on a mass basis: give mw, the molecular weight in g/mol");
        if (needsDensity(row->type) && !density)
            throw py::value_error("\"" + name +
                                  "\" is on a volume basis: give density, the molar density in "
                                  "kmole/Cubic m");
    }
    // For a unit in the table, a 0 can only stand for a value that its type does not use; a
    // missing value that it needs has already thrown.
    return {mw.value_or(0.0), density.value_or(0.0)};
}

// The conversion of one direction over a number or an array.
auto converting(Direction direction) {
    // direction is captured by value because this function object outlives converting: to_internal
    // and to_user each keep one.
    return [direction](py::object values, const std::wstring& unit, std::optional<double> mw,
                       std::optional<double> density) {
        // Done once per call and before the values are looked at, so a wrong unit or a missing mw
        // is one error for the whole array and not one per element.
        const Basis basis = checkedBasis(direction, unit, mw, density);
        // The inner function captures by reference, so it must not be kept beyond this call.
        return evaluateEach(values, "values", [&](double value) {
            return convert(direction, unit, value, basis.mw, basis.density);
        });
    };
}

// Returns the table's own row, not a copy; the binding of unit depends on that. The error ends
// with whatever hint the library has for the name.
const qxm::UnitRow& knownUnit(const std::wstring& name) {
    if (const qxm::UnitRow* row = qxm::UnitTable::instance().find(name)) return *row;
    throw py::value_error("\"" + qxm::toUtf8(name) + "\" is not in the unit table" +
                          qxm::toUtf8(qxm::unknownUnitHint(name)));
}

std::string text(std::wstring_view wide) {
    return qxm::toUtf8(wide);
}

void bindUnitRow(py::module_& m) {
    // No constructor is bound and each member is read-only, so scripts can look at rows but
    // neither make nor change them.
    py::class_<qxm::UnitRow>(m, "Unit",
                             "One row of the unit table: a user unit, its dimension and how a "
                             "value in it becomes a value in the internal unit.")
        .def_property_readonly(
            "name", [](const qxm::UnitRow& r) { return text(r.name); },
            "the unit as users write it (\"kg/Cubic m\")")
        .def_property_readonly(
            "dimension", [](const qxm::UnitRow& r) { return text(r.dimension); },
            "the quantity it measures (\"Density\")")
        .def_property_readonly(
            "internal_unit",
            [](const qxm::UnitRow& r) {
                // Goes through internalUnitSpelling so that the result can be given back to a
                // conversion as a unit name.
                return text(std::wstring(qxm::internalUnitSpelling(r.internalUnit)));
            },
            "the internal unit of that quantity as the table spells it (\"kmole/Cubic m\"), a "
            "name convert takes")
        .def_readonly("factor", &qxm::UnitRow::factor,
                      "user value x factor (+ offset) = value in the internal unit")
        .def_readonly("offset", &qxm::UnitRow::offset, "added after scaling")
        .def_readonly("gauge", &qxm::UnitRow::gauge,
                      "a gauge pressure: the atmospheric pressure is the offset")
        .def_readonly("type", &qxm::UnitRow::type,
                      "the change of basis: 1 mass to molar (divide by mw), 2 none, 3 volume to "
                      "molar (times the molar density), 4 per mass to per mole (times mw), 5 "
                      "per volume to per mole (divide by the molar density)")
        .def("__repr__", [](const qxm::UnitRow& r) {
            // Shows the internal unit as the row stores it, without internalUnitSpelling, so it
            // need not match the internal_unit property letter for letter.
            return "Unit('" + text(r.name) + "', " + text(r.dimension) + ", internal '" +
                   text(r.internalUnit) + "')";
        });
}

}  // namespace

void bindUnits(py::module_& m) {
    // Comes first so that Unit is a known type when the functions below are defined, and their
    // generated signatures can name it.
    bindUnitRow(m);

    // The None defaults arrive as empty optionals, which lets checkedBasis tell a value left out
    // from one given as 0.
    m.def("to_internal", converting(Direction::ToInternal), "value"_a, "unit"_a,
          "mw"_a = py::none(), "density"_a = py::none(),
          "A value (a number or an array of numbers) in a user unit, in the internal unit of "
          "its dimension (K, Pa, kmole, J/kmole, ...). mw, the molecular weight in g/mol, is "
          "needed for a unit on a mass basis; density, the molar density in kmole/Cubic m, for "
          "one on "
          "a volume basis. The not-set value 1e35 passes through. An unknown unit raises "
          "ValueError.");
    // Same arguments and checks as to_internal; only the direction captured by the function
    // differs.
    m.def("to_user", converting(Direction::ToUser), "value"_a, "unit"_a, "mw"_a = py::none(),
          "density"_a = py::none(),
          "The inverse of to_internal: a value in the internal unit, in the user unit. The "
          "not-set value 1e35 gives 0.");
    m.def(
        "units", [] { return qxm::UnitTable::instance().rows(); },
        py::return_value_policy::reference,
        "Every row of the unit table, in table order, as Unit objects.");
    // With the reference policy the Python object points at the row inside the table and does not
    // own it, so the table has to keep its rows in place while scripts hold units.
    m.def("unit", &knownUnit, "name"_a, py::return_value_policy::reference,
          "The row of a unit name, in any case; ValueError when the table has none.");
}

}  // namespace qxmpy
