#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "3dlib/C3dMath.h"
#include "actor/CPc.h"
#include "effect/CEffectMgr.h"
#include "effect/CParticle.h"
#include "effect/CRotateItemEffect.h"
#include "effect/CRotateLineEffect.h"
#include "effect/CStormKickEffect.h"
#include "effect/MapEffectFixture.h"

namespace {

using mapeffecttest::DrawnQuad;
using mapeffecttest::MapEffectTest;
using mapeffecttest::Projected;

// The effects stand at (0, 0, 100), 100 units in front of the camera, with the player at the origin.
class RotatingRingTest : public MapEffectTest {
protected:
    static constexpr float kRotatingRingZ = 100.0f;
    static constexpr int32_t kRotatingRingOwnerId = 7301;

    template <typename Effect>
    static void Start(Effect& effect, int32_t effectId) {
        effect.m_effectId = effectId;
        effect.m_pos = C3dVector{0.0f, 0.0f, kRotatingRingZ};
        effect.Init();
        effect.PlaySound();
    }
    // Logic steps as the manager runs them (no actor to follow).
    static void Steps(CEffect& effect, int32_t count) {
        for (int32_t step = 0; step < count; ++step) effect.Update(0);
    }
    CPc* AddRotatingRingOwner(float rotation) {
        auto* owner = new CPc();
        owner->m_id = kRotatingRingOwnerId;
        owner->m_pos = C3dVector{0.0f, 0.0f, kRotatingRingZ};
        owner->m_rotation = rotation;
        m_world.AddActor(owner);
        return owner;
    }
    static void ExpectCorner(const TLVERTEX& corner, float x, float y, float z) {
        EXPECT_NEAR(corner.x, x, 1e-4f);
        EXPECT_NEAR(corner.y, y, 1e-4f);
        EXPECT_NEAR(corner.z, z, 1e-4f);
    }
    static float RowLength(const C3dMatrix& matrix, int32_t row) {
        return std::sqrt(matrix.m[row][0] * matrix.m[row][0] + matrix.m[row][1] * matrix.m[row][1] +
                         matrix.m[row][2] * matrix.m[row][2]);
    }
};

// ---- Rotating item ----

TEST_F(RotatingRingTest, RotateItemWaitsFiveFramesThenSpinsWithThreeFadingCopies) {
    CRotateItemEffect item;
    Start(item, 984);
    ASSERT_EQ(item.GetParticles().size(), 4u);
    const CParticle& first = *item.GetParticles()[0];
    EXPECT_EQ(TextureName(&first), "유저인터페이스\\item\\쿠나이_독.bmp");
    EXPECT_EQ(first.GetArgb(), 0xFFFFC8FFu);
    EXPECT_EQ(first.destBlend, 6);
    EXPECT_FLOAT_EQ(first.scale, 2.5f);

    // Frames 0 to 4: unit quads at the effect position, nothing turns.
    Steps(item, 5);
    for (const CParticle* particle : item.GetParticles()) {
        EXPECT_FLOAT_EQ(particle->angle, 360.0f);
        EXPECT_TRUE(particle->matrix.IsIdentity());
        EXPECT_EQ(particle->pos, (C3dVector{0.0f, 0.0f, kRotatingRingZ}));
        EXPECT_EQ(particle->alpha, 255);
    }

    // Frame 5: the item moves 18 degrees on; the copies trail by 5, 10 and 15 degrees.
    Steps(item, 1);
    struct RotateItemExpected {
        int32_t angle;
        int32_t alpha;
    };
    const RotateItemExpected expected[4] = {{18, 255}, {13, 105}, {8, 80}, {3, 55}};
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const CParticle& particle = *item.GetParticles()[static_cast<size_t>(i)];
        EXPECT_FLOAT_EQ(particle.angle, static_cast<float>(expected[i].angle));
        EXPECT_EQ(particle.alpha, expected[i].alpha);
        EXPECT_NEAR(particle.offset.x, CosDeg(expected[i].angle) * 13.0f, 1e-4f);
        EXPECT_FLOAT_EQ(particle.offset.y, -8.0f);
        EXPECT_NEAR(particle.offset.z, SinDeg(expected[i].angle) * 13.0f, 1e-4f);
        // Scale 2.5 x turns x a move to the offset: the rows keep the scale and the move is the offset.
        EXPECT_NEAR(RowLength(particle.matrix, 0), 2.5f, 1e-4f);
        EXPECT_NEAR(RowLength(particle.matrix, 1), 2.5f, 1e-4f);
        EXPECT_NEAR(RowLength(particle.matrix, 2), 1.0f, 1e-4f);
        EXPECT_NEAR(particle.matrix.m[3][0], particle.offset.x, 1e-4f);
        EXPECT_NEAR(particle.matrix.m[3][1], -8.0f, 1e-4f);
        EXPECT_NEAR(particle.matrix.m[3][2], particle.offset.z, 1e-4f);
    }

