#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "MapEffectFixture.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "resource/AniClipLayer.h"
#include "resource/CEZeffectRes.h"
#include "resource/CResourceCache.h"
#include "support/EffectClipWriter.h"

namespace {

// Effect 64 plays "ArrowShot.str" and has no repeats of its own.
constexpr int32_t kClipTestEffectId = 64;
constexpr const char* kClipTestFile = "texture/effect/ArrowShot.str";

AniClipKey ClipTestKey(int32_t frame, int32_t type) {
    AniClipKey key;
    key.frame = frame;
    key.type = type;
    return key;
}

// Canvas units to screen pixels at depth 100: the projection scale (the
// pixels of one unit at depth 1) x rhw 0.01 / 7.
float ClipTestScaleAt100() {
    const float projectionScale = (mapeffecttest::Projected(1.0f, 0.0f, 1.0f).x - 320.0f);
    return projectionScale * 0.01f / 7.0f;
}

// An effect run by the world's frame step whose script is the clip step
// alone, as the scripts of the clip-only effects are; it notes the frame
// counter after each step.
class ClipStepTestEffect : public CMorEffect {
public:
    std::vector<int32_t> countersAfterStep;

protected:
    bool ProcessMainTable() override {
        const bool playing = ProcessClip();
        countersAfterStep.push_back(m_stateCnt);
        return playing;
    }
};

class MorEffectClipTest : public mapeffecttest::MapEffectTest {
protected:
    void SetUp() override {
        MapEffectTest::SetUp();
        static CEZeffectRes clipType;
        CResourceCache::GetInstance().RegisterType("str", "texture\\effect\\", &clipType);
    }

    void TearDown() override {
        // The player goes before the effects when the world is cleared, and it
        // does not list the added effects: they let go of it first.
        for (CMorEffect* effect : m_addedEffects)
            effect->SendMsg(nullptr, CMorEffect::kMsgOwnerGone, 0, 0, 0, 0);
        MapEffectTest::TearDown();
    }

    void WriteClip(const testkit::EffectClipWriter& writer) { WriteData(kClipTestFile, writer.Bytes()); }

