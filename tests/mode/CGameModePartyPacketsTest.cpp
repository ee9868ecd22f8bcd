#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GameModeHarness.h"
#include "PacketHandlerTestSupport.h"
#include "world/CWorld.h"
#include "actor/CActorNameCard.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "data/CPlayerNameDictionary.h"
#include "framework/CLanguage.h"
#include "mode/CGameMode.h"
#include "net/CMorConnection.h"
#include "platform/Services.h"
#include "script/MsgStr.h"
#include "support/FakeSocket.h"
#include "support/TestPacketWriter.h"
#include "ui/UIWindowMgr.h"
#include "ui/UIMiniPartyWnd.h"
#include "ui/WindowIds.h"
#include "ui/windows/chat/UINewChatWnd.h"

namespace {

using PartyBytes = std::vector<uint8_t>;
using PPkt = testkit::TestPacketWriter;

// The chat window as the window manager feeds it: "show" when it is shown,
// "text|colour|kind" for a line.
class PartyChatWnd : public UIWindow {
public:
    // The log belongs to the fixture; the window only points to it and so must not receive
    // messages after the fixture's members are gone.
    explicit PartyChatWnd(std::vector<std::string>* log) : m_log(log) {}
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t /*a4*/) override {
        if (message == UINewChatWnd::kMsgShown) m_log->emplace_back("show");
        if (message != UINewChatWnd::kMsgAddLine) return 0;
        std::ostringstream line;
        // The colour is written in hex without leading zeros, so 0x0000FF reads ff. The stream has
        // to return to decimal before the kind, or kind 11 would read b.
        line << reinterpret_cast<const char*>(a1) << '|' << std::hex << a2 << std::dec << '|' << a3;
        m_log->push_back(line.str());
        return 0;
    }

private:
    std::vector<std::string>* m_log;
};

// A window that writes each message into a log that outlives it, as
// "id:message"; message 44 also writes its name and role.
class PartyRecordingWnd : public UIWindow {
public:
    PartyRecordingWnd(int32_t id, std::vector<std::string>* log) : m_windowId(id), m_log(log) {}
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t /*a3*/,
                     intptr_t /*a4*/) override {
        std::string entry = std::to_string(m_windowId) + ":" + std::to_string(message);
        // Only for message 44 is the first argument read as a text pointer; for the others it may
        // be something else and must not be dereferenced.
        if (message == 44) entry += ":" + std::string(reinterpret_cast<const char*>(a1)) + ":" + std::to_string(a2);
        m_log->push_back(entry);
        return 0;
    }

private:
    int32_t m_windowId;
    std::vector<std::string>* m_log;
};

// Text i reads "M<i>"; the texts formatted with names carry their conversions.
std::string PartyMessageTable() {
    std::string table;
    // The loop writes one record for each id in ascending order, so the position of a record is
    // its message number.
    for (int32_t id = 0; id < kMsgStringCount; ++id) {
        std::string text = "M" + std::to_string(id);
        // With the added conversion, message 1552 filled with Ann reads "M1552 Ann". A text
        // without one, such as 2060, stays "M2060", and the name in "AnnM2060" must have been put
        // in front by the code under test.
        for (int32_t formatted : {1388, 1552, 821, 822, 820, 2737, 3448, 3449, 3450, 1041, 1042})
            if (id == formatted) text += " %s";
        if (id == 836) text += " %s %s";
        // Each text ends with a # and a line break, which is the record form the loader is given
        // here.
        table += text + "#\r\n";
    }
    return table;
}

// Account ids of the player and two others. Member() and the list entries use the account id plus
// 1000 as character id, so a mix-up of the two ids shows.
constexpr int32_t kPtOwnAid = 9;
constexpr int32_t kPtAnnAid = 21;
constexpr int32_t kPtBobAid = 22;
constexpr int32_t kMessengerWnd = UIWindowMgr::kMessengerGroupWnd;

// The 54-byte entry of 0x0AE5.
PPkt& PartyListEntry(PPkt& packet, uint32_t aid, uint32_t gid, const std::string& name, const std::string& map,
                uint8_t role, uint8_t offline) {
    // The fields add up to 4 + 4 + 24 + 16 + 1 + 1 + 2 + 2 = 54 bytes. The closing 5 and 6 are the
    // same for each entry.
    return packet.U32(aid).U32(gid).Field(name, 24).Field(map, 16).U8(role).U8(offline).U16(5).U16(6);
}

// 0x0AE4: one member.
PartyBytes Member(uint32_t aid, const std::string& name, const std::string& map, uint32_t role, uint8_t offline) {
    // The last two bytes become the party options A and B, here 1 and 0. With the two-byte packet
    // id the whole packet has 89 bytes.
    return PPkt(0x0AE4).U32(aid).U32(aid + 1000).U32(role).U16(7).U16(8).Zeros(4).U8(offline)
        .Field("Crew", 24).Field(name, 24).Field(map, 16).U8(1).U8(0).Bytes();
}

// 0x0104: one member, the older layout.
PartyBytes MemberInfo(uint32_t aid, uint32_t role, uint8_t state, const std::string& name, const std::string& map) {
    // The packet has 79 bytes with its id and carries no character id and no party options.
    return PPkt(0x0104).U32(aid).U32(role).Zeros(4).U8(state).Field("Crew", 24).Field(name, 24).Field(map, 16).Bytes();
}

