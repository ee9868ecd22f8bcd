// The member tab's creation, its messages, sorting, scrolling and the
// master's position changes.

#include "ui/windows/guild/UIGuildMemberManageWnd.h"

#include <algorithm>
#include <string>

#include "app/CClientState.h"
#include "data/CGuildInfoStore.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/MsgStr.h"
#include "ui/DialogButton.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStaticText.h"

namespace {

// Game-mode requests.
constexpr int32_t kGmmModeMsgGuildInfo = 107;
constexpr int32_t kGmmModeMsgSendMemberPositions = 103;
constexpr int32_t kGmmInfoKindBasic = 0;
constexpr int32_t kGmmInfoKindMembers = 1;

// The drop-down list window and its messages.
constexpr int32_t kGmmComboWnd = 26;
constexpr int32_t kGmmComboMsgAdd = 31;
constexpr int32_t kGmmComboMsgSelect = 40;
constexpr int32_t kGmmComboMsgOwner = 83;
constexpr int32_t kGmmComboWidth = 150;
constexpr int32_t kGmmComboRowHeight = 16;
// Five rows of 16 pixels; OpenPositionList makes the list shorter when there are fewer positions.
constexpr int32_t kGmmComboMaxHeight = 80;
// Where the list opens, in window coordinates of row 0.
constexpr int32_t kGmmComboX = 88;
constexpr int32_t kGmmComboY = 109;

constexpr int32_t kGmmMsgOnlineFirstLabel = 2864;

// Row controls, in window coordinates of row 0.
constexpr int32_t kGmmRowTextTop = 63;
constexpr int32_t kGmmNameX = 8;
constexpr int32_t kGmmNameWidth = 51;
constexpr int32_t kGmmPositionX = 106;
constexpr int32_t kGmmPositionWidth = 49;
constexpr int32_t kGmmJobX = 156;
constexpr int32_t kGmmJobWidth = 39;
constexpr int32_t kGmmTextHeight = 15;

constexpr int32_t kGmmScrollTop = 43;
constexpr int32_t kGmmScrollLength = 249;
constexpr int32_t kGmmScrollRightOffset = 16;
constexpr int32_t kGmmOkRightOffset = 61;
constexpr int32_t kGmmOkBottomOffset = 23;
constexpr int32_t kGmmCheckX = 12;
constexpr int32_t kGmmCheckBottomOffset = 18;
constexpr int32_t kGmmCheckSize = 12;
// Coordinate that parks a button off screen: moving it there and back is how the OK button is
// hidden and shown.
constexpr int32_t kGmmAway = -200;
constexpr int32_t kGmmWheelStep = 3;

// The table area that selects a member.
constexpr int32_t kGmmRowsLeft = 5;
constexpr int32_t kGmmRowsRight = 382;
// Must stay below kHeaderBottom + 5 * kRowHeight = 286: (283 - 66) / 44 gives 4, so a click can't
// yield a sixth row.
constexpr int32_t kGmmRowsBottom = 283;
// The header spans from ColumnLeft(0) = 6 to the end of the last column, 305 + 76 = 381; a change
// to kColumnWidths has to be carried over to these two limits.
constexpr int32_t kGmmHeaderLeft = 6;
constexpr int32_t kGmmHeaderRight = 381;
constexpr int32_t kGmmHeaderTop = 47;

// The title of a position id from the store's title map; empty when unknown.
std::string GuildPositionTitle(int32_t positionId) {
    const auto& names = g_guildInfoStore.m_positionNames;
    // An unknown id yields an empty title and adds nothing to the map, whose size OpenPositionList
    // uses as the number of positions.
    const auto found = names.find(positionId);
    return found != names.end() ? found->second : std::string();
}

}  // namespace

uint8_t UIGuildMemberManageWnd::s_onlineFirst = 0;

UIGuildMemberManageWnd::UIGuildMemberManageWnd() { m_id = kWindowId; }

UIGuildMemberManageWnd::~UIGuildMemberManageWnd() = default;

int32_t UIGuildMemberManageWnd::GetTabIndex() { return kTabIndex; }

