#pragma once

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// The flying squares, streaks, panels and ground stripes: enters their steps and drawings in the kind table.
void RegisterFlyingSquarePrims(PrimKindTable& table);

// Id 43: squares that fly outward from a launch point, spinning, and fade.
bool StepFlyingSquares(CEffectPrim& prim);
void DrawFlyingSquares(CEffectPrim& prim, const C3dMatrix& view);
// Id 44: thin streaks that fly outward from the primitive's position.
bool StepStreaks(CEffectPrim& prim);
void DrawStreaks(CEffectPrim& prim, const C3dMatrix& view);
// Id 48: upright panels between two points that pulse in height, following the owner.
bool StepPanels(CEffectPrim& prim);
void DrawPanels(CEffectPrim& prim, const C3dMatrix& view);
// Id 55: strips on the ground beside a heading (slash marks), following the owner.
bool StepSlashLines(CEffectPrim& prim);
void DrawSlashLines(CEffectPrim& prim, const C3dMatrix& view);
// Id 56: stripes on the ground that slide along a heading and start over.
bool StepFlowStripes(CEffectPrim& prim);
void DrawFlowStripes(CEffectPrim& prim, const C3dMatrix& view);
