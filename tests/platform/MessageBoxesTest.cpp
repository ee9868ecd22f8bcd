#include "platform/MessageBoxes.h"

#include <gtest/gtest.h>

#include "platform/Services.h"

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

// The title is the program's own text, in code page 949, whatever code page
// the game's data uses; the text is in the game's code page.
TEST(MessageBoxesTest, TheTitleIsReadAsCodePage949AndTheTextInTheGameCodePage) {
    Services& services = GetServices();
    const Services saved = services;
    services.codePage = 1252;
    HeadlessMessageBoxes boxes;
    ::testing::internal::CaptureStderr();
    // "알림" in code page 949; "café" in code page 1252.
    boxes.Show("caf\xE9", "\xBE\xCB\xB8\xB2", MB_OK);
    const std::string written = ::testing::internal::GetCapturedStderr();
    services = saved;
    EXPECT_NE(written.find("[message box] \xEC\x95\x8C\xEB\xA6\xBC: caf\xC3\xA9 "), std::string::npos)
        << written;
}

// The program's own texts and file names come in code page 949 even while
// the game's data uses another code page.
TEST(MessageBoxesTest, ATextOfTheProgramIsReadInTheCodePageItCameIn) {
    Services& services = GetServices();
    const Services saved = services;
    services.codePage = 1252;
    HeadlessMessageBoxes boxes;
    ::testing::internal::CaptureStderr();
    // "이팩트\smoke.spr" in code page 949.
    boxes.Show("Cannot find File : \xC0\xCC\xC6\xD1\xC6\xAE\\smoke.spr", "Error", MB_OK, kCodePageKorean);
    const std::string written = ::testing::internal::GetCapturedStderr();
    services = saved;
    EXPECT_NE(written.find("[message box] Error: Cannot find File : \xEC\x9D\xB4\xED\x8C\xA9\xED\x8A\xB8\\smoke.spr "),
              std::string::npos)
        << written;
}

}  // namespace
