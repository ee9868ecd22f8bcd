/*
 * Feeds guild result packets to CGameMode and checks what they change: chat lines, the guild
 * store, open windows, shortcut slots and the guild ids of characters. The fixture loads a message
 * table whose texts show their own number and puts recording windows in place of the real ones, so
 * an expected line such as "M374|ffff00|4" names message, colour and kind. Most tests hand a
 * packet straight to its handler; the last one sends bytes through the connection and the mode's
 * dispatch. Store, client state, message table and window manager are global, so the fixture
 * resets them when it ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "PacketHandlerTestSupport.h"
#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "data/CGuildInfoStore.h"
#include "data/CPlayerNameDictionary.h"
#include "framework/CLanguage.h"
#include "mode/CGameMode.h"
#include "platform/PosixFileSystem.h"
#include "script/MsgStr.h"
#include "support/DiskFiles.h"
#include "support/FakeServerConnection.h"
#include "support/FakeTextRasterizer.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "support/TestPacketWriter.h"
#include "ui/ScreenFixture.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowIds.h"
#include "ui/windows/chat/UINewChatWnd.h"

namespace {

using GuildBytes = std::vector<uint8_t>;
using GPkt = testkit::TestPacketWriter;

// The player "Me": account 500, character 150001, in guild 7.
constexpr int32_t kGrOwnAid = 500;
constexpr int32_t kGrOwnGid = 150001;
constexpr int32_t kGrGuildId = 7;

// The chat window as the window manager feeds it: "show" when it is shown,
// "text|colour|kind" (colour in hex) for a line.
class GuildChatLogWnd : public UIWindow {
public:
    // The log belongs to the fixture, whose destructor removes the windows before its members, and
    // so the log, are destroyed.
    explicit GuildChatLogWnd(std::vector<std::string>* log) : m_log(log) {}
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t /*a4*/) override {
        if (message == UINewChatWnd::kMsgShown) m_log->emplace_back("show");
        if (message != UINewChatWnd::kMsgAddLine) return 0;
        // The text is copied at once, as only its address is passed. Hex output has no leading
        // zeros, so yellow 0x00FFFF reads "ffff" and red "ff"; the stream goes back to decimal for
        // the kind.
        std::ostringstream line;
        line << reinterpret_cast<const char*>(a1) << '|' << std::hex << a2 << std::dec << '|' << a3;
        m_log->push_back(line.str());
        return 0;
    }

private:
    std::vector<std::string>* m_log;
};

// A window that writes "id:message:a1" into a log that outlives it; with a
// text second argument (messages 73 and 74) also ":text".
class GuildRecordingWnd : public UIWindow {
public:
    GuildRecordingWnd(int32_t id, std::vector<std::string>* log) : m_windowId(id), m_log(log) {}
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t /*a3*/,
                     intptr_t /*a4*/) override {
        std::string entry = std::to_string(m_windowId) + ":" + std::to_string(message) + ":" + std::to_string(a1);
        // Only messages 73 and 74 carry a text address here. For another message the second
        // argument may be a plain number, and reading it as an address could crash.
        if (message == 73 || message == 74) entry += ":" + std::string(reinterpret_cast<const char*>(a2));
        m_log->push_back(entry);
        return 0;
    }

private:
    int32_t m_windowId;
    std::vector<std::string>* m_log;
};

// Message i reads "M<i>"; the texts formatted with a name, reason or text
// end in " %s".
std::string GuildMessageTable() {
    // Writes one entry for each message number, in order, closed by "#" and a line end; entry 374
    // is "M374#". Leaving one out would shift the texts after it.
    std::string table;
    for (int32_t id = 0; id < kMsgStringCount; ++id) {
        std::string text = "M" + std::to_string(id);
        // The placeholder makes the inserted text visible in the log: message 364 with Bob gives
        // "M364 Bob".
        for (int32_t formatted : {364, 365, 367, 370, 371, 387})
            if (id == formatted) text += " %s";
        if (id == 3632) text += " %s %d/%d %d/%d";
        table += text + "#\r\n";
    }
    return table;
}

