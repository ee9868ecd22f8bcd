/*
 * Feeds guild packets to a game mode and checks what they change: the guild information store, the
 * emblem files and versions, the client state, the member marks of the mini map, and the messages
 * sent to windows. Most tests build a packet with the writer, deliver it through a fake connection
 * and let the mode dispatch it; the test of damaged packets calls the handler directly with a
 * shortened length. Recording windows stand in for the real ones and write to two logs in the
 * fixture. The stores and managers are process-wide, so the fixture clears or recreates them
 * around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GameModeHarness.h"
#include "PacketHandlerTestSupport.h"
#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "data/CGuildInfoStore.h"
#include "data/CGuildMgr.h"
#include "data/CPlayerNameDictionary.h"
#include "data/CSkillInfo.h"
#include "mode/CGameMode.h"
#include "net/CMorConnection.h"
#include "platform/Services.h"
#include "resource/CEmblemRes.h"
#include "resource/CResourceCache.h"
#include "script/MsgStr.h"
#include "support/EmblemWriter.h"
#include "support/FakeSocket.h"
#include "support/ImageWriter.h"
#include "support/TestPacketWriter.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/chat/CMannerFilter.h"
#include "ui/windows/chat/UINewChatWnd.h"

namespace {

using GuildBytes = std::vector<uint8_t>;
using GPkt = testkit::TestPacketWriter;

// The character id is the account id plus 1000, a pattern the other members follow too (21 and
// 1021), so a handler that mixes up the two ids shows in the results.
constexpr int32_t kOwnAid = 9;
constexpr int32_t kOwnGid = 1009;
constexpr int32_t kGuildId = 7;
constexpr int32_t kRefreshMsg = 60;

// The chat window as the window manager feeds it: "text|colour" per line.
class GuildChatWnd : public UIWindow {
public:
    explicit GuildChatWnd(std::vector<std::string>* log) : m_log(log) {}
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t /*a3*/,
                     intptr_t /*a4*/) override {
        // Other messages are ignored, so the log holds chat lines and nothing else.
        if (message != UINewChatWnd::kMsgAddLine) return 0;
        std::ostringstream line;
        // The first argument carries the address of the text and the second the colour, written in
        // hexadecimal without a prefix, as in "[ be **** ]|80ffff". The text is copied at once, so
        // the log does not depend on the sender's buffer.
        line << reinterpret_cast<const char*>(a1) << '|' << std::hex << a2;
        m_log->push_back(line.str());
        return 0;
    }

private:
    // Borrowed from the fixture; the vector has to outlive every message sent to this window.
    std::vector<std::string>* m_log;
};

// A window that writes "id:message" for each message it gets.
class GuildRecordingWnd : public UIWindow {
public:
    GuildRecordingWnd(int32_t id, std::vector<std::string>* log) : m_windowId(id), m_log(log) {}
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t /*a1*/, intptr_t /*a2*/, intptr_t /*a3*/,
                     intptr_t /*a4*/) override {
        // Logs every message whatever its number, so an empty log proves that no recorded window
        // was told anything.
        m_log->push_back(std::to_string(m_windowId) + ":" + std::to_string(message));
        return 0;
    }

private:
    int32_t m_windowId;
    std::vector<std::string>* m_log;
};

// Text i reads "M<i>".
std::string GuildMessageTable() {
    std::string table;
    for (int32_t id = 0; id < kMsgStringCount; ++id) table += "M" + std::to_string(id) + "#\r\n";
    return table;
}

// A member record of the lists and the joined packets: account id,
// character id, looks, level, contribution, online, position and memo.
GPkt& MemberFields(GPkt& packet, uint32_t aid, uint32_t gid, int32_t contribution, int32_t online,
                   int32_t position) {
    // Writes 80 bytes: two ids (8), five 16-bit values (10), three 32-bit values (12) and the memo
    // (50). Packets that carry the name add 24 bytes after it, which makes 104. Returning the
    // packet lets the caller chain that name.
    return packet.U32(aid).U32(gid).U16(3).U16(4).U16(1).U16(12).U16(55).U32(static_cast<uint32_t>(contribution))
        .U32(static_cast<uint32_t>(online)).U32(static_cast<uint32_t>(position)).Field("memo", 50);
}

// The information block of 110 bytes with values 11..19 after the guild id.
GuildBytes InfoBlock(const std::string& guildName, const std::string& master, const std::string& land) {
    GPkt packet(0x0150);
    packet.U32(kGuildId);
    for (uint32_t value = 11; value <= 19; ++value) packet.U32(value);
    return packet.U32(5).Field(guildName, 24).Field(master, 24).Field(land, 16).Bytes();
}

// The packet is 43 bytes long: 2 + 4 + 4 + 4 + 1 + 28. The zeros fill the part that these tests do
// not look at.
GuildBytes OwnGuild(uint32_t guildId, uint32_t rights, uint8_t master) {
    return GPkt(0x016C).U32(guildId).U32(4).U32(rights).U8(master).Zeros(28).Bytes();
}

// An emblem as the emblem cache holds it: a 24 x 24 BMP packed by zlib.
std::vector<uint8_t> PackedEmblem(uint32_t colour) {
    return testkit::PackEmblem(testkit::WriteBmp24(24, 24, std::vector<uint32_t>(24 * 24, colour)));
}

GuildBytes EmblemPacket(uint32_t guildId, uint32_t version, const std::vector<uint8_t>& image) {
    GPkt packet(0x0152);
    // Var marks a packet of variable length, whose length word follows the packet id. The image
    // therefore starts at byte 12, after the guild id and the version.
    packet.Var().U32(guildId).U32(version);
    for (uint8_t byte : image) packet.U8(byte);
    return packet.Bytes();
}

