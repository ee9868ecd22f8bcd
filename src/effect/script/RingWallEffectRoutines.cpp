// Effects built from ring primitives: each layer of a launched primitive is
// one ring wall, halo or band that the primitive animates and draws by
// itself. The routines launch on their frames and fill the layers.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "3dlib/C3dMath.h"
#include "actor/CAbleToMakeEffect.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/RoutineKit.h"

namespace {

using routinekit::LaunchStandard;

// Turns the effect's frame counter, m_stateCnt, into ring launches. A routine is called on
// successive frames, typically refreshes from its owner, returns unless the counter stands on one
// of its launch frames, and otherwise requests a primitive by number and fills its layers. Where a
// fill follows, a null primitive ends it before any layer is touched. Helpers in the unnamed
// namespace hold the fills and look tables that several routines share. Nothing here advances the
// counter or remembers a launch, so a second call on the same launch frame requests a second
// primitive.
int16_t RingWallRandomAngle() { return static_cast<int16_t>(RandomBelow(360)); }

// The rings of the shock waves launched on frames 0 to 2: one wall per layer,
// 30 degrees of tilt apart, 120 degrees further on each frame.
struct RingWallWaveLook {
    int32_t primId;
    float radius;
    // The three flags decide whether a field is written at all. False keeps whatever the launch
    // set-up left in the layer, which need not equal the value named beside the flag.
    bool setsHeight;  // size 15.0
    int16_t alpha;
    bool setsSpeed;   // values[1] = 0
    bool setsSpread;  // values[10] = 0
};

constexpr RingWallWaveLook kRingWallWave162{162, 100.0f, false, 255, false, false};
constexpr RingWallWaveLook kRingWallWave163{163, 50.0f, false, 255, true, false};
constexpr RingWallWaveLook kRingWallWave164{164, 100.0f, true, 255, true, false};
// Unlike the other three looks, this one starts at radius 0 and alpha 0, so what becomes visible
// depends on how the primitive changes the layers afterwards.
constexpr RingWallWaveLook kRingWallWave165{165, 0.0f, true, 0, true, true};

// The frame window is checked here and not in the LaunchWaveRing methods, which pass just their
// look. A call on each of frames 0, 1 and 2 requests three primitives in all.
void LaunchRingWallWave(CMorEffect& effect, const char* textureName, const RingWallWaveLook& look) {
    if (effect.m_stateCnt < 0 || effect.m_stateCnt > 2) return;
    CEffectPrim* prim = LaunchStandard(effect, look.primId, textureName);
    if (prim == nullptr) return;
    routinekit::LayersOffFrom(*prim, 0);
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.state = 1;
        layer.frame = 0;
        layer.fvalue = look.radius;
        if (look.setsSpread) layer.values[10] = 0.0f;
        if (look.setsHeight) layer.size = 15.0f;
        layer.alpha = look.alpha;
        // With four layers, frame 0 gives 0, 30, 60, 90, frame 1 gives 120 to 210 and frame 2
        // gives 240 to 330. The three launches thus fill the circle without a repeated value. A
        // wider frame window or more layers would make them overlap.
        layer.word = static_cast<int16_t>(120 * effect.m_stateCnt + 30 * k);
        layer.angle = 0;
        layer.values[0] = -5.0f;
        if (look.setsSpeed) layer.values[1] = 0.0f;
    }
}

// One of the paired shock rings of the wave ring 166.
struct RingWallPairLook {
    float radius;
    int16_t alpha;
    float growth;  // values[2]
    float kind;    // values[3]
};

// Inner and outer rings go into separate primitives with the same number, 166, and values[3] (0 or
// 1) marks which is which. The outer one is larger, more opaque and has the higher growth value.
constexpr RingWallPairLook kRingWallPairInner{6.0f, 205, 0.01f, 0.0f};
constexpr RingWallPairLook kRingWallPairOuter{10.5f, 255, 0.015f, 1.0f};

// Has no frame check of its own: LaunchWaveRing166 must restrict the calls to frames 0 and 1.
void LaunchRingWallPair(CMorEffect& effect, const char* textureName, const RingWallPairLook& look) {
    CEffectPrim* prim = LaunchStandard(effect, 166, textureName);
    if (prim == nullptr) return;
    routinekit::LayersOffFrom(*prim, 0);
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.state = 1;
        layer.frame = 0;
        // The factor 4 stands for the layers of one launch. Frame 0 gives 0, 45, 90, 135 and frame
        // 1 gives 180, 225, 270, 315, so two launches close the circle in steps of 45.
        layer.word = static_cast<int16_t>(45 * (4 * effect.m_stateCnt + k));
        layer.angle = 0;
        layer.values[0] = -5.0f;
        layer.values[1] = 0.0f;
        layer.values[9] = 0.0f;
        layer.fvalue = look.radius;
        layer.alpha = look.alpha;
        layer.values[2] = look.growth;
        layer.values[3] = look.kind;
    }
}