void UIGuildMemberManageWnd::OnCreate(int32_t w, int32_t h) {
    MakeTabStrip();
    CGuildInfoStore& store = g_guildInfoStore;
    if (store.m_masterName.empty()) SendToMode(kGmmModeMsgGuildInfo, kGmmInfoKindBasic);
    store.m_membersFlag = 1;
    SendToMode(kGmmModeMsgGuildInfo, kGmmInfoKindMembers);
    // The window starts with what the store holds at this moment; a list that arrives later is
    // taken over by Refresh or TakePositionChanges.
    CopyStoreMembers();

    for (int32_t r = 0; r < kVisibleRows; ++r) {
        // Row r lies 44 pixels below the row before it, so the text tops are 63, 107, 151, 195 and
        // 239.
        const int32_t y = kGmmRowTextTop + kRowHeight * r;
        const auto addText = [this, y](int32_t x, int32_t width) {
            auto* text = new UIStaticText();
            text->Create(width, kGmmTextHeight);
            text->Move(x, y);
            AddChild(text);
            return text;
        };
        RowControls& controls = m_rows[static_cast<size_t>(r)];
        controls.name = addText(kGmmNameX, kGmmNameWidth);
        controls.position = addText(kGmmPositionX, kGmmPositionWidth);
        controls.job = addText(kGmmJobX, kGmmJobWidth);
        // Only the master's window gets these now. If the position message comes later,
        // TakePositionChanges makes the missing ones.
        if (store.m_isMaster != 0) CreatePositionButton(r);
    }

    m_scrollBar = new UIScrollBar();
    m_scrollBar->Create(w - kGmmScrollRightOffset, kGmmScrollTop, UIScrollBar::kVertical, kGmmScrollLength);
    AddChild(m_scrollBar);

    // Created off screen; PlaceOkButton then decides whether it belongs in the corner. With
    // m_pending still empty, it stays parked.
    m_okButton = AddDialogButton(*this, "btn_ok", kOkId, kGmmAway, kGmmAway);
    m_okButton->SetBitmapName("유저인터페이스\\btn_ok_dis.bmp", UIBitmapButton::kDisabledFace);
    PlaceOkButton();
    m_defPushId = kOkId;

    m_onlineFirstBox = new UICheckBox();
    m_onlineFirstBox->Create(kGmmCheckSize, kGmmCheckSize);
    m_onlineFirstBox->SetBitmapsAndLabel("유저인터페이스\\checkbox_1.bmp", "유저인터페이스\\checkbox_0.bmp",
                                         MsgStr(kGmmMsgOnlineFirstLabel));
    m_onlineFirstBox->m_id = kOnlineFirstId;
    m_onlineFirstBox->Move(kGmmCheckX, h - kGmmCheckBottomOffset);
    // The flag is static and outlives the window, so a reopened tab shows the choice made before.
    m_onlineFirstBox->SetCheckSilent(s_onlineFirst != 0 ? 1 : 0);
    AddChild(m_onlineFirstBox);

    // Comes last because it needs both the copied members and the scroll bar.
    UpdateScrollRange();
}

void UIGuildMemberManageWnd::CreatePositionButton(int32_t row) {
    RowControls& controls = m_rows[static_cast<size_t>(row)];
    // TakePositionChanges calls this for every row each time, so an existing button is kept
    // instead of a second child being added.
    if (controls.positionButton != nullptr) return;
    auto* button = new UIBitmapButton();
    button->SetBitmapName("유저인터페이스\\basic_interface\\txtbox_btn_a.bmp", UIButton::kStateNormal);
    button->SetBitmapName("유저인터페이스\\basic_interface\\txtbox_btn_b.bmp", UIButton::kStateHover);
    button->SetBitmapName("유저인터페이스\\basic_interface\\txtbox_btn_c.bmp", UIButton::kStatePressed);
    // The faces have to be set before this line, since the button takes its size from the largest
    // of them.
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->m_id = kPositionButtonId;
    button->Move(kGmmAway, kGmmAway);
    AddChild(button);
    controls.positionButton = button;
}

// Shows the OK button only to the master and only while changes wait to be sent. It has to be
// called again after m_pending or the master flag changes, because nothing else moves the button.
void UIGuildMemberManageWnd::PlaceOkButton() {
    if (m_okButton == nullptr) return;
    if (g_guildInfoStore.m_isMaster != 0 && !m_pending.empty()) {
        m_okButton->Move(m_width - kGmmOkRightOffset, m_height - kGmmOkBottomOffset);
    } else {
        m_okButton->Move(kGmmAway, kGmmAway);
    }
}

