/*
 * Checks six kinds of flat-shape prim (ids 86, 92, 78, 98, 81 and 75) in two halves: how their
 * layers change from frame to frame, and which faces they submit. A test gets a prim from
 * MakeShapePrim, fills PrimLayer fields by hand, then steps it with Process and reads the layer
 * back, or calls RenderFaces and compares screen vertices with projected world points. The layer
 * fields change meaning with the id: fvalue is the corner distance of square 92, the fall per
 * frame of 78 and the blade length of 75. Random numbers are scripted before the frame that draws
 * them. World y grows downwards, so raised points have a smaller y.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "PrimFixture.h"
#include "effect/prim/CEffectPrim.h"
#include "platform/RenderStates.h"

namespace {

// Relative shapes are drawn around this point, 100 units in front of the camera.
const C3dVector kFlatShapeTestCentre{0.0f, 0.0f, 100.0f};

// The submitted vertices are already in screen space, so the world point goes through the
// fixture's projection first. The tolerance is a twentieth of a screen unit, and a failure prints
// the world point because one test checks many corners. Depth is not compared.
void ExpectFlatShapeVertexAt(const TLVERTEX& vertex, const C3dVector& world) {
    const mapeffecttest::ScreenVertex expected = mapeffecttest::Projected(world.x, world.y, world.z);
    EXPECT_NEAR(vertex.x, expected.x, 0.05f) << world.x << " " << world.y << " " << world.z;
    EXPECT_NEAR(vertex.y, expected.y, 0.05f) << world.x << " " << world.y << " " << world.z;
}

// The quad A B C D as the two faces (A B C) and (D C A) of AddQuad.
void ExpectFlatShapeQuad(const std::vector<primtest::SubmittedFace>& faces, size_t first,
                         const std::array<C3dVector, 4>& corner) {
    // Guards the two indexes below. A fatal assertion leaves only this helper, so the calling test
    // carries on with its next check.
    ASSERT_GT(faces.size(), first + 1);
    ExpectFlatShapeVertexAt(faces[first].vertices[0], corner[0]);
    ExpectFlatShapeVertexAt(faces[first].vertices[1], corner[1]);
    ExpectFlatShapeVertexAt(faces[first].vertices[2], corner[2]);
    // Only D is new in the second face; its other two vertices repeat C and A and are not compared
    // here.
    ExpectFlatShapeVertexAt(faces[first + 1].vertices[0], corner[3]);
}

// Angle 0 points along +x and 90 along +z. The angle is handed on unwrapped, so callers keep it
// within 0 to 359.
C3dVector FlatShapeOnCircle(const C3dVector& centre, int32_t angle, float distance, float height = 0.0f) {
    return centre + C3dVector{CosDeg(angle) * distance, height, SinDeg(angle) * distance};
}

class FlatShapePrimsTest : public primtest::PrimTest {
protected:
    // Four textures are added so that their order gives the indexes 0 to 3 that TextureAt is asked
    // for. Tests of relative shapes count on the position set here, while tests of absolute ones
    // overwrite it to prove that it has no effect.
    CEffectPrim* MakeShapePrim(int32_t primId) {
        CEffectPrim* prim = MakePrim(primId);
        for (const char* name :
             {"effect\\shape_a.tga", "effect\\shape_b.tga", "effect\\shape_c.tga", "effect\\shape_d.tga"})
            prim->AddTexture(name);
        prim->m_pos = kFlatShapeTestCentre;
        // Well above the longest run of frames in these tests, the 505 of the crossed rays.
        prim->m_lifeTime = 1000;
        return prim;
    }
};

// ---- Sliding squares (86, 92) ----

TEST_F(FlatShapePrimsTest, AimedSquareHeadsForItsTargetWithARandomSpreadOnItsFirstFrame) {
    // The heading is the direction from m_pos to m_offset plus a spread taken from one random
    // number. Mode 1 fits random % 11 - 5: 14 gives 3 - 5 = -2, wrapped to 358. Modes 0 and 2 fit
    // random % 31 - 15: 40 gives 9 - 15 = -6, wrapped to 354. In the last three cases, 0 with mode
    // 2 gives the lower end of the spread, and 5 with mode 1 cancels it, leaving the bare
    // direction.
    const struct {
        C3dVector target;
        uint8_t mode;
        int random;
        int16_t heading;
    } cases[] = {
        {{50.0f, 0.0f, 100.0f}, 1, 0, 355},
        {{50.0f, 0.0f, 100.0f}, 1, 14, 358},
        {{50.0f, 0.0f, 100.0f}, 1, 10, 5},
        {{50.0f, 0.0f, 100.0f}, 0, 30, 15},
        {{50.0f, 0.0f, 100.0f}, 0, 40, 354},
        {{50.0f, 0.0f, 100.0f}, 2, 0, 345},
        {{-50.0f, 0.0f, 100.0f}, 1, 5, 180},
        {{0.0f, 0.0f, 150.0f}, 1, 5, 91},  // the table's cosine of 90 degrees is slightly positive
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int{entry.mode} << " random " << entry.random);
        ScriptRandom({entry.random});
        CEffectPrim* prim = MakeShapePrim(86);
        // For this kind m_offset is an absolute target, not a distance from m_pos: x = 50 and z =
        // 100 lie straight along +x from the centre.
        prim->m_offset = entry.target;
        PrimLayer& layer = prim->m_layer[0];
        layer.state = 1;
        layer.bytes[1] = entry.mode;
        layer.values[1] = 2.0f;
        // A start value other than 0 shows that the first frame leaves alpha alone; a later frame
        // would add 10.
        layer.alpha = 40;
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(layer.angle, entry.heading);
        EXPECT_EQ(layer.alpha, 40);  // the first frame only aims and moves
        EXPECT_FLOAT_EQ(layer.values[1], 2.0f);
        // The layer's point started at the origin, so after one frame it equals the heading times
        // the speed in values[1], here 2.
        EXPECT_NEAR(layer.point[0].x, CosDeg(entry.heading) * 2.0f, 1e-5f);
        EXPECT_NEAR(layer.point[0].z, SinDeg(entry.heading) * 2.0f, 1e-5f);
        // Later frames keep the heading whatever the target does.
        prim->m_offset = C3dVector{0.0f, 0.0f, -500.0f};
        // The target now lies behind the prim, so a heading worked out again would differ from the
        // first one in each case.
        ASSERT_TRUE(Process(*prim, 3));
        EXPECT_EQ(layer.angle, entry.heading);
    }
}

// Both ids share this animation once bytes[1] is 1. Frame 0 aims and moves, frames 1 to 9 fade in,
// frames 10 to 27 fade out, and frame 28 switches the layer off.
TEST_F(FlatShapePrimsTest, SlidingSquareFadesInSpeedingUpThenFadesOutAndSwitchesOff) {
    for (const int32_t primId : {86, 92}) {
        SCOPED_TRACE(primId);
        CEffectPrim* prim = MakeShapePrim(primId);
        prim->m_offset = prim->m_pos + C3dVector{50.0f, 0.0f, 0.0f};  // straight along +x
        ScriptRandom({5});                                            // no spread
        PrimLayer& layer = prim->m_layer[0];
        layer.state = 1;
        layer.bytes[1] = 1;
        layer.values[1] = 1.0f;
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(layer.angle, 0);
        EXPECT_FLOAT_EQ(layer.point[0].x, 1.0f);
        // Old frames 1 to 9: alpha + 10 and the speed x 1.02.
        ASSERT_TRUE(Process(*prim, 9));
        EXPECT_EQ(layer.alpha, 90);
        EXPECT_NEAR(layer.values[1], std::pow(1.02f, 9.0f), 1e-4f);
        // 1 + 1.02 + ... + 1.02^9
        EXPECT_NEAR(layer.point[0].x, (std::pow(1.02f, 10.0f) - 1.0f) / 0.02f, 1e-3f);
        // From old frame 10: alpha - 5 and the speed x 1.04.
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(layer.alpha, 85);
        EXPECT_NEAR(layer.values[1], std::pow(1.02f, 9.0f) * 1.04f, 1e-4f);
        // Seventeen more steps of -5 take 85 to exactly 0. The layer is still on, because only a
        // step that would go below 0 switches it off; the next frame does that and holds alpha at
        // 0.
        ASSERT_TRUE(Process(*prim, 17));
        EXPECT_EQ(layer.alpha, 0);
        EXPECT_EQ(layer.state, 1);
        EXPECT_TRUE(RenderFaces(*prim).empty());  // alpha 0 draws nothing
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(layer.alpha, 0);
        EXPECT_EQ(layer.state, 0);
        const float stoppedAt = layer.point[0].x;
        // A layer whose state is 0 no longer moves, although its speed is still above 0.
        ASSERT_TRUE(Process(*prim, 3));
        EXPECT_FLOAT_EQ(layer.point[0].x, stoppedAt);
    }
}

// Id 92 aims only if its mode asks for it. The mode is not set here, so the angle of 90 stays, no
// random number is drawn, and the square moves along +z even though the target lies towards -x.
TEST_F(FlatShapePrimsTest, UnaimedSquareOnlyMovesOnItsFirstFrame) {
    CEffectPrim* prim = MakeShapePrim(92);
    prim->m_offset = C3dVector{-80.0f, 0.0f, 0.0f};
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.angle = 90;
    layer.values[1] = 3.0f;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(layer.angle, 90);
    EXPECT_EQ(RandomDraws(), 0u);
    EXPECT_NEAR(layer.point[0].z, 3.0f, 1e-5f);
    EXPECT_NEAR(layer.point[0].x, 0.0f, 1e-5f);
}

// Only mode 1 animates its texture: frame / 6 picks one of four, so 23 gives 3, 24 wraps to 0, and
// a negative frame such as -7 falls back to 0. Mode 2 at frame 30 and mode 7 at frame 12 would
// give 1 and 2 by that rule, yet stay on texture 0. A mode without a colour of its own, such as 7,
// gets the same blue as mode 0.
TEST_F(FlatShapePrimsTest, SlidingSquareLiesFlatAtItsPointWithColourAndTextureByMode) {
    constexpr uint32_t kBlue = 0xC8C8FF;
    const struct {
        uint8_t mode;
        int32_t frame;
        uint32_t rgb;
        int32_t texture;
    } cases[] = {
        {1, 0, 0xCDCDFF, 0},  {1, 5, 0xCDCDFF, 0},  {1, 6, 0xCDCDFF, 1},
        {1, 23, 0xCDCDFF, 3}, {1, 24, 0xCDCDFF, 0}, {1, -7, 0xCDCDFF, 0},
        {2, 30, 0x00FF00, 0}, {0, 30, kBlue, 0},    {7, 12, kBlue, 0},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int{entry.mode} << " frame " << entry.frame);
        CEffectPrim* prim = MakeShapePrim(92);
        prim->m_pos = C3dVector{40.0f, -8.0f, 3.0f};  // the square's point is absolute
        PrimLayer& layer = prim->m_layer[2];
        layer.state = 1;
        layer.alpha = 150;
        layer.angle = 30;
        layer.fvalue = 10.0f;
        layer.frame = entry.frame;
        layer.bytes[1] = entry.mode;
        layer.point[0] = C3dVector{5.0f, -3.0f, 100.0f};
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 2u);
        const C3dVector& centre = layer.point[0];
        // The corners lie 45 degrees off the layer's angle: 30 + 45 = 75, then steps of 90. fvalue
        // is the distance from the centre to a corner, not the length of a side.
        ExpectFlatShapeQuad(faces, 0,
                            {FlatShapeOnCircle(centre, 75, 10.0f), FlatShapeOnCircle(centre, 165, 10.0f),
                             FlatShapeOnCircle(centre, 255, 10.0f), FlatShapeOnCircle(centre, 345, 10.0f)});
        for (const primtest::SubmittedFace& face : faces) {
            // 0x96 is the layer's alpha of 150 in the top byte.
            EXPECT_EQ(face.vertices[0].diffuse, 0x96000000u | entry.rgb);
            EXPECT_EQ(face.srcBlend, platform::Blend::SrcAlpha);
            EXPECT_EQ(face.destBlend, platform::Blend::InvSrcAlpha);
            EXPECT_EQ(face.texture, prim->TextureAt(entry.texture));
        }
    }
}

TEST_F(FlatShapePrimsTest, SlidingSquaresDrawOnlyActiveLayersWithAlpha) {
    CEffectPrim* prim = MakeShapePrim(86);
    // State and alpha pairs. State 2 and alpha 0 are both left out, while alpha 1 is enough, so
    // the first and last layers draw two faces each.
    const std::array<std::pair<uint8_t, int16_t>, 4> layers{{{1, 10}, {2, 10}, {1, 0}, {1, 1}}};
    for (size_t k = 0; k < layers.size(); ++k) {
        prim->m_layer[k].state = layers[k].first;
        prim->m_layer[k].alpha = layers[k].second;
        prim->m_layer[k].fvalue = 5.0f;
        prim->m_layer[k].point[0] = kFlatShapeTestCentre;
    }
    EXPECT_EQ(RenderFaces(*prim).size(), 4u);
}

// ---- Tumbling squares (78) ----

TEST_F(FlatShapePrimsTest, TumblingSquareDropsFadesOnLandingAndStartsAgainTwice) {
    // One number each for x, z and y, used in that order. The later restart lands on the same
    // point again, so the three values are read in a cycle.
    ScriptRandom({130, 70, 45});
    CEffectPrim* prim = MakeShapePrim(78);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.point[0] = C3dVector{0.0f, -110.0f, 0.0f};
    // For this kind fvalue is the fall per frame: 100 frames take y from -110 to -10, which does
    // not yet count as landed.
    layer.fvalue = 1.0f;
    ASSERT_TRUE(Process(*prim, 50));
    EXPECT_EQ(layer.alpha, 250);  // + 5 a frame up to 250
    EXPECT_EQ(layer.word, 100);   // + 2 a frame
    ASSERT_TRUE(Process(*prim, 50));
    EXPECT_FLOAT_EQ(layer.point[0].y, -10.0f);
    EXPECT_EQ(layer.alpha, 250);
    ASSERT_TRUE(Process(*prim));  // y = -9: landed
    EXPECT_EQ(layer.alpha, 240);
    // Once landed, alpha loses 10 a frame: 240 reaches 0 after 24 frames. spin counts finished
    // landings and stays 0 until a frame would take alpha below 0.
    ASSERT_TRUE(Process(*prim, 24));
    EXPECT_EQ(layer.alpha, 0);
    EXPECT_EQ(layer.spin, 0);
    EXPECT_EQ(RandomDraws(), 0u);
    ASSERT_TRUE(Process(*prim));  // below 0: the first landing is over
    EXPECT_EQ(layer.spin, 1);
    EXPECT_EQ(RandomDraws(), 3u);
    // x = 130 % 101 - 50, z = 70 % 101 - 50, y = -110 - 45 % 50.
    EXPECT_EQ(layer.point[0], (C3dVector{-21.0f, -155.0f, 20.0f}));
    EXPECT_EQ(layer.frame, 0);
    EXPECT_EQ(layer.alpha, 5);
    // The tumble angle is not reset by the restart: 126 frames at 2 each make 252, whereas frame
    // and alpha begin again.
    EXPECT_EQ(layer.word, 252);
    // Each later round: 146 frames down, 24 frames of fading, one more to start again.
    ASSERT_TRUE(Process(*prim, 171));
    EXPECT_EQ(layer.spin, 2);
    EXPECT_EQ(layer.point[0], (C3dVector{-21.0f, -155.0f, 20.0f}));
    EXPECT_EQ(RandomDraws(), 6u);
    // The same 171 frames as the round before, but frame runs on to 171 instead of returning to 0
    // and nothing is drawn from the random script, which tells the final landing from a restart.
    ASSERT_TRUE(Process(*prim, 171));
    // The third landing: it stays down with alpha 0.
    EXPECT_EQ(layer.spin, 3);
    EXPECT_EQ(layer.alpha, 0);
    EXPECT_EQ(layer.frame, 171);
    EXPECT_EQ(RandomDraws(), 6u);
    ASSERT_TRUE(Process(*prim, 20));
    EXPECT_EQ(layer.alpha, 0);
    EXPECT_EQ(layer.frame, 191);
    EXPECT_EQ(RandomDraws(), 6u);
}

// Unlike the sliding squares, this kind is drawn at alpha 0. Layer 1 has to appear with no alpha,
// while layer 3 has alpha but state 0 and must stay out, so state alone decides.
TEST_F(FlatShapePrimsTest, TumblingSquareIsTiltedByItsTumbleAngleAndDrawnWhateverItsAlpha) {
    CEffectPrim* prim = MakeShapePrim(78);
    PrimLayer& layer = prim->m_layer[1];
    layer.state = 1;
    layer.alpha = 0;
    layer.size = 10.0f;
    layer.angle = 370;  // wrapped to 10
    layer.word = 60;
    layer.point[0] = C3dVector{2.0f, -20.0f, 0.0f};
    layer.values[0] = 300.7f;  // low 8 bits of 300: 44
    layer.values[1] = 20.0f;
    layer.values[2] = 255.9f;
    prim->m_layer[3].state = 0;
    prim->m_layer[3].alpha = 200;
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 2u);
    std::array<C3dVector, 4> corner{};
    for (size_t i = 0; i < corner.size(); ++i) {
        const int32_t angle = 10 + 90 * static_cast<int32_t>(i);
        // The square starts in the x-y plane and is tilted about the x axis by word. At 60 degrees
        // a corner's sine part is split into half for y and about 0.87 for z, while x is
        // untouched. The layer's point is added to m_pos, so it is relative.
        corner[i] = kFlatShapeTestCentre + layer.point[0] +
                    C3dVector{CosDeg(angle) * 10.0f, SinDeg(angle) * 10.0f * CosDeg(60),
                              SinDeg(angle) * 10.0f * SinDeg(60)};
    }
    ExpectFlatShapeQuad(faces, 0, corner);
    for (const primtest::SubmittedFace& face : faces) {
        // The top byte is the alpha of 0. Red, green and blue come from values[0] to values[2],
        // each cut to a whole number and then to its low byte: 0x2C, 0x14 and 0xFF.
        EXPECT_EQ(face.vertices[0].diffuse, 0x002C14FFu);
        EXPECT_EQ(face.destBlend, platform::Blend::One);
        EXPECT_EQ(face.texture, prim->TextureAt(0));
    }
}

// ---- Diamond (98) ----

TEST_F(FlatShapePrimsTest, DiamondFlashesInUnclampedThenFadesAndGrowsForFiftyFrames) {
    CEffectPrim* prim = MakeShapePrim(98);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.fvalue = 2.0f;
    PrimLayer& other = prim->m_layer[1];
    other.state = 1;
    other.alpha = 7;
    // Five steps of +50, then -3 a frame.
    const std::array<int16_t, 7> alphas{50, 100, 150, 200, 250, 247, 244};
    for (const int16_t alpha : alphas) {
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(layer.alpha, alpha);
    }
    // With the seven frames above this makes 49, each adding 0.1 to the size. The ten frames after
    // it add nothing, which pins the end of the growth.
    ASSERT_TRUE(Process(*prim, 42));  // frame 49
    EXPECT_NEAR(layer.fvalue, 2.0f + 4.9f, 1e-4f);
    ASSERT_TRUE(Process(*prim, 10));
    EXPECT_NEAR(layer.fvalue, 2.0f + 4.9f, 1e-4f);
    // Alpha is 88 by now, and steps of 3 would jump from 1 to -2, so reaching exactly 0 depends on
    // the lower limit.
    ASSERT_TRUE(Process(*prim, 100));
    EXPECT_EQ(layer.alpha, 0);  // not below 0
    EXPECT_EQ(other.alpha, 7);  // only layer 0 animates
    EXPECT_EQ(other.frame, 0);
}

// Two corners lie 10 straight below and above the centre, the other two 10 to either side along
// the direction of word. That makes fvalue half a diagonal, and word turns the shape about its
// upright axis.
TEST_F(FlatShapePrimsTest, DiamondStandsInTheVerticalPlaneAlongItsTurn) {
    CEffectPrim* prim = MakeShapePrim(98);
    prim->m_pos = C3dVector{30.0f, 30.0f, 30.0f};  // the centre is absolute
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.alpha = 90;
    layer.fvalue = 10.0f;
    layer.word = 30;
    layer.point[0] = C3dVector{0.0f, -5.0f, 100.0f};
    prim->m_layer[1].state = 1;  // no alpha: not drawn
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 2u);
    const C3dVector& centre = layer.point[0];
    const C3dVector along{CosDeg(30) * 10.0f, 0.0f, SinDeg(30) * 10.0f};
    ExpectFlatShapeQuad(faces, 0,
                        {centre + C3dVector{0.0f, 10.0f, 0.0f}, centre - along,
                         centre - C3dVector{0.0f, 10.0f, 0.0f}, centre + along});
    EXPECT_EQ(faces[0].vertices[0].diffuse, 0x5A3C3CFFu);
    EXPECT_EQ(faces[0].destBlend, platform::Blend::One);
}

// ---- Crossed rays (81) ----

TEST_F(FlatShapePrimsTest, RayFollowsItsOwnerGrowsToTenAndPulses) {
    // The prim takes its position from m_effect each time it is processed, replacing the one set
    // by MakeShapePrim.
    CEffectPrim* prim = MakeShapePrim(81);
    m_effect->m_pos = C3dVector{4.0f, -2.0f, 60.0f};
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 2;  // any state above 0 takes part
    // 9.9 is below the limit of 10, so one more growth step is taken and the result, about 10.1,
    // is not cut back to 10.
    layer.fvalue = 9.9f;
    layer.spin = 350;
    layer.size = 15.5f;
    layer.alpha = 3;
    PrimLayer& off = prim->m_layer[1];
    off.fvalue = 1.0f;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(prim->m_pos, m_effect->m_pos);
    EXPECT_FLOAT_EQ(layer.fvalue, 9.9f * 1.02f);
    EXPECT_EQ(layer.spin, 5);  // integer part of 365.5, less 360
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(layer.fvalue, 9.9f * 1.02f);  // 10 or more: it stops growing
    // The spin is cut to a whole number every frame: 5 + 15.5 gives 20, so the half left over from
    // the frame before is lost.
    EXPECT_EQ(layer.spin, 20);
    EXPECT_FLOAT_EQ(off.fvalue, 1.0f);
    // It fades by 1 a frame only after its frame 500.
    ASSERT_TRUE(Process(*prim, 498));
    EXPECT_EQ(layer.frame, 500);
    EXPECT_EQ(layer.alpha, 3);
    // Three of these five frames use up the alpha of 3; the other two show that it stops at 0.
    ASSERT_TRUE(Process(*prim, 5));
    EXPECT_EQ(layer.alpha, 0);
}

// Each ray is submitted as two quads whose B and C are both the tip. Face A B C then has no area,
// and D C A is the triangle that shows, which is why two triangles arrive as four faces. The two
// bases, each one unit wide, run along x and along z, so the ray can be seen from either side.
TEST_F(FlatShapePrimsTest, RayIsTwoCrossedTrianglesFromTheRaisedBaseToThePulsingTip) {
    CEffectPrim* prim = MakeShapePrim(81);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.alpha = 100;
    layer.fvalue = 10.0f;
    layer.spin = 90;  // length 10 + 10 sin 90 = 20
    layer.word = 30;
    layer.angle = 0;
    layer.values[0] = 10.0f;
    layer.values[1] = 20.0f;
    layer.values[2] = 30.0f;
    layer.values[3] = 4.0f;
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 4u);
    const C3dVector& c = kFlatShapeTestCentre;
    // word sets the direction in the x-y plane, and values[3] raises base and tip alike: y is 20
    // sin 30 - 4 = 6.
    const C3dVector tip = c + C3dVector{CosDeg(30) * 20.0f, SinDeg(30) * 20.0f - 4.0f, 0.0f};
    ExpectFlatShapeQuad(faces, 0,
                        {c + C3dVector{0.5f, -4.0f, 0.0f}, tip, tip, c + C3dVector{-0.5f, -4.0f, 0.0f}});
    ExpectFlatShapeQuad(faces, 2,
                        {c + C3dVector{0.0f, -4.0f, 0.5f}, tip, tip, c + C3dVector{0.0f, -4.0f, -0.5f}});
    for (const primtest::SubmittedFace& face : faces) {
        EXPECT_EQ(face.vertices[0].diffuse, 0x640A141Eu);
        EXPECT_EQ(face.destBlend, platform::Blend::One);
    }
    layer.alpha = 0;
    EXPECT_TRUE(RenderFaces(*prim).empty());
}

// ---- Blades (75) ----

TEST_F(FlatShapePrimsTest, BladesMoveOutGrowFadeAndSwitchOff) {
    // Variant 0 gains 2 in length and 0.4 in size a frame, variant 1 half of that. Alpha after
    // frame 10 is the start value less 2 a frame: 35 - 2 * 17 = 1 at frame 27 and below 0 at 28;
    // 25 - 2 * 12 = 1 at frame 22 and below 0 at 23.
    const struct {
        uint8_t variant;
        float lengthAfter7;
        float sizeAfter7;
        int16_t alphaAfter7;
        float sizeLimit;
        int32_t offFrame;  // the frame at which the alpha falls below 0
    } cases[] = {
        {0, 14.0f, 2.8f, 35, 4.0f, 28},  // + 5 for frames 1 to 7; - 2 from frame 11
        {1, 7.0f, 1.4f, 25, 2.0f, 23},   // + 5 for frames 1 to 5
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(int{entry.variant});
        CEffectPrim* prim = MakeShapePrim(75);
        m_effect->m_pos = C3dVector{1.0f, 2.0f, 3.0f};
        PrimLayer& layer = prim->m_layer[0];
        layer.state = 1;
        layer.bytes[0] = entry.variant;
        ASSERT_TRUE(Process(*prim, 7));
        EXPECT_EQ(prim->m_pos, m_effect->m_pos);
        EXPECT_FLOAT_EQ(layer.values[0], 7.0f);
        EXPECT_FLOAT_EQ(layer.fvalue, entry.lengthAfter7);
        EXPECT_NEAR(layer.size, entry.sizeAfter7, 1e-5f);
        EXPECT_EQ(layer.alpha, entry.alphaAfter7);
        ASSERT_TRUE(Process(*prim, 3));
        EXPECT_EQ(layer.alpha, entry.alphaAfter7);  // not yet beyond 10
        // The size stops once it reaches its limit: a little above it at most.
        EXPECT_GE(layer.size, entry.sizeLimit - 1e-5f);
        EXPECT_LT(layer.size, entry.sizeLimit * 1.1f + 1e-5f);
        // Ten frames have run, so this stops one frame short of the switch-off.
        ASSERT_TRUE(Process(*prim, entry.offFrame - 11));
        const float size = layer.size;
        EXPECT_EQ(layer.state, 1);
        EXPECT_EQ(layer.alpha, 1);
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(layer.state, 0);
        EXPECT_EQ(layer.alpha, 0);
        EXPECT_FLOAT_EQ(layer.size, size);
        // The frame counter stands still once the layer is off.
        ASSERT_TRUE(Process(*prim, 2));
        EXPECT_EQ(layer.frame, entry.offFrame);
    }
}

TEST_F(FlatShapePrimsTest, BladesAreThreeUprightQuadsTheMiddleOneTallestAndBrightest) {
    CEffectPrim* prim = MakeShapePrim(75);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.alpha = 91;
    layer.angle = 0;
    layer.values[0] = 10.0f;
    layer.fvalue = 20.0f;
    layer.size = 5.0f;
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 6u);
    const C3dVector& c = kFlatShapeTestCentre;
    // The outer blades stand one degree to either side of the layer's angle, with 0 - 1 wrapped to
    // 359. Their alpha is a third, rounded down: 91 gives 30. The middle blade's outer edge is as
    // high as the layer's size, the side ones 0.4 of it.
    const struct {
        int32_t angle;
        float outerHeight;
        float innerHeight;
        uint32_t alpha;
    } blades[] = {{359, 2.0f, 0.5f, 30}, {0, 5.0f, 1.0f, 91}, {1, 2.0f, 0.5f, 30}};
    for (size_t p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const int32_t angle = blades[p].angle;
        const C3dVector inner = FlatShapeOnCircle(c, angle, 10.0f);
        // The blade begins at values[0] = 10 and is fvalue = 20 long, so it ends at 30.
        const C3dVector outer = FlatShapeOnCircle(c, angle, 30.0f);
        ExpectFlatShapeQuad(faces, 2 * p,
                            {inner, outer, outer - C3dVector{0.0f, blades[p].outerHeight, 0.0f},
                             inner - C3dVector{0.0f, blades[p].innerHeight, 0.0f}});
        EXPECT_EQ(faces[2 * p].vertices[0].diffuse, blades[p].alpha << 24 | 0xFFFFFFu);
        EXPECT_EQ(faces[2 * p].destBlend, platform::Blend::One);
    }
}

}  // namespace
