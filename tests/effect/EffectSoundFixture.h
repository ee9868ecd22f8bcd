#pragma once

#include <gtest/gtest.h>

#include <string>

#include "3dlib/C3dMath.h"
#include "world/CWorld.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "framework/CSoundMgr.h"
#include "mode/CGameMode.h"
#include "platform/NullSoundMixer.h"
#include "platform/Services.h"
#include "resource/CResourceCache.h"
#include "resource/CWave.h"
#include "support/ClientFolderTest.h"
#include "support/ScopedServices.h"
#include "support/WaveWriter.h"

namespace effectsoundtest {

// A client folder with one short wave file at `wavePath`, a sound manager
// over the null mixer (which records what is played), and a live game mode
// whose world has the player at the origin.
class EffectSoundTest : public testkit::ClientFolderTest {
protected:
    explicit EffectSoundTest(const std::string& wavePath) {
        InitDegreeTables();
        RegisterWaveResType(CResourceCache::GetInstance());
        WriteDataFile(wavePath, testkit::PcmWave16(1, 22050, {1000, 2000, 3000, 4000}));
        SoundSetup setup;
        setup.soundMode = CSoundMgr::kMode2D;
        EXPECT_TRUE(CSoundMgr::CreateInstance(setup));
        ResetClientStateForTests();
        m_savedMode = g_liveGameMode;
        SetLiveGameMode(&m_mode);
        m_mode.m_world = &m_world;
        m_world.CreatePlayer();
    }
    ~EffectSoundTest() override {
        m_world.ClearObjects();
        SetLiveGameMode(m_savedMode);
        CSoundMgr::DestroyInstance();
        CResourceCache::GetInstance().ReleaseAll();
        ResetClientStateForTests();
    }

    size_t SoundsPlayed() const { return m_mixer.Played().size(); }

    platform::NullSoundMixer m_mixer;
    testkit::ScopedServices m_sound{platform::Services{.sound = &m_mixer}};
    CGameMode m_mode;
    CWorld m_world{&m_mode};
    CGameMode* m_savedMode = nullptr;
};

}  // namespace effectsoundtest
