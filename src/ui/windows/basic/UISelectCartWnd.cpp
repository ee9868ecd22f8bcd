/*
 * Offers cart styles as sprite buttons and sends the chosen one to the game mode. The offer is
 * kept in m_styles, which OnCreate fills from the base level and SetStylesFromList replaces from a
 * message; AddButtonsAndFit then builds the buttons and sets the height from it. A click comes
 * back as a button id, which Choose turns into a style, checks against m_styles and sends together
 * with m_requestValue before it removes the window.
 */
#include "ui/windows/basic/UISelectCartWnd.h"

#include <algorithm>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "resource/CBitmapRes.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UISpriteButton.h"

namespace {

// Style i (1 to 9) is offered while the base level is above the i-th value.
constexpr int32_t kCartLevelThresholds[] = {0, 40, 65, 80, 90, 100, 110, 120, 130};
// The newest style comes above this base level.
constexpr int32_t kCartNewestStyle = 13;
constexpr int32_t kCartNewestStyleLevel = 100;
constexpr int32_t kCartButtonSize = 100;
// Less than the button width, so neighbours overlap by 30 pixels before their shifts: the fifth
// column starts at 280 and ends at 380.
constexpr int32_t kCartColumnWidth = 70;
constexpr int32_t kCartRowPitch = 82;
constexpr int32_t kCartFirstRowY = 28;
constexpr const char* kCartCornerLeft = "유저인터페이스\\sysboxs_ld.bmp";
constexpr const char* kCartCornerRight = "유저인터페이스\\sysboxs_rd.bmp";

struct CartButtonShift {
    int32_t dx = 0;
    int32_t dy = 0;
};

// Each cart picture sits differently in its 100 x 100 button.
CartButtonShift ShiftOfCartStyle(int32_t style) {
    switch (style) {
        case 1:
        case 2:
        case 10:
            return {0, -13};
        case 4:
            return {18, -10};
        case 5:
            return {15, -5};
        case 6:
        case 7:
        case 8:
        case 9:
            return {13, 0};
        case 11:
            return {16, -13};
        case 12:
            return {0, -23};
        case 13:
            return {4, -10};
        default:
            return {};
    }
}

}  // namespace

UISelectCartWnd::UISelectCartWnd() = default;

UISelectCartWnd::~UISelectCartWnd() = default;

std::string UISelectCartWnd::GetCartSpriteName(int32_t style) {
    switch (style) {
        case 0:
            return "NOTHING_CART";
        case 1:
            return "손수레";
        case 10:
            return "선물상자카트";
        case 11:
            return "포링싣은카트";
        case 12:
            return "포링카트";
        case 13:
            return "마도카트";
        default:
            break;
    }
    // Style 1 has the bare name, so the numbers lag one behind: style 2 ends in 1 and style 9 in
    // 8.
    if (style >= 2 && style <= 9) return "손수레" + std::to_string(style - 1);
    return {};
}

std::vector<int32_t> UISelectCartWnd::StylesForBaseLevel(int32_t level) {
    std::vector<int32_t> styles;
    for (int32_t style = 1; style <= 9; ++style) {
        // The thresholds rise, so the first one not passed ends the list. The level must be above
        // the value: level 40 gives style 1 only, level 41 gives 1 and 2, and level 0 gives none.
        if (level <= kCartLevelThresholds[style - 1]) break;
        styles.push_back(style);
    }
    // Tested apart from the loop, so this style can follow a gap: level 101 gives 1 to 6 and then
    // 13.
    if (level > kCartNewestStyleLevel) styles.push_back(kCartNewestStyle);
    return styles;
}

void UISelectCartWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    MakeCloseButton("", 0);
    m_styles = StylesForBaseLevel(GetClientState().m_baseLevel);
    AddButtonsAndFit();
}

void UISelectCartWnd::AddButtonsAndFit() {
    for (size_t i = 0; i < m_styles.size(); ++i) AddCartButton(static_cast<int32_t>(i), m_styles[i]);
    // With nothing to offer the window keeps its present height.
    if (m_styles.empty()) return;
    const auto count = static_cast<int32_t>(m_styles.size());
    // Rounds up to whole rows: 5 styles give 4 / 5 + 1 = 1 row and a height of 98, 6 styles give 2
    // rows and 196.
    Resize(m_width, ((count - 1) / kStylesPerRow + 1) * kRowHeight);
}

