#pragma once

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// The camera-facing pulse quads (ids 82 and 95): per active layer one
// textured quad facing the camera at the layer's point[0], its size pulsing
// by five per cent around fvalue, turned by spin, in a square or
// rectangular outline, coloured and blended by the layer's colour mode.

// Step of id 82: follows the owner and shapes layer 0's alpha, spin and
// pulse by its variant code (bytes[4], signed).
bool ProcessPulseQuad(CEffectPrim& prim);
// Step of id 95: stays in place and fades layer 0 in over 30 frames, then out.
bool ProcessFixedPulseQuad(CEffectPrim& prim);

// Drawing of ids 82, 95, 128 and 140: one camera-facing quad (or a stack of
// quads, by colour mode bytes[2]) per layer whose state is 1 and alpha is at
// least 1.
void DrawPulseQuads(CEffectPrim& prim, const C3dMatrix& view);

// Enters the steps of ids 82 and 95 and DrawPulseQuads for 82, 95, 128 and 140.
void RegisterPulseQuadPrims(PrimKindTable& table);
