// Sprites that circle the caster, bolts that fly to the target point,
// sparks and ring bursts around the caster, screen sand, falling snow around
// the player and the column of status badges on the screen.

#include <algorithm>
#include <array>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "actor/CAbleToMakeEffect.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/RoutineKit.h"
#include "resource/C3dAttr.h"
#include "world/CView.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

constexpr const char* kOrbitSightSpr = "이팩트\\Sight.spr";
constexpr const char* kOrbitSightAct = "이팩트\\Sight.act";
constexpr const char* kOrbitShadowSpr = "Shadow.spr";
constexpr const char* kOrbitShadowAct = "Shadow.act";
// Shared by SoulBolts, when its flag is 0, and by RisingSpiral.
constexpr const char* kOrbitParticle1Spr = "이팩트\\particle1.spr";
constexpr const char* kOrbitParticle1Act = "이팩트\\particle1.act";

// Owner message: remove the owner's effect of the id in the first value.
constexpr int32_t kOrbitMsgRemoveEffect = 109;
// The circling fire sprites that effect 62 bursts outwards.
constexpr int32_t kOrbitSightEffectId = 22;

// A primitive of `primId` at the effect, kept as the effect's last one.
CEffectPrim* LaunchOrbitPrim(CMorEffect& effect, int32_t primId) {
    // Can return null. The routines here check the result, and in loops they go on with the next
    // piece instead of stopping.
    return routinekit::LaunchAtEffect(effect, primId);
}

void SetOrbitSprite(CEffectPrim& prim, const char* sprName, const char* actName) {
    prim.SetSprRes(sprName);
    prim.SetActRes(actName);
}

// `value` spread over `frames` frames; 0 for a lifetime without frames.
float OrbitPerFrame(float value, int32_t frames) {
    // Gives the per-frame speed that uses up `value` over a lifetime: 0.8 over 40 frames is 0.02.
    // The test avoids a division by zero when the lifetime comes from an effect duration of 0.
    return frames > 0 ? value / static_cast<float>(frames) : 0.0f;
}

// Returns whole numbers from 0 to bound - 1 as floats. Callers get fractions by dividing:
// (OrbitRandom(50) + 50) / 100 lies between 0.50 and 0.99.
float OrbitRandom(int32_t bound) { return static_cast<float>(RandomBelow(bound)); }

// Null without a world. Snowfall then leaves the effect where it is.
const CPlayer* OrbitPlayer() {
    const CWorld* world = LiveWorld();
    return world != nullptr ? world->GetPlayer() : nullptr;
}

// Soul bolts by the effect's level 1 to 7: how many, the roll step between
// them and the roll of bolt 0. Other levels launch none.
struct SoulBoltRow {
    // Also the number of the last bolt, because SoulBolts counts its bolts from 1.
    int32_t count;
    int32_t rollStep;
    // The first bolt launched is number 1, so its roll is already one step past this base: at
    // level 3 the rolls are 0, 90 and 180.
    int32_t rollBase;
};
constexpr std::array<SoulBoltRow, 7> kSoulBoltRows{
    {{1, 1, 0}, {2, 180, -90}, {3, 90, -90}, {4, 60, -90}, {5, 45, -90}, {6, 30, -90}, {7, 25, -90}}};

// One sight fire sprite of the burst and its shadow, both flying outwards
// along (s, 0, -c) from `radius` around the owner, launched on frame `frame`.
struct SightBurstRay {
    // Sine and cosine of one angle, so (s, 0, -c) has length 1 and can be scaled by the radius or
    // a speed.
    float s;
    float c;
    float radius;
    int32_t frame;
};

// Fills in what a fire sprite and its shadow have in common. Height, delay, scale and sprite are
// left to the caller.
void SetSightBurstFlight(CEffectPrim& prim, const SightBurstRay& ray) {
    const int32_t f = ray.frame;
    // Taking the launch frame off each frame count lines up the waves: the one from frame 0 lives
    // 85 frames and the one from frame 15 lives 70, so both run out at frame 85 of the effect. The
    // change and fade frames below follow the same rule.
    prim.m_lifeTime = 85 - f;
    prim.m_flags |= 0x400;
    prim.m_relPos.x = ray.radius * ray.s;
    prim.m_relPos.z = -(ray.radius * ray.c);
    prim.m_velocity = C3dVector{ray.s, 0.0f, -ray.c};
    // Later waves start fainter: 150 for frame 0, 120 for frame 15.
    prim.m_alpha = static_cast<float>((75 - f) * 2);
    prim.m_accel = C3dVector{};
    prim.m_changeFrame = 35 - f;
    // Same direction at half the speed, from the change frame on.
    prim.m_chgVelocity = C3dVector{ray.s * 0.5f, 0.0f, ray.c * -0.5f};
    prim.m_chgAccel = C3dVector{-0.004f, 0.0f, 0.004f};
    prim.m_fadeOutFrame = 65 - f;
}

