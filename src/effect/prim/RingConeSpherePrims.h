#pragma once

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// Id 12: a flat ring (a band between two radii) that can fly and tilt,
// drawn at every trail record.
bool StepFlatRing(CEffectPrim& prim);
void DrawFlatRing(CEffectPrim& prim, const C3dMatrix& view);
// Id 13: a cone or cylinder band (base ring and top ring joined by a wall).
bool StepCone(CEffectPrim& prim);
void DrawCone(CEffectPrim& prim, const C3dMatrix& view);
// Id 14: a sphere around the owner.
bool StepSphere(CEffectPrim& prim);
void DrawSphere(CEffectPrim& prim, const C3dMatrix& view);

// The flat rings, cones and spheres: enters their steps and drawings in the kind table.
void RegisterRingConeSpherePrims(PrimKindTable& table);
