/*
 * Steps primitive kinds 22, 40, 46 and 51 and checks where each one places itself, along with the
 * screen image that kind 22 draws. Kinds 40, 46 and 51 work from the world point in point[2] of
 * layer 0, which the tests fill in directly: 40 moves it and writes it back, 46 takes it as it is,
 * and 51 chooses between it and the owner. Process covers frames the primitive must survive, while
 * OnProcess is called directly where it must end. Random values are scripted wherever a result
 * depends on them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "PrimFixture.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

// The owner effect outlasts every primitive here.
class SpriteMoverPrimsTest : public primtest::PrimTest {
protected:
    void SetUp() override {
        PrimTest::SetUp();
        m_effect->m_duration = 100000;
    }
};

TEST_F(SpriteMoverPrimsTest, LaunchPointBillboardKeepsToTheLaunchPointAndItsChangeValues) {
    CEffectPrim* prim = MakePrim(22);
    prim->m_relPos = C3dVector{0.0f, -10.0f, 0.0f};
    prim->m_speed = 1.0f;
    prim->m_changeFrame = 1;
    prim->m_chgSpeed = 4.0f;
    m_effect->m_pos = C3dVector{30.0f, 0.0f, 0.0f};  // the owner moves after the launch
    ASSERT_TRUE(Process(*prim, 2));
    // Frame 0 moves 1 unit along +z; on frame 1 the change speed of 4 takes over before the move,
    // so z is 1 + 4 = 5. The owner's 30 in x does not appear, because the launch point was fixed
    // earlier.
    EXPECT_EQ(prim->m_pos, C3dVector(0.0f, -10.0f, 5.0f));
    EXPECT_EQ(prim->m_changed, 0);
    EXPECT_FLOAT_EQ(prim->m_chgSpeed, 4.0f);  // not used up
}

TEST_F(SpriteMoverPrimsTest, LaunchPointBillboardEndsAfterItsLastTextureWithoutLooping) {
    CEffectPrim* prim = MakePrim(22);
    prim->m_numTexture = 4;
    prim->m_animDelay = 4;
    prim->m_animLoop = 0;
    // Textures step on frames 0, 4, 8 and 12; the step of frame 12 finds no fifth texture.
    ASSERT_TRUE(Process(*prim, 12));
    EXPECT_FALSE(prim->OnProcess());
    // Frames 0 to 11 each raised the counter. The ending call returns before raising it, so it
    // still names the frame on which the primitive ended.
    EXPECT_EQ(prim->m_frame, 12);
}

TEST_F(SpriteMoverPrimsTest, ScreenImageStandsOnItsProjectedPointAtAFixedDepth) {
    CEffectPrim* prim = MakePrim(22);
    prim->m_relPos = C3dVector{0.0f, 0.0f, 100.0f};
    prim->m_width = 10.0f;
    prim->m_height = 5.0f;
    prim->m_renderFlags = 5;
    prim->AddTexture("effect\\image.tga");
    ASSERT_TRUE(Process(*prim));
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 2u);
    // ScaleToScreen takes the reciprocal of the depth, here 1 / 100, and gives the factor from
    // image units to pixels.
    const float s = g_renderer->ScaleToScreen(0.01f);  // depth 100 straight ahead: (320, 240)
    const float right = 320.0f + 10.0f * s;
    const float top = 240.0f - 5.0f * s;
    // Each row is x, y, tu, tv. The projected point is the lower left corner, from which the image
    // extends right and up. tv is 0 at the bottom edge and 1 at the top, and the two triangles
    // share the diagonal from lower right to upper left.
    const float expected[2][3][4] = {
        {{320.0f, 240.0f, 0.0f, 0.0f}, {right, 240.0f, 1.0f, 0.0f}, {320.0f, top, 0.0f, 1.0f}},
        {{right, 240.0f, 1.0f, 0.0f}, {320.0f, top, 0.0f, 1.0f}, {right, top, 1.0f, 1.0f}},
    };
    for (size_t f = 0; f < 2; ++f) {
        for (size_t v = 0; v < 3; ++v) {
            const TLVERTEX& vertex = faces[f].vertices[v];
            EXPECT_NEAR(vertex.x, expected[f][v][0], 0.01f);
            EXPECT_NEAR(vertex.y, expected[f][v][1], 0.01f);
            EXPECT_FLOAT_EQ(vertex.tu, expected[f][v][2]);
            EXPECT_FLOAT_EQ(vertex.tv, expected[f][v][3]);
            // Depth 100 affects only the size on screen. The vertices themselves carry a constant
            // z and an rhw of 1, whatever the distance of the point.
            EXPECT_FLOAT_EQ(vertex.z, 0.8f);
            EXPECT_FLOAT_EQ(vertex.rhw, 1.0f);
            EXPECT_EQ(vertex.diffuse, 0xFEFFFFFFu);
        }
        EXPECT_EQ(faces[f].texture, prim->TextureAt(0));
        EXPECT_EQ(faces[f].list, RL_CUSTOM);
        EXPECT_EQ(faces[f].srcBlend, 5u);
        EXPECT_EQ(faces[f].destBlend, 2u);
    }
}

TEST_F(SpriteMoverPrimsTest, ScreenImageBehindTheCameraIsNotDrawn) {
    CEffectPrim* prim = MakePrim(22);
    prim->m_relPos = C3dVector{0.0f, 0.0f, -50.0f};
    prim->m_width = 10.0f;
    prim->m_height = 5.0f;
    // The step still succeeds: a point behind the camera stops the drawing, not the primitive.
    ASSERT_TRUE(Process(*prim));
    EXPECT_TRUE(RenderFaces(*prim).empty());
}

// An active flake layer at (10, startY, 20) falling `size` per frame, with
// two wandering angles that climb toward far targets (no new targets drawn).
CEffectPrim* PrepareFlakeForTest(CEffectPrim* prim, float size, float startY) {
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.size = size;
    // values[0] and values[2] are the two angles, values[1] and values[3] their targets. Starting
    // at 10 and 20 with targets of 200, a few steps of 3 degrees stay well short of the point
    // where a random target is drawn.
    layer.values[0] = 10.0f;
    layer.values[1] = 200.0f;
    layer.values[2] = 20.0f;
    layer.values[3] = 200.0f;
    layer.point[2] = C3dVector{10.0f, startY, 20.0f};
    return prim;
}

TEST_F(SpriteMoverPrimsTest, FlakeFallsAndSwaysWithItsWanderingAngles) {
    struct Case {
        // A nonzero bytes[0] halves the sway on both axes.
        uint8_t narrow;
        float swayX, swayZ;
    };
    const Case cases[] = {{0, 0.24f, 0.3f}, {1, 0.12f, 0.15f}};
    for (const Case& c : cases) {
        CEffectPrim* prim = PrepareFlakeForTest(MakePrim(40), 1.5f, -100.0f);
        prim->m_layer[0].bytes[0] = c.narrow;
        ASSERT_TRUE(Process(*prim));
        // The angles climbed by 3 to 13 and 23 degrees before the sway.
        EXPECT_FLOAT_EQ(prim->m_layer[0].values[0], 13.0f);
        EXPECT_FLOAT_EQ(prim->m_layer[0].values[2], 23.0f);
        const C3dVector expected{10.0f + SinDeg(13) * c.swayX, -98.5f, 20.0f + SinDeg(23) * c.swayZ};
        EXPECT_EQ(prim->m_pos, expected);
        EXPECT_EQ(prim->m_offset, expected);
        // The swayed position is stored back as the point, so the next frame falls and sways from
        // there and the movement adds up.
        EXPECT_EQ(prim->m_layer[0].point[2], expected);
    }
}

TEST_F(SpriteMoverPrimsTest, FlakeStartsAgainAboveItsOwnerOncePastItsFeet) {
    // The first value sets x and the second z, each less 150 and added to the owner: 5 + 10 = 15
    // and 7 - 130 = -123. This holds only while neither angle draws a new target first.
    ScriptRandom({160, 20});
    m_effect->m_pos = C3dVector{5.0f, 0.0f, 7.0f};
    CEffectPrim* prim = PrepareFlakeForTest(MakePrim(40), 1.5f, -1.0f);
    ASSERT_TRUE(Process(*prim));  // y 0.5 is below the owner's 0
    EXPECT_EQ(prim->m_pos, C3dVector(5.0f + 160.0f - 150.0f, -200.0f, 7.0f + 20.0f - 150.0f));
}

TEST_F(SpriteMoverPrimsTest, FlakeAnglesTurnAtTheirTargetsAndNeverDivideByZero) {
    struct Case {
        // An angle below its target climbs by 3, otherwise it falls by 2, and the result stays
        // within 0 to 359. A new target is drawn only when the old one is reached: 100 climbs to
        // 103, past 102, and 7 % 103 gives 7.
        float angle, target;
        float angleAfter, targetAfter;
    };
    // Random values 7 then 7 again.
    const Case cases[] = {
        {100.0f, 102.0f, 103.0f, 7.0f},       // passes the target going up: rand % 103
        {358.0f, 400.0f, 359.0f, 400.0f},     // stops at 359 below its target
        {50.0f, 10.0f, 48.0f, 10.0f},         // falls by 2
        {11.0f, 10.0f, 9.0f, 359.0f - 7.0f},  // reaches the target going down: 359 - rand % 9
        {1.0f, 0.0f, 0.0f, 359.0f},           // down to 0: the remainder by 0 is taken as 0
        {0.0f, 0.0f, 0.0f, 359.0f},
    };
    for (const Case& c : cases) {
        ScriptRandom({7});
        CEffectPrim* prim = MakePrim(40);
        PrimLayer& layer = prim->m_layer[0];
        layer.state = 1;
        layer.values[0] = c.angle;
        layer.values[1] = c.target;
        // The second angle is far below its target, and the point at y -100 is far from a restart,
        // so neither uses up a scripted value.
        layer.values[2] = 20.0f;
        layer.values[3] = 200.0f;
        layer.point[2] = C3dVector{0.0f, -100.0f, 0.0f};
        ASSERT_TRUE(Process(*prim));
        EXPECT_FLOAT_EQ(layer.values[0], c.angleAfter) << c.angle << " " << c.target;
        EXPECT_FLOAT_EQ(layer.values[1], c.targetAfter) << c.angle << " " << c.target;
    }
}

TEST_F(SpriteMoverPrimsTest, HeldSpriteStaysAtItsWorldPoint) {
    CEffectPrim* prim = MakePrim(46);
    prim->m_layer[0].state = 1;
    prim->m_layer[0].point[2] = C3dVector{5.0f, -6.0f, 7.0f};
    m_effect->m_pos = C3dVector{50.0f, 0.0f, 50.0f};
    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_EQ(prim->m_pos, C3dVector(5.0f, -6.0f, 7.0f));
    prim->m_layer[0].state = 0;  // an inactive layer keeps the last point
    prim->m_layer[0].point[2] = C3dVector{1.0f, 1.0f, 1.0f};
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(prim->m_pos, C3dVector(5.0f, -6.0f, 7.0f));
}

TEST_F(SpriteMoverPrimsTest, OwnerHeldSpriteStaysOnTheOwnerOrAtItsPoint) {
    struct Case {
        uint8_t stayOnOwner;
        C3dVector expected;
    };
    const Case cases[] = {{1, C3dVector{40.0f, -1.0f, 30.0f}}, {0, C3dVector{9.0f, -9.0f, 9.0f}}};
    for (const Case& c : cases) {
        // The previous case left the owner at (40, -1, 30), so it has to return to the origin
        // before the next launch.
        m_effect->m_pos = C3dVector{0.0f, 0.0f, 0.0f};
        CEffectPrim* prim = MakePrim(51);
        prim->m_layer[0].state = 1;
        prim->m_layer[0].bytes[4] = c.stayOnOwner;
        prim->m_layer[0].point[2] = C3dVector{2.0f, 2.0f, 2.0f};
        ASSERT_TRUE(Process(*prim));
        // The script moves the point and the owner walks on.
        prim->m_layer[0].point[2] = C3dVector{9.0f, -9.0f, 9.0f};
        m_effect->m_pos = C3dVector{40.0f, -1.0f, 30.0f};
        ASSERT_TRUE(Process(*prim));
        // Point and owner both changed after the first step, so a position remembered from launch
        // fails in either case; it has to be read again on every frame.
        EXPECT_EQ(prim->m_pos, c.expected);
        EXPECT_EQ(prim->m_layer[0].frame, 2);
    }
}

TEST_F(SpriteMoverPrimsTest, HeldSpritesOutliveTheirAnimationAndFaceTheCameraOnRequest) {
    for (const int32_t primId : {40, 46, 51}) {
        CEffectPrim* prim = MakePrim(primId);
        prim->m_animDelay = 1;
        prim->m_animLoop = 0;
        // With this flag the step sets the roll to the rotation less the camera's longitude, so
        // the sprite turns along with the view.
        prim->m_flags = 0x20;
        prim->m_rotation = 30.0f;
        ASSERT_TRUE(Process(*prim, 5)) << primId;
        EXPECT_EQ(prim->m_curMotion, 5) << primId;  // keeps counting past the last motion
        EXPECT_FLOAT_EQ(prim->m_roll, 30.0f - m_view.GetLongitude()) << primId;
    }
}

}  // namespace
