#pragma once

#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/HostContext.h"

namespace qxm::test {

// A host whose project database and step database (step kStep) are handles it has not
// opened, registered while it lives: what the sets meet when the host closed them.
class ClosedDatabaseHost : public HostContext {
public:
    static constexpr std::uint32_t kStep = 7;

    ClosedDatabaseHost() { registerHostContext(this); }
    ~ClosedDatabaseHost() override { registerHostContext(nullptr); }

    Database* projectDB() override { return &closed_; }
    std::wstring materialsDBPath() override { return L""; }
    StepDatabases stepDatabases() override { return {{kStep}, {&closed_}}; }
    double atmosphericPressure() override { return 101325; }

private:
    Database closed_;
};

}  // namespace qxm::test
