#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/CRenderer.h"
#include "world/CWorld.h"
#include "PrimFixture.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "platform/RenderStates.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"
#include "support/ActionWriter.h"
#include "support/SpriteWriter.h"

namespace {

// A sprite quad the renderer received: its list (chosen by the drawing kind)
// and its four vertices in strip order (top left, top right, bottom left, bottom right).
struct AfterImageTestQuad {
    RenderListId list = RL_COUNT;
    std::vector<TLVERTEX> vertices;
};

// The clip of the test sprite: an 8 x 4 image written with the offset (-4, -2), in colour
// (10, 20, 30) with alpha 128.
testkit::ActionFileClip AfterImageTestClip(int32_t spriteIndex, uint32_t flags = 0) {
    testkit::ActionFileClip clip;
    clip.clip.spriteIndex = spriteIndex;
    clip.clip.x = -4;
    clip.clip.y = -2;
    clip.clip.flags = flags;
    clip.clip.colour = {10, 20, 30, 128};
    clip.width = 8;
    clip.height = 4;
    return clip;
}

// A screen rectangle (without the 0.5 pixel shift of the vertices).
struct AfterImageTestRect {
    float left;
    float top;
    float right;
    float bottom;
};

// The reciprocal depth of an edge at screen y of a sprite standing 100 units away.
float AfterImageStandingRhw(float edgeY) { return 1.0f / ((edgeY - 240.0f) * 0.16f + 100.0f); }

void ExpectAfterImageRect(const AfterImageTestQuad& quad, const AfterImageTestRect& rect, float grow) {
    ASSERT_EQ(quad.vertices.size(), 4u);
    EXPECT_NEAR(quad.vertices[0].x, rect.left - grow + 0.5f, 0.001f);
    EXPECT_NEAR(quad.vertices[0].y, rect.top - grow + 0.5f, 0.001f);
    EXPECT_NEAR(quad.vertices[3].x, rect.right + grow + 0.5f, 0.001f);
    EXPECT_NEAR(quad.vertices[3].y, rect.bottom + grow + 0.5f, 0.001f);
}

void ExpectAfterImageDepth(const AfterImageTestQuad& quad, const AfterImageTestRect& rect, float bias) {
    ASSERT_EQ(quad.vertices.size(), 4u);
    EXPECT_NEAR(quad.vertices[0].rhw, AfterImageStandingRhw(rect.top) + bias, 1e-7f);
    EXPECT_NEAR(quad.vertices[2].rhw, AfterImageStandingRhw(rect.bottom) + bias, 1e-7f);
}

}  // namespace

// The owner effect stands 100 units in front of the camera and outlives
// every primitive. The sprite folder holds "afterimage.spr" (one 8 x 4
// image) and three act files: "afterimage.act" (action 0: three motions of
// the test clip), "afterimage_gap.act" (one motion: a clip without an image,
// then the test clip) and "afterimage_mirror.act" (the test clip mirrored).
class SpriteAfterImagePrimsTest : public primtest::PrimTest {
protected:
    static constexpr int32_t kAfterImageMotions = 3;

    void SetUp() override {
        PrimTest::SetUp();
        m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        m_effect->m_duration = 100000;
        testkit::SpriteWriter sprite(0x0101);
        sprite.RawImage(8, 4, std::vector<uint8_t>(32, 1));
        sprite.PaletteEntry(1, 200, 100, 50);
        WriteData("sprite/afterimage.spr", sprite.Bytes());
        WriteAfterImageAct("afterimage.act",
                           std::vector<testkit::ActionFileMotion>(kAfterImageMotions,
                                                                  AfterImageMotion({AfterImageTestClip(0)})));
        WriteAfterImageAct("afterimage_gap.act",
                           {AfterImageMotion({AfterImageTestClip(-1), AfterImageTestClip(0)})});
        WriteAfterImageAct("afterimage_mirror.act", {AfterImageMotion({AfterImageTestClip(0, 1)})});
    }

    static testkit::ActionFileMotion AfterImageMotion(const std::vector<testkit::ActionFileClip>& clips) {
        testkit::ActionFileMotion motion;
        motion.clips = clips;
        return motion;
    }
    void WriteAfterImageAct(const std::string& name, const std::vector<testkit::ActionFileMotion>& motions) {
        WriteData("sprite/" + name, testkit::ActionWriter(0x0205).Action(motions).Bytes());
    }