// Eight values of `i` cover the full circle in steps of 45 degrees. The radius uses whole-number
// division, so frames 0, 5, 10 and 15 give 5, 6, 7 and 8.
SightBurstRay SightBurstRayAt(int32_t i, int32_t frame) {
    const int32_t angle = TruncateScriptValue(static_cast<float>(i) * -45.0f);
    return {SinDeg(angle), CosDeg(angle), static_cast<float>(frame / 5 + 5), frame};
}

// A sprite that circles the owner at angle `angle` (15 units out) and its
// shadow on the ground below it.
struct OrbitSpriteLook {
    const char* sprName;
    const char* actName;
    // Written to m_relPos.y, where up is negative: the flying sprites use -20 and -10, their
    // shadows 0.
    float height;
    int32_t animDelay;  // 0 keeps the default
    float scale;
    float scaleSpeed;
    float alpha;
    float alphaSpeed;
    float accelY;
    bool fadeOutLate;  // fade over the last 6 frames
};

// Places one sprite at a fixed angle and gives it no speed around the circle. The circling comes
// from the callers, which launch a new sprite further round every few frames while the older ones
// shrink and fade.
void LaunchOrbitSprite(CMorEffect& effect, int32_t life, int32_t angle, const OrbitSpriteLook& look) {
    CEffectPrim* prim = LaunchOrbitPrim(effect, 5);
    if (prim == nullptr) return;
    prim->m_lifeTime = life;
    // Angle 0 lies at (0, height, -15). The sprite and its shadow get the same angle from the
    // caller, so they stay one above the other.
    prim->m_relPos = C3dVector{SinDeg(angle) * 15.0f, look.height, CosDeg(angle) * -15.0f};
    if (look.accelY != 0.0f) prim->m_accel.y = look.accelY;
    if (look.animDelay != 0) prim->m_animDelay = look.animDelay;
    SetOrbitSprite(*prim, look.sprName, look.actName);
    prim->m_scale = look.scale;
    prim->m_scaleSpeed = look.scaleSpeed;
    prim->m_alpha = look.alpha;
    prim->m_alphaSpeed = look.alphaSpeed;
    if (look.fadeOutLate) prim->m_fadeOutFrame = life - 6;
    prim->FillTrail();
}

// With the 20 frames SightOrbit gives it, the scale goes from 2.5 to 0.5 and the alpha from 150 to
// 90. A longer life would take the scale through 0.
constexpr OrbitSpriteLook kSightOrbitFire{kOrbitSightSpr, kOrbitSightAct, -20.0f, 3,    2.5f,
                                          -0.1f,          150.0f,         -3.0f,  0.1f, false};
constexpr OrbitSpriteLook kSightOrbitShadow{kOrbitShadowSpr, kOrbitShadowAct, 0.0f,  2,    1.5f,
                                            -0.06f,          120.0f,          -1.0f, 0.0f, false};
constexpr OrbitSpriteLook kParticleOrbit{
    "이팩트\\particle2.spr", "이팩트\\particle2.act", -10.0f, 0, 3.0f, -0.1f, 250.0f, -3.0f, 0.0f, true};
// Matched to the 25 frames of ParticleOrbit: 1.5 - 25 x 0.06 is 0, so the shadow has shrunk away
// when its life ends.
constexpr OrbitSpriteLook kParticleOrbitShadow{kOrbitShadowSpr, kOrbitShadowAct, 0.0f,  2,    1.5f,
                                               -0.06f,          150.0f,          -2.5f, 0.0f, true};

// One piece of the pond ring at angle `angle` (a multiple of 45 degrees):
// turned by angle + 22.5 and placed `distance` out along it.
CEffectPrim* LaunchPondPiece(CMorEffect& effect, int32_t angle, float distance, int32_t life) {
    CEffectPrim* prim = LaunchOrbitPrim(effect, 15);
    if (prim == nullptr) return nullptr;
    prim->m_lifeTime = life;
    prim->m_matrix.MakeRotateY(DegToRad(TruncateScriptValue(static_cast<float>(angle) + 22.5f)));
    // Uses the rotation just built, so the position and the direction of the piece agree. The 22.5
    // puts each piece in the middle of its 45-degree sector.
    prim->m_relPos = prim->m_matrix.TransformPoint(C3dVector{0.0f, 0.0f, distance});
    return prim;
}

