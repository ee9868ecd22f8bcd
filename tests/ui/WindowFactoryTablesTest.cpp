#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/WindowFactoryTables.h"
#include "ui/WindowPlacement.h"

namespace {

constexpr ScreenSize kVga{640, 480};
constexpr ScreenSize kSvga{800, 600};
constexpr ScreenSize kXga{1024, 768};

const WindowFactoryRow& Row(int32_t id) {
    const WindowFactoryRow* row = FindWindowFactoryRow(id);
    EXPECT_NE(row, nullptr) << id;
    static const WindowFactoryRow kNone;
    return row != nullptr ? *row : kNone;
}

TEST(WindowFactoryTablesTest, HandledAndNullIds) {
    std::vector<int32_t> nullIds;
    int32_t handled = 0;
    for (int32_t id = 0; id < kWindowIdCount; ++id) {
        const WindowFactoryRow* row = FindWindowFactoryRow(id);
        if (row == nullptr) {
            nullIds.push_back(id);
            continue;
        }
        ++handled;
        EXPECT_EQ(row->id, id);
        EXPECT_NE(row->find, WindowFind::None) << id;
    }
    EXPECT_EQ(handled, kHandledWindowIds);
    ASSERT_EQ(static_cast<int32_t>(nullIds.size()), kNullWindowIds);
    EXPECT_EQ(nullIds.front(), 5);
    EXPECT_EQ(nullIds[1], 13);
    EXPECT_EQ(nullIds[2], 54);
    EXPECT_EQ(nullIds.back(), 344);
    EXPECT_EQ(FindWindowFactoryRow(-1), nullptr);
    EXPECT_EQ(FindWindowFactoryRow(346), nullptr);
}

TEST(WindowFactoryTablesTest, ClassesById) {
    struct Case {
        int32_t id;
        const char* className;
        WindowFind find;
    };
    const Case cases[] = {
        {0, "UIBasicInfoWnd", WindowFind::Slot},
        {3, "UILoginWnd", WindowFind::Fresh},
        {59, nullptr, WindowFind::Dispatch},
        {69, nullptr, WindowFind::Dispatch},
        {126, "UISkillListWnd", WindowFind::Slot},
        {156, "UIHotKeyWnd", WindowFind::Script},
        {158, nullptr, WindowFind::Script},
        {191, nullptr, WindowFind::Script},
        {196, "CUICollectionSystemWnd", WindowFind::Slot},
        {227, "CMergeItemWnd", WindowFind::GetWindow},
        {309, "UIItemStoreSubWnd", WindowFind::Slot},
        {345, "UIApplyForPartyWnd", WindowFind::Slot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const WindowFactoryRow& row = Row(c.id);
        EXPECT_EQ(row.className == nullptr ? std::string("-") : std::string(row.className),
                  c.className == nullptr ? std::string("-") : std::string(c.className));
        EXPECT_EQ(row.find, c.find);
    }
}

TEST(WindowFactoryTablesTest, WhatHappensToAnOpenWindow) {
    struct Case {
        int32_t id;
        WindowFind find;
        WhenOpen whenOpen;
    };
    const Case cases[] = {
        {8, WindowFind::Slot, WhenOpen::Show},
        {15, WindowFind::Slot, WhenOpen::Unchanged},
        {342, WindowFind::GetWindow, WhenOpen::Unchanged},
        {229, WindowFind::GetWindow, WhenOpen::Refuse},
        {204, WindowFind::Slot, WhenOpen::Refuse},
        {99, WindowFind::Slot, WhenOpen::Recreate},
        {230, WindowFind::GetWindow, WhenOpen::Recreate},
        {168, WindowFind::Slot, WhenOpen::Toggle},
        {169, WindowFind::Slot, WhenOpen::Toggle},
        {277, WindowFind::Fresh, WhenOpen::Show},
        {157, WindowFind::GetWindow, WhenOpen::Show},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Row(c.id).find, c.find);
        EXPECT_EQ(Row(c.id).whenOpen, c.whenOpen);
    }
}

TEST(WindowFactoryTablesTest, InitialSizes) {
    struct Case {
        int32_t id;
        ScreenSize screen;
        WindowSizeRule rule;
        int32_t width;
        int32_t height;
    };
    const Case cases[] = {
        {8, kVga, WindowSizeRule::Fixed, 280, 120},
        {0, kVga, WindowSizeRule::Fixed, 220, 55},
        {146, kVga, WindowSizeRule::Fixed, 140, 145},
        {60, kVga, WindowSizeRule::Fixed, 400, 317},
        {140, kSvga, WindowSizeRule::Screen, 800, 600},
        {293, kSvga, WindowSizeRule::QuarterScreen, 200, 150},
        {1, kVga, WindowSizeRule::ChatHeight, 600, 0},
        {53, kVga, WindowSizeRule::PartyHeight, 130, 180},
        {127, kVga, WindowSizeRule::CharacterCount, 540, 400},
        {267, kVga, WindowSizeRule::Picture, 150, 70},
        {273, kVga, WindowSizeRule::MiniMapRecord, 0, 0},
        {209, kVga, WindowSizeRule::Built, 0, 0},
        {59, kVga, WindowSizeRule::NotCreated, 0, 0},
        {278, kVga, WindowSizeRule::Fixed, 794, 422},
        {345, kVga, WindowSizeRule::Fixed, 220, 190},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const WindowFactoryRow& row = Row(c.id);
        EXPECT_EQ(row.size.rule, c.rule);
        const WindowExtent size = InitialWindowSize(row, c.screen);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
    }
    EXPECT_EQ(Row(53).size.alternative, 245);
    EXPECT_EQ(Row(127).size.alternative, 783);
}

// The initial position of an Expression or Special row on a screen.
struct Point {
    int32_t x;
    int32_t y;
    bool operator==(const Point&) const = default;
};
Point PositionOf(int32_t id, const ScreenSize& screen) {
    const WindowFactoryRow& row = Row(id);
    const WindowExtent size = InitialWindowSize(row, screen);
    return {EvaluatePosition(row.position.x, screen, true, size.width),
            EvaluatePosition(row.position.y, screen, false, size.height)};
}

TEST(WindowFactoryTablesTest, InitialPositions) {
    struct Case {
        int32_t id;
        ScreenSize screen;
        Point position;
    };
    const Case cases[] = {
        {3, kVga, {185, 300}},                              // (CenterX(185), ScaleToScreenHeight(300))
        {3, kXga, {377, 480}},    {79, kSvga, {265, 315}},  // ScaleToScreenHeight(300) - 60
        {15, kSvga, {280, 250}},                            // (CenterX(200), ScaleToScreenHeight(200))
        {4, kSvga, {325, 157}},                             // centred 150 x 286
        {21, kSvga, {757, 557}},                            // (W - 43, H - 43)
        {7, kSvga, {300, 460}},                             // (W / 2 - 100, H / 2 + 160)
        {55, kSvga, {265, 240}},                            // (CenterX(185), CenterY(180))
        {58, kXga, {412, 75}},                              // (CenterX(220), 75)
        {186, kSvga, {260, 140}},                           // (CenterX(320) - 140, CenterY(240) - 160)
        {187, kSvga, {603, 462}},  // (ScaleX(640) - 197, ScaleToScreenHeight(480) - 138)
        {204, kSvga, {480, 150}},  // (screen width - 320, 150)
        {271, kSvga, {450, 225}},  // (W - 350, (H - 150) / 2)
        {278, kXga, {115, 103}},   // ((W - 794) / 2, (H - 422) / 2 - 70)
        {286, kSvga, {541, 146}},  // (W - 259, (H - 308) / 2)
        {0, kSvga, {0, 0}},       {60, kSvga, {0, 147}},
        {259, kVga, {200, 246}},  // ScaleToScreenHeight(200) + 46
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " on " << c.screen.width << " x " << c.screen.height);
        EXPECT_EQ(Row(c.id).position.rule, WindowPositionRule::Expression);
        EXPECT_EQ(PositionOf(c.id, c.screen), c.position);
    }
}