    // A primitive of `primId` with the test sprite, standing with its owner
    // effect, its trail of `records` filled.
    CEffectPrim* MakeAfterImage(int32_t primId, int32_t records = 1, const char* act = "afterimage.act") {
        CEffectPrim* prim = MakePrim(primId);
        prim->SetSprRes("afterimage.spr");
        prim->SetActRes(act);
        EXPECT_NE(prim->GetSprRes(), nullptr);
        EXPECT_NE(prim->GetActRes(), nullptr);
        prim->m_trailCount = records;
        prim->FillTrail();
        return prim;
    }

    // Renders the primitive once and returns the sprite quads the renderer received.
    std::vector<AfterImageTestQuad> RenderQuads(CEffectPrim& prim) {
        g_renderer->ClearRenderLists();
        prim.Render(View());
        std::vector<AfterImageTestQuad> quads;
        for (int32_t list = 0; list < RL_COUNT; ++list) {
            const auto listId = static_cast<RenderListId>(list);
            if (listId == RL_GROUND_MT || listId == RL_MT_PARTICLE) continue;
            for (size_t i = 0; i < g_renderer->GetListSize(listId); ++i) {
                const RPRIM* entry = g_renderer->GetListEntry(listId, i);
                if (entry == nullptr || entry->vertexCount != 4 || entry->vertices == nullptr) continue;
                quads.push_back({listId, std::vector<TLVERTEX>(entry->vertices, entry->vertices + 4)});
            }
        }
        g_renderer->ClearRenderLists();
        return quads;
    }
    // The rectangle of the test clip (as the act file placed it) drawn at depth 100 straight
    // ahead, scaled by f and moved dx pixels: offset and 8 x 4 size times f times the screen scale.
    static AfterImageTestRect ExpectedRect(const CEffectPrim& prim, float f, float dx = 0.0f) {
        const CSprClip& clip = prim.GetActRes()->GetMotion(0, 0).GetClip(0);
        const float k = g_renderer->ScaleToScreen(0.01f) * f;
        const auto x = static_cast<float>(clip.x);
        const auto y = static_cast<float>(clip.y);
        return {x * k + 320.0f + dx, y * k + 240.0f, (x + 8.0f) * k + 320.0f + dx, (y + 4.0f) * k + 240.0f};
    }
    static std::vector<AfterImageTestQuad> InList(const std::vector<AfterImageTestQuad>& quads,
                                                  RenderListId list) {
        std::vector<AfterImageTestQuad> found;
        for (const AfterImageTestQuad& quad : quads)
            if (quad.list == list) found.push_back(quad);
        return found;
    }
};

// ---- 167: drifting after-images ----

TEST_F(SpriteAfterImagePrimsTest, DriftingAfterImagesDrawEveryLayerAtEveryRecordWithAGlow) {
    CEffectPrim* prim = MakeAfterImage(167, 10);
    ASSERT_TRUE(Process(*prim));
    const std::vector<AfterImageTestQuad> quads = RenderQuads(*prim);
    // Four layers (switched on or not) times ten records, a sprite and a glow each, all additive.
    ASSERT_EQ(quads.size(), 80u);
    EXPECT_EQ(InList(quads, RL_CUSTOM).size(), 80u);
    // Layers with a zero offset overlap exactly: layer 1's first sprite is layer 0's.
    for (size_t v = 0; v < 4; ++v) {
        EXPECT_FLOAT_EQ(quads[20].vertices[v].x, quads[0].vertices[v].x);
        EXPECT_FLOAT_EQ(quads[20].vertices[v].y, quads[0].vertices[v].y);
    }
}

