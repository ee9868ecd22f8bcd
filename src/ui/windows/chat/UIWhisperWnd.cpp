#include "ui/windows/chat/UIWhisperWnd.h"

#include "ui/WindowPlacement.h"

intptr_t UIWhisperWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
    if (message == kMsgPlacement) {
        m_placement = reinterpret_cast<const WindowPlacement*>(a1);
        return 0;
    }
    Received received{message, {a1, a2, a3, a4}, {}};
    if ((message == kMsgAddLine || message == kMsgWhisperName) && a1 != 0) {
        received.text = reinterpret_cast<const char*>(a1);
    }
    m_received.push_back(std::move(received));
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}
