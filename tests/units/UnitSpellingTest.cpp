#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qxmaterial/platform/WideString.h"
#include "qxmaterial/units/UnitSpelling.h"
#include "qxmaterial/units/UnitTable.h"

namespace {

std::vector<std::wstring> suggestionsFor(const wchar_t* name) {
    std::vector<std::wstring> names;
    for (std::wstring_view found : qxm::closestUnitNames(name)) names.emplace_back(found);
    return names;
}

TEST(UnitSpelling, SuggestsTheTablesSpellingOfWhatUsersWrite) {
    const struct {
        const wchar_t* written;
        std::vector<std::wstring> suggested;
    } cases[] = {
        {L"kg/m3", {L"kg/Cubic m"}},
        {L"KG/M3", {L"kg/Cubic m"}},
        {L"g/cm3", {L"g/cc", L"g/ml"}},
        {L"kmol/m3", {L"kmole/Cubic m"}},
        {L"J/mol-K", {L"J/kmole-K", L"KJ/kmole-K"}},
        {L"J/kmol-K", {L"J/kmole-K"}},
        {L"J/kmol", {L"J/kmole"}},
        {L"kJ/kg K", {L"KJ/kg-K"}},
        {L"degC", {L"C"}},
        {L"deg F", {L"F"}},
        {L"W/m-K", {L"watt/m-K"}},
        {L"m2", {L"Square m"}},
        {L"kmol", {L"kmole"}},
        {L"litre", {L"liter"}},
        {L"furlong", {}},
        {L"xyz/qq", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(suggestionsFor(c.written), c.suggested) << qxm::toUtf8(c.written);
}

TEST(UnitSpelling, SuggestsOnlyNamesTheTableHolds) {
    for (const wchar_t* written : {L"kg/m3", L"g/cm3", L"J/mol-K", L"degC", L"kpas", L"cP", L"ft3"})
        for (std::wstring_view name : qxm::closestUnitNames(written))
            EXPECT_NE(qxm::UnitTable::instance().find(name), nullptr) << qxm::toUtf8(written);
    EXPECT_NE(qxm::UnitTable::instance().find(L"kPa"), nullptr) << "kPa is the table's own";
}

TEST(UnitSpelling, WritesTheSuggestionAsAQuestion) {
    EXPECT_EQ(qxm::unitSuggestion(L"kg/m3"), L"did you mean kg/Cubic m?");
    EXPECT_EQ(qxm::unitSuggestion(L"g/cm3"), L"did you mean g/cc or g/ml?");
    EXPECT_EQ(qxm::unitSuggestion(L"furlong"), L"");
    EXPECT_EQ(qxm::unknownUnitHint(L"kg/m3"), L"; did you mean kg/Cubic m?");
    EXPECT_EQ(qxm::unknownUnitHint(L"furlong"), L"");
    // A name the table holds needs no hint, whatever names are close to it.
    EXPECT_EQ(qxm::unknownUnitHint(L"kPa"), L"");
    EXPECT_EQ(qxm::unknownUnitHint(L"g/cc"), L"");
}

// Every dimension's internal unit is named in messages by a spelling the table holds.
TEST(UnitSpelling, NamesEveryInternalUnitByARowOfTheTable) {
    for (const qxm::UnitRow& row : qxm::UnitTable::instance().rows()) {
        // Cost is per kmol, J or s: a description. No row of the rates of temperature change
        // has a factor of 1: their internal unit keeps its own name, K/s.
        if (row.dimension == L"Cost" || row.internalUnit == L"K/s") continue;
        const std::wstring_view spelling = qxm::internalUnitSpelling(row.internalUnit);
        const qxm::UnitRow* named = qxm::UnitTable::instance().find(spelling);
        ASSERT_NE(named, nullptr) << qxm::toUtf8(std::wstring(row.internalUnit));
        EXPECT_EQ(named->internalUnit, row.internalUnit);
        EXPECT_EQ(named->factor, 1);
        EXPECT_EQ(named->offset, 0);
    }
    EXPECT_EQ(qxm::internalUnitSpelling(L"J/kmol-K"), L"J/kmole-K");
    EXPECT_EQ(qxm::internalUnitSpelling(L"kmol/m3"), L"kmole/Cubic m");
    EXPECT_EQ(qxm::internalUnitSpelling(L"K"), L"K");
}

}  // namespace
