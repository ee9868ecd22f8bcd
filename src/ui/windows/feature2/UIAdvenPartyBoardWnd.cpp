/*
 * Runs the party recruitment board: a paged list of parties, a search filter above it, and the
 * player's own entry. Clicks arrive as command messages and pass through OnClick, which changes
 * the page or mode and asks the agency manager for data. Requests disable the paging buttons, and
 * the kMsgPageArrived message fills the rows and enables the buttons that still apply. m_page and
 * m_searchMode carry the position between request and answer, and decide whether a page button
 * repeats the search or asks for the plain list. Registering and applying take place in two other
 * windows, and opening one closes the other.
 */
#include "ui/windows/feature2/UIAdvenPartyBoardWnd.h"

#include <cstdlib>
#include <string>

#include "app/CClientState.h"
#include "contents/adventureragency/CAdventurerAgencyMgr.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBasicButton.h"
#include "ui/controls/UIBmpTextButton.h"
#include "ui/controls/UIComboBoxDefWnd.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/feature2/PartyBoardCommon.h"
#include "ui/windows/feature2/UIApplyForPartyWnd.h"
#include "ui/windows/feature2/UIJobSlotButton.h"
#include "ui/windows/feature2/UIPartyInfoWnd.h"
#include "ui/windows/feature2/UIRegisterPartyWnd.h"

namespace {

constexpr int32_t kBoardMsgTitle = 3504;
constexpr int32_t kBoardMsgRecruit = 3357;
constexpr int32_t kBoardMsgRegister = 3356;
constexpr int32_t kBoardMsgStop = 3375;
constexpr int32_t kBoardMsgSearch = 3366;
constexpr int32_t kBoardMsgInitialize = 3367;
constexpr int32_t kBoardMsgSearchHint = 3419;
constexpr int32_t kBoardFontHeight = 12;
constexpr uint32_t kBoardTransparent = 0xFFFF00FF;
constexpr uint32_t kBoardTextColour = 0x000000;
constexpr uint32_t kBoardHintColour = 0x646464;
constexpr int32_t kBoardPageY = 319;
constexpr int32_t kBoardPageTextHeight = 16;
constexpr int32_t kBoardPageGap = 3;
constexpr int32_t kBoardRowTop = 73;
constexpr int32_t kBoardRowStep = 24;
constexpr int32_t kBoardLevelDigits = 3;
constexpr int32_t kBoardSearchLength = 150;
constexpr int32_t kBoardKindListHeight = 126;
constexpr int32_t kBoardButtonBarStyle = 2;
// A row that is not the player's own is marked handled (state 3).
constexpr int32_t kBoardHandledState = 3;
constexpr const char* kBoardBackground = "bg_agencyList.bmp";
constexpr const char* kBoardCloseFaces[3] = {"유저인터페이스\\basic_interface\\btn_close.bmp",
                                             "유저인터페이스\\basic_interface\\btn_close_a.bmp",
                                             "유저인터페이스\\basic_interface\\btn_close_b.bmp"};

// Joins base, suffix and extension before resolving the image: "btn_list" with "_disable" asks
// AgencyImage for "btn_list_disable.bmp".
std::string BoardFace(const std::string& base, const char* suffix) {
    return party_board::AgencyImage((base + suffix + ".bmp").c_str());
}

// Loads the four faces (normal, hover, pressed, disabled) and sizes the
// button to its largest bitmap.
void SetBoardFaces(UIBitmapButton& button, const std::string& normal, const std::string& hover,
                   const std::string& pressed, const std::string& disabled) {
    button.SetBitmapName(normal.c_str(), 0);
    button.SetBitmapName(hover.c_str(), 1);
    button.SetBitmapName(pressed.c_str(), 2);
    button.SetBitmapName(disabled.c_str(), UIBitmapButton::kDisabledFace);
    // The size can be read only once the faces are loaded, so this call stays after the
    // SetBitmapName calls.
    button.Create(button.m_maxBitmapWidth, button.m_maxBitmapHeight);
}

void SetBoardStandardFaces(UIBitmapButton& button, const std::string& base) {
    SetBoardFaces(button, BoardFace(base, ""), BoardFace(base, "_over"), BoardFace(base, "_press"),
                  BoardFace(base, "_disable"));
}

// Shown and disabled are separate on purpose: a button can stay visible yet refuse clicks, as the
// recruit button does for a player who does not lead a party.
void ShowBoardButton(UIButton& button, bool shown, bool disabled) {
    button.SetActive(shown);
    button.m_disabled = disabled;
    button.Invalidate();
}

void SetBoardButtonDisabled(UIButton& button, bool disabled) {
    button.m_disabled = disabled;
    button.Invalidate();
}

// The field comes back without a parent, so the caller has to add it to the window. Text is
// limited to three characters, which bounds a typed level at 999.
UIEditCtrl2* MakeBoardLevelField(int32_t x, int32_t level) {
    auto* field = new UIEditCtrl2();
    field->Create(25, 14);
    field->m_maxLength = kBoardLevelDigits;
    field->SetTextColor(0, 0, 0, -1);
    field->SetText(std::to_string(level).c_str());
    field->SetBackColor(242, 242, 242);
    field->Move(x, 24);
    return field;
}

}  // namespace

