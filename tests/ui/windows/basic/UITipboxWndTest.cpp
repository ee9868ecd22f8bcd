#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "BasicWindowTestSupport.h"
#include "app/ClientInfoConfig.h"
#include "app/SetupSettings.h"
#include "data/CTipBoxMgr.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SettingsStore.h"
#include "support/DiskFiles.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIBmpTextButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/controls/UIListBoxEx.h"
#include "ui/controls/UIStaticText.h"
#include "ui/controls/UITextViewer.h"
#include "ui/windows/basic/UITipboxWnd.h"

namespace {

// Tip 1 has three pages, a path of dots from (0, 100) to (100, 150), a
// blinking marker at (20, 40) and a marker moving from (100, 200) to
// (200, 200) in two seconds; tip 2 a title of 36 bytes, one page and a
// picture in the middle cell; tip 3 is not listed; tip 1000 is listed but
// never picked at random.
constexpr const char* kTipboxTestScript = R"(function main()
  AddTip(1, "Alpha#hidden", 1, "")
  AddPage(1, "first line\\nsecond line")
  AddPage(1, "page two")
  AddPage(1, "page three")
  AddPageEx(1, 6, 0, 0, 100, 100, 150, 0)
  AddPageEx(1, 2, 1, 20, 40, 20, 40, 0)
  AddPageEx(1, 3, 0, 100, 200, 200, 200, 2)
  AddTip(2, "Abcdefghijklmnopqrstuvwxyz0123456789", 1, "유저인터페이스\\tipbox\\pic")
  AddImgcoord(2, 5, 100)
  AddPage(2, "only page")
  AddTip(3, "Gamma", 2, "")
  AddPage(3, "unlisted")
  AddTip(1000, "Omega hidden", 1, "")
  AddPage(1000, "linked")
  return true, "good"
end
)";

constexpr uint32_t kTipboxTestBack = 0x203040;
constexpr uint32_t kTipboxTestNoImage = 0x405060;
constexpr uint32_t kTipboxTestNoResults = 0x806040;
constexpr uint32_t kTipboxTestFound = 0x608040;
constexpr uint32_t kTipboxTestPicture = 0x30A0C0;
constexpr uint32_t kTipboxTestBlinkMarker = 0xC03030;
constexpr uint32_t kTipboxTestBottomBar = 0x505050;
constexpr uint32_t kTipboxTestMovingMarker = 0x00FFFF;

// The tip box on an 800 x 600 screen over the script above, the random
// source picking the first candidate, and a settings store of its own.
class UITipboxWndTest : public basicwindowtest::BasicWindowTest {
protected:
    UITipboxWndTest() {
        testkit::WriteDiskFile(m_client.File("System/tipbox.lua"), kTipboxTestScript);
        EXPECT_TRUE(CTipBoxMgr::CreateInstance());
        EXPECT_TRUE(CTipBoxMgr::GetInstance()->LoadScript());
        WriteInterfaceBitmap("tipbox/TipboxBG.bmp", 480, 320, kTipboxTestBack);
        WriteInterfaceBitmap("tipbox/img_noImage.bmp", 239, 320, kTipboxTestNoImage);
        WriteInterfaceBitmap("tipbox/img_NoSearchResults.bmp", 239, 320, kTipboxTestNoResults);
        WriteInterfaceBitmap("tipbox/img_loading.bmp", 239, 320, kTipboxTestFound);
        WriteInterfaceBitmap("tipbox/pic.bmp", 239, 320, kTipboxTestPicture);
        WriteInterfaceBitmap("tipbox/ico_effect2.bmp", 8, 8, kTipboxTestBlinkMarker);
        WriteInterfaceBitmap("tipbox/ico_effect3.bmp", 8, 8, kTipboxTestMovingMarker);
        WriteInterfaceBitmap("tipbox/ico_effect6.bmp", 4, 4, 0xFFFF00);
        // The text side's frame: all of it left out, the back shows.
        WriteInterfaceBitmap("tipbox/bg_tipbox.bmp", 238, 320, 0xFF00FF);
        WriteInterfaceBitmap("tipbox/btnbar_bottom.bmp", 480, 28, kTipboxTestBottomBar);
        for (const char* arrow :
             {"bt_arrowL_on.bmp", "bt_arrowL_off.bmp", "bt_arrowR_on.bmp", "bt_arrowR_off.bmp"})
            WriteInterfaceBitmap(std::string("tipbox/") + arrow, 16, 16, 0x808080);
        WriteInterfaceBitmap("tipbox/checkBox_check.bmp", 12, 12, 0x00FF00);
        WriteInterfaceBitmap("tipbox/checkBox.bmp", 12, 12, 0xFF0000);
        ResetSetupSettings();
    }
    ~UITipboxWndTest() override {
        g_windowMgr.RemoveAllWindows();
        CTipBoxMgr::DestroyInstance();
        ResetSetupSettings();
    }

