#include "PropertyRowStream.h"

#include "MaterialClass.h"
#include "MaterialsConnection.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/RowStream.h"

namespace qxm {
namespace {

thread_local PropertyRowStream* tActive = nullptr;

// The columns in the order of a row; the first two are the key.
constexpr const wchar_t* kColumns[] = {L"MaterialID", L"MaterialPropertyID", L"DoubleValue",
                                       L"ValueUOM",   L"TextValue",          L"IntegerValue"};
constexpr std::size_t kKeyColumns = 2;

// A null column reads as its not-set marker, as in a material's own query.
MaterialPropertyRows::Row rowOf(const RowStream& rows) {
    return {rows.getLong(1), rows.getDouble(2), rows.getUtf8(3), rows.getUtf8(4), rows.getLong(5)};
}

}  // namespace

PropertyRowStream::PropertyRowStream() : outer_(tActive) {
    tActive = this;
    try {
        Database& database = propertyRowsDatabase();
        if (database.GetTransactionDepth() > 0)
            rows_ =
                std::make_unique<RowStream>(database, propertyTableOf(L""), kColumns, kKeyColumns);
    } catch (const DbError&) {
        // Each material is read by its own query, which says what fails.
    }
}

PropertyRowStream::~PropertyRowStream() {
    tActive = outer_;
}

PropertyRowStream* PropertyRowStream::active() {
    return tActive;
}

std::shared_ptr<const MaterialPropertyRows::Rows> PropertyRowStream::rowsOf(long materialID) {
    if (!rows_ || materialID != reading_) return nullptr;
    if (!rows_->current()) {
        stop();
        return nullptr;
    }
    if (passed_ == materialID) return taken_;
    if (passed_ && materialID < *passed_) return nullptr;
    try {
        gather(materialID);
        return taken_;
    } catch (const DbError&) {
        stop();
        return nullptr;
    }
}

void PropertyRowStream::stop() {
    rows_.reset();
    taken_.reset();
}

void PropertyRowStream::gather(long materialID) {
    // Compared as stored: a row of material 12.5 is no row of 12 nor of 13.
    const auto wanted = static_cast<double>(materialID);
    auto rows = std::make_shared<MaterialPropertyRows::Rows>();
    rows->reserve(taken_ ? taken_->size() : 0);  // the materials of a project are much alike
    taken_.reset();
    while (!finished_) {
        if (!onRow_) {
            finished_ = !rows_->next();
            if (finished_) break;
            onRow_ = true;
            rowMaterial_ = rows_->getDouble(0);
        }
        if (rowMaterial_ > wanted) break;
        if (rowMaterial_ == wanted) rows->push_back(rowOf(*rows_));
        onRow_ = false;
    }
    passed_ = materialID;
    taken_ = std::move(rows);
}

}  // namespace qxm
