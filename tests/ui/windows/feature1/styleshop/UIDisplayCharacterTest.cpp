/*
 * Tests the character preview by itself and inside an open shop, together with the favourites, the
 * accessory showcase and the price list that depend on its look. The client state is filled in
 * before a preview or shop is created, because the look starts from it. The tests then press child
 * controls or send their messages, and read the result from the StyleLook that the preview holds.
 * Where saving a favourite brings up a modal box, the body runs through RunWithBoxes so that the
 * box gets an answer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "StyleShopTestSupport.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIStaticBitmap.h"
#include "ui/windows/feature1/styleshop/UIAccBitmapButton.h"
#include "ui/windows/feature1/styleshop/UIAccessoryCusWnd.h"
#include "ui/windows/feature1/styleshop/UIAccessoryShowCase.h"
#include "ui/windows/feature1/styleshop/UIDisplayCharacter.h"
#include "ui/windows/feature1/styleshop/UIMyStyleWnd.h"
#include "ui/windows/feature1/styleshop/UIShowInfoWnd.h"
#include "ui/windows/feature1/styleshop/UISlotOfMyStyleWnd.h"
#include "ui/windows/feature1/styleshop/UIStylingShopWnd.h"

namespace {

using styleshoptest::StyleShopTest;
using Preview = UIDisplayCharacter;
using Shop = UIStylingShopWnd;

class UIDisplayCharacterTest : public StyleShopTest {
protected:
    // Follows the page and preview pointers without a check, so the shop must be open. The
    // reference points into the shop's windows and must not be used once they are removed.
    static Preview& HairPreview(Shop& shop) { return *shop.GetPage(Shop::kHairTabId)->GetPreview(); }
};

TEST_F(UIDisplayCharacterTest, APreviewStartsWithThePlayersLookAndItsControlsInPlace) {
    // The two pictures differ in width, 20 and 22, so the width check further down can tell which
    // of them sized the button.
    WriteInterfaceBitmap("styleshop/btn_favorite_off.bmp", 20, 16, 0x4040C0);
    WriteInterfaceBitmap("styleshop/btn_favorite_on.bmp", 22, 16, 0x4040C0);
    CClientState& state = GetClientState();
    state.m_robe = 9;
    // The order is bottom, top, mid, as the checks on the three views below show.
    state.m_headgears = {51, 31, 41};
    Preview preview;
    preview.Create(119, 122);
    const StyleLook& look = preview.Look();
    EXPECT_EQ(look.robe, 9);
    EXPECT_EQ(look.hairStyle, 3);
    EXPECT_EQ(look.hairPalette, 2);
    EXPECT_EQ(look.bottomView, 51);
    EXPECT_EQ(look.topView, 31);
    EXPECT_EQ(look.midView, 41);
    // View 31 belongs to item 5001, but the starting look takes over views only and leaves the
    // item at 0.
    EXPECT_EQ(look.topItem, 0);
    EXPECT_EQ(preview.GetShadowX(), 32);
    EXPECT_EQ(preview.GetShadowY(), 76);
    struct Control {
        int32_t id;
        int32_t x;
        int32_t y;
    };
    // Children are compared by index, so the order in which the preview creates its controls is
    // part of the check. A new control needs a row at the matching place.
    const Control controls[] = {{435, 15, 30}, {436, 95, 30}, {339, 15, 59},  {340, 95, 59},
                                {341, 7, 83},  {170, 7, 101}, {212, 39, 108}, {211, 60, 108}};
    ASSERT_EQ(preview.GetChildren().size(), std::size(controls));
    for (size_t i = 0; i < std::size(controls); ++i) {
        const UIWindow& child = *preview.GetChildren()[i];
        EXPECT_EQ(child.m_id, controls[i].id);
        EXPECT_EQ(child.m_x, controls[i].x);
        EXPECT_EQ(child.m_y, controls[i].y);
    }
    ASSERT_NE(preview.GetFavouriteButton(), nullptr);
    EXPECT_EQ(preview.GetFavouriteButton()->m_width, 22);  // its largest picture

    // Passing true makes a preview without any child controls. GetFavouriteButton then returns
    // null, which a caller has to allow for.
    Preview bare(true);
    bare.Create(112, 122);
    EXPECT_TRUE(bare.GetChildren().empty());
    EXPECT_EQ(bare.GetFavouriteButton(), nullptr);
}

TEST_F(UIDisplayCharacterTest, TheBackBufferIsWhiteWithTheShadowAtItsPlace) {
    WriteInterfaceBitmap("styleshop/shadow_chr_off.bmp", 50, 12, 0x303030);
    WriteInterfaceBitmap("styleshop/shadow_chr_on.bmp", 50, 12, 0xC03030);
    Preview preview(true);
    preview.Create(112, 122);
    // A shadow of 50 x 12 at (30, 76) covers x 30 to 79 and y 76 to 87. The points read below are
    // two opposite corners and the pixels just outside the left and right edges.
    preview.SetShadowPosition(30, 76);
    Draw(preview);
    EXPECT_EQ(Pixel(preview, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(preview, 29, 80), 0xFFFFFFFFu);
    // The mask removes the alpha byte, so only the colour of the bitmap is compared.
    EXPECT_EQ(Pixel(preview, 30, 76) & 0xFFFFFF, 0x303030u);
    EXPECT_EQ(Pixel(preview, 79, 87) & 0xFFFFFF, 0x303030u);
    EXPECT_EQ(Pixel(preview, 80, 87), 0xFFFFFFFFu);
    preview.SetShadow(true);
    Draw(preview);
    EXPECT_EQ(Pixel(preview, 30, 76) & 0xFFFFFF, 0xC03030u);
}

TEST_F(UIDisplayCharacterTest, TurningWrapsAndResetKeepsFacingAndAccessoryItems) {
    Preview preview;
    preview.Create(119, 122);
    struct Case {
        int32_t from;
        int32_t id;
        int32_t to;
    };
    // Turning right subtracts one and turning left adds one within 0 to 7. A result outside the
    // range goes to the opposite end and is not taken modulo 8: -2 turned right gives 7 where the
    // remainder would be 5, and 9 turned left gives 0 where it would be 2.
    const Case cases[] = {{0, Preview::kTurnRightId, 7},  {7, Preview::kTurnLeftId, 0},
                          {3, Preview::kTurnRightId, 2},  {3, Preview::kTurnLeftId, 4},
                          {-2, Preview::kTurnRightId, 7}, {9, Preview::kTurnLeftId, 0}};
    for (const Case& c : cases) {
        preview.Look().direction = c.from;
        Press(preview, c.id);
        EXPECT_EQ(preview.Look().direction, c.to) << c.from << " / " << c.id;
    }
    // This is a reference to the preview's own look, so the checks after the press see what the
    // reset changed. Hair style 3 and top view 0 come from the client state.
    StyleLook& look = preview.Look();
    look.direction = 5;
    look.hairStyle = 8;
    look.topView = styleshoptest::kTopView1;
    look.topItem = 5001;
    look.slotNumber = 2;
    Press(preview, Preview::kResetId);
    EXPECT_EQ(look.hairStyle, 3);
    EXPECT_EQ(look.topView, 0);
    EXPECT_EQ(look.topItem, 5001);
    EXPECT_EQ(look.direction, 5);
    EXPECT_EQ(look.slotNumber, 2);
}

TEST_F(UIDisplayCharacterTest, TheArrowsStepThroughTheTablesOfTheCharactersKind) {
    struct Case {
        int32_t job;
        int32_t id;
        int32_t hairStyle;
        int32_t bodyPalette;
    };
    // Knight from hair style 3 and clothes colour 0; Doram from style 101 and colour 7.
    const Case cases[] = {
        {styleshoptest::kKnightJob, Preview::kNextHairStyleId, 5, 0},
        {styleshoptest::kKnightJob, Preview::kPreviousHairStyleId, 8, 0},
        {styleshoptest::kKnightJob, Preview::kNextClothesColourId, 3, 1},
        {styleshoptest::kKnightJob, Preview::kPreviousClothesColourId, 3, 2},
        {styleshoptest::kDoramJob, Preview::kNextHairStyleId, 102, 7},
        {styleshoptest::kDoramJob, Preview::kPreviousHairStyleId, 102, 7},
        {styleshoptest::kDoramJob, Preview::kNextClothesColourId, 101, 7},
    };
    // The state has to be set before Create, and each case makes its own preview so that no step
    // carries over. The Doram hair table has two entries, so from 101 both arrows reach 102, one
    // by stepping and one by wrapping; the clothes table has one, so colour 7 stays.
    for (const Case& c : cases) {
        CClientState& state = GetClientState();
        state.m_job = c.job;
        state.m_headType = c.job == styleshoptest::kDoramJob ? 101 : 3;
        state.m_bodyPalette = c.job == styleshoptest::kDoramJob ? 7 : 0;
        Preview preview;
        preview.Create(119, 122);
        Press(preview, c.id);
        EXPECT_EQ(preview.Look().hairStyle, c.hairStyle) << c.job << " / " << c.id;
        EXPECT_EQ(preview.Look().bodyPalette, c.bodyPalette) << c.job << " / " << c.id;
    }
}

// Hair colours 4, 5 and 6 fill the three slots. The fourth try, with 7, finds no room and sets the
// tooltip instead of opening a box, which is why three texts are expected at the end.
TEST_F(UIDisplayCharacterTest, TheFavouriteButtonSavesOnceAndTellsWhenTheSlotsAreFull) {
    RunWithBoxes([this] {
        Shop* shop = OpenShop();
        // A failed assertion returns from this lambda only; the check of m_modalTexts after
        // RunWithBoxes still runs.
        ASSERT_NE(shop, nullptr);
        Preview& preview = HairPreview(*shop);
        UIMyStyleWnd& favourites = *shop->GetFavouritePage();
        preview.Look().hairPalette = 4;
        Press(preview, Preview::kFavouriteId);
        ASSERT_NE(favourites.GetSlot(0), nullptr);
        EXPECT_EQ(favourites.GetSlot(0)->GetPreview()->Look().hairPalette, 4);
        EXPECT_EQ(favourites.GetDeleteButton(0)->m_isShown, 1);
        // The saved look lights the button, which then does nothing.
        shop->RefreshFavouriteButton();
        EXPECT_EQ(preview.GetFavouriteButton()->m_clickParam, 1);
        Press(preview, Preview::kFavouriteId);
        EXPECT_EQ(favourites.GetSlot(1), nullptr);
        // Robe, facing and items do not make a look new.
        preview.Look().direction = 3;
        preview.Look().robe = 12;
        shop->RefreshFavouriteButton();
        EXPECT_EQ(preview.GetFavouriteButton()->m_clickParam, 1);

        for (const int32_t palette : {5, 6}) {
            preview.Look().hairPalette = palette;
            shop->RefreshFavouriteButton();
            // A different hair colour alone makes the look new, so the parameter drops back to 0
            // and the press may save again.
            EXPECT_EQ(preview.GetFavouriteButton()->m_clickParam, 0);
            Press(preview, Preview::kFavouriteId);
        }
        EXPECT_EQ(favourites.FirstEmptySlot(), -1);
        preview.Look().hairPalette = 7;
        shop->RefreshFavouriteButton();
        Press(preview, Preview::kFavouriteId);
        EXPECT_EQ(preview.GetFavouriteButton()->m_toolTip, "m2817");
        shop->RefreshFavouriteButton();  // still full: the tooltip stays
        EXPECT_EQ(preview.GetFavouriteButton()->m_toolTip, "m2817");
        // The shop, preview and favourites used above belong to these windows, so nothing may
        // touch them after this call.
        g_windowMgr.RemoveAllWindows();
    });
    EXPECT_EQ(m_modalTexts, (std::vector<std::string>{"m2819", "m2819", "m2819"}));
}

TEST_F(UIDisplayCharacterTest, AnAccessoryClickPutsItOnAndASecondClickTakesItOff) {
    Shop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // The cast is needed to reach the showcase, which GetPage's return type does not offer.
    auto* page = dynamic_cast<UIAccessoryCusWnd*>(shop->GetPage(Shop::kAccessoryTabId));
    ASSERT_NE(page, nullptr);
    UIAccessoryShowCase& showCase = *page->GetShowCase();
    // Buttons follow the tables in the order top, mid, bottom: 5001, 5002, 5101, 5201. Index 1 is
    // therefore the second top accessory, and the last button has group 2 and the parameter 4, its
    // place counted from 1.
    const std::vector<UIAccBitmapButton*>& buttons = showCase.GetButtons();
    ASSERT_EQ(buttons.size(), 4u);
    EXPECT_EQ(buttons[1]->m_itemId, 5002);
    EXPECT_EQ(buttons[1]->m_group, 0);
    EXPECT_EQ(buttons[3]->m_group, 2);
    EXPECT_EQ(buttons[3]->m_clickParam, 4);
    EXPECT_EQ(buttons[1]->m_toolTip, "Crown");

    StyleLook& look = page->GetPreview()->Look();
    // The 2 is this button's place counted from 1. Sending the same message again further down
    // must undo the first one, view and item alike.
    showCase.SendMsg(buttons[1], kWndMsgCommand, 174, 2, 0, 0);
    EXPECT_EQ(look.topView, styleshoptest::kTopView2);
    EXPECT_EQ(look.topItem, 5002);
    EXPECT_NE(showCase.GetShadows()[1]->m_bitmapName.find("shadow_item_on.bmp"), std::string::npos);
    EXPECT_NE(showCase.GetShadows()[0]->m_bitmapName.find("shadow_item_off.bmp"), std::string::npos);
    // The changes are collected before each reading of the list so that it reflects the look just
    // altered. Kind 4 is the top accessory.
    page->GetPriceList()->CollectChanges();
    EXPECT_EQ(page->GetPriceList()->GetListedKinds(), (std::vector<int32_t>{4}));

    showCase.SendMsg(buttons[1], kWndMsgCommand, 174, 2, 0, 0);
    EXPECT_EQ(look.topView, 0);
    EXPECT_EQ(look.topItem, 0);
    page->GetPriceList()->CollectChanges();
    EXPECT_TRUE(page->GetPriceList()->GetListedKinds().empty());

    // A right click only describes the item.
    showCase.SendMsg(buttons[2], UIAccBitmapButton::kMsgRightClick, 174, 3, 0, 0);
    EXPECT_EQ(look.midView, 0);
}

TEST_F(UIDisplayCharacterTest, ADoramSeesOnlyItsAccessoriesWithoutGapsInTheGrid) {
    // The file names match the resource names that the fixture gives items 5002 and 5201.
    WriteInterfaceBitmap("item/Crown.bmp", 24, 24, 0x00A0A0);
    WriteInterfaceBitmap("item/Pipe.bmp", 24, 24, 0x00A0A0);
    GetClientState().m_job = styleshoptest::kDoramJob;
    Shop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    auto* page = dynamic_cast<UIAccessoryCusWnd*>(shop->GetPage(Shop::kAccessoryTabId));
    ASSERT_NE(page, nullptr);
    const std::vector<UIAccBitmapButton*>& buttons = page->GetShowCase()->GetButtons();
    // The two accessories not offered to Doram characters take no place at all, so item 5201 moves
    // from the fourth place to the second, and its parameter becomes 2.
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->m_itemId, 5002);
    EXPECT_EQ(buttons[1]->m_itemId, 5201);
    EXPECT_EQ(buttons[1]->m_clickParam, 2);
    // The showcase is 217 x 204: 217 / 31 - 1 = 6 columns; cells 0 and 1 of row 0.
    EXPECT_EQ(page->GetShowCase()->m_width, 217);
    // 6.51 is 217 x 0.03. The sums 9.01 and 40.01 and the height 6.12 lose their fractions.
    EXPECT_EQ(buttons[0]->m_x, 9);   // 0 + 6.51 + 2.5
    EXPECT_EQ(buttons[1]->m_x, 40);  // 31 + 6.51 + 2.5
    EXPECT_EQ(buttons[1]->m_y, 6);   // 204 x 0.03
}

}  // namespace