UIAdvenPartyBoardWnd::UIAdvenPartyBoardWnd() = default;
UIAdvenPartyBoardWnd::~UIAdvenPartyBoardWnd() = default;

// ---- Creation ----

void UIAdvenPartyBoardWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    MakeLevelFields();
    MakeRoleButtons();
    m_searchField = new UIEditCtrl5();
    m_searchField->Create(116, 14);
    m_searchField->m_maxLength = kBoardSearchLength;
    m_searchField->SetTextColor(0, 0, 0, -1);
    m_searchField->SetHintMode(1);
    m_searchField->SetHintText(MsgStr(kBoardMsgSearchHint));
    m_searchField->SetHintColor(kBoardHintColour);
    m_searchField->Move(238, 24);
    AddChild(m_searchField);
    MakeButtons();
    MakeRows();
    m_stopButton = new UIBasicButton();
    const char* stopCaption = MsgStr(kBoardMsgStop);
    m_stopButton->SetText(GetTextWidth(stopCaption, 0, 0, kBoardFontHeight, 0, 0) + 10, stopCaption);
    m_stopButton->Move(343, 317);
    m_stopButton->m_id = kStopRecruitingId;
    AddChild(m_stopButton);
    // Hidden until SetMyPartyMode finds that the player leads a registered party.
    m_stopButton->SetActive(false);
    MakeKindSelector();
    m_pageText = new UIStaticText();
    m_pageText->Create(1, kBoardPageTextHeight);
    m_pageText->SetText("1/1", 0);
    AddChild(m_pageText);
    // Moves the page buttons as well as the text, so MakeButtons must have run by now.
    PlacePageText();
    // Asks for the first page as soon as the controls exist. It disables the paging buttons, so it
    // cannot run before MakeButtons.
    RequestPage(1);
    m_defPushId = kSearchId;
    MakeBigCloseButton("", 0);
}

void UIAdvenPartyBoardWnd::MakeLevelFields() {
    m_minLevelField = MakeBoardLevelField(10, party_board::DefaultMinLevel());
    AddChild(m_minLevelField);
    m_maxLevelField = MakeBoardLevelField(46, party_board::DefaultMaxLevel());
    AddChild(m_maxLevelField);
}

void UIAdvenPartyBoardWnd::MakeRoleButtons() {
    // The role index ties three things together: the look in kRoleLooks, the slot in m_roleButtons
    // and the role flag that Search sets in the filter. Buttons sit 18 apart, so role 2 is at x =
    // 160 + 36 = 196.
    for (int32_t role = 0; role < party_board::kRoleCount; ++role) {
        const party_board::RoleLook& look = party_board::kRoleLooks[role];
        auto* button = new UIJobSlotButton(party_board::AgencyImage(look.onImage),
                                           party_board::AgencyImage(look.offImage));
        button->Create(16, 16);
        button->SetSelected(false);
        button->SetToolTip(MsgStr(look.toolTip));
        button->Move(160 + 18 * role, 23);
        AddChild(button);
        m_roleButtons[static_cast<size_t>(role)] = button;
    }
}

