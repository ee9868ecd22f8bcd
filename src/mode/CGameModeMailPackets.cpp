// The in-game mail: the pages of the mail list, the contents of one mail, the
// answers to taking a mail's items and zido, deleting a mail and sending one,
// and the attachments of the mail being written.
//
// Every field is outside input. A record that does not fit in its packet ends
// the list; a contents packet whose body, items or zido do not fit is dropped
// whole; the attachment bits of a mail are cleared, never subtracted, so that
// a repeated or late answer cannot give an attachment back or take it twice.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "app/CClientState.h"
#include "data/ItemRecord.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/feature1/CQuoroSystemMgr.h"
#include "ui/windows/feature1/UIQuoroComposeWnd.h"
#include "ui/windows/feature1/UIQuoroContentsWnd.h"
#include "ui/windows/feature1/UIQuoroInboxWnd.h"

namespace {

// Routes each incoming mail packet id to the CGameMode method that answers it. The methods meet in
// two places: the CQuoroSystemMgr store, which keeps the mails by tab and id, and the held items
// of CClientState, which serve both the mail being read and the mail being written. List packets
// fill the store, and a contents packet then needs its mail to be there already. The answers about
// taking items or zido change that stored mail before the open windows are told.
constexpr PacketHandlerEntry kMailPacketHandlers[] = {
    {0x0AC2, &CGameMode::OnMailList2},        {0x0A05, &CGameMode::OnMailAttachItem},
    {0x09F0, &CGameMode::OnMailList},         {0x0A7D, &CGameMode::OnMailListRefresh},
    {0x09EB, &CGameMode::OnMailRead},         {0x09F6, &CGameMode::OnMailMarked},
    {0x09F4, &CGameMode::OnMailItemsTaken},   {0x09F2, &CGameMode::OnMailMoneyTaken},
    {0x09ED, &CGameMode::OnMailSendResult},   {0x0A07, &CGameMode::OnMailItemRemoved},
    {0x0A12, &CGameMode::OnMailComposeOpen},  {0x0A51, &CGameMode::OnMailRecipientInfo},
};

constexpr int32_t kMailInboxWndId = 263;
constexpr int32_t kMailComposeWndId = UIWindowMgr::kQuoroComposeWnd;
constexpr int32_t kMailContentsWndId = 265;
constexpr int32_t kMailWndMsgRefresh = UIWindowMgr::kMsgRefresh;
// Goes to the inbox window after a mail's items were taken and after an answer to sending,
// whatever its result. The end of a paged list sends kMailWndMsgRefresh instead.
constexpr int32_t kMailWndMsgChanged = 60;

constexpr uint32_t kMailNoticeColour = 0x64FFFF;

// Whole and least lengths of the packets.
constexpr size_t kMailList2Head = 5;
// Four bytes come before the fields, then one byte each for the tab, the entry count and the
// list-received flag: 4 + 3 = 7.
constexpr size_t kMailListHead = 7;
// 4 bytes ahead of the fields, then tab 1, mail id 8, body length 2, zido 8 and item count 1: 4 +
// 20 = 24. The body and the items follow.
constexpr size_t kMailReadHead = 24;
// The id 2, result 1, index 2, count 2, item id 4, four single bytes, cards 16, options 25, weight
// 2, flag 1 and location 4 add up to 63. A field added to or dropped from OnMailAttachItem has to
// change this number too.
constexpr size_t kMailAttachItemLength = 63;
constexpr size_t kMailMarkedLength = 11;
constexpr size_t kMailTakenLength = 12;
constexpr size_t kMailSendResultLength = 3;
constexpr size_t kMailItemRemovedLength = 9;
constexpr size_t kMailComposeOpenLength = 27;
constexpr size_t kMailRecipientInfoLength = 34;

// The fixed part of a list record before its title: 41 bytes in 0x0AC2, 44
// in 0x09F0 and 0x0A7D.
constexpr size_t kMailList2RecordHead = 41;
// The two layouts differ by a net three bytes: these records have no tab byte of their own, as the
// packet's head names the tab, but carry four more bytes before the seconds left, which
// ReadMailListEntry skips. 41 - 1 + 4 = 44.
constexpr size_t kMailListEntryHead = 44;
constexpr size_t kMailNameWidth = 24;

// Indexed by the packet's result minus one, since 0 means success and has no text here: result 3
// shows message 2697. The order of the entries is therefore fixed by the server's codes.
constexpr int32_t kMsgStrAttachResults[] = {2630, 2629, 2697, 2699};
constexpr int32_t kMsgStrAttached = 2594;
constexpr int32_t kMsgStrItemsTaken = 2588;
constexpr int32_t kMsgStrItemsTakenRefused = 2589;
constexpr int32_t kMsgStrItemsTakenTooHeavy = 2590;
constexpr int32_t kMsgStrZidoTaken = 2591;
constexpr int32_t kMsgStrZidoTakenRefused = 2592;
constexpr int32_t kMsgStrZidoTakenTooMuch = 2593;
constexpr int32_t kMsgStrMailSent = 2587;
// Also indexed by result minus one, so result 2 shows message 2603. OnMailSendResult takes its
// upper bound from the size of this array.
constexpr int32_t kMsgStrSendResults[] = {2597, 2603, 2598, 2599};
constexpr int32_t kMsgStrRemoveRefused = 2602;
constexpr int32_t kMsgStrComposeRefused = 2604;
constexpr int32_t kMsgStrNoSuchRecipient = 2615;

void MailNotice(int32_t messageId) { chatout::Line(MsgStr(messageId), kMailNoticeColour); }

// Only writes the log line; the caller still decides whether to drop the packet or keep what it
// has read so far. The packet id is stored low byte first, so the bytes F0 09 print as 0x09F0.
void RefuseMailPacket(const uint8_t* packet, const char* reason) {
    std::fprintf(stderr, "mail packet 0x%04X refused: %s\n", static_cast<unsigned>(packet[0] | (packet[1] << 8)),
                 reason);
}

// The low half comes first in the packet. The two reads are separate statements because C++ does
// not fix the order in which the operands of one expression are evaluated, and a swap would
// exchange the halves. Low 5 and high 1 give 4294967301.
int64_t ReadMailId(PacketFieldReader& reader) {
    const uint64_t low = reader.U32();
    const uint64_t high = reader.U32();
    return static_cast<int64_t>(high << 32 | low);
}

// The clock's seconds plus the seconds an entry has left, kept within the
// 32-bit time the store holds.
int32_t MailExpiryFrom(int64_t now, uint32_t secondsLeft) {
    // The sum is made in 64 bits, where adding a full 32-bit count to a clock value cannot wrap.
    // With now at 2147483000 and 1000 seconds left the sum is 2147484000, which is then held at
    // 2147483647 instead of turning negative.
    const int64_t expiry = now + static_cast<int64_t>(secondsLeft);
    return static_cast<int32_t>(std::clamp<int64_t>(expiry, INT32_MIN, INT32_MAX));
}

int32_t MailClockSeconds(int64_t now) { return static_cast<int32_t>(std::clamp<int64_t>(now, INT32_MIN, INT32_MAX)); }

// The title of `titleLength` bytes after a list record's fixed part; nothing
// when the length is negative or runs past the packet.
std::optional<std::string> ReadMailTitle(PacketFieldReader& reader, int32_t titleLength) {
    // The sign is tested first: a negative length cast to size_t would become a huge number.
    // Callers read the length from the same reader as an argument, so Remaining() here already
    // counts only the bytes after it. A length of 0 is valid and gives an empty title.
    if (titleLength < 0 || static_cast<size_t>(titleLength) > reader.Remaining()) return std::nullopt;
    return reader.Text(static_cast<size_t>(titleLength));
}

// A list entry of 0x09F0 and 0x0A7D; nothing when it does not fit.
struct MailListEntry {
    // Kept beside the mail and not in it, because the store takes the id as a separate key in
    // InsertMail.
    int64_t mailId = 0;
    QUORO_MAIL_INFO mail;
};

std::optional<MailListEntry> ReadMailListEntry(PacketFieldReader& reader, int64_t now) {
    // This one test covers all the fixed fields, so the reads below need no checks of their own.
    // Only the title, whose length varies, is checked again.
    if (reader.Remaining() < kMailListEntryHead) return std::nullopt;
    MailListEntry entry;
    entry.mailId = ReadMailId(reader);
    entry.mail.m_readFlag = reader.U8();
    entry.mail.m_attachmentFlags = reader.U8();
    entry.mail.m_sender = reader.Text(kMailNameWidth);
    reader.Skip(4);
    entry.mail.m_expiry = MailExpiryFrom(now, reader.U32());
    // The arrival of the list is noted next to the expiry, and both come from the same `now`, so
    // their difference is the number of seconds the server sent, unless one of them was clamped.
    entry.mail.m_time = MailClockSeconds(now);
    auto title = ReadMailTitle(reader, reader.U16());
    if (!title) return std::nullopt;
    entry.mail.m_title = std::move(*title);
    return entry;
}

// The list entries of 0x09F0 and 0x0A7D into the tab's map, each id once.
void InsertMailListEntries(CQuoroSystemMgr& store, PacketFieldReader& reader, int32_t tab, size_t count) {
    // Read once, so that every entry of a packet is measured against the same moment.
    const int64_t now = platform::GetClock().UnixTime();
    for (size_t index = 0; index < count; ++index) {
        std::optional<MailListEntry> entry = ReadMailListEntry(reader, now);
        // The count in the packet is only an upper limit: a count of 10 with bytes for three
        // entries stores three. Once an entry fails, the start of the next one is unknown, so
        // reading cannot go on.
        if (!entry) return;
        store.InsertMail(tab, entry->mailId, entry->mail);
    }
}

// An item of the contents answer: 59 bytes laid out as the record's fields.
ITEM_RECORD DecodeMailItem(const std::array<uint8_t, QUORO_MAIL_INFO::kItemEntrySize>& entry) {
    // The reads follow the wire order and must add up to the entry's size: 2 + 4 + 3 + 16 + 4 + 1
    // + 2 + 2 + 25 = 59. A read that finds no bytes yields 0. The inventory index is not part of
    // this layout and keeps the record's default.
    platform::ByteReader reader(entry.data(), entry.size());
    ITEM_RECORD record;
    record.m_count = reader.I16().value_or(0);
    record.SetItemId(static_cast<int32_t>(reader.U32().value_or(0)));
    record.m_identified = reader.U8().value_or(0);
    record.m_damaged = reader.U8().value_or(0);
    record.m_refine = reader.U8().value_or(0);
    for (int32_t& card : record.m_cards) card = reader.I32().value_or(0);
    record.m_location = reader.I32().value_or(0);
    record.m_type = reader.U8().value_or(0);
    record.m_viewId = reader.I16().value_or(0);
    reader.Skip(2);  // the bind-on-equip type
    ITEM_RANDOM_OPTION options[ITEM_RECORD::kOptionCount];
    for (ITEM_RANDOM_OPTION& option : options) {
        option.m_id = reader.I16().value_or(0);
        option.m_value = reader.I16().value_or(0);
        option.m_param = reader.U8().value_or(0);
    }
    record.SetRandomOptions(options);
    return record;
}

// True when one of the attachments holds the index (its count is added
// there) or one of them is free.
bool HasRoomForMailAttachment(const CClientState& state, int32_t index) {
    // A count of 0 marks a free place. A place with the same inventory index also counts as room,
    // so more of an item already attached is accepted even when all the places are in use.
    for (int32_t n = 0; n < CClientState::kMailAttachmentCount; ++n) {
        const ITEM_RECORD held = state.GetHeldItem(n);
        if (held.m_count == 0 || held.m_index == index) return true;
    }
    return false;
}

}  // namespace

