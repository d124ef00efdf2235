#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qxmaterial/export.h"

namespace qxm {

class Database;

// The step databases the host has open: two parallel lists.
struct StepDatabases {
    std::vector<std::uint32_t> stepIDs;
    std::vector<Database*> databases;
};

// What the host application tells the library about its open project. The host derives
// from this and registers the object with registerHostContext; without one the library
// runs on the connection manager's values.
class QXM_API HostContext {
public:
    virtual ~HostContext();

    virtual Database* projectDB() = 0;
    virtual std::wstring materialsDBPath() = 0;
    virtual StepDatabases stepDatabases() = 0;
    // Atmospheric pressure in Pa, used for gauge-pressure units.
    virtual double atmosphericPressure() = 0;

    // The shared connection to the external property system: one slot for the host and
    // every library in its process, and the context text passed to template initialisation.
    virtual std::shared_ptr<void>& externalConnectionSlot();
    virtual std::wstring externalContextText();
    // Called before every external calculation.
    virtual void notifyBeforeExternalCalculation();

private:
    std::shared_ptr<void> externalConnection_;
};

// Registers the host's context (null unregisters). The library does not own it.
QXM_API void registerHostContext(HostContext* context);
QXM_API HostContext* hostContext();

}  // namespace qxm
