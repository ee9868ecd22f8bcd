/*
 * Feeds packets to the game mode's handlers and checks what they leave in the client state, the
 * actors, the effect manager and the chat window. Most tests build a packet by byte offset or by
 * appending fields, hand it straight to its handler and read back recorded messages, effects or
 * chat lines; the last one sends its bytes through a fake socket. The client state is shared by
 * all of them, so a test sets the switches it depends on, such as effects on or off, before it
 * dispatches. Recorded actor messages pile up within a test, while chat lines are emptied at each
 * read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <list>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ActorPacketHarness.h"
#include "PacketHandlerTestSupport.h"
#include "actor/CActorNameCard.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "data/CGuildMgr.h"
#include "data/ItemRecord.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CEffectMgr.h"
#include "effect/CMorEffect.h"
#include "effect/CRichsCoinEffect.h"
#include "effect/CSoulCollectEffect.h"
#include "mode/PacketDispatchTable.h"
#include "net/CMorConnection.h"
#include "script/MsgStr.h"
#include "support/FakeSocket.h"
#include "support/PlayerStatuses.h"
#include "support/TestPacketWriter.h"
#include "ui/UIWindow.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "ui/windows/item/UISpellListWnd.h"

namespace {

using actorpackettest::ActorPacketFixture;
using actorpackettest::ActorProbe;
using actorpackettest::kOwnAid;
using actorpackettest::PacketBytes;
using actorpackettest::SentMessage;

constexpr int32_t kActorStateOtherId = 110001;
constexpr int32_t kActorStateThirdId = 110002;
constexpr uint32_t kActorStateWhite = 0xFFFFFF;

// One line the chat window was given; `second` for its second list.
struct ActorStateChatLine {
    std::string text;
    uint32_t colour = 0;
    bool second = false;
    // Whole vectors of lines are compared with EXPECT_EQ, so text, colour and list must all match,
    // in order.
    bool operator==(const ActorStateChatLine&) const = default;
};

// Lets a failed comparison print readable lines. The stream is put back to decimal because
// std::hex stays in force for whatever is printed next.
std::ostream& operator<<(std::ostream& out, const ActorStateChatLine& line) {
    return out << '"' << line.text << "\" colour " << std::hex << line.colour << std::dec
               << (line.second ? " second" : "");
}

// Takes the chat window's place and records the two kinds of added line. Any other message is
// ignored and answered with 0, so a test sees text lines and nothing else.
class ActorStateChatProbe : public UIWindow {
public:
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t /*a3*/,
                     intptr_t /*a4*/) override {
        if (message == UINewChatWnd::kMsgAddLine || message == UINewChatWnd::kMsgAddSecondLine) {
            // a1 carries a pointer to the text and a2 the colour. The text is copied into the
            // record, so a line can be compared after the sender's buffer is gone.
            lines.push_back({reinterpret_cast<const char*>(a1), static_cast<uint32_t>(a2),
                             message == UINewChatWnd::kMsgAddSecondLine});
        }
        return 0;
    }
    // Lines of both lists in one sequence, in the order they arrived.
    std::vector<ActorStateChatLine> lines;
};

// Filters the recorded messages by number and keeps their order. The probe's record is not
// emptied, so a second call in the same test also returns what the first one found.
std::vector<SentMessage> ActorStateMessagesOf(const ActorProbe& probe, int32_t message) {
    std::vector<SentMessage> found;
    for (const SentMessage& sent : probe.messages)
        if (sent.message == message) found.push_back(sent);
    return found;
}

// The ids of the effects an actor holds, in its list order.
std::vector<int32_t> ActorStateEffectIds(const CGameActor& actor) {
    std::vector<int32_t> ids;
    // Null entries are skipped, so the comparison covers only effects that exist.
    for (const CMorEffect* effect : actor.GetEffectList())
        if (effect != nullptr) ids.push_back(effect->GetEffectId());
    return ids;
}

// 0x0229: an actor's body, health and effect states.
PacketBytes StateChangePacket(int32_t actorId, int32_t bodyState, int32_t healthState) {
    // Bytes 0 and 1 hold the packet id, which is why the fields start at offset 2. Only the first
    // two states are set; the rest of the 15 bytes keep what PacketBytes gives them.
    return PacketBytes(0x0229, 15)
        .U32(2, static_cast<uint32_t>(actorId))
        .U16(6, static_cast<uint32_t>(bodyState))
        .U16(8, static_cast<uint32_t>(healthState));
}

PacketBytes BossInfoPacket(uint8_t kind, uint32_t x, uint32_t y, uint16_t first, uint16_t second) {
    return PacketBytes(0x0293, 70).U8(2, kind).U32(3, x).U32(7, y).U16(11, first).U16(13, second).Text(19, "Orc");
}

// A loaded map with the player, another actor in view, the chat window and
// a message table whose entry n reads "m<n>" but for the formats below.
class ActorStatePacketsTest : public ActorPacketFixture {
protected:
    // The base fixture goes first because the world and the data directory used below come from
    // it. The table has to be written before it is loaded, and the chat probe has to be registered
    // before a packet can write a line.
    void SetUp() override {
        ActorPacketFixture::SetUp();
        GetClientState().GetPlayerStatusList().Clear();
        std::string table;
        // Each entry ends with '#', so the position of an entry in the file is its message id. The
        // loop must therefore write all ids from 0 without a gap, or later texts would shift.
        for (int32_t id = 0; id < kMsgStringCount; ++id) table += MessageText(id) + "#";
        WriteDataFile("msgStringTable.txt", table);
        LoadMsgStringTable();
        m_chat = new ActorStateChatProbe();
        // Registering under the chat window's id is what routes lines meant for the chat to the
        // probe, which in turn lets the tests read them.
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, m_chat);
        g_windowMgr.AddWindow(m_chat);
        m_other = AddProbe(kActorStateOtherId, 1002);
        // Drops whatever the probe was sent while it was being added, so that a test can expect an
        // empty record until its own packet arrives.
        m_other->messages.clear();
    }

    // Client state and message table outlast a single test. Both are reset after the base
    // teardown, so a setting such as effects off, or the made-up texts, does not carry over to the
    // next test.
    void TearDown() override {
        ActorPacketFixture::TearDown();
        ResetClientStateForTests();
        LoadMsgStringTable();
    }

    // The ids with formats are those whose lines are filled with arguments; their placeholders
    // must match the types the handlers pass. The others return their own number, so a chat line
    // such as "m1223" shows directly which message was chosen.
    static std::string MessageText(int32_t id) {
        switch (id) {
            case 1224:
                return "%s at %d:%d";
            case 1225:
                return "%s here";
            case 1261:
                return "%s soon";
            case 1933:
                return "L1 ";
            case 1934:
                return "L2 ";
            case 1935:
                return "L3 ";
            case 3032:
                return "%.1f/%.1f/%.1f/%s/%.1f";
            case 2962:
                return "found %s";
            default:
                return "m" + std::to_string(id);
        }
    }

    // Passes the full size as the received length, so packets sent this way are always whole. The
    // test for short packets calls the handler itself in order to pass a smaller length.
    void Dispatch(const std::vector<uint8_t>& bytes) {
        packethandlertest::CallPacketHandler(m_mode, bytes, static_cast<int32_t>(bytes.size()));
    }
    void Dispatch(const PacketBytes& packet) { Dispatch(packet.bytes); }

    // Empties the record as it returns it; the next check then sees only lines written since this
    // call.
    std::vector<ActorStateChatLine> TakeLines() { return std::exchange(m_chat->lines, {}); }
    CPlayer& Player() { return *m_world->GetPlayer(); }
    // Reads the fixture's clock. Comparing an end time with Now() plus a delay is exact only as
    // long as the clock does not move between the dispatch and the check.
    uint32_t Now() { return m_clock.TimeGetTime(); }

    ActorStateChatProbe* m_chat = nullptr;
    // A plain pointer to an actor held by the world. It must not be used after a packet has
    // removed that actor, so the removal tests look the id up again instead.
    ActorProbe* m_other = nullptr;
};

