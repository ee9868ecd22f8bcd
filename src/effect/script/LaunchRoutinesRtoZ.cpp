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
#include "resource/C3dAttr.h"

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

void CMorEffect::LaunchWeatherParticle(int32_t variant) {
    // Motion kind of the particle by variant (fog, clouds, stars ...).
    static constexpr std::array<uint8_t, 16> kWeatherMotion{0,  0,  0, 12, 0,  14, 0,  16,
                                                            17, 23, 0, 14, 16, 17, 24, 25};
    if (variant < 0 || variant >= static_cast<int32_t>(kWeatherMotion.size())) return;
    // The weather stands around the player, not the owner.
    const CWorld* world = g_liveGameMode != nullptr ? g_liveGameMode->m_world : nullptr;
    if (world != nullptr && world->GetPlayer() != nullptr) m_pos = world->GetPlayer()->m_pos;
    if (m_stateCnt == kLaunchRestartFrame) {
        m_stateCnt = 0;
        m_duration = kLaunchLoopDuration;
    }
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchScriptPrim(*this, 33, {}, 1.0f);
    if (prim == nullptr) return;
    const bool stars = variant == 9 || variant == 15;
    if (stars) {
        prim->AddTextureSeries("effect\\star", ".bmp", 1, 6);
    } else if (variant == 3) {
        static constexpr std::array<const char*, 3> kFogs{"effect\\fog1.tga", "effect\\fog2.tga",
                                                          "effect\\fog3.tga"};
        prim->AddTexture(kFogs[static_cast<size_t>(RandomBelow(3))]);
    } else {
        static constexpr std::array<const char*, 3> kClouds{"effect\\cloud4.tga", "effect\\cloud1.tga",
                                                            "effect\\cloud2.tga"};
        prim->AddTexture(kClouds[static_cast<size_t>(RandomBelow(3))]);
    }
    const C3dAttr* ground = world != nullptr ? world->GetAttr() : nullptr;
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.frame = 0;
        layer.values[7] = static_cast<float>(variant);
        layer.spin = 45;
        if (variant == 0) {
            // The low fog waits 300 frames when the player stands above it.
            layer.values[6] = -152.0f;
            if (m_pos.y > -152.0f) layer.frame = 300;
        }
        layer.alpha = 0;
        layer.angle = static_cast<int16_t>(300 + RandomBelow(200));
        C3dVector& offset = layer.point[0];
        if (variant == 0 || variant == 2 || variant == 5) {
            offset.y =
                variant == 0 ? RandomFloat(10) - 125.0f : RandomFloat(10) + (variant == 5 ? 20.0f : 0.0f);
            offset.x = RandomFloat(300) - 150.0f;
            offset.z = RandomFloat(300) - 150.0f;
        } else if (variant == 3) {
            offset.x = RandomFloat(300) - 150.0f;
            offset.z = RandomFloat(300) - 150.0f;
            const float groundY =
                ground != nullptr ? ground->GetHeight(m_pos.x + offset.x, m_pos.z + offset.z) : m_pos.y;
            offset.y = groundY - 20.0f - RandomFloat(5);
        } else {
            offset.y = RandomFloat(10) + (stars ? 80.0f : 40.0f);
            offset.x = 25.0f + RandomFloat(200);
            if (RandomBelow(2) == 0) offset.x = -offset.x;
            offset.z = 25.0f + RandomFloat(200);
            if (RandomBelow(2) == 0) offset.z = -offset.z;
        }
        offset.x += m_pos.x;
        offset.z += m_pos.z;
        for (size_t j = 0; j < 4; ++j) layer.values[j] = RandomFloat(360);
        layer.fvalue = variant == 3 ? 35.0f + RandomFloat(10) : 30.0f + RandomFloat(20);
        layer.values[8] = RandomFloat(360);
        layer.bytes[2] = kWeatherMotion[static_cast<size_t>(variant)];
    }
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