PartyBytes Leave(uint32_t aid, const std::string& name, uint8_t result) {
    // Has 31 bytes with its id. The name is sent beside the account id, and it is the name that
    // tells whether the player is the one leaving.
    return PPkt(0x0105).U32(aid).Field(name, 24).U8(result).Bytes();
}

// A game mode without a map on a fake connection, on a world of its own:
// packets go through the connection, the game's dispatch table and the
// process-wide window manager.
class PartyPacketsTest : public gamemodetest::GameModeFixture {
protected:
    // Order matters here: the peer is queued before Connect needs one, and the message file is
    // written before it is loaded. The fake sockets are already installed, because members are
    // built before the constructor's body runs.
    PartyPacketsTest() {
        m_peer = m_sockets.QueuePeer();
        CMorConnection::GetInstance()->SetKeySource([] { return 0; });
        EXPECT_TRUE(CMorConnection::GetInstance()->Connect({"127.0.0.1", 6121, ""}));
        WriteDataFile("msgStringTable.txt", PartyMessageTable());
        LoadMsgStringTable();
        // Takes and discards chat lines that are still waiting, so that they cannot show up in
        // this test's log once the chat window is registered.
        g_windowMgr.TakePendingChatLines();
        auto* chat = new PartyChatWnd(&m_lines);
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, chat);
        g_windowMgr.AddWindow(chat);
        Record(kMessengerWnd);
        CClientState& state = State();
        state.m_aid = kPtOwnAid;
        state.m_charName = "Me";
        // Member packets name maps with .gat while the world's name ends in .rsw; the two are
        // compared without extensions, so prontera.gat counts as the player's own map.
        m_mode.SetWorldName("prontera.rsw");
        m_mode.m_world = &m_world;
        SetLiveGameMode(&m_mode);
        CPlayerNameDictionary::CreateInstance();
    }
    ~PartyPacketsTest() override {
        CPlayerNameDictionary::DestroyInstance();
        // The global pointer has to go before m_mode does; members are destroyed after this body
        // has run.
        SetLiveGameMode(nullptr);
        // m_world is declared after m_mode and is therefore destroyed first; without this line the
        // mode would hold a dangling pointer during its own destruction.
        m_mode.m_world = nullptr;
        // Replaces the test's table on disk and in memory, so that later tests do not see the M
        // texts.
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
        CClientState& state = State();
        state.ClearParty();
        state.ClearFriendList();
        state.ClearMemberMarkers();
        state.m_partyOptionA = false;
        state.m_partyOptionB = false;
        state.m_friendNotice = 0;
        state.m_petId = 0;
        state.m_petName.clear();
        state.m_charName.clear();
        state.m_itemLinkNameWaits.clear();
    }

    // Delivers the bytes to the fake socket and lets the mode process them at once, so a test can
    // check the results right after the call.
    void Dispatch(const PartyBytes& packet) {
        m_peer->Deliver(packet);
        m_mode.DispatchPackets();
    }

    void Record(int32_t id) {
        auto* window = new PartyRecordingWnd(id, &m_windowLog);
        g_windowMgr.RegisterWindow(id, window);
        g_windowMgr.AddWindow(window);
    }

    // The actor is handed to the world, and the returned pointer is for looking at it; the test
    // does not delete it.
    CGameActor* AddActor(int32_t id) {
        auto* actor = new CGameActor();
        actor->m_id = id;
        m_world.AddActor(actor);
        return actor;
    }

    // "name:aid:role:offline,..." in list order.
    static std::string Members() {
        std::string out;
        const CClientState& state = State();
        for (int32_t n = 0; n < state.GetPartyMemberCount(); ++n) {
            const PARTY_MEMBER_RECORD m = state.GetPartyMemberByOrder(n);
            out += m.m_name + ":" + std::to_string(m.m_aid) + ":" + std::to_string(m.m_role) + ":" +
                   std::to_string(m.m_offline) + ",";
        }
        return out;
    }

    // "name:gid:offline,..." in list order.
    static std::string Friends() {
        std::string out;
        const CClientState& state = State();
        for (int32_t n = 0; n < state.GetFriendCount(); ++n) {
            const PARTY_MEMBER_RECORD f = state.GetFriendByOrder(n);
            out += f.m_name + ":" + std::to_string(f.m_gid) + ":" + std::to_string(f.m_offline) + ",";
        }
        return out;
    }

    int32_t MessengerRefreshes() {
        int32_t count = 0;
        // 34 is the id of the messenger window and 23 the message by which it is told to refresh.
        for (const std::string& entry : m_windowLog) count += entry == "34:23" ? 1 : 0;
        return count;
    }

    // Returns the lines so far and leaves the log empty, so each check sees what was added since
    // the one before.
    std::vector<std::string> TakeLines() { return std::exchange(m_lines, {}); }
    static CClientState& State() { return GetClientState(); }

    // The socket factory must outlive the services that point to it, so it is declared first. The
    // code-page service is copied from the set in force, because a field not named in the
    // initializer would get its default.
    testkit::FakeSocketFactory m_sockets;
    testkit::ScopedServices m_netServices{
        platform::Services{.sockets = &m_sockets, .codePage = platform::GetServices().codePage}};
    std::shared_ptr<testkit::FakePeer> m_peer;
    // The mode stands before the world, which is constructed with the mode's address.
    CGameMode m_mode;
    CWorld m_world{&m_mode};
    std::vector<std::string> m_lines;
    std::vector<std::string> m_windowLog;
};

// ---- Party lists ----

