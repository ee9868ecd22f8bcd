#include "effect/EffectToolNatives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "effect/CAnimatedEmitterEffect.h"
#include "effect/CEZ2STREffect.h"
#include "effect/CEffect.h"
#include "effect/CEffectMgr.h"
#include "effect/CEmitterEffect.h"
#include "effect/CEvilsPawEffect.h"
#include "effect/CMagicFloorEffect.h"
#include "script/LuaNumbers.h"

// Lua's argument checks raise errors by unwinding past these frames, so the
// natives hold no object with a destructor.

namespace {

constexpr int32_t kEmitterKind = CEmitterEffect::kEffectId;
constexpr int32_t kMagicFloorKind = CMagicFloorEffect::kEffectId;
constexpr int32_t kEvilsPawKind = CEvilsPawEffect::kEffectId;
constexpr int32_t kAnimatedEmitterKind = CAnimatedEmitterEffect::kEffectId;
constexpr int32_t kClipKind = CEZ2STREffect::kOwnClipEffectId;

// The property that every tool-driven class has: restart from the settings.
constexpr int32_t kApplyToolInfo = 0;

// The tuning-value properties of SetMagicFloorInfo and SetOtherEffectInfo.
constexpr int32_t kToolFloatA = 16;          // value 15, as given
constexpr int32_t kToolIntA = 17;            // value 17, truncated
constexpr int32_t kToolTruncatedA = 18;      // value 18, truncated, as a float
constexpr int32_t kToolIntB = 19;            // value 19, truncated
constexpr int32_t kToolIntC = 20;            // value 20, truncated
constexpr int32_t kFirstToolTruncated = 21;  // values 21 to 41, truncated, as floats
constexpr int32_t kLastToolTruncated = 41;
constexpr int32_t kToolFloatB = 42;  // value 16, as given
constexpr int32_t kToolValueA = 15;
constexpr int32_t kToolValueB = 16;

// The clip properties of SetEZ2STRInfo.
constexpr int32_t kClipFileName = 47;
constexpr int32_t kClipDrawLayer = 48;
constexpr int32_t kClipScale = 49;
constexpr int32_t kClipFlag = 50;

int32_t CheckTruncated(lua_State* state, int index) {
    return TruncateToInt32(luaL_checknumber(state, index));
}

// The effect of tool kind `kind` at `index`; null for a negative index or
// when there is no such effect or no manager.
CEffect* FindToolEffect(int32_t kind, int32_t index) {
    CEffectMgr* manager = CEffectMgr::GetInstance();
    if (manager == nullptr || index < 0) return nullptr;
    return manager->GetToolEffect(kind, static_cast<size_t>(index));
}

// A tuning-value property with its value in argument `valueIndex`.
void SetToolValue(lua_State* state, CEffect& effect, int32_t property, int valueIndex) {
    switch (property) {
        case kApplyToolInfo:
            effect.ApplyToolInfo();
            return;
        case kToolFloatA:
            effect.SetToolFloat(kToolValueA, static_cast<float>(luaL_checknumber(state, valueIndex)));
            return;
        case kToolFloatB:
            effect.SetToolFloat(kToolValueB, static_cast<float>(luaL_checknumber(state, valueIndex)));
            return;
        case kToolIntA:
        case kToolIntB:
        case kToolIntC:
            effect.SetToolInt(property, CheckTruncated(state, valueIndex));
            return;
        case kToolTruncatedA:
            effect.SetToolFloat(property, static_cast<float>(CheckTruncated(state, valueIndex)));
            return;
        default:
            if (property >= kFirstToolTruncated && property <= kLastToolTruncated)
                effect.SetToolFloat(property, static_cast<float>(CheckTruncated(state, valueIndex)));
            return;
    }
}

// The clip's draw layer: the number converted to an unsigned integer, whose
// bits the clip keeps (the low 32 bits of the truncated number, so a
// negative number wraps around; a number beyond 64 bits gives 0).
int32_t ToDrawLayer(double value) {
    constexpr double kInt64Bound = 9223372036854775808.0;
    if (std::isnan(value) || value <= -kInt64Bound || value >= kInt64Bound) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(value)));
}

}  // namespace

