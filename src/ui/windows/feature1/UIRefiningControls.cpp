/*
 * Draws the three buttons and the notice line of the refining window and keeps the small state
 * they need. The owner sets cost, rate and success flag on a button, and the next OnDraw shows
 * them; a changed success flag also needs UpdateBitmaps to load the matching faces. The notice
 * holds a shown text and a steady text: a timed notice replaces only the first, and OnProcess must
 * be called regularly to bring the second back.
 */
#include "ui/windows/feature1/UIRefiningControls.h"

#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr int32_t kRefiningCaptionMsg = 2966;
constexpr int32_t kRefiningReturnMsg = 2973;
constexpr int32_t kRefiningAgainMsg = 3241;
constexpr int32_t kRefiningRateMsg = 3285;

constexpr uint32_t kRefiningCaptionColour = 0x3E1B12;
constexpr uint32_t kRefiningDisabledCaptionColour = 0x94644A;
constexpr uint32_t kRefiningSuccessCaptionColour = 0x0E1C1F;
constexpr uint32_t kRefiningAgainDisabledColour = 0x6F4333;
constexpr uint32_t kRefiningWhite = 0xFFFFFF;
constexpr uint32_t kRefiningBlack = 0x000000;
constexpr uint32_t kNoticeHighlightColour = 0x2E15CA;
constexpr uint32_t kNoticeColour = 0xC4281C;
constexpr uint32_t kNoticeBackground = 0xFFFF00FF;

constexpr int32_t kNoticeIconWidth = 18;
constexpr int32_t kNoticeLineHeight = 11;
constexpr int32_t kRefineCostRight = 83;

constexpr const char* kNoticeIcon = "유저인터페이스\\refining_renewal\\ico_notice.bmp";

uint32_t RefiningNow() { return platform::GetClock().TimeGetTime(); }

// Text is drawn one pixel lower while a button is pressed.
int32_t PressShift(const UIButton& button) { return button.m_state == UIButton::kStatePressed ? 1 : 0; }

// `text` centred across the button at y, at font height `height`.
void DrawRefiningCaption(UIButton& button, const char* text, int32_t y, int32_t height, uint32_t colour,
                         int32_t measureHeight) {
    // measureHeight may differ from the drawing height, and it decides the centring: the refine
    // button measures at 13 but draws at 12. The half pixel is cut off, so a text 61 wide on a
    // button 100 wide starts at 19.
    const int32_t width = button.GetTextWidth(text, 0, 0, measureHeight, 0, 0);
    const int32_t x = static_cast<int32_t>((button.m_width - width) * 0.5);
    button.DrawTextAt(x, y + PressShift(button), text, 0, 0, height, colour, 0, 0);
}

// The faces of a return or again button of the given look; the button is
// sized to its largest bitmap.
void LoadResultFaces(UIBitmapButton& button, const char* kindName, bool success) {
    const std::string stem = std::string("유저인터페이스\\refining_renewal\\bt_refining_") + kindName + "_" +
                             (success ? "success" : "fail");
    // The maxima start from zero so that the Resize below follows the faces loaded here and not a
    // larger look loaded earlier.
    button.m_maxBitmapWidth = 0;
    button.m_maxBitmapHeight = 0;
    button.SetBitmapName((stem + "_normal.bmp").c_str(), UIButton::kStateNormal);
    button.SetBitmapName((stem + "_normal.bmp").c_str(), UIButton::kStateHover);
    button.SetBitmapName((stem + "_press.bmp").c_str(), UIButton::kStatePressed);
    button.Resize(button.m_maxBitmapWidth, button.m_maxBitmapHeight);
    button.Invalidate();
}

// SetActive of the refine and again buttons.
void SetRefiningButtonActive(UIButton& button, bool active) {
    // A button about to be hidden must not keep the mouse capture. The disabled flag and
    // visibility change together here; a caller wanting a visible but disabled button sets
    // m_disabled after activating it.
    if (!active) g_windowMgr.ReleaseCapture();
    button.m_disabled = !active;
    button.Invalidate();
    button.SetShow(active ? 1 : 0);
}

}  // namespace

// ---- Refine button ----

void UIRefining_BtnRefining::OnDraw() {
    UIBitmapButton::OnDraw();
    const char* caption = MsgStr(kRefiningCaptionMsg);
    DrawRefiningCaption(*this, caption, 11, 12, m_disabled ? kRefiningDisabledCaptionColour : kRefiningCaptionColour,
                        13);
    if (m_disabled) return;
    const std::string cost = std::to_string(m_cost);
    // The cost is right-aligned: its width is taken off the fixed right edge, so a number 30 wide
    // starts at 83 - 30 = 53.
    const int32_t width = GetTextWidth(cost.c_str(), 0, 0, 12, 1, 0);
    DrawTextAt(kRefineCostRight - width, 28 + PressShift(*this), cost.c_str(), 0, 0, 12, kRefiningWhite, 1, 0);
}

