/*
 * Steps and draws primitives of ids 61, 68, 76, 79, 89 and 147 and compares the results with
 * values worked out by hand. A test builds a primitive with its three textures through the shared
 * fixture, writes the layer fields directly, then calls Process to check how a frame changes them,
 * or RenderFaces to check the submitted faces. Expected corners are offsets from the primitive's
 * centre, which the two helper functions project to the screen before comparing. A quad is a pair
 * of faces in submission order, so quad q starts at face 2q. Negative y offsets lie higher up,
 * which is why heights appear with a minus sign.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "PrimFixture.h"
#include "actor/CPlayer.h"
#include "effect/prim/CEffectPrim.h"
#include "platform/RenderStates.h"

namespace {

// Every quad of these kinds is relative to the primitive, which stands 100 units in front of the camera.
const C3dVector kShieldWingTestCentre{0.0f, 0.0f, 100.0f};

// Moves the offset to the primitive's centre, projects it and compares screen x and y to within
// 0.05. Depth, colour and texture coordinates are left to the caller. The offset is printed on
// failure because the projected numbers alone do not tell which corner is off.
void ExpectShieldWingVertexAt(const TLVERTEX& vertex, const C3dVector& offset) {
    const C3dVector world = kShieldWingTestCentre + offset;
    const mapeffecttest::ScreenVertex expected = mapeffecttest::Projected(world.x, world.y, world.z);
    EXPECT_NEAR(vertex.x, expected.x, 0.05f) << offset.x << " " << offset.y << " " << offset.z;
    EXPECT_NEAR(vertex.y, expected.y, 0.05f) << offset.x << " " << offset.y << " " << offset.z;
}

// The quad A B C D (offsets from the primitive) as the faces (A B C) and (D C A).
void ExpectShieldWingQuad(const std::vector<primtest::SubmittedFace>& faces, size_t first,
                          const std::array<C3dVector, 4>& corner) {
    // Guards the reads of both faces below. A fatal assertion in a helper returns from the helper
    // and not from the test, so a test that indexes the faces itself still needs its own size
    // check.
    ASSERT_GT(faces.size(), first + 1);
    ExpectShieldWingVertexAt(faces[first].vertices[0], corner[0]);
    ExpectShieldWingVertexAt(faces[first].vertices[1], corner[1]);
    ExpectShieldWingVertexAt(faces[first].vertices[2], corner[2]);
    // D is the one corner the first face lacks, so a single vertex of the second face completes
    // the quad.
    ExpectShieldWingVertexAt(faces[first + 1].vertices[0], corner[3]);
}

class ShieldWingPrimsTest : public primtest::PrimTest {
protected:
    // Builds a primitive whose layers the test still has to switch on. Three textures are loaded
    // so that texture indices 0 to 2 can be told apart by what TextureAt returns. The longest run
    // among these tests steps one primitive 316 times, well under the life time of 1000 set here.
    CEffectPrim* MakeShieldWingPrim(int32_t primId) {
        CEffectPrim* prim = MakePrim(primId);
        for (const char* name : {"effect\\wing_a.tga", "effect\\wing_b.tga", "effect\\wing_c.tga"})
            prim->AddTexture(name);
        prim->m_pos = kShieldWingTestCentre;
        // The effect must stand at the same point as the primitive: ids 68 and 89 take over the
        // effect's position when stepped, and the expected corners are relative to this centre.
        m_effect->m_pos = kShieldWingTestCentre;
        prim->m_lifeTime = 1000;
        return prim;
    }
};

// ---- Dome shield (61) ----

TEST_F(ShieldWingPrimsTest, ShieldFacesWhereItsOwnerFacesOrSpinsAndFadesInThenOut) {
    CEffectPrim* prim = MakeShieldWingPrim(61);
    m_world.GetPlayer()->m_rotation = 90.0f;
    PrimLayer& facing = prim->m_layer[0];
    facing.state = 1;
    PrimLayer& spinning = prim->m_layer[1];
    spinning.state = 1;
    // A zero in this byte makes the layer follow the player's rotation; 1 makes it spin on its
    // own. The drawing of id 61 reads the same byte as its colour kind.
    spinning.bytes[0] = 1;
    spinning.alpha = 10;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(facing.angle, 0);  // 90 + 270, less 360
    EXPECT_EQ(spinning.angle, 0);
    m_world.GetPlayer()->m_rotation = 45.5f;
    ASSERT_TRUE(Process(*prim, 3));
    // 45.5 + 270 = 315.5, and the integer angle keeps 315. The turn to the new rotation is
    // complete at once, with no easing over the three frames.
    EXPECT_EQ(facing.angle, 315);
    EXPECT_EQ(spinning.angle, 30);  // + 10 from its second frame on
    ASSERT_TRUE(Process(*prim, 33));
    EXPECT_EQ(spinning.angle, 0);  // 360, less 360
    EXPECT_EQ(prim->m_pos, kShieldWingTestCentre);

    // + 20 while below 100 during the first nine frames; after frame 26 - 6 and the outer shell grows.
    CEffectPrim* fading = MakeShieldWingPrim(61);
    // The alpha starts at 0, so five steps of 20 bring it to 100, where it holds up to frame 26 (5
    // + 21). The next step is the first to fade, 100 - 6 = 94, and the first to move values[0]
    // away from 0.
    PrimLayer& layer = fading->m_layer[2];
    layer.state = 1;
    ASSERT_TRUE(Process(*fading, 5));
    EXPECT_EQ(layer.alpha, 100);
    ASSERT_TRUE(Process(*fading, 21));
    EXPECT_EQ(layer.alpha, 100);
    EXPECT_FLOAT_EQ(layer.values[0], 0.0f);
    ASSERT_TRUE(Process(*fading));
    EXPECT_EQ(layer.alpha, 94);
    EXPECT_FLOAT_EQ(layer.values[0], 0.1f);
    // Sixteen more steps would give 94 - 96 = -2, so the alpha is held at 0. The shell growth has
    // then been added 17 times, 17 x 0.1 = 1.7, and the tolerance absorbs the rounding of the
    // repeated additions.
    ASSERT_TRUE(Process(*fading, 16));
    EXPECT_EQ(layer.alpha, 0);
    EXPECT_NEAR(layer.values[0], 1.7f, 1e-5f);
}

TEST_F(ShieldWingPrimsTest, ShieldIsFifteenTilesInThreeShellsOnASphere) {
    CEffectPrim* prim = MakeShieldWingPrim(61);
    m_world.GetPlayer()->m_rotation = 90.0f;  // the shield faces 0 degrees
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.size = 10.0f;
    layer.values[0] = 1.0f;
    layer.alpha = 120;
    ASSERT_TRUE(Process(*prim));
    layer.alpha = 120;
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 90u);  // 15 tiles x 3 shells x 2 faces
    EXPECT_FLOAT_EQ(layer.fvalue, 2.0f);

    // Middle row (elevation 0, half-size 3), middle column (azimuth 0): across = (0, 0, -1), up = (0, 1, 0).
    const size_t middleTile = (5 + 2) * 3 * 2;
    // Tiles are submitted row by row, five to a row, and a tile's three shells follow one another.
    // The middle tile is number 5 + 2 = 7, so its faces start at 7 x 3 x 2 = 42. The outer radius
    // of 11.4 includes the growth of 1 set in values[0]. The inner shell is raised by 12, the
    // other two by 10.
    const std::array<float, 3> radius{10.0f, 10.2f, 11.4f};
    const std::array<float, 3> raise{12.0f, 10.0f, 10.0f};
    for (size_t shell = 0; shell < 3; ++shell) {
        SCOPED_TRACE(shell);
        const C3dVector c{radius[shell], -raise[shell], 0.0f};
        ExpectShieldWingQuad(faces, middleTile + 2 * shell,
                             {c + C3dVector{0.0f, 3.0f, -3.0f}, c + C3dVector{0.0f, 3.0f, 3.0f},
                              c + C3dVector{0.0f, -3.0f, 3.0f}, c + C3dVector{0.0f, -3.0f, -3.0f}});
    }
    // Top row (elevation 315, half-size 2), middle column: up = (sin 45, sin 45, 0) from the tilt 45.
    const size_t topTile = 2 * 3 * 2;
    // The tile centre on the inner shell is 10 cos 315 = 7.07 out and 10 sin 315 - 12 = -19.07 in
    // y. The up vector works out to (1.41, 1.41, 0), which is at right angles to the radius
    // direction (0.71, -0.71, 0), so the tile lies flat against the sphere.
    const float r = 10.0f * CosDeg(315);
    const C3dVector c{r, SinDeg(315) * 10.0f - 12.0f, 0.0f};
    const C3dVector up{-SinDeg(270) * CosDeg(45) * 2.0f, SinDeg(45) * 2.0f, 0.0f};
    const C3dVector across{0.0f, 0.0f, -2.0f};
    ExpectShieldWingQuad(faces, topTile,
                         {c + across + up, c - across + up, c - across - up, c + across - up});
}

TEST_F(ShieldWingPrimsTest, ShieldShellsTakeTheirColourBlendAndTextureFromTheColourKind) {
    constexpr uint32_t kOne = platform::Blend::One;
    constexpr uint32_t kInv = platform::Blend::InvSrcAlpha;
    // Colours are listed from the inner shell to the outer one. Kind 9 has no colours of its own
    // and must look like kind 0. Kind 5 is the one case here whose outer shell keeps the additive
    // blend and texture 0 of the two inner shells.
    const struct {
        uint8_t kind;
        std::array<uint32_t, 3> rgb;
        uint32_t outerBlend;
        int32_t outerTexture;
    } cases[] = {
        {3, {0xFF6400, 0xFF6400, 0xFF6400}, kInv, 1}, {2, {0xFF9B00, 0xFF9B00, 0xFF9B00}, kInv, 1},
        {4, {0xFF96FF, 0xFF96FF, 0xFF96FF}, kInv, 1}, {5, {0x6464FF, 0x6464FF, 0x6464FF}, kOne, 0},
        {0, {0xCDFFCD, 0x9BFF9B, 0xE1FFE1}, kInv, 1}, {9, {0xCDFFCD, 0x9BFF9B, 0xE1FFE1}, kInv, 1},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(int{entry.kind});
        CEffectPrim* prim = MakeShieldWingPrim(61);
        PrimLayer& layer = prim->m_layer[3];
        layer.state = 1;
        layer.size = 10.0f;
        // With alpha 0 the top byte of the diffuse colour is 0, so it can be compared with the
        // plain RGB value. The primitive is not stepped first, because a step would raise the
        // alpha.
        layer.alpha = 0;  // drawn whatever its alpha
        layer.bytes[0] = entry.kind;
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 90u);
        for (size_t shell = 0; shell < 3; ++shell) {
            // The first tile is enough here: its three shells are the first three quads, so shell
            // n starts at face 2n.
            const primtest::SubmittedFace& face = faces[2 * shell];
            EXPECT_EQ(face.vertices[0].diffuse, entry.rgb[shell]) << shell;
            EXPECT_EQ(face.destBlend, shell == 2 ? entry.outerBlend : kOne) << shell;
            EXPECT_EQ(face.texture, prim->TextureAt(shell == 2 ? entry.outerTexture : 0)) << shell;
        }
    }
}

// ---- Wings (76) ----

TEST_F(ShieldWingPrimsTest, WingsTurnWithThePlayerFlapAndSitByTheCameraPitch) {
    CEffectPrim* prim = MakeShieldWingPrim(76);
    m_world.GetPlayer()->m_rotation = 30.7f;
    for (PrimLayer& layer : prim->m_layer) layer.state = 1;
    prim->m_layer[0].word = 89;
    prim->m_layer[1].word = 359;
    prim->m_layer[2].word = 269;
    ASSERT_TRUE(Process(*prim));
    // Layers 0 and 2 stand 135 degrees ahead of the player and layers 1 and 3 stand 45 ahead: 30.7
    // + 135 = 165.7 and 30.7 + 45 = 75.7, with the fraction dropped.
    EXPECT_EQ(prim->m_layer[0].angle, 165);
    EXPECT_EQ(prim->m_layer[1].angle, 75);
    EXPECT_EQ(prim->m_layer[2].angle, 165);
    EXPECT_EQ(prim->m_layer[3].angle, 75);
    // The word is the phase of the flap. It advances by one degree a step and wraps from 359 to 0.
    // The spin follows as 20 sin(phase) + 20, so the three start values chosen above reach its top
    // at 90 (40), its middle at 0 (20) and its bottom at 270 (0).
    EXPECT_EQ(prim->m_layer[0].word, 90);
    EXPECT_EQ(prim->m_layer[1].word, 0);
    EXPECT_EQ(prim->m_layer[0].spin, 40);  // sin 90 x 20 + 20
    EXPECT_EQ(prim->m_layer[1].spin, 20);
    EXPECT_EQ(prim->m_layer[2].spin, 0);
    // The camera of the fixture has pitch 0: layer 1's viewAngle 90 gives -9 + 25 x 0.17.
    EXPECT_EQ(prim->m_layer[1].viewAngle, 90);
    for (const PrimLayer& layer : prim->m_layer) EXPECT_NEAR(layer.values[0], -4.75f, 1e-5f);

    // The view approaches its target latitude over many updates, hence the loop. The two
    // assertions then pin the latitude between -26 and -25, so that the whole-degree view angle
    // can only be 115. Without them a camera that had not arrived would look like a wrong wing
    // height.
    m_view.SetDestLatitude(-25.5f);
    for (int32_t i = 0; i < 400; ++i) m_view.Update();
    ASSERT_LT(m_view.GetLatitude(), -25.0f);
    ASSERT_GT(m_view.GetLatitude(), -26.0f);  // 450 + 25, less 360
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(prim->m_layer[1].viewAngle, 115);
    // At a view angle of 115 nothing is added to the base height of -9, while 90 added 25 x 0.17 =
    // 4.25. The height is read from layer 0 although the view angle is kept in layer 1.
    EXPECT_NEAR(prim->m_layer[0].values[0], -9.0f, 1e-5f);
}

TEST_F(ShieldWingPrimsTest, WingsAreTwoFansOfTenQuadsTheLowerFiveLiftedBySpin) {
    CEffectPrim* prim = MakeShieldWingPrim(76);
    // The four layers get the same values, so the expected numbers hold whichever layer a quad
    // reads them from. Layers 2 and 3 are switched on as well, to show that they add no faces: two
    // wings of ten quads make 40.
    for (size_t k = 0; k < 4; ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.state = 1;
        layer.angle = 0;
        layer.fvalue = 10.0f;
        layer.values[0] = -5.0f;
        layer.size = 8.0f;
        layer.spin = 40;
        layer.word = 90;
        layer.alpha = 200;
    }
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 40u);  // layers 2 and 3 are not drawn
    // These are the ends of the edge that the ten quads of a wing share. They lie 65 degrees to
    // either side of the layer's angle 0 (295 = 360 - 65), at radius 10 and height -5. The quads
    // differ in where their far edge is lifted to.
    const C3dVector e1{CosDeg(295) * 10.0f, -5.0f, SinDeg(295) * 10.0f};
    const C3dVector e2{CosDeg(65) * 10.0f, -5.0f, SinDeg(65) * 10.0f};
    const auto lift = [](float length, int32_t angle) {
        return C3dVector{length * CosDeg(angle), -length * SinDeg(angle), 0.0f};
    };
    // Lower quads lift at spin + 3 j with length 8; upper ones at 3 j + 30 with 8 + 0.5 + 0.5 sin 90.
    const struct {
        size_t quad;
        C3dVector d;
        uint32_t color;
        uint32_t destBlend;
    } quads[] = {
        {0, lift(8.0f, 40), 0x2F6969FFu, platform::Blend::One},  // 200 x 0.7 four times: 47
        {1, lift(8.0f, 43), 0x446969FFu, platform::Blend::One},  // 68
        {3, lift(8.0f, 49), 0x8C6969FFu, platform::Blend::One},  // 140
        {4, lift(8.0f, 52), 0xC8CDCDFFu, platform::Blend::InvSrcAlpha},
        {5, lift(9.0f, 45), 0x2F6969FFu, platform::Blend::One},
        {8, lift(9.0f, 54), 0x8C6969FFu, platform::Blend::One},
        {9, lift(9.0f, 57), 0xC8CDCDFFu, platform::Blend::InvSrcAlpha},
    };
    // Within a group of five the alpha falls from the last quad down to the first, times 0.7 with
    // the fraction dropped at each step: 200, 140, 98, 68, 47. Multiplying 200 by 0.7 to the
    // fourth power in one go would give 48. Quads 4 and 9 keep the full alpha and are the ones
    // with the lighter colour and the non-additive blend.
    for (const auto& entry : quads) {
        SCOPED_TRACE(entry.quad);
        ExpectShieldWingQuad(faces, 2 * entry.quad, {e1, e2, e2 + entry.d, e1 + entry.d});
        // The second wing starts at face 20. Swapping the ends of the shared edge reverses the
        // order in which the corners run.
        ExpectShieldWingQuad(faces, 20 + 2 * entry.quad, {e2, e1, e1 + entry.d, e2 + entry.d});  // mirrored
        EXPECT_EQ(faces[2 * entry.quad].vertices[0].diffuse, entry.color);
        EXPECT_EQ(faces[2 * entry.quad].destBlend, entry.destBlend);
    }
}

// ---- Wedge fans (89) ----

TEST_F(ShieldWingPrimsTest, FanFlashesInAndOutByItsKindWhileItsLengthGrows) {
    // The kind is a float and is matched exactly: 2.5 is not cut to 2 but behaves like 4. Kinds 2,
    // 3 and 6 lengthen by 3 a frame, 10 + 13 x 3 = 49, while the others grow by 15 percent a
    // frame, which is about 61.5 after 13. They also fade later, holding 200 through frame 12 and
    // then losing 15 a frame.
    const struct {
        float kind;
        std::array<int16_t, 4> alphaAt;  // after frames 10, 11, 12 and 13
        float lengthAfter13;
    } cases[] = {
        {2.0f, {100, 100, 97, 94}, 49.0f},
        {6.0f, {100, 100, 97, 94}, 49.0f},
        {3.0f, {60, 60, 59, 58}, 49.0f},
        {4.0f, {200, 200, 200, 185}, 10.0f * std::pow(1.15f, 13.0f)},
        {2.5f, {200, 200, 200, 185}, 10.0f * std::pow(1.15f, 13.0f)},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.kind);
        CEffectPrim* prim = MakeShieldWingPrim(89);
        // The effect is moved away from the primitive so that the later position check can tell a
        // copied position from an unchanged one.
        m_effect->m_pos = C3dVector{5.0f, 0.0f, 50.0f};
        PrimLayer& layer = prim->m_layer[1];
        layer.state = 1;
        // Three steps bring the frame from -3 to 0. Alpha and length must not change on the way,
        // so the growth is counted from frame 1.
        layer.frame = -3;  // starts three frames late
        layer.fvalue = 10.0f;
        layer.values[4] = entry.kind;
        ASSERT_TRUE(Process(*prim, 3));
        EXPECT_EQ(layer.alpha, 0);
        EXPECT_FLOAT_EQ(layer.fvalue, 10.0f);
        ASSERT_TRUE(Process(*prim, 10));
        EXPECT_EQ(prim->m_pos, m_effect->m_pos);
        for (size_t i = 0; i < entry.alphaAt.size(); ++i) {
            // The ten steps above already lead to frame 10, so the first entry is compared without
            // a step and the later ones after one step each.
            if (i > 0) {
                ASSERT_TRUE(Process(*prim));
            }
            EXPECT_EQ(layer.alpha, entry.alphaAt[i]) << "frame " << 10 + i;
        }
        EXPECT_NEAR(layer.fvalue, entry.lengthAfter13, 1e-3f);
        // The slowest fade, kind 3, loses 1 a frame from 58, so 300 frames take every kind past
        // the point where its alpha would turn negative.
        ASSERT_TRUE(Process(*prim, 300));
        EXPECT_EQ(layer.alpha, 0);  // not below 0
    }
}

TEST_F(ShieldWingPrimsTest, FanIsANarrowAndAWideTriangleColouredByItsKind) {
    constexpr uint32_t kOne = platform::Blend::One;
    constexpr uint32_t kInv = platform::Blend::InvSrcAlpha;
    // The two spreads are half angles in degrees: kind 2 opens 2 and 4 degrees wide, the other
    // kinds 4 and 10. The narrow triangle blends additively for every kind, so the table has a
    // blend for the wide one alone.
    const struct {
        float kind;
        int32_t narrow;
        int32_t wide;
        uint32_t narrowRgb;
        uint32_t wideRgb;
        uint32_t wideBlend;
        bool inFront;
    } cases[] = {
        {2.0f, 1, 2, 0x0000FA, 0xFAFA00, kOne, false}, {3.0f, 2, 5, 0xFAFAFA, 0xFAFAFA, kInv, false},
        {4.0f, 2, 5, 0x0000FA, 0xFAFA00, kInv, false}, {5.0f, 2, 5, 0x323232, 0xFAFAFA, kInv, false},
        {6.0f, 2, 5, 0x0000FF, 0x3232FF, kOne, true},  {0.0f, 2, 5, 0x00FAFA, 0xFA0000, kOne, false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.kind);
        CEffectPrim* prim = MakeShieldWingPrim(89);
        PrimLayer& layer = prim->m_layer[0];
        layer.state = 1;
        layer.alpha = 100;
        layer.fvalue = 10.0f;
        layer.values[0] = -5.0f;
        layer.values[4] = entry.kind;
        layer.angle = 30;
        layer.word = 90;
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 4u);
        // A corner lies 10 units out at the given angle in a plane tilted by the layer's angle of
        // 30, then is shifted to the height of -5. At 90 degrees the cosine is 0 and the tilt has
        // no effect, so the two corners of a triangle fall on opposite sides of the z axis.
        const auto fanPoint = [](int32_t degrees) {
            return C3dVector{CosDeg(30) * CosDeg(degrees) * 10.0f,
                             SinDeg(30) * CosDeg(degrees) * 10.0f - 5.0f, SinDeg(degrees) * 10.0f};
        };
        const C3dVector centre{0.0f, -5.0f, 0.0f};
        const std::array<int32_t, 2> spread{entry.narrow, entry.wide};
        const std::array<uint32_t, 2> rgb{entry.narrowRgb, entry.wideRgb};
        const std::array<uint32_t, 2> blend{kOne, entry.wideBlend};
        for (size_t t = 0; t < 2; ++t) {
            SCOPED_TRACE(t);
            const primtest::SubmittedFace& face = faces[2 * t];
            EXPECT_EQ(face.vertices[0].diffuse, 0x64000000u | rgb[t]);
            EXPECT_EQ(face.destBlend, blend[t]);
            EXPECT_EQ(face.texture, prim->TextureAt(0));
            // Kind 6 is placed at the near end of the depth range with a fixed rhw of 1 instead of
            // perspective values, so this branch compares those two fields. For the other kinds
            // the triangle is a quad whose last two corners coincide at the centre.
            if (entry.inFront) {
                EXPECT_FLOAT_EQ(face.vertices[0].z, 0.000000001f);
                EXPECT_FLOAT_EQ(face.vertices[0].rhw, 1.0f);
            } else {
                ExpectShieldWingQuad(faces, 2 * t,
                                     {fanPoint(90 - spread[t]), fanPoint(90 + spread[t]), centre, centre});
            }
        }
    }
}

// ---- Scrolling column (79) ----

class ScrollColumnTest : public ShieldWingPrimsTest {
protected:
    // A column 10 wide with the edges 0, -10, ..., -50 (heights 0 to 50).
    CEffectPrim* MakeColumn(float period, uint8_t colour, int32_t frame) {
        // The frame is written directly because the scroll position is worked out from it when
        // drawing, so no steps are needed. The period goes into size and the width into fvalue;
        // bytes[1] selects the colour and, when it is 1 or 10, the reversed scroll.
        CEffectPrim* prim = MakeShieldWingPrim(79);
        PrimLayer& layer = prim->m_layer[0];
        layer.state = 1;
        layer.alpha = 100;
        layer.size = period;
        layer.fvalue = 10.0f;
        layer.frame = frame;
        layer.bytes[1] = colour;
        for (size_t i = 0; i < 6; ++i) layer.values[i] = 10.0f * static_cast<float>(i);
        return prim;
    }

    // Quad j of the column from its two edges, its v at both and its texture.
    static void ExpectColumnQuad(const CEffectPrim& prim, const std::vector<primtest::SubmittedFace>& faces,
                                 size_t j, float low, float high, float vLow, float vHigh, int32_t texture) {
        SCOPED_TRACE(j);
        // The first two corners are on the high edge and the third is on the low one, which is why
        // vertex 0 carries vHigh and vertex 2 carries vLow. Because y grows downward, low is
        // normally the larger number.
        ExpectShieldWingQuad(faces, 2 * j,
                             {C3dVector{-5.0f, high, 0.0f}, C3dVector{5.0f, high, 0.0f},
                              C3dVector{5.0f, low, 0.0f}, C3dVector{-5.0f, low, 0.0f}});
        const primtest::SubmittedFace& face = faces[2 * j];
        EXPECT_NEAR(face.vertices[0].tv, vHigh, 1e-5f);
        EXPECT_NEAR(face.vertices[2].tv, vLow, 1e-5f);
        EXPECT_FLOAT_EQ(face.vertices[0].tu, 0.0f);
        EXPECT_FLOAT_EQ(face.vertices[1].tu, 1.0f);
        EXPECT_EQ(face.texture, prim.TextureAt(texture));
    }
};

TEST_F(ScrollColumnTest, ColumnScrollsItsEdgesAndCyclesItsTextures) {
    // n = 30, frame 40: s = 10 x 40 / 30, phase 40 (phase / n = 1).
    CEffectPrim* prim = MakeColumn(30.0f, 0, 40);
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 10u);
    // Frame 40 is 10 frames into the second period, a third of the way through a travel of 40. The
    // first quad has lost its lower third, so its low edge is at 13.33 - 3.33 = 10 with v starting
    // at 1/3. The last quad shows just that third, ending at -26.67 - 3.33 = -30. The visible
    // column therefore stays 40 high, from 10 to -30.
    const float s = 40.0f / 3.0f;
    ExpectColumnQuad(*prim, faces, 0, 10.0f, s - 10.0f, 1.0f / 3.0f, 1.0f, 1);  // low edge 1/3 of the way up
    ExpectColumnQuad(*prim, faces, 1, s - 10.0f, s - 20.0f, 0.0f, 1.0f, 2);
    ExpectColumnQuad(*prim, faces, 2, s - 20.0f, s - 30.0f, 0.0f, 1.0f, 0);
    ExpectColumnQuad(*prim, faces, 3, s - 30.0f, s - 40.0f, 0.0f, 1.0f, 1);
    ExpectColumnQuad(*prim, faces, 4, s - 40.0f, -30.0f, 0.0f, 1.0f / 3.0f,
                     2);  // high edge 2/3 of the way down
    EXPECT_EQ(faces[0].vertices[0].diffuse, 0x64FFFFFFu);
    EXPECT_EQ(faces[0].destBlend, platform::Blend::InvSrcAlpha);
}

TEST_F(ScrollColumnTest, ReversedColumnsScrollTheOtherWayInBlueOrPink) {
    const struct {
        uint8_t colour;
        uint32_t rgb;
    } cases[] = {{1, 0x3737FF}, {10, 0xFF37FF}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(int{entry.colour});
        CEffectPrim* prim = MakeColumn(30.0f, entry.colour, 40);
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 10u);
        // The scroll runs backwards, so a third of a period leaves two thirds of the travel,
        // 26.67. The first quad has lost two thirds and the last one shows two thirds. The texture
        // index falls with each period, and 3 is added to keep it from going negative: quad 0
        // shows -1 + 3 = 2.
        const float s = 40.0f - 40.0f / 3.0f;
        ExpectColumnQuad(*prim, faces, 0, 20.0f, s - 10.0f, 2.0f / 3.0f, 1.0f, 2);  // 0 - 1, plus 3
        ExpectColumnQuad(*prim, faces, 1, s - 10.0f, s - 20.0f, 0.0f, 1.0f, 0);
        ExpectColumnQuad(*prim, faces, 2, s - 20.0f, s - 30.0f, 0.0f, 1.0f, 1);
        ExpectColumnQuad(*prim, faces, 4, s - 40.0f, s - 50.0f + 10.0f / 3.0f, 0.0f, 2.0f / 3.0f, 0);
        EXPECT_EQ(faces[0].vertices[0].diffuse, 0x64000000u | entry.rgb);
        EXPECT_EQ(faces[0].destBlend, platform::Blend::One);
    }
}

TEST_F(ScrollColumnTest, ScrollRunsOverThePeriodAndTheTexturesStepEveryPeriod) {
    // The scroll is 40 x (frame mod 30) / 30, so it drops from 38.67 at frame 29 back to 0 at
    // frame 30, and the texture moves on at that same frame. The cases sit on both sides of these
    // jumps, and frame 90 returns to texture 0 after three periods.
    const struct {
        int32_t frame;
        float s;
        int32_t texture;
    } cases[] = {{0, 0.0f, 0},           {1, 4.0f / 3.0f, 0}, {29, 116.0f / 3.0f, 0}, {30, 0.0f, 1},
                 {59, 116.0f / 3.0f, 1}, {60, 0.0f, 2},       {89, 116.0f / 3.0f, 2}, {90, 0.0f, 0}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.frame);
        CEffectPrim* prim = MakeColumn(30.0f, 0, entry.frame);
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 10u);
        // Quad 1 is never cut at the ends of the column, so its edges are simply s - 10 and s -
        // 20.
        ExpectColumnQuad(*prim, faces, 1, entry.s - 10.0f, entry.s - 20.0f, 0.0f, 1.0f,
                         (1 + entry.texture) % 3);
        EXPECT_EQ(faces[0].texture, prim->TextureAt(entry.texture));
    }
}

TEST_F(ScrollColumnTest, ColumnWithoutAPeriodDrawsOnlyItsFirstQuad) {
    // s = 40: the first quad has shrunk to its high edge; reversed, s = 0 shows it whole.
    CEffectPrim* still = MakeColumn(0.5f, 0, 17);
    std::vector<primtest::SubmittedFace> faces = RenderFaces(*still);
    ASSERT_EQ(faces.size(), 2u);
    ExpectColumnQuad(*still, faces, 0, 30.0f, 30.0f, 1.0f, 1.0f, 0);
    CEffectPrim* reversed = MakeColumn(0.0f, 1, 17);
    faces = RenderFaces(*reversed);
    ASSERT_EQ(faces.size(), 2u);
    ExpectColumnQuad(*reversed, faces, 0, 0.0f, -10.0f, 0.0f, 1.0f, 0);
}

TEST_F(ScrollColumnTest, HeightDivisorScalesTheEdgesAndTheTurnedColumnSwapsXAndZ) {
    CEffectPrim* prim = MakeColumn(30.0f, 0, 0);
    PrimLayer& layer = prim->m_layer[0];
    // The second quad runs from height 10 x 10 / 20 = 5 to 20 x 10 / 20 = 10. With bytes[0] set
    // the width lies along z, and the z of point[0] moves the column along x.
    layer.bytes[2] = 20;  // edges x 10 / 20
    layer.bytes[0] = 1;
    layer.point[0].z = 4.0f;
    std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 10u);
    ExpectShieldWingQuad(faces, 2,
                         {C3dVector{4.0f, -10.0f, -5.0f}, C3dVector{4.0f, -10.0f, 5.0f},
                          C3dVector{4.0f, -5.0f, 5.0f}, C3dVector{4.0f, -5.0f, -5.0f}});
    layer.bytes[0] = 0;
    layer.point[0].z = 0.0f;
    layer.bytes[2] = 200;  // -56 as a signed byte: no scaling
    faces = RenderFaces(*prim);
    ExpectColumnQuad(*prim, faces, 1, -10.0f, -20.0f, 0.0f, 1.0f, 1);
}

TEST_F(ScrollColumnTest, ColumnCountsTheFramesOfEveryLayerThatIsOn) {
    CEffectPrim* prim = MakeShieldWingPrim(79);
    prim->m_layer[0].state = 1;
    // A state of 3 shows that any of the tested states above 0 counts frames, not just 1. Layer 2
    // stays at state 0 and its counter does not move.
    prim->m_layer[1].state = 3;
    ASSERT_TRUE(Process(*prim, 4));
    EXPECT_EQ(prim->m_layer[0].frame, 4);
    EXPECT_EQ(prim->m_layer[1].frame, 4);
    EXPECT_EQ(prim->m_layer[2].frame, 0);
    prim->m_layer[0].alpha = 50;
    prim->m_layer[1].alpha = 50;
    // Without a period a column submits one quad, so both layers need one to reach five quads
    // each. Their edges are all 0 here, and quads without height still count.
    prim->m_layer[0].size = 30.0f;
    prim->m_layer[1].size = 30.0f;
    EXPECT_EQ(RenderFaces(*prim).size(), 20u);
}

// ---- Stacked rings (68) ----

TEST_F(ShieldWingPrimsTest, StackedRingLevelsRiseToTheirCapsThenFadeByKind) {
    const struct {
        uint8_t kind;
        std::array<float, 10> afterGrowth;  // a_0 .. a_9 after 19 frames
        float sizeAfterGrowth;
    } cases[] = {
        {0, {70, 90, 110, 130, 150, 170, 190, 210, 230, 247}, 10.0f - 1.9f},
        {2, {33, 56, 79, 102, 125, 148, 171, 194, 217, 240}, 10.0f},
        {4, {70, 90, 110, 130, 150, 170, 190, 210, 230, 247}, 10.0f},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(int{entry.kind});
        CEffectPrim* prim = MakeShieldWingPrim(68);
        m_effect->m_pos = C3dVector{1.0f, 2.0f, 3.0f};
        PrimLayer& layer = prim->m_layer[2];
        layer.state = 1;
        layer.fvalue = 10.0f;
        layer.bytes[4] = entry.kind;
        ASSERT_TRUE(Process(*prim, 19));
        EXPECT_EQ(prim->m_pos, m_effect->m_pos);
        // The angles that turn the squares toward the camera are stored in layers 0 and 1, even
        // though layer 2 is the one switched on. Code that reuses those fields in the first two
        // layers would turn the rings of the others.
        EXPECT_EQ(prim->m_layer[0].viewAngle, 360);
        EXPECT_EQ(prim->m_layer[1].viewAngle, 90);
        // Levels a_0 to a_9 are kept in values[1] to values[10], since values[0] holds the shift
        // along x. Kinds 0 and 4 end 20 apart from 70 up, except that the last level is 247 and
        // not 250; kind 2 ends 23 apart from 33 up.
        for (size_t i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(layer.values[1 + i], entry.afterGrowth[i]) << i;
        EXPECT_NEAR(layer.fvalue, entry.sizeAfterGrowth, 1e-4f);
    }
}

TEST_F(ShieldWingPrimsTest, StackedRingsOfTheCommonKindsFadeInnerLevelsThenTheOuterOneLate) {
    CEffectPrim* prim = MakeShieldWingPrim(68);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.fvalue = 10.0f;
    layer.bytes[4] = 0;
    ASSERT_TRUE(Process(*prim, 20));
    // Frame 20 is the first to fade: the inner levels lose 5 (70 to 65, 230 to 225) while the
    // outer one holds. By frame 49 the level a_0 has had 30 such steps and would be at -80, so it
    // is kept at 0.
    EXPECT_FLOAT_EQ(layer.values[1], 65.0f);
    EXPECT_FLOAT_EQ(layer.values[9], 225.0f);
    EXPECT_FLOAT_EQ(layer.values[10], 247.0f);
    ASSERT_TRUE(Process(*prim, 29));  // frame 49: the size shrinks for the last time
    EXPECT_NEAR(layer.fvalue, 10.0f - 4.9f, 1e-4f);
    EXPECT_FLOAT_EQ(layer.values[1], 0.0f);  // not below 0
    ASSERT_TRUE(Process(*prim, 91));         // frame 140
    EXPECT_FLOAT_EQ(layer.values[10], 247.0f);
    EXPECT_NEAR(layer.fvalue, 5.1f, 1e-4f);
    ASSERT_TRUE(Process(*prim));  // frame 141: the outer level fades and the size grows
    EXPECT_FLOAT_EQ(layer.values[10], 242.0f);
    EXPECT_NEAR(layer.fvalue, 5.1f * 1.01f, 1e-4f);
    // From 242, 48 steps of 5 leave 2 at frame 189. The next step would give -3, so the level
    // becomes 0 and the size no longer grows with it.
    ASSERT_TRUE(Process(*prim, 48));
    EXPECT_FLOAT_EQ(layer.values[10], 2.0f);
    const float size = layer.fvalue;
    ASSERT_TRUE(Process(*prim));  // below 0: 0, and the size stays
    EXPECT_FLOAT_EQ(layer.values[10], 0.0f);
    EXPECT_FLOAT_EQ(layer.fvalue, size);

    // Kind 4 fades its outer level from frame 26 and never shrinks.
    CEffectPrim* early = MakeShieldWingPrim(68);
    PrimLayer& fast = early->m_layer[0];
    fast.state = 1;
    fast.fvalue = 10.0f;
    fast.bytes[4] = 4;
    ASSERT_TRUE(Process(*early, 25));
    EXPECT_FLOAT_EQ(fast.values[10], 247.0f);
    EXPECT_FLOAT_EQ(fast.fvalue, 10.0f);
    ASSERT_TRUE(Process(*early));
    EXPECT_FLOAT_EQ(fast.values[10], 242.0f);
    EXPECT_FLOAT_EQ(fast.fvalue, 10.1f);
}

TEST_F(ShieldWingPrimsTest, StackedRingsOfKindTwoFadeSlowlyAndTheirOuterLevelsAfterFrameHundred) {
    CEffectPrim* prim = MakeShieldWingPrim(68);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.frame = -2;  // nothing while the frame is 0 or less
    layer.fvalue = 10.0f;
    layer.bytes[4] = 2;
    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_FLOAT_EQ(layer.values[1], 0.0f);
    ASSERT_TRUE(Process(*prim, 20));  // frame 20
    // Kind 2 fades its inner levels by 2 a frame, 33 to 31 and 194 to 192. values[9], the level
    // a_8, is already held back with the outermost one, unlike in kind 0.
    EXPECT_FLOAT_EQ(layer.values[1], 31.0f);
    EXPECT_FLOAT_EQ(layer.values[8], 192.0f);
    EXPECT_FLOAT_EQ(layer.values[9], 217.0f);
    ASSERT_TRUE(Process(*prim, 80));  // frame 100
    EXPECT_FLOAT_EQ(layer.values[1], 0.0f);
    EXPECT_FLOAT_EQ(layer.values[9], 217.0f);
    EXPECT_FLOAT_EQ(layer.fvalue, 10.0f);
    ASSERT_TRUE(Process(*prim));  // frame 101: both outer levels fade, each growing the size
    EXPECT_FLOAT_EQ(layer.values[9], 212.0f);
    EXPECT_FLOAT_EQ(layer.values[10], 235.0f);
    EXPECT_NEAR(layer.fvalue, 10.0f * 1.005f * 1.005f, 1e-4f);
}

class StackedRingsDrawTest : public ShieldWingPrimsTest {
protected:
    // Layer 0 with the size 5, shifted by 2 along x, texture 1, squares 0 and 9 visible; the corners are
    // not turned (view angles 0).
    CEffectPrim* MakeStackedRings(int32_t primId, uint8_t kind) {
        // Squares read the levels in reverse: square 0 uses a_9 and square 9 uses a_0. The
        // fraction of 100.7 is dropped for the alpha. Levels of 0 or below draw nothing, so two
        // squares remain. Drawing without a step leaves the view angles at 0.
        CEffectPrim* prim = MakeShieldWingPrim(primId);
        PrimLayer& layer = prim->m_layer[0];
        layer.state = 1;
        layer.fvalue = 5.0f;
        layer.values[0] = 2.0f;
        layer.bytes[0] = 1;
        layer.bytes[4] = kind;
        layer.values[10] = 100.7f;  // a_9: square 0
        layer.values[1] = 60.0f;    // a_0: square 9
        layer.values[5] = -4.0f;    // a_4: square 5, not drawn
        return prim;
    }
};

TEST_F(StackedRingsDrawTest, SquaresGrowOutwardLiftedAndColouredByKind) {
    constexpr uint32_t kOne = platform::Blend::One;
    constexpr uint32_t kInv = platform::Blend::InvSrcAlpha;
    // The outer step is how much larger square 9 is than square 0, so 27 and 9 average 3 and 1 a
    // square. A first angle of 35 instead of 45 makes the squares wider along x than along z.
    const struct {
        uint8_t kind;
        int32_t firstAngle;
        float outerStep;
        float lift;
        uint32_t rgb;
        uint32_t destBlend;
        bool halfFirst;
        bool doubled;
        uint32_t secondRgb;
    } cases[] = {
        {0, 45, 27.0f, 30.0f, 0x000000, kInv, false, false, 0},
        {1, 45, 27.0f, 30.0f, 0xFFFFFF, kInv, false, false, 0},
        {3, 45, 27.0f, 30.0f, 0x0A0A0A, kInv, true, false, 0},
        {2, 45, 9.0f, 40.0f, 0xFFFFFF, kInv, false, false, 0},
        {4, 45, 9.0f, 40.0f, 0xFFFFFF, kInv, false, false, 0},
        {5, 45, 9.0f, 30.0f, 0xFFFFFF, kInv, false, true, 0x0505FF},
        {6, 35, 27.0f, 40.0f, 0xFFFFFF, kOne, false, true, 0x0505FF},
        {7, 35, 27.0f, 40.0f, 0xFFFFFF, kOne, false, true, 0xFF0505},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(int{entry.kind});
        CEffectPrim* prim = MakeStackedRings(68, entry.kind);
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        const size_t perSquare = entry.doubled ? 4u : 2u;
        // The extra half-alpha quad comes once, before square 0, while the additive copy enlarged
        // by 1.1 follows both squares. Kind 3 therefore gives 2 x 2 + 2 = 6 faces and kind 5 gives
        // 2 x 4 = 8.
        ASSERT_EQ(faces.size(), 2 * perSquare + (entry.halfFirst ? 2u : 0u));
        const auto corner = [&](float size, float scale, int32_t angle) {
            return C3dVector{CosDeg(angle) * size * scale + 2.0f, -entry.lift, SinDeg(angle) * size * scale};
        };
        const int32_t a = entry.firstAngle;
        const std::array<int32_t, 4> angles{a, 180 - a, 180 + a, 360 - a};
        size_t next = 0;
        if (entry.halfFirst) {
            EXPECT_EQ(faces[0].vertices[0].diffuse, 0x32000000u | entry.rgb);  // 100 / 2
            next = 2;
        }
        // Square 0 (size 5, alpha a_9 = 100).
        ExpectShieldWingQuad(faces, next,
                             {corner(5.0f, 1.0f, angles[0]), corner(5.0f, 1.0f, angles[1]),
                              corner(5.0f, 1.0f, angles[2]), corner(5.0f, 1.0f, angles[3])});
        EXPECT_EQ(faces[next].vertices[0].diffuse, 0x64000000u | entry.rgb);
        EXPECT_EQ(faces[next].destBlend, entry.destBlend);
        EXPECT_EQ(faces[next].texture, prim->TextureAt(1));
        if (entry.doubled) {
            ExpectShieldWingQuad(faces, next + 2,
                                 {corner(5.0f, 1.1f, angles[0]), corner(5.0f, 1.1f, angles[1]),
                                  corner(5.0f, 1.1f, angles[2]), corner(5.0f, 1.1f, angles[3])});
            EXPECT_EQ(faces[next + 2].vertices[0].diffuse, 0x64000000u | entry.secondRgb);
            EXPECT_EQ(faces[next + 2].destBlend, kOne);
        }
        // Square 9 (alpha a_0 = 60).
        const size_t outer = next + perSquare;
        const float size = 5.0f + entry.outerStep;
        ExpectShieldWingVertexAt(faces[outer].vertices[0], corner(size, 1.0f, angles[0]));
        EXPECT_EQ(faces[outer].vertices[0].diffuse, 0x3C000000u | entry.rgb);
    }
}

TEST_F(StackedRingsDrawTest, SquaresFaceTheCameraAfterTheStepAndLayerAnimatorsDrawThemToo) {
    for (const int32_t primId : {68, 147}) {
        SCOPED_TRACE(primId);
        CEffectPrim* prim = MakeStackedRings(primId, 1);
        // A frame below 0 keeps the levels and the size as they were set, so the two squares
        // prepared above survive the step.
        prim->m_layer[0].frame = -5;  // the step only turns the corners toward the camera
        ASSERT_TRUE(Process(*prim));
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 4u);
        // Pitch 90 stands the square up facing the camera: (x, 0, z) becomes (x, z, 0).
        const auto corner = [](int32_t angle) {
            // The turn applies to the square alone. The shift of 2 along x and the lift of 30 are
            // added afterwards, so they stay along x and y.
            return C3dVector{CosDeg(angle) * 5.0f + 2.0f, SinDeg(angle) * 5.0f - 30.0f, 0.0f};
        };
        ExpectShieldWingQuad(faces, 0, {corner(45), corner(135), corner(225), corner(315)});
    }
}

}  // namespace