    static CTipBoxMgr& Tips() { return *CTipBoxMgr::GetInstance(); }
    static UITipboxWnd* TipBox() {
        return dynamic_cast<UITipboxWnd*>(g_windowMgr.GetWindow(UITipboxWnd::kWindowId));
    }
    static std::vector<std::string> ViewerLines(const UITipboxWnd& box) { return box.m_textViewer->m_items; }
    static bool Enabled(const UIBitmapButton* button) { return !button->m_disabled; }
    std::optional<uint32_t> StoredOption() {
        return platform::ReadDword(m_settings, platform::RegistryRoot::LocalMachine, kProductRegistryKey,
                                   "SHOWTIPSATSTARTUP");
    }
    void Step(double milliseconds) {
        m_tipClock.AdvanceMilliseconds(milliseconds);
        g_windowMgr.ProcessWindows();
    }

    testkit::ManualClock m_tipClock;
    testkit::ScriptedRandom m_random{0};
    platform::MemorySettingsStore m_settings;
    testkit::ScopedServices m_tipServices{
        platform::Services{.clock = &m_tipClock, .random = &m_random, .settings = &m_settings}};
};

TEST_F(UITipboxWndTest, OpensOnARandomListedTipAtItsFirstPage) {
    auto* box = Open<UITipboxWnd>();
    ASSERT_NE(box, nullptr);
    // ((800 - 640) / 2 + 120, 120 x 600 / 480), 480 x 365.
    EXPECT_EQ(box->m_x, 200);
    EXPECT_EQ(box->m_y, 150);
    EXPECT_EQ(box->m_width, 480);
    EXPECT_EQ(box->m_height, 365);
    // The candidates are tips 1 and 2; the random source picks the first.
    EXPECT_EQ(Tips().GetCurrentTip().title, "Alpha#hidden");
    EXPECT_EQ(box->m_titleLines[0]->GetText(), "Alpha");
    EXPECT_EQ(box->m_titleLines[0]->m_isShown, 1);
    EXPECT_EQ(box->m_titleLines[1]->m_isShown, 0);
    // "1" and "/3" centred in 36 pixels from x 426: (36 - 12 - 6) / 2 = 9.
    EXPECT_EQ(box->m_pageNumber->GetText(), "1");
    EXPECT_EQ(box->m_pageCount->GetText(), "/3");
    EXPECT_EQ(box->m_pageNumber->m_x, 435);
    EXPECT_EQ(box->m_pageCount->m_x, 441);
    EXPECT_EQ(box->m_pageCount->m_y, 320);
    EXPECT_FALSE(Enabled(box->m_backArrow));
    EXPECT_TRUE(Enabled(box->m_nextArrow));
    EXPECT_EQ(box->m_resultList->m_isShown, 0);
    EXPECT_EQ(box->m_textViewer->m_y, 70);
    EXPECT_EQ(box->m_textViewer->m_height, 245);
    // The page text comes with the next frame, broken at its line feed.
    EXPECT_TRUE(ViewerLines(*box).empty());
    g_windowMgr.ProcessWindows();
    EXPECT_EQ(ViewerLines(*box), (std::vector<std::string>{"first line", "second line"}));
    // Enter is the search button's: an empty search changes nothing.
    box->SendMsg(nullptr, kWndMsgEnter);
    EXPECT_EQ(box->m_resultList->m_isShown, 0);

    Press(*box, UITipboxWnd::kCloseId);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UITipboxWnd::kWindowId));
}

