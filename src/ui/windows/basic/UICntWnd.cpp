/*
 * Builds a small dialog around one number field and reports the number through a single message to
 * the current mode. Messages 29 and 81 and the OK command use the child controls without a null
 * test, so OnCreate has to run before them; message 80 only stores a value and has no such need.
 */
#include "ui/windows/basic/UICntWnd.h"

#include <cstdlib>
#include <string>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStaticText.h"
#include "ui/DialogButton.h"

namespace {

// The number field's text as a number; text that is not a number gives 0.
int32_t ParseCount(const char* text) {
    if (text == nullptr) return 0;
    // Reading stops at the first character that is no digit, so "12a" gives 12 and an empty field
    // gives 0.
    return static_cast<int32_t>(std::strtol(text, nullptr, 10));
}

}  // namespace

UICntWnd::UICntWnd() = default;

UICntWnd::~UICntWnd() = default;

void UICntWnd::OnCreate(int32_t w, int32_t h) {
    m_numberEdit = new UIEditCtrl();
    m_numberEdit->Create(80, 16);
    m_numberEdit->Move(15, 22);
    m_numberEdit->m_maxLength = kMaxDigits;
    m_numberEdit->SetBackColor(232, 232, 232);
    AddChild(m_numberEdit);
    g_windowMgr.SetFocusEdit(m_numberEdit);
    m_numberEdit->SelectAll();

    m_caption = new UIStaticText();
    m_caption->Create(w - 30, 15);
    m_caption->Move(15, 6);
    AddChild(m_caption);

    AddDialogButton(*this, "btn_ok", kOkId, w - 55, h - 32);
    // Ties the default push button to the id that SendMsg tests for, so both must name the same
    // button.
    m_defPushId = kOkId;
}

void UICntWnd::OnDraw() { DrawSysBox(0, 0, 0, 0); }

intptr_t UICntWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                           intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            if (a1 == kOkId) {
                if (CMode* mode = g_modeHost.GetCurrentMode()) {
                    // The field is read only now, so the mode gets what it holds at the click.
                    // With no current mode the number is dropped, yet the window still closes.
                    mode->SendMsg(m_requestMsg, ParseCount(m_numberEdit->GetText()), 0, 0);
                }
            }
            // Stands outside the id test so that a command other than OK closes the window without
            // sending a number.
            g_windowMgr.PostRemoveWindow(this);
            return 0;
        case kMsgSetCaption:
            m_caption->SetText(reinterpret_cast<const char*>(a1), 0);
            return 0;
        case kMsgSetRequest:
            m_requestMsg = static_cast<int32_t>(a1);
            return 0;
        case kMsgSetNumber:
            m_numberEdit->SetText(std::to_string(static_cast<int32_t>(a1)).c_str());
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}
