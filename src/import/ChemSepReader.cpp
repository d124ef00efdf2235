#include "ChemSepReader.h"

#include <fmt/format.h>
#include <fmt/xchar.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <thread>

#include <pugixml.hpp>

#include "ChemSepEquations.h"
#include "ChemSepMapping.h"
#include "CorrelationRefit.h"
#include "IdealGasPolynomialRefit.h"
#include "StructureFormula.h"
#include "qxmaterial/db/PropertyIds.h"
#include "qxmaterial/import/ChemSepImport.h"
#include "qxmaterial/platform/NotSet.h"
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

// The value of a character reference ("#233", "#xE9") or a predefined entity ("amp").
// Nothing for any other name, which then stays as written, as the XML parser leaves it.
std::optional<std::string> referenced(std::string_view name) {
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
    for (const auto& [entity, character] : kEntities)
        if (name == entity) return std::string(1, character);
    if (name.size() < 2 || name[0] != '#') return std::nullopt;
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    std::uint32_t codePoint = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), codePoint, hex ? 16 : 10);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return std::nullopt;
    return toUtf8(std::wstring(1, static_cast<wchar_t>(codePoint)));
}

// An attribute's text with its references replaced. The parser is told to leave them,
// because it would end the text at a reference to NUL (&#0;): here the NUL stays in the
// text, so that a value holding one is refused rather than cut short.
std::string attributeText(const pugi::xml_node& node, const char* attribute) {
    // "&#x10FFFF;" with room for leading zeros; a longer one is taken as written.
    constexpr std::size_t kLongestReference = 32;
    const std::string_view raw = node.attribute(attribute).value();
    std::string text;
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size();) {
        const std::size_t end =
            raw[i] == '&' ? raw.substr(i, kLongestReference).find(';') : std::string_view::npos;
        if (end != std::string_view::npos) {
            if (const auto value = referenced(raw.substr(i + 1, end - 1))) {
                text += *value;
                i += end + 1;
                continue;
            }
        }
        text += raw[i++];
    }
    return text;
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
// data ..."); "ChemSep" when it names no version. Read by hand: a regular expression
// recurses once per character it matches, so that a long attribute would overflow the stack.
std::wstring dataSourceOf(const pugi::xml_node& root) {
    constexpr std::string_view kName = "CHEMSEP";
    constexpr std::size_t kLongestVersion = 20;
    const std::string library = attributeText(root, "library");
    std::string upper = library;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto digit = [&](std::size_t i) {
        return i < library.size() && library[i] >= '0' && library[i] <= '9';
    };
    for (auto at = upper.find(kName); at != std::string::npos; at = upper.find(kName, at + 1)) {
        std::size_t first = at + kName.size();
        while (first < library.size() && std::isspace(static_cast<unsigned char>(library[first])))
            ++first;
        if (first == at + kName.size()) continue;
        if (first < library.size() && upper[first] == 'V') ++first;
        std::size_t end = first;
        while (digit(end) || (end > first && end < library.size() && library[end] == '.')) ++end;
        while (end > first && library[end - 1] == '.') --end;
        // A number of two characters at least, beginning and ending with a digit; a longer
        // run than any version is taken for none.
        if (digit(first) && end - first >= 2 && end - first <= kLongestVersion)
            return L"ChemSep " + wide(std::string_view(library).substr(first, end - first));
    }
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

    // The text of element's attribute, trimmed; fails when it holds a NUL character,
    // which no text of the library can keep.
    std::string attributeOf(const pugi::xml_node& element, const char* attribute,
                            const std::wstring& what) const {
        std::string text(trimmed(attributeText(element, attribute)));
        if (text.find('\0') != std::string::npos)
            fail(fmt::format(L"{} holds a NUL character", what));
        return text;
    }

    std::string valueOf(const pugi::xml_node& element, const std::wstring& what) const {
        return attributeOf(element, "value", what);
    }

    // A text field; fails when it is missing or too long for its column.
    std::wstring requiredText(const char* element) {
        const std::string text = valueOf(node_.child(element), L"its " + wide(element));
        if (text.empty()) fail(fmt::format(L"it has no {}", wide(element)));
        std::wstring value = wide(text);
        if (value.size() > kMaxText)
            fail(fmt::format(L"its {} is longer than {} characters", wide(element), kMaxText));
        return value;
    }

    std::string formulaText() const {
        return valueOf(node_.child("StructureFormula"), L"its StructureFormula");
    }

    void readIdentity() {
        compound_.name = requiredText("CompoundID");
        compound_.casCode = requiredText("CAS");
        const std::wstring formula = wide(formulaText());
        compound_.alias = !formula.empty() && formula.size() <= kMaxText ? formula : compound_.name;
    }

    // Fails when element names a unit other than unit.
    void checkUnit(const pugi::xml_node& element, const char* unit, const std::wstring& what) {
        if (!element.attribute("units") || !unit) return;
        const std::string units = attributeOf(element, "units", what + L" units");
        if (units != unit)
            fail(fmt::format(L"{} is in \"{}\", not in \"{}\" as the format writes it", what,
                             wide(units), wide(unit)));
    }

    // The number of element's value attribute (or of what is named, within a correlation),
    // in unit when the element names one. The not-set mark is no value, as NaN is not.
    double numberOf(const pugi::xml_node& element, const char* unit, const std::wstring& what) {
        checkUnit(element, unit, what);
        const std::string text = valueOf(element, what);
        if (text.empty()) fail(fmt::format(L"{} has no value", what));
        const std::optional<double> value = parseNumber(text);
        if (!value) fail(fmt::format(L"{} \"{}\" is not a number", what, wide(text)));
        if (isNotSet(*value))
            fail(
                fmt::format(L"{} \"{}\" is the mark of a value that is not set", what, wide(text)));
        return *value;
    }

    // A number as a row stores it: one that becomes the not-set mark or overflows once
    // converted would be lost.
    double stored(double value, const std::wstring& what) const {
        if (isNotSet(value))
            fail(
                fmt::format(L"{} becomes 1e35 as the library stores it, the mark of a value "
                            L"that is not set",
                            what));
        if (!std::isfinite(value))
            fail(fmt::format(L"{} becomes {:g} as the library stores it, which no row can keep",
                             what, value));
        return value;
    }

    void add(ImportRow row) { compound_.rows.push_back(std::move(row)); }

    void readConstants() {
        for (const Constant& c : constants()) {
            const pugi::xml_node element = node_.child(c.element);
            if (!element) continue;
            const std::wstring what = wide(c.element);
            const double value = numberOf(element, c.fileUnit, what);
            constants_[c.id] = value;
            add(ImportRow::numberOnly(c.id, stored(value / c.divisor, what), c.storedUnit));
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
        const auto atoms = atomsOfFormula(formulaText());
        if (!atoms || atoms->size() > static_cast<std::size_t>(property::kElementCount)) return;
        for (std::size_t i = 0; i < atoms->size(); ++i) {
            const long offset = static_cast<long>(i);
            add(ImportRow::integerOnly(property::kAtomicNumbers + offset,
                                       (*atoms)[i].atomicNumber));
            add(ImportRow::numberOnly(property::kAtomCounts + offset, (*atoms)[i].count));
        }
        compound_.formulaRead = true;
    }

    // A correlation of the file: its equation, the coefficients of the equation's own
    // terms (a polynomial of degree n has n + 1) and its range.
    struct FileCorrelation {
        int equation;
        Coefficients k{};
        double tMin = 0, tMax = 0;
    };

    // What a set receives from one correlation: its rows, and how the summary names it.
    struct Choice {
        const char* element;
        int equation;
        std::vector<ImportRow> rows;
        std::wstring imported;  // the key of an exact conversion; empty for a refit
        std::optional<ImportRefit> refit;
        const ParameterSet* storedIn = nullptr;  // the set its rows fill, when another one
    };

    void readCorrelations() {
        std::map<std::string, pugi::xml_node> present;  // every correlation of the compound
        for (const pugi::xml_node& child : node_.children())
            if (child.child("eqno")) present.emplace(child.name(), child);
        for (const char* element : correlationElements()) {
            const auto found = present.find(element);
            if (found == present.end()) continue;
            consider(element, found->second);
            present.erase(found);
        }
        for (const auto& [element, node] : present)
            skip(fmt::format(L"{}: not a property the library keeps", wide(element)));
        for (auto& [set, choice] : chosen_) {
            for (ImportRow& row : choice.rows) add(std::move(row));
            if (choice.refit)
                compound_.correlationsRefitted.push_back(*choice.refit);
            else
                compound_.correlationsImported.push_back(choice.imported);
        }
        noteStandIns();
    }

    // The best correlation of a set wins: the first exact one, else the first refit.
    void consider(const char* element, const pugi::xml_node& node) {
        const std::wstring name = wide(element);
        const double number = numberOf(node.child("eqno"), nullptr, name + L" eqno");
        const ParameterSet& set = *setOf(element);
        const int equation = static_cast<int>(number);
        const bool refittable = !set.refitForms.empty() && isKnownEquation(equation);
        if (equation != number || (!hasEntry(element, equation) && !refittable)) {
            skip(fmt::format(L"{} equation {:g}: not an equation the library evaluates", name,
                             number),
                 &set);
            return;
        }
        if (const Choice* holder = holderOf(set)) {
            skip(fmt::format(L"{} equation {}: the {} holds the refit of {} equation {}", name,
                             equation, set.name, wide(holder->element), holder->equation));
            return;
        }
        const auto taken = chosen_.find(&set);
        if (taken != chosen_.end() && !taken->second.refit) {
            skipTaken(name, equation, set, taken->second.element);
            return;
        }
        checkUnit(node, fileUnitOf(element), name);
        const FileCorrelation file = readFileCorrelation(node, name, equation);
        if (const Correlation* exact = find(element, file)) {
            if (exact->needsCriticalTemperature && !criticalTemperatureInRange()) {
                skip(fmt::format(L"{} equation {}: no critical temperature between {:g} and {:g} K",
                                 name, equation, kLowestCriticalTemperature,
                                 kHighestCriticalTemperature),
                     &set);
                return;
            }
            if (taken != chosen_.end())
                skipTaken(wide(taken->second.element), taken->second.equation, set, element);
            chosen_[&set] = exactChoice(*exact, element, file);
        } else if (taken != chosen_.end()) {
            skipTaken(name, equation, set, taken->second.element);
        } else if (!refittable) {
            skip(fmt::format(L"{} equation {}: not an equation the library evaluates with these "
                             L"coefficients",
                             name, equation),
                 &set);
        } else if (auto refitted = refitChoice(set, element, file)) {
            chosen_[&set] = std::move(*refitted);
        }
    }

    void skipTaken(const std::wstring& name, int equation, const ParameterSet& set,
                   const char* by) {
        skip(fmt::format(L"{} equation {}: the {} comes from {}", name, equation, set.name,
                         wide(by)));
    }

    static bool hasEntry(const char* element, int equation) {
        for (const Correlation& c : correlations())
            if (std::strcmp(c.element, element) == 0 && matches(c.equation, equation)) return true;
        return false;
    }

    static bool isPolynomial(int equation) {
        return (equation >= 1 && equation <= 5) || equation == 100;
    }

    static bool matches(int entry, int equation) {
        return entry == equation || (entry == kPolynomials && isPolynomial(equation));
    }

    static const char* fileUnitOf(const char* element) {
        for (const Correlation& c : correlations())
            if (std::strcmp(c.element, element) == 0) return c.fileUnit;
        return nullptr;
    }

    // The exact conversion of the correlation, when one applies to its coefficients.
    static const Correlation* find(const char* element, const FileCorrelation& file) {
        for (const Correlation& c : correlations()) {
            if (std::strcmp(c.element, element) != 0 || !matches(c.equation, file.equation))
                continue;
            bool zero = true;
            for (std::size_t i = 0; i < file.k.size(); ++i)
                if ((c.zeroCoefficients >> i) & 1u) zero = zero && file.k[i] == 0;
            if (zero) return &c;
        }
        return nullptr;
    }

    FileCorrelation readFileCorrelation(const pugi::xml_node& node, const std::wstring& name,
                                        int equation) {
        static constexpr const char* kNames[] = {"A", "B", "C", "D", "E"};
        FileCorrelation file{equation};
        // ChemSep's polynomial n reads the first n coefficients only.
        const std::size_t terms = equation >= 1 && equation <= 5 ? equation : file.k.size();
        for (std::size_t i = 0; i < terms; ++i)
            file.k[i] = coefficient(node, kNames[i], name, i == 0);
        file.tMin = coefficient(node, "Tmin", name, true);
        file.tMax = coefficient(node, "Tmax", name, true);
        return file;
    }

    Choice exactChoice(const Correlation& c, const char* element, const FileCorrelation& file) {
        const std::wstring name = wide(element);
        Choice choice{
            element, file.equation, rowsOf(*c.set, *c.layout, file.k, file, name), {}, {}};
        if (c.set->selector != 0)
            choice.rows.push_back(ImportRow::numberOnly(c.set->selector, c.selector));
        const wchar_t* storedAs = c.storedAs                    ? c.storedAs
                                  : file.equation != c.selector ? L"DIPPR 100"
                                                                : nullptr;
        choice.imported =
            storedAs ? fmt::format(L"{}, equation {} as {}", c.set->name, file.equation, storedAs)
                     : fmt::format(L"{}, equation {}", c.set->name, file.equation);
        return choice;
    }

    // The form of the set that fits the correlation best over its own range, kept when it
    // deviates by at most kMaxRefitDeviation; the reason it is skipped otherwise.
    std::optional<Choice> refitChoice(const ParameterSet& set, const char* element,
                                      const FileCorrelation& file) {
        const std::wstring name = wide(element);
        const double tc = constant(property::kCriticalTemperature).value_or(NAN);
        std::vector<refit::Form> forms;
        for (const StoredForm& f : set.refitForms)
            if (!f.needsCriticalTemperature || criticalTemperatureInRange())
                forms.push_back(f.form);
        const auto y = [&](double T) {
            return evaluate(file.equation, file.k, T, tc).value_or(NAN);
        };
        const auto fitOver = [&](const FileCorrelation& over) {
            return refit::bestFit(forms, y, over.tMin, over.tMax, tc,
                                  std::numeric_limits<double>::infinity());
        };
        const std::optional<refit::Fit> fit = fitOver(file);
        if (!kept(fit))
            if (auto below = belowCriticalChoice(set, element, file, tc, fitOver)) return below;
        const std::wstring grouped = fmt::format(L"{} equation {}: no refit within {:g} %", name,
                                                 file.equation, kMaxRefitDeviation * 100);
        const std::wstring range = fmt::format(L"{:g}-{:g} K", file.tMin, file.tMax);
        if (!fit || !storable(fit->coefficients)) {
            if (auto pieces = idealGasPolynomialChoice(set, element, file, y)) return pieces;
            if (auto inorganic = inorganicChoice(set, element, file, y)) return inorganic;
            skip(grouped, &set,
                 fmt::format(L"{}: no form of the {} fits it over {}", grouped, set.name, range));
            return std::nullopt;
        }
        const StoredForm& form = storedForm(set, fit->form);
        const double percent = fit->maxRelativeDeviation * 100;
        if (fit->maxRelativeDeviation > kMaxRefitDeviation) {
            if (auto pieces = idealGasPolynomialChoice(set, element, file, y)) return pieces;
            if (auto inorganic = inorganicChoice(set, element, file, y)) return inorganic;
            skip(grouped, &set,
                 fmt::format(L"{}: the best, {} over {}, deviates by up to {:.3g} %", grouped,
                             form.name, range, percent));
            return std::nullopt;
        }
        return fittedChoice(set, element, file, *fit, range);
    }

    static bool kept(const std::optional<refit::Fit>& fit) {
        return fit && storable(fit->coefficients) &&
               fit->maxRelativeDeviation <= kMaxRefitDeviation;
    }

    // The rows of a refit kept over the range `over` of the correlation (the bounds stored),
    // with its deviation noted on the set's selector row.
    Choice fittedChoice(const ParameterSet& set, const char* element, const FileCorrelation& over,
                        const refit::Fit& fit, const std::wstring& range) const {
        const std::wstring name = wide(element);
        const StoredForm& form = storedForm(set, fit.form);
        Choice choice{element,
                      over.equation,
                      rowsOf(set, *form.layout, fit.coefficients, over, name),
                      {},
                      {}};
        choice.rows.push_back({set.selector, form.selector, L"",
                               fmt::format(L"{}: ChemSep {} equation {} refitted as {} over {}, "
                                           L"largest deviation {:.3g} %",
                                           set.name, name, over.equation, form.name, range,
                                           fit.maxRelativeDeviation * 100),
                               kNotSetInt});
        choice.refit =
            ImportRefit{fmt::format(L"{}, equation {} as {}", set.name, over.equation, form.name),
                        fit.maxRelativeDeviation};
        return choice;
    }

    // A correlation whose range reaches the critical temperature, where the forms in T/Tc have
    // no value and the file's equation often none that is physical (water's liquid density
    // falls to 0 there), and that no form follows up to there: refitted over the largest part
    // of its range below Tc that a form follows within the limit, down to 0.9 Tc. The bounds
    // stored and the note say the part; above it the library carries the form on.
    template <class FitOver>
    std::optional<Choice> belowCriticalChoice(const ParameterSet& set, const char* element,
                                              const FileCorrelation& file, double tc,
                                              const FitOver& fitOver) {
        // Only the liquid's properties end at Tc: those whose set has a form in T/Tc.
        const bool liquid =
            std::any_of(set.refitForms.begin(), set.refitForms.end(),
                        [](const StoredForm& f) { return f.needsCriticalTemperature; });
        if (!liquid || !criticalTemperatureInRange() ||
            file.tMax < (1 - refit::kCriticalMargin) * tc)
            return std::nullopt;
        for (const double fraction : {1 - refit::kCriticalMargin, 0.99, 0.98, 0.95, 0.92, 0.9}) {
            FileCorrelation part = file;
            part.tMax = fraction * tc;
            if (part.tMax <= file.tMin) break;
            const std::optional<refit::Fit> fit = fitOver(part);
            if (!kept(fit)) continue;
            return fittedChoice(
                set, element, part, *fit,
                fmt::format(L"{:g}-{:.5g} K (of the file's {:g}-{:g} K, which reaches the "
                            L"critical temperature, {:g} K)",
                            part.tMin, part.tMax, file.tMin, file.tMax, tc));
        }
        return std::nullopt;
    }

    // A liquid or ideal-gas heat capacity that no form of its set follows within the limit may
    // still be followed by the form of the phase's inorganic temperature ranges (Cp in T, T^2,
    // T^3, 1/T^2 and 1/T^3): one range over the correlation's, or two (the liquid) or up to
    // three (the ideal gas, whose ranges run over decades, split evenly in ln T) inside it. The
    // library evaluates each range inside its bounds (held just outside the correlation's,
    // since they are exclusive) while the phase's sets are empty: an ideal-gas refit so holds
    // the ideal-gas polynomial too, which keeps RPP's correlation out of it.
    std::optional<Choice> inorganicChoice(const ParameterSet& set, const char* element,
                                          const FileCorrelation& file,
                                          const std::function<double(double)>& y) {
        const bool liquid = set.firstParameter == property::kLiquidHeatCapacityParameters;
        if (!liquid && set.firstParameter != property::kIdealGasHeatCapacityParameters)
            return std::nullopt;
        const double a = file.tMin, b = file.tMax;
        const std::vector<std::vector<double>> splits =
            liquid ? std::vector<std::vector<double>>{{a, b},
                                                      {a, a + 0.5 * (b - a), b},
                                                      {a, a + 0.4 * (b - a), b},
                                                      {a, a + 0.6 * (b - a), b}}
                   : std::vector<std::vector<double>>{
                         {a, b},
                         {a, std::sqrt(a * b), b},
                         {a, std::cbrt(a * a * b), std::cbrt(a * b * b), b}};
        std::vector<double> bounds;
        std::vector<refit::InorganicFit> fits;
        for (const std::vector<double>& candidate : splits) {
            bounds = candidate;
            fits.clear();
            for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
                auto fit = refit::fitInorganicHeatCapacity(y, bounds[i], bounds[i + 1]);
                if (!fit || fit->maxRelativeDeviation > kMaxRefitDeviation) break;
                fits.push_back(*fit);
            }
            if (fits.size() + 1 == bounds.size()) break;
        }
        if (fits.size() + 1 != bounds.size()) return std::nullopt;
        Choice choice{element, file.equation, {}, {}, {}};
        if (!liquid) choice.storedIn = &idealGasPolynomial();
        const long first =
            liquid ? property::kLiquidInorganicRanges : property::kIdealGasInorganicRanges;
        double worst = 0;
        for (std::size_t r = 0; r < fits.size(); ++r) {
            if (!addInorganicRange(choice.rows, first, static_cast<int>(r), fits[r],
                                   std::nextafter(bounds[r], 0.0),
                                   std::nextafter(bounds[r + 1], INFINITY)))
                return std::nullopt;
            worst = std::max(worst, fits[r].maxRelativeDeviation);
        }
        std::wstring form = L"the inorganic temperature range";
        if (fits.size() > 1) {
            form = fmt::format(L"{} inorganic temperature ranges split at {:.5g}",
                               fits.size() == 2 ? L"two" : L"three", bounds[1]);
            for (std::size_t i = 2; i + 1 < bounds.size(); ++i)
                form += fmt::format(L" and {:.5g}", bounds[i]);
            form += L" K";
        }
        choice.rows.front().text = fmt::format(
            L"{}: ChemSep {} equation {} refitted as {} over {:g}-{:g} K, largest deviation "
            L"{:.3g} %",
            set.name, wide(element), file.equation, form, file.tMin, file.tMax, worst * 100);
        const wchar_t* counted[] = {L"the inorganic temperature range",
                                    L"two inorganic temperature ranges",
                                    L"three inorganic temperature ranges"};
        choice.refit = ImportRefit{fmt::format(L"{}, equation {} as {}", set.name, file.equation,
                                               counted[fits.size() - 1]),
                                   worst};
        return choice;
    }

    // The rows of inorganic range r of the ranges from `first`: its bounds, then the parameters
    // of a Gibbs-energy polynomial whose heat capacity is -q4 - 2 q5 T - 6 q6 T^2 - 12 q7 T^3 -
    // 2 q8/T^2 - 6 q9/T^3, then its four units.
    static bool addInorganicRange(std::vector<ImportRow>& rows, long first, int r,
                                  const refit::InorganicFit& fit, double low, double high) {
        const auto& a = fit.a;
        const double q[property::kInorganicParameterCount] = {
            low, high, 0, 0, -a[0], -a[1] / 2, -a[2] / 6, -a[3] / 12, -a[4] / 2, -a[5] / 6};
        if (!std::all_of(std::begin(q), std::end(q),
                         [](double v) { return std::isfinite(v) && !isNotSet(v); }))
            return false;
        const long base = first + r * property::kInorganicRangeStride;
        for (int i = 0; i < property::kInorganicParameterCount; ++i)
            rows.push_back(ImportRow::numberOnly(base + i, q[i]));
        const wchar_t* units[property::kInorganicUnitCount] = {L"K", L"J/kmole", L"J/kmole-K",
                                                               L"J/kmole-K"};
        for (int i = 0; i < property::kInorganicUnitCount; ++i)
            rows.push_back(
                ImportRow::unitOnly(base + property::kInorganicParameterCount + i, units[i]));
        return true;
    }

    // An ideal-gas heat capacity that no form of its set follows within the limit may still be
    // followed by the ideal-gas polynomial, alone or above a split with its low-temperature
    // form below, which the library uses while the set is empty. The polynomial then holds
    // it in place of the file's RPP correlation, which stands in less exactly.
    std::optional<Choice> idealGasPolynomialChoice(const ParameterSet& set, const char* element,
                                                   const FileCorrelation& file,
                                                   const std::function<double(double)>& y) {
        if (set.firstParameter != property::kIdealGasHeatCapacityParameters) return std::nullopt;
        const auto fit = refit::fitIdealGasPolynomial(y, file.tMin, file.tMax, kMaxRefitDeviation);
        if (!fit) return std::nullopt;
        // p0 to p5, the polynomial's bounds, then p8 to p10 when there is a low form.
        std::vector<double> p(fit->coefficients.begin(), fit->coefficients.end());
        p.push_back(fit->lower);
        p.push_back(fit->upper);
        if (fit->lowTemperatureForm)
            p.insert(p.end(), fit->lowTemperatureForm->begin(), fit->lowTemperatureForm->end());
        if (!std::all_of(p.begin(), p.end(),
                         [](double v) { return std::isfinite(v) && !isNotSet(v); }))
            return std::nullopt;
        const ParameterSet& polynomial = idealGasPolynomial();
        Choice choice{element, file.equation, {}, {}, {}, &polynomial};
        for (std::size_t i = 0; i < p.size(); ++i)
            choice.rows.push_back(
                ImportRow::numberOnly(polynomial.firstParameter + static_cast<long>(i), p[i]));
        const std::wstring form =
            fit->lowTemperatureForm
                ? fmt::format(L"the ideal-gas polynomial in two pieces, split at {:g} K",
                              fit->lower)
                : std::wstring(L"the ideal-gas polynomial");
        // The polynomial has no selector row: its first coefficient's row carries the note.
        choice.rows.front().text = fmt::format(
            L"{}: ChemSep {} equation {} refitted as {} over {:g}-{:g} K, largest "
            L"deviation {:.3g} %",
            set.name, wide(element), file.equation, form, file.tMin, file.tMax,
            fit->maxRelativeDeviation * 100);
        choice.rows.push_back(ImportRow::unitOnly(polynomial.firstUnit, polynomial.propertyUnit));
        choice.rows.push_back(
            ImportRow::unitOnly(polynomial.firstUnit + 1, kStoredTemperatureUnit));
        choice.refit =
            ImportRefit{fmt::format(L"{}, equation {} as {}", set.name, file.equation, form),
                        fit->maxRelativeDeviation};
        return choice;
    }

    // The choice of another set whose rows fill this one.
    const Choice* holderOf(const ParameterSet& set) const {
        for (const auto& [owner, choice] : chosen_)
            if (choice.storedIn == &set) return &choice;
        return nullptr;
    }

    static const StoredForm& storedForm(const ParameterSet& set, refit::Form form) {
        for (const StoredForm& f : set.refitForms)
            if (f.form == form) return f;
        return set.refitForms.front();
    }

    static bool storable(const Coefficients& k) {
        return std::all_of(k.begin(), k.end(),
                           [](double v) { return std::isfinite(v) && !isNotSet(v); });
    }

    std::vector<ImportRow> rowsOf(const ParameterSet& set, const Layout& layout,
                                  const Coefficients& k, const FileCorrelation& file,
                                  const std::wstring& name) const {
        std::vector<ImportRow> rows;
        for (int i = 0; i < set.parameterCount; ++i)
            rows.push_back(
                ImportRow::numberOnly(set.firstParameter + i, slotValue(layout[i], k, file, name)));
        rows.push_back(ImportRow::unitOnly(set.firstUnit, set.propertyUnit));
        rows.push_back(ImportRow::unitOnly(set.firstUnit + 1, kStoredTemperatureUnit));
        return rows;
    }

    double slotValue(Slot slot, const Coefficients& k, const FileCorrelation& file,
                     const std::wstring& name) const {
        switch (slot) {
            case Slot::A:
            case Slot::B:
            case Slot::C:
            case Slot::D:
            case Slot::E:
                return k[static_cast<std::size_t>(slot) - static_cast<std::size_t>(Slot::A)];
            case Slot::MinusB:
                return stored(-k[1], name + L" B");
            case Slot::Zero:
                return 0;
            case Slot::One:
                return 1;
            case Slot::Two:
                return 2;
            case Slot::Tmin:
                return file.tMin;
            case Slot::Tmax:
                return file.tMax;
        }
        return 0;
    }

    bool criticalTemperatureInRange() const {
        const auto tc = constant(property::kCriticalTemperature);
        return tc && *tc > kLowestCriticalTemperature && *tc < kHighestCriticalTemperature;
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

    // A correlation left out, counted under reason; detail (the reason when empty) says
    // why the set it would fill stays empty.
    void skip(const std::wstring& reason, const ParameterSet* set = nullptr,
              std::wstring detail = {}) {
        compound_.correlationsSkipped.push_back(reason);
        if (set) whyEmpty_[set].push_back(detail.empty() ? reason : std::move(detail));
    }

    // Each property the library computes whose set stays empty: what stands in, and why.
    void noteStandIns() {
        for (const ComputedProperty& p : computedProperties()) {
            if (chosen_.contains(p.set)) continue;
            const auto why = whyEmpty_.find(p.set);
            std::wstring reason;
            if (why == whyEmpty_.end()) {
                reason = L"the file has no correlation for it";
            } else {
                for (const std::wstring& r : why->second)
                    reason += (reason.empty() ? L"" : L"; ") + r;
            }
            compound_.standIns.push_back({p.name, standIn(p), std::move(reason)});
        }
    }

    std::wstring standIn(const ComputedProperty& p) const {
        const auto own = [this](long id, double low, double high) {
            const auto v = constant(id);
            return v && *v >= low && *v <= high;
        };
        const bool tc = own(property::kCriticalTemperature, 5, 2000);
        switch (p.estimate) {
            case StandIn::Rackett: {
                // Loading takes the Rackett factor from Zc, else water's, when none is stored.
                const long factor = constant(property::kRackettCompressibility)
                                        ? property::kRackettCompressibility
                                        : property::kCriticalCompressibility;
                if (tc && own(property::kCriticalPressure, 1e5, 1e8) &&
                    (!constant(factor) || own(factor, 0.1, 1)))
                    return L"the Rackett estimate from the critical constants";
                break;
            }
            case StandIn::SatoRiedel: {
                const auto tb = constant(property::kNormalBoilingPoint);
                if (tc && tb && *tb < *constant(property::kCriticalTemperature))
                    return L"the Sato-Riedel estimate from the boiling and critical points";
                break;
            }
            case StandIn::Eucken:
                return L"the Eucken estimate from the vapour viscosity and heat capacity";
            case StandIn::IdealGasPolynomial:
                if (chosen_.contains(&idealGasPolynomial()))
                    return L"the ideal-gas heat-capacity polynomial inside its range";
                break;
            case StandIn::Default:
                break;
        }
        return fmt::format(L"the library's default, {}", p.byDefault);
    }

    pugi::xml_node node_;
    std::size_t position_;
    double ambientTemperature_;
    ChemSepCompound compound_;
    std::map<long, double> constants_;  // as the file gives them, by property identifier
    std::map<const ParameterSet*, Choice> chosen_;
    std::map<const ParameterSet*, std::vector<std::wstring>> whyEmpty_;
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

namespace {

// What reading one compound gave: the compound, the problem that refused it, or an error that
// ends the whole read.
struct Outcome {
    std::optional<ChemSepCompound> compound;
    std::wstring problem;
    std::exception_ptr failure;
};

// Every compound of the library, read side by side on the machine's cores (the refits take
// most of an import's time) and given back in file order; each compound is read on its own,
// so the result is the same on any number of threads.
std::vector<Outcome> readCompounds(const pugi::xml_node& root, double ambientTemperature) {
    const std::vector<pugi::xml_node> nodes(root.children("compound").begin(),
                                            root.children("compound").end());
    std::vector<Outcome> outcomes(nodes.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < nodes.size(); i = next++) {
            try {
                outcomes[i].compound = CompoundReader(nodes[i], i + 1, ambientTemperature).read();
            } catch (const CompoundProblem& problem) {
                outcomes[i].problem = problem.text;
            } catch (...) {
                outcomes[i].failure = std::current_exception();
            }
        }
    };
    const std::size_t helpers =
        std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), 8) - 1;
    {
        std::vector<std::jthread> threads;
        for (std::size_t t = 0; t < helpers && t + 1 < nodes.size(); ++t)
            threads.emplace_back(work);
        work();
    }
    return outcomes;
}

}  // namespace

