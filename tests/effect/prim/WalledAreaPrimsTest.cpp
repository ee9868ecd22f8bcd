#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "PrimFixture.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/WalledAreaPrims.h"
#include "platform/RenderDevice.h"

namespace {

using mapeffecttest::Projected;

class WalledAreaPrimsTest : public primtest::PrimTest {
protected:
    // A primitive of `primId` at (0, 0, 100) whose layer `index` is active
    // with half-sizes (a, b) and full wall height `size`.
    CEffectPrim* MakeWalls(int32_t primId, float halfX, float halfZ, float size) {
        m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        CEffectPrim* prim = MakePrim(primId);
        prim->m_lifeTime = 4000;
        prim->m_renderFlags = 5;
        prim->AddTexture("effect\\wall_a.tga");
        PrimLayer& layer = prim->m_layer[0];
        layer.state = 1;
        layer.alpha = 200;
        layer.size = size;
        layer.values[0] = halfX;
        layer.values[1] = halfZ;
        return prim;
    }

    // The screen point of (x, y, z) relative to the primitive at (0, 0, 100).
    static mapeffecttest::ScreenVertex WallAt(float x, float y, float z) {
        return Projected(x, y, z + 100.0f);
    }

    // Expects the quad of faces 2q and 2q + 1 to be the wall from `from` to
    // `to` (ground points at y = -1) of height h.
    static void ExpectWall(const std::vector<primtest::SubmittedFace>& faces, size_t quad, float fromX,
                           float fromZ, float toX, float toZ, float height) {
        ASSERT_LT(2 * quad + 1, faces.size());
        const primtest::SubmittedFace& first = faces[2 * quad];
        ExpectScreenVertex(first.vertices[0], WallAt(fromX, -1.0f, fromZ));
        ExpectScreenVertex(first.vertices[1], WallAt(toX, -1.0f, toZ));
        ExpectScreenVertex(first.vertices[2], WallAt(toX, -1.0f - height, toZ));
        ExpectScreenVertex(faces[2 * quad + 1].vertices[0], WallAt(fromX, -1.0f - height, fromZ));
    }
};

// Id 90 of kind 25 waits with a fade frame above 2000: it stands at full
// height until its owner walks away (after frame 200), then sinks over 18
// frames (k = 85, 80, ... 0).
TEST_F(WalledAreaPrimsTest, FenceSinksWhenOwnerWalksAway) {
    CEffectPrim* prim = MakeWalls(90, 10.0f, 10.0f, 20.0f);
    PrimLayer& layer = prim->m_layer[0];
    layer.values[4] = 25.0f;
    layer.viewAngle = 3000;
    ASSERT_TRUE(Process(*prim, 45));
    EXPECT_NEAR(layer.values[2], 20.0f * SinDeg(45), 1e-5f);  // growing in
    m_effect->m_pos.x += 5.0f;                                // moving before frame 200 does not count
    ASSERT_TRUE(Process(*prim, 204));
    EXPECT_EQ(layer.viewAngle, 3000);
    EXPECT_FLOAT_EQ(layer.values[2], 20.0f);
    EXPECT_EQ(prim->m_pos, (C3dVector{5.0f, 0.0f, 100.0f}));
    m_effect->m_pos.z += 3.0f;
    ASSERT_TRUE(Process(*prim, 1));  // frame 250
    EXPECT_EQ(layer.viewAngle, 250);
    EXPECT_FLOAT_EQ(layer.values[2], 20.0f);
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_NEAR(layer.values[2], 20.0f * SinDeg(85), 1e-5f);
    ASSERT_TRUE(Process(*prim, 9));  // frame 260: k = 40
    EXPECT_NEAR(layer.values[2], 20.0f * SinDeg(40), 1e-5f);
    ASSERT_TRUE(Process(*prim, 8));  // frame 268: k = 0
    EXPECT_NEAR(layer.values[2], 0.0f, 1e-5f);
}

// Kind 0 with fade frame 0 stands at full height from the first frame and
// sinks from frame 2416 to 0 at frame 2505.
TEST_F(WalledAreaPrimsTest, FenceOfKindZeroSinksLate) {
    CEffectPrim* prim = MakeWalls(90, 10.0f, 10.0f, 20.0f);
    PrimLayer& layer = prim->m_layer[0];
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_FLOAT_EQ(layer.values[2], 20.0f * SinDeg(90));
    ASSERT_TRUE(Process(*prim, 2414));  // frame 2415
    EXPECT_FLOAT_EQ(layer.values[2], 20.0f * SinDeg(90));
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_FLOAT_EQ(layer.values[2], 20.0f * SinDeg(89));
    ASSERT_TRUE(Process(*prim, 89));  // frame 2505
    EXPECT_FLOAT_EQ(layer.values[2], 0.0f);
}

// The sinking angle k by fence kind, fade frame e and layer frame c
// (clamped to 0..90), and the growth before the fade frame.
TEST_F(WalledAreaPrimsTest, FenceHeightByKind) {
    struct Case {
        float kind;
        int16_t fadeFrame;
        int32_t frame;  // the layer frame c of the step
        int32_t expectedAngle;
    };
    const Case cases[] = {
        {25.0f, 100, 105, 65},                         // ((e - c) + 18) x 5
        {25.0f, 100, 130, 0},                          // clamped at 0
        {12.0f, 100, 150, 40},                         // (e - c) + 90
        {12.0f, 100, 101, 89}, {5.0f, 100, 2400, 75},  // 2475 - c
        {0.0f, 100, 2400, 90},                         // 2505 - c, clamped at 90
        {0.0f, 100, 2480, 25}, {25.0f, 200, 30, 30},   // before the fade frame: grows with sin c
        {25.0f, 200, 150, 90},                         // then full height
    };
    for (const Case& test : cases) {
        CEffectPrim* prim = MakeWalls(90, 10.0f, 10.0f, 20.0f);
        PrimLayer& layer = prim->m_layer[0];
        layer.values[4] = test.kind;
        layer.viewAngle = test.fadeFrame;
        layer.frame = test.frame - 1;
        ASSERT_TRUE(Process(*prim, 1));
        EXPECT_NEAR(layer.values[2], 20.0f * SinDeg(test.expectedAngle), 1e-5f)
            << "kind " << test.kind << " frame " << test.frame;
    }
}

// The layer frame stops at 29000.
TEST_F(WalledAreaPrimsTest, FenceFrameStopsAt29000) {
    CEffectPrim* prim = MakeWalls(90, 10.0f, 10.0f, 20.0f);
    prim->m_layer[0].frame = 28999;
    ASSERT_TRUE(Process(*prim, 3));
    EXPECT_EQ(prim->m_layer[0].frame, 29000);
}

// With a = 10 the running stretch of layers 2 and 3 laps the fence in
// 160 frames (0.5 per frame up to 8 a = 80).
TEST_F(WalledAreaPrimsTest, RunningStretchLapsInOneHundredSixtyFrames) {
    CEffectPrim* prim = MakeWalls(90, 10.0f, 10.0f, 20.0f);
    prim->m_layer[2] = prim->m_layer[0];
    prim->m_layer[3] = prim->m_layer[0];
    prim->m_layer[3].fvalue = 40.0f;
    ASSERT_TRUE(Process(*prim, 160));
    EXPECT_FLOAT_EQ(prim->m_layer[2].fvalue, 80.0f);
    EXPECT_FLOAT_EQ(prim->m_layer[0].fvalue, 0.0f);  // walls do not run
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_FLOAT_EQ(prim->m_layer[2].fvalue, 0.5f);
    EXPECT_FLOAT_EQ(prim->m_layer[3].fvalue, 40.5f);
}

// Layers 0 and 1 draw the four walls p2-p0, p0-p1, p1-p3, p3-p2 of the
// rectangle (a, b) = (10, 5), additive, green-white below kind 10 and blue
// from kind 10 on.
TEST_F(WalledAreaPrimsTest, FenceWalls) {
    CEffectPrim* prim = MakeWalls(90, 10.0f, 5.0f, 20.0f);
    prim->m_layer[0].values[2] = 20.0f;
    prim->m_layer[1] = prim->m_layer[0];
    prim->m_layer[1].values[4] = 10.0f;
    prim->m_layer[1].values[2] = 4.0f;
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 16u);
    ExpectWall(faces, 0, 10.0f, 5.0f, 10.0f, -5.0f, 20.0f);
    ExpectWall(faces, 1, 10.0f, -5.0f, -10.0f, -5.0f, 20.0f);
    ExpectWall(faces, 2, -10.0f, -5.0f, -10.0f, 5.0f, 20.0f);
    ExpectWall(faces, 3, -10.0f, 5.0f, 10.0f, 5.0f, 20.0f);
    ExpectWall(faces, 4, 10.0f, 5.0f, 10.0f, -5.0f, 4.0f);
    EXPECT_EQ(faces[0].vertices[0].diffuse, 0xC8C8FAC8u);  // (200, 250, 200)
    EXPECT_EQ(faces[8].vertices[0].diffuse, 0xC86464FAu);  // (100, 100, 250)
    EXPECT_EQ(faces[0].destBlend, platform::Blend::One);
    EXPECT_FLOAT_EQ(faces[0].vertices[0].tv, 1.0f);
    EXPECT_FLOAT_EQ(faces[0].vertices[2].tv, 0.0f);
    prim->m_layer[1].alpha = 0;
    EXPECT_EQ(RenderFaces(*prim).size(), 8u);
}

