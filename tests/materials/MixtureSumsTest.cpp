// The mixing rules of Mixture against the same sums written plainly from the components'
// own values, to the last bit: every phase, temperatures inside and outside the fitted ranges,
// 1 to 8 components, after changes of the composition, and with an entry changed through its
// pointer. A property call allocates nothing.
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "MaterialFixture.h"
#include "qxmaterial/components/ComponentRegistry.h"
#include "qxmaterial/materials/Mixture.h"

namespace {

// Allocations counted while counting is on, on the thread that turned it on.
thread_local bool countingAllocations = false;
thread_local long allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (countingAllocations) ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// The standard library's temporary buffers (stable_sort) take the nothrow form: it must come
// from the same malloc as the others, since every delete below gives back to free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (countingAllocations) ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}
// What the replaced operator new took from malloc goes back to free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using namespace qxm::test;
namespace property = qxm::property;

constexpr double kPressure = 101325;
constexpr PHASE kPhases[] = {LIQUID1, LIQUID2, VAPOR, SOLID, CELL1};
// Inside the fitted ranges, above them, and at 0 K (the neutral values).
constexpr double kTemperatures[] = {310, 365.5, 480, 0};

// Component k of the tests: six ethanols of their own (the ethanol coefficients scaled by a
// factor of the component, every other one with the Rackett constants), a water with its
// vapour correlations and a nitrogen; the components' own phases vary.
ComponentRows testComponent(int k) {
    const double f = 1 + 0.07 * k;
    const auto scaled = [f](Correlation c) {
        c.values[0] *= f;
        return c;
    };
    const wchar_t* ownPhases[] = {L"Liquid1", L"Vapor", L"Solid", L"Liquid2"};
    if (k == 6)
        return water(11 + k)
            .text(property::kPhase, L"Vapor")
            .correlation(kWaterIdealGasHeatCapacity)
            .correlation(kWaterLiquidViscosity)
            .correlation(kWaterVapourViscosity)
            .correlation(kWaterLiquidConductivity)
            .correlation(kWaterVapourConductivity);
    if (k == 7)
        return nitrogen(11 + k)
            .text(property::kPhase, L"Solid")
            .correlation(kNitrogenLiquidDensity)
            .correlation(kNitrogenIdealGasHeatCapacity)
            .correlation(kNitrogenVapourViscosity);
    ComponentRows rows = ethanol(11 + k);
    rows.constant(property::kMolecularWeight, kEthanolMolecularWeight * f)
        .text(property::kPhase, ownPhases[k % 4])
        .constant(property::kCriticalTemperature, kEthanolCriticalTemperature * f, L"K")
        .correlation(scaled(kEthanolLiquidHeatCapacity))
        .correlation(scaled(kEthanolLiquidDensity))
        .correlation(scaled(kEthanolLiquidViscosity))
        .correlation(scaled(kEthanolLiquidConductivity));
    if (k % 2 == 0)
        rows.constant(property::kCriticalPressure, 6.148e6 * f, L"Pa")
            .constant(property::kCriticalVolume, 0.168 * f, L"Cubic m/kmole")
            .constant(property::kRackettCompressibility, 0.25041);
    return rows;
}

double finiteOrZero(double value) {
    return std::isfinite(value) ? value : 0;
}

// The sums written plainly: entry by entry, each component put into the mixture's phase for
// its value and back into its own, weighted by x or by MW·x / the mixture's molecular weight.
template <class Value>
double plainSum(const Mixture& m, bool massWeighted, Value value) {
    double total = 0;
    for (int i = 0; i < m.getNumPureComponent(); ++i) {
        PureComponent& c = *m.getComponent(i);
        const PHASE own = c.getPHASE();
        c.setPHASE(m.getPhase());
        const double v = value(c);
        c.setPHASE(own);
        const double x = m.getCompositions()[i]->getMoleFraction();
        const double w = !massWeighted ? x
                         : m.getMolecularWeight() == 0
                             ? 0
                             : c.getMolecularWeight() * x / m.getMolecularWeight();
        total += w * finiteOrZero(v);
    }
    return total;
}

// The inverse of the mole-weighted molar volumes, components without a positive density left
// out; not finite terms too, except in the ideal liquid.
double plainVolumeAverage(const Mixture& m, double T, PHASE ph, double P, bool liquid) {
    double volume = 0;
    for (int i = 0; i < m.getNumPureComponent(); ++i) {
        const double density = m.getComponent(i)->getDensity(T, ph, P);
        const double x = m.getCompositions()[i]->getMoleFraction();
        if (density > 0) volume += liquid ? x / density : finiteOrZero(x / density);
    }
    return volume > 0 ? 1 / volume : 0;
}

bool hasRackettConstants(const PureComponent& c) {
    return !qxm::isNotSet(c.getCriticalMolarVolume()) && !qxm::isNotSet(c.getCriticalPressure()) &&
           !qxm::isNotSet(c.getRackettCriticalCompressibility());
}

// The modified Rackett equation with the Chueh-Prausnitz rules over the components with the
// constants, the others by their ideal volume average at one atmosphere.
double plainRackett(const Mixture& m, double T, double P) {
    const int n = m.getNumPureComponent();
    if (n == 1) return m.getComponent(0)->getDensity(T, LIQUID1, P);
    std::vector<int> group, others;
    double xR = 0, xO = 0;
    const auto x = [&m](int i) { return m.getCompositions()[i]->getMoleFraction(); };
    for (int i = 0; i < n; ++i) {
        (hasRackettConstants(*m.getComponent(i)) ? group : others).push_back(i);
        (hasRackettConstants(*m.getComponent(i)) ? xR : xO) += x(i);
    }
    double otherVolume = 0;
    for (int i : xO > 0 ? others : std::vector<int>{}) {
        const double density = m.getComponent(i)->getDensity(T, LIQUID1, kPressure);
        if (!(density > 0)) return 0;
        otherVolume += (x(i) / xO) / density;
    }
    double rackettVolume = 0;
    if (xR > 0) {
        double Vcm = 0, Zm = 0, TcPc = 0;
        for (int i : group) {
            const PureComponent& c = *m.getComponent(i);
            Vcm += x(i) / xR * c.getCriticalMolarVolume();
            Zm += x(i) / xR * c.getRackettCriticalCompressibility();
            TcPc += x(i) / xR * c.getCriticalTemperature() / c.getCriticalPressure();
        }
        double Tcm = 0;
        for (int i : group) {
            for (int j : group) {
                const PureComponent &ci = *m.getComponent(i), &cj = *m.getComponent(j);
                const double vi = ci.getCriticalMolarVolume(), vj = cj.getCriticalMolarVolume();
                const double oneMinusK =
                    vi == vj ? 1.0
                             : 8 * std::sqrt(vi * vj) / std::pow(std::cbrt(vi) + std::cbrt(vj), 3);
                const double Tcij =
                    std::sqrt(ci.getCriticalTemperature() * cj.getCriticalTemperature()) *
                    oneMinusK;
                Tcm += (x(i) / xR) * (x(j) / xR) * vi * vj * Tcij;
            }
        }
        Tcm = Vcm > 0 ? Tcm / (Vcm * Vcm) : 0;
        double Tr = T / Tcm;
        if (!(Tr >= 0 && Tr <= 1)) Tr = 1;
        rackettVolume = 8314.4 * TcPc * std::pow(Zm, 1 + std::pow(1 - Tr, 0.2857142857142857));
    }
    const double volume = otherVolume * xO + rackettVolume * xR;
    return std::isfinite(volume) && volume > 0 ? 1 / volume : 0;
}

double plainDensity(const Mixture& m, const std::wstring& model, double T) {
    const bool liquid = m.getPhase() == LIQUID1 || m.getPhase() == LIQUID2;
    if (!liquid) return plainVolumeAverage(m, T, m.getPhase(), kPressure, false);
    if (m.getNumPureComponent() == 0 || !(T > 0)) return 0;
    if (model == L"Ideal") return plainVolumeAverage(m, T, LIQUID1, kPressure, true);
    return plainRackett(m, T, kPressure);
}

class MixtureSums : public MaterialFixture {
protected:
    MixtureSums() {
        for (int k = 0; k < 8; ++k) components.push_back(stored(testComponent(k)));
    }

