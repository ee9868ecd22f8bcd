// Rings, columns and lightning: shock rings with arc columns on the ground,
// rings with circling motes, a water bolt and its splash, ice shards, thunder
// shots and orbs, and the routines that only play the effect's clip.

#include <cstdint>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "actor/CAbleToMakeEffect.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/RoutineKit.h"
#include "world/CView.h"

namespace {

constexpr const char* kRclParticleSpr = "이팩트\\particle1.spr";
constexpr const char* kRclParticleAct = "이팩트\\particle1.act";
constexpr int32_t kRclOwnerMsgArcSwirlEnd = 63;

// The clip step these routines answer with.
bool RclStepClip(CMorEffect& effect) { return effect.PlayClip(0.0f, -80.0f, 0.0f); }

// `value` spread over `frames` frames; 0 for a primitive that lives no frame,
// so a zero duration never puts an infinite speed into a primitive.
float RclPerFrame(float value, int32_t frames) {
    return frames != 0 ? value / static_cast<float>(frames) : 0.0f;
}

void RclAddRenderBits(CEffectPrim& prim, uint32_t bits) {
    prim.m_renderFlags = static_cast<int32_t>(static_cast<uint32_t>(prim.m_renderFlags) | bits);
}

// A primitive at the effect that lives `life` frames, as the effect's last.
CEffectPrim* RclLaunch(CMorEffect& effect, int32_t primId, int32_t life) {
    CEffectPrim* prim = routinekit::LaunchAtEffect(effect, primId);
    if (prim != nullptr) prim->m_lifeTime = life;
    return prim;
}

// A mote of particle1 circling the owner at `radius` along heading m_yaw.
void RclPlaceMote(CEffectPrim& mote) {
    routinekit::SetYaw(mote, mote.m_yaw);
    mote.m_relPos = mote.m_matrix.TransformPoint(C3dVector{0.0f, 0.0f, mote.m_radius});
    mote.m_fadeOutFrame = mote.m_lifeTime - mote.m_lifeTime / 3;
    mote.SetSprRes(kRclParticleSpr);
    mote.SetActRes(kRclParticleAct);
    mote.FillTrail();
}

// The arc columns of the shock rings and the arc swirl: a random heading
// that turns and slows, a random arc step, fading in over ten frames and out
// over the last third. The caller sets height and height speed.
void RclSetArcColumn(CEffectPrim& arc) {
    arc.m_yaw = routinekit::RandomFloat(360);
    arc.m_yawSpeed = static_cast<float>(RandomBelow(60) + 10) / 10.0f;
    arc.m_yawAccel = arc.m_yawSpeed / static_cast<float>(arc.m_lifeTime) / -1.5f;
    arc.m_segAngle = static_cast<float>(RandomBelow(25) + 5) / 10.0f;
}

void RclFadeArcColumn(CEffectPrim& arc, float maxAlpha) {
    arc.m_alpha = 0.0f;
    arc.m_alphaMax = maxAlpha;
    arc.m_alphaSpeed = maxAlpha / 10.0f;
    arc.m_fadeOutFrame = arc.m_lifeTime - arc.m_lifeTime / 3;
    arc.AddTexture("EFFECT\\alpha_center.tga");
}

// Aims a flying primitive at the target point: it faces it and covers the
// distance in its lifetime.
void RclAimAtTarget(CMorEffect& effect, CEffectPrim& prim) {
    prim.SetDirFromPos(effect.m_param.x, effect.m_param.z);
    prim.m_yaw = -prim.m_rotation;
    prim.m_rotation = 180.0f - prim.m_rotation;
    if (prim.m_rotation < 0.0f) prim.m_rotation += 360.0f;
    prim.m_speed =
        -(prim.GetDistanceTo(effect.m_param.x, effect.m_param.z) / static_cast<float>(prim.m_lifeTime));
    routinekit::SetYaw(prim, prim.m_yaw);
}

// The splash ring of the water splash: a flat blue ring that grows and slows.
void RclLaunchSplashRing(CMorEffect& effect, int32_t life) {
    CEffectPrim* ring = RclLaunch(effect, 12, life);
    if (ring == nullptr) return;
    RclAddRenderBits(*ring, 0x200);
    ring->m_pitch = 90.0f;
    ring->m_radiusSpeed = 1.75f;
    ring->m_radiusAccel = 1.75f / static_cast<float>(life) * -0.5f;
    ring->m_baseRadius = 12.0f;
    ring->m_alpha = 0.0f;
    ring->m_alphaSpeed = ring->m_alphaMax / 15.0f;
    ring->m_fadeOutFrame = 10;
    ring->FillTrail();
    ring->AddTexture("effect\\ring_blue.tga");
}

}  // namespace

