/*
 * Checks the ground-mark routines of CMorEffect by calling them directly on an effect launched
 * from the player and reading back the primitives left in the effect's list. Time is faked: a test
 * stores a frame number in m_stateCnt and calls the routine again, usually to show that later
 * frames launch nothing more. The player's m_rotation and position are inputs for facing and
 * placement, so they must be set before the routine runs. A second fixture near the end builds a
 * sloping map, because the height LockOn gives the effect follows the ground and not the owner.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../../mode/GameModeMapFixture.h"
#include "../MapEffectFixture.h"
#include "world/CWorld.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "mode/CGameMode.h"
#include "resource/CResourceCache.h"
#include "support/GroundAttributeWriter.h"

namespace {

class GroundMarkRoutinesTest : public mapeffecttest::MapEffectTest {
protected:
    CPlayer& Player() { return *m_world.GetPlayer(); }
    // An effect launched on the player the way the game launches one.
    CMorEffect& Launch(int32_t duration) {
        CMorEffect* effect = Player().LaunchEffect(0, 0.0f, 0.0f, 0.0f, 0.0f);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns a reference.
        EXPECT_NE(effect, nullptr);
        // Set after the launch so that it replaces whatever the launch stored; routines such as
        // GlassWall and FlameRings take the life time of their primitives from it.
        effect->m_duration = duration;
        return *effect;
    }
    // Snapshot of the list in launch order, so an index names the nth primitive launched. Later
    // launches do not show up in it; a test that steps to another frame has to take a new one.
    static std::vector<CEffectPrim*> Prims(const CMorEffect& effect) {
        return {effect.GetPrimList().begin(), effect.GetPrimList().end()};
    }
    static std::string GroundMarkTextureName(const CEffectPrim& prim) {
        // GetName is reached only with exactly one texture that is not null, so a primitive
        // without a texture leads to a failed comparison and not to a crash.
        if (prim.m_texture.size() != 1 || prim.m_texture[0] == nullptr) return "";
        return prim.m_texture[0]->GetName();
    }
    // Positions come out of a rotation, where a coordinate expected to be zero can carry a tiny
    // sine or cosine residue. EXPECT_FLOAT_EQ allows almost no error around zero, hence the fixed
    // tolerance.
    static void ExpectGroundMarkPoint(const C3dVector& actual, float x, float y, float z) {
        EXPECT_NEAR(actual.x, x, 1e-4f);
        EXPECT_NEAR(actual.y, y, 1e-4f);
        EXPECT_NEAR(actual.z, z, 1e-4f);
    }
};

// Owner rotation 270: the facing angle 180 - 270 = -90 is raised to 270.
// A rotation about Y by 270 degrees takes (0, 0, d) to (-d, 0, 0) and
// (d, 0, 0) to (0, 0, d).
TEST_F(GroundMarkRoutinesTest, GlassWallStandsFourQuadsAroundTheOwnerFacingItsWay) {
    Player().m_rotation = 270.0f;
    CMorEffect& effect = Launch(30);
    EXPECT_TRUE(effect.GlassWall());
    const std::vector<CEffectPrim*> prims = Prims(effect);
    ASSERT_EQ(prims.size(), 4u);
    EXPECT_EQ(effect.m_lastPrim, prims[3]);
    // Launch order is front, side, back, side. With facing 270 the offset (0, 0, 2.6) becomes x =
    // -2.6 and (3, 0, 0) becomes z = 3; the last two are their opposites. The first and third
    // quads have yaw 270 + 90 = 360, which is stored without wrapping to 0. Each quad is as wide
    // as its neighbours are far from the owner.
    struct {
        float x, z, yaw, width;
    } expected[] = {{-2.6f, 0.0f, 360.0f, 3.0f},
                    {0.0f, 3.0f, 270.0f, 2.6f},
                    {2.6f, 0.0f, 360.0f, 3.0f},
                    {0.0f, -3.0f, 270.0f, 2.6f}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const CEffectPrim& prim = *prims[i];
        EXPECT_EQ(prim.m_primId, 15);
        ExpectGroundMarkPoint(prim.m_relPos, expected[i].x, 0.0f, expected[i].z);
        EXPECT_FLOAT_EQ(prim.m_yaw, expected[i].yaw);
        EXPECT_FLOAT_EQ(prim.m_width, expected[i].width);
        EXPECT_EQ(prim.m_lifeTime, 30);
        EXPECT_EQ(prim.m_flags, 40u);
        EXPECT_EQ(prim.m_period2, 50);
        EXPECT_FLOAT_EQ(prim.m_height, 40.0f);
        EXPECT_FLOAT_EQ(prim.m_heightSpeed, 0.25f);
        // Fade-in: from 0 in steps of 30, the limit of 180 is six steps away.
        EXPECT_FLOAT_EQ(prim.m_alpha, 0.0f);
        EXPECT_FLOAT_EQ(prim.m_alphaMax, 180.0f);
        EXPECT_FLOAT_EQ(prim.m_alphaSpeed, 30.0f);
        EXPECT_EQ(prim.m_fadeOutFrame, 24);
        EXPECT_EQ(GroundMarkTextureName(prim), "effect\\ring_blue.tga");
    }
    // The return value says whether the effect goes on: frame 29 is the last one inside a duration
    // of 30, and frame 30 ends it. Neither call may launch the quads again.
    effect.m_stateCnt = 29;
    EXPECT_TRUE(effect.GlassWall());
    effect.m_stateCnt = 30;
    EXPECT_FALSE(effect.GlassWall());
    EXPECT_EQ(effect.GetPrimList().size(), 4u);
}

TEST_F(GroundMarkRoutinesTest, GlassWallWithoutFramesEndsInItsFirstFrameAfterLaunching) {
    CMorEffect& effect = Launch(0);
    // Frame 0 is already past a duration of 0, so the result is false, yet the four quads are
    // there: launching must not depend on the duration test.
    EXPECT_FALSE(effect.GlassWall());
    EXPECT_EQ(effect.GetPrimList().size(), 4u);
}

// Owner rotation 90: facing 90; (0, 0, d) turns to (d, 0, 0) and (d, 0, 0) to (0, 0, -d).
TEST_F(GroundMarkRoutinesTest, BarsKeepTheEffectFor9999FramesWithFourQuads) {
    // One row for each routine. The pointer to member lets both run through the same checks, so a
    // new bar routine of this shape needs only another row.
    struct BarsCase {
        const char* name;
        void (CMorEffect::*routine)();
        // Serves both as the distance of a quad from the owner and as its width.
        float k;
        float alpha;
        float alphaMax;
        float alphaSpeed;
        int32_t fadeOut;
        const char* texture;
    };
    // The fade-out frame 9964 is 35 frames before the end of the 9999-frame life. GreenBars starts
    // at alpha 180 with no alpha speed, so its limit of 254 plays no part in a fade-in; VioletBars
    // climbs from 0 to 180 in six steps of 30.
    const BarsCase cases[] = {
        {"GreenBars", &CMorEffect::GreenBars, 2.5f, 180.0f, 254.0f, 0.0f, 9964, "effect\\magic_green.tga"},
        {"VioletBars", &CMorEffect::VioletBars, 5.0f, 0.0f, 180.0f, 30.0f, 9964, "effect\\magic_violet.tga"},
    };
    Player().m_rotation = 90.0f;
    for (const BarsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The 20 is there to be overwritten: the routine has to replace it with 9999. Each row
        // gets a fresh effect, so the count of four is per routine.
        CMorEffect& effect = Launch(20);
        (effect.*c.routine)();
        EXPECT_EQ(effect.m_duration, 9999);
        const std::vector<CEffectPrim*> prims = Prims(effect);
        ASSERT_EQ(prims.size(), 4u);
        const float k = c.k;
        // Same order as the glass wall, now turned by 90: (0, 0, k) lands on (k, 0, 0), (k, 0, 0)
        // on (0, 0, -k), then the two opposite places.
        const C3dVector places[] = {{k, 0.0f, 0.0f}, {0.0f, 0.0f, -k}, {-k, 0.0f, 0.0f}, {0.0f, 0.0f, k}};
        for (size_t i = 0; i < 4; ++i) {
            const CEffectPrim& prim = *prims[i];
            EXPECT_EQ(prim.m_primId, 15);
            ExpectGroundMarkPoint(prim.m_relPos, places[i].x, places[i].y, places[i].z);
            // Even quads stand across the facing at 90 + 90 = 180, odd ones along it at 90.
            EXPECT_FLOAT_EQ(prim.m_yaw, i % 2 == 0 ? 180.0f : 90.0f);
            EXPECT_FLOAT_EQ(prim.m_width, k);
            EXPECT_FLOAT_EQ(prim.m_height, 15.0f);
            EXPECT_FLOAT_EQ(prim.m_heightSpeed, 0.25f);
            EXPECT_EQ(prim.m_lifeTime, 9999);
            EXPECT_EQ(prim.m_colorCount, 1);
            EXPECT_EQ(prim.m_flags, 40u);
            EXPECT_EQ(prim.m_period2, 50);
            EXPECT_FLOAT_EQ(prim.m_alpha, c.alpha);
            EXPECT_FLOAT_EQ(prim.m_alphaMax, c.alphaMax);
            EXPECT_FLOAT_EQ(prim.m_alphaSpeed, c.alphaSpeed);
            EXPECT_EQ(prim.m_fadeOutFrame, c.fadeOut);
            EXPECT_EQ(GroundMarkTextureName(prim), c.texture);
        }
        // Any frame but the first must leave the list alone; otherwise the bars would pile up over
        // their long life.
        effect.m_stateCnt = 1;
        (effect.*c.routine)();
        EXPECT_EQ(effect.GetPrimList().size(), 4u);
    }
}

// Owner rotation 180: facing 0.
TEST_F(GroundMarkRoutinesTest, BlueRingBurstAddsASmallerConeAtFrameFive) {
    Player().m_rotation = 180.0f;
    CMorEffect& effect = Launch(30);
    effect.BlueRingBurst();
    std::vector<CEffectPrim*> prims = Prims(effect);
    ASSERT_EQ(prims.size(), 2u);
    const CEffectPrim& cone = *prims[0];
    EXPECT_EQ(cone.m_primId, 13);
    EXPECT_EQ(cone.m_lifeTime, 20);
    EXPECT_FLOAT_EQ(cone.m_yaw, 0.0f);
    // With yaw 0 and pitch 0 the turn vanishes, which is why the owner's rotation was chosen as
    // 180.
    EXPECT_TRUE(cone.m_matrix.IsIdentity());
    EXPECT_FLOAT_EQ(cone.m_topRadius, 8.0f);
    EXPECT_FLOAT_EQ(cone.m_topRadiusAccel, -0.03f);
    EXPECT_FLOAT_EQ(cone.m_baseRadius, 3.0f);
    EXPECT_FLOAT_EQ(cone.m_baseRadiusSpeed, 0.5f);
    EXPECT_FLOAT_EQ(cone.m_height, 3.5f);
    EXPECT_FLOAT_EQ(cone.m_alpha, 240.0f);
    EXPECT_EQ(cone.m_fadeOutFrame, 10);
    EXPECT_EQ(GroundMarkTextureName(cone), "effect\\ring_blue.tga");
    const CEffectPrim& ring = *prims[1];
    EXPECT_EQ(effect.m_lastPrim, prims[1]);
    EXPECT_EQ(ring.m_primId, 12);
    EXPECT_EQ(ring.m_lifeTime, 50);
    // Only this bit is tested, so other render flags of the ring may change without breaking the
    // test.
    EXPECT_NE(ring.m_renderFlags & 0x200, 0);
    EXPECT_FLOAT_EQ(ring.m_pitch, 90.0f);
    EXPECT_FLOAT_EQ(ring.m_radius, 8.0f);
    EXPECT_FLOAT_EQ(ring.m_radiusSpeed, 0.7f);
    // This slowdown would use up the speed of 0.7 in 30 steps, but the change frame comes at 20,
    // when 0.7 - 20 * 0.7 / 30, about 0.23, is still left.
    EXPECT_FLOAT_EQ(ring.m_radiusAccel, -0.7f / 30.0f);
    EXPECT_FLOAT_EQ(ring.m_baseRadius, 5.0f);
    EXPECT_EQ(ring.m_changeFrame, 20);
    EXPECT_FLOAT_EQ(ring.m_chgSpeed, 0.08f);
    EXPECT_FLOAT_EQ(ring.m_chgSpeedAccel, 0.0f);
    EXPECT_FLOAT_EQ(ring.m_alpha, 45.0f);
    EXPECT_EQ(ring.m_fadeOutFrame, 35);
    EXPECT_EQ(GroundMarkTextureName(ring), "effect\\ring_yellow.tga");

    // A frame between the two launches, to show that the third primitive is tied to frame 5 and
    // not to just any later call.
    effect.m_stateCnt = 3;
    effect.BlueRingBurst();
    EXPECT_EQ(effect.GetPrimList().size(), 2u);
    effect.m_stateCnt = 5;
    effect.BlueRingBurst();
    // Taken again because the earlier vector is a copy and does not hold the new cone.
    prims = Prims(effect);
    ASSERT_EQ(prims.size(), 3u);
    const CEffectPrim& late = *prims[2];
    EXPECT_EQ(late.m_primId, 13);
    EXPECT_EQ(late.m_lifeTime, 15);
    EXPECT_FLOAT_EQ(late.m_yaw, 100.0f);
    EXPECT_FLOAT_EQ(late.m_alpha, 205.0f);
    EXPECT_EQ(late.m_fadeOutFrame, 8);
    // Pitch 0, so the matrix is the turn about Y by 100 degrees.
    const float c100 = std::cos(100.0f * 3.14159265f / 180.0f);
    // For a turn about Y both of these diagonal entries are the cosine, here about -0.17, while a
    // matrix left at identity would give 1. The sine entries are not checked.
    EXPECT_NEAR(late.m_matrix.m[0][0], c100, 1e-5f);
    EXPECT_NEAR(late.m_matrix.m[2][2], c100, 1e-5f);
}

TEST_F(GroundMarkRoutinesTest, BlueRingsLaunchATurningAndARisingCone) {
    // The 30 has no influence on the life times below: both cones live a fixed 55 frames.
    CMorEffect& effect = Launch(30);
    effect.BlueRings();
    const std::vector<CEffectPrim*> prims = Prims(effect);
    ASSERT_EQ(prims.size(), 2u);
    const CEffectPrim& turning = *prims[0];
    EXPECT_EQ(turning.m_primId, 13);
    EXPECT_EQ(turning.m_lifeTime, 55);
    // EXPECT_FLOAT_EQ compares relative to the value, so even this tiny number is really tested; a
    // fixed tolerance of 1e-4 would accept zero as well.
    EXPECT_FLOAT_EQ(turning.m_speedAccel, -0.00007f);
    EXPECT_FLOAT_EQ(turning.m_yawSpeed, -10.0f);
    EXPECT_FLOAT_EQ(turning.m_topRadius, 6.0f);
    EXPECT_FLOAT_EQ(turning.m_topRadiusSpeed, 0.08f);
    EXPECT_FLOAT_EQ(turning.m_baseRadius, 5.0f);
    EXPECT_FLOAT_EQ(turning.m_height, 6.5f);
    EXPECT_FLOAT_EQ(turning.m_heightSpeed, -0.1f);
    // From 5 to the limit of 245 takes 24 steps of 10.
    EXPECT_FLOAT_EQ(turning.m_alpha, 5.0f);
    EXPECT_FLOAT_EQ(turning.m_alphaMax, 245.0f);
    EXPECT_FLOAT_EQ(turning.m_alphaSpeed, 10.0f);
    EXPECT_EQ(turning.m_fadeOutFrame, 44);
    const CEffectPrim& rising = *prims[1];
    EXPECT_EQ(rising.m_primId, 13);
    EXPECT_EQ(rising.m_lifeTime, 55);
    EXPECT_FLOAT_EQ(rising.m_segAngle, 45.0f);
    EXPECT_FLOAT_EQ(rising.m_yawSpeed, 10.0f);
    EXPECT_FLOAT_EQ(rising.m_topRadius, 4.5f);
    EXPECT_FLOAT_EQ(rising.m_baseRadius, 4.5f);
    EXPECT_FLOAT_EQ(rising.m_heightSpeed, 2.5f);
    // The height speed of 2.5 falls by 5 / 55 per step and passes zero after 27.5 steps, half the
    // life. The cone grows in the first half and sinks back in the second.
    EXPECT_FLOAT_EQ(rising.m_heightAccel, -5.0f / 55.0f);
    EXPECT_FLOAT_EQ(rising.m_alpha, 160.0f);
    EXPECT_EQ(rising.m_fadeOutFrame, 37);
    for (const CEffectPrim* prim : prims) EXPECT_EQ(GroundMarkTextureName(*prim), "effect\\ring_blue.tga");
}

TEST_F(GroundMarkRoutinesTest, FlameRingsStackThreeConesTextureByVariant) {
    for (const uint8_t variant : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE(variant);
        CMorEffect& effect = Launch(45);
        effect.FlameRings(variant);
        const std::vector<CEffectPrim*> prims = Prims(effect);
        ASSERT_EQ(prims.size(), 3u);
        // The narrowest cone is the tallest; each one after it is one unit wider and lower.
        const float heights[] = {27.5f, 15.5f, 7.5f};
        for (size_t i = 0; i < 3; ++i) {
            const CEffectPrim& prim = *prims[i];
            EXPECT_EQ(prim.m_primId, 13);
            EXPECT_EQ(prim.m_lifeTime, 45);
            EXPECT_FLOAT_EQ(prim.m_yawSpeed, -3.0f);
            // Top radii run 4, 5, 6 and base radii 2.5, 3.5, 4.5, so each cone opens upwards by
            // 1.5.
            EXPECT_FLOAT_EQ(prim.m_topRadius, 4.0f + static_cast<float>(i));
            EXPECT_FLOAT_EQ(prim.m_baseRadius, 2.5f + static_cast<float>(i));
            EXPECT_FLOAT_EQ(prim.m_height, heights[i]);
            EXPECT_FLOAT_EQ(prim.m_rollSpeed, -0.5f);
            EXPECT_FLOAT_EQ(prim.m_alpha, 240.0f);
            EXPECT_EQ(GroundMarkTextureName(prim),
                      variant == 0 ? "effect\\magic_red.tga" : "effect\\ring_white.tga");
        }
    }
}

TEST_F(GroundMarkRoutinesTest, CurseFireIvyAndBigExplosionLaunchOneQuadEach) {
    CMorEffect& curse = Launch(30);
    curse.Curse();
    ASSERT_NE(curse.m_lastPrim, nullptr);
    EXPECT_EQ(curse.m_lastPrim->m_primId, 15);
    // A fixed life that ignores the duration of 30 given at launch.
    EXPECT_EQ(curse.m_lastPrim->m_lifeTime, 9999);
    EXPECT_FLOAT_EQ(curse.m_lastPrim->m_yawSpeed, 4.5f);
    // Negative y is up, so the quad hangs 30 units above the effect.
    EXPECT_FLOAT_EQ(curse.m_lastPrim->m_relPos.y, -30.0f);
    EXPECT_FLOAT_EQ(curse.m_lastPrim->m_width, 4.0f);
    EXPECT_FLOAT_EQ(curse.m_lastPrim->m_height, 4.0f);
    EXPECT_EQ(GroundMarkTextureName(*curse.m_lastPrim), "effect\\curse.bmp");

    CMorEffect& ivy = Launch(50);
    ivy.FireIvy();
    ASSERT_NE(ivy.m_lastPrim, nullptr);
    const CEffectPrim& leaf = *ivy.m_lastPrim;
    EXPECT_EQ(leaf.m_primId, 15);
    EXPECT_EQ(leaf.m_lifeTime, 50);
    EXPECT_EQ(leaf.m_flags, 0x140u);
    EXPECT_NE(leaf.m_renderFlags & 2, 0);
    EXPECT_FLOAT_EQ(leaf.m_width, 3.5f);
    // Depends on the duration: 50 frames give -0.5 here, and the zero-frame case has a test of its
    // own below.
    EXPECT_FLOAT_EQ(leaf.m_velocity.y, -0.5f);
    EXPECT_FLOAT_EQ(leaf.m_relPos.y, -5.0f);
    EXPECT_EQ(GroundMarkTextureName(leaf), "effect\\fire_ivy.bmp");

    CMorEffect& blast = Launch(30);
    blast.BigExplosion();
    ASSERT_NE(blast.m_lastPrim, nullptr);
    EXPECT_EQ(blast.m_lastPrim->m_primId, 14);
    // Far longer than the effect's duration of 30, so this life is the routine's own and not taken
    // from m_duration.
    EXPECT_EQ(blast.m_lastPrim->m_lifeTime, 250);
    EXPECT_FLOAT_EQ(blast.m_lastPrim->m_radius, 13.5f);
    EXPECT_FLOAT_EQ(blast.m_lastPrim->m_relPos.y, -10.0f);
    EXPECT_FLOAT_EQ(blast.m_lastPrim->m_yaw, 2.0f);
    EXPECT_FLOAT_EQ(blast.m_lastPrim->m_alpha, 100.0f);
    // The name has non-ASCII characters and is compared byte by byte, so this source must keep the
    // same encoding as the name the routine loads.
    EXPECT_EQ(GroundMarkTextureName(*blast.m_lastPrim), "effect\\대폭발.tga");
}

TEST_F(GroundMarkRoutinesTest, FireIvyOfAnEffectWithoutFramesDoesNotDivideByZero) {
    CMorEffect& ivy = Launch(0);
    ivy.FireIvy();
    ASSERT_NE(ivy.m_lastPrim, nullptr);
    // A float division by a zero duration would yield infinity or NaN, and both fail this
    // comparison.
    EXPECT_FLOAT_EQ(ivy.m_lastPrim->m_velocity.y, 0.0f);
}

TEST_F(GroundMarkRoutinesTest, LockOnLaunchesTwoShrinkingSightsAndFollowsTheOwner) {
    PlacePlayer(4.0f, -3.0f, 6.0f);
    CMorEffect& effect = Launch(40);
    effect.LockOn();
    const std::vector<CEffectPrim*> prims = Prims(effect);
    ASSERT_EQ(prims.size(), 2u);
    // The two sights differ only in their yaw, 0 and 45, which makes one an eighth of a turn ahead
    // of the other.
    for (size_t i = 0; i < 2; ++i) {
        const CEffectPrim& prim = *prims[i];
        EXPECT_EQ(prim.m_primId, 15);
        EXPECT_FLOAT_EQ(prim.m_yaw, i == 0 ? 0.0f : 45.0f);
        EXPECT_EQ(prim.m_lifeTime, 40);
        EXPECT_NE(prim.m_flags & 0x800u, 0u);
        EXPECT_FLOAT_EQ(prim.m_yawSpeed, 4.5f);
        EXPECT_FLOAT_EQ(prim.m_roll, 90.0f);
        // Shrinks by 1 per step until the change frame at 20, from 30 down to 10. The speeds
        // taking over from then on are zero, so the sight keeps that size.
        EXPECT_FLOAT_EQ(prim.m_width, 30.0f);
        EXPECT_FLOAT_EQ(prim.m_height, 30.0f);
        EXPECT_FLOAT_EQ(prim.m_widthSpeed, -1.0f);
        EXPECT_FLOAT_EQ(prim.m_heightSpeed, -1.0f);
        EXPECT_EQ(prim.m_changeFrame, 20);
        EXPECT_FLOAT_EQ(prim.m_chgWidthSpeed, 0.0f);
        EXPECT_FLOAT_EQ(prim.m_chgHeightAccel, 0.0f);
        EXPECT_EQ(prim.m_red, 250);
        EXPECT_EQ(prim.m_green, 150);
        EXPECT_EQ(prim.m_blue, 150);
        // The tint holds for 20 frames; then green and blue drop from 150 by 15 per step, ten
        // steps to zero, which leaves the red.
        EXPECT_EQ(prim.m_colorDelay, 20);
        EXPECT_EQ(prim.m_greenSpeed, -15);
        EXPECT_EQ(prim.m_blueSpeed, -15);
        EXPECT_EQ(GroundMarkTextureName(prim), "effect\\LockOn128.tga");
    }
    // Moving the owner between two calls shows that the position is updated on later frames too,
    // while the sights are launched just once. Height is left to the sloping map test below.
    PlacePlayer(8.0f, -3.0f, 2.0f);
    effect.m_stateCnt = 1;
    effect.LockOn();
    EXPECT_EQ(effect.GetPrimList().size(), 2u);
    EXPECT_FLOAT_EQ(effect.m_pos.x, 8.0f);
    EXPECT_FLOAT_EQ(effect.m_pos.z, 2.0f);
}

TEST_F(GroundMarkRoutinesTest, KingsGraceLaunchesFourGlowsAtTheQuarterTurns) {
    CMorEffect& effect = Launch(60);
    EXPECT_TRUE(effect.KingsGrace());
    const std::vector<CEffectPrim*> prims = Prims(effect);
    ASSERT_EQ(prims.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const CEffectPrim& prim = *prims[i];
        EXPECT_EQ(prim.m_primId, 171);
        EXPECT_EQ(prim.m_renderFlags, 5);
        EXPECT_EQ(prim.m_lifeTime, 60);
        EXPECT_EQ(prim.m_numTexture, 1);
        EXPECT_EQ(GroundMarkTextureName(prim), "effect\\lg_kings_grace.tga");
        const PrimLayer& layer = prim.m_layer[0];
        EXPECT_EQ(layer.state, 1);
        EXPECT_EQ(layer.alpha, 0);
        // 0, 90, 180 and 270: this slot is the one checked value that differs between the four
        // glows.
        EXPECT_FLOAT_EQ(layer.values[6], 90.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(layer.values[7], -8.0f);
        EXPECT_FLOAT_EQ(layer.values[0], 0.0f);
        EXPECT_FLOAT_EQ(layer.fvalue, 8.0f);
        EXPECT_EQ(layer.bytes[0], 1);
    }
    effect.m_stateCnt = 1;
    // Frame 1 is well inside the duration of 60, so the routine still reports that it goes on,
    // without launching again.
    EXPECT_TRUE(effect.KingsGrace());
    EXPECT_EQ(effect.GetPrimList().size(), 4u);
}

TEST_F(GroundMarkRoutinesTest, GroundFlashTimingAndColourByVariant) {
    // Variant 3 is the only row with earlier change and fade-out frames. Variants 4, 7 and 8 keep
    // the usual timing and differ in colour; 0 and 2 are white with the usual timing.
    struct {
        uint8_t variant;
        int32_t changeFrame, fadeOut, red, green, blue;
    } cases[] = {
        {0, 17, 40, 255, 255, 255}, {2, 17, 40, 255, 255, 255}, {3, 10, 30, 255, 255, 255},
        {4, 17, 40, 255, 140, 140}, {7, 17, 40, 250, 210, 140}, {8, 17, 40, 140, 140, 255},
    };
    for (const auto& c : cases) {
        // Without the cast a uint8_t would be printed as a character and the trace could not be
        // read.
        SCOPED_TRACE(static_cast<int>(c.variant));
        CMorEffect& effect = Launch(30);
        effect.GroundFlash(c.variant);
        ASSERT_EQ(effect.GetPrimList().size(), 1u);
        const CEffectPrim& prim = *effect.m_lastPrim;
        EXPECT_EQ(prim.m_primId, 15);
        // Fixed at 57, whatever the launched duration of 30 says.
        EXPECT_EQ(prim.m_lifeTime, 57);
        EXPECT_FLOAT_EQ(prim.m_widthSpeed, 1.5f);
        EXPECT_FLOAT_EQ(prim.m_heightAccel, 1.5f / 14.0f);
        EXPECT_FLOAT_EQ(prim.m_velocity.y, -0.5f);
        EXPECT_FLOAT_EQ(prim.m_roll, 90.0f);
        EXPECT_FLOAT_EQ(prim.m_relPos.y, -5.0f);
        EXPECT_EQ(prim.m_changeFrame, c.changeFrame);
        EXPECT_EQ(prim.m_fadeOutFrame, c.fadeOut);
        EXPECT_FLOAT_EQ(prim.m_chgWidthSpeed, 0.1f);
        EXPECT_FLOAT_EQ(prim.m_chgHeightAccel, 0.1f / 30.0f);
        EXPECT_EQ(prim.m_red, c.red);
        EXPECT_EQ(prim.m_green, c.green);
        EXPECT_EQ(prim.m_blue, c.blue);
        EXPECT_EQ(GroundMarkTextureName(prim), "effect\\fashasha.tga");
        effect.m_stateCnt = 1;
        effect.GroundFlash(c.variant);
        EXPECT_EQ(effect.GetPrimList().size(), 1u);
    }
}

}  // namespace

namespace {

constexpr int32_t kGroundMarkMapSize = 20;

// A 20 x 20 map whose ground rises by one unit for every five world units
// eastwards: the ground height at world x is -(50 + x) / 5 (y grows downwards).
class GroundMarkLockOnGroundTest : public GameModeMapFixture {
protected:
    // GroundFixture::SetUp is named directly, so the map services, effect memory, world and player
    // are all prepared here, and TearDown has to undo them by hand.
    void SetUp() override {
        GroundFixture::SetUp();
        ResetClientStateForTests();
        SetUpMapServices();
        // If this fails, GoogleTest skips the test body but still runs TearDown.
        ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
        testkit::GroundAttributeWriter slope(kGroundMarkMapSize, kGroundMarkMapSize);
        for (int32_t y = 0; y < kGroundMarkMapSize; ++y) {
            for (int32_t x = 0; x < kGroundMarkMapSize; ++x) {
                // Cell 12 goes from -12 at its west edge to -13 at its east edge, where cell 13
                // begins, so the slope has no steps. The 20 cells of five units cover world x from
                // -50 to 50.
                const auto west = static_cast<float>(-x);
                const auto east = static_cast<float>(-(x + 1));
                // Both corner pairs get the same west and east heights, which keeps the ground
                // level from north to south.
                slope.SetCell(x, y, {west, east, west, east}, 0);
            }
        }
        // The map has to be written before LoadWorld can read it.
        WriteFlatMap(kGroundMarkMapSize, kGroundMarkMapSize, slope);
        LoadWorld(m_mode);
        SetLiveGameMode(&m_mode);
        // Loading may leave the world without a player, and the test needs one to launch from.
        if (m_world->GetPlayer() == nullptr) m_world->CreatePlayer();
    }
    void TearDown() override {
        // Cleared first, so that the global pointer does not outlast m_mode, which dies with the
        // fixture.
        SetLiveGameMode(nullptr);
        TearDownMapServices();
        CEffectMemoryMgr::DestroyInstance();
        ResetClientStateForTests();
        CResourceCache::GetInstance().ReleaseAll();
        GroundFixture::TearDown();
    }

    CGameMode m_mode;
};

TEST_F(GroundMarkLockOnGroundTest, TheSightStaysOnTheGroundUnderAHigherOwner) {
    CPlayer* player = m_world->GetPlayer();
    ASSERT_NE(player, nullptr);
    // The owner stands 30 units above the ground at x = 10 (height -12).
    player->m_pos = C3dVector{10.0f, -42.0f, 0.0f};
    CMorEffect* effect = player->LaunchEffect(0, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(effect, nullptr);
    effect->m_duration = 40;
    effect->LockOn();
    // The sight lies 2 units above the ground at -12. Had it followed the owner at -42, the value
    // would be about 30 lower.
    EXPECT_NEAR(effect->m_pos.y, -12.0f - 2.0f, 1e-4f);
    // Moved east by 5 units: the ground is one unit higher.
    player->m_pos = C3dVector{15.0f, -42.0f, 0.0f};
    effect->m_stateCnt = 1;
    effect->LockOn();
    EXPECT_FLOAT_EQ(effect->m_pos.x, 15.0f);
    // Ground at x = 15 is -(50 + 15) / 5 = -13. The owner's own height did not change, so the step
    // from -14 to -15 can only come from reading the ground again on frame 1.
    EXPECT_NEAR(effect->m_pos.y, -13.0f - 2.0f, 1e-4f);
    EXPECT_EQ(effect->GetPrimList().size(), 2u);
}

}  // namespace
