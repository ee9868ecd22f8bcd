/*
 * Checks the effects with ids 300 to 373, from the table of their cases to what they do to their
 * owner, the view and the sound. Most tests launch an effect on the player, put m_stateCnt on a
 * chosen frame, call OnProcess and then look at the player's colour and draw flags, the prims or
 * the return value. False from OnProcess means that the effect has ended. Separate fixtures add a
 * game mode that records view shakes and wave files whose playing can be counted.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "../EffectSoundFixture.h"
#include "../MapEffectFixture.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/MidRangeRows.h"
#include "mode/CGameMode.h"
#include "platform/NullSoundMixer.h"

namespace {

TEST(MidRangeScriptsCoverageTest, EveryIdFrom300To373HasExactlyOneCase) {
    // Counts how often each id is listed over all rows, so that a gap and a duplicate both show
    // up.
    std::map<int32_t, int32_t> casesOfId;
    for (const EffectCaseRow& row : MidRangeCaseRows()) {
        ASSERT_NE(row.run, nullptr);
        for (const int32_t id : row.ids) ++casesOfId[id];
    }
    // There is one row fewer than there are ids, so the ids cannot all have a row to themselves.
    EXPECT_EQ(MidRangeCaseRows().size(), 73u);
    // 74 different ids with 300 as the lowest and 373 as the highest leave no gap, because 373 -
    // 300 + 1 = 74. The assert also keeps begin() and rbegin() below from being read on an empty
    // map.
    ASSERT_EQ(casesOfId.size(), 74u);
    EXPECT_EQ(casesOfId.begin()->first, 300);
    EXPECT_EQ(casesOfId.rbegin()->first, 373);
    for (const auto& [id, count] : casesOfId) EXPECT_EQ(count, 1) << id;
}

// Mid-range effects launched on the player and run through the effect player.
class MidRangeScriptsTest : public mapeffecttest::MapEffectTest {
protected:
    CPlayer& Player() { return *m_world.GetPlayer(); }
    CMorEffect* Launch(int32_t effectId) {
        CMorEffect* effect = Player().LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_NE(effect, nullptr);
        // Long enough that the frames tried here, up to 400, come before the end; a test about the
        // end sets its own value.
        if (effect != nullptr) effect->m_duration = 1000;
        return effect;
    }
    // Runs `frame` with the owner's one-frame draw flags cleared first.
    bool RunFrame(CMorEffect& effect, int32_t frame) {
        Player().m_drawFlags = 0;
        // OnProcess works on the frame found in this counter and then moves it on, so any frame
        // can be tried without running those before it.
        effect.m_stateCnt = frame;
        return effect.OnProcess();
    }
    // Tests paint the player 1, 2, 3 first. None of the effects checked gives that colour, so
    // finding it again means that the owner was left alone.
    void PaintPlayer(int32_t red, int32_t green, int32_t blue) { Player().SetARGB(-1, red, green, blue); }
    void ExpectPlayerColour(int32_t red, int32_t green, int32_t blue) {
        EXPECT_EQ(Player().GetRed(), red);
        EXPECT_EQ(Player().GetGreen(), green);
        EXPECT_EQ(Player().GetBlue(), blue);
    }
};

struct MidRangeWindowCase {
    int32_t effectId;
    int32_t first;
    // Still inside the window: effect 303 colours the owner on frame 120 and no longer on 121.
    int32_t last;
    uint32_t bit;
    int32_t red, green, blue;
};

TEST_F(MidRangeScriptsTest, OwnerBitsAndColoursHoldForTheirWindowOnly) {
    const MidRangeWindowCase cases[] = {
        {303, 20, 120, 0x8, 255, 255, 150},
        {361, 0, 10, 0x1, 255, 0, 255},
        {366, 20, 40, 0x8, 255, 200, 200},
    };
    for (const MidRangeWindowCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        CMorEffect* effect = Launch(c.effectId);
        ASSERT_NE(effect, nullptr);
        // Both edges and their outer neighbours: 19, 20, 120 and 121 for effect 303.
        for (const int32_t frame : {c.first - 1, c.first, c.last, c.last + 1}) {
            // The window of 361 opens on frame 0, so it has no frame before it.
            if (frame < 0) continue;
            // Painted again for each frame, as the colour from the frame before would otherwise
            // still be there.
            PaintPlayer(1, 2, 3);
            EXPECT_TRUE(RunFrame(*effect, frame));
            const bool inside = frame >= c.first && frame <= c.last;
            EXPECT_EQ((Player().m_drawFlags & c.bit) != 0, inside) << frame;
            if (inside) {
                ExpectPlayerColour(c.red, c.green, c.blue);
            } else {
                ExpectPlayerColour(1, 2, 3);
            }
        }
    }
}

TEST_F(MidRangeScriptsTest, EveryFrameColoursAndBits) {
    CMorEffect* rose = Launch(368);
    ASSERT_NE(rose, nullptr);
    // Frames far apart, to show that 368 has no window.
    for (const int32_t frame : {0, 57, 400}) {
        PaintPlayer(1, 2, 3);
        EXPECT_TRUE(RunFrame(*rose, frame));
        EXPECT_EQ(Player().m_drawFlags, 0x1u);
        ExpectPlayerColour(255, 100, 100);
    }
    // A bit set by another effect in the same frame stays set once.
    Player().m_drawFlags = 0x1;
    // Calls OnProcess directly because RunFrame would clear the flag just set. The result must be
    // 0x1 again, so the bit is merged in, not added.
    rose->m_stateCnt = 3;
    EXPECT_TRUE(rose->OnProcess());
    EXPECT_EQ(Player().m_drawFlags, 0x1u);

    // 369 colours the owner and goes on when its clip is missing.
    CMorEffect* quicken = Launch(369);
    ASSERT_NE(quicken, nullptr);
    PaintPlayer(1, 2, 3);
    EXPECT_TRUE(RunFrame(*quicken, 5));
    ExpectPlayerColour(255, 255, 160);
    EXPECT_EQ(Player().m_drawFlags, 0u);
}

TEST_F(MidRangeScriptsTest, StopCasesEndWithAMissingClipAndTheOthersGoOn) {
    for (const int32_t id : {305, 306, 311, 371, 372}) {
        CMorEffect* effect = Launch(id);
        ASSERT_NE(effect, nullptr);
        EXPECT_FALSE(RunFrame(*effect, 0)) << id;
        // A stopped effect keeps its counter at 0, while those in the next loop go on to 1.
        EXPECT_EQ(effect->m_stateCnt, 0) << id;
    }
    for (const int32_t id : {300, 303, 343, 357, 369, 373}) {
        CMorEffect* effect = Launch(id);
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(RunFrame(*effect, 0)) << id;
        EXPECT_EQ(effect->m_stateCnt, 1) << id;
    }
}

TEST_F(MidRangeScriptsTest, NothingHappensForEffect357UntilItsDuration) {
    CMorEffect* effect = Launch(357);
    ASSERT_NE(effect, nullptr);
    // Replaces the 1000 set by Launch. The calls on frames 0 to 3 return true and the one on frame
    // 4 returns false, so a duration of 5 gives five calls.
    effect->m_duration = 5;
    PaintPlayer(1, 2, 3);
    for (int32_t frame = 0; frame < 4; ++frame) EXPECT_TRUE(effect->OnProcess());
    EXPECT_FALSE(effect->OnProcess());
    EXPECT_TRUE(effect->GetPrimList().empty());
    EXPECT_EQ(Player().m_drawFlags, 0u);
    ExpectPlayerColour(1, 2, 3);
}

TEST_F(MidRangeScriptsTest, TheHeartLaunchesTwentyPointsAtFrameZeroOnly) {
    // Measures how many prims one RingDot call makes, so that the test does not depend on that
    // number.
    CMorEffect* probe = Launch(343);
    ASSERT_NE(probe, nullptr);
    const size_t before = probe->GetPrimList().size();
    probe->RingDot("effect\\ring_red.tga", 0.0f, 9.99f);
    const size_t perPoint = probe->GetPrimList().size() - before;
    // With 0 here, the later comparison with 20 * perPoint would pass for a heart that draws
    // nothing.
    ASSERT_GT(perPoint, 0u);

    CMorEffect* heart = Launch(343);
    ASSERT_NE(heart, nullptr);
    EXPECT_TRUE(RunFrame(*heart, 0));
    EXPECT_EQ(heart->GetPrimList().size(), 20 * perPoint);
    // Points 1, 2, 11 and 20 of the outline, in launch order, with their hundredths.
    const std::vector<CEffectPrim*> prims(heart->GetPrimList().begin(), heart->GetPrimList().end());
    const struct {
        size_t point;
        float x;
        float z;
    } outline[] = {{1, 0.0f, 9.99f}, {2, -3.51f, 11.88f}, {11, 0.0f, -16.2f}, {20, 3.78f, 11.88f}};
    for (const auto& expected : outline) {
        // Points count from 1 and each takes perPoint prims in a row, so point 11 begins at index
        // 10 * perPoint.
        const CEffectPrim& first = *prims[(expected.point - 1) * perPoint];
        EXPECT_FLOAT_EQ(first.m_layer[0].point[0].x, expected.x) << expected.point;
        EXPECT_FLOAT_EQ(first.m_layer[0].point[0].z, expected.z) << expected.point;
        // Two closed ring walls stand at each point.
        EXPECT_EQ(first.m_layer[0].spin, 360) << expected.point;
        EXPECT_EQ(first.m_layer[1].spin, 360) << expected.point;
    }
    for (int32_t frame = 1; frame < 30; ++frame) EXPECT_TRUE(RunFrame(*heart, frame));
    EXPECT_EQ(heart->GetPrimList().size(), 20 * perPoint);
}

TEST_F(MidRangeScriptsTest, IdsOutsideTheRangeAreNotDispatchedHere) {
    // The dispatch of the ids 300 to 373 ignores other ids and goes on.
    class MidRangeScriptsProbe : public CMorEffect {
    public:
        // Makes ProcessMidRange callable from the test, so that ids can be tried on this dispatch
        // alone, without OnProcess.
        bool RunMidRange() { return ProcessMidRange(); }
    };
    MidRangeScriptsProbe probe;
    // 299 and, below, 374 are the nearest ids on either side of the range.
    probe.Init(&Player(), 299, C3dVector{});
    EXPECT_TRUE(probe.RunMidRange());
    probe.m_effectId = 374;
    EXPECT_TRUE(probe.RunMidRange());
    // The smallest 32-bit integer, written as a difference because 2147483648 does not fit an int.
    // Subtracting 300 from it would overflow, so it tests how the range is checked.
    probe.m_effectId = -2147483647 - 1;
    EXPECT_TRUE(probe.RunMidRange());
    // The counterpart to the calls above: an id inside the range does reach its case, so their
    // true is not simply a fixed answer.
    probe.m_effectId = 305;
    EXPECT_FALSE(probe.RunMidRange());  // its stop case, without a clip
}

// A game mode that notes, for each view shake, the frame of the watched
// effect and how many sounds had started by then.
class MidRangeShakeRecordingMode : public CGameMode {
public:
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override {
        // The shake is recorded and goes no further; other messages pass to CGameMode unchanged.
        if (message == kMsgCameraShake) {
            m_shakeFrames.push_back(m_watched != nullptr ? m_watched->m_stateCnt : -1);
            // The count is taken at the moment of the shake, which lets a test tell whether a
            // sound came before or after it within one frame.
            m_soundsAtShake.push_back(m_mixer != nullptr ? m_mixer->Played().size() : 0);
            return 0;
        }
        return CGameMode::SendMsg(message, value1, value2, value3, value4);
    }
    // Neither pointer is owned. Without a watched effect the recorded frame is -1, without a mixer
    // the sound count is 0.
    const CMorEffect* m_watched = nullptr;
    const platform::NullSoundMixer* m_mixer = nullptr;
    std::vector<int32_t> m_shakeFrames;
    std::vector<size_t> m_soundsAtShake;
};

class MidRangeShakeTest : public effectsoundtest::EffectSoundTest {
protected:
    MidRangeShakeTest() : EffectSoundTest("wav/effect/EF_BeginSpell.wav") {
        // The path is given as UTF-8 bytes. The cast is needed because a u8 literal has the type
        // char8_t in C++20.
        WriteDataFile(reinterpret_cast<const char*>(u8"wav/effect/연주붕격.wav"),
                      testkit::PcmWave16(1, 22050, {1000, 2000}));
        // The world and the mixer are filled in before this mode goes live.
        m_shakeMode.m_world = &m_world;
        m_shakeMode.m_mixer = &m_mixer;
        SetLiveGameMode(&m_shakeMode);
    }
    // m_shakeMode is destroyed before the base fixture, so the base's mode is made live again
    // first; otherwise the live pointer would refer to a dead object.
    ~MidRangeShakeTest() override { SetLiveGameMode(&m_mode); }
    MidRangeShakeRecordingMode m_shakeMode;
};

TEST_F(MidRangeShakeTest, Effect303ShakesTheViewAtFrame44BeforeItsSound) {
    CPlayer& player = *m_world.GetPlayer();
    CMorEffect* effect = player.LaunchEffect(303, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(effect, nullptr);
    effect->m_duration = 1000;
    // Set after the launch, when the effect exists, and before the first frame, so that a shake is
    // recorded with its frame number.
    m_shakeMode.m_watched = effect;
    for (int32_t frame = 0; frame <= 60; ++frame) {
        player.SetARGB(-1, 1, 2, 3);
        effect->m_stateCnt = frame;
        EXPECT_TRUE(effect->OnProcess());
        if (frame == 44) {
            EXPECT_EQ(player.GetRed(), 255);  // the colour of the window, in the same frame
            EXPECT_EQ(player.GetBlue(), 150);
        }
    }
    EXPECT_EQ(m_shakeMode.m_shakeFrames, (std::vector<int32_t>{44}));
    // No sound had started at the shake, yet one has been played by frame 60, so the sound comes
    // after it.
    EXPECT_EQ(m_shakeMode.m_soundsAtShake, (std::vector<size_t>{0}));
    EXPECT_EQ(SoundsPlayed(), 1u);
}

class MidRangeScriptsSoundTest : public effectsoundtest::EffectSoundTest {
protected:
    MidRangeScriptsSoundTest() : EffectSoundTest("wav/effect/EF_BeginSpell.wav") {
        WriteDataFile("wav/effect/knight_twohandquicken.wav", testkit::PcmWave16(1, 22050, {1000, 2000}));
    }
};

TEST_F(MidRangeScriptsSoundTest, FrameZeroSoundsPlayOnceAndOnlyAfterTheirRefresh) {
    CPlayer& player = *m_world.GetPlayer();
    CMorEffect* heart = player.LaunchEffect(343, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(heart, nullptr);
    heart->m_duration = 100;
    heart->m_pos = C3dVector{5000.0f, 0.0f, 0.0f};  // the refresh brings it back into earshot
    // Ten frames but one sound: a repeat on any later frame would raise the count.
    for (int32_t frame = 0; frame < 10; ++frame) EXPECT_TRUE(heart->OnProcess());
    EXPECT_EQ(SoundsPlayed(), 1u);

    // 369 plays without a refresh: where the effect stands out of earshot, nothing is heard.
    CMorEffect* quicken = player.LaunchEffect(369, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(quicken, nullptr);
    quicken->m_duration = 100;
    quicken->m_pos = C3dVector{5000.0f, 0.0f, 0.0f};
    EXPECT_TRUE(quicken->OnProcess());
    // The count runs on through the test, so 1 is still the heart's sound and the distant effect
    // has added none.
    EXPECT_EQ(SoundsPlayed(), 1u);
    // The same effect left where it was launched, within earshot, raises the count to 2, which
    // shows that distance silenced the one before.
    CMorEffect* near = player.LaunchEffect(369, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(near, nullptr);
    near->m_duration = 100;
    for (int32_t frame = 0; frame < 10; ++frame) EXPECT_TRUE(near->OnProcess());
    EXPECT_EQ(SoundsPlayed(), 2u);
}

}  // namespace