void UIRefining_BtnRefining::SetActive(bool active) { SetRefiningButtonActive(*this, active); }

// ---- Return button ----

void UIRefining_BtnReturn::OnDraw() {
    UIBitmapButton::OnDraw();
    DrawRefiningCaption(*this, MsgStr(kRefiningReturnMsg), 14, 12,
                        m_success ? kRefiningSuccessCaptionColour : kRefiningCaptionColour, 12);
}

void UIRefining_BtnReturn::UpdateBitmaps() { LoadResultFaces(*this, "return", m_success); }

// ---- Again button ----

void UIRefining_BtnAgain::OnDraw() {
    UIBitmapButton::OnDraw();
    // The success colour takes precedence, so a disabled button with the success look keeps it and
    // only the failure look changes colour when disabled.
    uint32_t colour = kRefiningCaptionColour;
    if (m_success)
        colour = kRefiningSuccessCaptionColour;
    else if (m_disabled)
        colour = kRefiningAgainDisabledColour;
    const char* caption = MsgStr(kRefiningAgainMsg);
    if (m_disabled) {
        DrawRefiningCaption(*this, caption, 14, 12, colour, 12);
        return;
    }
    // While enabled, the caption moves up from 14 to 9 to make room for the rate at 22 and the
    // cost at 38. If the rate text can't be formatted, the bare number is drawn.
    DrawRefiningCaption(*this, caption, 9, 12, colour, 12);
    std::string rate;
    if (!CheckedFormat(rate, MsgStr(kRefiningRateMsg), {FormatArg(static_cast<int32_t>(m_rate))}).IsOk())
        rate = std::to_string(m_rate);
    DrawRefiningCaption(*this, rate.c_str(), 22, 11, kRefiningBlack, 11);
    const std::string cost = std::to_string(m_cost);
    const int32_t width = GetTextWidth(cost.c_str(), 0, 0, 11, 1, 0);
    const int32_t x = static_cast<int32_t>((m_width - width) * 0.5);
    DrawTextAt(x, 38 + PressShift(*this), cost.c_str(), 0, 0, 11, kRefiningWhite, 1, 0);
}

void UIRefining_BtnAgain::SetActive(bool active) { SetRefiningButtonActive(*this, active); }

void UIRefining_BtnAgain::UpdateBitmaps() { LoadResultFaces(*this, "again", m_success); }

// ---- Notice line ----

void UIRefining_Notice::SetNotice(const std::string& text, uint32_t durationMs, bool highlight) {
    m_highlight = highlight;
    m_text = text;
    if (durationMs > 0) {
        // A second timed notice restarts the time. A hidden line is shown for the duration only,
        // which m_hideOnRevert remembers.
        m_revertTime = RefiningNow() + durationMs;
        if (m_isShown == 0) {
            SetShow(1);
            m_hideOnRevert = true;
        }
    } else {
        m_steadyText = text;
        m_steadyHighlight = highlight;
    }
    Invalidate();
    if (m_parent != nullptr) m_parent->Invalidate();
}

void UIRefining_Notice::OnProcess() {
    // Zero means that no revert is pending. A notice of 3000 ms set at 10000 is still shown at
    // 13000 and reverts on the first call after that.
    if (m_revertTime == 0 || RefiningNow() <= m_revertTime) return;
    m_revertTime = 0;
    if (m_hideOnRevert) {
        SetShow(0);
        m_hideOnRevert = false;
    }
    m_text = m_steadyText;
    m_highlight = m_steadyHighlight;
    Invalidate();
    if (m_parent != nullptr) m_parent->Invalidate();
}

void UIRefining_Notice::OnDraw() {
    ClearDC(kNoticeBackground);
    if (m_text.empty()) return;
    DrawBitmap(0, 3, LoadUIBitmap(kNoticeIcon), true);
    std::vector<std::string> lines;
    // The icon's column is taken off the wrapping width, and the lines are centred as a block: in
    // a height of 22, one line starts at (22 - 11) / 2 = 5 and two lines at 0.
    SplitColorTextLines(m_text.c_str(), lines, m_width - kNoticeIconWidth, 0, kNoticeLineHeight, 0);
    const int32_t count = static_cast<int32_t>(lines.size());
    const int32_t top = (m_height - kNoticeLineHeight * count) / 2;
    const uint32_t colour = m_highlight ? kNoticeHighlightColour : kNoticeColour;
    for (int32_t i = 0; i < count; ++i)
        DrawTextAt(kNoticeIconWidth, top + kNoticeLineHeight * i, lines[i].c_str(), 0, 0, kNoticeLineHeight, colour,
                   0, 0);
}