// The running stretch of length 6 around a square of a = b = 10 at
// positions t on each side, with the part that runs over onto the next side.
TEST_F(WalledAreaPrimsTest, RunningStretchPlacement) {
    struct Case {
        float t;
        float behindX, behindZ, aheadX, aheadZ;
        bool overflows;
        float cornerX, cornerZ, overflowX, overflowZ;
    };
    const Case cases[] = {
        {2.0f, 10, 8, 10, 2, false, 0, 0, 0, 0},
        {17.0f, 10, -7, 10, -10, true, 10, -10, 7, -10},
        {38.0f, -8, -10, -10, -10, true, -10, -10, -10, -6},
        {58.0f, -10, 8, -10, 10, true, -10, 10, -6, 10},
        {78.0f, 8, 10, 10, 10, true, 10, 10, 10, 6},
        {64.0f, -6, 10, 0, 10, false, 0, 0, 0, 0},
    };
    for (const Case& test : cases) {
        CEffectPrim* prim = MakeWalls(90, 10.0f, 10.0f, 20.0f);
        prim->m_layer[0].state = 0;
        PrimLayer& layer = prim->m_layer[2];
        layer = prim->m_layer[0];
        layer.state = 1;
        layer.fvalue = test.t;
        layer.values[3] = 6.0f;
        layer.values[2] = 5.0f;
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), test.overflows ? 4u : 2u) << "t " << test.t;
        SCOPED_TRACE(testing::Message() << "t " << test.t);
        ExpectWall(faces, 0, test.behindX, test.behindZ, test.aheadX, test.aheadZ, 5.0f);
        if (test.overflows)
            ExpectWall(faces, 1, test.cornerX, test.cornerZ, test.overflowX, test.overflowZ, 5.0f);
        EXPECT_EQ(faces[0].vertices[0].diffuse, 0xC896FA96u);  // (150, 250, 150)
    }
}

