#include "effect/CMorEffect.h"

// Placeholder bodies, replaced as the routines are written.

void CMorEffect::HitEffect2(int32_t largeFlare) { (void)largeFlare; }
void CMorEffect::HitEffect3() {}
void CMorEffect::HitEffect4() {}
void CMorEffect::HitEffect5() {}
void CMorEffect::HitEffect6() {}
void CMorEffect::BlueRingSparks() {}
void CMorEffect::IceArrow() {}
void CMorEffect::IceWallShard() {}
void CMorEffect::IncAgility() {}
void CMorEffect::IncAgiDex() {}
void CMorEffect::Impositio() {}
