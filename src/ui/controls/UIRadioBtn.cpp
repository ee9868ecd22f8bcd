/*
 * Provides two radio buttons that show a state but do not change it themselves. A press only sends
 * kWndMsgCommand with the button's id and click parameter to the parent; the look changes when
 * kMsgSetState comes back, so keeping a single button of a group on is up to whoever sends that
 * message. One class draws a stock or custom picture with a label beside it, the other picks a
 * face bitmap from its flags and lays a caption over it.
 */
#include "ui/controls/UIRadioBtn.h"

#include <algorithm>

#include "3dlib/CDC.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "ui/UIResBitmap.h"
#include "ui/controls/ControlMouse.h"
#include "ui/controls/UIBmpTextButton.h"

namespace {

constexpr int32_t kLabelGap = 3;
constexpr int32_t kDefaultLabelX = 13;
constexpr const char* kDefaultOff = "유저인터페이스\\radiobtn_off.bmp";
constexpr const char* kDefaultOn = "유저인터페이스\\radiobtn_on.bmp";
constexpr const char* kDefaultOnSecond = "유저인터페이스\\radiobtn_on1.bmp";

void NotifyClick(UIWindow& button, int32_t clickParam) {
    // A button without a parent drops the click.
    if (UIWindow* parent = button.GetParent())
        parent->SendMsg(&button, kWndMsgCommand, button.m_id, clickParam, 0, 0);
}

}  // namespace

UIRadioBtn::UIRadioBtn() : UIWindow(0) { m_id = kDefaultId; }

UIRadioBtn::~UIRadioBtn() = default;

void UIRadioBtn::SetText(const char* text) {
    m_label = text != nullptr ? text : "";
    Invalidate();
}

void UIRadioBtn::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {
    if (m_enabled != 0) NotifyClick(*this, m_clickParam);
}

intptr_t UIRadioBtn::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t /*a2*/,
                             intptr_t /*a3*/, intptr_t /*a4*/) {
    // Other messages are answered with 0 and are not passed on to UIWindow.
    if (message == kMsgSetState) {
        m_state = static_cast<int32_t>(a1);
        Invalidate();
    }
    return 0;
}

void UIRadioBtn::OnMouseHover(int32_t x, int32_t y) {
    UIWindow::OnMouseMove(x, y);
    ShowControlBalloon(*this, m_toolTip, 10, -20);
}

void UIRadioBtn::DrawDefaultFace() {
    // State 0 is off and any other value is on; m_style matters only for the on picture.
    const char* face = m_state == 0 ? kDefaultOff : m_style != 0 ? kDefaultOnSecond : kDefaultOn;
    DrawBitmap(0, 0, LoadUIBitmap(face), false);
    const uint32_t colour = m_enabled != 0 ? m_labelColor : kGreyLabel;
    DrawTextAt(kDefaultLabelX, 0, m_label.c_str(), 0, 0, m_labelFontHeight, colour, 0, 0);
}

void UIRadioBtn::DrawOwnFace() {
    // Any state other than 0 shows the on picture here too.
    const CBitmapRes* face = LoadUIBitmap(m_state == 0 ? m_offBitmap.c_str() : m_onBitmap.c_str());
    // Stays 0 when the picture cannot be loaded, so the label then starts at x 3.
    int32_t faceWidth = 0;
    if (face != nullptr) {
        // Centred with the half pixel cut off: a face 13 high in a window 20 high lies at y 3.
        DrawBitmap(0, static_cast<int32_t>((m_height - face->GetHeight()) * 0.5), face, true);
        faceWidth = face->GetWidth();
    }
    const int32_t labelHeight = GetTextHeight(m_label.c_str(), 0, 0, m_labelFontHeight, 0, 0);
    const uint32_t colour = m_enabled == 1 ? m_labelColor : kGreyLabel;
    DrawTextAt(faceWidth + kLabelGap, static_cast<int32_t>((m_height - labelHeight) * 0.5), m_label.c_str(),
               0, 0, m_labelFontHeight, colour, 0, 0);
}

void UIRadioBtn::OnDraw() {
    ClearDC(kDCColourKey);
    // Custom pictures are used only when both are set; one alone falls back to the stock pair.
    if (m_onBitmap.empty() || m_offBitmap.empty()) {
        DrawDefaultFace();
    } else {
        DrawOwnFace();
    }
}

