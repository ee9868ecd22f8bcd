/*
 * Opens the tip window over tip files written by each test and follows its index, lines and
 * start-up option as buttons are pressed; the last test covers the tooltip window. The tip store
 * and the setup settings are shared by the whole process, so the fixture resets them before and
 * after every test. A test writes its tips first and opens the window second, and the scripted
 * random source then fixes the starting tip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "BasicWindowTestSupport.h"
#include "app/ClientInfoConfig.h"
#include "app/SetupSettings.h"
#include "data/TipOfTheDayStore.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SettingsStore.h"
#include "support/DiskFiles.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIListBox.h"
#include "ui/controls/UITextViewer.h"
#include "ui/windows/basic/UITipOfTheDayWnd.h"
#include "ui/windows/basic/UIToolTipWnd.h"

namespace {

constexpr uint32_t kDayTipTestLeftEdge = 0x30C030;

// The tip of the day on an 800 x 600 screen; the random source answers 4,
// which picks tip 4 mod count.
class UITipOfTheDayWndTest : public basicwindowtest::BasicWindowTest {
protected:
    // The left edge gets a colour of its own so that a pixel can tell its tiles from the rest of
    // the window.
    UITipOfTheDayWndTest() {
        TipOfTheDayStore::GetInstance().Reset();
        ResetSetupSettings();
        WriteInterfaceBitmap("basic_interface/itemwin_left.bmp", 8, 8, kDayTipTestLeftEdge);
        for (const char* button : {"btn_back", "btn_next", "btn_close"}) {
            for (const char* face : {".bmp", "_a.bmp", "_b.bmp"})
                WriteInterfaceBitmap(std::string(button) + face, 42, 20, 0x808080);
        }
    }
    ~UITipOfTheDayWndTest() override {
        // Windows go first, while the store, the settings and the fixture's services still exist;
        // members are destroyed after this body has run.
        g_windowMgr.RemoveAllWindows();
        TipOfTheDayStore::GetInstance().Reset();
        ResetSetupSettings();
    }

    // A '#' ends a tip and a line feed splits it into lines. Text after the last '#' is no tip:
    // "one a\none b#two#three#dropped" holds three.
    void WriteTips(const std::string& text) {
        testkit::WriteDiskFile(m_client.File("tipOfTheday.txt"), text);
    }
    static std::vector<std::string> Lines(const UITipOfTheDayWnd& window) {
        return window.m_textViewer->m_items;
    }
    // Gives null when no child has the id, and also when the first child with that id is not a
    // bitmap button.
    static UIBitmapButton* Button(const UIWindow& window, int32_t id) {
        for (UIWindow* child : window.GetChildren()) {
            if (child->m_id == id) return dynamic_cast<UIBitmapButton*>(child);
        }
        return nullptr;
    }

    // The random source and the settings store are declared before the services that hold their
    // addresses, so they are built earlier and destroyed later.
    testkit::ScriptedRandom m_random{4};
    platform::MemorySettingsStore m_settings;
    testkit::ScopedServices m_tipServices{platform::Services{.random = &m_random, .settings = &m_settings}};
};

TEST_F(UITipOfTheDayWndTest, StepsThroughTheTipsInARing) {
    WriteTips("one a\none b#two#three#dropped");
    auto* window = Open<UITipOfTheDayWnd>();
    ASSERT_NE(window, nullptr);
    // ((800 - 640) / 2 + 200, 120 x 600 / 480), 280 x 180.
    EXPECT_EQ(window->m_x, 280);
    EXPECT_EQ(window->m_y, 150);
    EXPECT_EQ(window->m_width, 280);
    EXPECT_EQ(window->m_height, 180);
    // 4 mod 3 = 1; every tip starts with the heading, message 175.
    EXPECT_EQ(window->m_tipIndex, 1);
    EXPECT_EQ(Lines(*window), (std::vector<std::string>{"m175", "two"}));
    struct Step {
        int32_t button;
        int32_t index;
        std::vector<std::string> lines;
    };
    // The steps build on each other from index 1: next gives 2, then 3 wraps to 0; back from 0
    // wraps to 2, then gives 1.
    const Step steps[] = {
        {UITipOfTheDayWnd::kNextId, 2, {"m175", "three"}},
        {UITipOfTheDayWnd::kNextId, 0, {"m175", "one a", "one b"}},
        {UITipOfTheDayWnd::kBackId, 2, {"m175", "three"}},
        {UITipOfTheDayWnd::kBackId, 1, {"m175", "two"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.index);
        Press(*window, step.button);
        EXPECT_EQ(window->m_tipIndex, step.index);
        EXPECT_EQ(Lines(*window), step.lines);
    }
    // Enter is the back button.
    window->SendMsg(nullptr, kWndMsgEnter);
    EXPECT_EQ(window->m_tipIndex, 0);
    ASSERT_NE(Button(*window, UITipOfTheDayWnd::kCloseId), nullptr);
    EXPECT_EQ(Button(*window, UITipOfTheDayWnd::kCloseId)->m_toolTip, "/tip");
    Press(*window, UITipOfTheDayWnd::kCloseId);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UITipOfTheDayWnd::kWindowId));
}

TEST_F(UITipOfTheDayWndTest, OneTipStaysAndNoTipsLeaveTheViewerEmpty) {
    WriteTips("only#");
    auto* window = Open<UITipOfTheDayWnd>();
    ASSERT_NE(window, nullptr);
    // With a single tip both directions wrap onto index 0, and the start is 4 mod 1 = 0 as well.
    for (int32_t button : {UITipOfTheDayWnd::kNextId, UITipOfTheDayWnd::kBackId}) {
        Press(*window, button);
        EXPECT_EQ(window->m_tipIndex, 0);
        EXPECT_EQ(Lines(*window), (std::vector<std::string>{"m175", "only"}));
    }
    g_windowMgr.RemoveAllWindows();

    // The store and the file are both cleared, so that neither still holds the tip "only" when the
    // window opens again.
    TipOfTheDayStore::GetInstance().Reset();
    std::remove(m_client.File("tipOfTheday.txt").c_str());
    window = Open<UITipOfTheDayWnd>();
    ASSERT_NE(window, nullptr);
    // Without tips there is no count to wrap by, so both buttons must leave the index at 0; the
    // viewer lacks even the heading.
    Press(*window, UITipOfTheDayWnd::kNextId);
    Press(*window, UITipOfTheDayWnd::kBackId);
    EXPECT_TRUE(Lines(*window).empty());
    EXPECT_EQ(window->m_tipIndex, 0);
}

TEST_F(UITipOfTheDayWndTest, TheCheckBoxWritesTheSharedStartUpOption) {
    WriteTips("tip#");
    auto* window = Open<UITipOfTheDayWnd>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_showAtStartup, 1);
    // The last argument is the new state of the box. The option starts at 1, so a 0 found
    // afterwards was written by this message.
    window->SendMsg(nullptr, kWndMsgCommand, UITipOfTheDayWnd::kStartupBoxId, 0);
    EXPECT_EQ(GetSetupSettings().showTipsAtStartup, 0);
    // Comparing with an optional tells a stored 0 from a value that was never written.
    EXPECT_EQ(platform::ReadDword(m_settings, platform::RegistryRoot::LocalMachine, kProductRegistryKey,
                                  "SHOWTIPSATSTARTUP"),
              std::optional<uint32_t>(0));
}

TEST_F(UITipOfTheDayWndTest, TheLeftEdgeTakesEighteenTilesAtTheDefaultSize) {
    WriteTips("tip#");
    auto* window = Open<UITipOfTheDayWnd>();
    ASSERT_NE(window, nullptr);
    Draw(*window);
    // ceil((180 - 38) / 8) = 18 tiles from y 17: the last covers 153 to 160.
    EXPECT_EQ(Pixel(*window, 2, 19) & 0xFFFFFF, kDayTipTestLeftEdge);
    EXPECT_EQ(Pixel(*window, 2, 159) & 0xFFFFFF, kDayTipTestLeftEdge);
    // The tiles end before y 17 + 18 x 8 = 161, so a nineteenth tile would show at this row.
    EXPECT_NE(Pixel(*window, 2, 162) & 0xFFFFFF, kDayTipTestLeftEdge);
}

TEST_F(UITipOfTheDayWndTest, EveryToolTipRequestMakesAWindowThatClosesItself) {
    UIWindow* first = g_windowMgr.MakeWindow(UIToolTipWnd::kWindowId);
    UIWindow* second = g_windowMgr.MakeWindow(UIToolTipWnd::kWindowId);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Two requests must give two windows, even though the first is still open under the same id.
    EXPECT_NE(first, second);
    auto* tooltip = dynamic_cast<UIToolTipWnd*>(first);
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->m_list->m_items, (std::vector<std::string>{"__________", "**********"}));
    EXPECT_EQ(tooltip->m_list->m_width, 176);
    EXPECT_EQ(tooltip->m_list->m_height, 60);
    first->SendMsg(nullptr, kWndMsgCommand, UIToolTipWnd::kOkId);
    second->SendMsg(nullptr, kWndMsgCommand, UIToolTipWnd::kCancelId);
    // The second window has already been told to close, but it stays valid until the next frame
    // removes it, so it can still take a message.
    second->SendMsg(nullptr, kWndMsgCommand, 171);  // any other id does nothing
    Frame({});  // the input pass removes the windows queued for removal
    const std::vector<UIWindow*>& windows = g_windowMgr.GetWindowList();
    // The search compares addresses without following them, as both windows may be destroyed by
    // now.
    EXPECT_EQ(std::find(windows.begin(), windows.end(), first), windows.end());
    EXPECT_EQ(std::find(windows.begin(), windows.end(), second), windows.end());

    // A window smaller than 44 x 90 still gets a list of 20 x 30.
    UIToolTipWnd small;
    // Created directly rather than through the window manager, which allows a size below both
    // minimums.
    small.Create(40, 80);
    EXPECT_EQ(small.m_list->m_width, 20);
    EXPECT_EQ(small.m_list->m_height, 30);
}

}  // namespace
