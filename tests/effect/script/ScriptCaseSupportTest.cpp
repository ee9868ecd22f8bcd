/*
 * Checks the helpers that effect scripts call on a CMorEffect: placing sounds, reading and
 * changing the owner, and choosing the texture folder. The tests that need an effect launch a
 * quiet one on the player, call the helpers directly and read back the effect, the owner or the
 * running count of played sounds. The folder test launches nothing, since its helpers are static
 * and follow the client state.
 */
#include <gtest/gtest.h>

#include <string>

#include "../EffectSoundFixture.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"

namespace {

constexpr const char* kCaseSupportWave = "effect\\case_support.wav";
// The same wave as a file: the sound helpers take its name without the leading wav folder.
constexpr const char* kCaseSupportWaveFile = "wav/effect/case_support.wav";
// An effect id whose script launches nothing, so only the steps under test act.
constexpr int32_t kCaseSupportQuietEffect = 105;

class ScriptCaseSupportTest : public effectsoundtest::EffectSoundTest {
protected:
    ScriptCaseSupportTest() : EffectSoundTest(kCaseSupportWaveFile) {}

    CMorEffect& LaunchOnPlayer() {
        CMorEffect* effect =
            m_world.GetPlayer()->LaunchEffect(kCaseSupportQuietEffect, 0.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_NE(effect, nullptr);
        return *effect;
    }
};

TEST_F(ScriptCaseSupportTest, EffectSoundsArePlacedAtTheEffectAndListenerSoundsAtTheListener) {
    CMorEffect& effect = LaunchOnPlayer();
    // 300 units from the player: past the far distance of 250.
    effect.m_pos = C3dVector{300.0f, 0.0f, 0.0f};
    effect.PlayScriptSound(kCaseSupportWave);
    EXPECT_EQ(SoundsPlayed(), 0u);
    effect.PlayListenerSound(kCaseSupportWave);
    EXPECT_EQ(SoundsPlayed(), 1u);

    // The height of an effect sound counts: 200 across and 200 down is past 250.
    effect.m_pos = C3dVector{200.0f, 0.0f, 0.0f};
    // With no height the sound is 200 units away and the count goes from 1 to 2. At height -200
    // the distance is about 283, so the count stays at 2.
    effect.PlayScriptSoundAt(kCaseSupportWave, 0.0f);
    EXPECT_EQ(SoundsPlayed(), 2u);
    effect.PlayScriptSoundAt(kCaseSupportWave, -200.0f);
    EXPECT_EQ(SoundsPlayed(), 2u);
    // A listener sound is placed by its height only.
    effect.PlayListenerSound(kCaseSupportWave, -300.0f);
    EXPECT_EQ(SoundsPlayed(), 2u);
}

TEST_F(ScriptCaseSupportTest, RefreshCopiesTheOwnersPlace) {
    CMorEffect& effect = LaunchOnPlayer();
    // The player moves after the launch, so the effect can match this place only through the
    // refresh.
    m_world.GetPlayer()->m_pos = C3dVector{12.0f, -3.0f, 40.0f};
    effect.RefreshFromOwner();
    EXPECT_FLOAT_EQ(effect.m_pos.x, 12.0f);
    EXPECT_FLOAT_EQ(effect.m_pos.y, -3.0f);
    EXPECT_FLOAT_EQ(effect.m_pos.z, 40.0f);
}

TEST_F(ScriptCaseSupportTest, ADrawFlagIsAddedOnceAndLeavesTheOtherBits) {
    CMorEffect& effect = LaunchOnPlayer();
    CPlayer& owner = *m_world.GetPlayer();
    owner.m_drawFlags = 0x1;
    EXPECT_TRUE(effect.AddOwnerDrawFlag(0x8));
    EXPECT_EQ(owner.m_drawFlags, 0x9u);
    // The bit is already set: the flags stay 0x9 and the result is false, which tells a caller
    // that this call added nothing.
    EXPECT_FALSE(effect.AddOwnerDrawFlag(0x8));
    EXPECT_EQ(owner.m_drawFlags, 0x9u);

    // Without an owner there are no flags to change, and the call reports false as well.
    effect.m_owner = nullptr;
    EXPECT_FALSE(effect.AddOwnerDrawFlag(0x10));
}

TEST_F(ScriptCaseSupportTest, TheOwnersColourChangesButItsAlphaStays) {
    CMorEffect& effect = LaunchOnPlayer();
    CPlayer& owner = *m_world.GetPlayer();
    owner.SetARGB(77, 1, 2, 3);
    effect.SetOwnerColour(255, 0, 128);
    EXPECT_EQ(owner.GetAlpha(), 77);
    EXPECT_EQ(owner.GetRed(), 255);
    EXPECT_EQ(owner.GetGreen(), 0);
    EXPECT_EQ(owner.GetBlue(), 128);
}

TEST_F(ScriptCaseSupportTest, TheReducedFolderIsUsedOnlyWhileTheOptionIsOne) {
    struct PathCase {
        int32_t option;
        const char* texture;
        const char* expected;
    };
    // Option 2 shows that the folder depends on the value 1 and not on any non-zero value. The
    // texture path shows that a name outside the effect folder is left alone even with option 1.
    const PathCase cases[] = {
        {0, "effect\\new_x\\ring.tga", "effect\\new_x\\ring.tga"},
        {1, "effect\\new_x\\ring.tga", "effect\\mineffect\\new_x\\ring.tga"},
        {2, "effect\\new_x\\ring.tga", "effect\\new_x\\ring.tga"},
        {1, "texture\\ring.tga", "texture\\ring.tga"},
        {1, "", ""},
    };
    for (const PathCase& pathCase : cases) {
        GetClientState().m_minEffect = pathCase.option;
        EXPECT_EQ(CMorEffect::MinimalEffectPath(pathCase.texture), pathCase.expected)
            << pathCase.option << " " << pathCase.texture;
        EXPECT_EQ(CMorEffect::IsMinimalEffect(), pathCase.option == 1);
    }
}

}  // namespace