TEST_F(PartyPacketsTest, ListOfOnlyTheHeadEmptiesThePartyAndKeepsItsName) {
    // Ann is put in the party first; otherwise an empty list afterwards would prove nothing.
    Dispatch(MemberInfo(kPtAnnAid, 1, 0, "Ann", "prontera.gat"));
    Dispatch(PPkt(0x0AE5).Var().Field("Crew", 24).Bytes());
    EXPECT_EQ(Members(), "");
    EXPECT_EQ(State().m_partyName, "Crew");
}

TEST_F(PartyPacketsTest, ListTakesWholeEntriesAndTheLeaderFlagOfThePlayer) {
    PPkt packet(0x0AE5);
    packet.Var().Field("Crew", 24);
    PartyListEntry(packet, kPtOwnAid, 1009, "Me", "prontera.gat", 0, 0);
    PartyListEntry(packet, kPtAnnAid, 1021, "Ann", "geffen.gat", 1, 1);
    // Ten bytes are less than one 54-byte entry, so this rest must be skipped and not read as a
    // third member.
    packet.Zeros(10);
    Dispatch(packet.Bytes());
    EXPECT_EQ(Members(), "Me:9:0:0,Ann:21:1:1,");
    // Role 0 stands for the leader, and the flag follows the player's own entry: Me has role 0, so
    // the flag becomes 1 whatever Ann's role is.
    EXPECT_EQ(State().m_partyFlag, 1);
    EXPECT_EQ(State().GetPartyMember(kPtAnnAid).m_mapName, "geffen.rsw");
    // The list as a whole causes one refresh, not one for each member.
    EXPECT_EQ(MessengerRefreshes(), 1);
}

// 0x0A44 carries 50-byte entries without the character id: they become the
// same members as the 54-byte entries, with character id 0.
TEST_F(PartyPacketsTest, ShortEntryListTakesWholeEntriesWithoutCharacterIds) {
    PPkt packet(0x0A44);
    packet.Var().Field("Crew", 24);
    packet.U32(kPtAnnAid).Field("Ann", 24).Field("geffen.gat", 16).U8(1).U8(1).U16(4012).U16(77);
    packet.U32(kPtOwnAid).Field("Me", 24).Field("prontera.gat", 16).U8(0).U8(0).U16(1).U16(2);
    // One byte short of a full 50-byte entry, the largest rest that still has to be ignored.
    packet.Zeros(49);
    Dispatch(packet.Bytes());
    EXPECT_EQ(Members(), "Ann:21:1:1,Me:9:0:0,");
    EXPECT_EQ(State().m_partyName, "Crew");
    EXPECT_EQ(State().m_partyFlag, 1);
    const PARTY_MEMBER_RECORD ann = State().GetPartyMember(kPtAnnAid);
    EXPECT_EQ(ann.m_gid, 0);
    EXPECT_EQ(ann.m_mapName, "geffen.rsw");
    EXPECT_EQ(ann.m_job, 4012);
    EXPECT_EQ(ann.m_level, 77);
    EXPECT_EQ(MessengerRefreshes(), 1);

    // A list whose length word lies is dropped and the party stays.
    PPkt lying(0x0A44);
    lying.Var().Field("Other", 24).U32(kPtBobAid).Field("Bob", 24).Field("geffen.gat", 16).U8(1).U8(0).U16(0).U16(0);
    // 78 is the packet's real size: 4 bytes for the id and the length word, 24 for the party name
    // and 50 for one entry. The length word disagrees with it.
    m_mode.OnPartyList3(lying.Bytes(60).data(), 78);
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), 1);
    EXPECT_EQ(Members(), "Ann:21:1:1,Me:9:0:0,");
    EXPECT_EQ(State().m_partyName, "Crew");
}

TEST_F(PartyPacketsTest, RepeatedListsKeepOneMarkerAndOneMiniWindowPerMember) {
    // A row counts only for the character it names. The first belongs to Me and gives account 21
    // slot 3; the second belongs to Other, so Bob gets neither a marker nor a mini window although
    // he is in the party.
    testkit::WriteDiskFile(m_files.HostPath("savedata\\MiniPartyInfo.lua"),
                           "{\"Me\",1,21,3}\r\n{\"Other\",1,22,4}\r\n");
    PPkt packet(0x0AE5);
    packet.Var().Field("Crew", 24);
    PartyListEntry(packet, kPtOwnAid, 1009, "Me", "prontera.gat", 0, 0);
    PartyListEntry(packet, kPtAnnAid, 1021, "Ann", "prontera.gat", 1, 0);
    PartyListEntry(packet, kPtBobAid, 1022, "Bob", "prontera.gat", 1, 0);
    Dispatch(packet.Bytes());
    // The same list again replaces the members; it must not add a second marker or a second mini
    // window for Ann.
    Dispatch(packet.Bytes());
    g_windowMgr.ProcessInput();

    const std::list<MemberMarker>& markers = State().m_memberMarkerList;
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers.front().aid, kPtAnnAid);
    EXPECT_EQ(markers.front().value, 3);
    ASSERT_EQ(g_windowMgr.GetMiniPartyWnds().size(), 1u);
    EXPECT_EQ(g_windowMgr.GetMiniPartyWnds().front()->m_slot, 3);
    EXPECT_EQ(g_windowMgr.GetMiniPartyWnds().front()->m_member.m_name, "Ann");
    // The entry's two 16-bit values are the member's job and level.
    EXPECT_EQ(State().GetPartyMember(kPtAnnAid).m_job, 5);
    EXPECT_EQ(State().GetPartyMember(kPtAnnAid).m_level, 6);
}

