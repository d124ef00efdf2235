#include <gtest/gtest.h>

#include "qxmaterial/platform/MessageBox.h"

namespace {

TEST(MessageBox, DefaultHandlerWritesToStandardError) {
    testing::internal::CaptureStderr();
    qxm::showMessage(L"Disk is full \u00b0C", L"Saving");
    qxm::showMessage(L"No title");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Saving: Disk is full \u00b0C\nqxmaterial: No title\n");
}

TEST(MessageBox, RecordersNestAndRestoreTheirPredecessor) {
    qxm::RecordingMessageHandler outer;
    {
        qxm::RecordingMessageHandler inner;
        qxm::showMessage(L"inner", L"t", qxm::MessageIcon::Error);
        ASSERT_EQ(inner.messages().size(), 1u);
        EXPECT_EQ(inner.messages()[0].title, L"t");
        EXPECT_EQ(inner.messages()[0].icon, qxm::MessageIcon::Error);
    }
    qxm::showMessage(L"outer");
    EXPECT_EQ(outer.texts(), std::vector<std::wstring>{L"outer"});
}

}  // namespace
