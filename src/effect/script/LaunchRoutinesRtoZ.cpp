#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "3dlib/C3dMath.h"
#include "3dlib/CWorld.h"
#include "actor/CAbleToMakeEffect.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "mode/CGameMode.h"

// Launch routines of the scripts (second half). Each launches one kind of
// primitive with fixed textures and settings; the kinds and variants pick
// rows of small tables, and a kind outside its table launches nothing.
// Nearly all of them act on the effect's first frame only, so the scripts
// that call them every frame get one burst.

namespace {

// Render-list flags of a newly launched script primitive.
constexpr int32_t kLaunchRenderFlags = 5;
// The frame counter value at which looping effects restart their frame 0.
constexpr int32_t kLaunchRestartFrame = 99999998;
constexpr int32_t kLaunchLoopDuration = 99999999;

// The layer settings shared by the plain launches: the first `count` layers
// are switched on with these values, layer k with its angle, tilt and first
// frame stepped by k.
struct LaunchLayerLook {
    int32_t count = 4;
    int16_t alpha = 0;
    int16_t arc = 0;       // arc of the layer in degrees (layer spin)
    float height = 0.0f;   // layer size
    float radius = 0.0f;   // layer fvalue
    int16_t tilt = 0;      // layer word of layer 0
    int16_t tiltStep = 0;  // added per layer
    int16_t angleStep = 0;
    int32_t frameStep = 0;  // negative steps start the later layers later
};

void ApplyLayerLook(CEffectPrim& prim, const LaunchLayerLook& look) {
    const int32_t count = std::clamp(look.count, 0, CEffectPrim::kLayerRecords);
    for (int32_t k = 0; k < count; ++k) {
        PrimLayer& layer = prim.m_layer[static_cast<size_t>(k)];
        layer.state = 1;
        layer.alpha = look.alpha;
        layer.spin = look.arc;
        layer.size = look.height;
        layer.fvalue = look.radius;
        layer.word = static_cast<int16_t>(look.tilt + k * look.tiltStep);
        layer.angle = static_cast<int16_t>(k * look.angleStep);
        layer.frame = k * look.frameStep;
    }
}

// Launches `primId` at the effect as its last primitive with the standard
// set-up (render flags 5, the effect's duration as lifetime, the textures in
// order) and `scale`; null when nothing could be launched.
CEffectPrim* LaunchScriptPrim(CMorEffect& effect, int32_t primId, std::initializer_list<const char*> textures,
                              float scale) {
    CEffectPrim* prim = effect.LaunchPrim(primId, 0.0f, 0.0f, 0.0f);
    effect.m_lastPrim = prim;
    if (prim == nullptr) return nullptr;
    prim->m_renderFlags = kLaunchRenderFlags;
    prim->m_lifeTime = effect.m_duration;
    for (const char* texture : textures) prim->AddTexture(texture);
    prim->m_scale = scale;
    return prim;
}

// A plain launch: the standard set-up and the layer look.
CEffectPrim* LaunchLookPrim(CMorEffect& effect, int32_t primId, std::initializer_list<const char*> textures,
                            float scale, const LaunchLayerLook& look) {
    CEffectPrim* prim = LaunchScriptPrim(effect, primId, textures, scale);
    if (prim != nullptr) ApplyLayerLook(*prim, look);
    return prim;
}

float RandomFloat(int32_t bound) { return static_cast<float>(RandomBelow(bound)); }

// An angle in degrees brought into 0..359.
int16_t WrapLaunchAngle(int32_t degrees) {
    int32_t angle = degrees % 360;
    if (angle < 0) angle += 360;
    return static_cast<int16_t>(angle);
}

// The index of `kind` in `kinds`, or -1.
template <size_t N>
int32_t KindIndex(const std::array<int32_t, N>& kinds, int32_t kind) {
    const auto found = std::find(kinds.begin(), kinds.end(), kind);
    return found == kinds.end() ? -1 : static_cast<int32_t>(found - kinds.begin());
}

// ---- Shared shapes ----

// Icons scattered from the effect toward its target (primitive 43); `value`
// is the icons' size, `mode` their flight: 1 and 7 have their own flights.
void LaunchScatterIcon(CMorEffect& effect, const char* texture, float value, int32_t mode) {
    if (effect.m_stateCnt != 0) return;
    effect.RefreshFromOwner();
    CEffectPrim* prim = LaunchScriptPrim(effect, 43, {texture}, 1.0f);
    if (prim == nullptr) return;
    effect.m_pos.y -= 12.0f;
    const uint8_t flight = mode == 1 ? 6 : (mode == 7 ? 7 : 2);
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.point[0] = effect.m_param;
        layer.frame = -18 - RandomBelow(30);
        layer.fvalue = 12.0f;
        layer.values[0] = 1.0f;
        layer.word = static_cast<int16_t>(RandomBelow(360));
        layer.spin = static_cast<int16_t>(RandomBelow(360));
        layer.angle = static_cast<int16_t>(RandomBelow(360));
        layer.values[2] = RandomFloat(360);
        layer.values[1] = value;
        layer.alpha = 0;
        layer.bytes[0] = flight;
    }
}

