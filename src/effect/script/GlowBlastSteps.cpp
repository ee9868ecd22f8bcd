/*
 * Small stateless steps that effect scripts call while setting up or moving an effect. The prim
 * helpers write straight into the prim they are given, and the matrix builders return a fresh
 * matrix for the caller to store. FadeFromZero reads m_alphaMax at the moment of the call, so that
 * field must hold its final value first.
 */
#include "effect/script/GlowBlastSteps.h"

#include <string>

#include "3dlib/CRenderer.h"
#include "actor/CAbleToMakeEffect.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "framework/CSoundMgr.h"
#include "world/CView.h"
#include "world/CWorld.h"

namespace glowblast {

namespace {

constexpr int32_t kCueFarDistance = 250;
constexpr int32_t kCueNearDistance = 40;
constexpr float kCueVolume = 1.0f;
constexpr char kEffectSpriteFolder[] = "이팩트\\";

int32_t WholeDegrees(float angle) { return TruncateScriptValue(angle); }

}  // namespace

bool MinimalEffects() { return GetClientState().m_minEffect != 0; }

void PlayEffectCueAt(const char* wave, float x, float y, float z) {
    CSoundMgr* sound = CSoundMgr::GetInstance();
    if (sound == nullptr) return;
    sound->PlayWave(wave, x, y, z, kCueFarDistance, kCueNearDistance, kCueVolume);
}

void FollowOwner(CMorEffect& effect) {
    if (effect.m_owner != nullptr) effect.m_pos = effect.m_owner->m_pos;
}

void FadeFromZero(CEffectPrim& prim, float k) {
    prim.m_alpha = 0.0f;
    // k is the length of the fade-in in frames and must not be zero: an m_alphaMax of 180 with k 6
    // gives 30 per frame.
    prim.m_alphaSpeed = prim.m_alphaMax / k;
}

void SetEffectSprite(CEffectPrim& prim, const char* name) {
    // The folder constant ends in its own backslash, so name is a bare stem without an extension.
    const std::string stem = std::string(kEffectSpriteFolder) + name;
    prim.SetSprRes((stem + ".spr").c_str());
    prim.SetActRes((stem + ".act").c_str());
    prim.FillTrail();
}

void ClearLayer0(CEffectPrim& prim) { prim.m_layer[0].state = 0; }

C3dMatrix PitchYawMatrix(float pitch, float yaw) {
    C3dMatrix matrix;
    matrix.MakeRotateX(DegToRad(WholeDegrees(pitch)));
    // Appended second because rotations about different axes do not commute.
    matrix.AppendRotateY(DegToRad(WholeDegrees(yaw)));
    return matrix;
}

C3dMatrix YawMatrix(float yaw) {
    C3dMatrix matrix;
    matrix.MakeRotateY(DegToRad(WholeDegrees(yaw)));
    return matrix;
}

C3dMatrix PitchMatrix(float pitch) {
    C3dMatrix matrix;
    matrix.MakeRotateX(DegToRad(WholeDegrees(pitch)));
    return matrix;
}

float PerLife(float value, int32_t life) { return life != 0 ? value / static_cast<float>(life) : 0.0f; }

}  // namespace glowblast
