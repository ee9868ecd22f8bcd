/*
 * Checks the heal, poison and hit routines of CMorEffect: on which frames they launch, what the
 * primitives look like, which frames play a sound and which sprite is used. Random draws are
 * scripted with ScriptRandom before a routine runs, so that sizes, speeds and angles can be worked
 * out by hand. Several tests also set m_minEffect in the client state, which thins out or drops
 * the particles. Launch timing comes from LaunchFrames, which steps an effect through a range of
 * frames and returns those that launched something.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "SpriteScriptFixture.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

class HealHitRoutinesTest : public spritescripttest::SpriteScriptTest {
protected:
    // Starts at 0 and includes last when it is a multiple: Multiples(9, 30) gives 0, 9, 18, 27.
    // The step must be positive, or the loop would not end.
    static std::vector<int32_t> Multiples(int32_t step, int32_t last) {
        std::vector<int32_t> frames;
        for (int32_t frame = 0; frame <= last; frame += step) frames.push_back(frame);
        return frames;
    }
};

// Distance from the centre in the ground plane. It leaves out the direction, so a particle can be
// checked without knowing the angle it was placed at.
float HealTestGround(const C3dVector& v) { return std::hypot(v.x, v.z); }

// The poison particle's common set-up: primitive 5 of life 40 starting
// `reach` units out on the ground, turned up, slowing, fading in.
void ExpectHealPoisonParticle(const CEffectPrim& p, float reach, float speed, float scale) {
    EXPECT_EQ(p.m_primId, 5);
    EXPECT_EQ(p.m_lifeTime, 40);
    EXPECT_NEAR(p.m_relPos.y, 0.0f, 1e-5f);
    EXPECT_NEAR(HealTestGround(p.m_relPos), reach, 1e-5f);
    // Turned about X by 90 degrees: the forward axis points along y.
    const C3dVector forward = p.m_matrix.TransformNormal(C3dVector{0.0f, 0.0f, 1.0f});
    // Either sign passes; what matters is that the axis is vertical.
    EXPECT_NEAR(std::fabs(forward.y), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(p.m_speed, speed);
    // Over its 40 frames the particle loses half its speed, for example from 0.55 to 0.275.
    EXPECT_FLOAT_EQ(p.m_speedAccel, -0.5f * speed / 40.0f);
    EXPECT_FLOAT_EQ(p.m_scale, scale);
    EXPECT_FLOAT_EQ(p.m_rollSpeed, 3.0f);
    EXPECT_FLOAT_EQ(p.m_alpha, 0.0f);
    EXPECT_FLOAT_EQ(p.m_alphaSpeed, 25.4f);  // the default limit 254 over 10
    EXPECT_EQ(p.m_fadeOutFrame, 32);
}

TEST_F(HealHitRoutinesTest, DetoxicationBeatFollowsTheMinimalEffectFlag) {
    // The single scripted value serves for distance, speed and scale alike, as the sums below
    // show.
    ScriptRandom({25});
    CMorEffect& effect = Launch(21);
    EXPECT_EQ(LaunchFrames(effect, 0, 30, [&effect] { effect.Detoxication(); }), Multiples(5, 30));
    // r = 2 + 25 mod 6 = 3; speed (25 + 30) / 100; scale (25 + 40) / 100.
    ExpectHealPoisonParticle(*effect.m_lastPrim, 3.0f, 0.55f, 0.65f);

    // With the flag set the beat slows from every 5th to every 15th frame: 0, 15 and 30.
    GetClientState().m_minEffect = 1;
    CMorEffect& minimal = Launch(21);
    EXPECT_EQ(LaunchFrames(minimal, 0, 30, [&minimal] { minimal.Detoxication(); }), Multiples(15, 30));
}

TEST_F(HealHitRoutinesTest, EnchantPoisonEveryThirdFrameWithSmallerParticles) {
    ScriptRandom({25});
    CMorEffect& effect = Launch(493);
    // 41 is not a multiple of 3, so the last launch expected is at frame 39.
    EXPECT_EQ(LaunchFrames(effect, 0, 41, [&effect] { effect.EnchantPoison(); }), Multiples(3, 41));
    // speed (25 mod 50 + 30) / 100; scale (25 mod 20 + 20) / 100.
    ExpectHealPoisonParticle(*effect.m_lastPrim, 3.0f, 0.55f, 0.25f);
}

TEST_F(HealHitRoutinesTest, PoisonAttackVariants) {
    ScriptRandom({25});
    CMorEffect& plain = Launch(20);
    EXPECT_EQ(LaunchFrames(plain, 0, 30, [&plain] { plain.PoisonAttack(0); }), Multiples(5, 30));
    ExpectHealPoisonParticle(*plain.m_lastPrim, 3.0f, 0.55f, 0.65f);
    EXPECT_EQ(plain.m_lastPrim->m_renderFlags, 1);

    CMorEffect& faint = Launch(772);
    // Variant 1 launches every ninth frame instead of every fifth, and its particles are smaller:
    // 65 / 170 is about 0.38 against 0.65.
    EXPECT_EQ(LaunchFrames(faint, 0, 30, [&faint] { faint.PoisonAttack(1); }), Multiples(9, 30));
    ExpectHealPoisonParticle(*faint.m_lastPrim, 3.0f, 0.55f, 65.0f / 170.0f);
    // 513 is the plain flag 1 plus 512.
    EXPECT_EQ(faint.m_lastPrim->m_renderFlags, 513);

    // Same variant but another effect id, and the extra 512 is gone: the render flag hangs on the
    // id and not on the variant alone.
    CMorEffect& other = Launch(924);
    other.PoisonAttack(1);
    ASSERT_NE(other.m_lastPrim, nullptr);
    EXPECT_EQ(other.m_lastPrim->m_renderFlags, 1);
}

TEST_F(HealHitRoutinesTest, HealSmallColumnAndRisingLights) {
    ScriptRandom({40});
    CMorEffect& effect = Launch(7);
    // A value that the routine has to overwrite with 100.
    effect.m_duration = 3;
    effect.HealSmall();
    EXPECT_EQ(effect.m_duration, 100);
    const std::vector<CEffectPrim*> prims = Prims(effect);
    ASSERT_EQ(prims.size(), 2u);
    const CEffectPrim& cone = *prims[0];
    EXPECT_EQ(cone.m_primId, 13);
    EXPECT_EQ(cone.m_lifeTime, 100);
    EXPECT_FLOAT_EQ(cone.m_topRadius, 4.5f);
    EXPECT_FLOAT_EQ(cone.m_baseRadius, 4.5f);
    EXPECT_FLOAT_EQ(cone.m_height, 35.0f);
    EXPECT_FLOAT_EQ(cone.m_alpha, 0.0f);
    EXPECT_FLOAT_EQ(cone.m_alphaMax, 90.0f);
    // Reaches the limit of 90 in 30 frames.
    EXPECT_FLOAT_EQ(cone.m_alphaSpeed, 3.0f);
    EXPECT_EQ(cone.m_fadeOutFrame, 80);
    EXPECT_EQ(cone.m_numTexture, 1);
    ASSERT_NE(cone.TextureAt(0), nullptr);

    const CEffectPrim& light = *prims[1];
    EXPECT_EQ(light.m_primId, 7);
    EXPECT_FLOAT_EQ(light.m_radius, 3.0f);
    EXPECT_EQ(light.m_lifeTime, 50);
    EXPECT_FLOAT_EQ(light.m_yaw, 40.0f);
    EXPECT_FLOAT_EQ(light.m_riseSpeed, -1.2f);
    // The two minus signs cancel, so this works against the rise: 0.016 per frame, or 0.8 over 50
    // frames. The light slows from -1.2 to -0.4 and is still rising at the end.
    EXPECT_FLOAT_EQ(light.m_riseAccel, -1.2f / 50.0f / -1.5f);
    EXPECT_NEAR(HealTestGround(light.m_relPos), 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(light.m_scale, 0.55f);
    EXPECT_EQ(light.m_fadeOutFrame, 34);  // 50 - 16

    // Frame 0 was already run above, so counting starts at 1; from there a light comes every ninth
    // frame.
    EXPECT_EQ(LaunchFrames(effect, 1, 99, [&effect] { effect.HealSmall(); }),
              (std::vector<int32_t>{9, 18, 27, 36, 45, 54, 63, 72, 81, 90, 99}));
}

TEST_F(HealHitRoutinesTest, HealSmallWithMinimalEffectsShowsOnlyTheColumn) {
    GetClientState().m_minEffect = 1;
    CMorEffect& effect = Launch(7);
    // Frame 0 is listed because of the column; no light follows on the nine-frame beat.
    EXPECT_EQ(LaunchFrames(effect, 0, 99, [&effect] { effect.HealSmall(); }), (std::vector<int32_t>{0}));
    ASSERT_EQ(effect.GetPrimList().size(), 1u);
    EXPECT_EQ(effect.GetPrimList().front()->m_primId, 13);
}

TEST_F(HealHitRoutinesTest, HealThreeColumnsAndALightEveryEvenFrame) {
    ScriptRandom({40});
    CMorEffect& effect = Launch(14);
    effect.Heal();
    EXPECT_EQ(effect.m_duration, 100);
    const std::vector<CEffectPrim*> prims = Prims(effect);
    ASSERT_EQ(prims.size(), 4u);
    struct Ring {
        float radius, height, alphaMax;
    };
    // Inner to outer: each ring is wider, taller and twice as opaque as the one before.
    const Ring rings[] = {{2.5f, 15.0f, 16.0f}, {3.5f, 25.0f, 32.0f}, {4.5f, 35.0f, 64.0f}};
    for (size_t i = 0; i < 3; ++i) {
        const CEffectPrim& cone = *prims[i];
        EXPECT_EQ(cone.m_primId, 13);
        EXPECT_EQ(cone.m_lifeTime, 100);
        EXPECT_FLOAT_EQ(cone.m_yawSpeed, 5.0f);
        EXPECT_EQ(cone.m_red, 32);
        EXPECT_EQ(cone.m_green, 176);
        EXPECT_EQ(cone.m_blue, 232);
        EXPECT_FLOAT_EQ(cone.m_topRadius, rings[i].radius);
        EXPECT_FLOAT_EQ(cone.m_baseRadius, rings[i].radius);
        EXPECT_FLOAT_EQ(cone.m_height, rings[i].height);
        EXPECT_FLOAT_EQ(cone.m_alphaMax, rings[i].alphaMax);
        EXPECT_FLOAT_EQ(cone.m_alpha, 0.0f);
        // The speed is scaled to the limit, so all three cones finish fading in after the same 30
        // frames.
        EXPECT_FLOAT_EQ(cone.m_alphaSpeed, rings[i].alphaMax / 30.0f);
        EXPECT_EQ(cone.m_fadeOutFrame, 80);
        EXPECT_EQ(cone.m_numTexture, 1);
    }
    const CEffectPrim& light = *prims[3];
    EXPECT_EQ(light.m_primId, 7);
    EXPECT_EQ(light.m_lifeTime, 30);
    // The shorter life gets a stronger brake, 0.8 / 30 per frame, so this light too ends at -0.4.
    EXPECT_FLOAT_EQ(light.m_riseAccel, -1.2f / 30.0f / -1.5f);
    EXPECT_EQ(light.m_fadeOutFrame, 20);
    EXPECT_EQ(LaunchFrames(effect, 1, 10, [&effect] { effect.Heal(); }),
              (std::vector<int32_t>{2, 4, 6, 8, 10}));
}

TEST_F(HealHitRoutinesTest, HealFollowsTheOwnerAndItsColumnsFadeInThroughTheWorld) {
    // Launched before the player is moved; only a routine that copies the owner's position can
    // pass the checks below.
    CMorEffect& effect = Launch(14);
    PlacePlayer(8.0f, -1.0f, 4.0f);
    effect.Heal();
    EXPECT_FLOAT_EQ(effect.m_pos.x, 8.0f);
    EXPECT_FLOAT_EQ(effect.m_pos.z, 4.0f);
    CEffectPrim* inner = effect.GetPrimList().front();
    // Here the world drives the frames, so the alpha is the result of real primitive processing
    // and not just a start value.
    for (int32_t frame = 0; frame < 3; ++frame) m_world.ProcessFrame();
    // Three process calls at 16 / 30 per frame.
    EXPECT_EQ(inner->m_frame, 3);
    EXPECT_NEAR(inner->m_alpha, 3.0f * 16.0f / 30.0f, 1e-4f);
}

TEST_F(HealHitRoutinesTest, HitRingRingAndSparksAroundTheFacing) {
    ScriptRandom({10});
    CMorEffect& effect = Launch(0);
    m_world.GetPlayer()->m_rotation = 270.0f;  // 180 - 270 = -90, plus 360
    // Frame 1 is tried first, while the list is still empty, to show that only frame 0 launches.
    effect.m_stateCnt = 1;
    effect.HitRing();
    EXPECT_TRUE(effect.GetPrimList().empty());
    effect.m_stateCnt = 0;
    effect.HitRing();
    const std::vector<CEffectPrim*> prims = Prims(effect);
    ASSERT_EQ(prims.size(), 5u);

    const CEffectPrim& ring = *prims[0];
    EXPECT_EQ(ring.m_primId, 13);
    EXPECT_EQ(ring.m_lifeTime, 10);
    EXPECT_FLOAT_EQ(ring.m_yaw, 270.0f);
    EXPECT_FLOAT_EQ(ring.m_pitch, -90.0f);
    EXPECT_FLOAT_EQ(ring.m_relPos.y, -10.0f);
    EXPECT_FLOAT_EQ(ring.m_speed, 0.7f);
    // Takes half of the 0.7 away over the ten frames of life.
    EXPECT_FLOAT_EQ(ring.m_speedAccel, -0.035f);
    EXPECT_FLOAT_EQ(ring.m_topRadius, 10.0f);
    EXPECT_FLOAT_EQ(ring.m_baseRadius, 5.0f);
    EXPECT_FLOAT_EQ(ring.m_height, 3.5f);
    EXPECT_EQ(ring.m_fadeOutFrame, 5);
    EXPECT_EQ(ring.m_numTexture, 1);
    // Rotated about X by -90 first: the ring's up axis lies on the ground.
    const C3dVector up = ring.m_matrix.TransformNormal(C3dVector{0.0f, 1.0f, 0.0f});
    EXPECT_NEAR(up.y, 0.0f, 1e-4f);

    // Two sparks of each primitive type, the pairs thrown to different sides. 420 is stored as it
    // is, without wrapping to 60.
    const int32_t ids[] = {5, 5, 6, 6};
    const float yaws[] = {240.0f, 240.0f, 420.0f, 420.0f};  // 270 - 40 + 10, 270 + 140 + 10
    for (size_t i = 0; i < 4; ++i) {
        const CEffectPrim& spark = *prims[i + 1];
        EXPECT_EQ(spark.m_primId, ids[i]);
        EXPECT_FLOAT_EQ(spark.m_yaw, yaws[i]);
        EXPECT_FLOAT_EQ(spark.m_pitch, -40.0f);
        EXPECT_NEAR(std::sqrt(spark.m_drift.x * spark.m_drift.x + spark.m_drift.y * spark.m_drift.y +
                              spark.m_drift.z * spark.m_drift.z),
                    6.0f, 1e-4f);  // 4 + 10 mod 4
        // Each spark starts at its drift vector, lifted by the same 10 units as the ring.
        EXPECT_FLOAT_EQ(spark.m_relPos.x, spark.m_drift.x);
        EXPECT_FLOAT_EQ(spark.m_relPos.y, spark.m_drift.y - 10.0f);
        EXPECT_EQ(spark.m_lifeTime, 16);
        EXPECT_FLOAT_EQ(spark.m_speed, 0.7f);
        EXPECT_FLOAT_EQ(spark.m_speedAccel, -0.5f * 0.7f / 16.0f);
        EXPECT_FLOAT_EQ(spark.m_scale, 0.7f);
        EXPECT_EQ(spark.m_fadeOutFrame, 0);
        EXPECT_EQ(spark.m_trailCount, 3);
    }
    for (size_t i = 1; i <= 2; ++i) EXPECT_FLOAT_EQ(prims[i]->m_riseSpeed, 0.0f);
    for (size_t i = 3; i <= 4; ++i) {
        const CEffectPrim& spark = *prims[i];
        EXPECT_FLOAT_EQ(spark.m_riseSpeed, -0.4f);
        // From -0.4 the speed climbs by 0.05 per frame, crosses zero at frame 8 and ends at +0.4,
        // so these sparks rise and fall back in an arc.
        EXPECT_FLOAT_EQ(spark.m_riseAccel, 0.8f / 16.0f);
        // Only the yaw remains in the frame: the up axis stays up.
        const C3dVector sparkUp = spark.m_matrix.TransformNormal(C3dVector{0.0f, 1.0f, 0.0f});
        EXPECT_NEAR(sparkUp.y, 1.0f, 1e-5f);
    }
    // The primitive-5 sparks keep their pitch in the frame.
    const C3dVector tiltedUp = prims[1]->m_matrix.TransformNormal(C3dVector{0.0f, 1.0f, 0.0f});
    EXPECT_NEAR(std::fabs(tiltedUp.y), CosDeg(40), 1e-4f);
}

TEST_F(HealHitRoutinesTest, HitRingFacingNinetyAndMinimalEffects) {
    GetClientState().m_minEffect = 1;
    CMorEffect& effect = Launch(0);
    // The minimal effect flag also removes the sparks, which leaves the ring alone in the list.
    m_world.GetPlayer()->m_rotation = 90.5f;  // 89.5 truncated to 89
    effect.HitRing();
    ASSERT_EQ(effect.GetPrimList().size(), 1u);
    EXPECT_EQ(effect.GetPrimList().front()->m_primId, 13);
    EXPECT_FLOAT_EQ(effect.GetPrimList().front()->m_yaw, 89.0f);
}

TEST_F(HealHitRoutinesTest, PoisonSoundsByFrameAndVariant) {
    // Names the waves whose playing SoundFrames is to notice in this test.
    HearWaves(
        {"effect\\EF_Detoxication.wav", "effect\\assasin_enchantpoison.wav", "effect\\EF_PoisonAttack.wav"});
    CMorEffect& detox = Launch(21);
    EXPECT_EQ(SoundFrames(detox, 0, 30, [&detox] { detox.Detoxication(); }), (std::vector<int32_t>{0}));
    CMorEffect& enchant = Launch(493);
    // The gaps are uneven, 5, 6, 7, 8 and 14 frames, so this is a list and not a beat. Running on
    // to frame 60 shows that nothing plays after 40.
    EXPECT_EQ(SoundFrames(enchant, 0, 60, [&enchant] { enchant.EnchantPoison(); }),
              (std::vector<int32_t>{0, 5, 11, 18, 26, 40}));
    // Frame 18 plays and launches in one call; frame 5 only plays.
    enchant.m_stateCnt = 18;
    // 18 is a multiple of 3, so the particle beat falls together with a sound.
    size_t before = enchant.GetPrimList().size();
    enchant.EnchantPoison();
    EXPECT_EQ(enchant.GetPrimList().size(), before + 1);
    enchant.m_stateCnt = 5;
    before = enchant.GetPrimList().size();
    enchant.EnchantPoison();
    EXPECT_EQ(enchant.GetPrimList().size(), before);

    CMorEffect& plain = Launch(20);
    // Frame 0 appears twice because two sounds are played in that one call.
    EXPECT_EQ(SoundFrames(plain, 0, 30, [&plain] { plain.PoisonAttack(0); }), (std::vector<int32_t>{0, 0}));
    // Effect 924 with variant 1 launches particles as usual but must stay silent.
    CMorEffect& silent = Launch(924);
    EXPECT_TRUE(SoundFrames(silent, 0, 30, [&silent] { silent.PoisonAttack(1); }).empty());
}

TEST_F(HealHitRoutinesTest, HealSoundsOnceAtFrameZero) {
    HearWaves({"_heal_effect.wav"});
    CMorEffect& small = Launch(7);
    EXPECT_EQ(SoundFrames(small, 0, 99, [&small] { small.HealSmall(); }), (std::vector<int32_t>{0}));
    CMorEffect& heal = Launch(14);
    EXPECT_EQ(SoundFrames(heal, 0, 99, [&heal] { heal.Heal(); }), (std::vector<int32_t>{0}));
}

TEST_F(HealHitRoutinesTest, EachRoutineGivesItsSprite) {
    struct Case {
        int32_t effectId;
        // Lambdas without captures turn into plain function pointers, which lets routines with and
        // without an argument share one table.
        void (*routine)(CMorEffect&);
        const char* sprite;
    };
    const Case cases[] = {
        {21, [](CMorEffect& e) { e.Detoxication(); }, "particle2"},
        {493, [](CMorEffect& e) { e.EnchantPoison(); }, "particle3"},
        {20, [](CMorEffect& e) { e.PoisonAttack(0); }, "particle3"},
        {772, [](CMorEffect& e) { e.PoisonAttack(1); }, "particle3"},
        {7, [](CMorEffect& e) { e.HealSmall(); }, "particle1"},
        {14, [](CMorEffect& e) { e.Heal(); }, "particle2"},
        {0, [](CMorEffect& e) { e.HitRing(); }, "particle1"},
    };
    // The sprites have to exist before the routines run and ask for them.
    for (const char* name : {"particle1", "particle2", "particle3"}) WriteEffectSprite(name);
    for (const Case& c : cases) {
        CMorEffect& effect = Launch(c.effectId);
        c.routine(effect);
        ASSERT_NE(effect.m_lastPrim, nullptr) << c.effectId;
        // Looks at the last primitive launched, which for the heals and the hit ring is a light or
        // spark and not a cone.
        EXPECT_TRUE(HoldsEffectSprite(*effect.m_lastPrim, c.sprite)) << c.effectId << " " << c.sprite;
    }
}

}  // namespace
