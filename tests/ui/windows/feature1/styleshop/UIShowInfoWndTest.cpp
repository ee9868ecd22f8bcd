#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "StyleShopTestSupport.h"
#include "app/CompanionRecords.h"
#include "data/ItemRecord.h"
#include "ui/controls/UICheckBox.h"
#include "ui/windows/feature1/styleshop/UIDisplayCharacter.h"
#include "ui/windows/feature1/styleshop/UIShowInfoWnd.h"

namespace {

using styleshoptest::StyleShopTest;
using Kinds = std::vector<int32_t>;

// A preview of the player and the large price list of the hair page,
// without a shop window.
class UIShowInfoWndTest : public StyleShopTest {
protected:
    UIShowInfoWndTest() {
        m_preview.Create(119, 122);
        m_list.Create(194, 182);
        m_list.SetMode(185);
        m_list.SetPreview(&m_preview);
    }
    ~UIShowInfoWndTest() override { g_bankBalance = 0; }

    StyleLook& Look() { return m_preview.Look(); }
    std::vector<std::string> DrawList() { return DrawnTexts(m_list); }
    static void GiveItem(int32_t id) {
        ITEM_RECORD item;
        item.m_idText = std::to_string(id);
        item.m_index = 2 + id % 50;
        item.m_count = 1;
        item.m_identified = 1;
        GetClientState().AddItem(item, false);
    }

