#pragma once

#include <string>

#include "qxmaterial/platform/HostContext.h"
#include "qxmaterial/units/UnitConversion.h"

namespace qxmat {

// Points the library at one materials database file, and optionally an open project
// database, as a host does, while it lives.
class MaterialsFileContext : public qxm::HostContext {
public:
    explicit MaterialsFileContext(std::wstring path, qxm::Database* project = nullptr)
        : path_(std::move(path)), project_(project) {
        qxm::registerHostContext(this);
    }
    ~MaterialsFileContext() override { qxm::registerHostContext(nullptr); }
    MaterialsFileContext(const MaterialsFileContext&) = delete;
    MaterialsFileContext& operator=(const MaterialsFileContext&) = delete;

    qxm::Database* projectDB() override { return project_; }
    std::wstring materialsDBPath() override { return path_; }
    qxm::StepDatabases stepDatabases() override { return {}; }
    double atmosphericPressure() override { return qxm::kStandardAtmosphere; }

private:
    std::wstring path_;
    qxm::Database* project_;
};

}  // namespace qxmat
