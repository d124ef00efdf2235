#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "qxmaterial/export.h"

namespace qxm {

// A ChemSep file that cannot be imported at all, or a materials database that refuses the
// import: nothing has been changed. what() gives the text in UTF-8.
class QXM_API ChemSepImportError : public std::runtime_error {
public:
    explicit ChemSepImportError(const std::wstring& text);
    const std::wstring& text() const { return text_; }

private:
    std::wstring text_;
};

struct ChemSepImportOptions {
    // Identifier of the first new material; 0: one after the largest present. A compound
    // already present (same CAS code) keeps its identifier.
    long firstID = 0;
    // Names of the compounds to import (compared without regard to case); empty: all.
    std::vector<std::wstring> only;
    // Reads and checks everything and reports what would be written, writing nothing.
    bool dryRun = false;
    // How long the import waits for another writer of the database (another import, a
    // host's transaction) before it gives up, in milliseconds; 0: the busy timeout. An import
    // holds the write lock for its whole run, so a second one started meanwhile waits for it.
    int lockWaitMs = 0;
    // Called after each compound written (or checked, in a dry run): done of total.
    std::function<void(std::size_t done, std::size_t total)> progress;
};

// A correlation stored as a refit into a form the library evaluates: how many of one kind
// ("liquid heat capacity, equation 16 as DIPPR 100") and the largest relative deviation of
// any of them from the correlation of the file.
struct ChemSepRefitCount {
    int count = 0;
    double largestDeviation = 0;
};

// A property the library computes for which an imported compound has no correlation: what
// stands in for it (an estimate or the library's default) and why.
struct ChemSepStandIn {
    std::wstring compound;
    std::wstring property;  // "liquid density"
    std::wstring standIn;   // "the Rackett estimate from the critical constants"
    std::wstring reason;    // "LiquidDensity equation 106: no refit within 0.1 %: ..."
};

// What an import did, or would do in a dry run.
struct QXM_API ChemSepImportSummary {
    bool dryRun = false;  // nothing was written
    int added = 0;        // new materials
    int updated = 0;      // materials of the same CAS code, updated in place
    int skipped = 0;      // compounds left out for a problem of their own
    // "liquid density, equation 105" and the like: how many of each were imported.
    std::map<std::wstring, int> correlationsImported;
    // Correlations with no exact equivalent, refitted (kept when they deviate by at most
    // 0.1 %): by property, equation and the form stored.
    std::map<std::wstring, ChemSepRefitCount> correlationsRefitted;
    // The reason a correlation of the file was left out, and how often.
    std::map<std::wstring, int> correlationsSkipped;
    // Every property of an imported compound that takes an estimate or a default, in file
    // order; and how many compounds of each property and stand-in.
    std::vector<ChemSepStandIn> standIns;
    std::map<std::wstring, int> standInsByProperty;  // "liquid density: the Rackett ..."
    // Compounds whose structure formula gave no atoms (their other data are imported).
    int formulasNotRead = 0;
    // One line per compound skipped or name of --only not found, naming compound and field.
    std::vector<std::wstring> problems;

    int imported() const { return added + updated; }
    // The summary as the command shows it, one line per item.
    std::wstring text() const;
    // The stand-ins, one per line: compound, property and reason (the stand-in and why),
    // separated by tabs, after a header line.
    std::wstring standInReport() const;
};

// Imports a ChemSep pure-component database (the XML of chemsep1.xml and chemsep2.xml) into
// the project's materials database (currentMaterialsDBPath): per compound one material of
// kind "PureComp" (name, alias from the structure formula, CAS code, data source) and its
// property rows, all in one transaction. A compound is found again by its CAS code, so a
// re-import updates it in place: the rows the import writes are replaced, other rows of the
// material stay. Components loaded before the import keep the values they were loaded
// with.
class QXM_API ChemSepImporter {
public:
    explicit ChemSepImporter(ChemSepImportOptions options = {});

    // Throws ChemSepImportError when the file cannot be read or is not ChemSep XML, or the
    // database cannot be read or written (locked, read-only, not a materials database);
    // the database is then unchanged.
    ChemSepImportSummary importFile(const std::filesystem::path& file) const;
    // The same for the XML text itself; source names it in messages.
    ChemSepImportSummary importText(const std::string& xml,
                                    const std::wstring& source = L"the text") const;

private:
    ChemSepImportOptions options_;
};

}  // namespace qxm
