// The common path of the skill-use notices: the packets' fields, the
// caster's announcement, motion and facing, the show flag and the level.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SkillUseNoticeHarness.h"
#include "actor/CGameActor.h"
#include "actor/CRenderObject.h"
#include "app/CClientState.h"
#include "effect/CSkill.h"
#include "mode/CGameMode.h"
#include "script/ServiceTypeFunctions.h"

namespace {

using skillusetest::kSkillUseCasterId;
using skillusetest::kSkillUseMonsterJob;
using skillusetest::kSkillUseOwnAid;
using skillusetest::kSkillUseTargetId;

// Used as a target id that no object answers to until a test adds a CSkill carrying it.
constexpr int32_t kNoticeGroundSkillId = 7700;

// The announcement message 86 as "skill:caster:third".
std::string SkillUseAnnouncement(int32_t skillId, const CGameActor* caster, int64_t third) {
    // The caster's address is part of the text, so a match proves that this very object was
    // announced and not another actor with the same job or id.
    return std::to_string(skillId) + ":" + std::to_string(reinterpret_cast<intptr_t>(caster)) + ":" +
           std::to_string(third);
}

// The rotation an object at `from` takes when it turns toward (x, z).
float SkillUseFacingToward(const C3dVector& from, float x, float z) {
    // Uses the engine's own SetDirFromPos instead of a second angle formula. A test built on it
    // therefore checks which point the caster turns to, not whether the angle itself is computed
    // correctly.
    CRenderObject reference;
    reference.m_pos = from;
    reference.SetDirFromPos(x, z);
    return reference.m_rotation;
}

// The inherited fixture supplies the mode, the world, a caster, a target and the packet builders;
// the helpers here turn recorded messages into text so that whole lists compare in one step.
class SkillUseNoticeTest : public skillusetest::SkillUseNoticeFixture {
protected:
    // The number messages (88) an actor got, as "value:colour:kind".
    static std::vector<std::string> Numbers(const skillusetest::ActorProbe& actor) {
        std::vector<std::string> numbers;
        for (const actorpackettest::SentMessage& sent : actor.messages) {
            if (sent.message != 88) continue;
            // The colour is printed unsigned, since one with its top bit set could otherwise come
            // out negative: 0xFF0000FF reads 4278190335, the same text that the expected side
            // builds.
            numbers.push_back(std::to_string(sent.value1) + ":" +
                              std::to_string(static_cast<uint32_t>(sent.value2)) + ":" +
                              std::to_string(sent.value3));
        }
        return numbers;
    }

