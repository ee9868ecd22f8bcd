// Electric arcs and light streaks: layered streak primitives with the arc
// texture (101, 102), a flying torch flame (133), and white streaks and
// shards (100, 70, 43). Each routine launches on its own frames and fills the
// four layers; the primitive animates them by itself.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/RoutineKit.h"

namespace {

constexpr const char* kElecArcTexture = "effect\\elec1.tga";
constexpr const char* kElecStreakTexture = "effect\\white02.bmp";

int16_t ElecWord(int32_t value) { return static_cast<int16_t>(value); }

// The standard launch with the effect's scale at 0 and every layer off.
CEffectPrim* LaunchElecPrim(CMorEffect& effect, int32_t primId, const char* texture) {
    CEffectPrim* prim = routinekit::LaunchStandard(effect, primId, texture);
    if (prim == nullptr) return nullptr;
    prim->m_scale = 0.0f;
    routinekit::SetLayersOn(*prim, false, false, false, false);
    return prim;
}

// The trail heights 1..20 back to 0.
void ClearElecTrail(PrimLayer& layer) {
    for (size_t j = 1; j < layer.values.size(); ++j) layer.values[j] = 0.0f;
}

// An angle brought into 0..359 (one turn at most either way).
int32_t WrapElecDegree(int32_t degrees) {
    if (degrees >= 360) return degrees - 360;
    if (degrees < 0) return degrees + 360;
    return degrees;
}

// Arc spokes of primitive 101 on the four frames from `firstFrame`: the
// four layers point every 45 degrees from `startAngle`.
void LaunchElecSpokeFrame(CMorEffect& effect, int32_t firstFrame, float lower, int16_t arc, int8_t variant,
                          int32_t startAngle) {
    effect.RefreshFromOwner();
    if (effect.m_stateCnt < firstFrame || effect.m_stateCnt > firstFrame + 3) return;
    CEffectPrim* prim = LaunchElecPrim(effect, 101, kElecArcTexture);
    if (prim == nullptr) return;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.state = 1;
        layer.frame = 0;
        layer.size = 0.1f;
        layer.alpha = 0;
        layer.word = ElecWord(startAngle + 45 * k);
        layer.fvalue = 0.0f;
        layer.values[0] = 0.0f;
        layer.point[1].x = static_cast<float>(RandomBelow(11)) * 0.01f;
        layer.point[0] = C3dVector{effect.m_pos.x, effect.m_pos.y - lower, effect.m_pos.z};
        layer.point[1].y = 20.0f;
        routinekit::ClearSegments(layer);
        layer.viewAngle = variant;
        layer.spin = arc;
    }
}

// The values a white-streak layer takes by kind (1 and 3 are used; other
// kinds take the values of the fallback row).
struct StreakKindLook {
    int32_t frameBase;   // frame = frameBase - rand() % frameRange
    int32_t frameRange;
    float height;
    int32_t alphaRange;  // alpha = rand() % alphaRange + 125
    int32_t radiusRange;  // radius = rand() % radiusRange + radiusBase
    int32_t radiusBase;
    float trailCount;
};

constexpr StreakKindLook kStreakKind1{0, 11, 0.1f, 51, 5, 5, 3.0f};
constexpr StreakKindLook kStreakKind3{-30, 41, 0.07f, 121, 6, 6, 4.0f};

StreakKindLook StreakLookOf(int8_t kind) {
    if (kind == 1) return kStreakKind1;
    if (kind == 3) return kStreakKind3;
    return {0, 26, 0.1f, kind < 3 ? 51 : 121, 6, 6, 5.0f};
}

// The launch frames of the white streaks: 0 and 1 for kind 1, 0 to 4 for
// kind 3, frame 0 alone for any other kind.
bool IsStreakLaunchFrame(int8_t kind, int32_t frame) {
    if (kind == 1) return frame >= 0 && frame <= 1;
    if (kind == 3) return frame >= 0 && frame <= 4;
    return frame == 0;
}

