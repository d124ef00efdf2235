#include <benchmark/benchmark.h>

#include <memory>

#include "ReferenceComponents.h"
#include "qxmaterial/qxmaterial.h"

// The bulk properties of a two-phase material of five components loaded from a materials
// database as the host loads them (the sample materials: water, ethanol, nitrogen, sodium
// chloride, and a second ethanol), the heat that warms one mole of it by 50 K, and a
// temperature average over 100 K. The project prefers the Ideal liquid-mixture density.
namespace {

using namespace qxm::test;

class BenchMaterial {
public:
    BenchMaterial() {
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

Material& material() {
    static BenchMaterial bench;
    return bench.material();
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

}  // namespace
