#include <fmt/format.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"
#include "DatabaseChecks.h"
#include "MaterialsFileContext.h"
#include "NumberOptions.h"
#include "OutputFile.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/db/DatabaseSchema.h"
#include "qxmaterial/import/ChemSepImport.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/WideString.h"

namespace qxmat {
namespace {

struct ImportOptions {
    std::string file;
    std::string database;
    long firstID = 0;
    std::vector<std::string> only;
    bool dryRun = false;
    double waitSeconds = 300;
    std::string report;  // where the stand-ins are listed; empty: nowhere
};

// A bar on standard error, redrawn in place; only when standard error is a terminal.
class ProgressBar {
public:
    ProgressBar() : shown_(isatty(fileno(stderr)) != 0) {}
    ~ProgressBar() {
        if (drawn_) fmt::print(stderr, "\n");
    }
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void show(std::size_t done, std::size_t total) {
        if (!shown_ || total == 0) return;
        constexpr std::size_t kWidth = 40;
        const std::size_t filled = done * kWidth / total;
        fmt::print(stderr, "\r[{}{}] {}/{} compounds", std::string(filled, '#'),
                   std::string(kWidth - filled, '.'), done, total);
        std::fflush(stderr);
        drawn_ = true;
    }

private:
    bool shown_;
    bool drawn_ = false;
};

// Removes a database file made for this import unless the import kept it.
class NewDatabase {
public:
    explicit NewDatabase(std::filesystem::path file) : file_(std::move(file)) {}
    ~NewDatabase() {
        std::error_code error;
        if (!kept_) std::filesystem::remove(file_, error);
    }
    NewDatabase(const NewDatabase&) = delete;
    NewDatabase& operator=(const NewDatabase&) = delete;
    void keep() { kept_ = true; }

private:
    std::filesystem::path file_;
    bool kept_ = false;
};

std::vector<std::wstring> wideNames(const std::vector<std::string>& names) {
    std::vector<std::wstring> wide;
    for (const std::string& name : names) wide.push_back(qxm::fromUtf8(name));
    return wide;
}

qxm::ChemSepImportSummary runImporter(const ImportOptions& o, ProgressBar& bar) {
    qxm::ChemSepImportOptions options;
    options.firstID = o.firstID;
    options.lockWaitMs = static_cast<int>(o.waitSeconds * 1000);
    options.only = wideNames(o.only);
    options.dryRun = o.dryRun;
    options.progress = [&bar](std::size_t done, std::size_t total) { bar.show(done, total); };
    return qxm::ChemSepImporter(std::move(options)).importFile(o.file);
}

// A dry run against a database that does not exist yet reads an empty one made for it.
std::filesystem::path scratchDatabase() {
    return std::filesystem::temp_directory_path() /
           fmt::format("qxmat-dry-run-{}.db", static_cast<long>(getpid()));
}

int runImport(const ImportOptions& o) {
    if (const auto problem = pathProblem(o.database)) {
        fmt::print(stderr, "qxmat: {}\n", *problem);
        return kFailed;
    }
    std::error_code error;
    std::filesystem::path database = std::filesystem::absolute(o.database, error);
    // A server database is never made here: it exists (with its tables) or is refused.
    const bool missing = !isServerName(o.database) && !std::filesystem::exists(database, error);
    if (missing && o.dryRun) database = scratchDatabase();
    std::unique_ptr<NewDatabase> newDatabase;
    if (missing) {
        try {
            qxm::DatabaseSchema::create(qxm::DatabaseKind::Materials,
                                        qxm::fromUtf8(database.string()));
        } catch (const qxm::DbError& failure) {
            fmt::print(stderr, "qxmat: cannot create {}: {}\n", o.database, failure.what());
            return kFailed;
        }
        newDatabase = std::make_unique<NewDatabase>(database);
    }
    const MaterialsFileContext context(missing ? qxm::fromUtf8(database.string())
                                               : libraryName(o.database));
    int status = 0;
    try {
        qxm::ChemSepImportSummary summary;
        {
            ProgressBar bar;
            summary = runImporter(o, bar);
        }
        for (const std::wstring& problem : summary.problems)
            fmt::print(stderr, "qxmat: {}\n", qxm::toUtf8(problem));
        // Compounds were asked for by name and none of them is there to import: a failure,
        // and a database made for the import goes again.
        if (!o.only.empty() && summary.imported() == 0) {
            fmt::print(stderr, "qxmat: --only names no compound of {} to import: nothing {}\n",
                       o.file, o.dryRun ? "would be imported" : "was imported");
            status = kFailed;
        } else if (newDatabase && !o.dryRun) {
            newDatabase->keep();
            fmt::print("created materials database {}\n", o.database);
        }
        fmt::print("{}", qxm::toUtf8(summary.text()));
        if (!o.report.empty()) {
            if (const auto problem = writeFile(o.report, qxm::toUtf8(summary.standInReport()))) {
                fmt::print(stderr, "qxmat: {}\n", *problem);
                status = kFailed;
            }
        }
    } catch (const qxm::ChemSepImportError& failure) {
        fmt::print(stderr, "qxmat: {}\n", failure.what());
        status = kFailed;
    }
    CMaterialCommonSet::Destroy();
    CMaterialPropertySet::Destroy();
    return status;
}

}  // namespace

void addImportCommand(CLI::App& app, int& status) {
    CLI::App* import =
        app.add_subcommand("import", "Import component data into a materials database");
    import->require_subcommand(1);
    auto options = std::make_shared<ImportOptions>();
    CLI::App* chemsep = import->add_subcommand(
        "chemsep", "Import a ChemSep pure-component database (chemsep1.xml, chemsep2.xml)");
    chemsep->add_option("FILE", options->file, "the ChemSep XML file")->required();
    chemsep
        ->add_option("--db", options->database,
                     "materials database to import into (made from the schema when missing)")
        ->required();
    addIdentifierOption(*chemsep, "--first-id", options->firstID,
                        "identifier of the first new material (default: after the largest present)",
                        1);
    chemsep->add_option("--only", options->only, "import only these compounds, by name")
        ->delimiter(',');
    chemsep->add_flag("--dry-run", options->dryRun, "check and report without writing");
    chemsep
        ->add_option("--wait", options->waitSeconds,
                     "seconds to wait for another writer of the database, such as another "
                     "import (default 300)")
        ->check(CLI::Range(0.001, 86400.0));
    chemsep->add_option("--report", options->report,
                        "write each imported compound's properties that take an estimate or "
                        "the library's default to this file (compound, property, reason)");
    chemsep->callback([options, &status] { status = runImport(*options); });
}

}  // namespace qxmat