// ---- State icons ----

TEST_F(ActorStatePacketsTest, ThePlayersStatePacketTurnsHealthBitsAndBodyStatesIntoStatusIcons) {
    // 887 stands for a health bit whose status the state packet leaves alone.
    testkit::SetPlayerStatusTypes({887});
    Dispatch(StateChangePacket(kOwnAid, 1, 0x31));
    // 0x1 turns 883 on; 0x10 and 0x20 (887, 888) are left; body state 1 is 875.
    EXPECT_EQ(testkit::PlayerStatusTypes(), (std::vector<int32_t>{887, 883, 875}));
    // The next packet carries body state 0 and so does not say which icon to take off. The stored
    // value is what links it to 875.
    EXPECT_EQ(GetClientState().m_ownCharacter.bodyState, 1);

    // Back to no state: 883 and the stored body state's 875 go, 887 stays.
    Dispatch(StateChangePacket(kOwnAid, 0, 0));
    EXPECT_EQ(testkit::PlayerStatusTypes(), (std::vector<int32_t>{887}));

    // Another actor's states are no icons of the player.
    Dispatch(StateChangePacket(kActorStateOtherId, 2, 0x1));
    EXPECT_EQ(testkit::PlayerStatusTypes(), (std::vector<int32_t>{887}));
}

TEST_F(ActorStatePacketsTest, EachBodyStateAndHealthBitHasItsStatus) {
    struct Case {
        int32_t bodyState;
        int32_t healthState;
        std::vector<int32_t> statuses;
    };
    // Body states 1 to 8 give status 874 plus the state, for example 3 gives 877, except 5, which
    // gives type 0. Body state 9 and health bit 0x40 add no status at all.
    const Case cases[] = {
        {1, 0, {875}},   {2, 0, {876}},  {3, 0, {877}},  {4, 0, {878}},  {5, 0, {0}},
        {6, 0, {880}},   {7, 0, {881}},  {8, 0, {882}},  {9, 0, {}},     {0, 0x2, {884}},
        {0, 0x4, {885}}, {0, 0x8, {886}}, {0, 0x40, {}}, {0, 0x80, {890}}, {0, 0x100, {891}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "body " << c.bodyState << " health " << c.healthState);
        // Both the list and the stored body state are reset for each case. With the previous state
        // left in place, the update would also deal with that state's icon and the list would no
        // longer show this case alone.
        GetClientState().GetPlayerStatusList().Clear();
        GetClientState().m_ownCharacter.bodyState = 0;
        m_mode.UpdateStateEffects(c.bodyState, c.healthState);
        EXPECT_EQ(testkit::PlayerStatusTypes(), c.statuses);
    }
}

// ---- Boss information ----

TEST_F(ActorStatePacketsTest, BossInformationSetsTheMarkAndTellsByKind) {
    struct Case {
        uint8_t kind;
        uint16_t first;
        uint16_t second;
        int32_t markX;
        int32_t markY;
        std::string text;  // empty: no line
    };
    // Kinds 1 and 2 set the mark from the packet, the others clear it to -1 even though the packet
    // carries 100 and 50. Kind 3 says "soon" for the times 0 and 1, but 0 and 2 or 4 and 1 are
    // written out with the time format. Kind 5 stands for a kind without a text.
    const Case cases[] = {
        {0, 0, 0, -1, -1, "m1223"},        {1, 0, 0, 100, 50, ""},    {2, 0, 0, 100, 50, "Orc here"},
        {3, 0, 1, -1, -1, "Orc soon"},     {3, 0, 2, -1, -1, "Orc at 0:2"}, {3, 4, 1, -1, -1, "Orc at 4:1"},
        {5, 0, 0, -1, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int{c.kind} << " times " << c.first << "," << c.second);
        // 7 is neither the cleared value nor a packet coordinate, so a kind that left the mark
        // untouched would fail the check.
        m_mode.m_bossMarkX = 7;
        m_mode.m_bossMarkY = 7;
        Dispatch(BossInfoPacket(c.kind, 100, 50, c.first, c.second));
        EXPECT_EQ(m_mode.m_bossMarkX, c.markX);
        EXPECT_EQ(m_mode.m_bossMarkY, c.markY);
        // The name is stored for every kind in the table, including those that write no line.
        EXPECT_EQ(m_mode.m_bossName, "Orc");
        std::vector<ActorStateChatLine> expected;
        // A text goes to both chat lists, first list first, in the same colour.
        if (!c.text.empty()) expected = {{c.text, kActorStateWhite, false}, {c.text, kActorStateWhite, true}};
        EXPECT_EQ(TakeLines(), expected);
    }
}

// ---- Spell list ----

TEST_F(ActorStatePacketsTest, ASpellListOpensTheListWithItsNonZeroSkills) {
    // A packet in which no skill id is set must not open an empty window.
    PacketBytes none(0x01CD, 30);
    Dispatch(none);
    EXPECT_EQ(g_windowMgr.GetWindow(UISpellListWnd::kWindowId), nullptr);

    // The ids sit at offsets 2, 10 and 26, which are the first, third and seventh of the 4-byte
    // places. The gaps show that zeros are left out and that the order of the others is kept.
    Dispatch(PacketBytes(0x01CD, 30).U32(2, 28).U32(10, 29).U32(26, 54));
    auto* list = dynamic_cast<UISpellListWnd*>(g_windowMgr.GetWindow(UISpellListWnd::kWindowId));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_skillIds, (std::vector<int32_t>{28, 29, 54}));
}

// ---- Devotion links ----

TEST_F(ActorStatePacketsTest, DevotionLinksReplaceTheSourcesLinkEffectsOnlyWhileEffectsAreOn) {
    // The source is at offset 2 and the targets follow from offset 6. The place at offset 10 stays
    // empty, so two of the targets count. The third id has no actor in this test, yet its link
    // effect is expected on the source all the same.
    const PacketBytes links =
        PacketBytes(0x01CF, 28).U32(2, kActorStateOtherId).U32(6, kOwnAid).U32(14, kActorStateThirdId);
    GetClientState().m_isEffectOn = 0;
    Dispatch(links);
    // With effects off the handler stops before the removals too, so links already shown would
    // stay.
    EXPECT_TRUE(m_other->messages.empty());
    EXPECT_TRUE(ActorStateEffectIds(*m_other).empty());

    GetClientState().m_isEffectOn = 1;
    Dispatch(links);
    const std::vector<SentMessage> removals = ActorStateMessagesOf(*m_other, CGameMode::kActorMsgRemoveEffect);
    // Five removals come before two launches: their number does not follow the number of targets
    // in the packet. Removing first is what keeps a repeated packet from adding links on top of
    // the old ones.
    ASSERT_EQ(removals.size(), 5u);
    for (const SentMessage& removal : removals) EXPECT_EQ(removal.value1, 232);
    // One link effect per non-zero target.
    EXPECT_EQ(ActorStateEffectIds(*m_other), (std::vector<int32_t>{232, 232}));

    // Sent again, the old links go first: still two.
    Dispatch(links);
    EXPECT_EQ(ActorStateEffectIds(*m_other), (std::vector<int32_t>{232, 232}));
}

// ---- Actor delay ----

