/*
 * Shows the roulette board, turns its buttons into requests to the server and lets the pointer
 * inspect the prizes. The state of the game, such as the stage, the running spin, the waiting
 * prize and the counters, is read from CRoulletteMgr at each use, so a change there shows up with
 * the next paint or frame step. The window's own share is small: whether a spin may be requested,
 * and the cell last hit by the pointer. In one sprite mode animated overlays are laid over the
 * plain buttons, and a press on them is passed on as the command of the button below.
 */
#include "ui/windows/feature1/UIRoulletteWnd.h"

#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "net/CMorConnection.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/feature1/CRoulletteMgr.h"

namespace {

constexpr const char* kRouletteFolder = "유저인터페이스\\basic_interface\\roullette\\";
constexpr const char* kRouletteBackground = "roulletteBG.bmp";
constexpr const char* kRouletteArrow = "stageArrow.bmp";

constexpr int32_t kRouletteMsgTitle = 2641;
constexpr int32_t kRouletteMsgSpinning = 2640;
constexpr int32_t kRouletteMsgPrizeTip = 2683;
constexpr int32_t kRouletteMsgStartTip = 2684;
constexpr int32_t kRouletteMsgOptions = 2600;
constexpr uint32_t kRouletteSpinningColour = 0x6464FF;

constexpr int32_t kRouletteRows = 7;
constexpr int32_t kRouletteTopStage = 6;
constexpr int32_t kRouletteBackgroundTop = 17;
// Parked controls wait outside the window.
constexpr int32_t kRouletteParked = -100;
constexpr int32_t kRouletteStartX = 339;
constexpr int32_t kRoulettePrizeX = 203;
constexpr int32_t kRouletteButtonY = 398;
constexpr int32_t kRouletteOverlaySize = 99;
constexpr int32_t kRouletteArrowOverlayWidth = 35;
constexpr int32_t kRouletteArrowOverlayHeight = 40;
// The arrow beside the row being played, and the preview of the next one.
constexpr int32_t kRouletteArrowX = 482;
constexpr int32_t kRouletteArrowY = 344;
constexpr int32_t kRoulettePreviewX = 480;
constexpr int32_t kRoulettePreviewY = 337;
constexpr int32_t kRouletteCounterX = 575;
constexpr int32_t kRouletteCounterYs[3] = {134, 218, 302};
constexpr int32_t kRouletteCounterWidth = 25;
constexpr int32_t kRouletteCounterHeight = 12;
// The cells: row r lies at y = 344 - 40 r, its cell c at x = (r + c) 36 + 159.
constexpr int32_t kRouletteCellX = 159;
constexpr int32_t kRouletteCellY = 344;
constexpr int32_t kRouletteHitLeft = 158;
constexpr int32_t kRouletteHitRight = 185;
constexpr int32_t kRouletteHitHeight = 26;
constexpr int32_t kRouletteBalloonX = 155;
constexpr int32_t kRouletteBalloonY = 330;
// The won prize and the selected prize, and their hover areas.
constexpr int32_t kRouletteWonX = 189;
constexpr int32_t kRouletteWonY = 145;
constexpr int32_t kRouletteSelectedX = 60;
constexpr int32_t kRouletteSelectedY = 135;
constexpr int32_t kRouletteTintGrey = 0;
// The areas over the won and the selected prize that show their balloons,
// and where the balloons point.
struct RouletteHoverArea {
    int32_t left, top, right, bottom;
    int32_t balloonX, balloonY;
};
constexpr RouletteHoverArea kRouletteWonArea = {186, 143, 216, 173, 186, 130};
constexpr RouletteHoverArea kRouletteSelectedArea = {60, 133, 88, 163, 57, 121};

CRoulletteMgr* RouletteState() { return CRoulletteMgr::GetInstance(); }

// Without a manager these answer no, and the stage is 0, so callers need no null test of their
// own.
bool IsSpinning() { return RouletteState() != nullptr && RouletteState()->m_spinning != 0; }
bool IsPrizePending() { return RouletteState() != nullptr && RouletteState()->m_prizePending != 0; }
bool IsClimbOver() { return RouletteState() != nullptr && RouletteState()->m_stopFlag != 0; }
int32_t PlayedStage() { return RouletteState() != nullptr ? RouletteState()->m_stage : 0; }

// Decides in OnCreate whether the overlays are made and in OnProcess which way the frame step
// goes.
bool UsesButtonOverlays() { return GetClientState().m_spriteMode == UIRoulletteWnd::kOverlaySpriteMode; }

std::string RoulettePath(const char* name) { return std::string(kRouletteFolder) + name; }

// Takes a control out of sight without destroying it, so it can simply be moved back. At -100 even
// an overlay of 99 pixels ends before the window's edge.
void ParkControl(UIWindow* control) {
    if (control != nullptr) control->Move(kRouletteParked, kRouletteParked);
}

void RedrawControl(UIWindow* control) {
    if (control != nullptr) control->Invalidate();
}

// Each row starts one cell pitch further right than the row below it, which gives the board its
// slanted left side. Row 2, column 1 lies at x = 3 * 36 + 159 = 267 and y = 344 - 80 = 264.
int32_t BoardCellX(int32_t row, int32_t column) { return (row + column) * CRoulletteMgr::kCellPitch + kRouletteCellX; }
int32_t BoardRowY(int32_t row) { return kRouletteCellY - CRoulletteMgr::kRowPitch * row; }

// Both ends count as inside.
bool InsideRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

bool InsideArea(const RouletteHoverArea& area, int32_t x, int32_t y) {
    return InsideRange(x, area.left, area.right) && InsideRange(y, area.top, area.bottom);
}

// Without a connection the packet is dropped silently. The length covers the two bytes of the
// packet code as well.
void SendRoulettePacket(const uint8_t* bytes, int32_t length) {
    if (CMorConnection* connection = CMorConnection::GetInstance()) connection->Send(length, bytes);
}

}  // namespace

