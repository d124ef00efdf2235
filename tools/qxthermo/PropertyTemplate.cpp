#include "PropertyTemplate.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "qxmaterial/platform/NumberText.h"

namespace qxthermo {
namespace {

constexpr std::size_t kMaxNameLength = 8;
// The table of pairs grows with the square of the components.
constexpr std::size_t kMaxComponents = 1000;

bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Reads count numbers from the stream; false when one is missing, is no number or is left
// over.
template <std::size_t N>
bool readNumbers(std::istringstream& in, std::array<double, N>& values) {
    for (auto& value : values) {
        std::string word;
        if (!(in >> word)) return false;
        const auto number = qxm::parseNumber(word);
        if (!number || !std::isfinite(*number)) return false;
        value = *number;
    }
    std::string rest;
    return !(in >> rest);
}

// What a line of the keyword must hold, for the message about one that does not.
std::string expectedForm(const std::string& keyword) {
    if (keyword == "component")
        return "expected component NAME A B C D E F G (a new name of 1 to 8 characters, 7 "
               "finite numbers)";
    if (keyword == "nrtl") return "expected nrtl I J a_ij a_ji b_ij b_ji alpha (5 finite numbers)";
    return "expected a component or nrtl line";
}

}  // namespace

std::optional<PropertyTemplate> PropertyTemplate::fromFile(const std::string& path,
                                                           std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto result = fromText(text.str(), error);
    if (!result) error = path + ", " + error;
    return result;
}

std::optional<PropertyTemplate> PropertyTemplate::fromText(const std::string& text,
                                                           std::string& error) {
    PropertyTemplate result;
    struct PairLine {
        std::string i, j;
        std::array<double, 5> values;
        int number;
        std::string text;
    };
    std::vector<PairLine> pairLines;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream in(line.substr(0, line.find('#')));
        std::string keyword;
        if (!(in >> keyword)) continue;
        bool ok = false;
        if (keyword == "component" && result.components.size() == kMaxComponents) {
            error = "line " + std::to_string(number) + ": more than " +
                    std::to_string(kMaxComponents) + " components";
            return std::nullopt;
        }
        if (keyword == "component") {
            Component component;
            ok = (in >> component.name) && component.name.size() <= kMaxNameLength &&
                 result.indexOf(component.name) < 0 && readNumbers(in, component.antoine);
            if (ok) result.components.push_back(component);
        } else if (keyword == "nrtl") {
            PairLine pair{{}, {}, {}, number, line};
            ok = (in >> pair.i >> pair.j) && readNumbers(in, pair.values);
            if (ok) pairLines.push_back(pair);
        }
        if (!ok) {
            error = "line " + std::to_string(number) + ": " + line + ": " + expectedForm(keyword);
            return std::nullopt;
        }
    }
    const std::size_t n = result.components.size();
    result.pairs.assign(n, std::vector<Pair>(n, Pair{0, 0, 0}));
    for (const auto& p : pairLines) {
        const int i = result.indexOf(p.i);
        const int j = result.indexOf(p.j);
        if (i < 0 || j < 0 || i == j) {
            error = "line " + std::to_string(p.number) + ": " + p.text +
                    ": the pair needs two different components of the template";
            return std::nullopt;
        }
        const auto [aij, aji, bij, bji, alpha] = p.values;
        result.pairs[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = {aij, bij, alpha};
        result.pairs[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] = {aji, bji, alpha};
    }
    if (n == 0) {
        error = "no component lines";
        return std::nullopt;
    }
    return result;
}

int PropertyTemplate::indexOf(const std::string& name) const {
    for (std::size_t i = 0; i < components.size(); ++i)
        if (sameName(components[i].name, name)) return static_cast<int>(i);
    return -1;
}

double PropertyTemplate::vaporPressure(int component, double T) const {
    const auto& [A, B, C, D, E, F, G] = components[static_cast<std::size_t>(component)].antoine;
    const double lnP = A + B / (T + C) + D * T + E * std::log(T) + F * std::pow(T, G);
    // At a pole (T + C = 0) or where a term overflows there is no pressure, not 0 or inf.
    return std::isfinite(lnP) ? std::exp(lnP) : std::nan("");
}

}  // namespace qxthermo