// A 2-byte packet number and one result byte, 3 bytes in all.
GuildBytes ByteResult(uint16_t id, uint8_t result) { return GPkt(id).U8(result).Bytes(); }
// The result is 32 bits wide despite the name, so the packet has 6 bytes.
GuildBytes WordResult(uint16_t id, uint32_t result) { return GPkt(id).U32(result).Bytes(); }
// Names the member in a 24-byte field, followed by a 40-byte reason: 66 bytes with the packet
// number.
GuildBytes ByName(uint16_t id, const std::string& name, const std::string& reason) {
    return GPkt(id).Field(name, 24).Field(reason, 40).Bytes();
}
// Carries the character id instead of a name, so the handler has to look the name up to print it.
GuildBytes ById(uint16_t id, uint32_t characterId, const std::string& reason) {
    return GPkt(id).U32(characterId).Field(reason, 40).Bytes();
}
// The text follows the 4-byte head of number and length without a closing zero, so only the length
// word tells where it ends.
GuildBytes GuildChat(const std::string& text) { return GPkt(0x017F).Var().Raw(text).Bytes(); }

// A game mode on a fake map-server connection with a world of its own, the
// player's character in it, a recording chat window and the guild store
// holding guild 7 with the members Me, Bob (character 150002) and Cid
// (character 150003).
class GuildResultPacketsTest : public ::testing::Test {
protected:
    // The table file must be written before it is loaded, and the player's character must exist
    // before SetUpGuild gives it a guild. The chat window is registered under the id of the real
    // one, so the lines arrive in m_lines.
    GuildResultPacketsTest() {
        g_windowMgr.RemoveAllWindows();
        testkit::WriteDiskFile(m_client.File("data/msgStringTable.txt"), GuildMessageTable());
        LoadMsgStringTable();
        auto* chat = new GuildChatLogWnd(&m_lines);
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, chat);
        g_windowMgr.AddWindow(chat);
        CClientState& state = GetClientState();
        state.m_aid = kGrOwnAid;
        state.m_gid = kGrOwnGid;
        state.m_charName = "Me";
        m_world.CreatePlayer();
        m_mode.m_world = &m_world;
        SetUpGuild();
    }
    // Takes the world away from the mode first, then removes the windows while their logs still
    // exist. The message table is global, so it is loaded again from an empty file here, while the
    // temporary folder and file service are still alive.
    ~GuildResultPacketsTest() override {
        m_mode.m_world = nullptr;
        g_windowMgr.RemoveAllWindows();
        g_guildInfoStore.Clear();
        g_guildInfoStore.m_onlineCount = 0;
        g_guildInfoStore.m_masterId = 0;
        CClientState& state = GetClientState();
        state.m_aid = 0;
        state.m_gid = 0;
        state.m_charName.clear();
        state.m_chatHideOptions = {};
        testkit::WriteDiskFile(m_client.File("data/msgStringTable.txt"), "");
        LoadMsgStringTable();
    }

    // Guild 7 with its three members and castle 3; the player's character
    // shows the guild and the guild window is open.
    void SetUpGuild() {
        m_world.GetPlayer()->SetGuildId(kGrGuildId);
        g_guildInfoStore.Clear();
        g_guildInfoStore.m_guildId = kGrGuildId;
        g_guildInfoStore.m_guildName = "Knights";
        // Marks the member list as requested; with 0 here, departures and single member entries
        // leave the list alone.
        g_guildInfoStore.m_membersFlag = 1;
        g_guildInfoStore.AddMember({.accountId = kGrOwnAid, .charId = kGrOwnGid, .name = "Me"});
        g_guildInfoStore.AddMember({.accountId = 501, .charId = 150002, .name = "Bob"});
        g_guildInfoStore.AddMember({.accountId = 502, .charId = 150003, .name = "Cid"});
        g_guildInfoStore.AddCastle(3);
        // A row in which the player stays leaves the window open, so a new one is made only after
        // it was closed.
        if (!g_windowMgr.IsWindowOpen(kGuildTabWnd)) Record(kGuildTabWnd);
    }

    // Passes the full packet size as the received length; the test of short packets calls the
    // handler itself with one byte less.
    void Handle(const GuildBytes& packet) {
        packethandlertest::CallPacketHandler(m_mode, packet, static_cast<int32_t>(packet.size()));
    }

    // Registering under the id lets the window manager find the window for that id, and adding
    // puts it among the open ones.
    void Record(int32_t id) {
        auto* window = new GuildRecordingWnd(id, &m_windowLog);
        g_windowMgr.RegisterWindow(id, window);
        g_windowMgr.AddWindow(window);
    }

    // The names of the store's members, in order: "Me,Bob,".
    static std::string MemberNames() {
        std::string names;
        for (const CGuildInfoStore::Member& member : g_guildInfoStore.GetMemberList()) names += member.name + ",";
        return names;
    }

    testkit::ScreenFixture m_screen{800, 600};
    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::ManualClock m_clock{10'000'000, 50'000};
    testkit::FakeTextRasterizer m_text;
    // The services hold addresses of the members above, so they are declared after them. The code
    // page service is taken from the services in force before this object replaces them.
    testkit::ScopedServices m_services{platform::Services{
        .clock = &m_clock, .files = &m_files, .text = &m_text, .codePage = platform::GetServices().codePage}};
    testkit::FakeServerConnection m_server;
    CGameMode m_mode;
    // Declared after m_mode because it is given the mode's address.
    CWorld m_world{&m_mode};
    std::vector<std::string> m_lines;
    std::vector<std::string> m_windowLog;
};

