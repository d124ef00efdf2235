#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "ReferenceComponents.h"
#include "qxmaterial/qxmaterial.h"

// The bulk properties of a two-phase material of five components loaded from a materials
// database as the host loads them (the sample materials: water, ethanol, nitrogen, sodium
// chloride, and a second ethanol), the heat that warms one mole of it by 50 K, and a
// temperature average over 100 K. The project prefers the Ideal liquid-mixture density.
//
// Then the properties of liquid mixtures of 1 to 20 components, each an ethanol of its own
// (the ChemSep and DIPPR coefficients of ethanol scaled by a factor of the component), beside
// a bare loop over the same components' equations with the same mixing rule, written inline
// as a program would write it. Each mixture figure carries vs_bare, its time over the bare
// loop's, both timed in alternating rounds of the same run.
namespace {

using namespace qxm::test;

constexpr long kFirstMixtureComponent = 101;
constexpr int kMixtureComponents = 20;

// The factor by which component k of the mixtures scales the ethanol coefficients.
double scale(int k) {
    return 1 + 0.03 * k;
}

Correlation scaled(const Correlation& correlation, int coefficient, double factor) {
    Correlation c = correlation;
    c.values[static_cast<std::size_t>(coefficient)] *= factor;
    return c;
}

ComponentRows mixtureComponent(int k) {
    const double f = scale(k);
    ComponentRows rows = ethanol(kFirstMixtureComponent + k);
    rows.constant(qxm::property::kMolecularWeight, kEthanolMolecularWeight * f)
        .correlation(scaled(kEthanolLiquidHeatCapacity, 0, f))
        .correlation(scaled(kEthanolLiquidDensity, 0, f))
        .correlation(scaled(kEthanolLiquidViscosity, 1, f))
        .correlation(scaled(kEthanolLiquidConductivity, 0, f));
    return rows;
}

class BenchProject {
public:
    BenchProject() {
        database_.schema().execute(
            qxm::fromUtf8(std::string(qxm::DatabaseSchema::sample(qxm::DatabaseKind::Materials))));
        ComponentRows secondEthanol = ethanol(5);
        secondEthanol
            .constant(qxm::property::kCriticalTemperature, kEthanolCriticalTemperature, L"K")
            .correlation(kEthanolLiquidHeatCapacity)
            .correlation(kEthanolLiquidDensity)
            .correlation(kEthanolLiquidViscosity)
            .correlation(kEthanolLiquidConductivity);
        database_.write(secondEthanol);
        for (int k = 0; k < kMixtureComponents; ++k) database_.write(mixtureComponent(k));
        preferIdealLiquidDensity();

        const struct {
            long id;
            PHASE phase;
            double kmol;
        } parts[] = {{1, LIQUID1, 0.5},
                     {2, LIQUID1, 0.2},
                     {5, LIQUID1, 0.1},
                     {4, LIQUID1, 0.05},
                     {3, VAPOR, 0.15}};
        double total = 0;
        for (const auto& part : parts) {
            material_.setMaterialBasis(total);
            material_.addPureComponentToPhaseInMaterial(part.phase, PureComponent(part.id),
                                                        part.kmol);
            total += part.kmol;
        }
        material_.setMaterialBasis(1);
        material_.setCondition(320, qxm::kStandardAtmosphere);
    }

    Material& material() { return material_; }

private:
    void preferIdealLiquidDensity() {
        qxm::Database project;
        project.Open(qxm::ConnectString::make(database_.schema().projectPath(), L""));
        project.Execute(
            L"INSERT INTO [PREFER-PhysicalPropertyModels] ([PhysicalProperty], [ModelName]) "
            L"VALUES ('Liquid Mixture Density', 'Ideal')");
        CPREFERPhysicalPropertyModelsSet::Destroy();
    }