// A yellow ring every 20 frames and a mote circling the owner every second frame.
void CMorEffect::YellowRingMotes() {
    if (m_stateCnt % 20 == 0) {
        if (CEffectPrim* ring = RclLaunch(*this, 12, m_duration)) {
            RclAddRenderBits(*ring, 0x200);
            ring->m_radius = 2.0f;
            ring->m_segAngle = 22.5f;
            ring->m_baseRadius = 10.0f;
            ring->m_pitch = 90.0f;
            ring->m_matrix.MakeRotateX(ring->m_pitch / 180.0f * 3.141592f);
            ring->m_radiusSpeed = 1.25f;
            ring->m_radiusAccel = RclPerFrame(1.25f, ring->m_lifeTime) * -0.5f;
            ring->m_alpha = 200.0f;
            ring->m_fadeOutFrame = ring->m_lifeTime - ring->m_lifeTime / 2;
            ring->FillTrail();
            ring->AddTexture("EFFECT\\RING_YELLOW.TGA");
        }
    }
    if (m_stateCnt % 2 == 0) {
        const int32_t big = RandomBelow(200) / 100;
        if (CEffectPrim* mote = RclLaunch(*this, 7, 40)) {
            mote->m_radius = static_cast<float>(big) * 0.7f + 1.0f;
            mote->m_yaw = routinekit::RandomFloat(360);
            mote->m_yawSpeed = static_cast<float>(big * 3 + 3);
            mote->m_riseSpeed = static_cast<float>(60 - RandomBelow(240)) / 100.0f;
            mote->m_riseAccel = mote->m_riseSpeed / 40.0f * -0.5f;
            mote->m_scale = 0.2f;
            RclPlaceMote(*mote);
        }
    }
}

// Nothing but the clip.
bool CMorEffect::PlayClipOnly() { return RclStepClip(*this); }

// A blue glow with five shrinking blue rings and slow motes, every 145 frames.
void CMorEffect::BlueRingPulse() {
    if (m_stateCnt == 145) m_stateCnt = 0;
    if (m_stateCnt == 0) {
        routinekit::LaunchGroundGlow(*this, 158, 1.0f);
    }
    if (m_stateCnt % 28 == 0 && m_stateCnt < 117) {
        if (CEffectPrim* ring = RclLaunch(*this, 12, 80)) {
            ring->m_baseRadius = 4.0f;
            ring->m_pitch = 90.0f;
            ring->m_relPos.y = -1.0f;
            ring->m_matrix.MakeRotateX(DegToRad(90));
            ring->m_radius = 14.0f;
            ring->m_radiusSpeed = -0.15f;
            ring->m_alpha = 5.0f;
            ring->m_alphaMax = 200.0f;
            ring->m_alphaSpeed = 10.0f;
            // A key is listed but no key flag is set: the ring does not use it.
            ring->m_keyFrame.push_back(20.0f);
            ring->m_keyValueA.push_back(0.0f);
            ring->m_fadeOutFrame = ring->m_lifeTime - ring->m_lifeTime / 5;
            ring->FillTrail();
            ring->AddTexture("effect\\ring_blue.tga");
        }
    }
    if (m_stateCnt % 10 == 0) {
        const int32_t big = RandomBelow(200) / 100;
        if (CEffectPrim* mote = RclLaunch(*this, 7, 130)) {
            mote->m_radius = static_cast<float>(big) * 0.75f + 5.0f;
            mote->m_radiusSpeed = 0.0005f;
            mote->m_yaw = routinekit::RandomFloat(360);
            (void)RandomBelow(360);  // drawn and not used
            mote->m_yawSpeed = 2.0f;
            mote->m_riseSpeed = -0.2f;
            mote->m_riseAccel = mote->m_riseSpeed / 130.0f / -1.5f;
            // The whole-number tenth is always 0: every mote has scale 0.7.
            mote->m_scale = static_cast<float>(RandomBelow(10) / 10) + 0.7f;
            RclPlaceMote(*mote);
        }
    }
}

