/*
 * Checks the static functions of StylingShopGoods against the Lua tables that the fixture loads,
 * without opening the shop window. They answer from the character's job in the client state and
 * from the functions in m_lua, so each test sets the job or replaces a Lua function first and then
 * calls them directly. The fixture, with its Lua state, is built anew for each test, so a function
 * replaced in one test is back in the next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "StyleShopTestSupport.h"
#include "ui/windows/feature1/styleshop/StylingShopGoods.h"

namespace {

using styleshoptest::StyleShopTest;
using Goods = StylingShopGoods;

class StylingShopGoodsTest : public StyleShopTest {};

TEST_F(StylingShopGoodsTest, KeysTakeTheDoramWordOnlyForStyleClothesColourAndCostume) {
    struct Case {
        int32_t kind;
        const char* plain;
        const char* doram;
    };
    const Case cases[] = {
        {1, "HeadPalette", "HeadPalette"},
        {2, "HeadStyle", "DoramHeadStyle"},
        {3, "BodyPalette", "DoramBodyPalette"},
        {4, "TopAccessory", "TopAccessory"},
        {5, "MidAccessory", "MidAccessory"},
        {6, "BottomAccessory", "BottomAccessory"},
        {7, "BodyStyle", "DoramBodyStyle"},
        {0, "", ""},
        {8, "", ""},
    };
    CClientState& state = GetClientState();
    for (const Case& c : cases) {
        // Only the job changes between the two calls, so the key has to follow the client state at
        // the moment of the call. The script has no DoramBodyStyle table, which does not matter
        // here because only the name is asked for.
        state.m_job = styleshoptest::kKnightJob;
        EXPECT_EQ(Goods::GetStylingKeyName(c.kind), c.plain) << c.kind;
        state.m_job = styleshoptest::kDoramJob;
        EXPECT_EQ(Goods::GetStylingKeyName(c.kind), c.doram) << c.kind;
    }
}

TEST_F(StylingShopGoodsTest, SteppingWrapsAtBothEndsAndStartsOutsideValuesAtTheEnds) {
    struct Case {
        const char* key;
        int32_t from;
        bool next;
        int32_t to;
    };
    const Case cases[] = {
        {"HeadStyle", 3, true, 5},         {"HeadStyle", 8, true, 3},          // last to first
        {"HeadStyle", 3, false, 8},        {"HeadStyle", 5, false, 3},         // first to last
        {"HeadStyle", 99, true, 3},        {"HeadStyle", 99, false, 8},        // not in the table
        {"DoramBodyPalette", 7, true, 7},  {"DoramBodyPalette", 7, false, 7},  // a table of one
        {"DoramBodyPalette", 0, false, 7}, {"NoSuchTable", 42, true, 42},
        {"NoSuchTable", 42, false, 42},  // empty: unchanged
    };
    // The value is stepped in place. 99 has sequence number 0 in HeadStyle, so next lands on the
    // first entry, 3, and previous on the last, 8.
    for (const Case& c : cases) {
        int32_t value = c.from;
        if (c.next) {
            Goods::StepNext(c.key, value);
        } else {
            Goods::StepPrevious(c.key, value);
        }
        EXPECT_EQ(value, c.to) << c.key << " from " << c.from << (c.next ? " next" : " previous");
    }
}

TEST_F(StylingShopGoodsTest, PaymentsAndFlagsComeFromTheScript) {
    const StylingPayment hair = Goods::GetPayment("HeadPalette", 4);
    EXPECT_EQ(hair.zido, 600);
    EXPECT_EQ(hair.item, 0);
    const StylingPayment glasses = Goods::GetPayment("MidAccessory", 5101);
    EXPECT_EQ(glasses.zido, 0);
    EXPECT_EQ(glasses.item, 7002);
    EXPECT_EQ(glasses.alternativeItem, 7003);
    EXPECT_FALSE(Goods::GetIsColoring(102));
    EXPECT_TRUE(Goods::GetIsColoring(101));
    // The third argument is the opposite of the expected answer in both calls, so a result that
    // merely echoed it would fail.
    EXPECT_TRUE(Goods::GetIsDoram("TopAccessory", 5002, false));
    EXPECT_FALSE(Goods::GetIsDoram("TopAccessory", 5001, true));
    // Positions count from 1 as in Lua. 5101 is a mid accessory, so the top table answers 0.
    EXPECT_EQ(Goods::GetSeqNumber("TopAccessory", 5002), 2);
    EXPECT_EQ(Goods::GetSeqNumber("TopAccessory", 5101), 0);
}

TEST_F(StylingShopGoodsTest, AccessoryViewsLeadBackToTheirItems) {
    int32_t item = 0;
    Goods::FindAccessoryItemForView("TopAccessory", styleshoptest::kTopView2, item);
    EXPECT_EQ(item, 5002);
    // 77 belongs to no item; finding it again shows that a failed search leaves the caller's
    // variable untouched.
    item = 77;
    Goods::FindAccessoryItemForView("TopAccessory", styleshoptest::kMidView, item);
    EXPECT_EQ(item, 77);  // no top accessory shows that view
    // Items 7001 to 7003 are described with view 0 but are not in the TopAccessory table, so the
    // search must not return them.
    Goods::FindAccessoryItemForView("TopAccessory", 0, item);
    EXPECT_EQ(item, 77);
}

// A data script whose functions are missing or answer nonsense: each answer
// keeps the value the shop starts from, and a nonsensical table size
// empties that table with a message.
TEST_F(StylingShopGoodsTest, ABrokenScriptLeavesTheStartingValuesAndABadSizeEmptiesTheTable) {
    // This runs in the same Lua state after the fixture's script, so it replaces just these three
    // functions and the others stay.
    ASSERT_EQ(luaL_dostring(m_lua.GetState(), R"(
StylingShop_GetPayment_by_goods = nil
StylingShop_GetIsColoring_by_goods = nil
function StylingShop_GetSizeInTable(key) if key == "HeadStyle" then return -3 end return 5000 end
)"),
              0);
    const StylingPayment payment = Goods::GetPayment("HeadPalette", 1);
    EXPECT_EQ(payment.zido, 0);
    EXPECT_EQ(payment.item, 0);
    EXPECT_EQ(payment.alternativeItem, 0);
    // The fixture's script calls 102 not colourable, so true can only be the starting value.
    EXPECT_TRUE(Goods::GetIsColoring(102));

    // Each of the two bad sizes, -3 and 5000, must add one window of its own.
    const size_t before = g_windowMgr.GetWindowList().size();
    EXPECT_EQ(Goods::GetSizeInTable("HeadStyle"), 0);
    EXPECT_EQ(Goods::GetSizeInTable("HeadPalette"), 0);
    EXPECT_EQ(g_windowMgr.GetWindowList().size(), before + 2);
    int32_t style = 5;
    // With the fixture's table, 5 would step to 8.
    Goods::StepNext("HeadStyle", style);
    EXPECT_EQ(style, 5);
}

TEST_F(StylingShopGoodsTest, ANegativePriceIsNoPayment) {
    ASSERT_EQ(luaL_dostring(m_lua.GetState(),
                            "function StylingShop_GetPayment_by_goods(key, goods) return -600, 7001, 0 end"),
              0);
    // The item 7001 is valid by itself, yet it is dropped with the price: a negative price clears
    // the payment as a whole.
    const StylingPayment payment = Goods::GetPayment("HeadPalette", 1);
    EXPECT_EQ(payment.zido, 0);
    EXPECT_EQ(payment.item, 0);
}

}  // namespace
