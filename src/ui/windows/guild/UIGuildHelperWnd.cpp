/*
 * Runs a small panel whose buttons open and close two companion windows, found through the window
 * manager by id on each use instead of through kept pointers. Mouse handlers pass events to the
 * frame window and then adjust the name input: a press on the title bar fades it, a move places it
 * again, a release makes it opaque. The position comes in through the placement message and is
 * written back by SaveInfo.
 */
#include "ui/windows/guild/UIGuildHelperWnd.h"

#include <string>

#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"

namespace {

constexpr int32_t kHelperMsgTitle = 2074;
constexpr int32_t kHelperMsgIntro = 2075;
constexpr int32_t kHelperFontHeight = 12;
constexpr uint32_t kHelperTextColour = 0x000000;
constexpr int32_t kHelperIntroX = 15;
constexpr int32_t kHelperIntroY = 32;
constexpr int32_t kHelperButtonBarStyle = 2;
constexpr int32_t kHelperButtonBarRows = 2;
constexpr int32_t kHelperPanelTop = 17;
constexpr uint32_t kHelperOpaque = 255;

constexpr const char* kHelperBitmapFolder = "유저인터페이스\\guild_helper\\";

// A button of the panel from the guild helper bitmaps name, name_a and
// name_b (normal, hover, pressed), sized to its largest bitmap.
void AddHelperButton(UIWindow& parent, const char* name, int32_t id, int32_t x, int32_t y) {
    auto* button = new UIBitmapButton();
    const std::string base = std::string(kHelperBitmapFolder) + name;
    button->SetBitmapName((base + ".bmp").c_str(), 0);
    button->SetBitmapName((base + "_a.bmp").c_str(), 1);
    button->SetBitmapName((base + "_b.bmp").c_str(), 2);
    // The size is read from the bitmaps, so Create has to follow the three SetBitmapName calls.
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    parent.AddChild(button);
}

}  // namespace

UIGuildHelperWnd::UIGuildHelperWnd() { m_id = kWindowId; }

UIGuildHelperWnd::~UIGuildHelperWnd() = default;

void UIGuildHelperWnd::SaveInfo() {
    // There is no record until message 34 delivers one, and then nothing can be saved.
    if (m_placement == nullptr) return;
    m_placement->x = m_x;
    m_placement->y = m_y;
    m_placement->w = m_width;
    m_placement->h = m_height;
}

void UIGuildHelperWnd::OnCreate(int32_t w, int32_t h) {
    // The buttons share one line, 24 pixels above the bottom edge; OK is measured from the right
    // edge, so it follows the panel's width.
    const int32_t y = h - 24;
    AddHelperButton(*this, "btn_help", kHelpId, 8, y);
    AddHelperButton(*this, "create_guild", kCreateId, 70, y);
    AddHelperButton(*this, "btn_ok", kOkId, w - 52, y);
}

void UIGuildHelperWnd::DrawGuildSideFrame(int32_t titleMsg) {
    DrawTitleBar(true, MsgStr(titleMsg), 0);
    DrawPanelBack(kHelperPanelTop, m_width, nullptr);
    DrawButtonBar(kHelperButtonBarStyle, m_width, kHelperButtonBarRows);
}

void UIGuildHelperWnd::OnDraw() {
    DrawGuildSideFrame(kHelperMsgTitle);
    DrawTextAt(kHelperIntroX, kHelperIntroY, MsgStr(kHelperMsgIntro), 0, 0, kHelperFontHeight,
               kHelperTextColour, 0, 0);
}

void UIGuildHelperWnd::OnLBtnDown(int32_t x, int32_t y) {
    // A press at y 16 still reaches the frame window; at 17 it is dropped, so neither a drag nor a
    // fade starts.
    if (y > kTitleBarBottom) return;
    UIFrameWnd::OnLBtnDown(x, y);
    FadeNameInput(kDragAlpha);
}

void UIGuildHelperWnd::OnMouseMove(int32_t x, int32_t y) {
    // The frame window handles the move first, so the placement below reads the panel's new
    // position.
    UIFrameWnd::OnMouseMove(x, y);
    PlaceNameInputBeside();
}

void UIGuildHelperWnd::OnLBtnUp(int32_t x, int32_t y) {
    UIFrameWnd::OnLBtnUp(x, y);
    // Runs on each release, even when no drag took place; the target is then simply opaque again.
    FadeNameInput(kHelperOpaque);
}

intptr_t UIGuildHelperWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
    if (message == kMsgPlacement) {
        TakePlacement(reinterpret_cast<WindowPlacement*>(a1));
        return 0;
    }
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    switch (a1) {
        case kOkId:
            g_windowMgr.DeleteWindow(kTipWindowId);
            g_windowMgr.DeleteWindow(kCreateWindowId);
            // The panel itself goes last, since this code is running on it; no member is used
            // afterwards.
            g_windowMgr.DeleteWindow(kWindowId);
            return 0;
        case kHelpId:
            ToggleTips();
            return 0;
        case kCreateId:
            ToggleNameInput();
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIGuildHelperWnd::TakePlacement(WindowPlacement* record) {
    // A null record is stored too: the panel stays where it is and SaveInfo does nothing. An
    // invalid record is reset to its defaults before its position is used.
    m_placement = record;
    if (record == nullptr) return;
    if (!record->IsValid()) record->SetDefault();
    Move(record->x, record->y);
}

void UIGuildHelperWnd::ToggleTips() {
    // Whether the window exists is the toggle's only state, so closing the tips by another way
    // cannot leave it out of step.
    if (g_windowMgr.GetWindow(kTipWindowId) != nullptr) {
        g_windowMgr.DeleteWindow(kTipWindowId);
        return;
    }
    g_windowMgr.MakeWindow(kTipWindowId);
}

void UIGuildHelperWnd::ToggleNameInput() {
    if (g_windowMgr.GetWindow(kCreateWindowId) != nullptr) {
        g_windowMgr.DeleteWindow(kCreateWindowId);
        return;
    }
    g_windowMgr.MakeWindow(kCreateWindowId);
    // The input is looked up again by id, so a failed creation ends there quietly.
    PlaceNameInputBeside();
}

// A panel at x 100 that is 280 wide puts the input at 100 + 280 + 2 = 382, with the tops level.
void UIGuildHelperWnd::PlaceNameInputBeside() {
    UIWindow* input = g_windowMgr.GetWindow(kCreateWindowId);
    if (input == nullptr || input == this) return;
    // Placed as it is, without the frame windows' snapping, which would
    // close the gap against the panel.
    input->UIWindow::Move(m_x + m_width + kCompanionGap, m_y);
    g_windowMgr.RecordWindowRect(input);
}

void UIGuildHelperWnd::FadeNameInput(uint32_t alpha) {
    UIWindow* input = g_windowMgr.GetWindow(kCreateWindowId);
    if (input == nullptr) return;
    // Only the target and the start time are set here; nothing is drawn.
    input->m_targetAlpha = alpha;
    input->m_fadeStart = platform::GetClock().TimeGetTime();
}
