#pragma once

class CEffectPrim;
class PrimKindTable;

// The camera-facing projectiles: squares drawn with DrawFacingLayers that
// move through the world along a heading (layer angle) at a speed
// (values[1]) with a vertical speed (values[2]). The target point is the
// launch offset (m_offset x and z), read on the first frame.

// Id 42: a bolt that flies out its distance (layer 0's size), turns back
// toward the owner and fades, trailed by after-images in layers 1 to 3.
bool StepReturningBolt(CEffectPrim& prim);
// Id 45: up to four sparks that burst toward the target point, fade in,
// fade out and switch themselves off.
bool StepBurstSparks(CEffectPrim& prim);
// Id 53: a shot lobbed on a half-sine arc toward the target point in its
// flight time (layer 0's bytes[1]), trailed by after-images in layers 1 to 3.
bool StepLobbedShot(CEffectPrim& prim);

// The camera-facing projectiles with trailing copies: enters their steps and drawings in the kind table.
void RegisterFacingProjectilePrims(PrimKindTable& table);
