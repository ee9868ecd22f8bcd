/*
 * Checks the SDL side of text input: language identifiers derived from locales, IME strings,
 * modifier keys and the clipboard. The locale tests need no window; the others use a fixture that
 * opens one on the headless driver. SDL hints and modifier state are global to the process, so the
 * tests that set them also reset them.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "OffscreenVideo.h"
#include "platform/native/SdlClipboard.h"
#include "platform/native/SdlTextInput.h"
#include "platform/native/SdlWindow.h"
#include "support/ScopedServices.h"

namespace {

using namespace platform;

TEST(SdlTextInputTest, LocalesMapToWindowsLanguageIdentifiers) {
    struct Case {
        const char* language;
        const char* country;
        uint16_t expected;
    };
    // The country matters for Chinese, where an empty one gives the same 0x0404 as TW. German
    // ignores it, so AT still gives 0x0407, and French falls back to English, 0x0409.
    const Case cases[] = {
        {"ko", "KR", 0x0412}, {"ja", "JP", 0x0411}, {"zh", "TW", 0x0404}, {"zh", "CN", 0x0804},
        {"zh", "HK", 0x0C04}, {"zh", "SG", 0x1004}, {"zh", "", 0x0404},   {"th", "TH", 0x041E},
        {"de", "AT", 0x0407}, {"pt", "BR", 0x0416}, {"tr", "", 0x041F},   {"ru", "RU", 0x0419},
        {"vi", "VN", 0x042A}, {"ar", "SA", 0x0401}, {"en", "GB", 0x0409}, {"fr", "FR", 0x0409},
        {"", "", 0x0409},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageIdFromLocale(c.language, c.country), c.expected) << c.language << "_" << c.country;
    }
}

TEST(SdlTextInputTest, LanguagesComeFromThePreferredLocale) {
    // The first locale in the list wins: de_CH gives 0x0407 and en_US is not used.
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "de_CH,en_US");
    SdlTextInput textInput;
    EXPECT_EQ(textInput.GetKeyboardLanguage(), 0x0407);
    EXPECT_EQ(textInput.GetUserLanguage(), 0x0407);
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "ko_KR");
    // The same object sees the new hint, so the keyboard language must be read on each call and
    // not kept from construction.
    EXPECT_EQ(textInput.GetKeyboardLanguage(), 0x0412);
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, nullptr);
}

// The backends over an offscreen window.
class SdlTextInputWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        testkit::UseHeadlessSdlDrivers();
        ASSERT_TRUE(m_window.Create("Morvania", 0, 0, 320, 240));
    }

    // Members are destroyed in reverse order, so the services outlive the window and the text
    // input declared after them.
    testkit::ScopedServices m_services{Services{.codePage = kCodePageKorean}};
    SdlWindow m_window;
    SdlTextInput m_textInput;
};

TEST_F(SdlTextInputWindowTest, StartsAndStopsTextInputAndOffersNoCandidates) {
    m_textInput.StartTextInput();
    EXPECT_TRUE(m_textInput.IsTextInputActive());
    m_textInput.SetCandidateRect(10, 20, 100, 16);
    m_textInput.StopTextInput();
    EXPECT_FALSE(m_textInput.IsTextInputActive());
    EXPECT_TRUE(m_textInput.GetCandidateList().candidates.empty());
}

TEST_F(SdlTextInputWindowTest, CancelDropsTheCompositionButKeepsTheResult) {
    // The first string is the composition still being typed, the second the finished result;
    // cancelling may clear only the first.
    m_textInput.SetImeStrings("ㅎ", "한");
    m_textInput.CancelComposition();
    EXPECT_EQ(m_textInput.GetCompositionString(), "");
    EXPECT_EQ(m_textInput.GetResultString(), "한");
}

TEST_F(SdlTextInputWindowTest, ModifierKeysFollowSdlsKeyboardState) {
    SDL_SetModState(KMOD_LSHIFT);
    EXPECT_TRUE(m_textInput.GetModifierKeys().shift);
    EXPECT_FALSE(m_textInput.GetModifierKeys().ctrl);
    // SDL_SetModState replaces the whole state, so Shift is released here as Ctrl goes down. Using
    // left Shift and right Ctrl shows that either side can set its flag.
    SDL_SetModState(KMOD_RCTRL);
    EXPECT_FALSE(m_textInput.GetModifierKeys().shift);
    EXPECT_TRUE(m_textInput.GetModifierKeys().ctrl);
    SDL_SetModState(KMOD_NONE);
}

TEST_F(SdlTextInputWindowTest, ClipboardKeepsUtf8Text) {
    SdlClipboard clipboard;
    // A driver without a clipboard skips the test rather than failing it; once SetText succeeds,
    // the text must come back unchanged, Korean included.
    if (!clipboard.SetText("복사 copy"))
        GTEST_SKIP() << "no clipboard in this video driver: " << SDL_GetError();
    EXPECT_EQ(clipboard.GetText(), "복사 copy");
}

}  // namespace