TEST(WindowFactoryTablesTest, PositionsDecidedByTheFactory) {
    for (const int32_t id : {1, 130, 146, 152, 203, 234, 291}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Row(id).position.rule, WindowPositionRule::NotMoved);
    }
    EXPECT_EQ(Row(199).position.rule, WindowPositionRule::Special);
    EXPECT_FALSE(Row(199).position.hasFallback);
    struct Case {
        int32_t id;
        Point fallback;
    };
    const Case cases[] = {{137, {0, 310}},   {289, {600, 200}}, {306, {313, 411}},
                          {314, {472, 200}}, {322, {229, 94}},  {267, {320, 12}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Row(c.id).position.rule, WindowPositionRule::Special);
        EXPECT_TRUE(Row(c.id).position.hasFallback);
        EXPECT_EQ(PositionOf(c.id, kSvga), c.fallback);
    }
}

TEST(WindowFactoryTablesTest, ShowDockingAndPerKindValues) {
    EXPECT_EQ(Row(8).show, ShowOnCreate::Show);
    EXPECT_EQ(Row(1).show, ShowOnCreate::NotShown);
    EXPECT_EQ(Row(345).show, ShowOnCreate::NotShown);
    EXPECT_EQ(Row(130).show, ShowOnCreate::Hidden);
    EXPECT_EQ(Row(258).show, ShowOnCreate::Hidden);
    EXPECT_EQ(Row(0).show, ShowOnCreate::Flag);
    EXPECT_EQ(Row(289).show, ShowOnCreate::Flag);

    EXPECT_EQ(Row(0).docking, WindowDocking::Anchor);
    for (const int32_t id : {8, 10, 11, 36, 139, 184, 321, 322})
        EXPECT_EQ(Row(id).docking, WindowDocking::Register);
    EXPECT_EQ(Row(33).docking, WindowDocking::None);

    EXPECT_EQ(Row(146).titleMsg, 1465);
    EXPECT_EQ(Row(150).titleMsg, 3151);
    EXPECT_EQ(Row(309).titleMsg, 1471);
    EXPECT_EQ(Row(153).titleMsg, 1095);
    EXPECT_EQ(Row(8).titleMsg, 0);

    EXPECT_EQ(Row(43).constructorMode, 0);
    EXPECT_EQ(Row(177).constructorMode, 1);
    EXPECT_EQ(Row(179).constructorMode, 2);
    EXPECT_EQ(Row(215).constructorMode, 1);
    EXPECT_EQ(Row(8).constructorMode, -1);

    EXPECT_EQ(Row(0).companionId, 307);
    EXPECT_EQ(Row(23).companionId, 50);
    EXPECT_EQ(Row(41).companionId, 42);
    EXPECT_EQ(Row(174).companionId, 175);
    EXPECT_EQ(Row(24).companionId, -1);
}

