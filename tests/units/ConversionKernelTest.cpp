#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "qxmaterial/platform/HostContext.h"
#include "qxmaterial/platform/WideString.h"
#include "qxmaterial/units/ConversionKernel.h"
#include "qxmaterial/units/UnitTable.h"

namespace {

using qxm::units::RowScale;

// A host whose atmosphere is not the stored offset of the gauge rows.
class LowAtmosphereHost : public qxm::HostContext {
public:
    qxm::Database* projectDB() override { return nullptr; }
    std::wstring materialsDBPath() override { return {}; }
    qxm::StepDatabases stepDatabases() override { return {}; }
    double atmosphericPressure() override { return 83500; }
};

std::uint64_t bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

// The conversions of a row written out without skipping anything.
double plainToInternal(const RowScale& row, double atmosphere, double value, double mw,
                       double density) {
    const double offset = row.gauge ? atmosphere : row.offset;
    return qxm::units::toMolarBasis(row.type, row.factor * value + offset, mw, density);
}
double plainToUser(const RowScale& row, double atmosphere, double value, double mw,
                   double density) {
    const double offset = row.gauge ? atmosphere : row.offset;
    return (qxm::units::fromMolarBasis(row.type, value, mw, density) - offset) / row.factor;
}

// The kernel skips subtracting +0, dividing by 1 and, for a row that changes nothing, all of
// the arithmetic: over every row, signed zeros, infinities and NaN, that must give the bits the
// plain arithmetic gives.
void expectPlainArithmetic(double atmosphere) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double values[] = {0.0, -0.0, 1, -42.5, 298.15, 1e-310, 1e300, inf, -inf, nan};
    const double bases[] = {1, 0, -0.0, 18.02, -2, inf};
    for (const auto& unitRow : qxm::UnitTable::instance().rows()) {
        const RowScale row = qxm::units::scaleOf(unitRow);
        for (double basis : bases)
            for (double v : values) {
                const double mw = basis, density = basis * 3;
                const double toUser = qxm::units::scaledToUser(row, v, mw, density);
                EXPECT_EQ(bits(qxm::units::scaledToInternal(row, v, mw, density)),
                          bits(plainToInternal(row, atmosphere, v, mw, density)))
                    << qxm::toUtf8(unitRow.name) << " to internal " << v << ", basis " << basis;
                EXPECT_EQ(bits(toUser), bits(plainToUser(row, atmosphere, v, mw, density)))
                    << qxm::toUtf8(unitRow.name) << " to user " << v << ", basis " << basis;
                if (qxm::units::leavesUserValues(row)) {
                    EXPECT_EQ(bits(toUser), bits(v)) << qxm::toUtf8(unitRow.name);
                }
            }
    }
}

TEST(ConversionKernel, GivesThePlainArithmeticToTheLastBit) {
    expectPlainArithmetic(qxm::kStandardAtmosphere);
    LowAtmosphereHost host;
    qxm::registerHostContext(&host);
    expectPlainArithmetic(83500);
    qxm::registerHostContext(nullptr);
}

// Only rows without scaling, offset or basis change skip the arithmetic.
TEST(ConversionKernel, KnowsTheRowsThatLeaveUserValues) {
    const struct {
        const wchar_t* name;
        bool leaves;
    } cases[] = {{L"K", true},       {L"pa", true},       {L"kmole", true},  {L"C", false},
                 {L"R", false},      {L"kg", false},      {L"liter", false}, {L"psig", false},
                 {L"USD/kg", false}, {L"USD/kmole", true}};
    for (const auto& c : cases) {
        const auto row = qxm::units::findScale(c.name);
        ASSERT_TRUE(row) << qxm::toUtf8(c.name);
        EXPECT_EQ(qxm::units::leavesUserValues(*row), c.leaves) << qxm::toUtf8(c.name);
    }
    EXPECT_FALSE(qxm::units::findScale(L"furlong"));
}

}  // namespace
