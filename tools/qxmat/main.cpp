#include <iostream>

#include "CommandLine.h"
#include "Commands.h"

int main(int argc, char** argv) {
    // The program keeps the "C" locale: numbers on its command line and in its output read
    // the same for every user.
    // Named, not taken from argv[0]: the help, and the manual page made from it, name the
    // program as users call it.
    CLI::App app{"qxmat: materials and physical properties from the command line", "qxmat"};
    app.require_subcommand(1);
    int status = 0;
    qxmat::addConvertCommand(app, status);
    qxmat::addUnitsCommand(app, status);
    qxmat::addDbCommand(app, status);
    qxmat::addComponentCommand(app, status);
    qxmat::addComponentsCommand(app, status);
    qxmat::addRecordCommands(app, status);
    qxmat::addImportCommand(app, status);
    qxmat::addMixtureCommand(app, status);
    qxmat::addExternalCommands(app, status);
    qxmat::addProjectCommands(app, status);
    qxmat::addServeCommand(app, status);
    qxmat::addUsersCommand(app, status);
    qxmat::addProgramOptions(app);
    return qxmat::parseAndRun(app, argc, argv, status);
}
