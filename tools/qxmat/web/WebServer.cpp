#include "WebServer.h"

#include <fmt/format.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <stdexcept>
#include <thread>

#include "ImportApi.h"
#include "ImportJobs.h"
#include "JsonResponses.h"
#include "ReadApi.h"
#include "StaticRoutes.h"

namespace qxmat::web {
namespace {

// The largest request body: a ChemSep file of the whole ChemSep database is a few megabytes.
constexpr std::size_t kMaxBody = 16u << 20;
// Enough workers for a team's browsers and a load test's clients at once.
constexpr std::size_t kWorkers = 64;

std::string httpStatusMessage(int status) {
    switch (status) {
        case 404:
            return "no such page or API";
        case 405:
            return "the method is not allowed here";
        case 413:
            return "the request's body is too large";
        case 414:
            return "the request's address is too long";
        default:
            return fmt::format("the request failed (HTTP {})", status);
    }
}

}  // namespace

WebServer::WebServer(WebContext& context)
    : context_(context), auth_(context), imports_(std::make_unique<ImportJobs>(context)) {
    server_.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    server_.set_payload_max_length(kMaxBody);
    // httplib's default also sets SO_REUSEPORT, which would let a second server on the same
    // port take a share of the requests: a port in use is refused instead.
    server_.set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    answerErrorsAsJson();
    auth_.addRoutes(server_);
    addReadRoutes(server_, context_, auth_);
    addEditRoutes(server_, context_, auth_);
    addImportRoutes(server_, context_, auth_, *imports_);
    addStaticRoutes(server_);
}

WebServer::~WebServer() = default;

void WebServer::answerErrorsAsJson() {
    // A handler that throws is answered, never let through: the message of what failed.
    server_.set_exception_handler(
        [](const httplib::Request&, httplib::Response& response, std::exception_ptr failure) {
            std::string what = "unknown error";
            try {
                if (failure) std::rethrow_exception(failure);
            } catch (const std::exception& error) {
                what = error.what();
            } catch (...) {
            }
            sendError(response, 500, fmt::format("the server failed: {}", what));
        });
    // Refusals of httplib's own (no route, body too large) in the API's form.
    server_.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty())
            sendError(response, response.status, httpStatusMessage(response.status));
    });
}

int WebServer::bind() {
    const ServeOptions& o = context_.options();
    const int port = o.port == 0 ? server_.bind_to_any_port(o.bind)
                                 : (server_.bind_to_port(o.bind, o.port) ? o.port : -1);
    if (port < 0) throw std::runtime_error(fmt::format("cannot listen on {}:{}", o.bind, o.port));
    return port;
}

bool WebServer::run() {
    return server_.listen_after_bind();
}

bool WebServer::waitUntilRunning(const std::atomic<bool>& ended) const {
    while (!server_.is_running()) {
        if (ended) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void WebServer::stop() {
    server_.stop();
}

}  // namespace qxmat::web
