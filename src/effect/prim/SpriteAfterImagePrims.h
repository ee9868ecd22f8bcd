#pragma once

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// Sprite after-images (167, 152, 153, 168): the primitive's sprite animation
// (set by its script through SetSprRes and SetActRes) drawn at every trail
// record with glowing copies, or once on the ground under the owner.

// 167: flies as the wandering spark (5) does, each layer drifting its own offset.
bool StepDriftingAfterImages(CEffectPrim& prim);
void DrawDriftingAfterImages(CEffectPrim& prim, const C3dMatrix& view);
// 152: three copies per layer shaken on the screen by wandering offsets, with a green glow.
bool StepShakenAfterImages(CEffectPrim& prim);
void DrawShakenAfterImages(CEffectPrim& prim, const C3dMatrix& view);
// 153: one copy per active layer with a thin glow.
bool StepGlowingAfterImages(CEffectPrim& prim);
void DrawGlowingAfterImages(CEffectPrim& prim, const C3dMatrix& view);
// 168: the sprite on the ground under the owner.
bool StepGroundSprite(CEffectPrim& prim);
void DrawGroundSprite(CEffectPrim& prim, const C3dMatrix& view);

// Enters the steps and drawings of the four kinds in the kind table.
void RegisterSpriteAfterImagePrims(PrimKindTable& table);
