/*
 * Checks the window that compares the attack and defence of the worn equipment with what they
 * would be after putting on a previewed item. The fixture describes four items in the global item
 * table, Wear fills the equipment slots in the client state, and Preview sends the item id to the
 * window. The window then takes the replaced item's values off the current totals and adds the
 * previewed ones. Results are read from its fields, its drawn texts and the colour of its arrows.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BasicWindowTestSupport.h"
#include "app/CClientState.h"
#include "data/ItemDesc.h"
#include "data/ItemRecord.h"
#include "ui/windows/basic/UIItemParamChangeDisplayWnd.h"

namespace {

using basicwindowtest::BasicWindowTest;
using windowtest::M;

// Items: a two-handed sword (both hand bits), an armour, a shield (one
// hand bit), and a hat without parameters.
constexpr int32_t kParamTwoHander = 1301;
constexpr int32_t kParamArmour = 2301;
constexpr int32_t kParamShield = 2101;
constexpr int32_t kParamHat = 2201;
constexpr int32_t kParamBothHands = 0x22;
constexpr int32_t kParamShieldHand = 0x20;
constexpr int32_t kParamBody = 0x10;
// Arrow colours as the back buffer holds them (0xRRGGBB).
constexpr uint32_t kParamUpRed = 0xFF0000;
constexpr uint32_t kParamDownBlue = 0x0000FF;
constexpr uint32_t kParamLevelGrey = 0x505050;

class UIItemParamChangeDisplayWndTest : public BasicWindowTest {
protected:
    // The first parameter is attack and the second defence. The hat has only one, which makes it
    // the item whose preview brings no new values.
    UIItemParamChangeDisplayWndTest() {
        Describe(kParamTwoHander, kParamBothHands, {100, 0});
        Describe(kParamArmour, kParamBody, {0, 5});
        Describe(kParamShield, kParamShieldHand, {0, 8});
        Describe(kParamHat, 0x100, {3});
    }
    ~UIItemParamChangeDisplayWndTest() override {
        // The descriptions live in a table that outlasts the fixture, so each one is set back to
        // an empty record for the next test.
        for (int32_t id : {kParamTwoHander, kParamArmour, kParamShield, kParamHat}) GetItemDescForUpdate(id) = ITEM_DESC();
    }

    static void Describe(int32_t id, int32_t location, std::vector<int32_t> params) {
        ITEM_DESC& desc = GetItemDescForUpdate(id);
        desc.equipLocation = location;
        desc.params = std::move(params);
    }
    // The slot is where the record is stored, the location holds the bits it occupies. A
    // two-handed weapon is therefore worn by two calls with different slots and the same location.
    static void Wear(int32_t slot, int32_t id, int32_t location) {
        ITEM_RECORD item;
        item.SetItemId(id);
        item.m_count = 1;
        item.m_identified = 1;
        item.m_location = location;
        GetClientState().SetEquipItem(slot, item);
    }
    static void Preview(UIItemParamChangeDisplayWnd& window, int32_t id) {
        // The id is sent as decimal text. This string ends with the function, yet the tests read
        // m_previewItemId afterwards, so the window has to hold its own text.
        const std::string idText = std::to_string(id);
        window.SendMsg(nullptr, UIItemParamChangeDisplayWnd::kMsgPreviewItem, reinterpret_cast<intptr_t>(idText.c_str()),
                       0);
    }
    // Samples one spot, 4 pixels into the arrow on row 15, which has to lie inside the up arrow,
    // the down arrow and the level bar alike.
    static uint32_t ArrowColour(const UIWindow& window, int32_t arrowX) { return Pixel(window, arrowX + 4, 15) & 0xFFFFFF; }
};

TEST_F(UIItemParamChangeDisplayWndTest, ATwoHandedWeaponCountsOnceAndIsWhatAShieldReplaces) {
    Wear(2, kParamTwoHander, kParamBothHands);
    Wear(3, kParamTwoHander, kParamBothHands);
    Wear(5, kParamArmour, kParamBody);
    auto* window = Open<UIItemParamChangeDisplayWnd>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_width, 280);
    EXPECT_EQ(window->m_height, 34);
    Preview(*window, kParamShield);
    // 100 and not 200, although the sword sits in slots 2 and 3. The shield's bit 0x20 is part of
    // the sword's 0x22, so the whole sword is replaced: attack 100 - 100 + 0 = 0, defence 5 - 0 +
    // 8 = 13.
    EXPECT_EQ(window->m_currentAttack, 100);
    EXPECT_EQ(window->m_currentDefence, 5);
    EXPECT_EQ(window->m_replacedAttack, 100);
    EXPECT_EQ(window->m_newAttack, 0);
    EXPECT_EQ(window->m_newDefence, 13);

    const std::vector<std::string> draws = DrawnTexts(*window);
    EXPECT_EQ(draws, (std::vector<std::string>{At(M(269), 20, 10), At("100", 70, 10), At("0", 110, 10),
                                               At(M(270), 152, 10), At("5", 202, 10), At("13", 242, 10)}));
    // Attack falls from 100 to 0 and defence rises from 5 to 13.
    EXPECT_EQ(ArrowColour(*window, 90), kParamDownBlue);
    EXPECT_EQ(ArrowColour(*window, 222), kParamUpRed);
}

TEST_F(UIItemParamChangeDisplayWndTest, AnEmptyEquipmentShowsThePreviewedValuesAndALevelBarForNoChange) {
    auto* window = Open<UIItemParamChangeDisplayWnd>();
    ASSERT_NE(window, nullptr);
    Preview(*window, kParamShield);
    EXPECT_EQ(window->m_newAttack, 0);
    EXPECT_EQ(window->m_newDefence, 8);
    Draw(*window);
    // Attack stays 0, because the shield adds none, while defence goes from 0 to 8.
    EXPECT_EQ(ArrowColour(*window, 90), kParamLevelGrey);
    EXPECT_EQ(ArrowColour(*window, 222), kParamUpRed);
}

TEST_F(UIItemParamChangeDisplayWndTest, AnItemWithoutTwoValuesKeepsThePreviousPreview) {
    auto* window = Open<UIItemParamChangeDisplayWnd>();
    ASSERT_NE(window, nullptr);
    Preview(*window, kParamArmour);
    Preview(*window, kParamHat);
    // The id moves on to the hat, but the values remain the armour's 0 and 5.
    EXPECT_EQ(window->m_previewItemId, std::to_string(kParamHat));
    EXPECT_EQ(window->m_previewAttack, 0);
    EXPECT_EQ(window->m_previewDefence, 5);
    EXPECT_EQ(window->m_newDefence, 5);
}

TEST_F(UIItemParamChangeDisplayWndTest, ARefreshAfterTakingOffKeepsThePreviewedItem) {
    Wear(5, kParamArmour, kParamBody);
    auto* window = Open<UIItemParamChangeDisplayWnd>();
    ASSERT_NE(window, nullptr);
    Preview(*window, kParamArmour);
    EXPECT_EQ(window->m_newDefence, 5);  // the armour replaces itself
    GetClientState().SetEquipItem(5, ITEM_RECORD());
    // The refresh carries no id, so the window works from the remembered item. The new defence is
    // 5 again by another sum: before it was 5 - 5 + 5, now it is 0 - 0 + 5.
    window->SendMsg(nullptr, UIItemParamChangeDisplayWnd::kMsgRefresh);
    EXPECT_EQ(window->m_currentDefence, 0);
    EXPECT_EQ(window->m_newDefence, 5);
    EXPECT_EQ(window->m_previewItemId, std::to_string(kParamArmour));
}

}  // namespace