// The three flat rings that open on the ground every 100 frames.
void LaunchRingWallGroundRings(CMorEffect& effect, float scale, int16_t lastLayerFade) {
    // Frame 0 counts as a multiple of 100, so the first set opens at once. No last frame is
    // tested, so sets repeat for as long as the routine is called.
    if (effect.m_stateCnt % 100 == 0)
        routinekit::LaunchRisingRings(effect, "effect\\ring_white.tga", scale, 10, 100, lastLayerFade);
}

// The layers of the bubble ring and the sonic wave: four walls that open
// toward the target, eight frames apart.
void FillRingWallOpenLayers(CEffectPrim& prim, int16_t heading, float height, float radius,
                            float sideOffset) {
    int32_t angle = heading + 195;
    // One subtraction is enough for headings from 0 to 359: 200 becomes 395 and then 35, and the
    // largest, 359, becomes 554 and then 194.
    if (angle >= 360) angle -= 360;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim.m_layer[static_cast<size_t>(k)];
        const auto index = static_cast<float>(k);
        layer.state = 1;
        layer.frame = -8 * k;
        layer.size = height;
        layer.angle = static_cast<int16_t>(angle);
        layer.spin = 315;
        layer.alpha = 0;
        // The walls nest: a radius of 3.0 gives 3.0, 2.9, 2.8 and 2.7, while the word below falls
        // with them through 70, 65, 60 and 55.
        layer.fvalue = radius - 0.1f * index;
        layer.word = static_cast<int16_t>((14 - k) * 5);
        layer.point[0].y = 0.0f;
        layer.point[1].x = 0.0f;
        layer.point[1].z = 0.0f;
        layer.point[3].x = sideOffset;
    }
}

// The tv screen of effects 970 to 973 by effect id; 0 for the others.
uint8_t RingWallTvScreen(int32_t effectId) {
    switch (effectId) {
        case 970:
            return 20;
        case 971:
            return 18;
        case 972:
            return 17;
        case 973:
            return 19;
        default:
            return 0;
    }
}

}  // namespace

void CMorEffect::LaunchTieredRing(int32_t baseAlpha, const char* textureName, int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    // Must come before the staggering test below, which reads the raised value. A duration of 30
    // becomes 56 and counts as short, while one of 61 or more is left alone and starts all walls
    // together.
    m_duration = std::max(m_duration, 56);
    CEffectPrim* prim = LaunchStandard(*this, 139, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 4.0f;
    // Both tables have four entries and are indexed by layer, so they must grow if kLayerRecords
    // does. A baseAlpha of 120 gives 255, 210, 165 and 120.
    constexpr std::array<int16_t, 4> kAlphaOffsets = {135, 90, 45, 0};
    constexpr std::array<int16_t, 4> kAngles = {180, 270, 0, 90};
    const float topHeight = kind == 2 ? 25.0f : kind == 22 ? 15.0f : 20.0f;
    const bool staggered = m_duration <= 60;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.alpha = static_cast<int16_t>(baseAlpha + kAlphaOffsets[static_cast<size_t>(k)]);
        layer.angle = kAngles[static_cast<size_t>(k)];
        // Each wall is one unit lower than the one before it: 20, 19, 18 and 17 for an ordinary
        // kind.
        layer.size = topHeight - static_cast<float>(k);
        layer.state = 1;
        layer.frame = 0;
        layer.spin = 360;
        layer.word = 80;
        layer.fvalue = 4.1f;
        layer.viewAngle = static_cast<int16_t>(kind);
        layer.point[0].y = 0.0f;
        routinekit::ClearSegments(layer);
        // A short effect starts its walls one after another.
        if (staggered) {
            // Replaces the alpha computed from baseAlpha, so that value has no effect on a
            // staggered ring. The start frames become 0, -5, -10 and -15.
            layer.alpha = 0;
            layer.frame = -5 * k;
        }
    }
}

