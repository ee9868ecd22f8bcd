// Ring walls and pillars: portals, teleport beams, glass and ice walls,
// healing columns, gathering clouds and the small rings of a heart. Each
// routine launches one ring primitive whose layers are the ring walls (one
// wall per layer); the healing routines add rising sparkles.

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/RoutineKit.h"

namespace {

constexpr const char* kRingWallHealSound = "_heal_effect.wav";
constexpr const char* kRingWallGlassSound = "effect\\EF_GlassWall.wav";
constexpr const char* kRingWallPok1 = "effect\\pok1.tga";
constexpr const char* kRingWallPok3 = "effect\\pok3.tga";
constexpr const char* kRingWallAlphaDown = "effect\\alpha_down.tga";

// A wall angle drawn at random (rand() % 360) where a row asks for one.
constexpr int16_t kRingWallRandomAngle = -1;

// One ring wall: its height, the start angle of its arc, the radius of its
// base circle, its tilt (90 upright), the layer frame from which it fades
// and the wave kind of every segment edge.
struct RingWallLook {
    float height;
    int16_t angle;
    float radius;
    int16_t tilt;
    int16_t fadeFrame;
    uint8_t segmentKind;
};

int16_t RingWallAngle(int16_t angle) {
    return angle == kRingWallRandomAngle ? static_cast<int16_t>(RandomBelow(360)) : angle;
}

// Layer `k` becomes a closed wall that fades in from alpha 0, with flat
// segments of one wave kind. A random angle is drawn here.
void RingWallSetLayer(CEffectPrim& prim, size_t k, const RingWallLook& wall) {
    PrimLayer& layer = prim.m_layer[k];
    layer.state = 1;
    layer.frame = 0;
    layer.spin = 360;
    layer.size = wall.height;
    layer.angle = RingWallAngle(wall.angle);
    layer.alpha = 0;
    layer.fvalue = wall.radius;
    layer.word = wall.tilt;
    layer.viewAngle = wall.fadeFrame;
    layer.point[0].y = 0.0f;
    routinekit::ClearSegments(layer, 0.0f, wall.segmentKind);
}

// The walls of `walls`, in order, into layers `layers` (same length).
template <size_t N>
void RingWallSetLayers(CEffectPrim& prim, const std::array<size_t, N>& layers,
                       const std::array<RingWallLook, N>& walls) {
    for (size_t i = 0; i < N; ++i) RingWallSetLayer(prim, layers[i], walls[i]);
}

// A ring primitive with the standard set-up and one texture, in colour preset `scale`.
CEffectPrim* RingWallLaunch(CMorEffect& effect, int32_t primId, const char* textureName, float scale) {
    CEffectPrim* prim = routinekit::LaunchStandard(effect, primId, textureName);
    if (prim != nullptr) prim->m_scale = scale;
    return prim;
}

// A fade frame counted from the effect's length, kept inside the layer's
// 16-bit field (a longer effect fades as late as the field allows).
int16_t RingWallFadeFrame(int32_t frames) {
    return static_cast<int16_t>(std::clamp<int32_t>(frames, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
}

// Rising sparks around the effect (primitive 59), one per layer, scattered
// up to 6 units across and rising `riseBase` plus up to 0.39 a frame;
// `blink` 1 makes them blink. Two textures unless `oneTexture`.
void RingWallSparkles(CMorEffect& effect, float baseRadius, float riseBase, uint8_t blink,
                      bool oneTexture = false) {
    CEffectPrim* prim = RingWallLaunch(effect, 59, kRingWallPok1, 0.0f);
    if (prim == nullptr) return;
    if (!oneTexture) prim->AddTexture(kRingWallPok3);
    prim->m_pos = effect.m_pos;
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.frame = 0;
        layer.fvalue = static_cast<float>(RandomBelow(10)) * 0.1f + baseRadius;
        layer.values[8] = 0.0f;
        layer.alpha = 0;
        layer.point[0].x = effect.m_pos.x + static_cast<float>(RandomBelow(13) - 6);
        layer.point[0].z = effect.m_pos.z + static_cast<float>(RandomBelow(13) - 6);
        layer.point[0].y = effect.m_pos.y;
        layer.angle = 0;
        layer.values[1] = 0.0f;
        layer.values[2] = static_cast<float>(RandomBelow(40)) * 0.01f + riseBase;
        layer.spin = 0;
        layer.bytes[0] = 0;
        layer.bytes[1] = blink;
        layer.bytes[2] = 11;
        layer.values[7] = 0.0f;
    }
}

// ---- Tables ----

constexpr int16_t kRingWallRand = kRingWallRandomAngle;

constexpr std::array<RingWallLook, 4> kRingWallPortal{{{30.0f, kRingWallRand, 3.7f, 90, 1400, 2},
                                                       {30.0f, kRingWallRand, 3.4f, 90, 1400, 2},
                                                       {4.0f, kRingWallRand, 3.6f, 10, 1400, 2},
                                                       {4.0f, kRingWallRand, 3.7f, 5, 1400, 2}}};

// Written from the outer wall in.
constexpr std::array<size_t, 4> kRingWallTeleportLayers{3, 2, 1, 0};
constexpr std::array<RingWallLook, 4> kRingWallTeleport{{{20.0f, 0, 2.4f, 84, 60, 0},
                                                         {45.0f, 90, 2.2f, 86, 60, 0},
                                                         {70.0f, 180, 2.0f, 88, 60, 0},
                                                         {180.0f, 270, 1.8f, 90, 58, 0}}};

// Radius, tilt, height and angle of each layer of the two tilted rings.
struct RingWallTiltLook {
    float radius;
    int16_t tilt;
    float height;
    int16_t angle;
};
constexpr std::array<std::array<RingWallTiltLook, 4>, 2> kRingWallTiltLooks{{
    {{{4.5f, 85, 27.0f, 0}, {5.0f, 80, 28.0f, 90}, {5.5f, 70, 29.0f, 180}, {5.0f, 75, 30.0f, 270}}},
    {{{5.5f, 50, 30.0f, 90}, {6.0f, 55, 29.0f, 180}, {6.5f, 65, 28.0f, 270}, {6.0f, 60, 27.0f, 0}}},
}};

constexpr std::array<size_t, 3> kRingWallGlassLayers{0, 1, 2};
constexpr std::array<RingWallLook, 3> kRingWallGlass{{{34.0f, kRingWallRand, 3.6f, 90, 5500, 0},
                                                      {37.0f, kRingWallRand, 3.3f, 90, 3080, 0},
                                                      {40.0f, kRingWallRand, 3.0f, 90, 3080, 0}}};

// One stage of the growing glass wall: the frame, the form it belongs to
// (-1 both), the height, radius and tilt of walls 0 to 2, and whether the
// glass sound plays.
struct RingWallGlassStage {
    int32_t frame;
    int32_t shortForm;
    std::array<float, 3> height;
    std::array<float, 3> radius;
    int16_t tilt;
    bool sound;
};
constexpr std::array<RingWallGlassStage, 4> kRingWallGlassStages{{
    {0, -1, {13.0f, 14.0f, 15.0f}, {3.6f, 3.3f, 3.0f}, 25, false},
    {30, 0, {34.0f, 37.0f, 40.0f}, {3.6f, 3.3f, 3.0f}, 90, true},
    {60, 0, {74.0f, 77.0f, 80.0f}, {1.3f, 1.0f, 0.7f}, 90, false},
    {30, 1, {24.0f, 27.0f, 30.0f}, {3.6f, 3.3f, 3.0f}, 90, true},
}};

constexpr std::array<size_t, 4> kRingWallAllLayers{0, 1, 2, 3};

constexpr std::array<RingWallLook, 4> kRingWallInnerHeal{{{90.0f, 0, 4.2f, 90, 40, 0},
                                                          {90.0f, 90, 4.3f, 90, 40, 0},
                                                          {10.0f, kRingWallRand, 5.3f, 46, 30, 0},
                                                          {10.0f, kRingWallRand, 5.4f, 44, 30, 0}}};

}  // namespace

void CMorEffect::PortalRing() {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    PlayScriptSoundAt("effect\\EF_Portal.wav", -150.0f);
    CEffectPrim* prim = RingWallLaunch(*this, 60, "effect\\ring_blue.tga", 4.0f);
    if (prim != nullptr) RingWallSetLayers(*prim, kRingWallAllLayers, kRingWallPortal);
}

void CMorEffect::TeleportBeam(const char* textureName) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    PlayScriptSound("effect\\EF_Teleportation.wav");
    CEffectPrim* prim = RingWallLaunch(*this, 60, textureName, 4.0f);
    if (prim != nullptr) RingWallSetLayers(*prim, kRingWallTeleportLayers, kRingWallTeleport);
}

