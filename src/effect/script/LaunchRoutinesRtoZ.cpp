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

// Stacked ring layers of a flat ring (primitives 31): rings of radius k + 1
// tilted 80 degrees; `fade` selects the primitive's fading.
void LaunchStackedRing(CMorEffect& effect, const char* texture, int32_t fade) {
    CEffectPrim* prim = LaunchLookPrim(effect, 31, {texture}, 0.0f,
                                       {.arc = 360, .height = 25.0f, .tilt = 80, .angleStep = 90});
    if (prim == nullptr) return;
    // 99 selects the rings' slow spin.
    prim->m_speedAccel = 99.0f;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.fvalue = static_cast<float>(k) + 1.0f;
        layer.viewAngle = static_cast<int16_t>(fade);
    }
}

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

// Wind and slash blades that fly from the effect to its target (primitives
// 86, 119, 122, 125, 126): the primitive aims at m_param and starts at the
// effect; each layer starts 10 above the effect.
CEffectPrim* LaunchTargetBlade(CMorEffect& effect, int32_t primId,
                               std::initializer_list<const char*> textures) {
    CEffectPrim* prim = LaunchScriptPrim(effect, primId, textures, 0.0f);
    if (prim == nullptr) return nullptr;
    prim->m_offset = effect.m_param;
    prim->m_pos = effect.m_pos;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.state = 1;
        layer.alpha = 0;
        layer.point[0] = C3dVector{effect.m_pos.x, effect.m_pos.y - 10.0f, effect.m_pos.z};
        layer.word = static_cast<int16_t>(k);
    }
    return prim;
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

// Standing shock walls (primitives 163, 164, 165) launched on frames 0, 1 and
// 2, four walls a frame turned 30 degrees apart.
struct ShockWallLook {
    int32_t primId;
    float radius;
    float height;
    int16_t alpha;
};

void LaunchShockWalls(CMorEffect& effect, const char* texture, const ShockWallLook& look) {
    if (effect.m_stateCnt < 0 || effect.m_stateCnt > 2) return;
    CEffectPrim* prim = LaunchScriptPrim(effect, look.primId, {texture}, 1.0f);
    if (prim == nullptr) return;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.state = 1;
        layer.frame = 0;
        layer.fvalue = look.radius;
        layer.size = look.height;
        layer.alpha = look.alpha;
        layer.word = static_cast<int16_t>(120 * effect.m_stateCnt + 30 * k);
        layer.values[0] = -5.0f;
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

void CMorEffect::LaunchRisingHalo(float heightSpeed, int32_t lifeFrames) {
    CEffectPrim* prim = LaunchScriptPrim(*this, 13, {"effect\\alpha_down.tga"}, 1.0f);
    if (prim == nullptr) return;
    // A band between two circles of radius 4.5 that rises and fades in over
    // 20 frames, then out over its last 10.
    prim->m_lifeTime = lifeFrames;
    prim->m_topRadius = 4.5f;
    prim->m_baseRadius = 4.5f;
    prim->m_height = 10.0f;
    prim->m_heightSpeed = heightSpeed;
    prim->m_heightAccel = 0.01f;
    prim->m_alpha = 0.0f;
    prim->m_alphaMax = 90.0f;
    prim->m_alphaSpeed = 90.0f / 20.0f;
    prim->m_fadeOutFrame = lifeFrames - 10;
}

void CMorEffect::LaunchRingWave(const char* textureName) {
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchLookPrim(*this, 105, {textureName}, 100.0f,
                                       {.arc = 360, .height = 8.0f, .radius = 8.0f, .tiltStep = 45});
    if (prim == nullptr) return;
    prim->m_renderFlags = 0x201;
    for (PrimLayer& layer : prim->m_layer) layer.values[0] = 20.0f;
}

void CMorEffect::LaunchSafeLine(const char* textureName, int32_t variant) {
    RefreshFromOwner();
    if (m_stateCnt != 0 || variant < 0 || variant > 1) return;
    CEffectPrim* prim = LaunchScriptPrim(*this, 49, {textureName}, 1.0f);
    if (prim == nullptr) return;
    // Variant 0: two wide symbols; variant 1: one smaller symbol a little higher.
    const int32_t count = variant == 1 ? 1 : 2;
    for (int32_t k = 0; k < count; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.state = 1;
        layer.frame = RandomBelow(11);
        layer.fvalue = variant == 0 ? 5.0f + RandomFloat(6) : 3.0f + 0.1f * RandomFloat(20);
        layer.alpha = 0;
        layer.point[0].x = m_pos.x;
        layer.point[0].z = m_pos.z;
        layer.point[2].y = variant == 0 ? m_pos.y : m_pos.y - 5.0f;
        layer.spin = 45;
        layer.bytes[2] = 2;
        layer.bytes[1] = static_cast<uint8_t>(variant);
    }
}

void CMorEffect::LaunchSuperFlash(int32_t count, int32_t variant) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchScriptPrim(*this, 99,
                                         {"effect\\super1.bmp", "effect\\super2.bmp", "effect\\super3.bmp",
                                          "effect\\super4.bmp", "effect\\super5.bmp"},
                                         0.0f);
    if (prim == nullptr) return;
    const int32_t layers = std::clamp(count, 0, CEffectPrim::kLayerRecords);
    for (int32_t k = 0; k < layers; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.frame = 0;
        layer.state = 1;
        layer.fvalue = 2.0f;
        layer.point[2].y = -RandomFloat(10);
        // Four flashes per layer: size, reach, spin and start angle; the
        // first three also get a random height.
        const std::array<float*, 3> heights{&layer.point[0].y, &layer.point[3].y, &layer.point[1].y};
        for (size_t g = 0; g < 4; ++g) {
            layer.values[4 * g] = 10.0f;
            layer.values[4 * g + 1] = 40.0f * static_cast<float>(g + 1);
            layer.values[4 * g + 2] = RandomFloat(5);
            layer.values[4 * g + 3] = RandomFloat(360);
            if (g < 3) *heights[g] = -RandomFloat(10);
        }
        layer.bytes[4] = static_cast<uint8_t>(variant);
    }
}

void CMorEffect::LaunchSuperRays(int32_t count, int32_t variant) {
    // Variant 0: short rays; variant 1: long rays.
    static constexpr std::array<float, 2> kRayHeights{30.0f, 50.0f};
    RefreshFromOwner();
    if (m_stateCnt != 0 || variant < 0 || variant >= static_cast<int32_t>(kRayHeights.size())) return;
    // `count` rays of the super textures, fully visible, 90 degrees apart,
    // for the effect's duration.
    LaunchLookPrim(*this, 35,
                   {"effect\\super1.bmp", "effect\\super2.bmp", "effect\\super3.bmp", "effect\\super4.bmp",
                    "effect\\super5.bmp"},
                   1.0f,
                   {.count = count,
                    .alpha = 200,
                    .arc = 360,
                    .height = kRayHeights[static_cast<size_t>(variant)],
                    .radius = 2.0f,
                    .angleStep = 90});
}