// 112.5 is 22.5 + 90, a quarter turn from the direction in which LaunchPondPiece moves the piece
// out. This sets the piece across that direction, along the ring.
int32_t PondSideAngle(int32_t angle) { return TruncateScriptValue(static_cast<float>(angle) + 112.5f); }

}  // namespace

// Runs on a timeline of m_stateCnt: the old effect is removed on frame 0, waves of fire start on
// frames 0, 5, 10 and 15, and one ring starts on frame 10.
void CMorEffect::SightBurst() {
    routinekit::ProjectOwnerToScreen(*this);
    const int32_t f = m_stateCnt;
    if (f == 0) {
        // The circling sprites are removed before the first wave starts. Without an owner there is
        // nobody to tell, and the burst still plays.
        if (m_owner != nullptr)
            m_owner->SendMsg(nullptr, kOrbitMsgRemoveEffect, kOrbitSightEffectId, 0, 0, 0);
        PlayScriptSound("effect\\wizard_sightrasher.wav");
    }
    if (f % 5 == 0 && f < 20) {
        for (int32_t i = 0; i < 8; ++i) {
            const SightBurstRay ray = SightBurstRayAt(i, f);
            CEffectPrim* prim = LaunchOrbitPrim(*this, 5);
            if (prim == nullptr) continue;
            SetSightBurstFlight(*prim, ray);
            // SetSightBurstFlight leaves y alone, so the height is set here. Whole-number division
            // gives -20, -19, -17 and -15 for the four waves.
            prim->m_relPos.y = static_cast<float>(f / 3 - 20);
            prim->m_animDelay = 3 + RandomBelow(2);
            // Shrinks from wave to wave: 2.5, 2.0, 1.5 and 1.0.
            prim->m_scale = 2.5f - static_cast<float>(f) / 10.0f;
            SetOrbitSprite(*prim, kOrbitSightSpr, kOrbitSightAct);
            prim->FillTrail();
        }
        for (int32_t i = 0; i < 8; ++i) {
            // Builds the same eight rays as the loop above, so each shadow moves under its fire
            // sprite.
            const SightBurstRay ray = SightBurstRayAt(i, f);
            CEffectPrim* prim = LaunchOrbitPrim(*this, 5);
            if (prim == nullptr) continue;
            SetSightBurstFlight(*prim, ray);
            prim->m_relPos.y = 0.0f;
            prim->m_animDelay = 3;
            prim->m_scale = 1.0f - static_cast<float>(f) / 30.0f;
            SetOrbitSprite(*prim, kOrbitShadowSpr, kOrbitShadowAct);
            prim->FillTrail();
        }
    }
    if (f != 10) return;
    CEffectPrim* ring = LaunchOrbitPrim(*this, 12);
    if (ring == nullptr) return;
    ring->m_lifeTime = 30;
    ring->m_pitch = 90.0f;
    ring->m_radiusSpeed = 2.5f;
    // Takes away two thirds of the speed over the 30 frames: 2.5 falls to about 0.83, so the ring
    // slows down but keeps growing.
    ring->m_radiusAccel = ring->m_radiusSpeed / 30.0f / -1.5f;
    ring->m_baseRadius = -10.0f;
    ring->m_alpha = 150.0f;
    ring->m_fadeOutFrame = ring->m_lifeTime - 10;
    ring->FillTrail();
    ring->AddTexture("effect\\ring_yellow.tga");
}

// Launches at most one bolt per call, on every eleventh frame from frame 6. The level selects the
// row and so the number of bolts.
void CMorEffect::SoulBolts(uint8_t flag) {
    const int32_t f = m_stateCnt;
    // The level check has to come before the table lookup, which uses m_level - 1 as the index.
    if (m_level < 1 || m_level > static_cast<int32_t>(kSoulBoltRows.size()) || (f + 5) % 11 != 0) return;
    const SoulBoltRow& row = kSoulBoltRows[static_cast<size_t>(m_level - 1)];
    const int32_t bolt = (f + 5) / 11;
    // Bolt 1 comes on frame 6, bolt 2 on 17 and bolt 3 on 28. At level 3, frame 39 would be bolt
    // 4, so it returns without a sound or a launch.
    if (bolt > row.count) return;
    PlayScriptSound("effect\\EF_SoulStrike.wav");
    CEffectPrim* prim = LaunchOrbitPrim(*this, 8);
    if (prim == nullptr) return;
    prim->m_lifeTime = 40;
    routinekit::AimArcingBolt(*prim, m_param, static_cast<float>(bolt * row.rollStep + row.rollBase));
    // Reads the matrix of the bolt, which nothing else here sets, so it has to follow
    // AimArcingBolt.
    prim->m_drift = prim->m_matrix.TransformPoint(C3dVector{0.0f, 0.0f, 1.0f});
    prim->m_axis = prim->m_drift;
    prim->m_scale = 2.75f;
    // The flag changes only the sprite; path, timing and sound are the same.
    if (flag == 0) {
        SetOrbitSprite(*prim, kOrbitParticle1Spr, kOrbitParticle1Act);
    } else {
        SetOrbitSprite(*prim, "이팩트\\particle5.spr", "이팩트\\particle5.act");
    }
    prim->m_trailCount = 12;
    prim->FillTrail();
}