void UIGuildMemberManageWnd::CopyStoreMembers() { m_members = g_guildInfoStore.GetMemberList(); }

bool UIGuildMemberManageWnd::GetMember(int32_t index, GUILD_MEMBER_RECORD& out) const {
    if (index < 0 || static_cast<size_t>(index) >= m_members.size()) return false;
    out = m_members[static_cast<size_t>(index)];
    return true;
}

// ---- Scrolling ----

void UIGuildMemberManageWnd::UpdateScrollRange() {
    const auto total = static_cast<int32_t>(m_members.size());
    const int32_t maximum = std::max(total - kVisibleRows, 0);
    if (m_scrollBar != nullptr) m_scrollBar->SetRange(maximum, kVisibleRows, total);
    m_firstRow = maximum == 0 ? 0 : std::clamp(m_firstRow, 0, maximum);
    if (m_scrollBar != nullptr) m_scrollBar->SetPos(m_firstRow);
}

// Adds the step unchecked and leaves the limits to UpdateScrollRange, then returns the rows really
// moved. With 12 members and first row 6, a step of 3 gives 9, is clamped to 7 and returns 1.
intptr_t UIGuildMemberManageWnd::ScrollBy(int32_t rows) {
    const int32_t before = m_firstRow;
    m_firstRow += rows;
    if (m_firstRow != before) {
        UpdateScrollRange();
        Invalidate();
    }
    return m_firstRow - before;
}

void UIGuildMemberManageWnd::OnWheel(int32_t delta) {
    const int32_t maximum = std::max(static_cast<int32_t>(m_members.size()) - kVisibleRows, 0);
    if (maximum <= 0 || delta == 0) return;
    // Only the sign of delta counts: a positive one goes three rows towards the top, whatever its
    // size.
    SendMsg(this, kMsgScroll, delta > 0 ? -kGmmWheelStep : kGmmWheelStep);
}

// ---- Sorting ----

int32_t UIGuildMemberManageWnd::ColumnLeft(int32_t column) {
    int32_t x = kTableLeft + 1;
    for (int32_t c = 0; c < column && c < kColumnCount; ++c) x += kColumnWidths[static_cast<size_t>(c)] + 1;
    return x;
}

// A column spans from its left edge up to and including the line after it.
int32_t UIGuildMemberManageWnd::ColumnAt(int32_t x) {
    for (int32_t c = 0; c < kColumnCount; ++c) {
        const int32_t left = ColumnLeft(c);
        // The inclusive right end gives the grid line to the column on its left: x 104 is still
        // column 0, x 105 is column 1. No pixel between columns is left without an owner.
        if (x >= left && x <= left + kColumnWidths[static_cast<size_t>(c)]) return c;
    }
    return -1;
}

void UIGuildMemberManageWnd::SortByColumn(int32_t column) {
    // Also catches the -1 that ColumnAt returns for a point outside the columns.
    if (column < 0 || column >= kColumnCount) return;
    if (column == m_sortColumn) {
        int32_t& order = m_sortOrders[column];
        order = order == kAscending ? kDescending : kAscending;
    } else {
        m_sortColumn = column;
        m_sortOrders[column] = kAscending;
    }
    CClientState& state = GetClientState();
    const auto less = [column, &state](const GUILD_MEMBER_RECORD& a, const GUILD_MEMBER_RECORD& b) {
        switch (column) {
            case 0:
                return CompareWideLess(a.name, b.name);
            case 1:
                return a.positionId < b.positionId;
            case 2:
                // Jobs are ordered by their displayed names, not by their numbers.
                return CompareWideLess(state.GetJobName(a.job, -1), state.GetJobName(b.job, -1));
            case 3:
                return a.memberFigure < b.memberFigure;
            case 4:
                return a.share < b.share;
            default:
                return a.contribution < b.contribution;
        }
    };
    if (m_sortOrders[column] == kAscending) {
        // The stable sort keeps the earlier order among equal members, so sorting by name and then
        // by position leaves the names sorted within each position.
        std::stable_sort(m_members.begin(), m_members.end(), less);
    } else {
        // Descending swaps the arguments instead of negating the result. A negated comparison
        // would be true for equal members, which std::stable_sort does not allow.
        std::stable_sort(m_members.begin(), m_members.end(),
                         [&less](const GUILD_MEMBER_RECORD& a, const GUILD_MEMBER_RECORD& b) { return less(b, a); });
    }
    Invalidate();
}

