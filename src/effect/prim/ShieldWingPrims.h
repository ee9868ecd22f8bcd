#pragma once

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// Shapes with more parts per layer:
//   61: a dome shield in front of the owner: fifteen square tiles on a sphere in three shells, facing
//       where the owner faces (or spinning);
//   76: a pair of wings beside the player: two fans of ten quads each, the lower five flapping;
//   89: two thin triangles per layer spreading from a point like a flash of light;
//   79: an upright column of five stacked quads with scrolling edges and a three-frame texture cycle;
//   68: ten camera-facing squares of growing size per layer, each with its own alpha (values[1..10]).
// The steps always return true: these kinds end by lifetime.

bool StepDomeShield(CEffectPrim& prim);
// Also turns the camera angles so that layer 1's viewAngle (the wing height) follows the camera pitch.
bool StepWings(CEffectPrim& prim);
bool StepWedgeFans(CEffectPrim& prim);
bool StepScrollColumn(CEffectPrim& prim);
bool ProcessStackedRings(CEffectPrim& prim);

void DrawDomeShield(CEffectPrim& prim, const C3dMatrix& view);
void DrawWings(CEffectPrim& prim, const C3dMatrix& view);
void DrawWedgeFans(CEffectPrim& prim, const C3dMatrix& view);
void DrawScrollColumn(CEffectPrim& prim, const C3dMatrix& view);
// Drawing of ids 68 and 147.
void DrawStackedRings(CEffectPrim& prim, const C3dMatrix& view);

// Enters their steps and drawings in the kind table (and the stacked rings drawing for id 147).
void RegisterShieldWingPrims(PrimKindTable& table);
