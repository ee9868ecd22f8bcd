#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "app/CClientState.h"
#include "effect/CEZ2STRParticle.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CEffectMgr.h"
#include "effect/CSevereRainStorm.h"
#include "effect/ClipParticleEffectFixture.h"

namespace {

constexpr const char* kRainStormClip = "new_severerainstorm\\new_severerainstorm\\new_severerainstorm.str";

// A storm without an owner at (0, 0, 50); its rain clip plays 4 frames.
class CSevereRainStormTest : public clipparticletest::ClipParticleEffectTest {
protected:
    void SetUp() override {
        ClipParticleEffectTest::SetUp();
        WriteClip(kRainStormClip, 4);
    }
    CSevereRainStorm* LaunchStorm() {
        return dynamic_cast<CSevereRainStorm*>(
            Manager().LaunchEffect(0, 1276, 0.0f, 0.0f, 50.0f, 0, -1, false));
    }
};

TEST_F(CSevereRainStormTest, EveryThirdFrameAClipStartsAndEachPlaysOnceThenGoesBack) {
    // Side draw 3 (< 5: to the lower side), distance 100 (10 units), then
    // side 7 (upper side) and 50 (5 units): every clip starts at
    // (0 - 10, 0, 50 + 10 + 5).
    ScriptRandom({3, 100, 7, 50});
    CSevereRainStorm* storm = LaunchStorm();
    ASSERT_NE(storm, nullptr);
    EXPECT_TRUE(storm->GetClips().empty());

    // A clip started in tick s plays in ticks s to s + 3, finds itself over
    // in tick s + 4 (still drawn) and is given back in tick s + 5.
    struct StormFrame {
        size_t clips;
        int32_t newestClipFrame;
    };
    const StormFrame frames[] = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {1, 3}, {2, 1}, {2, 2}, {1, 3}};
    CEZ2STRParticle* first = nullptr;
    for (size_t tick = 0; tick < std::size(frames); ++tick) {
        SCOPED_TRACE(tick);
        const std::vector<mapeffecttest::DrawnQuad> drawn = RunFrame();
        EXPECT_EQ(storm->GetTick(), static_cast<int32_t>(tick) + 1);
        ASSERT_EQ(storm->GetClips().size(), frames[tick].clips);
        EXPECT_EQ(drawn.size(), frames[tick].clips);
        const CEZ2STRParticle* newest = storm->GetClips().back();
        EXPECT_EQ(newest->GetClipFrame(), frames[tick].newestClipFrame);
        EXPECT_EQ(newest->GetClipName(), kRainStormClip);
        EXPECT_EQ(newest->renderFlags & 0xF, 5);
        EXPECT_FLOAT_EQ(newest->pos.x, -10.0f);
        EXPECT_FLOAT_EQ(newest->pos.y, 0.0f);
        EXPECT_FLOAT_EQ(newest->pos.z, 65.0f);
        const TLVERTEX centre = ProjectedClipPoint(C3dVector{-10.0f, 0.0f, 65.0f});
        EXPECT_NEAR(newest->GetAnchor().x, centre.x, 0.01f);
        EXPECT_NEAR(newest->GetAnchor().y, centre.y - 80.0f, 0.01f);
        for (const mapeffecttest::DrawnQuad& quad : drawn)
            ExpectClipSquare(quad, centre.x, centre.y - 80.0f, centre.rhw);
        if (tick == 0) first = storm->GetClips().front();
        if (tick == 4) {
            EXPECT_EQ(storm->GetClips().front(), first);
            EXPECT_EQ(first->life, -1.0f);
            EXPECT_EQ(first->GetClipFrame(), 4);  // over, not advanced again
        }
    }
    // The first clip went back in tick 5 and was taken again by the clip of tick 6.
    EXPECT_EQ(storm->GetClips().back(), first);
    EXPECT_EQ(RandomDraws(), 3u * 4u);
}

