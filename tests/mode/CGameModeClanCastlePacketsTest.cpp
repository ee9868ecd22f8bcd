/*
 * Feeds clan and castle packets to a game mode and checks what they leave in the clan store, the
 * castle list, the chat lines and the messages sent to windows. The fixture sets up a message
 * table on disk, a recording chat window and a world with a player. Tests build raw bytes with the
 * packet writer, pass them through Handle and compare short text summaries. The stores, the window
 * manager and the message table are global, so the fixture resets them around a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "PacketHandlerTestSupport.h"
#include "world/CWorld.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "data/CClanInfoMgr.h"
#include "data/CGuildInfoStore.h"
#include "mode/CGameMode.h"
#include "platform/PosixFileSystem.h"
#include "script/CLuaBridge.h"
#include "script/MsgStr.h"
#include "support/DiskFiles.h"
#include "support/FakeServerConnection.h"
#include "support/FakeTextRasterizer.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "support/TestPacketWriter.h"
#include "ui/ScreenFixture.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/chat/UINewChatWnd.h"

namespace {

using ClanBytes = std::vector<uint8_t>;
using CPkt = testkit::TestPacketWriter;

constexpr int32_t kCcClanWnd = 237;
constexpr int32_t kCcGuildInfoWnd = 60;
// Being a constexpr 7, this can initialise the uint32_t guild fields of the case table in braces
// without a narrowing error.
constexpr int32_t kCcGuildId = 7;

// The chat window's lines as "text|colour|kind" (colour in hex).
class ClanChatLogWnd : public UIWindow {
public:
    // The log is borrowed. It has to outlive the window, which the fixture ensures by removing all
    // windows in its destructor body, before its vectors are destroyed.
    explicit ClanChatLogWnd(std::vector<std::string>* log) : m_log(log) {}
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t /*a4*/) override {
        if (message != UINewChatWnd::kMsgAddLine) return 0;
        std::ostringstream line;
        // a1 carries a pointer to zero-terminated text, copied into the line here. Switching back
        // to decimal before a3 matters: kind 20 would otherwise read "14" in the expected lines.
        line << reinterpret_cast<const char*>(a1) << '|' << std::hex << a2 << std::dec << '|' << a3;
        m_log->push_back(line.str());
        return 0;
    }

private:
    std::vector<std::string>* m_log;
};

// A window that writes "id:message" into a log that outlives it.
class ClanRecordingWnd : public UIWindow {
public:
    ClanRecordingWnd(int32_t id, std::vector<std::string>* log) : m_windowId(id), m_log(log) {}
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t /*a1*/, intptr_t /*a2*/, intptr_t /*a3*/,
                     intptr_t /*a4*/) override {
        // Logs any message, so a test that compares the whole log also proves that nothing else
        // was sent. Message 60 to window 237 reads "237:60".
        m_log->push_back(std::to_string(m_windowId) + ":" + std::to_string(message));
        return 0;
    }

private:
    int32_t m_windowId;
    std::vector<std::string>* m_log;
};

// Message i reads "M<i>"; the castle state text takes its five values.
std::string ClanMessageTable() {
    std::string table;
    // Fills every index up to kMsgStringCount, so a wrong message id shows up as a wrong number in
    // the text. Entry 1090 becomes "M1090#", where the # ends the entry and is not part of the
    // loaded text.
    for (int32_t id = 0; id < kMsgStringCount; ++id)
        table += "M" + std::to_string(id) + (id == 3632 ? " %s %d/%d %d/%d" : "") + "#\r\n";
    return table;
}

