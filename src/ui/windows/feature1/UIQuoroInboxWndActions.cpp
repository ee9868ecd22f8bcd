// The mailbox's bulk actions and its search: delete and take the
// attachments of the ticked rows or of the whole list on show, and fill the
// result tab with the stored mail whose title or sender holds a text.
//
// The actions only ask: the store changes when the server answers.

#include <algorithm>
#include <string>
#include <vector>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "net/CMorConnection.h"
#include "platform/ByteStream.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIRadioBtn.h"
#include "ui/windows/feature1/CQuoroSystemMgr.h"
#include "ui/windows/feature1/UIQuoroInboxWnd.h"

namespace {

// Turns the mailbox's bulk commands into one request after another. The work runs on pairs of tab
// and mail id: CollectSelection builds them from the ticked rows, ListOnShow from the whole tab or
// search result. After a yes/no box, each pair is looked up again in the store, and its attachment
// flags decide what is sent. Deletes go through the game mode, receive requests straight to the
// connection. The search fills m_searchResult, which the drawing and both list builders read while
// m_searchMode is set.
constexpr int32_t kInboxActionsContentsWnd = 265;
constexpr int32_t kInboxActionsModeDelete = 196;
constexpr int32_t kInboxActionsBoxKindYesNo = 2;
constexpr uint32_t kInboxActionsNoticeColour = 0x64FFFF;

constexpr int32_t kInboxActionsMsgKept = 2612;
constexpr int32_t kInboxActionsMsgDeleteSelected = 2854;
constexpr int32_t kInboxActionsMsgDeleteAll = 3590;
constexpr int32_t kInboxActionsMsgReceiveSelected = 3593;
constexpr int32_t kInboxActionsMsgReceiveAll = 3594;
constexpr int32_t kInboxActionsMsgResultTab = 3549;
// Indexed by tab number, so the order matters: tab 0 takes 3547, tab 1 takes 3546 and tab 2 takes
// 3548.
constexpr int32_t kInboxActionsMsgTabNames[] = {3547, 3546, 3548};

// Either bit is enough to keep a mail from being deleted, so a mail with zido but no items stays
// as well.
constexpr uint8_t kInboxActionsUnreceived = CQuoroSystemMgr::kZidoAttached | CQuoroSystemMgr::kItemsAttached;

// True when the player confirms the text in a yes/no box.
bool ConfirmInboxAction(const std::string& text) {
    return g_windowMgr.ModalMsgBox(text.c_str(), kInboxActionsBoxKindYesNo, 1, 0, 0, UIWindowMgr::kMessageBoxTitle,
                                   280, 120) == kAnswerYes;
}

void NoteInboxAction(int32_t messageId) {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(messageId), static_cast<intptr_t>(kInboxActionsNoticeColour));
}

// Without a game mode the request is dropped silently; the callers get no sign of it.
void SendDeleteToGameMode(int32_t tab, int64_t mailId) {
    if (CMode* mode = g_modeHost.GetGameMode())
        mode->SendMsg(kInboxActionsModeDelete, static_cast<int32_t>(mailId), tab, 0, 0);
}

// A missing store or mail gives 0, the same as a mail with nothing attached, so RequestAttachments
// sends nothing for it.
uint8_t AttachmentFlagsOf(int32_t tab, int64_t mailId) {
    CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    const QUORO_MAIL_INFO* mail = store != nullptr ? store->FindMail(tab, mailId) : nullptr;
    return mail != nullptr ? mail->m_attachmentFlags : 0;
}

}  // namespace

// The fields make 2 + 8 + 1 = 11 bytes, in the order the packet needs. Nothing is sent without a
// connection or when no positive size is known for the packet id.
void UIQuoroInboxWnd::SendReceiveRequest(uint16_t packetId, int64_t mailId, int32_t tab) {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return;
    platform::ByteWriter writer;
    writer.U16(packetId);
    writer.U64(static_cast<uint64_t>(mailId));
    writer.U8(static_cast<uint8_t>(tab));
    std::vector<uint8_t>& bytes = writer.Bytes();
    const int32_t length = connection->GetPacketSize(packetId);
    if (length <= 0) return;
    // The sent length comes from the connection's packet size, not from the fields written.
    // Resizing makes the buffer match it, so Send does not read past the end; added bytes are
    // zero.
    bytes.resize(static_cast<size_t>(length));
    connection->Send(length, bytes.data());
}

