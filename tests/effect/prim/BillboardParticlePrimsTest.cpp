/*
 * Checks the primitive kinds 150, 151, 155, 157 and 170 in two halves: Process steps the numbers
 * held in a primitive's layers, and RenderFaces turns those numbers into submitted faces or, for
 * kind 151, into launched effects. Many drawing tests fill the layer fields by hand and skip
 * Process, so each half is tested alone. Steps that use chance get their numbers from
 * ScriptRandom, which makes spawn points and headings exact. Expected squares are built relative
 * to the owner effect and projected from its position. Height is negative y, with the ground at y
 * 0.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "3dlib/C3dMath.h"
#include "world/CWorld.h"
#include "PrimFixture.h"
#include "actor/CPc.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/BillboardParticlePrims.h"
#include "effect/prim/CEffectPrim.h"
#include "platform/RenderStates.h"

// The owner effect stands 100 units in front of the camera and outlives
// every primitive of these tests.
class BillboardParticlePrimsTest : public primtest::PrimTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, since the two lines after it write to its m_effect.
        PrimTest::SetUp();
        m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        m_effect->m_duration = 100000;
    }
    // A primitive of `primId` with layer 0 switched on.
    CEffectPrim* MakeParticles(int32_t primId) {
        CEffectPrim* prim = MakePrim(primId);
        // Outlasts the longest run here, 311 frames, so a layer that goes off does so by its own
        // rule and not because the primitive's time ran out.
        prim->m_lifeTime = 1000;
        prim->m_layer[0].state = 1;
        return prim;
    }
    CPc* AddEmitterTarget(uint32_t aid) {
        auto* target = new CPc();
        target->m_id = static_cast<int32_t>(aid);
        m_world.AddActor(target);
        return target;
    }
    // An emitter ready to launch: strong, young and its point above the ground.
    CEffectPrim* MakeReadyEmitter(float targetId) {
        // Each value here passes one launch condition with room to spare, so a test can break a
        // single one and know which condition stopped the launch. No Process call is needed before
        // drawing.
        CEffectPrim* prim = MakeParticles(151);
        PrimLayer& layer = prim->m_layer[0];
        layer.frame = 10;
        layer.values[13] = 20.0f;
        layer.values[10] = targetId;
        layer.point[2] = C3dVector{5.0f, -25.0f, 0.0f};
        return prim;
    }
    // Effects pile up on the one player for the length of a test, so loops that launch the same id
    // repeatedly must compare with a count taken before.
    size_t PlayerEffects(int32_t effectId) const { return m_world.GetPlayer()->CountEffects(effectId); }
};

namespace {

// The same point SetUp gives the owner effect. Layer points are relative to it, so expected
// corners get it added before they are projected.
const C3dVector kBillboardTestOrigin{0.0f, 0.0f, 100.0f};

uint32_t BillboardTestColor(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
    // Nothing is masked, so each part must lie in 0 to 255 or it spills into its neighbour. For
    // example (90, 255, 50, 50) gives 0x5AFF3232.
    return alpha << 24 | red << 16 | green << 8 | blue;
}

// The square of half-diagonal s at the corners 45, 135, 225 and 315 degrees,
// turned by the camera angles (yaw, pitch), around `at`.
std::array<C3dVector, 4> BillboardTestSquare(int16_t yaw, int16_t pitch, float s, const C3dVector& at,
                                             float spread = 1.0f) {
    std::array<C3dVector, 4> c{};
    const std::array<int32_t, 4> angles{45, 135, 225, 315};
    for (size_t i = 0; i < c.size(); ++i)
        c[i] = C3dVector{CosDeg(angles[i]) * s, 0.0f, SinDeg(angles[i]) * s};
    // Turns the four corners in place while they are still centred on zero. Adding the position
    // first would swing the square around the origin instead of around its own centre.
    RotateCorners(c[0], c[1], c[2], c[3], yaw, pitch);
    // The spread also scales before the move, so a spread of 1.1 enlarges the square by a tenth
    // and leaves its centre on `at`.
    for (C3dVector& corner : c) corner = corner * spread + at;
    return c;
}

// Faces (A, B, C) and (D, C, A) of the quad, drawn in front of everything.
void ExpectBillboardQuad(const std::vector<primtest::SubmittedFace>& faces, size_t first,
                         const std::array<C3dVector, 4>& quad, uint32_t color, bool additive) {
    // Stops this helper before it indexes past the end. It returns to the caller only, so the rest
    // of the calling test still runs.
    ASSERT_GE(faces.size(), first + 2);
    // Corner numbers of the two triangles. They share the edge between corners 2 and 0, and the
    // second one starts at corner 3.
    const std::array<std::array<size_t, 3>, 2> order{{{0, 1, 2}, {3, 2, 0}}};
    for (size_t f = 0; f < 2; ++f) {
        const primtest::SubmittedFace& face = faces[first + f];
        EXPECT_EQ(face.destBlend, additive ? platform::Blend::One : platform::Blend::InvSrcAlpha);
        for (size_t v = 0; v < 3; ++v) {
            const C3dVector world = quad[order[f][v]] + kBillboardTestOrigin;
            const mapeffecttest::ScreenVertex expected = mapeffecttest::Projected(world.x, world.y, world.z);
            EXPECT_NEAR(face.vertices[v].x, expected.x, 0.02f);
            EXPECT_NEAR(face.vertices[v].y, expected.y, 0.02f);
            // Depth and rhw are fixed numbers here, not the projected ones, so only x and y are
            // compared with the projection.
            EXPECT_FLOAT_EQ(face.vertices[v].z, 0.000000001f);
            EXPECT_FLOAT_EQ(face.vertices[v].rhw, 1.0f);
            EXPECT_EQ(face.vertices[v].diffuse, color);
        }
    }
}

}  // namespace

// ---- 155 and 170: flyers ----

TEST_F(BillboardParticlePrimsTest, SteeredAngleTurnsTheShorterWayAndTellsWhenItArrives) {
    struct SteerRow {
        float current;
        float target;
        float expected;
        bool reached;
    };
    // The step is 2 in every row and may overshoot: 10 passes 9, lands on 8 and counts as arrived.
    // From -58 the goal 300 is taken as -60 and hit exactly, so equality counts too. The result
    // -60 is left negative, which means wrapping is up to the caller.
    const std::array<SteerRow, 7> rows{{
        {10.0f, 5.0f, 8.0f, false},
        {10.0f, 9.0f, 8.0f, true},
        {50.0f, 100.0f, 52.0f, false},
        {99.0f, 100.0f, 101.0f, true},
        {250.0f, 50.0f, 252.0f, true},  // 200 above: up, and "reached" at once
        {5.0f, 300.0f, 3.0f, false},    // 295 below: down toward 300 - 360
        {-58.0f, 300.0f, -60.0f, true},
    }};
    for (const SteerRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.current << " -> " << row.target);
        // The angle is moved in place through the argument, and the row is const, so a copy is
        // needed.
        float current = row.current;
        EXPECT_EQ(SteerBillboardAngle(current, row.target, 2.0f), row.reached);
        EXPECT_FLOAT_EQ(current, row.expected);
    }
}

TEST_F(BillboardParticlePrimsTest, FlyersDrawNewHeadingsAroundTheirBaseAndFlyAlongThem) {
    // Both new targets come from the same draw of 7. For 155 the second is 0 - 45 + 7 = -38,
    // stored wrapped as 322; for 170 it is 0 + 7 = 7.
    struct FlyerRow {
        int32_t primId;
        float newTarget0;  // base 90
        float newTarget1;  // base 0
    };
    // rand() gives 7: 155 draws base - 45 + 7 % 91, 170 base + 7 % 360.
    const std::array<FlyerRow, 2> rows{{{155, 52.0f, 322.0f}, {170, 97.0f, 7.0f}}};
    for (const FlyerRow& row : rows) {
        SCOPED_TRACE(row.primId);
        ScriptRandom({7});
        CEffectPrim* prim = MakeParticles(row.primId);
        PrimLayer& layer = prim->m_layer[0];
        layer.size = 2.0f;
        // Each flyer owns five values in the order base, heading target, heading, climb target,
        // climb. Flyer 0 uses 0 to 4 and flyer 1 uses 5 to 9, which stay at zero here.
        layer.values[0] = 90.0f;   // flyer 0: base
        layer.values[1] = 100.0f;  // heading target, 200 below the heading: reached at once
        layer.values[2] = 300.0f;
        layer.values[3] = 175.0f;  // climb target below the climb: falls by 1
        layer.values[4] = 185.0f;
        ASSERT_TRUE(Process(*prim));
        // The target is redrawn in the very step that reaches it, while the heading itself still
        // makes its move of 2 from 300 to 302.
        EXPECT_FLOAT_EQ(layer.values[1], row.newTarget0);
        EXPECT_FLOAT_EQ(layer.values[2], 302.0f);
        EXPECT_FLOAT_EQ(layer.values[4], 184.0f);
        // Flyer 1 starts at 0 on its target: one step down reaches it, and the
        // angles below 0 are wrapped once; its new climb target is 175 + 7.
        EXPECT_FLOAT_EQ(layer.values[6], row.newTarget1);
        // From 0 the heading steps down to -2 and is stored as 358; the climb steps down to -1 and
        // is stored as 359.
        EXPECT_FLOAT_EQ(layer.values[7], 358.0f);
        EXPECT_FLOAT_EQ(layer.values[8], 182.0f);
        EXPECT_FLOAT_EQ(layer.values[9], 359.0f);
        // Flyer 0 climbs with -sin, flyer 1 with +sin.
        EXPECT_NEAR(layer.point[2].x, 2.0f * CosDeg(302), 1e-5f);
        // The points are computed from the angles after this frame's step, 302 and 184, not from
        // the starting 300 and 185.
        EXPECT_NEAR(layer.point[2].y, -2.0f * SinDeg(184), 1e-5f);
        EXPECT_NEAR(layer.point[2].z, 2.0f * SinDeg(302), 1e-5f);
        EXPECT_NEAR(layer.point[0].x, 2.0f * CosDeg(358), 1e-5f);
        EXPECT_NEAR(layer.point[0].y, 2.0f * SinDeg(359), 1e-5f);
        EXPECT_NEAR(layer.point[0].z, 2.0f * SinDeg(358), 1e-5f);
    }
}

TEST_F(BillboardParticlePrimsTest, FlyersFadeInHoldAndFadeOutUntilTheLayerGoesOff) {
    // The two flyers keep separate alphas in values 12 and 13. Starting one at 0 and the other at
    // 100 shows both the plain rise and the cap at 255.
    struct FadeRow {
        int32_t primId;
        int32_t frames;
        float alpha0;  // from 0
        float alpha1;  // from 100
        uint8_t state;
    };
    // For 155 the rise ends at 9 x 25 = 225, holds through frame 20, then loses 3 a frame: 75
    // frames later, at 95, it is 0. One frame on the layer goes off although flyer 1 still has 27,
    // so flyer 0 decides the end. For 170 the hold lasts through frame 60.
    const std::array<FadeRow, 8> rows{{
        {155, 9, 225.0f, 255.0f, 1},
        {155, 20, 225.0f, 255.0f, 1},
        {155, 21, 222.0f, 252.0f, 1},
        {155, 95, 0.0f, 30.0f, 1},
        {155, 96, 0.0f, 27.0f, 0},
        {170, 49, 255.0f, 255.0f, 1},
        {170, 60, 255.0f, 255.0f, 1},
        {170, 61, 252.0f, 252.0f, 1},
    }};
    for (const FadeRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.primId << " after " << row.frames);
        CEffectPrim* prim = MakeParticles(row.primId);
        prim->m_layer[0].values[13] = 100.0f;
        ASSERT_TRUE(Process(*prim, row.frames));
        EXPECT_FLOAT_EQ(prim->m_layer[0].values[12], row.alpha0);
        EXPECT_FLOAT_EQ(prim->m_layer[0].values[13], row.alpha1);
        EXPECT_EQ(prim->m_layer[0].state, row.state);
    }
}

TEST_F(BillboardParticlePrimsTest, FlyersAreDrawnAsCameraFacingSquaresInTheirColourMode) {
    struct LookRow {
        uint8_t mode;
        size_t faces;
    };
    // Modes 0 and 1 draw each flyer twice, a faint white square and then a coloured one, so 2
    // flyers x 2 squares x 2 faces = 8. Mode 2 draws one square per flyer, hence 4.
    const std::array<LookRow, 3> rows{{{1, 8}, {2, 4}, {0, 8}}};
    const C3dVector flyer0{5.0f, -10.0f, 0.0f};
    for (const LookRow& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        CEffectPrim* prim = MakeParticles(155);
        PrimLayer& layer = prim->m_layer[0];
        // The camera step of the default view: yaw 0 and pitch 0 give 360 and 90.
        prim->m_layer[0].viewAngle = 360;
        // Yaw sits in layer 0 and pitch in layer 1, and together they turn the squares of both
        // flyers. They are set by hand because no Process call runs before this drawing.
        prim->m_layer[1].viewAngle = 90;
        layer.fvalue = 3.0f;
        layer.point[2] = flyer0;
        layer.point[0] = C3dVector{-5.0f, -10.0f, 0.0f};
        layer.values[12] = 90.0f;
        layer.values[13] = -30.0f;
        layer.bytes[0] = row.mode;
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), row.faces);
        const std::array<C3dVector, 4> c = BillboardTestSquare(360, 90, 3.0f, flyer0);
        if (row.mode == 2) {
            // Mode 2 takes the corners in another order, which mirrors the texture but covers the
            // same square.
            ExpectBillboardQuad(faces, 0, {c[1], c[0], c[3], c[2]}, BillboardTestColor(90, 255, 255, 255),
                                true);
            EXPECT_EQ(faces[2].vertices[0].diffuse >> 24, 0u);  // flyer 1's negative alpha drawn as 0
            continue;
        }
        // The white square is alpha blended at a third of the flyer's alpha, 90 / 3 = 30, and
        // comes before the additive one at the full 90.
        ExpectBillboardQuad(faces, 0, c, BillboardTestColor(30, 255, 255, 255), false);
        ExpectBillboardQuad(
            faces, 2, c,
            row.mode == 1 ? BillboardTestColor(90, 255, 50, 50) : BillboardTestColor(90, 50, 50, 255), true);
        // Faces 0 to 3 belong to flyer 0, so face 6 opens flyer 1's coloured square. Its alpha of
        // -30 is held at 0, and the faces are still submitted.
        EXPECT_EQ(faces[6].vertices[0].diffuse >> 24, 0u);
    }
    // 170 draws with the same drawing.
    EXPECT_NE(GetPrimKindTable().GetDrawing(170), nullptr);
    // The check for null before this one matters, as two missing drawings would also compare
    // equal.
    EXPECT_EQ(GetPrimKindTable().GetDrawing(170), GetPrimKindTable().GetDrawing(155));
}

// ---- 150: sparkles ----

TEST_F(BillboardParticlePrimsTest, SparklesFadeByHeightAndSkipThoseBelowTheGround) {
    CEffectPrim* prim = MakeParticles(150);
    PrimLayer& layer = prim->m_layer[0];
    layer.fvalue = 0.0f;       // the first corner lies on the sparkle itself
    layer.point[2].y = -2.0f;  // A: 50
    layer.point[0].y = -6.0f;  // B: (-6 + 4) * 15 + 50 = 20
    layer.point[3].y = -0.2f;  // C: -100 * -0.2 = 20
    layer.point[1].y = 0.1f;   // D: below the ground, not drawn
    // Percentages read as signed bytes times 2.57, low 8 bits: 100 gives 257, that is 1.
    layer.bytes[10] = 100;
    // 99 x 2.57 is 254.43, cut to 254, and 50 x 2.57 is 128.5, cut to 128. At 100 the product 257
    // no longer fits in 8 bits and leaves 1.
    layer.bytes[11] = 99;
    layer.bytes[12] = 50;
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    // Three sparkles with two faces each. They are drawn in the order A, B, C, so faces 0, 2 and 4
    // are the first of each.
    ASSERT_EQ(faces.size(), 6u);
    EXPECT_EQ(faces[0].vertices[0].diffuse, BillboardTestColor(50, 1, 254, 128));
    EXPECT_EQ(faces[2].vertices[0].diffuse >> 24, 20u);
    EXPECT_EQ(faces[4].vertices[0].diffuse >> 24, 20u);
    EXPECT_EQ(faces[0].destBlend, platform::Blend::One);
    // Far above the ground the alpha would be negative: drawn with 0.
    layer.point[2].y = -10.0f;
    // (-10 + 4) x 15 + 50 = -40, which is held at 0. Without that limit the negative number would
    // corrupt the packed colour.
    EXPECT_EQ(RenderFaces(*prim)[0].vertices[0].diffuse >> 24, 0u);
}

TEST_F(BillboardParticlePrimsTest, SparklesRiseDriftAndRespawnLowOnceHighEnough) {
    struct RespawnRow {
        uint8_t blue;  // non-zero: sparkle A respawns in the narrow box
        float spawnX;  // from rand() 30
    };
    const std::array<RespawnRow, 2> rows{{{0, 8.0f}, {1, -7.0f}}};  // 30 % 45 - 22 and 30 % 25 - 12
    for (const RespawnRow& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.blue));
        // One respawn uses the three numbers in this order: x, height, z.
        ScriptRandom({30, 12, 7});
        CEffectPrim* prim = MakeParticles(150);
        PrimLayer& layer = prim->m_layer[0];
        layer.word = 10;  // scale 1
        layer.size = 1.0f;
        layer.spin = 90;
        layer.bytes[12] = row.blue;
        for (const size_t pair : {size_t{0}, size_t{1}}) {
            layer.values[2 * pair] = 90.0f;
            layer.values[2 * pair + 1] = 300.0f;
        }
        // Half a unit short of the respawn height of 8. The first frame carries it to -8.5 without
        // a respawn, and the second finds it too high.
        layer.point[2] = C3dVector{0.0f, -7.5f, 0.0f};
        ASSERT_TRUE(Process(*prim));
        // Above the ground: it drifts by 0.01 sin of its pairs' angles (91 after their step) and rises.
        EXPECT_FLOAT_EQ(layer.point[2].x, 0.01f * SinDeg(91));
        EXPECT_FLOAT_EQ(layer.point[2].z, 0.01f * SinDeg(91));
        EXPECT_FLOAT_EQ(layer.point[2].y, -8.5f);
        EXPECT_FLOAT_EQ(layer.point[0].y, -1.0f);  // B on the ground only rises
        // Counting from here proves that only sparkle A respawns in the second frame: three draws
        // are one spawn point, and the other sparkles are still near the ground.
        const size_t drawsBefore = RandomDraws();
        ASSERT_TRUE(Process(*prim));
        // Above 8 x scale: respawned at (x, 12, 7 % 11 - 5 = 2) turned by 90 degrees, then risen by 1.
        EXPECT_EQ(RandomDraws(), drawsBefore + 3);
        EXPECT_NEAR(layer.point[2].x, row.spawnX * CosDeg(90) - 2.0f * SinDeg(90), 1e-5f);
        EXPECT_NEAR(layer.point[2].z, 2.0f * CosDeg(90) + row.spawnX * SinDeg(90), 1e-5f);
        // The spawn height 12 is below the ground and the same frame already lifts it by 1. The
        // sparkle therefore stays undrawn until it has risen past y 0.
        EXPECT_FLOAT_EQ(layer.point[2].y, 11.0f);
    }
}

// ---- 157: falling ball ----

TEST_F(BillboardParticlePrimsTest, BallFallsToTheGroundOnItsCircleThenFadesOut) {
    struct BallRow {
        int32_t frames;
        int16_t alpha;
        float y;
        uint8_t state;
    };
    // +25 while the frame is below 10; -15 a frame once on the ground (y 0 or more).
    const std::array<BallRow, 7> rows{{{1, 25, -3.0f, 1},
                                       {3, 75, 1.0f, 1},
                                       {4, 85, 1.0f, 1},
                                       {9, 135, 1.0f, 1},
                                       {10, 120, 1.0f, 1},
                                       {18, 0, 1.0f, 1},
                                       {19, 0, 1.0f, 0}}};
    // Starting at y -5 with a fall of 2 a frame, the ball lands at 1 in frame 3 and stays there,
    // not pulled back to 0. That frame still ends at 75, as the fade starts one frame later: 75 +
    // 25 - 15 = 85. From frame 10 only the loss is left, and 135 - 9 x 15 = 0 at frame 18. The
    // layer goes off one frame after that.
    for (const BallRow& row : rows) {
        SCOPED_TRACE(row.frames);
        CEffectPrim* prim = MakeParticles(157);
        PrimLayer& layer = prim->m_layer[0];
        layer.size = 2.0f;
        layer.spin = 90;
        layer.values[0] = 10.0f;
        layer.point[0].y = -5.0f;
        ASSERT_TRUE(Process(*prim, row.frames));
        EXPECT_EQ(layer.alpha, row.alpha);
        EXPECT_FLOAT_EQ(layer.point[0].y, row.y);
        EXPECT_EQ(layer.state, row.state);
        // The spin of 90 is the angle on the circle and values[0] its radius, so the ball stands
        // at z 10 with x near zero.
        EXPECT_FLOAT_EQ(layer.point[0].x, CosDeg(90) * 10.0f);
        EXPECT_FLOAT_EQ(layer.point[0].z, 10.0f);
    }
    CEffectPrim* bright = MakeParticles(157);
    bright->m_layer[0].alpha = 250;
    bright->m_layer[0].point[0].y = 3.0f;
    ASSERT_TRUE(Process(*bright));
    // The order of the cap and the loss shows here: subtracting first would give 260, capped to
    // 255.
    EXPECT_EQ(bright->m_layer[0].alpha, 240);  // 275 held at 255, then -15 on the ground
}

TEST_F(BillboardParticlePrimsTest, BallIsDrawnInItsColourWithARedRimInEveryMode) {
    struct BallLookRow {
        uint8_t mode;
        size_t faces;
    };
    // Mode 1 draws the coloured square and then the rim, 4 faces. Mode 5 has no colour square, so
    // only the rim's 2 faces are left.
    const std::array<BallLookRow, 2> rows{{{1, 4}, {5, 2}}};
    const C3dVector ball{4.0f, -6.0f, 2.0f};
    for (const BallLookRow& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        CEffectPrim* prim = MakeParticles(157);
        PrimLayer& layer = prim->m_layer[0];
        prim->m_layer[0].viewAngle = 360;
        prim->m_layer[1].viewAngle = 90;
        layer.alpha = 120;
        layer.fvalue = 4.0f;
        layer.point[0] = ball;
        layer.bytes[0] = row.mode;
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), row.faces);
        if (row.mode == 1)
            ExpectBillboardQuad(faces, 0, BillboardTestSquare(360, 90, 4.0f, ball),
                                BillboardTestColor(120, 255, 160, 160), true);
        // The rim comes last in both modes, so its first face is counted back from the end. It is
        // the same square widened by a tenth, with the ball's own alpha.
        ExpectBillboardQuad(faces, row.faces - 2, BillboardTestSquare(360, 90, 4.0f, ball, 1.1f),
                            BillboardTestColor(120, 255, 1, 1), true);
    }
}

// ---- 151: effect emitter ----

TEST_F(BillboardParticlePrimsTest, EmitterCirclesTheOwnerTwentyFiveUnitsUp) {
    struct CircleRow {
        uint8_t choice;
        int32_t degrees;  // 6 k
    };
    // Frame 15: k = 15, or 60 - 15 = 45 the other way round.
    const std::array<CircleRow, 2> rows{{{0, 90}, {1, 270}}};
    for (const CircleRow& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.choice));
        CEffectPrim* prim = MakeParticles(151);
        PrimLayer& layer = prim->m_layer[0];
        layer.bytes[0] = row.choice;
        layer.point[1].x = 5.0f;  // radius 5 (5.75 after 15 frames)
        m_effect->m_pos = C3dVector{10.0f, 0.0f, 90.0f};
        ASSERT_TRUE(Process(*prim, 15));
        // The primitive follows the owner's new place, while the circling point stays relative to
        // it: the owner's 10 and 90 do not appear in point[2].
        EXPECT_EQ(prim->m_pos, C3dVector(10.0f, 0.0f, 90.0f));
        EXPECT_FLOAT_EQ(layer.point[2].x, SinDeg(row.degrees) * 5.0f);
        EXPECT_FLOAT_EQ(layer.point[2].y, -25.0f);
        EXPECT_FLOAT_EQ(layer.point[2].z, CosDeg(row.degrees) * 5.0f);
        // Puts the owner back so that the next row creates its primitive from the usual position.
        m_effect->m_pos = kBillboardTestOrigin;
    }
}

TEST_F(BillboardParticlePrimsTest, EmitterStrengthRisesForTenFramesAndWanesAfterItsSpan) {
    struct StrengthRow {
        uint8_t choice;
        int32_t frames;
        float strength;
    };
    // +20 for frames 1..10; -5 a frame after 270 (choice 0 or below as a signed byte) or after 90.
    const std::array<StrengthRow, 6> rows{{{0, 10, 200.0f},
                                           {0, 270, 200.0f},
                                           {0, 271, 195.0f},
                                           {1, 91, 195.0f},
                                           {200, 91, 200.0f},
                                           {0, 311, 0.0f}}};
    // The byte 200 reads as -56 when signed, so it gets the long span and is still at full
    // strength after 91 frames. At frame 311 the loss would be 41 x 5 = 205, more than the 200
    // there is, and the strength stops at 0.
    for (const StrengthRow& row : rows) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(row.choice) << " after " << row.frames);
        CEffectPrim* prim = MakeParticles(151);
        prim->m_layer[0].bytes[0] = row.choice;
        ASSERT_TRUE(Process(*prim, row.frames));
        EXPECT_FLOAT_EQ(prim->m_layer[0].values[13], row.strength);
    }
}

TEST_F(BillboardParticlePrimsTest, EmitterLaunchesAnEffectOnThePlayerAtItsPointInEveryDrawnFrame) {
    struct LaunchRow {
        uint8_t choice;
        int32_t effectId;
    };
    const std::array<LaunchRow, 2> rows{{{0, 850}, {1, 932}}};
    for (const LaunchRow& row : rows) {
        SCOPED_TRACE(row.effectId);
        CEffectPrim* prim = MakeReadyEmitter(static_cast<float>(kPlayerAid));
        prim->m_layer[0].bytes[0] = row.choice;
        // The emitter submits no faces of its own. The launch is a side effect of drawing, so this
        // call is what creates the effect counted next.
        EXPECT_TRUE(RenderFaces(*prim).empty());
        ASSERT_EQ(PlayerEffects(row.effectId), 1u);
        const CMorEffect* launched = m_world.GetPlayer()->GetEffectList().back();
        EXPECT_EQ(launched->GetEffectId(), row.effectId);
        // The launched effect receives the emitter's point as its parameter, still relative to the
        // owner.
        EXPECT_EQ(launched->m_param, C3dVector(5.0f, -25.0f, 0.0f));
        // Nothing marks the emitter as used up: a second drawing without any step between launches
        // a second effect.
        RenderFaces(*prim);
        EXPECT_EQ(PlayerEffects(row.effectId), 2u);
    }
}

TEST_F(BillboardParticlePrimsTest, EmitterLaunchesNothingWhenLateWeakOrBelowTheGround) {
    struct QuietRow {
        const char* name;
        uint8_t state;
        int32_t frame;
        float strength;
        float y;
        size_t launched;
    };
    // The first row sits on the edge of three conditions at once: frame 299 is the last allowed,
    // strength 1 is just enough and y 0 still counts as above the ground. Each later row breaks a
    // single condition.
    const std::array<QuietRow, 5> rows{{{"ready", 1, 299, 1.0f, 0.0f, 1},
                                        {"frame 300", 1, 300, 20.0f, -25.0f, 0},
                                        {"weak", 1, 10, 0.9f, -25.0f, 0},
                                        {"below the ground", 1, 10, 20.0f, 0.5f, 0},
                                        {"layer off", 0, 10, 20.0f, -25.0f, 0}}};
    for (const QuietRow& row : rows) {
        SCOPED_TRACE(row.name);
        CEffectPrim* prim = MakeReadyEmitter(static_cast<float>(kPlayerAid));
        PrimLayer& layer = prim->m_layer[0];
        layer.state = row.state;
        layer.frame = row.frame;
        layer.values[13] = row.strength;
        layer.point[2].y = row.y;
        // The ready row leaves one effect on the player, so the later rows must measure the
        // increase and not the total.
        const size_t before = PlayerEffects(850);
        RenderFaces(*prim);
        EXPECT_EQ(PlayerEffects(850), before + row.launched);
    }
}

TEST_F(BillboardParticlePrimsTest, EmitterFindsItsTargetByItsExactAccountId) {
    // 16777217 has no float: its float copy reads 16777216, another character's id.
    CPc* exact = AddEmitterTarget(16777217);
    CPc* rounded = AddEmitterTarget(16777216);
    // The literal itself rounds to 16777216 as a float, so a lookup by this value alone would find
    // the wrong character.
    CEffectPrim* prim = MakeReadyEmitter(16777217.0f);
    prim->m_layer[0].targetAid = 16777217;
    RenderFaces(*prim);
    EXPECT_EQ(exact->CountEffects(850), 1u);
    EXPECT_EQ(rounded->CountEffects(850), 0u);
    EXPECT_EQ(PlayerEffects(850), 0u);

    // Without the exact id the float copy names the character; an absent one launches nothing.
    CEffectPrim* byFloat = MakeReadyEmitter(16777216.0f);
    RenderFaces(*byFloat);
    EXPECT_EQ(rounded->CountEffects(850), 1u);
    CEffectPrim* absent = MakeReadyEmitter(5555.0f);
    RenderFaces(*absent);
    // One effect from the exact id and one from the float copy; the absent id added none, and none
    // went to the player as a fallback.
    EXPECT_EQ(exact->CountEffects(850) + rounded->CountEffects(850) + PlayerEffects(850), 2u);
}

TEST_F(BillboardParticlePrimsTest, EmitterLaunchesDuringTheWorldsDrawingPass) {
    CEffectPrim* prim = MakeReadyEmitter(static_cast<float>(kPlayerAid));
    prim->m_layer[1] = prim->m_layer[0];  // two emitters: two effects per pass
    // Taken before the walk, because launching adds objects to the same list the walk is passing
    // through.
    const size_t objectsBefore = m_world.GetObjects().size();
    size_t drawn = 0;
    // The drawing pass walks the world's object list while the emitter appends to it.
    m_world.ForEachObject([this, &drawn](CGameObject* object) {
        object->Render(View());
        ++drawn;
    });
    EXPECT_EQ(PlayerEffects(850), 2u);
    EXPECT_EQ(m_world.GetObjects().size(), objectsBefore + 2);
    // The walk also reaches the objects added while it runs, so the two new effects are drawn in
    // the same pass. A walk that fixed its length or kept iterators from the start would miss them
    // or break when the list grows.
    EXPECT_EQ(drawn, objectsBefore + 2);
    g_renderer->ClearRenderLists();
    ProcessWorld();
    // Stepping the world launches nothing more, so the number of effects depends on drawing passes
    // and not on steps.
    EXPECT_EQ(PlayerEffects(850), 2u);
}
