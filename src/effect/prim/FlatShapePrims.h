#pragma once

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// Flat shapes: one simple shape per active layer, each moving or growing on its own.
//   86: a flat square sliding over the ground toward the point m_offset (x, z), aimed with some spread
//       on its first frame; 92: the same square sliding along the heading its script set;
//   78: squares that tumble while they drop, fade on landing and start again higher up, twice;
//   98: an upright diamond that grows and flashes in (layer 0);
//   81: two crossed triangles from a raised point to a pulsing tip (a ray);
//   75: three thin upright blades per layer moving outward and growing.
// The steps always return true: these kinds end by lifetime.

bool StepAimedSlidingSquares(CEffectPrim& prim);
bool StepSlidingSquares(CEffectPrim& prim);
bool StepTumblingSquares(CEffectPrim& prim);
bool StepDiamond(CEffectPrim& prim);
bool StepCrossedRays(CEffectPrim& prim);
bool StepBlades(CEffectPrim& prim);

// Drawing of ids 86 and 92.
void DrawFlatSquare(CEffectPrim& prim, const C3dMatrix& view);
void DrawTumblingSquares(CEffectPrim& prim, const C3dMatrix& view);
void DrawDiamond(CEffectPrim& prim, const C3dMatrix& view);
void DrawCrossedRays(CEffectPrim& prim, const C3dMatrix& view);
void DrawBlades(CEffectPrim& prim, const C3dMatrix& view);

// Enters the flat shape steps and drawings in the kind table.
void RegisterFlatShapePrims(PrimKindTable& table);