TEST(WindowFactoryTablesTest, PlacementRecordsByWindowId) {
    WindowLayout layout;
    EXPECT_EQ(PlacementRecordOf(layout, 0), &layout.basicInfoWnd);
    EXPECT_EQ(PlacementRecordOf(layout, 146), &layout.itemStoreSubWnd[0]);
    EXPECT_EQ(PlacementRecordOf(layout, 152), &layout.itemStoreSubWnd[6]);
    EXPECT_EQ(PlacementRecordOf(layout, 309), &layout.itemStoreSubWnd[7]);
    EXPECT_EQ(PlacementRecordOf(layout, 59), &layout.guildWnd);
    EXPECT_EQ(PlacementRecordOf(layout, 66), &layout.guildWnd);
    EXPECT_EQ(PlacementRecordOf(layout, 254), &layout.itemShopWnd);
    EXPECT_EQ(PlacementRecordOf(layout, 334), &layout.itemShopWnd);
    EXPECT_EQ(PlacementRecordOf(layout, 207), &layout.partySettingWnd);
    EXPECT_EQ(PlacementRecordOf(layout, 126), &layout.skillListInstances[1]);
    EXPECT_EQ(PlacementRecordOf(layout, 177), &layout.buyingStoreItemShopWnd);
    EXPECT_EQ(PlacementRecordOf(layout, 305), &layout.detailLevelWnd);
    EXPECT_EQ(PlacementRecordOf(layout, 204), nullptr);
    EXPECT_EQ(PlacementRecordOf(layout, 322), nullptr);
    EXPECT_EQ(PlacementRecordOf(layout, 5), nullptr);
}

}  // namespace
