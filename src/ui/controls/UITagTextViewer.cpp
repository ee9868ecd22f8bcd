/*
 * Stacks laid-out texts in a scrolling window and carries out the links clicked in them. Message
 * 29 leads to AppendText, which has CCreateLineInfo build the windows, places them below the
 * present content and records their positions. A click returns as message 98 from a link button,
 * and OnLinkClicked picks the action by the button's id. The recorded positions also tell
 * ClearText which children to remove.
 */
#include "ui/controls/UITagTextViewer.h"

#include <algorithm>
#include <vector>

#include "ui/UIWindowMgr.h"
#include "ui/controls/CCreateLineInfo.h"
#include "ui/controls/LinkButtonActions.h"
#include "ui/controls/UITextButton.h"
#include "ui/windows/basic/UITipboxWnd.h"

UITagTextViewer::UITagTextViewer() = default;

UITagTextViewer::~UITagTextViewer() = default;

void UITagTextViewer::OnDraw() {
    ClearDC(m_backColour);
    // With the transparent colour the parent's picture shows through, so the parent has to be
    // redrawn too.
    if (m_backColour == kTransparentBack && m_parent != nullptr) m_parent->Invalidate();
}

intptr_t UITagTextViewer::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
    switch (message) {
        case kMsgAddText:
            if (a1 != 0) AppendText(reinterpret_cast<const char*>(a1));
            return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
        case kMsgLinkClicked: {
            // Only the viewer's own link buttons are answered.
            const bool ownChild = std::find(m_children.begin(), m_children.end(), sender) != m_children.end();
            const auto* button = ownChild ? dynamic_cast<const UITextButton*>(sender) : nullptr;
            if (button != nullptr) OnLinkClicked(*button, static_cast<int32_t>(a1));
            return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
        }
        default:
            return UIScroll::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UITagTextViewer::AppendText(const char* text) {
    m_texts.emplace_back(text);
    if (m_layoutWidth == 0) m_layoutWidth = m_width - m_leftMargin - kBarWidth;
    const int32_t bottom = GetContentHeight();
    // Placing adds the top margin again, so it is taken off here. With content down to 40, a gap
    // of 6 and a margin of 4 the offset is 42, and a window at layout y 0 lands at 46.
    const int32_t offset = (m_childPositions.empty() || bottom < 1) ? 0 : m_lineGap + bottom - m_topMargin;

    std::vector<CCreateLineInfo::Line> lines;
    {
        CCreateLineInfo layout(this, text, m_layoutWidth, m_lineGap, m_textColour, m_fontHeight, m_styleWord,
                               m_outlined != 0, m_outlineColour);
        layout.TakeLines(lines);
    }
    for (const CCreateLineInfo::Line& line : lines) {
        for (UIWindow* window : line) {
            const int32_t x = m_leftMargin + window->m_x;
            const int32_t y = m_topMargin + window->m_y + offset;
            window->Move(x, y);
            AddChild(window);
            // ClearText removes exactly the windows entered here, so a window added without an
            // entry would outlive the text.
            m_childPositions[window] = {static_cast<float>(x), static_cast<float>(y)};
        }
    }
    UpdateScrollRange();
}

void UITagTextViewer::ClearText() {
    for (const auto& [child, position] : m_childPositions) RemoveChild(child, 1);
    // The entries go only after the loop that walks them, and before the scroll range is worked
    // out again, so that it no longer counts removed windows.
    m_childPositions.clear();
    UpdateScrollRange();
    m_texts.clear();
}

// ---- Link actions ----

void UITagTextViewer::OnLinkClicked(const UITextButton& button, int32_t kind) {
    // The actions read their target from the link arguments, so a button without any does nothing.
    if (button.m_linkArgs.empty()) return;
    switch (kind) {
        case CCreateLineInfo::kUrlSpan:
            OpenWebLink(button);
            break;
        case CCreateLineInfo::kNaviSpan:
            StartNaviLink(button);
            break;
        case CCreateLineInfo::kItemSpan:
            OpenItemLink(button, m_linkItem);
            break;
        case CCreateLineInfo::kTipBoxSpan:
            OpenTipLink(button);
            break;
        case CCreateLineInfo::kQuestSpan:
            OpenQuestLink(button);
            break;
        default:
            break;
    }
}




void UITagTextViewer::OpenTipLink(const UITextButton& button) {
    // Argument 0 exists here, because OnLinkClicked turns away buttons without arguments.
    UITipboxWnd::ShowTip(LinkNumberArg(button, 0));
}

