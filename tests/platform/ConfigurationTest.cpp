#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "TestSupport.h"
#include "qxmaterial/platform/Configuration.h"

namespace {

TEST(Configuration, ReadsKnownNamesAndKeepsDefaultsForTheRest) {
    qxm::test::TempDir dir;
    const auto path = dir.file("qxmaterial.conf");
    std::ofstream(path) << "# settings\n"
                           "database.password = s3cr=t#1  # the engines' password\n"
                           "external.version=8.2\n"
                           "unknown.name = ignored\n"
                           "no equals sign\n";
    const qxm::Configuration config = qxm::Configuration::fromFile(path.string());
    EXPECT_EQ(config.databasePassword, L"s3cr=t");
    EXPECT_EQ(config.externalVersion, L"8.2");
    EXPECT_EQ(config.externalProgramId, qxm::Configuration{}.externalProgramId);
    EXPECT_EQ(config.registryFile, L"");
}

TEST(Configuration, MissingFileGivesTheDefaults) {
    const qxm::Configuration config = qxm::Configuration::fromFile("/nonexistent/qxm.conf");
    EXPECT_EQ(config.databasePassword, L"");
    EXPECT_EQ(config.externalVersion, L"1.0");
}

TEST(Configuration, CurrentFollowsTheEnvironmentVariable) {
    qxm::test::TempDir dir;
    const auto path = dir.file("c.conf");
    std::ofstream(path) << "registry.file = /etc/qxm-registry\n";
    setenv(qxm::Configuration::kEnvironmentVariable, path.c_str(), 1);
    qxm::Configuration::reload();
    EXPECT_EQ(qxm::Configuration::current().registryFile, L"/etc/qxm-registry");
    unsetenv(qxm::Configuration::kEnvironmentVariable);
    qxm::Configuration::reload();
    EXPECT_EQ(qxm::Configuration::current().registryFile, L"");
}

}  // namespace
