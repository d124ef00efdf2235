#include <fmt/format.h>
#include <fmt/xchar.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "ChemSepMapping.h"
#include "ChemSepReader.h"
#include "db/MaterialsConnection.h"
#include "db/PropertyRowTable.h"
#include "qxmaterial/core/CAmbientConditions.h"
#include "qxmaterial/core/ProjectContext.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/import/ChemSepImport.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/DisplayName.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/Transaction.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

constexpr long kPureComponentType = 1;  // [MaterialTypeID] of the kind "PureComp"
constexpr long kLargestMaterialID = 2147483647;

// The materials of the database as the import matches them: by CAS code.
struct PresentMaterials {
    std::map<std::wstring, long> byCasCode;  // the lowest identifier of each code
    std::set<long> ids;
};

// Turns the engine's refusals, and the messages a record set shows for them, into one
// ChemSepImportError that names the database.
class DatabaseBoundary {
public:
    [[noreturn]] void fail(const std::wstring& engineText) const {
        std::wstring text = engineText;
        for (const std::wstring& shown : shown_.texts())
            text += (text.empty() ? L"" : L" ") + shown;
        throw ChemSepImportError(fmt::format(
            L"Cannot import into the materials database \"{}\": {} Nothing was changed.",
            displayDatabaseName(currentMaterialsDBPath()),
            text.empty() ? L"the database cannot be opened." : text));
    }

private:
    RecordingMessageHandler shown_;
};

// The common set is left closed, also after a failure.
struct ClosingCommonSet {
    ~ClosingCommonSet() { CMaterialCommonSet::Instance()->CloseSet(); }
};

PresentMaterials readPresentMaterials(const DatabaseBoundary& boundary) {
    CMaterialCommonSet* common = CMaterialCommonSet::Instance();
    if (!common->OpenSet(-1, L"", L"")) boundary.fail(L"");
    PresentMaterials present;
    for (; !common->IsEOF(); common->MoveNext()) {
        const long id = common->GetMaterialID();
        present.ids.insert(id);
        const std::wstring cas = common->GetCASCode();
        if (!cas.empty()) present.byCasCode.emplace(cas, id);  // rows come by identifier
    }
    return present;
}

// Hands out the identifiers of new materials: from first on, past every one in use.
class IdentifierSource {
public:
    IdentifierSource(long first, const std::set<long>& used) : next_(first), used_(used) {}
    long take() {
        while (used_.contains(next_)) ++next_;
        if (next_ > kLargestMaterialID)
            throw ChemSepImportError(L"No material identifier is left above the largest one.");
        return next_++;
    }

private:
    long next_;
    const std::set<long>& used_;
};

long firstNewID(long requested, const PresentMaterials& present) {
    if (requested > 0) return requested;
    return present.ids.empty() ? 1 : *present.ids.rbegin() + 1;
}

void writeMasterRow(const ChemSepCompound& compound, long id, bool exists,
                    const std::wstring& dataSource, const DatabaseBoundary& boundary) {
    CMaterialCommonSet* common = CMaterialCommonSet::Instance();
    if (!common->OpenSet(exists ? id : -1, L"", L"")) boundary.fail(L"");
    if (exists) {
        common->Edit();
    } else {
        common->AddNew();
        common->SetMaterialID(id);
    }
    common->SetMaterialName(compound.name);
    common->SetAlias(compound.alias);
    common->SetMaterialTypeID(kPureComponentType);
    common->SetCASCode(compound.casCode);
    common->SetDataSource(dataSource);
    common->Update();
}

// The compound's rows replace every row an import writes; other rows of the material stay.
void writePropertyRows(const ChemSepCompound& compound, long id) {
    PropertyRowWriter rows(id);
    std::set<long> written;
    for (const ImportRow& row : compound.rows) {
        CMaterialPropertySet& set = rows.edit(row.id);
        set.SetDoubleValue(row.number);
        set.SetValueUOM(row.unit);
        set.SetTextValue(row.text);
        set.SetIntegerValue(row.integer);
        set.Update();
        written.insert(row.id);
    }
    for (long stale : chemsep::writtenIdentifiers())
        if (!written.contains(stale)) rows.erase(stale);
    rows.commit();
}

