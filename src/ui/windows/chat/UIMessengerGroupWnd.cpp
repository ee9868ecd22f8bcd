/*
 * Builds, sizes, refills and scrolls the social list with its friend and party tabs. SendMsg is
 * the way in: a refresh copies the records into m_members, a layout message snaps the size and
 * moves the child controls, and scroll and HP messages go to their handlers. Entry n of m_members
 * shares its index with m_gauges[n] and m_jobIcons[n], so the list is capped at their count. Row
 * height, visible rows and scroll row together decide which entry lies under a point and where its
 * gauge sits. OnCreate has to run before a refresh or layout, which use child controls without
 * testing for all of them.
 */
#include "ui/windows/chat/UIMessengerGroupWnd.h"

#include <algorithm>
#include <cstdio>

#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "actor/CPc.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "ui/UIGameModeLink.h"
#include "script/MsgStr.h"
#include "ui/PartyWindowLock.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIGage.h"
#include "ui/controls/UIRadioBtn.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/chat/UIJobIconButton.h"

namespace {

// Message-table texts.
constexpr int32_t kMgwMsgFriendTabLabel = 102;
constexpr int32_t kMgwMsgPartyTabLabel = 103;
constexpr int32_t kMgwMsgWhisperTip = 99;
constexpr int32_t kMgwMsgNotSupportedTip = 100;
constexpr int32_t kMgwMsgFriendFirstTip = 98;
constexpr int32_t kMgwMsgPartyBoardTip = 3514;
constexpr int32_t kMgwMsgPartyOptionsTip = 101;
constexpr int32_t kMgwMsgExpelTip = 97;
constexpr int32_t kMgwMsgUnlockTip = 1626;
constexpr int32_t kMgwMsgLockTip = 1627;
constexpr int32_t kMgwMsgCreatePartyTip = 2054;
constexpr int32_t kMgwMsgLeavePartyTip = 2055;
constexpr int32_t kMgwMsgInviteTip = 2056;

constexpr int32_t kMgwWorldMapWnd = 140;
constexpr int32_t kMgwWorldMapMsgRefresh = 60;
constexpr int32_t kMgwPartySettingWnd = 53;
constexpr int32_t kMgwFriendOptionWnd = 68;

// Off-screen place of the controls that are not wanted at the moment.
constexpr int32_t kMgwAway = -100;
constexpr uint32_t kMgwGripColour = 0xFFFF00FF;
constexpr uint32_t kMgwGaugeEmptyColour = 0x444444;
constexpr int32_t kMgwGaugeX = 47;
constexpr int32_t kMgwGaugeWidth = 60;
constexpr int32_t kMgwGaugeHeight = 5;
constexpr int32_t kMgwJobIconSize = 50;
constexpr int32_t kMgwBarOffset = 40;  // the command buttons stand this far above the bottom

constexpr const char* kMgwMessengerButtonBase = "유저인터페이스\\basic_interface\\mesbtn_0";
constexpr const char* kMgwFirstButtonDisabled = "유저인터페이스\\basic_interface\\mesbtn_01_disable.bmp";
constexpr const char* kMgwPartyBoardFaces[3] = {
    "유저인터페이스\\basic_interface\\mesbtn_partymaster_01.bmp",
    "유저인터페이스\\basic_interface\\mesbtn_partymaster_01_a.bmp",
    "유저인터페이스\\basic_interface\\mesbtn_partymaster_01_b.bmp"};
constexpr const char* kMgwMaximiseFaces[3] = {"유저인터페이스\\renewalparty\\btn_titlebar_maximum_out.bmp",
                                              "유저인터페이스\\renewalparty\\btn_titlebar_maximum_over.bmp",
                                              "유저인터페이스\\renewalparty\\btn_titlebar_maximum_press.bmp"};
constexpr const char* kMgwDefaultJobIcon = "유저인터페이스\\renewalparty\\icon_jobs_4046.bmp";
constexpr const char* kMgwPartyFolder = "유저인터페이스\\renewalparty\\";

// One command button: its id and its tooltips on the friend and the party tab.
struct MessengerButtonRow {
    int32_t id;
    int32_t friendTip;
    int32_t partyTip;
    bool createdDisabled;
};
// The position in this table is the button index used by m_buttons, kUnlockButton, kLockButton and
// the three party button constants, so rows can't be reordered on their own. Rows 5 and 6 share
// kLockId: the id alone doesn't tell the two lock buttons apart.
constexpr MessengerButtonRow kMgwMessengerButtons[UIMessengerGroupWnd::kButtonCount] = {
    {UIMessengerGroupWnd::kPartyBoardId, kMgwMsgFriendFirstTip, kMgwMsgPartyBoardTip, true},
    {UIMessengerGroupWnd::kWhisperId, kMgwMsgWhisperTip, kMgwMsgWhisperTip, false},
    {UIMessengerGroupWnd::kNotSupportedId, kMgwMsgNotSupportedTip, kMgwMsgNotSupportedTip, true},
    {UIMessengerGroupWnd::kOptionsId, 355, kMgwMsgPartyOptionsTip, false},
    {UIMessengerGroupWnd::kRemoveId, 351, kMgwMsgExpelTip, false},
    {UIMessengerGroupWnd::kLockId, kMgwMsgUnlockTip, kMgwMsgUnlockTip, false},
    {UIMessengerGroupWnd::kLockId, kMgwMsgLockTip, kMgwMsgLockTip, false},
    {UIMessengerGroupWnd::kCreatePartyId, kMgwMsgCreatePartyTip, kMgwMsgCreatePartyTip, false},
    {UIMessengerGroupWnd::kLeavePartyId, kMgwMsgLeavePartyTip, kMgwMsgLeavePartyTip, false},
    {UIMessengerGroupWnd::kInviteId, kMgwMsgInviteTip, kMgwMsgInviteTip, false},
};


// False for an unseen member, and also when the actor found is not a CPc, because the cast then
// yields null.
bool MessengerHasPcInView(const UIGameModeLink& mode, int32_t accountId) {
    return dynamic_cast<CPc*>(UIMessengerGroupWnd::MemberActor(mode, accountId)) != nullptr;
}

// The member's HP pair: the player's own values for the own account, else
// the actor's (0, 0 when it has no gauge).
void MessengerMemberHp(const CGameActor& actor, int32_t accountId, int32_t& hp, int32_t& maxHp) {
    const CClientState& state = GetClientState();
    if (accountId == state.m_aid) {
        hp = state.GetStatusValue(CClientState::kStatusHp);
        maxHp = state.GetStatusValue(CClientState::kStatusMaxHp);
        return;
    }
    // Negative gauge values are raised to 0, so an actor without a gauge reports an empty pair
    // rather than a negative one.
    hp = std::max(actor.GetGaugeHp(), 0);
    maxHp = std::max(actor.GetGaugeMaxHp(), 0);
}

// Service types whose friend tab counts its visible rows from the scroll bar height, as the party
// tab does. For the others LayOut applies a separate formula.
bool UsesMessengerPartyRows(int32_t languageType) {
    return languageType == 10 || languageType == 12 || languageType == 15 || languageType == 18;
}

// The picture number is the index plus one, appended as plain digits: index 0 loads mesbtn_01 and
// index 9 loads mesbtn_010. The caller has to add the returned button to a window, which then owns
// it.
UIBitmapButton* MakeMessengerButton(int32_t index) {
    auto* button = new UIBitmapButton();
    const std::string base = kMgwMessengerButtonBase + std::to_string(index + 1);
    if (kMgwMessengerButtons[index].createdDisabled) {
        const std::string disabled = base + "_disable.bmp";
        // Every face gets the disabled picture, so the button looks the same whichever state is
        // drawn.
        for (int32_t face = 0; face <= UIBitmapButton::kDisabledFace; ++face)
            button->SetBitmapName(disabled.c_str(), face);
        button->m_disabled = true;
    } else {
        button->SetBitmapName((base + ".bmp").c_str(), UIButton::kStateNormal);
        button->SetBitmapName((base + "_a.bmp").c_str(), UIButton::kStateHover);
        button->SetBitmapName((base + "_b.bmp").c_str(), UIButton::kStatePressed);
    }
    // The size comes from the bitmaps, so the faces have to be named before Create.
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->m_id = kMgwMessengerButtons[index].id;
    return button;
}

}  // namespace

