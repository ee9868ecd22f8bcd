#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../ModeCallLog.h"
#include "BasicWindowTestSupport.h"
#include "app/CClientState.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/windows/basic/UISelectCartWnd.h"

namespace {

using basicwindowtest::BasicWindowTest;
using windowtest::M;

class UISelectCartWndTest : public BasicWindowTest {
protected:
    static UISelectCartWnd* OpenAtLevel(int32_t level) {
        GetClientState().m_baseLevel = level;
        return dynamic_cast<UISelectCartWnd*>(g_windowMgr.MakeWindow(95));
    }
    // The style buttons: id -> (x, y).
    static std::map<int32_t, std::pair<int32_t, int32_t>> CartButtons(const UIWindow& window) {
        std::map<int32_t, std::pair<int32_t, int32_t>> buttons;
        for (const UIWindow* child : window.GetChildren()) {
            if (child->m_id >= UISelectCartWnd::kStyleButtonBase)
                buttons[child->m_id] = {child->m_x, child->m_y};
        }
        return buttons;
    }
    static void SendStyles(UIWindow& window, const std::vector<uint8_t>& styles, int32_t value) {
        window.SendMsg(nullptr, UISelectCartWnd::kMsgSetStyles, reinterpret_cast<intptr_t>(styles.data()),
                       static_cast<intptr_t>(styles.size()), value);
    }
};

struct CartLevelCase {
    int32_t level;
    std::vector<int32_t> styles;
    int32_t height;
};

// Style i (1..9) while the level is above 0, 40, 65, 80, 90, 100, 110, 120,
// 130; style 13 above 100; rows of five, 98 pixels each.
TEST_F(UISelectCartWndTest, TheBaseLevelChoosesTheOfferedStylesAndTheRows) {
    const CartLevelCase cases[] = {
        {40, {1}, 98},
        {41, {1, 2}, 98},
        {100, {1, 2, 3, 4, 5}, 98},
        {101, {1, 2, 3, 4, 5, 6, 13}, 196},
        {131, {1, 2, 3, 4, 5, 6, 7, 8, 9, 13}, 196},
    };
    for (const CartLevelCase& c : cases) {
        UISelectCartWnd* window = OpenAtLevel(c.level);
        ASSERT_NE(window, nullptr) << c.level;
        EXPECT_EQ(window->m_styles, c.styles) << c.level;
        EXPECT_EQ(window->m_height, c.height) << c.level;
        EXPECT_EQ(window->m_width, 385);
        EXPECT_EQ(CartButtons(*window).size(), c.styles.size()) << c.level;
        g_windowMgr.RemoveAllWindows();
    }
    // Level 0 offers nothing and keeps the first height.
    UISelectCartWnd* none = OpenAtLevel(0);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->m_styles.empty());
    EXPECT_EQ(none->m_height, 98);
}

// x = (j mod 5) * 70, y = (j / 5) * 82 + 28, then each style's shift.
TEST_F(UISelectCartWndTest, ButtonsSitInRowsOfFiveWithEachStylesShift) {
    UISelectCartWnd* window = OpenAtLevel(1);
    ASSERT_NE(window, nullptr);
    SendStyles(*window, {1, 3, 4, 5, 12, 6, 11, 13, 10, 0, 2}, 0);
    const std::map<int32_t, std::pair<int32_t, int32_t>> expected = {
        {9001, {0, 15}},     // j 0, style 1: y - 13
        {9003, {70, 28}},    // j 1, style 3: unchanged
        {9004, {158, 18}},   // j 2, style 4: x + 18, y - 10
        {9005, {225, 23}},   // j 3, style 5: x + 15, y - 5
        {9012, {280, 5}},    // j 4, style 12: y - 23
        {9006, {13, 110}},   // j 5, style 6: second row, x + 13
        {9011, {86, 97}},    // j 6, style 11: x + 16, y - 13
        {9013, {144, 100}},  // j 7, style 13: x + 4, y - 10
        {9010, {210, 97}},   // j 8, style 10: y - 13
        {9000, {280, 110}},  // j 9, style 0: unchanged
        {9002, {0, 179}},    // j 10, style 2: third row, y - 13
    };
    EXPECT_EQ(CartButtons(*window), expected);
    EXPECT_EQ(window->m_height, 3 * 98);
    for (const UIWindow* child : window->GetChildren()) {
        if (child->m_id < UISelectCartWnd::kStyleButtonBase) continue;
        EXPECT_EQ(child->m_width, 100);
        EXPECT_EQ(child->m_height, 100);
    }
}

