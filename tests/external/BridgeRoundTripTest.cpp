// One calculation, one round trip: the requests written together and answered in order, with
// the results, error codes and failures of the operations made one after another.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "ExternalSystemFixture.h"
#include "external/ExternalCalculation.h"
#include "external/ExternalConnection.h"
#include "external/PipeServerClient.h"
#include "protocol/ArrayText.h"
#include "protocol/ServerMessage.h"
#include "qxmaterial/platform/NumberText.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm::test {
namespace {

using external::EquilibriumCall;
using external::ExternalCalculation;
using external::PropertyCall;
using external::PropertySpecCall;

PipeServerClient& serverClient() {
    auto* client = dynamic_cast<PipeServerClient*>(external::currentConnection().get());
    if (!client) throw std::runtime_error("the bridge has no server client");
    return *client;
}

using BridgeRoundTrip = ExternalSystemTest;

TEST_F(BridgeRoundTrip, OneCalculationIsOneRoundTrip) {
    const auto waterEthanol = arrayOf<std::wstring>({L"WATER", L"ETHANOL"});
    const auto waterButanol = arrayOf<std::wstring>({L"WATER", L"BUTANOL"});
    const auto feed = arrayOf({0.7, 0.3});
    const struct {
        const char* what;
        Array<std::wstring> names;
        double T;
        const wchar_t* property;
        void (OvexComputationInterf::*run)();
        std::size_t roundTrips;
    } cases[] = {
        // The first calculation loads the template in the same round trip.
        {"property after flash", waterEthanol, 298.15, L"activityCoefficient",
         &OvexComputationInterf::calculatePropertyAfterFlash, 1},
        {"two-phase flash", waterEthanol, 355, L"", &OvexComputationInterf::calculateEquilibrium,
         1},
        {"three-phase flash", waterButanol, 298.15, L"",
         &OvexComputationInterf::calculateEquilibrium3, 1},
        // A property after a flash needs the flash's liquid; one liquid needs the feed's too.
        {"property of the first liquid", waterButanol, 298.15, L"activityCoefficient",
         &OvexComputationInterf::calculateProperty, 2},
        {"property of the one liquid", waterEthanol, 298.15, L"activityCoefficient",
         &OvexComputationInterf::calculateProperty, 3},
        // A failure reported by err 2 fetches the counters: one more.
        {"flash of vapour pressures beyond doubles", waterEthanol, 1e6, L"",
         &OvexComputationInterf::calculateEquilibrium, 2},
    };
    for (const auto& c : cases) {
        auto b = bridge(c.names, feed, c.T, 101325, c.property);
        const std::size_t before = serverClient().roundTrips();
        (b.*c.run)();
        EXPECT_EQ(serverClient().roundTrips() - before, c.roundTrips) << c.what;
    }
    EXPECT_TRUE(messages_.empty());
}

// The server's client with the template loaded, for calls made directly.
class RoundTripClient : public ExternalSystemTest {
protected:
    std::unique_ptr<PipeServerClient> startServer() {
        auto client = PipeServerClient::start(QXM_QXTHERMO);
        bool attached = false;
        client->AttachLibrary((root() / "xeq" / "VelcoThermoSocket.dll").wstring(), attached);
        std::wstring program = L"qxthermo", package = L"WATERALC";
        long handle = 0;
        client->Init_Template3_(program, package, 0, handle, L"kilnor:1", L"");
        return client;
    }

    static PropertyCall property(const std::wstring& name) {
        return {.T = 298.15,
                .P = 101325,
                .x = " $0.7$0.3",
                .c = 1,
                .n = 2,
                .nameLen = 9,
                .components = L" $WATER$ETHANOL",
                .property = name,
                .nProp = 1,
                .propLen = 25,
                .phase = L"Liquid",
                .nPhase = 1,
                .phaseLen = 8,
                .mixture = L"Mixture",
                .mixLen = 10,
                .results = " $0$0",
                .capacity = 2,
                .expected = 2,
                .status = " $0$0"};
    }
    static EquilibriumCall flash() {
        return {.flashType = L"TP",
                .T = 355,
                .P = 101325,
                .x = " $0.5$0.5",
                .n = 2,
                .nameLen = 9,
                .components = L" $WATER$ETHANOL",
                .nProp = 0,
                .propLen = 25,
                .a1 = " $0$0",
                .a2 = " $0$0",
                .a3 = " $0$0",
                .results = " $0$0",
                .capacity = 2,
                .status = " $0$0"};
    }