void CMorEffect::LaunchWhiteBeam(const char* textureName) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    // One bright beam 60 high and 2 wide for the effect's duration.
    LaunchLookPrim(*this, 104, {textureName}, 1.0f,
                   {.count = 1, .alpha = 200, .arc = 360, .height = 60.0f, .radius = 2.0f});
}

namespace {

// White spins (primitive 100) by variant: radius, height and number of layers.
struct WhiteSpinLook {
    float radius;
    float height;
    int32_t layers;
};

constexpr std::array<WhiteSpinLook, 4> kWhiteSpinLooks{{
    {3.0f, 20.0f, 2},
    {4.0f, 25.0f, 3},
    {5.0f, 30.0f, 4},
    {6.0f, 35.0f, 4},
}};

// Launches the white spin of `variant` on frame `startFrame`.
void LaunchWhiteSpinAt(CMorEffect& effect, int32_t startFrame, int32_t variant, int16_t tiltStep) {
    effect.RefreshFromOwner();
    if (effect.m_stateCnt != startFrame || variant < 0 ||
        variant >= static_cast<int32_t>(kWhiteSpinLooks.size()))
        return;
    const WhiteSpinLook& look = kWhiteSpinLooks[static_cast<size_t>(variant)];
    // Bright white layers spread around the effect for its duration.
    LaunchLookPrim(effect, 100, {"effect\\white02.bmp"}, 1.0f,
                   {.count = look.layers,
                    .alpha = 200,
                    .arc = 360,
                    .height = look.height,
                    .radius = look.radius,
                    .tiltStep = tiltStep,
                    .angleStep = 90});
}

}  // namespace

void CMorEffect::LaunchWhiteSpin(int32_t variant) { LaunchWhiteSpinAt(*this, 0, variant, 0); }

void CMorEffect::LaunchWhiteSpin2(int32_t variant) { LaunchWhiteSpinAt(*this, 0, variant, 45); }

void CMorEffect::LaunchWhiteSpin3(int32_t variant) { LaunchWhiteSpinAt(*this, 2, variant, 90); }

void CMorEffect::LaunchTextureDisc(const char* textureName, int32_t sizeVariant) {
    static constexpr std::array<float, 4> kDiscScales{4.0f, 4.0f, 7.0f, 6.0f};
    if (m_stateCnt != 0 || sizeVariant < 0 || sizeVariant >= static_cast<int32_t>(kDiscScales.size())) return;
    RefreshFromOwner();
    const bool wide = sizeVariant == 1;
    CEffectPrim* prim =
        LaunchLookPrim(*this, 41, {textureName}, kDiscScales[static_cast<size_t>(sizeVariant)],
                       {.alpha = static_cast<int16_t>(wide ? 70 : 50),
                        .arc = 360,
                        .height = 120.0f,
                        .tilt = 89,
                        .angleStep = 90,
                        .frameStep = 30});
    if (prim == nullptr) return;
    for (int32_t i = 0; i < CEffectPrim::kLayerRecords; ++i)
        prim->m_layer[static_cast<size_t>(i)].fvalue = (wide ? 11.0f : 2.0f) + 0.5f * static_cast<float>(i);
}

void CMorEffect::LaunchWindCloud(int32_t variant) {
    RefreshFromOwner();
    if (m_stateCnt != 0 || variant < 0 || variant > 3) return;
    CEffectPrim* prim = LaunchScriptPrim(*this, 62, {"effect\\cloud11.tga"}, variant == 1 ? 8.0f : 5.0f);
    if (prim == nullptr) return;
    for (int32_t i = 0; i < CEffectPrim::kLayerRecords; ++i) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(i)];
        const float fi = static_cast<float>(i);
        layer.state = 1;
        layer.frame = 0;
        layer.spin = 30;
        layer.angle = static_cast<int16_t>(90 * i);
        layer.alpha = 0;
        layer.viewAngle = static_cast<int16_t>(variant >= 2 ? 2 : 1);
        // Variants 0 and 1 are low drifting clouds, 2 and 3 high and low
        // rings of a storm.
        switch (variant) {
            case 0:
                layer.size = 2.0f * fi + 5.0f;
                layer.fvalue = RandomFloat(101) * 0.03f + 4.5f;
                break;
            case 1:
                layer.size = 2.0f * fi + 3.0f;
                layer.fvalue = RandomFloat(101) * 0.01f + 2.5f;
                break;
            case 2:
                layer.size = 48.0f - 5.0f * fi;
                layer.fvalue = 14.0f - 2.0f * fi;
                break;
            default:
                layer.size = 28.0f - 5.0f * fi;
                layer.fvalue = 6.0f - fi;
                break;
        }
        layer.word = static_cast<int16_t>(RandomBelow(21) + 80);
        layer.values.fill(1.0f);
    }
}

void CMorEffect::LaunchStealCoin(const char* textureName) { LaunchScatterIcon(*this, textureName, 0.0f, 0); }

void CMorEffect::LaunchThunderFlash() {
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchScriptPrim(*this, 45, {"effect\\thunder_center.bmp"}, 0.0f);
    if (prim == nullptr) return;
    prim->m_offset = m_param;
    prim->m_pos = m_pos;
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.frame = RandomBelow(10) - 40;
        layer.fvalue = RandomFloat(16) * 0.05f + 0.1f;
        layer.alpha = 0;
        layer.point[0] = C3dVector{m_param.x, m_param.y - 8.0f, m_param.z};
        layer.values[1] = RandomFloat(50) * 0.01f + 0.75f;
        layer.values[2] = RandomFloat(200) * 0.01f - 1.0f;
        layer.bytes[2] = 2;
    }
}

void CMorEffect::LaunchRingFan(const char* textureName, int32_t variant) {
    if (m_stateCnt != 0) return;
    LaunchStackedRing(*this, textureName, variant);
}

void CMorEffect::LaunchTextureColumn(const char* textureName, int32_t kind) {
    // Wide columns 0, 10, 20 and narrow ones 1, 11, 21.
    static constexpr std::array<int32_t, 6> kColumnKinds{0, 1, 10, 11, 20, 21};
    if (m_stateCnt != 0 || KindIndex(kColumnKinds, kind) < 0) return;
    CEffectPrim* prim = LaunchLookPrim(*this, 90, {textureName}, 0.0f, {});
    if (prim == nullptr) return;
    for (PrimLayer& layer : prim->m_layer) {
        layer.values[4] = static_cast<float>(kind);
        layer.values[1] = layer.values[0];
    }
}