// Returns copies, so the callers can clear the row boxes and still work through the list. Without
// a store the result is empty, which the callers take as nothing selected.
std::vector<QUORO_MAIL_REF> UIQuoroInboxWnd::CollectSelection() const {
    std::vector<QUORO_MAIL_REF> selection;
    const CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    if (store == nullptr) return selection;
    for (int32_t row = 0; row < kRowCount; ++row) {
        const UICheckBox* check = m_rowChecks[static_cast<size_t>(row)];
        // A row counts when its box is shown, ticked and not marked -1, the value SetRow gives a
        // deleted mail.
        if (check->m_isShown == 0 || check->m_state == 0 || check->m_extraValue == -1) continue;
        if (m_searchMode) {
            // Search rows are found by position, since each result can come from a different tab.
            // Row 3 of page 2 is entry 2 * 6 + 3 = 15; the check below covers a result shorter
            // than that.
            const size_t index = static_cast<size_t>(m_page) * kRowCount + static_cast<size_t>(row);
            if (index < m_searchResult.size()) selection.push_back(m_searchResult[index]);
        } else {
            selection.push_back({store->m_currentTab, static_cast<int64_t>(check->m_extraValue)});
        }
    }
    return selection;
}

// Covers every page of the list, not just the six visible rows. The copy also keeps the callers'
// loops independent of later changes to the store's map.
std::vector<QUORO_MAIL_REF> UIQuoroInboxWnd::ListOnShow() const {
    if (m_searchMode) return m_searchResult;
    std::vector<QUORO_MAIL_REF> list;
    const CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    const CQuoroSystemMgr::MailMap* map = store != nullptr ? store->GetMailMap(store->m_currentTab) : nullptr;
    if (map == nullptr) return list;
    for (const auto& [mailId, mail] : *map) list.push_back({store->m_currentTab, mailId});
    return list;
}

std::string UIQuoroInboxWnd::TabName() const {
    if (m_searchMode) return MsgStr(kInboxActionsMsgResultTab);
    const CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    const int32_t tab = store != nullptr ? store->m_currentTab : -1;
    // Guards the name table against a tab outside its range; the question is then built with an
    // empty name.
    if (tab < 0 || tab >= CQuoroSystemMgr::kTabCount) return "";
    return MsgStr(kInboxActionsMsgTabNames[tab]);
}

// True means the mail was found with nothing left to take and the request was handed on, not that
// the server has deleted it. The contents window is closed in that case.
bool UIQuoroInboxWnd::DeleteMail(int32_t tab, int64_t mailId) {
    CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    const QUORO_MAIL_INFO* mail = store != nullptr ? store->FindMail(tab, mailId) : nullptr;
    if (mail == nullptr || (mail->m_attachmentFlags & kInboxActionsUnreceived) != 0) return false;
    SendDeleteToGameMode(tab, mailId);
    g_windowMgr.DeleteWindow(kInboxActionsContentsWnd);
    return true;
}

void UIQuoroInboxWnd::DeleteSelected() {
    const std::vector<QUORO_MAIL_REF> selection = CollectSelection();
    if (selection.empty()) return;
    if (!ConfirmInboxAction(MsgStr(kInboxActionsMsgDeleteSelected))) return;
    // Must come after CollectSelection, because it resets the ticks and row values the selection
    // is read from. Answering no returns earlier and leaves the ticks in place.
    ClearSelection();
    const CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    bool anyKept = false;
    for (const QUORO_MAIL_REF& ref : selection) {
        // In search mode each entry carries its own tab, as one selection can mix tabs; otherwise
        // the store's current tab is used.
        const int32_t tab = m_searchMode || store == nullptr ? ref.tab : store->m_currentTab;
        // One refused mail does not stop the rest. The notice follows once after the loop, however
        // many were kept.
        if (!DeleteMail(tab, ref.mailId)) anyKept = true;
    }
    if (anyKept) NoteInboxAction(kInboxActionsMsgKept);
}

void UIQuoroInboxWnd::ConfirmDeleteAll() {
    std::string text;
    const std::string tabName = TabName();
    CheckedFormat(text, MsgStr(kInboxActionsMsgDeleteAll), {tabName.c_str()});
    if (ConfirmInboxAction(text)) DeleteAllMails();
}

// Applies the same attachment rule as DeleteMail, but closes the contents window once at the end
// instead of per mail. A mail that is no longer stored is skipped without counting as kept. With
// five mails, two of them holding items, three requests go out and one notice appears.
void UIQuoroInboxWnd::DeleteAllMails() {
    CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    if (store == nullptr) return;
    int32_t sent = 0;
    int32_t kept = 0;
    for (const QUORO_MAIL_REF& ref : ListOnShow()) {
        const QUORO_MAIL_INFO* mail = store->FindMail(ref.tab, ref.mailId);
        if (mail == nullptr) continue;
        if ((mail->m_attachmentFlags & kInboxActionsUnreceived) != 0) {
            ++kept;
            continue;
        }
        SendDeleteToGameMode(ref.tab, ref.mailId);
        ++sent;
    }
    if (sent > 0) g_windowMgr.DeleteWindow(kInboxActionsContentsWnd);
    if (kept > 0) NoteInboxAction(kInboxActionsMsgKept);
}

