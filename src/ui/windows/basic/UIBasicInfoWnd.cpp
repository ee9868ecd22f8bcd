/*
 * Draws the player's basic information panel in a folded and an expanded form and handles its
 * buttons. The window's height is the fold state: ApplyLayout sets it, places or parks the child
 * controls and moves the windows hanging below, and OnDraw picks the matching painter. Button
 * presses and title double clicks arrive as command messages in SendMsg, which passes them to
 * OnCommand. Text is built from the shared client state when drawn, while the experience bars hold
 * values pushed into them. AdoptPlacement has to supply a record before SaveInfo has anywhere to
 * write.
 */
#include "ui/windows/basic/UIBasicInfoWnd.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "resource/StringUtils.h"
#include "script/MsgStr.h"
#include "ui/CSnapMgr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBarGraph.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/basic/BasicWindowAids.h"

namespace {

constexpr int32_t kBasicInfoMsgPlacement = 34;
constexpr int32_t kBasicInfoMsgRefresh = 60;
constexpr int32_t kTitleRowHeight = 17;
// Added to the y of the lower rows of the expanded layout.
constexpr int32_t kRowOffset = 13;
constexpr uint32_t kBasicInfoBlack = 0;
constexpr uint32_t kBasicInfoWhite = 0xFFFFFF;
constexpr uint32_t kBasicInfoRed = 0x0000FF;
constexpr int32_t kBasicInfoOffScreen = -100;
// Parks an experience bar left of the window: a bar 112 wide at x -200 ends at -88, so its y no
// longer matters.
constexpr int32_t kHiddenBarX = -200;

// The windows the buttons open and close.
constexpr int32_t kStatusWnd = 11;
constexpr int32_t kEscOptionWnd = 155;
constexpr int32_t kItemWnd = 8;
constexpr int32_t kEquipWnd = 10;
constexpr int32_t kSkillListWnd = 37;
constexpr int32_t kMessengerTabWnd = 69;
constexpr int32_t kWorldMapWnd = 140;
constexpr int32_t kQuestWnd = 321;
constexpr int32_t kGuildWnd = 59;
constexpr int32_t kChatRoomMakeWnd = 27;
constexpr int32_t kShortcutBarWnd = 36;
constexpr int32_t kCartItemWnd = 40;
constexpr int32_t kItemMergeWnd = 227;
// Closed, in this order, by the close-all button.
constexpr int32_t kMainWindows[] = {11, 13, 8, 321, 10, 69, 27, 30, 37, 38, 88, 86, 87, 40, 59};

constexpr int32_t kMsgBasicInfoTitle = 238;
constexpr int32_t kMsgNoShopWithChatRoom = 587;
constexpr int32_t kServiceEnglish = 1;
constexpr int32_t kServicePortuguese = 12;
constexpr int32_t kServiceKorean = 0;
constexpr int32_t kServiceWithSmallJobName = 14;

constexpr const char* kExpandedBackground = "유저인터페이스\\basic_interface\\basewin_bg2.bmp";

// The mounted jobs whose folded level line is drawn smaller in service type 0.
bool HasLongMountedJobName(int32_t job) { return (job >= 4046 && job <= 4049) || (job >= 4239 && job <= 4244); }

// printf-style text with the format checked by the compiler.
std::string BasicInfoText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string BasicInfoText(const char* format, ...) {
    char buffer[256];
    va_list values;
    va_start(values, format);
    std::vsnprintf(buffer, sizeof buffer, format, values);
    va_end(values);
    return buffer;
}

}  // namespace

UIBasicInfoWnd::UIBasicInfoWnd() = default;

bool UIBasicInfoWnd::WantsFullRedraw() { return true; }

