/*
 * Drives the combo box controls with screen clicks and direct messages, then checks their text,
 * geometry and what their parent hears. SetUp writes the arrow bitmaps and opens a recording
 * parent, and OpenCombo puts a three-row combo into it. Clicks are given in screen coordinates, so
 * the offsets of parent and combo are added up, while SendMsg reaches the control directly. The
 * parent's record keeps growing during a test, so an exact count has to allow for the opening
 * message or clear the record first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "net/CReplayMgr.h"
#include "ui/controls/ListControlTestSupport.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIComboBoxDefWnd.h"
#include "ui/controls/UIStaticText.h"

namespace {

using listtest::RecordingParent;

// Combos in a top-level parent at (50, 40), with 16 x 18 arrow buttons.
class UIComboBoxDefWndTest : public listtest::ListControlTest {
protected:
    void SetUp() override {
        ListControlTest::SetUp();
        for (const char* face : {"a", "b", "c"})
            WriteInterfaceBitmap(std::string("basic_interface/txtbox_btn_") + face + ".bmp", 16, 18,
                                 0xFF305070);
        m_parent = new RecordingParent();
        m_parent->Create(300, 200);
        m_parent->Move(50, 40);
        // The replay test swaps this id for kNoWindowId to get a parent that playback locks.
        m_parent->m_id = 120;
        g_windowMgr.AddWindow(m_parent);
    }
    // A 100 x 20 combo at (10, 10) of the parent with three rows.
    UIComboBoxDefWnd* OpenCombo() {
        auto* combo = new UIComboBoxDefWnd();
        combo->Create(100, 20);
        combo->Move(10, 10);
        m_parent->AddChild(combo);
        combo->AddItem("Alpha", 0u);
        combo->AddItem("Beta", 0x0000FFu);
        combo->AddItem("Gamma", 0u);
        return combo;
    }
    // The entries are identical, so just the count matters: one opening and one closing give 2.
    std::vector<int32_t> OpenChanges() const {
        std::vector<int32_t> changes;
        for (const listtest::Received& r : m_parent->received)
            if (r.message == UIComboBoxDefWnd::kMsgOpenChanged) changes.push_back(r.message);
        return changes;
    }

    RecordingParent* m_parent = nullptr;
};

TEST_F(UIComboBoxDefWndTest, AFreshComboShowsNoSelectionUntilARowIsSelected) {
    UIComboBoxDefWnd* combo = OpenCombo();
    EXPECT_EQ(combo->GetSelectedText(), "(NO SELECT)");
    // The combo's width of 100 less the arrow bitmap's width of 16.
    EXPECT_EQ(combo->m_button->m_x, 84);
    EXPECT_EQ(combo->m_button->m_id, 258);
    EXPECT_EQ(combo->m_list->m_y, 18);
    // This height is what opening adds to the closed combo: 20 + 40 = 60, as the click test sees.
    EXPECT_EQ(combo->m_list->m_height, 40);
    combo->SelectItem(2);
    EXPECT_EQ(combo->GetSelectedText(), "Gamma");
    EXPECT_EQ(combo->m_list->m_selected, 2);
    // Rows count from 0, so 1 is Beta. The message changes the shown text but leaves the combo
    // closed.
    combo->SendMsg(nullptr, UIComboBoxDefWnd::kMsgShowRow, 1);
    EXPECT_EQ(combo->GetSelectedText(), "Beta");
    EXPECT_EQ(combo->m_open, 0);

    // This control has its own placeholder, which differs in case from the one above.
    auto* control = new UINewComboBoxCtrl();
    control->Create(60, 20);
    m_parent->AddChild(control);
    EXPECT_EQ(control->m_text->GetText(), "(No Select)");
}

TEST_F(UIComboBoxDefWndTest, AClickOpensAndASecondClosesBackToTheClosedHeight) {
    UIComboBoxDefWnd* combo = OpenCombo();
    Click(70, 55);  // on the shown text, which hands the click to the combo
    EXPECT_EQ(combo->m_open, 1);
    EXPECT_EQ(combo->m_height, 60);
    // Local x 90 lies in the arrow, which spans 84 to 99.
    Click(50 + 10 + 90, 55);  // the arrow button
    EXPECT_EQ(combo->m_open, 0);
    EXPECT_EQ(combo->m_height, 20);
    EXPECT_EQ(OpenChanges().size(), 2u);
}

TEST_F(UIComboBoxDefWndTest, ARowChosenInTheListIsShownReportedAndClosesTheCombo) {
    UIComboBoxDefWnd* combo = OpenCombo();
    Click(70, 55);
    // Opening has already sent kMsgOpenChanged; left in the record, it would make the count below
    // 3.
    m_parent->received.clear();
    // The list starts 18 pixels down the combo. One row of 16 is passed and 5 more pixels land in
    // row 1.
    Click(70, 40 + 10 + 18 + 16 + 5);  // the list's second row
    EXPECT_EQ(combo->GetSelectedText(), "Beta");
    EXPECT_EQ(combo->m_open, 0);
    ASSERT_EQ(m_parent->received.size(), 2u);
    // The closing is reported before the choice, so a parent handling the choice already knows
    // that the combo is closed.
    EXPECT_EQ(m_parent->received[0].message, UIComboBoxDefWnd::kMsgOpenChanged);
    EXPECT_EQ(m_parent->received[1].sender, combo);
    EXPECT_EQ(m_parent->received[1].message, UIComboBoxDefWnd::kMsgChoice);
    EXPECT_EQ(m_parent->received[1].a1, 1);
}

TEST_F(UIComboBoxDefWndTest, AChoiceWhileTheParentIsLockedByReplayPlaybackChangesNothing) {
    UIComboBoxDefWnd* combo = OpenCombo();
    m_parent->m_id = kNoWindowId;  // no window flags: locked during playback
    // Opened before the lock is set, so that staying open shows the refused choice did not close
    // it either.
    combo->SendMsg(nullptr, kWndMsgCommand, UIComboBoxDefWnd::kArrowButtonId);
    // The replay manager is a singleton, so its mode would outlast this test. It goes back to 1
    // right after the one message that needs the lock.
    CReplayMgr::GetInstance().SetSpeedMode(6);
    combo->SendMsg(nullptr, UIComboBoxDefWnd::kMsgChoice, 2);
    CReplayMgr::GetInstance().SetSpeedMode(1);
    EXPECT_EQ(combo->m_open, 1);
    EXPECT_EQ(combo->GetSelectedText(), "(NO SELECT)");
    EXPECT_EQ(m_parent->received.size(), 1u);  // only the opening

    // Unlocked, the same choice goes through.
    combo->SendMsg(nullptr, UIComboBoxDefWnd::kMsgChoice, 2);
    EXPECT_EQ(combo->m_open, 0);
    EXPECT_EQ(combo->GetSelectedText(), "Gamma");
}

TEST_F(UIComboBoxDefWndTest, TheItemStoreComboOpensUpwardAndStaysAtItsFixedX) {
    auto* combo = new UIItemStoreComboBoxWnd();
    combo->m_style = 1;
    combo->Create(80, 20);
    combo->Move(100, 100);
    m_parent->AddChild(combo);
    EXPECT_EQ(combo->m_list->m_isShown, 0);
    combo->SendMsg(nullptr, kWndMsgCommand, UIComboBoxDefWnd::kArrowButtonId);
    EXPECT_EQ(combo->m_x, 214);
    // Opening adds 45 pixels above the box: y falls from 100 to 55 and the height grows from 20 to
    // 65, so the bottom edge stays at 120.
    EXPECT_EQ(combo->m_y, 55);
    EXPECT_EQ(combo->m_height, 65);
    EXPECT_EQ(combo->m_list->m_isShown, 1);
    // With the top at 55 this is 103 in the parent, still inside the closed box's 100 to 120.
    EXPECT_EQ(combo->m_text->m_y, 48);
    combo->SendMsg(nullptr, kWndMsgCommand, UIComboBoxDefWnd::kArrowButtonId);
    // Closing restores y and height but not the x of 100 given to Move.
    EXPECT_EQ(combo->m_x, 214);
    EXPECT_EQ(combo->m_y, 100);
    EXPECT_EQ(combo->m_height, 20);
    // Unlike the plain combo, this one toggles twice without sending kMsgOpenChanged.
    EXPECT_TRUE(OpenChanges().empty());
}

TEST_F(UIComboBoxDefWndTest, TheNewComboOpensTheSharedDropDownBelowItself) {
    auto* control = new UINewComboBoxCtrl();
    control->Create(60, 20);
    control->Move(30, 30);
    m_parent->AddChild(control);
    for (const char* text : {"One", "Two", "Three", "Four", "Five"}) control->AddItem(text);
    Click(50 + 30 + 50, 40 + 30 + 5);  // the arrow button
    UIWindow* dropDown = g_windowMgr.GetWindow(UIWindowMgr::kComboBoxWnd);
    ASSERT_NE(dropDown, nullptr);
    EXPECT_EQ(dropDown->m_width, 60);
    // Five rows of 16 pixels.
    EXPECT_EQ(dropDown->m_height, 80);
    EXPECT_EQ(dropDown->m_x, 80);
    // The drop-down is placed in screen coordinates: 40 for the parent, 30 for the control and its
    // height of 20 put the top right under the control.
    EXPECT_EQ(dropDown->m_y, 90);
    // A second arrow message closes the shared window instead of opening it again.
    control->SendMsg(nullptr, kWndMsgCommand, UIComboBoxDefWnd::kArrowButtonId);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIWindowMgr::kComboBoxWnd));
    EXPECT_EQ(control->m_open, 0);

    control->SendMsg(nullptr, UIComboBoxDefWnd::kMsgChoice, 3);
    EXPECT_EQ(control->m_text->GetText(), "Four");
    EXPECT_EQ(control->m_currentRow, 3);
    control->SetItemText(3, "Vier");
    // With five items, index 9 is out of range and has to be ignored.
    control->SetItemText(9, "none");
    EXPECT_EQ(control->m_items[3], "Vier");
    // The double click reports the current row, 3, which the choice above has set.
    control->OnLBtnDblClk(5, 5);
    ASSERT_GE(m_parent->received.size(), 2u);
    EXPECT_EQ(m_parent->received[0].message, UIComboBoxDefWnd::kMsgChoice);
    EXPECT_EQ(m_parent->received[0].a1, 3);
    EXPECT_EQ(m_parent->received.back().message, UINewComboBoxCtrl::kMsgDoubleClicked);
    EXPECT_EQ(m_parent->received.back().a1, 3);
}

TEST_F(UIComboBoxDefWndTest, OpenComboPicture) {
    WriteDataFile(testkit::InterfaceBitmapDataPath("colorchip.bmp"),
                  testkit::ColorChipFile({{2, 2, 0xFFF4F0E8}, {6, 6, 0xFF607080}, {6, 2, 0xFFB0C8F0}}));
    WriteInterfaceBitmap("basic_interface/sysboxs_lu.bmp", 3, 3, 0xFF203040);
    WriteInterfaceBitmap("basic_interface/sysboxs_ld.bmp", 3, 3, 0xFF203040);
    WriteInterfaceBitmap("basic_interface/sysboxs_ru.bmp", 3, 3, 0xFF203040);
    WriteInterfaceBitmap("basic_interface/sysboxs_rd.bmp", 3, 3, 0xFF203040);
    auto* combo = new UIComboBoxDefWnd();
    combo->m_borderColorR = 40;
    combo->Create(100, 20);
    g_windowMgr.AddWindow(combo);
    combo->AddItem("Alpha", 0u);
    combo->AddItem("Beta", 0x0000FFu);
    combo->AddItem("Gamma", 0u);
    combo->SelectItem(1);
    combo->SendMsg(nullptr, kWndMsgCommand, UIComboBoxDefWnd::kArrowButtonId);
    // Throws away the texts recorded so far, so the later check sees just those of this
    // UpdateSurface.
    TakeTextDraws();
    combo->UpdateSurface(1);
    EXPECT_EQ(MatchExpected(*combo, "combo_open.png"), "");
    // The selected row's bar, then its text in the item's colour.
    EXPECT_EQ(Pixel(*combo->m_list, 50, 17), 0xFFB0C8F0u & 0x00FFFFFFu);
    // Row 1 covers y 16 to 31. Its last pixel line has the background colour, so the bar ends
    // before the row does.
    EXPECT_EQ(Pixel(*combo->m_list, 50, 31), 0xFFF4F0E8u & 0x00FFFFFFu);
    const std::vector<std::string> draws = TakeTextDraws();
    // Text sits 3 pixels in and 2 below its row's top: 16 + 2 = 18. The search ignores the other
    // rows' draws.
    EXPECT_NE(std::find(draws.begin(), draws.end(), "Beta@3,18#0000FF"), draws.end());
}

}  // namespace
