// Property tables: a property of a component or a material over a range of temperatures, as
// columns with their units, and as a pandas DataFrame where pandas is installed.

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cmath>
#include <string>
#include <vector>

#include "Bindings.h"
#include "Handles.h"

namespace qxmpy {
namespace {

using namespace pybind11::literals;

// A property of the table and its internal unit, named as the unit table names it (so that
// to_user takes it); the name is that of the object's method.
struct TabulatedProperty {
    // Serves three purposes in tabulate: it is compared with the requested property, looked up as
    // the Python method to call, and used as the column heading. Renaming a bound method therefore
    // means renaming its entry here.
    const char* name;
    // A label only: tabulate converts nothing, so it must be the unit in which the method already
    // answers.
    const char* unit;
};

// The order of the entries is the order in which the error for an unknown property lists them.
const TabulatedProperty kComponentProperties[] = {
    {"heat_capacity", "J/kmole-K"}, {"vapor_pressure", "Pa"}, {"heat_of_vaporization", "J/kmole"},
    {"density", "kmole/Cubic m"},   {"viscosity", "N-s/sqm"}, {"thermal_conductivity", "watt/m-K"},
};

// Properties that also stand in the component table carry the same units there.
const TabulatedProperty kMaterialProperties[] = {
    {"density", "kmole/Cubic m"},
    {"heat_capacity", "J/kmole-K"},
    {"viscosity", "N-s/sqm"},
    {"thermal_conductivity", "watt/m-K"},
    {"heat_of_vaporization", "J/kmole"},
    {"heat_of_condensation", "J/kmole"},
    {"liquid_vapor_pressure", "Pa"},
    {"transfer_density", "kmole/Cubic m"},
};

// Counts rows, not steps: 300 K to 400 K by 0.01 is 10000 steps and just fits with 10001 rows. The
// help text in kRange repeats the number and has to change with it.
constexpr std::size_t kMostRows = 10001;

// Columns of equal length, each with its unit.
struct PropertyTable {
    // The component's or material's name, read from the Python object when the table is made.
    std::string title;
    // Columns, units and values are parallel: index 0 is the temperature and index 1 the property.
    // column and toFrame pair them by index without checking the lengths.
    std::vector<std::string> columns;
    std::vector<std::string> units;
    // Each element is a counted reference to a NumPy array, so copying the table does not copy the
    // numbers.
    std::vector<py::array_t<double>> values;
};

// Builds the temperature column. The last row is T_to when the step meets it, otherwise the last
// step before it: 300 to 310 by 4 gives 300, 304 and 308.
py::array_t<double> temperaturesOf(double from, double to, double step) {
    // The finite checks are needed beside the comparisons: with a NaN each of those comparisons is
    // false and would let it through.
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(step) || from <= 0 ||
        step <= 0 || to < from)
        throw py::value_error(
            "a table runs from T_from > 0 K up to T_to >= T_from by step > 0, all finite");
    // The number of whole steps. The factor just above 1 makes up for rounding: 0.3 / 0.1 is
    // 2.9999999999999996 in doubles, and without it floor would give 2 and lose the last row.
    const double span = std::floor((to - from) / step * (1 + 1e-12));
    // Compared as a double and before the array is allocated, so that a tiny step cannot ask for a
    // huge array.
    if (span + 1 > static_cast<double>(kMostRows))
        throw py::value_error("the range has " + std::to_string(static_cast<long long>(span + 1)) +
                              " rows; a table has at most " + std::to_string(kMostRows));
    py::array_t<double> T(static_cast<py::ssize_t>(span) + 1);
    // Each row is computed from its index instead of by adding step to the row before, so rounding
    // errors do not build up along the column.
    for (py::ssize_t i = 0; i < T.size(); ++i)
        T.mutable_at(i) = from + static_cast<double>(i) * step;
    return T;
}

// Finds the property in the given list and calls the Python method of the same name on self, so a
// table holds the values a script would get from calling that method with an array. N is deduced
// from the list, so entries can be added without changing a count.
template <std::size_t N>
PropertyTable tabulate(const py::object& self, const std::string& property, double from, double to,
                       double step, const TabulatedProperty (&properties)[N]) {
    std::string names;
    for (const TabulatedProperty& p : properties) {
        // Names that do not match are gathered for the error message. The list is complete when it
        // is used, because the throw is reached only after every entry has failed to match.
        if (property != p.name) {
            names += std::string(names.empty() ? "" : ", ") + p.name;
            continue;
        }
        // Checked only once the property is known, so an unknown property is reported before a bad
        // range.
        py::array_t<double> T = temperaturesOf(from, to, step);
        // The whole column goes to the method in one call, not one temperature at a time.
        py::array_t<double> values = self.attr(p.name)(T);
        return {self.attr("name").cast<std::string>(), {"T", p.name}, {"K", p.unit}, {T, values}};
    }
    throw py::value_error("\"" + property + "\" is not a property of the table; they are " + names);
}

// Returns the table's own array, not a copy: a script that writes into table["T"] changes the
// table too. An unknown name is a KeyError, as with a dict.
const py::array_t<double>& column(const PropertyTable& t, const std::string& name) {
    for (std::size_t i = 0; i < t.columns.size(); ++i)
        if (t.columns[i] == name) return t.values[i];
    throw py::key_error("the table has no column \"" + name + "\"");
}

// pandas is asked for only here: nothing else of the module needs it.
py::object toFrame(const PropertyTable& t) {
    py::module_ pandas;
    try {
        pandas = py::module_::import("pandas");
    } catch (const py::error_already_set& missing) {
        // Only a failed import is reworded; any other error raised while pandas loads goes on
        // unchanged.
        if (!missing.matches(PyExc_ImportError)) throw;
        throw py::import_error(
            "to_frame needs pandas (Debian: apt-get install python3-pandas); the columns are "
            "there without it: table[\"T\"]");
    }
    py::dict data;
    // A dict keeps the order of insertion, so the temperature stays the first column of the frame.
    for (std::size_t i = 0; i < t.columns.size(); ++i) data[py::str(t.columns[i])] = t.values[i];
    py::object frame = pandas.attr("DataFrame")(data);
    py::dict units;
    for (std::size_t i = 0; i < t.columns.size(); ++i) units[py::str(t.columns[i])] = t.units[i];
    // attrs is the frame's metadata: units and title travel there so that the columns stay purely
    // numeric.
    frame.attr("attrs")["units"] = units;
    frame.attr("attrs")["title"] = t.title;
    return frame;
}

// The common end of both help texts, joined to the list of properties in bindTables. The joined
// string is a temporary, which is enough because pybind11 copies the text while def runs.
const std::string kRange =
    " from T_from to T_to (K, both included when the step meets T_to) by step: a "
    "PropertyTable with the columns \"T\" and the property, in internal units. ValueError for "
    "another property, a range that is not T_from > 0 up to T_to by step > 0, or one of more "
    "than 10001 rows.";

}  // namespace

