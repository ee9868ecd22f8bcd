#pragma once

#include "framework/CInputMode.h"

// VNI: the digits 1 to 5 add the five tones, 6 the circumflex (a, e, o), 7
// the horn (o, u), 8 the breve (a), 9 the stroke of d. The same key twice
// undoes it.
class VNIInputMode final : public CInputMode {
public:
    bool IsModifierKey(uint8_t key, int32_t historyCount, uint8_t baseLetter) override;
    int32_t Apply(uint8_t key, uint8_t baseLetter, int32_t currentIndex) override;

private:
    // Adds a shape of `amount` (6 or 12) after removing the one added before.
    int32_t ApplyShape(int32_t currentIndex, int32_t amount);
};
