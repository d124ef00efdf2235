#include "qxmaterial/platform/HostContext.h"

namespace qxm {
namespace {
HostContext* registered = nullptr;
}

HostContext::~HostContext() {
    if (registered == this) registered = nullptr;
}

std::shared_ptr<void>& HostContext::externalConnectionSlot() {
    return externalConnection_;
}
std::wstring HostContext::externalContextText() {
    return {};
}
void HostContext::notifyBeforeExternalCalculation() {}

void registerHostContext(HostContext* context) {
    registered = context;
}
HostContext* hostContext() {
    return registered;
}

}  // namespace qxm
