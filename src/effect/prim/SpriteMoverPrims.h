#pragma once

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// Sprite movers and held sprites: the launch-point twins of the wandering
// spark (id 21) and of the billboard mover (id 22), a falling flake that
// respawns above its owner (id 40) and sprites held at a world point or on
// the owner (ids 46 and 51). Ids 21, 40, 46 and 51 draw with the trail
// sprite drawing; id 22 draws a flat image at its point on the screen.

// Id 21: the wandering spark's motion about the launch point; false once a
// sprite animation that does not loop is over.
bool StepStillMover(CEffectPrim& prim);
// Id 22: the billboard motion about the launch point; false once a texture
// animation that does not loop is over.
bool StepStillBillboardMover(CEffectPrim& prim);
// Id 40: a flake that sways down from above the owner and starts again
// above it once it has fallen past the owner's feet.
bool StepFallingFlake(CEffectPrim& prim);
// Id 46: a sprite held at the world point in layer 0's point[2].
bool StepHeldSprite(CEffectPrim& prim);
// Id 51: a sprite held on the owner or at layer 0's point[2].
bool StepOwnerHeldSprite(CEffectPrim& prim);

// Id 22: the image standing on its projected point, sized with the projection scale.
void DrawScreenImage(CEffectPrim& prim, const C3dMatrix& view);

void RegisterSpriteMoverPrims(PrimKindTable& table);
