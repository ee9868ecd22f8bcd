/*
 * Checks CClientState's lists of party members, friends and member markers, along with name
 * matching, guild membership and emblem storage, using real files in a test client folder. Each
 * test calls the global client state and then reads the effects back from record copies, from
 * messages recorded by actors and windows, or from disk. The state, window manager, guild store
 * and live game mode are process-wide, so the fixture resets them around every test. Actors are
 * reached only once a test makes the fixture's mode the live one. Several tests also depend on the
 * order of earlier adds, because colours and lookups follow list positions.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "world/CWorld.h"
#include "actor/CActorNameCard.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "data/CGuildInfoStore.h"
#include "data/CGuildMgr.h"
#include "data/CPlayerNameDictionary.h"
#include "mode/CGameMode.h"
#include "script/MsgStr.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"
#include "support/EmblemWriter.h"
#include "support/ImageWriter.h"
#include "support/RecordingWindows.h"
#include "ui/UIWindowMgr.h"

namespace {

// Id of the effect that marks party members. Tests look for it in an actor's effect list and
// expect it as the first value of the remove message.
constexpr int32_t kPartyEffect = 160;

// An actor that records the messages it is sent.
class RecordingActor : public CGameActor {
public:
    // Nothing is passed on to the base class, so a remove message sent to this actor is logged but
    // leaves its effect list unchanged. Tests therefore check removal by the logged message, not
    // by HasPartyEffect.
    intptr_t SendMsg(CGameObject* /*sender*/, int32_t message, intptr_t value1, intptr_t /*value2*/,
                     intptr_t /*value3*/, intptr_t /*value4*/) override {
        messages.push_back({message, value1});
        return 0;
    }
    std::vector<std::pair<int32_t, intptr_t>> messages;
};

// Builds a record whose character id is the account id plus 1000, so account 5 goes with character
// 1005 throughout the tests. The role starts at 1 so that a later change to 0 can be seen.
PARTY_MEMBER_RECORD Member(int32_t aid, const std::string& name, const std::string& map = "lowmarsh.gat") {
    PARTY_MEMBER_RECORD record;
    record.m_aid = aid;
    record.m_gid = aid + 1000;
    record.m_name = name;
    record.m_mapName = map;
    record.m_role = 1;
    return record;
}

// Fixture that owns one mode and one world, linked to each other but not live. A test that needs
// actors has to call SetLiveGameMode or EnterWorldWithActor itself; without that, the party code
// runs as it does outside the game.
class CClientStateMembersTest : public testkit::ClientFolderTest {
protected:
    testkit::RecordingWindows m_windows;
    void SetUp() override {
        ResetClientStateForTests();
        g_windowMgr.ResetStandIns();
        // Lines an earlier test left for a chat window that never came.
        g_windowMgr.TakePendingChatLines();
        // Cleared after the two resets, so that nothing they may invalidate counts towards a
        // test's expectations.
        m_windows.log.invalidated.clear();
        g_guildInfoStore.Clear();
        // The world received its mode in the constructor; this sets the link in the other
        // direction. Actors added to m_world could not be reached through m_mode without it.
        m_mode.m_world = &m_world;
    }
    void TearDown() override {
        // The global pointer to m_mode has to go first: the mode is a member of the fixture and is
        // destroyed with it, while the global would live on into the next test.
        SetLiveGameMode(nullptr);
        g_guildInfoStore.Clear();
        g_windowMgr.ResetStandIns();
        CGuildMgr::DestroyInstance();
        CPlayerNameDictionary::DestroyInstance();
        LoadMsgStringTable();
        ResetClientStateForTests();
    }

    // Starts the game mode with a world that holds an actor of `aid`.
    RecordingActor& EnterWorldWithActor(int32_t aid) {
        SetLiveGameMode(&m_mode);
        return AddActor(aid);
    }
    RecordingActor& AddActor(int32_t aid) {
        // The world holds the raw pointer from AddActor on and no test deletes it. The returned
        // reference may be used only as long as the world still has the actor.
        auto* actor = new RecordingActor();
        actor->m_id = aid;
        m_world.AddActor(actor);
        return *actor;
    }
    // Looks the actor up through the client state, so false can mean either a missing effect or an
    // actor that was not found. Tests that expect false first see true, or add the actor
    // themselves, to tell the two apart.
    bool HasPartyEffect(int32_t aid) const {
        const CGameActor* actor = GetClientState().FindActor(aid);
        return actor != nullptr && actor->HasEffect(kPartyEffect);
    }
    // Ends the actor's party effect through its own effect list (the
    // recording actor keeps its messages from the list).
    static void EndPartyEffect(RecordingActor& actor) {
        // The qualified name bypasses the virtual override, so the effect really ends and nothing
        // is added to actor.messages. A plain SendMsg call would do the opposite and upset the
        // message counts.
        actor.CAbleToMakeEffect::SendMsg(nullptr, CAbleToMakeEffect::kMsgEndEffect, kPartyEffect, 0, 0, 0);
    }

    std::string MiniPartyPath() const { return m_client.File("savedata/MiniPartyInfo.lua"); }

    CGameMode m_mode;
    // Declared after m_mode because its constructor takes the mode's address; members are
    // destroyed in reverse order, so the world also goes before the mode it points to.
    CWorld m_world{&m_mode};
};

// --- Party ---------------------------------------------------------------

TEST_F(CClientStateMembersTest, AddPartyMemberEndsLongMapNamesInRsw) {
    // Names longer than four characters lose their last three to "rsw": "abcde" keeps "ab" and
    // becomes "abrsw", while "abcd" is just short enough to stay. The extension itself is not
    // examined, as "abcde" has none.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"abcd", "abcd"}, {"abcde", "abrsw"}, {"lowmarsh.gat", "lowmarsh.rsw"}, {"", ""}};
    int32_t aid = 1;
    for (const auto& [given, stored] : cases) {
        GetClientState().AddPartyMember(Member(aid, "member" + std::to_string(aid), given));
        EXPECT_EQ(GetClientState().GetPartyMember(aid).m_mapName, stored) << given;
        // A new id, and with it a new name, for each case. A repeated name would replace the
        // earlier member instead of adding one.
        ++aid;
    }
}