struct GuildResultCase {
    const char* what;
    GuildBytes packet;
    // The complete log for the packet, in order; an empty list means that nothing may be printed.
    std::vector<std::string> lines;
};

// Red is 0x0000FF, yellow 0x00FFFF, cyan 0xFFFF00; kind 4 is the guild's.
TEST_F(GuildResultPacketsTest, ResultPacketsPrintTheirListedLines) {
    // Each packet type has its own list of results. A result outside it prints no line, but an
    // invitation result still shows the chat window, as the row for result 7 expects. Result 0 of
    // packet 0x015E is not in the table because it disbands the guild and has its own test.
    const std::vector<GuildResultCase> cases = {
        {"created", ByteResult(0x0167, 0), {"M374|ffff00|4"}},
        {"name taken", ByteResult(0x0167, 1), {"M375|ffff|4"}},
        {"creation refused 4", ByteResult(0x0167, 4), {"M2687|ffff|4"}},
        {"creation result not listed", ByteResult(0x0167, 5), {}},
        {"invited", ByteResult(0x0169, 2), {"show", "M380|ffff00|4"}},
        {"invitation refused", ByteResult(0x0169, 0), {"show", "M378|ff|4"}},
        {"invitation refused 4", ByteResult(0x0169, 4), {"show", "M2090|ff|4"}},
        {"invitation result not listed", ByteResult(0x0169, 7), {"show"}},
        {"alliance made", ByteResult(0x0173, 2), {"M396|ffff00|4"}},
        {"alliance refused 5", ByteResult(0x0173, 5), {"M1717|ffff|4"}},
        {"alliance result not listed", ByteResult(0x0173, 6), {}},
        {"hostility set", ByteResult(0x0181, 0), {"M495|ffff00|4"}},
        {"hostility refused 3", ByteResult(0x0181, 3), {"M1718|ff|4"}},
        {"disband refused 1", WordResult(0x015E, 1), {"M401|ffff|0"}},
        {"disband refused 2", WordResult(0x015E, 2), {"M402|ffff|4"}},
        {"guild request 0", WordResult(0x014A, 0), {"M854|ffff00|0"}},
        {"guild request 3", WordResult(0x014A, 3), {"M830|ffff|0"}},
        {"guild request 4", WordResult(0x014A, 4), {"M833|ffff|0"}},
        {"guild request not listed", WordResult(0x014A, 1), {}},
        {"named result 0", GPkt(0x014B).U8(0).Field("Wolves", 24).Bytes(), {"M387 Wolves|ffff00|0"}},
        {"named result 1", GPkt(0x014B).U8(1).Field("Wolves", 24).Bytes(), {}},
        {"text notice", GPkt(0x015F).Field("Siege at eight", 40).Bytes(), {"M367 Siege at eight|ffff|4"}},
    };
    for (const GuildResultCase& row : cases) {
        SCOPED_TRACE(row.what);
        // The log is shared by the rows and must be emptied before each packet.
        m_lines.clear();
        Handle(row.packet);
        EXPECT_EQ(m_lines, row.lines);
    }
    // None of the results in the table may take the player out of the guild.
    EXPECT_EQ(g_guildInfoStore.GetGuildId(), kGrGuildId);
}