void CMorEffect::StealSparks() {
    if (m_stateCnt != 0) return;
    PlayScriptSound("effect\\EF_Steal.wav");
    for (int32_t i = 0; i < 10; ++i) {
        CEffectPrim* prim = LaunchOrbitPrim(*this, 6);
        if (prim == nullptr) continue;
        const int32_t yaw = RandomBelow(360);
        // From -50 to 49 degrees, so the sparks start both above and below the level of their
        // centre.
        const int32_t pitch = RandomBelow(100) - 50;
        prim->m_yaw = static_cast<float>(yaw);
        prim->m_pitch = static_cast<float>(pitch);
        prim->m_matrix.MakeRotateY(DegToRad(yaw));
        prim->m_matrix.AppendRotateX(DegToRad(pitch));
        const float distance = static_cast<float>(RandomBelow(4) + 4);
        // The spark starts 4 to 7 units out along its yaw and pitch, around a point 10 units above
        // the effect.
        prim->m_relPos =
            prim->m_matrix.TransformPoint(C3dVector{0.0f, 0.0f, distance}) + C3dVector{0.0f, -10.0f, 0.0f};
        // The pitch was needed only for the starting point. The matrix is rebuilt with the yaw
        // alone, so this must stay after the position is taken.
        prim->m_matrix.MakeRotateY(DegToRad(yaw));
        const int32_t life = m_duration;
        prim->m_lifeTime = life;
        prim->m_speed = (OrbitRandom(50) + 50.0f) / 100.0f;
        // Loses half of the speed over the life: 0.8 with 40 frames gives -0.01 per frame and ends
        // at 0.4.
        prim->m_speedAccel = OrbitPerFrame(prim->m_speed, life) * -0.5f;
        prim->m_riseSpeed = (OrbitRandom(90) + 60.0f) / -100.0f;
        // Twice the per-frame share with the opposite sign, so the spark rises, stops halfway and
        // falls. A rise speed of -1.0 over 40 frames gains 0.05 per frame, is 0 at frame 20 and
        // 1.0 at the end.
        prim->m_riseAccel = OrbitPerFrame(prim->m_riseSpeed, life) * -2.0f;
        prim->m_scale = (OrbitRandom(100) + 100.0f) / 100.0f;
        // Brings the scale to 0 exactly at the end of the life.
        prim->m_scaleSpeed = -OrbitPerFrame(prim->m_scale, life);
        prim->m_fadeOutFrame = life - life / 3;
        SetOrbitSprite(*prim, "이팩트\\particle7.spr", "이팩트\\particle7.act");
        prim->FillTrail();
    }
}

void CMorEffect::SightOrbit() {
    RefreshFromOwner();
    routinekit::ProjectOwnerToScreen(*this);
    // A pair every second frame, each living 20 frames, keeps about ten pairs alive, 10 degrees
    // apart.
    if (m_stateCnt % 2 != 0) return;
    const int32_t angle = TruncateScriptValue(static_cast<float>(m_stateCnt) * -5.0f);
    LaunchOrbitSprite(*this, 20, angle, kSightOrbitFire);
    LaunchOrbitSprite(*this, 20, angle, kSightOrbitShadow);
}

void CMorEffect::ParticleOrbit() {
    RefreshFromOwner();
    if (m_stateCnt % 3 != 0) return;
    // The division is done in double and narrowed afterwards. The angle is then cut to whole
    // degrees, so a change of precision could move a value close to a whole degree by one.
    // Launches are about 11.5 degrees apart.
    const auto turn = static_cast<float>(static_cast<double>(m_stateCnt) / 1.3 * -5.0);
    const int32_t angle = TruncateScriptValue(turn);
    LaunchOrbitSprite(*this, 25, angle, kParticleOrbit);
    LaunchOrbitSprite(*this, 25, angle, kParticleOrbitShadow);
}

