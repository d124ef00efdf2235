/*
 * The typed suite ColumnRoundTrip runs once for each of the two row types given here, one for each
 * record set. Such a type tells the suite how to open its set, key a new row, find that row again
 * and name the same row in plain SQL.
 */
#include "ColumnRoundTrip.h"

#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/db/CMaterialPropertySet.h"

namespace {

using qxm::test::ColumnCase;
using qxm::test::SchemaDatabase;

// A new material through the plain common query.
struct CommonSetRows {
    using Set = CMaterialCommonSet;
    static constexpr long kMaterial = 20;
    static Set* open(SchemaDatabase&) {
        return Set::Instance()->OpenSet(kMaterial, L"", L"") ? Set::Instance() : nullptr;
    }
    static void setKey(Set& set) { set.SetMaterialID(kMaterial); }
    // A true result from OpenSet is not taken as proof that the row was found, so the end-of-set
    // test is needed too.
    static bool reopen(Set& set) { return set.OpenSet(kMaterial, L"", L"") && !set.IsEOF(); }
    static std::vector<std::wstring> keyColumns() { return {L"MaterialID"}; }
    static std::vector<ColumnCase<Set>> columns() {
        return {QXM_MATERIAL_COMMON_COLUMNS(QXM_ROUND_TRIP_CASE)};
    }
    static constexpr const wchar_t* table = L"Material";
    // The filter spells out the value of kMaterial, so the two must change together.
    static constexpr const wchar_t* rowFilter = L"[MaterialID] = 20";
};

// A new property row of the plain property table.
struct PropertySetRows {
    using Set = CMaterialPropertySet;
    static Set* open(SchemaDatabase&) {
        Set* set = Set::Instance();
        // The condition groups as (OpenSet || IsOpen) ? set : nullptr. A set that found no row but
        // stands open will do, since the row is yet to be added.
        return set->OpenSet(10, 31, L"", L"") || set->IsOpen() ? set : nullptr;
    }
    static void setKey(Set& set) {
        set.SetMaterialID(10);
        set.SetMaterialPropertyID(31);
    }
    static bool reopen(Set& set) { return set.OpenSet(10, 31, L"", L""); }
    static std::vector<std::wstring> keyColumns() { return {L"MaterialID", L"MaterialPropertyID"}; }
    static std::vector<ColumnCase<Set>> columns() {
        return {QXM_PROPERTY_ROW_COLUMNS(QXM_ROUND_TRIP_CASE)};
    }
    static constexpr const wchar_t* table = L"ActualMaterialProperty";
    static constexpr const wchar_t* rowFilter = L"[MaterialID] = 10 AND [MaterialPropertyID] = 31";
};

}  // namespace

namespace qxm::test {
using RecordSets = ::testing::Types<CommonSetRows, PropertySetRows>;
INSTANTIATE_TYPED_TEST_SUITE_P(RecordSet, ColumnRoundTrip, RecordSets);
}  // namespace qxm::test
