// Spike effects: shards of ice or stone (primitive 9) that rise out of the
// ground along a tilted axis and sink again.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "3dlib/C3dMath.h"
#include "actor/CAbleToMakeEffect.h"
#include "actor/CameraAngles.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/EffectLookups.h"
#include "effect/prim/CEffectPrim.h"
#include "framework/CSoundMgr.h"
#include "world/LiveGameModeLink.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kSpikePrimId = 9;
constexpr const char* kIceTexture = "effect\\ice.tga";
constexpr const char* kStoneTexture = "effect\\stone.bmp";
// The flag bit that makes a spike rise along its axis; 2 adds the change frame.
constexpr uint32_t kSpikeRiseFlag = 1;
constexpr uint32_t kSpikeChangeFlag = 2;
// Layer 0's first byte value that draws a spike with a bluish additive glow.
constexpr uint8_t kSpikeBlueGlowByte = 3;
// A trail walker stops when it is this close to its target on the ground.
constexpr float kSpikeArrivalDistance = 2.5f;

void ShakeSpikeView(intptr_t value) { SendLiveGameModeMsg(GameModeMsgIds::kMsgCameraShake, value, 0, 0); }

// A point at radius r around the whole-degree angle b, at height y.
C3dVector SpikeScatter(float radius, int32_t angle, float y) {
    // Angle 0 gives (0, y, -radius) and angle 90 gives (radius, y, 0).
    return C3dVector{SinDeg(angle) * radius, y, -CosDeg(angle) * radius};
}

// A random scatter: the angle is drawn after the radius.
C3dVector SpikeRandomScatter(float radius, float y) { return SpikeScatter(radius, RandomBelow(360), y); }

// Tilts the spike by m_pitch about X, then turns it by m_yaw about Y.
void OrientSpike(CEffectPrim& spike) {
    // Pitch and yaw must be set before this call, as the matrices are not updated when those
    // fields change later. The tilt comes first, so that the yaw then swings the leaning spike
    // round the vertical; the other order would lean them all the same way. Fractions of a degree
    // are dropped.
    spike.m_matrix.MakeRotateX(DegToRad(static_cast<int32_t>(spike.m_pitch)));
    spike.m_matrix.AppendRotateY(DegToRad(static_cast<int32_t>(spike.m_yaw)));
    spike.m_matrix2 = spike.m_matrix;
}

// A spike that rises at `speed` and slows to sink back by the end of `span` frames.
void SetSpikeRiseAndSink(CEffectPrim& spike, float speed, int32_t span) {
    spike.m_speed = speed;
    // Speed 3 over 40 frames gives -0.15 a frame: the speed is 0 at frame 20 and -3 at frame 40,
    // so the fall mirrors the rise.
    spike.m_speedAccel = -2.0f * speed / static_cast<float>(span);
}

// The shard of the ice trails and the frost burst: life 40, rising and sinking.
CEffectPrim* LaunchShard(CMorEffect& effect) {
    // Place, size, angles and texture are left to the caller, which must also call OrientSpike
    // once the angles are in.
    CEffectPrim* spike = effect.LaunchPrim(kSpikePrimId, 0.0f, 0.0f, 0.0f);
    effect.m_lastPrim = spike;
    if (spike == nullptr) return nullptr;
    spike->m_lifeTime = 40;
    spike->m_flags |= kSpikeRiseFlag;
    spike->m_fadeOutFrame = spike->m_lifeTime - 10;
    SetSpikeRiseAndSink(*spike, 3.0f, spike->m_lifeTime);
    return spike;
}

// The turn of the trail walkers: the effect faces its target point, and the
// result is the rotation about Y by minus that facing.
C3dMatrix FaceSpikeTarget(CMorEffect& effect) {
    // With the target straight at the effect's own place there is no direction to take, so the
    // previous m_dirAngle stays in use.
    if (effect.m_param.x != effect.m_pos.x || effect.m_param.z != effect.m_pos.z) {
        effect.m_dirAngle = AngleBetween(effect.m_pos.x, effect.m_pos.z, effect.m_param.x, effect.m_param.z);
    }
    C3dMatrix turn;
    // Degrees to radians by hand, keeping the fraction that OrientSpike would cut off.
    turn.MakeRotateY(-effect.m_dirAngle / 180.0f * kPi);
    return turn;
}

// Whether the walker (m_pos + m_param3) is within the arrival distance of the target on the ground.
bool SpikeWalkerArrived(const CMorEffect& effect) {
    // m_param3 is an offset from m_pos, so the two are added to get the walker's place; height
    // plays no part in the distance.
    const float dx = effect.m_param.x - (effect.m_pos.x + effect.m_param3.x);
    const float dz = effect.m_param.z - (effect.m_pos.z + effect.m_param3.z);
    return std::sqrt(dx * dx + dz * dz) <= kSpikeArrivalDistance;
}

}  // namespace

