#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "effect/CEffectMgr.h"
#include "effect/CMeteorEffect.h"
#include "effect/CParticle.h"
#include "effect/CPowderingEffect.h"
#include "effect/CSpriteParticle.h"
#include "effect/MapEffectFixture.h"
#include "mode/CGameMode.h"
#include "support/ActionWriter.h"
#include "support/DiskFiles.h"
#include "support/SpriteWriter.h"

namespace {

using mapeffecttest::DrawnQuad;
using mapeffecttest::MapEffectTest;
using mapeffecttest::Projected;

// ---- The powder cloud ----

class PowderingTest : public MapEffectTest {
protected:
    void SetUp() override {
        MapEffectTest::SetUp();
        m_powder.m_effectId = CPowderingEffect::kEffectId;
        m_powder.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    }
    void TearDown() override {
        m_powder.Release();
        MapEffectTest::TearDown();
    }
    void Run(int32_t frames) {
        for (int32_t frame = 0; frame < frames; ++frame) m_powder.Process();
    }
    const CParticle& Smoke() const { return *m_powder.GetSmokeQuads().front(); }
    const CSpriteParticle& Dust() const { return *m_powder.GetSprites().front(); }

    CPowderingEffect m_powder;
};

struct PowderSideCase {
    int32_t param;
    int32_t side;
};

TEST_F(PowderingTest, SkillLevelSetsThePiecesOnASide) {
    const std::vector<PowderSideCase> cases = {{-1, 0}, {0, 0}, {1, 3}, {2, 3},
                                               {3, 5},  {4, 5}, {5, 7}, {6, 0}};
    for (const PowderSideCase& c : cases) {
        SCOPED_TRACE(c.param);
        CPowderingEffect powder;
        powder.m_effectId = CPowderingEffect::kEffectId;
        powder.m_param = c.param;
        powder.Init();
        EXPECT_EQ(powder.m_side, c.side);
        const auto pieces = static_cast<size_t>(c.side * c.side);
        EXPECT_EQ(powder.GetSmokeQuads().size(), pieces);
        EXPECT_EQ(powder.GetSprites().size(), pieces);
        // Nothing made: the effect ends at once.
        EXPECT_EQ(powder.IsAlive(), pieces != 0);
        powder.Release();
    }
}

struct PowderPlaceCase {
    int draw;
    float place;
};

TEST_F(PowderingTest, PiecesLieOnASquareFromMinus11To13ForLevelThree) {
    // rand() % 25 - 12 + 1.
    const std::vector<PowderPlaceCase> cases = {{0, -11.0f}, {24, 13.0f}, {37, 1.0f}};
    for (const PowderPlaceCase& c : cases) {
        SCOPED_TRACE(c.draw);
        ScriptRandom({c.draw});
        CPowderingEffect powder;
        powder.m_param = 3;
        powder.Init();
        ASSERT_EQ(powder.GetSmokeQuads().size(), 25u);
        for (const CParticle* smoke : powder.GetSmokeQuads()) {
            EXPECT_FLOAT_EQ(smoke->offset.x, c.place);
            EXPECT_FLOAT_EQ(smoke->offset.z, c.place);
        }
        for (const CSpriteParticle* dust : powder.GetSprites()) {
            EXPECT_FLOAT_EQ(dust->userVec.x, c.place);
            EXPECT_FLOAT_EQ(dust->userVec.z, c.place);
        }
        powder.Release();
    }
}

TEST_F(PowderingTest, SmokeAndDustStartFromTheirRandomRanges) {
    ScriptRandom({24});
    m_powder.m_param = 1;
    m_powder.Init();
    ASSERT_EQ(m_powder.GetSmokeQuads().size(), 9u);
    // Per smoke: its place (2 draws) and 5 set-up draws; per dust sprite 4 draws.
    EXPECT_EQ(RandomDraws(), 9u * 7u + 9u * 4u);
    // Side 3: 24 % 15 - 7 + 1 = 3.
    EXPECT_FLOAT_EQ(Smoke().offset.x, 3.0f);
    EXPECT_EQ(TextureName(&Smoke()), "smoke2.bmp");
    EXPECT_EQ(Smoke().renderFlags, 5);
    EXPECT_EQ(Smoke().alpha, 0);
    EXPECT_FLOAT_EQ(Smoke().scale, 0.0f);
    // Fade 30 + 24 % 21 = 33 frames; growth (25 x 0.1 + 6) / 66; peak 74;
    // colour (115 - 24, 255, 150 - 24).
    EXPECT_EQ(Smoke().userData[CPowderingEffect::kFadeFramesSlot], 33u);
    EXPECT_NEAR(Smoke().speed, 8.5 / 66.0, 1e-6);
    EXPECT_EQ(Smoke().userData[CPowderingEffect::kPeakAlphaSlot], 74u);
    EXPECT_EQ(Smoke().GetArgb() & 0xFFFFFFu, 0x5BFF7Eu);
    // Dust: (3, -(7 + 3), 3), scale 0.5 - 0.1.
    EXPECT_FLOAT_EQ(Dust().userVec.y, -10.0f);
    EXPECT_FLOAT_EQ(Dust().scale, 0.4f);
    EXPECT_EQ(Dust().alpha, 0);
    EXPECT_EQ(Dust().renderFlags, 1);
    EXPECT_EQ(Dust().effectId, 1104);
}

struct PowderFadeCase {
    int32_t frames;
    int32_t smokeAlpha;
    int32_t smokePhase;
    int32_t dustAlpha;
    int32_t dustPhase;
};

TEST_F(PowderingTest, PiecesFadeInAndOutAndRestartWhileTheOwnerExists) {
    ScriptRandom({24});
    m_powder.m_param = 1;
    m_powder.Init();
    // Smoke: 74 / 33 = 2 a frame, peak at frame 37, below 0 at frame 75.
    // Dust: 24 a frame, 264 is held at 254 at frame 11, below 0 at frame 22,
    // where it restarts (and again at frames 44 and 66).
    const std::vector<PowderFadeCase> cases = {
        {1, 2, 0, 24, 0},    {10, 20, 0, 240, 0}, {11, 22, 0, 254, 1}, {12, 24, 0, 230, 1},
        {21, 42, 0, 14, 1},  {22, 44, 0, 0, 0},   {23, 46, 0, 24, 0},  {37, 74, 1, 158, 1},
        {38, 72, 1, 134, 1}, {74, 0, 1, 192, 0},  {75, 0, 0, 216, 0},
    };
    int32_t done = 0;
    for (const PowderFadeCase& c : cases) {
        SCOPED_TRACE(c.frames);
        Run(c.frames - done);
        done = c.frames;
        EXPECT_EQ(Smoke().alpha, c.smokeAlpha);
        EXPECT_EQ(CPowderingEffect::GetPhase(Smoke()), c.smokePhase);
        EXPECT_EQ(Dust().alpha, c.dustAlpha);
        EXPECT_EQ(CPowderingEffect::GetPhase(Dust()), c.dustPhase);
        if (c.frames == 74) {
            // The smoke swelled by its growth every frame and floats 10 above its place.
            EXPECT_NEAR(Smoke().scale, 74.0 * 8.5 / 66.0, 1e-3);
            EXPECT_FLOAT_EQ(Smoke().pos.y, -10.0f);
            EXPECT_FLOAT_EQ(Smoke().pos.z, 103.0f);
            EXPECT_NEAR(Smoke().matrix.m[0][0], Smoke().scale, 1e-5);
        }
        if (c.frames == 21) {
            // The dust sank by 0.04 a frame.
            EXPECT_NEAR(Dust().userVec.y, -10.0 + 21 * 0.04, 1e-4);
            EXPECT_NEAR(Dust().pos.y, Dust().userVec.y, 1e-6);
        }
    }
    // Restarted smoke starts small again.
    EXPECT_FLOAT_EQ(Smoke().scale, 0.0f);
    EXPECT_TRUE(m_powder.IsAlive());
}

TEST_F(PowderingTest, WithoutItsOwnerEveryPieceFadesOutOnceAndTheEffectEnds) {
    ScriptRandom({24});
    m_powder.m_param = 1;
    m_powder.m_ownerId = 4242;  // nobody in the world
    m_powder.Init();
    Run(22);
    EXPECT_EQ(CPowderingEffect::GetPhase(Dust()), 2);
    EXPECT_EQ(Dust().alpha, 0);
    const int32_t dustAge = Dust().age;
    Run(52);
    EXPECT_EQ(Dust().age, dustAge);  // finished pieces stand still
    EXPECT_TRUE(m_powder.IsAlive());
    Run(1);
    EXPECT_EQ(CPowderingEffect::GetPhase(Smoke()), 2);
    EXPECT_FALSE(m_powder.IsAlive());
    m_powder.Render();
    EXPECT_TRUE(DrawFrame().empty());
}

TEST_F(PowderingTest, RenderDrawsTheSmokeFacingTheCamera) {
    ScriptRandom({24});
    m_powder.m_param = 1;
    m_powder.Init();
    m_powder.PlaySound();
    ASSERT_EQ(m_powder.GetEvents().size(), 1u);
    EXPECT_EQ(m_powder.GetEvents()[0].soundName, "effect\\su_cn_powdering.wav");
    Run(1);
    m_powder.Render();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    // The dust sprite files are missing, so only the nine smoke quads are drawn.
    ASSERT_EQ(drawn.size(), 9u);
    EXPECT_EQ(drawn[0].textureId, TextureId(Smoke().texture));
    EXPECT_EQ(drawn[0].vertices[0].diffuse, 0x025BFF7Eu);
    // Corner (-1, 1, 1) scaled by the growth, at (3, -10, 103).
    const auto s = static_cast<float>(8.5 / 66.0);
    ExpectScreenVertex(drawn[0].vertices[0], Projected(3.0f - s, -10.0f + s, 104.0f));
}

// ---- The meteor and the carrots ----

// A game mode that counts the screen shakes it is asked for.
class MeteorShakeRecordingMode : public CGameMode {
public:
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override {
        if (message == kMsgCameraShake) {
            m_shakes.push_back(m_step);
            EXPECT_EQ(value1 | value2 | value3 | value4, 0);
            return 0;
        }
        return CGameMode::SendMsg(message, value1, value2, value3, value4);
    }
    int32_t m_step = 0;
    std::vector<int32_t> m_shakes;
};

class MeteorTest : public MapEffectTest {
protected:
    void SetUp() override {
        MapEffectTest::SetUp();
        ScriptRandom({24});
        m_shakeMode.m_view = &m_view;
        m_shakeMode.m_world = &m_world;
        SetLiveGameMode(&m_shakeMode);
    }
    void TearDown() override {
        CEffectMgr::DestroyInstance();
        SetLiveGameMode(&m_mode);
        m_shakeMode.m_view = nullptr;
        m_shakeMode.m_world = nullptr;
        MapEffectTest::TearDown();
    }
    // The meteor's sprite: an action of three frames of one 8 x 4 layer.
    void WriteMeteorSprite() {
        testkit::SpriteWriter sprite(0x0101);
        sprite.RawImage(8, 4, std::vector<uint8_t>(32, 1));
        sprite.PaletteEntry(1, 200, 100, 50);
        testkit::WriteDiskFile(m_files.HostPath("data\\sprite\\이팩트\\su_cn_meteor\\su_cn_meteor.spr"),
                               sprite.Bytes());
        testkit::ActionFileClip layer;
        layer.clip.spriteIndex = 0;
        layer.clip.colour = {255, 255, 255, 255};
        layer.width = 8;
        layer.height = 4;
        testkit::ActionFileMotion motion;
        motion.clips = {layer};
        testkit::WriteDiskFile(
            m_files.HostPath("data\\sprite\\이팩트\\su_cn_meteor\\su_cn_meteor.act"),
            testkit::ActionWriter(0x0205).Action(std::vector<testkit::ActionFileMotion>(3, motion)).Bytes());
    }

