/*
 * Builds a small framed window from a list and two dialog buttons, and closes it on the command of
 * either id they carry.
 */
#include "ui/windows/basic/UIToolTipWnd.h"

#include <algorithm>

#include "ui/DialogButton.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIListBox.h"

UIToolTipWnd::UIToolTipWnd() { m_id = kWindowId; }

UIToolTipWnd::~UIToolTipWnd() = default;

void UIToolTipWnd::OnCreate(int32_t w, int32_t h) {
    m_list = new UIListBox();
    m_list->Create(12, 22, std::max(w - 24, kMinListWidth), std::max(h - 60, kMinListHeight), 1);
    // The list shares the OK button's id, so a command it sends under that id closes the window as
    // OK does.
    m_list->m_id = kOkId;
    m_list->AddItem("__________");
    m_list->AddItem("**********");
    AddChild(m_list);
    AddDialogButton(*this, "btn_ok", kOkId, w - 91, h - 24);
    AddDialogButton(*this, "btn_cancel", kCancelId, w - 46, h - 24);
}

void UIToolTipWnd::OnDraw() { DrawSysBox(0, 0, 0, 0); }

intptr_t UIToolTipWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
    // Everything but a command goes to the frame.
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    if (a1 == kOkId || a1 == kCancelId) g_windowMgr.PostRemoveWindow(this);
    return 0;
}
