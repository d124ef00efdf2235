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

namespace {

thread_local MaterialsReading* tReading = nullptr;

}  // namespace

MaterialsReading::MaterialsReading() : path_(currentMaterialsDBPath()), outer_(tReading) {
    tReading = this;
    if (path_.empty()) return;
    try {
        auto database = std::make_unique<Database>();
        database->Open(connectStringFor(path_), true);
        reading_ = std::make_unique<Transaction>(*database, Transaction::Purpose::Reading);
        database_ = std::move(database);
        // As a set's own connection would be: writable where the file is.
        shared_ = std::make_shared<Database>();
        shared_->Open(connectStringFor(path_));
    } catch (const DbError&) {
        // Read query by query; the reads report the failure themselves.
        shared_.reset();
    }
}

std::shared_ptr<Database> MaterialsReading::shared(const std::wstring& path) {
    for (const MaterialsReading* reading = tReading; reading; reading = reading->outer_)
        if (reading->shared_ && reading->path_ == path) return reading->shared_;
    return nullptr;
}

MaterialsReading::~MaterialsReading() {
    tReading = outer_;
    if (!reading_) return;
    try {
        reading_->commit();
    } catch (const DbError&) {
        // Nothing was written to keep: the snapshot goes either way.
    }
}

}  // namespace qxm
