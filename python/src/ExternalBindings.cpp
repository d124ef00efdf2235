// The external property system from a material: activity coefficients, Henry's constants and
// flashes, through the bridge as the host uses it.

#include <pybind11/stl.h>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Bindings.h"
#include "Handles.h"
#include "qxmaterial/external/OvexComputationInterf.h"
#include "qxmaterial/platform/Configuration.h"
#include "qxmaterial/platform/NotSet.h"
#include "qxmaterial/platform/WideString.h"

namespace qxmpy {
namespace {

using namespace pybind11::literals;

// The system is not installed, or gave no result; its own messages come first.
class ExternalSystemError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const LibraryCall& call, const std::string& why) {
    const std::string shown = call.messages();
    throw ExternalSystemError(shown.empty() ? why : shown + "\n" + why);
}

// Where the system is looked for: the registry file of the configuration, and the entry in
// it for the configured version.
void requireInstalled(const LibraryCall& call, const Material& m) {
    OvexComputationInterf probe(L"", L"", L"Liquid", m.getTemperature(), m.getPressure(), {}, {},
                                L"");
    if (probe.isInstalled()) return;
    const qxm::Configuration& config = qxm::Configuration::current();
    if (config.registryFile.empty())
        fail(call, std::string("the external property system is not installed: set "
                               "registry.file in the configuration file named by ") +
                       qxm::Configuration::kEnvironmentVariable);
    fail(call, "the external property system is not installed: the registry file " +
                   qxm::toUtf8(config.registryFile) +
                   " (registry.file) has no orvtop under [SOFTWARE\\Tellmar\\OvexSystem\\" +
                   qxm::toUtf8(config.externalVersion) + "\\vexa]");
}

[[noreturn]] void noResult(const LibraryCall& call) {
    fail(call, "the external property system gave no result");
}

using Values = std::vector<std::pair<std::string, double>>;

// A value of each entry of a phase, by the component's name, in entry order.
template <class Value>
Values phaseValues(const Material& m, PHASE ph, Value value) {
    Values values;
    for (const Composition& entry : m.getCompositionListInPhase(ph))
        values.emplace_back(qxm::toUtf8(entry.getComponent()->getCommonName()), value(entry));
    return values;
}

py::dict dictOf(const Values& values) {
    py::dict d;
    for (const auto& [name, value] : values) d[py::str(name)] = value;
    return d;
}

py::object dictOf(const std::optional<Values>& values) {
    if (!values) return py::none();
    return dictOf(*values);
}

Array<long> idsIn(const Material& m, PHASE ph) {
    const Array<long> ids = m.getIDsOfComponentsInPhase(ph);
    if (ids.getSize() == 0)
        throw py::value_error("the material has no components in " +
                              qxm::toUtf8(Material::getPhaseDisplayName(ph)));
    return ids;
}

// The request as the host makes it: an entry the system gives no value keeps the not-set
// mark, and on no result every entry gets its coefficient back.
py::dict activityCoefficients(MaterialHandle& h, const std::wstring& package, PHASE phase,
                              bool flash, const std::wstring& propertySpec) {
    const PHASE ph = knownPhase(phase);
    Values gamma;
    {
        const py::gil_scoped_release released;
        const LibraryCall call;
        Material& m = h.get();
        const Array<long> ids = idsIn(m, ph);
        requireInstalled(call, m);
        const Array<Composition> before = m.getCompositionListInPhase(ph);
        for (const Composition& entry : before)
            m.setActivityCoefficient(ph, *entry.getComponent(), qxm::kNotSet);
        m.setActivityCoefficient(ph, package, ids, propertySpec, flash ? 0 : 1);
        gamma = phaseValues(m, ph, [](const Composition& e) { return e.getActivityCoefficient(); });
        const auto notSet = [](const auto& value) { return value.second == qxm::kNotSet; };
        if (std::any_of(gamma.begin(), gamma.end(), notSet)) {
            for (const Composition& entry : before)
                m.setActivityCoefficient(ph, *entry.getComponent(), entry.getActivityCoefficient());
            noResult(call);
        }
    }
    return dictOf(gamma);
}

// Without a result the library gives each component the liquid's vapour pressure: the
// system's messages then come as a warning.
py::dict henrysConstants(MaterialHandle& h, const std::wstring& package, PHASE phase,
                         const std::wstring& henrySet, const std::wstring& propertySpec) {
    const PHASE ph = knownPhase(phase);
    Values henry;
    std::string shown;
    {
        const py::gil_scoped_release released;
        const LibraryCall call;
        Material& m = h.get();
        const Array<long> ids = idsIn(m, ph);
        requireInstalled(call, m);
        m.setHenrysConstant(ph, package, ids, henrySet, propertySpec);
        henry = phaseValues(m, LIQUID1, [](const Composition& e) { return e.getHenrysConstant(); });
        shown = call.messages();
    }
    if (!shown.empty() && PyErr_WarnEx(PyExc_UserWarning, shown.c_str(), 1))
        throw py::error_already_set();
    return dictOf(henry);
}

// A flash of the material's overall composition at its temperature and pressure.
// The system reports the liquids' compositions of a three-phase flash only.
struct FlashResult {
    double vaporFraction = 0;
    Values vapor;
    std::optional<double> liquid2Fraction;
    std::optional<Values> liquid1, liquid2;
};

Values labelled(const std::vector<std::string>& labels, const Array<double>& values) {
    Values out;
    for (int i = 0; i < static_cast<int>(labels.size()) && i < values.getSize(); ++i)
        out.emplace_back(labels[static_cast<std::size_t>(i)], values[i]);
    return out;
}

FlashResult flash(const MaterialHandle& h, const std::wstring& package, bool threePhase) {
    const py::gil_scoped_release released;
    const LibraryCall call;
    const Material& m = h.get();
    requireInstalled(call, m);
    Array<std::wstring> names;
    Array<double> fractions;
    std::vector<std::string> labels;
    for (const PureComponent& c : m.getPureComponentList()) {
        names.add(c.getOvexName());
        fractions.add(m.getMoleFraction(c));
        labels.push_back(qxm::toUtf8(c.getCommonName()));
    }
    OvexComputationInterf bridge(package, L"", L"Liquid", m.getTemperature(), m.getPressure(),
                                 names, fractions, L"");
    threePhase ? bridge.calculateEquilibrium3() : bridge.calculateEquilibrium();
    if (bridge.getVMoleFraction().getSize() == 0) noResult(call);
    FlashResult result;
    result.vaporFraction = bridge.getVaporFraction();
    result.vapor = labelled(labels, bridge.getVMoleFraction());
    if (threePhase) {
        result.liquid2Fraction = bridge.getL2Fraction();
        result.liquid1 = labelled(labels, bridge.getL1MoleFraction());
        result.liquid2 = labelled(labels, bridge.getL2MoleFraction());
    }
    return result;
}

// A value of a component's entry in a phase; None when the phase does not hold it.
template <double (Material::*get)(PHASE, const PureComponent&) const>
std::optional<double> entryValue(const MaterialHandle& h, const ComponentHandle& component,
                                 PHASE phase) {
    const std::lock_guard lock(libraryMutex());
    const double value = (h.get().*get)(knownPhase(phase), component.get());
    if (value == qxm::kNotSet) return std::nullopt;
    return value;
}

void bindFlashResult(py::module_& m) {
    py::class_<FlashResult>(m, "FlashResult",
                            "A flash of a material by the external system (Material.flash): "
                            "the phase fractions and each phase's mole fractions by component "
                            "name.")
        .def_readonly("vapor_fraction", &FlashResult::vaporFraction,
                      "The vapour's molar share of the feed.")
        .def_readonly("liquid2_fraction", &FlashResult::liquid2Fraction,
                      "The second liquid's share of the liquid (three-phase flash), else None.")
        .def_property_readonly(
            "liquid1", [](const FlashResult& r) { return dictOf(r.liquid1); },
            "The mole fractions of the first liquid (the one richer in the first component) by "
            "component name (three-phase flash), else None.")
        .def_property_readonly(
            "liquid2", [](const FlashResult& r) { return dictOf(r.liquid2); },
            "The mole fractions of the second liquid (three-phase flash), else None.")
        .def_property_readonly(
            "vapor", [](const FlashResult& r) { return dictOf(r.vapor); },
            "The mole fractions of the vapour, by component name.")
        .def("__repr__", [](const FlashResult& r) {
            return "<FlashResult vapor_fraction=" + std::to_string(r.vaporFraction) +
                   (r.liquid2Fraction ? " liquid2_fraction=" + std::to_string(*r.liquid2Fraction)
                                      : "") +
                   ">";
        });
}

}  // namespace

