/*
 * Checks the window of the player's own open shop, 45 for selling and 176 for buying, from its
 * layout and texts to the way it closes. Tests fill the own-shop list in the global client state,
 * open the window and drive it with messages, then look at its controls, its draws, or the
 * requests, boxes and saves it leaves behind. The window has its own copy of the list, taken when
 * it is made and again on a refresh. A shop counts as placed once AddShopButton is called, and it
 * then closes differently.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ItemWindowTestSupport.h"
#include "contents/CAsyncWorkRecycleObjectPoolMgr.h"
#include "framework/CAsyncWorkMgr.h"
#include "framework/NMessageMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/item/UIMerchantItemLogWnd.h"
#include "ui/windows/item/UIMerchantItemMyShopWnd.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

// Gives each test default placements, known texts and a work queue that nothing drains, so a save
// can be seen waiting.
class UIMerchantItemMyShopWndTest : public itemwndtest::ItemWindowTest {
protected:
    UIMerchantItemMyShopWndTest() {
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable({{226, "Shop"},
                                                                              {1734, "Buying"},
                                                                              {1735, "Limit %s"},
                                                                              {1736, "%s %s Z %d ea"},
                                                                              {2757, "%s o%d %s Z"},
                                                                              {2926, "Close?"},
                                                                              {2927, "%d d %02d:%02d:%02d"},
                                                                              {3237, "Mine"},
                                                                              {3685, "saved"},
                                                                              {3686, "saved buying"}}));
        LoadMsgStringTable();
        // The layout belongs to the global window manager, so a place or size kept from an earlier
        // window would break the checks against 200, 120 and 280 by 120.
        g_windowMgr.GetWindowLayout().merchantItemMyShopWnd.SetDefault();
        g_windowMgr.GetWindowLayout().buyingStoreItemMyShopWnd.SetDefault();
        UIMerchantItemMyShopWnd::SetSaleSoundOn(false);
        DescribeItem(501, "Potion", 0x2040C0);
        DescribeItem(512, "Apple", 0x40B040);
        CClientState& state = GetClientState();
        state.m_aid = 100;
        state.m_gid = 200;
        // Its workers are not started: a queued save waits in the queue.
        NMessageMgr::CreateInstance();
        EXPECT_TRUE(CAsyncWorkMgr::CreateInstance(1, std::make_unique<CAsyncWorkRecycleObjectPoolMgr>()));
    }
    // The managers go in the reverse order of their creation. A queued save never runs here, so
    // its pending count would stay at 1 and spoil the save checks of the next test; the sound flag
    // outlives its windows too.
    ~UIMerchantItemMyShopWndTest() override {
        CAsyncWorkMgr::DestroyInstance();
        NMessageMgr::DestroyInstance();
        GetClientState().m_storeInfoBackup.m_pendingSaves = 0;
        UIMerchantItemMyShopWnd::SetSaleSoundOn(false);
    }

    // Id 45 gives kind 0, the selling shop, and 176 gives kind 1, the buying shop. Any other
    // window type comes back as null, which the callers assert on.
    static UIMerchantItemMyShopWnd* Open(int32_t id) {
        return dynamic_cast<UIMerchantItemMyShopWnd*>(g_windowMgr.MakeWindow(id));
    }
    // Both price fields get the same number, so a test does not depend on which of them the window
    // reads.
    static ITEM_RECORD Offer(int32_t index, int32_t id, int32_t count, int32_t price) {
        ITEM_RECORD item = Item(index, id, 0, count);
        item.m_price = price;
        item.m_salePrice = price;
        return item;
    }
    // Keeps the four shop messages in the order sent and drops other calls, so a comparison checks
    // the order too. In these tests 81 goes out for a selling shop closed in place, 270 for a
    // buying one and 301 for a placed one, with 40 after it.
    static std::vector<int32_t> ShopRequests(const std::vector<itemwndtest::ItemModeCall>& calls) {
        std::vector<int32_t> found;
        for (const itemwndtest::ItemModeCall& call : calls) {
            if (call.message == 40 || call.message == 81 || call.message == 270 || call.message == 301)
                found.push_back(call.message);
        }
        return found;
    }
    // Whether the backup's save of a shop of `kind` was queued.
    static bool SaveQueued(int32_t kind) {
        const CMCStoreInfoBackup& backup = GetClientState().m_storeInfoBackup;
        // The backup's count and the work queue must both stand at exactly 1, so a save queued
        // twice fails as well as one that is marked but not queued.
        return backup.m_pendingSaves == 1 && backup.m_saveKind == kind &&
               InstanceCAsyncWorkMgr()->GetPendingRequestCount() == 1;
    }
    static bool Drawn(const std::vector<std::string>& draws, const std::string& draw) {
        return std::find(draws.begin(), draws.end(), draw) != draws.end();
    }
    static bool DrawnStartingWith(const std::vector<std::string>& draws, const std::string& start) {
        return std::any_of(draws.begin(), draws.end(), [&](const std::string& d) { return d.rfind(start, 0) == 0; });
    }
};

TEST_F(UIMerchantItemMyShopWndTest, TheWindowManagerMakesBothKindsAndTheyListTheOwnShop) {
    CClientState& state = GetClientState();
    state.AddMyShopItem(Offer(3, 501, 5, 1500));
    state.AddMyShopItem(Offer(0, 512, 1, 10));  // no index: not an entry of the shop
    state.AddMyShopItem(Offer(7, 512, 2, 20));

    UIMerchantItemMyShopWnd* shop = Open(45);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->m_shopKind, 0);
    EXPECT_EQ(shop->m_x, 200);
    EXPECT_EQ(shop->m_y, 120);
    EXPECT_EQ(shop->m_width, 280);
    EXPECT_EQ(shop->m_height, 120);
    // (280 - 40) / 32 gives 7 whole columns and (120 - 38) / 32 gives 2 whole rows; the remainder
    // is dropped.
    EXPECT_EQ(shop->m_columns, 7);
    EXPECT_EQ(shop->m_visibleRows, 2);
    EXPECT_EQ(shop->m_titleText->GetText(), "Mine");
    // The limit text exists for the buying kind alone, so code shared by both kinds must allow for
    // null here.
    EXPECT_EQ(shop->m_limitText, nullptr);
    ASSERT_EQ(shop->m_items.size(), 2u);
    EXPECT_EQ(shop->m_items[0].m_index, 3);
    EXPECT_EQ(shop->m_items[1].m_index, 7);
    EXPECT_EQ(shop->m_controls[0]->m_x, 280 - 61);
    EXPECT_EQ(shop->m_controls[0]->m_y, 120 - 24);
    EXPECT_EQ(shop->m_saleSoundCheck->m_y, 120 - 18);

    UIMerchantItemMyShopWnd* buying = Open(176);
    ASSERT_NE(buying, nullptr);
    EXPECT_EQ(buying->m_shopKind, 1);
    EXPECT_EQ(buying->m_titleText->GetText(), "Buying");
    ASSERT_NE(buying->m_limitText, nullptr);
    EXPECT_EQ(buying->m_limitText->GetText(), "Limit 0");
    EXPECT_EQ(buying->m_limitText->m_y, 120 - 26);
    EXPECT_EQ(buying->m_saleSoundCheck->m_y, 120 - 12);

    // A sale takes pieces off the list; the refresh follows it.
    ITEM_RECORD sold = Offer(3, 501, 5, 0);
    // All five pieces are taken, so the entry itself goes and the list then starts with index 7.
    state.SubtractMyShopItemByIndex(sold);
    shop->SendMsg(nullptr, UIItemBaseWnd::kMsgRefresh);
    ASSERT_EQ(shop->m_items.size(), 1u);
    EXPECT_EQ(shop->m_items[0].m_index, 7);
}

TEST_F(UIMerchantItemMyShopWndTest, TitleLineAndBuyLimitShowWhatTheyAreGiven) {
    GetClientState().m_myShopTitle = "Cheap";
    UIMerchantItemMyShopWnd* buying = Open(176);
    ASSERT_NE(buying, nullptr);
    // The message carries no text. The window takes the title from the client state and puts
    // message 1734 before it, or 226 for the selling kind, so the title has to be stored first.
    buying->SendMsg(nullptr, UIMerchantItemMyShopWnd::kMsgTitleLine);
    EXPECT_EQ(buying->m_titleText->GetText(), "Buying : Cheap");
    // The number is kept as it arrives; the commas are added for the text of message 1735.
    buying->SendMsg(nullptr, UIMerchantItemMyShopWnd::kMsgBuyLimit, 1234567);
    EXPECT_EQ(buying->m_buyLimit, 1234567);
    EXPECT_EQ(buying->m_limitText->GetText(), "Limit 1,234,567");

    UIMerchantItemMyShopWnd* shop = Open(45);
    ASSERT_NE(shop, nullptr);
    shop->SendMsg(nullptr, UIMerchantItemMyShopWnd::kMsgTitleLine);
    EXPECT_EQ(shop->m_titleText->GetText(), "Shop : Cheap");
    shop->SendMsg(nullptr, UIMerchantItemMyShopWnd::kMsgShopId, 77);
    EXPECT_EQ(shop->m_shopId, 77);
}

// 90 s of open time: black for the first 30 s, red for the last minute, gone
// at 0.
TEST_F(UIMerchantItemMyShopWndTest, ThePlacedShopsOpenTimeCountsDownAndTurnsRed) {
    UIMerchantItemMyShopWnd* shop = Open(45);
    ASSERT_NE(shop, nullptr);
    shop->SetOpenTime(90'000);
    TakeTextDraws();
    Draw(*shop);
    EXPECT_TRUE(Drawn(TakeTextDraws(), "0 d 00:01:30@20,100#000000"));
    // 60,001 ms are left. In whole seconds that is 00:01:00, but it is still more than a minute,
    // so the colour stays black.
    m_clock.AdvanceMilliseconds(29'999);
    Draw(*shop);
    EXPECT_TRUE(Drawn(TakeTextDraws(), "0 d 00:01:00@20,100#000000"));
    // Now exactly 60,000 ms are left: the text is the same, but the last minute includes this
    // moment. Red is the low byte of the colour, hence 0000FF.
    m_clock.AdvanceMilliseconds(1);
    Draw(*shop);
    EXPECT_TRUE(Drawn(TakeTextDraws(), "0 d 00:01:00@20,100#0000FF"));
    // 1 ms is left. It rounds down to zero seconds but still counts as open, so the line is drawn.
    m_clock.AdvanceMilliseconds(59'999);
    Draw(*shop);
    EXPECT_TRUE(Drawn(TakeTextDraws(), "0 d 00:00:00@20,100#0000FF"));
    m_clock.AdvanceMilliseconds(1);
    Draw(*shop);
    EXPECT_FALSE(DrawnStartingWith(TakeTextDraws(), "0 d "));

    // The buying shop's line sits at (12, height - 12); a long time shows
    // its days and hours.
    UIMerchantItemMyShopWnd* buying = Open(176);
    ASSERT_NE(buying, nullptr);
    // Each unit gets a different number, so swapped fields would show. The sum, 183,845,000 ms,
    // fits 32 bits.
    buying->SetOpenTime(2 * 86'400'000 + 3 * 3'600'000 + 4 * 60'000 + 5'000);
    TakeTextDraws();
    Draw(*buying);
    EXPECT_TRUE(Drawn(TakeTextDraws(), "2 d 03:04:05@12,108#000000"));
}

TEST_F(UIMerchantItemMyShopWndTest, ThePlacedShopButtonTurnsTheSaleSoundOffAndHidesItsBox) {
    UIMerchantItemMyShopWnd* shop = Open(45);
    ASSERT_NE(shop, nullptr);
    // The trailing 1 is the box's new state, ticked. The flag is static, so both kinds of window
    // share it.
    shop->SendMsg(nullptr, UIItemBaseWnd::kMsgClick, UIMerchantItemMyShopWnd::kSaleSoundBoxId, 1);
    EXPECT_TRUE(UIMerchantItemMyShopWnd::IsSaleSoundOn());
    // A window made while the sound is on shows its box ticked.
    UIMerchantItemMyShopWnd* buying = Open(176);
    ASSERT_NE(buying, nullptr);
    EXPECT_EQ(buying->m_saleSoundCheck->m_state, 1);

    // Marks the window as a placed shop. The sound was turned on above so that this call has
    // something to turn off.
    shop->AddShopButton();
    EXPECT_EQ(shop->m_placedShop, 1);
    EXPECT_FALSE(UIMerchantItemMyShopWnd::IsSaleSoundOn());
    EXPECT_EQ(shop->m_saleSoundCheck->m_isShown, 0);
    const UIWindow* button = nullptr;
    for (const UIWindow* child : shop->GetChildren()) {
        if (child->m_id == UIMerchantItemMyShopWnd::kClosePlacedShopButtonId) button = child;
    }
    ASSERT_NE(button, nullptr);
    // With its width of 42 the button covers 172 to 214 and ends 5 pixels before the first control
    // at 280 - 61 = 219.
    EXPECT_EQ(button->m_x, 280 - 108);
    EXPECT_EQ(button->m_y, 120 - 24);
    EXPECT_EQ(button->m_width, 42);
}

struct MyShopResizeCase {
    int32_t width;
    int32_t height;
    int32_t newWidth;
    int32_t newHeight;
};

TEST_F(UIMerchantItemMyShopWndTest, TheGripSnapsTheSizeToWholeCellsWithinItsLimits) {
    UIMerchantItemMyShopWnd* buying = Open(176);
    ASSERT_NE(buying, nullptr);
    // Sizes snap down to 24 + 32 * n: 300 becomes 24 + 8 * 32 = 280 and 330 becomes 312. A height
    // of 250 would give 248 but is held at 216, the largest. 100 by 100 would give 88 each way and
    // is raised to 248 by 120. The last case is on the grid already and stays.
    for (const MyShopResizeCase& c : {MyShopResizeCase{300, 250, 280, 216}, MyShopResizeCase{330, 200, 312, 184},
                                      MyShopResizeCase{100, 100, 248, 120}, MyShopResizeCase{280, 152, 280, 152}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // The cases run on one window, so each starts from the size the one before left; the
        // result must depend on the proposal alone.
        buying->SendMsg(nullptr, UIItemBaseWnd::kMsgGripResize, UIResizer::kBottomRight, c.width, c.height);
        EXPECT_EQ(buying->m_width, c.newWidth);
        EXPECT_EQ(buying->m_height, c.newHeight);
        // The cell area is smaller than the window: 280 wide gives (280 - 40) / 32 = 7 columns and
        // 216 high gives (216 - 38) / 32 = 5 rows.
        EXPECT_EQ(buying->m_columns, (c.newWidth - 40) / 32);
        EXPECT_EQ(buying->m_visibleRows, (c.newHeight - 38) / 32);
        EXPECT_EQ(buying->m_controls[0]->m_x, c.newWidth - 61);
        EXPECT_EQ(buying->m_controls[0]->m_y, c.newHeight - 24);
        EXPECT_EQ(buying->m_saleSoundCheck->m_y, c.newHeight - 12);
        EXPECT_EQ(buying->m_limitText->m_y, c.newHeight - 26);
        EXPECT_EQ(buying->m_resizeGrip->m_x, c.newWidth - 15);
        EXPECT_EQ(buying->m_resizeGrip->m_y, c.newHeight - 15);
    }
}

// Closing a shop opened where the player stands: the close requests, the
// sale log in the window's place, the shop saved to the backup and the
// own-shop list emptied.
TEST_F(UIMerchantItemMyShopWndTest, ClosingAShopOpenedInPlaceShowsItsLogThereAndSavesIt) {
    RunInGame([&] {
        CClientState& state = GetClientState();
        state.AddMyShopItem(Offer(3, 501, 5, 1500));
        state.m_storeInfoBackup.m_title = "Cheap";
        UIMerchantItemMyShopWnd* shop = Open(45);
        ASSERT_NE(shop, nullptr);
        // Moved off its default place, so that the log can have its position from this window
        // alone.
        shop->Move(50, 60);
        shop->SendMsg(nullptr, UIItemBaseWnd::kMsgClick, UIMerchantItemMyShopWnd::kCloseButtonId);
        EXPECT_EQ(ShopRequests(m_calls), std::vector<int32_t>({81, 40}));
        EXPECT_EQ(g_windowMgr.GetWindow(45), nullptr);
        auto* log = dynamic_cast<UIMerchantItemLogWnd*>(g_windowMgr.GetWindow(257));
        ASSERT_NE(log, nullptr);
        // A log made by a sale report starts hidden; closing the shop shows it, even though no
        // trade was reported here.
        EXPECT_EQ(log->m_isShown, 1);
        EXPECT_EQ(log->m_x, 50);
        EXPECT_EQ(log->m_y, 60);
        EXPECT_EQ(state.GetMyShopItemCount(), 0);
    });
    // The save is still waiting after the game run, since no worker takes it.
    EXPECT_TRUE(SaveQueued(0));
}

TEST_F(UIMerchantItemMyShopWndTest, ClosingABuyingShopOpenedInPlaceShowsThePurchaseLog) {
    RunInGame([&] {
        GetClientState().AddMyShopItem(Offer(1, 512, 4, 300));
        UIMerchantItemMyShopWnd* buying = Open(176);
        ASSERT_NE(buying, nullptr);
        buying->SendMsg(nullptr, UIItemBaseWnd::kMsgClick, UIMerchantItemMyShopWnd::kCloseButtonId);
        EXPECT_EQ(ShopRequests(m_calls), std::vector<int32_t>({270, 40}));
        EXPECT_EQ(g_windowMgr.GetWindow(176), nullptr);
        const UIWindow* log = g_windowMgr.GetWindow(258);
        ASSERT_NE(log, nullptr);
        EXPECT_EQ(log->m_isShown, 1);
        // The shop was not moved, so the log takes over its default place.
        EXPECT_EQ(log->m_x, 200);
        EXPECT_EQ(log->m_y, 120);
        EXPECT_EQ(g_windowMgr.GetWindow(257), nullptr);
    });
    EXPECT_TRUE(SaveQueued(1));
}

TEST_F(UIMerchantItemMyShopWndTest, ClosingAPlacedShopWindowSendsOnlyTheEndAndNeitherLogsNorSaves) {
    RunInGame([&] {
        GetClientState().AddMyShopItem(Offer(3, 501, 5, 1500));
        UIMerchantItemMyShopWnd* shop = Open(45);
        ASSERT_NE(shop, nullptr);
        // This call is what sets the test apart from the two before: the same close button now
        // sends just 40.
        shop->AddShopButton();
        shop->SendMsg(nullptr, UIItemBaseWnd::kMsgClick, UIMerchantItemMyShopWnd::kCloseButtonId);
        EXPECT_EQ(ShopRequests(m_calls), std::vector<int32_t>({40}));
        EXPECT_EQ(g_windowMgr.GetWindow(45), nullptr);
        EXPECT_EQ(g_windowMgr.GetWindow(257), nullptr);
        // The own-shop list is emptied on this path too, although nothing is saved.
        EXPECT_EQ(GetClientState().GetMyShopItemCount(), 0);
    });
    EXPECT_EQ(GetClientState().m_storeInfoBackup.m_pendingSaves, 0);
    EXPECT_EQ(InstanceCAsyncWorkMgr()->GetPendingRequestCount(), 0u);
}

TEST_F(UIMerchantItemMyShopWndTest, ThePlacedShopsCloseButtonAsksFirstAndSendsTheShopId) {
    RunInGame(
        [&] {
            UIMerchantItemMyShopWnd* shop = Open(176);
            ASSERT_NE(shop, nullptr);
            shop->AddShopButton();
            shop->SendMsg(nullptr, UIMerchantItemMyShopWnd::kMsgShopId, 4321);
            // The question comes before any request. The 172 passed to RunInGame at the end
            // answers it with yes.
            shop->SendMsg(nullptr, UIItemBaseWnd::kMsgClick, UIMerchantItemMyShopWnd::kClosePlacedShopButtonId);
            EXPECT_EQ(m_boxes, std::vector<std::string>({"Close?"}));
            EXPECT_EQ(ShopRequests(m_calls), std::vector<int32_t>({301, 40}));
            // ShopRequests returns bare message numbers, so the call is looked up again to read
            // the shop id from its first argument.
            const auto placed = std::find_if(m_calls.begin(), m_calls.end(),
                                             [](const itemwndtest::ItemModeCall& c) { return c.message == 301; });
            ASSERT_NE(placed, m_calls.end());
            EXPECT_EQ(placed->a1, 4321);
            EXPECT_EQ(g_windowMgr.GetWindow(176), nullptr);
        },
        172);
}

TEST_F(UIMerchantItemMyShopWndTest, ANoToTheCloseQuestionKeepsThePlacedShop) {
    RunInGame(
        [&] {
            UIMerchantItemMyShopWnd* shop = Open(45);
            ASSERT_NE(shop, nullptr);
            shop->AddShopButton();
            // The 173 passed to RunInGame is a no: the box appears, no request goes out and the
            // same window stays.
            shop->SendMsg(nullptr, UIItemBaseWnd::kMsgClick, UIMerchantItemMyShopWnd::kClosePlacedShopButtonId);
            EXPECT_EQ(m_boxes.size(), 1u);
            EXPECT_TRUE(ShopRequests(m_calls).empty());
            EXPECT_EQ(g_windowMgr.GetWindow(45), shop);
        },
        173);
}

// One snapshot and what the buying window must hold after reading it; `items` tells whether the
// shop list was read again.
struct MyShopSnapshotCase {
    const char* name;
    std::vector<uint8_t> bytes;
    int32_t buyLimit;   // after the restore
    size_t items;       // after the restore
};

// Joins encoded blocks in the given order, so the cases speak in tags and payloads and leave the
// byte layout to AppendSnapshotBlock. For the buying kind 21050 begins, 21052 is the limit and
// 21051 ends.
std::vector<uint8_t> MyShopBlocks(std::initializer_list<shopwnd::SnapshotBlock> blocks) {
    std::vector<uint8_t> bytes;
    for (const shopwnd::SnapshotBlock& block : blocks) shopwnd::AppendSnapshotBlock(bytes, block.tag, block.payload);
    return bytes;
}

// Replay snapshots are outside input: a limit block of the wrong size or a
// block running past the end is passed over.
TEST_F(UIMerchantItemMyShopWndTest, AReplaySnapshotRestoresTheLimitAndTheList) {
    const std::vector<uint8_t> limit = {0x40, 0x42, 0x0F, 0x00};  // 1,000,000
    std::vector<uint8_t> cut = MyShopBlocks({{21050, {}}, {21052, limit}});
    // Takes away two of the limit's four payload bytes, so the block claims more than is left. No
    // end block follows either.
    cut.resize(cut.size() - 2);
    // The end block makes the window read the shop list, so the cases that reach it expect one
    // item. A limit of two bytes is stepped over and the end behind it still counts. Between
    // another window's tags even a good limit is ignored.
    const MyShopSnapshotCase cases[] = {
        {"limit then end", MyShopBlocks({{21050, {}}, {21052, limit}, {21051, {}}}), 1'000'000, 1},
        {"end only", MyShopBlocks({{21050, {}}, {21051, {}}}), 0, 1},
        {"short limit", MyShopBlocks({{21050, {}}, {21052, {1, 2}}, {21051, {}}}), 0, 1},
        {"cut limit block", cut, 0, 0},
        {"another window's tags", MyShopBlocks({{21100, {}}, {21052, limit}, {21101, {}}}), 0, 0},
        {"nothing", {}, 0, 0},
    };
    for (const MyShopSnapshotCase& c : cases) {
        SCOPED_TRACE(c.name);
        GetClientState().ClearMyShopItemList();
        UIMerchantItemMyShopWnd* buying = Open(176);
        ASSERT_NE(buying, nullptr);
        // Added after the window was made, so the window does not list it yet: m_items reaches 1
        // only if the restore reads the list again.
        GetClientState().AddMyShopItem(Offer(1, 512, 4, 300));
        buying->SendMsg(nullptr, UIMerchantItemMyShopWnd::kMsgRestore, reinterpret_cast<intptr_t>(c.bytes.data()),
                        static_cast<intptr_t>(c.bytes.size()));
        EXPECT_EQ(buying->m_buyLimit, c.buyLimit);
        EXPECT_EQ(buying->m_items.size(), c.items);
        // Without this the next case could get the same window back, with the limit restored by
        // this one.
        g_windowMgr.RemoveAllWindows();
    }
    // What the window saves is the begin and end blocks of its kind.
    UIMerchantItemMyShopWnd* shop = Open(45);
    ASSERT_NE(shop, nullptr);
    // The selling kind uses 21000 and 21001, both without payload; neither a limit nor the entries
    // are saved.
    EXPECT_EQ(shop->GetSaveData(), MyShopBlocks({{21000, {}}, {21001, {}}}));
}

TEST_F(UIMerchantItemMyShopWndTest, HoverTextsNamePriceOptionsAndTheWantedCount) {
    RunInGame([&] {
        CClientState& state = GetClientState();
        ITEM_RECORD optioned = Offer(7, 512, 2, 2500);
        // A non-zero option count switches the balloon to message 2757, which names the options.
        optioned.m_optionCount = 3;
        state.AddMyShopItem(Offer(3, 501, 5, 1500));
        state.AddMyShopItem(optioned);
        UIMerchantItemMyShopWnd* shop = Open(45);
        ASSERT_NE(shop, nullptr);
        shop->OnMouseHover(50, 30);
        ASSERT_NE(GameMode().GetBalloon(), nullptr);
        EXPECT_EQ(controltest::BalloonText(*GameMode().GetBalloon()), "Potion 1,500 Zido");
        shop->OnMouseHover(50 + 32, 30);
        EXPECT_EQ(controltest::BalloonText(*GameMode().GetBalloon()), "Apple o3 2,500 Z");

        UIMerchantItemMyShopWnd* buying = Open(176);
        ASSERT_NE(buying, nullptr);
        buying->OnMouseHover(50, 30);
        // Both windows list the same shop; the buying kind adds the wanted count through message
        // 1736.
        EXPECT_EQ(controltest::BalloonText(*GameMode().GetBalloon()), "Potion 1,500 Z 5 ea");
        // A right click opens the description; a press below the title bar
        // starts no drag.
        buying->OnRBtnDown(50, 30);
        EXPECT_NE(g_windowMgr.GetWindow(12), nullptr);
        buying->OnLBtnDown(50, 30);
        EXPECT_EQ(GameMode().m_dragItemInfo.Count(), 0);
    });
}

}  // namespace
