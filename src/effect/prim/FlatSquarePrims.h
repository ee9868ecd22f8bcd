#pragma once

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// Flat squares: every layer with state 1 is one horizontal textured square
// around m_pos at the height values[0], turned by its `angle` (or by 23
// degrees per layer, depending on the colour preset m_scale) and breathing
// between 0.8 and 1.0 of its size fvalue with the pulse angle `word`.
// Drawing of the ids 26, 28, 39, 67, 88 and 161.
void DrawFlatSquares(CEffectPrim& prim, const C3dMatrix& view);

// Per-frame steps (always true): 26 turns layer 0, 28 breathes layers 0
// and 1, 39 turns, breathes or resizes layers 0 and 1 by their mode values[4].
bool StepTurningSquare(CEffectPrim& prim);
bool StepBreathingSquares(CEffectPrim& prim);
bool StepModeSquares(CEffectPrim& prim);

// Enters the flat square steps and drawing in the kind table.
void RegisterFlatSquarePrims(PrimKindTable& table);