TEST_F(UISelectCartWndTest, EachStyleNamesItsSpriteAndActionFile) {
    const std::pair<int32_t, const char*> names[] = {
        {0, "NOTHING_CART"},  {1, "손수레"},    {2, "손수레1"},   {9, "손수레8"}, {10, "선물상자카트"},
        {11, "포링싣은카트"}, {12, "포링카트"}, {13, "마도카트"}, {14, ""},       {-1, ""},
    };
    for (const auto& [style, name] : names)
        EXPECT_EQ(UISelectCartWnd::GetCartSpriteName(style), name) << style;

    UISelectCartWnd* window = OpenAtLevel(1);
    ASSERT_NE(window, nullptr);
    SendStyles(*window, {4}, 0);
    const UISpriteButton* button = nullptr;
    for (UIWindow* child : window->GetChildren()) {
        if (child->m_id == 9004) button = dynamic_cast<UISpriteButton*>(child);
    }
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->m_sprName, "이팩트\\손수레3.spr");
    EXPECT_EQ(button->m_actName, "이팩트\\손수레3.act");
    EXPECT_EQ(button->m_action, 0);
    EXPECT_EQ(button->m_motion, 0);
}

// A click on an offered style asks for it with the server's value and
// closes; a style not offered (after a rebuild) does nothing; Enter and
// Escape do nothing; the close button closes.
TEST_F(UISelectCartWndTest, ChoosingAStyleSendsItWithTheRequestValueAndCloses) {
    uitest::ModeCallLog log;
    uitest::ModeCallLog::Run(MODE_GAME, log, [this] {
        UISelectCartWnd* window = OpenAtLevel(131);
        ASSERT_NE(window, nullptr);
        SendStyles(*window, {3, 10}, 77);
        EXPECT_EQ(window->m_requestValue, 77);
        EXPECT_EQ(window->m_height, 98);
        Press(*window, 9001);
        window->SendMsg(nullptr, kWndMsgEnter);
        window->SendMsg(nullptr, kWndMsgEscape);
        EXPECT_TRUE(g_windowMgr.IsWindowOpen(95));
        Press(*window, 9010);
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(95));

        UISelectCartWnd* plain = OpenAtLevel(50);
        ASSERT_NE(plain, nullptr);
        Press(*plain, 9002);
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(95));

        ASSERT_NE(OpenAtLevel(50), nullptr);
        Press(*g_windowMgr.GetWindow(95), kCloseButtonId);
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(95));
    });
    ASSERT_EQ(log.Messages(), (std::vector<int>{154, 154}));
    EXPECT_EQ(log.calls[0].a1, 10);
    EXPECT_EQ(log.calls[0].a2, 77);
    EXPECT_EQ(log.calls[1].a1, 2);
    EXPECT_EQ(log.calls[1].a2, 0);
}

// Styles the client has no sprite for are left out of the server's list.
TEST_F(UISelectCartWndTest, ServerStylesOutsideTheKnownRangeAreLeftOut) {
    UISelectCartWnd* window = OpenAtLevel(131);
    ASSERT_NE(window, nullptr);
    SendStyles(*window, {0xFF, 5, 14, 0x80}, 0);
    EXPECT_EQ(window->m_styles, (std::vector<int32_t>{5}));
    EXPECT_EQ(CartButtons(*window), (std::map<int32_t, std::pair<int32_t, int32_t>>{{9005, {15, 23}}}));
    // The close button is made again with the new buttons.
    EXPECT_EQ(window->GetChildren().size(), 2u);
    // An empty list keeps the height.
    SendStyles(*window, {}, 0);
    EXPECT_TRUE(window->m_styles.empty());
    EXPECT_EQ(window->m_height, 98);
}

// The title with message 659, the two bottom corners in their own bitmaps.
TEST_F(UISelectCartWndTest, TheWindowDrawsItsTitleAndBottomCorners) {
    WriteInterfaceBitmap("sysboxs_ld.bmp", 10, 8, 0xFFC00000);
    WriteInterfaceBitmap("sysboxs_rd.bmp", 12, 9, 0xFF0000C0);
    UISelectCartWnd* window = OpenAtLevel(41);
    ASSERT_NE(window, nullptr);
    const std::vector<std::string> draws = DrawnTexts(*window);
    EXPECT_TRUE(HasText(draws, M(659)));
    EXPECT_EQ(Pixel(*window, 0, 97) & 0xFFFFFF, 0xC00000u);
    EXPECT_EQ(Pixel(*window, 9, 90) & 0xFFFFFF, 0xC00000u);
    EXPECT_NE(Pixel(*window, 10, 97) & 0xFFFFFF, 0xC00000u);
    EXPECT_NE(Pixel(*window, 0, 89) & 0xFFFFFF, 0xC00000u);
    EXPECT_EQ(Pixel(*window, 384, 97) & 0xFFFFFF, 0x0000C0u);
    EXPECT_EQ(Pixel(*window, 373, 89) & 0xFFFFFF, 0x0000C0u);
    EXPECT_NE(Pixel(*window, 372, 97) & 0xFFFFFF, 0x0000C0u);
}

}  // namespace