TEST_F(CClientStateMembersTest, MemberColoursFollowTheListPosition) {
    // Seventeen members reach position 16, the first one past the colours. Position 15 still has
    // its own colour, while 16 and the invalid position -1 both get the fallback 0xFF323232.
    for (int32_t i = 0; i < 17; ++i) GetClientState().AddPartyMember(Member(i + 1, "m" + std::to_string(i)));
    EXPECT_EQ(GetClientState().GetPartyMemberByOrder(0).m_color, 0xFF0A3278u);
    EXPECT_EQ(GetClientState().GetPartyMemberByOrder(7).m_color, 0xFF783200u);
    EXPECT_EQ(GetClientState().GetPartyMemberByOrder(14).m_color, 0xFF320032u);
    EXPECT_EQ(GetClientState().GetPartyMemberByOrder(15).m_color, 0xFF780000u);
    EXPECT_EQ(GetClientState().GetPartyMemberByOrder(16).m_color, 0xFF323232u);
    EXPECT_EQ(CClientState::GetMemberColor(-1), 0xFF323232u);
}

TEST_F(CClientStateMembersTest, AddingAMemberLaunchesThePartyEffectOnItsActorOnce) {
    // The actor has to be in the live world before the member is added, since the effect is
    // launched during AddPartyMember.
    RecordingActor& alice = EnterWorldWithActor(5);
    GetClientState().AddPartyMember(Member(5, "Alice"));
    EXPECT_TRUE(HasPartyEffect(5));

    // The same name again replaces the record in place and leaves the actor alone.
    EndPartyEffect(alice);
    // With the effect gone, a second launch by the update below would show up as HasPartyEffect
    // turning true again.
    ASSERT_FALSE(HasPartyEffect(5));
    PARTY_MEMBER_RECORD update = Member(5, "Alice", "tarrow.gat");
    update.m_role = 0;
    // Bob is added between Alice's two records so that replacing in place differs from removing
    // and appending: Alice must still be at position 0, with that position's colour, and not
    // behind Bob.
    GetClientState().AddPartyMember(Member(9, "Bob"));
    GetClientState().AddPartyMember(update);
    EXPECT_FALSE(HasPartyEffect(5));
    ASSERT_EQ(GetClientState().GetPartyMemberCount(), 2);
    const PARTY_MEMBER_RECORD first = GetClientState().GetPartyMemberByOrder(0);
    EXPECT_EQ(first.m_name, "Alice");
    EXPECT_EQ(first.m_mapName, "tarrow.rsw");
    EXPECT_EQ(first.m_role, 0);
    EXPECT_EQ(first.m_color, 0xFF0A3278u);
    // Member() does not set m_valid, yet the stored record reads 1. The empty record of a failed
    // lookup reads 0, which is how callers tell them apart.
    EXPECT_EQ(first.m_valid, 1);
}

TEST_F(CClientStateMembersTest, RemovalsTakeThePartyEffectOffActorsThatCarryIt) {
    RecordingActor& alice = EnterWorldWithActor(5);
    RecordingActor& bob = AddActor(6);
    GetClientState().AddPartyMember(Member(5, "Alice"));
    GetClientState().AddPartyMember(Member(6, "Bob"));
    GetClientState().AddPartyMember(Member(7, "Carol"));  // not in sight
    // Bob stays a member but no longer carries the effect, so ClearParty below has no reason to
    // send him a message. Carol covers the member without an actor.
    EndPartyEffect(bob);

    GetClientState().RemovePartyMemberByName("alice");  // names compare exactly
    EXPECT_EQ(GetClientState().GetPartyMemberCount(), 3);
    GetClientState().RemovePartyMemberByName("Alice");
    EXPECT_EQ(GetClientState().GetPartyMemberCount(), 2);
    // Exactly one message also shows that launching the effect earlier sent nothing through
    // SendMsg, and that the failed removal of "alice" did not reach the actor.
    ASSERT_EQ(alice.messages.size(), 1u);
    EXPECT_EQ(alice.messages[0], std::make_pair(CGameMode::kActorMsgRemoveEffect, intptr_t{kPartyEffect}));

    GetClientState().m_partyFlag = 1;
    GetClientState().m_partyName = "Team";
    // Besides emptying the list, ClearParty resets the party flag and name, which were set above
    // to values that would show if they were left behind.
    GetClientState().ClearParty();
    EXPECT_TRUE(bob.messages.empty());
    EXPECT_EQ(GetClientState().GetPartyMemberCount(), 0);
    EXPECT_EQ(GetClientState().m_partyFlag, 0);
    EXPECT_EQ(GetClientState().m_partyName, "");
}

TEST_F(CClientStateMembersTest, TradeAndPartyResetEmptiesTheGuildStoreAndTakesPartyEffectsOff) {
    RecordingActor& alice = EnterWorldWithActor(5);
    GetClientState().AddPartyMember(Member(5, "Alice"));
    GetClientState().AddFriend(Member(8, "Dave"));
    GetClientState().m_partyName = "Team";
    g_guildInfoStore.m_members.push_back({.accountId = 1, .charId = 2, .name = "Eve"});
    g_guildInfoStore.m_guildId = 77;

    // One call has to empty four things: the guild store, the party with its name, the friend
    // list, and the party effect on actors in sight. The effect must be taken off while the member
    // list still tells whose actors to visit.
    GetClientState().ClearTradeAndParty();
    EXPECT_TRUE(g_guildInfoStore.m_members.empty());
    EXPECT_EQ(g_guildInfoStore.m_guildId, 0);
    EXPECT_EQ(GetClientState().GetPartyMemberCount(), 0);
    EXPECT_EQ(GetClientState().m_partyName, "");
    EXPECT_TRUE(GetClientState().m_friendList.empty());
    ASSERT_EQ(alice.messages.size(), 1u);
    EXPECT_EQ(alice.messages[0], std::make_pair(CGameMode::kActorMsgRemoveEffect, intptr_t{kPartyEffect}));
}

