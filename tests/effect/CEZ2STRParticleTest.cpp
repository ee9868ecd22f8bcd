#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "actor/CPc.h"
#include "app/CClientState.h"
#include "effect/CEZ2STRParticle.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/ClipFrameStates.h"
#include "effect/ClipKeySteps.h"
#include "mode/CGameMode.h"
#include "platform/RecordingRenderDevice.h"
#include "resource/CBitmapRes.h"
#include "resource/CEZeffectRes.h"
#include "resource/CResourceCache.h"
#include "support/EffectClipWriter.h"
#include "support/ImageWriter.h"
#include "support/SpriteFilesFixture.h"
#include "world/CView.h"
#include "world/CWorld.h"

namespace {

// The particle sits 100 units in front of the identity view: it projects to
// the screen centre with 1/w = 0.01.
constexpr float kClipParticleDepth = 100.0f;
constexpr float kClipParticleRhw = 0.01f;
constexpr float kClipParticleCentreX = 320.0f;
constexpr float kClipParticleCentreY = 240.0f;
constexpr uint32_t kClipParticleOwnBlend = RPF_SORTED | RPF_OWNBLEND;  // listed in RL_CUSTOM

AniClipKey ClipParticleBaseKey(int32_t frame, float x = 0.0f) {
    AniClipKey key;
    key.frame = frame;
    key.type = 0;
    key.x = x;
    return key;
}

AniClipKey ClipParticleAnimationKey(int32_t frame, int32_t textureType, float step,
                                    float textureFrame = 0.0f) {
    AniClipKey key;
    key.frame = frame;
    key.type = 1;
    key.textureAnimationMode = textureType;
    key.textureAnimationStep = step;
    key.textureFrame = textureFrame;
    return key;
}

// A clip whose layer 0 has no keys and whose layer 1 has base keys at
// frames 0 and `lastFrame`: it plays frames 0 .. lastFrame.
testkit::EffectClipWriter ClipParticleOneLayer(int32_t lastFrame) {
    testkit::EffectClipWriter writer;
    writer.SetFrameCount(lastFrame + 1);
    writer.AddLayer();
    writer.AddLayer({}, {ClipParticleBaseKey(0), ClipParticleBaseKey(lastFrame)});
    return writer;
}

// Draw callbacks hand their primitives here.
struct ClipParticleSubmission {
    RPRIM* prim;
    uint32_t flags;
};
std::vector<ClipParticleSubmission> g_clipParticleSubmissions;

void CaptureClipParticleDraw(RPRIM* prim, uint32_t flags) {
    g_clipParticleSubmissions.push_back({prim, flags});
}

// Clips read through the resource cache from a temporary client folder,
// drawn on the recording device; a game mode with an identity view.
class ClipParticleTest : public testkit::SpriteFilesFixture {
protected:
    void SetUp() override {
        SpriteFilesFixture::SetUp();
        static CEZeffectRes clipType;
        static CBitmapRes bitmapType;
        CResourceCache& cache = CResourceCache::GetInstance();
        cache.RegisterType("str", "texture\\effect\\", &clipType);
        cache.RegisterType("bmp", "texture\\", &bitmapType);
        m_mode.m_view = &m_view;
        SetLiveGameMode(&m_mode);
        g_clipParticleSubmissions.clear();
    }
    void TearDown() override {
        g_clipParticleSubmissions.clear();
        SetLiveGameMode(nullptr);
        m_mode.m_view = nullptr;
        SpriteFilesFixture::TearDown();
    }

    void WriteClip(const std::string& name, const testkit::EffectClipWriter& writer) {
        WriteData("texture/effect/" + name, writer.Bytes());
    }
    void WriteBitmap(const std::string& name, int32_t width, int32_t height) {
        const std::vector<uint8_t> bytes = testkit::WriteBmp24(
            width, height, std::vector<uint32_t>(static_cast<size_t>(width * height), 0xFF808080));
        WriteData("texture/effect/" + name, std::string(bytes.begin(), bytes.end()));
    }
    // Gives the particle a clip `name` of an empty layer 0 and a layer 1
    // showing "spark" (3 x 2 pixels) with ClipParticleDrawnKey from frame 0.
    void SetDrawnSparkClip(const std::string& name);
    static CEZeffectRes* CachedClip(const char* name) {
        return dynamic_cast<CEZeffectRes*>(CResourceCache::GetInstance().GetRes(name));
    }
    // The size of one canvas pixel at the particle's depth.
    static float CanvasScale() { return g_renderer->ScaleToScreen(kClipParticleRhw); }

    CView m_view;
    CGameMode m_mode;
    CEZ2STRParticle m_particle{0.0f, 0.0f, kClipParticleDepth, static_cast<int32_t>(kClipParticleOwnBlend)};
};

// --- playback ---------------------------------------------------------------

TEST_F(ClipParticleTest, PlaySettingsDecideWhenTheClipRestartsAndEnds) {
    WriteClip("short.str", ClipParticleOneLayer(3));  // frames 0 .. 3
    WriteClip("long.str", ClipParticleOneLayer(30));  // never finishes within the trace
    testkit::EffectClipWriter paced;                  // layer 0 keeps playing after layer 1 finished
    paced.AddLayer({}, {ClipParticleBaseKey(0), ClipParticleBaseKey(6)});
    paced.AddLayer({}, {ClipParticleBaseKey(0), ClipParticleBaseKey(3)});
    WriteClip("paced.str", paced);

    constexpr int32_t kEnded = -1;
    struct PlayCase {
        const char* name;
        const char* clip;
        int32_t endTime;
        int32_t repeatCount;
        uint8_t loopForever;
        std::vector<int32_t> framesAfterCalls;  // clipFrame after each call; kEnded: the call returned false
        int32_t repeatCountAfter;
    };
    const PlayCase cases[] = {
        {"plays once", "short.str", 0, 0, 0, {1, 2, 3, 4, kEnded}, 0},
        // Armed end time: the eleventh call finds frame 10 >= 160 - 10 x 16.
        {"end time", "long.str", 160, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, kEnded}, 0},
        // A finished play restarts while the frame is below the remaining end time.
        {"end time over restarts", "short.str", 160, 0, 0, {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, kEnded}, 0},
        {"repeat 2", "short.str", 0, 2, 0, {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, kEnded}, 0},
        {"loop forever", "short.str", 0, 1, 1, {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1}, 1},
        {"layer 0 with keys", "paced.str", 0, 0, 0, {1, 2, 3, 4, 5, 6, 7, kEnded}, 0},
    };
    for (const PlayCase& test : cases) {
        CEZ2STRParticle particle(0.0f, 0.0f, kClipParticleDepth, 0);
        particle.SetClip(test.clip);
        ASSERT_TRUE(particle.HasClip()) << test.name;
        particle.endTime = test.endTime;
        particle.repeatCount = test.repeatCount;
        particle.loopForever = test.loopForever;
        for (size_t call = 0; call < test.framesAfterCalls.size(); ++call) {
            const int32_t expected = test.framesAfterCalls[call];
            const bool playing = particle.AdvanceFrame(0.0f, 0.0f, 0.0f);
            EXPECT_EQ(playing, expected != kEnded) << test.name << ", call " << call + 1;
            if (expected != kEnded) {
                EXPECT_EQ(particle.GetClipFrame(), expected) << test.name << ", call " << call + 1;
            }
            EXPECT_EQ(particle.life, expected == kEnded ? -1.0f : 0.0f) << test.name << ", call " << call + 1;
        }
        EXPECT_EQ(particle.repeatCount, test.repeatCountAfter) << test.name;
    }
}

TEST_F(ClipParticleTest, AStartDelayOnlyCountsDownUntilItIsUsedUp) {
    WriteClip("short.str", ClipParticleOneLayer(3));
    m_particle.SetClip("short.str");
    m_particle.startDelay = 40;
    const int32_t delaysAfter[] = {24, 8, -8};
    for (int32_t delay : delaysAfter) {
        EXPECT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(m_particle.startDelay, delay);
        EXPECT_EQ(m_particle.GetClipFrame(), 0);
        EXPECT_FALSE(m_particle.IsLayerVisible(1));
    }
    // The fourth call plays frame 0; the clip then runs its four frames.
    EXPECT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(m_particle.GetClipFrame(), 1);
    EXPECT_TRUE(m_particle.IsLayerVisible(1));
    for (int32_t frame = 1; frame <= 3; ++frame) EXPECT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(m_particle.startDelay, -8);
}

TEST_F(ClipParticleTest, KeysTakeOverInTheirFrameAndTheLastKeyShowsForOneFrame) {
    testkit::EffectClipWriter writer;
    writer.AddLayer({}, {ClipParticleBaseKey(0), ClipParticleBaseKey(9)});  // keeps the clip playing
    writer.AddLayer(
        {}, {ClipParticleBaseKey(2, 10.0f), ClipParticleBaseKey(4, 20.0f), ClipParticleBaseKey(6, 30.0f)});
    WriteClip("keys.str", writer);
    m_particle.SetClip("keys.str");

    struct FrameState {
        bool visible;
        float x;
        int32_t keyIndex;
    };
    const FrameState expected[] = {
        {false, 0.0f, 0},    // frame 0: the first key starts at 2
        {false, 0.0f, 0},    // 1
        {true, 10.0f, 0},    // 2: a key is applied in the frame it starts at
        {true, 10.0f, 0},    // 3
        {true, 20.0f, 1},    // 4: the next key takes over
        {true, 20.0f, 1},    // 5
        {true, 30.0f, -1},   // 6: the last key, applied once; the layer has finished
        {false, 30.0f, -1},  // 7
        {false, 30.0f, -1},  // 8
        {false, 30.0f, -1},  // 9: layer 0 finishes
    };
    for (size_t frame = 0; frame < std::size(expected); ++frame) {
        ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f)) << "frame " << frame;
        EXPECT_EQ(m_particle.IsLayerVisible(1), expected[frame].visible) << "frame " << frame;
        EXPECT_EQ(m_particle.GetLayerState(1).x, expected[frame].x) << "frame " << frame;
        EXPECT_EQ(m_particle.GetKeyIndex(1), expected[frame].keyIndex) << "frame " << frame;
    }
    EXPECT_TRUE(m_particle.IsLayerVisible(0));
    EXPECT_EQ(m_particle.GetKeyIndex(0), -1);
    EXPECT_FALSE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f)) << "both layers have finished";
}

TEST_F(ClipParticleTest, AClipSetDuringPlayStepsThroughItsOwnKeyFrames) {
    testkit::EffectClipWriter first;
    first.AddLayer({}, {ClipParticleBaseKey(0), ClipParticleBaseKey(9)});
    first.AddLayer(
        {}, {ClipParticleBaseKey(0, 1.0f), ClipParticleBaseKey(5, 2.0f), ClipParticleBaseKey(8, 3.0f)});
    WriteClip("first.str", first);
    testkit::EffectClipWriter second;
    second.AddLayer({}, {ClipParticleBaseKey(0), ClipParticleBaseKey(9)});
    second.AddLayer(
        {}, {ClipParticleBaseKey(1, 10.0f), ClipParticleBaseKey(2, 20.0f), ClipParticleBaseKey(3, 30.0f)});
    WriteClip("second.str", second);
    m_particle.SetClip("first.str");
    for (int32_t frame = 0; frame < 3; ++frame) ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
    ASSERT_EQ(m_particle.GetLayerState(1).x, 1.0f);

    m_particle.SetClip("second.str");
    struct FrameState {
        bool visible;
        float x;
        int32_t keyIndex;
    };
    const FrameState expected[] = {
        {false, 1.0f, 0},    // frame 0: the new clip's first key starts at 1
        {true, 10.0f, 0},    // 1
        {true, 20.0f, 1},    // 2: the next key takes over
        {true, 30.0f, -1},   // 3: the last key; the layer has finished
        {false, 30.0f, -1},  // 4
    };
    for (size_t frame = 0; frame < std::size(expected); ++frame) {
        ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f)) << "frame " << frame;
        EXPECT_EQ(m_particle.IsLayerVisible(1), expected[frame].visible) << "frame " << frame;
        EXPECT_EQ(m_particle.GetLayerState(1).x, expected[frame].x) << "frame " << frame;
        EXPECT_EQ(m_particle.GetKeyIndex(1), expected[frame].keyIndex) << "frame " << frame;
    }
}

