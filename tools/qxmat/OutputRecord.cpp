#include "OutputRecord.h"

#include <fmt/format.h>

#include <algorithm>

#include "qxmaterial/platform/NotSet.h"

namespace qxmat {

Scalar numberOrNotSet(double value) {
    if (value == qxm::kNotSet) return {};
    return value;
}

Field& Record::add(std::string name, Scalar value, std::string unit) {
    fields_.push_back({std::move(name), std::move(value), std::move(unit), std::nullopt, {}});
    return fields_.back();
}

Record& Record::section(std::string name, std::string title) {
    parts_.push_back({std::move(name), std::move(title), false, {Record()}});
    return parts_.back().items.front();
}

std::vector<Record>& Record::list(std::string name, std::string title) {
    parts_.push_back({std::move(name), std::move(title), true, {}});
    return parts_.back().items;
}

const Field* Record::field(std::string_view name) const {
    const auto found = std::find_if(fields_.begin(), fields_.end(),
                                    [&](const Field& f) { return f.name == name; });
    return found != fields_.end() ? &*found : nullptr;
}

const RecordPart* Record::part(std::string_view name) const {
    const auto found = std::find_if(parts_.begin(), parts_.end(),
                                    [&](const RecordPart& p) { return p.name == name; });
    return found != parts_.end() ? &*found : nullptr;
}

std::string scalarText(const Scalar& value) {
    struct Text {
        std::string operator()(std::monostate) const { return {}; }
        // The shortest text that reads back as the same number.
        std::string operator()(double v) const { return fmt::format("{}", v); }
        std::string operator()(long long v) const { return std::to_string(v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Text{}, value);
}

}  // namespace qxmat
