#include "ui/controls/UIItemTagCtrl.h"

#include <algorithm>

#include "framework/CLanguage.h"
#include "ui/CTagMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIItemTagButton.h"

namespace {

// Single-line inputs whose horizontal scrolling hides the start of the text.
bool IsScrollingInput(int32_t id) {
    return id == UIItemTagCtrl::kWhisperInputId || id == UIItemTagCtrl::kNpcTextInputId ||
           id == UIItemTagCtrl::kChatInputId || id == UIItemTagCtrl::kChatRoomInputId;
}

}  // namespace

UIItemTagCtrl::UIItemTagCtrl() = default;

// Subclasses clear their tags in their own destructors, so that each button
// goes through their DetachTagButton; here only the base's is left.
UIItemTagCtrl::~UIItemTagCtrl() { ClearTags(); }

// ---- Virtual operations of the base: the focused edit holds the buttons ----

bool UIItemTagCtrl::CanAddTag(const std::string& /*itemName*/, int32_t /*hostWidth*/) { return true; }

void UIItemTagCtrl::AttachTagButton(UIItemTagButton* button) {
    if (UIWindow* focus = g_windowMgr.GetFocusEdit()) focus->AddChild(button);
}

void UIItemTagCtrl::DetachTagButton(UIItemTagButton* button) {
    DeleteButtonIn(g_windowMgr.GetFocusEdit(), button);
}

void UIItemTagCtrl::PlaceTagButton(UIItemTagButton* /*button*/, const std::string& /*before*/,
                                   int32_t /*hideFlag*/) {}

bool UIItemTagCtrl::IsHostFocused() const { return g_windowMgr.GetFocusEdit() != nullptr; }

// ---- Operations of the host ----

void UIItemTagCtrl::SetSourceText(const char* text, int32_t width) {
    m_sourceText = text != nullptr ? text : "";
    m_layoutWidth = width;
}

std::string UIItemTagCtrl::AppendTagText(const std::string& displayName) {
    m_sourceText += TagText(displayName);
    return m_sourceText;
}

void UIItemTagCtrl::AddItemTag(const ITEM_RECORD& item, uint32_t colour) {
    const std::string name = item.GetDisplayName();
    auto* button = new UIItemTagButton();
    button->SetTextAndStyle(TagText(name).c_str(), colour, 0, kTagFontHeight, false, false);
    button->SetToolTip(("<" + name + ">").c_str());
    button->m_id = UIItemTagButton::kWindowId;
    button->Move(0, 0);
    button->m_item = item;
    AttachTagButton(button);
    // A button that no window took would belong to no one.
    if (button->GetParent() == nullptr) {
        button->DeleteThis(1);
        button = nullptr;
    }
    m_tags.push_back(
        ItemTag{button, CTagMgr::EncodeBase62(ItemIdOf(item)), name, CTagMgr::BuildItemLinkBody(item), 0});
}

// Removing a tag can change the text (a broken name is deleted as a whole)
// and leaves the send text without the links of the later tags; the walk
// then starts over, so the send text of every draw is complete. Each new
// walk follows a removal, so there are at most kMaxTags + 1 of them.
void UIItemTagCtrl::BuildDisplayText() {
    while (!BuildDisplayPass()) {
    }
}

void UIItemTagCtrl::ClearTags() {
    for (ItemTag& tag : m_tags) {
        if (tag.button != nullptr) DetachTagButton(tag.button);
    }
    m_tags.clear();
}

std::string UIItemTagCtrl::TagText(const std::string& itemName) { return "<" + CutName(itemName) + ">"; }

// ---- Helpers for the hosts ----

std::string UIItemTagCtrl::CutName(const std::string& itemName) {
    return EllipsizeString(itemName.c_str(), m_layoutWidth / 2);
}

int32_t UIItemTagCtrl::TagTextWidth(const std::string& text) {
    if (text.empty()) return 0;
    return GetTextWidth(text.c_str(), 0, 0, kTagFontHeight, 0, 0);
}

bool UIItemTagCtrl::FitsInput(UIEditCtrl& input, const std::string& itemName, int32_t hostWidth) {
    m_layoutWidth = hostWidth;
    m_sourceText = std::string(input.GetText()) + TagText(itemName);
    return static_cast<int64_t>(input.m_maxLength) >= static_cast<int64_t>(m_sourceText.size());
}

bool UIItemTagCtrl::HoldsButton(const UIWindow* holder, const UIItemTagButton* button) {
    if (holder == nullptr || button == nullptr) return false;
    const std::vector<UIWindow*>& children = holder->GetChildren();
    return std::find(children.begin(), children.end(), button) != children.end();
}

void UIItemTagCtrl::DeleteButtonIn(UIWindow* holder, UIItemTagButton* button) {
    if (holder == nullptr || button == nullptr || !holder->ContainsWindow(button)) return;
    if (UIWindow* parent = button->GetParent()) parent->RemoveChild(button, 1);
}

UIEditCtrl* UIItemTagCtrl::FocusedEdit() { return dynamic_cast<UIEditCtrl*>(g_windowMgr.GetFocusEdit()); }

// ---- The walk over the tags ----

