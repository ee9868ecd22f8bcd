// Particles and scatter: primitives that carry one particle, shard or flying
// ring per layer, each layer with its own random start, direction, speed or
// target. The routines fill the layers on their frames; the primitives move
// and draw themselves.

#include <bit>
#include <cmath>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/RoutineKit.h"

namespace {

int16_t PscToInt16(int32_t value) { return static_cast<int16_t>(value); }

// rand() % bound times `step`.
float PscRandomSteps(int32_t bound, float step) { return static_cast<float>(RandomBelow(bound)) * step; }

// A whole degree brought into 0..359.
int32_t PscWrapDegree(int32_t degrees) {
    const int32_t rest = degrees % 360;
    return rest < 0 ? rest + 360 : rest;
}

float PscWrapAngle(float degrees) {
    if (degrees < 0.0f) return degrees + 360.0f;
    if (degrees >= 360.0f) return degrees - 360.0f;
    return degrees;
}

// The scale of a scattered ring by its kind; `fallback` for a kind not listed.
float PscRingScatterScale(int32_t kind, bool withKind12, float fallback) {
    if (kind <= 1) return 4.0f;
    switch (kind) {
        case 2:
            return 7.0f;
        case 3:
            return 6.0f;
        case 10:
            return static_cast<float>(RandomBelow(5) + 4);
        case 11:
            return 5.0f;
        case 12:
            if (!withKind12) return fallback;
            switch (RandomBelow(3)) {
                case 0:
                    return 4.0f;
                case 1:
                    return 40.0f;
                default:
                    return 41.0f;
            }
        default:
            return fallback;
    }
}

// Four rings flying off in random ground directions; `aimed` rings also
// carry the target's offset from the effect, and know no kind 12.
void PscLaunchRingScatter(CMorEffect& effect, const char* textureName, int32_t kind, bool aimed) {
    if (effect.m_stateCnt != 0) return;
    effect.RefreshFromOwner();
    CEffectPrim* prim = routinekit::LaunchStandard(effect, 137, textureName);
    if (prim == nullptr) return;
    prim->m_scale = PscRingScatterScale(kind, !aimed, prim->m_scale);
    routinekit::SetLayersOn(*prim, false, false, false, false);
    const bool kind12 = kind == 12 && !aimed;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.state = 1;
        layer.spin = 360;
        layer.angle = PscToInt16(90 * k);
        if (kind == 11) {
            layer.alpha = 50;
            layer.size = static_cast<float>(20 * k) + 60.0f;
        } else if (kind12) {
            layer.alpha = 130;
            layer.size = static_cast<float>(30 * k) + 30.0f;
        } else {
            layer.alpha = 150;
            layer.size = 120.0f;
        }
        layer.point[0].y = 0.0f;
        if (kind == 10) {
            layer.frame = RandomBelow(100);
        } else if (kind12) {
            layer.frame = RandomBelow(50) + 50;
        } else {
            layer.frame = RandomBelow(40) + 60;
        }
        float speed = 5.0f;
        if (kind == 10) {
            speed = static_cast<float>(RandomBelow(41));
        } else if (kind12) {
            speed = static_cast<float>(RandomBelow(17));
        } else if (kind == 11) {
            speed = PscRandomSteps(31, 0.1f) + 6.0f;
        }
        const int32_t direction = RandomBelow(360);
        layer.point[0].x = CosDeg(direction) * speed;
        layer.point[0].z = SinDeg(direction) * speed;
        layer.fvalue = PscRandomSteps(11, 0.015f) + 0.15f;
        layer.viewAngle = 0;
        layer.word = 90;
        routinekit::ClearSegments(layer);
        routinekit::LayerPointC(layer) =
            aimed ? C3dVector{effect.m_param.x - effect.m_pos.x, effect.m_param.y - effect.m_pos.y,
                              effect.m_param.z - effect.m_pos.z}
                  : C3dVector{};
    }
}

// The first rising-orb layers: a wide spread for kind 2, a narrow one otherwise.
void PscPlaceRisingOrb(const CMorEffect& effect, PrimLayer& layer, int32_t k, int32_t kind) {
    if (kind == 2) {
        if (k >= 2) {
            layer.state = 0;
        } else {
            layer.fvalue = PscRandomSteps(11, 0.1f) + 2.0f;
        }
        layer.point[0].x = effect.m_pos.x + static_cast<float>(RandomBelow(19) - 9);
        layer.point[0].z = effect.m_pos.z + static_cast<float>(RandomBelow(19) - 9);
    } else {
        layer.fvalue = PscRandomSteps(10, 0.1f) + 1.5f;
        layer.point[0].x = effect.m_pos.x + static_cast<float>(RandomBelow(7) - 3);
        layer.point[0].z = effect.m_pos.z + static_cast<float>(RandomBelow(7) - 3);
    }
}

