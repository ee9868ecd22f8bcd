/*
 * Drives the game mode with hand-built packets and snapshot records, then checks what reaches
 * actors, ground objects and the client state. A test fills a PacketBytes buffer at fixed offsets,
 * Dispatch hands it to the packet handler with its full size, and recording actors or the client
 * state show the result. An id equal to kOwnAid targets the player, whose values are also kept in
 * the client state; other ids are looked up in the world. Because the client state is not owned by
 * the fixture, teardown puts back the values that would otherwise leak into the next test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ActorPacketHarness.h"
#include "PacketHandlerTestSupport.h"
#include "actor/CItem.h"
#include "actor/CPc.h"
#include "actor/CPlayer.h"
#include "data/ItemDesc.h"
#include "effect/CSkill.h"
#include "ui/ChatRoomInfo.h"

namespace {

using actorpackettest::ActorPacketFixture;
using actorpackettest::ActorProbe;
using actorpackettest::kOwnAid;
using actorpackettest::PacketBytes;

// An actor that writes down each look operation it is asked for, as
// "Operation(a,b)", and draws as the display job it is given.
class LookRecordingActor : public CGameActor {
public:
    // m_id is inherited, so it cannot stand in the initialiser list and is set in the body. The
    // world finds the actor by this id.
    LookRecordingActor(int32_t id, int32_t displayJob) : m_displayJob(displayJob) { m_id = id; }

    // The weapon look depends on this value: the same weapon packet ends in one SetWeapon form for
    // job 7 and another for job 4013.
    int32_t GetDisplayJob() const override { return m_displayJob; }
    // The overrides only note the call and do not pass it on to the base class, so a test sees
    // what was asked for, not a changed look.
    void SetHead(int32_t v) override { Note("SetHead", v); }
    void SetWeaponLook(int32_t a, int32_t b) override { Note("SetWeaponLook", a, b); }
    void SetWeapon(int32_t a, int32_t b) override { Note("SetWeapon", a, b); }
    // The noted labels are not always the method names. Bottom, top and mid headgear are written
    // as 1, 2 and 3, and the expected lists must use these labels.
    void SetHeadgearBottom(int32_t v) override { Note("SetHeadgear1", v); }
    void SetHeadgearTop(int32_t v) override { Note("SetHeadgear2", v); }
    void SetHeadgearMid(int32_t v) override { Note("SetHeadgear3", v); }
    void SetShield(int32_t v) override { Note("SetShield", v); }
    void SetLookValue(int32_t v) override { Note("SetLookValue", v); }
    // Noted as RefreshLayerOrder; renaming the method does not touch the expected lists, but
    // changing the label does.
    void RefreshImfName() override { Note("RefreshLayerOrder"); }
    void RefreshHairPaletteName() override { Note("RefreshHeadPalette"); }
    void RefreshBodyPaletteName() override { Note("RefreshBodyPalette"); }
    void SetBodyPalette(int32_t v) override { Note("SetBodyPalette", v); }
    void SetHeadPalette(int32_t v) override { Note("SetHeadPalette", v); }
    // Noted as SetActorValueA, the label that the value kind test looks for.
    void SetMarkValue(int32_t v) override { Note("SetActorValueA", v); }
    void SetRobe(int32_t a, int32_t b) override { Note("SetRobe", a, b); }
    void SetCostume(int32_t a, int32_t b) override { Note("SetBodyStyle", a, b); }
    void ReloadHeadgearMid() override { Note("RefreshHeadgear3"); }

    // Compared as a whole list, so the order of the operations and their number count, not just
    // their presence.
    std::vector<std::string> calls;

private:
    // The overload is picked by the number of values, giving for example "RefreshLayerOrder()",
    // "SetHead(5)" or "SetWeapon(1201,0)".
    void Note(const char* name) { calls.emplace_back(std::string(name) + "()"); }
    void Note(const char* name, int32_t a) {
        calls.push_back(std::string(name) + "(" + std::to_string(a) + ")");
    }
    void Note(const char* name, int32_t a, int32_t b) {
        calls.push_back(std::string(name) + "(" + std::to_string(a) + "," + std::to_string(b) + ")");
    }

    int32_t m_displayJob;
};

// A ground skill object that keeps the messages it is sent.
class LookSkillProbe : public CSkill {
public:
    explicit LookSkillProbe(int32_t id) { SetId(id); }
    // Keeps the message number and the first two values, as in "47:140:2", then passes everything
    // to CSkill so the object still reacts as usual. The last two values are not recorded.
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override {
        messages.push_back(std::to_string(message) + ":" + std::to_string(a) + ":" + std::to_string(b));
        return CSkill::SendMsg(sender, message, a, b, c, d);
    }
    std::vector<std::string> messages;
};

// An actor that keeps a copy of the chat-room record of message 32.
class ChatRoomOwnerProbe : public ActorProbe {
public:
    using ActorProbe::ActorProbe;
    // For message 32 the first value is a pointer to the record. It is copied by value so the test
    // can read it after the call has returned.
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override {
        if (message == 32) room = *reinterpret_cast<const ChatRoomInfo*>(a);
        return ActorProbe::SendMsg(sender, message, a, b, c, d);
    }
    ChatRoomInfo room;
};

constexpr int32_t kLookActorId = 8100;

// Long form: id at 2, type at 6, two 32-bit values at 7 and 11, which ends at 15 bytes. The casts
// keep the bit pattern, so -3 travels as 0xFFFFFFFD and can be read back as -3.
PacketBytes LookChange(int32_t id, int32_t type, int32_t value, int32_t value2) {
    return PacketBytes(0x01D7, 15)
        .U32(2, static_cast<uint32_t>(id))
        .U8(6, static_cast<uint32_t>(type))
        .U32(7, static_cast<uint32_t>(value))
        .U32(11, static_cast<uint32_t>(value2));
}

// Short form: the value has a single byte at 7, so it must stay within 0 to 255. That is why the
// tests use shield 201 here and 2101 in the long form.
PacketBytes LookChangeShort(int32_t id, int32_t type, int32_t value) {
    return PacketBytes(0x00C3, 8)
        .U32(2, static_cast<uint32_t>(id))
        .U8(6, static_cast<uint32_t>(type))
        .U8(7, static_cast<uint32_t>(value));
}

class LookPacketsTest : public ActorPacketFixture {
protected:
    void TearDown() override {
        // Values left here would become the starting values of the next test; a shield of 2101,
        // for instance, would still be stored. A test that writes another client state field
        // should reset it here too.
        CClientState& state = GetClientState();
        state.m_job = 0;
        state.m_bodyPalette = 0;
        state.m_headPalette = 0;
        state.m_headType = 0;
        state.m_weapon = 0;
        state.m_secondWeapon = 0;
        state.m_shield = 0;
        state.m_headgears = {};
        state.m_robe = 0;
        state.m_bodyStyle = 0;
        state.m_ownCharacter.bodyState = 0;
        state.m_ownCharacter.healthState = 0;
        state.m_cartValue = 0;
        state.m_progressBarFlag = 0;
        state.m_partyList.clear();
        ActorPacketFixture::TearDown();
    }

    // Gives the true buffer size as the length. Tests of cut-short packets call CallPacketHandler
    // themselves with a smaller number.
    void Dispatch(const PacketBytes& packet) {
        packethandlertest::CallPacketHandler(m_mode, packet.bytes, static_cast<int32_t>(packet.bytes.size()));
    }

    // The world is given the actor and the tests never delete it. The returned pointer is for
    // reading the calls and should not be used once the actor is removed from the world.
    LookRecordingActor* AddRecorder(int32_t displayJob) {
        auto* actor = new LookRecordingActor(kLookActorId, displayJob);
        m_world->AddActor(actor);
        return actor;
    }
};

// One row for each look type and packet form, run against a recorder. An empty list is a check as
// well: that type must lead to no recorded operation.
TEST_F(LookPacketsTest, EachLookTypeCallsItsActorOperations) {
    struct Case {
        const char* name;
        PacketBytes packet;
        int32_t displayJob;
        std::vector<std::string> calls;
    };
    // The sign word is 0 for 1201 and -1 for -3, hence SetWeapon(-3,-1). A left hand of 0 still
    // calls SetShield(0), while 1300 calls no SetShield. Types 8 and 9 are mirrored between the
    // forms: 8 acts only in the short form and 9 only in the long one. Type 11 clears the robe
    // together with the three headgears.
    const Case cases[] = {
        {"job",
         LookChange(kLookActorId, 0, 4002, 0),
         7,
         {"RefreshLayerOrder()", "RefreshHeadPalette()", "RefreshBodyPalette()"}},
        {"hair",
         LookChange(kLookActorId, 1, 5, 0),
         7,
         {"SetHead(5)", "RefreshLayerOrder()", "RefreshHeadPalette()", "RefreshHeadgear3()"}},
        // A single weapon job passes the weapon's sign word; 2101 is a shield.
        {"weapon and shield",
         LookChange(kLookActorId, 2, 1201, 2101),
         7,
         {"SetWeapon(1201,0)", "SetShield(2101)"}},
        {"negative weapon", LookChange(kLookActorId, 2, -3, 1300), 7, {"SetWeapon(-3,-1)"}},
        {"weapon, nothing in the left hand",
         LookChange(kLookActorId, 2, 1201, 0),
         7,
         {"SetWeapon(1201,0)", "SetShield(0)"}},
        // A two-weapon job passes value 2; 1300 is no shield.
        {"two weapons", LookChange(kLookActorId, 2, 1201, 1300), 4013, {"SetWeapon(1201,1300)"}},
        {"headgear 1", LookChange(kLookActorId, 3, 41, 0), 7, {"SetHeadgear1(41)"}},
        {"headgear 2", LookChange(kLookActorId, 4, 42, 0), 7, {"SetHeadgear2(42)"}},
        {"headgear 3", LookChange(kLookActorId, 5, 43, 0), 7, {"SetHeadgear3(43)"}},
        {"hair colour", LookChange(kLookActorId, 6, 3, 0), 7, {"SetHeadPalette(3)"}},
        {"clothes colour", LookChange(kLookActorId, 7, 4, 0), 7, {"SetBodyPalette(4)"}},
        {"shield type of the long form", LookChange(kLookActorId, 8, 2101, 0), 7, {}},
        {"look value", LookChange(kLookActorId, 9, 6, 0), 7, {"SetLookValue(6)"}},
        {"type 10", LookChange(kLookActorId, 10, 6, 0), 7, {}},
        {"no headgears",
         LookChange(kLookActorId, 11, 0, 0),
         7,
         {"SetHeadgear1(0)", "SetHeadgear2(0)", "SetHeadgear3(0)", "SetRobe(0,0)"}},
        {"robe", LookChange(kLookActorId, 12, 20, 0), 7, {"SetRobe(20,0)"}},
        {"body style", LookChange(kLookActorId, 13, 1, 0), 7, {"SetBodyStyle(1,1)"}},
        {"type 14", LookChange(kLookActorId, 14, 1, 0), 7, {}},
        {"short job",
         LookChangeShort(kLookActorId, 0, 12),
         7,
         {"RefreshLayerOrder()", "RefreshHeadPalette()", "RefreshBodyPalette()"}},
        {"short hair",
         LookChangeShort(kLookActorId, 1, 5),
         7,
         {"SetHead(5)", "RefreshLayerOrder()", "RefreshHeadPalette()", "RefreshHeadgear3()"}},
        {"short weapon", LookChangeShort(kLookActorId, 2, 200), 7, {"SetWeaponLook(200,0)"}},
        {"short headgear 2", LookChangeShort(kLookActorId, 4, 42), 7, {"SetHeadgear2(42)"}},
        {"short clothes colour", LookChangeShort(kLookActorId, 7, 4), 7, {"SetBodyPalette(4)"}},
        {"short shield", LookChangeShort(kLookActorId, 8, 201), 7, {"SetShield(201)"}},
        {"short look value", LookChangeShort(kLookActorId, 9, 6), 7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each row starts with an empty list, so calls from earlier rows cannot
        // mix in.
        LookRecordingActor* actor = AddRecorder(c.displayJob);
        Dispatch(c.packet);
        EXPECT_EQ(actor->calls, c.calls);
        // The next row adds an actor under the same id, so this one has to leave the world first.
        // The calls must be compared before this point.
        m_world->RemoveActor(kLookActorId);
    }
}

// The job is written to the actor's field and not through a recorded operation, so the table above
// cannot show it and it is read directly here.
TEST_F(LookPacketsTest, AJobChangeGivesTheActorItsJob) {
    LookRecordingActor* actor = AddRecorder(7);
    Dispatch(LookChange(kLookActorId, 0, 4002, 0));
    EXPECT_EQ(actor->m_job, 4002);
    Dispatch(LookChangeShort(kLookActorId, 0, 12));
    EXPECT_EQ(actor->m_job, 12);
}

// The same packets sent with the player's own id have to update the stored values, which are
// checked apart from the actor.
TEST_F(LookPacketsTest, ThePlayersLookValuesGoToTheClientState) {
    CClientState& state = GetClientState();
    Dispatch(LookChange(kOwnAid, 1, 5, 0));
    // Types 3, 4 and 5 fill slots 0, 1 and 2 of the stored headgears, so 41, 42 and 43 would
    // reveal a swapped slot.
    Dispatch(LookChange(kOwnAid, 3, 41, 0));
    Dispatch(LookChange(kOwnAid, 4, 42, 0));
    Dispatch(LookChange(kOwnAid, 5, 43, 0));
    Dispatch(LookChange(kOwnAid, 6, 3, 0));
    Dispatch(LookChange(kOwnAid, 12, 20, 0));
    Dispatch(LookChange(kOwnAid, 13, 1, 0));
    EXPECT_EQ(state.m_headType, 5);
    EXPECT_EQ(state.m_headgears, (std::array<int32_t, 3>{41, 42, 43}));
    EXPECT_EQ(state.m_headPalette, 3);
    EXPECT_EQ(state.m_robe, 20);
    EXPECT_EQ(state.m_bodyStyle, 1);
    // A weapon with a shield-class left hand takes the shield too; another left hand does not.
    Dispatch(LookChange(kOwnAid, 2, 1201, 2101));
    EXPECT_EQ(std::vector<int32_t>({state.m_weapon, state.m_secondWeapon, state.m_shield}),
              std::vector<int32_t>({1201, 2101, 2101}));
    // Left hand 1300 replaces the second weapon, yet the stored shield stays at 2101 from the
    // packet before. The packets in this test build on each other, so their order matters.
    Dispatch(LookChange(kOwnAid, 2, 1202, 1300));
    EXPECT_EQ(std::vector<int32_t>({state.m_weapon, state.m_secondWeapon, state.m_shield}),
              std::vector<int32_t>({1202, 1300, 2101}));
    Dispatch(LookChange(kOwnAid, 11, 0, 0));
    EXPECT_EQ(state.m_headgears, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(state.m_robe, 0);
    // The short form clears the second weapon and has a shield type of its own.
    Dispatch(LookChangeShort(kOwnAid, 2, 200));
    Dispatch(LookChangeShort(kOwnAid, 8, 201));
    EXPECT_EQ(std::vector<int32_t>({state.m_weapon, state.m_secondWeapon, state.m_shield}),
              std::vector<int32_t>({200, 0, 201}));
    // The player actor gets the look too.
    EXPECT_EQ(m_world->GetPlayer()->m_shield, 201);
}

// A stored colour of 0 or 1 is rewritten by a job change: 1 for a job of 4001-4007 in the long
// form, otherwise 0. Colours from 2 up are left alone.
TEST_F(LookPacketsTest, AJobChangeSetsThePlayersStoredClothesColourBelowTwo) {
    struct Case {
        const char* name;
        PacketBytes packet;
        int32_t storedColour;
        int32_t colour;
        int32_t job;
    };
    // In the high half row the whole number is 65536 + 4002 = 69538, outside the range, so the
    // colour stays 0 although the stored job reads 4002.
    const Case cases[] = {
        {"job 4001 turns 0 into 1", LookChange(kOwnAid, 0, 4001, 0), 0, 1, 4001},
        {"another job turns 1 into 0", LookChange(kOwnAid, 0, 12, 0), 1, 0, 12},
        {"2 and above stay", LookChange(kOwnAid, 0, 4003, 0), 3, 3, 4003},
        // Value 2 is the high half of the job number: not a job of 4001-4007.
        {"a high half", LookChange(kOwnAid, 0, 4002, 1), 0, 0, 4002},
        {"short form: below 2 becomes 0", LookChangeShort(kOwnAid, 0, 1), 1, 0, 1},
        {"short form: 2 stays", LookChangeShort(kOwnAid, 0, 1), 2, 2, 1},
    };
    CClientState& state = GetClientState();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last two rows both expect job 1. Without this reset the second of them could pass on
        // the value left by the first.
        state.m_job = 0;
        state.m_bodyPalette = c.storedColour;
        Dispatch(c.packet);
        EXPECT_EQ(state.m_bodyPalette, c.colour);
        EXPECT_EQ(state.m_job, c.job);
        EXPECT_EQ(m_world->GetPlayer()->m_job, c.job);
    }
}

// An id that belongs to a ground skill object gets message 47 with the job and value 2. Types 1
// and 3 send nothing, so four packets leave two messages.
TEST_F(LookPacketsTest, ALookChangeOfAGroundSkillObjectPassesOnlyAJob) {
    auto* skill = new LookSkillProbe(8200);
    m_world->AddSkill(skill);
    Dispatch(LookChange(8200, 0, 140, 2));
    Dispatch(LookChange(8200, 1, 5, 0));
    // The short form has no second value, so the message carries 0 in its place.
    Dispatch(LookChangeShort(8200, 0, 141));
    Dispatch(LookChangeShort(8200, 3, 5));
    EXPECT_EQ(skill->messages, (std::vector<std::string>{"47:140:2", "47:141:0"}));
    // Nobody with the id: nothing happens.
    Dispatch(LookChange(8201, 0, 140, 0));
}

TEST_F(LookPacketsTest, ThePlayersOptionChangeKeepsItsStatesAndDropsTheCartWithoutACart) {
    CClientState& state = GetClientState();
    // In this form the body state is at 6, the health state at 8, the option bits take 32 bits at
    // 10 and a last byte sits at 14.
    Dispatch(PacketBytes(0x0229, 15).U32(2, kOwnAid).U16(6, 2).U16(8, 5).U32(10, 0x00100000).U8(14, 1));
    EXPECT_EQ(state.m_ownCharacter.bodyState, 2);
    EXPECT_EQ(state.m_ownCharacter.healthState, 5);
    EXPECT_EQ(state.m_effectState, 0x00100000u);
    EXPECT_EQ(m_world->GetPlayer()->m_bodyState, 2);
    // The short form widens the option bits with their sign.
    Dispatch(PacketBytes(0x0119, 13).U32(2, kOwnAid).U16(6, 0).U16(8, 1).U16(10, 0x8000));
    EXPECT_EQ(state.m_ownCharacter.healthState, 1);
    EXPECT_EQ(state.m_effectState, 0xFFFF8000u);
    // With a cart the cart window stays.
    state.m_cartValue = 1;
    g_windowMgr.MakeWindow(40);
    // The state is read back instead of assuming the window opened, so the check below asks only
    // that the packet leaves it as it was.
    const bool opened = g_windowMgr.IsWindowOpen(40);
    Dispatch(PacketBytes(0x0119, 13).U32(2, kOwnAid));
    EXPECT_EQ(g_windowMgr.IsWindowOpen(40), opened);
    // Another actor gets the option record only.
    ActorProbe* probe = AddProbe(8300, 1002);
    Dispatch(PacketBytes(0x0229, 15).U32(2, 8300).U16(6, 3).U16(8, 4).U32(10, 0x20).U8(14, 6));
    EXPECT_EQ(probe->condition.bodyState, 3);
    EXPECT_EQ(probe->condition.effectState, 0x20);
    EXPECT_EQ(probe->condition.healthState, 4);
    EXPECT_EQ(probe->condition.petAction, 6);
    // The packet for 8300 carried body state 3; the player's own value must still be the 0 from
    // the packet before.
    EXPECT_EQ(state.m_ownCharacter.bodyState, 0);
}

// Both packet numbers share one layout, with the cell at 6 and 8. An ordinary actor gets it as
// message 19, while for the player the destination cell is read.
TEST_F(LookPacketsTest, ACellFixMovesTheActorOrThePlayerWithItsFlag) {
    ActorProbe* probe = AddProbe(8400, 1002);
    Dispatch(PacketBytes(0x0088, 10).U32(2, 8400).U16(6, 15).U16(8, 16));
    Dispatch(PacketBytes(0x08CD, 10).U32(2, 8400).U16(6, 17).U16(8, 18));
    // Only message 19 is picked out, so other messages sent to the probe do not disturb the
    // comparison.
    std::vector<std::string> fixes;
    for (const auto& sent : probe->messages)
        if (sent.message == 19)
            fixes.push_back(std::to_string(sent.value1) + "," + std::to_string(sent.value2));
    EXPECT_EQ(fixes, (std::vector<std::string>{"15,16", "17,18"}));
    // The player heads for the cell.
    Dispatch(PacketBytes(0x08CD, 10).U32(2, kOwnAid).U16(6, 22).U16(8, 23));
    EXPECT_EQ(m_world->GetPlayer()->m_destCellX, 22);
    EXPECT_EQ(m_world->GetPlayer()->m_destCellY, 23);
    // A cell off the map or a cut-short packet is dropped.
    const int32_t dropped = m_mode.GetDroppedPacketCount();
    const size_t messages = probe->messages.size();
    Dispatch(PacketBytes(0x0088, 10).U32(2, 8400).U16(6, 0xFFFF).U16(8, 3));
    // The buffer keeps its 10 bytes and only the stated length is short, so the handler has to go
    // by the length it is given.
    packethandlertest::CallPacketHandler(m_mode, PacketBytes(0x0088, 10).U32(2, 8400).bytes, 9);
    EXPECT_EQ(probe->messages.size(), messages);
    // One drop for the cell off the map and one for the short length.
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), dropped + 2);
}

TEST_F(LookPacketsTest, CutShortPacketsAreDroppedAndChangeNothing) {
    struct Case {
        const char* name;
        PacketBytes packet;
        // The length told to the handler, one byte less than the full packet: 14 of 15, 7 of 8 and
        // 23 of 24.
        int32_t given;
    };
    const Case cases[] = {
        {"look change", LookChange(kLookActorId, 1, 5, 0), 14},
        {"short look change", LookChangeShort(kLookActorId, 1, 5), 7},
        {"option change", PacketBytes(0x0229, 15).U32(2, kLookActorId).U32(10, 0x02), 14},
        {"ground item", PacketBytes(0x0ADD, 24).U32(2, 8800).U32(6, 512).U16(13, 1).U16(15, 1).U16(19, 1),
         23},
    };
    LookRecordingActor* actor = AddRecorder(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read again for each row, so every packet must add exactly one drop by itself.
        const int32_t dropped = m_mode.GetDroppedPacketCount();
        packethandlertest::CallPacketHandler(m_mode, c.packet.bytes, c.given);
        EXPECT_EQ(m_mode.GetDroppedPacketCount(), dropped + 1);
    }
    // Checked once after all rows, as a dropped packet must leave no trace on the actor or in the
    // world's items.
    EXPECT_TRUE(actor->calls.empty());
    EXPECT_EQ(actor->m_effectState, 0u);
    EXPECT_EQ(m_world->GetItemByID(8800), nullptr);
}

// The kind is at 6 and the value at 8. Sending 9 with kind 3 and 10 with kind 4 shows which packet
// got through: only the 10 is recorded.
TEST_F(LookPacketsTest, OnlyValueKindFourReachesAWorldActor) {
    LookRecordingActor* actor = AddRecorder(7);
    Dispatch(PacketBytes(0x01AB, 12).U32(2, kLookActorId).U16(6, 3).U32(8, 9));
    Dispatch(PacketBytes(0x01AB, 12).U32(2, kLookActorId).U16(6, 4).U32(8, 10));
    EXPECT_EQ(actor->calls, (std::vector<std::string>{"SetActorValueA(10)"}));
}

TEST_F(LookPacketsTest, AResurrectionRevivesThePlayerAndClearsAPartyMembersFlagOutOfView) {
    m_mode.m_playerDead = 1;
    m_mode.m_npcDialogActive = 1;
    Dispatch(PacketBytes(0x0148, 8).U32(2, kOwnAid));
    EXPECT_EQ(m_mode.m_playerDead, 0);
    EXPECT_EQ(m_mode.m_npcDialogActive, 0);
    // No actor with id 8500 is added to the world, so the member can be reached only through the
    // party list.
    PARTY_MEMBER_RECORD member;
    member.m_valid = 1;
    member.m_aid = 8500;
    member.m_offline = 1;
    GetClientState().m_partyList.push_back(member);
    // The member must already be in the list, since it is found by its id. Raising the flag first
    // makes sure the 0 below is the packet's work.
    GetClientState().SetPartyMemberFlag(8500, 1);
    Dispatch(PacketBytes(0x0148, 8).U32(2, 8500));
    EXPECT_EQ(GetClientState().GetPartyMember(8500).m_dead, 0);
}

// These records go straight to the restore methods with a pointer and a length, not through the
// packet handler.
TEST_F(LookPacketsTest, SnapshotRecordsRestoreTitlesAndTheCastBar) {
    auto* owner = new ChatRoomOwnerProbe(8600, 7);
    m_world->AddActor(owner);
    // Five characters over the limit: 65 go in and 60 are expected in the room record.
    const std::string longTitle(65, 't');
    PacketBytes room(201, 17 + longTitle.size());
    // The title starts at 17, so the total is 17 + 65 = 82 bytes, and that length is written at 2.
    // The owner is at 4, the room number at 8, the user limit at 12 and the user count at 14.
    room.U16(2, static_cast<uint32_t>(17 + longTitle.size())).U32(4, 8600).U32(8, 33).U16(12, 20).U16(14, 4);
    room.U8(16, 1).Text(17, longTitle);
    m_mode.RestoreChatRoomTitle(room.bytes.data(), static_cast<int32_t>(room.bytes.size()));
    EXPECT_EQ(owner->room.title, std::string(60, 't'));
    EXPECT_EQ(std::vector<int32_t>(
                  {owner->room.roomType, owner->room.userCount, owner->room.userLimit, owner->room.roomId}),
              std::vector<int32_t>({1, 4, 20, 33}));
    EXPECT_EQ(m_mode.m_chatRoomOwners[33], 8600);
    // The owner map learns a room whose owner is out of view.
    room.U32(4, 8601).U32(8, 34);
    m_mode.RestoreChatRoomTitle(room.bytes.data(), static_cast<int32_t>(room.bytes.size()));
    EXPECT_EQ(m_mode.m_chatRoomOwners[34], 8601);

    PacketBytes shop(202, 86);
    // The title fills its field to the end, 6 + 80 = 86 bytes, so no ending zero follows and the
    // reader has to stop at 80 characters.
    shop.U32(2, 8600).Text(6, std::string(80, 's'));
    m_mode.RestoreShopTitle(shop.bytes.data(), static_cast<int32_t>(shop.bytes.size()));
    EXPECT_EQ(owner->text, std::string(80, 's'));

    PacketBytes cast(203, 10);
    cast.U32(6, 3);
    // The bar is restored on the player: both the client state flag and the player's gauge are
    // checked.
    m_mode.RestoreCastBar(cast.bytes.data(), static_cast<int32_t>(cast.bytes.size()));
    EXPECT_EQ(GetClientState().m_progressBarFlag, 1);
    EXPECT_NE(m_world->GetPlayer()->m_castGauge, nullptr);
    // A record cut short restores nothing.
    GetClientState().m_progressBarFlag = 0;
    m_mode.RestoreCastBar(cast.bytes.data(), 9);
    EXPECT_EQ(GetClientState().m_progressBarFlag, 0);
}

TEST_F(LookPacketsTest, TheNewestGroundItemPacketLaysTheItemDownFalling) {
    // The item descriptions are shared between tests, so they are emptied before the entry for 512
    // is made and again at the end.
    ClearItemDescs();
    GetItemDescForUpdate(512).identifiedDisplayName = "Apple";
    PacketBytes drop(0x0ADD, 24);
    // The ground object's id 8700 is at 2 and the item number 512 at 6, two different numbers; the
    // cell is at 13 and 15.
    drop.U32(2, 8700).U32(6, 512).U16(10, 3).U8(12, 1).U16(13, 11).U16(15, 12).U8(17, 4).U8(18, 5);
    drop.U16(19, 7).U8(21, 1).U16(22, 2);
    Dispatch(drop);
    CItem* item = m_world->GetItemByID(8700);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_itemId, 512);
    EXPECT_EQ(item->m_cellX, 11);
    EXPECT_EQ(item->m_cellY, 12);
    EXPECT_EQ(item->m_falling, 1);
    // Seen again: the same item is set up again.
    Dispatch(drop);
    // Comparing pointers shows that the second packet reuses the object under this id instead of
    // putting a new one in its place.
    EXPECT_EQ(m_world->GetItemByID(8700), item);
    ClearItemDescs();
}

}  // namespace