void CMorEffect::LaunchSoulLetters(int32_t kind) {
    (void)kind;  // every caller passes 0
    // Two words of four letters: the first on frame 1, the second on frame 21.
    struct SoulWord {
        int32_t frame;
        std::array<const char*, 4> letters;
        int32_t firstDelay;
        float firstHeight;
    };
    static constexpr std::array<SoulWord, 2> kWords{{
        {1,
         {"effect\\soul_l.tga", "effect\\soul_u.tga", "effect\\soul_o.tga", "effect\\soul_s.tga"},
         -60,
         -4.0f},
        {21,
         {"effect\\soul_k.tga", "effect\\soul_n.tga", "effect\\soul_i.tga", "effect\\soul_l.tga"},
         -120,
         22.0f},
    }};
    for (const SoulWord& word : kWords) {
        if (m_stateCnt != word.frame) continue;
        CEffectPrim* prim = LaunchScriptPrim(
            *this, 68, {word.letters[0], word.letters[1], word.letters[2], word.letters[3]}, 0.0f);
        if (prim == nullptr) return;
        for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
            PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
            layer.state = 1;
            layer.frame = word.firstDelay + 20 * k;
            layer.fvalue = 5.0f;
            layer.alpha = 0;
            layer.values[0] = word.firstHeight - 6.0f * static_cast<float>(k);
            layer.bytes[0] = static_cast<uint8_t>(k);
            layer.bytes[4] = 2;
        }
    }
}

void CMorEffect::LaunchShardTexture(const char* textureName) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchLookPrim(*this, 131, {textureName}, 0.0f, {.count = 1, .radius = 24.0f});
    if (prim != nullptr) prim->m_layer[0].bytes[4] = 1;
}

void CMorEffect::LaunchWaterfall(int32_t variantA, int32_t variantB, int32_t variantC) {
    LaunchWaterfallSheets(*this, variantA, variantB, variantC);
}

void CMorEffect::LaunchSpinTexture(const char* textureName, int32_t kind) {
    // Kind: disc radius, alpha, scale and start angle; other kinds take the first row.
    struct SpinDisc {
        int32_t kind;
        float radius;
        int16_t alpha;
        float scale;
        int16_t angle;
    };
    static constexpr std::array<SpinDisc, 7> kDiscs{{
        {1, 7.0f, 100, 5.0f, 0},
        {2, 12.0f, 100, 5.0f, 0},
        {3, 10.0f, 250, 111.0f, 225},
        {4, 12.0f, 200, 4.0f, 0},
        {10, 30.0f, 200, 10.0f, 0},
        {11, 28.0f, 200, 10.0f, 0},
        {12, 20.0f, 200, 10.0f, 0},
    }};
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    const auto found = std::find_if(kDiscs.begin(), kDiscs.end(),
                                    [kind](const SpinDisc& disc) { return disc.kind == kind; });
    const SpinDisc& disc = found == kDiscs.end() ? kDiscs[0] : *found;
    CEffectPrim* prim = LaunchLookPrim(*this, 39, {textureName}, disc.scale,
                                       {.count = 1, .alpha = disc.alpha, .radius = disc.radius});
    if (prim == nullptr) return;
    PrimLayer& layer = prim->m_layer[0];
    layer.angle = disc.angle;
    layer.word = static_cast<int16_t>(kind >= 10 && kind <= 12 ? 360 : RandomBelow(360));
    layer.values[0] = -2.0f;
    layer.values[4] = static_cast<float>(kind);
}

void CMorEffect::LaunchSlashTexture(const char* textureName, int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    // One arc band of 315 degrees; the kind is its scale.
    CEffectPrim* prim = LaunchLookPrim(*this, 50, {textureName}, static_cast<float>(kind),
                                       {.count = 1, .arc = 315, .tilt = 90});
    if (prim == nullptr) return;
    PrimLayer& layer = prim->m_layer[0];
    layer.size = 25.0f + RandomFloat(10);
    layer.angle = static_cast<int16_t>(RandomBelow(360));
    layer.alpha = static_cast<int16_t>(50 - RandomBelow(10));
    layer.viewAngle = static_cast<int16_t>(RandomBelow(360));
}

void CMorEffect::LaunchRisingRing(const char* textureName, int32_t kind) {
    // Kind: ring height, alpha, fade and width.
    struct FadingRingLook {
        float height;
        int16_t alpha;
        int16_t fade;
        float width;
    };
    static constexpr std::array<FadingRingLook, 5> kRings{{
        {50.0f, 30, 864, 5.0f},
        {16.0f, 120, 1880, 2.5f},
        {32.0f, 30, 29999, 2.5f},
        {16.0f, 0, 0, 0.0f},
        {16.0f, 120, 1880, 2.5f},
    }};
    RefreshFromOwner();
    if (m_stateCnt != 0 || kind < 0 || kind >= static_cast<int32_t>(kRings.size())) return;
    const FadingRingLook& look = kRings[static_cast<size_t>(kind)];
    CEffectPrim* prim = LaunchLookPrim(*this, 64, {textureName}, 1.0f, {.count = 1, .alpha = look.alpha});
    if (prim == nullptr) return;
    PrimLayer& layer = prim->m_layer[0];
    layer.spin = static_cast<int16_t>(RandomBelow(360));
    // The lighter form keeps the big ring low.
    layer.size = kind == 0 && IsMinimalEffect() ? 10.0f : look.height;
    layer.viewAngle = look.fade;
    layer.values[0] = look.width;
    layer.values[1] = look.width;
    layer.values[3] = static_cast<float>(kind);
    if (kind == 4) layer.values[4] = RandomFloat(50);
}

void CMorEffect::LaunchStormParticles() {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    // The particles rise to the height carried by the first auxiliary value;
    // 50 when it is 1 or less. Its whole part, kept in a byte, is the
    // particles' rise count.
    float height = AuxValueAsFloat(0, 50.0f);
    if (height <= 1.0f) height = 50.0f;
    CEffectPrim* prim = LaunchLookPrim(*this, 127, {"effect\\썬더스톰파티클.tga"}, 0.0f, {});
    if (prim == nullptr) return;
    PrimLayer& layer = prim->m_layer[0];
    layer.fvalue = 1.0f;
    layer.point[2] = C3dVector{0.0f, -height, 0.0f};
    layer.values[1] = 1.0f;
    layer.spin = static_cast<int16_t>(RandomBelow(360));
    layer.bytes[2] = 2;
    layer.bytes[4] = static_cast<uint8_t>(TruncateScriptValue(height));
}

void CMorEffect::LaunchWhiteCone(const char* textureName) {
    // A late ring on frame 100, 10 above the owner.
    if (m_stateCnt != 100) return;
    RefreshFromOwner();
    CEffectPrim* prim =
        LaunchLookPrim(*this, 74, {textureName}, 1.0f, {.count = 1, .arc = 360, .radius = 8.0f});
    if (prim != nullptr) m_pos.y -= 10.0f;
}