    UIDisplayCharacter m_preview{true};
    UIShowInfoWnd m_list;
};

TEST_F(UIShowInfoWndTest, ThePurchaseRequestHoldsEachKindsPositionInItsPlace) {
    std::array<int32_t, 7> positions{};
    positions[1] = 3;   // hair style position 3
    positions[3] = 12;  // top accessory position 12
    const std::array<uint8_t, 16> expected = {0xFC, 0x0A, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,
                                              0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(UIShowInfoWnd::BuildPurchasePacket(positions), expected);
    positions = {1, 0, 0, 0, 0, 0, 0x12345};  // only the low 16 bits are sent
    const std::array<uint8_t, 16> low = {0xFC, 0x0A, 0x01, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x45, 0x23};
    EXPECT_EQ(UIShowInfoWnd::BuildPurchasePacket(positions), low);
}

TEST_F(UIShowInfoWndTest, RowsKeepTheOrderOfTheChangesAndAnUndoneChangeRebuildsThemInKindOrder) {
    Look().bodyStyle = 1;  // kind 7 first
    m_list.CollectChanges();
    Look().hairStyle = 8;  // then kind 2
    m_list.CollectChanges();
    Look().hairPalette = 5;  // then kind 1
    m_list.CollectChanges();
    EXPECT_EQ(m_list.GetListedKinds(), (Kinds{7, 2, 1}));
    Look().hairPalette = 2;  // back to the player's colour
    m_list.CollectChanges();
    EXPECT_EQ(m_list.GetListedKinds(), (Kinds{2, 7}));
    // The top accessory counts only with its item on sale; taking it off is never listed.
    Look().topView = styleshoptest::kTopView1;
    Look().topItem = 9999;
    m_list.CollectChanges();
    EXPECT_EQ(m_list.GetListedKinds(), (Kinds{2, 7}));
    Look().topItem = 5001;
    m_list.CollectChanges();
    EXPECT_EQ(m_list.GetListedKinds(), (Kinds{2, 7, 4}));
    Look().topView = 0;
    m_list.CollectChanges();
    EXPECT_EQ(m_list.GetListedKinds(), (Kinds{2, 7}));
}

TEST_F(UIShowInfoWndTest, PricesAddUpInRowOrderAndAnUnaffordableRowIsStruckThroughAndUnchecked) {
    struct Case {
        int64_t bank;
        const char* toolTip;
    };
    for (const Case c : {Case{500, "m2820"}, Case{0, "m2780"}}) {
        g_bankBalance = c.bank;
        Look().hairPalette = 5;  // 600
        m_list.CollectChanges();
        Look().hairStyle = 5;  // 500: 1,100 with the row above
        const std::vector<std::string> texts = DrawList();
        EXPECT_EQ(m_list.GetListedKinds(), (Kinds{1, 2}));
        const int32_t pitch = 182 / 7;
        EXPECT_TRUE(Has(texts, At("600\tZido", 62, 8, "5A5A84"))) << ::testing::PrintToString(texts);
        EXPECT_TRUE(Has(texts, At("500\tZido", 62, 8 + pitch, "BFBFBF"))) << ::testing::PrintToString(texts);
        EXPECT_EQ(m_list.GetRowBox(0)->m_state, 1);
        EXPECT_EQ(m_list.GetRowBox(1)->m_state, 0);
        EXPECT_EQ(m_list.GetRowBox(1)->m_toolTip, c.toolTip);
        EXPECT_FALSE(m_list.IsPayable());
        // The line through the price: from two pixels left of the text, five below its top.
        EXPECT_EQ(Pixel(m_list, 60, 8 + pitch + 5) & 0xFFFFFF, 0xBFBFBFu);
        EXPECT_EQ(Pixel(m_list, 60, 8 + 5) & 0xFFFFFF, Pixel(m_list, 60, 8 + 4) & 0xFFFFFF);
        Look() = StyleLook{};
        Look().hairStyle = 3;
        Look().hairPalette = 2;
        m_list.CollectChanges();
    }
}

TEST_F(UIShowInfoWndTest, ItemPaymentsNeedTheItemAndAnAlternativeOnlyShowsItself) {
    Look().bodyPalette = 1;  // the item 7001
    std::vector<std::string> texts = DrawList();
    EXPECT_EQ(m_list.GetRowBox(0)->m_state, 0);
    EXPECT_EQ(m_list.GetRowBox(0)->m_toolTip, "m2814");
    EXPECT_FALSE(HasText(texts, "Dye"));  // no alternative: the name is not written
    GiveItem(7001);
    texts = DrawList();
    EXPECT_TRUE(Has(texts, At("Dye", 62, 8, "5A5A84"))) << ::testing::PrintToString(texts);
    EXPECT_EQ(m_list.GetRowBox(0)->m_state, 1);
    EXPECT_TRUE(m_list.IsPayable());

    Look().bodyPalette = 0;
    Look().midView = styleshoptest::kMidView;
    Look().midItem = 5101;  // the item 7002, or else 7003
    GiveItem(7003);
    texts = DrawList();
    EXPECT_EQ(m_list.GetListedKinds(), (Kinds{5}));
    EXPECT_TRUE(Has(texts, At("Old Coupon", 62, 8, "BFBFBF"))) << ::testing::PrintToString(texts);
    EXPECT_EQ(m_list.GetRowBox(0)->m_toolTip, "m2815");
    EXPECT_EQ(m_list.GetRowBox(0)->m_state, 0);
    EXPECT_FALSE(m_list.IsPayable());
}

TEST_F(UIShowInfoWndTest, ADoramHairStyleThatMayNotBeColouredNeverListsTheColour) {
    GetClientState().m_job = styleshoptest::kDoramJob;
    Look().hairStyle = 102;
    Look().hairPalette = 5;
    m_list.CollectChanges();
    EXPECT_EQ(m_list.GetListedKinds(), (Kinds{2}));
    Look().hairStyle = 101;  // may be coloured: the colour joins the list
    m_list.CollectChanges();
    EXPECT_EQ(m_list.GetListedKinds(), (Kinds{2, 1}));
    Look().hairStyle = 102;  // the list starts again without the colour
    m_list.CollectChanges();
    EXPECT_EQ(m_list.GetListedKinds(), (Kinds{2}));
}

TEST_F(UIShowInfoWndTest, AnEmptyListShowsTheHintAndIsNotPayable) {
    const std::vector<std::string> texts = DrawList();
    EXPECT_TRUE(m_list.GetListedKinds().empty());
    EXPECT_TRUE(Has(texts, At("m2835", 20, 8))) << ::testing::PrintToString(texts);
    EXPECT_FALSE(m_list.IsPayable());
    EXPECT_FALSE(m_list.SendPurchase());
    // The small list of a favourite slot has no hint.
    m_list.SetMode(481);
    EXPECT_TRUE(DrawList().empty());
}

TEST_F(UIShowInfoWndTest, ThePurchaseGoesToTheServerWithThePositionsOfTheCheckedRows) {
    Look().hairStyle = 8;  // position 3, 500 zido
    Look().topView = styleshoptest::kTopView2;
    Look().topItem = 5002;  // position 2, 300 zido
    Look().bodyStyle = 1;   // 2,000 zido: cannot be paid, not bought
    Draw(m_list);
    ASSERT_EQ(m_list.GetListedKinds(), (Kinds{2, 4, 7}));
    EXPECT_TRUE(m_list.SendPurchase());
    ASSERT_EQ(m_server.SentPackets().size(), 1u);
    const std::vector<uint8_t> expected = {0xFC, 0x0A, 0, 0, 0x03, 0, 0, 0, 0x02, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(m_server.SentPackets().front(), expected);
}

}  // namespace