// The common end of a rising orb or snow flake layer.
void PscFinishOrbLayer(PrimLayer& layer, float riseBase) {
    layer.angle = 0;
    layer.values[1] = 0.0f;
    layer.values[2] = PscRandomSteps(20, 0.01f) + riseBase;
    layer.spin = 0;
    layer.bytes[0] = 0;
    layer.bytes[1] = 1;
}

// A primitive 59 standing at the effect with two textures.
CEffectPrim* PscLaunchOrbs(CMorEffect& effect, const char* first, const char* second) {
    CEffectPrim* prim = routinekit::LaunchStandard(effect, 59, first);
    if (prim == nullptr) return nullptr;
    prim->AddTexture(second);
    prim->m_scale = 0.0f;
    prim->m_pos = effect.m_pos;
    return prim;
}

// Clouds rushing at the target point: per layer a start near the effect,
// backed off from the target by `backOff` (or a random distance), and a radius.
struct PscCloudStrike {
    float jitterStep;
    float jitterBase;
    bool randomBackOff;
    float backOff;
    float radiusStep;
    float radiusBase;
    float kind;
};

void PscLaunchCloudStrike(CMorEffect& effect, const PscCloudStrike& look) {
    effect.RefreshFromOwner();
    if (effect.m_stateCnt == 0 || effect.m_stateCnt == 1) {
        CEffectPrim* prim = routinekit::LaunchStandard(effect, 69, "effect\\cloud11.tga");
        if (prim != nullptr) {
            prim->m_scale = 0.0f;
            prim->m_offset = effect.m_param;
            const int16_t heading =
                AngleFromVector(effect.m_param.x - effect.m_pos.x, effect.m_param.z - effect.m_pos.z);
            for (PrimLayer& layer : prim->m_layer) {
                layer.state = 1;
                layer.frame = -RandomBelow(20);
                layer.angle = heading;
                layer.alpha = 0;
                layer.point[0].x = effect.m_pos.x + PscRandomSteps(100, look.jitterStep) - look.jitterBase;
                layer.point[0].z = effect.m_pos.z + PscRandomSteps(100, look.jitterStep) - look.jitterBase;
                layer.point[0].y = effect.m_pos.y;
                const float backOff = look.randomBackOff ? PscRandomSteps(100, 0.15f) : look.backOff;
                layer.values[1] = backOff;
                layer.point[0].x -= CosDeg(layer.angle) * backOff;
                layer.point[0].z -= SinDeg(layer.angle) * backOff;
                routinekit::LayerPointD(layer) =
                    C3dVector{layer.point[0].x, effect.m_pos.y, layer.point[0].z};
                layer.size = 0.25f;
                layer.values[0] = PscRandomSteps(100, 0.04f) + 8.0f;
                layer.fvalue = PscRandomSteps(100, look.radiusStep) + look.radiusBase;
                layer.values[4] = look.kind;
            }
        }
    }
    if (effect.m_stateCnt == 10) effect.PlayScriptSound("effect\\EF_hit2.wav");
    if (effect.m_stateCnt == 20) effect.PlayScriptSound("effect\\EF_hit4.wav");
}

// A float from a message value converted to a whole number 0..4294967295:
// a negative value or not a number gives 0, a value too large the largest.
uint32_t PscToUnsigned(float value) {
    if (!(value > 0.0f)) return 0;
    if (value >= 4294967296.0f) return UINT32_MAX;
    return static_cast<uint32_t>(value);
}

// An ice shard point: a random offset scaled by `f` and turned by `degrees`.
C3dVector PscTurnedShardPoint(float x, float y, float z, float f, int32_t degrees) {
    const float sx = x * f;
    const float sz = z * f;
    return {CosDeg(degrees) * sx - SinDeg(degrees) * sz, y * f, SinDeg(degrees) * sx + CosDeg(degrees) * sz};
}

}  // namespace

// Four rings bursting from the effect in random ground directions.
void CMorEffect::LaunchRingScatter(const char* textureName, int32_t kind) {
    PscLaunchRingScatter(*this, textureName, kind, false);
}

// The scattered rings, each knowing where the target point is.
void CMorEffect::LaunchAimedRingScatter(const char* textureName, int32_t kind) {
    PscLaunchRingScatter(*this, textureName, kind, true);
}

