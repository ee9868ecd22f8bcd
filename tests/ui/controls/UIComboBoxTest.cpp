/*
 * Tests the lists shown inside a drop-down window: how mouse, keys and messages select a row,
 * which window hears the choice, and what is drawn. OpenDropDown builds a list in a recording
 * window registered as the shared drop-down, and Choices reads the committed rows back from a
 * window's record. A commit goes to the owner window if that is open, else to the parent, and
 * closes the drop-down; the item-store list differs on both points. Mouse frames use screen
 * coordinates, whereas OnLBtnUp is called with coordinates local to the list.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/ListControlTestSupport.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIScrollBar.h"

namespace {

using listtest::RecordingParent;

// Message number of a committed choice. a1 carries the row index, or the row's id in an id list,
// and a2 the row's value.
constexpr int32_t kChoice = 39;

// A combo list of 100 x 80 (five rows of 16) filling a drop-down window
// registered as window 26 at (50, 40), the way the drop-down window holds it.
class UIComboBoxTest : public listtest::ListControlTest {
protected:
    // The window, 200 x 150, is larger than the list, so a point can miss the list and still hit
    // the window. Registering it under kComboBoxWnd is what lets the tests see it close.
    template <typename List>
    List* OpenDropDown(const std::vector<const char*>& texts) {
        m_dropDown = new RecordingParent();
        m_dropDown->Create(200, 150);
        m_dropDown->Move(50, 40);
        g_windowMgr.AddWindow(m_dropDown);
        g_windowMgr.RegisterWindow(UIWindowMgr::kComboBoxWnd, m_dropDown);
        auto* list = new List();
        list->Create(0, 0, 100, 80, 1);
        m_dropDown->AddChild(list);
        // The text's address travels in the message argument, so each pointer must be valid while
        // its message is sent.
        for (const char* text : texts)
            list->SendMsg(nullptr, UIComboBox::kMsgAddItem, reinterpret_cast<intptr_t>(text));
        return list;
    }
    // An open window of id 120 that can own the choice.
    RecordingParent* OpenOwner() {
        auto* owner = new RecordingParent();
        owner->Create(40, 40);
        // Far from the drop-down at (50, 40), so mouse moves over the list cannot land on the
        // owner.
        owner->Move(400, 400);
        g_windowMgr.AddWindow(owner);
        g_windowMgr.RegisterWindow(120, owner);
        return owner;
    }
    // A screen y 5 pixels into row i, as in 40 + 16 + 5 = 61 for row 1. It holds for rows of 16
    // pixels in a list that is not scrolled.
    static int32_t RowY(int32_t i) { return 40 + i * 16 + 5; }
    // The choices heard: "a1,a2" of every message 39.
    static std::vector<std::string> Choices(const RecordingParent& window) {
        std::vector<std::string> choices;
        for (const listtest::Received& r : window.received) {
            if (r.message != kChoice) continue;
            // Checked here for each choice the tests read: it is reported without a sender.
            EXPECT_EQ(r.sender, nullptr);
            choices.push_back(std::to_string(r.a1) + "," + std::to_string(r.a2));
        }
        return choices;
    }

    // Replaced by each OpenDropDown call, so it refers to the latest drop-down.
    RecordingParent* m_dropDown = nullptr;
};

TEST_F(UIComboBoxTest, TheRowUnderTheMouseIsSelectedAndTheReleaseCommitsItAndClosesTheDropDown) {
    auto* list = OpenDropDown<UIComboBox>({"Alpha", "Beta", "Gamma"});
    Frame({Move(70, RowY(1))});
    EXPECT_EQ(list->m_selected, 1);
    // Off the list (still over the drop-down window): no row.
    Frame({Move(200, RowY(1))});
    // Screen x 200 is 150 in the window, beyond the list's width of 100. No row is stored as -1.
    EXPECT_EQ(list->m_selected, -1);
    Press(70, RowY(2));
    EXPECT_EQ(list->m_selected, 2);  // the press itself does nothing
    EXPECT_TRUE(Choices(*m_dropDown).empty());
    Release();
    EXPECT_EQ(Choices(*m_dropDown), (std::vector<std::string>{"2,0"}));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIWindowMgr::kComboBoxWnd));
}

TEST_F(UIComboBoxTest, AReleaseBelowTheRowsReportsNoRowAndStillCloses) {
    auto* list = OpenDropDown<UIComboBox>({"Alpha"});
    // 70 / 16 gives row 4, but just row 0 exists.
    list->OnLBtnUp(10, 70);
    EXPECT_EQ(Choices(*m_dropDown), (std::vector<std::string>{"-1,0"}));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIWindowMgr::kComboBoxWnd));
}

TEST_F(UIComboBoxTest, TheChoiceGoesToTheOwnerWindowWhenItIsOpenElseToTheParent) {
    RecordingParent* owner = OpenOwner();
    auto* list = OpenDropDown<UIComboBoxEx>({"Alpha", "Beta"});
    list->SendMsg(nullptr, UIComboBox::kMsgSetOwner, 120);
    // 20 / 16 gives row 1.
    list->OnLBtnUp(10, 20);
    EXPECT_EQ(Choices(*owner), (std::vector<std::string>{"1,0"}));
    EXPECT_TRUE(Choices(*m_dropDown).empty());

    // An owner id whose window is closed falls back to the parent.
    g_windowMgr.RegisterWindow(UIWindowMgr::kComboBoxWnd, m_dropDown);
    // The first commit closed the drop-down, hence the new registration before the second round.
    // No window is registered under 121.
    list->SendMsg(nullptr, UIComboBox::kMsgSetOwner, 121);
    list->OnLBtnUp(10, 4);
    EXPECT_EQ(Choices(*m_dropDown), (std::vector<std::string>{"0,0"}));
}

TEST_F(UIComboBoxTest, EnterReportsTheSelectionToTheOwnerOrWithoutOneToTheParent) {
    RecordingParent* owner = OpenOwner();
    auto* list = OpenDropDown<UIComboBox>({"Alpha", "Beta"});
    list->SendMsg(nullptr, UIComboBox::kMsgSelectRow, 1);
    list->SendMsg(nullptr, UIComboBox::kMsgSetOwner, 120);
    // Enter has no mouse position to go by and reports the selected row.
    list->SendMsg(nullptr, kWndMsgEnter);
    EXPECT_EQ(Choices(*owner), (std::vector<std::string>{"1,0"}));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIWindowMgr::kComboBoxWnd));

    // With the default owner id the choice is not lost: the parent hears it.
    g_windowMgr.RegisterWindow(UIWindowMgr::kComboBoxWnd, m_dropDown);
    list->SendMsg(nullptr, UIComboBox::kMsgSetOwner, UIComboBox::kNoOwnerWndId);
    list->SendMsg(nullptr, kWndMsgEnter);
    EXPECT_EQ(Choices(*m_dropDown), (std::vector<std::string>{"1,0"}));
    // The owner set earlier hears nothing more once its id is replaced.
    EXPECT_EQ(Choices(*owner).size(), 1u);
}

TEST_F(UIComboBoxTest, SelectionMessagesKeepTheSelectionInRangeAndInView) {
    // One message sent to a list in a given state. The field a is the message's argument, which
    // matters to the select message and is 0 for up and down.
    struct Case {
        const char* name;
        int32_t items;
        int32_t selected;
        int32_t topLine;
        int32_t message;
        int32_t a;
        int32_t selectedAfter;
        int32_t topAfter;
    };
    const Case cases[] = {
        {"up on an empty list", 0, 0, 0, 18, 0, 0, 0},
        {"down on an empty list", 0, 0, 0, 19, 0, 0, 0},
        {"select on an empty list", 0, 0, 0, 40, 3, -1, 0},
        {"down on the last row", 20, 19, 15, 19, 0, 19, 15},
        {"down below the view", 20, 4, 0, 19, 0, 5, 1},
        {"up above the view", 20, 8, 8, 18, 0, 7, 7},
        {"select far below: shown at the bottom", 20, 0, 0, 40, 12, 12, 8},
        {"select far above: shown at the top", 20, 15, 15, 40, 2, 2, 2},
        {"select past the end", 20, 0, 0, 40, 99, 19, 15},
    };
    for (const Case& c : cases) {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < c.items; ++i) texts.push_back("Row " + std::to_string(i));
        // Collected after the last string is stored: a growing vector moves its strings, and
        // pointers taken earlier could dangle.
        std::vector<const char*> pointers;
        for (const std::string& text : texts) pointers.push_back(text.c_str());
        auto* list = OpenDropDown<UIComboBox>(pointers);
        // Selection and top line are set directly, so each case starts from exactly the state it
        // names.
        list->m_selected = c.selected;
        list->m_topLine = c.topLine;
        list->SendMsg(nullptr, c.message, c.a);
        EXPECT_EQ(list->m_selected, c.selectedAfter) << c.name;
        EXPECT_EQ(list->m_topLine, c.topAfter) << c.name;
        if (c.items > 0) {
            EXPECT_EQ(list->m_vertScrollBar->m_pos, c.topAfter) << c.name;
        }
        // Clears the windows, so the next case registers a fresh drop-down.
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UIComboBoxTest, IdListsReportTheIdAndTheValueOfTheChosenRow) {
    auto* list = OpenDropDown<UIComboBoxID>({});
    list->SendMsg(nullptr, UIComboBox::kMsgAddItem, reinterpret_cast<intptr_t>("Sword"), 452, 0);
    // The arguments after the text are the row's id and its value.
    list->SendMsg(nullptr, UIComboBox::kMsgAddItem, reinterpret_cast<intptr_t>("Shield"), 453, 7);
    list->OnLBtnUp(10, 4);
    list->OnLBtnUp(10, 20);
    list->OnLBtnUp(10, 70);  // below the rows: id 0, value 0
    EXPECT_EQ(Choices(*m_dropDown), (std::vector<std::string>{"452,0", "453,7", "0,0"}));

    // The values go with their rows.
    list->ClearItems();
    list->SendMsg(nullptr, UIComboBox::kMsgAddItem, reinterpret_cast<intptr_t>("Bow"), 460, 0);
    // Row 1 held the value 7 before ClearItems. The answer "461,0" shows that the value left with
    // its row.
    list->SendMsg(nullptr, UIComboBox::kMsgAddItem, reinterpret_cast<intptr_t>("Axe"), 461, 0);
    m_dropDown->received.clear();
    list->OnLBtnUp(10, 20);
    EXPECT_EQ(Choices(*m_dropDown), (std::vector<std::string>{"461,0"}));
}

TEST_F(UIComboBoxTest, ListsDrawTheirTextsBlackOrInTheItemColourWithoutColourCodes) {
    auto* plain = OpenDropDown<UIComboBox>({"^FF0000Alpha", "Beta"});
    plain->m_selected = -1;
    plain->UpdateSurface(1);
    // The plain list draws the colour code as ordinary text and stays black. Row 1 has its text at
    // 16 + 2 = 18.
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"^FF0000Alpha@3,2#000000", "Beta@3,18#000000"}));
    g_windowMgr.RemoveAllWindows();

    auto* coloured = OpenDropDown<UIComboBoxEx>({});
    coloured->AddItem("Red", 0x0000FFu);
    coloured->UpdateSurface(1);
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"Red@3,2#0000FF"}));
    g_windowMgr.RemoveAllWindows();

    auto* centred = OpenDropDown<UIComboBoxEx2>({"ab"});
    centred->m_align = 1;
    centred->UpdateSurface(1);
    EXPECT_EQ(centred->m_lineHeight, 18);
    EXPECT_EQ(centred->m_vertScrollBar->m_width, 7);
    // The bar keeps to the right edge: 100 - 7.
    EXPECT_EQ(centred->m_vertScrollBar->m_x, 93);
    // 100 / 2 - 12 / 2 = 44.
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"ab@44,2#000000"}));
    centred->m_align = 2;
    // Forces a repaint. Without it, an empty record could merely mean that nothing was drawn anew.
    centred->Invalidate();
    centred->UpdateSurface(1);
    EXPECT_TRUE(TakeTextDraws().empty());
}

TEST_F(UIComboBoxTest, TheItemStoreListReportsToItsParentOnlyAndClosesNothing) {
    RecordingParent* owner = OpenOwner();
    auto* list = OpenDropDown<UIItemStoreComboBox>({"Alpha", "Beta"});
    EXPECT_EQ(list->m_lineHeight, 15);
    list->SendMsg(nullptr, UIComboBox::kMsgSetOwner, 120);
    // Rows are 15 pixels high here, so 20 / 15 gives row 1.
    list->OnLBtnUp(10, 20);
    EXPECT_EQ(Choices(*m_dropDown), (std::vector<std::string>{"1,0"}));
    // The owner window is open and its id is set, yet this list passes it over.
    EXPECT_TRUE(owner->received.empty());
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIWindowMgr::kComboBoxWnd));

    WriteInterfaceBitmap("basic_interface/combobox_pink1.bmp", 100, 30, 0xFFE080A0);
    list->m_style = 1;
    list->UpdateSurface(1);
    // The point lies inside the 100 x 30 bitmap that style 1 draws.
    EXPECT_EQ(Pixel(*list, 50, 25), 0xFFE080A0u);
}

}  // namespace
