#pragma once

#include <cstdint>

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;
struct C3dVector;

// The segmented ring bands (ids 62, 73, 74, 77, 91 and 93): per active
// layer a band along a circular arc swept from the layer's start angle
// (angle) over its sweep (spin), one quad per step between the previous and
// the current pair of points.

// Two faces (A, B, C) and (D, C, A) for the quad A B C D (offsets from
// m_pos) with texture 0, showing rows `segment` / 21 to (`segment` + 1) / 21
// of the texture (u 1 on the A-B edge, 0 on the C-D edge); blend flag 0
// adds the colour, any other value blends it by alpha. The owner effect's
// colour overrides apply. Nothing once the face limit would be passed.
void AddStripQuad(CEffectPrim& prim, int32_t& faceCount, int32_t segment, int16_t alpha, int16_t unusedAlpha,
                  const C3dVector& a, const C3dVector& b, const C3dVector& c, const C3dVector& d,
                  const C3dMatrix& view, uint8_t blendFlag, uint8_t red, uint8_t green, uint8_t blue);

// Per-frame steps.
bool ProcessCrownBand(CEffectPrim& prim);     // 62
bool ProcessCrownRing(CEffectPrim& prim);     // 73
bool ProcessProfileSweep(CEffectPrim& prim);  // 74
bool ProcessTurningBand(CEffectPrim& prim);   // 77
bool ProcessWobblingBand(CEffectPrim& prim);  // 91
bool ProcessRainbow(CEffectPrim& prim);       // 93

// Drawings.
void DrawCrownBand(CEffectPrim& prim, const C3dMatrix& view);     // 62
void DrawCrownRing(CEffectPrim& prim, const C3dMatrix& view);     // 73
void DrawProfileSweep(CEffectPrim& prim, const C3dMatrix& view);  // 74
void DrawTiltedBand(CEffectPrim& prim, const C3dMatrix& view);    // 77 and 91
void DrawRainbow(CEffectPrim& prim, const C3dMatrix& view);       // 93

// Enters the steps and drawings of ids 62, 73, 74, 77, 91 and 93.
void RegisterSegmentedRingBandPrims(PrimKindTable& table);
