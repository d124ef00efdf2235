#include "CommandLine.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "BashCompletion.h"
#include "qxmaterial/Version.h"
#include "qxmaterial/platform/NumberText.h"

namespace qxmat {
namespace {

// The innermost command the command line named.
const CLI::App& innermostCommand(const CLI::App& app) {
    const CLI::App* command = &app;
    while (!command->get_subcommands().empty()) command = command->get_subcommands().front();
    return *command;
}

std::string commandName(const CLI::App& command) {
    std::string name = "qxmat";
    std::vector<const CLI::App*> chain;
    for (const CLI::App* c = &command; c->get_parent(); c = c->get_parent()) chain.push_back(c);
    for (auto c = chain.rbegin(); c != chain.rend(); ++c) name += " " + (*c)->get_name();
    return name;
}

// Every option that takes one value, and every flag, refuses a second: the parser would
// keep the last one silently. A list option (--component, --only) gathers its values, and
// --help is help however often it is given.
void refuseRepeatedOptions(CLI::App& command) {
    for (CLI::Option* option : command.get_options())
        if (option->get_items_expected_max() <= 1 && option != command.get_help_ptr())
            option->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    for (CLI::App* subcommand : command.get_subcommands({})) refuseRepeatedOptions(*subcommand);
}

// A negative number such as "-inf" or "-.5", which the parser takes for a short option.
bool looksLikeOptionButIsNumber(const std::string& argument) {
    return argument.size() > 1 && argument[0] == '-' && (argument[1] < '0' || argument[1] > '9') &&
           qxm::parseNumber(argument);
}

// The word the user gave where a command needs one of its subcommands, if it names none.
std::optional<std::string> unknownCommand(const CLI::App& app) {
    const CLI::App& command = innermostCommand(app);
    if (command.get_require_subcommand_min() == 0 || !command.get_subcommands().empty())
        return std::nullopt;
    for (const std::string& argument : app.remaining(true))
        if (!argument.empty() && argument[0] != '-') return argument;
    return std::nullopt;
}

// An option of the command given more often than it may be.
const CLI::Option* repeatedOption(const CLI::App& command) {
    for (const CLI::Option* option : command.get_options())
        if (option->get_items_expected_max() <= 1 && option->count() > 1) return option;
    return nullptr;
}

std::string usageMessage(const CLI::App& app, const CLI::ParseError& error) {
    if (const auto unknown = unknownCommand(app))
        return fmt::format("unknown command \"{}\"", *unknown);
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error))
        if (const CLI::Option* option = repeatedOption(innermostCommand(app)))
            return fmt::format("{} is given {} times; it is given once at most", option->get_name(),
                               option->count());
    for (const std::string& argument : app.remaining(true))
        if (looksLikeOptionButIsNumber(argument))
            return fmt::format(
                "\"{}\" reads as an option; write -- before the values to give it "
                "as a value",
                argument);
    return error.what();
}

int usageError(const CLI::App& app, const CLI::ParseError& error) {
    const std::string command = commandName(innermostCommand(app));
    fmt::print(stderr, "{}: {}\nRun {} --help for more information.\n", command,
               usageMessage(app, error), command);
    return kUsageError;
}

int parseAndRunCommand(CLI::App& app, int argc, char** argv, const int& status) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help after a word that names no command is that word's error, not the help.
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success) &&
            !unknownCommand(app))
            return app.exit(error);
        return usageError(app, error);
    } catch (const std::exception& failure) {
        // A write that failed on standard output is reported once, by the check at the end.
        if (!std::ferror(stdout)) fmt::print(stderr, "qxmat: {}\n", failure.what());
        return kFailed;
    }
    return status;
}

// Standard output is buffered: a full disk or a closed file shows only once it is flushed.
int withOutputWritten(int status) {
    // A write that failed before left its cause in errno.
    if (!std::ferror(stdout)) errno = 0;
    std::cout.flush();
    const bool written = std::fflush(stdout) == 0 && !std::ferror(stdout) && std::cout.good();
    if (written) return status;
    const int cause = errno;
    fmt::print(stderr, "qxmat: cannot write the output{}{}\n", cause ? ": " : "",
               cause ? std::strerror(cause) : "");
    return status == 0 ? kFailed : status;
}

}  // namespace

void addProgramOptions(CLI::App& app) {
    app.set_version_flag("--version", app.get_name() + " " + qxm::version(),
                         "Print the program's version and exit");
    app.add_option_function<std::string>(
           "--completion",
           [&app](const std::string& shell) {
               if (shell != "bash")
                   throw CLI::ValidationError(
                       "--completion",
                       fmt::format("\"{}\" is not a shell it writes for; it writes for bash",
                                   shell));
               std::cout << bashCompletion(app);
               throw CLI::Success();
           },
           "Print the bash completion script")
        ->group("");
}

int parseAndRun(CLI::App& app, int argc, char** argv, const int& status) {
    refuseRepeatedOptions(app);
    return withOutputWritten(parseAndRunCommand(app, argc, argv, status));
}

}  // namespace qxmat