// A game mode without a map on a fake connection: packets go through the
// connection, the game's dispatch table and the process-wide window manager.
class GuildPacketsTest : public gamemodetest::GameModeFixture {
protected:
    GuildPacketsTest() {
        // The peer has to be queued before Connect, which takes it as the other end of the
        // connection.
        m_peer = m_sockets.QueuePeer();
        // A constant key source keeps the connection the same in every run, so sent bytes can be
        // compared exactly.
        CMorConnection::GetInstance()->SetKeySource([] { return 0; });
        EXPECT_TRUE(CMorConnection::GetInstance()->Connect({"127.0.0.1", 6121, ""}));
        WriteDataFile("msgStringTable.txt", GuildMessageTable());
        LoadMsgStringTable();
        // Discards chat lines still waiting from before this test, so they cannot turn up in
        // m_lines.
        g_windowMgr.TakePendingChatLines();
        auto* chat = new GuildChatWnd(&m_lines);
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, chat);
        g_windowMgr.AddWindow(chat);
        // These windows have to be registered before any packet is dispatched, since a message to
        // an id without a window would leave no trace in the log.
        for (int32_t id : {11, 36, 60, 61, 62, 63, 64, 65, 66}) Record(id);
        CClientState& state = GetClientState();
        state.m_aid = kOwnAid;
        state.m_gid = kOwnGid;
        // The name decides whether a packet's master is the own character. The server name becomes
        // the first part of the emblem file names.
        state.m_charName = "Me";
        state.m_serverName = "Sv";
        m_mode.SetWorldName("prontera.rsw");
        // The world is a member of the fixture and is only lent to the mode; the destructor takes
        // it back.
        m_mode.m_world = &m_world;
        m_world.CreatePlayer();
        SetLiveGameMode(&m_mode);
        // Starts from an empty store. The lists count as not shown until a test sets the matching
        // flag.
        g_guildInfoStore.Clear();
        CPlayerNameDictionary::CreateInstance();
        CGuildMgr::CreateInstance();
    }
    ~GuildPacketsTest() override {
        // The managers go in the reverse order of their creation.
        CGuildMgr::DestroyInstance();
        CPlayerNameDictionary::DestroyInstance();
        CMannerFilter::GetInstance().ClearWords();
        g_guildInfoStore.Clear();
        SetLiveGameMode(nullptr);
        // Detaches the borrowed world before the members are destroyed, so the mode is not left
        // pointing at it.
        m_mode.m_world = nullptr;
        // Loads an emptied table so that the "M<i>" texts do not reach later tests.
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
        CClientState& state = GetClientState();
        state.m_charName.clear();
        state.m_serverName.clear();
        state.m_isInGuild = 0;
        // One test switches the notice display off; the flag goes back to 1 because the client
        // state outlives the fixture.
        state.m_guildNoticeDisplay = 1;
        state.m_guildSkillList.clear();
        state.m_guildSkillPoints = 0;
        state.m_namePairRecord = {};
    }

    // Delivering only places the bytes at the connection; the handler runs in DispatchPackets.
    // When this returns, the packet's effects can be checked.
    void Dispatch(const GuildBytes& packet) {
        m_peer->Deliver(packet);
        m_mode.DispatchPackets();
    }

    void Record(int32_t id) {
        auto* window = new GuildRecordingWnd(id, &m_windowLog);
        g_windowMgr.RegisterWindow(id, window);
        g_windowMgr.AddWindow(window);
    }

    // Takes an entry as the recording window writes it: "61:106" means message 106 sent to window
    // 61. The comparison is exact.
    int32_t CountWindowMessages(const std::string& entry) const {
        return static_cast<int32_t>(std::count(m_windowLog.begin(), m_windowLog.end(), entry));
    }
    // Refreshes of the guild windows: message 60 to the guild information window.
    int32_t GuildRefreshes() const { return CountWindowMessages("60:60"); }

    CGameActor* AddActor(int32_t id) {
        auto* actor = new CGameActor();
        actor->m_id = id;
        m_world.AddActor(actor);
        return actor;
    }

    static void SetName(uint32_t id, const std::string& name) {
        CPlayerNameDictionary::GetInstance()->SetName(id, name);
    }

    // "name:aid:gid:position:title:online" per member, in list order.
    static std::string Members() {
        std::string out;
        for (const CGuildInfoStore::Member& m : g_guildInfoStore.m_members) {
            out += m.name + ":" + std::to_string(m.accountId) + ":" + std::to_string(m.charId) + ":" +
                   std::to_string(m.positionId) + ":" + m.positionTitle + ":" + std::to_string(m.online) + ",";
        }
        return out;
    }

    std::vector<uint8_t> Sent() {
        // The connection has to be polled first so that queued bytes reach the peer. The peer
        // keeps everything sent so far, which is why tests remember a size and use SentSince.
        CMorConnection::GetInstance()->Poll();
        return m_peer->SentBytes();
    }
    std::vector<uint8_t> SentSince(size_t before) {
        const std::vector<uint8_t> sent = Sent();
        // The size must come from an earlier Sent on the same connection; a larger one would put
        // the start beyond the end.
        return {sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end()};
    }

    // Member order matters here: the socket factory is built before the services that point to it
    // and destroyed after them. The mode likewise comes before the world, which keeps its address.
    testkit::FakeSocketFactory m_sockets;
    testkit::ScopedServices m_netServices{
        platform::Services{.sockets = &m_sockets, .codePage = platform::GetServices().codePage}};
    // Replaces the sockets but carries over the current code page service, which is read before
    // the replacement takes effect.
    std::shared_ptr<testkit::FakePeer> m_peer;
    CGameMode m_mode;
    CWorld m_world{&m_mode};
    std::vector<std::string> m_lines;
    std::vector<std::string> m_windowLog;
};

// ---- The guild's identity and information ----