// SetLiveGameMode is not called here, so there is no world to search for actors. The list must
// still change as usual, and the fixture's own world must stay untouched.
TEST_F(CClientStateMembersTest, PartyOperationsOutsideTheGameModeSkipOnlyTheActors) {
    GetClientState().AddPartyMember(Member(5, "Alice"));
    GetClientState().RemovePartyMemberByName("Alice");
    GetClientState().AddPartyMember(Member(6, "Bob"));
    GetClientState().ClearParty();
    EXPECT_EQ(GetClientState().GetPartyMemberCount(), 0);
    EXPECT_TRUE(m_world.GetObjects().empty());
}

TEST_F(CClientStateMembersTest, LookupsGiveCopiesOrTheEmptyRecord) {
    GetClientState().AddPartyMember(Member(5, "Alice"));
    GetClientState().AddPartyMember(Member(6, "Bob"));
    EXPECT_EQ(GetClientState().GetPartyMember(6).m_name, "Bob");
    EXPECT_EQ(GetClientState().GetPartyMemberByName("Bob").m_aid, 6);
    EXPECT_EQ(GetClientState().GetPartyMemberAidByName("Bob"), 6);
    // "Bo" is a prefix of a member's name and "Bobby" below extends it; neither may match. An
    // account id of 0 stands for not found.
    EXPECT_EQ(GetClientState().GetPartyMemberAidByName("Bo"), 0);
    // With two members the valid positions are 0 and 1, so 2 and -1 test both sides of the range.
    // The misses by id, name and position must all give the same empty record.
    for (const PARTY_MEMBER_RECORD& none :
         {GetClientState().GetPartyMember(99), GetClientState().GetPartyMemberByName("Bobby"),
          GetClientState().GetPartyMemberByOrder(2), GetClientState().GetPartyMemberByOrder(-1)}) {
        EXPECT_EQ(none.m_valid, 0);
        EXPECT_EQ(none.m_name, "");
        EXPECT_EQ(none.m_dead, 0);
    }
}

TEST_F(CClientStateMembersTest, SettersChangeTheFirstMemberWithTheAccountId) {
    GetClientState().AddPartyMember(Member(5, "Alice"));
    // Two members may share an account id, because adding replaces by name and not by id. The
    // setters search by account id and stop at the first hit, so this second record must keep its
    // values.
    GetClientState().AddPartyMember(Member(5, "AliceTwin"));
    GetClientState().SetPartyMemberFlag(5, 9);
    // The two values land in m_job and m_level. The level of 300 would not survive being stored in
    // eight bits, and -3 needs a signed job.
    GetClientState().SetPartyMemberPosition(5, -3, 300);
    GetClientState().SetPartyMemberRole(5, 0);
    // No member has account 77, so this must change nothing and must not add a record.
    GetClientState().SetPartyMemberRole(77, 0);
    const PARTY_MEMBER_RECORD first = GetClientState().GetPartyMemberByOrder(0);
    EXPECT_EQ(first.m_dead, 9);
    EXPECT_EQ(first.m_job, -3);
    EXPECT_EQ(first.m_level, 300);
    EXPECT_EQ(first.m_role, 0);
    const PARTY_MEMBER_RECORD second = GetClientState().GetPartyMemberByOrder(1);
    EXPECT_EQ(second.m_dead, 0);
    EXPECT_EQ(second.m_role, 1);
}

TEST_F(CClientStateMembersTest, OnlineTestsLookAtTheFirstEntryOnly) {
    PARTY_MEMBER_RECORD offline = Member(5, "Alice");
    offline.m_offline = 1;
    GetClientState().AddPartyMember(offline);
    GetClientState().AddPartyMember(Member(5, "AliceOnline"));
    GetClientState().AddPartyMember(Member(6, "Bob"));
    EXPECT_TRUE(GetClientState().IsPartyMember(5, false));
    // The first entry of account 5 is offline, and the search ends there even though the second
    // entry of the same account is online. The online count below goes over entries instead and
    // finds AliceOnline and Bob, hence 2.
    EXPECT_FALSE(GetClientState().IsPartyMember(5, true));
    EXPECT_TRUE(GetClientState().IsPartyMember(6, true));
    EXPECT_FALSE(GetClientState().IsPartyMember(7, false));
    EXPECT_EQ(GetClientState().GetOnlinePartyMemberCount(), 2u);
}