TEST_F(SpriteAfterImagePrimsTest, DriftingAfterImageIsTheSpriteInTheTrailColourWithAGlowFourPixelsWider) {
    CEffectPrim* prim = MakeAfterImage(167);
    prim->m_layer[1].point[0] = C3dVector{10.0f, 0.0f, 0.0f};
    ASSERT_TRUE(Process(*prim));
    const std::vector<AfterImageTestQuad> quads = RenderQuads(*prim);
    ASSERT_EQ(quads.size(), 8u);
    const AfterImageTestRect rect = ExpectedRect(*prim, 1.0f);
    ExpectAfterImageRect(quads[0], rect, 0.0f);
    ExpectAfterImageDepth(quads[0], rect, 0.0001f);
    ExpectAfterImageRect(quads[1], rect, 4.0f);
    ExpectAfterImageDepth(quads[1], rect, 0.0002f);
    EXPECT_EQ(quads[0].vertices[0].diffuse, prim->m_trail[0].color);
    EXPECT_EQ(quads[1].vertices[0].diffuse, prim->m_trail[0].color);
    // Layer 1 is moved 10 units to the right in the world.
    const float shift = 10.0f / 100.0f * (240.0f / std::tan(0.13089966773986816f));
    ExpectAfterImageRect(quads[2], ExpectedRect(*prim, 1.0f, shift), 0.0f);
}

TEST_F(SpriteAfterImagePrimsTest, DriftingAfterImagesTakeTheClipColoursOrBlueWithTheClipColourFlag) {
    struct DriftColorRow {
        uint8_t mode;
        uint32_t sprite;
        uint32_t glow;
    };
    // 0.85 x 128 = 108 (0x6C), 0.5 x 128 = 64 (0x40).
    const std::array<DriftColorRow, 2> rows{{{0, 0x6C0A141Eu, 0x400A3737u}, {1, 0x6C3737FFu, 0x403737FFu}}};
    for (const DriftColorRow& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        CEffectPrim* prim = MakeAfterImage(167);
        prim->m_flags = 0x200;
        for (PrimLayer& layer : prim->m_layer) layer.bytes[0] = row.mode;
        ASSERT_TRUE(Process(*prim));
        const std::vector<AfterImageTestQuad> quads = RenderQuads(*prim);
        ASSERT_EQ(quads.size(), 8u);
        EXPECT_EQ(quads[0].vertices[0].diffuse, row.sprite);
        EXPECT_EQ(quads[1].vertices[0].diffuse, row.glow);
    }
}

TEST_F(SpriteAfterImagePrimsTest, DriftingLayersMoveTheirOffsetsAndTheKindEndsWithItsAnimation) {
    CEffectPrim* prim = MakeAfterImage(167);
    prim->m_animDelay = 1;
    prim->m_animLoop = 0;
    for (size_t k = 0; k < 2; ++k) {
        prim->m_layer[k].angle = 90;
        prim->m_layer[k].values[0] = 2.0f;
    }
    prim->m_layer[0].state = 1;  // only switched-on layers drift
    ASSERT_TRUE(Process(*prim, kAfterImageMotions - 1));
    EXPECT_FLOAT_EQ(prim->m_layer[0].point[0].z, 4.0f);
    EXPECT_FLOAT_EQ(prim->m_layer[0].point[0].x, 4.0f * CosDeg(90));
    EXPECT_EQ(prim->m_layer[1].point[0], C3dVector());
    // The wandering spark's step reaches the end of the animation: the kind ends at once.
    EXPECT_FALSE(prim->OnProcess());
    EXPECT_EQ(prim->m_frame, kAfterImageMotions - 1);
}

// ---- 152: shaken after-images ----

TEST_F(SpriteAfterImagePrimsTest, ShakenAfterImagesFadeOncePerShownLayer) {
    struct ShakeFadeRow {
        uint8_t glowMode;
        size_t layers;
        int32_t frames;
        float alpha;
    };
    // From alpha 0 with life 100: +3 up to 100 (glow mode 2) or +1 up to 10 while the frame is
    // below 30, -3 once it is above 70; every shown layer steps it.
    const std::array<ShakeFadeRow, 7> rows{{{2, 1, 10, 30.0f},
                                            {2, 1, 29, 87.0f},
                                            {2, 1, 30, 87.0f},
                                            {2, 1, 71, 84.0f},
                                            {0, 1, 5, 5.0f},
                                            {0, 1, 29, 10.0f},
                                            {2, 3, 5, 45.0f}}};
    for (const ShakeFadeRow& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(row.glowMode) << " x" << row.layers << " after " << row.frames);
        CEffectPrim* prim = MakeAfterImage(152);
        prim->m_alpha = 0.0f;
        for (size_t k = 0; k < row.layers; ++k) {
            prim->m_layer[k].state = 1;
            prim->m_layer[k].bytes[0] = row.glowMode;
        }
        ASSERT_TRUE(Process(*prim, row.frames));
        EXPECT_FLOAT_EQ(prim->m_alpha, row.alpha);
    }
}

