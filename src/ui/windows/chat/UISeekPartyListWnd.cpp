/*
 * Searches the party bookings and shows the results in a scrolling list. The combos and the level
 * field feed Search, which sends one request, remembers its criteria and passes them to the client
 * state's CSeekPartyData. The rows are read from m_list there by drawing, hit testing and
 * scrolling. m_scrollRow and m_selectedResult are positions in that list, not on the screen. A row
 * with its more flag set carries no booking; acting on it fetches the next page.
 */
#include "ui/windows/chat/UISeekPartyListWnd.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>

#include "app/CClientState.h"
#include "data/CSeekPartyData.h"
#include "platform/ByteStream.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIComboBoxDefWnd.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStaticText.h"
#include "ui/controls/UITextButton.h"

namespace {

constexpr uint16_t kListSearchRequest = 0x0804;
constexpr uint16_t kListResultsPerRequest = 10;

constexpr int32_t kListMsgTitle = 1689;
constexpr int32_t kListMsgFooter = 1834;
constexpr int32_t kListMsgAlarm = 1694;
constexpr int32_t kListMsgRegister = 1763;
constexpr int32_t kListMsgRegisterTip = 1764;
constexpr int32_t kListMsgSearchTitle = 1765;
constexpr int32_t kListHeaderMessages[4] = {1697, 407, 408, 1698};
constexpr int32_t kListHeaderX[4] = {33, 106, 220, 365};

constexpr int32_t kListRegisterWnd = 168;
constexpr int32_t kListHelpWnd = 173;
constexpr int32_t kListMinimisedHeight = 17;
constexpr int32_t kListLevelDigits = 5;
constexpr int32_t kListWheelRows = 3;
constexpr int32_t kListFirstRowY = 125;
constexpr int32_t kListRowLeft = 20;
constexpr int32_t kListRowWidth = 510;
constexpr int32_t kListOwnerWidth = 130;

constexpr uint32_t kListRowFrame = 0xCECECE;
constexpr uint32_t kListRowBack = 0xFFFFFF;
constexpr uint32_t kListRowSelected = 0xEF9C73;
constexpr uint32_t kListRegisterHover = 0xEFB700;

CSeekPartyData& ListBookings() { return GetClientState().m_seekPartyData; }

}  // namespace

UISeekPartyListWnd::UISeekPartyListWnd() = default;
UISeekPartyListWnd::~UISeekPartyListWnd() = default;

void UISeekPartyListWnd::OnCreate(int32_t w, int32_t h) {
    // Kept in a member because ShowSearchTitle later replaces the text with the criteria searched
    // for.
    m_titleText = party_booking::MakeCaption(*this, 16, 2, w - 32, 15, MsgStr(kListMsgTitle), false);
    MakeCloseButton("", 0);
    MakeMiniButton("", 0);
    party_booking::MakeCaption(*this, 10, 23, w - 10, 30, "LEVEL", true);
    m_levelField = new UIEditCtrl();
    m_levelField->Create(40, 16);
    m_levelField->Move(50, 20);
    m_levelField->m_maxLength = kListLevelDigits;
    m_levelField->SetBackColor(232, 232, 232);
    m_levelField->SetBorderColor(100, 100, 100);
    m_levelField->m_fillOnly = 0;
    AddChild(m_levelField);
    MakeLabels(w, h);
    m_scrollBar = new UIScrollBar();
    m_scrollBar->Create(515, kListTop, UIScrollBar::kVertical, 200);
    AddChild(m_scrollBar);
    m_categoryCombo = party_booking::MakeCombo(*this, 50, 68, 150);
    m_jobCombo = party_booking::MakeCombo(*this, 220, 68, 200);
    m_regionCombo = party_booking::MakeCombo(*this, 50, 43, 150);
    m_mapCombo = party_booking::MakeCombo(*this, 220, 43, 200);
    m_alarmBox = new UICheckBox();
    m_alarmBox->Create(100, 12);
    m_alarmBox->Move(430, 43);
    m_alarmBox->SetBitmapsAndLabel("유저인터페이스\\checkbox_1.bmp", "유저인터페이스\\checkbox_0.bmp",
                                   MsgStr(kListMsgAlarm));
    // Restores the alarm choice that the close command stored in the client state.
    m_alarmBox->SetCheckSilent(ListBookings().m_alarm != 0 ? 1 : 0);
    AddChild(m_alarmBox);
    MakeButtons(w, h);
    m_scrollRow = 0;
    m_selectedResult = -1;
    m_scrollable = 0;
    // The combos must exist by now, since the fill methods use them without a null test.
    FillRegionCombos();
    FillJobCombos();
    UpdateScrollBar();
}