void CMorEffect::TiltedRing(const char* textureName, int8_t scale, int8_t variant) {
    RefreshFromOwner();
    if (m_stateCnt != 0 || variant < 0 || static_cast<size_t>(variant) >= kRingWallTiltLooks.size()) return;
    CEffectPrim* prim = RingWallLaunch(*this, 108, textureName, static_cast<float>(scale));
    if (prim == nullptr) return;
    const std::array<RingWallTiltLook, 4>& looks = kRingWallTiltLooks[static_cast<size_t>(variant)];
    for (size_t k = 0; k < looks.size(); ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.state = 1;
        layer.frame = 0;
        layer.spin = 315;
        layer.alpha = 0;
        layer.point[0].y = 0.0f;
        routinekit::ClearSegments(layer);
        layer.fvalue = looks[k].radius;
        layer.word = looks[k].tilt;
        layer.size = looks[k].height;
        layer.angle = looks[k].angle;
        layer.point[1].x = static_cast<float>(layer.word);
        layer.point[1].y = layer.size;
    }
}

void CMorEffect::GatherCloud(const char* textureName, int8_t cloudKind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 66, textureName);
    if (prim == nullptr) return;
    routinekit::SetLayersOn(*prim, false, false, false, false);
    const bool tall = cloudKind == 1 || cloudKind == 11;
    const bool small = cloudKind == 2 || cloudKind == 12 || cloudKind == 13;
    int16_t alpha = 40;
    if (small) alpha = 30;
    if (cloudKind == 10) alpha = 25;
    if (cloudKind == 11) alpha = 0;
    // The cloud gathers toward a point high above and behind the owner.
    if (cloudKind == 10)
        m_param = C3dVector{m_pos.x - 15.0f, m_pos.y - 60.0f, m_pos.z - 15.0f};
    else
        m_param = C3dVector{m_pos.x - 70.0f, m_pos.y - 300.0f, m_pos.z - 70.0f};
    for (size_t k = 0; k < prim->m_layer.size(); ++k) {
        PrimLayer& layer = prim->m_layer[k];
        const auto step = static_cast<float>(k);
        layer.state = 1;
        layer.frame = 0;
        layer.alpha = alpha;
        layer.fvalue = 0.0f;
        if (k < 3) {
            layer.size = tall ? 4.0f + 2.0f * step : small ? 1.0f + 0.5f * step : 2.0f + step;
        } else {
            layer.frame = 180;
            layer.size = tall ? 4.0f : small ? 1.0f : 2.0f;
        }
        layer.values[0] = layer.size;
        layer.angle = static_cast<int16_t>(25 * k);
        layer.point[1] = m_pos;
        layer.point[3] = m_param;
        layer.bytes[0] = static_cast<uint8_t>(cloudKind);
    }
}

