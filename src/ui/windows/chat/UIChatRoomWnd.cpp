#include "ui/windows/chat/UIChatRoomWnd.h"

UIChatRoomWnd::UIChatRoomWnd() : UIPlainFrameWnd("UIChatRoomWnd", "") {}

intptr_t UIChatRoomWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
    if (message == kMsgAddLine && a1 != 0) {
        m_lines.push_back({reinterpret_cast<const char*>(a1), static_cast<uint32_t>(a2)});
        return 0;
    }
    return UIPlainFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}