void CMorEffect::LaunchSlash(int32_t kind) {
    // A fan of slashes on frame 40 toward the target: kind 0 opens to one
    // side, any other kind to the other.
    RefreshFromOwner();
    if (m_stateCnt != 40) return;
    CEffectPrim* prim = LaunchScriptPrim(*this, 55, {"effect\\slash01.tga"}, 1.0f);
    if (prim == nullptr) return;
    prim->m_renderFlags |= 0x200;
    m_pos.y -= 9.0f;
    const auto heading = static_cast<int16_t>(HeadingToTarget());
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        const float spread = 15.0f + 2.5f * static_cast<float>(k);
        layer.state = 1;
        layer.fvalue = 100.0f;
        layer.size = 1.0f;
        layer.values[0] = kind != 0 ? spread : -spread;
        layer.word = heading;
        layer.alpha = 0;
    }
}

void CMorEffect::LaunchSpeedLine(int32_t kind) {
    LaunchLineFan(*this, kind > 9 ? "effect\\line3y.tga" : "effect\\line3.tga", kind);
}

void CMorEffect::LaunchShockwave(int32_t baseAngleDegrees) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchLookPrim(*this, 54, {"effect\\shockwave_c.bmp"}, 1.0f, {.radius = 100.0f});
    if (prim == nullptr) return;
    m_pos.y -= 9.0f;
    // Four shock waves crossing at right angles from the base angle.
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k)
        prim->m_layer[static_cast<size_t>(k)].word = WrapLaunchAngle(baseAngleDegrees + 90 * k);
}

void CMorEffect::LaunchUpperLight(const char* textureName, int32_t kind) {
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    CEffectPrim* prim =
        LaunchLookPrim(*this, 129, {textureName}, 1.0f, {.count = 3, .alpha = 30, .angleStep = 25});
    if (prim == nullptr) return;
    // Three columns of light from the effect up to a point 40 above it.
    m_param = C3dVector{m_pos.x, m_pos.y - 40.0f, m_pos.z};
    for (int32_t k = 0; k < 3; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.size = 3.0f + 0.5f * static_cast<float>(k);
        layer.values[0] = layer.size;
        layer.point[1] = m_pos;
        layer.point[3] = m_param;
        layer.bytes[0] = static_cast<uint8_t>(kind);
    }
}

void CMorEffect::LaunchShockTexture(const char* textureName, int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt >= kLaunchRestartFrame) {
        m_stateCnt = 0;
        m_duration = kLaunchLoopDuration;
    }
    // Two pulses, on frame 0 and on frame 10; the kind is the pulse's spread.
    if (m_stateCnt != 0 && m_stateCnt != 10) return;
    CEffectPrim* prim = LaunchScriptPrim(*this, 132, {textureName}, 1.0f);
    if (prim == nullptr) return;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.state = 1;
        layer.spin = static_cast<int16_t>(RandomBelow(360));
        layer.size = 10.0f;
        layer.angle = static_cast<int16_t>(RandomBelow(360));
        layer.alpha = 200;
        layer.values[3] = static_cast<float>(k);
        layer.values[4] = 10.0f;
        layer.values[5] = static_cast<float>(kind);
    }
}

void CMorEffect::LaunchSnowflake(int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchScriptPrim(
        *this, 134,
        {"effect\\E9_snow.tga", "effect\\E9_snow01.tga", "effect\\E9_snow02.tga", "effect\\E9_snow03.tga"},
        0.0f);
    if (prim == nullptr) return;
    prim->m_offset = m_param;
    const int32_t away = AngleFromVector(m_pos.x - m_param.x, m_pos.z - m_param.z);
    // Snowflakes burst at the target and fly back roughly toward the effect.
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.frame = 0;
        layer.fvalue = 2.5f + 0.08f * RandomFloat(21);
        layer.point[2].y = m_pos.y - 12.0f;
        layer.bytes[2] = static_cast<uint8_t>(RandomBelow(4));
        layer.spin = static_cast<int16_t>(RandomBelow(360));
        layer.alpha = 0;
        layer.word = WrapLaunchAngle(away + 160 + RandomBelow(41));
        layer.point[0] = C3dVector{m_param.x, layer.point[2].y, m_param.z};
        layer.angle = static_cast<int16_t>(RandomBelow(360));
        layer.bytes[0] = 3;
        layer.bytes[4] = static_cast<uint8_t>(kind);
        layer.bytes[5] = static_cast<uint8_t>(60 - RandomBelow(21));
    }
}

void CMorEffect::LaunchRisingTexture(const char* textureName, int32_t heightOffset, int32_t kind) {
    // Blast scales by kind; other kinds keep the scale 1.
    struct BlastScale {
        int32_t kind;
        float scale;
    };
    static constexpr std::array<BlastScale, 5> kScales{
        {{1, 101.0f}, {2, 102.0f}, {3, 111.0f}, {4, 113.0f}, {10, 114.0f}}};
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    const auto found = std::find_if(kScales.begin(), kScales.end(),
                                    [kind](const BlastScale& row) { return row.kind == kind; });
    CEffectPrim* prim =
        LaunchLookPrim(*this, 88, {textureName}, found == kScales.end() ? 1.0f : found->scale, {.count = 1});
    if (prim == nullptr) return;
    // The offset delays the blast: the layer waits until its frame passes 0.
    PrimLayer& layer = prim->m_layer[0];
    layer.frame = heightOffset;
    layer.fvalue = kind == 3 ? 13.0f : 15.0f;
    layer.values[0] = kind == 3 ? -5.0f - RandomFloat(6) : -5.0f;
}

void CMorEffect::LaunchWhiteBand(int32_t kind) {
    // Band heights by kind (0 low, 2 middle, 8 tall).
    static constexpr std::array<int32_t, 3> kBandKinds{0, 2, 8};
    static constexpr std::array<float, 3> kBandHeights{10.0f, 20.0f, 40.0f};
    RefreshFromOwner();
    const int32_t index = KindIndex(kBandKinds, kind);
    if (m_stateCnt != 0 || index < 0) return;
    // One white band around the owner, fading in over 10 frames and out over
    // its last 10, for the effect's duration.
    CEffectPrim* prim = LaunchLookPrim(*this, 70, {"effect\\white02.bmp"}, 1.0f,
                                       {.count = 1,
                                        .alpha = 150,
                                        .arc = 360,
                                        .height = kBandHeights[static_cast<size_t>(index)],
                                        .radius = 4.0f});
    if (prim == nullptr) return;
    prim->m_alpha = 0.0f;
    prim->m_alphaMax = 150.0f;
    prim->m_alphaSpeed = 15.0f;
    prim->m_fadeOutFrame = m_duration - 10;
}

void CMorEffect::LaunchWhiteStreak(int32_t variant) {
    // Variant 0 uses the soft streak, 1 to 4 the sharp one.
    if (variant < 0 || variant > 4) return;
    LaunchScatterIcon(*this, variant == 0 ? "effect\\white01.bmp" : "effect\\white03.bmp", 0.0f, 0);
}

