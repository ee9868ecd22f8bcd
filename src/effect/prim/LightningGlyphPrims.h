#pragma once

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// Camera-facing quads built from angles on a circle, one per active layer
// (state 1, alpha above 0), centred on the layer's absolute point[0]. Both
// kinds follow the owner; their steps advance layer 0 only and return true.

// The lightning square (156): four corners at random angles 85 to 100
// degrees apart from `spin` on a circle of radius fvalue (pulsing by 5 per
// cent with values[8]), re-drawn every frame, with four faint copies
// shifted sideways as a glow. Layer 0's bytes[1] is the glow mode of every
// layer: 1 blue glow, 2 additive square, other values a white glow.
void DrawLightningSquare(CEffectPrim& prim, const C3dMatrix& view);
// Layer 0 bobs 3 units around 6 above the owner and pulses.
bool StepLightningSquare(CEffectPrim& prim);

// The standing glyph (160): a square or one of two rectangles (values[10]
// 0, 1, 2) standing on its centre point, drawn once at radius fvalue and
// once pulsing, in the colour mode bytes[2] (0, 3, 19, 20 or 21).
void DrawStandingGlyph(CEffectPrim& prim, const C3dMatrix& view);
// Layer 0 fades in, pulses and stands over the owner at point[2].y.
bool StepStandingGlyph(CEffectPrim& prim);

// Enters the lightning square and the standing glyph in the kind table.
void RegisterLightningGlyphPrims(PrimKindTable& table);