TEST_F(GuildPacketsTest, OwnGuildKeepsRightsAndAsksForTheInformationOnlyOnce) {
    const size_t before = Sent().size();
    Dispatch(OwnGuild(kGuildId, 0x11, 1));

    EXPECT_EQ(g_guildInfoStore.GetGuildId(), kGuildId);
    EXPECT_EQ(g_guildInfoStore.m_rightsBit0, 1);
    EXPECT_EQ(g_guildInfoStore.m_rightsBit4, 1);
    EXPECT_EQ(g_guildInfoStore.m_isMaster, 1);
    EXPECT_EQ(GetClientState().m_isInGuild, 1);
    EXPECT_EQ(m_world.GetPlayer()->GetGuildId(), kGuildId);
    // The guild information request 0x014F, first of kind 3, then of kind 1.
    const std::vector<uint8_t> requests = {0x4F, 0x01, 3, 0, 0, 0, 0x4F, 0x01, 1, 0, 0, 0};
    // Each request is six bytes, the packet id and a 32-bit kind, both with the low byte first: 4F
    // 01 is 0x014F. The whole vector is compared, so the order and the absence of other traffic
    // are checked too.
    EXPECT_EQ(SentSince(before), requests);

    const size_t afterFirst = Sent().size();
    // The same guild again, with rights 0x10: bit 0 is clear and bit 4 is set. The rights and the
    // master flag follow the new packet, but no second pair of requests is sent.
    Dispatch(OwnGuild(kGuildId, 0x10, 0));
    EXPECT_TRUE(SentSince(afterFirst).empty());
    EXPECT_EQ(g_guildInfoStore.m_rightsBit0, 0);
    EXPECT_EQ(g_guildInfoStore.m_rightsBit4, 1);
    EXPECT_EQ(g_guildInfoStore.m_isMaster, 0);

    // Guild id 0 means no guild and clears the membership flag of the client state.
    Dispatch(OwnGuild(0, 0, 0));
    EXPECT_EQ(GetClientState().m_isInGuild, 0);
}

TEST_F(GuildPacketsTest, InformationBlockStoresItsValuesInPacketOrder) {
    CMannerFilter::GetInstance().AddWord("rude");
    // The land name fills its 16 bytes: it ends with the packet.
    Dispatch(InfoBlock("rude Crew", "Me", "LandLandLandLand"));

    const CGuildInfoStore& store = g_guildInfoStore;
    EXPECT_EQ(store.GetGuildId(), kGuildId);
    const std::vector<int32_t> values = {store.m_level,  store.m_memberCount, store.m_maxMembers,
                                         store.m_averageLevel, store.m_exp,  store.m_nextExp,
                                         store.m_points, store.m_tendency1,   store.m_tendency2};
    EXPECT_EQ(values, (std::vector<int32_t>{11, 12, 13, 14, 15, 16, 17, 18, 19}));
    // The guild name passes the manner filter, which replaces the four letters of the listed word
    // by four asterisks.
    EXPECT_EQ(store.m_guildName, "**** Crew");
    EXPECT_EQ(store.m_masterName, "Me");
    // The master's name equals the own character name, which sets the flag. The next block names
    // someone else and clears it again.
    EXPECT_EQ(store.m_isMaster, 1);
    EXPECT_EQ(store.m_landName, "LandLandLandLand");
    EXPECT_EQ(CGuildMgr::GetInstance()->GetEmblemVersion(kGuildId), 5);
    EXPECT_EQ(GuildRefreshes(), 1);

    Dispatch(InfoBlock("Crew", "Boss", "Land"));
    EXPECT_EQ(g_guildInfoStore.m_isMaster, 0);
}

TEST_F(GuildPacketsTest, InformationBlockByMasterIdNamesTheMasterFromTheDictionary) {
    // Both values are set beforehand to show that this form of the block leaves them alone, unlike
    // the form that carries the master's name.
    g_guildInfoStore.m_memberCount = 30;
    g_guildInfoStore.m_isMaster = 1;
    SetName(77, "Boss");
    GPkt packet(0x0A84);
    packet.U32(kGuildId);
    for (uint32_t value = 11; value <= 19; ++value) packet.U32(value);
    // This form has a land name of 20 bytes and ends with the master's character id in place of a
    // name.
    Dispatch(packet.U32(5).Field("Crew", 24).Field("Land", 20).U32(77).Bytes());

    const CGuildInfoStore& store = g_guildInfoStore;
    EXPECT_EQ(store.m_masterName, "Boss");
    EXPECT_EQ(store.m_masterId, 77);
    // The second value is the online count; the member count stays.
    EXPECT_EQ(store.m_onlineCount, 12);
    EXPECT_EQ(store.m_memberCount, 30);
    EXPECT_EQ(store.m_landName, "Land");
    // A master that is someone else does not clear the flag here.
    EXPECT_EQ(store.m_isMaster, 1);

    GPkt unknown(0x0A84);
    // The 36 zero bytes stand for the nine values. Id 78 is not in the dictionary, so the master's
    // name becomes message 581, which the test table gives as "M581".
    unknown.U32(kGuildId).Zeros(36).U32(5).Field("Crew", 24).Field("Land", 20).U32(78);
    Dispatch(unknown.Bytes());
    EXPECT_EQ(g_guildInfoStore.m_masterName, "M581");
}

TEST_F(GuildPacketsTest, LargerInformationBlockShowsTheMemberCountAsOnline) {
    GPkt packet(0x01B6);
    // Level 3, count 12 and maximum 16 are followed by six values left at zero and emblem version
    // 2. This packet has no separate online count, so 12 is stored as both counts.
    packet.U32(kGuildId).U32(3).U32(12).U32(16).Zeros(24).U32(2).Field("Crew", 24).Field("Me", 24);
    // The text has exactly 20 characters, so the field holds no terminating zero and the reader
    // must stop at the field's end.
    Dispatch(packet.Field("TwentyByteLandName!!", 20).Bytes());
    EXPECT_EQ(g_guildInfoStore.m_memberCount, 12);
    EXPECT_EQ(g_guildInfoStore.m_onlineCount, 12);
    EXPECT_EQ(g_guildInfoStore.m_maxMembers, 16);
    EXPECT_EQ(g_guildInfoStore.m_landName, "TwentyByteLandName!!");
    EXPECT_EQ(g_guildInfoStore.m_isMaster, 1);
    EXPECT_EQ(CGuildMgr::GetInstance()->GetEmblemVersion(kGuildId), 2);
}

