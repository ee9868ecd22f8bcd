#pragma once

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// Id 38: a beam from the owner effect to a target actor (looked up every
// frame by the account id in layer 0's values[0]); the beam goes dark for
// good once the target is not found.
bool StepBeam(CEffectPrim& prim);
// A ten-sided tube drawn twice (core and sheath of double width).
void DrawBeam(CEffectPrim& prim, const C3dMatrix& view);
// Id 37: each active layer is a flat box on the ground whose walls rise,
// stand and fade.
bool StepBoxWalls(CEffectPrim& prim);
void DrawBox(CEffectPrim& prim, const C3dMatrix& view);

// The beam and the box walls: enters their steps and drawings in the kind table.
void RegisterBeamBoxWallPrims(PrimKindTable& table);