    // The first n components at amounts 1, 2, ..., n, in phase ph.
    Mixture mixtureOfFirst(int n, PHASE ph) {
        Mixture m;
        m.setPhase(ph);
        double total = 0;
        for (int k = 0; k < n; ++k) {
            m.setMoleBasis(total);
            m.addComponent(components[static_cast<std::size_t>(k)], k + 1);
            total += k + 1;
        }
        return m;
    }

    // Every rule of m against its plain sum, at each temperature, bit for bit; the
    // components' own phases as they were.
    void expectPlainSums(const Mixture& m, const std::wstring& model) {
        std::vector<PHASE> own;
        for (int i = 0; i < m.getNumPureComponent(); ++i)
            own.push_back(m.getComponent(i)->getPHASE());
        for (double T : kTemperatures) {
            SCOPED_TRACE(testing::Message() << "phase " << m.getPhase() << ", "
                                            << m.getNumPureComponent() << " components, T " << T);
            EXPECT_EQ(m.getHeatCapacity(T), plainSum(m, false, [T](const PureComponent& c) {
                          return c.getHeatCapacity(T);
                      }));
            EXPECT_EQ(m.getViscosity(T),
                      plainSum(m, true, [T](const PureComponent& c) { return c.getViscosity(T); }));
            EXPECT_EQ(m.getThermalConductivity(T), plainSum(m, true, [T](const PureComponent& c) {
                          return c.getThermalConductivity(T);
                      }));
            EXPECT_EQ(m.getHeatOfVaporization(T), plainSum(m, false, [T](const PureComponent& c) {
                          return c.getHeatOfVaporization(T);
                      }));
            EXPECT_EQ(m.getDensity(T, kPressure), plainDensity(m, model, T));
        }
        EXPECT_EQ(m.getBTUContent(),
                  plainSum(m, false, [](const PureComponent& c) { return c.getBTUContent(); }));
        EXPECT_EQ(m.getBOD(), plainSum(m, true, [](const PureComponent& c) { return c.getBOD(); }));
        for (int i = 0; i < m.getNumPureComponent(); ++i)
            EXPECT_EQ(m.getComponent(i)->getPHASE(), own[static_cast<std::size_t>(i)]);
    }