// ---- Members ----

TEST_F(GuildPacketsTest, MemberListReplacesTheMembersAndComputesShares) {
    // This member must disappear, because a list replaces the stored one and does not add to it.
    g_guildInfoStore.m_members.push_back({.accountId = 1, .charId = 2, .name = "Old"});
    g_guildInfoStore.m_positionNames[3] = "Knight";
    GPkt packet(0x0154);
    packet.Var();
    // Ann gave 30 of the 40 contributed in total, so her share is 30 / 40 = 75 percent. Her
    // position 3 has a name in the store; Bob's position 4 has none and leaves his title empty.
    MemberFields(packet, 21, 1021, 30, 1, 3).Field("Ann", 24);
    MemberFields(packet, 22, 1022, 10, 0, 4).Field("Bob", 24);
    packet.Zeros(50);  // not a whole record
    Dispatch(packet.Bytes());

    EXPECT_EQ(Members(), "Ann:21:1021:3:Knight:1,Bob:22:1022:4::0,");
    EXPECT_EQ(g_guildInfoStore.m_memberCount, 2);
    const CGuildInfoStore::Member& ann = g_guildInfoStore.m_members.front();
    EXPECT_FLOAT_EQ(ann.share, 75.0f);
    EXPECT_EQ(ann.extraText, "memo");
    EXPECT_EQ(ann.memberFigure, 55);
    EXPECT_EQ(ann.job, 12);
    EXPECT_EQ(GuildRefreshes(), 1);
}

TEST_F(GuildPacketsTest, MemberListWithoutNamesTakesThemFromTheDictionary) {
    SetName(1021, "Ann");
    GPkt packet(0x0A86);
    packet.Var();
    // Shows the three sources of a name: the own record takes the character name "Me", 1021 is
    // found in the dictionary, and the unknown 1022 gets message 581.
    MemberFields(packet, kOwnAid, kOwnGid, 0, 1, 0);
    MemberFields(packet, 21, 1021, 0, 1, 1);
    MemberFields(packet, 22, 1022, 0, 1, 1);
    Dispatch(packet.Bytes());
    EXPECT_EQ(Members(), "Me:9:1009:0::1,Ann:21:1021:1::1,M581:22:1022:1::1,");
}

TEST_F(GuildPacketsTest, JoinedMemberCountsOnlyOnceTheListCame) {
    GPkt joined(0x0182);
    MemberFields(joined, 23, 1023, 5, 1, 2).Field("Cid", 24);
    // The list counts as not loaded while the flag is 0, so the packet leaves the list empty. The
    // same bytes are sent again below with the flag set.
    Dispatch(joined.Bytes());
    EXPECT_EQ(Members(), "");

    g_guildInfoStore.m_membersFlag = 1;
    Dispatch(joined.Bytes());
    EXPECT_EQ(Members(), "Cid:23:1023:2::1,");
    // A joined packet with a name also teaches the dictionary that name, under the character id
    // and not the account id.
    EXPECT_EQ(GetPlayerNameByID(1023), "Cid");

    SetName(1024, "Dee");
    // The second form ends after the 80 common bytes, so the name must already be in the
    // dictionary.
    GPkt joined2(0x0A85);
    MemberFields(joined2, 24, 1024, 5, 0, 2);
    Dispatch(joined2.Bytes());
    EXPECT_EQ(Members(), "Cid:23:1023:2::1,Dee:24:1024:2::0,");
}

TEST_F(GuildPacketsTest, MemberGoingOfflineUpdatesTheMemberAndDropsItsMark) {
    g_guildInfoStore.m_members = {{.accountId = 21, .charId = 1021, .name = "Ann", .online = 1},
                                  {.accountId = 22, .charId = 1022, .name = "Bob", .online = 1}};
    // The packet gives an account id and a cell, and creates the mark that the offline packets
    // below have to remove.
    Dispatch(GPkt(0x01EB).U32(21).U16(30).U16(40).Bytes());
    Dispatch(GPkt(0x01EB).U32(22).U16(31).U16(41).Bytes());
    ASSERT_EQ(m_mode.m_guildMemberMarks.size(), 2u);

    // After the two ids come online 0, sex 1, head style 8 and head palette 9. The looks are taken
    // over even though the member goes offline.
    Dispatch(GPkt(0x01F2).U32(21).U32(1021).U32(0).U16(1).U16(8).U16(9).Bytes());
    const CGuildInfoStore::Member& ann = g_guildInfoStore.m_members.front();
    EXPECT_EQ(ann.online, 0);
    EXPECT_EQ(ann.sex, 1);
    EXPECT_EQ(ann.headStyle, 8);
    EXPECT_EQ(ann.headPalette, 9);
    // One of the two listed members is still online. The test never sets the count itself, so the
    // handler has to work it out from the list.
    EXPECT_EQ(g_guildInfoStore.m_onlineCount, 1);
    EXPECT_EQ(m_mode.m_guildMemberMarks.count(21), 0u);

    // Coming online keeps the mark; going offline removes it.
    Dispatch(GPkt(0x016D).U32(22).U32(1022).U32(1).Bytes());
    EXPECT_EQ(m_mode.m_guildMemberMarks.count(22), 1u);
    Dispatch(GPkt(0x016D).U32(22).U32(1022).U32(0).Bytes());
    EXPECT_EQ(m_mode.m_guildMemberMarks.count(22), 0u);
    EXPECT_EQ(g_guildInfoStore.m_onlineCount, 0);
}