TEST_F(SpriteAfterImagePrimsTest, ShakenAfterImageAnglesChaseTheirTargetsAndShakeTheOffsets) {
    ScriptRandom({123});
    CEffectPrim* prim = MakeAfterImage(152);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.fvalue = 1.0f;
    layer.values[0] = 10.0f;  // target 5 below: down to 8, not yet there
    layer.values[6] = 5.0f;
    layer.values[1] = 1.0f;    // target 0 below: down to -1, there: new target, wrapped to 359
    layer.values[2] = 358.0f;  // target 359 above: up to 360, there: new target, wrapped to 0
    layer.values[8] = 359.0f;
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(layer.values[0], 8.0f);
    EXPECT_FLOAT_EQ(layer.values[6], 5.0f);
    EXPECT_FLOAT_EQ(layer.values[1], 359.0f);
    EXPECT_FLOAT_EQ(layer.values[7], 123.0f);
    EXPECT_FLOAT_EQ(layer.values[2], 0.0f);
    EXPECT_FLOAT_EQ(layer.values[8], 123.0f);
    EXPECT_FLOAT_EQ(layer.values[3], 358.0f);  // from 0 on its target 0
    EXPECT_NEAR(layer.point[2].x, CosDeg(8), 1e-6f);
    EXPECT_NEAR(layer.point[2].y, SinDeg(359), 1e-6f);
    EXPECT_NEAR(layer.point[0].x, -1.0f, 1e-6f);
    EXPECT_NEAR(layer.point[0].y, SinDeg(358), 1e-6f);
    EXPECT_NEAR(layer.point[3].x, -CosDeg(358), 1e-6f);
    EXPECT_NEAR(layer.point[3].y, -SinDeg(358), 1e-6f);
}

TEST_F(SpriteAfterImagePrimsTest, ShakenAfterImageDrawsThreeShiftedCopiesWithGreenGlows) {
    struct ShakeLookRow {
        uint8_t glowMode;
        uint32_t glowColor;
    };
    const std::array<ShakeLookRow, 2> rows{{{0, 0x5064FF64u}, {2, 0x500AFF0Au}}};
    const std::array<std::array<float, 2>, 3> offsets{{{3.0f, 0.0f}, {0.0f, 5.0f}, {-2.0f, -1.0f}}};
    for (const ShakeLookRow& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.glowMode));
        CEffectPrim* prim = MakeAfterImage(152);
        prim->m_alpha = 80.0f;
        PrimLayer& layer = prim->m_layer[0];
        layer.state = 1;
        layer.bytes[0] = row.glowMode;
        layer.point[2] = C3dVector{3.0f, 0.0f, 0.0f};
        layer.point[0] = C3dVector{0.0f, 5.0f, 0.0f};
        layer.point[3] = C3dVector{-2.0f, -1.0f, 0.0f};
        const std::vector<AfterImageTestQuad> quads = RenderQuads(*prim);
        const std::vector<AfterImageTestQuad> sprites = InList(quads, RL_PREALPHA);
        const std::vector<AfterImageTestQuad> glows = InList(quads, RL_CUSTOM);
        ASSERT_EQ(quads.size(), 6u);
        ASSERT_EQ(sprites.size(), 3u);
        ASSERT_EQ(glows.size(), 3u);
        const AfterImageTestRect rect = ExpectedRect(*prim, 1.0f);
        for (size_t i = 0; i < offsets.size(); ++i) {
            SCOPED_TRACE(i);
            const AfterImageTestRect shifted{rect.left + offsets[i][0], rect.top + offsets[i][1],
                                             rect.right + offsets[i][0], rect.bottom + offsets[i][1]};
            ExpectAfterImageRect(sprites[i], shifted, 0.0f);
            ExpectAfterImageDepth(sprites[i], rect, 0.0001f);
            ExpectAfterImageRect(glows[i], shifted, 2.0f);
            ExpectAfterImageDepth(glows[i], rect, 0.0002f);
            // The second offset's sprite is drawn at half the alpha.
            EXPECT_EQ(sprites[i].vertices[0].diffuse, i == 1 ? 0x280A141Eu : 0x500A141Eu);
            EXPECT_EQ(glows[i].vertices[0].diffuse, row.glowColor);
        }
    }
}