PacketHandlerList MailPacketHandlers() { return kMailPacketHandlers; }

// Takes one page of a list that may span several packets. Each record names its own tab, so one
// page can fill several tabs. Pages before the last only add to the store; the last one sets the
// received flag and refreshes the inbox once.
void CGameMode::OnMailList2(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kMailList2Head);
    CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    if (!reader || store == nullptr) return CountDroppedPacket();
    const bool lastPage = reader->U8() == 1;
    const int64_t now = platform::GetClock().UnixTime();
    // Fewer than 41 bytes left cannot hold another record, so a short tail is ignored. Each pass
    // uses up at least those 41 bytes, which guarantees that the loop ends.
    while (reader->Remaining() >= kMailList2RecordHead) {
        const int32_t tab = reader->U8();
        const int64_t mailId = ReadMailId(*reader);
        QUORO_MAIL_INFO mail;
        mail.m_readFlag = reader->U8();
        mail.m_attachmentFlags = reader->U8();
        mail.m_sender = reader->Text(kMailNameWidth);
        mail.m_expiry = MailExpiryFrom(now, reader->U32());
        mail.m_time = MailClockSeconds(now);
        // The length is signed in this packet, unlike in 0x09F0 and 0x0A7D, so the negative case
        // in ReadMailTitle can occur here.
        auto title = ReadMailTitle(*reader, reader->I16());
        if (!title) {
            RefuseMailPacket(packet, "a title runs past the packet");
            // Leaves only the loop: the records stored before stay, and a last page still marks
            // the list as received.
            break;
        }
        mail.m_title = std::move(*title);
        store->InsertMail(tab, mailId, mail);
    }
    if (!lastPage) return;
    store->m_listReceived = true;
    g_windowMgr.SendMsgIfOpen(kMailInboxWndId, kMailWndMsgRefresh);
}

