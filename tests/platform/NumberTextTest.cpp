#include <gtest/gtest.h>

#include <cmath>

#include "DecimalCommaLocale.h"
#include "SchemaDatabase.h"
#include "ServerTest.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/platform/DbValue.h"
#include "qxmaterial/platform/FilterExpression.h"
#include "qxmaterial/platform/NumberText.h"
#include "qxmaterial/platform/WideString.h"

namespace {

TEST(NumberText, ReadsWholeDecimalNumbersOnly) {
    const struct {
        const char* text;
        std::optional<double> number;
    } cases[] = {{"1.5", 1.5},   {".25", 0.25}, {"2.5e3", 2500}, {"-7", -7},
                 {"1e35", 1e35}, {"1,5", {}},   {"", {}},        {"abc", {}},
                 {"12abc", {}},  {" 1", {}},    {"+1", {}},      {"1e999", {}}};
    for (const auto& c : cases) EXPECT_EQ(qxm::parseNumber(c.text), c.number) << c.text;
    EXPECT_EQ(qxm::parseInteger("42"), 42);
    EXPECT_EQ(qxm::parseInteger("9223372036854775808"), std::nullopt);
    EXPECT_EQ(qxm::parseInteger("4.2"), std::nullopt);
    EXPECT_EQ(qxm::formatNumber(273.15), "273.15");
    EXPECT_EQ(qxm::formatNumber(1e35), "1e+35");
}

// Values stored by another program in a numeric column: a text that is not wholly a
// number, or an infinity, is not a value (a stored "abc" is no molecular weight of 0).
double storedDouble(qxm::test::SchemaDatabase& db, const wchar_t* sqlValue) {
    db.setProperty(1, 1, 0);
    db.execute(std::wstring(L"UPDATE [ActualMaterialProperty] SET [DoubleValue] = ") + sqlValue);
    return CMaterialPropertySet::Instance()->ReadDoubleValue(1, 1);
}

TEST(NumberText, StoredValuesThatAreNotFiniteNumbersReadAsNotSet) {
    QXM_SQLITE_ONLY("texts and overflowing numbers kept in a REAL column");
    qxm::test::SchemaDatabase db;
    const struct {
        const wchar_t* stored;
        double read;
    } cases[] = {{L"'abc'", qxm::kNotSet}, {L"'12abc'", qxm::kNotSet}, {L"'18.02'", 18.02},
                 {L"9e999", qxm::kNotSet}, {L"-9e999", qxm::kNotSet},  {L"18.02", 18.02}};
    for (const auto& c : cases)
        EXPECT_EQ(storedDouble(db, c.stored), c.read) << qxm::toUtf8(c.stored);
}

TEST(NumberText, ReadAndWrittenTheSameUnderADecimalCommaLocale) {
    qxm::test::DecimalCommaLocale german;
    if (!german.available()) GTEST_SKIP() << "no de_DE locale can be built here";
    EXPECT_EQ(qxm::parseNumber("1.5"), 1.5);
    EXPECT_EQ(qxm::parseNumber("1,5"), std::nullopt);
    EXPECT_EQ(qxm::formatNumber(2.5), "2.5");
    qxm::test::SchemaDatabase db;
    EXPECT_EQ(storedDouble(db, L"'2.5e3'"), 2500);

    const struct {
        const wchar_t* filter;
        double bound;
    } filters[] = {{L"[Cost] = 1.5", 1.5}, {L"[Cost] = 2.5e3", 2500}, {L"[Cost] = .25", 0.25}};
    for (const auto& f : filters) {
        const auto parsed = qxm::FilterExpression::parse(f.filter, {L"Cost"});
        ASSERT_EQ(parsed.parameters().size(), 1u);
        EXPECT_EQ(std::get<double>(parsed.parameters()[0]), f.bound);
    }
}

}  // namespace