void UIBasicInfoWnd::SaveInfo() {
    // Without an adopted record there is nowhere to save. The fold state has no field of its own:
    // the stored height carries it, while isShow keeps the flag of the button bar below and not of
    // this window.
    if (m_placement == nullptr) return;
    m_placement->x = m_x;
    m_placement->y = m_y;
    m_placement->w = m_width;
    m_placement->h = m_height;
    m_placement->isShow = m_showButtonBar ? 1 : 0;
}

void UIBasicInfoWnd::OnCreate(int32_t w, int32_t h) {
    const CClientState& state = GetClientState();
    MakeBaseButton();
    UIBitmapButton* fold = MakeMiniButton("Alt+V, Ctrl+V", w);
    fold->Move(w - 14, 3);

    m_nameText = new UIStaticText();
    m_nameText->Create(w - 20, 15);
    m_nameText->Move(9, 23);
    m_nameText->SetFont(0, 12, 0, 0);
    m_nameText->SetTextWithEllipsis(state.m_charName.c_str());
    AddChild(m_nameText);

    auto addGauge = [this](const int32_t* value, const int32_t* maximum) {
        auto* gauge = new UIBarGraphPlayer();
        gauge->Create(135, 9);
        // The gauge is given addresses inside the client state, not numbers, so the two fields
        // must stay in place while the gauge lives.
        gauge->SetValueSource(value, maximum);
        gauge->Move(kBasicInfoOffScreen, kBasicInfoOffScreen);
        AddChild(gauge);
        return gauge;
    };
    m_hpGauge = addGauge(&state.m_playerStatus.m_gaugeA[0], &state.m_playerStatus.m_gaugeA[1]);
    m_spGauge = addGauge(&state.m_playerStatus.m_gaugeB[0], &state.m_playerStatus.m_gaugeB[1]);

    auto addExpBar = [this](int32_t y, int64_t value, int64_t maximum) {
        auto* bar = new UIINT64BarGraph();
        bar->Create(112, 6);
        bar->m_noLowColor = 1;
        // These are copies of the current numbers, so later experience changes need another
        // SetValues call, as ApplyLayout and RefreshExperienceBars make.
        bar->SetValues(value, maximum);
        bar->Move(84, y);
        AddChild(bar);
        return bar;
    };
    m_baseExpBar = addExpBar(89, state.m_baseExp, state.m_baseExpNeeded);
    m_jobExpBar = addExpBar(99, state.m_jobExp, state.m_jobExpNeeded);

    // Comes last because ApplyLayout uses the name text, both gauges and both bars without null
    // tests; for the folded and expanded heights it also replaces the provisional positions given
    // above.
    ApplyLayout(h);
}

void UIBasicInfoWnd::PlaceNameText(int32_t width, int32_t x, int32_t y) {
    // The width must change before the text is set, since the ellipsis is fitted to it; the full
    // name is handed over again so that a name cut for a narrow layout can grow back.
    m_nameText->Resize(width, 15);
    m_nameText->SetTextWithEllipsis(GetClientState().m_charName.c_str());
    m_nameText->Move(x, y);
}

