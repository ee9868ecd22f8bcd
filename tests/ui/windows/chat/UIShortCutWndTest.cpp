/*
 * Drives the shortcut bar and the quick slots through hit tests, messages, drops and frames, and
 * checks the client state, server packets and pixels that result. The fixture puts skills, items
 * and slots into the global client state, then uses either a loose bar, enough for geometry and
 * drawing, or one held by the window manager, needed for hot keys, drops by screen position and
 * frames. Uses of a slot run inside a recording game mode whose calls are collected in m_calls.
 * Cooldown clocks hang on the client state's cooldown list, which outlives a single bar, so the
 * fixture resets the shared state after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/CDCBitmap.h"
#include "ShortcutTestGameMode.h"
#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "data/CSkillInfo.h"
#include "data/ItemRecord.h"
#include "framework/CConfigMgr.h"
#include "data/CCooltimerMgr.h"
#include "mode/CGameMode.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "support/ClientFolderTest.h"
#include "support/FakeServerConnection.h"
#include "support/FakeTextRasterizer.h"
#include "support/InterfaceBitmaps.h"
#include "ui/DragRecord.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/windows/chat/UIQuikSlotWnd.h"
#include "ui/windows/chat/UIShortCutWnd.h"

namespace {

constexpr int32_t kShortcutSkillId = 5;
// No test learns this skill, so it serves as the unlearned one and as a cooldown that belongs to
// no slot.
constexpr int32_t kShortcutOtherSkillId = 6;
// Frame and icon are solid and differ in colour, so a single pixel tells whether an icon covers
// the frame at that place.
constexpr uint32_t kShortcutFrameColour = 0xFF203040;
constexpr uint32_t kShortcutIconColour = 0xFFC08020;

// A temp client folder with the bar's bitmaps, a fake connection and a
// fake rasterizer. Skills and items are put straight into the client state.
class UIShortCutWndTest : public testkit::ClientFolderTest {
protected:
    UIShortCutWndTest() {
        // Static, so the address handed to the shared cache stays valid after this fixture object
        // is gone.
        static CBitmapRes bitmapType;
        CResourceCache::GetInstance().RegisterType("bmp", "texture\\", &bitmapType);
        // One frame picture is 33 pixels high, the height of one row; a bar of two rows shows it
        // again from y 33.
        WriteDataFile(testkit::InterfaceBitmapDataPath("Shortcut/shortcut_frame.bmp"),
                      testkit::SolidBmpFile(290, 33, kShortcutFrameColour));
        // The file name matches SM_BASH, the default id name in LearnSkill, so a skill learned
        // without a name of its own finds this icon.
        WriteDataFile(testkit::InterfaceBitmapDataPath("item/sm_bash.bmp"),
                      testkit::SolidBmpFile(24, 24, kShortcutIconColour));
        // Tests set start times up to 1000 ms before now. The times are unsigned, so near zero
        // such a subtraction would wrap to a huge value.
        m_clock.AdvanceMilliseconds(100'000);
        CCooltimerMgr::CreateInstance();
    }
    // The windows go first, while the cooldown manager, the bitmaps and the client state they work
    // with still exist. The rasterizer is still there too, because members are destroyed after
    // this body. Resetting the client state comes last and clears the skills, items, slots and
    // cooldowns a test has put in.
    ~UIShortCutWndTest() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.TakePendingChatLines();
        g_modeHost.Reset();
        CCooltimerMgr::DestroyInstance();
        CResourceCache::GetInstance().ReleaseAll();
        ResetClientStateForTests();
    }

    // Runs `body` while the recording game mode is the current mode.
    void RunInGame(const std::function<void()>& body, int32_t boxAnswer = 0) {
        shortcuttest::RunRecordingGameMode(m_calls, body, boxAnswer);
    }

    // Sets both the learned level and the use level to the same value. A slot's own level is
    // separate from these: a slot may hold level 3 of a skill learned to 5.
    static void LearnSkill(int32_t skillId, int32_t level, const char* idName = "SM_BASH") {
        CSkillInfo skill;
        skill.m_isValid = 1;
        skill.m_id = skillId;
        skill.m_type = 1;
        skill.m_level = level;
        skill.m_idName = idName;
        GetClientState().m_skillBundle.AppendOwnedSkill(skill);
        // A skill used at a chosen level: the bar keeps the slot's level.
        CPlayerSkillBundle& bundle = GetClientState().m_skillBundle;
        // The table gets its full size before SetUseLevel; resizing it again on a later call keeps
        // the levels already set.
        bundle.m_useLevels.resize(CPlayerSkillBundle::kUseLevelCount);
        bundle.SetUseLevel(skillId, level);
    }
    // index is the item's place in the inventory and is what the use messages carry, while a slot
    // stores itemId. An item counts as worn when location holds its wear mask, as with 0x10 and
    // 0x10; location 0 means it is merely carried.
    static void CarryItem(int32_t index, int32_t itemId, int32_t type, int32_t wearMask = 0,
                          int32_t location = 0) {
        ITEM_RECORD item;
        item.m_index = index;
        item.SetItemId(itemId);
        item.m_type = type;
        item.m_wearMask = wearMask;
        item.m_location = location;
        item.m_count = 3;
        item.m_identified = 1;
        GetClientState().m_itemList.push_back(item);
    }
    // Takes a storage index of the first bank, not a display slot. The two agree as long as
    // m_shortCutPageShift1 is 0; with an offset of 1, display slot 0 reads storage 9.
    static SHORTCUT_SLOT& Bank0(int32_t storage) {
        return GetClientState().m_shortCutSlots[static_cast<size_t>(storage)];
    }

    // A bar made by the window manager and shown.
    static UIShortCutWnd& OpenBar() {
        g_windowMgr.SetShowWindow(UIShortCutWnd::kWindowId, true);
        auto* bar = dynamic_cast<UIShortCutWnd*>(g_windowMgr.GetWindow(UIShortCutWnd::kWindowId));
        EXPECT_NE(bar, nullptr);
        g_windowMgr.TakePendingChatLines();
        return *bar;
    }

    // A bar of its own, not known to the window manager.
    static std::unique_ptr<UIShortCutWnd> LooseBar(int32_t rows) {
        auto bar = std::make_unique<UIShortCutWnd>();
        bar->Create(UIShortCutWnd::kWidth, 34);
        // The row count must be set before the fit message, which derives the height from it: two
        // rows make 66 pixels and replace the 34 passed to Create.
        bar->m_rows = rows;
        bar->SendMsg(nullptr, UIShortCutWnd::kMsgFitToRows);
        return bar;
    }

    // Reads one 32-bit pixel from rows stored one after another, with the surface width as the
    // stride. The position must lie inside the surface, and the window must have been drawn
    // before.
    static uint32_t Pixel(const UIWindow& window, int32_t x, int32_t y) {
        const CDCBitmap* surface = window.GetSurface();
        return surface->GetPixels()[static_cast<size_t>(y) * surface->GetWidth() + static_cast<size_t>(x)];
    }

    // values holds the source kind, the skill, its level and the display slot it came from, in
    // that order. A drag that starts outside the bar passes -1 as sourceSlot, so there is no slot
    // to empty or move from.
    static DragRecord SkillDrag(int32_t source, int32_t skillId, int32_t level, int32_t sourceSlot) {
        DragRecord drag;
        drag.values[0] = source;
        drag.values[1] = skillId;
        drag.values[2] = level;
        drag.values[3] = sourceSlot;
        drag.flag = DragRecord::kSkillDrag;
        return drag;
    }

    // Keeps just the message numbers, for tests where the order of the calls matters and their
    // parameters do not.
    std::vector<int32_t> Messages() const {
        std::vector<int32_t> messages;
        for (const shortcuttest::ModeCall& call : m_calls) messages.push_back(call.message);
        return messages;
    }

    // Declared before m_textServices, which holds its address; members are destroyed in reverse
    // order, so the services let go of the rasterizer before it disappears.
    testkit::FakeTextRasterizer m_rasterizer;
    testkit::ScopedServices m_textServices{platform::Services{.text = &m_rasterizer}};
    std::vector<shortcuttest::ModeCall> m_calls;
};

// ---- Geometry ----

struct ShortcutHitCase {
    int32_t x;
    int32_t y;
    int32_t column;    // answered
    int32_t row;       // left in the current row (-2: not written)
    int32_t hoverRow;  // -1 in the gap below a row
};

// Columns repeat every 29 pixels and rows every 33, so x 44 = 15 + 29 opens column 1 and y 37 = 4
// + 33 opens row 1. A gap between columns, such as x 42, answers -1 but still selects the row;
// outside x 15 to 275, or above y 4, the row is left alone. y 66 is already past the bottom of a
// bar of two rows.
TEST_F(UIShortCutWndTest, HitTestFindsSlotsOfTwentySevenPixelsWithGaps) {
    // Two rows: slots from x 15 + 29c to 41 + 29c and y 4 + 33r to 30 + 33r;
    // the 6 pixels below a row still select it but show no hover.
    const ShortcutHitCase cases[] = {
        {15, 4, 0, 0, 0},      {41, 30, 0, 0, 0},   {42, 10, -1, 0, 0},   {44, 10, 1, 0, 0},
        {14, 10, -1, -2, -1},  {15, 3, -1, -2, -1}, {273, 10, 8, 0, 0},   {275, 10, -1, 0, 0},
        {276, 10, -1, -2, -1}, {20, 33, 0, 0, -1},  {20, 36, 0, 0, -1},   {20, 37, 0, 1, 1},
        {20, 63, 0, 1, 1},     {20, 64, 0, 1, -1},  {20, 66, -1, -2, -1},
    };
    auto bar = LooseBar(2);
    for (const ShortcutHitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // 7 is no row of the bar, so finding it afterwards proves that the hit test did not write
        // the current row.
        GetClientState().m_shortcutPage = 7;
        // This call comes first because it also sets the current row and m_hoverRow, which the
        // next two lines read.
        EXPECT_EQ(bar->HitTestSlot(c.x, c.y), c.column);
        EXPECT_EQ(GetClientState().m_shortcutPage, c.row == -2 ? 7 : c.row);
        EXPECT_EQ(bar->m_hoverRow, c.hoverRow);
    }
}

// An offset counts whole rows of nine slots, and storage wraps at 36. With offset 1, display slot
// 0 reads storage 9 and display slot 27 reads (27 + 9) mod 36 = 0. For slot 35 and offset 3 it is
// (35 + 27) mod 36 = 26.
TEST_F(UIShortCutWndTest, RowOffsetRotatesWholeRowsOfTheShownBank) {
    GetClientState().m_shortCutPageShift1 = 1;
    Bank0(9) = SHORTCUT_SLOT{0, 501, 0};
    Bank0(0) = SHORTCUT_SLOT{0, 502, 0};
    auto bar = LooseBar(4);
    bar->SendMsg(nullptr, UIShortCutWnd::kMsgRefresh);
    ASSERT_NE(bar->m_slots[0], nullptr);
    EXPECT_EQ(bar->m_slots[0]->m_id, 501);
    EXPECT_EQ(bar->m_slots[27]->m_id, 502);
    EXPECT_EQ(UIShortCutWnd::StorageSlotOf(35, 3), 26);
}

struct ShortcutShiftCase {
    int32_t shift;
    int32_t bank;
    int32_t offset0;
    int32_t offset1;
};

// Both offsets start at 2, so a shift of 5 gives (2 + 5) mod 4 = 3 and a shift of 2 on bank 1
// gives 0. A negative shift changes nothing instead of turning the rows back, and a bank other
// than 0 or 1 is ignored.
TEST_F(UIShortCutWndTest, ShiftingRowsTurnsTheOffsetOfTheBankModuloFour) {
    const ShortcutShiftCase cases[] = {
        {1, 0, 3, 2},  {5, 0, 3, 2}, {0, 0, 2, 2}, {4, 0, 2, 2},
        {-1, 0, 2, 2}, {3, 0, 1, 2}, {2, 1, 2, 0}, {1, 2, 2, 2},
    };
    auto bar = LooseBar(1);
    for (const ShortcutShiftCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.shift) + " on bank " + std::to_string(c.bank));
        // Both offsets are set again for each case, so no result builds on the one before and a
        // change to the wrong bank shows up.
        GetClientState().m_shortCutPageShift1 = 2;
        GetClientState().m_shortCutPageShift2 = 2;
        bar->SendMsg(nullptr, UIShortCutWnd::kMsgShiftRows, c.shift, c.bank);
        EXPECT_EQ(GetClientState().m_shortCutPageShift1, c.offset0);
        EXPECT_EQ(GetClientState().m_shortCutPageShift2, c.offset1);
    }
}

// Clocks already on the bar must follow their slots when the rows turn. One row up means nine
// slots and 33 pixels less; a clock leaving the top re-enters at the bottom, 36 slots and 132
// pixels further on, so slot 2 becomes 2 - 9 + 36 = 29 at y 103.
TEST_F(UIShortCutWndTest, ShiftingRowsMovesTheBarClocksUpAndDropsEndedCooldowns) {
    std::list<SkillCooldown>& cooldowns = GetClientState().m_skillCooldownList;
    const uint32_t now = m_clock.TimeGetTime();
    cooldowns.emplace_back();
    cooldowns.back().skillId = kShortcutSkillId;
    cooldowns.back().startTime = now - 100;
    cooldowns.back().endTime = now + 1000;
    cooldowns.back().barTimers.push_back(std::make_unique<CCooltimer>(2, 74, 4));
    cooldowns.back().barTimers.push_back(std::make_unique<CCooltimer>(11, 45, 37));
    cooldowns.emplace_back();
    cooldowns.back().skillId = kShortcutOtherSkillId;
    // An end time equal to now already counts as ended, so this entry is removed by the shift.
    cooldowns.back().endTime = now;
    auto bar = LooseBar(2);
    bar->SendMsg(nullptr, UIShortCutWnd::kMsgShiftRows, 1, 0);
    ASSERT_EQ(cooldowns.size(), 1u);
    const auto& timers = cooldowns.front().barTimers;
    // Slot 2 of row 0 wraps to slot 29 of row 3; slot 11 moves up to 2.
    EXPECT_EQ(timers.front()->GetSlotPosition(), 29);
    EXPECT_EQ(timers.front()->GetY(), 4 - 33 + 132);
    EXPECT_EQ(timers.back()->GetSlotPosition(), 2);
    EXPECT_EQ(timers.back()->GetY(), 4);
}

// Plus adds a row up to four; pressed again, it returns to one row and hides the bar in the same
// step. Minus stops at one row, where its button is disabled and its command has no effect even
// when sent directly.
TEST_F(UIShortCutWndTest, PlusCyclesTheRowsAndHidesAfterFour) {
    UIShortCutWnd& bar = OpenBar();
    bar.m_rows = 1;
    bar.SendMsg(nullptr, UIShortCutWnd::kMsgFitToRows);
    EXPECT_EQ(bar.m_height, 33);
    EXPECT_TRUE(bar.m_minusButton->m_disabled);
    bar.SendMsg(nullptr, kWndMsgCommand, UIShortCutWnd::kMinusId);
    EXPECT_EQ(bar.m_rows, 1);
    for (int32_t rows = 2; rows <= 4; ++rows) {
        bar.SendMsg(nullptr, kWndMsgCommand, UIShortCutWnd::kPlusId);
        EXPECT_EQ(bar.m_rows, rows);
        EXPECT_EQ(bar.m_height, 33 * rows);
        EXPECT_FALSE(bar.m_minusButton->m_disabled);
    }
    EXPECT_NE(bar.m_isShown, 0);
    bar.SendMsg(nullptr, kWndMsgCommand, UIShortCutWnd::kPlusId);
    EXPECT_EQ(bar.m_rows, 1);
    EXPECT_EQ(bar.m_isShown, 0);
    // Plus on the hidden bar only shows it again.
    bar.SendMsg(nullptr, kWndMsgCommand, UIShortCutWnd::kPlusId);
    EXPECT_NE(bar.m_isShown, 0);
    EXPECT_EQ(bar.m_rows, 1);
}

TEST_F(UIShortCutWndTest, TheWindowManagerMakesTheBarFromItsPlacementRecord) {
    UIShortCutWnd& bar = OpenBar();
    // No saved placement on an unknown screen: the default record, two rows.
    EXPECT_EQ(bar.m_width, 290);
    EXPECT_EQ(bar.m_rows, 2);
    // The height is the record's own 67, not the 66 that fitting two rows would give, so opening
    // the bar leaves the recorded height in place.
    EXPECT_EQ(bar.m_height, 67);
    ASSERT_NE(bar.m_bankCheck, nullptr);
    EXPECT_EQ(bar.m_bankCheck->m_id, UIShortCutWnd::kBankCheckId);
    EXPECT_EQ(bar.m_plusButton->m_id, UIShortCutWnd::kPlusId);
}

// ---- Using a slot ----

struct ShortcutUseCase {
    const char* what;
    SHORTCUT_SLOT slot;
    std::vector<shortcuttest::ModeCall> expected;
};

// A skill slot asks with the slot's level, as long as that is not above the learned one. An item
// slot is looked up by item id, and the request carries the inventory index, such as 40 for item
// 501. Ammunition is asked for when it is in its place, equipment when it is not worn; the
// remaining cases stay silent.
TEST_F(UIShortCutWndTest, UsingASlotAsksTheGameModeByKind) {
    LearnSkill(kShortcutSkillId, 5);
    CarryItem(40, 501, 0);
    CarryItem(41, 1750, 10, 0x8000, 0x8000);
    CarryItem(42, 1751, 10, 0x8000, 0);
    CarryItem(43, 2301, 4, 0x10, 0);
    CarryItem(44, 2302, 4, 0x10, 0x10);
    const ShortcutUseCase cases[] = {
        {"skill at a learned level", {1, kShortcutSkillId, 3}, {{113, 0, 3, kShortcutSkillId}}},
        {"skill at the learned level", {1, kShortcutSkillId, 5}, {{113, 0, 5, kShortcutSkillId}}},
        {"skill above the learned level", {1, kShortcutSkillId, 6}, {}},
        {"skill not learned", {1, kShortcutOtherSkillId, 1}, {}},
        {"usable item", {0, 501, 0}, {{27, 40, 0, 0}}},
        {"ammunition in its place", {0, 1750, 0}, {{87, 41, 0x8000, 0}}},
        {"ammunition not in its place", {0, 1751, 0}, {}},
        {"equipment not worn", {0, 2301, 0}, {{19, 43, 0x10, 0}}},
        {"equipment worn", {0, 2302, 0}, {}},
        {"item not carried", {0, 999, 0}, {}},
    };
    RunInGame([&] {
        UIShortCutWnd& bar = OpenBar();
        for (const ShortcutUseCase& c : cases) {
            SCOPED_TRACE(c.what);
            // Display slot 10 is column 1 of row 1, as 1 * 9 + 1 = 10, and with no row offset it
            // is also storage slot 10.
            Bank0(10) = c.slot;
            // Emptied before each use, so the comparison covers this slot's calls and not those of
            // earlier cases.
            m_calls.clear();
            bar.SendMsg(nullptr, UIShortCutWnd::kMsgUseSlot, 1, 1);
            EXPECT_EQ(m_calls, c.expected);
        }
        // Option 5 holds every use back; rows past the bar are ignored.
        Bank0(10) = SHORTCUT_SLOT{1, kShortcutSkillId, 1};
        m_calls.clear();
        GetClientState().m_characterOptions[shortcutslot::kOptionUseHeld] = 1;
        bar.SendMsg(nullptr, UIShortCutWnd::kMsgUseSlot, 1, 1);
        // The option is turned off again before the next message, so the silence that follows
        // comes from row 4 being past the bar and not from the held use.
        GetClientState().m_characterOptions[shortcutslot::kOptionUseHeld] = 0;
        bar.SendMsg(nullptr, UIShortCutWnd::kMsgUseSlot, 1, 4);
        EXPECT_TRUE(m_calls.empty());
    });
}

// The same slot is used twice with opposite answers. After No nothing reaches the game mode; after
// Yes the ordinary item request goes out with inventory index 40.
TEST_F(UIShortCutWndTest, TheConfirmedItemIsUsedOnlyAfterYes) {
    CarryItem(40, shortcutslot::kConfirmedItem, 2);
    Bank0(0) = SHORTCUT_SLOT{0, shortcutslot::kConfirmedItem, 0};
    RunInGame([&] { OpenBar().SendMsg(nullptr, UIShortCutWnd::kMsgUseSlot, 0, 0); }, UIWindowMgr::kAnswerNo);
    EXPECT_TRUE(m_calls.empty());
    RunInGame([&] { OpenBar().SendMsg(nullptr, UIShortCutWnd::kMsgUseSlot, 0, 0); }, kAnswerYes);
    EXPECT_EQ(m_calls, (std::vector<shortcuttest::ModeCall>{{27, 40, 0, 0}}));
}

// Actions number the slots row by row, nine to a row, so the action number equals the display
// slot. The bar must be open in the window manager, since RunBehavior has to find it there.
TEST_F(UIShortCutWndTest, AHotKeyActionUsesItsSlotThroughTheWindowManager) {
    LearnSkill(kShortcutSkillId, 5);
    // Action 10 is column 1 of row 1: display slot 10.
    Bank0(10) = SHORTCUT_SLOT{1, kShortcutSkillId, 4};
    RunInGame([&] {
        OpenBar();
        m_calls.clear();
        EXPECT_TRUE(g_windowMgr.RunBehavior(10));
    });
    EXPECT_EQ(m_calls, (std::vector<shortcuttest::ModeCall>{{113, 0, 4, kShortcutSkillId}}));
}

// ---- Drops ----

TEST_F(UIShortCutWndTest, ASkillDroppedOnASlotIsStoredAndSentToTheServer) {
    testkit::FakeServerConnection server;
    LearnSkill(kShortcutSkillId, 5);
    RunInGame([&] {
        UIShortCutWnd& bar = OpenBar();
        bar.Move(100, 200);
        m_calls.clear();
        // From the skill window (source kind 8) onto column 2 of row 1.
        DragRecord drag = SkillDrag(8, kShortcutSkillId, 4, -1);
        // The drop is given in screen coordinates. With the bar moved to (100, 200) it lands at
        // (77, 40) inside the bar: column 2 covers x 73 to 99 and row 1 covers y 37 to 63.
        ASSERT_TRUE(g_windowMgr.DropOnWindow(100 + 16 + 29 * 2 + 3, 200 + 37 + 3, drag));
    });
    const SHORTCUT_SLOT& stored = Bank0(11);
    EXPECT_EQ(stored.m_isSkill, 1);
    EXPECT_EQ(stored.m_id, kShortcutSkillId);
    EXPECT_EQ(stored.m_count, 4);
    // 0x0B21: bank 0, slot 11, kind 1, id 5, level 4.
    const std::vector<uint8_t> expected = {0x21, 0x0B, 0, 0, 11, 0, 1, 5, 0, 0, 0, 4, 0};
    ASSERT_EQ(server.SentPackets().size(), 1u);
    EXPECT_EQ(server.SentPackets()[0], expected);
    EXPECT_EQ(Messages(), (std::vector<int32_t>{313, CGameMode::kMsgEndItemDrag}));
}

// The existing clock is moved and not doubled: the list still holds one timer, now at slot 3 and x
// 16 + 29 * 3 = 103. Without this the clock would keep running over the slot the skill has left.
TEST_F(UIShortCutWndTest, DroppingASkillMovesItsRunningClockWithIt) {
    LearnSkill(kShortcutSkillId, 5);
    std::list<SkillCooldown>& cooldowns = GetClientState().m_skillCooldownList;
    cooldowns.emplace_back();
    cooldowns.back().skillId = kShortcutSkillId;
    cooldowns.back().startTime = m_clock.TimeGetTime();
    cooldowns.back().endTime = m_clock.TimeGetTime() + 3000;
    cooldowns.back().barTimers.push_back(std::make_unique<CCooltimer>(0, 16, 4));
    Bank0(0) = SHORTCUT_SLOT{1, kShortcutSkillId, 2};
    RunInGame([&] {
        UIShortCutWnd& bar = OpenBar();
        // Dragged from display slot 0 of the bar to column 3 of row 0.
        const DragRecord drag = SkillDrag(UIShortCutWnd::kDragSource, kShortcutSkillId, 2, 0);
        bar.OnDrop(16 + 29 * 3, 10, &drag);
    });
    EXPECT_EQ(Bank0(3).m_id, kShortcutSkillId);
    const auto& timers = cooldowns.front().barTimers;
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers.front()->GetSlotPosition(), 3);
    EXPECT_EQ(timers.front()->GetX(), 16 + 29 * 3);
}

TEST_F(UIShortCutWndTest, ASkillDraggedOffTheBarEmptiesItsSlotAndShopItemsAreRefused) {
    LearnSkill(kShortcutSkillId, 5);
    // An item of this kind is normally taken by the bar, so its refusal below is due to the drag
    // source alone.
    CarryItem(40, 501, 0);
    Bank0(4) = SHORTCUT_SLOT{1, kShortcutSkillId, 2};
    RunInGame([&] {
        UIShortCutWnd& bar = OpenBar();
        m_calls.clear();
        const DragRecord offBar = SkillDrag(UIShortCutWnd::kDragSource, kShortcutSkillId, 2, 4);
        // x 5 lies left of the first column, so the drop hits no slot, and the skill that came
        // from slot 4 is removed from there.
        bar.OnDrop(5, 10, &offBar);
        DragRecord shopItem;
        shopItem.values[0] = shortcutslot::kShopDragSource;
        shopItem.values[1] = 40;
        // This position is column 0, a valid and empty slot, which must stay empty. The refused
        // drop still ends the drag, which is why the end message appears twice below.
        bar.OnDrop(20, 10, &shopItem);
    });
    EXPECT_EQ(Bank0(4).m_id, 0);
    EXPECT_EQ(Bank0(0).m_id, 0);
    EXPECT_EQ(Messages(),
              (std::vector<int32_t>{313, CGameMode::kMsgEndItemDrag, CGameMode::kMsgEndItemDrag}));
}

// Covers the whole path of a drag: pressing the button on a slot fills the mode's drag record with
// the bar as source and the slot as Aux, and releasing outside the windows uses that record to
// empty the slot. The drag source must then be back to 0, or the drag would go on.
TEST_F(UIShortCutWndTest, ASkillPickedUpFromTheBarAndReleasedOverNoWindowLeavesIt) {
    LearnSkill(kShortcutSkillId, 5);
    Bank0(4) = SHORTCUT_SLOT{1, kShortcutSkillId, 2};
    RunInGame([&] {
        UIShortCutWnd& bar = OpenBar();
        bar.OnLBtnDown(16 + 29 * 4 + 3, 10);
        auto* mode = dynamic_cast<CGameMode*>(g_modeHost.GetGameMode());
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->m_dragItemInfo.Source(), UIShortCutWnd::kDragSource);
        EXPECT_EQ(mode->m_dragItemInfo.Aux(), 4);
        // This message carries no position or slot; what to remove comes from the drag record
        // filled by the button press.
        mode->SendMsg(CGameMode::kMsgDropOutsideWindows);
        EXPECT_EQ(mode->m_dragItemInfo.Source(), 0);
    });
    EXPECT_EQ(Bank0(4).m_id, 0);
}

struct ShortcutItemDropCase {
    int32_t type;
    int32_t wearMask;
    bool taken;
};

// Some kinds are taken whatever their mask, such as 0 and 10. Type 4 needs a wear mask, so 4 with
// 0x10 is taken and 4 with 0 is not, while type 21 is refused even with a mask.
TEST_F(UIShortCutWndTest, AnItemDropIsTakenForTheKindsABarHolds) {
    const ShortcutItemDropCase cases[] = {
        {0, 0, true},  {2, 0, true},  {10, 0, true},  {19, 0, true}, {4, 0x10, true},
        {4, 0, false}, {15, 2, true}, {18, 0, false}, {3, 0, false}, {21, 0x10, false},
    };
    for (const ShortcutItemDropCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.wearMask));
        EXPECT_EQ(shortcutslot::AcceptsItemKind(c.type, c.wearMask), c.taken);
    }
    CarryItem(40, 501, 4, 0x10);
    RunInGame([&] {
        UIShortCutWnd& bar = OpenBar();
        DragRecord item;
        item.values[0] = 1;
        // An item drag names the inventory index, 40, but the slot keeps the item id, 501, so the
        // slot does not depend on where the item lies in the inventory.
        item.values[1] = 40;
        bar.OnDrop(16 + 29 * 8, 10, &item);
    });
    EXPECT_EQ(Bank0(8).m_isSkill, 0);
    EXPECT_EQ(Bank0(8).m_id, 501);
}

// ---- Drawing ----

TEST_F(UIShortCutWndTest, DrawsFramesSkillIconsAndARunningCooldownClock) {
    LearnSkill(kShortcutSkillId, 5);
    Bank0(1) = SHORTCUT_SLOT{1, kShortcutSkillId, 3};
    Bank0(9) = SHORTCUT_SLOT{1, kShortcutSkillId, 9};  // above the learned level: not drawn
    std::list<SkillCooldown>& cooldowns = GetClientState().m_skillCooldownList;
    cooldowns.emplace_back();
    cooldowns.back().skillId = kShortcutSkillId;
    cooldowns.back().startTime = m_clock.TimeGetTime() - 1000;
    cooldowns.back().endTime = m_clock.TimeGetTime() + 1000;
    auto bar = LooseBar(2);
    bar->SendMsg(nullptr, UIShortCutWnd::kMsgRefresh);
    bar->m_hoverColumn = 4;
    bar->m_hoverRow = 1;
    GetClientState().m_shortcutPage = 1;
    bar->OnDraw();

    EXPECT_EQ(Pixel(*bar, 2, 2), kShortcutFrameColour);
    EXPECT_EQ(Pixel(*bar, 2, 35), kShortcutFrameColour);
    // The icon of column 1, row 0 at (45, 4), 24 x 24.
    EXPECT_EQ(Pixel(*bar, 45, 4), kShortcutIconColour);
    // The last pixel of the icon: 45 + 23 = 68 and 4 + 23 = 27.
    EXPECT_EQ(Pixel(*bar, 68, 27), kShortcutIconColour);
    EXPECT_EQ(Pixel(*bar, 16, 4), kShortcutFrameColour);
    // Row 1 column 0 holds a level the player has not learned.
    EXPECT_EQ(Pixel(*bar, 16, 37), kShortcutFrameColour);
    // The hover box of column 4, row 1: 0xB4FFB4 as 0x00BBGGRR.
    EXPECT_EQ(Pixel(*bar, 16 + 29 * 4, 38) & 0xFFFFFF, 0xB4FFB4u);

    const std::list<ShortcutWindowEntry>& drawn = GetClientState().m_shortCutList;
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn.front().m_slot, 1);
    EXPECT_EQ(drawn.front().m_x, 45);
    EXPECT_EQ(drawn.front().m_y, 4);

    const auto& timers = cooldowns.front().barTimers;
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers.front()->GetSlotPosition(), 1);
    EXPECT_EQ(timers.front()->GetX(), 45);
    // The total is the full length of the cooldown, from 1000 ms before now to 1000 ms after it,
    // and not the time that remains.
    EXPECT_EQ(timers.front()->GetTotal(), 2000);
    EXPECT_EQ(CCooltimerMgr::GetInstance()->GetQueuedClockCount(), 1u);

    // The level, the two row numbers.
    std::vector<std::string> texts;
    for (const testkit::FakeTextDraw& draw : m_rasterizer.draws)
        texts.emplace_back(draw.text.begin(), draw.text.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "3"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "2"), texts.end());
}

// The bar repaints only when what it shows changes, or while a cooldown
// runs; a slot's change the client state gets without any notice still
// reaches the bar's picture by the next frame.
TEST_F(UIShortCutWndTest, AChangeOfASlotReachesTheBarThroughTheFrames) {
    LearnSkill(kShortcutSkillId, 5);
    Bank0(1) = SHORTCUT_SLOT{1, kShortcutSkillId, 3};
    UIShortCutWnd& bar = OpenBar();
    bar.SendMsg(nullptr, UIShortCutWnd::kMsgRefresh);
    // One frame of the manager: every window's step, then the bar's drawing;
    // the number of texts it drew.
    const auto frame = [this, &bar] {
        m_rasterizer.draws.clear();
        g_windowMgr.ProcessWindows();
        bar.UpdateSurface(0);
        return m_rasterizer.draws.size();
    };
    frame();
    EXPECT_EQ(Pixel(bar, 45, 4), kShortcutIconColour);
    EXPECT_EQ(frame(), 0u);

    // A level above the learned one: the icon goes.
    Bank0(1).m_count = 9;
    EXPECT_GT(frame(), 0u);
    EXPECT_EQ(Pixel(bar, 45, 4), kShortcutFrameColour);
    EXPECT_EQ(frame(), 0u);

    // A running cooldown repaints the bar on every frame.
    std::list<SkillCooldown>& cooldowns = GetClientState().m_skillCooldownList;
    cooldowns.emplace_back();
    // The skill is in no slot of the bar, so a running cooldown alone is enough to keep the
    // repaints going.
    cooldowns.back().skillId = kShortcutOtherSkillId;
    cooldowns.back().startTime = m_clock.TimeGetTime();
    cooldowns.back().endTime = m_clock.TimeGetTime() + 1000;
    EXPECT_GT(frame(), 0u);
    EXPECT_GT(frame(), 0u);
}

// The clock at slot 4 belongs to the bank shown before. Switching removes the clock but keeps the
// cooldown itself, and the next draw makes a new clock for slot 0, where the second bank holds the
// skill.
TEST_F(UIShortCutWndTest, SwitchingTheBankDropsTheClocksUntilTheNextDraw) {
    LearnSkill(kShortcutSkillId, 5);
    GetClientState().m_shortCutSlots2[0] = SHORTCUT_SLOT{1, kShortcutSkillId, 1};
    std::list<SkillCooldown>& cooldowns = GetClientState().m_skillCooldownList;
    cooldowns.emplace_back();
    cooldowns.back().skillId = kShortcutSkillId;
    cooldowns.back().startTime = m_clock.TimeGetTime();
    cooldowns.back().endTime = m_clock.TimeGetTime() + 1000;
    cooldowns.back().barTimers.push_back(std::make_unique<CCooltimer>(4, 132, 4));
    auto bar = LooseBar(1);
    bar->SendMsg(nullptr, kWndMsgCommand, UIShortCutWnd::kBankCheckId);
    EXPECT_EQ(GetClientState().m_characterOptions[shortcutslot::kOptionBank], 1);
    EXPECT_TRUE(cooldowns.front().barTimers.empty());
    bar->OnDraw();
    ASSERT_EQ(cooldowns.front().barTimers.size(), 1u);
    EXPECT_EQ(cooldowns.front().barTimers.front()->GetSlotPosition(), 0);
    // Once the cooldown has run out the next draw drops the entry.
    m_clock.AdvanceMilliseconds(1000);
    bar->OnDraw();
    EXPECT_TRUE(cooldowns.empty());
}

// ---- The server's shortcut list ----

TEST_F(UIShortCutWndTest, TheShortcutListPacketFillsTheBankAndQuickSlotsAndTurnsTheRows) {
    // Five bytes of header and 38 entries of seven bytes: 5 + 7 * 38 = 271. Entries 0 to 35 fill
    // the bank, 36 and 37 the two quick slots.
    std::vector<uint8_t> packet(271, 0);
    packet[0] = 0x20;
    packet[1] = 0x0B;
    packet[2] = 2;  // the row offset the server keeps
    packet[3] = 0;  // block 0
    // Writes one entry: the kind, a four-byte id and a two-byte level, both with the low byte
    // first. Slot 37 starts at byte 5 + 7 * 37 = 264.
    const auto putSlot = [&packet](size_t slot, uint8_t kind, uint32_t id, uint16_t level) {
        uint8_t* at = packet.data() + 5 + 7 * slot;
        at[0] = kind;
        for (int i = 0; i < 4; ++i) at[1 + i] = static_cast<uint8_t>(id >> (8 * i));
        at[5] = static_cast<uint8_t>(level);
        at[6] = static_cast<uint8_t>(level >> 8);
    };
    putSlot(0, 1, kShortcutSkillId, 3);
    putSlot(35, 0, 0x01020304, 0);
    putSlot(37, 1, 0x0506, 0x0102);
    // The packet's entry 7 is all zero, so this old item must vanish: the list replaces the bank
    // and does not merge into it.
    GetClientState().m_shortCutSlots[7] = SHORTCUT_SLOT{0, 77, 0};
    RunInGame([&] {
        OpenBar();
        auto* mode = dynamic_cast<CGameMode*>(g_modeHost.GetGameMode());
        ASSERT_NE(mode, nullptr);
        mode->OnShortcutList(packet.data(), static_cast<int32_t>(packet.size()));
    });
    EXPECT_EQ(Bank0(0).m_id, kShortcutSkillId);
    EXPECT_EQ(Bank0(0).m_count, 3);
    EXPECT_EQ(Bank0(35).m_id, 0x01020304);
    EXPECT_EQ(Bank0(7).m_id, 0);
    EXPECT_EQ(GetClientState().m_quickSlots[1].m_id, 0x0506);
    EXPECT_EQ(GetClientState().m_quickSlots[1].m_count, 0x0102);
    EXPECT_EQ(GetClientState().m_shortCutPageShift1, 2);
}

// ---- Quick slots ----

struct QuickSlotHitCase {
    int32_t x;
    int32_t y;
    int32_t slot;
};

// Slot 0 reaches from x 4 to 30 and slot 1 starts 29 further right at 33. Slot 1 is narrower: 59
// would be its last pixel at the width of slot 0, yet it already answers -1. Vertically 23 is the
// last row that hits.
TEST_F(UIShortCutWndTest, QuickSlotHitTestLeavesTheRightPartToTheWindowDrag) {
    UIQuikSlotWnd quick;
    quick.Create(77, 34);
    const QuickSlotHitCase cases[] = {
        {-1, 5, -1}, {4, -1, -1}, {4, 5, 0},   {30, 5, 0},  {31, 5, -1},
        {33, 5, 1},  {59, 5, -1}, {60, 5, -1}, {10, 23, 0}, {10, 24, -1},
    };
    for (const QuickSlotHitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(quick.HitTestSlot(c.x, c.y), c.slot);
    }
    EXPECT_EQ(UIQuikSlotWnd::SlotX(1), 34);
    EXPECT_EQ(UIQuikSlotWnd::SlotX(2), -1);
}

// A skill may sit in one quick slot at a time, so dropping it on the second slot first empties the
// other. Using it sends the stored level 5 although the skill is learned to 2, unlike the bar,
// which refuses a level above the learned one.
TEST_F(UIShortCutWndTest, QuickSlotsKeepASkillOnceAndUseItAtItsStoredLevel) {
    testkit::FakeServerConnection server;
    LearnSkill(kShortcutSkillId, 2);
    RunInGame([&] {
        auto* quick = new UIQuikSlotWnd();
        quick->Create(77, 34);
        // The window is handed to the manager here and is not deleted by the test.
        g_windowMgr.AddWindow(quick);
        const DragRecord first = SkillDrag(8, kShortcutSkillId, 5, -1);
        quick->OnDrop(10, 10, &first);
        const DragRecord second = SkillDrag(8, kShortcutSkillId, 5, -1);
        quick->OnDrop(40, 10, &second);
        m_calls.clear();
        // No level test here: level 5 of a skill learned to 2.
        quick->SendMsg(nullptr, UIQuikSlotWnd::kMsgUseSlot, 1);
    });
    EXPECT_EQ(GetClientState().m_quickSlots[0].m_id, 0);
    EXPECT_EQ(GetClientState().m_quickSlots[1].m_id, kShortcutSkillId);
    EXPECT_EQ(m_calls, (std::vector<shortcuttest::ModeCall>{{113, 0, 5, kShortcutSkillId}}));
    // Server slot 36 set, then cleared by the second drop, then 37 set.
    ASSERT_EQ(server.SentPackets().size(), 3u);
    // Byte 4 is the low byte of the slot and byte 7 that of the id. Quick slots follow the 36
    // slots of the bank, so quick slot 0 is sent as 36, and an id of 0 clears it.
    EXPECT_EQ(server.SentPackets()[1][4], 36);
    EXPECT_EQ(server.SentPackets()[1][7], 0);
    EXPECT_EQ(server.SentPackets()[2][4], 37);
    EXPECT_EQ(server.SentPackets()[2][7], kShortcutSkillId);
}

}  // namespace
