#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "../mode/GameModeMapFixture.h"
#include "3dlib/CRenderer.h"
#include "world/CView.h"
#include "world/CWorld.h"
#include "actor/CPc.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CEZ2STRParticle.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CEffectMgr.h"
#include "effect/CFallenAngelEffect.h"
#include "effect/CGravityControlEffect.h"
#include "framework/CSoundMgr.h"
#include "mode/CGameMode.h"
#include "platform/NullSoundMixer.h"
#include "resource/CEZeffectRes.h"
#include "resource/CWave.h"
#include "support/EffectClipWriter.h"
#include "support/GroundAttributeWriter.h"
#include "support/ScopedServices.h"
#include "support/WaveWriter.h"

namespace {

constexpr int32_t kGravityOwnerId = 91;
constexpr int32_t kGravityPlayerId = 2000;
// The owner starts on cell (10, 18), level at height -5; cell (12, 18) is
// level at -8; cell (11, 18) slopes from -5 on its low-x side to -8.
constexpr int32_t kGravityStartCellX = 10;
constexpr int32_t kGravityOtherCellX = 12;
constexpr int32_t kGravityCellY = 18;

// Every primitive in the renderer's lists.
size_t GravityQueuedPrimitives() {
    size_t count = 0;
    for (int32_t list = 0; list < RL_COUNT; ++list) count += g_renderer->GetListSize(RenderListId(list));
    return count;
}

// A 20 x 20 map with the heights above, the clip and the set-down sound,
// the pools, a sound manager over the null mixer, the player at the origin,
// an identity view and the owner character on its start cell.
class CGravityControlEffectTest : public GameModeMapFixture {
protected:
    void SetUp() override {
        GroundFixture::SetUp();
        InitDegreeTables();
        ResetClientStateForTests();
        GetClientState().m_aid = kGravityPlayerId;
        GetClientState().m_isEffectOn = 1;
        SetUpMapServices();
        static CEZeffectRes clipType;
        CResourceCache::GetInstance().RegisterType("str", "texture\\effect\\", &clipType);
        RegisterWaveResType(CResourceCache::GetInstance());
        testkit::GroundAttributeWriter attributes(20, 20);
        attributes.SetCell(kGravityStartCellX, kGravityCellY, {-5.0f, -5.0f, -5.0f, -5.0f}, 0);
        attributes.SetCell(11, kGravityCellY, {-5.0f, -8.0f, -5.0f, -8.0f}, 0);
        attributes.SetCell(kGravityOtherCellX, kGravityCellY, {-8.0f, -8.0f, -8.0f, -8.0f}, 0);
        WriteFlatMap(20, 20, attributes);
        testkit::EffectClipWriter clip;
        clip.SetFrameCount(3).AddLayer().AddLayer({}, {AniClipKey{}, AniClipKey{.frame = 2}});
        WriteDataFile("texture/effect/WL_TELEKINESIS_INTENSE.str", clip.Bytes());
        // Files on disk carry UTF-8 names; the client asks in its own code page.
        WriteDataFile(reinterpret_cast<const char*>(u8"wav/effect/t_공격력.wav"),
                      testkit::PcmWave16(1, 22050, {1000, 2000, 3000, 4000}));
        SoundSetup setup;
        setup.soundMode = CSoundMgr::kMode2D;
        ASSERT_TRUE(CSoundMgr::CreateInstance(setup));
        ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
        LoadWorld(m_mode);
        SetLiveGameMode(&m_mode);
        m_mode.m_view = &m_view;
        if (m_world->GetPlayer() == nullptr) m_world->CreatePlayer();
        m_world->GetPlayer()->m_id = kGravityPlayerId;
        m_world->GetPlayer()->m_pos = C3dVector{};
        m_owner = new CPc();
        m_owner->m_id = kGravityOwnerId;
        m_owner->m_job = 1;
        m_world->AddActor(m_owner);
        PlaceOwnerOnCell(kGravityStartCellX);
    }
    void TearDown() override {
        CEffectMgr::DestroyInstance();
        CEffectMemoryMgr::DestroyInstance();
        m_mode.m_view = nullptr;
        SetLiveGameMode(nullptr);
        TearDownMapServices();
        ResetClientStateForTests();
        CResourceCache::GetInstance().ReleaseAll();
        GroundFixture::TearDown();
    }

