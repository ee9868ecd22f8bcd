#include <gtest/gtest.h>

#include "3dlib/C3dMath.h"
#include "3dlib/CWorld.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CEffect.h"
#include "framework/CSoundMgr.h"
#include "mode/CGameMode.h"
#include "platform/NullSoundMixer.h"
#include "platform/Services.h"
#include "resource/CResourceCache.h"
#include "resource/CWave.h"
#include "support/ClientFolderTest.h"
#include "support/ScopedServices.h"
#include "support/WaveWriter.h"

namespace {

// A world whose player stands at (10, 0, 20), a sound manager over the null
// mixer and one wave file.
class EffectSoundEventTest : public testkit::ClientFolderTest {
protected:
    EffectSoundEventTest() {
        InitDegreeTables();
        RegisterWaveResType(CResourceCache::GetInstance());
        WriteDataFile("wav/hit.wav", testkit::PcmWave16(1, 22050, {1000, 2000, 3000, 4000}));
        SoundSetup setup;
        setup.soundMode = CSoundMgr::kMode2D;
        EXPECT_TRUE(CSoundMgr::CreateInstance(setup));
        ResetClientStateForTests();
        m_savedMode = g_liveGameMode;
        g_liveGameMode = &m_mode;
        m_mode.m_world = &m_world;
        m_world.CreatePlayer();
        m_world.GetPlayer()->m_pos = C3dVector{10.0f, 0.0f, 20.0f};
    }
    ~EffectSoundEventTest() override {
        m_world.ClearObjects();
        g_liveGameMode = m_savedMode;
        CSoundMgr::DestroyInstance();
        CResourceCache::GetInstance().ReleaseAll();
        ResetClientStateForTests();
    }

    platform::NullSoundMixer m_mixer;
    testkit::ScopedServices m_sound{platform::Services{.sound = &m_mixer}};
    CGameMode m_mode;
    CWorld m_world{&m_mode};
    CGameMode* m_savedMode = nullptr;
};

TEST_F(EffectSoundEventTest, ASoundEventPlaysInItsFrameAndNotWhileTheEffectIsFrozen) {
    CEffect near(-1);
    near.m_pos = C3dVector{15.0f, 0.0f, 20.0f};
    near.AddEvent(CEffectEvent::kKindSound, "hit.wav", 1, 2.0f);
    near.Update(0);
    EXPECT_TRUE(m_mixer.Played().empty());  // frame 0
    near.Update(0);
    EXPECT_EQ(m_mixer.Played().size(), 1u);
    near.Update(0);
    EXPECT_EQ(m_mixer.Played().size(), 1u);

    CEffect far(-1);
    far.m_pos = C3dVector{10.0f, 0.0f, 150.0f};
    far.AddEvent(CEffectEvent::kKindSound, "hit.wav", 0, 0.0f);
    far.Update(0);
    EXPECT_EQ(m_mixer.Played().size(), 1u);
}

}  // namespace
