// Marker and torch layers: one textured layer on one primitive each. A
// marker (primitive 82) is a card, a sign, a status mark, a glow, a magic
// circle or a target mark over or around the owner; a torch (primitive 128)
// is a dust or coloured flame with an animated texture set.

#include <array>
#include <cstddef>
#include <cstdint>

#include "actor/CAbleToMakeEffect.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/RoutineKit.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"

namespace {

// The marker kind whose height comes from the owner's sprite.
constexpr uint8_t kMarkerStatusKind = 22;
// An arc drawn at random for the kind.
constexpr int16_t kMarkerRandomArc = -1;

// How a marker kind sizes its radius: a fixed radius, or `perParam` times
// the first message-46 value when that is above 0 (else the fixed radius),
// and then `factor` on top.
struct MarkerLayerRadius {
    float fixed;
    float perParam;  // 0: always the fixed radius
    float factor;
};

// One row of the marker table: radius, height above the effect (added to
// its y), segment kind 2, segment height 10 and arc.
struct MarkerLayerLook {
    uint8_t kind;
    MarkerLayerRadius radius;
    float lift;
    uint8_t segmentKind;
    float segmentHeight;
    int16_t arc;
};

constexpr MarkerLayerLook kMarkerLayerOther{0, {5.0f, 0.0f, 1.0f}, -10.0f, 2, 0.0f, 135};
constexpr std::array<MarkerLayerLook, 19> kMarkerLayerLooks{{
    {1, {8.0f, 0.0f, 1.0f}, -30.0f, 0, 1.0f, 120},
    {2, {10.0f, 0.0f, 1.0f}, -10.0f, 2, 0.0f, 135},
    {3, {8.0f, 0.0f, 1.0f}, -30.0f, 3, 2.0f, 155},
    {4, {6.0f, 0.0f, 1.0f}, -30.0f, 0, 0.0f, 135},
    {10, {70.0f, 0.7f, 1.0f}, 0.0f, 10, 0.0f, kMarkerRandomArc},
    {11, {70.0f, 0.7f, 1.0f}, 0.0f, 10, 0.0f, kMarkerRandomArc},
    {12, {120.0f, 1.2f, 1.0f}, 0.0f, 12, 0.0f, kMarkerRandomArc},
    {13, {300.0f, 3.0f, 1.0f}, 0.0f, 12, 0.0f, kMarkerRandomArc},
    {14, {30.0f, 1.0f, 1.0f}, 0.0f, 4, 0.0f, kMarkerRandomArc},
    {15, {30.0f, 1.0f, 1.0f}, 0.0f, 15, 0.0f, kMarkerRandomArc},
    {16, {9.5f, 0.9f, 1.0f}, 0.0f, 5, 0.0f, kMarkerRandomArc},
    {17, {9.5f, 0.9f, 0.85f}, 0.0f, 5, 0.0f, kMarkerRandomArc},
    {18, {9.0f, 0.9f, 1.0f}, 0.0f, 5, 0.0f, kMarkerRandomArc},
    {19, {8.0f, 0.0f, 1.0f}, -30.0f, 15, 0.0f, kMarkerRandomArc},
    {20, {2.4f, 0.0f, 1.0f}, -27.0f, 0, 0.0f, 135},
    {21, {24.0f, 0.0f, 1.0f}, -10.0f, 4, 0.0f, 90},
    {30, {24.0f, 0.0f, 1.0f}, -30.0f, 19, 0.0f, 135},
    {31, {2.0f, 0.0f, 1.0f}, -30.0f, 0, 0.0f, 135},
    {32, {8.0f, 0.0f, 1.0f}, -30.0f, 32, 0.0f, kMarkerRandomArc},
}};
// The status mark: its height comes from the owner's sprite (see MarkerStatusLift).
constexpr MarkerLayerLook kMarkerLayerStatus{kMarkerStatusKind, {4.0f, 0.0f, 1.0f}, 0.0f, 16, 0.0f, 135};

const MarkerLayerLook& FindMarkerLayerLook(uint8_t kind) {
    if (kind == kMarkerStatusKind) return kMarkerLayerStatus;
    for (const MarkerLayerLook& look : kMarkerLayerLooks) {
        if (look.kind == kind) return look;
    }
    return kMarkerLayerOther;
}

float MarkerLayerRadiusOf(const MarkerLayerRadius& radius, float param) {
    const float base = radius.perParam > 0.0f && param > 0.0f ? radius.perParam * param : radius.fixed;
    return base * radius.factor;
}

// Where a status mark floats relative to the effect: from the vertical
// offset of the first clip of the owner's first frame, 30 above when the
// owner has no such clip or its offset is 0.
float MarkerStatusLift(const CMorEffect& effect) {
    constexpr float kNoClipLift = -30.0f;
    const CActRes* act = effect.m_owner != nullptr ? effect.m_owner->GetActRes() : nullptr;
    if (act == nullptr) return kNoClipLift;
    // A missing motion or clip reads as the shared empty one, whose offset is 0.
    const float offset = static_cast<float>(act->GetMotion(0, 0).GetClip(0).y) * 0.29f;
    return offset != 0.0f ? offset - 4.0f : kNoClipLift;
}

// The flame textures of a torch kind: prefix and count (numbered from 01).
struct TorchFlames {
    const char* prefix;
    int32_t count;
    int16_t alpha;
};

constexpr std::array<TorchFlames, 4> kTorchFlames{{
    {"effect\\dust", 9, 100},
    {"effect\\torch_red", 13, 130},
    {"effect\\torch_green", 13, 130},
    {"effect\\torch_violet", 13, 130},
}};

}  // namespace