// ---- Mouse ----

bool UIGuildMemberManageWnd::SelectAt(int32_t x, int32_t y) {
    const int32_t before = m_selected;
    m_selected = -1;
    if (x >= kGmmRowsLeft && x <= kGmmRowsRight && y >= kHeaderBottom && y <= kGmmRowsBottom) {
        m_selected = MemberAtRow((y - kHeaderBottom) / kRowHeight);
    }
    return m_selected != before;
}

void UIGuildMemberManageWnd::OnLBtnDown(int32_t x, int32_t y) {
    UIGuildWnd::OnLBtnDown(x, y);
    // The header is tested before the rows and includes y 66, which SelectAt would count as the
    // first row.
    if (x >= kGmmHeaderLeft && x <= kGmmHeaderRight && y >= kGmmHeaderTop && y <= kHeaderBottom) {
        SortByColumn(ColumnAt(x));
        return;
    }
    if (SelectAt(x, y)) Invalidate();
}

void UIGuildMemberManageWnd::OnRBtnDown(int32_t x, int32_t y) {
    if (SelectAt(x, y)) Invalidate();
}

// The release point is ignored because the press has already set the selection.
void UIGuildMemberManageWnd::OnRBtnUp(int32_t /*x*/, int32_t /*y*/) { SendMsg(this, kMsgOpenMenu); }

// ---- Messages ----