TEST_F(GuildResultPacketsTest, ACreatedGuildClosesTheCreationWindows) {
    // The refusal comes first and must leave window 213 open, which also shows that the later
    // closing is due to result 0.
    for (int32_t id : {212, 213, 214}) Record(id);
    Handle(ByteResult(0x0167, 1));
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(213));
    Handle(ByteResult(0x0167, 0));
    for (int32_t id : {212, 213, 214}) EXPECT_FALSE(g_windowMgr.IsWindowOpen(id)) << id;
}

TEST_F(GuildResultPacketsTest, ADisbandedGuildLeavesTheBarsTheStoreAndTheWindow) {
    CClientState& state = GetClientState();
    // Two slots tell a selective clean-up from a full one: the guild skill 10000 must go and skill
    // 28 must stay.
    state.m_shortCutSlots[0] = {1, 10000, 1};  // a guild skill
    state.m_shortCutSlots[1] = {1, 28, 1};     // another skill
    state.m_isInGuild = 1;
    Handle(WordResult(0x015E, 0));
    EXPECT_EQ(state.m_isInGuild, 0);
    EXPECT_EQ(state.m_shortCutSlots[0].m_id, 0);
    EXPECT_EQ(state.m_shortCutSlots[1].m_id, 28);
    EXPECT_EQ(g_guildInfoStore.GetGuildId(), 0);
    EXPECT_EQ(MemberNames(), "");
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(kGuildTabWnd));
    EXPECT_EQ(m_lines, std::vector<std::string>{"M400|ffff|4"});
    // Disbanding does not send mode message 172, unlike the player's own departure in the
    // departure test below.
    EXPECT_FALSE(m_mode.WasRequestNotImplemented("left the guild"));
    // The fixture does not reset the shortcut slots, so the test empties them itself.
    state.m_shortCutSlots = {};
}

TEST_F(GuildResultPacketsTest, InvitationsAndProposalsOpenTheirAcceptanceWindows) {
    // Window 70 gets guild invitations as message 73 and window 72 alliance proposals as message
    // 74, each with the sender's id and the guild name.
    Record(70);
    Record(72);
    Handle(GPkt(0x016A).U32(9).Field("Wolves", 24).Bytes());
    Handle(GPkt(0x0171).U32(4321).Field("Bears", 24).Bytes());
    // A name without a terminator in its field is cut at the field, and a
    // double-byte character whose second byte lies past it is dropped whole.
    Handle(GPkt(0x016A).U32(10).Raw(std::string(24, 'w')).Bytes());
    const uint32_t savedCodePage = GetLanguageSettings().codePage;
    // Under code page 949 the bytes B0 A1 are one character. After 22 letters it just fits the
    // 24-byte field; after 23 only its first byte does, so 23 letters remain. The setting is
    // global and is put back below.
    GetLanguageSettings().codePage = 949;
    const std::string hangul = "\xB0\xA1";
    Handle(GPkt(0x016A).U32(11).Raw(std::string(22, 'w') + hangul).Bytes());
    Handle(GPkt(0x016A).U32(12).Raw(std::string(23, 'w') + hangul.substr(0, 1)).Bytes());
    GetLanguageSettings().codePage = savedCodePage;
    EXPECT_EQ(m_windowLog, (std::vector<std::string>{"70:73:9:Wolves", "72:74:4321:Bears",
                                                     "70:73:10:" + std::string(24, 'w'),
                                                     "70:73:11:" + std::string(22, 'w') + hangul,
                                                     "70:73:12:" + std::string(23, 'w')}));
}

struct GuildDepartureCase {
    const char* what;
    GuildBytes packet;
    std::vector<std::string> lines;
    // The store's member names after the packet, in the form of MemberNames().
    std::string members;
    // The guild id in the store; playerGuildId below is the one on the player's character, and the
    // two can differ.
    int32_t guildId;
    std::vector<std::string> expelled;  // "name:reason"
    bool playerLeft;                   // mode message 172
    int32_t playerGuildId;
    size_t castles;
};

