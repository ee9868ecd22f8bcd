#pragma once

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// Wobbling ring layers: each active layer (state 1) is a ring, or an arc of
// `spin` degrees from `angle`, of wall segments around the owner, from the
// ring of radius `fvalue` out and up to the heights values[0..20] at the
// tilt `word`; the heights wobble, the rings turn, tilt, grow and fade.
// The segments use the colour preset m_scale and frame i - 1 of the
// 21-frame texture strip.
//   149: a turning ring that fades in and out over the lifetime, drawn in
//        two passes with the colour kind viewAngle;
//   173: a slower turning ring with a stronger fade, 5 units lower;
//   158: a blooming ring (the tilt falls, the radius grows) that repeats;
//   144: as 158, repeating until 30 frames before the end;
//   169: a blooming ring with its own rest radius (drawn as primitive 36);
//   146: a pulsing ring that drifts, shrinks and switches itself off.
// Enters their steps and drawings in the kind table.
void RegisterWobblingRingPrims(PrimKindTable& table);

// Per-frame steps (always true: the kinds end by lifetime).
bool StepTurningWobbleRings(CEffectPrim& prim);       // 149
bool StepSlowWobbleRings(CEffectPrim& prim);          // 173
bool StepBloomingWobbleRings(CEffectPrim& prim);      // 158
bool StepLateBloomingWobbleRings(CEffectPrim& prim);  // 144
bool StepRestingWobbleRings(CEffectPrim& prim);       // 169
bool StepDriftingWobbleRings(CEffectPrim& prim);      // 146

// Drawings.
void DrawTwoPassWobbleRings(CEffectPrim& prim, const C3dMatrix& view);   // 149
void DrawDroppedWobbleRings(CEffectPrim& prim, const C3dMatrix& view);   // 158, 173
void DrawLiftedWobbleRings(CEffectPrim& prim, const C3dMatrix& view);    // 144
void DrawDriftingWobbleRings(CEffectPrim& prim, const C3dMatrix& view);  // 146