TEST_F(ClipParticleTest, AnimationKeysAddTheirValuesEveryFrameAfterTheBaseKey) {
    AniClipKey base = ClipParticleBaseKey(0, 100.0f);
    base.angle = 10.0f;
    base.colour = {10.0f, 20.0f, 30.0f, 200.0f};
    base.cornerX = {-8.0f, 8.0f, 8.0f, -8.0f};
    base.textureAnimationMode = 3;
    base.textureAnimationStep = 0.5f;
    base.sourceBlend = 5;
    base.destinationBlend = 6;
    base.renderValue = 2;
    AniClipKey moving = ClipParticleAnimationKey(0, 0, 0.0f);  // starts with the base key: runs from frame 1
    moving.x = 2.0f;
    moving.angle = -1.0f;
    moving.colour = {0.0f, 0.0f, 0.0f, -10.0f};
    moving.cornerX = {1.0f, 1.0f, 1.0f, 1.0f};
    moving.sourceBlend = 9;
    moving.destinationBlend = 9;
    testkit::EffectClipWriter writer;
    writer.AddLayer();
    writer.AddLayer({}, {base, moving, ClipParticleBaseKey(5, 7.0f)});
    WriteClip("adding.str", writer);
    m_particle.SetClip("adding.str");

    const float xs[] = {100.0f, 102.0f, 104.0f, 106.0f, 108.0f, 7.0f};
    const float alphas[] = {200.0f, 190.0f, 180.0f, 170.0f, 160.0f, 0.0f};
    const int32_t keyIndexes[] = {1, 1, 1, 1, 1, -1};
    for (size_t frame = 0; frame < std::size(xs); ++frame) {
        ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
        const CEZ2STRParticle::LayerState& state = m_particle.GetLayerState(1);
        EXPECT_EQ(state.x, xs[frame]) << "frame " << frame;
        EXPECT_EQ(state.colour[3], alphas[frame]) << "frame " << frame;
        EXPECT_EQ(m_particle.GetKeyIndex(1), keyIndexes[frame]) << "frame " << frame;
        if (frame == 4) {
            EXPECT_EQ(state.angle, 6.0f);
            EXPECT_EQ(state.cornerX[0], -4.0f);
            EXPECT_EQ(state.colour[0], 10.0f);
            // The base key's settings stay.
            EXPECT_EQ(state.textureAnimationType, 3);
            EXPECT_EQ(state.textureFrameStep, 0.5f);
            EXPECT_EQ(state.sourceBlend, 5);
            EXPECT_EQ(state.destinationBlend, 6);
            EXPECT_EQ(state.stagePreset, 2);
        }
    }
}

TEST_F(ClipParticleTest, TextureAnimationTypesMoveTheTextureFrame) {
    struct TextureCase {
        const char* name;
        int32_t type;
        int32_t textureCount;
        float step;
        float keyTextureFrame;
        float startFrame;                  // the base key's texture frame
        std::vector<float> framesByFrame;  // the state's texture frame after each advance
    };
    const TextureCase cases[] = {
        {"add the key's frame", 1, 4, 0.0f, 0.5f, 0.0f, {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f}},
        {"play once", 2, 4, 1.0f, 0.0f, 0.0f, {0.0f, 1.0f, 2.0f, 3.0f, 3.0f, 3.0f}},
        {"loop", 3, 4, 1.5f, 0.0f, 0.0f, {0.0f, 1.5f, 3.0f, 0.5f, 2.0f, 3.5f, 1.0f}},
        {"loop backwards", 4, 4, 1.0f, 0.0f, 0.0f, {0.0f, 3.0f, 2.0f, 1.0f, 0.0f, 3.0f}},
        // A wrap takes off every whole 4 the frame holds: 9 -> 1, 10 -> 2, 11 -> 3, 12 -> 0.
        {"loop by more than the textures", 3, 4, 9.0f, 0.0f, 0.0f, {0.0f, 1.0f, 2.0f, 3.0f, 0.0f}},
        // -9 -> -1 -> 3, -6 -> -2 -> 2, -7 -> -3 -> 1, -8 -> 0.
        {"loop backwards by more than the textures", 4, 4, 9.0f, 0.0f, 0.0f, {0.0f, 3.0f, 2.0f, 1.0f, 0.0f}},
        // -0.5 holds no whole 4: it only comes back up by one 4.
        {"loop backwards by part of a texture", 4, 4, 0.5f, 0.0f, 0.0f, {0.0f, 3.5f, 3.0f, 2.5f}},
        // 1e10 holds 2.5e9 fours, beyond the int32 range: the frame comes back to 0.
        {"loop by a step beyond the int32 range", 3, 4, 1.0e10f, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f}},
        // c = trunc(e x step + f) folded over 0 .. 3: c = 1, 3, 6, 4, 7, 7.
        {"ping-pong", 5, 4, 1.0f, 0.0f, 0.0f, {0.0f, 1.0f, 3.0f, 0.0f, 2.0f, 1.0f, 1.0f}},
        {"ping-pong over one texture", 5, 1, 1.0f, 0.0f, 2.0f, {2.0f, 0.0f, 0.0f}},
        {"ping-pong without textures", 5, 0, 1.0f, 0.0f, 2.0f, {2.0f, 0.0f, 0.0f}},
        {"loop without textures", 3, 0, 1.0f, 0.0f, 0.0f, {0.0f, 1.0f, 2.0f, 3.0f}},
        {"loop backwards without textures", 4, 0, 1.0f, 0.0f, 0.0f, {0.0f, -1.0f, -2.0f}},
        {"other types", 7, 4, 1.0f, 1.0f, 1.0f, {1.0f, 1.0f, 1.0f}},
    };
    int32_t clipNumber = 0;
    for (const TextureCase& test : cases) {
        AniClipKey base = ClipParticleBaseKey(0);
        base.textureFrame = test.startFrame;
        testkit::EffectClipWriter writer;
        writer.AddLayer();
        writer.AddLayer(std::vector<std::string>(static_cast<size_t>(test.textureCount), "t"),
                        {base, ClipParticleAnimationKey(0, test.type, test.step, test.keyTextureFrame),
                         ClipParticleBaseKey(100)});
        const std::string name = "texture" + std::to_string(clipNumber++) + ".str";
        WriteClip(name, writer);
        CEZ2STRParticle particle(0.0f, 0.0f, kClipParticleDepth, 0);
        particle.SetClip(name.c_str());
        for (size_t frame = 0; frame < test.framesByFrame.size(); ++frame) {
            ASSERT_TRUE(particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
            EXPECT_EQ(particle.GetLayerState(1).textureFrame, test.framesByFrame[frame])
                << test.name << ", frame " << frame;
        }
    }
}

TEST_F(ClipParticleTest, WithoutAClipNothingPlaysAndLifeStays) {
    m_particle.SetClip("missing.str");
    EXPECT_FALSE(m_particle.HasClip());
    EXPECT_EQ(m_particle.GetClipName(), "missing.str");
    m_particle.life = 3.0f;
    m_particle.startDelay = 40;
    EXPECT_FALSE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(m_particle.life, 3.0f);
    EXPECT_EQ(m_particle.startDelay, 40);
    m_particle.SkipFrames(1.0f);
    m_particle.Render(m_view.GetViewMatrix());
    EXPECT_EQ(g_renderer->GetListSize(RL_CUSTOM), 0u);
    EXPECT_EQ(m_particle.GetClipFrame(), 0);
}

// The anchor is the particle's projected point plus the advance's offset,
// its z the projected depth plus the offset's z; nothing before an advance.
TEST_F(ClipParticleTest, TheAnchorIsTheProjectedPointAndDepthPlusTheOffset) {
    WriteClip("anchored.str", ClipParticleOneLayer(3));
    m_particle.SetClip("anchored.str");
    EXPECT_EQ(m_particle.GetAnchor().x, 0.0f);
    EXPECT_EQ(m_particle.GetAnchor().y, 0.0f);
    EXPECT_EQ(m_particle.GetAnchor().z, 0.0f);

    ASSERT_TRUE(m_particle.AdvanceFrame(3.0f, -5.0f, 0.25f));
    const C3dVector anchor = m_particle.GetAnchor();
    EXPECT_FLOAT_EQ(anchor.x, kClipParticleCentreX + 3.0f);
    EXPECT_FLOAT_EQ(anchor.y, kClipParticleCentreY - 5.0f);
    // w = 100 lies between the near plane (w = 10, depth 0) and the far plane (w = 1500, depth 1).
    EXPECT_EQ(anchor.z, CalcProjectedZ(kClipParticleRhw) + 0.25f);
    EXPECT_GT(anchor.z, 0.25f);
    EXPECT_LT(anchor.z, 1.25f);
}

TEST_F(ClipParticleTest, SkipFramesAdvancesAShareOfTheFrameCountWithTheAnchorLifted) {
    testkit::EffectClipWriter writer = ClipParticleOneLayer(3);
    writer.SetFrameCount(10);
    WriteClip("skip.str", writer);
    struct SkipCase {
        float fraction;
        int32_t frameAfter;
        float lifeAfter;
    };
    const SkipCase cases[] = {
        {0.35f, 3, 0.0f},  // trunc(3.5) advances
        {1.0f, 4, -1.0f},  // the four frames play, the fifth advance ends the clip
        {-0.5f, 0, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0, 0.0f},
    };
    for (const SkipCase& test : cases) {
        CEZ2STRParticle particle(0.0f, 0.0f, kClipParticleDepth, 0);
        particle.SetClip("skip.str");
        particle.SkipFrames(test.fraction);
        EXPECT_EQ(particle.GetClipFrame(), test.frameAfter) << test.fraction;
        EXPECT_EQ(particle.life, test.lifeAfter) << test.fraction;
        if (test.frameAfter > 0) {
            EXPECT_FLOAT_EQ(particle.GetAnchor().x, kClipParticleCentreX);
            EXPECT_FLOAT_EQ(particle.GetAnchor().y, kClipParticleCentreY - 80.0f);
        }
    }
}

TEST_F(ClipParticleTest, SkippingAClipOfAHugeFrameCountStopsAtTheSkipLimit) {
    // The layer's last key lies beyond the limit, so nothing ends the skip
    // but the limit.
    testkit::EffectClipWriter writer = ClipParticleOneLayer(2 * CEZ2STRParticle::kMaxSkippedFrames);
    writer.SetFrameCount(2000000000);
    WriteClip("endless.str", writer);
    m_particle.SetClip("endless.str");
    m_particle.SkipFrames(1.0f);
    EXPECT_EQ(m_particle.GetClipFrame(), CEZ2STRParticle::kMaxSkippedFrames);
    EXPECT_EQ(m_particle.life, 0.0f);
}

TEST_F(ClipParticleTest, TheFolderIsThePartOfTheNameBeforeTheFileName) {
    const struct {
        const char* name;
        const char* folder;
    } cases[] = {
        {"ring.str", ""},           {"fx\\ring.str", "fx\\"}, {"fx/sub\\ring.str", "fx/sub\\"},
        {"c:fx\\ring.str", "fx\\"}, {"c:ring.str", ""},
    };
    for (const auto& test : cases) {
        m_particle.SetClip(test.name);
        EXPECT_EQ(m_particle.GetClipName(), test.name);
        EXPECT_EQ(m_particle.GetClipFolder(), test.folder) << test.name;
    }
}

// --- resource uses and the pool ------------------------------------------------

TEST_F(ClipParticleTest, TheParticleHoldsOneUseOfItsClipHoweverOftenItRestarts) {
    WriteClip("first.str", ClipParticleOneLayer(1));
    WriteClip("second.str", ClipParticleOneLayer(1));
    m_particle.SetClip("first.str");
    CEZeffectRes* first = CachedClip("first.str");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetUseCount(), 1);

    m_particle.loopForever = 1;
    for (int32_t call = 0; call < 10; ++call) ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
    m_particle.RestartClip();
    EXPECT_EQ(first->GetUseCount(), 1) << "restarts take no further use";

    m_particle.SetClip("first.str");
    EXPECT_EQ(first->GetUseCount(), 1) << "setting the same clip again";
    m_particle.SetClip("second.str");
    EXPECT_EQ(first->GetUseCount(), 0);
    CEZeffectRes* second = CachedClip("second.str");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetUseCount(), 1);
    m_particle.SetClip("missing.str");
    EXPECT_EQ(second->GetUseCount(), 0);
    EXPECT_FALSE(m_particle.HasClip());
}

// The effect memory manager for the length of a test.
struct ClipParticlePools {
    ClipParticlePools() { EXPECT_TRUE(CEffectMemoryMgr::CreateInstance()); }
    ~ClipParticlePools() { CEffectMemoryMgr::DestroyInstance(); }
    ClipParticlePools(const ClipParticlePools&) = delete;
    ClipParticlePools& operator=(const ClipParticlePools&) = delete;
};