    MaterialsDatabase database_;
    Material material_;
};

BenchProject& project() {
    static BenchProject bench;
    return bench;
}

Material& material() {
    return project().material();
}

// Temperatures that change at every call, so that no cache answers.
double nextTemperature(double T) {
    return T < 360 ? T + 0.37 : 300;
}

template <class Property>
void runBulk(benchmark::State& state, Property property) {
    const Material& m = material();
    double T = 300, sum = 0;
    for (auto _ : state) {
        sum += property(m, T);
        T = nextTemperature(T);
    }
    benchmark::DoNotOptimize(sum);
}

void BM_MaterialDensity(benchmark::State& state) {
    runBulk(state,
            [](const Material& m, double T) { return m.getDensity(T, qxm::kStandardAtmosphere); });
}
BENCHMARK(BM_MaterialDensity);

void BM_MaterialHeatCapacity(benchmark::State& state) {
    runBulk(state, [](const Material& m, double T) { return m.getHeatCapacity(T); });
}
BENCHMARK(BM_MaterialHeatCapacity);

void BM_MaterialViscosity(benchmark::State& state) {
    runBulk(state, [](const Material& m, double T) { return m.getViscosity(T); });
}
BENCHMARK(BM_MaterialViscosity);

void BM_MaterialThermalConductivity(benchmark::State& state) {
    runBulk(state, [](const Material& m, double T) { return m.getThermalConductivity(T); });
}
BENCHMARK(BM_MaterialThermalConductivity);

void BM_HeatOneMoleBy50K(benchmark::State& state) {
    Material& m = material();
    const double heat = m.getHeatPerMole(300, 350);
    for (auto _ : state) {
        m.setTemperature(300);
        m.heatOneMole(heat);
        benchmark::DoNotOptimize(m.getTemperature());
    }
}
BENCHMARK(BM_HeatOneMoleBy50K)->Unit(benchmark::kMicrosecond);

void BM_TemperatureAverageHeatCapacityOver100K(benchmark::State& state) {
    const Material& m = material();
    const std::wstring property = L"HeatCapacity";
    for (auto _ : state)
        benchmark::DoNotOptimize(TemperatureAverageProperty(&m, property, 300, 400));
}
BENCHMARK(BM_TemperatureAverageHeatCapacityOver100K)->Unit(benchmark::kMicrosecond);

// DIPPR coefficients A to E.
using Coefficients = std::array<double, 5>;

// A liquid mixture of the first n mixture components, at mole fractions proportional to
// n, n - 1, ..., 1, and the same components' coefficients and weights for the bare loops.
struct LiquidMixture {
    explicit LiquidMixture(int n) {
        double total = 0;
        for (int k = 0; k < n; ++k) {
            mixture.setMoleBasis(total);
            mixture.addComponent(PureComponent(kFirstMixtureComponent + k), n - k);
            total += n - k;
        }
        for (int k = 0; k < n; ++k) {
            const double f = scale(k);
            x.push_back(mixture.getMoleFraction(k));
            w.push_back(mixture.getMassFraction(k));
            auto coefficients = [&](const Correlation& c, int scaledOne) {
                Coefficients v{};
                std::copy(c.values.begin(), c.values.begin() + 5, v.begin());
                v[static_cast<std::size_t>(scaledOne)] *= f;
                return v;
            };
            heatCapacity.push_back(coefficients(kEthanolLiquidHeatCapacity, 0));
            density.push_back(coefficients(kEthanolLiquidDensity, 0));
            viscosity.push_back(coefficients(kEthanolLiquidViscosity, 1));
            conductivity.push_back(coefficients(kEthanolLiquidConductivity, 0));
        }
    }

    Mixture mixture;
    std::vector<double> x, w;
    std::vector<Coefficients> heatCapacity, density, viscosity, conductivity;
};

const LiquidMixture& liquidMixture(int n) {
    project();
    static std::vector<std::unique_ptr<LiquidMixture>> made(kMixtureComponents + 1);
    auto& slot = made[static_cast<std::size_t>(n)];
    if (!slot) slot = std::make_unique<LiquidMixture>(n);
    return *slot;
}

// The bare equations: DIPPR 100, 101 and 105 in the coefficients A to E.
double bare100(const Coefficients& c, double T) {
    const double T2 = T * T;
    return c[0] + c[1] * T + c[2] * T2 + c[3] * T2 * T + c[4] * T2 * T2;
}
double bare101(const Coefficients& c, double T) {
    return std::exp(c[0] + c[1] / T + c[2] * std::log(T) + c[3] * std::pow(T, c[4]));
}
double bare105(const Coefficients& c, double T) {
    return c[0] / std::pow(c[1], 1 + std::pow(1 - T / c[2], c[3]));
}

// The bare mixing rules: the weighted sums, and the inverse of the molar volumes' sum.
template <class Equation>
double bareSum(const std::vector<double>& weights, const std::vector<Coefficients>& c, double T,
               Equation equation) {
    double sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) sum += weights[i] * equation(c[i], T);
    return sum;
}

double bareIdealDensity(const LiquidMixture& m, double T) {
    double volume = 0;
    for (std::size_t i = 0; i < m.x.size(); ++i) {
        const double density = bare105(m.density[i], T);
        if (density > 0) volume += m.x[i] / density;
    }
    return volume > 0 ? 1 / volume : 0;
}

// The four properties, each as the library and as the bare loop computes it.
enum class Property { HeatCapacity, Density, Viscosity, ThermalConductivity };

double library(Property property, const Mixture& m, double T) {
    switch (property) {
        case Property::HeatCapacity:
            return m.getHeatCapacity(T);
        case Property::Density:
            return m.getDensity(T, qxm::kStandardAtmosphere);
        case Property::Viscosity:
            return m.getViscosity(T);
        case Property::ThermalConductivity:
            return m.getThermalConductivity(T);
    }
    return 0;
}

