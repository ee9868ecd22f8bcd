// Routines that scatter many small moving primitives: spiralling particle
// sprites, rising ghosts and bats, and a field of stone and ice shards.

#include <array>
#include <cstddef>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/RoutineKit.h"
#include "effect/script/SpriteScriptSupport.h"

namespace {

// The spiralling particles: primitive 8 with the pale particle sprite, one
// per roll, living 60 frames.
constexpr int32_t kBurstSpiralPrim = 8;
constexpr int32_t kBurstSpiralLife = 60;
constexpr std::array<float, 3> kBurstRolls{-90.0f, 0.0f, 90.0f};
constexpr int32_t kBurstTrailCount = 7;
constexpr int32_t kBurstLastFrame = 4;

// The ghosts and bats: primitive 84, one per frame up to frame 9.
constexpr int32_t kBurstRisingPrim = 84;
constexpr int32_t kBurstRisingFrames = 10;
constexpr int32_t kBurstRisingRenderBit = 0x200;

// The shard field: primitive 117 on a 5 x 5 grid of offsets 5 units apart,
// four shards per point (two of stone, two of ice).
constexpr int32_t kBurstShardPrim = 117;
constexpr int32_t kBurstShardLife = 250;
constexpr std::array<int32_t, 5> kBurstShardOffsets{-10, -5, 0, 5, 10};
constexpr int32_t kBurstShardsPerPoint = 4;

// A spiralling particle is the same once its start offset, distance and
// heading are set: it spirals along its heading with the given roll.
void StartBurstSpiral(CEffectPrim& prim, float roll) {
    const auto life = static_cast<float>(prim.m_lifeTime);
    prim.m_yaw = -prim.m_rotation;
    prim.m_speed = prim.m_radius / life * 2.0f;
    prim.m_riseSpeed = 2.0f;
    prim.m_riseAccel = prim.m_riseSpeed / life * -2.0f;
    prim.m_pitchSpeed = -2.0f;
    prim.m_pitchAccel = prim.m_pitchSpeed / life * -2.0f;
    prim.m_roll = roll;
    routinekit::SetYaw(prim, prim.m_yaw);
    // The circle turns about the heading, starting on it.
    prim.m_axis = prim.m_matrix.TransformPoint(C3dVector{0.0f, 0.0f, 1.0f});
    prim.m_drift = prim.m_axis;
}

void FinishBurstSpiral(CEffectPrim& prim) {
    spritescript::SetSprite(prim, "particle1");
    prim.m_trailCount = kBurstTrailCount;
    prim.FillTrail();
}

// The colour of SpiralBurst by kind: green-tinted, light grey or dark grey.
void ColourBurstSpiral(CEffectPrim& prim, int32_t kind) {
    if (kind == 0) {
        prim.m_red = RandomBelow(81) + 160;
        prim.m_green = 255;
        prim.m_blue = RandomBelow(81) + 160;
        return;
    }
    const int32_t grey = kind == 1 ? RandomBelow(55) + 200 : RandomBelow(100) + 20;
    prim.m_red = grey;
    prim.m_green = grey;
    prim.m_blue = grey;
}

}  // namespace

// Three particles spiral out from between the effect and its target and
// away from the target.
void CMorEffect::SpiralBurstFromTarget() {
    if (m_stateCnt != 0) return;
    for (const float roll : kBurstRolls) {
        CEffectPrim* prim = routinekit::LaunchAtEffect(*this, kBurstSpiralPrim);
        if (prim == nullptr) return;
        prim->m_lifeTime = kBurstSpiralLife;
        // Carried 10 units above the target's ground point.
        prim->m_relPos = C3dVector{m_param.x - m_pos.x, -10.0f, m_param.z - m_pos.z};
        prim->m_radius = prim->GetDistanceTo((m_pos.x + m_param.x) / 2.0f, (m_pos.z + m_param.z) / 2.0f);
        prim->SetDirFromPos(2.0f * m_pos.x - m_param.x, 2.0f * m_pos.z - m_param.z);
        StartBurstSpiral(*prim, roll);
        prim->m_red = RandomBelow(81) + 160;
        prim->m_green = RandomBelow(81) + 160;
        prim->m_blue = 255;
        prim->m_scale = static_cast<float>(RandomBelow(6)) * 0.1f + 1.5f;
        FinishBurstSpiral(*prim);
    }
}