// Adds a light column and twenty sparks on frame 30 to a clip that runs all the time. The result
// is the one of PlayClip.
bool CMorEffect::CrossBurst() {
    routinekit::ProjectOwnerToScreen(*this);
    if (m_stateCnt == 30) {
        PlayScriptSound("effect\\EF_Signum.wav");
        PlayScriptSound("effect\\EF_Bash.wav");
        if (CEffectPrim* column = LaunchOrbitPrim(*this, 4)) {
            column->m_lifeTime = 40;
            column->m_flags |= 0x1;
            column->m_relPos.y = -40.0f;
            column->m_radius = 100.0f;
            column->m_alpha = 0.0f;
            column->m_alphaMax = 170.0f;
            // From 0 the column reaches its full 170 in 6 frames, and it starts to fade at frame
            // 40 - 13 = 27.
            column->m_alphaSpeed = column->m_alphaMax / 6.0f;
            column->m_fadeOutFrame = column->m_lifeTime - column->m_lifeTime / 3;
            column->AddTexture("effect\\alpha_down.tga");
        }
        for (int32_t i = 0; i < 20; ++i) {
            CEffectPrim* spark = LaunchOrbitPrim(*this, 3);
            if (spark == nullptr) continue;
            spark->m_lifeTime = 35;
            spark->m_relPos.y = -40.0f;
            spark->m_alpha = 0.0f;
            spark->m_yaw = OrbitRandom(360);
            spark->m_yawSpeed = (OrbitRandom(60) + 10.0f) / 10.0f;
            // Slows the turning to a third over the 35 frames of the spark: 3.5 ends near 1.17.
            spark->m_yawAccel = spark->m_yawSpeed / 35.0f / -1.5f;
            spark->m_segAngle = (OrbitRandom(25) + 15.0f) / 10.0f;
            spark->m_height = OrbitRandom(60) + 30.0f;
            spark->m_heightSpeed = (OrbitRandom(35) + 95.0f) / 10.0f;
            spark->m_alphaMax = 200.0f;
            spark->m_alphaSpeed = spark->m_alphaMax / 10.0f;
            spark->AddTexture("EFFECT\\alpha_center.tga");
        }
    }
    // Outside the frame test, because the clip has to be driven on every call.
    return PlayClip(0.0f, -80.0f, 0.0f);
}

void CMorEffect::ScreenSand() {
    routinekit::ProjectOwnerToScreen(*this);
    // Launches on the even frames from 0 to 58, thirty grains in all.
    if (m_stateCnt >= 60 || m_stateCnt % 2 != 0) return;
    CEffectPrim* prim = LaunchOrbitPrim(*this, 0);
    if (prim == nullptr) return;
    prim->m_flags = 8;
    // Up to 99 frames shorter than the effect, so the grains do not all vanish together. It counts
    // on a duration above 99.
    prim->m_lifeTime = m_duration - RandomBelow(100);
    prim->m_speed = (OrbitRandom(300) + 260.0f) / 100.0f;
    prim->m_yaw = static_cast<float>(RandomBelow(15) + 130);
    prim->m_width = 30.0f;
    prim->m_height = 30.0f;
    // Screen pixels from the anchor.
    prim->m_relPos.x = static_cast<float>(RandomBelow(640) - 500);
    // From -240 to -191, a narrow band above the anchor, while x spreads from -500 to 139.
    prim->m_relPos.y = static_cast<float>(RandomBelow(50) - 240);
    prim->m_period = RandomBelow(10) + 10;
    prim->m_alpha = 128.0f;
    prim->m_fadeOutFrame = prim->m_lifeTime - prim->m_lifeTime / 3;
    prim->AddTexture("effect\\sand1.bmp");
    prim->m_layer[0].state = 0;
}