    // The calls made together on one server and one after another on another: the statuses
    // and the error code must agree.
    static void expectSameAsOneByOne(std::unique_ptr<PipeServerClient> together,
                                     std::unique_ptr<PipeServerClient> alone,
                                     ExternalCalculation calculation,
                                     const std::vector<long>& results, int err) {
        ExternalCalculation oneByOne = calculation;
        together->callTogether(calculation);
        for (auto& call : oneByOne.calls) {
            ExternalCalculation single;
            single.err = oneByOne.err;
            single.calls = {call};
            alone->callTogether(single);
            call = single.calls.front();
            oneByOne.err = single.err;
        }
        std::vector<long> made, madeAlone;
        for (const auto& call : calculation.calls) made.push_back(call.result);
        for (const auto& call : oneByOne.calls) madeAlone.push_back(call.result);
        EXPECT_EQ(made, results);
        EXPECT_EQ(madeAlone, results);
        EXPECT_EQ(calculation.err, err);
        EXPECT_EQ(oneByOne.err, err);
        EXPECT_EQ(together->roundTrips(), alone->roundTrips() - calculation.calls.size() + 1);
    }
};

TEST_F(RoundTripClient, AFailedCallInTheMiddleHandsItsErrorCodeOn) {
    // An unknown property fails and hands back the code it was handed: the code of the call
    // before it, passed on by the server; the calls after a failure are made as alone.
    const struct {
        const char* what;
        std::vector<external::ExternalCall> calls;
        std::vector<long> results;
        int err;
    } cases[] = {
        {"two failures", {{property(L"viscosity")}, {property(L"viscosity")}}, {-1, -1}, 5},
        {"a flash, then a failure", {{flash()}, {property(L"viscosity")}}, {0, -1}, 0},
        {"the setting, a failure, a flash",
         {{PropertySpecCall{}}, {property(L"viscosity")}, {flash()}},
         {0, -1, 0},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExternalCalculation calculation;
        calculation.err = 5;
        calculation.calls = c.calls;
        expectSameAsOneByOne(startServer(), startServer(), calculation, c.results, c.err);
    }
}

TEST_F(RoundTripClient, AReplyThatIsNoReplyStopsTheCalculationThere) {
    // The server answers the first request, then garbage: the calls from there fail, the
    // error code is the first reply's, and nothing waits for the server that was stopped.
    const std::string server = writeServerScript(
        "half.sh", "read line; printf '2\\n1:0\\n1:7\\nthis is no reply\\n'; exec sleep 30");
    const auto start = [&] {
        return PipeServerClient::start(server, std::chrono::milliseconds(300));
    };
    ExternalCalculation calculation;
    calculation.calls = {{PropertySpecCall{}}, {property(L"activityCoefficient")}, {flash()}};
    auto together = start();
    const auto begun = std::chrono::steady_clock::now();
    together->callTogether(calculation);
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(5));
    EXPECT_EQ(calculation.calls[0].result, 0);
    EXPECT_EQ(calculation.calls[1].result, PipeServerClient::kFailed);
    EXPECT_EQ(calculation.calls[2].result, PipeServerClient::kFailed);
    EXPECT_EQ(calculation.err, 7);
    EXPECT_FALSE(together->isAlive());
    // The same server asked one call at a time fails at the same call.
    int err = -1;
    auto alone = start();
    EXPECT_EQ(alone->SwapGlobalPropertySpec_(L"", L"", L"", -1, L"", -1, err), 0);
    std::wstring x = L" $0.7$0.3", results = L" $0$0", status = L" $0$0";
    EXPECT_EQ(
        alone->CalcProp_(298.15, 101325, x, 1, 2, 9, L" $WATER$ETHANOL", L"activityCoefficient", 1,
                         25, L"Liquid", 1, 8, L"Mixture", 10, results, 2, 2, status, err),
        PipeServerClient::kFailed);
    EXPECT_EQ(err, 7);
}

TEST_F(RoundTripClient, RequestsAreTheBytesOfTheirFields) {
    // Each field as it was made on its own: wide texts in UTF-8, numbers as formatNumber
    // writes them, array texts as they are, the error code, then "^" for the ones after.
    const auto recorded = dir_.file("requests");
    const std::string server =
        writeServerScript("record.sh", "exec cat > '" + recorded.string() + "'");
    auto client = PipeServerClient::start(server, std::chrono::milliseconds(300));
    auto equilibrium = flash();
    equilibrium.o = {0.1, 1e-300, -2, 0, 7};
    ExternalCalculation calculation;
    calculation.err = 5;
    calculation.calls = {
        {PropertySpecCall{.propertySpec = L"IDEAL", .chemistryID = L"C-1\u00e9", .flag = 0}},
        {property(L"activityCoefficient")},
        {equilibrium}};
    client->callTogether(calculation);  // nothing answers
    client.reset();
    const auto n = [](double value) { return formatNumber(value); };
    const std::string expected = encodeMessage({"SwapGlobalPropertySpec_", "IDEAL", "",
                                                toUtf8(L"C-1\u00e9"), "0", "", "-1", "5"}) +
                                 encodeMessage({"CalcProp_",
                                                n(298.15),
                                                n(101325),
                                                " $0.7$0.3",
                                                "1",
                                                "2",
                                                "9",
                                                " $WATER$ETHANOL",
                                                "activityCoefficient",
                                                "1",
                                                "25",
                                                "Liquid",
                                                "1",
                                                "8",
                                                "Mixture",
                                                "10",
                                                " $0$0",
                                                "2",
                                                "2",
                                                " $0$0",
                                                "^"}) +
                                 encodeMessage({"CalcEquilibrium_",
                                                "TP",
                                                n(355),
                                                n(101325),
                                                " $0.5$0.5",
                                                "2",
                                                "9",
                                                " $WATER$ETHANOL",
                                                "",
                                                "0",
                                                "25",
                                                n(0.1),
                                                n(1e-300),
                                                n(-2),
                                                n(0),
                                                n(7),
                                                " $0$0",
                                                " $0$0",
                                                " $0$0",
                                                " $0$0",
                                                "2",
                                                "0",
                                                " $0$0",
                                                "^"});
    std::ifstream written(recorded, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), expected);
    EXPECT_EQ(calculation.calls.back().result, PipeServerClient::kFailed);
}

