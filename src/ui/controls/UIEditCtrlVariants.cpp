/*
 * Enter, focus and wheel handling for the edit field variants, plus the drawing of the hint and
 * bitmap fields. UIEditCtrl2 and UIEditCtrl5 send Enter through EnterMovesFocusOn, while
 * UIEditCtrlVarId turns Enter and the loss of focus into one command to its parent. Other messages
 * go on to the base class. A hint field draws for itself only while the language object does not
 * hold its text.
 */
#include "ui/controls/UIEditCtrlVariants.h"

#include "framework/CLanguage.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr uint32_t kClearColour = 0xFFFFFFFF;
constexpr int32_t kBitmapTextY = 3;

}  // namespace

intptr_t EnterMovesFocusOn(UIEditCtrl& control, UIWindow* sender, intptr_t a1, intptr_t a2, intptr_t a3,
                           intptr_t a4) {
    // Tab's rule: the next sibling that takes the focus, the first one after the last.
    if (control.HasFocus()) {
        if (g_windowMgr.HasNoNextFocusable(&control)) {
            g_windowMgr.FocusFirstInParent();
        } else {
            g_windowMgr.FocusNext();
        }
    }
    // The qualified call goes straight to the base window. A plain control.SendMsg would land in
    // the override that called this function and recurse without end. It runs even when the
    // control has no focus; only the focus move is skipped then.
    return control.UIWindow::SendMsg(sender, kWndMsgEnter, a1, a2, a3, a4);
}

// ---- UIEditCtrl2 ----

intptr_t UIEditCtrl2::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                              intptr_t a4) {
    if (message == kWndMsgEnter) return EnterMovesFocusOn(*this, sender, a1, a2, a3, a4);
    return UIEditCtrl::SendMsg(sender, message, a1, a2, a3, a4);
}

// ---- UIEditCtrl4 and UIEditCtrl5 ----

void UIEditCtrl4::OnSetFocus() {
    m_text.clear();
    UIEditCtrl::OnSetFocus();
}

void UIEditCtrl4::DrawEditText() {
    // The hint drawing is opt-in: a field being edited, a second text colour other than -1 or a
    // hint mode other than 1 leaves everything to the base class.
    if (OwnsLanguageText() || m_textColor2 != -1 || m_hintMode != 1) {
        UIEditCtrl::DrawEditText();
        return;
    }
    // Only the field's own text passes through MaskedOrPlain; the hint stays readable in a masked
    // field.
    const std::string shown = m_text.empty() ? m_hintText : MaskedOrPlain(m_text);
    if (!shown.empty()) {
        DrawTextAt(TextStartX(), m_textY, shown.c_str(), static_cast<int32_t>(shown.size()), 0, kFontHeight,
                   static_cast<uint32_t>(m_hintColor), 0, 0);
    }
    if (m_fixedStart != 0 && m_parent != nullptr) m_parent->Invalidate();
    UpdateLinkButtons();
}

void UIEditCtrl4::SetHintText(const char* text) {
    m_hintText = text != nullptr ? text : "";
    ClampLength();
    if (OwnsLanguageText()) ReloadLanguage(m_hintText);
    SelectAll();
    if (m_parent != nullptr) m_parent->Invalidate();
}

intptr_t UIEditCtrl5::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                              intptr_t a4) {
    if (message == kWndMsgEnter) return EnterMovesFocusOn(*this, sender, a1, a2, a3, a4);
    return UIEditCtrl4::SendMsg(sender, message, a1, a2, a3, a4);
}

// ---- UIBitmapEditCtrl ----

void UIBitmapEditCtrl::OnDraw() {
    ClearDC(kClearColour);
    // The bitmap is looked up by name at every draw. The cast gives null for a resource of another
    // kind, and then the text stands on the cleared background alone.
    const auto* bitmap =
        dynamic_cast<const CBitmapRes*>(CResourceCache::GetInstance().GetRes(m_bitmapName.c_str()));
    if (bitmap != nullptr) DrawBitmap(0, 0, bitmap, true);
    m_textY = kBitmapTextY;
    DrawEditText();
}

void UIBitmapEditCtrl::SetBitmapName(const char* name) {
    // The name is kept even when the load below fails, so OnDraw goes on asking for it.
    m_bitmapName = name != nullptr ? name : "";
    const CBitmapRes* bitmap = LoadUIBitmap(m_bitmapName.c_str());
    if (bitmap == nullptr) return;
    m_width = bitmap->GetWidth();
    m_height = bitmap->GetHeight();
}

// ---- UIEditCtrlVarId ----

void UIEditCtrlVarId::OnKillFocus() {
    // The text is fetched from the language object before the parent is told, so that a parent
    // reading the field in its command handler finds what was typed.
    if (OwnsLanguageText()) SyncFromLanguage();
    Invalidate();
    SendMsg(this, kWndMsgEnter);
}

void UIEditCtrlVarId::OnWheel(int32_t delta) {
    if (m_parent != nullptr) m_parent->OnWheel(delta);
}

intptr_t UIEditCtrlVarId::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
    if (message != kWndMsgEnter) return UIEditCtrl::SendMsg(sender, message, a1, a2, a3, a4);
    // The parent sees this control as the sender, whoever sent the Enter, and the Enter arguments
    // are dropped.
    if (m_parent != nullptr) m_parent->SendMsg(this, kWndMsgCommand, m_id);
    return 0;
}

void UIEditCtrlVarId::SetText(const char* text) {
    UIEditCtrl::SetText(text);
    Invalidate();
}

// ---- UIEditCtrlWheel ----

void UIEditCtrlWheel::OnWheel(int32_t delta) {
    if (m_parent != nullptr) m_parent->OnWheel(delta);
}
