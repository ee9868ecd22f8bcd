/*
 * Shared building blocks for effect routines: the launchers make one primitive for a CMorEffect,
 * fill in its fields and layers and hand it back for the caller to finish. They all go through
 * LaunchAtEffect, which records the result as m_lastPrim; LaunchStandard adds render flags, a
 * lifetime and a texture on top. A failed launch comes back as null with the later set-up skipped,
 * so callers must test the result. LaunchStandard and LaunchOwnColourMark copy m_duration at
 * launch, so the effect's duration has to be settled before them.
 */
#include "effect/script/RoutineKit.h"

#include "3dlib/CRenderer.h"
#include "actor/CAbleToMakeEffect.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace routinekit {

bool ApplyRestartMarker(CMorEffect& effect) {
    // The match is exact, one frame short of kEndlessDuration. Because the counter is back at 0 on
    // return, a routine that calls this before its own frame 0 test launches its primitives again
    // in the same call.
    if (effect.m_stateCnt != kRestartMarkerFrame) return false;
    effect.m_stateCnt = 0;
    effect.m_duration = kEndlessDuration;
    return true;
}

CEffectPrim* LaunchAtEffect(CMorEffect& effect, int32_t primId) {
    CEffectPrim* prim = effect.LaunchPrim(primId, 0.0f, 0.0f, 0.0f);
    // Stored even when null, so after a failed launch m_lastPrim does not still point at an
    // earlier primitive.
    effect.m_lastPrim = prim;
    return prim;
}