void UISeekPartyListWnd::MakeLabels(int32_t w, int32_t h) {
    party_booking::MakeCaption(*this, 10, 45, w - 10, 30, "MAP", true);
    party_booking::MakeCaption(*this, 10, 70, w - 10, 30, "JOB", true);
    UIStaticText* footer =
        party_booking::MakeCaption(*this, 100, h - 20, w - 10, 30, MsgStr(kListMsgFooter), false);
    footer->m_shadow = 0;
    for (size_t i = 0; i < std::size(kListHeaderMessages); ++i) {
        UIStaticText* header = party_booking::MakeCaption(*this, kListHeaderX[i], 104, 50, 20,
                                                          MsgStr(kListHeaderMessages[i]), false);
        header->m_shadow = 0;
    }
}

void UISeekPartyListWnd::MakeButtons(int32_t w, int32_t h) {
    const std::string folder = "유저인터페이스\\";
    party_booking::MakeNamedButton(*this, "btn_ok", kCloseButtonId, w - 45, h - 24);
    party_booking::MakeNamedButton(*this, "btn_find", kFindId, 480, 37);
    const std::string whisper = folder + "basic_interface\\direct_chat.bmp";
    // One picture serves as all three faces, so this button looks the same in each state.
    party_booking::MakeFaceButton(*this, whisper, whisper, whisper, kWhisperId, 70, h - 24);
    auto* registration = new UITextButton();
    registration->SetTextAndStyle(MsgStr(kListMsgRegister), 0, 0, 12, false, false);
    registration->m_hoverColour = kListRegisterHover;
    // The size is taken from the text, so the text has to be set first.
    registration->SizeToText();
    registration->SetToolTip(MsgStr(kListMsgRegisterTip));
    registration->Move(10, h - 22);
    registration->m_id = kRegisterId;
    AddChild(registration);
    party_booking::MakeNamedButton(*this, "battle_field\\btn_help", kHelpId, w - 110, h - 24);
}

// ---- Criteria ----

void UISeekPartyListWnd::FillRegionCombos() {
    party_booking::LoadRegions(*m_regionCombo, 1, m_regionMaps);
    m_regionCombo->SelectItem(0);
    m_regionSelection = 0;
    // Region indexes count from 1 and combo rows from 0, so row 0 is region 1.
    FillMapCombo(1);
}

void UISeekPartyListWnd::FillMapCombo(int32_t regionIndex) {
    party_booking::FillMapCombo(*m_mapCombo, m_regionMaps, regionIndex);
    // A map row means something only within its region, so a refill starts again at the first map.
    m_mapSelection = 0;
    Invalidate();
}