// The first row passes with both levels exactly on their limits, 70 for the player and 50 for the
// actor. Each failing row changes one condition of it, so a wrong result points to that condition.
// Among the actor jobs, 4001 and 4021 are refused while 4022 passes again.
TEST_F(CClientStateMembersTest, LowLevelPartyMemberEntryNeedsEveryCondition) {
    struct Case {
        const char* what;
        int32_t playerLevel;
        int32_t playerJob;
        int32_t relationFlag;
        bool inWorld;
        bool inParty;
        int32_t actorLevel;
        int32_t actorJob;
        bool expected;
    };
    const Case cases[] = {
        {"all hold", 70, 7, 1, true, true, 50, 7, true},
        {"player level below 70", 69, 7, 1, true, true, 50, 7, false},
        {"player of a reduced-size job", 70, 4191, 1, true, true, 50, 7, false},
        {"relation flag clear", 70, 7, 0, true, true, 50, 7, false},
        {"actor not in the world", 70, 7, 1, false, true, 50, 7, false},
        {"actor not in the party", 70, 7, 1, true, false, 50, 7, false},
        {"actor level above 50", 70, 7, 1, true, true, 51, 7, false},
        {"actor of a reduced-size job", 70, 7, 1, true, true, 50, 4193, false},
        {"actor job 4001", 70, 7, 1, true, true, 50, 4001, false},
        {"actor job 4021", 70, 7, 1, true, true, 50, 4021, false},
        {"actor job 4022", 70, 7, 1, true, true, 50, 4022, true},
    };
    for (const Case& c : cases) {
        // Each row starts from nothing. An actor, name card or party member left by the row before
        // could satisfy the very condition the next row wants to fail.
        ResetClientStateForTests();
        m_world.ClearObjects();
        m_mode.GetNameCards().Clear();
        SetLiveGameMode(&m_mode);
        GetClientState().m_baseLevel = c.playerLevel;
        GetClientState().m_job = c.playerJob;
        GetClientState().m_relationFlag = c.relationFlag;
        if (c.inWorld) {
            RecordingActor& actor = AddActor(5);
            actor.m_job = c.actorJob;
            actor.m_baseLevel = static_cast<int16_t>(c.actorLevel);
            m_mode.GetNameCards().SetName(5, "Alice");
        }
        // The member has account 8 while the actor is 5, so they can be matched only through the
        // name on the actor's name card, not through the id.
        if (c.inParty) GetClientState().AddPartyMember(Member(8, "Alice"));
        EXPECT_EQ(GetClientState().CanTargetLowLevelPartyMember(5), c.expected) << c.what;
    }
}

// --- Friends ---------------------------------------------------------------

TEST_F(CClientStateMembersTest, FriendsAreKeyedByCharacterId) {
    GetClientState().AddFriend(Member(5, "Alice"));
    PARTY_MEMBER_RECORD renamed = Member(6, "Alicia");
    // Name and account id differ from Alice's and only the character id is hers. That alone must
    // make AddFriend replace her record at position 0 instead of appending a third friend.
    renamed.m_gid = GetClientState().GetFriendByOrder(0).m_gid;
    GetClientState().AddFriend(Member(7, "Bob"));
    GetClientState().AddFriend(renamed);
    ASSERT_EQ(GetClientState().GetFriendCount(), 2);
    EXPECT_EQ(GetClientState().GetFriendByOrder(0).m_name, "Alicia");
    EXPECT_EQ(GetClientState().GetFriendByOrder(0).m_aid, 6);
    EXPECT_EQ(GetClientState().GetFriendByOrder(1).m_color, 0xFF007878u);
    EXPECT_EQ(GetClientState().GetFriendByOrder(2).m_valid, 0);

    // Returns 1 when a friend was removed and 0 when none has the character id, so the repeated
    // call gives 0.
    EXPECT_EQ(GetClientState().RemoveFriend(renamed.m_gid), 1);
    EXPECT_EQ(GetClientState().RemoveFriend(renamed.m_gid), 0);
    GetClientState().ClearFriendList();
    EXPECT_EQ(GetClientState().GetFriendCount(), 0);
}

TEST_F(CClientStateMembersTest, UpdateFriendNameRenamesOrDropsTheFriend) {
    SetLiveGameMode(&m_mode);
    // The messenger window has to be open for its redraws to reach the log that is checked at the
    // end.
    m_windows.Open(UIWindowMgr::kMessengerGroupWnd);
    GetClientState().AddFriend(Member(5, "Alice"));
    GetClientState().AddFriend(Member(6, "Bob"));

    // The first argument is a character id, here 5 + 1000. A plain rename keeps the record and
    // posts nothing to the mode.
    GetClientState().UpdateFriendName(1005, "Alicia");
    EXPECT_EQ(GetClientState().GetFriendByOrder(0).m_name, "Alicia");
    EXPECT_TRUE(m_mode.m_postedMessages.empty());

    // An empty name removes the friend and posts a message to the live mode with the account id
    // and the character id, in that order.
    GetClientState().UpdateFriendName(1006, "");
    EXPECT_EQ(GetClientState().GetFriendCount(), 1);
    ASSERT_EQ(m_mode.m_postedMessages.size(), 1u);
    EXPECT_EQ(m_mode.m_postedMessages[0].message, CGameMode::kMsgFriendWithoutName);
    EXPECT_EQ(m_mode.m_postedMessages[0].value1, 6);
    EXPECT_EQ(m_mode.m_postedMessages[0].value2, 1006);
    // Two redraws of the messenger window, for two calls: the rename and the removal both have to
    // refresh it.
    EXPECT_EQ(m_windows.log.invalidated, (std::vector<int>{34, 34}));
}