TEST_F(ClipParticleTest, ThePoolHandsAReleasedParticleOutAgainReset) {
    const ClipParticlePools pools;
    WriteClip("fx/pooled.str", ClipParticleOneLayer(3));
    CEZ2STRParticle* particle = GetEZ2STRParticle(1.0f, 2.0f, 3.0f, 5);
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->poolKind, kParticlePoolClip);
    particle->SetClip("fx\\pooled.str");
    CEZeffectRes* clip = CachedClip("fx\\pooled.str");
    ASSERT_NE(clip, nullptr);
    particle->loopForever = 1;
    particle->endTime = 100;
    particle->repeatCount = 2;
    particle->startDelay = 16;
    particle->clipRotation = 45.0f;
    particle->clipScale = 3.0f;
    particle->alphaScale = 0.5f;
    particle->attachId = 7;
    particle->attached = 1;
    particle->attachOffset = C3dVector(1.0f, 1.0f, 1.0f);
    particle->attachToActor = 1;
    particle->attachActorId = 42;
    particle->alpha = 9;
    ASSERT_TRUE(particle->AdvanceFrame(0.0f, 0.0f, 0.0f));
    ASSERT_TRUE(particle->AdvanceFrame(0.0f, 0.0f, 0.0f));
    ASSERT_TRUE(particle->IsLayerVisible(1));
    ReleaseParticle(particle);

    CEZ2STRParticle* again = GetEZ2STRParticle(4.0f, 5.0f, 6.0f, 1);
    EXPECT_EQ(again, particle);
    EXPECT_EQ(again->pos.x, 4.0f);
    EXPECT_EQ(again->renderFlags, 1);
    EXPECT_EQ(again->poolKind, kParticlePoolClip);
    EXPECT_EQ(again->alpha, 255);
    EXPECT_FALSE(again->HasClip());
    EXPECT_EQ(clip->GetUseCount(), 0) << "the forgotten clip's use is given back";
    EXPECT_EQ(again->GetClipFrame(), 0);
    EXPECT_EQ(again->GetKeyIndex(1), 0);
    EXPECT_FALSE(again->IsLayerVisible(1));
    EXPECT_EQ(again->loopForever, 0);
    EXPECT_EQ(again->endTime, 0);
    EXPECT_EQ(again->repeatCount, 0);
    EXPECT_EQ(again->startDelay, 0);
    EXPECT_EQ(again->clipRotation, 0.0f);
    EXPECT_EQ(again->clipScale, 1.0f);
    EXPECT_EQ(again->alphaScale, 1.0f);
    EXPECT_EQ(again->attachId, -1);
    EXPECT_EQ(again->attached, 0);
    EXPECT_EQ(again->attachOffset.x, 0.0f);
    // The name, its folder and the actor attachment stay.
    EXPECT_EQ(again->GetClipName(), "fx\\pooled.str");
    EXPECT_EQ(again->GetClipFolder(), "fx\\");
    EXPECT_EQ(again->attachToActor, 1);
    EXPECT_EQ(again->attachActorId, 42);
    EXPECT_FALSE(again->AdvanceFrame(0.0f, 0.0f, 0.0f));

    ReleaseParticle(again);
}

TEST_F(ClipParticleTest, AReusedParticleShowsDefaultsInEveryLayerSlotAnEarlierClipWrote) {
    const ClipParticlePools pools;
    // Three drawn layers with visible values, then a clip of one layer.
    AniClipKey wide = ClipParticleBaseKey(0, 330.0f);
    wide.colour = {1.0f, 2.0f, 3.0f, 4.0f};
    wide.angle = 8.0f;
    testkit::EffectClipWriter threeLayers;
    threeLayers.SetFrameCount(5);
    threeLayers.AddLayer();
    for (int32_t layer = 1; layer <= 3; ++layer) threeLayers.AddLayer({}, {wide, ClipParticleBaseKey(4)});
    WriteClip("fx/three.str", threeLayers);
    WriteClip("fx/one.str", ClipParticleOneLayer(3));

    CEZ2STRParticle* particle = GetEZ2STRParticle(0.0f, 0.0f, kClipParticleDepth, 5);
    ASSERT_NE(particle, nullptr);
    particle->SetClip("fx\\three.str");
    ASSERT_TRUE(particle->AdvanceFrame(0.0f, 0.0f, 0.0f));
    ASSERT_TRUE(particle->AdvanceFrame(0.0f, 0.0f, 0.0f));
    ASSERT_TRUE(particle->IsLayerVisible(3));
    ASSERT_EQ(particle->GetLayerState(3).x, 330.0f);
    // The shorter clip plays in slots 0 and 1 only; slots 2 and 3 keep the first clip's values.
    particle->SetClip("fx\\one.str");
    ASSERT_TRUE(particle->AdvanceFrame(0.0f, 0.0f, 0.0f));
    ReleaseParticle(particle);

    CEZ2STRParticle* again = GetEZ2STRParticle(0.0f, 0.0f, kClipParticleDepth, 5);
    ASSERT_EQ(again, particle);
    for (int32_t layer = 0; layer <= 3; ++layer) {
        SCOPED_TRACE(layer);
        const CEZ2STRParticle::LayerState& state = again->GetLayerState(layer);
        EXPECT_EQ(state.x, 0.0f);
        EXPECT_EQ(state.angle, 0.0f);
        EXPECT_EQ(state.colour[3], 0.0f);
        EXPECT_FALSE(again->IsLayerVisible(layer));
        EXPECT_EQ(again->GetKeyIndex(layer), 0);
    }
    ReleaseParticle(again);
}

TEST_F(ClipParticleTest, EveryLayerSlotAnswersAsBeforeAndAfterAClipOfTheMostLayersPlays) {
    // Every one of the clip's 60 layers shows its base key from frame 0 on.
    testkit::EffectClipWriter writer;
    writer.SetFrameCount(6);
    for (int32_t layer = 0; layer < CEZeffectRes::kMaxLayers; ++layer)
        writer.AddLayer({}, {ClipParticleBaseKey(0, 330.0f), ClipParticleBaseKey(5)});
    WriteClip("fx/most.str", writer);

    struct Slot {
        int32_t layer;
        bool playedVisible;
        float playedX;
        int32_t keyIndex;  // before and after the frame
    };
    // Slots past the clip's last layer, up to the last slot, keep a fresh
    // slot's values; slots outside the range answer key index -1.
    const Slot slots[] = {
        {-1, false, 0.0f, -1}, {0, true, 330.0f, 0},  {59, true, 330.0f, 0},
        {60, false, 0.0f, 0},  {127, false, 0.0f, 0}, {128, false, 0.0f, -1},
    };
    for (const Slot& slot : slots) {
        SCOPED_TRACE(slot.layer);
        EXPECT_FALSE(m_particle.IsLayerVisible(slot.layer));
        EXPECT_EQ(m_particle.GetLayerState(slot.layer).x, 0.0f);
        EXPECT_EQ(m_particle.GetKeyIndex(slot.layer), slot.keyIndex);
    }
    m_particle.SetClip("fx\\most.str");
    ASSERT_TRUE(m_particle.HasClip());
    ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
    for (const Slot& slot : slots) {
        SCOPED_TRACE(slot.layer);
        EXPECT_EQ(m_particle.IsLayerVisible(slot.layer), slot.playedVisible);
        EXPECT_EQ(m_particle.GetLayerState(slot.layer).x, slot.playedX);
        EXPECT_EQ(m_particle.GetKeyIndex(slot.layer), slot.keyIndex);
    }
}

// --- drawing ----------------------------------------------------------------

// Layer 1's key: a 16 x 8 quad 10 pixels right of and below the canvas
// centre, showing the middle of texture 0 ("spark", 3 x 2 pixels).
AniClipKey ClipParticleDrawnKey() {
    AniClipKey key = ClipParticleBaseKey(0, 330.0f);
    key.y = 250.0f;
    key.cornerX = {-8.0f, 8.0f, 8.0f, -8.0f};
    key.cornerY = {-4.0f, -4.0f, 4.0f, 4.0f};
    key.textureRect = {0.25f, 0.5f, 0.5f, 0.25f};
    key.colour = {200.0f, 100.0f, 50.0f, 128.0f};
    key.sourceBlend = 9;
    key.destinationBlend = 3;
    key.renderValue = 0;
    return key;
}

void ClipParticleTest::SetDrawnSparkClip(const std::string& name) {
    WriteBitmap("spark.bmp", 3, 2);
    testkit::EffectClipWriter writer;
    writer.AddLayer();
    writer.AddLayer({"spark"}, {ClipParticleDrawnKey(), ClipParticleBaseKey(10)});
    WriteClip(name, writer);
    m_particle.SetClip(name.c_str());
}

TEST_F(ClipParticleTest, ALayerIsDrawnThroughTheRendererWithItsTextureColourAndBlends) {
    SetDrawnSparkClip("drawn.str");
    m_particle.alphaScale = 0.5f;
    ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
    m_particle.Render(m_view.GetViewMatrix());

    EXPECT_EQ(m_particle.renderFlags, static_cast<int32_t>(kClipParticleOwnBlend | 0x20));
    CTexture* spark = CTextureCache::GetInstance().FindTexture("effect\\spark.bmp");
    ASSERT_NE(spark, nullptr);
    ASSERT_EQ(spark->GetUsedWidth(), 3u);
    ASSERT_EQ(spark->GetWidth(), 4) << "the texture is fitted to a power of two";
    ASSERT_EQ(spark->GetUsedHeight(), 2u);
    ASSERT_EQ(spark->GetHeight(), 2);

    Device().ClearDraws();
    Device().ClearTrace();
    ASSERT_TRUE(g_renderer->DrawScene());
    const std::vector<platform::RecordedDraw>& draws = Device().GetDraws();
    ASSERT_EQ(draws.size(), 1u);
    const platform::RecordedDraw& draw = draws[0];
    EXPECT_EQ(draw.type, platform::PrimitiveType::TriangleStrip);
    ASSERT_EQ(draw.vertexCount, 4);
    ASSERT_EQ(draw.vertexBytes.size(), 4 * sizeof(TLVERTEX));
    EXPECT_EQ(draw.textures[0], Device().GetTextureId(spark->GetDeviceSurface()));

    // Corners x0 < x1 and y1 < y2: strip order (x3, y3), (x0, y0), (x2, y2),
    // (x1, y1) = (-8, 4), (-8, -4), (8, 4), (8, -4); u grows with x, v with y.
    // Each corner lies at ((10 + x) S + 320, (10 + y) S + 240) with S the
    // canvas scale at 1/w = 0.01; u is scaled by the used width 3 of 4.
    const float scale = CanvasScale();
    const float cornerX[4] = {-8.0f, -8.0f, 8.0f, 8.0f};
    const float cornerY[4] = {4.0f, -4.0f, 4.0f, -4.0f};
    const float us[4] = {0.25f * 0.75f, 0.25f * 0.75f, 0.75f * 0.75f, 0.75f * 0.75f};
    const float vs[4] = {0.75f, 0.5f, 0.75f, 0.5f};
    TLVERTEX vertices[4];
    std::memcpy(vertices, draw.vertexBytes.data(), sizeof(vertices));
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(vertices[i].x, (10.0f + cornerX[i]) * scale + kClipParticleCentreX, 1e-3f) << i;
        EXPECT_NEAR(vertices[i].y, (10.0f + cornerY[i]) * scale + kClipParticleCentreY, 1e-3f) << i;
        EXPECT_FLOAT_EQ(vertices[i].tu, us[i]) << i;
        EXPECT_FLOAT_EQ(vertices[i].tv, vs[i]) << i;
        EXPECT_EQ(vertices[i].diffuse, 0x40C86432u) << "alpha trunc(0.5 x 128) = 64, then 200, 100, 50";
        EXPECT_FLOAT_EQ(vertices[i].rhw, kClipParticleRhw - 0.00001f) << "layer 1 one step forward";
        EXPECT_FLOAT_EQ(vertices[i].z, 0.00003102122f);
    }

    // The blends the device had at the draw.
    std::string sourceBlend;
    std::string destinationBlend;
    for (const std::string& line : Device().GetTrace()) {
        if (line.rfind("DrawPrimitive", 0) == 0) break;
        if (line.rfind("SetRenderState SRCBLEND ", 0) == 0) sourceBlend = line.substr(24);
        if (line.rfind("SetRenderState DESTBLEND ", 0) == 0) destinationBlend = line.substr(25);
    }
    EXPECT_EQ(sourceBlend, "9");
    EXPECT_EQ(destinationBlend, "3");
}

// A drawn quad takes its layer's blends and stage preset as the last base key
// set them, frame after frame, for the particle that works the clip's frames
// out first and for one that plays them after it from the kept steps. The
// changing key's own blends are not taken.
TEST_F(ClipParticleTest, EveryDrawnQuadTakesTheBlendsAndStagePresetOfItsLayersBaseKey) {
    WriteBitmap("spark.bmp", 3, 2);
    AniClipKey base = ClipParticleDrawnKey();
    base.sourceBlend = 5;
    base.destinationBlend = 6;
    base.renderValue = 3;
    AniClipKey moving = ClipParticleAnimationKey(1, 0, 0.0f);
    moving.sourceBlend = 9;
    moving.destinationBlend = 9;
    moving.renderValue = 7;
    testkit::EffectClipWriter writer;
    writer.AddLayer();
    writer.AddLayer({"spark"}, {base, moving, ClipParticleBaseKey(10)});
    WriteClip("preset.str", writer);
    CTexture* spark = nullptr;

    CEZ2STRParticle first(0.0f, 0.0f, kClipParticleDepth, 0);
    CEZ2STRParticle second(0.0f, 0.0f, kClipParticleDepth, 0);
    for (CEZ2STRParticle* particle : {&first, &second}) {
        particle->drawCallback = CaptureClipParticleDraw;
        particle->SetClip("preset.str");
    }
    for (int32_t frame = 0; frame < 4; ++frame) {
        for (CEZ2STRParticle* particle : {&first, &second}) {
            const char* which = particle == &first ? "first" : "second";
            g_clipParticleSubmissions.clear();
            ASSERT_TRUE(particle->AdvanceFrame(0.0f, 0.0f, 0.0f));
            particle->Render(m_view.GetViewMatrix());
            ASSERT_EQ(g_clipParticleSubmissions.size(), 1u) << which << ", frame " << frame;
            const RPRIM* prim = g_clipParticleSubmissions[0].prim;
            if (spark == nullptr) spark = CTextureCache::GetInstance().FindTexture("effect\\spark.bmp");
            ASSERT_NE(spark, nullptr);
            EXPECT_EQ(prim->texture, spark) << which << ", frame " << frame;
            EXPECT_EQ(prim->srcBlend, 5u) << which << ", frame " << frame;
            EXPECT_EQ(prim->destBlend, 6u) << which << ", frame " << frame;
            EXPECT_EQ(prim->renderMode, 3) << which << ", frame " << frame;
        }
    }
}