TEST_F(UITipboxWndTest, TheArrowsStepThroughThePagesAndStopAtBothEnds) {
    auto* box = Open<UITipboxWnd>();
    ASSERT_NE(box, nullptr);
    struct PageStep {
        int32_t button;
        int32_t page;
        bool backEnabled;
        bool nextEnabled;
        const char* firstLine;
    };
    const PageStep steps[] = {
        {UITipboxWnd::kNextId, 1, true, true, "page two"},
        {UITipboxWnd::kNextId, 2, true, false, "page three"},
        {UITipboxWnd::kBackId, 1, true, true, "page two"},
        {UITipboxWnd::kBackId, 0, false, true, "first line"},
    };
    for (const PageStep& step : steps) {
        SCOPED_TRACE(step.page);
        Press(*box, step.button);
        g_windowMgr.ProcessWindows();
        EXPECT_EQ(Tips().GetCurrentPage(), step.page);
        EXPECT_EQ(box->m_pageNumber->GetText(), std::to_string(step.page + 1));
        EXPECT_EQ(Enabled(box->m_backArrow), step.backEnabled);
        EXPECT_EQ(Enabled(box->m_nextArrow), step.nextEnabled);
        ASSERT_FALSE(ViewerLines(*box).empty());
        EXPECT_EQ(ViewerLines(*box)[0], step.firstLine);
    }
}

TEST_F(UITipboxWndTest, ALongTitleTakesTwoLinesAndALonePageLeavesBothArrowsOff) {
    UITipboxWnd::ShowTip(2);
    UITipboxWnd* box = TipBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_titleLines[0]->GetText(), "Abcdefghijklmnopqrstuvwxyz0123");
    EXPECT_EQ(box->m_titleLines[1]->GetText(), "456789");
    EXPECT_EQ(box->m_titleLines[1]->m_isShown, 1);
    // The text moves 20 pixels down and loses 20 in height.
    EXPECT_EQ(box->m_textViewer->m_y, 90);
    EXPECT_EQ(box->m_textViewer->m_height, 225);
    EXPECT_FALSE(Enabled(box->m_backArrow));
    EXPECT_FALSE(Enabled(box->m_nextArrow));
    EXPECT_EQ(box->m_pageCount->GetText(), "/1");
    // Back to a tip of one title line: the text goes up again.
    UITipboxWnd::ShowTip(1000);
    EXPECT_EQ(box->m_titleLines[1]->m_isShown, 0);
    EXPECT_EQ(box->m_textViewer->m_y, 70);
    EXPECT_EQ(box->m_textViewer->m_height, 245);
}

