/*
 * Checks the tooltip that lists an item's move restrictions, from the flag table on disk to the
 * pixels and text drawn. The fixture writes a message table and a table of item flags and loads
 * both; kMsgShowMoveInfo then turns an item id into lines of a UIColoringTextViewer, and the
 * tooltip takes its size from them. The last test feeds the viewer directly to follow colour codes
 * across lines and redraws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/ItemDesc.h"
#include "framework/CMouse.h"
#include "script/MsgStr.h"
#include "ui/ScreenFixture.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ControlTestSupport.h"
#include "ui/controls/UIColoringTextViewer.h"
#include "ui/windows/NumberedMessageTable.h"
#include "ui/windows/chat/UIRoundBoxTooltipWnd.h"

namespace {

// Items of the move table: flags of columns 1, 3 and 8; of column 7 only;
// of column 5 only.
constexpr int32_t kTooltipThreeLines = 990001;
// The one flag set for this item yields no line, so it stands for an item with nothing to show.
constexpr int32_t kTooltipColumnSeven = 990002;
// This item yields the single message 2795, which the fixture gives a colour code.
constexpr int32_t kTooltipOneLine = 990003;

class UIRoundBoxTooltipWndTest : public controltest::ControlTest {
protected:
    // Each file must be on disk before its load call, and both loads must be done before a test
    // asks for an item's lines.
    UIRoundBoxTooltipWndTest() {
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable({{2795, "^0000FFblue"}}));
        LoadMsgStringTable();
        WriteDataFile("ItemMoveInfoV5.txt",
                      "// id\tflags\r\n"
                      "990001\t1\t0\t1\t0\t0\t0\t0\t1\t\r\n"
                      "990002\t0\t0\t0\t0\t0\t0\t1\t0\t\r\n"
                      "990003\t0\t0\t0\t0\t1\t0\t0\t0\t\r\n");
        LoadItemTables();
    }
    // Windows and item descriptions are global, so they are cleared here for the next test.
    ~UIRoundBoxTooltipWndTest() override {
        g_windowMgr.RemoveAllWindows();
        ClearItemDescs();
    }

    static UIRoundBoxTooltipWnd* Open() {
        return dynamic_cast<UIRoundBoxTooltipWnd*>(g_windowMgr.MakeWindow(UIRoundBoxTooltipWnd::kWindowId));
    }

    testkit::ScreenFixture m_screen{800, 600};
};

TEST_F(UIRoundBoxTooltipWndTest, ListsTheRestrictionsInTheTableOrderAndSizesToThem) {
    // The mouse is placed before the tooltip opens because its position follows the pointer: 26
    // pixels to the right, so x is 226, and the same y.
    Frame({Move(200, 150)});
    UIRoundBoxTooltipWnd* tooltip = Open();
    ASSERT_NE(tooltip, nullptr);
    ASSERT_NE(tooltip->m_viewer, nullptr);
    EXPECT_EQ(tooltip->m_viewer->m_textColour, 0x803B1Au);

    tooltip->SendMsg(nullptr, UIRoundBoxTooltipWnd::kMsgShowMoveInfo, kTooltipThreeLines);
    const UIColoringTextViewer& viewer = *tooltip->m_viewer;
    EXPECT_EQ(viewer.m_items,
              (std::vector<std::string>{windowtest::M(2788), windowtest::M(2789), windowtest::M(2794)}));
    EXPECT_EQ(viewer.m_lineLimit, 3);

    const std::string text = windowtest::M(2788) + "\n" + windowtest::M(2789) + "\n" + windowtest::M(2794);
    const int32_t textHeight = tooltip->GetTextHeight(text.c_str(), 0, 0, 12, 0, 0);
    // One measured height counts three times, plus 20.6 for margins and gaps, rounded down. With a
    // height of 12 that is 36 + 20.6 = 56.6, so 56.
    const auto height = static_cast<int32_t>(std::floor(3.0 * textHeight + 10 + 9.6 + 1));
    EXPECT_EQ(viewer.m_width, 5 * 6 + 15);
    EXPECT_EQ(viewer.m_height, height);
    // The window is 2 pixels wider and higher than the viewer it holds: 47 against 45 in width.
    EXPECT_EQ(tooltip->m_width, 5 * 6 + 15 + 2);
    EXPECT_EQ(tooltip->m_height, height + 2);
    EXPECT_EQ(tooltip->m_x, 200 + 26);
    EXPECT_EQ(tooltip->m_y, 150);
}

TEST_F(UIRoundBoxTooltipWndTest, AnItemWithoutRestrictionsHidesTheTooltip) {
    UIRoundBoxTooltipWnd* tooltip = Open();
    ASSERT_NE(tooltip, nullptr);
    tooltip->SendMsg(nullptr, UIRoundBoxTooltipWnd::kMsgShowMoveInfo, kTooltipOneLine);
    ASSERT_EQ(tooltip->m_viewer->m_items.size(), 1u);
    // With a single line the 9.6 for gaps drops out and 11 is left to add. The measured string is
    // the raw message, colour code included.
    EXPECT_EQ(tooltip->m_viewer->m_height, static_cast<int32_t>(std::floor(
                                               tooltip->GetTextHeight("^0000FFblue", 0, 0, 12, 0, 0) + 11.0)));

    // Sent to the tooltip that is already showing a line, so this also proves that old lines do
    // not survive.
    tooltip->SendMsg(nullptr, UIRoundBoxTooltipWnd::kMsgShowMoveInfo, kTooltipColumnSeven);
    EXPECT_EQ(tooltip->m_isShown, 0);
    // Clearing comes first, so the viewer is empty now.
    EXPECT_TRUE(tooltip->m_viewer->m_items.empty());
}

TEST_F(UIRoundBoxTooltipWndTest, DrawsARoundedPanelAndTheLinesInTheTextColour) {
    UIRoundBoxTooltipWnd* tooltip = Open();
    ASSERT_NE(tooltip, nullptr);
    tooltip->SendMsg(nullptr, UIRoundBoxTooltipWnd::kMsgShowMoveInfo, kTooltipThreeLines);
    Draw(*tooltip);
    // The border colour 0xEFB8B8 (red in the low byte) and the fill 0xEFE7E7.
    EXPECT_EQ(Pixel(*tooltip, tooltip->m_width / 2, 0) & 0xFFFFFF, 0xB8B8EFu);
    EXPECT_EQ(Pixel(*tooltip, tooltip->m_width / 2, 5) & 0xFFFFFF, 0xE7E7EFu);
    // The corner still has the key colour, which shows that the panel is rounded and not a full
    // rectangle.
    EXPECT_EQ(Pixel(*tooltip, 0, 0), controltest::kKey);

    // Text recorded while the tooltip was drawn is dropped, so just the viewer's own draws are
    // compared.
    m_rasterizer.draws.clear();
    Draw(*tooltip->m_viewer);
    const int32_t line = tooltip->m_viewer->m_lineHeight;
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{
                                   windowtest::M(2788) + "@3,4#803B1A",
                                   windowtest::M(2789) + "@3," + std::to_string(4 + line) + "#803B1A",
                                   windowtest::M(2794) + "@3," + std::to_string(4 + 2 * line) + "#803B1A",
                               }));
}

TEST_F(UIRoundBoxTooltipWndTest, AColourCodeCarriesOverToTheFollowingLines) {
    UIRoundBoxTooltipWnd* tooltip = Open();
    ASSERT_NE(tooltip, nullptr);
    UIColoringTextViewer& viewer = *tooltip->m_viewer;
    viewer.Resize(200, 80);
    // The text travels as a pointer inside the integer argument; a string literal stays valid for
    // as long as the viewer could read it.
    viewer.SendMsg(nullptr, UIColoringTextViewer::kMsgSetText, reinterpret_cast<intptr_t>("a^0000FFb\nc"));
    ASSERT_EQ(viewer.m_items, (std::vector<std::string>{"a^0000FFb", "c"}));
    m_rasterizer.draws.clear();
    Draw(viewer);
    const int32_t line = viewer.m_lineHeight;
    // The code itself is not drawn: b follows a by one 6-pixel character, from x 3 to 9. The code
    // is written red first and the stored colour has red in the low byte, so 0000FF turns into
    // 0xFF0000.
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"a@3,4#803B1A", "b@9,4#FF0000",
                                                         "c@3," + std::to_string(4 + line) + "#FF0000"}));
    EXPECT_EQ(viewer.m_textColour, 0xFF0000u);
    // A later redraw starts in the colour the last line ended in.
    Draw(viewer);
    EXPECT_EQ(TakeTextDraws().front(), "a@3,4#FF0000");
}

}  // namespace
