#include "ui/windows/guild/UINormalMB.h"

#include "ui/UIWindowMgr.h"

void UINormalMB::Create(UIWindow* owner, const char* text, int32_t buttons, int32_t /*flag*/,
                        int32_t /*unused*/, int32_t width, int32_t height, int32_t /*unused2*/) {
    m_owner = owner;
    const int32_t kind = buttons == kYesNoButtons ? 2 : 0;
    SetupMessageBox(text, kind, true, 0, UIWindowMgr::kMessageBoxTitle, width, height, false, nullptr);
}

intptr_t UINormalMB::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                             intptr_t a4) {
    const bool answered =
        message == kWndMsgCommand && (a1 == kAnswerOk || a1 == kAnswerYes || a1 == kAnswerNo);
    if (answered && m_owner != nullptr) m_owner->SendMsg(this, kWndMsgCommand, kAnswerId, a1);
    return UIMessageBox::SendMsg(sender, message, a1, a2, a3, a4);
}
