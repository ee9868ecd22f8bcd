#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "InputWindowTestSupport.h"
#include "app/CModeHost.h"
#include "support/InterfaceBitmaps.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/basic/UIMenuWnd.h"

namespace {

using inputwndtest::ModeRequest;

constexpr uint32_t kMenuChipBorder = 0xFF203040;     // chip (6, 6)
constexpr uint32_t kMenuChipInside = 0xFFE0E8F0;     // chip (2, 2)
constexpr uint32_t kMenuChipHover = 0xFF90B0D0;      // chip (6, 2)
constexpr uint32_t kMenuChipSeparator = 0xFF705030;  // chip (14, 6)
constexpr int32_t kMenuTargetId = 77;

// A window that notes the item indexes a menu reports to it.
class MenuTargetWnd : public UIFrameWnd {
public:
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t a4) override {
        if (message == UIMenuWnd::kMsgChosen) chosen.push_back(static_cast<int32_t>(a1));
        return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
    std::vector<int32_t> chosen;
};

class UIMenuWndTest : public inputwndtest::InputWindowTest {
protected:
    UIMenuWndTest() {
        WriteDataFile(testkit::InterfaceBitmapDataPath("colorchip.bmp"),
                      testkit::ColorChipFile({{6, 6, kMenuChipBorder},
                                              {2, 2, kMenuChipInside},
                                              {6, 2, kMenuChipHover},
                                              {14, 6, kMenuChipSeparator}}));
    }

    // The menu the way its openers fill it: items, separators ("-"), the
    // target, the layout and the move to (x, y).
    static UIMenuWnd* OpenMenu(const std::vector<std::string>& entries, int32_t x, int32_t y,
                               int32_t target = UIMenuWnd::kTargetGameMode) {
        auto* menu = OpenWindow<UIMenuWnd>();
        if (menu == nullptr) return nullptr;
        for (const std::string& entry : entries) {
            if (entry == "-") {
                menu->SendMsg(nullptr, UIMenuWnd::kMsgAddSeparator);
            } else {
                menu->SendMsg(nullptr, UIMenuWnd::kMsgAddItem, reinterpret_cast<intptr_t>(entry.c_str()));
            }
        }
        if (target != UIMenuWnd::kTargetGameMode) menu->SendMsg(nullptr, UIMenuWnd::kMsgSetTarget, target);
        menu->SendMsg(nullptr, UIMenuWnd::kMsgLayout);
        menu->Move(x, y);
        return menu;
    }
    // A left click at the menu's point (x, y).
    void ClickMenu(const UIMenuWnd& menu, int32_t x, int32_t y) { Click(menu.m_x + x, menu.m_y + y); }
    static uint32_t MenuRgb(const UIWindow& window, int32_t x, int32_t y) { return Pixel(window, x, y) & 0xFFFFFF; }
};

TEST_F(UIMenuWndTest, ItemsTakeTwoRowsSeparatorsOneAndTheLayoutFitsTheWidestText) {
    UIMenuWnd* menu = OpenMenu({"A", "-", "Bb"}, 100, 100);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_rows, (std::vector<std::string>{"A", "A", "-", "Bb", "Bb"}));
    // The texts are narrower than 20 pixels: 20 + 6. Five rows of 7 pixels.
    EXPECT_EQ(menu->m_width, 26);
    EXPECT_EQ(menu->m_height, 35);

    // A wide text sets the width: "Exchange items" is 14 characters of 6 pixels.
    menu->SendMsg(nullptr, UIMenuWnd::kMsgAddItem, reinterpret_cast<intptr_t>("Exchange items"));
    menu->SendMsg(nullptr, UIMenuWnd::kMsgLayout);
    EXPECT_EQ(menu->m_width, 14 * 6 + 6);
    EXPECT_EQ(menu->m_height, 7 * 7);

    menu->SendMsg(nullptr, UIMenuWnd::kMsgClear);
    EXPECT_TRUE(menu->m_rows.empty());
    EXPECT_EQ(menu->GetRowAtPoint(5, 5), -1);
}

TEST_F(UIMenuWndTest, RowsAndItemIndexesAtPoints) {
    UIMenuWnd* menu = OpenMenu({"A", "-", "B", "C"}, 100, 100);
    ASSERT_NE(menu, nullptr);
    // Rows A A - B B C C, 7 pixels each, 49 pixels high.
    const struct {
        int32_t x, y, row, index;
    } cases[] = {
        {5, 0, 0, 0},  {5, 6, 0, 0},  {5, 7, 1, 0},  {5, 14, 2, -1}, {5, 21, 3, 1},
        {5, 28, 4, 1}, {5, 35, 5, 2}, {5, 48, 6, 2}, {-1, 5, -1, -1}, {5, -1, -1, -1},
        {26, 5, -1, -1}, {5, 49, -1, -1},
    };
    ASSERT_EQ(menu->m_width, 26);
    for (const auto& c : cases) {
        const int32_t row = menu->GetRowAtPoint(c.x, c.y);
        EXPECT_EQ(row, c.row) << c.x << "," << c.y;
        if (c.index >= 0) {
            EXPECT_EQ(menu->GetItemIndex(row), c.index) << c.x << "," << c.y;
        }
    }
}