// Four sparks on a sphere of radius 70 about the effect, starting at random.
void CMorEffect::LaunchSphereSparks(const char* textureName, int32_t kind, int32_t unused) {
    (void)unused;
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 159, textureName);
    if (prim == nullptr) return;
    constexpr float kSphereRadius = 70.0f;
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.values[4] = 0.0f;
        layer.frame = -RandomBelow(101);
        layer.fvalue = 4.0f;
        layer.alpha = 0;
        layer.word = PscToInt16(RandomBelow(360));
        layer.angle = PscToInt16(RandomBelow(360));
        layer.values[0] = -5.0f;
        layer.values[1] = 0.5f;
        layer.bytes[0] = 0;
        layer.bytes[1] = 0;
        layer.bytes[2] = static_cast<uint8_t>(kind);
        const int32_t t = layer.word;
        const int32_t g = layer.angle;
        layer.point[0].z = SinDeg(t) * kSphereRadius;
        layer.point[0].x = CosDeg(g) * CosDeg(t) * kSphereRadius;
        layer.point[0].y = SinDeg(g) * CosDeg(t) * kSphereRadius + layer.values[0];
    }
}

// Four falling shards every tenth frame, until frame 1000.
void CMorEffect::LaunchShardRain(const char* textureName, int32_t unused) {
    (void)unused;
    RefreshFromOwner();
    if (m_stateCnt < 0 || m_stateCnt >= 1000 || m_stateCnt % 10 != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 157, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    routinekit::SetLayersOn(*prim, false, false, false, false);
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.size = PscRandomSteps(51, 0.01f) + 2.5f;
        layer.fvalue = PscRandomSteps(31, 0.1f) + 7.0f;
        layer.frame = 0;
        layer.spin = PscToInt16(RandomBelow(360));
        layer.values[0] = routinekit::RandomFloat(33);
        layer.point[0].y = static_cast<float>(RandomBelow(21) - 80);
        layer.alpha = 0;
        layer.bytes[0] = static_cast<uint8_t>(RandomBelow(3));
    }
}

// Orbs rising about the effect every fourth frame up to frame 20, with the
// healing (kind 0) or absorbing (kind 1) sound at the start.
void CMorEffect::LaunchRisingOrbs(const char* textureName, int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt == 0) {
        if (kind == 0) PlayScriptSoundAt("_heal_effect.wav", -40.0f);
        if (kind == 1) PlayScriptSoundAt("effect\\흡기.wav", -80.0f);
    }
    if (m_stateCnt < 0 || m_stateCnt > 20 || m_stateCnt % 4 != 0) return;
    CEffectPrim* prim =
        PscLaunchOrbs(*this, kind == 2 ? textureName : "effect\\pok1.tga", "effect\\pok3.tga");
    if (prim == nullptr) return;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.state = 1;
        layer.frame = 0;
        PscPlaceRisingOrb(*this, layer, k, kind);
        layer.values[8] = 0.0f;
        layer.alpha = 0;
        layer.point[0].y = m_pos.y - 6.0f;
        PscFinishOrbLayer(layer, 0.2f);
        layer.bytes[2] = kind == 0 || kind == 2 ? 11 : kind == 3 ? 18 : 1;
        layer.values[7] = 0.0f;
    }
}

// Snow flakes rising within 40 units of the effect every eighth frame up to frame 96.
void CMorEffect::LaunchSnowOrbs(const char* unused, int32_t kind) {
    (void)unused;
    RefreshFromOwner();
    if (m_stateCnt < 0 || m_stateCnt > 100 || m_stateCnt % 8 != 0) return;
    CEffectPrim* prim = PscLaunchOrbs(*this, "effect\\E9_snow03.tga", "effect\\E9_snow02.tga");
    if (prim == nullptr) return;
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.frame = 0;
        layer.fvalue = PscRandomSteps(6, 0.1f) + 1.5f;
        layer.values[8] = 0.0f;
        layer.alpha = 0;
        const float distance = static_cast<float>(RandomBelow(41));
        const int32_t direction = RandomBelow(360);
        layer.point[0].x = m_pos.x + CosDeg(direction) * distance;
        layer.point[0].z = m_pos.z + SinDeg(direction) * distance;
        layer.point[0].y = m_pos.y - 6.0f - static_cast<float>(RandomBelow(31));
        PscFinishOrbLayer(layer, 0.1f);
        if (kind == 0) layer.bytes[2] = 11;
        if (kind == 1 || kind == 2) layer.bytes[2] = 1;
        if (kind == 3) layer.bytes[2] = 13;
        layer.values[7] = 0.0f;
    }
}

// A pillar of light reaching to the height of the target point.
void CMorEffect::LaunchLightPillar(const char* textureName, int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 151, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    routinekit::SetLayersOn(*prim, false, false, false, false);
    routinekit::FillLightPillarLayer(prim->m_layer[0], m_param.y, 5.0f);
    prim->m_layer[0].bytes[0] = static_cast<uint8_t>(kind);
}