// Three particles on each of the first five frames spiral up from above the
// effect in a slightly random direction; kind 0 green-tinted, 1 light grey,
// 2 dark grey.
void CMorEffect::SpiralBurst(int32_t kind) {
    if (kind < 0 || kind > 2 || m_stateCnt > kBurstLastFrame) return;
    for (const float roll : kBurstRolls) {
        CEffectPrim* prim = routinekit::LaunchAtEffect(*this, kBurstSpiralPrim);
        if (prim == nullptr) return;
        prim->m_lifeTime = kBurstSpiralLife;
        prim->m_relPos = C3dVector{0.0f, -10.0f, 0.0f};
        prim->m_radius = prim->GetDistanceTo(m_pos.x, m_pos.z);
        const auto offsetZ = static_cast<float>(RandomBelow(7) - 3);
        const auto offsetX = static_cast<float>(RandomBelow(7) - 3);
        // With both offsets 0 the point is the particle's own: its heading stays.
        prim->SetDirFromPos(m_pos.x + offsetX, m_pos.z + offsetZ);
        StartBurstSpiral(*prim, roll);
        ColourBurstSpiral(*prim, kind);
        prim->m_scale = static_cast<float>(RandomBelow(6)) * 0.1f + 1.0f;
        FinishBurstSpiral(*prim);
    }
}

// A ghost (kind 0) or bat (kinds 1 and 2) sprite rises from the master on
// each of the first ten frames; kind 2's first bat flies highest.
void CMorEffect::GhostsAndBats(int32_t kind) {
    RefreshFromOwner();
    if (kind < 0 || kind > 2 || m_stateCnt < 0 || m_stateCnt >= kBurstRisingFrames) return;
    CEffectPrim* prim = routinekit::LaunchAtEffect(*this, kBurstRisingPrim);
    if (prim == nullptr) return;
    prim->m_lifeTime = m_duration;
    PrimLayer& layer = prim->m_layer[0];
    layer.frame = 0;
    layer.state = 1;
    prim->m_scale = 1.5f;
    layer.point[0] = m_pos;
    layer.angle = 0;
    layer.word = 0;
    const auto rise = static_cast<float>((kBurstRisingFrames - m_stateCnt) * 3);
    if (kind == 2) {
        layer.bytes[0] = 2;
        layer.values[1] = m_stateCnt == 0 ? 250.0f : rise;
    } else {
        layer.bytes[0] = 1;
        layer.values[1] = rise;
    }
    layer.bytes[2] = static_cast<uint8_t>(kind);
    layer.fvalue = 16.0f;
    layer.size = 4.0f;
    prim->m_alpha = 0.0f;
    spritescript::SetSprite(*prim, kind == 0 ? "유령" : "박쥐");
    prim->m_animDelay = 2;
    prim->m_renderFlags |= kBurstRisingRenderBit;
    prim->SetAction(0, 0, 1);
    prim->FillTrail();
    for (size_t other = 1; other < prim->m_layer.size(); ++other) prim->m_layer[other].state = 0;
}

// A hundred stone and ice shards burst from the ground around the effect
// with a shake of the camera.
void CMorEffect::StoneAndIceShards() {
    if (m_stateCnt != 0) return;
    ShakeView();
    for (const int32_t z : kBurstShardOffsets) {
        for (const int32_t x : kBurstShardOffsets) {
            for (int32_t shard = 0; shard < kBurstShardsPerPoint; ++shard) {
                CEffectPrim* prim = routinekit::LaunchAtEffect(*this, kBurstShardPrim);
                if (prim == nullptr) return;
                prim->m_flags = 1;
                prim->m_relPos = C3dVector{static_cast<float>(x), 10.0f, static_cast<float>(z)};
                prim->m_lifeTime = kBurstShardLife;
                prim->m_scale = static_cast<float>(RandomBelow(50) + 300) / 100.0f;
                prim->m_height = 18.0f;
                prim->m_yaw = static_cast<float>(RandomBelow(360));
                prim->m_pitch = static_cast<float>(RandomBelow(40) + 60);
                prim->m_matrix.MakeRotateX(DegToRad(TruncateScriptValue(prim->m_pitch)));
                prim->m_matrix.AppendRotateY(DegToRad(TruncateScriptValue(prim->m_yaw)));
                prim->m_matrix2 = prim->m_matrix;
                prim->m_speed = 1.0f;
                prim->m_speedAccel = 0.01f;
                prim->m_alpha = 20.0f;
                prim->m_period = 15;
                prim->m_changeFrame = 12;
                prim->m_chgSpeed = -1.2f;
                prim->m_chgSpeedAccel = 0.0f;
                prim->m_fadeOutFrame = prim->m_lifeTime - 10;
                prim->AddTexture(shard < 2 ? "effect\\stone.bmp" : "effect\\ice.tga");
            }
        }
    }
}
