/*
 * Wraps a combo list in a window of the same size and passes messages straight to it, without
 * calling the frame's own SendMsg. The list exists only from OnCreate on; until then messages
 * answer 0 and a resize changes just the window. The two classes differ in one point: the first
 * can divert the choice to an owner.
 */
#include "ui/windows/basic/UIComboBoxWnd.h"

#include "ui/controls/UIComboBox.h"

namespace {

constexpr uint32_t kComboWndTransparent = 0xFFFF00FF;
constexpr int32_t kComboListTransparent = 1;

// The list's size follows the window's.
void ResizeComboList(UIListBox* list, int32_t w, int32_t h) {
    // The list pointer is null until OnCreate has run, and a Resize may come earlier.
    if (list == nullptr) return;
    list->Resize(w, h);
    list->UpdateScrollBars();
    list->Invalidate();
}

}  // namespace

// ---- UIComboBoxWnd ----

UIComboBoxWnd::UIComboBoxWnd() = default;

UIComboBoxWnd::~UIComboBoxWnd() = default;

void UIComboBoxWnd::OnCreate(int32_t w, int32_t h) {
    m_list = new UIComboBox();
    m_list->Create(0, 0, w, h, kComboListTransparent);
    AddChild(m_list);
}

void UIComboBoxWnd::OnDraw() { ClearDC(kComboWndTransparent); }

void UIComboBoxWnd::Resize(int32_t w, int32_t h) {
    UIWindow::Resize(w, h);
    ResizeComboList(m_list, w, h);
}

intptr_t UIComboBoxWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
    // The owner gets this window as the sender, not the list. Without an owner the choice falls
    // through to the list like other messages.
    if (message == kMsgChoice && m_owner != nullptr) return m_owner->SendMsg(this, message, a1, a2, a3, a4);
    if (m_list == nullptr) return 0;
    return m_list->SendMsg(sender, message, a1, a2, a3, a4);
}

// ---- UIComboBoxIDWnd ----

UIComboBoxIDWnd::UIComboBoxIDWnd() = default;

UIComboBoxIDWnd::~UIComboBoxIDWnd() = default;

void UIComboBoxIDWnd::OnCreate(int32_t w, int32_t h) {
    m_list = new UIComboBoxID();
    m_list->Create(0, 0, w, h, kComboListTransparent);
    AddChild(m_list);
}

void UIComboBoxIDWnd::OnDraw() { ClearDC(kComboWndTransparent); }

void UIComboBoxIDWnd::Resize(int32_t w, int32_t h) {
    UIWindow::Resize(w, h);
    ResizeComboList(m_list, w, h);
}

intptr_t UIComboBoxIDWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
    if (m_list == nullptr) return 0;
    return m_list->SendMsg(sender, message, a1, a2, a3, a4);
}
