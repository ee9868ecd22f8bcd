/*
 * Builds the rebirth menu from a table of picture buttons and turns each press into a request to
 * the current mode. A press arrives in SendMsg as a command whose a1 is the button id, and
 * OnButton maps that id to a request and closes the menu.
 */
#include "ui/windows/chat/UIRebirthWnd.h"

#include <string>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"

namespace {

// Requests of the current mode.
constexpr int32_t kRebirthMsgLeavePointShop = 250;
constexpr int32_t kRebirthMsgRestart = 25;
constexpr int32_t kRebirthMsgQuitMenu = 88;
constexpr int32_t kRebirthRouletteWnd = 269;

constexpr int32_t kRebirthButtonX = 29;

struct RebirthButton {
    const char* picture;  // the faces are picture + "a", "b", "c"
    int32_t y;
    int32_t id;
};
// Listed from top to bottom, 23 pixels apart, with a wider step of 28 before the cancel button.
constexpr RebirthButton kRebirthButtons[] = {
    {"esc_05", 22, UIRebirthWnd::kLeaveShopId},   {"esc_04", 45, UIRebirthWnd::kRestartSaveId},
    {"esc_01", 68, UIRebirthWnd::kRestartHereId}, {"esc_03", 91, UIRebirthWnd::kQuitMenuId},
    {"esc_02", 119, UIRebirthWnd::kCancelId},
};

// Without a current mode the request is dropped silently, yet the menu still closes.
void SendRebirthRequest(int32_t message, intptr_t value) {
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(message, value, 0, 0, 0);
}

}  // namespace

UIRebirthWnd::UIRebirthWnd() = default;

UIRebirthWnd::~UIRebirthWnd() = default;

void UIRebirthWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    for (const RebirthButton& each : kRebirthButtons) {
        const std::string base = std::string("유저인터페이스\\") + each.picture;
        auto* button = new UIBitmapButton();
        button->SetBitmapName((base + "a.bmp").c_str(), 0);
        button->SetBitmapName((base + "b.bmp").c_str(), 1);
        button->SetBitmapName((base + "c.bmp").c_str(), 2);
        // The three faces must be set before this call, because the button takes its size from the
        // largest of them.
        button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
        button->Move(kRebirthButtonX, each.y);
        button->m_id = each.id;
        AddChild(button);
    }
    // Makes restarting on the spot the default button of the window.
    m_defPushId = kRestartHereId;
}

void UIRebirthWnd::OnDraw() { DrawBitmap(0, 0, LoadUIBitmap("유저인터페이스\\win_msgbox1.bmp"), false); }

// Once DeleteWindow has been called, neither this method nor SendMsg touches a member again; keep
// it so, since the window may be gone.
void UIRebirthWnd::OnButton(intptr_t id) {
    switch (id) {
        case kLeaveShopId:
            SendRebirthRequest(kRebirthMsgLeavePointShop, 0);
            g_windowMgr.DeleteWindow(kWindowId);
            break;
        case kRestartSaveId:
            SendRebirthRequest(kRebirthMsgRestart, 0);
            g_windowMgr.DeleteWindow(kWindowId);
            break;
        case kRestartHereId:
            // Both restarts send the same message; only the value tells them apart, 0 for the save
            // point and 1 for this one. This choice also closes the roulette window.
            SendRebirthRequest(kRebirthMsgRestart, 1);
            g_windowMgr.DeleteWindow(kWindowId);
            g_windowMgr.DeleteWindow(kRebirthRouletteWnd);
            break;
        case kQuitMenuId:
            g_windowMgr.DeleteWindow(kWindowId);
            SendRebirthRequest(kRebirthMsgQuitMenu, 0);
            break;
        case kCancelId:
            g_windowMgr.DeleteWindow(kWindowId);
            break;
        default:
            break;
    }
}

intptr_t UIRebirthWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
    if (message == kWndMsgCommand) {
        OnButton(a1);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}
