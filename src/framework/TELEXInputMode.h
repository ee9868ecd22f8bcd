#pragma once

#include "framework/CInputMode.h"

// TELEX: s, f, r, x, j add the five tones; the base letter typed again adds
// the circumflex (a, e, o) or the stroke of d; w adds the breve (a) or the
// horn (o, u). The same key twice undoes it.
class TELEXInputMode final : public CInputMode {
public:
    bool IsModifierKey(uint8_t key, int32_t historyCount, uint8_t baseLetter) override;
    int32_t Apply(uint8_t key, uint8_t baseLetter, int32_t currentIndex) override;

private:
    int32_t ApplyDoubling(uint8_t key, uint8_t baseLetter, int32_t currentIndex);
    int32_t ApplyW(uint8_t key, uint8_t baseLetter, int32_t currentIndex);
    // The index without the shape added before (circumflex, breve or horn).
    int32_t WithoutShape(uint8_t baseLetter, int32_t currentIndex) const;
};