    // The drawn frame: four quads blended by inverse source alpha with the alphas above.
    item.Render();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 4u);
    std::vector<uint32_t> alphas;
    for (const DrawnQuad& quad : drawn) {
        EXPECT_EQ(quad.destBlend, 6u);
        alphas.push_back(quad.vertices[0].diffuse >> 24);
    }
    std::sort(alphas.begin(), alphas.end());
    EXPECT_EQ(alphas, (std::vector<uint32_t>{55, 80, 105, 255}));
}

TEST_F(RotatingRingTest, RotateItemCopiesWrapPastZeroAndTheEffectEndsAtFrameSixty) {
    CRotateItemEffect item;
    Start(item, 984);
    // Frame 24 is the twentieth turn: 20 x 18 = 360, the item is back at 0.
    Steps(item, 25);
    const int32_t angles[4] = {0, 355, 350, 345};
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const CParticle& particle = *item.GetParticles()[static_cast<size_t>(i)];
        EXPECT_FLOAT_EQ(particle.angle, static_cast<float>(angles[i]));
        EXPECT_NEAR(std::hypot(particle.offset.x, particle.offset.z), 13.0f, 1e-3f);
        EXPECT_NEAR(particle.offset.z, SinDeg(angles[i]) * 13.0f, 1e-4f);
    }
    Steps(item, 34);
    EXPECT_TRUE(item.IsAlive());
    Steps(item, 1);
    EXPECT_EQ(item.m_frameCount, 60);
    EXPECT_FALSE(item.IsAlive());
    item.Release();
    EXPECT_TRUE(item.GetParticles().empty());
}

// ---- Ring bands ----

TEST_F(RotatingRingTest, RotateLineBuildsFourRingsWithTheLookOfItsId) {
    struct RotateLineLook {
        int32_t effectId;
        uint32_t rgb;
        int32_t destBlend;
        float firstRingWidth;
    };
    const RotateLineLook looks[] = {{986, 0x323232u, 6, 7.0f}, {1000, 0x6464FFu, 2, 10.0f}};
    for (const RotateLineLook& look : looks) {
        SCOPED_TRACE(look.effectId);
        CRotateLineEffect line;
        Start(line, look.effectId);
        ASSERT_EQ(line.GetParticles().size(), 84u);
        for (int32_t ring = 0; ring < 4; ++ring) {
            const CParticle& segment = *line.GetParticles()[static_cast<size_t>(ring * 21 + 3)];
            EXPECT_EQ(segment.subIndex, ring);
            EXPECT_EQ(segment.index, 3);
            EXPECT_FLOAT_EQ(segment.angle, 90.0f * static_cast<float>(ring));
            EXPECT_FLOAT_EQ(segment.scale, look.firstRingWidth - static_cast<float>(ring));
            EXPECT_EQ(segment.GetArgb(), (50u << 24) | look.rgb);
            EXPECT_EQ(segment.destBlend, look.destBlend);
            EXPECT_EQ(TextureName(&segment), "effect\\cloud11.tga");
        }
        line.Release();
    }
}