    CPlayer& Player() { return *m_world.GetPlayer(); }
    // The effect launched on the player as the game launches it.
    CMorEffect& Launch() {
        CMorEffect* effect = Player().LaunchEffect(kClipTestEffectId, 0.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_NE(effect, nullptr);
        return *effect;
    }
    ClipStepTestEffect& AddClipStepEffect() {
        auto* effect = new ClipStepTestEffect();
        effect->Init(&Player(), kClipTestEffectId, C3dVector{});
        m_world.AddObject(effect);
        m_addedEffects.push_back(effect);
        return *effect;
    }
    // One clip step at `frame`.
    static bool StepAt(CMorEffect& effect, int32_t frame) {
        effect.m_stateCnt = frame;
        return effect.StepClipRaised();
    }
    // The clip's quads as the renderer draws them.
    std::vector<mapeffecttest::DrawnQuad> Draw(CMorEffect& effect) {
        effect.Render(m_view.GetViewMatrix());
        return DrawFrame();
    }

    std::vector<CMorEffect*> m_addedEffects;
};

// ---- Key stepping ----

// Layer 0 has no keys. Layer 1: a base key at 0, a changing key at 5 (loop
// over its 4 textures at 1.5 a frame) and its last key at 10. Layer 2 starts
// at 10 with a base key and a changing key on the same frame, and ends at 12.
testkit::EffectClipWriter InterpolationClip() {
    AniClipKey base = ClipTestKey(0, 0);
    base.x = 100.0f;
    base.y = 50.0f;
    base.textureFrame = 3.0f;
    base.colour = {200.0f, 100.0f, 50.0f, 255.0f};
    AniClipKey change = ClipTestKey(5, 1);
    change.x = 2.0f;
    change.y = -1.0f;
    change.textureRect = {0.1f, 0.0f, 0.0f, 0.0f};
    change.colour = {0.0f, 0.0f, 0.0f, -10.0f};
    change.angle = 4.0f;
    change.textureAnimationMode = 3;
    change.textureAnimationStep = 1.5f;
    change.textureFrame = 9.0f;  // only animation type 1 reads it
    AniClipKey last = ClipTestKey(10, 0);
    last.x = 300.0f;

    AniClipKey lateBase = ClipTestKey(10, 0);
    lateBase.x = 7.0f;
    AniClipKey lateChange = ClipTestKey(10, 1);
    lateChange.x = 1.0f;
    AniClipKey lateLast = ClipTestKey(12, 0);
    lateLast.x = 9.0f;

    testkit::EffectClipWriter writer;
    writer.AddLayer();
    writer.AddLayer({"a", "b", "c", "d"}, {base, change, last});
    writer.AddLayer({"a"}, {lateBase, lateChange, lateLast});
    return writer;
}

TEST_F(MorEffectClipTest, LayersFollowTheirKeysFrameByFrame) {
    WriteClip(InterpolationClip());
    CMorEffect& effect = Launch();
    ASSERT_NE(effect.m_strClip, nullptr);
    EXPECT_EQ(effect.m_strLayerCount, 2);  // layer 0 has no keys

    struct Row {
        int32_t frame;
        bool layer1Drawn;
        float layer1X;
        float layer1TextureFrame;
        bool layer2Drawn;
        float layer2X;
    };
    // Layer 1: the base key holds to frame 4; from 5 the change adds 2 to x
    // each frame and moves the texture 1.5 round 4 textures (3 -> 4.5 -> 0.5,
    // 2.0, 3.5, 5.0 -> 1.0, 2.5); frame 10 applies the last key and finishes.
    // Layer 2: nothing before 10; at 10 the base key (the change of the same
    // frame is passed over and runs from 11: 7 + 1); 12 is its last key.
    const Row rows[] = {
        {0, true, 100.0f, 3.0f, false, 0.0f},  {4, true, 100.0f, 3.0f, false, 0.0f},
        {5, true, 102.0f, 0.5f, false, 0.0f},  {6, true, 104.0f, 2.0f, false, 0.0f},
        {7, true, 106.0f, 3.5f, false, 0.0f},  {8, true, 108.0f, 1.0f, false, 0.0f},
        {9, true, 110.0f, 2.5f, false, 0.0f},  {10, true, 300.0f, 0.0f, true, 7.0f},
        {11, false, 300.0f, 0.0f, true, 8.0f}, {12, false, 300.0f, 0.0f, true, 9.0f},
    };
    int32_t frame = 0;
    for (const Row& row : rows) {
        for (; frame <= row.frame; ++frame) ASSERT_TRUE(StepAt(effect, frame)) << frame;
        SCOPED_TRACE(row.frame);
        EXPECT_EQ(effect.m_strLayerDrawn[0], 0);
        EXPECT_EQ(effect.m_strLayerDrawn[1] != 0, row.layer1Drawn);
        EXPECT_FLOAT_EQ(effect.m_layerState[1].x, row.layer1X);
        EXPECT_FLOAT_EQ(effect.m_layerState[1].textureFrame, row.layer1TextureFrame);
        EXPECT_EQ(effect.m_strLayerDrawn[2] != 0, row.layer2Drawn);
        if (row.layer2Drawn) {
            EXPECT_FLOAT_EQ(effect.m_layerState[2].x, row.layer2X);
        }
    }
    EXPECT_EQ(effect.m_strKeyIdx[1], -1);
    EXPECT_EQ(effect.m_strDoneLayers, 2);
    // Both layers passed their last key: the next step ends the single play.
    EXPECT_FALSE(StepAt(effect, 13));
    EXPECT_EQ(effect.m_strPlayCnt, 1);
    EXPECT_EQ(effect.m_strLayerDrawn[2], 0);  // a finished clip shows nothing
}

TEST_F(MorEffectClipTest, ChangingKeysAddToEveryValueButTheTextureSettings) {
    WriteClip(InterpolationClip());
    CMorEffect& effect = Launch();
    for (int32_t frame = 0; frame <= 9; ++frame) StepAt(effect, frame);
    const AniClipKey& state = effect.m_layerState[1];
    // Five frames of the change (5 to 9) over the base key.
    EXPECT_FLOAT_EQ(state.y, 45.0f);
    EXPECT_FLOAT_EQ(state.textureRect[0], 0.5f);
    EXPECT_FLOAT_EQ(state.angle, 20.0f);
    EXPECT_EQ(state.colour, (std::array<float, 4>{200.0f, 100.0f, 50.0f, 205.0f}));
    EXPECT_EQ(state.textureAnimationMode, 0);  // still the base key's
}

// One layer per texture animation case: a base key at 0 sets the start
// frame, a changing key at 1 moves it, a last key at 50.
TEST_F(MorEffectClipTest, TextureFrameFollowsTheAnimationType) {
    struct Case {
        int32_t mode;
        int32_t textures;
        float start;
        float step;
        float keyFrameValue;
        float expected;
    };
    const Case cases[] = {
        {1, 4, 1.0f, 0.0f, 2.0f, 3.0f},  // adds the key's texture frame
        {2, 4, 2.5f, 1.5f, 0.0f, 3.0f},  // 4.0 stops at the last texture
        {2, 4, 1.0f, 1.5f, 0.0f, 2.5f},  // below the last texture it just grows
        {3, 4, 3.0f, 1.5f, 0.0f, 0.5f},  // 4.5 loops round 4
        {4, 4, 0.5f, 1.5f, 0.0f, 3.0f},  // -1.0 loops back to 3
        {3, 4, 3.0f, 9.5f, 0.0f, 0.5f},  // 12.5 takes off three whole rounds
        {4, 4, 0.5f, 9.5f, 0.0f, 3.0f},  // -9.0 gets two rounds back (-1.0), then one more
        {2, 4, 0.0f, 9.5f, 0.0f, 3.0f},  // far past the end it still holds the last texture
        {5, 4, 2.0f, 3.0f, 0.0f, 1.0f},  // f = 1 x 3 + 2 = 5, q = 5 / 3 = 1 (odd): 2 x 3 - 5
        {5, 4, 0.0f, 8.0f, 0.0f, 2.0f},  // f = 8, q = 2 (even): 8 - 2 x 3
        {5, 1, 2.0f, 3.0f, 0.0f, 0.0f},  // a single texture has nothing to swing over
        {7, 4, 2.0f, 1.5f, 0.0f, 2.0f},  // an unknown type keeps the frame
    };
    testkit::EffectClipWriter writer;
    writer.AddLayer();
    for (const Case& c : cases) {
        AniClipKey base = ClipTestKey(0, 0);
        base.textureFrame = c.start;
        AniClipKey change = ClipTestKey(1, 1);
        change.textureAnimationMode = c.mode;
        change.textureAnimationStep = c.step;
        change.textureFrame = c.keyFrameValue;
        writer.AddLayer(std::vector<std::string>(static_cast<size_t>(c.textures), "t"),
                        {base, change, ClipTestKey(50, 0)});
    }
    WriteClip(writer);
    CMorEffect& effect = Launch();
    ASSERT_TRUE(StepAt(effect, 0));
    ASSERT_TRUE(StepAt(effect, 1));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(effect.m_layerState[i + 1].textureFrame, cases[i].expected);
    }
}

TEST_F(MorEffectClipTest, AKeyIndexOutsideTheLayerShowsNothingAndReadsNothing) {
    WriteClip(InterpolationClip());
    CMorEffect& effect = Launch();
    effect.m_strKeyIdx[1] = 1000;
    effect.m_strKeyIdx[2] = -7;
    EXPECT_TRUE(StepAt(effect, 10));
    EXPECT_EQ(effect.m_strLayerDrawn[1], 0);
    EXPECT_EQ(effect.m_strLayerDrawn[2], 0);
}

// ---- Plays and repeats ----

// One layer (and a key-less layer 0) whose play runs from frame 0 to 25.
testkit::EffectClipWriter TwentySixFrameClip() {
    testkit::EffectClipWriter writer;
    writer.AddLayer();
    writer.AddLayer({"a"}, {ClipTestKey(0, 0), ClipTestKey(25, 0)});
    return writer;
}

TEST_F(MorEffectClipTest, RepeatsRestartTheClipAndTheFrameCounterUntilThePlaysAreUsedUp) {
    WriteClip(TwentySixFrameClip());
    ClipStepTestEffect& effect = AddClipStepEffect();
    effect.m_strRepeat = 2;
    effect.SetDuration(1000);
    int32_t frames = 0;
    while (effect.OnProcess()) ASSERT_LT(++frames, 200);
    // Play 1 runs frames 0..25; the step at 26 starts play 2 at frame 0, so
    // the next step sees 1; plays 2 and 3 take 26 steps each; the step after
    // play 3 ends the effect.
    EXPECT_EQ(frames, 26 + 26 + 26);
    EXPECT_EQ(effect.m_strPlayCnt, 3);
    std::vector<size_t> restarts;
    for (size_t i = 1; i < effect.countersAfterStep.size(); ++i) {
        if (effect.countersAfterStep[i] == 0) restarts.push_back(i);
    }
    EXPECT_EQ(restarts, (std::vector<size_t>{26, 52}));
    EXPECT_EQ(effect.countersAfterStep[27], 1);
    EXPECT_EQ(effect.countersAfterStep.back(), 26);  // the ending step leaves the counter
}

TEST_F(MorEffectClipTest, TheRestartStepDrawsTheFirstKeyAgain) {
    AniClipKey first = ClipTestKey(0, 0);
    first.x = 11.0f;
    AniClipKey last = ClipTestKey(3, 0);
    last.x = 33.0f;
    testkit::EffectClipWriter writer;
    writer.AddLayer({"a"}, {first, last});
    WriteClip(writer);
    CMorEffect& effect = Launch();
    effect.m_strRepeat = 1;
    for (int32_t frame = 0; frame <= 3; ++frame) ASSERT_TRUE(StepAt(effect, frame));
    EXPECT_FLOAT_EQ(effect.m_layerState[0].x, 33.0f);
    ASSERT_TRUE(StepAt(effect, 4));
    EXPECT_EQ(effect.m_stateCnt, 0);
    EXPECT_EQ(effect.m_strLayerDrawn[0], 1);
    EXPECT_FLOAT_EQ(effect.m_layerState[0].x, 11.0f);
    EXPECT_EQ(effect.m_strKeyIdx[0], 0);
}

TEST_F(MorEffectClipTest, WithoutAClipTheStepEndsAtOnceAndNothingIsDrawn) {
    CMorEffect& effect = Launch();  // no clip file on disk
    ASSERT_EQ(effect.m_strRes, nullptr);
    EXPECT_FALSE(StepAt(effect, 0));
    EXPECT_TRUE(Draw(effect).empty());
}

TEST_F(MorEffectClipTest, TheAnchorIsTheOwnersProjectedPositionPlusTheOffset) {
    WriteClip(TwentySixFrameClip());
    PlacePlayer(10.0f, -20.0f, 100.0f);
    CMorEffect& effect = Launch();
    const mapeffecttest::ScreenVertex projected = mapeffecttest::Projected(10.0f, -20.0f, 100.0f);
    // Depth of a point 100 in front of the eye: (100 - 10) x 1.0067114 / 100.
    const float depth = 0.9060403f;
    struct Case {
        C3dVector offset;
        int32_t hasOffset;
    };
    const Case cases[] = {{{0.0f, -80.0f, 0.0f}, 0},
                          {{0.0f, -79.0f, 0.0f}, 1},
                          {{0.0f, 0.0f, 0.0f}, 1},
                          {{3.0f, -80.0f, 0.5f}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset.y);
        effect.m_stateCnt = 0;
        ASSERT_TRUE(effect.PlayClip(c.offset.x, c.offset.y, c.offset.z));
        EXPECT_EQ(effect.m_hasClipOffset, c.hasOffset);
        EXPECT_NEAR(effect.m_screenPos.x, projected.x + c.offset.x, 0.01f);
        EXPECT_NEAR(effect.m_screenPos.y, projected.y + c.offset.y, 0.01f);
        EXPECT_NEAR(effect.m_screenPos.z, depth + c.offset.z, 1e-5f);
    }
}

// ---- Drawing ----

// Layer 0 and layer 1 share one quad shape; layer 2 is the same quad a
// quarter turn round (256 units); layer 3 starts at frame 5.
testkit::EffectClipWriter DrawingClip() {
    AniClipKey quad = ClipTestKey(0, 0);
    quad.x = 320.0f;
    quad.y = 240.0f;
    quad.textureRect = {0.0f, 0.0f, 1.0f, 1.0f};
    quad.cornerX = {-10.0f, 10.0f, 10.0f, -10.0f};
    quad.cornerY = {-5.0f, -5.0f, 5.0f, 5.0f};
    quad.colour = {255.0f, 128.0f, 64.0f, 200.0f};
    quad.sourceBlend = 5;
    quad.destinationBlend = 2;
    AniClipKey turned = quad;
    turned.angle = 256.0f;
    AniClipKey shifted = quad;
    shifted.x = 330.0f;  // 10 canvas units right of the anchor
    testkit::EffectClipWriter writer;
    writer.AddLayer({"a"}, {quad, ClipTestKey(40, 0)});
    writer.AddLayer({"a"}, {quad, ClipTestKey(40, 0)});
    writer.AddLayer({"a"}, {turned, ClipTestKey(40, 0)});
    AniClipKey late = shifted;
    late.frame = 5;
    writer.AddLayer({"a"}, {late, ClipTestKey(40, 0)});
    return writer;
}

class MorEffectClipDrawingTest : public MorEffectClipTest {
protected:
    void SetUp() override {
        MorEffectClipTest::SetUp();
        WriteClip(DrawingClip());
        PlacePlayer(0.0f, 0.0f, 100.0f);  // projected on the screen centre, rhw 0.01
    }
    static float Scale() { return ClipTestScaleAt100(); }
};

TEST_F(MorEffectClipDrawingTest, EachSteppedLayerButLayerZeroBecomesOneScreenQuad) {
    CMorEffect& effect = Launch();
    ASSERT_TRUE(StepAt(effect, 0));
    const std::vector<mapeffecttest::DrawnQuad> quads = Draw(effect);
    // Layers 1 and 2; layer 0 is never drawn and layer 3 starts later.
    ASSERT_EQ(quads.size(), 2u);
    const float s = Scale();
    // Corners in strip order for x0 < x1 and y1 < y2: (x3, y3), (x0, y0),
    // (x2, y2), (x1, y1), round the anchor 80 above the screen centre.
    struct Expected {
        float x, y, u, v;
    };
    const Expected flat[] = {{320.0f - 10.0f * s, 160.0f + 5.0f * s, 0.0f, 1.0f},
                             {320.0f - 10.0f * s, 160.0f - 5.0f * s, 0.0f, 0.0f},
                             {320.0f + 10.0f * s, 160.0f + 5.0f * s, 1.0f, 1.0f},
                             {320.0f + 10.0f * s, 160.0f - 5.0f * s, 1.0f, 0.0f}};
    // A quarter turn maps a corner (x, y) to (-y, x).
    const Expected turned[] = {{320.0f - 5.0f * s, 160.0f - 10.0f * s, 0.0f, 1.0f},
                               {320.0f + 5.0f * s, 160.0f - 10.0f * s, 0.0f, 0.0f},
                               {320.0f - 5.0f * s, 160.0f + 10.0f * s, 1.0f, 1.0f},
                               {320.0f + 5.0f * s, 160.0f + 10.0f * s, 1.0f, 0.0f}};
    for (size_t q = 0; q < 2; ++q) {
        const mapeffecttest::DrawnQuad& quad = quads[q];
        const Expected* expected = q == 0 ? flat : turned;
        SCOPED_TRACE(q);
        ASSERT_EQ(quad.vertices.size(), 4u);
        EXPECT_EQ(quad.srcBlend, 5u);
        EXPECT_EQ(quad.destBlend, 2u);
        for (size_t i = 0; i < 4; ++i) {
            const TLVERTEX& vertex = quad.vertices[i];
            EXPECT_NEAR(vertex.x, expected[i].x, 0.01f) << i;
            EXPECT_NEAR(vertex.y, expected[i].y, 0.01f) << i;
            EXPECT_FLOAT_EQ(vertex.tu, expected[i].u) << i;
            EXPECT_FLOAT_EQ(vertex.tv, expected[i].v) << i;
            EXPECT_EQ(std::bit_cast<uint32_t>(vertex.z), 0x38021CC8u);
            EXPECT_FLOAT_EQ(vertex.rhw, 0.01f);
            EXPECT_EQ(vertex.diffuse, 0xC8FF8040u);  // alpha 200, red 255, green 128, blue 64
            EXPECT_EQ(vertex.specular, 0xFFFFFFFFu);
        }
    }
}

TEST_F(MorEffectClipDrawingTest, TheWorldsFrameStepsTheClipAndTheViewDrawsIt) {
    AddClipStepEffect();
    m_world.ProcessFrame();
    m_view.SetWorld(&m_world);
    m_view.Render();
    m_view.SetWorld(nullptr);
    size_t clipQuads = 0;
    for (const mapeffecttest::DrawnQuad& quad : DrawFrame()) {
        if (!quad.vertices.empty() && quad.vertices[0].diffuse == 0xC8FF8040u) ++clipQuads;
    }
    EXPECT_EQ(clipQuads, 2u);  // layers 1 and 2 of the first frame
}

TEST_F(MorEffectClipDrawingTest, OnlyTheLayersOfTheLastStepAreDrawn) {
    CMorEffect& effect = Launch();
    for (int32_t frame = 0; frame <= 5; ++frame) StepAt(effect, frame);
    std::vector<mapeffecttest::DrawnQuad> quads = Draw(effect);
    ASSERT_EQ(quads.size(), 3u);  // layer 3 from frame 5 on
    // Layer 3 sits 10 canvas units right of the anchor.
    EXPECT_NEAR(quads[2].vertices[0].x, 320.0f, 0.01f);  // corner x3 = -10
    EXPECT_NEAR(quads[2].vertices[2].x, 320.0f + 20.0f * Scale(), 0.01f);
    // Drawing again without a step draws the same layers again.
    EXPECT_EQ(Draw(effect).size(), 3u);
}

TEST_F(MorEffectClipDrawingTest, EffectsSwitchedOffHideTheClipUnlessTheEffectForcesIt) {
    CMorEffect& effect = Launch();
    StepAt(effect, 0);
    GetClientState().m_isEffectOn = 0;
    EXPECT_TRUE(Draw(effect).empty());
    effect.SetForceRender(true);
    EXPECT_EQ(Draw(effect).size(), 2u);
}

TEST_F(MorEffectClipDrawingTest, WithoutAnOwnerNothingIsDrawn) {
    CMorEffect& effect = Launch();
    StepAt(effect, 0);
    effect.SendMsg(nullptr, CMorEffect::kMsgOwnerGone, 0, 0, 0, 0);
    EXPECT_TRUE(Draw(effect).empty());
}

TEST_F(MorEffectClipDrawingTest, TheTimedViewEffectOfKindTwoMirrorsTheClipAboutTheProjectedPoint) {
    GetClientState().m_timedViewEffectTime = 1;
    GetClientState().m_timedViewEffectKind = 2;
    CMorEffect& effect = Launch();
    StepAt(effect, 0);
    const std::vector<mapeffecttest::DrawnQuad> quads = Draw(effect);
    ASSERT_EQ(quads.size(), 2u);
    const float s = Scale();
    // y = 2 x 240 - 160 - (offset down): vertex 0 (y3 = 5) and vertex 1 (y0 = -5).
    EXPECT_NEAR(quads[0].vertices[0].y, 320.0f - 5.0f * s, 0.01f);
    EXPECT_NEAR(quads[0].vertices[1].y, 320.0f + 5.0f * s, 0.01f);
    EXPECT_NEAR(quads[0].vertices[0].x, 320.0f - 10.0f * s, 0.01f);  // x stays
}

TEST_F(MorEffectClipTest, CornersRunningRightToLeftOrUpwardMirrorTheTexture) {
    AniClipKey quad = ClipTestKey(0, 0);
    quad.x = 320.0f;
    quad.y = 240.0f;
    quad.textureRect = {0.25f, 0.5f, 0.5f, 0.25f};
    // x1 < x0 and y2 < y1: both tests take their second column.
    quad.cornerX = {10.0f, -10.0f, -10.0f, 10.0f};
    quad.cornerY = {5.0f, 5.0f, -5.0f, -5.0f};
    testkit::EffectClipWriter writer;
    writer.AddLayer();
    writer.AddLayer({"a"}, {quad, ClipTestKey(40, 0)});
    WriteClip(writer);
    PlacePlayer(0.0f, 0.0f, 100.0f);
    CMorEffect& effect = Launch();
    StepAt(effect, 0);
    const std::vector<mapeffecttest::DrawnQuad> quads = Draw(effect);
    ASSERT_EQ(quads.size(), 1u);
    // Vertices (x2, u1 | y0, v0), (x1, u1 | y3, v1), (x3, u0 | y1, v0), (x0, u0 | y2, v1).
    const float expectedX[] = {-10.0f, -10.0f, 10.0f, 10.0f};
    const float expectedY[] = {5.0f, -5.0f, 5.0f, -5.0f};
    const float expectedU[] = {0.75f, 0.75f, 0.25f, 0.25f};
    const float expectedV[] = {0.5f, 0.75f, 0.5f, 0.75f};
    const float s = ClipTestScaleAt100();
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TLVERTEX& vertex = quads[0].vertices[i];
        EXPECT_NEAR(vertex.x, 320.0f + expectedX[i] * s, 0.01f);
        EXPECT_NEAR(vertex.y, 160.0f + expectedY[i] * s, 0.01f);
        EXPECT_FLOAT_EQ(vertex.tu, expectedU[i]);
        EXPECT_FLOAT_EQ(vertex.tv, expectedV[i]);
    }
}

}  // namespace
