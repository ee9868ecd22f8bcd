/*
 * Exercises the signs hung over chat rooms and shops: their text, what a click on them sends, how
 * they are drawn and which cursor they set. The fixture makes a recording game mode the live one,
 * so requests end up in its list, while messages to other windows are read back from the log of
 * the recording windows. Signs are built through two helpers that also hand them to the global
 * window manager. Client state and window manager are shared by the whole process, so the fixture
 * resets the state around each test and the table loops remove the windows after each row.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "mode/CGameMode.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ControlTestSupport.h"
#include "ui/controls/UIActorTitle.h"
#include "ui/controls/UIStaticText.h"

namespace {

using controltest::ControlTest;
using controltest::kKey;

// A game mode that records the requests it is sent as "message value".
class RequestRecordingMode : public CGameMode {
public:
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t /*value2*/, intptr_t /*value3*/,
                     intptr_t /*value4*/) override {
        // Only the first value is kept, so an expected entry such as "84 42" says nothing about
        // values two to four.
        requests.push_back(std::to_string(message) + " " + std::to_string(value1));
        return 0;
    }
    std::vector<std::string> requests;
};

// Ids the tests open as recording windows. In the click table below, 177 holds back the opening
// request of a vending sign and 44 that of a buying sign.
constexpr int32_t kPasswordWnd = 29;
constexpr int32_t kMerchantPurchaseWnd = 44;
constexpr int32_t kMerchantShopWnd = 177;

class UIActorTitleTest : public ControlTest {
protected:
    UIActorTitleTest() {
        ResetClientStateForTests();
        SetLiveGameMode(&m_mode);
    }
    ~UIActorTitleTest() override {
        // The destructor body runs before m_mode is destroyed, so the live mode pointer is cleared
        // while its target still exists.
        SetLiveGameMode(nullptr);
        ResetClientStateForTests();
    }

    // A sign of 140 x 34 placed behind the other windows at (100, 100).
    template <typename Sign>
    Sign& AddSign(Sign* sign) {
        sign->Create(140, 34);
        sign->Move(100, 100);
        // The manager gets the raw pointer and the tests do not delete it themselves; the returned
        // reference is not used after RemoveAllWindows.
        g_windowMgr.AddWindowAtBack(sign);
        return *sign;
    }

    UIChatRoomTitle& AddRoom(const ChatRoomInfo& room) {
        UIChatRoomTitle& sign = AddSign(new UIChatRoomTitle());
        // The room travels as a pointer inside an integer. Some callers pass a temporary that is
        // gone when their statement ends and draw the sign later, so the sign must not depend on
        // that pointer after this call.
        sign.SendMsg(nullptr, UIChatRoomTitle::kMsgSetRoom, reinterpret_cast<intptr_t>(&room), 0, 0, 0);
        return sign;
    }

    // A buyingShop of 0 makes a vending sign and 1 a buying sign. The ownerId comes back as the
    // value of the opening request, for example 42 in "84 42" or "272 42".
    UIMerchantShopTitle& AddShop(int32_t buyingShop, int32_t ownerId) {
        UIMerchantShopTitle& sign = AddSign(new UIMerchantShopTitle(buyingShop));
        sign.SendMsg(nullptr, UIMerchantShopTitle::kMsgSetOwner, ownerId, 0, 0, 0);
        sign.SendMsg(nullptr, UIMerchantShopTitle::kMsgSetTitle, reinterpret_cast<intptr_t>("apples"), 0, 0, 0);
        return sign;
    }

    // The messages the recording window `id` received as "message a".
    std::vector<std::string> Messages(int32_t id) const {
        std::vector<std::string> found;
        for (const testkit::ReceivedWindowMessage& m : m_windows.log.messages) {
            if (m.windowId == id) found.push_back(std::to_string(m.message) + " " + std::to_string(m.values[0]));
        }
        return found;
    }

    RequestRecordingMode m_mode;
};