// A draw callback that hands the quad to the renderer as the default one
// does, but through the pointer: the draw takes it for a callback of its own.
void AddClipParticleQuadToRenderer(RPRIM* prim, uint32_t flags) { g_renderer->AddPrim(prim, flags); }

// What the renderer's lists hold after a draw: each listed quad, list by list
// in order, with its texture, blends, stage preset and vertex bytes.
struct ListedClipQuad {
    int32_t list;
    const CTexture* texture;
    uint32_t srcBlend;
    uint32_t destBlend;
    int32_t renderMode;
    int32_t vertexCount;
    std::array<uint8_t, 4 * sizeof(TLVERTEX)> vertexBytes;
    bool operator==(const ListedClipQuad&) const = default;
};
std::vector<ListedClipQuad> ListedClipQuads() {
    std::vector<ListedClipQuad> listed;
    for (int32_t list = 0; list < RL_COUNT; ++list) {
        const auto id = static_cast<RenderListId>(list);
        if (id == RL_GROUND_MT || id == RL_MT_PARTICLE) continue;  // two-texture records
        for (size_t i = 0; i < g_renderer->GetListSize(id); ++i) {
            const RPRIM* prim = g_renderer->GetListEntry(id, i);
            ListedClipQuad quad{
                list, prim->texture, prim->srcBlend, prim->destBlend, prim->renderMode, prim->vertexCount,
                {}};
            if (prim->vertexCount == 4)
                std::memcpy(quad.vertexBytes.data(), prim->vertices, sizeof(TLVERTEX[4]));
            listed.push_back(quad);
        }
    }
    return listed;
}

// With the default callback the quads go straight into the renderer's lists:
// into the same list, in the same order and with the same vertices (the
// vertex fog too) as AddPrim of each quad puts them, whatever the render
// flags. Two drawn layers of their own textures and blends show it, over
// frames that find the layers' textures first and then keep them.
TEST_F(ClipParticleTest, QuadsOfTheDefaultCallbackAreListedAsAddPrimListsThem) {
    WriteBitmap("spark.bmp", 3, 2);
    WriteBitmap("glow.bmp", 4, 4);
    AniClipKey second = ClipParticleDrawnKey();
    second.x = 300.0f;
    second.cornerX = {-5.0f, 6.0f, 6.0f, -5.0f};
    second.sourceBlend = 5;
    second.destinationBlend = 2;
    second.renderValue = 4;
    AniClipKey turning = ClipParticleAnimationKey(1, 0, 0.0f);
    turning.angle = 10.0f;
    testkit::EffectClipWriter writer;
    writer.AddLayer();
    writer.AddLayer({"spark"}, {ClipParticleDrawnKey(), ClipParticleBaseKey(10)});
    writer.AddLayer({"glow"}, {second, turning, ClipParticleBaseKey(10)});
    WriteClip("listed.str", writer);
    const FogSettings savedFog = GetFogSettings();

    struct FlagsCase {
        int32_t renderFlags;
        bool fogged;
        int32_t ownBlendList;  // the list the two quads go to; -1: another list
    };
    // The fogged cases come last: once on, the renderer keeps fogging vertices.
    const FlagsCase cases[] = {
        {static_cast<int32_t>(RPF_SORTED | RPF_OWNBLEND), false, RL_CUSTOM},
        {static_cast<int32_t>(RPF_SORTED | RPF_OWNBLEND | RPF_EARLY), false, RL_CUSTOM_EARLY},
        {static_cast<int32_t>(RPF_SORTED), false, -1},
        {static_cast<int32_t>(RPF_SORTED | RPF_OWNBLEND), true, RL_CUSTOM},
        {0, true, -1},
    };
    ASSERT_FALSE(g_renderer->IsVertexFogCapable());
    for (const FlagsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "render flags " << c.renderFlags << (c.fogged ? ", fogged" : ""));
        if (c.fogged) {
            g_renderer->SetFog(1);
            ASSERT_TRUE(g_renderer->IsVertexFogCapable());
            // Every quad lies beyond the fog's end: fully fogged.
            GetFogSettings().start = 0.0f;
            GetFogSettings().end = 0.01f;
        }
        CEZ2STRParticle listed(0.0f, 0.0f, kClipParticleDepth, c.renderFlags);
        CEZ2STRParticle handed(0.0f, 0.0f, kClipParticleDepth, c.renderFlags);
        handed.drawCallback = AddClipParticleQuadToRenderer;
        for (CEZ2STRParticle* particle : {&handed, &listed}) particle->SetClip("listed.str");
        for (int32_t frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE(testing::Message() << "frame " << frame);
            g_renderer->ClearRenderLists();
            ASSERT_TRUE(handed.AdvanceFrame(0.0f, 0.0f, 0.0f));
            handed.Render(m_view.GetViewMatrix());
            const std::vector<ListedClipQuad> expected = ListedClipQuads();
            g_renderer->ClearRenderLists();
            ASSERT_TRUE(listed.AdvanceFrame(0.0f, 0.0f, 0.0f));
            listed.Render(m_view.GetViewMatrix());
            const std::vector<ListedClipQuad> drawn = ListedClipQuads();

            ASSERT_EQ(drawn.size(), 2u);
            EXPECT_TRUE(drawn == expected);
            EXPECT_EQ(listed.renderFlags, c.renderFlags | 0x20);
            if (c.ownBlendList >= 0) {
                EXPECT_EQ(drawn[0].list, c.ownBlendList);
                EXPECT_EQ(drawn[1].list, c.ownBlendList);
            } else {
                EXPECT_NE(drawn[0].list, RL_CUSTOM);
                EXPECT_NE(drawn[0].list, RL_CUSTOM_EARLY);
            }
            // Layer 1's quad, then layer 2's, each with its base key's blends.
            EXPECT_EQ(drawn[0].texture, CTextureCache::GetInstance().FindTexture("effect\\spark.bmp"));
            EXPECT_EQ(drawn[1].texture, CTextureCache::GetInstance().FindTexture("effect\\glow.bmp"));
            EXPECT_EQ(drawn[0].srcBlend, 9u);
            EXPECT_EQ(drawn[1].srcBlend, 5u);
            EXPECT_EQ(drawn[1].destBlend, 2u);
            EXPECT_EQ(drawn[1].renderMode, 4);
            for (const ListedClipQuad& quad : drawn) {
                TLVERTEX vertices[4];
                std::memcpy(vertices, quad.vertexBytes.data(), sizeof(vertices));
                for (const TLVERTEX& vertex : vertices)
                    EXPECT_EQ(vertex.specular, c.fogged ? 0u : kClipSpecular);
            }
        }
        g_renderer->ClearRenderLists();
    }
    GetFogSettings() = savedFog;
}

// With the default callback and its own-blend list, a draw lists each layer
// with the texture coordinates its texture's used share gives at the draw:
// the first draw finds both textures, the next keeps them, and after the
// second layer's texture changed its share, the first layer is listed as
// kept and the second with the new share, each in its own place.
TEST_F(ClipParticleTest, EachListedLayerTakesTheShareItsTextureHasAtTheDraw) {
    WriteBitmap("spark.bmp", 3, 2);
    WriteBitmap("glow.bmp", 4, 4);
    AniClipKey second = ClipParticleDrawnKey();
    second.x = 300.0f;
    second.cornerX = {-5.0f, 6.0f, 6.0f, -5.0f};
    testkit::EffectClipWriter writer;
    writer.AddLayer();
    writer.AddLayer({"spark"}, {ClipParticleDrawnKey(), ClipParticleBaseKey(10)});
    writer.AddLayer({"glow"}, {second, ClipParticleBaseKey(10)});
    WriteClip("shares.str", writer);
    m_particle.SetClip("shares.str");
    ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));

    // Both keys' texture rectangles run from u 0.25 to 0.75 and v 0.5 to
    // 0.75, in strip order; spark uses 3 texels of its 4, glow 4 of 4 and,
    // once its surface is 8 wide, 4 of 8.
    const float us[4] = {0.25f, 0.25f, 0.75f, 0.75f};
    const float vs[4] = {0.75f, 0.5f, 0.75f, 0.5f};
    struct DrawCase {
        const char* draw;
        int32_t glowSurfaceWidth;  // before the draw
        float glowShare;
    };
    const DrawCase draws[] = {
        {"first draw", 4, 1.0f},
        {"kept", 4, 1.0f},
        {"glow 8 wide", 8, 0.5f},
        {"glow 4 wide again", 4, 1.0f},
    };
    std::vector<ListedClipQuad> firstListed;
    for (const DrawCase& test : draws) {
        SCOPED_TRACE(test.draw);
        CTexture* glow = CTextureCache::GetInstance().FindTexture("effect\\glow.bmp");
        if (glow != nullptr) {
            ASSERT_TRUE(glow->Recreate(test.glowSurfaceWidth, 4, glow->GetPixelKind()));
        }
        g_renderer->ClearRenderLists();
        m_particle.Render(m_view.GetViewMatrix());
        const std::vector<ListedClipQuad> listed = ListedClipQuads();
        ASSERT_EQ(listed.size(), 2u);
        CTexture* spark = CTextureCache::GetInstance().FindTexture("effect\\spark.bmp");
        glow = CTextureCache::GetInstance().FindTexture("effect\\glow.bmp");
        EXPECT_EQ(listed[0].texture, spark);
        EXPECT_EQ(listed[1].texture, glow);
        const float shares[2] = {0.75f, test.glowShare};
        for (size_t layer = 0; layer < 2; ++layer) {
            EXPECT_EQ(listed[layer].list, RL_CUSTOM) << "layer " << layer + 1;
            EXPECT_EQ(listed[layer].vertexCount, 4) << "layer " << layer + 1;
            EXPECT_EQ(listed[layer].srcBlend, 9u) << "layer " << layer + 1;
            EXPECT_EQ(listed[layer].destBlend, 3u) << "layer " << layer + 1;
            TLVERTEX vertices[4];
            std::memcpy(vertices, listed[layer].vertexBytes.data(), sizeof(vertices));
            for (size_t i = 0; i < 4; ++i) {
                EXPECT_EQ(vertices[i].tu, us[i] * shares[layer]) << "layer " << layer + 1 << ", vertex " << i;
                EXPECT_EQ(vertices[i].tv, vs[i]) << "layer " << layer + 1 << ", vertex " << i;
                EXPECT_EQ(vertices[i].diffuse, 0x80C86432u) << "layer " << layer + 1 << ", vertex " << i;
                EXPECT_EQ(vertices[i].specular, kClipSpecular) << "layer " << layer + 1 << ", vertex " << i;
            }
        }
        // The quads' points stay where the first draw put them: only the
        // second layer's coordinates follow its texture.
        if (firstListed.empty()) firstListed = listed;
        EXPECT_TRUE(listed[0] == firstListed[0]);
        for (size_t i = 0; i < 4; ++i) {
            TLVERTEX now;
            TLVERTEX first;
            std::memcpy(&now, listed[1].vertexBytes.data() + i * sizeof(TLVERTEX), sizeof(now));
            std::memcpy(&first, firstListed[1].vertexBytes.data() + i * sizeof(TLVERTEX), sizeof(first));
            EXPECT_EQ(std::memcmp(&now, &first, offsetof(TLVERTEX, diffuse)), 0) << "vertex " << i;
        }
    }
    g_renderer->ClearRenderLists();
}

