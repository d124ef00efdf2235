// Calculations that fail: results that are not finite, templates that cannot be read, and
// the error code and library path that one calculation or check hands to the next.
#include <cmath>
#include <memory>
#include <vector>

#include "ExternalSystemFixture.h"
#include "external/ExternalConnection.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm::test {
namespace {

using BridgeFailure = ExternalSystemTest;

bool anyNotFinite(const Array<double>& values) {
    for (const double v : values)
        if (!std::isfinite(v)) return true;
    return false;
}

// Water and ethanol as shipped, but for one changed vapour-pressure line.
std::string withWater(const std::string& waterLine) {
    return waterLine + "\ncomponent ETHANOL 74.475 -7164.3 0 0 -7.327 3.134e-6 2\n" +
           "nrtl ETHANOL WATER -0.8009 3.4578 246.18 -586.0809 0.3\n";
}

TEST_F(BridgeFailure, AResultThatIsNotFiniteIsAFailedCalculation) {
    writeTemplate("HUGE", withWater("component WATER 1e300 -7258.2 0 0 -7.3037 4.1653e-6 2"));
    // ln P = A + B/(T + C): a pole at T = 300 K.
    writeTemplate("POLE", withWater("component WATER 23 -3000 -300 0 0 0 0"));
    const struct {
        const char* what;
        const wchar_t* package;
        double T;
    } cases[] = {
        {"vapour pressures beyond doubles", L"WATERALC", 1e6},
        {"a temperature next to 0", L"WATERALC", 1e-300},
        {"a coefficient of 1e300", L"HUGE", 298.15},
        {"the pole T + C = 0", L"POLE", 300},
    };
    const auto names = arrayOf<std::wstring>({L"WATER", L"ETHANOL"});
    const auto fractions = arrayOf({0.7, 0.3});
    for (const auto& c : cases) {
        auto two = bridge(names, fractions, c.T, 101325, L"", c.package);
        two.calculateEquilibrium();
        EXPECT_EQ(two.getVMoleFraction().getSize(), 0) << c.what;
        OvexComputationInterf::LongCounters longCounters{};
        OvexComputationInterf::IntCounters counters{};
        two.GetCalculateErrorsExe(longCounters, counters);
        EXPECT_NE(counters[0], 0) << c.what;
        EXPECT_NE(counters[16], 0) << c.what;

        auto three = bridge(names, fractions, c.T, 101325, L"", c.package);
        three.calculateEquilibrium3();
        EXPECT_EQ(three.getL1MoleFraction().getSize(), 0) << c.what;
        EXPECT_EQ(three.getVMoleFraction().getSize(), 0) << c.what;

        for (const bool afterFlash : {false, true}) {
            auto property =
                bridge(names, fractions, c.T, 101325, L"fugacityCoefficient", c.package);
            afterFlash ? property.calculatePropertyAfterFlash() : property.calculateProperty();
            EXPECT_EQ(property.getProperty().getSize(), 0) << c.what << " " << afterFlash;
        }
    }
    // Failures of the calculation, not of the input: no message.
    EXPECT_TRUE(messages_.empty()) << toUtf8(messages_.texts().front());

    // Next to the pole the template still calculates.
    auto near = bridge(names, fractions, 400, 101325, L"", L"POLE");
    near.calculateEquilibrium();
    ASSERT_EQ(near.getVMoleFraction().getSize(), 2);
    EXPECT_FALSE(anyNotFinite(near.getVMoleFraction()));
}

// A system in the host's slot that answers every calculation with the given fractions and
// records the error code each call is handed.
class ScriptedSystem : public ITermoSocetLibExeControl {
public:
    explicit ScriptedSystem(std::wstring compositions) : compositions_(std::move(compositions)) {}

    long AttachLibrary(const std::wstring&, bool& attached) override {
        attached = true;
        return 0;
    }
    long Release_Template_() override { return 0; }
    long GetCalculationErrors_(ErrorCounters& counters) override {
        counters = {};
        return 0;
    }
    long Init_Template3_(std::wstring&, std::wstring&, int, long&, const std::wstring&,
                         const std::wstring&) override {
        return 0;
    }
    long CalcProp_(double, double, std::wstring&, int, int, int, const std::wstring&,
                   const std::wstring&, int, int, const std::wstring&, int, int,
                   const std::wstring&, int, std::wstring& results, int, int, std::wstring&,
                   int& err) override {
        results = compositions_;
        return answer(err);
    }
    long CalcEquilibrium_(const std::wstring&, double, double, std::wstring&, int, int,
                          const std::wstring&, const std::wstring&, int, int, double&, double&,
                          double&, double& o4, double& o5, std::wstring& a1, std::wstring& a2,
                          std::wstring& a3, std::wstring& results, int, int, std::wstring&,
                          int& err) override {
        o4 = 0.5;
        o5 = 1;
        a1 = a2 = a3 = results = compositions_;
        return answer(err);
    }
    long SwapGlobalPropertySpec_(const std::wstring&, const std::wstring&, const std::wstring&, int,
                                 const std::wstring&, int, int& err) override {
        return answer(err);
    }

