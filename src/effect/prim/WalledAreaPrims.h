#pragma once

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// The walled areas (ids 90 and 64): four upright walls around a rectangle
// on the ground (corners relative to m_pos at y = -1) that grow out of the
// ground and sink back.

// Step of id 90: the fence that follows its owner; its walls sink when the
// owner walks away after 200 frames or at fixed late frames, and layers 2
// and 3 run a bright stretch around the rectangle.
bool ProcessFence(CEffectPrim& prim);
void DrawFence(CEffectPrim& prim, const C3dMatrix& view);

// Step of id 64: the turned box whose wall height breathes with the layer's
// spin and that fades after its fade frame.
bool ProcessPulseBox(CEffectPrim& prim);
void DrawPulseBox(CEffectPrim& prim, const C3dMatrix& view);

// Enters the steps and drawings of ids 90 and 64.
void RegisterWalledAreaPrims(PrimKindTable& table);
