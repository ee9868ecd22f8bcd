/*
 * Runs the mailbox list: it asks the server for the mails, then lets the player page, pick a tab,
 * search, tick rows and open, answer, delete or take mails. The mails and the current tab live in
 * the shared mail store; the window itself keeps the page, the search state and the controls.
 * Input arrives in SendMsg, which ignores nearly everything until the store says the list has
 * come, and passes commands to HandleCommand for dispatch by control id. Several controls share an
 * id or change it, so the id, the value and the sender together decide the action.
 */
#include "ui/windows/feature1/UIQuoroInboxWnd.h"

#include <string>
#include <vector>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "net/CMorConnection.h"
#include "platform/ByteStream.h"
#include "script/MsgStr.h"
#include "ui/CTagMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBasicButton.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIRadioBtn.h"
#include "ui/controls/UITextButton.h"
#include "ui/windows/feature1/CQuoroSystemMgr.h"

namespace {

constexpr const char* kInboxFolder = "유저인터페이스\\basic_interface\\quorosystem\\renewal\\";

// These two must stay equal to the kWindowId of the mail writer and of the reading window, for
// SendMsg uses them to tell whether either is open.
constexpr int32_t kInboxComposeWnd = 264;
constexpr int32_t kInboxContentsWnd = 265;

// Game-mode messages.
constexpr int32_t kInboxModeReadMail = 194;
// The reading window sends the same number for its reply. The first argument is the recipient's
// name as a C string pointer, or 0 when the player starts a new mail.
constexpr int32_t kInboxModeOpenCompose = 268;

// Captions and tooltips.
constexpr int32_t kInboxMsgTab0 = 3547;
constexpr int32_t kInboxMsgTab1 = 3546;
constexpr int32_t kInboxMsgTab2 = 3548;
constexpr int32_t kInboxMsgResultTab = 3549;
constexpr int32_t kInboxMsgRefreshTip = 2849;
constexpr int32_t kInboxMsgWriteTip = 1026;
constexpr int32_t kInboxMsgTitleTip = 2702;
constexpr int32_t kInboxMsgSenderTip = 2701;
constexpr int32_t kInboxMsgDeleteSelected = 3588;
constexpr int32_t kInboxMsgDeleteAll = 3589;
constexpr int32_t kInboxMsgReceiveSelected = 3591;
constexpr int32_t kInboxMsgReceiveAll = 3592;
constexpr int32_t kInboxMsgPreviousTip = 1297;
constexpr int32_t kInboxMsgNextTip = 1298;
constexpr int32_t kInboxMsgSearchTitle = 3192;
constexpr int32_t kInboxMsgSearchSender = 3193;

constexpr int32_t kInboxTabCaptionHeight = 12;
constexpr uint32_t kInboxTabCaptionNormal = 0xCCB5AD;
constexpr uint32_t kInboxTabCaptionChecked = 0x9C3E1F;
constexpr uint32_t kInboxPressedText = 0x51417E;
constexpr uint32_t kInboxSenderColour = 0x844A42;
constexpr uint32_t kInboxSearchLabelColour = 0x654939;

constexpr int32_t kInboxRowTop = 121;
constexpr int32_t kInboxRowHeight = 44;
constexpr int32_t kInboxBottomButtonWidth = 70;
constexpr int32_t kInboxSearchRadioWidth = 51;
constexpr int32_t kInboxSearchRadioHeight = 12;
constexpr int32_t kInboxSearchEditLength = 16;

std::string InboxBitmap(const char* name) { return std::string(kInboxFolder) + name; }

// Only two arguments are passed on; without a game mode the message is lost without notice.
void SendToGameModeFromInbox(int32_t message, intptr_t a1, intptr_t a2) {
    if (CMode* mode = g_modeHost.GetGameMode()) mode->SendMsg(message, a1, a2, 0, 0);
}

// The stem yields three files: "btn_write" becomes "btn_write_out.bmp", "btn_write_over.bmp" and
// "btn_write_press.bmp". They are set before Create, which takes its size from the largest. A
// toolTipMessage of 0 means no tooltip.
UIBitmapButton* MakeInboxBitmapButton(UIWindow& parent, const char* stem, int32_t x, int32_t y, int32_t id,
                                      int32_t toolTipMessage) {
    auto* button = new UIBitmapButton();
    const std::string base = InboxBitmap(stem);
    button->SetBitmapName((base + "_out.bmp").c_str(), 0);
    button->SetBitmapName((base + "_over.bmp").c_str(), 1);
    button->SetBitmapName((base + "_press.bmp").c_str(), 2);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    if (toolTipMessage != 0) button->SetToolTip(MsgStr(toolTipMessage));
    parent.AddChild(button);
    return button;
}

UIBasicButton* MakeInboxBasicButton(UIWindow& parent, int32_t captionMessage, int32_t x, int32_t y, int32_t id) {
    auto* button = new UIBasicButton();
    button->Create(kInboxBottomButtonWidth, UIBasicButton::kDefaultHeight);
    button->SetText(kInboxBottomButtonWidth, MsgStr(captionMessage));
    button->Move(x, y);
    button->m_id = id;
    parent.AddChild(button);
    return button;
}

// Sends a request sized as the connection's length table says.
void SendInboxPacket(uint16_t packetId, std::vector<uint8_t> bytes) {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return;
    const int32_t length = connection->GetPacketSize(packetId);
    if (length <= 0) return;
    bytes.resize(static_cast<size_t>(length));
    connection->Send(length, bytes.data());
}

// Caption and id change together, since the id decides what a press does. The button keeps its
// size, so both captions have to fit the width of 70.
void SetInboxButtonCaption(UIBasicButton& button, int32_t captionMessage, int32_t id) {
    button.m_caption = MsgStr(captionMessage);
    button.m_id = id;
    button.Invalidate();
}

}  // namespace

