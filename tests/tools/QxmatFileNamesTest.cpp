// qxmat under file names outside ASCII: a project folder, its output files and databases
// named in any script read and print as they do under plain names.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TestSupport.h"

namespace {

using qxm::test::CommandRun;
using qxm::test::runQxmat;

std::string quoted(const std::filesystem::path& path) {
    std::string text(1, '\'');
    return text.append(path.string()).append(1, '\'');
}

std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The text with every occurrence of one name replaced by another.
std::string renamed(const std::string& text, const std::string& from, const std::string& to) {
    std::string out;
    std::size_t done = 0;
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, done)) {
        out.append(text, done, at - done).append(to);
        done = at + from.size();
    }
    return out.append(text, done);
}

class QxmatFileNames : public ::testing::Test {
protected:
    qxm::test::TempDir dir;
    const std::filesystem::path plain = dir.file("plain");
    const std::filesystem::path named = dir.file("проект 水 🧪");
    const std::filesystem::path chemsep =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "import" / "data" /
        "compounds.xml";
};

TEST_F(QxmatFileNames, EveryProjectCommandWorksInAFolderOfAnyName) {
    for (const auto& folder : {plain, named}) {
        const CommandRun init = runQxmat("init " + quoted(folder));
        ASSERT_EQ(init.status, 0) << init.output;
    }
    // Output files named outside ASCII too, each in its project's folder.
    const std::string commands[] = {
        "materials",
        "props 'Fermentation broth' --T 35 --T-unit C",
        "table Ethanol viscosity --from 0 --to 70 --step 10 --T-unit C --plot {}/вязкость.svg",
        "report 22 --out {}/отчёт.txt",
        "results 22 --owner Stream --id 7",
    };
    for (const std::string& command : commands) {
        const auto run = [&](const std::filesystem::path& folder) {
            return runQxmat(renamed(command, "{}", quoted(folder)) + " --project " +
                            quoted(folder));
        };
        SCOPED_TRACE(command);
        const CommandRun expected = run(plain);
        ASSERT_EQ(expected.status, 0) << expected.output;
        const CommandRun got = run(named);
        EXPECT_EQ(got.status, 0) << got.output;
        EXPECT_EQ(renamed(got.output, named.string(), plain.string()), expected.output);
    }
    EXPECT_EQ(contentsOf(named / "отчёт.txt"), contentsOf(plain / "отчёт.txt"));
    EXPECT_EQ(contentsOf(named / "вязкость.svg"), contentsOf(plain / "вязкость.svg"));
}

TEST_F(QxmatFileNames, DatabasesAndChemSepFilesOfAnyName) {
    std::filesystem::create_directory(named);
    const auto source = named / "соединения.xml";
    std::filesystem::copy_file(chemsep, source);
    const auto database = named / "база данных.db";
    const auto copy = named / "копия.db";
    const std::string commands[] = {
        "import chemsep " + quoted(source) + " --db " + quoted(database),
        "set 2 TCrit 240.8 C --db " + quoted(database),
        "component 2 --db " + quoted(database),
        "db copy " + quoted(database) + " " + quoted(copy),
        "get 2 --db " + quoted(copy),
    };
    for (const std::string& command : commands) {
        const CommandRun run = runQxmat(command);
        EXPECT_EQ(run.status, 0) << command << "\n" << run.output;
    }
    EXPECT_EQ(contentsOf(database).substr(0, 16), std::string("SQLite format 3\0", 16));
}

}  // namespace
