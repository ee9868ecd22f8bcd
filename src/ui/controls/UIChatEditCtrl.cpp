/*
 * Runs two edit fields that recall earlier entries: a chat input and a whisper name field. Both
 * keep a list and an index into it, and an index equal to the list's size stands for the new
 * entry. Up and Down arrive through SendMsg, move the index and show the text it points to, while
 * AddToHistory and AddName grow the lists through AppendWithLimit. The chat input also owns an
 * item-tag control, made on demand by AddItemLink and let go by OnDraw when no tags remain.
 */
#include "ui/controls/UIChatEditCtrl.h"

#include <algorithm>

#include "data/ItemRecord.h"
#include "framework/CLanguage.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIItemTagOnChat.h"

namespace {

int32_t SizeOf(const std::vector<std::string>& list) { return static_cast<int32_t>(list.size()); }

// Appends `text`, first dropping the oldest entries down to one below the
// limit; gives the index of the appended entry.
int32_t AppendWithLimit(std::vector<std::string>& list, const std::string& text, size_t limit) {
    while (!list.empty() && list.size() >= limit) list.erase(list.begin());
    // With 30 entries and a limit of 30 one entry goes, the new one lands at index 29 and the size
    // is 30 again.
    list.push_back(text);
    return SizeOf(list) - 1;
}

}  // namespace

// ---- UIChatEditCtrl ----

UIChatEditCtrl::UIChatEditCtrl() { m_history.reserve(kHistoryLimit); }

// Defined here because the unique_ptr member needs the full item-tag type, which the header only
// declares.
UIChatEditCtrl::~UIChatEditCtrl() = default;

void UIChatEditCtrl::DeleteThis(uint32_t flags) {
    // The item-tag control goes first, while this window, the parent of its buttons, still exists.
    m_itemTag.reset();
    UIEditCtrl::DeleteThis(flags);
}

void UIChatEditCtrl::OnDraw() {
    UIEditCtrl::OnDraw();
    if (m_itemTag == nullptr) return;
    m_itemTag->SetSourceText(GetText(), m_width);
    m_itemTag->BuildDisplayText();
    // The count is read after the layout above, so a line whose last link was deleted loses the
    // control in the same draw.
    if (m_itemTag->m_lastTagCount == 0) m_itemTag.reset();
}

void UIChatEditCtrl::OnLBtnDown(int32_t x, int32_t y) {
    if (m_readOnly == 0) g_windowMgr.SetFocusEdit(this);
    if (m_parent != nullptr) m_parent->OnLBtnDown(x + m_x, y + m_y);
}

intptr_t UIChatEditCtrl::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
    switch (message) {
        case kMsgHistoryUp:
            if (m_history.empty()) return 0;
            // Only a step up from the new line saves the unsent text; a further step must not
            // overwrite it with an old entry. With 3 entries the index goes from 3 to 2, and at 0
            // it stays and shows the oldest again.
            if (m_historyIndex >= SizeOf(m_history)) {
                m_savedLine = GetText();
                m_historyIndex = SizeOf(m_history);
            }
            if (m_historyIndex > 0) --m_historyIndex;
            ShowHistoryEntry();
            return 0;
        case kMsgHistoryDown:
            if (m_history.empty() || m_historyIndex >= SizeOf(m_history)) return 0;
            ++m_historyIndex;
            ShowHistoryEntry();
            return 0;
        default:
            return UIEditCtrl::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIChatEditCtrl::ShowHistoryEntry() {
    const bool onNewLine = m_historyIndex >= SizeOf(m_history);
    SetText(onNewLine ? m_savedLine.c_str() : m_history[static_cast<size_t>(m_historyIndex)].c_str());
    OnSetFocus();
}

int32_t UIChatEditCtrl::AddToHistory() {
    const std::string line = GetText();
    if (line.empty()) return 0;
    m_historyIndex = std::clamp(m_historyIndex, 0, SizeOf(m_history));
    // With 3 entries, sending from index 3 appends and ends on the empty new line at index 4.
    // Sending from index 1 overwrites entry 1 and shows entry 2, so old lines can be sent again
    // one after another.
    if (m_historyIndex == SizeOf(m_history)) {
        m_historyIndex = AppendWithLimit(m_history, line, kHistoryLimit);
    } else {
        m_history[static_cast<size_t>(m_historyIndex)] = line;
    }
    ++m_historyIndex;
    const bool atEnd = m_historyIndex >= SizeOf(m_history);
    UIEditCtrl::SetText(atEnd ? "" : m_history[static_cast<size_t>(m_historyIndex)].c_str());
    return 1;
}

void UIChatEditCtrl::AddItemLink(const ITEM_RECORD* item) {
    if (item == nullptr) return;
    if (m_itemTag == nullptr) m_itemTag = std::make_unique<UIItemTagOnChat>();
    const std::string name = item->GetDisplayName();
    if (!m_itemTag->CanAddTag(name, m_width)) return;
    m_itemTag->SetSourceText(GetText(), m_width);
    TakeLinkText(m_itemTag->AppendTagText(name));
    m_itemTag->AddItemTag(*item, UIItemTagOnChat::kTagColour);
}

void UIChatEditCtrl::TakeLinkText(const std::string& text) {
    if (!OwnsLanguageText()) {
        // The language object holds another field's text: only this
        // control's own copy changes.
        UIEditCtrl::SetText(text.c_str());
        MoveCaretToEnd();
        return;
    }
    Language()->CancelComposition();
    Language()->InsertText(text);
}

// ---- UIWhisperEditCtrl ----

UIWhisperEditCtrl::UIWhisperEditCtrl() = default;

UIWhisperEditCtrl::~UIWhisperEditCtrl() = default;

void UIWhisperEditCtrl::OnKillFocus() {
    // The name is taken before the base class handles the loss of focus.
    AddName();
    UIEditCtrl::OnKillFocus();
}

intptr_t UIWhisperEditCtrl::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
    switch (message) {
        case kMsgNameUp:
            if (m_names.empty()) return 0;
            m_nameIndex = std::min(m_nameIndex, SizeOf(m_names));
            if (m_nameIndex > 0) --m_nameIndex;
            ShowName();
            OnSetFocus();
            return 0;
        case kMsgNameDown:
            if (m_names.empty() || m_nameIndex >= SizeOf(m_names)) return 0;
            ++m_nameIndex;
            ShowName();
            OnSetFocus();
            return 0;
        default:
            return UIEditCtrl::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIWhisperEditCtrl::SetText(const char* text) {
    UIEditCtrl::SetText(text);
    if (text == nullptr || *text == '\0') m_nameIndex = SizeOf(m_names);
}

void UIWhisperEditCtrl::ShowName() {
    const bool onNewEntry = m_nameIndex < 0 || m_nameIndex >= SizeOf(m_names);
    SetText(onNewEntry ? "" : m_names[static_cast<size_t>(m_nameIndex)].c_str());
}

// The list keeps at most 30 names also when a name comes from an edited
// older entry, so that it cannot grow without end.
void UIWhisperEditCtrl::AddName() {
    const std::string name = GetText();
    if (name.empty()) {
        m_nameIndex = SizeOf(m_names);
        return;
    }
    // A known name keeps its place in the list, and the index and the field stay as they are.
    if (std::find(m_names.begin(), m_names.end(), name) != m_names.end()) return;
    m_nameIndex = AppendWithLimit(m_names, name, kNameLimit);
    ShowName();
}
