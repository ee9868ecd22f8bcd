#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/C3dMath.h"
#include "3dlib/C3dNode.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTextureCache.h"
#include "world/CWorld.h"
#include "LoginModeHarness.h"
#include "actor/CPlayer.h"
#include "app/SetupSettings.h"
#include "app/StartupRegistration.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CEffectMgr.h"
#include "framework/CSoundMgr.h"
#include "mode/CGameMode.h"
#include "mode/GameSession.h"
#include "platform/RecordingRenderDevice.h"
#include "platform/native/JpegImageCodec.h"
#include "resource/CResourceCache.h"
#include "support/DiskFiles.h"
#include "support/SampleMapBuilder.h"

namespace gamemodetest {

// The generated map: 20 x 20 ground tiles, 40 x 40 attribute cells.
inline constexpr int32_t kMapTiles = 20;
inline constexpr const char* kFirstWorld = "sample.rsw";
// The same map under a second world name.
inline constexpr const char* kSecondWorld = "second.rsw";

// The attribute cell of the own player on the mode's map; (-1, -1) without one.
inline std::pair<int32_t, int32_t> PlayerCell(const CGameMode& mode) {
    if (mode.m_world == nullptr || mode.m_world->GetPlayer() == nullptr) return {-1, -1};
    const CPlayer& player = *mode.m_world->GetPlayer();
    int32_t x = 0;
    int32_t y = 0;
    mode.WorldToCell(player.m_pos.x, player.m_pos.z, x, y);
    return {x, y};
}

// The login fixture with what a map entry needs on top: the device and the
// renderer on a recording device, the resource types of start-up, the
// effect manager, and two generated maps (loose files below "data/"). The
// process-wide state the game mode touches is put back afterwards.
class GameModeFixture : public logintest::LoginModeFixture {
protected:
    GameModeFixture() {
        InitDegreeTables();
        GetC3dDevice().SetCalibrationEnabled(false);
        EXPECT_EQ(GetC3dDevice().Open(m_renderDevices, DisplayModeDesc{640, 480, 32, 0}, 0x6), 0);
        g_renderer = GetC3dDevice().CreateRenderer();
        RegisterStartupTables(CResourceCache::GetInstance());
        EXPECT_TRUE(CEffectMemoryMgr::CreateInstance());
        EXPECT_TRUE(CEffectMgr::CreateInstance());
        m_savedTips = GetSetupSettings().showTipsAtStartup;
        GetSetupSettings().showTipsAtStartup = 0;
        GetGameSession().Clear();
        GetGameSession().firstMapEntered = false;
        // Nobody watches: the fades of a map change are skipped.
        g_modeHost.SetScreenShown(false);
        WriteMaps();
    }

    ~GameModeFixture() override {
        g_windowMgr.RemoveAllWindows();
        SetLiveGameMode(nullptr);
        BakedLightSwitch = true;
        GetGameSession().Clear();
        GetGameSession().firstMapEntered = false;
        GetSetupSettings().showTipsAtStartup = m_savedTips;
        CClientState& state = GetClientState();
        state.m_curMapName.clear();
        state.m_enterPosX = 0;
        state.m_enterPosY = 0;
        state.m_enterDir = 0;
        state.m_playerStartCellX = 0;
        state.m_playerStartCellY = 0;
        state.m_aid = 0;
        state.m_gid = 0;
        state.m_loginCode1 = 0;
        state.m_sex = 0;
        state.m_charSex = 0;
        state.m_serverTimeBase = 0;
        state.m_serverTimeLagCount = 0;
        state.m_connectionTarget = ConnectionTarget{};
        CEffectMgr::DestroyInstance();
        CEffectMemoryMgr::DestroyInstance();
        CSoundMgr::DestroyInstance();
        // Resources let go of their textures first, as the client's shut-down does.
        CResourceCache::GetInstance().ReleaseAll();
        CTextureCache::GetInstance().DeleteAllTextures();
        GetC3dDevice().DeleteRenderer(g_renderer);
        g_renderer = nullptr;
        GetC3dDevice().Release();
        GetC3dDevice().SetCalibrationEnabled(true);
    }

    void WriteMaps() {
        const testkit::SampleMapBuilder builder({.width = kMapTiles, .height = kMapTiles, .modelCount = 2});
        // The map's names are game paths ('\\' between folders, code page 949).
        for (const testkit::SampleMapFile& file : builder.Files()) {
            const std::string bytes(file.bytes.begin(), file.bytes.end());
            testkit::WriteDiskFile(m_files.HostPath("data\\" + file.name), bytes);
            if (file.name == kFirstWorld) WriteDataFile(kSecondWorld, bytes);
        }
    }

    platform::RecordingRenderDeviceFactory m_renderDevices;
    // The map's water frames are JPEG pictures.
    platform::JpegImageCodec m_imageCodec;
    testkit::ScopedServices m_deviceServices{platform::Services{
        .imageCodec = &m_imageCodec, .renderDevices = &m_renderDevices, .codePage = platform::GetServices().codePage}};
    int32_t m_savedTips = 1;
};

}  // namespace gamemodetest