// How each departure packet treats the player and another member. Leaving
// (0x015A, 0x0A83) empties the whole store; being expelled (0x0839, 0x0A82)
// only takes the guild id (and for 0x0A82 the castles).
TEST_F(GuildResultPacketsTest, DeparturesOfThePlayerAndOfOtherMembers) {
    // Expelling the player by name clears the store's guild id but leaves guild 7 on the character
    // and the castle in the store; by id it clears all three. Both keep the member list. When Bob
    // goes, only he is removed, and only an expulsion adds him to the expelled list with its
    // reason.
    const std::vector<GuildDepartureCase> cases = {
        {"player left by name", ByName(0x015A, "Me", "bye"), {"M489|ff|4"}, "", 0, {}, true, 0, 0},
        {"player left by id", ById(0x0A83, kGrOwnGid, "bye"), {"M489|ff|4"}, "", 0, {}, true, 0, 0},
        {"player expelled by name", ByName(0x0839, "Me", "rude"), {"M490|ff|4"}, "Me,Bob,Cid,", 0, {}, true,
         kGrGuildId, 1},
        {"player expelled by id", ById(0x0A82, kGrOwnGid, "rude"), {"M490|ff|4"}, "Me,Bob,Cid,", 0, {}, true, 0,
         0},
        {"Bob left by name", ByName(0x015A, "Bob", "bye"), {"M364 Bob|ffff|4", "M365 bye|ffff|4"}, "Me,Cid,",
         kGrGuildId, {}, false, kGrGuildId, 1},
        {"Bob left by id", ById(0x0A83, 150002, "bye"), {"M364 Bob|ffff|4", "M365 bye|ffff|4"}, "Me,Cid,",
         kGrGuildId, {}, false, kGrGuildId, 1},
        {"Bob expelled by name", ByName(0x0839, "Bob", "rude"), {"M370 Bob|ffff|4", "M371 rude|ffff|4"},
         "Me,Cid,", kGrGuildId, {"Bob:rude"}, false, kGrGuildId, 1},
        {"Bob expelled by id", ById(0x0A82, 150002, "rude"), {"M370 Bob|ffff|4", "M371 rude|ffff|4"}, "Me,Cid,",
         kGrGuildId, {"Bob:rude"}, false, kGrGuildId, 1},
        {"an unknown name by id", ById(0x0A83, 150009, "bye"), {"M364 M581|ffff|4", "M365 bye|ffff|4"},
         "Me,Bob,Cid,", kGrGuildId, {}, false, kGrGuildId, 1},
    };
    CPlayerNameDictionary::CreateInstance();
    // Packets by id carry no name, so Bob's comes from this dictionary. Character 150009 has no
    // entry, and its line shows message 581 instead.
    CPlayerNameDictionary::GetInstance()->SetName(150002, "Bob");
    for (const GuildDepartureCase& row : cases) {
        SCOPED_TRACE(row.what);
        // The row before may have emptied the store, closed the guild window or cleared the
        // character's guild, so everything is set up again. This also empties the expelled list.
        SetUpGuild();
        GetClientState().m_isInGuild = 1;
        m_lines.clear();
        // A game mode of its own tells whether this packet sent message 172.
        CGameMode mode;
        mode.m_world = &m_world;
        packethandlertest::CallPacketHandler(mode, row.packet, static_cast<int32_t>(row.packet.size()));
        // The world is the fixture's and only lent to this mode, so it is taken back before the
        // mode is destroyed.
        mode.m_world = nullptr;
        EXPECT_EQ(m_lines, row.lines);
        EXPECT_EQ(MemberNames(), row.members);
        EXPECT_EQ(g_guildInfoStore.GetGuildId(), row.guildId);
        std::vector<std::string> expelled;
        for (const CGuildInfoStore::Expulsion& entry : g_guildInfoStore.m_expelled)
            expelled.push_back(entry.name + ":" + entry.reason);
        EXPECT_EQ(expelled, row.expelled);
        EXPECT_EQ(mode.WasRequestNotImplemented("left the guild"), row.playerLeft);
        // The guild window closes only when the player goes; another member's departure leaves it
        // open.
        EXPECT_EQ(g_windowMgr.IsWindowOpen(kGuildTabWnd), !row.playerLeft);
        // A player out of the guild opens the start panel again, not the guild window.
        EXPECT_EQ(GetClientState().m_isInGuild, row.playerLeft ? 0 : 1);
        EXPECT_EQ(m_world.GetPlayer()->GetGuildId(), row.playerGuildId);
        EXPECT_EQ(g_guildInfoStore.m_castleIds.size(), row.castles);
    }
    CPlayerNameDictionary::DestroyInstance();
}

