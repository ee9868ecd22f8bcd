#pragma once

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// Thin tubes, one per active layer:
//   70: a three-sided tube along a bouncing path that loses height on each hop;
//   100: a three-sided tube along an arc that grows out of the owner;
//   101: a jittering arc laid out at once;
//   102: a jittering waving line;
//   66: a five-sided pillar between two points;
//   69: a five-sided beam with an inner and an outer shell.
// The paths of 70, 100, 101 and 102 run from point[0] along the heading
// `word` through the layer's values (21 points for 70, n + 1 for the others,
// n = point[1].y, at most 20). Enters their steps and drawings in the kind table.
void RegisterTubePrims(PrimKindTable& table);

// Per-frame steps; they always return true (the kinds end by lifetime).
bool StepBounceTube(CEffectPrim& prim);
bool StepArcTube(CEffectPrim& prim);
bool StepArcBolt(CEffectPrim& prim);
bool ProcessWaveBolt(CEffectPrim& prim);
bool StepPentaTube(CEffectPrim& prim);
bool StepPentaBeam(CEffectPrim& prim);

// Drawings.
void DrawBounceTube(CEffectPrim& prim, const C3dMatrix& view);
void DrawArcTube(CEffectPrim& prim, const C3dMatrix& view);
void DrawArcBolt(CEffectPrim& prim, const C3dMatrix& view);
void DrawWaveBolt(CEffectPrim& prim, const C3dMatrix& view);
void DrawPentaTube(CEffectPrim& prim, const C3dMatrix& view);
void DrawPentaBeam(CEffectPrim& prim, const C3dMatrix& view);
