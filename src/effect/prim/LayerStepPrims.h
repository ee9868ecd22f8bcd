#pragma once

class CEffectPrim;
class PrimKindTable;

// Layer steps drawn by older kinds: each step keeps the fields that another
// kind's drawing reads (camera-facing layers, the spike, trail sprites or
// pulse quads). Id 110 steps as id 60 (ProcessGrowingRings).

// Id 116: a spinning square that slides along its heading, trailed by three
// fading copies taken every third frame.
bool ProcessSlidingGhosts(CEffectPrim& prim);
// Id 117: a spike that flies in bursts, switching between its own speed and
// a slow speed every three frames.
bool ProcessBurstSpike(CEffectPrim& prim);
// Id 123: glowing squares that drift on two wandering angles while they spin and breathe.
bool ProcessDriftGlow(CEffectPrim& prim);
// Id 124: a sprite that floats up from a point, wandering sideways and fading.
bool ProcessFloatingSprite(CEffectPrim& prim);
// Id 127: a spinning square that rises from the owner, trailed by three
// fading copies taken every frame.
bool ProcessRisingGhosts(CEffectPrim& prim);
// Id 128: a camera-facing quad above the owner that cycles through the texture list.
bool ProcessTextureCycle(CEffectPrim& prim);
// Id 140: camera-facing quads that play the texture list once, hold its last entry and fade.
bool ProcessFrameCycle(CEffectPrim& prim);

// Layer steps drawn by older kinds (110, 116, 117, 123, 124, 127, 128, 140).
// Enters their steps in the kind table; their drawings belong to the older kinds.
void RegisterLayerStepPrims(PrimKindTable& table);