void UIAdvenPartyBoardWnd::MakeButtons() {
    const struct {
        const char* base;
        int32_t x;
        int32_t id;
        int32_t caption;
    } textButtons[] = {{"btn_search", 354, kSearchId, kBoardMsgSearch},
                       {"btn_initialize", 401, kInitializeId, kBoardMsgInitialize}};
    for (const auto& each : textButtons) {
        auto* button = new UIBmpTextButton();
        SetBoardStandardFaces(*button, each.base);
        button->m_caption = MsgStr(each.caption);
        button->Move(each.x, 22);
        button->m_id = each.id;
        AddChild(button);
    }
    m_refreshButton = new UIBitmapButton();
    SetBoardStandardFaces(*m_refreshButton, "btn_refresh");
    m_refreshButton->Move(452, 22);
    m_refreshButton->m_id = kRefreshId;
    AddChild(m_refreshButton);
    m_previousButton = new UIBitmapButton();
    const std::string left = BoardFace("btn_list_left", "");
    // Normal, hover and pressed share one image, so the arrow changes its look only when it is
    // disabled.
    SetBoardFaces(*m_previousButton, left, left, left, BoardFace("btn_list_left", "_disable"));
    m_previousButton->Move(199, kBoardPageY);
    m_previousButton->m_id = kPreviousPageId;
    AddChild(m_previousButton);
    m_nextButton = new UIBitmapButton();
    const std::string right = BoardFace("btn_list_right", "");
    SetBoardFaces(*m_nextButton, right, right, right, BoardFace("btn_list_right", "_disable"));
    m_nextButton->Move(265, kBoardPageY);
    m_nextButton->m_id = kNextPageId;
    AddChild(m_nextButton);
    auto* close = new UIBitmapButton();
    // Three faces are loaded, with none for the disabled state; this button is not disabled
    // anywhere in the board's code.
    for (int32_t face = 0; face < 3; ++face) close->SetBitmapName(kBoardCloseFaces[face], face);
    close->Create(close->m_maxBitmapWidth, close->m_maxBitmapHeight);
    close->Move(408, 317);
    close->m_id = kCloseButtonId;
    AddChild(close);
}

void UIAdvenPartyBoardWnd::MakeRows() {
    // The rows share one control id, so m_clickParam is what tells them apart: it reaches OnClick
    // as the value and OpenRow as the index. Row 3 sits at y = 73 + 24 * 3 = 145.
    for (int32_t i = 0; i < kRowCount; ++i) {
        auto* row = new UIPartyInfoWnd();
        SetBoardStandardFaces(*row, "btn_list");
        row->Move(1, kBoardRowTop + kBoardRowStep * i);
        row->m_id = kRowId;
        row->m_clickParam = i;
        // A row holds no entry yet, so it starts out unclickable.
        row->m_disabled = true;
        AddChild(row);
        m_rows[static_cast<size_t>(i)] = row;
    }
    // The own entry and the recruit button occupy the same spot at (1, 49). Both start hidden, and
    // SetMyPartyMode then shows exactly one of them.
    m_ownEntryRow = new UIPartyInfoWnd();
    SetBoardFaces(*m_ownEntryRow, BoardFace("btn_recruit_on", ""), BoardFace("btn_recruit_on", ""),
                  BoardFace("btn_recruit", "_press"), BoardFace("btn_recruit", "_disable"));
    m_ownEntryRow->Move(1, 49);
    m_ownEntryRow->m_id = kOwnEntryId;
    AddChild(m_ownEntryRow);
    m_ownEntryRow->SetActive(false);
    m_recruitButton = new UIBmpTextButton();
    SetBoardFaces(*m_recruitButton, BoardFace("btn_recruit", ""), BoardFace("btn_recruit", ""),
                  BoardFace("btn_recruit", "_press"), BoardFace("btn_recruit", "_disable"));
    m_recruitButton->m_caption = MsgStr(kBoardMsgRecruit);
    m_recruitButton->Move(1, 49);
    m_recruitButton->m_id = kRecruitId;
    AddChild(m_recruitButton);
    m_recruitButton->SetActive(false);
}

void UIAdvenPartyBoardWnd::MakeKindSelector() {
    m_kindSelector = new UIComboBoxDef2Wnd();
    m_kindSelector->m_listHeight = kBoardKindListHeight;
    m_kindSelector->Create(76, 18);
    m_kindSelector->Move(76, 22);
    AddChild(m_kindSelector);
    // Kinds are added in ascending order from 0, so an item's position in the list equals its kind
    // number.
    for (int32_t kind = 0; kind < party_board::kKindCount; ++kind)
        m_kindSelector->AddItem(party_board::GetPartyKindName(kind), 0);
    m_kindSelector->SelectItem(0);
}

// ---- Drawing and placement ----