TEST_F(UITipboxWndTest, TheSearchSeesTheHiddenTailButListsTitlesWithoutIt) {
    auto* box = Open<UITipboxWnd>();
    ASSERT_NE(box, nullptr);
    box->m_searchEdit->SetText("hidden");
    box->SendMsg(nullptr, kWndMsgEnter);  // Enter clicks the search button
    ASSERT_EQ(box->m_resultList->m_isShown, 1);
    ASSERT_EQ(box->m_resultList->GetItemCount(), 2);
    EXPECT_EQ(box->m_resultList->GetItemText(0), "Alpha");
    EXPECT_EQ(box->m_resultList->GetItemId(0), 1);
    EXPECT_EQ(box->m_resultList->GetItemText(1), "Omega hidden");
    EXPECT_EQ(box->m_resultList->GetItemId(1), 1000);
    EXPECT_EQ(box->m_backArrow->m_isShown, 0);
    EXPECT_EQ(box->m_nextArrow->m_isShown, 0);
    EXPECT_STREQ(box->m_searchEdit->GetText(), "");
    EXPECT_TRUE(ViewerLines(*box).empty());
    Draw(*box);
    EXPECT_EQ(Pixel(*box, 5, 30) & 0xFFFFFF, kTipboxTestFound);

    // The unlisted tip is never found; nothing found shows its own picture.
    box->m_searchEdit->SetText("Gamma");
    Press(*box, UITipboxWnd::kSearchId);
    EXPECT_EQ(box->m_resultList->m_isShown, 1);
    EXPECT_EQ(box->m_resultList->GetItemCount(), 0);
    Draw(*box);
    EXPECT_EQ(Pixel(*box, 5, 30) & 0xFFFFFF, kTipboxTestNoResults);

    // Choosing a result shows its tip on its first page with the arrows back.
    box->m_searchEdit->SetText("hidden");
    Press(*box, UITipboxWnd::kSearchId);
    box->SendMsg(box->m_resultList, kWndMsgCommand, UITipboxWnd::kResultListId, 1000);
    EXPECT_EQ(Tips().GetCurrentTip().title, "Omega hidden");
    EXPECT_EQ(Tips().GetCurrentPage(), 0);
    EXPECT_EQ(box->m_resultList->m_isShown, 0);
    EXPECT_EQ(box->m_backArrow->m_isShown, 1);
    EXPECT_EQ(box->m_nextArrow->m_isShown, 1);
    EXPECT_FALSE(Enabled(box->m_nextArrow));  // its only page is the last
    g_windowMgr.ProcessWindows();
    EXPECT_EQ(ViewerLines(*box), std::vector<std::string>{"linked"});
}

TEST_F(UITipboxWndTest, TheBoxWritesTheStartUpOptionAtOnce) {
    auto* box = Open<UITipboxWnd>();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->m_showAtStartup, 1);
    // A click on the check box at (9, 347) of the box.
    Click(box->m_x + 9 + 3, box->m_y + 347 + 3);
    EXPECT_EQ(box->m_showAtStartup, 0);
    EXPECT_EQ(GetSetupSettings().showTipsAtStartup, 0);
    EXPECT_EQ(StoredOption(), std::optional<uint32_t>(0));
    m_tipClock.AdvanceMilliseconds(1000);  // no double click
    Click(box->m_x + 9 + 3, box->m_y + 347 + 3);
    EXPECT_EQ(GetSetupSettings().showTipsAtStartup, 1);
    EXPECT_EQ(StoredOption(), std::optional<uint32_t>(1));
}

// The check box's label and the close caption come from the message table,
// in the game's language: the tip of the day's "open at start" (176) and
// the windows' "close" (3045).
TEST_F(UITipboxWndTest, TheCheckBoxAndTheCloseButtonReadTheMessageTable) {
    auto* box = Open<UITipboxWnd>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_startupBox->m_label, windowtest::M(176));
    EXPECT_EQ(box->m_closeButton->m_caption, windowtest::M(3045));
}