// The compounds to import: those named by only (all when it is empty), each CAS code once.
std::vector<const ChemSepCompound*> selectCompounds(const ChemSepFile& file,
                                                    const std::vector<std::wstring>& only,
                                                    const std::wstring& source,
                                                    std::vector<std::wstring>& problems) {
    const auto wanted = [&](const ChemSepCompound& c) {
        return only.empty() || std::any_of(only.begin(), only.end(), [&](const std::wstring& n) {
                   return equalsNoCase(n, c.name);
               });
    };
    std::vector<const ChemSepCompound*> selected;
    std::map<std::wstring, const ChemSepCompound*> byCasCode;
    for (const ChemSepCompound& compound : file.compounds) {
        if (!wanted(compound)) continue;
        const auto [first, isNew] = byCasCode.emplace(compound.casCode, &compound);
        if (isNew)
            selected.push_back(&compound);
        else
            problems.push_back(fmt::format(
                L"Compound \"{}\": CAS code {} is that of \"{}\" before it; the compound is "
                L"skipped.",
                compound.name, compound.casCode, first->second->name));
    }
    for (const std::wstring& name : only)
        if (std::none_of(file.compounds.begin(), file.compounds.end(),
                         [&](const ChemSepCompound& c) { return equalsNoCase(name, c.name); }))
            problems.push_back(fmt::format(L"No compound is named \"{}\" in {}.", name, source));
    return selected;
}

void count(const ChemSepCompound& compound, ChemSepImportSummary& summary) {
    for (const std::wstring& key : compound.correlationsImported)
        ++summary.correlationsImported[key];
    for (const std::wstring& key : compound.correlationsSkipped) ++summary.correlationsSkipped[key];
    for (const ImportRefit& refit : compound.correlationsRefitted) {
        ChemSepRefitCount& counted = summary.correlationsRefitted[refit.key];
        ++counted.count;
        counted.largestDeviation = std::max(counted.largestDeviation, refit.deviation);
    }
    for (const ImportStandIn& s : compound.standIns) {
        summary.standIns.push_back({compound.name, s.property, s.standIn, s.reason});
        ++summary.standInsByProperty[s.property + L": " + s.standIn];
    }
    if (!compound.formulaRead) ++summary.formulasNotRead;
}

std::string readWholeFile(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::is_directory(file, error))
        throw ChemSepImportError(
            fmt::format(L"{} is a folder, not a file.", fromUtf8(file.string())));
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad())
        throw ChemSepImportError(fmt::format(L"Cannot read {}.", fromUtf8(file.string())));
    return std::move(text).str();
}

// The import's own wait for the write lock while it lives (none when 0).
class LockWait {
public:
    explicit LockWait(int milliseconds) : previous_(Database::GetBusyTimeout()) {
        if (milliseconds > 0) Database::SetBusyTimeout(milliseconds);
    }
    ~LockWait() {
        try {
            if (Database::GetBusyTimeout() != previous_) Database::SetBusyTimeout(previous_);
        } catch (const DbError&) {
            // A server session lost meanwhile takes the setting again when it reconnects.
        }
    }
    LockWait(const LockWait&) = delete;
    LockWait& operator=(const LockWait&) = delete;

private:
    int previous_;
};

}  // namespace

ChemSepImportError::ChemSepImportError(const std::wstring& text)
    : std::runtime_error(toUtf8(text)), text_(text) {}

ChemSepImporter::ChemSepImporter(ChemSepImportOptions options) : options_(std::move(options)) {}

ChemSepImportSummary ChemSepImporter::importFile(const std::filesystem::path& file) const {
    return importText(readWholeFile(file), fromUtf8(file.string()));
}