void bindTables(py::module_& m) {
    py::class_<PropertyTable>(m, "PropertyTable",
                              "A property over a range of temperatures (Component.table, "
                              "Material.table): columns of float64 arrays with their units.")
        .def_readonly("title", &PropertyTable::title, "The name of the component or material.")
        .def_readonly("columns", &PropertyTable::columns, "The column names: \"T\", the property.")
        .def_readonly("units", &PropertyTable::units, "The unit of each column, in order.")
        .def("__getitem__", &column, "name"_a, "A column by name, as a float64 array.")
        .def("__len__", [](const PropertyTable& t) { return t.values.front().size(); })
        .def("to_frame", &toFrame,
             "The table as a pandas DataFrame, one column each, with the units in "
             "frame.attrs[\"units\"] and the title in frame.attrs[\"title\"]. ImportError "
             "when pandas is not installed.")
        .def("__repr__", [](const PropertyTable& t) {
            // back() is the property column, since the temperature comes first; water's density
            // from 300 to 400 by 10 reads "<PropertyTable water: density (kmole/Cubic m), 11
            // rows>". front() and back() rely on tabulate having filled both columns.
            return "<PropertyTable " + t.title + ": " + t.columns.back() + " (" + t.units.back() +
                   "), " + std::to_string(t.values.front().size()) + " rows>";
        });
    boundClass<ComponentHandle>(m, "Component")
        .def(
            "table",
            [](const py::object& self, const std::string& property, double from, double to,
               double step) {
                // self is taken as a Python object, not as a handle, because tabulate calls its
                // methods by name.
                return tabulate(self, property, from, to, step, kComponentProperties);
            },
            "property"_a, "T_from"_a, "T_to"_a, "step"_a,
            ("The property (\"heat_capacity\", \"vapor_pressure\", \"heat_of_vaporization\", "
             "\"density\" at one atmosphere in the component's own phase, \"viscosity\", "
             "\"thermal_conductivity\")" +
             kRange)
                .c_str());
    boundClass<MaterialHandle>(m, "Material")
        .def(
            "table",
            [](const py::object& self, const std::string& property, double from, double to,
               double step) {
                // Differs from the component's method only in the list of properties passed on.
                return tabulate(self, property, from, to, step, kMaterialProperties);
            },
            "property"_a, "T_from"_a, "T_to"_a, "step"_a,
            ("The bulk property (\"density\" at the material's pressure, \"heat_capacity\", "
             "\"viscosity\", \"thermal_conductivity\", \"heat_of_vaporization\", "
             "\"heat_of_condensation\", \"liquid_vapor_pressure\", \"transfer_density\")" +
             kRange)
                .c_str());
}

}  // namespace qxmpy
