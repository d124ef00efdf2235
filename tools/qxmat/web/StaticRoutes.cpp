#include "StaticRoutes.h"

#include "JsonResponses.h"

namespace qxmat::web {
namespace {

constexpr const char* kPlaceholderPage = R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>qxmat serve</title></head>
<body><h1>qxmat serve</h1><p>The API answers under <a href="/api/info">/api</a>.</p></body>
</html>
)";

}  // namespace

void addStaticRoutes(httplib::Server& server) {
    server.Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(kPlaceholderPage, "text/html; charset=utf-8");
    });
    server.Get(R"(/assets/(.*))", [](const httplib::Request&, httplib::Response& response) {
        sendError(response, 404, "no such file");
    });
}

}  // namespace qxmat::web
