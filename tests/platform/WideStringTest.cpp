#include <gtest/gtest.h>

#include <vector>

#include "qxmaterial/platform/WideString.h"

namespace {

TEST(WideString, Utf8RoundTripsEveryScript) {
    for (const std::wstring& text : std::vector<std::wstring>{
             L"", L"Water", L"\u00c9thanol \u00b0C", L"\u6c34 \u0432\u043e\u0434\u0430",
             L"\U0001F9EA flask", std::wstring(5000, L'\u00e9')})
        EXPECT_EQ(qxm::fromUtf8(qxm::toUtf8(text)), text);
    EXPECT_EQ(qxm::toUtf8(L"\u00b0"), "\xc2\xb0");
}

TEST(WideString, MalformedUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(qxm::fromUtf8("a\xff"
                            "b"),
              L"a\ufffd"
              L"b");
    EXPECT_EQ(qxm::fromUtf8("\xe2\x82"), L"\ufffd");
    EXPECT_EQ(qxm::fromUtf8("\xc0\xaf"), L"\ufffd");  // overlong
}

TEST(WideString, CaseFoldingIsAsciiOnly) {
    EXPECT_TRUE(qxm::equalsNoCase(L"Kg/H", L"kG/h"));
    EXPECT_FALSE(qxm::equalsNoCase(L"kg", L"kg "));
    EXPECT_FALSE(qxm::equalsNoCase(L"\u00e9", L"\u00c9"));
    EXPECT_EQ(qxm::toUpperAscii(L"liquid1 \u00e9"), L"LIQUID1 \u00e9");
}

}  // namespace