TEST_F(UIActorTitleTest, ChatRoomTitleLineCutsAtTheCarriageReturnAndDropsCountsForTitleOnlyRooms) {
    struct Case {
        ChatRoomInfo room;
        std::string line;
    };
    // The third and fourth room fields are the counts in brackets. A title that starts with the
    // carriage return leaves an empty name, hence the line " (1/2)" with its leading space; type 3
    // shows the name alone.
    const std::vector<Case> cases = {
        {{"trade", 1, 3, 20, 7}, "trade (3/20)"},
        {{"trade\rhidden part", 0, 1, 2, 7}, "trade (1/2)"},
        {{"\rall hidden", 1, 1, 2, 7}, " (1/2)"},
        {{"event\rhidden", 3, 4, 9, 7}, "event"},
    };
    for (const Case& c : cases) {
        UIChatRoomTitle& sign = AddRoom(c.room);
        ASSERT_NE(sign.m_textCtrl, nullptr);
        EXPECT_EQ(sign.m_textCtrl->GetText(), c.line) << c.room.title;
        EXPECT_EQ(sign.m_title.find('\r'), std::string::npos);
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UIActorTitleTest, ChatRoomDoubleClickAsksByRoomType) {
    struct Case {
        int32_t roomType;
        std::vector<std::string> passwordMessages;
        std::vector<std::string> requests;
    };
    // The 7 is the last field of the room. Type 0 sends it to the password window, types 1 and 2
    // send it to the mode, and type 3 sends nothing.
    const std::vector<Case> cases = {
        {0, {"47 7"}, {}},
        {1, {}, {"45 7"}},
        {2, {}, {"45 7"}},
        {3, {}, {}},
    };
    for (const Case& c : cases) {
        m_windows.log.messages.clear();
        m_mode.requests.clear();
        // Opened before the double click so that there is a window to receive message 47, and at
        // (500, 500) to keep it clear of the sign.
        m_windows.Open(kPasswordWnd, 500, 500, 10, 10);
        AddRoom({"room", c.roomType, 1, 5, 7}).OnLBtnDblClk(50, 10);
        EXPECT_EQ(Messages(kPasswordWnd), c.passwordMessages) << c.roomType;
        EXPECT_EQ(m_mode.requests, c.requests) << c.roomType;
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UIActorTitleTest, ShopSignClicksFollowTheOneClickOptionAndTheOpenShopWindows) {
    struct Case {
        const char* name;
        int32_t buyingShop;
        uint8_t oneClick;
        int32_t openWindow;  // 0 for none
        std::vector<std::string> afterClick;
        std::vector<std::string> afterDoubleClick;
        std::vector<std::string> afterRightClick;
    };
    // Requests pile up over the three clicks of a row, so each list repeats the one before it.
    // With the option on, a vending sign sends "84 42" on the press, again on the double click,
    // and then "245 0" on the right click. An open window of its own kind stops the opening
    // requests but not the "245 0".
    const std::vector<Case> cases = {
        {"vending, option off", 0, 0, 0, {}, {"84 42"}, {"84 42"}},
        {"buying, option off", 1, 0, 0, {}, {"272 42"}, {"272 42"}},
        {"vending, option on", 0, 1, 0, {"84 42"}, {"84 42", "84 42"}, {"84 42", "84 42", "245 0"}},
        {"vending, its window open", 0, 1, kMerchantShopWnd, {}, {}, {"245 0"}},
        {"vending, purchase window open", 0, 0, kMerchantPurchaseWnd, {}, {"84 42"}, {"84 42"}},
        {"buying, its window open", 1, 0, kMerchantPurchaseWnd, {}, {}, {}},
    };
    for (const Case& c : cases) {
        m_mode.requests.clear();
        GetClientState().m_oneClickShopOption = c.oneClick;
        if (c.openWindow != 0) m_windows.Open(c.openWindow, 500, 500, 10, 10);
        UIMerchantShopTitle& sign = AddShop(c.buyingShop, 42);
        sign.OnLBtnDown(50, 10);
        EXPECT_EQ(m_mode.requests, c.afterClick) << c.name;
        sign.OnLBtnDblClk(50, 10);
        EXPECT_EQ(m_mode.requests, c.afterDoubleClick) << c.name;
        sign.OnRBtnDown(50, 10);
        EXPECT_EQ(m_mode.requests, c.afterRightClick) << c.name;
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UIActorTitleTest, RoutedPressOnABackSignOpensTheShopWithTheOptionOn) {
    GetClientState().m_oneClickShopOption = 1;
    AddShop(1, 42);
    // The sign covers x 100 to 239 and y 100 to 133, so this screen point is (50, 10) inside it.
    // Unlike the tests that call the handlers directly, this one also relies on the window manager
    // finding the sign.
    Click(150, 110);
    EXPECT_EQ(m_mode.requests, (std::vector<std::string>{"272 42"}));
    Click(10, 10);  // outside the sign
    EXPECT_EQ(m_mode.requests.size(), 1u);
}

TEST_F(UIActorTitleTest, ShopRightClickWithTheOptionOnEmptiesTheBrowsedShopLists) {
    CClientState& state = GetClientState();
    // One entry in each list, so that emptying them can be told from their having been empty at
    // the start.
    state.m_merchantShopItemList.emplace_back();
    state.m_merchantPurchaseItemList.emplace_back();
    UIMerchantShopTitle& sign = AddShop(0, 42);
    sign.OnRBtnDown(50, 10);  // option off: the lists stay
    EXPECT_EQ(state.m_merchantShopItemList.size(), 1u);
    state.m_oneClickShopOption = 1;
    sign.OnRBtnDown(50, 10);
    EXPECT_TRUE(state.m_merchantShopItemList.empty());
    EXPECT_TRUE(state.m_merchantPurchaseItemList.empty());
}

TEST_F(UIActorTitleTest, ShopTitleCutsAtTheCarriageReturn) {
    UIMerchantShopTitle& sign = AddShop(0, 42);
    // Replaces the "apples" set by AddShop; the 2 passed after the text is the font style checked
    // below.
    sign.SendMsg(nullptr, UIMerchantShopTitle::kMsgSetTitle, reinterpret_cast<intptr_t>("cheap\rrest"), 2, 0, 0);
    EXPECT_EQ(sign.m_textCtrl->GetText(), "cheap");
    EXPECT_EQ(sign.m_fontStyle, 2);
    EXPECT_EQ(sign.m_id, UIMerchantShopTitle::kWindowId);
}

// The own shop is light yellow (0x7DFAFF is a GDI colour: blue 0x7D), others white.
TEST_F(UIActorTitleTest, OwnShopSignIsLightYellowOthersWhite) {
    WriteInterfaceBitmap("shop.bmp", 10, 10, 0xFF2060A0);
    // Matches the owner of the first sign only, which makes that one the player's own shop.
    GetClientState().m_aid = 42;
    UIMerchantShopTitle& own = AddShop(0, 42);
    UIMerchantShopTitle& other = AddShop(0, 43);
    Draw(own);
    Draw(other);
    EXPECT_EQ(Pixel(own, 70, 20) & 0xFFFFFF, 0xFFFA7Du);
    EXPECT_EQ(Pixel(other, 70, 20) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(Pixel(own, 5, 5), 0xFF2060A0u);  // the shop icon
    EXPECT_EQ(Pixel(own, 70, 33), kKey);       // the 6 rows under the box stay clear
}

TEST_F(UIActorTitleTest, ChatRoomSignDrawsTheLockForPrivateRoomsAndTheOpenDoorOtherwise) {
    WriteInterfaceBitmap("chat_open.bmp", 10, 10, 0xFF20C020);
    WriteInterfaceBitmap("chat_close.bmp", 10, 10, 0xFFC02020);
    WriteInterfaceBitmap("sysbox_arr_l.bmp", 8, 6, 0xFF0000C0);
    UIChatRoomTitle& privateRoom = AddRoom({"a", 0, 1, 2, 1});
    UIChatRoomTitle& publicRoom = AddRoom({"b", 1, 1, 2, 2});
    Draw(privateRoom);
    Draw(publicRoom);
    EXPECT_EQ(Pixel(privateRoom, 5, 5), 0xFFC02020u);
    EXPECT_EQ(Pixel(publicRoom, 5, 5), 0xFF20C020u);
    // The pointer is 8 x 6 in a sign of 140 x 34, so it covers x 66 to 73 and y 28 to 33.
    EXPECT_EQ(Pixel(publicRoom, 70, 31), 0xFF0000C0u);  // the pointer, centred at the bottom
    EXPECT_EQ(Pixel(publicRoom, 70, 20), kKey);
}

TEST_F(UIActorTitleTest, SignsSetThePointingCursorInsideOnly) {
    UIChatRoomTitle& room = AddRoom({"a", 1, 1, 2, 1});
    UIMerchantShopTitle& shop = AddShop(0, 42);
    std::vector<std::string> cursors;
    testkit::RunInMode(MODE_GAME, [&] {
        for (UIWindow* sign : std::vector<UIWindow*>{&room, &shop}) {
            // For each sign the points alternate between pointing (2) and plain (0). An x equal to
            // the width, 140, is already outside, while a y equal to the height, 34, still counts
            // as inside.
            for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {140, 10}, {139, 34}, {5, 35}}) {
                sign->OnSetCursor(x, y);
                cursors.push_back(std::to_string(g_modeHost.GetCurrentMode()->GetCursorType()));
            }
        }
    });
    EXPECT_EQ(cursors, (std::vector<std::string>{"2", "0", "2", "0", "2", "0", "2", "0"}));
}

}  // namespace