TEST_F(RotatingRingTest, RotateLineChainsItsSegmentsAndDrawsSegmentsOneToTwenty) {
    // One tilt per ring: 80 + 5, 80 + 20, 80 + 0, 80 + 7.
    ScriptRandom({5, 20, 21, 7});
    CRotateLineEffect line;
    Start(line, 986);
    EXPECT_EQ(RandomDraws(), 4u);
    Steps(line, 1);
    const std::vector<CParticle*>& segments = line.GetParticles();
    // Segment i of ring 0 runs 5 (i + 1) degrees ahead with sweep 30 + 3 (i + 1) and alpha 50 + (i + 1).
    const CParticle& segment1 = *segments[1];
    EXPECT_FLOAT_EQ(segment1.angle, 10.0f);
    EXPECT_EQ(std::bit_cast<int32_t>(segment1.userData[2]), 36);
    EXPECT_EQ(segment1.alpha, 52);
    EXPECT_EQ(segments[20]->alpha, 71);
    // Position angle of segment 1: 1 x trunc(36 / 21) + 10 = 11; segment 0's: 0 + 5.
    const float width = 7.0f;
    const float outward = width + CosDeg(85);
    const float upperY = -28.0f + 3.0f - SinDeg(85);
    ExpectCorner(segment1.corners[1], CosDeg(11) * outward, upperY, SinDeg(11) * outward);
    ExpectCorner(segment1.corners[3], CosDeg(11) * width, -28.0f, SinDeg(11) * width);
    ExpectCorner(segment1.corners[0], CosDeg(5) * outward, upperY, SinDeg(5) * outward);
    ExpectCorner(segment1.corners[2], CosDeg(5) * width, -28.0f, SinDeg(5) * width);
    // Segment 20: angle 105, sweep 93, 20 x trunc(93 / 21) + 105 = 185.
    ExpectCorner(segments[20]->corners[3], CosDeg(185) * width, -28.0f, SinDeg(185) * width);
    // Ring 3 (tilt 87): height 28 - 15 = 13, width 7 - 3 = 4; segment 0 at 270 + 5.
    ExpectCorner(segments[63]->corners[3], CosDeg(275) * 4.0f, -13.0f, SinDeg(275) * 4.0f);
    ExpectCorner(segments[63]->corners[1], CosDeg(275) * (4.0f + CosDeg(87)), -13.0f + 3.0f - SinDeg(87),
                 SinDeg(275) * (4.0f + CosDeg(87)));

    line.Render();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 80u);
    // Segment 1 of ring 0, found by its lower right corner: u from 0 to 1/21, v from 0 (top) to 1.
    const mapeffecttest::ScreenVertex lower =
        Projected(CosDeg(11) * width, -28.0f, SinDeg(11) * width + kRotatingRingZ);
    const auto first = std::find_if(drawn.begin(), drawn.end(), [&lower](const DrawnQuad& quad) {
        return std::fabs(quad.vertices[3].x - lower.x) < 0.05f &&
               std::fabs(quad.vertices[3].y - lower.y) < 0.05f;
    });
    ASSERT_NE(first, drawn.end());
    EXPECT_EQ(first->destBlend, 6u);
    EXPECT_EQ(first->vertices[0].diffuse, (52u << 24) | 0x323232u);
    EXPECT_FLOAT_EQ(first->vertices[0].tu, 0.0f);
    EXPECT_FLOAT_EQ(first->vertices[1].tu, 1.0f / 21.0f);
    EXPECT_FLOAT_EQ(first->vertices[0].tv, 0.0f);
    EXPECT_FLOAT_EQ(first->vertices[3].tv, 1.0f);
    // Every ring's u runs from 0 at segment 1 to 20/21 at segment 20, none reaches 1.
    float lowestU = 1.0f;
    float highestU = 0.0f;
    for (const DrawnQuad& quad : drawn) {
        lowestU = std::min(lowestU, quad.vertices[0].tu);
        highestU = std::max(highestU, quad.vertices[1].tu);
    }
    EXPECT_FLOAT_EQ(lowestU, 0.0f);
    EXPECT_FLOAT_EQ(highestU, 20.0f / 21.0f);
}