TEST_F(PartyPacketsTest, OlderListRefreshesOnlyWhenItIsLongerThanItsHead) {
    // Just the 28-byte head: there is no entry, and the messenger is not refreshed.
    Dispatch(PPkt(0x00FB).Var().Field("Crew", 24).Bytes());
    EXPECT_EQ(MessengerRefreshes(), 0);
    // Twenty more bytes are still less than one 46-byte entry, so no member appears, but the
    // packet is longer than its head and that alone causes the refresh.
    Dispatch(PPkt(0x00FB).Var().Field("Crew", 24).Zeros(20).Bytes());
    EXPECT_EQ(MessengerRefreshes(), 1);
    EXPECT_EQ(Members(), "");

    // Set by hand so that the clearing by the next list can be seen.
    State().m_partyFlag = 1;
    Dispatch(PPkt(0x00FB).Var().Field("Two", 24).U32(kPtOwnAid).Field("Me", 24).Field("a.gat", 16).U8(1).U8(0)
                 .U32(kPtAnnAid).Field("Ann", 24).Field("b.gat", 16).U8(0).U8(1).Bytes());
    EXPECT_EQ(Members(), "Me:9:1:0,Ann:21:0:1,");
    EXPECT_EQ(State().m_partyName, "Two");
    // The list clears the flag with the party; the player's role 1 does not set it again.
    EXPECT_EQ(State().m_partyFlag, 0);
}

// ---- One member ----

TEST_F(PartyPacketsTest, MemberOnAnotherMapLosesItsMarkButEndsTracked) {
    CGameActor* ann = AddActor(kPtAnnAid);
    m_mode.SendMsg(CGameMode::kMsgSetPartyMark, kPtAnnAid, 10, 20);
    // The world is prontera, so geffen puts Ann on another map. Her mark goes, while her actor in
    // this world still ends with m_tracked at 1.
    Dispatch(Member(kPtAnnAid, "Ann", "geffen.gat", 1, 0));
    EXPECT_EQ(m_mode.m_partyMarks.count(kPtAnnAid), 0u);
    EXPECT_EQ(ann->m_tracked, 1);
    EXPECT_EQ(Members(), "Ann:21:1:0,");
    EXPECT_EQ(State().GetPartyMember(kPtAnnAid).m_gid, kPtAnnAid + 1000);
    // The two options come from the last two bytes of the packet, 1 and 0.
    EXPECT_TRUE(State().m_partyOptionA);
    EXPECT_FALSE(State().m_partyOptionB);
    EXPECT_EQ(State().m_partyName, "Crew");
}

TEST_F(PartyPacketsTest, MemberOnTheSameMapKeepsItsMark) {
    m_mode.SendMsg(CGameMode::kMsgSetPartyMark, kPtAnnAid, 10, 20);
    Dispatch(Member(kPtAnnAid, "Ann", "prontera.gat", 1, 0));
    EXPECT_EQ(m_mode.m_partyMarks.count(kPtAnnAid), 1u);
    // Being offline removes the mark even though the map is still the player's own.
    Dispatch(Member(kPtAnnAid, "Ann", "prontera.gat", 1, 1));  // offline
    EXPECT_EQ(m_mode.m_partyMarks.count(kPtAnnAid), 0u);
}

TEST_F(PartyPacketsTest, ShortMemberPacketHasNoCharacterId) {
    // This layout goes from the account id straight to the role, so the character id stays 0. The
    // closing 0 and 1 are the two options, the reverse of what Member() sends.
    Dispatch(PPkt(0x0A43).U32(kPtOwnAid).U32(0).U16(1).U16(2).Zeros(4).U8(0).Field("Crew", 24).Field("Me", 24)
                 .Field("prontera.gat", 16).U8(0).U8(1).Bytes());
    EXPECT_EQ(Members(), "Me:9:0:0,");
    EXPECT_EQ(State().GetPartyMember(kPtOwnAid).m_gid, 0);
    EXPECT_EQ(State().m_partyFlag, 1);
    EXPECT_TRUE(State().m_partyOptionB);
}

TEST_F(PartyPacketsTest, OlderMemberInfoMarksAndLeaderFlag) {
    // Both marks are set beforehand, so the difference afterwards comes from the maps alone.
    m_mode.SendMsg(CGameMode::kMsgSetPartyMark, kPtAnnAid, 1, 1);
    m_mode.SendMsg(CGameMode::kMsgSetPartyMark, kPtBobAid, 1, 1);
    Dispatch(MemberInfo(kPtAnnAid, 1, 0, "Ann", "prontera.gat"));  // same map once the extensions go
    Dispatch(MemberInfo(kPtBobAid, 1, 0, "Bob", "geffen.gat"));
    EXPECT_EQ(m_mode.m_partyMarks.count(kPtAnnAid), 1u);
    EXPECT_EQ(m_mode.m_partyMarks.count(kPtBobAid), 0u);

    Dispatch(MemberInfo(kPtOwnAid, 1, 0, "Me", "prontera.gat"));
    EXPECT_EQ(State().m_partyFlag, 0);
    // The flag is tried from both sides: role 1 neither sets it from 0 nor clears it from 1.
    State().m_partyFlag = 1;
    Dispatch(MemberInfo(kPtOwnAid, 1, 0, "Me", "prontera.gat"));
    EXPECT_EQ(State().m_partyFlag, 1);  // role 1 leaves the flag as it was
    EXPECT_EQ(Members(), "Ann:21:1:0,Bob:22:1:0,Me:9:1:0,");
}

