#include "ChemSepReader.h"

#include <fmt/format.h>
#include <fmt/xchar.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string_view>

#include <pugixml.hpp>

#include "ChemSepMapping.h"
#include "StructureFormula.h"
#include "qxmaterial/db/PropertyIds.h"
#include "qxmaterial/import/ChemSepImport.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

using namespace chemsep;

constexpr std::size_t kMaxText = 255;  // the text columns of a material row

// A problem that leaves the compound out; the text names the field.
struct CompoundProblem {
    std::wstring text;
};

std::wstring wide(std::string_view text) {
    return fromUtf8(text);
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A finite number written in the whole text, in the C locale's form.
std::optional<double> parseNumber(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "ChemSep 8.3" from the library attribute of the root ("... ChemSep v8.3 pure component
// data ..."); "ChemSep" when it names no version.
std::wstring dataSourceOf(const pugi::xml_node& root) {
    static const std::regex version(R"(ChemSep\s+v?([0-9][0-9.]*[0-9]))", std::regex::icase);
    const std::string library = root.attribute("library").as_string();
    std::smatch match;
    if (std::regex_search(library, match, version)) return L"ChemSep " + wide(match[1].str());
    return L"ChemSep";
}

// Reads one <compound>; throws CompoundProblem for the first field it cannot take.
class CompoundReader {
public:
    CompoundReader(const pugi::xml_node& node, std::size_t position, double ambientTemperature)
        : node_(node), position_(position), ambientTemperature_(ambientTemperature) {}

    ChemSepCompound read() {
        readIdentity();
        readConstants();
        readPhase();
        readAtoms();
        readCorrelations();
        return std::move(compound_);
    }

private:
    [[noreturn]] void fail(const std::wstring& what) const {
        const std::wstring who = compound_.name.empty()
                                     ? fmt::format(L"Compound {} of the file", position_)
                                     : fmt::format(L"Compound \"{}\"", compound_.name);
        throw CompoundProblem{fmt::format(L"{}: {}; the compound is skipped.", who, what)};
    }

    std::string_view valueOf(const pugi::xml_node& element) const {
        return trimmed(element.attribute("value").as_string());
    }

    // A text field; fails when it is missing or too long for its column.
    std::wstring requiredText(const char* element) {
        const std::string_view text = valueOf(node_.child(element));
        if (text.empty()) fail(fmt::format(L"it has no {}", wide(element)));
        std::wstring value = wide(text);
        if (value.size() > kMaxText)
            fail(fmt::format(L"its {} is longer than {} characters", wide(element), kMaxText));
        return value;
    }

    void readIdentity() {
        compound_.name = requiredText("CompoundID");
        compound_.casCode = requiredText("CAS");
        const std::wstring formula = wide(valueOf(node_.child("StructureFormula")));
        compound_.alias = !formula.empty() && formula.size() <= kMaxText ? formula : compound_.name;
    }

    // The number of element's value attribute (or of what is named, within a correlation),
    // in unit when the element names one.
    double numberOf(const pugi::xml_node& element, const char* unit, const std::wstring& what) {
        const pugi::xml_attribute units = element.attribute("units");
        if (units && unit && std::strcmp(units.value(), unit) != 0)
            fail(fmt::format(L"{} is in \"{}\", not in \"{}\" as the format writes it", what,
                             wide(units.value()), wide(unit)));
        const std::string_view text = valueOf(element);
        if (text.empty()) fail(fmt::format(L"{} has no value", what));
        const std::optional<double> value = parseNumber(text);
        if (!value) fail(fmt::format(L"{} \"{}\" is not a number", what, wide(text)));
        return *value;
    }

    void add(ImportRow row) { compound_.rows.push_back(std::move(row)); }

    void readConstants() {
        for (const Constant& c : constants()) {
            const pugi::xml_node element = node_.child(c.element);
            if (!element) continue;
            const double value = numberOf(element, c.fileUnit, wide(c.element));
            constants_[c.id] = value;
            add(ImportRow::numberOnly(c.id, value / c.divisor, c.storedUnit));
        }
        const auto mw = constants_.find(property::kMolecularWeight);
        if (mw == constants_.end()) fail(L"it has no MolecularWeight");
        if (!(mw->second > 0)) fail(L"its MolecularWeight is not positive");
    }

    std::optional<double> constant(long id) const {
        const auto found = constants_.find(id);
        return found == constants_.end() ? std::nullopt : std::optional<double>(found->second);
    }

    // At the ambient temperature: solid below the melting point, vapour from the boiling
    // point on, liquid in between (and when neither is known).
    void readPhase() {
        const auto melting = constant(property::kFreezingPoint);
        const auto boiling = constant(property::kNormalBoilingPoint);
        const wchar_t* phase = melting && ambientTemperature_ < *melting    ? L"Solid"
                               : boiling && ambientTemperature_ >= *boiling ? L"Vapor"
                                                                            : L"Liquid1";
        add(ImportRow::textOnly(property::kPhase, phase));
    }

    void readAtoms() {
        const auto atoms = atomsOfFormula(valueOf(node_.child("StructureFormula")));
        if (!atoms || atoms->size() > static_cast<std::size_t>(property::kElementCount)) return;
        for (std::size_t i = 0; i < atoms->size(); ++i) {
            const long offset = static_cast<long>(i);
            add(ImportRow::integerOnly(property::kAtomicNumbers + offset,
                                       (*atoms)[i].atomicNumber));
            add(ImportRow::numberOnly(property::kAtomCounts + offset, (*atoms)[i].count));
        }
        compound_.formulaRead = true;
    }

    void readCorrelations() {
        std::map<std::string, pugi::xml_node> present;  // every correlation of the compound
        for (const pugi::xml_node& child : node_.children())
            if (child.child("eqno")) present.emplace(child.name(), child);
        std::map<const ParameterSet*, const char*> filledBy;
        for (const char* element : correlationElements()) {
            const auto found = present.find(element);
            if (found == present.end()) continue;
            readCorrelation(element, found->second, filledBy);
            present.erase(found);
        }
        for (const auto& [element, node] : present)
            skip(fmt::format(L"{}: not a property the library keeps", wide(element)));
    }

    void readCorrelation(const char* element, const pugi::xml_node& node,
                         std::map<const ParameterSet*, const char*>& filledBy) {
        const std::wstring name = wide(element);
        const double number = numberOf(node.child("eqno"), nullptr, name + L" eqno");
        const Correlation* correlation = find(element, number);
        if (!correlation) {
            skip(fmt::format(L"{} equation {:g}: not an equation the library evaluates", name,
                             number));
            return;
        }
        const int equation = correlation->equation;
        const ParameterSet& set = *correlation->set;
        if (const auto taken = filledBy.find(&set); taken != filledBy.end()) {
            skip(fmt::format(L"{} equation {}: the {} comes from {}", name, equation, set.name,
                             wide(taken->second)));
            return;
        }
        if (correlation->needsCriticalTemperature && !criticalTemperatureInRange()) {
            skip(fmt::format(L"{} equation {}: no critical temperature between {:g} and {:g} K",
                             name, equation, kLowestCriticalTemperature,
                             kHighestCriticalTemperature));
            return;
        }
        writeCorrelation(*correlation, node, name);
        filledBy[&set] = element;
        compound_.correlationsImported.push_back(
            fmt::format(L"{}, equation {}", set.name, equation));
    }

    static const Correlation* find(const char* element, double equation) {
        for (const Correlation& c : correlations())
            if (std::strcmp(c.element, element) == 0 && c.equation == equation) return &c;
        return nullptr;
    }

    bool criticalTemperatureInRange() const {
        const auto tc = constant(property::kCriticalTemperature);
        return tc && *tc > kLowestCriticalTemperature && *tc < kHighestCriticalTemperature;
    }

    void writeCorrelation(const Correlation& c, const pugi::xml_node& node,
                          const std::wstring& name) {
        const pugi::xml_attribute units = node.attribute("units");
        if (units && std::strcmp(units.value(), c.fileUnit) != 0)
            fail(fmt::format(L"{} is in \"{}\", not in \"{}\" as the format writes it", name,
                             wide(units.value()), wide(c.fileUnit)));
        const ParameterSet& set = *c.set;
        for (int i = 0; i < set.parameterCount; ++i)
            add(ImportRow::numberOnly(set.firstParameter + i,
                                      slotValue((*c.layout)[i], node, name)));
        add(ImportRow::unitOnly(set.firstUnit, set.propertyUnit));
        add(ImportRow::unitOnly(set.firstUnit + 1, kStoredTemperatureUnit));
        add(ImportRow::numberOnly(set.selector, c.selector));
    }

    double slotValue(Slot slot, const pugi::xml_node& node, const std::wstring& name) {
        switch (slot) {
            case Slot::A:
                return coefficient(node, "A", name, true);
            case Slot::B:
                return coefficient(node, "B", name, false);
            case Slot::C:
                return coefficient(node, "C", name, false);
            case Slot::D:
                return coefficient(node, "D", name, false);
            case Slot::E:
                return coefficient(node, "E", name, false);
            case Slot::MinusB:
                return -coefficient(node, "B", name, false);
            case Slot::Zero:
                return 0;
            case Slot::Tmin:
                return coefficient(node, "Tmin", name, true);
            case Slot::Tmax:
                return coefficient(node, "Tmax", name, true);
        }
        return 0;
    }

    // A coefficient that ChemSep leaves out is 0; A and the bounds are always written.
    double coefficient(const pugi::xml_node& node, const char* child, const std::wstring& name,
                       bool required) {
        const std::wstring what = name + L" " + wide(child);
        const pugi::xml_node element = node.child(child);
        if (!element) {
            if (required) fail(fmt::format(L"{} is missing", what));
            return 0;
        }
        const bool bound = child[0] == 'T';
        return numberOf(element, bound ? kTemperatureUnit : nullptr, what);
    }

    void skip(std::wstring reason) { compound_.correlationsSkipped.push_back(std::move(reason)); }

    pugi::xml_node node_;
    std::size_t position_;
    double ambientTemperature_;
    ChemSepCompound compound_;
    std::map<long, double> constants_;  // as the file gives them, by property identifier
};

pugi::xml_node compoundLibrary(const pugi::xml_document& document, const std::wstring& source) {
    const pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), "compounds") != 0)
        throw ChemSepImportError(
            fmt::format(L"{} is not a ChemSep pure-component file: its root element is <{}>, not "
                        L"<compounds>.",
                        source, wide(root.name())));
    return root;
}

}  // namespace

ChemSepFile readChemSep(const std::string& xml, const std::wstring& source,
                        double ambientTemperature) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed)
        throw ChemSepImportError(fmt::format(L"{} is not well-formed XML: {} at byte {}.", source,
                                             wide(parsed.description()), parsed.offset));
    const pugi::xml_node root = compoundLibrary(document, source);
    ChemSepFile file;
    file.dataSource = dataSourceOf(root);
    std::size_t position = 0;
    for (const pugi::xml_node& node : root.children("compound")) {
        try {
            file.compounds.push_back(CompoundReader(node, ++position, ambientTemperature).read());
        } catch (const CompoundProblem& problem) {
            file.problems.push_back(problem.text);
        }
    }
    return file;
}

}  // namespace qxm
