/*
 * Tests the equipment preview window, which shows a copy of the player's look and lets items be
 * tried on without wearing them. Most tests build a world with a known player, open the window,
 * send it an item by message or press one of its buttons, then compare the headgear state of its
 * character with an expected value. Worn items go into the client state before the window opens,
 * because opening already matches them to the player's views. Other tests open the window without
 * a world and check its placement, closing and drawing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "../basic/BasicWindowTestSupport.h"
#include "world/CWorld.h"
#include "3dlib/RenderPrim.h"
#include "actor/CCharacterRender.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "data/ItemRecord.h"
#include "mode/CGameMode.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBasicButton.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/windows/feature1/UIPreviewEquipWnd.h"

namespace {

using basicwindowtest::BasicWindowTest;

// The three headgear places as the tests compare them: view id and occupant
// mask of bottom, top and middle.
struct PreviewHeadgears {
    // View id shown at this place. A zero view with a nonzero occupant means that the place is
    // covered by a headgear whose view is held at another place.
    int32_t bottom;
    // Mask of all places covered by the headgear that fills this one, not just this place's own
    // bit. A three-place headgear therefore puts 0x0301 (0x0001 bottom, 0x0100 top, 0x0200 middle)
    // in each of the three occupant fields.
    uint32_t bottomOccupant;
    int32_t top;
    uint32_t topOccupant;
    int32_t middle;
    uint32_t middleOccupant;

    // Compares all six fields, so one EXPECT_EQ checks views and occupants together.
    bool operator==(const PreviewHeadgears&) const = default;
};

// GoogleTest uses this to print both sides of a failed comparison. Masks are printed in hex to
// keep their place bits readable, and the stream goes back to decimal after each one so that the
// view ids that follow are not printed in hex.
std::ostream& operator<<(std::ostream& out, const PreviewHeadgears& h) {
    return out << "bottom " << h.bottom << "/0x" << std::hex << h.bottomOccupant << std::dec << ", top "
               << h.top << "/0x" << std::hex << h.topOccupant << std::dec << ", middle " << h.middle << "/0x"
               << std::hex << h.middleOccupant << std::dec;
}

// The values are matched to the struct by position alone, so their order must stay bottom, top,
// middle with each view before its occupant. Swapping two places here would still compile.
PreviewHeadgears PreviewHeadgearsOf(const CCharacterRender& render) {
    return {render.m_headgearBottom, render.m_bottomOccupant, render.m_headgearTop,
            render.m_topOccupant,    render.m_headgearMid,    render.m_midOccupant};
}

// Writes straight into the render state without going through the window's messages, which lets a
// test start from any mix of views and occupants.
void SetPreviewHeadgears(CCharacterRender& render, const PreviewHeadgears& h) {
    render.m_headgearBottom = h.bottom;
    render.m_bottomOccupant = h.bottomOccupant;
    render.m_headgearTop = h.top;
    render.m_topOccupant = h.topOccupant;
    render.m_headgearMid = h.middle;
    render.m_midOccupant = h.middleOccupant;
}

// An item that is not worn and can be worn at `mask`.
ITEM_RECORD PreviewTestItem(int32_t wearMask, int32_t viewId) {
    // The location is left as a new record has it, which is what sets this item apart from a worn
    // one. The view id is narrowed to 16 bits, so test values must fit in an int16_t.
    ITEM_RECORD item;
    item.m_wearMask = wearMask;
    item.m_viewId = static_cast<int16_t>(viewId);
    return item;
}

// A worn item at `location`.
ITEM_RECORD PreviewWornItem(int32_t location, int32_t viewId) {
    // Mask and location get the same value, so a headgear over several places carries all of its
    // bits in its location, for example 0x0301.
    ITEM_RECORD item;
    item.m_wearMask = location;
    item.m_location = location;
    item.m_viewId = static_cast<int16_t>(viewId);
    return item;
}

// Adds a world with a known player to the basic window fixture. Tests that need no character skip
// InWorld and open the window directly.
class UIPreviewEquipWndTest : public BasicWindowTest {
protected:
    // Runs `body` in the game mode on a world whose player looks like a
    // knight: hair 5, palettes 2 and 3, headgears 11, 12 and 13, body style 1.
    void InWorld(const std::function<void(CPlayer&)>& body) {
        RunInGameMode([&body] {
            // The mode must be a CGameMode because the world is built on it and hung into it. The
            // ASSERT leaves only this lambda, so on failure the body does not run.
            auto* mode = dynamic_cast<CGameMode*>(g_modeHost.GetCurrentMode());
            ASSERT_NE(mode, nullptr);
            // The world lives on this lambda's stack, so nothing may keep a pointer to it once the
            // lambda ends.
            CWorld world(mode);
            mode->m_world = &world;
            world.CreatePlayer();
            CPlayer& player = *world.GetPlayer();
            // The values differ from field to field where it matters, such as 2 and 3 for the
            // palettes and 11, 12 and 13 for the headgears, so a mixed-up copy shows in the
            // comparisons.
            player.m_job = 7;
            player.m_lookJob = 7;
            player.m_sex = 1;
            player.m_head = 5;
            player.m_paletteNo = 2;
            player.m_headPalette = 3;
            player.m_headgearBottom = 11;
            player.m_headgearTop = 12;
            player.m_headgearMid = 13;
            player.m_costume = 1;
            // A failed ASSERT inside the body returns only from the body, so the cleanup below
            // still runs.
            body(player);
            // Order matters: the windows go first, while the world and player still exist, then
            // the mode's pointer is cleared before the local world is destroyed.
            g_windowMgr.RemoveAllWindows();
            mode->m_world = nullptr;
        });
    }

    static UIPreviewEquipWnd* OpenPreview() { return Open<UIPreviewEquipWnd>(); }
};

TEST_F(UIPreviewEquipWndTest, OpensWithThePlayersLookAndIsMadeOnlyOnce) {
    InWorld([](CPlayer& player) {
        player.m_effectState = 1u << 12;  // shown as job 22
        player.m_riding = 1;
        player.m_robe = 9;
        UIPreviewEquipWnd* window = OpenPreview();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->m_width, 280);
        EXPECT_EQ(window->m_height, 260);
        // Making the window a second time must hand back the open one, not build another.
        EXPECT_EQ(g_windowMgr.MakeWindow(UIPreviewEquipWnd::kWindowId), window);

        const CCharacterRender* render = window->GetRender();
        ASSERT_NE(render, nullptr);
        EXPECT_EQ(render->m_viewportWidth, 280);
        EXPECT_EQ(render->m_viewportHeight, 260);
        // The effect state changes the job that is drawn, while the base job below stays the
        // player's own 7.
        EXPECT_EQ(render->m_job, 22);
        EXPECT_EQ(render->m_baseJob, 7);
        EXPECT_EQ(render->m_sex, 1);
        EXPECT_EQ(render->m_head, 5);
        EXPECT_EQ(render->m_bodyPalette, 2);
        EXPECT_EQ(render->m_headPalette, 3);
        EXPECT_EQ(render->m_bodyStyle, 1);
        EXPECT_EQ(render->m_robe, 9);
        EXPECT_EQ(render->m_mounted, 1);
        EXPECT_EQ(render->m_drawShadow, 0);
        EXPECT_FLOAT_EQ(render->m_viewportAdjustX, -5.0f);
        EXPECT_FLOAT_EQ(render->m_viewportAdjustY, 136.0f);
        // Nothing worn is known: the places hold their views without occupants.
        EXPECT_EQ(PreviewHeadgearsOf(*render), (PreviewHeadgears{11, 0, 12, 0, 13, 0}));
    });
}

TEST_F(UIPreviewEquipWndTest, ChildrenStandWhereTheLayoutPutsThem) {
    // The three left bitmaps differ in size on purpose: the widest is 22 and the tallest is 31,
    // and they are not the same bitmap. The right button gets only its normal picture, 24 wide.
    WriteInterfaceBitmap("equip_preview/chr_arrow_rotate_l_out.bmp", 20, 30, 0x00FF00);
    WriteInterfaceBitmap("equip_preview/chr_arrow_rotate_l_over.bmp", 22, 30, 0x00FF00);
    WriteInterfaceBitmap("equip_preview/chr_arrow_rotate_l_press.bmp", 20, 31, 0x00FF00);
    WriteInterfaceBitmap("equip_preview/chr_arrow_rotate_r_out.bmp", 24, 30, 0x00FF00);
    InWorld([](CPlayer&) {
        UIPreviewEquipWnd* window = OpenPreview();
        ASSERT_NE(window, nullptr);
        UIBitmapButton* left = window->GetTurnLeftButton();
        UIBitmapButton* right = window->GetTurnRightButton();
        UIBasicButton* reset = window->GetResetButton();
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        ASSERT_NE(reset, nullptr);
        // The left button takes its largest bitmap's size.
        EXPECT_EQ(left->m_width, 22);
        EXPECT_EQ(left->m_height, 31);
        EXPECT_EQ(left->m_x, 13);
        EXPECT_EQ(left->m_y, 151);
        // The right button keeps the same margin of 13 from the right edge as the left one has
        // from the left: 280 - 24 - 13 = 243.
        EXPECT_EQ(right->m_x, 280 - 24 - 13);
        EXPECT_EQ(right->m_y, 151);
        EXPECT_EQ(reset->m_width, 80);
        EXPECT_EQ(reset->m_x, (280 - 80) / 2);
        // The reset button is centred, at x = 100, and starts 30 above the bottom edge, at y =
        // 230.
        EXPECT_EQ(reset->m_y, 260 - 30);
        EXPECT_EQ(reset->m_id, UIPreviewEquipWnd::kResetId);
        EXPECT_EQ(reset->m_invalidateParent, 1);
    });
}

TEST_F(UIPreviewEquipWndTest, WithoutAWorldOnlyTheFrameIsMadeAndItemsAreIgnored) {
    UIPreviewEquipWnd* window = OpenPreview();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetRender(), nullptr);
    EXPECT_EQ(window->GetTurnLeftButton(), nullptr);
    EXPECT_EQ(window->GetResetButton(), nullptr);
    // A headgear for the top place, which would change the look if there were a character. Here
    // the message and the button presses must pass without one being created.
    const ITEM_RECORD hat = PreviewTestItem(0x0100, 40);
    window->SendMsg(nullptr, UIPreviewEquipWnd::kMsgPreviewItem, reinterpret_cast<intptr_t>(&hat));
    Press(*window, UIPreviewEquipWnd::kTurnLeftId);
    Press(*window, UIPreviewEquipWnd::kResetId);
    EXPECT_EQ(window->GetRender(), nullptr);
}

// Directions run from 0 to 7 and wrap at both ends. The left arrow adds one, so 7 becomes 0, and
// the right arrow takes one away, so 0 becomes 7.
TEST_F(UIPreviewEquipWndTest, TheArrowsTurnTheCharacterThroughEightDirections) {
    struct Case {
        int32_t from;
        int32_t button;
        int32_t to;
    };
    const Case cases[] = {
        {7, UIPreviewEquipWnd::kTurnLeftId, 0},
        {0, UIPreviewEquipWnd::kTurnRightId, 7},
        {3, UIPreviewEquipWnd::kTurnLeftId, 4},
        {3, UIPreviewEquipWnd::kTurnRightId, 2},
    };
    InWorld([&cases](CPlayer&) {
        UIPreviewEquipWnd* window = OpenPreview();
        ASSERT_NE(window, nullptr);
        for (const Case& c : cases) {
            window->GetRender()->m_action = c.from;
            // Cleared first, so the check below proves that this press asked for the redraw.
            window->m_needRedraw = 0;
            Press(*window, c.button);
            EXPECT_EQ(window->GetRender()->m_action, c.to) << c.from << " button " << c.button;
            EXPECT_EQ(window->m_needRedraw, 1);
        }
    });
}

TEST_F(UIPreviewEquipWndTest, PreviewedHeadgearsTakeTheirPlacesAndClearWhatTheyCover) {
    // Each case starts from given places, previews one item and compares all three. The item's
    // view goes to a single place: bottom for three places, top for bottom+top or top+middle,
    // middle for bottom+middle. The other covered places get view 0 with the same occupant mask.
    struct Case {
        const char* name;
        PreviewHeadgears before;
        // Places the item can be worn at. An old headgear that shares a bit with it goes entirely:
        // with 0x0101 over a middle occupied by 0x0201, bit 0x0001 is shared, so the middle
        // becomes 0/0. A middle occupied by 0x0200 shares nothing and stays.
        int32_t mask;
        // Occupants here use the normal bits even for costume items: 0x1000 becomes 0x0001, 0x0400
        // becomes 0x0100 and 0x0800 becomes 0x0200. Costume bottom+top, 0x1400, is thus expected
        // as 0x0101.
        PreviewHeadgears after;
    };
    // Item view 50 in every case.
    const Case cases[] = {
        {"middle after a three-place headgear", {10, 0x0301, 0, 0x0301, 0, 0x0301}, 0x0200,
         {0, 0, 0, 0, 50, 0x0200}},
        {"bottom clears a top+bottom occupant", {0, 0x0101, 5, 0x0101, 3, 0x0200}, 0x0001,
         {50, 0x0001, 0, 0, 3, 0x0200}},
        {"top clears a top+middle occupant", {1, 0x0001, 6, 0x0300, 0, 0x0300}, 0x0100,
         {1, 0x0001, 50, 0x0100, 0, 0}},
        {"bottom+top keeps a pure middle", {1, 0x0001, 2, 0x0100, 3, 0x0200}, 0x0101,
         {0, 0x0101, 50, 0x0101, 3, 0x0200}},
        {"bottom+top clears another middle", {0, 0x0201, 2, 0x0100, 3, 0x0201}, 0x0101,
         {0, 0x0101, 50, 0x0101, 0, 0}},
        {"bottom+middle keeps a pure top", {1, 0x0001, 2, 0x0100, 3, 0x0200}, 0x0201,
         {0, 0x0201, 2, 0x0100, 50, 0x0201}},
        {"bottom+middle clears another top", {1, 0x0001, 2, 0x0300, 0, 0x0300}, 0x0201,
         {0, 0x0201, 0, 0, 50, 0x0201}},
        {"top+middle keeps a pure bottom", {1, 0x0001, 2, 0x0100, 3, 0x0200}, 0x0300,
         {1, 0x0001, 50, 0x0300, 0, 0x0300}},
        {"top+middle clears another bottom", {0, 0x0101, 5, 0x0101, 0, 0}, 0x0300,
         {0, 0, 50, 0x0300, 0, 0x0300}},
        {"three places", {1, 0x0001, 2, 0x0100, 3, 0x0200}, 0x0301, {50, 0x0301, 0, 0x0301, 0, 0x0301}},
        {"costume middle after a three-place headgear", {10, 0x0301, 0, 0x0301, 0, 0x0301}, 0x0800,
         {0, 0, 0, 0, 50, 0x0200}},
        {"costume bottom+top keeps a pure middle", {1, 0x0001, 2, 0x0100, 3, 0x0200}, 0x1400,
         {0, 0x0101, 50, 0x0101, 3, 0x0200}},
        {"costume bottom", {0, 0x0101, 5, 0x0101, 3, 0x0200}, 0x1000, {50, 0x0001, 0, 0, 3, 0x0200}},
        {"costume top", {1, 0x0001, 6, 0x0300, 0, 0x0300}, 0x0400, {1, 0x0001, 50, 0x0100, 0, 0}},
        {"costume bottom+middle", {1, 0x0001, 2, 0x0300, 0, 0x0300}, 0x1800, {0, 0x0201, 0, 0, 50, 0x0201}},
        {"costume top+middle", {1, 0x0001, 2, 0x0100, 3, 0x0200}, 0x0C00, {1, 0x0001, 50, 0x0300, 0, 0x0300}},
        {"costume three places", {1, 0x0001, 2, 0x0100, 3, 0x0200}, 0x1C00,
         {50, 0x0301, 0, 0x0301, 0, 0x0301}},
        {"a weapon changes nothing", {1, 0x0001, 2, 0x0100, 3, 0x0200}, 0x0002, {1, 0x0001, 2, 0x0100, 3, 0x0200}},
        {"armour changes nothing", {1, 0x0001, 2, 0x0100, 3, 0x0200}, 0x0010, {1, 0x0001, 2, 0x0100, 3, 0x0200}},
    };
    InWorld([&cases](CPlayer&) {
        UIPreviewEquipWnd* window = OpenPreview();
        ASSERT_NE(window, nullptr);
        CCharacterRender& render = *window->GetRender();
        for (const Case& c : cases) {
            // One window serves all cases, so the places are set anew each time and no case
            // depends on the one before it.
            SetPreviewHeadgears(render, c.before);
            // With the robe at 0, the check below shows that view 50 did not end up there,
            // whatever the mask.
            render.m_robe = 0;
            const ITEM_RECORD item = PreviewTestItem(c.mask, 50);
            // The message carries the record's address as an integer, so the record must stay
            // alive for the length of the call.
            window->SendMsg(nullptr, UIPreviewEquipWnd::kMsgPreviewItem, reinterpret_cast<intptr_t>(&item));
            EXPECT_EQ(PreviewHeadgearsOf(render), c.after) << c.name;
            EXPECT_EQ(render.m_robe, 0) << c.name;
        }
    });
}

TEST_F(UIPreviewEquipWndTest, AGarmentChangesOnlyTheRobeAndANullItemNothing) {
    InWorld([](CPlayer&) {
        UIPreviewEquipWnd* window = OpenPreview();
        ASSERT_NE(window, nullptr);
        CCharacterRender& render = *window->GetRender();
        const PreviewHeadgears worn{1, 0x0001, 2, 0x0100, 3, 0x0200};
        // Both masks must act on the robe: the first is the normal garment place, the second the
        // costume one.
        for (const int32_t mask : {0x0004, 0x2000}) {
            SetPreviewHeadgears(render, worn);
            render.m_robe = 0;
            const ITEM_RECORD cape = PreviewTestItem(mask, 77);
            window->SendMsg(nullptr, UIPreviewEquipWnd::kMsgPreviewItem, reinterpret_cast<intptr_t>(&cape));
            EXPECT_EQ(render.m_robe, 77) << mask;
            EXPECT_EQ(PreviewHeadgearsOf(render), worn) << mask;
        }
        // A zero parameter is a null item pointer. The robe keeps 77 from the last pass of the
        // loop, so nothing was reset either.
        window->SendMsg(nullptr, UIPreviewEquipWnd::kMsgPreviewItem, 0);
        EXPECT_EQ(render.m_robe, 77);
        EXPECT_EQ(PreviewHeadgearsOf(render), worn);
    });
}

TEST_F(UIPreviewEquipWndTest, ResetReturnsToTheWornLookWithTheWornItemsAsOccupants) {
    CClientState& state = GetClientState();
    // The three views match the player's headgears 11, 12 and 13 set by InWorld, and that match is
    // what gives each place its occupant.
    state.SetEquipItem(0, PreviewWornItem(0x0001, 11));
    state.SetEquipItem(8, PreviewWornItem(0x0100, 12));
    state.SetCostumeEquipItem(9, PreviewWornItem(0x0800, 13));
    InWorld([](CPlayer& player) {
        player.m_robe = 4;
        UIPreviewEquipWnd* window = OpenPreview();
        ASSERT_NE(window, nullptr);
        CCharacterRender& render = *window->GetRender();
        // The middle item is worn as a costume at 0x0800, yet its occupant is the normal middle
        // bit 0x0200.
        const PreviewHeadgears worn{11, 0x0001, 12, 0x0100, 13, 0x0200};
        EXPECT_EQ(PreviewHeadgearsOf(render), worn);

        // The crown covers all three places and the cape replaces the robe, so the reset has every
        // headgear place and the robe to bring back.
        const ITEM_RECORD crown = PreviewTestItem(0x0301, 60);
        const ITEM_RECORD cape = PreviewTestItem(0x0004, 70);
        window->SendMsg(nullptr, UIPreviewEquipWnd::kMsgPreviewItem, reinterpret_cast<intptr_t>(&crown));
        window->SendMsg(nullptr, UIPreviewEquipWnd::kMsgPreviewItem, reinterpret_cast<intptr_t>(&cape));
        render.m_action = 3;
        Press(*window, UIPreviewEquipWnd::kResetId);
        EXPECT_EQ(PreviewHeadgearsOf(render), worn);
        EXPECT_EQ(render.m_robe, 4);
        // The direction is the player's choice, not part of the look.
        EXPECT_EQ(render.m_action, 3);
    });
}

TEST_F(UIPreviewEquipWndTest, MultiPlaceWornItemsFillEveryPlaceTheyCover) {
    struct Case {
        const char* name;
        // Slot in the equipment or costume list: 0 is bottom, 8 is top and 9 is middle. The item
        // is stored in this slot only, while its location may cover more places.
        int32_t position;
        bool costume;
        int32_t location;
        // The player's own views. The worn item always has view 20, so a place with 20 finds its
        // item, and the item's location then fills the occupants of all places it covers. View 21
        // finds nothing and keeps occupant 0.
        int32_t bottom;
        int32_t top;
        int32_t middle;
        PreviewHeadgears expected;
    };
    const Case cases[] = {
        {"bottom+top worn at the top", 8, false, 0x0101, 0, 20, 0, {0, 0x0101, 20, 0x0101, 0, 0}},
        {"top+middle worn at the top", 8, true, 0x0C00, 0, 20, 0, {0, 0, 20, 0x0300, 0, 0x0300}},
        {"three places worn at the top", 8, false, 0x0301, 0, 20, 0, {0, 0x0301, 20, 0x0301, 0, 0x0301}},
        {"three places worn at the bottom", 0, true, 0x1C00, 20, 0, 0, {20, 0x0301, 0, 0x0301, 0, 0x0301}},
        {"bottom+middle worn at the middle", 9, false, 0x0201, 0, 0, 20, {0, 0x0201, 0, 0, 20, 0x0201}},
        {"a view that matches no worn item", 9, false, 0x0200, 0, 0, 21, {0, 0, 0, 0, 21, 0}},
    };
    for (const Case& c : cases) {
        // Drops the item worn in the previous case, which could otherwise still match view 20.
        ResetClientStateForTests();
        if (c.costume) {
            GetClientState().SetCostumeEquipItem(c.position, PreviewWornItem(c.location, 20));
        } else {
            GetClientState().SetEquipItem(c.position, PreviewWornItem(c.location, 20));
        }
        // The player's views must be set before the window opens, since the look is taken over at
        // that moment.
        InWorld([&c](CPlayer& player) {
            player.m_headgearBottom = c.bottom;
            player.m_headgearTop = c.top;
            player.m_headgearMid = c.middle;
            UIPreviewEquipWnd* window = OpenPreview();
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(PreviewHeadgearsOf(*window->GetRender()), c.expected) << c.name;
        });
    }
}

// The places a preview left behind do not outlive the reset: a place whose
// view matches no worn item comes back without an occupant, so the next
// preview cannot take the player's own headgear off.
TEST_F(UIPreviewEquipWndTest, ResetForgetsTheOccupantsOfTheLastPreview) {
    InWorld([](CPlayer& player) {
        player.m_headgearBottom = 0;
        player.m_headgearTop = 12;
        player.m_headgearMid = 0;
        UIPreviewEquipWnd* window = OpenPreview();
        ASSERT_NE(window, nullptr);
        CCharacterRender& render = *window->GetRender();
        // The crown leaves 0x0301 as occupant at all three places, and the reset must bring these
        // back to 0.
        const ITEM_RECORD crown = PreviewTestItem(0x0301, 60);
        window->SendMsg(nullptr, UIPreviewEquipWnd::kMsgPreviewItem, reinterpret_cast<intptr_t>(&crown));
        Press(*window, UIPreviewEquipWnd::kResetId);
        EXPECT_EQ(PreviewHeadgearsOf(render), (PreviewHeadgears{0, 0, 12, 0, 0, 0}));

        // With 0x0301 still at the top, the middle bit 0x0200 would count as shared and the
        // preview would clear view 12.
        const ITEM_RECORD glasses = PreviewTestItem(0x0200, 30);
        window->SendMsg(nullptr, UIPreviewEquipWnd::kMsgPreviewItem, reinterpret_cast<intptr_t>(&glasses));
        EXPECT_EQ(PreviewHeadgearsOf(render), (PreviewHeadgears{0, 0, 12, 0, 30, 0x0200}));
    });
}

// The expected limits follow from an 800 x 600 screen and the 280 x 260 window: the last position
// that fits is (520, 340), and the centre is (260, 170). One bad coordinate moves both to the
// centre.
TEST_F(UIPreviewEquipWndTest, SavedPositionsOffTheScreenFallBackToTheCentre) {
    struct Case {
        int32_t x;
        int32_t y;
        int32_t expectedX;
        int32_t expectedY;
    };
    const Case cases[] = {
        {40, 50, 40, 50},
        {520, 340, 520, 340},   // the right and bottom edges on the screen's
        {521, 50, 260, 170},    // one pixel off the right
        {40, 341, 260, 170},    // one pixel off the bottom
        {-1, 50, 260, 170},
        {40, -1, 260, 170},
    };
    for (const Case& c : cases) {
        // A reference into the live layout, so the checks below also see the corrected position
        // that opening writes back.
        PreviewEquipPlacement& record = g_windowMgr.GetWindowLayout().previewEquipWnd;
        record.x = c.x;
        record.y = c.y;
        UIPreviewEquipWnd* window = OpenPreview();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->m_x, c.expectedX) << c.x << "," << c.y;
        EXPECT_EQ(window->m_y, c.expectedY) << c.x << "," << c.y;
        EXPECT_EQ(record.x, c.expectedX);
        EXPECT_EQ(record.y, c.expectedY);
        // The window must be gone before the next case, because an open one would not read the
        // saved position again.
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UIPreviewEquipWndTest, TheCloseButtonClosesTheWindowAndKeepsItsPosition) {
    UIPreviewEquipWnd* window = OpenPreview();
    ASSERT_NE(window, nullptr);
    window->Move(33, 44);
    Press(*window, kCloseButtonId);
    EXPECT_EQ(g_windowMgr.GetWindow(UIPreviewEquipWnd::kWindowId), nullptr);
    // The lookup above already finds no window after the press. The saved position is read only
    // after this frame has run.
    g_windowMgr.ProcessInput();  // the frame removes the closed window
    const PreviewEquipPlacement& record = g_windowMgr.GetWindowLayout().previewEquipWnd;
    EXPECT_EQ(record.x, 33);
    EXPECT_EQ(record.y, 44);

    window = OpenPreview();
    ASSERT_NE(window, nullptr);
    // The position lies fully on the screen, so reopening uses it as saved and does not centre the
    // window.
    EXPECT_EQ(window->m_x, 33);
    EXPECT_EQ(window->m_y, 44);
}

// The picture: a black ground of the window's size, then the background
// bitmap at (0, 0) at its own size, then the character.
TEST_F(UIPreviewEquipWndTest, DrawsABlackGroundThenTheBackgroundPicture) {
    // Smaller than the 280 x 260 window, so a picture stretched to the window would fail the
    // corner checks.
    WriteInterfaceBitmap("equip_preview/bg_mounting2.bmp", 200, 150, 0x336699);
    UIPreviewEquipWnd* window = OpenPreview();
    ASSERT_NE(window, nullptr);
    window->OnDraw();
    window->OnDraw();  // each draw starts the list afresh
    const std::vector<RPRIM_QUAD*>& quads = window->GetQuads();
    // No world is set up here, so there is no character and just the ground and the picture
    // remain. A list that was not restarted would hold four quads after two draws.
    ASSERT_EQ(quads.size(), 2u);

    const RPRIM_QUAD& ground = *quads[0];
    EXPECT_EQ(ground.texture, nullptr);
    // Corners run top left, top right, bottom left, bottom right, and the x and y arrays are read
    // in that order.
    const float groundX[4] = {0, 280, 0, 280};
    const float groundY[4] = {0, 0, 260, 260};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(ground.quad[i].x, groundX[i]) << i;
        EXPECT_FLOAT_EQ(ground.quad[i].y, groundY[i]) << i;
        EXPECT_EQ(ground.quad[i].diffuse, 0u) << i;
    }
    const RPRIM_QUAD& picture = *quads[1];
    EXPECT_NE(picture.texture, nullptr);
    const float pictureX[4] = {0, 200, 0, 200};
    const float pictureY[4] = {0, 0, 150, 150};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(picture.quad[i].x, pictureX[i]) << i;
        EXPECT_FLOAT_EQ(picture.quad[i].y, pictureY[i]) << i;
    }
}

TEST_F(UIPreviewEquipWndTest, EveryFrameAsksForANewPicture) {
    UIPreviewEquipWnd* window = OpenPreview();
    ASSERT_NE(window, nullptr);
    // Cleared by hand, so only OnProcess can have set it again. No input or item is needed for the
    // redraw.
    window->m_needRedraw = 0;
    window->OnProcess();
    EXPECT_EQ(window->m_needRedraw, 1);
}

}  // namespace
