/*
 * Checks the table that tells, for a window id, which class is made, how an open window is found
 * and treated, its first size and position, and whether it is shown. The first tests pick out
 * single rows with numbers worked out by hand. The later ones walk the whole table and compare it
 * with lists written out separately, so that a change to a row must be matched by a change here.
 * Rows are reached through Row, and positions through PositionOf, which needs the window's size
 * first. The lists of script and dispatch ids are shared by the table-wide tests, which skip those
 * ids where a value does not apply.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/WindowFactoryTables.h"
#include "ui/WindowPlacement.h"

namespace {

// Positions are laid out for 640 x 480, where the centring and scaling functions give back their
// argument. The larger screens make them visible: centring adds 80 and 60 on 800 x 600, and 192
// and 144 on 1024 x 768.
constexpr ScreenSize kVga{640, 480};
constexpr ScreenSize kSvga{800, 600};
constexpr ScreenSize kXga{1024, 768};

// Gives the tests a reference they can use without a null check. An id without a row fails the
// test but does not stop it, because the fatal ASSERT macros cannot be used in a function that
// returns a value.
const WindowFactoryRow& Row(int32_t id) {
    const WindowFactoryRow* row = FindWindowFactoryRow(id);
    EXPECT_NE(row, nullptr) << id;
    // Static, so that the reference returned is still good after the function ends. Its default
    // values may cause further mismatches after the first failure.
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
        // The row carries its own id, so this catches a row that is found under the wrong number.
        EXPECT_EQ(row->id, id);
        EXPECT_NE(row->find, WindowFind::None) << id;
    }
    EXPECT_EQ(handled, kHandledWindowIds);
    // Must be fatal: the checks below read the first, second, third and last entries, which a
    // shorter list might not have.
    ASSERT_EQ(static_cast<int32_t>(nullIds.size()), kNullWindowIds);
    EXPECT_EQ(nullIds.front(), 5);
    EXPECT_EQ(nullIds[1], 13);
    EXPECT_EQ(nullIds[2], 54);
    // The last id without a row is 344, as 345 is still a handled window. Numbers outside the
    // table, on either side, answer null just like the gaps in it.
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
        // A row may have no class name, and a std::string must not be built from a null pointer.
        // Both sides turn null into "-", so a missing name compares equal to a missing name and a
        // mismatch prints readably.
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
        // How a window is found and what happens when it is open are separate values: 229 and 204
        // both refuse, though one is looked up and the other has a slot. The table-wide test
        // leaves out whenOpen for Fresh rows, so the value of 277 is checked here.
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
        // A Fixed size does not look at the screen: 278 stays 794 wide on a 640 pixel screen.
        // Screen takes the screen's size, and QuarterScreen takes a quarter of each side, so 800 x
        // 600 gives 200 x 150. Rows whose size comes from elsewhere answer what the table holds,
        // which can be 0.
        const WindowExtent size = InitialWindowSize(row, c.screen);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
    }
    // The alternative is a second value kept beside the first. InitialWindowSize is given the row
    // and the screen but no game state, so the cases above get the first ones, 180 for the party
    // window and 540 for 127.
    EXPECT_EQ(Row(53).size.alternative, 245);
    EXPECT_EQ(Row(127).size.alternative, 783);
}

// The initial position of an Expression or Special row on a screen.
struct Point {
    int32_t x;
    int32_t y;
    bool operator==(const Point&) const = default;
};
// Works out the size first, because a centred or right-aligned position depends on it. The bool
// chooses the axis: true goes with x and the width, false with y and the height, and the two must
// not be mixed up. Special rows can be passed as well when they have a fallback, since it is kept
// in the same x and y.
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
        // Names the screen as well as the id, because window 3 is listed for two screens and the
        // id alone would not tell which case failed.
        SCOPED_TRACE(testing::Message() << c.id << " on " << c.screen.width << " x " << c.screen.height);
        EXPECT_EQ(Row(c.id).position.rule, WindowPositionRule::Expression);
        // For window 3 on 1024 x 768, x is 185 + (1024 - 640) / 2 = 377 and y is 768 * 300 / 480 =
        // 480. Window 4 is 150 x 286, so on 800 x 600 it is centred at (325, 157).
        EXPECT_EQ(PositionOf(c.id, c.screen), c.position);
    }
}

TEST(WindowFactoryTablesTest, PositionsDecidedByTheFactory) {
    for (const int32_t id : {1, 130, 146, 152, 203, 234, 291}) {
        SCOPED_TRACE(id);
        // The rule itself is the thing to check for these ids, since such a row gives no position
        // to compare.
        EXPECT_EQ(Row(id).position.rule, WindowPositionRule::NotMoved);
    }
    EXPECT_EQ(Row(199).position.rule, WindowPositionRule::Special);
    // Without a fallback there is no position to work out from the row, so PositionOf is not
    // called for 199.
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
        // The fallback is an expression like those above and follows the screen. Window 322 is 342
        // x 412, which gives (800 - 342) / 2 = 229 and (600 - 412) / 2 = 94, and 289 sits at 800 -
        // 200 = 600.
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
    // 0 means that the row has no title message. The table-wide test below expects it for the ids
    // missing from its title list.
    EXPECT_EQ(Row(8).titleMsg, 0);

    EXPECT_EQ(Row(43).constructorMode, 0);
    EXPECT_EQ(Row(177).constructorMode, 1);
    EXPECT_EQ(Row(179).constructorMode, 2);
    EXPECT_EQ(Row(215).constructorMode, 1);
    // A row without a mode holds -1, because 0 is a real mode, as window 43 shows. Code that reads
    // the mode must not treat 0 as missing.
    EXPECT_EQ(Row(8).constructorMode, -1);

    EXPECT_EQ(Row(0).companionId, -1);  // the basic information window makes 307 only when new
    EXPECT_EQ(Row(23).companionId, 50);
    EXPECT_EQ(Row(41).companionId, 42);
    EXPECT_EQ(Row(174).companionId, 175);
    EXPECT_EQ(Row(24).companionId, -1);
}

TEST(WindowFactoryTablesTest, PlacementRecordsByWindowId) {
    // A default layout is enough, as the test compares addresses and not contents. The function
    // must answer a pointer into the layout it was given, not into a copy.
    WindowLayout layout;
    EXPECT_EQ(PlacementRecordOf(layout, 0), &layout.basicInfoWnd);
    // Ids 146 to 152 run straight through the first seven records, index = id - 146. The eighth
    // record belongs to 309, which is outside that run and needs a case of its own.
    EXPECT_EQ(PlacementRecordOf(layout, 146), &layout.itemStoreSubWnd[0]);
    EXPECT_EQ(PlacementRecordOf(layout, 152), &layout.itemStoreSubWnd[6]);
    EXPECT_EQ(PlacementRecordOf(layout, 309), &layout.itemStoreSubWnd[7]);
    // Several ids can share one record: 59 and 66 lead to the same one, and so do 254 and 334. A
    // change made through one id is then seen through the other.
    EXPECT_EQ(PlacementRecordOf(layout, 59), &layout.guildWnd);
    EXPECT_EQ(PlacementRecordOf(layout, 66), &layout.guildWnd);
    EXPECT_EQ(PlacementRecordOf(layout, 254), &layout.itemShopWnd);
    EXPECT_EQ(PlacementRecordOf(layout, 334), &layout.itemShopWnd);
    EXPECT_EQ(PlacementRecordOf(layout, 207), &layout.partySettingWnd);
    EXPECT_EQ(PlacementRecordOf(layout, 126), &layout.skillListInstances[1]);
    EXPECT_EQ(PlacementRecordOf(layout, 177), &layout.buyingStoreItemShopWnd);
    EXPECT_EQ(PlacementRecordOf(layout, 305), &layout.detailLevelWnd);
    // Null has two causes: 204 and 322 have rows but no record, while 5 has no row. A caller has
    // to check the pointer even for a window that the factory handles.
    EXPECT_EQ(PlacementRecordOf(layout, 204), nullptr);
    EXPECT_EQ(PlacementRecordOf(layout, 322), nullptr);
    EXPECT_EQ(PlacementRecordOf(layout, 5), nullptr);
}

// ---- Every row against the factory's lists ----
// The expectations below are the factory's lists as they are written down
// for the windows (sizes, positions, shown or not, open-window handling),
// group by group, independent of the rows.

std::set<int32_t> HandledIds() {
    // The ids come from the table itself, so a loop over them cannot notice a row that is missing.
    // The test of the listed null ids covers that side.
    std::set<int32_t> ids;
    for (int32_t id = 0; id < kWindowIdCount; ++id) {
        if (FindWindowFactoryRow(id) != nullptr) ids.insert(id);
    }
    return ids;
}

// The dispatch ids and those whose windows the script placement makes.
const std::set<int32_t> kScriptIds = {156, 158, 159, 165, 166, 167, 181, 182, 183, 191};
const std::set<int32_t> kDispatchIds = {59, 69};

TEST(WindowFactoryTablesTest, TheIdsThatMakeNothingAreExactlyTheListedOnes) {
    const std::set<int32_t> expected = {
        5,   13,  54,  57,  67,  71,  83,  89,  92,  96,  97,  98,  102, 108, 115, 117, 118, 120, 121, 122, 123,
        124, 134, 135, 136, 141, 142, 144, 145, 154, 162, 171, 172, 185, 188, 189, 192, 193, 194, 195, 197, 205,
        206, 216, 217, 218, 219, 220, 221, 222, 223, 224, 225, 226, 228, 231, 232, 233, 235, 236, 238, 239, 240,
        241, 242, 243, 244, 245, 246, 247, 248, 249, 251, 252, 266, 272, 279, 280, 292, 296, 297, 298, 299, 300,
        301, 310, 311, 312, 313, 316, 317, 319, 320, 327, 329, 330, 331, 336, 337, 338, 339, 343, 344};
    std::set<int32_t> nullIds;
    for (int32_t id = 0; id < kWindowIdCount; ++id) {
        if (FindWindowFactoryRow(id) == nullptr) nullIds.insert(id);
    }
    // Comparing whole sets works both ways: a row added for a listed id fails, and so does a row
    // removed from an id that is not listed. When a window is added, its id has to leave this list
    // and join the lists of the tests below.
    EXPECT_EQ(nullIds, expected);
}

struct Extent {
    int32_t width;
    int32_t height;
    // A type of the test's own, with a comparison, so that a size can be checked in one step.
    // Sizes from the table are copied into it field by field.
    bool operator==(const Extent&) const = default;
};

TEST(WindowFactoryTablesTest, EveryFixedSizeIsTheOneOfItsGroup) {
    const struct {
        Extent size;
        std::set<int32_t> ids;
    } groups[] = {
        {{280, 120}, {6,   8,   11,  12,  17,  19,  20,  22,  23,  24,  25,  27,  28,  30,  32,  35,  39,  40,
                      42,  43,  44,  45,  46,  48,  70,  72,  81,  82,  84,  101, 104, 105, 109, 110, 114, 119,
                      126, 138, 160, 161, 163, 175, 176, 178, 179, 234, 250, 254, 255, 256, 308, 332, 335}},
        {{140, 145}, {146, 147, 148, 149, 150, 151, 152, 153, 309}},
        {{400, 317}, {60, 61, 62, 63, 64, 65, 66}},
        {{43, 43}, {21, 49, 143, 190, 262, 268}},
        {{200, 200}, {73, 74, 90, 94, 99}},
        {{280, 180}, {16, 38, 88, 125}},
        {{280, 150}, {79, 80, 107, 111}},
        {{150, 100}, {208, 213, 215, 289}},
        {{400, 250}, {253, 281, 290, 302}},
        {{280, 200}, {2, 132}},
        {{301, 132}, {3, 325}},
        {{280, 167}, {10, 139}},
        {{4, 4}, {18, 78}},
        {{16, 16}, {26, 260}},
        {{176, 46}, {29, 56}},
        {{280, 48}, {55, 116}},
        {{280, 80}, {75, 76}},
        {{196, 256}, {91, 196}},
        {{280, 143}, {129, 155}},
        {{300, 95}, {130, 131}},
        {{152, 199}, {164, 170}},
        {{540, 365}, {199, 200}},
        {{300, 150}, {230, 271}},
        {{450, 152}, {257, 258}},
        {{300, 400}, {264, 265}},
        {{366, 366}, {341, 342}},
        {{220, 55}, {0}},     {{150, 286}, {4}},    {{240, 15}, {7}},     {{200, 120}, {9}},
        {{128, 140}, {14}},   {{182, 46}, {15}},    {{560, 377}, {31}},   {{280, 458}, {33}},
        {{273, 326}, {34}},   {{290, 34}, {36}},    {{560, 400}, {37}},   {{400, 260}, {41}},
        {{300, 417}, {47}},   {{280, 34}, {50}},    {{120, 212}, {51}},   {{34, 34}, {52}},
        {{180, 32}, {58}},    {{213, 90}, {68}},    {{400, 200}, {77}},   {{60, 18}, {85}},
        {{375, 260}, {86}},   {{246, 330}, {87}},   {{600, 400}, {93}},   {{385, 98}, {95}},
        {{346, 46}, {100}},   {{500, 400}, {103}},  {{600, 420}, {106}},  {{250, 200}, {112}},
        {{280, 208}, {113}},  {{184, 105}, {128}},  {{5, 5}, {133}},      {{200, 150}, {137}},
        {{350, 350}, {157}},  {{360, 350}, {168}},  {{550, 350}, {169}},  {{320, 199}, {173}},
        {{360, 289}, {174}},  {{350, 120}, {177}},  {{280, 142}, {180}},  {{640, 540}, {184}},
        {{280, 311}, {186}},  {{197, 138}, {187}},  {{194, 34}, {198}},   {{100, 150}, {201}},
        {{167, 93}, {202}},   {{272, 338}, {203}},  {{250, 400}, {204}},  {{130, 220}, {207}},
        {{100, 100}, {211}},  {{200, 100}, {212}},  {{330, 230}, {214}},  {{1, 1}, {227}},
        {{310, 200}, {229}},  {{400, 317}, {237}},  {{395, 205}, {259}},  {{290, 400}, {261}},
        {{309, 416}, {263}},  {{640, 497}, {269}},  {{750, 468}, {270}},  {{250, 42}, {274}},
        {{280, 153}, {275}},  {{100, 200}, {276}},  {{794, 422}, {278}},  {{318, 382}, {282}},
        {{290, 211}, {284}},  {{340, 312}, {285}},  {{209, 308}, {286}},  {{200, 37}, {287}},
        {{220, 90}, {288}},   {{30, 40}, {291}},    {{280, 260}, {294}},  {{264, 346}, {295}},
        {{934, 498}, {303}},  {{400, 350}, {305}},  {{158, 102}, {306}},  {{220, 197}, {307}},
        {{150, 338}, {314}},  {{480, 365}, {315}},  {{723, 540}, {318}},  {{381, 466}, {321}},
        {{342, 412}, {322}},  {{220, 215}, {323}},  {{480, 340}, {324}},  {{220, 160}, {326}},
        {{488, 413}, {328}},  {{358, 275}, {333}},  {{280, 400}, {334}},  {{390, 280}, {340}},
        {{220, 190}, {345}},
    };
    // Sizes that follow the screen, an option, the party, a count, a picture or a record.
    const std::set<int32_t> otherRules = {1, 53, 127, 140, 267, 273, 277, 283, 293, 304};
    // Sized by their own Build (209, 210), by the script, or not made here.
    std::set<int32_t> notSized = {209, 210};
    // Script and dispatch rows join the two windows that build their own size, so the loop below
    // checks their rule and asks for no numbers.
    notSized.insert(kScriptIds.begin(), kScriptIds.end());
    notSized.insert(kDispatchIds.begin(), kDispatchIds.end());

    std::map<int32_t, Extent> expected;
    for (const auto& group : groups) {
        for (int32_t id : group.ids) {
            // emplace does not overwrite, and its second value is false when the id is already
            // there. An id listed under two sizes is thus reported instead of quietly keeping the
            // first.
            EXPECT_TRUE(expected.emplace(id, group.size).second) << id << " is in two groups";
        }
    }
    for (int32_t id : HandledIds()) {
        SCOPED_TRACE(id);
        const WindowFactoryRow& row = Row(id);
        // These ten ids are left to the next test, which checks the rule of each. Without this
        // line they would fail below for having no written-down size.
        if (otherRules.contains(id)) continue;
        if (notSized.contains(id)) {
            // Either rule is accepted, since the set holds both the windows sized by their own
            // Build and those that are not created here.
            EXPECT_TRUE(row.size.rule == WindowSizeRule::Built || row.size.rule == WindowSizeRule::NotCreated);
            continue;
        }
        const auto found = expected.find(id);
        // Fatal, because the iterator is used below and must not be the end of the map. A new row
        // without a size in the groups therefore stops the test here, with its id in the message.
        ASSERT_NE(found, expected.end()) << "no size written down for " << id;
        EXPECT_EQ(row.size.rule, WindowSizeRule::Fixed);
        const WindowExtent size = InitialWindowSize(row, kSvga);
        EXPECT_EQ((Extent{size.width, size.height}), found->second);
    }
    // The loop above follows the table, so an id that is in the groups but has no row would go
    // unseen. This looks from the other side.
    for (const auto& [id, size] : expected) EXPECT_NE(FindWindowFactoryRow(id), nullptr) << id;
}

TEST(WindowFactoryTablesTest, SizesThatFollowTheScreenOrTheState) {
    for (int32_t id : {140, 283, 304}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Row(id).size.rule, WindowSizeRule::Screen);
        // Uses another screen than InitialSizes does, so a size fixed at 800 x 600 could not pass
        // both tests. A quarter of 1024 x 768 is 256 x 192.
        const WindowExtent size = InitialWindowSize(Row(id), kXga);
        EXPECT_EQ((Extent{size.width, size.height}), (Extent{1024, 768}));
    }
    EXPECT_EQ(Row(293).size.rule, WindowSizeRule::QuarterScreen);
    const WindowExtent quarter = InitialWindowSize(Row(293), kXga);
    EXPECT_EQ((Extent{quarter.width, quarter.height}), (Extent{256, 192}));
    EXPECT_EQ(Row(1).size.rule, WindowSizeRule::ChatHeight);
    // Read straight from the row: the rule concerns the height, and the width of 600 is a stored
    // value.
    EXPECT_EQ(Row(1).size.width, 600);
    EXPECT_EQ(Row(53).size.rule, WindowSizeRule::PartyHeight);
    EXPECT_EQ(Row(127).size.rule, WindowSizeRule::CharacterCount);
    EXPECT_EQ(Row(267).size.rule, WindowSizeRule::Picture);
    EXPECT_EQ((Extent{Row(267).size.width, Row(267).size.height}), (Extent{150, 70}));
    EXPECT_EQ(Row(277).size.rule, WindowSizeRule::Picture);
    EXPECT_EQ(Row(273).size.rule, WindowSizeRule::MiniMapRecord);
}

// The position functions of a 640 x 480 layout, written out for the test.
struct Screen {
    int32_t W;
    int32_t H;
    // Moves a coordinate by half of the extra width, so a window centred on 640 pixels stays
    // centred. CenterX(185) is 185 + 80 = 265 at a width of 800.
    int32_t CenterX(int32_t a) const { return a + (W - 640) / 2; }
    int32_t CenterY(int32_t b) const { return b + (H - 480) / 2; }
    // Multiplies before dividing, because whole-number division first would lose the scale: 800 /
    // 640 is 1. ScaleX(640) is therefore the full width of the screen.
    int32_t ScaleX(int32_t a) const { return a * W / 640; }
    // The same order matters here: 600 * 300 / 480 is 375, while 600 / 480 * 300 would be 300.
    // Unlike CenterY, this stretches the coordinate instead of moving it.
    int32_t ScaleToScreenHeight(int32_t b) const { return H * b / 480; }
};

// Each group pairs a formula with the ids that use it. The formulas use the test's own Screen and
// not EvaluatePosition, so a mistake in the table or in its evaluation is not repeated on the
// expected side. Each row is then evaluated on two screens and compared with its formula. Script
// and dispatch rows are skipped, while rows that are not moved or have a random place are checked
// for their rule alone.
TEST(WindowFactoryTablesTest, EveryInitialPositionIsTheOneOfItsGroup) {
    using Place = std::function<Point(const Screen& s, int32_t w, int32_t h)>;
    // Builds a formula from one function for x and one for y, for places that do not depend on the
    // window's size. Both are captured by value, because the parameters are gone by the time the
    // formula is called.
    const auto at = [](std::function<int32_t(const Screen&)> x, std::function<int32_t(const Screen&)> y) {
        return Place([x, y](const Screen& s, int32_t, int32_t) { return Point{x(s), y(s)}; });
    };
    const auto fixed = [](int32_t x, int32_t y) {
        return Place([x, y](const Screen&, int32_t, int32_t) { return Point{x, y}; });
    };
    // Takes the window's size as an argument, so one formula serves windows of different sizes.
    // Window 4, 150 x 286, comes to (325, 157) on 800 x 600.
    const Place centred = [](const Screen& s, int32_t w, int32_t h) { return Point{(s.W - w) / 2, (s.H - h) / 2}; };
    // Centres x and scales y. The offset dy is added after scaling and stays the same number of
    // pixels on any screen: for 79 at a height of 600, y is 375 - 60 = 315 and not the scaled 240.
    const auto cxSh = [&at](int32_t a, int32_t b, int32_t dy) {
        return at([a](const Screen& s) { return s.CenterX(a); },
                  [b, dy](const Screen& s) { return s.ScaleToScreenHeight(b) + dy; });
    };
    // Moves both axes by half of the extra room and scales neither: (185, 180) becomes (265, 240)
    // on 800 x 600.
    const auto cxCy = [&at](int32_t a, int32_t b) {
        return at([a](const Screen& s) { return s.CenterX(a); }, [b](const Screen& s) { return s.CenterY(b); });
    };
    const struct {
        Place place;
        std::set<int32_t> ids;
    } groups[] = {
        {cxSh(200, 200, 0), {15,  29,  32,  33,  34,  35,  36,  56,  70,  72,  73,  74,  90,  94,  95,  99,  100,
                             104, 105, 109, 110, 114, 119, 126, 138, 153, 163, 164, 168, 169, 170, 173, 305, 309}},
        {centred, {4,   127, 230, 261, 270, 277, 281, 282, 284, 285, 287,
                   288, 290, 294, 302, 303, 318, 321, 324, 326, 328, 340}},
        {cxSh(185, 300, 0), {3, 6, 9, 10, 11, 12, 19, 20, 25, 27, 30, 48, 82, 129, 139, 155, 180, 250, 325, 332}},
        {fixed(0, 200), {22, 43, 45, 160, 176, 177, 254, 257, 258, 334}},
        {cxSh(200, 120, 0), {38, 40, 53, 68, 75, 76, 78, 207, 208}},
        {cxSh(185, 300, -60), {79, 80, 81, 84, 85, 86, 101, 107, 111}},
        {fixed(300, 200), {23, 24, 44, 161, 178, 255, 256, 335}},
        {fixed(0, 147), {60, 61, 62, 63, 64, 65, 66, 237}},
        {cxSh(200, 300, 0), {17, 18, 26, 28, 39, 260, 308}},
        {fixed(0, 0), {0, 52, 77, 140, 293, 304}},
        {cxSh(185, 400, -60), {87, 88, 113, 125}},
        {cxSh(100, 100, 0), {31, 103, 263}},
        {cxSh(0, 0, 0), {47, 106, 201}},
        {cxSh(120, 120, 0), {264, 265, 315}},
        {at([](const Screen& s) { return s.W - 43; }, [](const Screen& s) { return s.H - 43; }), {21, 143}},
        {cxSh(185, 200, 0), {41, 174}},
        {cxSh(0, 120, 0), {42, 175}},
        {cxSh(185, 300, -120), {46, 276}},
        {cxCy(185, 180), {55, 116}},
        {at([](const Screen& s) { return s.W / 2 - 98; }, [](const Screen& s) { return s.H / 2 - 128; }), {91, 196}},
        {cxSh(400, 200, 0), {112, 132}},
        {cxCy(200, 120), {213, 215}},
        {cxSh(185, 300, -80), {2}},
        {at([](const Screen& s) { return s.W / 2 - 100; }, [](const Screen& s) { return s.H / 2 + 160; }), {7}},
        {fixed(0, 120), {8}},
        {at([](const Screen& s) { return s.W - 145; }, [](const Screen&) { return 17; }), {14}},
        {cxSh(200, 100, 0), {16}},
        {cxSh(50, 50, 0), {37}},
        {at([](const Screen&) { return 0; }, [](const Screen& s) { return s.H - 43; }), {49}},
        {cxSh(185, 300, -34), {50}},
        {at([](const Screen& s) { return s.W - 120; }, [](const Screen& s) { return s.H - 212; }), {51}},
        {at([](const Screen& s) { return s.CenterX(220); }, [](const Screen&) { return 75; }), {58}},
        {cxCy(33, 40), {93}},
        {cxCy(260, 180), {128}},
        {fixed(0, 310), {137}},  // without a kept memorial-dungeon position
        {fixed(300, 0), {179}},
        {cxSh(0, 30, 0), {184}},
        {at([](const Screen& s) { return s.CenterX(320) - 140; }, [](const Screen& s) { return s.CenterY(240) - 160; }),
         {186}},
        {at([](const Screen& s) { return s.ScaleX(640) - 197; },
            [](const Screen& s) { return s.ScaleToScreenHeight(480) - 138; }),
         {187}},
        {at([](const Screen& s) { return s.W - 187; }, [](const Screen&) { return 16; }), {190}},
        {cxCy(259, 230), {198}},
        {at([](const Screen& s) { return s.ScaleX(640) - 167; },
            [](const Screen& s) { return s.ScaleToScreenHeight(480) - 93; }),
         {202}},
        {at([](const Screen& s) { return s.W - 320; }, [](const Screen&) { return 150; }), {204}},
        {cxCy(220, 120), {212}},
        {at([](const Screen& s) { return s.W / 2; }, [](const Screen& s) { return s.H / 2; }), {227}},
        {fixed(100, 100), {229}},
        {at([](const Screen& s) { return s.W / 2 - 300; }, [](const Screen& s) { return s.H / 2 - 225; }), {253}},
        {cxSh(200, 200, 46), {259}},
        {at([](const Screen& s) { return s.W - 234; }, [](const Screen&) { return 16; }), {262}},
        {at([](const Screen& s) { return s.W - 480; }, [](const Screen&) { return 12; }), {267}},  // no picture
        {at([](const Screen& s) { return s.W - 187; }, [](const Screen&) { return 71; }), {268}},
        {at([](const Screen& s) { return s.W / 2 - 320; }, [](const Screen& s) { return s.H / 2 - 240; }), {269}},
        {at([](const Screen& s) { return s.W - 350; }, [](const Screen& s) { return (s.H - 150) / 2; }), {271}},
        {fixed(0, 0), {274}},  // the screenshot rectangle's point at start
        {at([](const Screen& s) { return s.W / 2 - 140; }, [](const Screen& s) { return s.H / 2 - 77; }), {275}},
        {at([](const Screen& s) { return (s.W - 794) / 2; }, [](const Screen& s) { return (s.H - 422) / 2 - 70; }),
         {278}},
        {at([](const Screen& s) { return s.W - 259; }, [](const Screen& s) { return (s.H - 308) / 2; }), {286}},
        {at([](const Screen& s) { return s.W - 200; }, [](const Screen&) { return 200; }), {289}},  // no mini map
        {centred, {295}},
        {fixed(313, 411), {306}},  // no navigation window
        {fixed(0, 225), {307}},
        {fixed(472, 200), {314}},  // no navigation window
        {centred, {322}},          // no quest list open
        {at([](const Screen& s) { return s.W / 2 + 240; }, [](const Screen& s) { return s.H / 2 + 170; }), {323}},
        {centred, {333}},  // no shop-making window open
        {fixed(200, 200), {341}},
        {fixed(586, 200), {342}},
        {at([](const Screen& s) { return s.W / 2 + 240; }, [](const Screen& s) { return s.H / 2 - 170; }), {345}},
    };
    std::set<int32_t> notMoved = {1, 130, 131, 133, 157, 203, 209, 210, 211, 214, 234, 273, 283, 291};
    // Adds the seven storage windows with consecutive ids. Window 309, of the same size, is left
    // out because it does have a position, in the first group above.
    for (int32_t id = 146; id <= 152; ++id) notMoved.insert(id);
    // Two runs could give different places for these, so the rule is checked and no coordinates
    // are.
    const std::set<int32_t> random = {199, 200};

    // Holds pointers to the formulas instead of copies. They stay good because groups lives to the
    // end of the test.
    std::map<int32_t, const Place*> expected;
    // The loop variable has to be a reference: the address of a copy's formula would be invalid
    // after that round, and the map keeps it.
    for (const auto& group : groups) {
        for (int32_t id : group.ids) {
            EXPECT_TRUE(expected.emplace(id, &group.place).second) << id << " is in two groups";
        }
    }
    for (int32_t id : HandledIds()) {
        if (kScriptIds.contains(id) || kDispatchIds.contains(id)) continue;
        SCOPED_TRACE(id);
        const WindowFactoryRow& row = Row(id);
        if (notMoved.contains(id)) {
            EXPECT_EQ(row.position.rule, WindowPositionRule::NotMoved);
            continue;
        }
        if (random.contains(id)) {
            EXPECT_EQ(row.position.rule, WindowPositionRule::Special);
            continue;
        }
        const auto found = expected.find(id);
        ASSERT_NE(found, expected.end()) << "no position written down for " << id;
        // An id that has a formula must not be marked as not moved. Being fatal, this stops the
        // test before a position is worked out from such a row.
        ASSERT_NE(row.position.rule, WindowPositionRule::NotMoved);
        if (row.position.rule == WindowPositionRule::Special) {
            // A Special row is compared through its fallback, so the formula for it describes the
            // case in which the other window, picture or saved place it depends on is absent.
            EXPECT_TRUE(row.position.hasFallback);
        }
        // Both screens are larger than 640 x 480 on purpose. There, a fixed (200, 200) and the
        // centred and scaled (200, 200) would look alike, while on 800 x 600 the second becomes
        // (280, 250). Two sizes also tell a formula from a number that happens to fit one screen.
        for (const ScreenSize& screen : {kSvga, kXga}) {
            const WindowExtent size = InitialWindowSize(row, screen);
            const Screen s{screen.width, screen.height};
            // The size handed to the formula is the one worked out for this same screen, as some
            // windows grow with it.
            EXPECT_EQ(PositionOf(id, screen), (*found->second)(s, size.width, size.height))
                << " on " << screen.width << " x " << screen.height;
        }
    }
}

TEST(WindowFactoryTablesTest, WhichNewWindowsTheFactoryShows) {
    const std::set<int32_t> notShown = {1,   2,   3,   4,   6,   9,   15,  20,  36,  77,  84,  93,  101, 127,
                                        168, 169, 170, 173, 180, 186, 187, 198, 202, 203, 204, 229, 277, 278,
                                        282, 283, 290, 291, 293, 294, 295, 302, 303, 304, 306, 307, 314, 318,
                                        323, 324, 325, 326, 328, 332, 333, 334, 335, 341, 342, 345};
    const std::set<int32_t> hidden = {130, 131, 257, 258};
    const std::set<int32_t> byFlag = {0, 190, 267, 268, 289};
    for (int32_t id : HandledIds()) {
        // Dispatch rows are left out, but script rows are not. Those are in none of the three
        // sets, so they are expected to say Show.
        if (kDispatchIds.contains(id)) continue;
        SCOPED_TRACE(id);
        // The sets share no id, so the order of these tests does not matter. An id in none of them
        // falls through to Show, which means that a new window that is not shown must be added to
        // a set.
        const ShowOnCreate expected = notShown.contains(id) ? ShowOnCreate::NotShown
                                      : hidden.contains(id) ? ShowOnCreate::Hidden
                                      : byFlag.contains(id) ? ShowOnCreate::Flag
                                                            : ShowOnCreate::Show;
        EXPECT_EQ(Row(id).show, expected);
    }
}

TEST(WindowFactoryTablesTest, HowEachKindFindsAndTreatsAnOpenWindow) {
    const std::set<int32_t> lookedUp = {157, 209, 210, 211, 227, 229, 230, 257, 258, 259, 261, 267, 270, 271, 276,
                                        281, 282, 283, 289, 290, 291, 293, 294, 295, 302, 303, 304, 305, 306, 307,
                                        308, 314, 315, 318, 321, 322, 325, 328, 333, 334, 335, 340, 341, 342};
    const std::set<int32_t> unchanged = {15,  36,  227, 257, 258, 259, 270, 271, 282, 283, 294, 295, 302, 303, 304,
                                         307, 318, 323, 324, 325, 326, 328, 333, 334, 335, 340, 341, 342, 345};
    const std::set<int32_t> fresh = {2, 3, 4, 6, 9, 20, 77, 84, 93, 101, 127, 180, 186, 277, 278, 332};
    const std::set<int32_t> recreated = {99, 230};
    const std::set<int32_t> refused = {170, 173, 187, 198, 202, 203, 204, 229, 273, 274, 290, 293, 306, 314};
    const std::set<int32_t> toggles = {168, 169};
    for (int32_t id : HandledIds()) {
        SCOPED_TRACE(id);
        const WindowFactoryRow& row = Row(id);
        // Slot is the default for an id in none of the sets, so a new window that is looked up,
        // made fresh or left to a script must be listed above.
        const WindowFind find = kScriptIds.contains(id)     ? WindowFind::Script
                                : kDispatchIds.contains(id) ? WindowFind::Dispatch
                                : fresh.contains(id)        ? WindowFind::Fresh
                                : lookedUp.contains(id)     ? WindowFind::GetWindow
                                                            : WindowFind::Slot;
        EXPECT_EQ(row.find, find);
        // For these three kinds the expected whenOpen is not written down, so the loop stops
        // before comparing it.
        if (find == WindowFind::Script || find == WindowFind::Dispatch || find == WindowFind::Fresh) continue;
        // Follows the same pattern with Show as the default. Window 157 is looked up and in none
        // of these sets, so it expects GetWindow and Show, while 230 is looked up and recreated.
        const WhenOpen whenOpen = unchanged.contains(id)   ? WhenOpen::Unchanged
                                  : recreated.contains(id) ? WhenOpen::Recreate
                                  : refused.contains(id)   ? WhenOpen::Refuse
                                  : toggles.contains(id)   ? WhenOpen::Toggle
                                                           : WhenOpen::Show;
        EXPECT_EQ(row.whenOpen, whenOpen);
    }
}

TEST(WindowFactoryTablesTest, DockingTitlesModesAndCompanionsOfEveryRow) {
    const std::set<int32_t> registered = {8, 10, 11, 36, 139, 184, 321, 322};
    // The message numbers cannot be worked out from the ids: 146 to 149 run from 1465 to 1468, 150
    // breaks off to 3151, and 151 goes on with 1469. They have to be listed one by one.
    std::map<int32_t, int32_t> titles = {{146, 1465}, {147, 1466}, {148, 1467}, {149, 1468}, {150, 3151},
                                         {151, 1469}, {152, 1470}, {309, 1471}, {153, 1095}};
    std::map<int32_t, int32_t> modes = {{213, 0}, {215, 1}, {257, 0}, {258, 1}, {179, 2}};
    // Adds two runs of five ids, 41 to 45 with mode 0 and 174 to 178 with mode 1. Window 179
    // follows the second run directly but has mode 2 and is listed by itself.
    for (int32_t id = 41; id <= 45; ++id) modes[id] = 0;
    for (int32_t id = 174; id <= 178; ++id) modes[id] = 1;
    // The factory decides these modes when it makes the window.
    const std::set<int32_t> modeDecidedLater = {114, 126, 198};
    const std::map<int32_t, int32_t> companions = {{23, 50}, {41, 42}, {174, 175}};
    for (int32_t id : HandledIds()) {
        SCOPED_TRACE(id);
        const WindowFactoryRow& row = Row(id);
        const WindowDocking docking = id == 0                    ? WindowDocking::Anchor
                                      : registered.contains(id) ? WindowDocking::Register
                                                                : WindowDocking::None;
        EXPECT_EQ(row.docking, docking);
        // The map's [] would insert a 0 for an unknown id, so contains is asked first and the map
        // stays as it was written.
        EXPECT_EQ(row.titleMsg, titles.contains(id) ? titles[id] : 0);
        if (!modeDecidedLater.contains(id)) {
            EXPECT_EQ(row.constructorMode, modes.contains(id) ? modes[id] : -1);
        }
        // This map is const and has no [], hence at, which would throw for an id that contains has
        // not confirmed. Windows 41 and 174 each bring the next id along, while 23 brings 50.
        EXPECT_EQ(row.companionId, companions.contains(id) ? companions.at(id) : -1);
    }
}

}  // namespace
