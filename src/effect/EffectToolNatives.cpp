#include "effect/EffectToolNatives.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "effect/CEffect.h"
#include "effect/CEffectMgr.h"
#include "script/LuaNumbers.h"

// Lua's argument checks raise errors by unwinding past these frames, so the
// natives hold no object with a destructor.

namespace {

constexpr int32_t kEmitterKind = 974;
constexpr int32_t kMagicFloorKind = 1025;
constexpr int32_t kEvilsPawKind = 1039;
constexpr int32_t kAnimatedEmitterKind = 1073;
constexpr int32_t kClipKind = 1412;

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
// Their properties other than kApplyToolInfo set fields of CEmitterEffect,
// CAnimatedEmitterEffect and CEvilsPawEffect; until those classes serve
// their tool kinds, only kApplyToolInfo acts.

namespace {

// Finds the effect and applies property 0; other properties change nothing.
int ApplyToolInfoOfKind(lua_State* state, int32_t kind) {
    const int32_t index = CheckTruncated(state, 1);
    const int32_t property = CheckTruncated(state, 2);
    CEffect* effect = FindToolEffect(kind, index);
    if (effect != nullptr && property == kApplyToolInfo) effect->ApplyToolInfo();
    return 0;
}

}  // namespace

int EffectToolSetEmitterInfo(lua_State* state) { return ApplyToolInfoOfKind(state, kEmitterKind); }

int EffectToolSetAnimatedEmitterInfo(lua_State* state) {
    return ApplyToolInfoOfKind(state, kAnimatedEmitterKind);
}

int EffectToolSetEvilsPawInfo(lua_State* state) { return ApplyToolInfoOfKind(state, kEvilsPawKind); }
