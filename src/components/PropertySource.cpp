#include "qxmaterial/components/PropertySource.h"

#include <charconv>
#include <string>

namespace qxm {
namespace {

// Ten significant digits, with a decimal point whatever the locale.
std::string number(double value) {
    char digits[32];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 10);
    return std::string(digits, end.ptr);
}

std::string range(const PropertySource& s) {
    return number(s.lowest) + "-" + number(s.highest) + " K";
}

// "DIPPR 105 (fitted 273.16-647.1 K)", or the form alone when it has no range.
std::string formWithRange(const PropertySource& s) {
    std::string text = s.form;
    if (s.hasRange()) text += " (fitted " + range(s) + ")";
    return text;
}

std::string baseText(const PropertySource& s) {
    switch (s.kind) {
        case PropertySource::Kind::Fixed:
            return "fixed value stored for the component";
        case PropertySource::Kind::Correlation:
            return formWithRange(s);
        case PropertySource::Kind::Extrapolated:
            return std::string(s.form) + " extrapolated past " + range(s);
        case PropertySource::Kind::Estimate:
            return std::string(s.form) + " estimate" +
                   (s.hasRange() ? " (fitted " + range(s) + ")" : "");
        case PropertySource::Kind::Default: {
            std::string text = "library default " + number(s.value);
            if (*s.unit) text += std::string(" ") + s.unit;
            if (*s.form) text += "; " + formWithRange(s) + " does not apply";
            return text;
        }
    }
    return {};
}

PropertySource made(PropertySource::Kind kind, const char* form, double lowest, double highest) {
    PropertySource s;
    s.kind = kind;
    s.form = form;
    s.lowest = lowest;
    s.highest = highest;
    return s;
}

}  // namespace

PropertySource PropertySource::fixed() {
    return made(Kind::Fixed, "", kNotSet, kNotSet);
}
PropertySource PropertySource::correlation(const char* form, double lowest, double highest) {
    return made(Kind::Correlation, form, lowest, highest);
}
PropertySource PropertySource::extrapolated(const char* form, double lowest, double highest) {
    return made(Kind::Extrapolated, form, lowest, highest);
}
PropertySource PropertySource::estimate(const char* form, double lowest, double highest) {
    return made(Kind::Estimate, form, lowest, highest);
}
PropertySource PropertySource::byDefault(double value, const char* unit) {
    PropertySource s = made(Kind::Default, "", kNotSet, kNotSet);
    s.value = value;
    s.unit = unit;
    return s;
}

PropertySource PropertySource::noting(const char* remark) const {
    PropertySource s = *this;
    s.note = remark;
    return s;
}

PropertySource PropertySource::instead(const char* unusedForm, double low, double high) const {
    PropertySource s = *this;
    s.form = unusedForm;
    s.lowest = low;
    s.highest = high;
    return s;
}

const char* PropertySource::kindName() const {
    switch (kind) {
        case Kind::Fixed:
            return "fixed";
        case Kind::Correlation:
            return "correlation";
        case Kind::Extrapolated:
            return "extrapolated";
        case Kind::Estimate:
            return "estimate";
        case Kind::Default:
            return "default";
    }
    return "";
}

std::string PropertySource::text() const {
    std::string text = baseText(*this);
    if (*note) text += std::string("; ") + note;
    return text;
}

}  // namespace qxm
