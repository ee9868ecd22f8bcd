/*
 * Feeds hand-built item packets to a game mode and checks what ends up in the client state, the
 * windows and the chat. An entry writer lays out an ItemListEntry as bytes, one of the list
 * builders puts the matching header in front, and the fixture either delivers the packet through a
 * fake connection or calls its handler directly. Results are read back as short digest strings of
 * lists and slots, such as " 5:501x3", and as the messages that recording windows collected. The
 * client state and the item and message tables outlive a single test, so the fixture resets them
 * before and after, and loops that build up items reset the item state between rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameModeHarness.h"
#include "PacketHandlerTestSupport.h"
#include "app/CClientState.h"
#include "app/ClientPetRecord.h"
#include "data/ItemDesc.h"
#include "mode/CGameMode.h"
#include "mode/PacketDispatchTable.h"
#include "net/CMorConnection.h"
#include "script/MsgStr.h"
#include "support/FakeSocket.h"
#include "support/TestPacketWriter.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/chat/UINewChatWnd.h"

namespace {

using ItemListBytes = std::vector<uint8_t>;

using ItemListPacketWriter = testkit::TestPacketWriter;

using ItemW = ItemListPacketWriter;

// One list entry. Flags: bit 0 identified; in the equipment entries bit 1
// damaged and bit 2 favourite tab, in the others bit 1 favourite tab.
struct ItemListEntry {
    // Signed, so that tests can send indexes below 0; the writers cast it to 16 bits, which turns
    // -4 into 0xFFFC on the wire. Index 0 is how SlotDigest recognises an empty slot, so real
    // entries use 1 or more.
    int16_t index = 0;
    uint32_t itemId = 0;
    uint8_t type = 0;
    // Written by the stackable layouts only. The equipment layouts have no count field, and the
    // tests expect a stored count of 1 for them whatever stands here.
    int16_t count = 1;
    uint32_t wearMask = 0;  // where it can be worn
    uint32_t wear = 0;      // where it is worn; 0 when not worn
    // The default marks the item identified and nothing else. The simple and the 30-byte layouts
    // mask this value, while the longer ones with a flag byte write it whole.
    uint8_t flags = 1;
};

// The entry layouts, written field after field as the layout tables give them.
void Simple12(ItemW& w, const ItemListEntry& e) {
    // Only bit 0 fits this layout, as a whole byte for "identified". The sizes add up to 2 + 4 + 1
    // + 1 + 2 + 2 = 12 bytes, the number in the function's name.
    w.U16(static_cast<uint16_t>(e.index)).U32(e.itemId).U8(e.type).U8(e.flags & 1);
    w.U16(static_cast<uint16_t>(e.count)).U16(e.wear);
}
void Flagged32(ItemW& w, const ItemListEntry& e) {
    // Same start as the 12-byte entry but without the identified byte, which moves into the flag
    // byte at the end: 11 bytes here and 21 below make 32.
    w.U16(static_cast<uint16_t>(e.index))
        .U32(e.itemId)
        .U8(e.type)
        .U16(static_cast<uint16_t>(e.count))
        .U16(e.wear);
    w.Zeros(16).U32(0).U8(e.flags);
}
void Normal34(ItemW& w, const ItemListEntry& e) {
    // Differs from the 32-byte entry only in the worn location, which takes four bytes instead of
    // two. That shifts whatever follows by two bytes and gives 34.
    w.U16(static_cast<uint16_t>(e.index))
        .U32(e.itemId)
        .U8(e.type)
        .U16(static_cast<uint16_t>(e.count))
        .U32(e.wear);
    w.Zeros(16).U32(0).U8(e.flags);
}
void Equip30(ItemW& w, const ItemListEntry& e) {
    // Both location fields are 16 bits wide here. The highest location used in these tests,
    // 0x8000, still fits.
    w.U16(static_cast<uint16_t>(e.index))
        .U32(e.itemId)
        .U8(e.type)
        .U8(e.flags & 1)
        .U16(e.wearMask)
        .U16(e.wear);
    // The damaged bit is moved down from bit 1 to a byte of its own, so flags 0x03 give 1 here and
    // 1 in the identified byte. The favourite bit has no place in this layout. 12 + 1 + 1 + 16
    // makes 30 bytes.
    w.U8((e.flags >> 1) & 1).U8(0).Zeros(16);
}
void Equip34(ItemW& w, const ItemListEntry& e) {
    // Builds on the shorter layout: this one is the 30-byte entry with four more bytes at its end,
    // so a change to Equip30 changes this layout and Equip38 too.
    Equip30(w, e);
    w.U32(0);
}
void Equip38(ItemW& w, const ItemListEntry& e) {
    Equip34(w, e);
    w.U16(0).U16(0);
}
void Equip41(ItemW& w, const ItemListEntry& e) {
    // From here on the locations are 32 bits wide and the identified byte is gone from the front.
    // These first fields take 16 bytes, the same in the 67-byte entry.
    w.U16(static_cast<uint16_t>(e.index)).U32(e.itemId).U8(e.type).U32(e.wearMask).U32(e.wear).U8(0);
    // 16 + 4 + 2 + 2 + 1 = 25 bytes, 41 with the front part. The flag byte is last, so one missing
    // byte before it would make a reader take its flags from the next entry.
    w.Zeros(16).U32(0).U16(0).U16(0).U8(e.flags);
}
void Equip67(ItemW& w, const ItemListEntry& e) {
    w.U16(static_cast<uint16_t>(e.index)).U32(e.itemId).U8(e.type).U32(e.wearMask).U32(e.wear).U8(0);
    // The 41-byte tail with 26 more bytes, one and then 25, placed before the flag byte rather
    // than after it. The entry comes to 16 + 51 = 67 bytes.
    w.Zeros(16).U32(0).U16(0).U16(0).U8(0).Zeros(25).U8(e.flags);
}

using EntryWriter = void (*)(ItemW&, const ItemListEntry&);

// A list packet with a 4-byte header.
ItemListBytes PlainList(uint16_t id, EntryWriter writer, const std::vector<ItemListEntry>& entries) {
    ItemW w(id);
    // Makes the packet one of variable length, with a length word behind the id: two bytes each,
    // which gives the 4-byte header. Bytes() settles the length, and a number passed to it states
    // a false one, as the damaged cases do.
    w.Var();
    for (const ItemListEntry& entry : entries) writer(w, entry);
    return w.Bytes();
}

// A storage list with the 28-byte header that names the storage.
ItemListBytes NamedList(uint16_t id, const std::string& name, EntryWriter writer,
                        const std::vector<ItemListEntry>& entries) {
    ItemW w(id);
    // The name fills a fixed field of 24 bytes, so the entries begin at 4 + 24 = 28 however short
    // the name is.
    w.Var().Field(name, 24);
    for (const ItemListEntry& entry : entries) writer(w, entry);
    return w.Bytes();
}

// An entry of the list frame, after its 4-byte head and kind byte.
ItemListBytes FrameList(uint16_t id, uint8_t kind, EntryWriter writer,
                        const std::vector<ItemListEntry>& entries) {
    ItemW w(id);
    // The kind selects the list that receives the entries: the tests use 0 for the inventory, 1
    // for the cart, and 2 and 3 for the storage. Entries begin at byte 5.
    w.Var().U8(kind);
    for (const ItemListEntry& entry : entries) writer(w, entry);
    return w.Bytes();
}

// Item ids of the tests' item table.
constexpr uint32_t kPotion = 501;   // type 0
constexpr uint32_t kBlobbyy = 909;  // type 3
constexpr uint32_t kKnife = 1201;   // type 4, weapon
constexpr uint32_t kCotton = 2301;  // type 5, armour
constexpr uint32_t kHat = 5001;     // type 5, headgear
constexpr uint32_t kPetEgg = 9001;  // type 7
// The fixture gives this id no description, so an entry that carries it is expected to be left
// out.
constexpr uint32_t kItemListUnknownItem = 7777;

// Masks of the wear locations the tests use.
constexpr uint32_t kRightHand = 2;             // slot 1
constexpr uint32_t kBody = 16;                 // slot 4
constexpr uint32_t kBothAccessories = 0x0300;  // slots 8 and 9
constexpr uint32_t kCostumeTopHead = 8192;     // costume of mask 4, slot 2
// Bit 15. It fits the 16-bit location fields, yet an item worn there alone lands in neither the
// slots nor the inventory.
constexpr uint32_t kExtraLocation = 0x8000;    // no slot of the ten

// The chat window as the window manager feeds it: "show" for the shown
// notice and "text|colour|kind" for a line.
class ItemListChatWnd : public UIWindow {
public:
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t /*a4*/) override {
        if (message == UINewChatWnd::kMsgShown) lines.emplace_back("show");
        if (message != UINewChatWnd::kMsgAddLine) return 0;
        std::ostringstream line;
        // The colour is written in hex and the stream put back to decimal for the kind. A red of
        // 0xff with kind 12 gives "text|ff|12". The text is copied into the string, so the
        // sender's buffer need not outlive the call.
        line << reinterpret_cast<const char*>(a1) << '|' << std::hex << a2 << std::dec << '|' << a3;
        lines.push_back(line.str());
        return 0;
    }
    std::vector<std::string> lines;
};

