/*
 * Checks the flat squares shared by ids 26, 28, 39, 67, 88 and 161: their corners, texture,
 * colour, blending and depth, and the per-frame changes of 26, 28 and 39. Two selectors steer
 * them: the prim's m_scale holds a preset that governs drawing, and a layer's values[4] holds a
 * mode that governs animation and, for preset 4, the turn as well. Tests fill layers through
 * SetSquare, then read them back after Process or compare the faces from RenderFaces with corners
 * from FlatSquareTestCorner. Drawn size depends on the pulse angle, so tests that measure corners
 * set the pulse with care.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "PrimFixture.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/FlatSquarePrims.h"
#include "platform/RenderStates.h"

namespace {

const C3dVector kFlatSquareTestCentre{0.0f, 0.0f, 100.0f};

void ExpectFlatSquareVertexAt(const TLVERTEX& vertex, const C3dVector& world) {
    const mapeffecttest::ScreenVertex expected = mapeffecttest::Projected(world.x, world.y, world.z);
    EXPECT_NEAR(vertex.x, expected.x, 0.05f);
    EXPECT_NEAR(vertex.y, expected.y, 0.05f);
}

// A corner of a square of size `size` turned by `angle`, `height` above the centre.
C3dVector FlatSquareTestCorner(float size, int32_t angle, float height) {
    // Corners are asked for as angle plus a multiple of 90, which can pass 359, so the sum is
    // wrapped before the lookup.
    return kFlatSquareTestCentre + C3dVector{size * CosDeg(angle % 360), height, size * SinDeg(angle % 360)};
}

class FlatSquarePrimsTest : public primtest::PrimTest {
protected:
    // The preset travels in m_scale; it selects a look and does not enlarge the square.
    CEffectPrim* MakeSquarePrim(int32_t primId, float preset) {
        CEffectPrim* prim = MakePrim(primId);
        prim->AddTexture("effect\\magic_square.tga");
        prim->m_scale = preset;
        prim->m_pos = kFlatSquareTestCentre;
        return prim;
    }

    // Returns the layer so that a test can change one more field in the same statement, such as
    // the mode in values[4] or the state. The pulse goes to word, the size to fvalue and the
    // height to values[0].
    static PrimLayer& SetSquare(CEffectPrim& prim, size_t k, int16_t angle, int16_t pulse, float size,
                                float height = 0.0f, int16_t alpha = 128) {
        PrimLayer& layer = prim.m_layer[k];
        layer.state = 1;
        layer.angle = angle;
        layer.word = pulse;
        layer.fvalue = size;
        layer.values[0] = height;
        layer.alpha = alpha;
        return layer;
    }
};

TEST_F(FlatSquarePrimsTest, SquareIsTurnedByItsAngleAtItsHeightWithTheWholeTexture) {
    CEffectPrim* prim = MakeSquarePrim(26, 0.0f);
    // A pulse of 90 gives the full size, so the corners lie exactly 10 from the centre. The height
    // of -5 lifts the square, as y grows downwards.
    SetSquare(*prim, 0, 30, 90, 10.0f, -5.0f);
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 2u);
    const C3dVector a = FlatSquareTestCorner(10.0f, 30, -5.0f);
    const C3dVector b = FlatSquareTestCorner(10.0f, 120, -5.0f);
    const C3dVector c = FlatSquareTestCorner(10.0f, 210, -5.0f);
    const C3dVector d = FlatSquareTestCorner(10.0f, 300, -5.0f);
    ExpectFlatSquareVertexAt(faces[0].vertices[0], a);
    ExpectFlatSquareVertexAt(faces[0].vertices[1], b);
    ExpectFlatSquareVertexAt(faces[0].vertices[2], c);
    ExpectFlatSquareVertexAt(faces[1].vertices[0], d);
    ExpectFlatSquareVertexAt(faces[1].vertices[1], c);
    ExpectFlatSquareVertexAt(faces[1].vertices[2], a);
    // In the order A B C and D C A: the shared corners A and C carry the same texture coordinates
    // in both faces, so the image runs across the diagonal without a break.
    const float expectedUv[2][3][2] = {{{0, 1}, {1, 1}, {1, 0}}, {{0, 0}, {1, 0}, {0, 1}}};
    for (size_t f = 0; f < 2; ++f) {
        for (size_t v = 0; v < 3; ++v) {
            EXPECT_FLOAT_EQ(faces[f].vertices[v].tu, expectedUv[f][v][0]) << f << " " << v;
            EXPECT_FLOAT_EQ(faces[f].vertices[v].tv, expectedUv[f][v][1]) << f << " " << v;
            EXPECT_EQ(faces[f].vertices[v].diffuse, 0x80FFFFFFu);
        }
        EXPECT_EQ(faces[f].texture, prim->TextureAt(0));
    }
}

TEST_F(FlatSquarePrimsTest, PresetsGiveColourBlendDepthAndDraws) {
    constexpr uint32_t kOne = platform::Blend::One;
    constexpr uint32_t kInv = platform::Blend::InvSrcAlpha;
    // Four faces mean that the one square is submitted twice, as for presets 100 and 101. Presets
    // are compared exactly: 17.5 gets the plain white of an unlisted value like 42, not the colour
    // of 17. Of the presets here, 0 and 110 alone blend with InvSrcAlpha.
    const struct {
        float preset;
        uint32_t rgb;
        uint32_t destBlend;
        size_t faces;
        bool inFront;
    } cases[] = {
        {101.0f, 0xFF0000, kOne, 4, false}, {102.0f, 0xFFFF00, kOne, 2, false},
        {111.0f, 0x3737FF, kOne, 2, false}, {112.0f, 0x69E169, kOne, 2, false},
        {100.0f, 0xFFFFFF, kOne, 4, false}, {0.0f, 0xFFFFFF, kInv, 2, false},
        {110.0f, 0xFFFFFF, kInv, 2, false}, {113.0f, 0x0505FF, kOne, 2, true},
        {114.0f, 0x9B0505, kOne, 2, true},  {15.0f, 0x23FF23, kOne, 2, false},
        {17.0f, 0x6969FF, kOne, 2, false},  {18.0f, 0x2323FF, kOne, 2, false},
        {42.0f, 0xFFFFFF, kOne, 2, false},  {17.5f, 0xFFFFFF, kOne, 2, false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.preset);
        CEffectPrim* prim = MakeSquarePrim(28, entry.preset);
        SetSquare(*prim, 0, 0, 0, 10.0f, 0.0f, 100);
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), entry.faces);
        for (const primtest::SubmittedFace& face : faces) {
            EXPECT_EQ(face.vertices[0].diffuse, 0x64000000u | entry.rgb);
            EXPECT_EQ(face.srcBlend, platform::Blend::SrcAlpha);
            EXPECT_EQ(face.destBlend, entry.destBlend);
            if (entry.inFront) {
                // These presets replace the projected depth with a fixed one almost at 0 and rhw
                // 1, which puts the square in front of the scene. The others keep the projection,
                // where rhw is about 1 / 100 for a centre 100 units away.
                EXPECT_FLOAT_EQ(face.vertices[0].z, 0.000000001f);
                EXPECT_FLOAT_EQ(face.vertices[0].rhw, 1.0f);
            } else {
                EXPECT_NEAR(face.vertices[0].rhw, 0.01f, 0.002f);
            }
        }
    }
}

TEST_F(FlatSquarePrimsTest, PresetDecidesWhetherALayerTurnsByItsOwnAngle) {
    // The layer's own angle is 50, so a turn of 23 shows that it was ignored in favour of a fixed
    // one. Presets 0, 10, 100, 110 and 150 use the own angle, whereas 101 and 109.5, between 100
    // and 110, do not. Preset 4 does so only with mode 4, and mode 4 alone is not enough, as
    // preset 1 shows.
    const struct {
        float preset;
        float mode;
        int32_t turn;
    } cases[] = {
        {17.0f, 0.0f, 23},  {4.0f, 4.0f, 50},   {4.0f, 3.0f, 23},   {10.0f, 0.0f, 50},
        {0.0f, 0.0f, 50},   {100.0f, 0.0f, 50}, {110.0f, 0.0f, 50}, {150.0f, 0.0f, 50},
        {101.0f, 0.0f, 23}, {109.5f, 0.0f, 23}, {1.0f, 4.0f, 23},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(testing::Message() << "preset " << entry.preset << " mode " << entry.mode);
        CEffectPrim* prim = MakeSquarePrim(39, entry.preset);
        // Layer 0 is left inactive, so faces[0] belongs to layer 1.
        SetSquare(*prim, 1, 50, 90, 10.0f).values[4] = entry.mode;
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_GE(faces.size(), 2u);
        ExpectFlatSquareVertexAt(faces[0].vertices[0], FlatSquareTestCorner(10.0f, entry.turn, 0.0f));
        ExpectFlatSquareVertexAt(faces[0].vertices[1], FlatSquareTestCorner(10.0f, entry.turn + 90, 0.0f));
    }
}

TEST_F(FlatSquarePrimsTest, PulseAngleBreathesTheSizeBetweenEightTenthsAndTheFullSize) {
    // The four sizes fit size * (0.9 + 0.1 * sin(pulse)): 10 * (0.9 - 0.1) = 8 at 270 degrees, and
    // 9 where the sine is 0.
    const struct {
        int16_t pulse;
        float size;
    } cases[] = {{270, 8.0f}, {90, 10.0f}, {0, 9.0f}, {180, 9.0f}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.pulse);
        CEffectPrim* prim = MakeSquarePrim(28, 0.0f);
        SetSquare(*prim, 0, 0, entry.pulse, 10.0f, 2.0f);
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 2u);
        ExpectFlatSquareVertexAt(faces[0].vertices[0], FlatSquareTestCorner(entry.size, 0, 2.0f));
        ExpectFlatSquareVertexAt(faces[0].vertices[2], FlatSquareTestCorner(entry.size, 180, 2.0f));
    }
}

TEST_F(FlatSquarePrimsTest, EveryActiveLayerIsOneSquareAndSharedKindsDrawThemToo) {
    const int32_t ids[] = {26, 28, 39, 67, 88, 161};
    for (const int32_t primId : ids) {
        SCOPED_TRACE(primId);
        CEffectPrim* prim = MakeSquarePrim(primId, 0.0f);
        SetSquare(*prim, 0, 0, 0, 10.0f);
        SetSquare(*prim, 3, 0, 0, 5.0f);
        // State 2 does not count as active here, so layers 0 and 3 alone give the four faces.
        SetSquare(*prim, 2, 0, 0, 5.0f).state = 2;
        EXPECT_EQ(RenderFaces(*prim).size(), 4u);
    }
}

TEST_F(FlatSquarePrimsTest, TurningSquareFollowsItsOwnerAndTurnsLayerZeroEitherWay) {
    CEffectPrim* prim = MakeSquarePrim(26, 0.0f);
    PrimLayer& turning = SetSquare(*prim, 0, 358, 0, 10.0f);
    PrimLayer& still = SetSquare(*prim, 1, 40, 0, 10.0f);
    m_effect->m_pos = C3dVector{3.0f, -1.0f, 60.0f};
    ASSERT_TRUE(Process(*prim, 3));
    EXPECT_EQ(prim->m_pos, (C3dVector{3.0f, -1.0f, 60.0f}));
    EXPECT_EQ(turning.angle, 1);  // 359, 0, 1
    EXPECT_EQ(still.angle, 40);
    // Mode 14 reverses the turn: 1, 0, then 359, so the angle wraps downwards as well as upwards.
    turning.values[4] = 14.0f;
    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_EQ(turning.angle, 359);
    // A layer that is off keeps its last angle.
    turning.state = 0;
    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_EQ(turning.angle, 359);
}

// The pulse grows by 3 a frame and wraps at 360: 358 + 3 gives 1. No state is set on these layers,
// so the pulse runs without one, unlike the turn of id 26.
TEST_F(FlatSquarePrimsTest, BreathingSquaresPulseTheFirstTwoLayersWhateverTheirState) {
    CEffectPrim* prim = MakeSquarePrim(28, 0.0f);
    prim->m_layer[0].word = 358;
    prim->m_layer[2].word = 7;
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_EQ(prim->m_layer[0].word, 1);
    EXPECT_EQ(prim->m_layer[1].word, 3);
    ASSERT_TRUE(Process(*prim, 39));
    EXPECT_EQ(prim->m_layer[1].word, 120);
    EXPECT_EQ(prim->m_layer[2].word, 7);
}

TEST_F(FlatSquarePrimsTest, ModeSquaresTurnBreatheOrResizeByTheirModeValue) {
    // Over ten frames mode 4 turns by 6 a frame (357 + 60 = 417, wrapped to 57), mode 2 adds 1 a
    // frame to the pulse, and modes 11 and 12 add 3 a frame to both. Mode 0 changes neither.
    const struct {
        float mode;
        int16_t angle;
        int16_t pulse;
        int16_t angleAfter10;
        int16_t pulseAfter10;
    } cases[] = {
        {4.0f, 357, 5, 57, 5}, {2.0f, 10, 5, 10, 15}, {11.0f, 0, 358, 30, 28},
        {12.0f, 0, 5, 30, 35}, {0.0f, 10, 5, 10, 5},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.mode);
        CEffectPrim* prim = MakeSquarePrim(39, 0.0f);
        PrimLayer& layer = SetSquare(*prim, 1, entry.angle, entry.pulse, 10.0f);
        layer.values[4] = entry.mode;
        PrimLayer& third = SetSquare(*prim, 2, entry.angle, entry.pulse, 10.0f);
        third.values[4] = entry.mode;
        ASSERT_TRUE(Process(*prim, 10));
        EXPECT_EQ(layer.angle, entry.angleAfter10);
        EXPECT_EQ(layer.word, entry.pulseAfter10);
        EXPECT_FLOAT_EQ(layer.fvalue, 10.0f);
        EXPECT_EQ(third.angle, entry.angle);  // only layers 0 and 1 are animated
        EXPECT_EQ(third.word, entry.pulse);
    }
}

// Mode 10 turns by 3 a frame and changes the size by 0.3, with the angle choosing the direction.
// Sixty frames reach 180 degrees and shrink 20 by 18 to 2; the step beyond 180 grows it to 2.3. A
// layer with state 0 neither turns nor changes size.
TEST_F(FlatSquarePrimsTest, ResizingSquareShrinksForHalfATurnThenGrows) {
    CEffectPrim* prim = MakeSquarePrim(39, 0.0f);
    PrimLayer& layer = SetSquare(*prim, 0, 0, 0, 20.0f);
    layer.values[4] = 10.0f;
    PrimLayer& off = SetSquare(*prim, 1, 0, 0, 20.0f);
    off.values[4] = 10.0f;
    off.state = 0;
    ASSERT_TRUE(Process(*prim, 60));
    EXPECT_EQ(layer.angle, 180);
    EXPECT_NEAR(layer.fvalue, 2.0f, 1e-3f);
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_EQ(layer.angle, 183);
    EXPECT_NEAR(layer.fvalue, 2.3f, 1e-3f);
    EXPECT_FLOAT_EQ(off.fvalue, 20.0f);
    EXPECT_EQ(off.angle, 0);
}

}  // namespace
