/*
 * Pins down how a guild store reacts to changes in its members, positions, relations and castles,
 * and how guild tips are split and loaded. The first fixture sets a store beside a live game mode
 * with a world, so effects can be read back from actors' guild ids and from messages sent to
 * recorded windows. Client state is global, so both fixtures reset it on the way in and out. The
 * tip tests need no world: one calls the parser directly, the others go through files on disk.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "data/CGuildInfoStore.h"
#include "mode/CGameMode.h"
#include "script/MsgStr.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"
#include "support/RecordingWindows.h"

namespace {

using Member = CGuildInfoStore::Member;
using Tips = std::vector<GuildTipStore::Tip>;

// Keeps the object id apart from the gid: gid 12 gives m_id 1012, so a lookup by the wrong one of
// the two misses.
class StandingActor : public CGameActor {
public:
    explicit StandingActor(uint32_t gid) {
        m_id = static_cast<int32_t>(gid + 1000);
        m_gid = gid;
        m_objectType = 0;  // a player character
    }
    bool OnProcess() override { return true; }
};

Member MakeMember(int32_t aid, int32_t gid, const std::string& name, int32_t positionId = 0,
                  int32_t contribution = 0) {
    Member member;
    member.accountId = aid;
    member.charId = gid;
    member.name = name;
    member.positionId = positionId;
    member.contribution = contribution;
    return member;
}

// A fresh store beside a live game mode with a world.
class CGuildInfoStoreTest : public testkit::ClientFolderTest {
protected:
    CGuildInfoStoreTest() {
        ResetClientStateForTests();
        m_mode.m_world = &m_world;
        SetLiveGameMode(&m_mode);
    }
    // The members die right after this body, so the global must let go of m_mode here or it would
    // dangle.
    ~CGuildInfoStoreTest() override {
        SetLiveGameMode(nullptr);
        m_mode.m_world = nullptr;
        ResetClientStateForTests();
    }

    CGameActor& AddActor(uint32_t gid) {
        auto* actor = new StandingActor(gid);
        m_world.AddActor(actor);
        return *actor;
    }
    std::vector<float> Shares() const {
        std::vector<float> shares;
        for (const Member& member : m_store.m_members) shares.push_back(member.share);
        return shares;
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const Member& member : m_store.m_members) titles.push_back(member.positionTitle);
        return titles;
    }
    // Messages 60 (refresh) that reached guild window 61.
    size_t GuildWindowRefreshes() const {
        size_t count = 0;
        for (const auto& message : m_windows.log.messages)
            count += message.windowId == 61 && message.message == 60;
        return count;
    }

    // Must stay ahead of m_world, whose initializer takes its address; reverse destruction then
    // ends the world before the mode.
    CGameMode m_mode;
    CWorld m_world{&m_mode};
    CGuildInfoStore m_store;
    testkit::RecordingWindows m_windows;
};

// A share is contribution / total * 100: 1, 1, 2 total 4 and give 25, 25, 50. The comparison is
// exact, so 1 of 3 must come out as 33.333332f. A total of 0 gives shares of 0, even for -5 and 5.
// Twice 2147483647 is 4294967294, which an int32_t sum cannot hold.
TEST_F(CGuildInfoStoreTest, SharesAreSinglePrecisionPercentagesOfTheTotal) {
    struct Case {
        std::vector<int32_t> contributions;
        std::vector<float> shares;
    };
    const std::vector<Case> cases = {
        {{1, 1, 2}, {25.0f, 25.0f, 50.0f}},
        {{1, 2}, {33.333332f, 66.666664f}},
        {{0, 0}, {0.0f, 0.0f}},
        {{-5, 5}, {0.0f, 0.0f}},                     // a total of 0
        {{2147483647, 2147483647}, {50.0f, 50.0f}},  // summed without overflow
    };
    for (const Case& c : cases) {
        // One store serves all cases, so the previous members must go first.
        m_store.ClearMembers();
        for (const int32_t contribution : c.contributions)
            m_store.AddMember(MakeMember(1, 2, "m", 0, contribution));
        m_store.RefreshMembers();
        EXPECT_EQ(Shares(), c.shares) << c.contributions[0];
    }
}

// Titles are looked up by position id and overwrite what was there, so "stale" becomes "Scout".
// Position 7 has no name: the title is empty and an empty name is now listed under 7.
TEST_F(CGuildInfoStoreTest, TitlesComeFromThePositionNamesAndUnknownPositionsEnterEmpty) {
    m_store.m_positionNames = {{0, "Master"}, {3, "Scout"}};
    m_store.AddMember(MakeMember(1, 11, "a", 0));
    m_store.AddMember(MakeMember(2, 12, "b", 7));
    m_store.AddMember(MakeMember(3, 13, "c", 3));
    m_store.m_members.back().positionTitle = "stale";
    m_store.RefreshMembers();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Master", "", "Scout"}));
    ASSERT_EQ(m_store.m_positionNames.count(7), 1u);
    EXPECT_EQ(m_store.m_positionNames.at(7), "");

    // Account id and character id must belong to the same member. Account 1 is "a" and character
    // 12 is "b", so the second call changes nobody; the character id alone would make "b" Master.
    m_store.UpdateMemberPosition(2, 12, 3);
    m_store.UpdateMemberPosition(1, 12, 0);  // ids of two members: nobody
    m_store.UpdateMemberPosition(3, 13, 9);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Master", "Scout", ""}));
    EXPECT_EQ(m_store.m_members.back().positionId, 9);
    EXPECT_EQ(m_store.m_positionNames.count(9), 1u);
}

// Adding a member hands m_guildId to the actor with that character id, so the guild id is set
// before AddMember. Character 99 has no actor and is still listed.
TEST_F(CGuildInfoStoreTest, MembersInTheWorldLearnTheGuildIdAndLoseItWhenRemoved) {
    CGameActor& actor = AddActor(12);
    m_store.m_guildId = 77;
    m_store.AddMember(MakeMember(1, 12, "b"));
    EXPECT_EQ(actor.GetGuildId(), 77);
    m_store.AddMember(MakeMember(2, 99, "nobody in the world"));
    // Opened after the adds, so the count covers the removals: four calls, two of which find a
    // member, give 2 refreshes. A partial name removes nothing.
    m_windows.Open(61);
    EXPECT_EQ(m_store.RemoveMemberById(12), 1);
    EXPECT_EQ(actor.GetGuildId(), 0);
    EXPECT_EQ(m_store.RemoveMemberById(12), 0);
    EXPECT_EQ(m_store.RemoveMemberByName("nobody in"), 0);
    EXPECT_EQ(m_store.RemoveMemberByName("nobody in the world"), 1);
    EXPECT_TRUE(m_store.m_members.empty());
    EXPECT_EQ(GuildWindowRefreshes(), 2u);
}

TEST_F(CGuildInfoStoreTest, StatusChangesRecountOnlineMembersAndRefreshEvenWithoutAMatch) {
    m_store.AddMember(MakeMember(1, 11, "a"));
    m_store.AddMember(MakeMember(2, 12, "b"));
    m_windows.Open(61);
    m_store.UpdateMemberStatus(1, 12, 1, 5, 6);
    EXPECT_EQ(m_store.m_onlineCount, 1);
    const Member& second = m_store.m_members.back();
    EXPECT_EQ(std::vector<int32_t>({second.online, second.sex, second.headStyle, second.headPalette}),
              std::vector<int32_t>({1, 1, 5, 6}));
    // Here 1 is the account id of "a". Status 3 counts as one member online, so the total goes
    // from 1 to 2.
    m_store.SetMemberOnline(1, 3);
    EXPECT_EQ(m_store.m_onlineCount, 2);
    m_store.SetMemberOnline(2, 0);
    // The planted 40 shows that the total is recounted from the members, not adjusted: with "a" at
    // 3 and "b" at 0 it becomes 1, though the call matches nobody.
    m_store.m_onlineCount = 40;
    m_store.UpdateMemberStatus(1, 999, 0, 0, 0);  // no such member
    EXPECT_EQ(m_store.m_onlineCount, 1);
    EXPECT_EQ(GuildWindowRefreshes(), 4u);
}

// An empty name and MsgStr(581) both count as still unanswered, while "Kept" stays. The answer for
// 13 also fills the expelled entry, and m_masterName because m_masterId is 13. Window 63 is
// invalidated on each of the three calls, even the last, which changes no member.
TEST_F(CGuildInfoStoreTest, AnsweredNamesReplaceOnlyPlaceholdersAndTheMastersName) {
    m_store.AddMember(MakeMember(1, 11, ""));
    m_store.AddMember(MakeMember(2, 12, MsgStr(581)));
    m_store.AddMember(MakeMember(3, 13, "Kept"));
    m_store.m_expelled.push_back({13, MsgStr(581), "", "reason"});
    m_store.m_masterId = 13;
    m_windows.Open(63);
    m_store.UpdateNames(11, "Ann");
    m_store.UpdateNames(12, "Ben");
    m_store.UpdateNames(13, "Other");
    std::vector<std::string> names;
    for (const Member& member : m_store.m_members) names.push_back(member.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Ben", "Kept"}));
    EXPECT_EQ(m_store.m_expelled.front().name, "Other");
    EXPECT_EQ(m_store.m_masterName, "Other");
    EXPECT_EQ(m_windows.log.invalidated, (std::vector<int32_t>{63, 63, 63}));
}

// The flag compares the new master id with the client's own m_gid; going from 500 to 501 shows
// that a raised flag is lowered again.
TEST_F(CGuildInfoStoreTest, MasterIsThePlayerOnlyForThePlayersCharacterId) {
    GetClientState().m_gid = 500;
    m_store.SetMasterId(500);
    EXPECT_EQ(m_store.m_isMaster, 1);
    m_store.SetMasterId(501);
    EXPECT_EQ(m_store.m_isMaster, 0);
    EXPECT_EQ(m_store.m_masterId, 501);
}

// Guild 6 is listed as relation 1 and then 0, so the ally check must look past the first matching
// id.
TEST_F(CGuildInfoStoreTest, RelationsAreCountedAndOnlyRelationZeroIsAnAlly) {
    m_store.m_relations = {{5, 0, "Ally"}, {6, 1, "Foe"}, {7, 1, "Foe2"}, {6, 0, "Both"}};
    EXPECT_TRUE(m_store.IsAllyGuild(5));
    EXPECT_TRUE(m_store.IsAllyGuild(6));
    EXPECT_FALSE(m_store.IsAllyGuild(7));
    EXPECT_FALSE(m_store.IsAllyGuild(8));
    EXPECT_EQ(m_store.CountRelations(1), 2);
    m_windows.Open(61);
    // Guild id and relation must both match: this removes "Both" and leaves "Foe". The next call
    // matches nothing and sends no refresh.
    m_store.RemoveRelation(6, 0);
    m_store.RemoveRelation(5, 1);  // not there
    EXPECT_FALSE(m_store.IsAllyGuild(6));
    EXPECT_EQ(m_store.CountRelations(0), 1);
    EXPECT_EQ(m_store.CountRelations(1), 2);
    EXPECT_EQ(GuildWindowRefreshes(), 1u);
}

// The second field is the key. Position 4 has its record replaced, order number included; position
// 5 is dropped, not appended.
TEST_F(CGuildInfoStoreTest, PositionInfoIsReplacedOnlyForAListedPosition) {
    m_store.m_positionInfos = {{1, 4, "old", 0, 0, 0, 2}};
    m_store.UpdatePositionInfo({9, 4, "new", 1, 1, 1, 8});
    m_store.UpdatePositionInfo({9, 5, "absent", 1, 1, 1, 8});
    ASSERT_EQ(m_store.m_positionInfos.size(), 1u);
    const CGuildInfoStore::PositionInfo& info = m_store.m_positionInfos.front();
    EXPECT_EQ(info.title, "new");
    EXPECT_EQ(std::vector<int32_t>(
                  {info.orderNumber, info.canInvite, info.canExpel, info.percent, info.thirdRight}),
              std::vector<int32_t>({9, 1, 1, 1, 8}));
}

// AddCastle returns the castle's index, even for one already listed, so the second 4 gives 0
// again. Removing 9 moves 255 from index 2 to 1, so indexes kept from before a removal go stale.
// Indexes outside the list read as 0.
TEST_F(CGuildInfoStoreTest, CastlesAreListedOnceInOrder) {
    EXPECT_EQ(m_store.AddCastle(4), 0);
    EXPECT_EQ(m_store.AddCastle(9), 1);
    EXPECT_EQ(m_store.AddCastle(4), 0);
    EXPECT_EQ(m_store.AddCastle(255), 2);
    m_store.RemoveCastle(9);
    m_store.RemoveCastle(7);
    EXPECT_EQ(m_store.GetCastleCount(), 2);
    EXPECT_EQ(m_store.GetCastle(0), 4);
    EXPECT_EQ(m_store.GetCastle(1), 255);
    EXPECT_EQ(m_store.GetCastle(2), 0);
    EXPECT_EQ(m_store.GetCastle(-1), 0);
    m_store.ClearCastles();
    EXPECT_EQ(m_store.GetCastleCount(), 0);
}

TEST_F(CGuildInfoStoreTest, ClearForgetsTheGuildButKeepsOnlineCountAndMasterId) {
    // Clear reaches beyond the store: the player's own guild id, 77 here, must drop to 0 too.
    m_world.CreatePlayer();
    m_world.GetPlayer()->SetGuildId(77);
    m_store.m_guildId = 77;
    m_store.m_guildName = "Guild";
    m_store.m_noticeText = "notice";
    m_store.m_level = 5;
    m_store.m_memberStatus = 2;
    m_store.m_isMaster = 1;
    m_store.m_windowFlag = 1;
    m_store.m_onlineCount = 3;
    m_store.m_masterId = 42;
    m_store.AddMember(MakeMember(1, 2, "a"));
    m_store.m_positionNames[1] = "x";
    m_store.AddCastle(3);
    m_store.m_expelledNames.push_back({1, "a", "b", "c"});
    m_store.Clear();
    EXPECT_EQ(m_world.GetPlayer()->GetGuildId(), 0);
    EXPECT_EQ(m_store.m_guildId, 0);
    EXPECT_EQ(m_store.m_guildName + m_store.m_noticeText, "");
    EXPECT_EQ(m_store.m_level, 0);
    EXPECT_EQ(m_store.m_memberStatus, -1);
    EXPECT_EQ(m_store.m_isMaster, 0);
    EXPECT_EQ(m_store.m_windowFlag, 0);
    EXPECT_TRUE(m_store.m_members.empty());
    EXPECT_TRUE(m_store.m_positionNames.empty());
    EXPECT_TRUE(m_store.m_expelledNames.empty());
    EXPECT_EQ(m_store.GetCastleCount(), 0);
    // These two outlive Clear, so m_masterId still reads 42 while m_isMaster is 0.
    EXPECT_EQ(m_store.m_onlineCount, 3);
    EXPECT_EQ(m_store.m_masterId, 42);
}

// A hash closes a tip and text after the last hash is dropped, so text without a hash has no tips.
// Line feeds split lines and carriage returns stay. In "#\n#" the first tip is one empty line, the
// second two.
TEST(GuildTipStoreTest, TipsEndAtHashesAndLinesAtLineFeeds) {
    struct Case {
        std::string text;
        Tips tips;
    };
    const std::vector<Case> cases = {
        {"a\nb#c#", {{"a", "b"}, {"c"}}},
        {"a\nb#c#dropped\nalso", {{"a", "b"}, {"c"}}},
        {"one\r\ntwo\r\n#", {{"one\r", "two\r", ""}}},
        {"#\n#", {{""}, {"", ""}}},
        {"no hash at all\n", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(GuildTipStore::ParseTips(c.text), c.tips) << c.text;
}

class GuildTipFileTest : public testkit::ClientFolderTest {
protected:
    GuildTipFileTest() { ResetClientStateForTests(); }
    ~GuildTipFileTest() override { ResetClientStateForTests(); }
};

TEST_F(GuildTipFileTest, TipsAreReadOnceFromTheClientFolder) {
    testkit::WriteDiskFile(m_client.File("GuildTip.txt"), "a\nb#c#");
    GuildTipStore store;
    EXPECT_EQ(store.GetTips(), (Tips{{"a", "b"}, {"c"}}));
    testkit::WriteDiskFile(m_client.File("GuildTip.txt"), "changed#");
    EXPECT_EQ(store.GetTips(), (Tips{{"a", "b"}, {"c"}}));
}

// The failed read counts as the one attempt: this store ignores a file that turns up later, and no
// message box appears.
TEST_F(GuildTipFileTest, MissingFileLeavesNoTipsAndIsNotReadAgain) {
    GuildTipStore store;
    EXPECT_TRUE(store.GetTips().empty());
    testkit::WriteDiskFile(m_client.File("GuildTip.txt"), "late#");
    EXPECT_TRUE(store.GetTips().empty());
    EXPECT_TRUE(BoxTexts().empty());
}

// Both files exist with different text, so the result tells which one was read.
TEST_F(GuildTipFileTest, OtherServiceTypesReadTheDataFile) {
    GetClientState().m_serviceType = 1;
    WriteDataFile("GuildTip.txt", "data#");
    testkit::WriteDiskFile(m_client.File("GuildTip.txt"), "root#");
    GuildTipStore store;
    EXPECT_EQ(store.GetTips(), (Tips{{"data"}}));
}

}  // namespace