// Any height but the folded and the expanded one moves only the menu icon window.
void UIBasicInfoWnd::ApplyLayout(int32_t height) {
    CClientState& state = GetClientState();
    UIWindow* buttonBar = g_windowMgr.GetWindow(kButtonBarWnd);
    if (height == kFoldedHeight) {
        Resize(m_width, kFoldedHeight);
        if (buttonBar != nullptr) buttonBar->SetShow(0);
        MoveUnderWindow(buttonBar);
        PlaceNameText(m_width - 30, 17, 3);
        m_hpGauge->Move(kBasicInfoOffScreen, kBasicInfoOffScreen);
        m_spGauge->Move(kBasicInfoOffScreen, kBasicInfoOffScreen);
        m_baseExpBar->Move(kBasicInfoOffScreen, kBasicInfoOffScreen);
        m_jobExpBar->Move(kBasicInfoOffScreen, kBasicInfoOffScreen);
    } else if (height == kExpandedHeight) {
        Resize(m_width, kExpandedHeight);
        if (buttonBar != nullptr) buttonBar->SetShow(1);
        MoveUnderWindow(buttonBar);
        m_hpGauge->Move(35, 40 + kRowOffset);
        m_spGauge->Move(35, 55 + kRowOffset);
        PlaceNameText(m_width - 20, 9, 22);
        const int32_t job = state.GetMountedJob();
        m_baseExpBar->SetValues(state.m_baseExp, state.m_baseExpNeeded);
        m_jobExpBar->SetValues(state.m_jobExp, state.m_jobExpNeeded);
        if (state.m_baseLevel == state.GetBaseLevelCap(job)) {
            m_baseExpBar->Move(kHiddenBarX, 78);
        } else {
            m_baseExpBar->Move(85, 76 + kRowOffset);
        }
        if (state.GetStatusValue(CClientState::kStatusJobLevel) < state.GetJobLevelCap(job)) {
            m_jobExpBar->Move(85, 88 + kRowOffset);
        } else {
            m_jobExpBar->Move(kHiddenBarX, 88);
        }
    }
    MoveUnderWindow(g_windowMgr.GetWindow(kMenuIconWnd));
    Invalidate();
}

void UIBasicInfoWnd::MoveHangingWindows() {
    MoveUnderWindow(g_windowMgr.GetWindow(kMenuIconWnd));
    MoveUnderWindow(g_windowMgr.GetWindow(kButtonBarWnd));
}

void UIBasicInfoWnd::MoveUnderWindow(UIWindow* hanging) {
    if (hanging == nullptr) return;
    int32_t x = 0;
    int32_t y = 0;
    GetGlobalCoor(x, y);
    hanging->Move(x, y + m_height);
}

// ---- Values ----

double UIBasicInfoWnd::ExperiencePercent(int64_t experience, int64_t nextLevel, bool atMaxLevel) {
    if (atMaxLevel) return 100.0;
    if (experience < 0) experience = 0;
    // A missing requirement would divide by zero, so experience + 1 stands in for it: an
    // experience of 50 gives 50 / 51, which ends as 98.0.
    if (nextLevel <= 0) nextLevel = experience + 1;
    // Cutting to whole tenths instead of rounding keeps an unfinished level from reading as 100.0:
    // 1999 of 2000 is 999.5 per mille, cut to 999 and returned as 99.9.
    const double permille = std::trunc(static_cast<double>(experience) / static_cast<double>(nextLevel) * 1000.0);
    return permille * 0.1;
}

bool UIBasicInfoWnd::IsLowGauge(int32_t value, int32_t maximum) {
    // A zero maximum never counts as low, which also avoids the division. The limit is strict: 24
    // of 100 is low, 25 of 100 is not.
    if (maximum == 0) return false;
    return static_cast<double>(value) * 100.0 / static_cast<double>(maximum) < 25.0;
}

bool UIBasicInfoWnd::IsOverWeight(int32_t weight, int32_t maximum, int32_t overWeightPercent) {
    // Until the server names a threshold nobody is overweight.
    if (overWeightPercent <= 0) return false;
    // A maximum of 0 or less becomes 1 so the division holds, and the product is taken in 64 bits.
    // The quotient is cut before comparing: with a threshold of 50 and a maximum of 2000, a weight
    // of 1000 is over but 999 gives 49 and is not.
    const int64_t divisor = maximum < 2 ? 1 : maximum;
    return int64_t{weight} * 100 / divisor >= overWeightPercent;
}

// ---- Drawing ----

void UIBasicInfoWnd::RefreshExperienceBars() {
    const CClientState& state = GetClientState();
    if (m_baseExpBar != nullptr) m_baseExpBar->SetValues(state.m_baseExp, state.m_baseExpNeeded);
    if (m_jobExpBar != nullptr) m_jobExpBar->SetValues(state.m_jobExp, state.m_jobExpNeeded);
    Invalidate();
}