// A game mode on a fake connection with a world, the player's character in
// guild 7, a recording chat window, the clan store and the message table.
class ClanCastlePacketsTest : public ::testing::Test {
protected:
    ClanCastlePacketsTest() {
        // Windows left by an earlier test would otherwise receive this test's messages.
        g_windowMgr.RemoveAllWindows();
        // The file must be on disk before the load, and the file service must already point to the
        // temp folder. The member initialisers have done that by the time this body runs.
        testkit::WriteDiskFile(m_client.File("data/msgStringTable.txt"), ClanMessageTable());
        LoadMsgStringTable();
        auto* chat = new ClanChatLogWnd(&m_lines);
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, chat);
        g_windowMgr.AddWindow(chat);
        m_world.CreatePlayer();
        // The castle change handler compares the ids in its packet with this guild, so the cases
        // for 7 depend on it.
        m_world.GetPlayer()->SetGuildId(kCcGuildId);
        m_mode.m_world = &m_world;
        CClanInfoMgr::CreateInstance();
        g_guildInfoStore.ClearCastles();
    }
    ~ClanCastlePacketsTest() override {
        // m_world is declared after m_mode and is therefore destroyed first. Clearing the pointer
        // keeps the mode from holding a dead world while it is destroyed itself.
        m_mode.m_world = nullptr;
        g_windowMgr.RemoveAllWindows();
        CClanInfoMgr::DestroyInstance();
        g_guildInfoStore.ClearCastles();
        // The castle information test points this at a Lua bridge on its own stack, which no later
        // test may reach.
        GetClientState().m_luaState = nullptr;
        // Loading an emptied table stops the "M<i>" texts from leaking into tests that run later
        // in the same process.
        testkit::WriteDiskFile(m_client.File("data/msgStringTable.txt"), "");
        LoadMsgStringTable();
    }

    void Handle(const ClanBytes& packet) {
        packethandlertest::CallPacketHandler(m_mode, packet, static_cast<int32_t>(packet.size()));
    }

    // Call this just before the packet of interest: the window logs from then on, and messages
    // sent earlier are not seen.
    void Record(int32_t id) {
        auto* window = new ClanRecordingWnd(id, &m_windowLog);
        g_windowMgr.RegisterWindow(id, window);
        g_windowMgr.AddWindow(window);
    }

    static CClanInfoMgr& Clan() { return *CClanInfoMgr::GetInstance(); }

    // "kind:name," for each relation name in order.
    static std::string Relations() {
        // The comma after each entry makes an empty list read "" and keeps the order of names
        // visible in one comparison.
        std::string out;
        for (const auto& [kind, name] : Clan().m_relationNames) out += std::to_string(kind) + ":" + name + ",";
        return out;
    }

    static std::vector<int32_t> Castles() {
        return {g_guildInfoStore.m_castleIds.begin(), g_guildInfoStore.m_castleIds.end()};
    }

    // The order of these members matters. The file system takes the temp folder's path, the
    // services take pointers to the clock, files and text, and the world takes the mode's address.
    // Each must exist before its user and outlive it. The code page is carried over from the
    // services already installed.
    testkit::ScreenFixture m_screen{800, 600};
    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::ManualClock m_clock{10'000'000, 50'000};
    testkit::FakeTextRasterizer m_text;
    testkit::ScopedServices m_services{platform::Services{
        .clock = &m_clock, .files = &m_files, .text = &m_text, .codePage = platform::GetServices().codePage}};
    testkit::FakeServerConnection m_server;
    CGameMode m_mode;
    CWorld m_world{&m_mode};
    std::vector<std::string> m_lines;
    std::vector<std::string> m_windowLog;
};

// 0x098A: clan id, name[24], master[24], text[16], counts A and B, then
// A + B names of 24 bytes.
CPkt ClanInfoHead(const std::string& name, uint8_t first, uint8_t second) {
    // The counts are written as given and not checked against the names the caller appends, which
    // lets a test claim more names than it sends. The head is 2 + 2 + 4 + 24 + 24 + 16 + 1 + 1 =
    // 74 bytes.
    CPkt packet(0x098A);
    packet.Var().U32(42).Field(name, 24).Field("Master", 24).Field("Motto", 16).U8(first).U8(second);
    return packet;
}

TEST_F(ClanCastlePacketsTest, ClanInformationFillsTheStoreAndRefreshesTheClanWindow) {
    Record(kCcClanWnd);
    // A relation left from before must be gone afterwards: the packet replaces the list and does
    // not add to it.
    Clan().m_relationNames.emplace_back(0, "Old");
    const std::string name23(23, 'a');
    CPkt packet = ClanInfoHead("Sword Clan", 2, 1);
    packet.Field("Shield Clan", 24).Field(name23, 24).Raw(std::string(24, 'b'));
    Handle(packet.Bytes());
    EXPECT_TRUE(Clan().m_hasClan);
    EXPECT_EQ(Clan().m_clanId, 42);
    EXPECT_EQ(Clan().m_clanName, "Sword Clan");
    EXPECT_EQ(Clan().m_clanMaster, "Master");
    EXPECT_EQ(Clan().m_clanText, "Motto");
    // Two names of the first group, one of the second; a name filling its
    // whole field keeps 23 characters.
    EXPECT_EQ(Relations(), "0:Shield Clan,0:" + name23 + ",1:" + std::string(23, 'b') + ",");
    EXPECT_EQ(m_windowLog, std::vector<std::string>{"237:60"});
}

