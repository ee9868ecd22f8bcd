/*
 * Checks how a corpse chooses its picture, fades away and is made from an actor. The fixture puts
 * its own mode and world behind the global live mode, so that MakeCorpse can be checked against
 * that world's object list. The fade tests advance m_clock and then call OnProcess, whose result
 * tells whether the corpse stays.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "world/CWorld.h"
#include "actor/CCorpse.h"
#include "actor/CGameActor.h"
#include "mode/CGameMode.h"
#include "resource/CActRes.h"
#include "support/ActionWriter.h"
#include "support/ClientFolderTest.h"

namespace {

using testkit::ActionFileMotion;
using testkit::ActionWriter;

constexpr int32_t kCorpseDeathAction = 32;

class CorpseTest : public testkit::ClientFolderTest {
protected:
    CorpseTest() {
        // The old mode is saved before the global is replaced. The destructor body puts it back
        // before m_mode and m_world are destroyed, so the global is not left pointing at a dead
        // mode.
        m_savedMode = g_liveGameMode;
        SetLiveGameMode(&m_mode);
        m_mode.m_world = &m_world;
    }
    ~CorpseTest() override { SetLiveGameMode(m_savedMode); }

    // An act file of 40 actions of one frame, except the death action of
    // direction 6 (3 frames) and of direction 2 (5 frames).
    void LoadDeathAct(CCorpse& corpse) {
        ActionWriter writer(0x0205);
        for (int32_t action = 0; action < 40; ++action) {
            size_t frames = 1;
            if (action == kCorpseDeathAction + 6) frames = 3;
            if (action == kCorpseDeathAction + 2) frames = 5;
            writer.Action(std::vector<ActionFileMotion>(frames));
        }
        WriteDataFile("sprite/corpse.act", writer.Bytes());
        ASSERT_TRUE(m_act.Load("sprite\\corpse.act"));
        m_act.AddRef();  // the corpse gives its use back
        corpse.m_actRes = &m_act;
    }

    CGameMode m_mode;
    CWorld m_world{&m_mode};
    CGameMode* m_savedMode = nullptr;
    CActRes m_act;
};

TEST_F(CorpseTest, ShowsTheLastDeathFrameOfTheDirectionSeenFromTheCamera) {
    CCorpse corpse;
    LoadDeathAct(corpse);
    corpse.m_baseAction = kCorpseDeathAction;
    corpse.m_rotation = 90.0f;  // seen as direction 6 with the camera at 0
    EXPECT_TRUE(corpse.OnProcess());
    // Action 32 + 6 = 38 has 3 frames, so its last index is 2. At 270 degrees action 34 has 5
    // frames and ends at 4.
    EXPECT_EQ(corpse.m_curAction, kCorpseDeathAction + 6);
    EXPECT_EQ(corpse.m_curFrame, 2);
    corpse.m_rotation = 270.0f;  // the direction is worked out again each frame
    corpse.OnProcess();
    EXPECT_EQ(corpse.m_curAction, kCorpseDeathAction + 2);
    EXPECT_EQ(corpse.m_curFrame, 4);
}

TEST_F(CorpseTest, FadesOneAlphaStepPer24MsAndGoesAfter255Steps) {
    CCorpse corpse;
    EXPECT_EQ(corpse.m_visible, 1);
    EXPECT_EQ(corpse.m_lyingDepth, 1);
    struct FadeStep {
        double atMs;
        uint8_t alpha;
        bool kept;
    };
    // The values fit 255 - elapsed / 24 cut to a whole number: 2400 / 24 = 100 leaves 155, and at
    // 6119 about 0.04 is left, which gives 0. The corpse stays, fully transparent, until 255 * 24
    // = 6120.
    const std::vector<FadeStep> steps = {
        {0.0, 255, true}, {24.0, 254, true}, {2400.0, 155, true}, {6119.0, 0, true}, {6120.0, 0, false},
    };
    double elapsed = 0.0;
    for (const FadeStep& step : steps) {
        SCOPED_TRACE(step.atMs);
        // The clock takes a difference while atMs counts from the start, so going from 24 to 2400
        // advances it by 2376.
        m_clock.AdvanceMilliseconds(step.atMs - elapsed);
        elapsed = step.atMs;
        EXPECT_EQ(corpse.OnProcess(), step.kept);
        EXPECT_EQ(corpse.GetAlpha(), step.alpha);
    }
}

TEST_F(CorpseTest, ALateFrameAfterAClockJumpStaysTransparent) {
    CCorpse corpse;
    // 300 steps are more than the 255 of the fade, and 255 - 300 = -45 would wrap to 211 in a
    // uint8_t if it were not held at 0. No OnProcess call came before, so the fade counts from the
    // corpse's creation.
    m_clock.AdvanceMilliseconds(24.0 * 300);
    EXPECT_FALSE(corpse.OnProcess());
    EXPECT_EQ(corpse.GetAlpha(), 0);
}

TEST_F(CorpseTest, TheActorsCorpseTakesItsPlaceLookAndSpriteJob) {
    CGameActor actor;
    actor.m_pos = {5.0f, -1.0f, 7.0f};
    actor.m_baseAction = kCorpseDeathAction;
    actor.m_curFrame = 3;
    actor.m_rotation = 45.0f;
    actor.m_spriteJob = 1002;
    CRenderObject* corpse = actor.MakeCorpse();
    ASSERT_NE(dynamic_cast<CCorpse*>(corpse), nullptr);
    EXPECT_EQ(m_world.GetObjects().back(), corpse);
    EXPECT_FLOAT_EQ(corpse->m_pos.z, 7.0f);
    EXPECT_EQ(corpse->m_baseAction, kCorpseDeathAction);
    EXPECT_EQ(corpse->m_curFrame, 3);
    EXPECT_FLOAT_EQ(corpse->m_rotation, 45.0f);
    EXPECT_EQ(corpse->m_spriteJob, 1002);
    m_world.ClearObjects();
}

}  // namespace
