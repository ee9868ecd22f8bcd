/*
 * Draws the character's status values and lets the player spend points to raise them. The figures
 * are read from the shared client state on each draw, and no copy is kept here. A click on a raise
 * button reaches Raise through SendMsg, which asks the current mode for the change;
 * PlaceRaiseButtons then shows the buttons whose cost the points can pay. The window folds to its
 * title bar and back, with m_unfoldedHeight holding the full height, and SaveInfo and
 * AdoptPlacement write and read position and fold state through a placement record.
 */
#include "ui/windows/basic/UIStatusWnd.h"

#include <cstdio>
#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "script/MsgStr.h"
#include "ui/CSnapMgr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"

namespace {

constexpr int32_t kStatusMsgPlacement = 34;
constexpr uint32_t kStatusBlack = 0;
constexpr uint32_t kStatusWhite = 0xFFFFFF;
constexpr int32_t kMsgStatusTitle = 105;
constexpr const char* kRaiseArrow = "유저인터페이스\\basic_interface\\arw_right.bmp";
constexpr const char* kStatusTitleBar = "유저인터페이스\\basic_interface\\titlebar_fix.bmp";
constexpr const char* kStatusBackground = "유저인터페이스\\basic_interface\\statwin_bg.bmp";
// Subtracted from the x of the statistic texts and of the hover cells.
constexpr int32_t kTextShift = 16;
// Subtracted from the x of the raise buttons and of the raise costs.
constexpr int32_t kButtonShift = 11;

// A hover cell: its anchor and the message it explains.
struct StatusHoverCell {
    int32_t x;
    int32_t y;
    int32_t message;
};
// HoverCellAt answers with an index into this table. Anchors in a column are 16 apart and a cell
// is 13 high, so cells do not overlap and their order does not affect which one is hit.
constexpr StatusHoverCell kStatusHoverCells[] = {
    {25, 22, 3112},   {25, 38, 3113},   {25, 54, 3114},   {25, 70, 3115},   {25, 86, 3116},  {25, 102, 3117},
    {128, 22, 3118},  {128, 38, 3124},  {128, 54, 3120},  {128, 70, 3121},  {128, 86, 3123}, {128, 102, 3122},
    {210, 22, 3119},  {210, 38, 3125},  {210, 54, 3126},  {210, 70, 3127}};

std::string StatusNumber(int32_t value) { return std::to_string(value); }

std::string StatusPair(int32_t first, int32_t second) {
    return std::to_string(first) + " + " + std::to_string(second);
}

}  // namespace

UIStatusWnd::UIStatusWnd() = default;

bool UIStatusWnd::WantsFullRedraw() { return true; }

void UIStatusWnd::SaveInfo() {
    if (m_placement == nullptr) return;
    m_placement->x = m_x;
    m_placement->y = m_y;
    m_placement->w = m_width;
    m_placement->h = m_height;
    // The two heights together carry the fold state: a folded window saves different values in h
    // and orgHeight, and AdoptPlacement takes that difference as folded.
    m_placement->orgHeight = m_unfoldedHeight;
}

void UIStatusWnd::OnCreate(int32_t w, int32_t h) {
    MakeBaseButton();
    MakeCloseButton("Alt+A", w);
    MakeMiniButton("Ctrl+A", w);
    for (int32_t row = 0; row < kRowCount; ++row) {
        auto* button = new UIBitmapButton();
        // The three faces share one picture, so the arrow looks the same in each of those states.
        for (int32_t face = 0; face < 3; ++face) button->SetBitmapName(kRaiseArrow, face);
        button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
        // Only the y lasts: PlaceRaiseButtons sets a new x later and reuses m_y.
        button->Move(90 - kButtonShift, kFoldedHeight + kRowOffsets[static_cast<size_t>(row)]);
        // The ids follow the row order without gaps, which lets SendMsg get the row back by
        // subtraction.
        button->m_id = kFirstRaiseButton + row;
        AddChild(button);
        m_raiseButtons[static_cast<size_t>(row)] = button;
    }
    m_unfoldedHeight = h;
}

// A cost of 0 marks a value that cannot be raised; without the first test it would pass with any
// number of points from 0 up. A cost of 3 passes with exactly 3 points.
bool UIStatusWnd::CanRaise(int32_t cost, int32_t statusPoints) { return cost != 0 && statusPoints >= cost; }

// A delay of 500 gives 150. The division drops the remainder, so 505 gives 149.
int32_t UIStatusWnd::AttackSpeedOf(int32_t attackDelay) { return (2000 - attackDelay) / 10; }