void CMorEffect::MarkerLayer(const char* textureName, uint8_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 82, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    routinekit::SetLayersOn(*prim, true, false, false, false);
    PrimLayer& layer = prim->m_layer[0];
    layer.frame = 0;
    const MarkerLayerLook& look = FindMarkerLayerLook(kind);
    layer.fvalue = MarkerLayerRadiusOf(look.radius, AuxValueAsFloat(0));
    const float lift = kind == kMarkerStatusKind ? MarkerStatusLift(*this) : look.lift;
    layer.point[2].y = m_pos.y + lift;
    layer.bytes[2] = look.segmentKind;
    layer.values[10] = look.segmentHeight;
    layer.spin = look.arc == kMarkerRandomArc ? static_cast<int16_t>(RandomBelow(360)) : look.arc;
    layer.values[8] = 0.0f;
    layer.alpha = 0;
    layer.point[0].x = m_pos.x;
    layer.point[0].z = m_pos.z;
    layer.angle = static_cast<int16_t>(RandomBelow(360));
    layer.bytes[0] = 0;
    // Kind 4 keeps 1 here, not its own number.
    layer.bytes[4] = kind == 4 ? 1 : kind;
}

void CMorEffect::TorchLayer(uint8_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0 || kind >= kTorchFlames.size()) return;
    RefreshFromOwner();
    const TorchFlames& flames = kTorchFlames[kind];
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 128, nullptr);
    if (prim == nullptr) return;
    prim->AddTextureSeries(flames.prefix, ".bmp", 1, flames.count);
    prim->m_scale = 0.0f;
    routinekit::SetLayersOn(*prim, true, false, false, false);
    PrimLayer& layer = prim->m_layer[0];
    layer.frame = 0;
    const float radius = AuxValueAsFloat(0);
    layer.fvalue = radius > 0.0f ? radius : 20.0f;
    layer.point[2].y = m_pos.y - 10.0f;
    layer.bytes[2] = 4;
    layer.spin = 135;
    layer.values[10] = 0.0f;
    layer.values[8] = 0.0f;
    layer.alpha = flames.alpha;
    layer.point[0].x = m_pos.x;
    layer.point[0].z = m_pos.z;
    layer.angle = static_cast<int16_t>(RandomBelow(360));
    layer.bytes[0] = 0;
    layer.bytes[4] = kind;
}
