#include "external/ExternalConnection.h"

#include "external/PipeServerClient.h"
#include "qxmaterial/platform/Configuration.h"
#include "qxmaterial/platform/HostContext.h"
#include "qxmaterial/platform/RegistryFile.h"
#include "qxmaterial/platform/WideString.h"

ITermoSocetLibExeControl::~ITermoSocetLibExeControl() = default;

namespace qxm::external {
namespace {

std::shared_ptr<void>& connectionSlot() {
    static std::shared_ptr<void> librarySlot;
    HostContext* host = hostContext();
    return host ? host->externalConnectionSlot() : librarySlot;
}

}  // namespace

std::wstring installationKey() {
    return L"SOFTWARE\\Tellmar\\OvexSystem\\" + Configuration::current().externalVersion +
           L"\\vexa";
}

std::shared_ptr<ITermoSocetLibExeControl> currentConnection() {
    return std::static_pointer_cast<ITermoSocetLibExeControl>(connectionSlot());
}

std::shared_ptr<ITermoSocetLibExeControl> liveConnection() {
    auto connection = currentConnection();
    if (connection && !connection->isAlive()) {
        connectionSlot().reset();
        return nullptr;
    }
    return connection;
}

void storeConnection(std::shared_ptr<ITermoSocetLibExeControl> connection) {
    connectionSlot() = std::move(connection);
}

std::shared_ptr<ITermoSocetLibExeControl> activateServer() {
    const auto program = RegistryFile::fromConfiguration().value(installationKey(), L"server");
    if (!program) return nullptr;
    return PipeServerClient::start(toUtf8(*program));
}

}  // namespace qxm::external