// Adds one page to a tab and moves the inbox on to it. What the tab already holds stays, in
// contrast to OnMailListRefresh, which empties the tab first.
void CGameMode::OnMailList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kMailListHead);
    CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    if (!reader || store == nullptr) return CountDroppedPacket();
    const int32_t tab = reader->U8();
    const size_t count = reader->U8();
    store->m_listReceived = reader->U8() != 0;
    // A tab number without a map ends here, before it can become the current tab. The received
    // flag has been updated by then.
    if (store->GetMailMap(tab) == nullptr) return;
    store->m_currentTab = static_cast<uint8_t>(tab);
    InsertMailListEntries(*store, *reader, tab, count);
    if (auto* inbox = dynamic_cast<UIQuoroInboxWnd*>(g_windowMgr.GetWindow(kMailInboxWndId))) {
        inbox->SetButtonsDisabled(false);
        inbox->NextPage();
    }
}

void CGameMode::OnMailListRefresh(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kMailListHead);
    CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    if (!reader || store == nullptr) return CountDroppedPacket();
    const int32_t tab = reader->U8();
    const size_t count = reader->U8();
    store->m_listReceived = reader->U8() != 0;
    CQuoroSystemMgr::MailMap* map = store->GetMailMap(tab);
    if (map == nullptr) return;
    store->m_currentTab = static_cast<uint8_t>(tab);
    // Emptied only once the tab is known to exist, and before the new entries go in, so mails the
    // server no longer lists disappear. A count of 0 leaves the tab empty.
    map->clear();
    InsertMailListEntries(*store, *reader, tab, count);
    if (auto* inbox = dynamic_cast<UIQuoroInboxWnd*>(g_windowMgr.GetWindow(kMailInboxWndId))) inbox->ResetList();
}

