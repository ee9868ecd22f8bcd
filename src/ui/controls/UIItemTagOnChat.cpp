/*
 * Ties the shared tag logic to the chat input that has the focus when a call comes in. No input is
 * remembered: adding, detaching and placing each look it up again. The focused edit is itself the
 * holder of the buttons, so button positions count from its own corner.
 */
#include "ui/controls/UIItemTagOnChat.h"

#include "ui/UIWindowMgr.h"
#include "ui/controls/UIItemTagButton.h"

UIItemTagOnChat::UIItemTagOnChat() = default;

// Must run here: once this destructor is over, virtual calls no longer reach this class's
// DetachTagButton.
UIItemTagOnChat::~UIItemTagOnChat() { ClearTags(); }

bool UIItemTagOnChat::CanAddTag(const std::string& itemName, int32_t hostWidth) {
    if (m_tags.size() >= kMaxTags) return false;
    UIEditCtrl* focus = FocusedEdit();
    const bool chatFocus =
        focus != nullptr && (focus->m_id == kWhisperInputId || focus->m_id == kChatRoomInputId);
    if (!chatFocus && g_windowMgr.m_chatInputOpen == 0) {
        ClearTags();
        return false;
    }
    // Chat input may be on while no edit control has the focus.
    if (focus == nullptr) return false;
    return FitsInput(*focus, itemName, hostWidth);
}

void UIItemTagOnChat::DetachTagButton(UIItemTagButton* button) {
    if (UIWindow* focus = g_windowMgr.GetFocusEdit()) {
        DeleteButtonIn(focus, button);
    } else if (g_windowMgr.m_chatInputOpen != 0) {
        DeleteButtonIn(g_windowMgr.GetWindow(UIWindowMgr::kChatWnd), button);
    }
}

void UIItemTagOnChat::PlaceTagButton(UIItemTagButton* button, const std::string& before, int32_t hideFlag) {
    UIEditCtrl* focus = FocusedEdit();
    // After a focus change the button may belong to another input; then it stays where it is.
    if (focus == nullptr || !HoldsButton(focus, button)) return;
    const int32_t y = focus->m_textY - 1;
    if (hideFlag != 0) {
        button->Move(kHiddenPosition, y);
    } else {
        button->Move(TagTextWidth(before) + 2, y);
    }
}

bool UIItemTagOnChat::IsHostFocused() const {
    if (g_windowMgr.IsChatInputFocused()) return true;
    const UIWindow* focus = g_windowMgr.GetFocusEdit();
    return focus != nullptr &&
           (focus->m_id == kChatInputId || focus->m_id == kWhisperInputId || focus->m_id == kChatRoomInputId);
}