int32_t UIStatusWnd::HoverCellAt(int32_t x, int32_t y) {
    int32_t index = 0;
    for (const StatusHoverCell& cell : kStatusHoverCells) {
        // The cell anchored at 25, 22 covers x from 9 to 36 and y from 28 to 40.
        if (x >= cell.x - kTextShift && x < cell.x + 12 && y >= cell.y + 6 && y < cell.y + 19) return index;
        ++index;
    }
    return -1;
}

// The buttons do not watch the client state. After a change of points or costs kMsgStatusChanged
// has to be sent, or the arrows keep showing the old choice.
void UIStatusWnd::PlaceRaiseButtons() {
    const CClientState& state = GetClientState();
    for (int32_t row = 0; row < kRowCount; ++row) {
        UIBitmapButton* button = m_raiseButtons[static_cast<size_t>(row)];
        const int32_t cost = state.GetStatusValue(CClientState::kStatusFirstRaiseCost + row);
        // A button that cannot be used is moved to the hidden x and not destroyed, so the pointers
        // in m_raiseButtons stay good and the row can come back.
        button->Move(CanRaise(cost, state.GetStatusValue(CClientState::kStatusPoints)) ? kRaiseButtonX : kHiddenRaiseButtonX, button->m_y);
    }
    Invalidate();
}

void UIStatusWnd::Raise(int32_t row) {
    const CClientState& state = GetClientState();
    // A click that the points cannot pay for ends here, before any request goes out.
    if (state.GetStatusValue(CClientState::kStatusPoints) < state.GetStatusValue(CClientState::kStatusFirstRaiseCost + row)) return;
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(kModeMsgRaiseStatus, kFirstStatusNumber + row, 1, 0);
    SendMsg(nullptr, kMsgStatusChanged);
}

// ---- Drawing ----

void UIStatusWnd::OnDraw() {
    DrawBitmap(0, 0, LoadUIBitmap(kStatusTitleBar), false);
    // The white copy lies one pixel right of and below the black one and gives the title a light
    // edge. It has to come first, or it would cover the black text.
    DrawTextAt(17, 4, MsgStr(kMsgStatusTitle), 0, 0, 12, kStatusWhite, 0, 0);
    DrawTextAt(16, 3, MsgStr(kMsgStatusTitle), 0, 0, 12, kStatusBlack, 0, 0);
    // Folded, the window is just its title bar, so the rest is skipped.
    if (m_height == kFoldedHeight) return;
    DrawBitmap(0, kFoldedHeight, LoadUIBitmap(kStatusBackground), false);
    DrawRows();
    DrawDerivedValues();
}

void UIStatusWnd::DrawRows() {
    const CClientState& state = GetClientState();
    for (int32_t row = 0; row < kRowCount; ++row) {
        const auto index = static_cast<size_t>(row);
        const int32_t y = 16 + kRowOffsets[index];
        const int32_t value = state.m_statusBase[index];
        const int32_t bonus = state.m_statusBonus[index];
        DrawTextAt(54 - kTextShift, y, StatusNumber(value).c_str(), 0, 1, 14, kStatusBlack, 0, 0);
        // A base value of 100 or more needs room for a third digit: the plus then moves from x 51
        // to 56 and the bonus from 58 to 62, both 2 pixels lower. A bonus of 0 draws neither.
        if (bonus != 0 && value < 100) {
            DrawTextAt(51, y, "+", 0, 1, 14, kStatusBlack, 0, 0);
            DrawTextAt(58, y, StatusNumber(bonus).c_str(), 0, 1, 14, kStatusBlack, 0, 0);
        } else if (bonus != 0) {
            DrawTextAt(56, y + 2, "+", 0, 1, 10, kStatusBlack, 0, 0);
            DrawTextAt(62, y + 2, StatusNumber(bonus).c_str(), 0, 1, 12, kStatusBlack, 0, 0);
        }
        DrawTextRightAligned(114 - kButtonShift, y, StatusNumber(state.GetStatusValue(CClientState::kStatusFirstRaiseCost + static_cast<int32_t>(index))).c_str(), 0, 1, 14,
                             kStatusBlack, 0);
    }
}