TEST_F(GuildPacketsTest, PositionZeroMakesTheMemberTheMaster) {
    g_guildInfoStore.m_members = {{.accountId = kOwnAid, .charId = kOwnGid, .name = "Me"},
                                  {.accountId = 21, .charId = 1021, .name = "Ann"}};
    g_guildInfoStore.m_positionNames = {{0, "Master"}, {5, "Squire"}};
    // Each entry is 12 bytes: account id, character id and position. The 11 zero bytes at the end
    // fall one short of another entry and must be ignored.
    Dispatch(GPkt(0x0156).Var().U32(21).U32(1021).U32(5).U32(kOwnAid).U32(kOwnGid).U32(0).Zeros(11).Bytes());
    EXPECT_EQ(Members(), "Me:9:1009:0:Master:0,Ann:21:1021:5:Squire:0,");
    EXPECT_EQ(g_guildInfoStore.m_masterId, kOwnGid);
    // The entry with position 0 is the own character, so its id becomes the master id and the own
    // master flag is set too.
    EXPECT_EQ(g_guildInfoStore.m_isMaster, 1);
    EXPECT_EQ(CountWindowMessages("61:106"), 1);
    // Two members changed, but the windows are refreshed once for the whole packet.
    EXPECT_EQ(GuildRefreshes(), 1);
}

// ---- Positions ----

TEST_F(GuildPacketsTest, PositionListIsSortedAndNamedFromThePositionNames) {
    CMannerFilter::GetInstance().AddWord("rude");
    // The names come first because the position list that follows carries ids without titles.
    Dispatch(GPkt(0x0166).Var().U32(2).Field("rude one", 24).U32(0).Field("Master", 24).Bytes());
    EXPECT_EQ(g_guildInfoStore.m_positionNames[2], "**** one");

    // Mode words: bits 0, 4 and 8 are the three rights.
    Dispatch(GPkt(0x0160).Var().U32(3).U32(0x110).U32(30).U32(5).U32(0).U32(0x001).U32(10).U32(0)
                 .U32(2).U32(0x011).U32(20).U32(7).Zeros(15).Bytes());
    std::string out;
    for (const CGuildInfoStore::PositionInfo& p : g_guildInfoStore.m_positionInfos) {
        out += std::to_string(p.positionId) + ":" + p.title + ":" + std::to_string(p.orderNumber) + ":" +
               std::to_string(p.canInvite) + std::to_string(p.canExpel) + std::to_string(p.thirdRight) + ":" +
               std::to_string(p.percent) + ",";
    }
    // The entries arrive as 3, 0, 2 and are stored as 0, 2, 3. The three digits after the order
    // number are the rights to invite and to expel and the third right.
    EXPECT_EQ(out, "0:Master:10:100:0,2:**** one:20:110:7,3::30:011:5,");
    // A position without a name enters the names empty.
    EXPECT_EQ(g_guildInfoStore.m_positionNames.count(3), 1u);
}

TEST_F(GuildPacketsTest, PositionChangesApplyOnlyWhileThePositionsAreShown) {
    g_guildInfoStore.m_positionInfos = {{.orderNumber = 1, .positionId = 4, .title = "Old"}};
    // Unlike the position list, each 40-byte entry here also brings the new title. The same packet
    // is sent twice, so the flag alone explains the different results.
    const GuildBytes change = GPkt(0x0174).Var().U32(4).U32(0x100).U32(9).U32(8).Field("New", 24).Bytes();
    Dispatch(change);
    EXPECT_EQ(g_guildInfoStore.m_positionInfos.front().title, "Old");

    g_guildInfoStore.m_positionsFlag = 1;
    Dispatch(change);
    const CGuildInfoStore::PositionInfo& info = g_guildInfoStore.m_positionInfos.front();
    EXPECT_EQ(info.title, "New");
    EXPECT_EQ(info.orderNumber, 9);
    EXPECT_EQ(info.percent, 8);
    EXPECT_EQ(info.thirdRight, 1);
    // The name table changes together with the position, so titles looked up later by id are the
    // new ones.
    EXPECT_EQ(g_guildInfoStore.m_positionNames[4], "New");
}

// ---- Relations and expulsions ----

TEST_F(GuildPacketsTest, RelationChangesApplyOnlyWhileTheRelationsAreShown) {
    // Each entry is 32 bytes: kind, guild id and name. Kind 0 is an ally; the test uses kind 1 for
    // the others.
    Dispatch(GPkt(0x014C).Var().U32(0).U32(31).Field("Allies", 24).U32(1).U32(32).Field("Foes", 24).Bytes());
    ASSERT_EQ(g_guildInfoStore.m_relations.size(), 2u);
    EXPECT_TRUE(g_guildInfoStore.IsAllyGuild(31));
    EXPECT_EQ(g_guildInfoStore.m_relations.back().guildName, "Foes");

    const GuildBytes added = GPkt(0x0185).U32(1).U32(33).Field("Rivals", 24).Bytes();
    // The removal names the guild id first and the kind second, the reverse of the order in which
    // a relation is added.
    const GuildBytes removed = GPkt(0x0184).U32(31).U32(0).Bytes();
    Dispatch(added);
    Dispatch(removed);
    EXPECT_EQ(g_guildInfoStore.m_relations.size(), 2u);
    EXPECT_TRUE(g_guildInfoStore.IsAllyGuild(31));

    g_guildInfoStore.m_relationsFlag = 1;
    Dispatch(added);
    Dispatch(removed);
    EXPECT_FALSE(g_guildInfoStore.IsAllyGuild(31));
    // Foes and the added Rivals are both of kind 1, while the removed ally was the one entry of
    // kind 0.
    EXPECT_EQ(g_guildInfoStore.CountRelations(1), 2);
}