    static CEffectMgr& Manager() { return *CEffectMgr::GetInstance(); }
    // The owner on the centre of cell (cellX, 18), at height 0.
    void PlaceOwnerOnCell(int32_t cellX) {
        m_mode.CellToWorld(cellX, kGravityCellY, m_owner->m_pos.x, m_owner->m_pos.z);
        m_owner->m_pos.y = 0.0f;
    }
    CGravityControlEffect* LaunchGravity() {
        return dynamic_cast<CGravityControlEffect*>(Manager().LaunchEffect(
            kGravityOwnerId, 1201, m_owner->m_pos.x, m_owner->m_pos.y, m_owner->m_pos.z, 0, -1, false));
    }

    platform::NullSoundMixer m_mixer;
    testkit::ScopedServices m_sound{platform::Services{.sound = &m_mixer}};
    CGameMode m_mode;
    CView m_view;
    CPc* m_owner = nullptr;
};

TEST_F(CGravityControlEffectTest, TheOwnerRisesHalfAUnitAFrameToTwentyAboveTheGroundUnderIt) {
    CGravityControlEffect* gravity = LaunchGravity();
    ASSERT_NE(gravity, nullptr);
    CEZ2STRParticle* clip = gravity->GetClipParticle();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetClipName(), "WL_TELEKINESIS_INTENSE.str");
    EXPECT_EQ(clip->loopForever, 1);
    EXPECT_EQ(clip->renderFlags, 5);
    EXPECT_EQ(gravity->GetLift(), 0.0f);

    // Frames 1 to 40 on the level cell at -5: the owner floats 0.5 higher
    // each frame; from frame 40 on it stays 20 above the ground. Frame 45
    // moves it to the level cell at -8 and frame 46 to the middle of the
    // slope (-6.5); its height follows the ground there.
    struct GravityFrame {
        int32_t frame;
        int32_t cellX;
        float lift;
        float ownerY;
    };
    const GravityFrame frames[] = {
        {1, kGravityStartCellX, -0.5f, -5.5f},
        {2, kGravityStartCellX, -1.0f, -6.0f},
        {39, kGravityStartCellX, -19.5f, -24.5f},
        {40, kGravityStartCellX, -20.0f, -25.0f},
        {41, kGravityStartCellX, -20.0f, -25.0f},
        {45, kGravityOtherCellX, -20.0f, -28.0f},
        {46, 11, -20.0f, -26.5f},
    };
    int32_t done = 0;
    for (const GravityFrame& expected : frames) {
        SCOPED_TRACE(expected.frame);
        PlaceOwnerOnCell(expected.cellX);
        for (; done < expected.frame; ++done) Manager().ProcessAll();
        EXPECT_FLOAT_EQ(gravity->GetLift(), expected.lift);
        EXPECT_NEAR(m_owner->m_pos.y, expected.ownerY, 1e-4f);
        EXPECT_EQ(clip->age, expected.frame);
        // The clip follows the owner's ground position (the effect's, taken before the lift).
        EXPECT_FLOAT_EQ(clip->pos.x, m_owner->m_pos.x);
        EXPECT_FLOAT_EQ(clip->pos.z, m_owner->m_pos.z);
    }
    // The looping three-frame clip advanced 46 times: 15 plays and one frame.
    EXPECT_EQ(clip->GetClipFrame(), 1);

    // Drawn once a frame while it runs.
    g_renderer->ClearRenderLists();
    Manager().RenderAll();
    EXPECT_EQ(GravityQueuedPrimitives(), 1u);
    g_renderer->ClearRenderLists();
}