// Moves the streak's trail ten steps at once: each step raises the head by
// 6 (at most 180) and shifts the first `count` trail values one place up.
void AdvanceStreakTrail(PrimLayer& layer) {
    const int32_t count = TruncateScriptValue(layer.point[1].y);
    for (int32_t step = 0; step < 10; ++step) {
        layer.values[0] = std::min(layer.values[0] + 6.0f, 180.0f);
        for (int32_t j = count - 1; j >= 0; --j) {
            if (j + 1 < static_cast<int32_t>(layer.values.size()))
                layer.values[static_cast<size_t>(j + 1)] = layer.values[static_cast<size_t>(j)];
        }
    }
}

// The layer values every streak shares once its own frame, height, alpha,
// tilt and radius are drawn: the speed, the place and a cleared trail.
void FinishStreakLayer(PrimLayer& layer, const C3dVector& position, float trailCount, float speedBase,
                       int8_t kind) {
    layer.point[1].y = trailCount;
    layer.values[0] = 0.0f;
    layer.point[1].x = static_cast<float>(RandomBelow(7)) * 0.1f + speedBase;
    layer.point[0] = position;
    routinekit::ClearSegments(layer);
    layer.viewAngle = kind;
}

// Shard values by kind: the layer frame, the first segment byte and the speed.
struct ShardKindLook {
    int32_t frameBase;
    int32_t frameRange;
    int32_t frameFactor;  // frame = frameBase - frameFactor x rand() % frameRange
    int32_t byteBase;     // byte = byteBase + rand() % byteRange when byteRange > 0
    int32_t byteRange;
    float speed;
};

ShardKindLook ShardLookOf(int8_t kind) {
    switch (kind) {
        case 2:
            return {0, 26, 2, 2, 0, 2.5f};
        case 3:
            return {-70, 30, 1, 3, 3, 4.0f};
        case 4:
            return {-30, 20, 1, 3, 3, 3.0f};
        default:
            return {-70, 30, 1, 0, 0, 3.5f};
    }
}

}  // namespace

void CMorEffect::ElecSpokes0(int8_t variant, int32_t startAngle) {
    LaunchElecSpokeFrame(*this, 0, 5.0f, 3, variant, startAngle);
}

void CMorEffect::ElecSpokes11(int8_t variant, int32_t startAngle) {
    LaunchElecSpokeFrame(*this, 11, 0.0f, 0, variant, startAngle);
}

void CMorEffect::ElecSpokes20(int8_t variant, int32_t startAngle) {
    LaunchElecSpokeFrame(*this, 20, 0.0f, 0, variant, startAngle);
}

void CMorEffect::ElecArcsToTarget(int8_t variant) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchElecPrim(*this, 102, kElecArcTexture);
    if (prim == nullptr) return;
    const int16_t heading = AngleFromVector(m_param.x - m_pos.x, m_param.z - m_pos.z);
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.state = 1;
        layer.frame = 0;
        layer.size = 0.1f;
        layer.alpha = 0;
        layer.word = heading;
        layer.fvalue = 0.0f;
        layer.values[0] = k % 2 == 0 ? 0.0f : 180.0f;
        layer.point[1].x = static_cast<float>(RandomBelow(6)) * 0.01f + 0.2f;
        layer.point[0] = m_pos;
        layer.point[1].y = 20.0f;
        ClearElecTrail(layer);
        layer.viewAngle = variant;
    }
}

void CMorEffect::TorchToTarget(int8_t variant) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchElecPrim(*this, 133, nullptr);
    if (prim == nullptr) return;
    prim->AddTextureSeries("effect\\torch_red", ".bmp", 1, 13);
    PrimLayer& layer = prim->m_layer[0];
    layer.frame = 0;
    layer.state = 1;
    layer.fvalue = 12.0f;
    layer.point[2].y = m_pos.y - 12.0f;
    layer.bytes[2] = 4;
    layer.values[10] = 0.0f;
    layer.spin = 135;
    layer.values[8] = 0.0f;
    layer.alpha = 0;
    prim->m_offset = m_param;
    int32_t tilt = AngleFromVector(m_pos.x - m_param.x, m_pos.z - m_param.z) + 180;
    if (tilt >= 360) tilt -= 360;
    layer.word = ElecWord(tilt);
    layer.point[0] = C3dVector{m_param.x, layer.point[2].y, m_param.z};
    layer.angle = ElecWord(RandomBelow(360));
    layer.bytes[0] = 0;
    layer.bytes[4] = static_cast<uint8_t>(variant);
}

