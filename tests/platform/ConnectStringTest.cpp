#include <gtest/gtest.h>

#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/DisplayName.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/WideString.h"

namespace {

using qxm::ConnectString;

TEST(ConnectString, ParsesTheLibrarysFormAndItsVariants) {
    const struct {
        std::wstring text;
        std::wstring database;
        std::wstring password;
    } cases[] = {
        {ConnectString::make(L"/data/materials.db", L"0123456789"), L"/data/materials.db",
         L"0123456789"},
        {L";database=/a b/m.db;pwd=;", L"/a b/m.db", L""},
        {L";PWD=p;DATABASE=/x.db", L"/x.db", L"p"},
        {L";DATABASE=/odd;name.db;PWD=a;b;", L"/odd;name.db", L"a;b"},
        {L";DATABASE=/Вода/水.db;", L"/Вода/水.db", L""},
        {L"ODBC;DATABASE=/m.db;PWD=x;", L"/m.db", L"x"},
    };
    for (const auto& c : cases) {
        const ConnectString parsed = ConnectString::parse(c.text);
        EXPECT_EQ(parsed.database, c.database) << qxm::toUtf8(c.text);
        EXPECT_EQ(parsed.password, c.password) << qxm::toUtf8(c.text);
    }
}

TEST(ConnectString, WithoutADatabaseItIsAnErrorThatDoesNotShowThePassword) {
    for (const wchar_t* text : {L"", L";PWD=hidden-secret;", L";DATABASE=;PWD=hidden-secret;"}) {
        try {
            ConnectString::parse(text);
            ADD_FAILURE() << qxm::toUtf8(text);
        } catch (const qxm::DbError& error) {
            EXPECT_EQ(error.text().find(L"hidden-secret"), std::wstring::npos);
        }
    }
}

TEST(ConnectString, APathOrPasswordThatWouldReadBackOtherwiseIsRefused) {
    const struct {
        std::wstring path;
        std::wstring password;
    } cases[] = {
        {L"/data/m.db;DATABASE=/etc/other.db", L"pw-secret"},
        {L"/data/m.db;PWD=x", L"pw-secret"},
        {L"/data/m.db", L"pw-secret;DATABASE=/etc/other.db"},
        {L"", L"pw-secret"},
    };
    for (const auto& c : cases) {
        try {
            ConnectString::make(c.path, c.password);
            ADD_FAILURE() << qxm::toUtf8(c.path);
        } catch (const qxm::DbError& error) {
            EXPECT_EQ(error.text().find(L"pw-secret"), std::wstring::npos) << qxm::toUtf8(c.path);
        }
    }
    // ";" alone, or a key without the ";" before it, stays part of the path.
    for (const std::wstring path : {L"/odd;name.db", L"/a;b;", L"/x/PWD=y.db"}) {
        const ConnectString parsed = ConnectString::parse(ConnectString::make(path, L"p;w"));
        EXPECT_EQ(parsed.database, path) << qxm::toUtf8(path);
        EXPECT_EQ(parsed.password, L"p;w") << qxm::toUtf8(path);
    }
}

}  // namespace

namespace {

TEST(DisplayDatabaseName, MasksEveryPasswordAndLeavesPathsAlone) {
    const struct {
        std::wstring name;
        std::wstring shown;
    } cases[] = {
        {L"postgresql://u:secret@127.0.0.1:1/m", L"postgresql://u:***@127.0.0.1:1/m"},
        {L"postgres://u@h/m?password=secret&sslmode=disable",
         L"postgres://u@h/m?password=***&sslmode=disable"},
        {L"POSTGRESQL://u:s:e@c@h", L"POSTGRESQL://u:***@h"},
        {L"postgresql://h/m", L"postgresql://h/m"},
        {L"host=h password=secret dbname=m", L"host=h password=*** dbname=m"},
        {L"host=h password = 'se cr\\'et' dbname=m", L"host=h password = *** dbname=m"},
        {L"dbname=m sslpassword=k", L"dbname=m sslpassword=***"},
        {L";DATABASE=/d/m.db;PWD=secret;", L";DATABASE=/d/m.db;PWD=***;"},
        {L"/data/password=secret.db", L"/data/password=secret.db"},
        {L"/data/проект/m.db", L"/data/проект/m.db"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qxm::toUtf8(qxm::displayDatabaseName(c.name)), qxm::toUtf8(c.shown))
            << qxm::toUtf8(c.name);
}

}  // namespace
