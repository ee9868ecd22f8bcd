#pragma once

#include <string>

#include "3dlib/C3dMath.h"
#include "world/CWorld.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "framework/CSoundMgr.h"

// Small steps shared by the sprite particle and healing scripts.
namespace spritescript {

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
