/*
 * Turns a typed key into a new letter index, an undo, or a refusal. IsModifierKey says whether the
 * key can act on the base letter, and Apply then works out the result through the doubling or w
 * helper or as a tone. The last accepted key and the last shape key are kept between calls, so a
 * repeated key can be undone and a new shape can replace an old one.
 */
#include "framework/TELEXInputMode.h"

namespace {

// The tone of a TELEX tone key (1 acute .. 5 dot below), or 0.
int32_t ToneOfKey(uint8_t key) {
    // Only lower-case tone keys match; 'S' gives 0.
    switch (key) {
        case 's':
            return 1;
        case 'f':
            return 2;
        case 'r':
            return 3;
        case 'x':
            return 4;
        case 'j':
            return 5;
        default:
            return 0;
    }
}

bool IsW(uint8_t key) { return key == 'w' || key == 'W'; }

}  // namespace

bool TELEXInputMode::IsModifierKey(uint8_t key, int32_t /*historyCount*/, uint8_t baseLetter) {
    if (key == baseLetter || IsW(key) || ToneOfKey(key) != 0) return true;
    Reset();
    return false;
}

int32_t TELEXInputMode::Apply(uint8_t key, uint8_t baseLetter, int32_t currentIndex) {
    // Tested before anything else, or a repeated key would be applied again: after a and a have
    // made the circumflex, a third a ends here.
    if (key == m_lastKey) {
        Reset();
        return kUndo;
    }
    int32_t result = kNotApplicable;
    const int32_t tone = ToneOfKey(key);
    if (tone != 0) {
        // A tone on d leaves kNotApplicable in place, so the key is refused below.
        if (Lower(baseLetter) != 'd') result = WithTone(currentIndex, tone);
    } else if (key == baseLetter) {
        result = ApplyDoubling(key, baseLetter, currentIndex);
    } else if (IsW(key)) {
        result = ApplyW(key, baseLetter, currentIndex);
    }
    if (result == kNotApplicable) {
        Reset();
        return kNotApplicable;
    }
    m_lastKey = key;
    return result;
}

int32_t TELEXInputMode::ApplyDoubling(uint8_t key, uint8_t baseLetter, int32_t currentIndex) {
    switch (Lower(baseLetter)) {
        case 'd':
            m_lastShape = key;
            // A fixed result, not an offset from currentIndex, so no earlier shape has to be
            // removed.
            return kStrokedD;
        case 'a':
        case 'e':
        case 'o': {
            // The circumflex: a -> a-circumflex, e -> e-circumflex, o -> o-circumflex.
            const int32_t plain = WithoutShape(baseLetter, currentIndex);
            m_lastShape = key;
            return plain + 6;
        }
        default:
            return kNotApplicable;
    }
}

int32_t TELEXInputMode::ApplyW(uint8_t key, uint8_t baseLetter, int32_t currentIndex) {
    int32_t amount = 0;
    switch (Lower(baseLetter)) {
        case 'a':  // breve
        case 'o':  // horn
            amount = 12;
            break;
        case 'u':  // horn
            amount = 6;
            break;
        default:
            return kNotApplicable;
    }
    const int32_t plain = WithoutShape(baseLetter, currentIndex);
    // Set only after WithoutShape has read the earlier shape key. With a circumflex at n + 6, w
    // first goes back to n and then gives n + 12.
    m_lastShape = key;
    return plain + amount;
}

int32_t TELEXInputMode::WithoutShape(uint8_t baseLetter, int32_t currentIndex) const {
    if (m_lastShape == kNone) return currentIndex;
    // The shape is remembered by its key, and w added a different amount to u than to a or o, so
    // the letter decides what to take off.
    if (IsW(static_cast<uint8_t>(m_lastShape))) return currentIndex - (Lower(baseLetter) == 'u' ? 6 : 12);
    return currentIndex - 6;  // the circumflex of a doubled letter
}