// Id 64: spin +1 per frame, alpha -2 from the fade frame, the wall height
// breathing between 0.3 and 1.0 of `size` (growing in over 90 frames), and
// mode 4's swinging value between 0 and 200.
TEST_F(WalledAreaPrimsTest, PulseBoxStep) {
    CEffectPrim* prim = MakeWalls(64, 10.0f, 5.0f, 20.0f);
    PrimLayer& layer = prim->m_layer[0];
    layer.viewAngle = 101;
    layer.frame = 99;
    layer.spin = 89;
    layer.values[3] = 4.0f;
    layer.values[5] = 199.0f;
    ASSERT_TRUE(Process(*prim, 1));  // c = 100
    EXPECT_EQ(layer.spin, 90);
    EXPECT_EQ(layer.alpha, 200);
    EXPECT_NEAR(layer.values[2], 20.0f * 0.65f + SinDeg(90) * 20.0f * 0.35f, 1e-5f);
    EXPECT_FLOAT_EQ(layer.values[5], 200.0f);
    EXPECT_FLOAT_EQ(layer.values[6], 0.0f);
    ASSERT_TRUE(Process(*prim, 1));  // c = 101: not yet past the fade frame
    EXPECT_EQ(layer.alpha, 200);
    EXPECT_FLOAT_EQ(layer.values[5], 200.0f);  // passed 200: held, direction turned
    EXPECT_FLOAT_EQ(layer.values[6], 1.0f);
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_EQ(layer.alpha, 198);
    EXPECT_FLOAT_EQ(layer.values[5], 199.0f);

    CEffectPrim* young = MakeWalls(64, 10.0f, 5.0f, 20.0f);
    young->m_layer[0].spin = 269;
    young->m_layer[0].viewAngle = 500;
    ASSERT_TRUE(Process(*young, 30));  // spin 299, c = 30
    EXPECT_NEAR(young->m_layer[0].values[2], (13.0f + SinDeg(299) * 7.0f) * SinDeg(30), 1e-4f);
    young->m_layer[0].spin = 359;
    ASSERT_TRUE(Process(*young, 1));
    EXPECT_EQ(young->m_layer[0].spin, 0);
}