// The items go to the held-item list that the contents window shows, and
// only while the mail still has items to take: a late contents answer for a
// mail whose items were taken shows none again.
void CGameMode::OnMailRead(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kMailReadHead);
    CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    if (!reader || store == nullptr) return CountDroppedPacket();
    const int32_t tab = reader->U8();
    const int64_t mailId = ReadMailId(*reader);
    const size_t bodyLength = reader->U16();
    const uint64_t low = reader->U32();
    const uint64_t zido = static_cast<uint64_t>(reader->U32()) << 32 | low;
    const size_t itemCount = reader->U8();
    // All the lengths and ranges are checked before anything is changed, so a refused packet
    // leaves the store, the held items and the windows as they were.
    if (bodyLength > reader->Remaining()) {
        RefuseMailPacket(packet, "the body runs past the packet");
        return CountDroppedPacket();
    }
    // The subtraction cannot wrap, because the body was just shown to fit. With 200 bytes left and
    // a body of 80, two items need 118 of the remaining 120 and pass, while three need 177 and are
    // refused. The limit on the count also bounds the index into m_itemEntries below.
    if (itemCount > QUORO_MAIL_INFO::kMaxItemCount ||
        itemCount * QUORO_MAIL_INFO::kItemEntrySize > reader->Remaining() - bodyLength) {
        RefuseMailPacket(packet, "the items do not fit");
        return CountDroppedPacket();
    }
    // The amount arrives as two unsigned halves but is stored signed; anything above INT64_MAX
    // would turn into a negative sum in the cast below.
    if (zido > static_cast<uint64_t>(INT64_MAX)) {
        RefuseMailPacket(packet, "zido out of range");
        return CountDroppedPacket();
    }
    CClientState& state = GetClientState();
    // Comes before the lookups, so the items of the mail shown earlier are gone even when the tab
    // or the mail turns out to be unknown.
    state.ClearHeldItems();
    if (store->GetMailMap(tab) == nullptr) return;
    store->m_currentTab = static_cast<uint8_t>(tab);
    QUORO_MAIL_INFO* mail = store->FindMail(tab, mailId);
    if (mail == nullptr) return;
    store->m_openMailId = mailId;
    mail->m_body = reader->Text(bodyLength);
    mail->m_readFlag = 1;
    // The flags come from the stored mail and not from this packet. The answers to taking items or
    // zido clear them there, and that is what keeps a late contents answer from showing either
    // again.
    const bool itemsLeft = (mail->m_attachmentFlags & CQuoroSystemMgr::kItemsAttached) != 0;
    const bool zidoLeft = (mail->m_attachmentFlags & CQuoroSystemMgr::kZidoAttached) != 0;
    mail->m_zido = zidoLeft ? static_cast<int64_t>(zido) : 0;
    mail->m_itemCount = itemsLeft ? static_cast<uint8_t>(itemCount) : 0;
    // Runs over the stored count, which is 0 once the items were taken; the item bytes in the
    // packet then stay unread.
    for (size_t n = 0; n < mail->m_itemCount; ++n) {
        auto& entry = mail->m_itemEntries[n];
        for (uint8_t& byte : entry) byte = reader->U8();
        const ITEM_RECORD record = DecodeMailItem(entry);
        // An entry with a count of 0 or less stays in m_itemEntries as raw bytes but does not take
        // a place among the held items.
        if (record.m_count > 0) state.PutHeldItem(record);
    }
    if (g_windowMgr.IsWindowOpen(kMailContentsWndId)) {
        // Closing the window empties the held items again; the next
        // contents answer fills them and opens the window.
        g_windowMgr.DeleteWindow(kMailContentsWndId);
        return;
    }
    // The window has to exist before the message is sent, as SendMsgIfOpen reaches only an open
    // window. It is filled from the state stored above, so this step comes last.
    if (g_windowMgr.MakeWindow(kMailContentsWndId) != nullptr) g_windowMgr.SendMsgIfOpen(kMailContentsWndId, kMailWndMsgRefresh);
}

