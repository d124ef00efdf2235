// Linked into every test executable: a run against the test server whose server could not be
// started (no server binaries on this machine) skips every test with the reason, rather than
// running them on SQLite a second time or failing them.
#include <gtest/gtest.h>

#include <iostream>

#include "ServerDatabase.h"

namespace {

class ServerEnvironment : public testing::Environment {
public:
    void SetUp() override {
        if (!qxm::test::serverWanted() || qxm::test::onServer()) return;
        constexpr const char* kReason =
            "PostgreSQL server binaries not found: server tests skipped (install Debian's "
            "postgresql package)";
        // GoogleTest reports tests skipped here as passed: the line ctest reads as a skip.
        std::cout << "[  SKIPPED ] " << kReason << std::endl;
        GTEST_SKIP() << kReason;
    }
};

const testing::Environment* const kRegistered =
    testing::AddGlobalTestEnvironment(new ServerEnvironment);

}  // namespace
