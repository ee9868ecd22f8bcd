/*
 * Collects the lines, the end mark and the owner id that arrive as messages, and leaves other
 * messages to the base class.
 */
#include "ui/windows/basic/UIComboBoxIDWnd.h"

UIComboBoxIDWnd::UIComboBoxIDWnd() : UIPlainFrameWnd("UIComboBoxIDWnd", "") {}

intptr_t UIComboBoxIDWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
    switch (message) {
        case kMsgAddLine:
            // A null text is stored as "", because a std::string must not be built from a null
            // pointer.
            m_lines.push_back({a1 != 0 ? reinterpret_cast<const char*>(a1) : "", static_cast<int32_t>(a2),
                               static_cast<int32_t>(a3)});
            return 0;
        case kMsgListDone:
            m_listDone = true;
            return 0;
        case kMsgSetOwner:
            m_ownerId = static_cast<int32_t>(a1);
            return 0;
        default:
            return UIPlainFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}