// Null when the window is not open, so callers must test the result.
UIRoulletteWnd* OpenRoulletteWnd() {
    return dynamic_cast<UIRoulletteWnd*>(g_windowMgr.GetWindow(UIRoulletteWnd::kWindowId));
}

UIRoulletteWnd::UIRoulletteWnd() { m_id = kWindowId; }

UIRoulletteWnd::~UIRoulletteWnd() = default;

void UIRoulletteWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    MakeCloseButton("", 0);
    // The buttons and overlays start parked; PlaceButtons and ProcessOverlays bring them in when
    // the state of the game allows it.
    m_startButton = MakeButton("StartRoullette_a.bmp", "StartRoullette_b.bmp", kStartButtonId);
    if (UsesButtonOverlays()) {
        m_startOverlay = MakeOverlay("roullette\\Start.spr", "roullette\\Start.act", kRouletteOverlaySize,
                                     kRouletteOverlaySize);
        m_prizeOverlay = MakeOverlay("roullette\\GetWinPrize.spr", "roullette\\GetWinPrize.act",
                                     kRouletteOverlaySize, kRouletteOverlaySize);
        m_arrowOverlay = MakeOverlay("roullette\\stageArrow.spr", "roullette\\stageArrow.act",
                                     kRouletteArrowOverlayWidth, kRouletteArrowOverlayHeight);
    }
    m_prizeButton = MakeButton("GetWinPrize_a.bmp", "GetWinPrize_b.bmp", kGetPrizeButtonId);
    // One text per counter, in the order A, B, C that OnDraw uses. They must exist before the
    // first paint, which writes to them without a null test.
    for (int32_t n = 0; n < 3; ++n) {
        auto* text = new UIStaticText();
        text->Create(kRouletteCounterWidth, kRouletteCounterHeight);
        text->Move(kRouletteCounterX, kRouletteCounterYs[n]);
        text->SetTextColor(0, 0, 0);
        AddChild(text);
        m_counterTexts[n] = text;
    }
}

UIBitmapButton* UIRoulletteWnd::MakeButton(const char* normal, const char* pressed, int32_t id) {
    auto* button = new UIBitmapButton();
    const std::string normalPath = RoulettePath(normal);
    // States 0 and 1 share one picture, so pointing at the plain button does not change its look.
    // The pictures come before Create because they determine the button's size.
    button->SetBitmapName(normalPath.c_str(), 0);
    button->SetBitmapName(normalPath.c_str(), 1);
    button->SetBitmapName(RoulettePath(pressed).c_str(), 2);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(kRouletteParked, kRouletteParked);
    button->m_id = id;
    AddChild(button);
    return button;
}

