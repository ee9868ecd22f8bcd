/*
 * Drives the whole shop window on an 800 x 600 screen and checks its layout, its page changes and
 * the bytes it sends. A test sets the player's state, opens the shop, changes the look held by a
 * page's preview, and then clicks, presses a button by id or draws. The outcome is read from the
 * window's fields, from the recorded question texts and from the packets the test server received.
 * Player data such as job, head type or saved bitmaps is prepared before the shop opens.
 * Coordinates of real clicks are screen positions, so they add the shop's and the page's corner to
 * the control's own place.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "StyleShopTestSupport.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/feature1/styleshop/UI2ndCostumeCheckBox.h"
#include "ui/windows/feature1/styleshop/UI2ndCostumeWnd.h"
#include "ui/windows/feature1/styleshop/UIBasicStylingWnd.h"
#include "ui/windows/feature1/styleshop/UIDisplayCharacter.h"
#include "ui/windows/feature1/styleshop/UIMyStyleWnd.h"
#include "ui/windows/feature1/styleshop/UIShowInfoWnd.h"
#include "ui/windows/feature1/styleshop/UIStylingShopButton.h"
#include "ui/windows/feature1/styleshop/UIStylingShopWnd.h"

namespace {

using styleshoptest::StyleShopTest;
using Shop = UIStylingShopWnd;

constexpr int32_t kShopX = 200;  // (800 - 400) / 2
constexpr int32_t kShopY = 175;  // (600 - 250) / 2
constexpr int32_t kTabWidth = 37;
constexpr int32_t kTabHeight = 40;

class UIStylingShopWndTest : public StyleShopTest {
protected:
    // The pictures are written before a test can open the shop. The tabs use the same 37 x 40 size
    // that ClickTab aims with, so a change of that size has to reach both places through the
    // constants.
    UIStylingShopWndTest() {
        for (const char* tab : {"hair_off", "hair_on", "accessories_off", "accessories_off_over",
                                "accessories_on", "2ndcostume_off", "2ndcostume_on_over", "2ndcostume_on",
                                "favorite_off", "favorite_off_over", "favorite_on"}) {
            WriteInterfaceBitmap(std::string("styleshop/tab_") + tab + ".bmp", kTabWidth, kTabHeight,
                                 0x808080);
        }
        for (const char* buy : {"out", "over", "down", "disable"})
            WriteInterfaceBitmap(std::string("styleshop/btn_buy_") + buy + ".bmp", 60, 20, 0x208020);
    }

    // A real click on tab n (0 hair, 1 accessories, 2 second costume, 3 favourites).
    void ClickTab(int32_t n) {
        // Tab 1, for example, is clicked at x = 200 + 3 + 18 = 221 and y = 175 + 21 + 40 + 20 =
        // 256, the middle of its picture.
        Click(kShopX + 3 + kTabWidth / 2, kShopY + 21 + n * kTabHeight + kTabHeight / 2);
    }
    // Takes a tab id such as 185 or 482, not the position 0..3 that ClickTab takes. The page and
    // its preview have to exist, as both are dereferenced unchecked.
    static UIDisplayCharacter& PreviewOf(Shop& shop, int32_t tab) { return *shop.GetPage(tab)->GetPreview(); }
};

TEST_F(UIStylingShopWndTest, OpensCentredWithItsTabsPagesBuyButtonAndMoneyLine) {
    Shop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // Opening again hands back the window that is already open, so a test that wants a fresh shop
    // has to remove the old one first.
    EXPECT_EQ(OpenShop(), shop);
    EXPECT_EQ(shop->m_width, 400);
    EXPECT_EQ(shop->m_height, 250);
    EXPECT_EQ(shop->m_x, kShopX);
    EXPECT_EQ(shop->m_y, kShopY);

    // The ids in order from top to bottom. They do not rise steadily: 481, the favourites, comes
    // last, which is why ClickTab(3) leads to page 481.
    const std::vector<int32_t> ids = {185, 482, 483, 481};
    ASSERT_EQ(shop->GetTabs().size(), ids.size());
    for (size_t n = 0; n < ids.size(); ++n) {
        const Shop::Tab& tab = shop->GetTabs()[n];
        SCOPED_TRACE(tab.id);
        EXPECT_EQ(tab.id, ids[n]);
        EXPECT_EQ(tab.button->m_id, ids[n]);
        EXPECT_EQ(tab.button->m_x, 3);
        EXPECT_EQ(tab.button->m_y, 21 + static_cast<int32_t>(n) * kTabHeight);
        EXPECT_EQ(tab.page->m_x, 40);
        EXPECT_EQ(tab.page->m_y, 17);
        EXPECT_EQ(tab.page->m_width, 362);
        EXPECT_EQ(tab.page->m_height, 204);
        // Exactly one page is visible after opening, the first, and its tab is the one with the
        // pressed state 2.
        EXPECT_EQ(tab.page->m_isShown, n == 0 ? 1 : 0);
        EXPECT_EQ(tab.button->m_state, n == 0 ? 2 : 0);
    }
    EXPECT_EQ(shop->GetTabs()[0].button->m_toolTip, "m2837");
    // Below the third-job tier the second-costume tab shows its "off" picture in every state.
    const UIStylingShopButton& costume = *shop->GetTabs()[2].button;
    EXPECT_EQ(costume.m_hoverBitmap, costume.m_normalBitmap);
    EXPECT_EQ(costume.m_pressedBitmap, costume.m_normalBitmap);

    const UIDisplayCharacter* carry = shop->GetCarryOverPreview();
    ASSERT_NE(carry, nullptr);
    EXPECT_EQ(carry->m_width, 120);
    EXPECT_EQ(carry->m_isShown, 0);
    const UIBitmapButton* buy = shop->GetBuyButton();
    EXPECT_EQ(buy->m_id, 209);
    EXPECT_EQ(buy->m_x, 316);
    EXPECT_EQ(buy->m_y, 226);
    const UIStaticText* money = shop->GetMoneyLine();
    EXPECT_EQ(money->GetText(), "m2773 1,000\tz");
    EXPECT_EQ(money->m_x, 9);
    EXPECT_EQ(money->m_y, 230);
    EXPECT_EQ(money->m_fontHeight, 11);
    EXPECT_EQ(money->m_textR, 132);
    EXPECT_EQ(money->m_textG, 90);
    EXPECT_EQ(money->m_textB, 90);

    // The money line keeps the zido of the opening.
    GetClientState().m_money = 50;
    // The money has dropped to 50 by now; drawing again must not rewrite the text that was made
    // from the opening amount.
    Draw(*shop);
    EXPECT_EQ(money->GetText(), "m2773 1,000\tz");
}

TEST_F(UIStylingShopWndTest, TheLookCarriesFromPageToPageButNotFromTheFavourites) {
    Shop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // The player's own hair colour is 2 here, so a 6 on another page can only have come from this
    // preview.
    PreviewOf(*shop, 185).Look().hairPalette = 6;
    ClickTab(1);
    EXPECT_EQ(shop->GetShownTabId(), 482);
    EXPECT_EQ(shop->GetTabs()[0].button->m_state, 0);
    EXPECT_EQ(shop->GetTabs()[1].button->m_state, 2);
    EXPECT_EQ(PreviewOf(*shop, 482).Look().hairPalette, 6);
    // A second change on another page shows that the look travels both ways: page 185 must end up
    // with colour 6 and with this top accessory, even though the favourites were shown in between.
    PreviewOf(*shop, 482).Look().topView = styleshoptest::kTopView1;
    ClickTab(3);
    EXPECT_EQ(shop->GetShownTabId(), 481);
    ClickTab(0);
    EXPECT_EQ(shop->GetShownTabId(), 185);
    EXPECT_EQ(PreviewOf(*shop, 185).Look().hairPalette, 6);
    EXPECT_EQ(PreviewOf(*shop, 185).Look().topView, styleshoptest::kTopView1);
}

TEST_F(UIStylingShopWndTest, TheSecondCostumeTabOpensOnlyFromTheThirdJobTier) {
    Shop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ClickTab(2);
    EXPECT_EQ(shop->GetShownTabId(), 185);
    // Without this, OpenShop would return the window made for the lower job, and the new job would
    // not be tested from the opening on.
    g_windowMgr.RemoveAllWindows();

    GetClientState().m_job = styleshoptest::kThirdTierJob;
    shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // Set on the hair page before the change of tab, so the costume page has to take its two boxes
    // from the look it receives: the second is ticked, the normal one is not.
    PreviewOf(*shop, 185).Look().bodyStyle = 1;
    ClickTab(2);
    EXPECT_EQ(shop->GetShownTabId(), 483);
    auto* costume = dynamic_cast<UI2ndCostumeWnd*>(shop->GetPage(483));
    ASSERT_NE(costume, nullptr);
    EXPECT_EQ(costume->GetNormalBox()->m_state, 0);
    EXPECT_EQ(costume->GetSecondBox()->m_state, 1);
}

TEST_F(UIStylingShopWndTest, TheCostumeBoxesWorkAsAPairOfRadioButtons) {
    GetClientState().m_job = styleshoptest::kThirdTierJob;
    Shop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ClickTab(2);
    auto* costume = dynamic_cast<UI2ndCostumeWnd*>(shop->GetPage(483));
    ASSERT_NE(costume, nullptr);
    UI2ndCostumeCheckBox& normal = *costume->GetNormalBox();
    UI2ndCostumeCheckBox& second = *costume->GetSecondBox();
    EXPECT_EQ(normal.m_state, 1);
    normal.OnLBtnDown(1, 1);  // already checked: nothing
    EXPECT_EQ(normal.m_state, 1);
    EXPECT_EQ(PreviewOf(*shop, 483).Look().bodyStyle, 0);
    second.OnLBtnDown(1, 1);
    EXPECT_EQ(second.m_state, 1);
    EXPECT_EQ(normal.m_state, 0);
    EXPECT_EQ(PreviewOf(*shop, 483).Look().bodyStyle, 1);
    // Ticking one box unticks the other and writes bodyStyle, 0 for the normal box and 1 for the
    // second. The two boxes and the look have to change together.
    normal.OnLBtnDown(1, 1);
    EXPECT_EQ(second.m_state, 0);
    EXPECT_EQ(PreviewOf(*shop, 483).Look().bodyStyle, 0);
}

TEST_F(UIStylingShopWndTest, ClosingSendsTheTwoByteRequestAndClosesTheWindow) {
    Shop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // The close button takes the window away, so the shop pointer is not used after this press.
    Press(*shop, kCloseButtonId);
    ASSERT_EQ(m_server.SentPackets().size(), 1u);
    EXPECT_EQ(m_server.SentPackets().front(), (std::vector<uint8_t>{0x48, 0x0A}));
    EXPECT_EQ(g_windowMgr.GetWindow(Shop::kWindowId), nullptr);
}

TEST_F(UIStylingShopWndTest, BuyingAsksFirstAndSendsThePurchaseOfTheShownPage) {
    // The packets of both rounds add up, while the question texts are cleared each time. One
    // packet at the end therefore means that the no sent nothing, and each round must have asked
    // exactly once.
    for (const int32_t answer : {kAnswerNo, kAnswerYes}) {
        m_answer = answer;
        m_modalTexts.clear();
        // A failed ASSERT inside the lambda leaves only the lambda; the checks after RunWithBoxes
        // still run.
        RunWithBoxes([this] {
            Shop* shop = OpenShop();
            ASSERT_NE(shop, nullptr);
            PreviewOf(*shop, 185).Look().hairStyle = 5;  // position 2, 500 zido
            // The look was changed directly, so the shop is drawn before the button is read. A
            // click parameter of 0 means it can be used, 1 that it is disabled.
            Draw(*shop);
            ASSERT_EQ(shop->GetBuyButton()->m_clickParam, 0);
            Press(*shop, Shop::kBuyButtonId);
            g_windowMgr.RemoveAllWindows();
        });
        EXPECT_EQ(m_modalTexts, (std::vector<std::string>{"m2818"}));
    }
    // Only the yes sent the purchase.
    ASSERT_EQ(m_server.SentPackets().size(), 1u);
    // Two bytes of packet id, low byte first, then seven 16-bit positions, so kind k stands at
    // byte 2k. Hair style is kind 2, and its position 2 is at byte 4.
    EXPECT_EQ(m_server.SentPackets().front(),
              (std::vector<uint8_t>{0xFC, 0x0A, 0, 0, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(UIStylingShopWndTest, NothingToPayDisablesTheBuyButton) {
    RunWithBoxes([this] {
        Shop* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        Draw(*shop);
        UIBitmapButton& buy = *shop->GetBuyButton();
        EXPECT_EQ(buy.m_clickParam, 1);
        EXPECT_NE(buy.m_normalBitmap.find("btn_buy_disable.bmp"), std::string::npos);
        EXPECT_EQ(buy.m_hoverBitmap, buy.m_normalBitmap);
        // The press on the disabled button must end before the question: neither a text nor a
        // packet may be recorded.
        Press(*shop, Shop::kBuyButtonId);
        g_windowMgr.RemoveAllWindows();
    });
    EXPECT_TRUE(m_modalTexts.empty());
    EXPECT_TRUE(m_server.SentPackets().empty());
}

TEST_F(UIStylingShopWndTest, BuyingASavedLookSendsItsPurchaseAndRemovesItsSlot) {
    RunWithBoxes([this] {
        Shop* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        PreviewOf(*shop, 185).Look().hairPalette = 4;  // position 4, 600 zido
        // The look is saved while the hair page is still shown, so the favourites already hold it
        // in slot 0 when their tab is opened.
        ASSERT_TRUE(shop->AddToMyStyle());
        UIMyStyleWnd* favourites = shop->GetFavouritePage();
        ASSERT_NE(favourites, nullptr);
        ClickTab(3);
        ASSERT_EQ(shop->GetShownTabId(), 481);
        favourites->SendMsg(nullptr, kWndMsgCommand, 189, 10, 50, 0);  // a press in the first slot
        EXPECT_EQ(favourites->GetSelectedSlot(), 0);
        Draw(*shop);
        EXPECT_EQ(shop->GetBuyButton()->m_clickParam, 0);
        Press(*shop, Shop::kBuyButtonId);
        // Buying empties the slot and hides its three buttons as well, so no button is left for a
        // look that is gone.
        EXPECT_EQ(favourites->GetSlot(0), nullptr);
        EXPECT_EQ(favourites->GetDeleteButton(0)->m_isShown, 0);
        EXPECT_EQ(favourites->GetTurnLeftButton(0)->m_isShown, 0);
        EXPECT_EQ(favourites->GetTurnRightButton(0)->m_isShown, 0);
        g_windowMgr.RemoveAllWindows();
    });
    ASSERT_EQ(m_server.SentPackets().size(), 1u);
    EXPECT_EQ(m_server.SentPackets().front(),
              (std::vector<uint8_t>{0xFC, 0x0A, 0x04, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(UIStylingShopWndTest, TenHairColoursMakeChipsInRowsOfFourAndAChipSetsItsColour) {
    for (int32_t k = 1; k <= 10; ++k) {
        char name[64];
        std::snprintf(name, sizeof(name), "styleshop/color%02d_off.bmp", k);
        // Chips of 16 x 14 pixels have their middle at (+8, +7), the offset used by the clicks
        // below.
        WriteInterfaceBitmap(name, 16, 14, 0x000080 * static_cast<uint32_t>(k));
    }
    Shop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    auto* hair = dynamic_cast<UIBasicStylingWnd*>(shop->GetPage(185));
    ASSERT_NE(hair, nullptr);
    const std::vector<UIStylingShopButton*>& chips = hair->GetChips();
    ASSERT_EQ(chips.size(), 10u);
    // Chip i stands at x = 40 + 20 * (i mod 4) and y = 134 + 18 * (i div 4); i = 6 gives (80,
    // 152).
    const int32_t expected[10][2] = {{40, 134}, {60, 134}, {80, 134},  {100, 134}, {40, 152},
                                     {60, 152}, {80, 152}, {100, 152}, {40, 170},  {60, 170}};
    for (size_t i = 0; i < chips.size(); ++i) {
        EXPECT_EQ(chips[i]->m_x, expected[i][0]) << i;
        EXPECT_EQ(chips[i]->m_y, expected[i][1]) << i;
        EXPECT_EQ(chips[i]->m_id, 480);
    }
    // A real click on the seventh chip (page x 80, the page at 40 in the shop):
    // it stays pressed, the others go back.
    chips[0]->m_state = 2;
    Click(kShopX + 40 + 80 + 8, kShopY + 17 + 152 + 7);
    // Chip i sets colour i + 1, so the chip at index 6 gives 7.
    EXPECT_EQ(PreviewOf(*shop, 185).Look().hairPalette, 7);
    EXPECT_EQ(chips[6]->m_state, 2);
    EXPECT_EQ(chips[0]->m_state, 0);
    // A chip pressed and let go elsewhere still counts, and stays pressed.
    Frame({Move(kShopX + 40 + 60 + 8, kShopY + 17 + 134 + 7), Message(platform::WM_LBUTTONDOWN)});
    // The button is released at (500, 275), far from the chip pressed at index 1, and yet colour 2
    // is taken.
    Frame({Move(kShopX + 300, kShopY + 100), Message(platform::WM_LBUTTONUP)});
    EXPECT_EQ(PreviewOf(*shop, 185).Look().hairPalette, 2);
    EXPECT_EQ(chips[1]->m_state, 2);
    EXPECT_EQ(chips[6]->m_state, 0);
}

TEST_F(UIStylingShopWndTest, ADoramStyleThatMayNotBeColouredRefusesTheChips) {
    GetClientState().m_job = styleshoptest::kDoramJob;
    // Head type 102 is the style that may not be coloured. It is set before the opening so that
    // the preview starts with it.
    GetClientState().m_headType = 102;
    RunWithBoxes([this] {
        Shop* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        auto* hair = dynamic_cast<UIBasicStylingWnd*>(shop->GetPage(185));
        ASSERT_NE(hair, nullptr);
        ASSERT_EQ(hair->GetChips().size(), 10u);
        // This chip would set colour 5. The colour stays at the player's 2 and message 2834 is
        // shown instead.
        hair->SendMsg(hair->GetChips()[4], kWndMsgCommand, 480, 0, 0, 0);
        EXPECT_EQ(PreviewOf(*shop, 185).Look().hairPalette, 2);
        g_windowMgr.RemoveAllWindows();
    });
    EXPECT_EQ(m_modalTexts, (std::vector<std::string>{"m2834"}));
}

}  // namespace
