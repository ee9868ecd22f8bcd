#pragma once

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// Flat shapes turned to face the camera, one set per active layer:
//   71: a dark square of four quadrants with a 100-unit frame, fading in;
//   72: a faint screen of ten by six tiles (its step also serves id 172);
//   94: sparks hopping along a heading on a half sine;
//   96: sparks rising from below and drifting on wandering angles;
//   99: four glowing squares per layer, each drawn in three growing passes
//       (moved by the aura spark step).
// Enters their steps and drawings in the kind table.
void RegisterSparkScreenGlowPrims(PrimKindTable& table);

// Per-frame steps; they always return true (the kinds end by lifetime).
bool StepDarkFrame(CEffectPrim& prim);
bool ProcessTileScreen(CEffectPrim& prim);
bool StepHopSparks(CEffectPrim& prim);
bool ProcessDriftSparks(CEffectPrim& prim);

// Drawings.
void DrawDarkFrame(CEffectPrim& prim, const C3dMatrix& view);
void DrawTileScreen(CEffectPrim& prim, const C3dMatrix& view);
void DrawHopSquare(CEffectPrim& prim, const C3dMatrix& view);
void DrawSparkSquare(CEffectPrim& prim, const C3dMatrix& view);
void DrawGlowSquares(CEffectPrim& prim, const C3dMatrix& view);
