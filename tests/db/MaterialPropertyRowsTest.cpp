#include <gtest/gtest.h>

#include "SchemaDatabase.h"
#include "db/MaterialPropertyRows.h"
#include "db/PropertyRowTable.h"
#include "qxmaterial/platform/QueryReadAhead.h"

namespace {

using qxm::kNotSet;

// Every property row read ahead (on a server) answers as the material's own query does, for
// materials with and without rows; a write through the connection after the read is seen.
TEST(QueryReadAhead, AnswersAsTheOwnQueryAndSeesLaterWrites) {
    qxm::test::SchemaDatabase db;
    db.addMaterial(1, L"A");
    db.addMaterial(2, L"B");
    db.setProperty(1, 1, 18.5, L"kg/kmole");
    db.setProperty(1, 30, kNotSet, L"", L"Liquid1");
    db.setProperty(2, 469, kNotSet, L"", L"", 1);

    const auto expectRow = [](qxm::MaterialPropertyRows& rows, long id, double value,
                              const std::wstring& text) {
        ASSERT_TRUE(rows.find(id)) << id;
        EXPECT_EQ(rows.doubleValue(), value) << id;
        EXPECT_EQ(rows.textValue(), text) << id;
    };
    const qxm::QueryReadAhead readAhead;
    qxm::MaterialPropertyRows first(1);
    expectRow(first, 1, 18.5, L"");
    expectRow(first, 30, kNotSet, L"Liquid1");
    EXPECT_FALSE(first.find(2));
    qxm::MaterialPropertyRows second(2);
    EXPECT_EQ(qxm::redirectionTarget(second), 1);
    qxm::MaterialPropertyRows none(3);
    EXPECT_TRUE(none.readable());
    EXPECT_FALSE(none.find(1));

    db.setProperty(1, 1, 46.07, L"kg/kmole");
    qxm::MaterialPropertyRows after(1);
    expectRow(after, 1, 46.07, L"");
}

}  // namespace
