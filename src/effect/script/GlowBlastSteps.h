#pragma once

#include <cstdint>

#include "3dlib/C3dMath.h"

class CEffectPrim;
class CMorEffect;

// Steps shared by the buff-glow and fire-blast scripts of CMorEffect.
namespace glowblast {

// True while the client asks for the lighter form of effects.
bool MinimalEffects();
// Plays `wave` at the given position relative to the player, far 250,
// near 40, factor 1.0 (CMorEffect::PlayScriptSound for the effect's place).
void PlayEffectCueAt(const char* wave, float x, float y, float z);
// The effect stands where its owner stands.
void FollowOwner(CMorEffect& effect);
// m_alpha 0, rising by m_alphaMax / k per frame.
void FadeFromZero(CEffectPrim& prim, float k);
// The ".spr" and ".act" files of `name` in the effect sprite folder, then
// the trail filled (after m_trailCount, which the caller sets first).
void SetEffectSprite(CEffectPrim& prim, const char* name);
// Turns layer 0 off.
void ClearLayer0(CEffectPrim& prim);
// Rotation about X by `pitch`, then about Y by `yaw` (whole degrees).
C3dMatrix PitchYawMatrix(float pitch, float yaw);
// Rotation about Y by `yaw` (whole degrees).
C3dMatrix YawMatrix(float yaw);
// Rotation about X by `pitch` (whole degrees).
C3dMatrix PitchMatrix(float pitch);
// value / life, 0 for a lifetime of 0 (a script value must not divide by zero).
float PerLife(float value, int32_t life);

}  // namespace glowblast