void CMorEffect::LaunchFreezeRings(const char* textureName, int32_t count) {
    RefreshFromOwner();
    // The two launches are 10 frames apart while the layers of each are set 20 apart, so the
    // second set falls midway between the layers of the first.
    if (m_stateCnt != 0 && m_stateCnt != 10) return;
    CEffectPrim* prim = LaunchStandard(*this, 132, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 1.0f;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.state = 1;
        layer.frame = -20 * k;
        layer.spin = RingWallRandomAngle();
        layer.size = 10.0f;
        layer.angle = RingWallRandomAngle();
        layer.alpha = 100;
        layer.values[4] = 10.0f;
        layer.values[3] = static_cast<float>(k);
        // The count is handed to the primitive as a number. It does not change how many layers are
        // filled here.
        layer.values[5] = static_cast<float>(count);
    }
}

void CMorEffect::LaunchWaveRing162(const char* textureName) {
    RefreshFromOwner();
    LaunchRingWallWave(*this, textureName, kRingWallWave162);
}

void CMorEffect::LaunchWaveRing163(const char* textureName) {
    RefreshFromOwner();
    LaunchRingWallWave(*this, textureName, kRingWallWave163);
}

void CMorEffect::LaunchWaveRing164(const char* textureName) {
    RefreshFromOwner();
    LaunchRingWallWave(*this, textureName, kRingWallWave164);
}

void CMorEffect::LaunchWaveRing165(const char* textureName) {
    RefreshFromOwner();
    LaunchRingWallWave(*this, textureName, kRingWallWave165);
}

void CMorEffect::LaunchWaveRing166(const char* textureName) {
    RefreshFromOwner();
    // Keeps the pair to the two frames whose angles make one full circle. The inner ring is
    // requested first, and a failed launch of it does not stop the outer one.
    if (m_stateCnt != 0 && m_stateCnt != 1) return;
    LaunchRingWallPair(*this, textureName, kRingWallPairInner);
    LaunchRingWallPair(*this, textureName, kRingWallPairOuter);
}

void CMorEffect::LaunchTripleHalo(const char* textureName) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 60, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 16.0f;
    // Height and radius run in opposite directions, so the tallest halo, 80, is also the narrowest
    // at 0.7.
    constexpr std::array<float, 3> kHeights = {74.0f, 77.0f, 80.0f};
    constexpr std::array<float, 3> kRadii = {1.3f, 1.0f, 0.7f};
    for (size_t k = 0; k < 3; ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.state = 1;
        layer.frame = 0;
        layer.spin = 360;
        layer.angle = RingWallRandomAngle();
        layer.alpha = 0;
        layer.word = 90;
        layer.viewAngle = 3080;
        layer.point[0].y = 0.0f;
        routinekit::ClearSegments(layer);
        layer.size = kHeights[k];
        layer.fvalue = kRadii[k];
    }
    // The loop stops at three layers and nothing earlier in this routine switches the fourth one
    // off, so it is done explicitly.
    prim->m_layer[3].state = 0;
}

void CMorEffect::LaunchElectricRing(int32_t unused, int32_t phase) {
    (void)unused;
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 135, "effect\\elec1.tga");
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    routinekit::LayersOffFrom(*prim, 0);
    // Square to the owner's facing.
    int32_t tilt = TruncateScriptValue((m_owner != nullptr ? m_owner->m_rotation : 0.0f) - 90.0f);
    // Brings the tilt back into 0 to 359: a rotation of 30 gives -60 and then 300. Without an
    // owner the rotation counts as 0, which ends as 270.
    if (tilt < 0) tilt += 360;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.state = 1;
        layer.frame = 0;
        layer.size = 0.1f;
        // The first layer is the bright one. The formula for the rest starts at k = 1 and gives
        // 110, 80 and 50.
        layer.alpha = static_cast<int16_t>(k == 0 ? 250 : 140 - 30 * k);
        layer.word = static_cast<int16_t>(tilt);
        layer.fvalue = 20.0f;
        layer.point[1].x = static_cast<float>(RandomBelow(11)) * 0.01f;
        // Smaller y is higher here, so the ring is placed 10 units above the effect, using the
        // position it has on the launch frame.
        layer.point[0] = C3dVector{m_pos.x, m_pos.y - 10.0f, m_pos.z};
        layer.point[1].y = 20.0f;
        routinekit::ClearSegments(layer);
        layer.viewAngle = static_cast<int16_t>(phase);
        layer.spin = 0;
    }
}

