/*
 * Keeps three lists of quest ids taken from the quest manager and shows a nine-row slice of one of
 * them through a fixed set of row controls. The tab, the scroll position and the selection tie the
 * methods together: a row's list index is the scroll position plus the row number. A refresh
 * rebuilds the lists, then fits the scroll bar, then rebinds the row controls, and only then asks
 * for a repaint. Scrolling and tab changes reuse the later steps of that chain without touching
 * the lists. The quests themselves stay in the manager and are looked up by id whenever they are
 * needed.
 */
#include "ui/windows/feature1/UIRenewQuestWnd.h"

#include <algorithm>
#include <string>

#include "data/CRenewQuestMgr.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIStaticBitmap.h"
#include "ui/controls/UITab.h"
#include "ui/windows/feature1/QuestWindowAids.h"
#include "ui/windows/feature1/UIRenewDetailQuestInfoWnd.h"
#include "ui/windows/feature1/UIRenewQuestScrollBar.h"

namespace {

constexpr uint32_t kQuestBookKey = 0xFFFF00FF;
constexpr int32_t kQuestBookTitleBarHeight = 17;
constexpr int32_t kRowsLeft = 38;
constexpr int32_t kRowsRight = 368;
constexpr int32_t kRowsTop = 24;
constexpr int32_t kRowsBottom = 438;
// One less than the visible rows, so a full page step keeps one row of the previous page in view.
constexpr int32_t kPageRows = 8;
constexpr int32_t kWheelRows = 3;
constexpr int32_t kTitleWidth = 250;
constexpr uint32_t kSelectedTitleColour = 0xE47B2E;
constexpr uint32_t kTitleColour = 0x955322;
constexpr uint32_t kSummaryColour = 0x38302E;
constexpr int32_t kMsgStrQuestBookCaption = 3400;
constexpr int32_t kMsgStrTrackerLabel = 2019;
constexpr int32_t kMsgStrOngoingLockTip = 3407;
constexpr int32_t kMsgStrRecommendedLockTip = 3408;
constexpr int32_t kMsgStrCheckTip = 3409;
constexpr int32_t kNotFoundBoxWidth = 280;
constexpr int32_t kNotFoundBoxHeight = 120;

const std::string kQuestFolder = "유저인터페이스\\renew_questui\\";
const std::string kBasicFolder = "유저인터페이스\\basic_interface\\";
const std::string kDefaultIcon = kQuestFolder + "ico_nq.bmp";

// Makes a hidden box for one row; RefreshRow reveals it once a quest falls on that row. The two
// boxes of a row share one id, so the kind stored in m_extraValue is what lets OnRowBox tell them
// apart.
UICheckBox* MakeRowBox(UIWindow& parent, int32_t id, int32_t w, int32_t h, int32_t x, int32_t y,
                       const std::string& checked, const std::string& unchecked, int32_t kind) {
    auto* box = new UICheckBox();
    box->Create(w, h);
    box->Move(x, y);
    box->m_id = id;
    box->SetBitmaps(checked.c_str(), unchecked.c_str());
    box->SetCheckSilent(1);
    box->m_extraValue = kind;
    parent.AddChild(box);
    box->SetHidden(true);
    return box;
}

// Icon names are relative to the quest folder; a quest without one gets the default icon.
std::string IconPath(const std::string& iconName) {
    return iconName.empty() ? kDefaultIcon : kQuestFolder + iconName;
}

}  // namespace

UIRenewQuestWnd::UIRenewQuestWnd() = default;

// The detail window is closed together with the book, and only when it is open.
UIRenewQuestWnd::~UIRenewQuestWnd() {
    if (g_windowMgr.GetWindow(kDetailWnd) != nullptr) g_windowMgr.DeleteWindow(kDetailWnd);
}

void UIRenewQuestWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    m_tabStrip = new UITab();
    m_tabStrip->Create(29, 342);
    m_tabStrip->Move(0, kQuestBookTitleBarHeight);
    m_tabStrip->m_tabCount = kTabCount;
    m_tabStrip->m_tabStyle = -1;
    AddChild(m_tabStrip);
    m_tabStrip->SendMsg(this, UITab::kMsgSelectTab, m_tab);

    // The tracker window has to exist before its state can be read, since the box below starts
    // checked exactly when the tracker is shown.
    if (g_windowMgr.GetWindow(kTrackerWnd) == nullptr) g_windowMgr.MakeWindow(kTrackerWnd);
    const UIWindow* tracker = g_windowMgr.GetWindow(kTrackerWnd);
    const int32_t trackerShown = tracker != nullptr && tracker->m_isShown != 0 ? 1 : 0;
    m_trackerBox = MakeCheckBoxEx(kTrackerBoxId, 10, 12, MsgStr(kMsgStrTrackerLabel), 38, 447, trackerShown,
                                  nullptr, 12, 0x212121, (kQuestFolder + "checkbox_on.bmp").c_str(),
                                  (kQuestFolder + "checkbox_off.bmp").c_str());

    // The pictures are set before Create because the button takes its size from the largest of
    // them.
    m_closeButton = new UIBitmapButton();
    m_closeButton->SetBitmapName((kBasicFolder + "btn_close.bmp").c_str(), UIButton::kStateNormal);
    m_closeButton->SetBitmapName((kBasicFolder + "btn_close_a.bmp").c_str(), UIButton::kStateHover);
    m_closeButton->SetBitmapName((kBasicFolder + "btn_close_b.bmp").c_str(), UIButton::kStatePressed);
    m_closeButton->Create(m_closeButton->m_maxBitmapWidth, m_closeButton->m_maxBitmapHeight);
    m_closeButton->Move(327, 442);
    m_closeButton->m_id = kCloseButtonId;
    AddChild(m_closeButton);

    m_scrollBar = new UIRenewQuestScrollBar();
    m_scrollBar->Create(374, kQuestBookTitleBarHeight, UIScrollBar::kVertical, 422);
    AddChild(m_scrollBar);
    m_scrollPos = 0;

    // The row controls must exist before the refresh, because RefreshRow skips a slot whose
    // controls are null. Quest id 0 makes the refresh fill the lists with the selection and the
    // scroll position at 0.
    MakeRows();
    SendMsg(this, kMsgRefresh, kRebuildAll, 0);
}

// Creates the controls of the nine slots once; scrolling changes what they show, not which
// controls there are. For row 2 the base is 46 + 92 = 138, which puts the check box at y 119, the
// lock box at 138 and the icon at 123.
void UIRenewQuestWnd::MakeRows() {
    for (int32_t row = 0; row < kVisibleRows; ++row) {
        const int32_t base = kRowHeight + kRowHeight * row;
        const auto index = static_cast<size_t>(row);
        m_checkBoxes[index] = MakeRowBox(*this, kFirstRowBoxId + row, 14, 14, 350, base - 19,
                                         kQuestFolder + "bt_check_on.bmp", kQuestFolder + "bt_check_off.bmp",
                                         kCheckBoxKind);
        m_checkBoxes[index]->SetToolTip(MsgStr(kMsgStrCheckTip));
        m_lockBoxes[index] = MakeRowBox(*this, kFirstRowBoxId + row, 20, 17, 344, base,
                                        kQuestFolder + "bt_lock_open.bmp", kQuestFolder + "bt_lock.bmp",
                                        kLockBoxKind);
        auto* icon = new UIStaticBitmap();
        icon->SetBitmapName(kDefaultIcon.c_str());
        // Both sizes are kept at 1 or more, so the control has an area even when the bitmap gave
        // none.
        icon->Create(std::max(icon->m_width, 1), std::max(icon->m_height, 1));
        icon->Move(46, base - 15);
        AddChild(icon);
        icon->SetShow(0);
        m_rowIcons[index] = icon;
    }
}

// ---- The lists ----