TEST_F(GuildPacketsTest, ExpulsionListsReplaceTheListAndSkipAccountZero) {
    g_guildInfoStore.m_expelled.push_back({.charId = 1, .name = "Old"});
    // The first form names the expelled member directly, in entries of 64 bytes: 24 for the name
    // and 40 for the reason.
    Dispatch(GPkt(0x0163).Var().Field("Eve", 24).Field("spam", 40).Bytes());
    ASSERT_EQ(g_guildInfoStore.m_expelled.size(), 1u);
    EXPECT_EQ(g_guildInfoStore.m_expelled.front().name, "Eve");
    EXPECT_EQ(g_guildInfoStore.m_expelled.front().reason, "spam");

    SetName(41, "Fay");
    // The second form has an id and a reason, 44 bytes per entry. Id 41 is in the dictionary, 0 is
    // skipped together with its reason, and the unknown 42 still gets an entry, named by message
    // 581.
    Dispatch(GPkt(0x0A87).Var().U32(41).Field("a", 40).U32(0).Field("b", 40).U32(42).Field("c", 40).Bytes());
    std::string out;
    for (const CGuildInfoStore::Expulsion& e : g_guildInfoStore.m_expelled)
        out += std::to_string(e.charId) + ":" + e.name + ":" + e.reason + ",";
    EXPECT_EQ(out, "41:Fay:a,42:M581:c,");
}

// ---- Notice ----

TEST_F(GuildPacketsTest, NoticeIsPrintedFilteredWhenNoticesAreShown) {
    CMannerFilter::GetInstance().AddWord("rude");
    // Sixty characters fill the subject field with no terminating zero, so a reader that ran on
    // would pick up the start of the text.
    const std::string subject(60, 'S');
    Dispatch(GPkt(0x016F).Raw(subject).Field("be rude", 120).Bytes());
    EXPECT_EQ(g_guildInfoStore.m_noticeSubject, subject);
    EXPECT_EQ(g_guildInfoStore.m_noticeText, "be ****");
    // Subject and text become two separate chat lines, each in brackets and in the same colour.
    EXPECT_EQ(m_lines, (std::vector<std::string>{"[ " + subject + " ]|80ffff", "[ be **** ]|80ffff"}));

    m_lines.clear();
    GetClientState().m_guildNoticeDisplay = 0;
    Dispatch(GPkt(0x016F).Field("", 60).Field("be rude", 120).Bytes());
    EXPECT_TRUE(m_lines.empty());
    EXPECT_EQ(g_guildInfoStore.m_noticeSubject, "");
    // With the display off nothing is printed, and the text is stored as it came: the filter is
    // applied only on the way to the chat.
    EXPECT_EQ(g_guildInfoStore.m_noticeText, "be rude");
}

// ---- Emblem ----

TEST_F(GuildPacketsTest, OwnGuildEmblemIsStoredWhereTheEmblemLoaderFindsIt) {
    // Sets the own guild directly, because the handler compares the packet's guild with it to
    // decide whether the player is concerned.
    g_guildInfoStore.m_guildId = kGuildId;
    Dispatch(EmblemPacket(kGuildId, 3, PackedEmblem(0xFF102030)));

    EXPECT_EQ(CGuildMgr::GetInstance()->GetEmblemVersion(kGuildId), 3);
    EXPECT_EQ(m_world.GetPlayer()->GetGuildId(), kGuildId);
    EXPECT_EQ(CountWindowMessages("60:60"), 1);
    // The emblem loader reads the stored file; no download is queued.
    const std::string name = CGuildMgr::GetInstance()->GetEmblemResName(kGuildId);
    // The name is built from the server name, the guild id and a number made from the version:
    // 2147483648 + 3 - 1 = 2147483650 for version 3. A different version therefore gives a
    // different file.
    EXPECT_EQ(name, "Sv_7_2147483650.ebm");
    EXPECT_TRUE(CGuildMgr::GetInstance()->GetRequests().GetQueued().empty());
    auto* emblem = static_cast<CEmblemRes*>(CResourceCache::GetInstance().GetResStr(name));
    ASSERT_NE(emblem, nullptr);
    // The image has one colour throughout, so checking the first pixel is enough and the row order
    // does not matter.
    EXPECT_EQ(emblem->GetPicture().GetPixels().front(), 0xFF102030u);
}

TEST_F(GuildPacketsTest, EmblemOfAnotherGuildIsStoredWithoutTouchingThePlayer) {
    g_guildInfoStore.m_guildId = kGuildId;
    Dispatch(EmblemPacket(8, 2, PackedEmblem(0xFF102030)));
    // Guild 8 with version 2 gives 2147483648 + 2 - 1 = 2147483649. The file is written although
    // the guild is not the player's own.
    EXPECT_TRUE(std::filesystem::exists(m_files.HostPath("_tmpEmblem\\Sv_8_2147483649.ebm")));
    // The player's guild id stays 0 and the guild window is not refreshed, because the emblem
    // belongs to another guild.
    EXPECT_EQ(m_world.GetPlayer()->GetGuildId(), 0);
    EXPECT_EQ(CountWindowMessages("60:60"), 0);
}

TEST_F(GuildPacketsTest, EmblemThatDoesNotDecodeIsNeitherStoredNorShown) {
    g_guildInfoStore.m_guildId = kGuildId;
    const std::vector<uint8_t> tooLarge =
        testkit::PackEmblem(testkit::WriteBmp24(32, 32, std::vector<uint32_t>(32 * 32, 0)));
    // Three ways to fail: bytes that are no zlib stream, a valid image of 32 x 32 where 24 x 24 is
    // expected, and no image bytes. Each has to be counted as a dropped packet.
    for (const std::vector<uint8_t>& image : {std::vector<uint8_t>{1, 2, 3}, tooLarge, std::vector<uint8_t>{}}) {
        const int32_t dropped = m_mode.GetDroppedPacketCount();
        Dispatch(EmblemPacket(kGuildId, 3, image));
        EXPECT_EQ(m_mode.GetDroppedPacketCount(), dropped + 1);
    }
    // Not even the folder may appear, so the image has to be checked before anything is written.
    // The version stays 0 as well.
    EXPECT_FALSE(std::filesystem::exists(m_files.HostPath("_tmpEmblem")));
    EXPECT_EQ(CGuildMgr::GetInstance()->GetEmblemVersion(kGuildId), 0);
    EXPECT_EQ(m_world.GetPlayer()->GetGuildId(), 0);
    EXPECT_EQ(CountWindowMessages("60:60"), 0);
}

