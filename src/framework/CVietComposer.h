#pragma once

#include <cstdint>
#include <memory>

#include "framework/CInputMode.h"

// Composes Vietnamese letters of code page 1258 from plain keys: a vowel (or
// d) starts a letter and the following modifier keys of the input mode add
// shape and tone marks to it.
//
// Letters are 16-bit values: the low byte is the letter in code page 1258,
// the high byte the combining tone byte (0xEC acute, 0xCC grave, 0xD2 hook
// above, 0xDE tilde, 0xF2 dot below) or 0 for an untoned letter.
class CVietComposer {
public:
    enum Kind : int32_t { kVNI = 0, kTELEX = 1 };
    enum State : int32_t { kIdle = 1001, kLetterPending = 1002, kComposing = 1003 };

    static constexpr int32_t kLetterCount = 74;
    static constexpr int32_t kHistorySize = 10;

    CVietComposer() = default;

    // Selects the input mode; true when the kind is VNI or TELEX. Choosing
    // the kind in use changes nothing.
    bool SetMode(int32_t kind);
    // True when the composer takes the key (the caller then passes it to
    // ProcessKey); a key it does not take ends the letter being composed.
    bool Filter(uint8_t key);
    // Runs a taken key; `letter` receives the letter to emit and
    // `firstLetter` whether it starts a new letter. Returns the new state.
    int32_t ProcessKey(uint8_t key, uint16_t& letter, bool& firstLetter);
    void Clear(bool resetMode);

    int32_t GetState() const { return m_state; }
    int32_t GetCurrentIndex() const { return m_currentIndex; }
    int32_t GetHistoryCount() const { return m_historyCount; }

    // The table entry for a letter index (0..73), upper case when
    // `baseLetter` is below 'a'; 0 for an index outside the table.
    static uint16_t GetLetter(int32_t index, uint8_t baseLetter);
    // The index of the untoned plain letter for a, e, i, o, u, y or d (either
    // case); -1 for any other key.
    static int32_t PlainLetterIndex(uint8_t key);

private:
    void Record(uint8_t key, uint16_t letter);

    std::unique_ptr<CInputMode> m_inputMode;
    int32_t m_kind = -1;
    int32_t m_historyCount = 0;
    uint8_t m_keyHistory[kHistorySize] = {};
    uint16_t m_letterHistory[kHistorySize] = {};
    uint8_t m_baseLetter = 0;
    int32_t m_state = kIdle;
    int32_t m_currentIndex = 0;
};