TEST_F(BridgeRoundTrip, AFailingCallInsideACalculationShowsWhatItShowedAlone) {
    // The template cannot be read: its message, then the calculation's own, as before.
    writeTemplate("BROKEN", "component WATER 1 2 3\n");
    auto b = bridge(arrayOf<std::wstring>({L"WATER"}), arrayOf({1.0}), 298.15, 101325,
                    L"activityCoefficient", L"BROKEN");
    b.calculatePropertyAfterFlash();
    ASSERT_EQ(messages_.messages().size(), 2u);
    EXPECT_EQ(messages_.messages()[0].title, L"Init_Template3");
    EXPECT_EQ(messages_.messages()[1].text, L"Error: Function CalcProp_ failed (CalcPropEx)");
    EXPECT_EQ(b.getProperty().getSize(), 0);
}

// The flashes answer as they did when Rachford-Rice was solved by bisection alone: the
// compositions to the six digits of the array text, the phase amounts within 1e-12.
TEST_F(BridgeRoundTrip, FlashesAnswerAsBefore) {
    const struct {
        std::vector<std::wstring> names;
        std::vector<double> feed;
        double T, P;
        bool threePhase;
        double vaporFraction, l2Fraction;
        std::vector<double> l1, l2, vapor;
    } cases[] = {
        {{L"WATER", L"ETHANOL"},
         {0.5, 0.5},
         355,
         101325,
         false,
         0.76420279700875104,
         0,
         {},
         {},
         {0.428007, 0.571993}},
        {{L"WATER", L"ETHANOL"},
         {0.9, 0.1},
         365,
         101325,
         false,
         0.25270515728654841,
         0,
         {},
         {},
         {0.716599, 0.283401}},
        {{L"WATER", L"ETHANOL", L"BUTANOL"},
         {0.5, 0.3, 0.2},
         360,
         101325,
         false,
         0.29543928359124338,
         0,
         {},
         {},
         {0.501778, 0.397524, 0.100698}},
        {{L"WATER", L"ETHANOL", L"BUTANOL"},
         {0.5, 0.3, 0.2},
         400,
         101325,
         false,
         1,
         0,
         {},
         {},
         {0.5, 0.3, 0.2}},
        {{L"WATER", L"BUTANOL"},
         {0.7, 0.3},
         298.15,
         101325,
         true,
         0,
         0.89835834322896568,
         {0.996382, 0.00361773},
         {0.666467, 0.333533},
         {0.86454, 0.13546}},
        {{L"WATER", L"BUTANOL"},
         {0.7, 0.3},
         366,
         101325,
         true,
         0,
         0.81341432186641738,
         {0.987571, 0.0124291},
         {0.634035, 0.365965},
         {0.7741, 0.2259}},
        {{L"WATER", L"BUTANOL"},
         {0.8, 0.2},
         367.5,
         101325,
         true,
         0.86800436279552218,
         -9.0905061256307818e-13,
         {0.987281, 0.0127194},
         {0.634036, 0.365964},
         {0.772712, 0.227288}},
        {{L"WATER", L"BUTANOL"},
         {0.7, 0.3},
         366.5,
         101325,
         true,
         0.56946714530982545,
         0,
         {0.609874, 0.390126},
         {0.609874, 0.390126},
         {0.768138, 0.231862}},
        {{L"WATER", L"BUTANOL"},
         {0.7, 0.3},
         366.8,
         101325,
         true,
         0.70857083992920478,
         0,
         {0.563857, 0.436143},
         {0.563857, 0.436143},
         {0.755994, 0.244006}},
    };
    for (const auto& c : cases) {
        Array<std::wstring> names;
        Array<double> feed;
        for (const auto& name : c.names) names.add(name);
        for (const double z : c.feed) feed.add(z);
        auto b = bridge(names, feed, c.T, c.P);
        c.threePhase ? b.calculateEquilibrium3() : b.calculateEquilibrium();
        const std::string what = toUtf8(c.names.back()) + " at " + std::to_string(c.T);
        EXPECT_NEAR(b.getVaporFraction(), c.vaporFraction, 1e-12) << what;
        EXPECT_NEAR(b.getL2Fraction(), c.l2Fraction, 1e-12) << what;
        const auto expectComposition = [&](const Array<double>& got,
                                           const std::vector<double>& expected) {
            ASSERT_EQ(got.getSize(), static_cast<int>(expected.size())) << what;
            for (std::size_t i = 0; i < expected.size(); ++i)
                EXPECT_NEAR(got[static_cast<int>(i)], expected[i], 1.5e-6 * expected[i]) << what;
        };
        expectComposition(b.getL1MoleFraction(), c.l1);
        expectComposition(b.getL2MoleFraction(), c.l2);
        expectComposition(b.getVMoleFraction(), c.vapor);
    }
    EXPECT_TRUE(messages_.empty());
}

