/*
 * Checks how SDL scancodes become Windows keys: a virtual key, a hardware scan code and an
 * extended flag. Three tests walk SdlKeyTable() and hold it to general rules on zero values,
 * repeats, coverage and collisions. The others go through LookupSdlKey with a modifier state,
 * since Num Lock and Ctrl change the answer for some keys, and compare the result with literal
 * values. Nothing here opens a window or feeds in real key events.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "platform/VirtualKeys.h"
#include "platform/native/SdlKeyTable.h"

namespace {

using namespace platform;

TEST(SdlKeyTableTest, EveryEntryIsAReportedKeyAndEachScancodeAppearsOnce) {
    std::set<SDL_Scancode> seen;
    for (const SdlKeyTableEntry& entry : SdlKeyTable()) {
        // The expectations below don't name the key, so the trace adds its name to a failure.
        SCOPED_TRACE(SDL_GetScancodeName(entry.sdlScancode));
        // LookupSdlKey answers a key it doesn't know with virtual key 0, so an entry holding 0
        // would look the same as no entry.
        EXPECT_NE(entry.key.virtualKey, 0u);
        EXPECT_NE(entry.key.scanCode, 0u);
        // In this scan code set a release is the make code with bit 0x80 added: A is 0x1E when
        // pressed and 0x9E when released.
        EXPECT_LT(entry.key.scanCode, 0x80u);  // a make code, not a break code
        EXPECT_TRUE(seen.insert(entry.sdlScancode).second) << "listed twice";
    }
}

TEST(SdlKeyTableTest, CoversEveryKeyOfTheStandardKeyboard) {
    // SDL numbers the keys of the 102/104-key keyboard from A to the ISO
    // backslash, and the eight modifiers from left Ctrl to right GUI.
    std::set<int> mapped;
    // A set hides repeated entries, so this test proves coverage only; the test above catches
    // repeats.
    for (const SdlKeyTableEntry& entry : SdlKeyTable()) mapped.insert(entry.sdlScancode);
    for (int code = SDL_SCANCODE_A; code <= SDL_SCANCODE_NONUSBACKSLASH; ++code) {
        EXPECT_EQ(mapped.count(code), 1u) << SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
    }
    for (int code = SDL_SCANCODE_LCTRL; code <= SDL_SCANCODE_RGUI; ++code) {
        EXPECT_EQ(mapped.count(code), 1u) << SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
    }
}

// Two keys collide only when both the scan code and the extended flag match. Return and keypad
// Enter share 0x1C but differ in the flag, so they count as separate keys.
TEST(SdlKeyTableTest, NoTwoKeysShareAScanCodeUnlessWindowsMergesThem) {
    // Windows reports these SDL keys as one key.
    const std::set<std::pair<SDL_Scancode, SDL_Scancode>> sameKey = {
        {SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_NONUSHASH},
        {SDL_SCANCODE_MUTE, SDL_SCANCODE_AUDIOMUTE},
    };
    std::map<std::pair<uint32_t, bool>, SDL_Scancode> owners;
    for (const SdlKeyTableEntry& entry : SdlKeyTable()) {
        const auto code = std::make_pair(entry.key.scanCode, entry.key.extended);
        // When the code is already taken, emplace leaves the first owner in place and returns an
        // iterator to it, so each later key is compared with that first owner.
        const auto [it, inserted] = owners.emplace(code, entry.sdlScancode);
        if (inserted) continue;
        const auto pair = std::make_pair(it->second, entry.sdlScancode);
        EXPECT_TRUE(sameKey.count(pair) == 1)
            << SDL_GetScancodeName(it->second) << " and " << SDL_GetScancodeName(entry.sdlScancode)
            << " share 0x" << std::hex << entry.key.scanCode;
    }
}

TEST(SdlKeyTableTest, KeysAreReportedAsWindowsReportsThemOnAUsLayout) {
    struct Case {
        SDL_Scancode scancode;
        uint32_t virtualKey;
        uint32_t scanCode;
        bool extended;
    };
    // Many rows come in twins that guard the extended flag: 0x37 is keypad multiply without it and
    // Print Screen with it, and 0x45 is Pause without it and Num Lock with it. The Shift keys
    // differ by scan code instead, 0x2A and 0x36.
    const Case cases[] = {
        {SDL_SCANCODE_A, 'A', 0x1E, false},
        {SDL_SCANCODE_Z, 'Z', 0x2C, false},
        {SDL_SCANCODE_1, '1', 0x02, false},
        {SDL_SCANCODE_0, '0', 0x0B, false},
        {SDL_SCANCODE_F1, VK_F1, 0x3B, false},
        {SDL_SCANCODE_F10, VK_F10, 0x44, false},
        {SDL_SCANCODE_F11, VK_F11, 0x57, false},
        {SDL_SCANCODE_F12, VK_F12, 0x58, false},
        {SDL_SCANCODE_RETURN, VK_RETURN, 0x1C, false},
        {SDL_SCANCODE_KP_ENTER, VK_RETURN, 0x1C, true},
        {SDL_SCANCODE_LCTRL, VK_CONTROL, 0x1D, false},
        {SDL_SCANCODE_RCTRL, VK_CONTROL, 0x1D, true},
        {SDL_SCANCODE_LSHIFT, VK_SHIFT, 0x2A, false},
        {SDL_SCANCODE_RSHIFT, VK_SHIFT, 0x36, false},
        {SDL_SCANCODE_LALT, VK_MENU, 0x38, false},
        {SDL_SCANCODE_RALT, VK_MENU, 0x38, true},
        {SDL_SCANCODE_LGUI, VK_LWIN, 0x5B, true},
        {SDL_SCANCODE_APPLICATION, VK_APPS, 0x5D, true},
        {SDL_SCANCODE_UP, VK_UP, 0x48, true},
        {SDL_SCANCODE_DOWN, VK_DOWN, 0x50, true},
        {SDL_SCANCODE_LEFT, VK_LEFT, 0x4B, true},
        {SDL_SCANCODE_RIGHT, VK_RIGHT, 0x4D, true},
        {SDL_SCANCODE_HOME, VK_HOME, 0x47, true},
        {SDL_SCANCODE_PAGEDOWN, VK_NEXT, 0x51, true},
        {SDL_SCANCODE_DELETE, VK_DELETE, 0x53, true},
        {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT, 0x37, true},
        {SDL_SCANCODE_PAUSE, VK_PAUSE, 0x45, false},
        {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK, 0x45, true},
        {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE, 0x35, true},
        {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY, 0x37, false},
        {SDL_SCANCODE_KP_7, VK_NUMPAD7, 0x47, false},
        {SDL_SCANCODE_KP_0, VK_NUMPAD0, 0x52, false},
        {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, 0x53, false},
        {SDL_SCANCODE_GRAVE, VK_OEM_3, 0x29, false},
        {SDL_SCANCODE_SEMICOLON, VK_OEM_1, 0x27, false},
        {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102, 0x56, false},
        {SDL_SCANCODE_LANG1, VK_HANGUL, 0x72, false},
        {SDL_SCANCODE_LANG2, VK_HANJA, 0x71, false},
        {SDL_SCANCODE_INTERNATIONAL4, VK_CONVERT, 0x79, false},
        {SDL_SCANCODE_INTERNATIONAL5, VK_NONCONVERT, 0x7B, false},
        {SDL_SCANCODE_VOLUMEUP, VK_VOLUME_UP, 0x30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        // Num Lock must be on for the keypad rows: KP_7 gives VK_NUMPAD7 here but VK_HOME under
        // KMOD_NONE.
        const SdlKeyInfo key = LookupSdlKey(c.scancode, KMOD_NUM);
        EXPECT_EQ(key.virtualKey, c.virtualKey);
        EXPECT_EQ(key.scanCode, c.scanCode);
        EXPECT_EQ(key.extended, c.extended);
    }
}

// Num Lock changes the virtual key and leaves the scan code alone: KP_7 is 0x47 in both states.
// The clear extended flag is what still tells this VK_HOME from the separate Home key, which is
// 0x47 with the flag set.
TEST(SdlKeyTableTest, KeypadWithNumLockOffReportsTheNavigationKeysNotExtended) {
    struct Case {
        SDL_Scancode scancode;
        uint32_t virtualKey;
        uint32_t scanCode;
    };
    const Case cases[] = {
        {SDL_SCANCODE_KP_7, VK_HOME, 0x47},
        {SDL_SCANCODE_KP_8, VK_UP, 0x48},
        {SDL_SCANCODE_KP_9, VK_PRIOR, 0x49},
        {SDL_SCANCODE_KP_4, VK_LEFT, 0x4B},
        {SDL_SCANCODE_KP_5, VK_CLEAR, 0x4C},
        {SDL_SCANCODE_KP_6, VK_RIGHT, 0x4D},
        {SDL_SCANCODE_KP_1, VK_END, 0x4F},
        {SDL_SCANCODE_KP_2, VK_DOWN, 0x50},
        {SDL_SCANCODE_KP_3, VK_NEXT, 0x51},
        {SDL_SCANCODE_KP_0, VK_INSERT, 0x52},
        {SDL_SCANCODE_KP_PERIOD, VK_DELETE, 0x53},
        // Keys outside the digit block do not change.
        {SDL_SCANCODE_KP_PLUS, VK_ADD, 0x4E},
        {SDL_SCANCODE_KP_ENTER, VK_RETURN, 0x1C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        const SdlKeyInfo key = LookupSdlKey(c.scancode, KMOD_NONE);
        EXPECT_EQ(key.virtualKey, c.virtualKey);
        EXPECT_EQ(key.scanCode, c.scanCode);
        // Enter is the one row here with the flag set, so the expected value is computed instead
        // of stored in Case.
        EXPECT_EQ(key.extended, c.scancode == SDL_SCANCODE_KP_ENTER);
    }
}

TEST(SdlKeyTableTest, CtrlPauseIsBreakAndUnknownKeysAreNotReported) {
    // Ctrl changes all three values: plain Pause is VK_PAUSE, 0x45, not extended.
    const SdlKeyInfo breakKey = LookupSdlKey(SDL_SCANCODE_PAUSE, KMOD_LCTRL);
    EXPECT_EQ(breakKey.virtualKey, VK_CANCEL);
    EXPECT_EQ(breakKey.scanCode, 0x46u);
    EXPECT_TRUE(breakKey.extended);

    // A valid SDL scancode without a mapping gets the same zero virtual key as
    // SDL_SCANCODE_UNKNOWN.
    EXPECT_EQ(LookupSdlKey(SDL_SCANCODE_KP_000, KMOD_NUM).virtualKey, 0u);
    EXPECT_EQ(LookupSdlKey(SDL_SCANCODE_UNKNOWN, KMOD_NONE).virtualKey, 0u);
}

}  // namespace
