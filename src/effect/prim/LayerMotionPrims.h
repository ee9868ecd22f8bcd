#pragma once

class CEffectPrim;
class PrimKindTable;

// Layer motions drawn by older kinds: each step below keeps the layer fields
// that another kind's drawing reads.

// Id 59: sparks shot out on random headings that rise, fade in, fade out and
// flash their texture once near their end (drawn as camera-facing layers).
bool ProcessShotSparks(CEffectPrim& prim);
// Id 67: a flat square that fades slowly.
bool ProcessFadingSquare(CEffectPrim& prim);
// Id 88: flat squares that flare up and grow quickly.
bool ProcessFlaringSquares(CEffectPrim& prim);
// Id 80: bubbles, four points per layer rising and drifting, starting again below.
bool ProcessBubbles(CEffectPrim& prim);
// Ids 60 and 110: rings whose 21 segment heights grow in and ripple.
bool ProcessGrowingRings(CEffectPrim& prim);
// Id 63: rings that pulse outward (or inward) again and again on a master clock.
bool ProcessPulseRings(CEffectPrim& prim);
// Id 65: rings that shrink while tilting up, again and again.
bool ProcessShrinkingRings(CEffectPrim& prim);

// Layer motions drawn by older kinds: sparks (59), fading and flaring squares (67, 88), bubbles (80) and
// rings (60, 63, 65). Enters their steps in the kind table; their drawings belong to the older kinds.
void RegisterLayerMotionPrims(PrimKindTable& table);