// The actor of a party member in view: the player's own for the own
// account, else the world's actor with that id.
CGameActor* UIMessengerGroupWnd::MemberActor(const UIGameModeLink& mode, int32_t accountId) {
    CWorld* world = mode.GetWorld();
    // Without a world there is nobody in view, not even the player; callers have to expect null.
    if (world == nullptr) return nullptr;
    if (accountId == GetClientState().m_aid) return world->GetPlayer();
    return world->GetActor(static_cast<uint32_t>(accountId));
}

// Gives the bare label for a party without a name and label(name) otherwise. The friend tab shows
// the count against the limit: 7 friends give label(7/40).
std::string MessengerTitle(int32_t tab, const std::string& partyName, int32_t friendCount) {
    char text[256];
    if (tab == UIMessengerGroupWnd::kPartyTab) {
        if (partyName.empty()) return MsgStr(kMgwMsgPartyTabLabel);
        // snprintf cuts an overlong party name at 255 bytes and still terminates the text.
        std::snprintf(text, sizeof(text), "%s(%s)", MsgStr(kMgwMsgPartyTabLabel), partyName.c_str());
        return text;
    }
    std::snprintf(text, sizeof(text), "%s(%d/%d)", MsgStr(kMgwMsgFriendTabLabel), friendCount,
                  UIMessengerGroupWnd::kMaxFriends);
    return text;
}

