#pragma once

#include <cstdint>

class CEffectPrim;
struct PrimLayer;
class PrimKindTable;

// Ghost trails and orbiting sprites. Ids 87 and 97 keep one camera-facing
// square in layer 0 and three fading copies of it, one, two and three copy
// steps old, in layers 1 to 3 (drawn as camera-facing layers); ids 84 and 85
// place a sprite with an after-image trail (drawn as trail sprites).

// The effect that id 97 starts on the player's character at its place every fourth frame.
inline constexpr int32_t kSeekGhostsTrailEffect = 416;

// The copy step of the ghost kinds: layer 3 takes layer 2's square, layer 2
// layer 1's (25 less alpha each), layer 1 layer 0's with `firstFallOff` less
// alpha, each only once layer 0's frame is past 3, 2 and 1.
void ShiftGhostCopies(CEffectPrim& prim, int32_t firstFallOff);
// The start of the ghost steps: faces the camera and follows the owner,
// then advances layer 0's frame while it is on. Layer 0 once its frame is
// above 0 (the step goes on); null while it is off or still waiting.
PrimLayer* AdvanceGhostLayer(CEffectPrim& prim);

// Id 87: an object that spins and drops beside the owner and shakes the view when it comes down.
bool ProcessShakeGhosts(CEffectPrim& prim);
// Id 97: an object that spins and flies straight toward the target point
// (x and z of m_offset) and starts effect 416 at its place every fourth frame.
bool ProcessSeekGhosts(CEffectPrim& prim);
// Id 84: a sprite that circles (or flies a figure eight around) a centre
// point, bobbing, with its pose chosen by where the camera looks from.
bool ProcessOrbitSprite(CEffectPrim& prim);
// Id 85: a sprite that rises slowly while its motions play, fading in and out by a variant.
bool ProcessRisingSprite(CEffectPrim& prim);

// Ghost trails and orbiting sprites (87, 97, 84, 85).
// Enters their steps in the kind table; their drawings belong to the older kinds.
void RegisterGhostTrailPrims(PrimKindTable& table);
