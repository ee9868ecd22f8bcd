#pragma once

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// Flat shapes in a horizontal plane around the owner, animated through
// their textures, one per active layer (layers with state 1):
//   166: a band that starts on a line through the owner (heading `word`,
//        half-length `fvalue`), runs sideways in three segments, each bent
//        20 degrees further and fanning out; its texture scrolls across the
//        band (values[9] by values[2] per frame) and steps through the list;
//   143: a square that steps through the texture list every 4 frames and,
//        unless values[2] is 1.0 (still, alpha blended), spins and pulses;
//   148: a square drawn twice, textures 0 and 1, their alphas see-sawing
//        over 256 frames.
// All three stand where their owner effect stands and end by lifetime.
// Enters their steps and drawings in the kind table.
void RegisterFlowingBandPrims(PrimKindTable& table);

// Per-frame steps (always true).
bool StepFlowingBand(CEffectPrim& prim);
bool StepSpinningTexturedSquares(CEffectPrim& prim);
bool StepCrossFadingSquares(CEffectPrim& prim);

// Drawings.
void DrawFlowingBand(CEffectPrim& prim, const C3dMatrix& view);
void DrawSpinningTexturedSquares(CEffectPrim& prim, const C3dMatrix& view);
void DrawCrossFadingSquares(CEffectPrim& prim, const C3dMatrix& view);