// Texts that fill their whole field keep one byte less: 23, 23 and 15.
TEST_F(ClanCastlePacketsTest, ClanTextsWithoutTerminatorKeepOneByteLessThanTheirField) {
    // Built by hand with Raw so that no field holds a zero byte. A reader that looked for a
    // terminator would run on into the next field.
    CPkt packet(0x098A);
    packet.Var().U32(1).Raw(std::string(24, 'n')).Raw(std::string(24, 'm')).Raw(std::string(16, 't')).U8(0).U8(0);
    Handle(packet.Bytes());
    EXPECT_EQ(Clan().m_clanName, std::string(23, 'n'));
    EXPECT_EQ(Clan().m_clanMaster, std::string(23, 'm'));
    EXPECT_EQ(Clan().m_clanText, std::string(15, 't'));
}

// Counts that claim more names than the packet holds add only those there.
TEST_F(ClanCastlePacketsTest, RelationCountsPastThePacketEndAddOnlyTheNamesHeld) {
    // The head claims 253 names, or 6072 bytes, while one name of 24 bytes follows. The reader has
    // to stop at the packet's end, not at the counts.
    CPkt packet = ClanInfoHead("Sword Clan", 3, 250);
    packet.Field("Only", 24);
    Handle(packet.Bytes());
    EXPECT_EQ(Relations(), "0:Only,");
}

TEST_F(ClanCastlePacketsTest, CountersAreWidenedWithoutSign) {
    // 0xFFFF has its top bit set, so widening it through a signed 16-bit value would give -1 in
    // place of 65535.
    Handle(CPkt(0x0988).U16(0xFFFF).U16(2).Bytes());
    EXPECT_EQ(Clan().m_counter1, 65535);
    EXPECT_EQ(Clan().m_counter2, 2);
}

TEST_F(ClanCastlePacketsTest, LeavingTheClanEmptiesTheStoreAndClearsTheCharactersClanStatus) {
    CPkt info = ClanInfoHead("Sword Clan", 1, 0);
    info.Field("Shield Clan", 24);
    Handle(info.Bytes());
    // Set to non-zero values first, so that the zeros checked below can come only from the leaving
    // packet.
    m_world.GetPlayer()->SetStatus696(1, 5);
    // Registered after the clan information was handled, so the log holds the message of the
    // leaving packet alone.
    Record(kCcClanWnd);
    Handle(CPkt(0x0989).Bytes());
    EXPECT_FALSE(Clan().m_hasClan);
    EXPECT_EQ(Clan().m_clanId, 0);
    EXPECT_EQ(Clan().m_clanName, "");
    EXPECT_EQ(Relations(), "");
    EXPECT_EQ(m_world.GetPlayer()->m_status696Flag, 0);
    EXPECT_EQ(m_world.GetPlayer()->m_status696Value, 0);
    EXPECT_EQ(m_windowLog, std::vector<std::string>{"237:60"});
}

// 0x098E: length, 24 bytes not read, then the text; at most 220 text bytes.
ClanBytes ClanChat(const std::string& text) { return CPkt(0x098E).Var().Zeros(24).Raw(text).Bytes(); }

TEST_F(ClanCastlePacketsTest, ClanChatOfAtMost220BytesIsShownUnlessSwitchedOff) {
    const std::string longest(219, 'c');
    // The 28 bytes before the text plus 219 letters and a zero make 248, the longest accepted. The
    // next packet has 221 text bytes and adds no line.
    Handle(ClanChat(longest + std::string(1, '\0')));  // length 248
    Handle(ClanChat(longest + "cc"));                  // length 249
    EXPECT_EQ(m_lines, std::vector<std::string>{longest + "|b4b4ff|20"});
    // 2 + 2 + 23 bytes make 27, one less than the 28 that come before the text, and the length
    // field agrees with that size.
    const ClanBytes tooShort = CPkt(0x098E).U16(27).Zeros(23).Bytes();
    packethandlertest::CallPacketHandler(m_mode, tooShort, 27);
    m_lines.clear();
    m_mode.m_clanChatHidden = 1;
    Handle(ClanChat("hello"));
    EXPECT_TRUE(m_lines.empty());
}

TEST_F(ClanCastlePacketsTest, TheCastleListIsReplacedAndKeepsEachIdOnce) {
    // Castle 9 is not in the packet, so it must vanish. The repeated 5 keeps its first place, and
    // the result stays in packet order, not sorted.
    g_guildInfoStore.AddCastle(9);
    Handle(CPkt(0x0B27).Var().U8(5).U8(3).U8(5).Bytes());
    EXPECT_EQ(Castles(), (std::vector<int32_t>{5, 3}));
    // A packet with no ids is valid and means an empty list.
    Handle(CPkt(0x0B27).Var().Bytes());
    EXPECT_TRUE(Castles().empty());
}