void CMorEffect::WideRing(const char* textureName) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = RingWallLaunch(*this, 113, textureName, 4.0f);
    if (prim == nullptr) return;
    for (size_t k = 0; k < prim->m_layer.size(); ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.state = 1;
        layer.frame = 0;
        layer.spin = 315;
        layer.size = 15.0f;
        layer.angle = static_cast<int16_t>(RandomBelow(360));
        layer.alpha = 0;
        layer.fvalue = 20.0f - 0.5f * static_cast<float>(k);
        layer.word = 50;
        layer.point[0].y = 0.0f;
        routinekit::ClearSegments(layer);
    }
}

bool CMorEffect::GlassWall(const char* textureName) {
    RefreshFromOwner();
    if (m_stateCnt == 0) {
        PlayScriptSound(kRingWallGlassSound);
        if (CEffectPrim* prim = RingWallLaunch(*this, 60, textureName, 10.0f)) {
            RingWallSetLayers(*prim, kRingWallGlassLayers, kRingWallGlass);
            prim->m_layer[3].state = 0;
        }
    }
    PlayClip(0.0f, -80.0f, 0.0f);
    return m_stateCnt != m_duration;
}

bool CMorEffect::GrowingGlassWall(const char* textureName, int8_t shortForm) {
    RefreshFromOwner();
    for (const RingWallGlassStage& stage : kRingWallGlassStages) {
        if (stage.frame != m_stateCnt || (stage.shortForm >= 0 && stage.shortForm != shortForm)) continue;
        if (stage.sound) PlayScriptSound(kRingWallGlassSound);
        CEffectPrim* prim = RingWallLaunch(*this, 60, textureName, 16.0f);
        if (prim == nullptr) continue;
        for (size_t k = 0; k < 3; ++k)
            RingWallSetLayer(*prim, k,
                             {stage.height[k], kRingWallRand, stage.radius[k], stage.tilt, 3080, 0});
        prim->m_layer[3].state = 0;
    }
    return m_stateCnt != m_duration;
}

