#include "MaterialsConnection.h"

#include <new>

#include "qxmaterial/platform/Configuration.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/MessageBox.h"

namespace qxm {

std::wstring connectStringFor(const std::wstring& path) {
    return ConnectString::make(path, Configuration::current().databasePassword);
}

bool reopenDatabase(std::unique_ptr<Database>& database, const std::wstring& path) {
    database.reset();
    try {
        database = std::make_unique<Database>();
    } catch (const std::bad_alloc&) {
        showMessage(kNotEnoughMemoryMessage);
        return false;
    }
    database->Open(connectStringFor(path));
    return true;
}

}  // namespace qxm
