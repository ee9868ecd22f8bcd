#include "ui/windows/chat/UINewChatWnd.h"

#include "ui/windows/chat/CMannerFilter.h"

void UIChatInputEdit::SetText(const char* text) {
    m_text = text != nullptr ? text : "";
    ++m_setTextCount;
}

UINewChatWnd::UINewChatWnd() : UIPlainFrameWnd("UINewChatWnd", "") {}

void UINewChatWnd::OnCreate(int32_t w, int32_t h) {
    UIPlainFrameWnd::OnCreate(w, h);
    m_takenPendingLines = g_windowMgr.TakePendingChatLines();
    for (UIChatInputEdit*& input : m_inputs) {
        input = new UIChatInputEdit();
        AddChild(input);
    }
}

intptr_t UINewChatWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
    Received received{message, {a1, a2, a3, a4}, {}};
    const bool carriesText =
        message == kMsgCommandText || message == kMsgAddLine || message == kMsgAddSecondLine;
    if (carriesText && a1 != 0) received.text = reinterpret_cast<const char*>(a1);
    m_received.push_back(std::move(received));
    return UIPlainFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

UIChatInputEdit* UINewChatWnd::GetInput(int32_t index) const {
    if (index < 0 || index > 1) return nullptr;
    return m_inputs[index];
}

// ---- Chat line filter ----

std::string UINewChatWnd::FilterChatLine(std::string_view text) {
    return CMannerFilter::GetInstance().FilterText(text);
}