// The step and the draw each project the particle's point through the live
// view as it stands then: a point, camera or screen size changed after the
// step moves the draw's screen point and leaves the anchor where the step put
// it, and the next step follows the change. Doubling the clip about the
// projected point keeps the two apart: each corner lies at
// P + 2 ((10 + x) S + A - P), with P the draw's point, A the step's anchor and
// S the canvas scale at the draw.
TEST_F(ClipParticleTest, TheStepAndTheDrawProjectThePointAsItStandsAtEach) {
    struct ChangeCase {
        const char* name;
        void (*change)(CEZ2STRParticle& particle, CView& view);
    };
    const ChangeCase cases[] = {
        {"nothing changes", [](CEZ2STRParticle&, CView&) {}},
        {"the point moves", [](CEZ2STRParticle& particle, CView&) { particle.pos.x += 20.0f; }},
        {"the screen is resized", [](CEZ2STRParticle&, CView&) { g_renderer->SetScreenSize(801, 601); }},
        // Last: the fixture's view stays moved.
        {"the camera moves",
         [](CEZ2STRParticle&, CView& view) {
             view.Reset();
             view.Update();
         }},
    };
    const float cornerX[4] = {-8.0f, -8.0f, 8.0f, 8.0f};
    const float cornerY[4] = {4.0f, -4.0f, 4.0f, -4.0f};
    const float lift = -80.0f;
    int32_t clipNumber = 0;
    for (const ChangeCase& test : cases) {
        m_particle.pos = C3dVector(5.0f, 0.0f, kClipParticleDepth);
        SetDrawnSparkClip("moved" + std::to_string(clipNumber++) + ".str");
        m_particle.drawCallback = CaptureClipParticleDraw;
        m_particle.clipScale = 2.0f;
        const C3dMatrix& view = m_view.GetViewMatrix();
        // Stepped and drawn once before the change, as every frame before it is.
        ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, lift, 0.0f)) << test.name;
        m_particle.Render(view);
        ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, lift, 0.0f)) << test.name;
        const C3dVector anchor = m_particle.GetAnchor();

        test.change(m_particle, m_view);
        float screenX = 0.0f;
        float screenY = 0.0f;
        float rhw = 0.0f;
        ASSERT_TRUE(g_renderer->ProjectPoint(m_particle.pos, view, screenX, screenY, rhw)) << test.name;
        if (&test != &cases[0]) {  // every case but the first changes the draw's point
            EXPECT_TRUE(screenX != anchor.x || screenY + lift != anchor.y)
                << test.name << " moves the point on screen";
        }
        const float scale = g_renderer->ScaleToScreen(rhw);
        g_clipParticleSubmissions.clear();
        m_particle.Render(view);
        ASSERT_EQ(g_clipParticleSubmissions.size(), 1u) << test.name;
        const TLVERTEX* vertices = g_clipParticleSubmissions[0].prim->vertices;
        for (int32_t i = 0; i < 4; ++i) {
            const float x = screenX + 2.0f * ((10.0f + cornerX[i]) * scale + anchor.x - screenX);
            const float y = screenY + 2.0f * ((10.0f + cornerY[i]) * scale + anchor.y - screenY);
            EXPECT_NEAR(vertices[i].x, x, 1e-3f) << test.name << ", vertex " << i;
            EXPECT_NEAR(vertices[i].y, y, 1e-3f) << test.name << ", vertex " << i;
            EXPECT_FLOAT_EQ(vertices[i].rhw, rhw - 0.00001f) << test.name << ", vertex " << i;
        }

        ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, lift, 0.0f)) << test.name;
        EXPECT_FLOAT_EQ(m_particle.GetAnchor().x, screenX) << test.name;
        EXPECT_FLOAT_EQ(m_particle.GetAnchor().y, screenY + lift) << test.name;
        EXPECT_FLOAT_EQ(m_particle.GetAnchor().z, CalcProjectedZ(rhw)) << test.name;

        g_renderer->SetScreenSize(kScreenWidth, kScreenHeight);
    }
}

// Without a draw callback a drawn layer still takes its quad and marks the
// render flags, but hands the quad to nobody: the renderer draws nothing.
TEST_F(ClipParticleTest, WithoutADrawCallbackTheLayersQuadGoesNowhere) {
    SetDrawnSparkClip("unhanded.str");
    m_particle.drawCallback = nullptr;
    ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
    ASSERT_TRUE(m_particle.IsLayerVisible(1));
    m_particle.Render(m_view.GetViewMatrix());

    EXPECT_EQ(m_particle.renderFlags, static_cast<int32_t>(kClipParticleOwnBlend | 0x20));
    for (int32_t list = 0; list < RL_COUNT; ++list)
        EXPECT_EQ(g_renderer->GetListSize(static_cast<RenderListId>(list)), 0u) << "list " << list;
    Device().ClearDraws();
    ASSERT_TRUE(g_renderer->DrawScene());
    EXPECT_TRUE(Device().GetDraws().empty());
}

// A vertex colour byte is the integer part of the key's value (alpha first
// multiplied by alphaScale) cut to its low byte: NaN counts as 0, and a value
// beyond the int32 range as the range's end (low byte 0xFF above, 0 below).
TEST_F(ClipParticleTest, ColourValuesOutsideAByteKeepTheLowByteOfTheirIntegerPart) {
    WriteBitmap("spark.bmp", 3, 2);
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    struct ColourCase {
        const char* name;
        std::array<float, 4> colour;  // red, green, blue, alpha
        float alphaScale;
        uint32_t diffuse;
    };
    const ColourCase cases[] = {
        // 300 -> 0x2C, -1 -> 0xFF, 255.9 -> 0xFF, 2 x 200 = 400 -> 0x90.
        {"beyond a byte", {300.0f, -1.0f, 255.9f, 200.0f}, 2.0f, 0x902CFFFFu},
        // NaN -> 0, 3e9 -> the largest int32 (0xFF), -3e9 -> the lowest (0).
        {"no number and beyond int32", {notANumber, 3.0e9f, -3.0e9f, 3.0e9f}, 1.0f, 0xFF00FF00u},
        // -2^31 -> the lowest, 2147483520 (the largest float below 2^31) -> 0x80,
        // 2^31 -> the largest, -0.5 -> 0.
        {"ends of int32", {-2147483648.0f, 2147483520.0f, 2147483648.0f, -0.5f}, 1.0f, 0x000080FFu},
    };
    for (const ColourCase& test : cases) {
        SCOPED_TRACE(test.name);
        AniClipKey key = ClipParticleDrawnKey();
        key.colour = test.colour;
        testkit::EffectClipWriter writer;
        writer.AddLayer();
        writer.AddLayer({"spark"}, {key, ClipParticleBaseKey(10)});
        const std::string name = std::string("colour ") + test.name + ".str";
        WriteClip(name, writer);
        m_particle.SetClip(name.c_str());
        m_particle.alphaScale = test.alphaScale;
        ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
        m_particle.Render(m_view.GetViewMatrix());

        Device().ClearDraws();
        ASSERT_TRUE(g_renderer->DrawScene());
        const std::vector<platform::RecordedDraw>& draws = Device().GetDraws();
        ASSERT_EQ(draws.size(), 1u);
        ASSERT_EQ(draws[0].vertexBytes.size(), 4 * sizeof(TLVERTEX));
        TLVERTEX vertices[4];
        std::memcpy(vertices, draws[0].vertexBytes.data(), sizeof(vertices));
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(vertices[i].diffuse, test.diffuse) << i;
            EXPECT_EQ(vertices[i].specular, 0xFFFFFFFFu) << i;
        }
    }
}

TEST_F(ClipParticleTest, CornersAngleScaleTurnAndMirrorPlaceTheQuad) {
    const float s = CanvasScale();
    struct PlacementCase {
        const char* name;
        std::array<float, 4> cornerX;
        std::array<float, 4> cornerY;
        float angle;
        float clipScale;
        float clipRotation;
        bool mirrored;
        float anchorLift;  // dy of the advance
        float xs[4];       // expected, in pixels
        float ys[4];
        float us[4];
        float vs[4];
    };
    const float c = kClipParticleCentreX;
    const float m = kClipParticleCentreY;
    const PlacementCase cases[] = {
        {"plain",
         {-8, 8, 8, -8},
         {-4, -4, 4, 4},
         0.0f,
         1.0f,
         0.0f,
         false,
         0.0f,
         {c - 8 * s, c - 8 * s, c + 8 * s, c + 8 * s},
         {m + 4 * s, m - 4 * s, m + 4 * s, m - 4 * s},
         {0.25f, 0.25f, 0.75f, 0.75f},
         {0.75f, 0.5f, 0.75f, 0.5f}},
        // Corners running right to left and bottom to top take the texture mirrored.
        {"mirrored corners",
         {8, -8, -8, 8},
         {4, 4, -4, -4},
         0.0f,
         1.0f,
         0.0f,
         false,
         0.0f,
         {c - 8 * s, c - 8 * s, c + 8 * s, c + 8 * s},
         {m + 4 * s, m - 4 * s, m + 4 * s, m - 4 * s},
         {0.75f, 0.75f, 0.25f, 0.25f},
         {0.5f, 0.75f, 0.5f, 0.75f}},
        // 256 units are a quarter turn: (x, y) -> (-y, x).
        {"key angle",
         {-8, 8, 8, -8},
         {-4, -4, 4, 4},
         256.0f,
         1.0f,
         0.0f,
         false,
         0.0f,
         {c - 4 * s, c + 4 * s, c - 4 * s, c + 4 * s},
         {m - 8 * s, m - 8 * s, m + 8 * s, m + 8 * s},
         {0.25f, 0.25f, 0.75f, 0.75f},
         {0.75f, 0.5f, 0.75f, 0.5f}},
        // Doubled about the projected point, then a quarter turn: (x, y) -> (-2y, 2x).
        {"clip scale and turn",
         {-8, 8, 8, -8},
         {-4, -4, 4, 4},
         0.0f,
         2.0f,
         90.0f,
         false,
         0.0f,
         {c - 8 * s, c + 8 * s, c - 8 * s, c + 8 * s},
         {m - 16 * s, m - 16 * s, m + 16 * s, m + 16 * s},
         {0.25f, 0.25f, 0.75f, 0.75f},
         {0.75f, 0.5f, 0.75f, 0.5f}},
        {"anchor lifted",
         {-8, 8, 8, -8},
         {-4, -4, 4, 4},
         0.0f,
         1.0f,
         0.0f,
         false,
         -80.0f,
         {c - 8 * s, c - 8 * s, c + 8 * s, c + 8 * s},
         {m - 80 + 4 * s, m - 80 - 4 * s, m - 80 + 4 * s, m - 80 - 4 * s},
         {0.25f, 0.25f, 0.75f, 0.75f},
         {0.75f, 0.5f, 0.75f, 0.5f}},
        // Mirrored about the projected point: y = 2 x 240 - (240 - 80) - T.
        {"timed view effect 2",
         {-8, 8, 8, -8},
         {-4, -4, 4, 4},
         0.0f,
         1.0f,
         0.0f,
         true,
         -80.0f,
         {c - 8 * s, c - 8 * s, c + 8 * s, c + 8 * s},
         {m + 80 - 4 * s, m + 80 + 4 * s, m + 80 - 4 * s, m + 80 + 4 * s},
         {0.25f, 0.25f, 0.75f, 0.75f},
         {0.75f, 0.5f, 0.75f, 0.5f}},
    };
    WriteBitmap("square.bmp", 2, 2);  // fills its texture: u and v stay as the key has them
    CClientState& clientState = GetClientState();
    int32_t clipNumber = 0;
    for (const PlacementCase& test : cases) {
        AniClipKey key = ClipParticleBaseKey(0, 320.0f);
        key.y = 240.0f;
        key.cornerX = test.cornerX;
        key.cornerY = test.cornerY;
        key.angle = test.angle;
        key.textureRect = {0.25f, 0.5f, 0.5f, 0.25f};
        testkit::EffectClipWriter writer;
        writer.AddLayer();
        writer.AddLayer({"square"}, {key, ClipParticleBaseKey(10)});
        const std::string name = "placed" + std::to_string(clipNumber++) + ".str";
        WriteClip(name, writer);

        CEZ2STRParticle particle(0.0f, 0.0f, kClipParticleDepth, 0);
        particle.drawCallback = CaptureClipParticleDraw;
        particle.SetClip(name.c_str());
        particle.clipScale = test.clipScale;
        particle.clipRotation = test.clipRotation;
        clientState.m_timedViewEffectTime = test.mirrored ? 1000u : 0u;
        clientState.m_timedViewEffectKind = test.mirrored ? 2 : 0;
        g_clipParticleSubmissions.clear();
        ASSERT_TRUE(particle.AdvanceFrame(0.0f, test.anchorLift, 0.0f));
        particle.Render(m_view.GetViewMatrix());
        ASSERT_EQ(g_clipParticleSubmissions.size(), 1u) << test.name;
        EXPECT_EQ(g_clipParticleSubmissions[0].flags, 0x20u) << test.name;
        const RPRIM* prim = g_clipParticleSubmissions[0].prim;
        EXPECT_EQ(prim->texture, CTextureCache::GetInstance().FindTexture("effect\\square.bmp")) << test.name;
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(prim->vertices[i].x, test.xs[i], 1e-3f) << test.name << ", vertex " << i;
            EXPECT_NEAR(prim->vertices[i].y, test.ys[i], 1e-3f) << test.name << ", vertex " << i;
            EXPECT_FLOAT_EQ(prim->vertices[i].tu, test.us[i]) << test.name << ", vertex " << i;
            EXPECT_FLOAT_EQ(prim->vertices[i].tv, test.vs[i]) << test.name << ", vertex " << i;
        }
    }
    clientState.m_timedViewEffectTime = 0;
    clientState.m_timedViewEffectKind = 0;
}

