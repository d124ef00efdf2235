#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/FilterExpression.h"
#include "qxmaterial/platform/WideString.h"

namespace {

// A NUL inside the filter text shows as \0 in the error message, which would otherwise end
// wherever the message is shown as a C string.
TEST(FilterErrorText, AnEmbeddedNulShowsAsAnEscape) {
    using namespace std::string_literals;
    const std::vector<std::wstring> columns = {L"Cost"};
    const struct {
        std::wstring filter;
        std::wstring shown;
    } cases[] = {
        {L"[Cost] = 1 \0 AND"s, L"[Cost] = 1 \\0 AND"},
        {L"[Cost] = 1 \0"s, L"unexpected character '\\0'"},
        {L"[Co\0st] = 1"s, L"unknown column [Co\\0st]"},
        {L"[Cost] = 'open\0"s, L"'open\\0\""},
    };
    for (const auto& c : cases) {
        try {
            qxm::FilterExpression::parse(c.filter, columns);
            ADD_FAILURE() << "parsed a filter with a NUL";
        } catch (const qxm::DbError& error) {
            EXPECT_EQ(error.text().find(L'\0'), std::wstring::npos) << error.what();
            EXPECT_NE(error.text().find(c.shown), std::wstring::npos) << error.what();
        }
    }
}

}  // namespace