TEST_F(RotatingRingTest, RotateLineBrightensWidensFadesAndEndsAfterSixtyFrames) {
    CRotateLineEffect line;
    Start(line, 1000);
    const CParticle& segment0 = *line.GetParticles()[0];
    const CParticle& segment20 = *line.GetParticles()[20];
    // Ages 0 to 12 brighten the ring by 1 a frame.
    Steps(line, 13);
    EXPECT_EQ(segment0.alpha, 63);
    EXPECT_FLOAT_EQ(segment0.scale, 10.0f);
    // From age 13 the ring widens by 0.1 a frame, each later segment 0.1 more.
    Steps(line, 1);
    EXPECT_NEAR(segment0.scale, 10.1f, 1e-4f);
    EXPECT_NEAR(segment20.scale, 12.1f, 1e-4f);
    EXPECT_EQ(segment0.alpha, 63);
    // The sweep opens 3 a frame, each later segment 3 more: 30 + 3 x 14 + 60.
    EXPECT_EQ(std::bit_cast<int32_t>(segment20.userData[2]), 132);
    // Ages above 50 fade by 1 a frame; the sweep stops at 180.
    Steps(line, 37);
    EXPECT_EQ(std::bit_cast<int32_t>(segment20.userData[2]), 180);
    EXPECT_EQ(segment0.alpha, 63);
    Steps(line, 1);
    EXPECT_EQ(segment0.alpha, 62);
    Steps(line, 7);
    EXPECT_TRUE(line.IsAlive());
    Steps(line, 1);
    EXPECT_FALSE(line.IsAlive());
    line.Release();
}

// ---- Whirlwind ----

TEST_F(RotatingRingTest, StormKickFunnelLayersAreFlatSquaresNarrowingDownwards) {
    ScriptRandom({30});
    CStormKickEffect storm;
    Start(storm, 435);
    EXPECT_EQ(storm.m_duration, 100);
    // Ten funnel angles, then a tilt per ring of both ring sets.
    EXPECT_EQ(RandomDraws(), 18u);
    ASSERT_EQ(storm.GetFunnelParticles().size(), 10u);
    ASSERT_EQ(storm.GetRingParticles().size(), 168u);
    const CParticle& top = *storm.GetFunnelParticles()[0];
    EXPECT_EQ(TextureName(&top), "effect\\storm2.tga");
    EXPECT_EQ(top.GetArgb(), 0x003232FFu);
    // Top layer: radius 40, 51 above; corners at 30 + 270, + 180, + 0, + 90 degrees.
    ExpectCorner(top.corners[0], CosDeg(300) * 40.0f, -51.0f, SinDeg(300) * 40.0f);
    ExpectCorner(top.corners[1], CosDeg(210) * 40.0f, -51.0f, SinDeg(210) * 40.0f);
    ExpectCorner(top.corners[2], CosDeg(30) * 40.0f, -51.0f, SinDeg(30) * 40.0f);
    ExpectCorner(top.corners[3], CosDeg(120) * 40.0f, -51.0f, SinDeg(120) * 40.0f);
    // Layer 1: radius 40 - 2 x 2.0 = 36, 46 above, turned 45 degrees more.
    ExpectCorner(storm.GetFunnelParticles()[1]->corners[2], CosDeg(75) * 36.0f, -46.0f, SinDeg(75) * 36.0f);
    // Layer 9: radius 40 - 2 x 10.8 = 18.4, 6 above, start (405 + 30) mod 360 = 75.
    ExpectCorner(storm.GetFunnelParticles()[9]->corners[2], CosDeg(75) * 18.4f, -6.0f, SinDeg(75) * 18.4f);
    // The tilts of the ring sets: 80 + 30 % 21.
    EXPECT_EQ(std::bit_cast<int32_t>(storm.GetRingParticles()[0]->userData[1]), 89);

    ASSERT_EQ(storm.GetEvents().size(), 1u);
    EXPECT_EQ(storm.GetEvents()[0].soundName, "effect\\T_회오리차기.wav");
    EXPECT_EQ(storm.GetEvents()[0].frame, 5);
    storm.Release();
}