TEST_F(UITipboxWndTest, PathDotsAppearOneByOneAndMarkersBlinkAndMove) {
    auto* box = Open<UITipboxWnd>();
    ASSERT_NE(box, nullptr);
    // Kind 6 with 0 dots: five dots, a fifth of the way apart, all hidden.
    ASSERT_EQ(box->m_pathDots.size(), 5u);
    EXPECT_FLOAT_EQ(box->m_pathDots[1].x, 20.0f);
    EXPECT_FLOAT_EQ(box->m_pathDots[1].y, 110.0f);
    EXPECT_FLOAT_EQ(box->m_pathDots[4].x, 80.0f);
    EXPECT_FLOAT_EQ(box->m_pathDots[4].y, 140.0f);
    auto shownDots = [box] {
        size_t shown = 0;
        for (const TipEffectDot& dot : box->m_pathDots) shown += dot.visible;
        return shown;
    };
    EXPECT_EQ(shownDots(), 0u);
    ASSERT_EQ(box->m_effectIcons.size(), 2u);
    const TipEffectIcon& blinking = box->m_effectIcons[0];
    const TipEffectIcon& moving = box->m_effectIcons[1];
    EXPECT_EQ(blinking.visible, 1);

    // Frames every 500 ms: a dot a frame; the blink and the move go by the
    // previous frame's time.
    Step(500);
    EXPECT_EQ(shownDots(), 1u);
    EXPECT_FLOAT_EQ(moving.x, 125.0f);  // 100 pixels in 2 s: 25 in 0.5 s
    Step(500);
    EXPECT_EQ(shownDots(), 2u);
    EXPECT_FLOAT_EQ(moving.x, 150.0f);
    EXPECT_EQ(blinking.visible, 1);
    Step(500);  // 1000 ms after the start: hidden
    EXPECT_EQ(blinking.visible, 0);
    Step(500);  // 500 ms later: shown again
    EXPECT_EQ(blinking.visible, 1);
    EXPECT_EQ(shownDots(), 4u);
    Step(500);  // two seconds after the start the marker starts over
    EXPECT_FLOAT_EQ(moving.x, 100.0f);
    EXPECT_EQ(shownDots(), 5u);
    Step(500);  // every dot was shown: they vanish together
    EXPECT_EQ(shownDots(), 0u);
}

TEST_F(UITipboxWndTest, TheBoxIsDrawnAgainOnlyWhenAMarkerReachesAnotherPixel) {
    auto* box = Open<UITipboxWnd>();
    ASSERT_NE(box, nullptr);
    Step(0);  // the page text arrives
    box->UpdateSurface(0);
    ASSERT_EQ(box->m_needRedraw, 0);
    EXPECT_EQ(Pixel(*box, 100, 200) & 0xFFFFFF, kTipboxTestMovingMarker);

    // The moving marker goes 50 pixels a second from x 100: after 10 ms it is
    // half a pixel on and still drawn at x 100; nothing else shows or hides.
    Step(10);
    EXPECT_EQ(box->m_needRedraw, 0);
    // 20 ms later it is drawn at x 101.
    Step(20);
    EXPECT_EQ(box->m_needRedraw, 1);
    box->UpdateSurface(0);
    EXPECT_EQ(box->m_needRedraw, 0);
    EXPECT_EQ(Pixel(*box, 100, 200) & 0xFFFFFF, kTipboxTestNoImage);
    EXPECT_EQ(Pixel(*box, 108, 200) & 0xFFFFFF, kTipboxTestMovingMarker);
}

TEST_F(UITipboxWndTest, ThePanelShowsTheTipsPictureAndTheVisibleMarkers) {
    auto* box = Open<UITipboxWnd>();
    ASSERT_NE(box, nullptr);
    Draw(*box);
    EXPECT_EQ(Pixel(*box, 5, 30) & 0xFFFFFF, kTipboxTestNoImage);  // tip 1 has no picture
    EXPECT_EQ(Pixel(*box, 22, 42) & 0xFFFFFF, kTipboxTestBlinkMarker);
    EXPECT_EQ(Pixel(*box, 245, 45) & 0xFFFFFF, kTipboxTestBack);  // through the frame of the text side
    EXPECT_EQ(Pixel(*box, 100, 350) & 0xFFFFFF, kTipboxTestBottomBar);

    UITipboxWnd::ShowTip(2);  // a picture in the middle cell at full size lies at (1, 17)
    Draw(*box);
    EXPECT_EQ(Pixel(*box, 1, 17) & 0xFFFFFF, kTipboxTestPicture);
    EXPECT_EQ(Pixel(*box, 239, 336) & 0xFFFFFF, kTipboxTestPicture);
    EXPECT_EQ(Pixel(*box, 22, 42) & 0xFFFFFF, kTipboxTestPicture);  // tip 2 has no markers
}

}  // namespace
