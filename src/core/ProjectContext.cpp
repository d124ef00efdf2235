/*
 * Answers where the current project, step and materials databases are, and the atmospheric
 * pressure. Each function asks the host's context first and otherwise falls back on the connection
 * manager, or on a constant for the pressure. Callers must expect a null database or an empty path
 * when there is no manager.
 */
#include "qxmaterial/core/ProjectContext.h"

#include <dbconnection/CDBConnectionMngr.h>

#include "qxmaterial/platform/HostContext.h"

namespace {

// The host's context when the library runs inside the host application.
qxm::HostContext* insideHost() {
    // A missing manager, an unset flag or a missing context all give null, which sends callers to
    // their fallback.
    CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
    return manager && manager->GetCalledFromKilnor() ? qxm::hostContext() : nullptr;
}

}  // namespace

qxm::Database* currentProjectDB() {
    if (qxm::HostContext* host = insideHost()) return host->projectDB();
    CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
    return manager ? manager->GetProjectDB() : nullptr;
}

std::wstring currentMaterialsDBPath() {
    if (qxm::HostContext* host = insideHost()) return host->materialsDBPath();
    CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
    return manager ? manager->GetMaterialsDBPath() : std::wstring();
}

qxm::Database* currentStepDB(unsigned int stepID) {
    if (qxm::HostContext* host = insideHost()) {
        const qxm::StepDatabases steps = host->stepDatabases();
        // The two lists are matched by position, and the first equal ID decides. With three IDs
        // and two databases, the third ID gives null. Inside the host an unknown step also gives
        // null; the manager is not asked.
        for (std::size_t i = 0; i < steps.stepIDs.size(); ++i)
            if (steps.stepIDs[i] == stepID)
                return i < steps.databases.size() ? steps.databases[i] : nullptr;
        return nullptr;
    }
    CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
    return manager ? manager->GetStepDB(stepID) : nullptr;
}

double currentAtmosphericPressure() {
    if (qxm::HostContext* host = insideHost()) return host->atmosphericPressure();
    return qxm::kStandardAtmosphere;
}