UIMessengerGroupWnd::UIMessengerGroupWnd() {
    m_id = kWindowId;
    // Index 0 is the full layout and index 1 the compact one, each as x, y, height. The heights 34
    // and 27 are repeated in RowHeightOf and have to change together with it, because Refresh
    // reads this table while LayOut calls that function.
    m_rowGeometry = {{{5, 5, 34}, {4, 1, 27}}};
}

UIMessengerGroupWnd::~UIMessengerGroupWnd() = default;

// Friend rows keep one height in both layouts; only party rows shrink in the compact one.
int32_t UIMessengerGroupWnd::RowHeightOf(int32_t tab, int32_t layoutMode) {
    if (tab == kFriendTab) return kFriendRowHeight;
    return layoutMode == kCompactLayout ? 27 : 34;
}

// Width is fixed by the layout, so a requested width is ignored. The height is raised to the
// layout's minimum, capped at kMaxRows rows and then cut down to whole rows. Both values are
// changed in place.
void UIMessengerGroupWnd::SnapSize(int32_t tab, int32_t layoutMode, int32_t& width, int32_t& height) {
    if (layoutMode == kCompactLayout) {
        width = kCompactWidth;
        if (height < kCompactHeight) height = kCompactHeight;
    } else {
        width = kFullWidth;
        // The minimum applies before the cut to whole rows, so the result can end up below it.
        // Snapping a snapped size again is stable: a full party height of 296 is raised to 326 and
        // cut back to 296.
        if (height <= kFullHeight - 1) height = kFullHeight;
    }
    const int32_t rowHeight = RowHeightOf(tab, layoutMode);
    int32_t inner = height - kFrameHeight;
    // Tested on whole rows, so a 13th row triggers the cap. With 34-pixel rows the height then
    // becomes 12 * 34 + 58 = 466.
    if (inner / rowHeight > kMaxRows) {
        height = kMaxRows * rowHeight + kFrameHeight;
        inner = height - kFrameHeight;
    }
    // Drops the part of a row left over at the bottom. Full party layout at 326: inner is 268,
    // which holds 7 rows of 34 with 30 left, giving 296. Compact party layout at 179: inner is
    // 121, 4 rows of 27 with 13 left, giving 166.
    height -= inner % rowHeight;
}

const UIMessengerGroupWnd::RowGeometry& UIMessengerGroupWnd::Geometry() const {
    return m_rowGeometry[m_layoutMode == kCompactLayout ? 1 : 0];
}

// ---- Creation and placement ----

