/*
 * Exercises the panel that prepares a second set of equipment: which items it shows, which
 * requests drops, double clicks and the swap button send, and when these are refused. The fixture
 * fills the client state with bag items, worn items, a swap set and a costume swap set, whose view
 * ids all differ so that a drawn look can be traced to its source. Requests pass through the game
 * mode, so the tests that expect packets run inside RunInGameMode and compare the server's log
 * afterwards. The last test covers the equipment window that owns, hides and shows the panel.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../basic/BasicWindowTestSupport.h"
#include "app/CClientState.h"
#include "data/ItemDesc.h"
#include "mode/CGameMode.h"
#include "platform/KeyboardState.h"
#include "platform/Services.h"
#include "platform/VirtualKeys.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "ui/DragRecord.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/feature1/UISwapEquipmentWnd.h"
#include "ui/windows/item/UIEquipWnd.h"

namespace {

using basicwindowtest::BasicWindowTest;
using windowtest::M;

// Inventory and worn items of the swap panel tests.
constexpr int32_t kSwapMailIndex = 30;         // identified, wearable on the body, in the bag
constexpr int32_t kSwapUnknownIndex = 31;      // unidentified
constexpr int32_t kSwapArrowIndex = 32;        // the swap set's ammunition
constexpr int32_t kSwapBoltIndex = 33;         // ammunition in the bag
constexpr int32_t kSwapWornHatIndex = 5;       // worn on the upper and middle head (8 and 9)
constexpr int32_t kSwapWornRobeIndex = 7;      // worn on the back (2)
constexpr int32_t kSwapSetGlassesIndex = 40;   // swap set, middle head (9)
constexpr int32_t kSwapSetLowerIndex = 41;     // swap set, lower head (0)
constexpr int32_t kSwapSetCostumeIndex = 42;   // costume swap set, lower head (0)

// Builds one identified item with a count of 1; callers change these two where a test needs it.
// Bit n of wearMask stands for panel position n: 0x300 covers 8 and 9, 0x4 is 2 and 0x8000 is 15,
// the ammunition. Bag items pass location 0, worn and swap-set items repeat the mask.
ITEM_RECORD SwapTestItem(int32_t itemId, int32_t index, int32_t type, int32_t wearMask, int32_t location,
                         int32_t viewId) {
    ITEM_RECORD item;
    item.SetItemId(itemId);
    item.m_index = index;
    item.m_type = type;
    item.m_wearMask = wearMask;
    item.m_location = location;
    item.m_count = 1;
    item.m_identified = 1;
    item.m_viewId = static_cast<int16_t>(viewId);
    return item;
}

class UISwapEquipmentWndTest : public BasicWindowTest {
protected:
    UISwapEquipmentWndTest() {
        // These names and the bitmaps below must be in place before a panel is made, since the
        // panel and the windows it opens look items and pictures up by id or path.
        for (const auto& [id, name] : {std::pair{2301, "Mail"}, std::pair{2220, "Hat"}, std::pair{2502, "Robe"},
                                       std::pair{2201, "Glasses"}, std::pair{2202, "Mask"},
                                       std::pair{1750, "Arrow"}}) {
            ITEM_DESC desc;
            desc.identifiedDisplayName = name;
            desc.unidentifiedDisplayName = name;
            SetItemDesc(id, desc);
        }
        for (const char* face : {"normal", "over", "press", "disable"})
            WriteInterfaceBitmap(std::string("swap_equipment/btn_change2_") + face + ".bmp", 60, 20, 0xFF808080);
        CClientState& state = GetClientState();
        state.AddItem(SwapTestItem(2301, kSwapMailIndex, 5, 0x10, 0, 0), false);
        ITEM_RECORD unknown = SwapTestItem(2301, kSwapUnknownIndex, 5, 0x10, 0, 0);
        unknown.m_identified = 0;
        state.AddItem(unknown, false);
        ITEM_RECORD arrows = SwapTestItem(1750, kSwapArrowIndex, 10, 0x8000, 0, 0);
        arrows.m_count = 200;
        state.AddItem(arrows, false);
        // Marks the arrows by inventory index. The bolts added next share item id 1750, so the
        // index is all that tells the two stacks apart.
        state.SetSwapExtraEquipIndex(kSwapArrowIndex);
        state.AddItem(SwapTestItem(1750, kSwapBoltIndex, 10, 0x8000, 0, 0), false);
        // One item fills two slots: the same record is set at 8 and 9, as its mask 0x300 covers
        // both.
        const ITEM_RECORD hat = SwapTestItem(2220, kSwapWornHatIndex, 5, 0x300, 0x300, 17);
        state.SetEquipItem(8, hat);
        state.SetEquipItem(9, hat);
        state.SetEquipItem(2, SwapTestItem(2502, kSwapWornRobeIndex, 5, 0x4, 0x4, 77));
        state.PutSwapEquipItemForLocation(SwapTestItem(2201, kSwapSetGlassesIndex, 5, 0x200, 0x200, 55));
        state.PutSwapEquipItemForLocation(SwapTestItem(2202, kSwapSetLowerIndex, 5, 0x1, 0x1, 66));
        // Uses the same position 0 as the lower headgear above but goes into the costume set; view
        // id 88 against 66 shows which set was read.
        state.PutSwapCostumeItemForLocation(SwapTestItem(2202, kSwapSetCostumeIndex, 5, 0x1, 0x1, 88));
        g_windowMgr.TakePendingChatLines();
    }
    ~UISwapEquipmentWndTest() override {
        // The keyboard state is shared by the whole process, so Ctrl is released here in case a
        // test ended early while holding it.
        platform::GetKeyboardState().SetKeyHeld(platform::VK_CONTROL, false);
        ClearItemDescs();
    }

    // Sets the mode before Create, so the panel is built for the right set. The caller owns the
    // panel and has to let it go before the fixture ends.
    static std::unique_ptr<UISwapEquipmentWnd> MakePanel(int32_t mode) {
        auto panel = std::make_unique<UISwapEquipmentWnd>();
        panel->m_mode = mode;
        panel->Create(UISwapEquipmentWnd::kWidth, UISwapEquipmentWnd::kHeight);
        return panel;
    }

    // Delivers a drag record as if the item had been released at (140, 90), between the columns
    // and below the ammunition box. The target position therefore follows from the item and not
    // from the drop point. The third value of the record keeps its default.
    static void Drop(UISwapEquipmentWnd& panel, int32_t source, int32_t index, int32_t aux) {
        DragRecord drag;
        drag.values[0] = source;
        drag.values[1] = index;
        drag.values[3] = aux;
        panel.OnDrop(140, 90, &drag);
    }

    // Returns everything sent since the test began; unlike a queue it is not emptied by reading.
    std::vector<std::vector<uint8_t>> Sent() { return m_server.SentPackets(); }

    // Declared before m_clockService, which keeps a pointer to it and must be destroyed first.
    testkit::ManualClock m_clock{10'000'000, 5000};
    testkit::ScopedServices m_clockService{platform::Services{.clock = &m_clock}};
};

TEST_F(UISwapEquipmentWndTest, PointsMapToTheColumnsAndTheAmmunitionBox) {
    auto* panel = new UISwapEquipmentWnd();
    panel->Create(UISwapEquipmentWnd::kWidth, UISwapEquipmentWnd::kHeight);
    struct Case {
        int32_t x;
        int32_t y;
        int32_t position;
    };
    // Rows are 26 pixels high from y 22 on, five to a column. In the left column y 47 gives (47 -
    // 22) / 26 = 0, position 8; y 48 gives row 1, position 0; y 151 gives row 4, position 3; y 152
    // is past the end. At the right, y 100 gives row 3, position 6. The ammunition box between the
    // columns answers 15, and -1 means no position.
    const Case cases[] = {
        {6, 22, 8},     {105, 47, 8},    {6, 48, 0},     {50, 151, 3},   {5, 30, -1},   {50, 21, -1},
        {50, 152, -1},  {106, 30, -1},   {112, 30, -1},  {113, 30, 15},  {169, 52, 15}, {113, 27, -1},
        {113, 53, -1},  {140, 100, -1},  {170, 22, 9},   {170, 48, 4},   {273, 151, 7}, {274, 30, -1},
        {200, 100, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(panel->PositionAt(c.x, c.y), c.position) << "(" << c.x << ", " << c.y << ")";
    delete panel;
}

TEST_F(UISwapEquipmentWndTest, TheDrawnLookTakesTheSwapSetBeforeTheWornItems) {
    auto* panel = new UISwapEquipmentWnd();
    panel->m_mode = UISwapEquipmentWnd::kNormalMode;
    panel->Create(UISwapEquipmentWnd::kWidth, UISwapEquipmentWnd::kHeight);
    // The view ids are worked out anew during each draw, so every change of the set or the mode
    // below is followed by another OnDraw.
    panel->OnDraw();
    // Lower head from the swap set; the worn hat covers 8 and 9 but the swap
    // set holds 9, so it is not shown at 8 either; the worn robe is shown.
    EXPECT_EQ(panel->m_bottomViewId, 66);
    EXPECT_EQ(panel->m_topViewId, 0);
    EXPECT_EQ(panel->m_middleViewId, 55);
    EXPECT_EQ(panel->m_robeViewId, 77);

    // Without the swap glasses the worn hat shows greyed at 8 and 9.
    GetClientState().ClearSwapEquipItems();
    panel->OnDraw();
    EXPECT_EQ(panel->m_bottomViewId, 0);
    EXPECT_EQ(panel->m_topViewId, 17);
    EXPECT_EQ(panel->m_middleViewId, 17);

    // The costume panel reads the costume set.
    panel->m_mode = UISwapEquipmentWnd::kCostumeMode;
    panel->OnDraw();
    // The costume set survived the clearing of the normal swap set, which shows that they are
    // stored apart. The worn robe is not used as a fallback in this mode.
    EXPECT_EQ(panel->m_bottomViewId, 88);
    EXPECT_EQ(panel->m_robeViewId, 0);
    delete panel;
}

TEST_F(UISwapEquipmentWndTest, DropsBecomeSwapSetRequests) {
    RunInGameMode([&] {
        auto panel = MakePanel(UISwapEquipmentWnd::kNormalMode);
        // An identified wearable item from the bag: 0x0A97 with index and mask.
        Drop(*panel, 1, kSwapMailIndex, 0);
        // Unidentified: dropped silently.
        Drop(*panel, 1, kSwapUnknownIndex, 0);
        // A worn item dragged from the equipment window is exchanged alone.
        Drop(*panel, 2, kSwapWornRobeIndex, 2);
        // Ammunition goes through message 302 whatever its state.
        Drop(*panel, 1, kSwapBoltIndex, 0);
    });
    // Four drops leave three packets. Each begins with its id, low byte first, then the index in
    // two bytes; 0x0A97 adds the wear mask in four bytes, so 0x8000 appears as 0x00, 0x80, 0, 0.
    // The worn robe goes out as 0x0ACE, which has no mask.
    const std::vector<std::vector<uint8_t>> expected = {
        {0x97, 0x0A, kSwapMailIndex, 0, 0x10, 0, 0, 0},
        {0xCE, 0x0A, kSwapWornRobeIndex, 0},
        {0x97, 0x0A, kSwapBoltIndex, 0, 0x00, 0x80, 0, 0},
    };
    EXPECT_EQ(Sent(), expected);
}

TEST_F(UISwapEquipmentWndTest, DoubleClicksTakeOutOrWithCtrlExchangeOneItem) {
    RunInGameMode([&] {
        auto panel = MakePanel(UISwapEquipmentWnd::kNormalMode);
        panel->OnLBtnDblClk(200, 30);  // position 9: the glasses
        platform::GetKeyboardState().SetKeyHeld(platform::VK_CONTROL, true);
        panel->OnLBtnDblClk(50, 60);  // position 0: the lower headgear
        // Ctrl must be up again before the costume click, or that click would ask for an exchange
        // instead of a removal.
        platform::GetKeyboardState().SetKeyHeld(platform::VK_CONTROL, false);
        panel->OnLBtnDblClk(50, 140);  // position 3: empty
        auto costume = MakePanel(UISwapEquipmentWnd::kCostumeMode);
        costume->OnLBtnDblClk(50, 60);  // the costume set's position 0
        costume->OnLBtnDblClk(113, 30);  // no ammunition in the costume set
    });
    // Five double clicks leave three packets: 0x0A99 takes an item out of its set, 0x0ACE is the
    // Ctrl exchange, and the empty position and the costume panel's ammunition box send nothing.
    const std::vector<std::vector<uint8_t>> expected = {
        {0x99, 0x0A, kSwapSetGlassesIndex, 0},
        {0xCE, 0x0A, kSwapSetLowerIndex, 0},
        {0x99, 0x0A, kSwapSetCostumeIndex, 0},
    };
    EXPECT_EQ(Sent(), expected);
}

TEST_F(UISwapEquipmentWndTest, TheAmmunitionIsDescribedOnlyInTheNormalPanel) {
    // The costume panel is tried first, while no item window exists; after the normal panel has
    // opened one, the null check could not hold.
    auto costume = MakePanel(UISwapEquipmentWnd::kCostumeMode);
    costume->OnRBtnDown(113, 30);
    EXPECT_EQ(g_windowMgr.GetWindow(UIFrameWnd::kItemInfoWnd), nullptr);
    auto normal = MakePanel(UISwapEquipmentWnd::kNormalMode);
    normal->OnRBtnDown(113, 30);
    EXPECT_NE(g_windowMgr.GetWindow(UIFrameWnd::kItemInfoWnd), nullptr);
}

// The whole-set exchange and the game mode's swap-set messages share their
// refusals, checked in a fixed order.
TEST_F(UISwapEquipmentWndTest, RefusalsComeInOrderAsRedChatLines) {
    struct Case {
        const char* what;
        std::vector<int32_t> openWindows;
        bool dead;
        int32_t message;
    };
    // Each case sets up more than one reason where the order matters. Window 31 wins over death,
    // death over window 22, and 22 over 295; 33 gives the same message as 22, and 295 is reported
    // only when nothing else applies.
    const Case cases[] = {
        {"trade open", {31, 22}, true, 3001},
        {"dead", {22, 295}, true, 2999},
        {"shop open", {22, 295}, false, 3002},
        {"storage open", {33}, false, 3002},
        {"refining open", {295}, false, 3003},
    };
    for (const Case& c : cases) {
        // Lives outside the lambda because an ASSERT inside it leaves only the lambda. The list is
        // then still empty, and the size check below stops the test.
        std::vector<UIWindowMgr::PendingChatLine> lines;
        RunInGameMode([&] {
            auto* mode = dynamic_cast<CGameMode*>(g_modeHost.GetCurrentMode());
            ASSERT_NE(mode, nullptr);
            for (int32_t id : c.openWindows) ASSERT_NE(g_windowMgr.MakeWindow(id), nullptr) << id;
            mode->m_playerDead = c.dead ? 1 : 0;
            // Throws away any lines caused by opening the windows, so exactly the three refusals
            // remain to be counted.
            g_windowMgr.TakePendingChatLines();
            auto panel = MakePanel(UISwapEquipmentWnd::kNormalMode);
            // The same refusal is provoked three ways: by the swap button and by messages 302 and
            // 303 sent straight to the game mode. Each must add one chat line.
            panel->SendMsg(nullptr, kWndMsgCommand, UISwapEquipmentWnd::kSwapButtonId);
            mode->SendMsg(302, kSwapMailIndex, 0x10, 0, 0);
            mode->SendMsg(303, 9, 0, 0, 0);
            lines = g_windowMgr.TakePendingChatLines();
            // Closes this case's windows, as one left open would decide the outcome of the next
            // case.
            g_windowMgr.RemoveAllWindows();
        });
        ASSERT_EQ(lines.size(), 3u) << c.what;
        for (const UIWindowMgr::PendingChatLine& line : lines) {
            EXPECT_EQ(line.text, M(c.message)) << c.what;
            // Red sits in the lowest byte of this colour value.
            EXPECT_EQ(line.colour, 0x0000FFu) << c.what;
        }
        // None of the swap-set requests (0x0A97, 0x0A99, 0x0A9C) left.
        for (const std::vector<uint8_t>& packet : Sent()) {
            ASSERT_GE(packet.size(), 2u);
            // Joins the first two bytes with the low one first: 0x97, 0x0A becomes 0x0A97. Other
            // packets may be in the log, so only these ids are ruled out.
            const int32_t id = packet[0] | (packet[1] << 8);
            EXPECT_TRUE(id != 0x0A97 && id != 0x0A99 && id != 0x0A9C) << c.what << " sent " << id;
        }
    }
}

TEST_F(UISwapEquipmentWndTest, TheSwapButtonGreysForTenSecondsButStillAsks) {
    RunInGameMode([&] {
        auto* mode = dynamic_cast<CGameMode*>(g_modeHost.GetCurrentMode());
        ASSERT_NE(mode, nullptr);
        auto* panel = new UISwapEquipmentWnd();
        panel->m_mode = UISwapEquipmentWnd::kNormalMode;
        panel->Create(UISwapEquipmentWnd::kWidth, UISwapEquipmentWnd::kHeight);
        UISwapBitmapButton* button = panel->m_swapButton;
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->m_id, 493);
        EXPECT_EQ(button->m_x, 81);
        EXPECT_EQ(button->m_y, 155);
        EXPECT_EQ(button->m_caption, M(3111));

        panel->SendMsg(nullptr, kWndMsgCommand, UISwapEquipmentWnd::kSwapButtonId);
        // The button chooses its bitmaps and caption colour while drawing, so it has to be drawn
        // after each click or clock step before they are checked.
        button->OnDraw();
        EXPECT_NE(button->m_normalBitmap.find("btn_change2_disable.bmp"), std::string::npos);
        EXPECT_NE(button->m_pressedBitmap.find("btn_change2_disable.bmp"), std::string::npos);
        EXPECT_EQ(button->m_captionColour, 0x969696u);
        // A click within the pause still reaches the game mode, which refuses it.
        m_clock.AdvanceMilliseconds(9999);
        panel->SendMsg(nullptr, kWndMsgCommand, UISwapEquipmentWnd::kSwapButtonId);
        button->OnDraw();
        EXPECT_EQ(button->m_captionColour, 0x969696u);
        // This completes 10,000 ms since the first click. The button is normal again, so the
        // refused click at 9,999 ms did not start the pause afresh.
        m_clock.AdvanceMilliseconds(1);
        button->OnDraw();
        EXPECT_NE(button->m_normalBitmap.find("btn_change2_normal.bmp"), std::string::npos);
        EXPECT_NE(button->m_hoverBitmap.find("btn_change2_over.bmp"), std::string::npos);
        EXPECT_EQ(button->m_captionColour, 0x172842u);
        delete panel;
    });
    // Two clicks, one packet: the second ended in a chat line instead of a request.
    const std::vector<std::vector<uint8_t>> expected = {{0x9C, 0x0A}};
    EXPECT_EQ(Sent(), expected);
    EXPECT_EQ(g_windowMgr.TakePendingChatLines().size(), 1u);  // the game mode's wait notice
}

TEST_F(UISwapEquipmentWndTest, TheEquipmentWindowTogglesThePanelAndItsTabSetsTheMode) {
    // A static flag that outlives the window, so it is cleared here and again at the end to keep
    // other tests from starting with an open panel.
    UIEquipWnd::s_swapPanelOpen = false;
    auto* equip = dynamic_cast<UIEquipWnd*>(g_windowMgr.MakeWindow(UIEquipWnd::kWindowId));
    ASSERT_NE(equip, nullptr);
    EXPECT_EQ(equip->m_height, 187);
    equip->SendMsg(nullptr, kWndMsgCommand, UIEquipWnd::kSwapToggleId);
    EXPECT_EQ(equip->m_height, 20 + 325);  // the window grows to hold the panel
    UISwapEquipmentWnd* panel = equip->m_swapPanel;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_width, 280);
    EXPECT_EQ(panel->m_height, 179);
    EXPECT_EQ(panel->m_x, 0);
    EXPECT_EQ(panel->m_y, 167);
    EXPECT_EQ(panel->m_mode, UISwapEquipmentWnd::kNormalMode);
    EXPECT_TRUE(UIEquipWnd::s_swapPanelOpen);

    // The equipment window passes its tab on to the panel, which switches its mode without being
    // created again.
    equip->SendMsg(nullptr, UIEquipWnd::kMsgTabChanged, UIEquipWnd::kCostumeTab);
    EXPECT_EQ(panel->m_mode, UISwapEquipmentWnd::kCostumeMode);

    // The panel's close button hides it through the equipment window.
    panel->SendMsg(nullptr, kWndMsgCommand, UISwapEquipmentWnd::kCloseId);
    // Hiding moves the panel far outside the window instead of deleting it, which is why the next
    // toggle brings back the same object at its old place.
    EXPECT_EQ(panel->m_x, -1000);
    EXPECT_EQ(panel->m_y, -1000);
    EXPECT_FALSE(UIEquipWnd::s_swapPanelOpen);
    EXPECT_EQ(equip->m_height, 187);
    equip->SendMsg(nullptr, kWndMsgCommand, UIEquipWnd::kSwapToggleId);
    EXPECT_EQ(equip->m_swapPanel, panel);
    EXPECT_EQ(panel->m_y, 167);
    UIEquipWnd::s_swapPanelOpen = false;
}

}  // namespace
