/*
 * Shows whether a make-item request succeeded, as two lines that each put the item's name before a
 * message text. The result message stores the item id and the outcome and asks for a redraw;
 * drawing then derives everything from those two members, so nothing is shown correctly until that
 * message has arrived. A button command deletes the window.
 */
#include "ui/windows/item/UIMakeTargetResultWnd.h"

#include <string>

#include "data/ItemRecord.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

constexpr int32_t kResultFontHeight = 12;
constexpr uint32_t kResultTextColour = 0x000000;
constexpr uint32_t kResultShadowColour = 0xFFFFFF;
// The first and second lines' texts after a success and after a failure.
constexpr int32_t kResultMsgSuccessLine1 = 429;
constexpr int32_t kResultMsgFailureLine1 = 428;
constexpr int32_t kResultMsgSuccessLine2 = 431;
constexpr int32_t kResultMsgFailureLine2 = 430;

}  // namespace

UIMakeTargetResultWnd::UIMakeTargetResultWnd() = default;

UIMakeTargetResultWnd::~UIMakeTargetResultWnd() = default;

void UIMakeTargetResultWnd::OnCreate(int32_t w, int32_t h) {
    UIBitmapButton* ok = shopwnd::MakeShopButton("btn_ok", kOkButtonId);
    ok->Move(w - 91, h - 24);
    AddChild(ok);
    m_defPushId = kOkButtonId;
}

intptr_t UIMakeTargetResultWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                        intptr_t a3, intptr_t a4) {
    switch (message) {
        // The command id is not looked at, since OK is the one button made here. Nothing touches
        // the window after the delete.
        case kWndMsgCommand:
            g_windowMgr.DeleteWindow(kWindowId);
            return 0;
        case kMsgSetResult:
            m_targetItemId = static_cast<int32_t>(a1);
            // A failure report never takes back a success already shown.
            if (a2 != 0) m_success = 1;
            Invalidate();
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIMakeTargetResultWnd::OnDraw() {
    const int32_t top = DrawTitleBar(false, "", 0);
    DrawPanelBack(top, 0, "");
    DrawButtonBar(2, 0, 1);
    // A scratch record serves to turn the id into a display name, asked for as an identified item
    // with no refine.
    ITEM_RECORD target(0);
    target.SetItemId(m_targetItemId);
    target.m_refine = 0;
    target.m_identified = 1;
    const std::string name = target.GetDisplayName();
    // Measured at the same font height as both draws below, so the message starts where the name
    // ends: a name 60 pixels wide puts it at x 76.
    const int32_t nameWidth = GetTextWidth(name.c_str(), 0, 0, kResultFontHeight, 0, 0);
    const bool success = m_success == 1;
    // Each pair is a y position and a message id.
    const int32_t lines[][2] = {{2, success ? kResultMsgSuccessLine1 : kResultMsgFailureLine1},
                                {42, success ? kResultMsgSuccessLine2 : kResultMsgFailureLine2}};
    for (const auto& line : lines) {
        DrawTextAt(16, line[0], name.c_str(), 0, 0, kResultFontHeight, kResultTextColour, 0, 0);
        DrawShadowText(16 + nameWidth, line[0], MsgStr(line[1]), 0, kResultTextColour, kResultShadowColour, 0,
                       kResultFontHeight, 0);
    }
}
