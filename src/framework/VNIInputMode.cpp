/*
 * Maps a typed digit to a new letter index, an undo, or a refusal. IsModifierKey looks at the key
 * alone, and Apply decides whether the digit suits the base letter. The last key and the last
 * shape amount carry over between calls, for undoing and for swapping shapes.
 */
#include "framework/VNIInputMode.h"

namespace {

bool IsShapeOrToneDigit(uint8_t key) { return key >= '1' && key <= '9'; }

constexpr int32_t kCircumflex = 6;  // also the horn of u
constexpr int32_t kBreveOrHorn = 12;

}  // namespace

bool VNIInputMode::IsModifierKey(uint8_t key, int32_t /*historyCount*/, uint8_t /*baseLetter*/) {
    if (IsShapeOrToneDigit(key)) return true;
    Reset();
    return false;
}

int32_t VNIInputMode::Apply(uint8_t key, uint8_t baseLetter, int32_t currentIndex) {
    if (key == m_lastKey) {
        Reset();
        return kUndo;
    }
    if (!IsShapeOrToneDigit(key)) return currentIndex;

    const uint8_t letter = Lower(baseLetter);
    int32_t result = kNotApplicable;
    switch (key) {
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
            if (letter != 'd') result = WithTone(currentIndex, key - '0');
            // The digit's value is the tone number: '3' - '0' = 3.
            break;
        case '6':
            if (letter == 'a' || letter == 'e' || letter == 'o')
                result = ApplyShape(currentIndex, kCircumflex);
            break;
        case '7':
            if (letter == 'o') result = ApplyShape(currentIndex, kBreveOrHorn);
            if (letter == 'u') result = ApplyShape(currentIndex, kCircumflex);
            break;
        case '8':
            if (letter == 'a') result = ApplyShape(currentIndex, kBreveOrHorn);
            break;
        default:  // '9'
            // On letters other than d, 9 counts as accepted with the index unchanged, so it is
            // stored as the last key and a second 9 returns kUndo.
            result = letter == 'd' ? kStrokedD : currentIndex;
            break;
    }
    if (result == kNotApplicable) {
        Reset();
        return kNotApplicable;
    }
    m_lastKey = key;
    return result;
}

int32_t VNIInputMode::ApplyShape(int32_t currentIndex, int32_t amount) {
    // m_lastShape holds the amount added, not the key, so it can be subtracted directly. For a
    // with a circumflex at n + 6, the key 8 gives n + 6 - 6 + 12 = n + 12.
    const int32_t plain = m_lastShape == kNone ? currentIndex : currentIndex - m_lastShape;
    m_lastShape = amount;
    return plain + amount;
}