void UIRenewQuestWnd::RebuildLists(int32_t which, uint32_t questId) {
    // Refills the lists named by `which`, then settles the selection. Without a manager the old
    // lists stay, but the selection is still updated.
    const CRenewQuestMgr* quests = CRenewQuestMgr::GetInstance();
    if (quests != nullptr && (which == kRebuildAll || which == kRebuildOngoing)) {
        m_lists[0].clear();
        m_lists[2].clear();
        // One ongoing list feeds two tabs: entries whose `active` is exactly 1 go to tab 0, the
        // others to tab 2.
        for (const auto& [id, entry] : quests->GetOngoingList()) m_lists[entry.active == 1 ? 0 : 2].push_back(id);
    }
    if (quests != nullptr && (which == kRebuildAll || which == kRebuildRecommended)) {
        m_lists[1].clear();
        // Two passes put the entries with `inactive` 1 ahead of those with 0, each group in the
        // manager's own order.
        for (const uint8_t wanted : {uint8_t{1}, uint8_t{0}}) {
            for (const auto& [id, entry] : quests->GetRecommendedList())
                if (entry.inactive == wanted) m_lists[1].push_back(id);
        }
    }
    if (questId == 0) {
        m_selected = 0;
        m_scrollPos = 0;
        return;
    }
    // The search covers the current tab only, so the right tab must be showing by now. An id that
    // is not there gives an index equal to the list's size; QuestAt turns that into 0, which
    // leaves the detail window's quest unchanged.
    const std::vector<uint32_t>& list = CurrentList();
    m_selected = static_cast<int32_t>(std::find(list.begin(), list.end(), questId) - list.begin());
    // Scrolls until the quest sits in the last visible row: index 12 gives position 4, which shows
    // entries 4 to 12.
    if (m_selected >= kVisibleRows) {
        m_scrollPos = m_selected - (kVisibleRows - 1);
        RefreshScrollBar();
        Invalidate();
    }
    ShowInDetailWindow(m_selected);
}

// Answers 0 for an index outside the current list, so callers can pass on a stale or too large
// index.
uint32_t UIRenewQuestWnd::QuestAt(int32_t index) const {
    const std::vector<uint32_t>& list = CurrentList();
    if (index < 0 || index >= static_cast<int32_t>(list.size())) return 0;
    return list[static_cast<size_t>(index)];
}

// The index is read against the current tab's list, and the same tab decides which kind of quest
// the detail window is told to show. Both must therefore belong together when this is called.
void UIRenewQuestWnd::ShowInDetailWindow(int32_t index) {
    auto* detail = dynamic_cast<UIRenewDetailQuestInfoWnd*>(g_windowMgr.MakeWindow(kDetailWnd));
    if (detail != nullptr) detail->ShowQuest(QuestAt(index), m_tab == kRecommendedTab);
}

// Fits the bar to the current list and ends in RefreshRows on every path. Twelve quests give a
// maximum of 3, so the position is kept within 0 to 3; with one to nine quests it is set to 0.
void UIRenewQuestWnd::RefreshScrollBar() {
    const auto count = static_cast<int32_t>(CurrentList().size());
    if (count == 0 || m_scrollBar == nullptr) return RefreshRows();
    const int32_t maximum = std::max(count - kVisibleRows, 0);
    m_scrollable = maximum > 0 ? 1 : 0;
    if (m_scrollable != 0) {
        m_scrollBar->SetRange(maximum, kVisibleRows, count);
        // Callers may leave any position here, such as one past the end after a page step, so it
        // is limited before the bar and the rows use it.
        m_scrollPos = std::clamp(m_scrollPos, 0, maximum);
        m_scrollBar->SetPos(m_scrollPos);
    } else {
        m_scrollPos = 0;
        m_scrollBar->SetRange(0, kVisibleRows, count);
    }
    m_scrollBar->Invalidate();
    RefreshRows();
}

void UIRenewQuestWnd::RefreshRows() {
    for (int32_t row = 0; row < kVisibleRows; ++row) RefreshRow(row);
}