void UIAdvenPartyBoardWnd::OnDraw() {
    ClearDC(kBoardTransparent);
    DrawBitmap(0, 0, LoadUIBitmap(party_board::AgencyImage(kBoardBackground).c_str()), true);
    DrawTitleBar(true, MsgStr(kBoardMsgTitle), 0);
    DrawButtonBar(kBoardButtonBarStyle, m_width, 1);
    // The tilde stands between the level fields: the minimum field spans x 10 to 35 and the
    // maximum field begins at 46.
    DrawTextAt(36, 25, "~", 0, 0, kBoardFontHeight, kBoardTextColour, 0, 0);
}

// Keeps the pointer and does not copy the record, because SaveInfo later writes the window's
// rectangle back through it. The record must therefore outlive its use here. Null detaches the
// window, after which SaveInfo does nothing; a record that is not valid is reset to its default
// before its position is used.
void UIAdvenPartyBoardWnd::UsePlacement(WindowPlacement* record) {
    m_placement = record;
    if (record == nullptr) return;
    if (!record->IsValid()) record->SetDefault();
    Move(record->x, record->y);
}

void UIAdvenPartyBoardWnd::SaveInfo() {
    if (m_placement == nullptr) return;
    m_placement->SetRect({m_x, m_y, m_width, m_height});
}

// ---- Requests and answers ----

void UIAdvenPartyBoardWnd::EnablePaging(bool enabled) {
    // Called with false when a request goes out, so that a second click cannot move the page while
    // an answer is pending. SetPageButtons later enables the buttons one by one, according to the
    // page reached.
    SetBoardButtonDisabled(*m_previousButton, !enabled);
    SetBoardButtonDisabled(*m_nextButton, !enabled);
    SetBoardButtonDisabled(*m_refreshButton, !enabled);
}

void UIAdvenPartyBoardWnd::RequestPage(int32_t page) {
    EnablePaging(false);
    CAdventurerAgencyMgr* const board = CAdventurerAgencyMgr::GetInstance();
    if (board == nullptr) return;
    board->RequestPartyList(page);
    // Only a party leader can have an entry of their own on the board, so the second request is
    // skipped for everyone else.
    if (party_board::IsPartyLeader()) board->RequestMyParty();
}

void UIAdvenPartyBoardWnd::SetMyPartyMode(bool registered) {
    // There are three cases. A leader with a registered party sees the own entry and the stop
    // button; a leader without one sees an enabled recruit button with the register caption; any
    // other player sees the recruit button disabled and without a caption, as a plain strip.
    if (party_board::IsPartyLeader()) {
        ShowBoardButton(*m_ownEntryRow, registered, !registered);
        ShowBoardButton(*m_recruitButton, !registered, registered);
        ShowBoardButton(*m_stopButton, registered, !registered);
        if (!registered) m_recruitButton->SetCaption(MsgStr(kBoardMsgRegister));
    } else {
        ShowBoardButton(*m_ownEntryRow, false, true);
        ShowBoardButton(*m_recruitButton, true, true);
        m_recruitButton->SetCaption("");
    }
    InvalidateAll();
}

void UIAdvenPartyBoardWnd::ShowMyParty(const CAdvenPartyInfo& entry) {
    // The entry is stored before the row becomes visible, so the row does not appear with earlier
    // data.
    m_ownEntryRow->SetInfo(entry);
    SetMyPartyMode(true);
}

void UIAdvenPartyBoardWnd::SetStopRecruitingActive(bool active) {
    ShowBoardButton(*m_stopButton, active, !active);
}

void UIAdvenPartyBoardWnd::FillRows() {
    // All rows are cleared first, so a short page leaves nothing behind from the previous one:
    // with a single entry, row 0 is filled and the others stay empty. Entries beyond the last row
    // are ignored.
    for (UIPartyInfoWnd* row : m_rows) row->Clear();
    CAdventurerAgencyMgr* const board = CAdventurerAgencyMgr::GetInstance();
    if (board == nullptr) return;
    const std::vector<CAdvenPartyInfo>& entries = board->GetPartyList();
    for (size_t i = 0; i < entries.size() && i < m_rows.size(); ++i) {
        m_rows[i]->SetInfo(entries[i]);
        m_rows[i]->Invalidate();
    }
}