void UISeekPartyListWnd::FillJobCombos() {
    m_categoryCombo->AddItem(MsgStr(party_booking::kMsgAllJobs), 0);
    // Entry 0 is the choice of all jobs and category c sits at c + 1, so a row of the category
    // combo indexes m_jobNames directly.
    m_jobNames[0] = {MsgStr(party_booking::kMsgAllJobs)};
    for (size_t c = 0; c < party_booking::kJobCategories.size(); ++c) {
        const party_booking::JobCategory& category = party_booking::kJobCategories[c];
        m_categoryCombo->AddItem(MsgStr(category.nameMessage), 0);
        std::vector<std::string>& names = m_jobNames[c + 1];
        names.clear();
        // A category covers consecutive codes: with a count of 3 it takes firstCode, firstCode + 1
        // and firstCode + 2.
        for (int16_t k = 0; k < category.count; ++k)
            names.push_back(CSeekPartyData::JobName(category.firstCode + k));
    }
    m_categoryCombo->SelectItem(0);
    // -1 matches no category, so the call below counts as a new choice.
    m_jobCategory = -1;
    SelectJobCategory(0);
}

void UISeekPartyListWnd::SelectJobCategory(int32_t category) {
    if (category < 0 || static_cast<size_t>(category) >= m_jobNames.size()) return;
    // Choosing the current category again keeps the job already picked. Category 0 is refilled
    // regardless.
    if (category == m_jobCategory && category != 0) return;
    m_jobCombo->ClearItems();
    for (const std::string& name : m_jobNames[static_cast<size_t>(category)])
        m_jobCombo->AddItem(name.c_str(), 0);
    m_jobCombo->SelectItem(0);
    m_jobCategory = category;
    // Job selections count from 1, so the first row is 1; Search allows for this when it computes
    // the job code.
    m_jobSelection = 1;
    Invalidate();
}

// The combos share one choice message, and the sender tells them apart. Region, map and category
// keep the row as it is, while the job keeps the row plus one.
void UISeekPartyListWnd::ChooseFromCombo(UIWindow* sender, int32_t row) {
    if (sender == m_regionCombo) {
        FillMapCombo(row + 1);
        m_regionSelection = row;
    } else if (sender == m_mapCombo) {
        m_mapSelection = row;
    } else if (sender == m_categoryCombo) {
        SelectJobCategory(row);
    } else if (sender == m_jobCombo) {
        m_jobSelection = row + 1;
    }
}

// Tests an entry against the criteria of the last search, not those now in the controls. Map and
// job are tested as well as the level, and a criterion of 0 or below accepts every entry.
bool UISeekPartyListWnd::MatchesLevelFilter(const SeekPartyEntry& entry) const {
    // With a last level of 50, entries from 50 up to 50 + kLevelSpan fit, both ends included.
    const bool levelFits = m_lastLevel <= 0 || (entry.level >= m_lastLevel &&
                                                entry.level <= m_lastLevel + party_booking::kLevelSpan);
    const bool mapFits = m_lastMapCode <= 0 || entry.Location() == static_cast<uint16_t>(m_lastMapCode);
    const bool jobFits = m_lastJobCode <= 0 ||
                         std::find(entry.jobs.begin(), entry.jobs.end(), m_lastJobCode) != entry.jobs.end();
    return levelFits && mapFits && jobFits;
}

void UISeekPartyListWnd::PlayPartyAlarm() {
    if (m_alarmBox != nullptr && m_alarmBox->m_state == 1) CSeekPartyData::PlayAlarm();
}

// ---- Search ----