TEST_F(CClientStateMembersTest, SetFriendOnlineNeedsBothIdsAndShowsTheNotice) {
    std::string table;
    // Each entry ends at '#', so 1041 fillers put the online text at index 1041 and the offline
    // text at 1042, counting from 0.
    for (int i = 0; i < 1041; ++i) table += "-#";
    table += "%s is online (100%%)#%s is offline %d#";
    WriteDataFile("msgStringTable.txt", table);
    LoadMsgStringTable();
    GetClientState().m_friendNotice = 1;
    GetClientState().AddFriend(Member(5, "Alice"));

    PARTY_MEMBER_RECORD unnamed = Member(6, "");
    GetClientState().AddFriend(unnamed);
    // Account 5 is a friend, but character 9999 does not belong to it. The call must fail without
    // printing a chat line.
    EXPECT_FALSE(GetClientState().SetFriendOnline(5, 9999, 0));
    EXPECT_TRUE(g_windowMgr.TakePendingChatLines().empty());

    // The last argument is stored as m_offline, so 1 reports the friend as gone and 0 as back,
    // contrary to what the method's name suggests.
    EXPECT_TRUE(GetClientState().SetFriendOnline(5, 1005, 1));
    EXPECT_EQ(GetClientState().GetFriendByOrder(0).m_offline, 1);
    EXPECT_TRUE(GetClientState().SetFriendOnline(5, 1005, 0));
    // The name of an unnamed friend comes from the player-name dictionary.
    SetLiveGameMode(&m_mode);
    CPlayerNameDictionary::CreateInstance();
    // The dictionary is keyed by character id. The name found there is also written into the
    // friend's record, so later notices need no lookup.
    CPlayerNameDictionary::GetInstance()->SetName(1006, "Bob");
    EXPECT_TRUE(GetClientState().SetFriendOnline(6, 1006, 1));
    EXPECT_EQ(GetClientState().GetFriendByOrder(1).m_name, "Bob");

    const std::vector<UIWindowMgr::PendingChatLine> lines = g_windowMgr.TakePendingChatLines();
    ASSERT_EQ(lines.size(), 3u);
    // Only the first "%s" takes the name; other conversions stay as text.
    EXPECT_EQ(lines[0].text, "Alice is offline %d");
    // The table holds "100%%", and the double percent sign comes out as a single one.
    EXPECT_EQ(lines[1].text, "Alice is online (100%)");
    EXPECT_EQ(lines[2].text, "Bob is offline %d");
    EXPECT_EQ(lines[0].colour, 0x00FFFF00u);

    // The notice setting silences only the chat line; the call still finds the friend and returns
    // true.
    GetClientState().m_friendNotice = 0;
    EXPECT_TRUE(GetClientState().SetFriendOnline(5, 1005, 1));
    EXPECT_TRUE(g_windowMgr.TakePendingChatLines().empty());
}

TEST_F(CClientStateMembersTest, FriendNameTestsExactAndLoose) {
    GetClientState().AddFriend(Member(5, "Illusion"));
    EXPECT_TRUE(GetClientState().IsFriendName("Illusion"));
    // The typed name begins with a small 'l' where the friend has a capital 'I'. The exact test
    // tells them apart, while the loose one takes the look-alike letters as equal.
    EXPECT_FALSE(GetClientState().IsFriendName("lllusion"));
    EXPECT_TRUE(GetClientState().IsFriendNameLike("lllusion"));
    EXPECT_FALSE(GetClientState().IsFriendNameLike("Someone else"));
}

// --- Member markers and the mini-party file -------------------------------

TEST_F(CClientStateMembersTest, MarkerOperations) {
    GetClientState().AddMemberMarker(5, 10);
    GetClientState().AddMemberMarker(5, 11);
    GetClientState().AddMemberMarker(6, 12);
    GetClientState().SetMemberMarkerValue(5, 20);

    // Filled with sevens so that every field the lookup writes can be seen to change. State 1 and
    // account 5 come from the added marker, and 20 from SetMemberMarkerValue.
    MemberMarker marker{7, 7, 7};
    GetClientState().GetMemberMarker(5, marker);
    EXPECT_EQ(marker.state, 1);
    EXPECT_EQ(marker.aid, 5);
    EXPECT_EQ(marker.value, 20);
    // A miss sets only the state to 0 and leaves the caller's other fields as they were, so the
    // state has to be checked before aid or value is used.
    MemberMarker missing{7, 8, 9};
    GetClientState().GetMemberMarker(99, missing);
    EXPECT_EQ(missing.state, 0);
    EXPECT_EQ(missing.aid, 8);
    EXPECT_EQ(missing.value, 9);

    // Member 5 was added twice, and no marker of it may remain; only that of member 6 does.
    GetClientState().RemoveMemberMarkers(5);
    ASSERT_EQ(GetClientState().m_memberMarkerList.size(), 1u);
    EXPECT_EQ(GetClientState().m_memberMarkerList.front().aid, 6);
    GetClientState().ClearMemberMarkers();
    EXPECT_TRUE(GetClientState().m_memberMarkerList.empty());
}

TEST_F(CClientStateMembersTest, MiniPartyInfoRoundTripsForTheSameCharacterOnly) {
    // Saving does not create the folder, so the test has to, or there would be no file to compare.
    std::filesystem::create_directories(m_client.File("SaveData"));
    GetClientState().m_charName = "Hero";
    // The second marker has state 7 and a negative value. The file keeps both as they are, but
    // loading sets the state back to 1, as the check on the last marker shows.
    GetClientState().m_memberMarkerList = {{1, 5, 100}, {7, 6, -20}};
    GetClientState().SaveMiniPartyInfo();
    EXPECT_EQ(testkit::ReadDiskFile(m_client.File("SaveData/MiniPartyInfo.lua")),
              "{\"Hero\",1,5,100}\r\n{\"Hero\",7,6,-20}\r\n");

    GetClientState().ClearMemberMarkers();
    GetClientState().LoadMiniPartyInfo();
    ASSERT_EQ(GetClientState().m_memberMarkerList.size(), 2u);
    EXPECT_EQ(GetClientState().m_memberMarkerList.back().state, 1);
    EXPECT_EQ(GetClientState().m_memberMarkerList.back().aid, 6);
    EXPECT_EQ(GetClientState().m_memberMarkerList.back().value, -20);

    GetClientState().ClearMemberMarkers();
    GetClientState().m_charName = "Her";  // a part of the saving character's name is another character
    GetClientState().LoadMiniPartyInfo();
    EXPECT_TRUE(GetClientState().m_memberMarkerList.empty());
}

TEST_F(CClientStateMembersTest, MiniPartyInfoKeepsNamesWithQuotesAndCommas) {
    std::filesystem::create_directories(m_client.File("SaveData"));
    // The name reads a"b,c}\d and so contains the characters the line format itself uses: quote,
    // comma and closing brace, plus a backslash. None of them may end the name early or shift the
    // numbers after it.
    GetClientState().m_charName = "a\"b,c}\\d";
    GetClientState().AddMemberMarker(5, 1);
    GetClientState().SaveMiniPartyInfo();
    GetClientState().ClearMemberMarkers();
    GetClientState().LoadMiniPartyInfo();
    ASSERT_EQ(GetClientState().m_memberMarkerList.size(), 1u);
    EXPECT_EQ(GetClientState().m_memberMarkerList.front().aid, 5);
}