// The two flags are tested separately, so a mail with both items and zido gets two requests, and
// one with neither gets none.
void UIQuoroInboxWnd::RequestAttachments(int32_t tab, int64_t mailId) {
    const uint8_t flags = AttachmentFlagsOf(tab, mailId);
    if ((flags & CQuoroSystemMgr::kItemsAttached) != 0) SendReceiveRequest(kPacketReceiveItems, mailId, tab);
    if ((flags & CQuoroSystemMgr::kZidoAttached) != 0) SendReceiveRequest(kPacketReceiveZido, mailId, tab);
}

void UIQuoroInboxWnd::RequestAllAttachments() {
    for (const QUORO_MAIL_REF& ref : ListOnShow()) RequestAttachments(ref.tab, ref.mailId);
}

void UIQuoroInboxWnd::ReceiveSelected() {
    const std::vector<QUORO_MAIL_REF> selection = CollectSelection();
    if (selection.empty()) return;
    if (!ConfirmInboxAction(MsgStr(kInboxActionsMsgReceiveSelected))) return;
    for (const QUORO_MAIL_REF& ref : selection) RequestAttachments(ref.tab, ref.mailId);
    // The ticks are cleared once the requests are out; a refused question leaves them for another
    // try.
    ClearSelection();
}

void UIQuoroInboxWnd::ConfirmReceiveAll() {
    std::string text;
    // The name is held in a local so that the pointer passed to CheckedFormat stays valid during
    // the call.
    const std::string tabName = TabName();
    CheckedFormat(text, MsgStr(kInboxActionsMsgReceiveAll), {tabName.c_str()});
    if (ConfirmInboxAction(text)) RequestAllAttachments();
}

// The first radio button searches titles, the second senders. If neither is set, the previous
// result stays. In each case the window then gets the command of the result tab's button, so the
// list is filled before that command is handled.
void UIQuoroInboxWnd::Search() {
    const std::string text = m_searchEdit->GetText();
    if (m_searchRadios[0]->m_state != 0) {
        SearchByTitle(text);
    } else if (m_searchRadios[1]->m_state != 0) {
        SearchBySender(text);
    }
    SendMsg(m_tabButtons[kResultTab], kWndMsgCommand, kRadioId, 0);
    Invalidate();
}

void UIQuoroInboxWnd::SearchByTitle(const std::string& text) { FillSearchResult(text, false); }

void UIQuoroInboxWnd::SearchBySender(const std::string& text) { FillSearchResult(text, true); }

void UIQuoroInboxWnd::FillSearchResult(const std::string& text, bool bySender) {
    // Cleared before the store is checked, so a search without a store ends with an empty result
    // rather than the old one.
    m_searchResult.clear();
    const CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    if (store == nullptr) return;
    for (int32_t tab = 0; tab < CQuoroSystemMgr::kTabCount; ++tab) {
        for (const auto& [mailId, mail] : *store->GetMailMap(tab)) {
            const std::string& field = bySender ? mail.m_sender : mail.m_title;
            // A plain substring match that respects upper and lower case. An empty text is found
            // in every field, so it lists all stored mail.
            if (field.find(text) != std::string::npos) m_searchResult.push_back({tab, mailId});
        }
    }
    // Stable, so mails with equal times keep the order of the loops: lower tab first, then map
    // order. Times 100 and 300 in tab 0 and 300 in tab 1 come out as tab 0's 300, tab 1's 300,
    // then 100.
    std::stable_sort(m_searchResult.begin(), m_searchResult.end(), CompareMailTime);
}

bool UIQuoroInboxWnd::CompareMailTime(const QUORO_MAIL_REF& a, const QUORO_MAIL_REF& b) {
    CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    if (store == nullptr) return false;
    const QUORO_MAIL_INFO* mailA = store->FindMail(a.tab, a.mailId);
    const QUORO_MAIL_INFO* mailB = store->FindMail(b.tab, b.mailId);
    if (mailA == nullptr || mailB == nullptr) return false;
    // Has to stay a strict comparison: the sort requires false for equal times in both directions,
    // which a "less or equal" would break.
    return mailB->m_time < mailA->m_time;
}