void UISelectCartWnd::AddCartButton(int32_t position, int32_t style) {
    const CartButtonShift shift = ShiftOfCartStyle(style);
    // Position 6 is column 1 of row 1, at 70, 110 before the shift; style 4 there moves by 18, -10
    // to 88, 100.
    const int32_t x = (position % kStylesPerRow) * kCartColumnWidth + shift.dx;
    const int32_t y = (position / kStylesPerRow) * kCartRowPitch + kCartFirstRowY + shift.dy;
    const std::string path = "이팩트\\" + GetCartSpriteName(style);
    auto* button = new UISpriteButton();
    button->SetSpriteName((path + ".spr").c_str());
    button->SetActName((path + ".act").c_str());
    button->Create(kCartButtonSize, kCartButtonSize);
    button->Move(x, y);
    button->m_action = 0;
    button->m_motion = 0;
    // The id carries the style and not the position, so Choose gets the style back by subtraction.
    button->m_id = kStyleButtonBase + style;
    AddChild(button);
}

// ---- Messages ----

intptr_t UISelectCartWnd::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2,
                                  intptr_t a3, intptr_t /*a4*/) {
    switch (message) {
        case kWndMsgCommand:
            Choose(static_cast<int32_t>(a1));
            return 0;
        case kMsgSetStyles:
            SetStylesFromList(reinterpret_cast<const uint8_t*>(a1), static_cast<int32_t>(a2),
                              static_cast<int32_t>(a3));
            return 0;
        default:
            // Enter and Escape do nothing here.
            return 0;
    }
}

void UISelectCartWnd::Choose(int32_t buttonId) {
    if (buttonId == kCloseButtonId) {
        g_windowMgr.DeleteWindow(kWindowId);
        return;
    }
    const int32_t style = buttonId - kStyleButtonBase;
    // Any id that does not stand for an offered style ends here: 9005 means style 5 and goes on
    // only if m_styles holds 5.
    if (std::find(m_styles.begin(), m_styles.end(), style) == m_styles.end()) return;
    // Without a game mode nothing is sent, yet the window still closes. The request value is 0
    // unless a style list brought another.
    if (CMode* mode = g_modeHost.GetGameMode()) mode->SendMsg(kModeMsgCartStyle, style, m_requestValue, 0, 0);
    g_windowMgr.DeleteWindow(kWindowId);
}

// The server's list may name styles this client has no picture for: they
// are left out, so that no button shows them and they cannot be chosen.
void UISelectCartWnd::SetStylesFromList(const uint8_t* list, int32_t count, int32_t value) {
    // The close button is a child too and goes with the old style buttons, so it has to be made
    // again.
    DestroyChildren();
    MakeCloseButton("", 0);
    m_styles.clear();
    m_requestValue = value;
    if (list != nullptr) {
        for (int32_t i = 0; i < count; ++i) {
            // The byte is read as signed, so 0xFF becomes -1 and fails the range check. A style
            // listed twice is kept twice and gets two buttons.
            const auto style = static_cast<int32_t>(static_cast<int8_t>(list[i]));
            if (style >= 0 && style <= kLastStyle) m_styles.push_back(style);
        }
    }
    AddButtonsAndFit();
}

// ---- Mouse and drawing ----

void UISelectCartWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Only the title bar drags the window; the buttons take their own clicks.
    if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
}

void UISelectCartWnd::OnDraw() {
    const int32_t top = DrawTitleBar(true, MsgStr(kTitleMsg), 0);
    DrawPanelBack(top, 0, "");
    // The corners come after the panel, which would otherwise cover them. Their places follow
    // m_height, and so the number of rows.
    if (const CBitmapRes* left = LoadUIBitmap(kCartCornerLeft))
        DrawBitmap(0, m_height - left->GetHeight(), left, true);
    if (const CBitmapRes* right = LoadUIBitmap(kCartCornerRight))
        DrawBitmap(m_width - right->GetWidth(), m_height - right->GetHeight(), right, true);
}
