#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ServerDatabase.h"
#include "TestSupport.h"
#include "gtest/ServerTest.h"
#include "qxmaterial/db/DatabaseCopy.h"
#include "qxmaterial/platform/WideString.h"

namespace {

// A project whose materials database is on the server (the configuration's
// database.materials) is read as the same project with its file: every command prints the
// same.
TEST(ServerProject, ReadsAsTheProjectWithItsMaterialsFile) {
    QXM_SERVER_ONLY();
    const qxm::test::TempDir dir;
    const std::string project = dir.file("project").string();
    ASSERT_EQ(qxm::test::runQxmat("init '" + project + "'").status, 0);
    const qxm::test::ScratchDatabase materials;
    qxm::DatabaseCopy::copy(qxm::fromUtf8(project + "/materials.db"), materials.name());
    const auto config = dir.file("server.conf");
    std::ofstream(config) << "database.materials = " << qxm::toUtf8(materials.name()) << "\n";
    const std::string onServer = "QXMATERIAL_CONFIG='" + config.string() + "'";

    for (const std::string command :
         {"materials", "props 'Fermentation broth' --T 35 --T-unit C", "props 22", "report 23",
          "table Ethanol viscosity --from 0 --to 70 --step 10 --T-unit C"}) {
        const std::string arguments = command + " --project '" + project + "'";
        const qxm::test::CommandRun file = qxm::test::runQxmat(arguments);
        const qxm::test::CommandRun server = qxm::test::runQxmat(arguments, onServer);
        EXPECT_EQ(file.status, 0) << command << ": " << file.output;
        EXPECT_EQ(server.status, 0) << command << ": " << server.output;
        EXPECT_EQ(server.output, file.output) << command;
    }
}

}  // namespace