ChemSepFile readChemSep(const std::string& xml, const std::wstring& source,
                        double ambientTemperature) {
    pugi::xml_document document;
    // References are replaced by attributeText, so that none ends a text at a NUL.
    const pugi::xml_parse_result parsed =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default & ~pugi::parse_escapes);
    // The parser takes a NUL byte for the end of the text, and so would read less than is
    // there; XML allows none.
    const std::size_t nul = xml.find('\0');
    if (parsed.encoding == pugi::encoding_utf8 && nul != std::string::npos)
        throw ChemSepImportError(fmt::format(
            L"{} is not well-formed XML: it holds a NUL character at byte {}.", source, nul));
    if (!parsed)
        throw ChemSepImportError(fmt::format(L"{} is not well-formed XML: {} at byte {}.", source,
                                             wide(parsed.description()), parsed.offset));
    const pugi::xml_node root = compoundLibrary(document, source);
    ChemSepFile file;
    file.dataSource = dataSourceOf(root);
    for (Outcome& outcome : readCompounds(root, ambientTemperature)) {
        if (outcome.failure) std::rethrow_exception(outcome.failure);
        if (outcome.compound)
            file.compounds.push_back(std::move(*outcome.compound));
        else
            file.problems.push_back(std::move(outcome.problem));
    }
    return file;
}

}  // namespace qxm