// One change of castle 4. `after` is compared in order, so it also fixes where an added castle
// goes: at the end.
struct CastleChangeCase {
    const char* what;
    uint32_t firstGuild;
    uint32_t secondGuild;
    std::vector<uint8_t> before;
    std::vector<int32_t> after;
};

// Castle 4 changes hands; the player's guild is 7.
TEST_F(ClanCastlePacketsTest, ACastleChangeUpdatesTheListByThePlayersGuild) {
    // If the first id is the player's guild, castle 4 leaves the list: {2, 4} becomes {2}. If the
    // second id is, the list stays as it was. With neither, the castle is added unless it is
    // already there, so {2} becomes {2, 4} and {4, 2} is unchanged.
    const std::vector<CastleChangeCase> cases = {
        {"first id is the player's guild", kCcGuildId, 9, {2, 4}, {2}},
        {"second id is the player's guild", 9, kCcGuildId, {2, 4}, {2, 4}},
        {"second id is the player's guild, castle not held", 9, kCcGuildId, {2}, {2}},
        {"neither id", 8, 9, {2}, {2, 4}},
        {"neither id, castle held", 8, 9, {4, 2}, {4, 2}},
    };
    for (const CastleChangeCase& row : cases) {
        SCOPED_TRACE(row.what);
        g_guildInfoStore.ClearCastles();
        for (uint8_t castle : row.before) g_guildInfoStore.AddCastle(castle);
        Handle(CPkt(0x0B2B).U8(4).U32(row.firstGuild).U32(row.secondGuild).Bytes());
        EXPECT_EQ(Castles(), row.after);
    }
    EXPECT_TRUE(m_windowLog.empty());
    // From here a guild information window exists, and a change sends it message 60 once.
    Record(kCcGuildInfoWnd);
    Handle(CPkt(0x0B2B).U8(4).U32(8).U32(9).Bytes());
    EXPECT_EQ(m_windowLog, std::vector<std::string>{"60:60"});
}

TEST_F(ClanCastlePacketsTest, CastleInformationShowsABoxOnlyWhileTheGuildInformationWindowIsOpen) {
    CLuaBridge lua;
    lua.Init();
    GetClientState().m_luaState = &lua;
    // luaL_dostring gives 0 on success. The script counts its calls, which shows whether the
    // handler asked for the castle's name at all.
    ASSERT_EQ(luaL_dostring(lua.GetState(),
                            "calls = 0\n"
                            "function get_agit_name(id) calls = calls + 1 return 'Castle' .. id end\n"),
              0);
    const ClanBytes info = CPkt(0x0B2D).U8(4).U32(10).U32(20).Bytes();
    Handle(info);
    // With the window closed the handler stops before the name lookup, not merely before making
    // the box.
    EXPECT_EQ(lua.GetGlobalNumber("calls"), 0);
    Record(kCcGuildInfoWnd);
    Handle(info);
    EXPECT_EQ(lua.GetGlobalNumber("calls"), 1);
    const auto& windows = g_windowMgr.GetWindowList();
    // The list also holds the chat and recording windows, so the box is picked out by its type.
    const auto box = std::find_if(windows.begin(), windows.end(), [](UIWindow* window) {
        return dynamic_cast<UIMessageBox*>(window) != nullptr;
    });
    ASSERT_NE(box, windows.end());
    // Name, second value / 100, first value / 100.
    EXPECT_EQ(static_cast<UIMessageBox*>(*box)->m_shownText, "M3632 Castle4 20/100 10/100");
    EXPECT_EQ((*box)->m_width, 250);
    EXPECT_EQ((*box)->m_height, 130);
}

TEST_F(ClanCastlePacketsTest, CastleNoticesOfKindsOneAndTwoAreRedLines) {
    // Kind 1 gives message 1090 and kind 2 gives 3633. The others add no line, including -1, which
    // travels as 0xFFFF in the 16-bit field.
    for (int32_t kind : {1, 2, 3, 0, -1}) Handle(CPkt(0x0B2E).U16(static_cast<uint32_t>(kind)).Bytes());
    EXPECT_EQ(m_lines, (std::vector<std::string>{"M1090|ff|0", "M3633|ff|0"}));
}

}  // namespace