int EffectToolSetMagicFloorInfo(lua_State* state) {
    const int32_t index = CheckTruncated(state, 1);
    const int32_t property = CheckTruncated(state, 2);
    if (CEffect* effect = FindToolEffect(kMagicFloorKind, index)) SetToolValue(state, *effect, property, 3);
    return 0;
}

int EffectToolSetOtherEffectInfo(lua_State* state) {
    const int32_t kind = CheckTruncated(state, 1);
    const int32_t index = CheckTruncated(state, 2);
    const int32_t property = CheckTruncated(state, 3);
    if (CEffect* effect = FindToolEffect(kind, index)) SetToolValue(state, *effect, property, 4);
    return 0;
}

int EffectToolSetEZ2STRInfo(lua_State* state) {
    const int32_t index = CheckTruncated(state, 1);
    const int32_t property = CheckTruncated(state, 2);
    CEffect* effect = FindToolEffect(kClipKind, index);
    if (effect == nullptr) return 0;
    switch (property) {
        case kClipFileName:
            effect->SetStrFileName(luaL_checkstring(state, 3));
            break;
        case kClipDrawLayer:
            effect->SetStrDrawLayer(ToDrawLayer(luaL_checknumber(state, 3)));
            break;
        case kClipScale:
            effect->SetStrScale(static_cast<float>(luaL_checknumber(state, 3)));
            break;
        case kClipFlag:
            effect->SetStrFlag(static_cast<float>(std::clamp(luaL_checknumber(state, 3), 0.0, 1.0)));
            break;
        default:
            break;
    }
    return 0;
}

// ---- The emitters and the evil's paw ----