void UIBasicInfoWnd::OnDraw() {
    // The gauges write the HP and SP numbers: they draw again with the window.
    for (UIWindow* gauge : {static_cast<UIWindow*>(m_hpGauge), static_cast<UIWindow*>(m_spGauge)}) {
        if (gauge != nullptr) gauge->m_needRedraw = 1;
    }
    if (IsExpanded()) {
        DrawExpanded();
    } else {
        DrawFolded();
    }
}

int32_t UIBasicInfoWnd::DrawGaugeText(int32_t x, const char* label, int32_t value, int32_t maximum, bool withDot) {
    const std::string text = BasicInfoText(withDot ? "%s. %d / %d" : "%s %d / %d", label, value, maximum);
    const uint32_t colour = IsLowGauge(value, maximum) ? kBasicInfoRed : kBasicInfoBlack;
    DrawTextAt(x, 36, text.c_str(), 0, 1, 14, colour, 0, 0);
    // The returned x is where the next piece of the row begins, so the width is measured with the
    // same font arguments as the drawing.
    return x + GetTextWidth(text.c_str(), 0, 1, 14, 0, 0);
}

void UIBasicInfoWnd::DrawFolded() {
    CClientState& state = GetClientState();
    DrawPanelBack(kTitleRowHeight, m_width, nullptr);
    DrawTitleBar(false, "", m_width);

    const int32_t job = state.GetMountedJob();
    const bool atMaxLevel = state.m_baseLevel == state.GetBaseLevelCap(job);
    const double percent = ExperiencePercent(state.m_baseExp, state.m_baseExpNeeded, atMaxLevel);
    int32_t font = 1;
    int32_t height = 14;
    if (state.m_serviceType == kServiceKorean && HasLongMountedJobName(job)) {
        font = 0;
        height = 11;
    }
    const char* jobName = state.GetJobName(job, -1);
    int32_t x = 9;
    std::string line;
    if (state.m_serviceType == kServicePortuguese) {
        // This form casts the percentage to a whole number, so 45.7 prints as 45, and it skips the
        // width check below.
        line = BasicInfoText("Nv. %2d / %s / Nv. %2d / Exp. %lld %%", state.m_baseLevel, jobName, state.GetStatusValue(CClientState::kStatusJobLevel),
                          static_cast<long long>(percent));
    } else {
        line = BasicInfoText("Lv.%2d / %s / Lv.%2d / Exp. %.1lf %%", state.m_baseLevel, jobName, state.GetStatusValue(CClientState::kStatusJobLevel),
                          percent);
        // The 9 is the left margin. A line that would pass the right edge is rebuilt in a shorter
        // form and centred: in a window 220 wide, a text of 200 starts at 10, while one of 240
        // gives -10 and falls back to 3.
        if (GetTextWidth(line.c_str(), 0, font, height, 0, 0) + 9 > m_width) {
            line = BasicInfoText("Lv%2d / %s / Lv%2d / Exp%.1lf%%", state.m_baseLevel, jobName, state.GetStatusValue(CClientState::kStatusJobLevel),
                              percent);
            x = (m_width - GetTextWidth(line.c_str(), 0, font, height, 0, 0)) / 2;
            if (x < 0) x = 3;
        }
    }
    DrawTextAt(x, 20, line.c_str(), 0, font, height, kBasicInfoBlack, 0, 0);

    // The dotted labels go with the left margin of 9; a line that was moved to another x gets the
    // plain ones, matching its shorter wording.
    const bool withDot = x == 9;
    int32_t next = x;
    if (state.GetStatusValue(CClientState::kStatusMaxHp) != 0) {
        next = DrawGaugeText(next, "HP", state.GetStatusValue(CClientState::kStatusHp), state.GetStatusValue(CClientState::kStatusMaxHp), withDot);
        DrawTextAt(next, 36, " | ", 0, 1, 14, kBasicInfoBlack, 0, 0);
        next += GetTextWidth(" | ", 0, 1, 14, 0, 0);
    }
    if (state.GetStatusValue(CClientState::kStatusMaxSp) >= 0) DrawGaugeText(next, "SP", state.GetStatusValue(CClientState::kStatusSp), state.GetStatusValue(CClientState::kStatusMaxSp), withDot);
}

