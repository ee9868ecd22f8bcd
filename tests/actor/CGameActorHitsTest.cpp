/*
 * Drives CGameActor with hit records and checks what they bring about: damage numbers, sprites,
 * flinches, effects, colours and death. A test stamps a HIT_RECORD with the test clock, then
 * either sends it under a message that shows it at once, such as 26, or queues it with 27, 130 or
 * 133. DeliverDueHits releases queued hits once the clock has reached their dueTick. Results are
 * read from the log of m_mode and from the actor's own fields. The log keeps growing, so table
 * tests that read it call Forget at the start of a case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "actor/CGameActor.h"
#include "actor/HitRecord.h"
#include "actor/HitTestSupport.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "support/PlayerStatuses.h"

namespace {

using hittest::HitMode;
using Number = HitMode::ShownNumber;

// Colours are packed with alpha in the top byte, then red, green and blue, so 0xFFFFFF00 is opaque
// with full red and green: yellow.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kYellow = 0xFFFFFF00;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF1E90FF;

// Adds builders and readers for hits; the world, the clock and the logging mode come from
// HitWorldTest.
class CGameActorHitsTest : public hittest::HitWorldTest {
protected:
    // A hit from `attackerId` due `delay` ms from now.
    HIT_RECORD Hit(int32_t targetId, int32_t damage, int32_t attackerId, uint32_t delay = 0) const {
        HIT_RECORD record;
        record.targetId = targetId;
        // This field matters when the hit is queued, because the queue messages may rewrite it and
        // store the result. Tests that show a hit directly vary the message number given to Send
        // instead and leave 26 here.
        record.message = 26;
        record.damage = damage;
        record.dueTick = static_cast<int32_t>(Now() + delay);
        record.attackerId = attackerId;
        return record;
    }
    // The record goes in by address, so the actor works on the caller's own object and may change
    // it. A record that is sent again carries the changes of the earlier send with it.
    static void Send(CGameActor& actor, int32_t message, HIT_RECORD& record, intptr_t a2 = 0) {
        actor.SendMsg(nullptr, message, reinterpret_cast<intptr_t>(&record), a2, 0, 0);
    }
    // The ids keep the order of the actor's effect list, so a comparison with the result checks
    // the launch order as well.
    static std::vector<int32_t> EffectIds(const CGameActor& actor) {
        std::vector<int32_t> ids;
        for (const CMorEffect* effect : actor.GetEffectList()) ids.push_back(effect->GetEffectId());
        return ids;
    }
    // Compares addresses without reading through them. The object may therefore be gone already,
    // but a newer object at the same address would count as a match.
    static bool Owns(const CGameActor& actor, const void* object) {
        return std::find(actor.m_ownedObjects.begin(), actor.m_ownedObjects.end(), object) !=
               actor.m_ownedObjects.end();
    }
    // Queues the three hits of a 99-damage attack the way the attack sends them.
    void QueueThreeHits(CGameActor& target) {
        // One record is sent three times, due 100, 300 and 500 ms from now, so the actor has to
        // copy it at each send. The last argument of Send is the running total of the attack: 33,
        // 66, then 99.
        HIT_RECORD record = Hit(target.m_id, 33, kPlayerAid, 100);
        Send(target, 27, record, 33);
        record.dueTick += 200;
        Send(target, 27, record, 66);
        record.dueTick += 200;
        Send(target, 27, record, 99);
    }
};

// ---- Queueing ----

TEST_F(CGameActorHitsTest, QueueMessagesChangeTheCallersRecordBeforeTheCopy) {
    struct Case {
        int32_t queueMessage;
        int32_t recordMessage;
        intptr_t runningTotal;
        int32_t expectedMessage;
        int32_t expectedTotal;
    };
    // A running total of 0 keeps the record's message and stores a total of 1. With a total of 40
    // that total is stored and the message may change: 26 becomes 111 under queue message 27 and
    // 129 under 130, while 148 stays as it is under 27 and becomes 132 under 133.
    const Case cases[] = {
        {27, 26, 0, 26, 1},     {27, 26, 40, 111, 40}, {27, 148, 40, 148, 40},  {130, 26, 0, 26, 1},
        {130, 26, 40, 129, 40}, {133, 26, 0, 26, 1},   {133, 148, 40, 132, 40},
    };
    CGameActor* monster = AddActor(500, 1002);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.queueMessage << " " << c.recordMessage << " " << c.runningTotal);
        // The monster serves for all the cases, so without this the size would grow and front()
        // would still be the hit of the first case.
        monster->m_hitQueue.clear();
        // Due 50 ms ahead on a clock that stands still, so the hit remains in the queue for the
        // checks.
        HIT_RECORD record = Hit(500, 10, 1, 50);
        record.message = c.recordMessage;
        Send(*monster, c.queueMessage, record, c.runningTotal);
        EXPECT_EQ(record.message, c.expectedMessage);
        EXPECT_EQ(record.total, c.expectedTotal);
        ASSERT_EQ(monster->m_hitQueue.size(), 1u);
        EXPECT_EQ(monster->m_hitQueue.front().message, c.expectedMessage);
        EXPECT_EQ(monster->m_hitQueue.front().total, c.expectedTotal);
        EXPECT_TRUE(monster->HasQueuedHits());
    }
}

// ---- Showing hits ----

TEST_F(CGameActorHitsTest, AThreeHitSequenceOnAMonsterShowsEachHitAndReplacesTheTotal) {
    CGameActor* monster = AddActor(500, 1002);
    QueueThreeHits(*monster);

    // 99 ms is one short of the first dueTick. The single millisecond added next reaches it
    // exactly, which pins down that a hit is due when its tick equals the present time, not one
    // later.
    m_clock.AdvanceMilliseconds(99);
    monster->DeliverDueHits();
    EXPECT_TRUE(m_mode.Numbers().empty());

    m_clock.AdvanceMilliseconds(1);
    monster->DeliverDueHits();
    // The running total was not 0, so the hit was queued as message 111 and gives two numbers: its
    // own damage in white with size kind 21 and the total so far in yellow with size kind 22.
    EXPECT_EQ(m_mode.Numbers(), (std::vector<Number>{{{3, 3}, kWhite, 21}, {{3, 3}, kYellow, 22}}));
    EXPECT_EQ(monster->m_state, 4);

    m_clock.AdvanceMilliseconds(200);
    monster->DeliverDueHits();
    m_clock.AdvanceMilliseconds(200);
    monster->DeliverDueHits();
    // The log holds numbers that have been replaced as well, so the totals 33, 66 and 99 all
    // appear in it.
    EXPECT_EQ(m_mode.Numbers(), (std::vector<Number>{{{3, 3}, kWhite, 21},
                                                     {{3, 3}, kYellow, 22},
                                                     {{3, 3}, kWhite, 21},
                                                     {{6, 6}, kYellow, 22},
                                                     {{3, 3}, kWhite, 21},
                                                     {{9, 9}, kYellow, 22}}));
    EXPECT_FALSE(monster->HasQueuedHits());

    // Each total replaced the one before: its digits were told their owner
    // went and were deleted; the hits' digits and the last total stay.
    for (size_t digit : {2u, 3u, 6u, 7u}) {
        SCOPED_TRACE(digit);
        EXPECT_TRUE(m_mode.digits[digit].Got(24));
        EXPECT_TRUE(m_mode.digits[digit].deleted);
    }
    // The owned list holds exactly the digits still alive. A deleted digit's
    // address may already belong to a newer one, so the list is compared with
    // the live digits as a whole rather than searched for the deleted ones.
    std::vector<const void*> live;
    // Both numbers of a hit have two digits, so the log runs in groups of four. Indexes 0, 1, 4,
    // 5, 8 and 9 are the digits of the three hits; 2 and 3 are the total 33, 6 and 7 the total 66,
    // and 10 and 11 the last total, 99.
    for (size_t digit : {0u, 1u, 4u, 5u, 8u, 9u, 10u, 11u}) {
        SCOPED_TRACE(digit);
        EXPECT_FALSE(m_mode.digits[digit].deleted);
        live.push_back(m_mode.digits[digit].object);
    }
    std::vector<const void*> owned(monster->m_ownedObjects.begin(), monster->m_ownedObjects.end());
    // The two lists may differ in order, so both are sorted before they are compared. std::less
    // gives a total order even for pointers to unrelated objects, which the plain < operator does
    // not promise.
    std::sort(live.begin(), live.end(), std::less<const void*>());
    std::sort(owned.begin(), owned.end(), std::less<const void*>());
    EXPECT_EQ(owned, live);
    // Only the digits of the last total wait to be replaced.
    EXPECT_EQ(monster->m_totalNumbers.size(), 2u);
}

// The clock jumps straight to 500 ms, where the last hit is due, so one call of DeliverDueHits has
// to release all three. The records carry running totals just as for the monster, yet job 4 gets
// one red number of size kind 14 for a hit and no total.
TEST_F(CGameActorHitsTest, TheSameSequenceOnACharacterShowsEachDamageInRed) {
    CGameActor* character = AddActor(500, 4);
    QueueThreeHits(*character);
    m_clock.AdvanceMilliseconds(500);
    character->DeliverDueHits();
    EXPECT_EQ(m_mode.Numbers(),
              (std::vector<Number>{{{3, 3}, kRed, 14}, {{3, 3}, kRed, 14}, {{3, 3}, kRed, 14}}));
}

TEST_F(CGameActorHitsTest, TheNumberOfAHitDependsOnItsMessageAndTarget) {
    struct Case {
        int32_t job;
        int32_t message;
        int32_t damage;
        uint8_t blue;
        std::vector<Number> numbers;
        int32_t oneShotKind;  // -1: none
    };
    // Here digits read from the highest down, so 50 is {5, 0}; after them come the colour and the
    // size kind. Messages 26 and 93 show the damage, 129 and 132 the total, 111 and 148 both. The
    // blue flag replaces white in both numbers of a 111 hit, and job 4 shows its damage in red
    // even for 111. A damage of -50 shows the digits of 50 with 114 as the colour and 0 as the
    // size.
    const std::vector<Case> cases = {
        {1002, 26, 50, 0, {{{5, 0}, kWhite, 14}}, -1},
        {1002, 26, 50, 1, {{{5, 0}, kBlue, 14}}, -1},
        {1002, 26, -50, 0, {{{5, 0}, 114, 0}}, -1},
        {1002, 93, 50, 0, {{{5, 0}, kYellow, 16}}, 12},
        {500, 93, 50, 0, {{{5, 0}, kYellow, 16}}, 12},
        {1002, 129, 50, 0, {{{7}, kWhite, 22}}, 22},
        {1002, 132, 50, 0, {{{7}, kWhite, 22}}, -1},
        {1002, 111, 50, 1, {{{5, 0}, kBlue, 21}, {{7}, kBlue, 22}}, -1},
        {1002, 148, 50, 0, {{{5, 0}, kYellow, 16}, {{7}, kYellow, 22}}, 12},
        {4, 111, 50, 0, {{{5, 0}, kRed, 14}}, -1},
    };
    int32_t id = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "job " << c.job << " message " << c.message);
        m_mode.Forget();
        CGameActor* target = AddActor(++id, c.job);
        HIT_RECORD record = Hit(id, c.damage, 1);
        // A total of 7 cannot be mistaken for the damage of 50 or -50, so the glyphs tell which of
        // the two was shown.
        record.total = 7;
        record.blue = c.blue;
        Send(*target, c.message, record);
        EXPECT_EQ(m_mode.Numbers(), c.numbers);
        if (c.oneShotKind == -1) {
            EXPECT_TRUE(m_mode.NewSprites().empty());
        } else {
            ASSERT_EQ(m_mode.NewSprites().size(), 1u);
            EXPECT_EQ(m_mode.NewSprites()[0]->kind, c.oneShotKind);
        }
    }
}

TEST_F(CGameActorHitsTest, ANegativeHitDoesNotFlinchTheTarget) {
    CGameActor* monster = AddActor(500, 1002);
    // Negative damage leaves the state at 0, whereas the positive hit below, sent under the same
    // message, moves the monster to state 4.
    HIT_RECORD heal = Hit(500, -50, 1);
    Send(*monster, 26, heal);
    EXPECT_EQ(monster->m_state, 0);
    HIT_RECORD hit = Hit(500, 50, 1);
    // The flinch carries this value over into m_holdCycles.
    hit.motionFactor = 3.0f;
    Send(*monster, 26, hit);
    EXPECT_EQ(monster->m_state, 4);
    EXPECT_FLOAT_EQ(monster->m_holdCycles, 3.0f);
}

TEST_F(CGameActorHitsTest, FlinchingSkipsTheDeadAndTheNoFlinchMessages) {
    struct Case {
        int32_t job;
        int32_t state;
        int32_t message;
        bool flinches;
    };
    // State 4 is the flinch. Job 1002 flinches out of state 2 but job 4 does not, and neither
    // leaves state 3. Messages 39 and 97 cause no flinch, while 96 does.
    const Case cases[] = {
        {1002, 0, 26, true},  {1002, 2, 26, true}, {1002, 3, 26, false}, {1002, 0, 39, false},
        {1002, 0, 97, false}, {4, 0, 26, true},    {4, 2, 26, false},    {4, 3, 26, false},
        {4, 0, 39, false},    {4, 0, 96, true},
    };
    int32_t id = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "job " << c.job << " state " << c.state << " message " << c.message);
        CGameActor* target = AddActor(++id, c.job);
        // Written to the field directly, so nothing but the state differs from a newly added
        // actor.
        target->m_state = c.state;
        HIT_RECORD hit = Hit(id, 10, 1);
        Send(*target, c.message, hit);
        EXPECT_EQ(target->m_state == 4, c.flinches);
    }
}

TEST_F(CGameActorHitsTest, AMissShowsBySideAndStatus) {
    struct Case {
        int32_t attackerJob;  // 0: no attacker
        int32_t message;
        bool targetIsPlayer;
        std::vector<int32_t> statuses;
        int32_t spriteKind;   // -1: no sprite
        uint32_t missColour;  // for the miss sprite (kind 0)
        bool launches336;
    };
    // The attacker's job picks the colour of the miss sprite: white for 1002, red for 4, and no
    // sprite when the attacker cannot be found. When the target is the player with status 19 or
    // 104 and the attacker has job 1002, effect 336 is launched in place of the sprite. Message 94
    // shows sprite kind 13 instead of a miss.
    const std::vector<Case> cases = {
        {1002, 26, false, {}, 0, kWhite, false}, {4, 26, false, {}, 0, kRed, false},
        {0, 26, false, {}, -1, 0, false},        {1002, 26, true, {19}, -1, 0, true},
        {1002, 26, true, {104}, -1, 0, true},    {1002, 26, false, {19}, 0, kWhite, false},
        {4, 26, true, {19}, 0, kRed, false},     {1002, 94, false, {}, 13, 0, false},
    };
    int32_t id = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "attacker " << c.attackerJob << " message " << c.message);
        m_mode.Forget();
        testkit::SetPlayerStatusTypes(c.statuses);
        const int32_t targetId = c.targetIsPlayer ? kPlayerAid : ++id;
        CGameActor* target = AddActor(targetId, 1002);
        const int32_t attackerId = ++id;
        // The record names attackerId in any case, so a row with job 0 tests an attacker that is
        // not in the world.
        if (c.attackerJob != 0) AddActor(attackerId, c.attackerJob);
        HIT_RECORD hit = Hit(targetId, 0, attackerId);
        // With real damage in the record, the missing number and flinch are due to message 94
        // itself and not to a damage of 0.
        if (c.message == 94) hit.damage = 80;
        Send(*target, c.message, hit);
        if (c.spriteKind == -1) {
            EXPECT_TRUE(m_mode.NewSprites().empty());
        } else {
            ASSERT_EQ(m_mode.NewSprites().size(), 1u);
            EXPECT_EQ(m_mode.NewSprites()[0]->kind, c.spriteKind);
            if (c.spriteKind == 0) {
                EXPECT_EQ(m_mode.NewSprites()[0]->colour, c.missColour);
            }
        }
        const std::vector<int32_t> effects = EffectIds(*target);
        EXPECT_EQ(std::count(effects.begin(), effects.end(), 336) == 1, c.launches336);
        EXPECT_TRUE(m_mode.Numbers().empty());
        EXPECT_EQ(target->m_state, 0);
        // Rows with the player as target share kPlayerAid, so the actor has to leave the world
        // before the next one is added under that id.
        m_world.RemoveActor(static_cast<uint32_t>(targetId));
    }
}

TEST_F(CGameActorHitsTest, TheMissSpriteIsOwnedAndCountedOnlyWithTheOptionOn) {
    CGameActor* monster = AddActor(500, 1002);
    GetClientState().m_bMakeMissEffect = 0;
    // Message 89 takes the colour of the miss sprite as its first value.
    monster->SendMsg(nullptr, 89, kRed, 0, 0, 0);
    EXPECT_TRUE(m_mode.NewSprites().empty());
    EXPECT_EQ(monster->m_msgEffectCount, 0);

    GetClientState().m_bMakeMissEffect = 1;
    monster->SendMsg(nullptr, 89, kRed, 0, 0, 0);
    ASSERT_EQ(m_mode.NewSprites().size(), 1u);
    EXPECT_EQ(m_mode.NewSprites()[0]->colour, kRed);
    EXPECT_TRUE(Owns(*monster, m_mode.NewSprites()[0]->object));
    ASSERT_EQ(m_mode.NewSprites()[0]->received.size(), 1u);
    // Message 50, with the actor as its sender, is the one message the new sprite receives.
    EXPECT_EQ(m_mode.NewSprites()[0]->received[0].message, 50);
    EXPECT_EQ(m_mode.NewSprites()[0]->received[0].sender, monster);
    EXPECT_EQ(monster->m_msgEffectCount, 1);
}

TEST_F(CGameActorHitsTest, DamagingHitsRememberTheTimeAndWhoHit) {
    CGameActor* monster = AddActor(500, 1002);
    // Starts at 3 so that a reset shows. The player's hit of 40 keeps the count and is stored in
    // m_lastPlayerDamage; the hit of 20 by id 7 sets the count to 0 and leaves the stored 40
    // alone.
    monster->m_msgEffectCount = 3;
    m_clock.AdvanceMilliseconds(1000);
    HIT_RECORD byPlayer = Hit(500, 40, kPlayerAid);
    Send(*monster, 26, byPlayer);
    EXPECT_EQ(monster->m_lastPlayerDamage, 40);
    EXPECT_EQ(monster->m_msgEffectCount, 3);
    EXPECT_EQ(monster->m_lastHitTime, Now());
    HIT_RECORD byOther = Hit(500, 20, 7);
    Send(*monster, 26, byOther);
    EXPECT_EQ(monster->m_lastPlayerDamage, 40);
    EXPECT_EQ(monster->m_msgEffectCount, 0);
}

TEST_F(CGameActorHitsTest, ASilentHitClearsTheFixedColour) {
    CGameActor* monster = AddActor(500, 1002);
    HIT_RECORD hit = Hit(500, 10, 1);
    Send(*monster, 26, hit);
    EXPECT_EQ(monster->m_useFixedColor, 1);
    // A second effect of -2 makes the hit silent. The ordinary hit before it switched the fixed
    // colour on, so the change to 0 is visible.
    hit.secondEffect = -2;
    Send(*monster, 26, hit);
    EXPECT_EQ(monster->m_useFixedColor, 0);
}

TEST_F(CGameActorHitsTest, SkillHitsSetTheFixedColourBySecondEffect) {
    // 198 and 184 have colours of their own, and -1 gives plain red. Messages 96 and 97 must agree
    // on this although 97 causes no flinch.
    const std::pair<int32_t, uint32_t> cases[] = {{198, 0xFF042BA4}, {184, 0xFF505050}, {-1, 0xFFFF0000}};
    CGameActor* monster = AddActor(500, 1002);
    for (const auto& [secondEffect, colour] : cases) {
        for (int32_t message : {96, 97}) {
            // Cleared before the send, so a colour left over from the previous message cannot
            // satisfy the check.
            monster->m_fixedColor = 0;
            HIT_RECORD hit = Hit(500, 10, 1);
            hit.secondEffect = secondEffect;
            Send(*monster, message, hit);
            EXPECT_EQ(monster->m_fixedColor, colour) << secondEffect << " " << message;
        }
    }
}

TEST_F(CGameActorHitsTest, SecondEffect122TurnsTheTargetAQuarter) {
    CGameActor* monster = AddActor(500, 1002);
    // The first turn crosses the full circle: 300 + 90 = 390, which is brought back to 30. The
    // second goes from 30 to 120 without wrapping.
    monster->m_rotation = 300.0f;
    HIT_RECORD hit = Hit(500, 10, 1);
    hit.secondEffect = 122;
    Send(*monster, 26, hit);
    EXPECT_FLOAT_EQ(monster->m_rotation, 30.0f);
    Send(*monster, 26, hit);
    EXPECT_FLOAT_EQ(monster->m_rotation, 120.0f);
}

TEST_F(CGameActorHitsTest, HitEffectsAreLaunchedOnTheTarget) {
    CGameActor* monster = AddActor(500, 1002);
    HIT_RECORD hit = Hit(500, 10, 1);
    hit.firstEffect = 49;
    hit.secondEffect = 52;
    Send(*monster, 26, hit);
    EXPECT_EQ(EffectIds(*monster), (std::vector<int32_t>{49, 52}));
}

// ---- Death after the last hit ----

TEST_F(CGameActorHitsTest, ADeathWaitsForTheLastQueuedHitOfAMonster) {
    for (int32_t queued : {1, 2}) {
        SCOPED_TRACE(queued);
        CGameActor* monster = AddActor(500 + queued, 1002);
        // The hits fall due after 100 and 200 ms. Message 28 arrives before either of them and
        // sets m_diePending; state 3 then has to appear in the same DeliverDueHits call that
        // releases the last hit, so with two hits queued the monster survives the first.
        for (int32_t i = 0; i < queued; ++i) {
            HIT_RECORD hit = Hit(monster->m_id, 10, 1, 100 * static_cast<uint32_t>(i + 1));
            Send(*monster, 27, hit);
        }
        monster->SendMsg(nullptr, 28, 0, 0, 0, 0);
        EXPECT_NE(monster->m_state, 3);
        EXPECT_EQ(monster->m_diePending, 1);
        for (int32_t i = 0; i < queued; ++i) {
            m_clock.AdvanceMilliseconds(100);
            monster->DeliverDueHits();
            EXPECT_EQ(monster->m_state == 3, i == queued - 1) << "after hit " << i;
        }
    }
}

TEST_F(CGameActorHitsTest, ACharacterDiesAtOnceDespiteQueuedHits) {
    CGameActor* character = AddActor(500, 4);
    // The hit is still 100 ms away when message 28 arrives. For job 4 the death does not wait for
    // it, and no pending mark is left behind.
    HIT_RECORD hit = Hit(500, 10, 1, 100);
    Send(*character, 27, hit);
    character->SendMsg(nullptr, 28, 0, 0, 0, 0);
    EXPECT_EQ(character->m_state, 3);
    EXPECT_EQ(character->m_diePending, 0);
}

// ---- Damage numbers ----

TEST_F(CGameActorHitsTest, NumberGlyphsAbbreviateOrCapLargeValues) {
    struct Case {
        int32_t value;
        bool abbreviate;
        std::vector<int32_t> glyphs;  // as built: suffix first, then lowest digit up
    };
    // Without abbreviation the value is held between 0 and 999999. With it, 999999 still shows in
    // full, 1234567 becomes 1234 behind suffix glyph 10 for thousands, and 123456789 becomes 123
    // behind glyph 11 for millions. The largest row, 2100000000, gives five nines behind glyph 11.
    const std::vector<Case> cases = {
        {0, false, {0}},
        {-5, false, {0}},
        {1234567, false, {9, 9, 9, 9, 9, 9}},
        {999999, true, {9, 9, 9, 9, 9, 9}},
        {1234567, true, {10, 4, 3, 2, 1}},
        {123456789, true, {11, 3, 2, 1}},
        {100000000, true, {11, 0, 0, 1}},
        {2100000000, true, {11, 9, 9, 9, 9, 9}},
    };
    for (const Case& c : cases) EXPECT_EQ(MakeNumberGlyphs(c.value, c.abbreviate), c.glyphs) << c.value;
}

TEST_F(CGameActorHitsTest, ShowNumberPlacesOneDigitObjectPerGlyph) {
    CGameActor* monster = AddActor(500, 1002);
    GetClientState().m_abbreviateNumbers = 1;
    monster->ShowNumber(123456789, kYellow, 14);
    ASSERT_EQ(m_mode.digits.size(), 4u);
    const int32_t glyphs[] = {11, 3, 2, 1};
    // Offsets are 8 apart and centred on 0. With four glyphs they start at 12 and go down to -12,
    // so the suffix, which is built first, gets the largest offset.
    const int32_t offsets[] = {12, 4, -4, -12};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const hittest::MadeObjectLog& digit = m_mode.digits[i];
        EXPECT_EQ(digit.glyph, glyphs[i]);
        EXPECT_EQ(digit.offset, offsets[i]);
        EXPECT_EQ(digit.colour, kYellow);
        EXPECT_EQ(digit.sizeKind, 14);
        ASSERT_EQ(digit.received.size(), 3u);
        // A digit is sent three messages in a fixed order: the actor's id, the address of its
        // m_pos rather than a copy of the position, and message 50 with the actor as sender.
        EXPECT_EQ(digit.received[0].value1, 500);
        EXPECT_EQ(digit.received[1].value1, reinterpret_cast<intptr_t>(&monster->m_pos));
        EXPECT_EQ(digit.received[2].message, 50);
        EXPECT_EQ(digit.received[2].sender, monster);
        const auto* object = static_cast<const CRenderObject*>(digit.object);
        EXPECT_EQ(object->m_groundLit, 0);
        EXPECT_FLOAT_EQ(object->m_zoom, 1.0f);
        EXPECT_TRUE(Owns(*monster, object));
    }
    monster->ShowNumber(5, kWhite, 22);
    // The four digits of the first number are still in the log, so the single digit of 5 is at
    // index 4. Size kind 22 halves the zoom that kind 14 left at 1.
    EXPECT_FLOAT_EQ(static_cast<const CRenderObject*>(m_mode.digits[4].object)->m_zoom, 0.5f);
}

TEST_F(CGameActorHitsTest, TheDamageNumberMessageFiltersAndHidesValues) {
    CGameActor* player = AddActor(kPlayerAid, 4);
    // The value -29999 is filtered out and produces no digits at all.
    player->SendMsg(nullptr, 88, -29999, kWhite, 14, 0);
    EXPECT_TRUE(m_mode.Numbers().empty());

    testkit::SetPlayerStatusTypes({347});
    player->SendMsg(nullptr, 88, 5, kWhite, 14, 0);
    // 10000 + the scripted 7 mod 22001.
    EXPECT_EQ(m_mode.Numbers(), (std::vector<Number>{{{1, 0, 0, 0, 7}, kWhite, 14}}));

    m_mode.Forget();
    // Status 347 is still set, so this also shows that the guild war map suppresses the number
    // altogether, hidden value or not.
    m_world.m_isGuildWarMap = 1;
    player->SendMsg(nullptr, 88, 5, kWhite, 14, 0);
    EXPECT_TRUE(m_mode.Numbers().empty());
}

}  // namespace
