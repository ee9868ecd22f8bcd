#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ui/WindowPlacement.h"

namespace {

constexpr ScreenSize kWindowPlacementVga{640, 480};
constexpr ScreenSize kWindowPlacementSvga{800, 600};

using Rule = WindowPlacement::Rule;

// ---- The common rules ----

struct RuleCase {
    const char* what;
    Rule rule;
    int32_t ruleWidth;
    int32_t ruleHeight;
    PlacementRect rect;
    bool valid;
};

TEST(WindowPlacementTest, CommonRulesCheckSizeAndScreen) {
    const RuleCase cases[] = {
        {"exact size at the right edge", Rule::Exact, 280, 180, {360, 300, 280, 180}, true},
        {"exact size one pixel too far right", Rule::Exact, 280, 180, {361, 300, 280, 180}, false},
        {"exact size one pixel too low", Rule::Exact, 280, 180, {0, 301, 280, 180}, false},
        {"exact rule, other width", Rule::Exact, 280, 180, {0, 0, 281, 180}, false},
        {"exact rule, other height", Rule::Exact, 280, 180, {0, 0, 280, 179}, false},
        {"negative x", Rule::Exact, 280, 180, {-1, 0, 280, 180}, false},
        {"negative y", Rule::Exact, 280, 180, {0, -1, 280, 180}, false},
        {"minimum size", Rule::Minimum, 280, 120, {0, 0, 280, 120}, true},
        {"larger than the minimum", Rule::Minimum, 280, 120, {0, 0, 640, 480}, true},
        {"narrower than the minimum", Rule::Minimum, 280, 120, {0, 0, 279, 480}, false},
        {"minimum, fits with its own size", Rule::Minimum, 280, 120, {1, 0, 640, 480}, false},
        {"positive size", Rule::Positive, 0, 0, {639, 479, 1, 1}, true},
        {"zero width", Rule::Positive, 0, 0, {0, 0, 0, 10}, false},
        {"zero height", Rule::Positive, 0, 0, {0, 0, 10, 0}, false},
        {"no rule takes anything", Rule::None, 0, 0, {-500, 900, -3, 0}, true},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        WindowPlacement record(c.rule, c.ruleWidth, c.ruleHeight, {1, 2, 3, 4});
        record.SetRect(c.rect);
        EXPECT_EQ(record.IsValidOn(kWindowPlacementVga), c.valid);
    }
}

TEST(WindowPlacementTest, SayDialogMayTouchButNotCrossTheRightEdge) {
    WindowLayout layout;
    WindowPlacement& record = layout.sayDialogWnd;
    record.SetRect({kWindowPlacementSvga.width - 279, 0, 280, 180});
    EXPECT_FALSE(record.IsValidOn(kWindowPlacementSvga));
    record.x = kWindowPlacementSvga.width - 280;
    EXPECT_TRUE(record.IsValidOn(kWindowPlacementSvga));
}

// ---- Records with rules of their own ----

struct RecordCase {
    const char* what;
    std::function<void(WindowLayout&)> set;
    std::function<const WindowPlacement&(const WindowLayout&)> record;
    bool valid;
};

TEST(WindowPlacementTest, RecordsOfTheirOwnRules) {
    const auto basicInfo = [](const WindowLayout& l) -> const WindowPlacement& { return l.basicInfoWnd; };
    const auto item = [](const WindowLayout& l) -> const WindowPlacement& { return l.itemWnd; };
    const auto status = [](const WindowLayout& l) -> const WindowPlacement& { return l.statusWnd; };
    const auto equip = [](const WindowLayout& l) -> const WindowPlacement& { return l.equipWnd; };
    const auto messenger = [](const WindowLayout& l) -> const WindowPlacement& {
        return l.messengerGroupWnd;
    };
    const auto shortcut = [](const WindowLayout& l) -> const WindowPlacement& { return l.shortcutWnd; };
    const auto guild = [](const WindowLayout& l) -> const WindowPlacement& { return l.guildWnd; };
    const auto shop = [](const WindowLayout& l) -> const WindowPlacement& { return l.merchantItemShopWnd; };
    const auto buyShop = [](const WindowLayout& l) -> const WindowPlacement& {
        return l.buyingStoreItemShopWnd;
    };
    const auto ach = [](const WindowLayout& l) -> const WindowPlacement& { return l.achTracingWnd; };
    const auto macro = [](const WindowLayout& l) -> const WindowPlacement& { return l.macroReportWnd; };
    const auto preview = [](const WindowLayout& l) -> const WindowPlacement& { return l.previewEquipWnd; };
    const auto miniMap = [](const WindowLayout& l) -> const WindowPlacement& { return l.miniMapWnd; };

    const RecordCase cases[] = {
        {"basic info 220 x 55",
         [](WindowLayout& l) {
             l.basicInfoWnd.SetRect({0, 0, 220, 55});
         },
         basicInfo, true},
        {"basic info 220 x 100",
         [](WindowLayout& l) {
             l.basicInfoWnd.SetRect({0, 0, 220, 100});
         },
         basicInfo, false},
        {"basic info 220 x 134 at the bottom",
         [](WindowLayout& l) {
             l.basicInfoWnd.SetRect({420, 346, 220, 134});
         },
         basicInfo, true},
        {"inventory with its default fields", [](WindowLayout& l) { l.itemWnd.SetDefaultOn(kWindowPlacementVga); }, item,
         true},
        {"inventory with CURRADIO3 5",
         [](WindowLayout& l) {
             l.itemWnd.SetDefaultOn(kWindowPlacementVga);
             l.itemWnd.curRadio3 = 5;
         },
         item, false},
        {"inventory with CURTAB -1",
         [](WindowLayout& l) {
             l.itemWnd.SetDefaultOn(kWindowPlacementVga);
             l.itemWnd.curTab = -1;
         },
         item, false},
        {"inventory with CURRADIO1 4",
         [](WindowLayout& l) {
             l.itemWnd.SetDefaultOn(kWindowPlacementVga);
             l.itemWnd.curRadio1 = 4;
         },
         item, false},
        {"status rolled up to 17",
         [](WindowLayout& l) {
             l.statusWnd.SetRect({0, 0, 280, 17});
             l.statusWnd.orgHeight = 120;
         },
         status, true},
        {"status with another unfolded height",
         [](WindowLayout& l) {
             l.statusWnd.SetRect({0, 0, 280, 120});
             l.statusWnd.orgHeight = 121;
         },
         status, false},
        {"equipment 345 high without the swap panel",
         [](WindowLayout& l) {
             l.equipWnd.SetRect({0, 0, 280, 345});
             l.equipWnd.orgHeight = 187;
         },
         equip, false},
        {"equipment 345 high with the swap panel",
         [](WindowLayout& l) {
             l.equipWnd.SetRect({0, 0, 280, 345});
             l.equipWnd.orgHeight = 187;
             l.equipWnd.swapEquipmentPanel = 1;
         },
         equip, true},
        {"equipment with unfolded height 17",
         [](WindowLayout& l) {
             l.equipWnd.SetRect({0, 0, 280, 17});
             l.equipWnd.orgHeight = 17;
         },
         equip, false},
        {"messenger 243 x 166 at 0, 0, RADIO 0",
         [](WindowLayout& l) {
             l.messengerGroupWnd.SetRect({0, 0, 243, 166});
             l.messengerGroupWnd.radio = 0;
             l.messengerGroupWnd.sizeMode = 0;
         },
         messenger, true},
        {"messenger with RADIO 2",
         [](WindowLayout& l) {
             l.messengerGroupWnd.SetRect({0, 0, 243, 166});
             l.messengerGroupWnd.radio = 2;
         },
         messenger, false},
        {"messenger with SIZEMODE 3",
         [](WindowLayout& l) {
             l.messengerGroupWnd.SetRect({0, 0, 243, 166});
             l.messengerGroupWnd.sizeMode = 3;
         },
         messenger, false},
        {"shortcut bar 136 high",
         [](WindowLayout& l) {
             l.shortcutWnd.SetRect({350, 0, 290, 136});
         },
         shortcut, true},
        {"shortcut bar 137 high",
         [](WindowLayout& l) {
             l.shortcutWnd.SetRect({0, 0, 290, 137});
         },
         shortcut, false},
        {"guild tab 6",
         [](WindowLayout& l) {
             l.guildWnd.SetRect({0, 34, 400, 317});
             l.guildWnd.tab = 6;
         },
         guild, true},
        {"guild tab 7",
         [](WindowLayout& l) {
             l.guildWnd.SetRect({0, 34, 400, 317});
             l.guildWnd.tab = 7;
         },
         guild, false},
        {"guild tab -1",
         [](WindowLayout& l) {
             l.guildWnd.SetRect({0, 34, 400, 317});
             l.guildWnd.tab = -1;
         },
         guild, false},
        {"vending shop 280 wide",
         [](WindowLayout& l) {
             l.merchantItemShopWnd.SetRect({0, 0, 280, 120});
         },
         shop, true},
        {"buying shop 280 wide",
         [](WindowLayout& l) {
             l.buyingStoreItemShopWnd.SetRect({0, 0, 280, 120});
         },
         buyShop, false},
        {"buying shop 350 wide",
         [](WindowLayout& l) {
             l.buyingStoreItemShopWnd.SetRect({0, 0, 350, 120});
         },
         buyShop, true},
        {"achievement tracing at x 0",
         [](WindowLayout& l) {
             l.achTracingWnd.SetRect({0, 10, 0, 0});
         },
         ach, false},
        {"achievement tracing at x 1",
         [](WindowLayout& l) {
             l.achTracingWnd.SetRect({1, 10, 0, 0});
         },
         ach, true},
        {"achievement tracing at x W - 299",
         [](WindowLayout& l) {
             l.achTracingWnd.SetRect({341, 10, 0, 0});
         },
         ach, false},
        {"macro report with any size",
         [](WindowLayout& l) {
             l.macroReportWnd.SetRect({1, 1, -50, 0});
         },
         macro, true},
        {"macro report at y 0",
         [](WindowLayout& l) {
             l.macroReportWnd.SetRect({1, 0, 209, 308});
         },
         macro, false},
        {"preview at the bottom right",
         [](WindowLayout& l) {
             l.previewEquipWnd.SetRect({360, 220, 0, 0});
         },
         preview, true},
        {"preview one pixel lower",
         [](WindowLayout& l) {
             l.previewEquipWnd.SetRect({360, 221, 0, 0});
         },
         preview, false},
        {"mini map of zero width",
         [](WindowLayout& l) {
             l.miniMapWnd.SetRect({0, 0, 0, 100});
         },
         miniMap, false},
        {"mini map inside",
         [](WindowLayout& l) {
             l.miniMapWnd.SetRect({0, 0, 640, 480});
         },
         miniMap, true},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.what);
        WindowLayout layout;
        c.set(layout);
        EXPECT_EQ(c.record(layout).IsValidOn(kWindowPlacementVga), c.valid);
    }
}

