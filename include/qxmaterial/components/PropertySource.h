#pragma once

#include <string>

#include "qxmaterial/export.h"
#include "qxmaterial/platform/NotSet.h"

namespace qxm {

// Where one property value of a pure component came from: a fixed value stored for the
// component, a fitted correlation inside its range, its linear continuation past that range,
// an estimate from other data, or the library's default. The branch of a property that
// computes the value writes its source, so the two always belong together; an answer from
// the heat-capacity cache tells the source of the calculation it remembers.
//
// Forms and notes are static texts; nothing is allocated until text() is asked.
struct QXM_API PropertySource {
    enum class Kind { Fixed, Correlation, Extrapolated, Estimate, Default };

    Kind kind = Kind::Default;
    // The form: "DIPPR 100", "extended Antoine", "Rackett", "Eucken", ...; for a default, the
    // form whose data did not apply (or empty).
    const char* form = "";
    // The fitted range of the form in kelvin, kNotSet at both ends when it has none.
    double lowest = kNotSet;
    double highest = kNotSet;
    // A default's value in internal units, and that unit.
    double value = kNotSet;
    const char* unit = "";
    // A remark on the branch taken ("0 at or above the critical temperature"), or empty.
    const char* note = "";

    static PropertySource fixed();
    static PropertySource correlation(const char* form, double lowest = kNotSet,
                                      double highest = kNotSet);
    static PropertySource extrapolated(const char* form, double lowest, double highest);
    static PropertySource estimate(const char* form, double lowest = kNotSet,
                                   double highest = kNotSet);
    static PropertySource byDefault(double value, const char* unit);

    // The same source with a remark, or with the form (and range) of the data that did not
    // apply.
    PropertySource noting(const char* remark) const;
    PropertySource instead(const char* unusedForm, double low = kNotSet,
                           double high = kNotSet) const;

    bool hasRange() const { return lowest != kNotSet && highest != kNotSet; }
    // "fixed", "correlation", "extrapolated", "estimate" or "default".
    const char* kindName() const;
    // For a reader: "DIPPR 105 (fitted 273.16-647.1 K)", "DIPPR 100 extrapolated past
    // 159-390 K", "Rackett estimate", "library default 75337.21 J/kmol-K".
    std::string text() const;
};

}  // namespace qxm