// A shock ring closing in with arc columns, the bash sound, then a band
// spreading on the ground.
void CMorEffect::ShockRings() {
    if (m_stateCnt == 37) PlayScriptSound("effect\\EF_Bash.wav");
    routinekit::ProjectOwnerToScreen(*this);
    if (m_stateCnt == 0) {
        if (CEffectPrim* ring = RclLaunch(*this, 4, 20)) {
            ring->m_radius = 370.0f;
            ring->m_radiusSpeed = -(ring->m_radius / 20.0f);
            ring->m_flags |= 0x1;
            ring->m_relPos.y = -40.0f;
            ring->m_alpha = 0.0f;
            ring->m_alphaMax = 130.0f;
            ring->m_alphaSpeed = ring->m_alphaMax / 6.0f;
            ring->m_fadeOutFrame = ring->m_lifeTime - 10;
            ring->AddTexture("effect\\alpha_down.tga");
        }
        for (int32_t i = 0; i < 5; ++i) {
            CEffectPrim* arc = RclLaunch(*this, 3, 20);
            if (arc == nullptr) continue;
            arc->m_period = -1;
            if (m_owner != nullptr) {
                arc->m_velocity.x = m_owner->m_pos.x;
                arc->m_velocity.y = m_owner->m_pos.z;
            }
            arc->m_relPos.y = -40.0f;
            RclSetArcColumn(*arc);
            arc->m_height = static_cast<float>(RandomBelow(30) + 350);
            arc->m_heightSpeed = static_cast<float>(RandomBelow(30) + 150) / -10.0f;
            RclFadeArcColumn(*arc, 150.0f);
        }
    }
    RefreshFromOwner();
    if (m_stateCnt == 50) {
        if (CEffectPrim* band = RclLaunch(*this, 15, 30)) {
            band->m_roll = 90.0f;
            band->m_widthSpeed = 1.5f;
            band->m_heightSpeed = 1.5f;
            band->m_relPos.y = -7.0f;
            band->m_widthAccel = band->m_widthSpeed / 10.0f;
            band->m_heightAccel = band->m_heightSpeed / 10.0f;
            band->m_alpha = 150.0f;
            band->m_fadeOutFrame = band->m_lifeTime - 10;
            band->m_changeFrame = 15;
            band->m_chgWidthSpeed = 0.5f;
            band->m_chgWidthAccel = -1.0f / 30.0f;
            band->m_chgHeightSpeed = 0.5f;
            band->m_chgHeightAccel = -1.0f / 30.0f;
            band->FillTrail();
            band->AddTexture("effect\\ring_liner.tga");
        }
    }
}