double bare(Property property, const LiquidMixture& m, double T) {
    switch (property) {
        case Property::HeatCapacity:
            return bareSum(m.x, m.heatCapacity, T, bare100);
        case Property::Density:
            return bareIdealDensity(m, T);
        case Property::Viscosity:
            return bareSum(m.w, m.viscosity, T, bare101);
        case Property::ThermalConductivity:
            return bareSum(m.w, m.conductivity, T, bare100);
    }
    return 0;
}

double nextMixtureTemperature(double T) {
    return T < 350 ? T + 0.37 : 300;
}

// Nanoseconds per call of one round of calls over the temperatures of the sweep.
template <class Call>
double nanosecondsPerCall(Call call) {
    constexpr long kCalls = 100000;
    double T = 300;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < kCalls; ++i) {
        benchmark::DoNotOptimize(call(T));
        T = nextMixtureTemperature(T);
    }
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    return elapsed.count() / kCalls;
}

// The library's time over the bare loop's: the fastest of alternating rounds of each, the
// rounds least disturbed by the rest of the machine.
template <class LibraryCall, class BareCall>
double ratioToBare(LibraryCall libraryCall, BareCall bareCall) {
    double fastestLibrary = std::numeric_limits<double>::infinity();
    double fastestBare = fastestLibrary;
    for (int round = 0; round < 5; ++round) {
        fastestLibrary = std::min(fastestLibrary, nanosecondsPerCall(libraryCall));
        fastestBare = std::min(fastestBare, nanosecondsPerCall(bareCall));
    }
    return fastestLibrary / fastestBare;
}

// The library's mixture property of n components timed by the framework, its ratio to the
// bare loop, and its time per component.
void mixtureProperty(benchmark::State& state, Property property) {
    const int n = static_cast<int>(state.range(0));
    const LiquidMixture& m = liquidMixture(n);
    const auto libraryCall = [&](double T) { return library(property, m.mixture, T); };
    const auto bareCall = [&](double T) { return bare(property, m, T); };
    double T = 300;
    for (auto _ : state) {
        benchmark::DoNotOptimize(libraryCall(T));
        T = nextMixtureTemperature(T);
    }
    state.counters["vs_bare"] = ratioToBare(libraryCall, bareCall);
    state.counters["per_component"] = benchmark::Counter(
        n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void bareMixtureProperty(benchmark::State& state, Property property) {
    const LiquidMixture& m = liquidMixture(static_cast<int>(state.range(0)));
    double T = 300;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bare(property, m, T));
        T = nextMixtureTemperature(T);
    }
}

// Five components, each property beside its bare loop.
BENCHMARK_CAPTURE(mixtureProperty, HeatCapacity, Property::HeatCapacity)
    ->Name("BM_MixtureHeatCapacity")
    ->Arg(5);
BENCHMARK_CAPTURE(mixtureProperty, ThermalConductivity, Property::ThermalConductivity)
    ->Name("BM_MixtureThermalConductivity")
    ->Arg(5);
BENCHMARK_CAPTURE(mixtureProperty, Density, Property::Density)->Name("BM_MixtureDensity")->Arg(5);
BENCHMARK_CAPTURE(mixtureProperty, Viscosity, Property::Viscosity)
    ->Name("BM_MixtureViscosity")
    ->Arg(5);

// The cost per added component: the same calls over 1 to 20 components.
BENCHMARK_CAPTURE(mixtureProperty, HeatCapacitySweep, Property::HeatCapacity)
    ->Name("BM_MixtureHeatCapacityComponents")
    ->Arg(1)
    ->Arg(2)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20);
BENCHMARK_CAPTURE(mixtureProperty, DensitySweep, Property::Density)
    ->Name("BM_MixtureDensityComponents")
    ->Arg(1)
    ->Arg(2)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20);

// The bare loops alone.
BENCHMARK_CAPTURE(bareMixtureProperty, HeatCapacity, Property::HeatCapacity)
    ->Name("BM_BareMixture/HeatCapacity")
    ->Arg(5);
BENCHMARK_CAPTURE(bareMixtureProperty, ThermalConductivity, Property::ThermalConductivity)
    ->Name("BM_BareMixture/ThermalConductivity")
    ->Arg(5);
BENCHMARK_CAPTURE(bareMixtureProperty, Density, Property::Density)
    ->Name("BM_BareMixture/Density")
    ->Arg(5);
BENCHMARK_CAPTURE(bareMixtureProperty, Viscosity, Property::Viscosity)
    ->Name("BM_BareMixture/Viscosity")
    ->Arg(5);

}  // namespace
