/*
 * Shows two on/off pictures and flips the matching flag in the window manager's layout when one is
 * clicked. The window keeps no state of its own: drawing reads the flags and clicking writes them.
 * SendMsg lets other windows move it or toggle a picture through the same path as a click.
 */
#include "ui/windows/chat/UISubChatMiniWnd.h"

#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"

namespace {

constexpr int32_t kMiniMsgCommand = 6;
// A message-6 id that nothing handles; a click sends it to the window itself.
constexpr int32_t kMiniClickNotice = 256;
constexpr uint32_t kMiniKey = 0xFFFF00FF;

// Returned by reference, so a toggle writes straight into the layout.
uint8_t& LeftMiniFlag() { return g_windowMgr.GetWindowLayout().onStSubChat; }
uint8_t& RightMiniFlag() { return g_windowMgr.GetWindowLayout().onBtSubChat; }

}  // namespace

UISubChatMiniWnd::UISubChatMiniWnd() = default;

UISubChatMiniWnd::~UISubChatMiniWnd() = default;

// The requested size is ignored; the window is 64 x 32.
void UISubChatMiniWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) { Resize(2 * kPictureSize, kPictureSize); }

void UISubChatMiniWnd::OnDraw() {
    ClearDC(kMiniKey);
    DrawBitmap(0, 0,
               LoadUIBitmap(LeftMiniFlag() != 0 ? "유저인터페이스\\basic_interface\\st_a.tga"
                                                : "유저인터페이스\\basic_interface\\st_b.tga"),
               false);
    DrawBitmap(kPictureSize, 0,
               LoadUIBitmap(RightMiniFlag() != 0 ? "유저인터페이스\\basic_interface\\bt_a.tga"
                                                 : "유저인터페이스\\basic_interface\\bt_b.tga"),
               false);
}

void UISubChatMiniWnd::OnLBtnDown(int32_t x, int32_t /*y*/) {
    uint8_t& flag = x > 0 && x <= kPictureSize ? LeftMiniFlag() : RightMiniFlag();
    // Any value other than 0 counts as on and becomes 0.
    flag = flag != 0 ? 0 : 1;
    SendMsg(this, kMiniMsgCommand, kMiniClickNotice, 0, 0, 0);
    Invalidate();
}

intptr_t UISubChatMiniWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
    if (message == kMiniMsgCommand && a1 == kFollowChatId) {
        // The corner (600, 700) puts the window at (600, 668), its bottom level with the corner.
        Move(static_cast<int32_t>(a2), static_cast<int32_t>(a3) - kPictureSize);
        return 0;
    }
    if (message == kMiniMsgCommand && a1 == kToggleId) {
        // Turns the number into a click position: 0 gives x 1, in the left picture, and 1 gives x
        // 33, in the right one.
        OnLBtnDown(static_cast<int32_t>(a2) * kPictureSize + 1, 0);
        return 0;
    }
    if (message == kMiniMsgCommand && a1 == kMiniClickNotice) return 0;
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}