TEST_F(PartyPacketsTest, MemberFlagChangesOnlyListedMembers) {
    Dispatch(MemberInfo(kPtAnnAid, 1, 0, "Ann", "prontera.gat"));
    // Drops what adding Ann may have logged, so the refresh count starts at 0.
    m_windowLog.clear();
    // Bob is not a member, so his change must be ignored without a refresh.
    Dispatch(PPkt(0x0AB2).U32(kPtBobAid).U8(4).Bytes());
    EXPECT_EQ(MessengerRefreshes(), 0);
    Dispatch(PPkt(0x0AB2).U32(kPtAnnAid).U8(4).Bytes());
    EXPECT_EQ(State().GetPartyMember(kPtAnnAid).m_dead, 4);
    EXPECT_EQ(MessengerRefreshes(), 1);
}

// ---- Leaving and the leader ----

struct LeaveCase {
    const char* name;
    std::string leaver;
    uint8_t result;
    const char* members;      // the list afterwards
    std::vector<std::string> lines;
    // Whether the party setting window is still open after the packet.
    bool partyWindowOpen;
};

class PartyLeaveTest : public PartyPacketsTest, public ::testing::WithParamInterface<LeaveCase> {};

// Starts with the player as leader, Ann as member and the party setting window open, then sends
// one leave packet and compares the members, the chat lines and the window with the row.
TEST_P(PartyLeaveTest, LeaveResults) {
    const LeaveCase& c = GetParam();
    Dispatch(MemberInfo(kPtOwnAid, 0, 0, "Me", "prontera.gat"));
    Dispatch(MemberInfo(kPtAnnAid, 1, 0, "Ann", "prontera.gat"));
    Record(kPartySettingWnd);
    m_mode.SendMsg(CGameMode::kMsgSetPartyMark, kPtBobAid, 1, 1);
    // Discards any lines from the set-up, so that the row's lines come from the leave packet
    // alone.
    TakeLines();
    const int32_t aid = c.leaver == "Me" ? kPtOwnAid : kPtAnnAid;
    Dispatch(Leave(aid, c.leaver, c.result));
    EXPECT_EQ(Members(), c.members);
    EXPECT_EQ(TakeLines(), c.lines);
    EXPECT_EQ(g_windowMgr.IsWindowOpen(kPartySettingWnd), c.partyWindowOpen);
}

// Results 2 and 3 are refusals: the list stays and a line explains why. Result 0 takes Ann out
// silently. When the player is named, both 1 and 9 end the party and close the window, but 9 for
// Ann does nothing. A row's name becomes part of the test name, so it has to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Results, PartyLeaveTest,
    ::testing::Values(
        LeaveCase{"Refused2", "Me", 2, "Me:9:0:0,Ann:21:1:0,", {"show", "M1872|ff|0"}, true},
        LeaveCase{"Refused3", "Ann", 3, "Me:9:0:0,Ann:21:1:0,", {"show", "M1873|ff|0"}, true},
        LeaveCase{"OtherLeaves", "Ann", 0, "Me:9:0:0,", {}, true},
        LeaveCase{"PlayerLeaves", "Me", 1, "", {"show", "M84|ffff00|0"}, false},
        LeaveCase{"PlayerGoneOtherwise", "Me", 9, "", {"show", "M84|ffff00|0"}, false},
        LeaveCase{"OtherResultForOther", "Ann", 9, "Me:9:0:0,Ann:21:1:0,", {}, true}),
    [](const ::testing::TestParamInfo<LeaveCase>& row) { return row.param.name; });

TEST_F(PartyPacketsTest, PlayerLeavingClearsFlagNameMarksAndTracking) {
    CGameActor* ann = AddActor(kPtAnnAid);
    ann->SetTracked(1);
    Dispatch(MemberInfo(kPtOwnAid, 0, 0, "Me", "prontera.gat"));
    State().AddMemberMarker(kPtAnnAid, 3);
    m_mode.SendMsg(CGameMode::kMsgSetPartyMark, kPtBobAid, 1, 1);
    // The account id is Ann's but the name is the player's. The party still ends, which shows that
    // the name decides who has left.
    Dispatch(Leave(kPtAnnAid, "Me", 1));
    EXPECT_EQ(State().m_partyFlag, 0);
    EXPECT_EQ(State().m_partyName, "");
    EXPECT_TRUE(m_mode.m_partyMarks.empty());
    EXPECT_TRUE(State().m_memberMarkerList.empty());
    EXPECT_EQ(ann->m_tracked, 0);
}

TEST_F(PartyPacketsTest, LeaderChangeMovesTheRolesAndTheFlag) {
    Dispatch(MemberInfo(kPtOwnAid, 0, 0, "Me", "prontera.gat"));
    Dispatch(MemberInfo(kPtAnnAid, 1, 0, "Ann", "prontera.gat"));
    TakeLines();
    // The new leader is unknown, so nothing may change: the old leader keeps role 0 and the flag,
    // and no line appears.
    Dispatch(PPkt(0x07FC).U32(kPtOwnAid).U32(kPtBobAid).Bytes());  // not in the party
    EXPECT_EQ(Members(), "Me:9:0:0,Ann:21:1:0,");
    EXPECT_EQ(State().m_partyFlag, 1);
    EXPECT_TRUE(TakeLines().empty());

    // The roles are exchanged, Me from 0 to 1 and Ann from 1 to 0. The player is no longer the
    // leader, so the flag falls to 0.
    Dispatch(PPkt(0x07FC).U32(kPtOwnAid).U32(kPtAnnAid).Bytes());
    EXPECT_EQ(Members(), "Me:9:1:0,Ann:21:0:0,");
    EXPECT_EQ(State().m_partyFlag, 0);
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"M1552 Ann|ffff|11"}));
}

