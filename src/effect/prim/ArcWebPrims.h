#pragma once

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// Id 135, the electric arc web: up to four shaking arches that rise from
// 10 units above the owner, lean out to one side and turn about the owner.
// Layer 0's arch is a thin three-sided tube fading toward its tip; layers 1
// to 3 are red ribbons stretched from their arches to layer 0's.
//
// The step follows the owner, turns each layer (layer k from frame 10 k + 1
// on, the sense by viewAngle), fades it from frame 61 and builds its arch
// profile values[0..n] on its first frame (n = point[1].y, at most 20).
bool ProcessArcWeb(CEffectPrim& prim);
void DrawArcWeb(CEffectPrim& prim, const C3dMatrix& view);

// Enters the arc web's step and drawing in the kind table.
void RegisterArcWebPrims(PrimKindTable& table);
