#include "MaterialsConnection.h"

#include "qxmaterial/platform/Configuration.h"
#include "qxmaterial/platform/ConnectString.h"

namespace qxm {

std::wstring connectStringFor(const std::wstring& path) {
    return ConnectString::make(path, Configuration::current().databasePassword);
}

}  // namespace qxm