// ---- Guild skills ----

TEST_F(GuildPacketsTest, SkillListKeepsOnlyGuildSkillsAndTheirPoints) {
    // An entry from before, which must be gone after the list arrives.
    GetClientState().m_guildSkillList.push_back(CSkillInfo::MakeFull());
    // Entry: id, type, level, SP cost, 26 unread bytes, upgradable.
    const auto entry = [](GPkt& packet, uint16_t id, uint16_t level, uint8_t upgradable) -> GPkt& {
        // An entry is 37 bytes: 2 + 4 + 2 + 2 + 26 + 1. The 36 zero bytes appended below therefore
        // fall one short of a whole entry.
        return packet.U16(id).U32(1).U16(level).U16(4).Zeros(26).U8(upgradable);
    };
    GPkt packet(0x0162);
    packet.Var().U16(0xFFFD);  // -3 points
    // The ids lie just outside and just inside the range: 9999 and 10020 are left out, 10000 and
    // 10019 are kept.
    entry(packet, 9999, 1, 1);
    entry(packet, 10000, 2, 1);
    entry(packet, 10019, 3, 0);
    entry(packet, 10020, 4, 1);
    // A repeated id overwrites the earlier entry in its place, so 10000 ends with level 5 and not
    // upgradable but still stands first.
    entry(packet, 10000, 5, 0);
    packet.Zeros(36);  // not a whole entry
    Dispatch(packet.Bytes());

    std::string out;
    for (const CSkillInfo& skill : GetClientState().m_guildSkillList)
        out += std::to_string(skill.m_id) + ":" + std::to_string(skill.m_level) + ":" +
               std::to_string(skill.m_spCost) + ":" + std::to_string(skill.m_upgradable) + ",";
    EXPECT_EQ(out, "10000:5:4:0,10019:3:4:0,");
    // The points are read as a signed 16-bit number: 0xFFFD is 65533, and 65533 - 65536 = -3.
    EXPECT_EQ(GetClientState().m_guildSkillPoints, -3);
    EXPECT_EQ(CountWindowMessages("63:23"), 1);
    EXPECT_EQ(CountWindowMessages("36:23"), 1);
}

// ---- Two names and a time ----

TEST_F(GuildPacketsTest, NamePairRecordConvertsTheFileTime) {
    // 2020-01-02 03:04:05 UTC: (1577934245 + 11644473600) seconds since 1601, in 100 ns steps.
    constexpr uint64_t kFileTime = 132224078450000000ull;
    // The 64-bit time travels as two 32-bit halves, the low one first.
    Dispatch(GPkt(0x021F).U32(5).U32(6).Field("Ann", 24).Field("Bob", 24)
                 .U32(static_cast<uint32_t>(kFileTime)).U32(static_cast<uint32_t>(kFileTime >> 32)).Bytes());
    const CClientState::NamePairRecord& record = GetClientState().m_namePairRecord;
    EXPECT_EQ(record.value1, 5u);
    EXPECT_EQ(record.value2, 6u);
    EXPECT_EQ(record.name1, "Ann");
    EXPECT_EQ(record.name2, "Bob");
    const std::vector<int32_t> time = {record.year, record.month, record.day, record.hour, record.minute,
                                       record.second};
    // The expected values are the UTC fields of that moment, so the result must not depend on the
    // time zone of the machine.
    EXPECT_EQ(time, (std::vector<int32_t>{2020, 1, 2, 3, 4, 5}));
    EXPECT_EQ(CountWindowMessages("11:35"), 1);

    // A low word of 0 is no time, whatever the high word says.
    Dispatch(GPkt(0x021F).U32(5).U32(6).Field("Ann", 24).Field("Bob", 24).U32(0).U32(0x01D5C0DE).Bytes());
    // Month 0 marks a record without a time, since a real month starts at 1.
    EXPECT_EQ(GetClientState().m_namePairRecord.month, 0);
}

// ---- Mini map ----

TEST_F(GuildPacketsTest, MemberOnAnotherMapLosesItsMarkAndTracking) {
    CGameActor* ann = AddActor(21);
    // The own position creates no mark, so only the other member appears among the guild marks.
    Dispatch(GPkt(0x01EB).U32(kOwnAid).U16(1).U16(2).Bytes());
    Dispatch(GPkt(0x01EB).U32(21).U16(30).U16(40).Bytes());
    EXPECT_EQ(m_mode.m_guildMemberMarks.count(kOwnAid), 0u);
    EXPECT_EQ(m_mode.m_guildMemberMarks[21], std::make_pair(30, 40));

    // The world is "prontera.rsw" and the packet says "prontera.gat": the names count as the same
    // map although their endings differ. The member's actor becomes tracked and the mark stays.
    Dispatch(GPkt(0x01EC).U32(0).U32(21).Field("prontera.gat", 16).Bytes());
    EXPECT_EQ(ann->m_tracked, 1);
    EXPECT_EQ(m_mode.m_guildMemberMarks.count(21), 1u);
    // A different map name ends the tracking and removes the mark, although the actor object is
    // still in the world.
    Dispatch(GPkt(0x01EC).U32(0).U32(21).Field("geffen.gat", 16).Bytes());
    EXPECT_EQ(ann->m_tracked, 0);
    EXPECT_EQ(m_mode.m_guildMemberMarks.count(21), 0u);
}

// ---- Damaged packets ----