void CMorEffect::LaunchWhiteSpark(const char* textureName) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchScriptPrim(*this, 81, {textureName}, 1.0f);
    if (prim == nullptr) return;
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.frame = 0;
        layer.alpha = 40;
        layer.fvalue = 1.0f;
        layer.values[3] = 10.0f;
        layer.word = static_cast<int16_t>(RandomBelow(360));
        layer.angle = static_cast<int16_t>(RandomBelow(360));
        layer.spin = static_cast<int16_t>(RandomBelow(360));
        layer.size = RandomFloat(2) + 1.0f;
    }
    // Half of the sparks are blue-white, the others paler.
    const bool blue = RandomBelow(2) == 0;
    for (PrimLayer& layer : prim->m_layer) {
        layer.values[0] = blue ? 105.0f : 55.0f;
        layer.values[1] = blue ? 105.0f : 55.0f;
        layer.values[2] = blue ? 255.0f : 225.0f;
    }
}

void CMorEffect::LaunchRingDisc(const char* textureName) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    // Three tilted rings, each a little wider and flatter than the last.
    CEffectPrim* prim =
        LaunchLookPrim(*this, 23, {textureName}, 4.0f,
                       {.count = 3, .alpha = 120, .arc = 315, .tilt = 55, .tiltStep = -5, .angleStep = 90});
    if (prim == nullptr) return;
    for (int32_t k = 0; k < 3; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.size = 15.0f - 2.0f * static_cast<float>(k);
        layer.fvalue = 3.9f + 0.2f * static_cast<float>(k);
    }
}

void CMorEffect::LaunchThunderCenter() {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    LaunchMotes(*this, {"effect\\thunder_center.bmp"},
                {.anchor = m_pos,
                 .radiusBase = 0.1f,
                 .radiusSteps = 16,
                 .radiusStep = 0.03f,
                 .scatter = 4,
                 .lift = 0.0f,
                 .motion = 10});
}

void CMorEffect::LaunchThrownItem(const char* textureName, int32_t kind) {
    // Kind: landing radius, drop height, fall motion; 0 and 4 fall from higher up.
    struct FallLook {
        float radius;
        float drop;
        int32_t dropSpread;
        uint8_t motion;
        uint8_t spin;
    };
    static constexpr std::array<FallLook, 5> kFalls{{
        {12.0f, -115.0f, 0, 7, 0},
        {8.0f, -80.0f, 0, 9, 1},
        {8.0f, -80.0f, 0, 9, 3},
        {8.0f, -80.0f, 0, 9, 4},
        {14.0f, -115.0f, 56, 7, 0},
    }};
    RefreshFromOwner();
    if (m_stateCnt != 0 || kind < 0 || kind >= static_cast<int32_t>(kFalls.size())) return;
    const FallLook& fall = kFalls[static_cast<size_t>(kind)];
    CEffectPrim* prim = LaunchLookPrim(*this, 87, {textureName}, 0.0f, {});
    if (prim == nullptr) return;
    PrimLayer& layer = prim->m_layer[0];
    layer.fvalue = fall.radius;
    layer.point[2] = C3dVector{0.0f, fall.drop - RandomFloat(fall.dropSpread), 0.0f};
    layer.values[1] = 3.0f;
    layer.spin = static_cast<int16_t>(RandomBelow(360));
    layer.bytes[2] = fall.motion;
    layer.bytes[3] = fall.spin;
    layer.bytes[4] = static_cast<uint8_t>(kind);
}

void CMorEffect::LaunchThunderBall(const char* textureName, int32_t kind) {
    (void)textureName;  // the kind picks both textures
    struct BallSparkLook {
        const char* first;
        const char* second;
        uint8_t motion;
    };
    static constexpr std::array<BallSparkLook, 3> kSparks{{
        {"effect\\pok1.tga", "effect\\pok3.tga", 11},
        {"effect\\thunder_ball_0002.bmp", "effect\\thunder_ball_0003.bmp", 1},
        {"effect\\meteo_comet_b.bmp", "effect\\meteo_comet_c.bmp", 7},
    }};
    if (m_stateCnt != 0 || kind < 0 || kind >= static_cast<int32_t>(kSparks.size())) return;
    const BallSparkLook& look = kSparks[static_cast<size_t>(kind)];
    // The sparks gather at the target point.
    LaunchMotes(*this, {look.first, look.second},
                {.anchor = m_param,
                 .radiusBase = 1.2f,
                 .radiusSteps = 10,
                 .radiusStep = 0.08f,
                 .scatter = 4,
                 .lift = -6.0f,
                 .motion = look.motion});
}

void CMorEffect::LaunchWarmSparkle(const char* textureName, int32_t kind) {
    (void)textureName;  // the sparkles always use the pok textures
    static constexpr std::array<uint8_t, 4> kSparkleMotion{11, 1, 1, 13};
    RefreshFromOwner();
    if (kind < 0 || kind >= static_cast<int32_t>(kSparkleMotion.size())) return;
    // Every fourth frame over 80 frames (kind 2 starts at frame 40).
    const int32_t first = kind == 2 ? 40 : 0;
    if (m_stateCnt < first || m_stateCnt > first + 80 || m_stateCnt % 4 != 0) return;
    LaunchMotes(*this, {"effect\\pok1.tga", "effect\\pok3.tga"},
                {.anchor = m_pos,
                 .radiusBase = 2.0f,
                 .radiusSteps = 10,
                 .radiusStep = 0.1f,
                 .scatter = 5,
                 .lift = -6.0f,
                 .motion = kSparkleMotion[static_cast<size_t>(kind)]});
}

void CMorEffect::LaunchSpinningItem(const char* textureName, float size, int32_t kind) {
    LaunchScatterIcon(*this, textureName, size, kind);
}

void CMorEffect::LaunchWhiteRingWall() {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    LaunchRingWallAt(*this, 4.0f);
}

void CMorEffect::LaunchWaveRing(const char* textureName) {
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchLookPrim(*this, 121, {textureName}, 4.0f,
                                       {.count = 3, .arc = 315, .tilt = 55, .tiltStep = -5, .angleStep = 90});
    if (prim == nullptr) return;
    // The rings run from the target point toward the second point; smaller
    // rings when a second point with a height is given.
    prim->m_offset = m_param;
    prim->m_relPos = m_param2;
    const float radius = m_param2.y == 0.0f ? 3.4f : 2.4f;
    for (int32_t k = 0; k < 3; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.size = 13.0f - 2.0f * static_cast<float>(k);
        layer.fvalue = radius + 0.2f * static_cast<float>(k);
    }
}

void CMorEffect::LaunchWindKick(const char* textureName, int32_t kind) {
    // Kinds 0/1 and 4/5 are wide spirals, 2/3 narrow ones; odd kinds turn the other way.
    static constexpr std::array<uint8_t, 6> kSpiralSets{0, 0, 2, 2, 3, 3};
    RefreshFromOwner();
    if (m_stateCnt != 0 || kind < 0 || kind >= static_cast<int32_t>(kSpiralSets.size())) return;
    CEffectPrim* prim = LaunchTargetBlade(*this, 122, {textureName});
    if (prim == nullptr) return;
    const bool narrow = kind == 2 || kind == 3;
    for (PrimLayer& layer : prim->m_layer) {
        layer.fvalue = narrow ? 6.0f : 25.0f;
        layer.bytes[3] = kSpiralSets[static_cast<size_t>(kind)];
        layer.values[1] = 2.0f;
        layer.bytes[2] = static_cast<uint8_t>(kind % 2);
        layer.bytes[4] = static_cast<uint8_t>(narrow ? 1 : 0);
    }
}

