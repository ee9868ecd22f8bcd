#pragma once

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// Id 112, the ground magic circle: every active layer paints the texture
// "effect\magic_target.tga" over the 7 x 7 ground cells around the
// primitive (which stays where it was launched), turned by the layer's
// `angle` and zoomed by its `size`, with a fainter copy 0.1 further zoomed on
// top. The ground draws the cells, so the circle follows the terrain.
//
// The step turns each active layer by 1 degree per frame and breathes its
// zoom between 1 and 2 (0.5 sin(angle) + 1.5).
bool ProcessGroundCircle(CEffectPrim& prim);
void DrawGroundCircle(CEffectPrim& prim, const C3dMatrix& view);

// Enters the magic circle's step and drawing in the kind table.
void RegisterMagicCirclePrims(PrimKindTable& table);
