#include <gtest/gtest.h>

#include "framework/ErrorMsg.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"

namespace {

class ErrorMsgTest : public ::testing::Test {
protected:
    platform::Services MakeServices() {
        platform::Services services;
        services.messageBoxes = &m_boxes;
        // Differs from the expected 949 on purpose, so the code page check fails if the text takes
        // the page of the services.
        services.codePage = 1252;
        return services;
    }

    testkit::RecordingMessageBoxes m_boxes;
    // Declared after m_boxes, so it is destroyed first and its pointer to the boxes stays valid
    // throughout its life.
    testkit::ScopedServices m_services{MakeServices()};
};

TEST_F(ErrorMsgTest, ShowsTheTextInTheErrorBoxAndReturnsTheAnswer) {
    m_boxes.QueueAnswer(platform::IDCANCEL);
    EXPECT_EQ(ErrorMsg("Cannot find File : a.spr", platform::MB_OKCANCEL), platform::IDCANCEL);
    // No answer is queued for this second box, and the recorder then answers IDOK.
    EXPECT_EQ(ErrorMsg("second", platform::MB_OK), platform::IDOK);

    ASSERT_EQ(m_boxes.ShownBoxes().size(), 2u);
    EXPECT_EQ(m_boxes.ShownBoxes()[0].text, "Cannot find File : a.spr");
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "Error");
    EXPECT_EQ(m_boxes.ShownBoxes()[0].style, platform::MB_OKCANCEL);
    EXPECT_EQ(m_boxes.ShownBoxes()[1].style, platform::MB_OK);
    // The texts are the program's own and file names: code page 949, also in
    // a game whose data uses another code page.
    EXPECT_EQ(m_boxes.ShownBoxes()[0].textCodePage, platform::kCodePageKorean);
}

TEST_F(ErrorMsgTest, ErrorMsgNumberShowsTheNumberOnItsOwnLine) {
    EXPECT_EQ(ErrorMsgNumber(-42), platform::IDOK);
    ASSERT_EQ(m_boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(m_boxes.ShownBoxes()[0].text, "-42\n");
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "Error");
    EXPECT_EQ(m_boxes.ShownBoxes()[0].style, platform::MB_OK);
}

}  // namespace