TEST_F(CClientStateMembersTest, DamagedMiniPartyLinesAddNothing) {
    GetClientState().m_charName = "Hero";
    // Every line has its own account id, 5 and 7 to 10 and 12, so a line wrongly accepted can be
    // told by the id it leaves. Only the unquoted first line is good. 99999999999 does not fit in
    // 32 bits, and the last line lacks its closing brace.
    testkit::WriteDiskFile(MiniPartyPath(),
                           "{Hero,1,5,6}\r\n"      // unquoted, as older files have it
                           "{\"Hero\",1,7}\r\n"    // a value missing
                           "{\"Hero\",1,8,x}\r\n"  // not a number
                           "{\"Hero\",1,9,99999999999}\r\n"
                           "{\"Hero,1,10,11}\r\n"  // unterminated quote
                           "{\"Hero\",1,12,13");   // cut short
    GetClientState().LoadMiniPartyInfo();
    ASSERT_EQ(GetClientState().m_memberMarkerList.size(), 1u);
    EXPECT_EQ(GetClientState().m_memberMarkerList.front().aid, 5);
    EXPECT_EQ(GetClientState().m_memberMarkerList.front().value, 6);
}

TEST_F(CClientStateMembersTest, LoadingMiniPartyInfoAgainAddsNoSecondMarker) {
    GetClientState().m_charName = "Hero";
    testkit::WriteDiskFile(MiniPartyPath(),
                           "{\"Hero\",1,5,2}\r\n"
                           "{\"Hero\",1,6,3}\r\n"
                           "{\"Hero\",1,5,9}\r\n");  // a second line of member 5
    // A marker already in the list wins over the file, so member 6 keeps 7 and not the saved 3.
    // Within the file the first line of a member wins, so member 5 gets 2 and not 9.
    GetClientState().AddMemberMarker(6, 7);  // moved since the file was saved
    GetClientState().LoadMiniPartyInfo();
    GetClientState().LoadMiniPartyInfo();
    std::vector<std::vector<int32_t>> markers;
    for (const MemberMarker& marker : GetClientState().m_memberMarkerList)
        markers.push_back({marker.state, marker.aid, marker.value});
    // Member 6 comes first because it was in the list before loading; member 5 is appended once,
    // however often the file is loaded.
    EXPECT_EQ(markers, (std::vector<std::vector<int32_t>>{{1, 6, 7}, {1, 5, 2}}));
}

TEST_F(CClientStateMembersTest, OverlongNamesAndOversizedFilesAreNotTaken) {
    // At 24 characters the name is too long to be taken from a line, quoted or unquoted, even
    // though it equals the current character's name.
    const std::string longName(24, 'x');
    GetClientState().m_charName = longName;
    testkit::WriteDiskFile(MiniPartyPath(), "{\"" + longName + "\",1,5,2}\r\n{" + longName + ",1,6,3}\r\n");
    GetClientState().LoadMiniPartyInfo();
    EXPECT_TRUE(GetClientState().m_memberMarkerList.empty());

    // A damaged line does not take the next one with it.
    GetClientState().m_charName = "Hero";
    // The first line lacks its value and brace. Reading must stop at the line end, or the search
    // for the missing parts would run into the good line of member 6.
    testkit::WriteDiskFile(MiniPartyPath(), "{\"Hero\",1,5\r\n{\"Hero\",1,6,3}\r\n");
    GetClientState().LoadMiniPartyInfo();
    ASSERT_EQ(GetClientState().m_memberMarkerList.size(), 1u);
    EXPECT_EQ(GetClientState().m_memberMarkerList.front().aid, 6);

    GetClientState().ClearMemberMarkers();
    // The first line is well formed, but the padding takes the file past 70 KiB. The whole file is
    // ignored, not just the part beyond a limit.
    testkit::WriteDiskFile(MiniPartyPath(), "{\"Hero\",1,5,2}\r\n" + std::string(70 * 1024, ' '));
    GetClientState().LoadMiniPartyInfo();
    EXPECT_TRUE(GetClientState().m_memberMarkerList.empty());
}

TEST_F(CClientStateMembersTest, MissingMiniPartyFolderWritesAndLoadsNothing) {
    GetClientState().m_charName = "Hero";
    GetClientState().AddMemberMarker(5, 1);
    // Saving without the folder must quietly write nothing and must not create it. The load that
    // follows finds no file and must leave the marker in memory alone.
    GetClientState().SaveMiniPartyInfo();
    EXPECT_FALSE(std::filesystem::exists(m_client.File("savedata")));
    GetClientState().LoadMiniPartyInfo();
    EXPECT_EQ(GetClientState().m_memberMarkerList.size(), 1u);
}

TEST_F(CClientStateMembersTest, MessengerRefreshes) {
    // A pinned member gets its mini window back when the windows are rebuilt.
    GetClientState().AddPartyMember(Member(5, "Ann"));
    GetClientState().AddMemberMarker(5, 2);
    // This variant only notifies the messenger window, so the marked member's mini window must not
    // appear yet. The full refresh below is the one that rebuilds it.
    GetClientState().RefreshMessengerGroupWndOnly();
    EXPECT_EQ(g_windowMgr.FindMiniPartyWndByMember(5), nullptr);
    GetClientState().RefreshMessengerGroupWnd();
    // Nothing is sent while the messenger window is closed, yet the mini window is still restored.
    EXPECT_TRUE(m_windows.log.messages.empty());
    ASSERT_NE(g_windowMgr.FindMiniPartyWndByMember(5), nullptr);
    // The marker's value, 2, serves as the mini window's number, so looking up by number and by
    // member must give the same window.
    EXPECT_EQ(g_windowMgr.FindMiniPartyWnd(2), g_windowMgr.FindMiniPartyWndByMember(5));

    m_windows.Open(UIWindowMgr::kMessengerGroupWnd);
    GetClientState().RefreshMessengerGroupWndOnly();
    ASSERT_EQ(m_windows.log.messages.size(), 1u);
    EXPECT_EQ(m_windows.log.messages[0].windowId, 34);
    EXPECT_EQ(m_windows.log.messages[0].message, 23);
}