intptr_t UIGuildMemberManageWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                         intptr_t a3, intptr_t a4) {
    switch (message) {
        case kMsgClick:
            RunClick(sender, static_cast<int32_t>(a1));
            return 0;
        case kMsgScroll:
            return ScrollBy(static_cast<int32_t>(a1));
        case kMsgPageUp:
            // Moves four of the five rows, so one row stays in view as a point of reference.
            return ScrollBy(-(kVisibleRows - 1));
        case kMsgPageDown:
            return ScrollBy(kVisibleRows - 1);
        case kMsgPositionChosen:
            ChoosePosition(static_cast<int32_t>(a1));
            return 0;
        case kMsgMenuPick:
            RunMenuPick(static_cast<int32_t>(a1));
            return 0;
        case kMsgOpenMenu:
            OpenMenu();
            return 0;
        case kMsgRefresh:
            Refresh();
            return 0;
        case kMsgPositionsChanged:
            TakePositionChanges();
            return 0;
        default:
            return UIGuildWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIGuildMemberManageWnd::RunClick(UIWindow* sender, int32_t id) {
    switch (id) {
        case kOkId:
            SendPendingPositions();
            return;
        case kCloseButtonId:
            g_windowMgr.DeleteWindow(UIGuildWnd::kGuildWindowId);
            return;
        case kOnlineFirstId:
            s_onlineFirst = s_onlineFirst != 0 ? 0 : 1;
            Invalidate();
            return;
        case kPositionButtonId:
            // All position buttons share one id, so the sender is passed on to tell which row was
            // clicked.
            OpenPositionList(sender);
            return;
        default:
            return;
    }
}

void UIGuildMemberManageWnd::SendPendingPositions() {
    if (m_pending.empty()) return;
    // The message carries no data: the changes must be in the store before it is sent, and
    // m_pending may be cleared only after the copy.
    g_guildInfoStore.m_pendingMemberPositions = m_pending;
    SendToMode(kGmmModeMsgSendMemberPositions);
    m_pending.clear();
    m_okButton->m_disabled = true;
    m_okButton->Invalidate();
    // Holds the time of the send, not the time at which the button comes back; OnProcess adds the
    // lockout.
    m_okReenableTime = platform::GetClock().TimeGetTime();
}

void UIGuildMemberManageWnd::OnProcess() {
    // Zero means that no lockout is running.
    if (m_okReenableTime == 0) return;
    // After a send at 1000 the button stays disabled up to and including 1400 and returns at 1401.
    if (platform::GetClock().TimeGetTime() - m_okReenableTime <= kOkLockoutMs) return;
    m_okReenableTime = 0;
    m_okButton->m_disabled = false;
    m_okButton->Invalidate();
}

void UIGuildMemberManageWnd::OpenPositionList(UIWindow* sender) {
    int32_t row = -1;
    for (int32_t r = 0; r < kVisibleRows; ++r) {
        if (sender != nullptr && sender == m_rows[static_cast<size_t>(r)].positionButton) row = r;
    }
    if (row < 0) return;
    // ChoosePosition applies the pick to m_selected, so the row whose button was pressed has to
    // become the selection before the list opens.
    m_selected = MemberAtRow(row);
    Invalidate();

    // Removes a list still open from another row, so the entries are added to a new one.
    g_windowMgr.DeleteWindow(kGmmComboWnd);
    UIWindow* list = g_windowMgr.MakeWindow(kGmmComboWnd);
    if (list == nullptr) return;
    const auto count = static_cast<int32_t>(g_guildInfoStore.m_positionNames.size());
    // Runs over ids 0 to count - 1 and adds an entry even for an id without a title, so that entry
    // n stands for position id n.
    for (int32_t positionId = 0; positionId < count; ++positionId) {
        const std::string title = GuildPositionTitle(positionId);
        list->SendMsg(this, kGmmComboMsgAdd, reinterpret_cast<intptr_t>(title.c_str()));
    }
    list->SendMsg(this, kGmmComboMsgSelect, count - 1);
    // Three positions give a height of 48; from five on it stays at 80.
    list->Resize(kGmmComboWidth, std::min(kGmmComboRowHeight * count, kGmmComboMaxHeight));
    list->SendMsg(this, kGmmComboMsgOwner, kWindowId);
    // For row 2 the list opens at m_y + 109 + 88 + 1, which is 198 below the window's top.
    list->Move(m_x + kGmmComboX + 1, m_y + kGmmComboY + kRowHeight * row + 1);
}

// Position 0 is the guild master's: it can neither be given nor taken away here.
void UIGuildMemberManageWnd::ChoosePosition(int32_t positionId) {
    if (m_selected >= 0 && static_cast<size_t>(m_selected) < m_members.size()) {
        GUILD_MEMBER_RECORD& member = m_members[static_cast<size_t>(m_selected)];
        if (positionId != 0 && member.positionId != 0 && positionId != member.positionId) {
            member.positionId = positionId;
            member.positionTitle = GuildPositionTitle(positionId);
            // Keyed by character id, so a second change to the same member replaces the first and
            // one entry per member is sent. Until then only the window's copy shows the new
            // position; the store's list is untouched.
            m_pending[member.charId] = PendingPosition{member.accountId, member.charId, positionId};
        }
    }
    PlaceOkButton();
    Invalidate();
}

void UIGuildMemberManageWnd::Refresh() {
    // Unsent changes are dropped, as the fresh copy from the store no longer shows them.
    // PlaceOkButton must follow the clearing to take the OK button away.
    m_pending.clear();
    CopyStoreMembers();
    InvalidateAll();
    PlaceOkButton();
    UpdateScrollRange();
}

void UIGuildMemberManageWnd::TakePositionChanges() {
    CopyStoreMembers();
    const bool master = g_guildInfoStore.m_isMaster != 0;
    for (int32_t r = 0; r < kVisibleRows; ++r) {
        // Has to come before SetActive, which uses the pointer unchecked: a window opened without
        // master rights has no buttons yet.
        CreatePositionButton(r);
        m_rows[static_cast<size_t>(r)].positionButton->SetActive(master);
    }
    if (m_sortColumn == 1) {
        // Sorting the sort column again flips its order: flip first so that
        // the list keeps its direction.
        int32_t& order = m_sortOrders[1];
        order = order == kAscending ? kDescending : kAscending;
    } else {
        m_sortColumn = -1;
    }
    // The list ends up sorted by position, in descending order only if it was already sorted that
    // way.
    SortByColumn(1);
    CGuildInfoStore& store = g_guildInfoStore;
    // Writes the sorted order back, so that later copies from the store start with it. m_members
    // is the window's own vector and survives the clearing.
    store.ClearMembers();
    for (const GUILD_MEMBER_RECORD& member : m_members) store.AddMember(member);
}