using ItemListRecordingWnd = packethandlertest::MessageRecordingWnd;

// The last `count` messages a recording window got (fewer when it got fewer).
std::vector<std::string> LastMessages(const ItemListRecordingWnd& window, size_t count) {
    // The test for size comes first because the subtraction is unsigned and would wrap round with
    // fewer messages than asked for. With 5 messages and a count of 3 the result starts at message
    // 2.
    const size_t first = window.messages.size() > count ? window.messages.size() - count : 0;
    return {window.messages.begin() + static_cast<std::ptrdiff_t>(first), window.messages.end()};
}

// The inventory window, one of the item windows every refresh reaches.
constexpr int32_t kItemListInventoryWnd = 8;

// Builds a message file in which each text names its own id, so a chat line shows which message
// was used. Each entry ends with '#' and a line break. Only 1300 and 1301 get "%s" places, since
// the damage notice fills those in with names.
std::string ItemListMessageTable() {
    std::string table;
    for (int32_t id = 0; id < kMsgStringCount; ++id) {
        std::string text = "M" + std::to_string(id);
        if (id == 1300) text += " %s";
        if (id == 1301) text += " %s %s";
        table += text + "#\r\n";
    }
    return table;
}

// Gives both names the same text, so the name shown in a notice does not depend on whether the
// item is identified.
void AddItemDesc(uint32_t id, const char* name) {
    ITEM_DESC desc;
    desc.identifiedDisplayName = name;
    desc.unidentifiedDisplayName = name;
    SetItemDesc(static_cast<int32_t>(id), desc);
}

// Writes " index:idxcount" for each item in list order, not sorted by index: a potion of index 9
// kept from before stands ahead of a knife of index 5 added later. An empty list gives an empty
// string.
std::string ListDigest(const std::list<ITEM_RECORD>& list) {
    std::string text;
    for (const ITEM_RECORD& item : list)
        text += " " + std::to_string(item.m_index) + ":" + item.m_idText + "x" + std::to_string(item.m_count);
    return text;
}

// Writes " slot=index" for the filled slots in slot order. An item that covers two slots appears
// twice, as in " 8=3 9=3".
template <size_t N>
std::string SlotDigest(const std::array<ITEM_RECORD, N>& slots) {
    std::string text;
    for (size_t slot = 0; slot < N; ++slot) {
        if (slots[slot].m_index != 0)
            text += " " + std::to_string(slot) + "=" + std::to_string(slots[slot].m_index);
    }
    return text;
}