// A note flying toward the target point on frames 0, 10 and 20, its two
// swings spread up to 45 degrees either side of the way.
void CMorEffect::LaunchNoteFlight(const char* textureName, int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt < 0 || m_stateCnt >= 30 || m_stateCnt % 10 != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 155, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    routinekit::SetLayersOn(*prim, false, false, false, false);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.size = PscRandomSteps(21, 0.01f) + 0.8f;
    layer.fvalue = PscRandomSteps(21, 0.1f) + 3.0f;
    layer.frame = 0;
    layer.word = AngleFromVector(m_param.x - m_pos.x, m_param.z - m_pos.z);
    routinekit::LayerPointA(layer) = C3dVector{0.0f, -5.0f, 0.0f};
    const int32_t a = layer.word;
    const auto swing = [a] { return static_cast<float>(a - 45 + RandomBelow(91)); };
    layer.values[0] = static_cast<float>(a);
    layer.values[1] = swing();
    layer.values[2] = swing();
    layer.values[3] = 180.0f;
    layer.values[4] = 180.0f;
    layer.values[12] = 0.0f;
    layer.point[0] = C3dVector{0.0f, -5.0f, 0.0f};
    layer.values[5] = static_cast<float>(a);
    layer.values[6] = swing();
    layer.values[7] = swing();
    layer.values[8] = 180.0f;
    layer.values[9] = 180.0f;
    for (size_t i = 0; i < 10; ++i) layer.values[i] = PscWrapAngle(layer.values[i]);
    layer.values[13] = 0.0f;
    layer.bytes[0] = static_cast<uint8_t>(kind);
}

// Clouds striking the target point from near the effect, with two hits.
void CMorEffect::LaunchCloudStrike() {
    PscLaunchCloudStrike(*this, {0.06f, 3.0f, true, 0.0f, 0.2f, 20.0f, 4.0f});
}

// The strike of wider clouds from farther back.
void CMorEffect::LaunchWideCloudStrike() {
    PscLaunchCloudStrike(*this, {0.3f, 15.0f, false, 100.0f, 0.5f, 100.0f, 5.0f});
}

// Ice shards (one in ten a water drop) about the owner, turned by the second
// message-46 value and sized by the first; the third carries three two-digit
// groups for the shards' look.
void CMorEffect::LaunchIceShards(int32_t unused1, int32_t unused2) {
    (void)unused1;
    (void)unused2;
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    CEffectPrim* prim = routinekit::LaunchAtEffect(*this, 150);
    if (prim == nullptr) return;
    prim->m_renderFlags = 5;
    prim->m_lifeTime = m_duration;
    const bool water = RandomBelow(10) == 0;
    prim->AddTexture(water ? "effect\\waterp1.tga" : "effect\\freeze_a_small.bmp");
    prim->m_scale = 4.0f;
    for (PrimLayer& layer : prim->m_layer) {
        // A negative turn is brought into 0..359 so that it stays inside the degree tables.
        layer.spin = PscToInt16(PscWrapDegree(PscToInt16(TruncateScriptValue(AuxValueAsFloat(1)))));
        if (!(AuxValueAsFloat(0) >= 10.0f)) m_auxValue[0] = std::bit_cast<int32_t>(10.0f);
        layer.word = PscToInt16(TruncateScriptValue(AuxValueAsFloat(0)));
        const float f = static_cast<float>(layer.word / 10);
        const uint32_t look = PscToUnsigned(AuxValueAsFloat(2));
        layer.bytes[10] = static_cast<uint8_t>(look % 1000000u / 10000u);
        layer.bytes[11] = static_cast<uint8_t>(look % 10000u / 100u);
        layer.bytes[12] = static_cast<uint8_t>(look % 100u);
        layer.state = 1;
        layer.size = 0.05f;
        layer.fvalue = f * (water ? 7.0f : 4.5f);
        const int32_t turn = layer.spin;
        // The first point draws its height and angles before its x and z.
        const float firstY = static_cast<float>(RandomBelow(30));
        routinekit::RandomValues(layer, 0, 4);
        const float firstX = static_cast<float>(RandomBelow(45) - 22);
        const float firstZ = static_cast<float>(RandomBelow(11) - 5);
        routinekit::LayerPointA(layer) = PscTurnedShardPoint(firstX, firstY, firstZ, f, turn);
        C3dVector* const others[] = {&layer.point[0], &routinekit::LayerPointC(layer),
                                     &routinekit::LayerPointD(layer)};
        size_t angles = 4;
        for (C3dVector* point : others) {
            const float x = static_cast<float>(RandomBelow(45) - 22);
            const float y = static_cast<float>(RandomBelow(30));
            const float z = static_cast<float>(RandomBelow(11) - 5);
            *point = PscTurnedShardPoint(x, y, z, f, turn);
            routinekit::RandomValues(layer, angles, 4);
            angles += 4;
        }
        layer.bytes[0] = 2;
    }
}