TEST_F(ActorStatePacketsTest, AnActorDelayIsKeptPerIdAndExtendsTheActorsSequence) {
    Dispatch(PacketBytes(0x01D2, 10).U32(2, kActorStateOtherId).U32(6, 300));
    // No actor has this id. The delay must still be kept, because the list goes by id and not by
    // actors in view.
    Dispatch(PacketBytes(0x01D2, 10).U32(2, 123456).U32(6, 700));
    Dispatch(PacketBytes(0x01D2, 10).U32(2, kActorStateOtherId).U32(6, 900));
    const std::vector<CClientState::ActorDelay>& delays = GetClientState().m_actorDelays;
    ASSERT_EQ(delays.size(), 2u);
    EXPECT_EQ(delays[0].actorId, kActorStateOtherId);
    // The later packet replaces 300 with 900 in the same entry; the values are not added up and
    // the entry keeps its place in front.
    EXPECT_EQ(delays[0].delay, 900);
    EXPECT_EQ(delays[1].actorId, 123456);
    EXPECT_EQ(delays[1].delay, 700);
    // The end time counts from now, so the earlier 300 leaves no trace in it.
    EXPECT_EQ(m_other->m_seqEndTime, Now() + 900);

    Dispatch(PacketBytes(0x01D2, 10).U32(2, kOwnAid).U32(6, 250));
    EXPECT_EQ(Player().m_seqEndTime, Now() + 250);
}

// ---- Actor effect packets ----

TEST_F(ActorStatePacketsTest, BindingTwoActorsGreysThemAndUnbindingRestoresThem) {
    // The two ids are at offsets 2 and 6, and the word at 10 is the switch: 1 binds, 0 releases.
    Dispatch(PacketBytes(0x01D1, 14).U32(2, kOwnAid).U32(6, kActorStateOtherId).U32(10, 1));
    CPlayer& player = Player();
    EXPECT_EQ(player.m_colorLocked, 1);
    EXPECT_EQ(player.GetAuxValue(3), 1);
    EXPECT_EQ(m_other->m_holdFrame, 1);
    EXPECT_EQ(m_other->m_colorLocked, 1);
    EXPECT_EQ(m_other->GetAuxValue(3), 1);
    // The two ends are treated differently. The second actor has its frame held and its end time
    // set to 0, while the first gets an end time 99999999 ms ahead, which is more than 27 hours.
    EXPECT_EQ(m_other->m_seqEndTime, 0u);
    EXPECT_EQ(player.m_seqEndTime, Now() + 99999999u);

    Dispatch(PacketBytes(0x01D1, 14).U32(2, kOwnAid).U32(6, kActorStateOtherId).U32(10, 0));
    EXPECT_EQ(player.m_colorLocked, 0);
    EXPECT_EQ(player.GetAuxValue(3), 0);
    EXPECT_EQ(m_other->m_holdFrame, 0);
    EXPECT_EQ(m_other->m_colorLocked, 0);
    EXPECT_EQ(m_other->GetAuxValue(3), 0);

    // One of the two missing: nothing is bound.
    Dispatch(PacketBytes(0x01D1, 14).U32(2, kOwnAid).U32(6, 999999).U32(10, 1));
    EXPECT_EQ(player.m_colorLocked, 0);
}

TEST_F(ActorStatePacketsTest, EffectRemovalTakesTheActorsAndTheManagersEffectsEvenWithoutTheActor) {
    // Two effects of the id to be removed and one of another id: the check passes only if both
    // copies of 304 go and 305 stays.
    m_other->LaunchEffect(304, 0.0f, 0.0f, 0.0f, 0.0f);
    m_other->LaunchEffect(304, 0.0f, 0.0f, 0.0f, 0.0f);
    m_other->LaunchEffect(305, 0.0f, 0.0f, 0.0f, 0.0f);
    Dispatch(PacketBytes(0x0B0D, 10).U32(2, kActorStateOtherId).U32(6, 304));
    EXPECT_EQ(ActorStateEffectIds(*m_other), (std::vector<int32_t>{305}));

    CEffectMgr& effects = *CEffectMgr::GetInstance();
    const int32_t absentId = 424242;
    // The manager files effects under an owner id, and this owner has no actor. HasEffect turns
    // false only when both launched copies are gone.
    effects.LaunchEffect(absentId, 1113, 0.0f, 0.0f, 0.0f, 0, -1, false);
    effects.LaunchEffect(absentId, 1113, 0.0f, 0.0f, 0.0f, 0, -1, false);
    ASSERT_TRUE(effects.HasEffect(absentId, 1113));
    Dispatch(PacketBytes(0x0B0D, 10).U32(2, static_cast<uint32_t>(absentId)).U32(6, 1113));
    EXPECT_FALSE(effects.HasEffect(absentId, 1113));
}

TEST_F(ActorStatePacketsTest, EachEffectKindLaunchesItsEffectAndKindFourOnlyRaisesTheFlag) {
    // Indexed by kind, with -1 where no effect is expected. Kind 4 sets the flag instead, and kind
    // 10 does neither.
    const int32_t expected[] = {371, 158, 155, 154, -1, 305, 306, 338, 337, 582, -1};
    for (uint32_t kind = 0; kind < std::size(expected); ++kind) {
        SCOPED_TRACE(kind);
        // Each kind gets an actor of its own, so effects launched for earlier kinds cannot appear
        // in the list being compared.
        ActorProbe* probe = AddProbe(static_cast<int32_t>(200000 + kind), 1002);
        GetClientState().m_actorEffectFlag = 0;
        Dispatch(PacketBytes(0x019B, 10).U32(2, 200000 + kind).U32(6, kind));
        const std::vector<int32_t> effects =
            expected[kind] < 0 ? std::vector<int32_t>{} : std::vector<int32_t>{expected[kind]};
        EXPECT_EQ(ActorStateEffectIds(*probe), effects);
        EXPECT_EQ(GetClientState().m_actorEffectFlag, kind == 4 ? 1 : 0);
    }
}

TEST_F(ActorStatePacketsTest, CountEffectModeZeroRestartsModeOneKeepsARunningOne) {
    GetClientState().m_isEffectOn = 1;
    auto countPacket = [](uint16_t count, uint16_t mode) {
        return PacketBytes(0x0440, 10).U32(2, kActorStateOtherId).U16(6, count).U16(8, mode);
    };
    // Counts every removal since the start of the test, so the expected values run 0, then 1 after
    // mode 0, and stay at 1 afterwards.
    auto removals = [this] { return ActorStateMessagesOf(*m_other, CGameMode::kActorMsgRemoveEffect).size(); };
    Dispatch(countPacket(3, 1));
    ASSERT_EQ(ActorStateEffectIds(*m_other), (std::vector<int32_t>{228}));
    const CMorEffect* first = m_other->GetEffectList().front();

    // Mode 1 again: the running effect stays, nothing is removed.
    Dispatch(countPacket(5, 1));
    ASSERT_EQ(ActorStateEffectIds(*m_other), (std::vector<int32_t>{228}));
    // The same address shows that the running effect object was kept, which the id alone would not
    // tell.
    EXPECT_EQ(m_other->GetEffectList().front(), first);
    EXPECT_EQ(removals(), 0u);

    // Mode 0: removed, then launched anew.
    Dispatch(countPacket(6, 0));
    // The removal message is the evidence for a restart. The id in the list is the same as before,
    // and a new object could even get the old address.
    EXPECT_EQ(removals(), 1u);
    EXPECT_EQ(ActorStateEffectIds(*m_other), (std::vector<int32_t>{228}));

    // Another mode does nothing; with effects off, nothing either.
    Dispatch(countPacket(7, 2));
    GetClientState().m_isEffectOn = 0;
    Dispatch(countPacket(8, 0));
    EXPECT_EQ(removals(), 1u);
    EXPECT_EQ(ActorStateEffectIds(*m_other), (std::vector<int32_t>{228}));
}

