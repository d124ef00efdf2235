#include <fmt/format.h>
#include <pthread.h>
#include <sodium.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "CommandLine.h"
#include "Commands.h"
#include "DatabaseChecks.h"
#include "MaterialsFileContext.h"
#include "web/WebContext.h"
#include "web/WebServer.h"

namespace qxmat {
namespace {

// SIGINT and SIGTERM, blocked in every thread and taken by sigwait in the main one.
sigset_t stopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

// The address as the host of a URL: an IPv6 address in brackets.
std::string urlHost(const std::string& address) {
    return address.find(':') == std::string::npos ? address : "[" + address + "]";
}

int runServe(const web::ServeOptions& options) {
    if (const auto problem = pathProblem(options.database)) {
        fmt::print(stderr, "qxmat: {}\n", *problem);
        return kFailed;
    }
    if (const auto problem = databaseProblem(options.database)) {
        fmt::print(stderr, "qxmat: {}\n", *problem);
        return kFailed;
    }
    if (sodium_init() < 0) {
        fmt::print(stderr, "qxmat: the random number source cannot be read\n");
        return kFailed;
    }
    // Blocked before any thread starts, so that every thread the server makes inherits it.
    const sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    web::WebContext context(options);
    const MaterialsFileContext library(context.libraryName());
    web::WebServer server(context);
    int port = 0;
    try {
        port = server.bind();
    } catch (const std::exception& failure) {
        fmt::print(stderr, "qxmat: {}\n", failure.what());
        return kFailed;
    }
    std::atomic<bool> stopping = false;
    std::atomic<bool> failed = false;
    std::atomic<bool> ended = false;
    std::thread serving([&server, &stopping, &failed, &ended] {
        // A server that ends on its own wakes the main thread as a signal would.
        if (!server.run() && !stopping) failed = true;
        ended = true;
        if (!stopping) kill(getpid(), SIGTERM);
    });
    // Announced once it serves: a stop asked for from then on is seen.
    if (server.waitUntilRunning(ended)) {
        fmt::print("Serving {} on http://{}:{}/\n", context.displayName(), urlHost(options.bind),
                   port);
        std::fflush(stdout);
    }
    int signal = 0;
    sigwait(&signals, &signal);
    stopping = true;
    server.stop();
    serving.join();
    if (failed) fmt::print(stderr, "qxmat: the server stopped on an error\n");
    return failed ? kFailed : 0;
}

}  // namespace

void addServeCommand(CLI::App& app, int& status) {
    auto options = std::make_shared<web::ServeOptions>();
    CLI::App* serve = app.add_subcommand(
        "serve", "Serve the materials database to browsers: a page and a JSON API under /api");
    serve->add_option("--db", options->database,
                      "materials database file or server connect string (default materials.db)");
    serve->add_option("--project", options->project,
                      "project folder whose materials the page lists");
    serve
        ->add_option("--port", options->port,
                     "port to listen on; 0 picks a free one (default 8080)")
        ->check(CLI::Range(0, 65535));
    serve->add_option("--bind", options->bind,
                      "address to listen on (default 127.0.0.1: this computer only)");
    serve->add_flag("--read-only", options->readOnly, "refuse every write");
    serve
        ->add_option("--session-timeout", options->sessionTimeoutSeconds,
                     "seconds after which an idle login session expires (default 1800)")
        ->check(CLI::Range(1, 31 * 24 * 3600));
    serve->callback([options, &status] { status = runServe(*options); });
}

}  // namespace qxmat
