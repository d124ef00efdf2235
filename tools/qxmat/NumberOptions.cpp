#include "NumberOptions.h"

#include <fmt/format.h>

#include <cmath>

#include "qxmaterial/platform/NotSet.h"
#include "qxmaterial/platform/NumberText.h"

namespace qxmat {

NumberText readNumber(std::string_view text) {
    if (text.empty()) return {0, "a number is needed, not an empty text"};
    const std::optional<double> number = qxm::parseNumber(text);
    if (!number) return {0, fmt::format("\"{}\" is not a number", text)};
    if (!std::isfinite(*number)) return {0, fmt::format("\"{}\" is not a finite number", text)};
    if (qxm::isNotSet(*number))
        return {0, fmt::format("\"{}\" is the library's mark for \"not set\", not a value", text)};
    return {*number, {}};
}

double numberOf(const std::string& option, const std::string& text, NumberRange range) {
    const NumberText number = readNumber(text);
    if (!number.problem.empty()) throw CLI::ValidationError(option, number.problem);
    if (range == NumberRange::Positive && number.value <= 0)
        throw CLI::ValidationError(option, fmt::format("{} is not greater than 0", text));
    return number.value;
}

long identifierOf(const std::string& option, const std::string& text, long minimum) {
    constexpr long kMaximum = std::numeric_limits<std::int32_t>::max();
    const std::optional<long long> id = qxm::parseInteger(text);
    if (!id || *id < minimum || *id > kMaximum)
        throw CLI::ValidationError(option, fmt::format("\"{}\" is not a whole number from {} to {}",
                                                       text, minimum, kMaximum));
    if (qxm::isNotSet(static_cast<long>(*id)))
        throw CLI::ValidationError(
            option,
            fmt::format("{} is the library's mark for \"not set\", not an identifier", text));
    return static_cast<long>(*id);
}

CLI::Option* addIdentifierOption(CLI::App& command, const std::string& name, long& target,
                                 const std::string& description, long minimum) {
    const auto store = [&target, name, minimum](const std::string& text) {
        target = identifierOf(name, text, minimum);
    };
    return command.add_option_function<std::string>(name, store, description)->type_name("ID");
}

}  // namespace qxmat
