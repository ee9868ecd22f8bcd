#include "ui/windows/basic/UIAllyGuildAcceptWnd.h"

#include <string>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UITextViewer.h"

UIAllyGuildAcceptWnd::UIAllyGuildAcceptWnd() : UIExchangeAcceptWnd("UIAllyGuildAcceptWnd") {}

UIAllyGuildAcceptWnd::~UIAllyGuildAcceptWnd() = default;

intptr_t UIAllyGuildAcceptWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                       intptr_t a3, intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            if (a1 == kOkId) Answer(1);
            if (a1 == kCancelId) Answer(0);
            return 0;
        case kMsgSetRequest:
            ShowRequest(static_cast<int32_t>(a1), reinterpret_cast<const char*>(a2));
            return 0;
        default:
            // The accept dialog's own messages do not apply here.
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIAllyGuildAcceptWnd::ShowRequest(int32_t requesterId, const char* guildName) {
    m_requesterId = requesterId;
    const std::string text =
        "(" + std::string(guildName != nullptr ? guildName : "") + ")" + MsgStr(kRequestTextMsg);
    if (m_textViewer == nullptr) return;
    m_textViewer->ClearItems();
    m_textViewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(text.c_str()),
                          kCharsPerLine);
}

void UIAllyGuildAcceptWnd::Answer(int32_t accepted) {
    // Closing by id only queues the window's deletion, so the id stays valid.
    const int32_t requesterId = m_requesterId;
    g_windowMgr.DeleteWindow(kWindowId);
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(kMsgAnswer, requesterId, accepted, 0);
}
