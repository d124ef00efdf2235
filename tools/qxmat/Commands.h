#pragma once

#include <CLI/CLI.hpp>

// Each command of the program adds its subcommand to the application; the callback it
// sets returns the exit status through the shared status variable.
namespace qxmat {

void addConvertCommand(CLI::App& app, int& status);
void addUnitsCommand(CLI::App& app, int& status);
void addDbCommand(CLI::App& app, int& status);          // DbCommand.cpp
void addComponentCommand(CLI::App& app, int& status);   // ComponentCommand.cpp
void addComponentsCommand(CLI::App& app, int& status);  // ComponentsCommand.cpp
void addRecordCommands(CLI::App& app, int& status);     // RecordCommand.cpp: get, set
void addImportCommand(CLI::App& app, int& status);      // ImportCommand.cpp
void addMixtureCommand(CLI::App& app, int& status);     // MixtureCommand.cpp
void addServeCommand(CLI::App& app, int& status);       // ServeCommand.cpp
void addUsersCommand(CLI::App& app, int& status);       // UsersCommand.cpp: add, remove, list

void addExternalCommands(CLI::App& app, int& status);  // ExternalCommand.cpp: flash, activity

// ProjectCommands.cpp: init, materials, props, table, report, results.
void addProjectCommands(CLI::App& app, int& status);

}  // namespace qxmat