void UIMessengerGroupWnd::OnCreate(int32_t w, int32_t h) {
    m_rowGeometry = {{{5, 5, 34}, {4, 1, 27}}};
    m_minimiseButton = MakeMiniButton("", w);
    m_maximiseButton = new UIBitmapButton();
    for (int32_t face = 0; face < 3; ++face) m_maximiseButton->SetBitmapName(kMgwMaximiseFaces[face], face);
    m_maximiseButton->Create(m_maximiseButton->m_maxBitmapWidth, m_maximiseButton->m_maxBitmapHeight);
    // LayOut puts the minimise button at this same spot and activates just one of the two,
    // depending on the layout.
    m_maximiseButton->Move(w - 28, 3);
    m_maximiseButton->m_id = kMaximiseId;
    AddChild(m_maximiseButton);

    // All 40 gauges and icons are made once and parked outside the window. Refreshing and
    // scrolling reuse them by index instead of creating controls per member.
    for (int32_t n = 0; n < kMaxEntries; ++n) {
        auto* gauge = new UIPcGage();
        gauge->Create(kMgwGaugeWidth, kMgwGaugeHeight);
        gauge->Move(kMgwAway, kMgwAway);
        AddChild(gauge);
        m_gauges[n] = gauge;
        auto* icon = new UIJobIconButton();
        icon->Create(kMgwJobIconSize, kMgwJobIconSize);
        icon->SetFaces(kMgwDefaultJobIcon);
        icon->Move(kMgwAway, kMgwAway);
        AddChild(icon);
        m_jobIcons[n] = icon;
    }

    m_scrollBar = new UIScrollBar();
    m_scrollBar->Create(w - 15, kListTop, UIScrollBar::kVertical, h - kFrameHeight);
    AddChild(m_scrollBar);

    // Set before the radios, the title and the final refresh, which all depend on the current tab.
    m_tab = kPartyTab;
    // The party radio is as wide as its translated label plus 13 pixels, while the friend radio
    // has a fixed width of 48.
    const int32_t partyLabelWidth = GetTextWidth(MsgStr(kMgwMsgPartyTabLabel), 0, 0, 12, 0, 0) + 13;
    const int32_t radioWidths[2] = {48, partyLabelWidth};
    const int32_t radioLabels[2] = {kMgwMsgFriendTabLabel, kMgwMsgPartyTabLabel};
    for (int32_t i = 0; i < 2; ++i) {
        auto* radio = new UIRadioBtn();
        radio->Create(radioWidths[i], 12);
        radio->Move(4 + 60 * i, h - 16);
        radio->SetText(MsgStr(radioLabels[i]));
        AddChild(radio);
        radio->SendMsg(this, UIRadioBtn::kMsgSetState, i == kPartyTab ? 1 : 0);
        m_tabRadios[i] = radio;
    }

    m_title = new UIStaticText();
    m_title->Create(w - 57, 15);
    m_title->Move(16, 2);
    AddChild(m_title);
    UpdateTitle();

    m_closeButton = MakeCloseButton("Alt+Z", w);

    for (int32_t n = 0; n < kButtonCount; ++n) {
        UIBitmapButton* button = MakeMessengerButton(n);
        button->Move(5 + kButtonPitch * n, h - kMgwBarOffset);
        // The party tooltips fit here because the window is created on the party tab.
        button->SetToolTip(MsgStr(kMgwMessengerButtons[n].partyTip));
        AddChild(button);
        m_buttons[n] = button;
    }

    m_resizer = new UIResizer();
    m_resizer->Create(16, 16);
    m_resizer->SetDirection(UIResizer::kBottomRight);
    m_resizer->SetBitmapName("유저인터페이스\\btn_resize.bmp");
    m_resizer->Move(w - 15, h - 15);
    m_resizer->SetColors(kMgwGripColour, kMgwGripColour);
    AddChild(m_resizer);

    // Has to come last: the refresh reaches the scroll bar, the title and the command buttons, and
    // the scroll bar is used there without a null test.
    SendMsg(this, kMsgRefresh);
}

// Does nothing until TakePlacement has supplied a record. The position, size, tab and layout are
// written into that record, which the window doesn't own.
void UIMessengerGroupWnd::SaveInfo() {
    if (m_placement == nullptr) return;
    m_placement->SetRect({m_x, m_y, m_width, m_height});
    m_placement->radio = m_tab;
    m_placement->sizeMode = m_layoutMode;
}

// Keeps the pointer for later SaveInfo calls, so the record has to outlive its use here. Null
// detaches the window from its record and leaves size and position alone.
void UIMessengerGroupWnd::TakePlacement(MessengerGroupPlacement* record) {
    m_placement = record;
    if (record == nullptr) return;
    if (!record->IsValid()) record->SetDefault();
    // Only the two layouts exist; any other saved mode opens the full one.
    m_layoutMode = record->sizeMode == kCompactLayout ? kCompactLayout : kFullLayout;
    // The layout mode has to be set before this message, since SnapSize picks width, minimum and
    // row height by it. The saved size is only a request: a full party window saved as 273 x 326
    // opens as 273 x 296.
    SendMsg(this, kMsgLayout, kLayoutDirection, record->w, record->h);
    Move(record->x, record->y);
}

// ---- Messages ----

