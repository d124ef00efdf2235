#include "CommandLine.h"

#include <fmt/format.h>

#include <exception>
#include <string>
#include <vector>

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

// A negative number such as "-inf" or "-.5", which the parser takes for a short option.
bool looksLikeOptionButIsNumber(const std::string& argument) {
    return argument.size() > 1 && argument[0] == '-' && (argument[1] < '0' || argument[1] > '9') &&
           qxm::parseNumber(argument);
}

std::string usageMessage(const CLI::App& app, const CLI::ParseError& error) {
    const CLI::App& command = innermostCommand(app);
    const std::vector<std::string> unmatched = app.remaining(true);
    if (command.get_require_subcommand_min() > 0 && command.get_subcommands().empty())
        for (const std::string& argument : unmatched)
            if (!argument.empty() && argument[0] != '-')
                return fmt::format("unknown command \"{}\"", argument);
    for (const std::string& argument : unmatched)
        if (looksLikeOptionButIsNumber(argument))
            return fmt::format(
                "\"{}\" reads as an option; write -- before the values to give it "
                "as a value",
                argument);
    return error.what();
}

}  // namespace

int parseAndRun(CLI::App& app, int argc, char** argv, const int& status) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
            return app.exit(error);  // --help
        const std::string command = commandName(innermostCommand(app));
        fmt::print(stderr, "{}: {}\nRun {} --help for more information.\n", command,
                   usageMessage(app, error), command);
        return kUsageError;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "qxmat: {}\n", failure.what());
        return kFailed;
    }
    return status;
}

}  // namespace qxmat
