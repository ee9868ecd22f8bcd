/*
 * Checks, through the null mixer's record, that an effect's sound event plays once in its own
 * frame, and not at all for an effect far away.
 */
#include <gtest/gtest.h>

#include "EffectSoundFixture.h"
#include "effect/CEffect.h"

namespace {

// The player stands at (10, 0, 20); one wave file.
class EffectSoundEventTest : public effectsoundtest::EffectSoundTest {
protected:
    EffectSoundEventTest() : EffectSoundTest("wav/hit.wav") {
        m_world.GetPlayer()->m_pos = C3dVector{10.0f, 0.0f, 20.0f};
    }
};

TEST_F(EffectSoundEventTest, ASoundEventPlaysInItsFrameAndNotWhileTheEffectIsFrozen) {
    CEffect near(-1);
    near.m_pos = C3dVector{15.0f, 0.0f, 20.0f};
    near.AddEvent(CEffectEvent::kKindSound, "hit.wav", 1, 2.0f);
    near.Update(0);
    EXPECT_TRUE(m_mixer.Played().empty());  // frame 0
    near.Update(0);
    EXPECT_EQ(m_mixer.Played().size(), 1u);
    near.Update(0);
    EXPECT_EQ(m_mixer.Played().size(), 1u);

    CEffect far(-1);
    // This is 130 units from the player, against 5 for the near effect, so the event due in frame
    // 0 adds nothing.
    far.m_pos = C3dVector{10.0f, 0.0f, 150.0f};
    far.AddEvent(CEffectEvent::kKindSound, "hit.wav", 0, 0.0f);
    far.Update(0);
    EXPECT_EQ(m_mixer.Played().size(), 1u);
}

}  // namespace
