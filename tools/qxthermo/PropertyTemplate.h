#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace qxthermo {

// A property package of the server, read from a template file (.qxt). Lines:
//
//     # a comment; blank lines are ignored
//     component NAME A B C D E F G
//     nrtl I J a_ij a_ji b_ij b_ji alpha
//
// A component's name has 1 to 8 characters. Its vapour pressure is the extended Antoine
// equation ln(P/Pa) = A + B/(T + C) + D·T + E·ln T + F·T^G (T in K; with C = D = 0 it is
// DIPPR 101). An nrtl line gives the NRTL parameters of a pair: tau_ij = a_ij + b_ij/T,
// G_ij = exp(-alpha·tau_ij). Pairs without a line are ideal (tau = 0).
struct PropertyTemplate {
    struct Component {
        std::string name;
        std::array<double, 7> antoine{};
    };
    struct Pair {
        double a = 0, b = 0, alpha = 0.3;
    };

    std::vector<Component> components;
    // pairs[i][j] for component indices i and j.
    std::vector<std::vector<Pair>> pairs;

    // The template, or nothing with error naming the line that could not be read ("line N:
    // text"); fromFile puts the file's path first.
    static std::optional<PropertyTemplate> fromFile(const std::string& path, std::string& error);
    static std::optional<PropertyTemplate> fromText(const std::string& text, std::string& error);

    // Index of a component by name (ASCII case ignored), or -1.
    int indexOf(const std::string& name) const;
    // Saturation pressure in Pa; NaN where the equation gives no finite logarithm.
    double vaporPressure(int component, double T) const;
};

}  // namespace qxthermo
