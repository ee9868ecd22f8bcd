/*
 * Feeds hand-built mail packets to CGameMode and checks what they leave in the CQuoroSystemMgr
 * store, the held items and inventory of CClientState, the chat lines and the mail windows. Small
 * writer functions turn plain structs or arguments into packet bytes, with optional false lengths
 * for damaged input. Dispatch sends those bytes through a fake socket and the game's dispatch
 * loop, while CallHandler gives the handler a chosen length directly. The store, client state and
 * window manager are shared by the whole process, so the fixture sets them up and clears them
 * around each test, and loops over cases reset them by hand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ChatLineWnd.h"
#include "GameModeHarness.h"
#include "PacketHandlerTestSupport.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "net/CMorConnection.h"
#include "script/MsgStr.h"
#include "support/FakeSocket.h"
#include "support/TestPacketWriter.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "ui/windows/feature1/CQuoroSystemMgr.h"

namespace {

using MailBytes = std::vector<uint8_t>;
using MailW = testkit::TestPacketWriter;
using MailRecordingWnd = packethandlertest::MessageRecordingWnd;

constexpr int32_t kMailInboxWnd = 263;
constexpr int32_t kMailContentsWnd = 265;
constexpr uint8_t kZido = CQuoroSystemMgr::kZidoAttached;
constexpr uint8_t kItems = CQuoroSystemMgr::kItemsAttached;

// Lines of the chat window: "text|colour".
using MailChatWnd = modetest::ChatLineWnd;

// The expected chat line for a message id, in the "text|colour" form of the chat window. The text
// matches the table that MailMessageTable writes, so MailNotice(2588) gives "M2588|64ffff".
std::string MailNotice(int32_t id) { return "M" + std::to_string(id) + "|64ffff"; }

// ---- Packet writers, field by field as the server lays them out ----

MailW& MailId(MailW& w, int64_t id) {
    // The id goes out as two 32-bit words, low word first. The cast to unsigned keeps the bits of
    // a negative id: -4 becomes 0xFFFFFFFC and then 0xFFFFFFFF, while 0x100000002 becomes 2 and
    // then 1.
    const auto bits = static_cast<uint64_t>(id);
    return w.U32(static_cast<uint32_t>(bits)).U32(static_cast<uint32_t>(bits >> 32));
}

// One record of a 0x0AC2 page. Each record names its own tab, so one page can carry mails of
// several tabs, unlike ListEntry, where the packet head names a single tab.
struct List2Record {
    uint8_t tab = 0;
    int64_t id = 0;
    uint8_t read = 0;
    uint8_t flags = 0;
    std::string sender;
    uint32_t secondsLeft = 0;
    std::string title;
    int32_t titleLength = -1;  // the title's own length unless set
};

// The arguments are ordered by how often tests set them, not in wire order: read comes after
// secondsLeft here but before flags in the packet.
List2Record Rec2(uint8_t tab, int64_t id, const std::string& title, uint8_t flags = 0, const std::string& sender = "",
                 uint32_t secondsLeft = 0, uint8_t read = 0, int32_t titleLength = -1) {
    List2Record record;
    record.tab = tab;
    record.id = id;
    record.read = read;
    record.flags = flags;
    record.sender = sender;
    record.secondsLeft = secondsLeft;
    record.title = title;
    record.titleLength = titleLength;
    return record;
}

// A record takes 41 bytes plus its title: tab 1, id 8, read 1, flags 1, sender 24, seconds 4 and
// title length 2. The title bytes sent are the real ones even when titleLength claims another
// size, which is how a title that does not fit is built.
MailBytes MailList2(uint8_t lastPage, const std::vector<List2Record>& records) {
    MailW w(0x0AC2);
    w.Var().U8(lastPage);
    for (const List2Record& r : records) {
        w.U8(r.tab);
        MailId(w, r.id).U8(r.read).U8(r.flags).Field(r.sender, 24).U32(r.secondsLeft);
        w.U16(static_cast<uint16_t>(r.titleLength >= 0 ? r.titleLength : static_cast<int32_t>(r.title.size())));
        w.Raw(r.title);
    }
    return w.Bytes();
}

// One entry of the 0x09F0 and 0x0A7D lists, which share a layout. It has no tab, because MailList
// writes the tab once in the head.
struct ListEntry {
    int64_t id = 0;
    uint8_t read = 0;
    uint8_t flags = 0;
    std::string sender;
    uint32_t secondsLeft = 0;
    std::string title;
};

ListEntry Entry(int64_t id, const std::string& title, uint8_t flags = 0, const std::string& sender = "",
                uint32_t secondsLeft = 0) {
    ListEntry entry;
    entry.id = id;
    entry.flags = flags;
    entry.sender = sender;
    entry.secondsLeft = secondsLeft;
    entry.title = title;
    return entry;
}

// A count of -1 writes the real number of entries; any value from 0 up is written as it is, so a
// test can claim more entries than follow.
MailBytes MailList(uint16_t packetId, uint8_t tab, uint8_t listFlag, const std::vector<ListEntry>& entries,
                   int32_t count = -1) {
    MailW w(packetId);
    w.Var().U8(tab).U8(static_cast<uint32_t>(count >= 0 ? count : static_cast<int32_t>(entries.size())));
    w.U8(listFlag);
    for (const ListEntry& e : entries) {
        // The word before secondsLeft holds a marker value. A handler that took the expiry from
        // that word would miss the now + 90 that the list test expects.
        MailId(w, e.id).U8(e.read).U8(e.flags).Field(e.sender, 24).U32(0xDEADBEEF).U32(e.secondsLeft);
        w.U16(static_cast<uint32_t>(e.title.size())).Raw(e.title);
    }
    return w.Bytes();
}

struct MailItem {
    int16_t count = 1;
    uint32_t itemId = 0;
};

struct MailContents {
    uint8_t tab = 0;
    int64_t id = 0;
    std::string body;
    uint64_t zido = 0;
    std::vector<MailItem> items;
    int32_t bodyLength = -1;  // the body's own length unless set
    int32_t itemCount = -1;   // the number of items unless set
};

// Writes one attachment of the contents packet, 59 bytes in all: 9 up to the refine byte, 16 of
// cards, 9 up to the bind type, 5 for the first option and 20 for the four empty ones. The damaged
// contents test counts on this size when it cuts a packet, so a changed field needs a changed cut
// there.
void MailItemEntry(MailW& w, const MailItem& item) {
    w.U16(static_cast<uint16_t>(item.count)).U32(item.itemId).U8(1).U8(0).U8(3);  // identified, damaged, refine
    w.U32(4001).U32(0).U32(0).U32(0);                                             // cards
    w.U32(0).U8(2).U16(0).U16(0);  // location, type, look, bind type
    w.U16(7).U16(20).U8(1);        // the first option; the other four empty
    w.Zeros(20);
}

// The tab stays 0, so the answer always speaks of a mail in the first tab, whichever tab the store
// holds that id in.
MailContents Contents(int64_t id, const std::string& body, uint64_t zido = 0, std::vector<MailItem> items = {}) {
    MailContents contents;
    contents.id = id;
    contents.body = body;
    contents.zido = zido;
    contents.items = std::move(items);
    return contents;
}

// Takes the contents by value and changes only the two claimed lengths, leaving the body and items
// as they are. Passing -1 keeps the real length of that part.
MailContents WithLengths(MailContents contents, int32_t bodyLength, int32_t itemCount) {
    contents.bodyLength = bodyLength;
    contents.itemCount = itemCount;
    return contents;
}

// A mail as the store holds it before its contents arrive.
QUORO_MAIL_INFO StoredMail(uint8_t flags, const std::string& title = "", uint8_t read = 0) {
    QUORO_MAIL_INFO mail;
    mail.m_attachmentFlags = flags;
    mail.m_title = title;
    mail.m_readFlag = read;
    return mail;
}

// The head is 24 bytes: id and length word 4, tab 1, mail id 8, body length 2, zido 8 and item
// count 1. Body and items follow it, and the two claimed lengths may disagree with them.
MailBytes MailRead(const MailContents& c) {
    MailW w(0x09EB);
    w.Var().U8(c.tab);
    MailId(w, c.id);
    w.U16(static_cast<uint32_t>(c.bodyLength >= 0 ? c.bodyLength : static_cast<int32_t>(c.body.size())));
    w.U32(static_cast<uint32_t>(c.zido)).U32(static_cast<uint32_t>(c.zido >> 32));
    w.U8(static_cast<uint32_t>(c.itemCount >= 0 ? c.itemCount : static_cast<int32_t>(c.items.size())));
    w.Raw(c.body);
    for (const MailItem& item : c.items) MailItemEntry(w, item);
    return w.Bytes();
}

// 0x09F4 (items) or 0x09F2 (zido).
MailBytes MailTaken(uint16_t packetId, int64_t id, uint8_t tab, uint8_t result) {
    MailW w(packetId);
    MailId(w, id).U8(tab).U8(result);
    return w.Bytes();
}
MailBytes ItemsTaken(int64_t id, uint8_t tab, uint8_t result = 0) { return MailTaken(0x09F4, id, tab, result); }
MailBytes ZidoTaken(int64_t id, uint8_t tab, uint8_t result = 0) { return MailTaken(0x09F2, id, tab, result); }

MailBytes MailMarked(uint8_t tab, int64_t id) {
    MailW w(0x09F6);
    w.U8(tab);
    return MailId(w, id).Bytes();
}

// The packet has a fixed size of 63 bytes. Count is signed so that a test can send a negative one:
// -2 goes out as 0xFFFE.
MailBytes AttachItem(uint8_t result, int16_t index, int16_t count, uint32_t itemId, uint16_t weight) {
    MailW w(0x0A05);
    w.U8(result).U16(static_cast<uint16_t>(index)).U16(static_cast<uint16_t>(count)).U32(itemId);
    w.U8(2).U8(1).U8(0).U8(0).Zeros(16);  // type, identified, damaged, refine, cards
    w.U16(5).U16(9).U8(1).Zeros(20);      // one option
    w.U16(weight).U8(1).U32(0);           // weight, favourite tab, location
    return w.Bytes();
}

// Amount is unsigned here, so 60000 can be sent; read as a signed 16-bit number it would be -5536.
MailBytes ItemRemoved(uint8_t result, int16_t index, uint16_t amount, int16_t weight) {
    return MailW(0x0A07).U8(result).U16(static_cast<uint16_t>(index)).U16(amount).U16(static_cast<uint16_t>(weight)).Bytes();
}

// Gives each message id a text that names the id itself. A chat line then shows which message the
// handler chose, without depending on real wording.
std::string MailMessageTable() {
    std::string table;
    for (int32_t id = 0; id < kMsgStringCount; ++id) table += "M" + std::to_string(id) + "#\r\n";
    return table;
}

// Each test starts with a connected fake peer, an empty store, no held or carried items and a chat
// window that records its lines.
class MailPacketsTest : public gamemodetest::GameModeFixture {
protected:
    MailPacketsTest() {
        // The peer is queued before Connect so that the connection made on the next line is the
        // one whose far end m_peer holds. Dispatch delivers its bytes through it.
        m_peer = m_sockets.QueuePeer();
        EXPECT_TRUE(CMorConnection::GetInstance()->Connect({"127.0.0.1", 6121, ""}));
        WriteDataFile("msgStringTable.txt", MailMessageTable());
        LoadMsgStringTable();
        // The returned lines are thrown away. Lines still pending from earlier work would
        // otherwise be able to reach the new chat window and spoil a test's exact comparison.
        g_windowMgr.TakePendingChatLines();
        m_chat = new MailChatWnd();
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, m_chat);
        g_windowMgr.AddWindow(m_chat);
        EXPECT_TRUE(CQuoroSystemMgr::CreateInstance());
        ResetItems();
    }
    ~MailPacketsTest() override {
        // The store is a single shared instance, so it is destroyed here and the next test's
        // constructor creates a new one. The message table is written and loaded again for the
        // same reason: the "M" texts must not outlast the test.
        CQuoroSystemMgr::DestroyInstance();
        ResetItems();
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
    }

    static void ResetItems() {
        CClientState& state = GetClientState();
        state.m_itemList.clear();
        state.ClearHeldItems();
        state.m_mailAttachmentWeight = 0;
    }

    // Through the connection and the game's dispatch, as in a real run.
    void Dispatch(const MailBytes& packet) {
        m_peer->Deliver(packet);
        m_mode.DispatchPackets();
    }

    // The table's handler of the packet's id with exactly `length` bytes.
    void CallHandler(const MailBytes& packet, int32_t length) {
        packethandlertest::CallPacketHandler(m_mode, packet, length);
    }

    // Puts a window that records its messages under the given id, so messages the handlers send to
    // that id can be compared. The caller gets a plain pointer and must not delete it.
    static MailRecordingWnd* OpenRecordingWnd(int32_t id) {
        auto* window = new MailRecordingWnd();
        g_windowMgr.RegisterWindow(id, window);
        g_windowMgr.AddWindow(window);
        return window;
    }

    static CQuoroSystemMgr& Store() { return *CQuoroSystemMgr::GetInstance(); }

    // Lists ids in the order the tab's map walks them, which is from the highest down: inserting 5
    // and then 6 reads back as {6, 5}. Expected values must follow that order, not the order of
    // the packet.
    static std::vector<int64_t> Ids(int32_t tab) {
        std::vector<int64_t> ids;
        for (const auto& [id, mail] : *Store().GetMailMap(tab)) ids.push_back(id);
        return ids;
    }

    // "count x id" of each held item (the attachments), in slot order.
    static std::string HeldDigest() {
        std::string text;
        for (int32_t n = 0; n < CClientState::kMailAttachmentCount; ++n) {
            const ITEM_RECORD held = GetClientState().GetHeldItem(n);
            if (held.m_count != 0) text += " " + std::to_string(held.m_count) + "x" + held.m_idText;
        }
        return text;
    }

    // Puts an item straight into the inventory without a packet. Type 2 is the same type the
    // packet writers send for their items.
    static void Carry(int32_t index, int32_t itemId, int32_t count) {
        ITEM_RECORD item;
        item.m_index = index;
        item.SetItemId(itemId);
        item.m_count = count;
        item.m_type = 2;
        GetClientState().m_itemList.push_back(item);
    }

    // Hands over the lines gathered so far and leaves the window's list empty, so the next call
    // sees only newer lines. Loops call it first to drop what the previous case wrote.
    std::vector<std::string> TakeLines() { return std::exchange(m_chat->lines, {}); }

    int64_t Now() { return platform::GetClock().UnixTime(); }

    // Declared before m_netServices, which keeps a pointer to it. Members are destroyed in reverse
    // order, so the services are gone before the factory they point to. Both are also ready before
    // the constructor body calls Connect.
    testkit::FakeSocketFactory m_sockets;
    testkit::ScopedServices m_netServices{
        platform::Services{.sockets = &m_sockets, .codePage = platform::GetServices().codePage}};
    std::shared_ptr<testkit::FakePeer> m_peer;
    CGameMode m_mode;
    MailChatWnd* m_chat = nullptr;  // owned by the window manager
};

// ---- The list pages of 0x0AC2 ----

TEST_F(MailPacketsTest, AListPageFillsEachRecordsOwnTabAndSkipsATabOutsideTheThreeAtItsFullLength) {
    MailRecordingWnd* inbox = OpenRecordingWnd(kMailInboxWnd);
    // Read before the packet is sent, because the handler turns the seconds left into an absolute
    // time. The exact comparison with now + 600 needs a clock that stands still between the two
    // readings.
    const int64_t now = Now();
    Dispatch(MailList2(0, {Rec2(0, 0x100000002, "Hello", kZido | kItems, "Ann", 600, 1),
                           Rec2(3, 77, "a title of another length", 0, "Skip"),
                           Rec2(2, -4, "", 8, "Bob", 5)}));
    EXPECT_EQ(Ids(0), std::vector<int64_t>{0x100000002});
    EXPECT_TRUE(Ids(1).empty());
    EXPECT_EQ(Ids(2), std::vector<int64_t>{-4});
    const QUORO_MAIL_INFO* first = Store().FindMail(0, 0x100000002);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_readFlag, 1);
    EXPECT_EQ(first->m_attachmentFlags, kZido | kItems);
    EXPECT_EQ(first->m_sender, "Ann");
    EXPECT_EQ(first->m_title, "Hello");
    EXPECT_EQ(first->m_expiry, now + 600);
    EXPECT_EQ(first->m_body, "");
    EXPECT_FALSE(first->m_deleted);
    const QUORO_MAIL_INFO* returned = Store().FindMail(2, -4);
    ASSERT_NE(returned, nullptr);
    EXPECT_EQ(returned->m_sender, "Bob");
    EXPECT_EQ(returned->m_attachmentFlags, 8);
    EXPECT_EQ(returned->m_expiry, now + 5);
    // Not the last page: the list is not complete and the inbox is not reset.
    EXPECT_FALSE(Store().m_listReceived);
    EXPECT_TRUE(inbox->messages.empty());
}

TEST_F(MailPacketsTest, AnEmptyLastPageMarksTheListCompleteAndResetsTheInbox) {
    MailRecordingWnd* inbox = OpenRecordingWnd(kMailInboxWnd);
    Dispatch(MailList2(1, {}));
    EXPECT_TRUE(Store().m_listReceived);
    EXPECT_EQ(inbox->messages, std::vector<std::string>{"23:0:0"});
    for (int32_t tab = 0; tab < 3; ++tab) EXPECT_TRUE(Ids(tab).empty());
}

TEST_F(MailPacketsTest, AListPageKeepsTheFirstRecordOfAnIdThatComesTwice) {
    Dispatch(MailList2(1, {Rec2(1, 9, "first", kItems, "Ann"), Rec2(1, 9, "second", 0, "Eve")}));
    ASSERT_EQ(Ids(1), std::vector<int64_t>{9});
    EXPECT_EQ(Store().FindMail(1, 9)->m_title, "first");
    EXPECT_EQ(Store().FindMail(1, 9)->m_attachmentFlags, kItems);
}

TEST_F(MailPacketsTest, ARecordWhoseTitleDoesNotFitEndsThePageAndKeepsTheRecordsBeforeIt) {
    // A title length of 0xFFFF passes the "unless set" check of MailList2, since it is a positive
    // int32_t there. It is only on the wire, as a signed 16-bit value, that it means -1.
    struct TitleCase {
        const char* name;
        int32_t titleLength;
    };
    // 0xFFFF is a negative title length; 200 runs past the packet.
    const TitleCase cases[] = {{"negative", 0xFFFF}, {"past the end", 200}};
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Store().Clear();
        // Reset by hand for each case. Otherwise the true left by the first case could satisfy the
        // last check of the second.
        Store().m_listReceived = false;
        Dispatch(MailList2(1, {Rec2(0, 1, "ok"), Rec2(0, 2, "bad", 0, "", 0, 0, c.titleLength),
                               Rec2(0, 3, "after")}));
        EXPECT_EQ(Ids(0), std::vector<int64_t>{1});
        // The last-page mark in the head still counts although the records were cut off, so the
        // list is complete with mail 1 alone.
        EXPECT_TRUE(Store().m_listReceived);
    }
}

// ---- The list answers 0x09F0 and 0x0A7D ----

TEST_F(MailPacketsTest, TheNextPageAddsOnlyNewIdsAndTheNewListReplacesOnlyItsOwnTab) {
    MailRecordingWnd* inbox = OpenRecordingWnd(kMailInboxWnd);
    Store().InsertMail(1, 5, StoredMail(0, "stored", 1));
    Store().InsertMail(0, 8, StoredMail(0, "other tab"));
    const int64_t now = Now();
    Dispatch(MailList(0x09F0, 1, 0,
                      {Entry(5, "changed", kZido), Entry(6, "New", kItems, "Cid", 90)}));
    // Mail 5 is already stored, so the entry with the new title and flags is ignored and its read
    // mark of 1 stays. Only mail 6 is added.
    EXPECT_EQ(Ids(1), (std::vector<int64_t>{6, 5}));
    EXPECT_EQ(Store().FindMail(1, 5)->m_title, "stored");
    EXPECT_EQ(Store().FindMail(1, 5)->m_readFlag, 1);
    EXPECT_EQ(Store().FindMail(1, 6)->m_sender, "Cid");
    EXPECT_EQ(Store().FindMail(1, 6)->m_expiry, now + 90);
    EXPECT_EQ(Store().FindMail(1, 6)->m_attachmentFlags, kItems);
    EXPECT_EQ(Store().m_currentTab, 1);
    EXPECT_FALSE(Store().m_listReceived);

    // 0x0A7D empties tab 1 before filling it: 5 and 6 go, and of the two entries with id 2 the
    // first wins. Tab 0 keeps mail 8.
    Dispatch(MailList(0x0A7D, 1, 1, {Entry(2, "only"), Entry(2, "again")}));
    EXPECT_EQ(Ids(1), std::vector<int64_t>{2});
    EXPECT_EQ(Store().FindMail(1, 2)->m_title, "only");
    EXPECT_EQ(Ids(0), std::vector<int64_t>{8});
    EXPECT_TRUE(Store().m_listReceived);
    // Only the mailbox itself turns its page or resets its list (its own
    // tests); another window of its id gets no message.
    EXPECT_TRUE(inbox->messages.empty());

    // A list without entries is a valid answer and leaves its tab empty; it is not treated as
    // "nothing changed".
    Dispatch(MailList(0x0A7D, 1, 1, {}));
    EXPECT_TRUE(Ids(1).empty());
    EXPECT_EQ(Ids(0), std::vector<int64_t>{8});
}

TEST_F(MailPacketsTest, AListOfATabOutsideTheThreeChangesNoMapAndNotTheCurrentTab) {
    Store().InsertMail(0, 1, StoredMail(0));
    // Tab 3 is the first value past the valid 0 to 2. The current tab starts at 2 so that a wrong
    // write of either 0 or 3 would show.
    Store().m_currentTab = 2;
    for (const uint16_t id : {uint16_t{0x09F0}, uint16_t{0x0A7D}}) {
        Dispatch(MailList(id, 3, 1, {Entry(4, "x")}));
        EXPECT_EQ(Ids(0), std::vector<int64_t>{1});
        EXPECT_EQ(Store().m_currentTab, 2);
    }
}

TEST_F(MailPacketsTest, AListCountAboveTheEntriesHeldTakesTheWholeEntriesOnly) {
    // The head claims 200 entries while two follow. The handler keeps the two whole ones and stops
    // where the data ends.
    Dispatch(MailList(0x09F0, 0, 1, {Entry(1, "a"), Entry(2, "b")}, 200));
    EXPECT_EQ(Ids(0), (std::vector<int64_t>{2, 1}));
}

// ---- Contents 0x09EB ----

TEST_F(MailPacketsTest, ContentsFillTheMailAndTheHeldItemsAndOpenTheContentsWindow) {
    Store().InsertMail(0, 12, StoredMail(kZido | kItems, "t"));
    // The zido value needs both 32-bit words, 0x23456789 and then 1, so a handler that reads only
    // the low word fails the check below.
    Dispatch(MailRead(Contents(12, "Dear Corwin", 0x123456789, {{3, 501}, {1, 1201}})));
    const QUORO_MAIL_INFO* mail = Store().FindMail(0, 12);
    EXPECT_EQ(mail->m_body, "Dear Corwin");
    EXPECT_EQ(mail->m_zido, 0x123456789);
    EXPECT_EQ(mail->m_itemCount, 2);
    EXPECT_EQ(mail->m_readFlag, 1);
    // Byte 2 of an entry is the low byte of the item id, after the 2-byte count. For 1201, or
    // 0x4B1, that is 0xB1.
    EXPECT_EQ(mail->m_itemEntries[1][2], 1201 & 0xFF);  // the raw entry, as sent
    EXPECT_EQ(Store().m_openMailId, 12);
    EXPECT_EQ(HeldDigest(), " 3x501 1x1201");
    const ITEM_RECORD first = GetClientState().GetHeldItem(0);
    EXPECT_EQ(first.m_refine, 3);
    EXPECT_EQ(first.m_cards[0], 4001);
    EXPECT_EQ(first.m_type, 2);
    ASSERT_EQ(first.m_optionCount, 1);
    EXPECT_EQ(first.m_options[0].m_id, 7);
    EXPECT_EQ(first.m_options[0].m_value, 20);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(kMailContentsWnd));
}

TEST_F(MailPacketsTest, ContentsWhileTheContentsWindowIsOpenCloseItAndTheNextOpensItAgain) {
    Store().InsertMail(0, 12, StoredMail(kItems));
    Dispatch(MailRead(Contents(12, "one", 0, {{2, 501}})));
    ASSERT_TRUE(g_windowMgr.IsWindowOpen(kMailContentsWnd));
    // The answer acts as a switch on the window: one, open; two, closed; three, open again. The
    // body is stored even when the window closes, and the held items are filled afresh rather than
    // added up, so the end is 2x501 and not 4x501.
    Dispatch(MailRead(Contents(12, "two", 0, {{2, 501}})));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(kMailContentsWnd));
    EXPECT_EQ(Store().FindMail(0, 12)->m_body, "two");
    Dispatch(MailRead(Contents(12, "three", 0, {{2, 501}})));
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(kMailContentsWnd));
    EXPECT_EQ(HeldDigest(), " 2x501");
}

TEST_F(MailPacketsTest, ContentsOfAMailTheTabDoesNotHoldOnlyEmptyTheHeldItems) {
    // The mail is in tab 1 while the answer speaks of tab 0, so the id alone must not be enough to
    // find it. The item held beforehand shows that the held items are emptied even though no mail
    // matches.
    Store().InsertMail(1, 12, StoredMail(kItems));
    ITEM_RECORD held;
    held.m_index = 4;
    held.SetItemId(501);
    held.m_count = 2;
    GetClientState().PutHeldItem(held);
    Dispatch(MailRead(Contents(12, "x", 0, {{1, 501}})));
    EXPECT_EQ(HeldDigest(), "");
    EXPECT_EQ(Store().FindMail(1, 12)->m_body, "");
    EXPECT_EQ(Store().m_openMailId, 0);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(kMailContentsWnd));
}

TEST_F(MailPacketsTest, DamagedContentsAreDroppedWholeAndChangeNothing) {
    struct DamagedCase {
        const char* name;
        MailContents contents;
        int32_t cutTo;  // bytes handed to the handler; -1 for all
    };
    // Each case breaks one rule. The body claims 40 bytes but has 3, six items exceed the five
    // slots, and the cut at 24 + 59 + 30 = 113 leaves 30 of the second item's 59 bytes. Three
    // items are counted where one is sent, the zido is one above the largest int64_t, and 20 bytes
    // do not reach the 24 of the head.
    const DamagedCase cases[] = {
        {"body longer than the packet", WithLengths(Contents(12, "abc"), 40, -1), -1},
        {"six items", Contents(12, "", 0, {{1, 501}, {1, 501}, {1, 501}, {1, 501}, {1, 501}, {1, 501}}), -1},
        {"an item cut short", Contents(12, "", 0, {{1, 501}, {1, 501}}), 24 + 59 + 30},
        {"more items counted than sent", WithLengths(Contents(12, "", 0, {{1, 501}}), -1, 3), -1},
        {"zido beyond the signed range", Contents(12, "", 0x8000000000000000ULL), -1},
        {"shorter than the head", Contents(12, ""), 20},
    };
    ITEM_RECORD held;
    held.m_index = 4;
    held.SetItemId(501);
    held.m_count = 2;
    const auto OldContents = [] {
        QUORO_MAIL_INFO mail = StoredMail(kZido | kItems);
        mail.m_body = "old";
        return mail;
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Store().Clear();
        Store().InsertMail(0, 12, OldContents());
        GetClientState().ClearHeldItems();
        GetClientState().PutHeldItem(held);
        MailBytes packet = MailRead(c.contents);
        if (c.cutTo >= 0) {
            // The length word tells the cut length, as a framed packet would.
            packet.resize(static_cast<size_t>(c.cutTo));
            packet[2] = static_cast<uint8_t>(c.cutTo);
            packet[3] = static_cast<uint8_t>(c.cutTo >> 8);
        }
        // The counter keeps running over the cases, so each one compares with the value just
        // before its own call. The checks after it prove that nothing was written before the
        // damage was noticed, not even the held items.
        const int32_t dropped = m_mode.GetDroppedPacketCount();
        CallHandler(packet, static_cast<int32_t>(packet.size()));
        EXPECT_EQ(m_mode.GetDroppedPacketCount(), dropped + 1);
        const QUORO_MAIL_INFO* mail = Store().FindMail(0, 12);
        EXPECT_EQ(mail->m_body, "old");
        EXPECT_EQ(mail->m_readFlag, 0);
        EXPECT_EQ(mail->m_zido, 0);
        EXPECT_EQ(HeldDigest(), " 2x501");
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(kMailContentsWnd));
    }
}

// ---- Taking the attachments: sequences of answers ----

TEST_F(MailPacketsTest, RepeatedAndLateAnswersNeverGiveAnAttachmentBackOrTakeItTwice) {
    const auto read = [] {
        return MailRead(Contents(30, "gift", 100, {{1, 501}}));
    };
    const auto items = [] { return ItemsTaken(30, 0); };
    const auto zido = [] { return ZidoTaken(30, 0); };
    struct SequenceCase {
        const char* name;
        std::vector<std::function<MailBytes()>> steps;
        uint8_t flags;
        int64_t zido;
        uint8_t itemCount;
        std::string held;
    };
    // The expected values follow from two rules: a successful take clears its flag for good, and
    // contents fill in only what the flags still allow. In "items taken, then a late contents
    // answer" the second read finds only the zido flag, so it stores 100 zido and no items.
    const SequenceCase cases[] = {
        {"read", {read}, kZido | kItems, 100, 1, " 1x501"},
        {"read, items, zido", {read, items, zido}, 0, 0, 0, ""},
        {"read, zido, items", {read, zido, items}, 0, 0, 0, ""},
        {"items twice", {read, items, items}, kZido, 100, 0, ""},
        {"zido twice", {read, zido, zido}, kItems, 0, 1, " 1x501"},
        {"both twice, crossed", {read, items, zido, items, zido}, 0, 0, 0, ""},
        {"items taken, then a late contents answer", {read, items, read}, kZido, 100, 0, ""},
        {"zido taken, then a late contents answer", {read, zido, read}, kItems, 0, 1, ""},
        {"taken before any contents", {items, zido, read}, 0, 0, 0, ""},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Store().Clear();
        GetClientState().ClearHeldItems();
        // Contents switch the window between open and closed, so a window left open by the
        // previous case would make the first read close it and change the held items.
        g_windowMgr.DeleteWindow(kMailContentsWnd);
        Store().InsertMail(0, 30, StoredMail(kZido | kItems));
        for (const auto& step : c.steps) Dispatch(step());
        const QUORO_MAIL_INFO* mail = Store().FindMail(0, 30);
        EXPECT_EQ(mail->m_attachmentFlags, c.flags);
        EXPECT_EQ(mail->m_zido, c.zido);
        EXPECT_EQ(mail->m_itemCount, c.itemCount);
        // The contents window that an answer opens shows the held items; an
        // answer that closes the open window empties them.
        EXPECT_EQ(HeldDigest(), c.held);
    }
}

TEST_F(MailPacketsTest, TakeAnswersTellTheirResultAndOnlySuccessChangesTheMail) {
    struct ResultCase {
        uint16_t id;
        uint8_t result;
        std::vector<std::string> lines;
        uint8_t flags;
    };
    // Result 0 clears the one flag that belongs to the packet. Results 1 and 2 only write their
    // notice, and the unknown results 7 and 9 write no line at all; in those cases both flags
    // stay.
    const ResultCase cases[] = {
        {0x09F4, 0, {MailNotice(2588)}, kZido},      {0x09F4, 1, {MailNotice(2589)}, kZido | kItems},
        {0x09F4, 2, {MailNotice(2590)}, kZido | kItems}, {0x09F4, 7, {}, kZido | kItems},
        {0x09F2, 0, {MailNotice(2591)}, kItems},     {0x09F2, 1, {MailNotice(2592)}, kZido | kItems},
        {0x09F2, 2, {MailNotice(2593)}, kZido | kItems}, {0x09F2, 9, {}, kZido | kItems},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << " result " << int{c.result});
        Store().Clear();
        Store().InsertMail(2, 41, StoredMail(kZido | kItems));
        TakeLines();
        Dispatch(MailTaken(c.id, 41, 2, c.result));
        EXPECT_EQ(TakeLines(), c.lines);
        EXPECT_EQ(Store().FindMail(2, 41)->m_attachmentFlags, c.flags);
    }
}

TEST_F(MailPacketsTest, ItemsTakenTellTheContentsWindowAndTheInbox) {
    Store().InsertMail(0, 41, StoredMail(kItems));
    MailRecordingWnd* inbox = OpenRecordingWnd(kMailInboxWnd);
    MailRecordingWnd* contents = OpenRecordingWnd(kMailContentsWnd);
    Dispatch(ItemsTaken(41, 0));
    EXPECT_EQ(contents->messages, std::vector<std::string>{"23:0:0"});
    EXPECT_EQ(inbox->messages, std::vector<std::string>{"60:0:0"});
}

TEST_F(MailPacketsTest, ADeletedAnswerMarksTheMailAndKeepsItUntilThePurge) {
    Store().InsertMail(1, 50, StoredMail(0));
    Store().InsertMail(1, 51, StoredMail(0));
    Dispatch(MailMarked(1, 50));
    Dispatch(MailMarked(0, 51));  // another tab: no such mail
    EXPECT_TRUE(Store().FindMail(1, 50)->m_deleted);
    EXPECT_FALSE(Store().FindMail(1, 51)->m_deleted);
    // The answer only marks the mail, so it can still be found until PurgeDeleted removes it. Mail
    // 51 stays because the mark sent for it named tab 0.
    Store().PurgeDeleted();
    EXPECT_EQ(Ids(1), std::vector<int64_t>{51});
}

// ---- Sending ----

TEST_F(MailPacketsTest, TheSendResultTellsItsNoticeAndTheInboxHearsEveryResult) {
    struct SendCase {
        uint8_t result;
        std::vector<std::string> lines;
    };
    const SendCase cases[] = {{0, {MailNotice(2587)}}, {1, {MailNotice(2597)}}, {2, {MailNotice(2603)}},
                              {3, {MailNotice(2598)}}, {4, {MailNotice(2599)}}, {5, {}}};
    MailRecordingWnd* inbox = OpenRecordingWnd(kMailInboxWnd);
    for (const SendCase& c : cases) {
        SCOPED_TRACE(int{c.result});
        TakeLines();
        // One window serves all cases, so its messages are dropped before each packet. The unknown
        // result 5 writes no chat line but still reaches the inbox.
        inbox->messages.clear();
        Dispatch(MailW(0x09ED).U8(c.result).Bytes());
        EXPECT_EQ(TakeLines(), c.lines);
        EXPECT_EQ(inbox->messages, std::vector<std::string>{"60:0:0"});
    }
}

TEST_F(MailPacketsTest, AnAttachedItemMovesFromTheInventoryOnlyWhenTheInventoryHoldsIt) {
    Carry(7, 501, 5);
    // Moves 3 of the 5 carried, which leaves 2. The weight in the packet is the new total and
    // replaces the stored one.
    Dispatch(AttachItem(0, 7, 3, 501, 30));
    EXPECT_EQ(HeldDigest(), " 3x501");
    EXPECT_EQ(GetClientState().GetItemByIndex(7).m_count, 2);
    EXPECT_EQ(GetClientState().m_mailAttachmentWeight, 30);
    EXPECT_EQ(GetClientState().GetHeldItem(0).m_options[0].m_id, 5);
    EXPECT_EQ(TakeLines(), std::vector<std::string>{MailNotice(2594)});
    // The same answer again: two are left, so it is refused and nothing moves.
    Dispatch(AttachItem(0, 7, 3, 501, 60));
    EXPECT_EQ(HeldDigest(), " 3x501");
    EXPECT_EQ(GetClientState().GetItemByIndex(7).m_count, 2);
    EXPECT_EQ(GetClientState().m_mailAttachmentWeight, 30);
    // The rest joins the same attachment; the inventory entry goes.
    Dispatch(AttachItem(0, 7, 2, 501, 50));
    EXPECT_EQ(HeldDigest(), " 5x501");
    EXPECT_EQ(GetClientState().GetItemByIndex(7).m_count, 0);
    // Another item id under the index, a count of 0 or below: refused.
    Carry(8, 502, 4);
    Dispatch(AttachItem(0, 8, 1, 999, 50));
    Dispatch(AttachItem(0, 8, 0, 502, 50));
    Dispatch(AttachItem(0, 8, -2, 502, 50));
    EXPECT_EQ(HeldDigest(), " 5x501");
    EXPECT_EQ(GetClientState().GetItemByIndex(8).m_count, 4);
}

TEST_F(MailPacketsTest, AnAttachmentIsRefusedWhenAllFiveAreTakenAndTheItemStaysCarried) {
    for (int16_t index = 2; index < 7; ++index) {
        // The five items share id 501 but have different indexes, and each gets its own slot.
        // Attachments are joined by inventory index, not by item id, so all five slots are full
        // when index 9 arrives.
        Carry(index, 501, 1);
        Dispatch(AttachItem(0, index, 1, 501, 10));
    }
    Carry(9, 502, 1);
    Dispatch(AttachItem(0, 9, 1, 502, 10));
    EXPECT_EQ(HeldDigest(), " 1x501 1x501 1x501 1x501 1x501");
    EXPECT_EQ(GetClientState().GetItemByIndex(9).m_count, 1);
}

TEST_F(MailPacketsTest, AttachFailuresTellTheirNotice) {
    const std::pair<uint8_t, std::vector<std::string>> cases[] = {
        {1, {MailNotice(2630)}}, {2, {MailNotice(2629)}}, {3, {MailNotice(2697)}}, {4, {MailNotice(2699)}}, {5, {}}};
    // Enough is carried for the attachment to succeed, so it is the result code alone that keeps
    // the item from moving.
    Carry(7, 501, 5);
    for (const auto& [result, lines] : cases) {
        SCOPED_TRACE(int{result});
        Dispatch(AttachItem(result, 7, 1, 501, 10));
        EXPECT_EQ(TakeLines(), lines);
        EXPECT_EQ(HeldDigest(), "");
        EXPECT_EQ(GetClientState().GetItemByIndex(7).m_count, 5);
    }
}

TEST_F(MailPacketsTest, ARemovedAttachmentGoesBackToTheInventoryWithinWhatItHeld) {
    Carry(7, 501, 5);
    Dispatch(AttachItem(0, 7, 4, 501, 40));
    // One of the four held goes back, giving 3 held and 2 carried. The weight becomes 30 as sent;
    // it is not 30 taken off the earlier 40.
    Dispatch(ItemRemoved(1, 7, 1, 30));
    EXPECT_EQ(HeldDigest(), " 3x501");
    EXPECT_EQ(GetClientState().GetItemByIndex(7).m_count, 2);
    EXPECT_EQ(GetClientState().m_mailAttachmentWeight, 30);
    // More than the attachment holds gives back only what it holds.
    Dispatch(ItemRemoved(1, 7, 60000, 0));
    EXPECT_EQ(HeldDigest(), "");
    EXPECT_EQ(GetClientState().GetItemByIndex(7).m_count, 5);
    TakeLines();
    // A refused removal writes its notice and ignores the weight of 99, so the 0 from the removal
    // before it stays.
    Dispatch(ItemRemoved(0, 7, 1, 99));
    EXPECT_EQ(TakeLines(), std::vector<std::string>{MailNotice(2602)});
    EXPECT_EQ(GetClientState().m_mailAttachmentWeight, 0);
}

TEST_F(MailPacketsTest, ComposeAndRecipientAnswersTellTheirRefusals) {
    Dispatch(MailW(0x0A12).Field("Corwin", 24).U8(0).Bytes());
    EXPECT_EQ(TakeLines(), std::vector<std::string>{MailNotice(2604)});
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIWindowMgr::kQuoroComposeWnd));
    Dispatch(MailW(0x0A51).U32(0).U16(1).U16(1).Field("Nobody", 24).Bytes());
    EXPECT_EQ(TakeLines(), std::vector<std::string>{MailNotice(2615)});
}

TEST_F(MailPacketsTest, AnAcceptedComposeGivesBackTheOldAttachmentsAndOpensTheComposeWindow) {
    Carry(7, 501, 5);
    Dispatch(AttachItem(0, 7, 2, 501, 40));
    // Item 8 is attached whole, so its inventory entry is gone, while item 7 still has 3 carried.
    // Giving back must therefore create the entry of 8 again and add 2 to that of 7.
    Carry(8, 502, 1);
    Dispatch(AttachItem(0, 8, 1, 502, 40));
    Dispatch(MailW(0x0A12).Field("Corwin", 24).U8(1).Bytes());
    EXPECT_EQ(HeldDigest(), "");
    EXPECT_EQ(GetClientState().GetItemByIndex(7).m_count, 5);
    EXPECT_EQ(GetClientState().GetItemByIndex(8).m_count, 1);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIWindowMgr::kQuoroComposeWnd));
}

TEST_F(MailPacketsTest, ShortFixedPacketsAreDropped) {
    // Each packet is complete here and is passed on one byte short. The mail with both flags and
    // the carried item give most of them something to change, so the checks after the loop would
    // show a packet that was acted on.
    const MailBytes packets[] = {ItemsTaken(1, 0), ZidoTaken(1, 0), MailMarked(0, 1), AttachItem(0, 7, 1, 501, 1),
                                 ItemRemoved(1, 7, 1, 1), MailW(0x0A12).Field("A", 24).U8(1).Bytes(),
                                 MailW(0x0A51).U32(1).U16(1).U16(1).Field("A", 24).Bytes()};
    Store().InsertMail(0, 1, StoredMail(kZido | kItems));
    Carry(7, 501, 5);
    for (const MailBytes& packet : packets) {
        SCOPED_TRACE(testing::Message() << std::hex << (packet[0] | packet[1] << 8));
        const int32_t dropped = m_mode.GetDroppedPacketCount();
        CallHandler(packet, static_cast<int32_t>(packet.size()) - 1);
        EXPECT_EQ(m_mode.GetDroppedPacketCount(), dropped + 1);
    }
    EXPECT_EQ(Store().FindMail(0, 1)->m_attachmentFlags, kZido | kItems);
    EXPECT_FALSE(Store().FindMail(0, 1)->m_deleted);
    EXPECT_EQ(HeldDigest(), "");
    EXPECT_TRUE(TakeLines().empty());
}

}  // namespace