// A game mode without a map on a fake connection, with the tests' item and
// message tables and a recording chat window.
class ItemListPacketsTest : public gamemodetest::GameModeFixture {
protected:
    ItemListPacketsTest() {
        // The members are already built when this body runs, so the fake socket factory is in
        // place before the connection is opened. The peer is queued first, so that Connect finds
        // it.
        m_peer = m_sockets.QueuePeer();
        EXPECT_TRUE(CMorConnection::GetInstance()->Connect({"127.0.0.1", 6121, ""}));
        // The file has to be written before the table is loaded from it.
        WriteDataFile("msgStringTable.txt", ItemListMessageTable());
        LoadMsgStringTable();
        // Takes out chat lines still pending from before and drops them, ahead of entering the
        // recording window, so that they are not mistaken for lines of this test.
        g_windowMgr.TakePendingChatLines();
        m_chat = new ItemListChatWnd();
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, m_chat);
        g_windowMgr.AddWindow(m_chat);
        // The table is emptied first, so it holds exactly the six items below and any other id is
        // unknown.
        ClearItemDescs();
        AddItemDesc(kPotion, "Potion");
        AddItemDesc(kBlobbyy, "Blobbyy");
        AddItemDesc(kKnife, "Knife");
        AddItemDesc(kCotton, "Cotton");
        AddItemDesc(kHat, "Hat");
        AddItemDesc(kPetEgg, "Egg");
        ResetItemState();
    }
    // Puts the shared state back: items, descriptions, message table and account id. The chat
    // window is not deleted here because the window manager owns it.
    ~ItemListPacketsTest() override {
        ResetItemState();
        ClearItemDescs();
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
        State().m_aid = 0;
    }

    // Empties the lists, slots and records that the item packets fill, and the pet record with
    // them. It leaves the account id, the item table and the open windows alone, so a loop that
    // also checks for a window has to close that window itself.
    static void ResetItemState() {
        CClientState& state = State();
        state.m_itemList.clear();
        state.ClearEquipItems();
        state.ClearCostumeEquipItems();
        state.ClearViewEquipItems();
        state.ClearViewCostumeItems();
        state.m_merchantItemList.clear();
        state.m_storeItemList.clear();
        state.m_partyList.clear();
        state.m_extraEquipIndex = 0;
        state.m_viewedEquipInfo = CClientState::ViewedEquipInfo();
        state.m_storeTitle.clear();
        state.m_storeListLoaded = 0;
        g_petRecord = ClientPetRecord();
    }

    // Through the connection and the game's dispatch, as in a real run.
    void Dispatch(const ItemListBytes& packet) {
        // The packet is read back out of the connection's byte stream, so its length word must
        // agree with its bytes. Packets with a false length go through CallHandler, which passes
        // the size separately.
        m_peer->Deliver(packet);
        m_mode.DispatchPackets();
    }

    // Calls the table's handler of the packet's id with exactly its bytes.
    void CallHandler(const ItemListBytes& packet) {
        packethandlertest::CallPacketHandler(m_mode, packet, static_cast<int32_t>(packet.size()));
    }

    // A recording window entered under `id`, owned by the window manager.
    static ItemListRecordingWnd* OpenRecordingWnd(int32_t id) {
        // The returned pointer is for reading messages only and must not be deleted. Where a
        // packet closes the window, the test leaves the pointer alone afterwards.
        auto* window = new ItemListRecordingWnd();
        g_windowMgr.RegisterWindow(id, window);
        g_windowMgr.AddWindow(window);
        return window;
    }

    // The refreshes (message 23) an open inventory window has got.
    static int Refreshes(const ItemListRecordingWnd& inventory) {
        // The recorded form is "message:value:value", for example "23:0:0". The colon in the
        // prefix keeps longer numbers such as 230 from being counted.
        return static_cast<int>(
            std::count_if(inventory.messages.begin(), inventory.messages.end(),
                          [](const std::string& message) { return message.starts_with("23:"); }));
    }

    static std::string Inventory() { return ListDigest(State().m_itemList); }
    static std::string Cart() { return ListDigest(State().m_merchantItemList); }
    static std::string Storage() { return ListDigest(State().m_storeItemList); }
    static std::string Equipment() { return SlotDigest(State().m_equipItems); }
    static std::string Costumes() { return SlotDigest(State().m_costumeEquipItems); }
    static std::string Everything() {
        // The digests bring their own leading spaces, so with all lists empty this reads "inv eq
        // cos cart store view viewcos". One comparison thus also catches an item that went to the
        // wrong list. The storage title and the loaded mark are not part of it.
        return "inv" + Inventory() + " eq" + Equipment() + " cos" + Costumes() + " cart" + Cart() + " store" +
               Storage() + " view" + SlotDigest(State().m_viewEquipItems) + " viewcos" +
               SlotDigest(State().m_viewCostumeItems);
    }

    // The auto-feeding switches (0x02D8) the client sent, as their values.
    std::vector<uint32_t> SentAutoFeedValues() const {
        const std::vector<uint8_t> sent = m_sockets.LastPeer()->SentBytes();
        std::vector<uint32_t> values;
        // Searches the sent bytes at each offset, since other packets may stand around the wanted
        // one. It stops when fewer than the ten bytes of a whole packet remain.
        for (size_t at = 0; at + 10 <= sent.size(); ++at) {
            if (sent[at] != 0xD8 || sent[at + 1] != 0x02 || sent[at + 2] != 2) continue;
            // Bytes 6 to 9, lowest first. The top byte is widened to unsigned before the shift,
            // because shifting a set high bit into the sign of an int is best avoided.
            values.push_back(sent[at + 6] | sent[at + 7] << 8 | sent[at + 8] << 16 |
                             static_cast<uint32_t>(sent[at + 9]) << 24);
        }
        return values;
    }

    std::vector<std::string> TakeLines() {
        // A moved-from vector holds unspecified contents, so the clear below is what guarantees
        // that the next call returns only newer lines.
        std::vector<std::string> lines = std::move(m_chat->lines);
        m_chat->lines.clear();
        return lines;
    }

    static CClientState& State() { return GetClientState(); }

    // Declared before the services that point to it. Members are destroyed in reverse order, so
    // the factory outlives both the services and the game mode.
    testkit::FakeSocketFactory m_sockets;
    testkit::ScopedServices m_netServices{
        platform::Services{.sockets = &m_sockets, .codePage = platform::GetServices().codePage}};
    std::shared_ptr<testkit::FakePeer> m_peer;
    CGameMode m_mode;
    ItemListChatWnd* m_chat = nullptr;  // owned by the window manager
};

// ---- Inventory and own equipment ----

TEST_F(ItemListPacketsTest, TheInventoryArrivesThroughTheConnectionAndRefreshesTheItemWindows) {
    const ItemListRecordingWnd* inventory = OpenRecordingWnd(kItemListInventoryWnd);
    // Opening the window may already have caused refreshes, so the test compares with this number
    // instead of with 0.
    const int refreshesBefore = Refreshes(*inventory);
    Dispatch(PlainList(0x00A4, Equip30,
                       {{.index = 3, .itemId = kKnife, .type = 4, .wearMask = kRightHand, .wear = kRightHand},
                        {.index = 4, .itemId = kCotton, .type = 5, .wearMask = kBody}}));
    Dispatch(PlainList(0x00A3, Simple12,
                       {{.index = 5, .itemId = kPotion, .type = 0, .count = 7},
                        {.index = 6, .itemId = kBlobbyy, .type = 3, .count = 1}}));
    // The knife is worn and therefore missing here; it shows up in slot 1 below. The stackable
    // list that came second left the unworn armour in place.
    EXPECT_EQ(Inventory(), " 4:2301x1 5:501x7 6:909x1");
    EXPECT_EQ(Equipment(), " 1=3");
    EXPECT_EQ(State().m_equipItems[1].m_idText, "1201");
    EXPECT_GT(Refreshes(*inventory), refreshesBefore);
}

TEST_F(ItemListPacketsTest, AnEquipmentListReplacesTheEquipmentAndKeepsTheStackables) {
    ITEM_RECORD oldArmour;
    oldArmour.m_index = 8;
    oldArmour.m_type = 5;
    oldArmour.m_count = 1;
    oldArmour.SetItemId(kCotton);
    ITEM_RECORD potion = oldArmour;
    potion.m_index = 9;
    potion.m_type = 0;
    potion.m_count = 4;
    potion.SetItemId(kPotion);
    State().SetItem(oldArmour, false);
    State().SetItem(potion, false);
    // The old armour is also put into slot 4, so the test sees whether the new list empties slots
    // it does not mention.
    State().m_equipItems[4] = oldArmour;

    CallHandler(PlainList(
        0x02D0, Equip38,
        {{.index = 3, .itemId = kHat, .type = 5, .wearMask = kBothAccessories, .wear = kBothAccessories},
         {.index = 4, .itemId = kHat, .type = 5, .wearMask = kCostumeTopHead, .wear = kCostumeTopHead},
         {.index = 5, .itemId = kKnife, .type = 4, .wearMask = kRightHand}}));
    // A mask of two slots fills both; a worn item is not in the inventory.
    EXPECT_EQ(Inventory(), " 9:501x4 5:1201x1");
    // 0x0300 has bits 8 and 9 set, hence the same index in both slots. The old armour is gone from
    // slot 4, though the list holds nothing for that slot.
    EXPECT_EQ(Equipment(), " 8=3 9=3");
    EXPECT_EQ(Costumes(), " 2=4");
    EXPECT_EQ(State().GetItemByIndex(5).m_count, 1);
}