TEST_F(RotatingRingTest, StormKickFunnelTurnsBackwardsIntoNegativeAnglesAndFades) {
    ScriptRandom({30});  // each turn: 3 + 30 % 3 = 3 degrees
    CStormKickEffect storm;
    Start(storm, 435);
    const CParticle& top = *storm.GetFunnelParticles()[0];
    Steps(storm, 1);
    EXPECT_FLOAT_EQ(top.angle, 27.0f);
    EXPECT_EQ(top.alpha, 1);
    EXPECT_EQ(top.pos, (C3dVector{0.0f, 0.0f, kRotatingRingZ}));
    Steps(storm, 10);
    EXPECT_FLOAT_EQ(top.angle, -3.0f);
    // A turn about y by -3 degrees.
    EXPECT_NEAR(top.matrix.m[1][1], 1.0f, 1e-6f);
    EXPECT_NEAR(top.matrix.m[0][0], std::cos(-3.0f / 180.0f * kPi), 1e-5f);
    // Ages 0 to 40 fade in, to 41; held until age 60; then 1 less a frame.
    Steps(storm, 30);
    EXPECT_EQ(top.alpha, 41);
    Steps(storm, 20);
    EXPECT_EQ(top.alpha, 41);
    Steps(storm, 1);
    EXPECT_EQ(top.alpha, 40);

    // The funnel is drawn additive before the rings.
    storm.Render();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 10u + 160u);
    for (const DrawnQuad& quad : drawn) EXPECT_EQ(quad.destBlend, 2u);
    storm.Release();
}

TEST_F(RotatingRingTest, StormKickRingSetsByIdAndTheirAlphaRules) {
    struct StormKickRingCase {
        int32_t effectId;
        size_t segmentIndex;  // into the ring list: set * 84 + ring * 21 + segment
        float height;
        float width;
    };
    const StormKickRingCase cases[] = {
        {435, 0, 48.0f, 14.0f},
        {435, 84 + 63, 13.0f, 3.0f},
        {1223, 0, 28.0f, 10.0f},
        {1223, 84 + 63, 3.0f, 2.0f},
    };
    for (const StormKickRingCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        CStormKickEffect storm;
        Start(storm, c.effectId);
        const CParticle& segment = *storm.GetRingParticles()[c.segmentIndex];
        EXPECT_FLOAT_EQ(segment.speed, c.height);
        EXPECT_FLOAT_EQ(segment.scale, c.width);
        EXPECT_EQ(segment.alpha, 0);
        Steps(storm, 1);
        // Position angle: 0 x trunc(33 / 20) + start angle + 5; b = 1, no raise.
        const int32_t position = (static_cast<int32_t>(segment.angle)) % 360;
        const int32_t tilt = std::bit_cast<int32_t>(segment.userData[1]);
        ExpectCorner(segment.corners[3], CosDeg(position) * c.width, -c.height, SinDeg(position) * c.width);
        ExpectCorner(segment.corners[1], CosDeg(position) * (c.width + CosDeg(tilt)),
                     -c.height - SinDeg(tilt), SinDeg(position) * (c.width + CosDeg(tilt)));
        storm.Release();
    }

    CStormKickEffect whirlwind;
    Start(whirlwind, 435);
    CStormKickEffect rings;
    Start(rings, 1223);
    EXPECT_TRUE(whirlwind.GetEvents().size() == 1u && rings.GetEvents().empty());
    EXPECT_TRUE(rings.GetFunnelParticles().empty());
    EXPECT_EQ(rings.m_duration, 60);
    const CParticle& fast = *rings.GetRingParticles()[5];
    const CParticle& slow = *whirlwind.GetRingParticles()[5];
    // 435: 1 a frame while younger than 12; 1223: 3 a frame to age 30, then 3 less.
    Steps(whirlwind, 12);
    Steps(rings, 12);
    EXPECT_EQ(slow.alpha, 12);
    EXPECT_EQ(fast.alpha, 36);
    EXPECT_FLOAT_EQ(fast.angle, 60.0f);  // segment 5 of ring 0 started at 0 and turns 5 a frame
    Steps(whirlwind, 39);
    Steps(rings, 19);
    EXPECT_EQ(slow.alpha, 12);
    EXPECT_EQ(fast.alpha, 93);
    Steps(whirlwind, 1);
    Steps(rings, 1);
    EXPECT_EQ(slow.alpha, 11);
    EXPECT_EQ(fast.alpha, 90);
    Steps(rings, 27);
    EXPECT_TRUE(rings.IsAlive());
    Steps(rings, 1);
    EXPECT_FALSE(rings.IsAlive());
    whirlwind.Release();
    rings.Release();
}

