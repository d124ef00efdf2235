#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iterator>

#include "protocol/ArrayText.h"

#include "protocol/ServerMessage.h"
#include "qxmaterial/external/OvexComputationInterf.h"
#include "qxmaterial/platform/WideString.h"

TEST(ArrayText, DoublesAndIntegersAreWrittenWithDollarMarks) {
    double doubles[] = {0.25, 1e-07};
    int integers[] = {1, 0, -2};
    std::wstring text;
    OvexComputationInterf::DoubleArrToString(2, doubles, text);
    EXPECT_EQ(text, L" $0.25$1e-07");
    OvexComputationInterf::IntArrToString(3, integers, text);
    EXPECT_EQ(text, L" $1$0$-2");
    OvexComputationInterf::DoubleArrToString(0, doubles, text);
    EXPECT_EQ(text, L" ");
    OvexComputationInterf::IntArrToString(0, integers, text);
    EXPECT_EQ(text, L" ");
}

TEST(ArrayText, DoublesKeepSixSignificantDigits) {
    double values[] = {1.0 / 3.0, 123456789.0, 101325};
    std::wstring text;
    OvexComputationInterf::DoubleArrToString(3, values, text);
    EXPECT_EQ(text, L" $0.333333$1.23457e+08$101325");
}

TEST(ArrayText, ParseInStringSplitsTokensKeepingInnerSpace) {
    struct Case {
        std::wstring in;
        std::vector<std::wstring> tokens;
    };
    const Case cases[] = {
        {L" $1.5 $2$$3 ", {L"1.5 ", L"2", L"3"}},     {L"", {}}, {L"  $$ ", {}}, {L"7", {L"7"}},
        {L" $WATER$ETHANOL", {L"WATER", L"ETHANOL"}},
    };
    for (const auto& c : cases) {
        Array<std::wstring> out;
        out.add(L"left over");
        OvexComputationInterf::ParseInString(c.in, out);
        ASSERT_EQ(out.getSize(), static_cast<int>(c.tokens.size())) << "case '" << c.in.size();
        for (int i = 0; i < out.getSize(); ++i) EXPECT_EQ(out[i], c.tokens[i]);
    }
}

TEST(ArrayText, NormalizeMoleFractionDividesBySumAndIgnoresZero) {
    double values[] = {0.2, 0.3};
    OvexComputationInterf::normalizeMoleFraction(values, 0.5, 2);
    EXPECT_DOUBLE_EQ(values[0], 0.4);
    EXPECT_DOUBLE_EQ(values[1], 0.6);
    double zeros[] = {0, 0};
    OvexComputationInterf::normalizeMoleFraction(zeros, 0, 2);
    EXPECT_EQ(zeros[0], 0);
}

TEST(ServerMessage, RoundTripsAnyTextAndRejectsBrokenFraming) {
    const qxm::MessageFields fields{"CalcProp_", "", "a\nb:c", std::string(3, '\0')};
    const std::string bytes = qxm::encodeMessage(fields);
    qxm::MessageFields decoded;
    std::size_t used = 0;
    ASSERT_EQ(qxm::decodeMessage(bytes, decoded, used), qxm::DecodeResult::Complete);
    EXPECT_EQ(decoded, fields);
    EXPECT_EQ(used, bytes.size());
    EXPECT_EQ(qxm::decodeMessage(bytes.substr(0, bytes.size() - 1), decoded, used),
              qxm::DecodeResult::Incomplete);
    for (const std::string broken : {"x\n", "2\n3:abcd\n", "99999\n", "1\n-1:\n", "garbage"})
        EXPECT_EQ(qxm::decodeMessage(broken, decoded, used), qxm::DecodeResult::Malformed)
            << broken;
}

TEST(ArrayText, EveryValueIsWrittenAsPrintfWritesIt) {
    const double doubles[] = {0.0, -0.0, 5, -2.5e-300, 1e300, 0.1, 1234567, -7.25e-5};
    const int integers[] = {0, 7, -1, 2147483647, -2147483647 - 1};
    std::wstring expected = L" ";
    char buffer[64];
    for (const double value : doubles) {
        std::snprintf(buffer, sizeof buffer, "$%g", value);
        expected += qxm::fromUtf8(buffer);
    }
    EXPECT_EQ(qxm::doubleArrayText(doubles, std::size(doubles)), expected);
    expected = L" ";
    for (const int value : integers) {
        std::snprintf(buffer, sizeof buffer, "$%d", value);
        expected += qxm::fromUtf8(buffer);
    }
    EXPECT_EQ(qxm::intArrayText(integers, std::size(integers)), expected);
    // Read back, lone digits included.
    double read[std::size(doubles)] = {};
    qxm::readDoubles(L" $0$-0$5$-2.5e-300$1e+300$0.1$1.23457e+06$ 9", read, std::size(read));
    const double back[] = {0.0, -0.0, 5, -2.5e-300, 1e300, 0.1, 1.23457e+06, 9};
    for (std::size_t i = 0; i < std::size(back); ++i) EXPECT_EQ(read[i], back[i]) << i;
    EXPECT_TRUE(std::signbit(read[1]));
}
