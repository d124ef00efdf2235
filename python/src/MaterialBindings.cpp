// Materials: Material(parts) built from components, amounts and phases, its composition and
// its bulk properties over numbers and arrays of temperatures.

#include <pybind11/stl.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ArrayEvaluation.h"
#include "Bindings.h"
#include "Handles.h"
#include "qxmaterial/platform/NotSet.h"
#include "qxmaterial/platform/WideString.h"
#include "qxmaterial/units/UnitConversion.h"
#include "qxmaterial/units/UnitTable.h"

namespace qxmpy {
namespace {

using namespace pybind11::literals;

// One part of a new material: a component (its Python object kept while the material is
// built), its amount in kmol and its phase.
struct Part {
    // Counted reference that keeps the Python component alive. A generator may drop its tuple as
    // soon as the next one is asked for, which would leave the pointer below dangling.
    py::object owner;
    // Points into the object held by owner, so it is valid as long as this Part is.
    const PureComponent* component;
    // Already converted from the caller's unit by partOf, so makeMaterial can add amounts up
    // directly.
    double kmol;
    PHASE phase;
};

// Amounts are given in one unit of amount or mass for every part, as on the command line.
void requireAmountUnit(const std::wstring& unit) {
    // An unknown unit gives a null row, which the test must catch before it reads the other
    // fields. A known unit passes when it converts to kmol either directly or through a molecular
    // weight; a unit with another internal unit or basis change is refused.
    const qxm::UnitRow* row = qxm::UnitTable::instance().find(unit);
    if (!row || row->internalUnit != L"kmol" ||
        (row->type != qxm::kNoBasisChange && row->type != qxm::kMassToMolar))
        throw py::value_error("\"" + qxm::toUtf8(unit) +
                              "\" is not a unit of amount or mass (kmole, lbmole, kg, lb, ...)");
}

// A (component, amount) or (component, amount, phase) tuple; the component's own phase when
// none is given.
Part partOf(py::handle item, const std::wstring& unit) {
    // Builds the exception and leaves the throw to the caller, so each refusal ends its branch
    // visibly. The repr of the item shows which part was wrong.
    const auto refuse = [&](const std::string& why) {
        return py::value_error("part " + py::repr(item).cast<std::string>() + ": " + why);
    };
    // The tuple test comes first because len would raise its own error on an object without a
    // length, such as a bare number. Lists are refused too, even with two or three fields.
    if (!py::isinstance<py::tuple>(item) || (py::len(item) != 2 && py::len(item) != 3))
        throw refuse("a part is a tuple (component, amount) or (component, amount, phase)");
    // Borrowing adds a reference without converting anything, which is valid because the item has
    // just been proved to be a tuple.
    const py::tuple fields = py::reinterpret_borrow<py::tuple>(item);
    if (!py::isinstance<ComponentHandle>(fields[0]))
        throw refuse("the first field is no Component");
    // Testing the type here gives a ValueError that names the part, where the cast further down
    // would raise pybind11's cast error.
    if (fields.size() == 3 && !py::isinstance<PHASE>(fields[2]))
        throw refuse("the phase is no qxmaterial.Phase");
    // The finite test is needed for NaN, which would pass both comparisons after it. Zero is
    // accepted; the upper bound keeps kNotSet itself and larger numbers from entering as
    // quantities.
    const std::optional<double> amount = asNumber(fields[1]);
    if (!amount || !std::isfinite(*amount) || *amount < 0 || *amount >= qxm::kNotSet)
        throw refuse("the amount must be a number of 0 or more");

    // A reference into the Python object, not a copy; its address goes into the Part, which is why
    // the Part also stores the object.
    const PureComponent& component = fields[0].cast<const ComponentHandle&>().get();
    const std::lock_guard lock(libraryMutex());
    // A phase given in the tuple wins over the component's own. Both this and the conversion below
    // ask the library, so the lock is taken before them.
    const PHASE phase =
        fields.size() == 3 ? knownPhase(fields[2].cast<PHASE>()) : component.getPHASE();
    // The molecular weight serves units of mass: 36 kg of a component of 18 kg/kmol becomes 2
    // kmol.
    return {py::reinterpret_borrow<py::object>(fields[0]), &component,
            UserToInternal(unit, *amount, component.getMolecularWeight(), 0), phase};
}

// Each part added with its absolute amount: the basis before an addition is what the
// material holds so far; the fractions then refer to a basis of 1.
std::unique_ptr<MaterialHandle> makeMaterial(const py::iterable& parts, std::optional<double> T,
                                             std::optional<double> P, const std::wstring& unit,
                                             const std::wstring& name) {
    // Checked before the parts are read, so a bad unit is reported for itself and not blamed on
    // the first part.
    requireAmountUnit(unit);
    std::vector<Part> given;
    // The iterable may run Python code, which can give up the interpreter lock and wait for it
    // again. It is therefore read to its end before the library lock is taken below; a thread
    // waiting for the interpreter lock while holding the library lock could block the others for
    // good.
    for (py::handle item : parts) given.push_back(partOf(item, unit));
    if (given.empty()) throw py::value_error("a material needs at least one part");

    // Declared before the material so that it is released after it: if a step below throws, the
    // half-built material is destroyed while the lock is still held.
    const std::lock_guard lock(libraryMutex());
    auto material = std::make_unique<Material>();
    material->setName(name);
    double total = 0;
    for (const Part& part : given) {
        // With parts of 2 and 3 kmol the basis is 0 before the first addition and 2 before the
        // second, so 3 kmol join 2 and the fractions become 0.4 and 0.6. Setting the basis after
        // the addition would weigh the new part against the wrong amount.
        material->setMaterialBasis(total);
        material->addPureComponentToPhaseInMaterial(part.phase, *part.component, part.kmol);
        total += part.kmol;
    }
    // Drops the absolute total, 5 kmol in the example above, so the finished material stands for
    // one unit of amount and keeps its fractions.
    material->setMaterialBasis(1);
    // A condition left out is not touched, so the material keeps the one it was constructed with.
    if (T) material->setTemperature(*T);
    if (P) material->setPressure(*P);
    // Ownership moves into the handle, whose destructor takes the library lock when Python lets
    // the material go.
    return std::make_unique<MaterialHandle>(std::move(material));
}

// Shared ending of the docstrings for methods over temperatures; it starts with a space because it
// is appended straight after their last word or comma.
const std::string kAtTemperatures =
    " at T in K: None for the material's own temperature, a number (a float comes back) or "
    "an array of any shape (an array of that shape comes back, computed in one loop).";

using MaterialClass = py::class_<MaterialHandle>;
using AtTemperature = double (Material::*)(double) const;
using AtState = double (Material::*)() const;

// A bulk property as a method: at the material's state without T, else at every T.
void bindAtTemperature(MaterialClass& c, const char* name, AtTemperature at, AtState atState,
                       const char* doc) {
    // The docstring is a temporary, which is enough because pybind11 copies the text while it
    // registers the method.
    c.def(
        name,
        [at, atState](const MaterialHandle& h, py::object T) -> py::object {
            // Taking the reference calls nothing in the library, so no lock is needed yet.
            const Material& m = h.get();
            // Without T the getter that takes no argument is used. The lock is released when the
            // read returns, before the Python float is made.
            if (T.is_none()) return py::float_(reading<Material>(std::mem_fn(atState))(h));
            return evaluateEach(T, "temperatures", [&](double t) { return (m.*at)(t); });
        },
        "T"_a = py::none(), (std::string(doc) + kAtTemperatures).c_str());
}

// A row for a getter without arguments, published as a read-only property by bindState.
struct Value {
    const char* name;
    AtState get;
    const char* doc;
};

// Adding a row is enough to publish another property. The type of the get field picks the overload
// without arguments where a getter has several.
const Value kValues[] = {
    {"molecular_weight", &Material::getMolecularWeight, "Mean molecular weight, kg/kmol."},
    {"bod", &Material::getBOD, "Biochemical oxygen demand, mass-weighted."},
    {"cod", &Material::getCOD, "Chemical oxygen demand, mass-weighted."},
    {"thod", &Material::getThOD, "Theoretical oxygen demand, mass-weighted."},
    {"toc", &Material::getTOC, "Total organic carbon, mass-weighted."},
    {"nitrogen", &Material::getNitrogen, "Nitrogen content, mass-weighted."},
    {"btu_content", &Material::getBTUContent, "Heating value, J/kmol, mole-weighted."},
    {"transfer_heat_capacity", &Material::getTransferHeatCapacity,
     "Heat capacity of the phases that flow (all but the vapour), J/kmol-K."},
    {"transfer_molecular_weight", &Material::getTransferMolecularWeight,
     "Molecular weight of the phases that flow, kg/kmol."},
    {"transfer_viscosity", &Material::getTransferViscosity,
     "Viscosity of the phases that flow, Pa s."},
};

// A row for a getter that needs a phase. These become methods, since a Python property cannot take
// an argument.
struct PerPhase {
    const char* name;
    double (Material::*get)(PHASE) const;
    const char* doc;
};

// Registered by the loop at the end of bindComposition, so a new per-phase quantity needs a row
// here and no further code.
const PerPhase kPerPhase[] = {
    {"phase_fraction", &Material::getPhaseFraction, "Molar fraction of the material in phase."},
    {"mass_phase_fraction", &Material::getMassPhaseFraction, "Mass fraction in phase."},
    {"volume_phase_fraction", &Material::getVolumePhaseFraction, "Volume fraction in phase."},
    {"phase_density", &Material::getPhaseDensity,
     "Density of phase, kmol/m3 (the vapour at the material's T and P, the others at one "
     "atmosphere)."},
    {"phase_molecular_weight", &Material::getPhaseMolecularWeight,
     "Molecular weight of phase, kg/kmol."},
};

// Registers what the material consists of. Results are collected in C++ containers under the
// library lock, and pybind11 turns them into Python objects after the lambda has returned and the
// lock is released.
void bindComposition(MaterialClass& c) {
    c.def_property_readonly("phase_fractions", reading<Material>([](const Material& m) {
                                std::map<PHASE, double> fractions;
                                for (int i = 0; i < qxm::kPhaseCount; ++i) {
                                    // The cast relies on the PHASE values running from 0 to
                                    // kPhaseCount - 1 without gaps.
                                    const PHASE ph = static_cast<PHASE>(i);
                                    // Phases with a fraction of 0 get no key: 0.7 in one phase and
                                    // 0.3 in another give a dict of two entries, so callers must
                                    // not expect all phases in it.
                                    if (m.getPhaseFraction(ph) > 0)
                                        fractions[ph] = m.getPhaseFraction(ph);
                                }
                                return fractions;
                            }),
                            "The molar fraction of every phase the material has, by Phase.")
        .def_property_readonly(
            "components",
            [](const MaterialHandle& h) {
                // Declared outside the block so that the handles outlive the lock, which is
                // released before Python objects are made from them.
                std::vector<std::unique_ptr<ComponentHandle>> held;
                {
                    const std::lock_guard lock(libraryMutex());
                    // The list holds counted handles of its own. It is declared after the lock, so
                    // they are let go at the end of the block while the lock is still held.
                    const Array<PureComponent> components = h.get().getPureComponentList();
                    for (int i = 0; i < components.getSize(); ++i)
                        held.push_back(holding(components[i]));
                }
                // Python takes over each handle, so the components stay usable after the material
                // itself is gone.
                return held;
            },
            "Every component once, phase by phase (LIQUID1, LIQUID2, SOLID, VAPOR, CELL1, CELL2).")
        .def_property_readonly(
            "phases",
            [](const MaterialHandle& h) {
                // The fractions stored here refer to the phase, those of phase_fractions to the
                // material: 0.5 of a phase that makes up 0.4 of the material is 0.2 of the whole.
                std::map<PHASE, std::vector<std::pair<std::unique_ptr<ComponentHandle>, double>>>
                    phases;
                const std::lock_guard lock(libraryMutex());
                for (int i = 0; i < qxm::kPhaseCount; ++i) {
                    const PHASE ph = static_cast<PHASE>(i);
                    // The key is created by the first entry, so a phase without components does
                    // not appear at all. Each entry gets its own handle and does not depend on the
                    // material's list afterwards.
                    for (const Composition& entry : h.get().getCompositionListInPhase(ph))
                        phases[ph].emplace_back(holding(*entry.getComponent()),
                                                entry.getMoleFraction());
                }
                return phases;
            },
            "The phases that have components, by Phase: each a list of (Component, mole "
            "fraction in the phase) in the phase's order.")
        .def(
            "mole_fraction",
            [](const MaterialHandle& h, const ComponentHandle& component,
               std::optional<PHASE> phase) {
                const std::lock_guard lock(libraryMutex());
                // With a phase the fraction is relative to that phase, without one to the whole
                // material.
                return phase ? h.get().getMoleFractionInPhase(knownPhase(*phase), component.get())
                             : h.get().getMoleFraction(component.get());
            },
            "component"_a, "phase"_a = py::none(),
            "The mole fraction of a component in the material, or in one phase (0 when the "
            "phase is absent).");
    // Each lambda copies its getter out of the row, so one body serves the whole table.
    for (const PerPhase& p : kPerPhase)
        c.def(
            p.name,
            [get = p.get](const MaterialHandle& h, PHASE phase) {
                const std::lock_guard lock(libraryMutex());
                // The phase passes through knownPhase before it reaches the library, as it does in
                // partOf and mole_fraction.
                return (h.get().*get)(knownPhase(phase));
            },
            "phase"_a, p.doc);
}

// Registers the state a caller can read and set, then the values derived from it. Getters go
// through reading and setters through changing, so each access takes the library lock for itself.
void bindState(MaterialClass& c) {
    c.def_property_readonly("material_id", reading<Material>(std::mem_fn(&Material::getMaterialID)),
                            "The identifier of the project's material it was read from; 0 for one "
                            "built from parts.")
        .def_property("name", reading<Material>(std::mem_fn(&Material::getName)),
                      changing<Material, const std::wstring&>(std::mem_fn(&Material::setName)),
                      "The name.")
        .def_property("temperature", reading<Material>(std::mem_fn(&Material::getTemperature)),
                      changing<Material, double>(std::mem_fn(&Material::setTemperature)),
                      "Temperature, K; a missing or non-physical value becomes the ambient one.")
        .def_property("pressure", reading<Material>(std::mem_fn(&Material::getPressure)),
                      changing<Material, double>(std::mem_fn(&Material::setPressure)),
                      "Pressure, Pa; a missing or negative value becomes the ambient one.")
        .def(
            "heat_one_mole",
            [](MaterialHandle& h, double Q) {
                // One lock covers both the heating and the read, so the temperature returned is
                // the one this heat produced and not one set by another thread in between.
                const std::lock_guard lock(libraryMutex());
                h.get().heatOneMole(Q);
                return h.get().getTemperature();
            },
            "Q"_a,
            "Adds the heat Q (J/kmol) to one mole, raising (Q > 0) or lowering the temperature; "
            "returns the new temperature, K.");
    // No setter is registered, so assigning to one of these in Python raises AttributeError.
    for (const Value& v : kValues)
        c.def_property_readonly(v.name, reading<Material>(std::mem_fn(v.get)), v.doc);
}

// Registers the methods over temperatures. Those whose getter also exists without arguments share
// bindAtTemperature; density and liquid_vapor_pressure take a further argument and are written
// out.
void bindProperties(MaterialClass& c) {
    c.def(
        "density",
        [](const MaterialHandle& h, py::object T, std::optional<double> P) -> py::object {
            const Material& m = h.get();
            // With neither T nor P the library's own density at the material's state is used. The
            // lambda picks the overload by calling it, because std::mem_fn cannot choose among
            // overloads of getDensity.
            if (T.is_none() && !P)
                return py::float_(
                    reading<Material>([](const Material& x) { return x.getDensity(); })(h));
            // Read once before the evaluation, so one pressure applies to the whole array.
            // density(300) thus means 300 K at the material's pressure.
            const double pressure =
                P ? *P : reading<Material>(std::mem_fn(&Material::getPressure))(h);
            // Reached when P is given alone: density(P=2e5) becomes a single evaluation at the
            // material's temperature and 2e5 Pa, and returns a float.
            if (T.is_none())
                T = py::float_(reading<Material>(std::mem_fn(&Material::getTemperature))(h));
            return evaluateEach(T, "temperatures",
                                [&](double t) { return m.getDensity(t, pressure); });
        },
        "T"_a = py::none(), "P"_a = py::none(),
        ("Density, kmol/m3: the condensed phases at one atmosphere, the vapour at P (Pa; the "
         "material's pressure when None), molar volumes added," +
         kAtTemperatures)
            .c_str());
    // The same name is passed twice on purpose: the parameter types select the overload with a
    // temperature first and the one without second.
    bindAtTemperature(c, "heat_capacity", &Material::getHeatCapacity, &Material::getHeatCapacity,
                      "Heat capacity, J/kmol-K, mole-weighted,");
    bindAtTemperature(c, "viscosity", &Material::getViscosity, &Material::getViscosity,
                      "Viscosity, Pa s, mass-weighted over every phase but the solid,");
    bindAtTemperature(c, "thermal_conductivity", &Material::getThermalConductivity,
                      &Material::getThermalConductivity,
                      "Thermal conductivity, W/m-K, mass-weighted,");
    bindAtTemperature(c, "heat_of_vaporization", &Material::getHeatOfVaporization,
                      &Material::getHeatOfVaporization,
                      "Heat of vaporisation of the two liquids, J/kmol,");
    bindAtTemperature(c, "heat_of_condensation", &Material::getHeatOfCondensation,
                      &Material::getHeatOfCondensation,
                      "Heat of condensation of the vapour, J/kmol,");
    bindAtTemperature(c, "transfer_density", &Material::getTransferDensity,
                      &Material::getTransferDensity,
                      "Density of the phases that flow (all but the vapour), kmol/m3,");
    c.def(
        "liquid_vapor_pressure",
        [](const MaterialHandle& h, py::object T, bool useActivity) {
            const Material& m = h.get();
            // The library function is called with a temperature in either case, so None is
            // replaced by the material's own temperature instead of taking a separate branch.
            if (T.is_none())
                T = py::float_(reading<Material>(std::mem_fn(&Material::getTemperature))(h));
            return evaluateEach(T, "temperatures",
                                [&](double t) { return m.getLiquidVaporPressure(t, useActivity); });
        },
        "T"_a = py::none(), "use_activity"_a = false,
        ("Vapour pressure of the liquids by Raoult's law, Pa, optionally with the activity "
         "coefficients," +
         kAtTemperatures)
            .c_str());
    // Works on a const handle and leaves the temperature as it is, unlike heat_one_mole. It takes
    // two plain numbers, not arrays.
    c.def(
        "heat_per_mole",
        [](const MaterialHandle& h, double T1, double T2) {
            const std::lock_guard lock(libraryMutex());
            return h.get().getHeatPerMole(T1, T2);
        },
        "T1"_a, "T2"_a, "The heat (J/kmol) that brings one mole from T1 to T2 (K).");
}

}  // namespace

void bindMaterials(py::module_& m) {
    MaterialClass c(m, "Material",
                    "A process material of six phases, built from components with their amounts "
                    "and phases. It holds its components as long as Python holds it, whatever "
                    "the library's registry does. Values are in internal units.");
    // The factory returns a unique_ptr that the new Python object adopts. Its value_error
    // exceptions reach Python as ValueError, and no object is created then.
    c.def(py::init(&makeMaterial), "parts"_a, "T"_a = py::none(), "P"_a = py::none(),
          "unit"_a = L"kmole", "name"_a = L"",
          "parts: (Component, amount) or (Component, amount, Phase) tuples; without a phase a "
          "component enters its own. Amounts are in unit, one unit of amount or mass for all "
          "parts (kmole, lbmole, kg, lb, ...). T (K) and P (Pa) default to the ambient "
          "conditions. ValueError for a part that is not such a tuple, an amount that is not "
          "a number of 0 or more, or a unit that is not one of amount or mass.");
    // The name and the count are read under one lock, so they describe the same moment.
    c.def("__repr__", reading<Material>([](const Material& x) {
              return "Material('" + qxm::toUtf8(x.getName()) + "', " +
                     std::to_string(x.getNumberOfComponents()) + " components)";
          }));
    bindComposition(c);
    bindState(c);
    bindProperties(c);
}

}  // namespace qxmpy
