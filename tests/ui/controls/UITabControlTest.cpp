/*
 * Runs a strip of tabs through measuring, hit testing, selecting, dragging, renaming and painting,
 * and checks what it reports to its parent. Most tests get a strip of three tabs from AddStrip and
 * call its handlers or click on the screen. The messages land in a log, from which ParentMessages
 * picks those of window 300 before it empties the log. The painting test builds its own strip
 * because it needs colours and new marks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/ControlTestSupport.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/controls/UITabControl.h"

namespace {

using controltest::ControlTest;

// Characters are 5 pixels wide; a margin of 10 makes captions of 6, 8 and 10
// characters 40, 50 and 60 pixels long. The parent, window 300, is 400 wide.
class UITabControlTest : public ControlTest {
protected:
    UITabControlTest() { m_rasterizer.advance = 5; }

    // Clearing the log last hides the messages of the set-up. A second call in a test opens
    // another parent with the same id 300, so the log cannot tell the two strips apart.
    UITabControl* AddStrip(int32_t orientation, uint8_t renamable = 0, int32_t equalExtents = 0) {
        testkit::RecordingWindow& parent = m_windows.Open(300, 0, 0, 400, 200);
        auto* tabs = new UITabControl();
        parent.AddChild(tabs);
        UITabControl::Style style;
        style.orientation = orientation;
        style.thickness = 20;
        style.margin = 10;
        style.renamable = renamable;
        style.equalExtents = equalExtents;
        tabs->Create(style);
        tabs->Move(10, 10);
        tabs->AddTab("aaaaaa");
        tabs->AddTab("bbbbbbbb");
        tabs->AddTab("cccccccccc");
        m_windows.log.messages.clear();
        return tabs;
    }
    // The parent's messages as "message a1 a2 a3" (116 with its caption), draw notices left out.
    std::vector<std::string> ParentMessages() {
        std::vector<std::string> found;
        for (const testkit::ReceivedWindowMessage& m : m_windows.log.messages) {
            if (m.windowId != 300) continue;
            std::string a1 = std::to_string(m.values[0]);
            if (m.message == UITabControl::kMsgCaptionChanged) {
                if (m.values[0] == 0) continue;
                // The log holds a pointer to the caption, not its text, so the caption must still
                // exist when the messages are read; a null one is skipped above.
                a1 = reinterpret_cast<const char*>(m.values[0]);
            }
            found.push_back(std::to_string(m.message) + " " + a1 + " " + std::to_string(m.values[1]) + " " +
                            std::to_string(m.values[2]));
        }
        m_windows.log.messages.clear();
        return found;
    }
};

TEST_F(UITabControlTest, TabsShareOnePixelAndPressesSubtractWholeExtents) {
    UITabControl* tabs = AddStrip(UITabControl::kHorizontalTop);
    // An extent is 5 pixels a character plus the margin: 6 x 5 + 10 = 40. Neighbours share a
    // border pixel, so the width is 150 less 2 and the tabs start at 0, 39 and 88.
    EXPECT_EQ(tabs->m_extents, (std::vector<int32_t>{40, 50, 60}));
    EXPECT_EQ(tabs->m_width, 148);
    EXPECT_EQ(tabs->m_height, 21);
    EXPECT_EQ(tabs->GetTabOffset(0), 0);
    EXPECT_EQ(tabs->GetTabOffset(1), 39);
    EXPECT_EQ(tabs->GetTabOffset(2), 88);
    EXPECT_EQ(tabs->GetTabOffset(-1), 0);
    // Hits are counted without the shared pixels: 40 is taken off for tab 0, then 50 for tab 1. So
    // 39 still belongs to tab 0 and 89 to tab 1, although the next tabs are drawn from 39 and 88.
    const int32_t hits[][2] = {{0, 0}, {39, 0}, {40, 1}, {89, 1}, {90, 2}, {147, 2}, {150, -1}, {-1, -1}};
    for (const auto& hit : hits) EXPECT_EQ(tabs->GetTabAt(hit[0], 5), hit[1]) << hit[0];

    Click(10 + 45, 15);
    EXPECT_EQ(tabs->m_selectedTab, 1);
    // The release frame's move is the first move of a drag.
    EXPECT_EQ(ParentMessages(), (std::vector<std::string>{"22 1 0 0", "117 1 0 0"}));
    Click(10 + 100, 15);
    EXPECT_EQ(tabs->m_selectedTab, 2);

    UITabControl* vertical = AddStrip(UITabControl::kVerticalLeft);
    EXPECT_EQ(vertical->m_width, 21);
    EXPECT_EQ(vertical->GetTabAt(5, vertical->m_extents[0] - 1), 0);
    EXPECT_EQ(vertical->GetTabAt(5, vertical->m_extents[0]), 1);
}

TEST_F(UITabControlTest, EqualExtentsTakeTheLongestCaption) {
    UITabControl* tabs = AddStrip(UITabControl::kHorizontalTop, 0, 1);
    EXPECT_EQ(tabs->m_extents, (std::vector<int32_t>{60, 60, 60}));
    tabs->AddTab("dddddddddddd");
    EXPECT_EQ(tabs->m_extents, (std::vector<int32_t>{70, 70, 70, 70}));
    EXPECT_EQ(tabs->m_width, 4 * 69 + 1);
    // The longest caption goes, but the others keep 70: with 60 the width would be 178, not 208.
    tabs->RemoveTab(3);
    EXPECT_EQ(tabs->GetTabCount(), 3);
    EXPECT_EQ(tabs->m_width, 3 * 69 + 1);
}

TEST_F(UITabControlTest, SelectTabAlwaysTellsTheParent) {
    UITabControl* tabs = AddStrip(UITabControl::kHorizontalTop);
    tabs->SelectTab(0);
    tabs->SelectTab(2);
    // There is no tab 7, so the selection stays at 2, and the parent is told 2 once more.
    tabs->SelectTab(7);
    EXPECT_EQ(tabs->m_selectedTab, 2);
    std::vector<int32_t> selected;
    for (const testkit::ReceivedWindowMessage& m : m_windows.log.messages) {
        if (m.windowId == 300 && m.message == UITabControl::kMsgTabSelected)
            selected.push_back(static_cast<int32_t>(m.values[0]));
    }
    EXPECT_EQ(selected, (std::vector<int32_t>{0, 2, 2}));
}

TEST_F(UITabControlTest, DraggingReportsTheFirstMoveAndLaterMovesLeftOrUp) {
    UITabControl* tabs = AddStrip(UITabControl::kHorizontalTop);
    // x 100 lies past the first two extents, 40 + 50, so tab 2 is pressed. The selection it
    // reports is cleared from the log before the moves.
    tabs->OnLBtnDown(100, 5);
    m_windows.log.messages.clear();
    tabs->OnMouseMove(100, 5);
    tabs->OnMouseMove(120, 9);  // right and down: nothing
    tabs->OnMouseMove(94, 5);   // 6 to the left of the report
    tabs->OnMouseMove(90, 5);   // 4 further: nothing
    std::vector<int32_t> drags;
    for (const testkit::ReceivedWindowMessage& m : m_windows.log.messages) {
        if (m.windowId == 300 && m.message == UITabControl::kMsgTabDragged)
            drags.push_back(static_cast<int32_t>(m.values[0]));
    }
    EXPECT_EQ(drags, (std::vector<int32_t>{2, 2}));
    tabs->OnLBtnUp(90, 5);
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
    tabs->OnMouseMove(10, 5);  // without the capture: nothing
    EXPECT_EQ(drags.size(), 2u);
}

TEST_F(UITabControlTest, DoubleClickRenamesOnlyRenamableHorizontalStrips) {
    UITabControl* vertical = AddStrip(UITabControl::kVerticalLeft, 1);
    vertical->OnLBtnDblClk(5, 5);
    // The edit exists while closed and is parked at x -100, so its position tells whether renaming
    // is open.
    EXPECT_EQ(vertical->m_renameEdit->m_x, -100);
    UITabControl* fixed = AddStrip(UITabControl::kHorizontalTop, 0);
    fixed->OnLBtnDblClk(5, 5);
    EXPECT_EQ(fixed->m_renameEdit->m_x, -100);

    UITabControl* tabs = AddStrip(UITabControl::kHorizontalTop, 1, 1);  // equal extents of 60
    tabs->SelectTab(2);
    tabs->OnLBtnDblClk(130, 5);
    UIEditCtrl2* edit = tabs->m_renameEdit;
    // Tab 2 starts at 2 x 59 = 118. The edit sits 2 pixels inside it, which takes 4 from the
    // extent of 60.
    EXPECT_EQ(edit->m_x, 118 + 2);
    EXPECT_EQ(edit->m_y, 2);
    EXPECT_EQ(edit->m_width, 56);
    EXPECT_EQ(edit->m_height, 19);
    EXPECT_STREQ(edit->GetText(), "cccccccccc");

    edit->SetText("");
    tabs->SendMsg(edit, UITabControl::kMsgEnter, 0);
    EXPECT_EQ(edit->m_x, 120);  // an empty text keeps the edit open
    m_windows.log.messages.clear();
    edit->SetText("xx");
    tabs->SendMsg(edit, UITabControl::kMsgEnter, 0);
    EXPECT_EQ(tabs->m_captions[2], "xx");
    // The longest caption is now "bbbbbbbb", 8 x 5 + 10 = 50, so the strip shrinks from 178 to 3 x
    // 49 + 1 = 148.
    EXPECT_EQ(tabs->m_extents, (std::vector<int32_t>{50, 50, 50}));
    EXPECT_EQ(edit->m_x, -100);
    // The strip became narrower: the old width goes with the new caption.
    EXPECT_EQ(ParentMessages(), (std::vector<std::string>{"116 xx 2 178"}));
}

TEST_F(UITabControlTest, EnterFromAnotherChildGoesToTheParent) {
    UITabControl* tabs = AddStrip(UITabControl::kHorizontalTop, 1);
    tabs->OnLBtnDblClk(5, 5);
    tabs->m_renameEdit->SetText("yy");
    tabs->SendMsg(tabs->m_renameEdit, UITabControl::kMsgEnter, 1);  // cancelled: the caption stays
    EXPECT_EQ(tabs->m_captions[0], "aaaaaa");
    EXPECT_EQ(tabs->m_renameEdit->m_x, -100);
    tabs->SendMsg(nullptr, UITabControl::kMsgEnter, 0);
    tabs->SendMsg(tabs->m_renameEdit, UITabControl::kMsgEnter, 0);  // the hidden edit
    // Two entries, one for the null sender and one for the closed edit; the cancelled Enter sent
    // nothing to the parent.
    EXPECT_EQ(ParentMessages(), (std::vector<std::string>{"0 0 0 0", "0 0 0 0"}));
    EXPECT_EQ(tabs->SendMsg(nullptr, 5, 1), 0);
}

TEST_F(UITabControlTest, CurrentTabIsOpenToTheContentAndOthersStepBackBehindALine) {
    testkit::RecordingWindow& parent = m_windows.Open(300, 0, 0, 400, 200);
    auto* tabs = new UITabControl();
    parent.AddChild(tabs);
    UITabControl::Style style;
    style.thickness = 20;
    style.margin = 10;
    // The four colours read the same with red and blue swapped, so the pixel checks do not depend
    // on byte order.
    style.selectedFillColour = 0xA0B0A0;
    style.fillColour = 0x405040;
    style.selectedBorderColour = 0x102010;
    style.borderColour = 0x608060;
    tabs->Create(style);
    tabs->AddTab("aaaaaa");
    tabs->AddTab("bbbbbbbb");
    tabs->SetNewMark(1, true);
    tabs->SetNewMark(5, true);  // no such tab
    Draw(*tabs);
    // Tab 0, current: (0, 0) 40 x 21, filled to the content side, corners cut.
    EXPECT_EQ(Pixel(*tabs, 0, 0), controltest::kKey);
    EXPECT_EQ(Pixel(*tabs, 2, 0), 0x00102010u);
    EXPECT_EQ(Pixel(*tabs, 0, 5), 0x00102010u);
    EXPECT_EQ(Pixel(*tabs, 30, 20), 0x00A0B0A0u);
    // Tab 1: one pixel lower, normal colours, the content-side line below.
    EXPECT_EQ(Pixel(*tabs, 45, 0), controltest::kKey);
    EXPECT_EQ(Pixel(*tabs, 45, 1), 0x00608060u);
    EXPECT_EQ(Pixel(*tabs, 70, 10), 0x00405040u);
    EXPECT_EQ(Pixel(*tabs, 70, 20), 0x00102010u);
    EXPECT_EQ(tabs->m_height, 21);
    const std::vector<std::string> texts = TakeTextDraws();
    ASSERT_EQ(texts.size(), 2u);
    // A caption starts half the margin, 5, after its tab's start: 0 + 5 and 39 + 5. The colour
    // after '#' is cut off and not compared.
    EXPECT_EQ(texts[0].substr(0, texts[0].find('#')), "aaaaaa@5,4");
    EXPECT_EQ(texts[1].substr(0, texts[1].find('#')), "bbbbbbbb@44,5");
}

}  // namespace