TEST_F(CSevereRainStormTest, TheDrawsChooseSideAndDistancePerAxis) {
    struct StormSpotCase {
        std::initializer_list<int> draws;
        float x;
        float z;
    };
    // x from the effect's x, z from its z + 10; side draws below 5 go to the lower side.
    const StormSpotCase cases[] = {
        {{3, 100, 7, 50}, -10.0f, 65.0f},
        {{9, 250, 4, 251}, 25.0f, 60.0f},
        {{14, 502, 15, 1}, -0.0f, 60.1f},
        {{5, 1, 4, 250}, 0.1f, 35.0f},
    };
    for (const StormSpotCase& c : cases) {
        ScriptRandom(c.draws);
        CSevereRainStorm* storm = LaunchStorm();
        ASSERT_NE(storm, nullptr);
        Manager().ProcessAll();
        ASSERT_EQ(storm->GetClips().size(), 1u);
        EXPECT_NEAR(storm->GetClips().front()->pos.x, c.x, 1e-4f);
        EXPECT_NEAR(storm->GetClips().front()->pos.z, c.z, 1e-4f);
        EXPECT_EQ(RandomDraws(), 4u);
        Manager().ClearAll();
        Manager().FlushDeletes();
    }
}

TEST_F(CSevereRainStormTest, TheStormLivesTwoHundredFortyOneFramesAndGivesItsLastClipsBack) {
    ScriptRandom({3, 100, 7, 50});
    CSevereRainStorm* storm = LaunchStorm();
    ASSERT_NE(storm, nullptr);
    for (int32_t frame = 0; frame < 241; ++frame) Manager().ProcessAll();
    EXPECT_EQ(storm->GetTick(), 241);
    EXPECT_EQ(Manager().GetLiveEffectCount(), 1u);
    // Ticks 0, 3 ... 240: 81 clips; those of ticks 237 and 240 still play.
    EXPECT_EQ(RandomDraws(), 81u * 4u);
    const std::vector<CEZ2STRParticle*> last(storm->GetClips().begin(), storm->GetClips().end());
    ASSERT_EQ(last.size(), 2u);
    Manager().ProcessAll();
    EXPECT_EQ(Manager().GetLiveEffectCount(), 0u);
    Manager().FlushDeletes();
    EXPECT_EQ(RandomDraws(), 81u * 4u);
    for (CEZ2STRParticle* clip : last) {
        CEZ2STRParticle* again = GetEZ2STRParticle(0.0f, 0.0f, 0.0f, 5);
        EXPECT_EQ(again, clip);
        ReleaseParticle(again);
    }
}

TEST_F(CSevereRainStormTest, AFrozenStormNeitherTicksNorSpawns) {
    CSevereRainStorm* storm = LaunchStorm();
    ASSERT_NE(storm, nullptr);
    PlacePlayer(0.0f, 0.0f, 200.0f);  // 150 units away
    for (int32_t frame = 0; frame < 5; ++frame) EXPECT_TRUE(RunFrame().empty());
    EXPECT_EQ(storm->GetTick(), 0);
    EXPECT_TRUE(storm->GetClips().empty());
    PlacePlayer(0.0f, 0.0f, 0.0f);
    RunFrame();
    EXPECT_EQ(storm->GetTick(), 1);
    EXPECT_EQ(storm->GetClips().size(), 1u);
}

TEST_F(CSevereRainStormTest, WithoutPooledClipsTheStormRunsEmpty) {
    CEffectMemoryMgr::DestroyInstance();
    CSevereRainStorm* storm = LaunchStorm();
    ASSERT_NE(storm, nullptr);
    for (int32_t frame = 0; frame < 7; ++frame) EXPECT_TRUE(RunFrame().empty());
    EXPECT_TRUE(storm->GetClips().empty());
    EXPECT_EQ(storm->GetTick(), 7);
    ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
}

TEST_F(CSevereRainStormTest, ReducedEffectsTakeTheLighterClip) {
    GetClientState().m_minEffect = 1;
    CSevereRainStorm* storm = LaunchStorm();
    ASSERT_NE(storm, nullptr);
    Manager().ProcessAll();
    ASSERT_EQ(storm->GetClips().size(), 1u);
    EXPECT_EQ(storm->GetClips().front()->GetClipName(),
              "mineffect\\new_severerainstorm\\new_severerainstorm\\new_severerainstorm.str");
}

}  // namespace
