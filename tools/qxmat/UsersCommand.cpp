#include <fmt/format.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"
#include "DatabaseChecks.h"
#include "OutputFormat.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/WideString.h"
#include "web/UserStore.h"

// qxmat users add|remove|list: who may edit the database through qxmat serve. A password is
// read from the terminal without echo, or from standard input, never from the command line
// (where other users of the computer would see it).
namespace qxmat {
namespace {

struct UsersOptions {
    std::string database = "materials.db";
    std::string name;
    bool passwordStdin = false;
    bool replace = false;
    OutputFormat format = OutputFormat::Text;
};

// A line of standard input without its line end; nothing at its end.
std::optional<std::string> inputLine() {
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// The terminal's settings while the echo is off, put back by a signal that ends the program
// meanwhile (Ctrl-C at the prompt), so that the shell is not left without its echo.
termios shownTerminal{};

extern "C" void restoreTerminalAndStop(int signal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &shownTerminal);
    std::raise(signal);  // the handler was reset: the signal now does what it would have done
}

// A line typed at the terminal after prompt, not shown while it is typed. The echo is off
// before the prompt shows, so that nothing typed after it is shown.
std::optional<std::string> hiddenLine(const char* prompt) {
    tcgetattr(STDIN_FILENO, &shownTerminal);
    struct sigaction restoring {};
    restoring.sa_handler = restoreTerminalAndStop;
    restoring.sa_flags = SA_RESETHAND;
    struct sigaction interrupt {
    }, terminate{};
    sigaction(SIGINT, &restoring, &interrupt);
    sigaction(SIGTERM, &restoring, &terminate);
    termios hidden = shownTerminal;
    hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
    fmt::print(stderr, "{}", prompt);
    std::fflush(stderr);
    std::optional<std::string> line = inputLine();
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &shownTerminal);
    sigaction(SIGINT, &interrupt, nullptr);
    sigaction(SIGTERM, &terminate, nullptr);
    fmt::print(stderr, "\n");
    return line;
}

// The new password: typed twice at the terminal, or one line of standard input. Nothing
// after a message when there is none.
std::optional<std::string> readPassword(const UsersOptions& o) {
    if (o.passwordStdin) {
        std::optional<std::string> password = inputLine();
        if (!password) fmt::print(stderr, "qxmat: no password on standard input\n");
        return password;
    }
    if (!isatty(STDIN_FILENO)) {
        fmt::print(stderr,
                   "qxmat: standard input is not a terminal: give --password-stdin to read the "
                   "password from it\n");
        return std::nullopt;
    }
    std::optional<std::string> password = hiddenLine("Password: ");
    const std::optional<std::string> again = password ? hiddenLine("Again: ") : std::nullopt;
    if (!password || password != again) {
        fmt::print(stderr, "qxmat: the two passwords differ\n");
        return std::nullopt;
    }
    return password;
}

// Runs work on the database's users; kFailed after a message when the database cannot be
// read or refuses.
int withUsers(const UsersOptions& o, const std::function<int(web::UserStore&)>& work) {
    if (const auto problem = pathProblem(o.database)) {
        fmt::print(stderr, "qxmat: {}\n", *problem);
        return kFailed;
    }
    if (const auto problem = databaseProblem(o.database)) {
        fmt::print(stderr, "qxmat: {}\n", *problem);
        return kFailed;
    }
    try {
        web::UserStore users(libraryName(o.database));
        return work(users);
    } catch (const qxm::DbError& error) {
        fmt::print(stderr, "qxmat: {}: {}\n", shownName(o.database), qxm::toUtf8(error.text()));
    } catch (const std::exception& error) {
        fmt::print(stderr, "qxmat: {}\n", error.what());
    }
    return kFailed;
}

int runAdd(const UsersOptions& o) {
    if (const auto problem = web::UserStore::nameProblem(o.name)) {
        fmt::print(stderr, "qxmat: {}\n", *problem);
        return kUsageError;
    }
    return withUsers(o, [&](web::UserStore& users) {
        const std::optional<std::string> password = readPassword(o);
        if (!password) return kFailed;
        if (const auto problem = web::UserStore::passwordProblem(*password)) {
            fmt::print(stderr, "qxmat: {}\n", *problem);
            return kUsageError;
        }
        switch (users.add(o.name, *password, o.replace)) {
            case web::UserStore::Added::Added:
                fmt::print("Added user {} to {}\n", o.name, shownName(o.database));
                return 0;
            case web::UserStore::Added::Replaced:
                fmt::print("Changed the password of user {} in {}\n", o.name,
                           shownName(o.database));
                return 0;
            case web::UserStore::Added::Exists:
                break;
        }
        fmt::print(stderr, "qxmat: user {} exists in {} (--replace changes its password)\n", o.name,
                   shownName(o.database));
        return kFailed;
    });
}

int runRemove(const UsersOptions& o) {
    return withUsers(o, [&](web::UserStore& users) {
        if (!users.remove(o.name)) {
            fmt::print(stderr, "qxmat: no user {} in {}\n", o.name, shownName(o.database));
            return kFailed;
        }
        fmt::print("Removed user {} from {}\n", o.name, shownName(o.database));
        return 0;
    });
}

int runList(const UsersOptions& o) {
    return withUsers(o, [&](web::UserStore& users) {
        const std::vector<std::string> names = users.names();
        CommandOutput output{Record(), "users", [&](const Record&) {
                                 for (const std::string& name : names) fmt::print("{}\n", name);
                             }};
        std::vector<Record>& listed = output.record.list("users");
        for (const std::string& name : names) listed.emplace_back("name").add("name", name);
        printOutput(output, o.format);
        return 0;
    });
}

void addDatabaseOption(CLI::App& command, UsersOptions& options) {
    command.add_option("--db", options.database,
                       "materials database file or server connect string (default materials.db)");
}

}  // namespace

void addUsersCommand(CLI::App& app, int& status) {
    auto options = std::make_shared<UsersOptions>();
    CLI::App* users = app.add_subcommand(
        "users", "Manage who may edit the database through qxmat serve: add, remove, list");
    users->require_subcommand(1);

    CLI::App* add = users->add_subcommand(
        "add", "Add a user; the password is read from the terminal without echo");
    add->add_option("NAME", options->name, "the user's name: letters, digits and . _ - @")
        ->required();
    add->add_flag("--password-stdin", options->passwordStdin,
                  "read the password from the first line of standard input");
    add->add_flag("--replace", options->replace, "change the password of a user who exists");
    addDatabaseOption(*add, *options);
    add->callback([options, &status] { status = runAdd(*options); });

    CLI::App* remove = users->add_subcommand("remove", "Remove a user");
    remove->add_option("NAME", options->name, "the user's name")->required();
    addDatabaseOption(*remove, *options);
    remove->callback([options, &status] { status = runRemove(*options); });

    CLI::App* list = users->add_subcommand("list", "List the users' names");
    addDatabaseOption(*list, *options);
    addFormatOption(*list, options->format, "one row per user");
    list->callback([options, &status] { status = runList(*options); });
}

}  // namespace qxmat