TEST_F(ActorStatePacketsTest, TheFirstCountFormNeverRelaunchesARunningCountTheSecondAlwaysDoes) {
    GetClientState().m_isEffectOn = 1;
    auto removals = [this] { return ActorStateMessagesOf(*m_other, CGameMode::kActorMsgRemoveEffect).size(); };
    // This form launches 228 when the actor has none and otherwise leaves the running one in
    // place, as the unchanged pointer and the zero removals below show.
    Dispatch(PacketBytes(0x01E1, 8).U32(2, kActorStateOtherId).U16(6, 2));
    ASSERT_EQ(ActorStateEffectIds(*m_other), (std::vector<int32_t>{228}));
    const CMorEffect* first = m_other->GetEffectList().front();
    Dispatch(PacketBytes(0x01E1, 8).U32(2, kActorStateOtherId).U16(6, 4));
    EXPECT_EQ(m_other->GetEffectList().front(), first);
    EXPECT_EQ(removals(), 0u);

    // Same count as the packet before, yet the effect is removed and launched again: this form
    // does not look at whether one is running.
    Dispatch(PacketBytes(0x01D0, 8).U32(2, kActorStateOtherId).U16(6, 4));
    EXPECT_EQ(removals(), 1u);
    EXPECT_EQ(ActorStateEffectIds(*m_other), (std::vector<int32_t>{228}));

    // A job of group A shows effect 504; a hidden actor only loses its display.
    ActorProbe* groupA = AddProbe(kActorStateThirdId, 4038);
    Dispatch(PacketBytes(0x01D0, 8).U32(2, kActorStateThirdId).U16(6, 1));
    EXPECT_EQ(ActorStateEffectIds(*groupA), (std::vector<int32_t>{504}));
    // The packet that follows is identical to the last one. Only this bit differs, and the list
    // ends up empty, so the old display is removed even though no new one is launched.
    groupA->m_effectState = 0x2;
    Dispatch(PacketBytes(0x01D0, 8).U32(2, kActorStateThirdId).U16(6, 1));
    EXPECT_TRUE(ActorStateEffectIds(*groupA).empty());
}

TEST_F(ActorStatePacketsTest, TheSecondCountFormHandsCoinsAndSoulsTheirCounts) {
    // The coins and souls are pooled particles.
    struct CountEffectPools {
        // Creation and destruction are tied to a local object because a failed ASSERT returns from
        // the test early, and the destructor still runs then. EXPECT is used here since ASSERT
        // returns a value-less return, which a constructor does not allow.
        CountEffectPools() { EXPECT_TRUE(CEffectMemoryMgr::CreateInstance()); }
        ~CountEffectPools() { CEffectMemoryMgr::DestroyInstance(); }
    } pools;
    CEffectMgr& effects = *CEffectMgr::GetInstance();
    AddProbe(kActorStateThirdId, 4215);  // coins
    Dispatch(PacketBytes(0x01D0, 8).U32(2, kActorStateThirdId).U16(6, 7));
    auto* coins = dynamic_cast<CRichsCoinEffect*>(effects.FindEffect(kActorStateThirdId, 1135));
    ASSERT_NE(coins, nullptr);
    // The count 7 is split into 5 coins and 2 lights; the count 2 further down fits into coins
    // alone and leaves no light.
    EXPECT_EQ(coins->GetCoins().size(), 5u);
    EXPECT_EQ(coins->GetLights().size(), 2u);
    // A new count rebuilds the ring in a new effect.
    Dispatch(PacketBytes(0x01D0, 8).U32(2, kActorStateThirdId).U16(6, 2));
    // Looked up again because the rebuild replaces the effect, so the earlier pointer may no
    // longer be used.
    coins = dynamic_cast<CRichsCoinEffect*>(effects.FindEffect(kActorStateThirdId, 1135));
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->GetCoins().size(), 2u);
    EXPECT_TRUE(coins->GetLights().empty());

    constexpr int32_t kSoulOwnerId = kActorStateThirdId + 1;
    AddProbe(kSoulOwnerId, 4240);  // souls
    Dispatch(PacketBytes(0x01D0, 8).U32(2, kSoulOwnerId).U16(6, 3));
    auto* souls = dynamic_cast<CSoulCollectEffect*>(effects.FindEffect(kSoulOwnerId, 1225));
    ASSERT_NE(souls, nullptr);
    EXPECT_EQ(souls->GetSoulCount(), 3);
    // The running effect takes the new count; a hostile count is cut to 20 souls.
    Dispatch(PacketBytes(0x01D0, 8).U32(2, kSoulOwnerId).U16(6, 30000));
    // Unlike the coins, the souls keep their effect object. That is why the pointer can be used
    // again below without another lookup.
    EXPECT_EQ(effects.FindEffect(kSoulOwnerId, 1225), souls);
    EXPECT_EQ(souls->GetSoulCount(), 20);
    Dispatch(PacketBytes(0x01D0, 8).U32(2, kSoulOwnerId).U16(6, 1));
    // The count also goes down again, from 20 to 1, so the limit does not stick.
    EXPECT_EQ(souls->GetSoulCount(), 1);
}

TEST_F(ActorStatePacketsTest, SmallActorPacketsReachTheActor) {
    // The second value is read as a signed 16-bit number: 0xFFFE becomes -2. The first value, 3,
    // passes unchanged.
    Dispatch(PacketBytes(0x08D2, 10).U32(2, kActorStateOtherId).U16(6, 3).U16(8, 0xFFFE));
    const std::vector<SentMessage> values = ActorStateMessagesOf(*m_other, 144);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].value1, 3);
    EXPECT_EQ(values[0].value2, -2);

    Dispatch(PacketBytes(0x08CF, 10).U32(2, kActorStateOtherId).U16(6, 2).U16(8, 5));
    // The effect number 2 is the key and 5 its count.
    EXPECT_EQ(m_other->m_countedEffects, (std::map<int32_t, int32_t>{{2, 5}}));

    Dispatch(PacketBytes(0x028A, 18).U32(2, kActorStateOtherId).U32(10, 77));
    EXPECT_EQ(m_other->m_baseLevel, 77);

    // The same packet is sent with effects off and then on, so the switch alone decides whether
    // 347 is launched.
    GetClientState().m_isEffectOn = 0;
    Dispatch(PacketBytes(0x01EA, 6).U32(2, kActorStateOtherId));
    EXPECT_TRUE(ActorStateEffectIds(*m_other).empty());
    GetClientState().m_isEffectOn = 1;
    Dispatch(PacketBytes(0x01EA, 6).U32(2, kActorStateOtherId));
    EXPECT_EQ(ActorStateEffectIds(*m_other), (std::vector<int32_t>{347}));
}

TEST_F(ActorStatePacketsTest, ReducedEffectsPickTheLighterEffectAndFallBackToThePacketsEffect) {
    struct Case {
        int32_t reduced;
        uint32_t effectId;
        int32_t askedOfManager;
    };
    // With reduced effects on, 90, 92 and 95 are swapped for lighter ids. 91 has no lighter one
    // and 90 is left as it is when the setting is off, so both are asked for under their own id.
    const Case cases[] = {{1, 90, 1162}, {1, 92, 1163}, {1, 95, 1161}, {0, 90, 90}, {1, 91, 91}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "reduced " << c.reduced << " effect " << c.effectId);
        GetClientState().m_minEffect = c.reduced;
        // Makes a separate actor id for each case: effect 90 gives 300181 with reduction and
        // 300180 without. No actor then holds effects from another case.
        ActorProbe* probe = AddProbe(static_cast<int32_t>(300000 + c.effectId * 2 + c.reduced), 1002);
        Dispatch(PacketBytes(0x01F3, 10).U32(2, static_cast<uint32_t>(probe->m_id)).U32(6, c.effectId));
        const auto& launches = CEffectMgr::GetInstance()->GetLaunchedEffects();
        ASSERT_FALSE(launches.empty());
        // The request is recorded even when the manager has no class for the id, so this check
        // holds for both outcomes that are told apart below.
        EXPECT_EQ(launches.back().effectId, c.askedOfManager);
        EXPECT_EQ(launches.back().ownerId, probe->m_id);
        // When the manager has no class for the id it asked for, the actor launches the packet's own id.
        const std::vector<int32_t> ownEffects =
            CEffectMgr::GetInstance()->IsRegistered(c.askedOfManager)
                ? std::vector<int32_t>{}
                : std::vector<int32_t>{static_cast<int32_t>(c.effectId)};
        EXPECT_EQ(ActorStateEffectIds(*probe), ownEffects);
    }
}