// Id 64 turns its rectangle by `angle`; mode 2 draws grey alpha-blended
// walls and two diagonal walls at twice the alpha (at most 255); mode 4's
// blue is values[4] + values[5] in 8 bits; a mode without a look draws nothing.
TEST_F(WalledAreaPrimsTest, PulseBoxWallsByMode) {
    CEffectPrim* prim = MakeWalls(64, 10.0f, 5.0f, 20.0f);
    PrimLayer& layer = prim->m_layer[0];
    layer.angle = 90;
    layer.values[2] = 12.0f;
    layer.values[3] = 2.0f;
    std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 12u);
    // Turned by 90 degrees: p2 = (-5, 10), p0 = (5, 10), p1 = (5, -10), p3 = (-5, -10).
    ExpectWall(faces, 0, -5.0f, 10.0f, 5.0f, 10.0f, 12.0f);
    ExpectWall(faces, 2, 5.0f, -10.0f, -5.0f, -10.0f, 12.0f);
    ExpectWall(faces, 4, -5.0f, 10.0f, 5.0f, -10.0f, 12.0f);  // diagonal p2-p1
    ExpectWall(faces, 5, 5.0f, 10.0f, -5.0f, -10.0f, 12.0f);  // diagonal p0-p3
    EXPECT_EQ(faces[0].vertices[0].diffuse, 0xC8505050u);
    EXPECT_EQ(faces[0].destBlend, platform::Blend::InvSrcAlpha);
    EXPECT_EQ(faces[8].vertices[0].diffuse, 0xFF505050u);

    layer.values[3] = 4.0f;
    layer.values[4] = 100.0f;
    layer.values[5] = 200.0f;
    faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 8u);
    EXPECT_EQ(faces[0].vertices[0].diffuse, 0xC8FFFF2Cu);  // blue 300 -> 44

    layer.values[4] = 3e9f;  // no integer holds it: blue 0
    faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 8u);
    EXPECT_EQ(faces[0].vertices[0].diffuse, 0xC8FFFF00u);

    layer.values[3] = 0.0f;
    faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 8u);
    EXPECT_EQ(faces[0].vertices[0].diffuse, 0xC8FFFFFFu);
    EXPECT_EQ(faces[0].destBlend, platform::Blend::One);

    layer.values[3] = 3.0f;
    EXPECT_TRUE(RenderFaces(*prim).empty());
}

}  // namespace