// Rebinds one slot's controls to the quest that now falls on it. A slot beyond the end of the list
// hides all three controls, so nothing of an earlier quest stays visible.
void UIRenewQuestWnd::RefreshRow(int32_t row) {
    const auto slot = static_cast<size_t>(row);
    UICheckBox* check = m_checkBoxes[slot];
    UICheckBox* lock = m_lockBoxes[slot];
    UIStaticBitmap* icon = m_rowIcons[slot];
    if (check == nullptr || lock == nullptr || icon == nullptr) return;
    const int32_t index = m_scrollPos + row;
    const CRenewQuestMgr* quests = CRenewQuestMgr::GetInstance();
    if (quests == nullptr || index >= static_cast<int32_t>(CurrentList().size())) {
        check->SetHidden(true);
        lock->SetHidden(true);
        icon->SetShow(0);
        return;
    }
    const uint32_t questId = QuestAt(index);
    std::string iconName;
    std::string kindText;
    if (m_tab == kRecommendedTab) {
        const RecommendedQuestEntry& entry = quests->GetRecommendedInfo(questId);
        // The `inactive` value goes into the box as it is, so 1 shows the checked picture, the
        // open lock. The tracker check box has no use for recommended quests and is hidden.
        lock->SetCheckSilent(entry.inactive);
        lock->SetToolTip(MsgStr(kMsgStrRecommendedLockTip));
        lock->SetHidden(false);
        check->SetHidden(true);
        iconName = entry.iconName;
        kindText = entry.kindText;
    } else {
        const QuestInfoEntry& entry = quests->GetQuestInfo(questId);
        // Here the lock box follows `active` instead, and the check box shows whether the quest is
        // in simple view.
        lock->SetCheckSilent(entry.active);
        lock->SetToolTip(MsgStr(kMsgStrOngoingLockTip));
        lock->SetHidden(false);
        check->SetCheckSilent(entry.simpleView);
        check->SetHidden(false);
        iconName = entry.iconName;
        kindText = entry.kindText;
    }
    icon->SetBitmapName(IconPath(iconName).c_str());
    icon->SetToolTip(kindText.c_str());
    icon->SetShow(1);
    icon->Invalidate();
}

// ---- Drawing ----

void UIRenewQuestWnd::OnDraw() {
    // Rows are painted from the top until the list ends or an id is unknown to the manager.
    // DrawRow relies on these tests, because it uses the manager and the quest without checking
    // them again.
    ClearDC(kQuestBookKey);
    // Each tab has its own background picture, numbered from 1: tab 0 uses bg_quest1.bmp.
    const std::string background = kQuestFolder + "bg_quest" + std::to_string(m_tab + 1) + ".bmp";
    DrawPanelBack(0, 0, background.c_str());
    DrawTextAt(45, 2, MsgStr(kMsgStrQuestBookCaption), 0, 0, 13, 0, 0, 0);
    for (int32_t row = 0; row < kVisibleRows; ++row) {
        const int32_t index = m_scrollPos + row;
        if (index >= static_cast<int32_t>(CurrentList().size())) break;
        CRenewQuestMgr* quests = CRenewQuestMgr::GetInstance();
        if (quests == nullptr) break;
        const uint32_t questId = QuestAt(index);
        const bool found = m_tab == kRecommendedTab ? quests->FindRecommendedInfo(questId) != nullptr
                                                    : quests->FindQuestInfo(questId) != nullptr;
        if (!found) break;
        DrawRow(row, index);
    }
}

// Needs a manager and a known quest. While the button is held, the selected row is drawn one pixel
// lower: row 2 then has y = 92 + 1 = 93, so its background starts at 117 and its icon at 124.
void UIRenewQuestWnd::DrawRow(int32_t row, int32_t index) {
    const CRenewQuestMgr* quests = CRenewQuestMgr::GetInstance();
    const uint32_t questId = QuestAt(index);
    const bool selected = index == m_selected;
    const int32_t y = kRowHeight * row + (selected ? m_pressed : 0);
    const char* back = !selected          ? "bg_questList.bmp"
                       : m_pressed != 0   ? "bg_questList_press.bmp"
                                          : "bg_questList_check.bmp";
    DrawBitmap(kRowsLeft, kRowsTop + y, LoadUIBitmap((kQuestFolder + back).c_str()), false);
    const uint32_t titleColour = selected ? kSelectedTitleColour : kTitleColour;
    // The icon is a child control and not part of the painted row, so it has to be moved along
    // with the pressed shift.
    if (UIStaticBitmap* icon = m_rowIcons[static_cast<size_t>(row)]) icon->Move(46, 31 + y);
    const std::string& title = m_tab == kRecommendedTab ? quests->GetRecommendedInfo(questId).title
                                                        : quests->GetQuestInfo(questId).title;
    const std::string& summary = m_tab == kRecommendedTab ? quests->GetRecommendedInfo(questId).summary
                                                          : quests->GetQuestInfo(questId).summary;
    DrawTextAt(80, 30 + y, title.c_str(), 0, 0, 12, titleColour, 1, 0);
    DrawTextAt(80, 48 + y, summary.c_str(), 0, 0, 12, kSummaryColour, 0, 0);
}