ChemSepImportSummary ChemSepImporter::importText(const std::string& xml,
                                                 const std::wstring& source) const {
    const ChemSepFile file =
        readChemSep(xml, source, CAmbientConditions::Instance()->getTemperature());
    ChemSepImportSummary summary;
    summary.dryRun = options_.dryRun;
    summary.problems = file.problems;
    const std::vector<const ChemSepCompound*> compounds =
        selectCompounds(file, options_.only, source, summary.problems);
    summary.skipped = static_cast<int>(summary.problems.size());

    const DatabaseBoundary boundary;
    const ClosingCommonSet closing;
    try {
        // The write lock is taken before the materials present are read: the identifiers
        // and CAS codes seen are still those when the new rows go in, whatever another
        // import does at the same time (it waits for this one, or this one for it).
        std::optional<LockWait> wait;  // outlives the transaction, so no SET ends with it
        std::optional<Transaction> transaction;
        if (!options_.dryRun) {
            Database& database = propertyRowsDatabase();  // connected within the busy timeout
            wait.emplace(options_.lockWaitMs);
            transaction.emplace(database);
        }
        const PresentMaterials present = readPresentMaterials(boundary);
        IdentifierSource newIDs(firstNewID(options_.firstID, present), present.ids);
        std::size_t done = 0;
        for (const ChemSepCompound* compound : compounds) {
            const auto found = present.byCasCode.find(compound->casCode);
            const bool exists = found != present.byCasCode.end();
            const long id = exists ? found->second : newIDs.take();
            if (!options_.dryRun) {
                writeMasterRow(*compound, id, exists, file.dataSource, boundary);
                writePropertyRows(*compound, id);
            }
            ++(exists ? summary.updated : summary.added);
            count(*compound, summary);
            if (options_.progress) options_.progress(++done, compounds.size());
        }
        if (transaction) transaction->commit();
    } catch (const DbError& error) {
        boundary.fail(error.text());
    }
    return summary;
}

std::wstring ChemSepImportSummary::text() const {
    std::wstring out =
        fmt::format(L"{} compounds {}: {} added, {} updated; {} skipped.\n", imported(),
                    dryRun ? L"would be imported" : L"imported", added, updated, skipped);
    const auto section = [&out](const wchar_t* title, const std::map<std::wstring, int>& counts) {
        if (counts.empty()) return;
        out += title;
        for (const auto& [what, n] : counts) out += fmt::format(L"  {:>5}  {}\n", n, what);
    };
    section(L"Correlations imported, by property and equation:\n", correlationsImported);
    if (!correlationsRefitted.empty()) {
        out += L"Correlations refitted (kept within 0.1 %), by property, equation and form:\n";
        for (const auto& [what, refits] : correlationsRefitted)
            out += fmt::format(L"  {:>5}  {}, largest deviation {:.3g} %\n", refits.count, what,
                               refits.largestDeviation * 100);
    }
    section(L"Correlations skipped, by reason:\n", correlationsSkipped);
    section(L"Compounds that take an estimate or the library's default, by property:\n",
            standInsByProperty);
    if (formulasNotRead > 0)
        out += fmt::format(L"Structure formulas that gave no atoms: {}\n", formulasNotRead);
    return out;
}

std::wstring ChemSepImportSummary::standInReport() const {
    std::wstring out = L"compound\tproperty\treason\n";
    // A tab or line break in a name would shift the columns.
    const auto field = [](std::wstring text) {
        std::replace_if(
            text.begin(), text.end(),
            [](wchar_t c) { return c == L'\t' || c == L'\n' || c == L'\r'; }, L' ');
        return text;
    };
    for (const ChemSepStandIn& s : standIns)
        out += fmt::format(L"{}\t{}\t{}: {}\n", field(s.compound), s.property, s.standIn,
                           field(s.reason));
    return out;
}

}  // namespace qxm
