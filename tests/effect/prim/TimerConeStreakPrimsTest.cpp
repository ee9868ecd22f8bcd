/*
 * Steps effect primitives of ids 17, 18 and 20 through a set number of frames and checks their
 * lifetime, motion, growth and drawing. A test makes a primitive, sets fields where it needs to,
 * steps it and only then compares state or rendered faces, so the expected numbers depend on how
 * many frames have run. Two of the ids submit no faces and are checked through their state. The
 * streak is checked twice, as submitted faces and as the draws that come out of a whole world
 * frame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "PrimFixture.h"
#include "effect/prim/CEffectPrim.h"

// The owner effect stands 100 units in front of the camera and outlives
// every primitive of these tests (no fading with the owner).
class TimerConeStreakPrimsTest : public primtest::PrimTest {
protected:
    void SetUp() override {
        PrimTest::SetUp();
        m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        m_effect->m_duration = 100000;
    }
};

TEST_F(TimerConeStreakPrimsTest, TimerOnlyLivesOutItsLifetimeAndDrawsNothing) {
    CEffectPrim* timer = MakePrim(17);
    timer->m_lifeTime = 30;
    timer->AddTexture("effect\\timer.tga");
    // Taken before the first step, so the comparison at the end covers all 31 steps. A lifetime of
    // 30 allows 30 successful steps, and the 31st returns false.
    const C3dVector start = timer->m_pos;
    EXPECT_TRUE(Process(*timer, 30));
    EXPECT_TRUE(RenderFaces(*timer).empty());
    EXPECT_FALSE(Process(*timer));
    EXPECT_EQ(timer->m_pos, start);
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());  // a legal id, not reported
}

TEST_F(TimerConeStreakPrimsTest, HiddenConeMovesLikeAConeWithoutAdvancingItsPitchAndTurnsOnce) {
    CEffectPrim* cone = MakePrim(18);
    cone->m_yawSpeed = 10.0f;
    cone->m_pitch = 90.0f;
    cone->m_pitchSpeed = 5.0f;
    cone->m_speed = 1.0f;
    cone->m_speedAccel = 1.0f;
    cone->m_heightSpeed = 40.0f;
    cone->m_baseRadiusSpeed = 2.0f;
    // Acceleration is added before the move, so the first step already uses speed 1 + 1 = 2. Yaw
    // is advanced after the move, so that same step still uses yaw 0.
    ASSERT_TRUE(Process(*cone, 3));
    EXPECT_FLOAT_EQ(cone->m_yaw, 30.0f);
    EXPECT_FLOAT_EQ(cone->m_pitch, 90.0f);
    EXPECT_FLOAT_EQ(cone->m_height, 100.0f);  // 40, 80, then held at the maximum
    EXPECT_FLOAT_EQ(cone->m_baseRadius, 6.0f);
    // Speeds 2, 3, 4 along the axis turned by pitch 90 and yaws 0, 10, 20.
    C3dVector expected{0.0f, 0.0f, 100.0f};
    for (int32_t frame = 0; frame < 3; ++frame) {
        // The pitch turn must come before the yaw turn: the step lies along y, and a rotation
        // about y alone would leave it unchanged, so the yaw would be lost.
        C3dMatrix axis;
        axis.MakeRotateX(DegToRad(90));
        axis.AppendRotateY(DegToRad(10 * frame));
        expected += axis.TransformPoint(C3dVector{0.0f, -static_cast<float>(frame + 2), 0.0f});
    }
    EXPECT_NEAR(cone->m_pos.x, expected.x, 1e-4f);
    EXPECT_NEAR(cone->m_pos.y, expected.y, 1e-4f);
    EXPECT_NEAR(cone->m_pos.z, expected.z, 1e-4f);
    EXPECT_TRUE(RenderFaces(*cone).empty());
}

TEST_F(TimerConeStreakPrimsTest, HiddenConeClosesItsTopFromTheFadeOutFrame) {
    CEffectPrim* cone = MakePrim(18);
    cone->m_flags = 0x1;
    cone->m_fadeOutFrame = 5;
    cone->m_lifeTime = 10;
    cone->m_topRadius = 12.0f;
    // The closing speed is set on frame 5 but first applied on frame 6, so the radius is still 12
    // here. The divisor 6 is 10 - 5 + 1, from the lifetime and the fade-out frame.
    ASSERT_TRUE(Process(*cone, 6));  // frames 0..5: speed -12 / 6 from frame 5 on
    EXPECT_FLOAT_EQ(cone->m_topRadiusSpeed, -2.0f);
    EXPECT_FLOAT_EQ(cone->m_topRadius, 12.0f);
    ASSERT_TRUE(Process(*cone, 4));  // frames 6..9
    EXPECT_FLOAT_EQ(cone->m_topRadius, 4.0f);
    EXPECT_FALSE(Process(*cone));  // frame 10 ends it
    // The step that returns false still shrinks the top: frames 6 to 10 take 5 x 2 from 12.
    EXPECT_FLOAT_EQ(cone->m_topRadius, 2.0f);
}

TEST_F(TimerConeStreakPrimsTest, StreakFallsFiveUnitsAFrameAndEndsWithItsDefaultLifetime) {
    CEffectPrim* streak = MakePrim(20);
    EXPECT_TRUE(Process(*streak, 100));
    // A hundred steps of +5 in y, which points down; x and z stay those of the owner effect.
    EXPECT_EQ(streak->m_pos, (C3dVector{0.0f, 500.0f, 100.0f}));
    EXPECT_FALSE(Process(*streak));
}

TEST_F(TimerConeStreakPrimsTest, StreakDrawsAOnePixelTranslucentWhiteLine) {
    CEffectPrim* streak = MakePrim(20);
    ASSERT_TRUE(Process(*streak, 2));  // at (0, 10, 100)
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*streak);
    ASSERT_EQ(faces.size(), 1u);
    const primtest::SubmittedFace& face = faces[0];
    const mapeffecttest::ScreenVertex lower = mapeffecttest::Projected(0.0f, 10.0f, 100.0f);
    const mapeffecttest::ScreenVertex upper = mapeffecttest::Projected(0.0f, 0.0f, 100.0f);
    // The depth comes from 0.01 and not from the streak's own z of 100, and all three vertices
    // share it.
    const float depth = CalcProjectedZ(0.01f);
    struct StreakVertexRow {
        float x;
        float y;
        uint32_t color;
    };
    // A single triangle stands in for the line: one pixel wide at the lower end and running to a
    // point at the upper one. The first vertex has alpha 0x9C, the other two 0x9B.
    const StreakVertexRow rows[3] = {{lower.x, lower.y, 0x9CFFFFFF},
                                     {lower.x + 1.0f, lower.y, 0x9BFFFFFF},
                                     {upper.x, upper.y, 0x9BFFFFFF}};
    for (size_t v = 0; v < 3; ++v) {
        SCOPED_TRACE(v);
        EXPECT_NEAR(face.vertices[v].x, rows[v].x, 0.01f);
        EXPECT_NEAR(face.vertices[v].y, rows[v].y, 0.01f);
        EXPECT_NEAR(face.vertices[v].z, depth, 1e-6f);
        EXPECT_FLOAT_EQ(face.vertices[v].rhw, 0.999999f);
        EXPECT_EQ(face.vertices[v].diffuse, rows[v].color);
        EXPECT_EQ(face.vertices[v].tu, 0.0f);
        EXPECT_EQ(face.vertices[v].tv, 0.0f);
    }
    EXPECT_EQ(face.texture, nullptr);
    // Flags 5: drawn with the face's own blending, here alpha blending.
    EXPECT_EQ(face.list, RL_CUSTOM);
    EXPECT_EQ(face.srcBlend, 5u);
    EXPECT_EQ(face.destBlend, 6u);
}

TEST_F(TimerConeStreakPrimsTest, StreakReachesTheDeviceThroughTheWorldFrame) {
    CEffectPrim* streak = MakePrim(20);
    ProcessWorld();
    ProcessWorld();
    ASSERT_EQ(streak->m_frame, 2);
    // Two world steps bring the streak to y = 10, as in the test above. Render has to come before
    // DrawFrame, whose result must then hold this one triangle and nothing else.
    streak->Render(View());
    const std::vector<mapeffecttest::DrawnQuad> draws = DrawFrame();
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].vertices.size(), 3u);
    EXPECT_EQ(draws[0].srcBlend, 5u);
    EXPECT_EQ(draws[0].destBlend, 6u);
    const mapeffecttest::ScreenVertex lower = mapeffecttest::Projected(0.0f, 10.0f, 100.0f);
    EXPECT_NEAR(draws[0].vertices[0].x, lower.x, 0.01f);
    EXPECT_NEAR(draws[0].vertices[0].y, lower.y, 0.01f);
    EXPECT_EQ(draws[0].vertices[0].diffuse, 0x9CFFFFFFu);
}
