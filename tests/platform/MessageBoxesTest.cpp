#include "platform/MessageBoxes.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(MessageBoxesTest, DefaultAnswerFollowsButtonsAndDefaultBit) {
    struct Case {
        uint32_t style;
        int answer;
    };
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OK | MB_ICONERROR, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO, IDYES},
        {MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_RETRYCANCEL, IDRETRY},
        {MB_OK | MB_DEFBUTTON3, IDOK},  // no third button: the first one
        {MB_YESNO | MB_DEFBUTTON3, IDYES},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageBoxDefaultAnswer(c.style), c.answer) << "style 0x" << std::hex << c.style;
    }
}

TEST(MessageBoxesTest, HeadlessBoxTakesTheDefaultAndWritesItOut) {
    HeadlessMessageBoxes boxes;
    ::testing::internal::CaptureStderr();
    const int answer = boxes.Show("Window Creation Failed", "ERROR", MB_YESNO | MB_DEFBUTTON2);
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, IDNO);
    EXPECT_NE(written.find("ERROR"), std::string::npos);
    EXPECT_NE(written.find("Window Creation Failed"), std::string::npos);
}

}  // namespace
