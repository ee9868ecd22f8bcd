/*
 * Checks how prims 166, 143 and 148 step and draw: layer fields are filled by hand, frames are run
 * where needed, and the submitted faces are compared with corners worked out here by plain
 * trigonometry. Expected corners are offsets from one test centre. The vertex helper adds that
 * centre, projects the sum and compares it on screen, so a test that draws the prim elsewhere must
 * shift its corners first. Process copies the owner's position into the prim; tests that check
 * corners without stepping set that position themselves. The fixture owns the textures, and their
 * addresses show which one was drawn.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "3dlib/CTexture.h"
#include "PrimFixture.h"
#include "effect/prim/CEffectPrim.h"
#include "platform/RenderStates.h"

namespace {

using primtest::SubmittedFace;

// SetUp gives this position to the owner and ExpectFlowingBandVertex adds it to local corners, so
// both must keep using the same value.
const C3dVector kFlowingBandTestCentre{4.0f, -2.0f, 300.0f};

double FlowingBandTestRadians(int32_t degrees) { return degrees * 3.14159265358979 / 180.0; }

// The horizontal unit vector of a heading in degrees.
C3dVector FlowingBandTestDirection(int32_t degrees) {
    // Heading 0 points along +x and 90 along +z. The y part is 0, so callers set the height
    // afterwards. Degrees outside 0 to 359 need no wrapping because sine and cosine repeat: 390
    // gives the direction of 30.
    return {static_cast<float>(std::cos(FlowingBandTestRadians(degrees))), 0.0f,
            static_cast<float>(std::sin(FlowingBandTestRadians(degrees)))};
}

// One expected quad: corners A B C D relative to the centre (faces A B C and
// D C A), u at A and D, u at B and C.
struct FlowingBandTestQuad {
    // The order carries the texture mapping: A and B lie on the edge with v 1, C and D on the edge
    // with v 0.
    std::array<C3dVector, 4> corners;
    float uFirst;
    float uSecond;
};

// The six quads of a band with heading `heading`, half-length `half` and
// scroll s: three segments bent 20 degrees each (first straight out,
// 24 long; then 32 at the +A end and 40 at the -A end), each split at the
// seam t = 1 - s into a quad with u s..1 and one with u 0..s.
std::array<FlowingBandTestQuad, 6> FlowingBandTestQuads(int32_t heading, float half, float s, float height) {
    const C3dVector along = FlowingBandTestDirection(heading);
    // The seam is where u runs out and starts again. With s = 0.25, t is 0.75, so the seam of the
    // first segment lies 18 out of 24: u climbs from 0.25 to 1 on the way there, then from 0 to
    // 0.25 over the last 6.
    const float t = 1.0f - s;
    C3dVector plus = along * half;
    C3dVector minus = along * -half;
    // The +A end is on the inside of the bend, so after the first segment its edge is shorter than
    // the one at the -A end.
    const float plusLengths[3] = {24.0f, 32.0f, 32.0f};
    const float minusLengths[3] = {24.0f, 40.0f, 40.0f};
    std::array<FlowingBandTestQuad, 6> quads{};
    for (int32_t segment = 0; segment < 3; ++segment) {
        // For heading 0 the segments point to 90, 70 and 50 degrees, so the band curves towards
        // its own heading.
        const C3dVector out = FlowingBandTestDirection(heading + 90 - 20 * segment);
        const C3dVector seamPlus = plus + out * (plusLengths[segment] * t);
        const C3dVector seamMinus = minus + out * (minusLengths[segment] * t);
        const C3dVector outerPlus = plus + out * plusLengths[segment];
        const C3dVector outerMinus = minus + out * minusLengths[segment];
        quads[static_cast<size_t>(2 * segment)] = {{plus, seamPlus, seamMinus, minus}, s, 1.0f};
        quads[static_cast<size_t>(2 * segment + 1)] = {{seamPlus, outerPlus, outerMinus, seamMinus}, 0.0f, s};
        // The next segment starts on the outer edge of this one, which keeps the band free of gaps
        // although the two ends advance by different lengths.
        plus = outerPlus;
        minus = outerMinus;
    }
    // Height replaces y instead of being added to it, which works because the whole band is flat
    // and the directions above have y 0.
    for (FlowingBandTestQuad& quad : quads) {
        for (C3dVector& corner : quad.corners) corner.y = height;
    }
    return quads;
}

void ExpectFlowingBandVertex(const TLVERTEX& vertex, const C3dVector& local, float u, float v) {
    // Positions are compared after projection, so the tolerance of 0.05 is in screen units, not
    // world units. The u value gets a small tolerance of its own because it comes from scroll
    // arithmetic, while v is plainly 0 or 1.
    const C3dVector world = kFlowingBandTestCentre + local;
    const mapeffecttest::ScreenVertex expected = mapeffecttest::Projected(world.x, world.y, world.z);
    EXPECT_NEAR(vertex.x, expected.x, 0.05f);
    EXPECT_NEAR(vertex.y, expected.y, 0.05f);
    EXPECT_NEAR(vertex.tu, u, 1e-6f);
    EXPECT_FLOAT_EQ(vertex.tv, v);
}

// Quad `quad` of the faces: A (u first, v 1), B (u second, v 1), C (u second, v 0); D (u first, v 0), C, A.
void ExpectFlowingBandQuad(const std::vector<SubmittedFace>& faces, size_t quad,
                           const FlowingBandTestQuad& expected) {
    // Guards the indexing below: quad 5 reads faces 10 and 11, so 12 faces are needed. A failed
    // assertion returns from this helper alone and the calling test goes on.
    ASSERT_GT(faces.size(), 2 * quad + 1);
    const std::array<C3dVector, 4>& c = expected.corners;
    // The faces share the diagonal from A to C. Checking both copies of A and C also catches a
    // second face that has the right positions but the wrong texture coordinates.
    const SubmittedFace& first = faces[2 * quad];
    const SubmittedFace& second = faces[2 * quad + 1];
    ExpectFlowingBandVertex(first.vertices[0], c[0], expected.uFirst, 1.0f);
    ExpectFlowingBandVertex(first.vertices[1], c[1], expected.uSecond, 1.0f);
    ExpectFlowingBandVertex(first.vertices[2], c[2], expected.uSecond, 0.0f);
    ExpectFlowingBandVertex(second.vertices[0], c[3], expected.uFirst, 0.0f);
    ExpectFlowingBandVertex(second.vertices[1], c[2], expected.uSecond, 0.0f);
    ExpectFlowingBandVertex(second.vertices[2], c[0], expected.uFirst, 1.0f);
}

class FlowingBandPrimsTest : public primtest::PrimTest {
protected:
    void SetUp() override {
        // The base SetUp has to come first, since the next line already uses m_effect.
        PrimTest::SetUp();
        m_effect->m_pos = kFlowingBandTestCentre;
    }

    // Replaces the prim's textures with the given number of separate 1 by 1 ones. m_numTexture
    // must match the vector, because the tests expect the texture frame to wrap on reaching that
    // count.
    CEffectPrim* MakeFlatPrim(int32_t primId, int32_t textures) {
        CEffectPrim* prim = MakePrim(primId);
        prim->m_texture.clear();
        for (int32_t i = 0; i < textures; ++i) {
            m_flowingBandTextures.push_back(std::make_unique<CTexture>(1, 1, 0, CTexture::NoSurface{}));
            // The prim gets a raw pointer and the fixture keeps ownership. Growing the fixture's
            // vector moves the unique_ptr objects but not the textures, so pointers handed out
            // earlier stay valid.
            prim->m_texture.push_back(m_flowingBandTextures.back().get());
        }
        prim->m_numTexture = textures;
        return prim;
    }

    // Puts the band's inputs into the generic layer fields and returns the layer, so that a test
    // can add the rest: values[1] is the texture frame, values[2] the scroll added per frame and
    // values[3] the colour switch. The frame counter is left as it was.
    static PrimLayer& SetBand(CEffectPrim& prim, size_t k, int16_t heading, float half, float scroll,
                              float height, int16_t alpha) {
        PrimLayer& layer = prim.m_layer[k];
        layer.state = 1;
        layer.word = heading;
        layer.fvalue = half;
        layer.values[9] = scroll;
        layer.values[0] = height;
        layer.alpha = alpha;
        return layer;
    }

    // The square reads the same fields differently from the band: angle is its turn and word a
    // pulse angle in degrees that drives the size. Tests add values[1] as the texture frame and
    // values[2] as the still switch of prim 143.
    static PrimLayer& SetSquare(CEffectPrim& prim, size_t k, int16_t turn, int16_t pulse, float size,
                                float height, int16_t alpha) {
        PrimLayer& layer = prim.m_layer[k];
        layer.state = 1;
        layer.angle = turn;
        layer.word = pulse;
        layer.fvalue = size;
        layer.values[0] = height;
        layer.alpha = alpha;
        return layer;
    }

    std::vector<std::unique_ptr<CTexture>> m_flowingBandTextures;
};

// ---- Id 166: flowing band ----

TEST_F(FlowingBandPrimsTest, BandIsSixQuadsBentTwiceWithTheTextureSplitAtTheSeam) {
    const struct {
        int16_t heading;
        float scroll;
    } cases[] = {
        {0, 0.25f},
        {290, 0.6f},  // sideways 380 -> 20, then 0, then -20 -> 340
        {30, 0.0f},   // no seam: the second quad of each segment has no width and u 0..0
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.heading);
        CEffectPrim* prim = MakeFlatPrim(166, 2);
        // Uses layer 1 and texture frame 1, so a draw that looked at layer 0 or texture 0 would
        // fail here.
        SetBand(*prim, 1, entry.heading, 10.0f, entry.scroll, -3.0f, 100).values[1] = 1.0f;
        // No frame is run before rendering, so the position is set by hand.
        prim->m_pos = kFlowingBandTestCentre;
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        // Three segments of two quads with two faces each. The count stays 12 even with scroll 0,
        // where the second quad of a segment is empty.
        ASSERT_EQ(faces.size(), 12u);
        const std::array<FlowingBandTestQuad, 6> quads =
            FlowingBandTestQuads(entry.heading, 10.0f, entry.scroll, -3.0f);
        for (size_t quad = 0; quad < quads.size(); ++quad) {
            SCOPED_TRACE(quad);
            ExpectFlowingBandQuad(faces, quad, quads[quad]);
        }
        for (const SubmittedFace& face : faces) {
            EXPECT_EQ(face.vertices[0].diffuse, 0x649B9BFFu);  // alpha 100, the pale (155, 155, 255)
            EXPECT_EQ(face.texture, prim->m_texture[1]);
            EXPECT_EQ(face.srcBlend, platform::Blend::SrcAlpha);
            EXPECT_EQ(face.destBlend, platform::Blend::One);
        }
    }
}

TEST_F(FlowingBandPrimsTest, BandIsDeepBlueOnlyForAColourSwitchOfExactlyOne) {
    const struct {
        float colorSwitch;
        // The top byte 0x50 is the alpha of 80. The values 1.5 and 0.999 rule out a switch that is
        // truncated or rounded before it is compared with 1.
        uint32_t diffuse;
    } cases[] = {{1.0f, 0x501E1EFFu}, {0.0f, 0x509B9BFFu}, {1.5f, 0x509B9BFFu}, {0.999f, 0x509B9BFFu}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.colorSwitch);
        CEffectPrim* prim = MakeFlatPrim(166, 1);
        SetBand(*prim, 0, 0, 10.0f, 0.5f, 0.0f, 80).values[3] = entry.colorSwitch;
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 12u);
        for (const SubmittedFace& face : faces) EXPECT_EQ(face.vertices[0].diffuse, entry.diffuse);
    }
}

TEST_F(FlowingBandPrimsTest, BandDrawsEveryActiveLayerWithAlphaAndNothingElse) {
    CEffectPrim* prim = MakeFlatPrim(166, 1);
    SetBand(*prim, 0, 0, 10.0f, 0.5f, 0.0f, 80);
    SetBand(*prim, 1, 90, 10.0f, 0.5f, 0.0f, 0);  // no alpha
    SetBand(*prim, 2, 45, 10.0f, 0.5f, 0.0f, 80).state = 2;
    SetBand(*prim, 3, 180, 10.0f, 0.5f, 0.0f, 1);
    // Layers 0 and 3 give 12 faces each. An alpha of 1 is enough to draw, while alpha 0 or state 2
    // leaves the layer out.
    EXPECT_EQ(RenderFaces(*prim).size(), 24u);
}

TEST_F(FlowingBandPrimsTest, BandFollowsItsOwnerScrollsAndStepsThroughItsTextures) {
    CEffectPrim* prim = MakeFlatPrim(166, 3);
    PrimLayer& band = SetBand(*prim, 0, 0, 10.0f, 0.0f, 0.0f, 80);
    band.values[2] = 0.3f;
    PrimLayer& late = SetBand(*prim, 1, 0, 10.0f, 0.0f, 0.0f, 80);
    late.values[2] = 0.3f;
    late.frame = -2;  // starts two frames later
    PrimLayer& off = SetBand(*prim, 2, 0, 10.0f, 0.0f, 0.0f, 80);
    off.state = 0;
    off.values[2] = 0.3f;
    // The owner moves after the prim was made, so the position check below passes only if stepping
    // copies it.
    m_effect->m_pos = C3dVector{-5.0f, 1.0f, 250.0f};

    // Texture frame 1, 2, 0 (it reaches the texture count), 1; scroll 0.3, 0.6, 0.9, 0.2.
    const float expectedTexture[] = {1.0f, 2.0f, 0.0f, 1.0f};
    // The scroll drops by 1 when it passes 1: 0.9 + 0.3 = 1.2 becomes 0.2, keeping the overshoot
    // so that the flow does not jump.
    const float expectedScroll[] = {0.3f, 0.6f, 0.9f, 0.2f};
    for (size_t frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        ASSERT_TRUE(Process(*prim));
        EXPECT_FLOAT_EQ(band.values[1], expectedTexture[frame]);
        EXPECT_NEAR(band.values[9], expectedScroll[frame], 1e-5f);
    }
    EXPECT_EQ(prim->m_pos, m_effect->m_pos);
    EXPECT_EQ(band.frame, 4);
    // Four steps take this counter through -1, 0, 1 and 2. The layer moves on at 1 and 2 but not
    // at 0, hence texture frame 2 and scroll 2 x 0.3 = 0.6.
    EXPECT_EQ(late.frame, 2);
    EXPECT_FLOAT_EQ(late.values[1], 2.0f);
    EXPECT_NEAR(late.values[9], 0.6f, 1e-5f);
    EXPECT_EQ(off.frame, 0);
    EXPECT_FLOAT_EQ(off.values[9], 0.0f);

    // The drawn texture is the whole part of the texture frame.
    band.values[1] = 2.9f;
    const std::vector<SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_FALSE(faces.empty());
    EXPECT_EQ(faces[0].texture, prim->m_texture[2]);
}

TEST_F(FlowingBandPrimsTest, BandWithOneTextureAndNoScrollKeepsTextureZeroAndItsSeam) {
    CEffectPrim* prim = MakeFlatPrim(166, 1);
    PrimLayer& band = SetBand(*prim, 0, 0, 10.0f, 0.4f, 0.0f, 80);
    for (int32_t frame = 0; frame < 5; ++frame) {
        ASSERT_TRUE(Process(*prim));
        // With one texture the frame reaches the count at once, 0 + 1 = 1, and returns to 0. The
        // scroll stays because no scroll step was set.
        EXPECT_FLOAT_EQ(band.values[1], 0.0f);
        EXPECT_FLOAT_EQ(band.values[9], 0.4f);
    }
    const std::vector<SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 12u);
    EXPECT_EQ(faces[0].texture, prim->m_texture[0]);
}

TEST_F(FlowingBandPrimsTest, BandEndsWithItsLifetime) {
    CEffectPrim* prim = MakeFlatPrim(166, 1);
    SetBand(*prim, 0, 0, 10.0f, 0.4f, 0.0f, 80).values[2] = 0.5f;
    prim->m_lifeTime = 20;
    // A lifetime of 20 allows 20 successful steps; the 21st reports the end.
    EXPECT_TRUE(Process(*prim, 20));
    EXPECT_FALSE(Process(*prim));
}

// ---- Id 143: spinning square ----

TEST_F(FlowingBandPrimsTest, SpinningSquareIsTurnedAndBreathesAtItsHeightWithTheWholeTexture) {
    const struct {
        int16_t pulse;
        // The size follows 10 x (0.9 + 0.1 x sin(pulse)): pulse 90 gives 10, 270 gives 8 and 0
        // gives 9.
        float size;  // between 0.8 and 1.0 of the size 10
    } cases[] = {{90, 10.0f}, {270, 8.0f}, {0, 9.0f}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.pulse);
        CEffectPrim* prim = MakeFlatPrim(143, 3);
        PrimLayer& layer = SetSquare(*prim, 2, 300, entry.pulse, 10.0f, -4.0f, 120);
        // The texture frame is cut to its whole part, so 1.7 draws texture 1.
        layer.values[1] = 1.7f;
        prim->m_pos = kFlowingBandTestCentre;
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 2u);
        // Corners at 300, 30, 120 and 210 degrees.
        std::array<C3dVector, 4> corners{};
        const int32_t angles[4] = {300, 390, 480, 570};
        for (size_t i = 0; i < 4; ++i) {
            corners[i] = FlowingBandTestDirection(angles[i]) * entry.size;
            corners[i].y = -4.0f;
        }
        ExpectFlowingBandQuad(faces, 0, {corners, 0.0f, 1.0f});
        // The corners are kept in the layer: point[2] at the turn, then point[0], point[1], point[3].
        EXPECT_NEAR(layer.point[2].x, corners[0].x, 1e-4f);
        // The stored points are offsets from the prim's position; the centre is not part of them.
        EXPECT_NEAR(layer.point[0].z, corners[1].z, 1e-4f);
        EXPECT_NEAR(layer.point[1].x, corners[2].x, 1e-4f);
        EXPECT_NEAR(layer.point[3].z, corners[3].z, 1e-4f);
        for (const SubmittedFace& face : faces) {
            EXPECT_EQ(face.vertices[0].diffuse, 0x78FFFFFFu);
            EXPECT_EQ(face.texture, prim->m_texture[1]);
        }
    }
}

TEST_F(FlowingBandPrimsTest, SpinningSquareBlendsAdditivelyUnlessStill) {
    const struct {
        float still;
        uint32_t destBlend;
    } cases[] = {
        {0.0f, platform::Blend::One}, {1.0f, platform::Blend::InvSrcAlpha}, {0.5f, platform::Blend::One}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.still);
        CEffectPrim* prim = MakeFlatPrim(143, 1);
        // For this prim the state alone decides about drawing. Layer 1 shows the reverse case: it
        // has alpha but state 0, and adds no faces.
        SetSquare(*prim, 0, 0, 0, 10.0f, 0.0f, 0).values[2] = entry.still;  // alpha 0 still draws
        SetSquare(*prim, 1, 0, 0, 10.0f, 0.0f, 50).state = 0;
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 2u);
        EXPECT_EQ(faces[0].srcBlend, platform::Blend::SrcAlpha);
        EXPECT_EQ(faces[0].destBlend, entry.destBlend);
        EXPECT_EQ(faces[0].vertices[0].diffuse, 0x00FFFFFFu);
    }
}

TEST_F(FlowingBandPrimsTest, SpinningSquareTurnsPulsesAndStepsItsTextureEveryFourFrames) {
    const struct {
        float still;
        int16_t turnAfter8;
        int16_t pulseAfter8;
    } cases[] = {
        {0.0f, 45, 18},    // 357 + 8 x 6 wraps to 45; 354 + 8 x 3 wraps to 18
        {1.0f, 357, 354},  // still: neither turns nor pulses
        {0.5f, 357, 354},  // any other value is not spinning either
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.still);
        CEffectPrim* prim = MakeFlatPrim(143, 3);
        PrimLayer& layer = SetSquare(*prim, 0, 357, 354, 10.0f, 0.0f, 80);
        // Spinning needs exactly 0 here, whereas the blend mode in the test above changes at
        // exactly 1. A value such as 0.5 therefore stands still yet still blends additively.
        layer.values[2] = entry.still;
        layer.values[1] = 2.0f;
        m_effect->m_pos = C3dVector{1.0f, 2.0f, 3.0f};
        // Splitting the run into 3, 1 and 4 frames pins the texture step to frames 4 and 8.
        ASSERT_TRUE(Process(*prim, 3));
        EXPECT_FLOAT_EQ(layer.values[1], 2.0f);
        ASSERT_TRUE(Process(*prim));
        EXPECT_FLOAT_EQ(layer.values[1], 0.0f);  // frame 4: 3 reaches the count of 3
        ASSERT_TRUE(Process(*prim, 4));
        EXPECT_FLOAT_EQ(layer.values[1], 1.0f);  // frame 8
        EXPECT_EQ(layer.angle, entry.turnAfter8);
        EXPECT_EQ(layer.word, entry.pulseAfter8);
        EXPECT_EQ(prim->m_pos, m_effect->m_pos);
    }
}

// ---- Id 148: cross-fading square ----

TEST_F(FlowingBandPrimsTest, CrossFadingSquareSeeSawsTheAlphasOfItsTwoTexturesOver256Frames) {
    const struct {
        int32_t frame;
        // The ramp is 2 x frame up to 127, then 255 at 128, then falls by 2 per frame. The counter
        // is taken modulo 256, so 300 acts as 44 and gives 88.
        uint32_t firstAlpha;
    } cases[] = {{0, 0}, {1, 2}, {127, 254}, {128, 255}, {129, 253}, {255, 1}, {256, 0}, {300, 88}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.frame);
        CEffectPrim* prim = MakeFlatPrim(148, 2);
        PrimLayer& layer = SetSquare(*prim, 0, 0, 90, 10.0f, 0.0f, 0);  // its own alpha is not used
        layer.frame = entry.frame;
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 4u);
        for (size_t face = 0; face < faces.size(); ++face) {
            // The first quad carries texture 0 and the second texture 1. Their alphas add up to
            // 255, so one fades in as the other fades out.
            const uint32_t alpha = face < 2 ? entry.firstAlpha : 255 - entry.firstAlpha;
            EXPECT_EQ(faces[face].vertices[0].diffuse, alpha << 24 | 0xFFFFFFu) << face;
            EXPECT_EQ(faces[face].texture, prim->m_texture[face < 2 ? 0 : 1]);
            EXPECT_EQ(faces[face].destBlend, platform::Blend::InvSrcAlpha);
        }
    }
}

TEST_F(FlowingBandPrimsTest, CrossFadingSquareCountsFramesButKeepsItsTurnAndSize) {
    CEffectPrim* prim = MakeFlatPrim(148, 2);
    PrimLayer& layer = SetSquare(*prim, 0, 20, 270, 10.0f, 0.0f, 0);
    PrimLayer& off = SetSquare(*prim, 1, 20, 270, 10.0f, 0.0f, 0);
    off.state = 0;
    // Leaves room for the 127 steps, so the prim does not end in the middle of the test.
    prim->m_lifeTime = 200;
    m_effect->m_pos = C3dVector{-3.0f, 0.0f, 280.0f};
    ASSERT_TRUE(Process(*prim, 127));
    EXPECT_EQ(layer.frame, 127);
    EXPECT_EQ(off.frame, 0);
    EXPECT_EQ(layer.angle, 20);
    EXPECT_EQ(layer.word, 270);
    EXPECT_EQ(prim->m_pos, m_effect->m_pos);
    const std::vector<SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 4u);
    EXPECT_EQ(faces[0].vertices[0].diffuse >> 24, 254u);
    EXPECT_EQ(faces[2].vertices[0].diffuse >> 24, 1u);
    // Size 0.8 x 10 (pulse 270) at the turn of 20 degrees.
    std::array<C3dVector, 4> corners{};
    for (size_t i = 0; i < 4; ++i)
        corners[i] = FlowingBandTestDirection(20 + 90 * static_cast<int32_t>(i)) * 8.0f;
    // The vertex helper adds the fixed test centre, so the corners must carry the difference to
    // the prim's real position: (-7, 2, -20).
    const C3dVector shift = m_effect->m_pos - kFlowingBandTestCentre;
    for (C3dVector& corner : corners) corner += shift;
    ExpectFlowingBandQuad(faces, 0, {corners, 0.0f, 1.0f});
}

}  // namespace