void bindExternal(py::module_& m) {
    py::register_exception<ExternalSystemError>(m, "ExternalSystemError", PyExc_RuntimeError)
        .doc() =
        "The external property system is not installed, or gave no result (a RuntimeError): "
        "the system's own messages, then why.";
    bindFlashResult(m);
    py::class_<MaterialHandle> c = boundClass<MaterialHandle>(m, "Material");
    m.def(
        "_reload_configuration",
        [] {
            const std::lock_guard lock(libraryMutex());
            qxm::Configuration::reload();
            OvexComputationInterf::_InstallationChecked = false;
            OvexComputationInterf::_OrvanePropertiesInstalled = false;
            OvexComputationInterf::resetTemplate();
        },
        "Reads the configuration file named by QXMATERIAL_CONFIG again and looks for the "
        "external system anew, for tests that install one while the process runs.");
    c.def("activity_coefficients", &activityCoefficients, "package"_a, "phase"_a = PHASE::LIQUID1,
          "flash"_a = true, "property_spec"_a = L"",
          "Obtains the activity coefficients of the components of phase from the property "
          "package of the external system, at the material's temperature and pressure, each "
          "component under its external name (Component.ovex_name), and stores them; returns "
          "them by component name. With flash (the default) the liquid is flashed first: when "
          "it splits into two liquids, the phase becomes the first liquid (the one richer in "
          "the first component) and the phase fractions stay. property_spec \"IDEAL\" gives 1 "
          "for every component. ExternalSystemError when the system is not installed or gives "
          "no result (the coefficients then stay as they were); ValueError for a phase "
          "without components.");
    c.def("henrys_constants", &henrysConstants, "package"_a, "phase"_a = PHASE::LIQUID1,
          "henry_set"_a = L"", "property_spec"_a = L"",
          "Obtains the Henry's constants (Pa: the pressure times the liquid fugacity "
          "coefficient, Henry's-constant set \"H\" + henry_set) of the components of phase and "
          "stores them on the LIQUID1 entries; returns those of LIQUID1 by component name. "
          "Without a result each takes the liquid vapour pressure, as the library does, with a "
          "UserWarning carrying the system's messages; property_spec \"IDEAL\" changes "
          "nothing. ExternalSystemError when the system is not installed.");
    c.def("flash", &flash, "package"_a, "three_phase"_a = false,
          "Flashes the material's overall composition at its temperature and pressure with "
          "the property package of the external system (a vapour-liquid flash, or with "
          "three_phase a vapour-liquid-liquid one): a FlashResult. The material is not "
          "changed. ExternalSystemError when the system is not installed or gives no result "
          "(no convergence, numbers that are not finite, a component it does not know).");
    c.def("activity_coefficient", &entryValue<&Material::getActivityCoefficient>, "component"_a,
          "phase"_a = PHASE::LIQUID1,
          "The activity coefficient of a component in phase (1.0 until set), None when the "
          "phase does not hold it.");
    c.def("henrys_constant", &entryValue<&Material::getHenrysConstant>, "component"_a,
          "phase"_a = PHASE::LIQUID1,
          "The Henry's constant of a component in phase, Pa (1.0 until set), None when the "
          "phase does not hold it.");
}

}  // namespace qxmpy
