#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "WebContext.h"

namespace qxmat::web {

// The imports of ChemSep files posted to the server, each on a thread of its own. The
// importer writes the whole file in one transaction through the library's shared record
// sets, so an import holds the library lock from start to end: reads wait for it, while its
// progress is answered from here without the lock.
class ImportJobs {
public:
    explicit ImportJobs(WebContext& context);
    // Waits for the imports still running: each ends written whole or not at all.
    ~ImportJobs();
    ImportJobs(const ImportJobs&) = delete;
    ImportJobs& operator=(const ImportJobs&) = delete;

    // Starts importing the XML and gives the job's name; nothing while another import runs
    // (they would only wait for each other's write lock).
    std::optional<std::string> start(std::string xml);
    // {"done", "total", "finished", "summary" once finished}; nothing for an unknown job.
    std::optional<nlohmann::json> progress(const std::string& job) const;

private:
    struct Progress {
        std::size_t done = 0;
        std::size_t total = 0;
        bool finished = false;
        nlohmann::json summary;
    };

    void run(const std::string& job, const std::string& xml);
    void update(const std::string& job, const Progress& progress);

    WebContext& context_;
    mutable std::mutex mutex_;  // guards jobs_, running_ and worker_
    std::map<std::string, Progress> jobs_;
    bool running_ = false;
    std::thread worker_;  // of the last import
};

}  // namespace qxmat::web
