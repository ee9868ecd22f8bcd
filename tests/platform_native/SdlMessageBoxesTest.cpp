/*
 * Checks how Windows message box styles are carried over to SDL, and what happens to a box when
 * there is no screen. The first test compares the layout and the close answer computed from a
 * style, without showing a box. The second calls Show under the headless drivers, captures
 * standard error, and checks both the written text and the returned answer.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OffscreenVideo.h"
#include "platform/native/SdlMessageBoxes.h"
#include "platform/native/SdlWindow.h"
#include "support/ScopedServices.h"

namespace {

using namespace platform;

// The Return flag follows MB_DEFBUTTON and falls on the first button when the style names none.
// Escape goes to Cancel, or to a lone OK; Yes/No and Abort/Retry/Ignore have no Escape button.
TEST(SdlMessageBoxesTest, LayoutHasWindowsButtonsWithReturnAndEscapeDefaults) {
    constexpr uint32_t kReturn = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    constexpr uint32_t kEscape = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    struct Button {
        int answer;
        uint32_t flags;
    };
    struct Case {
        uint32_t style;
        uint32_t icon;
        std::vector<Button> buttons;
        // The answer when the box is closed without a button. Rows with Cancel expect IDCANCEL;
        // Yes/No with MB_DEFBUTTON2 has no Cancel and expects its default, IDNO.
        int closeAnswer;
    };
    const Case cases[] = {
        {MB_OK, 0, {{IDOK, kReturn | kEscape}}, IDOK},
        {MB_OK | MB_ICONERROR, SDL_MESSAGEBOX_ERROR, {{IDOK, kReturn | kEscape}}, IDOK},
        {MB_OKCANCEL | MB_ICONINFORMATION,
         SDL_MESSAGEBOX_INFORMATION,
         {{IDOK, kReturn}, {IDCANCEL, kEscape}},
         IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION,
         SDL_MESSAGEBOX_INFORMATION,
         {{IDYES, 0}, {IDNO, kReturn}},
         IDNO},
        {MB_YESNOCANCEL | MB_ICONWARNING,
         SDL_MESSAGEBOX_WARNING,
         {{IDYES, kReturn}, {IDNO, 0}, {IDCANCEL, kEscape}},
         IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, 0, {{IDABORT, 0}, {IDRETRY, 0}, {IDIGNORE, kReturn}}, IDIGNORE},
        {MB_RETRYCANCEL | MB_DEFBUTTON2, 0, {{IDRETRY, 0}, {IDCANCEL, kReturn | kEscape}}, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style 0x" << std::hex << c.style);
        const SdlMessageBoxLayout layout = MakeSdlMessageBoxLayout(c.style);
        EXPECT_EQ(layout.flags, c.icon | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT);
        // Must stop the test on a mismatch, because the loop below indexes the layout's buttons by
        // the expected count.
        ASSERT_EQ(layout.buttonCount, static_cast<int>(c.buttons.size()));
        for (size_t i = 0; i < c.buttons.size(); ++i) {
            EXPECT_EQ(layout.buttons[i].buttonid, c.buttons[i].answer);
            EXPECT_EQ(layout.buttons[i].flags, c.buttons[i].flags);
            ASSERT_NE(layout.buttons[i].text, nullptr);
            EXPECT_STRNE(layout.buttons[i].text, "?");
        }
        EXPECT_EQ(SdlMessageBoxCloseAnswer(c.style), c.closeAnswer);
    }
}

// With the offscreen driver there is no screen: the box goes to standard
// error in UTF-8 and takes its default answer, before and after SDL's video
// has started.
TEST(SdlMessageBoxesTest, WithoutAScreenTheBoxIsWrittenOutAndAnsweredByDefault) {
    // Has to run before window.Create starts SDL's video, since the driver is chosen at that
    // point.
    testkit::UseHeadlessSdlDrivers();
    testkit::ScopedServices services({.codePage = kCodePageKorean});
    SdlMessageBoxes boxes;

    ::testing::internal::CaptureStderr();
    // The four bytes are 한글 in the Korean code page set above. Finding the UTF-8 form in the
    // output shows that Show converted the text rather than passing the bytes through.
    const int answer = boxes.Show("\xC7\xD1\xB1\xDB", "ERROR", MB_YESNO | MB_DEFBUTTON2);
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, IDNO);
    EXPECT_NE(written.find("한글"), std::string::npos) << written;
    EXPECT_NE(written.find("ERROR"), std::string::npos) << written;

    SdlWindow window;
    ASSERT_TRUE(window.Create("Morvania", 0, 0, 64, 64));
    // Confirms that video now runs on the offscreen driver, so the second Show exercises the
    // started state without waiting for a user.
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(boxes.Show("Window Creation Failed", "ERROR", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("Window Creation Failed"), std::string::npos);
}

}  // namespace
