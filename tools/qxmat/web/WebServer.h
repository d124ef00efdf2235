#pragma once

#include <httplib.h>

#include <atomic>
#include <memory>

#include "WebAuth.h"
#include "WebContext.h"

namespace qxmat::web {

class ImportJobs;

// The HTTP server of `qxmat serve`: the JSON API under /api and the page.
class WebServer {
public:
    explicit WebServer(WebContext& context);
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    // Binds to the options' address and port (0: a free one); gives the port, or throws
    // std::runtime_error naming the address that cannot be bound.
    int bind();
    // Serves until stop(); false when the server failed.
    bool run();
    // Waits until run() serves, or gives false when it ended meanwhile: a stop() before that
    // would go unseen.
    bool waitUntilRunning(const std::atomic<bool>& ended) const;
    // Safe from another thread.
    void stop();

private:
    void answerErrorsAsJson();

    WebContext& context_;
    httplib::Server server_;
    WebAuth auth_;
    std::unique_ptr<ImportJobs> imports_;
};

}  // namespace qxmat::web