// A host may start a calculation of its own from the notification before one: each keeps its
// own working arrays and calls, then and in the calculations after it.
TEST_F(BridgeRoundTrip, ACalculationStartedFromTheHostsNotificationKeepsItsOwnWork) {
    struct NestingHost : CountingHost {
        void notifyBeforeExternalCalculation() override {
            if (++notifications % 2 == 0) return;  // the inner calculation's own notification
            auto inner = OvexComputationInterf(L"WATERALC", L"", L"Liquid", 298.15, 101325,
                                               arrayOf<std::wstring>({L"WATER", L"BUTANOL"}),
                                               arrayOf({0.7, 0.3}), L"");
            inner.calculateEquilibrium3();
            innerL2Fractions.push_back(inner.getL2Fraction());
        }
        std::vector<double> innerL2Fractions;
    } host;
    for (int round = 0; round < 2; ++round) {
        auto outer = bridge(arrayOf<std::wstring>({L"WATER", L"ETHANOL", L"BUTANOL"}),
                            arrayOf({0.5, 0.3, 0.2}), 360);
        outer.calculateEquilibrium();
        EXPECT_NEAR(outer.getVaporFraction(), 0.29543928359124338, 1e-12) << round;
        ASSERT_EQ(outer.getVMoleFraction().getSize(), 3) << round;
        EXPECT_NEAR(outer.getVMoleFraction()[2], 0.100698, 1e-6) << round;
    }
    ASSERT_EQ(host.innerL2Fractions.size(), 2u);
    for (const double share : host.innerL2Fractions) EXPECT_NEAR(share, 0.89835834322896568, 1e-12);
    EXPECT_TRUE(messages_.empty());
}