// Every corner's screen point is, bit for bit, what the operations of that
// corner's x and y give one by one: the canvas point at the pixel scale
// about the anchor (mirrored: from 2 * screenY - anchorY), the clip's scale
// and turn about the projected point. Shapes, scales, turns and lifts of
// many sizes, so that a coordinate worked out in another order or mixed up
// with its neighbour's shows in its last bits.
TEST_F(ClipParticleTest, CornerPointsAreTheCornersOwnOperationsBitForBit) {
    const float sizes[] = {0.37f, 1.0f, 3.3f, 17.9f};
    const float clipScales[] = {1.0f, 0.5f, 2.7f, -1.3f};
    const float clipRotations[] = {0.0f, 17.0f, 90.0f, 333.3f};
    const float lifts[] = {0.0f, -80.0f, 13.7f};
    WriteBitmap("square.bmp", 2, 2);
    CClientState& clientState = GetClientState();
    const float canvasScale = CanvasScale();
    // The projected point: the anchor of an advance without a lift.
    CEZ2STRParticle still(0.0f, 0.0f, kClipParticleDepth, 0);
    WriteClip("still.str", ClipParticleOneLayer(3));
    still.SetClip("still.str");
    ASSERT_TRUE(still.AdvanceFrame(0.0f, 0.0f, 0.0f));
    const float screenX = still.GetAnchor().x;
    const float screenY = still.GetAnchor().y;
    for (size_t sizeIndex = 0; sizeIndex < std::size(sizes); ++sizeIndex) {
        const float size = sizes[sizeIndex];
        AniClipKey key = ClipParticleBaseKey(0, kClipCanvasCentreX);
        key.y = kClipCanvasCentreY;
        key.cornerX = {-8.0f * size, 8.0f * size, 8.0f * size, -8.0f * size};
        key.cornerY = {-4.5f * size, -4.5f * size, 4.5f * size, 4.5f * size};
        testkit::EffectClipWriter writer;
        writer.AddLayer();
        writer.AddLayer({"square"}, {key, ClipParticleBaseKey(10)});
        const std::string name = "sized" + std::to_string(sizeIndex) + ".str";
        WriteClip(name, writer);
        // The corners in strip order, about the canvas centre, unturned.
        const float canvasX[4] = {-8.0f * size, -8.0f * size, 8.0f * size, 8.0f * size};
        const float canvasY[4] = {4.5f * size, -4.5f * size, 4.5f * size, -4.5f * size};
        for (const float clipScale : clipScales) {
            for (const float clipRotation : clipRotations) {
                for (const float lift : lifts) {
                    for (const bool mirrored : {false, true}) {
                        CEZ2STRParticle particle(0.0f, 0.0f, kClipParticleDepth, 0);
                        particle.drawCallback = CaptureClipParticleDraw;
                        particle.SetClip(name.c_str());
                        particle.clipScale = clipScale;
                        particle.clipRotation = clipRotation;
                        clientState.m_timedViewEffectTime = mirrored ? 1000u : 0u;
                        clientState.m_timedViewEffectKind = mirrored ? 2 : 0;
                        g_clipParticleSubmissions.clear();
                        ASSERT_TRUE(particle.AdvanceFrame(0.0f, lift, 0.0f));
                        particle.Render(m_view.GetViewMatrix());
                        ASSERT_EQ(g_clipParticleSubmissions.size(), 1u);
                        const float anchorX = particle.GetAnchor().x;
                        const float anchorY = particle.GetAnchor().y;
                        const float turn = clipRotation * (kPi / 180.0f);
                        const float cosTurn = CosF(turn);
                        const float sinTurn = SinF(turn);
                        const TLVERTEX* vertices = g_clipParticleSubmissions[0].prim->vertices;
                        for (size_t i = 0; i < 4; ++i) {
                            const float cornerX = canvasX[i] * canvasScale + anchorX;
                            const float down = canvasY[i] * canvasScale;
                            const float cornerY = mirrored ? 2.0f * screenY - anchorY - down : down + anchorY;
                            float dx = (cornerX - screenX) * clipScale;
                            float dy = (cornerY - screenY) * clipScale;
                            if (clipRotation > 0.0f) {
                                const float turnedX = dx * cosTurn - dy * sinTurn;
                                const float turnedY = dx * sinTurn + dy * cosTurn;
                                dx = turnedX;
                                dy = turnedY;
                            }
                            EXPECT_EQ(std::bit_cast<uint32_t>(vertices[i].x),
                                      std::bit_cast<uint32_t>(screenX + dx))
                                << "size " << size << ", scale " << clipScale << ", turn " << clipRotation
                                << ", lift " << lift << ", mirrored " << mirrored << ", vertex " << i;
                            EXPECT_EQ(std::bit_cast<uint32_t>(vertices[i].y),
                                      std::bit_cast<uint32_t>(screenY + dy))
                                << "size " << size << ", scale " << clipScale << ", turn " << clipRotation
                                << ", lift " << lift << ", mirrored " << mirrored << ", vertex " << i;
                        }
                    }
                }
            }
        }
    }
    clientState.m_timedViewEffectTime = 0;
    clientState.m_timedViewEffectKind = 0;
}

// Each frame turns the quad by that frame's key angle (1024 units to a
// turn), however the angles before it ran: here three angles come and go
// again, more than the turns kept for recent angles hold in one place.
TEST_F(ClipParticleTest, EachFrameTurnsTheQuadByItsOwnAngle) {
    const float angles[] = {0.0f, 299.0f, 963.0f, 0.0f, 963.0f, 299.0f, 0.0f};
    testkit::EffectClipWriter writer;
    writer.AddLayer();
    std::vector<AniClipKey> keys;
    for (size_t frame = 0; frame < std::size(angles); ++frame) {
        AniClipKey key = ClipParticleBaseKey(static_cast<int32_t>(frame), 320.0f);
        key.y = 240.0f;
        key.cornerX = {-8.0f, 8.0f, 8.0f, -8.0f};
        key.cornerY = {-4.0f, -4.0f, 4.0f, 4.0f};
        key.angle = angles[frame];
        keys.push_back(key);
    }
    keys.push_back(ClipParticleBaseKey(static_cast<int32_t>(std::size(angles))));
    writer.AddLayer({"square"}, keys);
    WriteBitmap("square.bmp", 2, 2);
    WriteClip("turning.str", writer);
    m_particle.drawCallback = CaptureClipParticleDraw;
    m_particle.SetClip("turning.str");

    const float s = CanvasScale();
    for (size_t frame = 0; frame < std::size(angles); ++frame) {
        g_clipParticleSubmissions.clear();
        ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
        m_particle.Render(m_view.GetViewMatrix());
        ASSERT_EQ(g_clipParticleSubmissions.size(), 1u) << "frame " << frame;
        // Vertex 0 is corner (-8, 4), turned about the canvas centre.
        const double turn = static_cast<double>(angles[frame]) * 2.0 * 3.14159265358979 / 1024.0;
        const auto cosA = static_cast<float>(std::cos(turn));
        const auto sinA = static_cast<float>(std::sin(turn));
        const TLVERTEX& vertex = g_clipParticleSubmissions[0].prim->vertices[0];
        EXPECT_NEAR(vertex.x, (-8.0f * cosA - 4.0f * sinA) * s + kClipParticleCentreX, 1e-3f)
            << "frame " << frame;
        EXPECT_NEAR(vertex.y, (4.0f * cosA - 8.0f * sinA) * s + kClipParticleCentreY, 1e-3f)
            << "frame " << frame;
    }
}

TEST_F(ClipParticleTest, AnAttachedActorsBodyScaleSizesTheClip) {
    WriteBitmap("spark.bmp", 2, 2);
    testkit::EffectClipWriter writer;
    writer.AddLayer();
    writer.AddLayer({"spark"}, {ClipParticleDrawnKey(), ClipParticleBaseKey(10)});
    WriteClip("attached.str", writer);
    CWorld world{&m_mode};
    m_mode.m_world = &world;
    auto* actor = new CPc();
    actor->m_id = 31;
    actor->m_shrinkPulse = 60;  // past the pulse: half size
    world.AddActor(actor);

    const struct {
        uint8_t attachToActor;
        int32_t actorId;
        bool shrinking;
        float factor;
    } cases[] = {
        {1, 31, true, 0.5f},
        {0, 31, true, 1.0f},
        {1, 31, false, 1.0f},
        {1, 32, true, 1.0f},  // nobody has the id
    };
    const float scale = CanvasScale();
    for (const auto& test : cases) {
        actor->m_drawFlags = test.shrinking ? CRenderObject::kDrawShrinkPulse : 0u;
        CEZ2STRParticle particle(0.0f, 0.0f, kClipParticleDepth, 0);
        particle.drawCallback = CaptureClipParticleDraw;
        particle.SetClip("attached.str");
        particle.attachToActor = test.attachToActor;
        particle.attachActorId = test.actorId;
        g_clipParticleSubmissions.clear();
        ASSERT_TRUE(particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
        particle.Render(m_view.GetViewMatrix());
        ASSERT_EQ(g_clipParticleSubmissions.size(), 1u);
        // Vertex 0 is corner (-8, 4), 10 canvas pixels right of and below the centre.
        const TLVERTEX& vertex = g_clipParticleSubmissions[0].prim->vertices[0];
        EXPECT_NEAR(vertex.x, kClipParticleCentreX + 2.0f * scale * test.factor, 1e-3f) << test.factor;
        EXPECT_NEAR(vertex.y, kClipParticleCentreY + 14.0f * scale * test.factor, 1e-3f) << test.factor;
    }
    world.ClearObjects();
    m_mode.m_world = nullptr;
}

TEST_F(ClipParticleTest, TheTextureFrameChoosesTheLayersTextureAndOddFramesTheDefault) {
    WriteBitmap("zero.bmp", 2, 2);
    WriteBitmap("one.bmp", 2, 2);
    CTextureCache& textures = CTextureCache::GetInstance();
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float textureFrame;
        const char* texture;  // null: the default texture
    } cases[] = {
        {0.0f, "effect\\zero.bmp"}, {1.7f, "effect\\one.bmp"}, {-3.0f, "effect\\zero.bmp"},  {2.0f, nullptr},
        {kNaN, "effect\\zero.bmp"}, {1e30f, nullptr},          {-1e30f, "effect\\zero.bmp"},
    };
    int32_t clipNumber = 0;
    for (const auto& test : cases) {
        AniClipKey key = ClipParticleDrawnKey();
        key.textureFrame = test.textureFrame;
        testkit::EffectClipWriter writer;
        writer.AddLayer();
        writer.AddLayer({"zero", "one"}, {key, ClipParticleBaseKey(10)});
        const std::string name = "chosen" + std::to_string(clipNumber++) + ".str";
        WriteClip(name, writer);
        CEZ2STRParticle particle(0.0f, 0.0f, kClipParticleDepth, 0);
        particle.drawCallback = CaptureClipParticleDraw;
        particle.SetClip(name.c_str());
        g_clipParticleSubmissions.clear();
        ASSERT_TRUE(particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
        particle.Render(m_view.GetViewMatrix());
        ASSERT_EQ(g_clipParticleSubmissions.size(), 1u);
        CTexture* expected =
            test.texture != nullptr ? textures.FindTexture(test.texture) : textures.GetDefaultTexture();
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(g_clipParticleSubmissions[0].prim->texture, expected) << test.textureFrame;
    }
}

TEST_F(ClipParticleTest, TexturesComeFromTheClipsFolder) {
    WriteBitmap("fx/spark.bmp", 2, 2);
    testkit::EffectClipWriter writer;
    writer.AddLayer();
    writer.AddLayer({"spark"}, {ClipParticleDrawnKey(), ClipParticleBaseKey(10)});
    WriteClip("fx/foldered.str", writer);
    m_particle.drawCallback = CaptureClipParticleDraw;
    m_particle.SetClip("fx\\foldered.str");
    ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
    m_particle.Render(m_view.GetViewMatrix());
    ASSERT_EQ(g_clipParticleSubmissions.size(), 1u);
    CTexture* spark = CTextureCache::GetInstance().FindTexture("effect\\fx\\spark.bmp");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(g_clipParticleSubmissions[0].prim->texture, spark);
}

TEST_F(ClipParticleTest, AClipEmptiedWhileHeldStepsAndDrawsNoLayer) {
    testkit::EffectClipWriter writer;
    writer.AddLayer({}, {ClipParticleBaseKey(0), ClipParticleBaseKey(8)});
    writer.AddLayer({}, {ClipParticleDrawnKey(), ClipParticleBaseKey(8)});
    WriteClip("emptied.str", writer);
    m_particle.drawCallback = CaptureClipParticleDraw;
    m_particle.SetClip("emptied.str");
    ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
    m_particle.Render(m_view.GetViewMatrix());
    ASSERT_EQ(g_clipParticleSubmissions.size(), 1u);
    ASSERT_TRUE(m_particle.IsLayerVisible(1));

    // The cache empties the clip (as a purge does); the particle still holds it.
    CachedClip("emptied.str")->Reset();
    g_clipParticleSubmissions.clear();
    EXPECT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
    m_particle.Render(m_view.GetViewMatrix());
    EXPECT_TRUE(g_clipParticleSubmissions.empty());
    EXPECT_TRUE(m_particle.IsLayerVisible(1)) << "the slots of layers the clip lost are left as they were";
    EXPECT_EQ(m_particle.GetKeyIndex(1), 0);
}

TEST_F(ClipParticleTest, LayerZeroAndLayersWithoutAKeyThisFrameAreNotDrawn) {
    testkit::EffectClipWriter writer;
    writer.AddLayer({}, {ClipParticleDrawnKey(), ClipParticleBaseKey(6)});
    writer.AddLayer({}, {ClipParticleDrawnKey(), ClipParticleBaseKey(2)});
    writer.AddLayer({}, {ClipParticleBaseKey(3), ClipParticleBaseKey(5)});
    WriteClip("layers.str", writer);
    m_particle.drawCallback = CaptureClipParticleDraw;
    m_particle.SetClip("layers.str");

    // Layer 1 shows in frames 0 .. 2, layer 2 (one step further forward) in
    // frames 3 .. 5; layer 0 shows in every frame but is never drawn.
    const int32_t drawnLayerByFrame[] = {1, 1, 1, 2, 2, 2, 0};
    for (size_t frame = 0; frame < std::size(drawnLayerByFrame); ++frame) {
        g_clipParticleSubmissions.clear();
        ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
        EXPECT_TRUE(m_particle.IsLayerVisible(0));
        m_particle.Render(m_view.GetViewMatrix());
        const int32_t layer = drawnLayerByFrame[frame];
        ASSERT_EQ(g_clipParticleSubmissions.size(), layer == 0 ? 0u : 1u) << "frame " << frame;
        if (layer == 0) continue;
        EXPECT_FLOAT_EQ(g_clipParticleSubmissions[0].prim->vertices[0].rhw,
                        kClipParticleRhw - static_cast<float>(layer) * 0.00001f)
            << "frame " << frame;
    }
    EXPECT_FALSE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f)) << "all three layers have finished";
}