// Builds three layers with their own rhythm: eight long-lived water pieces once, eight standing
// sheets every 10 frames, and a widening ring every 20.
void CMorEffect::PondRing() {
    // The frame test is part of the loop condition, so on any frame but 0 the body does not run at
    // all.
    for (int32_t angle = 0; angle < 360 && m_stateCnt == 0; angle += 45) {
        CEffectPrim* prim = LaunchPondPiece(*this, angle, 12.2f, 130);
        if (prim == nullptr) continue;
        prim->m_flags = 2;
        // Added to the position LaunchPondPiece has computed, so it raises the piece by 2 and
        // keeps its place in the ring.
        prim->m_relPos.y += -2.0f;
        prim->m_matrix2.MakeRotateY(DegToRad(PondSideAngle(angle)));
        prim->m_alpha = 120.0f;
        prim->m_width = 5.0f;
        prim->m_height = 2.7f;
        prim->AddTexture("effect\\pond_water.bmp");
    }
    // The sheets live 30 frames and come every 10, so about three sets overlap and the fading ones
    // are covered by new ones.
    for (int32_t angle = 0; angle < 360 && m_stateCnt % 10 == 0; angle += 45) {
        CEffectPrim* prim = LaunchPondPiece(*this, angle, 13.8f, 30);
        if (prim == nullptr) continue;
        // The roll about z comes first and the turn to the side of the ring second. Rotations do
        // not commute, so swapping them would tilt the sheets differently.
        prim->m_matrix2.MakeRotateZ(DegToRad(90));
        prim->m_matrix2.AppendRotateY(DegToRad(PondSideAngle(angle)));
        prim->m_alpha = 100.0f;
        prim->m_fadeOutFrame = 0;
        prim->m_width = 5.5f;
        prim->m_height = 1.0f;
        prim->AddTexture("effect\\alpha_down.tga");
    }
    if (m_stateCnt % 20 != 0) return;
    CEffectPrim* ring = LaunchOrbitPrim(*this, 12);
    if (ring == nullptr) return;
    ring->m_lifeTime = 25;
    ring->m_radius = 13.0f;
    ring->m_segAngle = 10.0f;
    ring->m_scale = 1.25f;
    ring->m_pitch = 90.0f;
    ring->m_matrix.MakeRotateX(DegToRad(90));
    ring->m_radiusSpeed = 0.25f;
    // 0.01 per frame brings the speed to 0 at the end of the 25 frames. The radius grows from 13
    // by about 3.
    ring->m_radiusAccel = -(0.25f / 25.0f);
    ring->m_alpha = 100.0f;
    ring->m_fadeOutFrame = 0;
    ring->FillTrail();
    ring->AddTexture("effect\\alpha_center.tga");
}

void CMorEffect::RisingSpiral() {
    RefreshFromOwner();
    if (m_stateCnt % 10 != 0) return;
    CEffectPrim* prim = LaunchOrbitPrim(*this, 7);
    // Written before the null check, so it also changes when the launch fails. It shrinks as the
    // count grows: frame 100 sets 400.
    m_duration = 500 - m_stateCnt;
    if (prim == nullptr) return;
    prim->m_lifeTime = 300;
    prim->m_radius = 0.1f;
    prim->m_radiusSpeed = 0.15f;
    prim->m_riseSpeed = 0.15f;
    prim->m_yaw = 2.0f;
    prim->m_yawSpeed = 8.0f;
    prim->m_yawAccel = -0.01f;
    prim->m_scale = 1.2f;
    // The same 2 degrees as m_yaw, so the starting point below agrees with the angle from which
    // the turning begins.
    prim->m_matrix.MakeRotateY(DegToRad(2));
    prim->m_relPos = prim->m_matrix.TransformPoint(C3dVector{0.0f, -30.0f, prim->m_radius});
    // At frame 95 the orbit starts to close again.
    prim->m_useRadiusKeys = 1;
    prim->m_keyIndex = 0;
    // The three key lists belong together by index, so a further key needs an entry in each. This
    // one turns the radius speed from 0.15 to -0.15 and leaves the acceleration as it was.
    prim->m_keyFrame.push_back(95.0f);
    prim->m_keyValueA.push_back(-0.15f);
    prim->m_keyValueB.push_back(prim->m_radiusAccel);
    SetOrbitSprite(*prim, kOrbitParticle1Spr, kOrbitParticle1Act);
    prim->FillTrail();
}

