/*
 * Shows an alliance request and reports the player's choice. Message 74 stores the requester id
 * and fills in the text; the OK or Cancel command then goes to Answer, which closes the window and
 * sends that id on with 1 or 0.
 */
#include "ui/windows/basic/UIAllyGuildAcceptWnd.h"

#include <string>

#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"

UIAllyGuildAcceptWnd::UIAllyGuildAcceptWnd() = default;

UIAllyGuildAcceptWnd::~UIAllyGuildAcceptWnd() = default;

intptr_t UIAllyGuildAcceptWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                       intptr_t a3, intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            if (a1 == kOkId) Answer(1);
            if (a1 == kCancelId) Answer(0);
            return 0;
        case kMsgSetRequest: {
            m_targetId = static_cast<int32_t>(a1);
            const char* guildName = reinterpret_cast<const char*>(a2);
            // A null guild name becomes an empty one, because building a std::string from null is
            // undefined; the text then begins with "()".
            const std::string name = guildName != nullptr ? guildName : "";
            ShowRequest(name, "(" + name + ")" + MsgStr(kRequestTextMsg));
            return 0;
        }
        default:
            // The trade request's own messages do not apply here.
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIAllyGuildAcceptWnd::Answer(int32_t accepted) {
    // Closing by id only queues the window's deletion, so the id stays valid.
    const int32_t requesterId = m_targetId;
    g_windowMgr.DeleteWindow(kWindowId);
    SendToMode(kMsgAnswer, requesterId, accepted);
}
