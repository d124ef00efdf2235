#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/WideString.h"
#include "qxmaterial/units/ResolvedUnit.h"
#include "qxmaterial/units/UnitConversion.h"
#include "qxmaterial/units/UnitTable.h"

namespace {

using qxm::kNotSet;
using qxm::ResolvedUnit;

// Equal to the last bit, so that a signed zero or a rounding difference shows.
::testing::AssertionResult sameBits(double resolved, double byName) {
    if (std::bit_cast<std::uint64_t>(resolved) == std::bit_cast<std::uint64_t>(byName))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << resolved << " (resolved) != " << byName << " (by name)";
}

struct Basis {
    double mw, density;
};
// Positive, zero and negative molecular weights and densities take different branches.
constexpr Basis kBases[] = {{1, 1}, {0, 0}, {18.02, 55.3}, {-2, -3}, {0.5, 0}};
constexpr double kValues[] = {0, -0.0, 1, 25.5, -3.7e5, 1e-300, kNotSet};

// Every spelling of every name of the table, and the names that are no rows.
std::vector<std::wstring> everyName() {
    std::vector<std::wstring> names;
    for (const auto& row : qxm::UnitTable::instance().rows()) {
        const std::wstring name(row.name);
        names.push_back(name);
        names.push_back(qxm::toUpperAscii(name));
        std::wstring lower = name;
        for (wchar_t& c : lower) c = (c >= L'A' && c <= L'Z') ? c - L'A' + L'a' : c;
        names.push_back(lower);
    }
    for (const wchar_t* other : {L"", L"Vessel-Volume", L"bed volume", L"Bed Volume", L"% max",
                                 L"% MAX", L"furlong", L"kg "})
        names.emplace_back(other);
    return names;
}

// Converts every value of every basis through a resolved unit and by name; the results and
// the messages shown must be the same.
void expectSameAsByName(const std::wstring& name, const ResolvedUnit& unit) {
    qxm::RecordingMessageHandler resolvedMessages;
    std::vector<double> resolved;
    for (const Basis& b : kBases)
        for (double v : kValues) {
            resolved.push_back(unit.toInternal(v, b.mw, b.density));
            resolved.push_back(unit.toUser(v, b.mw, b.density));
        }
    const std::vector<std::wstring> shownResolved = resolvedMessages.texts();

    qxm::RecordingMessageHandler byNameMessages;
    std::size_t i = 0;
    for (const Basis& b : kBases)
        for (double v : kValues) {
            EXPECT_TRUE(sameBits(resolved[i++], UserToInternal(name, v, b.mw, b.density)))
                << qxm::toUtf8(name) << " to internal, value " << v << ", mw " << b.mw;
            EXPECT_TRUE(sameBits(resolved[i++], InternalToUser(name, v, b.mw, b.density)))
                << qxm::toUtf8(name) << " to user, value " << v << ", mw " << b.mw;
        }
    EXPECT_EQ(shownResolved, byNameMessages.texts()) << qxm::toUtf8(name);
}

TEST(ResolvedUnit, ConvertsEveryUnitOfTheTableAsTheNameDoes) {
    for (const std::wstring& name : everyName()) {
        const ResolvedUnit unit(name);
        EXPECT_EQ(unit.name(), name);
        expectSameAsByName(name, unit);
    }
}

// The message of an unknown name comes at each conversion, not when the name is resolved.
TEST(ResolvedUnit, AnUnknownNameIsShownAtEachConversion) {
    qxm::RecordingMessageHandler messages;
    const ResolvedUnit unknown(L"furlong");
    const ResolvedUnit percent(L"% max");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(unknown.toInternal(5, 1, 1), 5);
    EXPECT_EQ(unknown.toUser(5, 1, 1), 0.0);
    EXPECT_EQ(percent.toInternal(50, 1, 1), 50);
    EXPECT_EQ(percent.toUser(50, 1, 1), 0.0);
    EXPECT_EQ(messages.texts(),
              (std::vector<std::wstring>{
                  L"Could not convert user units to internal units.  Unit String = \"furlong\"",
                  L"Could not convert internal units to user units.  Unit String = \"furlong\"",
                  L"Could not convert internal units to user units.  Unit String = \"% max\""}));
}

TEST(ResolvedUnit, TheEmptyUnitPassesEveryValueThrough) {
    const ResolvedUnit none;
    EXPECT_EQ(none.toInternal(3.5, 18, 55), 3.5);
    EXPECT_EQ(none.toUser(3.5, 18, 55), 3.5);
    EXPECT_EQ(none.toUser(kNotSet, 1, 1), 0.0);
}

}  // namespace