void UIBasicInfoWnd::DrawExpanded() {
    CClientState& state = GetClientState();
    DrawBitmap(0, 0, LoadUIBitmap(kExpandedBackground), false);
    DrawTitleBar(false, "", m_width);

    const int32_t job = state.GetMountedJob();
    const bool smallJobName =
        state.m_serviceType == kServiceKorean || state.m_serviceType == kServiceWithSmallJobName;
    DrawTextAt(9, 36, state.GetJobName(job, -1), 0, smallJobName ? 0 : 1, smallJobName ? 12 : 14, kBasicInfoBlack, 0,
               0);

    const char* title = state.m_serviceType == kServiceEnglish ? "Basic Info" : MsgStr(kMsgBasicInfoTitle);
    // The title is painted twice, white one pixel right and down and then black over it, which
    // leaves a light edge; the order decides which colour lies on top.
    DrawTextAt(18, 3, title, 0, 0, 12, kBasicInfoWhite, 0, 0);
    DrawTextAt(17, 2, title, 0, 0, 12, kBasicInfoBlack, 0, 0);

    DrawTextAt(17, 51, "HP", 0, 1, 14, kBasicInfoBlack, 0, 0);
    DrawTextAt(17, 65, "SP", 0, 1, 14, kBasicInfoBlack, 0, 0);
    if (state.GetStatusValue(CClientState::kStatusMaxHp) != 0) {
        // Multiplying in 64 bits keeps large HP values from overflowing: 30,000,000 * 100 does not
        // fit in 32 bits. The test above protects the division.
        const auto percent = static_cast<int32_t>(int64_t{state.GetStatusValue(CClientState::kStatusHp)} * 100 / state.GetStatusValue(CClientState::kStatusMaxHp));
        DrawTextAt(173, 51, BasicInfoText("%d%%", percent).c_str(), 0, 1, 14, kBasicInfoBlack, 0, 0);
    }
    if (state.GetStatusValue(CClientState::kStatusMaxSp) != 0) {
        const auto percent = static_cast<int32_t>(int64_t{state.GetStatusValue(CClientState::kStatusSp)} * 100 / state.GetStatusValue(CClientState::kStatusMaxSp));
        DrawTextAt(173, 65, BasicInfoText("%d%%", percent).c_str(), 0, 1, 14, kBasicInfoBlack, 0, 0);
    }

    const bool portuguese = state.m_serviceType == kServicePortuguese;
    DrawTextAt(17, 84, BasicInfoText(portuguese ? "Base. %d" : "Base Lv. %d", state.m_baseLevel).c_str(), 0, 1, 14,
               kBasicInfoBlack, 0, 0);
    DrawTextAt(17, 96, BasicInfoText(portuguese ? "Classe. %d" : "Job Lv. %d", state.GetStatusValue(CClientState::kStatusJobLevel)).c_str(), 0, 1, 14,
               kBasicInfoBlack, 0, 0);

    char money[kNumberCommaBufferSize];
    const std::string moneyText = BasicInfoText("Zido : %s", FormatNumberComma(state.m_money, money));
    DrawTextRightAligned(m_width - 5, 116, moneyText.c_str(), 0, 0, 12, kBasicInfoBlack, 0);
    const int32_t moneyWidth = GetTextWidth(moneyText.c_str(), 0, 0, 12, 0, 0);
    const std::string weightText =
        BasicInfoText(portuguese ? "Peso : %3d / %3d" : "Weight : %3d / %3d", state.GetStatusValue(CClientState::kStatusWeight), state.GetStatusValue(CClientState::kStatusMaxWeight));
    const uint32_t weightColour =
        IsOverWeight(state.GetStatusValue(CClientState::kStatusWeight), state.GetStatusValue(CClientState::kStatusMaxWeight), state.m_overWeightPercent) ? kBasicInfoRed : kBasicInfoBlack;
    // The weight ends 5 pixels left of the money text, whatever its length: with a window 220 wide
    // and money 80 wide, money spans 135 to 215 and the weight ends at 130.
    DrawTextRightAligned(m_width - moneyWidth - 10, 116, weightText.c_str(), 0, 0, 12, weightColour, 0);
}