void CMorEffect::LaunchWindSeal(const char* textureName, int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0 || kind < 0 || kind > 1) return;
    CEffectPrim* prim = LaunchTargetBlade(*this, 125, {textureName});
    if (prim == nullptr) return;
    for (PrimLayer& layer : prim->m_layer) {
        layer.fvalue = RandomFloat(11) * 0.5f + 10.0f;
        layer.values[1] = RandomFloat(21) * 0.1f + 1.0f;
        layer.bytes[2] = static_cast<uint8_t>(kind);
        layer.bytes[3] = 1;
    }
}

void CMorEffect::LaunchWindRelease(const char* textureName) {
    // Five bursts on frames 0 to 4: at the effect, then 5 to each side.
    static constexpr std::array<std::array<float, 2>, 5> kBurstOffsets{
        {{0.0f, 0.0f}, {5.0f, 0.0f}, {-5.0f, 0.0f}, {0.0f, 5.0f}, {0.0f, -5.0f}}};
    RefreshFromOwner();
    if (m_stateCnt < 0 || m_stateCnt >= static_cast<int32_t>(kBurstOffsets.size())) return;
    const auto& offset = kBurstOffsets[static_cast<size_t>(m_stateCnt)];
    CEffectPrim* prim = LaunchTargetBlade(*this, 126, {textureName});
    if (prim == nullptr) return;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.frame = k - 3;
        layer.fvalue = 20.0f;
        layer.point[0].x = m_pos.x + offset[0];
        layer.point[0].z = m_pos.z + offset[1];
        layer.point[0].y += RandomFloat(5);
        layer.angle = static_cast<int16_t>(RandomBelow(360));
        layer.values[1] = 1.5f;
        layer.bytes[3] = 1;
    }
}

void CMorEffect::LaunchWindSpell(const char* textureName) {
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchTargetBlade(*this, 119, {textureName});
    if (prim == nullptr) return;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.frame = k - 3;
        layer.fvalue = 20.0f;
        layer.point[0].y += RandomFloat(5);
        layer.values[1] = 0.8f;
    }
}

void CMorEffect::LaunchWing(const char* textureName) {
    if (m_stateCnt != 0) return;
    // Two wings spread behind the owner.
    CEffectPrim* prim = LaunchLookPrim(*this, 76, {textureName}, 4.0f,
                                       {.count = 2, .alpha = 200, .height = 10.0f, .radius = 2.0f});
    if (prim == nullptr) return;
    for (size_t k = 0; k < 2; ++k) prim->m_layer[k].values[0] = -8.0f;
}

void CMorEffect::LaunchSonicWave(int32_t variant) {
    if (m_stateCnt != 0 || variant < 0 || variant > 2) return;
    CEffectPrim* prim = variant == 1
                            ? LaunchTargetBlade(*this, 86,
                                                {"effect\\sonic_wave1.tga", "effect\\sonic_wave2.tga",
                                                 "effect\\sonic_wave3.tga", "effect\\sonic_wave4.tga"})
                            : LaunchTargetBlade(*this, 86, {"effect\\purpleslash.tga"});
    if (prim == nullptr) return;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.frame = k - 28;
        layer.fvalue = 20.0f;
        layer.point[0].y += RandomFloat(5);
        layer.word = 0;
        layer.values[1] = 0.8f;
        layer.bytes[1] = static_cast<uint8_t>(variant);
    }
}

void CMorEffect::LaunchStormRing(const char* textureName, int32_t kind) {
    if (m_stateCnt != 0 || kind < 0 || kind > 11) return;
    CEffectPrim* prim = LaunchLookPrim(*this, 103, {textureName}, 0.0f, {.count = 1});
    if (prim == nullptr) return;
    // A swirl 40 high; kind 10 is a flatter, taller-reaching swirl.
    PrimLayer& layer = prim->m_layer[0];
    const bool flat = kind == 10;
    layer.size = flat ? 14.0f : 40.0f;
    layer.angle = static_cast<int16_t>(RandomBelow(360));
    layer.fvalue = flat ? 0.0f : 2.0f;
    layer.values[0] = flat ? 70.0f : 50.0f;
    layer.values[1] = 5.0f;
    layer.bytes[0] = static_cast<uint8_t>(flat ? 14 : 10);
    layer.bytes[4] = static_cast<uint8_t>(kind);
    layer.bytes[5] = static_cast<uint8_t>(flat ? 1 : (kind == 2 ? 10 : 0));
}

void CMorEffect::LaunchStateRing(const char* textureName, int32_t kind) {
    if (m_stateCnt != 0 || kind < 0 || kind > 4) return;
    LaunchStackedRing(*this, textureName, kind);
}

void CMorEffect::LaunchWaterfallColumn(const char* textureName, int32_t variantA, int32_t variantB,
                                       int32_t variantC) {
    (void)textureName;  // the variants pick the textures
    LaunchWaterfallSheets(*this, variantA, variantB, variantC);
}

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

void CMorEffect::LaunchWaterDrop(int32_t variantA, int32_t variantB) {
    // Variant a widens the spread, variant b lifts it.
    if (variantA < 0 || variantA > 1 || variantB < 0 || variantB > 1) return;
    LaunchWaterDrops(*this, 80, 1.0f + 0.5f * static_cast<float>(variantA),
                     20.0f * static_cast<float>(variantB));
}

void CMorEffect::LaunchWhiteRays(int32_t variant) {
    // Ray counts by variant.
    static constexpr std::array<int32_t, 3> kRayCounts{2, 3, 4};
    RefreshFromOwner();
    if (m_stateCnt != 0 || variant < 0 || variant >= static_cast<int32_t>(kRayCounts.size())) return;
    // White rays 80 high, 90 degrees apart, for the effect's duration.
    LaunchLookPrim(*this, 130, {"effect\\whitelight.tga"}, 1.0f,
                   {.count = kRayCounts[static_cast<size_t>(variant)],
                    .alpha = 180,
                    .arc = 360,
                    .height = 80.0f,
                    .radius = 2.0f,
                    .angleStep = 90});
}

void CMorEffect::LaunchSpeedLineYellow(int32_t kind) {
    LaunchLineFan(*this, kind > 9 ? "effect\\line3y.tga" : "effect\\line3.tga", kind);
}

void CMorEffect::LaunchThrowLine(int32_t kind, const char* textureName) {
    LaunchLineFan(*this, textureName, kind);
}

void CMorEffect::LaunchYellowLine(int32_t kind) { LaunchLineFan(*this, "effect\\line3y.tga", kind); }

