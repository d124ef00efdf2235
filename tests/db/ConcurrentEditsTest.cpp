/*
 * These tests check that editors of one material do not undo each other's work. In the first two,
 * record objects in one process read the same rows, then edit and update in turn, and a fresh open
 * shows whether both sides' changes were kept. In the last, threads run the qxmat program against
 * one database file at once, and a record set reads the outcome after they have joined. The
 * fixture supplies a scratch database and records messages, and it destroys the shared record
 * objects between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "SchemaDatabase.h"
#include "TestSupport.h"
#include "qxmaterial/db/CMaterialSet.h"
#include "qxmaterial/db/CQXPureCompPropertiesSet.h"
#include "qxmaterial/db/CQXThermoPropertiesSet.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/WideString.h"

namespace {

using qxm::test::CommandRun;
using qxm::test::runQxmat;
using qxm::test::SchemaDatabase;

// A record object of the host's own beside the singleton: another editor of the same rows.
template <class Set>
struct OtherRecord : Set {
    OtherRecord() = default;
};

// qxmat gave up waiting for another writer's lock, and changed nothing.
bool refusedOnTheLock(const CommandRun& run) {
    // Status 1 alone could mean another failure, so the message must match too; otherwise the
    // retry loop would hide real errors.
    return run.status == 1 && run.output.find("database is locked") != std::string::npos;
}

class ConcurrentEditsTest : public ::testing::Test {
protected:
    // The body of a destructor runs before the members go, so the singletons are destroyed while
    // db and messages still exist.
    ~ConcurrentEditsTest() override {
        CQXPureCompPropertiesSet::Destroy();
        CQXThermoPropertiesSet::Destroy();
        CMaterialSet::Destroy();
    }

    SchemaDatabase db;
    qxm::RecordingMessageHandler messages;
};

// Both records read the material before either writes; each then changes its own members.
TEST_F(ConcurrentEditsTest, TwoRecordObjectsKeepEachOthersChanges) {
    db.addMaterial(10, L"Ethanol", 1, L"", L"EtOH");
    db.setProperty(10, 31, 513.9, L"K");
    db.setProperty(10, 32, 61.4, L"bar");
    db.setProperty(10, 71, 112, L"J/kmole-K");
    db.setProperty(10, 138, 74.5);

    CQXPureCompPropertiesSet& first = *CQXPureCompPropertiesSet::Instance();
    OtherRecord<CQXPureCompPropertiesSet> second;
    CQXThermoPropertiesSet& thermo = *CQXThermoPropertiesSet::Instance();
    OtherRecord<CQXThermoPropertiesSet> otherThermo;
    // The four opens come before the first Edit, so every object holds the old values of what the
    // others are about to change.
    ASSERT_TRUE(first.OpenSet(10, L"", L""));
    ASSERT_TRUE(second.OpenSet(10, L"", L""));
    ASSERT_TRUE(thermo.OpenSet(10, L"", L""));
    ASSERT_TRUE(otherThermo.OpenSet(10, L"", L""));

    first.Edit();
    first.TCrit = 514;
    first.MaterialName = L"Ethyl alcohol";
    ASSERT_TRUE(first.Update());
    // This object still holds the critical temperature as read, 513.9. If Update wrote back
    // members that were not changed, it would undo the 514 just stored.
    second.Edit();
    second.PCrit = 6.14e6;
    second.PCritUOM = L"Pa";
    second.Alias = L"C2H5OH";
    ASSERT_TRUE(second.Update());
    thermo.Edit();
    thermo.ConstHeatCapacity = 113;
    ASSERT_TRUE(thermo.Update());
    otherThermo.Edit();
    otherThermo.AntParam[0] = 75;
    ASSERT_TRUE(otherThermo.Update());

    // The singleton has not seen what the other object wrote, so it must be opened again before
    // the checks.
    ASSERT_TRUE(first.OpenSet(10, L"", L""));
    EXPECT_EQ(first.TCrit, 514);
    EXPECT_EQ(first.PCrit, 6.14e6);
    EXPECT_EQ(first.PCritUOM, L"Pa");
    EXPECT_EQ(first.MaterialName, L"Ethyl alcohol");
    EXPECT_EQ(first.Alias, L"C2H5OH");
    ASSERT_TRUE(thermo.OpenSet(10, L"", L""));
    EXPECT_EQ(thermo.ConstHeatCapacity, 113);
    EXPECT_EQ(thermo.AntParam[0], 75);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ConcurrentEditsTest, TwoMaterialSetsKeepEachOthersChanges) {
    db.addMaterial(10, L"Ethanol");
    CMaterialSet& first = *CMaterialSet::Instance();
    ASSERT_TRUE(first.OpenSet(10, L""));
    // This first round stores the values that both objects will then read: cost 1 and density 789.
    first.Edit();
    first.Cost = 1;
    first.CostUOM = L"$/kg";
    first.MeasuredDensity = 789;
    first.MeasuredDensityUOM = L"kg/Cubic m";
    ASSERT_TRUE(first.Update());

    OtherRecord<CMaterialSet> second;
    ASSERT_TRUE(first.OpenSet(10, L""));
    ASSERT_TRUE(second.OpenSet(10, L""));
    first.Edit();
    first.Cost = 2;
    first.Property4Text = L"Flammable";
    ASSERT_TRUE(first.Update());
    // Here the object's cost is still 1 from its own read, while the row already says 2. The later
    // check for 2 fails if the whole row is written back.
    second.Edit();
    second.Description = L"Solvent";
    second.MeasuredDensity = 790;
    ASSERT_TRUE(second.Update());

    ASSERT_TRUE(first.OpenSet(10, L""));
    EXPECT_EQ(first.Cost, 2);
    EXPECT_EQ(first.Property4Text, L"Flammable");
    EXPECT_EQ(first.Description, L"Solvent");
    EXPECT_EQ(first.MeasuredDensity, 790);
    EXPECT_EQ(first.MaterialName, L"Ethanol");
    EXPECT_TRUE(messages.empty());
}

// Eight processes set one member each of one material, twenty times over, at the same time:
// every member ends with its writer's last value. On a loaded machine a set may wait out its
// busy timeout behind the others; it then fails saying so, and its writer sets the same value
// again, as a user would.
TEST_F(ConcurrentEditsTest, ConcurrentQxmatSetsOfDifferentMembersAreAllKept) {
    struct Member {
        const char* name;
        const char* unit;
        long id;
        double seed;
    };
    const std::vector<Member> members = {
        {"TCrit", "K", 31, 500},
        {"PCrit", "Pa", 32, 6e6},
        {"VCrit", "Cubic m/kmole", 33, 0.16},
        {"TBoil", "K", 35, 350},
        {"TFreeze", "K", 36, 150},
        {"MolecularWeight", "", 1, 46},
        {"ZCrit", "", 34, 0.24},
        {"AcentricFact", "", 372, 0.6},
    };
    db.addMaterial(10, L"Ethanol");
    for (const Member& m : members) db.setProperty(10, m.id, m.seed, qxm::fromUtf8(m.unit));
    constexpr int kWrites = 20, kTriesOnTheLock = 10;
    // Write i of a member stores seed + i, so no two writes are alike and the last is known: TCrit
    // starts at 500 and ends at 520.
    const auto valueOf = [](const Member& m, int write) { return m.seed + write; };

    const std::string target = " --db '" + qxm::toUtf8(db.materialsPath()) + "'";
    // The outer vector gets its full size before a thread starts. Thread w then touches runs[w]
    // and no other element, so no mutex is needed.
    std::vector<std::vector<CommandRun>> runs(members.size());
    std::vector<std::thread> writers;
    for (std::size_t w = 0; w < members.size(); ++w)
        writers.emplace_back([&, w] {
            const Member& m = members[w];
            for (int i = 1; i <= kWrites; ++i) {
                // The quotes keep a unit with a space as one argument and hold the place of an
                // empty one.
                const std::string command = "set 10 " + std::string(m.name) + " " +
                                            std::to_string(valueOf(m, i)) + " '" + m.unit + "'" +
                                            target;
                CommandRun run = runQxmat(command);
                // The first run may be followed by up to ten more, and by none once a run succeeds
                // or fails for another reason. Just the last result is kept, so a set that got
                // through late counts as a success.
                for (int again = 0; again < kTriesOnTheLock && refusedOnTheLock(run); ++again)
                    run = runQxmat(command);
                runs[w].push_back(run);
            }
        });
    for (std::thread& writer : writers) writer.join();

    CQXPureCompPropertiesSet& set = *CQXPureCompPropertiesSet::Instance();
    ASSERT_TRUE(set.OpenSet(10, L"", L""));
    std::vector<qxm::RecordField> fields = set.Fields();
    for (std::size_t w = 0; w < members.size(); ++w) {
        for (const CommandRun& r : runs[w]) EXPECT_EQ(r.status, 0) << r.output;
        const Member& m = members[w];
        for (const qxm::RecordField& field : fields) {
            if (field.name == qxm::fromUtf8(m.name)) {
                // The variant must hold a double pointer here; std::get throws for another type.
                EXPECT_EQ(*std::get<double*>(field.value), valueOf(m, kWrites)) << m.name;
            }
        }
    }
}

}  // namespace
