/*
 * Pins how the layers of primitive ids 147 and 161 change frame by frame and what they look like
 * when drawn. Each test creates one primitive through the fixture, presets a few layer fields,
 * advances it with Process and reads the same layers back. The drawing tests then pass the stepped
 * primitive to RenderFaces, so their alphas and corners depend on the exact number of frames run
 * before. Expected corners are projected from world space rather than written as screen numbers.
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

const C3dVector kLayerAnimatorTestCentre{0.0f, 0.0f, 100.0f};

class LayerAnimatorPrimsTest : public primtest::PrimTest {
protected:
    CEffectPrim* MakeAnimator(int32_t primId) {
        CEffectPrim* prim = MakePrim(primId);
        prim->AddTexture("effect\\animator.tga");
        m_effect->m_pos = kLayerAnimatorTestCentre;
        return prim;
    }

    // Copies values[1] to values[10]; values[0] is not one of the levels, so level n of a test is
    // values[n].
    static std::array<float, 10> LayerAnimatorLevels(const PrimLayer& layer) {
        std::array<float, 10> levels{};
        for (size_t i = 0; i < levels.size(); ++i) levels[i] = layer.values[1 + i];
        return levels;
    }
};

// ---- Rising levels (147) ----

TEST_F(LayerAnimatorPrimsTest, LevelsRiseByTenToTheirCapsThenTheFirstNineFall) {
    CEffectPrim* prim = MakeAnimator(147);
    // The owner is moved after creation, so the position check below shows that the primitive
    // follows the owner while it is stepped.
    m_effect->m_pos = C3dVector{3.0f, -4.0f, 5.0f};
    PrimLayer& layer = prim->m_layer[1];
    layer.state = 1;
    layer.fvalue = 20.0f;
    ASSERT_TRUE(Process(*prim, 19));
    EXPECT_EQ(prim->m_pos, m_effect->m_pos);
    EXPECT_EQ(prim->m_layer[0].viewAngle, 360);
    EXPECT_EQ(prim->m_layer[1].viewAngle, 90);
    // Each level gains 10 a frame, so 19 frames allow 190. The first six are already held at caps
    // of 70 to 170, and the last four have only just got to 190.
    EXPECT_EQ(LayerAnimatorLevels(layer),
              (std::array<float, 10>{70, 90, 110, 130, 150, 170, 190, 190, 190, 190}));
    // From here the first nine levels lose 4 a frame, whatever their cap, while the tenth stays.
    ASSERT_TRUE(Process(*prim));  // frame 20
    EXPECT_EQ(LayerAnimatorLevels(layer),
              (std::array<float, 10>{66, 86, 106, 126, 146, 166, 186, 186, 186, 190}));
    ASSERT_TRUE(Process(*prim, 17));  // frame 37: 70 - 4 x 18 is below 0
    EXPECT_FLOAT_EQ(layer.values[1], 0.0f);
    EXPECT_FLOAT_EQ(layer.values[2], 18.0f);
    ASSERT_TRUE(Process(*prim, 60));
    EXPECT_FLOAT_EQ(layer.values[10], 190.0f);       // layer kind 0 keeps its last level
    EXPECT_NEAR(layer.fvalue, 20.0f - 9.8f, 1e-4f);  // - 0.2 for 49 frames
}

// For these two kinds the last level loses 5 a frame from frame 91, and the size grows by 1% on
// each frame that leaves the level above 0. The 200 frame lifetime leaves room for the 129 frames
// run here.
TEST_F(LayerAnimatorPrimsTest, LayerKindsSixAndSevenFadeTheLastLevelAfterFrameNinetyAndGrowTheSize) {
    for (const uint8_t kind : {6, 7}) {
        SCOPED_TRACE(int{kind});
        CEffectPrim* prim = MakeAnimator(147);
        prim->m_lifeTime = 200;
        PrimLayer& layer = prim->m_layer[0];
        layer.state = 1;
        layer.fvalue = 20.0f;
        // Byte 4 holds the layer kind that the step looks at.
        layer.bytes[4] = kind;
        ASSERT_TRUE(Process(*prim, 90));
        EXPECT_FLOAT_EQ(layer.values[10], 190.0f);
        EXPECT_NEAR(layer.fvalue, 10.2f, 1e-4f);
        ASSERT_TRUE(Process(*prim));
        EXPECT_FLOAT_EQ(layer.values[10], 185.0f);
        EXPECT_NEAR(layer.fvalue, 10.2f * 1.01f, 1e-4f);
        // 37 fading frames take 37 x 5 = 185 from 190.
        ASSERT_TRUE(Process(*prim, 36));  // frame 127: 5 left, grown 37 times
        EXPECT_FLOAT_EQ(layer.values[10], 5.0f);
        const float grown = layer.fvalue;
        EXPECT_NEAR(grown, 10.2f * std::pow(1.01f, 37.0f), 1e-3f);
        // Frame 128 brings the level to 0 and already adds no growth, so the size stays at its
        // value from frame 127.
        ASSERT_TRUE(Process(*prim, 2));
        EXPECT_FLOAT_EQ(layer.values[10], 0.0f);
        EXPECT_FLOAT_EQ(layer.fvalue, grown);
    }
}

TEST_F(LayerAnimatorPrimsTest, LevelsWaitWhileTheLayerFrameIsNotPositiveAndOffLayersStay) {
    CEffectPrim* prim = MakeAnimator(147);
    PrimLayer& late = prim->m_layer[0];
    late.state = 1;
    // Two frames bring the counter from -2 to 0, which still counts as waiting; the third makes it
    // 1 and gives the first step of 10.
    late.frame = -2;
    late.fvalue = 5.0f;
    PrimLayer& off = prim->m_layer[2];
    off.fvalue = 5.0f;
    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_FLOAT_EQ(late.fvalue, 5.0f);
    EXPECT_FLOAT_EQ(late.values[1], 0.0f);
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(late.values[1], 10.0f);
    EXPECT_FLOAT_EQ(off.fvalue, 5.0f);
    EXPECT_EQ(off.frame, 0);
}

TEST_F(LayerAnimatorPrimsTest, RisingLevelsAreDrawnAsStackedRings) {
    CEffectPrim* prim = MakeAnimator(147);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.fvalue = 10.0f;
    layer.bytes[4] = 6;
    ASSERT_TRUE(Process(*prim, 19));
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    // A square is two triangles, so each level takes four faces in a row: two white, then two
    // blue. Square n starts at face 4n, which puts square 9 at face 36.
    ASSERT_EQ(faces.size(), 40u);  // ten squares, each with its blue copy
    // Square 0: the last level's alpha, white and additive; then its blue copy.
    EXPECT_EQ(faces[0].vertices[0].diffuse, 0xBEFFFFFFu);
    EXPECT_EQ(faces[0].destBlend, platform::Blend::One);
    EXPECT_EQ(faces[2].vertices[0].diffuse, 0xBE0505FFu);
    // Square 9: the first level's alpha.
    EXPECT_EQ(faces[36].vertices[0].diffuse, 0x46FFFFFFu);
    // The square faces the camera: 35 degrees on a circle of the size 10 - 3.8, lifted by 40.
    const float size = 10.0f - 3.8f;
    // The size has lost 0.2 on each of the 19 frames, 3.8 in all. Negative y is up, hence the -
    // 40.
    const C3dVector corner =
        kLayerAnimatorTestCentre + C3dVector{CosDeg(35) * size, SinDeg(35) * size - 40.0f, 0.0f};
    const mapeffecttest::ScreenVertex expected = mapeffecttest::Projected(corner.x, corner.y, corner.z);
    EXPECT_NEAR(faces[0].vertices[0].x, expected.x, 0.05f);
    EXPECT_NEAR(faces[0].vertices[0].y, expected.y, 0.05f);
}

// ---- Pulsing fade (161) ----

TEST_F(LayerAnimatorPrimsTest, PulseTurnsForTheFirstTwoLayersWhateverTheirState) {
    CEffectPrim* prim = MakeAnimator(161);
    // The angle gains 3 a frame and wraps at 360: 358 + 3 = 361 becomes 1. Layer 2 is on but must
    // keep both its angle and its counter.
    prim->m_layer[0].word = 358;
    prim->m_layer[1].state = 0;
    prim->m_layer[1].word = 10;
    prim->m_layer[2].state = 1;
    prim->m_layer[2].word = 10;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(prim->m_pos, kLayerAnimatorTestCentre);
    EXPECT_EQ(prim->m_layer[0].word, 1);
    EXPECT_EQ(prim->m_layer[1].word, 13);
    EXPECT_EQ(prim->m_layer[0].frame, 1);
    EXPECT_EQ(prim->m_layer[1].frame, 1);
    EXPECT_EQ(prim->m_layer[2].word, 10);
    EXPECT_EQ(prim->m_layer[2].frame, 0);
}

TEST_F(LayerAnimatorPrimsTest, BothLayersFadeByEightInTheLastTwentyFiveFrames) {
    CEffectPrim* prim = MakeAnimator(161);
    // With a lifetime of 100 the fade covers frames 76 to 100, so 75 frames must leave both alphas
    // alone.
    prim->m_lifeTime = 100;
    prim->m_layer[0].alpha = 255;
    prim->m_layer[1].alpha = 20;
    ASSERT_TRUE(Process(*prim, 75));
    EXPECT_EQ(prim->m_layer[0].alpha, 255);
    EXPECT_EQ(prim->m_layer[1].alpha, 20);
    ASSERT_TRUE(Process(*prim));  // layer frame 76
    EXPECT_EQ(prim->m_layer[0].alpha, 247);
    EXPECT_EQ(prim->m_layer[1].alpha, 12);
    // Layer 1 goes from 12 to 4, and the next step of 8 is held at 0.
    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_EQ(prim->m_layer[1].alpha, 0);  // not below 0
    ASSERT_TRUE(Process(*prim, 22));       // frame 100
    EXPECT_EQ(prim->m_layer[0].alpha, 255 - 8 * 25);
    EXPECT_FALSE(Process(*prim));  // the lifetime ends it
}

TEST_F(LayerAnimatorPrimsTest, PulsingFadeIsDrawnAsAFlatSquare) {
    CEffectPrim* prim = MakeAnimator(161);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.alpha = 100;
    layer.fvalue = 10.0f;
    layer.word = 87;  // 90 after the step: the full size
    ASSERT_TRUE(Process(*prim));
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    // One square of two triangles, without the blue copy that id 147 adds.
    ASSERT_EQ(faces.size(), 2u);
    const C3dVector corner = kLayerAnimatorTestCentre + C3dVector{10.0f, 0.0f, 0.0f};
    const mapeffecttest::ScreenVertex expected = mapeffecttest::Projected(corner.x, corner.y, corner.z);
    EXPECT_NEAR(faces[0].vertices[0].x, expected.x, 0.05f);
    EXPECT_NEAR(faces[0].vertices[0].y, expected.y, 0.05f);
    // 0x64 is the preset alpha of 100; frame 1 is far from the closing fade.
    EXPECT_EQ(faces[0].vertices[0].diffuse, 0x64FFFFFFu);
}

}  // namespace
