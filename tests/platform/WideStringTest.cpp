#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "qxmaterial/platform/WidePath.h"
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

// Under the "C" locale the standard library cannot convert these names at all.
TEST(WideString, PathsGoThroughUtf8WhateverTheLocale) {
    for (const std::wstring& name : std::vector<std::wstring>{
             L"", L"project.db", L"\u043f\u0440\u043e\u0435\u043a\u0442/project.db",
             L"/tmp/\u6c34 \U0001F9EA/\u00c4.db"}) {
        const std::filesystem::path path = qxm::toPath(name);
        EXPECT_EQ(path.native(), qxm::toUtf8(name));
        EXPECT_EQ(qxm::fromPath(path), name);
    }
    const std::filesystem::path folder = qxm::toPath(L"\u043f\u0440\u043e\u0435\u043a\u0442");
    EXPECT_EQ(qxm::fromPath(folder / "steps" / "step1.db"),
              L"\u043f\u0440\u043e\u0435\u043a\u0442/steps/step1.db");
    EXPECT_EQ(qxm::fromPath(qxm::toPath(L"a/\u00e9t\u00e9.db").stem()), L"\u00e9t\u00e9");
    // A file name that is no UTF-8 still gives a name, its stray byte replaced.
    EXPECT_EQ(qxm::fromPath(std::filesystem::path("a\xff.db")), L"a\ufffd.db");
}

TEST(WideString, CaseFoldingIsAsciiOnly) {
    EXPECT_TRUE(qxm::equalsNoCase(L"Kg/H", L"kG/h"));
    EXPECT_FALSE(qxm::equalsNoCase(L"kg", L"kg "));
    EXPECT_FALSE(qxm::equalsNoCase(L"\u00e9", L"\u00c9"));
    EXPECT_EQ(qxm::toUpperAscii(L"liquid1 \u00e9"), L"LIQUID1 \u00e9");
}

}  // namespace
