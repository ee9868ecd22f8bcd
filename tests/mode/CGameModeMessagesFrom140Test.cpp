/*
 * Drives a CGameMode through numbered messages and checks what comes out: bytes on a fake
 * map-server socket, chat lines, message boxes, open windows and client state. SendMsg takes
 * word-sized arguments, so numbers go in as they are and records, texts and ids go in as pointers
 * cast to intptr_t. The fixture connects in SetUp; a test then prepares global state, sends
 * messages and drains the socket with TakeSent, so bytes left undrained show up in the next check.
 * Client state, window manager, mode host and replay manager are shared by the whole process, and
 * TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/CFontTable.h"
#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "app/LaunchSettings.h"
#include "data/CBarterMarketItemMgr.h"
#include "data/CExpandedBarterMarketItemMgr.h"
#include "data/ItemRecord.h"
#include "mode/CGameMode.h"
#include "mode/CLoginMode.h"
#include "mode/packets/GameRequestLists.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "packets/LoginPacketTestSupport.h"
#include "support/FakeSocket.h"
#include "support/FakeTextRasterizer.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/basic/UITalkboxTrapInputWnd.h"
#include "ui/windows/chat/CMannerFilter.h"

namespace {

using logintest::Bytes;
using logintest::Hex;

// One message and the bytes it sends.
struct UpperRequestRow {
    const char* what;
    int32_t message;
    // The three arguments are plain numbers or addresses, depending on the message. An address
    // must stay valid until SendMsg returns, so rows point at literals, file-level constants or
    // locals of the test.
    intptr_t a;
    intptr_t b;
    intptr_t c;
    const char* expected;  // hex of the bytes sent
};

// The game mode on a fake map-server connection (sent ids are not
// scrambled), a message table that reads "m<i>", and a manual clock.
class UpperMessagesTest : public logintest::MessageTableTest {
protected:
    // The connection is made after the base fixture is up, and the peer is fetched after Connect,
    // since it is the far end of that very connection. A failed ASSERT leaves SetUp at once, so
    // m_peer may then still be null in TearDown.
    void SetUp() override {
        MessageTableTest::SetUp();
        // Kept because messages 141 and 281 overwrite this process-wide setting; TearDown writes
        // the old value back.
        m_savedFirstSubState = GetLaunchSettings().loginFirstSubState;
        ASSERT_TRUE(CMorConnection::CreateInstance());
        CMorConnection::GetInstance()->SetKeySource([] { return 0; });
        ASSERT_TRUE(CMorConnection::GetInstance()->Connect({"127.0.0.1", 5121, ""}));
        m_peer = m_sockets.LastPeer();
        m_clock.AdvanceMilliseconds(50'000);
        // Drops lines queued before the test, so that TakeChatLines returns just what the test
        // itself caused.
        g_windowMgr.TakePendingChatLines();
    }
    // Undoes every global the tests write to, so that their order does not matter. A new test that
    // changes another field of the client state has to add it here or reset it itself.
    void TearDown() override {
        CMorConnection::DestroyInstance();
        g_windowMgr.RemoveAllWindows();
        // The fonts go while m_rasterizer, a member of this fixture, still exists; kept longer,
        // they would outlive the rasterizer that the services point to.
        CFontTable::DestroyInstance();
        g_windowMgr.TakePendingChatLines();
        g_modeHost.Reset();
        CReplayMgr::GetInstance().Reset();
        GetLaunchSettings().loginFirstSubState = m_savedFirstSubState;
        CClientState& state = GetClientState();
        state.m_partyName.clear();
        state.m_charName.clear();
        state.m_partyList.clear();
        state.m_minEffect = 0;
        state.m_minEffectBase = 0;
        state.m_shortCutSlots = {};
        state.m_shortCutSlots2 = {};
        state.m_quickSlots = {};
        state.ClearShopItemLists();
        state.m_merchantPurchaseItemList.clear();
        state.m_itemList.clear();
        state.m_equipItems = {};
        state.m_swapEquipItems = {};
        state.m_swapCostumeItems = {};
        // Runs after every test, though just the barter test creates the two managers, so a
        // missing instance has to be acceptable here.
        CBarterMarketItemMgr::DestroyInstance();
        CExpandedBarterMarketItemMgr::DestroyInstance();
        // The base fixture was set up first and is therefore taken down last.
        MessageTableTest::TearDown();
    }

    // Everything sent since the last call.
    Bytes TakeSent() {
        // The bytes are copied before the writes are cleared. Packets sent between two calls come
        // back joined without a separator, as in the expected "CE0A 0700 9C0A" of the set exchange
        // test.
        Bytes sent = m_peer->SentBytes();
        m_peer->writes.clear();
        return sent;
    }

    // Taking the lines empties the pending list, so a line is seen by one check. Only the text is
    // kept; other properties of a line are not compared.
    std::vector<std::string> TakeChatLines() {
        std::vector<std::string> texts;
        for (const auto& line : g_windowMgr.TakePendingChatLines()) texts.push_back(line.text);
        return texts;
    }

    // The texts of the message boxes among the windows, bottom to top.
    static std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        // The bare windows made by OpenPlainWindow fail the cast and are skipped.
        for (UIWindow* window : g_windowMgr.GetWindowList())
            if (auto* box = dynamic_cast<UIMessageBox*>(window)) texts.push_back(box->m_shownText);
        return texts;
    }

    // Sends the message of each row and expects exactly its bytes (nothing
    // for an empty text).
    template <size_t N>
    void ExpectRowsSend(const UpperRequestRow (&rows)[N]) {
        // The rows run in order on the same m_mode and the same client state. Whatever a row
        // changes is still in place for the next one, so the order of a table can matter.
        for (const UpperRequestRow& row : rows) {
            SCOPED_TRACE(row.what);
            m_mode.SendMsg(row.message, row.a, row.b, row.c);
            EXPECT_EQ(TakeSent(), Hex(row.expected));
        }
    }

    // Registers a plain window under `id`, as if that window were open.
    void OpenPlainWindow(int32_t id) {
        // There is no delete here: the raw pointer is handed to g_windowMgr, and TearDown removes
        // the windows through it.
        auto* window = new UIWindow();
        g_windowMgr.AddWindow(window);
        // AddWindow alone puts the window into the list; the registration ties it to the id that
        // IsWindowOpen and GetWindow are asked for.
        g_windowMgr.RegisterWindow(id, window);
    }

    // The factory and the rasterizer stand before m_socketServices, which stores their addresses.
    // Members are destroyed in reverse order, so the services go first.
    testkit::FakeSocketFactory m_sockets;
    testkit::FakeTextRasterizer m_rasterizer;
    testkit::ScopedServices m_socketServices{
        platform::Services{.text = &m_rasterizer, .sockets = &m_sockets}};
    std::shared_ptr<testkit::FakePeer> m_peer;
    // Built before SetUp creates the connection, so the mode has to look the connection up when it
    // sends, not when it is constructed.
    CGameMode m_mode;
    int32_t m_savedFirstSubState = 0;
};

// Rows pass the addresses of these two ids. Four different bytes make a wrong byte order visible:
// 0x0A0B0C0D leaves as 0D 0C 0B 0A.
const uint32_t kUpperAccountId = 0x0A0B0C0D;
const uint32_t kUpperCharacterId = 0x01020304;

TEST_F(UpperMessagesTest, RequestsWithALayoutLeaveAsTheirBytes) {
    // Messages 167 and 173 send these two kept ids. The 7 that their rows pass as first argument
    // appears nowhere in the bytes.
    m_mode.m_keptRequestIds = {0x11, 0x22};
    // Goes out in the ban request, message 152, as 11 22 33 44; that message's own argument gives
    // just the minutes.
    m_mode.m_contextMenuAccountId = 0x44332211;
    // The founding request, message 168, takes the name from here: 9 letters and 15 zeros fill its
    // 24-byte field.
    GetClientState().m_partyName = "Wanderers";
    ITEM_RECORD setItem;
    setItem.m_index = 0x0105;
    const auto accountPointer = reinterpret_cast<intptr_t>(&kUpperAccountId);
    const auto characterPointer = reinterpret_cast<intptr_t>(&kUpperCharacterId);
    // Some values are fitted before they leave. Minutes are held between 0 and 30000: 600 is
    // 0x0258 and leaves as 58 02, 99999 becomes 0x7530, -5 becomes 0. A cash shop tab of 10
    // passes, while 11 and -1 become 0. A mail id is taken as a signed 32-bit value and widened to
    // 64 bits, so -2 and 0xFFFFFFFE give the same eight bytes. Message 265 takes account and
    // character but sends the character id first.
    const UpperRequestRow rows[] = {
        {"value", 149, 0x12345678, 0, 0, "9F01 78563412"},
        {"ban given, minutes kept", 152, 600, 0, 0, "4901 11223344 01 5802"},
        {"ban given, minutes above the limit", 152, 99999, 0, 0, "4901 11223344 01 3075"},
        {"ban given, negative minutes", 152, -5, 0, 0, "4901 11223344 01 0000"},
        {"marriage answer", 167, 7, 1, 0, "E301 11000000 22000000 01000000"},
        {"adoption answer", 173, 7, 0, 0, "F701 11000000 22000000 00000000"},
        {"party founded", 168, 0, 1, 0, "E801 57616E646572657273 000000000000000000000000000000 01 00"},
        {"friend refused", 175, 0x10, 0x20, 0, "0802 10000000 20000000 00000000"},
        {"designation", 190, 3, 0, 0, "5402 03"},
        {"read mail", 194, -2, 2, 0, "EA09 02 FEFFFFFFFFFFFFFF"},
        {"read mail, id given unsigned", 194, 0xFFFFFFFE, 2, 0, "EA09 02 FEFFFFFFFFFFFFFF"},
        {"delete mail", 196, 9, 1, 0, "F509 01 0900000000000000"},
        {"take mail item", 195, 4, 7, 0, "040A 0400 0700"},
        {"take all mail items", 294, 4, 0, 0, "060A 0400 0000"},
        {"leave the point shop", 250, 0, 0, 0, "9202"},
        {"party rules", 259, 1, 0, 1, "D707 01000000 00 01"},
        {"character answer, accepted", 264, 0x55, 2, accountPointer, "F80A 55000000 0D0C0B0A 01"},
        {"character query", 265, accountPointer, characterPointer, 0, "E60A 04030201 0D0C0B0A"},
        {"friend name query", 268, reinterpret_cast<intptr_t>("Mira"), 0, 0,
         "080A 4D697261 0000000000000000000000000000000000000000"},
        {"browse a buying shop", 272, 0x99, 0, 0, "1708 99000000"},
        {"confirm value", 282, 5, 0, 0, "B508 05000000"},
        {"leave the para shop", 292, 0, 0, 0, "D809"},
        {"equip from the set", 305, reinterpret_cast<intptr_t>(&setItem), 0, 0, "CE0A 0501"},
        {"points", 306, 0, 0, 0, "CF02 03000000"},
        {"barter closed", 309, 0, 0, 0, "120B"},
        {"expanded barter closed", 322, 0, 0, 0, "580B"},
        {"castle information", 315, 4, 0, 0, "280B 04"},
        {"castle teleport", 316, 4, 0, 0, "2C0B 04"},
        {"account tool closed", 319, 0, 0, 0, "510B"},
        {"cash shop tab", 323, 10, 0, 0, "6D0B 0A000000"},
        {"cash shop tab out of range", 323, 11, 0, 0, "6D0B 00000000"},
        {"cash shop negative tab", 323, -1, 0, 0, "6D0B 00000000"},
    };
    ExpectRowsSend(rows);
}

// The pet requests: hatch {u16 inventory index}, command {u8 command},
// rename {name[24]} with the name always ending in a NUL inside its field.
TEST_F(UpperMessagesTest, PetRequestsSendTheirPlainLayouts) {
    // A name may have at most 23 bytes in its 24-byte field. "Slimy" is followed by 19 zeros, 23
    // letters by one, and 24 letters are refused instead of being cut. The index is 16 bits wide,
    // low byte first: 300 is 0x012C and leaves as 2C 01.
    const UpperRequestRow rows[] = {
        {"hatch the egg at index 5", 146, 5, 0, 0, "A701 0500"},
        {"hatch the egg at index 300", 146, 300, 0, 0, "A701 2C01"},
        {"feed", 150, 1, 0, 0, "A101 01"},
        {"performance", 150, 2, 0, 0, "A101 02"},
        {"return to the egg", 150, 3, 0, 0, "A101 03"},
        {"take off the accessory", 150, 4, 0, 0, "A101 04"},
        {"rename", 145, reinterpret_cast<intptr_t>("Slimy"), 0, 0,
         "A501 536C696D79 00000000000000000000000000000000000000"},
        {"rename with 23 bytes", 145, reinterpret_cast<intptr_t>("abcdefghijklmnopqrstuvw"), 0, 0,
         "A501 6162636465666768696A6B6C6D6E6F7071727374757677 00"},
        {"rename with 24 bytes leaves no room for the NUL", 145,
         reinterpret_cast<intptr_t>("abcdefghijklmnopqrstuvwx"), 0, 0, ""},
        {"rename without a name", 145, 0, 0, 0, ""},
    };
    ExpectRowsSend(rows);
}

TEST_F(UpperMessagesTest, RefusedRequestsSendNothing) {
    // Message 316 looks at one byte of its argument, so 256 counts as 0 and is refused like 0.
    // Shortcut slots end at 37, which the shortcut test below does send. The null pointers here
    // must be noticed before they are read.
    const UpperRequestRow rows[] = {
        {"castle 0", 315, 0, 0, 0, ""},
        {"castle 256 is castle 0", 316, 256, 0, 0, ""},
        {"friend name of 24 characters", 268, reinterpret_cast<intptr_t>("abcdefghijklmnopqrstuvwx"), 0, 0,
         ""},
        {"character answer without an account", 264, 1, 1, 0, ""},
        {"character query without ids", 265, 0, 0, 0, ""},
        {"equip from the set without an item", 305, 0, 0, 0, ""},
        {"NPC text for an NPC that is not in the world", 164, 4242, reinterpret_cast<intptr_t>("hi"), 0, ""},
        {"NPC text without a text", 164, 0, 0, 0, ""},
        {"shortcut slot out of range", 313, 38, 0, 0, ""},
        {"shortcut slot below 0", 313, -1, 0, 0, ""},
    };
    ExpectRowsSend(rows);
    // All rows together leave one box. Text 531 is also what a party invitation with a
    // 24-character name shows; the remaining refusals are silent.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"m531"});
}

TEST_F(UpperMessagesTest, MailIsSentUnlessItHoldsARefusedWord) {
    GetClientState().m_charName = "Me";
    // Stands for the compose window. It has to be open, because its closing is what adds the
    // second packet, 030A.
    OpenPlainWindow(264);
    const QUORO_SEND_INFO mail{0x01020304, "You", "Hi", "Body", -1};
    m_mode.SendMsg(192, reinterpret_cast<intptr_t>(&mail));
    // The length 0x004C is 76: 4 bytes of header, two names of 24, eight FF bytes for the -1, two
    // 16-bit text lengths, a 4-byte id, then 3 and 5 bytes of text. Both text lengths count the
    // closing zero, so "Hi" gives 3 and "Body" gives 5. The receiver's name comes first, then the
    // player's own.
    const Bytes you = logintest::Field("You", 24);
    const Bytes me = logintest::Field("Me", 24);
    // The mail, then the window manager's notice that the compose window closed.
    EXPECT_EQ(TakeSent(),
              logintest::Join({Hex("6E0A 4C00"), you, me,
                               Hex("FFFFFFFFFFFFFFFF 0300 0500 04030201 486900 426F647900"), Hex("030A")}));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(264));

    // The mail that was sent closed the window, so it is opened again to see that a refusal leaves
    // it alone.
    OpenPlainWindow(264);
    // The filter finds a word inside a longer one: "od" stops the mail because of "Body".
    CMannerFilter::GetInstance().AddWord("od");
    m_mode.SendMsg(192, reinterpret_cast<intptr_t>(&mail));
    // The filter is one shared instance and TearDown does not touch it, so the word must go before
    // a check can end the test.
    CMannerFilter::GetInstance().ClearWords();
    EXPECT_EQ(TakeSent(), Bytes{});
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(264));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"m3028"});
}

// The trap text window's request: the opener's skill id, cell and level
// with the text cut to 20 bytes; a refused word stops it with a box.
TEST_F(UpperMessagesTest, GroundSkillTextIsCutAndStoppedByARefusedWord) {
    TrapTextRequest request;
    // The values are skill 0x0102, cell 0x30 and 0x40, and level 5. The packet puts the level
    // first: 05 00, then 02 01, 30 00, 40 00.
    request.values = {0x0102, 0x30, 0x40, 5};
    request.text = "a text longer than twenty bytes";
    m_mode.SendMsg(131, reinterpret_cast<intptr_t>(&request));
    // Twenty bytes reach up to the "t" of "twenty". The text then fills its field completely and
    // has no closing zero; the shorter text below is padded with 18 zeros.
    EXPECT_EQ(TakeSent(), Hex("6703 0500 0201 3000 4000 612074657874206C6F6E676572207468616E2074"));

    request.text = "hi";
    m_mode.SendMsg(131, reinterpret_cast<intptr_t>(&request));
    EXPECT_EQ(TakeSent(), Hex("6703 0500 0201 3000 4000 6869 000000000000000000000000000000000000"));

    // Only the 20 bytes that would leave are looked at.
    request.text = "a text longer than twenty bytes";
    // "twenty" begins at the 20th byte, so just its first letter is left after the cut and the
    // word is not found. The request leaves in full: 10 bytes of header and values plus 20 of
    // text.
    CMannerFilter::GetInstance().AddWord("twenty");
    m_mode.SendMsg(131, reinterpret_cast<intptr_t>(&request));
    EXPECT_EQ(TakeSent().size(), 30u);
    // "longer" fills bytes 8 to 13 of the text, inside the part that is sent, and so stops the
    // request.
    CMannerFilter::GetInstance().AddWord("longer");
    m_mode.SendMsg(131, reinterpret_cast<intptr_t>(&request));
    CMannerFilter::GetInstance().ClearWords();
    EXPECT_EQ(TakeSent(), Bytes{});
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"m50"});

    m_mode.SendMsg(131, 0);
    EXPECT_EQ(TakeSent(), Bytes{});
}

TEST_F(UpperMessagesTest, NpcTextIsCutAndCarriesItsLength) {
    // Id 0 is sent without an NPC of that id in a world, whereas the unknown id 4242 is refused in
    // the test above. The length 0x0C is 8 bytes of header and id plus "yes" and its zero.
    m_mode.SendMsg(164, 0, reinterpret_cast<intptr_t>("yes"), 0);
    EXPECT_EQ(TakeSent(), Hex("D501 0C00 00000000 79657300"));

    // The link text, when given, is sent in place of the text.
    m_mode.SendMsg(164, 0, reinterpret_cast<intptr_t>("plain"), reinterpret_cast<intptr_t>("ab"));
    EXPECT_EQ(TakeSent(), Hex("D501 0B00 00000000 616200"));

    const std::string longText(400, 'x');
    m_mode.SendMsg(164, 0, reinterpret_cast<intptr_t>(longText.c_str()), 0);
    const Bytes sent = TakeSent();
    // Of the 400 letters 361 are sent, followed by a zero: 8 + 361 + 1 = 370 bytes, the number the
    // length field must hold too. The ASSERT also guards the indexing below against a shorter
    // packet.
    ASSERT_EQ(sent.size(), 8u + 361u + 1u);
    EXPECT_EQ(sent[2] | (sent[3] << 8), 370);
    EXPECT_EQ(sent[8 + 360], 'x');
    EXPECT_EQ(sent.back(), 0);
}

TEST_F(UpperMessagesTest, ShortcutChangeSendsTheSlotOfItsBank) {
    CClientState& state = GetClientState();
    // Slot 3 is filled in both banks with different contents, so reading the wrong bank would show
    // in the bytes.
    state.m_shortCutSlots[3] = SHORTCUT_SLOT{1, 0x0102, 9};
    state.m_shortCutSlots2[3] = SHORTCUT_SLOT{0, 0x0C0B0A09, 1};
    // Slot number 37 reads entry 1 here, so the quick slots are counted from 36 on. The packet
    // carries the number as it was given, 0x25, not the entry.
    state.m_quickSlots[1] = SHORTCUT_SLOT{1, 0x30, 2};
    const UpperRequestRow rows[] = {
        {"bank 0", 313, 3, 0, 0, "210B 0000 0300 01 02010000 0900"},
        {"bank 1", 313, 3, 1, 0, "210B 0100 0300 00 090A0B0C 0100"},
        {"quick slot", 313, 37, 0, 0, "210B 0000 2500 01 30000000 0200"},
    };
    ExpectRowsSend(rows);
}

TEST_F(UpperMessagesTest, RequestsWithoutALayoutAreLoggedAndNotSent) {
    // The names are the keys under which CGameMode notes a request it cannot send; they must match
    // its spelling exactly.
    const std::pair<int32_t, const char*> rows[] = {
        {153, "make arrows"},
        {154, "cart style"},
        {163, "auto spell"},
        {174, "repair"},
        {176, "friend remove"},
        {182, "weapon refine"},
        {184, "homunculus command"},
        {185, "homunculus rename"},
        {186, "mercenary command"},
        {207, "make item"},
        {253, "equipment open setting"},
        {256, "spell with kind"},
        {260, "party leader menu"},
        {270, "close buying shop"},
        {271, "open buying shop"},
        {296, "open vending shop"},
        {297, "withdraw vending shop"},
        {298, "open placed buying shop"},
        {299, "withdraw buying shop"},
        {301, "close placed shop"},
        {311, "inventory expansion yes"},
        {312, "inventory expansion no"},
        {140, "guild member name"},
        {148, "pet talk"},
        {172, "left the guild"},
        {293, "mail send failed"},
    };
    for (const auto& [message, name] : rows) {
        SCOPED_TRACE(name);
        // Checked before sending, so that a name already noted by an earlier row cannot make this
        // row pass.
        EXPECT_FALSE(m_mode.WasRequestNotImplemented(name));
        // 1, 2 and 3 are not valid addresses. A handler that starts to read one of its arguments
        // as a pointer would crash here, so such a row then needs real data.
        m_mode.SendMsg(message, 1, 2, 3);
        EXPECT_TRUE(m_mode.WasRequestNotImplemented(name));
        EXPECT_EQ(TakeSent(), Bytes{});
    }
}

TEST_F(UpperMessagesTest, WholeSetExchangeWaitsTenSeconds) {
    m_mode.SendMsg(304);
    EXPECT_EQ(TakeSent(), Hex("9C0A"));

    m_clock.AdvanceMilliseconds(2500);
    m_mode.SendMsg(304);
    ITEM_RECORD item;
    item.m_index = 7;
    m_mode.SendMsg(305, reinterpret_cast<intptr_t>(&item));
    EXPECT_EQ(TakeSent(), Bytes{});
    // 2.5 of the 10 seconds are over and 7.5 remain, which is shown rounded up as 8 in front of
    // the message text. Both the exchange, 304, and the equip from the set, 305, are held back
    // with this line.
    EXPECT_EQ(TakeChatLines(), (std::vector<std::string>{"8m3230", "8m3230"}));

    // Equipping from the set does not start a new pause.
    m_clock.AdvanceMilliseconds(7500);
    // Exactly 10000 ms after the first exchange both pass, so the end of the pause belongs to the
    // allowed time. Had 305 begun a pause of its own, the 304 right behind it would be missing
    // from the bytes.
    m_mode.SendMsg(305, reinterpret_cast<intptr_t>(&item));
    m_mode.SendMsg(304);
    EXPECT_EQ(TakeSent(), Hex("CE0A 0700 9C0A"));
}

TEST_F(UpperMessagesTest, ExchangeListWaitsFiveSeconds) {
    m_mode.SendMsg(320);
    m_clock.AdvanceMilliseconds(4999);
    m_mode.SendMsg(320);
    // Two messages, one packet: the second came 1 ms too early. The remaining millisecond is
    // rounded up to "1" in the chat line.
    EXPECT_EQ(TakeSent(), Hex("4C0B"));
    EXPECT_EQ(TakeChatLines(), std::vector<std::string>{"1m3230"});
    // Brings the distance to exactly 5000 ms. The attempt that was refused did not start the pause
    // anew.
    m_clock.AdvanceMilliseconds(1);
    m_mode.SendMsg(320);
    EXPECT_EQ(TakeSent(), Hex("4C0B"));
}

TEST_F(UpperMessagesTest, CashShopIsNotAskedForOverAShopWindow) {
    // Each of these windows must block the request by itself, so they are opened one at a time and
    // removed again before the next.
    for (const int32_t window : {22, 23, 24, 184, 334, 341}) {
        SCOPED_TRACE(window);
        OpenPlainWindow(window);
        m_mode.SendMsg(323, 1);
        EXPECT_EQ(TakeSent(), Bytes{});
        g_windowMgr.RemoveAllWindows();
    }
    // The same message with no window open, which shows that the windows caused the silence above
    // and not the argument.
    m_mode.SendMsg(323, 1);
    EXPECT_EQ(TakeSent(), Hex("6D0B 01000000"));
}

TEST_F(UpperMessagesTest, BrowsedShopWindowsCloseWhenTheOwnerLeaves) {
    // Window 22 is opened along with the others as a counterexample: it must survive message 245.
    for (const int32_t window : {43, 44, 12, 177, 178, 179, 22}) OpenPlainWindow(window);
    m_mode.SendMsg(245);
    for (const int32_t window : {43, 44, 12, 177, 178, 179})
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(window)) << window;
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(22));
}

TEST_F(UpperMessagesTest, PartyNameIsKeptOnlyWithoutAParty) {
    OpenPlainWindow(207);
    m_mode.SendMsg(285, reinterpret_cast<intptr_t>("Wanderers"));
    EXPECT_EQ(GetClientState().m_partyName, "Wanderers");
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(207));

    // One entry, even an empty one, counts as having a party. From here on neither a new name nor
    // a null one may replace the name kept above.
    GetClientState().m_partyList.emplace_back();
    m_mode.SendMsg(285, reinterpret_cast<intptr_t>("Others"));
    m_mode.SendMsg(285, 0);
    EXPECT_EQ(GetClientState().m_partyName, "Wanderers");
}

TEST_F(UpperMessagesTest, GuildMemberMarksAreSetAndRemoved) {
    m_mode.SendMsg(170, 5, 100, 120);
    m_mode.SendMsg(170, 6, 1, 2);
    m_mode.SendMsg(170, 5, 101, 121);
    m_mode.SendMsg(171, 6);
    m_mode.SendMsg(171, 99);
    // Mark 5 was set twice and holds its later position, mark 6 was removed, and removing 99,
    // which was not set, changes nothing.
    const std::map<int32_t, std::pair<int32_t, int32_t>> expected{{5, {101, 121}}};
    EXPECT_EQ(m_mode.m_guildMemberMarks, expected);
}

TEST_F(UpperMessagesTest, MinimalEffectsToggle) {
    CClientState& state = GetClientState();
    // Both fields switch together, and each switch adds its own chat line: 687 for on, 688 for
    // off.
    m_mode.SendMsg(904);
    EXPECT_EQ(state.m_minEffect, 1);
    EXPECT_EQ(state.m_minEffectBase, 1);
    m_mode.SendMsg(904);
    EXPECT_EQ(state.m_minEffect, 0);
    EXPECT_EQ(state.m_minEffectBase, 0);
    EXPECT_EQ(TakeChatLines(), (std::vector<std::string>{"m687", "m688"}));
}

TEST_F(UpperMessagesTest, LeavingForTheLoginModePicksItsStep) {
    m_mode.SendMsg(141);
    EXPECT_EQ(g_modeHost.GetNextModeType(), MODE_LOGIN);
    EXPECT_STREQ(g_modeHost.GetNextWorldName(), "login.rsw");
    EXPECT_EQ(GetLaunchSettings().loginFirstSubState, CLoginMode::kSubStateAccountLogin);

    // Forgets the mode change asked for by message 141; otherwise the check after message 281
    // would pass on the old request.
    g_modeHost.Reset();
    CReplayMgr::GetInstance().Play();
    m_mode.SendMsg(281);
    EXPECT_EQ(CReplayMgr::GetInstance().GetSpeedMode(), 1);
    EXPECT_EQ(g_modeHost.GetNextModeType(), MODE_LOGIN);
    EXPECT_EQ(GetLaunchSettings().loginFirstSubState, CLoginMode::kSubStateReplayList);
}

TEST_F(UpperMessagesTest, ReplayControlsReachThePlayer) {
    CReplayMgr& replay = CReplayMgr::GetInstance();
    struct Row {
        int32_t message;
        int32_t mode;
        float speed;
    };
    // The rows build on one another. Speed doubles from 1 to 2 to 4, is halved to 2, stays 2 under
    // message 277 and returns to 1 with 278, so a row cannot be moved or dropped alone.
    const Row rows[] = {
        {276, 7, 1.0f}, {279, 7, 2.0f}, {279, 7, 4.0f}, {280, 7, 2.0f}, {277, 6, 2.0f}, {278, 6, 1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        m_mode.SendMsg(row.message);
        EXPECT_EQ(replay.GetSpeedMode(), row.mode);
        EXPECT_FLOAT_EQ(replay.GetSpeed(), row.speed);
    }
}

// An item record of a shop or inventory list.
ITEM_RECORD UpperListItem(int32_t index, int32_t itemId, int32_t count) {
    ITEM_RECORD item;
    item.m_index = index;
    item.SetItemId(itemId);
    item.m_count = count;
    return item;
}

TEST_F(UpperMessagesTest, ShopListsLeaveAsOnePacketAndAreCleared) {
    CClientState& state = GetClientState();
    // Index, id and count differ between the two entries, so that swapped fields or a swapped
    // order change the bytes.
    const std::list<ITEM_RECORD> twoItems{UpperListItem(2, 0x0201, 3), UpperListItem(0x0105, 0x0A0B0C0D, 1)};
    struct Row {
        const char* what;
        int32_t message;
        intptr_t a;
        intptr_t b;
        std::list<ITEM_RECORD>* list;
        const char* expected;
        bool listsCleared;
    };
    // The second field is the packet's length. Points: 10 + 2 x 6 = 22 (0x16). Purchase by id: 4 +
    // 2 x 8 = 20. Purchase by index: 4 + 2 x 10 = 24, with the index added to each entry. An
    // accepted exchange has 12 + 2 x 4 = 20 bytes, a declined one just the 12 without entries.
    const Row rows[] = {
        {"points", 249, 500, 0, &state.m_purchaseItemList,
         "8802 1600 F4010000 0200 0300 01020000 0100 0D0C0B0A", true},
        {"para purchase by id", 262, 0, 0, &state.m_purchaseItemList,
         "D609 1400 01020000 03000000 0D0C0B0A 01000000", true},
        {"para purchase by index", 263, 0, 0, &state.m_purchaseItemList,
         "AA0A 1800 01020000 03000000 0200 0D0C0B0A 01000000 0501", true},
        {"exchange accepted", 266, 7, 0, &state.m_sellItemList,
         "E407 1400 07000000 01000000 0200 0300 0501 0100", true},
        {"exchange declined", 267, 7, 0, &state.m_sellItemList, "E407 0C00 07000000 00000000", false},
        {"buying shop sale", 273, 0x11, 0x22, &state.m_merchantPurchaseItemList,
         "1908 1C00 11000000 22000000 0200 01020000 0300 0501 0D0C0B0A 0100", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        *row.list = twoItems;
        m_mode.SendMsg(row.message, row.a, row.b);
        EXPECT_EQ(TakeSent(), Hex(row.expected));
        EXPECT_EQ(row.list->empty(), row.listsCleared);
        // The declined exchange and the buying shop sale leave their list filled, so it is emptied
        // by hand.
        row.list->clear();
    }
}

TEST_F(UpperMessagesTest, EmptyShopListsSendNothing) {
    OpenPlainWindow(255);
    OpenPlainWindow(254);
    CClientState& state = GetClientState();
    // Gives the shop list something to lose; without an entry the last check would hold even if
    // nothing were cleared.
    state.m_shopItemList = {UpperListItem(1, 501, 1)};
    // The purchase lists are empty, and this test creates no barter manager for 308 and 321, so
    // those two must also cope with that.
    for (const int32_t message : {249, 262, 263, 266, 273, 308, 321}) {
        SCOPED_TRACE(message);
        m_mode.SendMsg(message, 1, 2);
        EXPECT_EQ(TakeSent(), Bytes{});
    }
    // The empty para purchase closed its windows and the lists.
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(255));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(254));
    EXPECT_TRUE(state.m_shopItemList.empty());
}

TEST_F(UpperMessagesTest, ParaPurchaseHidesItsWindowAndClosesTheShop) {
    OpenPlainWindow(255);
    OpenPlainWindow(254);
    OpenPlainWindow(12);
    // With an entry in the list the purchase really goes out. Window 255 is then hidden but stays
    // open, while the empty purchase in the test above closes it.
    GetClientState().m_purchaseItemList = {UpperListItem(1, 501, 1)};
    m_mode.SendMsg(262);
    ASSERT_TRUE(g_windowMgr.IsWindowOpen(255));
    EXPECT_EQ(g_windowMgr.GetWindow(255)->m_isShown, 0);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(254));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(12));
}

TEST_F(UpperMessagesTest, BarterPurchasesNameTheMaterialStack) {
    ASSERT_TRUE(CBarterMarketItemMgr::CreateInstance());
    CBarterMarketItemMgr& barter = *CBarterMarketItemMgr::GetInstance();
    BarterItemEntry held;
    held.itemIdText = "1201";
    held.count = 5;
    held.materialId = 909;
    held.shopIndex = 3;
    // A copy of the first entry with another id, material and shop position. It must be made
    // before the counts are lowered below.
    BarterItemEntry notHeld = held;
    notHeld.itemIdText = "1202";
    notHeld.materialId = 910;
    notHeld.shopIndex = 4;
    barter.AddMarketEntry(held);
    barter.AddMarketEntry(notHeld);
    // The same record now states how many pieces are bought, 2 of the 5 on offer, before it moves
    // to the purchase list.
    held.count = 2;
    notHeld.count = 1;
    barter.MoveToPurchase(held);
    barter.MoveToPurchase(notHeld);
    // Material 909 lies at inventory index 0x21, which the first entry sends as 21 00. Material
    // 910 is not held, and its entry sends FF FF instead. The length is 4 + 2 x 14 = 32 (0x20).
    GetClientState().m_itemList = {UpperListItem(0x21, 909, 40)};
    m_mode.SendMsg(308);
    EXPECT_EQ(TakeSent(), Hex("0F0B 2000 B1040000 02000000 2100 03000000 B2040000 01000000 FFFF 04000000"));

    ASSERT_TRUE(CExpandedBarterMarketItemMgr::CreateInstance());
    CExpandedBarterMarketItemMgr& expanded = *CExpandedBarterMarketItemMgr::GetInstance();
    ExpandedBarterItemEntry line;
    line.itemIdText = "1203";
    line.count = 9;
    line.shopIndex = 6;
    expanded.AddMarketEntry(line);
    line.count = 4;
    expanded.MoveToPurchase(line);
    m_mode.SendMsg(321);
    // This request puts the shop position, 6, before the count, 4, while the plain barter above
    // sends the count first. One entry has 12 bytes, so the length is 16.
    EXPECT_EQ(TakeSent(), Hex("570B 1000 B3040000 06000000 04000000"));
}

TEST_F(UpperMessagesTest, SwapSetTakesOnlyIdentifiedWearableItemsOnce) {
    CClientState& state = GetClientState();
    ITEM_RECORD helm = UpperListItem(0x0105, 2301, 1);
    helm.m_identified = 1;
    helm.m_wearMask = 0x100;
    // Wearable but not marked as identified, which alone must be enough to refuse it.
    ITEM_RECORD unknown = UpperListItem(6, 2302, 1);
    unknown.m_wearMask = 0x100;
    // Identified but without a wear mask, so the location given in the message does not help it.
    ITEM_RECORD potion = UpperListItem(7, 501, 1);
    potion.m_identified = 1;
    ITEM_RECORD worn = UpperListItem(8, 2303, 1);
    worn.m_identified = 1;
    worn.m_wearMask = 0x20;
    ITEM_RECORD inSet = UpperListItem(9, 2304, 1);
    inSet.m_identified = 1;
    inSet.m_wearMask = 0x10;
    ITEM_RECORD costume = UpperListItem(0x0A, 19500, 1);
    costume.m_identified = 1;
    costume.m_wearMask = 0x400;
    state.m_itemList = {helm, unknown, potion, inSet, costume};
    // This item is missing from the inventory list on purpose: message 302 must find it among the
    // worn items.
    state.m_equipItems[2] = worn;
    state.m_swapEquipItems[4] = inSet;
    state.m_swapCostumeItems[1] = costume;
    // Message 302 takes an inventory index and a location, 303 a position and whether it belongs
    // to the costume set. Position 4 holds index 9, costume position 1 holds index 0x0A. Sending
    // the removal does not empty the position here: the costume is still refused as part of the
    // set afterwards.
    const UpperRequestRow rows[] = {
        {"from the inventory", 302, 0x0105, 0x100, 0, "970A 0501 00010000"},
        {"from the worn items", 302, 8, 0x20, 0, "970A 0800 20000000"},
        {"unidentified", 302, 6, 0x100, 0, ""},
        {"no location", 302, 7, 0x100, 0, ""},
        {"already in the set", 302, 9, 0x10, 0, ""},
        {"unknown index", 302, 99, 0x10, 0, ""},
        {"taken out of the set", 303, 4, 0, 0, "990A 0900"},
        {"taken out of the costume set", 303, 1, 1, 0, "990A 0A00"},
        {"an item of the costume set", 302, 0x0A, 0x400, 0, ""},
        {"an empty position", 303, 5, 0, 0, ""},
        {"a position outside the set", 303, 400, 0, 0, ""},
        {"a negative position", 303, -1, 0, 0, ""},
    };
    ExpectRowsSend(rows);
}

TEST_F(UpperMessagesTest, RandomLinesAreSaidInThePlayersName) {
    CClientState& state = GetClientState();
    state.m_charName = "Mira";
    // These lines end in CR LF and those of the other files in LF; neither ending may reach the
    // chat text.
    WriteDataFile("DC_scream.txt", "first\r\nsecond\r\nthird\r\n");
    WriteDataFile("BA_frostjoke.txt", "cold one\n");
    WriteDataFile("english/DC_scream.txt", "english first\nenglish second\n");
    // The draws choose the line counted from 0: 1 gives the second line, 114 + 2 the third, 0 the
    // first. Draw 50 on a file of one line gives no text at all, so a draw is not wrapped to the
    // number of lines the file has.
    testkit::ScriptedRandom random{1, 114 + 2, 0, 50, 1};
    testkit::ScopedServices randomService{platform::Services{.random = &random}};
    m_mode.SendMsg(165, 0);  // line 2
    m_mode.SendMsg(165, 0);  // line 3
    m_mode.SendMsg(165, 1);  // line 1
    m_mode.SendMsg(165, 1);  // line 51: past the end of the file
    m_mode.SendMsg(165, 2);  // no such file
    const auto chat = [](const std::string& text) {
        Bytes packet = Hex("F300 0000");
        packet.insert(packet.end(), text.begin(), text.end());
        packet.push_back(0);
        // Fills in just the low byte of the length, which is enough while an expected packet stays
        // below 256 bytes.
        packet[2] = static_cast<uint8_t>(packet.size());
        return packet;
    };
    // Five messages, three packets: the draw past the end and the missing file say nothing.
    EXPECT_EQ(TakeSent(),
              logintest::Join({chat("Mira : second"), chat("Mira : third"), chat("Mira : cold one")}));

    state.m_serviceType = 10;
    m_mode.SendMsg(165, 0);  // line 2 of the English file
    // Set back before the check, because this field is not among those the fixture's TearDown
    // resets.
    state.m_serviceType = 0;
    EXPECT_EQ(TakeSent(), chat("Mira : english second"));
}

TEST_F(UpperMessagesTest, ShopListsBeyondTheLimitAreNotSent) {
    // 12 + 8 x 255 = 2052 bytes: over the 2048-byte limit of a sale.
    auto& merchant = GetClientState().m_merchantPurchaseItemList;
    merchant.assign(255, UpperListItem(2, 501, 1));
    m_mode.SendMsg(273, 1, 2);
    EXPECT_EQ(TakeSent(), Bytes{});
    // The refused sale left the list as it was. With 254 entries it needs 12 + 8 x 254 = 2044
    // bytes and fits.
    merchant.pop_back();
    m_mode.SendMsg(273, 1, 2);
    EXPECT_EQ(TakeSent().size(), 2044u);
}

}  // namespace
