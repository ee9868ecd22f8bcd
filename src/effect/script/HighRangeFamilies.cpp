#include "effect/CMorEffect.h"

// Placeholder bodies, replaced as the routines are written.

void CMorEffect::RunBlinkFamily() {}
void CMorEffect::RunSteadyColourFamily() {}
void CMorEffect::RunRandomColourFamily() {}
void CMorEffect::RunDrawFlagFamily() {}
void CMorEffect::RunLevelFamily() {}
void CMorEffect::RunSpinFamily() {}
void CMorEffect::RunViewShakeFamily() {}
void CMorEffect::RunSpellRingFamily() {}
void CMorEffect::RunCastingCircleFamily() {}
