#pragma once

#include <span>

#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/core/Phase.h"

namespace qxm {

// The properties of PureComponentData over arrays of temperatures (K): out[i] is the getter
// of the same name at T[i], within 4 units in the last place. The form that applies is
// decided once for the component; its equation then runs a block of temperatures at a time in
// one loop without a branch per value, in vector registers. Where a logarithm is not certainly
// the C library's, the C library's log is taken for it; a second pass evaluates each value the
// loop could not answer (a power term too close to call, a result that is not finite) with the
// C library's functions, and hands what remains (outside the fitted range, at or below 0 K)
// to the scalar getter, so that those give exactly what it gives. A fixed value, a default or
// a form the loop does not evaluate is the scalar getter's. T and out have the same size.
class PureComponentArrays {
public:
    // Which loop runs: the one for any x86-64 (SSE2, two values at a time), the one for AVX2
    // with FMA (four), or the one for AVX-512 (eight).
    enum class Lanes { kAny, kAvx2, kAvx512 };
    // The widest this processor runs.
    static Lanes widest();
    // std::invalid_argument unless out has a place for each temperature.
    static void requireSameSize(std::span<const double> T, std::span<double> out);

    static void heatCapacity(PureComponentData& data, std::span<const double> T,
                             std::span<double> out, Lanes lanes = widest());
    static void vaporPressure(const PureComponentData& data, std::span<const double> T,
                              std::span<double> out, Lanes lanes = widest());
    static void heatOfVaporization(const PureComponentData& data, std::span<const double> T,
                                   std::span<double> out, Lanes lanes = widest());
    static void density(const PureComponentData& data, std::span<const double> T, PHASE ph,
                        double P, std::span<double> out, Lanes lanes = widest());
    static void viscosity(const PureComponentData& data, std::span<const double> T,
                          std::span<double> out, Lanes lanes = widest());
    static void thermalConductivity(PureComponentData& data, std::span<const double> T,
                                    std::span<double> out, Lanes lanes = widest());
};

}  // namespace qxm
