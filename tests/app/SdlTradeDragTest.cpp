// Dragging an item into the trade window through the real input path: SDL's
// event queue, the SDL event pump, the window procedure, the mouse object,
// the window manager and the game mode's frame input, which drops the drag
// where the button comes up.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SdlEventQueue.h"
#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "app/MainWindow.h"
#include "mode/CGameMode.h"
#include "platform/native/SdlEventPump.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/windows/basic/TradeWindowTestSupport.h"
#include "ui/windows/basic/UIExchangeWnd.h"
#include "ui/windows/item/UIItemDropCntWnd.h"

namespace {

constexpr int32_t kInventorySource = 1;
constexpr int32_t kTonicIndex = 2;
constexpr int32_t kTonicId = 501;
constexpr int32_t kTonicCount = 10;
constexpr uint16_t kTradeAddRequest = 0x00E8;
// Where the drags start: a point of the 800 x 600 screen that no window covers.
constexpr int32_t kPressX = 790;
constexpr int32_t kPressY = 590;

// The real game mode, its frame input reachable by the test.
class SdlTradeGameMode final : public CGameMode {
public:
    explicit SdlTradeGameMode(std::function<void(SdlTradeGameMode&)> body) : m_body(std::move(body)) {}

    void OnInit(const char* /*worldName*/) override {}
    void OnExit() override {}
    int Run() override {
        m_body(*this);
        g_modeHost.Switch(-1, "");
        return 0;
    }
    // One frame's input: the window messages, then the mouse for the windows
    // and the drop of a drag.
    void InputFrame() {
        PumpWindowMessages();
        ProcessFrameInput();
    }

private:
    std::function<void(SdlTradeGameMode&)> m_body;
};

// The trade windows on an 800 x 600 screen, the input read from SDL's event
// queue (events only, no video) by the real event pump.
class SdlTradeDragTest : public tradewndtest::TradeWindowTest {
protected:
    SdlTradeDragTest() {
        EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SetMainEventPump(&m_sdlPump);
        GetClientState().AddItem(Item(kTonicIndex, kTonicId, 0, kTonicCount), false);
    }
    ~SdlTradeDragTest() override {
        SetMainEventPump(&m_pump);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    void RunGame(const std::function<void(SdlTradeGameMode&)>& body) {
        g_modeHost.SetModeFactory([&](int type) -> std::unique_ptr<CMode> {
            if (type != MODE_GAME) return nullptr;
            return std::make_unique<SdlTradeGameMode>(body);
        });
        g_modeHost.Run(MODE_GAME, "");
        g_modeHost.Reset();
        g_modeHost.SetModeFactory({});
    }

    // The drag of the tonics, as a press on the inventory starts it (the
    // press is made where no window lies), then the pointer moved to (x, y).
    static void StartDraggingTonicsTo(SdlTradeGameMode& game, int32_t x, int32_t y) {
        sdlinput::PushMotion(kPressX, kPressY);
        sdlinput::PushLeftButton(SDL_MOUSEBUTTONDOWN, kPressX, kPressY);
        game.InputFrame();
        game.BeginItemDrag(kInventorySource, GetClientState().GetItemByIndex(kTonicIndex), kTonicCount, -1);
        sdlinput::PushMotion(x, y);
        game.InputFrame();
    }
    // Then the button released there.
    static void DragTonicsTo(SdlTradeGameMode& game, int32_t x, int32_t y) {
        StartDraggingTonicsTo(game, x, y);
        sdlinput::PushLeftButton(SDL_MOUSEBUTTONUP, x, y);
        game.InputFrame();
    }
    // Opens the trade window; (x, y) gets its top left corner on the screen.
    static UIExchangeWnd* OpenTradeWindow(int32_t& x, int32_t& y) {
        auto* trade = dynamic_cast<UIExchangeWnd*>(g_windowMgr.MakeWindow(UIExchangeWnd::kWindowId));
        EXPECT_NE(trade, nullptr);
        if (trade != nullptr) trade->GetGlobalCoor(x, y);
        return trade;
    }
    // The trade's add requests the server got, as (index, amount).
    std::vector<std::pair<int32_t, int32_t>> AddRequests() {
        std::vector<std::pair<int32_t, int32_t>> requests;
        for (const std::vector<uint8_t>& packet : PacketsWithId(kTradeAddRequest)) {
            if (packet.size() < 8) continue;
            requests.emplace_back(packet[2] | packet[3] << 8,
                                  packet[4] | packet[5] << 8 | packet[6] << 16 | packet[7] << 24);
        }
        return requests;
    }

    platform::SdlEventPump m_sdlPump;
};

// A stack dropped on the trade window asks how many; a click into the count
// field keeps that question open and its field focused, and Enter then
// offers the count.
TEST_F(SdlTradeDragTest, AClickIntoTheCountFieldKeepsTheCountWindowForTheKeys) {
    RunGame([&](SdlTradeGameMode& game) {
        int32_t tradeX = 0;
        int32_t tradeY = 0;
        ASSERT_NE(OpenTradeWindow(tradeX, tradeY), nullptr);
        DragTonicsTo(game, tradeX + 100, tradeY + 100);
        auto* count = dynamic_cast<UIItemDropCntWnd*>(g_windowMgr.GetWindow(UIItemDropCntWnd::kWindowId));
        ASSERT_NE(count, nullptr);
        ASSERT_EQ(count->m_isShown, 1);
        ASSERT_NE(count->m_countEdit, nullptr);

        int32_t editX = 0;
        int32_t editY = 0;
        count->m_countEdit->GetGlobalCoor(editX, editY);
        sdlinput::PushMotion(editX + 10, editY + 5);
        sdlinput::PushLeftButton(SDL_MOUSEBUTTONDOWN, editX + 10, editY + 5);
        sdlinput::PushLeftButton(SDL_MOUSEBUTTONUP, editX + 10, editY + 5);
        for (int frame = 0; frame < 3; ++frame) game.InputFrame();
        EXPECT_EQ(count->m_isShown, 1) << "the click closed the count window";
        EXPECT_EQ(g_windowMgr.GetFocusEdit(), count->m_countEdit);
        EXPECT_TRUE(game.IsDragging());

        sdlinput::PushKeyPress(SDL_SCANCODE_RETURN);
        for (int frame = 0; frame < 3; ++frame) game.InputFrame();
        EXPECT_EQ(count->m_isShown, 0);
        EXPECT_FALSE(game.IsDragging());
    });
    EXPECT_EQ(AddRequests(), (std::vector<std::pair<int32_t, int32_t>>{{kTonicIndex, kTonicCount}}));
}

// A line that arrives while the tonics are dragged shows the chat window but
// leaves it below the trade window, which takes the drop.
TEST_F(SdlTradeDragTest, AChatLineDuringTheDragLeavesTheDropToTheTradeWindow) {
    itemwndtest::ChatLineCatcher& chat = CatchChatLines();
    RunGame([&](SdlTradeGameMode& game) {
        int32_t tradeX = 0;
        int32_t tradeY = 0;
        ASSERT_NE(OpenTradeWindow(tradeX, tradeY), nullptr);
        // The chat window lies under the trade window's lower rows.
        chat.Resize(400, 120);
        chat.Move(tradeX + 20, tradeY + 200);
        const int32_t dropX = tradeX + 100;
        const int32_t dropY = tradeY + 250;

        StartDraggingTonicsTo(game, dropX, dropY);
        g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, "");
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, "a notice", 0xFFFF);
        EXPECT_EQ(chat.m_isShown, 1);
        sdlinput::PushLeftButton(SDL_MOUSEBUTTONUP, dropX, dropY);
        game.InputFrame();

        auto* count = dynamic_cast<UIItemDropCntWnd*>(g_windowMgr.GetWindow(UIItemDropCntWnd::kWindowId));
        ASSERT_NE(count, nullptr) << "the drop did not reach the trade window";
        EXPECT_EQ(count->m_isShown, 1);
    });
    EXPECT_EQ(chat.lines, (std::vector<std::string>{"a notice"}));
}

}  // namespace