// Without a requested member list the members stay, but the lines show.
TEST_F(GuildResultPacketsTest, DeparturesKeepTheMembersUntilTheListWasRequested) {
    // The flag stops only the change to the list: each packet still prints its line with the name
    // and its line with the reason.
    g_guildInfoStore.m_membersFlag = 0;
    Handle(ByName(0x015A, "Bob", "bye"));
    Handle(ByName(0x0839, "Cid", "rude"));
    EXPECT_EQ(MemberNames(), "Me,Bob,Cid,");
    EXPECT_EQ(m_lines, (std::vector<std::string>{"M364 Bob|ffff|4", "M365 bye|ffff|4", "M370 Cid|ffff|4",
                                                 "M371 rude|ffff|4"}));
}

TEST_F(GuildResultPacketsTest, AMemberLeavingByIdLosesTheGuildOfItsCharacter) {
    // Stands for Bob as seen on the map. The packet carries character id 150002, which matches
    // m_gid and not the account number in m_id.
    auto* bob = new CGameActor();
    bob->m_id = 501;
    bob->m_gid = 150002;
    bob->m_objectType = 0;  // a character
    bob->SetGuildId(kGrGuildId);
    m_world.AddActor(bob);
    // With the list not requested, the store stays as it is, yet the character in the world must
    // still lose its guild.
    g_guildInfoStore.m_membersFlag = 0;
    Handle(ById(0x0A83, 150002, "bye"));
    EXPECT_EQ(bob->GetGuildId(), 0);
}

// A guild chat packet carries 1 to 361 text bytes (length 5 to 365).
TEST_F(GuildResultPacketsTest, GuildChatLinesWithinTheirLengthAreShown) {
    // With the 4-byte head this text makes a packet of 365 bytes, the longest that is shown. One
    // more letter gives 366 and no line, and neither does an empty text with length 4.
    const std::string longest(361, 'g');
    Handle(GuildChat(""));
    Handle(GuildChat("a"));
    Handle(GuildChat(longest));
    Handle(GuildChat(longest + "g"));
    EXPECT_EQ(m_lines, (std::vector<std::string>{"a|b4ffb4|4", longest + "|b4ffb4|4"}));
    m_lines.clear();
    // The second hide option suppresses guild chat, even for a packet of valid length; the
    // fixture's destructor resets the options.
    GetClientState().m_chatHideOptions[1] = 1;
    Handle(GuildChat("hidden"));
    EXPECT_TRUE(m_lines.empty());
}

// 34-byte entries: account, character, hair style, hair colour, sex, job,
// level (16-bit each), contribution, online, position, spare.
GPkt& MemberEntry(GPkt& packet, uint32_t aid, uint32_t gid, uint32_t contribution) {
    return packet.U32(aid).U32(gid).U16(3).U16(4).U16(1).U16(0xFFFE).U16(55).U32(contribution).U32(1).U32(2).U32(9);
}

TEST_F(GuildResultPacketsTest, OneMemberEntryIsAddedOnlyAfterTheListWasAskedFor) {
    CPlayerNameDictionary::CreateInstance();
    CPlayerNameDictionary::GetInstance()->SetName(150004, "Dan");
    GPkt dan(0x0AA6);
    MemberEntry(dan, 503, 150004, 30);
    // The same packet is sent twice, first with the flag off and then on, so the flag alone
    // decides whether Dan is added.
    g_guildInfoStore.m_membersFlag = 0;
    Handle(dan.Bytes());
    EXPECT_EQ(MemberNames(), "Me,Bob,Cid,");
    g_guildInfoStore.m_membersFlag = 1;
    Handle(dan.Bytes());
    // With the dictionary gone, the next member's name cannot be found and becomes message 581.
    CPlayerNameDictionary::DestroyInstance();
    GPkt unknown(0x0AA6);
    MemberEntry(unknown, 504, 150005, 10);
    Handle(unknown.Bytes());
    EXPECT_EQ(MemberNames(), "Me,Bob,Cid,Dan,M581,");
    // Index 3 is Dan, added behind Me, Bob and Cid.
    const CGuildInfoStore::Member added = g_guildInfoStore.GetMemberList()[3];
    EXPECT_EQ(added.accountId, 503);
    EXPECT_EQ(added.charId, 150004);
    EXPECT_EQ(added.headStyle, 3);
    EXPECT_EQ(added.headPalette, 4);
    EXPECT_EQ(added.sex, 1);
    EXPECT_EQ(added.job, -2);  // sign-extended
    EXPECT_EQ(added.memberFigure, 55);
    EXPECT_EQ(added.contribution, 30);
    EXPECT_EQ(added.online, 1);
    EXPECT_EQ(added.positionId, 2);
    EXPECT_EQ(added.timeStamp, 9);
    // The three earlier members contributed nothing: Dan has 30 of 40.
    EXPECT_FLOAT_EQ(added.share, 75.0f);
}