void CMorEffect::FrostBurst() {
    // The burst is launched whole on frame 0; later calls do nothing.
    if (m_stateCnt != 0) return;
    PlayScriptSound("effect\\EF_FrostDiver2.wav");
    for (int32_t i = 0; i < 8; ++i) {
        CEffectPrim* spike = LaunchShard(*this);
        // A failed launch costs one shard; the loop still tries the rest.
        if (spike == nullptr) continue;
        // The radius is 0.1 to 0.4, so the shards share nearly one root and spread through their
        // tilt and yaw.
        spike->m_relPos = SpikeRandomScatter(static_cast<float>(RandomBelow(4) + 1) / 10.0f, 30.0f);
        spike->m_scale = static_cast<float>(RandomBelow(250) + 100) / 100.0f;
        spike->m_height = static_cast<float>(RandomBelow(100) + 200) / 10.0f;
        spike->m_yaw = static_cast<float>(RandomBelow(360));
        // 80 to 99 degrees: values past 90 lean the shard over to the other side.
        spike->m_pitch = static_cast<float>(80 + RandomBelow(20));
        spike->m_period = 20;
        spike->m_alpha = 200.0f;
        OrientSpike(*spike);
        spike->AddTexture(kIceTexture);
    }
}

void CMorEffect::IceWall() {
    if (m_stateCnt != 0) return;
    PlayScriptSound("effect\\wizard_icewall.wav");
    // Set before the loop because the spikes copy m_duration as their lifetime.
    m_duration = 9999;
    // Three spikes, for i of -2, 0 and 2.
    for (int32_t i = -2; i <= 2; i += 2) {
        CEffectPrim* spike = LaunchPrim(kSpikePrimId, 0.0f, 0.0f, 0.0f);
        m_lastPrim = spike;
        if (spike == nullptr) continue;
        spike->m_lifeTime = m_duration;
        spike->m_flags |= kSpikeRiseFlag;
        const int32_t angle = RandomBelow(360);
        // Only z varies: the middle spike stays at the centre, while at an angle of 60 the outer
        // two stand at 1 and -1.
        spike->m_relPos = C3dVector{0.0f, 30.0f, -static_cast<float>(i) * CosDeg(angle)};
        spike->m_scale = 2.5f;
        spike->m_height = static_cast<float>(RandomBelow(100) + 300) / 10.0f;
        spike->m_yaw = static_cast<float>(RandomBelow(360));
        spike->m_pitch = static_cast<float>(87 + RandomBelow(6));
        // The span is 40, not the spike's life; with 9999 frames the slowing would be a mere
        // 0.0006 a frame.
        SetSpikeRiseAndSink(*spike, 3.0f, 40);
        spike->m_period = 20;
        spike->m_alpha = 200.0f;
        spike->m_fadeOutFrame = spike->m_lifeTime - 10;
        OrientSpike(*spike);
        spike->AddTexture(kStoneTexture);
    }
}

