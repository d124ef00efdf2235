/*
 * Accepts a posted ChemSep file and hands it to ImportJobs, which works on a thread of its own, so
 * the post is answered with a job name before the import is done. The client then asks for that
 * name until the progress says finished.
 */
#include "ImportApi.h"

#include "JsonResponses.h"

namespace qxmat::web {
namespace {

bool isXml(const httplib::Request& request) {
    const std::string type = request.get_header_value("Content-Type");
    // Drops parameters: "text/xml; charset=utf-8" becomes "text/xml". Without a semicolon find
    // gives npos and the whole text is kept.
    const std::string bare = type.substr(0, type.find(';'));
    return bare == "application/xml" || bare == "text/xml";
}

}  // namespace

void addImportRoutes(httplib::Server& server, WebContext&, WebAuth& auth, ImportJobs& jobs) {
    server.Post("/api/import", [&auth, &jobs](const httplib::Request& request,
                                              httplib::Response& response) {
        // Checked before the type and the body, so that only an authorized client can start a job.
        if (!auth.authorizeWrite(request, response)) return;
        if (!isXml(request))
            return sendError(response, 415,
                             "post the ChemSep file itself, as application/xml or text/xml");
        if (request.body.empty()) return sendError(response, 400, "the ChemSep file is empty");
        // Nothing comes back while another import runs; the file is not queued, so the client must
        // post it again.
        const std::optional<std::string> job = jobs.start(request.body);
        if (!job)
            return sendError(response, 409,
                             "another import is running: post this file once it has finished");
        sendJson(response, {{"job", *job}}, 202);
    });
    server.Get(R"(/api/import/([^/]+))",
               [&jobs](const httplib::Request& request, httplib::Response& response) {
                   const auto progress = jobs.progress(request.matches[1]);
                   if (!progress) return sendError(response, 404, "no such import");
                   sendJson(response, *progress);
               });
}

}  // namespace qxmat::web