void CMorEffect::LightStreaks(int8_t kind) {
    RefreshFromOwner();
    if (!IsStreakLaunchFrame(kind, m_stateCnt)) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 100, kElecStreakTexture);
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    const StreakKindLook look = StreakLookOf(kind);
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.frame = look.frameBase - RandomBelow(look.frameRange);
        layer.size = look.height;
        layer.alpha = ElecWord(RandomBelow(look.alphaRange) + 125);
        layer.word = ElecWord(RandomBelow(360));
        layer.fvalue = static_cast<float>(RandomBelow(look.radiusRange) + look.radiusBase);
        FinishStreakLayer(layer, m_pos, look.trailCount, 0.6f, kind);
        if (kind == 1) AdvanceStreakTrail(layer);
    }
}

void CMorEffect::LightStreaksLate(int8_t kind) {
    RefreshFromOwner();
    if (m_stateCnt < 6 || m_stateCnt > 9) return;
    CEffectPrim* prim = LaunchElecPrim(*this, 100, kElecStreakTexture);
    if (prim == nullptr) return;
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.frame = -RandomBelow(31);
        layer.size = 0.05f;
        layer.alpha = ElecWord(RandomBelow(121) + 125);
        layer.word = ElecWord(RandomBelow(360));
        layer.fvalue = static_cast<float>(RandomBelow(6) + 6);
        FinishStreakLayer(layer, m_pos, 4.0f, 0.8f, kind);
    }
}

void CMorEffect::LightStreaksFromTarget(int8_t kind) {
    RefreshFromOwner();
    if (m_stateCnt < 0 || m_stateCnt > 2) return;
    CEffectPrim* prim = LaunchElecPrim(*this, 100, kElecStreakTexture);
    if (prim == nullptr) return;
    prim->m_offset = m_param;
    const int32_t heading = AngleFromVector(m_pos.x - m_param.x, m_pos.z - m_param.z);
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.frame = -25 - RandomBelow(21);
        layer.size = 0.06f;
        layer.alpha = ElecWord(RandomBelow(121) + 125);
        layer.word = ElecWord(WrapElecDegree(heading + RandomBelow(121) - 60));
        layer.fvalue = static_cast<float>(RandomBelow(7) + 6);
        FinishStreakLayer(layer, m_pos, 3.0f, 0.8f, kind);
    }
}

void CMorEffect::LightStreakBurst(int8_t kind) {
    RefreshFromOwner();
    if (m_stateCnt < 0 || m_stateCnt > 3) return;
    CEffectPrim* prim = LaunchElecPrim(*this, 70, kElecStreakTexture);
    if (prim == nullptr) return;
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.frame = -RandomBelow(26);
        layer.size = 0.1f;
        layer.alpha = ElecWord(RandomBelow(51) + 125);
        layer.word = ElecWord(RandomBelow(360));
        layer.fvalue = static_cast<float>(RandomBelow(8) + 6);
        layer.point[0] = m_pos;
        routinekit::ClearSegments(layer);
        layer.viewAngle = kind;
    }
}

void CMorEffect::LightShards(int8_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim =
        routinekit::LaunchStandard(*this, 43, kind == 4 ? "effect\\white03.bmp" : "effect\\white01.bmp");
    if (prim == nullptr) return;
    m_pos.y -= 9.0f;
    const ShardKindLook look = ShardLookOf(kind);
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.point[0] = m_param;
        layer.frame = look.frameBase - look.frameFactor * RandomBelow(look.frameRange);
        layer.bytes[0] = static_cast<uint8_t>(look.byteBase + (look.byteRange > 0 ? RandomBelow(look.byteRange) : 0));
        layer.values[1] = look.speed;
        layer.fvalue = 12.0f;
        layer.values[0] = 1.5f;
        layer.word = ElecWord(RandomBelow(360));
        layer.spin = ElecWord(RandomBelow(360));
        layer.angle = ElecWord(RandomBelow(360));
        layer.values[2] = static_cast<float>(RandomBelow(360));
        layer.alpha = 0;
    }
}
