#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BasicWindowTestSupport.h"
#include "platform/Services.h"
#include "platform/VirtualKeys.h"
#include "platform/WindowMessages.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "ui/windows/ModeCallLog.h"
#include "ui/windows/basic/NpcDialogShared.h"

namespace npctalktest {

// Button faces of distinct sizes and colours, so that a test sees which
// button stands where.
inline constexpr int32_t kNextWidth = 40;
inline constexpr int32_t kCloseWidth = 30;
inline constexpr int32_t kButtonHeight = 20;
inline constexpr uint32_t kNextColour = 0x00A000;
inline constexpr uint32_t kCloseColour = 0xA00000;
inline constexpr uint32_t kOkColour = 0x0000A0;
inline constexpr uint32_t kCancelColour = 0x808080;

// The NPC talk windows in the window manager of an 800 x 600 screen, with
// their button bitmaps, driven by packets' messages, mouse and keys.
class NpcTalkTest : public basicwindowtest::BasicWindowTest {
protected:
    NpcTalkTest() {
        WriteFaces("btn_next", kNextWidth, kNextColour);
        WriteFaces("btn_close", kCloseWidth, kCloseColour);
        WriteFaces("btn_ok", kNextWidth, kOkColour);
        WriteFaces("btn_cancel", kNextWidth, kCancelColour);
        WriteFaces("btn_agree", kNextWidth, kNextColour);
        WriteFaces("btn_disagree", kCloseWidth, kCloseColour);
        // The NPC windows' guard against double clicks remembers the last
        // accepted click for the whole run, maybe from an earlier test's
        // clock: one click here puts it at or shortly before 10 s, so every
        // test's first click at 11 s is accepted.
        m_npcClock.AdvanceMilliseconds(10'000);
        AcceptNpcDialogClick();
        m_npcClock.AdvanceMilliseconds(1'000);
    }

    void WriteFaces(const std::string& base, int32_t width, uint32_t colour) {
        for (const char* suffix : {".bmp", "_a.bmp", "_b.bmp"}) {
            WriteInterfaceBitmap(base + suffix, width, kButtonHeight, colour);
        }
    }

    // The direct child buttons of `window` with id `id`, in child order.
    static std::vector<UIButton*> Buttons(UIWindow& window, int32_t id) {
        std::vector<UIButton*> buttons;
        for (UIWindow* child : window.GetChildren()) {
            auto* button = dynamic_cast<UIButton*>(child);
            if (button != nullptr && child->m_id == id && child->m_x < window.m_width)
                buttons.push_back(button);
        }
        return buttons;
    }
    // A left click in the middle of a child window, through the input pass.
    void ClickOn(UIWindow& child) {
        int32_t x = 0;
        int32_t y = 0;
        child.GetGlobalCoor(x, y);
        Click(x + child.m_width / 2, y + child.m_height / 2);
    }
    void ClickAt(UIWindow& window, int32_t x, int32_t y) {
        int32_t left = 0;
        int32_t top = 0;
        window.GetGlobalCoor(left, top);
        Click(left + x, top + y);
    }
    void DoubleClickAt(UIWindow& window, int32_t x, int32_t y) {
        int32_t left = 0;
        int32_t top = 0;
        window.GetGlobalCoor(left, top);
        // The second press soon after a click is the double click.
        Click(left + x, top + y);
        Frame({Message(platform::WM_LBUTTONDOWN)});
        Frame({Message(platform::WM_LBUTTONUP)});
    }
    void PressKey(uint32_t key) { Frame({{platform::WM_KEYDOWN, key, 0}, {platform::WM_KEYUP, key, 0}}); }
    // One more input pass: windows and buttons queued for removal go.
    void NextFrame() {
        Frame({});
        g_windowMgr.ProcessWindows();
    }
    void Wait(double milliseconds) { m_npcClock.AdvanceMilliseconds(milliseconds); }

    std::vector<std::string> TakeChatLines() {
        std::vector<std::string> lines;
        for (const UIWindowMgr::PendingChatLine& line : g_windowMgr.TakePendingChatLines()) {
            lines.push_back(line.text + "#" + std::to_string(line.colour));
        }
        return lines;
    }

    // One (message, a1, a2) triple per request the current mode got.
    static std::vector<std::vector<intptr_t>> Requests(const uitest::ModeCallLog& log) {
        std::vector<std::vector<intptr_t>> requests;
        for (const uitest::ModeCall& call : log.calls) requests.push_back({call.message, call.a1, call.a2});
        return requests;
    }

    // The clock of the test, installed over the screen's.
    testkit::ManualClock m_npcClock;
    testkit::ScopedServices m_npcClockScope{platform::Services{.clock = &m_npcClock}};
};

// Save data blocks as the windows write them: 16-bit tag, 32-bit length,
// payload, little-endian.
inline std::vector<uint8_t> Block(uint16_t tag, const std::string& payload) {
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(tag), static_cast<uint8_t>(tag >> 8)};
    const auto length = static_cast<uint32_t>(payload.size());
    for (int32_t shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(length >> shift));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}
inline std::vector<uint8_t> Join(const std::vector<std::vector<uint8_t>>& blocks) {
    std::vector<uint8_t> bytes;
    for (const std::vector<uint8_t>& block : blocks) bytes.insert(bytes.end(), block.begin(), block.end());
    return bytes;
}

}  // namespace npctalktest