UIBmpRadioBtn::UIBmpRadioBtn() : UIWindow(0) { m_id = UIRadioBtn::kDefaultId; }

UIBmpRadioBtn::~UIBmpRadioBtn() = default;

bool UIBmpRadioBtn::SetBitmapName(const char* name, uint32_t face) {
    if (name == nullptr) return false;
    const auto* bitmap = dynamic_cast<const CBitmapRes*>(CResourceCache::GetInstance().GetRes(name));
    // Null covers a missing resource and one that is not a bitmap; size and faces are then
    // unchanged.
    if (bitmap == nullptr) return false;
    // The window only grows, so it fits the largest face whatever the order of calls: 60 x 20
    // followed by 50 x 24 gives 60 x 24.
    Resize(std::max(m_width, bitmap->GetWidth()), std::max(m_height, bitmap->GetHeight()));
    // `face` is unsigned, so this one bound also turns away a number that was negative before
    // conversion.
    if (face <= kFaceDisabled) m_faceBitmaps[face] = name;
    return true;
}

void UIBmpRadioBtn::SetCaptionStyle(int32_t face, int32_t fontHeight, uint32_t colour, int32_t bold,
                                    uint8_t shadow, int32_t x, int32_t y) {
    CaptionStyle style{face, x, y, fontHeight, bold, colour, shadow};
    // Centring is worked out here, from the present caption and window size, and stored as a fixed
    // position. Caption and bitmaps therefore have to be set first; a later change does not move
    // it. A caption 31 wide in a window 80 wide gets x 24.
    if (x == kCentred)
        style.x = static_cast<int32_t>(
            (m_width - GetTextWidth(m_caption.c_str(), 0, 0, fontHeight, bold, 0)) * 0.5);
    if (y == kCentred)
        style.y = static_cast<int32_t>(
            (m_height - GetTextHeight(m_caption.c_str(), 0, 0, fontHeight, bold, 0)) * 0.5);
    // Holds at most one style per face: a second call for the same face replaces the first.
    for (CaptionStyle& existing : m_captionStyles) {
        if (existing.face == face) {
            existing = style;
            return;
        }
    }
    m_captionStyles.push_back(style);
}

void UIBmpRadioBtn::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) { NotifyClick(*this, m_clickParam); }

intptr_t UIBmpRadioBtn::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t /*a2*/,
                                intptr_t /*a3*/, intptr_t /*a4*/) {
    if (message == UIRadioBtn::kMsgSetState) {
        m_state = static_cast<int32_t>(a1);
        Invalidate();
    }
    return 0;
}

void UIBmpRadioBtn::OnMouseHover(int32_t /*x*/, int32_t /*y*/) {
    ShowControlBalloon(*this, m_toolTip, 0, -20);
}

void UIBmpRadioBtn::OnHoverGroupEnter() {
    m_hover = 1;
    Invalidate();
}

void UIBmpRadioBtn::OnHoverGroupLeave() {
    m_hover = 0;
    Invalidate();
}

int32_t UIBmpRadioBtn::CurrentFace() const {
    // Disabled wins over checked and checked over hover, so hovering changes the look only of an
    // enabled, unchecked button.
    if (m_disabled != 0) return kFaceDisabled;
    if (m_state == 1) return kFaceChecked;
    return m_hover != 0 ? kFaceHover : kFaceNormal;
}

void UIBmpRadioBtn::DrawStyledCaption(int32_t face, const CaptionStyle& style) {
    DrawCaptionInFaceLook(*this, m_caption.c_str(), face, style.x, style.y, style.fontHeight, style.bold, style.color,
                          style.shadow == 1);
}

void UIBmpRadioBtn::DrawCentredCaption(int32_t face) { DrawCentredCaptionInFaceLook(*this, m_caption.c_str(), face); }

void UIBmpRadioBtn::OnDraw() {
    ClearDC(kDCColourKey);
    const int32_t face = CurrentFace();
    DrawBitmap(0, 0, LoadUIBitmap(m_faceBitmaps[face].c_str()), false);
    // The face is already drawn at this point, so a button without a caption still shows its
    // picture.
    if (m_caption.empty()) return;
    for (const CaptionStyle& style : m_captionStyles) {
        if (style.face == face) {
            DrawStyledCaption(face, style);
            return;
        }
    }
    // Reached only when no style was set for this face; a style for another face is not borrowed.
    DrawCentredCaption(face);
}
