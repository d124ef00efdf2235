#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace qxmat {

// The bash completion script of the program whose command line is app: it completes each
// command's subcommands, and its options after "-"; after an option that takes a value, and
// where a command wants arguments, it leaves the word to bash's own (file name) completion.
// Written from the command line definition, so it follows every command and option added.
std::string bashCompletion(const CLI::App& app);

}  // namespace qxmat