TEST(WindowPlacementTest, InvalidBasicInfoFallsBackToItsDefault) {
    WindowLayout layout;
    BasicInfoPlacement& record = layout.basicInfoWnd;
    record.SetRect({5, 5, 220, 100});
    record.isShow = 1;
    ASSERT_FALSE(record.IsValidOn(kWindowPlacementVga));
    record.SetDefaultOn(kWindowPlacementVga);
    EXPECT_EQ(record.Rect(), (PlacementRect{0, 0, 220, 134}));
    EXPECT_EQ(record.isShow, 0);
    EXPECT_TRUE(record.IsValidOn(kWindowPlacementVga));
}

// ---- Defaults ----

TEST(WindowPlacementTest, ScreenDependentDefaults) {
    WindowLayout layout;
    layout.ResetOn(kWindowPlacementSvga);
    EXPECT_EQ(layout.itemCompositionWnd.Rect(), (PlacementRect{280, 250, 200, 200}));
    EXPECT_EQ(layout.itemIdentifyWnd.Rect(), (PlacementRect{280, 250, 200, 200}));
    EXPECT_EQ(layout.subChatSt.Rect(), (PlacementRect{0, 481, 300, 95}));
    EXPECT_EQ(layout.subChatBt.Rect(), (PlacementRect{300, 481, 300, 95}));
    EXPECT_EQ(layout.quickSlotWnd.Rect(), (PlacementRect{676, 0, 77, 34}));
    EXPECT_EQ(layout.navigationWnd.Rect(), (PlacementRect{264, 131, 272, 338}));
    EXPECT_EQ(layout.navigationWnd.isScreen, 1);
    EXPECT_EQ(layout.miniMapWnd.Rect(), (PlacementRect{264, 190, 516, 559}));
    EXPECT_EQ(layout.miniMapWnd.firstX, 264);
    EXPECT_EQ(layout.miniMapWnd.firstY, 190);
    EXPECT_EQ(layout.miniMapWnd.whowMember, 1);
    EXPECT_EQ(layout.achTracingWnd.x, 450);
    EXPECT_EQ(layout.achTracingWnd.y, 225);
    EXPECT_EQ(layout.macroReportWnd.Rect(), (PlacementRect{541, 146, 209, 308}));
    EXPECT_EQ(layout.previewEquipWnd.x, 260);
    EXPECT_EQ(layout.previewEquipWnd.y, 170);
    EXPECT_EQ(layout.swapEquipmentWnd.Rect(), (PlacementRect{260, 211, 280, 167}));
    EXPECT_EQ(layout.buyingStoreItemShopWnd.Rect(), (PlacementRect{0, 120, 350, 312}));
    EXPECT_EQ(layout.merchantItemShopWnd.Rect(), (PlacementRect{0, 120, 280, 312}));
}

