/*
 * Opens the bank window through the window manager, puts text into its amount input and presses
 * its buttons, then checks the input, the status text, the chat lines and the packets that reach a
 * fake server connection. The money carried and the bank balance are global state, so a test sets
 * them before it presses a button, and the fixture puts them back afterwards. Two parameterised
 * suites cover the buttons that change the amount and the two that send a request.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "../../ScreenFixture.h"
#include "../../UIWindowTestSupport.h"
#include "../../controls/ControlTestSupport.h"
#include "../NumberedMessageTable.h"
#include "app/CClientState.h"
#include "app/CompanionRecords.h"
#include "script/MsgStr.h"
#include "support/FakeServerConnection.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/windows/bank/UIBank_NewWnd.h"

namespace {

using windowtest::M;

constexpr int64_t kLimit = UIBank_NewWnd::kAmountLimit;
// Four different bytes, so a wrong byte order in a packet would show.
constexpr int32_t kAccountId = 0x01020304;

class UIBank_NewWndTest : public controltest::ControlTest {
protected:
    UIBank_NewWndTest() {
        // Message 2778 gets a text of its own because the window writes it into the input for the
        // largest amount and recognises it there again when a request is made.
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable({{2778, "Max"}}));
        LoadMsgStringTable();
        GetClientState().m_aid = kAccountId;
        // Chat lines left over from before would otherwise be counted by the first check of a
        // test.
        g_windowMgr.TakePendingChatLines();
    }
    ~UIBank_NewWndTest() override {
        // The windows go first, while the state and message table they use are still in place. The
        // rest outlives a test, so it is put back for the next one.
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.TakePendingChatLines();
        ResetClientStateForTests();
        g_bankBalance = 0;
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
    }

    // The window belongs to the manager; the reference holds until the window is closed.
    UIBank_NewWnd& OpenBank() {
        auto* bank = dynamic_cast<UIBank_NewWnd*>(g_windowMgr.MakeWindow(UIBank_NewWnd::kWindowId));
        EXPECT_NE(bank, nullptr);
        // The first window made in the run reports its missing bitmaps; the
        // tests look only at the lines that follow.
        g_windowMgr.TakePendingChatLines();
        return *bank;
    }
    // Sends the command straight to the window, past any hit testing. A real click is covered by a
    // test of its own further down.
    static void Press(UIBank_NewWnd& bank, int32_t buttonId) {
        bank.SendMsg(nullptr, kWndMsgCommand, buttonId);
    }
    static std::string Input(UIBank_NewWnd& bank) { return bank.m_amountEdit->GetText(); }

    // The chat lines printed so far as "text#colour".
    static std::vector<std::string> TakeChatLines() {
        std::vector<std::string> lines;
        for (const UIWindowMgr::PendingChatLine& line : g_windowMgr.TakePendingChatLines())
            lines.push_back(line.text + "#" + std::to_string(line.colour));
        return lines;
    }

    // Builds the expected packet of 10 bytes, lowest byte first: a 2-byte id, then account and
    // amount with 4 bytes each. Request(0x09A7, 900) gives A7 09, 04 03 02 01, 84 03 00 00.
    static std::vector<uint8_t> Request(uint16_t packetId, uint32_t amount) {
        std::vector<uint8_t> bytes;
        for (uint32_t value : {uint32_t{packetId}, uint32_t{kAccountId}, amount}) {
            // Only the first value, the packet id, finds the list still empty and so takes 2
            // bytes.
            const int size = bytes.empty() ? 2 : 4;
            for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        }
        return bytes;
    }

    testkit::FakeServerConnection m_server;
};

TEST_F(UIBank_NewWndTest, OpensCentredWithTheFocusInTheAmountInput) {
    testkit::ScreenFixture screen(800, 600);
    UIBank_NewWnd& bank = OpenBank();
    EXPECT_EQ(bank.m_width, 280);
    EXPECT_EQ(bank.m_height, 153);
    EXPECT_EQ(bank.m_x, 800 / 2 - 140);
    // Half of the height of 153 is rounded up here, so the top is at 300 - 77 = 223.
    EXPECT_EQ(bank.m_y, 600 / 2 - 77);
    ASSERT_NE(bank.m_amountEdit, nullptr);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), bank.m_amountEdit);
    // Ten characters are just enough for the largest amount, 2147483647.
    EXPECT_EQ(bank.m_amountEdit->m_maxLength, 10);
    EXPECT_EQ(bank.m_amountEdit->m_fillOnly, 0);
}

TEST_F(UIBank_NewWndTest, IsRefusedWhileTheRefiningWindowIsOpen) {
    auto* refining = new uitest::ProbeWindow();
    g_windowMgr.AddWindow(refining);
    // A plain probe window registered under this id is enough for the refusal, so it is the id
    // that counts and not the kind of window.
    g_windowMgr.RegisterWindow(295, refining);
    EXPECT_EQ(g_windowMgr.MakeWindow(UIBank_NewWnd::kWindowId), nullptr);
    EXPECT_EQ(TakeChatLines(), (std::vector<std::string>{M(3014) + "#255"}));
}

TEST_F(UIBank_NewWndTest, TheCloseButtonClosesTheWindow) {
    UIBank_NewWnd& bank = OpenBank();
    // The window is gone after this, so the reference must not be used again.
    Press(bank, 186);
    EXPECT_EQ(g_windowMgr.GetWindow(UIBank_NewWnd::kWindowId), nullptr);
}

struct StepCase {
    const char* name;
    const char* input;
    int32_t buttonId;
    const char* shown;
};

class UIBank_NewWndStepTest : public UIBank_NewWndTest, public testing::WithParamInterface<StepCase> {};

// Changing the amount prints nothing, not even when the limit stops the step.
TEST_P(UIBank_NewWndStepTest, StepsChangeTheAmountWithinTheLimits) {
    const StepCase& c = GetParam();
    UIBank_NewWnd& bank = OpenBank();
    bank.m_amountEdit->SetText(c.input);
    Press(bank, c.buttonId);
    EXPECT_EQ(Input(bank), c.shown);
    EXPECT_TRUE(TakeChatLines().empty());
}

// Buttons 264 and 265 add and take one; 377, 376 and 375 add 100,000, 1,000,000 and 10,000,000.
// Text that is no number counts as 0, so "abc" with 377 becomes 100000. A sum past the limit is
// cut rather than refused: 2147483000 plus 10,000,000 gives 2147483647.
INSTANTIATE_TEST_SUITE_P(Cases, UIBank_NewWndStepTest,
                         testing::Values(StepCase{"PlusOneAtTheLimitStays", "2147483647", 264, "2147483647"},
                                         StepCase{"MinusOneAtZeroStays", "0", 265, "0"},
                                         StepCase{"MinusOne", "10", 265, "9"},
                                         StepCase{"LettersCountAsNothing", "abc", 377, "100000"},
                                         StepCase{"EmptyTakesTheStep", "", 375, "10000000"},
                                         StepCase{"StepAdds", "5", 376, "1000005"},
                                         StepCase{"StepIsCutAtTheLimit", "2147483000", 375, "2147483647"},
                                         StepCase{"MaxWritesTheWord", "123", 374, "Max"}),
                         [](const testing::TestParamInfo<StepCase>& param) {
                             // The test framework accepts only letters, digits and underscores in
                             // these names, and each has to be unique within the suite.
                             return std::string(param.param.name);
                         });

struct RequestCase {
    const char* name;
    int32_t carried;
    int64_t balance;
    const char* input;
    int32_t buttonId;
    // The amount sent, or -1 when the request is refused or nothing is done.
    int64_t sent;
    // The message printed and the status left; 0 for none.
    int32_t printed;
    int32_t status;
};

class UIBank_NewWndRequestTest : public UIBank_NewWndTest, public testing::WithParamInterface<RequestCase> {};

TEST_P(UIBank_NewWndRequestTest, ChecksTheAmountBeforeSending) {
    const RequestCase& c = GetParam();
    GetClientState().m_money = c.carried;
    g_bankBalance = c.balance;
    UIBank_NewWnd& bank = OpenBank();
    // A marker that tells a status left alone from one that was cleared.
    bank.m_status = "earlier";
    bank.m_amountEdit->SetText(c.input);
    Press(bank, c.buttonId);

    const uint16_t packetId = c.buttonId == UIBank_NewWnd::kDepositId ? UIBank_NewWnd::kPacketDeposit
                                                                      : UIBank_NewWnd::kPacketWithdraw;
    std::vector<std::vector<uint8_t>> expectedPackets;
    // With -1 the list stays empty, so the check below also proves that nothing was sent.
    if (c.sent >= 0) expectedPackets.push_back(Request(packetId, static_cast<uint32_t>(c.sent)));
    EXPECT_EQ(m_server.SentPackets(), expectedPackets);
    std::vector<std::string> expectedLines;
    if (c.printed != 0) expectedLines.push_back(M(c.printed) + "#255");
    EXPECT_EQ(TakeChatLines(), expectedLines);
    // A refusal leaves its own message, a sent request clears the status, and a press that does
    // nothing keeps the marker.
    const std::string expectedStatus = c.status != 0 ? M(c.status) : c.sent >= 0 ? "" : "earlier";
    EXPECT_EQ(bank.m_status, expectedStatus);
    // The input is emptied in each case, also after a refusal.
    EXPECT_EQ(Input(bank), "");
}

constexpr int32_t kDeposit = UIBank_NewWnd::kDepositId;
constexpr int32_t kWithdraw = UIBank_NewWnd::kWithdrawId;

// "Max" is the smaller of what the source holds and what the target has room for: with 2147483000
// in the bank and 1000 carried, 2147483647 - 2147483000 = 647 is sent. A typed amount is not cut
// that way but refused, as with 100 into a bank with room for 50. A refusal prints one message and
// shows another as the status. "Max" with a full purse or a negative balance does neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIBank_NewWndRequestTest,
    testing::Values(
        RequestCase{"Deposit", 500, 0, "500", kDeposit, 500, 0, 0},
        RequestCase{"Withdraw", 0, 500, "500", kWithdraw, 500, 0, 0},
        RequestCase{"MaxDepositFillsTheBank", 1000, 2147483000, "Max", kDeposit, 647, 0, 0},
        RequestCase{"MaxDepositTakesAllCarried", 1000, 5, "Max", kDeposit, 1000, 0, 0},
        RequestCase{"MaxWithdrawFillsThePurse", 2147483000, 10000, "Max", kWithdraw, 647, 0, 0},
        RequestCase{"MaxWithdrawTakesTheBalance", 0, 10000, "Max", kWithdraw, 10000, 0, 0},
        RequestCase{"MaxDepositWithAFullBank", 1000, kLimit, "Max", kDeposit, -1, 2787, 2783},
        RequestCase{"MaxDepositWithoutMoney", 0, 10, "Max", kDeposit, -1, 2770, 2780},
        RequestCase{"MaxWithdrawFromAnEmptyBank", 10, 0, "Max", kWithdraw, -1, 2770, 2780},
        RequestCase{"MaxWithdrawWithAFullPurseDoesNothing", 2147483647, 10, "Max", kWithdraw, -1, 0, 0},
        RequestCase{"MaxWithdrawWithANegativeBalanceDoesNothing", 10, -5, "Max", kWithdraw, -1, 0, 0},
        RequestCase{"EmptyInput", 500, 500, "", kDeposit, -1, 2779, 2781},
        RequestCase{"DigitsThenALetter", 500, 500, "12a", kWithdraw, -1, 2488, 2782},
        RequestCase{"AboveTheLimit", 500, 500, "2147483648", kDeposit, -1, 2768, 2783},
        RequestCase{"Zero", 500, 500, "0", kDeposit, -1, 2769, 2784},
        RequestCase{"DepositAboveTheCarriedMoney", 499, 0, "500", kDeposit, -1, 2456, 2785},
        RequestCase{"DepositOverfillingTheBank", 500, kLimit - 50, "100", kDeposit, -1, 2787, 2783},
        RequestCase{"WithdrawAboveTheBalance", 0, 99, "100", kWithdraw, -1, 2455, 2786},
        RequestCase{"WithdrawOverfillingThePurse", 2147483600, 1000, "100", kWithdraw, -1, 2459, 2787}),
    [](const testing::TestParamInfo<RequestCase>& param) { return std::string(param.param.name); });

TEST_F(UIBank_NewWndTest, ClickingTheDepositButtonSendsTheTypedAmount) {
    // Written before the window opens, so the button has a 20 x 10 area. The click lands 5 pixels
    // inside it, the button being at (209, 77) in the window.
    WriteInterfaceBitmap("bank/btn_deposit_out.bmp", 20, 10, 0x00FF00);
    GetClientState().m_money = 900;
    UIBank_NewWnd& bank = OpenBank();
    bank.m_amountEdit->SetText("900");
    Click(bank.m_x + 209 + 5, bank.m_y + 77 + 5);
    EXPECT_EQ(m_server.SentPackets(), (std::vector<std::vector<uint8_t>>{Request(0x09A7, 900)}));
}

TEST_F(UIBank_NewWndTest, DrawsTheBalanceTheCarriedMoneyAndTheStatus) {
    // More than 32 bits with a sign can hold, so the balance has to be drawn from its full 64-bit
    // value.
    g_bankBalance = 3'000'000'000;
    GetClientState().m_money = 1234567;
    UIBank_NewWnd& bank = OpenBank();
    bank.m_status = M(2786);
    // Discards earlier text draws, leaving those of the Draw call below.
    TakeTextDraws();
    Draw(bank);
    const std::vector<std::string> draws = TakeTextDraws();
    // Both amounts share one column, placed by the width of the balance label: the label starts at
    // 30, and 13 more pixels separate it from the value.
    const int32_t valueX = bank.GetTextWidth(MsgStr(2772), 0, 0, 12, 0, 0) + 43;
    // The status is centred in the 280 wide window and measured at size 11, where the label is
    // measured at 12.
    const int32_t statusX = 280 / 2 - bank.GetTextWidth(M(2786).c_str(), 0, 0, 11, 0, 0) / 2;
    for (const std::string& expected :
         {M(2772) + "@30,29#000000", "3,000,000,000 z@" + std::to_string(valueX) + ",29#000000",
          M(2773) + "@30,46#000000", "1,234,567 z@" + std::to_string(valueX) + ",46#000000",
          M(2786) + "@" + std::to_string(statusX) + ",112#0000FF"}) {
        // Looks for each text anywhere among the draws, so their order and any other texts do not
        // matter.
        EXPECT_NE(std::find(draws.begin(), draws.end(), expected), draws.end()) << expected;
    }
}

}  // namespace