// ---- Mouse ----

void UIRenewQuestWnd::OnLBtnDown(int32_t x, int32_t y) {
    // The title bar strip is left to the frame window. In the row area the height picks the row: y
    // 130 gives (130 - 24) / 46 = 2, and with a scroll position of 4 that is list index 6.
    if (y < kQuestBookTitleBarHeight) return UIFrameWnd::OnLBtnDown(x, y);
    if (x < kRowsLeft || x > kRowsRight || y < kRowsTop || y > kRowsBottom) return;
    const int32_t index = (y - kRowsTop) / kRowHeight + m_scrollPos;
    if (index >= static_cast<int32_t>(CurrentList().size())) return;
    // Stays set until OnLBtnUp, which ends the pushed-in look.
    m_pressed = 1;
    m_selected = index;
    Invalidate();
    ShowInDetailWindow(m_selected);
}

void UIRenewQuestWnd::OnLBtnUp(int32_t x, int32_t y) {
    m_pressed = 0;
    Invalidate();
    UIFrameWnd::OnLBtnUp(x, y);
}

void UIRenewQuestWnd::OnWheel(int32_t delta) {
    // When the whole list fits there is nothing to move. Otherwise a negative delta goes three
    // rows down the list and others three rows up, with the limits left to Scroll.
    if (m_scrollable == 0) return;
    SendMsg(this, kMsgScroll, delta < 0 ? kWheelRows : -kWheelRows);
}

// ---- Messages ----