// The storm gust: its sound, ice shards on four frames (not in the
// minimal-effect mode) and the clip, whose result it returns.
bool CMorEffect::IceShardStorm() {
    if (m_stateCnt == 0) PlayScriptSound("effect\\wizard_stormgust.wav");
    const int32_t f = m_stateCnt;
    if (!IsMinimalEffect() && f % 29 == 0 && f >= 31 && f <= 150) {
        for (int32_t i = 0; i < 2; ++i) {
            const int32_t heading = RandomBelow(360);
            const float distance = static_cast<float>(RandomBelow(25) + 3);
            CEffectPrim* shard = RclLaunch(*this, 9, 215 - f);
            if (shard == nullptr) continue;
            shard->m_flags |= 0x1;
            const int32_t a = RandomBelow(360);
            shard->m_relPos = C3dVector{SinDeg(a) * distance, 20.0f, -(CosDeg(a) * distance)};
            shard->m_scale = static_cast<float>(RandomBelow(100) + 400) / 100.0f;
            shard->m_height = 20.0f;
            shard->m_yaw = static_cast<float>(heading);
            shard->m_pitch = 100.0f;
            shard->m_matrix.MakeRotateX(DegToRad(TruncateScriptValue(shard->m_pitch)));
            shard->m_matrix.AppendRotateY(DegToRad(TruncateScriptValue(shard->m_yaw)));
            shard->m_matrix2 = shard->m_matrix;
            shard->m_speed = 1.5f;
            shard->m_speedAccel = 0.0f;
            shard->m_alpha = 250.0f;
            shard->m_period = 3;
            shard->m_fadeOutFrame = shard->m_lifeTime - 10;
            shard->AddTexture("effect\\ice.tga");
        }
    }
    return RclStepClip(*this);
}

// A thunder core and a crackling ball that fly to the target point in 20 frames.
void CMorEffect::ThunderShot() {
    if (m_stateCnt != 0) return;
    PlayScriptSound("effect\\hunter_shockwavetrap.wav");
    if (CEffectPrim* core = RclLaunch(*this, 15, 20)) {
        core->m_flags |= 0x40 | 0x400;
        RclAddRenderBits(*core, 0x2);
        core->m_width = 3.5f;
        core->m_height = 3.5f;
        RclAimAtTarget(*this, *core);
        core->m_relPos.y = -5.0f;
        core->m_alpha = 170.0f;
        core->AddTexture("effect\\thunder_center.bmp");
    }
    if (CEffectPrim* ball = RclLaunch(*this, 15, 20)) {
        ball->m_flags = 0x40 | 0x400;
        RclAddRenderBits(*ball, 0x2);
        ball->m_animLoop = 1;
        ball->m_width = 4.5f;
        ball->m_height = 4.5f;
        RclAimAtTarget(*this, *ball);
        ball->m_relPos.y = -5.0f;
        ball->m_animDelay = 1;
        routinekit::AddTextures(*ball, {"effect\\thunder_ball_a.bmp", "effect\\thunder_ball_b.bmp",
                                        "effect\\thunder_ball_c.bmp", "effect\\thunder_ball_d.bmp",
                                        "effect\\thunder_ball_e.bmp", "effect\\thunder_ball_f.bmp"});
    }
}

// A flash every 20 frames and, from frame 10, a crackling orb on the owner;
// `flag` 1 takes the second set of textures.
void CMorEffect::ThunderOrb(int32_t flag) {
    RefreshFromOwner();
    if (m_stateCnt % 20 == 0) {
        if (CEffectPrim* flash = RclLaunch(*this, 15, 10)) {
            flash->m_flags |= 0x40;
            RclAddRenderBits(*flash, 0x2 | 0x200);
            flash->m_relPos.y = -5.0f;
            flash->m_widthSpeed = 2.5f;
            flash->m_heightSpeed = 2.5f;
            flash->m_changeFrame = 10;
            flash->m_chgWidthSpeed = 0.0f;
            flash->m_chgHeightSpeed = 0.0f;
            flash->m_chgWidthAccel = 0.0f;
            flash->m_chgHeightAccel = 0.0f;
            flash->m_fadeOutFrame = 1;
            flash->AddTexture(flag == 0 ? "effect\\thunder_pang.bmp" : "effect\\pokjuk_d.bmp");
        }
    }
    if (m_stateCnt == 10) {
        if (CEffectPrim* orb = RclLaunch(*this, 15, 300)) {
            orb->m_flags |= 0x40;
            RclAddRenderBits(*orb, 0x200 | 0x2);
            orb->m_relPos.y = -5.0f;
            orb->m_animLoop = 1;
            orb->m_width = 7.5f;
            orb->m_height = 7.5f;
            orb->m_animDelay = 1;
            if (flag == 0) {
                routinekit::AddTextures(
                    *orb, {"effect\\thunder_plazma_blast_a.bmp", "effect\\thunder_plazma_blast_b.bmp",
                           "effect\\thunder_ball_d.bmp", "effect\\thunder_ball_e.bmp",
                           "effect\\thunder_ball_f.bmp"});
            } else {
                routinekit::AddTextures(
                    *orb, {"effect\\twirl_soft.bmp", "effect\\thunder_ball_b.bmp", "effect\\twirl_soft.bmp",
                           "effect\\thunder_ball_c.bmp", "effect\\twirl_soft.bmp"});
            }
        }
    }
}