// ---- Answers to the player's invitations and the making of a party ----

struct InviteCase {
    PartyBytes packet;
    std::vector<std::string> lines;
};

class PartyInviteResultTest : public PartyPacketsTest, public ::testing::WithParamInterface<InviteCase> {};

// The chat window is shown for each of these answers, but a result without a text of its own, such
// as 6, adds no line after "show".
TEST_P(PartyInviteResultTest, ShowsTheResultLine) {
    Dispatch(GetParam().packet);
    EXPECT_EQ(TakeLines(), GetParam().lines);
}

PartyBytes Invite(uint8_t result) { return PPkt(0x00FD).Field("Ann", 24).U8(result).Bytes(); }
// The newer answer has a 32-bit result where the older one has a single byte. The row with 256
// uses this: cut to a byte it would be 0, which must not pass for that result.
PartyBytes Invite2(uint32_t result) { return PPkt(0x02C5).Field("Ann", 24).U32(result).Bytes(); }

INSTANTIATE_TEST_SUITE_P(
    Results, PartyInviteResultTest,
    ::testing::Values(InviteCase{Invite(0), {"show", "M80|ff|0"}}, InviteCase{Invite(1), {"show", "AnnM2060|ff|0"}},
                      InviteCase{Invite(2), {"show", "AnnM2061|ffff00|0"}},
                      InviteCase{Invite(8), {"show", "M1388 Ann|ff|0"}}, InviteCase{Invite(6), {"show"}},
                      InviteCase{Invite2(18), {"show", "M3634|ff|0"}}, InviteCase{Invite2(256), {"show"}},
                      InviteCase{PPkt(0x00FA).U8(3).Bytes(), {"show", "M1387|ff|0"}}));

TEST_F(PartyPacketsTest, MadePartyOpensThePartyWindow) {
    // The fixture has already opened a messenger window, so it is removed first; otherwise the
    // final check would hold without the packet doing anything.
    g_windowMgr.DeleteWindow(kMessengerWnd);
    Dispatch(PPkt(0x00FA).U8(0).Bytes());
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"show", "M77|ffff00|0"}));
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(kMessengerWnd));
}

TEST_F(PartyPacketsTest, MemberCellsSetMarksExceptThePlayersOwn) {
    // Cells are signed 16-bit numbers: 0xFFFE has to arrive as -2, not as 65534.
    Dispatch(PPkt(0x0107).U32(kPtAnnAid).U16(0xFFFE).U16(30).Bytes());
    Dispatch(PPkt(0x02DF).U32(kPtBobAid).Zeros(26).U16(40).U16(50).Bytes());
    // The player's own account id, which must leave no mark behind.
    Dispatch(PPkt(0x02DF).U32(kPtOwnAid).Zeros(26).U16(40).U16(50).Bytes());
    EXPECT_EQ(m_mode.m_partyMarks, (std::map<int32_t, std::pair<int32_t, int32_t>>{
                                       {kPtAnnAid, {-2, 30}}, {kPtBobAid, {40, 50}}}));
}

// ---- Friends ----

PartyBytes FriendAnswer(int16_t result) {
    // The result is signed, so -1 is written as 0xFFFF. The packet has 36 bytes with its id.
    return PPkt(0x0209).U16(static_cast<uint16_t>(result)).U32(kPtAnnAid).U32(1021).Field("Ann", 24).Bytes();
}

TEST_F(PartyPacketsTest, FriendAnswers) {
    const std::vector<std::pair<int16_t, std::vector<std::string>>> cases = {
        {2, {"show", "M819|ff|0"}}, {1, {"show", "M822 Ann|ff|0"}}, {8, {"show", "M3450 Ann|ff|0"}},
        {5, {"show"}},              {-1, {"show"}},
    };
    for (const auto& [result, lines] : cases) {
        Dispatch(FriendAnswer(result));
        EXPECT_EQ(TakeLines(), lines) << result;
    }
    // None of the failed answers may have added Ann. Result 0 is sent after this check, because it
    // does add her.
    EXPECT_EQ(Friends(), "");
    Dispatch(FriendAnswer(0));
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"show", "M821 Ann|ffff00|0"}));
    EXPECT_EQ(Friends(), "Ann:1021:0,");
    EXPECT_EQ(MessengerRefreshes(), 1);
}

TEST_F(PartyPacketsTest, FriendRequestNoticeNamesThePlayerThenTheAsker) {
    Dispatch(PPkt(0x0205).Field("Ann", 24).Bytes());
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"show", "M836 Me Ann|ffff00|0"}));
}

TEST_F(PartyPacketsTest, FriendListTakesNamesFromTheDictionary) {
    // Only 1021 gets a name. The list packet carries ids without names, so 1022 has to fall back
    // to the text M581.
    CPlayerNameDictionary::GetInstance()->SetName(1021, "Ann");
    Dispatch(FriendAnswer(0));
    Dispatch(PPkt(0x0201).Var().Bytes());
    EXPECT_EQ(Friends(), "");
    EXPECT_EQ(MessengerRefreshes(), 1);  // the answer's, not the empty list's

    // Two 8-byte entries and one odd byte, which is ignored. Both friends start as offline,
    // including Ann, who was online before the list replaced her entry.
    Dispatch(PPkt(0x0201).Var().U32(kPtAnnAid).U32(1021).U32(kPtBobAid).U32(1022).U8(7).Bytes());
    EXPECT_EQ(Friends(), "Ann:1021:1,M581:1022:1,");
    EXPECT_EQ(MessengerRefreshes(), 2);
}