void UIStatusWnd::DrawDerivedValues() {
    const CClientState& state = GetClientState();
    // d1 to d14 of the status packet.
    auto d = [&state](int32_t n) { return state.GetStatusValue(CClientState::kStatusFirstDerived + n - 1); };
    auto right = [this](int32_t x, int32_t y, const std::string& text) {
        DrawTextRightAligned(x, y, text.c_str(), 0, 1, 14, kStatusBlack, 0);
    };
    right(192, 21, StatusPair(d(1), d(2)));
    // The only pair whose second number has the lower index; the other pairs read upwards.
    right(192, 37, StatusPair(d(4), d(3)));
    right(192, 53, StatusNumber(d(9)));
    right(192, 69, StatusNumber(d(12)));
    right(273, 21, StatusPair(d(5), d(6)));
    right(273, 37, StatusPair(d(7), d(8)));
    right(273, 53, StatusPair(d(10), d(11)));
    // d(13) is an attack delay, so a smaller value from the state shows as a larger number here.
    right(273, 69, StatusNumber(AttackSpeedOf(d(13))));
    right(273, 85, StatusNumber(state.GetStatusValue(CClientState::kStatusPoints)));
    if (!state.m_guildName.empty())
        DrawTextRightAligned(273, 101, state.m_guildName.c_str(), 0, 0, 12, kStatusBlack, 0);
}

// ---- Mouse ----

void UIStatusWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y < kFoldedHeight) UIFrameWnd::OnLBtnDown(x, y);
}

void UIStatusWnd::OnLBtnDblClk(int32_t /*x*/, int32_t y) {
    // Sends the mini button's own command, so a double click on the title and that button fold the
    // window by the same path.
    if (y <= 16) SendMsg(nullptr, kWndMsgCommand, kMiniButtonId);
}

void UIStatusWnd::OnMouseHover(int32_t x, int32_t y) {
    const int32_t cell = HoverCellAt(x, y);
    // -1 means that no cell was hit, and it must not be used as an index below.
    if (cell < 0) return;
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return;
    const StatusHoverCell& hover = kStatusHoverCells[cell];
    int32_t screenX = 0;
    int32_t screenY = 0;
    GetGlobalCoor(screenX, screenY);
    // The balloon takes screen coordinates, hence the window's origin is added: for the cell at
    // 25, 22 it appears 9 pixels right of and 9 below the window's corner.
    mode->ShowBalloonText(MsgStr(hover.message), screenX + hover.x - kTextShift, screenY + hover.y - 13, 0xFFFFFFFF,
                          1);
}

// ---- Messages ----

intptr_t UIStatusWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                              intptr_t a4) {
    switch (message) {
        case kWndMsgCommand: {
            const auto id = static_cast<int32_t>(a1);
            if (id == kCloseButtonId) {
                g_windowMgr.DeleteWindow(kWindowId);
            } else if (id == kMiniButtonId) {
                ToggleFold();
            } else if (id >= kFirstRaiseButton && id < kFirstRaiseButton + kRowCount) {
                Raise(id - kFirstRaiseButton);
            }
            return 0;
        }
        case kStatusMsgPlacement:
            // The sender must pass a WindowPlacement pointer, as the cast back from the integer
            // relies on that type. A record of another kind turns into null here; the window then
            // keeps no record and SaveInfo writes nothing.
            AdoptPlacement(dynamic_cast<StatusWndPlacement*>(reinterpret_cast<WindowPlacement*>(a1)));
            return 0;
        case kMsgStatusChanged:
            PlaceRaiseButtons();
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIStatusWnd::ToggleFold() {
    const int32_t before = m_height;
    if (m_height == kFoldedHeight) {
        Resize(m_width, m_unfoldedHeight);
    } else {
        // Kept before the resize, which replaces m_height; unfolding needs this value.
        m_unfoldedHeight = m_height;
        Resize(m_width, kFoldedHeight);
    }
    g_windowMgr.RecordWindowRect(this);
    g_windowMgr.BringToTop(this);
    // The difference is negative on folding and positive on unfolding, so linked windows are
    // shifted by exactly the change in height. With no change they are left alone.
    if (m_height != before) CSnapMgr::GetInstance().MoveLinkedWindows(this, 0, m_height - before, 3);
}

void UIStatusWnd::AdoptPlacement(StatusWndPlacement* record) {
    m_placement = record;
    if (record == nullptr) return;
    // Comes before the fields are read, so the heights and position below are the defaults if the
    // record was invalid.
    if (!record->IsValid()) record->SetDefault();
    if (record->h != record->orgHeight) {
        // The present height is taken as the full one, not the record's, so the window must still
        // be unfolded when a folded record arrives.
        m_unfoldedHeight = m_height;
        Resize(m_width, kFoldedHeight);
    }
    // OnCreate leaves the arrows at their starting x; this puts them where the current points and
    // costs require.
    SendMsg(nullptr, kMsgStatusChanged);
    Move(record->x, record->y);
}
