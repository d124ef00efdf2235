// Compiled with -fopenmp-simd (the loops' `omp simd`, the vector variants of VectorMath.h) and
// -ffp-contract=off (no fused multiply-add where the scalar forms have none), CMakeLists.txt.

#include "PureComponentArrays.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

#include "ArrayForms.h"
#include "CorrelationSupport.h"
#include "ExactLogAvx512.h"
#include "ExactPowAvx512.h"

namespace qxm {
namespace {

using arrays::Column;
using arrays::LoopUnit;
using arrays::Range;
using arrays::Units;
using correlation::isSet;

// Every temperature the same value (a fixed value or a default).
struct Constant {
    double value;
};
// Every temperature through the scalar getter.
struct EachScalar {};

using Plan =
    std::variant<EachScalar, Constant, Column<arrays::Polynomial>,
                 Column<arrays::Exponential101<true>>, Column<arrays::Exponential101<false>>,
                 Column<arrays::Exponential115>, Column<arrays::Antoine<false>>,
                 Column<arrays::Antoine<true, true>>, Column<arrays::Antoine<true, false>>,
                 Column<arrays::Dippr102>, Column<arrays::Dippr105>, Column<arrays::Dippr106>,
                 Column<arrays::Dippr116>, Column<arrays::Watson>, Column<arrays::IdealGas>>;

// The loops run a block at a time, so that what a second pass reads is still in the cache.
constexpr std::size_t kBlock = 256;

// The logarithms of a block's temperatures, which the form then takes: exactly where that is
// certain, the C library's log for the few others. On AVX-512 its table is in registers.
template <bool kFma, bool kAvx512, Units kUnits, class Form>
[[gnu::always_inline]] inline void fillLogs(const Column<Form>& column, const double* T,
                                            double* logs, std::size_t size) {
    std::uint64_t unsure[kBlock + 7];
    std::size_t unsureCount = 0;
    if constexpr (kAvx512) {
#pragma omp simd
        for (std::size_t i = 0; i < size; ++i)
            logs[i] = column.template setTemperature<kUnits>(T[i]);
        unsureCount = exact::avx512::logInPlace(logs, size, unsure);
    } else {
#pragma omp simd
        for (std::size_t i = 0; i < size; ++i)
            logs[i] = exact::log<kFma>(column.template setTemperature<kUnits>(T[i]));
        for (std::size_t i = 0; i < size; ++i) {
            unsure[unsureCount] = i;
            unsureCount += std::isnan(logs[i]);
        }
    }
    for (std::size_t j = 0; j < unsureCount; ++j) {
        const std::uint64_t i = unsure[j];
        logs[i] = std::log(column.template setTemperature<kUnits>(T[i]));
    }
}

// 1 for a value the lanes leave to a second pass (not finite), else 0.
[[gnu::always_inline]] inline std::size_t isUnanswered(double value) {
    return !(std::fabs(value) <= std::numeric_limits<double>::max());
}

// The indices of the values[i], i < size, that are not finite, into list (room for size + 7);
// returns how many.
template <bool kAvx512>
[[gnu::always_inline]] inline std::size_t listNotFinite(const double* values, std::size_t size,
                                                        std::uint64_t* list) {
    if constexpr (kAvx512) {
        return exact::avx512::listNotFinite(values, size, list);
    } else {
        std::size_t count = 0;
        for (std::size_t i = 0; i < size; ++i) {
            list[count] = i;
            count += isUnanswered(values[i]);
        }
        return count;
    }
}

// The form in vector registers over a block of at most kBlock temperatures, into out: NaN
// where the lanes cannot answer. Returns how many values are not finite.
template <bool kFma, bool kAvx512, Units kUnits, class Form>
[[gnu::always_inline]] inline std::size_t fillBlock(const Column<Form>& local, const double* T,
                                                    double* out, std::size_t size) {
    std::size_t unanswered = 0;
    if constexpr (arrays::takesLog<Form>()) {
        double logs[kBlock];
        fillLogs<kFma, kAvx512, kUnits>(local, T, logs, size);
        // The exponents, then their exponentials in a loop of their own, where nothing the
        // vector exp's call clobbers is held across it.
#pragma omp simd
        for (std::size_t i = 0; i < size; ++i) {
            const arrays::GivenLogExponent<kFma> given{{{}, logs[i]}};
            out[i] = local.form.at(local.template setTemperature<kUnits>(T[i]), given);
        }
#pragma omp simd reduction(+ : unanswered)
        for (std::size_t i = 0; i < size; ++i) {
            out[i] = local.template inInternalUnits<kUnits>(arrays::tameExp(out[i]));
            unanswered += isUnanswered(out[i]);
        }
    } else if constexpr (kAvx512 && std::is_same_v<Form, arrays::Dippr105>) {
        // The powers with their tables in registers (the outer one's exponential in a pass of
        // its own, where its table alone holds registers), then the rest of the form.
        double reduced[kBlock] = {};  // the last vector's masked lanes read zeros
        double powers[kBlock];
        double powersLo[kBlock];
#pragma omp simd
        for (std::size_t i = 0; i < size; ++i)
            reduced[i] = local.template setTemperature<kUnits>(T[i]) / local.form.c;
        exact::avx512::dippr105Exponents(reduced, powers, powersLo, size, local.form.d,
                                         local.form.logB);
        exact::avx512::expInPlace(powers, powersLo, size);
#pragma omp simd reduction(+ : unanswered)
        for (std::size_t i = 0; i < size; ++i) {
            const arrays::GivenPower<kFma> given{{}, reduced[i], powers[i]};
            out[i] = local.template at<kUnits>(T[i], given);
            unanswered += isUnanswered(out[i]);
        }
    } else if constexpr (std::is_same_v<Form, arrays::Dippr116>) {
        // The powers' brackets (on AVX-512 with the tables in registers), then the sums.
        double tau[kBlock] = {};  // the last vector's masked lanes read zeros
        double low0[kBlock], low1[kBlock], low2[kBlock];
        double high0[kBlock], high1[kBlock], high2[kBlock];
#pragma omp simd
        for (std::size_t i = 0; i < size; ++i)
            tau[i] = local.form.tau(local.template setTemperature<kUnits>(T[i]));
        if constexpr (kAvx512) {
            exact::avx512::powBrackets(tau, size, arrays::Dippr116::kExponents, {low0, low1, low2},
                                       {high0, high1, high2});
        } else {
#pragma omp simd
            for (std::size_t i = 0; i < size; ++i) {
                const arrays::Dippr116::Powers p =
                    arrays::Dippr116::powers(tau[i], arrays::LaneMath<kFma>{});
                low0[i] = p.p0.low;
                high0[i] = p.p0.high;
                low1[i] = p.p1.low;
                high1[i] = p.p1.high;
                low2[i] = p.p2.low;
                high2[i] = p.p2.high;
            }
        }
#pragma omp simd reduction(+ : unanswered)
        for (std::size_t i = 0; i < size; ++i) {
            const arrays::GivenPowers<kFma> given{{},       low0[i], high0[i], low1[i],
                                                  high1[i], low2[i], high2[i]};
            out[i] = local.template at<kUnits>(T[i], given);
            unanswered += isUnanswered(out[i]);
        }
        if (unanswered == 0) return 0;
        // Where the sums disagree, the C library's pow for each power whose bracket is two
        // doubles (the others are its own already), and the sum again: a pow where the
        // second pass would take three.
        std::uint64_t left[kBlock + 7];
        const std::size_t count = listNotFinite<kAvx512>(out, size, left);
        const auto library = [&](std::size_t i, double low, double high, std::size_t j) {
            return low == high ? low : std::pow(tau[i], arrays::Dippr116::kExponents[j]);
        };
        unanswered = 0;
        for (std::size_t k = 0; k < count; ++k) {
            const std::uint64_t i = left[k];
            const double p0 = library(i, low0[i], high0[i], 0);
            const double p1 = library(i, low1[i], high1[i], 1);
            const double p2 = library(i, low2[i], high2[i], 2);
            out[i] = local.template at<kUnits>(
                T[i], arrays::GivenPowers<kFma>{{}, p0, p0, p1, p1, p2, p2});
            unanswered += isUnanswered(out[i]);
        }
    } else {
#pragma omp simd reduction(+ : unanswered)
        for (std::size_t i = 0; i < size; ++i) {
            out[i] = local.template at<kUnits>(T[i], arrays::LaneMath<kFma>{});
            unanswered += isUnanswered(out[i]);
        }
    }
    return unanswered;
}

// The loop for the column's units: what leaves values as they are is left out.
template <bool kFma, bool kAvx512, class Form>
[[gnu::always_inline]] inline std::size_t fillBlock(const Column<Form>& column, const double* T,
                                                    double* out, std::size_t size) {
    const Column<Form> local = column;  // no store to out can change it
    switch (local.units()) {
        case Units::kPlain:
            return fillBlock<kFma, kAvx512, Units::kPlain>(local, T, out, size);
        case Units::kScaled:
            return fillBlock<kFma, kAvx512, Units::kScaled>(local, T, out, size);
        case Units::kAny:
            return fillBlock<kFma, kAvx512, Units::kAny>(local, T, out, size);
    }
    return size;
}

template <class Form>
[[gnu::target("avx2,fma")]] std::size_t fillAvx2(const Column<Form>& column, const double* T,
                                                 double* out, std::size_t size) {
    return fillBlock<true, false>(column, T, out, size);
}

template <class Form>
[[gnu::target("avx512f,avx512dq,avx2,fma")]] std::size_t fillAvx512(const Column<Form>& column,
                                                                    const double* T, double* out,
                                                                    std::size_t size) {
    return fillBlock<true, true>(column, T, out, size);
}

template <class Form>
std::size_t fillAny(const Column<Form>& column, const double* T, double* out, std::size_t size) {
    return fillBlock<false, false>(column, T, out, size);
}

template <class Form>
std::size_t fillBlock(const Column<Form>& column, const double* T, double* out, std::size_t size,
                      PureComponentArrays::Lanes lanes) {
    switch (lanes) {
        case PureComponentArrays::Lanes::kAvx512:
            return fillAvx512(column, T, out, size);
        case PureComponentArrays::Lanes::kAvx2:
            return fillAvx2(column, T, out, size);
        case PureComponentArrays::Lanes::kAny:
            return fillAny(column, T, out, size);
    }
    return size;
}

// A temperature the lanes left NaN: the same form with the C library's functions, which is
// what the scalar call computes inside the form's branch, or else the scalar call itself.
template <class Form, class Scalar>
double libraryOrScalar(const Column<Form>& column, double T, const Scalar& scalar) {
    const double value = column.at(T, arrays::LibraryMath{});
    return std::isfinite(value) ? value : scalar(T);
}

// The next block's temperatures and places asked for while this one is computed: a block
// takes long enough that they are in the cache when it starts.
inline void prefetchNextBlock(std::span<const double> T, std::span<double> out, std::size_t next) {
    constexpr std::size_t kLine = 64 / sizeof(double);
    const std::size_t end = std::min(next + kBlock, T.size());
    for (std::size_t i = next; i < end; i += kLine) {
        __builtin_prefetch(T.data() + i, 0);
        __builtin_prefetch(out.data() + i, 1);
    }
}

// Every temperature, a block at a time: the lanes, then the values they left NaN.
template <class Form, class Scalar>
void fill(const Column<Form>& column, std::span<const double> T, std::span<double> out,
          PureComponentArrays::Lanes lanes, const Scalar& scalar) {
    for (std::size_t start = 0; start < T.size(); start += kBlock) {
        const std::size_t size = std::min(kBlock, T.size() - start);
        double* block = out.data() + start;
        prefetchNextBlock(T, out, start + kBlock);
        if (fillBlock(column, T.data() + start, block, size, lanes) == 0) continue;
        if (lanes == PureComponentArrays::Lanes::kAvx512) {
            std::uint64_t left[kBlock + 7];
            const std::size_t count = exact::avx512::listNotFinite(block, size, left);
            for (std::size_t j = 0; j < count; ++j)
                block[left[j]] = libraryOrScalar(column, T[start + left[j]], scalar);
            continue;
        }
        for (std::size_t i = start; i < start + size; ++i)
            if (!std::isfinite(out[i])) out[i] = libraryOrScalar(column, T[i], scalar);
    }
}

template <class Scalar>
void evaluate(const Plan& plan, std::span<const double> T, std::span<double> out,
              PureComponentArrays::Lanes lanes, Scalar scalar) {
    PureComponentArrays::requireSameSize(T, out);
    const std::size_t count = T.size();
    if (count == 0) return;
    std::visit(
        [&]<class P>(const P& p) {
            if constexpr (std::is_same_v<P, EachScalar>) {
                for (std::size_t i = 0; i < count; ++i) out[i] = scalar(T[i]);
            } else if constexpr (std::is_same_v<P, Constant>) {
                for (std::size_t i = 0; i < count; ++i) out[i] = p.value;
            } else {
                fill(p, T, out, lanes, scalar);
            }
        },
        plan);
}

// A form between the set's two units; the scalar getter where a unit shows messages.
template <class Form>
Plan column(const Form& form, const correlation::SetUnits& units, double mw = 1) {
    const std::optional<LoopUnit> temperature = LoopUnit::of(units[1]);
    const std::optional<LoopUnit> property = LoopUnit::of(units[0], mw);
    if (!temperature || !property) return EachScalar{};
    return Column<Form>{form, *temperature, *property};
}

// DIPPR 100 in p0 ... p4 of a 7-parameter set.
template <std::size_t N>
arrays::Polynomial polynomial(const std::array<double, N>& p, Range range = {}) {
    return {p[0], p[1], p[2], p[3], p[4], range};
}

template <std::size_t N>
Range fitted(const std::array<double, N>& p, bool excludesZero = false) {
    return {p[5], p[6], excludesZero};
}

// DIPPR 101 in p0 ... p4.
template <std::size_t N>
Plan exponential101(const std::array<double, N>& p, Range range,
                    const correlation::SetUnits& units) {
    if (p[4] == 2)
        return column(arrays::Exponential101<true>{p[0], p[1], p[2], {p[3], p[4]}, range}, units);
    return column(arrays::Exponential101<false>{p[0], p[1], p[2], {p[3], p[4]}, range}, units);
}

bool isFixed(double value) {
    return value > 0 && isSet(value);
}

bool isLiquid(PHASE ph) {
    return ph == LIQUID1 || ph == LIQUID2;
}

}  // namespace

PureComponentArrays::Lanes PureComponentArrays::widest() {
    static const Lanes lanes = [] {
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq"))
            return Lanes::kAvx512;
        if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return Lanes::kAvx2;
        return Lanes::kAny;
    }();
    return lanes;
}

void PureComponentArrays::requireSameSize(std::span<const double> T, std::span<double> out) {
    if (T.size() != out.size())
        throw std::invalid_argument("the output array has " + std::to_string(out.size()) +
                                    " places for " + std::to_string(T.size()) + " temperatures");
}

void PureComponentArrays::heatCapacity(PureComponentData& data, std::span<const double> T,
                                       std::span<double> out, Lanes lanes) {
    const auto scalar = [&](double t) { return data.getHeatCapacity(t); };
    const auto plan = [&]() -> Plan {
        if (isFixed(data.fixedHeatCapacity_)) return Constant{scalar(T[0])};
        const PHASE ph = data.phase_;
        const auto& liquid = data.cpLiqParam_;
        if (isLiquid(ph) && isSet(liquid[0]) &&
            data.equationNumber_[PureComponentData::EQ_LIQUID_HEAT_CAPACITY] !=
                correlation::kEquation114)
            return column(polynomial(liquid, fitted(liquid)), data.cpLiqUOM_,
                          data.molecularWeight_);
        const auto& gas = data.cpIdealGasParam_;
        if (ph == VAPOR && isSet(gas[0]) &&
            data.equationNumber_[PureComponentData::EQ_IDEAL_GAS_HEAT_CAPACITY] ==
                correlation::kEquation100)
            return column(polynomial(gas, fitted(gas)), data.cpIdealGasUOM_, data.molecularWeight_);
        return EachScalar{};
    };
    evaluate(T.empty() ? Plan{} : plan(), T, out, lanes, scalar);
}

void PureComponentArrays::vaporPressure(const PureComponentData& data, std::span<const double> T,
                                        std::span<double> out, Lanes lanes) {
    const auto scalar = [&](double t) { return data.getVaporPressure(t); };
    const auto plan = [&]() -> Plan {
        const auto& p = data.antParam_;
        if (isSet(data.fixedVaporPressure_) || data.phase_ == CELL1 || data.phase_ == CELL2 ||
            !isSet(p[0]) || !isSet(p[1]))
            return Constant{scalar(T[0])};
        // The extended equation is fitted in kelvin whatever its temperature unit says.
        const bool extended = p[4] != 0 || p[5] != 0 || p[6] != 0;
        const Range range{p[7], p[8], true};
        const auto inUnits = [&](const auto& form) {
            Plan planned = column(form, data.antUOM_);
            if (auto* c = std::get_if<Column<std::decay_t<decltype(form)>>>(&planned);
                c && extended)
                c->temperature = LoopUnit{};
            return planned;
        };
        if (data.equationNumber_[PureComponentData::EQ_VAPOR_PRESSURE] == correlation::kEquation100)
            return inUnits(polynomial(p, range));
        constexpr double kExponentLimit = 100;  // as the scalar equation holds ln P
        if (!extended)
            return inUnits(arrays::Antoine<false>{
                p[0], p[1], p[2], p[3], p[4], {0, 0}, range, kExponentLimit});
        if (p[6] == 2)
            return inUnits(arrays::Antoine<true, true>{
                p[0], p[1], p[2], p[3], p[4], {p[5], p[6]}, range, kExponentLimit});
        return inUnits(arrays::Antoine<true, false>{
            p[0], p[1], p[2], p[3], p[4], {p[5], p[6]}, range, kExponentLimit});
    };
    evaluate(T.empty() ? Plan{} : plan(), T, out, lanes, scalar);
}

void PureComponentArrays::heatOfVaporization(const PureComponentData& data,
                                             std::span<const double> T, std::span<double> out,
                                             Lanes lanes) {
    const auto scalar = [&](double t) { return data.getHeatOfVaporization(t); };
    const auto plan = [&]() -> Plan {
        if (isSet(data.fixedHeatOfVaporization_)) return Constant{scalar(T[0])};
        const double tCrit = data.tCrit_;
        const bool criticalUsable = isSet(tCrit) && 5 < tCrit && tCrit < 2000;
        const auto& p = data.dhvlParam_;
        if (isSet(p[0])) {
            if (data.equationNumber_[PureComponentData::EQ_HEAT_OF_VAPORIZATION] ==
                correlation::kEquation100)
                return column(polynomial(p), data.dhvlUOM_);
            if (criticalUsable)
                return column(arrays::Dippr106{p[0], p[1], p[2], p[3], p[4],
                                               correlation::setTemperature(data.dhvlUOM_, tCrit)},
                              data.dhvlUOM_);
        }
        const auto& w = data.dhvlwtParam_;
        if (isSet(w[0]) && isSet(w[1]) && criticalUsable)
            return column(arrays::Watson{w[0], w[1], w[2], w[3],
                                         correlation::setTemperature(data.dhvlwtUOM_, tCrit)},
                          data.dhvlwtUOM_);
        return Constant{scalar(T[0])};
    };
    evaluate(T.empty() ? Plan{} : plan(), T, out, lanes, scalar);
}

void PureComponentArrays::density(const PureComponentData& data, std::span<const double> T,
                                  PHASE ph, double P, std::span<double> out, Lanes lanes) {
    const auto scalar = [&](double t) { return data.getDensity(t, ph, P); };
    const auto plan = [&]() -> Plan {
        if ((isLiquid(ph) && isFixed(data.fixedLiquidDensity_)) ||
            (ph == SOLID && isFixed(data.fixedSolidDensity_)))
            return Constant{scalar(T[0])};
        if (ph == VAPOR) return Column<arrays::IdealGas>{{P, correlation::kGasConstant}, {}, {}};
        const auto& p = data.liqDensParam_;
        if (!isLiquid(ph) || !isSet(p[0])) return EachScalar{};
        const double selector = data.equationNumber_[PureComponentData::EQ_LIQUID_DENSITY];
        const double mw = data.molecularWeight_;
        if (selector == correlation::kEquation100)
            return column(polynomial(p), data.liqDensUOM_, mw);
        if (selector == correlation::kEquation116)
            return column(arrays::Dippr116{p[0], p[1], p[2], p[3], p[4], data.tCrit_},
                          data.liqDensUOM_, mw);
        // The scalar call's default where DIPPR 105 has no critical temperature.
        if (!isSet(p[2]) || p[1] == 0 || p[2] == 0) return Constant{scalar(T[0])};
        return column(arrays::Dippr105{p[0], p[1], p[2], p[3]}, data.liqDensUOM_, mw);
    };
    evaluate(T.empty() ? Plan{} : plan(), T, out, lanes, scalar);
}

void PureComponentArrays::viscosity(const PureComponentData& data, std::span<const double> T,
                                    std::span<double> out, Lanes lanes) {
    const auto scalar = [&](double t) { return data.getViscosity(t); };
    const auto plan = [&]() -> Plan {
        const PHASE ph = data.phase_;
        if (isFixed(data.fixedViscosity_) || (!isLiquid(ph) && ph != VAPOR))
            return Constant{scalar(T[0])};
        if (isLiquid(ph)) {
            const auto& p = data.muLParam_;
            if (!isSet(p[0])) return Constant{scalar(T[0])};
            // Not extrapolated: outside its range (and at 0) the default, the scalar getter's.
            const Range range = fitted(p, true);
            const double selector = data.equationNumber_[PureComponentData::EQ_LIQUID_VISCOSITY];
            if (selector == correlation::kEquation100)
                return column(polynomial(p, range), data.muLUOM_);
            if (selector == correlation::kEquation115)
                return column(arrays::Exponential115{p[0], p[1], p[2], p[3], p[4], range},
                              data.muLUOM_);
            return exponential101(p, range, data.muLUOM_);
        }
        const auto& p = data.muVParam_;
        if (!isSet(p[0])) return Constant{scalar(T[0])};
        if (data.equationNumber_[PureComponentData::EQ_VAPOR_VISCOSITY] ==
            correlation::kEquation100)
            return column(polynomial(p, Range{.excludesZero = true}), data.muVUOM_);
        return column(arrays::Dippr102{p[0], p[1], p[2], p[3]}, data.muVUOM_);
    };
    evaluate(T.empty() ? Plan{} : plan(), T, out, lanes, scalar);
}

void PureComponentArrays::thermalConductivity(PureComponentData& data, std::span<const double> T,
                                              std::span<double> out, Lanes lanes) {
    const auto scalar = [&](double t) { return data.getThermalConductivity(t); };
    const auto plan = [&]() -> Plan {
        const PHASE ph = data.phase_;
        if (isFixed(data.fixedThermalConductivity_) || (!isLiquid(ph) && ph != VAPOR))
            return Constant{scalar(T[0])};
        if (isLiquid(ph)) {
            const auto& p = data.kLParam_;
            if (!isSet(p[0])) return EachScalar{};  // the Sato-Riedel estimate
            if (data.equationNumber_[PureComponentData::EQ_LIQUID_THERMAL_CONDUCTIVITY] ==
                correlation::kEquation101) {
                return exponential101(p, fitted(p), data.kLUOM_);
            }
            return column(polynomial(p, fitted(p)), data.kLUOM_);
        }
        const auto& p = data.kVParam_;
        if (!isSet(p[0])) return EachScalar{};  // the Eucken estimate
        if (data.equationNumber_[PureComponentData::EQ_VAPOR_THERMAL_CONDUCTIVITY] ==
            correlation::kEquation100)
            return column(polynomial(p, fitted(p, true)), data.kVUOM_);
        return column(arrays::Dippr102{p[0], p[1], p[2], p[3]}, data.kVUOM_);
    };
    evaluate(T.empty() ? Plan{} : plan(), T, out, lanes, scalar);
}

}  // namespace qxm
