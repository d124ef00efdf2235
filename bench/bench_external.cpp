// Round trips to the project's property server through the bridge.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "qxmaterial/qxmaterial.h"

namespace {

// An installation of the server in a temporary folder, with a five-component template.
class Installation {
public:
    Installation() {
        const auto root = dir_.file("ovex");
        std::filesystem::create_directories(root / "templates");
        std::ofstream(root / "templates" / "FIVE.qxt")
            << "component WATER 73.649 -7258.2 0 0 -7.3037 4.1653e-6 2\n"
               "component ETHANOL 74.475 -7164.3 0 0 -7.327 3.134e-6 2\n"
               "component BUTANOL 106.29 -9866.4 0 0 -11.655 1.0832e-17 6\n"
               "component A 70 -7000 0 0 -7 4e-6 2\n"
               "component B 72 -7100 0 0 -7.1 4e-6 2\n"
               "nrtl ETHANOL WATER -0.8009 3.4578 246.18 -586.0809 0.3\n"
               "nrtl WATER BUTANOL 0 0 1406.3287 286.9028 0.47\n";
        std::ofstream(dir_.file("registry.txt"))
            << "[SOFTWARE\\Tellmar\\OvexSystem\\1.0\\vexa]\norvtop=" << root.string()
            << "\nserver=" << QXM_QXTHERMO << "\n";
        std::ofstream(dir_.file("qxmaterial.conf"))
            << "registry.file = " << dir_.file("registry.txt").string() << "\n";
        ::setenv(qxm::Configuration::kEnvironmentVariable, dir_.file("qxmaterial.conf").c_str(), 1);
        qxm::Configuration::reload();
    }

private:
    qxm::test::TempDir dir_;
};

OvexComputationInterf bridgeFor(int n, const std::wstring& property) {
    static const wchar_t* names[] = {L"WATER", L"ETHANOL", L"BUTANOL", L"A", L"B"};
    Array<std::wstring> components;
    Array<double> fractions;
    const double feed[] = {0.5, 0.1, 0.2, 0.1, 0.1};
    for (int i = 0; i < n; ++i) {
        components.add(names[i]);
        fractions.add(feed[i]);
    }
    return OvexComputationInterf(L"FIVE", property, L"Liquid", 298.15, 101325, components,
                                 fractions, L"");
}

void BM_CalculatePropertyAfterFlash5Components(benchmark::State& state) {
    Installation installation;
    for (auto _ : state) {
        auto bridge = bridgeFor(5, L"activityCoefficient");
        bridge.calculatePropertyAfterFlash();
        benchmark::DoNotOptimize(bridge.getProperty());
    }
}
BENCHMARK(BM_CalculatePropertyAfterFlash5Components);

void BM_CalculateProperty5Components(benchmark::State& state) {
    Installation installation;
    for (auto _ : state) {
        auto bridge = bridgeFor(5, L"activityCoefficient");
        bridge.calculateProperty();
        benchmark::DoNotOptimize(bridge.getProperty());
    }
}
BENCHMARK(BM_CalculateProperty5Components);

void BM_ThreePhaseFlashWaterButanol(benchmark::State& state) {
    Installation installation;
    for (auto _ : state) {
        auto bridge = bridgeFor(3, L"");
        bridge.calculateEquilibrium3();
        benchmark::DoNotOptimize(bridge.getL1MoleFraction());
    }
}
BENCHMARK(BM_ThreePhaseFlashWaterButanol);

}  // namespace