// The same hat, worn at location 8192, is sent in four layouts. The two older lists put it into
// ordinary slot 2, the two newer ones into costume slot 2, and in no case does it stay in the
// inventory.
TEST_F(ItemListPacketsTest, OnlyTheNewerEquipmentListsKnowCostumeSlots) {
    struct CostumeCase {
        uint16_t id;
        EntryWriter writer;
        const char* equipment;
        const char* costumes;
    };
    const CostumeCase cases[] = {
        {0x00A4, Equip30, " 2=4", ""},
        {0x0295, Equip34, " 2=4", ""},
        {0x02D0, Equip38, "", " 2=4"},
        {0x0A0D, Equip67, "", " 2=4"},
    };
    for (const CostumeCase& row : cases) {
        SCOPED_TRACE(row.id);
        // Without this reset the slot filled by the previous row would still be there, and a row
        // expecting empty slots would fail.
        ResetItemState();
        const ItemListEntry hat{
            .index = 4, .itemId = kHat, .type = 5, .wearMask = kCostumeTopHead, .wear = kCostumeTopHead};
        CallHandler(PlainList(row.id, row.writer, {hat}));
        EXPECT_EQ(Equipment(), row.equipment);
        EXPECT_EQ(Costumes(), row.costumes);
        EXPECT_EQ(Inventory(), "");
    }
}

// The inventory starts with one equipment item and one stackable, told apart by their type. The
// list may clear only the stackable, yet an entry in it can still remove an equipment item by its
// index.
TEST_F(ItemListPacketsTest, AStackableListReplacesTheStackablesByIndex) {
    ITEM_RECORD armour;
    armour.m_index = 3;
    armour.m_type = 5;
    armour.m_count = 1;
    armour.SetItemId(kCotton);
    ITEM_RECORD potion = armour;
    potion.m_index = 5;
    potion.m_type = 0;
    potion.m_count = 9;
    potion.SetItemId(kPotion);
    State().SetItem(armour, false);
    State().SetItem(potion, false);

    CallHandler(PlainList(0x0991, Normal34,
                          {{.index = 6, .itemId = kPotion, .type = 0, .count = 2, .flags = 0x03},
                           {.index = 3, .itemId = kCotton, .type = 5, .count = 0}}));
    // The old potion is gone; count 0 removes the armour of index 3.
    EXPECT_EQ(Inventory(), " 6:501x2");
    // Flags 0x03 in a stackable entry mean identified and favourite, and the two bits end up in
    // separate fields.
    EXPECT_EQ(State().GetItemByIndex(6).m_flag, 1);
    EXPECT_EQ(State().GetItemByIndex(6).m_identified, 1);
}

TEST_F(ItemListPacketsTest, TheFavouriteMarkMovesAnItemOnAndOffTheFavouriteTab) {
    CallHandler(PlainList(0x0900, Flagged32, {{.index = 5, .itemId = kPotion, .type = 0, .count = 3}}));
    const ItemListRecordingWnd* inventory = OpenRecordingWnd(kItemListInventoryWnd);
    const int refreshesBefore = Refreshes(*inventory);
    // The byte works the other way round from the stored mark: 0 puts the item on the favourite
    // tab and m_flag becomes 1, while 1 takes it off and m_flag becomes 0.
    CallHandler(ItemW(0x0908).U16(5).U8(0).Bytes());
    EXPECT_EQ(State().GetItemByIndex(5).m_flag, 1);
    EXPECT_GT(Refreshes(*inventory), refreshesBefore);
    CallHandler(ItemW(0x0908).U16(5).U8(1).Bytes());
    EXPECT_EQ(State().GetItemByIndex(5).m_flag, 0);
    EXPECT_EQ(Inventory(), " 5:501x3");
}

TEST_F(ItemListPacketsTest, TheDamagedEquipmentNoticeNamesTheItemOrThePartyMember) {
    constexpr int32_t kDamagedNoticeOwnAid = 9;
    // The notice carries an account id. Equal to this one it concerns the player's own item,
    // otherwise the party list is searched for the member's name.
    State().m_aid = kDamagedNoticeOwnAid;
    ITEM_RECORD arrowKnife;
    arrowKnife.m_index = 12;
    arrowKnife.m_type = 4;
    arrowKnife.m_count = 1;
    arrowKnife.m_identified = 1;
    arrowKnife.SetItemId(kKnife);
    State().SetItem(arrowKnife, false);
    // Points at the knife in the inventory by its index. None of the ten slots is filled in this
    // test, so the first case can find its item only through this field.
    State().m_extraEquipIndex = 12;
    PARTY_MEMBER_RECORD ann;
    ann.m_valid = 1;
    ann.m_aid = 77;
    ann.m_name = "Ann";
    State().m_partyList.push_back(ann);

    struct DamageCase {
        const char* name;
        uint32_t location;
        uint32_t accountId;
        std::vector<std::string> lines;
    };
    // Own notices use message 1300 with the item's name. Member notices use 1301 with the member's
    // name and a second message for the kind of item: 1302 for locations 2 and 32, 1303 for 16.
    // The trailing 12 is the kind of chat line; that the knife has index 12 as well is a
    // coincidence. An empty list means that nothing is said.
    const DamageCase cases[] = {
        // Location 0x8000 stands for slot 15, the item of the extra index.
        {"own item of the extra location", 0x8000, kDamagedNoticeOwnAid, {"show", "M1300 Knife|ff|12"}},
        {"own location with nothing worn", 16, kDamagedNoticeOwnAid, {}},
        {"member's weapon", 2, 77, {"show", "M1301 Ann M1302|ff|12"}},
        {"member's shield", 32, 77, {"show", "M1301 Ann M1302|ff|12"}},
        {"member's armour", 16, 77, {"show", "M1301 Ann M1303|ff|12"}},
        {"member's headgear", 4, 77, {}},
        {"nobody known", 2, 78, {}},
        {"location 0", 0, kDamagedNoticeOwnAid, {}},
    };
    for (const DamageCase& row : cases) {
        CallHandler(ItemW(0x02BB).U16(row.location).U32(row.accountId).Bytes());
        // Taking the lines also empties the window, so each row sees only its own notice. The
        // state stays the same over the rows because a notice only reads it.
        EXPECT_EQ(TakeLines(), row.lines) << row.name;
    }
}