// Each packet cut short (or with a length word that does not match what
// came) is dropped, counted and changes nothing; the handler reads only
// within what it is given (ASan sees a read past the copy).
TEST_F(GuildPacketsTest, ShortOrDamagedPacketsAreDroppedWithoutChanges) {
    // With the three flags set, the handlers that ignore changes to lists not shown would apply
    // them, so an unchanged store really comes from the length check.
    g_guildInfoStore.m_membersFlag = 1;
    g_guildInfoStore.m_relationsFlag = 1;
    g_guildInfoStore.m_positionsFlag = 1;
    struct Case {
        const char* what;
        GuildBytes packet;
        // The number of bytes the handler is told it has, smaller than the packet built beside it.
        // Several cases are one byte short: the own guild packet has 43 bytes and is given as 42.
        int32_t length;
    };
    GPkt members(0x0154);
    members.Var();
    MemberFields(members, 21, 1021, 1, 1, 1).Field("Ann", 24);
    GPkt joined(0x0182);
    MemberFields(joined, 21, 1021, 1, 1, 1).Field("Ann", 24);
    const GuildBytes emblem = EmblemPacket(kGuildId, 3, PackedEmblem(0xFF102030));
    const std::vector<Case> cases = {
        {"own guild", OwnGuild(kGuildId, 1, 1), 42},
        {"information block", InfoBlock("Crew", "Me", "Land"), 109},
        {"information block 2", GPkt(0x0A84).Zeros(92).Bytes(), 93},
        {"larger information block", GPkt(0x01B6).Zeros(112).Bytes(), 100},
        {"member status", GPkt(0x014E).U32(4).Bytes(), 5},
        {"notice", GPkt(0x016F).Field("Hi", 60).Field("Text", 120).Bytes(), 181},
        {"member joined", joined.Bytes(), 105},
        {"member joined 2", GPkt(0x0A85).Zeros(80).Bytes(), 60},
        {"member look", GPkt(0x01F2).Zeros(18).Bytes(), 19},
        {"member online", GPkt(0x016D).Zeros(12).Bytes(), 13},
        {"relation added", GPkt(0x0185).U32(1).U32(33).Field("Rivals", 24).Bytes(), 33},
        {"relation removed", GPkt(0x0184).U32(31).U32(0).Bytes(), 9},
        {"name pair", GPkt(0x021F).Zeros(64).Bytes(), 40},
        {"member cell", GPkt(0x01EB).U32(21).U16(1).U16(2).Bytes(), 9},
        {"member map", GPkt(0x01EC).Zeros(24).Bytes(), 25},
        // Lists whose length word promises more than came.
        {"member list", members.Bytes(), 60},
        {"member list 2", GPkt(0x0A86).Var().Zeros(80).Bytes(), 50},
        {"emblem", emblem, 11},
        {"emblem cut", emblem, static_cast<int32_t>(emblem.size()) - 1},
        {"skill list", GPkt(0x0162).Var().U16(1).Zeros(37).Bytes(), 5},
        {"member positions", GPkt(0x0156).Var().Zeros(12).Bytes(), 3},
        {"position names", GPkt(0x0166).Var().U32(1).Field("A", 24).Bytes(), 20},
        {"position list", GPkt(0x0160).Var().Zeros(16).Bytes(), 10},
        {"position changes", GPkt(0x0174).Var().Zeros(40).Bytes(), 30},
        {"relation list", GPkt(0x014C).Var().Zeros(32).Bytes(), 12},
        {"expulsion list", GPkt(0x0163).Var().Field("Eve", 24).Field("x", 40).Bytes(), 30},
        {"expulsion list 2", GPkt(0x0A87).Var().U32(41).Field("x", 40).Bytes(), 30},
    };
    for (const Case& c : cases) {
        const int32_t dropped = m_mode.GetDroppedPacketCount();
        // Calls the handler directly, because the connection would wait for the missing bytes of a
        // short packet and not pass it on.
        packethandlertest::CallPacketHandler(m_mode, c.packet, c.length);
        // Exactly one more drop is expected for each packet; the text names the case that failed.
        EXPECT_EQ(m_mode.GetDroppedPacketCount(), dropped + 1) << c.what;
    }
    // Checked once after the whole loop: if any of the packets had been applied in part, one of
    // these values would differ from the fixture's starting state.
    EXPECT_EQ(g_guildInfoStore.GetGuildId(), 0);
    EXPECT_TRUE(g_guildInfoStore.m_members.empty());
    EXPECT_TRUE(g_guildInfoStore.m_relations.empty());
    EXPECT_TRUE(g_guildInfoStore.m_positionNames.empty());
    EXPECT_TRUE(g_guildInfoStore.m_expelled.empty());
    EXPECT_EQ(g_guildInfoStore.m_noticeText, "");
    EXPECT_EQ(g_guildInfoStore.m_memberStatus, -1);
    EXPECT_TRUE(m_mode.m_guildMemberMarks.empty());
    EXPECT_FALSE(std::filesystem::exists(m_files.HostPath("_tmpEmblem")));
    // No recorded window was sent a message, so a dropped packet does not cause a refresh either.
    EXPECT_EQ(m_windowLog, std::vector<std::string>{});
}

// Names at their field's end keep whole double-byte characters only.
TEST_F(GuildPacketsTest, NamesCutAtTheFieldEndKeepWholeCharacters) {
    g_guildInfoStore.m_membersFlag = 1;
    // 23 ASCII bytes and a lead byte of a double-byte character whose second
    // byte would lie past the 24-byte name field.
    const std::string cut = std::string(23, 'a') + "\xB0";
    GPkt joined(0x0182);
    // Raw writes exactly the 24 bytes of the field, 23 letters and the lead byte, so the packet
    // has its full length and is not dropped as short.
    MemberFields(joined, 21, 1021, 1, 1, 1).Raw(cut);
    Dispatch(joined.Bytes());
    ASSERT_EQ(g_guildInfoStore.m_members.size(), 1u);
    // The lone lead byte is removed and the 23 letters stay. Kept, it would join with whatever
    // byte is appended to the name later.
    EXPECT_EQ(g_guildInfoStore.m_members.front().name, std::string(23, 'a'));
}

}  // namespace