// --- Names and guild ---------------------------------------------------------

TEST_F(CClientStateMembersTest, IsNameDifferentCountsNearNamesAsTheSame) {
    struct Case {
        const char* listed;
        const char* typed;
        int32_t expected;
    };
    const Case cases[] = {
        {"Illusion", "lllusion", 0},  // 'I' and 'l' count alike
        {"Alice", "Alice", 0},
        {"xxAlice", "Alice", 0},      // two extra characters in front
        {"xAlice", "Alice", 0},       // one extra character in front
        {"xyzwAlice", "Alice", 1},    // only shifts by one or two are tried
        {"abcdefgh", "xyz", 1},       // longer by 5
        {"abcdef", "xyz", 1},         // longer by 3, no such prefix
        {"Alice", "Alixe", 0},        // one letter off
        {"Alice", "Axxce", 0},        // two letters off
        {"Alice", "Axxxe", 1},        // three letters off
        {"Abcdefgh", "Abdefghx", 0},  // one letter skipped, the rest shifted
        {"Abcdefgh", "Hgfedcba", 1},
        {"Abcdefgh", "Acdefgh", 0},  // one letter of the listed name missing in the typed one
        {"Alice", "", 1},
        {"aaaaaaaaaaaaaaaaaaaaaaaXYZ", "aaaaaaaaaaaaaaaaaaaaaaaQRS", 0},  // compared up to 23 bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CClientState::IsNameDifferent(c.listed, c.typed), c.expected)
            << c.listed << " / " << c.typed;
    }
}

TEST_F(CClientStateMembersTest, GuildMembershipByIdOrExactNameIsStrict) {
    EXPECT_FALSE(GetClientState().IsGuildMemberByName("Alice"));
    // The store has just been cleared, so there is no guild master either. An empty name must not
    // pass by equalling an empty master name.
    EXPECT_FALSE(GetClientState().IsGuildMemberNameOrMaster(""));
    g_guildInfoStore.m_members = {{.accountId = 5, .charId = 1005, .name = "Alice"},
                                  {.accountId = 6, .charId = 1006, .name = "Illusion"}};
    g_guildInfoStore.m_masterName = "Boss";

    // The loose test takes other players for members; the exact ones do not.
    EXPECT_TRUE(GetClientState().IsGuildMemberByName("Alixe"));
    EXPECT_TRUE(GetClientState().IsGuildMemberByName("lllusion"));
    EXPECT_FALSE(GetClientState().IsGuildMemberNameExact("Alixe"));
    EXPECT_FALSE(GetClientState().IsGuildMemberNameExact("lllusion"));
    EXPECT_TRUE(GetClientState().IsGuildMemberNameExact("Illusion"));

    EXPECT_TRUE(GetClientState().IsGuildMemberNameOrMaster("Alice"));
    // Boss is not in the member list, so this can be true only through m_masterName. The prefix
    // "Bos" below must fail.
    EXPECT_TRUE(GetClientState().IsGuildMemberNameOrMaster("Boss"));
    EXPECT_FALSE(GetClientState().IsGuildMemberNameOrMaster("Bos"));
    // Account and character ids differ by 1000, so a lookup that compared the wrong field would
    // accept 1006 as an account or 6 as a character.
    EXPECT_TRUE(GetClientState().IsGuildMemberByAid(6));
    EXPECT_FALSE(GetClientState().IsGuildMemberByAid(1006));
    EXPECT_TRUE(GetClientState().IsGuildMemberByCharId(1006));
    EXPECT_FALSE(GetClientState().IsGuildMemberByCharId(6));
}

// --- Guild emblems -------------------------------------------------------------

// An emblem as the emblem cache holds it: a 24 x 24 BMP packed by zlib.
std::vector<uint8_t> GoodEmblem() {
    return testkit::PackEmblem(testkit::WriteBmp24(24, 24, std::vector<uint32_t>(24 * 24, 0xFF3060A0)));
}

// The loader's name of version v: v + 2147483647 as an unsigned decimal.
TEST_F(CClientStateMembersTest, StoreGuildEmblemReplacesTheGuildsOtherVersions) {
    GetClientState().m_serverName = "Sv";
    const std::string folder = m_client.File("_tmpEmblem/");
    // The first two files are older versions for server Sv and guild 7 and must go. The rest
    // differ in one part each: guild 77, which shares the leading digit, guild 8, another server,
    // and a version that is not a number.
    for (const char* name : {"Sv_7_1.ebm", "Sv_7_2147483649.ebm", "Sv_77_1.ebm", "Sv_8_1.ebm", "Other_7_1.ebm",
                             "Sv_7_x.ebm"}) {
        testkit::WriteDiskFile(folder + name, "old");
    }
    // Owner-read only, so an old version that is write-protected has to be deleted too.
    std::filesystem::permissions(folder + "Sv_7_2147483649.ebm", std::filesystem::perms::owner_read);
    const std::vector<uint8_t> data = GoodEmblem();
    EXPECT_TRUE(GetClientState().StoreGuildEmblem(data.data(), static_cast<int32_t>(data.size()), 7, 3));

    EXPECT_FALSE(std::filesystem::exists(folder + "Sv_7_1.ebm"));
    EXPECT_FALSE(std::filesystem::exists(folder + "Sv_7_2147483649.ebm"));
    for (const char* kept : {"Sv_77_1.ebm", "Sv_8_1.ebm", "Other_7_1.ebm", "Sv_7_x.ebm"}) {
        EXPECT_TRUE(std::filesystem::exists(folder + kept)) << kept;
    }
    // Version 3 gives 3 + 2147483647 = 2147483650, which is above the signed 32-bit maximum and so
    // needs unsigned arithmetic. The file holds the data exactly as passed in, still packed.
    EXPECT_EQ(testkit::ReadDiskFile(folder + "Sv_7_2147483650.ebm"), std::string(data.begin(), data.end()));
}

