#pragma once

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// Wandering sparks (111, 115) and wisps (130).
// Enters their steps and drawings in the kind table.
void RegisterWanderingSparkPrims(PrimKindTable& table);

// Id 111: three sparks per layer drifting on six wandering angles: A rises,
// B sinks, C keeps its height; they drift sideways only above the ground plane.
bool ProcessWanderSparks(CEffectPrim& prim);
// Id 115: three sparks per layer shot out along fixed headings, slowing and
// fading after the layer's frame 25.
bool ProcessBurstSparks(CEffectPrim& prim);
// Ids 111 and 115: one camera-facing square per spark above the ground plane.
void DrawSparkTriples(CEffectPrim& prim, const C3dMatrix& view);

// Id 130: four flickering wisps per layer wandering near the owner, fading
// and respawning when they stray; mode 1 makes one slowly rising wisp.
bool ProcessWisps(CEffectPrim& prim);
// Id 130: one camera-facing square per wisp, as bright as its glow.
void DrawWispSquares(CEffectPrim& prim, const C3dMatrix& view);