TEST_F(UIMenuWndTest, NearTheRightOrBottomEdgeTheMenuOpensLeftOfOrAboveThePoint) {
    // The menu is 26 x 35 on an 800 x 600 screen.
    const struct {
        int32_t x, y, expectedX, expectedY;
    } cases[] = {
        {100, 100, 100, 100},
        {774, 565, 774, 565},               // just fits
        {775, 100, 775 - 28, 100},          // one pixel too far right
        {100, 566, 100, 566 - 37},          // one pixel too low
        {799, 599, 799 - 28, 599 - 37},     // the bottom-right corner
    };
    for (const auto& c : cases) {
        UIMenuWnd* menu = OpenMenu({"A", "-", "B"}, c.x, c.y);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->m_x, c.expectedX) << c.x << "," << c.y;
        EXPECT_EQ(menu->m_y, c.expectedY) << c.x << "," << c.y;
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UIMenuWndTest, AClickOnAnItemTellsTheGameModeItsIndexAndClosesTheMenu) {
    int32_t serial = 0;
    bool openAfterSeparator = false;
    const std::vector<ModeRequest> log = RunInMode(MODE_GAME, [&] {
        UIMenuWnd* menu = OpenMenu({"A", "-", "B"}, 200, 200);
        ASSERT_NE(menu, nullptr);
        serial = menu->GetSerial();
        // The separator row (y 14 to 20) neither reports nor closes.
        ClickMenu(*menu, 10, 16);
        NextFrame();
        openAfterSeparator = IsOpen(serial);
        // The mouse stays free for the next click.
        EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
        // The lower half of B: row 4, index (4 - 1) / 2 = 1.
        ClickMenu(*menu, 10, 30);
        NextFrame();
    });
    EXPECT_TRUE(openAfterSeparator);
    EXPECT_FALSE(IsOpen(serial));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].message, UIMenuWnd::kModeMsgPopupChoice);
    EXPECT_EQ(log[0].a1, 1);
}

TEST_F(UIMenuWndTest, TheTargetWindowGetsTheIndexAndAClosedTargetGetsNothing) {
    auto* target = new MenuTargetWnd();
    target->Create(50, 50);
    g_windowMgr.AddWindow(target);
    g_windowMgr.RegisterWindow(kMenuTargetId, target);
    std::vector<ModeRequest> log = RunInMode(MODE_GAME, [&] {
        UIMenuWnd* menu = OpenMenu({"A", "B", "C"}, 300, 300, kMenuTargetId);
        ASSERT_NE(menu, nullptr);
        ClickMenu(*menu, 10, 3);  // the upper row of A
        NextFrame();
    });
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(target->chosen, std::vector<int32_t>{0});
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIMenuWnd::kWindowId));

    // The target closed before the click: nothing is reported, the menu still closes.
    g_windowMgr.RemoveAllWindows();
    log = RunInMode(MODE_GAME, [&] {
        UIMenuWnd* menu = OpenMenu({"A", "B", "C"}, 300, 300, kMenuTargetId);
        ASSERT_NE(menu, nullptr);
        ClickMenu(*menu, 10, 30);
        NextFrame();
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIMenuWnd::kWindowId));
    });
    EXPECT_TRUE(log.empty());
}

TEST_F(UIMenuWndTest, DrawsTheFrameTheSeparatorLineAndTheHoverBarOverTheWholeItem) {
    UIMenuWnd* menu = OpenMenu({"A", "-", "B"}, 100, 100);
    ASSERT_NE(menu, nullptr);
    // Hovering the lower row of B (row 4) highlights the item from row 3.
    menu->OnMouseMove(10, 30);
    EXPECT_EQ(menu->m_hoveredRow, 4);
    TakeTextDraws();
    Draw(*menu);
    // Both rows of a pair draw their text at the pair's first row.
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"A@3,1#000000", "A@3,1#000000", "B@3,22#000000",
                                                         "B@3,22#000000"}));
    // Frame and inside (no corner bitmaps in this folder).
    EXPECT_EQ(MenuRgb(*menu, 0, 0), kMenuChipBorder & 0xFFFFFF);
    EXPECT_EQ(MenuRgb(*menu, 25, 34), kMenuChipBorder & 0xFFFFFF);
    EXPECT_EQ(MenuRgb(*menu, 1, 10), kMenuChipInside & 0xFFFFFF);
    // The separator: one line at y = 2 * 7 + 2 across the whole width.
    for (int32_t x : {0, 12, 25}) EXPECT_EQ(MenuRgb(*menu, x, 16), kMenuChipSeparator & 0xFFFFFF) << x;
    EXPECT_EQ(MenuRgb(*menu, 12, 17), kMenuChipInside & 0xFFFFFF);
    // The hover bar: x 3 to 22, y 22 to 33 (line height 14 - 2).
    EXPECT_EQ(MenuRgb(*menu, 3, 22), kMenuChipHover & 0xFFFFFF);
    EXPECT_EQ(MenuRgb(*menu, 22, 33), kMenuChipHover & 0xFFFFFF);
    EXPECT_EQ(MenuRgb(*menu, 2, 25), kMenuChipInside & 0xFFFFFF);
    EXPECT_EQ(MenuRgb(*menu, 23, 25), kMenuChipInside & 0xFFFFFF);
    EXPECT_EQ(MenuRgb(*menu, 12, 21), kMenuChipInside & 0xFFFFFF);
    // Nothing of A is highlighted.
    EXPECT_EQ(MenuRgb(*menu, 20, 5), kMenuChipInside & 0xFFFFFF);

    // Hovering the upper row of the same item gives the same bar.
    menu->OnMouseMove(10, 22);
    EXPECT_EQ(menu->m_hoveredRow, 3);
    Draw(*menu);
    EXPECT_EQ(MenuRgb(*menu, 22, 33), kMenuChipHover & 0xFFFFFF);
}

}  // namespace
