#pragma once

#include <string>

#include "3dlib/C3dMath.h"
#include "3dlib/CWorld.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "framework/CSoundMgr.h"
#include "mode/CGameMode.h"

// Small steps shared by the sprite particle and healing scripts.
namespace spritescript {

inline constexpr int32_t kCueFarDistance = 250;
inline constexpr int32_t kCueNearDistance = 40;

// Plays `waveName` where the effect stands, relative to the player (height 0).
inline void PlayCue(const CMorEffect& effect, const char* waveName) {
    CSoundMgr* sound = CSoundMgr::GetInstance();
    const CWorld* world = g_liveGameMode != nullptr ? g_liveGameMode->m_world : nullptr;
    const CPlayer* player = world != nullptr ? world->GetPlayer() : nullptr;
    if (sound == nullptr || player == nullptr) return;
    sound->PlayWave(waveName, effect.m_pos.x - player->m_pos.x, 0.0f, effect.m_pos.z - player->m_pos.z,
                    kCueFarDistance, kCueNearDistance, 1.0f);
}

// The sprite and action files of `name` in the effect sprite folder.
inline void SetSprite(CEffectPrim& prim, const char* name) {
    const std::string base = std::string("이팩트\\") + name;
    prim.SetSprRes((base + ".spr").c_str());
    prim.SetActRes((base + ".act").c_str());
}

// Radians of a script angle in degrees, truncated to whole degrees first.
inline float Radians(float degrees) { return DegToRad(TruncateScriptValue(degrees)); }

// m_matrix = the rotation about Y by m_yaw.
inline void SetYawFrame(CEffectPrim& prim) { prim.m_matrix.MakeRotateY(Radians(prim.m_yaw)); }

// A random number below `bound` as a float.
inline float RandomF(int32_t bound) { return static_cast<float>(RandomBelow(bound)); }

}  // namespace spritescript
