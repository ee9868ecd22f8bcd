// The ambience of a map: clouds, fog or stars that drift around the player.

#include <array>
#include <cstddef>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/RoutineKit.h"
#include "resource/C3dAttr.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kAmbienceCloudPrim = 33;
constexpr int32_t kAmbienceKinds = 16;
constexpr int32_t kAmbienceFogKind = 3;
constexpr size_t kAmbienceTextureSlots = 3;
// The low fog of kind 0 lies at this height; standing above it, the player
// sees it come in only after 300 frames.
constexpr float kAmbienceLowFogHeight = -152.0f;
constexpr int32_t kAmbienceLowFogDelay = 300;
// On the wide star map the stars spread twice as far.
constexpr const char* kAmbienceWideStarMap = "ecl_fild01.rsw";

// The motion and colour scheme of the clouds (m_segKind[2]) by kind.
constexpr std::array<uint8_t, kAmbienceKinds> kAmbienceScheme{0,  0,  0, 12, 0,  14, 0,  16,
                                                              17, 23, 0, 14, 16, 17, 24, 25};

bool IsStarKind(int32_t kind) { return kind == 9 || kind == 15; }

// rand() % bound as a float.
float AmbienceRandom(int32_t bound) { return static_cast<float>(RandomBelow(bound)); }

// 25 + rand() % spread, negated when the next rand() % 2 is 0.
float AmbienceSpreadOffset(int32_t spread) {
    const float offset = 25.0f + AmbienceRandom(spread);
    return RandomBelow(2) == 0 ? -offset : offset;
}

bool OnWideStarMap() {
    return GetLiveScene() != nullptr && GetLiveScene()->GetWorldName() == kAmbienceWideStarMap;
}

// The layer's offset from the effect (x and z become absolute afterwards).
C3dVector AmbienceOffset(int32_t kind, const C3dVector& effectPos, const C3dAttr* ground) {
    C3dVector offset;
    switch (kind) {
        case 0:
        case 2:
        case 5: {
            const float lift = kind == 0 ? -125.0f : (kind == 5 ? 20.0f : 0.0f);
            offset.y = AmbienceRandom(10) + lift;
            offset.x = AmbienceRandom(300) - 150.0f;
            offset.z = AmbienceRandom(300) - 150.0f;
            break;
        }
        case kAmbienceFogKind: {
            offset.x = AmbienceRandom(300) - 150.0f;
            offset.z = AmbienceRandom(300) - 150.0f;
            // The fog hugs the ground (height 0 where there is none).
            const float groundY =
                ground != nullptr ? ground->GetHeight(effectPos.x + offset.x, effectPos.z + offset.z) : 0.0f;
            offset.y = groundY - 20.0f - AmbienceRandom(5);
            break;
        }
        default: {
            const bool stars = IsStarKind(kind);
            offset.y = AmbienceRandom(10) + (stars ? 80.0f : 40.0f);
            const int32_t spread = stars && OnWideStarMap() ? 400 : 200;
            offset.x = AmbienceSpreadOffset(spread);
            offset.z = AmbienceSpreadOffset(spread);
            break;
        }
    }
    return offset;
}

void AddAmbienceTextures(CEffectPrim& prim, int32_t kind) {
    if (IsStarKind(kind)) {
        prim.AddTextureSeries("effect\\star", ".bmp", 1, 6);
        return;
    }
    static constexpr std::array<const char*, 3> kFogs{"effect\\fog1.tga", "effect\\fog2.tga",
                                                      "effect\\fog3.tga"};
    static constexpr std::array<const char*, 3> kClouds{"effect\\cloud4.tga", "effect\\cloud1.tga",
                                                        "effect\\cloud2.tga"};
    const auto pick = static_cast<size_t>(RandomBelow(3));
    prim.AddTexture(kind == kAmbienceFogKind ? kFogs[pick] : kClouds[pick]);
    // Three slots of which only the first is filled.
    prim.m_texture.resize(kAmbienceTextureSlots, nullptr);
    prim.m_numTexture = static_cast<int32_t>(kAmbienceTextureSlots);
}

}  // namespace

// One primitive of four drifting clouds (fog, stars) around the player,
// made on frame 0; the map effects call this many times in that frame.
void CMorEffect::MapAmbience(int32_t kind) {
    if (kind < 0 || kind >= kAmbienceKinds) return;
    // The ambience stands around the player, not the master.
    const CWorld* world = LiveWorld();
    if (world != nullptr && world->GetPlayer() != nullptr) m_pos = world->GetPlayer()->m_pos;
    routinekit::ApplyRestartMarker(*this);
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, kAmbienceCloudPrim, nullptr);
    if (prim == nullptr) return;
    AddAmbienceTextures(*prim, kind);
    const C3dAttr* ground = world != nullptr ? world->GetAttr() : nullptr;
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.frame = 0;
        layer.values[7] = static_cast<float>(kind);
        layer.spin = 45;
        if (kind == 0) {
            layer.values[6] = kAmbienceLowFogHeight;
            if (m_pos.y > kAmbienceLowFogHeight) layer.frame = kAmbienceLowFogDelay;
        }
        layer.alpha = 0;
        layer.bytes[0] = 0;
        layer.angle = static_cast<int16_t>(300 + RandomBelow(200));
        C3dVector offset = AmbienceOffset(kind, m_pos, ground);
        offset.x += m_pos.x;
        offset.z += m_pos.z;
        layer.point[0] = offset;
        for (size_t i = 0; i < 4; ++i) layer.values[i] = AmbienceRandom(360);
        layer.fvalue = kind == kAmbienceFogKind ? 35.0f + AmbienceRandom(10) : 30.0f + AmbienceRandom(20);
        layer.values[8] = AmbienceRandom(360);
        layer.bytes[2] = kAmbienceScheme[static_cast<size_t>(kind)];
    }
}