// --- layer states shared between particles of one clip ---------------------

// A clip whose layer 1 sets x to 100 in frame 0, moves it by `step` in every
// frame after and sets it to 7 in frame 5 (layer 0 paces nothing).
testkit::EffectClipWriter ClipParticleMovingLayer(float step) {
    AniClipKey moving = ClipParticleAnimationKey(0, 0, 0.0f);  // runs from frame 1
    moving.x = step;
    testkit::EffectClipWriter writer;
    writer.AddLayer();
    writer.AddLayer({}, {ClipParticleBaseKey(0, 100.0f), moving, ClipParticleBaseKey(5, 7.0f)});
    return writer;
}

// Particles of one clip started at different times, one after a start delay,
// each show the sums of their own frames.
TEST_F(ClipParticleTest, ParticlesOfOneClipAtDifferentFramesShowTheirOwnSums) {
    WriteClip("moving.str", ClipParticleMovingLayer(2.0f));
    CEZ2STRParticle late(0.0f, 0.0f, kClipParticleDepth, 0);
    CEZ2STRParticle delayed(0.0f, 0.0f, kClipParticleDepth, 0);
    m_particle.SetClip("moving.str");
    late.SetClip("moving.str");
    delayed.SetClip("moving.str");
    delayed.startDelay = 3 * CEZ2STRParticle::kFrameMilliseconds;

    // Per step: x of the first particle (from step 0), of the late one (from
    // step 2) and of the delayed one (frames from step 3). After frame 5 the
    // first particle's clip is over; it has no repeats left.
    const float firstXs[] = {100.0f, 102.0f, 104.0f, 106.0f, 108.0f, 7.0f};
    const float lateXs[] = {100.0f, 102.0f, 104.0f, 106.0f};
    const float delayedXs[] = {100.0f, 102.0f, 104.0f};
    for (size_t step = 0; step < 6; ++step) {
        ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(m_particle.GetLayerState(1).x, firstXs[step]) << "step " << step;
        if (step >= 2) {
            ASSERT_TRUE(late.AdvanceFrame(0.0f, 0.0f, 0.0f));
            EXPECT_EQ(late.GetLayerState(1).x, lateXs[step - 2]) << "step " << step;
        }
        ASSERT_TRUE(delayed.AdvanceFrame(0.0f, 0.0f, 0.0f));
        if (step >= 3) {
            EXPECT_EQ(delayed.GetLayerState(1).x, delayedXs[step - 3]) << "step " << step;
        }
    }
    late.Reset();
    delayed.Reset();
}

// A particle holds the shared states of the content it plays, lets them go
// on a reset and holds them again when it plays that content once more,
// stepping from them as a fresh particle does.
TEST_F(ClipParticleTest, AReusedParticleHoldsTheSharedStatesOfTheContentItPlaysAgain) {
    WriteClip("moving.str", ClipParticleMovingLayer(2.0f));
    m_particle.SetClip("moving.str");
    CEZeffectRes* clip = CachedClip("moving.str");
    ASSERT_NE(clip, nullptr);
    // Held here too, so that the states outlive the particle's reset.
    const std::shared_ptr<ClipFrameStates> states = ClipFrameStates::For(clip->GetContentId());
    EXPECT_EQ(states.use_count(), 2) << "held here and by the particle";
    ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
    ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));

    m_particle.Reset();
    EXPECT_EQ(states.use_count(), 1) << "a reset particle holds no shared states";
    m_particle.SetClip("moving.str");
    EXPECT_EQ(states.use_count(), 2) << "playing the content again takes its states again";
    const float xs[] = {100.0f, 102.0f, 104.0f};
    for (size_t step = 0; step < std::size(xs); ++step) {
        ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(m_particle.GetLayerState(1).x, xs[step]) << "step " << step;
    }
    m_particle.Reset();
    EXPECT_EQ(states.use_count(), 1);
}

// A clip loaded again while particles play it: each particle goes on from
// the sums it had, adding the new keys, and a particle that starts it anew
// plays the new keys from their start.
TEST_F(ClipParticleTest, AClipLoadedAgainDuringPlayAddsItsNewKeysToEachParticlesOwnSums) {
    WriteClip("reloaded.str", ClipParticleMovingLayer(2.0f));
    CEZ2STRParticle behind(0.0f, 0.0f, kClipParticleDepth, 0);
    m_particle.SetClip("reloaded.str");
    behind.SetClip("reloaded.str");
    for (int32_t frame = 0; frame < 3; ++frame) ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
    ASSERT_TRUE(behind.AdvanceFrame(0.0f, 0.0f, 0.0f));
    ASSERT_EQ(m_particle.GetLayerState(1).x, 104.0f);
    ASSERT_EQ(behind.GetLayerState(1).x, 100.0f);

    WriteClip("reloaded.str", ClipParticleMovingLayer(5.0f));
    ASSERT_TRUE(CachedClip("reloaded.str")->Load("texture\\effect\\reloaded.str"));
    CEZ2STRParticle fresh(0.0f, 0.0f, kClipParticleDepth, 0);
    fresh.SetClip("reloaded.str");

    // Frames 3 .. 5 of the first particle, 1 .. 4 of the one behind, 0 .. 3 of the fresh one.
    const float aheadXs[] = {109.0f, 114.0f, 7.0f};
    const float behindXs[] = {105.0f, 110.0f, 115.0f, 120.0f};
    const float freshXs[] = {100.0f, 105.0f, 110.0f, 115.0f};
    for (size_t step = 0; step < 4; ++step) {
        if (step < std::size(aheadXs)) {
            ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
            EXPECT_EQ(m_particle.GetLayerState(1).x, aheadXs[step]) << "step " << step;
        }
        ASSERT_TRUE(behind.AdvanceFrame(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(behind.GetLayerState(1).x, behindXs[step]) << "step " << step;
        ASSERT_TRUE(fresh.AdvanceFrame(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(fresh.GetLayerState(1).x, freshXs[step]) << "step " << step;
    }
    // Started again, the first particle plays the new keys too.
    m_particle.RestartClip();
    ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
    ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(m_particle.GetLayerState(1).x, 105.0f);
    behind.Reset();
    fresh.Reset();
}

// Past the frames whose states are shared a layer steps its own state from
// the last shared one on, and draws it as a shared state is drawn.
TEST_F(ClipParticleTest, ALayerPastTheSharedFramesGoesOnFromTheLastSharedState) {
    constexpr int32_t kLastFrame = ClipFrameStates::kMaxFrames + 3;
    AniClipKey start = ClipParticleDrawnKey();
    start.x = 0.0f;
    AniClipKey moving = ClipParticleAnimationKey(0, 0, 0.0f);
    moving.x = 1.0f;
    testkit::EffectClipWriter writer;
    writer.AddLayer();
    writer.AddLayer({}, {start, moving, ClipParticleBaseKey(kLastFrame)});
    WriteClip("long.str", writer);
    // The same layer placed at x = kMaxFrames + 1 by its first key.
    AniClipKey placed = ClipParticleDrawnKey();
    placed.x = static_cast<float>(ClipFrameStates::kMaxFrames + 1);
    testkit::EffectClipWriter placedWriter;
    placedWriter.AddLayer();
    placedWriter.AddLayer({}, {placed, ClipParticleBaseKey(5)});
    WriteClip("placed.str", placedWriter);

    m_particle.drawCallback = CaptureClipParticleDraw;
    m_particle.SetClip("long.str");
    for (int32_t frame = 0; frame <= ClipFrameStates::kMaxFrames + 1; ++frame) {
        ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
        ASSERT_EQ(m_particle.GetLayerState(1).x, static_cast<float>(frame)) << "frame " << frame;
    }
    m_particle.Render(m_view.GetViewMatrix());
    CEZ2STRParticle placedParticle(0.0f, 0.0f, kClipParticleDepth,
                                   static_cast<int32_t>(kClipParticleOwnBlend));
    placedParticle.drawCallback = CaptureClipParticleDraw;
    placedParticle.SetClip("placed.str");
    ASSERT_TRUE(placedParticle.AdvanceFrame(0.0f, 0.0f, 0.0f));
    placedParticle.Render(m_view.GetViewMatrix());

    ASSERT_EQ(g_clipParticleSubmissions.size(), 2u);
    const auto* own = static_cast<const RPRIM_QUAD*>(g_clipParticleSubmissions[0].prim);
    const auto* shared = static_cast<const RPRIM_QUAD*>(g_clipParticleSubmissions[1].prim);
    EXPECT_EQ(std::memcmp(own->quad, shared->quad, sizeof(own->quad)), 0);
    EXPECT_EQ(own->srcBlend, shared->srcBlend);
    EXPECT_EQ(own->destBlend, shared->destBlend);
    placedParticle.Reset();
}

// A particle that plays a clip behind another one takes the key steps the
// first one kept: its layers take over keys, finish and hide in the same
// frames, and its play ends and repeats when its own layers have finished.
TEST_F(ClipParticleTest, AParticleBehindAnotherTakesOverKeysAndFinishesInItsOwnFrames) {
    testkit::EffectClipWriter writer;  // layer 1 finishes in frame 3, layer 0 in frame 6
    writer.AddLayer({}, {ClipParticleBaseKey(0), ClipParticleBaseKey(6)});
    writer.AddLayer({}, {ClipParticleBaseKey(0, 10.0f), ClipParticleBaseKey(3, 20.0f)});
    WriteClip("paced.str", writer);
    CEZ2STRParticle behind(0.0f, 0.0f, kClipParticleDepth, 0);
    m_particle.SetClip("paced.str");
    behind.SetClip("paced.str");
    m_particle.repeatCount = 1;
    behind.repeatCount = 1;

    struct FrameState {
        int32_t clipFrame;  // after the call
        bool visible;       // layer 1
        int32_t keyIndex;   // of layer 1
        float x;            // of layer 1
    };
    // Two plays of frames 0 .. 6; the call after the second one ends the clip.
    const FrameState play[] = {
        {1, true, 0, 10.0f},    // frame 0
        {2, true, 0, 10.0f},    // 1
        {3, true, 0, 10.0f},    // 2
        {4, true, -1, 20.0f},   // 3: the last key, applied once; layer 1 has finished
        {5, false, -1, 20.0f},  // 4
        {6, false, -1, 20.0f},  // 5
        {7, false, -1, 20.0f},  // 6: layer 0 finishes
    };
    constexpr size_t kBehindBy = 2;
    constexpr size_t kCalls = 2 * std::size(play);
    for (size_t call = 0; call < kCalls + kBehindBy; ++call) {
        if (call < kCalls) {
            const FrameState& ahead = play[call % std::size(play)];
            ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f)) << "call " << call;
            EXPECT_EQ(m_particle.GetClipFrame(), ahead.clipFrame) << "call " << call;
            EXPECT_EQ(m_particle.IsLayerVisible(1), ahead.visible) << "call " << call;
            EXPECT_EQ(m_particle.GetKeyIndex(1), ahead.keyIndex) << "call " << call;
            EXPECT_EQ(m_particle.GetLayerState(1).x, ahead.x) << "call " << call;
        } else {
            EXPECT_FALSE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f)) << "call " << call;
        }
        if (call < kBehindBy) continue;
        const size_t behindCall = call - kBehindBy;
        const FrameState& state = play[behindCall % std::size(play)];
        ASSERT_TRUE(behind.AdvanceFrame(0.0f, 0.0f, 0.0f)) << "behind, call " << behindCall;
        EXPECT_EQ(behind.GetClipFrame(), state.clipFrame) << "behind, call " << behindCall;
        EXPECT_EQ(behind.IsLayerVisible(1), state.visible) << "behind, call " << behindCall;
        EXPECT_EQ(behind.GetKeyIndex(1), state.keyIndex) << "behind, call " << behindCall;
        EXPECT_EQ(behind.GetLayerState(1).x, state.x) << "behind, call " << behindCall;
    }
    EXPECT_FALSE(behind.AdvanceFrame(0.0f, 0.0f, 0.0f)) << "the repeat is over";
    behind.Reset();
}

