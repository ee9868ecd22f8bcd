/*
 * Runs the bank window from typed amount to request packet. The step buttons read the input, add
 * to it and write the sum back; deposit and withdraw read it through ReadAmount, check it against
 * the carried money, the balance and the shared limit, and then send. A failed check goes through
 * Refuse, which reports the reason and yields 0, the value the callers take as nothing to do.
 * Neither sum is changed here: OnDraw shows whatever the client state and g_bankBalance hold at
 * that moment.
 */
#include "ui/windows/bank/UIBank_NewWnd.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/CompanionRecords.h"
#include "net/CMorConnection.h"
#include "platform/ByteStream.h"
#include "resource/StringUtils.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIEditCtrl.h"

namespace {

constexpr uint32_t kRed = 255;  // 0x00BBGGRR
// The longest 64-bit value with separators takes 26 characters (sign, 19 digits, 6 commas) plus
// the terminator, so 32 bytes hold it.
constexpr int32_t kBalanceDigitsBuffer = 32;

// Message-table texts.
constexpr int32_t kMsgBalanceTooLow = 2455;
constexpr int32_t kMsgNotEnoughToDeposit = 2456;
constexpr int32_t kMsgCarriedLimit = 2459;
constexpr int32_t kMsgBankLimit = 2465;
constexpr int32_t kMsgDigitsOnly = 2488;
constexpr int32_t kMsgAboveLimit = 2768;
constexpr int32_t kMsgBelowOne = 2769;
constexpr int32_t kMsgNoMoney = 2770;
constexpr int32_t kMsgTitle = 2771;
constexpr int32_t kMsgBalanceLabel = 2772;
constexpr int32_t kMsgCarriedLabel = 2773;
constexpr int32_t kMsgDepositTip = 2774;
constexpr int32_t kMsgWithdrawTip = 2775;
constexpr int32_t kMsgPlusOneTip = 2776;
constexpr int32_t kMsgMinusOneTip = 2777;
constexpr int32_t kMsgMax = 2778;
constexpr int32_t kMsgNoInput = 2779;
// The kStatus texts are the short forms shown under the input. kStatusAboveHolding also serves as
// a chat text, when the bank cannot take the deposit.
constexpr int32_t kStatusMoneyShort = 2780;
constexpr int32_t kStatusInputNeeded = 2781;
constexpr int32_t kStatusLetters = 2782;
constexpr int32_t kStatusAboveMaximum = 2783;
constexpr int32_t kStatusBelowMinimum = 2784;
constexpr int32_t kStatusCarriedShort = 2785;
constexpr int32_t kStatusBalanceShort = 2786;
constexpr int32_t kStatusAboveHolding = 2787;

// The value of a digit text, saturated just above the amount limit so that
// a long text counts as too large instead of wrapping.
int64_t DigitsValue(const std::string& digits) {
    // The text must already have passed IsDigits, as other characters would add wrong values. The
    // limit test runs after each digit, so the value stays far below 64-bit overflow: "9999999999"
    // passes the limit at its tenth digit and yields 2147483648.
    int64_t value = 0;
    for (const char digit : digits) {
        value = value * 10 + (digit - '0');
        if (value > UIBank_NewWnd::kAmountLimit) return UIBank_NewWnd::kAmountLimit + 1;
    }
    return value;
}

}  // namespace

UIBank_NewWnd::UIBank_NewWnd() : UIPlainFrameWnd("UIBank_NewWnd", "") {}

bool UIBank_NewWnd::WantsFullRedraw() { return true; }

void UIBank_NewWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    MakeCloseButton("닫기", 0);
    AddStateButton(kDepositId, 209, 77, "bank\\btn_deposit", MsgStr(kMsgDepositTip));
    AddStateButton(kWithdrawId, 209, 102, "bank\\btn_withdraw", MsgStr(kMsgWithdrawTip));
    AddStateButton(kPlusOneId, 177, 89, "bank\\btn_upper", MsgStr(kMsgPlusOneTip));
    AddStateButton(kMinusOneId, 177, 99, "bank\\btn_buttom", MsgStr(kMsgMinusOneTip));
    // SendMsg picks the step by button id; the number in the bitmap name differs from the step, as
    // btn_10mil here goes with 100,000.
    AddStateButton(kStep100ThousandId, 189, 132, "bank\\btn_10mil", "+ 100,000");
    AddStateButton(kStep1MillionId, 141, 132, "bank\\btn_100mil", "+ 1,000,000");
    AddStateButton(kStep10MillionId, 93, 132, "bank\\btn_1000mil", "+ 10,000,000");
    AddStateButton(kMaxId, 45, 132, "bank\\btn_max", MsgStr(kMsgMax));

    m_amountEdit = new UIEditCtrl();
    m_amountEdit->Create(99, 17);
    m_amountEdit->Move(78, 90);
    // Ten characters are the length of 2147483647. Larger ten-digit numbers can still be typed and
    // are refused in ReadAmount.
    m_amountEdit->m_maxLength = 10;
    m_amountEdit->SetBackColor(247, 247, 247);
    m_amountEdit->SetBorderColor(198, 198, 198);
    m_amountEdit->m_fillOnly = 0;
    AddChild(m_amountEdit);
    g_windowMgr.SetFocusEdit(m_amountEdit);
}

