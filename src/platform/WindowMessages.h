/*
 * Gives window messages a Windows-like form: a plain record with an id and two parameters, the ids
 * themselves, and helpers that pack two 16-bit halves into a parameter and take them out again.
 * Senders build wParam and lParam with the Make functions, and receivers split them with LowWord
 * and HighWord. The halves come back unsigned, so a receiver that expects a signed value must
 * convert it.
 */
#pragma once

#include <cstdint>

namespace platform {

// A message for the program's window procedure, shaped like a Windows
// window message. lParam is pointer-wide so it can carry an address.
struct WindowMessage {
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;

    // Compares all three fields; an address in lParam counts by its value, not by what it points
    // to.
    bool operator==(const WindowMessage&) const = default;
};

// Message ids, with the numbers of the Windows messages the game handles.
inline constexpr uint32_t WM_NULL = 0x0000;
inline constexpr uint32_t WM_CREATE = 0x0001;
inline constexpr uint32_t WM_DESTROY = 0x0002;
inline constexpr uint32_t WM_MOVE = 0x0003;
inline constexpr uint32_t WM_ACTIVATE = 0x0006;
inline constexpr uint32_t WM_SETFOCUS = 0x0007;
inline constexpr uint32_t WM_KILLFOCUS = 0x0008;
inline constexpr uint32_t WM_PAINT = 0x000F;
inline constexpr uint32_t WM_CLOSE = 0x0010;
// In Windows this ends the message loop and is not delivered to a window procedure.
inline constexpr uint32_t WM_QUIT = 0x0012;
inline constexpr uint32_t WM_ERASEBKGND = 0x0014;
inline constexpr uint32_t WM_SETCURSOR = 0x0020;
inline constexpr uint32_t WM_NCACTIVATE = 0x0086;
inline constexpr uint32_t WM_KEYDOWN = 0x0100;
inline constexpr uint32_t WM_KEYUP = 0x0101;
// Carries a character in wParam, whereas WM_KEYDOWN and WM_KEYUP carry a virtual-key code.
inline constexpr uint32_t WM_CHAR = 0x0102;
inline constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
inline constexpr uint32_t WM_SYSKEYUP = 0x0105;
inline constexpr uint32_t WM_SYSCHAR = 0x0106;
inline constexpr uint32_t WM_IME_STARTCOMPOSITION = 0x010D;
inline constexpr uint32_t WM_IME_ENDCOMPOSITION = 0x010E;
inline constexpr uint32_t WM_IME_COMPOSITION = 0x010F;
inline constexpr uint32_t WM_SYSCOMMAND = 0x0112;
inline constexpr uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr uint32_t WM_LBUTTONUP = 0x0202;
// In Windows this replaces the second WM_LBUTTONDOWN of a double click, so the order is down, up,
// double click, up.
inline constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;
inline constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
inline constexpr uint32_t WM_MBUTTONUP = 0x0208;
inline constexpr uint32_t WM_MBUTTONDBLCLK = 0x0209;
inline constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
inline constexpr uint32_t WM_ENTERMENULOOP = 0x0211;
inline constexpr uint32_t WM_EXITMENULOOP = 0x0212;
inline constexpr uint32_t WM_ENTERSIZEMOVE = 0x0231;
inline constexpr uint32_t WM_EXITSIZEMOVE = 0x0232;
inline constexpr uint32_t WM_IME_SETCONTEXT = 0x0281;
inline constexpr uint32_t WM_IME_NOTIFY = 0x0282;
inline constexpr uint32_t WM_IME_CHAR = 0x0286;

// WM_ACTIVATE low words.
inline constexpr uint32_t WA_INACTIVE = 0;
inline constexpr uint32_t WA_ACTIVE = 1;
inline constexpr uint32_t WA_CLICKACTIVE = 2;

// Mouse message key-state bits (wParam).
inline constexpr uint32_t MK_LBUTTON = 0x0001;
inline constexpr uint32_t MK_RBUTTON = 0x0002;
inline constexpr uint32_t MK_SHIFT = 0x0004;
inline constexpr uint32_t MK_CONTROL = 0x0008;
inline constexpr uint32_t MK_MBUTTON = 0x0010;

// One wheel notch.
inline constexpr int WHEEL_DELTA = 120;

// Packing helpers of the Windows message parameters.
constexpr intptr_t MakeLParam(int low, int high) {
    // The masks keep a negative half from spilling into the other: (-1, 5) gives 0x0005FFFF. Going
    // through int32_t extends the sign on 64-bit systems, so (0, -1) gives -65536.
    return static_cast<intptr_t>(static_cast<int32_t>((static_cast<uint32_t>(high) & 0xFFFFu) << 16 |
                                                      (static_cast<uint32_t>(low) & 0xFFFFu)));
}
constexpr uintptr_t MakeWParam(uint32_t low, uint32_t high) {
    // Stays unsigned, so a high half of 0xFFFF gives 0xFFFF0000 without sign extension.
    return static_cast<uintptr_t>((high & 0xFFFFu) << 16 | (low & 0xFFFFu));
}
constexpr uint16_t LowWord(uintptr_t value) { return static_cast<uint16_t>(value & 0xFFFFu); }
// A wheel turn of -120 comes back as 0xFF88, or 65416; converting it to int16_t restores -120.
constexpr uint16_t HighWord(uintptr_t value) { return static_cast<uint16_t>((value >> 16) & 0xFFFFu); }

}  // namespace platform