TEST_F(SpriteAfterImagePrimsTest, ShakenAfterImagesNeedAShownLayerAndSomeAlpha) {
    struct HiddenRow {
        uint8_t state;
        float alpha;
    };
    const std::array<HiddenRow, 3> rows{
        {{0, 80.0f}, {200, 80.0f}, {1, 0.0f}}};  // 200 is negative as a signed byte
    for (const HiddenRow& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.state));
        CEffectPrim* prim = MakeAfterImage(152);
        prim->m_alpha = row.alpha;
        prim->m_layer[0].state = row.state;
        EXPECT_TRUE(RenderQuads(*prim).empty());
    }
}

// ---- 153: glowing after-images ----

TEST_F(SpriteAfterImagePrimsTest, GlowingAfterImagesFadeInToOneHundredFiftyAndOutAtTheEnd) {
    struct GlowFadeRow {
        int32_t frames;
        float alpha;
    };
    const std::array<GlowFadeRow, 4> rows{{{10, 50.0f}, {49, 150.0f}, {50, 150.0f}, {53, 135.0f}}};
    for (const GlowFadeRow& row : rows) {
        SCOPED_TRACE(row.frames);
        CEffectPrim* prim = MakeAfterImage(153);
        prim->m_alpha = 0.0f;
        prim->m_layer[0].state = 1;
        ASSERT_TRUE(Process(*prim, row.frames));
        EXPECT_FLOAT_EQ(prim->m_alpha, row.alpha);
    }
}

TEST_F(SpriteAfterImagePrimsTest, GlowingAfterImageTakesTheOwnersColourOverrideAndAOnePixelGlow) {
    struct GlowKindRow {
        uint8_t blendSwitch;
        RenderListId spriteList;
    };
    const std::array<GlowKindRow, 2> rows{{{0, RL_PREALPHA}, {1, RL_CUSTOM}}};
    m_effect->m_msgValue = {-1, 200, -1};
    for (const GlowKindRow& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.blendSwitch));
        CEffectPrim* prim = MakeAfterImage(153);
        prim->m_alpha = 90.0f;
        prim->m_layer[0].state = 1;
        prim->m_layer[0].bytes[2] = row.blendSwitch;
        const std::vector<AfterImageTestQuad> quads = RenderQuads(*prim);
        ASSERT_EQ(quads.size(), 2u);
        const AfterImageTestRect rect = ExpectedRect(*prim, 1.0f);
        // Within one list the sprite comes first; the glow is additive.
        const AfterImageTestQuad sprite =
            row.spriteList == RL_CUSTOM ? quads[0] : InList(quads, RL_PREALPHA)[0];
        const AfterImageTestQuad glow = row.spriteList == RL_CUSTOM ? quads[1] : InList(quads, RL_CUSTOM)[0];
        EXPECT_EQ(sprite.list, row.spriteList);
        EXPECT_EQ(glow.list, RL_CUSTOM);
        ExpectAfterImageRect(sprite, rect, 0.0f);
        ExpectAfterImageDepth(sprite, rect, 0.0f);
        ExpectAfterImageRect(glow, rect, 1.0f);
        ExpectAfterImageDepth(glow, rect, 0.0001f);
        EXPECT_EQ(sprite.vertices[0].diffuse, 0x5A0AC81Eu);
        EXPECT_EQ(glow.vertices[0].diffuse, 0x5A0AC81Eu);
    }
}

TEST_F(SpriteAfterImagePrimsTest, GlowingAfterImagesWithoutAlphaDrawNothingWhateverTheTrailHolds) {
    CEffectPrim* prim = MakeAfterImage(153, 5);
    prim->m_layer[0].state = 1;
    prim->m_alpha = 0.0f;  // the trail records still hold the launch alpha
    ASSERT_GT(prim->m_trail[4].alpha, 0.0f);
    EXPECT_TRUE(RenderQuads(*prim).empty());
}

