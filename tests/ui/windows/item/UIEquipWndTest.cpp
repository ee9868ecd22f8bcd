/*
 * Checks the equipment window in its two forms, the player's own and the one showing another
 * character's items. The fixture writes a message table and icon bitmaps, describes a few items
 * and puts two of them on in the client state; a test then adjusts that state, opens a window
 * through the global window manager and sends it clicks, drops or messages. Results are read back
 * as drawn texts, pixels, child controls or the window's own fields. Where the window asks the
 * game for something, RunInGameMode lets the request run through to the packets in m_server, while
 * ModeCallLog::Run records the mode messages with their arguments. Client state, window manager
 * and item table are globals, so what a test changes there matters to whatever runs after it in
 * the same body.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../ModeCallLog.h"
#include "../basic/BasicWindowTestSupport.h"
#include "app/CClientState.h"
#include "data/ItemDesc.h"
#include "mode/CGameMode.h"
#include "platform/WindowMessages.h"
#include "ui/DragRecord.h"
#include "ui/UICharacterFigure.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIChatHisBox.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UITabControl.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "ui/windows/item/UIEquipWnd.h"

namespace {

using basicwindowtest::BasicWindowTest;
using windowtest::M;

// Each colour fills one icon bitmap, so a single pixel read from a window tells which of the two
// icons was drawn there, or that neither was.
constexpr uint32_t kEquipCapColour = 0xFFC02020;
constexpr uint32_t kEquipMailColour = 0xFF20C020;

// The item table entry of an item id: its name and its icon.
void EquipTestDescribe(int32_t itemId, const std::string& name, const std::string& icon) {
    // The two names differ but the icon is the same, so only the text shows which state was used:
    // an unidentified cap would read "Unknown Cap".
    ITEM_DESC desc;
    desc.identifiedDisplayName = name;
    desc.identifiedResName = icon;
    desc.unidentifiedDisplayName = "Unknown " + name;
    desc.unidentifiedResName = icon;
    SetItemDesc(itemId, desc);
}

// An identified item of one piece, worn at `location` (0: in the bag).
ITEM_RECORD EquipTestItem(int32_t itemId, int32_t index, int32_t type, int32_t wearMask, int32_t location) {
    ITEM_RECORD item;
    item.SetItemId(itemId);
    item.m_index = index;
    item.m_type = type;
    // The mask holds the places the item can go, the location the place it has now. A mail in the
    // bag has 0x10 and 0, and an equip request takes its target from the mask.
    item.m_wearMask = wearMask;
    item.m_location = location;
    // Slot cells draw only records with a count of exactly one, so another default here would
    // leave them empty.
    item.m_count = 1;
    item.m_identified = 1;
    return item;
}

// A cap worn on the upper head (bit 8: slot 8, the left column's top row)
// and a mail worn on the body (bit 4: slot 4, the right column's second row).
class UIEquipWndTest : public BasicWindowTest {
protected:
    // The packet checks put kMailIndex in a braced list of uint8_t. That compiles only because it
    // is a constant expression that fits a byte, so it must stay constexpr and at most 255.
    static constexpr int32_t kCapIndex = 5;
    static constexpr int32_t kMailIndex = 6;

    UIEquipWndTest() {
        // The listed numbers get format strings because tests check the text built from them: with
        // "Other", 1361 gives "Other gear", and 2551 gives "Mail [1 opt] : 3 ea" for one option
        // and three pieces.
        WriteDataFile("msgStringTable.txt",
                      windowtest::NumberedMessageTable({{1361, "%s gear"}, {183, "%s : %d ea"},
                                                        {2600, "%s [%d opt]"}, {2551, "%s [%d opt] : %d ea"}}));
        // The table is read from the file just written, so this call has to come after it.
        LoadMsgStringTable();
        WriteInterfaceBitmap("item/equip_cap.bmp", 24, 24, kEquipCapColour);
        WriteInterfaceBitmap("item/equip_mail.bmp", 24, 24, kEquipMailColour);
        EquipTestDescribe(2220, "Cap", "equip_cap");
        EquipTestDescribe(2301, "Mail", "equip_mail");
        // The hat and the arrow share the cap's icon. A pixel check cannot tell these three apart,
        // so tests that use them go by index or text.
        EquipTestDescribe(2302, "Long Feathered Hat", "equip_cap");
        EquipTestDescribe(1750, "Arrow", "equip_cap");
        CClientState& state = GetClientState();
        // These two are on in every test unless it overwrites them. Slots 0 and 9 start empty and
        // serve as the empty cells.
        state.SetEquipItem(8, EquipTestItem(2220, kCapIndex, 5, 0x100, 0x100));
        state.SetEquipItem(4, EquipTestItem(2301, kMailIndex, 5, 0x10, 0x10));
    }
    // The item table is filled through free functions and does not belong to the fixture, so its
    // entries have to be dropped here or they would outlast the test.
    ~UIEquipWndTest() override { ClearItemDescs(); }

    // The cast gives null when the manager made no window or one of another class, which is why
    // callers assert before use. The manager keeps the window; tests close it through the manager
    // and never delete the pointer.
    static UIEquipWnd* OpenOwn() { return dynamic_cast<UIEquipWnd*>(g_windowMgr.MakeWindow(UIEquipWnd::kWindowId)); }
    static UIEquipWnd* OpenViewed() {
        return dynamic_cast<UIEquipWnd*>(g_windowMgr.MakeWindow(UIEquipWnd::kViewedWindowId));
    }
    // Stops at the first child with the id. Null therefore means either that no child has it or
    // that the child is of another class than Control.
    template <typename Control>
    static Control* ChildOf(UIWindow& window, int32_t id) {
        for (UIWindow* child : window.GetChildren()) {
            if (child->m_id == id) return dynamic_cast<Control*>(child);
        }
        return nullptr;
    }
    // One frame of the window manager as the game runs it: the input pass,
    // every window's step, the drawing.
    void WindowFrame() {
        Frame({});
        g_windowMgr.ProcessWindows();
        g_windowMgr.Render();
    }
    // The second press and release carry no position, so they land where Click left the cursor.
    // The double click is made of two plain presses, with no separate double-click message.
    void DoubleClick(int32_t x, int32_t y) {
        Click(x, y);
        Frame({Message(platform::WM_LBUTTONDOWN)});
        Frame({Message(platform::WM_LBUTTONUP)});
    }
};

TEST_F(UIEquipWndTest, TheFactoryMakesTheOwnAndTheViewedWindow) {
    UIEquipWnd* own = OpenOwn();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->m_mode, UIEquipWnd::kOwnMode);
    // 280 x 167 and 20 more for the check box row.
    EXPECT_EQ(own->m_width, 280);
    EXPECT_EQ(own->m_height, 187);
    const auto* check = ChildOf<UICheckBox>(*own, 198);
    ASSERT_NE(check, nullptr);
    // 187 - 15 = 172, which lies in the 20 pixels added below the 167 that both forms share.
    EXPECT_EQ(check->m_y, 187 - 15);
    EXPECT_EQ(check->m_label, M(1362));
    ASSERT_NE(ChildOf<UIBitmapButton>(*own, 233), nullptr);
    ASSERT_NE(ChildOf<UIBitmapButton>(*own, 234), nullptr);
    ASSERT_NE(own->m_tabControl, nullptr);
    // The third caption, the title tab, exists only in the own window; the viewed one below has
    // the first two.
    EXPECT_EQ(own->m_tabControl->m_captions, (std::vector<std::string>{M(1805), M(2419), M(2685)}));

    UIEquipWnd* viewed = OpenViewed();
    ASSERT_NE(viewed, nullptr);
    EXPECT_NE(viewed, own);
    EXPECT_EQ(viewed->m_mode, UIEquipWnd::kViewedMode);
    // Without the check box row the height stays at 167. The check box and the two buttons with
    // ids 233 and 234 are missing as well, since they act on the player's own gear.
    EXPECT_EQ(viewed->m_height, 167);
    EXPECT_EQ(ChildOf<UICheckBox>(*viewed, 198), nullptr);
    EXPECT_EQ(ChildOf<UIBitmapButton>(*viewed, 233), nullptr);
    EXPECT_EQ(ChildOf<UIBitmapButton>(*viewed, 234), nullptr);
    EXPECT_EQ(viewed->m_tabControl->m_captions, (std::vector<std::string>{M(1805), M(2419)}));
}

// Slot 8 has its icon at (6, 38) and its name at (33, 45); slot 4 its icon
// at (251, 64) and its name at (172, 71).
TEST_F(UIEquipWndTest, WornItemsShowTheirIconAndNameInTheirSlotCells) {
    UIEquipWnd* window = OpenOwn();
    ASSERT_NE(window, nullptr);
    const std::vector<std::string> draws = DrawnTexts(*window);
    // The title is drawn twice, a white copy one pixel right of and below the other, so both
    // positions are checked.
    EXPECT_TRUE(Has(draws, At(M(104), 17, 4, "FFFFFF")));
    EXPECT_TRUE(Has(draws, At(M(104), 16, 3)));
    EXPECT_TRUE(Has(draws, At("Cap", 33, 45)));
    EXPECT_TRUE(Has(draws, At("Mail", 172, 71)));
    EXPECT_EQ(Pixel(*window, 6, 38), kEquipCapColour);
    // The far corner of a 24 pixel icon is 23 further on, here (29, 61). Together with the first
    // corner it shows the icon's place and its full size.
    EXPECT_EQ(Pixel(*window, 6 + 23, 38 + 23), kEquipCapColour);
    EXPECT_EQ(Pixel(*window, 251, 64), kEquipMailColour);
    EXPECT_EQ(Pixel(*window, 251 + 23, 64 + 23), kEquipMailColour);
    // No icon in the empty cells: slot 0 (left, second row) and slot 9.
    EXPECT_NE(Pixel(*window, 6, 64), kEquipCapColour);
    EXPECT_NE(Pixel(*window, 251, 38), kEquipMailColour);
}

TEST_F(UIEquipWndTest, OnlyRecordsOfExactlyOnePieceAreDrawnAndLongNamesWrap) {
    CClientState& state = GetClientState();
    ITEM_RECORD pair = EquipTestItem(2301, 7, 5, 0x1, 0x1);
    // Only the count differs from a drawable mail, so a missing icon and name below can only come
    // from the count.
    pair.m_count = 2;
    state.SetEquipItem(0, pair);
    state.SetEquipItem(9, EquipTestItem(2302, 8, 5, 0x200, 0x200));
    UIEquipWnd* window = OpenOwn();
    ASSERT_NE(window, nullptr);
    const std::vector<std::string> draws = DrawnTexts(*window);
    // The record of two pieces in slot 0 (name cell (33, 71)) is not drawn.
    EXPECT_FALSE(Has(draws, At("Mail", 33, 71)));
    EXPECT_NE(Pixel(*window, 6, 64), kEquipMailColour);
    // 18 characters are 108 pixels, wider than the 70 of a name cell: the
    // name does not stand on one line at slot 9's name cell (172, 45).
    EXPECT_FALSE(Has(draws, At("Long Feathered Hat", 172, 45)));
    // The full name must not appear as one text anywhere in the window, not just at its own cell.
    // How the wrapped pieces are split is left open.
    EXPECT_FALSE(HasText(draws, "Long Feathered Hat"));
}

TEST_F(UIEquipWndTest, TheViewedWindowShowsTheViewedItemsUnderTheViewedTitle) {
    CClientState& state = GetClientState();
    // The slot comes from the location bit: 0x4 is bit 2, so slot 2. Its name stands three rows
    // below the top one, at 45 + 3 * 26 = 123.
    state.PutViewEquipItemForLocation(EquipTestItem(2301, 30, 5, 0x4, 0x4));
    UIEquipWnd* window = OpenViewed();
    ASSERT_NE(window, nullptr);
    window->m_viewedName = "Other";
    const std::vector<std::string> draws = DrawnTexts(*window);
    EXPECT_TRUE(Has(draws, At("Other gear", 16, 3)));
    // Slot 2: left column, fourth row.
    EXPECT_TRUE(Has(draws, At("Mail", 33, 123)));
    // The cap is still worn by the player, so its absence shows that this window does not read the
    // player's own slots.
    EXPECT_FALSE(HasText(draws, "Cap"));
}

TEST_F(UIEquipWndTest, TheCostumeTabShowsTheCostumeSlots) {
    // Costumes are kept apart from normal gear but use the same slot numbers. The slot is passed
    // explicitly here, so location 0x400 does not have to match bit 8.
    GetClientState().SetCostumeEquipItem(8, EquipTestItem(2302, 40, 5, 0x400, 0x400));
    UIEquipWnd* window = OpenOwn();
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, UIEquipWnd::kMsgTabChanged, UIEquipWnd::kCostumeTab);
    EXPECT_EQ(window->GetSlotItem(8).m_index, 40);
    // The mail is still worn in slot 4, but the costume tab looks at the costume there and gets an
    // empty record with a count of 0.
    EXPECT_EQ(window->GetSlotItem(4).m_count, 0);
    window->SendMsg(nullptr, UIEquipWnd::kMsgTabChanged, UIEquipWnd::kTitleTab);
    // The title tab has no items, so even slot 8, filled on both other tabs, is empty. Going back
    // to the normal tab brings the cap back.
    EXPECT_EQ(window->GetSlotItem(8).m_count, 0);
    window->SendMsg(nullptr, UIEquipWnd::kMsgTabChanged, UIEquipWnd::kNormalTab);
    EXPECT_EQ(window->GetSlotItem(8).m_index, kCapIndex);
}

// The hit areas, worked out from the slot rows (from y 37, 26 high) and the
// columns of the icons (6 to 29 and 251 to 274) and of the rows (6 to 105
// and 170 to 273).
TEST_F(UIEquipWndTest, PointsFindTheirSlotByIconAndByRow) {
    // Holds a point inside the window and the slot each lookup must give for it, -1 for none. The
    // two differ on purpose: (30, 40) is just past the left icon but still in row 8, while (274,
    // 142) is the last column of the right icon and already outside the row.
    struct Case {
        int32_t x;
        int32_t y;
        int32_t icon;
        int32_t row;
    };
    // The points sit on both sides of each edge. With rows 26 high from y 37, 62 is the last line
    // of the first row and 63 opens the second; the fifth row starts at 141 and takes 165 but no
    // longer 166. Slot 15 lies between the columns, from (116, 65) to (138, 87), and both lookups
    // find it.
    const Case cases[] = {
        {6, 37, 8, 8},      {29, 62, 8, 8},      {30, 40, -1, 8},    {105, 40, -1, 8},   {106, 40, -1, -1},
        {5, 40, -1, -1},    {10, 63, 0, 0},      {10, 165, 3, 3},    {10, 166, -1, -1},  {10, 36, -1, -1},
        {251, 40, 9, 9},    {250, 40, -1, 9},    {170, 89, -1, 5},   {169, 89, -1, -1},  {274, 142, 7, -1},
        {273, 142, 7, 7},   {275, 142, -1, -1},  {116, 65, 15, 15},  {138, 87, 15, 15},  {139, 65, -1, -1},
        {116, 64, -1, -1},  {116, 88, -1, -1},
    };
    UIEquipWnd* window = OpenOwn();
    ASSERT_NE(window, nullptr);
    for (const Case& c : cases) {
        EXPECT_EQ(window->SlotAtIcon(c.x, c.y), c.icon) << c.x << ", " << c.y;
        EXPECT_EQ(window->SlotAtRow(c.x, c.y), c.row) << c.x << ", " << c.y;
    }
}

TEST_F(UIEquipWndTest, DoubleClickingAWornItemTakesItOffThroughTheGameMode) {
    RunInGameMode([this] {
        UIEquipWnd* window = OpenOwn();
        // An ASSERT in a lambda leaves only the lambda. The checks after RunInGameMode still run
        // and then fail on the missing packet.
        ASSERT_NE(window, nullptr);
        // The mail's icon in slot 4.
        DoubleClick(window->m_x + 260, window->m_y + 70);
    });
    // The take-off request names the mail's inventory index.
    ASSERT_EQ(m_server.SentPackets().size(), 1u);
    // Numbers go out low byte first: the packet id 0x00AB as AB 00, then the index 6 as 06 00.
    EXPECT_EQ(m_server.SentPackets()[0], (std::vector<uint8_t>{0xAB, 0x00, kMailIndex, 0x00}));
}

TEST_F(UIEquipWndTest, DoubleClickingACostumeTakesOffTheCostumeOfThatSlot) {
    GetClientState().SetCostumeEquipItem(8, EquipTestItem(2302, 40, 5, 0x400, 0x400));
    RunInGameMode([this] {
        UIEquipWnd* window = OpenOwn();
        ASSERT_NE(window, nullptr);
        // The tab has to change before the click, because the tab decides which record the slot
        // stands for.
        window->SendMsg(nullptr, UIEquipWnd::kMsgTabChanged, UIEquipWnd::kCostumeTab);
        // Slot 8's icon: the costume there, not the cap.
        DoubleClick(window->m_x + 10, window->m_y + 40);
    });
    ASSERT_EQ(m_server.SentPackets().size(), 1u);
    // Index 40 is the costume's. The cap under the same slot number would have sent 5.
    EXPECT_EQ(m_server.SentPackets()[0], (std::vector<uint8_t>{0xAB, 0x00, 40, 0x00}));
}

TEST_F(UIEquipWndTest, DoubleClickingAnEmptySlotOrTheViewedWindowTakesNothingOff) {
    RunInGameMode([this] {
        UIEquipWnd* window = OpenOwn();
        ASSERT_NE(window, nullptr);
        // Slot 0 is empty.
        DoubleClick(window->m_x + 15, window->m_y + 70);
        // The own window is closed before the viewed one opens, so that it cannot take the click
        // meant for the other.
        g_windowMgr.DeleteWindow(UIEquipWnd::kWindowId);
        Frame({});
        // The viewed slot under the click is filled, so the missing request comes from the
        // window's mode and not from an empty slot.
        GetClientState().PutViewEquipItemForLocation(EquipTestItem(2301, 30, 5, 0x10, 0x10));
        UIEquipWnd* viewed = OpenViewed();
        ASSERT_NE(viewed, nullptr);
        DoubleClick(viewed->m_x + 260, viewed->m_y + 70);
    });
    EXPECT_TRUE(m_server.SentPackets().empty());
}

TEST_F(UIEquipWndTest, ACostumeDoubleClickNamesTheSlotWithTheCostumeFlag) {
    uitest::ModeCallLog log;
    uitest::ModeCallLog::Run(MODE_GAME, log, [this] {
        GetClientState().SetCostumeEquipItem(8, EquipTestItem(2302, 40, 5, 0x400, 0x400));
        UIEquipWnd* window = OpenOwn();
        ASSERT_NE(window, nullptr);
        window->SendMsg(nullptr, UIEquipWnd::kMsgTabChanged, UIEquipWnd::kCostumeTab);
        // The handler is called directly and takes coordinates relative to the window, unlike
        // DoubleClick, which needs the window's position added.
        window->OnLBtnDblClk(10, 40);
        window->SendMsg(nullptr, UIEquipWnd::kMsgTabChanged, UIEquipWnd::kNormalTab);
        window->OnLBtnDblClk(10, 40);
    });
    ASSERT_EQ(log.calls.size(), 2u);
    // Both calls come from the same point, so message 20 names slot 8 twice. Only the second
    // argument tells them apart: 1 on the costume tab, 0 on the normal one.
    EXPECT_EQ(log.calls[0].message, 20);
    EXPECT_EQ(log.calls[0].a1, 8);
    EXPECT_EQ(log.calls[0].a2, 1);
    EXPECT_EQ(log.calls[1].message, 20);
    EXPECT_EQ(log.calls[1].a1, 8);
    EXPECT_EQ(log.calls[1].a2, 0);
}

TEST_F(UIEquipWndTest, PressingOnAWornItemStartsAnEquipmentDrag) {
    RunInGameMode([this] {
        UIEquipWnd* window = OpenOwn();
        ASSERT_NE(window, nullptr);
        Frame({Move(window->m_x + 10, window->m_y + 40), Message(platform::WM_LBUTTONDOWN)});
        auto* game = dynamic_cast<CGameMode*>(g_modeHost.GetCurrentMode());
        ASSERT_NE(game, nullptr);
        // A reference to the mode's live record, so it has to be read while the button is still
        // down; the release follows after the checks.
        const DragRecord& drag = game->m_dragItemInfo;
        EXPECT_EQ(drag.Source(), 2);
        EXPECT_EQ(drag.ItemIndex(), kCapIndex);
        EXPECT_EQ(drag.Count(), 1);
        // For a worn item the extra value is the slot it was picked up from.
        EXPECT_EQ(drag.Aux(), 8);
        Frame({Message(platform::WM_LBUTTONUP)});
    });
}

// What a drop on the own window asks of the game mode.
TEST_F(UIEquipWndTest, DropsEquipByTheItemsKindAndAlwaysEndTheDrag) {
    // Messages are listed in the order they must arrive. The arguments a1 and a2 belong to the
    // first one and are compared only when two are expected. Source 1 is the inventory and 3 the
    // cart.
    struct Case {
        const char* what;
        int32_t source;
        ITEM_RECORD item;
        std::vector<int> messages;
        intptr_t a1;
        intptr_t a2;
    };
    ITEM_RECORD unidentified = EquipTestItem(2301, 21, 5, 0x10, 0);
    unidentified.m_identified = 0;
    // Unidentified like the mail above, but of type 10. Arrows are put on all the same, so this
    // record must still give message 87 with index 23 and mask 0x8000.
    ITEM_RECORD unknownArrow = EquipTestItem(1750, 23, 10, 0x8000, 0);
    unknownArrow.m_identified = 0;
    // Message 18 ends the drag and closes every row. Before it comes 19 for gear or 87 for arrows,
    // and only for an inventory item that can be worn; gear must also be identified and not
    // already on. A worn mail, one from the cart or an item with an empty mask gives 18 alone.
    const std::vector<Case> cases = {
        {"an identified mail", 1, EquipTestItem(2301, 20, 5, 0x10, 0), {19, 18}, 20, 0x10},
        {"an unidentified mail", 1, unidentified, {18}, 0, 0},
        {"a worn mail", 1, EquipTestItem(2301, 22, 5, 0x10, 0x10), {18}, 0, 0},
        {"an item nobody wears", 1, EquipTestItem(2301, 24, 3, 0, 0), {18}, 0, 0},
        {"arrows", 1, EquipTestItem(1750, 25, 10, 0x8000, 0), {87, 18}, 25, 0x8000},
        {"unidentified arrows", 1, unknownArrow, {87, 18}, 23, 0x8000},
        {"a mail dragged out of the cart", 3, EquipTestItem(2301, 26, 5, 0x10, 0), {18}, 0, 0},
    };
    for (const Case& c : cases) {
        // The client state lasts through the whole loop, so the item of the previous case is
        // removed first.
        GetClientState().ClearItems();
        GetClientState().AddItem(c.item, false);
        uitest::ModeCallLog log;
        uitest::ModeCallLog::Run(MODE_GAME, log, [&c] {
            UIEquipWnd* window = OpenOwn();
            ASSERT_NE(window, nullptr);
            DragRecord drag;
            // The first three values are the source, the inventory index and the number of pieces.
            drag.values[0] = c.source;
            drag.values[1] = c.item.m_index;
            drag.values[2] = 1;
            window->OnDrop(50, 50, &drag);
        });
        // Closes this case's window, so that OpenOwn makes a new one for the next case.
        g_windowMgr.RemoveAllWindows();
        EXPECT_EQ(log.Messages(), c.messages) << c.what;
        if (c.messages.size() == 2) {
            EXPECT_EQ(log.calls[0].a1, c.a1) << c.what;
            EXPECT_EQ(log.calls[0].a2, c.a2) << c.what;
        }
    }
}

TEST_F(UIEquipWndTest, AnItemOfTheEquipmentSetIsEquippedByItsRecord) {
    GetClientState().PutSwapEquipItemForLocation(EquipTestItem(2301, 27, 5, 0x10, 0x10));
    uitest::ModeCallLog log;
    uitest::ModeCallLog::Run(MODE_GAME, log, [] {
        UIEquipWnd* window = OpenOwn();
        ASSERT_NE(window, nullptr);
        DragRecord drag;
        drag.values[0] = 17;
        // Source 17 is the equipment set. Its item is found by slot, here 4 from location bit 4,
        // so no inventory index is filled in.
        drag.values[3] = 4;
        window->OnDrop(50, 50, &drag);
    });
    // A set item has its own request, 305, in place of 19; the drag is ended by 18 as with the
    // other sources.
    EXPECT_EQ(log.Messages(), (std::vector<int>{305, 18}));
}

TEST_F(UIEquipWndTest, TheViewedWindowIgnoresDrops) {
    GetClientState().AddItem(EquipTestItem(2301, 20, 5, 0x10, 0), false);
    uitest::ModeCallLog log;
    uitest::ModeCallLog::Run(MODE_GAME, log, [] {
        UIEquipWnd* window = OpenViewed();
        ASSERT_NE(window, nullptr);
        DragRecord drag;
        drag.values[0] = 1;
        drag.values[1] = 20;
        // The same drop on the own window gives 19 and 18. The viewed one must not even send the
        // 18.
        window->OnDrop(50, 50, &drag);
    });
    EXPECT_TRUE(log.calls.empty());
}

// An inventory item dragged onto the window goes through the game mode's
// drop to the window under the cursor and out as the equip request
// (0x0998: index, location mask).
TEST_F(UIEquipWndTest, AnInventoryItemDroppedOnTheWindowIsPutOn) {
    const ITEM_RECORD mail = EquipTestItem(2301, 20, 5, 0x10, 0);
    GetClientState().AddItem(mail, false);
    RunInGameMode([&mail] {
        UIEquipWnd* window = OpenOwn();
        ASSERT_NE(window, nullptr);
        auto* game = dynamic_cast<CGameMode*>(g_modeHost.GetCurrentMode());
        ASSERT_NE(game, nullptr);
        game->BeginItemDrag(1, mail, 1, -1);
        // The drop takes screen coordinates. The point (140, 100) inside the window is on no slot,
        // so the item's mask and not the cursor decides where it goes.
        game->DropDrag(window->m_x + 140, window->m_y + 100);
        // Back at 0, this value shows that the drop has also ended the drag.
        EXPECT_EQ(game->m_dragItemInfo.values[7], 0);
    });
    ASSERT_EQ(m_server.SentPackets().size(), 1u);
    // After the id come the index 20 in two bytes and the location mask 0x10 in four, low byte
    // first.
    EXPECT_EQ(m_server.SentPackets()[0], (std::vector<uint8_t>{0x98, 0x09, 20, 0x00, 0x10, 0x00, 0x00, 0x00}));
}

TEST_F(UIEquipWndTest, ATwoSlotItemDraggedOverTheWindowMarksBothCells) {
    // 0x300 is bits 8 and 9, so the hat covers the top cell of both columns.
    const ITEM_RECORD hat = EquipTestItem(2302, 31, 5, 0x300, 0);
    GetClientState().AddItem(hat, false);
    RunInGameMode([&hat] {
        UIEquipWnd* window = OpenOwn();
        ASSERT_NE(window, nullptr);
        auto* game = dynamic_cast<CGameMode*>(g_modeHost.GetCurrentMode());
        ASSERT_NE(game, nullptr);
        game->BeginItemDrag(1, hat, 1, -1);
        window->OnMouseHover(140, 100);
        // An entry of -1 marks no cell. The cursor is on neither slot, so the marks follow the
        // dragged item's mask.
        EXPECT_EQ(window->m_highlightSlots, (std::array<int32_t, 3>{-1, 9, 8}));
        // A point left of the window clears the marks although the drag goes on.
        window->OnMouseHover(-5, 100);
        EXPECT_EQ(window->m_highlightSlots, (std::array<int32_t, 3>{-1, -1, -1}));
        game->EndItemDrag();
        // Hovering the same point as before marks nothing once the drag is over, so the marks
        // depend on a running drag and not just on the cursor.
        window->OnMouseHover(140, 100);
        EXPECT_EQ(window->m_highlightSlots, (std::array<int32_t, 3>{-1, -1, -1}));
    });
}

// Kinds: 6 cart (choice 0 with a cart), 5 falcon (bit 4), 4 peco (bit 5),
// 3 mado gear (bit 22), 1 dragon (bits 19, 23 to 26), 0 none.
TEST_F(UIEquipWndTest, TheReleaseKindFollowsTheCartAndTheMountBits) {
    // The choice is the menu entry and matters when a cart and a dragon are both there: entry 0
    // gives the cart (6), entry 1 the dragon (1). NothingToRelease takes no choice and depends on
    // the cart and the bits alone.
    struct Case {
        int32_t cart;
        uint32_t bits;
        int32_t choice;
        int32_t kind;
        bool nothing;
    };
    // Two rows fix less obvious rules: with falcon and peco bits both set the falcon wins, giving
    // 5, and an unrelated bit such as 6 counts as nothing to release.
    const Case cases[] = {
        {0, 0, 0, 0, true},           {1, 0, 0, 6, false},          {1, 1u << 24, 0, 6, false},
        {1, 1u << 24, 1, 1, false},   {0, 1u << 4, 0, 5, false},    {0, 1u << 5, 0, 4, false},
        {0, 1u << 22, 0, 3, false},   {0, 1u << 19, 0, 1, false},   {0, 1u << 26, 0, 1, false},
        {0, (1u << 4) | (1u << 5), 0, 5, false}, {0, 1u << 6, 0, 0, true},
    };
    CClientState& state = GetClientState();
    for (const Case& c : cases) {
        // Both functions are static and read the client state, so no window is opened and each row
        // overwrites both fields.
        state.m_cartValue = c.cart;
        state.m_effectState = c.bits;
        EXPECT_EQ(UIEquipWnd::ReleaseKindOf(c.choice), c.kind) << c.cart << " " << c.bits << " " << c.choice;
        EXPECT_EQ(UIEquipWnd::NothingToRelease(), c.nothing) << c.cart << " " << c.bits;
    }
}

TEST_F(UIEquipWndTest, ReleasingWithACartAndADragonAsksWhichThroughTheMenu) {
    CClientState& state = GetClientState();
    state.m_cartValue = 1;
    state.m_effectState = 1u << 23;
    uitest::ModeCallLog log;
    uitest::ModeCallLog::Run(MODE_GAME, log, [] {
        UIEquipWnd* window = OpenOwn();
        ASSERT_NE(window, nullptr);
        Press(*window, UIEquipWnd::kReleaseButtonId);
        // Window 18 is the menu. With two things to release the button only opens it and asks the
        // mode for nothing yet.
        EXPECT_TRUE(g_windowMgr.IsWindowOpen(18));
        // The menu's answer: entry 1 releases the dragon.
        window->SendMsg(nullptr, UIEquipWnd::kMsgMenuChoice, 1);
        // Entry 0 stands for the cart, so the second request carries kind 6.
        window->SendMsg(nullptr, UIEquipWnd::kMsgMenuChoice, 0);
    });
    // Exactly two requests, one for each answer; the press on the button adds none.
    ASSERT_EQ(log.Messages(), (std::vector<int>{80, 80}));
    EXPECT_EQ(log.calls[0].a1, 1);
    EXPECT_EQ(log.calls[1].a1, 6);
}

TEST_F(UIEquipWndTest, ReleasingAFalconAloneAsksAtOnce) {
    GetClientState().m_effectState = 1u << 4;
    uitest::ModeCallLog log;
    uitest::ModeCallLog::Run(MODE_GAME, log, [] {
        UIEquipWnd* window = OpenOwn();
        ASSERT_NE(window, nullptr);
        // With a falcon there is something to release: the button stands in
        // the window at (280 / 2 - 18, 187 - 20 - 40).
        const auto* button = ChildOf<UIBitmapButton>(*window, UIEquipWnd::kReleaseButtonId);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->m_x, 122);
        EXPECT_EQ(button->m_y, 127);
        Press(*window, UIEquipWnd::kReleaseButtonId);
        // With one thing to release there is no choice to make, so the menu stays closed and the
        // request goes out with kind 5.
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(18));
    });
    ASSERT_EQ(log.Messages(), (std::vector<int>{80}));
    EXPECT_EQ(log.calls[0].a1, 5);
}

TEST_F(UIEquipWndTest, WithoutACartOrAMountTheButtonsStandBelowTheWindow) {
    UIEquipWnd* window = OpenOwn();
    ASSERT_NE(window, nullptr);
    // The buttons are not removed but moved 230 down, to 357 and 337, past the window's height of
    // 187. They still exist as children and can be moved back.
    EXPECT_EQ(ChildOf<UIBitmapButton>(*window, UIEquipWnd::kReleaseButtonId)->m_y, 127 + 230);
    EXPECT_EQ(ChildOf<UIBitmapButton>(*window, UIEquipWnd::kCartItemsButtonId)->m_y, 107 + 230);
    GetClientState().m_cartValue = 1;
    // The refresh message places the buttons anew from the changed cart value.
    window->SendMsg(nullptr, UIEquipWnd::kMsgRefresh);
    EXPECT_EQ(ChildOf<UIBitmapButton>(*window, UIEquipWnd::kReleaseButtonId)->m_y, 127);
    EXPECT_EQ(ChildOf<UIBitmapButton>(*window, UIEquipWnd::kCartItemsButtonId)->m_y, 107);
}

TEST_F(UIEquipWndTest, WhileABuyingShopIsOpenTheReleaseIsRefusedInTheChat) {
    GetClientState().m_cartValue = 1;
    // The cart gives the button something to release, so this flag is what stops it.
    g_windowMgr.m_buyingShopOpen = 1;
    uitest::ModeCallLog log;
    uitest::ModeCallLog::Run(MODE_GAME, log, [] {
        UIEquipWnd* window = OpenOwn();
        ASSERT_NE(window, nullptr);
        Press(*window, UIEquipWnd::kReleaseButtonId);
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(18));
        // The chat window opens and shows the refusal in red.
        const auto* chat = dynamic_cast<const UINewChatWnd*>(g_windowMgr.GetWindow(UIWindowMgr::kChatWnd));
        ASSERT_NE(chat, nullptr);
        bool refused = false;
        // All tabs are searched, so the test does not depend on which of them receives the line.
        for (int32_t tab = 0; tab < chat->GetTabCount(); ++tab) {
            const UIChatHisBox* box = chat->GetHistoryBox(tab);
            // Texts and colours are parallel lists, so one index must match in both. Red sits in
            // the low byte of the colour, hence 0x0000FF.
            for (size_t n = 0; n < box->m_items.size(); ++n)
                refused = refused || (box->m_items[n] == M(525) && box->m_lineColours[n] == 0x0000FF);
        }
        EXPECT_TRUE(refused);
    });
    // The window manager is global and would carry the flag into later tests.
    g_windowMgr.m_buyingShopOpen = 0;
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(UIEquipWndTest, TheOpenCheckBoxAsksTheServer) {
    uitest::ModeCallLog log;
    uitest::ModeCallLog::Run(MODE_GAME, log, [this] {
        UIEquipWnd* window = OpenOwn();
        ASSERT_NE(window, nullptr);
        UICheckBox* check = ChildOf<UICheckBox>(*window, 198);
        ASSERT_NE(check, nullptr);
        // The child's position is relative to the window, so both are added; 2 more pixels put the
        // click inside the box.
        Click(window->m_x + check->m_x + 2, window->m_y + check->m_y + 2);
    });
    ASSERT_EQ(log.Messages(), (std::vector<int>{253}));
    // The box starts unticked, so the click asks for 1, open.
    EXPECT_EQ(log.calls[0].a1, 1);
}

TEST_F(UIEquipWndTest, TheFoldButtonRollsTheWindowUpAndBack) {
    UIEquipWnd* window = OpenOwn();
    ASSERT_NE(window, nullptr);
    // Here 187 is the id of the fold button. It only happens to equal the full height checked
    // below.
    Press(*window, 187);
    // Folded, the window keeps just the 17 pixels of its title row.
    EXPECT_EQ(window->m_height, 17);
    Press(*window, 187);
    EXPECT_EQ(window->m_height, 187);
    // A double click at y 5 falls in the title row and folds the window just as the button does.
    window->OnLBtnDblClk(50, 5);
    EXPECT_EQ(window->m_height, 17);
    // Folded, the title is drawn and no slot.
    const std::vector<std::string> draws = DrawnTexts(*window);
    EXPECT_TRUE(Has(draws, At(M(104), 16, 3)));
    EXPECT_FALSE(HasText(draws, "Cap"));
    EXPECT_FALSE(HasText(draws, "Mail"));
}

TEST_F(UIEquipWndTest, TheCloseButtonClosesItsOwnWindow) {
    UIEquipWnd* own = OpenOwn();
    UIEquipWnd* viewed = OpenViewed();
    ASSERT_NE(own, nullptr);
    ASSERT_NE(viewed, nullptr);
    // Both windows are of the same class, so the button must close the one it sits in and not go
    // by the class.
    Press(*viewed, kCloseButtonId);
    Frame({});
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIEquipWnd::kWindowId));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIEquipWnd::kViewedWindowId));
}

TEST_F(UIEquipWndTest, ARightClickDescribesTheItemInEitherWindow) {
    UIEquipWnd* window = OpenViewed();
    ASSERT_NE(window, nullptr);
    // The item arrives after the window was opened, so the click has to look it up at that moment.
    GetClientState().PutViewEquipItemForLocation(EquipTestItem(2301, 30, 5, 0x10, 0x10));
    // x 200 is in slot 4's row but left of its icon, which starts at 251. The whole row answers a
    // right click.
    window->OnRBtnDown(200, 70);
    // Window 12 shows the item's description.
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(12));
}

// The balloon names the item with its options and count; it stands at
// x 6 (left column), width / 2 - 20 (middle) or 175 (right column), on the
// top of the row less 20.
TEST_F(UIEquipWndTest, HoveringAnItemShowsItsNameWithOptionsAndCount) {
    // The balloon's height follows from the row: 37 - 20 = 17 for slot 8 and 63 - 20 = 43 for slot
    // 4. The rows cover each of the four forms: name alone, with options, with count, and with
    // both.
    struct Case {
        int32_t slot;
        int32_t options;
        int32_t count;
        int32_t x;
        int32_t y;
        const char* text;
        int32_t balloonX;
        int32_t balloonY;
    };
    const Case cases[] = {
        {8, 0, 1, 10, 40, "Cap", 6, 17},
        {8, 2, 1, 10, 40, "Cap [2 opt]", 6, 17},
        {4, 0, 3, 200, 70, "Mail : 3 ea", 175, 43},
        {4, 1, 3, 200, 70, "Mail [1 opt] : 3 ea", 175, 43},
    };
    for (const Case& c : cases) {
        // A copy is changed and written back. Edits stay from case to case, which is harmless
        // because each one sets both fields again.
        ITEM_RECORD item = GetClientState().GetEquipItem(c.slot);
        item.m_optionCount = c.options;
        // Three pieces are not drawn in the slot cell, yet the balloon still names them.
        item.m_count = c.count;
        GetClientState().SetEquipItem(c.slot, item);
        std::string shown;
        int32_t balloonX = 0;
        int32_t balloonY = 0;
        int32_t windowX = 0;
        int32_t windowY = 0;
        RunInGameMode([&] {
            UIEquipWnd* window = OpenOwn();
            ASSERT_NE(window, nullptr);
            windowX = window->m_x;
            windowY = window->m_y;
            window->OnMouseHover(c.x, c.y);
            const CMode* mode = g_modeHost.GetCurrentMode();
            ASSERT_NE(mode->GetBalloon(), nullptr);
            ASSERT_FALSE(mode->GetBalloon()->m_lines.empty());
            // The balloon belongs to the running mode, so its text and position are copied out for
            // the checks after the run. If an assertion ends the lambda early, the text stays
            // empty and the comparison fails.
            shown = mode->GetBalloon()->m_lines.front();
            balloonX = mode->GetBalloon()->m_x;
            balloonY = mode->GetBalloon()->m_y;
        });
        g_windowMgr.RemoveAllWindows();
        EXPECT_EQ(shown, c.text);
        EXPECT_EQ(balloonX, windowX + c.balloonX) << c.text;
        EXPECT_EQ(balloonY, windowY + c.balloonY) << c.text;
    }
}

TEST_F(UIEquipWndTest, AChosenTitleGoesToTheServerAsTheTitleChange) {
    UIEquipWnd* window = OpenOwn();
    ASSERT_NE(window, nullptr);
    // Four different bytes make the order visible: the packet has to end in 04 03 02 01.
    window->SendMsg(nullptr, kWndMsgCommand, UIEquipWnd::kTitleListId, 0x01020304);
    ASSERT_EQ(m_server.SentPackets().size(), 1u);
    EXPECT_EQ(m_server.SentPackets()[0], (std::vector<uint8_t>{0x2E, 0x0A, 0x04, 0x03, 0x02, 0x01}));
}

// The equipment hot key's behaviour (101) opens the window and closes it again.
TEST_F(UIEquipWndTest, TheEquipmentHotKeyTogglesTheOwnWindow) {
    g_windowMgr.RunBehavior(101);
    EXPECT_NE(dynamic_cast<UIEquipWnd*>(g_windowMgr.GetWindow(UIEquipWnd::kWindowId)), nullptr);
    g_windowMgr.RunBehavior(101);
    // An empty frame passes between the closing and the check that the window is gone.
    Frame({});
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIEquipWnd::kWindowId));
}

// Upper headgear from slot 8, middle from 9 unless it is the same item,
// lower from 0 unless it is the item of 8 or 9, garment from slot 2.
TEST_F(UIEquipWndTest, ThePreviewLookTakesEachHeadgearOnce) {
    CClientState& state = GetClientState();
    // 0x301 is bits 0, 8 and 9, so one helm fills all three headgear slots. Its view id 17 must
    // show once, as the upper headgear, with 0 for the other two.
    ITEM_RECORD helm = EquipTestItem(2302, 50, 5, 0x301, 0x301);
    helm.m_viewId = 17;
    state.SetEquipItem(8, helm);
    state.SetEquipItem(9, helm);
    state.SetEquipItem(0, helm);
    ITEM_RECORD cloak = EquipTestItem(2301, 51, 5, 0x4, 0x4);
    cloak.m_viewId = 3;
    state.SetEquipItem(2, cloak);
    UIEquipWnd* window = OpenOwn();
    ASSERT_NE(window, nullptr);
    UIEquipWnd::Look look = window->UpdateLook();
    EXPECT_EQ(look.upperHeadgear, 17);
    EXPECT_EQ(look.middleHeadgear, 0);
    EXPECT_EQ(look.lowerHeadgear, 0);
    EXPECT_EQ(look.garment, 3);

    // A different item in slot 9 now counts as middle headgear. Slot 0 gets an empty record, so
    // the lower one stays 0.
    ITEM_RECORD mask = EquipTestItem(2301, 52, 5, 0x200, 0x200);
    mask.m_viewId = 9;
    state.SetEquipItem(9, mask);
    state.SetEquipItem(0, ITEM_RECORD(0));
    // The look is a value worked out at the call, so it must be fetched again after the slots
    // change.
    look = window->UpdateLook();
    EXPECT_EQ(look.upperHeadgear, 17);
    EXPECT_EQ(look.middleHeadgear, 9);
    EXPECT_EQ(look.lowerHeadgear, 0);
}

// The viewed window dresses the character the server described, the own
// window the player; both draw it in the window.
TEST_F(UIEquipWndTest, TheFigureWearsTheLookOfTheShownCharacter) {
    CClientState& state = GetClientState();
    // Every field differs between the player and the viewed character, so a look taken from the
    // wrong one fails.
    state.m_job = 7;
    state.m_sex = 1;
    state.m_headType = 5;
    state.m_headPalette = 3;
    state.m_bodyPalette = 2;
    state.m_bodyStyle = 1;
    CClientState::ViewedEquipInfo& viewed = state.m_viewedEquipInfo;
    viewed.job = 12;
    viewed.sex = 0;
    viewed.head = 9;
    viewed.headPalette = 4;
    viewed.bodyPalette = 6;
    viewed.costume = 2;

    UIEquipWnd* own = OpenOwn();
    ASSERT_NE(own, nullptr);
    // The figure is read after a draw, since drawing is what must have dressed it by then.
    own->OnDraw();
    const CharacterLook ownLook = own->GetFigure().GetLook();
    // The player's job goes through the mount state, while the viewed character's is compared
    // below exactly as it was stored.
    EXPECT_EQ(ownLook.job, state.GetMountedJob());
    EXPECT_EQ(ownLook.sex, 1);
    EXPECT_EQ(ownLook.hairStyle, 5);
    EXPECT_EQ(ownLook.headPalette, 3);
    EXPECT_EQ(ownLook.bodyPalette, 2);
    EXPECT_EQ(ownLook.bodyStyle, 1);

    UIEquipWnd* shown = OpenViewed();
    ASSERT_NE(shown, nullptr);
    shown->OnDraw();
    const CharacterLook viewedLook = shown->GetFigure().GetLook();
    EXPECT_EQ(viewedLook.job, 12);
    EXPECT_EQ(viewedLook.sex, 0);
    EXPECT_EQ(viewedLook.hairStyle, 9);
    EXPECT_EQ(viewedLook.headPalette, 4);
    EXPECT_EQ(viewedLook.bodyPalette, 6);
    // The viewed character's costume value is what ends up as the body style.
    EXPECT_EQ(viewedLook.bodyStyle, 2);
}

// The window repaints only when what it shows changes; a change of the worn
// items the client state gets without any notice still reaches its back
// buffer by the next frame.
TEST_F(UIEquipWndTest, AChangeOfTheWornItemsReachesTheWindowThroughTheFrames) {
    UIEquipWnd* window = OpenOwn();
    ASSERT_NE(window, nullptr);
    WindowFrame();
    // The starting picture, mail in slot 4 and nothing in slot 0, is checked first so that the
    // later pixels prove a change.
    EXPECT_EQ(Pixel(*window, 251, 64), kEquipMailColour);
    EXPECT_NE(Pixel(*window, 6, 64), kEquipCapColour);

    CClientState& state = GetClientState();
    state.SetEquipItem(0, EquipTestItem(2220, 7, 5, 0x1, 0x1));
    state.SetEquipItem(4, ITEM_RECORD(0));
    // Takes out the texts recorded so far, so that the check below sees only those of the next
    // frame.
    TakeTextDraws();
    WindowFrame();
    EXPECT_EQ(Pixel(*window, 6, 64), kEquipCapColour);
    EXPECT_NE(Pixel(*window, 251, 64), kEquipMailColour);
    EXPECT_TRUE(Has(TakeTextDraws(), At("Cap", 33, 71)));

    // Nothing changed: the next frame draws no text.
    WindowFrame();
    // No text means no repaint. This guards against a window that stays current just by drawing
    // itself every frame.
    EXPECT_TRUE(TakeTextDraws().empty());
}

}  // namespace