TEST_F(ActorStatePacketsTest, ActorTextIsCutToTwoHundredFiftyFiveBytes) {
    std::vector<uint8_t> bytes = testkit::TestPacketWriter(0x08B3).Var().U32(kActorStateOtherId)
                                     .Raw(std::string(300, 'a')).Bytes();
    Dispatch(bytes);
    EXPECT_EQ(m_other->text, std::string(255, 'a'));

    m_other->text = "unchanged";
    // The packet ends right after the actor id. Without any text the actor keeps its old one; it
    // is not emptied.
    Dispatch(testkit::TestPacketWriter(0x08B3).Var().U32(kActorStateOtherId).Bytes());
    EXPECT_EQ(m_other->text, "unchanged");
}

TEST_F(ActorStatePacketsTest, RemovalPacketsTakeActorsItemsAndSkillsOutOfTheWorld) {
    Dispatch(PacketBytes(0x0A8A, 6).U32(2, kActorStateOtherId));
    EXPECT_EQ(m_world->GetActor(kActorStateOtherId), nullptr);
    ASSERT_FALSE(m_mode.modeMessages.empty());
    // Removing an actor also tells the mode, by message 13 with the actor's id, and not only the
    // world.
    EXPECT_EQ(m_mode.modeMessages.back().message, 13);
    EXPECT_EQ(m_mode.modeMessages.back().value1, kActorStateOtherId);

    AddProbe(kActorStateThirdId, 1002);
    const size_t before = m_mode.modeMessages.size();
    // The list names two ids, but nothing with id 777 was added. Only the actor that exists
    // produces a message, hence before + 1.
    Dispatch(testkit::TestPacketWriter(0x0B30).Var().U32(kActorStateThirdId).U32(777).Bytes());
    EXPECT_EQ(m_world->GetActor(kActorStateThirdId), nullptr);
    ASSERT_EQ(m_mode.modeMessages.size(), before + 1);
    EXPECT_EQ(m_mode.modeMessages.back().value1, kActorStateThirdId);
}

TEST_F(ActorStatePacketsTest, TheTargetingPacketsAimTheirPseudoSkill) {
    struct Case {
        uint16_t id;
        int32_t skill;
        int32_t level;
    };
    // These packets are two bytes long, just the id, so skill and level come from the handler.
    // Three of them aim at level 5 and the last at level 1.
    const Case cases[] = {{0x019E, 10000, 5}, {0x01E4, 20000, 5}, {0x01F8, 20001, 5}, {0x08B4, 40000, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_mode.CancelSkillTargeting();
        // Set to true on purpose: the handler has to clear a leftover cell target, and a flag that
        // was false already would not show that.
        m_mode.m_targetingSkillOnCell = true;
        Dispatch(PacketBytes(c.id, 2));
        EXPECT_EQ(m_mode.m_skillCursorMode, 2);
        EXPECT_EQ(m_mode.m_targetingSkillId, c.skill);
        EXPECT_EQ(m_mode.m_targetingSkillLevel, c.level);
        EXPECT_FALSE(m_mode.m_targetingSkillOnCell);
    }
}

TEST_F(ActorStatePacketsTest, TheStatusFormsReachThePlayersStatusList) {
    // The two forms order their fields differently: here the actor id comes before the status
    // type, while 0x043F has the type first and the actor id after it. The byte at offset 8 of
    // 0x043F turns the status on or off.
    Dispatch(PacketBytes(0x08FF, 24).U32(2, kOwnAid).U16(6, 9).U32(8, 60000).U32(12, 1));
    Dispatch(PacketBytes(0x043F, 25).U16(2, 12).U32(4, kOwnAid).U8(8, 1).U32(9, 9999));
    EXPECT_EQ(testkit::PlayerStatusTypes(), (std::vector<int32_t>{9, 12}));
    Dispatch(PacketBytes(0x043F, 25).U16(2, 9).U32(4, kOwnAid).U8(8, 0));
    EXPECT_EQ(testkit::PlayerStatusTypes(), (std::vector<int32_t>{12}));

    // One status 895 per value.
    Dispatch(testkit::TestPacketWriter(0x0A3B).Var().U32(kOwnAid).U8(1).U16(3).U16(4).Bytes());
    std::vector<std::pair<int32_t, int32_t>> records;
    for (const PlayerStatusRecord& record : GetClientState().GetPlayerStatusList().GetRecords())
        records.emplace_back(record.type, record.value);
    // Type 895 appears twice, once for each value, so a type is not unique in the list and such
    // records have to be told apart by value.
    EXPECT_EQ(records, (std::vector<std::pair<int32_t, int32_t>>{{12, 0}, {895, 3}, {895, 4}}));
}

// ---- Actor value packets ----

TEST_F(ActorStatePacketsTest, ANumberedEffectShowsItsSixtyFourBitValueInItsColourThenLaunches) {
    // The value is put together from a low word at offset 10 and a high word at offset 14: 5 and 1
    // give 4294967296 + 5 = 4294967301.
    Dispatch(PacketBytes(0x0B69, 18).U32(2, kActorStateOtherId).U32(6, 664).U32(10, 5).U32(14, 1));
    const std::vector<SentMessage> numbers = ActorStateMessagesOf(*m_other, 88);
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0].value1, (intptr_t{1} << 32) + 5);
    // The colour is compared as 32 bits, so it does not matter whether its top bit was widened
    // with or without sign.
    EXPECT_EQ(static_cast<uint32_t>(numbers[0].value2), 0xFFFF55B1u);
    const auto& launches = CEffectMgr::GetInstance()->GetLaunchedEffects();
    ASSERT_FALSE(launches.empty());
    EXPECT_EQ(launches.back().effectId, 664);
    EXPECT_EQ(launches.back().ownerId, kActorStateOtherId);
}

TEST_F(ActorStatePacketsTest, AHealNumberRaisesThePlayersValueButNotForAnotherActor) {
    CClientState& state = GetClientState();
    // Effect 331 raises status value 5 and effect 332 raises status value 7. The first packet
    // below is for another actor, so 100 must stay; the player's own then give 100 + 25 = 125 and
    // 40 + 6 = 46.
    state.SetStatusValue(5, 100);
    state.SetStatusValue(7, 40);
    Dispatch(PacketBytes(0x0284, 14).U32(2, kActorStateOtherId).U32(6, 331).U32(10, 25));
    EXPECT_EQ(state.GetStatusValue(5), 100);
    Dispatch(PacketBytes(0x0284, 14).U32(2, kOwnAid).U32(6, 331).U32(10, 25));
    EXPECT_EQ(state.GetStatusValue(5), 125);
    Dispatch(PacketBytes(0x0B69, 18).U32(2, kOwnAid).U32(6, 332).U32(10, 6));
    EXPECT_EQ(state.GetStatusValue(7), 46);
    // The older form widens a negative value with its sign.
    Dispatch(PacketBytes(0x0284, 14).U32(2, kActorStateOtherId).U32(6, 657).U32(10, static_cast<uint32_t>(-3)));
    const std::vector<SentMessage> numbers = ActorStateMessagesOf(*m_other, 88);
    // The first of the two numbers comes from the 331 packet at the top of the test: another actor
    // still shows its number, only the player's values stay as they are.
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_EQ(numbers[1].value1, -3);
    EXPECT_EQ(static_cast<uint32_t>(numbers[1].value2), 0xFF00FF00u);
}