// ---- Mouse ----

void UIBasicInfoWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Presses on the window from y 17 down go no further, so the base frame's handling starts only
    // from the title row.
    if (y < kTitleRowHeight) UIFrameWnd::OnLBtnDown(x, y);
}

void UIBasicInfoWnd::OnLBtnDblClk(int32_t /*x*/, int32_t y) {
    if (y < kTitleRowHeight) SendMsg(nullptr, kWndMsgCommand, kMiniButtonId);
}

void UIBasicInfoWnd::OnMouseMove(int32_t x, int32_t y) {
    // The base handler runs first because it may move the window; the hanging windows are then
    // placed from the new position.
    UIFrameWnd::OnMouseMove(x, y);
    MoveHangingWindows();
}

void UIBasicInfoWnd::OnMouseHover(int32_t x, int32_t y) {
    // The weight balloon answers only to the bottom-left strip, 100 wide and 20 high: in a window
    // 120 high that is x 0 to 99 and y 100 to 119.
    if (!IsExpanded() || x < 0 || x >= 100 || y < m_height - 20 || y >= m_height) return;
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return;
    const CClientState& state = GetClientState();
    const int32_t percent =
        state.GetStatusValue(CClientState::kStatusMaxWeight) != 0 ? static_cast<int32_t>(int64_t{state.GetStatusValue(CClientState::kStatusWeight)} * 100 / state.GetStatusValue(CClientState::kStatusMaxWeight)) : 0;
    int32_t screenX = 0;
    int32_t screenY = 0;
    GetGlobalCoor(screenX, screenY);
    mode->ShowBalloonText(BasicInfoText("Weight %d%%", percent).c_str(), screenX, screenY + m_height - 39, 0xFFFFFFFF,
                          0);
}

// ---- Messages ----

intptr_t UIBasicInfoWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            OnCommand(static_cast<int32_t>(a1));
            return 0;
        case kBasicInfoMsgPlacement:
            AdoptPlacement(dynamic_cast<BasicInfoPlacement*>(reinterpret_cast<WindowPlacement*>(a1)));
            return 0;
        case kBasicInfoMsgRefresh:
            if (!IsExpanded()) {
                // ApplyLayout hides the bar when folding, so a refresh in the folded form puts
                // back the saved choice; an expanded window leaves the bar as it is.
                if (UIWindow* buttonBar = g_windowMgr.GetWindow(kButtonBarWnd))
                    buttonBar->SetShow(m_showButtonBar ? 1 : 0);
            }
            Invalidate();
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIBasicInfoWnd::AdoptPlacement(BasicInfoPlacement* record) {
    // The pointer is kept, not a copy, and SaveInfo writes through it later, so the record must
    // outlive this window or be replaced by a null one first.
    m_placement = record;
    if (record == nullptr) return;
    if (!record->IsValid()) record->SetDefault();
    m_showButtonBar = record->isShow != 0;
    // The layout comes first because it sets m_height, which the bar's position below needs. It
    // also shows or hides the bar by fold state, so the saved flag has to be applied afterwards to
    // win.
    ApplyLayout(record->h);
    Move(record->x, record->y);
    if (UIWindow* buttonBar = g_windowMgr.GetWindow(kButtonBarWnd)) {
        buttonBar->Move(record->x, record->y + m_height);
        buttonBar->SetShow(m_showButtonBar ? 1 : 0);
    }
}