TEST_F(CClientStateMembersTest, StoreGuildEmblemDoesNotTouchEmblemsOfAServerWhoseNameExtendsThisOne) {
    GetClientState().m_serverName = "Sv";
    const std::string folder = m_client.File("_tmpEmblem/");
    // The name starts with "Sv_7_", just like the files of guild 7 on server Sv. What follows is
    // "7_1" and not a plain number, and only that shows it belongs to another server.
    testkit::WriteDiskFile(folder + "Sv_7_7_1.ebm", "server Sv_7, guild 7");
    const std::vector<uint8_t> data = GoodEmblem();
    GetClientState().StoreGuildEmblem(data.data(), static_cast<int32_t>(data.size()), 7, 2);
    EXPECT_TRUE(std::filesystem::exists(folder + "Sv_7_7_1.ebm"));
}

TEST_F(CClientStateMembersTest, StoreGuildEmblemTellsTheGuildManagerAboutTheOwnGuild) {
    CGuildMgr::CreateInstance();
    g_guildInfoStore.m_guildId = 7;
    const std::vector<uint8_t> data = GoodEmblem();
    const auto size = static_cast<int32_t>(data.size());
    // Guild 8 is not the player's own, so the manager must not hear of version 4 and still reports
    // 0 for it. Guild 7 matches the guild store and gets version 5.
    GetClientState().StoreGuildEmblem(data.data(), size, 8, 4);
    GetClientState().StoreGuildEmblem(data.data(), size, 7, 5);
    EXPECT_EQ(CGuildMgr::GetInstance()->GetEmblemVersion(7), 5);
    EXPECT_EQ(CGuildMgr::GetInstance()->GetEmblemVersion(8), 0);
}

TEST_F(CClientStateMembersTest, ServerNamesCannotLeaveTheEmblemFolder) {
    // Path separators, the colon, wildcards and the dots shown here each become one underscore, so
    // the length is kept: "../../etc" has six such characters before "etc" and gives six
    // underscores. Korean text passes unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Sv", "Sv"},
        {"../../etc", "______etc"},
        {"..\\..\\x", "______x"},
        {"C:\\Windows", "C__Windows"},
        {"a/b", "a_b"},
        {"..", "__"},
        {".hidden", "_hidden"},
        {"a*b?c", "a_b_c"},
        {"서버", "서버"},
    };
    for (const auto& [given, expected] : cases) {
        EXPECT_EQ(CClientState::MakeServerFileName(given), expected) << given;
    }

    GetClientState().m_serverName = "../..";
    const std::vector<uint8_t> data = GoodEmblem();
    GetClientState().StoreGuildEmblem(data.data(), static_cast<int32_t>(data.size()), 7, 1);
    // The five characters of "../.." become five underscores, and the separator before the guild
    // id adds the sixth. Version 1 appears as 2147483648.
    EXPECT_TRUE(std::filesystem::exists(m_client.File("_tmpEmblem/______7_2147483648.ebm")));
}

// Data that the emblem loader could not show is refused whole: no file, no
// new version for the own guild.
TEST_F(CClientStateMembersTest, StoreGuildEmblemRefusesDataThatIsNotAnEmblem) {
    CGuildMgr::CreateInstance();
    // Guild 7 is the own guild and a manager exists, so accepting any of the rows would show as
    // version 9 in the last check.
    g_guildInfoStore.m_guildId = 7;
    const std::vector<uint8_t> good = GoodEmblem();
    // A zlib stream ends with a four-byte checksum, so this cuts off just that; the stream must be
    // refused although the picture data before it is complete.
    const std::vector<uint8_t> truncated(good.begin(), good.end() - 4);
    const std::vector<uint8_t> notPacked = testkit::WriteBmp24(24, 24, std::vector<uint32_t>(24 * 24, 0));
    // Properly packed and a proper BMP, so only the dimensions can be the reason to refuse it.
    const std::vector<uint8_t> wrongSize =
        testkit::PackEmblem(testkit::WriteBmp24(32, 32, std::vector<uint32_t>(32 * 32, 0)));
    const std::vector<uint8_t> notAPicture = testkit::PackEmblem(std::vector<uint8_t>(300, 0x41));
    // Packed data larger than the unpack buffer (61440 bytes) is refused before it is unpacked.
    std::vector<uint8_t> oversized = good;
    // One byte over the limit of 61440. The front is still a complete good emblem, so the length
    // is what sets this case apart.
    oversized.resize(61441, 0);
    struct Case {
        const char* what;
        const uint8_t* data;
        int32_t length;
    };
    const Case cases[] = {
        {"negative length", good.data(), -1},
        {"no data", nullptr, 4},
        {"empty", good.data(), 0},
        {"cut zlib stream", truncated.data(), static_cast<int32_t>(truncated.size())},
        {"picture not packed", notPacked.data(), static_cast<int32_t>(notPacked.size())},
        {"32 x 32 picture", wrongSize.data(), static_cast<int32_t>(wrongSize.size())},
        {"not a picture", notAPicture.data(), static_cast<int32_t>(notAPicture.size())},
        {"larger than the buffer", oversized.data(), static_cast<int32_t>(oversized.size())},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(GetClientState().StoreGuildEmblem(c.data, c.length, 7, 9)) << c.what;
    }
    // The folder itself must be missing, which means the data is checked before anything is
    // created on disk.
    EXPECT_FALSE(std::filesystem::exists(m_client.File("_tmpEmblem")));
    EXPECT_EQ(CGuildMgr::GetInstance()->GetEmblemVersion(7), 0);
}

}  // namespace
