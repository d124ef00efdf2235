/*
 * Runs one ChemSep import at a time on a background thread and keeps its progress where requests
 * can read it. start registers the job and launches run, which publishes copies of its local
 * progress through update and finally stores a summary; progress turns the latest copy into JSON.
 * The mutex guards only these short exchanges and is never held during the import itself, so
 * progress can be asked for while the importer works under the library lock.
 */
#include "ImportJobs.h"

#include <fmt/format.h>
#include <sodium.h>

#include <exception>

#include "qxmaterial/import/ChemSepImport.h"
#include "qxmaterial/platform/WideString.h"

namespace qxmat::web {
namespace {

// How long an import waits for another writer of the database (another program's import).
constexpr int kLockWaitMs = 60'000;

// A job's name: random, so that one client cannot read another's by counting.
std::string newJobName() {
    // Twelve random bytes give 24 hexadecimal digits; the padding to two digits keeps the length
    // fixed, as byte 10 becomes "0a".
    unsigned char bytes[12];
    randombytes_buf(bytes, sizeof bytes);
    std::string name;
    for (const unsigned char b : bytes) name += fmt::format("{:02x}", b);
    return name;
}

nlohmann::json texts(const std::vector<std::wstring>& lines) {
    nlohmann::json json = nlohmann::json::array();
    for (const std::wstring& line : lines) json.push_back(qxm::toUtf8(line));
    return json;
}

// What the import did, as qxmat import chemsep reports it: the counts, the refits with their
// largest deviation, the properties that take an estimate or the default, and the problems.
nlohmann::json summaryJson(const qxm::ChemSepImportSummary& s,
                           const std::vector<std::wstring>& shown) {
    nlohmann::json refits = nlohmann::json::array();
    for (const auto& [what, refit] : s.correlationsRefitted)
        refits.push_back({{"correlation", qxm::toUtf8(what)},
                          {"count", refit.count},
                          {"largestDeviation", refit.largestDeviation}});
    nlohmann::json defaults = nlohmann::json::array();
    for (const auto& [what, count] : s.standInsByProperty)
        defaults.push_back({{"standIn", qxm::toUtf8(what)}, {"count", count}});
    nlohmann::json skippedCorrelations = nlohmann::json::array();
    for (const auto& [why, count] : s.correlationsSkipped)
        skippedCorrelations.push_back({{"reason", qxm::toUtf8(why)}, {"count", count}});
    // The importer's own problems come first, then the messages the library showed during the
    // call.
    nlohmann::json messages = texts(s.problems);
    for (const std::wstring& message : shown) messages.push_back(qxm::toUtf8(message));
    return {{"ok", true},           {"imported", s.imported()},
            {"added", s.added},     {"updated", s.updated},
            {"skipped", s.skipped}, {"refits", refits},
            {"defaults", defaults}, {"skippedCorrelations", skippedCorrelations},
            {"messages", messages}, {"text", qxm::toUtf8(s.text())}};
}

// Keeps the lists as empty arrays, so that a page can loop over them without a test. The reason
// stands in both messages and text.
nlohmann::json failureJson(const std::string& why) {
    return {{"ok", false},
            {"imported", 0},
            {"skipped", 0},
            {"refits", nlohmann::json::array()},
            {"defaults", nlohmann::json::array()},
            {"messages", nlohmann::json::array({why})},
            {"text", why}};
}

}  // namespace

ImportJobs::ImportJobs(WebContext& context) : context_(context) {}

ImportJobs::~ImportJobs() {
    std::thread last;
    {
        const std::lock_guard lock(mutex_);
        // The thread is moved out under the lock but joined after it is released: run needs the
        // mutex for its last update, and joining while holding it would deadlock.
        last.swap(worker_);
    }
    if (last.joinable()) last.join();
}

std::optional<std::string> ImportJobs::start(std::string xml) {
    const std::lock_guard lock(mutex_);
    // run clears running_ in its last locked section, so once this reads false the old thread no
    // longer waits for the mutex and can be joined below with the lock held.
    if (running_) return std::nullopt;
    // The last import's thread has made its last update: it ends at once.
    if (worker_.joinable()) worker_.join();
    std::string job = newJobName();
    // Entered before the thread starts, so a client that asks at once finds its job, at 0 of 0.
    // Entries stay after the import ends, so the summary can still be fetched.
    jobs_[job] = Progress{};
    running_ = true;
    // Assigning to a thread that is still joinable would terminate the program, hence the join
    // above. The new thread owns its copies of the name and the XML, as start returns long before
    // it ends.
    worker_ = std::thread([this, job, xml = std::move(xml)] { run(job, xml); });
    return job;
}

std::optional<nlohmann::json> ImportJobs::progress(const std::string& job) const {
    const std::lock_guard lock(mutex_);
    const auto found = jobs_.find(job);
    if (found == jobs_.end()) return std::nullopt;
    const Progress& p = found->second;
    nlohmann::json json{{"done", p.done}, {"total", p.total}, {"finished", p.finished}};
    if (p.finished) json["summary"] = p.summary;
    return json;
}

void ImportJobs::update(const std::string& job, const Progress& progress) {
    const std::lock_guard lock(mutex_);
    jobs_[job] = progress;
}

void ImportJobs::run(const std::string& job, const std::string& xml) {
    // Local to this thread and so changed without the lock; other threads see only the copies
    // stored in jobs_.
    Progress progress;
    try {
        // Scoped to the try block: the library lock is released before the job is marked finished.
        const LibraryCall call(context_);
        qxm::ChemSepImportOptions options;
        options.lockWaitMs = kLockWaitMs;
        options.progress = [&](std::size_t done, std::size_t total) {
            progress.done = done;
            progress.total = total;
            update(job, progress);
        };
        const qxm::ChemSepImportSummary summary =
            qxm::ChemSepImporter(std::move(options)).importText(xml, L"the file posted");
        progress.summary = summaryJson(summary, call.messages().texts());
    } catch (const std::exception& failure) {
        // An exception that left the thread's function would end the whole server, so it becomes
        // the job's summary.
        progress.summary = failureJson(failure.what());
    }
    progress.finished = true;
    // The summary, the finished mark and running_ change under one lock, so a client that sees its
    // job finished can post the next file without being refused on its account.
    const std::lock_guard lock(mutex_);
    jobs_[job] = progress;
    running_ = false;
}

}  // namespace qxmat::web
