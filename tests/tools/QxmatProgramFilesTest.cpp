// The files made at build from qxmat's and qxthermo's own command lines: the bash completion
// and the manual pages; and the version the programs print.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "qxmaterial/Version.h"

namespace {

using qxm::test::CommandRun;
using qxm::test::runQxmat;

using Words = std::set<std::string>;

// The first word of each line of a section of a --help ("Subcommands:", "Options:"), each
// of an option's names ("-h,--help") on its own.
Words helpSection(const std::string& help, const std::string& heading) {
    Words words;
    std::istringstream lines(help);
    std::string line;
    while (std::getline(lines, line) && line != heading) {
    }
    while (std::getline(lines, line) && line.rfind("  ", 0) == 0) {
        std::istringstream names(line.substr(0, line.find(' ', 2)));
        for (std::string name; std::getline(names >> std::ws, name, ',');) words.insert(name);
    }
    return words;
}

// What the completion script offers after "qxmat WORDS... CURRENT".
Words completions(const std::string& words, const std::string& current) {
    const std::string command = "bash -c 'source " + std::string(QXM_COMPLETION_FILE) +
                                "; COMP_WORDS=(qxmat " + words + " \"" + current +
                                "\"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _qxmat; "
                                "printf \"%s\\n\" \"${COMPREPLY[@]}\"'";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    pclose(pipe);
    Words offered;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) offered.insert(line);
    return offered;
}

// Every command of qxmat as its --help lists them, from the program down: "", "db",
// "db create", ...
std::vector<std::string> everyCommand(const std::string& command = "") {
    std::vector<std::string> commands{command};
    for (const std::string& subcommand :
         helpSection(runQxmat(command + " --help").output, "Subcommands:"))
        for (const std::string& below :
             everyCommand(command.empty() ? subcommand : command + " " + subcommand))
            commands.push_back(below);
    return commands;
}

std::string fileText(const std::string& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// For each command the completion offers exactly the subcommands and the options its help
// lists (--version of the program itself among them; the hidden --completion not).
TEST(QxmatCompletion, OffersEachCommandsSubcommandsAndOptionsAsItsHelpLists) {
    const std::vector<std::string> commands = everyCommand();
    ASSERT_GT(commands.size(), 20u);
    for (const std::string& command : commands) {
        const std::string help = runQxmat(command + " --help").output;
        EXPECT_EQ(completions(command, ""), helpSection(help, "Subcommands:"))
            << "qxmat " << command;
        EXPECT_EQ(completions(command, "-"), helpSection(help, "Options:")) << "qxmat " << command;
    }
    EXPECT_EQ(completions("", "co"), (Words{"convert", "component", "components"}));
    EXPECT_EQ(completions("db", "c"), (Words{"create", "copy"}));
}

// After an option that takes a value, and where a command wants its arguments, the word is
// left to bash's own completion of file names.
TEST(QxmatCompletion, LeavesValuesAndArgumentsToFileNameCompletion) {
    EXPECT_EQ(completions("component 1 --db", ""), Words{});
    EXPECT_EQ(completions("import chemsep", ""), Words{});
    EXPECT_EQ(completions("convert --mw", "1"), Words{});
}

TEST(QxmatCompletion, OnlyBashIsWritten) {
    const CommandRun run = runQxmat("--completion zsh");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("--completion"), std::string::npos) << run.output;
    EXPECT_EQ(runQxmat("--completion bash").output, fileText(QXM_COMPLETION_FILE));
}

TEST(QxmatVersion, PrintsTheLibrarysVersion) {
    const CommandRun run = runQxmat("--version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, std::string("qxmat ") + QXM_VERSION_STRING + "\n");
    EXPECT_EQ(qxm::version(), QXM_VERSION_STRING);
}

// The manual pages are made from the programs' --help and --version: each names its
// program's version, and qxmat's every command.
TEST(QxmatManualPages, AreMadeFromThePrograms) {
    for (const std::string program : {"qxmat", "qxthermo"}) {
        const std::string page = fileText(std::string(QXM_MAN_DIR) + "/" + program + ".1");
        EXPECT_NE(page.find(".TH"), std::string::npos) << program;
        EXPECT_NE(page.find(program + " " + QXM_VERSION_STRING), std::string::npos) << program;
    }
    const std::string page = fileText(std::string(QXM_MAN_DIR) + "/qxmat.1");
    for (const std::string& command : helpSection(runQxmat("--help").output, "Subcommands:"))
        EXPECT_NE(page.find("\n" + command), std::string::npos) << command;
}

}  // namespace
