#pragma once

#include <cstdint>
#include <string>

#include "ui/UIPlainFrameWnd.h"

class UIEditCtrl;

// The bank window: shows the bank balance and the money the character
// carries, takes an amount in a small input with step and "Max" buttons,
// and sends deposit and withdrawal requests straight to the server
// connection. Amounts are kept within 0..2,147,483,647; a refused amount
// prints its reason in the chat window and keeps a short form of it under
// the input until a request goes out.
class UIBank_NewWnd : public UIPlainFrameWnd {
public:
    static constexpr int32_t kWindowId = 275;
    static constexpr int64_t kAmountLimit = 2147483647;

    // Button ids.
    static constexpr int32_t kPlusOneId = 264;
    static constexpr int32_t kMinusOneId = 265;
    static constexpr int32_t kMaxId = 374;
    static constexpr int32_t kStep10MillionId = 375;
    static constexpr int32_t kStep1MillionId = 376;
    static constexpr int32_t kStep100ThousandId = 377;
    static constexpr int32_t kDepositId = 447;
    static constexpr int32_t kWithdrawId = 448;

    // Request packets: u16 id, u32 account id, u32 amount.
    static constexpr uint16_t kPacketDeposit = 0x09A7;
    static constexpr uint16_t kPacketWithdraw = 0x09A9;

    UIBank_NewWnd();

    bool WantsFullRedraw() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // True when the text is not empty and holds only the digits 0 to 9.
    static bool IsDigits(const char* text);
    // Takes the input (which is emptied) and answers its amount plus `step`,
    // kept within 0..kAmountLimit; a text that is empty or not all digits
    // counts as the step alone.
    int64_t AddToAmount(int64_t step);
    // Takes the input (which is emptied) and answers the amount to deposit
    // or withdraw; 0 when there is nothing to do (a refusal then printed
    // its reason and set the status).
    int64_t ReadAmount(bool deposit);

    UIEditCtrl* m_amountEdit = nullptr;  // child
    // The last problem found with an amount; empty after a request was sent.
    std::string m_status;

private:
    std::string TakeInput();
    void ShowAmount(int64_t amount);
    int64_t ReadMaxAmount(bool deposit);
    void Deposit();
    void Withdraw();
    // Prints message `printed` in the chat window and keeps `status`; answers 0.
    int64_t Refuse(int32_t printed, int32_t status);
    void SendRequest(uint16_t packetId, int64_t amount);
    void AddStateButton(int32_t id, int32_t x, int32_t y, const char* base, const char* toolTip);
};
