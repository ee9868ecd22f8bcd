#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "ui/windows/login/CSecondPwdRandom.h"
#include "ui/windows/login/UIStorePasswordInputWnd.h"

class UIBitmapButton;
class UIStaticText;

// The second-password check window (id 199): a four-digit code entered with
// the mouse on a keypad whose digit keys stand in an order drawn from the
// character server's seed. Each click records the position of its digit in
// that order, and the requests carry these positions; the player may also
// change the code (current code, new code, confirmation). After a request
// every control stays disabled until the login mode replaces the window.
// The keyboard enters nothing, and the window records nothing for replays.
class UISecondPasswordInputWnd : public UIStorePasswordInputWnd {
public:
    static constexpr int32_t kWindowId = 199;
    static constexpr int32_t kWidth = 540;
    static constexpr int32_t kHeight = 365;

    // Control ids: digit d is kFirstDigitId + d.
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kCancelId = 170;
    static constexpr int32_t kNextId = 203;
    static constexpr int32_t kChangeId = 277;
    static constexpr int32_t kFirstDigitId = 278;
    static constexpr int32_t kResetId = 288;

    // The requests, each: u16 id, u32 value, then 4-character entries.
    static constexpr uint16_t kCheckPacket = 0x08B8;    // entry 1
    static constexpr uint16_t kChangePacket = 0x08BE;   // entries 1 and 3
    static constexpr uint16_t kNewCodePacket = 0x08BA;  // entry 3

    // The keypad: position i at (219 + 60 (i mod 3), 78 + 60 (i div 3)); the
    // reset key at position 10.
    static constexpr int32_t kKeypadLeft = 219;
    static constexpr int32_t kKeypadTop = 78;
    static constexpr int32_t kKeyPitch = 60;
    static constexpr int32_t kResetPosition = 10;

    // Where the window manager opens the window.
    struct Place {
        int32_t x = 0;
        int32_t y = 0;
    };

    UISecondPasswordInputWnd();
    ~UISecondPasswordInputWnd() override;

    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // (Re)builds the buttons, the keypad in the order drawn from `seed`,
    // and the prompt texts.
    void BuildKeypad(uint32_t seed);
    // 0 for the check window (its prompt asks for the code), 1 for the edit window.
    void SetInputMode(int32_t mode);
    // Lays the digit keys out anew; each digit keeps the position it records.
    void Reshuffle();
    // The keypad position of `digit` in the built order; -1 when none.
    int32_t FindDigitPosition(int32_t digit) const;
    // Greys every key and button and lets none be clicked.
    void DisableControls();

    // A random place in the lower-right part of the screen's free area,
    // drawn from the platform's random source. A screen with no such part
    // gets the lower-right corner (the top left when the window is larger).
    static Place PlaceAtRandom(int32_t screenWidth, int32_t screenHeight);
    // The top-left corner of keypad position 0 to 10.
    static Place KeyPosition(int32_t position);

    int32_t m_requiredDigitCount = 4;
    int32_t m_mode = 0;
    // The digit shown at each keypad position as the keypad was built.
    CSecondPwdRandom::Digits m_permutation{};
    // The digit keys in position order of the build: slot p holds digit m_permutation[p].
    std::array<UIBitmapButton*, CSecondPwdRandom::kDigitCount> m_digitKeys{};
    UIBitmapButton* m_resetKey = nullptr;
    UIBitmapButton* m_okButton = nullptr;
    UIBitmapButton* m_changeButton = nullptr;
    UIBitmapButton* m_nextButton = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;
    UIStaticText* m_prompt = nullptr;
    UIStaticText* m_hint = nullptr;

protected:
    // OK or Next: checks the active entry and moves the flow on.
    void Advance();
    // From the current code to the new code.
    void StartNewCode();
    // The confirmation holds the required digits and equals the new code.
    bool ConfirmationAgrees() const;
    // Sends `packetId` with the login mode's value and the given entries,
    // then disables the controls.
    void SendRequest(uint16_t packetId, std::initializer_list<int32_t> entries);

private:
    static constexpr int32_t kButtonCount = 4;

    void MakeBigButtons();
    void MakeKeys();
    UIStaticText* MakeText(int32_t width, int32_t x, int32_t y, int32_t msgId);
    void RecordDigit(int32_t digit);
    void StartChange();
    void ResetEntries();
    void AskQuit();
    // OK shown and Next hidden, or the reverse.
    void ShowOk(bool ok);
    // Message `msgId` in a modal OK box.
    static void Refuse(int32_t msgId);
    bool ActiveEntryIsComplete() const;
    void DrawEntryFields();
};
