/*
 * Checks the packets, windows and state changes that a CGameMode produces for its messages, mainly
 * through tables whose rows give a message, its arguments and the expected bytes. The fixture
 * places the mode on a fake server connection that records whole packets, and the record grows
 * through a test, so checks compare it with its size from before the message. Client state and
 * window manager are shared by the process; the fixture saves or clears what it uses, and a test
 * that touches more cleans up itself. The last tests go the other way round: they press controls
 * of real windows inside a running mode host, whose current mode forwards the messages to the game
 * mode.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/CFontTable.h"
#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "data/CGuildInfoStore.h"
#include "data/CSkillInfo.h"
#include "data/ItemRecord.h"
#include "framework/CSoundMgr.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "mode/CGameMode.h"
#include "platform/NullSoundMixer.h"
#include "platform/PosixFileSystem.h"
#include "script/MsgStr.h"
#include "support/DiskFiles.h"
#include "support/FakeServerConnection.h"
#include "support/FakeTextRasterizer.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "ui/ChatRoomInfo.h"
#include "ui/ScreenFixture.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIChatEditCtrl.h"
#include "ui/windows/chat/UINewChatWnd.h"

namespace {

using GameMsgBytes = std::vector<uint8_t>;

// `text` in a zero-padded field of `size` bytes.
GameMsgBytes GameMsgField(const std::string& text, size_t size) {
    GameMsgBytes field(size, 0);
    // Copies without a bounds check: `text` must not be longer than `size`, or the copy runs past
    // the end of the field.
    std::copy(text.begin(), text.end(), field.begin());
    return field;
}

// Lets an expected packet be written in its wire order: header bytes, padded fields, tail.
GameMsgBytes GameMsgJoin(std::initializer_list<GameMsgBytes> parts) {
    GameMsgBytes joined;
    for (const GameMsgBytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

ITEM_RECORD GameMsgItem(int32_t index, int32_t count, const std::string& idText) {
    ITEM_RECORD item;
    item.m_index = index;
    item.m_count = count;
    // The id is kept as text here, while packets carry it as a number: "501" is expected as 0xF5
    // 0x01.
    item.m_idText = idText;
    return item;
}

// Passes the address alone. The text must live until the message has been handled, which holds for
// literals and the file-level strings used with it.
intptr_t GameMsgText(const char* text) { return reinterpret_cast<intptr_t>(text); }

// A game mode on a fake map-server connection, with a screen for the
// windows its messages open, a manual clock and the player "Me" (account 2000001).
class CGameModeMessagesTest : public ::testing::Test {
protected:
    // By the time this body runs, all members are built, so the services and the server are
    // already in place while windows are removed and state is set.
    CGameModeMessagesTest() {
        g_windowMgr.RemoveAllWindows();
        // Taken and thrown away, so that lines queued by an earlier test do not stay in the window
        // manager.
        g_windowMgr.TakePendingChatLines();
        CClientState& state = GetClientState();
        m_savedName = state.m_charName;
        m_savedAid = state.m_aid;
        state.m_charName = "Me";
        // 2000001 is 0x001E8481; packets that name the own account therefore carry 81 84 1E 00.
        state.m_aid = 2000001;
        ClearShopLists();
    }
    // Runs before the members are destroyed, so windows and fonts still find the rasterizer, clock
    // and files they were made with.
    ~CGameModeMessagesTest() override {
        g_windowMgr.RemoveAllWindows();
        // The fonts the boxes made use this test's rasterizer.
        CFontTable::DestroyInstance();
        g_windowMgr.TakePendingChatLines();
        // The text typed for a chat message lives in the shared window manager; left behind, it
        // would be sent by the next test that expects none.
        g_windowMgr.m_chatSendText.clear();
        CClientState& state = GetClientState();
        state.m_charName = m_savedName;
        state.m_aid = m_savedAid;
        ClearShopLists();
    }

    // Called on the way in and on the way out, and between the rows of the refusal table, so a
    // list filled by one case cannot feed the next.
    static void ClearShopLists() {
        CClientState& state = GetClientState();
        state.m_shopItemList.clear();
        state.m_purchaseItemList.clear();
        state.m_sellItemList.clear();
        state.m_merchantPurchaseItemList.clear();
        state.m_merchantPurchaseMirrorList.clear();
        state.m_shopMakeItemList.clear();
    }

    // The list covers the whole test and is not emptied in between. Loops therefore note its size
    // first and look at what was added.
    const std::vector<GameMsgBytes>& Sent() { return m_server.SentPackets(); }

    testkit::ScreenFixture m_screen{800, 600};
    testkit::TempFolder m_client;
    // Needs the path of m_client, so it has to be declared after it.
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::ManualClock m_clock{10'000'000, 50'000};
    // Message boxes lay out their text.
    testkit::FakeTextRasterizer m_text;
    // Holds pointers to the clock, files and rasterizer above. Being declared after them, it is
    // destroyed before them.
    testkit::ScopedServices m_services{
        platform::Services{.clock = &m_clock, .files = &m_files, .text = &m_text}};
    testkit::FakeServerConnection m_server;
    // The last of the public members, so it is destroyed while the server connection and the
    // services still exist.
    CGameMode m_mode;

private:
    std::string m_savedName;
    int32_t m_savedAid = 0;
};

// One request: an optional preparation, the message with its arguments, and the complete packet it
// must produce.
struct GameMsgPacketCase {
    const char* name;
    // Gets the new game mode of its row, so it can set a flag there as well as fill global state.
    // An empty function means that nothing needs preparing.
    std::function<void(CGameMode&)> setUp;
    int32_t message;
    intptr_t a;
    intptr_t b;
    intptr_t c;
    GameMsgBytes expected;
};

// Only `index` is worn: at `slot` of the equipment, or of the costumes.
void GameMsgWearAtSlot(int32_t slot, int32_t index, bool costume) {
    CClientState& state = GetClientState();
    // Both sets are emptied first, since the client state outlives a row: an item worn for an
    // earlier row could otherwise answer for this one.
    state.ClearEquipItems();
    state.ClearCostumeEquipItems();
    ITEM_RECORD worn;
    worn.SetItemId(2301);
    worn.m_index = index;
    worn.m_count = 1;
    // The location is a bit mask with one bit per slot: slot 7 gives 1 << 7 = 0x80.
    worn.m_location = 1 << slot;
    if (costume) {
        state.SetCostumeEquipItem(slot, worn);
    } else {
        state.SetEquipItem(slot, worn);
    }
}

// Title, kind, an unused-here 0 and a limit of 20 users. The request sends the limit first, then
// the kind: 20, 0, 1. The table stores the address of this record, so it must outlive the table.
const ChatRoomInfo kGameMsgRoom{"Room", 1, 0, 20, 0};
// Skill 12 at cell 100, 200 with level 3; the packet starts with the level.
const GroundSkillRequest kGameMsgGroundSkill{12, 100, 200, 3};
// The arguments of a typed "/invite Anna".
const std::array<std::string, 3> kGameMsgInviteArgs{"Anna", "", ""};

TEST_F(CGameModeMessagesTest, EachRequestLeavesWithItsLayout) {
    // Argument order and packet order often differ: an NPC choice is given as choice, NPC and sent
    // as NPC, choice, with -1 leaving as 255. While m_guildStorageOpen is 1, the storage messages
    // 55, 56, 57, 78 and 79 send other packet ids with otherwise equal contents. A walk packs two
    // 10-bit cells and 4 zero bits into 3 bytes: 10 and 20 give 10 << 14 | 20 << 4 = 0x028140, and
    // 1023 twice gives 0xFFFFF0.
    const std::vector<GameMsgPacketCase> cases = {
        {"whisper", [](CGameMode&) { g_windowMgr.m_chatSendText = "hey"; }, 11, GameMsgText("Anna"), 0, 0,
         GameMsgJoin({{0x96, 0x00, 32, 0x00}, GameMsgField("Anna", 24), {'h', 'e', 'y', 0}})},
        {"equip", nullptr, 19, 5, 0x100, 0, {0x98, 0x09, 5, 0, 0x00, 0x01, 0, 0}},
        // Message 20 names the slot (and the costume flag); the request the
        // index of the item worn there.
        {"take off", [](CGameMode&) { GameMsgWearAtSlot(7, 9, false); }, 20, 7, 0, 0, {0xAB, 0x00, 9, 0}},
        {"take off a costume", [](CGameMode&) { GameMsgWearAtSlot(7, 11, true); }, 20, 7, 1, 0,
         {0xAB, 0x00, 11, 0}},
        {"next NPC text", nullptr, 22, 0x11223344, 0, 0, {0xB9, 0x00, 0x44, 0x33, 0x22, 0x11}},
        {"NPC choice", nullptr, 23, 2, 500, 0, {0xB8, 0x00, 0xF4, 0x01, 0, 0, 2}},
        {"NPC choice cancelled", nullptr, 23, -1, 500, 0, {0xB8, 0x00, 0xF4, 0x01, 0, 0, 255}},
        {"back to character selection", nullptr, 25, 1, 0, 0, {0xB2, 0x00, 1}},
        {"use item", nullptr, 27, 3, 0, 0, {0x39, 0x04, 3, 0, 0x81, 0x84, 0x1E, 0x00}},
        {"raise status", nullptr, 30, 13, 1, 0, {0xBB, 0x00, 13, 0, 1}},
        {"emotion", nullptr, 31, 4, 0, 0, {0xBF, 0x00, 4}},
        {"NPC purchase",
         [](CGameMode&) {
             auto& list = GetClientState().m_purchaseItemList;
             // The length is 4 + 2 x 6 = 16. Each entry leaves as count, then id: 2 of 501
             // (0x01F5) and 1 of 1201 (0x04B1).
             list = {GameMsgItem(0, 2, "501"), GameMsgItem(0, 1, "1201")};
         },
         34,
         0,
         0,
         0,
         {0xC8, 0x00, 16, 0, 2, 0, 0xF5, 0x01, 0, 0, 1, 0, 0xB1, 0x04, 0, 0}},
        {"NPC sale",
         [](CGameMode&) { GetClientState().m_sellItemList = {GameMsgItem(5, 3, "909")}; },
         35,
         0,
         0,
         0,
         {0xC9, 0x00, 8, 0, 5, 0, 3, 0}},
        {"sell at NPC", nullptr, 37, 500, 0, 0, {0xC5, 0x00, 0xF4, 0x01, 0, 0, 1}},
        {"buy at NPC", nullptr, 38, 500, 0, 0, {0xC5, 0x00, 0xF4, 0x01, 0, 0, 0}},
        {"public chat",
         [](CGameMode&) { g_windowMgr.m_chatSendText = "hi"; },
         42,
         0,
         0,
         0,
         {0xF3, 0x00, 12, 0, 'M', 'e', ' ', ':', ' ', 'h', 'i', 0}},
        {"make chat room", nullptr, 43, reinterpret_cast<intptr_t>(&kGameMsgRoom), GameMsgText("secret"), 0,
         GameMsgJoin({{0xD5, 0x00, 19, 0, 20, 0, 1}, GameMsgField("secret", 8), {'R', 'o', 'o', 'm'}})},
        {"join chat room", nullptr, 45, 7, GameMsgText("pw"), 0,
         GameMsgJoin({{0xD9, 0x00, 7, 0, 0, 0}, GameMsgField("pw", 8)})},
        {"join chat room without password", nullptr, 45, 7, 0, 0,
         GameMsgJoin({{0xD9, 0x00, 7, 0, 0, 0}, GameMsgField("", 8)})},
        {"accept trade", nullptr, 50, 3, 0, 0, {0xE6, 0x00, 3}},
        {"trade item", nullptr, 51, 2, 10, 0, {0xE8, 0x00, 2, 0, 10, 0, 0, 0}},
        {"lock trade", nullptr, 52, 0, 0, 0, {0xEB, 0x00}},
        {"cancel trade", nullptr, 53, 0, 0, 0, {0xED, 0x00}},
        {"confirm trade", nullptr, 54, 0, 0, 0, {0xEF, 0x00}},
        {"into storage", nullptr, 55, 4, 3, 0, {0x64, 0x03, 4, 0, 3, 0, 0, 0}},
        {"into guild storage",
         [](CGameMode& mode) { mode.m_guildStorageOpen = 1; },
         55,
         4,
         3,
         0,
         {0xE1, 0x09, 4, 0, 3, 0, 0, 0}},
        {"from storage", nullptr, 56, 4, 3, 0, {0x65, 0x03, 4, 0, 3, 0, 0, 0}},
        {"from guild storage",
         [](CGameMode& mode) { mode.m_guildStorageOpen = 1; },
         56,
         4,
         3,
         0,
         {0xE2, 0x09, 4, 0, 3, 0, 0, 0}},
        {"storage to cart", nullptr, 78, 4, 3, 0, {0x28, 0x01, 4, 0, 3, 0, 0, 0}},
        {"guild storage to cart",
         [](CGameMode& mode) { mode.m_guildStorageOpen = 1; },
         78,
         4,
         3,
         0,
         {0xE4, 0x09, 4, 0, 3, 0, 0, 0}},
        {"cart to storage", nullptr, 79, 6, 2, 0, {0x29, 0x01, 6, 0, 2, 0, 0, 0}},
        {"cart to guild storage",
         [](CGameMode& mode) { mode.m_guildStorageOpen = 1; },
         79,
         6,
         2,
         0,
         {0xE3, 0x09, 6, 0, 2, 0, 0, 0}},
        {"close storage", nullptr, 57, 0, 0, 0, {0x93, 0x01}},
        {"close guild storage",
         [](CGameMode& mode) { mode.m_guildStorageOpen = 1; },
         57,
         0,
         0,
         0,
         {0xBE, 0x09}},
        {"party invitation", nullptr, 59, GameMsgText("Anna"), 0, 0,
         GameMsgJoin({{0xC4, 0x02}, GameMsgField("Anna", 24)})},
        {"party invitation typed as a chat command",
         nullptr,
         42,
         181,
         reinterpret_cast<intptr_t>(&kGameMsgInviteArgs),
         0,
         GameMsgJoin({{0xC4, 0x02}, GameMsgField("Anna", 24)})},
        {"refuse party", nullptr, 60, 9, 0, 0, {0xC7, 0x02, 9, 0, 0, 0, 0}},
        {"leave party", nullptr, 61, 0, 0, 0, {0x00, 0x01}},
        {"party chat",
         [](CGameMode&) { g_windowMgr.m_chatSendText = "hi"; },
         66,
         0,
         0,
         0,
         {0x08, 0x01, 12, 0, 'M', 'e', ' ', ':', ' ', 'h', 'i', 0}},
        {"raise skill", nullptr, 67, 28, 0, 0, {0x12, 0x01, 28, 0}},
        {"skill on target", nullptr, 69, 28, 77, 5, {0x38, 0x04, 5, 0, 28, 0, 77, 0, 0, 0}},
        {"skill on ground",
         nullptr,
         70,
         reinterpret_cast<intptr_t>(&kGameMsgGroundSkill),
         0,
         0,
         {0x66, 0x03, 3, 0, 12, 0, 100, 0, 200, 0}},
        {"warp choice", nullptr, 74, GameMsgText("lowmarsh.gat"), 27, 0,
         GameMsgJoin({{0x1B, 0x01, 27, 0}, GameMsgField("lowmarsh.gat", 16)})},
        {"close own vending shop", nullptr, 81, 0, 0, 0, {0x2E, 0x01}},
        {"open own vending shop",
         [](CGameMode&) {
             // One entry of 8 bytes: index 2, count 30000 (0x7530) and the price, 1000000000
             // (0x3B9ACA00). With 4 bytes of header, 80 of title and 1 flag the packet has 93
             // bytes.
             ITEM_RECORD item = GameMsgItem(2, 30000, "501");
             item.m_price = 1'000'000'000;
             GetClientState().m_shopMakeItemList = {item};
         },
         82,
         GameMsgText("Shop"),
         1,
         0,
         GameMsgJoin({{0xB2, 0x01, 93, 0},
                      GameMsgField("Shop", 80),
                      {1, 2, 0, 0x30, 0x75, 0x00, 0xCA, 0x9A, 0x3B}})},
        {"give up own vending shop", [](CGameMode&) { GetClientState().m_shopMakeItemList.clear(); }, 82,
         GameMsgText("Shop"), 0, 0, GameMsgJoin({{0xB2, 0x01, 85, 0}, GameMsgField("Shop", 80), {0}})},
        {"vending purchase",
         [](CGameMode&) { GetClientState().m_merchantPurchaseItemList = {GameMsgItem(3, 2, "501")}; },
         83,
         5,
         6,
         0,
         {0x01, 0x08, 16, 0, 5, 0, 0, 0, 6, 0, 0, 0, 2, 0, 3, 0}},
        {"ask for a vending shop", nullptr, 84, 5, 0, 0, {0x30, 0x01, 5, 0, 0, 0}},
        {"quit from the menu", nullptr, 88, 0, 0, 0, {0x8A, 0x01, 0, 0}},
        {"close NPC dialog", nullptr, 89, 500, 0, 0, {0x46, 0x01, 0xF4, 0x01, 0, 0}},
        {"guild rights", nullptr, 105, 0, 0, 0, {0x4D, 0x01}},
        {"guild information", nullptr, 107, 2, 0, 0, {0x4F, 0x01, 2, 0, 0, 0}},
        {"guild invitation answer", nullptr, 114, 9, 1, 0, {0x6B, 0x01, 9, 0, 0, 0, 1, 0, 0, 0}},
        {"alliance answer", nullptr, 120, 9, 0, 0, {0x72, 0x01, 9, 0, 0, 0, 0, 0, 0, 0}},
        {"guild relation", nullptr, 127, 9, 2, 0, {0x83, 0x01, 9, 0, 0, 0, 2, 0, 0, 0}},
        {"guild notice", nullptr, 118, 9, GameMsgText("Hi"), GameMsgText("Body"),
         GameMsgJoin({{0x6E, 0x01, 9, 0, 0, 0}, GameMsgField("Hi", 60), GameMsgField("Body", 120)})},
        {"quit", nullptr, 128, 0, 0, 0, {0x8A, 0x01, 0, 0}},
        {"pick up", nullptr, 136, 900, 0, 0, {0x62, 0x03, 0x84, 0x03, 0, 0}},
        {"sit", nullptr, 137, 2, 0, 0, {0x37, 0x04, 0, 0, 0, 0, 2}},
        {"keep attacking", nullptr, 137, 7, 77, 0, {0x37, 0x04, 77, 0, 0, 0, 7}},
        {"walk", nullptr, 138, 10, 20, 0, {0x5F, 0x03, 0x02, 0x81, 0x40}},
        {"walk to the far corner", nullptr, 138, 1023, 1023, 0, {0x5F, 0x03, 0xFF, 0xFF, 0xF0}},
        {"turn", nullptr, 139, 3, 1, 0, {0x61, 0x03, 1, 0, 3}},
    };
    for (const GameMsgPacketCase& row : cases) {
        SCOPED_TRACE(row.name);
        const size_t before = Sent().size();
        // A new mode for every row: flags such as a pending status raise or trade item, and the
        // pauses between requests, would otherwise hold back a later row.
        CGameMode mode;
        if (row.setUp) row.setUp(mode);
        mode.SendMsg(row.message, row.a, row.b, row.c);
        // Exactly one packet may leave. The ASSERT also keeps back() from reading the packet of an
        // earlier row, or an empty list.
        ASSERT_EQ(Sent().size(), before + 1);
        EXPECT_EQ(Sent().back(), row.expected);
    }
}

// Message 62 names the member; the request carries its account id from the
// party list too, and a name outside the list sends nothing.
TEST_F(CGameModeMessagesTest, ExpellingAPartyMemberNamesItsAccount) {
    CClientState& state = GetClientState();
    PARTY_MEMBER_RECORD anna;
    anna.m_valid = 1;
    anna.m_aid = 0x01020304;
    anna.m_name = "Anna";
    state.AddPartyMember(anna);
    m_mode.SendMsg(CGameMode::kMsgExpelPartyMember, GameMsgText("Nobody"));
    // A failed lookup must not fall back to a request with the bare name.
    EXPECT_TRUE(Sent().empty());
    m_mode.SendMsg(CGameMode::kMsgExpelPartyMember, GameMsgText("Anna"));
    // Done before the ASSERT, which would leave the test at once and keep Anna in the shared party
    // list.
    state.ClearParty();
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], GameMsgJoin({{0x03, 0x01, 0x04, 0x03, 0x02, 0x01}, GameMsgField("Anna", 24)}));
}

// The position tab's edits leave only from the guild master: members' new
// positions (103, the edits then forgotten) and changed positions (104).
TEST_F(CGameModeMessagesTest, TheGuildMasterSendsThePositionTabEdits) {
    CGuildInfoStore& store = g_guildInfoStore;
    // An entry holds account, member id and new position, and it is sent in that order: 1001
    // (0x03E9), 7, 3.
    store.m_pendingMemberPositions = {{7, {1001, 7, 3}}, {9, {1002, 9, 0}}};
    // The 30-letter name is longer than its field on purpose; the packet below holds 23 letters
    // and a zero.
    store.m_pendingPositions = {{2, {5, 2, std::string(30, 't'), 1, 0, 20, 1}}};
    CGameMode mode;

    const size_t before = Sent().size();
    mode.SendMsg(103);
    mode.SendMsg(104);
    EXPECT_EQ(Sent().size(), before) << "only the guild master sends the edits";
    // A refusal keeps the edits, so they can still be sent once the player counts as master, as
    // the next lines do.
    EXPECT_EQ(store.m_pendingMemberPositions.size(), 2u);

    store.m_isMaster = 1;
    mode.SendMsg(103);
    ASSERT_EQ(Sent().size(), before + 1);
    // Two entries of 12 bytes and 4 of header make 28. They leave in ascending key order, the
    // order in which they stand in the store.
    EXPECT_EQ(Sent().back(), GameMsgJoin({{0x55, 0x01, 28, 0},
                                          {0xE9, 0x03, 0, 0, 7, 0, 0, 0, 3, 0, 0, 0},
                                          {0xEA, 0x03, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0}}));
    EXPECT_TRUE(store.m_pendingMemberPositions.empty());

    mode.SendMsg(104);
    ASSERT_EQ(Sent().size(), before + 2);
    // One position takes 40 bytes, four 32-bit values and the 24-byte name, so the length is 44.
    // The position number 2 leads, although the record starts with 5.
    EXPECT_EQ(Sent().back(), GameMsgJoin({{0x61, 0x01, 44, 0},
                                          {2, 0, 0, 0, 0x01, 0x01, 0, 0, 5, 0, 0, 0, 20, 0, 0, 0},
                                          GameMsgField(std::string(23, 't'), 24)}));
    // The position edits stay in the store after the send, unlike the member edits, which are
    // emptied.
    EXPECT_EQ(store.m_pendingPositions.size(), 1u);

    // 171 entries pass the 2048-byte limit: nothing leaves, and the member
    // edits are forgotten as after a send.
    for (int32_t gid = 0; gid < 171; ++gid) store.m_pendingMemberPositions[gid] = {gid, gid, 1};
    mode.SendMsg(103);
    EXPECT_EQ(Sent().size(), before + 2);
    EXPECT_TRUE(store.m_pendingMemberPositions.empty());
    // The store is global and the fixture does not reset it, so master flag and edits are dropped
    // here.
    store = CGuildInfoStore{};
}

// Like the packet cases but without expected bytes, since the expectation is that nothing leaves.
// The third argument is left out and takes its default.
struct GameMsgRefusalCase {
    const char* name;
    std::function<void(CGameMode&)> setUp;
    int32_t message;
    intptr_t a;
    intptr_t b;
};

// Defined outside the test because the table keeps their c_str() addresses. 25 letters overrun a
// 24-byte name field; 24 fill it and leave no room for a closing zero.
const std::string kGameMsgLongName(25, 'n');
const std::string kGameMsg24Name(24, 'n');

TEST_F(CGameModeMessagesTest, RefusedRequestsSendNothing) {
    const auto withChatText = [](CGameMode&) { g_windowMgr.m_chatSendText = "hey"; };
    // Fills a list with copies of one valid entry, so that the size of the packet is the sole
    // reason for a refusal.
    const auto manyItems = [](std::list<ITEM_RECORD>& list, size_t count) {
        list.assign(count, GameMsgItem(1, 1, "501"));
    };
    // The list sizes lie just above 2048 bytes: 4 + 6 x 341 = 2050 for a purchase, 4 + 4 x 512 =
    // 2052 for a sale, 12 + 4 x 510 = 2052 for a vending purchase. Status 12 and 19 lie next to
    // the raisable range, 13 to 18. Cell 1024 needs an 11th bit, which the packed walk request
    // does not have. The item worn at slot 7 must not be found through slot 6, slot 70 or the
    // costume flag.
    const std::vector<GameMsgRefusalCase> cases = {
        {"whisper to a name longer than its field", withChatText, 11, GameMsgText(kGameMsgLongName.c_str()),
         0},
        {"whisper without a name", withChatText, 11, 0, 0},
        {"whisper without a text", nullptr, 11, GameMsgText("Anna"), 0},
        {"take off an empty slot", [](CGameMode&) { GameMsgWearAtSlot(7, 9, false); }, 20, 6, 0},
        {"take off the costume slot of a worn item", [](CGameMode&) { GameMsgWearAtSlot(7, 9, false); }, 20, 7,
         1},
        {"take off a slot out of range", [](CGameMode&) { GameMsgWearAtSlot(7, 9, false); }, 20, 70, 0},
        {"status below the raisable ones", nullptr, 30, 12, 1},
        {"status above the raisable ones", nullptr, 30, 19, 1},
        {"status raise while one is pending", [](CGameMode& mode) { mode.m_statRaisePending = 1; }, 30, 13,
         1},
        {"NPC purchase of an empty list", nullptr, 34, 0, 0},
        {"NPC purchase over 2048 bytes",
         [&](CGameMode&) { manyItems(GetClientState().m_purchaseItemList, 341); }, 34, 0, 0},
        {"NPC sale over 2048 bytes", [&](CGameMode&) { manyItems(GetClientState().m_sellItemList, 512); }, 35,
         0, 0},
        {"NPC deal while requests are held", [](CGameMode& mode) { mode.m_npcRequestHold = 1; }, 37, 500, 0},
        {"chat room change without the room window", nullptr, 44, reinterpret_cast<intptr_t>(&kGameMsgRoom),
         0},
        {"chat room without a record", nullptr, 43, 0, 0},
        {"trade item of a negative index", nullptr, 51, -1, 10},
        {"storage move of a negative count", nullptr, 55, 4, -3},
        {"trade item while one is pending", [](CGameMode& mode) { mode.m_tradeItemPending = 1; }, 51, 2, 10},
        {"party invitation of a 24-character name", nullptr, 59, GameMsgText(kGameMsg24Name.c_str()), 0},
        {"vending purchase of an empty list", nullptr, 83, 5, 6},
        {"vending purchase over 2048 bytes",
         [&](CGameMode&) { manyItems(GetClientState().m_merchantPurchaseItemList, 510); }, 83, 5, 6},
        {"vending shop of the player's own id", nullptr, 84, 2000001, 0},
        {"number to an NPC that is not on the map", nullptr, 99, 500, 3},
        {"walk to a negative cell", nullptr, 138, -1, 20},
        {"walk beyond the packed range", nullptr, 138, 10, 1024},
        {"popup choice outside the menu", [](CGameMode& mode) { mode.SendMsg(101, GameMsgText("Anna")); }, 24,
         2, 0},
    };
    for (const GameMsgRefusalCase& row : cases) {
        SCOPED_TRACE(row.name);
        // Noted before the preparation runs, so a packet sent by the preparation itself would fail
        // the row as well.
        const size_t before = Sent().size();
        CGameMode mode;
        if (row.setUp) row.setUp(mode);
        mode.SendMsg(row.message, row.a, row.b);
        EXPECT_EQ(Sent().size(), before);
        // Needed within the table too: the whisper without a text comes after rows that set one,
        // and would be sent if it were still there.
        g_windowMgr.m_chatSendText.clear();
        ClearShopLists();
    }
}

struct GameMsgIntervalCase {
    const char* name;
    int32_t message;
    intptr_t a;
    intptr_t b;
    // The pause in milliseconds that must pass between two sends of the same request.
    double interval;
};

// Tries each request three times: at the start, 1 ms before its pause ends and exactly at its end.
// For a walk that is at 0, 349 and 350 ms.
TEST_F(CGameModeMessagesTest, RateLimitedRequestsLeaveOncePerInterval) {
    const std::vector<GameMsgIntervalCase> cases = {
        {"chat room join", 45, 7, 0, 1000},
        {"vending shop", 84, 5, 0, 1000},
        {"walk", 138, 10, 20, 350},
    };
    for (const GameMsgIntervalCase& row : cases) {
        SCOPED_TRACE(row.name);
        const size_t before = Sent().size();
        CGameMode mode;
        mode.SendMsg(row.message, row.a, row.b);
        m_clock.AdvanceMilliseconds(row.interval - 1);
        mode.SendMsg(row.message, row.a, row.b);
        EXPECT_EQ(Sent().size(), before + 1);
        m_clock.AdvanceMilliseconds(1);
        // This attempt passes just because the refused one did not restart the pause; counted from
        // there, a single millisecond would have gone by.
        mode.SendMsg(row.message, row.a, row.b);
        ASSERT_EQ(Sent().size(), before + 2);
        // The later request must be a full repeat, not a shortened or empty packet.
        EXPECT_EQ(Sent()[before + 1], Sent()[before]);
    }
}

TEST_F(CGameModeMessagesTest, ChatRoomJoinWaitsForTheRoomWindowToClose) {
    g_windowMgr.MakeWindow(UIWindowMgr::kChatRoomWnd);
    ASSERT_TRUE(g_windowMgr.IsWindowOpen(UIWindowMgr::kChatRoomWnd));
    m_mode.SendMsg(CGameMode::kMsgJoinChatRoom, 7);
    EXPECT_TRUE(Sent().empty());
    // A refused join must not set the pending flag, since no answer would come to clear it.
    EXPECT_EQ(m_mode.m_chatRoomJoinPending, 0);

    // The same mode and arguments as before; the window is the one thing that changed.
    g_windowMgr.DeleteWindow(UIWindowMgr::kChatRoomWnd);
    m_mode.SendMsg(CGameMode::kMsgJoinChatRoom, 7);
    EXPECT_EQ(Sent().size(), 1u);
    // Set when the request leaves, so it also tells the two cases apart without looking at the
    // packet.
    EXPECT_EQ(m_mode.m_chatRoomJoinPending, 1);
}

TEST_F(CGameModeMessagesTest, ChatRoomChangeIsSentWhileTheRoomIsOpenAndKeptAsTheOwnRoom) {
    g_windowMgr.MakeWindow(UIWindowMgr::kChatRoomWnd);
    // The length 24 is 7 bytes of header, limit and kind, 8 of password and 9 of title. The title
    // has no closing zero; its end follows from the length. The null password goes as eight zeros.
    const ChatRoomInfo changed{"New title", 0, 1, 5, 0};
    m_mode.SendMsg(CGameMode::kMsgChangeChatRoom, reinterpret_cast<intptr_t>(&changed), 0);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], GameMsgJoin({{0xDE, 0x00, 24, 0, 5, 0, 0},
                                      GameMsgField("", 8),
                                      {'N', 'e', 'w', ' ', 't', 'i', 't', 'l', 'e'}}));
    // The mode takes the new title and limit over when it sends; no answer has arrived in this
    // test.
    EXPECT_EQ(m_mode.m_ownChatRoom.title, "New title");
    EXPECT_EQ(m_mode.m_ownChatRoom.userLimit, 5);
}

TEST_F(CGameModeMessagesTest, PartyInvitationOfATooLongNameShowsABox) {
    // The field has 24 bytes and must end in a zero, so 23 letters are the longest name that could
    // leave.
    m_mode.SendMsg(CGameMode::kMsgPartyInvite, GameMsgText(kGameMsg24Name.c_str()));
    EXPECT_TRUE(Sent().empty());
    const auto& windows = g_windowMgr.GetWindowList();
    // Searches all windows, because the box need not be the only one or stand at a given place.
    // The cast skips windows that are no message box.
    const bool boxShown = std::any_of(windows.begin(), windows.end(), [](UIWindow* window) {
        const auto* box = dynamic_cast<UIMessageBox*>(window);
        return box != nullptr && box->m_shownText == MsgStr(531);
    });
    EXPECT_TRUE(boxShown);
}

TEST_F(CGameModeMessagesTest, NpcShopListsAreClearedOnlyWhenTheirRequestLeft) {
    CClientState& state = GetClientState();
    // 341 entries make 4 + 6 x 341 = 2050 bytes, just over the limit of 2048.
    state.m_purchaseItemList.assign(341, GameMsgItem(0, 1, "501"));
    state.m_shopItemList = {GameMsgItem(0, 1, "501")};
    m_mode.SendMsg(CGameMode::kMsgNpcPurchase);
    EXPECT_TRUE(Sent().empty());
    // Both lists survive the refusal, so the player's choice is still there to be shortened, as
    // the next step does.
    EXPECT_EQ(state.m_purchaseItemList.size(), 341u);
    EXPECT_EQ(state.m_shopItemList.size(), 1u);

    state.m_purchaseItemList.resize(340);  // 4 + 6 * 340 = 2044 bytes
    m_mode.SendMsg(CGameMode::kMsgNpcPurchase);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].size(), 2044u);
    // After the send the shop's offer is emptied too, not just the list of purchased items.
    EXPECT_TRUE(state.m_purchaseItemList.empty());
    EXPECT_TRUE(state.m_shopItemList.empty());
}

// The own shop's entries go out only when every index, count and price fits
// its field and the shop's limits; the title the shop opened with is kept
// for the own-shop window.
TEST_F(CGameModeMessagesTest, OwnVendingShopEntriesOutOfRangeSendNothing) {
    struct EntryCase {
        const char* name;
        int32_t index;
        int32_t count;
        int32_t price;
        bool sent;
    };
    // Tests both ends of each range: index 1 to 0xFFFF, count 1 to 30000, and price from 0 up to
    // the largest 32-bit signed value. Each refused row breaks one bound and keeps the other
    // values valid.
    const EntryCase cases[] = {
        {"smallest entry", 1, 1, 0, true},
        {"largest entry", 0xFFFF, 30000, 2'147'483'647, true},
        {"no index", 0, 1, 10, false},
        {"index past 16 bits", 0x10000, 1, 10, false},
        {"no pieces", 2, 0, 10, false},
        {"more pieces than a shop entry holds", 2, 30001, 10, false},
        {"negative price", 2, 1, -1, false},
    };
    CClientState& state = GetClientState();
    for (const EntryCase& row : cases) {
        SCOPED_TRACE(row.name);
        ITEM_RECORD item = GameMsgItem(row.index, row.count, "501");
        item.m_price = row.price;
        // A valid entry stands in front of the tested one. A single bad entry must therefore stop
        // the whole request and not merely be left out of it.
        state.m_shopMakeItemList = {GameMsgItem(3, 1, "502"), item};
        // A known old title, so that the check below can tell whether the message stored a new
        // one.
        state.m_myShopTitle = "old";
        const size_t before = Sent().size();
        m_mode.SendMsg(CGameMode::kMsgOpenOwnVendingShop, GameMsgText("New"), 1);
        EXPECT_EQ(Sent().size(), before + (row.sent ? 1 : 0));
        // The title changes just when the request leaves; a refused shop keeps the one before.
        EXPECT_EQ(state.m_myShopTitle, row.sent ? "New" : "old");
        if (row.sent) {
            // 85 bytes of header, title and flag, then two entries of 8 bytes.
            EXPECT_EQ(Sent().back().size(), 85u + 16u);
        }
    }
    state.m_shopMakeItemList.clear();
}

// A title longer than its field is cut so that the field still ends in a
// zero; a missing title (the replayed own-shop list gives none) goes as an
// empty one.
TEST_F(CGameModeMessagesTest, OwnVendingShopTitleAlwaysEndsInAZero) {
    // With no entries the packet is 85 bytes long and ends in the flag byte, so the title field
    // can be compared directly. An empty list does not stop this request.
    GetClientState().m_shopMakeItemList.clear();
    const std::string longTitle(100, 't');
    m_mode.SendMsg(CGameMode::kMsgOpenOwnVendingShop, GameMsgText(longTitle.c_str()), 1);
    ASSERT_FALSE(Sent().empty());
    // 79 of the 100 letters are kept, and the 80th byte is the zero.
    EXPECT_EQ(Sent().back(), GameMsgJoin({{0xB2, 0x01, 85, 0}, GameMsgField(std::string(79, 't'), 80), {1}}));
    // All arguments take their defaults here, so the title pointer is null and the flag is 0.
    m_mode.SendMsg(CGameMode::kMsgOpenOwnVendingShop);
    EXPECT_EQ(Sent().back(), GameMsgJoin({{0xB2, 0x01, 85, 0}, GameMsgField("", 80), {0}}));
}

TEST_F(CGameModeMessagesTest, VendingPurchaseKeepsTheListAsTheLastPurchase) {
    CClientState& state = GetClientState();
    state.m_merchantPurchaseItemList = {GameMsgItem(3, 2, "501"), GameMsgItem(4, 1, "502")};
    m_mode.SendMsg(CGameMode::kMsgVendingPurchase, 5, 6);
    ASSERT_EQ(Sent().size(), 1u);
    // The mirror list holds both bought entries in their order after the send.
    ASSERT_EQ(state.m_merchantPurchaseMirrorList.size(), 2u);
    EXPECT_EQ(state.m_merchantPurchaseMirrorList.back().m_index, 4);
}

TEST_F(CGameModeMessagesTest, PendingRequestsHoldTheNextUntilTheirAnswer) {
    // Two kinds of request, each tried twice: the second of each kind is held back, but a pending
    // status raise does not hold back a trade item.
    m_mode.SendMsg(CGameMode::kMsgRaiseStatus, 13, 1);
    m_mode.SendMsg(CGameMode::kMsgRaiseStatus, 14, 1);
    m_mode.SendMsg(CGameMode::kMsgTradeAddItem, 2, 10);
    m_mode.SendMsg(CGameMode::kMsgTradeAddItem, 3, 10);
    EXPECT_EQ(Sent().size(), 2u);
    // Clears the two flags by hand in place of the server's answers, which this test does not
    // deliver.
    m_mode.m_statRaisePending = 0;
    m_mode.m_tradeItemPending = 0;
    m_mode.SendMsg(CGameMode::kMsgRaiseStatus, 14, 1);
    m_mode.SendMsg(CGameMode::kMsgTradeAddItem, 3, 10);
    // The same two messages that were dropped before now leave. They were not queued, or there
    // would be more than four packets.
    EXPECT_EQ(Sent().size(), 4u);
}

TEST_F(CGameModeMessagesTest, NpcNumberGoesOnlyToAnNpcOnTheMap) {
    // A local world, so it ends with this test, before the mode that points to it.
    CWorld world(&m_mode);
    m_mode.m_world = &world;
    auto* npc = new CGameActor();
    npc->m_id = 500;
    // The raw pointer is handed to the world; there is no delete in the test.
    world.AddActor(npc);
    // No actor has the id 501, so this message must vanish without a packet.
    m_mode.SendMsg(CGameMode::kMsgNpcNumber, 501, 3);
    m_mode.SendMsg(CGameMode::kMsgNpcNumber, 500, -2);
    // Taken back before the ASSERT, which may leave the test early, so that the mode is not left
    // pointing to a world that is gone.
    m_mode.m_world = nullptr;
    ASSERT_EQ(Sent().size(), 1u);
    // The number is signed and 32 bits wide: -2 leaves as FE FF FF FF, after the NPC's id 500
    // (0x01F4).
    EXPECT_EQ(Sent()[0], (GameMsgBytes{0x43, 0x01, 0xF4, 0x01, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}));
}

TEST_F(CGameModeMessagesTest, PopupChoiceSendsAFriendRequestToTheRememberedName) {
    // Sends nothing itself; it stores the name that the choice below refers to, so it has to come
    // first.
    m_mode.SendMsg(CGameMode::kMsgPopupTarget, GameMsgText("Anna"));
    m_mode.SendMsg(CGameMode::kMsgPopupChoice, 1);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], GameMsgJoin({{0x02, 0x02}, GameMsgField("Anna", 24)}));

    // The same choice with the name still remembered: the open window alone must keep the count at
    // 1.
    g_windowMgr.MakeWindow(CGameMode::kItemStoreWnd);
    m_mode.SendMsg(CGameMode::kMsgPopupChoice, 1);
    EXPECT_EQ(Sent().size(), 1u);  // the item store window holds the menu's actions
}

TEST_F(CGameModeMessagesTest, SkillOnTargetTamesOrWaitsForTheCollectionWindow) {
    // For skill 10000 a window is opened for the target in place of the skill request.
    m_mode.SendMsg(CGameMode::kMsgSkillOnTarget, 10000, 77, 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(CGameMode::kTamingWnd));

    g_windowMgr.MakeWindow(CGameMode::kCollectionWnd);
    // The same arguments produce a packet in the table of layouts above; here the open window
    // prevents it.
    m_mode.SendMsg(CGameMode::kMsgSkillOnTarget, 28, 77, 5);
    EXPECT_TRUE(Sent().empty());
}

struct GameMsgPictureCase {
    const char* name;
    const char* expected;
};

TEST_F(CGameModeMessagesTest, IllustrationNamesEndInABitmapOrPngSuffix) {
    // The suffix counts just with its dot and at the very end: "keepr_bmp", "a.bmp.txt" and the
    // bare "bmp" all get ".bmp" added, while a name already ending in ".bmp" or ".png" stays as it
    // is.
    const std::vector<GameMsgPictureCase> cases = {
        {"keepr_01", "keepr_01.bmp"},   {"keepr_01.bmp", "keepr_01.bmp"}, {"keepr_01.png", "keepr_01.png"},
        {"keepr_bmp", "keepr_bmp.bmp"}, {"a.bmp.txt", "a.bmp.txt.bmp"},   {"bmp", "bmp.bmp"},
    };
    for (const GameMsgPictureCase& row : cases) {
        SCOPED_TRACE(row.name);
        m_mode.SendMsg(CGameMode::kMsgIllustration, GameMsgText(row.name), 2);
        EXPECT_EQ(m_mode.m_illustrationName, row.expected);
        EXPECT_EQ(m_mode.m_illustrationPosition, 2);
        EXPECT_TRUE(g_windowMgr.IsWindowOpen(CGameMode::kIllustrationWnd));
    }
    // Position -1 means no picture, so the window left open by the loop is closed.
    m_mode.SendMsg(CGameMode::kMsgIllustration, GameMsgText("keepr_01"), -1);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(CGameMode::kIllustrationWnd));
}

TEST_F(CGameModeMessagesTest, EndingTheNpcDealClearsTheDialogAndClosesItsWindows) {
    m_mode.m_npcDialogActive = 1;
    // Opens the illustration window and sets its position to 2, so that the end of the deal has
    // something to undo.
    m_mode.SendMsg(CGameMode::kMsgIllustration, GameMsgText("keepr_01"), 2);
    g_windowMgr.MakeWindow(CGameMode::kVendingShopWnd);
    ASSERT_TRUE(g_windowMgr.IsWindowOpen(CGameMode::kVendingShopWnd));
    m_mode.SendMsg(CGameMode::kMsgEndNpcDeal);
    EXPECT_EQ(m_mode.m_npcDialogActive, 0);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(CGameMode::kVendingShopWnd));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(CGameMode::kIllustrationWnd));
    // -1 is the value for no picture, the same one that closes the window when it arrives in a
    // message.
    EXPECT_EQ(m_mode.m_illustrationPosition, -1);
    // Ending the deal is local to the client; a packet here would be an unexpected extra request.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(CGameModeMessagesTest, TradeAnswerEndsTheNpcDealFirst) {
    m_mode.m_npcDialogActive = 1;
    // One offered item makes the clearing visible: the trade answer must also drop the goods of
    // the NPC deal it ends.
    GetClientState().m_shopItemList = {GameMsgItem(0, 1, "501")};
    m_mode.SendMsg(CGameMode::kMsgTradeAnswer, 4);
    EXPECT_EQ(m_mode.m_npcDialogActive, 0);
    EXPECT_TRUE(GetClientState().m_shopItemList.empty());
    ASSERT_EQ(Sent().size(), 1u);
    // The answer itself still leaves, and it is the sole packet, so ending the deal adds none.
    EXPECT_EQ(Sent()[0], (GameMsgBytes{0xE6, 0x00, 4}));
}

TEST_F(CGameModeMessagesTest, WindowsOpenedByMessages) {
    m_mode.SendMsg(CGameMode::kMsgConnectionClosed);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(CGameMode::kDisconnectedWnd));
    m_mode.SendMsg(CGameMode::kMsgPartyAnswer, 9, 0);
    // Answer 0 must not open the party window; answer 1 does. The refusal is sent first, while the
    // window is still closed.
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(CGameMode::kPartyWnd));
    m_mode.SendMsg(CGameMode::kMsgPartyAnswer, 9, 1);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(CGameMode::kPartyWnd));
}

TEST_F(CGameModeMessagesTest, CellAndMarkMapsFollowTheirMessages) {
    m_mode.SendMsg(CGameMode::kMsgRememberCell, 7, 10, 20);
    m_mode.SendMsg(CGameMode::kMsgRememberCell, 8, 11, 21);
    // The same id again replaces the cell, it does not add a second entry.
    m_mode.SendMsg(CGameMode::kMsgRememberCell, 7, 12, 22);
    m_mode.SendMsg(CGameMode::kMsgForgetCell, 8);
    const std::map<int32_t, std::pair<int32_t, int32_t>> cells = {{7, {12, 22}}};
    EXPECT_EQ(m_mode.m_idCells, cells);

    m_mode.SendMsg(CGameMode::kMsgSetPartyMark, 1, 5, 6);
    m_mode.SendMsg(CGameMode::kMsgSetPartyMark, 2, 7, 8);
    // Takes one mark away by its id; the message without an id further down empties the whole map.
    m_mode.SendMsg(CGameMode::kMsgRemovePartyMark, 1);
    const std::map<int32_t, std::pair<int32_t, int32_t>> marks = {{2, {7, 8}}};
    EXPECT_EQ(m_mode.m_partyMarks, marks);
    m_mode.SendMsg(CGameMode::kMsgRemovePartyMarks);
    EXPECT_TRUE(m_mode.m_partyMarks.empty());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(CGameModeMessagesTest, OwnCharacterStateMessages) {
    m_mode.m_skillCursorMode = 2;
    m_mode.m_targetingSkillId = 28;
    m_mode.m_targetingSkillLevel = 5;
    // Cancelling resets all three fields. A skill id left over could otherwise be used by a later
    // click.
    m_mode.SendMsg(CGameMode::kMsgIntentCancelled, 0);
    EXPECT_EQ(m_mode.m_skillCursorMode, 0);
    EXPECT_EQ(m_mode.m_targetingSkillId, 0);
    EXPECT_EQ(m_mode.m_targetingSkillLevel, 0);

    m_mode.SendMsg(CGameMode::kMsgPlayerDying);
    EXPECT_EQ(m_mode.m_playerDead, 1);

    m_mode.SendMsg(CGameMode::kMsgUseItem, 3);
    // Using an item marks the mode as waiting, and raising a skill sets a flag of its own; both
    // are checked right after sending, without an answer.
    EXPECT_EQ(m_mode.m_requestWait, 1);
    m_mode.SendMsg(CGameMode::kMsgRaiseSkill, 28);
    EXPECT_EQ(m_mode.m_skillRaisePending, 1);
}

struct GameMsgNoLayoutCase {
    int32_t message;
    const char* request;
};

TEST_F(CGameModeMessagesTest, RequestsWithoutALayoutAreLoggedAndNotSent) {
    const std::vector<GameMsgNoLayoutCase> cases = {
        {46, "give chat room owner"}, {47, "kick from chat room"}, {48, "leave chat room"},
        {73, "stop attack"},
        {76, "inventory to cart"},    {77, "cart to inventory"},   {80, "release mount"},
        {87, "equip ammunition"},
        {121, "identify item"},       {123, "use card"},           {124, "compose card"},
        {130, "make item"},           {33, "emotion ended"},       {86, "skill cast visual"},
        {95, "ground object query"},
    };
    for (const GameMsgNoLayoutCase& row : cases) {
        SCOPED_TRACE(row.message);
        EXPECT_FALSE(m_mode.WasRequestNotImplemented(row.request));
        m_mode.SendMsg(row.message, 1, 2, 3);
        // Sent twice, so that a repeated request is seen to send nothing either, also after its
        // name has been noted.
        m_mode.SendMsg(row.message, 1, 2, 3);
        EXPECT_TRUE(m_mode.WasRequestNotImplemented(row.request));
    }
    EXPECT_TRUE(Sent().empty());
}

// A skill record as the skill lists keep it: id, target kind, level.
CSkillInfo GameMsgSkill(int32_t id, int32_t type, int32_t level) {
    // Starts from a complete record and changes just the three fields that matter to these tests.
    CSkillInfo skill = CSkillInfo::MakeFull();
    skill.m_id = id;
    // The kinds used below: 0 cannot be used at all, 1 waits for a click on an actor, 2 for a
    // click on a cell, and 4 acts on the caster at once.
    skill.m_type = type;
    skill.m_level = level;
    return skill;
}

TEST_F(CGameModeMessagesTest, ASkillOnTheCasterIsUsedAtOnceOnTheOwnAccount) {
    GetClientState().m_aid = 2000001;
    // Learned at level 3 but asked for at level 2, so the packet shows which of the two levels was
    // taken.
    const CSkillInfo heal = GameMsgSkill(28, 4, 3);
    m_mode.SendMsg(CGameMode::kMsgUseGrantedSkill, reinterpret_cast<intptr_t>(&heal), 2);
    ASSERT_EQ(Sent().size(), 1u);
    // 0x0438: level 2 (the level asked for), skill 28, the own account.
    EXPECT_EQ(Sent().back(), (GameMsgBytes{0x38, 0x04, 2, 0, 28, 0, 0x81, 0x84, 0x1E, 0x00}));
    // Nothing is left to aim at, so the next click belongs to the ordinary handling.
    EXPECT_FALSE(m_mode.IsAimingSkill());
    // Level 0 asks for the skill's own level.
    m_mode.SendMsg(CGameMode::kMsgUseGrantedSkill, reinterpret_cast<intptr_t>(&heal), 0);
    ASSERT_EQ(Sent().size(), 2u);
    // Byte 2 is the low byte of the level field, right after the packet id.
    EXPECT_EQ(Sent().back()[2], 3);
}

TEST_F(CGameModeMessagesTest, ASkillOnAnActorWaitsForTheClickOnItsTarget) {
    const CSkillInfo bolt = GameMsgSkill(19, 1, 1);
    m_mode.SendMsg(CGameMode::kMsgUseGrantedSkill, reinterpret_cast<intptr_t>(&bolt), 1);
    // The message alone just starts the aim; the packet follows with the click.
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(m_mode.IsAimingSkill());
    // A click on the ground gives the aim up; nothing is sent.
    EXPECT_TRUE(m_mode.AimSkillAtCell(10, 20));
    // The click was used up, as the returned true says, although it hit no valid target. The skill
    // must be chosen again to be cast, which the next message does.
    EXPECT_FALSE(m_mode.IsAimingSkill());
    EXPECT_TRUE(Sent().empty());

    m_mode.SendMsg(CGameMode::kMsgUseGrantedSkill, reinterpret_cast<intptr_t>(&bolt), 1);
    EXPECT_TRUE(m_mode.AimSkillAtActor(120001));
    ASSERT_EQ(Sent().size(), 1u);
    // 120001 is 0x0001D4C1, so the target leaves as C1 D4 01 00, after level 1 and skill 19.
    EXPECT_EQ(Sent().back(), (GameMsgBytes{0x38, 0x04, 1, 0, 19, 0, 0xC1, 0xD4, 0x01, 0x00}));
    // The aim is spent: the next click is an ordinary one.
    EXPECT_FALSE(m_mode.AimSkillAtActor(120001));
}

TEST_F(CGameModeMessagesTest, AGroundSkillGoesToTheClickedCellAndACancelEndsTheAim) {
    const CSkillInfo wall = GameMsgSkill(12, 2, 4);
    m_mode.SendMsg(CGameMode::kMsgUseGrantedSkill, reinterpret_cast<intptr_t>(&wall), 4);
    EXPECT_FALSE(m_mode.AimSkillAtActor(120001)) << "a ground skill is not aimed at an actor";
    // The refused click on an actor left the aim in place; this one on a cell completes it without
    // choosing the skill again.
    EXPECT_TRUE(m_mode.AimSkillAtCell(100, 200));
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent().back(), (GameMsgBytes{0x66, 0x03, 4, 0, 12, 0, 100, 0, 200, 0}));

    m_mode.SendMsg(CGameMode::kMsgUseGrantedSkill, reinterpret_cast<intptr_t>(&wall), 4);
    // Cancelling ends the aim for ground skills as well, before any cell has been clicked.
    m_mode.SendMsg(CGameMode::kMsgIntentCancelled, 0);
    EXPECT_FALSE(m_mode.IsAimingSkill());
}

TEST_F(CGameModeMessagesTest, PassiveAndUnlearnedSkillsAreNeverUsed) {
    // Level 10 does not help: the kind 0 alone rules the skill out.
    const CSkillInfo passive = GameMsgSkill(2, 0, 10);
    // Level 0 is what makes this skill unlearned. Asking for level 0 means the skill's own level,
    // which is 0 too, so there is nothing to send.
    const CSkillInfo unlearned = GameMsgSkill(28, 4, 0);
    m_mode.SendMsg(CGameMode::kMsgUseGrantedSkill, reinterpret_cast<intptr_t>(&passive), 10);
    m_mode.SendMsg(CGameMode::kMsgUseGrantedSkill, reinterpret_cast<intptr_t>(&unlearned), 0);
    // A null record must be accepted and ignored like the other two.
    m_mode.SendMsg(CGameMode::kMsgUseGrantedSkill, 0, 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(m_mode.IsAimingSkill());
}

TEST_F(CGameModeMessagesTest, MessageWithoutAHandlerDoesNothing) {
    // Returns 0 and must leave no packet and no window, even with arguments that look meaningful.
    EXPECT_EQ(m_mode.SendMsg(CGameMode::kMsgNoHandler, 28, GameMsgText("text")), 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(g_windowMgr.GetWindowList().empty());
}

TEST_F(CGameModeMessagesTest, MusicSwitchStartsTheRequestedMusicOrStopsIt) {
    // The file has to exist under the name that is requested below, in the folder that the
    // fixture's file service reads.
    testkit::WriteDiskFile(m_client.File("bgm/01.mp3"), std::string(16, '\0'));
    platform::NullSoundMixer mixer;
    testkit::ScopedServices sound{platform::Services{.sound = &mixer}};
    SoundSetup setup;
    setup.soundMode = CSoundMgr::kMode2D;
    ASSERT_TRUE(CSoundMgr::CreateInstance(setup));
    CSoundMgr& manager = *CSoundMgr::GetInstance();
    // Music is off while it is requested, so nothing plays yet and the current name stays empty.
    manager.SetBgmOn(false);
    manager.PlayBgmByName("bgm/01.mp3");
    EXPECT_EQ(manager.GetCurrentBgmName(), "");

    manager.SetBgmOn(true);
    // Turning the music on is followed by this message, which starts the piece asked for earlier;
    // the test does not name it again.
    m_mode.SendMsg(CGameMode::kMsgMusicSwitched);
    EXPECT_EQ(manager.GetCurrentBgmName(), "bgm/01.mp3");

    manager.SetBgmOn(false);
    // The same message stops the music when the switch is off, so its effect depends on the switch
    // and not on an argument.
    m_mode.SendMsg(CGameMode::kMsgMusicSwitched);
    EXPECT_EQ(manager.GetCurrentBgmName(), "");
    // The manager goes before the mixer, a local of this test that it was set up with.
    CSoundMgr::DestroyInstance();
}

// The item drag: a ground drop sends the dragged index with the count, the
// end of the drag clears it, and a material is taken up by its id text.
TEST_F(CGameModeMessagesTest, ItemDragDropsEndsAndTakesUpMaterials) {
    ITEM_RECORD potion;
    potion.m_index = 7;
    potion.SetItemId(501);
    potion.m_count = 4;
    potion.m_identified = 1;
    // The inventory must hold the item, since a material is later looked up there by its id text
    // and has to yield index 7.
    GetClientState().m_itemList = {potion};

    m_mode.BeginItemDrag(1, potion, 4, -1);
    // The drag covers 4 pieces and the message asks for 3: the count sent is that of the message.
    m_mode.SendMsg(CGameMode::kMsgDropDraggedItem, 3, 0, 0, 0);
    m_mode.SendMsg(CGameMode::kMsgDropDraggedItem, 0, 0, 0, 0);  // nothing to drop
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], (GameMsgBytes{0x63, 0x03, 7, 0, 3, 0}));

    m_mode.SendMsg(CGameMode::kMsgEndItemDrag, 0, 0, 0, 0);
    EXPECT_EQ(m_mode.m_dragItemInfo.ItemIndex(), 0);
    EXPECT_EQ(m_mode.m_dragItemInfo.Count(), 0);
    EXPECT_EQ(m_mode.GetCursorType(), 0);
    // The index was reset by the end of the drag, so a drop with a valid count has no item to
    // send.
    m_mode.SendMsg(CGameMode::kMsgDropDraggedItem, 3, 0, 0, 0);  // no drag: nothing
    EXPECT_EQ(Sent().size(), 1u);

    m_mode.SendMsg(CGameMode::kMsgTakeMaterial, reinterpret_cast<intptr_t>("501"), 0, 0, 0);
    // A material that has been taken up carries 14 in this value; the drop outside the windows
    // sets it back to 0.
    EXPECT_EQ(m_mode.m_dragItemInfo.values[7], 14);
    EXPECT_EQ(m_mode.m_dragItemInfo.ItemIndex(), 7);
    EXPECT_EQ(m_mode.m_dragItemInfo.IdText(), "501");
    m_mode.SendMsg(CGameMode::kMsgDropOutsideWindows, 0, 0, 0, 0);
    EXPECT_EQ(m_mode.m_dragItemInfo.values[7], 0);
    // The fixture does not clear the inventory list, so the test does.
    GetClientState().m_itemList.clear();
}

// The current mode of the mode host, passing every message to the test's game mode.
class GameMsgForwardingMode : public CMode {
public:
    // Keeps a reference to the target and owns the body. The mode host gets a new one of these for
    // each run, while the target belongs to the fixture and outlives them all.
    GameMsgForwardingMode(CGameMode& target, std::function<void()> body)
        : m_target(target), m_body(std::move(body)) {}

    int Run() override {
        m_body();
        // Called after the body, so that the host's Run comes back to the test when the work is
        // done.
        g_modeHost.StopRunning();
        return 1;
    }
    // Windows talk to the host's current mode, which is this object during a run. Passing the
    // return value on keeps the windows' view of the answer unchanged.
    intptr_t SendMsg(int message, intptr_t arg1, intptr_t arg2, intptr_t arg3, intptr_t arg4) override {
        return m_target.SendMsg(message, arg1, arg2, arg3, arg4);
    }

private:
    CGameMode& m_target;
    std::function<void()> m_body;
};

struct GameMsgTypedLineCase {
    const char* name;
    const char* whisperName;
    std::string typed;
    GameMsgBytes expected;
};

// The player's line leaves the chat window through the game mode as public
// chat "name : text" or as a whisper; a line longer than the input is cut.
TEST_F(CGameModeMessagesTest, TypedChatLinesLeaveAsPublicChatOrWhisperPackets) {
    // 70 of the 100 typed letters are left. The packet has 4 bytes of header, 5 for "Me : ", the
    // 70 letters and a zero, which is the 80 in its length field.
    const std::string cut(70, 'x');
    const std::vector<GameMsgTypedLineCase> cases = {
        {"public chat", "", "hello", GameMsgJoin({{0xF3, 0x00, 15, 0x00}, GameMsgField("Me : hello", 11)})},
        {"whisper", "Bob", "psst",
         GameMsgJoin({{0x96, 0x00, 33, 0x00}, GameMsgField("Bob", 24), GameMsgField("psst", 5)})},
        {"a line longer than the input", "", std::string(100, 'x'),
         GameMsgJoin({{0xF3, 0x00, 80, 0x00}, GameMsgField("Me : " + cut, 76)})},
    };
    // The lists of chat tabs and detached chats are global; emptied, they cannot influence the
    // chat window made next.
    GetClientState().m_chatTabList.clear();
    GetClientState().m_detachedChatList.clear();
    auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.MakeWindow(UIWindowMgr::kChatWnd));
    ASSERT_NE(chat, nullptr);
    for (const GameMsgTypedLineCase& row : cases) {
        SCOPED_TRACE(row.name);
        const size_t before = Sent().size();
        // The factory and the body capture locals of this loop by reference. That holds because
        // the run ends, and the factory is replaced, before the row does.
        g_modeHost.SetModeFactory([&](int) -> std::unique_ptr<CMode> {
            return std::make_unique<GameMsgForwardingMode>(m_mode, [&] {
                // Set for every row, also to an empty text: the window is shared, and the "Bob" of
                // the whisper row would turn the following line into another whisper.
                chat->GetWhisperInput()->SetText(row.whisperName);
                chat->GetChatInput()->SetText(row.typed.c_str());
                // Presses send through the window's own command, so cutting the line and choosing
                // between chat and whisper happen as they do for a typed line.
                chat->SendMsg(nullptr, UINewChatWnd::kMsgCommand, UINewChatWnd::kIdSend);
            });
        });
        // Makes the forwarding mode through the factory and runs it; the chat line has been
        // handled when this returns.
        g_modeHost.Run(MODE_GAME, "test.rsw");
        // Drops the factory with its references to the finished row before the host is reset.
        g_modeHost.SetModeFactory({});
        g_modeHost.Reset();
        ASSERT_EQ(Sent().size(), before + 1);
        EXPECT_EQ(Sent().back(), row.expected);
    }
    GetClientState().m_chatTabList.clear();
}

}  // namespace

namespace {

struct GameExitDialogCase {
    const char* name;
    int32_t windowId;
    int32_t buttonId;
    // A list of packets in sending order, because one button press can cause more than one.
    std::vector<GameMsgBytes> expected;
};

// The quit and restart dialogs, made by the window manager, reach the map
// server through the game mode: a restart request 0x00B2 with its kind in
// one byte (0 restart, 1 character selection), or a quit request 0x018A with
// a 16-bit zero. Leaving the restart dialog for the character selection also
// closes the roulette window, whose closing sends 0x0A1D.
TEST_F(CGameModeMessagesTest, QuitAndRestartDialogButtonsSendTheRestartAndQuitRequests) {
    // A button id has its meaning within its dialog: 205 restarts in window 19 but leads to the
    // character selection in window 48. The second packet of the selection appears for window 19
    // and not for window 48.
    const std::vector<GameExitDialogCase> cases = {
        {"restart dialog: restart", 19, 205, {{0xB2, 0x00, 0x00}}},
        {"restart dialog: character selection", 19, 237, {{0xB2, 0x00, 0x01}, {0x1D, 0x0A}}},
        {"restart dialog: quit", 19, 236, {{0x8A, 0x01, 0x00, 0x00}}},
        {"quit dialog: character selection", 48, 205, {{0xB2, 0x00, 0x01}}},
        {"quit dialog: quit", 48, 206, {{0x8A, 0x01, 0x00, 0x00}}},
    };
    for (const GameExitDialogCase& row : cases) {
        SCOPED_TRACE(row.name);
        const size_t before = Sent().size();
        g_modeHost.SetModeFactory([&](int) -> std::unique_ptr<CMode> {
            return std::make_unique<GameMsgForwardingMode>(m_mode, [&] {
                // Made inside the run, so that the dialog and its button find the forwarding mode
                // as the current one.
                UIWindow* dialog = g_windowMgr.MakeWindow(row.windowId);
                // A failure here leaves just the body; the mode still stops the host afterwards,
                // and the comparison of packets below fails in turn.
                ASSERT_NE(dialog, nullptr);
                dialog->SendMsg(nullptr, kWndMsgCommand, row.buttonId);
            });
        });
        g_modeHost.Run(MODE_GAME, "test.rsw");
        g_modeHost.SetModeFactory({});
        g_modeHost.Reset();
        // Copies everything added by this row, so an extra packet is noticed as well as a missing
        // one.
        const std::vector<GameMsgBytes> sent(Sent().begin() + static_cast<std::ptrdiff_t>(before), Sent().end());
        EXPECT_EQ(sent, row.expected);
        // The dialog has to close itself on the press; the test does not remove it, and the next
        // row may open the same window id again.
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(row.windowId));
    }
}

}  // namespace