void UISeekPartyListWnd::Search(bool nextPage) {
    const char* levelText = m_levelField->GetText();
    if (!party_booking::IsAllDigits(levelText))
        return party_booking::ShowBox(MsgStr(party_booking::kMsgLevelNotDigits));
    const int16_t level = static_cast<int16_t>(std::atoi(levelText));
    // Level 0 is allowed and means no level criterion: MatchesLevelFilter accepts every level for
    // it and the title leaves it out.
    if (level < 0 || level > CSeekPartyData::LevelCap()) return party_booking::ShowLevelAboveCapBox();
    // The region goes in the high byte and the map row in the low one: region 2 with map 3 gives
    // 515. Region 0 means any map and gives 0, whatever the map combo holds.
    const uint16_t mapCode =
        m_regionSelection == 0 ? 0 : static_cast<uint16_t>(m_regionSelection * 256 + m_mapSelection);
    // The selection counts from 1, hence the - 1: the first job of a category gives firstCode
    // itself. All jobs gives -1.
    const int16_t jobCode =
        m_jobCategory == 0
            ? int16_t{-1}
            : static_cast<int16_t>(
                  party_booking::kJobCategories[static_cast<size_t>(m_jobCategory - 1)].firstCode - 1 +
                  m_jobSelection);
    CSeekPartyData& bookings = ListBookings();
    uint32_t continuation = 0;
    if (!nextPage) {
        // Repeating the last criteria sends nothing and keeps the list as it stands.
        if (jobCode == m_lastJobCode && level == m_lastLevel &&
            static_cast<int16_t>(mapCode) == m_lastMapCode)
            return;
        bookings.ClearLists();
    } else {
        // With nothing more to fetch, the pending rows are shown without a request.
        if (!bookings.m_more) {
            bookings.ShowPending();
            UpdateScrollBar();
            return;
        }
        // The last id received tells the server where to go on; a new search sends 0.
        continuation = static_cast<uint32_t>(bookings.m_lastId);
    }
    platform::ByteWriter packet;
    // The order and widths of these fields are the wire format, 14 bytes in all, and must not
    // change on this side alone.
    packet.U16(kListSearchRequest);
    packet.U16(static_cast<uint16_t>(level));
    packet.U16(mapCode);
    packet.U16(static_cast<uint16_t>(jobCode));
    packet.U32(continuation);
    packet.U16(kListResultsPerRequest);
    party_booking::SendRequest(packet.Bytes());
    // Remembered only once the request is sent, so a search refused above does not count as the
    // last one.
    m_lastLevel = level;
    m_lastMapCode = static_cast<int16_t>(mapCode);
    m_lastJobCode = jobCode;
    ShowSearchTitle(level);
    bookings.SetFilters(level, mapCode, jobCode);
    Invalidate();
}

void UISeekPartyListWnd::ShowSearchTitle(int16_t level) {
    std::string title = MsgStr(kListMsgSearchTitle);
    if (level > 0) title += " Level: " + std::to_string(level);
    // The names come from the combos as they stand, so this has to run as part of the search,
    // before the player chooses again.
    if (m_regionSelection != 0)
        title += " Map: " + m_regionCombo->GetSelectedText() + " " + m_mapCombo->GetSelectedText();
    if (m_jobCategory != 0) title += " Job: " + m_jobCombo->GetSelectedText();
    m_titleText->SetTextWithEllipsis(title.c_str());
}

void UISeekPartyListWnd::ActOnSelectedRow() {
    const std::map<int32_t, SeekPartyRow>& results = ListBookings().m_list;
    if (m_selectedResult < 0 || results.empty()) return;
    // A selection scrolled off above the first visible row, or past the end of a list that has
    // since shrunk, is ignored.
    if (m_selectedResult < m_scrollRow || static_cast<size_t>(m_selectedResult) >= results.size()) return;
    // The selection is a position, not a key, so the map is walked from its beginning.
    const auto chosen = std::next(results.begin(), m_selectedResult);
    if (chosen->second.more != 0) {
        // The key is copied because the search below works on the same bookings; from there on the
        // iterator is not used.
        const int32_t key = chosen->first;
        SendMsg(this, kWndMsgCommand, kNextPageId);
        // The flagged row has done its work and is taken out after the page request, so it does
        // not remain among the results.
        ListBookings().EraseRow(key);
        UpdateScrollBar();
        return;
    }
    const std::string owner = chosen->second.characterNameAgain;
    // The player's own booking opens no whisper window.
    if (owner != GetClientState().m_charName)
        g_windowMgr.SendMsg(UIWindowMgr::kMsgOpenWhisperWnd, owner.c_str());
}

// ---- List and scrolling ----