UISpriteButton* UIRoulletteWnd::MakeOverlay(const char* sprite, const char* action, int32_t w, int32_t h) {
    auto* overlay = new UISpriteButton();
    overlay->SetSpriteName(sprite);
    overlay->SetActName(action);
    overlay->Create(w, h);
    overlay->Move(kRouletteParked, kRouletteParked);
    overlay->m_action = 0;
    overlay->m_motion = 0;
    // The animation runs even while the overlay is parked, so it does not start afresh each time
    // the overlay is moved in.
    overlay->m_animate = 1;
    AddChild(overlay);
    return overlay;
}

// ---- Commands ----

intptr_t UIRoulletteWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
    // Lets others ask for a repaint after they have changed the roulette's state.
    if (message == kMsgRedraw) {
        Invalidate();
        return 0;
    }
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    switch (a1) {
        case kCloseButtonId:
            Close();
            return 0;
        case kStartButtonId:
            RequestSpin();
            return 0;
        case kGetPrizeButtonId:
            // The low byte of a2 goes out as the choice in the prize request.
            RequestPrize(static_cast<uint8_t>(a2 & 0xFF));
            return 0;
        default:
            // Other command ids end here and do not reach the frame window.
            return 0;
    }
}

// A running spin keeps the window open; closing it tells the server (the
// window manager sends the close request and resets the board).
void UIRoulletteWnd::Close() {
    if (IsSpinning()) {
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kRouletteMsgSpinning),
                            static_cast<intptr_t>(kRouletteSpinningColour));
        return;
    }
    g_windowMgr.DeleteWindow(kWindowId);
}

void UIRoulletteWnd::RequestSpin() {
    // The flag allows one request each time it is set: it drops to 0 after sending, so further
    // clicks do nothing until it is 1 again.
    if (m_startEnabled != 1) return;
    // The packet code goes out low byte first: a code of 0x1234 would be sent as 0x34, 0x12.
    const uint8_t packet[] = {static_cast<uint8_t>(kSpinRequest & 0xFF), static_cast<uint8_t>(kSpinRequest >> 8)};
    SendRoulettePacket(packet, static_cast<int32_t>(sizeof(packet)));
    m_startEnabled = 0;
}

void UIRoulletteWnd::RequestPrize(uint8_t choice) {
    // Only a waiting prize can be asked for. The pending state is not cleared here, so it holds
    // until the manager's state changes.
    if (!IsPrizePending()) return;
    const uint8_t packet[] = {static_cast<uint8_t>(kPrizeRequest & 0xFF), static_cast<uint8_t>(kPrizeRequest >> 8),
                              choice};
    SendRoulettePacket(packet, static_cast<int32_t>(sizeof(packet)));
}

// ---- Drawing ----

int32_t UIRoulletteWnd::ArrowRowOffset() {
    // Tells how many rows above the current stage the preview arrow belongs. Without a waiting
    // prize the counters are tried in a fixed order: C above 0 gives 0, then B from 10 gives 2,
    // then A from 10 gives 4. With A 12, B 4 and C 0 the result is 4.
    const CRoulletteMgr* roulette = RouletteState();
    if (roulette == nullptr) return 0;
    // A waiting prize points one row up, unless the stage is already the top one, 6, or the stop
    // flag is set.
    if (roulette->m_prizePending != 0) return roulette->m_stage + 1 < kRouletteRows && roulette->m_stopFlag == 0 ? 1 : 0;
    if (roulette->m_counterC > 0) return 0;
    if (roulette->m_counterB >= 10) return 2;
    if (roulette->m_counterA >= 10) return 4;
    return 0;
}

void UIRoulletteWnd::PlaceButtons() {
    // The steps build on each other: the start button is first placed by stage and counters, a
    // running spin then takes it away, and a waiting prize can bring it back. Changing the order
    // would change which rule wins. If no step applies to the start button, it keeps its last
    // place.
    const CRoulletteMgr* roulette = RouletteState();
    if (roulette == nullptr) return;
    const bool belowTop = roulette->m_stage != kRouletteTopStage;
    const bool hasCoins = roulette->m_counterC > 0 || roulette->m_counterB >= 10 || roulette->m_counterA >= 10;
    if (belowTop && hasCoins) m_startButton->Move(kRouletteStartX, kRouletteButtonY);
    if (roulette->m_spinning != 0) {
        ParkControl(m_startButton);
        ParkControl(m_arrowOverlay);
    }
    if (roulette->m_prizePending != 0) {
        m_prizeButton->Move(kRoulettePrizeX, kRouletteButtonY);
        // With a prize waiting, the start button is shown below the top stage whatever the
        // counters hold.
        if (belowTop) m_startButton->Move(kRouletteStartX, kRouletteButtonY);
    } else {
        ParkControl(m_prizeButton);
        ParkControl(m_prizeOverlay);
    }
}

void UIRoulletteWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kRouletteMsgTitle), 0);
    DrawBitmap(0, kRouletteBackgroundTop, LoadUIBitmap(RoulettePath(kRouletteBackground).c_str()), false);
    const CRoulletteMgr* roulette = RouletteState();
    const int32_t counters[3] = {roulette != nullptr ? roulette->m_counterA : 0,
                                 roulette != nullptr ? roulette->m_counterB : 0,
                                 roulette != nullptr ? roulette->m_counterC : 0};
    // The counters read 0 when there is no manager.
    for (int32_t n = 0; n < 3; ++n) m_counterTexts[n]->SetTextWithEllipsis(std::to_string(counters[n]).c_str());
    // The arrow marks the played row during a spin and while a prize waits, but not once the stop
    // flag is set. For stage 3 it is drawn at y = 344 - 120 = 224.
    if (IsSpinning() || (IsPrizePending() && !IsClimbOver()))
        DrawBitmap(kRouletteArrowX, BoardRowY(PlayedStage()), LoadUIBitmap(RoulettePath(kRouletteArrow).c_str()), true);
    // Buttons are placed as part of painting, so a change of state moves them only after the
    // window has been invalidated.
    PlaceButtons();
    DrawPrizes();
}

void UIRoulletteWnd::DrawPrizes() {
    CRoulletteMgr* roulette = RouletteState();
    if (roulette == nullptr) return;
    // Only the row being played has its items in full colour. With no spin running and no prize
    // waiting, the whole board is drawn tinted.
    const bool playing = roulette->m_spinning != 0 || roulette->m_prizePending != 0;
    for (const auto& [cell, entry] : roulette->m_prizeList) {
        const int32_t x = BoardCellX(entry.row, entry.column);
        const int32_t y = BoardRowY(entry.row);
        if (playing && entry.row == roulette->m_stage) {
            DrawItemIcon(x, y, &entry.item, false, false);
        } else {
            DrawTintedItemIcon(kRouletteTintGrey, x, y, &entry.item, false, false);
        }
    }
    // A count of 0 stands for no item. The won prize also needs the pending state, whereas the
    // selected prize is drawn whenever it has a count.
    if (roulette->m_prizePending != 0 && roulette->m_wonPrize.m_count != 0)
        DrawItemIcon(kRouletteWonX, kRouletteWonY, &roulette->m_wonPrize, false, false);
    if (roulette->m_selectedPrize.m_count != 0)
        DrawItemIcon(kRouletteSelectedX, kRouletteSelectedY, &roulette->m_selectedPrize, false, false);
}

// ---- Frame work ----

void UIRoulletteWnd::OnProcess() {
    if (UsesButtonOverlays()) {
        ProcessOverlays();
    } else {
        ProcessWithoutOverlays();
    }
}

// The preview of the row the next spin plays, drawn into the window's own
// picture while the pointer is over the start button.
void UIRoulletteWnd::ProcessWithoutOverlays() {
    if (m_startButton->m_state != UIButton::kStateHover || m_startEnabled != 1) return;
    const CBitmapRes* arrow = LoadUIBitmap(RoulettePath(kRouletteArrow).c_str());
    if (!IsSpinning() && !IsPrizePending()) {
        // When idle, the offset from ArrowRowOffset is added to the stage: at stage 0 with an
        // offset of 2 the arrow goes to y = 337 - 80 = 257.
        DrawBitmap(kRoulettePreviewX, kRoulettePreviewY - CRoulletteMgr::kRowPitch * (ArrowRowOffset() + PlayedStage()), arrow,
                   true);
    } else if (IsPrizePending() && !IsClimbOver()) {
        // With a prize waiting, the next spin plays the row above: from stage 3 the arrow goes to
        // y = 337 - 160 = 177.
        DrawBitmap(kRoulettePreviewX, kRoulettePreviewY - CRoulletteMgr::kRowPitch * (PlayedStage() + 1), arrow, true);
    }
    // Taking the hover state back keeps this from running again on the next frame, unless the
    // button has been set to hover anew.
    m_startButton->m_state = UIButton::kStateNormal;
}