UIQuoroInboxWnd::UIQuoroInboxWnd() {
    m_id = kWindowId;
    // Cleared before the request goes out, so that SendMsg holds back input until the answer sets
    // it again, even if an earlier list is still in the store.
    if (CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance()) store->m_listReceived = false;
    SendMailboxRequest(kPacketOpen);
}

UIQuoroInboxWnd::~UIQuoroInboxWnd() = default;

bool UIQuoroInboxWnd::WantsFullRedraw() { return true; }

// The open and refresh requests carry the smallest id held for each tab, in
// the order tab 0, tab 2, tab 1.
void UIQuoroInboxWnd::SendMailboxRequest(uint16_t packetId) const {
    const CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    platform::ByteWriter writer;
    writer.U16(packetId);
    // The fixed order is part of the request's layout. The 2 byte packet id and three 8 byte mail
    // ids make 26 bytes before SendInboxPacket adjusts the length. Without a store the three ids
    // are 0.
    for (int32_t tab : {0, 2, 1})
        writer.U64(static_cast<uint64_t>(store != nullptr ? store->GetSmallestMailId(tab) : 0));
    SendInboxPacket(packetId, writer.Bytes());
}

void UIQuoroInboxWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    if (store != nullptr) store->PurgeDeleted();
    MakeBaseButton();
    MakeCloseButton("", 0);
    MakeTabButtons();
    MakeTopButtons();
    MakeRows();
    MakeBottomButtons();
    MakeSearchControls();
    // The loop uses each tab button without a null check, so MakeTabButtons and
    // MakeSearchControls, which makes the result tab, have to run first.
    for (UIBmpRadioBtn* tab : m_tabButtons) tab->SendMsg(this, UIRadioBtn::kMsgSetState, 0);
    const int32_t currentTab = store != nullptr ? store->m_currentTab : -1;
    // Tab 1 cannot be chosen in this window, so a store left on 1 lights the tab 0 button while
    // m_currentTab itself stays 1. Without a store the value is -1 and no tab is lit.
    if (currentTab == 0 || currentTab == 1) m_tabButtons[0]->SendMsg(this, UIRadioBtn::kMsgSetState, 1);
    if (currentTab == 2) m_tabButtons[2]->SendMsg(this, UIRadioBtn::kMsgSetState, 1);
    Invalidate();
}