TEST_F(ActorStatePacketsTest, TheGaugePacketsSendTheValueAndItsMaximum) {
    Dispatch(PacketBytes(0x0977, 14).U32(2, kActorStateOtherId).U32(6, 30).U32(10, 100));
    // The short form has a single signed byte and no maximum. 0xFD is read as -3, and the maximum
    // sent along is always 20.
    Dispatch(PacketBytes(0x0A36, 7).U32(2, kActorStateOtherId).U8(6, 0xFD));
    const std::vector<SentMessage> gauges = ActorStateMessagesOf(*m_other, 145);
    ASSERT_EQ(gauges.size(), 2u);
    EXPECT_EQ(gauges[0].value1, 30);
    EXPECT_EQ(gauges[0].value2, 100);
    EXPECT_EQ(gauges[1].value1, -3);
    EXPECT_EQ(gauges[1].value2, 20);
}

TEST_F(ActorStatePacketsTest, AnEquippedItemsCardSlotFollowsTheCardActions) {
    CClientState& state = GetClientState();
    constexpr int32_t kWeaponLocation = 0x0002;
    // A location can map to several slots and this test uses the third entry. It must not be
    // negative, because it is used as a slot number from here on.
    const int32_t slot = CClientState::GetEquipSlotsForLocation(kWeaponLocation)[2];
    ASSERT_GE(slot, 0);
    ITEM_RECORD item;
    // An index other than 0 is what marks the slot as filled; the last part of the test shows that
    // index 0 is refused. The card in place 1 is there to be taken out.
    item.m_index = 9;
    item.m_cards[1] = 11;
    state.SetEquipItem(slot, item);
    auto cardPacket = [](int32_t location, int32_t cardSlot, uint32_t card, uint8_t action) {
        return PacketBytes(0x0A3F, 11)
            .U16(2, static_cast<uint32_t>(location))
            .U16(4, static_cast<uint32_t>(cardSlot))
            .U32(6, card)
            .U8(10, action);
    };
    Dispatch(cardPacket(kWeaponLocation, 2, 4001, 1));
    EXPECT_EQ(state.GetEquipItem(slot).m_cards[2], 4001);
    // Action 2 empties the place whatever card the packet names: 4002 is sent, 11 was there, and
    // the result is 0.
    Dispatch(cardPacket(kWeaponLocation, 1, 4002, 2));
    EXPECT_EQ(state.GetEquipItem(slot).m_cards[1], 0);
    // Action 7 is unknown and place 9 does not exist on an item. Both packets must leave the four
    // places as they are, so 4001 is still in place 2.
    Dispatch(cardPacket(kWeaponLocation, 2, 4003, 7));
    Dispatch(cardPacket(kWeaponLocation, 9, 4004, 1));
    const ITEM_RECORD after = state.GetEquipItem(slot);
    EXPECT_EQ(after.m_cards[0], 0);
    EXPECT_EQ(after.m_cards[1], 0);
    EXPECT_EQ(after.m_cards[2], 4001);
    EXPECT_EQ(after.m_cards[3], 0);

    // Location 0x8000 is the extra slot, the inventory item it names.
    ITEM_RECORD extra;
    extra.m_index = 12;
    extra.m_count = 1;
    state.SetItem(extra, false);
    // The extra slot holds no item itself. This index points to the inventory item 12, so both
    // must be set before the card packet can find it.
    state.m_extraEquipIndex = 12;
    Dispatch(cardPacket(0x8000, 3, 4005, 1));
    EXPECT_EQ(state.GetEquipItem(CClientState::kExtraEquipSlot).m_cards[3], 4005);

    // An empty slot (index 0) takes no card.
    state.SetEquipItem(slot, ITEM_RECORD{});
    state.m_extraEquipIndex = 0;
    Dispatch(cardPacket(kWeaponLocation, 0, 4006, 1));
    EXPECT_EQ(state.GetEquipItem(slot).m_cards[0], 0);
}

TEST_F(ActorStatePacketsTest, GuildPacketsSetTheActorsGuildAndCollectTheEmblemOfThePendingPair) {
    ASSERT_TRUE(CGuildMgr::CreateInstance());
    CGuildMgr& guilds = *CGuildMgr::GetInstance();
    // Guild 12, emblem version 3 and the actor id. Besides setting the actor's guild, this makes
    // (12, 3) the pair whose emblem pieces are accepted below.
    Dispatch(PacketBytes(0x0B47, 14).U32(2, 12).U32(6, 3).U32(10, kActorStateOtherId));
    EXPECT_EQ(m_other->m_guildId, 12);
    EXPECT_EQ(guilds.GetEmblemVersion(12), 3);

    auto piece = [](uint16_t step, int32_t guildId, int32_t version, const std::string& data) {
        return testkit::TestPacketWriter(0x0B36)
            .Var()
            .U16(step)
            .U32(static_cast<uint32_t>(guildId))
            .U32(static_cast<uint32_t>(version))
            .Raw(data)
            .Bytes();
    };
    // Leftover bytes from an earlier transfer. Step 0 has to clear them, or the new pieces would
    // be appended to old data.
    guilds.m_recvData = {9, 9};
    Dispatch(piece(0, 12, 3, ""));
    EXPECT_TRUE(guilds.m_recvData.empty());
    Dispatch(piece(1, 12, 3, "ab"));
    Dispatch(piece(1, 13, 3, "xx"));  // another guild: dropped
    Dispatch(piece(1, 12, 4, "yy"));  // another version: dropped
    Dispatch(piece(1, 12, 3, "cd"));
    Dispatch(piece(2, 12, 9, ""));    // the end of another pair: nothing
    // Of the four pieces only those with both the right guild and the right version are joined, in
    // order of arrival.
    EXPECT_EQ(std::string(guilds.m_recvData.begin(), guilds.m_recvData.end()), "abcd");
    EXPECT_EQ(guilds.m_recvGuildId, 12);
    EXPECT_EQ(guilds.m_recvVersion, 3);
    CGuildMgr::DestroyInstance();
}

// ---- Player notices and values ----

TEST_F(ActorStatePacketsTest, ATitleChangeOnlyOnSuccessSetsTheTitleAndTheNameCard) {
    CClientState& state = GetClientState();
    state.m_currentTitleId = 3;
    // The byte at offset 2 is the result, and 0 means success. With 1 the title stays at 3
    // although the packet names 5.
    Dispatch(PacketBytes(0x0A2F, 7).U8(2, 1).U32(3, 5));
    EXPECT_EQ(state.m_currentTitleId, 3);
    Dispatch(PacketBytes(0x0A2F, 7).U8(2, 0).U32(3, 5));
    EXPECT_EQ(state.m_currentTitleId, 5);
    EXPECT_EQ(m_mode.GetNameCards().GetCard(kOwnAid).titleName, state.GetTitleString(5));
}