void UIBank_NewWnd::AddStateButton(int32_t id, int32_t x, int32_t y, const char* base, const char* toolTip) {
    const std::string path = std::string("유저인터페이스\\") + base;
    auto* button = new UIBitmapButton();
    // The faces are named before Create because the button takes its size from the bitmap maxima.
    button->SetBitmapName((path + "_out.bmp").c_str(), UIButton::kStateNormal);
    button->SetBitmapName((path + "_over.bmp").c_str(), UIButton::kStateHover);
    button->SetBitmapName((path + "_press.bmp").c_str(), UIButton::kStatePressed);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    button->SetToolTip(toolTip);
    AddChild(button);
}

void UIBank_NewWnd::OnDraw() {
    const CClientState& state = GetClientState();
    const int32_t top = DrawTitleBar(true, MsgStr(kMsgTitle), 0);
    DrawBitmap(0, top, LoadUIBitmap("유저인터페이스\\bank\\bg_bank.bmp"), false);

    const char* balanceLabel = MsgStr(kMsgBalanceLabel);
    DrawTextAt(30, 29, balanceLabel, 0, 0, 12, 0, 0, 0);
    // Both values start at the same x, taken from the width of the balance label: its left edge of
    // 30 plus a gap of 13. A wider carried label does not move them.
    const int32_t valueX = GetTextWidth(balanceLabel, 0, 0, 12, 0, 0) + 43;
    char digits[kBalanceDigitsBuffer];
    std::string text;
    FormatString(text, "%s z", FormatInt64Comma(g_bankBalance, digits, sizeof digits));
    DrawTextAt(valueX, 29, text.c_str(), 0, 0, 11, 0, 0, 0);

    DrawTextAt(30, 46, MsgStr(kMsgCarriedLabel), 0, 0, 12, 0, 0, 0);
    FormatString(text, "%s z", FormatNumberComma(state.m_money, digits));
    DrawTextAt(valueX, 46, text.c_str(), 0, 0, 11, 0, 0, 0);

    if (!m_status.empty()) {
        // Centres the status: a text 100 wide in a window 280 wide starts at 140 - 50 = 90.
        const int32_t width = GetTextWidth(m_status.c_str(), 0, 0, 11, 0, 0);
        DrawTextAt(m_width / 2 - width / 2, 112, m_status.c_str(), 0, 0, 11, kRed, 0, 0);
    }
}

intptr_t UIBank_NewWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
    if (message != kWndMsgCommand) return UIPlainFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    switch (a1) {
        case kCloseButtonId:
            g_windowMgr.DeleteWindow(kWindowId);
            break;
        case kPlusOneId:
            ShowAmount(AddToAmount(1));
            break;
        case kMinusOneId:
            ShowAmount(AddToAmount(-1));
            break;
        case kStep10MillionId:
            ShowAmount(AddToAmount(10'000'000));
            break;
        case kStep1MillionId:
            ShowAmount(AddToAmount(1'000'000));
            break;
        case kStep100ThousandId:
            ShowAmount(AddToAmount(100'000));
            break;
        case kMaxId:
            // Puts the "Max" word itself into the input as a marker. The amount is worked out when
            // deposit or withdraw is pressed, because the two directions have different maxima and
            // the sums may change until then.
            if (m_amountEdit != nullptr) m_amountEdit->SetText(MsgStr(kMsgMax));
            break;
        case kDepositId:
            Deposit();
            break;
        case kWithdrawId:
            Withdraw();
            break;
        default:
            break;
    }
    return 0;
}

bool UIBank_NewWnd::IsDigits(const char* text) {
    if (text == nullptr || text[0] == '\0') return false;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return false;
    }
    return true;
}

std::string UIBank_NewWnd::TakeInput() {
    if (m_amountEdit == nullptr) return {};
    const char* current = m_amountEdit->GetText();
    std::string text = current != nullptr ? current : "";
    // Reading empties the input, so a refused amount has to be entered again; the step buttons
    // refill it through ShowAmount.
    m_amountEdit->SetText("");
    return text;
}

void UIBank_NewWnd::ShowAmount(int64_t amount) {
    if (m_amountEdit == nullptr) return;
    m_amountEdit->SetText(std::to_string(amount).c_str());
}