    std::vector<int> handed;  // the error code each call received

private:
    // Each call hands back a code of its own (never 1 or 2, which would fetch counters).
    long answer(int& err) {
        handed.push_back(err);
        err = 10 + static_cast<int>(handed.size());
        return 0;
    }
    std::wstring compositions_;
};

class ScriptedBridge : public BridgeFailure {
protected:
    std::shared_ptr<ScriptedSystem> useSystem(const std::wstring& compositions) {
        auto system = std::make_shared<ScriptedSystem>(compositions);
        host_.externalConnectionSlot() = std::shared_ptr<ITermoSocetLibExeControl>(system);
        return system;
    }
    OvexComputationInterf waterEthanol(const std::wstring& property = L"activityCoefficient") {
        return bridge(arrayOf<std::wstring>({L"WATER", L"ETHANOL"}), arrayOf({0.7, 0.3}), 298.15,
                      101325, property);
    }
};

TEST_F(ScriptedBridge, OneErrorCodeTravelsThroughTheCallsOfACalculation) {
    const struct {
        const char* what;
        void (OvexComputationInterf::*run)();
        std::vector<int> handed;
    } cases[] = {
        // Swap, flash, property of the first liquid, property of the single liquid.
        {"property", &OvexComputationInterf::calculateProperty, {-1, 11, 12, 13}},
        {"property after flash", &OvexComputationInterf::calculatePropertyAfterFlash, {-1, 11}},
        {"two-phase flash", &OvexComputationInterf::calculateEquilibrium, {-1, 11}},
        {"three-phase flash", &OvexComputationInterf::calculateEquilibrium3, {-1, 11}},
    };
    for (const auto& c : cases) {
        const auto system = useSystem(L" $0.25$0.75");
        auto b = waterEthanol();
        (b.*c.run)();
        EXPECT_EQ(system->handed, c.handed) << c.what;
        EXPECT_EQ(b.getProperty().getSize(), 2) << c.what;
    }
    EXPECT_TRUE(messages_.empty());
}

TEST_F(ScriptedBridge, AnAnswerThatIsNotFiniteReachesNoResult) {
    for (const wchar_t* answer : {L" $nan$0.5", L" $0.5$inf", L" $-inf$0.5"}) {
        useSystem(answer);
        auto property = waterEthanol();
        property.calculateProperty();
        EXPECT_EQ(property.getProperty().getSize(), 0) << toUtf8(answer);
        auto afterFlash = waterEthanol();
        afterFlash.calculatePropertyAfterFlash();
        EXPECT_EQ(afterFlash.getProperty().getSize(), 0) << toUtf8(answer);
        auto two = waterEthanol(L"");
        two.calculateEquilibrium();
        EXPECT_EQ(two.getVMoleFraction().getSize(), 0) << toUtf8(answer);
        auto three = waterEthanol(L"");
        three.calculateEquilibrium3();
        EXPECT_EQ(three.getL1MoleFraction().getSize(), 0) << toUtf8(answer);
    }
}

TEST_F(BridgeFailure, AHostsOwnInstallationCheckGivesTheConnectionItsLibrary) {
    OvexComputationInterf probe;
    wchar_t path[OvexComputationInterf::kPathBufferSize];
    ASSERT_TRUE(probe.isOrvanePropertiesInstalled(path));
    EXPECT_EQ(std::wstring(path), root().wstring() + L"/xeq/VelcoThermoSocket.dll");
    auto b = bridge(arrayOf<std::wstring>({L"WATER"}), arrayOf({1.0}));
    ASSERT_NE(external::currentConnection(), nullptr);
    b.calculateEquilibrium();
    EXPECT_EQ(b.getVMoleFraction().getSize(), 1);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(BridgeFailure, ATemplateThatFailsNamesThePackageTheFileAndTheLine) {
    const std::string file = (root() / "templates").string();
    writeTemplate("SHORT", "component WATER 1 2 3\n");
    writeTemplate("PAIR", "component WATER 1 2 3 4 5 6 7\n\nnrtl WATER MERCURY 1 2 3 4 0.3\n");
    writeTemplate("EMPTY", "# nothing here\n");
    const struct {
        const wchar_t* package;
        std::vector<std::string> named;
    } cases[] = {
        {L"SHORT", {"package SHORT", file + "/SHORT.qxt", "line 1", "7 finite numbers"}},
        {L"PAIR", {"package PAIR", file + "/PAIR.qxt", "line 3", "MERCURY"}},
        {L"EMPTY", {"package EMPTY", file + "/EMPTY.qxt", "no component lines"}},
        {L"MISSING", {"package MISSING", "cannot read " + file + "/MISSING.qxt"}},
        {L"../WATERALC", {"package ../WATERALC", "not a template name"}},
    };
    for (const auto& c : cases) {
        messages_.clear();
        auto b = bridge(arrayOf<std::wstring>({L"WATER"}), arrayOf({1.0}), 298.15, 101325, L"",
                        c.package);
        b.calculateEquilibrium();
        ASSERT_FALSE(messages_.empty()) << toUtf8(c.package);
        const Message& shown = messages_.messages().front();
        EXPECT_EQ(shown.title, L"Init_Template3");
        const std::string text = toUtf8(shown.text);
        EXPECT_EQ(text.rfind("Error: Function Init_Template3_ failed (Init_Template3Ex)\n", 0), 0u)
            << text;
        for (const std::string& part : c.named)
            EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    }
}

}  // namespace
}  // namespace qxm::test
