// Where the library finds its databases: the project, and new databases from the schemas.

#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <filesystem>
#include <optional>
#include <string>

#include "Bindings.h"
#include "LibraryCall.h"
#include "OpenProject.h"
#include "ProjectPaths.h"
#include "qxmaterial/core/ProjectContext.h"
#include "qxmaterial/db/CPREFERPhysicalPropertyModelsSet.h"
#include "qxmaterial/db/DatabaseSchema.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/DisplayName.h"
#include "qxmaterial/platform/WidePath.h"
#include "qxmaterial/platform/WideString.h"

namespace qxmpy {
namespace {

using namespace pybind11::literals;
namespace fs = std::filesystem;

// Both paths are checked before the library is touched, so a refused argument leaves the current
// project as it was. An empty database_dir passes the check, stays empty through absolutePath and
// reaches the library as the project's own folder. A relative "plant.db" becomes a full path here,
// because the script may change its folder later.
void useProject(const fs::path& projectPath, const fs::path& databaseDir) {
    requireFilePath("project_path", projectPath, false);
    requireFilePath("database_dir", databaseDir, true);
    // pointLibraryAt has to run under the library lock, so this object is made before it and lives
    // to the end of the function.
    const LibraryCall call;
    // Asked before the library is pointed elsewhere: when it throws, the old paths are still in
    // force.
    requireNoOpenProject("use_project");
    pointLibraryAt(absolutePath(projectPath), absolutePath(databaseDir));
}

// The answer comes from the shared set, which keeps what it read until it is destroyed;
// pointLibraryAt and setPreferredModel destroy it for that reason. An empty model name means that
// there is no preference and reaches Python as None.
std::optional<std::wstring> preferredModel(const std::wstring& property) {
    const LibraryCall call;
    std::wstring model = CPREFERPhysicalPropertyModelsSet::Instance()->getModelName(property);
    if (model.empty()) return std::nullopt;
    return model;
}

// The set reads the table once: it is let go after the write, whether the write succeeded or
// not, so that the next question reads the table as it is.
struct ReleasingPreferences {
    ~ReleasingPreferences() { CPREFERPhysicalPropertyModelsSet::Destroy(); }
};

// Updates the row of the property or adds one. The three locals are destroyed in reverse order:
// first the set is let go while the library call is still alive, then the call ends, and only then
// is the GIL taken back. Keep that order when adding locals. The value_error thrown below is a
// plain C++ exception until pybind11 translates it, so it may be thrown without the GIL.
void setPreferredModel(const std::wstring& property, const std::wstring& model) {
    const py::gil_scoped_release released;
    const LibraryCall call;
    const ReleasingPreferences releasing;
    CPREFERPhysicalPropertyModelsSet* set = CPREFERPhysicalPropertyModelsSet::Instance();
    // When the set does not open, messages the library left during the call become the ValueError;
    // the general hint below is thrown only when there were none.
    if (!set->OpenSet()) {
        call.failOnMessages<py::value_error>();
        throw py::value_error(
            "no project database: call qxmaterial.use_project(project_path) first");
    }
    set->MoveFirst();
    // A linear scan that ignores case, so "liquid mixture density" finds the row "Liquid Mixture
    // Density" instead of adding a second one. It stops at the first match, or at the end when
    // there is none; an empty table is at its end at once.
    while (!set->IsEOF() && !qxm::equalsNoCase(set->GetPhysicalProperty(), property))
        set->MoveNext();
    // The end of the set means that no row matched. The new row takes the property as the caller
    // spelt it, while an existing row keeps its own spelling.
    if (set->IsEOF()) {
        set->AddNew();
        set->SetPhysicalProperty(property);
    } else {
        set->Edit();
    }
    // Both branches leave a row being added or edited, which these shared lines fill and store.
    // The model is written as given: no list of known models is consulted.
    set->SetModelName(model);
    set->Update();
    set->CloseSet();
}

// An empty path means that no project has been named yet and becomes None. The path goes through
// displayDatabaseName because it may be a connect string holding a password.
std::optional<std::wstring> materialsDatabase() {
    const LibraryCall call;
    const std::wstring path = currentMaterialsDBPath();
    if (path.empty()) return std::nullopt;
    return qxm::displayDatabaseName(path);
}

// Shared by createDatabase and databaseSchema, so that both accept the same names and refuse
// others with the same ValueError.
qxm::DatabaseKind databaseKind(const std::wstring& name) {
    if (const std::optional<qxm::DatabaseKind> kind = qxm::DatabaseSchema::kindFromName(name))
        return *kind;
    throw py::value_error("\"" + qxm::toUtf8(name) +
                          "\" is not a kind of database: materials, project, step or results");
}

// Kind and name are checked first, so a wrong argument fails before any database is created or
// replaced.
void createDatabase(const std::wstring& kindName, const fs::path& path, bool sample, bool replace) {
    const qxm::DatabaseKind kind = databaseKind(kindName);
    // A server connect string is no path: it goes to the library as it was given. A file name
    // the library refuses is refused before it is made absolute.
    const std::wstring name = qxm::fromPath(path);
    qxm::Database::RequireDatabaseName(name);
    const std::wstring target = qxm::Database::IsServerName(name) ? name : absolutePath(path);
    // From here on only C++ values are used, so other Python threads can run while the tables are
    // built. Code added below must not touch Python objects.
    const py::gil_scoped_release released;
    const LibraryCall call;
    if (replace)
        qxm::DatabaseSchema::replace(kind, target, sample);
    else
        qxm::DatabaseSchema::create(kind, target, sample);
}

// The script the library creates a kind of database with, in an engine's SQL.
std::string databaseSchema(const std::wstring& kindName, const std::string& dialect, bool sample) {
    // Only the script text is looked up; no database is opened. The kind is checked before the
    // dialect, so when both are wrong the error names the kind.
    const qxm::DatabaseKind kind = databaseKind(kindName);
    // The comparison is exact, so "SQLite" is refused. Since only two spellings get past it, the
    // two-way choice of engine below cannot mistake an unknown dialect for SQLite; a third engine
    // needs both places changed.
    if (dialect != "sqlite" && dialect != "postgresql")
        throw py::value_error("\"" + dialect + "\" is not a dialect: sqlite or postgresql");
    const qxm::SqlEngine engine =
        dialect == "postgresql" ? qxm::SqlEngine::PostgreSql : qxm::SqlEngine::Sqlite;
    const std::string_view script = sample ? qxm::DatabaseSchema::sample(kind, engine)
                                           : qxm::DatabaseSchema::schema(kind, engine);
    // A kind without sample data, such as results, yields an empty script; it is reported here
    // rather than returned as an empty string that would run and do nothing.
    if (script.empty())
        throw py::value_error("There is no sample data for " + qxm::toUtf8(kindName) +
                              " databases");
    // The view is copied into a string that the caller owns.
    return std::string(script);
}

}  // namespace

void bindProject(py::module_& m) {
    // Based on RuntimeError, so a script that catches RuntimeError also catches the engine's
    // errors. Functions here can let a DbError pass and leave the translation to this
    // registration.
    py::register_exception<qxm::DbError>(m, "DatabaseError", PyExc_RuntimeError).doc() =
        "A database engine's error (a RuntimeError), with the engine's text.";

    // The default "" is the empty path that requireFilePath lets through for database_dir alone.
    m.def("use_project", &useProject, "project_path"_a, "database_dir"_a = "",
          "Points the library at a project's databases, as the host does: the project database "
          "project_path and the materials database database_dir/materials.db (the project's "
          "folder when database_dir is empty). Components loaded afterwards come from that "
          "materials database; components already held keep their values. Databases are "
          "files named by their path: an empty project_path, \":memory:\" and \"file:\" URIs "
          "raise ValueError.");
    m.def("preferred_model", &preferredModel, "physical_property"_a,
          "The project's preferred model for a physical property (\"Liquid Mixture Density\" "
          "-> \"Ideal\" or \"Rackett\"), or None when the project names none.");
    m.def("set_preferred_model", &setPreferredModel, "physical_property"_a, "model"_a,
          "Writes the project's preferred model for a physical property into its database. The "
          "liquid density of a material follows the model of \"Liquid Mixture Density\", "
          "\"Ideal\" or \"Rackett\" spelt exactly so; without one (or with another) it is 0.");
    m.def("materials_database", &materialsDatabase,
          "The path of the materials database the library reads, or None before use_project "
          "(a server's connect string as it may be shown, its password masked).");
    m.def("create_database", &createDatabase, "kind"_a, "path"_a, "sample"_a = false,
          "replace"_a = false,
          "Creates a new database of a kind (\"materials\", \"project\", \"step\", \"results\") "
          "from the schema defined in the library; sample=True loads the sample data "
          "(materials: water 1, ethanol 2, nitrogen 3, sodium chloride 4). An existing file is "
          "an error unless replace=True, which builds the new database beside it and renames "
          "it over the old one. path may also be a PostgreSQL connect string "
          "(\"postgresql://host/db\"): the tables are made in that existing, empty database "
          "(replace=True empties it first, in the same transaction). Raises DatabaseError "
          "with the engine's text.");
    m.def("database_schema", &databaseSchema, "kind"_a, "dialect"_a = "sqlite", "sample"_a = false,
          "The script create_database runs for a kind of database, in SQLite's SQL or "
          "(dialect=\"postgresql\") the server's: tables, indexes, views and write-through "
          "triggers; sample=True gives the kind's sample data (INSERT statements) instead. "
          "Raises ValueError for an unknown kind or dialect, or sample data of a kind that has "
          "none (results).");
}

}  // namespace qxmpy
