#pragma once

#include <memory>
#include <string>

#include "qxmaterial/external/ITermoSocetLibExeControl.h"

// Where the connection to the external property system lives and how it is made: the slot
// of the registered host context (shared by the host and every library in its process), or
// the library's own slot when no host is registered. The slot holds a
// std::shared_ptr<ITermoSocetLibExeControl>.
namespace qxm::external {

// The registry key of the installed system, for the configured version.
std::wstring installationKey();

// What the slot holds, or null. Calls on a connection that has died fail, with the
// failure messages of the calling operation.
std::shared_ptr<ITermoSocetLibExeControl> currentConnection();
// The connection when it can still answer; one that cannot is dropped, so that the next
// bridge object connects again.
std::shared_ptr<ITermoSocetLibExeControl> liveConnection();
void storeConnection(std::shared_ptr<ITermoSocetLibExeControl> connection);

// Starts the system's server, the program named by the value "server" of the installation
// key; null when there is none or it cannot be started.
std::shared_ptr<ITermoSocetLibExeControl> activateServer();

}  // namespace qxm::external
