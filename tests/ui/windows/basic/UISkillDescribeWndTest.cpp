/*
 * Drives the skill description box through its show message, with a small Lua script supplying the
 * texts, and checks the resulting lines, sizes and pixels. A test opens the box through the window
 * manager, sends kMsgShowSkill with a skill id, two values and a hover flag, then reads the viewer
 * and the close button. The script is reached through the global client state, so the fixture sets
 * that pointer before a box is opened.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "../../ScreenFixture.h"
#include "../../controls/ControlTestSupport.h"
#include "app/CClientState.h"
#include "script/CLuaBridge.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UITextViewer.h"
#include "ui/windows/basic/UISkillDescribeWnd.h"

namespace {

// Skill 7 has a description of three 40-letter words (three lines in the
// 274-pixel viewer at 6 pixels a letter); skill 8 an empty one. The
// description flag and the job are put into the text of skill 9.
constexpr const char* kDescribeScript = R"(
function GetSkillDescript(job, id, flag)
  if id == 7 then return string.rep("a", 40) .. " " .. string.rep("b", 40) .. " " .. string.rep("c", 40) end
  if id == 8 then return "" end
  if id == 9 then return "job " .. job .. " flag " .. flag end
  error("no such skill")
end
)";

class UISkillDescribeWndTest : public controltest::ControlTest {
protected:
    UISkillDescribeWndTest() {
        ResetClientStateForTests();
        m_bridge.Init();
        EXPECT_EQ(luaL_dostring(m_bridge.GetState(), kDescribeScript), 0);
        GetClientState().m_luaState = &m_bridge;
        GetClientState().m_job = 4008;
    }
    // m_bridge is destroyed after this body ends, so the windows go first and the global pointer
    // is cleared before it could dangle.
    ~UISkillDescribeWndTest() override {
        g_windowMgr.RemoveAllWindows();
        GetClientState().m_luaState = nullptr;
        ResetClientStateForTests();
    }

    static UISkillDescribeWnd* Open() {
        return dynamic_cast<UISkillDescribeWnd*>(g_windowMgr.MakeWindow(UISkillDescribeWnd::kWindowId));
    }

    testkit::ScreenFixture m_screen{800, 600};
    CLuaBridge m_bridge;
};

TEST_F(UISkillDescribeWndTest, TheBoxIsMadeOnceAndItsHeightFollowsTheLines) {
    UISkillDescribeWnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Open(), window);
    EXPECT_EQ(window->m_width, 280);
    // The base x of 185 moves by half the width beyond 640, giving 185 + 80 = 265 here.
    EXPECT_EQ(window->m_x, 185 + (800 - 640) / 2);
    EXPECT_EQ(window->m_lastSkillId, -1);

    EXPECT_EQ(window->SendMsg(nullptr, UISkillDescribeWnd::kMsgShowSkill, 7, 1, 3, 0), 0);
    ASSERT_EQ(window->m_viewer->m_items.size(), 3u);
    // 122 letters in a viewer 274 pixels wide: 45 letters (270 pixels) a line.
    EXPECT_EQ(window->m_viewer->m_items[0].size(), 45u);
    // Lines break by width, not at the spaces: 45 + 45 + 32 = 122. The third starts at index 90,
    // past the second space at 81, so it holds nothing but c's.
    EXPECT_EQ(window->m_viewer->m_items[2], std::string(32, 'c'));
    EXPECT_EQ(window->m_height, 18 * 3 + 10);
    EXPECT_EQ(window->m_viewer->m_height, 18 * 3 + 4);
    EXPECT_EQ(window->m_closeButton->m_x, window->m_width - 14);
    EXPECT_EQ(window->m_closeButton->m_y, 3);
}

TEST_F(UISkillDescribeWndTest, TheSameSkillAgainOnlyPlacesTheCloseButton) {
    UISkillDescribeWnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->SendMsg(nullptr, UISkillDescribeWnd::kMsgShowSkill, 9, 0, 0, 1), 0);
    EXPECT_EQ(window->m_viewer->m_items, (std::vector<std::string>{"job 4008 flag 1"}));
    EXPECT_EQ(window->m_closeButton->m_x, -100);

    // This line is a marker that a refill of the viewer would drop. The repeat returns -1 and
    // keeps it, although the hover flag differs from the first call.
    window->m_viewer->m_items.push_back("kept");
    EXPECT_EQ(window->SendMsg(nullptr, UISkillDescribeWnd::kMsgShowSkill, 9, 0, 0, 0), -1);
    EXPECT_EQ(window->m_viewer->m_items.size(), 2u);
    EXPECT_EQ(window->m_closeButton->m_x, window->m_width - 14);

    // The flag is set only for a hover with both values 0.
    EXPECT_EQ(window->SendMsg(nullptr, UISkillDescribeWnd::kMsgShowSkill, 8, 0, 0, 0), 0);
    // Skill 8 came in between, so skill 9 is no longer the last one shown and its text is fetched
    // again.
    EXPECT_EQ(window->SendMsg(nullptr, UISkillDescribeWnd::kMsgShowSkill, 9, 1, 0, 1), 0);
    EXPECT_EQ(window->m_viewer->m_items, (std::vector<std::string>{"job 4008 flag 0"}));
}

TEST_F(UISkillDescribeWndTest, AFailedScriptCallShowsUnknownSkillAndAnEmptyTextNothing) {
    UISkillDescribeWnd* window = Open();
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, UISkillDescribeWnd::kMsgShowSkill, 8, 0, 0, 0);
    EXPECT_TRUE(window->m_viewer->m_items.empty());
    EXPECT_EQ(window->m_height, 10);

    // Id 50 matches no branch of the script and ends in error(). The fallback text is one line, so
    // the height is 18 + 10 = 28.
    window->SendMsg(nullptr, UISkillDescribeWnd::kMsgShowSkill, 50, 0, 0, 0);
    EXPECT_EQ(window->m_viewer->m_items, (std::vector<std::string>{"Unknown Skill"}));
    EXPECT_EQ(window->m_height, 28);
}

TEST_F(UISkillDescribeWndTest, TheCloseButtonClosesAndAReopenedBoxShowsTheSkillAgain) {
    UISkillDescribeWnd* window = Open();
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, UISkillDescribeWnd::kMsgShowSkill, 9, 0, 0, 0);
    window->SendMsg(nullptr, kWndMsgCommand, kCloseButtonId);
    g_windowMgr.ProcessInput();
    EXPECT_EQ(g_windowMgr.GetWindow(UISkillDescribeWnd::kWindowId), nullptr);

    window = Open();
    ASSERT_NE(window, nullptr);
    // The new box has no last skill yet, so id 9 gives 0 here, where a repeat in the same box
    // gives -1.
    EXPECT_EQ(window->SendMsg(nullptr, UISkillDescribeWnd::kMsgShowSkill, 9, 0, 0, 0), 0);
    EXPECT_EQ(window->m_viewer->m_items, (std::vector<std::string>{"job 4008 flag 0"}));
}

TEST_F(UISkillDescribeWndTest, TheBoxHasOnlyItsTwoOutlinesAroundTheViewer) {
    UISkillDescribeWnd* window = Open();
    ASSERT_NE(window, nullptr);
    Draw(*window);
    // A background fill would replace the key colour at this point, one pixel inside the left
    // edge.
    EXPECT_EQ(Pixel(*window, 1, 10), controltest::kKey);
    EXPECT_EQ(Pixel(*window, 5, 0), 0xC3C3C3u);
    EXPECT_EQ(Pixel(*window, 5, 2), 0xFFFFFFu);
}

}  // namespace