void CMorEffect::LaunchThunderFreeze(int32_t variant) {
    RefreshFromOwner();
    if (m_stateCnt != 0 || variant < 0 || variant > 3) return;
    // Thunder over ice: `variant` + 1 layers of radius 10, fully visible,
    // for the effect's duration.
    LaunchLookPrim(
        *this, 145, {"effect\\thunder_center.bmp", "effect\\freeze_a.bmp"}, 1.0f,
        {.count = variant + 1, .alpha = 200, .arc = 360, .height = 20.0f, .radius = 10.0f, .angleStep = 90});
}

void CMorEffect::LaunchRingSweep(int32_t size, const char* textureName, int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    m_duration = std::max(m_duration, 56);
    // Four stacked walls; `size` is the base alpha of the last one.
    CEffectPrim* prim =
        LaunchLookPrim(*this, 139, {textureName}, 4.0f, {.arc = 360, .radius = 4.1f, .tilt = 80});
    if (prim == nullptr) return;
    static constexpr std::array<int16_t, 4> kWallAngles{180, 270, 0, 90};
    const float topHeight = kind == 2 ? 25.0f : (kind == 22 ? 15.0f : 20.0f);
    const bool staggered = m_duration <= 60;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.alpha = static_cast<int16_t>(size + 45 * (3 - k));
        layer.angle = kWallAngles[static_cast<size_t>(k)];
        layer.size = topHeight - static_cast<float>(k);
        layer.viewAngle = static_cast<int16_t>(kind);
        if (staggered) {
            // Short effects raise the walls one after another, 5 frames apart.
            layer.alpha = 0;
            layer.frame = -5 * k;
        }
    }
}

void CMorEffect::LaunchShockwaveA(const char* textureName, int32_t value1, int32_t value2) {
    (void)value1;
    (void)value2;
    LaunchShockWalls(*this, textureName, {.primId = 163, .radius = 50.0f, .height = 0.0f, .alpha = 255});
}

void CMorEffect::LaunchShockwaveB(const char* textureName, int32_t value1, int32_t value2) {
    (void)value1;
    (void)value2;
    LaunchShockWalls(*this, textureName, {.primId = 164, .radius = 100.0f, .height = 15.0f, .alpha = 255});
}

void CMorEffect::LaunchShockwaveC(const char* textureName, int32_t value1, int32_t value2) {
    (void)value1;
    (void)value2;
    LaunchShockWalls(*this, textureName, {.primId = 165, .radius = 0.0f, .height = 15.0f, .alpha = 0});
}

void CMorEffect::LaunchWhiteWall(const char* textureName) {
    if (m_stateCnt != 0) return;
    // Three halos, each taller and narrower than the last.
    CEffectPrim* prim = LaunchLookPrim(*this, 60, {textureName}, 16.0f, {.count = 3, .arc = 360, .tilt = 90});
    if (prim == nullptr) return;
    static constexpr std::array<float, 3> kHaloHeights{74.0f, 77.0f, 80.0f};
    static constexpr std::array<float, 3> kHaloRadii{1.3f, 1.0f, 0.7f};
    for (size_t k = 0; k < 3; ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.angle = static_cast<int16_t>(RandomBelow(360));
        layer.viewAngle = 3080;
        layer.size = kHaloHeights[k];
        layer.fvalue = kHaloRadii[k];
    }
}

void CMorEffect::LaunchScanArc(int32_t value, int32_t kind) {
    (void)value;  // every caller passes 0
    if (m_stateCnt != 0) return;
    CEffectPrim* prim =
        LaunchLookPrim(*this, 135, {"effect\\elec1.tga"}, 0.0f, {.height = 0.1f, .radius = 20.0f});
    if (prim == nullptr) return;
    // The scan sweeps across the owner's facing; layer 0 is the brightest.
    const float facing = m_owner != nullptr ? m_owner->m_rotation : 0.0f;
    const int16_t across = WrapLaunchAngle(TruncateScriptValue(facing - 90.0f));
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.alpha = static_cast<int16_t>(k == 0 ? 250 : 140 - 30 * k);
        layer.word = across;
        layer.point[1].x = RandomFloat(11) * 0.01f;
        layer.point[0] = C3dVector{m_pos.x, m_pos.y - 10.0f, m_pos.z};
        layer.point[1].y = 20.0f;
        layer.viewAngle = static_cast<int16_t>(kind);
    }
}

void CMorEffect::LaunchSpiralTexture(const char* textureName, int32_t kind) {
    static constexpr std::array<float, 4> kTwinScales{4.0f, 15.0f, 17.0f, 18.0f};
    if (m_stateCnt != 0) return;
    const float scale = kind >= 1 && kind <= 3 ? kTwinScales[static_cast<size_t>(kind)] : kTwinScales[0];
    // Two circles turned half a turn apart.
    CEffectPrim* prim =
        LaunchLookPrim(*this, 161, {textureName}, scale,
                       {.count = 2, .alpha = 200, .radius = kind == 3 ? 24.0f : 15.0f, .tiltStep = 180});
    if (prim == nullptr) return;
    for (size_t k = 0; k < 2; ++k) prim->m_layer[k].values[0] = -1.0f;
}

namespace {

// Rings that burst from the effect in random ground directions (primitive
// 137). The kind sets size, speed and fade.
void LaunchRingScatter(CMorEffect& effect, const char* textureName, int32_t kind) {
    if (effect.m_stateCnt != 0) return;
    effect.RefreshFromOwner();
    CEffectPrim* prim = LaunchScriptPrim(effect, 137, {textureName}, 1.0f);
    if (prim == nullptr) return;
    if (kind <= 1) prim->m_scale = 4.0f;
    if (kind == 2) prim->m_scale = 7.0f;
    if (kind == 3) prim->m_scale = 6.0f;
    if (kind == 10) prim->m_scale = RandomFloat(5) + 4.0f;
    if (kind == 11) prim->m_scale = 5.0f;
    if (kind == 12) {
        static constexpr std::array<float, 3> kScatterScales{4.0f, 40.0f, 41.0f};
        prim->m_scale = kScatterScales[static_cast<size_t>(RandomBelow(3))];
    }
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        const float fk = static_cast<float>(k);
        layer.state = 1;
        layer.spin = 360;
        layer.angle = static_cast<int16_t>(90 * k);
        layer.alpha = static_cast<int16_t>(kind == 11 ? 50 : (kind == 12 ? 130 : 150));
        layer.size = kind == 11 ? 20.0f * fk + 60.0f : (kind == 12 ? 30.0f * fk + 30.0f : 120.0f);
        layer.frame =
            kind == 10 ? RandomBelow(100) : (kind == 12 ? RandomBelow(50) + 50 : RandomBelow(40) + 60);
        float speed = 5.0f;
        if (kind == 10) speed = RandomFloat(41);
        if (kind == 12) speed = RandomFloat(17);
        if (kind == 11) speed = RandomFloat(31) * 0.1f + 6.0f;
        const int32_t direction = RandomBelow(360);
        layer.point[0] = C3dVector{CosDeg(direction) * speed, 0.0f, SinDeg(direction) * speed};
        layer.fvalue = RandomFloat(11) * 0.015f + 0.15f;
        layer.word = 90;
    }
}

}  // namespace

