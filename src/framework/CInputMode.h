#pragma once

#include <cstdint>

// One Vietnamese typing convention: which keys modify the letter being
// composed and how each one changes its index in the letter table (see
// CVietComposer). Letter indices come in groups of six, one group per vowel
// form (acute, grave, hook above, tilde, dot below, no tone).
class CInputMode {
public:
    static constexpr uint8_t kNoKey = 127;
    static constexpr int32_t kNone = -1;
    // Apply results besides a new index.
    static constexpr int32_t kUndo = 1000;
    static constexpr int32_t kNotApplicable = -1;

    CInputMode() = default;
    virtual ~CInputMode() = default;

    CInputMode(const CInputMode&) = delete;
    CInputMode& operator=(const CInputMode&) = delete;

    // True when `key` modifies the letter started by `baseLetter`; a key that
    // does not resets the mode.
    virtual bool IsModifierKey(uint8_t key, int32_t historyCount, uint8_t baseLetter) = 0;
    // The new letter index for `key`, kUndo when the key undoes the last
    // modifier, or kNotApplicable (the mode is then reset).
    virtual int32_t Apply(uint8_t key, uint8_t baseLetter, int32_t currentIndex) = 0;
    virtual void Reset();

    uint8_t GetLastKey() const { return m_lastKey; }
    int32_t GetLastTone() const { return m_lastTone; }
    int32_t GetLastShape() const { return m_lastShape; }

protected:
    // The index of the stroked d in the letter table.
    static constexpr int32_t kStrokedD = 73;
    // An ASCII capital as its small letter; any other key unchanged.
    static uint8_t Lower(uint8_t key) {
        return (key >= 'A' && key <= 'Z') ? static_cast<uint8_t>(key - 'A' + 'a') : key;
    }

    // Moves a toned index back to the untoned form of its group.
    int32_t WithoutTone(int32_t index) const;
    // The index of `tone` (1 acute .. 5 dot below) for the letter at `index`.
    int32_t WithTone(int32_t index, int32_t tone);

    uint8_t m_lastKey = kNoKey;
    int32_t m_lastTone = kNone;  // 1..5
    int32_t m_lastShape = kNone;
};