void UIRoulletteWnd::ProcessOverlays() {
    // The sprite mode is read on every call but the overlays are made only in OnCreate, so they
    // can be null here if the mode has changed since the window was opened.
    if (m_startOverlay == nullptr || m_prizeOverlay == nullptr || m_arrowOverlay == nullptr) return;
    // Pointing at the plain button brings the animated overlay in on top of it. From then on the
    // overlay receives the press, which is handled further down.
    if (m_startButton->m_state == UIButton::kStateHover && m_startEnabled == 1) {
        if (!IsSpinning() && !IsPrizePending()) {
            m_startOverlay->Move(kRouletteStartX, kRouletteButtonY);
            m_startOverlay->SetToolTip(MsgStr(kRouletteMsgStartTip));
            m_arrowOverlay->Move(kRoulettePreviewX,
                                 kRoulettePreviewY - CRoulletteMgr::kRowPitch * (ArrowRowOffset() + PlayedStage()));
        } else if (IsPrizePending() && !IsClimbOver()) {
            // With a prize waiting, only the arrow is brought in and the start overlay is not
            // moved here.
            m_arrowOverlay->Move(kRoulettePreviewX, kRoulettePreviewY - CRoulletteMgr::kRowPitch * (PlayedStage() + 1));
        }
        m_startButton->m_state = UIButton::kStateNormal;
    }
    if (m_startOverlay->m_state == UIButton::kStatePressed) {
        // The pressed state is replaced at once so that one press is not handled again on the next
        // frame.
        m_startOverlay->m_state = 3;
        ParkControl(m_startOverlay);
        m_startOverlay->SetToolTip("");
        // Sent as the plain button's own command, so the test of m_startEnabled in RequestSpin
        // applies to the overlay as well.
        SendMsg(this, kWndMsgCommand, kStartButtonId);
        m_startButton->m_state = UIButton::kStatePressed;
    }
    // The prize button gets the same treatment, and a press on its overlay passes through the
    // pending test in RequestPrize.
    if (m_prizeButton->m_state == UIButton::kStateHover) {
        m_prizeOverlay->Move(kRoulettePrizeX, kRouletteButtonY);
        m_prizeOverlay->SetToolTip(MsgStr(kRouletteMsgPrizeTip));
        m_prizeButton->m_state = UIButton::kStateNormal;
    }
    if (m_prizeOverlay->m_state == UIButton::kStatePressed) {
        m_prizeOverlay->m_state = 3;
        ParkControl(m_prizeOverlay);
        m_prizeOverlay->SetToolTip("");
        SendMsg(this, kWndMsgCommand, kGetPrizeButtonId);
        m_prizeButton->m_state = UIButton::kStatePressed;
    }
    const CMode* mode = g_modeHost.GetCurrentMode();
    // The pointing cursor serves as the sign that the pointer is over a control. Without a current
    // mode the answer is no, so the overlays are parked.
    const bool overControl = mode != nullptr && mode->GetCursorType() == UIButton::kPointingCursor;
    if (!overControl || IsSpinning()) {
        ParkControl(m_startOverlay);
        ParkControl(m_prizeOverlay);
        ParkControl(m_arrowOverlay);
        // The window is repainted so that no picture of a parked overlay stays behind.
        Invalidate();
    }
    // Invalidated on each pass to keep the animations moving: the prize overlay only while a prize
    // waits, the other two only while no spin is running.
    if (IsPrizePending()) RedrawControl(m_prizeOverlay);
    if (!IsSpinning()) {
        RedrawControl(m_startOverlay);
        RedrawControl(m_arrowOverlay);
    }
}

// ---- Mouse ----

void UIRoulletteWnd::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {}

