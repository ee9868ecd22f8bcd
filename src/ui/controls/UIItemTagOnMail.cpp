/*
 * Places item tags over a body of several lines, where a tag needs a row as well as an x. The
 * compose window and its body are looked up on each call, so with the window closed the calls do
 * nothing or answer false. SetBodyLines has to come before PlaceTagButton, which finds the row by
 * counting bytes through those lines.
 */
#include "ui/controls/UIItemTagOnMail.h"

#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrl3.h"
#include "ui/controls/UIItemTagButton.h"

UIItemTagOnMail::UIItemTagOnMail() = default;

UIItemTagOnMail::~UIItemTagOnMail() { ClearTags(); }

bool UIItemTagOnMail::CanAddTag(const std::string& itemName, int32_t hostWidth) {
    if (m_tags.size() >= kMaxTags) return false;
    UIEditCtrl3* body = Body();
    if (body == nullptr) return false;
    return FitsInput(*body, itemName, hostWidth);
}

void UIItemTagOnMail::AttachTagButton(UIItemTagButton* button) {
    if (UIWindow* compose = ComposeWindow()) compose->AddChild(button);
}

void UIItemTagOnMail::DetachTagButton(UIItemTagButton* button) { DeleteButtonIn(ComposeWindow(), button); }

void UIItemTagOnMail::PlaceTagButton(UIItemTagButton* button, const std::string& before,
                                     int32_t /*hideFlag*/) {
    const UIEditCtrl3* body = Body();
    if (body == nullptr || !HoldsButton(ComposeWindow(), button)) return;
    // The lines wholly before the name, and their width.
    size_t remaining = before.size();
    int32_t line = 0;
    int32_t linesWidth = 0;
    for (const std::string& text : m_bodyLines) {
        if (remaining < text.size()) break;
        remaining -= text.size();
        linesWidth += TagTextWidth(text);
        ++line;
    }
    const int32_t row = line - body->m_firstVisibleLine;
    const int32_t visibleRows = body->m_lineHeight > 0 ? body->m_height / body->m_lineHeight : 0;
    if (row < 0 || row >= visibleRows) {
        button->Move(kHiddenPosition, kHiddenPosition);
        return;
    }
    // Taking off the earlier lines' width leaves the x within the row; the body's offset is added
    // because the compose window is the parent.
    button->Move(body->m_x + 2 + TagTextWidth(before) - linesWidth, row * body->m_lineHeight + body->m_y);
}

int32_t UIItemTagOnMail::SetBodyLines(const std::vector<std::string>& lines) {
    m_bodyLines = lines;
    return static_cast<int32_t>(m_bodyLines.size());
}

bool UIItemTagOnMail::IsHostFocused() const {
    const UIEditCtrl3* body = Body();
    return body != nullptr && g_windowMgr.GetFocusEdit() == body;
}

UIWindow* UIItemTagOnMail::ComposeWindow() { return g_windowMgr.GetWindow(UIWindowMgr::kQuoroComposeWnd); }

UIEditCtrl3* UIItemTagOnMail::Body() {
    const UIWindow* compose = ComposeWindow();
    if (compose == nullptr) return nullptr;
    for (UIWindow* child : compose->GetChildren()) {
        auto* body = dynamic_cast<UIEditCtrl3*>(child);
        if (body != nullptr && body->m_id == kMailBodyId) return body;
    }
    return nullptr;
}