// Looping plays of particles that follow the shared steps: every play from
// the second on starts at frame 0 with the keys of the first, whether a
// layer applies a key in frame 0 or only later (and then shows, until its
// first key, what it showed at the end of the play before).
TEST_F(ClipParticleTest, EveryLoopOfAFollowingParticleStartsItsLayersAgainFromFrameZero) {
    struct LayerFrame {
        bool visible;
        float x;
        int32_t keyIndex;
    };
    struct LoopCase {
        const char* name;
        AniClipKey layer2First;  // layer 2's first key; its second is a base key at frame 3 (x 20)
        // Layer 2 in frames 0 .. 5 of the first play and of every later one.
        std::array<LayerFrame, 6> firstPlay;
        std::array<LayerFrame, 6> laterPlays;
    };
    const LoopCase cases[] = {
        {"every layer keyed from frame 0",
         ClipParticleBaseKey(0, 10.0f),
         {{{true, 10.0f, 0}, {true, 10.0f, 0}, {true, 10.0f, 0}, {true, 20.0f, -1}, {false, 20.0f, -1},
           {false, 20.0f, -1}}},
         {{{true, 10.0f, 0}, {true, 10.0f, 0}, {true, 10.0f, 0}, {true, 20.0f, -1}, {false, 20.0f, -1},
           {false, 20.0f, -1}}}},
        {"layer 2 keyed from frame 2",
         ClipParticleBaseKey(2, 10.0f),
         {{{false, 0.0f, 0}, {false, 0.0f, 0}, {true, 10.0f, 0}, {true, 20.0f, -1}, {false, 20.0f, -1},
           {false, 20.0f, -1}}},
         {{{false, 20.0f, 0}, {false, 20.0f, 0}, {true, 10.0f, 0}, {true, 20.0f, -1}, {false, 20.0f, -1},
           {false, 20.0f, -1}}}},
    };
    // Layer 1 moves by 2 a frame from 100 and ends at frame 5 on x 7; it
    // finishes last, so every play has frames 0 .. 5.
    const std::array<LayerFrame, 6> layer1 = {{{true, 100.0f, 1},
                                               {true, 102.0f, 1},
                                               {true, 104.0f, 1},
                                               {true, 106.0f, 1},
                                               {true, 108.0f, 1},
                                               {true, 7.0f, -1}}};
    constexpr size_t kFrames = 6;
    constexpr size_t kPlays = 3;
    constexpr size_t kBehindBy = 1;
    int32_t clipNumber = 0;
    for (const LoopCase& test : cases) {
        testkit::EffectClipWriter writer = ClipParticleMovingLayer(2.0f);
        writer.AddLayer({}, {test.layer2First, ClipParticleBaseKey(3, 20.0f)});
        const std::string name = "looping" + std::to_string(clipNumber++) + ".str";
        WriteClip(name, writer);
        CEZ2STRParticle ahead(0.0f, 0.0f, kClipParticleDepth, 0);
        CEZ2STRParticle behind(0.0f, 0.0f, kClipParticleDepth, 0);
        ahead.SetClip(name.c_str());
        behind.SetClip(name.c_str());
        ahead.loopForever = 1;
        behind.loopForever = 1;

        const auto check = [&](CEZ2STRParticle& particle, size_t call, const char* which) {
            const size_t frame = call % kFrames;
            const LayerFrame& expected2 = call < kFrames ? test.firstPlay[frame] : test.laterPlays[frame];
            const std::string where = std::string(test.name) + ", " + which + ", call " + std::to_string(call);
            ASSERT_TRUE(particle.AdvanceFrame(0.0f, 0.0f, 0.0f)) << where;
            EXPECT_EQ(particle.GetClipFrame(), static_cast<int32_t>(frame) + 1) << where;
            EXPECT_EQ(particle.IsLayerVisible(1), layer1[frame].visible) << where;
            EXPECT_EQ(particle.GetLayerState(1).x, layer1[frame].x) << where;
            EXPECT_EQ(particle.GetKeyIndex(1), layer1[frame].keyIndex) << where;
            EXPECT_EQ(particle.IsLayerVisible(2), expected2.visible) << where;
            EXPECT_EQ(particle.GetLayerState(2).x, expected2.x) << where;
            EXPECT_EQ(particle.GetKeyIndex(2), expected2.keyIndex) << where;
            EXPECT_FALSE(particle.IsLayerVisible(0)) << where;
        };
        for (size_t call = 0; call < kPlays * kFrames + kBehindBy; ++call) {
            if (call < kPlays * kFrames) check(ahead, call, "ahead");
            if (call >= kBehindBy) check(behind, call - kBehindBy, "behind");
        }
        ahead.Reset();
        behind.Reset();
    }
}

// The quad's four vertices as the renderer received them.
std::array<TLVERTEX, 4> ClipParticleQuadVertices(const RPRIM* prim) {
    std::array<TLVERTEX, 4> vertices;
    std::memcpy(vertices.data(), static_cast<const RPRIM_QUAD*>(prim)->quad, sizeof(vertices));
    return vertices;
}

// A particle that follows its clip's shared steps keeps a drawn layer's
// texture and its vertices' colours and texture coordinates from the first
// draw: a later draw takes them only while the texture's used share and the
// alpha factor of 1 they were made for still hold.
TEST_F(ClipParticleTest, KeptVertexColoursAndCoordinatesFollowTheUsedShareAndTheAlphaFactor) {
    WriteBitmap("spark.bmp", 3, 2);
    testkit::EffectClipWriter writer;
    writer.AddLayer();
    writer.AddLayer({"spark"}, {ClipParticleDrawnKey(), ClipParticleBaseKey(10)});
    const struct {
        const char* change;
        int32_t surfaceWidth;  // before the second draw; the picture uses 3 texels across
        float alphaScale;      // before the second draw
        float uShare;
        uint32_t diffuse;
    } cases[] = {
        {"nothing", 4, 1.0f, 0.75f, 0x80C86432u},
        {"the surface width", 8, 1.0f, 0.375f, 0x80C86432u},
        {"the alpha factor", 4, 0.5f, 0.75f, 0x40C86432u},  // alpha trunc(0.5 x 128) = 64
    };
    int32_t clipNumber = 0;
    for (const auto& test : cases) {
        const std::string name = "kept" + std::to_string(clipNumber++) + ".str";
        WriteClip(name, writer);
        CEZ2STRParticle particle(0.0f, 0.0f, kClipParticleDepth, static_cast<int32_t>(kClipParticleOwnBlend));
        particle.drawCallback = CaptureClipParticleDraw;
        particle.SetClip(name.c_str());
        ASSERT_TRUE(particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
        particle.Render(m_view.GetViewMatrix());
        CTexture* spark = CTextureCache::GetInstance().FindTexture("effect\\spark.bmp");
        ASSERT_NE(spark, nullptr);
        ASSERT_EQ(spark->GetWidth(), 4);

        ASSERT_TRUE(spark->Recreate(test.surfaceWidth, 2, spark->GetPixelKind()));
        particle.alphaScale = test.alphaScale;
        g_clipParticleSubmissions.clear();
        particle.Render(m_view.GetViewMatrix());
        ASSERT_TRUE(spark->Recreate(4, 2, spark->GetPixelKind()));
        ASSERT_EQ(g_clipParticleSubmissions.size(), 1u) << test.change;
        EXPECT_EQ(g_clipParticleSubmissions[0].prim->texture, spark) << test.change;
        // The key's texture rectangle runs from u 0.25 to 0.75 and v 0.5 to
        // 0.75, in strip order (left, left, right, right) and (bottom, top).
        const float us[4] = {0.25f, 0.25f, 0.75f, 0.75f};
        const float vs[4] = {0.75f, 0.5f, 0.75f, 0.5f};
        const std::array<TLVERTEX, 4> vertices = ClipParticleQuadVertices(g_clipParticleSubmissions[0].prim);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(vertices[i].tu, us[i] * test.uShare) << test.change << ", vertex " << i;
            EXPECT_EQ(vertices[i].tv, vs[i]) << test.change << ", vertex " << i;
            EXPECT_EQ(vertices[i].diffuse, test.diffuse) << test.change << ", vertex " << i;
            EXPECT_EQ(vertices[i].specular, 0xFFFFFFFFu) << test.change << ", vertex " << i;
        }
        particle.Reset();
    }
}

// A clip loaded again between a particle's step and its draw is drawn with
// the textures of its new layers, not those the particle's last draw found.
TEST_F(ClipParticleTest, AClipLoadedAgainBeforeTheDrawIsDrawnWithItsNewTextures) {
    WriteBitmap("first.bmp", 2, 2);
    WriteBitmap("second.bmp", 2, 2);
    const auto clipShowing = [](const char* texture) {
        testkit::EffectClipWriter writer;
        writer.AddLayer();
        writer.AddLayer({texture}, {ClipParticleDrawnKey(), ClipParticleBaseKey(10)});
        return writer;
    };
    WriteClip("swapped.str", clipShowing("first"));
    m_particle.drawCallback = CaptureClipParticleDraw;
    m_particle.SetClip("swapped.str");
    ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
    m_particle.Render(m_view.GetViewMatrix());
    CTextureCache& textures = CTextureCache::GetInstance();
    ASSERT_EQ(g_clipParticleSubmissions.size(), 1u);
    ASSERT_EQ(g_clipParticleSubmissions[0].prim->texture, textures.FindTexture("effect\\first.bmp"));

    WriteClip("swapped.str", clipShowing("second"));
    ASSERT_TRUE(CachedClip("swapped.str")->Load("texture\\effect\\swapped.str"));
    g_clipParticleSubmissions.clear();
    m_particle.Render(m_view.GetViewMatrix());
    ASSERT_EQ(g_clipParticleSubmissions.size(), 1u);
    CTexture* second = textures.FindTexture("effect\\second.bmp");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(g_clipParticleSubmissions[0].prim->texture, second);
}

// Layers whose first key is a changing one never show a shared entry: the
// particle draws them from its own slots, frame after frame only the layers
// that show in that frame.
TEST_F(ClipParticleTest, LayersDrawnFromTheirOwnSlotsAreTheOnesShowingInEachFrame) {
    AniClipKey moving = ClipParticleAnimationKey(0, 0, 0.0f);
    moving.x = 1.0f;
    testkit::EffectClipWriter writer;
    writer.AddLayer();
    writer.AddLayer({}, {moving, ClipParticleBaseKey(5)});  // changing until frame 5
    writer.AddLayer({}, {moving, ClipParticleBaseKey(1)});  // finished after frame 1
    WriteClip("unshared.str", writer);
    m_particle.drawCallback = CaptureClipParticleDraw;
    m_particle.SetClip("unshared.str");

    // Per frame, the layers drawn, by the rhw each layer's number takes off.
    const std::vector<std::vector<int32_t>> drawnLayers = {{1, 2}, {1, 2}, {1}, {1}};
    for (size_t frame = 0; frame < drawnLayers.size(); ++frame) {
        ASSERT_TRUE(m_particle.AdvanceFrame(0.0f, 0.0f, 0.0f));
        g_clipParticleSubmissions.clear();
        m_particle.Render(m_view.GetViewMatrix());
        ASSERT_EQ(g_clipParticleSubmissions.size(), drawnLayers[frame].size()) << "frame " << frame;
        for (size_t i = 0; i < drawnLayers[frame].size(); ++i) {
            const float rhw = kClipParticleRhw - static_cast<float>(drawnLayers[frame][i]) * 0.00001f;
            EXPECT_EQ(ClipParticleQuadVertices(g_clipParticleSubmissions[i].prim)[0].rhw, rhw)
                << "frame " << frame << ", quad " << i;
        }
    }
    EXPECT_EQ(m_particle.GetLayerState(1).x, 4.0f) << "four changing steps of 1 from 0";
}

}  // namespace
