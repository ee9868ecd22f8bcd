/*
 * Tests the translation of single SDL events into Windows messages, with no window or event queue
 * involved. Small builders make zeroed SDL events with the needed fields set; Translate and
 * TranslateAll run them through TranslateSdlEvent and return the messages. The SdlInputState
 * passed along remembers what earlier events did: held keys and buttons, modifiers, the
 * composition and the window's position. Tests of sequences therefore share one state, and table
 * tests make a new one for each case.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/TextInput.h"
#include "platform/VirtualKeys.h"
#include "platform/native/SdlEventTranslation.h"

namespace {

using namespace platform;
using Messages = std::vector<WindowMessage>;

// A 32-bit lParam as the 32-bit program saw it: bit 31 is the sign.
intptr_t Bits(uint32_t value) { return static_cast<intptr_t>(static_cast<int32_t>(value)); }

// The key symbol is left at zero, so the translation has to go by the scancode. `modifiers` is the
// state SDL reports with this event: a press of Alt already includes Alt, and its release no
// longer does.
SDL_Event SdlEventTranslationKeyEvent(uint32_t type, SDL_Scancode scancode, uint16_t modifiers, uint8_t repeat = 0) {
    SDL_Event event = {};
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = modifiers;
    return event;
}
// NumLock is on by default. It changes the result for keypad digits, which the key table tests
// both ways.
SDL_Event KeyDown(SDL_Scancode scancode, uint16_t modifiers = KMOD_NUM, uint8_t repeat = 0) {
    return SdlEventTranslationKeyEvent(SDL_KEYDOWN, scancode, modifiers, repeat);
}
SDL_Event KeyUp(SDL_Scancode scancode, uint16_t modifiers = KMOD_NUM) {
    return SdlEventTranslationKeyEvent(SDL_KEYUP, scancode, modifiers);
}

SDL_Event TextInput(const char* utf8) {
    SDL_Event event = {};
    event.text.type = SDL_TEXTINPUT;
    // The event is zeroed and the copy stops one byte short of the field, so the text stays
    // terminated even when it is cut.
    std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
    return event;
}

// `start` counts characters, not bytes; a value above 0 marks a piece that continues the
// composition sent before.
SDL_Event TextEditing(const char* utf8, int start = 0) {
    SDL_Event event = {};
    event.edit.type = SDL_TEXTEDITING;
    std::strncpy(event.edit.text, utf8, sizeof(event.edit.text) - 1);
    event.edit.start = start;
    return event;
}

// `buttons` is SDL's mask of held buttons, such as SDL_BUTTON_RMASK, and not a button number as in
// MouseButton.
SDL_Event MouseMotion(int x, int y, uint32_t buttons) {
    SDL_Event event = {};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = buttons;
    return event;
}

SDL_Event MouseButton(uint32_t type, uint8_t button, int x, int y, uint8_t clicks = 1) {
    SDL_Event event = {};
    event.button.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = clicks;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The position is relative to the window, as SDL reports it. The translation adds the window's own
// position from the state.
SDL_Event MouseWheel(int y, uint32_t direction, int mouseX, int mouseY) {
    SDL_Event event = {};
    event.wheel.type = SDL_MOUSEWHEEL;
    event.wheel.y = y;
    event.wheel.preciseY = static_cast<float>(y);
    event.wheel.direction = direction;
    event.wheel.mouseX = mouseX;
    event.wheel.mouseY = mouseY;
    return event;
}

// For SDL_WINDOWEVENT_MOVED, data1 and data2 are the new x and y; the other events tested here
// leave them at 0.
SDL_Event WindowEvent(uint8_t windowEvent, int data1 = 0, int data2 = 0) {
    SDL_Event event = {};
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = windowEvent;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

// The state is changed by the call, so the result of one call can depend on the ones before it.
Messages Translate(const SDL_Event& event, SdlInputState& state) {
    Messages messages;
    TranslateSdlEvent(event, state, messages);
    return messages;
}

// Relies on TranslateSdlEvent adding to the end of the list: one list collects the messages of the
// whole sequence in order.
Messages TranslateAll(const std::vector<SDL_Event>& events, SdlInputState& state) {
    Messages messages;
    for (const SDL_Event& event : events) TranslateSdlEvent(event, state, messages);
    return messages;
}

// Checks a single press per case. In the lParam, bits 0 to 15 are the repeat count, 16 to 23 the
// scan code, bit 24 marks an extended key and bit 29 says that Alt is held. The up arrow is
// extended with scan code 0x48, so it gives 0x01480001; Alt+X has scan code 0x2D and gives
// 0x202D0001.
TEST(SdlEventTranslationTest, KeyPressesBecomeWindowsKeyMessages) {
    struct Case {
        const char* name;
        SDL_Scancode scancode;
        uint16_t modifiers;
        Messages expected;
    };
    // Printable keys make no WM_CHAR here, as their text comes in a separate SDL event. Control
    // characters do come from the key press: with Ctrl held a letter gives its place in the
    // alphabet, so C gives 0x03 and Z gives 0x1A.
    const Case cases[] = {
        {"letter", SDL_SCANCODE_A, KMOD_NUM, {{WM_KEYDOWN, 'A', 0x001E0001}}},
        {"shifted letter (its text comes as text input)",
         SDL_SCANCODE_A,
         KMOD_LSHIFT,
         {{WM_KEYDOWN, 'A', 0x001E0001}}},
        {"digit", SDL_SCANCODE_7, KMOD_NONE, {{WM_KEYDOWN, '7', 0x00080001}}},
        {"F5", SDL_SCANCODE_F5, KMOD_NONE, {{WM_KEYDOWN, VK_F5, 0x003F0001}}},
        {"F12", SDL_SCANCODE_F12, KMOD_NONE, {{WM_KEYDOWN, VK_F12, 0x00580001}}},
        {"up arrow", SDL_SCANCODE_UP, KMOD_NONE, {{WM_KEYDOWN, VK_UP, 0x01480001}}},
        {"down arrow", SDL_SCANCODE_DOWN, KMOD_NONE, {{WM_KEYDOWN, VK_DOWN, 0x01500001}}},
        {"left arrow", SDL_SCANCODE_LEFT, KMOD_NONE, {{WM_KEYDOWN, VK_LEFT, 0x014B0001}}},
        {"right arrow", SDL_SCANCODE_RIGHT, KMOD_NONE, {{WM_KEYDOWN, VK_RIGHT, 0x014D0001}}},
        {"keypad 7, NumLock on", SDL_SCANCODE_KP_7, KMOD_NUM, {{WM_KEYDOWN, VK_NUMPAD7, 0x00470001}}},
        {"keypad 7, NumLock off", SDL_SCANCODE_KP_7, KMOD_NONE, {{WM_KEYDOWN, VK_HOME, 0x00470001}}},
        {"right Ctrl", SDL_SCANCODE_RCTRL, KMOD_RCTRL, {{WM_KEYDOWN, VK_CONTROL, 0x011D0001}}},
        {"right Shift", SDL_SCANCODE_RSHIFT, KMOD_RSHIFT, {{WM_KEYDOWN, VK_SHIFT, 0x00360001}}},
        {"left Alt is a system key", SDL_SCANCODE_LALT, KMOD_LALT, {{WM_SYSKEYDOWN, VK_MENU, 0x20380001}}},
        {"right Alt is a system key", SDL_SCANCODE_RALT, KMOD_RALT, {{WM_SYSKEYDOWN, VK_MENU, 0x21380001}}},
        {"Alt+X is a system key", SDL_SCANCODE_X, KMOD_LALT, {{WM_SYSKEYDOWN, 'X', 0x202D0001}}},
        {"Ctrl+Alt+X is not", SDL_SCANCODE_X, KMOD_LALT | KMOD_LCTRL, {{WM_KEYDOWN, 'X', 0x002D0001}}},
        {"F10 is a system key", SDL_SCANCODE_F10, KMOD_NONE, {{WM_SYSKEYDOWN, VK_F10, 0x00440001}}},
        {"Shift+F10 too", SDL_SCANCODE_F10, KMOD_LSHIFT, {{WM_SYSKEYDOWN, VK_F10, 0x00440001}}},
        {"Enter",
         SDL_SCANCODE_RETURN,
         KMOD_NONE,
         {{WM_KEYDOWN, VK_RETURN, 0x001C0001}, {WM_CHAR, 0x0D, 0x001C0001}}},
        {"keypad Enter",
         SDL_SCANCODE_KP_ENTER,
         KMOD_NUM,
         {{WM_KEYDOWN, VK_RETURN, 0x011C0001}, {WM_CHAR, 0x0D, 0x011C0001}}},
        {"Backspace",
         SDL_SCANCODE_BACKSPACE,
         KMOD_NONE,
         {{WM_KEYDOWN, VK_BACK, 0x000E0001}, {WM_CHAR, 0x08, 0x000E0001}}},
        {"Tab", SDL_SCANCODE_TAB, KMOD_NONE, {{WM_KEYDOWN, VK_TAB, 0x000F0001}, {WM_CHAR, 0x09, 0x000F0001}}},
        {"Shift+Tab",
         SDL_SCANCODE_TAB,
         KMOD_LSHIFT,
         {{WM_KEYDOWN, VK_TAB, 0x000F0001}, {WM_CHAR, 0x09, 0x000F0001}}},
        {"Escape",
         SDL_SCANCODE_ESCAPE,
         KMOD_NONE,
         {{WM_KEYDOWN, VK_ESCAPE, 0x00010001}, {WM_CHAR, 0x1B, 0x00010001}}},
        {"Ctrl+C", SDL_SCANCODE_C, KMOD_LCTRL, {{WM_KEYDOWN, 'C', 0x002E0001}, {WM_CHAR, 0x03, 0x002E0001}}},
        {"Ctrl+Shift+Z",
         SDL_SCANCODE_Z,
         KMOD_RCTRL | KMOD_LSHIFT,
         {{WM_KEYDOWN, 'Z', 0x002C0001}, {WM_CHAR, 0x1A, 0x002C0001}}},
        {"Ctrl+Enter",
         SDL_SCANCODE_RETURN,
         KMOD_LCTRL,
         {{WM_KEYDOWN, VK_RETURN, 0x001C0001}, {WM_CHAR, 0x0A, 0x001C0001}}},
        {"Ctrl+Backspace",
         SDL_SCANCODE_BACKSPACE,
         KMOD_LCTRL,
         {{WM_KEYDOWN, VK_BACK, 0x000E0001}, {WM_CHAR, 0x7F, 0x000E0001}}},
        {"Ctrl+Tab has no character", SDL_SCANCODE_TAB, KMOD_LCTRL, {{WM_KEYDOWN, VK_TAB, 0x000F0001}}},
        {"Alt+Enter has no WM_CHAR",
         SDL_SCANCODE_RETURN,
         KMOD_LALT,
         {{WM_SYSKEYDOWN, VK_RETURN, 0x201C0001}}},
        {"Ctrl+Pause is Ctrl+Break",
         SDL_SCANCODE_PAUSE,
         KMOD_LCTRL,
         {{WM_KEYDOWN, VK_CANCEL, 0x01460001}, {WM_CHAR, 0x03, 0x01460001}}},
        {"Hangul key", SDL_SCANCODE_LANG1, KMOD_NONE, {{WM_KEYDOWN, VK_HANGUL, 0x00720001}}},
        {"Print Screen's press stays with the system", SDL_SCANCODE_PRINTSCREEN, KMOD_NONE, {}},
        {"a key Windows does not know", SDL_SCANCODE_KP_000, KMOD_NUM, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new state for each case, since a key still held from an earlier one would set the
        // previous-state bit.
        SdlInputState state;
        EXPECT_EQ(Translate(KeyDown(c.scancode, c.modifiers), state), c.expected);
    }
}

// Bit 30 says that the key was down before the message and bit 31 that it is being released. The A
// key with scan code 0x1E thus goes from 0x001E0001 to 0x401E0001 while held and to 0xC01E0001 on
// release.
TEST(SdlEventTranslationTest, HeldKeysSetThePreviousStateBitAndReleasesSetBothTopBits) {
    SdlInputState state;
    // The third event clears the held key, which is why the fourth counts as a new press although
    // the state is the same.
    const Messages messages = TranslateAll({KeyDown(SDL_SCANCODE_A), KeyDown(SDL_SCANCODE_A, KMOD_NUM, 1),
                                            KeyUp(SDL_SCANCODE_A), KeyDown(SDL_SCANCODE_A)},
                                           state);
    const Messages expected = {
        {WM_KEYDOWN, 'A', 0x001E0001},
        {WM_KEYDOWN, 'A', 0x401E0001},
        {WM_KEYUP, 'A', Bits(0xC01E0001)},
        {WM_KEYDOWN, 'A', 0x001E0001},  // a new press after the release
    };
    EXPECT_EQ(messages, expected);
    // The repeat bit holds even when SDL does not flag the repeat itself.
    EXPECT_EQ(Translate(KeyDown(SDL_SCANCODE_A), state), (Messages{{WM_KEYDOWN, 'A', 0x401E0001}}));
    // An arrow's release keeps its extended bit.
    EXPECT_EQ(Translate(KeyUp(SDL_SCANCODE_UP), state), (Messages{{WM_KEYUP, VK_UP, Bits(0xC1480001)}}));
}

// The message for Alt's release depends on what happened since its press: WM_SYSKEYUP when nothing
// came between, WM_KEYUP when another key was pressed with it. Both halves use one state, so the
// first must leave nothing behind that changes the second.
TEST(SdlEventTranslationTest, AltReleasedAloneIsASystemKeyButNotAfterAnAltCombination) {
    SdlInputState state;
    EXPECT_EQ(
        TranslateAll({KeyDown(SDL_SCANCODE_LALT, KMOD_LALT), KeyUp(SDL_SCANCODE_LALT, KMOD_NONE)}, state),
        (Messages{{WM_SYSKEYDOWN, VK_MENU, 0x20380001}, {WM_SYSKEYUP, VK_MENU, Bits(0xC0380001)}}));

    const Messages combination =
        TranslateAll({KeyDown(SDL_SCANCODE_LALT, KMOD_LALT), KeyDown(SDL_SCANCODE_X, KMOD_LALT),
                      KeyUp(SDL_SCANCODE_X, KMOD_LALT), KeyUp(SDL_SCANCODE_LALT, KMOD_NONE)},
                     state);
    // X is released while Alt is still held, so bit 29 stays set and 0xC02D0001 becomes
    // 0xE02D0001. On Alt's own release the bit is clear, as Alt is no longer down.
    const Messages expected = {
        {WM_SYSKEYDOWN, VK_MENU, 0x20380001},
        {WM_SYSKEYDOWN, 'X', 0x202D0001},
        {WM_SYSKEYUP, 'X', Bits(0xE02D0001)},
        {WM_KEYUP, VK_MENU, Bits(0xC0380001)},
    };
    EXPECT_EQ(combination, expected);

    // F10's release is a system key as well.
    EXPECT_EQ(Translate(KeyUp(SDL_SCANCODE_F10, KMOD_NONE), state),
              (Messages{{WM_SYSKEYUP, VK_F10, Bits(0xC0440001)}}));
}

// The press makes no message at all, yet the release still carries the previous-state bit, as if
// the press had been seen.
TEST(SdlEventTranslationTest, PrintScreenArrivesOnlyAsItsRelease) {
    SdlInputState state;
    const Messages messages = TranslateAll(
        {KeyDown(SDL_SCANCODE_PRINTSCREEN, KMOD_NONE), KeyUp(SDL_SCANCODE_PRINTSCREEN, KMOD_NONE)}, state);
    EXPECT_EQ(messages, (Messages{{WM_KEYUP, VK_SNAPSHOT, Bits(0xC1370001)}}));
}

// Each byte of the converted text is a message of its own, so two Korean syllables give four. A
// character that the code page cannot hold becomes a question mark.
TEST(SdlEventTranslationTest, TextBecomesOneCharMessagePerCodePageByte) {
    struct Case {
        const char* name;
        uint32_t codePage;
        const char* utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {"ASCII", kCodePageKorean, "a", "a"},
        {"Korean in code page 949", kCodePageKorean, "한글", "\xC7\xD1\xB1\xDB"},
        {"Japanese in code page 932", kCodePageJapanese, "あ", "\x82\xA0"},
        {"a character the code page lacks", kCodePageKorean, "\xE0\xB8\x81", "?"},  // Thai ko kai
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SdlInputState state;
        // The target code page is read from the state, so it has to be set before the event is
        // translated.
        state.codePage = c.codePage;
        Messages expected;
        // The cast to unsigned char matters for bytes from 0x80 up: where char is signed, 0xC7
        // would otherwise be sign-extended and not equal the expected wParam. The lParam is just
        // the repeat count 1.
        for (const char byte : c.bytes) expected.push_back({WM_CHAR, static_cast<unsigned char>(byte), 1});
        EXPECT_EQ(Translate(TextInput(c.utf8), state), expected);
    }
}

// An SDL text event carries no modifiers, so whether Alt or Ctrl is held must be known from the
// key events before it. The first sequence gives two messages, the presses of Alt and X, and none
// for the text.
TEST(SdlEventTranslationTest, TextTypedWithAltHeldIsDropped) {
    SdlInputState state;
    // Alt+X: Windows makes WM_SYSCHAR, never WM_CHAR; SDL still sends the text.
    EXPECT_EQ(TranslateAll(
                  {KeyDown(SDL_SCANCODE_LALT, KMOD_LALT), KeyDown(SDL_SCANCODE_X, KMOD_LALT), TextInput("x")},
                  state)
                  .size(),
              2u);
    // AltGr characters (Ctrl+Alt) and text after Alt's release come through.
    EXPECT_EQ(
        TranslateAll({KeyDown(SDL_SCANCODE_LCTRL, KMOD_LALT | KMOD_LCTRL), TextInput("@")}, state).back(),
        (WindowMessage{WM_CHAR, '@', 1}));
    // Goes on from the state above, where Alt and Ctrl are both held. Only after both releases is
    // the text plain typing again.
    EXPECT_EQ(TranslateAll(
                  {KeyUp(SDL_SCANCODE_LCTRL, KMOD_LALT), KeyUp(SDL_SCANCODE_LALT, KMOD_NONE), TextInput("x")},
                  state)
                  .back(),
              (WindowMessage{WM_CHAR, 'x', 1}));
}

// Follows one syllable from its first edit to its commit. The messages hold no text: the lParam
// flag tells whether to read the composition (GCS_COMPSTR) or the result (GCS_RESULTSTR), and the
// strings themselves are kept in the state.
TEST(SdlEventTranslationTest, CompositionBecomesInputMethodMessagesAndCommittedTextItsResult) {
    SdlInputState state;
    const Messages start = Translate(TextEditing("ㅎ"), state);
    EXPECT_EQ(start, (Messages{{WM_IME_STARTCOMPOSITION, 0, 0}, {WM_IME_COMPOSITION, 0, GCS_COMPSTR}}));
    EXPECT_TRUE(state.composing);
    EXPECT_EQ(state.composition, "ㅎ");

    // The composition is already open, so this edit replaces its text and sends no second start
    // message.
    EXPECT_EQ(Translate(TextEditing("한"), state), (Messages{{WM_IME_COMPOSITION, 0, GCS_COMPSTR}}));
    EXPECT_EQ(state.composition, "한");

    // Committed while composing: the result replaces the character messages.
    const Messages result = Translate(TextInput("한"), state);
    EXPECT_EQ(result, (Messages{{WM_IME_COMPOSITION, 0, GCS_RESULTSTR}, {WM_IME_ENDCOMPOSITION, 0, 0}}));
    EXPECT_FALSE(state.composing);
    EXPECT_EQ(state.composition, "");
    EXPECT_EQ(state.committed, "한");

    // Text without a composition is typed characters again.
    EXPECT_EQ(Translate(TextInput("a"), state), (Messages{{WM_CHAR, 'a', 1}}));
    // Plain typing leaves the last committed string as it was; only a commit during a composition
    // sets it.
    EXPECT_EQ(state.committed, "한");
}

// An empty edit means that the composition was cancelled. It ends without GCS_RESULTSTR, and the
// committed string stays empty, so nothing is entered.
TEST(SdlEventTranslationTest, AnEmptyEditEndsTheCompositionWithoutAResult) {
    SdlInputState state;
    // Without a composition an empty edit means nothing.
    EXPECT_TRUE(Translate(TextEditing(""), state).empty());
    Translate(TextEditing("か"), state);
    EXPECT_EQ(Translate(TextEditing(""), state), (Messages{{WM_IME_ENDCOMPOSITION, 0, 0}}));
    EXPECT_FALSE(state.composing);
    EXPECT_EQ(state.composition, "");
    EXPECT_EQ(state.committed, "");
}

// SDL's fixed text field holds few characters, so a long composition arrives in pieces. The ten
// kana of the first piece take 30 bytes in UTF-8.
TEST(SdlEventTranslationTest, ALongCompositionSplitOverEventsIsJoined) {
    SdlInputState state;
    Translate(TextEditing("あいうえおかきくけこ"), state);
    // Starts at character 10, right behind the ten already held, and so is appended. Read as a
    // byte offset, 10 would fall inside a character.
    Translate(TextEditing("さしす", 10), state);
    EXPECT_EQ(state.composition, "あいうえおかきくけこさしす");
    // The next update starts over at character 0.
    Translate(TextEditing("た"), state);
    EXPECT_EQ(state.composition, "た");
}

// The wParam describes the buttons after the event: a press includes its own button and a release
// leaves it out. Shift and Ctrl are not part of SDL's mouse events, so they come from the key
// events in between.
TEST(SdlEventTranslationTest, MouseButtonsCarryTheHeldButtonsAndModifiers) {
    SdlInputState state;
    const Messages messages = TranslateAll(
        {
            MouseMotion(10, 20, 0),
            MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
            MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 11, 20),
            MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 12, 20),
            KeyDown(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT),
            MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 12, 21),
            KeyDown(SDL_SCANCODE_RCTRL, KMOD_LSHIFT | KMOD_RCTRL),
            MouseMotion(-5, 7, SDL_BUTTON_RMASK | SDL_BUTTON_MMASK),
            MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, -5, 7),
        },
        state);
    // The right press lists left and right, as left is still held; the left release then lists
    // right alone. Once Shift is down, MK_SHIFT appears in every later mouse message, and
    // MK_CONTROL joins it after the Ctrl press.
    const Messages expected = {
        {WM_MOUSEMOVE, 0, MakeLParam(10, 20)},
        {WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(10, 20)},
        {WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, MakeLParam(11, 20)},
        {WM_LBUTTONUP, MK_RBUTTON, MakeLParam(12, 20)},
        {WM_KEYDOWN, VK_SHIFT, 0x002A0001},
        {WM_MBUTTONDOWN, MK_RBUTTON | MK_MBUTTON | MK_SHIFT, MakeLParam(12, 21)},
        {WM_KEYDOWN, VK_CONTROL, 0x011D0001},
        {WM_MOUSEMOVE, MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL, MakeLParam(-5, 7)},
        {WM_RBUTTONUP, MK_MBUTTON | MK_SHIFT | MK_CONTROL, MakeLParam(-5, 7)},
    };
    EXPECT_EQ(messages, expected);
    // A position left of the window keeps its sign in the low word.
    EXPECT_EQ(LowWord(static_cast<uintptr_t>(messages.back().lParam)), 0xFFFBu);
}

// A second click arrives as an ordinary WM_LBUTTONDOWN whatever SDL's click count says, so telling
// double clicks apart is left to the receiver.
TEST(SdlEventTranslationTest, DoubleClicksAndExtraButtonsMakeNoMessagesOfTheirOwn) {
    SdlInputState state;
    EXPECT_EQ(Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, 4, 2), state),
              (Messages{{WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(3, 4)}}));
    EXPECT_TRUE(Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 3, 4), state).empty());
}

// The distance is 120 per notch, held as a signed 16-bit number in the high word of the wParam. A
// flipped direction reverses the sign, so -2 notches become 240.
TEST(SdlEventTranslationTest, WheelReportsSignedDistanceAndScreenCoordinates) {
    struct Case {
        const char* name;
        int y;
        uint32_t direction;
        int16_t distance;
    };
    // The last case checks the limit: 1000 notches would be 120000, so the distance stops at 273 *
    // 120 = 32760, the largest whole number of notches that fits in 16 signed bits.
    const Case cases[] = {
        {"one notch up", 1, SDL_MOUSEWHEEL_NORMAL, 120},
        {"one notch down", -1, SDL_MOUSEWHEEL_NORMAL, -120},
        {"three notches at once", 3, SDL_MOUSEWHEEL_NORMAL, 360},
        {"flipped up is down", 1, SDL_MOUSEWHEEL_FLIPPED, -120},
        {"flipped down is up", -2, SDL_MOUSEWHEEL_FLIPPED, 240},
        {"far beyond the 16 bits", 1000, SDL_MOUSEWHEEL_NORMAL, 273 * 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SdlInputState state;
        // Stands for a window at 100, 50 on the screen, so the pointer at 10, 20 in the window is
        // reported at 110, 70.
        state.windowX = 100;
        state.windowY = 50;
        const Messages messages = Translate(MouseWheel(c.y, c.direction, 10, 20), state);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].message, WM_MOUSEWHEEL);
        // HighWord gives an unsigned value; the cast brings back the sign of a downward turn.
        EXPECT_EQ(static_cast<int16_t>(HighWord(messages[0].wParam)), c.distance);
        EXPECT_EQ(LowWord(messages[0].wParam), 0u);
        EXPECT_EQ(messages[0].lParam, MakeLParam(110, 70));
    }
}

// The state learns the window's position from the move event, so that event has to come before the
// wheel. The pointer at 5, 6 in a window at 300, 200 gives 305, 206.
TEST(SdlEventTranslationTest, WheelCarriesHeldButtonsAndFollowsTheWindowPosition) {
    SdlInputState state;
    const Messages messages =
        TranslateAll({WindowEvent(SDL_WINDOWEVENT_MOVED, 300, 200), KeyDown(SDL_SCANCODE_LCTRL, KMOD_LCTRL),
                      MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6),
                      MouseWheel(-1, SDL_MOUSEWHEEL_NORMAL, 5, 6)},
                     state);
    // Stops the test when the count is wrong, since the lines below index into the list. The four
    // are the move, the Ctrl press, the button press and the wheel.
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0], (WindowMessage{WM_MOVE, 0, MakeLParam(300, 200)}));
    // 0xFF88 is -120 as a 16-bit number, one notch down.
    EXPECT_EQ(messages[3], (WindowMessage{WM_MOUSEWHEEL, MakeWParam(MK_LBUTTON | MK_CONTROL, 0xFF88),
                                          MakeLParam(305, 206)}));
    // A horizontal-only scroll has no vertical distance and makes no message.
    EXPECT_TRUE(Translate(MouseWheel(0, SDL_MOUSEWHEEL_NORMAL, 5, 6), state).empty());
}

// A change of focus makes two messages, with WM_NCACTIVATE ahead of WM_ACTIVATE. The close button
// and SDL's quit request both become WM_CLOSE, while the shown event makes no message.
TEST(SdlEventTranslationTest, WindowEventsBecomeActivationCloseAndPaintMessages) {
    struct Case {
        const char* name;
        SDL_Event event;
        Messages expected;
    };
    // SDL_QUIT is an event type of its own and not a kind of window event, so WindowEvent cannot
    // build it.
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    const Case cases[] = {
        {"focus gained",
         WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
         {{WM_NCACTIVATE, 1, 0}, {WM_ACTIVATE, WA_ACTIVE, 0}}},
        {"focus lost",
         WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
         {{WM_NCACTIVATE, 0, 0}, {WM_ACTIVATE, WA_INACTIVE, 0}}},
        {"moved", WindowEvent(SDL_WINDOWEVENT_MOVED, 64, 48), {{WM_MOVE, 0, MakeLParam(64, 48)}}},
        {"close button", WindowEvent(SDL_WINDOWEVENT_CLOSE), {{WM_CLOSE, 0, 0}}},
        {"quit request", quit, {{WM_CLOSE, 0, 0}}},
        {"exposed", WindowEvent(SDL_WINDOWEVENT_EXPOSED), {{WM_PAINT, 0, 0}}},
        {"shown", WindowEvent(SDL_WINDOWEVENT_SHOWN), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SdlInputState state;
        EXPECT_EQ(Translate(c.event, state), c.expected);
    }
}

}  // namespace