void CGameMode::OnMailMarked(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kMailMarkedLength);
    CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    if (!reader || store == nullptr) return CountDroppedPacket();
    const int32_t tab = reader->U8();
    // The mail is flagged and stays in the store. An id that is not found changes nothing, though
    // the inbox is redrawn either way.
    if (QUORO_MAIL_INFO* mail = store->FindMail(tab, ReadMailId(*reader))) mail->m_deleted = true;
    if (UIWindow* inbox = g_windowMgr.GetWindow(kMailInboxWndId)) inbox->Invalidate();
}

void CGameMode::OnMailItemsTaken(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kMailTakenLength);
    CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    if (!reader || store == nullptr) return CountDroppedPacket();
    const int64_t mailId = ReadMailId(*reader);
    const int32_t tab = reader->U8();
    const uint8_t result = reader->U8();
    auto* contents = dynamic_cast<UIQuoroContentsWnd*>(g_windowMgr.GetWindow(kMailContentsWndId));
    // Done for every result, refusals included, so that the player can try again after, say,
    // making room for the weight. Success hides the button further down.
    if (contents != nullptr) contents->SetReceiveItemButtonDisabled(false);
    if (result == 1) return MailNotice(kMsgStrItemsTakenRefused);
    if (result == 2) return MailNotice(kMsgStrItemsTakenTooHeavy);
    if (result != 0) return;
    MailNotice(kMsgStrItemsTaken);
    GetClientState().ClearHeldItems();
    if (QUORO_MAIL_INFO* mail = store->FindMail(tab, mailId)) {
        // Clears this one bit and leaves the zido bit alone, as the two attachments are taken
        // separately. OnMailRead tests the bit, so the mail stays without items when it is opened
        // again.
        mail->m_attachmentFlags &= static_cast<uint8_t>(~CQuoroSystemMgr::kItemsAttached);
        mail->m_itemCount = 0;
    }
    if (contents != nullptr) contents->HideReceiveItemButton();
    g_windowMgr.SendMsgIfOpen(kMailContentsWndId, kMailWndMsgRefresh);
    g_windowMgr.SendMsgIfOpen(kMailInboxWndId, kMailWndMsgChanged);
}

