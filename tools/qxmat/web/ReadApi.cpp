#include "ReadApi.h"

#include "JsonResponses.h"
#include "qxmaterial/Version.h"

namespace qxmat::web {

void addReadRoutes(httplib::Server& server, WebContext& context, WebAuth& auth) {
    server.Get("/api/info",
               [&context, &auth](const httplib::Request& request, httplib::Response& response) {
                   nlohmann::json info = auth.sessionInfo(request);
                   info["version"] = qxm::version();
                   info["database"] = context.displayName();
                   info["engine"] = context.engineName();
                   info["readOnly"] = context.options().readOnly;
                   const auto project = context.projectName();
                   info["project"] = project ? nlohmann::json(*project) : nlohmann::json(nullptr);
                   sendJson(response, info);
               });
}

}  // namespace qxmat::web
