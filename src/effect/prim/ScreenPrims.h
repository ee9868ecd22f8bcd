#pragma once

#include <cstdint>

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// The screen-space primitives (ids 0 to 4 and 19): icons, sparks, light
// wedges and rings placed in pixels around the owner's point on the screen.
// Their m_pos holds screen pixels; their drawings do not use the view matrix.

// Ids 0 and 2: moves over the screen from the owner's screen point (or a
// fixed point), grows, turns and fades; false once a texture animation
// that does not loop is over.
bool StepScreenMover(CEffectPrim& prim);
// Id 1: circles the owner's screen point; false as the mover.
bool StepScreenOrbit(CEffectPrim& prim);
// Ids 3 and 19: a light wedge that turns, opens and grows from the owner's screen point.
bool StepScreenWedge(CEffectPrim& prim);
// Id 4: a disc that grows into a ring around the owner's screen point.
bool StepScreenRing(CEffectPrim& prim);

// Ids 0 and 1: the flat quad, with the cooldown clock of a skill icon.
void DrawScreenQuad(CEffectPrim& prim, const C3dMatrix& view);
// Id 2: the skewed diamond with its bright middle edge.
void DrawScreenDiamond(CEffectPrim& prim, const C3dMatrix& view);
// Ids 3 and 19: the wedge.
void DrawScreenWedge(CEffectPrim& prim, const C3dMatrix& view);
// Id 4: the ring.
void DrawScreenRing(CEffectPrim& prim, const C3dMatrix& view);

void RegisterScreenPrims(PrimKindTable& table);