TEST(WindowPlacementTest, ItemStoreSubWindowsLieInTwoColumns) {
    const PlacementRect expected[] = {
        {210, 50, 140, 145},  {60, 50, 140, 145},  {210, 205, 140, 145}, {60, 205, 140, 145},
        {210, 360, 140, 145}, {60, 360, 140, 145}, {210, 515, 140, 145}, {60, 515, 140, 145},
    };
    WindowLayout layout;
    for (int32_t index = 0; index < WindowLayout::kItemStoreSubWindows; ++index) {
        SCOPED_TRACE(index);
        ItemStoreSubPlacement& record = layout.itemStoreSubWnd[static_cast<size_t>(index)];
        EXPECT_EQ(record.Index(), index);
        record.SetDefaultOn(kWindowPlacementVga);
        EXPECT_EQ(record.Rect(), expected[index]);
    }
}

TEST(WindowPlacementTest, ResetWritesTheStartUpDefaults) {
    WindowLayout layout;
    layout.friendOptionWnd.SetRect({1, 2, 3, 4});
    layout.guildHelperWnd.SetRect({5, 6, 7, 8});
    layout.clanWnd.SetRect({9, 10, 11, 12});
    layout.skillListInstances[1].SetRect({13, 14, 15, 16});
    layout.skillListWnd.show = 1;
    layout.merchantItemWnd.show = 1;
    layout.itemStoreWnd.findWnd = 1;
    layout.shortcutWnd.show = 0;
    layout.itemWnd.show = 1;

    layout.ResetOn(kWindowPlacementVga);

    EXPECT_EQ(layout.basicInfoWnd.Rect(), (PlacementRect{0, 0, 220, 134}));
    EXPECT_EQ(layout.itemWnd.Rect(), (PlacementRect{0, 120, 280, 120}));
    EXPECT_EQ(layout.itemWnd.curRadio3, 4);
    EXPECT_EQ(layout.itemWnd.show, 0);
    EXPECT_EQ(layout.shortcutWnd.Rect(), (PlacementRect{230, 0, 290, 67}));
    EXPECT_EQ(layout.shortcutWnd.show, 1);
    EXPECT_EQ(layout.messengerGroupWnd.radio, 1);
    EXPECT_EQ(layout.itemStoreWnd.Rect(), (PlacementRect{360, 200, 280, 458}));
    EXPECT_EQ(layout.itemStoreSubWnd[7].Rect(), (PlacementRect{60, 515, 140, 145}));
    EXPECT_EQ(layout.guildWnd.Rect(), (PlacementRect{0, 34, 400, 317}));
    EXPECT_EQ(layout.detailLevelWnd.Rect(), (PlacementRect{200, 200, 400, 350}));
    EXPECT_EQ(layout.unusedDetailLevelWnd.Rect(), (PlacementRect{200, 200, 260, 175}));
    EXPECT_EQ(layout.questDisplay.questDisplay, 1);
    EXPECT_EQ(layout.itemStoreWndNum, 8);
    // Kept as they were.
    EXPECT_EQ(layout.friendOptionWnd.Rect(), (PlacementRect{1, 2, 3, 4}));
    EXPECT_EQ(layout.guildHelperWnd.Rect(), (PlacementRect{5, 6, 7, 8}));
    EXPECT_EQ(layout.clanWnd.Rect(), (PlacementRect{9, 10, 11, 12}));
    EXPECT_EQ(layout.skillListInstances[1].Rect(), (PlacementRect{13, 14, 15, 16}));
    EXPECT_EQ(layout.skillListWnd.show, 1);
    EXPECT_EQ(layout.merchantItemWnd.show, 1);
    EXPECT_EQ(layout.itemStoreWnd.findWnd, 1);
    EXPECT_EQ(layout.skillListWnd.Rect(), (PlacementRect{360, 200, 280, 240}));
}