int32_t UISeekPartyListWnd::HitTestRow(int32_t x, int32_t y) const {
    if (x < 20 || x > m_width - 20 || y < kListTop || y > m_height - 30) return -1;
    const int32_t row = (y - kListTop) / kRowHeight;
    // With m_scrollRow at 4, a hit on the third visible row gives 6.
    const int32_t counter = m_scrollRow + row;
    return static_cast<size_t>(counter) < ListBookings().m_list.size() ? counter : -1;
}

void UISeekPartyListWnd::UpdateScrollBar() {
    if (m_scrollBar == nullptr) return;
    const int32_t total = static_cast<int32_t>(ListBookings().m_list.size());
    // The number of rows that do not fit. With three rows more than kVisibleRows it is 3, and
    // m_scrollRow may run from 0 to 3.
    const int32_t maximum = std::max(total - kVisibleRows, 0);
    m_scrollable = maximum != 0 ? 1 : 0;
    if (m_scrollable) {
        m_scrollBar->SetRange(maximum, kVisibleRows, total);
        // Brings the position back into range after a scroll past either end or after the list has
        // shrunk.
        m_scrollRow = std::clamp(m_scrollRow, 0, total - kVisibleRows);
        m_scrollBar->SetPos(m_scrollRow);
    } else {
        m_scrollRow = 0;
        m_scrollBar->SetRange(0, kVisibleRows, total);
    }
    m_scrollBar->Invalidate();
}

// Returns the rows really moved, after UpdateScrollBar has clamped the position: from row 2, a
// request of -3 ends at row 0 and returns -2.
int32_t UISeekPartyListWnd::ScrollBy(int32_t rows) {
    const int32_t before = m_scrollRow;
    m_scrollRow += rows;
    if (m_scrollRow != before) {
        UpdateScrollBar();
        Invalidate();
    }
    return m_scrollRow - before;
}

void UISeekPartyListWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Above the list the press belongs to the frame window.
    if (y < kListTop) return UIFrameWnd::OnLBtnDown(x, y);
    const int32_t selected = HitTestRow(x, y);
    if (selected == m_selectedResult) return;
    // A press in the list area that hits no row stores -1 and so clears the selection.
    m_selectedResult = selected;
    Invalidate();
}

void UISeekPartyListWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    if (y < kListTop) return;
    const int32_t selected = HitTestRow(x, y);
    // The selection must be up to date before the command below, because ActOnSelectedRow reads
    // only m_selectedResult.
    if (selected != m_selectedResult) {
        m_selectedResult = selected;
        Invalidate();
    }
    SendMsg(this, kWndMsgCommand, kWhisperId);
}

void UISeekPartyListWnd::OnWheel(int32_t delta) {
    if (!m_scrollable) return;
    // A negative delta moves three rows down the list. The message goes to this window, with the
    // scroll bar named as sender, and so ends in ScrollBy.
    SendMsg(m_scrollBar, UIScrollBar::kMsgScrollVertical, delta < 0 ? kListWheelRows : -kListWheelRows);
}

// ---- Drawing ----

void UISeekPartyListWnd::OnDraw() {
    DrawTitleBar(true, "", 0);
    // A minimised window shows its title bar and nothing else.
    if (m_minimised) return;
    FillBox(0, 17, m_width, m_height - 38, GetColorChipGdi(2, 2));
    const std::map<int32_t, SeekPartyRow>& results = ListBookings().m_list;
    if (!results.empty()) {
        const int32_t count = static_cast<int32_t>(results.size());
        int32_t counter = 0;
        int32_t drawn = 0;
        // The map has no access by position, so the rows above m_scrollRow are stepped over.
        // counter is the place in the list and drawn the place on the screen.
        for (auto it = results.begin(); it != results.end() && drawn < kVisibleRows; ++it, ++counter) {
            if (counter < m_scrollRow) continue;
            DrawRow(kListFirstRowY + drawn * kRowHeight, counter, counter + 1 == count, it->second);
            ++drawn;
        }
        // Bookings can change without a message to this window, so the bar is brought into line
        // with the list at each draw that has rows.
        UpdateScrollBar();
    }
    DrawButtonBar(2, m_width, 1);
}