void CMorEffect::LaunchTwinCircle(const char* textureName, int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 161, textureName);
    if (prim == nullptr) return;
    // Discards the flags the standard launch may have set. The two steps after it leave the value
    // 5, which already contains bit 1.
    prim->m_renderFlags = 0;
    prim->m_renderFlags |= 1;
    prim->m_renderFlags |= 5;
    prim->m_scale = kind == 1 ? 15.0f : kind == 2 ? 17.0f : kind == 3 ? 18.0f : 4.0f;
    routinekit::SetLayersOn(*prim, true, true, false, false);
    for (size_t k = 0; k < 2; ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.fvalue = kind == 3 ? 24.0f : 15.0f;
        layer.frame = 0;
        layer.alpha = 200;
        layer.values[0] = -1.0f;
        // Sets the two circles half a turn apart; their other fields are identical.
        layer.word = k == 0 ? 0 : 180;
    }
}

void CMorEffect::LaunchGroundRings(int32_t kind) {
    LaunchRingWallGroundRings(*this, kind == 1 ? 8.0f : kind == 2 ? 6.0f : 4.0f, 4);
}

// The size is used directly as the scale, and 29 is a special case that changes the last layer's
// fade value from 1 to 5.
void CMorEffect::LaunchGroundRingsSized(int32_t size) {
    LaunchRingWallGroundRings(*this, static_cast<float>(size), size == 29 ? 5 : 1);
}

void CMorEffect::LaunchFreezingSticks(const char* textureName, int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 141, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    routinekit::LayersOffFrom(*prim, 0);
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.state = 1;
        layer.frame = -10 * k;
        layer.fvalue = 20.0f;
        layer.bytes[2] = 2;
        // Stacks the layers from the top down, at 30, 20, 10 and 0 units above the effect. As the
        // start frames fall by 10 per layer, the highest one comes first.
        routinekit::LayerPointA(layer).y = m_pos.y - 30.0f + 10.0f * static_cast<float>(k);
        layer.spin = 215;
        layer.values[8] = 0.0f;
        layer.alpha = 255;
        layer.point[0].x = m_pos.x;
        layer.point[0].z = m_pos.z;
        layer.angle = 0;
        layer.bytes[0] = 0;
        layer.bytes[4] = static_cast<uint8_t>(kind);
    }
}

void CMorEffect::LaunchWhiteFlash(const char* textureName, int32_t unused) {
    (void)unused;
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 136, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    prim->m_pos = m_pos;
    routinekit::LayersOffFrom(*prim, 0);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.frame = 0;
    layer.fvalue = 1.0f;
    layer.values[8] = 0.0f;
    layer.alpha = 0;
    layer.point[0] = m_pos;
    layer.angle = 0;
    layer.values[1] = 0.0f;
    // Gives a random value from 0.1 to 0.29 in steps of 0.01.
    layer.values[2] = static_cast<float>(RandomBelow(20)) * 0.01f + 0.1f;
    layer.spin = 45;
    layer.bytes[0] = 0;
    layer.bytes[1] = 1;
    layer.bytes[2] = 1;
    layer.values[7] = 0.0f;
}

void CMorEffect::LaunchWaterColumn(int32_t unused) {
    (void)unused;
    // The frame test precedes the refresh, so later frames return without refreshing the effect
    // from its owner.
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    // No single texture is named because the four series below supply the images.
    CEffectPrim* prim = LaunchStandard(*this, 142, nullptr);
    if (prim == nullptr) return;
    prim->AddTextureSeries("effect\\W_C_water_", ".tga", 0, 29);
    prim->AddTextureSeries("effect\\W_B_water_", ".tga", 0, 29);
    prim->AddTextureSeries("effect\\W_bubble", ".tga", 1, 27);
    prim->AddTextureSeries("effect\\W_A_water_", ".tga", 0, 29);
    routinekit::LayersOffFrom(*prim, 0);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.frame = 0;
    layer.alpha = 230;
    layer.point[0].z = 0.0f;
    const float radius = AuxValueAsFloat(0);
    // A radius below 20, including 0, is replaced by 40 and not raised to 20: 25 stays 25, but 19
    // becomes 40.
    layer.fvalue = radius >= 20.0f ? radius : 40.0f;
    const float angle = AuxValueAsFloat(1);
    // An angle of 360 or more falls back to 0 instead of being wrapped, so 370 gives 0 and not 10.
    layer.angle = angle < 360.0f ? static_cast<int16_t>(TruncateScriptValue(angle)) : 0;
}