// Sparkle motes around a point (primitive 59): the textures, the anchor of
// the motes, their radius (base + random steps), the scatter around the
// anchor and the motes' motion kind.
struct MoteLook {
    C3dVector anchor;
    float radiusBase;
    int32_t radiusSteps;
    float radiusStep;
    int32_t scatter;  // the motes start within +-scatter of the anchor
    float lift;       // added to the anchor's y
    uint8_t motion;
};

void LaunchMotes(CMorEffect& effect, std::initializer_list<const char*> textures, const MoteLook& look) {
    CEffectPrim* prim = LaunchScriptPrim(effect, 59, textures, 0.0f);
    if (prim == nullptr) return;
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.frame = 0;
        layer.fvalue = static_cast<float>(RandomBelow(look.radiusSteps)) * look.radiusStep + look.radiusBase;
        layer.alpha = 0;
        layer.point[0].x =
            look.anchor.x + static_cast<float>(RandomBelow(2 * look.scatter + 1) - look.scatter);
        layer.point[0].z =
            look.anchor.z + static_cast<float>(RandomBelow(2 * look.scatter + 1) - look.scatter);
        layer.point[0].y = look.anchor.y + look.lift;
        layer.values[2] = RandomFloat(20) * 0.01f + 0.1f;
        layer.bytes[1] = 1;
        layer.bytes[2] = look.motion;
    }
}

// Waterfall sheets (primitive 79): `flow` is the sheets' motion, `shape` their
// height (0 tall, 1 short, 10 flat and faint), `set` the texture set.
void LaunchWaterfallSheets(CMorEffect& effect, int32_t flow, int32_t shape, int32_t set) {
    static constexpr std::array<int32_t, 3> kShapes{0, 1, 10};
    static constexpr std::array<int32_t, 3> kSets{0, 1, 10};
    static constexpr std::array<std::array<const char*, 3>, 3> kSetTextures{{
        {"effect\\waterfall11.tga", "effect\\waterfall12.tga", "effect\\waterfall13.tga"},
        {"effect\\waterfall31.tga", "effect\\waterfall32.tga", "effect\\waterfall33.tga"},
        {"effect\\alpha_down.tga", "effect\\alpha_down.tga", "effect\\alpha_down.tga"},
    }};
    const int32_t setIndex = KindIndex(kSets, set);
    if (effect.m_stateCnt != 0 || setIndex < 0 || KindIndex(kShapes, shape) < 0) return;
    effect.RefreshFromOwner();
    const auto& textures = kSetTextures[static_cast<size_t>(setIndex)];
    CEffectPrim* prim = LaunchScriptPrim(effect, 79, {textures[0], textures[1], textures[2]}, 1.0f);
    if (prim == nullptr) return;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.state = 1;
        layer.frame = 0;
        layer.alpha = static_cast<int16_t>(shape == 10 ? 70 : 120);
        layer.bytes[0] = static_cast<uint8_t>(flow);
        layer.fvalue = 36.0f + static_cast<float>(k);
        layer.bytes[2] = 10;
        for (size_t j = 0; j < 20; ++j) layer.values[j] = 40.0f * static_cast<float>(j);
        layer.point[0].z = 0.25f * static_cast<float>(k) - 1.0f;
        const float kf = static_cast<float>(k);
        layer.size = shape == 0 ? 80.0f - 13.0f * kf : (shape == 1 ? 30.0f - 6.0f * kf : 0.0f);
        layer.bytes[1] = static_cast<uint8_t>(shape == 10 ? 10 : 1);
    }
}

