#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/CRenderer.h"
#include "world/CView.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CSpriteParticle.h"
#include "mode/CGameMode.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"
#include "resource/CSprRes.h"
#include "support/ActionWriter.h"
#include "support/SpriteFilesFixture.h"
#include "support/SpriteWriter.h"

namespace {

constexpr int32_t kSpriteParticleFrames = 3;
constexpr uint32_t kSpriteParticleOwnBlend = RPF_SORTED | RPF_OWNBLEND;  // 5: listed in RL_CUSTOM

// An action of three frames, each with an 8 x 4 layer of colour
// (10, 20, 30, 128), a layer without an image and a second 8 x 4 layer; a
// game mode with an identity view (camera at the origin, yaw and pitch 0).
class SpriteParticleTest : public testkit::SpriteFilesFixture {
protected:
    void SetUp() override {
        SpriteFilesFixture::SetUp();
        testkit::SpriteWriter sprite(0x0101);
        sprite.RawImage(8, 4, std::vector<uint8_t>(32, 1));
        sprite.PaletteEntry(1, 200, 100, 50);
        WriteData("sprite/ptcdraw.spr", sprite.Bytes());
        testkit::ActionFileClip drawn;
        drawn.clip.spriteIndex = 0;
        drawn.clip.colour = {10, 20, 30, 128};
        drawn.width = 8;
        drawn.height = 4;
        testkit::ActionFileClip empty;
        empty.clip.spriteIndex = -1;
        testkit::ActionFileMotion motion;
        motion.clips = {drawn, empty, drawn};
        WriteData(
            "sprite/ptcdraw.act",
            testkit::ActionWriter(0x0205).Action(std::vector<testkit::ActionFileMotion>(3, motion)).Bytes());
        m_mode.m_view = &m_view;
        SetLiveGameMode(&m_mode);
        m_particle.SetSprite("ptcdraw.spr");
        m_particle.SetAction("ptcdraw.act");
        ASSERT_NE(m_particle.sprite, nullptr);
        ASSERT_NE(m_particle.action, nullptr);
        ASSERT_EQ(m_particle.action->GetMotionCount(0), kSpriteParticleFrames);
    }
    void TearDown() override {
        m_particle.sprite->Release();
        m_particle.action->Release();
        SetLiveGameMode(nullptr);
        m_mode.m_view = nullptr;
        SpriteFilesFixture::TearDown();
    }

    size_t Drawn(RenderListId list) const { return g_renderer->GetListSize(list); }

    CView m_view;
    CGameMode m_mode;
    CSpriteParticle m_particle{0.0f, 0.0f, 100.0f, static_cast<int32_t>(kSpriteParticleOwnBlend)};
};

TEST_F(SpriteParticleTest, FrameDelayAdvancesAtMultiplesOfTheDelayAndLoops) {
    m_particle.frameDelay = 3.0f;
    // The frame after a render at each age: advances at 3, 6, 9 (looping to 0 after the third frame).
    const int32_t expectedFrames[] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 0, 0};
    for (int32_t age = 0; age < static_cast<int32_t>(std::size(expectedFrames)); ++age) {
        m_particle.age = age;
        m_particle.Render();
        EXPECT_EQ(m_particle.frame, expectedFrames[age]) << "age " << age;
    }
}

TEST_F(SpriteParticleTest, EndModesAfterTheLastFrame) {
    struct EndModeCase {
        int32_t endMode;
        int32_t frameAfter;
        float lifeAfter;
        size_t drawnQuads;  // two layers have images
    };
    const EndModeCase cases[] = {
        {CSpriteParticle::kEndLoop, 0, 0.0f, 2},
        {CSpriteParticle::kEndFinish, kSpriteParticleFrames, -1.0f, 0},
        {CSpriteParticle::kEndHold, kSpriteParticleFrames - 1, 0.0f, 2},
        {CSpriteParticle::kEndFrozen, kSpriteParticleFrames - 1, 0.0f, 2},
    };
    for (const EndModeCase& test : cases) {
        g_renderer->ClearRenderLists();
        m_particle.endMode = test.endMode;
        m_particle.frame = kSpriteParticleFrames - 1;  // the last frame; delay 0 advances every call
        m_particle.life = 0.0f;
        m_particle.Render();
        EXPECT_EQ(m_particle.frame, test.frameAfter) << "end mode " << test.endMode;
        EXPECT_EQ(m_particle.life, test.lifeAfter) << "end mode " << test.endMode;
        EXPECT_EQ(Drawn(RL_CUSTOM), test.drawnQuads) << "end mode " << test.endMode;
    }
}