void CGameMode::OnMailMoneyTaken(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kMailTakenLength);
    CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    if (!reader || store == nullptr) return CountDroppedPacket();
    const int64_t mailId = ReadMailId(*reader);
    const int32_t tab = reader->U8();
    const uint8_t result = reader->U8();
    auto* contents = dynamic_cast<UIQuoroContentsWnd*>(g_windowMgr.GetWindow(kMailContentsWndId));
    if (contents != nullptr) contents->SetReceiveZidoButtonDisabled(false);
    if (result == 1) return MailNotice(kMsgStrZidoTakenRefused);
    if (result == 2) return MailNotice(kMsgStrZidoTakenTooMuch);
    if (result != 0) return;
    MailNotice(kMsgStrZidoTaken);
    if (QUORO_MAIL_INFO* mail = store->FindMail(tab, mailId)) {
        // The counterpart of the items bit in OnMailItemsTaken: a later contents answer then
        // stores 0 zido for this mail, whatever amount it carries.
        mail->m_attachmentFlags &= static_cast<uint8_t>(~CQuoroSystemMgr::kZidoAttached);
        mail->m_zido = 0;
    }
    if (contents != nullptr) contents->ClearZido();
}

void CGameMode::OnMailSendResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kMailSendResultLength);
    if (!reader) return CountDroppedPacket();
    const uint8_t result = reader->U8();
    if (result == 0) {
        MailNotice(kMsgStrMailSent);
    } else if (result <= std::size(kMsgStrSendResults)) {
        SendMsg(kMsgComposeClosed);
        MailNotice(kMsgStrSendResults[result - 1]);
    }
    g_windowMgr.SendMsgIfOpen(kMailInboxWndId, kMailWndMsgChanged);
}

void CGameMode::OnMailItemRemoved(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kMailItemRemovedLength);
    if (!reader) return CountDroppedPacket();
    const uint8_t result = reader->U8();
    const int32_t index = reader->I16();
    const int32_t amount = reader->U16();
    const int16_t weight = reader->I16();
    // Here 1 means success, while the answers to taking, sending and attaching use 0. A refusal
    // leaves both the held items and the weight untouched.
    if (result != 1) return MailNotice(kMsgStrRemoveRefused);
    CClientState& state = GetClientState();
    state.ReturnHeldItemPart(index, amount);
    // The packet's weight replaces the stored one instead of being subtracted from it, so an error
    // cannot build up over several changes.
    state.m_mailAttachmentWeight = weight;
}

