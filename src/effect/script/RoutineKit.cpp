#include "effect/script/RoutineKit.h"

namespace routinekit {

bool ApplyRestartMarker(CMorEffect& effect) {
    if (effect.m_stateCnt != kRestartMarkerFrame) return false;
    effect.m_stateCnt = 0;
    effect.m_duration = kEndlessDuration;
    return true;
}

CEffectPrim* LaunchAtEffect(CMorEffect& effect, int32_t primId) {
    CEffectPrim* prim = effect.LaunchPrim(primId, 0.0f, 0.0f, 0.0f);
    effect.m_lastPrim = prim;
    return prim;
}

CEffectPrim* LaunchStandard(CMorEffect& effect, int32_t primId, const char* textureName) {
    CEffectPrim* prim = LaunchAtEffect(effect, primId);
    if (prim == nullptr) return nullptr;
    prim->m_renderFlags = 5;
    prim->m_lifeTime = effect.m_duration;
    if (textureName != nullptr) prim->AddTexture(textureName);
    return prim;
}

void AddTextures(CEffectPrim& prim, std::initializer_list<const char*> textureNames) {
    for (const char* name : textureNames) prim.AddTexture(name);
}

void ClearSegments(PrimLayer& layer, float height, uint8_t kind) {
    layer.values.fill(height);
    layer.bytes.fill(kind);
}

void SetLayersOn(CEffectPrim& prim, bool on0, bool on1, bool on2, bool on3) {
    prim.m_layer[0].state = on0 ? 1 : 0;
    prim.m_layer[1].state = on1 ? 1 : 0;
    prim.m_layer[2].state = on2 ? 1 : 0;
    prim.m_layer[3].state = on3 ? 1 : 0;
}

C3dVector& LayerPointA(PrimLayer& layer) { return layer.point[2]; }
C3dVector& LayerPointB(PrimLayer& layer) { return layer.point[0]; }
C3dVector& LayerPointC(PrimLayer& layer) { return layer.point[3]; }
C3dVector& LayerPointD(PrimLayer& layer) { return layer.point[1]; }

int32_t RandomInRange(int32_t low, int32_t high) { return RandomBelow(high - low + 1) + low; }

float RandomFloat(int32_t bound) { return static_cast<float>(RandomBelow(bound)); }

void SetYaw(CEffectPrim& prim, float degrees) { prim.m_matrix.MakeRotateY(DegToRad(TruncateScriptValue(degrees))); }

}  // namespace routinekit