TEST_F(SpriteParticleTest, LayersArePlacedByTheirScaleAndSortForwardByIndex) {
    m_particle.endMode = CSpriteParticle::kEndFrozen;
    m_particle.Render();
    ASSERT_EQ(Drawn(RL_CUSTOM), 2u);
    const RPRIM* first = g_renderer->GetListEntry(RL_CUSTOM, 0);
    const RPRIM* second = g_renderer->GetListEntry(RL_CUSTOM, 1);
    const CSprClip& clip = m_particle.action->GetMotion(0, 0).GetClip(0);

    // The layer's world size: S / (scale x 1/w) with S = scale x 1/w / 7, so k = 1/7 per pixel.
    const float k = 1.0f / 7.0f;
    const float halfWidth = 4.0f;
    const float halfHeight = 2.0f;
    const float projection = 240.0f / std::tan(0.13089966773986816f);
    const float corner[4][2] = {{-1.0f, 1.0f}, {1.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}};
    for (int32_t i = 0; i < 4; ++i) {
        const float x = corner[i][0] * halfWidth * k + (static_cast<float>(clip.x) + halfWidth) * k;
        const float y = corner[i][1] * halfHeight * k + (static_cast<float>(clip.y) + halfHeight) * k;
        const float z = 101.0f;  // the corners' z of 1 plus the particle's 100
        EXPECT_NEAR(first->vertices[i].x, x / z * projection + 320.0f, 0.01f);
        EXPECT_NEAR(first->vertices[i].y, y / z * projection + 240.0f, 0.01f);
        EXPECT_NEAR(first->vertices[i].rhw, 1.0f / z, 1e-7f);
        // Layer 2 (the third clip) sorts 2 x 0.00001 further forward.
        EXPECT_NEAR(second->vertices[i].rhw, 1.0f / z + 0.00002f, 1e-7f);
        EXPECT_NEAR(second->vertices[i].z, CalcProjectedZ(1.0f / z + 0.00002f), 1e-6f);
        EXPECT_EQ(first->vertices[i].diffuse, 0xFFFFFFFFu);
    }
    EXPECT_EQ(first->srcBlend, 5u);
    EXPECT_EQ(first->destBlend, 2u);  // render flags 5: additive
}

TEST_F(SpriteParticleTest, LayerColourRuleTakesTheLayersColourAndModulatesTheAlpha) {
    m_particle.endMode = CSpriteParticle::kEndFrozen;
    m_particle.renderFlags = RPF_SORTED;
    m_particle.alpha = 200;
    m_particle.flags = CParticle::kFlagLayerColour;
    m_particle.Render();
    ASSERT_EQ(Drawn(RL_ALPHA), 2u);
    const RPRIM* prim = g_renderer->GetListEntry(RL_ALPHA, 0);
    // 200 / 255 x 128 / 255 x 255 = 100.4, truncated.
    EXPECT_EQ(prim->vertices[0].diffuse, 0x640A141Eu);
    EXPECT_EQ(prim->destBlend, 6u);
}

TEST_F(SpriteParticleTest, WithoutSpriteOrActionNothingAdvances) {
    CSpriteParticle bare(0.0f, 0.0f, 100.0f, static_cast<int32_t>(kSpriteParticleOwnBlend));
    bare.Render();
    EXPECT_EQ(bare.frame, 0);
    EXPECT_EQ(Drawn(RL_CUSTOM), 0u);
}

// A pooled particle that plays a sprite again and again holds one use of the
// sprite and the action at most, however often the pool hands it out.
TEST_F(SpriteParticleTest, ThePoolGivesBackTheUsesOfAReusedParticle) {
    ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
    CSprRes* sprite = m_particle.sprite;
    CActRes* action = m_particle.action;
    ASSERT_EQ(sprite->GetUseCount(), 1);
    for (int round = 0; round < 5; ++round) {
        CSpriteParticle* pooled = GetSpriteParticle(0.0f, 0.0f, 0.0f, 0);
        ASSERT_NE(pooled, nullptr);
        EXPECT_EQ(pooled->sprite, nullptr) << "round " << round;
        EXPECT_EQ(sprite->GetUseCount(), 1) << "round " << round;
        EXPECT_EQ(action->GetUseCount(), 1) << "round " << round;
        pooled->SetSprite("ptcdraw.spr");
        pooled->SetAction("ptcdraw.act");
        EXPECT_EQ(sprite->GetUseCount(), 2);
        EXPECT_EQ(action->GetUseCount(), 2);
        ReleaseParticle(pooled);
    }
    CEffectMemoryMgr::DestroyInstance();
}

}  // namespace
