/*
 * Steps billboard primitives of kinds 15 and 16 frame by frame and checks their motion, colour,
 * size, orientation and the triangles they submit. A test makes a primitive on the fixture's
 * effect, writes its fields directly, advances it with Process or OnProcess and then reads the
 * fields back; the drawing tests call RenderFaces only after a step. Frames count from 0, so the
 * first n steps run frames 0 to n-1. Positive y points down. The effect is shared state: homing
 * reads its target from m_param, reporting writes the position there, and a ground hit raises
 * m_hitFlag.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "PrimFixture.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

// The owner effect outlasts every primitive here.
class BillboardPrimsTest : public primtest::PrimTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the next line already writes through m_effect. The
        // duration of 100000 is far above the longest lifetime used here, 9999, so an ending seen
        // in a test comes from the primitive.
        PrimTest::SetUp();
        m_effect->m_duration = 100000;
    }

    // Takes the corner in world units and projects it before comparing, so the drawing tests can
    // state plain sizes and positions. Texture coordinates are compared as given.
    static void ExpectBillboardTestVertex(const TLVERTEX& vertex, float x, float y, float z, float u,
                                          float v) {
        const mapeffecttest::ScreenVertex expected = mapeffecttest::Projected(x, y, z);
        ExpectScreenVertex(vertex, expected);
        EXPECT_FLOAT_EQ(vertex.tu, u);
        EXPECT_FLOAT_EQ(vertex.tv, v);
    }
};

TEST_F(BillboardPrimsTest, ChangeValuesApplyOnceAndTheNoChangeMarkerNever) {
    CEffectPrim* prim = MakePrim(15);
    prim->m_speed = 2.0f;
    prim->m_widthSpeed = 1.0f;
    // Two steps run frames 0 and 1, so the change falls in the second one. Fields whose change
    // value is still the marker keep their speed, here 2 and 1; the applied height value is itself
    // set back to the marker.
    prim->m_changeFrame = 1;
    prim->m_chgHeightSpeed = 3.0f;  // m_chgSpeed and m_chgWidthSpeed stay 0.0001
    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_EQ(prim->m_changed, 1);
    EXPECT_FLOAT_EQ(prim->m_speed, 2.0f);
    EXPECT_FLOAT_EQ(prim->m_widthSpeed, 1.0f);
    EXPECT_FLOAT_EQ(prim->m_heightSpeed, 3.0f);
    EXPECT_FLOAT_EQ(prim->m_chgHeightSpeed, CEffectPrim::kNoChange);
    EXPECT_EQ(prim->m_chgAccel,
              C3dVector(CEffectPrim::kNoChange, CEffectPrim::kNoChange, CEffectPrim::kNoChange));
    // A change frame set again finds nothing left to apply.
    prim->m_heightSpeed = 1.0f;
    // Two steps are done, so the next one is frame 2. If the used height value had not been
    // replaced by the marker, the speed would jump back to 3 here.
    prim->m_changeFrame = 2;
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(prim->m_heightSpeed, 1.0f);
}

TEST_F(BillboardPrimsTest, FlightFollowsTheMatrixOrStaysBallistic) {
    CEffectPrim* steered = MakePrim(16);
    steered->m_speed = 2.0f;
    // The quarter turn carries the forward axis z onto x, and two steps at speed 2 give x = 4. The
    // comparison needs a tolerance because the cosine of 90 degrees is not exactly zero in floats.
    steered->m_matrix.MakeRotateY(DegToRad(90));  // flight along +x
    ASSERT_TRUE(Process(*steered, 2));
    EXPECT_NEAR(steered->m_pos.x, 4.0f, 0.0001f);
    EXPECT_NEAR(steered->m_pos.z, 0.0f, 0.0001f);

    CEffectPrim* thrown = MakePrim(16);
    // With 0x100 the acceleration is added before the move: the steps add (1, -1, 0) and (1, 0,
    // 0), which sum to (2, -1, 0). m_speed is set to show that it plays no part; otherwise z would
    // not stay 0.
    thrown->m_flags = 0x100;
    thrown->m_speed = 2.0f;
    thrown->m_velocity = C3dVector{1.0f, -2.0f, 0.0f};
    thrown->m_accel = C3dVector{0.0f, 1.0f, 0.0f};
    ASSERT_TRUE(Process(*thrown, 2));
    // Velocities (1, -1, 0) then (1, 0, 0).
    EXPECT_EQ(thrown->m_pos, C3dVector(2.0f, -1.0f, 0.0f));
}

TEST_F(BillboardPrimsTest, HomingMoverThatStartsOnItsTargetArrivesAndNeverMoves) {
    m_effect->m_param = C3dVector{2.0f, 0.0f, 0.0f};
    CEffectPrim* prim = MakePrim(15);
    prim->m_flags = 0x400;
    prim->m_speed = 5.0f;
    // The lifetime holds four steps, one that arrives and three that wait. Arrival therefore
    // neither ends the primitive early nor prolongs it.
    prim->m_lifeTime = 4;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(prim->m_arrived, 1);
    ASSERT_TRUE(Process(*prim, 3));
    EXPECT_EQ(prim->m_pos, C3dVector(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(prim->OnProcess());  // it waits for its lifetime
}

TEST_F(BillboardPrimsTest, HomingMoverTakesTheHeadingOfItsRotationOnTheWay) {
    m_effect->m_param = C3dVector{0.0f, 0.0f, 50.0f};
    CEffectPrim* prim = MakePrim(15);
    prim->m_flags = 0x400;
    prim->m_speed = 5.0f;
    // The rotation is taken over as yaw and the yaw speed is added in the same step, 45 + 1 = 46.
    // The path ignores that heading: the move is still 5 straight towards the target at z = 50.
    prim->m_rotation = 45.0f;
    prim->m_yawSpeed = 1.0f;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(prim->m_arrived, 0);
    EXPECT_FLOAT_EQ(prim->m_yaw, 46.0f);
    EXPECT_FLOAT_EQ(prim->m_pos.z, 5.0f);
}

TEST_F(BillboardPrimsTest, GroundHitLeavesTwentyFiveFramesAndTellsTheOwner) {
    CEffectPrim* prim = MakePrim(16);
    prim->m_lifeTime = 9999;
    prim->m_flags = 0x4 | 0x100;
    // Ten steps bring y from -10.5 to -0.5, still above the ground; the eleventh reaches 0.5 and
    // hits.
    prim->m_relPos = C3dVector{0.0f, -10.5f, 0.0f};
    prim->m_velocity = C3dVector{0.0f, 1.0f, 0.0f};  // falls 1 unit per frame onto flat ground at 0
    prim->m_speed = 3.0f;
    ASSERT_TRUE(Process(*prim, 10));
    EXPECT_EQ(m_effect->m_hitFlag, 0);
    ASSERT_TRUE(Process(*prim));  // frame 10: y 0.5, below the ground
    EXPECT_EQ(m_effect->m_hitFlag, 1);
    // Steps at frames 9975 to 9998 still succeed, which are the 24 in the loop below, and the one
    // at 9999 ends the primitive. Flag 0x4 has to go with the hit, since a repeated hit would set
    // the frame back again.
    EXPECT_EQ(prim->m_frame, 9975);
    EXPECT_FLOAT_EQ(prim->m_speed, 0.0f);
    EXPECT_EQ(prim->m_flags & 0x4u, 0u);
    for (int32_t frame = 0; frame < 24; ++frame) ASSERT_TRUE(prim->OnProcess()) << frame;
    EXPECT_FALSE(prim->OnProcess());
}

TEST_F(BillboardPrimsTest, TextureScrollsByATenthPerFrameInACycleOfTen) {
    CEffectPrim* prim = MakePrim(15);
    // The offset is the frame modulo 10, divided by 10: frame 0 gives 0, frame 9 gives 0.9 and
    // frame 10 gives 0 again. v1 stays one whole texture above v0.
    prim->m_flags = 0x2;
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(prim->m_v0, 0.0f);
    EXPECT_FLOAT_EQ(prim->m_v1, 1.0f);
    ASSERT_TRUE(Process(*prim, 9));
    EXPECT_FLOAT_EQ(prim->m_v0, 0.9f);
    EXPECT_FLOAT_EQ(prim->m_v1, 1.9f);
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(prim->m_v0, 0.0f);
    EXPECT_FLOAT_EQ(prim->m_v1, 1.0f);
}

TEST_F(BillboardPrimsTest, ColourWrapsAtTheCycleTopOrStepsAsTheScreenKinds) {
    struct Case {
        uint32_t flags;
        int32_t red, redSpeed, green, greenSpeed;
        int32_t redAfter, greenAfter;
    };
    // Flag 0x800 selects a cycle from 0 to 254 for red and green alike. Without it the two differ:
    // in the last row both reach -2, and red wraps to 255 while green stops at 0.
    const Case cases[] = {
        {0x800, 250, 10, 0, 0, 0, 0},      // 260 wraps to 0
        {0x800, 250, 5, 250, 5, 0, 0},     // 255 is above the top 254
        {0x0, 250, 5, 250, 10, 255, 255},  // red wraps only above 255, green stops
        {0x800, 3, -5, 0, 0, 254, 0},      // below 0 wraps to 254
        {0x0, 3, -5, 3, -5, 255, 0},
    };
    for (const Case& c : cases) {
        CEffectPrim* prim = MakePrim(15);
        prim->m_flags = c.flags;
        prim->m_red = c.red;
        prim->m_redSpeed = c.redSpeed;
        prim->m_green = c.green;
        prim->m_greenSpeed = c.greenSpeed;
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(prim->m_red, c.redAfter) << c.flags << " " << c.red << " " << c.redSpeed;
        EXPECT_EQ(prim->m_green, c.greenAfter) << c.flags << " " << c.green << " " << c.greenSpeed;
    }
}

TEST_F(BillboardPrimsTest, ColourCyclingWaitsItsDelayWhileAComponentRestsOnTheTop) {
    struct Case {
        int32_t red;
        int32_t delay;
        int32_t greenAfterSix;
    };
    // Only green is given a speed, 1 per step. With red resting on 254 and a delay of 3 it gets
    // through only two of the six steps; with red off the top, or with no delay, it moves in all
    // six.
    const Case cases[] = {{254, 3, 2}, {100, 3, 6}, {254, 0, 6}};
    for (const Case& c : cases) {
        CEffectPrim* prim = MakePrim(16);
        prim->m_flags = 0x800;
        prim->m_red = c.red;
        prim->m_green = 0;
        prim->m_greenSpeed = 1;
        prim->m_colorDelay = c.delay;
        ASSERT_TRUE(Process(*prim, 6));
        EXPECT_EQ(prim->m_green, c.greenAfterSix) << c.red << " " << c.delay;
    }
}

TEST_F(BillboardPrimsTest, PulseTurnsTheHeightSpeedEveryPeriod) {
    CEffectPrim* prim = MakePrim(15);
    prim->m_flags = 0x20;
    prim->m_heightSpeed = 1.0f;
    ASSERT_TRUE(Process(*prim, 3));  // no period: no pulse, no division by zero
    EXPECT_FLOAT_EQ(prim->m_heightSpeed, 1.0f);
    // The three steps above ran frames 0 to 2, so the next are 3 and 4. Only 4 is a multiple of
    // the period, hence the sign turns on the second step.
    prim->m_period2 = 2;
    ASSERT_TRUE(Process(*prim));  // frame 3
    EXPECT_FLOAT_EQ(prim->m_heightSpeed, 1.0f);
    ASSERT_TRUE(Process(*prim));  // frame 4
    EXPECT_FLOAT_EQ(prim->m_heightSpeed, -1.0f);
}

TEST_F(BillboardPrimsTest, HeightStopsGrowingAboveItsLimit) {
    CEffectPrim* prim = MakePrim(15);
    prim->m_maxHeight = 5.0f;
    prim->m_heightSpeed = 2.0f;
    // The height runs 2, 4, 6; at 6 it is above the limit of 5 and the speed drops to 0, so the
    // fourth step adds nothing.
    ASSERT_TRUE(Process(*prim, 4));
    EXPECT_FLOAT_EQ(prim->m_height, 6.0f);  // not cut back
    EXPECT_FLOAT_EQ(prim->m_heightSpeed, 0.0f);
}

TEST_F(BillboardPrimsTest, ReportMovesTheOwnersTargetPointWithThePrimitive) {
    CEffectPrim* prim = MakePrim(15);
    // Flag 0x10 writes the position into m_param, the field homing primitives steer by. Two steps
    // at speed 3 add 6 along z to the start (1, -2, 0).
    prim->m_flags = 0x10;
    prim->m_relPos = C3dVector{1.0f, -2.0f, 0.0f};
    prim->m_speed = 3.0f;
    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_EQ(m_effect->m_param, C3dVector(1.0f, -2.0f, 6.0f));
}

TEST_F(BillboardPrimsTest, OrientationTurnsRollPitchYawOrFacesTheCamera) {
    CEffectPrim* turned = MakePrim(15);
    turned->m_roll = 10.0f;
    turned->m_pitch = 20.0f;
    turned->m_yaw = 30.0f;
    ASSERT_TRUE(Process(*turned));
    C3dMatrix expected;
    // Rotations do not commute and the matrices are compared exactly, so the order z, x, y is part
    // of what is checked.
    expected.MakeRotateZ(DegToRad(10));
    expected.AppendRotateX(DegToRad(20));
    expected.AppendRotateY(DegToRad(30));
    EXPECT_EQ(turned->m_matrix2, expected);

    CEffectPrim* facing = MakePrim(15);
    // Flag 0x40 overwrites yaw and roll from the view but keeps the pitch, and the order becomes
    // x, z, y.
    facing->m_flags = 0x40;
    facing->m_pitch = 20.0f;
    ASSERT_TRUE(Process(*facing));
    const float yaw = m_view.GetLongitude() + 90.0f;
    const float roll = m_view.GetLatitude();
    EXPECT_FLOAT_EQ(facing->m_yaw, yaw);
    EXPECT_FLOAT_EQ(facing->m_roll, roll);
    expected.MakeRotateX(DegToRad(20));
    // The matrix is built from angles cut to whole degrees, while m_roll and m_yaw keep their
    // fractions. Without the casts the exact comparison could fail.
    expected.AppendRotateZ(DegToRad(static_cast<int32_t>(roll)));
    expected.AppendRotateY(DegToRad(static_cast<int32_t>(yaw)));
    EXPECT_EQ(facing->m_matrix2, expected);
}

TEST_F(BillboardPrimsTest, BillboardDrawsOneQuadInItsUprightPlane) {
    struct Case {
        uint32_t flags;
        float top, bottom;
    };
    // Width and height are half extents, so height 5 spans y -5 to 5 and width 10 spans z 90 to
    // 110. Flag 0x80 stands the full quad on its position, -10 to 0; flag 0x8 keeps only the upper
    // half, -5 to 0.
    const Case cases[] = {{0x0, -5.0f, 5.0f}, {0x80, -10.0f, 0.0f}, {0x8, -5.0f, 0.0f}};
    for (const Case& c : cases) {
        CEffectPrim* prim = MakePrim(15);
        prim->m_flags = c.flags;
        prim->m_relPos = C3dVector{0.0f, 0.0f, 100.0f};
        prim->m_width = 10.0f;
        prim->m_height = 5.0f;
        prim->AddTexture("effect\\wall.tga");
        ASSERT_TRUE(Process(*prim));
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 2u) << c.flags;
        // A (0, top, W), B (0, top, -W), C (0, bottom, W), D (0, bottom, -W) at depth 100.
        ExpectBillboardTestVertex(faces[0].vertices[0], 0.0f, c.top, 110.0f, 0.0f, 0.0f);
        ExpectBillboardTestVertex(faces[0].vertices[1], 0.0f, c.top, 90.0f, 1.0f, 0.0f);
        ExpectBillboardTestVertex(faces[0].vertices[2], 0.0f, c.bottom, 110.0f, 0.0f, 1.0f);
        // The second triangle runs D, C, B. It shares the diagonal B-C with the first and winds
        // the same way.
        ExpectBillboardTestVertex(faces[1].vertices[0], 0.0f, c.bottom, 90.0f, 1.0f, 1.0f);
        ExpectBillboardTestVertex(faces[1].vertices[1], 0.0f, c.bottom, 110.0f, 0.0f, 1.0f);
        ExpectBillboardTestVertex(faces[1].vertices[2], 0.0f, c.top, 90.0f, 1.0f, 0.0f);
        for (const primtest::SubmittedFace& face : faces) {
            EXPECT_EQ(face.texture, prim->TextureAt(0));
            EXPECT_EQ(face.vertices[0].diffuse, 0xFEFFFFFFu);
            EXPECT_EQ(face.list, RL_ALPHA);
        }
    }
}

TEST_F(BillboardPrimsTest, BillboardUsesItsRenderFlagsAndScrolledTexture) {
    CEffectPrim* prim = MakePrim(15);
    prim->m_flags = 0x2;
    // The period shifts the scroll: at frame 0 the offset is already 0.4, where the scroll test
    // above, which leaves the period alone, starts at 0.
    prim->m_period = 4;
    prim->m_renderFlags = 5;
    prim->m_relPos = C3dVector{0.0f, 0.0f, 100.0f};
    prim->m_width = 10.0f;
    prim->m_height = 5.0f;
    ASSERT_TRUE(Process(*prim));
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].list, RL_CUSTOM);
    EXPECT_EQ(faces[0].srcBlend, 5u);  // source alpha onto the scene
    EXPECT_EQ(faces[0].destBlend, 2u);
    EXPECT_FLOAT_EQ(faces[0].vertices[0].tv, 0.4f);
    EXPECT_FLOAT_EQ(faces[0].vertices[2].tv, 1.4f);
}

TEST_F(BillboardPrimsTest, CrossedPlanesDrawTwoQuadsAlongTheFlight) {
    CEffectPrim* prim = MakePrim(16);
    prim->m_relPos = C3dVector{0.0f, 0.0f, 100.0f};
    prim->m_width = 10.0f;
    prim->m_height = 5.0f;
    // Flags 5 put the kind 15 billboard above into RL_CUSTOM, so finding every face in RL_ALPHA
    // shows that kind 16 ignores them.
    prim->m_renderFlags = 5;  // not used: the crossed planes always take flags 1
    ASSERT_TRUE(Process(*prim));
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 4u);
    // First quad in the x-z plane, second in the y-z plane; W along z, H across.
    ExpectBillboardTestVertex(faces[0].vertices[0], -5.0f, 0.0f, 110.0f, 0.0f, 1.0f);
    ExpectBillboardTestVertex(faces[0].vertices[1], -5.0f, 0.0f, 90.0f, 1.0f, 1.0f);
    ExpectBillboardTestVertex(faces[0].vertices[2], 5.0f, 0.0f, 110.0f, 0.0f, 0.0f);
    ExpectBillboardTestVertex(faces[1].vertices[0], 5.0f, 0.0f, 90.0f, 1.0f, 0.0f);
    ExpectBillboardTestVertex(faces[1].vertices[1], 5.0f, 0.0f, 110.0f, 0.0f, 0.0f);
    ExpectBillboardTestVertex(faces[1].vertices[2], -5.0f, 0.0f, 90.0f, 1.0f, 1.0f);
    // One corner of each triangle is enough to place the second quad: x is 0 and y takes -5 and 5,
    // where the first quad had these values swapped.
    ExpectBillboardTestVertex(faces[2].vertices[0], 0.0f, -5.0f, 110.0f, 0.0f, 1.0f);
    ExpectBillboardTestVertex(faces[3].vertices[0], 0.0f, 5.0f, 90.0f, 1.0f, 0.0f);
    for (const primtest::SubmittedFace& face : faces) EXPECT_EQ(face.list, RL_ALPHA);
}

}  // namespace