void CMorEffect::SpearVolley() {
    const int32_t f = m_stateCnt;
    // Fires on frames 0, 4, 8 and 12. The upper limit also keeps f / 4 within the four entries of
    // kSpearAlpha.
    if (f > 12 || f % 4 != 0) return;
    PlayScriptSound("effect\\EF_FireBall.wav");
    CEffectPrim* prim = LaunchOrbitPrim(*this, 5);
    if (prim == nullptr) return;
    prim->m_lifeTime = 15;
    prim->m_flags |= 0x20 | 0x100;
    prim->m_relPos = C3dVector{0.0f, -15.0f, 0.0f};
    const float distance = prim->GetDistanceTo(m_param.x, m_param.z);
    prim->SetDirFromPos(m_param.x, m_param.z);
    // Has to come before the next line, which overwrites the rotation that SetDirFromPos has
    // worked out.
    prim->m_yaw = -prim->m_rotation;
    prim->m_rotation = 180.0f - prim->m_rotation;
    // A rotation of 270 gives -90 above and becomes 270 again here.
    if (prim->m_rotation < 0.0f) prim->m_rotation += 360.0f;
    // The distance divided by the 15 frames of life, so the spear covers it exactly in that time:
    // 45 units give 3 per frame, however far the target is.
    prim->m_speed = -(distance / 15.0f);
    routinekit::SetYaw(*prim, prim->m_yaw);
    prim->m_scale = 1.0f;
    prim->m_animDelay = 1;
    // Each later spear is fainter.
    constexpr std::array<float, 4> kSpearAlpha{254.0f, 180.0f, 130.0f, 80.0f};
    prim->m_alpha = kSpearAlpha[static_cast<size_t>(f / 4)];
    SetOrbitSprite(*prim, "이팩트\\창.spr", "이팩트\\창.act");
    prim->FillTrail();
}

void CMorEffect::SonicBlow() {
    if (m_stateCnt != 0) return;
    PlayScriptSound("effect\\assasin_sonicblow.wav");
    // Without an owner the facing counts as 0, which gives a yaw of 180.
    const float facing = m_owner != nullptr ? m_owner->m_rotation : 0.0f;
    int32_t yaw = TruncateScriptValue(180.0f - facing);
    const int32_t r1 = RandomBelow(10);
    const int32_t r2 = RandomBelow(20);
    // This draw moves the random sequence on by one, so removing it would change the numbers that
    // later effects get.
    RandomBelow(10);  // drawn and not used
    CEffectPrim* prim = LaunchOrbitPrim(*this, 13);
    if (prim == nullptr) return;
    prim->m_lifeTime = 12;
    if (yaw < 0) yaw += 360;
    prim->m_yaw = static_cast<float>(yaw);
    prim->m_pitch = -90.0f;
    prim->m_matrix.MakeRotateX(DegToRad(-90));
    prim->m_matrix.AppendRotateY(DegToRad(yaw));
    // The pitch of -90 lays the local y axis flat and the yaw then turns it, so the motion is
    // level, 2 units per frame along the yaw.
    prim->m_velocity = prim->m_matrix.TransformPoint(C3dVector{0.0f, -2.0f, 0.0f});
    prim->m_offset = prim->m_offset + prim->m_velocity;
    prim->m_relPos.z = 0.0f;
    // Whole-number division: x is 0, 1 or 2, and y below runs from -11 to -1.
    prim->m_relPos.x = static_cast<float>((r1 + 1) / 4);
    prim->m_relPos.y = static_cast<float>((r2 + 1) / 2 - 11);
    prim->m_speed = 0.4f;
    prim->m_speedAccel = prim->m_speed / 12.0f * -0.5f;
    prim->m_topRadius = 7.0f;
    prim->m_baseRadius = 4.0f;
    prim->m_height = 3.5f;
    prim->m_fadeOutFrame = prim->m_lifeTime - prim->m_lifeTime / 2;
    prim->AddTexture("effect\\magic_red.tga");
}

void CMorEffect::Snowfall() {
    const CPlayer* player = OrbitPlayer();
    if (player != nullptr) m_pos = player->m_pos;
    // No new flakes in the last 160 frames: with a duration of 1000 the last pair starts at count
    // 839. The position above is still updated, as it comes before this test.
    if (GetDuration() - m_stateCnt <= 160) return;
    const CWorld* world = LiveWorld();
    const C3dAttr* ground = world != nullptr ? world->GetAttr() : nullptr;
    for (int32_t i = 0; i < 2; ++i) {
        CEffectPrim* prim = LaunchOrbitPrim(*this, 21);
        if (prim == nullptr) continue;
        prim->m_origin = m_pos;
        prim->m_lifeTime = 320;
        prim->m_matrix.MakeRotateY(DegToRad(RandomBelow(360)));
        // Sampled at the centre of the effect, not under the flake, and 0 when there is no ground
        // data.
        const float height = ground != nullptr ? ground->GetHeight(m_pos.x, m_pos.z) : 0.0f;
        const float ahead = static_cast<float>(RandomBelow(300) - 300);
        // Up to 300 units out in a random direction and 100 above the ground height, since up is
        // negative.
        prim->m_relPos = prim->m_matrix.TransformPoint(C3dVector{0.0f, height - 100.0f, ahead});
        // The random turn was needed only for the position; the matrix is rebuilt here, so the two
        // steps cannot be swapped.
        prim->m_matrix.MakeRotateX(DegToRad(90));
        prim->m_speed = -0.5f;
        prim->m_speedAccel = 0.0f;
        prim->m_scale = (OrbitRandom(15) + 25.0f) / 50.0f;
        prim->m_rollSpeed = 0.0f;
        prim->m_alpha = 0.0f;
        // Fades in over ten frames up to the m_alphaMax the primitive already has. It fades out
        // from frame 320 - 64 = 256.
        prim->m_alphaSpeed = prim->m_alphaMax / 10.0f;
        prim->m_fadeOutFrame = prim->m_lifeTime - prim->m_lifeTime / 5;
        SetOrbitSprite(*prim, "이팩트\\ef_snow.spr", "이팩트\\ef_snow.act");
        prim->FillTrail();
    }
}

