#include <clocale>
#include <iostream>

#include "Commands.h"

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    CLI::App app{"qxmat: materials and physical properties from the command line"};
    app.require_subcommand(1);
    int status = 0;
    qxmat::addConvertCommand(app, status);
    qxmat::addUnitsCommand(app, status);
    qxmat::addDbCommand(app, status);
    qxmat::addComponentCommand(app, status);
    qxmat::addImportCommand(app, status);
    CLI11_PARSE(app, argc, argv);
    return status;
}
