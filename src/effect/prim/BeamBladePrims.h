#pragma once

#include <cstdint>

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;
struct C3dVector;
struct PrimLayer;

// Beams, blades and needles (154, 162, 163, 164, 165, 159): flat shapes laid
// out from the primitive's position along each active layer's direction.
// Layer fields: word the direction, angle the tilt of the plane the shape
// lies in, values[0] its height offset, alpha and frame; the kinds add their
// own (lengths, chain offsets, texture frame, the needle's flight).

// A point at distance r and angle a (whole degrees) of the horizontal plane,
// laid into the vertical plane turned by the layer's tilt (angle) and raised
// by its height offset (values[0]).
C3dVector TiltedBeamPoint(const PrimLayer& layer, float r, int32_t a);
// The point at distance d along the bent path of 165 from the position: the
// segments 20, 13, 13, 13, 12 and 13 long, each turned 5 degrees further than
// the one before from `direction`, then straight on at direction + 30.
C3dVector BentBeamPathPoint(int32_t direction, float d);
// The direction of that path at distance d (whole degrees 0..359).
int32_t BentBeamPathDirection(int32_t direction, float d);

// 154: the blades fade in for 15 frames and out after frame 20.
bool StepBladePair(CEffectPrim& prim);
void DrawBladePair(CEffectPrim& prim, const C3dMatrix& view);
// 162: a thin wedge following the owner.
bool StepThinWedge(CEffectPrim& prim);
void DrawThinWedge(CEffectPrim& prim, const C3dMatrix& view);
// 163: a tapered beam with a texture animation.
bool StepTaperedBeam(CEffectPrim& prim);
void DrawTaperedBeam(CEffectPrim& prim, const C3dMatrix& view);
// 164: rectangles creeping inward along a straight beam.
bool StepRectangleChain(CEffectPrim& prim);
void DrawRectangleChain(CEffectPrim& prim, const C3dMatrix& view);
// 165: two chains of rectangles creeping inward along a bent beam.
bool StepBentChains(CEffectPrim& prim);
void DrawBentChains(CEffectPrim& prim, const C3dMatrix& view);
// 159: a needle that flies in, turns and circles, with a halo.
bool StepCirclingNeedle(CEffectPrim& prim);
void DrawCirclingNeedle(CEffectPrim& prim, const C3dMatrix& view);

// Enters the steps and drawings of the six kinds in the kind table.
void RegisterBeamBladePrims(PrimKindTable& table);
