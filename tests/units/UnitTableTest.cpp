#include <gtest/gtest.h>

#include <set>

#include "qxmaterial/platform/WideString.h"
#include "qxmaterial/units/UnitTable.h"

namespace {

const qxm::UnitTable& table() {
    return qxm::UnitTable::instance();
}

TEST(UnitTable, HoldsEveryRowOnce) {
    EXPECT_EQ(table().rows().size(), 578u);
    std::set<std::wstring> names;
    for (const auto& row : table().rows()) {
        EXPECT_TRUE(names.insert(qxm::toUpperAscii(row.name)).second) << qxm::toUtf8(row.name);
        EXPECT_GE(row.type, 1);
        EXPECT_LE(row.type, 5);
        EXPECT_GT(row.factor, 0) << qxm::toUtf8(row.name);
    }
}

TEST(UnitTable, RowsCarryTheirFactorsOffsetsAndTypes) {
    const struct {
        const wchar_t* name;
        int type;
        double factor, offset;
        bool gauge;
    } cases[] = {
        {L"C", 2, 1, 273.15, false},
        {L"F", 2, 0.5555555555555556, 255.37222222222223, false},
        {L"R", 2, 0.5555555555555556, 0, false},
        {L"kg", 1, 1, 0, false},
        {L"liter", 3, 0.001, 0, false},
        {L"lb/h", 1, 0.0001259979, 0, false},
        {L"percent", 2, 1, 0, false},
        {L"kg/kg", 1, 1, 0, false},
        {L"psig", 2, 6894.7573, 101325, true},
        {L"mbar(g)", 2, 100, 101325, true},
        {L"kPa(g)", 2, 1000, 101325, true},
        {L"mbar(a)", 2, 100, 0, false},
        {L"BTU/lb-R", 4, 4186.8, 0, false},
        {L"Degree", 2, 0.017453292519944444, 0, false},
        {L"Cubic m/sqcm-min", 3, 166.666666667, 0, false},
        {L"ft/lb", 2, 0.67196893, 0, false},
        {L"USD/g", 4, 1000, 0, false},
        {L"GBP/lb", 4, 2.2046226, 0, false},
        {L"yen/gal", 5, 264.17211, 0, false},
        {L"euro/year", 2, 3.168808781e-08, 0, false},
        {L"RUB", 2, 1, 0, false},
        {L"BRL/ft-lb", 2, 0.73756218, 0, false},
    };
    for (const auto& c : cases) {
        const qxm::UnitRow* row = table().find(c.name);
        ASSERT_NE(row, nullptr) << qxm::toUtf8(c.name);
        EXPECT_EQ(row->name, c.name);
        EXPECT_EQ(row->type, c.type) << qxm::toUtf8(c.name);
        EXPECT_EQ(row->factor, c.factor) << qxm::toUtf8(c.name);
        EXPECT_EQ(row->offset, c.offset) << qxm::toUtf8(c.name);
        EXPECT_EQ(row->gauge, c.gauge) << qxm::toUtf8(c.name);
    }
}

TEST(UnitTable, LookupIgnoresCaseAndRejectsEverythingElse) {
    for (const wchar_t* spelling : {L"kg/h", L"KG/H", L"Kg/H", L"kG/h"})
        EXPECT_EQ(table().find(spelling), table().find(L"kg/h")) << qxm::toUtf8(spelling);
    EXPECT_NE(table().find(L"BED VOLUME"), nullptr);
    for (const wchar_t* unknown :
         {L"", L"kg ", L" kg", L"% max", L"Vessel-Volume", L"BRL/h", L"BRL", L"k\u00e9"})
        EXPECT_EQ(table().find(unknown), nullptr) << qxm::toUtf8(unknown);
    EXPECT_EQ(table().find(std::wstring(L"kg\0x", 4)), nullptr);
    EXPECT_EQ(table().find(std::wstring(100000, L'k')), nullptr);
}

}  // namespace