    MeteorShakeRecordingMode m_shakeMode;
};

struct MeteorInitCase {
    int32_t effectId;
    int32_t param;
    std::vector<int32_t> ages;
    int32_t alpha;
    float place;
};

TEST_F(MeteorTest, IdsChooseTheMeteorOrARowOfCarrotsStartedOneAfterAnother) {
    const std::vector<MeteorInitCase> cases = {
        {1106, -1, {0}, 100, 0.0f},
        {1112, -1, {0}, 255, 0.0f},
        // Side 7: -105 / 14 = -7 apart; places 24 % 35 - 17 = 7.
        {1099, 5, {0, -7, -14, -21, -28, -35, -42, -49, -56, -63, -70, -77, -84, -91}, 100, 7.0f},
        // Side 3: -105 / 6 = -17 apart; places 24 % 15 - 7 = 2.
        {1111, 2, {0, -17, -34, -51, -68, -85}, 255, 2.0f},
        // Unknown levels keep side 1: -105 / 2 = -52; places 24 % 5 - 2 = 2.
        {1111, 0, {0, -52}, 255, 2.0f},
    };
    for (const MeteorInitCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        SCOPED_TRACE(c.param);
        CMeteorEffect meteor;
        meteor.m_effectId = c.effectId;
        meteor.m_param = c.param;
        meteor.Init();
        EXPECT_EQ(meteor.m_duration, 9999);
        EXPECT_EQ(meteor.m_shakeFrame, 48);
        ASSERT_EQ(meteor.GetSprites().size(), c.ages.size());
        for (size_t i = 0; i < c.ages.size(); ++i) {
            const CSpriteParticle& sprite = *meteor.GetSprites()[i];
            EXPECT_EQ(sprite.age, c.ages[i]) << i;
            EXPECT_EQ(sprite.index, static_cast<int32_t>(i));
            EXPECT_EQ(sprite.alpha, c.alpha);
            EXPECT_FLOAT_EQ(sprite.userVec.x, c.place);
            EXPECT_FLOAT_EQ(sprite.userVec.z, c.place);
            EXPECT_NE(sprite.flags & CParticle::kFlagLayerColour, 0);
            EXPECT_FLOAT_EQ(sprite.frameDelay, 4.0f);
            EXPECT_FLOAT_EQ(sprite.depthBias, 0.00015f);
            EXPECT_EQ(sprite.endMode, CSpriteParticle::kEndFinish);
            EXPECT_EQ(sprite.renderFlags, 1);
        }
        meteor.Release();
    }
}

TEST_F(MeteorTest, EachCarrotIsPlacedWhenItStartsAndShakesTheScreenOnItsFortyNinthFrame) {
    CMeteorEffect carrots;
    carrots.m_effectId = 1099;
    carrots.m_param = 5;
    carrots.Init();
    carrots.m_pos = C3dVector{1.0f, 0.0f, 100.0f};
    const CSpriteParticle& second = *carrots.GetSprites()[1];
    for (int32_t step = 1; step <= 150; ++step) {
        m_shakeMode.m_step = step;
        carrots.Process();
        if (step == 7) {
            EXPECT_FLOAT_EQ(second.pos.x, 0.0f);  // still waiting
        }
        if (step == 8) {
            EXPECT_FLOAT_EQ(second.pos.x, 8.0f);
        }
    }
    const std::vector<int32_t> expected = {49, 56, 63, 70, 77, 84, 91, 98, 105, 112, 119, 126, 133, 140};
    EXPECT_EQ(m_shakeMode.m_shakes, expected);
    EXPECT_FLOAT_EQ(second.pos.z, 107.0f);
    carrots.Release();
}

TEST_F(MeteorTest, SpritesWhoseFilesAreMissingCountAsPlayed) {
    CMeteorEffect meteor;
    meteor.m_effectId = 1106;
    meteor.Init();
    ASSERT_EQ(meteor.GetSprites().size(), 1u);
    EXPECT_EQ(meteor.GetSprites()[0]->sprite, nullptr);
    EXPECT_FALSE(meteor.IsAlive());
    meteor.Release();
}

TEST_F(MeteorTest, LaunchedMeteorPlaysItsActionOnceAndEnds) {
    WriteMeteorSprite();
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    CEffectMgr& manager = *CEffectMgr::GetInstance();
    auto* meteor = dynamic_cast<CMeteorEffect*>(
        manager.LaunchEffect(CEffectMgr::kNoOwner, 1112, 0.0f, 0.0f, 100.0f, 0, 5, false));
    ASSERT_NE(meteor, nullptr);
    ASSERT_EQ(meteor->GetSprites().size(), 1u);
    ASSERT_NE(meteor->GetSprites()[0]->sprite, nullptr);
    ASSERT_NE(meteor->GetSprites()[0]->action, nullptr);
    // Three action frames of 4 game frames: drawn in frames 1 to 11, finished in frame 12.
    std::vector<size_t> draws;
    for (int32_t frame = 1; frame <= 12; ++frame) {
        manager.ProcessAll();
        EXPECT_TRUE(manager.HasEffect(CEffectMgr::kNoOwner, 1112)) << frame;
        manager.RenderAll();
        draws.push_back(DrawFrame().size());
    }
    const std::vector<size_t> expected = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
    EXPECT_EQ(draws, expected);
    EXPECT_EQ(meteor->GetSprites()[0]->life, -1.0f);
    manager.ProcessAll();
    EXPECT_FALSE(manager.HasEffect(CEffectMgr::kNoOwner, 1112));
}

TEST_F(MeteorTest, LaunchedPowderRunsByItsId) {
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    CEffectMgr& manager = *CEffectMgr::GetInstance();
    auto* powder = dynamic_cast<CPowderingEffect*>(
        manager.LaunchEffect(CEffectMgr::kNoOwner, 1104, 0.0f, 0.0f, 100.0f, 0, 5, false));
    ASSERT_NE(powder, nullptr);
    EXPECT_EQ(powder->GetSmokeQuads().size(), 49u);
    EXPECT_EQ(powder->GetEvents().size(), 1u);
    manager.ProcessAll();
    EXPECT_EQ(powder->GetSmokeQuads()[0]->age, 1);
    manager.RenderAll();
    EXPECT_EQ(DrawFrame().size(), 49u);
}

}  // namespace
