#include "effect/CMorEffect.h"

// Placeholder bodies, replaced as the routines are written.

void CMorEffect::CircleSightSprites() {}
void CMorEffect::StormSprite() {}
void CMorEffect::FourRotatingTextures() {}
void CMorEffect::FrostRunes() {}
void CMorEffect::StormRain() {}
void CMorEffect::OwnerAfterImageCopy() {}
void CMorEffect::PlantMonster() {}
void CMorEffect::RemoveOwnerEffect() {}
void CMorEffect::SendOwnerColourMessage() {}
void CMorEffect::LateColour() {}
void CMorEffect::FrameLoop() {}
