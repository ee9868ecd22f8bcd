// The clan information window, made by the window manager and drawn from
// the clan information manager.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../basic/BasicWindowTestSupport.h"
#include "data/CClanInfoMgr.h"
#include "data/CMapInfoMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/windows/item/UIClanInfoManageWnd.h"

namespace {

using basicwindowtest::BasicWindowTest;
using windowtest::M;

// Window id 237 is the key for making, finding and deleting the clan window in these tests.
constexpr int32_t kClanWnd = 237;
// Each bitmap role has its own opaque colour, so one pixel read back from the window tells which
// file was drawn there.
constexpr uint32_t kEmblemColour = 0xFF2040C0;
constexpr uint32_t kIllustrationColour = 0xFF30A050;
constexpr uint32_t kFallbackColour = 0xFFC08020;

// Each test gets fresh clan and map managers and starts with no clan; a test that needs one calls
// JoinClan before it opens the window.
class UIClanInfoManageWndTest : public BasicWindowTest {
protected:
    // EXPECT is used because googletest's ASSERT macros cannot stand in a constructor. The
    // fallback illustration is written here so that each test finds it on disk.
    UIClanInfoManageWndTest() {
        EXPECT_TRUE(CClanInfoMgr::CreateInstance());
        EXPECT_TRUE(CMapInfoMgr::CreateInstance());
        // The name on disk is UTF-8 whatever the program's own texts are.
        WriteInterfaceBitmap(reinterpret_cast<const char*>(u8"illust/펫_포포링.bmp"), 12, 12,
                             kFallbackColour);
    }
    // The windows go first because they draw from the clan manager; the managers follow in the
    // reverse of the order they were made.
    ~UIClanInfoManageWndTest() override {
        g_windowMgr.RemoveAllWindows();
        CMapInfoMgr::DestroyInstance();
        CClanInfoMgr::DestroyInstance();
    }

    static CClanInfoMgr& Clan() { return *CClanInfoMgr::GetInstance(); }
    // Clan 2 "Lumen" led by Aria, 4 online, at home on prt_fild08.
    static void JoinClan() {
        CClanInfoMgr& clan = Clan();
        clan.m_hasClan = true;
        clan.m_clanId = 2;
        clan.m_clanName = "Lumen";
        clan.m_clanMaster = "Aria";
        // 9 differs from the 1 that opening the window writes, so the test can see the overwrite.
        clan.m_counter1 = 9;
        clan.m_counter2 = 4;
        clan.m_clanText = "prt_fild08.gat";
        // The number in each pair is the kind of relation: 0 is listed from y 157, 1 from y 231.
        // Kind 0 has four names so that the limit of three per kind shows.
        clan.m_relationNames = {{0, "Ally1"}, {1, "Rival1"}, {0, "Ally2"}, {0, "Ally3"}, {0, "Ally4"}};
    }
    // The cast gives null when the manager returns no window or one of another class, so callers
    // assert the result before using it.
    static UIClanInfoManageWnd* Open() {
        return dynamic_cast<UIClanInfoManageWnd*>(g_windowMgr.MakeWindow(kClanWnd));
    }
    static uint32_t Rgb(uint32_t colour) { return colour & 0xFFFFFFu; }
};

// The record counts only if its size is exactly 400 x 317 and its place fits the screen. The last
// case has the right size, but its right edge would be 500 + 400 = 900. A refused record leaves
// the window at (0, 34).
TEST_F(UIClanInfoManageWndTest, TheWindowTakesOnlyASavedPlacementOfItsOwnSize) {
    const struct {
        const char* name;
        PlacementRect saved;
        int32_t x, y;
    } cases[] = {
        {"own size", {40, 60, 400, 317}, 40, 60},
        {"narrower", {10, 20, 300, 317}, 0, 34},
        {"taller", {10, 20, 400, 318}, 0, 34},
        {"off screen", {500, 20, 400, 317}, 0, 34},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_windowMgr.GetWindowLayout().clanWnd.SetRect(c.saved);
        UIClanInfoManageWnd* window = Open();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->m_width, 400);
        EXPECT_EQ(window->m_height, 317);
        EXPECT_EQ(window->m_x, c.x);
        EXPECT_EQ(window->m_y, c.y);
        // Each round needs a window built after its own record is set, so the previous one has to
        // go.
        g_windowMgr.DeleteWindow(kClanWnd);
    }
}