TEST_F(GuildResultPacketsTest, TheMemberListNamesOnlyThePlayer) {
    GPkt list(0x0AA5);
    list.Var();
    MemberEntry(list, kGrOwnAid, kGrOwnGid, 0);
    MemberEntry(list, 501, 150002, 0);
    // After the 4-byte head there are 70 bytes, enough for two entries of 34; the last two bytes
    // must not become a member.
    list.U16(0);  // two spare bytes, no third entry
    Handle(list.Bytes());
    // The list replaces the three members from the set-up. Me is named, while Bob's entry stays
    // with an empty name, hence the two commas.
    EXPECT_EQ(MemberNames(), "Me,,");
    EXPECT_EQ(g_guildInfoStore.m_memberCount, 2);
    // A list with only its head is valid and leaves the store without members.
    Handle(GPkt(0x0AA5).Var().Bytes());
    EXPECT_EQ(MemberNames(), "");
    EXPECT_EQ(g_guildInfoStore.m_memberCount, 0);
}

// Packets shorter than their layout, or whose length word lies, change
// nothing and are counted as dropped.
TEST_F(GuildResultPacketsTest, ShortPacketsAreDropped) {
    // Handled in full, these packets would print lines, empty the store or take the guild away, so
    // the unchanged state checked below shows that none was acted on.
    const std::vector<GuildBytes> packets = {
        ByteResult(0x0167, 0), WordResult(0x015E, 0), ByName(0x015A, "Me", "bye"), ById(0x0A82, kGrOwnGid, "x"),
        GPkt(0x016A).U32(9).Field("Wolves", 24).Bytes(), GuildChat("hello"),
    };
    for (const GuildBytes& packet : packets) {
        SCOPED_TRACE(packet[0] | packet[1] << 8);
        const int32_t dropped = m_mode.GetDroppedPacketCount();
        // Claims one byte less than the packet has. The fixed packets then fall short of their
        // layout, and the chat packet's length word says 9 while 8 bytes are given.
        packethandlertest::CallPacketHandler(m_mode, packet, static_cast<int32_t>(packet.size()) - 1);
        EXPECT_EQ(m_mode.GetDroppedPacketCount(), dropped + 1);
    }
    EXPECT_TRUE(m_lines.empty());
    EXPECT_EQ(g_guildInfoStore.GetGuildId(), kGrGuildId);
    EXPECT_EQ(MemberNames(), "Me,Bob,Cid,");
}

// The packets arrive on the map-server connection and reach their handlers
// through the game mode's dispatch.
TEST_F(GuildResultPacketsTest, PacketsFromTheConnectionReachTheirHandlers) {
    // Both packets are delivered in one piece, so the dispatch must split them: the chat line ends
    // after the 12 bytes its length word gives, and the 66 bytes of the leave packet follow. One
    // DispatchPackets call handles both, in order.
    GuildBytes stream = GuildChat("Bob : hi");
    const GuildBytes left = ByName(0x015A, "Cid", "bye");
    stream.insert(stream.end(), left.begin(), left.end());
    m_server.Peer().Deliver(stream);
    m_mode.DispatchPackets();
    EXPECT_EQ(m_lines,
              (std::vector<std::string>{"Bob : hi|b4ffb4|4", "M364 Cid|ffff|4", "M365 bye|ffff|4"}));
    EXPECT_EQ(MemberNames(), "Me,Bob,");
}

}  // namespace