// Speed lines that fan out toward the target (primitive 56). The kind's
// last digit is the side (0 left, 1 right, other none), its tens the line set.
void LaunchLineFan(CMorEffect& effect, const char* texture, int32_t kind) {
    if (kind < 0) return;
    effect.RefreshFromOwner();
    if (effect.m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchScriptPrim(effect, 56, {texture}, 1.0f);
    if (prim == nullptr) return;
    prim->m_renderFlags = 0x201;
    const int32_t side = kind % 10;
    const int16_t heading = static_cast<int16_t>(effect.HeadingToTarget());
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.frame = 0;
        layer.fvalue = 100.0f;
        if (side == 0) layer.values[0] = -15.0f - RandomFloat(11);
        if (side == 1) layer.values[0] = 15.0f + RandomFloat(11);
        layer.values[1] = RandomFloat(200);
        if (kind >= 10 && kind <= 19) {
            layer.size = 0.5f + 0.1f * RandomFloat(6);
            layer.values[2] = 40.0f + RandomFloat(31);
            layer.bytes[0] = static_cast<uint8_t>(10 + RandomBelow(3));
            layer.values[3] = 1.0f + 0.1f * RandomFloat(11);
        } else {
            const bool wide = kind >= 20;
            layer.size = (wide ? 0.4f : 0.3f) + 0.1f * RandomFloat(4);
            layer.values[2] = (wide ? 30.0f : 20.0f) + RandomFloat(31);
            layer.bytes[0] = static_cast<uint8_t>((wide ? 20 : 0) + RandomBelow(3));
            layer.values[3] = 1.5f + 0.1f * RandomFloat(21);
        }
        layer.word = heading;
        layer.alpha = 0;
    }
}

// Upright rings of white light (primitive 63) every 100 frames: three layers
// that rise one after another; `scale` is the rings' size.
void LaunchRingWallAt(CMorEffect& effect, float scale) {
    if (effect.m_stateCnt % 100 != 0) return;
    CEffectPrim* prim = LaunchScriptPrim(effect, 63, {"effect\\ring_white.tga"}, scale);
    if (prim == nullptr) return;
    for (int32_t k = 0; k < 3; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.state = 1;
        layer.spin = 360;
        layer.size = 6.001f;  // the ring's lift marker
        layer.viewAngle = 100;
        layer.bytes.fill(1);
        layer.frame = -10 * k;
        layer.angle = static_cast<int16_t>(25 * k);
        layer.word = static_cast<int16_t>(2 + k);
    }
    prim->m_layer[3].viewAngle = 4;
}

}  // namespace

namespace {

// Water drops or spray (primitives 80 and 150): one drop in ten is a clear
// water drop, the others ice-blue; `spread` scales the drops' reach and
// `lift` raises them.
void LaunchWaterDrops(CMorEffect& effect, int32_t primId, float spread, float lift) {
    if (effect.m_stateCnt != 0) return;
    effect.RefreshFromOwner();
    const bool clear = RandomBelow(10) == 0;
    CEffectPrim* prim = LaunchScriptPrim(
        effect, primId, {clear ? "effect\\waterp1.tga" : "effect\\freeze_a_small.bmp"}, 4.0f);
    if (prim == nullptr) return;
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.size = 0.05f;
        layer.fvalue = spread * (clear ? 7.0f : 4.5f);
        // The drop flies to a random point around the effect.
        layer.point[0] = C3dVector{(RandomFloat(45) - 22.0f) * spread, RandomFloat(30) * spread - lift,
                                   (RandomFloat(11) - 5.0f) * spread};
        layer.spin = static_cast<int16_t>(RandomBelow(360));
        layer.bytes[0] = 2;
    }
}

}  // namespace

