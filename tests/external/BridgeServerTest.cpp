// The bridge against the real property server, started as a child process.
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "ExternalSystemFixture.h"
#include "external/ExternalConnection.h"
#include "external/PipeServerClient.h"

namespace qxm::test {
namespace {

// Goes through the shared current connection to the child's process id. With no connection, or one
// that is not a PipeServerClient, the cast gives null and the result is -1, so two calls compare
// equal while no server is running.
pid_t serverProcess() {
    const auto connection = external::currentConnection();
    const auto* client = dynamic_cast<const PipeServerClient*>(connection.get());
    return client ? client->processId() : -1;
}

using BridgeServer = ExternalSystemTest;

// Three compositions cover both pure ends and a mixture, and the server's coefficients are
// compared with the NRTL equation worked out in the test. No equilibrium call comes first;
// calculatePropertyAfterFlash is enough by itself for a property.
TEST_F(BridgeServer, ActivityCoefficientsAreNrtlOfTheTemplate) {
    for (const double x : {0.0, 0.3, 1.0}) {
        auto b = bridge(arrayOf<std::wstring>({L"ETHANOL", L"WATER"}), arrayOf({x, 1 - x}), 298.15,
                        101325, L"activityCoefficient");
        b.calculatePropertyAfterFlash();
        const auto gamma = b.getProperty();
        // This has to be an ASSERT, because the elements are indexed just below.
        ASSERT_EQ(gamma.getSize(), 2) << x;
        const double T = 298.15;
        // At 298.15 K the two interaction terms come to -0.8009 + 0.8257 = 0.0248 and 3.4578 -
        // 1.9657 = 1.4921; 0.3 is the non-randomness factor.
        const auto [g1, g2] = binaryNrtl(x, -0.8009 + 246.18 / T, 3.4578 - 586.0809 / T, 0.3);
        // The tolerance is scaled by the expected value, so it stays a relative 1e-5 for large and
        // small coefficients alike.
        EXPECT_NEAR(gamma[0], g1, 1e-5 * g1) << x;
        EXPECT_NEAR(gamma[1], g2, 1e-5 * g2) << x;
        for (const double share : b.getL1MoleFraction()) EXPECT_EQ(share, 0);
    }
    // Infinite dilution at 25 °C as published with the parameters.
    auto dilute = bridge(arrayOf<std::wstring>({L"ETHANOL", L"WATER"}), arrayOf({0.0, 1.0}), 298.15,
                         101325, L"activityCoefficient");
    dilute.calculatePropertyAfterFlash();
    // Worked by hand, the limit is ln g = 1.4921 + 0.0248 * exp(-0.3 * 0.0248) = 1.5167, which
    // gives g of about 4.557.
    EXPECT_NEAR(dilute.getProperty()[0], 4.557085, 1e-5);
    EXPECT_TRUE(messages_.empty());
    // Four calculations have run by now, three in the loop and the dilute one.
    EXPECT_GE(host_.notifications, 4);
}

TEST_F(BridgeServer, WaterButanolSplitsIntoTwoLiquids) {
    auto b = bridge(arrayOf<std::wstring>({L"WATER", L"BUTANOL"}), arrayOf({0.7, 0.3}));
    b.calculateEquilibrium3();
    ASSERT_EQ(b.getL1MoleFraction().getSize(), 2);
    const auto water = b.getL1MoleFraction(), organic = b.getL2MoleFraction();
    EXPECT_GT(water[0], 0.9);     // the aqueous liquid, richer in the first component
    EXPECT_LT(organic[0], 0.75);  // the butanol-rich liquid
    EXPECT_GT(b.getL2Fraction(), 0.05);
    EXPECT_LT(b.getL2Fraction(), 0.95);
    // With no vapour the two liquids make up the whole feed, which is why the balance below can
    // take 1 - l2 as the share of the first liquid.
    EXPECT_EQ(b.getVaporFraction(), 0);
    // The split keeps the mass balance (to the six digits of the array text).
    const double l2 = b.getL2Fraction();
    // Example of the balance: liquids with 0.98 and 0.50 water and l2 = 0.5833 give 0.4167 * 0.98
    // + 0.5833 * 0.50 = 0.70, the water in the feed.
    EXPECT_NEAR((1 - l2) * water[0] + l2 * organic[0], 0.7, 1e-5);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(BridgeServer, OneLiquidReportsFeedPropertiesAndZeroShares) {
    auto flash = bridge(arrayOf<std::wstring>({L"WATER", L"ETHANOL"}), arrayOf({0.7, 0.3}));
    flash.calculateEquilibrium3();
    EXPECT_EQ(flash.getL2Fraction(), 0);  // o5 = 1

    auto property = bridge(arrayOf<std::wstring>({L"WATER", L"ETHANOL"}), arrayOf({0.7, 0.3}),
                           298.15, 101325, L"activityCoefficient");
    property.calculateProperty();
    ASSERT_EQ(property.getProperty().getSize(), 2);
    // The reference function takes ethanol first, while the bridge was given water first. Hence x
    // is 0.3 here and the pair is compared crosswise below, which shows that results follow the
    // caller's component order.
    const auto [gEthanol, gWater] =
        binaryNrtl(0.3, -0.8009 + 246.18 / 298.15, 3.4578 - 586.0809 / 298.15, 0.3);
    EXPECT_NEAR(property.getProperty()[0], gWater, 1e-5);
    EXPECT_NEAR(property.getProperty()[1], gEthanol, 1e-5);
    EXPECT_EQ(property.getL1MoleFraction()[0], 0);
    EXPECT_EQ(property.getL1MoleFraction()[1], 0);
}

TEST_F(BridgeServer, TwoPhaseFlashOfBoilingWaterEthanol) {
    // The temperature must lie between the bubble and dew points of the equal mixture; outside
    // that range one phase disappears and the strict bounds on the vapour fraction fail.
    auto b = bridge(arrayOf<std::wstring>({L"WATER", L"ETHANOL"}), arrayOf({0.5, 0.5}), 355);
    b.calculateEquilibrium();
    ASSERT_EQ(b.getVMoleFraction().getSize(), 2);
    EXPECT_GT(b.getVaporFraction(), 0);
    EXPECT_LT(b.getVaporFraction(), 1);
    EXPECT_GT(b.getVMoleFraction()[1], 0.5);  // the vapour is richer in ethanol
    EXPECT_EQ(b.getProperty().getSize(), 2);  // no property asked: zeros
    b.calculateEquilibrium();
    // A second calculation on the same object adds its two vapour shares to the first two instead
    // of replacing them, so the size is 4.
    EXPECT_EQ(b.getVMoleFraction().getSize(), 4);
}

// The loaded template's name is static state shared by bridge objects. Deleting the file makes a
// reload visible: the second object succeeds without it, and the third fails once the state has
// been reset.
TEST_F(BridgeServer, TheTemplateIsLoadedOncePerPackage) {
    auto first = bridge(arrayOf<std::wstring>({L"WATER"}), arrayOf({1.0}));
    first.calculateEquilibrium();
    EXPECT_EQ(OvexComputationInterf::_PreviousTemplate, L"WATERALC");
    // A template that has gone from disk is not read again while it is loaded.
    std::filesystem::remove(root() / "templates" / "WATERALC.qxt");
    auto second = bridge(arrayOf<std::wstring>({L"WATER"}), arrayOf({1.0}));
    second.calculateEquilibrium();
    EXPECT_TRUE(messages_.empty());
    // Forgetting the loaded name forces the next calculation to read the template again, and the
    // file is now gone.
    OvexComputationInterf::resetTemplate();
    auto third = bridge(arrayOf<std::wstring>({L"WATER"}), arrayOf({1.0}));
    third.calculateEquilibrium();
    ASSERT_FALSE(messages_.empty());
    // The first message is checked because the template step is where the failure begins; later
    // steps may add messages of their own.
    EXPECT_EQ(messages_.messages().front().title, L"Init_Template3");
    EXPECT_EQ(messages_.messages().front().icon, MessageIcon::Error);
}

TEST_F(BridgeServer, BadInputGivesTheMessageAndNoResult) {
    struct Case {
        const char* what;
        Array<std::wstring> names;
        Array<double> fractions;
        double T;
    };
    const Case cases[] = {
        {"name over 8 characters", arrayOf<std::wstring>({L"WATERWATER"}), arrayOf({1.0}), 300},
        {"unknown component", arrayOf<std::wstring>({L"MERCURY"}), arrayOf({1.0}), 300},
        {"fractions summing to 0", arrayOf<std::wstring>({L"WATER"}), arrayOf({0.0}), 300},
        {"fractions above 1", arrayOf<std::wstring>({L"WATER", L"ETHANOL"}), arrayOf({0.7, 0.6}),
         300},
        {"NaN temperature", arrayOf<std::wstring>({L"WATER"}), arrayOf({1.0}), std::nan("")},
    };
    for (const auto& c : cases) {
        // Clearing here ties the messages checked below to the current row.
        messages_.clear();
        auto b = bridge(c.names, c.fractions, c.T, 101325, L"activityCoefficient");
        b.calculateProperty();
        EXPECT_EQ(b.getProperty().getSize(), 0) << c.what;
        ASSERT_FALSE(messages_.empty()) << c.what;
        // The text names the equilibrium step although calculateProperty was called: the flash
        // runs first and its failure ends the calculation. Only the last message is compared, so
        // others may come before it.
        EXPECT_EQ(messages_.texts().back(),
                  L"Error: Function CalcEquilibrium_ failed (CalcEquilibriumEx)")
            << c.what;
    }
    messages_.clear();
    auto unknownProperty =
        bridge(arrayOf<std::wstring>({L"WATER"}), arrayOf({1.0}), 300, 101325, L"viscosity");
    unknownProperty.calculatePropertyAfterFlash();
    EXPECT_EQ(unknownProperty.getProperty().getSize(), 0);
    // Here the whole list is compared. The components and fractions are valid, so the property
    // step is the one that fails, and it reports once.
    EXPECT_EQ(messages_.texts(),
              std::vector<std::wstring>{L"Error: Function CalcProp_ failed (CalcPropEx)"});
}

TEST_F(BridgeServer, AServerKilledMidCallFailsAndTheNextObjectReconnects) {
    auto before = bridge(arrayOf<std::wstring>({L"WATER"}), arrayOf({1.0}));
    const pid_t first = serverProcess();
    // Stops the test before the kill if there is no server: kill with -1 would signal every
    // process the user may signal.
    ASSERT_GT(first, 0);
    ::kill(first, SIGKILL);
    // The object was built while the server lived, so its call meets a dead peer. It must come
    // back with an error message and empty results.
    before.calculateEquilibrium3();
    EXPECT_EQ(before.getL1MoleFraction().getSize(), 0);
    ASSERT_FALSE(messages_.empty());
    EXPECT_EQ(messages_.messages().back().icon, MessageIcon::Error);

    messages_.clear();
    auto after = bridge(arrayOf<std::wstring>({L"WATER", L"BUTANOL"}), arrayOf({0.7, 0.3}));
    // Checked before any calculation, since constructing the object is what replaces the dead
    // connection.
    EXPECT_NE(serverProcess(), first);
    after.calculateEquilibrium3();
    EXPECT_EQ(after.getL1MoleFraction().getSize(), 2);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(BridgeServer, AServerThatExitsBetweenCalculationsIsStartedAgainForTheNextObject) {
    auto before = bridge(arrayOf<std::wstring>({L"WATER"}), arrayOf({1.0}));
    before.calculateEquilibrium3();
    // Proves the first server really answered before it is killed.
    ASSERT_EQ(before.getL1MoleFraction().getSize(), 1);
    const pid_t first = serverProcess();
    ::kill(first, SIGKILL);
    // The exit reaches the connection without any call failing; the deadline only keeps a
    // connection that never notices from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The dead connection stays stored until another object is built, so it can be polled here.
    // Building the next object before the loss is noticed would test the mid-call case instead.
    while (external::currentConnection()->isAlive() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    auto after = bridge(arrayOf<std::wstring>({L"WATER", L"BUTANOL"}), arrayOf({0.7, 0.3}));
    EXPECT_NE(serverProcess(), first);
    after.calculateEquilibrium3();
    EXPECT_EQ(after.getL1MoleFraction().getSize(), 2);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(BridgeServer, AProcessForkedFromAHostWithAConnectionCanLetItGo) {
    auto b = bridge(arrayOf<std::wstring>({L"WATER"}), arrayOf({1.0}));
    ASSERT_NE(external::currentConnection(), nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // Fork copies the connection object but only the calling thread, so letting go must finish
        // without help from the host's other threads and must leave the host's server running.
        external::storeConnection(nullptr);  // as the child's exit would
        ::_exit(0);
    }
    // The value -1 does not decode as a normal exit, so a child that never finishes fails the
    // check below.
    int status = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // With WNOHANG, waitpid returns 0 while the child still runs, which lets the loop keep to its
    // deadline.
    while (::waitpid(child, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (std::chrono::steady_clock::now() >= deadline) ::kill(child, SIGKILL);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The host's server is still its own and still watched.
    const pid_t server = serverProcess();
    auto after = bridge(arrayOf<std::wstring>({L"WATER", L"BUTANOL"}), arrayOf({0.7, 0.3}));
    after.calculateEquilibrium3();
    EXPECT_EQ(after.getL1MoleFraction().getSize(), 2);
    // The same process id after a successful calculation shows that the server was kept and not
    // quietly restarted.
    EXPECT_EQ(serverProcess(), server);
    ::kill(server, SIGKILL);
    const auto noticed = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (external::currentConnection()->isAlive() && std::chrono::steady_clock::now() < noticed)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Killing the server shows that the host still notices its exit after the child has released
    // its copy.
    EXPECT_FALSE(external::currentConnection()->isAlive());
}

TEST_F(BridgeServer, NoInstallationEntryMeansNothingStartsAndNothingShows) {
    install(QXM_QXTHERMO, "9.9");  // the entry is for another version
    auto b = bridge(arrayOf<std::wstring>({L"WATER"}), arrayOf({1.0}));
    EXPECT_FALSE(b.isInstalled());
    EXPECT_EQ(external::currentConnection(), nullptr);
    // Without a connection the calculations return quietly, with no result, message or
    // notification.
    b.calculateEquilibrium3();
    b.calculateProperty();
    EXPECT_EQ(b.getProperty().getSize(), 0);
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(host_.notifications, 0);
}

TEST_F(BridgeServer, AServerThatCannotAttachShowsTheConnectionMessageOnce) {
    std::filesystem::remove_all(root() / "templates");
    auto b = bridge(arrayOf<std::wstring>({L"WATER"}), arrayOf({1.0}));
    // Being installed depends on the entry, not on a working connection, so it stays true although
    // attaching failed.
    EXPECT_TRUE(b.isInstalled());
    EXPECT_EQ(external::currentConnection(), nullptr);
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(messages_.messages()[0].title, L"OvexComputationInterf");
    EXPECT_EQ(messages_.messages()[0].text,
              L"Error: In function OvexComputationInterf() - failed get pointer to exe "
              L"(mpITemoSocetLibAccessControl = NULL) ");
    // The constructor has already reported the failure; a calculation on the unconnected object
    // must not repeat it.
    b.calculateEquilibrium3();
    EXPECT_EQ(messages_.messages().size(), 1u);
}

TEST_F(BridgeServer, AServerThatIsNoExecutableFileIsNotStarted) {
    // The values include a directory, which can carry execute permission without being a program,
    // and a path where no file exists.
    for (const std::string& server :
         {std::string(), dir_.path().string(), dir_.file("none").string()}) {
        install(server);
        auto b = bridge(arrayOf<std::wstring>({L"WATER"}), arrayOf({1.0}));
        EXPECT_EQ(external::currentConnection(), nullptr) << server;
    }
    // Checked after the loop, so it covers the whole list: a server that cannot be started stays
    // silent, unlike one that starts and fails to attach.
    EXPECT_TRUE(messages_.empty());
}

TEST_F(BridgeServer, LoadingAMissingLibraryShowsTheMessage) {
    OvexComputationInterf b;
    EXPECT_FALSE(b.loadOrvanePropertiesLibrary(L"/nonexistent/libmissing.so"));
    EXPECT_EQ(messages_.texts(), std::vector<std::wstring>{L"Could not load Orvane properties"});
}

// Servers that misbehave, behind the client directly with a short timeout.
class MisbehavingServer : public ExternalSystemTest {
protected:
    // Runs the shell body as the server and makes one attach call with a 300 ms limit. If the
    // client cannot start it returns 0, which the caller's check for a negative status rejects.
    long attach(const std::string& body) {
        auto client = PipeServerClient::start(writeServerScript("server.sh", body),
                                              std::chrono::milliseconds(300));
        if (!client) return 0;
        bool attached = false;
        const long status = client->AttachLibrary(L"/x/xeq/lib", attached);
        // Read now because the client is local and is gone once this returns.
        alive_ = client->isAlive();
        return status;
    }
    bool alive_ = true;
};

TEST_F(MisbehavingServer, EachFailsTheCallWithoutHangOrSignal) {
    // Using exec replaces the shell, so the started process is itself the one that hangs or
    // floods. In the two answering rows the final sleep keeps the pipe open well past the timeout,
    // so the reply is what fails and not an end of file.
    const struct {
        const char* what;
        const char* body;
    } cases[] = {
        {"exits", "exit 0"},
        {"hangs", "exec sleep 30"},
        {"floods", "exec yes"},
        {"answers garbage", "read line; echo 'this is no reply'; sleep 30"},
        {"answers the wrong shape", "read a; read b; read c; printf '1\\n1:0\\n'; sleep 30"},
    };
    for (const auto& c : cases) {
        EXPECT_LT(attach(c.body), 0) << c.what;
        // A failed exchange also ends the connection, even where the script would have gone on
        // sleeping.
        EXPECT_FALSE(alive_) << c.what;
    }
}

}  // namespace
}  // namespace qxm::test