TEST_F(RotatingRingTest, StormKickSpinsItsOwnerForFortyEightFrames) {
    CPc* owner = AddRotatingRingOwner(350.0f);
    CStormKickEffect storm;
    storm.SetOwner(kRotatingRingOwnerId);
    Start(storm, 1223);
    Steps(storm, 1);
    EXPECT_FLOAT_EQ(owner->m_rotation, 20.0f);  // 380 - 360
    Steps(storm, 46);
    EXPECT_FLOAT_EQ(owner->m_rotation, 320.0f);  // 350 + 47 x 30 - 4 x 360
    Steps(storm, 1);
    EXPECT_FLOAT_EQ(owner->m_rotation, 350.0f);  // 48 turns of 30 degrees: four whole turns
    Steps(storm, 5);
    EXPECT_FLOAT_EQ(owner->m_rotation, 350.0f);
    storm.Release();

    // Without its owner it plays all the same.
    CStormKickEffect orphan;
    orphan.SetOwner(kRotatingRingOwnerId + 1);
    Start(orphan, 435);
    Steps(orphan, 3);
    EXPECT_EQ(orphan.m_frameCount, 3);
    orphan.Release();
}

TEST_F(RotatingRingTest, LaunchedThroughTheManagerTheyRunAndDraw) {
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    CEffectMgr& manager = *CEffectMgr::GetInstance();
    auto* item =
        dynamic_cast<CRotateItemEffect*>(manager.LaunchEffect(0, 984, 0.0f, 0.0f, 100.0f, 0, -1, false));
    auto* line =
        dynamic_cast<CRotateLineEffect*>(manager.LaunchEffect(0, 1000, 0.0f, 0.0f, 100.0f, 0, -1, false));
    auto* storm =
        dynamic_cast<CStormKickEffect*>(manager.LaunchEffect(0, 435, 0.0f, 0.0f, 100.0f, 0, -1, false));
    ASSERT_NE(item, nullptr);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(storm, nullptr);
    EXPECT_EQ(line->m_effectId, 1000);
    EXPECT_EQ(storm->GetEvents().size(), 1u);
    manager.ProcessAll();
    manager.RenderAll();
    EXPECT_EQ(DrawFrame().size(), 4u + 80u + 10u + 160u);
    // The 61st pass finds the two 60-frame effects over.
    for (int32_t step = 1; step <= 60; ++step) manager.ProcessAll();
    manager.FlushDeletes();
    EXPECT_EQ(manager.FindEffect(0, 984), nullptr);
    EXPECT_EQ(manager.FindEffect(0, 1000), nullptr);
    EXPECT_EQ(manager.FindEffect(0, 435), storm);
    CEffectMgr::DestroyInstance();
}

}  // namespace
