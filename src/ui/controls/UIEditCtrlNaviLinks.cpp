/*
 * Shows navigation links inside an edit field as "<name>" with a button over each, while the full
 * link tag is kept in the button. InsertNaviLink writes the bracketed name into the text and
 * creates the button. UpdateLinkButtons then finds each name again by searching the text, drops
 * damaged links through CheckNaviLink, places the buttons and rebuilds m_taggedText, in which the
 * names are replaced by their tags. Text and button are tied together only by that search, so the
 * shown form must come out the same each time.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "framework/CLanguage.h"
#include "ui/CTagMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UINaviLinkButton.h"

namespace {

constexpr uint32_t kNaviLinkColour = 0x9E68F0;
// Buttons of links scrolled out of the field are parked here.
constexpr int32_t kHiddenButtonX = 1000;

// The first whole navigation link of a text, tags included; empty without one.
std::string ExtractWholeNaviLink(std::string_view text) {
    const std::string link = CTagMgr::ExtractNaviLink(text);
    // Both ends are tested, so a link with only one of its tags counts as none.
    const bool whole = link.starts_with(kNaviLinkOpenTag) && link.ends_with(kNaviLinkCloseTag);
    return whole ? link : std::string();
}

bool IsNaviLinkButton(const UIWindow* window) {
    return window != nullptr && window->m_id == UINaviLinkButton::kWindowId;
}

// The full link tag a navigation link button carries.
std::string LinkTagOf(UIWindow* button) {
    // A button of another type, or null, yields an empty tag, which leads NaviLinkText to treat it
    // as having no name to show.
    const auto* linkButton = dynamic_cast<const UINaviLinkButton*>(button);
    return linkButton != nullptr ? linkButton->GetLinkTag() : std::string();
}

UIWindow* MakeNaviLinkButton(const std::string& caption, const std::string& tag) {
    auto* button = new UINaviLinkButton();
    button->SetTextAndStyle(caption.c_str(), kNaviLinkColour, 0, UIEditCtrl::kFontHeight, false, false);
    button->m_id = UINaviLinkButton::kWindowId;
    button->m_linkText = tag;
    return button;
}

}  // namespace

std::string UIEditCtrl::NaviLinkText(UIWindow* button) {
    // The form is rebuilt from the tag and the control's width on each call. InsertNaviLink
    // composes the inserted text by the same rule; change both together or the searches stop
    // finding the link.
    const std::string display = CTagMgr::NaviDisplayText(LinkTagOf(button), false);
    if (display.empty()) return {};
    return "<" + EllipsizeString(display.c_str(), m_width / 2) + ">";
}

void UIEditCtrl::RemoveLinkButton(UIWindow* button) {
    m_linkButtons.erase(std::remove(m_linkButtons.begin(), m_linkButtons.end(), button), m_linkButtons.end());
    RemoveChild(button, 1);
}

bool UIEditCtrl::CaretTestAllowed() const {
    // While the compose window exists, links react to the caret only if the focused edit lies
    // inside that window. Without the window there is no restriction.
    const UIWindow* compose = g_windowMgr.GetWindow(UIWindowMgr::kQuoroComposeWnd);
    if (compose == nullptr) return true;
    const UIWindow* focus = g_windowMgr.GetFocusEdit();
    return focus != nullptr && focus->IsDescendantOf(compose);
}

void UIEditCtrl::InsertNaviLink(const char* linkText) {
    const std::string current = GetText();
    bool hadPrevious = false;
    size_t previousAt = std::string::npos;
    size_t previousLength = 0;
    // A copy is walked because RemoveLinkButton erases from m_linkButtons, which would invalidate
    // the loop's iterators.
    const std::vector<UIWindow*> buttons = m_linkButtons;
    for (UIWindow* button : buttons) {
        if (!IsNaviLinkButton(button)) continue;
        // The old name and its place are taken before the button is removed, since the name is
        // derived from the tag the button carries.
        const std::string shown = NaviLinkText(button);
        hadPrevious = true;
        previousAt = shown.empty() ? std::string::npos : current.find(shown);
        previousLength = shown.size();
        RemoveLinkButton(button);
    }

    const std::string_view link = linkText != nullptr ? linkText : "";
    // Text without a link tag simply becomes the field's content; the old link buttons are already
    // gone by then.
    if (!HasNaviLinkTag(link)) {
        SetText(linkText);
        return;
    }
    // A link without both of its tags is not inserted.
    const std::string tag = ExtractWholeNaviLink(link);
    const std::string display = tag.empty() ? std::string() : CTagMgr::NaviDisplayText(tag, false);
    if (display.empty()) return;
    const std::string shown = "<" + EllipsizeString(display.c_str(), m_width / 2) + ">";
    if (static_cast<int64_t>(current.size() + shown.size()) > m_maxLength) return;

    std::string text = current;
    // A first link is appended. A later one takes the place of the old: with "see <Old> now" and a
    // new name New, the text becomes "see <New> now".
    if (!hadPrevious) {
        text += shown;
    } else if (previousAt != std::string::npos) {
        text.replace(previousAt, previousLength, shown);
    }
    SetText(text.c_str());
    m_selAnchor = static_cast<int32_t>(m_text.size());
    m_caret = m_selAnchor;
    if (OwnsLanguageText()) Language()->SetSelection(m_caret, m_caret);

    UIWindow* button = MakeNaviLinkButton(shown, tag);
    // The button is registered twice: as a child window, and in m_linkButtons, the list that
    // UpdateLinkButtons and CheckNaviLink work from.
    AddChild(button);
    m_linkButtons.push_back(button);
}

// Every occurrence of the display form is looked at once, so the check ends
// on any text. A link that lost one bracket at the caret (Backspace or
// Delete just took it) goes as a whole; a link found nowhere intact loses
// its button, and what is left of its text stays as plain text.
bool UIEditCtrl::CheckNaviLink(UIWindow* button) {
    const std::string shown = NaviLinkText(button);
    // An empty form means the tag gives no name. Leaving here also keeps the size - 2 below from
    // wrapping around.
    if (shown.size() < 2) {
        RemoveLinkButton(button);
        return true;
    }
    const std::string display = shown.substr(1, shown.size() - 2);
    const bool owns = OwnsLanguageText();
    int anchor = m_selAnchor;
    int caret = m_caret;
    if (owns) Language()->GetSelection(anchor, caret);
    const bool caretTest = CaretTestAllowed();

    for (size_t at = m_text.find(display); at != std::string::npos; at = m_text.find(display, at + 1)) {
        const size_t end = at + display.size();
        const bool openBefore = at > 0 && m_text[at - 1] == '<';
        const bool closeAfter = end < m_text.size() && m_text[end] == '>';
        // One intact occurrence is enough to keep the button; false tells the caller that nothing
        // was changed.
        if (openBefore && closeAfter) return false;
        std::string joined;
        // In "a <Rose> b", Backspace behind the '>' leaves "a <Rose b" with the caret at 7, the
        // end of the name. Cutting from the '<' at 2 up to 7 leaves "a " and " b". The next branch
        // mirrors this for Delete before the '<', where the caret stands at the name's start.
        if (openBefore && !closeAfter && caretTest && caret == static_cast<int>(end)) {
            joined = m_text.substr(0, at - 1) + m_text.substr(end);
        } else if (closeAfter && !openBefore && caretTest && caret == static_cast<int>(at)) {
            joined = m_text.substr(0, at) + m_text.substr(end + 1);
        } else {
            continue;
        }
        m_text = joined;
        m_selAnchor = static_cast<int32_t>(m_text.size());
        m_caret = m_selAnchor;
        if (owns) ReloadLanguage(m_text);
        RemoveLinkButton(button);
        return true;
    }
    RemoveLinkButton(button);
    return true;
}

void UIEditCtrl::UpdateLinkButtons() {
    // Without navigation links m_taggedText is not touched. Other kinds of button may share the
    // list, which is why the loop tests each one as well.
    if (std::none_of(m_linkButtons.begin(), m_linkButtons.end(), IsNaviLinkButton)) return;
    m_taggedText.clear();
    // prefix holds the text already passed, with links in shown form, and rest what follows. Each
    // name is searched in rest only, so two links with the same name match two different places,
    // in the order of the list.
    std::string prefix;
    std::string rest = m_text;
    const std::vector<UIWindow*> buttons = m_linkButtons;
    for (UIWindow* button : buttons) {
        if (!IsNaviLinkButton(button)) continue;
        if (CheckNaviLink(button)) {
            rest = OwnsLanguageText() ? Language()->GetText() : m_text;
            break;
        }
        const std::string shown = NaviLinkText(button);
        const size_t found = rest.find(shown);
        if (found == std::string::npos) continue;
        prefix += rest.substr(0, found);
        const auto position = static_cast<int32_t>(prefix.size());
        // A link that starts at or before the first visible byte is parked.
        if (m_scrollPos > 0 && position <= m_scrollPos) {
            button->Move(kHiddenButtonX, m_textY - 1);
        } else {
            // Only the visible part before the link is measured: at position 10 with a scroll of
            // 4, the width of the 6 bytes from 4 on gives x.
            const int32_t hidden = std::min(m_scrollPos, position);
            const int32_t x = PrefixWidth(prefix.substr(static_cast<size_t>(hidden)), position - hidden, 0);
            button->Move(x + 2, m_textY - 1);
        }
        KeepCaretOutOfLink(position, static_cast<int32_t>(shown.size()) - 2);
        // For "hi <Rose>!" this adds "hi " and the full tag; the closing "!" follows after the
        // loop.
        m_taggedText += rest.substr(0, found) + LinkTagOf(button);
        rest = rest.substr(found + shown.size());
        prefix += shown;
    }
    m_taggedText += rest;
}

// A caret that entered a link from the left jumps behind it, one that
// entered from the right jumps before it.
void UIEditCtrl::KeepCaretOutOfLink(int32_t position, int32_t displayLength) {
    if (!OwnsLanguageText() || !CaretTestAllowed()) return;
    int anchor = 0;
    int caret = 0;
    Language()->GetSelection(anchor, caret);
    const int32_t end = position + displayLength + 2;
    // Both edges of the link are allowed caret places; only offsets strictly between them are
    // corrected.
    if (caret <= position || caret >= end) return;
    // With "<Rose>" at 3 the link ends at 9 and the dividing offset is 3 + 2 + 1 = 6. A caret at 4
    // or 5 goes to 9, one at 6 to 8 goes to 3. Anchor and caret both move there, so a selection
    // reaching into the link is given up.
    const int32_t target = caret < position + displayLength / 2 + 1 ? end : position;
    Language()->SetSelection(target, target);
}