TEST_F(CGravityControlEffectTest, RemovedWhileTheOwnerIsThereItSetsTheOwnerDownWithASound) {
    CGravityControlEffect* gravity = LaunchGravity();
    ASSERT_NE(gravity, nullptr);
    CEZ2STRParticle* clip = gravity->GetClipParticle();
    for (int32_t frame = 0; frame < 10; ++frame) Manager().ProcessAll();
    EXPECT_FLOAT_EQ(m_owner->m_pos.y, -10.0f);
    m_mixer.ClearPlayed();
    Manager().RemoveEffect(gravity);
    Manager().FlushDeletes();
    EXPECT_FLOAT_EQ(m_owner->m_pos.y, -5.0f);
    EXPECT_EQ(m_mixer.Played().size(), 1u);
    // The clip is back in its pool.
    CEZ2STRParticle* again = GetEZ2STRParticle(0.0f, 0.0f, 0.0f, 5);
    EXPECT_EQ(again, clip);
    ReleaseParticle(again);
}

TEST_F(CGravityControlEffectTest, AnOwnerThatLeftIsNotSetDownNorHeardButTheClipGoesBack) {
    CGravityControlEffect* gravity = LaunchGravity();
    ASSERT_NE(gravity, nullptr);
    CEZ2STRParticle* clip = gravity->GetClipParticle();
    for (int32_t frame = 0; frame < 4; ++frame) Manager().ProcessAll();
    ASSERT_TRUE(m_world->RemoveActor(kGravityOwnerId));
    m_owner = nullptr;
    m_mixer.ClearPlayed();
    // Processed by hand without the owner: no lift, the clip only ages.
    gravity->Process();
    EXPECT_FLOAT_EQ(gravity->GetLift(), -2.0f);
    EXPECT_EQ(clip->age, 5);
    EXPECT_EQ(clip->GetClipFrame(), 1);  // 4 advances: 3 frames and a restart
    // The manager's next pass ends it.
    Manager().ProcessAll();
    EXPECT_EQ(Manager().GetLiveEffectCount(), 0u);
    Manager().FlushDeletes();
    EXPECT_TRUE(m_mixer.Played().empty());
    CEZ2STRParticle* again = GetEZ2STRParticle(0.0f, 0.0f, 0.0f, 5);
    EXPECT_EQ(again, clip);
    ReleaseParticle(again);
}

TEST_F(CGravityControlEffectTest, WithoutAPooledClipTheOwnerIsNotLiftedAndNothingBreaks) {
    CEffectMemoryMgr::DestroyInstance();  // no pool: no clip
    CGravityControlEffect* gravity = LaunchGravity();
    ASSERT_NE(gravity, nullptr);
    EXPECT_EQ(gravity->GetClipParticle(), nullptr);
    for (int32_t frame = 0; frame < 3; ++frame) Manager().ProcessAll();
    EXPECT_FLOAT_EQ(m_owner->m_pos.y, 0.0f);
    g_renderer->ClearRenderLists();
    Manager().RenderAll();
    EXPECT_EQ(GravityQueuedPrimitives(), 0u);
    Manager().RemoveEffect(gravity);
    Manager().FlushDeletes();
    EXPECT_FLOAT_EQ(m_owner->m_pos.y, -5.0f);  // set down on the ground all the same
    ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
}

// The dash needs a map's cells, which this fixture has: the owner's running
// effect 1140 follows it to the cell (the actor's message handler wires it).
TEST_F(CGravityControlEffectTest, ADashToACellMovesTheOwnersFallenAngelThere) {
    m_view.Reset();  // camera distance 300: raised by 10 + 70 / 16
    m_owner->m_pos.y = -5.0f;
    auto* angel = dynamic_cast<CFallenAngelEffect*>(Manager().LaunchEffect(
        kGravityOwnerId, 1140, m_owner->m_pos.x, m_owner->m_pos.y, m_owner->m_pos.z, 0, -1, false));
    ASSERT_NE(angel, nullptr);
    m_owner->SendMsg(nullptr, 144, kGravityOtherCellX, kGravityCellY, 0, 0);
    float x = 0.0f;
    float z = 0.0f;
    m_mode.CellToWorld(kGravityOtherCellX, kGravityCellY, x, z);
    EXPECT_FLOAT_EQ(angel->m_pos.x, x);
    EXPECT_FLOAT_EQ(angel->m_pos.y, -5.0f + 14.375f);
    EXPECT_FLOAT_EQ(angel->m_pos.z, z);
    ASSERT_NE(angel->GetClipParticle(), nullptr);
    EXPECT_FLOAT_EQ(angel->GetClipParticle()->pos.x, x);
}

}  // namespace