// All tabs share kRadioId and are told apart by the sender pointer in SelectTab. The caption is
// measured once and the same position serves the three faces; only the colour differs.
UIBmpRadioBtn* UIQuoroInboxWnd::MakeTabButton(int32_t captionMessage, int32_t x, int32_t y) {
    auto* tab = new UIBmpRadioBtn();
    tab->SetBitmapName(InboxBitmap("btn_listtab_empty_out.bmp").c_str(), UIBmpRadioBtn::kFaceNormal);
    tab->SetBitmapName(InboxBitmap("btn_listtab_empty_over.bmp").c_str(), UIBmpRadioBtn::kFaceHover);
    tab->SetBitmapName(InboxBitmap("btn_listtab_empty_press.bmp").c_str(), UIBmpRadioBtn::kFaceChecked);
    tab->m_caption = MsgStr(captionMessage);
    tab->m_id = kRadioId;
    tab->Move(x, y);
    AddChild(tab);
    const int32_t textWidth = tab->GetTextWidth(tab->m_caption.c_str(), 0, 0, kInboxTabCaptionHeight, 1, 0);
    const int32_t textHeight = tab->GetTextHeight(tab->m_caption.c_str(), 0, 0, kInboxTabCaptionHeight, 1, 0);
    const int32_t captionX = (tab->m_width - textWidth) / 2;
    // The 3 lifts the caption a little above the true middle: in a tab 20 high, a text 12 high
    // starts at (20 - 12 - 3) / 2 = 2 instead of 4.
    const int32_t captionY = (tab->m_height - textHeight - 3) / 2;
    tab->SetCaptionStyle(UIBmpRadioBtn::kFaceNormal, kInboxTabCaptionHeight, kInboxTabCaptionNormal, 1, 0, captionX,
                         captionY);
    tab->SetCaptionStyle(UIBmpRadioBtn::kFaceHover, kInboxTabCaptionHeight, kInboxTabCaptionChecked, 1, 0, captionX,
                         captionY);
    tab->SetCaptionStyle(UIBmpRadioBtn::kFaceChecked, kInboxTabCaptionHeight, kInboxTabCaptionChecked, 1, 0,
                         captionX, captionY);
    return tab;
}

// The index is the store's tab number, not the place on screen: from left to right the buttons are
// 1, 0, 2 and then the result tab, 68 pixels apart.
void UIQuoroInboxWnd::MakeTabButtons() {
    m_tabButtons[2] = MakeTabButton(kInboxMsgTab2, 155, 86);
    m_tabButtons[1] = MakeTabButton(kInboxMsgTab1, 19, 86);
    m_tabButtons[0] = MakeTabButton(kInboxMsgTab0, 87, 86);
}

void UIQuoroInboxWnd::MakeTopButtons() {
    m_refreshButton = MakeInboxBitmapButton(*this, "btn_refresh", 248, 20, kRefreshId, kInboxMsgRefreshTip);
    m_writeButton = MakeInboxBitmapButton(*this, "btn_write", 277, 18, kWriteId, kInboxMsgWriteTip);
}

// The controls of a kind share one id over all rows, so a click tells its row only by the value it
// carries. Titles and senders start empty, and all three controls start hidden.
void UIQuoroInboxWnd::MakeRows() {
    for (int32_t row = 0; row < kRowCount; ++row) {
        // Row 0 starts at 121 and row 2 at 121 + 44 * 2 = 209, which puts its check box at 216,
        // its title at 209 and its sender at 229.
        const int32_t top = kInboxRowTop + kInboxRowHeight * row;
        auto* check = new UICheckBox();
        check->SetBitmaps(InboxBitmap("checkbox_on.bmp").c_str(), InboxBitmap("checkbox_off.bmp").c_str());
        check->Create(14, 14);
        check->Move(17, top + 7);
        check->m_id = kRowCheckId;
        check->SetCheckSilent(0);
        check->m_extraValue = 0;
        check->SetShow(0);
        AddChild(check);
        m_rowChecks[static_cast<size_t>(row)] = check;

        auto* title = new UITextButton();
        title->SetTextAndStyle("", 0, 0, 12, false, false);
        title->m_hoverColour = kInboxPressedText;
        title->Move(69, top);
        title->m_id = kTitleId;
        title->SetToolTip(MsgStr(kInboxMsgTitleTip));
        AddChild(title);
        title->SetActive(false);
        m_titleButtons[static_cast<size_t>(row)] = title;

        auto* sender = new UITextButton();
        sender->SetTextAndStyle("", kInboxSenderColour, 0, 11, true, false);
        sender->m_hoverColour = kInboxPressedText;
        sender->Move(71, top + 20);
        sender->m_id = kSenderId;
        sender->SetToolTip(MsgStr(kInboxMsgSenderTip));
        AddChild(sender);
        sender->SetActive(false);
        m_senderButtons[static_cast<size_t>(row)] = sender;
    }
}