intptr_t UIMessengerGroupWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                      intptr_t a3, intptr_t a4) {
    switch (message) {
        case kMsgCommand:
            // An HP update travels as a command code, so it is taken out before RunCommand would
            // treat it as a button id. The result tells the sender whether a matching row was
            // found.
            if (a1 == kCodeHpUpdate)
                return UpdateHp(static_cast<int32_t>(a2), static_cast<int32_t>(a3), static_cast<int32_t>(a4))
                           ? 1
                           : 0;
            RunCommand(sender, static_cast<int32_t>(a1), a2);
            return 0;
        case kMsgScroll:
            ScrollTo(m_scrollRow + static_cast<int32_t>(a1));
            return 0;
        case kMsgPageUp:
            // Paging moves one row less than a full page, so one row stays visible as a link. With
            // 7 visible rows, row 7 goes to row 1. Targets outside the list are clamped further
            // down in UpdateScrollRange.
            ScrollTo(m_scrollRow - m_visibleRows + 1);
            return 0;
        case kMsgPageDown:
            ScrollTo(m_scrollRow + m_visibleRows - 1);
            return 0;
        case kMsgLayout:
            // Layout messages with another direction code go on to the base class.
            if (a1 != kLayoutDirection) break;
            LayOut(static_cast<int32_t>(a2), static_cast<int32_t>(a3));
            return 0;
        case kMsgRefresh:
            Refresh();
            return 0;
        case kMsgPlacement:
            // The argument must hold the address as a WindowPlacement pointer, because the integer
            // is cast back to exactly that type. A record of another kind becomes null here and
            // detaches the current one.
            TakePlacement(dynamic_cast<MessengerGroupPlacement*>(reinterpret_cast<WindowPlacement*>(a1)));
            return 0;
        case kMsgMenuPick:
            RunMenuPick(static_cast<int32_t>(a1));
            return 0;
        case kMsgRowMenu:
            ShowRowMenu();
            return 0;
        default:
            break;
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

// ---- The list ----

PARTY_MEMBER_RECORD UIMessengerGroupWnd::GetMemberAt(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_members.size()) return PARTY_MEMBER_RECORD{};
    return m_members[static_cast<size_t>(index)];
}

// Besides returning a copy, this resets m_hoveredIndex first and sets it again on a hit, so a miss
// also clears the hover.
PARTY_MEMBER_RECORD UIMessengerGroupWnd::GetRowMember(int32_t x, int32_t y) {
    m_hoveredIndex = -1;
    if (x < 2 || x > m_width - 2) return PARTY_MEMBER_RECORD{};
    // Points above the list have to be refused before the division: at y = 10, (10 - 17) / 34
    // truncates to 0 and would count as the first row.
    if (y <= kListTop - 1 || y >= m_visibleRows * m_rowHeight + kListTop) return PARTY_MEMBER_RECORD{};
    // With 34-pixel rows and the list scrolled by 2, y = 60 gives 43 / 34 = 1, plus 2 makes entry
    // 3. Rows count as entries here, which holds for one column.
    const int32_t index = (y - kListTop) / m_rowHeight + m_scrollRow;
    if (index < 0 || static_cast<size_t>(index) >= m_members.size()) return PARTY_MEMBER_RECORD{};
    m_hoveredIndex = index;
    return m_members[static_cast<size_t>(index)];
}

// Calls GetRowMember for its effect on the hovered index, and redraws only when the pointer has
// reached another row or left the list.
bool UIMessengerGroupWnd::HitTestChanged(int32_t x, int32_t y) {
    const int32_t before = m_hoveredIndex;
    GetRowMember(x, y);
    if (m_hoveredIndex == before) return false;
    Invalidate();
    return true;
}

// Reloads the current tab's entries and updates what depends on them. The window size and
// m_visibleRows stay as the last LayOut left them.
void UIMessengerGroupWnd::Refresh() {
    m_members.clear();
    // PlaceGauges returns early on the friend tab, so without this step the party gauges would
    // stay visible over the friend rows.
    for (UIPcGage* gauge : m_gauges) {
        if (gauge != nullptr) gauge->Move(kMgwAway, kMgwAway);
    }
    CClientState& state = GetClientState();
    // One gauge and one job icon per entry: the list keeps the first 40.
    if (m_tab == kFriendTab) {
        const int32_t count = state.GetFriendCount();
        // n walks the source list while the size test counts kept entries, so invalid records use
        // up no slot: 45 friends of which 5 are invalid still fill all 40.
        for (int32_t n = 0; n < count && m_members.size() < static_cast<size_t>(kMaxEntries); ++n) {
            const PARTY_MEMBER_RECORD record = state.GetFriendByOrder(n);
            if (record.m_valid != 0) m_members.push_back(record);
        }
        m_rowHeight = kFriendRowHeight;
    } else {
        const int32_t count = state.GetPartyMemberCount();
        for (int32_t n = 0; n < count && m_members.size() < static_cast<size_t>(kMaxEntries); ++n) {
            const PARTY_MEMBER_RECORD record = state.GetPartyMemberByOrder(n);
            if (record.m_valid != 0) m_members.push_back(record);
        }
        // Needed before UpdateScrollRange, which ends in PlaceGauges and computes the gauge
        // positions from this height.
        m_rowHeight = Geometry().height;
    }
    if (m_tab == kPartyTab && GetGameModeLink() != nullptr) RefreshPartyIcons();
    UpdateScrollRange();
    Invalidate();
    UpdateTitle();
    g_windowMgr.SendMsgIfOpen(kMgwWorldMapWnd, kMgwWorldMapMsgRefresh);
    UpdateFirstButton();
    PlacePartyButtons();
}

// Sets icon and gauge values by list index. The caller makes sure a game mode exists, as it is
// dereferenced here untested.
void UIMessengerGroupWnd::RefreshPartyIcons() {
    UIGameModeLink* mode = GetGameModeLink();
    const int32_t ownAccount = GetClientState().m_aid;
    for (size_t n = 0; n < m_members.size(); ++n) {
        const PARTY_MEMBER_RECORD& member = m_members[n];
        UIJobIconButton* icon = m_jobIcons[n];
        if (icon == nullptr) continue;
        if (member.m_valid == 0 || member.m_offline != 0) {
            icon->m_grey = 1;
        } else {
            icon->m_grey = 0;
            // A member without an actor keeps the gauge's earlier value; PlaceGauges moves that
            // gauge out of sight.
            if (const CGameActor* actor = UIMessengerGroupWnd::MemberActor(*mode, member.m_aid)) {
                int32_t hp = 0;
                int32_t maxHp = 0;
                MessengerMemberHp(*actor, member.m_aid, hp, maxHp);
                m_gauges[n]->SetHp(hp, maxHp);
            }
        }
        // The own row also counts as dead when the game mode says so, whatever the flag in the
        // record.
        const bool dead = member.m_dead == 1 || (member.m_aid == ownAccount && mode->IsPlayerDead());
        char name[260];
        // The job number selects the picture: job 4046 gives icon_jobs_4046.bmp, or
        // icon_jobs_4046_die.bmp when dead.
        std::snprintf(name, sizeof(name), dead ? "%sicon_jobs_%d_die.bmp" : "%sicon_jobs_%d.bmp",
                      kMgwPartyFolder, static_cast<int32_t>(member.m_job));
        icon->SetFaces(name);
        icon->Invalidate();
    }
}

void UIMessengerGroupWnd::UpdateTitle() {
    if (m_title == nullptr) return;
    const CClientState& state = GetClientState();
    // The friend count is the number of entries kept in m_members, so Refresh fills the list
    // before it calls this.
    m_title->SetTextWithEllipsis(
        MessengerTitle(m_tab, state.m_partyName, static_cast<int32_t>(m_members.size())).c_str());
}

// The first button is usable on the party tab only. Its faces are replaced along with the disabled
// flag, since it was created with the disabled picture on all of them.
void UIMessengerGroupWnd::UpdateFirstButton() {
    UIBitmapButton* button = m_buttons[0];
    if (button == nullptr) return;
    if (m_tab == kFriendTab) {
        button->m_disabled = true;
        button->m_normalBitmap = kMgwFirstButtonDisabled;
        button->m_hoverBitmap = kMgwFirstButtonDisabled;
        button->m_pressedBitmap = kMgwFirstButtonDisabled;
        button->m_disabledBitmap = kMgwFirstButtonDisabled;
        button->SetToolTip(MsgStr(kMgwMsgFriendFirstTip));
    } else {
        button->m_disabled = false;
        button->m_normalBitmap = kMgwPartyBoardFaces[0];
        button->m_hoverBitmap = kMgwPartyBoardFaces[1];
        button->m_pressedBitmap = kMgwPartyBoardFaces[2];
        button->m_disabledBitmap.clear();
        button->SetToolTip(MsgStr(kMgwMsgPartyBoardTip));
    }
    button->Invalidate();
}

// Buttons 7 to 9: on the party tab "invite" and "leave" while in a party,
// "create" without one; none on the friend tab.
void UIMessengerGroupWnd::PlacePartyButtons() {
    UIBitmapButton* create = m_buttons[kCreatePartyButton];
    UIBitmapButton* leave = m_buttons[kLeavePartyButton];
    UIBitmapButton* invite = m_buttons[kInviteButton];
    if (create == nullptr || leave == nullptr || invite == nullptr) return;
    const int32_t y = m_height - kMgwBarOffset;
    const bool inParty = GetClientState().GetPartyMemberCount() != 0;
    const bool partyTab = m_tab == kPartyTab;
    // Invite and create share the place at x = 161 and are never shown together, as one needs a
    // party and the other needs none.
    create->SetShow(partyTab && !inParty ? 1 : 0);
    leave->SetShow(partyTab && inParty ? 1 : 0);
    invite->SetShow(partyTab && inParty ? 1 : 0);
    if (partyTab && inParty) {
        invite->Move(161, y);
        leave->Move(187, y);
    } else if (partyTab) {
        create->Move(161, y);
    }
}

// ---- Layout and scrolling ----

void UIMessengerGroupWnd::LayOut(int32_t width, int32_t height) {
    SnapSize(m_tab, m_layoutMode, width, height);
    m_rowHeight = RowHeightOf(m_tab, m_layoutMode);
    // The scroll position survives a layout pass that leaves the size unchanged; any real resize
    // returns to the top.
    if (width != m_width || height != m_height) {
        m_scrollRow = 0;
        Resize(width, height);
    }
    const int32_t w = m_width;
    const int32_t h = m_height;
    m_scrollBar->Resize(m_scrollBar->m_width, h - kFrameHeight);
    const bool partyRule = m_tab == kPartyTab || UsesMessengerPartyRows(GetClientState().m_serviceType);
    // The scroll bar was just given the height of the row area, so the first form counts whole
    // rows in it: 238 / 34 = 7. The other form serves the friend tab: a height of 311 gives 131 /
    // 23 + 5 = 10, and 173 gives 5, because -7 / 23 truncates to 0.
    m_visibleRows = partyRule ? m_scrollBar->m_height / m_rowHeight : (h - 180) / m_rowHeight + 5;

    m_closeButton->Move(w - 14, 3);
    m_scrollBar->Move(w - 15, kListTop);
    m_resizer->Move(w - 15, h - 15);
    m_minimiseButton->Move(w - 28, 3);
    m_maximiseButton->Move(w - 28, 3);
    m_minimiseButton->SetActive(m_layoutMode == kFullLayout);
    m_maximiseButton->SetActive(m_layoutMode != kFullLayout);

    for (int32_t i = 0; i < 2; ++i) m_tabRadios[i]->Move(4 + 60 * i, h - 16);
    for (int32_t n = 0; n < kButtonCount; ++n) {
        // The two lock buttons occupy one slot, so the buttons from index 7 on move one pitch
        // left: index 7 lands at 5 + 182 - 26 = 161.
        const int32_t x = 5 + kButtonPitch * n - (n >= kCreatePartyButton ? kButtonPitch : 0);
        m_buttons[n]->Move(x, h - kMgwBarOffset);
    }
    const int32_t lockX = 5 + kButtonPitch * kUnlockButton;
    // A nonzero lock shows the unlock button, zero the lock button. The chosen one goes to x = 135
    // and the other is parked outside.
    UIBitmapButton* shown = m_buttons[g_partyWindowLock != 0 ? kUnlockButton : kLockButton];
    UIBitmapButton* away = m_buttons[g_partyWindowLock != 0 ? kLockButton : kUnlockButton];
    shown->Move(lockX, h - kMgwBarOffset);
    away->Move(kMgwAway, kMgwAway);

    // Resized before UpdateTitle, so the text is set again on a title of the new width.
    m_title->Resize(w - 57, 12);
    UpdateTitle();
    m_title->Move(16, 3);

    UpdateScrollRange();
    MoveSideWindow(m_tab == kFriendTab ? kMgwFriendOptionWnd : kMgwPartySettingWnd);
    g_windowMgr.RecordWindowRect(this);
    // Has to follow the button loop above, which puts invite at x = 213; this call moves it to 161
    // when it is shown.
    PlacePartyButtons();
}

void UIMessengerGroupWnd::MoveSideWindow(int32_t id) {
    UIWindow* side = g_windowMgr.GetWindow(id);
    if (side == nullptr) return;
    int32_t x = 0;
    int32_t y = 0;
    // Side windows are placed in global coordinates, 2 pixels right of this window: at x = 100 and
    // width 273 they start at 375.
    GetGlobalCoor(x, y);
    side->Move(x + m_width + 2, y);
}

void UIMessengerGroupWnd::UpdateScrollRange() {
    const auto size = static_cast<int32_t>(m_members.size());
    // Rounds up, so a partly filled last row still counts. 12 entries in one column with 7 visible
    // rows give a maximum scroll row of 5.
    const int32_t rows = (size + m_columns - 1) / m_columns;
    const int32_t maximum = std::max(rows - m_visibleRows, 0);
    m_scrollable = maximum != 0 ? 1 : 0;
    if (maximum > 0) {
        m_scrollBar->SetRange(maximum, m_visibleRows, rows);
        // Corrects a scroll row left too high by a shorter list, as well as unchecked targets from
        // ScrollTo. The upper bound is at least 1 in this branch, so the clamp range is valid.
        m_scrollRow = std::clamp(m_scrollRow, 0, rows - m_visibleRows);
        m_scrollBar->SetPos(m_scrollRow);
    } else {
        m_scrollRow = 0;
        m_scrollBar->SetRange(0, m_visibleRows, rows);
    }
    m_scrollBar->Invalidate();
    PlaceGauges();
}

// Lines the gauges up with the scrolled rows. Members before the first visible row, past the last
// one, offline or out of view have their gauges parked outside.
void UIMessengerGroupWnd::PlaceGauges() {
    UIGameModeLink* mode = GetGameModeLink();
    if (m_tab != kPartyTab || mode == nullptr) return;
    int32_t visible = 0;
    for (size_t i = 0; i < m_members.size() && i < m_gauges.size(); ++i) {
        UIPcGage* gauge = m_gauges[i];
        if (static_cast<int32_t>(i) < m_scrollRow * m_columns) {
            gauge->Move(kMgwAway, kMgwAway);
            continue;
        }
        const PARTY_MEMBER_RECORD& member = m_members[i];
        if (member.m_valid != 0) {
            // The gauge sits about three quarters down its row. With 34-pixel rows the offset is
            // 25, so the first two visible rows get y = 42 and y = 76.
            const int32_t y =
                static_cast<int32_t>(m_rowHeight * 0.76) + visible / m_columns * m_rowHeight + kListTop;
            // Comparing y is enough: a parked gauge has y = -100, which no row position equals,
            // and x is the same for all rows.
            if (gauge->m_y != y) gauge->Move(kMgwGaugeX, y);
            if (!MessengerHasPcInView(*mode, member.m_aid) || member.m_offline != 0) {
                gauge->Move(kMgwAway, kMgwAway);
            } else {
                gauge->SetEmptyColor(kMgwGaugeEmptyColour);
            }
        }
        // Entries that are not valid still take up a row here, keeping the gauges below them
        // aligned.
        ++visible;
        // The count already includes this entry. With 7 visible rows the eighth one makes it 8 and
        // its gauge is parked again.
        if (visible > m_visibleRows * m_columns) gauge->Move(kMgwAway, kMgwAway);
    }
}

// Accepts any row, even a negative one. UpdateScrollRange clamps it, moves the scroll bar and
// places the gauges before the redraw.
void UIMessengerGroupWnd::ScrollTo(int32_t row) {
    if (row == m_scrollRow) return;
    m_scrollRow = row;
    UpdateScrollRange();
    Invalidate();
}

void UIMessengerGroupWnd::OnWheel(int32_t delta) {
    if (m_scrollable == 0) return;
    // Lists showing fewer than 4 rows scroll one row less than they show, so a row stays in sight:
    // 3 visible rows give a step of 2. A negative delta moves down the list.
    const int32_t step = m_visibleRows < 4 ? m_visibleRows - 1 : 3;
    SendMsg(this, kMsgScroll, delta < 0 ? step : -step);
}

// ---- HP ----

bool UIMessengerGroupWnd::UpdateHp(int32_t accountId, int32_t hp, int32_t maxHp) {
    UIGameModeLink* mode = GetGameModeLink();
    if (m_tab != kPartyTab || mode == nullptr) return false;
    const CClientState& state = GetClientState();
    for (size_t n = 0; n < m_members.size(); ++n) {
        const PARTY_MEMBER_RECORD& member = m_members[n];
        if (member.m_valid == 0 || member.m_offline != 0 || member.m_aid != accountId) continue;
        // For the own account the values passed in are replaced by the client state's, matching
        // what RefreshPartyIcons shows.
        if (accountId == state.m_aid) {
            hp = state.GetStatusValue(CClientState::kStatusHp);
            maxHp = state.GetStatusValue(CClientState::kStatusMaxHp);
        }
        if (UIMessengerGroupWnd::MemberActor(*mode, accountId) != nullptr) m_gauges[n]->SetHp(hp, maxHp);
        // Run even when no actor was found, so the gauge is shown or parked according to whether
        // the member is in view now.
        PlaceGauges();
        Invalidate();
        return true;
    }
    return false;
}
