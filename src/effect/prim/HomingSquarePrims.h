#pragma once

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// Homing squares with after-images (119, 126, 122, 125) and the path launcher (120).
// Enters their steps and drawings in the kind table.
void RegisterHomingSquarePrims(PrimKindTable& table);

// Layer 0 is the moving square; on every third frame of its count layers
// 1 to 3 take the earlier copies (after-images at 80 per cent of the alpha).
// None of these kinds follows the owner: m_pos stays the launch position.

// Ids 119 (bright) and 126 (faint): straight toward the point (m_offset.x,
// m_offset.z), speeding up, fading out after frame 10.
bool ProcessBrightStraightSquare(CEffectPrim& prim);
bool ProcessFaintStraightSquare(CEffectPrim& prim);
// Id 122: launched sideways, curving toward the target character (account id
// m_offset.y); back toward the launch position when the target is gone.
bool ProcessHomingSquares(CEffectPrim& prim);
// Id 125: launched 25 to 45 degrees off, curving toward the target for at
// most 20 frames, then fading.
bool ProcessHomingSparks(CEffectPrim& prim);
// Id 120: every active layer moves straight toward (m_offset.x, m_offset.z).
bool ProcessTrailLauncher(CEffectPrim& prim);

// Ids 119, 122 and 125: a flat spinning square in the ground plane per layer.
void DrawFlatSpinSquares(CEffectPrim& prim, const C3dMatrix& view);
// Id 126: an upright square in the plane of the heading, rolling like a wheel.
void DrawRollingSquare(CEffectPrim& prim, const C3dMatrix& view);
// Id 120: draws nothing; launches effects on the player that play at layer
// 0's moving point.
void EmitTrailEffects(CEffectPrim& prim, const C3dMatrix& view);