void UIAdvenPartyBoardWnd::PlacePageText() {
    const std::string text = std::to_string(m_page) + " / " + std::to_string(m_totalPage);
    m_pageText->SetText(text.c_str(), 0);
    // The text is measured anew each time because its width changes with the number of digits, and
    // both arrows are placed from that width.
    const int32_t width = GetTextWidth(text.c_str(), 0, 0, kBoardFontHeight, 0, 0);
    m_pageText->Resize(width + 1, kBoardPageTextHeight);
    const int32_t middle = m_width / 2;
    m_pageText->Move(middle - width / 2, kBoardPageY);
    // The button's own width is subtracted so that its right edge, not its left, keeps the gap.
    // With a window 480 wide and text 40 wide, the middle is 240, the text starts at 220, this
    // button ends at 217 and the next button starts at 263.
    m_previousButton->Move(middle - m_previousButton->m_width - width / 2 - kBoardPageGap, kBoardPageY);
    m_nextButton->Move(middle + width / 2 + kBoardPageGap, kBoardPageY);
}

void UIAdvenPartyBoardWnd::SetPageButtons() {
    // The page can have shrunk out of reach while the request was under way, so it is pulled back
    // to the last one before the buttons are judged by it.
    if (m_page > m_totalPage) m_page = m_totalPage;
    // Next is only ever enabled here; on the last page it stays disabled because the request
    // turned it off. On page 3 of 3, next remains off and previous comes on; on page 1 of 3 it is
    // the other way round.
    if (m_page != m_totalPage) SetBoardButtonDisabled(*m_nextButton, false);
    SetBoardButtonDisabled(*m_previousButton, m_page == 1);
    Invalidate();
    if (!party_board::IsPartyLeader()) m_ownEntryRow->SetState(kBoardHandledState);
    SetBoardButtonDisabled(*m_refreshButton, false);
}

// ---- Clicks ----

void UIAdvenPartyBoardWnd::Search(intptr_t origin) {
    // From now on the page buttons repeat this search instead of asking for the plain list, until
    // Initialize or a refresh ends the mode.
    m_searchMode = true;
    // Text that is not a number is replaced in the field itself, so the player sees the level
    // actually used and atoi below reads digits.
    if (!party_board::IsAllDigits(m_minLevelField->GetText()))
        m_minLevelField->SetText(std::to_string(party_board::DefaultMinLevel()).c_str());
    if (!party_board::IsAllDigits(m_maxLevelField->GetText()))
        m_maxLevelField->SetText(std::to_string(party_board::DefaultMaxLevel()).c_str());
    CAdvenPartyInfo filter;
    for (int32_t role = 0; role < party_board::kRoleCount; ++role)
        party_board::SetRoleWanted(filter, role, m_roleButtons[static_cast<size_t>(role)]->IsSelected());
    filter.MinLV = std::atoi(m_minLevelField->GetText());
    filter.MaxLV = std::atoi(m_maxLevelField->GetText());
    // The kind comes from m_kind, which the selector's message keeps up to date, while the other
    // criteria are read from their controls at this moment.
    filter.Type = m_kind;
    filter.Memo = m_searchField->GetText();
    filter.CharName = GetClientState().m_charName;
    EnablePaging(false);
    // A page button passes its own id as origin and has already changed m_page, so the page is
    // kept: next on page 2 searches page 3. Any other origin is a new search and starts at page 1.
    if (origin != kPreviousPageId && origin != kNextPageId) m_page = 1;
    if (CAdventurerAgencyMgr* board = CAdventurerAgencyMgr::GetInstance())
        board->RequestSearch(filter, m_page);
}

void UIAdvenPartyBoardWnd::Initialize() {
    // Resets the filter controls and leaves search mode but sends no request, so the rows keep
    // their content until the next page, search or refresh.
    m_minLevelField->SetText(std::to_string(party_board::DefaultMinLevel()).c_str());
    m_maxLevelField->SetText(std::to_string(party_board::DefaultMaxLevel()).c_str());
    m_kindSelector->SelectItem(0);
    for (UIJobSlotButton* button : m_roleButtons) {
        button->SetState(0);
        button->SetSelected(false);
    }
    m_searchMode = false;
    m_searchField->SetText("");
    InvalidateAll();
}

// A null entry opens the form without filling it, for a new registration; otherwise the form
// receives the entry for editing. The apply window is closed first so that the two are not open
// together.
void UIAdvenPartyBoardWnd::OpenRegistration(const CAdvenPartyInfo* entry) {
    g_windowMgr.DeleteWindow(kApplyWnd);
    UIWindow* const window = g_windowMgr.MakeWindow(kRegisterWnd);
    if (window == nullptr) return;
    if (auto* form = dynamic_cast<UIRegisterPartyWnd*>(window); form != nullptr && entry != nullptr)
        form->SetInfo(*entry);
    g_windowMgr.BringToTop(window);
}

