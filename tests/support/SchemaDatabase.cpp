#include "SchemaDatabase.h"

#include <dbconnection/CDBConnectionMngr.h>

#include <cstdlib>
#include <fstream>

#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/db/DatabaseSchema.h"
#include "qxmaterial/platform/Configuration.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/Recordset.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm::test {
namespace {

std::wstring wide(const std::filesystem::path& path) {
    return fromUtf8(path.string());
}

const wchar_t* propertyTable(const std::wstring& materialClass) {
    if (equalsNoCase(materialClass, L"Velora Pure Components")) return L"PureCompsAMP";
    if (equalsNoCase(materialClass, L"Velora Inorganics")) return L"InorganicsAMP";
    if (equalsNoCase(materialClass, L"Velora Solids")) return L"SolidsAMP";
    return L"ActualMaterialProperty";
}

// Opens the materials database through the library's own layer, so that writes go through
// the connection the record sets share.
struct Opened {
    explicit Opened(const std::wstring& path) { database.Open(ConnectString::make(path, L"")); }
    Database database;
};

void destroySharedSets() {
    CMaterialCommonSet::Destroy();
    CMaterialPropertySet::Destroy();
}

// Points the configuration's "database.materials" at name, through a configuration file
// in dir; gives the QXMATERIAL_CONFIG it replaced.
std::optional<std::string> configureMaterials(const std::filesystem::path& dir,
                                              const std::wstring& name) {
    const char* previous = std::getenv(Configuration::kEnvironmentVariable);
    std::optional<std::string> kept;
    if (previous) kept = previous;
    const auto file = dir / "qxmaterial.conf";
    std::ofstream(file) << "database.materials = " << toUtf8(name) << "\n";
    setenv(Configuration::kEnvironmentVariable, file.c_str(), 1);
    Configuration::reload();
    return kept;
}

void restoreConfiguration(const std::optional<std::string>& previous) {
    if (previous)
        setenv(Configuration::kEnvironmentVariable, previous->c_str(), 1);
    else
        unsetenv(Configuration::kEnvironmentVariable);
    Configuration::reload();
}

}  // namespace

void createDatabase(const std::string& kind, const std::filesystem::path& path) {
    createDatabase(kind, wide(path));
}

void createDatabase(const std::string& kind, const std::wstring& name) {
    const auto parsed = DatabaseSchema::kindFromName(fromUtf8(kind));
    if (!parsed) throw DbError(L"There is no kind of database \"" + fromUtf8(kind) + L"\".");
    DatabaseSchema::create(*parsed, name);
}

SchemaDatabase::SchemaDatabase() {
    destroySharedSets();
    if (test::onServer()) {
        materials_.emplace("materials.db");
        project_.emplace("project.db");
        previousConfig_ = configureMaterials(dir(), materials_->name());
    }
    createDatabase("materials", materialsPath());
    createDatabase("project", projectPath());
    CDBConnectionMngr::Instance()->SetProjectPath(projectPath());
    CDBConnectionMngr::Instance()->SetDatabaseDirPath(wide(dir()));
}

SchemaDatabase::~SchemaDatabase() {
    destroySharedSets();
    CDBConnectionMngr::Instance()->SetProjectPath(L"");
    CDBConnectionMngr::Instance()->SetDatabaseDirPath(L"");
    if (onServer()) restoreConfiguration(previousConfig_);
}

std::wstring SchemaDatabase::materialsPath() const {
    return materials_ ? materials_->name() : wide(materialsFile());
}
std::wstring SchemaDatabase::projectPath() const {
    return project_ ? project_->name() : wide(projectFile());
}

std::wstring SchemaDatabase::database(const std::string& kind, const std::string& fileName) const {
    if (onServer()) {
        auto& made = others_[fileName];
        if (!made) {
            made = std::make_unique<ScratchDatabase>(fileName);
            createDatabase(kind, made->name());
        }
        return made->name();
    }
    const auto path = dir_.file(fileName);
    if (!std::filesystem::exists(path)) {
        std::filesystem::create_directories(path.parent_path());
        createDatabase(kind, path);
    }
    return wide(path);
}

void SchemaDatabase::addMaterial(long materialID, const std::wstring& name, long materialTypeID,
                                 const std::wstring& materialClass, const std::wstring& alias) {
    Opened opened(materialsPath());
    Recordset master(opened.database);
    master.Open(RecordsetType::Table, L"Material");
    master.AddNew();
    master.SetLong(L"MaterialID", materialID);
    master.SetText(L"MaterialName", name);
    master.SetText(L"Alias", alias);
    master.SetLong(L"MaterialTypeID", materialTypeID);
    master.SetText(L"Class", materialClass);
    master.Update();
}

void SchemaDatabase::setProperty(long materialID, long propertyID, double doubleValue,
                                 const std::wstring& valueUOM, const std::wstring& textValue,
                                 long integerValue, const std::wstring& materialClass) {
    Opened opened(materialsPath());
    Recordset rows(opened.database);
    rows.Open(RecordsetType::Table, propertyTable(materialClass));
    rows.SetCurrentIndex(L"PrimaryKey");
    if (rows.Seek(materialID, propertyID)) {
        rows.Edit();
    } else {
        rows.AddNew();
        rows.SetLong(L"MaterialID", materialID);
        rows.SetLong(L"MaterialPropertyID", propertyID);
    }
    rows.SetDouble(L"DoubleValue", doubleValue);
    rows.SetText(L"ValueUOM", valueUOM);
    rows.SetText(L"TextValue", textValue);
    rows.SetLong(L"IntegerValue", integerValue);
    rows.Update();
}

void SchemaDatabase::eraseProperty(long materialID, long propertyID,
                                   const std::wstring& materialClass) {
    Opened opened(materialsPath());
    Recordset rows(opened.database);
    rows.Open(RecordsetType::Table, propertyTable(materialClass));
    rows.SetCurrentIndex(L"PrimaryKey");
    if (rows.Seek(materialID, propertyID)) rows.Delete();
}

void SchemaDatabase::execute(const std::wstring& sql) {
    Opened opened(materialsPath());
    opened.database.Execute(sql);
}

}  // namespace qxm::test
