#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "protocol/ArrayText.h"

#include "protocol/ServerMessage.h"
#include "qxmaterial/external/OvexComputationInterf.h"
#include "qxmaterial/platform/NumberText.h"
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
    // Runs of zeros, broken by -0 and other values, as result arrays hold them.
    std::vector<double> slots(100, 0.0);
    std::vector<int> codes(100, 0);
    slots[9] = -0.0;
    slots[17] = 1.5;
    slots[99] = 2;
    codes[8] = -3;
    // and a long stretch of the longest texts, far more than is written at a time
    for (std::size_t i = 20; i < 90; ++i) {
        slots[i] = -1.0e-300 / static_cast<double>(i);
        codes[i] = -2147483647 + static_cast<int>(i);
    }
    std::string printed = " ", printedCodes = " ";
    for (std::size_t i = 0; i < slots.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, "$%g", slots[i]);
        printed += buffer;
        std::snprintf(buffer, sizeof buffer, "$%d", codes[i]);
        printedCodes += buffer;
    }
    std::string written;
    qxm::appendDoubleArrayText(written, slots.data(), static_cast<int>(slots.size()));
    EXPECT_EQ(written, printed);
    written.clear();
    qxm::appendIntArrayText(written, codes.data(), static_cast<int>(codes.size()));
    EXPECT_EQ(written, printedCodes);
    // Read back, lone digits included.
    double read[std::size(doubles)] = {};
    qxm::readDoubles(L" $0$-0$5$-2.5e-300$1e+300$0.1$1.23457e+06$ 9", read, std::size(read));
    const double back[] = {0.0, -0.0, 5, -2.5e-300, 1e300, 0.1, 1.23457e+06, 9};
    for (std::size_t i = 0; i < std::size(back); ++i) EXPECT_EQ(read[i], back[i]) << i;
    EXPECT_TRUE(std::signbit(read[1]));
}

// The UTF-8 forms the messages carry read and write exactly as the wide forms of the same
// text: spaces and characters beyond ASCII, bytes that are no UTF-8, long tokens.
TEST(ArrayText, Utf8TextReadsAndWritesAsItsWideText) {
    const std::string texts[] = {
        " $0.25$1e-07$-3",
        "  $$ $+4.5 $ 7x$$8",
        " $1.5\u3000$\u00a02$3\u20094",    // spaces beyond ASCII around the tokens
        " $1\u00e9$WATER$\u00e9\u00e9$2",  // characters beyond ASCII in them
        " $1\xff$2\xc3$\xe2\x82$3",        // bytes that are no UTF-8
        " $" + std::string(80, '1') + "$" + std::string(70, '2') + ".5e-3",
        "",
        "5",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        const std::wstring wide = qxm::fromUtf8(text);
        double doubles[6] = {9, 9, 9, 9, 9, 9}, wideDoubles[6] = {9, 9, 9, 9, 9, 9};
        int ints[6] = {9, 9, 9, 9, 9, 9}, wideInts[6] = {9, 9, 9, 9, 9, 9};
        qxm::readDoubles(text, doubles, 6);
        qxm::readDoubles(wide, wideDoubles, 6);
        qxm::readInts(text, ints, 6);
        qxm::readInts(wide, wideInts, 6);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(doubles[i]),
                      std::bit_cast<std::uint64_t>(wideDoubles[i]))
                << i;
            EXPECT_EQ(ints[i], wideInts[i]) << i;
        }
        std::vector<std::string> wideTokens;
        for (const auto& token : qxm::splitArrayText(wide))
            wideTokens.push_back(qxm::toUtf8(token));
        EXPECT_EQ(qxm::splitArrayText(std::string_view(text)), wideTokens);
    }
    const double doubles[] = {0.0, -0.0, 1.0 / 3.0, 1e300, -7.25e-5, std::nan("")};
    const int integers[] = {0, -1, 2147483647};
    std::string written = "kept";
    qxm::appendDoubleArrayText(written, doubles, std::size(doubles));
    EXPECT_EQ(written, "kept" + qxm::toUtf8(qxm::doubleArrayText(doubles, std::size(doubles))));
    written.clear();
    qxm::appendIntArrayText(written, integers, std::size(integers));
    EXPECT_EQ(written, qxm::toUtf8(qxm::intArrayText(integers, std::size(integers))));
}

// A message written field by field is the message encodeMessage makes of the same fields,
// numbers as formatNumber writes them; decoded in place it gives the same fields, one
// message after another from the same bytes.
TEST(ServerMessage, WrittenInPlaceAndDecodedInPlaceAsTheFieldsAre) {
    std::string bytes = "before";
    qxm::MessageWriter writer(bytes, 7);
    writer.text("CalcProp_").number(0.1).number(-1e300).integer(-42);
    EXPECT_EQ(writer.last(), "-42");
    writer.written([](std::string& out) { out += " $1$2"; }).text(std::string(3, '\0'));
    writer.sized(5, [](std::string& out) { out += "WATER"; });
    EXPECT_EQ(writer.last(), "WATER");
    const qxm::MessageFields fields{"CalcProp_",
                                    qxm::formatNumber(0.1),
                                    qxm::formatNumber(-1e300),
                                    "-42",
                                    " $1$2",
                                    std::string(3, '\0'),
                                    "WATER"};
    const std::string second = qxm::encodeMessage({"", "a\nb:c"});
    EXPECT_EQ(bytes, "before" + qxm::encodeMessage(fields));
    bytes += second;

    std::string_view rest = std::string_view(bytes).substr(6);
    for (const auto& expected : {fields, qxm::MessageFields{"", "a\nb:c"}}) {
        qxm::MessageFieldViews views{"left over"};
        std::size_t used = 0;
        ASSERT_EQ(qxm::decodeMessage(rest, views, used), qxm::DecodeResult::Complete);
        EXPECT_EQ(qxm::MessageFields(views.begin(), views.end()), expected);
        rest.remove_prefix(used);
    }
    EXPECT_TRUE(rest.empty());
    qxm::MessageFieldViews views;
    std::size_t used = 0;
    EXPECT_EQ(qxm::decodeMessage(second.substr(0, second.size() - 1), views, used),
              qxm::DecodeResult::Incomplete);
    EXPECT_EQ(qxm::decodeMessage("2\n3:abcd\n", views, used), qxm::DecodeResult::Malformed);
}
