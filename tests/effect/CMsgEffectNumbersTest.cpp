/*
 * Sends number, miss and emotion messages to an actor and checks the message effect objects that
 * then appear in the world. The fixture makes its own game mode the live one and gives it a world
 * holding that actor, so effects can be read back from the world's object list. Tests move the
 * clock by hand and step the effects, which leave both the world and the actor's owned list when
 * they end. Client state and the live mode are global, so they are put back after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "effect/CMsgEffect.h"
#include "mode/CGameMode.h"
#include "support/ClientFolderTest.h"

namespace {

constexpr int32_t kNumbersActorMsgNumber = 88;
constexpr int32_t kNumbersActorMsgMiss = 89;
constexpr int32_t kNumbersActorMsgEmotion = 21;
constexpr uint32_t kNumbersWhite = 0xFFFFFFFF;
constexpr uint32_t kNumbersRed = 0xFFFF0000;

// The game mode's own creators with a world and an actor in it.
class MsgEffectNumbersTest : public testkit::ClientFolderTest {
protected:
    MsgEffectNumbersTest() {
        // Client state outlives a test, so it is reset here and again in the destructor; otherwise
        // a flag such as m_abbreviateNumbers would carry over.
        ResetClientStateForTests();
        InitDegreeTables();
        GetClientState().m_bMakeMissEffect = 1;
        m_clock.AdvanceMilliseconds(30000);
        m_savedMode = g_liveGameMode;
        SetLiveGameMode(&m_mode);
        m_mode.m_world = &m_world;
        m_actor = new CGameActor;
        m_actor->m_id = 2000;
        m_actor->m_job = 1002;
        m_actor->m_pos = C3dVector{40.0f, -6.0f, 12.0f};
        m_world.AddActor(m_actor);
    }
    ~MsgEffectNumbersTest() override {
        // The world is emptied while m_mode is still the live mode, before the saved one returns.
        m_world.ClearObjects();
        SetLiveGameMode(m_savedMode);
        ResetClientStateForTests();
    }

    // The message effect objects in the world, in the order they were added.
    std::vector<CMsgEffect*> Shown() const {
        // The result is a separate list of pointers, so a caller may remove objects from the world
        // while walking it. The cast drops the actor, which is in the same object list.
        std::vector<CMsgEffect*> shown;
        for (CGameObject* object : m_world.GetObjects()) {
            if (auto* effect = dynamic_cast<CMsgEffect*>(object)) shown.push_back(effect);
        }
        return shown;
    }
    // Frame and offset of each shown digit, left to right on the screen.
    static std::vector<std::pair<int32_t, int32_t>> LeftToRight(std::vector<CMsgEffect*> digits) {
        // The digits come in by value, so sorting leaves the caller's creation order alone.
        std::sort(digits.begin(), digits.end(),
                  [](const CMsgEffect* a, const CMsgEffect* b) { return a->m_xShift < b->m_xShift; });
        std::vector<std::pair<int32_t, int32_t>> glyphs;
        for (const CMsgEffect* digit : digits) glyphs.emplace_back(digit->m_curFrame, digit->m_xShift);
        return glyphs;
    }
    // One step of the message effect objects, deleting the ones that end as
    // the world's processing does (the bare test actor is not stepped).
    void StepEffects() {
        for (CMsgEffect* effect : Shown()) {
            // A zero result from OnProcess means the effect has ended. Pointers to it from an
            // earlier Shown() must not be used after this.
            if (!effect->OnProcess()) m_world.RemoveObject(effect);
        }
    }
    bool Owns(const CGameObject* object) const {
        return std::find(m_actor->m_ownedObjects.begin(), m_actor->m_ownedObjects.end(), object) !=
               m_actor->m_ownedObjects.end();
    }

    // Declared before m_world, whose initialiser takes its address; members are destroyed in
    // reverse, so the world goes first.
    CGameMode m_mode;
    CWorld m_world{&m_mode};
    CGameMode* m_savedMode = nullptr;
    CGameActor* m_actor = nullptr;
};

TEST_F(MsgEffectNumbersTest, ANumberOnAnActorShowsItsDigitsCentredLeftToRight) {
    m_actor->SendMsg(nullptr, kNumbersActorMsgNumber, 1234, kNumbersWhite, 16, 0);
    const std::vector<CMsgEffect*> digits = Shown();
    ASSERT_EQ(digits.size(), 4u);
    using Glyphs = std::vector<std::pair<int32_t, int32_t>>;
    // Each frame equals its digit. Glyphs stand 8 apart around zero, so four of them span 24 and
    // start at -12.
    EXPECT_EQ(LeftToRight(digits), (Glyphs{{1, -12}, {2, -4}, {3, 4}, {4, 12}}));
    for (const CMsgEffect* digit : digits) {
        EXPECT_EQ(digit->m_kind, 16);
        EXPECT_EQ(digit->m_masterId, 2000);
        EXPECT_EQ(digit->m_master, m_actor);
        EXPECT_EQ(digit->m_color, kNumbersWhite);
        EXPECT_EQ(digit->m_groundLit, 0);
        EXPECT_FLOAT_EQ(digit->m_pos.y, m_actor->m_pos.y - 12.0f);
        EXPECT_TRUE(Owns(digit));
    }
}

TEST_F(MsgEffectNumbersTest, AbbreviatedNumbersShowTheSignGlyphOnTheRight) {
    GetClientState().m_abbreviateNumbers = 1;
    m_actor->SendMsg(nullptr, kNumbersActorMsgNumber, 1500000, kNumbersWhite, 16, 0);
    using Glyphs = std::vector<std::pair<int32_t, int32_t>>;
    // 1500000 is cut to 1500 thousands, and frame 10 is the sign glyph. It counts in the centring:
    // five glyphs span 32, from -16 to 16.
    EXPECT_EQ(LeftToRight(Shown()), (Glyphs{{1, -16}, {5, -8}, {0, 0}, {0, 8}, {10, 16}}));
}

TEST_F(MsgEffectNumbersTest, ANewRunningTotalReplacesTheDigitsOfThePreviousOne) {
    m_actor->SendMsg(nullptr, kNumbersActorMsgNumber, 75, kNumbersWhite, 22, 0);
    const std::vector<CMsgEffect*> first = Shown();
    ASSERT_EQ(first.size(), 2u);
    for (const CMsgEffect* digit : first) {
        EXPECT_FLOAT_EQ(digit->m_zoom, 0.5f);
        EXPECT_FLOAT_EQ(digit->m_pos.y, m_actor->m_pos.y - 27.0f);
    }
    // A kind 16 number is put between the two totals to show that only kind 22 digits are
    // replaced.
    m_actor->SendMsg(nullptr, kNumbersActorMsgNumber, 1, kNumbersWhite, 16, 0);
    m_actor->SendMsg(nullptr, kNumbersActorMsgNumber, 180, kNumbersWhite, 22, 0);
    const std::vector<CMsgEffect*> now = Shown();
    ASSERT_EQ(now.size(), 4u);  // the bouncing 1 stays, 75 is gone, 180 is shown
    EXPECT_EQ(now[0]->m_kind, 16);
    using Glyphs = std::vector<std::pair<int32_t, int32_t>>;
    // The world keeps the order of adding, so the surviving 1 is first and the three new digits
    // follow. Their spacing is still 8 although their zoom is 0.5.
    EXPECT_EQ(LeftToRight({now[1], now[2], now[3]}), (Glyphs{{1, -8}, {8, 0}, {0, 8}}));
    // Four owned objects, not six: the replaced digits of 75 left the actor's list too.
    EXPECT_EQ(m_actor->m_ownedObjects.size(), 4u);
}

TEST_F(MsgEffectNumbersTest, DigitsLeaveTheWorldAndTheActorWhenTheirTimeIsUp) {
    m_actor->SendMsg(nullptr, kNumbersActorMsgNumber, 42, kNumbersWhite, 16, 0);
    m_actor->SendMsg(nullptr, kNumbersActorMsgNumber, 9, kNumbersWhite, 22, 0);
    StepEffects();
    EXPECT_EQ(Shown().size(), 3u);
    // 1681 ms, just past 70 ticks of 24 ms: both digits of 42 end while the kind 22 digit lives
    // on.
    m_clock.AdvanceMilliseconds(70 * 24.0 + 1.0);  // the bouncing digits are done
    StepEffects();
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->m_kind, 22);
    // Brings the total to 2881 ms, just past 120 ticks.
    m_clock.AdvanceMilliseconds(50 * 24.0);  // and the running total
    StepEffects();
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(m_actor->m_ownedObjects.empty());
}

TEST_F(MsgEffectNumbersTest, DigitsOfAVanishedActorBounceOnWithoutIt) {
    m_actor->SendMsg(nullptr, kNumbersActorMsgNumber, 7, kNumbersWhite, 16, 0);
    // Removing the actor must clear m_master in its digits, or their next step would follow a
    // stale pointer.
    m_world.RemoveActor(2000);
    m_actor = nullptr;
    const std::vector<CMsgEffect*> digits = Shown();
    ASSERT_EQ(digits.size(), 1u);
    EXPECT_EQ(digits[0]->m_master, nullptr);
    m_clock.AdvanceMilliseconds(24.0);
    StepEffects();
    EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(MsgEffectNumbersTest, AMissShowsTheTintedMsgSpriteOnceOverTheActor) {
    // A miss takes its colour as the first argument, where a number takes it as the second.
    m_actor->SendMsg(nullptr, kNumbersActorMsgMiss, kNumbersRed, 0, 0, 0);
    const std::vector<CMsgEffect*> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    const CMsgEffect* miss = shown[0];
    EXPECT_EQ(miss->m_kind, CGameMode::kPlainMsgKind);
    EXPECT_EQ(miss->m_color, kNumbersRed);
    EXPECT_EQ(miss->m_master, m_actor);
    EXPECT_EQ(miss->m_show, 1);
    // The actor stands at y -6, so the miss is placed at -26; a smaller y is higher up.
    EXPECT_FLOAT_EQ(miss->m_pos.y, m_actor->m_pos.y - 20.0f);
    EXPECT_EQ(m_actor->m_msgEffectCount, 1);
    EXPECT_TRUE(Owns(miss));
    m_clock.AdvanceMilliseconds(10000.0);
    StepEffects();
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(m_actor->m_ownedObjects.empty());
}

TEST_F(MsgEffectNumbersTest, AnEmotionBubbleFollowsItsActorAndGoesWhenPlayed) {
    m_actor->SendMsg(nullptr, kNumbersActorMsgEmotion, 3, 0, 0, 0);
    ASSERT_EQ(Shown().size(), 1u);
    CMsgEffect* bubble = Shown()[0];
    EXPECT_EQ(bubble->m_kind, CGameMode::kEmotionKind);
    EXPECT_EQ(bubble->m_baseAction, 0);  // no data script: the first action
    // The actor moves from x 40 to 45 after the bubble was made, so a match proves that stepping
    // rereads the position.
    m_actor->m_pos.x += 5.0f;
    StepEffects();
    EXPECT_FLOAT_EQ(bubble->m_pos.x, m_actor->m_pos.x);
    EXPECT_FLOAT_EQ(bubble->m_pos.y, m_actor->m_pos.y - 20.0f);
    m_clock.AdvanceMilliseconds(10000.0);
    StepEffects();
    EXPECT_TRUE(Shown().empty());
}

TEST_F(MsgEffectNumbersTest, WithoutAWorldTheCreatorsMakeNothingThatLeaks) {
    m_mode.m_world = nullptr;
    EXPECT_EQ(m_mode.MakeMsgEffect(C3dVector{}, kNumbersRed, 1), nullptr);
    EXPECT_EQ(m_mode.MakeEmotion(1, *m_actor), nullptr);
    // Unlike the two calls above, the number creator is not expected to return null here;
    // AddToWorld takes ownership and has to free the object when there is no world.
    m_mode.AddToWorld(m_mode.MakeNumberEffect(kNumbersWhite));  // deleted, not leaked
    m_mode.m_world = &m_world;
}

}  // namespace