bool UIItemTagCtrl::BuildDisplayPass() {
    m_sendText.clear();
    if (m_tags.size() != m_lastTagCount) ReorderTags();
    std::string rest = m_sourceText;
    std::string shown;
    for (auto tag = m_tags.begin(); tag != m_tags.end(); ++tag) {
        if (CheckTag(tag)) return false;
        const std::string tagText = TagText(tag->itemName);
        const size_t found = rest.find(tagText);
        if (found == std::string::npos) continue;
        const std::string before = rest.substr(0, found);
        shown += before;
        PlaceTag(tag->button, shown, before);
        KeepCaretOutOfTag(static_cast<int32_t>(shown.size()), static_cast<int32_t>(tagText.size()) - 2);
        m_sendText += before;
        m_sendText += kItemLinkOpenTag;
        m_sendText += tag->linkBody;
        m_sendText += kItemLinkCloseTag;
        rest.erase(0, found + tagText.size());
        shown += tagText;
    }
    m_sendText += rest;
    return true;
}

void UIItemTagCtrl::ReorderTags() {
    std::list<ItemTag> ordered;
    size_t position = 0;
    while (position < m_sourceText.size()) {
        const size_t open = m_sourceText.find('<', position);
        if (open == std::string::npos) break;
        const size_t close = m_sourceText.find('>', open + 1);
        // No later '<' has a '>' after it either.
        if (close == std::string::npos) break;
        const std::string segment = m_sourceText.substr(open, close - open);
        const auto match = std::find_if(m_tags.begin(), m_tags.end(), [&](const ItemTag& tag) {
            return segment.find(CutName(tag.itemName)) != std::string::npos;
        });
        if (match != m_tags.end()) {
            match->order = static_cast<int32_t>(ordered.size());
            ordered.splice(ordered.end(), m_tags, match);
        }
        position = close + 1;
    }
    ClearTags();
    m_tags = std::move(ordered);
    m_lastTagCount = static_cast<uint32_t>(m_tags.size());
}

// The tag with order k belongs to the (k + 1)-th intact occurrence of its
// name; an occurrence with one bracket belongs to the first tag.
bool UIItemTagCtrl::CheckTag(TagIterator tag) {
    const std::string name = CutName(tag->itemName);
    const std::string& text = m_sourceText;
    size_t at = text.find(name);
    if (at == std::string::npos) {
        RemoveTag(tag);
        return true;
    }
    int32_t caret = 0;
    const bool caretKnown = ReadCaret(caret);
    int32_t intact = 0;
    for (; at != std::string::npos; at = text.find(name, at + 1)) {
        const size_t end = at + name.size();
        const bool open = at > 0 && text[at - 1] == '<';
        const bool close = end < text.size() && text[end] == '>';
        if (open && close) {
            ++intact;
            if (intact > tag->order) return false;
            continue;
        }
        if (open == close) continue;
        const size_t missingAt = open ? end : at;
        if (caretKnown && caret == static_cast<int32_t>(missingAt)) {
            DeleteBrokenName(open ? at - 1 : at, open ? end : end + 1);
            RemoveTag(tag);
            return true;
        }
        if (tag->order == 0) return false;
    }
    return false;
}

void UIItemTagCtrl::RemoveTag(TagIterator tag) {
    if (tag->button != nullptr) DetachTagButton(tag->button);
    m_tags.erase(tag);
}

void UIItemTagCtrl::DeleteBrokenName(size_t start, size_t end) {
    m_sourceText.erase(start, end - start);
    CLanguage* language = Language();
    if (language == nullptr) return;
    language->CancelComposition();
    language->InsertText(m_sourceText);
}

void UIItemTagCtrl::PlaceTag(UIItemTagButton* button, const std::string& shown, const std::string& before) {
    if (button == nullptr) return;
    const UIWindow* focus = g_windowMgr.GetFocusEdit();
    if (focus == nullptr) {
        // Nothing is scrolled away: the whole text in front of the name counts.
        PlaceTagButton(button, shown, 0);
        return;
    }
    const UIEditCtrl* edit = FocusedEdit();
    const bool scrolls = edit != nullptr && IsScrollingInput(edit->m_id);
    const size_t hidden = scrolls ? static_cast<size_t>(std::max(edit->m_scrollPos, 0)) : 0;
    const std::string inView = shown.size() >= hidden ? shown.substr(hidden) : before;
    const int32_t hideFlag = hidden != 0 && hidden >= shown.size() ? kHideFlag : 0;
    PlaceTagButton(button, inView, hideFlag);
}

void UIItemTagCtrl::KeepCaretOutOfTag(int32_t start, int32_t nameLength) {
    int32_t caret = 0;
    if (!ReadCaret(caret)) return;
    const int32_t end = start + nameLength + 2;
    if (caret <= start || caret >= end) return;
    const int32_t target = caret < start + nameLength / 2 + 1 ? end : start;
    Language()->SetSelection(target, target);
}

bool UIItemTagCtrl::ReadCaret(int32_t& caret) const {
    CLanguage* language = Language();
    if (language == nullptr || !CaretTestAllowed() || !IsHostFocused()) return false;
    int anchor = 0;
    int position = 0;
    language->GetSelection(anchor, position);
    caret = position;
    return true;
}