// ---- Cart ----

TEST_F(ItemListPacketsTest, CartListsAddUpByIndexAndRefreshTheCartWindow) {
    // Index 2 comes twice in one list and its amounts are added, 3 + 4 = 7. The equipment list
    // that follows adds to the cart instead of replacing it.
    ItemListRecordingWnd* cartWnd = OpenRecordingWnd(UIWindowMgr::kMerchantItemWnd);
    CallHandler(PlainList(0x0123, Simple12,
                          {{.index = 2, .itemId = kPotion, .type = 0, .count = 3},
                           {.index = 2, .itemId = kPotion, .type = 0, .count = 4}}));
    CallHandler(
        PlainList(0x0122, Equip30, {{.index = 7, .itemId = kKnife, .type = 4, .wearMask = kRightHand}}));
    EXPECT_EQ(Cart(), " 2:501x7 7:1201x1");
    ASSERT_FALSE(cartWnd->messages.empty());
    EXPECT_EQ(cartWnd->messages.back(), "23:0:0");

    // The packet has no body. It empties the cart and closes its window, so cartWnd is not used
    // after this point.
    CallHandler(ItemW(0x012B).Bytes());
    EXPECT_EQ(Cart(), "");
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIWindowMgr::kMerchantItemWnd));
}

TEST_F(ItemListPacketsTest, SingleCartAndStorageChangesUpdateTheirLists) {
    ItemListRecordingWnd* storeWnd = OpenRecordingWnd(UIWindowMgr::kItemStoreWnd);
    // 0x0124: index, amount, item id, identified, damaged, refine, cards.
    CallHandler(ItemW(0x0124).U16(2).U32(3).U32(kKnife).U8(1).U8(0).U8(7).U32(4001).Zeros(12).Bytes());
    ASSERT_EQ(Cart(), " 2:1201x3");
    // Refine and the first card come from the tail of the packet, so these two values show that
    // the bytes between amount and cards were read at the right places.
    EXPECT_EQ(State().GetMerchantItemByIndex(2).m_refine, 7);
    EXPECT_EQ(State().GetMerchantItemByIndex(2).m_cards[0], 4001);
    EXPECT_EQ(m_mode.m_cartOrStoreItemRemoved, 0);
    // Takes 1 of 3 and leaves the entry with 2. The mark on the game mode is set by the removal,
    // not by the addition before it.
    CallHandler(ItemW(0x0125).U16(2).U32(1).Bytes());
    EXPECT_EQ(Cart(), " 2:1201x2");
    EXPECT_EQ(m_mode.m_cartOrStoreItemRemoved, 1);

    CallHandler(PlainList(0x00A5, Simple12, {{.index = 4, .itemId = kPotion, .type = 0, .count = 10}}));
    // The cart removal has already set this mark. It is cleared so that the check below proves the
    // storage removal sets it too.
    m_mode.m_cartOrStoreItemRemoved = 0;
    CallHandler(ItemW(0x00F6).U16(4).U32(6).Bytes());
    EXPECT_EQ(Storage(), " 4:501x4");
    EXPECT_EQ(m_mode.m_cartOrStoreItemRemoved, 1);

    // Carries only the two numbers, which reach the storage window as message 55 with the values
    // unchanged.
    CallHandler(ItemW(0x00F2).U16(5).U16(600).Bytes());
    ASSERT_FALSE(storeWnd->messages.empty());
    EXPECT_EQ(storeWnd->messages.back(), "55:5:600");

    CallHandler(ItemW(0x00F8).Bytes());
    EXPECT_EQ(Storage(), "");
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIWindowMgr::kItemStoreWnd));
}

// ---- Storage ----

TEST_F(ItemListPacketsTest, AStorageListOpensTheStorageWindowAndAddsUpRepeatedIndexes) {
    ItemListBytes packet = NamedList(0x0975, "Bank", Flagged32,
                                     {{.index = 3, .itemId = kPotion, .type = 0, .count = 2},
                                      {.index = 3, .itemId = kPotion, .type = 0, .count = 5},
                                      {.index = 8, .itemId = kBlobbyy, .type = 3, .count = 1}});
    // Ten bytes of a fourth entry: not an entry.
    packet.insert(packet.end(), 10, 0x11);
    // Only the low byte of the length word is rewritten. That is enough because the packet has 28
    // + 3 * 32 + 10 = 134 bytes, below 256. Without it the length would stop before the ten extra
    // bytes.
    packet[2] = static_cast<uint8_t>(packet.size());
    Dispatch(packet);
    // The 106 bytes after the header hold three whole entries of 32; the remaining 10 are dropped.
    // Index 3 adds up to 2 + 5 = 7.
    EXPECT_EQ(Storage(), " 3:501x7 8:909x1");
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIWindowMgr::kItemStoreWnd));
    EXPECT_EQ(State().m_storeTitle, "Bank");
}

TEST_F(ItemListPacketsTest, StorageListsOfEveryLayoutAddToTheStorage) {
    struct StoreCase {
        uint16_t id;
        bool named;
        EntryWriter writer;
        uint8_t type;
        int16_t count;  // what the entry stores
    };
    // Each row sends a count of 6. The stackable layouts deliver it, the equipment layouts have no
    // field for it and store 1.
    const StoreCase cases[] = {
        {0x00A5, false, Simple12, 0, 6}, {0x0904, false, Flagged32, 0, 6}, {0x0995, true, Normal34, 0, 6},
        {0x00A6, false, Equip30, 4, 1},  {0x02D1, false, Equip38, 4, 1},   {0x0996, true, Equip41, 4, 1},
        {0x0A10, true, Equip67, 4, 1},
    };
    for (const StoreCase& row : cases) {
        SCOPED_TRACE(row.id);
        ResetItemState();
        // The reset leaves windows alone, so the storage window is closed here. Otherwise the
        // check for an open window would pass on the strength of the row before.
        g_windowMgr.DeleteWindow(UIWindowMgr::kItemStoreWnd);
        const ItemListEntry entry{
            .index = 3, .itemId = kKnife, .type = row.type, .count = 6, .wearMask = kRightHand};
        CallHandler(row.named ? NamedList(row.id, "", row.writer, {entry})
                              : PlainList(row.id, row.writer, {entry}));
        EXPECT_EQ(Storage(), " 3:1201x" + std::to_string(row.count));
        EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIWindowMgr::kItemStoreWnd));
        EXPECT_EQ(State().m_storeTitle, "");
        // The whole storage came in one list: the window no longer waits.
        EXPECT_EQ(State().m_storeListLoaded, 1);
    }
}