void UIBasicInfoWnd::OnCommand(int32_t id) {
    switch (id) {
        case kStatusButton:
            ToggleWindowById(kStatusWnd);
            break;
        case kOptionButton:
            ToggleWindowById(kEscOptionWnd);
            break;
        case kItemButton:
            ToggleWindowById(kItemWnd);
            break;
        case kEquipButton:
            ToggleWindowById(kEquipWnd);
            break;
        case kSkillButton:
            ToggleWindowById(kSkillListWnd);
            break;
        case kPartyButton:
            ToggleWindowById(kMessengerTabWnd);
            break;
        case kMiniButtonId:
            ToggleFold();
            break;
        case kChatRoomButton:
            OpenChatRoomMaking();
            break;
        case kMapButton:
            ToggleWindowById(kWorldMapWnd);
            break;
        case kCloseAllButton:
            CloseMainWindows();
            break;
        case kCartButton:
            ToggleCartItems();
            break;
        case kQuestButton:
            ToggleWindowById(kQuestWnd);
            break;
        case kGuildButton:
            ToggleWindowById(kGuildWnd);
            break;
        default:
            break;
    }
}

void UIBasicInfoWnd::ToggleFold() {
    // Taken before ApplyLayout overwrites m_height, for the choice of the new form and for the
    // distance the linked windows travel: going from 120 to 40 would move them by -80.
    const int32_t before = m_height;
    ApplyLayout(before == kFoldedHeight ? kExpandedHeight : kFoldedHeight);
    g_windowMgr.RecordWindowRect(this);
    g_windowMgr.BringToTop(this);
    if (m_height != before) CSnapMgr::GetInstance().MoveLinkedWindows(this, 0, m_height - before, 3);
}

void UIBasicInfoWnd::OpenChatRoomMaking() {
    // Makes the button a toggle: a successful delete means the window was open, and the call ends
    // there. Closing therefore works even in a state in which opening is refused.
    if (g_windowMgr.DeleteWindow(kChatRoomMakeWnd)) return;
    if (g_windowMgr.m_inChatRoom != 0) return;
    if (g_windowMgr.m_vendingShopOpen != 0 || g_windowMgr.m_buyingShopOpen != 0) {
        g_windowMgr.ModalMsgBox(MsgStr(kMsgNoShopWithChatRoom));
        return;
    }
    g_windowMgr.MakeWindow(kChatRoomMakeWnd);
}

void UIBasicInfoWnd::CloseMainWindows() {
    for (const int32_t id : kMainWindows) g_windowMgr.DeleteWindow(id);
    g_windowMgr.SetShowWindow(kShortcutBarWnd, false);
    ApplyLayout(kFoldedHeight);
    g_windowMgr.RecordWindowRect(this);
}

void UIBasicInfoWnd::ToggleCartItems() {
    // While the item merge window is open the button neither opens nor closes the cart. Otherwise
    // closing is tried before the value test, so an open cart window can still be closed at a
    // value of 0.
    if (g_windowMgr.IsWindowOpen(kItemMergeWnd)) return;
    if (g_windowMgr.DeleteWindow(kCartItemWnd)) return;
    if (GetClientState().m_cartValue > 0) g_windowMgr.MakeWindow(kCartItemWnd);
}

// The window manager's refresh of the layout after level changes.
void UIWindowMgr::ApplyBasicInfoLayout() {
    ++m_basicInfoLayoutCount;
    // Passing the current height keeps the fold state while positions and bars are worked out
    // again, which is how an expanded window hides a bar on reaching the level cap. The cast gives
    // null when the window is absent, and then only the counter changes.
    if (auto* window = dynamic_cast<UIBasicInfoWnd*>(GetWindow(kBasicInfoWnd))) window->ApplyLayout(window->m_height);
}
