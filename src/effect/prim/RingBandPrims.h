#pragma once

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// Ring bands: up to four bands (layers 0..3 with state 1), each a strip of
// quads between an inner circle of radius fvalue on the ground plane and an
// outer edge pushed out or lifted by a per-segment height (values[i]) at
// the tilt `word`. The faces use the colour preset m_scale and frame i - 1
// of the 21-frame strip of texture 0.

// 20 segments over the layer's arc `spin` from `angle`; a `size` of 6.001
// or 24.001 lifts the band by 2 or 1 units. Drawing of the ids 23, 24, 25,
// 30, 31, 41, 50, 57, 60, 63, 65, 107, 108, 113, 118 and 139.
void DrawRingBand(CEffectPrim& prim, const C3dMatrix& view);
// 10 segments, no lift; a layer whose point[0].y is 1234.5 is displaced by
// point[0] turned by layer 2's viewAngle. Drawing of the ids 36, 110 and 169.
void DrawRingBand10(CEffectPrim& prim, const C3dMatrix& view);
// 9 points per band whose outer edge leans sideways (a pinwheel), each band
// shifted by its signed bytes[0], bytes[1] in x and z. Drawing of id 34.
void DrawSwirlBands(CEffectPrim& prim, const C3dMatrix& view);

// Per-frame steps of the ring band kinds (always true).
bool StepCastingRings(CEffectPrim& prim);  // 23: the wall rises in 90 frames and stands
bool StepWavingRings(CEffectPrim& prim);   // 24: turning arches that wave
bool StepPulsingRings(CEffectPrim& prim);  // 25: as 23; layer 3 pulses once risen
bool StepRippleRings(CEffectPrim& prim);   // 30: ripples that flatten, widen and restart
bool StepSpinRings(CEffectPrim& prim);     // 31: spinning rings that open and fade
bool StepSwirlBands(CEffectPrim& prim);    // 34: four swirls that fade and close
bool StepSmallRipples(CEffectPrim& prim);  // 36: small ripples that restart
bool StepLateWall(CEffectPrim& prim);      // 41: a wall that rises after 200 frames
bool StepWobbleRings(CEffectPrim& prim);   // 50: arches on a wobbling radius
bool StepFlareRing(CEffectPrim& prim);     // 57: a ring that flares once

// Enters the ring band steps and drawings in the kind table.
void RegisterRingBandPrims(PrimKindTable& table);