TEST_F(ItemListPacketsTest, TheNamedStorageListsOpenTheWindowOnlyForAName) {
    CallHandler(NamedList(0x09D2, "", Normal34, {{.index = 3, .itemId = kPotion, .type = 0, .count = 2}}));
    EXPECT_EQ(Storage(), " 3:501x2");
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIWindowMgr::kItemStoreWnd));

    CallHandler(NamedList(0x0A11, "Guild", Equip67, {{.index = 4, .itemId = kKnife, .type = 4}}));
    // The second list adds to what the first one stored, although it uses another id and another
    // layout.
    EXPECT_EQ(Storage(), " 3:501x2 4:1201x1");
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIWindowMgr::kItemStoreWnd));
    EXPECT_EQ(State().m_storeTitle, "Guild");
}

TEST_F(ItemListPacketsTest, TheNamedEquipmentStorageListRedrawsTheStorageAfterEachEntry) {
    ItemListRecordingWnd* storeWnd = OpenRecordingWnd(UIWindowMgr::kItemStoreWnd);
    CallHandler(
        NamedList(0x09D3, "S", Equip41,
                  {{.index = 4, .itemId = kKnife, .type = 4}, {.index = 5, .itemId = kKnife, .type = 4}}));
    // Message 24 after each entry, then the refresh (the window may first
    // hear from the window manager, which shows it).
    EXPECT_EQ(LastMessages(*storeWnd, 3), (std::vector<std::string>{"24:0:0", "24:0:0", "23:0:0"}));
    // Cleared so that the count of message 24 below covers the stackable list only, which redraws
    // once at the end and not after each entry.
    storeWnd->messages.clear();
    CallHandler(NamedList(0x09D2, "S", Normal34, {{.index = 6, .itemId = kPotion, .type = 0, .count = 1}}));
    ASSERT_FALSE(storeWnd->messages.empty());
    EXPECT_EQ(storeWnd->messages.back(), "23:0:0");
    EXPECT_EQ(std::count(storeWnd->messages.begin(), storeWnd->messages.end(), "24:0:0"), 0);
}

// ---- The inspected character ----

TEST_F(ItemListPacketsTest, ViewedEquipmentFillsTheViewedSlotsAndTogglesTheViewingWindow) {
    // Builds the newest viewing packet: 4 + 24 bytes, nine words and one byte make a header of 47
    // bytes, followed by three entries. One is worn, one is worn as a costume, and one is not
    // worn.
    const auto viewPacket = [](const std::string& name) {
        ItemW w(0x0B03);
        // Name, job, head, four looks, head and body palettes, costume, sex.
        w.Var().Field(name, 24).U16(4001).U16(5).U16(11).U16(12).U16(13).U16(14).U16(2).U16(3).U16(7).U8(1);
        Equip67(w,
                {.index = 20, .itemId = kCotton, .type = 5, .wearMask = kBody, .wear = kBody, .flags = 0x05});
        Equip67(
            w,
            {.index = 21, .itemId = kHat, .type = 5, .wearMask = kCostumeTopHead, .wear = kCostumeTopHead});
        Equip67(w, {.index = 22, .itemId = kKnife, .type = 4, .wearMask = kRightHand});
        return w.Bytes();
    };
    CallHandler(viewPacket("Bob"));
    // The knife of index 22 is not worn and so appears in no slot at all. The viewed slots have no
    // inventory beside them to take it.
    EXPECT_EQ(SlotDigest(State().m_viewEquipItems), " 4=20");
    // Flags 0x05 have bit 2 set, the favourite mark of an equipment entry, and this list stores
    // it.
    EXPECT_EQ(State().m_viewEquipItems[4].m_flag, 1);
    EXPECT_EQ(SlotDigest(State().m_viewCostumeItems), " 2=21");
    const CClientState::ViewedEquipInfo& viewed = State().m_viewedEquipInfo;
    EXPECT_EQ(viewed.name, "Bob");
    EXPECT_EQ(viewed.job, 4001);
    EXPECT_EQ(viewed.head, 5);
    EXPECT_EQ(viewed.lookA, 11);
    EXPECT_EQ(viewed.lookD, 14);
    EXPECT_EQ(viewed.headPalette, 2);
    EXPECT_EQ(viewed.bodyPalette, 3);
    EXPECT_EQ(viewed.costume, 7);
    EXPECT_EQ(viewed.sex, 1);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(139));

    // The next list while the window is open closes it; the one after opens it.
    CallHandler(viewPacket("Cid"));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(139));
    CallHandler(viewPacket("Dan"));
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(139));
    EXPECT_EQ(State().m_viewedEquipInfo.name, "Dan");
    // Nothing of the inspected character reaches the player's own lists.
    EXPECT_EQ(Inventory(), "");
    EXPECT_EQ(Equipment(), "");
}

TEST_F(ItemListPacketsTest, TheOlderViewedEquipmentListsKeepTheCostumeAndReadSexAt44) {
    // This layout carries no costume word, so a value set beforehand shows that the handler leaves
    // the field untouched.
    State().m_viewedEquipInfo.costume = 9;
    ItemW w(0x0997);
    // Eight words instead of nine: 4 + 24 + 16 = 44, which is where the byte for the sex stands.
    // The entries start at 45.
    w.Var().Field("Eve", 24).U16(1).U16(2).U16(3).U16(4).U16(5).U16(6).U16(7).U16(8).U8(1);
    Equip41(w, {.index = 20, .itemId = kCotton, .type = 5, .wearMask = kBody, .wear = kBody, .flags = 0x05});
    CallHandler(w.Bytes());
    EXPECT_EQ(State().m_viewedEquipInfo.costume, 9);
    EXPECT_EQ(State().m_viewedEquipInfo.sex, 1);
    EXPECT_EQ(State().m_viewedEquipInfo.bodyPalette, 8);
    // This list does not read the favourite mark.
    EXPECT_EQ(State().m_viewEquipItems[4].m_flag, 0);
}

// ---- The list frame ----

TEST_F(ItemListPacketsTest, TheListFrameFillsTheInventory) {
    // The same old item is placed in the inventory, an equipment slot and a costume slot, to show
    // that the start of the frame empties all three.
    ITEM_RECORD old;
    old.m_index = 30;
    old.m_count = 1;
    old.SetItemId(kPotion);
    State().SetItem(old, false);
    State().m_equipItems[4] = old;
    State().m_costumeEquipItems[2] = old;

    // A frame runs in four steps: 0x0B08 starts it and clears the target, 0x0B09 brings
    // stackables, 0x0B0A brings equipment, and 0x0B0B ends it. The entry packets add to the list,
    // so the clearing has to come first.
    Dispatch(ItemW(0x0B08).Var().U8(0).Bytes());
    EXPECT_EQ(Everything(), "inv eq cos cart store view viewcos");
    Dispatch(FrameList(0x0B09, 0, Normal34, {{.index = 5, .itemId = kPotion, .type = 0, .count = 3}}));
    Dispatch(FrameList(
        0x0B0A, 0, Equip67,
        {{.index = 6, .itemId = kCotton, .type = 5, .wearMask = kBody, .wear = kBody},
         {.index = 7, .itemId = kHat, .type = 5, .wearMask = kCostumeTopHead, .wear = kCostumeTopHead},
         {.index = 8, .itemId = kKnife, .type = 4, .wearMask = kRightHand}}));
    // The window is opened just before the end packet, so that the end can be checked for exactly
    // one refresh.
    const ItemListRecordingWnd* inventory = OpenRecordingWnd(kItemListInventoryWnd);
    const int refreshesBefore = Refreshes(*inventory);
    Dispatch(ItemW(0x0B0B).U8(0).U8(0).Bytes());
    EXPECT_EQ(Refreshes(*inventory), refreshesBefore + 1);
    EXPECT_EQ(Everything(), "inv 5:501x3 8:1201x1 eq 4=6 cos 2=7 cart store view viewcos");
}