void CMorEffect::EarthSpike(int32_t variant) {
    if (m_stateCnt != 0) return;
    const char* texture = kStoneTexture;
    // Variant 2 is ice with one of three numbered sounds, variant 0 is stone with its own sound,
    // and other variants are silent stone.
    if (variant == 2) {
        const std::string wave = "effect\\EF_IceArrow" + std::to_string(1 + RandomBelow(3)) + ".wav";
        PlayScriptSound(wave.c_str());
        texture = kIceTexture;
    } else if (variant == 0) {
        PlayScriptSound("effect\\wizard_earthspike.wav");
    }
    ShakeSpikeView(1);
    if (GetLiveScene() != nullptr) {
        float sideways = 1.0f;
        float distance = 0.24f;
        float latitude = 0.2f;
        // The message carries the addresses of these locals, which are valid only until the block
        // ends, so a receiver must not keep them.
        SendLiveGameModeMsg(GameModeMsgIds::kMsgCameraShakeValues, reinterpret_cast<intptr_t>(&sideways),
                            reinterpret_cast<intptr_t>(&distance), reinterpret_cast<intptr_t>(&latitude));
    }

    CEffectPrim* centre = LaunchPrim(kSpikePrimId, 0.0f, 0.0f, 0.0f);
    m_lastPrim = centre;
    if (centre != nullptr) {
        centre->m_lifeTime = 240;
        // Replaces the launch flags, whereas the surrounding spikes below add theirs with OR.
        centre->m_flags = kSpikeRiseFlag | kSpikeChangeFlag;
        centre->m_relPos = C3dVector{0.0f, 10.0f, 0.0f};
        centre->m_scale = static_cast<float>(RandomBelow(50) + 300) / 100.0f;
        centre->m_height = 18.0f;
        centre->m_yaw = static_cast<float>(RandomBelow(360));
        centre->m_pitch = static_cast<float>(80 + RandomBelow(20));
        centre->m_speed = 1.0f;
        centre->m_speedAccel = 0.01f;
        centre->m_alpha = 250.0f;
        centre->m_period = 15;
        centre->m_changeFrame = 12;
        // The opposite sign to the rise speed of 1, so the change turns the spike back along its
        // axis.
        centre->m_chgSpeed = -1.2f;
        centre->m_chgSpeedAccel = 0.0f;
        centre->m_fadeOutFrame = centre->m_lifeTime - 10;
        OrientSpike(*centre);
        centre->AddTexture(texture);
    }

    for (int32_t k = 60; k <= 360; k += 60) {
        // Drawn before the launch, so this draw is made even when the spike cannot be made.
        const int32_t j = RandomBelow(k);
        CEffectPrim* spike = LaunchPrim(kSpikePrimId, 0.0f, 0.0f, 0.0f);
        m_lastPrim = spike;
        if (spike == nullptr) continue;
        spike->m_lifeTime = 240;
        spike->m_flags |= kSpikeRiseFlag;
        spike->m_relPos = SpikeRandomScatter(3.5f, 20.0f);
        spike->m_scale = static_cast<float>(RandomBelow(100) + 400) / 100.0f;
        spike->m_height = 20.0f;
        // The spread widens with k: 60 gives 0 to 59, 180 gives 120 to 299, and 360 would give 300
        // to 659 but is capped at 360. The cap first matters at k = 240.
        spike->m_yaw = static_cast<float>(std::min(k + j - 60, 360));
        spike->m_pitch = 100.0f;
        spike->m_speed = 1.5f;
        spike->m_speedAccel = 0.0f;
        spike->m_alpha = 250.0f;
        spike->m_period = 2;
        spike->m_fadeOutFrame = spike->m_lifeTime - 10;
        OrientSpike(*spike);
        spike->AddTexture(texture);
    }
}

void CMorEffect::IceTrail(int32_t variant) {
    // Any non-zero setting leaves out the whole trail, including the frame 0 set-up below.
    if (GetClientState().m_minEffect != 0) return;
    if (m_stateCnt == 0) {
        const C3dMatrix turn = FaceSpikeTarget(*this);
        // m_param2 serves twice: first as a lead of 5 units that moves the walker off the effect,
        // then as the step of 2 for each later call. With m_param3 at zero and a facing of 0, the
        // first spikes stand at z -5, -7 and -9.
        m_param2 = turn.TransformPoint(C3dVector{0.0f, 0.0f, 5.0f});
        m_param3 = m_param3 - m_param2;
        m_param2 = turn.TransformPoint(C3dVector{0.0f, 0.0f, 2.0f});
    }
    if (m_hitFlag != 0) return;
    // The flag is raised before the launch, so the arrival call still plants a last spike; the
    // check above stops the calls after it. The step of 2 is shorter than the 5 units across the
    // arrival zone, so a walker heading straight for the target does not step over it.
    if (SpikeWalkerArrived(*this)) m_hitFlag = 1;

    CEffectPrim* spike = LaunchShard(*this);
    if (spike != nullptr) {
        const float radius = static_cast<float>(RandomBelow(10) + 5) / 10.0f;
        // The random scatter is added to the walker's offset, so the spikes straggle around the
        // path.
        spike->m_relPos = SpikeRandomScatter(radius, 30.0f) + m_param3;
        spike->m_scale = static_cast<float>(RandomBelow(40) + 60) / 100.0f;
        spike->m_height = static_cast<float>(RandomBelow(30) + 150) / 10.0f;
        spike->m_yaw = static_cast<float>(RandomBelow(360));
        spike->m_pitch = static_cast<float>(75 + RandomBelow(30));
        spike->m_period = 20;
        spike->m_layer[0].bytes[0] = variant == 3 ? kSpikeBlueGlowByte : 0;
        OrientSpike(*spike);
        spike->AddTexture(kIceTexture);
    }
    // Moved after the launch, so that the first spike stands at the starting offset.
    m_param3 = m_param3 - m_param2;
}