int64_t UIBank_NewWnd::AddToAmount(int64_t step) {
    const std::string text = TakeInput();
    // DigitsValue stops just above the limit, so adding a step cannot overflow. "5" with a step of
    // 100,000 gives 100,005; an empty input with a step of -1 gives -1, which the clamp raises to
    // 0.
    const int64_t amount = IsDigits(text.c_str()) ? DigitsValue(text) + step : step;
    return std::clamp<int64_t>(amount, 0, kAmountLimit);
}

int64_t UIBank_NewWnd::ReadAmount(bool deposit) {
    const std::string text = TakeInput();
    // This test comes before the digit test, which would refuse the marker as letters. Both sides
    // take the word from the same message, so they match in any language.
    if (text == MsgStr(kMsgMax)) return ReadMaxAmount(deposit);
    if (text.empty()) return Refuse(kMsgNoInput, kStatusInputNeeded);
    if (!IsDigits(text.c_str())) return Refuse(kMsgDigitsOnly, kStatusLetters);
    const int64_t value = DigitsValue(text);
    // A too long number arrives here as the limit plus one, the value DigitsValue saturates to.
    if (value > kAmountLimit) return Refuse(kMsgAboveLimit, kStatusAboveMaximum);
    if (value < 1) return Refuse(kMsgBelowOne, kStatusBelowMinimum);
    return value;
}

// "Max": the most that still fits in the bank (deposit) or that the
// character can still carry (withdraw).
int64_t UIBank_NewWnd::ReadMaxAmount(bool deposit) {
    const CClientState& state = GetClientState();
    const int64_t carried = state.m_money;
    const int64_t balance = g_bankBalance;
    if (deposit) {
        if (balance >= kAmountLimit) return Refuse(kStatusAboveHolding, kStatusAboveMaximum);
        if (carried == 0) return Refuse(kMsgNoMoney, kStatusMoneyShort);
        // Takes off what would not fit. Carrying 500 with a balance of 2147483600 is 453 too much,
        // so the amount is 47.
        const int64_t amount = carried - std::max<int64_t>(0, carried + balance - kAmountLimit);
        // With the balance below the limit, the amount is negative just when the carried money
        // itself is.
        if (amount < 0) return Refuse(kMsgBankLimit, kStatusMoneyShort);
        return amount;
    }
    if (balance == 0) return Refuse(kMsgNoMoney, kStatusMoneyShort);
    // A balance or carried money the server never sends (negative, or
    // carried above the limit) leaves nothing to withdraw.
    return std::max<int64_t>(0, std::min(balance, kAmountLimit - carried));
}

void UIBank_NewWnd::Deposit() {
    const int64_t amount = ReadAmount(true);
    if (amount == 0) return;
    const CClientState& state = GetClientState();
    // This test also matters for typed amounts, which ReadAmount has checked against the limit but
    // not against the money at hand.
    if (state.m_money < amount) {
        // The amount is 64-bit, so the sum can pass the 32-bit limit without wrapping and be
        // compared with it.
        Refuse(kMsgNotEnoughToDeposit, kStatusCarriedShort);
    } else if (g_bankBalance + amount > kAmountLimit) {
        Refuse(kStatusAboveHolding, kStatusAboveMaximum);
    } else {
        SendRequest(kPacketDeposit, amount);
    }
}

void UIBank_NewWnd::Withdraw() {
    const int64_t amount = ReadAmount(false);
    if (amount == 0) return;
    const CClientState& state = GetClientState();
    if (g_bankBalance < amount) {
        Refuse(kMsgBalanceTooLow, kStatusBalanceShort);
    } else if (state.m_money + amount > kAmountLimit) {
        Refuse(kMsgCarriedLimit, kStatusAboveHolding);
    } else {
        SendRequest(kPacketWithdraw, amount);
    }
}

int64_t UIBank_NewWnd::Refuse(int32_t printed, int32_t status) {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(printed), kRed);
    m_status = MsgStr(status);
    Invalidate();
    // The fixed 0 lets the reading methods return a refusal directly as their amount.
    return 0;
}

void UIBank_NewWnd::SendRequest(uint16_t packetId, int64_t amount) {
    // The old problem text goes away before the connection is looked up, so it is cleared even
    // when nothing can be sent.
    m_status.clear();
    Invalidate();
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return;
    platform::ByteWriter writer;
    writer.U16(packetId);
    writer.U32(static_cast<uint32_t>(GetClientState().m_aid));
    // The callers pass amounts from 1 to kAmountLimit, so the narrowing to 32 bits loses nothing.
    writer.U32(static_cast<uint32_t>(amount));
    std::vector<uint8_t> bytes = writer.Bytes();
    const int32_t length = connection->GetPacketSize(packetId);
    // The fields written take 10 bytes. If the packet table gives a longer size, the rest is
    // filled with zeros, so that Send does not read past the end of the buffer.
    if (bytes.size() < static_cast<size_t>(length)) bytes.resize(static_cast<size_t>(length));
    connection->Send(length, bytes.data());
}