    std::vector<PureComponent> components;
};

TEST_F(MixtureSums, EveryRuleIsItsPlainSumInEveryPhase) {
    for (const wchar_t* model : {L"Ideal", L"Rackett"}) {
        preferLiquidDensity(model);
        for (PHASE ph : kPhases)
            for (int n = 1; n <= 8; ++n) expectPlainSums(mixtureOfFirst(n, ph), model);
    }
}

TEST_F(MixtureSums, ChangesOfTheCompositionAreSeenByTheNextCall) {
    preferLiquidDensity(L"Rackett");
    Mixture m = mixtureOfFirst(5, LIQUID1);
    expectPlainSums(m, L"Rackett");

    m.setMoleBasis(1);
    m.addComponent(components[6], 0.4);  // a new entry
    expectPlainSums(m, L"Rackett");
    m.setMoleBasis(1);
    m.addComponent(components[1], -0.1);  // a withdrawal
    expectPlainSums(m, L"Rackett");
    m.removeComponent(components[0]);  // the fractions no longer sum to 1
    expectPlainSums(m, L"Rackett");
    m.setPhase(VAPOR);
    expectPlainSums(m, L"Rackett");

    // Copies and assignments gather their own terms.
    Mixture copy(m);
    m.removeAllComponents();
    expectPlainSums(copy, L"Rackett");
    m = copy;
    expectPlainSums(m, L"Rackett");
}

TEST_F(MixtureSums, AnEntryChangedThroughItsPointerIsSeenByTheNextCall) {
    preferLiquidDensity(L"Rackett");
    Mixture m = mixtureOfFirst(4, LIQUID1);
    const double before = m.getHeatCapacity(310);
    m.getCompositions()[1]->setMoleFraction(0.6);
    expectPlainSums(m, L"Rackett");
    EXPECT_NE(m.getHeatCapacity(310), before);

    m.getCompositions()[2]->setComponent(&components[7]);
    expectPlainSums(m, L"Rackett");
    *m.getComponent(0) = components[6];  // the handle itself pointed elsewhere
    expectPlainSums(m, L"Rackett");
    *m.getCompositions()[3] = Composition(components[5], 0.2);  // the entry assigned anew
    expectPlainSums(m, L"Rackett");
}

// A liquid's polynomials summed at once where every term is inside its fitted range, and
// each by its own branch where one is outside it or gives no finite value (its default).
TEST_F(MixtureSums, PolynomialsOutsideTheirRangeOrNotFiniteTakeTheirOwnBranches) {
    const auto withRange = [](Correlation c, double upper, double E) {
        c.values[4] = E;
        c.values[6] = upper;
        return c;
    };
    const struct {
        double heatCapacityUpper, conductivityUpper, E;
    } added[] = {{320, 330, 0}, {390, 353.15, 1e300}};  // 1e300 T^4 overflows
    for (const auto& a : added) {
        ComponentRows rows = ethanol(31 + static_cast<long>(&a - added));
        rows.correlation(withRange(kEthanolLiquidHeatCapacity, a.heatCapacityUpper, a.E))
            .correlation(withRange(kEthanolLiquidConductivity, a.conductivityUpper, a.E));
        Mixture m = mixtureOfFirst(3, LIQUID1);
        m.setMoleBasis(1);
        m.addComponent(stored(rows), 0.5);
        for (double T : {300.0, 320.0, 320.5, 330.0, 340.0, 353.15, 360.0, 390.0, 400.0}) {
            SCOPED_TRACE(testing::Message() << "E " << a.E << ", T " << T);
            EXPECT_EQ(m.getHeatCapacity(T), plainSum(m, false, [T](const PureComponent& c) {
                          return c.getHeatCapacity(T);
                      }));
            EXPECT_EQ(m.getThermalConductivity(T), plainSum(m, true, [T](const PureComponent& c) {
                          return c.getThermalConductivity(T);
                      }));
        }
    }
}

// A liquid's polynomial sums read the terms' own copies of the coefficients: a component
// reloaded with other rows (its copies are no longer its data's) and temperatures that are
// none take the components' getters again.
TEST_F(MixtureSums, AReloadedComponentAndTemperaturesThatAreNoneAreSeen) {
    preferLiquidDensity(L"Ideal");
    Mixture m = mixtureOfFirst(4, LIQUID2);
    const double before[] = {m.getHeatCapacity(310), m.getViscosity(310),
                             m.getDensity(310, kPressure)};
    ComponentRows changed = testComponent(1);
    const auto scaled = [](Correlation c, int i) {
        c.values[static_cast<std::size_t>(i)] *= 0.5;
        return c;
    };
    db.write(changed.correlation(scaled(kEthanolLiquidHeatCapacity, 1))
                 .correlation(kWaterLiquidConductivity)
                 .correlation(scaled(kEthanolLiquidViscosity, 0))
                 .correlation(scaled(kEthanolLiquidDensity, 0)));
    ComponentRegistry::Instance()->find(testComponent(1).materialID())->updateFromDatabase();
    expectPlainSums(m, L"Ideal");
    EXPECT_NE(m.getHeatCapacity(310), before[0]);
    EXPECT_NE(m.getViscosity(310), before[1]);
    EXPECT_NE(m.getDensity(310, kPressure), before[2]);

    for (double T : {-0.0, -5.0, std::numeric_limits<double>::quiet_NaN(), qxm::kNotSet}) {
        EXPECT_EQ(m.getHeatCapacity(T),
                  plainSum(m, false, [T](const PureComponent& c) { return c.getHeatCapacity(T); }))
            << T;
        EXPECT_EQ(
            m.getThermalConductivity(T),
            plainSum(m, true, [T](const PureComponent& c) { return c.getThermalConductivity(T); }))
            << T;
    }
}

// A component held in its own phase by one thread while a mixture on another thread sums it
// in another phase (through the library's branches, not the inline forms): each sees the
// component in the phase it asks for.
TEST_F(MixtureSums, AComponentSharedWithAMixtureInAnotherPhaseKeepsItsOwn) {
    PureComponent& water = components[6];  // a vapour, without a liquid inline heat capacity
    ASSERT_EQ(water.getPHASE(), VAPOR);
    Mixture liquid;
    liquid.addComponent(water, 1);
    // Temperatures that change at every call, so that the calls go past the last-value cache.
    std::vector<double> sums;
    for (int k = 0; k < 64; ++k) sums.push_back(liquid.getHeatCapacity(300 + k));
    const double own = water.getHeatCapacity(310);
    std::atomic<bool> summing{true};
    std::thread mixtureThread([&] {
        for (int i = 0; i < 200000; ++i)
            if (liquid.getHeatCapacity(300 + i % 64) != sums[static_cast<std::size_t>(i % 64)])
                ADD_FAILURE() << "the mixture's sum at " << 300 + i % 64;
        summing = false;
    });
    long differing = 0;
    while (summing) differing += water.getHeatCapacity(310) != own;
    mixtureThread.join();
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(water.getPHASE(), VAPOR);
}

TEST_F(MixtureSums, APropertyCallAllocatesNothing) {
    preferLiquidDensity(L"Ideal");
    for (PHASE ph : {LIQUID1, VAPOR}) {
        const Mixture m = mixtureOfFirst(8, ph);
        m.getDensity(310, kPressure);  // the preferred models are read on first use
        allocations = 0;
        countingAllocations = true;
        double sum = m.getHeatCapacity(310) + m.getThermalConductivity(311) + m.getViscosity(312) +
                     m.getDensity(313, kPressure) + m.getHeatOfVaporization(314) + m.getBOD();
        countingAllocations = false;
        EXPECT_TRUE(std::isfinite(sum));
        EXPECT_EQ(allocations, 0) << "phase " << ph;
    }
}

}  // namespace
