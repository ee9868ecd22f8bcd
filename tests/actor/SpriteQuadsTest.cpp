/*
 * Pins down with worked numbers how a sprite clip becomes screen quads. The first group checks the
 * step curves alone: lifts, alphas, angles and scales as functions of a step, phase or level. The
 * second hands quads to the renderer and reads its lists back, to compare the list, blend, corners
 * and colour of what was queued. The last builds a quad from a clip and its placement, where the
 * hop, squash and spin curves come back as edges and angles. BobOffset and DrawClipEffects advance
 * counters in the object, and DrawClipEffects also rewrites the quad and kind it is given, so the
 * tests use fresh copies or known start values.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "actor/CRenderObject.h"
#include "actor/SpriteQuads.h"
#include "platform/RenderStates.h"
#include "resource/CMotion.h"
#include "resource/CSprRes.h"
#include "support/GraphicsFixture.h"

namespace {

// Absolute slack for the curve checks; the finest fraction in their tables is 0.01, a hundred
// times larger.
constexpr float kTolerance = 1e-4f;

class SpriteQuadEffectTest : public ::testing::Test {
protected:
    // The degree tables are set up before each test, ahead of the functions that read a sine or a
    // circle by whole degrees, such as BobOffset and SpinOffset.
    void SetUp() override { InitDegreeTables(); }
};

TEST_F(SpriteQuadEffectTest, HopLiftsUpToThirtyPercentAndSettles) {
    struct Case {
        int32_t step;
        float lift;
    };
    // The lift is a fraction of the clip's height. It reaches half its peak at step 6, stays at
    // 0.3 from 18 to 20, then drops much faster than it rose: 0.2 at step 21 and nothing at 23. A
    // step far past the end, such as 500, must also give 0.
    const Case cases[] = {{0, 0.0f},  {6, 0.15f}, {18, 0.3f}, {19, 0.3f}, {20, 0.3f},
                          {21, 0.2f}, {23, 0.0f}, {24, 0.0f}, {500, 0.0f}};
    for (const Case& c : cases) EXPECT_NEAR(HopLift(c.step), c.lift, kTolerance) << c.step;
}

TEST_F(SpriteQuadEffectTest, SquashFlattensThenShakes) {
    struct Case {
        int32_t step;
        int32_t random;
        float factor;
    };
    // The factor is the share of the height that is left. It loses 0.2 a step down to 0.4 at step
    // 3, where the random value does not count yet. From step 4 the random value takes up to 0.05
    // more: 5 gives 0.35 and 13 gives 0.39, while the negative -7 takes nothing. At step 34 the
    // full height is back.
    const Case cases[] = {{0, 0, 1.0f},    {1, 0, 0.8f},   {3, 5, 0.4f}, {4, 5, 0.35f},
                          {33, 13, 0.39f}, {10, -7, 0.4f}, {34, 5, 1.0f}};
    for (const Case& c : cases) EXPECT_NEAR(SquashFactor(c.step, c.random), c.factor, kTolerance) << c.step;
}

TEST_F(SpriteQuadEffectTest, SpinMakesOneTurnOverThirtySixSteps) {
    struct Case {
        int32_t step;
        float angle;
    };
    // The turn is not even: step 12, a third of the way, has reached 90 degrees and not 120, while
    // step 18 is exactly half a turn. From step 36 on the angle stays 0.
    const Case cases[] = {{0, 0.0f}, {18, 180.0f}, {12, 90.0f}, {36, 0.0f}, {37, 0.0f}, {200, 0.0f}};
    for (const Case& c : cases) EXPECT_NEAR(SpinAngle(c.step), c.angle, kTolerance) << c.step;
}

TEST_F(SpriteQuadEffectTest, FlashRisesHoldsAndFades) {
    struct Case {
        int32_t step;
        std::optional<uint8_t> alpha;
    };
    // Alpha climbs by 50 a step and is capped at 255 (step 6 would give 300), holds through step
    // 8, then drops by 80 a step: 175, 95, 15. An empty result is not the same as alpha 0: step 0
    // has an alpha, steps 12 and -1 have none.
    const Case cases[] = {{0, 0},   {3, 150}, {5, 250}, {6, 255},           {8, 255},
                          {9, 175}, {10, 95}, {11, 15}, {12, std::nullopt}, {-1, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(FlashAlpha(c.step), c.alpha) << c.step;
}

TEST_F(SpriteQuadEffectTest, TintRisesHoldsFadesAndStopsAfterFifty) {
    struct Case {
        int32_t level;
        std::optional<uint8_t> alpha;
    };
    // Alpha is 15 times the level up to 10, and level 11 is capped at 160 instead of 165. After
    // the hold it is 5 x (51 - level): 150 at 21 and 5 at 50. Level 51 gives no value instead of
    // 0.
    const Case cases[] = {{0, 0}, {10, 150}, {11, 160}, {20, 160}, {21, 150}, {50, 5}, {51, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(TintAlpha(c.level), c.alpha) << c.level;
}

TEST_F(SpriteQuadEffectTest, HaloAlphaIsClampedToTwoHundred) {
    struct Case {
        int32_t step;
        int32_t k;
        uint8_t alpha;
    };
    // A larger k gives a fainter copy: at step 131 alpha goes from 104 for k = 1 to 14 for k = 10,
    // which is 10 less per k. The k = 10 case at step 0 guards the low end, where a negative value
    // stored in a byte would wrap to a strong alpha.
    const Case cases[] = {{0, 10, 0},    {0, 1, 0},     {100, 1, 45}, {130, 10, 30},
                          {131, 1, 104}, {131, 10, 14}, {400, 1, 0},  {300, 1, 0}};
    for (const Case& c : cases) EXPECT_EQ(HaloAlpha(c.step, c.k), c.alpha) << c.step << " " << c.k;
}

TEST_F(SpriteQuadEffectTest, RingsGrowAndWrapBelowTwenty) {
    // Growth is a tenth of the phase plus the ring's start, wrapped at 20: phase 100 with start 10
    // makes 20 and comes out as 0, while phase 199 with start 20 makes 39.9 and comes out as 19.9.
    EXPECT_NEAR(RingGrowth(0, 5), 5.0f, kTolerance);
    EXPECT_NEAR(RingGrowth(0, 20), 0.0f, kTolerance);
    EXPECT_NEAR(RingGrowth(100, 5), 15.0f, kTolerance);
    EXPECT_NEAR(RingGrowth(100, 10), 0.0f, kTolerance);
    EXPECT_NEAR(RingGrowth(199, 20), 19.9f, kTolerance);
}

TEST_F(SpriteQuadEffectTest, EffectUnitScalesWithTheCameraDistance) {
    // The unit is 400 divided by the distance, so halving the distance doubles it. Distance 0 must
    // give 0 and not an infinite unit.
    EXPECT_FLOAT_EQ(EffectUnit(400.0f), 1.0f);
    EXPECT_FLOAT_EQ(EffectUnit(200.0f), 2.0f);
    EXPECT_FLOAT_EQ(EffectUnit(0.0f), 0.0f);
}

TEST_F(SpriteQuadEffectTest, UnionCoversMirroredQuads) {
    // Left and top start high and right and bottom start at 0, so the first quad joined in sets
    // all four edges.
    float rect[4] = {100.0f, 100.0f, 0.0f, 0.0f};
    ScreenQuad mirrored;
    // Left lies beyond right, as in a mirrored clip. The union has to order the two itself, or the
    // rectangle would come out inverted.
    mirrored.left = 60.0f;
    mirrored.right = 20.0f;
    mirrored.top = 30.0f;
    mirrored.bottom = 80.0f;
    UnionDrawRect(rect, mirrored);
    EXPECT_EQ(rect[0], 20.0f);
    EXPECT_EQ(rect[1], 30.0f);
    EXPECT_EQ(rect[2], 60.0f);
    EXPECT_EQ(rect[3], 80.0f);
    ScreenQuad inside;
    inside.left = 30.0f;
    inside.right = 40.0f;
    inside.top = 40.0f;
    inside.bottom = 50.0f;
    // A quad within the rectangle must leave the edges as they are; the union may grow but not
    // shrink.
    UnionDrawRect(rect, inside);
    EXPECT_EQ(rect[0], 20.0f);
    EXPECT_EQ(rect[2], 60.0f);
    EXPECT_EQ(rect[3], 80.0f);
}

TEST_F(SpriteQuadEffectTest, PulsesScaleOnlyWhileTheirFlagIsOn) {
    struct Case {
        uint32_t flags;
        uint8_t shrink;
        uint8_t grow;
        float value;
    };
    // Counter 45 is worth half the value either way and 15 an eighth, so the pulse is not linear
    // in the counter. With both flags on the factors multiply: 10 x 0.5 x 1.5 = 7.5, where adding
    // the two changes would give 10 again.
    const Case cases[] = {
        {0, 0, 0, 10.0f},
        {CRenderObject::kDrawShrinkPulse, 0, 0, 10.0f},
        {CRenderObject::kDrawShrinkPulse, 45, 0, 5.0f},
        {CRenderObject::kDrawShrinkPulse, 15, 0, 8.75f},
        {CRenderObject::kDrawGrowPulse, 0, 15, 11.25f},
        {CRenderObject::kDrawGrowPulse, 0, 0, 10.0f},
        {CRenderObject::kDrawGrowPulse, 0, 45, 15.0f},
        {CRenderObject::kDrawShrinkPulse | CRenderObject::kDrawGrowPulse, 45, 45, 7.5f},
    };
    for (const Case& c : cases) {
        CRenderObject object;
        object.m_drawFlags = c.flags;
        object.m_shrinkPulse = c.shrink;
        object.m_growPulse = c.grow;
        float value = 10.0f;
        ApplyPulseScale(object, value);
        // The braces widen the bytes to int, as a uint8_t would be printed as a character.
        EXPECT_NEAR(value, c.value, 1e-3f) << c.flags << " " << int{c.shrink} << " " << int{c.grow};
    }
}

TEST_F(SpriteQuadEffectTest, SpinOffsetCirclesByModeRadius) {
    struct Case {
        uint32_t flags;
        int32_t mode;
        int16_t step;
        float x;
        float y;
    };
    // Step 12 turns by 90 degrees, step 18 by 180; the circle is read at whole
    // degrees, so a turn may come out one degree short.
    const Case cases[] = {
        {0, 1, 12, 1.0f, 2.0f},
        {CRenderObject::kDrawSpin, 0, 12, 1.0f, 2.0f},
        {CRenderObject::kDrawSpin, 1, 12, 41.0f, 42.0f},
        {CRenderObject::kDrawSpin, 1, 18, 1.0f, 82.0f},
        {CRenderObject::kDrawSpin, 2, 12, 11.0f, 12.0f},
        {CRenderObject::kDrawSpin, 3, 0, 1.0f, 2.0f},
    };
    for (const Case& c : cases) {
        CRenderObject object;
        object.m_drawFlags = c.flags;
        object.m_effectStep = c.step;
        float x = 1.0f;
        float y = 2.0f;
        // The -1 values show whether the outputs were written: without the flag, or with mode 0,
        // SpinOffset must leave them and the point alone.
        float outX = -1.0f;
        float outY = -1.0f;
        SpinOffset(object, c.mode, x, y, outX, outY);
        // Mode 1 has radius 40 and the circle hangs below the start point: from (1, 2) a quarter
        // turn leads to (41, 42) and a half turn to (1, 82). One degree short at that radius
        // shifts the point by about 0.7, which the tolerance of 0.75 still lets through.
        EXPECT_NEAR(x, c.x, 0.75f) << c.mode << " " << c.step;
        EXPECT_NEAR(y, c.y, 0.75f) << c.mode << " " << c.step;
        const bool moved = c.flags != 0 && c.mode > 0;
        EXPECT_EQ(outX, moved ? x : -1.0f);
        EXPECT_EQ(outY, moved ? y : -1.0f);
    }
}

TEST_F(SpriteQuadEffectTest, BobRisesOnTheBeatForFloatingStatesAndFallsOtherwise) {
    struct Case {
        int32_t state;
        uint32_t flags;
        int16_t angle;  // before the call
        uint8_t height;
        uint8_t heightAfter;
    };
    // The angle moves on by 2 before the height is decided, and a beat is a multiple of 30, so a
    // start of 28 is on the beat and 30 is not. Height 0 in state 2 must stay 0, since one less
    // would wrap the byte to 255.
    const Case cases[] = {
        {0, 0, 28, 0, 1},                          // 30: on the beat, toward 20
        {1, 0, 30, 0, 0},                          // 32: off the beat
        {0, 0, 58, 20, 20},                        // already at 20
        {6, 0, 88, 20, 21},                        // toward 100
        {6, 0, 88, 100, 100}, {2, 0, 88, 30, 29},  // falls every call
        {2, 0, 10, 0, 0},     {2, CRenderObject::kDrawRedTint, 58, 25, 24},
        {0, 0, 358, 0, 1},  // wraps to 0, a beat
    };
    for (const Case& c : cases) {
        CRenderObject object;
        object.m_state = c.state;
        object.m_drawFlags = c.flags;
        object.m_bobAngle = c.angle;
        object.m_bobHeight = c.height;
        BobOffset(object, 1.0f);
        EXPECT_EQ(object.m_bobHeight, c.heightAfter) << c.state << " " << c.angle;
        // The angle advances on every call, also when the height does not change, and wraps at
        // 360.
        EXPECT_EQ(object.m_bobAngle, (c.angle + 2) % 360);
    }
}

TEST_F(SpriteQuadEffectTest, BobOffsetIsTheUnitTimesTheWholeHeightAndNeverNegative) {
    CRenderObject object;
    object.m_state = 2;
    object.m_bobAngle = 88;   // 90: sine 1
    object.m_bobHeight = 11;  // falls to 10
    // The height falls to 10 before it is used. The result 28 is unit 2 times 14, so at sine 1 the
    // swing adds 4 to the height.
    EXPECT_EQ(BobOffset(object, 2.0f), 28);
    object.m_bobAngle = 268;  // 270: sine -1
    object.m_bobHeight = 0;
    // With no height left and the sine at its lowest, the offset stops at 0 and does not push the
    // sprite below its base.
    EXPECT_EQ(BobOffset(object, 2.0f), 0);
}

// Sprite quads handed to the recording device's renderer.
class SpriteQuadSubmitTest : public testkit::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        InitDegreeTables();
        // Every pixel has palette index 1, so a test can change palette entry 0 without changing a
        // colour the image uses.
        const std::vector<uint8_t> pixels(4 * 2, 1);
        m_image.width = 4;
        m_image.height = 2;
        m_image.data = CSprRes::EncodeZeroRuns(pixels.data(), 4, 2);
        m_palette.fill(0x7C00);
        // The quad is 8 wide and 4 high with its centre at (14, 22); the expected corners in the
        // tests below are worked out from these numbers. Top and bottom depth differ so that a
        // swapped edge shows.
        m_quad.left = 10.0f;
        m_quad.top = 20.0f;
        m_quad.right = 18.0f;
        m_quad.bottom = 24.0f;
        m_quad.rhwTop = 0.02f;
        m_quad.rhwBottom = 0.03f;
        m_quad.color = 0x80FFFFFF;
        m_quad.image = &m_image;
    }

    // A gtest ASSERT cannot be used in a function that returns a value. The helper therefore
    // records a failure and returns null, and the caller must check the pointer before reading
    // corners.
    const TLVERTEX* Vertices(RenderListId list, size_t index) const {
        EXPECT_GT(g_renderer->GetListSize(list), index);
        return g_renderer->GetListSize(list) > index ? g_renderer->GetListEntry(list, index)->vertices
                                                     : nullptr;
    }

    // Gives one colour per queued quad, in list order, read from the first corner. That is enough
    // because the four corners of a quad share their colour, as the first submit test checks.
    std::vector<uint32_t> Colors(RenderListId list) const {
        std::vector<uint32_t> colors;
        for (size_t i = 0; i < g_renderer->GetListSize(list); ++i) {
            colors.push_back(g_renderer->GetListEntry(list, i)->vertices[0].diffuse);
        }
        return colors;
    }

    CSprImage m_image;
    std::array<uint32_t, 256> m_palette{};
    ScreenQuad m_quad;
    CRenderObject m_owner;
};

TEST_F(SpriteQuadSubmitTest, CornersAreOffsetByHalfAPixelAndCarryTheirEdgeDepth) {
    DrawSpriteImageQuad(m_owner, m_quad, m_palette.data(), kSpriteBlendDefault, 0.0f, 0.0f);
    const TLVERTEX* v = Vertices(RL_PREALPHA, 0);
    ASSERT_NE(v, nullptr);
    // The corners come in the order top left, top right, bottom left, bottom right. Indices 0 and
    // 1 therefore carry rhwTop and 2 and 3 carry rhwBottom.
    const float xs[4] = {10.5f, 18.5f, 10.5f, 18.5f};
    const float ys[4] = {20.5f, 20.5f, 24.5f, 24.5f};
    const float rhws[4] = {0.02f, 0.02f, 0.03f, 0.03f};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].x, xs[i]) << i;
        EXPECT_EQ(v[i].y, ys[i]) << i;
        EXPECT_EQ(v[i].rhw, rhws[i]) << i;
        EXPECT_EQ(v[i].z, CalcProjectedZ(rhws[i])) << i;
        EXPECT_EQ(v[i].diffuse, 0x80FFFFFFu) << i;
    }
    EXPECT_LT(v[0].tu, v[1].tu);
    EXPECT_LT(v[0].tv, v[2].tv);
    EXPECT_EQ(g_renderer->GetListEntry(RL_PREALPHA, 0)->destBlend, platform::Blend::InvSrcAlpha);
}

// One blend kind with the owner's render flags, and the list and destination blend the quad must
// end up with.
struct KindCase {
    uint32_t kind;
    int32_t ownerFlags;
    RenderListId list;
    uint32_t destBlend;
};

class SpriteQuadKindTest : public SpriteQuadSubmitTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(SpriteQuadKindTest, KindAndOwnerFlagsChooseListAndBlend) {
    const KindCase& c = GetParam();
    m_owner.m_renderFlags = c.ownerFlags;
    DrawSpriteImageQuad(m_owner, m_quad, m_palette.data(), c.kind, 0.0f, 0.0f);
    // An ASSERT, because the entry read next exists only if the quad went to the expected list.
    ASSERT_EQ(g_renderer->GetListSize(c.list), 1u);
    const RPRIM* prim = g_renderer->GetListEntry(c.list, 0);
    EXPECT_EQ(prim->srcBlend, platform::Blend::SrcAlpha);
    EXPECT_EQ(prim->destBlend, c.destBlend);
}

// Of these kinds the additive one alone adds to the destination, and it is the one tried with
// RPF_EARLY, which moves it to the early list without changing the blend.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SpriteQuadKindTest,
    ::testing::Values(KindCase{kSpriteBlendDefault, 0, RL_PREALPHA, platform::Blend::InvSrcAlpha},
                      KindCase{kSpriteBlendTranslucent, 0, RL_ALPHA, platform::Blend::InvSrcAlpha},
                      KindCase{kSpriteBlendAdditive, 0, RL_CUSTOM, platform::Blend::One},
                      KindCase{kSpriteBlendAdditive, RPF_EARLY, RL_CUSTOM_EARLY, platform::Blend::One},
                      KindCase{kSpriteBlendAfterImage, 0, RL_SCREEN, platform::Blend::InvSrcAlpha}));

TEST_F(SpriteQuadSubmitTest, MirroredClipKeepsItsTextureOrderSoTheImageFlips) {
    // Only the screen edges are swapped. The first corner keeps the smaller texture coordinate but
    // now lies on the right, and that is what flips the picture.
    std::swap(m_quad.left, m_quad.right);
    DrawSpriteImageQuad(m_owner, m_quad, m_palette.data(), kSpriteBlendDefault, 0.0f, 0.0f);
    const TLVERTEX* v = Vertices(RL_PREALPHA, 0);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v[0].x, 18.5f);
    EXPECT_EQ(v[1].x, 10.5f);
    EXPECT_LT(v[0].tu, v[1].tu);
}

TEST_F(SpriteQuadSubmitTest, RotationTurnsAboutTheCentre) {
    m_quad.rotation = 90.0f;
    DrawSpriteImageQuad(m_owner, m_quad, m_palette.data(), kSpriteBlendDefault, 0.0f, 0.0f);
    const TLVERTEX* v = Vertices(RL_PREALPHA, 0);
    ASSERT_NE(v, nullptr);
    // Centre (14, 22): the top-left corner (-4, -2) from it turns to (2, -4).
    const float xs[4] = {16.5f, 16.5f, 12.5f, 12.5f};
    // Moved back to the centre and shifted by half a pixel, (2, -4) becomes (16.5, 18.5). The turn
    // is clockwise on screen, where y grows downward.
    const float ys[4] = {18.5f, 26.5f, 18.5f, 26.5f};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(v[i].x, xs[i], 1e-3f) << i;
        EXPECT_NEAR(v[i].y, ys[i], 1e-3f) << i;
    }
}

TEST_F(SpriteQuadSubmitTest, MirroredDrawTurnsHalfAroundThePoint) {
    DrawSpriteImageQuadMirrored(m_owner, m_quad, m_palette.data(), kSpriteBlendDefault, 30.0f, 40.0f);
    const TLVERTEX* v = Vertices(RL_PREALPHA, 0);
    ASSERT_NE(v, nullptr);
    // (10, 20) turned 180 degrees about (30, 40) lands on (50, 60).
    const float xs[4] = {50.5f, 42.5f, 50.5f, 42.5f};
    // A corner (x, y) lands on (60 - x, 80 - y) before the half pixel is added, so the bottom edge
    // at 24 comes out at 56, above the top edge at 60.
    const float ys[4] = {60.5f, 60.5f, 56.5f, 56.5f};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(v[i].x, xs[i], 1e-3f) << i;
        EXPECT_NEAR(v[i].y, ys[i], 1e-3f) << i;
    }
}

TEST_F(SpriteQuadSubmitTest, MarkedPaletteTrimsTheRightTextureEdge) {
    DrawSpriteImageQuad(m_owner, m_quad, m_palette.data(), kSpriteBlendDefault, 0.0f, 0.0f);
    std::array<uint32_t, 256> marked = m_palette;
    // This value in palette entry 0 acts as the mark: the texture width used by the quad becomes
    // 0.002 smaller. The draw without the mark gives the width to compare with.
    marked[0] = 55163;
    DrawSpriteImageQuad(m_owner, m_quad, marked.data(), kSpriteBlendDefault, 0.0f, 0.0f);
    // Both pointers are taken after the second draw, so the test does not rely on entries staying
    // in place while the list grows.
    const TLVERTEX* plain = Vertices(RL_PREALPHA, 0);
    const TLVERTEX* trimmed = Vertices(RL_PREALPHA, 1);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(trimmed, nullptr);
    const float plainWidth = plain[1].tu - plain[0].tu;
    EXPECT_NEAR(trimmed[1].tu - trimmed[0].tu, plainWidth - 0.002f, 1e-6f);
}

TEST_F(SpriteQuadSubmitTest, QuadWithoutImageOrTextureIsNotQueued) {
    // A null palette leaves the quad without a texture, and the second call has no image. Both
    // calls must return without queueing a quad, not even an empty one.
    DrawSpriteImageQuad(m_owner, m_quad, nullptr, kSpriteBlendDefault, 0.0f, 0.0f);
    ScreenQuad noImage = m_quad;
    noImage.image = nullptr;
    DrawSpriteImageQuad(m_owner, noImage, m_palette.data(), kSpriteBlendDefault, 0.0f, 0.0f);
    EXPECT_EQ(g_renderer->GetListSize(RL_PREALPHA), 0u);
}

struct OverlayCase {
    uint32_t flags;
    int16_t step;
    uint8_t tintLevel;
    std::vector<uint32_t> colors;  // the additive copies, in drawing order
};

class SpriteQuadOverlayTest : public SpriteQuadSubmitTest,
                              public ::testing::WithParamInterface<OverlayCase> {};

// DrawFlashAndTints adds copies on top and does not draw the clip itself, which is why the normal
// list has to stay empty.
TEST_P(SpriteQuadOverlayTest, FlashAndTintsDrawAdditiveCopies) {
    const OverlayCase& c = GetParam();
    m_owner.m_drawFlags = c.flags;
    m_owner.m_effectStep = c.step;
    m_owner.m_tintLevel = c.tintLevel;
    DrawFlashAndTints(m_owner, m_quad, m_palette.data());
    EXPECT_EQ(Colors(RL_CUSTOM), c.colors);
    EXPECT_EQ(g_renderer->GetListSize(RL_PREALPHA), 0u);
}

// The alphas follow from the curves: flash step 3 gives 150 (0x96), red level 30 gives 5 x 21 =
// 105 (0x69). A tint is drawn twice and the flash once. With the three flags together the order is
// flash, blue, red, here with alphas 95 (0x5F) and 160 (0xA0).
INSTANTIATE_TEST_SUITE_P(
    Overlays, SpriteQuadOverlayTest,
    ::testing::Values(OverlayCase{0, 3, 5, {}},
                      OverlayCase{CRenderObject::kDrawWhiteFlash, 3, 0, {0x96FFFFFFu}},
                      OverlayCase{CRenderObject::kDrawWhiteFlash, 7, 0, {0xFFFFFFFFu}},
                      OverlayCase{CRenderObject::kDrawWhiteFlash, 12, 0, {}},
                      OverlayCase{CRenderObject::kDrawBlueTint, 0, 10, {0x960505FFu, 0x960505FFu}},
                      OverlayCase{CRenderObject::kDrawRedTint, 0, 30, {0x69FF0505u, 0x69FF0505u}},
                      OverlayCase{CRenderObject::kDrawRedTint, 0, 51, {}},
                      OverlayCase{CRenderObject::kDrawWhiteFlash | CRenderObject::kDrawBlueTint |
                                      CRenderObject::kDrawRedTint,
                                  10,
                                  15,
                                  {0x5FFFFFFFu, 0xA00505FFu, 0xA00505FFu, 0xA0FF0505u, 0xA0FF0505u}}));

// The effect copies of one clip: unit 2, clip colour 0xC0112233 unless a
// case needs an opaque clip.
struct ClipEffectCase {
    uint32_t flags;
    int16_t step;
    uint32_t clipColor;
    // The blend kind DrawClipEffects leaves in its in/out argument for the drawing of the clip
    // itself.
    uint32_t kindAfter;
    std::vector<uint32_t> additive;    // colours of the additive copies
    std::vector<uint32_t> afterImage;  // colours of the after-images
    // The colour left in the quad. It starts as 0x80FFFFFF, and the blue glow and the rings
    // replace it.
    uint32_t mainColor;
};

class SpriteQuadClipEffectTest : public SpriteQuadSubmitTest,
                                 public ::testing::WithParamInterface<ClipEffectCase> {};

TEST_P(SpriteQuadClipEffectTest, FlagsChooseTheCopiesTheBlendAndTheClipColour) {
    const ClipEffectCase& c = GetParam();
    m_owner.m_drawFlags = c.flags;
    m_owner.m_effectStep = c.step;
    // This becomes the alpha byte of the glow copies, 0x40 in the blue and green cases.
    m_owner.m_glowAlpha = 0x40;
    uint32_t kind = kSpriteBlendDefault;
    DrawClipEffects(m_owner, m_quad, 0, c.clipColor, m_palette.data(), 2.0f, kind);
    EXPECT_EQ(kind, c.kindAfter);
    EXPECT_EQ(Colors(RL_CUSTOM), c.additive);
    EXPECT_EQ(Colors(RL_SCREEN), c.afterImage);
    EXPECT_EQ(m_quad.color, c.mainColor);
}

// The two clip colours differ only in alpha: with 0xFF the default kind stays, with 0xC0 it
// becomes translucent unless the additive flag decides otherwise.
constexpr uint32_t kOpaque = 0xFF112233;
constexpr uint32_t kClear = 0xC0112233;
// At step 0 the ten halo copies have alpha 0, but they are still queued.
const std::vector<uint32_t> kDarkHalo(10, 0x00FFFFFFu);

INSTANTIATE_TEST_SUITE_P(
    Effects, SpriteQuadClipEffectTest,
    ::testing::Values(
        ClipEffectCase{0, 0, kOpaque, kSpriteBlendDefault, {}, {}, 0x80FFFFFF},
        ClipEffectCase{0, 0, kClear, kSpriteBlendTranslucent, {}, {}, 0x80FFFFFF},
        ClipEffectCase{CRenderObject::kDrawAdditive, 0, kClear, kSpriteBlendAdditive, {}, {}, 0x80FFFFFF},
        ClipEffectCase{
            CRenderObject::kDrawOutline, 0, kClear, kSpriteBlendTranslucent, {kClear}, {}, 0x80FFFFFF},
        ClipEffectCase{CRenderObject::kDrawHalo, 0, kOpaque, kSpriteBlendDefault, kDarkHalo, {}, 0x80FFFFFF},
        ClipEffectCase{CRenderObject::kDrawBlueGlow,
                       0,
                       kOpaque,
                       kSpriteBlendDefault,
                       {0x403737FF, 0x403737FF},
                       {},
                       0x643737FF},
        ClipEffectCase{CRenderObject::kDrawGreenGlow,
                       0,
                       kOpaque,
                       kSpriteBlendDefault,
                       {0x40059B05, 0x40059B05},
                       {},
                       0x80FFFFFF},
        ClipEffectCase{CRenderObject::kDrawAfterImages,
                       2,
                       kOpaque,
                       kSpriteBlendDefault,
                       {},
                       {0x8CFFFFFF, 0x8CFFFFFF, 0x8CFFFFFF, 0x8CFFFFFF},
                       0x80FFFFFF},
        ClipEffectCase{CRenderObject::kDrawAfterImages,
                       40,
                       kOpaque,
                       kSpriteBlendDefault,
                       {},
                       {0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF},
                       0x80FFFFFF},
        // Ring phase 0 becomes 1: growths 5.1, 10.1, 15.1 and 0.1.
        ClipEffectCase{CRenderObject::kDrawRings,
                       0,
                       kOpaque,
                       kSpriteBlendDefault,
                       {0x4AFFFFFF, 0x31FFFFFF, 0x18FFFFFF, 0x63FFFFFF},
                       {},
                       0x96FFFFFF},
        // An additive clip draws no rings but is still made translucent white.
        ClipEffectCase{CRenderObject::kDrawRings | CRenderObject::kDrawAdditive,
                       0,
                       kOpaque,
                       kSpriteBlendAdditive,
                       {},
                       {},
                       0x96FFFFFF}));

TEST_F(SpriteQuadSubmitTest, OutlineGrowsOutwardAndSitsJustBehindTheClip) {
    m_owner.m_drawFlags = CRenderObject::kDrawOutline;
    m_owner.m_outlinePhase = 89;  // advances to 90: (1.5 + 5) x unit 2 = 13
    uint32_t kind = kSpriteBlendDefault;
    DrawClipEffects(m_owner, m_quad, 0, 0xFF000000, m_palette.data(), 2.0f, kind);
    // The first call left the quad's edges at 10 and 18, so this swap gives a true mirror image.
    // The expected corners are 10 - 13 + 0.5 = -2.5 and 18 + 13 + 0.5 = 31.5.
    std::swap(m_quad.left, m_quad.right);  // the mirrored clip grows the other way
    DrawClipEffects(m_owner, m_quad, 0, 0xFF000000, m_palette.data(), 2.0f, kind);
    EXPECT_EQ(m_owner.m_outlinePhase, 91);
    const TLVERTEX* plain = Vertices(RL_CUSTOM, 0);
    const TLVERTEX* mirrored = Vertices(RL_CUSTOM, 1);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(mirrored, nullptr);
    EXPECT_NEAR(plain[0].x, -2.5f, 1e-3f);
    EXPECT_NEAR(plain[3].x, 31.5f, 1e-3f);
    EXPECT_NEAR(plain[0].y, 7.5f, 1e-3f);
    EXPECT_NEAR(plain[3].y, 37.5f, 1e-3f);
    // A smaller rhw is farther away, so the outline stays behind the clip it surrounds.
    EXPECT_NEAR(plain[0].rhw, 0.02f - 0.00005f, 1e-7f);
    EXPECT_NEAR(plain[3].rhw, 0.03f - 0.00005f, 1e-7f);
    // At 91 degrees the outline is about 0.0015 smaller, more than the 1e-3 allowed above, hence
    // the wider tolerance.
    EXPECT_NEAR(mirrored[0].x, 31.5f, 1e-2f);  // 91 degrees: 13.0 less a hair
    EXPECT_NEAR(mirrored[3].x, -2.5f, 1e-2f);
}

TEST_F(SpriteQuadSubmitTest, PhasesWrapAfterTheirLastStep) {
    m_owner.m_drawFlags = CRenderObject::kDrawOutline | CRenderObject::kDrawRings;
    // The last phases are 180 for the outline and 199 for the rings. One more step has to return
    // to 0, which keeps the ring phase within the range the growth curve is checked for.
    m_owner.m_outlinePhase = 180;
    m_owner.m_ringPhase = 199;
    uint32_t kind = kSpriteBlendDefault;
    DrawClipEffects(m_owner, m_quad, 0, 0xFFFFFFFF, m_palette.data(), 1.0f, kind);
    EXPECT_EQ(m_owner.m_outlinePhase, 0);
    EXPECT_EQ(m_owner.m_ringPhase, 0);
}

TEST_F(SpriteQuadSubmitTest, HaloCopiesGrowByThreeUnitsEachAndComeForward) {
    m_owner.m_drawFlags = CRenderObject::kDrawHalo;
    m_owner.m_effectStep = 100;
    uint32_t kind = kSpriteBlendDefault;
    DrawClipEffects(m_owner, m_quad, 0, 0xFFFFFFFF, m_palette.data(), 1.0f, kind);
    ASSERT_EQ(g_renderer->GetListSize(RL_CUSTOM), 10u);
    // The last copy has k = 10 and reaches 3 x 10 = 30 units beyond the clip. Its larger rhw puts
    // it in front of the smaller copies and of the clip.
    const TLVERTEX* last = Vertices(RL_CUSTOM, 9);
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(last[0].x, 10.0f - 30.0f + 0.5f, 1e-3f);
    EXPECT_NEAR(last[0].y, 20.0f - 30.0f + 0.5f, 1e-3f);
    EXPECT_NEAR(last[0].rhw, 0.02f + 30.0f * 0.000005f + 0.00001f, 1e-7f);
    EXPECT_EQ(Vertices(RL_CUSTOM, 0)[0].diffuse, 0x2DFFFFFFu);  // k = 1 at step 100: 45
}

TEST_F(SpriteQuadSubmitTest, AfterImagesShiftRightLeftDownAndUp) {
    m_owner.m_drawFlags = CRenderObject::kDrawAfterImages;
    m_owner.m_effectStep = 5;  // 2 x 5 x height 4 x 0.05 = 2
    uint32_t kind = kSpriteBlendDefault;
    DrawClipEffects(m_owner, m_quad, 0, 0xFFFFFFFF, m_palette.data(), 2.0f, kind);
    ASSERT_EQ(g_renderer->GetListSize(RL_SCREEN), 4u);
    // The order matters, as list entry i is compared with shift i. The whole quad moves here; its
    // size stays the same.
    const float shifts[4][2] = {{2.0f, 0.0f}, {-2.0f, 0.0f}, {0.0f, 2.0f}, {0.0f, -2.0f}};
    for (size_t i = 0; i < 4; ++i) {
        const TLVERTEX* v = Vertices(RL_SCREEN, i);
        ASSERT_NE(v, nullptr);
        EXPECT_NEAR(v[0].x, 10.5f + shifts[i][0], 1e-3f) << i;
        EXPECT_NEAR(v[0].y, 20.5f + shifts[i][1], 1e-3f) << i;
        // The depth is the quad's 0.02 plus 0.1, which brings the after-images well in front.
        EXPECT_NEAR(v[0].rhw, 0.12f, 1e-6f) << i;
    }
}

TEST_F(SpriteQuadSubmitTest, TurnedClipAddsSixtyDegreesWithinOneTurn) {
    struct Case {
        int32_t clipAngle;
        int32_t offset;
        float rotation;
    };
    // The rotation is the clip angle plus the object's offset plus 60, less one full turn when too
    // large: 300 + 10 + 60 = 370 becomes 10. A negative sum is kept, so -100 gives -40 and not
    // 320.
    const Case cases[] = {{0, 0, 60.0f}, {290, 0, 350.0f}, {300, 10, 10.0f}, {-100, 0, -40.0f}};
    for (const Case& c : cases) {
        // DrawClipEffects writes the rotation into the quad, so each case works on its own copy.
        ScreenQuad quad = m_quad;
        m_owner.m_drawFlags = CRenderObject::kDrawRotated;
        m_owner.m_rotationOffset = c.offset;
        uint32_t kind = kSpriteBlendDefault;
        DrawClipEffects(m_owner, quad, c.clipAngle, 0xFFFFFFFF, m_palette.data(), 1.0f, kind);
        EXPECT_EQ(quad.rotation, c.rotation) << c.clipAngle;
    }
}

TEST_F(SpriteQuadSubmitTest, JitterMovesEachEdgeByAtMostTenUnits) {
    m_owner.m_drawFlags = CRenderObject::kDrawJitter;
    bool moved = false;
    // The shifts are random and one draw may happen to move nothing, so the test asks for movement
    // in at least one of twenty draws. The limit holds in every draw: 10 units of 0.5 are 5
    // pixels.
    for (int32_t i = 0; i < 20; ++i) {
        ScreenQuad quad = m_quad;
        uint32_t kind = kSpriteBlendDefault;
        DrawClipEffects(m_owner, quad, 0, 0xFFFFFFFF, m_palette.data(), 0.5f, kind);
        EXPECT_LE(std::abs(quad.top - m_quad.top), 5.0f);
        EXPECT_LE(std::abs(quad.left - m_quad.left), 5.0f);
        EXPECT_LE(std::abs(quad.bottom - m_quad.bottom), 5.0f);
        EXPECT_LE(std::abs(quad.right - m_quad.right), 5.0f);
        moved = moved || quad.top != m_quad.top || quad.left != m_quad.left;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(g_renderer->GetListSize(RL_CUSTOM), 0u);
}

// One 4 x 2 clip at (-2, -1), scale 2, at screen (100, 200), view z 50:
// rows 198..203 and columns 96..105 before the effects.
class ClipQuadTest : public SpriteQuadSubmitTest {
protected:
    void SetUp() override {
        // The base SetUp has to be called by hand, as this one overrides it; it fills m_image,
        // whose 4 x 2 size the clip needs. The left edge is then 100 - 2 x 2 = 96 and the right
        // edge 96 + 4 x 2 + 1 = 105, one pixel more than the zoomed width.
        SpriteQuadSubmitTest::SetUp();
        m_clip.x = -2;
        m_clip.y = -1;
        m_clip.colour = {0x11, 0x22, 0x33, 0x44};
        m_placement.scale = 2.0f;
        m_placement.screenX = 100.0f;
        m_placement.screenY = 200.0f;
        m_placement.viewZ = 50.0f;
    }

    // Builds from the current members, so a test can change one field and call it again. The
    // result is false for a clip wholly off the screen.
    bool Build() { return BuildClipQuad(m_owner, m_placement, m_clip, m_image, m_built, m_rect); }

    CSprClip m_clip;
    ClipPlacement m_placement;
    ScreenQuad m_built;
    ClipRect m_rect;
};

// The depth bias of a standing clip with the fixture's placement, added to both the top and the
// bottom rhw.
constexpr float kStandingBias = 3.0f * kSpriteLayerDepthStep + 0.000036f;

TEST_F(ClipQuadTest, PlacesZoomsAndDepthsTheClip) {
    ASSERT_TRUE(Build());
    EXPECT_FLOAT_EQ(m_built.top, 198.0f);
    EXPECT_FLOAT_EQ(m_built.bottom, 203.0f);
    EXPECT_FLOAT_EQ(m_built.left, 96.0f);
    EXPECT_FLOAT_EQ(m_built.right, 105.0f);
    // View z changes by 0.16 for each row away from screenY: the bottom edge is 3 rows below it
    // and the top edge 2 rows above.
    EXPECT_FLOAT_EQ(m_built.rhwBottom, 1.0f / (50.0f + 3.0f * 0.16f) + kStandingBias);
    EXPECT_FLOAT_EQ(m_built.rhwTop, 1.0f / (50.0f - 2.0f * 0.16f) + kStandingBias);
    EXPECT_EQ(m_built.image, &m_image);
    EXPECT_EQ(m_rect.left, 96);
    EXPECT_EQ(m_rect.top, 198);
    EXPECT_EQ(m_rect.right, 105);
    EXPECT_EQ(m_rect.bottom, 203);
    // The clip's colour bytes are in the order red, green, blue, alpha, while the quad's colour
    // has alpha in its top byte.
    EXPECT_EQ(m_built.color, 0x44112233u);
}

TEST_F(ClipQuadTest, MirroredClipHasItsLeftBeyondItsRight) {
    m_clip.flags = 1;
    m_placement.xShift = 3.0f;
    ASSERT_TRUE(Build());
    // The left edge is 100 + 4 = 104 and the right edge 104 - 8 + 1 = 97, both then moved by the
    // shift of 3. The rectangle is taken without that shift and keeps left beyond right, so its
    // users must expect inverted edges.
    EXPECT_FLOAT_EQ(m_built.left, 107.0f);
    EXPECT_FLOAT_EQ(m_built.right, 100.0f);
    EXPECT_EQ(m_rect.left, 104);
    EXPECT_EQ(m_rect.right, 97);
}

TEST_F(ClipQuadTest, ClipsWhollyOffTheScreenAreNotBuilt) {
    struct Case {
        float screenX;
        float screenY;
        bool visible;
    };
    // An edge that just touches the 640 x 480 screen does not count as visible. At y = -3 the
    // bottom edge is at 0 and at y = 482 the top edge is at 480; at x = 644 the left edge is at
    // 640 and at x = -5 the right edge is at 0.
    const Case cases[] = {{100.0f, -3.0f, false}, {100.0f, -2.9f, true},   {100.0f, 482.0f, false},
                          {100.0f, 481.9f, true}, {644.0f, 200.0f, false}, {643.9f, 200.0f, true},
                          {-5.0f, 200.0f, false}, {-4.9f, 200.0f, true}};
    for (const Case& c : cases) {
        m_placement.screenX = c.screenX;
        m_placement.screenY = c.screenY;
        EXPECT_EQ(Build(), c.visible) << c.screenX << " " << c.screenY;
    }
}

struct ClipShapeCase {
    uint32_t flags;
    int16_t step;
    float top;
    float bottom;
};

class ClipQuadShapeTest : public ClipQuadTest, public ::testing::WithParamInterface<ClipShapeCase> {};

TEST_P(ClipQuadShapeTest, HopAndSquashMoveTheEdges) {
    const ClipShapeCase& c = GetParam();
    m_owner.m_drawFlags = c.flags;
    m_owner.m_effectStep = c.step;
    ASSERT_TRUE(Build());
    EXPECT_NEAR(m_built.top, c.top, 1e-3f);
    EXPECT_NEAR(m_built.bottom, c.bottom, 1e-3f);
}

// A hop moves both edges up by the same 1.5, while a squash keeps the bottom in place and lowers
// the top: at step 1 a factor of 0.8 leaves 4 of the 5 rows, so the top is at 199.
INSTANTIATE_TEST_SUITE_P(Shapes, ClipQuadShapeTest,
                         ::testing::Values(ClipShapeCase{0, 19, 198.0f, 203.0f},
                                           // 30% of the height of 5 at step 19, none at 24.
                                           ClipShapeCase{CRenderObject::kDrawHop, 19, 196.5f, 201.5f},
                                           ClipShapeCase{CRenderObject::kDrawHop, 24, 198.0f, 203.0f},
                                           ClipShapeCase{CRenderObject::kDrawSquash, 1, 199.0f, 203.0f},
                                           ClipShapeCase{CRenderObject::kDrawSquash, 40, 198.0f, 203.0f}));

TEST_F(ClipQuadTest, SquashShakesBetweenSixtyAndSixtyFivePercent) {
    m_owner.m_drawFlags = CRenderObject::kDrawSquash;
    m_owner.m_effectStep = 10;
    ASSERT_TRUE(Build());
    // The random part makes the exact top unknown. A factor between 0.35 and 0.4 puts it between
    // 201 and 201.25.
    EXPECT_GE(m_built.top, 198.0f + 5.0f * 0.6f - 1e-3f);
    EXPECT_LE(m_built.top, 198.0f + 5.0f * 0.65f + 1e-3f);
}

TEST_F(ClipQuadTest, DepthFollowsScreenLayerLyingAndNearSlope) {
    m_owner.m_screenLayer = 1;
    m_owner.m_depthBias = 2;
    m_placement.layer = 5;
    ASSERT_TRUE(Build());
    // On a screen layer the view z plays no part, so the top and bottom depth are equal. The layer
    // and the object's depth bias each count in whole layer steps.
    EXPECT_FLOAT_EQ(m_built.rhwTop, 5.0f * kSpriteLayerDepthStep + 0.1f - 20.0f * kSpriteLayerDepthStep +
                                        2.0f * kSpriteLayerDepthStep);
    EXPECT_EQ(m_built.rhwBottom, m_built.rhwTop);

    m_owner.m_screenLayer = 0;
    m_owner.m_depthBias = 0;
    m_owner.m_lyingDepth = 1;
    m_placement.layer2 = 1;
    // One step more than the standing bias, for layer2 = 1. The placement's layer is still 5 from
    // above but does not count off the screen layer.
    const float bias = 4.0f * kSpriteLayerDepthStep + 0.000036f;
    ASSERT_TRUE(Build());
    // Lying reverses the slope: the bottom edge now has the smaller view z and so is the nearer
    // one.
    EXPECT_FLOAT_EQ(m_built.rhwBottom, 1.0f / (50.0f - 3.0f * 0.16f) + bias);
    EXPECT_FLOAT_EQ(m_built.rhwTop, 1.0f / (50.0f + 2.0f * 0.16f) + bias);

    m_owner.m_lyingDepth = 0;
    m_placement.nearSlope = true;
    ASSERT_TRUE(Build());
    // The near slope keeps the standing direction but changes view z by only 0.06 a row.
    EXPECT_FLOAT_EQ(m_built.rhwBottom, 1.0f / (50.0f + 3.0f * 0.06f) + bias);
    EXPECT_FLOAT_EQ(m_built.rhwTop, 1.0f / (50.0f - 2.0f * 0.06f) + bias);
}

TEST_F(ClipQuadTest, ColourMultipliesClipAndObjectUnlessFixed) {
    m_owner.m_color = 0x80FF8040;
    ASSERT_TRUE(Build());
    // Each channel is clip x object / 255, cut to a whole number: alpha 68 x 128 / 255 = 34.1
    // gives 0x22, and blue 51 x 64 / 255 = 12.8 gives 0x0C.
    EXPECT_EQ(m_built.color, 0x2211110Cu);
    m_owner.m_useFixedColor = 1;
    ASSERT_TRUE(Build());
    EXPECT_EQ(m_built.color, 0x2211110Cu);  // the "none" fixed colour
    m_owner.m_fixedColor = 0xFF00FF00;
    ASSERT_TRUE(Build());
    // A set fixed colour replaces the product completely, alpha included.
    EXPECT_EQ(m_built.color, 0xFF00FF00u);
}

// Under the white light of a scene without lit ground every channel is the
// float product of the clip's and the object's bytes over 255, truncated;
// all byte pairs, in every channel.
TEST_F(ClipQuadTest, WhiteLitChannelsAreTheTruncatedFloatProducts) {
    const auto floatChannel = [](uint32_t clipValue, uint32_t ownValue) {
        return static_cast<uint32_t>(static_cast<float>(clipValue) * static_cast<float>(ownValue) * 1.0f /
                                     255.0f);
    };
    // Mismatches are counted and checked once at the end, so a wrong formula gives one failure and
    // not thousands out of the 65536 pairs.
    int32_t mismatches = 0;
    for (uint32_t clipValue = 0; clipValue <= 255; ++clipValue) {
        const auto byte = static_cast<uint8_t>(clipValue);
        m_clip.colour = {byte, byte, byte, 0xFF};
        for (uint32_t ownValue = 0; ownValue <= 255; ++ownValue) {
            // Green gets the opposite value, so a mix-up with red or blue would show, and it still
            // runs through all bytes. Alpha is 0xFF on both sides and stays 0xFF.
            m_owner.m_color = 0xFF000000u | ownValue << 16 | (255 - ownValue) << 8 | ownValue;
            ASSERT_TRUE(Build());
            const uint32_t expected = 0xFF000000u | floatChannel(clipValue, ownValue) << 16 |
                                      floatChannel(clipValue, 255 - ownValue) << 8 |
                                      floatChannel(clipValue, ownValue);
            if (m_built.color != expected) ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(ClipQuadTest, RotationIsTheClipAngleOrTheSpin) {
    m_clip.angle = 30;
    m_owner.m_rotationOffset = 5;
    ASSERT_TRUE(Build());
    EXPECT_EQ(m_built.rotation, 35.0f);
    m_owner.m_drawFlags = CRenderObject::kDrawSpin;
    m_owner.m_effectStep = 18;
    ASSERT_TRUE(Build());
    // The spin replaces the clip's angle and the offset; added to them it would give 215.
    EXPECT_NEAR(m_built.rotation, 180.0f, 1e-3f);
}

}  // namespace
