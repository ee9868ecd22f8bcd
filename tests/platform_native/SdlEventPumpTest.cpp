/*
 * Runs the SDL event pump and window against SDL's offscreen driver. The fixture opens a window
 * and empties the queue; a test then pushes SDL events and compares the window messages that
 * PeekMessage returns, one per call. One SDL event may give several messages, which wait in the
 * pump until they are fetched. The last test uses a window alone.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "OffscreenVideo.h"
#include "platform/TextInput.h"
#include "platform/VirtualKeys.h"
#include "platform/native/SdlEventPump.h"
#include "platform/native/SdlTextInput.h"
#include "platform/native/SdlWindow.h"
#include "support/ScopedServices.h"

namespace {

using namespace platform;

// The real pump over an offscreen window: events pushed into SDL's queue come
// out of PeekMessage as window messages.
class SdlEventPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to run before the window is created, because SDL reads the driver names from the
        // environment when its video starts.
        testkit::UseHeadlessSdlDrivers();
        ASSERT_TRUE(m_window.Create("Morvania", 40, 30, 320, 240));
        // Drop what the window's creation queued.
        WindowMessage message;
        while (m_pump.PeekMessage(message)) {
        }
    }

    std::vector<WindowMessage> Drain() {
        std::vector<WindowMessage> messages;
        WindowMessage message;
        while (m_pump.PeekMessage(message)) messages.push_back(message);
        return messages;
    }

    // SDL_PushEvent copies the event, so the local one may go away. It returns 1 when the event
    // was queued and 0 when a filter dropped it.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    SdlWindow m_window;
    SdlTextInput m_textInput;
    // Declared last because it keeps pointers to the window and the text input, and so is
    // destroyed before them.
    SdlEventPump m_pump{&m_window, &m_textInput};
};

// The key symbol stays zero, so the expected messages can come only from the scancode.
SDL_Event KeyEvent(uint32_t type, SDL_Scancode scancode, uint16_t modifiers) {
    SDL_Event event = {};
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = modifiers;
    return event;
}

TEST_F(SdlEventPumpTest, PushedKeyAndTextEventsComeOutAsMessagesOneAtATime) {
    // The code page decides the bytes of typed text: the Korean syllable below becomes 0xC7 0xD1,
    // one WM_CHAR for each byte.
    testkit::ScopedServices services({.codePage = kCodePageKorean});
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_NONE));
    SDL_Event text = {};
    text.text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "한");
    Push(text);
    Push(KeyEvent(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_NONE));

    // In the last argument the low word is the repeat count 1 and the next byte the scan code,
    // 0x1C for Enter. A release also sets the top two bits, hence 0xC01C0001. Enter's character
    // follows its key press directly, ahead of the text pushed later.
    const std::vector<WindowMessage> expected = {
        {WM_KEYDOWN, VK_RETURN, 0x001C0001},
        {WM_CHAR, 0x0D, 0x001C0001},
        {WM_CHAR, 0xC7, 1},
        {WM_CHAR, 0xD1, 1},
        {WM_KEYUP, VK_RETURN, static_cast<int32_t>(0xC01C0001u)},
    };
    EXPECT_EQ(Drain(), expected);
}

// Both SDL events are queued before the first PeekMessage, and together they make four messages.
// The strings are checked between the calls: they must belong to the message just returned, not to
// the newest event in SDL's queue.
TEST_F(SdlEventPumpTest, TheTextInputHoldsTheStringsOfTheEventBeingHandled) {
    SDL_Event editing = {};
    editing.edit.type = SDL_TEXTEDITING;
    std::strcpy(editing.edit.text, "漢");
    Push(editing);
    SDL_Event committed = {};
    committed.text.type = SDL_TEXTINPUT;
    std::strcpy(committed.text.text, "漢字");
    Push(committed);

    WindowMessage message;
    ASSERT_TRUE(m_pump.PeekMessage(message));
    EXPECT_EQ(message.message, WM_IME_STARTCOMPOSITION);
    ASSERT_TRUE(m_pump.PeekMessage(message));
    EXPECT_EQ(message, (WindowMessage{WM_IME_COMPOSITION, 0, GCS_COMPSTR}));
    // The committed text is not read from SDL before the composition's
    // messages are handled.
    EXPECT_EQ(m_textInput.GetCompositionString(), "漢");
    EXPECT_EQ(m_textInput.GetResultString(), "");

    ASSERT_TRUE(m_pump.PeekMessage(message));
    EXPECT_EQ(message, (WindowMessage{WM_IME_COMPOSITION, 0, GCS_RESULTSTR}));
    EXPECT_EQ(m_textInput.GetCompositionString(), "");
    EXPECT_EQ(m_textInput.GetResultString(), "漢字");
    ASSERT_TRUE(m_pump.PeekMessage(message));
    EXPECT_EQ(message.message, WM_IME_ENDCOMPOSITION);
}

TEST_F(SdlEventPumpTest, PostedMessagesJoinTheQueueBehindWaitingOnes) {
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_TAB, KMOD_NONE));
    WindowMessage message;
    // Takes only the first of the two messages a Tab press makes, so that its character is still
    // waiting when the next message is posted.
    ASSERT_TRUE(m_pump.PeekMessage(message));
    EXPECT_EQ(message, (WindowMessage{WM_KEYDOWN, VK_TAB, 0x000F0001}));
    // The Tab character is waiting already; the posted message goes behind it.
    m_pump.PostMessage({WM_CLOSE, 0, 0});
    EXPECT_EQ(Drain(), (std::vector<WindowMessage>{{WM_CHAR, 0x09, 0x000F0001}, {WM_CLOSE, 0, 0}}));
}

TEST_F(SdlEventPumpTest, WheelUsesTheWindowsScreenPositionAndQuitClosesTheWindow) {
    SDL_Event wheel = {};
    wheel.wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    wheel.wheel.mouseX = 7;
    wheel.wheel.mouseY = 9;
    Push(wheel);
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    Push(quit);

    // Asks the window for its position instead of assuming the 40, 30 given to Create, as the
    // video driver may place it elsewhere. The wheel event's 7, 9 is relative to the window, while
    // the message carries screen coordinates.
    const Window::Point position = m_window.GetPosition();
    const std::vector<WindowMessage> expected = {
        {WM_MOUSEWHEEL, MakeWParam(0, 120), MakeLParam(position.x + 7, position.y + 9)},
        {WM_CLOSE, 0, 0},
    };
    EXPECT_EQ(Drain(), expected);
}

TEST(SdlWindowTest, OpensShowsAndClosesAnOffscreenWindow) {
    testkit::UseHeadlessSdlDrivers();
    // Installed before Create so that the title's bytes are converted from code page 949 to the
    // UTF-8 that SDL keeps.
    testkit::ScopedServices services({.codePage = kCodePageKorean});
    SdlWindow window;
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(window.GetPosition().x, 0);

    // The screen size has to be available before a window exists.
    const Window::Size screen = window.GetScreenSize();
    EXPECT_GT(screen.width, 0);
    EXPECT_GT(screen.height, 0);

    // The title is in the game's code page.
    ASSERT_TRUE(window.Create("\xB8\xF0\xB9\xD9\xB4\xCF\xBE\xC6", 16, 8, 320, 200));
    EXPECT_TRUE(window.IsOpen());
    EXPECT_STREQ(SDL_GetWindowTitle(window.GetSdlWindow()), "모바니아");
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window.GetSdlWindow(), &width, &height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 200);
    EXPECT_TRUE((SDL_GetWindowFlags(window.GetSdlWindow()) & SDL_WINDOW_SHOWN) != 0);
    // One window at a time.
    EXPECT_FALSE(window.Create("second", 0, 0, 320, 200));

    // Destroy must also clear the SDL handle, which the checks below read.
    window.Destroy();
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(window.GetSdlWindow(), nullptr);
    window.Destroy();  // closing twice is harmless
}

}  // namespace