TEST_F(PartyPacketsTest, FriendStateAnnouncesOnlyKnownFriends) {
    // The notice setting is switched on here, as the test expects a line when a friend's state
    // changes.
    State().m_friendNotice = 1;
    Dispatch(FriendAnswer(0));
    TakeLines();
    // The packet also brings a new name. It is stored before the line is made, so the line says
    // Anna and not Ann.
    Dispatch(PPkt(0x0206).U32(kPtAnnAid).U32(1021).U8(1).Field("Anna", 24).Bytes());
    EXPECT_EQ(Friends(), "Anna:1021:1,");
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"M1042 Anna|ffff00|0"}));
    // Bob is no friend: he is neither added to the list nor announced.
    Dispatch(PPkt(0x0206).U32(kPtBobAid).U32(1022).U8(0).Field("Bob", 24).Bytes());
    EXPECT_TRUE(TakeLines().empty());
    // An empty name removes the friend; then there is nobody to announce.
    Dispatch(PPkt(0x0206).U32(kPtAnnAid).U32(1021).U8(0).Field("", 24).Bytes());
    EXPECT_EQ(Friends(), "");
    EXPECT_TRUE(TakeLines().empty());
}

// ---- Names ----

TEST_F(PartyPacketsTest, NameAnswersRegisterTheNameEverywhere) {
    Dispatch(FriendAnswer(0));
    // A name answer is also awaited for an item link; the id has to leave this list once the name
    // has arrived.
    State().m_itemLinkNameWaits = {1021};
    // With result 3 the name is taken over in three places: the dictionary, the friend list and
    // the item link's waiting list.
    Dispatch(PPkt(0x0AF7).U16(3).U32(1021).Field("Annie", 24).Bytes());
    EXPECT_EQ(CPlayerNameDictionary::GetInstance()->GetPlayerNameByID(1021), "Annie");
    EXPECT_EQ(Friends(), "Annie:1021:0,");
    EXPECT_TRUE(State().m_itemLinkNameWaits.empty());

    // Result 4 stores the text M581 for the id instead of the name in the packet, while result 2
    // below stores nothing at all.
    Dispatch(PPkt(0x0AF7).U16(4).U32(1030).Field("Nobody", 24).Bytes());
    EXPECT_EQ(CPlayerNameDictionary::GetInstance()->GetPlayerNameByID(1030), "M581");
    Dispatch(PPkt(0x0AF7).U16(2).U32(1031).Field("Ignored", 24).Bytes());
    EXPECT_FALSE(CPlayerNameDictionary::GetInstance()->HasName(1031));

    Dispatch(PPkt(0x0194).U32(1032).Field("Cid", 24).Bytes());
    EXPECT_EQ(CPlayerNameDictionary::GetInstance()->GetPlayerNameByID(1032), "Cid");
}

TEST_F(PartyPacketsTest, NameCardsKeepTheirTextsAndThePetsName) {
    Dispatch(PPkt(0x0195).U32(500).Field("Ann", 24).Field("Crew", 24).Field("Guild", 24).Field("Chief", 24).Bytes());
    EXPECT_EQ(m_mode.GetNameCards().GetName(500), "Ann");
    // Only a card for this id may change the pet's name; the card for 601 later leaves Poring in
    // place.
    State().m_petId = 600;
    Dispatch(PPkt(0x0ADF).U32(600).U32(3).Field("Poring", 24).Field("Sub", 24).Bytes());
    EXPECT_EQ(m_mode.GetNameCards().GetName(600), "Poring");
    EXPECT_EQ(State().m_petName, "Poring");
    Dispatch(PPkt(0x0ADF).U32(601).U32(3).Field("Other", 24).Field("", 24).Bytes());
    EXPECT_EQ(State().m_petName, "Poring");
}

TEST_F(PartyPacketsTest, NamesAreCutAtTheirFieldOnWholeCharacters) {
    LanguageSettings& language = GetLanguageSettings();
    const uint32_t savedCodePage = language.codePage;
    // In code page 949 a character takes one or two bytes, and 0xB0 is the first byte of a
    // two-byte one.
    language.codePage = 949;
    // 22 letters and a two-byte character that fills the field; then one
    // that starts in the field's last byte.
    const std::string cut(22, 'a');
    Dispatch(PPkt(0x0205).Raw(cut + "\xB0\xA1").Bytes());
    // 22 letters and the b make 23 bytes, so 0xB0 falls on the last of 24 and its second byte is
    // missing. The half character is dropped and the text ends in b. In the packet before, 22 + 2
    // bytes fill the field exactly, with no closing zero, and all of it is kept.
    Dispatch(PPkt(0x0205).Raw(cut + "b\xB0").Bytes());
    // Restored before the check, and no ASSERT stands in between, so the setting cannot leak into
    // other tests.
    language.codePage = savedCodePage;
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"show", "M836 Me " + cut + "\xB0\xA1|ffff00|0", "show",
                                                     "M836 Me " + cut + "b|ffff00|0"}));
}

// ---- Chat-room members ----

