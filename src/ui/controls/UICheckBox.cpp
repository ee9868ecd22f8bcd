/*
 * Keeps an on/off state, draws it as one of two bitmaps with an optional label, and reports
 * changes to the parent. State changes pass through StoreState, which also asks for the repaint;
 * the callers decide whether the parent is told. A disabled box refuses changes from code as well
 * as clicks, so its state has to be set before it is disabled.
 */
#include "ui/controls/UICheckBox.h"

#include "3dlib/CDC.h"
#include "net/CReplayMgr.h"
#include "resource/CBitmapRes.h"
#include "ui/UIResBitmap.h"
#include "ui/controls/ControlMouse.h"

namespace {

constexpr int32_t kCheckBoxPointingCursor = 2;
constexpr int32_t kLabelGap = 3;

}  // namespace

UICheckBox::UICheckBox() : UIWindow(0) { m_id = kDefaultId; }

UICheckBox::~UICheckBox() = default;

// A null name is stored as empty, and OnDraw paints nothing while either name is empty. The size
// comes from the checked face alone.
void UICheckBox::SetBitmaps(const char* checked, const char* unchecked) {
    m_checkedBitmap = checked != nullptr ? checked : "";
    m_uncheckedBitmap = unchecked != nullptr ? unchecked : "";
    LoadUIBitmap(m_uncheckedBitmap.c_str());
    const CBitmapRes* face = LoadUIBitmap(m_checkedBitmap.c_str());
    if (face == nullptr) return;
    m_width = face->GetWidth();
    m_height = face->GetHeight();
}

// Only the width is fitted here; m_height keeps its value, so the caller has to size the box.
void UICheckBox::SetBitmapsAndLabel(const char* checked, const char* unchecked, const char* label) {
    m_checkedBitmap = checked != nullptr ? checked : "";
    m_uncheckedBitmap = unchecked != nullptr ? unchecked : "";
    LoadUIBitmap(m_checkedBitmap.c_str());
    LoadUIBitmap(m_uncheckedBitmap.c_str());
    m_label = label != nullptr ? label : "";
    FitToLabel();
}

void UICheckBox::FitToLabel() {
    if (m_label.empty()) return;
    // A face 13 wide and a label 60 wide give 60 + 13 + 3 = 76. A face that fails to load counts
    // as 0.
    const CBitmapRes* face = LoadUIBitmap(m_state == 1 ? m_checkedBitmap.c_str() : m_uncheckedBitmap.c_str());
    const int32_t faceWidth = face != nullptr ? face->GetWidth() : 0;
    const int32_t width = GetTextWidth(m_label.c_str(), 0, 0, 12, 0, 0) + faceWidth + kLabelGap;
    if (width != m_width) Resize(width, m_height);
}

void UICheckBox::StoreState(int32_t state) {
    m_state = state;
    Invalidate();
    GetRootWindow()->Invalidate();
}

// The state is stored before the parent is told, so a handler that reads the box sees the new
// value.
void UICheckBox::SetCheck(int32_t state) {
    if (m_disabled != 0) return;
    StoreState(state);
    if (m_parent != nullptr) m_parent->SendMsg(this, kWndMsgCommand, m_id, state, 0, 0);
}

void UICheckBox::SetCheckSilent(int32_t state) {
    if (m_disabled != 0) return;
    StoreState(state);
}

// Null keeps the old text, so it cannot be used to clear the tip.
void UICheckBox::SetToolTip(const char* text) {
    if (text != nullptr) m_toolTip = text;
}

void UICheckBox::SetHidden(bool hidden) {
    m_hidden = hidden ? 1 : 0;
    SetShow(hidden ? 0 : 1);
    Invalidate();
}

void UICheckBox::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {
    if (m_disabled != 0 || CReplayMgr::GetInstance().IsPlaying()) return;
    // This flips between 0 and 1 and relies on the state being one of them.
    StoreState(1 - m_state);
    if (m_parent == nullptr) return;
    m_parent->SendMsg(this, kWndMsgCommand, m_id, m_state, 0, 0);
    // Members are read again after the first message, so the parent must not destroy the box while
    // handling it.
    if (m_notifyExtra != 0) m_parent->SendMsg(this, kMsgExtraNotice, m_extraValue, 0, 0, 0);
}

void UICheckBox::OnDraw() {
    if (m_checkedBitmap.empty() || m_uncheckedBitmap.empty()) return;
    // A disabled box is not greyed: it is cleared to the key colour, with neither face nor label.
    if (m_disabled != 0) {
        ClearDC(kDCColourKey);
        return;
    }
    if (m_hidden != 0) return;
    int32_t labelX = kLabelGap;
    if (m_state == 0 || m_state == 1) {
        const CBitmapRes* face =
            LoadUIBitmap(m_state == 1 ? m_checkedBitmap.c_str() : m_uncheckedBitmap.c_str());
        if (face != nullptr) {
            // The face is centred vertically: height 20 with a face of 14 puts it at y 3. The
            // label then starts 3 pixels past the face.
            DrawBitmap(0, (m_height - face->GetHeight()) / 2, face, false);
            labelX = face->GetWidth() + kLabelGap;
        }
    }
    if (!m_label.empty()) DrawTextAt(labelX, 0, m_label.c_str(), 0, 0, m_labelFontHeight, m_labelColor, 0, 0);
}

void UICheckBox::OnMouseHover(int32_t x, int32_t y) {
    if (m_disabled != 0) return;
    UIWindow::OnMouseMove(x, y);
    ShowControlBalloon(*this, m_toolTip, 0, -20);
}

void UICheckBox::OnSetCursor(int32_t /*x*/, int32_t /*y*/) {
    if (m_disabled == 0) SetModeCursor(kCheckBoxPointingCursor);
}