    // The state a caster in `current` takes for the skill: the skill's motion
    // state, with 1 turned into 7 for a caster not in state 1.
    static int32_t MotionStateOf(int32_t skillId, int32_t current) {
        // Expected states are looked up in the client's skill data rather than written as numbers,
        // so they follow that data. Pass the state the caster has before the notice, because the
        // notice itself changes it.
        int32_t casterEffect = 0;
        int32_t state = 0;
        GetClientState().GetSkillEffectParams(skillId, &casterEffect, &state);
        return state == 1 && current != 1 ? 7 : state;
    }
};

// The narrow and the wide layout differ in the width of the value, and both must end in the same
// announcement and number.
TEST_F(SkillUseNoticeTest, BothLayoutsReachTheCasterAndTheTargetWithTheirValue) {
    // Skill 335 announces the target id and shows the value over the target in blue.
    struct Case {
        std::vector<uint8_t> packet;
        int64_t number;
    };
    // 100000 and -70000 do not fit in 16 bits, so they arrive intact only if the wide layout's
    // value is read in full. The negative cases check that the sign survives in both layouts.
    const std::vector<Case> cases = {
        {Notice(335, 7, kSkillUseTargetId, kSkillUseCasterId, 1), 7},
        {Notice(335, -5, kSkillUseTargetId, kSkillUseCasterId, 1), -5},
        {WideNotice(335, 100000, kSkillUseTargetId, kSkillUseCasterId, 1), 100000},
        {WideNotice(335, -70000, kSkillUseTargetId, kSkillUseCasterId, 1), -70000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Recorded messages pile up over the loop, and the checks compare complete lists, so both
        // recorders are emptied before each notice.
        m_mode.modeMessages.clear();
        m_target->messages.clear();
        Deliver(c.packet);
        EXPECT_EQ(ModeMessages(86),
                  std::vector<std::string>{SkillUseAnnouncement(335, m_caster, kSkillUseTargetId)});
        const std::string blue = std::to_string(0xFF0000FFu);
        EXPECT_EQ(Numbers(*m_target),
                  std::vector<std::string>{std::to_string(c.number) + ":" + blue + ":114"});
    }
}

TEST_F(SkillUseNoticeTest, ShortPacketsAreDroppedWithoutEffect) {
    const std::vector<uint8_t> notice = Notice(335, 7, kSkillUseTargetId, kSkillUseCasterId, 1);
    const std::vector<uint8_t> wide = WideNotice(335, 7, kSkillUseTargetId, kSkillUseCasterId, 1);
    // A narrow notice has 15 bytes and a wide one 17, the value taking 2 or 4 of them. The last
    // length in each loop is one byte short, which leaves out just the show flag.
    for (int32_t length : {2, 10, 14}) packethandlertest::CallPacketHandler(m_mode, notice, length);
    for (int32_t length : {2, 12, 16}) packethandlertest::CallPacketHandler(m_mode, wide, length);
    EXPECT_TRUE(ModeMessages(86).empty());
    EXPECT_TRUE(m_target->messages.empty());
    EXPECT_TRUE(EffectsOf(*m_target).empty());
}

TEST_F(SkillUseNoticeTest, UnknownActorsAndSkillsChangeNothingAndNeverCrash) {
    // Ids of no actor, recipes that need the missing actor, an id past the
    // recipe tables and the nothing set.
    for (const uint16_t skillId : {28, 7, 124, 131, 211, 720, 65535, 12}) {
        SCOPED_TRACE(skillId);
        // Neither id belongs to an actor, and the show flag is 1 so that the effect recipes are
        // reached as well.
        Deliver(WideNotice(skillId, 3, 999999, 888888, 1));
    }
    EXPECT_TRUE(ModeMessages(86).empty());
    EXPECT_TRUE(EffectsOf(*m_caster).empty());
    EXPECT_TRUE(EffectsOf(*m_target).empty());
    // The player is checked too: an unknown caster or target id must not fall back to the player's
    // actor.
    EXPECT_TRUE(EffectsOf(Player()).empty());
    EXPECT_TRUE(m_launch.sounds.empty());
}

TEST_F(SkillUseNoticeTest, WithoutTheShowFlagTheCasterStillAnnouncesMovesAndTurns) {
    m_caster->m_state = 0;
    // Taken for state 0, which was set just above; asking after the delivery with the caster's new
    // state could give a different answer.
    const int32_t expectedState = MotionStateOf(28, 0);
    Deliver(Notice(28, 500, kSkillUseTargetId, kSkillUseCasterId, 0));

    EXPECT_EQ(ModeMessages(86), std::vector<std::string>{SkillUseAnnouncement(28, m_caster, 500)});
    EXPECT_EQ(m_caster->m_state, expectedState);
    EXPECT_FLOAT_EQ(m_caster->m_rotation,
                    SkillUseFacingToward(m_caster->m_pos, m_target->m_pos.x, m_target->m_pos.z));
    EXPECT_TRUE(EffectsOf(*m_target).empty());
    EXPECT_TRUE(Numbers(*m_target).empty());
    EXPECT_TRUE(m_launch.sounds.empty());
    EXPECT_TRUE(ModeMessages(122).empty());

    // The same notice with the flag shows the heal.
    Deliver(Notice(28, 500, kSkillUseTargetId, kSkillUseCasterId, 1));
    // The list holds this one effect, which also confirms that the notice without the flag added
    // none.
    EXPECT_EQ(EffectsOf(*m_target), std::vector<std::string>{"312"});
}

// The show flag is 0 in every case, so the announcement is tested apart from the effects. The last
// field tells the two forms apart: the target id or the value 40.
TEST_F(SkillUseNoticeTest, TheAnnouncementDependsOnTheCasterKind) {
    auto* monster = AddProbe(5003, kSkillUseMonsterJob);
    PlaceOnCell(*monster, 18, 18);
    struct Case {
        uint16_t skillId;
        int32_t casterId;
        const CGameActor* caster;
        std::vector<std::string> announcements;
    };
    const std::vector<Case> cases = {
        // A player-class caster announces the target id for 334 and 335, the value otherwise.
        {334, kSkillUseCasterId, m_caster, {SkillUseAnnouncement(334, m_caster, kSkillUseTargetId)}},
        {28, kSkillUseCasterId, m_caster, {SkillUseAnnouncement(28, m_caster, 40)}},
        // A monster announces the value, 334 included.
        {334, 5003, monster, {SkillUseAnnouncement(334, monster, 40)}},
        {9, 5003, monster, {SkillUseAnnouncement(9, monster, 40)}},
        // A player-class caster of skill 9 announces nothing.
        {9, kSkillUseCasterId, m_caster, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skillId);
        m_mode.modeMessages.clear();
        Deliver(Notice(c.skillId, 40, kSkillUseTargetId, static_cast<uint32_t>(c.casterId), 0));
        // An empty expected list is a real check here: skill 9 from a player-class caster must not
        // send message 86 at all.
        EXPECT_EQ(ModeMessages(86), c.announcements);
    }
}

TEST_F(SkillUseNoticeTest, MotionStateFollowsTheSkillUnlessTheSkillKeepsIt) {
    struct Case {
        uint16_t skillId;
        int32_t current;
        bool changes;
    };
    // 263 and 2579 are among the skills that keep the caster's state.
    const std::vector<Case> cases = {{28, 0, true}, {28, 1, true}, {263, 0, false}, {2579, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skillId);
        m_caster->m_state = c.current;
        // Worked out before the delivery, while the caster is still in c.current.
        const int32_t expected = c.changes ? MotionStateOf(c.skillId, c.current) : c.current;
        Deliver(Notice(c.skillId, 1, kSkillUseTargetId, kSkillUseCasterId, 0));
        EXPECT_EQ(m_caster->m_state, expected);
    }
}

TEST_F(SkillUseNoticeTest, AMonsterWithAnActionForTheSkillTakesThatMotionAndKeepsItsState) {
    CClientState& state = GetClientState();
    // The job names belong to the shared client state, so the whole list is kept for putting back
    // at the end.
    const std::vector<std::string> savedJobNames = state.m_jobNames;
    // The list is made just long enough for the monster's job to be a valid index. The name is in
    // capitals while the table's element is in small letters, so the lookup has to bridge the
    // case.
    state.m_jobNames.assign(kSkillUseMonsterJob + 1, "");
    state.m_jobNames[kSkillUseMonsterJob] = "BLOBBY";
    // The table stores its names and texts in the service's stored form.
    const auto stored = [](std::string text) {
        // Works in place on the lambda's own copy, so the caller's text stays as it was.
        ScrambleName(text.data());
        return text;
    };
    const auto element = [&](const std::string& name, const std::string& inner) {
        // Only the tag name is converted here. The inner part is either nested elements that are
        // already converted or a value the caller has passed through stored, so converting it
        // again would spoil it.
        return "<" + stored(name) + ">" + inner + "</" + stored(name) + ">";
    };
    WriteDataFile(
        "MonsterSkillInfo.xml",
        element(
            "Monster_Action_Table",
            element("blobby",
                    element("_28", element("action", stored("5")) + element("loopType", stored("0"))) +
                        element("_29", element("action", stored("3")) + element("loopType", stored("2"))))));
    // The file is read by this call, so it has to be written first.
    state.LoadTalkTables();
    auto* monster = AddProbe(5003, kSkillUseMonsterJob);
    PlaceOnCell(*monster, 18, 18);

    struct Case {
        uint16_t skillId;
        int32_t baseAction;
        int32_t playMode;
    };
    // Action a starts as a x 8 - 8; loop type 0 plays once more (1), any other 0.
    for (const Case& c : {Case{28, 32, 1}, Case{29, 16, 0}}) {
        SCOPED_TRACE(c.skillId);
        monster->m_state = 0;
        m_mode.modeMessages.clear();
        Deliver(Notice(c.skillId, 40, kSkillUseTargetId, 5003, 0));
        EXPECT_EQ(monster->m_baseAction, c.baseAction);
        EXPECT_EQ(monster->m_playMode, c.playMode);
        // This is where the monster's path differs from the ordinary one: the motion is set
        // directly and the state stays at 0.
        EXPECT_EQ(monster->m_state, 0);
        EXPECT_EQ(ModeMessages(86), std::vector<std::string>{SkillUseAnnouncement(c.skillId, monster, 40)});
    }

    // An empty table is loaded over the test's own so that later tests find no action for this
    // monster. The checks above use EXPECT, which carries on after a failure, so this clean-up is
    // still reached.
    WriteDataFile("MonsterSkillInfo.xml", element("Monster_Action_Table", ""));
    state.LoadTalkTables();
    state.m_jobNames = savedJobNames;
}

TEST_F(SkillUseNoticeTest, ThePlayersOwnIdUsesThePlayersActor) {
    // The world has no actor under the player's own id, so the effect below can only come from the
    // notice being led to the player's actor.
    ASSERT_EQ(m_world->GetActor(kSkillUseOwnAid), nullptr);
    // Skill 7 launches effect 17 on its caster.
    Deliver(Notice(7, 1, kSkillUseTargetId, kSkillUseOwnAid, 1));
    EXPECT_EQ(EffectsOf(Player()), std::vector<std::string>{"17"});
    EXPECT_EQ(ModeMessages(86), std::vector<std::string>{SkillUseAnnouncement(7, &Player(), 1)});
}

TEST_F(SkillUseNoticeTest, CellSkillsTurnTheCasterTowardTheCellInTheTargetId) {
    // x in the upper 16 bits, y in the lower: cell (30, 22).
    const uint32_t cell = (30u << 16) | 22u;
    // The expected point comes from the mode's own cell conversion, the cell being (30, 22),
    // packed as 30 x 65536 + 22 = 1966102.
    float x = 0.0f;
    float z = 0.0f;
    m_mode.CellToWorld(30, 22, x, z);
    for (const uint16_t skillId : {21, 12, 5042}) {
        SCOPED_TRACE(skillId);
        // Without this reset the second and third skill would pass on the facing left by the
        // first.
        m_caster->m_rotation = 0.0f;
        Deliver(Notice(skillId, 1, cell, kSkillUseCasterId, 1));
        EXPECT_FLOAT_EQ(m_caster->m_rotation, SkillUseFacingToward(m_caster->m_pos, x, z));
        // Guards the check above: if the expected facing were 0, a caster that never turned would
        // pass it.
        EXPECT_NE(m_caster->m_rotation, 0.0f);
    }
}

TEST_F(SkillUseNoticeTest, GroundObjectSkillsTurnTowardAndMarkTheObjectWhenItIsThere) {
    m_caster->m_rotation = 0.0f;
    // No object carries this id yet, so the notice must leave the facing untouched and start no
    // effect.
    Deliver(Notice(124, 1, kNoticeGroundSkillId, kSkillUseCasterId, 1));
    EXPECT_EQ(m_caster->m_rotation, 0.0f);
    EXPECT_TRUE(EffectsOf(*m_caster).empty());

    auto* groundSkill = new CSkill();
    groundSkill->m_id = kNoticeGroundSkillId;
    PlaceOnCell(*groundSkill, 26, 26);
    m_world->AddSkill(groundSkill);
    Deliver(Notice(124, 1, kNoticeGroundSkillId, kSkillUseCasterId, 1));
    EXPECT_FLOAT_EQ(m_caster->m_rotation,
                    SkillUseFacingToward(m_caster->m_pos, groundSkill->m_pos.x, groundSkill->m_pos.z));
    EXPECT_EQ(EffectsOf(*groundSkill), std::vector<std::string>{"100"});

    // The first effect is still on the object, so 111 is added behind 100 instead of replacing it.
    Deliver(Notice(131, 1, kNoticeGroundSkillId, kSkillUseCasterId, 1));
    EXPECT_EQ(EffectsOf(*groundSkill), (std::vector<std::string>{"100", "111"}));
}

TEST_F(SkillUseNoticeTest, CallingTheHomunculusBackResetsOnlyThePlayersOwn) {
    CClientState& state = GetClientState();
    state.m_homunPresent = 1;
    // Another caster's skill 244 must leave the player's flag alone; the same notice with the
    // player's own id clears it, even though the show flag is 0 both times.
    Deliver(Notice(244, 1, kSkillUseTargetId, kSkillUseCasterId, 0));
    EXPECT_EQ(state.m_homunPresent, 1);

    Deliver(Notice(244, 1, kSkillUseTargetId, kSkillUseOwnAid, 0));
    EXPECT_EQ(state.m_homunPresent, 0);
    // The player still turns toward the target.
    EXPECT_FLOAT_EQ(Player().m_rotation,
                    SkillUseFacingToward(Player().m_pos, m_target->m_pos.x, m_target->m_pos.z));
}

}  // namespace