CEffectPrim* LaunchStandard(CMorEffect& effect, int32_t primId, const char* textureName) {
    CEffectPrim* prim = LaunchAtEffect(effect, primId);
    if (prim == nullptr) return nullptr;
    // An assignment, not an OR: any render flags the launch set are replaced, so callers add
    // theirs afterwards.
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

// These four return references into the layer, so assigning to the result changes the layer
// itself.
C3dVector& LayerPointA(PrimLayer& layer) { return layer.point[2]; }
C3dVector& LayerPointB(PrimLayer& layer) { return layer.point[0]; }
C3dVector& LayerPointC(PrimLayer& layer) { return layer.point[3]; }
C3dVector& LayerPointD(PrimLayer& layer) { return layer.point[1]; }

// The + 1 makes both ends reachable: 3 and 7 give RandomBelow(5) + 3, which is 3 to 7. high must
// not be below low, or the bound drops under 1.
int32_t RandomInRange(int32_t low, int32_t high) { return RandomBelow(high - low + 1) + low; }

float RandomFloat(int32_t bound) { return static_cast<float>(RandomBelow(bound)); }

void SetYaw(CEffectPrim& prim, float degrees) { prim.m_matrix.MakeRotateY(DegToRad(TruncateScriptValue(degrees))); }

void ProjectOwnerToScreen(CMorEffect& effect) {
    if (effect.m_owner == nullptr || g_renderer == nullptr || LiveView() == nullptr) return;
    float x = 0.0f;
    float y = 0.0f;
    float rhw = 0.0f;
    g_renderer->ProjectPoint(effect.m_owner->m_pos, LiveView()->GetViewMatrix(), x, y, rhw);
    effect.m_screenPos = C3dVector{x, y, rhw};
}

CEffectPrim* LaunchQuarterRings(CMorEffect& effect, const char* textureName, int32_t baseAngle, float height,
                                uint8_t segmentKind) {
    constexpr int32_t kQuarterRingPrim = 75;
    CEffectPrim* prim = LaunchStandard(effect, kQuarterRingPrim, textureName);
    if (prim == nullptr) return nullptr;
    prim->m_scale = 4.0f;
    for (size_t k = 0; k < 4; ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.state = 1;
        layer.frame = 0;
        layer.size = height;
        // With a baseAngle of 45 the four layers get 45, 135, 225 and 315.
        layer.angle = static_cast<int16_t>(90 * static_cast<int32_t>(k) + baseAngle);
        layer.alpha = 0;
        layer.fvalue = 2.0f;
        layer.values[0] = 1.0f;
        layer.bytes[0] = segmentKind;
    }
    return prim;
}

CEffectPrim* LaunchOwnColourMark(CMorEffect& effect, int32_t primId, const char* textureName) {
    constexpr int32_t kOwnSpriteColours = 0x200;
    CEffectPrim* prim = LaunchAtEffect(effect, primId);
    if (prim == nullptr) return nullptr;
    // OR keeps the render flags from the launch, unlike LaunchStandard, which overwrites them.
    prim->m_renderFlags |= kOwnSpriteColours;
    prim->m_lifeTime = effect.m_duration;
    prim->AddTexture(textureName);
    // Moves the effect itself, not just the mark, and does so again on each successful call;
    // copying the owner's position into m_pos afterwards undoes it.
    effect.m_pos.y -= 9.0f;
    SetLayersOn(*prim, false, false, false, false);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.frame = 0;
    layer.size = 0.0f;
    layer.alpha = 0;
    return prim;
}

void LayersOffFrom(CEffectPrim& prim, size_t first) {
    // A first of 1 keeps layer 0 as it is; a first at or past the layer count changes nothing.
    for (size_t k = first; k < prim.m_layer.size(); ++k) prim.m_layer[k].state = 0;
}

void RandomValues(PrimLayer& layer, size_t first, size_t count, int32_t bound) {
    // first + count must stay within the layer's values, since the index is not checked here.
    for (size_t i = first; i < first + count; ++i) layer.values[i] = RandomFloat(bound);
}

void FillLightPillarLayer(PrimLayer& layer, float topY, float pointDx) {
    layer.state = 1;
    layer.frame = 0;
    layer.fvalue = 2.5f;
    layer.values[10] = topY;
    layer.values[13] = 0.0f;
    layer.values[14] = 0.0f;
    layer.values[15] = 0.0f;
    // Fills values[0] to values[3] with the default bound, so whole numbers from 0 to 359.
    RandomValues(layer, 0, 4);
    LayerPointD(layer).x = pointDx;
    LayerPointA(layer) = C3dVector{-30.0f, -40.0f, 0.0f};
}

CEffectPrim* LaunchRisingRings(CMorEffect& effect, const char* textureName, float scale, int32_t delay,
                               int16_t ringFade, int16_t lastLayerFade) {
    constexpr int32_t kRisingRingPrim = 63;
    CEffectPrim* prim = LaunchStandard(effect, kRisingRingPrim, textureName);
    if (prim == nullptr) return nullptr;
    prim->m_scale = scale;
    for (size_t k = 0; k < 3; ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.state = 1;
        layer.spin = 360;
        layer.size = 6.001f;
        layer.alpha = 0;
        layer.fvalue = 0.0f;
        layer.viewAngle = ringFade;
        layer.point[0].y = 0.0f;
        ClearSegments(layer, 0.0f, 1);
        // Later rings start at a negative frame, which holds them back: a delay of 10 gives frames
        // 0, -10 and -20. The angles are likewise staggered at 0, 25 and 50.
        layer.frame = -delay * static_cast<int32_t>(k);
        layer.angle = static_cast<int16_t>(25 * k);
        layer.word = static_cast<int16_t>(2 + k);
    }
    PrimLayer& last = prim->m_layer[3];
    last.state = 0;
    last.frame = 0;
    last.viewAngle = lastLayerFade;
    return prim;
}

CEffectPrim* LaunchFirstLayerOnly(CMorEffect& effect, int32_t primId, const char* textureName) {
    CEffectPrim* prim = LaunchStandard(effect, primId, textureName);
    if (prim == nullptr) return nullptr;
    prim->m_scale = 0.0f;
    SetLayersOn(*prim, true, false, false, false);
    prim->m_layer[0].frame = 0;
    return prim;
}

CEffectPrim* LaunchGroundGlow(CMorEffect& effect, int32_t lifetime, float lowering) {
    constexpr int32_t kGlowPrim = 12;
    CEffectPrim* prim = LaunchAtEffect(effect, kGlowPrim);
    if (prim == nullptr) return nullptr;
    prim->m_lifeTime = lifetime;
    prim->m_flags |= 0x1;
    prim->m_radius = 15.0f;
    prim->m_relPos.y -= lowering;
    prim->m_pitch = 90.0f;
    prim->m_alpha = 0.0f;
    prim->m_alphaMax = 128.0f;
    // 128 / 10 is 12.8 a frame, which reaches m_alphaMax after 10 frames.
    prim->m_alphaSpeed = prim->m_alphaMax / 10.0f;
    // Derived from the lifetime, so a caller that changes m_lifeTime later must also move this: 60
    // frames start the fade at 50.
    prim->m_fadeOutFrame = prim->m_lifeTime - 10;
    prim->FillTrail();
    prim->AddTexture("effect\\alpha_down.tga");
    return prim;
}

void AimArcingBolt(CEffectPrim& prim, const C3dVector& target, float roll) {
    constexpr float kFlightFrames = 40.0f;
    prim.m_relPos = C3dVector{0.0f, -10.0f, 0.0f};
    prim.m_radius = prim.GetDistanceTo(target.x, target.z);
    prim.SetDirFromPos(target.x, target.z);
    // Read after SetDirFromPos, so that the yaw follows the new heading.
    prim.m_yaw = -prim.m_rotation;
    // Ground speed that covers the distance in the flight time: 80 units away gives 2 a frame.
    prim.m_speed = prim.m_radius / kFlightFrames;
    prim.m_riseSpeed = 3.5f;
    // Minus twice the speed over the flight, -0.175 a frame: the rise of 3.5 reaches 0 at frame 20
    // and -3.5 at frame 40, which brings the bolt back down. The pitch below uses the same rule,
    // going from -2 through 0 to 2.
    prim.m_riseAccel = 3.5f / kFlightFrames * -2.0f;
    prim.m_pitchSpeed = -2.0f;
    prim.m_pitchAccel = -2.0f / kFlightFrames * -2.0f;
    prim.m_roll = roll;
    SetYaw(prim, prim.m_yaw);
}

}  // namespace routinekit
