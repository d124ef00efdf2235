#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ServerDatabase.h"
#include "TestSupport.h"
#include "qxmaterial/platform/NotSet.h"

namespace qxm::test {

// Creates an empty database of one kind ("materials", "project", "step" or "results") at
// path from the project's own schema (the one compiled into the library, the same that
// `qxmat db create` writes). Throws qxm::DbError when it cannot.
void createDatabase(const std::string& kind, const std::filesystem::path& path);
// The same in a database named as Database::Create takes it (a path or a server connect
// string, e.g. ScratchDatabase::name()).
void createDatabase(const std::string& kind, const std::wstring& name);

// A fresh project in a temporary folder: materials.db and project.db made from the schema,
// and the connection manager pointed at them, so that currentMaterialsDBPath() is
// materialsPath() and currentProjectDB() opens projectPath(). The two shared record sets
// (CMaterialCommonSet, CMaterialPropertySet) are destroyed on construction and on
// destruction, so that no test sees a connection of another; the manager's paths are
// cleared on destruction. Against the test server the two are server databases of their
// own (materialsPath() and projectPath() are their connect strings, the configuration's
// "database.materials" names the first); the folder still holds whatever else a test makes.
class SchemaDatabase {
public:
    SchemaDatabase();
    ~SchemaDatabase();
    SchemaDatabase(const SchemaDatabase&) = delete;
    SchemaDatabase& operator=(const SchemaDatabase&) = delete;

    const std::filesystem::path& dir() const { return dir_.path(); }
    std::filesystem::path materialsFile() const { return dir_.file("materials.db"); }
    std::filesystem::path projectFile() const { return dir_.file("project.db"); }
    // The two databases as the record sets take them: paths, or server connect strings.
    std::wstring materialsPath() const;
    std::wstring projectPath() const;

    // A master row in [Material] (the table behind every common query). materialClass ""
    // is a plain material; "Velora Pure Components" etc. make it a row of that class's
    // common query.
    void addMaterial(long materialID, const std::wstring& name, long materialTypeID = 1,
                     const std::wstring& materialClass = L"", const std::wstring& alias = L"");
    // Writes one property row (insert, or replace the row of the same key) into the
    // property table of materialClass. A value at its not-set marker (kNotSet, kNotSetInt,
    // kNotSetText) stores null.
    void setProperty(long materialID, long propertyID, double doubleValue,
                     const std::wstring& valueUOM = L"", const std::wstring& textValue = L"",
                     long integerValue = kNotSetInt, const std::wstring& materialClass = L"");
    // Deletes the property row when it exists.
    void eraseProperty(long materialID, long propertyID, const std::wstring& materialClass = L"");
    // Another database of the project, of kind ("step", "results", ...), made from the schema
    // on first use: the file fileName in dir() (folders made as needed), or on the test
    // server a database of its own. Its name as the record sets take it.
    std::wstring database(const std::string& kind, const std::string& fileName) const;
    // Runs trusted SQL (DDL or DML of the test itself) on the materials database.
    void execute(const std::wstring& sql);

    bool onServer() const { return materials_.has_value(); }

private:
    TempDir dir_;
    std::optional<ScratchDatabase> materials_;
    std::optional<ScratchDatabase> project_;
    std::optional<std::string> previousConfig_;
    mutable std::map<std::string, std::unique_ptr<ScratchDatabase>> others_;
};

}  // namespace qxm::test
