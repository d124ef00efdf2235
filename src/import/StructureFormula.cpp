#include "StructureFormula.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>
#include <map>
#include <string>

#include "qxmaterial/platform/NotSet.h"

namespace qxm {
namespace {

// Element symbols by atomic number (index + 1).
constexpr std::string_view kSymbols[] = {
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",
    "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn",
    "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh",
    "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd",
    "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W",  "Re",
    "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th",
    "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr", "Rf", "Db",
    "Sg", "Bh", "Hs", "Mt", "Ds", "Rg", "Cn", "Nh", "Fl", "Mc", "Lv", "Ts", "Og"};

int atomicNumberOf(std::string_view symbol) {
    const auto* found = std::find(std::begin(kSymbols), std::end(kSymbols), symbol);
    return found == std::end(kSymbols) ? 0 : static_cast<int>(found - std::begin(kSymbols)) + 1;
}

using Atoms = std::map<std::string_view, double>;  // by symbol

constexpr int kMaxGroupDepth = 16;

// Reads a formula from position on, up to a closing parenthesis or the end.
class FormulaReader {
public:
    explicit FormulaReader(std::string_view text) : text_(text) {}

    bool readGroup(Atoms& atoms, int depth) {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '-' || c == ' ') {
                ++pos_;
            } else if (c == '(') {
                // Deeper groups are no formula, and would exhaust the stack.
                if (depth >= kMaxGroupDepth) return false;
                ++pos_;
                Atoms inner;
                if (!readGroup(inner, depth + 1) || !closes()) return false;
                const double times = count();
                for (const auto& [symbol, n] : inner) atoms[symbol] += n * times;
            } else if (c == ')') {
                return depth > 0;
            } else if (std::isupper(static_cast<unsigned char>(c))) {
                const std::string_view symbol = readSymbol();
                if (atomicNumberOf(symbol) == 0) return false;
                atoms[symbol] += count();
            } else {
                return false;
            }
        }
        return depth == 0;
    }

private:
    bool closes() {
        if (pos_ >= text_.size() || text_[pos_] != ')') return false;
        ++pos_;
        return true;
    }
    std::string_view readSymbol() {
        const std::size_t start = pos_++;
        if (pos_ < text_.size() && std::islower(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        return text_.substr(start, pos_ - start);
    }
    // The count after a symbol or group: 1 when none is written.
    double count() {
        double value = 1;
        const char* first = text_.data() + pos_;
        const char* last = text_.data() + text_.size();
        if (first == last || !std::isdigit(static_cast<unsigned char>(*first))) return value;
        const auto [end, error] = std::from_chars(first, last, value);
        pos_ = static_cast<std::size_t>(end - text_.data());
        return error == std::errc() ? value : 0;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// Carbon and hydrogen first when there is carbon, then by symbol.
bool hillBefore(std::string_view a, std::string_view b, bool hasCarbon) {
    const auto rank = [hasCarbon](std::string_view s) {
        return !hasCarbon ? 2 : s == "C" ? 0 : s == "H" ? 1 : 2;
    };
    return rank(a) != rank(b) ? rank(a) < rank(b) : a < b;
}

}  // namespace

std::optional<std::vector<AtomCount>> atomsOfFormula(std::string_view formula) {
    Atoms atoms;
    FormulaReader reader(formula);
    if (!reader.readGroup(atoms, 0) || atoms.empty()) return std::nullopt;
    std::vector<std::string_view> symbols;
    for (const auto& [symbol, n] : atoms) {
        // A count of 1e35 or more (infinite, once multiplied out) could not be stored.
        if (!(n > 0 && n < kNotSet)) return std::nullopt;
        symbols.push_back(symbol);
    }
    const bool hasCarbon = atoms.contains("C");
    std::sort(symbols.begin(), symbols.end(), [hasCarbon](std::string_view a, std::string_view b) {
        return hillBefore(a, b, hasCarbon);
    });
    std::vector<AtomCount> result;
    for (std::string_view symbol : symbols)
        result.push_back({atomicNumberOf(symbol), atoms[symbol]});
    return result;
}

}  // namespace qxm