// Both buttons start in their "all" form, in keeping with the unticked rows;
// UpdateSelectionCaptions switches them.
void UIQuoroInboxWnd::MakeBottomButtons() {
    m_deleteButton = MakeInboxBasicButton(*this, kInboxMsgDeleteAll, 4, 392, kDeleteAllId);
    m_receiveButton = MakeInboxBasicButton(*this, kInboxMsgReceiveAll, 84, 392, kReceiveAllId);
    m_previousButton = MakeInboxBitmapButton(*this, "btn_prev", 255, 390, kPreviousId, kInboxMsgPreviousTip);
    m_nextButton = MakeInboxBitmapButton(*this, "btn_next", 279, 390, kNextId, kInboxMsgNextTip);
}

void UIQuoroInboxWnd::MakeSearchControls() {
    const int32_t labels[] = {kInboxMsgSearchTitle, kInboxMsgSearchSender};
    const int32_t xs[] = {22, 73};
    for (size_t n = 0; n < m_searchRadios.size(); ++n) {
        auto* radio = new UIRadioBtn();
        radio->m_offBitmap = InboxBitmap("checkbox_search_off.bmp");
        radio->m_onBitmap = InboxBitmap("checkbox_search_on.bmp");
        radio->SetText(MsgStr(labels[n]));
        radio->m_labelColor = kInboxSearchLabelColour;
        radio->Create(kInboxSearchRadioWidth, kInboxSearchRadioHeight);
        radio->Move(xs[n], 68);
        radio->m_id = kRadioId;
        // The search radios use the same id as the tabs. This value comes along with the click and
        // lets HandleCommand send them to ChooseSearchField instead of SelectTab.
        radio->m_clickParam = kSearchId;
        // The first radio, the search by title, starts chosen.
        radio->SendMsg(this, UIRadioBtn::kMsgSetState, n == 0 ? 1 : 0);
        AddChild(radio);
        m_searchRadios[n] = radio;
    }
    m_searchEdit = new UIEditCtrl();
    m_searchEdit->Create(132, 18);
    m_searchEdit->Move(133, 65);
    m_searchEdit->m_maxLength = kInboxSearchEditLength;
    m_searchEdit->m_fillOnly = 0;
    m_searchEdit->SetBorderColor(173, 173, 173);
    m_searchEdit->m_keepTextOnEnter = 1;
    AddChild(m_searchEdit);
    // Has the same action id as the Enter key in the edit, so both end in Search. It is the one
    // bitmap button here without a tooltip.
    m_searchButton = MakeInboxBitmapButton(*this, "btn_search", 264, 65, kSearchId, 0);
    m_tabButtons[kResultTab] = MakeTabButton(kInboxMsgResultTab, 223, 86);
}

// Overridden as empty, so the frame's own handling does not run; the same holds for the hover and
// right button handlers below.
void UIQuoroInboxWnd::OnProcess() {}

void UIQuoroInboxWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
}

void UIQuoroInboxWnd::OnMouseHover(int32_t /*x*/, int32_t /*y*/) {}

void UIQuoroInboxWnd::OnRBtnDown(int32_t /*x*/, int32_t /*y*/) {}

