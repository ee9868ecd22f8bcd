#include <gtest/gtest.h>

#include <cstdint>

#include "LapineBoxTestSupport.h"
#include "ui/DragRecord.h"
#include "ui/windows/feature2/UIIngredientInfoWnd.h"
#include "ui/windows/feature2/UILapineBoxWnd.h"
#include "ui/windows/feature2/UILapineBox_IngredientListWnd.h"
#include "ui/windows/feature2/UILapineUpgradeBoxWnd.h"
#include "ui/windows/feature2/UILapineUpgradeBox_IngredientInfoWnd.h"
#include "ui/windows/feature2/UILapineUpgradeBox_IngredientListWnd.h"

namespace {

using namespace lapinetest;

constexpr int32_t kLapineDescriptionWnd = 12;

// The mouse on the filled slots of both boxes, through the game mode's item
// drag and the description window.
class UILapineBoxFrameWndTest : public LapineBoxTest {
protected:
    // Presses the left button at (x, y) and answers the drag that started as
    // (kind, inventory index, count); all zero when none started.
    static DragRecord PressAt(UIFrameWnd& box, int32_t x, int32_t y) {
        GameMode().m_dragItemInfo = DragRecord();
        box.OnLBtnDown(x, y);
        return GameMode().m_dragItemInfo;
    }
};

// A box slot drags out its entry with the count put in (a portion of two),
// not the inventory stack's five.
TEST_F(UILapineBoxFrameWndTest, ABoxSlotDragsItsEntryWithThePortion) {
    Stock(3, kLapineApple, 5);
    RunInGame([&] {
        auto* box = dynamic_cast<UILapineBoxWnd*>(g_windowMgr.MakeWindow(UILapineBoxWnd::kWindowId));
        ASSERT_NE(box, nullptr);
        box->LoadRecipe(kLapineBoxItemId);
        box->m_list->FindRow(3)->OnLBtnDblClk(5, 5);
        ASSERT_EQ(box->m_boxItems.size(), 1u);

        // The first slot is (33..57, 162..186).
        const DragRecord drag = PressAt(*box, 57, 186);
        EXPECT_EQ(drag.Source(), 26);
        EXPECT_EQ(drag.ItemIndex(), 3);
        EXPECT_EQ(drag.Count(), 2);
        EXPECT_EQ(PressAt(*box, 58, 186).Source(), 0);

        box->OnRBtnDown(150, 170);
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(kLapineDescriptionWnd));
        box->OnRBtnDown(33, 162);
        EXPECT_TRUE(g_windowMgr.IsWindowOpen(kLapineDescriptionWnd));
    });
}

// The upgrade target drags out alone, whatever its stack holds.
TEST_F(UILapineBoxFrameWndTest, TheUpgradeTargetDragsOutAlone) {
    ITEM_RECORD& sword = Stock(3, kLapineSword, 3, 0, 4);
    sword.m_optionCount = 1;
    RunInGame([&] {
        auto* box =
            dynamic_cast<UILapineUpgradeBoxWnd*>(g_windowMgr.MakeWindow(UILapineUpgradeBoxWnd::kWindowId));
        ASSERT_NE(box, nullptr);
        box->SendMsg(nullptr, 23, kLapineBoxItemId);
        // Without a target the slot is empty.
        EXPECT_EQ(PressAt(*box, 110, 170).Source(), 0);
        box->m_list->FindRow(3)->OnLBtnDblClk(5, 5);
        ASSERT_EQ(box->m_target.m_index, 3);

        // The target slot is (101..125, 165..189).
        const DragRecord drag = PressAt(*box, 101, 165);
        EXPECT_EQ(drag.Source(), 26);
        EXPECT_EQ(drag.ItemIndex(), 3);
        EXPECT_EQ(drag.Count(), 1);
        EXPECT_EQ(PressAt(*box, 100, 165).Source(), 0);

        box->OnRBtnDown(126, 189);
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(kLapineDescriptionWnd));
        box->OnRBtnDown(125, 189);
        EXPECT_TRUE(g_windowMgr.IsWindowOpen(kLapineDescriptionWnd));
    });
}

}  // namespace
