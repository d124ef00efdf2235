#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "qxmaterial/components/PropertyDefaults.h"
#include "qxmaterial/platform/NotSet.h"
#include "qxmaterial/units/ConversionKernel.h"
#include "qxmaterial/units/ResolvedUnit.h"

namespace qxm {

// The two unit conversions of a parameter set {property unit, temperature unit} reduced to
// their arithmetic, so that a form evaluated inline converts with a few operations. It gives
// what ResolvedUnit's conversions give, to the last bit: subtracting +0 and dividing or
// multiplying by 1 change no value, and 1·x + (−0) is x, -0 included. A set whose units only
// add a zero (plain: kelvin, and a property unit that passes through or whose row has factor
// 1, offset 0 and no basis change) converts by that addition alone.
//
// Only units whose conversions show nothing and read nothing (no unknown unit name, no gauge
// row) reduce; any other set is left to the library's own branches.
class ReducedConversion {
public:
    // The reduction of units, with the molecular weight that a mass-based property unit
    // divides by (and a per-mass one multiplies by); nothing where a conversion could show a
    // message or read the atmosphere.
    static std::optional<ReducedConversion> of(const std::array<ResolvedUnit, 2>& units,
                                               double mw) {
        const ResolvedUnit& property = units[0];
        const ResolvedUnit& temperature = units[1];
        const units::RowScale* propertyRow = property.row();
        const units::RowScale* temperatureRow = temperature.row();
        if (!property.passesToInternal() && (!propertyRow || propertyRow->gauge)) return {};
        if (!temperature.unchangedToUser() && (!temperatureRow || temperatureRow->gauge)) return {};
        ReducedConversion c;
        if (!temperature.unchangedToUser()) {
            if (temperatureRow->subtractsOffset) c.temperatureOffset_ = temperatureRow->offset;
            c.temperatureScales_ = temperatureRow->scales;
            c.temperatureFactor_ = temperatureRow->factor;
        }
        if (!property.passesToInternal()) {
            c.factor_ = propertyRow->factor;
            c.offset_ = propertyRow->offset;
            if (mw > 0 && propertyRow->type == kMassToMolar) c.basis_ = Basis::kDivide;
            if (mw > 0 && propertyRow->type == kPerMassToPerMole) c.basis_ = Basis::kMultiply;
        }
        c.mw_ = mw;
        c.kelvin_ = temperature.unchangedToUser();
        c.plain_ = temperature.unchangedToUser() && c.factor_ == 1 && c.offset_ == 0 &&
                   c.basis_ == Basis::kNone;
        return c;
    }

    // Whether the temperature passes unchanged and a value converts as value + offset()
    // (+0 turns -0 into +0; −0 changes nothing).
    bool plain() const { return plain_; }
    double offset() const { return offset_; }

    // The temperatures (K) of [lower, upper] that toUser gives back unchanged, {from, to}: for
    // a set in kelvin, those above 0 K and below the not-set value; none for a set in another
    // unit (NaN bounds, which no comparison holds), nor for a NaN bound.
    std::array<double, 2> unchangedWithin(double lower, double upper) const {
        constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
        if (!kelvin_) return {kNaN, kNaN};
        constexpr double kAbove0K = std::numeric_limits<double>::denorm_min();
        const double belowNotSet = std::nextafter(kNotSet, 0.0);
        return {lower > kAbove0K || std::isnan(lower) ? lower : kAbove0K,
                upper < belowNotSet || std::isnan(upper) ? upper : belowNotSet};
    }

    // T (K) in the set's temperature unit, after absoluteTemperature; the not-set temperature
    // reads as 0 there, as every conversion has it.
    double toUser(double T) const {
        T = correlation::absoluteTemperature(T);
        if (T == kNotSet) [[unlikely]]
            return 0.0;
        if (plain_) return T;
        const double t = T - temperatureOffset_;
        return temperatureScales_ ? t / temperatureFactor_ : t;
    }

    // A value in the set's property unit in internal units; the not-set value passes through,
    // as every conversion has it.
    double toInternal(double value) const {
        if (plain_) return value + offset_;
        if (value == kNotSet) [[unlikely]]
            return value;
        const double x = factor_ * value + offset_;
        switch (basis_) {
            case Basis::kDivide:
                return x / mw_;
            case Basis::kMultiply:
                return x * mw_;
            case Basis::kNone:
                break;
        }
        return x;
    }

private:
    enum class Basis : unsigned char { kNone, kDivide, kMultiply };

    double temperatureOffset_ = 0;  // +0 subtracts nothing
    double temperatureFactor_ = 1;
    double factor_ = 1;
    double offset_ = -0.0;  // 1·x + (−0) is x
    double mw_ = 1;
    bool temperatureScales_ = false;
    bool kelvin_ = false;  // the temperature passes unchanged
    bool plain_ = false;
    Basis basis_ = Basis::kNone;
};

}  // namespace qxm
