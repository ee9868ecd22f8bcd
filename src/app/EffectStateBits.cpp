/*
 * Answers yes-or-no questions about a 32-bit state word. The public functions each fix one bit
 * number and pass it to one of two private helpers, so the shifting and masking is written once.
 * No state is kept: the answer depends on the arguments alone, and the calls can come in any
 * order.
 */
#include "app/EffectStateBits.h"

namespace {

// Moves the wanted bit down to position 0 and masks off the rest. For the word 0x50, bit 4 gives
// 0x5 & 1 = 1 and bit 5 gives 0x2 & 1 = 0. The bit number has to stay within 0 to 31, since a
// larger or negative shift of a 32-bit value is undefined in C++.
bool IsBitSet(uint32_t word, int bit) { return ((word >> bit) & 1u) != 0; }

// XOR leaves a 1 just where the two words differ, so the direction of the change is lost. From
// 0x05 to 0x06 the XOR is 0x03: bits 0 and 1 changed, while bit 2, set in both, did not. A caller
// that must tell switching on from switching off also tests the bit in the new word.
bool IsBitChanged(uint32_t oldState, uint32_t newState, int bit) {
    return IsBitSet(oldState ^ newState, bit);
}

}  // namespace

bool TestEffectStateBit0(uint32_t effectState) { return IsBitSet(effectState, 0); }
bool TestEffectStateBit1(uint32_t effectState) { return IsBitSet(effectState, 1); }
bool TestEffectStateBit2(uint32_t effectState) { return IsBitSet(effectState, 2); }
bool TestEffectStateBit4(uint32_t effectState) { return IsBitSet(effectState, 4); }
bool TestEffectStateBit5(uint32_t effectState) { return IsBitSet(effectState, 5); }
bool TestEffectStateBit6(uint32_t effectState) { return IsBitSet(effectState, 6); }
bool TestEffectStateBit11(uint32_t effectState) { return IsBitSet(effectState, 11); }
bool TestEffectStateBit12(uint32_t effectState) { return IsBitSet(effectState, 12); }
bool TestEffectStateBit13(uint32_t effectState) { return IsBitSet(effectState, 13); }
bool TestEffectStateBit14(uint32_t effectState) { return IsBitSet(effectState, 14); }
bool TestEffectStateBit15(uint32_t effectState) { return IsBitSet(effectState, 15); }
bool TestEffectStateBit16(uint32_t effectState) { return IsBitSet(effectState, 16); }
bool TestEffectStateBit18(uint32_t effectState) { return IsBitSet(effectState, 18); }
bool TestEffectStateBit19(uint32_t effectState) { return IsBitSet(effectState, 19); }
bool TestEffectStateBit20(uint32_t effectState) { return IsBitSet(effectState, 20); }
bool TestEffectStateBit21(uint32_t effectState) { return IsBitSet(effectState, 21); }
bool TestEffectStateBit22(uint32_t effectState) { return IsBitSet(effectState, 22); }
bool TestEffectStateBit23(uint32_t effectState) { return IsBitSet(effectState, 23); }
bool TestEffectStateBit24(uint32_t effectState) { return IsBitSet(effectState, 24); }
bool TestEffectStateBit25(uint32_t effectState) { return IsBitSet(effectState, 25); }
bool TestEffectStateBit26(uint32_t effectState) { return IsBitSet(effectState, 26); }
bool TestEffectStateBit27(uint32_t effectState) { return IsBitSet(effectState, 27); }
bool TestEffectStateBit28(uint32_t effectState) { return IsBitSet(effectState, 28); }

bool EffectStateBitChanged0(uint32_t oldState, uint32_t newState) {
    return IsBitChanged(oldState, newState, 0);
}
bool EffectStateBitChanged1(uint32_t oldState, uint32_t newState) {
    return IsBitChanged(oldState, newState, 1);
}
bool EffectStateBitChanged2(uint32_t oldState, uint32_t newState) {
    return IsBitChanged(oldState, newState, 2);
}
bool EffectStateBitChanged4(uint32_t oldState, uint32_t newState) {
    return IsBitChanged(oldState, newState, 4);
}
bool EffectStateBitChanged5(uint32_t oldState, uint32_t newState) {
    return IsBitChanged(oldState, newState, 5);
}
bool EffectStateBitChanged6(uint32_t oldState, uint32_t newState) {
    return IsBitChanged(oldState, newState, 6);
}
bool EffectStateBitChanged13(uint32_t oldState, uint32_t newState) {
    return IsBitChanged(oldState, newState, 13);
}
bool EffectStateBitChanged15(uint32_t oldState, uint32_t newState) {
    return IsBitChanged(oldState, newState, 15);
}
bool EffectStateBitChanged19(uint32_t oldState, uint32_t newState) {
    return IsBitChanged(oldState, newState, 19);
}
bool EffectStateBitChanged20(uint32_t oldState, uint32_t newState) {
    return IsBitChanged(oldState, newState, 20);
}
bool EffectStateBitChanged21(uint32_t oldState, uint32_t newState) {
    return IsBitChanged(oldState, newState, 21);
}
bool EffectStateBitChanged23(uint32_t oldState, uint32_t newState) {
    return IsBitChanged(oldState, newState, 23);
}
bool EffectStateBitChanged24(uint32_t oldState, uint32_t newState) {
    return IsBitChanged(oldState, newState, 24);
}
bool EffectStateBitChanged25(uint32_t oldState, uint32_t newState) {
    return IsBitChanged(oldState, newState, 25);
}
bool EffectStateBitChanged26(uint32_t oldState, uint32_t newState) {
    return IsBitChanged(oldState, newState, 26);
}

// Compares the whole word, so bits without a test function of their own count too: 0x8 has just
// bit 3 set and is not clear.
bool IsEffectStateClear(uint32_t effectState) { return effectState == 0; }
