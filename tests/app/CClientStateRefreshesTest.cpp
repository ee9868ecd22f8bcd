/*
 * Checks when the client state asks windows to redraw, how it reads the map flags of the running
 * game, and which sprites it preloads. The game mode and world belong to the fixture and count as
 * running only after SetLiveGameMode. Window traffic is recorded by m_windows, so tests open the
 * windows they need, call a refresh and compare the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/CWorld.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "resource/CActRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "support/ActionWriter.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"
#include "support/RecordingWindows.h"
#include "support/SpriteWriter.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr int kNewSkillListWnd = 37;

class CClientStateRefreshesTest : public testkit::ClientFolderTest {
protected:
    testkit::RecordingWindows m_windows;
    void SetUp() override {
        ResetClientStateForTests();
        g_windowMgr.ResetStandIns();
        m_mode.m_world = &m_world;
    }
    // The live game mode is cleared first because m_mode is a fixture member and is destroyed soon
    // after this.
    void TearDown() override {
        SetLiveGameMode(nullptr);
        g_windowMgr.ResetStandIns();
        CResourceCache::GetInstance().ReleaseAll();
        ResetClientStateForTests();
    }

    // The player's two gauge pairs (current, maximum).
    void SetGauges(int32_t a, int32_t aMax, int32_t b, int32_t bMax) {
        PlayerStatusBlock& status = GetClientState().m_playerStatus;
        status.m_gaugeA[0] = a;
        status.m_gaugeA[1] = aMax;
        status.m_gaugeB[0] = b;
        status.m_gaugeB[1] = bMax;
    }

    CGameMode m_mode;
    // The world gets the address of m_mode, so m_mode is declared before it and destroyed after
    // it; SetUp adds the pointer back from the mode.
    CWorld m_world{&m_mode};
};

TEST_F(CClientStateRefreshesTest, MapFlagsAreTheLiveWorldsAndZeroOutsideTheGame) {
    m_world.m_isGuildWarMap = 1;
    m_world.m_isBattlegroundMap = 1;
    EXPECT_EQ(GetClientState().IsMapProperty8(), 0);
    EXPECT_EQ(GetClientState().IsMapProperty19(), 0);
    SetLiveGameMode(&m_mode);
    EXPECT_EQ(GetClientState().IsMapProperty8(), 1);
    EXPECT_EQ(GetClientState().IsMapProperty19(), 1);
    // The flag is cleared while the mode is live, so a query that kept the earlier answer would
    // fail.
    m_world.m_isBattlegroundMap = 0;
    EXPECT_EQ(GetClientState().IsMapProperty19(), 0);
    // m_isGuildWarMap is still 1 here; the answer is 0 because the mode has no world to read.
    m_mode.m_world = nullptr;
    EXPECT_EQ(GetClientState().IsMapProperty8(), 0);
}

TEST_F(CClientStateRefreshesTest, BasicInfoWindowIsRedrawnOnlyWithConsistentGauges) {
    struct Case {
        int32_t a, aMax, b, bMax;
        bool redrawn;
    };
    // A current value may equal its maximum, as 0 of 0 does, but 11 of 10 or 21 of 20 in either
    // pair stops the redraw.
    const Case cases[] = {
        {10, 10, 5, 20, true},
        {0, 0, 0, 0, true},
        {11, 10, 5, 20, false},
        {10, 10, 21, 20, false},
    };
    m_windows.Open(UIWindowMgr::kBasicInfoWnd);
    SetLiveGameMode(&m_mode);
    for (const Case& c : cases) {
        m_windows.log.invalidated.clear();
        SetGauges(c.a, c.aMax, c.b, c.bMax);
        GetClientState().RefreshBasicInfoWnd();
        EXPECT_EQ(m_windows.log.invalidated == std::vector<int>{UIWindowMgr::kBasicInfoWnd}, c.redrawn)
            << c.a << "/" << c.aMax << " " << c.b << "/" << c.bMax;
    }
    // The game mode refreshes its own status every time.
    EXPECT_EQ(m_mode.m_statusRefreshCount, 4);
}

TEST_F(CClientStateRefreshesTest, ClosedWindowsAreNotRefreshed) {
    // The gauges are consistent, so only the closed window holds the redraw back. m_mode is not
    // live, which keeps its refresh count at 0.
    SetGauges(1, 1, 1, 1);
    GetClientState().RefreshBasicInfoWnd();
    GetClientState().RefreshWindow113();
    GetClientState().RefreshBasicInfoLayout();
    EXPECT_TRUE(m_windows.log.invalidated.empty());
    EXPECT_TRUE(m_windows.log.messages.empty());
    EXPECT_EQ(g_windowMgr.m_basicInfoLayoutCount, 0);
    EXPECT_EQ(m_mode.m_statusRefreshCount, 0);

    m_windows.Open(113);
    m_windows.Open(125);
    GetClientState().RefreshWindow113();
    GetClientState().RefreshWindow125();
    EXPECT_EQ(m_windows.log.invalidated, (std::vector<int>{113, 125}));
}

TEST_F(CClientStateRefreshesTest, BasicInfoLayoutRebuildsTheSkillWindowAndTheLayout) {
    m_windows.Open(UIWindowMgr::kBasicInfoWnd);
    m_windows.Open(kNewSkillListWnd);
    GetClientState().RefreshBasicInfoLayout();
    ASSERT_EQ(m_windows.log.messages.size(), 1u);
    EXPECT_EQ(m_windows.log.messages[0].windowId, kNewSkillListWnd);
    EXPECT_EQ(m_windows.log.messages[0].message, 60);
    EXPECT_EQ(g_windowMgr.m_basicInfoLayoutCount, 1);
}

TEST_F(CClientStateRefreshesTest, MarkedWindowsAreRedrawnOncePerFrame) {
    g_windowMgr.RenderWallpaper();  // a new frame
    m_windows.Open(UIWindowMgr::kEquipWnd, 0, 0, 0, 0, "equip").fullRedraw = true;
    m_windows.Open(UIWindowMgr::kChatWnd, 0, 0, 0, 0, "chat");
    GetClientState().RedrawMarkedWindows();
    // The second call in the same frame adds nothing, and the chat window stays out because it is
    // not marked.
    GetClientState().RedrawMarkedWindows();
    EXPECT_EQ(m_windows.log.events, std::vector<std::string>{"equip OnFullRedraw"});

    g_windowMgr.RenderWallpaper();
    GetClientState().RedrawMarkedWindows();
    // The log was not cleared, so the second entry is the new frame's redraw; the mark was not set
    // again and still counts.
    EXPECT_EQ(m_windows.log.events, (std::vector<std::string>{"equip OnFullRedraw", "equip OnFullRedraw"}));
}

TEST_F(CClientStateRefreshesTest, CommonSpritesStayLoadedWithAUse) {
    // Static because the cache is given their addresses and TearDown still calls it after the test
    // body has ended.
    static CSprRes spriteType;
    static CActRes actionType;
    CResourceCache::GetInstance().RegisterType("spr", "sprite\\", &spriteType);
    CResourceCache::GetInstance().RegisterType("act", "sprite\\", &actionType);
    testkit::SpriteWriter sprite(0x0200);
    sprite.RawImage(1, 1, {1});
    testkit::ActionWriter action(0x0205);
    action.Action({testkit::ActionFileMotion{}});
    for (const std::string name : {"shadow", "cursors", "이팩트\\숫자"}) {
        testkit::WriteDiskFile(m_files.HostPath("data\\sprite\\" + name + ".spr"), sprite.Bytes());
        testkit::WriteDiskFile(m_files.HostPath("data\\sprite\\" + name + ".act"), action.Bytes());
    }
    GetClientState().PreloadCommonSprites();
    for (const char* name : {"shadow.spr", "shadow.act", "cursors.spr", "cursors.act", "이팩트\\숫자.spr",
                             "이팩트\\숫자.act"}) {
        CRes* resource = CResourceCache::GetInstance().GetRes(name);
        ASSERT_NE(resource, nullptr) << name;
        EXPECT_EQ(resource->GetUseCount(), 1) << name;
    }
    EXPECT_TRUE(BoxTexts().empty());
}

}  // namespace