// A water ball spiralling to the target point with a trail of twelve copies.
void CMorEffect::WaterBolt() {
    if (m_stateCnt != 0) return;
    PlayScriptSound("effect\\wizard_waterball_chulung.wav");
    CEffectPrim* ball = RclLaunch(*this, 8, 40);
    if (ball == nullptr) return;
    ball->SetSprRes("이팩트\\Waterball.spr");
    ball->SetActRes("이팩트\\Waterball.act");
    routinekit::AimArcingBolt(*ball, m_param, 0.0f);
    ball->m_drift = ball->m_matrix.TransformPoint(C3dVector{0.0f, 0.0f, 1.0f});
    ball->m_axis = ball->m_drift;
    ball->m_scale = 0.75f;
    ball->m_trailCount = 12;
    ball->FillTrail();
}

// The quicken sound; the effect lasts until it is ended from outside. The
// clip result is returned.
bool CMorEffect::QuickenSound() {
    if (m_stateCnt == 0) {
        m_duration = 9999;
        PlayScriptSound("effect\\knight_twohandquicken.wav");
    }
    return RclStepClip(*this);
}

// Twenty arc columns swirling up from the owner; at frame 35 the owner is told.
void CMorEffect::ArcSwirl() {
    routinekit::ProjectOwnerToScreen(*this);
    if (m_stateCnt == 0) {
        for (int32_t i = 0; i < 20; ++i) {
            CEffectPrim* arc = RclLaunch(*this, 3, 40);
            if (arc == nullptr) continue;
            arc->m_relPos.y = -40.0f;
            RclSetArcColumn(*arc);
            arc->m_height = static_cast<float>(RandomBelow(40) + 20);
            arc->m_heightSpeed = static_cast<float>(RandomBelow(30) + 20) / 10.0f;
            RclFadeArcColumn(*arc, 200.0f);
        }
    }
    if (m_stateCnt == 35 && m_owner != nullptr)
        m_owner->SendMsg(nullptr, kRclOwnerMsgArcSwirlEnd, 0, 0, 0, 0);
}

// The splash of the water ball: two blue rings and an ice ripple.
void CMorEffect::WaterSplashRings() {
    if (m_stateCnt != 0) return;
    PlayListenerSound("effect\\wizard_waterball_chulung.wav");
    RclLaunchSplashRing(*this, 30);
    if (CEffectPrim* ripple = RclLaunch(*this, 14, 30)) {
        ripple->m_radiusSpeed = 1.15f;
        ripple->m_radiusAccel = 1.15f / 30.0f * -0.5f;
        ripple->m_yawSpeed = 3.0f;
        ripple->m_alpha = 0.0f;
        ripple->m_alphaSpeed = ripple->m_alphaMax / 15.0f;
        ripple->m_fadeOutFrame = 10;
        ripple->AddTexture("effect\\ice.tga");
    }
    RclLaunchSplashRing(*this, 20);
}
