#pragma once

class CEffectPrim;
class PrimKindTable;

// Per-frame steps of kinds drawn as ring bands (DrawRingBand): each follows
// the owner and animates the fields that drawing reads (radius fvalue, tilt
// `word`, start angle `angle`, the 21 segment heights values[j], alpha) of
// every layer with state 1. Segment j's full height is `size` x sin(9j).
// All of them return true.

// 107: a wave ring that widens from radius 3 to 13 while its wall rises,
// falls and tilts outward, again and again; its first restart after frame
// 50 switches the layer off.
bool StepWaveRing(CEffectPrim& prim);
// 108: a wall that rises in 90 frames and then breathes around point[1].y
// with a 90-frame cycle.
bool StepBreathingWall(CEffectPrim& prim);
// 113: a wall that rises in 90 frames while turning 4 degrees per frame and
// closing in by 0.2 per frame.
bool StepClosingWall(CEffectPrim& prim);
// 118: a swirling dome that turns by random steps, grows and fades quickly.
bool StepSwirlProfiles(CEffectPrim& prim);
// 139: a ripple ring that restarts steep and flattens while it widens, its
// colour preset m_scale cycling blue, red, green, yellow.
bool StepWaveProfiles(CEffectPrim& prim);

// Enters the steps of 107, 108, 113, 118 and 139 in the kind table (the
// ring band family draws them).
void RegisterRingBandStepPrims(PrimKindTable& table);