void CMorEffect::StatusIconColumn() {
    if (m_stateCnt == routinekit::kRestartMarkerFrame) m_stateCnt = 0;
    // The level serves as a "rebuild" mark. It is cleared at once so that the column is rebuilt
    // one time, and the count goes back to 0 so that the test below lets the build run.
    if (m_level != 0) {
        // A changed state list: the old badges go and the column is rebuilt.
        m_level = 0;
        m_stateCnt = 0;
        HandleMsg(nullptr, kMsgPrimGone, 100, 0, 0);
    }
    if (m_stateCnt != 0) return;
    // One below the size of `shown`, so the write index stays within the array.
    constexpr int32_t kMaxRecorded = 99;
    constexpr int32_t kRowHeight = 35;
    constexpr int32_t kColumnWidth = 45;
    constexpr int32_t kTop = 150;
    const int32_t screenWidth = g_renderer != nullptr ? g_renderer->GetWidth() : 640;
    const int32_t screenHeight = g_renderer != nullptr ? g_renderer->GetHeight() : 480;
    const int32_t limit = screenHeight - 50;
    std::array<int32_t, 100> shown{};
    shown.fill(-1);
    int32_t x = 0;
    int32_t y = 0;
    int32_t row = 0;
    int32_t count = 0;
    CClientState& state = GetClientState();
    // Every pass goes through the whole list and asks for the image name of that pass, so badges
    // are grouped by pass first and by list order second.
    for (int32_t pass = 1; pass <= 4; ++pass) {
        for (const PlayerStatusRecord& record : state.GetPlayerStatusList().GetRecords()) {
            const char* name = state.GetStatusIconImageName(record.type, pass);
            // The two states share one badge.
            const int32_t storedId = record.type == 42 ? 12 : record.type;
            const auto recorded = shown.begin() + count;
            // Searches only the recorded part. A status already shown in an earlier pass is
            // skipped, and so is the second of 42 and 12, since both are stored as 12. A null name
            // means no badge in this pass.
            if (name == nullptr || std::find(shown.begin(), recorded, storedId) != recorded) continue;
            // At a height of 480 the limit is 430: row 7 gives 395 and still fits, row 8 gives 430
            // and does not, so eight badges stand in a column.
            if (row * kRowHeight + kTop < limit) {
                y += kRowHeight;
            } else {
                row = 0;
                y = kRowHeight;
                // The next column starts 45 pixels further left, and its first badge is at the
                // same height as in the first column.
                x -= kColumnWidth;
            }
            // The place and the id are used up even when the launch fails, so the other badges do
            // not move.
            if (CEffectPrim* prim = LaunchOrbitPrim(*this, 0)) {
                prim->m_renderFlags = 0x201;
                prim->m_useRenderFlags = 1;
                prim->m_flags = 4;
                prim->m_curFrame = 0;
                prim->m_lifeTime = routinekit::kEndlessDuration;
                prim->m_width = 16.0f;
                prim->m_height = 16.0f;
                prim->m_relPos.x = static_cast<float>(screenWidth - 32 + x);
                prim->m_relPos.y = static_cast<float>(y + kTop);
                prim->m_layer[0].state = 98;  // the mark of a state badge
                // The angle field carries the status id here, cut to 16 bits, so a badge can be
                // matched to its status. For 42 it holds 12.
                prim->m_layer[0].angle = static_cast<int16_t>(storedId);
                prim->AddTexture(name);
                prim->AddTexture("effect\\white02.bmp");
            }
            if (count < kMaxRecorded) {
                shown[static_cast<size_t>(count)] = storedId;
                ++count;
                ++row;
            }
        }
    }
}
