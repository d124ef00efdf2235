/*
 * Copies the preferred model of each physical property from the project database into memory at
 * construction and answers lookups from that copy. readModels opens the set, fills two parallel
 * arrays and closes it, so findModelName does not touch the database. When the set cannot be
 * opened the arrays stay empty and a lookup yields an empty name.
 */
#include "qxmaterial/db/CPREFERPhysicalPropertyModelsSet.h"

#include <atomic>

#include "BoundRecordset.h"
#include "EngineErrors.h"
#include "qxmaterial/core/ProjectContext.h"
#include "qxmaterial/platform/WideString.h"

namespace {

enum Column { QXM_PREFERRED_MODEL_COLUMNS(QXM_COLUMN_ID) };
constexpr const wchar_t* kColumnNames[] = {QXM_PREFERRED_MODEL_COLUMNS(QXM_COLUMN_NAME)};

constexpr const wchar_t* kTable = L"[PREFER-PhysicalPropertyModels]";
constexpr const wchar_t* kProjectNotOpenMessage = L"Project is not opened yet!";

}  // namespace

QXM_DEFINE_SINGLETON(CPREFERPhysicalPropertyModelsSet)

CPREFERPhysicalPropertyModelsSet::CPREFERPhysicalPropertyModelsSet()
    : RecordSetCursor(std::make_unique<qxm::BoundRecordset>(kColumnNames)) {
    // Shared by all constructions and atomic, so each one gets its own number: the first takes 1,
    // the next 2.
    static std::atomic<std::uint64_t> readings{0};
    reading_ = ++readings;
    readModels();
}
CPREFERPhysicalPropertyModelsSet::~CPREFERPhysicalPropertyModelsSet() = default;

void CPREFERPhysicalPropertyModelsSet::readModels() {
    if (!OpenSet()) return;
    qxm::showingEngineErrors([&] {
        for (MoveFirst(); !IsEOF(); MoveNext()) {
            // findModelName pairs the arrays by index, so each row must add one entry to both.
            physicalProperties_.add(GetPhysicalProperty());
            modelNames_.add(GetModelName());
        }
        return true;
    });
    CloseSet();
}

BOOL CPREFERPhysicalPropertyModelsSet::OpenSet() {
    qxm::BoundRecordset& set = columns();
    return qxm::openingOnce(set, [&] {
        if (!set.attachIfOpen(currentProjectDB(), kProjectNotOpenMessage)) return false;
        set.open(qxm::RecordsetType::Dynaset, kTable);
        return true;
    });
}

void CPREFERPhysicalPropertyModelsSet::CloseSet() {
    columns().release();
}

std::wstring CPREFERPhysicalPropertyModelsSet::getModelName(const std::wstring& property) const {
    return findModelName(property);
}

// The first matching row wins when a property is listed twice. The reference points into
// modelNames_ or, on a miss, to the static empty string, which outlives the call.
const std::wstring& CPREFERPhysicalPropertyModelsSet::findModelName(
    std::wstring_view property) const {
    static const std::wstring none;
    // A name stored as asked for is found without comparing letter by letter.
    for (int i = 0; i < physicalProperties_.getSize(); ++i)
        if (physicalProperties_[i] == property ||
            qxm::equalsNoCase(physicalProperties_[i], property))
            return modelNames_[i];
    return none;
}

#define QXM_PREFERRED_MODEL_ACCESSORS(Name, Type, NullValue) \
    QXM_COLUMN_DEFINITIONS(CPREFERPhysicalPropertyModelsSet, Name, Type, NullValue)
QXM_PREFERRED_MODEL_COLUMNS(QXM_PREFERRED_MODEL_ACCESSORS)