void CGameMode::OnMailComposeOpen(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kMailComposeOpenLength);
    if (!reader) return CountDroppedPacket();
    const std::string name = reader->Text(kMailNameWidth);
    const uint8_t result = reader->U8();
    if (result != 1) return MailNotice(kMsgStrComposeRefused);
    // A second answer while the window is open must not touch the held items, which are the
    // attachments of the mail being written.
    if (g_windowMgr.IsWindowOpen(kMailComposeWndId)) return;
    CClientState& state = GetClientState();
    // The order matters: after a clear there would be nothing left to return.
    state.ReturnHeldItems();
    state.ClearHeldItems();
    auto* compose = dynamic_cast<UIQuoroComposeWnd*>(g_windowMgr.MakeWindow(kMailComposeWndId));
    // The cast gives null when no window was made or when it is of another type. An empty name
    // opens the window without filling in a recipient.
    if (compose != nullptr && !name.empty()) compose->SetRecipientName(name);
}

void CGameMode::OnMailRecipientInfo(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kMailRecipientInfoLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t characterId = reader->U32();
    // A character id of 0 is the server's answer for a name it does not know; the remaining fields
    // are then not read.
    if (characterId == 0) return MailNotice(kMsgStrNoSuchRecipient);
    const int32_t level = reader->U16();
    const int32_t job = reader->U16();
    const std::string name = reader->Text(kMailNameWidth);
    // An answer that arrives after the window was closed is ignored. The packet carries the level
    // before the job, but SetRecipientInfo takes the job first.
    if (auto* compose = dynamic_cast<UIQuoroComposeWnd*>(g_windowMgr.GetWindow(kMailComposeWndId)))
        compose->SetRecipientInfo(static_cast<int32_t>(characterId), job, level, name);
}

// An inventory item moved to the attachments: it leaves the inventory only
// when the inventory holds that many of it and an attachment takes it, so
// that an item is never in both places nor in neither.
void CGameMode::OnMailAttachItem(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kMailAttachItemLength);
    if (!reader) return CountDroppedPacket();
    const uint8_t result = reader->U8();
    // Results 1 to 4 have a text; higher ones end the method silently at the next test. Only 0
    // goes on to read the item.
    if (result >= 1 && result <= std::size(kMsgStrAttachResults))
        return MailNotice(kMsgStrAttachResults[result - 1]);
    if (result != 0) return;
    ITEM_RECORD record;
    record.m_index = reader->I16();
    record.m_count = reader->I16();
    record.SetItemId(static_cast<int32_t>(reader->U32()));
    record.m_type = reader->U8();
    record.m_identified = reader->U8();
    record.m_damaged = reader->U8();
    record.m_refine = reader->U8();
    for (int32_t& card : record.m_cards) card = reader->I32();
    ITEM_RANDOM_OPTION options[ITEM_RECORD::kOptionCount];
    for (ITEM_RANDOM_OPTION& option : options) {
        option.m_id = reader->I16();
        option.m_value = reader->I16();
        option.m_param = reader->U8();
    }
    record.SetRandomOptions(options);
    const int16_t weight = reader->I16();
    record.m_flag = reader->U8();
    record.m_location = reader->I32();

    CClientState& state = GetClientState();
    const ITEM_RECORD carried = state.GetItemByIndex(record.m_index);
    // The packet is compared with the client's own inventory. The count is signed, so 0 and
    // negative values are ruled out first. With 10 carried, attaching 3 passes; with 2 carried it
    // is refused, as is an index that now holds a different item.
    if (record.m_count <= 0 || carried.m_count < record.m_count || carried.m_idText != record.m_idText) {
        RefuseMailPacket(packet, "the inventory does not hold the attached item");
        return;
    }
    // Checked before anything moves, because RemoveItem below runs without looking at whether the
    // attachment was taken in.
    if (!HasRoomForMailAttachment(state, record.m_index)) {
        RefuseMailPacket(packet, "every attachment is taken");
        return;
    }
    state.AddHeldItem(record);
    state.RemoveItem(record.m_index, record.m_count);
    // Set only after the item has moved, so a refused attachment keeps the old weight. The value
    // is the packet's own and is not added up here.
    state.m_mailAttachmentWeight = weight;
    MailNotice(kMsgStrAttached);
}
