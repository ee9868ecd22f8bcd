/*
 * Exercises the mini map window from the outside: messages, button presses and clicks go in, and
 * the tests read back child positions, marker lists, pixels and the memo file. The fixture first
 * puts town entries, bitmaps, a grid and a player in place, because the window is opened on top of
 * that state. Most expected places are written as sums over one projection, so a change of scale
 * or origin shows up in many tests at once. Tests that raise a confirm box run their body inside a
 * mode, which supplies the answer while the box is open.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../basic/BasicWindowTestSupport.h"
#include "app/CMode.h"
#include "data/CTownInfoMgr.h"
#include "support/AttrGrid.h"
#include "support/DiskFiles.h"
#include "ui/UIMessageBox.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/windows/chat/UIEditctrlWnd.h"
#include "ui/windows/chat/UIMiniMapWnd.h"
#include "ui/windows/navigation/NaviTestSupport.h"
#include "ui/windows/navigation/NaviWorldBuilder.h"

namespace {

using windowtest::M;
using Point = UIMiniMapWnd::Point;

// A mode that answers every modal box with `answer` while a test body runs.
class MiniMapBoxMode : public CMode {
public:
    // The body runs once, and stopping the host afterwards lets its Run return to the test.
    int Run() override {
        if (body) body();
        g_modeHost.StopRunning();
        return 1;
    }
    // The body is blocked inside the modal box at this point, so the answer has to come from the
    // update. Updates without an open box change nothing, which keeps the count tied to boxes.
    void OnUpdate() override {
        if (!g_windowMgr.IsModalBoxOpen()) return;
        ++boxes;
        g_windowMgr.m_modalAnswer = answer;
    }

    std::function<void()> body;
    int32_t answer = kAnswerYes;
    int32_t boxes = 0;
};

// The three colours differ and carry full alpha, so one pixel compared as a whole value tells
// which kind of marker was drawn there.
constexpr uint32_t kMiniMapPartyColour = 0xFFFF0000;
constexpr uint32_t kMiniMapGuildColour = 0xFF00FF00;
constexpr uint32_t kMiniMapWarpColour = 0xFF0000FF;

// The mini map over a meadow of 256 x 256 cells (2 pixels a cell, cell
// (0, 0) at pixel (2, 531)) with a shop at (6, 5), a warp at (100, 100) and
// an inn at (3, 9); the player stands on (10, 20).
class UIMiniMapWndTest : public basicwindowtest::BasicWindowTest {
protected:
    // The order of the town entries matters: the tests find Shop, Gate and Inn by index 0, 1 and
    // 2, and the icon ids are 1000 plus that index.
    UIMiniMapWndTest() {
        EXPECT_TRUE(CTownInfoMgr::CreateInstance());
        CTownInfoMgr::GetInstance()->AddTownInfo("meadow", "Shop", 6, 5, 0);
        CTownInfoMgr::GetInstance()->AddTownInfo("meadow", "Gate", 100, 100, CTownInfoMgr::kKindWarp);
        CTownInfoMgr::GetInstance()->AddTownInfo("meadow", "Inn", 3, 9, 5);
        WriteInterfaceBitmap("Information/Store.bmp", 12, 12, 0x00FF00);
        WriteInterfaceBitmap("Information/Inn.bmp", 12, 12, 0x0000FF);
        WriteInterfaceBitmap("minimap/Party.bmp", 4, 4, kMiniMapPartyColour);
        WriteInterfaceBitmap("minimap/guild.bmp", 4, 4, kMiniMapGuildColour);
        WriteInterfaceBitmap("minimap/warp.bmp", 4, 4, kMiniMapWarpColour);
        WriteInterfaceBitmap("minimap/memopoint_1.bmp", 8, 8, 0x202020);
        WriteInterfaceBitmap("minimap/Quest_1_2.bmp", 12, 12, 0x303030);
        testkit::DrawAttrGrid(m_grid, std::vector<std::string>(256, std::string(256, '.')));
        m_navi.StandAt("meadow", 10, 20);
        // The player borrows the fixture's grid, so the grid has to stay in place while a window
        // may use it.
        m_navi.player.attr = &m_grid;
        m_world.Map("meadow");
        // The layout is global and a memo click writes into it, so it is reset here to keep one
        // test's values out of the next.
        g_windowMgr.GetWindowLayout().miniMapWnd.SetDefault();
    }
    // Windows go first, while the town manager and the fixture's members still exist; members are
    // destroyed after this body has run.
    ~UIMiniMapWndTest() override {
        g_windowMgr.RemoveAllWindows();
        CTownInfoMgr::DestroyInstance();
    }

    // Declaring this overload hides the base class's Open templates, which the using declaration
    // below brings back.
    UIMiniMapWnd& Open() {
        auto* window = Open<UIMiniMapWnd>();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    using BasicWindowTest::Open;

    // The factory captures the arguments by reference. That holds because Run finishes before this
    // function returns and the factory is removed straight after.
    void InBoxMode(int32_t answer, std::function<void()> body) {
        g_modeHost.SetModeFactory([&](int) -> std::unique_ptr<CMode> {
            auto mode = std::make_unique<MiniMapBoxMode>();
            mode->body = body;
            mode->answer = answer;
            // The host owns the mode, so this pointer is for use inside the body and not after
            // InBoxMode returns.
            m_mode = mode.get();
            return mode;
        });
        g_modeHost.Run(MODE_GAME, "meadow.rsw");
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
    }

    static Point PlaceOf(const UIWindow* window) { return {window->m_x, window->m_y}; }
    std::string MemoFile() const { return testkit::ReadDiskFile(m_client.File("Memo/$$meadow.txt")); }
    void WriteMemoFile(const std::string& text) {
        std::filesystem::create_directories(m_client.File("Memo"));
        testkit::WriteDiskFile(m_client.File("Memo/$$meadow.txt"), text);
    }

    navitest::NaviInstanceScope m_navi;
    // Built from m_navi, so it must stay declared after it; members are initialised in declaration
    // order.
    navitest::NaviWorldBuilder m_world{m_navi.navi};
    C3dAttr m_grid;
    MiniMapBoxMode* m_mode = nullptr;
};

struct MiniMapProjectionCase {
    int32_t width;
    int32_t height;
    float scale;
    float originX;
    float originY;
};

// The longer side is stretched to 512 pixels and the shorter one centred. For 400 x 200 the scale
// is 512 / 400 = 1.28, the height becomes 256, and half of the 256 pixels left over moves originY
// from 531 up to 403.
TEST_F(UIMiniMapWndTest, ProjectionFitsTheMapAndCentresTheShorterSide) {
    const std::vector<MiniMapProjectionCase> cases = {
        {256, 256, 2.0f, 2.0f, 531.0f},
        {400, 200, 1.28f, 2.0f, 403.0f},
        {200, 400, 1.28f, 130.0f, 531.0f},
        {512, 512, 1.0f, 2.0f, 531.0f},
    };
    for (const MiniMapProjectionCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const UIMiniMapWnd::Projection projection = UIMiniMapWnd::ProjectionFor(c.width, c.height);
        EXPECT_FLOAT_EQ(projection.scale, c.scale);
        EXPECT_FLOAT_EQ(projection.originX, c.originX);
        EXPECT_FLOAT_EQ(projection.originY, c.originY);
    }
    // Cell (10, 20) of a 256-cell map with half size 6: (20 - 6 + 2, 531 - 46).
    EXPECT_EQ(UIMiniMapWnd::ProjectionFor(256, 256).Place(10, 20, 6), (Point{16, 485}));
}

TEST_F(UIMiniMapWndTest, TheGamesPositionsPlaceThePlayerAndTheBoss) {
    UIMiniMapWnd& window = Open();
    EXPECT_EQ(window.m_width, 516);
    EXPECT_EQ(window.m_height, 559);
    // The window's right edge lands at 264 + 516 = 780, 20 pixels short of 800.
    EXPECT_EQ(PlaceOf(&window), (Point{800 - 536, 190}));
    ASSERT_NE(window.m_player, nullptr);
    // Until a cell message arrives the player's mark is parked outside the window.
    EXPECT_EQ(PlaceOf(window.m_player), (Point{-100, -100}));
    window.SendMsg(nullptr, UIMiniMapWnd::kMsgPlayerCell, 10, 20);
    // The y axis is flipped: cells count upwards from 531. The player's half size is 13, giving
    // (9, 478); the boss below uses 12, giving (10, 479).
    EXPECT_EQ(PlaceOf(window.m_player), (Point{20 - 13 + 2, 531 - (40 + 13)}));
    window.SendMsg(nullptr, UIMiniMapWnd::kMsgBossCell, 10, 20);
    EXPECT_EQ(PlaceOf(window.m_boss), (Point{20 - 12 + 2, 531 - (40 + 12)}));
}

TEST_F(UIMiniMapWndTest, TownEntriesBecomeIconsAndWarpsBecomeWarpMarkers) {
    UIMiniMapWnd& window = Open();
    // Three entries give two icons. The warp leaves a gap at key 1, so the inn keeps key 2 and id
    // 1002.
    ASSERT_EQ(window.m_townIcons.size(), 2u);
    const UIBitmapButton* shop = window.m_townIcons.at(0);
    const UIBitmapButton* inn = window.m_townIcons.at(2);
    EXPECT_EQ(shop->m_id, 1000);
    EXPECT_EQ(inn->m_id, 1002);
    EXPECT_EQ(shop->m_toolTip, "Shop");
    EXPECT_EQ(PlaceOf(shop), (Point{12 - 6 + 2, 531 - (10 + 6)}));
    EXPECT_EQ(PlaceOf(inn), (Point{6 - 6 + 2, 531 - (18 + 6)}));
    EXPECT_EQ(window.m_markers[UIMiniMapWnd::kWarpMarkers], (std::vector<Point>{{200 - 6 + 2, 531 - 206}}));

    // Box 179 hides the icons where they stand.
    window.m_townBox->SetCheck(0);
    EXPECT_EQ(shop->m_isShown, 0);
    EXPECT_EQ(PlaceOf(shop), (Point{8, 515}));
    window.m_townBox->SetCheck(1);
    EXPECT_EQ(shop->m_isShown, 1);
}

TEST_F(UIMiniMapWndTest, IconAndQuestMarkClicksGuideToTheirCells) {
    navitest::ReplayRecordLog log;
    UIMiniMapWnd& window = Open();
    // The first two numbers choose the bitmap, Quest_1_2.bmp, and the last two are the cell that a
    // click on the mark guides to.
    window.SendMsg(nullptr, UIMiniMapWnd::kMsgAddQuestMark, 1, 2, 30, 40);
    Press(window, 1002);
    Press(window, 2001);
    const std::vector<navitest::GuideStart> starts = log.GuideStarts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].map, "meadow");
    EXPECT_EQ(starts[0].options, 5);
    EXPECT_TRUE(starts[0].hidden);
    EXPECT_EQ(starts[0].id, 1002);
    EXPECT_EQ((Point{starts[0].x, starts[0].y}), (Point{3, 9}));
    EXPECT_EQ((Point{starts[1].x, starts[1].y}), (Point{30, 40}));
}

TEST_F(UIMiniMapWndTest, QuestMarksAreNumberedFrom2001UntilTheyAreCleared) {
    UIMiniMapWnd& window = Open();
    // Each mark takes the next id, so 41 of them run from 2001 to 2041. The map is ordered by id,
    // which makes rbegin the newest.
    for (int32_t i = 0; i < 41; ++i) window.SendMsg(nullptr, UIMiniMapWnd::kMsgAddQuestMark, 1, 2, i, 7);
    ASSERT_EQ(window.m_questMarks.size(), 41u);
    EXPECT_EQ(window.m_questMarks.rbegin()->first, 2041);
    EXPECT_EQ(window.m_questMarks.at(2041)->m_toolTip, M(2752));
    EXPECT_EQ(window.m_questMarks.at(2041)->m_normalBitmap, "유저인터페이스\\minimap\\Quest_1_2.bmp");
    EXPECT_EQ(PlaceOf(window.m_questMarks.at(2001)), (Point{0 - 6 + 2, 531 - (14 + 6)}));

    window.m_questBox->SetCheck(0);
    for (const auto& [id, mark] : window.m_questMarks) EXPECT_EQ(mark->m_isShown, 0);

    // Counted before clearing, so the check below proves that the 41 marks left the window's
    // children too and that the other controls stayed.
    const size_t children = window.GetChildren().size();
    window.SendMsg(nullptr, UIMiniMapWnd::kMsgClearQuestMarks);
    EXPECT_TRUE(window.m_questMarks.empty());
    EXPECT_TRUE(window.m_questMarkCells.empty());
    EXPECT_EQ(window.GetChildren().size(), children - 41);
    window.SendMsg(nullptr, UIMiniMapWnd::kMsgAddQuestMark, 1, 2, 5, 5);
    EXPECT_EQ(window.m_questMarks.begin()->first, 2001);
}

TEST_F(UIMiniMapWndTest, MemberMarkersAreDrawnOnlyAtPositivePlacesAndWhileBox358IsTicked) {
    UIMiniMapWnd& window = Open();
    // A count message fills the list with places parked at (-100, -100); the cell messages then
    // address them by index.
    window.SendMsg(nullptr, UIMiniMapWnd::kMsgMarkerCount, UIMiniMapWnd::kPartyMarkers, 2);
    window.SendMsg(nullptr, UIMiniMapWnd::kMsgMarkerCount, UIMiniMapWnd::kGuildMarkers, 1);
    EXPECT_EQ(window.m_markers[0], (std::vector<Point>{{-100, -100}, {-100, -100}}));
    // Cell (50, 50) lands on (96, 425); cell (2, 50) on x 0, which is not drawn.
    window.SendMsg(nullptr, UIMiniMapWnd::kMsgMarkerCell, UIMiniMapWnd::kPartyMarkers, 0, 50, 50);
    window.SendMsg(nullptr, UIMiniMapWnd::kMsgMarkerCell, UIMiniMapWnd::kPartyMarkers, 1, 2, 50);
    window.SendMsg(nullptr, UIMiniMapWnd::kMsgMarkerCell, UIMiniMapWnd::kGuildMarkers, 0, 2, 60);
    // Warps take half size 8 and are drawn wherever they are.
    window.SendMsg(nullptr, UIMiniMapWnd::kMsgMarkerCount, UIMiniMapWnd::kWarpMarkers, 2);
    window.SendMsg(nullptr, UIMiniMapWnd::kMsgMarkerCell, UIMiniMapWnd::kWarpMarkers, 1, 3, 70);
    EXPECT_EQ(window.m_markers[0][1], (Point{0, 425}));
    EXPECT_EQ(window.m_markers[2][1], (Point{0, 531 - 148}));
    // Out of range: ignored.
    window.SendMsg(nullptr, UIMiniMapWnd::kMsgMarkerCell, 3, 0, 1, 1);
    window.SendMsg(nullptr, UIMiniMapWnd::kMsgMarkerCell, UIMiniMapWnd::kPartyMarkers, 2, 1, 1);
    window.SendMsg(nullptr, UIMiniMapWnd::kMsgMarkerCount, UIMiniMapWnd::kPartyMarkers, -1);
    EXPECT_EQ(window.m_markers[0].size(), 2u);

    Draw(window);
    // Samples one pixel inside the 4 x 4 bitmap whose corner is at (96, 425).
    EXPECT_EQ(Pixel(window, 97, 426), kMiniMapPartyColour);
    EXPECT_NE(Pixel(window, 1, 426), kMiniMapPartyColour);
    EXPECT_EQ(Pixel(window, 1, 531 - 148 + 1), kMiniMapWarpColour);
    EXPECT_EQ(Pixel(window, 1, 531 - 126 + 1), kMiniMapGuildColour);

    // Unticking affects drawing alone: party and guild marks vanish at the next Draw, the warp
    // stays, and the stored places are kept.
    window.m_memberBox->SetCheck(0);
    Draw(window);
    EXPECT_NE(Pixel(window, 97, 426), kMiniMapPartyColour);
    EXPECT_NE(Pixel(window, 1, 531 - 126 + 1), kMiniMapGuildColour);
    EXPECT_EQ(Pixel(window, 1, 531 - 148 + 1), kMiniMapWarpColour);
    EXPECT_EQ(window.m_markers[0][0], (Point{96, 425}));
}

TEST_F(UIMiniMapWndTest, TheMapPictureIsDarkenedAndAMissingOneLeavesTheGreyArea) {
    UIMiniMapWnd& grey = Open();
    Draw(grey);
    EXPECT_EQ(Pixel(grey, 300, 300), 0xFFAAAAAAu);
    // Closing the first window lets the next Open build a new one after the picture has been
    // written. The reference grey is not used past this point.
    g_windowMgr.DeleteWindow(UIMiniMapWnd::kWindowId);

    WriteInterfaceBitmap("map/meadow.bmp", 512, 512, 0xFF6496C8);
    UIMiniMapWnd& pictured = Open();
    Draw(pictured);
    // Each channel of (0x64, 0x96, 0xC8) loses 50.
    EXPECT_EQ(Pixel(pictured, 300, 300), 0xFF326496u);
}

TEST_F(UIMiniMapWndTest, AMemoIsPlacedByAClickWrittenByTheNoteWindowAndShown) {
    UIMiniMapWnd& window = Open();
    Press(window, UIMiniMapWnd::kMemoButtonId);
    EXPECT_EQ(window.m_placingMemo, 1);
    // The title bar and the border do not place it.
    window.OnLBtnDown(100, 10);
    window.OnLBtnDown(1, 200);
    EXPECT_EQ(window.m_placingMemo, 1);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIEditctrlWnd::kWindowId));

    window.OnLBtnDown(100, 200);
    EXPECT_EQ(window.m_placingMemo, 0);
    // The stored place is the click less 6 on both axes: (100, 200) becomes (94, 194). The same
    // numbers later appear in the file and as the button's position.
    EXPECT_EQ(g_windowMgr.GetWindowLayout().miniMapWnd.firstX, 94);
    EXPECT_EQ(g_windowMgr.GetWindowLayout().miniMapWnd.firstY, 194);
    auto* note = dynamic_cast<UIEditctrlWnd*>(g_windowMgr.GetWindow(UIEditctrlWnd::kWindowId));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->m_edit->m_maxLength, 20);

    note->m_edit->SetText("two words");
    Press(*note, UIEditctrlWnd::kOkId);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIEditctrlWnd::kWindowId));
    EXPECT_EQ(MemoFile(), "94\t194\ttwo words\r\n");
    EXPECT_EQ(window.m_memoCount, 1);
    EXPECT_EQ(PlaceOf(window.m_memoButtons[0]), (Point{94, 194}));
    // The text read back from the file carries a leading space, although the file line itself has
    // none.
    EXPECT_EQ(window.m_memoButtons[0]->m_toolTip, " two words");
    EXPECT_EQ(PlaceOf(window.m_memoButtons[1]), (Point{-100, -100}));
}

TEST_F(UIMiniMapWndTest, AMemoNearTheLeftEdgeIsStoredAtZeroAndEndsTheReading) {
    WriteMemoFile("");
    UIMiniMapWnd& window = Open();
    Press(window, UIMiniMapWnd::kMemoButtonId);
    // 5 - 6 would be -1, so x is held at 0. The line is written, but a memo with x 0 stops the
    // reading, and the count stays 0.
    window.OnLBtnDown(5, 200);
    auto* note = dynamic_cast<UIEditctrlWnd*>(g_windowMgr.GetWindow(UIEditctrlWnd::kWindowId));
    ASSERT_NE(note, nullptr);
    note->m_edit->SetText("edge");
    Press(*note, UIEditctrlWnd::kOkId);
    EXPECT_EQ(MemoFile(), "0\t194\tedge\r\n");
    EXPECT_EQ(window.m_memoCount, 0);
}

TEST_F(UIMiniMapWndTest, DeletingAMemoAfterYesRewritesOnlyTheShownMemos) {
    std::string file;
    // Writes 25 memos, five more than the window shows. Memo i stands at (10i, 10i) with the text
    // "m" and i.
    for (int32_t i = 1; i <= 25; ++i) file += std::to_string(10 * i) + "\t" + std::to_string(10 * i) + "\tm" + std::to_string(i) + "\r\n";
    WriteMemoFile(file);
    InBoxMode(kAnswerNo, [&] {
        UIMiniMapWnd& window = Open();
        EXPECT_EQ(window.m_memoCount, 20);
        // Button ids are zero-based from kFirstMemoId, so + 3 is the fourth memo, "m4".
        Press(window, UIMiniMapWnd::kFirstMemoId + 3);
        EXPECT_EQ(m_mode->boxes, 1);
        EXPECT_EQ(MemoFile(), file);
        EXPECT_EQ(window.m_memoCount, 20);
        // The window manager outlives the mode, so the window is closed here and the second run
        // starts with its own.
        g_windowMgr.DeleteWindow(UIMiniMapWnd::kWindowId);
    });
    InBoxMode(kAnswerYes, [&] {
        UIMiniMapWnd& window = Open();
        Press(window, UIMiniMapWnd::kFirstMemoId + 3);
        std::string kept;
        // Memos 21 to 25 were not loaded, so they are absent after the rewrite: 20 shown less one
        // leaves 19 lines. The texts are written as they were read, now with the leading space.
        for (int32_t i = 1; i <= 20; ++i) {
            if (i != 4) kept += std::to_string(10 * i) + "\t" + std::to_string(10 * i) + "\t m" + std::to_string(i) + "\r\n";
        }
        EXPECT_EQ(MemoFile(), kept);
        EXPECT_EQ(window.m_memoCount, 19);
        // The memos after the deleted one move down a place, so "m5" takes over index 3.
        EXPECT_EQ(window.m_memoButtons[3]->m_toolTip, " m5");
    });
}

}  // namespace
