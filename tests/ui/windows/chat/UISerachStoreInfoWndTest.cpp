/*
 * Tests the store search window: the search form, the server's answers, the paged list of offers
 * and the request for a shop. A search goes from the four fields through the find button to packet
 * 0x0835, and the window counts as searching until an answer ends it. Offers do not travel in the
 * window message; they sit in the global STORE_SEARCH_STATE, which the tests fill before they tell
 * the window or draw it. Clicks and drawing share one geometry, with rows 20 pixels high below a
 * header.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "../item/ItemWindowTestSupport.h"
#include "app/CClientState.h"
#include "data/StoreSearchState.h"
#include "support/TestPacketWriter.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UITextButton.h"
#include "ui/windows/chat/UISerachStoreInfoWnd.h"

namespace storesearchwndtest {

using windowtest::M;
using Bytes = std::vector<uint8_t>;
using Pkt = testkit::TestPacketWriter;

constexpr int32_t kWidth = 450;
constexpr int32_t kHeight = 400;

// Builds an identified offer; members that are not set here keep the defaults of
// STORE_SEARCH_RESULT.
STORE_SEARCH_RESULT Offer(uint32_t firstId, uint32_t secondId, const std::string& title, int32_t itemId,
                          int32_t price, uint16_t count) {
    STORE_SEARCH_RESULT offer;
    offer.firstId = firstId;
    offer.secondId = secondId;
    offer.shopTitle = title;
    offer.price = price;
    offer.count = count;
    offer.item.SetItemId(itemId);
    offer.item.m_identified = 1;
    return offer;
}

class StoreSearchWindowTest : public itemwndtest::ItemWindowTest {
protected:
    // The message table is loaded and the search state reset before the window is created. Message
    // 1802 gets a number format so that the searches left can be read in the drawn text.
    StoreSearchWindowTest() {
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable({{1802, "left %d"}}));
        LoadMsgStringTable();
        GetStoreSearchState() = STORE_SEARCH_STATE();
        // Starts with values other than -1, so a test can see when the pair is reset to {-1, -1}.
        GetClientState().m_serverValuePair = {12, 34};
        // Two of the three names contain Apple, so a partial search finds 512 and 513 while an
        // exact one finds 512 alone.
        DescribeItem(512, "Apple", 0xFF0000);
        DescribeItem(513, "Green Apple", 0x00FF00);
        DescribeItem(600, "Pear", 0x0000FF);
        // Made by hand at a fixed size, which the coordinates in the tests rely on, and registered
        // under its id so that a lookup by id finds it until it is closed.
        m_window = new UISerachStoreInfoWnd();
        m_window->m_id = UISerachStoreInfoWnd::kWindowId;
        m_window->Create(kWidth, kHeight);
        g_windowMgr.AddWindow(m_window);
        g_windowMgr.RegisterWindow(UISerachStoreInfoWnd::kWindowId, m_window);
    }
    ~StoreSearchWindowTest() override { GetStoreSearchState() = STORE_SEARCH_STATE(); }

    static STORE_SEARCH_STATE& Search() { return GetStoreSearchState(); }
    void Find() { m_window->SendMsg(nullptr, 6, UISerachStoreInfoWnd::kFindButtonId); }
    // The first value 1 says that a result code follows. Tests that announce offers, or their
    // absence, send 0 instead.
    void Answer(intptr_t code) { m_window->SendMsg(nullptr, UISerachStoreInfoWnd::kMsgAnswer, 1, code); }
    // Writes all four fields, so nothing from an earlier search in the same test remains.
    void SetFields(const char* item, const char* card, const char* minPrice, const char* maxPrice) {
        m_window->GetItemField()->SetText(item);
        m_window->GetCardField()->SetText(card);
        m_window->GetMinPriceField()->SetText(minPrice);
        m_window->GetMaxPriceField()->SetText(maxPrice);
    }
    // Boxes stay in the window list until they are closed, so this gives the texts of earlier
    // boxes too.
    static std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (UIWindow* window : g_windowMgr.GetWindowList())
            if (auto* box = dynamic_cast<UIMessageBox*>(window)) texts.push_back(box->m_shownText);
        return texts;
    }

    UISerachStoreInfoWnd* m_window = nullptr;
};

// The request: search kind, maximum, minimum, the counts and the ids; the
// card field's hint is no card name.
TEST_F(StoreSearchWindowTest, FindSendsTheItemIdsAndPrices) {
    SetFields("Apple", M(1801).c_str(), "100", "");
    Find();
    // The length 23 is 15 fixed bytes (id 2, length 2, kind 1, two prices of 4, two counts of 1)
    // plus two ids of 4. The maximum comes before the minimum, and an empty price field is sent as
    // 0.
    const Bytes expected = Pkt(0x0835).U16(23).U8(0).U32(0).U32(100).U8(2).U8(0).U32(512).U32(513).Bytes();
    EXPECT_EQ(PacketsWithId(0x0835), std::vector<Bytes>{expected});
    EXPECT_TRUE(m_window->IsSearching());
    EXPECT_TRUE(m_window->GetFindButton()->m_disabled) << "until the answer";

    Answer(169);
    EXPECT_FALSE(m_window->IsSearching());
    EXPECT_FALSE(m_window->GetFindButton()->m_disabled);
}

TEST_F(StoreSearchWindowTest, TheSecondKindWithAnExactName) {
    m_window->SendMsg(nullptr, 6, UISerachStoreInfoWnd::kKindButtonId, 1);
    // The partial match box starts ticked, as the search above finds both apples, so one click
    // switches to exact names.
    m_window->GetPartialMatchBox()->OnLBtnDown(1, 1);
    SetFields("Apple", "", "", "5000");
    Find();
    // One id gives the length 15 + 4 = 19; the kind is now 1, and the empty minimum goes out as 0.
    const Bytes expected = Pkt(0x0835).U16(19).U8(1).U32(5000).U32(0).U8(1).U8(0).U32(512).Bytes();
    EXPECT_EQ(PacketsWithId(0x0835), std::vector<Bytes>{expected});
    EXPECT_EQ(m_window->GetSearchKind(), 1);
}

// A refused search shows why and sends nothing; the find button is usable
// again.
TEST_F(StoreSearchWindowTest, RefusedSearchesSendNothing) {
    // In order: nothing entered, an unknown item, an unknown card, then four bad prices: a leading
    // zero, a minimum above the maximum, a sign, and a letter after a digit.
    const struct {
        const char* item;
        const char* card;
        const char* minPrice;
        const char* maxPrice;
        int32_t message;
    } cases[] = {
        {"", "", "", "", 1809},          {"Plum", "", "", "", 1799},       {"Apple", "Nothing", "", "", 1812},
        {"Apple", "", "0100", "", 1804}, {"Apple", "", "100", "50", 1804}, {"Apple", "", "", "+5", 1804},
        {"Apple", "", "1x", "", 1804},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + "/" + c.minPrice + "/" + c.maxPrice);
        SetFields(c.item, c.card, c.minPrice, c.maxPrice);
        Find();
        EXPECT_EQ(m_window->GetStatusText(), M(c.message));
        EXPECT_FALSE(m_window->IsSearching());
        EXPECT_FALSE(m_window->GetFindButton()->m_disabled);
    }
    // Checked once after the loop, which covers the whole set of refused searches.
    EXPECT_TRUE(PacketsWithId(0x0835).empty());
}

TEST_F(StoreSearchWindowTest, TwentyIdsAreSentAndTwentyOneAreRefused) {
    // Ids 700 to 719 make exactly twenty names that contain Potion.
    for (int32_t id = 700; id < 720; ++id) DescribeItem(id, "Potion " + std::to_string(id), 0x808080);
    SetFields("Potion", "", "", "");
    Find();
    ASSERT_EQ(PacketsWithId(0x0835).size(), 1u);
    // 15 fixed bytes and 20 ids of 4 bytes make 95.
    EXPECT_EQ(PacketsWithId(0x0835)[0].size(), 15u + 4u * 20u);
    // Ends the first search; otherwise the second Find would meet a window that is still waiting
    // and would not test the limit.
    Answer(169);

    DescribeItem(720, "Potion 720", 0x808080);
    // The fields are unchanged, but the name now matches 21 items.
    Find();
    EXPECT_EQ(PacketsWithId(0x0835).size(), 1u) << "no second request";
    EXPECT_EQ(m_window->GetStatusText(), M(1784));
    EXPECT_FALSE(m_window->IsSearching());
}

// The server's codes: status texts, boxes, and what each resets.
TEST_F(StoreSearchWindowTest, AnswerCodesShowTheirTexts) {
    // Codes 0, 1 and 2 end the search with a status text. Codes 3 and 4 open a box and leave the
    // window searching, and 372 ends the search without any text.
    const struct {
        intptr_t code;
        std::string status;
        std::vector<std::string> boxes;
        bool searching;
    } cases[] = {
        {0, M(1803), {}, false},  {1, M(1784), {}, false},  {2, M(1798), {}, false},
        {3, "", {M(1800)}, true}, {4, "", {M(1797)}, true}, {372, "", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Boxes of earlier cases are still open, so the expectation is what was there plus the new
        // ones. At code 4 that is M(1800) from code 3 followed by M(1797).
        std::vector<std::string> boxes = BoxTexts();
        boxes.insert(boxes.end(), c.boxes.begin(), c.boxes.end());
        Search().results = {Offer(1, 2, "Shop", 512, 10, 1)};
        SetFields("Apple", "", "", "");
        Find();
        Answer(c.code);
        EXPECT_EQ(m_window->GetStatusText(), c.status);
        EXPECT_EQ(BoxTexts(), boxes);
        EXPECT_EQ(m_window->IsSearching(), c.searching);
    }
    EXPECT_EQ(GetClientState().m_serverValuePair, (std::array<int32_t, 2>{-1, -1}))
        << "code 4 forgets the shop";
}

TEST_F(StoreSearchWindowTest, AnEmptyAnswerSaysNothingWasOffered) {
    SetFields("Apple", "", "", "");
    Find();
    // The first value 0 announces offers, and with an empty result list the window reports that.
    // Code 0 with a first value of 1 gives M(1803) instead.
    m_window->SendMsg(nullptr, UISerachStoreInfoWnd::kMsgAnswer, 0, 0);
    EXPECT_EQ(m_window->GetStatusText(), M(1102));
}

// Ten offers with more on the server: next asks for the next page and moves
// to page 2 before the answer; offers already here page without a request.
TEST_F(StoreSearchWindowTest, NextPageAsksTheServerOnlyWhenTheOffersRunOut) {
    // Ten offers fill page 1 exactly, so the next button can be enabled only because of
    // moreResults.
    for (uint32_t i = 0; i < 10; ++i) Search().results.push_back(Offer(i, 100, "Shop", 512, 10, 1));
    Search().moreResults = 1;
    m_window->SendMsg(nullptr, UISerachStoreInfoWnd::kMsgAnswer, 0, 0);
    EXPECT_TRUE(m_window->GetPreviousButton()->m_disabled) << "page 1 has no previous page";
    EXPECT_FALSE(m_window->GetNextButton()->m_disabled);
    m_window->SendMsg(nullptr, UITextButton::kMsgLeftClick, UISerachStoreInfoWnd::kNextPageId);
    EXPECT_EQ(m_window->GetPage(), 2);
    // The request is the bare packet id; it carries no page number.
    EXPECT_EQ(PacketsWithId(0x0838), std::vector<Bytes>{Pkt(0x0838).Bytes()});

    // Five more offers are added as if the answer had come, so page 2 is now partly filled and no
    // further page exists.
    for (uint32_t i = 10; i < 15; ++i) Search().results.push_back(Offer(i, 100, "Shop", 512, 10, 1));
    Search().moreResults = 0;
    m_window->SendMsg(nullptr, UITextButton::kMsgLeftClick, UISerachStoreInfoWnd::kPreviousPageId);
    EXPECT_EQ(m_window->GetPage(), 1);
    EXPECT_TRUE(m_window->GetPreviousButton()->m_disabled);
    m_window->SendMsg(nullptr, UITextButton::kMsgLeftClick, UISerachStoreInfoWnd::kNextPageId);
    EXPECT_EQ(m_window->GetPage(), 2);
    EXPECT_EQ(PacketsWithId(0x0838).size(), 1u) << "the offers were here";
    EXPECT_TRUE(m_window->GetNextButton()->m_disabled) << "nothing after page 2";
    // The message goes straight to the window, past the disabled button, so the window itself has
    // to refuse page 3.
    m_window->SendMsg(nullptr, UITextButton::kMsgLeftClick, UISerachStoreInfoWnd::kNextPageId);
    EXPECT_EQ(m_window->GetPage(), 2);
}

// A double click on a shop title asks for that shop; elsewhere it does
// nothing.
TEST_F(StoreSearchWindowTest, ADoubleClickOnTheShopTitleAsksForTheShop) {
    Search().results = {Offer(71, 2000005, "Fresh apples", 512, 150, 9),
                        Offer(72, 2000006, "Pears", 600, 90, 1)};
    // Three points that must not count: left of the title, on the item column of the same row, and
    // in the title column but below both offers.
    m_window->OnLBtnDblClk(30, 130);
    m_window->OnLBtnDblClk(200, 130);
    m_window->OnLBtnDblClk(100, 360);
    EXPECT_TRUE(PacketsWithId(0x083C).empty());
    EXPECT_EQ(Search().selectedSeller, -1);

    // y 130 lies in row 1, one row of 20 pixels below y 110, so the second offer is meant.
    m_window->OnLBtnDblClk(100, 130);
    // The second id goes out before the first, then the item id. The second id is also what
    // selectedSeller keeps; -1 there means that no shop is selected.
    const Bytes expected = Pkt(0x083C).U32(2000006).U32(72).U32(600).Bytes();
    EXPECT_EQ(PacketsWithId(0x083C), std::vector<Bytes>{expected});
    EXPECT_EQ(Search().selectedSeller, 2000006);
    EXPECT_EQ(GetClientState().m_serverValuePair, (std::array<int32_t, 2>{-1, -1}));
    EXPECT_EQ(m_window->GetSelectedRow(), 1);
}

TEST_F(StoreSearchWindowTest, WithTheConfirmOptionOnlyAYesAsksForTheShop) {
    Search().results = {Offer(71, 2000005, "Fresh apples", 512, 150, 9)};
    Search().confirmOption = 1;
    // The second argument is the answer given to the box that opens during the run.
    RunInGame([&] { m_window->OnLBtnDblClk(100, 110); }, ::kAnswerNo);
    EXPECT_EQ(m_boxes, std::vector<std::string>{M(1785)});
    EXPECT_TRUE(PacketsWithId(0x083C).empty());
    RunInGame([&] { m_window->OnLBtnDblClk(100, 110); }, ::kAnswerYes);
    // The count covers both runs, so the single packet belongs to the yes.
    EXPECT_EQ(PacketsWithId(0x083C).size(), 1u);
}

TEST_F(StoreSearchWindowTest, ClosingForgetsTheOffersAndTellsTheServer) {
    Search().results = {Offer(71, 2000005, "Fresh apples", 512, 150, 9)};
    Search().selectedSeller = 2000005;
    // The window is gone from the manager after this message, so the checks below use the global
    // state and the id, not m_window.
    m_window->SendMsg(nullptr, 6, kCloseButtonId);
    EXPECT_EQ(PacketsWithId(0x083B), std::vector<Bytes>{Pkt(0x083B).Bytes()});
    EXPECT_TRUE(Search().results.empty());
    EXPECT_EQ(Search().selectedSeller, -1);
    EXPECT_EQ(g_windowMgr.GetWindow(UISerachStoreInfoWnd::kWindowId), nullptr);
}

TEST_F(StoreSearchWindowTest, GetRowItemAnswersTheOfferUnderThePoint) {
    Search().results = {Offer(71, 2000005, "Fresh apples", 512, 150, 9)};
    EXPECT_EQ(m_window->GetRowItem(100, 110).m_idText, "512");
    // The lookup also moves the selection. Row 1 gets selected although it holds no offer, while a
    // point on the header clears the selection to -1.
    EXPECT_EQ(m_window->GetSelectedRow(), 0);
    EXPECT_EQ(m_window->GetRowItem(100, 130).m_idText, "") << "row 1 holds no offer";
    EXPECT_EQ(m_window->GetSelectedRow(), 1);
    EXPECT_EQ(m_window->GetRowItem(100, 100).m_idText, "") << "the header";
    EXPECT_EQ(m_window->GetSelectedRow(), -1);
    EXPECT_EQ(m_window->GetRowItem(kWidth - 10, 110).m_idText, "") << "right of the list";
}

// The row of an offer: title before the carriage return at x 55, the item at
// 165, the count centred in 330..360, the price right-aligned at 435; the
// selected row is filled light blue.
TEST_F(StoreSearchWindowTest, ARowShowsTheOfferAndTheSelectedRowIsFilled) {
    Search().results = {Offer(71, 2000005, "Fresh apples\rsold by Alder", 512, 1500, 7)};
    Search().searchesLeft = 4;
    // Called for its side effect of selecting row 0; the item it returns is not needed.
    m_window->GetRowItem(100, 110);
    // Discards text recorded before the draw under test.
    TakeTextDraws();
    Draw(*m_window);
    const std::vector<std::string> draws = TakeTextDraws();
    // Compares beginnings only, so an expectation may stop before the colour, or before the
    // position as for the page number.
    auto has = [&](const std::string& prefix) {
        return std::any_of(draws.begin(), draws.end(),
                           [&](const std::string& draw) { return draw.rfind(prefix, 0) == 0; });
    };
    EXPECT_TRUE(has("Fresh apples@55,107#")) << ::testing::PrintToString(draws);
    EXPECT_TRUE(has("Apple@165,107#"));
    // The middle of 330..360 is 345; a single 6-pixel character starts 3 to the left, at 342.
    EXPECT_TRUE(has("7@342,107#000000"));
    // The price gets a thousands separator and a unit, 7 characters or 42 pixels, so it starts at
    // 435 - 42 = 393.
    EXPECT_TRUE(has("1,500 Z@393,107#"));
    // "left 4" is 36 pixels wide and ends 60 pixels from the right edge, so it starts at x 354.
    EXPECT_TRUE(has("left 4@" + std::to_string(kWidth - 60 - 36) + ",60#000000"));
    EXPECT_TRUE(has(" 1 @"));
    // x 300 lies between the item's name and the count, so no text covers the fill at that point.
    EXPECT_TRUE(SameColour(Pixel(*m_window, 300, 102), 0xCADFFB)) << "selected row (202, 223, 251)";
    EXPECT_TRUE(SameColour(Pixel(*m_window, 300, 85), 0xFEFFDF)) << "header band (254, 255, 223)";
}

TEST_F(StoreSearchWindowTest, TheStatusTextIsRedAtTheBottomLeft) {
    SetFields("", "", "", "");
    // An empty form is the simplest way to get a status text, here message 1809.
    Find();
    TakeTextDraws();
    Draw(*m_window);
    const std::vector<std::string> draws = TakeTextDraws();
    EXPECT_NE(
        std::find(draws.begin(), draws.end(), M(1809) + "@5," + std::to_string(kHeight - 20) + "#0000FF"),
        draws.end())
        << ::testing::PrintToString(draws);
}

}  // namespace storesearchwndtest