intptr_t UIQuoroInboxWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
    // While the writer or the reading window is open the list takes no message at all, not even a
    // close or a redraw. Whoever wants a redraw has to remove that window first.
    if (g_windowMgr.IsWindowOpen(kInboxComposeWnd) || g_windowMgr.IsWindowOpen(kInboxContentsWnd)) return 0;
    const CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    const bool listReceived = store != nullptr && store->m_listReceived;
    // Before the list has arrived only the close button works. Since kMsgListReset is held back
    // here too, m_listReceived has to be true before that message is sent.
    if (!listReceived) {
        if (message == kWndMsgCommand && a1 == kCloseButtonId) Close();
        return 0;
    }
    switch (message) {
        case kWndMsgEnter:
            // Enter in the search edit is turned into a press of the search button by going
            // through SendMsg again.
            if (sender != nullptr && sender == m_searchEdit) SendMsg(m_searchButton, kWndMsgCommand, kSearchId);
            return 0;
        case kWndMsgCommand:
            HandleCommand(sender, a1, a2);
            return 0;
        case kMsgListReset:
            ResetList();
            // Undoes the disabling done by Refresh, which makes this message the end of a refresh.
            SetButtonsDisabled(false);
            Invalidate();
            return 0;
        case kMsgRedraw:
            Invalidate();
            return 0;
        case UITextButton::kMsgLeftClick:
            // The second argument is the mail id attached to the clicked row, not a row number.
            if (a1 == kTitleId) ReadMail(a2);
            if (a1 == kSenderId) AnswerSender(a2);
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// Close removes the window, so no member may be used after this call returns from it.
void UIQuoroInboxWnd::HandleCommand(UIWindow* sender, intptr_t id, intptr_t value) {
    switch (id) {
        case kCloseButtonId:
            return Close();
        case kWriteId:
            return Write();
        case kRefreshId:
            return Refresh();
        case kPreviousId:
            return PreviousPage();
        case kNextId:
            return TryNextPage();
        case kRadioId:
            // Tabs and search radios share kRadioId; only the radios carry kSearchId as their
            // value.
            if (value == kSearchId) return ChooseSearchField(sender);
            return SelectTab(sender);
        case kRowCheckId:
            return UpdateSelectionCaptions();
        case kDeleteSelectedId:
            return DeleteSelected();
        case kDeleteAllId:
            return ConfirmDeleteAll();
        case kReceiveSelectedId:
            return ReceiveSelected();
        case kReceiveAllId:
            return ConfirmReceiveAll();
        case kSearchId:
            return Search();
        default:
            return;
    }
}

// The server is told before the window goes.
void UIQuoroInboxWnd::Close() {
    platform::ByteWriter writer;
    writer.U16(kPacketClose);
    SendInboxPacket(kPacketClose, writer.Bytes());
    g_windowMgr.DeleteWindow(kWindowId);
}

void UIQuoroInboxWnd::Write() {
    // No mail can be started while a barter is open.
    if (g_windowMgr.IsBarterOpen()) return;
    SendToGameModeFromInbox(kInboxModeOpenCompose, 0, 0);
}

// Deleted mails are purged before the request is built, because it reports the smallest id held
// for each tab and a purged mail must not count. The buttons stay disabled until kMsgListReset
// arrives.
void UIQuoroInboxWnd::Refresh() {
    if (CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance()) store->PurgeDeleted();
    ClearSelection();
    SendMailboxRequest(kPacketRefresh);
    SetButtonsDisabled(true);
}

void UIQuoroInboxWnd::PreviousPage() {
    // On page 0 this gives -1, which is put back to 0; the ticks then stay, as the page has not
    // changed.
    --m_page;
    if (m_page < 0) {
        m_page = 0;
        Invalidate();
        return;
    }
    ClearSelection();
    Invalidate();
}

void UIQuoroInboxWnd::TryNextPage() {
    // The next page must have at least one mail. With exactly kRowCount mails on page 0, kRowCount
    // < kRowCount fails and the page stays; one mail more allows page 1. The cast keeps the
    // comparison unsigned, like ListSize.
    if (static_cast<size_t>(m_page + 1) * kRowCount < ListSize()) NextPage();
}

// Does not check the range itself; TryNextPage does so before calling.
void UIQuoroInboxWnd::NextPage() {
    ++m_page;
    ClearSelection();
    Invalidate();
}

// Counts whichever list is on show: the search result in search mode, otherwise the store's
// current tab. A missing store or map counts as empty.
size_t UIQuoroInboxWnd::ListSize() const {
    if (m_searchMode) return m_searchResult.size();
    const CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    const CQuoroSystemMgr::MailMap* map = store != nullptr ? store->GetMailMap(store->m_currentTab) : nullptr;
    return map != nullptr ? map->size() : 0;
}

// The tab 1 button cannot be chosen here; the result tab shows the search.
void UIQuoroInboxWnd::SelectTab(UIWindow* sender) {
    if (sender == nullptr || sender == m_tabButtons[1]) return;
    for (UIBmpRadioBtn* tab : m_tabButtons) tab->SendMsg(this, UIRadioBtn::kMsgSetState, 0);
    sender->SendMsg(this, UIRadioBtn::kMsgSetState, 1);
    ClearSelection();
    m_page = 0;
    // The result tab changes only m_searchMode and leaves m_currentTab as it was, so later
    // requests still name the tab chosen before the search.
    if (CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance()) {
        if (sender == m_tabButtons[0]) store->m_currentTab = 0;
        if (sender == m_tabButtons[2]) store->m_currentTab = 2;
    }
    m_searchMode = sender == m_tabButtons[kResultTab];
    Invalidate();
}

void UIQuoroInboxWnd::ChooseSearchField(UIWindow* sender) {
    // Turns on the sender and everything else off, which keeps at most one field chosen.
    for (UIRadioBtn* radio : m_searchRadios) radio->SendMsg(this, UIRadioBtn::kMsgSetState, radio == sender ? 1 : 0);
    Invalidate();
}

// One ticked row is enough to turn both bottom buttons from "all" to "selected". Their ids change
// too, so the same button then leads to DeleteSelected instead of ConfirmDeleteAll.
void UIQuoroInboxWnd::UpdateSelectionCaptions() {
    int32_t checked = 0;
    for (const UICheckBox* check : m_rowChecks) {
        if (check->m_state != 0) ++checked;
    }
    if (checked > 0) {
        SetBottomButtons(kInboxMsgDeleteSelected, kDeleteSelectedId, kInboxMsgReceiveSelected, kReceiveSelectedId);
    } else {
        SetBottomButtons(kInboxMsgDeleteAll, kDeleteAllId, kInboxMsgReceiveAll, kReceiveAllId);
    }
}

void UIQuoroInboxWnd::SetBottomButtons(int32_t deleteMessage, int32_t deleteId, int32_t receiveMessage,
                                       int32_t receiveId) {
    SetInboxButtonCaption(*m_deleteButton, deleteMessage, deleteId);
    SetInboxButtonCaption(*m_receiveButton, receiveMessage, receiveId);
}

// A title click reads with the store's current tab, also for a search row.
void UIQuoroInboxWnd::ReadMail(intptr_t rowValue) {
    const CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    if (store == nullptr) return;
    SendToGameModeFromInbox(kInboxModeReadMail, static_cast<int32_t>(rowValue), store->m_currentTab);
}

void UIQuoroInboxWnd::AnswerSender(intptr_t rowValue) {
    CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    // Only mails of tab 0 can be answered, the same rule the reading window applies to its reply
    // button.
    if (store == nullptr || store->m_currentTab != 0) return;
    const QUORO_MAIL_INFO* mail = store->FindMail(0, static_cast<int64_t>(static_cast<int32_t>(rowValue)));
    if (mail == nullptr || (mail->m_attachmentFlags & CQuoroSystemMgr::kNoReply) != 0) return;
    // The title tag forbids an answer just as the kNoReply flag does, and a mail without a sender
    // has nobody to answer.
    if (mail->m_sender.empty() || CTagMgr::StripNrTag(mail->m_title).first) return;
    // The pointer leads into the store's own record, so it is good only while that mail stays
    // there unchanged.
    SendToGameModeFromInbox(kInboxModeOpenCompose, reinterpret_cast<intptr_t>(mail->m_sender.c_str()), 0);
}

// Clears the stored value along with the tick, so that no row keeps a value from the page or tab
// being left.
void UIQuoroInboxWnd::ClearSelection() {
    for (UICheckBox* check : m_rowChecks) {
        if (check == nullptr) continue;
        check->SetCheck(0);
        check->m_extraValue = 0;
    }
}

void UIQuoroInboxWnd::SetButtonsDisabled(bool disabled) {
    // The casts give the list one element type, since it mixes bitmap and basic buttons. Tabs,
    // search and close are not in it and stay usable during a refresh.
    for (UIButton* button : {static_cast<UIButton*>(m_previousButton), static_cast<UIButton*>(m_nextButton),
                             static_cast<UIButton*>(m_refreshButton), static_cast<UIButton*>(m_deleteButton),
                             static_cast<UIButton*>(m_writeButton), static_cast<UIButton*>(m_receiveButton)}) {
        if (button == nullptr) continue;
        button->m_disabled = disabled;
        button->Invalidate();
    }
    Invalidate();
}

// Goes back to the first page with nothing ticked, and sets the bottom buttons to match. The
// chosen tab and the search mode are left alone.
void UIQuoroInboxWnd::ResetList() {
    m_page = 0;
    ClearSelection();
    SetBottomButtons(kInboxMsgDeleteAll, kDeleteAllId, kInboxMsgReceiveAll, kReceiveAllId);
    Invalidate();
}
