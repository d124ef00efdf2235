#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

// Numbers and identifiers of the command line, read with the library's number reader, so
// that they read the same in every locale. A value an option refuses is a usage error that
// names the option.
namespace qxmat {

// A number the user may give: a whole, finite decimal number other than 1e35, which the
// library takes to mean "not set".
struct NumberText {
    double value = 0;
    std::string problem;  // why the text is not such a number; empty when value holds it
};
NumberText readNumber(std::string_view text);

enum class NumberRange { Any, Positive };

// The number the value text of option gives; throws CLI::ValidationError naming the option.
double numberOf(const std::string& option, const std::string& text, NumberRange range);

// An option (or positional, named without dashes) that stores its number in target, a
// double or a std::optional<double>.
template <class Target>
CLI::Option* addNumberOption(CLI::App& command, const std::string& name, Target& target,
                             const std::string& description, NumberRange range = NumberRange::Any) {
    return command
        .add_option_function<std::string>(
            name,
            [&target, name, range](const std::string& text) {
                target = numberOf(name, text, range);
            },
            description)
        ->type_name("NUMBER");
}

// The material identifier text gives, a 32-bit integer from minimum on; throws
// CLI::ValidationError naming option.
long identifierOf(const std::string& option, const std::string& text,
                  long minimum = std::numeric_limits<std::int32_t>::min());

// An option that stores a material identifier, a 32-bit integer from minimum on.
CLI::Option* addIdentifierOption(CLI::App& command, const std::string& name, long& target,
                                 const std::string& description,
                                 long minimum = std::numeric_limits<std::int32_t>::min());

}  // namespace qxmat
