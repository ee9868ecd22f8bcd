/*
 * Drives the roulette board together with the CRoulletteMgr singleton that holds its stage, coin
 * counters, spin and waiting prize. Tests write that state straight into the manager, open or draw
 * the board, and check button positions, pixels, chat notices and the packets sent. The manager
 * must exist before a board opens and is destroyed after the windows are gone. Time comes from a
 * manual clock, so a spin advances only as far as a test moves it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "../basic/BasicWindowTestSupport.h"
#include "app/CClientState.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/feature1/CRoulletteMgr.h"
#include "ui/windows/feature1/UIRoulletteWnd.h"

namespace {

using RouletteWndBytes = std::vector<uint8_t>;

// The board and the arrow get different plain colours, so a single pixel tells which of the two
// pictures was drawn there.
constexpr uint32_t kRouletteBoardColour = 0xFF305070;
constexpr uint32_t kRouletteArrowColour = 0xFFE0C040;
// Both coordinates of a button or overlay that is out of use; at -100 it lies outside the window.
constexpr int32_t kRouletteParked = -100;

// Packs a prize cell into one key: the item id in the upper 32 bits, the column in bits 16 to 31
// and the row in bits 0 to 15. Row 2, column 1, item 501 gives 0x000001F500010002. The casts must
// come before the shifts, because shifting a 32-bit value by 32 is undefined.
uint64_t RouletteCellKey(uint16_t row, uint16_t column, uint32_t itemId) {
    return static_cast<uint64_t>(itemId) << 32 | static_cast<uint64_t>(column) << 16 | row;
}

class UIRoulletteWndTest : public basicwindowtest::BasicWindowTest {
protected:
    UIRoulletteWndTest() {
        // An EXPECT is used because the ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(CRoulletteMgr::CreateInstance());
        WriteInterfaceBitmap("basic_interface/roullette/roulletteBG.bmp", 640, 480, kRouletteBoardColour);
        WriteInterfaceBitmap("basic_interface/roullette/stageArrow.bmp", 35, 26, kRouletteArrowColour);
        for (const char* name : {"StartRoullette_a.bmp", "StartRoullette_b.bmp", "GetWinPrize_a.bmp",
                                 "GetWinPrize_b.bmp"})
            WriteInterfaceBitmap(std::string("basic_interface/roullette/") + name, 99, 40, 0xFF808080);
        GetClientState().m_spriteMode = 0;
        // Empties the chat queue, so a test sees only the lines it caused itself.
        g_windowMgr.TakePendingChatLines();
    }
    ~UIRoulletteWndTest() override {
        // Windows go first, while the manager they work with still exists.
        g_windowMgr.RemoveAllWindows();
        CRoulletteMgr::DestroyInstance();
    }

    // Dereferences the singleton without a check, so it may be used only between the fixture's
    // constructor and destructor.
    static CRoulletteMgr& Roulette() { return *CRoulletteMgr::GetInstance(); }
    static UIRoulletteWnd* Board() { return Open<UIRoulletteWnd>(); }

    // The packets the server received since the last call.
    std::vector<RouletteWndBytes> TakeSent() {
        // Works on a copy of the whole log and cuts off what earlier calls returned: with 1 packet
        // seen and 3 logged it returns the last 2. The min keeps the erase inside the vector if
        // the log is shorter than the remembered count.
        std::vector<RouletteWndBytes> sent = m_server.SentPackets();
        sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(std::min(m_sentSeen, sent.size())));
        m_sentSeen = m_server.SentPackets().size();
        return sent;
    }

    struct Position {
        int32_t x;
        int32_t y;
        bool operator==(const Position&) const = default;
    };
    static Position At(const UIWindow* window) { return {window->m_x, window->m_y}; }

    // Must be declared before m_clockService, which holds a pointer to it; members are destroyed
    // in reverse order, so the clock outlives its user.
    testkit::ManualClock m_clock{10'000'000, 10'000};
    testkit::ScopedServices m_clockService{platform::Services{.clock = &m_clock}};
    size_t m_sentSeen = 0;
};

TEST_F(UIRoulletteWndTest, TheBoardOpensCentredWithParkedButtonsAndNoOverlaysWithoutSpriteMode2) {
    UIRoulletteWnd* board = Board();
    ASSERT_NE(board, nullptr);
    // 800 x 600: (400 - 320, 300 - 240).
    EXPECT_EQ(At(board), (Position{80, 60}));
    EXPECT_EQ(board->m_width, 640);
    // The height is the 480-pixel picture plus the 17 pixels above it, yet the centring uses 480
    // alone.
    EXPECT_EQ(board->m_height, 497);
    EXPECT_EQ(At(board->GetStartButton()), (Position{kRouletteParked, kRouletteParked}));
    EXPECT_EQ(At(board->GetPrizeButton()), (Position{kRouletteParked, kRouletteParked}));
    EXPECT_EQ(board->GetStartOverlay(), nullptr);
    EXPECT_EQ(board->GetArrowOverlay(), nullptr);
    EXPECT_EQ(board->IsStartEnabled(), 1);
}

TEST_F(UIRoulletteWndTest, SpriteMode2GivesTheButtonsTheirParkedOverlays) {
    // Has to be set before the board opens, as the overlays are looked for right after that.
    GetClientState().m_spriteMode = UIRoulletteWnd::kOverlaySpriteMode;
    UIRoulletteWnd* board = Board();
    ASSERT_NE(board->GetStartOverlay(), nullptr);
    EXPECT_EQ(board->GetStartOverlay()->m_width, 99);
    EXPECT_EQ(board->GetArrowOverlay()->m_width, 35);
    // The overlay is 40 high like a board row, not 26 like the arrow's bitmap.
    EXPECT_EQ(board->GetArrowOverlay()->m_height, 40);
    EXPECT_EQ(At(board->GetPrizeOverlay()), (Position{kRouletteParked, kRouletteParked}));
}

TEST_F(UIRoulletteWndTest, TheDrawPlacesTheButtonsByStageCountersSpinAndPendingPrize) {
    struct Case {
        const char* name;
        int32_t stage;
        int32_t counterA, counterB, counterC;
        uint8_t spinning, prizePending;
        Position start, prize;
    };
    const Position kStart = {339, 398};
    const Position kPrize = {203, 398};
    const Position kAway = {kRouletteParked, kRouletteParked};
    // Ten A, ten B or one C is enough for the start button, and nine of either is not. Stage 6 and
    // a running spin hide it whatever the counters hold. A waiting prize shows the start button
    // even without coins, except on stage 6.
    const Case cases[] = {
        {"no coins", 0, 9, 9, 0, 0, 0, kAway, kAway},
        {"ten A", 0, 10, 0, 0, 0, 0, kStart, kAway},
        {"ten B", 3, 0, 10, 0, 0, 0, kStart, kAway},
        {"one C", 5, 0, 0, 1, 0, 0, kStart, kAway},
        {"top stage", 6, 10, 10, 1, 0, 0, kAway, kAway},
        {"spinning", 0, 10, 0, 0, 1, 0, kAway, kAway},
        {"prize waits", 2, 0, 0, 0, 0, 1, kStart, kPrize},
        {"prize waits on top", 6, 0, 0, 0, 0, 1, kAway, kPrize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new board with parked buttons, so a position left by the case before
        // cannot satisfy the check.
        g_windowMgr.RemoveAllWindows();
        Roulette().m_stage = c.stage;
        Roulette().m_counterA = c.counterA;
        Roulette().m_counterB = c.counterB;
        Roulette().m_counterC = c.counterC;
        Roulette().m_spinning = c.spinning;
        Roulette().m_prizePending = c.prizePending;
        UIRoulletteWnd* board = Board();
        // The buttons are moved during the draw; until then they stay parked.
        Draw(*board);
        EXPECT_EQ(At(board->GetStartButton()), c.start);
        EXPECT_EQ(At(board->GetPrizeButton()), c.prize);
    }
}

TEST_F(UIRoulletteWndTest, TheArrowPreviewClimbsByTheCoinsOrOneRowAboveAWaitingPrize) {
    struct Case {
        const char* name;
        int32_t stage;
        int32_t counterA, counterB, counterC;
        uint8_t prizePending, stopFlag;
        int32_t offset;
    };
    // When several coins suffice, C goes before B and B before A: 10 A alone gives 4, 10 A with 10
    // B gives 2, and one C more gives 0. With a prize waiting the coins no longer count: the
    // offset is 1, or 0 when the stop flag is set or the stage is 6.
    const Case cases[] = {
        {"ten A", 0, 10, 0, 0, 0, 0, 4},   {"ten B", 0, 10, 10, 0, 0, 0, 2}, {"one C", 0, 10, 10, 1, 0, 0, 0},
        {"nothing", 0, 9, 9, 0, 0, 0, 0},  {"prize waits", 2, 0, 0, 0, 1, 0, 1},
        {"climb over", 2, 10, 0, 0, 1, 1, 0}, {"top row", 6, 10, 0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Roulette().m_stage = c.stage;
        Roulette().m_counterA = c.counterA;
        Roulette().m_counterB = c.counterB;
        Roulette().m_counterC = c.counterC;
        Roulette().m_prizePending = c.prizePending;
        Roulette().m_stopFlag = c.stopFlag;
        EXPECT_EQ(UIRoulletteWnd::ArrowRowOffset(), c.offset);
    }
}

TEST_F(UIRoulletteWndTest, ACellIsHitFromOnePixelLeftOfItsIconTo26PixelsRightAndBelow) {
    // Row 2, column 1: its icon lies at ((2 + 1) x 36 + 159, 344 - 2 x 40) = (267, 264).
    Roulette().AddPrizeItem(RouletteCellKey(2, 1, 501), 3);
    UIRoulletteWnd* board = Board();
    struct Case {
        int32_t x, y;
        int32_t count, row, column;
    };
    // The edges of the cell are 267 - 1 = 266 and 267 + 26 = 293 across, 264 and 264 + 26 = 290
    // down. A point beside the icon still reports row 2 with column 0, while a point above or
    // below reports 0 for both.
    const Case cases[] = {
        {266, 264, 3, 2, 1}, {293, 290, 3, 2, 1}, {265, 264, 0, 2, 0}, {294, 270, 0, 2, 0},
        {270, 263, 0, 0, 0}, {270, 291, 0, 0, 0},
        // Column 0 of row 2, which holds no prize.
        {231, 270, 0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // This call also stores the row and column that the two getters return, so it must come
        // first.
        EXPECT_EQ(board->ItemAtPoint(c.x, c.y).m_count, c.count);
        EXPECT_EQ(board->GetHitRow(), c.row);
        EXPECT_EQ(board->GetHitColumn(), c.column);
    }
}

TEST_F(UIRoulletteWndTest, StartSendsOneSpinRequestUntilTheSpinStopsAndGetPrizeOnlyWithAPrize) {
    Roulette().m_counterA = 10;
    UIRoulletteWnd* board = Board();
    // Drops whatever opening the board sent, so the later comparisons cover only the button
    // presses.
    TakeSent();
    Press(*board, UIRoulletteWnd::kGetPrizeButtonId);
    EXPECT_TRUE(TakeSent().empty());

    Press(*board, UIRoulletteWnd::kStartButtonId);
    // The first press disabled the start button, so this one must add no second packet.
    Press(*board, UIRoulletteWnd::kStartButtonId);
    EXPECT_EQ(TakeSent(), (std::vector<RouletteWndBytes>{{0x1F, 0x0A}}));
    EXPECT_EQ(board->IsStartEnabled(), 0);

    // The spin of the top row (3 cells, 2 steps a lap) onto its last cell:
    // the final run stops at its first frame.
    Roulette().m_stage = 6;
    Roulette().SetStage(2, 0, 1);
    // 341 - 240 is the height of row 6, at 40 pixels a row.
    Roulette().StartSpin(461, 341 - 240, RouletteOffsetX(), RouletteOffsetY());
    EXPECT_EQ(board->IsStartEnabled(), 0);
    // The limit of 200 frames, 60 seconds on the manual clock, turns a spin that does not end into
    // a failed assertion instead of a hang.
    for (int frame = 0; frame < 200 && Roulette().m_spinning != 0; ++frame) {
        m_clock.AdvanceMilliseconds(300);
        Roulette().AdvanceSpin();
    }
    ASSERT_EQ(Roulette().m_spinning, 0);
    EXPECT_EQ(Roulette().m_prizePending, 1);
    // Nothing in the test enables the button again; the end of the spin does.
    EXPECT_EQ(board->IsStartEnabled(), 1);

    Press(*board, UIRoulletteWnd::kGetPrizeButtonId);
    EXPECT_EQ(TakeSent(), (std::vector<RouletteWndBytes>{{0x21, 0x0A, 0x00}}));
}

TEST_F(UIRoulletteWndTest, CloseIsRefusedWithANoticeWhileSpinningAndOtherwiseClosesAndTellsTheServer) {
    UIRoulletteWnd* board = Board();
    TakeSent();
    Roulette().m_spinning = 1;
    Press(*board, kCloseButtonId);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIRoulletteWnd::kWindowId));
    std::vector<std::string> notices;
    for (const UIWindowMgr::PendingChatLine& line : g_windowMgr.TakePendingChatLines()) {
        // Picks the notices out by colour, so chat lines of other colours do not disturb the
        // comparison.
        if (line.colour == 0x6464FFu) notices.push_back(line.text);
    }
    EXPECT_EQ(notices, std::vector<std::string>{"m2640"});
    EXPECT_TRUE(TakeSent().empty());

    Roulette().m_spinning = 0;
    Press(*board, kCloseButtonId);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIRoulletteWnd::kWindowId));
    EXPECT_EQ(TakeSent(), (std::vector<RouletteWndBytes>{{0x1D, 0x0A}}));
}

TEST_F(UIRoulletteWndTest, TheDrawShowsTheBoardTheCountersAndTheArrowAtTheSpinningRow) {
    Roulette().m_counterA = 30;
    Roulette().m_counterB = 7;
    Roulette().m_counterC = 2;
    UIRoulletteWnd* board = Board();
    Draw(*board);
    EXPECT_EQ(board->GetCounterText(0)->GetText(), "30");
    EXPECT_EQ(board->GetCounterText(1)->GetText(), "7");
    EXPECT_EQ(board->GetCounterText(2)->GetText(), "2");
    // The board's picture from 17 pixels down; no arrow while idle.
    EXPECT_EQ(Pixel(*board, 300, 17), kRouletteBoardColour);
    // This point lies inside the area the arrow covers on row 3 (482 to 516 across), so it would
    // change colour if an idle board drew the arrow.
    EXPECT_EQ(Pixel(*board, 490, 344 - 3 * 40 + 5), kRouletteBoardColour);

    // Spinning row 3: the arrow at (482, 344 - 3 x 40).
    Roulette().m_stage = 3;
    Roulette().m_spinning = 1;
    Draw(*board);
    EXPECT_EQ(Pixel(*board, 482 + 10, 344 - 3 * 40 + 5), kRouletteArrowColour);
    // One row lower the board still shows through: only the spinning row gets an arrow.
    EXPECT_EQ(Pixel(*board, 482 + 10, 344 - 2 * 40 + 5), kRouletteBoardColour);
}

TEST_F(UIRoulletteWndTest, HoveringTheStartButtonPreviewsTheNextRowInTheWindowsOwnPicture) {
    Roulette().m_counterB = 10;  // the next spin plays 2 rows above the stage
    UIRoulletteWnd* board = Board();
    Draw(*board);
    const int32_t previewY = 337 - 40 * 2;
    EXPECT_EQ(Pixel(*board, 490, previewY + 5), kRouletteBoardColour);
    // Sets the hover state by hand in place of a mouse move. OnProcess reacts to it by painting
    // the arrow without a new draw, then puts the state back to normal.
    board->GetStartButton()->m_state = UIButton::kStateHover;
    board->OnProcess();
    EXPECT_EQ(Pixel(*board, 490, previewY + 5), kRouletteArrowColour);
    EXPECT_EQ(board->GetStartButton()->m_state, UIButton::kStateNormal);
}

TEST_F(UIRoulletteWndTest, ARightClickOnAPrizeOpensItsDescriptionAndOnAnEmptyCellNothing) {
    Roulette().AddPrizeItem(RouletteCellKey(0, 0, 501), 2);
    UIRoulletteWnd* board = Board();
    RunInGameMode([&] {
        // Row 0, column 1 (icon at (195, 344)) holds nothing.
        board->OnRBtnDown(200, 350);
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIFrameWnd::kItemInfoWnd));
        board->OnRBtnDown(165, 350);
        EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIFrameWnd::kItemInfoWnd));
    });
}

}  // namespace