void CMorEffect::HealColumn(const char* textureName, int8_t kind) {
    RefreshFromOwner();
    if (kind < 0 || kind > 2) return;
    if (m_stateCnt == 0) {
        CEffectPrim* column = RingWallLaunch(*this, 60, textureName, kind == 2 ? 4.0f : 9.0f);
        if (column != nullptr) {
            const int16_t fade = kind == 0 ? 60 : 40;
            const float lowHeight = kind == 0 ? 12.0f : 18.0f;
            RingWallSetLayers(*column, kRingWallAllLayers,
                              std::array<RingWallLook, 4>{{{60.0f, 0, 4.6f, 90, fade, 0},
                                                           {60.0f, 180, 5.0f, 90, fade, 0},
                                                           {lowHeight, kRingWallRand, 5.0f, 50, fade, 0},
                                                           {lowHeight, kRingWallRand, 5.2f, 48, fade, 0}}});
        }
        if (kind != 2) PlayScriptSound(kRingWallHealSound);
    }
    if (kind == 2) return;
    if (m_stateCnt >= 6 && m_stateCnt <= 48 && m_stateCnt % 6 == 0)
        RingWallSparkles(*this, 2.0f, kind == 0 ? 0.4f : 0.6f, 1);
    if (kind != 1) return;
    if (m_stateCnt == 1) {
        if (CEffectPrim* inner = RingWallLaunch(*this, 60, kRingWallAlphaDown, 9.0f))
            RingWallSetLayers(*inner, kRingWallAllLayers, kRingWallInnerHeal);
    }
    if (m_stateCnt <= 50 && m_stateCnt % 9 == 2) RingWallSparkles(*this, 2.4f, 0.4f, 1);
}

void CMorEffect::HealPillar(const char* textureName, int8_t shortForm) {
    RefreshFromOwner();
    const bool isShort = shortForm == 1;
    if (m_stateCnt == 0) {
        CEffectPrim* prim = RingWallLaunch(*this, 60, textureName, isShort ? 5.0f : 9.0f);
        if (prim != nullptr) {
            if (isShort) {
                // Height, angle and radius are drawn in that order for the first
                // wall; the second takes the same height and a wider radius.
                const auto height = static_cast<float>(40 + RandomBelow(20));
                const int16_t angle = static_cast<int16_t>(RandomBelow(360));
                const float radius = 4.5f + static_cast<float>(RandomBelow(100)) * 0.005f;
                RingWallSetLayer(*prim, 0, {height, angle, radius, 90, 30, 0});
                RingWallSetLayer(*prim, 1, {height, kRingWallRand, radius + 0.2f, 90, 30, 0});
            } else {
                RingWallSetLayer(*prim, 0, {40.0f, kRingWallRand, 4.6f, 90, 60, 0});
                RingWallSetLayer(*prim, 1, {40.0f, kRingWallRand, 4.8f, 90, 60, 0});
            }
            prim->m_layer[2].state = 0;
            prim->m_layer[3].state = 0;
        }
        PlayScriptSound(kRingWallHealSound);
        return;
    }
    const int32_t lastFrame = isShort ? 25 : 50;
    if (m_stateCnt < 0 || m_stateCnt > lastFrame || m_stateCnt % 6 != 0) return;
    if (isShort)
        RingWallSparkles(*this, 2.0f, 0.4f, 1);
    else
        RingWallSparkles(*this, 2.0f, 0.3f, 0, true);
}

void CMorEffect::RingDot(const char* textureName, float x, float z) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = RingWallLaunch(*this, 110, textureName, 10.0f);
    if (prim == nullptr) return;
    const int16_t fade = RingWallFadeFrame(m_duration - 25);
    RingWallSetLayer(*prim, 0, {12.0f, kRingWallRand, 2.3f, 86, fade, 0});
    RingWallSetLayer(*prim, 1, {25.0f, kRingWallRand, 2.0f, 90, fade, 0});
    for (size_t k = 0; k < 2; ++k) {
        // y 1234.5 stands the ring on the ground under the point.
        prim->m_layer[k].point[0] = C3dVector{x, 1234.5f, z};
    }
    prim->m_layer[2].state = 0;
    prim->m_layer[3].state = 0;
}