TEST_F(UIClanInfoManageWndTest, AClanShowsItsRecordEmblemIllustrationAndThreeRelatedClansPerKind) {
    JoinClan();
    // The clan stores "prt_fild08.gat" while the name is registered under ".rsw", so "West Field"
    // appears only if the window converts the ending before it asks.
    CMapInfoMgr::GetInstance()->SetDisplayName("prt_fild08.rsw", "West Field", false);
    // The file number is the clan id in two digits: clan 2 reads "02". The bitmaps are written
    // before the window opens, since the emblem is loaded by then.
    WriteInterfaceBitmap("clan_system/clan_emblem02.bmp", 24, 24, kEmblemColour);
    WriteInterfaceBitmap("clan_system/clan_illust02.bmp", 40, 40, kIllustrationColour);
    UIClanInfoManageWnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Clan().m_counter1, 1) << "opening a valid record sets its level value to 1";
    ASSERT_NE(window->m_emblem, nullptr);

    const std::vector<std::string> draws = DrawnTexts(*window);
    for (const std::string& expected :
         {At(M(2357) + " : Lumen", 8, 49), At(M(2356) + " : 1", 8, 65), At(M(2362) + " : Aria", 8, 81),
          At(M(2363) + " : ", 8, 97), At("   4", 138, 97), At(M(2364) + " : West Field", 8, 113),
          At(M(2358), 200, 65), At(M(2359), 200, 139), At(M(2360), 200, 213), At("Ally1", 204, 157),
          At("Ally2", 204, 173), At("Ally3", 204, 189), At("Rival1", 204, 231)}) {
        EXPECT_TRUE(Has(draws, expected)) << expected;
    }
    // Looked for by text alone, so a fourth ally would be caught at whatever place it was drawn.
    EXPECT_FALSE(HasText(draws, "Ally4"));

    // The emblem inside its 26 x 26 box at (279, 64), the illustration at (8, 145).
    EXPECT_EQ(Pixel(*window, 280, 65), kEmblemColour);
    // A 24 pixel emblem in a 26 pixel box leaves a margin of one: it runs from 280 to 280 + 23 =
    // 303 across and from 65 to 88 down.
    EXPECT_EQ(Pixel(*window, 303, 88), kEmblemColour);
    EXPECT_EQ(Pixel(*window, 8, 145), kIllustrationColour);
    // The opposite corner of the 40 x 40 illustration: 8 + 39 = 47 and 145 + 39 = 184.
    EXPECT_EQ(Pixel(*window, 47, 184), kIllustrationColour);
}

TEST_F(UIClanInfoManageWndTest, WithoutAClanNoEmblemLoadsAndTheFallbackIllustrationStandsAt50) {
    Clan().m_counter1 = 9;
    // Emblem 01 is on disk on purpose: the null emblem then comes from having no clan, not from a
    // missing file.
    WriteInterfaceBitmap("clan_system/clan_emblem01.bmp", 24, 24, kEmblemColour);
    UIClanInfoManageWnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_emblem, nullptr);
    EXPECT_EQ(Clan().m_counter1, 9) << "an invalid record is left alone";

    const std::vector<std::string> draws = DrawnTexts(*window);
    EXPECT_TRUE(Has(draws, At(M(2357) + " : ", 8, 49)));
    EXPECT_TRUE(Has(draws, At(M(2356) + " : 9", 8, 65)));
    EXPECT_EQ(Pixel(*window, 50, 145), kFallbackColour);
    // One pixel left of the bitmap, which pins its left edge to exactly 50.
    EXPECT_NE(Pixel(*window, 49, 145), kFallbackColour);
    EXPECT_NE(Pixel(*window, 285, 70), kEmblemColour);
}

TEST_F(UIClanInfoManageWndTest, AMissingEmblemOrIllustrationFallsBack) {
    JoinClan();
    // No emblem or illustration is written for number 7, so the window must turn to emblem 01 and
    // to the fallback illustration.
    Clan().m_clanId = 7;
    WriteInterfaceBitmap("clan_system/clan_emblem01.bmp", 24, 24, kEmblemColour);
    UIClanInfoManageWnd* window = Open();
    ASSERT_NE(window, nullptr);
    Draw(*window);
    EXPECT_EQ(Pixel(*window, 285, 70), kEmblemColour);
    // With a clan the fallback illustration stands at x 8, not at the 50 used without one.
    EXPECT_EQ(Pixel(*window, 8, 145), kFallbackColour);
}

TEST_F(UIClanInfoManageWndTest, MapNamesTurnTheirFirstGatIntoRswBeforeTheLookUp) {
    // Only the first ".gat" is changed, and only when something stands before it: "a.gat.gat"
    // becomes "a.rsw.gat", while ".gat" stays whole.
    const struct {
        const char* stored;
        const char* looked;
    } cases[] = {{"prt_fild08.gat", "prt_fild08.rsw"},
                 {"harbor", "harbor"},
                 {".gat", ".gat"},
                 {"a.gat.gat", "a.rsw.gat"},
                 {"", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(UIClanInfoManageWnd::MapTableName(c.stored), c.looked) << c.stored;
    }
    JoinClan();
    // A name without ".gat" reaches the map table unchanged, checked here through the window's own
    // text.
    Clan().m_clanText = "harbor";
    CMapInfoMgr::GetInstance()->SetDisplayName("harbor", "Harbor Town", false);
    UIClanInfoManageWnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Has(DrawnTexts(*window), At(M(2364) + " : Harbor Town", 8, 113)));
}

TEST_F(UIClanInfoManageWndTest, ChangedClanDataReloadsTheEmblemAndCloseShutsTheWindow) {
    WriteInterfaceBitmap("clan_system/clan_emblem02.bmp", 24, 24, kEmblemColour);
    UIClanInfoManageWnd* window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->m_emblem, nullptr);
    JoinClan();
    // Joining only changes the manager's data; the open window picks up the new emblem when this
    // message arrives.
    window->SendMsg(nullptr, UIClanWnd::kMsgRefresh);
    EXPECT_NE(window->m_emblem, nullptr);
    Draw(*window);
    EXPECT_EQ(Pixel(*window, 285, 70), kEmblemColour);

    // Closing comes last because the window pointer must not be used afterwards.
    Press(*window, UIClanInfoManageWnd::kCloseId);
    EXPECT_EQ(g_windowMgr.GetWindow(kClanWnd), nullptr);
}

}  // namespace