TEST_F(ActorStatePacketsTest, SixtyFourBitValuesAreStoredByKindOnly) {
    CClientState& state = GetClientState();
    auto valuePacket = [](uint16_t kind, uint32_t low, uint32_t high) {
        return PacketBytes(0x0ACB, 12).U16(2, kind).U32(4, low).U32(8, high);
    };
    // The kind picks the field, and low and high word are joined: 5 and 1 are stored as
    // 4294967301. Kind 7 has no field here and its 99s must not turn up anywhere.
    Dispatch(valuePacket(22, 5, 1));
    Dispatch(valuePacket(2, 7, 0));
    Dispatch(valuePacket(23, 8, 0));
    Dispatch(valuePacket(1, 3, 0));
    Dispatch(valuePacket(7, 99, 99));
    EXPECT_EQ(state.m_baseExpNeeded, (int64_t{1} << 32) + 5);
    EXPECT_EQ(state.m_jobExp, 7);
    EXPECT_EQ(state.m_jobExpNeeded, 8);
    EXPECT_EQ(state.m_baseExp, 3);
    Dispatch(valuePacket(20, 1234, 1));
    // Money takes only the low word; the 1 in the high word is dropped. The change writes no chat
    // line either.
    EXPECT_EQ(state.m_money, 1234);
    EXPECT_TRUE(TakeLines().empty());
}

TEST_F(ActorStatePacketsTest, ValuePacketsIgnoreValuesOutOfTheirRange) {
    CClientState& state = GetClientState();
    Dispatch(PacketBytes(0x0B18, 4).U16(2, 20));
    EXPECT_EQ(state.m_inventoryExtraSlots, 20);
    // 101 is out of range, so the last accepted value, 20, is kept rather than a cut one.
    Dispatch(PacketBytes(0x0B18, 4).U16(2, 101));
    EXPECT_EQ(state.m_inventoryExtraSlots, 20);
    Dispatch(PacketBytes(0x0ADE, 6).U32(2, 3));
    // Zero and negative values are ignored, and the 3 from the first packet remains.
    Dispatch(PacketBytes(0x0ADE, 6).U32(2, 0));
    Dispatch(PacketBytes(0x0ADE, 6).U32(2, static_cast<uint32_t>(-4)));
    EXPECT_EQ(state.m_playerValueV2, 3);

    struct Case {
        uint8_t value;
        int32_t after;
    };
    for (const Case& c : {Case{1, 8}, Case{2, 8}, Case{0, 0}, Case{3, 0}}) {
        // Set again for each case because 0 and 3 clear it. The values 1 and 2 leave the 8 alone.
        state.m_pendingValue = 8;
        Dispatch(PacketBytes(0x096B, 4).U8(2, c.value));
        EXPECT_EQ(state.m_pendingValue, c.after) << int{c.value};
    }
}

TEST_F(ActorStatePacketsTest, StatusIcon184GoesOnAndTheFirstOneOff) {
    testkit::SetPlayerStatusTypes({184, 9});
    Dispatch(PacketBytes(0x0AF5, 3).U8(2, 1));
    // Turning it on adds a record even though a 184 is already listed, and turning it off removes
    // just the first. The order of the remaining two shows which one went.
    ASSERT_EQ(testkit::PlayerStatusTypes(), (std::vector<int32_t>{184, 9, 184}));
    const PlayerStatusRecord added = GetClientState().GetPlayerStatusList().GetRecords().back();
    // The packet carries no time, so both times are fixed values set by the handler.
    EXPECT_EQ(added.endTime, 999999u);
    EXPECT_EQ(added.totalTime, 9999);
    Dispatch(PacketBytes(0x0AF5, 3).U8(2, 0));
    EXPECT_EQ(testkit::PlayerStatusTypes(), (std::vector<int32_t>{9, 184}));
}

TEST_F(ActorStatePacketsTest, OptionPacketsStoreTheOptionsAndTellTheirNotices) {
    const uint32_t yellow = 0x64FFFF;
    // Four option bytes give four lines, in the order of the bytes. For the second byte the
    // message is 2978 plus its value in both packets: 2 gives 2980 and 0 gives 2978.
    Dispatch(PacketBytes(0x0ADC, 6).U8(2, 1).U8(3, 2).U8(4, 1).U8(5, 1));
    EXPECT_EQ(GetClientState().m_playerOptionA, 1);
    EXPECT_EQ(GetClientState().m_playerOptionB, 2);
    EXPECT_EQ(GetClientState().m_homunAutoFeeding, 1);
    EXPECT_EQ(TakeLines(), (std::vector<ActorStateChatLine>{
                               {"m1359", yellow, false},
                               {"m2980", yellow, false},
                               {"m2579", yellow, false},
                               {"m3282", yellow, false}}));
    Dispatch(PacketBytes(0x0ADC, 6).U8(2, 0).U8(3, 0).U8(4, 0).U8(5, 2));
    EXPECT_EQ(GetClientState().m_homunAutoFeeding, 0);
    EXPECT_EQ(TakeLines(), (std::vector<ActorStateChatLine>{
                               {"m1358", yellow, false},
                               {"m2978", yellow, false},
                               {"m2580", yellow, false},
                               {"m3283", yellow, false}}));
}

TEST_F(ActorStatePacketsTest, NoticePacketsWriteTheirLines) {
    Dispatch(PacketBytes(0x08CE, 2));
    // The packet names a message id, a colour and a text; the text fills the message's "%s". The
    // name packet after it writes no line and only stores its text.
    Dispatch(testkit::TestPacketWriter(0x0A6F).Var().U16(2962).U32(0x00FF00).Text("sword").Bytes());
    Dispatch(PacketBytes(0x01E6, 26).Text(2, "Somebody"));
    EXPECT_EQ(TakeLines(), (std::vector<ActorStateChatLine>{{"m1950", 0x0000FF, false},
                                                            {"found sword", 0x00FF00, false}}));
    EXPECT_EQ(m_mode.m_nameText, "Somebody");
}

TEST_F(ActorStatePacketsTest, ARateNoticeShowsThreeLinesOfTheLastEntryOfEachKind) {
    GetClientState().m_charName = "Me";
    // The handler copies the first value over the second, so different numbers are needed to see
    // it happen.
    GetClientState().m_skillWndValues = {4, 0};
    // Bases A, C, B; one entry of kind 2 (line 1, line 3, line 2) and one of kind 1, which is skipped.
    std::vector<uint8_t> bytes = testkit::TestPacketWriter(0x097B)
                                     .Var()
                                     .U32(100000)
                                     .U32(200000)
                                     .U32(300000)
                                     .U8(2).U32(1000).U32(2000).U32(3000)
                                     .U8(1).U32(9000).U32(9000).U32(9000)
                                     .Bytes();
    // Numbers are shown divided by 1000: base 100000 becomes 100.0 and entry value 1000 becomes
    // 1.0. The second line takes the third number of the packet and the third line the second, so
    // L2 reads 300.0 and 3.0. The two 0.0 in the middle belong to kinds for which no entry was
    // sent.
    Dispatch(bytes);
    EXPECT_EQ(GetClientState().m_skillWndValues[1], 4);
    const uint32_t colour = 0x62B0FF;
    const std::string bar(66, '=');
    EXPECT_EQ(TakeLines(), (std::vector<ActorStateChatLine>{{bar, colour, false},
                                                            {"L1 100.0/0.0/0.0/Me/1.0", colour, false},
                                                            {"L2 300.0/0.0/0.0/Me/3.0", colour, false},
                                                            {"L3 200.0/0.0/0.0/Me/2.0", colour, false},
                                                            {bar, colour, false}}));
    EXPECT_NE(m_mode.GetAnnounceBalloon(), nullptr);

    // No whole entry: only the value copy.
    GetClientState().m_skillWndValues = {6, 0};
    // An entry is one kind byte and three 4-byte values, 13 bytes in all. The 12 bytes sent are
    // one short, so no entry is read and no line is written.
    Dispatch(testkit::TestPacketWriter(0x08CB).Var().U32(1).U32(2).U32(3).Zeros(12).Bytes());
    EXPECT_EQ(GetClientState().m_skillWndValues[1], 6);
    EXPECT_TRUE(TakeLines().empty());
}

