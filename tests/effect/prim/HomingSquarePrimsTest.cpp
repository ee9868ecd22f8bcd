/*
 * Steps and draws square primitives whose layer 0 flies along a heading toward a fixed point or a
 * target actor, while layers 1 to 3 can carry fading copies of it. Each test writes the start
 * state straight into the layer fields, lets Process advance a number of frames, then reads the
 * fields back or collects the triangles from RenderFaces. The target's account id travels to the
 * primitive as a float in the y of the launch offset, and the actor has to be in the world before
 * the step that looks for it. The world outlives the rows of a table-driven test, so rows remove
 * the earlier target before adding one under the same id. The last tests cover a launcher that
 * draws no faces and instead starts effects on the player from its draw call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "3dlib/C3dMath.h"
#include "world/CWorld.h"
#include "PrimFixture.h"
#include "actor/CPc.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "platform/RenderStates.h"

// The owner effect stands 100 units in front of the camera and outlives
// every primitive of these tests. None of these kinds follows it: their
// squares start where the script puts them (here at the launch position).
class HomingSquarePrimsTest : public primtest::PrimTest {
protected:
    // Small enough to survive the trip through a float unchanged; only the test with ids around 2
    // to the 24th depends on rounding.
    static constexpr uint32_t kHomingTargetAid = 7720;
    // With x and y at 0, the expected x of a moved square is simply the distance it has covered
    // along x.
    static inline const C3dVector kLaunchAt{0.0f, 0.0f, 100.0f};

    // The base set-up goes first because the lines after it write to m_effect.
    void SetUp() override {
        PrimTest::SetUp();
        m_effect->m_pos = kLaunchAt;
        // Far above the 1000 frames a square lives, so the owner does not run out before its
        // primitive.
        m_effect->m_duration = 100000;
    }

    // A primitive of `primId` launched with `offset` (a target point in x
    // and z, a target's account id in y), its square (layer 0) switched on
    // at the launch position with speed `speed`.
    CEffectPrim* MakeSquare(int32_t primId, const C3dVector& offset, float speed = 1.0f) {
        // Alpha and frame are not set here: a test that draws has to give the layer an alpha above
        // 0 first, or nothing is submitted.
        CEffectPrim* prim = MakePrim(primId, offset);
        prim->m_lifeTime = 1000;
        prim->AddTexture("effect\\homing_test.tga");
        PrimLayer& square = prim->m_layer[0];
        square.state = 1;
        square.values[1] = speed;
        // Distance from the centre to each corner, not the side length: the drawing tests expect
        // corners exactly 5 units from point[0].
        square.fvalue = 5.0f;
        square.point[0] = kLaunchAt;
        return prim;
    }
    // Hands the raw pointer to the world; the tests never delete it and take the actor out again
    // by its id.
    CPc* AddHomingTarget(uint32_t aid, const C3dVector& position) {
        auto* target = new CPc();
        target->m_id = aid;
        target->m_pos = position;
        m_world.AddActor(target);
        return target;
    }
};

namespace {

// Quad `quad` of the faces has the corners A B C D, `color` and the whole
// texture (v 1 along the top edge A B).
void ExpectHomingQuad(const std::vector<primtest::SubmittedFace>& faces, size_t quad,
                      const std::array<C3dVector, 4>& corners, uint32_t color) {
    // The tolerance of 0.02 absorbs table cosines that are not exactly 0 at 90 degrees. An ASSERT
    // that fails in this helper returns from the helper only, so the calling test carries on.
    primtest::ExpectQuadCorners(faces, quad, corners, 0.02f);
    ASSERT_GT(faces.size(), 2 * quad + 1);
    // Vertices in submission order: the first triangle is A B C, the second D C A, so C and A
    // appear twice with the same coordinates.
    constexpr std::array<std::array<float, 2>, 6> kUv{{{0, 1}, {1, 1}, {1, 0}, {0, 0}, {1, 0}, {0, 1}}};
    for (size_t vertex = 0; vertex < kUv.size(); ++vertex) {
        // Division picks the triangle and remainder its corner: for quad 1, vertex 4 is corner 1
        // of face 3.
        const TLVERTEX& v = faces[2 * quad + vertex / 3].vertices[vertex % 3];
        EXPECT_EQ(v.diffuse, color);
        EXPECT_FLOAT_EQ(v.tu, kUv[vertex][0]);
        EXPECT_FLOAT_EQ(v.tv, kUv[vertex][1]);
    }
}

// A point 1000 units from `from` in the ground plane at `degrees` (x toward 0, z toward 90).
C3dVector HomingPointAt(const C3dVector& from, double degrees) {
    // Worked out in double and narrowed last, so that at 1000 units a target placed on a half
    // degree stays clearly between two whole degrees.
    const double radians = degrees * 3.14159265358979323846 / 180.0;
    return from + C3dVector{static_cast<float>(1000.0 * std::cos(radians)), 0.0f,
                            static_cast<float>(1000.0 * std::sin(radians))};
}

}  // namespace

// ---- Ids 119 and 126 ----

TEST_F(HomingSquarePrimsTest, StraightSquaresBrightenThenFadeAndSwitchOff) {
    // `alpha` and `state` are what a fresh primitive holds after `frame` steps. Two rows test the
    // cap rather than the slope: 119 from 240 would reach 265 on frame 2 and is held at 250, and
    // 126 from 58 would reach 64 and is held at 60. The rows at 60 and 61, and at 30 and 31, show
    // that the layer stays on for the frame on which alpha reaches 0.
    struct StraightRow {
        int32_t primId;
        int16_t startAlpha;
        int32_t frame;
        int16_t alpha;
        uint8_t state;
    };
    // 119: + 25 on frames 2 to 10 up to 250, then - 5: 0 on frame 60, off on 61.
    // 126: + 6 up to 60, then - 3: 0 on frame 30, off on 31.
    const std::array<StraightRow, 12> rows{{
        {119, 25, 1, 25, 1},
        {119, 25, 2, 50, 1},
        {119, 25, 10, 250, 1},
        {119, 25, 11, 245, 1},
        {119, 25, 60, 0, 1},
        {119, 25, 61, 0, 0},
        {119, 240, 2, 250, 1},
        {126, 6, 10, 60, 1},
        {126, 6, 11, 57, 1},
        {126, 6, 30, 0, 1},
        {126, 6, 31, 0, 0},
        {126, 58, 3, 60, 1},
    }};
    // A new primitive for each row, because frame, alpha and speed all carry over from step to
    // step.
    for (const StraightRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.primId << " at " << row.frame);
        CEffectPrim* prim = MakeSquare(row.primId, C3dVector{140.0f, 0.0f, 100.0f});
        prim->m_layer[0].alpha = row.startAlpha;
        ASSERT_TRUE(Process(*prim, row.frame));
        EXPECT_EQ(prim->m_layer[0].alpha, row.alpha);
        EXPECT_EQ(prim->m_layer[0].state, row.state);
        EXPECT_EQ(prim->m_layer[0].frame, row.frame);
    }
}

TEST_F(HomingSquarePrimsTest, StraightSquareSpeedsUpAlongTheHeadingToItsTargetPoint) {
    CEffectPrim* prim = MakeSquare(119, C3dVector{140.0f, 0.0f, 100.0f});  // heading 0 (+x)
    PrimLayer& square = prim->m_layer[0];
    // Twelve steps cover both growth factors: nine frames at 1.02 and two at 1.04.
    ASSERT_TRUE(Process(*prim, 12));
    // Frame 1 moves at the start speed; x 1.02 on frames 2 to 10, x 1.04 from 11.
    float speed = 1.0f;
    // Rebuilds the path frame by frame. The speed grows before it is added, so frame 2 already
    // moves by 1.02 and the position is a running sum, not speed times frames.
    float x = kLaunchAt.x + speed;
    for (int32_t frame = 2; frame <= 12; ++frame) {
        speed *= frame <= 10 ? 1.02f : 1.04f;
        x += speed;
    }
    EXPECT_EQ(square.angle, 0);
    EXPECT_NEAR(square.values[1], speed, 1e-5f);
    EXPECT_NEAR(square.point[0].x, x, 1e-3f);
    EXPECT_NEAR(square.point[0].z, 100.0f, 1e-5f);
    // The spin gains 30 on each frame, frame 1 included; after twelve it has gone full circle, and
    // the result must be 0 and not 360.
    EXPECT_EQ(square.word, 12 * 30 % 360);
    EXPECT_EQ(prim->m_pos, kLaunchAt);  // does not follow the owner

    // Toward (0, 60) from (0, 100): heading 269 (the table's cosine of 90 is slightly positive).
    CEffectPrim* back = MakeSquare(126, C3dVector{0.0f, 0.0f, 60.0f}, 2.0f);
    ASSERT_TRUE(Process(*back));
    EXPECT_EQ(back->m_layer[0].angle, 269);
    // The expectation uses the whole-degree heading, not the ideal direction: at 269 a step of 2
    // moves z by about -1.9997 and x by about -0.035, so demanding x = 0 would fail.
    EXPECT_NEAR(back->m_layer[0].point[0].z, 100.0f + SinDeg(269) * 2.0f, 1e-5f);
    EXPECT_NEAR(back->m_layer[0].point[0].x, CosDeg(269) * 2.0f, 1e-5f);
}

TEST_F(HomingSquarePrimsTest, SquareWaitsWhileItsCountHasNotStartedOrItIsOff) {
    CEffectPrim* prim = MakeSquare(119, C3dVector{140.0f, 0.0f, 100.0f});
    // A negative frame is a start delay: the count runs -2, -1, 0 and the square neither spins nor
    // moves until frame 1.
    prim->m_layer[0].frame = -2;
    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_EQ(prim->m_layer[0].frame, 0);
    EXPECT_EQ(prim->m_layer[0].word, 0);
    EXPECT_EQ(prim->m_layer[0].point[0], kLaunchAt);
    // Switching the layer off stops the count as well, unlike the delay above, during which it
    // keeps running.
    prim->m_layer[0].state = 0;
    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_EQ(prim->m_layer[0].frame, 0);
}

TEST_F(HomingSquarePrimsTest, AfterImagesTakeTheEarlierCopiesEveryThirdFrame) {
    CEffectPrim* prim = MakeSquare(119, C3dVector{140.0f, 0.0f, 100.0f});
    prim->m_layer[0].alpha = 25;
    // Frames 1 and 2 give alpha 25 and 50; the first copy is due on frame 3.
    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_EQ(prim->m_layer[1].alpha, 0);  // nothing shed yet
    ASSERT_TRUE(Process(*prim));
    // Frame 3: layer 1 <- layer 0 (alpha 75, spin 90).
    EXPECT_EQ(prim->m_layer[1].point[0], prim->m_layer[0].point[0]);
    // 75 x 0.8: a copy is dimmed at the moment it is taken.
    EXPECT_EQ(prim->m_layer[1].alpha, 60);
    EXPECT_EQ(prim->m_layer[1].word, 90);
    // Saved now because by frame 6 layer 0 has moved on and layer 1 has been overwritten; this is
    // the only record of where the frame 3 copy lay.
    const C3dVector third = prim->m_layer[0].point[0];
    ASSERT_TRUE(Process(*prim, 3));
    // Frame 6: layer 2 <- layer 1's copy, layer 1 <- layer 0 (alpha 150, spin 180).
    EXPECT_EQ(prim->m_layer[2].point[0], third);
    // Dimmed twice: 75 to 60 when shed, 60 to 48 when passed on. The older copy has to move to
    // layer 2 before layer 1 is refilled, or layer 2 would get the frame 6 position.
    EXPECT_EQ(prim->m_layer[2].alpha, 48);
    EXPECT_EQ(prim->m_layer[2].word, 90);
    EXPECT_EQ(prim->m_layer[1].alpha, 120);
    EXPECT_EQ(prim->m_layer[1].word, 180);
    EXPECT_EQ(prim->m_layer[3].alpha, 0);
    EXPECT_EQ(prim->m_layer[3].state, 0);  // an after-image is not switched on by the step
}

TEST_F(HomingSquarePrimsTest, AfterImagesKeepTheirLastCopiesOnceTheSquareIsOff) {
    CEffectPrim* prim = MakeSquare(119, C3dVector{140.0f, 0.0f, 100.0f});
    prim->m_layer[0].alpha = 25;
    // Shedding does not switch the copies on, and a layer that is off is not drawn, so the test
    // switches them on itself for the face check below.
    for (size_t index = 1; index < 4; ++index) prim->m_layer[index].state = 1;
    ASSERT_TRUE(Process(*prim, 70));
    // The last shed was frame 60: layer 1 took alpha 0, layer 2 the frame-57
    // copy (15 x 0.8 = 12, x 0.8 = 9), layer 3 the frame-54 one (30 -> 24 -> 19 -> 15).
    EXPECT_EQ(prim->m_layer[0].state, 0);
    // 70 steps but a count of 61: the count freezes on the frame that switches the layer off, so
    // no further copies are shed.
    EXPECT_EQ(prim->m_layer[0].frame, 61);
    EXPECT_EQ(prim->m_layer[1].alpha, 0);
    EXPECT_EQ(prim->m_layer[2].alpha, 9);
    EXPECT_EQ(prim->m_layer[3].alpha, 15);
    // Layer 0 is off and layer 1 has alpha 0, which leaves layers 2 and 3 with two faces each.
    // Alpha sits in the top byte of the colour, hence the shift by 24.
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 4u);
    EXPECT_EQ(faces[0].vertices[0].diffuse >> 24, 9u);
    EXPECT_EQ(faces[2].vertices[0].diffuse >> 24, 15u);
}

// ---- Drawings ----

TEST_F(HomingSquarePrimsTest, FlatSpinSquaresLieInTheGroundPlaneAndColourByKind) {
    // `kind` goes into bytes[3] and selects colour and blending together. `rgb` leaves the top
    // byte empty for the layer's alpha.
    struct FlatRow {
        uint8_t kind;
        uint32_t rgb;
        uint32_t destBlend;  // 0: not drawn
    };
    const std::array<FlatRow, 5> rows{{{0, 0x5050FF, platform::Blend::One},
                                       {1, 0x50FF50, platform::Blend::One},
                                       {2, 0xFFFFFF, platform::Blend::InvSrcAlpha},
                                       {3, 0x464646, platform::Blend::InvSrcAlpha},
                                       {4, 0, 0}}};
    // The three ids are expected to draw alike. No step runs before the drawing, so the fields
    // below reach it exactly as written.
    for (const int32_t primId : {119, 122, 125}) {
        for (const FlatRow& row : rows) {
            SCOPED_TRACE(testing::Message() << primId << " kind " << static_cast<int>(row.kind));
            CEffectPrim* prim = MakeSquare(primId, C3dVector{});
            PrimLayer& square = prim->m_layer[0];
            square.alpha = 130;
            square.word = 30;
            square.bytes[3] = row.kind;
            square.point[0] = C3dVector{10.0f, -20.0f, 90.0f};  // absolute: m_pos is not added
            const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
            if (row.destBlend == 0) {
                EXPECT_TRUE(faces.empty());
                continue;
            }
            ASSERT_EQ(faces.size(), 2u);
            // Corners at the spin + 90, + 180, + 270, + 360: 120, 210, 300, 30.
            std::array<C3dVector, 4> quad{};
            const std::array<int32_t, 4> angles{120, 210, 300, 30};
            for (size_t corner = 0; corner < 4; ++corner)
                quad[corner] = square.point[0] +
                               C3dVector{CosDeg(angles[corner]) * 5.0f, 0.0f, SinDeg(angles[corner]) * 5.0f};
            // The shift binds tighter than the or: alpha 130 is 0x82, so kind 0 is expected as
            // 0x825050FF.
            ExpectHomingQuad(faces, 0, quad, 130u << 24 | row.rgb);
            EXPECT_EQ(faces[0].srcBlend, platform::Blend::SrcAlpha);
            EXPECT_EQ(faces[0].destBlend, row.destBlend);
            EXPECT_EQ(faces[0].texture, prim->TextureAt(0));
        }
    }
}

TEST_F(HomingSquarePrimsTest, FlatSpinSquaresSkipLayersThatAreOffOrDark) {
    CEffectPrim* prim = MakeSquare(122, C3dVector{});
    // All layers are made drawable first, so that each of the two changed below is missing for one
    // reason only.
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.alpha = 50;
        layer.fvalue = 2.0f;
        layer.point[0] = kLaunchAt;
    }
    prim->m_layer[1].alpha = 0;
    prim->m_layer[2].state = 0;
    // Layers 0 and 3 remain, two triangles each.
    EXPECT_EQ(RenderFaces(*prim).size(), 4u);
}

TEST_F(HomingSquarePrimsTest, RollingSquareStandsUprightInThePlaneOfItsHeading) {
    CEffectPrim* prim = MakeSquare(126, C3dVector{});
    PrimLayer& square = prim->m_layer[0];
    square.alpha = 60;
    square.angle = 0;  // heading +x: the wheel turns in the x-y plane
    square.word = 0;
    square.point[0] = C3dVector{0.0f, -10.0f, 100.0f};
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 2u);
    // Corners at b = 90, 180, 270, 360: (5 cos b along the heading, 5 sin b down).
    ExpectHomingQuad(faces, 0,
                     {C3dVector{0.0f, -5.0f, 100.0f}, C3dVector{-5.0f, -10.0f, 100.0f},
                      C3dVector{0.0f, -15.0f, 100.0f}, C3dVector{5.0f, -10.0f, 100.0f}},
                     60u << 24 | 0x50FF50);
    EXPECT_EQ(faces[0].destBlend, platform::Blend::One);

    // Heading 90 (+z): the same wheel seen edge on, its corners spread along z.
    square.angle = 90;
    // The sideways spread has moved from x to z: the corner at 180 lies 5 behind along the
    // heading, at z 95. The heights are unchanged.
    const std::vector<primtest::SubmittedFace> edgeOn = RenderFaces(*prim);
    ASSERT_EQ(edgeOn.size(), 2u);
    ExpectHomingQuad(edgeOn, 0,
                     {C3dVector{0.0f, -5.0f, 100.0f}, C3dVector{0.0f, -10.0f, 95.0f},
                      C3dVector{0.0f, -15.0f, 100.0f}, C3dVector{0.0f, -10.0f, 105.0f}},
                     60u << 24 | 0x50FF50);
}

// ---- Id 122 ----

TEST_F(HomingSquarePrimsTest, HomingSquareIsLaunchedSidewaysOfItsTarget) {
    // `sense` picks the side: 0 adds 90 to the heading of the target, 1 takes 90 off. Heading 0
    // with sense 1 therefore wraps to 270, and heading 269 gives 359 or 179.
    struct LaunchRow {
        C3dVector target;
        uint8_t sense;
        int16_t angle;
    };
    const std::array<LaunchRow, 4> rows{{{{40.0f, 0.0f, 100.0f}, 0, 90},
                                         {{40.0f, 0.0f, 100.0f}, 1, 270},
                                         {{0.0f, 0.0f, 60.0f}, 0, 359},  // 269 + 90
                                         {{0.0f, 0.0f, 60.0f}, 1, 179}}};
    for (const LaunchRow& row : rows) {
        SCOPED_TRACE(row.angle);
        // On the first row there is nothing to remove yet, so the result is left unchecked.
        m_world.RemoveActor(kHomingTargetAid);
        AddHomingTarget(kHomingTargetAid, row.target);
        CEffectPrim* prim =
            MakeSquare(122, C3dVector{0.0f, static_cast<float>(kHomingTargetAid), 0.0f}, 2.0f);
        prim->m_layer[0].bytes[2] = row.sense;
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(prim->m_layer[0].angle, row.angle);
        EXPECT_EQ(prim->m_layer[0].alpha, 0);  // no brightening on frame 1
        // The launch and the first move share frame 1: the square has already gone 2 units along
        // the new angle, not toward the target.
        EXPECT_NEAR(prim->m_layer[0].point[0].x, kLaunchAt.x + CosDeg(row.angle) * 2.0f, 1e-5f);
        EXPECT_NEAR(prim->m_layer[0].point[0].z, kLaunchAt.z + SinDeg(row.angle) * 2.0f, 1e-5f);
    }
}

TEST_F(HomingSquarePrimsTest, HomingSquareBrightensToTwoHundredFifty) {
    AddHomingTarget(kHomingTargetAid, C3dVector{400.0f, 0.0f, 100.0f});
    CEffectPrim* prim = MakeSquare(122, C3dVector{0.0f, static_cast<float>(kHomingTargetAid), 0.0f});
    ASSERT_TRUE(Process(*prim, 17));
    // Frames 2 to 17 add 15 each. The next step would make 255 and is held at 250.
    EXPECT_EQ(prim->m_layer[0].alpha, 16 * 15);
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(prim->m_layer[0].alpha, 250);
    ASSERT_TRUE(Process(*prim, 10));
    EXPECT_EQ(prim->m_layer[0].alpha, 250);
    // bytes[1] holds the course: 0 while homing, 20 while returning to the launch point, 10 while
    // fading.
    EXPECT_EQ(prim->m_layer[0].bytes[1], 0);
}

TEST_F(HomingSquarePrimsTest, HomingSquareFliesStraightWithinThreeDegreesAndElseTurnsItsOneWay) {
    struct TurnRow {
        double targetDegrees;  // heading of a far target: the wanted heading is its whole degree above
        uint8_t sense;
        int16_t angleAfter;
    };
    const std::array<TurnRow, 5> rows{{
        {2.5, 0, 0},    // wanted 3: within 3, straight on
        {3.5, 0, 355},  // wanted 4: turns by minus, the long way round
        {3.5, 1, 5},
        {-2.5, 0, 355},  // wanted 357: no wrapping in the test, so it turns too
        {-2.5, 1, 5},
    }};
    for (const TurnRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.targetDegrees << " sense " << static_cast<int>(row.sense));
        // Speed 0 is used below so that the square stays at the launch point and the heading to
        // the target is the same on each frame.
        m_world.RemoveActor(kHomingTargetAid);
        AddHomingTarget(kHomingTargetAid, HomingPointAt(kLaunchAt, row.targetDegrees));
        CEffectPrim* prim =
            MakeSquare(122, C3dVector{0.0f, static_cast<float>(kHomingTargetAid), 0.0f}, 0.0f);
        PrimLayer& square = prim->m_layer[0];
        // Frames up to 5 do not home; the step makes this frame 6.
        square.frame = 5;  // the next frame is the first that homes
        square.angle = 0;
        square.bytes[2] = row.sense;
        ASSERT_TRUE(Process(*prim));
        // The difference is taken without wrapping: wanted 357 against angle 0 counts as 357
        // degrees, not 3, so the square turns. The step is 5 in the direction of `sense`, giving
        // 355 for 0 and 5 for 1, whichever way is shorter.
        EXPECT_EQ(square.angle, row.angleAfter);
        EXPECT_EQ(square.bytes[1], 0);
    }
    // Facing away, it keeps turning by 5 a frame.
    CEffectPrim* prim = MakeSquare(122, C3dVector{0.0f, static_cast<float>(kHomingTargetAid), 0.0f}, 0.0f);
    // Uses the target left in the world by the last row. The turn is 180, 175, 170, 165, well
    // short of the tolerance around the wanted heading.
    prim->m_layer[0].frame = 5;
    prim->m_layer[0].angle = 180;
    ASSERT_TRUE(Process(*prim, 3));
    EXPECT_EQ(prim->m_layer[0].angle, 165);
}

TEST_F(HomingSquarePrimsTest, HomingSquareTurnsHomeWhenItsTargetIsGoneAndFadesAfterFrameFifty) {
    AddHomingTarget(kHomingTargetAid, C3dVector{0.0f, 0.0f, 400.0f});
    CEffectPrim* prim = MakeSquare(122, C3dVector{0.0f, static_cast<float>(kHomingTargetAid), 0.0f}, 0.0f);
    PrimLayer& square = prim->m_layer[0];
    for (PrimLayer& layer : prim->m_layer) layer.state = 1;
    // Speed 0 keeps the square here, away from the launch point; standing on that point it would
    // have no heading home to test.
    square.point[0] = C3dVector{100.0f, 0.0f, 100.0f};  // home lies at heading 180 from here
    ASSERT_TRUE(Process(*prim, 8));
    // Removed only after eight frames of homing; a target absent on frame 1 leads to a different
    // path, tested separately.
    ASSERT_TRUE(m_world.RemoveActor(kHomingTargetAid));
    square.angle = 170;
    ASSERT_TRUE(Process(*prim));
    // Losing the target changes the course to the way home on the same step, and that step already
    // turns toward home.
    EXPECT_EQ(square.bytes[1], 20);
    EXPECT_EQ(square.angle, 165);  // toward 180, but by minus
    square.angle = 178;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(square.angle, 178);     // within 3 of home: straight on
    ASSERT_TRUE(Process(*prim, 41));  // frame 51: the course fades from the next frame
    EXPECT_EQ(square.frame, 51);
    EXPECT_EQ(square.bytes[1], 10);
    // Taken after the step that changed the course and before the first fading step, so the drop
    // of 5 can be measured on each layer.
    const std::array<int16_t, 4> alphas{square.alpha, prim->m_layer[1].alpha, prim->m_layer[2].alpha,
                                        prim->m_layer[3].alpha};
    const int16_t angle = square.angle;
    ASSERT_TRUE(Process(*prim));
    for (size_t index = 0; index < 4; ++index)
        EXPECT_EQ(prim->m_layer[index].alpha, std::max(alphas[index] - 5, 0)) << index;
    // A fading square no longer steers: it drifts by 1 a frame, here from 178 to 177, instead of
    // turning by 5.
    EXPECT_EQ(square.angle, angle - 1);
}

TEST_F(HomingSquarePrimsTest, HomingSquareWithoutATargetOnItsFirstFrameOnlyCounts) {
    // No actor has id 1234. Without a target there is no launch angle to compute, so the preset 45
    // has to survive, and neither spin nor position changes on this frame.
    CEffectPrim* prim = MakeSquare(122, C3dVector{0.0f, 1234.0f, 0.0f});
    prim->m_layer[0].angle = 45;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(prim->m_layer[0].frame, 1);
    EXPECT_EQ(prim->m_layer[0].bytes[1], 20);
    EXPECT_EQ(prim->m_layer[0].angle, 45);
    EXPECT_EQ(prim->m_layer[0].word, 0);
    EXPECT_EQ(prim->m_layer[0].point[0], kLaunchAt);
}

TEST_F(HomingSquarePrimsTest, HomingSquareFadesAfterFrameOneFortyOrNinetyWhenAskedTo) {
    // The step adds one to `presetFrame`: 140 is tested as frame 141, which fades, and 139 as
    // frame 140, which does not. `early` goes into bytes[4] and lowers the limit from 140 to 90.
    struct FadeRow {
        int32_t presetFrame;
        uint8_t early;
        uint8_t course;
    };
    const std::array<FadeRow, 4> rows{{{140, 0, 10}, {139, 0, 0}, {90, 1, 10}, {90, 0, 0}}};
    AddHomingTarget(kHomingTargetAid, C3dVector{400.0f, 0.0f, 100.0f});
    for (const FadeRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.presetFrame << " early " << static_cast<int>(row.early));
        CEffectPrim* prim = MakeSquare(122, C3dVector{0.0f, static_cast<float>(kHomingTargetAid), 0.0f});
        PrimLayer& square = prim->m_layer[0];
        square.frame = row.presetFrame;
        square.alpha = 100;
        square.bytes[4] = row.early;
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(square.bytes[1], row.course);
        // Unlike the fade on the way home, which starts a frame after the change of course. The
        // rows that do not fade stay at 100, so nothing is added to alpha this late either.
        EXPECT_EQ(square.alpha, row.course == 10 ? 95 : 100);  // the fade starts at once
    }
}

TEST_F(HomingSquarePrimsTest, HomingTargetIdsAboveTwoToTheTwentyFourStayExact) {
    // A float has 24 bits of precision, so 16777217 is rounded to 16777216 in the launch offset.
    // Row one passes without a copy because its target id is itself exact; row two needs the copy
    // in layer 0; row three shows the rounded id finding the player.
    struct IdRow {
        uint32_t playerAid;
        uint32_t targetAid;
        bool exactCopy;  // the script keeps the exact id in layer 0
        int16_t angle;   // launch heading: 0 + 90 toward the target, 269 + 90 toward the player
    };
    // 16777216 and 16777217 are one float.
    const std::array<IdRow, 3> rows{{
        {16777217, 16777216, false, 90},
        {16777216, 16777217, true, 90},
        {16777216, 16777217, false, 359},  // the float names the player's id
    }};
    for (const IdRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.playerAid << " / " << row.targetAid);
        GetClientState().m_aid = static_cast<int32_t>(row.playerAid);
        // Player and target stand at headings 269 and 0, so the launch angle alone tells which of
        // them was found.
        PlacePlayer(0.0f, 0.0f, 50.0f);  // heading 269 from the launch position
        m_world.RemoveActor(row.targetAid);
        AddHomingTarget(row.targetAid, C3dVector{40.0f, 0.0f, 100.0f});  // heading 0
        CEffectPrim* prim = MakeSquare(122, C3dVector{0.0f, static_cast<float>(row.targetAid), 0.0f});
        // Without the copy the step has only the rounded float from the offset to go by.
        if (row.exactCopy) prim->m_layer[0].targetAid = row.targetAid;
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(prim->m_layer[0].angle, row.angle);
    }
}

// ---- Id 125 ----

TEST_F(HomingSquarePrimsTest, HomingSparkIsLaunchedTwentyFiveToFortyFiveDegreesOff) {
    AddHomingTarget(kHomingTargetAid, C3dVector{40.0f, 0.0f, 100.0f});
    for (const uint8_t sense : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE(static_cast<int>(sense));
        // The remainder by 21 limits the spread to 0 to 20, so the launch is 25 to 45 degrees off.
        // For sense 1 the 31 is subtracted and wraps to 329.
        ScriptRandom({27});  // 25 + 27 % 21 = 31
        CEffectPrim* prim = MakeSquare(125, C3dVector{0.0f, static_cast<float>(kHomingTargetAid), 0.0f});
        prim->m_layer[0].bytes[2] = sense;
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(prim->m_layer[0].angle, sense == 0 ? 31 : 329);
        // One draw per launch; an extra one would shift the scripted sequence for whatever draws
        // next.
        EXPECT_EQ(RandomDraws(), 1u);
    }
}

TEST_F(HomingSquarePrimsTest, HomingSparkEndsItsCourseOnceItFacesTheTarget) {
    struct SparkTurnRow {
        double targetDegrees;
        int16_t angleAfter;
        uint8_t course;
    };
    // Same tolerance and unwrapped difference as for 122, but a spark within 3 degrees changes to
    // the fading course instead of flying on straight.
    const std::array<SparkTurnRow, 3> rows{{{2.5, 0, 10}, {3.5, 355, 0}, {-2.5, 355, 0}}};
    for (const SparkTurnRow& row : rows) {
        SCOPED_TRACE(row.targetDegrees);
        m_world.RemoveActor(kHomingTargetAid);
        AddHomingTarget(kHomingTargetAid, HomingPointAt(kLaunchAt, row.targetDegrees));
        CEffectPrim* prim =
            MakeSquare(125, C3dVector{0.0f, static_cast<float>(kHomingTargetAid), 0.0f}, 0.0f);
        PrimLayer& square = prim->m_layer[0];
        square.frame = 5;
        square.alpha = 50;
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(square.angle, row.angleAfter);
        EXPECT_EQ(square.bytes[1], row.course);
        // 50 + 8: the brightening still applies on this frame, while the fade's - 5 does not yet.
        EXPECT_EQ(square.alpha, 58);  // no fading on the frame the course ends
    }
}

TEST_F(HomingSquarePrimsTest, HomingSparkBrightensToOneTwentyAndFadesFromFrameTwentyOne) {
    AddHomingTarget(kHomingTargetAid, C3dVector{0.0f, 0.0f, 1400.0f});
    CEffectPrim* prim = MakeSquare(125, C3dVector{0.0f, static_cast<float>(kHomingTargetAid), 0.0f}, 0.0f);
    PrimLayer& square = prim->m_layer[0];
    square.frame = 15;
    square.alpha = 100;
    // The target lies near heading 90. Turning by 5 a frame, the spark is at about 170 after all
    // six steps, so its course cannot end by facing the target and only the frame limit is tested.
    square.angle = 200;  // far off the target: homing, not ending
    ASSERT_TRUE(Process(*prim, 5));
    // Five steps of 8 would make 140; the cap holds it at 120. This is frame 20, the last before
    // the limit.
    EXPECT_EQ(square.alpha, 120);
    EXPECT_EQ(square.bytes[1], 0);
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(square.bytes[1], 10);
    // Here the fade acts on the very frame the course changes, unlike the end by facing the
    // target.
    EXPECT_EQ(square.alpha, 115);
}

TEST_F(HomingSquarePrimsTest, HomingSparkWithoutATargetFadesFromItsFirstFrame) {
    CEffectPrim* prim = MakeSquare(125, C3dVector{0.0f, 1234.0f, 0.0f});
    // The count is compared with its earlier value, since the random launch angle must not be
    // drawn when there is no target.
    const size_t drawsBefore = RandomDraws();
    ASSERT_TRUE(Process(*prim));
    // The course is already fading on frame 1, yet alpha goes on rising through frame 5; the
    // subtraction first shows on frame 6.
    EXPECT_EQ(prim->m_layer[0].bytes[1], 10);
    EXPECT_EQ(prim->m_layer[0].point[0], kLaunchAt);
    EXPECT_EQ(RandomDraws(), drawsBefore);
    ASSERT_TRUE(Process(*prim, 4));
    EXPECT_EQ(prim->m_layer[0].alpha, 32);  // + 8 on frames 2 to 5
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(prim->m_layer[0].alpha, 35);  // frame 6: + 8, and the fade's - 5
}

// ---- Id 120 ----

TEST_F(HomingSquarePrimsTest, TrailLauncherMovesEveryActiveLayerToItsPoint) {
    // Each active layer flies on its own to the one target point, at its own constant speed: after
    // three frames speed 1 gives x 3 and speed 2 gives x 6, with no growth per frame.
    CEffectPrim* prim = MakeSquare(120, C3dVector{140.0f, 0.0f, 100.0f});
    prim->m_layer[2].state = 1;
    prim->m_layer[2].values[1] = 2.0f;
    prim->m_layer[2].point[0] = C3dVector{0.0f, -5.0f, 100.0f};
    prim->m_layer[2].alpha = 70;
    ASSERT_TRUE(Process(*prim, 3));
    EXPECT_EQ(prim->m_layer[0].angle, 0);
    EXPECT_NEAR(prim->m_layer[0].point[0].x, 3.0f, 1e-5f);
    EXPECT_NEAR(prim->m_layer[2].point[0].x, 6.0f, 1e-5f);
    EXPECT_EQ(prim->m_layer[2].alpha, 70);
    // Layer 1 was never switched on, so it does not even count.
    EXPECT_EQ(prim->m_layer[1].frame, 0);
    EXPECT_EQ(prim->m_layer[1].point[0], C3dVector{});  // no after-images
}

TEST_F(HomingSquarePrimsTest, TrailLauncherLaunchesEffectsOnThePlayerAtItsMovingPoint) {
    // Kinds 0 and 99 launch on frames 8, 16 and 24 but not on 12 or 20; kind 1 launches on both
    // frames tried, and kind 2 does not launch. `middle` is the y of the second vector, 1 on
    // frames 8 and 24 and 0 on 16.
    struct EmitRow {
        uint8_t kind;
        int32_t frame;
        int32_t effectId;  // 0: none
        bool frameVector;
        float middle;
    };
    const std::array<EmitRow, 8> rows{{
        {0, 8, 552, true, 1.0f},
        {0, 16, 552, true, 0.0f},
        {0, 12, 0, false, 0.0f},
        {1, 5, 556, false, 0.0f},
        {1, 8, 556, false, 0.0f},
        {99, 24, 1205, true, 1.0f},
        {99, 20, 0, false, 0.0f},
        {2, 8, 0, false, 0.0f},
    }};
    CPlayer* player = m_world.GetPlayer();
    for (const EmitRow& row : rows) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(row.kind) << " at " << row.frame);
        CEffectPrim* prim = MakeSquare(120, C3dVector{140.0f, 0.0f, 100.0f});
        PrimLayer& lead = prim->m_layer[0];
        lead.bytes[0] = row.kind;
        // Set directly, with no step in between, so the draw call sees exactly this frame and this
        // point.
        lead.frame = row.frame;
        lead.point[0] = C3dVector{12.0f, -3.0f, 110.0f};
        // Effects from earlier rows can still be in the player's list, so only the growth is
        // compared.
        const size_t effectsBefore = player->GetEffectList().size();
        // The launch happens inside this draw call, which submits no faces; one call per row is
        // what makes the + 1 below exact.
        EXPECT_TRUE(RenderFaces(*prim).empty());
        if (row.effectId == 0) {
            EXPECT_EQ(player->GetEffectList().size(), effectsBefore);
            continue;
        }
        // Has to stop the test on failure, because back() on an empty list is undefined.
        ASSERT_EQ(player->GetEffectList().size(), effectsBefore + 1);
        const CMorEffect* effect = player->GetEffectList().back();
        EXPECT_EQ(effect->GetEffectId(), row.effectId);
        EXPECT_EQ(effect->m_param, lead.point[0]);
        const C3dVector second =
            row.frameVector ? C3dVector{static_cast<float>(row.frame), row.middle, 0.0f} : C3dVector{};
        EXPECT_EQ(effect->m_param2, second);
    }
    // Switched off: nothing.
    CEffectPrim* off = MakeSquare(120, C3dVector{});
    off->m_layer[0].bytes[0] = 1;
    off->m_layer[0].state = 0;
    const size_t effectsBefore = player->GetEffectList().size();
    RenderFaces(*off);
    EXPECT_EQ(player->GetEffectList().size(), effectsBefore);
}

TEST_F(HomingSquarePrimsTest, TrailLauncherEffectsJoinTheWorldListDuringItsDrawPass) {
    // The view needs the world so that Render walks its objects, the launcher among them; it is
    // detached again at the end of the test.
    m_view.SetWorld(&m_world);
    CEffectPrim* prim = MakeSquare(120, C3dVector{140.0f, 0.0f, 100.0f});
    prim->m_layer[0].bytes[0] = 1;  // one effect per drawn frame
    CPlayer* player = m_world.GetPlayer();
    // The launched effects run their own scripts (effect 556 launches primitives
    // of its own), so only the effects in the list are counted.
    const auto effectsInWorld = [this] {
        size_t count = 0;
        for (const CGameObject* object : m_world.GetObjects()) {
            if (dynamic_cast<const CMorEffect*>(object) != nullptr) ++count;
        }
        return count;
    };
    // Taken before the first pass, so effects already in the world do not affect the count.
    const size_t effectsBefore = effectsInWorld();
    for (int32_t frame = 1; frame <= 3; ++frame) {
        // Stepping comes before drawing: the first pass sees frame 1 and a point that has moved
        // once.
        ProcessWorld();
        m_view.Render();  // the world's draw pass: the primitive appends to the list it walks
        // Empties what the pass queued, so that nothing piles up over the three passes.
        g_renderer->ClearRenderLists();
        ASSERT_EQ(effectsInWorld(), effectsBefore + static_cast<size_t>(frame));
        const CMorEffect* effect = player->GetEffectList().back();
        EXPECT_EQ(effect->GetEffectId(), 556);
        // The same effect is last in both lists: it hangs on the player and was appended to the
        // world's objects during the walk over them.
        EXPECT_EQ(m_world.GetObjects().back(), effect);
        EXPECT_NEAR(effect->m_param.x, static_cast<float>(frame), 1e-5f);  // the point after `frame` moves
    }
    m_view.SetWorld(nullptr);
}
