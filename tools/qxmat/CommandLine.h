#pragma once

#include <CLI/CLI.hpp>

namespace qxmat {

// The program's exit statuses besides 0: the work failed, or the command line is wrong (an
// unknown command, a missing or extra argument, a value that does not parse or that its
// option refuses, an option given twice).
inline constexpr int kFailed = 1;
inline constexpr int kUsageError = 2;

// The options of the program itself: --version ("qxmat X.Y.Z", the library's version), and
// the hidden --completion bash, which prints the bash completion script of every command
// on app (the build writes it into the package). Added after the commands.
void addProgramOptions(CLI::App& app);

// Parses the command line and runs the command it names; gives the status to exit with:
// the command's (status, as its callback set it), kUsageError with the parser's message and
// a pointer to --help, or kFailed when the command ends in an unexpected error or its output
// cannot be written in full.
int parseAndRun(CLI::App& app, int argc, char** argv, const int& status);

}  // namespace qxmat