void CMorEffect::FrostDiver() {
    if (m_stateCnt == 0) {
        PlayScriptSound("effect\\EF_FrostDiver.wav");
        const C3dMatrix turn = FaceSpikeTarget(*this);
        m_param2 = turn.TransformPoint(C3dVector{0.0f, 0.0f, 2.0f});
        // The walker starts one step ahead of the effect, with the same 2 units it then moves on
        // each call.
        m_param3 = m_param3 - m_param2;
    }
    if (m_hitFlag != 0) return;
    // The walker moves on every call until arrival but plants on every third frame, so the spikes
    // stand 6 units apart: with m_param3 at zero and a facing of 0, at z -2, -8 and -14. Arrival
    // is tested on those frames too.
    if (m_stateCnt % 3 == 0) {
        if (SpikeWalkerArrived(*this)) m_hitFlag = 1;
        CEffectPrim* spike = LaunchShard(*this);
        if (spike != nullptr) {
            // No scatter here, so the spikes form a straight line.
            spike->m_relPos = C3dVector{0.0f, 20.0f, 0.0f} + m_param3;
            spike->m_scale = static_cast<float>(RandomBelow(40) + 60) / 100.0f;
            spike->m_height = 10.0f;
            spike->m_yaw = static_cast<float>(RandomBelow(360));
            spike->m_pitch = static_cast<float>(75 + RandomBelow(30));
            spike->m_period = 6;
            OrientSpike(*spike);
            spike->AddTexture(kStoneTexture);
        }
    }
    m_param3 = m_param3 - m_param2;
}

void CMorEffect::StoneTrio() {
    if (m_stateCnt != 0) return;
    struct TrioSpike {
        C3dVector place;
        float yaw;
    };
    // Three places around the effect. The yaws are 120 degrees apart and, without the whole turns,
    // amount to 0, 240 and 120, so the spikes lean in three evenly spread directions.
    static const TrioSpike kTrio[] = {
        {{0.0f, 40.0f, -12.0f}, 720.0f}, {{12.0f, 40.0f, 6.0f}, 600.0f}, {{-12.0f, 40.0f, 6.0f}, 480.0f}};
    // Matches the lifetime given to the spikes below; change the two together.
    m_duration = 1000;
    for (const TrioSpike& trio : kTrio) {
        CEffectPrim* spike = LaunchPrim(kSpikePrimId, 0.0f, 0.0f, 0.0f);
        m_lastPrim = spike;
        if (spike == nullptr) continue;
        spike->m_lifeTime = 1000;
        spike->m_flags |= kSpikeRiseFlag;
        spike->m_renderFlags |= 0x200;
        spike->m_relPos = trio.place;
        spike->m_scale = 0.9f;
        spike->m_height = 25.0f;
        spike->m_yaw = trio.yaw;
        spike->m_pitch = 75.0f;
        spike->m_speed = 3.5f;
        spike->m_speedAccel = 0.001f;
        spike->m_period = 10;
        spike->m_fadeOutFrame = spike->m_lifeTime - 10;
        OrientSpike(*spike);
        spike->AddTexture(kStoneTexture);
    }
}

void CMorEffect::StoneField() {
    // Runs before the frame test, so the effect keeps following its owner on later calls and the
    // sound on frame 0 comes from the current place.
    if (m_owner != nullptr) m_pos = m_owner->m_pos;
    if (m_stateCnt != 0) return;
    PlayScriptSound("effect\\wizard_earthspike.wav");
    ShakeSpikeView(0);
    // Extends the duration once, as later frames return above, and must come before the loop,
    // which derives the lifetimes from it.
    m_duration += 50;
    // A grid of 5 by 5, so up to 25 spikes, 5 units apart and centred on the effect.
    for (int32_t z = -10; z <= 10; z += 5) {
        for (int32_t x = -10; x <= 10; x += 5) {
            CEffectPrim* spike = LaunchPrim(kSpikePrimId, 0.0f, 0.0f, 0.0f);
            m_lastPrim = spike;
            if (spike == nullptr) continue;
            spike->m_relPos = C3dVector{static_cast<float>(x), 10.0f, static_cast<float>(z)};
            // Staggered so that the field does not vanish at once: a duration of 150 gives lives
            // of 140 to 169 frames.
            spike->m_lifeTime = m_duration - 10 + RandomBelow(30);
            spike->m_flags = kSpikeRiseFlag | kSpikeChangeFlag;
            spike->m_scale = static_cast<float>(RandomBelow(50) + 300) / 100.0f;
            // 9.1 to 15.0, in steps of a tenth.
            spike->m_height = 9.0f + static_cast<float>(RandomBelow(60) + 1) / 10.0f;
            spike->m_yaw = static_cast<float>(RandomBelow(360));
            spike->m_pitch = static_cast<float>(80 + RandomBelow(20));
            spike->m_speed = 1.0f;
            spike->m_speedAccel = 0.01f;
            spike->m_changeFrame = 11;
            spike->m_chgSpeed = -1.2f;
            spike->m_chgSpeedAccel = 0.0f;
            spike->m_chgVelocity.y = -1.0f;
            spike->m_chgAccel.y = -0.01f;
            spike->m_period = 14;
            // Comes after yaw and pitch are drawn, since it builds the matrices from them.
            OrientSpike(*spike);
            spike->AddTexture(kStoneTexture);
        }
    }
}
