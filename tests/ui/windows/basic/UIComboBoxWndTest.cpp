/*
 * Checks the drop-down windows of combo boxes: how the list fills its window, and who hears a
 * chosen row. A choice travels as a message either to the window's owner or to a window named by
 * id, and a recording window stands in for both. The last test puts a real combo control in that
 * place and follows the choice into its text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "InputWindowTestSupport.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIComboBoxDefWnd.h"
#include "ui/windows/basic/UIComboBoxWnd.h"

namespace {

// The id under which the recording window is registered; message 83 names the receiver by it.
constexpr int32_t kComboTargetId = 78;

// Notes the choices (message 39) it hears, with their sender.
class ComboChoiceWnd : public UIFrameWnd {
public:
    // A choice is noted and goes no further; other messages take the normal path of a frame
    // window.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t a4) override {
        if (message == UIComboBoxWnd::kMsgChoice) {
            choices.push_back({sender, static_cast<int32_t>(a1), static_cast<int32_t>(a2)});
            return 0;
        }
        return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
    struct Choice {
        // Kept for comparing addresses: the drop-down may already be closed when a test looks at
        // it.
        UIWindow* sender;
        int32_t a1;
        int32_t a2;
    };
    std::vector<Choice> choices;
};

class UIComboBoxWndTest : public inputwndtest::InputWindowTest {
protected:
    static ComboChoiceWnd* AddTarget() {
        auto* target = new ComboChoiceWnd();
        target->Create(40, 40);
        g_windowMgr.AddWindow(target);
        // Adding the window is not enough for message 83, which gives an id and no pointer, so it
        // is registered too.
        g_windowMgr.RegisterWindow(kComboTargetId, target);
        return target;
    }
    // A drop-down of window id `id` with the texts, row `selected` chosen,
    // 60 pixels wide and a row of 16 pixels per entry, at (300, 200).
    template <typename Window>
    static Window* OpenList(const std::vector<std::string>& texts, int32_t selected) {
        auto* list = dynamic_cast<Window*>(g_windowMgr.MakeWindow(Window::kWindowId));
        if (list == nullptr) return nullptr;
        // The entries get the ids 100, 101, 102 and so on, well away from the row numbers, so a
        // test can tell whether a row or an id was reported.
        int32_t id = 100;
        for (const std::string& text : texts)
            list->SendMsg(nullptr, 31, reinterpret_cast<intptr_t>(text.c_str()), id++, 0);
        // Sent after the entries, so that the row to select exists by then.
        list->SendMsg(nullptr, 40, selected);
        // Three entries give a height of 48, which leaves no part of the window without a row.
        list->Resize(60, 16 * static_cast<int32_t>(texts.size()));
        list->Move(300, 200);
        return list;
    }
};

TEST_F(UIComboBoxWndTest, TheListFillsTheWindowAndTheWindowIsTransparent) {
    auto* window = OpenList<UIComboBoxWnd>({"One", "Two", "Three"}, 1);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->m_list, nullptr);
    EXPECT_EQ(window->m_list->m_x, 0);
    EXPECT_EQ(window->m_list->m_y, 0);
    EXPECT_EQ(window->m_list->m_width, 60);
    EXPECT_EQ(window->m_list->m_height, 48);
    EXPECT_EQ(window->m_list->m_items, (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_EQ(window->m_list->m_selected, 1);
    // The window's own drawing leaves only the transparent key; the list
    // draws itself over it.
    Draw(*window);
    // Draw has painted the list as well; calling OnDraw alone paints the window again without its
    // children, so the two corners must hold the key.
    window->OnDraw();
    EXPECT_EQ(Pixel(*window, 0, 0), controltest::kKey);
    EXPECT_EQ(Pixel(*window, 59, 47), controltest::kKey);
}

TEST_F(UIComboBoxWndTest, AClickedRowGoesToTheOwnerOrTheNamedWindowAndClosesTheList) {
    ComboChoiceWnd* target = AddTarget();
    // The owner hears the choice with the drop-down window as the sender.
    auto* window = OpenList<UIComboBoxWnd>({"One", "Two", "Three"}, 0);
    ASSERT_NE(window, nullptr);
    window->SetOwner(target);
    // y 237 lies in the third row, 232 to 247.
    Click(300 + 10, 200 + 2 * 16 + 5);  // the third row
    NextFrame();
    ASSERT_EQ(target->choices.size(), 1u);
    EXPECT_EQ(target->choices[0].sender, window);
    // This window reports the row, 2, and not the entry's id, which would be 102.
    EXPECT_EQ(target->choices[0].a1, 2);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIComboBoxWnd::kWindowId));

    // Named by id (message 83), the window gets it from the list directly.
    window = OpenList<UIComboBoxWnd>({"One", "Two", "Three"}, 0);
    ASSERT_NE(window, nullptr);
    // No owner is set on this second window, so the choice can reach the target just by the id.
    window->SendMsg(nullptr, 83, kComboTargetId);
    Click(300 + 10, 200 + 16 + 5);
    NextFrame();
    ASSERT_EQ(target->choices.size(), 2u);
    // The null sender is how a receiver can tell this path from the owner's, where the drop-down
    // window is the sender.
    EXPECT_EQ(target->choices[1].sender, nullptr);
    EXPECT_EQ(target->choices[1].a1, 1);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIComboBoxWnd::kWindowId));
}

TEST_F(UIComboBoxWndTest, TheIdListReportsTheChosenItemsIdAndValue) {
    ComboChoiceWnd* target = AddTarget();
    auto* window = dynamic_cast<UIComboBoxIDWnd*>(g_windowMgr.MakeWindow(UIComboBoxIDWnd::kWindowId));
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, 31, reinterpret_cast<intptr_t>("Feed"), 452, 0);
    // The arguments are the text, the id and a value; both numbers must come back with the choice.
    window->SendMsg(nullptr, 31, reinterpret_cast<intptr_t>("Evolve"), 456, 9002);
    window->SendMsg(nullptr, 40, 0);
    window->SendMsg(nullptr, 83, kComboTargetId);
    window->Resize(80, 32);
    window->Move(100, 100);
    EXPECT_EQ(window->m_list->m_width, 80);
    EXPECT_EQ(window->m_list->m_height, 32);
    // y 121 is in the second row, 116 to 131. The answer is 456 and 9002, the entry's id and
    // value, where the plain list would report row 1.
    Click(100 + 10, 100 + 16 + 5);
    ASSERT_EQ(target->choices.size(), 1u);
    EXPECT_EQ(target->choices[0].a1, 456);
    EXPECT_EQ(target->choices[0].a2, 9002);
}

TEST_F(UIComboBoxWndTest, TheNewComboControlHearsTheChoiceOfItsDropDown) {
    auto* parent = new UIFrameWnd();
    parent->Create(200, 100);
    parent->Move(50, 40);
    g_windowMgr.AddWindow(parent);
    auto* control = new UINewComboBoxCtrl();
    control->Create(60, 20);
    control->Move(30, 30);
    // The control becomes a child of the frame, so its place on the screen is the sum of both
    // positions, on which the click below depends.
    parent->AddChild(control);
    for (const char* text : {"One", "Two", "Three"}) control->AddItem(text);
    // Stands for a press on the arrow button, which makes the control open its drop-down.
    control->SendMsg(nullptr, kWndMsgCommand, UIComboBoxDefWnd::kArrowButtonId);
    UIWindow* dropDown = g_windowMgr.GetWindow(UIComboBoxWnd::kWindowId);
    ASSERT_NE(dropDown, nullptr);
    // Under the control: (50 + 30, 40 + 30 + 20), rows of 16 pixels.
    Click(80 + 10, 90 + 2 * 16 + 5);
    NextFrame();
    // The row and the shown text must change together, and the drop-down must be gone afterwards.
    EXPECT_EQ(control->m_currentRow, 2);
    EXPECT_EQ(control->m_text->GetText(), "Three");
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIComboBoxWnd::kWindowId));
}

}  // namespace
