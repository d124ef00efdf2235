#include "MaterialsConnection.h"

#include "qxmaterial/core/ProjectContext.h"
#include "qxmaterial/platform/Configuration.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/Transaction.h"

namespace qxm {

std::wstring connectStringFor(const std::wstring& path) {
    return ConnectString::make(path, Configuration::current().databasePassword);
}

MaterialsReading::MaterialsReading() {
    const std::wstring path = currentMaterialsDBPath();
    if (path.empty()) return;
    try {
        auto database = std::make_unique<Database>();
        database->Open(connectStringFor(path), true);
        reading_ = std::make_unique<Transaction>(*database, Transaction::Purpose::Reading);
        database_ = std::move(database);
    } catch (const DbError&) {
        // Read query by query; the reads report the failure themselves.
    }
}

MaterialsReading::~MaterialsReading() {
    if (!reading_) return;
    try {
        reading_->commit();
    } catch (const DbError&) {
        // Nothing was written to keep: the snapshot goes either way.
    }
}

}  // namespace qxm
