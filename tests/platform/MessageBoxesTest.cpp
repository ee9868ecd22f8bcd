#include "platform/MessageBoxes.h"

#include <gtest/gtest.h>

#include <optional>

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
// the game's data uses; a text is read in the code page it came in: the
// game's for a text that may come from the data, 949 for the program's own
// texts and file names.
TEST(MessageBoxesTest, TheTitleIsReadAsCodePage949AndEachTextInItsOwnCodePage) {
    struct Case {
        const char* text;
        const char* title;
        std::optional<uint32_t> textCodePage;  // none: the game's
        const char* written;
    };
    const Case cases[] = {
        // "알림" in code page 949; "café" in code page 1252.
        {"caf\xE9", "\xBE\xCB\xB8\xB2", std::nullopt, "[message box] \xEC\x95\x8C\xEB\xA6\xBC: caf\xC3\xA9 "},
        // "이팩트\smoke.spr" in code page 949.
        {"Cannot find File : \xC0\xCC\xC6\xD1\xC6\xAE\\smoke.spr", "Error", kCodePageKorean,
         "[message box] Error: Cannot find File : \xEC\x9D\xB4\xED\x8C\xA9\xED\x8A\xB8\\smoke.spr "},
    };
    Services& services = GetServices();
    const Services saved = services;
    services.codePage = 1252;
    HeadlessMessageBoxes boxes;
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        if (c.textCodePage.has_value()) {
            boxes.Show(c.text, c.title, MB_OK, *c.textCodePage);
        } else {
            boxes.Show(c.text, c.title, MB_OK);
        }
        const std::string written = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(written.find(c.written), std::string::npos) << written;
    }
    services = saved;
}

}  // namespace
