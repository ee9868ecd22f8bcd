#pragma once

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// Camera-facing quads along a horizontal line from m_pos, 12 units above
// it, in the direction `word` of each active layer (state 1). The
// horizontal distance from m_pos to the layer's target point point[0] sets
// how far the quads reach. The shape of the quads is chosen by values[10]
// (0 square, 1 and 2 rectangles, other values nothing visible) around the
// corner angle `spin`; their size is fvalue, breathing by 5 per cent with
// the angle values[8]. Layer 0's bytes[2] chooses the look of every layer.

// The sprite line (133): 14 quads growing along the line from a third of
// the distance to 17/12 of it.
void DrawSpriteLine(CEffectPrim& prim, const C3dMatrix& view);
// The sprite train (134): five quads that travel to the target point in
// layer 0's bytes[5] frames, each 2 units behind the one before and fainter.
void DrawSpriteTrain(CEffectPrim& prim, const C3dMatrix& view);

// Per-frame steps (always true). 133 counts layer 0's frames, advances its
// texture entry every fourth frame and fades it in and out; 134 counts,
// turns and fades every active layer.
bool StepSpriteLine(CEffectPrim& prim);
bool StepSpriteTrain(CEffectPrim& prim);

// Enters the sprite line and sprite train in the kind table.
void RegisterSpriteLinePrims(PrimKindTable& table);
