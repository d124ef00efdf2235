// Pure components: Component(id), its constants as read-only properties and its properties as
// methods over numbers and arrays of temperatures.

#include <pybind11/stl.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ArrayEvaluation.h"
#include "Bindings.h"
#include "ComponentLookup.h"
#include "Handles.h"
#include "qxmaterial/components/PureComponent.h"
#include "qxmaterial/core/ProjectContext.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/materials/Materials.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/DisplayName.h"
#include "qxmaterial/platform/WideString.h"
#include "qxmaterial/units/UnitConversion.h"

namespace qxmpy {
namespace {

using namespace pybind11::literals;

bool hasMasterRow(long id) {
    CMaterialCommonSet* common = CMaterialCommonSet::Instance();
    return id != -1 && common->OpenSet(id, L"", L"") && !common->IsEOF();
}

// The library loads any identifier, giving the defaults (water) for one it does not hold: a
// Python caller asking for a material that is not there gets a KeyError instead.
std::unique_ptr<ComponentHandle> loadComponent(long id) {
    const py::gil_scoped_release released;
    const LibraryCall call;
    const std::wstring database = requiredMaterialsDatabase();
    // Named as it may be shown: a server's connect string without its password.
    const std::string shown = qxm::toUtf8(qxm::displayDatabaseName(database));
    // What the library shows while it reads is the engine's report on the database.
    const auto failOnEngineMessages = [&] {
        if (!call.messages().empty())
            throw qxm::DbError(
                qxm::fromUtf8("materials database \"" + shown + "\": " + call.messages()));
    };
    const bool listed = hasMasterRow(id);
    failOnEngineMessages();
    if (!listed)
        throw py::key_error("material " + std::to_string(id) +
                            " is not in the materials database \"" + shown + "\"");
    auto loaded = std::make_unique<PureComponent>(id);
    failOnEngineMessages();
    return std::make_unique<ComponentHandle>(std::move(loaded));
}

// Constants read as None when the library holds none (its not-set value).
std::optional<double> constant(double value) {
    if (value == qxm::kNotSet) return std::nullopt;
    return value;
}

struct Constant {
    const char* name;
    double (PureComponent::*get)() const;
    const char* doc;
};

const Constant kConstants[] = {
    {"molecular_weight", &PureComponent::getMolecularWeight, "Molecular weight, kg/kmol."},
    {"boiling_point", &PureComponent::getBoilingPoint, "Normal boiling point, K."},
    {"critical_temperature", &PureComponent::getCriticalTemperature, "Critical temperature, K."},
    {"critical_pressure", &PureComponent::getCriticalPressure, "Critical pressure, Pa."},
    {"critical_molar_volume", &PureComponent::getCriticalMolarVolume,
     "Critical molar volume, m3/kmol."},
    {"critical_compressibility", &PureComponent::getCriticalCompressibility,
     "Critical compressibility factor."},
    {"rackett_critical_compressibility", &PureComponent::getRackettCriticalCompressibility,
     "Rackett compressibility factor."},
    {"bod", &PureComponent::getBOD, "Biochemical oxygen demand, as stored."},
    {"cod", &PureComponent::getCOD, "Chemical oxygen demand, as stored."},
    {"thod", &PureComponent::getThOD, "Theoretical oxygen demand, as stored."},
    {"toc", &PureComponent::getTOC, "Total organic carbon, as stored."},
    {"nitrogen", &PureComponent::getNitrogen, "Nitrogen content, as stored."},
    {"btu_content", &PureComponent::getBTUContent, "Heating value, J/kmol."},
    {"void_fraction", &PureComponent::getVoidFraction, "Void fraction of the solid."},
};

struct TemperatureProperty {
    const char* name;
    double (PureComponent::*get)(double) const;
    void (PureComponent::*getAll)(std::span<const double>, std::span<double>) const;
    const char* doc;
};

const TemperatureProperty kTemperatureProperties[] = {
    {"heat_capacity", &PureComponent::getHeatCapacity, &PureComponent::getHeatCapacity,
     "Heat capacity, J/kmol-K, in the component's own phase,"},
    {"vapor_pressure", &PureComponent::getVaporPressure, &PureComponent::getVaporPressure,
     "Vapour pressure, Pa,"},
    {"heat_of_vaporization", &PureComponent::getHeatOfVaporization,
     &PureComponent::getHeatOfVaporization, "Heat of vaporisation, J/kmol,"},
    {"viscosity", &PureComponent::getViscosity, &PureComponent::getViscosity,
     "Viscosity, Pa s, in the component's own phase,"},
    {"thermal_conductivity", &PureComponent::getThermalConductivity,
     &PureComponent::getThermalConductivity,
     "Thermal conductivity, W/m-K, in the component's own phase,"},
};

// The property names of source(), each with the handle's source of that property.
struct PropertySourceGetter {
    const char* name;
    qxm::PropertySource (PureComponent::*get)(double) const;
};

const PropertySourceGetter kPropertySources[] = {
    {"heat_capacity", &PureComponent::getHeatCapacitySource},
    {"vapor_pressure", &PureComponent::getVaporPressureSource},
    {"heat_of_vaporization", &PureComponent::getHeatOfVaporizationSource},
    {"viscosity", &PureComponent::getViscositySource},
    {"thermal_conductivity", &PureComponent::getThermalConductivitySource},
};

qxm::PropertySource sourceOf(const PureComponent& component, const std::string& name, double T,
                             double P, std::optional<PHASE> phase) {
    if (name == "density")
        return phase ? component.getDensitySource(T, knownPhase(*phase), P)
                     : component.getDensitySource(T, P);
    std::string names;
    for (const PropertySourceGetter& g : kPropertySources) {
        if (name == g.name) return (component.*g.get)(T);
        names += std::string(g.name) + ", ";
    }
    throw py::value_error("\"" + name + "\" is not a property; the properties are " + names +
                          "density");
}

void bindPropertySource(py::module_& m) {
    using Source = qxm::PropertySource;
    py::class_<Source>(m, "PropertySource",
                       "Where a property value comes from (Component.source): kind, form, range "
                       "and text.")
        .def_property_readonly(
            "kind", [](const Source& s) { return std::string(s.kindName()); },
            "\"fixed\", \"correlation\", \"extrapolated\", \"estimate\" or \"default\".")
        .def_property_readonly(
            "form",
            [](const Source& s) -> std::optional<std::string> {
                if (!*s.form) return std::nullopt;
                return std::string(s.form);
            },
            "The form (\"DIPPR 105\", \"extended Antoine\", \"Rackett\", ...); for a default, "
            "the form that did not apply; None when there is none.")
        .def_property_readonly(
            "range",
            [](const Source& s) -> std::optional<std::pair<double, double>> {
                if (!s.hasRange()) return std::nullopt;
                return std::pair(s.lowest, s.highest);
            },
            "The fitted range (Tmin, Tmax) in K, or None.")
        .def_property_readonly("text", &Source::text, "The source as qxmat component shows it.")
        .def("__str__", &Source::text)
        .def("__repr__", [](const Source& s) {
            return "<PropertySource " + std::string(s.kindName()) + ": " + s.text() + ">";
        });
}

const std::string kAtTemperatures =
    " at T in K: T is a number (a float comes back) or an "
    "array of any shape (an array of that shape comes back, computed in one vector loop, each "
    "value within 4 ulp of the number's). Missing data give the library's default value.";

void bindPhase(py::module_& m) {
    py::enum_<PHASE> phases(m, "Phase", "The phases of a material.");
    for (const qxm::PhaseNames& names : qxm::kPhaseNames)
        phases.value(qxm::toUtf8(names.database).c_str(), names.phase);
    phases.attr("name").doc() = "The phase as the databases name it (\"LIQUID1\").";
    phases.attr("value").doc() = "The library's number of the phase, 0 (LIQUID1) to 5 (CELL2).";
}

using ComponentClass = py::class_<ComponentHandle>;

void bindNames(ComponentClass& c) {
    const auto text = [](std::wstring (PureComponent::*get)() const) {
        return reading<PureComponent>([get](const PureComponent& p) { return (p.*get)(); });
    };
    c.def_property_readonly("component_id", reading<PureComponent>([](const PureComponent& p) {
                                return p.getComponentID();
                            }),
                            "The identifier of the component whose property rows it holds.")
        .def_property_readonly("name", text(&PureComponent::getCommonName), "The common name.")
        .def_property_readonly("alias", text(&PureComponent::getAlias), "The alias.")
        .def_property(
            "ovex_name", text(&PureComponent::getOvexName),
            changing<PureComponent, const std::wstring&>(std::mem_fn(&PureComponent::setOvexName)),
            "The name in the external property system (its name in the materials "
            "database unless set): setting it renames the component for every "
            "handle on its data, as the host's SetOrvanePropertiesComponentNames.")
        .def_property_readonly("phase_name", text(&PureComponent::getPhase),
                               "The phase as the database names it.")
        .def_property_readonly(
            "phase", reading<PureComponent>([](const PureComponent& p) { return p.getPHASE(); }),
            "The component's own phase.");
}

void bindConstants(ComponentClass& c) {
    for (const Constant& k : kConstants)
        c.def_property_readonly(k.name,
                                reading<PureComponent>([get = k.get](const PureComponent& p) {
                                    return constant((p.*get)());
                                }),
                                (std::string(k.doc) + " None when not set.").c_str());
    c.def_property_readonly(
         "regulatory_categories", reading<PureComponent>([](const PureComponent& p) {
             const Array<std::wstring> categories = p.getRegulatoryCategories();
             std::vector<std::wstring> codes;
             for (int i = 0; i < categories.getSize(); ++i) codes.push_back(categories[i]);
             return codes;
         }),
         "The regulatory category codes (\"HAP\", \"VOC\", ...) in stored order.")
        .def_property_readonly(
            "is_hap", reading<PureComponent>([](const PureComponent& p) { return p.isaHAP(); }),
            "Whether it is a hazardous air pollutant (category \"HAP\").")
        .def_property_readonly(
            "is_voc", reading<PureComponent>([](const PureComponent& p) { return p.isaVOC(); }),
            "Whether it is a volatile organic compound (category \"VOC\").");
}

void bindProperties(ComponentClass& c) {
    for (const TemperatureProperty& p : kTemperatureProperties)
        c.def(
            p.name,
            [get = p.get, getAll = p.getAll](const ComponentHandle& h, py::object T) {
                const PureComponent& component = h.get();
                return evaluateWhole(
                    T, "temperatures", [&](double t) { return (component.*get)(t); },
                    [&](auto in, auto out) { (component.*getAll)(in, out); });
            },
            "T"_a, (std::string(p.doc) + kAtTemperatures).c_str());
    c.def(
        "density",
        [](const ComponentHandle& h, py::object T, double P, std::optional<PHASE> phase) {
            const PureComponent& component = h.get();
            const PHASE ph = phase ? knownPhase(*phase) : component.getPHASE();
            return evaluateWhole(
                T, "temperatures", [&](double t) { return component.getDensity(t, ph, P); },
                [&](auto in, auto out) { component.getDensity(in, ph, P, out); });
        },
        "T"_a, "P"_a = qxm::kStandardAtmosphere, "phase"_a = py::none(),
        ("Molar density, kmol/m3, at P in Pa (it matters for the vapour only) and in phase "
         "(a Phase; the component's own when None)," +
         kAtTemperatures)
            .c_str());
    c.def(
        "source",
        [](const ComponentHandle& h, const std::string& name, double T, double P,
           std::optional<PHASE> phase) {
            const std::lock_guard lock(libraryMutex());
            return sourceOf(h.get(), name, T, P, phase);
        },
        "name"_a, "T"_a = 298.15, "P"_a = qxm::kStandardAtmosphere, "phase"_a = py::none(),
        "Where the value of the property name (\"heat_capacity\", \"vapor_pressure\", "
        "\"heat_of_vaporization\", \"density\", \"viscosity\", \"thermal_conductivity\") "
        "comes from at T in K (P and phase as density takes them): a PropertySource. "
        "ValueError for another name.");
}

}  // namespace

PHASE knownPhase(PHASE ph) {
    if (!qxm::isPhase(ph))
        throw py::value_error(std::to_string(static_cast<int>(ph)) + " is not a phase");
    return ph;
}

void bindComponents(py::module_& m) {
    bindPhase(m);
    bindPropertySource(m);
    ComponentClass c(
        m, "Component",
        "A pure component of the materials database, by its material identifier, name or "
        "CAS code. "
        "Components with one identifier share the library's data; a component "
        "stays valid as long as Python holds it, whatever the library's registry "
        "does. Values are in the library's internal units, as the unit "
        "table spells them: K, Pa, kmole, J/kmole, J/kmole-K, kmole/Cubic m, N-s/sqm, "
        "watt/m-K.");
    c.def(py::init(&loadComponent), "id"_a,
          "Loads the material with this identifier from the materials database of use_project "
          "(or shares it when it is loaded already). KeyError when the database does not hold "
          "it; DatabaseError when the database cannot be read.");
    c.def(py::init(
              [](const std::string& name) { return loadComponent(componentNamed(name, false)); }),
          "name"_a,
          "Loads the material this text names: its CAS code (\"64-17-5\"), its name without "
          "regard to case, or else the one name that contains the text. KeyError when none "
          "does; ValueError naming the candidates when several do.");
    c.def(py::init([](const std::string& cas) { return loadComponent(componentNamed(cas, true)); }),
          py::kw_only(), "cas"_a,
          "Loads the material of this CAS code; KeyError when none has it, ValueError naming "
          "the candidates when several do.");
    c.def("__repr__", reading<PureComponent>([](const PureComponent& p) {
              return "Component(" + std::to_string(p.getComponentID()) + ", '" +
                     qxm::toUtf8(p.getCommonName()) + "')";
          }));
    bindNames(c);
    bindConstants(c);
    bindProperties(c);

    m.def(
        "clean_up_components",
        [] {
            const std::lock_guard lock(libraryMutex());
            Materials::Instance()->CleanUpPureComponents();
        },
        "Lets the library's registry go of every loaded component, as the host does when it "
        "cleans up: the next Component(id) loads anew; components held stay valid.");
    m.def(
        "_destroy_registry",
        [] {
            const std::lock_guard lock(libraryMutex());
            Materials::Destroy();
        },
        "Deletes the library's registry (Materials::Destroy), as the host does when it ends.");
}

}  // namespace qxmpy