intptr_t UIRenewQuestWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
    // Tab changes and messages that carry the tracker box's id are recorded for replays before
    // they are handled.
    if (message == kMsgShowTab || a1 == kTrackerBoxId) {
        RecordReplayMsgEvent(message, static_cast<int32_t>(a1), static_cast<int32_t>(a2),
                             static_cast<int32_t>(a3), static_cast<int32_t>(a4));
    }
    switch (message) {
        case kWndMsgCommand:
            if (a1 == kCloseButtonId) {
                // This deletes the window whose method is running, so no member may be used after
                // it.
                g_windowMgr.DeleteWindow(kWindowId);
            } else if (a1 == kTrackerBoxId) {
                if (UIWindow* tracker = g_windowMgr.GetWindow(kTrackerWnd)) tracker->SetShow(a2 != 0 ? 1 : 0);
            } else if (a1 >= kFirstRowBoxId && a1 < kFirstRowBoxId + kVisibleRows) {
                OnRowBox(sender, static_cast<int32_t>(a1), static_cast<int32_t>(a2));
            }
            return 0;
        case kMsgScroll:
            return Scroll(m_scrollPos + static_cast<int32_t>(a1));
        case kMsgPageUp:
            return Scroll(m_scrollPos - kPageRows);
        case kMsgPageDown:
            return Scroll(m_scrollPos + kPageRows);
        case kMsgShowTab:
            ShowTab(static_cast<int32_t>(a1));
            return 0;
        case kMsgRefresh:
            Refresh(static_cast<int32_t>(a1), static_cast<uint32_t>(a2));
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

int32_t UIRenewQuestWnd::Scroll(int32_t newPosition) {
    // Returns the distance really moved, which can be less than asked because RefreshScrollBar
    // limits the position. From position 2 with a maximum of 3, a page down asks for 10, stops at
    // 3 and returns 1.
    const int32_t old = m_scrollPos;
    if (newPosition != old) {
        m_scrollPos = newPosition;
        RefreshScrollBar();
        Invalidate();
    }
    return m_scrollPos - old;
}

void UIRenewQuestWnd::ShowTab(int32_t tab) {
    // Choosing the tab already shown keeps its selection and scroll position; another tab starts
    // with both at 0.
    if (tab == m_tab) return;
    m_tab = std::clamp(tab, 0, kTabCount - 1);
    // The flag is static, so closing and reopening the book does not repeat the first visit.
    if (tab == kRecommendedTab && !s_recommendedTabSeen) {
        s_recommendedTabSeen = true;
        FirstVisitOfRecommendedTab();
    }
    m_selected = 0;
    m_scrollPos = 0;
    RefreshScrollBar();
    Invalidate();
}

// The first inactive recommended quest is shown in the detail window (none
// when every one is active), and the recommended titles and summaries are
// shortened to the row's width once and for all.
void UIRenewQuestWnd::FirstVisitOfRecommendedTab() {
    CRenewQuestMgr* quests = CRenewQuestMgr::GetInstance();
    if (quests == nullptr) return;
    for (const uint32_t questId : m_lists[kRecommendedTab]) {
        // Entries with a nonzero `inactive` are passed over, so the quest shown is the first with
        // 0. As the list puts the 1s first, that is the top of its second group.
        if (quests->GetRecommendedInfo(questId).inactive != 0) continue;
        auto* detail = dynamic_cast<UIRenewDetailQuestInfoWnd*>(g_windowMgr.MakeWindow(kDetailWnd));
        if (detail != nullptr) detail->ShowQuest(questId, true);
        break;
    }
    for (const auto& [questId, entry] : quests->GetRecommendedList()) {
        // The walk gives read-only entries, so the writable record is fetched by id. The shortened
        // text replaces the stored one, and later readers of the manager get the short form.
        RecommendedQuestEntry& record = quests->RecommendedEntryFor(questId);
        // The size and the last argument match what DrawRow passes for the title and the summary;
        // keep them in step, or the text is cut for a different look than the one painted.
        record.title = EllipsizeTaggedString(entry.title.c_str(), kTitleWidth, 0, 12, 1);
        record.summary = EllipsizeTaggedString(entry.summary.c_str(), kTitleWidth, 0, 12, 0);
    }
}

void UIRenewQuestWnd::Refresh(int32_t which, uint32_t questId) {
    // A nonzero id asks for that quest to be brought into view. An id in none of the lists ends in
    // a message box, with lists, tab and selection left as they were.
    if (questId != 0) {
        int32_t found = -1;
        for (int32_t tab = 0; tab < kTabCount && found < 0; ++tab) {
            const std::vector<uint32_t>& list = List(tab);
            if (std::find(list.begin(), list.end(), questId) != list.end()) found = tab;
        }
        if (found < 0) {
            g_windowMgr.ModalMsgBox("not found quest info", 0, 1, 0, 0, UIWindowMgr::kMessageBoxTitle,
                                    kNotFoundBoxWidth, kNotFoundBoxHeight);
            return;
        }
        // The tab is switched before the rebuild because RebuildLists looks for the quest in the
        // current tab only. Going through SendMsg also gets the change recorded for replays.
        SendMsg(this, kMsgShowTab, found);
    }
    RebuildLists(which, questId);
    RefreshScrollBar();
    Invalidate();
}

void UIRenewQuestWnd::OnRowBox(UIWindow* sender, int32_t id, int32_t state) {
    const auto* box = dynamic_cast<const UICheckBox*>(sender);
    CRenewQuestMgr* quests = CRenewQuestMgr::GetInstance();
    if (box == nullptr || quests == nullptr) return;
    // The id gives the row and the scroll position the rest: id 376 at position 4 is entry 4 + 376
    // - 374 = 6.
    const uint32_t questId = QuestAt(m_scrollPos + id - kFirstRowBoxId);
    if (m_tab == kRecommendedTab) {
        if (box->m_extraValue != kLockBoxKind) return;
        quests->SetRecommendedInactive(questId, state != 0 ? 1 : 0);
        // The change moves the quest to the other group of the list, so the list is rebuilt.
        // Passing id 0 also returns the selection and the scroll position to the top.
        SendMsg(this, kMsgRefresh, kRebuildRecommended, 0);
        quests->SaveRecommendedActiveList();
        return;
    }
    if (box->m_extraValue == kCheckBoxKind) {
        quests->SetSimpleView(questId, state != 0 ? 1 : 0);
        quests->SaveSimpleViewList();
        // The tracker is repainted so that it picks up the changed setting at once.
        g_windowMgr.InvalidateWindow(kTrackerWnd);
        return;
    }
    // Only a request is sent: the quest's state and the lists are not changed here, so the quest
    // moves between the tabs no sooner than a later refresh.
    questwnd::SendActiveStateRequest(questId, state != 0 ? 1 : 0);
}