TEST_F(ActorStatePacketsTest, MessengerValuesAreKeptPerAccount) {
    Dispatch(PacketBytes(0x0ABD, 10).U32(2, 5100).U16(6, 3).U16(8, 0xFFFF));
    Dispatch(PacketBytes(0x0ABD, 10).U32(2, 5200).U16(6, 1).U16(8, 2));
    // A second packet for the same account replaces both values, and the first one's 0xFFFF is
    // gone. The other account's pair is left as it was.
    Dispatch(PacketBytes(0x0ABD, 10).U32(2, 5100).U16(6, 4).U16(8, 5));
    const std::map<int32_t, CClientState::MessengerValues>& values = GetClientState().m_messengerValues;
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values.at(5100).first, 4);
    EXPECT_EQ(values.at(5100).second, 5);
    EXPECT_EQ(values.at(5200).first, 1);
    EXPECT_EQ(values.at(5200).second, 2);
}

TEST_F(ActorStatePacketsTest, ACooldownStartIsAddedOnceWithItsEndAndTotal) {
    std::list<SkillCooldown>& cooldowns = GetClientState().m_skillCooldownList;
    cooldowns.clear();
    // Offset 4 holds the time left and offset 8 the total: 3000 of 5000 ms remain, so the end is
    // 3000 ms from now.
    Dispatch(PacketBytes(0x0A3A, 12).U16(2, 28).U32(4, 3000).U32(8, 5000));
    const uint32_t end = Now() + 3000;
    // The skill is already cooling down, so this longer time is ignored; both the end and the
    // total stay those of the first packet.
    Dispatch(PacketBytes(0x0A3A, 12).U16(2, 28).U32(4, 9000).U32(8, 9000));
    ASSERT_EQ(cooldowns.size(), 1u);
    EXPECT_EQ(cooldowns.front().skillId, 28);
    EXPECT_EQ(cooldowns.front().endTime, end);
    EXPECT_EQ(cooldowns.front().totalTime, 5000);
}

// ---- Damaged packets ----

TEST_F(ActorStatePacketsTest, PacketsShorterThanTheirLayoutAreDroppedAndChangeNothing) {
    struct Case {
        uint16_t id;
        int32_t length;  // the layout length; one byte less is sent
    };
    const Case cases[] = {
        {0x0293, 70}, {0x01CD, 30}, {0x01CF, 28}, {0x01D2, 10}, {0x0B69, 18}, {0x0977, 14}, {0x0A36, 7},
        {0x0B47, 14}, {0x0B36, 14}, {0x0A3F, 11}, {0x01D1, 14}, {0x0B0D, 10}, {0x01EA, 6},  {0x08FF, 24},
        {0x043F, 25}, {0x0A3B, 12}, {0x08D2, 10}, {0x0440, 10}, {0x01F3, 10}, {0x0284, 14}, {0x019B, 10},
        {0x028A, 18}, {0x08B3, 8},  {0x01E1, 8},  {0x01D0, 8},  {0x08CF, 10}, {0x0A8A, 6},  {0x0B30, 4},
        {0x0A2F, 7},  {0x0ACB, 12}, {0x0A3A, 12}, {0x0AF5, 3},  {0x0A95, 4},  {0x0AA8, 5},  {0x0ADC, 6},
        {0x0ADE, 6},  {0x0B18, 4},  {0x0A6F, 10}, {0x096B, 4},  {0x0A29, 6},  {0x01E6, 26}, {0x0ABD, 10},
    };
    // Some handlers return at once while effects are off. Switching them on lets the whole-length
    // packets get as far as reading their fields.
    GetClientState().m_isEffectOn = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        // Every field 0xFF: an actor id, count or index as far out as it goes.
        std::vector<uint8_t> bytes(static_cast<size_t>(c.length), 0xFF);
        // The id is sent low byte first. In packets of variable length the 0xFF bytes after it
        // also make up the length word, which then claims 65535 bytes.
        bytes[0] = static_cast<uint8_t>(c.id);
        bytes[1] = static_cast<uint8_t>(c.id >> 8);
        const int32_t dropped = m_mode.GetDroppedPacketCount();
        // The buffer itself is complete; only the length passed is one too small. The handler has
        // to go by that length and count the packet as dropped.
        packethandlertest::CallPacketHandler(m_mode, bytes, c.length - 1);
        EXPECT_EQ(m_mode.GetDroppedPacketCount(), dropped + 1);
        // Whole but with every field out of range: taken without harm.
        packethandlertest::CallPacketHandler(m_mode, bytes, c.length);
    }
    EXPECT_EQ(m_world->GetActor(kActorStateOtherId), m_other);
    EXPECT_TRUE(m_other->messages.empty());
}

TEST_F(ActorStatePacketsTest, VariablePacketsReadNoFurtherThanTheirLengthWordOrTheirBytes) {
    // A removal list whose length word claims more than arrived.
    std::vector<uint8_t> removal = testkit::TestPacketWriter(0x0B30).Var().U32(kActorStateOtherId).Bytes(400);
    // The word claims 400 bytes, but 8 arrived: id, length and one actor id. That one id must
    // still be handled and nothing after it read.
    Dispatch(removal);
    EXPECT_EQ(m_world->GetActor(kActorStateOtherId), nullptr);
    // A status list whose length word says fewer values than it carries.
    Dispatch(testkit::TestPacketWriter(0x0A3B).Var().U32(kOwnAid).U8(1).U16(3).U16(4).Bytes(11));
    EXPECT_EQ(testkit::PlayerStatusTypes(), (std::vector<int32_t>{895}));
}

// ---- Through the connection ----

TEST_F(ActorStatePacketsTest, PacketsArriveThroughTheConnectionAndTheEchoIsAnswered) {
    testkit::FakeSocketFactory sockets;
    // Puts the fake sockets in place for the length of the test. The code page service is passed
    // on from the current services because this set replaces them as a whole.
    testkit::ScopedServices netServices{
        platform::Services{.sockets = &sockets, .codePage = platform::GetServices().codePage}};
    ASSERT_TRUE(CMorConnection::CreateInstance());
    // The peer is queued before Connect, so that the connection made there is given this one.
    std::shared_ptr<testkit::FakePeer> peer = sockets.QueuePeer();
    ASSERT_TRUE(CMorConnection::GetInstance()->Connect({"127.0.0.1", 6121, ""}));
    // Four packets are delivered back to back as one block, 6 + 70 + 2 + 15 = 93 bytes. Each must
    // be cut at its own length, or the ones after it would be misread.
    std::vector<uint8_t> stream = PacketBytes(0x0A29, 6).U32(2, 7).bytes;
    for (const std::vector<uint8_t>& next :
         {BossInfoPacket(2, 30, 40, 0, 0).bytes, PacketBytes(0x01E4, 2).bytes,
          StateChangePacket(kOwnAid, 3, 0).bytes}) {
        stream.insert(stream.end(), next.begin(), next.end());
    }
    peer->Deliver(stream);
    for (int step = 0; step < 3; ++step) m_mode.DispatchPackets();
    const std::vector<uint8_t> sent = peer->SentBytes();
    const std::vector<uint8_t> echo = {0x2A, 0x0A, 7, 0, 0, 0};
    // The answer is searched for within all bytes sent, since the client may send others as well.
    // It is id 0x0A2A, low byte first, followed by the 7 from the packet.
    EXPECT_NE(std::search(sent.begin(), sent.end(), echo.begin(), echo.end()), sent.end());
    EXPECT_EQ(m_mode.m_bossMarkX, 30);
    EXPECT_EQ(m_mode.m_bossMarkY, 40);
    EXPECT_EQ(m_mode.m_targetingSkillId, 20000);
    EXPECT_EQ(testkit::PlayerStatusTypes(), (std::vector<int32_t>{877}));
    // Closed by hand before the function ends, while the fake sockets it was made from still
    // exist.
    CMorConnection::DestroyInstance();
}

}  // namespace
