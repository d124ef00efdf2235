// readDecimal against the standard reader it stands in for: the same double, bit for bit,
// and the same end, for the texts the property server's messages carry and for odd ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "qxmaterial/platform/NumberText.h"

namespace {

void expectReadAsFromChars(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    double expected = -1.25, actual = -1.25;
    const auto want = std::from_chars(first, last, expected);
    const auto got = qxm::readDecimal(first, last, actual);
    EXPECT_EQ(got.ec, want.ec) << text;
    EXPECT_EQ(got.ptr - first, want.ptr - first) << text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected)) << text;
}

TEST(DecimalReading, OddTextsReadAsTheStandardReaderReadsThem) {
    for (const char* text : {"",
                             "-",
                             ".",
                             "-.",
                             "0",
                             "-0",
                             "0.0",
                             "-0.0",
                             "1.",
                             "-1.",
                             ".5",
                             "-.5",
                             "007",
                             "1e5",
                             "1.5E-3",
                             "1.e5",
                             "1e",
                             "2.5e+",
                             "0x10",
                             "1.5.3",
                             "12abc",
                             "+1",
                             " 1",
                             "inf",
                             "-nan",
                             "123456789012345",
                             "1234567890123456",
                             "0.000000000000001",
                             "0.0000000000000001",
                             "999999999999999",
                             "9007199254740993",
                             "0.1",
                             "0.3",
                             "2.675",
                             "1.0000000000000002",
                             "1.7976931348623157e308",
                             "4.9e-324",
                             "1e-400",
                             "1e400",
                             "362",
                             "101325",
                             "$0.5"})
        expectReadAsFromChars(text);
}

TEST(DecimalReading, NumbersAsTheyAreWrittenReadAsTheStandardReaderReadsThem) {
    std::mt19937_64 random(23);
    std::uniform_real_distribution<double> exponent(-30, 30);
    std::uniform_int_distribution<std::uint64_t> digits(0, 999999999999999);
    std::uniform_int_distribution<int> point(0, 15);
    char text[64];
    for (int i = 0; i < 20000; ++i) {
        const double value = std::pow(10.0, exponent(random)) * (i % 2 ? -1 : 1);
        for (const char* format : {"%g", "%.10g", "%.15g", "%.17g", "%f"}) {
            std::snprintf(text, sizeof text, format, value);
            expectReadAsFromChars(text);
        }
        const std::string whole = std::to_string(digits(random));
        const std::size_t cut = whole.size() - std::min<std::size_t>(whole.size(), point(random));
        expectReadAsFromChars(whole.substr(0, cut) + "." + whole.substr(cut));
    }
}

}  // namespace