// ---- 168: ground sprite ----

TEST_F(SpriteAfterImagePrimsTest, GroundSpriteStandsOnTheGroundUnderTheOwnerUnmirrored) {
    for (const char* act : {"afterimage.act", "afterimage_mirror.act"}) {
        SCOPED_TRACE(act);
        CEffectPrim* prim = MakeAfterImage(168, 1, act);
        prim->m_renderFlags = 5;
        prim->m_xShift = 3;
        m_effect->m_pos = C3dVector{0.0f, -30.0f, 100.0f};  // floating: drawn on the ground (height 0) below
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(prim->m_pos, C3dVector(0.0f, -30.0f, 100.0f));
        const std::vector<AfterImageTestQuad> quads = RenderQuads(*prim);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].list, RL_CUSTOM);  // kind m_renderFlags 5: additive
        const AfterImageTestRect rect = ExpectedRect(*prim, 1.0f);
        // Bottom and right one pixel further, both sides shifted by 3 pixels.
        const AfterImageTestRect ground{rect.left + 3.0f, rect.top, rect.right + 4.0f, rect.bottom + 1.0f};
        ExpectAfterImageRect(quads[0], ground, 0.0f);
        // Lying back: the depth grows toward the top.
        EXPECT_NEAR(quads[0].vertices[0].rhw, 1.0f / (100.0f - (ground.top - 240.0f) * 0.16f) + 0.00001f,
                    1e-7f);
        EXPECT_NEAR(quads[0].vertices[2].rhw, 1.0f / (100.0f - (ground.bottom - 240.0f) * 0.16f) + 0.00001f,
                    1e-7f);
        EXPECT_EQ(quads[0].vertices[0].diffuse, 0x800A141Eu);
        m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    }
}

TEST_F(SpriteAfterImagePrimsTest, AClipWithoutAnImageEndsTheGroundSpriteButIsSkippedByTheAfterImages) {
    CEffectPrim* ground = MakeAfterImage(168, 1, "afterimage_gap.act");
    EXPECT_TRUE(RenderQuads(*ground).empty());
    CEffectPrim* glowing = MakeAfterImage(153, 1, "afterimage_gap.act");
    glowing->m_layer[0].state = 1;
    glowing->m_alpha = 90.0f;
    EXPECT_EQ(RenderQuads(*glowing).size(), 2u);
}

TEST_F(SpriteAfterImagePrimsTest, GroundSpriteOfTheBodyScaledEffectTakesTheCharactersSize) {
    m_effect->m_effectId = 1240;
    CPlayer* player = m_world.GetPlayer();
    player->m_drawFlags |= CRenderObject::kDrawShrinkPulse;
    player->m_shrinkPulse = 50;  // half size
    CEffectPrim* prim = MakeAfterImage(168);
    const std::vector<AfterImageTestQuad> quads = RenderQuads(*prim);
    ASSERT_EQ(quads.size(), 1u);
    const AfterImageTestRect half = ExpectedRect(*prim, 0.5f);
    ExpectAfterImageRect(quads[0], {half.left, half.top, half.right + 1.0f, half.bottom + 1.0f}, 0.0f);
    m_effect->m_effectId = 54;
    const std::vector<AfterImageTestQuad> full = RenderQuads(*prim);
    ASSERT_EQ(full.size(), 1u);
    EXPECT_NEAR(full[0].vertices[3].x - full[0].vertices[0].x, 8.0f * g_renderer->ScaleToScreen(0.01f) + 1.0f,
                0.001f);
}

TEST_F(SpriteAfterImagePrimsTest, GroundSpriteOutlivesItsAnimationAndFallsBackToMotionZero) {
    CEffectPrim* prim = MakeAfterImage(168);
    prim->m_animDelay = 1;
    prim->m_animLoop = 0;
    ASSERT_TRUE(Process(*prim, kAfterImageMotions + 2));
    EXPECT_EQ(prim->m_curMotion, kAfterImageMotions + 2);
    EXPECT_EQ(RenderQuads(*prim).size(), 1u);
}
