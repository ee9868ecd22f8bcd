/*
 * Checks the two small windows that follow an actor on the screen: a guild emblem and a marker. A
 * message gives the window an actor id, and each OnProcess looks that id up in the live game
 * mode's world and places the window from the actor's screen position and scale. Without the actor
 * the emblem is parked off screen, while the marker stays put. What is drawn is checked through
 * the back buffer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "data/CGuildMgr.h"
#include "resource/CEmblemRes.h"
#include "resource/CResourceCache.h"
#include "support/DiskFiles.h"
#include "support/EmblemWriter.h"
#include "support/ImageWriter.h"
#include "mode/CGameMode.h"
#include "ui/controls/ControlTestSupport.h"
#include "ui/controls/UIActorMarker.h"

namespace {

using controltest::ControlTest;
using controltest::kKey;

// Does nothing in its own processing, so its screen position changes only when a test sets it. The
// id is the one the windows look it up by.
class StandingActor : public CGameActor {
public:
    explicit StandingActor(uint32_t aid) { m_id = static_cast<int32_t>(aid); }
    bool OnProcess() override { return true; }
};

// A live game mode with a world on an 800 x 600 screen: the emblem steps
// (12, 125) and the marker (6, 125) away from the actor, times its scale.
class UIActorMarkerTest : public ControlTest {
protected:
    // The world is hooked into the mode before the mode goes live, and the guild manager must
    // exist because the tests use its instance directly.
    UIActorMarkerTest() {
        ResetClientStateForTests();
        GetClientState().m_screenWidth = 800;
        GetClientState().m_screenHeight = 600;
        m_mode.m_world = &m_world;
        SetLiveGameMode(&m_mode);
        CGuildMgr::CreateInstance();
        RegisterEmblemResType(CResourceCache::GetInstance());
    }
    // Runs before the members are destroyed, so the global live mode is cleared while the mode and
    // world still exist.
    ~UIActorMarkerTest() override {
        CGuildMgr::DestroyInstance();
        SetLiveGameMode(nullptr);
        m_mode.m_world = nullptr;
        ResetClientStateForTests();
    }

    // The world is given the raw pointer and nothing here deletes it; the reference is for use
    // while the actor is in the world.
    StandingActor& AddActor(uint32_t aid, float x, float y) {
        auto* actor = new StandingActor(aid);
        actor->SetScreenPos(x, y);
        m_world.AddActor(actor);
        return *actor;
    }

    CGameMode m_mode;
    // Declared after the mode whose address it takes, and so destroyed before it.
    CWorld m_world{&m_mode};
};

TEST_F(UIActorMarkerTest, EmblemFollowsItsActorLeavesTheScreenWithoutItAndFollowsVerticalMoves) {
    UIEmblemWnd emblem;
    emblem.SendMsg(nullptr, UIEmblemWnd::kMsgSetActor, 5, 77, 0, 0);
    emblem.OnProcess();  // no actor yet
    EXPECT_EQ(std::vector<int32_t>({emblem.m_x, emblem.m_y}), std::vector<int32_t>({-100, -100}));

    StandingActor& actor = AddActor(5, 300.0f, 400.0f);
    actor.m_screenScale = 0.5f;
    emblem.OnProcess();
    // At scale 0.5 the steps are halved: 300 - 6 = 294 and 400 - 62.5 = 337.5, which is cut to
    // 337.
    EXPECT_EQ(std::vector<int32_t>({emblem.m_x, emblem.m_y}), std::vector<int32_t>({294, 337}));

    actor.SetScreenPos(300.0f, 420.0f);  // vertical move only
    emblem.OnProcess();
    EXPECT_EQ(std::vector<int32_t>({emblem.m_x, emblem.m_y}), std::vector<int32_t>({294, 357}));
    // The emblem of a guild without a known version is not asked for.
    EXPECT_TRUE(CGuildMgr::GetInstance()->GetRequests().GetQueued().empty());
}

TEST_F(UIActorMarkerTest, EmblemComesBackWhenItsActorIsFoundAgain) {
    UIEmblemWnd emblem;
    emblem.SendMsg(nullptr, UIEmblemWnd::kMsgSetActor, 5, 77, 0, 0);
    AddActor(5, 100.0f, 200.0f);
    emblem.OnProcess();
    EXPECT_EQ(emblem.m_x, 88);
    m_world.RemoveActor(5);
    emblem.OnProcess();
    EXPECT_EQ(emblem.m_x, -100);
    // The actor's position equals the last one seen, but the window now stands at -100, so an
    // unchanged position must not keep it from moving back to 100 - 12 = 88 and 200 - 125 = 75.
    AddActor(5, 100.0f, 200.0f);  // same place as last seen
    emblem.OnProcess();
    EXPECT_EQ(std::vector<int32_t>({emblem.m_x, emblem.m_y}), std::vector<int32_t>({88, 75}));
}

// The option takes effect in OnProcess, not when it is set; the frame adds 2 pixels on each side,
// 24 + 4 = 28.
TEST_F(UIActorMarkerTest, EmblemFrameOptionResizesOnTheNextFrame) {
    UIEmblemWnd emblem;
    EXPECT_EQ(emblem.m_width, 24);
    GetClientState().m_emblemFrameOption = 1;
    emblem.OnProcess();
    EXPECT_EQ(std::vector<int32_t>({emblem.m_width, emblem.m_height}), std::vector<int32_t>({28, 28}));
    GetClientState().m_emblemFrameOption = 0;
    emblem.OnProcess();
    EXPECT_EQ(emblem.m_width, 24);
}

TEST_F(UIActorMarkerTest, EmblemDrawsOnlyOnEmblemMapsAndSitsInsideItsFrame) {
    WriteInterfaceBitmap("emblem_frame.bmp", 28, 28, 0xFF404040);
    WriteInterfaceBitmap("guild77.bmp", 24, 24, 0xFF20A020);
    // The version must match the one in the file name built below, or the emblem would not be
    // found on disk.
    CGuildMgr::GetInstance()->SetEmblemVersion(77, 1);
    const std::vector<uint8_t> packed =
        testkit::PackEmblem(testkit::WriteBmp24(24, 24, std::vector<uint32_t>(24 * 24, 0xFF20A020)));
    testkit::WriteDiskFile(m_client.File("_tmpEmblem/" + CGuildMgr::GetInstance()->BuildEmblemFileName(77, 1)),
                           std::string(packed.begin(), packed.end()));
    UIEmblemWnd emblem;
    emblem.SendMsg(nullptr, UIEmblemWnd::kMsgSetActor, 5, 77, 0, 0);
    Draw(emblem);
    EXPECT_EQ(Pixel(emblem, 0, 0), kKey);  // not an emblem map
    m_world.m_isGuildWarMap = 1;
    Draw(emblem);
    EXPECT_EQ(Pixel(emblem, 0, 0), 0xFF20A020u);
    GetClientState().m_emblemFrameOption = 1;
    // Resizes the window to 28 before drawing, so the corner pixel shows the frame and the emblem
    // starts at (2, 2).
    emblem.OnProcess();
    Draw(emblem);
    EXPECT_EQ(Pixel(emblem, 0, 0), 0xFF404040u);
    EXPECT_EQ(Pixel(emblem, 2, 2), 0xFF20A020u);
    // The guild war flag is still set, so this shows that the battleground flag alone is enough to
    // hide the emblem.
    m_world.m_isBattlegroundMap = 1;
    Draw(emblem);
    EXPECT_EQ(Pixel(emblem, 2, 2), kKey);
}

TEST_F(UIActorMarkerTest, EmblemRedrawsForItsOwnGuildsEmblemChangeOnly) {
    UIEmblemWnd emblem;
    emblem.SendMsg(nullptr, UIEmblemWnd::kMsgSetActor, 5, 77, 0, 0);
    // Cleared by hand so that only the messages below can set it again. Their first argument is a
    // guild id, not an actor id as in the message above.
    emblem.m_needRedraw = 0;
    emblem.SendMsg(nullptr, UIEmblemWnd::kMsgEmblemChanged, 78, 0, 0, 0);
    EXPECT_EQ(emblem.m_needRedraw, 0);
    emblem.SendMsg(nullptr, UIEmblemWnd::kMsgEmblemChanged, 77, 0, 0, 0);
    EXPECT_EQ(emblem.m_needRedraw, 1);
}

TEST_F(UIActorMarkerTest, MarkerFollowsItsActorWithTheNarrowerStepAndStaysWithoutIt) {
    WriteInterfaceBitmap(reinterpret_cast<const char*>(u8"전장적표시.bmp"), 24, 24, 0xFFC02020);
    UIWordDisplayWnd marker;
    // A start away from (-100, -100) tells staying in place apart from being parked off screen.
    marker.Move(100, 200);
    marker.SendMsg(nullptr, UIWordDisplayWnd::kMsgSetActor, 6, 0, 0, 0);
    marker.OnProcess();
    EXPECT_EQ(std::vector<int32_t>({marker.m_x, marker.m_y}), std::vector<int32_t>({100, 200}));
    StandingActor& actor = AddActor(6, 300.0f, 400.0f);
    marker.OnProcess();
    // At full scale the place is 300 - 6 = 294 and 400 - 125 = 275.
    EXPECT_EQ(std::vector<int32_t>({marker.m_x, marker.m_y}), std::vector<int32_t>({294, 275}));
    actor.SetScreenPos(300.0f, 300.0f);
    marker.OnProcess();
    EXPECT_EQ(marker.m_y, 175);
    Draw(marker);
    EXPECT_EQ(Pixel(marker, 12, 12), 0xFFC02020u);
}

}  // namespace