void CMorEffect::LaunchTvScreenRing(int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt == 0) {
        PlayScriptSound("effect\\wizard_meteo.wav");
        PlayScriptSound("effect\\hunter_blastmine.wav");
    }
    // The sound frames are separate from the launch frames: 10, 20 and 80 play without a launch,
    // and 25 and 75 launch without this sound.
    if (m_stateCnt == 10 || m_stateCnt == 20 || m_stateCnt == 50 || m_stateCnt == 80)
        PlayScriptSound("effect\\wl_tetravortex.wav");
    // Within the window the multiples of 25 are 0, 25, 50 and 75, so up to four rings are
    // launched, each with its own random angle.
    if (m_stateCnt < 0 || m_stateCnt > 80 || m_stateCnt % 25 != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 140, nullptr);
    if (prim == nullptr) return;
    if (kind == 4) {
        for (int32_t screen = 1; screen <= 8; ++screen)
            prim->AddTexture(("effect\\tv-" + std::to_string(screen) + ".bmp").c_str());
    }
    prim->m_scale = 0.0f;
    routinekit::LayersOffFrom(*prim, 0);
    PrimLayer& layer = prim->m_layer[0];
    layer.frame = 0;
    layer.state = 1;
    const float radius = AuxValueAsFloat(0);
    layer.fvalue = radius > 0.0f ? radius : 30.0f;
    routinekit::LayerPointA(layer).y = m_pos.y - 10.0f;
    if (kind == 4) {
        layer.bytes[2] = RingWallTvScreen(m_effectId);
        layer.spin = 120;
        layer.values[10] = 1.0f;
    } else {
        layer.bytes[2] = 17;
        layer.spin = 135;
        layer.values[10] = 0.0f;
    }
    layer.values[8] = 0.0f;
    layer.alpha = 200;
    // The layer draws on two positions: this point comes from m_param, raised by 35, while the
    // height of point A above comes from m_pos.
    layer.point[0] = C3dVector{m_param.x, m_param.y - 35.0f, m_param.z};
    layer.angle = RingWallRandomAngle();
    layer.bytes[0] = 0;
    layer.bytes[4] = static_cast<uint8_t>(kind);
}

void CMorEffect::LaunchPillarRing(const char* textureName, int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchFirstLayerOnly(*this, 140, textureName);
    if (prim == nullptr) return;
    PrimLayer& layer = prim->m_layer[0];
    // Kinds 30 and 31 get the wide radius of 36 and stand at the effect's own height. Other kinds
    // get radius 5 and start 10 units higher.
    const bool tree = kind == 30 || kind == 31;
    layer.fvalue = tree ? 36.0f : 5.0f;
    routinekit::LayerPointA(layer).y = tree ? m_pos.y : m_pos.y - 10.0f;
    layer.bytes[2] = kind == 30 ? 19 : kind == 31 ? 21 : 2;
    layer.values[10] = 0.0f;
    layer.spin = 135;
    layer.values[8] = 0.0f;
    layer.alpha = 0;
    layer.point[0].x = m_pos.x;
    layer.point[0].z = m_pos.z;
    layer.angle = RingWallRandomAngle();
    layer.bytes[0] = 0;
    layer.bytes[4] = static_cast<uint8_t>(kind);
}

void CMorEffect::LaunchBubbleRing(const char* textureName, int32_t kind) {
    (void)textureName;
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    CEffectPrim* prim = LaunchStandard(*this, 146, nullptr);
    if (prim == nullptr) return;
    prim->AddTextureSeries("effect\\W_bubble", ".tga", 2, 26, 2);
    // The heading is read once, on the launch frame, and this routine does not fill the walls
    // again if the target moves later.
    FillRingWallOpenLayers(*prim, static_cast<int16_t>(HeadingToTarget()), 30.0f, 3.0f,
                           kind == 1 ? 7.0f : 0.0f);
}

void CMorEffect::LaunchSonicWave(const char* textureName, int32_t kind) {
    // Each of the three launches reads the heading anew, so later waves can point elsewhere. The
    // last wall of a wave is set 24 frames back, more than the 20 between launches, so successive
    // waves overlap.
    if (m_stateCnt != 0 && m_stateCnt != 20 && m_stateCnt != 40) return;
    RefreshFromOwner();
    CEffectPrim* prim = LaunchStandard(*this, 146, textureName);
    if (prim == nullptr) return;
    FillRingWallOpenLayers(*prim, static_cast<int16_t>(HeadingToTarget()), kind == 0 ? 30.0f : 20.0f,
                           kind == 0 ? 6.0f : 9.0f, 0.0f);
}