TEST_F(ItemListPacketsTest, TheListFrameFillsTheCartAndTheStorage) {
    ItemListRecordingWnd* cartWnd = OpenRecordingWnd(UIWindowMgr::kMerchantItemWnd);
    ITEM_RECORD old;
    old.m_index = 30;
    old.m_count = 1;
    old.SetItemId(kPotion);
    State().AddMerchantItem(old);

    CallHandler(ItemW(0x0B08).Var().U8(1).Bytes());
    EXPECT_EQ(Cart(), "");
    CallHandler(FrameList(0x0B09, 1, Normal34, {{.index = 2, .itemId = kPotion, .type = 0, .count = 3}}));
    CallHandler(FrameList(0x0B0A, 1, Equip67, {{.index = 3, .itemId = kKnife, .type = 4}}));
    // The entry packets may have sent messages of their own. Clearing here lets the check below
    // demand that the end packet sends a single refresh and nothing else.
    cartWnd->messages.clear();
    CallHandler(ItemW(0x0B0B).U8(1).U8(0).Bytes());
    EXPECT_EQ(Cart(), " 2:501x3 3:1201x1");
    EXPECT_EQ(cartWnd->messages, std::vector<std::string>{"23:0:0"});

    // Storage: the start names it and opens the window; the end marks the list loaded.
    CallHandler(ItemW(0x0B08).Var().U8(2).Field("Vault", 5).Bytes());
    ASSERT_TRUE(g_windowMgr.IsWindowOpen(UIWindowMgr::kItemStoreWnd));
    EXPECT_EQ(State().m_storeTitle, "Vault");
    // Kind 3 is used here and kind 2 in the next packet, and both add to the same storage list.
    CallHandler(FrameList(0x0B09, 3, Normal34, {{.index = 4, .itemId = kPotion, .type = 0, .count = 1}}));
    CallHandler(FrameList(0x0B0A, 2, Equip67, {{.index = 5, .itemId = kKnife, .type = 4}}));
    EXPECT_EQ(Storage(), " 4:501x1 5:1201x1");
    // The second byte must be 0 for the end to count. With 1 the list stays marked as not loaded.
    CallHandler(ItemW(0x0B0B).U8(2).U8(1).Bytes());
    EXPECT_EQ(State().m_storeListLoaded, 0);
    CallHandler(ItemW(0x0B0B).U8(2).U8(0).Bytes());
    EXPECT_EQ(State().m_storeListLoaded, 1);

    // A start without a name keeps the title.
    CallHandler(ItemW(0x0B08).Var().U8(3).Bytes());
    EXPECT_EQ(State().m_storeTitle, "Vault");
}

TEST_F(ItemListPacketsTest, TheListEndOfTheStorageTellsTheOpenWindowOnly) {
    // No storage window is open yet, so even a proper end leaves the loaded mark at 0. The same
    // kind of packet works further down, once a window exists.
    CallHandler(ItemW(0x0B0B).U8(2).U8(0).Bytes());
    EXPECT_EQ(State().m_storeListLoaded, 0);
    ItemListRecordingWnd* storeWnd = OpenRecordingWnd(UIWindowMgr::kItemStoreWnd);
    CallHandler(ItemW(0x0B0B).U8(3).U8(1).Bytes());
    EXPECT_TRUE(storeWnd->messages.empty());
    CallHandler(ItemW(0x0B0B).U8(3).U8(0).Bytes());
    EXPECT_EQ(storeWnd->messages, std::vector<std::string>{"23:0:0"});
    EXPECT_EQ(State().m_storeListLoaded, 1);
}

// ---- The pet's auto-feeding ----

TEST_F(ItemListPacketsTest, AnOutPetThatCannotFeedItselfSwitchesAutoFeedingOffOncePerEggRecord) {
    g_petRecord.autoFeed = 1;
    // Bit 1 is the damaged bit for other equipment; on a pet egg it marks the egg whose pet is
    // out. Flags 0x03 are therefore an identified egg with its pet out, and 0x01 one that is
    // resting.
    const ItemListEntry outEgg{.index = 6, .itemId = kPetEgg, .type = 7, .flags = 0x03};
    const ItemListEntry secondOutEgg{.index = 7, .itemId = kPetEgg, .type = 7, .flags = 0x03};
    const ItemListEntry restingEgg{.index = 8, .itemId = kPetEgg, .type = 7, .flags = 0x01};
    Dispatch(FrameList(0x0B0A, 0, Equip67, {outEgg, restingEgg, secondOutEgg}));
    // Three eggs come in, two of them with the pet out, so the value 0 is sent twice. The noted
    // index is that of the last such egg, 7 and not 6.
    EXPECT_EQ(SentAutoFeedValues(), (std::vector<uint32_t>{0, 0}));
    EXPECT_EQ(g_petRecord.eggItemIndex, 7);

    // While auto-feeding is off nothing is sent.
    g_petRecord.autoFeed = 0;
    Dispatch(PlainList(0x0992, Equip41, {outEgg}));
    // The sent bytes pile up over the whole test, so a size still at 2 means that this list sent
    // nothing. The egg is noted all the same.
    EXPECT_EQ(SentAutoFeedValues().size(), 2u);
    EXPECT_EQ(g_petRecord.eggItemIndex, 6);

    // The older lists note the egg but never check the feeding.
    g_petRecord.autoFeed = 1;
    Dispatch(PlainList(0x02D0, Equip38, {secondOutEgg}));
    EXPECT_EQ(SentAutoFeedValues().size(), 2u);
    EXPECT_EQ(g_petRecord.eggItemIndex, 7);
}

TEST_F(ItemListPacketsTest, TheAutoFeedingAnswerStoresTheStateAndTellsIt) {
    // The handler is called on the state itself here, without a packet. The replies 1, 0 and 2
    // give messages 2579 + 0, 2579 + 1 and 2579 + 3, and after a reply of 2 the stored state is 0.
    State().OnPetAutoFeedReply(1);
    EXPECT_EQ(g_petRecord.autoFeed, 1);
    State().OnPetAutoFeedReply(0);
    EXPECT_EQ(g_petRecord.autoFeed, 0);
    State().OnPetAutoFeedReply(2);
    EXPECT_EQ(g_petRecord.autoFeed, 0);
    // 2579 + (state xor 1).
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"M2579|64ffff|0", "M2580|64ffff|0", "M2582|64ffff|0"}));
}

