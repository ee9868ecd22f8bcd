#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "ui/UIFrameWnd.h"


// The entry state of the second-password windows: three entries of keypad
// position characters ('0' to '9') and the step of the flow they are in.
// It draws nothing itself and is only made as part of those windows.
class UIStorePasswordInputWnd : public UIFrameWnd {
public:
    // Entry states: the check, then the change flow's current code, new
    // code and confirmation.
    static constexpr int32_t kStateCheck = 0;
    static constexpr int32_t kStateCurrentCode = 1;
    static constexpr int32_t kStateNewCode = 2;
    static constexpr int32_t kStateConfirm = 3;
    // Entry 1 the current code, entry 2 the new code, entry 3 the confirmation.
    static constexpr int32_t kEntryCount = 3;
    // At most 8 characters and the terminating zero.
    static constexpr size_t kEntryBufferSize = 9;

    // Starts in the check state, or at the new code when the login mode's
    // new-password flag is set.
    UIStorePasswordInputWnd();
    // Overwrites the entries, which hold the code.
    ~UIStorePasswordInputWnd() override;

    void OnCreate(int32_t w, int32_t h) override;

    // The text of entry 1, 2 or 3.
    const char* GetEntry(int32_t entry) const;
    // The entry that digits go to in the current state.
    int32_t ActiveEntry() const;

    // Key presses counted in the active entry.
    int32_t m_digitCount = 0;
    int32_t m_entryState = kStateCheck;
    // Set once the change flow started: entries 2 and 3 are drawn as active.
    uint8_t m_changeFlag = 0;

protected:
    // The login mode's new-password flag; clear without a login mode.
    static bool IsNewPassword();

    // Appends one character to the active entry while it has room.
    void AppendToActiveEntry(char character);
    // Enters `state`, zeroes the count and empties the state's entry and
    // the entries after it.
    void Restart(int32_t state);
    void EmptyEntries(int32_t firstEntry);

private:
    std::array<std::array<char, kEntryBufferSize>, kEntryCount> m_entries{};
};
