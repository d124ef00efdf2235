#include "BashCompletion.h"

#include <fmt/format.h>

#include <vector>

namespace qxmat {
namespace {

// One command of the program, as the script needs it: its words after the program's name
// ("" for the program itself, "db create"), and what may follow it.
struct CompletedCommand {
    std::string path;
    std::vector<std::string> subcommands;
    std::vector<std::string> options;
    std::vector<std::string> optionsWithValues;
};

bool hidden(const CLI::App& command) {
    return command.get_group().empty();
}

void collect(const CLI::App& command, const std::string& path,
             std::vector<CompletedCommand>& commands) {
    CompletedCommand completed{path, {}, {}, {}};
    for (const CLI::Option* option : command.get_options()) {
        if (option->get_group().empty() || !option->nonpositional()) continue;
        std::vector<std::string> names;
        for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
        for (const std::string& name : option->get_snames()) names.push_back("-" + name);
        completed.options.insert(completed.options.end(), names.begin(), names.end());
        if (option->get_items_expected_max() > 0)
            completed.optionsWithValues.insert(completed.optionsWithValues.end(), names.begin(),
                                               names.end());
    }
    std::vector<const CLI::App*> subcommands;
    for (const CLI::App* subcommand : command.get_subcommands({}))
        if (!subcommand->get_name().empty() && !hidden(*subcommand)) {
            completed.subcommands.push_back(subcommand->get_name());
            subcommands.push_back(subcommand);
        }
    commands.push_back(completed);
    for (const CLI::App* subcommand : subcommands)
        collect(*subcommand,
                path.empty() ? subcommand->get_name() : path + " " + subcommand->get_name(),
                commands);
}

// The case label of the step from a command to one of its subcommands: "db:create".
std::string stepLabel(const CompletedCommand& command, const std::string& subcommand) {
    return fmt::format("\"{}:{}\"", command.path, subcommand);
}

}  // namespace

std::string bashCompletion(const CLI::App& app) {
    std::vector<CompletedCommand> commands;
    collect(app, "", commands);
    std::vector<std::string> steps;
    for (const CompletedCommand& command : commands)
        for (const std::string& subcommand : command.subcommands)
            steps.push_back(stepLabel(command, subcommand));

    const std::string name = app.get_name();
    std::string script = fmt::format(
        "# bash completion for {0}, written by {0} --completion bash.\n"
        "_{0}() {{\n"
        "    local cur=${{COMP_WORDS[COMP_CWORD]}} prev=${{COMP_WORDS[COMP_CWORD-1]}}\n"
        "    local command=\"\" word i\n"
        "    # The command named so far: the words that step from a command to a subcommand.\n"
        "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
        "        word=${{COMP_WORDS[i]}}\n"
        "        case \"$command:$word\" in\n"
        "            {1}) command=\"${{command:+$command }}$word\" ;;\n"
        "        esac\n"
        "    done\n"
        "    local subcommands=\"\" options=\"\" values=\"\"\n"
        "    case $command in\n",
        name, fmt::join(steps, " | "));
    for (const CompletedCommand& command : commands)
        script += fmt::format(
            "        \"{}\")\n"
            "            subcommands=\"{}\"\n"
            "            options=\"{}\"\n"
            "            values=\"{}\" ;;\n",
            command.path, fmt::join(command.subcommands, " "), fmt::join(command.options, " "),
            fmt::join(command.optionsWithValues, " "));
    script += fmt::format(
        "    esac\n"
        "    # The value of an option, or an argument: bash's own completion (file names).\n"
        "    [[ -n $values && \" $values \" == *\" $prev \"* ]] && return\n"
        "    if [[ $cur == -* ]]; then\n"
        "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
        "    elif [[ -n $subcommands ]]; then\n"
        "        COMPREPLY=($(compgen -W \"$subcommands\" -- \"$cur\"))\n"
        "    fi\n"
        "}}\n"
        "complete -o default -F _{0} {0}\n",
        name);
    return script;
}

}  // namespace qxmat