TEST_F(PartyPacketsTest, ChatRoomMemberListFillsTheRoomOfItsOwner) {
    CGameActor* owner = AddActor(kPtAnnAid);
    // Gives Ann's actor the title of room 7, named chat, with a limit of 20 and one user.
    Dispatch(PPkt(0x00D7).Var().U32(kPtAnnAid).U32(7).U16(20).U16(1).U8(1).Raw("chat").Bytes());
    ASSERT_NE(owner->m_chatRoomTitleWnd, nullptr);
    Record(UIWindowMgr::kChatRoomWnd);
    m_mode.m_chatRoomJoinPending = 1;

    // Room 9 belongs to nobody, so the join is no longer pending but Ann's title stays.
    Dispatch(PPkt(0x00DB).Var().U32(9).U32(0).Field("Ann", 24).Bytes());  // no owner known
    EXPECT_EQ(m_mode.m_chatRoomJoinPending, 0);
    EXPECT_NE(owner->m_chatRoomTitleWnd, nullptr);
    // Room 8 is assigned to Ann although her title shows room 7. Her title is closed, but the
    // chat-room window must not be filled from a list that does not match.
    m_mode.m_chatRoomOwners[8] = kPtAnnAid;
    Dispatch(PPkt(0x00DB).Var().U32(8).U32(0).Field("Ann", 24).Bytes());  // the owner shows another room
    EXPECT_EQ(owner->m_chatRoomTitleWnd, nullptr);
    EXPECT_TRUE(m_windowLog.empty());

    Dispatch(PPkt(0x00D7).Var().U32(kPtAnnAid).U32(7).U16(20).U16(1).U8(1).Raw("chat").Bytes());
    // Two 28-byte entries and five bytes that are too few for a third. The number in front of a
    // name is the role that message 44 passes on.
    Dispatch(PPkt(0x00DB).Var().U32(7).U32(0).Field("Ann", 24).U32(1).Field("Me", 24).Zeros(5).Bytes());
    EXPECT_EQ(owner->m_chatRoomTitleWnd, nullptr);
    EXPECT_EQ(m_windowLog, (std::vector<std::string>{"28:43", "28:34", "28:44:Ann:0", "28:44:Me:1"}));
    EXPECT_EQ(m_mode.m_currentChatRoom.roomId, 7);
    // The count comes from the two entries, not from the 1 in the room's title packet, while the
    // limit and the title are taken over from there.
    EXPECT_EQ(m_mode.m_currentChatRoom.userCount, 2);
    EXPECT_EQ(m_mode.m_currentChatRoom.userLimit, 20);
    EXPECT_EQ(m_mode.m_currentChatRoom.title, "chat");
}

// ---- Damaged packets ----

struct DamagedCase {
    const char* name;
    PartyBytes packet;
    // For a short packet this is one less than its real size; for a list with a false length word
    // it is the real size.
    int32_t length;  // what the handler is given
};

class PartyDamagedPacketTest : public PartyPacketsTest, public ::testing::WithParamInterface<DamagedCase> {};

// Ann is made a member and a friend first, so that a handler which acts on a damaged packet has
// something to change. Exactly one drop must be counted.
TEST_P(PartyDamagedPacketTest, IsDroppedAndChangesNothing) {
    Dispatch(MemberInfo(kPtAnnAid, 1, 0, "Ann", "prontera.gat"));
    Dispatch(FriendAnswer(0));
    TakeLines();
    const std::string members = Members();
    const std::string friends = Friends();
    const int32_t dropped = m_mode.GetDroppedPacketCount();
    packethandlertest::CallPacketHandler(m_mode, GetParam().packet, GetParam().length);
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), dropped + 1);
    EXPECT_EQ(Members(), members);
    EXPECT_EQ(Friends(), friends);
    EXPECT_TRUE(TakeLines().empty());
}

PartyBytes LyingList(uint16_t id) {
    PartyBytes bytes = PPkt(id).Var().Field("Crew", 24).Zeros(54).Bytes();
    // This is the low byte of the length word. The packet has 4 + 24 + 54 = 82 bytes, and the word
    // now says 255.
    bytes[2] = 0xFF;  // the length word says more than the packet holds
    return bytes;
}

// Apart from the two lying lists, each length is one byte below the full packet, such as 78 of 79
// or 30 of 31, so a size check that is off by one is caught. The last row cuts into the four-byte
// head itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartyDamagedPacketTest,
    ::testing::Values(DamagedCase{"ShortMemberInfo", MemberInfo(kPtAnnAid, 1, 1, "Ann", "x.gat"), 78},
                      DamagedCase{"ShortLeave", Leave(kPtAnnAid, "Ann", 0), 30},
                      DamagedCase{"ShortInvite2", Invite2(0), 29},
                      DamagedCase{"ShortMember", Member(kPtAnnAid, "Ann", "x.gat", 0, 0), 88},
                      DamagedCase{"ShortFlag", PPkt(0x0AB2).U32(kPtAnnAid).U8(1).Bytes(), 6},
                      DamagedCase{"ShortFriendAnswer", FriendAnswer(0), 35},
                      DamagedCase{"ShortFriendState", PPkt(0x0206).U32(kPtAnnAid).U32(1021).U8(0).Field("", 24).Bytes(), 34},
                      DamagedCase{"ShortNameCard", PPkt(0x0195).U32(1).Zeros(96).Bytes(), 101},
                      DamagedCase{"ListLengthLies", LyingList(0x0AE5), 82},
                      DamagedCase{"OldListLengthLies", LyingList(0x00FB), 82},
                      DamagedCase{"FriendListTooShort", PPkt(0x0201).Var().Bytes(), 3}),
    [](const ::testing::TestParamInfo<DamagedCase>& row) { return row.param.name; });

}  // namespace
