// Loading components and asking their properties from many threads at once give what one
// thread gets. The test command also runs these under ThreadSanitizer.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "ReferenceComponents.h"
#include "qxmaterial/components/PureComponent.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/db/PropertyIds.h"
#include "qxmaterial/materials/Materials.h"
#include "qxmaterial/units/UnitConversion.h"

namespace {

using namespace qxm::test;

constexpr int kThreads = 8;
constexpr long kEthanol = 1;
constexpr long kWater = 2;
constexpr long kNitrogen = 3;

// Runs body(thread) on kThreads threads at once and waits for them all.
void onEveryThread(const std::function<void(int)>& body) {
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            body(t);
        });
    go.store(true);
    for (std::thread& thread : threads) thread.join();
}

// What a component answers, to compare bit for bit.
struct Answers {
    double molecularWeight, density, heatCapacity, vaporPressure, conductivity;
    bool operator==(const Answers&) const = default;
};

Answers answersOf(PureComponentData& d, double T) {
    return {d.getMolecularWeight(), d.getDensity(T, 101325), d.getHeatCapacity(T),
            d.getVaporPressure(T), d.getThermalConductivity(T)};
}

class Threads : public ::testing::Test {
protected:
    void SetUp() override {
        Materials::Destroy();
        ComponentRows e = ethanol(kEthanol);
        e.correlation(kEthanolLiquidDensity).correlation(kEthanolLiquidHeatCapacity);
        db_.write(e);
        db_.write(water(kWater));
        // A vapour's heat capacity goes through the shared last-value cache (the liquid
        // polynomial is computed at once).
        ComponentRows n(kNitrogen, L"Nitrogen");
        n.text(qxm::property::kPhase, L"VAPOR").correlation(kNitrogenIdealGasHeatCapacity);
        db_.write(n);
    }
    void TearDown() override { Materials::Destroy(); }

    MaterialsDatabase db_;
};

TEST_F(Threads, LoadingFromEightThreadsGivesWhatOneThreadLoads) {
    const Answers ethanolAnswers = answersOf(*db_.load(kEthanol), 300);
    const Answers waterAnswers = answersOf(*db_.load(kWater), 300);
    std::atomic<int> wrong{0};
    onEveryThread([&](int t) {
        for (int i = 0; i < 10; ++i) {
            const long id = (t + i) % 2 ? kEthanol : kWater;
            const Answers& expected = id == kEthanol ? ethanolAnswers : waterAnswers;
            PureComponentData loaded(id);
            if (!(answersOf(loaded, 300) == expected)) ++wrong;
            // Handles share the registered data, and are copied and let go meanwhile.
            PureComponent handle(id);
            const PureComponent copy = handle;
            if (copy.getMolecularWeight() != expected.molecularWeight ||
                copy.getDensity(300, 101325) != expected.density)
                ++wrong;
        }
    });
    EXPECT_EQ(wrong.load(), 0);
}

TEST_F(Threads, ASharedComponentAnswersEveryThreadAsItAnswersOne) {
    const PureComponent components[] = {PureComponent(kEthanol), PureComponent(kNitrogen)};
    const double temperatures[] = {250, 300, 310, 350};
    std::vector<double> heatCapacities;
    for (const PureComponent& component : components)
        for (double T : temperatures) heatCapacities.push_back(component.getHeatCapacity(T));
    const double inPounds = InternalToUser(L"lb", 2.5, 46.07, 1);
    const double inKelvin = UserToInternal(L"C", 25, 1, 1);

    std::atomic<int> wrong{0};
    onEveryThread([&](int t) {
        for (int i = 0; i < 2000; ++i) {
            // Each thread moves the shared heat-capacity cache to its own temperature.
            const std::size_t k = static_cast<std::size_t>(t + i) % std::size(temperatures);
            for (std::size_t c = 0; c < std::size(components); ++c)
                if (components[c].getHeatCapacity(temperatures[k]) !=
                    heatCapacities[c * std::size(temperatures) + k])
                    ++wrong;
            if (InternalToUser(L"lb", 2.5, 46.07, 1) != inPounds) ++wrong;
            if (UserToInternal(L"C", 25, 1, 1) != inKelvin) ++wrong;
        }
    });
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