void CMorEffect::LaunchRingBurst(const char* textureName, int32_t kind) {
    LaunchRingScatter(*this, textureName, kind);
}

void CMorEffect::LaunchRingBurstB(const char* textureName, int32_t kind) {
    LaunchRingScatter(*this, textureName, kind);
}

void CMorEffect::LaunchWhiteRingWallB(int32_t kind) {
    // Scales by kind: 0 small, 1 large, 2 middle.
    static constexpr std::array<float, 3> kWallScales{4.0f, 8.0f, 6.0f};
    if (kind < 0 || kind >= static_cast<int32_t>(kWallScales.size())) return;
    LaunchRingWallAt(*this, kWallScales[static_cast<size_t>(kind)]);
}

void CMorEffect::LaunchWhiteRingWallC(int32_t kind) {
    // Kinds 28 and 29: a small and a large wall.
    static constexpr std::array<float, 2> kWallScales{4.0f, 6.0f};
    const int32_t index = kind - 28;
    if (index < 0 || index >= static_cast<int32_t>(kWallScales.size())) return;
    LaunchRingWallAt(*this, kWallScales[static_cast<size_t>(index)]);
}

void CMorEffect::LaunchShockPair(const char* textureName, int32_t value1, int32_t value2) {
    (void)value1;
    (void)value2;
    if (m_stateCnt < 0 || m_stateCnt > 1) return;
    // An inner and an outer shock ring on each of frames 0 and 1.
    struct ShockRing {
        float radius;
        int16_t alpha;
        float growth;
        float outer;
    };
    static constexpr std::array<ShockRing, 2> kRings{{{6.0f, 205, 0.01f, 0.0f}, {10.5f, 255, 0.015f, 1.0f}}};
    for (const ShockRing& ring : kRings) {
        CEffectPrim* prim = LaunchScriptPrim(*this, 166, {textureName}, 1.0f);
        if (prim == nullptr) return;
        for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
            PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
            layer.state = 1;
            layer.word = static_cast<int16_t>(45 * (4 * m_stateCnt + k));
            layer.values[0] = -5.0f;
            layer.fvalue = ring.radius;
            layer.alpha = ring.alpha;
            layer.values[2] = ring.growth;
            layer.values[3] = ring.outer;
        }
    }
}

void CMorEffect::LaunchSnowBurst(const char* textureName, int32_t kind) {
    (void)textureName;  // the snow textures are fixed
    RefreshFromOwner();
    if (m_stateCnt != 0 || kind < 0 || kind > 1) return;
    LaunchMotes(*this, {"effect\\E9_snow02.tga", "effect\\E9_snow03.tga"},
                {.anchor = m_pos,
                 .radiusBase = 2.0f,
                 .radiusSteps = 10,
                 .radiusStep = 0.1f,
                 .scatter = 5,
                 .lift = -6.0f,
                 .motion = static_cast<uint8_t>(kind)});
}

void CMorEffect::LaunchSonicWaveRing(const char* textureName, int32_t kind) {
    // Three waves, on frames 0, 20 and 40.
    if (m_stateCnt != 0 && m_stateCnt != 20 && m_stateCnt != 40) return;
    if (kind < 0 || kind > 1) return;
    RefreshFromOwner();
    CEffectPrim* prim = LaunchScriptPrim(*this, 146, {textureName}, 1.0f);
    if (prim == nullptr) return;
    const int16_t heading = WrapLaunchAngle(HeadingToTarget() + 195);
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.state = 1;
        layer.frame = -8 * k;
        layer.angle = heading;
        layer.spin = 315;
        layer.alpha = 0;
        layer.word = static_cast<int16_t>((14 - k) * 5);
        layer.size = kind == 0 ? 30.0f : 20.0f;
        layer.fvalue = (kind == 0 ? 6.0f : 9.0f) - 0.1f * static_cast<float>(k);
    }
}

void CMorEffect::LaunchWhiteLightBeam(const char* textureName, int32_t kind) {
    if (m_stateCnt != 0 || kind < 0 || kind > 2) return;
    CEffectPrim* prim = LaunchLookPrim(*this, 151, {textureName}, 0.0f, {.count = 1, .radius = 2.5f});
    if (prim == nullptr) return;
    // A pillar of light down to the target's height, turning at random.
    PrimLayer& layer = prim->m_layer[0];
    layer.values[10] = m_param.y;
    for (size_t j = 0; j < 4; ++j) layer.values[j] = RandomFloat(360);
    layer.point[1].x = 5.0f;
    layer.point[2] = C3dVector{-30.0f, -40.0f, 0.0f};
    layer.bytes[0] = static_cast<uint8_t>(kind);
}

void CMorEffect::LaunchStormLight(const char* textureName, int32_t kind) {
    (void)kind;  // every caller passes 0
    if (m_stateCnt != 0) return;
    CEffectPrim* prim =
        LaunchLookPrim(*this, 136, {textureName}, 0.0f, {.count = 1, .arc = 45, .radius = 1.0f});
    if (prim == nullptr) return;
    prim->m_pos = m_pos;
    PrimLayer& layer = prim->m_layer[0];
    layer.point[0] = m_pos;
    layer.values[2] = RandomFloat(20) * 0.01f + 0.1f;
    layer.bytes[1] = 1;
    layer.bytes[2] = 1;
}

void CMorEffect::LaunchWaterSpray(int32_t variantA, int32_t variantB) {
    // Every caller passes (0, 0).
    if (variantA != 0 || variantB != 0) return;
    LaunchWaterDrops(*this, 150, 1.0f, 0.0f);
}

void CMorEffect::LaunchWaterColumn(int32_t variant) {
    (void)variant;  // every caller passes 0
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    CEffectPrim* prim = LaunchScriptPrim(*this, 142, {}, 1.0f);
    if (prim == nullptr) return;
    prim->AddTextureSeries("effect\\W_C_water_", ".tga", 0, 29);
    prim->AddTextureSeries("effect\\W_B_water_", ".tga", 0, 29);
    prim->AddTextureSeries("effect\\W_bubble", ".tga", 1, 27);
    prim->AddTextureSeries("effect\\W_A_water_", ".tga", 0, 29);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.alpha = 230;
    // The column's radius and turn come from the auxiliary values (at least
    // 20 wide, else 40; a turn of 360 or more is no turn).
    const float radius = AuxValueAsFloat(0, 40.0f);
    layer.fvalue = radius >= 20.0f ? radius : 40.0f;
    const float turn = AuxValueAsFloat(1, 0.0f);
    layer.angle = static_cast<int16_t>(turn > -360.0f && turn < 360.0f ? TruncateScriptValue(turn) : 0);
}
