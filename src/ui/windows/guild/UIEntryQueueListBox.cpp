/*
 * Keeps a title-to-id map beside the visible lines, so that a line index can be turned back into a
 * queue id through the line's text.
 */
#include "ui/windows/guild/UIEntryQueueListBox.h"

UIEntryQueueListBox::UIEntryQueueListBox() = default;
UIEntryQueueListBox::~UIEntryQueueListBox() = default;

// The line was chosen on the button's press; its release shows the queue.
void UIEntryQueueListBox::OnLBtnUp(int32_t /*x*/, int32_t /*y*/) {
    if (m_selected == -1 || m_parent == nullptr) return;
    m_parent->SendMsg(this, kMsgShowLine, m_id, m_selected, 0, 0);
}

void UIEntryQueueListBox::AddQueueItem(const std::string& title, int32_t id) {
    // emplace leaves an existing title untouched and reports false, which keeps lines and map
    // entries one to one.
    if (!m_titleIds.emplace(title, id).second) return;
    AddItem(title.c_str());
}

int32_t UIEntryQueueListBox::GetItemQueueId(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(m_items.size())) return -1;
    const auto found = m_titleIds.find(m_items[static_cast<size_t>(index)]);
    return found != m_titleIds.end() ? found->second : -1;
}