void UISeekPartyListWnd::DrawRow(int32_t y, int32_t counter, bool last, const SeekPartyRow& row) {
    FillBox(kListRowLeft, y - 1, kListRowWidth, kRowHeight, kListRowFrame);
    // The frame colour is filled first and shows around this box. The last result's box is one
    // pixel shorter, since no further row draws its frame below it.
    FillBox(kListRowLeft + 1, y, kListRowWidth - 2, last ? 38 : 39, kListRowBack);
    // Returns before the highlight, so this row looks the same whether or not it is selected.
    if (row.more != 0) {
        DrawBitmap(22, y + 1, LoadUIBitmap("유저인터페이스\\basic_interface\\more_info.bmp"), true);
        return;
    }
    // Covers the frame and the white box, and therefore has to come before the texts.
    if (counter == m_selectedResult)
        FillBox(kListRowLeft, y - 1, kListRowWidth, kRowHeight, kListRowSelected);
    DrawTextAt(22, y + 2, row.timeText.c_str(), 0, 0, 12, 0, 0, 0);
    // Cut to 130 pixels, the name ends by x 206 and stays clear of the level column at 215.
    DrawTextAt(76, y + 2, CutTextWithEllipsis(row.characterName.c_str(), kListOwnerWidth, 0, 12, 0), 0, 0, 12,
               0, 0, 0);
    DrawTextAt(215, y + 2, row.levelText.c_str(), 0, 0, 12, 0, 0, 0);
    DrawTextAt(280, y + 2, row.locationText.c_str(), 0, 0, 12, 0, 0, 0);
    DrawTextAt(22, y + 24, row.jobText.c_str(), 0, 0, 12, 0, 0, 0);
}

// ---- Messages ----

intptr_t UISeekPartyListWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            switch (a1) {
                case kCloseButtonId:
                    // The alarm choice is saved before the window goes; OnCreate reads it back
                    // next time.
                    ListBookings().m_alarm = m_alarmBox != nullptr && m_alarmBox->m_state == 1 ? 1 : 0;
                    g_windowMgr.DeleteWindow(kWindowId);
                    return 0;
                case kMiniButtonId:
                    ToggleMinimised(kListMinimisedHeight);
                    Invalidate();
                    return 0;
                case kHelpId:
                    g_windowMgr.MakeWindow(kListHelpWnd);
                    return 0;
                case kFindId:
                    Search(false);
                    return 0;
                case kNextPageId:
                    Search(true);
                    return 0;
                case kWhisperId:
                    ActOnSelectedRow();
                    return 0;
                default:
                    break;
            }
            break;
        case UIScrollBar::kMsgScrollVertical:
            // The distance really scrolled goes back to the sender.
            return ScrollBy(static_cast<int32_t>(a1));
        case UIScrollBar::kMsgPageUp:
            // A page is one row less than the visible count, so one row stays in view as a point
            // of reference.
            return ScrollBy(-(kVisibleRows - 1));
        case UIScrollBar::kMsgPageDown:
            return ScrollBy(kVisibleRows - 1);
        case kMsgPlacement:
            UsePlacement(reinterpret_cast<WindowPlacement*>(a1));
            return 0;
        case UIComboBoxDefWnd::kMsgChoice:
            ChooseFromCombo(sender, static_cast<int32_t>(a1));
            return 0;
        case UITextButton::kMsgLeftClick:
            if (a1 != kRegisterId) break;
            // The registration link works as a switch: it closes the window if it is open and
            // opens it if not.
            if (g_windowMgr.IsWindowOpen(kListRegisterWnd)) {
                g_windowMgr.DeleteWindow(kListRegisterWnd);
            } else {
                g_windowMgr.MakeWindow(kListRegisterWnd);
            }
            return 0;
        default:
            break;
    }
    // Commands and messages not handled above, including clicks on other text buttons, end up
    // here.
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}