namespace {

// The emitter properties of SetEmitterInfo and SetAnimatedEmitterInfo.
constexpr int32_t kEmitterVelocityMin = 1;
constexpr int32_t kEmitterVelocityMax = 2;
constexpr int32_t kEmitterAcceleration = 3;
constexpr int32_t kEmitterPosition = 4;
constexpr int32_t kEmitterSpawnSpread = 5;
constexpr int32_t kEmitterColor = 6;
constexpr int32_t kEmitterSpawnRate = 7;
constexpr int32_t kEmitterSizeRange = 8;
constexpr int32_t kEmitterLifeRange = 9;
constexpr int32_t kEmitterTexture = 10;
constexpr int32_t kEmitterParticleSpeed = 11;
constexpr int32_t kEmitterSrcBlend = 12;
constexpr int32_t kEmitterDestBlend = 13;
constexpr int32_t kEmitterParticleCount = 14;
constexpr int32_t kEmitterDepthTest = 43;
// Only the plain emitter has these two.
constexpr int32_t kEmitterFixedOrientation = 45;
constexpr int32_t kEmitterOrientation = 46;

// The evil's paw properties of SetEvilsPawInfo.
constexpr int32_t kPawScale = 8;
constexpr int32_t kPawAnimDelay = 11;
constexpr int32_t kPawOffset = 44;

// A colour component is limited to at most 255.
constexpr int32_t kMaxColorComponent = 255;

// The vector in arguments 3 to 5.
C3dVector CheckVector(lua_State* state) {
    const auto x = static_cast<float>(luaL_checknumber(state, 3));
    const auto y = static_cast<float>(luaL_checknumber(state, 4));
    const auto z = static_cast<float>(luaL_checknumber(state, 5));
    return C3dVector{x, y, z};
}

// The bounds in arguments 3 and 4.
CEmitterEffect::Bounds CheckBounds(lua_State* state) {
    const auto first = static_cast<float>(luaL_checknumber(state, 3));
    const auto second = static_cast<float>(luaL_checknumber(state, 4));
    return CEmitterEffect::Bounds{first, second};
}

// The properties after 0 that both emitters have; false for any other property.
bool SetCommonEmitterProperty(lua_State* state, CEmitterEffect& emitter, int32_t property) {
    switch (property) {
        case kEmitterVelocityMin:
            emitter.m_velocityMin = CheckVector(state);
            return true;
        case kEmitterVelocityMax:
            emitter.m_velocityMax = CheckVector(state);
            return true;
        case kEmitterAcceleration:
            emitter.m_acceleration = CheckVector(state);
            return true;
        case kEmitterPosition:
            emitter.m_pos = CheckVector(state);
            return true;
        case kEmitterSpawnSpread:
            emitter.m_spawnSpread = CheckVector(state);
            return true;
        case kEmitterColor: {
            // All four are read before the colour changes.
            std::array<int32_t, 4> color{};
            for (size_t component = 0; component < color.size(); ++component) {
                color[component] =
                    std::min(CheckTruncated(state, 3 + static_cast<int>(component)), kMaxColorComponent);
            }
            emitter.m_color = color;
            return true;
        }
        case kEmitterSpawnRate:
            emitter.m_spawnRate = CheckBounds(state);
            return true;
        case kEmitterSizeRange:
            emitter.m_sizeRange = CheckBounds(state);
            return true;
        case kEmitterLifeRange:
            emitter.m_lifeRange = CheckBounds(state);
            return true;
        case kEmitterTexture:
            emitter.StoreTextureName(luaL_checkstring(state, 3));
            return true;
        case kEmitterParticleSpeed:
            emitter.SetParticleSpeed(static_cast<float>(luaL_checknumber(state, 3)));
            return true;
        case kEmitterSrcBlend:
            emitter.m_srcBlend = CheckTruncated(state, 3);
            return true;
        case kEmitterDestBlend:
            emitter.m_destBlend = CheckTruncated(state, 3);
            return true;
        case kEmitterParticleCount:
            emitter.SetParticleCount(CheckTruncated(state, 3));
            return true;
        case kEmitterDepthTest:
            emitter.m_depthTest = CheckTruncated(state, 3) != 0;
            return true;
        default:
            return false;
    }
}

// The effect of `kind` at the index in argument 1, with the property in
// argument 2 stored in `property`; null when there is none. Property 0
// (ApplyToolInfo, which every effect has) is applied here and gives null.
CEffect* FindForProperty(lua_State* state, int32_t kind, int32_t& property) {
    const int32_t index = CheckTruncated(state, 1);
    property = CheckTruncated(state, 2);
    CEffect* effect = FindToolEffect(kind, index);
    if (effect == nullptr || property != kApplyToolInfo) return effect;
    effect->ApplyToolInfo();
    return nullptr;
}

}  // namespace

int EffectToolSetEmitterInfo(lua_State* state) {
    int32_t property = 0;
    auto* emitter = dynamic_cast<CEmitterEffect*>(FindForProperty(state, kEmitterKind, property));
    if (emitter == nullptr || SetCommonEmitterProperty(state, *emitter, property)) return 0;
    if (property == kEmitterFixedOrientation) emitter->m_fixedOrientation = CheckTruncated(state, 3) != 0;
    if (property == kEmitterOrientation) emitter->m_orientation = CheckVector(state);
    return 0;
}

int EffectToolSetAnimatedEmitterInfo(lua_State* state) {
    int32_t property = 0;
    auto* emitter = dynamic_cast<CEmitterEffect*>(FindForProperty(state, kAnimatedEmitterKind, property));
    if (emitter != nullptr) SetCommonEmitterProperty(state, *emitter, property);
    return 0;
}

int EffectToolSetEvilsPawInfo(lua_State* state) {
    int32_t property = 0;
    auto* paw = dynamic_cast<CEvilsPawEffect*>(FindForProperty(state, kEvilsPawKind, property));
    if (paw == nullptr) return 0;
    switch (property) {
        case kPawScale:
            paw->m_pawScale = CheckTruncated(state, 3);
            break;
        case kPawAnimDelay:
            paw->m_animDelay = CheckTruncated(state, 3);
            break;
        case kPawOffset:
            paw->m_pawOffset = CheckVector(state);
            break;
        default:
            break;
    }
    return 0;
}