ITEM_RECORD UIRoulletteWnd::ItemAtPoint(int32_t x, int32_t y) {
    // The cell found is also left in m_hitRow and m_hitColumn, which ItemUnderPointer uses to
    // place the balloon. They are cleared first, so a miss does not keep the cell of an earlier
    // call.
    m_hitRow = 0;
    m_hitColumn = 0;
    int32_t row = -1;
    for (int32_t r = 0; r < kRouletteRows; ++r) {
        // The hit bands are 26 high on a pitch of 40, so they never overlap: row 2 covers y 264 to
        // 290, row 1 304 to 330, and y 300 hits nothing.
        if (InsideRange(y, BoardRowY(r), BoardRowY(r) + kRouletteHitHeight)) {
            row = r;
            break;
        }
    }
    if (row < 0) return ITEM_RECORD();
    m_hitRow = row;
    int32_t column = -1;
    // Each row has one column fewer than the row below it. In row 2, column 1 covers x from 158 +
    // 36 * 3 = 266 to 293, so the point (270, 270) hits that cell.
    for (int32_t c = 0; c <= CRoulletteMgr::kLastColumnOfStage0 - row; ++c) {
        const int32_t left = kRouletteHitLeft + CRoulletteMgr::kCellPitch * (row + c);
        if (InsideRange(x, left, left + kRouletteHitRight - kRouletteHitLeft)) {
            column = c;
            break;
        }
    }
    if (column < 0) return ITEM_RECORD();
    m_hitColumn = column;
    const CRoulletteMgr* roulette = RouletteState();
    if (roulette == nullptr) return ITEM_RECORD();
    for (const auto& [cell, entry] : roulette->m_prizeList) {
        if (entry.row == row && entry.column == column) return entry.item;
    }
    // A cell without a prize gives an empty record; callers test the count and not the cell.
    return ITEM_RECORD();
}

ITEM_RECORD UIRoulletteWnd::ItemUnderPointer(int32_t x, int32_t y, int32_t& pointX, int32_t& pointY) {
    // Has to come first, since the balloon's position below is worked out from the cell this call
    // stores. Row 2, column 1 gives the point (3 * 36 + 155, 330 - 80), that is (263, 250).
    ITEM_RECORD item = ItemAtPoint(x, y);
    pointX = (m_hitRow + m_hitColumn) * CRoulletteMgr::kCellPitch + kRouletteBalloonX;
    pointY = kRouletteBalloonY - CRoulletteMgr::kRowPitch * m_hitRow;
    const CRoulletteMgr* roulette = RouletteState();
    if (roulette == nullptr) return item;
    if (InsideArea(kRouletteWonArea, x, y)) {
        pointX = kRouletteWonArea.balloonX;
        pointY = kRouletteWonArea.balloonY;
        // Without a waiting prize the item stays as the board lookup left it. The cells at this
        // height start at x 338, well to the right of this area, so that is an empty record.
        if (roulette->m_prizePending != 0) item = roulette->m_wonPrize;
    }
    if (InsideArea(kRouletteSelectedArea, x, y)) {
        pointX = kRouletteSelectedArea.balloonX;
        pointY = kRouletteSelectedArea.balloonY;
        // The selected prize needs no pending state; if there is none, its count of 0 makes the
        // callers stop.
        item = roulette->m_selectedPrize;
    }
    return item;
}

void UIRoulletteWnd::OnMouseHover(int32_t x, int32_t y) {
    int32_t pointX = 0;
    int32_t pointY = 0;
    const ITEM_RECORD item = ItemUnderPointer(x, y, pointX, pointY);
    CMode* mode = g_modeHost.GetCurrentMode();
    // A count of 0 means there is nothing to describe under the pointer.
    if (item.m_count == 0 || mode == nullptr) return;
    int32_t screenX = 0;
    int32_t screenY = 0;
    // The balloon is placed in screen coordinates, so the window's own position is added to the
    // point found inside it.
    GetGlobalCoor(screenX, screenY);
    std::string text = item.GetDisplayName();
    if (item.m_identified != 0 && item.m_optionCount != 0) {
        // The result goes into a string of its own, because the format call still reads the old
        // text while it writes.
        std::string withOptions;
        CheckedFormat(withOptions, MsgStr(kRouletteMsgOptions), {text.c_str(), static_cast<int32_t>(item.m_optionCount)});
        text = withOptions;
    }
    mode->ShowBalloonText(text.c_str(), screenX + pointX, screenY + pointY, GetClientState().GetItemNameColor(item), 0);
}

void UIRoulletteWnd::OnRBtnDown(int32_t x, int32_t y) {
    int32_t pointX = 0;
    int32_t pointY = 0;
    ITEM_RECORD item = ItemUnderPointer(x, y, pointX, pointY);
    if (item.m_count == 0) return;
    // The message carries the address of a local record, which is valid only until this method
    // returns. The receiver must copy whatever it wants to keep.
    if (UIWindow* description = g_windowMgr.MakeWindow(kItemInfoWnd))
        description->SendMsg(this, kWndMsgSetItem, reinterpret_cast<intptr_t>(&item));
}
