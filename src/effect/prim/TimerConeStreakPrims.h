#pragma once

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// Id 18: moves like a cone but is never drawn.
bool StepHiddenCone(CEffectPrim& prim);
// Id 20: a short vertical streak that falls 5 units a frame, drawn as a
// one-pixel translucent white line.
bool StepFallingStreak(CEffectPrim& prim);
void DrawFallingStreak(CEffectPrim& prim, const C3dMatrix& view);

// The timer (id 17, no step and no drawing: it only lives out its lifetime),
// the hidden cone and the falling streak: enters their steps and drawings in
// the kind table.
void RegisterTimerConeStreakPrims(PrimKindTable& table);
