/*
 * Draws a caption as a button and reports clicks to its parent. The setters choose the text and
 * size, the mouse handlers keep the state and current colour, and DrawCaptionAt paints from these.
 * Clicks leave through SendToParent, so the parent carries out the action.
 */
#include "ui/controls/UITextButton.h"

#include "ui/UIWindowMgr.h"

namespace {

constexpr uint32_t kTextButtonTransparentKey = 0xFFFF00FF;

}  // namespace

UITextButton::UITextButton() = default;

UITextButton::~UITextButton() = default;

void UITextButton::SetTextAndStyle(const char* text, uint32_t colour, int32_t fontIndex, int32_t fontHeight,
                                   bool outlined, bool underlined) {
    m_caption = (text != nullptr) ? text : "";
    m_displayText = m_caption;
    m_textColour = colour;
    m_normalColour = colour;
    // The hover colour is reset as well, so a caller that wants a different one sets it after this
    // call.
    m_hoverColour = colour;
    m_fontIndex = fontIndex;
    m_fontHeight = fontHeight;
    m_outlined = outlined;
    m_underlined = underlined;
    // The width is estimated from the byte length: half the font height per
    // byte, plus room for the outline and the edges.
    const uint32_t textWidth =
        static_cast<uint32_t>(m_caption.size()) * static_cast<uint32_t>(fontHeight) / 2;
    // Ten bytes at font height 12 with an outline give 60 + 4 + 12 = 76.
    const int32_t width = static_cast<int32_t>(textWidth) + (outlined ? 4 : 0) + 12;
    const int32_t height = fontHeight + 2;
    Create(width, height);
}

void UITextButton::SizeToText() {
    if (m_caption.empty()) return;
    // Restores the full caption, undoing an earlier cut by FitToWidth.
    m_displayText = m_caption;
    const int32_t width = GetTextWidth(m_caption.c_str(), 0, m_fontIndex, m_fontHeight, m_outlined, false);
    Create(width + 2, m_fontHeight + 2);
}

void UITextButton::FitToWidth(int32_t maxWidth, int32_t height) {
    if (m_caption.empty()) return;
    SizeToText();
    // The measured width includes the two extra pixels of SizeToText. If the text fits, `height`
    // is not used.
    if (maxWidth >= m_width) return;
    m_displayText = CutTextWithEllipsis(m_caption.c_str(), maxWidth, m_fontIndex, m_fontHeight, m_outlined);
    Create(maxWidth, height);
}

void UITextButton::CentreIn(int32_t width, int32_t height) {
    // The present position is taken as the box corner, so size the button first and call this
    // once: a second call shifts it again. At x 10, a 60 wide button in a 100 wide box moves to
    // 30.
    Move(m_x + static_cast<int32_t>((width - m_width) * 0.5),
         m_y + static_cast<int32_t>((height - m_height) * 0.5));
}

std::string UITextButton::GetLinkArg(int32_t n) const {
    if (n < 0 || static_cast<size_t>(n) >= m_linkArgs.size()) return {};
    return m_linkArgs[static_cast<size_t>(n)];
}

void UITextButton::OnDraw() { DrawCaptionAt(1); }

void UITextButton::DrawCaptionAt(int32_t y) {
    ClearDC(kTextButtonTransparentKey);
    if (m_parent != nullptr) m_parent->Invalidate();
    if (m_outlined) {
        DrawOutlinedText(1, y, m_displayText.c_str(), 0, m_textColour, m_outlineColour, m_fontIndex,
                         m_fontHeight, true, false);
    } else {
        DrawTextAt(1, y, m_displayText.c_str(), 0, m_fontIndex, m_fontHeight, m_textColour, false, false);
    }
    // The underline takes the current text colour and so follows the hover change.
    if (m_underlined) FillBox(0, m_height - 1, m_width, 1, m_textColour);
}

void UITextButton::OnMouseMove(int32_t x, int32_t y) {
    if (m_disabled) return;
    int32_t state = kStateNormal;
    if (IsInside(x, y)) {
        // While captured, the button looks pressed only with the pointer inside; dragging out
        // returns it to normal.
        state = HoldsCapture() ? kStatePressed : kStateHover;
        m_textColour = m_hoverColour;
    } else {
        m_textColour = m_normalColour;
    }
    if (state != m_state) {
        m_state = state;
        Invalidate();
    }
}

void UITextButton::OnMouseHover(int32_t x, int32_t y) {
    // The parent gets the point in its own coordinates, hence the added button position.
    if (m_parent != nullptr) m_parent->OnMouseHover(x + m_x, y + m_y);
    ShowHoverToolTip(x, y);
}

void UITextButton::SendToParent(int32_t message, intptr_t c) {
    // The id and link parameter travel as the first two arguments; UITagTextViewer reads the id as
    // the kind of link.
    if (m_parent != nullptr) m_parent->SendMsg(this, message, m_id, m_linkParam, c, 0);
}

void UITextButton::OnLBtnUp(int32_t x, int32_t y) {
    if (m_disabled || !HoldsCapture()) return;
    const bool inside = IsInside(x, y);
    m_state = inside ? kStateHover : kStateNormal;
    Invalidate();
    g_windowMgr.ReleaseCapture();
    // The message goes last, after the state is settled and the capture released, so nothing here
    // touches the button once the parent has acted.
    if (inside) SendToParent(kMsgLeftClick);
}

void UITextButton::OnRBtnDown(int32_t /*x*/, int32_t /*y*/) {
    if (m_disabled) return;
    SendToParent(kMsgRightClick);
    Invalidate();
}

void UITextButton::OnRBtnUp(int32_t x, int32_t y) {
    if (!HoldsCapture()) return;
    const bool inside = IsInside(x, y);
    m_state = inside ? kStateHover : kStateNormal;
    Invalidate();
    g_windowMgr.ReleaseCapture();
    if (inside) SendToParent(kMsgRightClick);
}

void UITextButton::OnWheel(int32_t delta) {
    // Passing the wheel on lets a parent scroll while the pointer is over the button.
    if (m_parent != nullptr) m_parent->OnWheel(delta);
}
