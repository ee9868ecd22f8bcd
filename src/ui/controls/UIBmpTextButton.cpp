/*
 * Writes captions over bitmap buttons in a raised or pressed-in look. One button class has a
 * single caption with an optional style per face, the other a list of texts filled by its owner;
 * both draw the bitmap first and take their offsets and light colour from GetCaptionFaceLook. They
 * centre at different times: AddText computes the position once, from the caption and size of that
 * moment, while UIBmpTextButton2 computes it at each draw.
 */
#include "ui/controls/UIBmpTextButton.h"

#include "3dlib/CDC.h"
#include "ui/UIResBitmap.h"

namespace {

constexpr int32_t kDisabledFace = 3;
constexpr int32_t kPlainHeight = 12;

}  // namespace

// The light copy and the text swap places between the looks. For a caption at (10, 5), faces 0 and
// 1 put the light copy at (11, 6) and the text at (10, 5); faces 2 and 3 do the reverse. An
// unknown face gets the look of face 0.
CaptionFaceLook GetCaptionFaceLook(int32_t face) {
    switch (face) {
        case 3:
            return {0xE2E2E2, 0, 0, 1, 1};
        case 2:
            return {0xFFFFFF, 0, 0, 1, 1};
        case 1:
            return {0xC7A796, 1, 1, 0, 0};
        default:
            return {0xD7D7D7, 1, 1, 0, 0};
    }
}

uint32_t GetCentredCaptionColour(int32_t face) { return face == 3 ? 0x6F6F6F : 0x000000; }

void DrawCaptionInFaceLook(UIWindow& window, const char* text, int32_t face, int32_t x, int32_t y, int32_t height,
                           int32_t bold, uint32_t colour, bool shadow) {
    const CaptionFaceLook look = GetCaptionFaceLook(face);
    // The light copy has to be drawn before the text, or it would cover part of it.
    if (shadow) {
        const int32_t lightBold = face == kDisabledFace ? 0 : bold;
        window.DrawTextAt(x + look.lightDx, y + look.lightDy, text, 0, 0, height, look.lightColour, lightBold, 0);
    }
    window.DrawTextAt(x + look.textDx, y + look.textDy, text, 0, 0, height, colour, bold, 0);
}

void DrawCentredCaptionInFaceLook(UIWindow& window, const char* text, int32_t face) {
    // The cast drops the fraction: a window 80 wide with a text 51 wide gives 14.5, so x is 14. A
    // text wider than the window gives a negative x and sticks out on both sides.
    const int32_t cx = static_cast<int32_t>((window.m_width - window.GetTextWidth(text, 0, 0, kPlainHeight, 0, 0)) * 0.5);
    const int32_t cy =
        static_cast<int32_t>((window.m_height - window.GetTextHeight(text, 0, 0, kPlainHeight, 0, 0)) * 0.5);
    DrawCaptionInFaceLook(window, text, face, cx, cy, kPlainHeight, 0, GetCentredCaptionColour(face), true);
}

UIBmpTextButton::UIBmpTextButton() = default;

UIBmpTextButton::~UIBmpTextButton() = default;

// The result points into m_styles, so it holds only until the next style is appended. Null tells
// OnDraw to use the plain centred caption.
const BmpTextStyle* UIBmpTextButton::FindStyle(int32_t key) const {
    for (const BmpTextStyle& style : m_styles) {
        if (style.key == key) return &style;
    }
    return nullptr;
}

// A null text becomes an empty caption, which OnDraw skips. Styles already added keep the
// positions computed for the earlier caption.
void UIBmpTextButton::SetCaption(const char* text) {
    m_caption = text != nullptr ? text : "";
    Invalidate();
}

void UIBmpTextButton::AddText(int32_t key, int32_t height, uint32_t colour, bool bold, bool shadow, int32_t x,
                              int32_t y) {
    // The first style of a face wins; a later call with the same key changes nothing.
    if (FindStyle(key) != nullptr) return;
    // The initialiser follows the field order of BmpTextStyle, where x and y come before height,
    // unlike in the parameter list.
    BmpTextStyle style{key, x, y, height, static_cast<uint8_t>(bold), colour, static_cast<uint8_t>(shadow)};
    if (x == kCentred) {
        const int32_t width = GetTextWidth(m_caption.c_str(), 0, 0, height, bold, 0);
        style.x = static_cast<int32_t>((m_width - width) * 0.5);
    }
    if (y == kCentred) {
        const int32_t textHeight = GetTextHeight(m_caption.c_str(), 0, 0, height, bold, 0);
        style.y = static_cast<int32_t>((m_height - textHeight) * 0.5);
    }
    m_styles.push_back(style);
}

void UIBmpTextButton::DrawStyledCaption(int32_t face, const BmpTextStyle& style) {
    DrawCaptionInFaceLook(*this, m_caption.c_str(), face, style.x, style.y, style.height, style.bold, style.colour,
                          style.shadow == 1);
}

void UIBmpTextButton::DrawCentredCaption(int32_t face) { DrawCentredCaptionInFaceLook(*this, m_caption.c_str(), face); }

void UIBmpTextButton::OnDraw() {
    ClearDC(kDCColourKey);
    // Being disabled overrides the state, so a disabled button looks up style 3 even if it was
    // hovered or pressed.
    const int32_t face = m_disabled ? kDisabledFace : m_state;
    if (m_disabled) {
        DrawBitmap(0, 0, LoadUIBitmap(m_disabledBitmap.c_str()), true);
    } else {
        DrawBitmap(0, 0, CurrentFace(), true);
    }
    // The caption shows on the disabled face and on the faces of states 0 to 2.
    const bool captionShown = m_disabled || (m_state >= kStateNormal && m_state <= kStatePressed);
    if (captionShown && !m_caption.empty()) {
        if (const BmpTextStyle* style = FindStyle(face)) {
            DrawStyledCaption(face, *style);
        } else {
            DrawCentredCaption(face);
        }
    }
    InvalidateParentIfAsked();
}

void UIBmpTextButton2::DrawOneText(const BmpButtonText& record) {
    const char* text = record.text.c_str();
    int32_t x = record.x;
    int32_t y = record.y;
    // The centred position goes into a local and the record keeps its marker, so a text or size
    // changed later is centred anew.
    if (x == kCentred)
        x = static_cast<int32_t>((m_width - GetTextWidth(text, 0, 0, record.height, record.bold, 0)) * 0.5);
    if (y == kCentred)
        y = static_cast<int32_t>((m_height - GetTextHeight(text, 0, 0, record.height, record.bold, 0)) * 0.5);
    // The disabled look keeps the raised light copy and greys the text.
    const int32_t face = m_state == kDisabledFace ? 0 : m_state;
    const CaptionFaceLook look = GetCaptionFaceLook(face);
    if (record.shadow == 1)
        DrawTextAt(x + look.lightDx, y + look.lightDy, text, 0, 0, record.height, look.lightColour,
                   record.bold, 0);
    const uint32_t colour = m_state == kDisabledFace ? 0xADADAD : record.colour;
    DrawTextAt(x + look.textDx, y + look.textDy, text, 0, 0, record.height, colour, record.bold, 0);
}

void UIBmpTextButton2::OnDraw() {
    // Set before drawing because DrawOneText tests m_state, not m_disabled. The value stays 3
    // after the button is enabled, until something such as OnMouseMove sets another state.
    if (m_disabled) m_state = kDisabledFace;
    UIBitmapButton::OnDraw();
    if (m_state < kStateNormal || m_state > kDisabledFace) return;
    for (const BmpButtonText& record : m_texts) DrawOneText(record);
}