// ---- Damaged packets ----

TEST_F(ItemListPacketsTest, DamagedPacketsAreRefusedAndChangeNothing) {
    State().m_aid = 9;
    CallHandler(PlainList(0x00A3, Simple12, {{.index = 5, .itemId = kPotion, .type = 0, .count = 3}}));
    // The entry leaves its wear mask at 0. The slot comes from the location where the item is
    // worn, so the knife still lands in slot 1.
    CallHandler(PlainList(0x00A4, Equip30, {{.index = 3, .itemId = kKnife, .type = 4, .wear = kRightHand}}));
    CallHandler(PlainList(0x0123, Simple12, {{.index = 2, .itemId = kPotion, .type = 0, .count = 3}}));
    ITEM_RECORD stored;
    stored.m_index = 4;
    stored.m_count = 3;
    stored.SetItemId(kPotion);
    State().AddStoreItem(stored, false);
    // The reference for the cases below. Inventory, equipment, cart and storage all hold
    // something, so a wrongly accepted packet can show itself as an addition, a removal or a
    // cleared list.
    const std::string before = Everything();
    ASSERT_EQ(before, "inv 5:501x3 eq 1=3 cos cart 2:501x3 store 4:501x3 view viewcos");

    const std::vector<ItemListEntry> oneEntry = {{.index = 6, .itemId = kPotion, .type = 0, .count = 1}};
    struct DamagedCase {
        const char* name;
        ItemListBytes packet;
    };
    // Each row breaks one rule. The first states 40 bytes for a packet of 16, the second 4 bytes
    // for one of 34. The short named list has 20 bytes where the header alone needs 28, and the
    // short viewed list 34 where it needs 47. 0x80000000 is one above the largest signed 32-bit
    // number, and 0xFFFF read as a signed word is -1. A start packet takes a name of at most 24
    // bytes, so 25 are refused.
    const DamagedCase cases[] = {
        {"length word beyond the packet", ItemW(0x00A3).Var().Zeros(12).Bytes(40)},
        {"length word short of the packet", ItemW(0x00A4).Var().Zeros(30).Bytes(4)},
        {"named list shorter than its header", ItemW(0x0975).Var().Zeros(16).Bytes()},
        {"viewed list shorter than its header", ItemW(0x0B03).Var().Zeros(30).Bytes()},
        {"short cart addition", ItemW(0x0124).U16(2).U32(1).U32(kPotion).Bytes()},
        {"cart addition beyond 31 bits",
         ItemW(0x0124).U16(2).U32(0x80000000u).U32(kPotion).Zeros(19).Bytes()},
        {"cart addition of an unknown item",
         ItemW(0x0124).U16(2).U32(1).U32(kItemListUnknownItem).Zeros(19).Bytes()},
        {"cart addition of index 0", ItemW(0x0124).U16(0).U32(1).U32(kPotion).Zeros(19).Bytes()},
        {"cart removal of a missing index", ItemW(0x0125).U16(3).U32(1).Bytes()},
        {"cart removal beyond 31 bits", ItemW(0x0125).U16(2).U32(0x80000000u).Bytes()},
        {"storage removal of a negative index", ItemW(0x00F6).U16(0xFFFF).U32(1).Bytes()},
        {"short storage removal", ItemW(0x00F6).U16(4).Bytes()},
        {"favourite mark of a missing index", ItemW(0x0908).U16(44).U8(0).Bytes()},
        {"storage count below 0", ItemW(0x00F2).U16(0xFFFF).U16(600).Bytes()},
        {"list start too long", ItemW(0x0B08).Var().U8(0).Zeros(25).Bytes()},
        {"list start of kind 4", ItemW(0x0B08).Var().U8(4).Bytes()},
        {"frame entries of kind 9", FrameList(0x0B09, 9, Normal34, oneEntry)},
        {"frame equipment of kind 200", FrameList(0x0B0A, 200, Equip67, oneEntry)},
        {"short list end", ItemW(0x0B0B).U8(0).Bytes()},
    };
    // The state is not reset between rows, because a refused packet has to leave it as it was. If
    // one row does change it, the rows after it fail as well.
    for (const DamagedCase& row : cases) {
        CallHandler(row.packet);
        EXPECT_EQ(Everything(), before) << row.name;
    }
    // Checks effects outside the lists: no removal was marked, no storage window was opened, and
    // nothing was written to the chat.
    EXPECT_EQ(m_mode.m_cartOrStoreItemRemoved, 0);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIWindowMgr::kItemStoreWnd));
    EXPECT_TRUE(TakeLines().empty());
}

TEST_F(ItemListPacketsTest, BadEntriesAreLeftOutAndTheRestOfTheListIsKept) {
    // The first and last entries are good and the six between are not: index 0, index -4, count
    // -2, an unknown item, item id 0, and an id beyond 31 bits. The last one shows that reading
    // goes on after a bad entry.
    CallHandler(PlainList(0x00A3, Simple12,
                          {{.index = 5, .itemId = kPotion, .type = 0, .count = 3},
                           {.index = 0, .itemId = kPotion, .type = 0, .count = 1},
                           {.index = -4, .itemId = kPotion, .type = 0, .count = 1},
                           {.index = 6, .itemId = kPotion, .type = 0, .count = -2},
                           {.index = 7, .itemId = kItemListUnknownItem, .type = 0, .count = 1},
                           {.index = 8, .itemId = 0, .type = 0, .count = 1},
                           {.index = 9, .itemId = 0x80000000u, .type = 0, .count = 1},
                           {.index = 10, .itemId = kBlobbyy, .type = 3, .count = 2}}));
    EXPECT_EQ(Inventory(), " 5:501x3 10:909x2");

    // A worn item whose location names none of the ten slots.
    ResetItemState();
    CallHandler(PlainList(0x0295, Equip34,
                          {{.index = 3, .itemId = kKnife, .type = 4, .wear = kExtraLocation},
                           {.index = 4, .itemId = kCotton, .type = 5, .wear = kBody}}));
    // The knife of index 3 is worn at 0x8000, which belongs to no slot. It is left out of the
    // inventory as well, since it counts as worn.
    EXPECT_EQ(Equipment(), " 4=4");
    EXPECT_EQ(Inventory(), "");

    // The same in the viewed equipment.
    ItemW view(0x02D7);
    // 4 + 41 = 45 bytes, the header length of the older viewing lists. Its fields may be zero
    // because only the slots are checked here.
    view.Var().Zeros(41);
    Equip38(view, {.index = 3, .itemId = kKnife, .type = 4, .wear = kExtraLocation});
    Equip38(view, {.index = 4, .itemId = kCotton, .type = 5, .wear = kBody});
    CallHandler(view.Bytes());
    EXPECT_EQ(SlotDigest(State().m_viewEquipItems), " 4=4");
}

}  // namespace