TEST(WindowPlacementTest, OwnDefaultsOfRecordsThatResetSkips) {
    WindowLayout layout;
    layout.skillListInstances[0].show = 1;
    layout.skillListInstances[0].SetDefaultOn(kWindowPlacementVga);
    EXPECT_EQ(layout.skillListInstances[0].Rect(), (PlacementRect{360, 200, 280, 240}));
    EXPECT_EQ(layout.skillListInstances[0].show, 0);
    layout.friendOptionWnd.SetDefaultOn(kWindowPlacementVga);
    EXPECT_EQ(layout.friendOptionWnd.Rect(), (PlacementRect{200, 120, 280, 120}));
    layout.merchantItemWnd.show = 1;
    layout.merchantItemWnd.SetDefaultOn(kWindowPlacementVga);
    EXPECT_EQ(layout.merchantItemWnd.show, 1);
}

// ---- Navigation ----

TEST(WindowPlacementTest, ClampNavigationKeepsTheWindowOnScreen) {
    NavigationPlacement record;
    record.SetRect({500, 470, 300, 400});
    record.isScreen = 0;
    record.ClampNavigationOn(kWindowPlacementSvga);
    EXPECT_EQ(record.Rect(), (PlacementRect{500, 262, 228, 338}));

    record.SetRect({700, 470, 300, 100});
    record.isScreen = 1;
    record.ClampNavigationOn(kWindowPlacementSvga);
    EXPECT_EQ(record.Rect(), (PlacementRect{528, 262, 272, 338}));

    record.SetRect({-5, -9, 0, 0});
    record.ClampNavigationOn(kWindowPlacementSvga);
    EXPECT_EQ(record.Rect(), (PlacementRect{0, 0, 272, 338}));
}

}  // namespace
