#pragma once

#include <cstdint>

// Questions about single bits of an actor's effect-state word, the 32-bit set
// of states (hiding, riding, costumes ...) that the servers send with each
// actor. Every reader goes through these functions so that all agree on the
// bit positions. TestEffectStateBitN is true when bit N is set;
// EffectStateBitChangedN is true when bit N differs between two words.

bool TestEffectStateBit0(uint32_t effectState);
bool TestEffectStateBit1(uint32_t effectState);
bool TestEffectStateBit2(uint32_t effectState);
bool TestEffectStateBit4(uint32_t effectState);
bool TestEffectStateBit5(uint32_t effectState);
bool TestEffectStateBit6(uint32_t effectState);
bool TestEffectStateBit11(uint32_t effectState);
bool TestEffectStateBit12(uint32_t effectState);
bool TestEffectStateBit13(uint32_t effectState);
bool TestEffectStateBit14(uint32_t effectState);
bool TestEffectStateBit15(uint32_t effectState);
bool TestEffectStateBit16(uint32_t effectState);
bool TestEffectStateBit18(uint32_t effectState);
bool TestEffectStateBit19(uint32_t effectState);
bool TestEffectStateBit20(uint32_t effectState);
bool TestEffectStateBit21(uint32_t effectState);
bool TestEffectStateBit22(uint32_t effectState);
bool TestEffectStateBit23(uint32_t effectState);
bool TestEffectStateBit24(uint32_t effectState);
bool TestEffectStateBit25(uint32_t effectState);
bool TestEffectStateBit26(uint32_t effectState);
bool TestEffectStateBit27(uint32_t effectState);
bool TestEffectStateBit28(uint32_t effectState);

bool EffectStateBitChanged0(uint32_t oldState, uint32_t newState);
bool EffectStateBitChanged1(uint32_t oldState, uint32_t newState);
bool EffectStateBitChanged2(uint32_t oldState, uint32_t newState);
bool EffectStateBitChanged4(uint32_t oldState, uint32_t newState);
bool EffectStateBitChanged5(uint32_t oldState, uint32_t newState);
bool EffectStateBitChanged6(uint32_t oldState, uint32_t newState);
bool EffectStateBitChanged13(uint32_t oldState, uint32_t newState);
bool EffectStateBitChanged15(uint32_t oldState, uint32_t newState);
bool EffectStateBitChanged19(uint32_t oldState, uint32_t newState);
bool EffectStateBitChanged20(uint32_t oldState, uint32_t newState);
bool EffectStateBitChanged21(uint32_t oldState, uint32_t newState);
bool EffectStateBitChanged23(uint32_t oldState, uint32_t newState);
bool EffectStateBitChanged24(uint32_t oldState, uint32_t newState);
bool EffectStateBitChanged25(uint32_t oldState, uint32_t newState);
bool EffectStateBitChanged26(uint32_t oldState, uint32_t newState);

// True when no bit of the word is set.
bool IsEffectStateClear(uint32_t effectState);