// The messages in a file a server's traffic was copied to, once count of them are there.
MessageFields nthMessageIn(const std::filesystem::path& file, std::size_t index) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::string_view rest = bytes;
        MessageFields fields;
        std::size_t used = 0;
        for (std::size_t i = 0; decodeMessage(rest, fields, used) == DecodeResult::Complete; ++i) {
            if (i == index) return fields;
            rest.remove_prefix(used);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    throw std::runtime_error("no message " + std::to_string(index) + " in " + file.string());
}

// A calculation's second call sends on the results and status its first call was handed,
// every slot of them: a server that answers the property of the first liquid with results and
// a status of its own.
TEST_F(BridgeRoundTrip, ALaterCallSendsOnTheResultsTheCallBeforeItWasHanded) {
    const std::vector<std::pair<std::string, MessageFields>> replies = {
        {"attach", {"0", "1"}},
        {"template", {"0", "qxthermo", "WATERALC", "1"}},
        {"setting", {"0", "0"}},
        {"flash",
         {"0", " $0.7$0.3", "0", "0", "0", "0", "0.5", " $0.6$0.4", " $0.8$0.2", " $0.5$0.5",
          " $1.5$2.5$3.5$4.5", " $0$0$7", "0"}},
        {"property", {"0", " $0.6$0.4", " $1.1$1.2", " $0", "0"}}};
    std::string script;
    for (const auto& [name, fields] : replies) {
        std::ofstream(dir_.file(name), std::ios::binary) << encodeMessage(fields);
        script += " " + name;
    }
    // Reads each request a line at a time into the record, then answers it.
    const auto recorded = dir_.file("requests");
    install(writeServerScript(
        "answers.sh", "cd '" + dir_.file("").string() + "'; for reply in" + script +
                          "; do read n; echo \"$n\" >> requests; i=0; while [ $i -lt $n ]; do "
                          "IFS= read -r f; printf '%s\\n' \"$f\" >> requests; i=$((i+1)); "
                          "done; cat $reply; done; exec sleep 30"));
    auto b = bridge(arrayOf<std::wstring>({L"WATER", L"BUTANOL"}), arrayOf({0.7, 0.3}), 298.15,
                    101325, L"activityCoefficient");
    b.calculateProperty();
    ASSERT_EQ(b.getProperty().getSize(), 2);
    EXPECT_EQ(b.getProperty()[1], 1.2);
    const MessageFields property = nthMessageIn(recorded, 4);
    ASSERT_EQ(property.front(), "CalcProp_");
    std::vector<double> results(100);
    std::vector<int> status(100);
    readDoubles(replies[3].second[10], results.data(), 100);
    readInts(replies[3].second[11], status.data(), 100);
    std::string resultsText, statusText;
    appendDoubleArrayText(resultsText, results.data(), 100);
    appendIntArrayText(statusText, status.data(), 100);
    EXPECT_EQ(property[16], resultsText);
    EXPECT_EQ(property[19], statusText);
    EXPECT_TRUE(messages_.empty());
}

}  // namespace
}  // namespace qxm::test