void UIAdvenPartyBoardWnd::OpenRow(int32_t index) {
    if (index < 0 || index >= kRowCount) return;
    // Takes a copy, so the entry stays unchanged while windows are closed and opened below.
    const CAdvenPartyInfo entry = m_rows[static_cast<size_t>(index)]->GetInfo();
    // The player's own entry, recognised by its account id, leads to the registration form;
    // someone else's leads to the apply window.
    if (entry.AID == static_cast<uint32_t>(GetClientState().m_aid)) {
        OpenRegistration(&entry);
        return;
    }
    g_windowMgr.DeleteWindow(kRegisterWnd);
    UIWindow* const window = g_windowMgr.MakeWindow(kApplyWnd);
    if (window == nullptr) return;
    if (auto* apply = dynamic_cast<UIApplyForPartyWnd*>(window)) apply->SetEntry(entry);
    window->Invalidate();
    g_windowMgr.BringToTop(window);
}

// The meaning of value depends on the control: for a row it is the row index. Origin matters only
// to a search, where it tells a page change from a new search.
void UIAdvenPartyBoardWnd::OnClick(int32_t control, intptr_t value, intptr_t origin) {
    switch (control) {
        case kCloseButtonId:
            g_windowMgr.DeleteWindow(kWindowId);
            break;
        case kPreviousPageId:
            // The lower bound rests on SetPageButtons, which disables this button on page 1.
            --m_page;
            if (m_searchMode) {
                // Re-enters OnClick as a search command, with this button's id as origin so that
                // Search keeps the page. Search takes the page from m_page, not from the value
                // passed here.
                SendMsg(this, kWndMsgCommand, kSearchId, m_page, kPreviousPageId);
            } else {
                RequestPage(m_page);
            }
            break;
        case kNextPageId:
            ++m_page;
            SetBoardButtonDisabled(*m_previousButton, true);
            SetBoardButtonDisabled(*m_nextButton, true);
            if (m_searchMode) {
                SendMsg(this, kWndMsgCommand, kSearchId, m_page, kNextPageId);
            } else {
                RequestPage(m_page);
            }
            break;
        case kInitializeId:
            Initialize();
            break;
        case kSearchId:
            Search(origin);
            break;
        case kRowId:
            OpenRow(static_cast<int32_t>(value));
            break;
        case kStopRecruitingId:
            if (CAdventurerAgencyMgr* board = CAdventurerAgencyMgr::GetInstance())
                board->RequestStopRecruiting();
            break;
        case kRefreshId:
            // A refresh drops the search and returns to the first page of the plain list, though
            // the filter controls keep what was entered.
            m_page = 1;
            m_searchMode = false;
            RequestPage(1);
            break;
        case kOwnEntryId: {
            const CAdvenPartyInfo entry = m_ownEntryRow->GetInfo();
            OpenRegistration(&entry);
            break;
        }
        case kRecruitId:
            OpenRegistration(nullptr);
            break;
        default:
            break;
    }
}

intptr_t UIAdvenPartyBoardWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                       intptr_t a3, intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            OnClick(static_cast<int32_t>(a1), a2, a3);
            return 0;
        case kMsgPlacement:
            // The argument carries a pointer in integer form, so a sender must pass the address of
            // a WindowPlacement, or 0 to detach it.
            UsePlacement(reinterpret_cast<WindowPlacement*>(a1));
            return 0;
        case kMsgKindChosen:
            // The sender is compared with the board's own selector, so the same message from
            // another control leaves the kind alone.
            if (sender != nullptr && sender == m_kindSelector) m_kind = static_cast<int32_t>(a1);
            return 0;
        case kMsgPageArrived:
            // The manager must already hold the new page, since the rows are read from its list.
            // The party mode comes before the page buttons because SetPageButtons puts its state
            // on the own entry row last.
            FillRows();
            PlacePageText();
            if (CAdventurerAgencyMgr* board = CAdventurerAgencyMgr::GetInstance())
                SetMyPartyMode(board->myPartyRegistered);
            SendMsg(this, kMsgPageButtons);
            Invalidate();
            InvalidateAll();
            return 0;
        case kMsgPageButtons:
            SetPageButtons();
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}
