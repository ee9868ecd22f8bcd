#pragma once

#include <cstdint>

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// Billboard particles (150, 155, 170, 157) and the effect emitter (151): the
// layers carry one to four points that move by themselves, each drawn as a
// small square turned to the camera (151 launches effects at its point instead).

// Steers the angle `current` toward `target` by `step` degrees the shorter
// way round (up when 180 or more above it); true once the target is reached.
bool SteerBillboardAngle(float& current, float target, float step);

// 150: four sparkles rising, drifting and respawning low.
bool StepSparkleBoxes(CEffectPrim& prim);
void DrawSparkleBoxes(CEffectPrim& prim, const C3dMatrix& view);
// 155 and 170: two flyers steering around their base directions.
bool StepNarrowFlyers(CEffectPrim& prim);
bool StepFreeFlyers(CEffectPrim& prim);
void DrawFlyers(CEffectPrim& prim, const C3dMatrix& view);
// 157: a ball falling to the ground on a circle, then fading.
bool StepFallingBall(CEffectPrim& prim);
void DrawFallingBall(CEffectPrim& prim, const C3dMatrix& view);
// 151: an emitter circling the owner; its drawing launches an effect on the
// target actor at its point in every drawn frame while it is strong enough.
bool StepEffectEmitter(CEffectPrim& prim);
void DrawEffectEmitter(CEffectPrim& prim, const C3dMatrix& view);

// Enters the steps and drawings of the five kinds in the kind table.
void RegisterBillboardParticlePrims(PrimKindTable& table);
