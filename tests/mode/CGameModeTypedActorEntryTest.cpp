/*
 * Builds appear packets byte by byte, hands them to the game mode's packet handler and checks the
 * actors, name cards and client flags that come out. A table of offsets lets one builder write the
 * same values in nine packet forms: a layout and a set of values go in, the fixture delivers the
 * bytes, and the tests read back what the actor received. Objects other than characters are read
 * as probes that record their messages, characters as real CPc objects. Actors stay in the world
 * during a test, so a new actor id means a first sight and a repeated one a refresh. A smaller
 * builder covers the two full-look packets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ActorPacketHarness.h"
#include "PacketHandlerTestSupport.h"
#include "actor/CActorNameCard.h"
#include "actor/CPc.h"
#include "data/CPlayerNameDictionary.h"
#include "effect/CMorEffect.h"
#include "net/CReplayMgr.h"

namespace {

using actorpackettest::ActorPacketFixture;
using actorpackettest::ActorProbe;
using actorpackettest::PacketBytes;
using actorpackettest::SentMessage;

// Where one appear packet of an object type keeps its fields (-1: not carried).
struct TypedLayout {
    const char* name;
    uint16_t id;
    // Bytes before the name, which follows directly: a 0x0914 packet named "Bob" is 84 + 3 = 87
    // bytes long.
    int32_t fixedLength;
    // Selects what stands at placeAt: a route when true, otherwise a position followed by values N
    // and O and, in the stand forms, P.
    bool moving;
    // Absent in the first form of each family. Where present, its four bytes push every later
    // field back, so the job moves from 19 in "move 1" to 23 in "move 2". The tests also use its
    // presence to tell a later generation from the first.
    int32_t charIdAt;
    // The three values reach the actor as speed, body state and health state, in that order.
    int32_t valueAAt;  // then B and C, two bytes apart
    int32_t effectStateAt;
    int32_t jobAt;
    int32_t valueDAt;
    int32_t valueEAt;
    int32_t valueFAt;
    int32_t valueGAt;
    // Carried by the moving forms alone. It sits between value G and the looks, which is why the
    // looks start at 37 in "move 1" but at 33 in "spawn 1".
    int32_t tickAt;
    int32_t looksAt;  // five 16-bit values
    int32_t valueHAt;
    int32_t guildAt;
    int32_t emblemAt;
    int32_t valueIAt;
    int32_t flagsAt;
    int32_t valueJAt;
    int32_t sexAt;
    int32_t placeAt;   // packed move (6 bytes) or position (3 bytes)
    // One byte each, and -1 in the moving forms, where the route takes this place.
    int32_t valueNAt;  // then value O
    // Present only in the stand forms, so the tests read -1 in a form that does not move as "this
    // is a spawn". Its single byte shifts the level from 64 in "spawn 1" to 65 in "stand 1".
    int32_t valuePAt;
    int32_t levelAt;
    int32_t valueKAt;
    int32_t gaugeMaxAt;
    int32_t gaugeValueAt;
    int32_t valueQAt;
    // The third form of each family ends its fixed part with this 16-bit value, for example 88 + 2
    // = 90 bytes in "move 3". It arrives as the costume.
    int32_t extraAt;
};

// The offsets of the nine packets, family by family.
const TypedLayout kTypedLayouts[] = {
    {"move 1", 0x0914, 84, true, -1, 9,  15, 19, 21, 23, 27, 31, 33, 37, 47,
     49,       53,     55, 57,   61, 62, 63, -1, -1, 71, 73, 75, 79, 83, -1},
    {"move 2", 0x09DB, 88, true, 9,  13, 19, 23, 25, 27, 31, 35, 37, 41, 51,
     53,       57,     59, 61,   65, 66, 67, -1, -1, 75, 77, 79, 83, 87, -1},
    {"move 3", 0x09FD, 90, true, 9,  13, 19, 23, 25, 27, 31, 35, 37, 41, 51,
     53,       57,     59, 61,   65, 66, 67, -1, -1, 75, 77, 79, 83, 87, 88},
    {"spawn 1", 0x090F, 77, false, -1, 9,  15, 19, 21, 23, 27, 31, -1, 33, 43,
     45,        49,     51, 53,    57, 58, 59, 62, -1, 64, 66, 68, 72, 76, -1},
    {"spawn 2", 0x09DC, 81, false, 9,  13, 19, 23, 25, 27, 31, 35, -1, 37, 47,
     49,        53,     55, 57,    61, 62, 63, 66, -1, 68, 70, 72, 76, 80, -1},
    {"spawn 3", 0x09FE, 83, false, 9,  13, 19, 23, 25, 27, 31, 35, -1, 37, 47,
     49,        53,     55, 57,    61, 62, 63, 66, -1, 68, 70, 72, 76, 80, 81},
    {"stand 1", 0x0915, 78, false, -1, 9,  15, 19, 21, 23, 27, 31, -1, 33, 43,
     45,        49,     51, 53,    57, 58, 59, 62, 64, 65, 67, 69, 73, 77, -1},
    {"stand 2", 0x09DD, 82, false, 9,  13, 19, 23, 25, 27, 31, 35, -1, 37, 47,
     49,        53,     55, 57,    61, 62, 63, 66, 68, 69, 71, 73, 77, 81, -1},
    {"stand 3", 0x09FF, 84, false, 9,  13, 19, 23, 25, 27, 31, 35, -1, 37, 47,
     49,        53,     55, 57,    61, 62, 63, 66, 68, 69, 71, 73, 77, 81, 82},
};

// Looks the layout up by packet id. The id must be one listed in kTypedLayouts.
const TypedLayout& TypedLayoutOf(uint16_t id) {
    return *std::find_if(std::begin(kTypedLayouts), std::end(kTypedLayouts),
                         [id](const TypedLayout& layout) { return layout.id == id; });
}

// The values a test packet carries; every field differs from the others.
struct TypedValues {
    // Type 5 with job 1002 gives an object other than a character, which the tests can read as an
    // ActorProbe. Tests that need a character set type 0 and a character job such as 7.
    int32_t objectType = 5;
    int32_t actorId = 0;
    int32_t charId = 0;
    int32_t job = 1002;
    // Sent as 1 so that a handler that ignores the byte shows up as 0 in the actor's record.
    int32_t sex = 1;
    std::array<int32_t, 5> looks{31, 32, 33, 34, 35};
    int32_t valueQ = 3;
    int32_t gaugeValue = 40;
    int32_t gaugeMax = 90;
    uint32_t effectState = 0x40;
    uint32_t flags = 0x00400000;
    int32_t level = 77;
    // Empty by default, which makes the packet exactly as long as its fixed part.
    std::string name;
};

constexpr int32_t kTypedCellX = 12;
constexpr int32_t kTypedCellY = 14;
constexpr int32_t kTypedDirection = 2;
// Walks from cell (10, 12) to (15, 12) with both sub-cell values at 8. Start and end differ in x,
// so a check can tell which of the two the handler used.
const PackedMove kTypedWalk{10, 12, 15, 12, 8, 8};

// Writes one packet in the given form. Fields that only some forms carry are guarded by their
// offset or by the moving flag; the remaining ones are written for every layout. Values not taken
// from TypedValues are fixed numbers that the tests repeat in their expectations.
PacketBytes TypedPacket(const TypedLayout& layout, const TypedValues& v) {
    // The name has no length field of its own, so the total length in bytes 2 and 3 is what tells
    // the reader where it ends.
    const size_t length = static_cast<size_t>(layout.fixedLength) + v.name.size();
    PacketBytes packet(layout.id, length);
    // Converts an offset for the builder's calls. An offset of -1 would turn into a huge size
    // here, so optional fields must be tested before they are passed through it.
    const auto at = [](int32_t offset) { return static_cast<size_t>(offset); };
    packet.U16(2, static_cast<uint32_t>(length)).U8(4, static_cast<uint32_t>(v.objectType));
    packet.U32(5, static_cast<uint32_t>(v.actorId));
    if (layout.charIdAt >= 0) packet.U32(at(layout.charIdAt), static_cast<uint32_t>(v.charId));
    packet.U16(at(layout.valueAAt), 150).U16(at(layout.valueAAt + 2), 2).U16(at(layout.valueAAt + 4), 4);
    packet.U32(at(layout.effectStateAt), v.effectState).U16(at(layout.jobAt), static_cast<uint32_t>(v.job));
    packet.U16(at(layout.valueDAt), 21).U32(at(layout.valueEAt), 1201).U32(at(layout.valueFAt), 2101);
    packet.U16(at(layout.valueGAt), 0);
    if (layout.tickAt >= 0) packet.U32(at(layout.tickAt), 100500);
    // Look i lies at looksAt + 2 * i, so in "move 1" the five values fill offsets 37 to 46 and
    // value H follows at 47.
    for (size_t i = 0; i < v.looks.size(); ++i)
        packet.U16(at(layout.looksAt) + 2 * i, static_cast<uint32_t>(v.looks[i]));
    // The guild field is sent as 0, so a guild id seen on an actor later cannot have come from
    // here.
    packet.U16(at(layout.valueHAt), 45).U32(at(layout.guildAt), 0).U16(at(layout.emblemAt), 6);
    packet.U16(at(layout.valueIAt), 8).U32(at(layout.flagsAt), v.flags).U8(at(layout.valueJAt), 9);
    packet.U8(at(layout.sexAt), static_cast<uint32_t>(v.sex));
    if (layout.moving) {
        packet.Route(at(layout.placeAt), kTypedWalk);
        // The two bytes after the move are not read.
        packet.U8(at(layout.placeAt) + 6, 0xEE).U8(at(layout.placeAt) + 7, 0xEE);
    } else {
        packet.Position(at(layout.placeAt), kTypedCellX, kTypedCellY, kTypedDirection);
        packet.U8(at(layout.valueNAt), 10).U8(at(layout.valueNAt + 1), 11);
        if (layout.valuePAt >= 0) packet.U8(at(layout.valuePAt), 2);
    }
    packet.U16(at(layout.levelAt), static_cast<uint32_t>(v.level)).U16(at(layout.valueKAt), 12);
    packet.U32(at(layout.gaugeMaxAt), static_cast<uint32_t>(v.gaugeMax));
    packet.U32(at(layout.gaugeValueAt), static_cast<uint32_t>(v.gaugeValue));
    packet.U8(at(layout.valueQAt), static_cast<uint32_t>(v.valueQ));
    if (layout.extraAt >= 0) packet.U16(at(layout.extraAt), 13);
    // The length computed above leaves room for the name's own bytes and no terminator.
    packet.Text(static_cast<size_t>(layout.fixedLength), v.name);
    return packet;
}

// Adds to the packet fixture a name dictionary, a way to deliver packets, and helpers that pick
// out an actor's recorded messages and effects.
class TypedActorEntryTest : public ActorPacketFixture {
protected:
    void TearDown() override {
        // The replay manager and the client state are reached through global accessors and outlast
        // a single test. What the tests here change in them is put back before the base fixture
        // takes its own parts down.
        CReplayMgr::GetInstance().SetSpeedMode(CReplayMgr::kModeLive);
        CClientState& state = GetClientState();
        state.m_homunId = 0;
        state.m_homunPresent = 0;
        state.m_petInfo.m_accessory = 0;
        m_mode.m_partyMarks.clear();
        // Destroys the dictionary only if this fixture's own CreateInstance call reported true, so
        // an instance that it did not make is left to its owner.
        if (m_ownNames) CPlayerNameDictionary::DestroyInstance();
        ActorPacketFixture::TearDown();
    }

    // Reports the full buffer size as the number of bytes received. A test that wants a cut packet
    // has to call the handler itself with a smaller count.
    void Dispatch(const PacketBytes& packet) {
        packethandlertest::CallPacketHandler(m_mode, packet.bytes, static_cast<int32_t>(packet.bytes.size()));
    }

    // Gives null both when no actor has this id and when the actor is of another class, such as a
    // character. Callers therefore assert on the result before reading it.
    ActorProbe* Probe(int32_t id) const {
        return dynamic_cast<ActorProbe*>(m_world->GetActor(static_cast<uint32_t>(id)));
    }

    // Filters the recorded messages by number and keeps their order, so front() of the result is
    // the earliest one sent.
    static std::vector<SentMessage> MessagesOf(const ActorProbe& probe, int32_t message) {
        std::vector<SentMessage> found;
        for (const SentMessage& sent : probe.messages)
            if (sent.message == message) found.push_back(sent);
        return found;
    }

    // Counts the actor's effects with this id and skips empty entries in its list. A count, unlike
    // a mere search, also reveals an effect that was added twice.
    static int32_t TypedEffectCount(const CGameActor& actor, int32_t effectId) {
        return static_cast<int32_t>(std::count_if(
            actor.GetEffectList().begin(), actor.GetEffectList().end(), [effectId](const CMorEffect* effect) {
                return effect != nullptr && effect->GetEffectId() == effectId;
            }));
    }

    // Set while the fixture object is constructed, so the dictionary exists before any packet is
    // dispatched.
    bool m_ownNames = CPlayerNameDictionary::CreateInstance();
};

// Sends the same values through all nine forms and compares the whole record each actor received.
// The fields mostly hold different numbers, so a swapped or shifted offset appears as a wrong
// value in a named place.
TEST_F(TypedActorEntryTest, EachPacketHandsANewActorItsRecordInTheOrderOfItsFamily) {
    int32_t id = 5000;
    for (const TypedLayout& layout : kTypedLayouts) {
        SCOPED_TRACE(layout.name);
        TypedValues values;
        values.actorId = ++id;
        values.charId = 777;
        Dispatch(TypedPacket(layout, values));
        ActorProbe* probe = Probe(id);
        ASSERT_NE(probe, nullptr);
        ASSERT_FALSE(probe->messages.empty());
        const SentMessage& first = probe->messages.front();
        EXPECT_EQ(probe->m_objectType, 5);
        // A form with a character id belongs to a later generation, and only those hand over 777;
        // the first forms leave the record's id at 0.
        const bool later = layout.charIdAt >= 0;
        const int32_t extra = layout.extraAt >= 0 ? 13 : 0;
        if (layout.moving) {
            // The entry record has to be the first message of a new actor; the gauge message
            // checked below is looked up separately.
            EXPECT_EQ(first.message, 122);
            const MOVE_ENTRY_INFO& r = probe->move;
            EXPECT_EQ(r.id, id);
            EXPECT_EQ(r.job, 1002);
            EXPECT_EQ(r.sex, 0);  // another object than a character, of a monster job
            EXPECT_EQ(r.moveStartTime, 100500);
            EXPECT_EQ(std::vector<int32_t>({r.srcX, r.srcY, r.subX, r.subY, r.dstX, r.dstY}),
                      std::vector<int32_t>({10, 12, 8, 8, 15, 12}));
            // Value G arrives as the bottom headgear and value J as entryValueD. The shield stays
            // 0 for a walking object, unlike in the standing record below.
            EXPECT_EQ(
                std::vector<int32_t>({r.speed, r.head, r.weapon, r.leftHand, r.headgearBottom, r.bodyState,
                                      r.healthState, r.effectState, r.entryValueD, r.shield}),
                std::vector<int32_t>({150, 21, 1201, 2101, 0, 2, 4, 0x40, 9, 0}));
            EXPECT_EQ(
                std::vector<int32_t>({r.headgearTop, r.headgearMid, r.headPalette, r.bodyPalette, r.headDir}),
                std::vector<int32_t>({31, 32, 33, 34, 35}));
            EXPECT_EQ(std::vector<int32_t>({r.guildId, r.emblemVersion, r.markValue, r.markFlags, r.robe}),
                      std::vector<int32_t>({0, 6, 8, 0x00400000, 45}));
            EXPECT_EQ(r.charId, later ? 777 : 0);
            EXPECT_EQ(r.costume, extra);
        } else {
            const bool spawned = layout.valuePAt < 0;
            EXPECT_EQ(first.message, 4);
            // Spawn and stand share message 4 and the same record; the second value is what tells
            // them apart, 1 for a spawn and 0 for a stand.
            EXPECT_EQ(first.value2, spawned ? 1 : 0);
            const STAND_ENTRY_INFO& r = probe->stand;
            EXPECT_EQ(std::vector<int32_t>({r.id, r.job, r.sex, r.x, r.y, r.dir}),
                      std::vector<int32_t>({id, 1002, 0, kTypedCellX, kTypedCellY, kTypedDirection}));
            // The stand state comes from value P. A spawn packet does not carry it, so 0 is
            // expected there and the sent 2 in the stand forms.
            EXPECT_EQ(
                std::vector<int32_t>({r.speed, r.entryValueA, r.entryValueB, r.head, r.weapon, r.leftHand,
                                      r.headgearBottom, r.standState, r.bodyState, r.healthState}),
                std::vector<int32_t>({150, 10, 11, 21, 1201, 2101, 0, spawned ? 0 : 2, 2, 4}));
            // Other objects than characters carry the emblem version in the shield place.
            EXPECT_EQ(std::vector<int32_t>({r.effectState, r.entryValueD, r.shield}),
                      std::vector<int32_t>({0x40, 9, 6}));
            EXPECT_EQ(
                std::vector<int32_t>({r.headgearTop, r.headgearMid, r.headPalette, r.bodyPalette, r.headDir}),
                std::vector<int32_t>({31, 32, 33, 34, 35}));
            EXPECT_EQ(std::vector<int32_t>({r.guildId, r.emblemVersion, r.markValue, r.markFlags, r.robe}),
                      std::vector<int32_t>({0, 6, 8, 0x00400000, 45}));
            EXPECT_EQ(r.charId, later ? 777 : 0);
            EXPECT_EQ(r.costume, extra);
        }
        // Level and value K do not travel in the records compared above; they are read from the
        // actor's own members.
        EXPECT_EQ(probe->m_baseLevel, 77);
        EXPECT_EQ(probe->m_fontType, 12);
        // Object type 5 shows the small gauge, built anew for the first value Q.
        const std::vector<SentMessage> gauges = MessagesOf(*probe, 145);
        ASSERT_EQ(gauges.size(), 1u);
        EXPECT_EQ(gauges.front().value1, 40);
        EXPECT_EQ(gauges.front().value2, 90);
        EXPECT_EQ(probe->m_valueQ, 3);
    }
}

// Uses the third form of each family, which carries both the character id and the costume, and
// checks that a character's fields, its name card and the name dictionary are all filled.
TEST_F(TypedActorEntryTest, ACharacterOfEachFamilyTakesItsLookCellAndNames) {
    const uint16_t ids[] = {0x09FD, 0x09FE, 0x09FF};
    int32_t id = 5100;
    for (const uint16_t packetId : ids) {
        const TypedLayout& layout = TypedLayoutOf(packetId);
        SCOPED_TRACE(layout.name);
        TypedValues values;
        values.objectType = 0;
        values.actorId = ++id;
        // Differs from the actor id on purpose: actor 5101 has character id 14101. The name card
        // is looked up by the first and the dictionary by the second, so mixing them up would
        // fail.
        values.charId = 9000 + id;
        values.job = 7;
        values.name = "Rin";
        Dispatch(TypedPacket(layout, values));
        auto* character = dynamic_cast<CPc*>(m_world->GetActor(static_cast<uint32_t>(id)));
        ASSERT_NE(character, nullptr);
        EXPECT_EQ(character->m_job, 7);
        EXPECT_EQ(character->m_head, 21);
        EXPECT_EQ(character->m_headgearTop, 31);
        EXPECT_EQ(character->m_headgearMid, 32);
        EXPECT_EQ(character->m_robe, 45);
        EXPECT_EQ(character->m_charId, 9000 + id);
        EXPECT_EQ(character->m_costume, 13);
        EXPECT_EQ(character->m_baseLevel, 77);
        // A walking character is checked by its destination, (15, 12), and not by the cell it
        // currently stands in.
        if (layout.moving) {
            EXPECT_EQ(character->m_destCellX, 15);
            EXPECT_EQ(character->m_destCellY, 12);
        } else {
            EXPECT_EQ(CellOf(*character), std::make_pair(kTypedCellX, kTypedCellY));
        }
        EXPECT_EQ(m_mode.GetNameCards().GetName(static_cast<uint32_t>(id)), "Rin");
        EXPECT_TRUE(CPlayerNameDictionary::GetInstance()->HasName(static_cast<uint32_t>(9000 + id)));
    }
}

// Sends each packet twice for the same actor. The second sight must send the family's refresh
// message, 123 for a walk and 3 for spawn and stand, instead of making another actor.
TEST_F(TypedActorEntryTest, AKnownActorIsRefreshedAndTakesItsValueQOnce) {
    struct Case {
        uint16_t id;
        int32_t refresh;
    };
    int32_t id = 5200;
    for (const Case& c : {Case{0x0914, 123}, Case{0x090F, 3}, Case{0x09FF, 3}}) {
        const TypedLayout& layout = TypedLayoutOf(c.id);
        SCOPED_TRACE(layout.name);
        TypedValues values;
        values.actorId = ++id;
        Dispatch(TypedPacket(layout, values));
        const size_t count = ActorCount();
        // The changed value makes the rule visible: the gauge message goes out again, yet m_valueQ
        // must still hold the 3 of the first packet.
        values.valueQ = 9;
        Dispatch(TypedPacket(layout, values));
        EXPECT_EQ(ActorCount(), count);
        ActorProbe* probe = Probe(id);
        ASSERT_NE(probe, nullptr);
        const std::vector<int32_t> messages = probe->MessageIds();
        EXPECT_EQ(std::count(messages.begin(), messages.end(), c.refresh), 1);
        const std::vector<SentMessage> gauges = MessagesOf(*probe, 145);
        // One gauge message for each of the two packets.
        ASSERT_EQ(gauges.size(), 2u);
        EXPECT_EQ(probe->m_valueQ, 3);
    }
}

// An actor counts as tracked when its id already has an entry in the party marks at the time it
// appears.
TEST_F(TypedActorEntryTest, AWalkOfATrackedActorMovesItsMarkToTheEndCell) {
    TypedValues values;
    values.objectType = 0;
    values.job = 7;
    values.actorId = 5300;
    // Set before the first packet, and to a cell that lies on neither end of the walk, so an early
    // update of the mark would be noticed.
    m_mode.m_partyMarks[5300] = {1, 1};
    Dispatch(TypedPacket(TypedLayoutOf(0x0914), values));
    CGameActor* actor = m_world->GetActor(5300);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->m_tracked, 1);
    // The first sight makes the actor; the mark moves with a later walk.
    EXPECT_EQ(m_mode.m_partyMarks[5300], std::make_pair(1, 1));
    Dispatch(TypedPacket(TypedLayoutOf(0x0914), values));
    EXPECT_EQ(m_mode.m_partyMarks[5300], std::make_pair(15, 12));
}

// Whether the sex byte is kept depends on the object type, the packet family, the generation and
// the job together. Each row changes some of these and states the value the record must end up
// with.
TEST_F(TypedActorEntryTest, TheSexOfANewActorFollowsItsJobTypeAndGeneration) {
    struct Case {
        uint16_t id;
        int32_t objectType;
        int32_t job;
        int32_t sexByte;
        int32_t sex;
    };
    // Most rows send 1, because a byte that is not kept is recorded as 0. The rows for jobs 19 and
    // 4021 send the opposite of the expected value, which shows that the job decides and not the
    // byte.
    const Case cases[] = {
        {0x09DD, 6, 4010, 1, 1},   // later standing form keeps it for type 6 of a character job
        {0x0915, 6, 4010, 1, 0},   // the first form does not
        {0x09DC, 12, 4010, 1, 0},  // the spawn family keeps it for 1, 5 and 6 only
        {0x09DC, 5, 4010, 1, 1},  {0x09FE, 1, 4010, 1, 1},
        {0x09DB, 12, 4010, 1, 1},                           // the moving family keeps it for 1, 6 and 12
        {0x09DB, 5, 4010, 1, 0},  {0x09FD, 6, 1002, 1, 0},  // a monster job never keeps it
        {0x09DD, 6, 19, 0, 1},                              // job 19 is always 1
        {0x09DD, 6, 4021, 1, 0},                            // job 4021 is always 0
    };
    int32_t id = 5400;
    for (const Case& c : cases) {
        const TypedLayout& layout = TypedLayoutOf(c.id);
        SCOPED_TRACE(std::string(layout.name) + " type " + std::to_string(c.objectType) + " job " +
                     std::to_string(c.job));
        TypedValues values;
        values.actorId = ++id;
        values.objectType = c.objectType;
        values.job = c.job;
        values.sex = c.sexByte;
        Dispatch(TypedPacket(layout, values));
        ActorProbe* probe = Probe(id);
        ASSERT_NE(probe, nullptr);
        // Moving forms fill the probe's move record and the others its stand record, so the layout
        // picks which one to read.
        EXPECT_EQ(layout.moving ? probe->move.sex : probe->stand.sex, c.sex);
    }
    // A character of job 19 sent as 0 is drawn as 1.
    TypedValues character;
    character.actorId = ++id;
    character.objectType = 0;
    character.job = 19;
    character.sex = 0;
    Dispatch(TypedPacket(TypedLayoutOf(0x0915), character));
    ASSERT_NE(m_world->GetActor(static_cast<uint32_t>(id)), nullptr);
    EXPECT_EQ(m_world->GetActor(static_cast<uint32_t>(id))->m_sex, 1);
}

// Checks when an appear packet may replace an existing name card, and that a playing replay drops
// a later walk that has no name.
TEST_F(TypedActorEntryTest, NamesFollowTheGenerationAndAReplayIgnoresANamelessWalk) {
    CActorNameCardHolder& cards = m_mode.GetNameCards();
    struct Case {
        uint16_t id;
        std::string name;
        std::string shown;
    };
    const Case cases[] = {
        {0x0914, "", "Old"},     // exactly the fixed part: the card stays
        {0x0914, "Bob", "Bob"},  // the first generation names it
        {0x09DB, "", ""},        // a later walk names it even with an empty name
        {0x09DD, "", "Old"},     // a later stand names it only with a name
        {0x09DD, "Ann", "Ann"},
    };
    int32_t id = 5500;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " '" + c.name + "'");
        TypedValues values;
        values.actorId = ++id;
        values.name = c.name;
        // The card is given a name before the actor appears, so "Old" afterwards means untouched
        // and an empty name means overwritten with nothing.
        cards.SetName(static_cast<uint32_t>(id), "Old");
        Dispatch(TypedPacket(TypedLayoutOf(c.id), values));
        ASSERT_NE(m_world->GetActor(static_cast<uint32_t>(id)), nullptr);
        EXPECT_EQ(cards.GetName(static_cast<uint32_t>(id)), c.shown);
    }
    // While a replay plays, a later walk without a name changes nothing at all.
    CReplayMgr::GetInstance().SetSpeedMode(CReplayMgr::kModePlaying);
    TypedValues values;
    values.actorId = ++id;
    cards.SetName(static_cast<uint32_t>(id), "Old");
    const size_t count = ActorCount();
    Dispatch(TypedPacket(TypedLayoutOf(0x09DB), values));
    EXPECT_EQ(ActorCount(), count);
    EXPECT_EQ(cards.GetName(static_cast<uint32_t>(id)), "Old");
    values.name = "Cid";
    // Same actor id, and still in replay mode: only the name is new, so it is the name that lets
    // the walk through and makes the actor.
    Dispatch(TypedPacket(TypedLayoutOf(0x09DB), values));
    EXPECT_EQ(ActorCount(), count + 1);
}

// The client state remembers the ids of the player's own companions. Pet and homunculus packets
// change that state only when their actor id matches the remembered one.
TEST_F(TypedActorEntryTest, CompanionsSetTheClientsFlagsOnlyWhenTheyAreTheirs) {
    CClientState& state = GetClientState();
    // Another player's pet with an accessory leaves the client's accessory alone.
    TypedValues pet;
    pet.actorId = 5600;
    pet.objectType = 7;
    PacketBytes otherPet = TypedPacket(TypedLayoutOf(0x0915), pet);
    // Offset 31 is valueGAt of form 0x0915. TypedPacket filled it with 0, so the accessory is
    // written over it afterwards.
    otherPet.U16(31, 10013);
    // A value other than 0 and 10013, so that both clearing and replacing the accessory would be
    // detected.
    state.m_petInfo.m_accessory = 5;
    Dispatch(otherPet);
    EXPECT_EQ(state.m_petInfo.m_accessory, 5);
    // The client's own pet gives its accessory.
    state.m_petId = 5601;
    pet.actorId = 5601;
    PacketBytes ownPet = TypedPacket(TypedLayoutOf(0x0915), pet);
    ownPet.U16(31, 10013);
    Dispatch(ownPet);
    EXPECT_EQ(state.m_petInfo.m_accessory, 10013);
    // The client's homunculus marks itself present; another's does not.
    TypedValues homunculus;
    homunculus.objectType = 8;
    homunculus.actorId = 5602;
    // Names a different actor than the one sent first. The second packet below then carries
    // exactly this id.
    state.m_homunId = 5603;
    Dispatch(TypedPacket(TypedLayoutOf(0x0915), homunculus));
    EXPECT_EQ(state.m_homunPresent, 0);
    homunculus.actorId = 5603;
    Dispatch(TypedPacket(TypedLayoutOf(0x0915), homunculus));
    EXPECT_EQ(state.m_homunPresent, 1);
}

// Spawned and standing objects that are not characters build a guild id from two look values, the
// first as the upper 16 bits and the second as the lower: 2 and 3 give 0x20003.
TEST_F(TypedActorEntryTest, OtherObjectsTakeAGuildFromTheirFirstTwoLookValues) {
    struct Case {
        uint16_t id;
        int32_t objectType;
        int32_t look1;
        int32_t look2;
        int32_t guildId;
    };
    // 0x7FFF is the largest second value that still leaves the first one intact: 1 and 0x7FFF give
    // 0x17FFF. With 0x8000 the widened value is 0xFFFF8000, whose upper ones swallow the 1.
    const Case cases[] = {
        {0x0915, 5, 2, 3, 0x20003},
        {0x09FE, 5, 1, 0x7FFF, 0x17FFF},
        // A second value of 0x8000 or more fills the upper half with ones:
        // the id is negative and no guild is taken.
        {0x0915, 5, 1, 0x8000, 0},
        {0x0915, 0, 2, 3, 0},  // characters do not
        {0x09FD, 5, 2, 3, 0},  // nor walking actors
    };
    int32_t id = 5700;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.look2));
        TypedValues values;
        values.actorId = ++id;
        values.objectType = c.objectType;
        // The job must fit the object type: 7 for the character row and the monster job 1002 for
        // the others.
        values.job = c.objectType == 0 ? 7 : 1002;
        values.looks = {c.look1, c.look2, 0, 0, 0};
        Dispatch(TypedPacket(TypedLayoutOf(c.id), values));
        CGameActor* actor = m_world->GetActor(static_cast<uint32_t>(id));
        ASSERT_NE(actor, nullptr);
        EXPECT_EQ(actor->GetGuildId(), c.guildId);
    }
}

// Appearance flags are turned into effects when a character is first seen. Flags missing from a
// later packet do not take those effects away.
TEST_F(TypedActorEntryTest, ACharacterAppearsWithTheEffectsOfItsAppearanceFlags) {
    TypedValues values;
    values.actorId = 5800;
    values.objectType = 0;
    values.job = 7;
    values.flags = 0x0010 | 0x0008;
    Dispatch(TypedPacket(TypedLayoutOf(0x09FF), values));
    CGameActor* actor = m_world->GetActor(5800);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(TypedEffectCount(*actor, 254), 1);
    EXPECT_EQ(TypedEffectCount(*actor, 1132), 1);
    EXPECT_EQ(TypedEffectCount(*actor, 203), 1);
    // Seen again without the flags: a character keeps them.
    values.flags = 0;
    Dispatch(TypedPacket(TypedLayoutOf(0x09FF), values));
    // A count of exactly 1 rules out both removal and a second copy made by the refresh.
    EXPECT_EQ(TypedEffectCount(*actor, 254), 1);
    EXPECT_EQ(TypedEffectCount(*actor, 203), 1);
}

// A rejected packet must add no actor and raise the dropped count by exactly one. The rows break
// one condition each: too few bytes, a length word that disagrees with the bytes or the fixed
// part, or a cell outside the map.
TEST_F(TypedActorEntryTest, DamagedPacketsAreDroppedAndMakeNoActor) {
    struct Case {
        const char* name;
        uint16_t id;
        int32_t lengthWord;  // the length field
        int32_t given;       // the bytes handed over
        int32_t cellX;
    };
    // The short rows are one byte below the fixed part, for example 83 of 84 for 0x0914, so they
    // test the exact limit.
    const Case cases[] = {
        {"walk cut short", 0x0914, 83, 83, 12},
        {"stand cut short", 0x09FF, 83, 83, 12},
        {"spawn cut short", 0x090F, 76, 76, 12},
        {"length word past the bytes", 0x09DD, 90, 82, 12},
        {"length word below the fixed part", 0x09FE, 80, 83, 12},
        {"cell off the map", 0x0915, 78, 78, 200},
    };
    int32_t id = 5900;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TypedLayout& layout = TypedLayoutOf(c.id);
        // The buffer is never smaller than the fixed part, because the fields written below need
        // their place. The cut is made only by the smaller count given to the handler.
        PacketBytes packet(c.id, static_cast<size_t>(std::max(c.given, layout.fixedLength)));
        packet.U16(2, static_cast<uint32_t>(c.lengthWord)).U8(4, 5).U32(5, static_cast<uint32_t>(++id));
        packet.U16(static_cast<size_t>(layout.jobAt), 1002);
        packet.Position(static_cast<size_t>(layout.placeAt), c.cellX, 14, 0);
        const size_t count = ActorCount();
        const int32_t dropped = m_mode.GetDroppedPacketCount();
        packethandlertest::CallPacketHandler(m_mode, packet.bytes, c.given);
        EXPECT_EQ(ActorCount(), count);
        EXPECT_EQ(m_mode.GetDroppedPacketCount(), dropped + 1);
    }
    // The older appear packets check the cell the same way.
    const size_t count = ActorCount();
    const int32_t dropped = m_mode.GetDroppedPacketCount();
    // This form has no length word, so the object type is at 2 and the actor id at 3. Here x is on
    // the map and y = 300 is not, the reverse of the table's last row.
    Dispatch(PacketBytes(0x0078, 55).U8(2, 5).U32(3, 5990).U16(15, 1002).Position(47, 12, 300, 0));
    EXPECT_EQ(ActorCount(), count);
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), dropped + 1);
}

// ---- Full looks of player characters ----

PacketBytes PcLookPacket(uint16_t id, int32_t actorId, int32_t x, const std::string& name) {
    PacketBytes packet(id, id == 0x0B05 ? 63 : 61);
    // The cell is sent as two plain 16-bit values here, not packed as in the appear packets. The y
    // value is always 14.
    packet.U32(2, static_cast<uint32_t>(actorId)).U32(6, 7).U16(10, static_cast<uint32_t>(x)).U16(12, 14);
    packet.U8(14, 0).U16(15, 21).U32(17, 1201).U32(21, 0).U16(25, 5);
    packet.U16(27, 31).U16(29, 32).U16(31, 33).U16(33, 34).U16(35, 45);
    // Cutting the name at 24 bytes keeps a longer one from running into the costume or past the
    // end.
    packet.Text(37, name.substr(0, 24));
    if (id == 0x0B05) packet.U16(61, 13);
    return packet;
}

// Sends each full look twice, first to make the character and then to move it, and ends with two
// packets that must be dropped.
TEST_F(TypedActorEntryTest, AFullLookMakesOrRefreshesACharacterFacingDown) {
    for (const uint16_t packetId : {uint16_t{0x0A89}, uint16_t{0x0B05}}) {
        SCOPED_TRACE(packetId);
        // The packet id doubles as the actor id, which gives each round its own actor: 2697 for
        // 0x0A89 and 2821 for 0x0B05.
        const int32_t id = packetId;
        // A name of 24 bytes has no terminator and is taken whole.
        const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWX";
        Dispatch(PcLookPacket(packetId, id, 12, name));
        auto* character = dynamic_cast<CPc*>(m_world->GetActor(static_cast<uint32_t>(id)));
        ASSERT_NE(character, nullptr);
        EXPECT_EQ(character->m_lookEntry, 1);
        EXPECT_EQ(character->m_job, 7);
        EXPECT_EQ(CellOf(*character), std::make_pair(12, 14));
        EXPECT_FLOAT_EQ(character->m_rotation, 0.0f);  // direction 4
        EXPECT_EQ(character->m_head, 21);
        EXPECT_EQ(character->m_headgearBottom, 5);
        EXPECT_EQ(character->m_headgearTop, 31);
        EXPECT_EQ(character->m_headgearMid, 32);
        EXPECT_EQ(character->m_robe, 45);
        EXPECT_EQ(character->m_costume, packetId == 0x0B05 ? 13 : 0);
        EXPECT_EQ(m_mode.GetNameCards().GetName(static_cast<uint32_t>(id)), name);
        // Seen again: the same actor moves, an empty name leaves the card alone.
        const size_t count = ActorCount();
        Dispatch(PcLookPacket(packetId, id, 16, ""));
        EXPECT_EQ(ActorCount(), count);
        // Read through the pointer from the first sight, which relies on the refresh keeping the
        // same actor object.
        EXPECT_EQ(CellOf(*character), std::make_pair(16, 14));
        EXPECT_EQ(m_mode.GetNameCards().GetName(static_cast<uint32_t>(id)), name);
    }
    // Cut short or off the map: dropped.
    const int32_t dropped = m_mode.GetDroppedPacketCount();
    const PacketBytes full = PcLookPacket(0x0B05, 6000, 12, "Z");
    // 61 bytes are a complete 0x0A89 packet but two too few for 0x0B05, so the length check has to
    // depend on the packet id.
    packethandlertest::CallPacketHandler(m_mode, full.bytes, 61);
    Dispatch(PcLookPacket(0x0A89, 6001, 400, "Z"));
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), dropped + 2);
    EXPECT_EQ(m_world->GetActor(6000), nullptr);
    EXPECT_EQ(m_world->GetActor(6001), nullptr);
}

}  // namespace
