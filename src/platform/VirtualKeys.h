/*
 * Defines Windows virtual-key numbers as typed compile-time constants. The values identify keys,
 * not characters, although some groups line up with ASCII. Related keys mostly form consecutive
 * runs, so code can step through digits, letters, keypad digits or function keys by adding an
 * offset. All values lie between 0x01 and 0xFE, and the numbers skipped in between have no name
 * here. Two numbers carry two names each, for Japanese and Korean keyboards.
 */
#pragma once

#include <cstdint>

namespace platform {

// Windows virtual-key codes. The game stores them in its saved hotkey files
// and compares key messages against them, so they keep Windows' numbers.

// Mouse buttons.
inline constexpr uint32_t VK_LBUTTON = 0x01;
// The mouse codes are plain numbers, while the MK_ constants for mouse messages are bits. Left and
// right happen to agree, but the middle button is 0x04 here and 0x0010 there.
inline constexpr uint32_t VK_RBUTTON = 0x02;
// This keyboard code sits among the mouse buttons, so a range test from 0x01 to 0x06 would take
// Ctrl+Break for a mouse button.
inline constexpr uint32_t VK_CANCEL = 0x03;  // Ctrl+Break
inline constexpr uint32_t VK_MBUTTON = 0x04;
inline constexpr uint32_t VK_XBUTTON1 = 0x05;
inline constexpr uint32_t VK_XBUTTON2 = 0x06;

// Editing and control keys.
inline constexpr uint32_t VK_BACK = 0x08;
// Backspace, Tab, Enter, Escape and Space equal their ASCII codes, but this does not hold for the
// other control keys.
inline constexpr uint32_t VK_TAB = 0x09;
inline constexpr uint32_t VK_CLEAR = 0x0C;  // keypad 5 with NumLock off
// Windows reports the main and the keypad Enter with this same code; only the extended-key bit in
// the message's lParam tells them apart.
inline constexpr uint32_t VK_RETURN = 0x0D;
// Shift, Control and Alt are given here without a side; the codes from 0xA0 on name the left or
// right key.
inline constexpr uint32_t VK_SHIFT = 0x10;
inline constexpr uint32_t VK_CONTROL = 0x11;
inline constexpr uint32_t VK_MENU = 0x12;  // Alt
inline constexpr uint32_t VK_PAUSE = 0x13;
// Caps Lock stands apart from the other two lock keys, which are at 0x90 and 0x91.
inline constexpr uint32_t VK_CAPITAL = 0x14;

// Input method keys of the East Asian keyboards.
inline constexpr uint32_t VK_KANA = 0x15;
// Same number as VK_KANA: the keyboard's language decides which is meant. A switch that lists both
// names as cases does not compile.
inline constexpr uint32_t VK_HANGUL = 0x15;
inline constexpr uint32_t VK_JUNJA = 0x17;
inline constexpr uint32_t VK_FINAL = 0x18;
inline constexpr uint32_t VK_HANJA = 0x19;
// Shares its number with VK_HANJA, so the two cannot be told apart by code or be separate cases of
// one switch.
inline constexpr uint32_t VK_KANJI = 0x19;
// Escape is no input method key but falls inside their numbers, so a range test from VK_KANA to
// VK_MODECHANGE would catch it too.
inline constexpr uint32_t VK_ESCAPE = 0x1B;
inline constexpr uint32_t VK_CONVERT = 0x1C;
inline constexpr uint32_t VK_NONCONVERT = 0x1D;
inline constexpr uint32_t VK_ACCEPT = 0x1E;
inline constexpr uint32_t VK_MODECHANGE = 0x1F;

// Space, navigation and editing block.
inline constexpr uint32_t VK_SPACE = 0x20;
// With NumLock off the keypad sends the navigation codes as well: keypad 9, for example, arrives
// as VK_PRIOR.
inline constexpr uint32_t VK_PRIOR = 0x21;  // Page Up
inline constexpr uint32_t VK_NEXT = 0x22;   // Page Down
inline constexpr uint32_t VK_END = 0x23;
inline constexpr uint32_t VK_HOME = 0x24;
// The arrows run clockwise from left, so code - VK_LEFT gives 0 to 3; VK_RIGHT gives 2.
inline constexpr uint32_t VK_LEFT = 0x25;
inline constexpr uint32_t VK_UP = 0x26;
inline constexpr uint32_t VK_RIGHT = 0x27;
inline constexpr uint32_t VK_DOWN = 0x28;
inline constexpr uint32_t VK_SELECT = 0x29;
inline constexpr uint32_t VK_PRINT = 0x2A;
inline constexpr uint32_t VK_EXECUTE = 0x2B;
inline constexpr uint32_t VK_SNAPSHOT = 0x2C;  // Print Screen
// Insert and Delete have the ASCII values of '-' and '.', so a key code must not be read as a
// typed character.
inline constexpr uint32_t VK_INSERT = 0x2D;
inline constexpr uint32_t VK_DELETE = 0x2E;
inline constexpr uint32_t VK_HELP = 0x2F;

// Digits and letters are their ASCII codes (letters upper case).
inline constexpr uint32_t VK_0 = '0';
// These are the digits of the main row. Subtracting VK_0 gives the digit: VK_7 - VK_0 is 7.
inline constexpr uint32_t VK_1 = '1';
inline constexpr uint32_t VK_2 = '2';
inline constexpr uint32_t VK_3 = '3';
inline constexpr uint32_t VK_4 = '4';
inline constexpr uint32_t VK_5 = '5';
inline constexpr uint32_t VK_6 = '6';
inline constexpr uint32_t VK_7 = '7';
inline constexpr uint32_t VK_8 = '8';
inline constexpr uint32_t VK_9 = '9';
// A lower-case letter must be converted first, because its ASCII code belongs to another key: 'a'
// is 0x61, which is VK_NUMPAD1, and 'p' is 0x70, which is VK_F1.
inline constexpr uint32_t VK_A = 'A';
inline constexpr uint32_t VK_B = 'B';
inline constexpr uint32_t VK_C = 'C';
inline constexpr uint32_t VK_D = 'D';
inline constexpr uint32_t VK_E = 'E';
inline constexpr uint32_t VK_F = 'F';
inline constexpr uint32_t VK_G = 'G';
inline constexpr uint32_t VK_H = 'H';
inline constexpr uint32_t VK_I = 'I';
inline constexpr uint32_t VK_J = 'J';
inline constexpr uint32_t VK_K = 'K';
inline constexpr uint32_t VK_L = 'L';
inline constexpr uint32_t VK_M = 'M';
inline constexpr uint32_t VK_N = 'N';
inline constexpr uint32_t VK_O = 'O';
inline constexpr uint32_t VK_P = 'P';
inline constexpr uint32_t VK_Q = 'Q';
inline constexpr uint32_t VK_R = 'R';
inline constexpr uint32_t VK_S = 'S';
inline constexpr uint32_t VK_T = 'T';
inline constexpr uint32_t VK_U = 'U';
inline constexpr uint32_t VK_V = 'V';
inline constexpr uint32_t VK_W = 'W';
inline constexpr uint32_t VK_X = 'X';
inline constexpr uint32_t VK_Y = 'Y';
inline constexpr uint32_t VK_Z = 'Z';

// Windows and application keys.
inline constexpr uint32_t VK_LWIN = 0x5B;
// The numbers 0x5B to 0x5D are also the ASCII codes of the brackets and the backslash, whose keys
// are VK_OEM_4 to VK_OEM_6.
inline constexpr uint32_t VK_RWIN = 0x5C;
inline constexpr uint32_t VK_APPS = 0x5D;
inline constexpr uint32_t VK_SLEEP = 0x5F;

// Keypad with NumLock on.
inline constexpr uint32_t VK_NUMPAD0 = 0x60;
// Keypad digit n is VK_NUMPAD0 + n, a different code from the same digit in the main row.
inline constexpr uint32_t VK_NUMPAD1 = 0x61;
inline constexpr uint32_t VK_NUMPAD2 = 0x62;
inline constexpr uint32_t VK_NUMPAD3 = 0x63;
inline constexpr uint32_t VK_NUMPAD4 = 0x64;
inline constexpr uint32_t VK_NUMPAD5 = 0x65;
inline constexpr uint32_t VK_NUMPAD6 = 0x66;
inline constexpr uint32_t VK_NUMPAD7 = 0x67;
inline constexpr uint32_t VK_NUMPAD8 = 0x68;
inline constexpr uint32_t VK_NUMPAD9 = 0x69;
// Keypad codes follow ASCII order at a distance: the operators lie 0x40 above their characters, so
// 0x6A - 0x40 is 0x2A, '*', and the digits lie 0x30 above theirs.
inline constexpr uint32_t VK_MULTIPLY = 0x6A;
inline constexpr uint32_t VK_ADD = 0x6B;
inline constexpr uint32_t VK_SEPARATOR = 0x6C;
inline constexpr uint32_t VK_SUBTRACT = 0x6D;
inline constexpr uint32_t VK_DECIMAL = 0x6E;
inline constexpr uint32_t VK_DIVIDE = 0x6F;

// Function keys.
inline constexpr uint32_t VK_F1 = 0x70;
// Function key n is VK_F1 + (n - 1); F12 is 0x70 + 11 = 0x7B.
inline constexpr uint32_t VK_F2 = 0x71;
inline constexpr uint32_t VK_F3 = 0x72;
inline constexpr uint32_t VK_F4 = 0x73;
inline constexpr uint32_t VK_F5 = 0x74;
inline constexpr uint32_t VK_F6 = 0x75;
inline constexpr uint32_t VK_F7 = 0x76;
inline constexpr uint32_t VK_F8 = 0x77;
inline constexpr uint32_t VK_F9 = 0x78;
// Windows delivers F10 through WM_SYSKEYDOWN even without Alt, since the key activates the menu
// bar.
inline constexpr uint32_t VK_F10 = 0x79;
inline constexpr uint32_t VK_F11 = 0x7A;
inline constexpr uint32_t VK_F12 = 0x7B;
inline constexpr uint32_t VK_F13 = 0x7C;
inline constexpr uint32_t VK_F14 = 0x7D;
inline constexpr uint32_t VK_F15 = 0x7E;
inline constexpr uint32_t VK_F16 = 0x7F;
// From here on the codes exceed 0x7F and would turn negative in a signed 8-bit type.
inline constexpr uint32_t VK_F17 = 0x80;
inline constexpr uint32_t VK_F18 = 0x81;
inline constexpr uint32_t VK_F19 = 0x82;
inline constexpr uint32_t VK_F20 = 0x83;
inline constexpr uint32_t VK_F21 = 0x84;
inline constexpr uint32_t VK_F22 = 0x85;
inline constexpr uint32_t VK_F23 = 0x86;
inline constexpr uint32_t VK_F24 = 0x87;

// Lock keys.
inline constexpr uint32_t VK_NUMLOCK = 0x90;
inline constexpr uint32_t VK_SCROLL = 0x91;

// Left and right modifiers. Key messages carry VK_SHIFT, VK_CONTROL and
// VK_MENU; these are for key-state queries.
inline constexpr uint32_t VK_LSHIFT = 0xA0;
// Each left code is 0xA0 + 2 * (neutral code - VK_SHIFT), and the right one is one higher.
// VK_CONTROL gives 0xA0 + 2 * 1 = 0xA2 for the left key and 0xA3 for the right.
inline constexpr uint32_t VK_RSHIFT = 0xA1;
inline constexpr uint32_t VK_LCONTROL = 0xA2;
inline constexpr uint32_t VK_RCONTROL = 0xA3;
inline constexpr uint32_t VK_LMENU = 0xA4;
// On layouts with AltGr, Windows reports that key as left Control together with right Alt.
inline constexpr uint32_t VK_RMENU = 0xA5;

// Browser and media keys.
inline constexpr uint32_t VK_BROWSER_BACK = 0xA6;
inline constexpr uint32_t VK_BROWSER_FORWARD = 0xA7;
inline constexpr uint32_t VK_BROWSER_REFRESH = 0xA8;
inline constexpr uint32_t VK_BROWSER_STOP = 0xA9;
inline constexpr uint32_t VK_BROWSER_SEARCH = 0xAA;
inline constexpr uint32_t VK_BROWSER_FAVORITES = 0xAB;
inline constexpr uint32_t VK_BROWSER_HOME = 0xAC;
inline constexpr uint32_t VK_VOLUME_MUTE = 0xAD;
inline constexpr uint32_t VK_VOLUME_DOWN = 0xAE;
inline constexpr uint32_t VK_VOLUME_UP = 0xAF;
inline constexpr uint32_t VK_MEDIA_NEXT_TRACK = 0xB0;
inline constexpr uint32_t VK_MEDIA_PREV_TRACK = 0xB1;
inline constexpr uint32_t VK_MEDIA_STOP = 0xB2;
inline constexpr uint32_t VK_MEDIA_PLAY_PAUSE = 0xB3;
inline constexpr uint32_t VK_LAUNCH_MAIL = 0xB4;
inline constexpr uint32_t VK_LAUNCH_MEDIA_SELECT = 0xB5;
inline constexpr uint32_t VK_LAUNCH_APP1 = 0xB6;
inline constexpr uint32_t VK_LAUNCH_APP2 = 0xB7;

// Punctuation keys (US layout legends in the comments).
inline constexpr uint32_t VK_OEM_1 = 0xBA;       // ;:
// The plus, comma, minus and period codes keep their character on every layout, whereas the
// numbered OEM codes change theirs with the layout.
inline constexpr uint32_t VK_OEM_PLUS = 0xBB;    // =+
inline constexpr uint32_t VK_OEM_COMMA = 0xBC;   // ,<
inline constexpr uint32_t VK_OEM_MINUS = 0xBD;   // -_
inline constexpr uint32_t VK_OEM_PERIOD = 0xBE;  // .>
inline constexpr uint32_t VK_OEM_2 = 0xBF;       // /?
inline constexpr uint32_t VK_OEM_3 = 0xC0;       // `~
inline constexpr uint32_t VK_ABNT_C1 = 0xC1;     // Brazilian /?
inline constexpr uint32_t VK_ABNT_C2 = 0xC2;     // Brazilian keypad .
inline constexpr uint32_t VK_OEM_4 = 0xDB;       // [{
inline constexpr uint32_t VK_OEM_5 = 0xDC;       // \|
inline constexpr uint32_t VK_OEM_6 = 0xDD;       // ]}
inline constexpr uint32_t VK_OEM_7 = 0xDE;       // '"
// Has no US legend; what it types depends entirely on the layout.
inline constexpr uint32_t VK_OEM_8 = 0xDF;
inline constexpr uint32_t VK_OEM_102 = 0xE2;  // the extra key of 102-key keyboards

// Input method and special keys.
inline constexpr uint32_t VK_PROCESSKEY = 0xE5;  // a key the input method is processing
// Stands for a Unicode character sent as if it were a keystroke, so the code alone does not tell
// which character it is.
inline constexpr uint32_t VK_PACKET = 0xE7;
inline constexpr uint32_t VK_DBE_ALPHANUMERIC = 0xF0;
inline constexpr uint32_t VK_DBE_KATAKANA = 0xF1;
inline constexpr uint32_t VK_DBE_HIRAGANA = 0xF2;
inline constexpr uint32_t VK_DBE_SBCSCHAR = 0xF3;
inline constexpr uint32_t VK_DBE_DBCSCHAR = 0xF4;
inline constexpr uint32_t VK_ATTN = 0xF6;
inline constexpr uint32_t VK_CRSEL = 0xF7;
inline constexpr uint32_t VK_EXSEL = 0xF8;
inline constexpr uint32_t VK_EREOF = 0xF9;
inline constexpr uint32_t VK_PLAY = 0xFA;
inline constexpr uint32_t VK_ZOOM = 0xFB;
inline constexpr uint32_t VK_NONAME = 0xFC;
inline constexpr uint32_t VK_PA1 = 0xFD;
// The highest code here, so a table of 256 entries can be indexed by any of these constants.
inline constexpr uint32_t VK_OEM_CLEAR = 0xFE;

}  // namespace platform
