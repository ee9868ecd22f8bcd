/*
 * Runs a poison cloud as five lists of pooled particles. Init fills the lists, Process moves and
 * fades every list once per frame, Render draws what Process left visible, and Release gives the
 * particles back. The circle and the puffs restart by the clock, while clouds, small puffs and
 * lightning restart themselves when their fade or their duration ends. Fade state, atlas cell,
 * target alpha and flash duration live in the particles' user slots, and both Process and Render
 * rely on them. Positions are rebuilt from the effect position plus an offset, so moving particles
 * follow the effect.
 */
#include "effect/CNewCloudKillEffect.h"

#include <algorithm>
#include <initializer_list>

#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "effect/EffectLookups.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kCloudKillRenderFlags = 5;
constexpr const char* kCloudKillCircleTexture = "effect\\new_cloud_kill\\ef_cloud_circle.tga";
constexpr const char* kCloudKillPuffTexture = "effect\\new_cloud_kill\\ef_cloud_kill.tga";
constexpr const char* kCloudKillLightningTexture = "effect\\new_cloud_kill\\ef_comm_lightning_cloud.tga";

constexpr float kCloudKillCircleScale = 20.0f;
// The circle shows for this many frames after a restart; its alpha is age x 4.25.
constexpr int32_t kCloudKillCircleFrames = 60;
// 60 frames x 4.25 = 255, so the circle starts fully opaque.
constexpr float kCloudKillCircleAlphaPerFrame = 4.25f;
// Degrees about x that lay the circle on the ground.
constexpr int32_t kCloudKillLieFlatDegrees = 90;
constexpr float kCloudKillPuffRadius = 18.0f;
constexpr int32_t kCloudKillFirstFlashDuration = 50;
constexpr int32_t kCloudKillFlashCountdown = 10;
// The countdown drops before the alpha is computed, so a flash starts at 9 x 25 = 225 and loses 25
// per frame.
constexpr int32_t kCloudKillFlashAlphaStep = 25;
constexpr float kCloudKillLightningHeight = -10.0f;
constexpr float kCloudKillLightningDepthBias = 0.035f;
// Start delays: up to 70 frames for the clouds, 79 for the small puffs.
constexpr int32_t kCloudKillCloudDelayChoices = 71;
constexpr int32_t kCloudKillSmallPuffDelayChoices = 80;
// One cell of the 4 x 4 puff atlas and of the 2 x 2 lightning atlas.
constexpr float kCloudKillPuffCell = 0.25f;
constexpr float kCloudKillLightningCell = 0.5f;

// Yields 0 to choices - 1 for a non-negative random number; choices must not be 0.
int32_t CloudKillRandom(int32_t choices) { return EffectRandom() % choices; }

const CView* CloudKillView() { return LiveView(); }

// The camera's turn about x (pitch) and about the vertical axis (yaw), in radians.
float CloudKillCameraPitch() {
    const CView* view = CloudKillView();
    return view != nullptr ? view->GetLatitude() / 180.0f * kPi : 0.0f;
}

float CloudKillCameraYaw() {
    const CView* view = CloudKillView();
    return view != nullptr ? view->GetLongitude() / 180.0f * kPi : 0.0f;
}

// Byte 0 is the lowest one: a slot of 0x0203 gives 3 for byte 0 and 2 for byte 1.
uint8_t CloudKillByte(const CParticle& particle, int32_t byte) {
    return static_cast<uint8_t>(particle.userData[CNewCloudKillEffect::kStateSlot] >> (8 * byte));
}

// Replaces one byte and keeps the other three, so the fade state and the atlas cell can change
// independently. The mask on the value stops a negative or large one from spilling into the
// neighbouring bytes.
void SetCloudKillByte(CParticle& particle, int32_t byte, int32_t value) {
    uint32_t& slot = particle.userData[CNewCloudKillEffect::kStateSlot];
    const uint32_t shift = static_cast<uint32_t>(8 * byte);
    slot = (slot & ~(0xFFu << shift)) | ((static_cast<uint32_t>(value) & 0xFFu) << shift);
}

// For the circle and the burst puffs, 0 means shown and 1 hidden. For clouds and small puffs, 0
// means fading in and 1 fading out. Lightning keeps its countdown here.
void SetFadeState(CParticle& particle, int32_t state) { SetCloudKillByte(particle, 0, state); }
void SetAtlasCell(CParticle& particle, int32_t cell) { SetCloudKillByte(particle, 1, cell); }
void SetTargetAlpha(CParticle& particle, int32_t alpha) {
    particle.userData[CNewCloudKillEffect::kTargetAlphaSlot] = static_cast<uint32_t>(alpha);
}
void SetFlashDuration(CParticle& particle, int32_t frames) {
    particle.userData[CNewCloudKillEffect::kFlashDurationSlot] = static_cast<uint32_t>(frames);
}

// An offset of length `radius` at `degrees` on the ground.
C3dVector CloudKillGroundOffset(int32_t degrees, float radius, float height) {
    return {CosDeg(degrees) * radius, height, SinDeg(degrees) * radius};
}

// Scale(s, s, 1), then the turn about the view axis, then the tilt about x.
void SetCloudKillMatrix(CParticle& particle, float rollRadians, float tiltRadians) {
    // MakeScale starts the matrix afresh, so the turns of earlier frames do not pile up.
    particle.matrix.MakeScale(particle.scale, particle.scale, 1.0f);
    particle.matrix.AppendRotateZ(rollRadians);
    particle.matrix.AppendRotateX(tiltRadians);
}

// Keeps the angle a whole number from 0 to 359: 359 + 1 gives 360, which wraps to 0.
void TurnOneDegree(CParticle& particle) {
    particle.angle = static_cast<float>(static_cast<int32_t>(particle.angle + 1.0f) % 360);
}

void DrawCloudKillParticle(CParticle& particle, float vA, float vB, float uA, float uB) {
    particle.Render(false, vA, vB, uA, uB, false, true);
}

}  // namespace

CNewCloudKillEffect::CNewCloudKillEffect() : CEffect(kEffectId) {}

// Release empties the lists, so a particle already given back by an earlier Release is not given
// back again here.
CNewCloudKillEffect::~CNewCloudKillEffect() { CNewCloudKillEffect::Release(); }

// Read as a signed byte, unlike the atlas cell. The values stored here run from 0 to 10, which
// both readings share.
int32_t CNewCloudKillEffect::GetFadeState(const CParticle& particle) {
    return static_cast<int8_t>(CloudKillByte(particle, 0));
}

int32_t CNewCloudKillEffect::GetAtlasCell(const CParticle& particle) { return CloudKillByte(particle, 1); }

int32_t CNewCloudKillEffect::GetTargetAlpha(const CParticle& particle) {
    return static_cast<int32_t>(particle.userData[kTargetAlphaSlot]);
}

int32_t CNewCloudKillEffect::GetFlashDuration(const CParticle& particle) {
    return static_cast<int32_t>(particle.userData[kFlashDurationSlot]);
}

// Callers must check for null. They skip the missing particle, so a group may hold fewer members
// than its count constant.
CParticle* CNewCloudKillEffect::TakeParticle(int32_t index, const char* textureName) const {
    CParticle* particle = GetParticle(m_pos.x, m_pos.y, m_pos.z, kCloudKillRenderFlags);
    if (particle == nullptr) return nullptr;
    particle->effectId = m_effectId;
    particle->type = 1;
    particle->subIndex = 0;
    particle->index = index;
    particle->SetTexture(textureName);
    return particle;
}

void CNewCloudKillEffect::Init() {
    // Stamping both times now puts the first restart a full period after the launch.
    m_circleResetTime = platform::GetClock().TimeGetTime();
    m_puffResetTime = platform::GetClock().TimeGetTime();

    if (CParticle* circle = TakeParticle(1, kCloudKillCircleTexture)) {
        // Set here because RestartCircle leaves the scale alone, and nothing shrinks the circle.
        circle->scale = kCloudKillCircleScale;
        RestartCircle(*circle);
        m_circleList.push_back(circle);
    }
    for (int32_t i = 0; i < kPuffCount; ++i) {
        CParticle* puff = TakeParticle(i, kCloudKillPuffTexture);
        if (puff == nullptr) continue;
        ResetPuff(*puff);
        m_puffList.push_back(puff);
    }
    for (int32_t i = 0; i < kCloudCount; ++i) {
        CParticle* cloud = TakeParticle(i, kCloudKillPuffTexture);
        if (cloud == nullptr) continue;
        ResetCloud(*cloud);
        // Must follow ResetCloud, which sets the age to 0. A negative age is a start delay: at -70
        // the cloud stays hidden for 70 steps and begins on the 71st. Later respawns go through
        // ResetCloud alone and so have no delay.
        cloud->age = -CloudKillRandom(kCloudKillCloudDelayChoices);
        m_cloudList.push_back(cloud);
    }
    if (CParticle* flash = TakeParticle(1, kCloudKillLightningTexture)) {
        flash->alpha = 255;
        flash->depthBias = kCloudKillLightningDepthBias;
        ResetLightning(*flash);
        // Overrides the random duration that ResetLightning has just chosen, so this call has to
        // come second.
        SetFlashDuration(*flash, kCloudKillFirstFlashDuration);
        m_lightningList.push_back(flash);
    }
    for (int32_t i = 0; i < kSmallPuffCount; ++i) {
        CParticle* puff = TakeParticle(i, kCloudKillPuffTexture);
        if (puff == nullptr) continue;
        ResetSmallPuff(*puff);
        // Spreads the first appearances; as with the clouds, the delay has to be written after the
        // reset.
        puff->age = -CloudKillRandom(kCloudKillSmallPuffDelayChoices);
        m_smallPuffList.push_back(puff);
    }
}

void CNewCloudKillEffect::RestartCircle(CParticle& circle) {
    circle.alpha = 255;
    circle.angle = 0.0f;
    // The circle's age counts down, while the ages of the clouds, small puffs and lightning count
    // up.
    circle.age = kCloudKillCircleFrames;
    SetFadeState(circle, 0);
    CParticle::SetUnitQuad(circle.corners);
}

// Places the puff on a ring of radius 18, with a scale of 2.0 to 5.0 and a speed of 0.05 to 0.35.
// The angle is kept, so a restarted puff goes on turning from where it was.
void CNewCloudKillEffect::ResetPuff(CParticle& puff) {
    SetAtlasCell(puff, CloudKillRandom(2));
    const int32_t degrees = CloudKillRandom(360);
    puff.offset = CloudKillGroundOffset(degrees, kCloudKillPuffRadius, 0.0f);
    puff.alpha = 255;
    puff.scale = static_cast<float>(CloudKillRandom(31)) * 0.1f + 2.0f;
    SetFadeState(puff, 0);
    puff.speed = static_cast<float>(CloudKillRandom(31)) * 0.01f + 0.05f;
    CParticle::SetUnitQuad(puff.corners);
}

// Starts a new fade-in at a random spot 2 to 14 units from the centre. The scale has to be chosen
// before the offset, whose height is minus half of it: scale 10 gives -5.
void CNewCloudKillEffect::ResetCloud(CParticle& cloud) {
    cloud.alpha = 0;
    SetFadeState(cloud, 0);
    cloud.age = 0;
    CParticle::SetUnitQuad(cloud.corners);
    cloud.scale = static_cast<float>(CloudKillRandom(51)) * 0.1f + 7.0f;
    const auto radius = static_cast<float>(CloudKillRandom(13) + 2);
    const int32_t degrees = CloudKillRandom(360);
    cloud.offset = CloudKillGroundOffset(degrees, radius, cloud.scale * -0.5f);
    SetAtlasCell(cloud, CloudKillRandom(4));
    // The peak alpha, 50 to 200, at which the cloud turns from fading in to fading out.
    SetTargetAlpha(cloud, CloudKillRandom(151) + 50);
    cloud.speed = static_cast<float>(CloudKillRandom(10)) * 0.01f + 0.05f;
}

void CNewCloudKillEffect::ResetLightning(CParticle& flash) {
    flash.scale = static_cast<float>(CloudKillRandom(5) + 10);
    SetFadeState(flash, kCloudKillFlashCountdown);
    SetAtlasCell(flash, CloudKillRandom(4));
    // 10 to 59 frames until the next reset. The lit part takes at most nine steps, so a longer
    // duration means a longer dark pause.
    SetFlashDuration(flash, CloudKillRandom(50) + 10);
    flash.angle = static_cast<float>(CloudKillRandom(360));
    flash.offset.y = kCloudKillLightningHeight;
    flash.offset.z = static_cast<float>(CloudKillRandom(10) - 5);
    flash.offset.x = static_cast<float>(CloudKillRandom(10) - 5);
    flash.age = 0;
    CParticle::SetUnitQuad(flash.corners);
}

// Works like ResetCloud with a smaller quad: radius 2 to 16, peak alpha 150 to 199, scale 0.5 to
// 1.4.
void CNewCloudKillEffect::ResetSmallPuff(CParticle& puff) {
    puff.alpha = 0;
    SetTargetAlpha(puff, CloudKillRandom(50) + 150);
    SetFadeState(puff, 0);
    puff.age = 0;
    CParticle::SetUnitQuad(puff.corners);
    const auto radius = static_cast<float>(CloudKillRandom(15) + 2);
    const int32_t degrees = CloudKillRandom(360);
    puff.offset = CloudKillGroundOffset(degrees, radius, 0.0f);
    puff.scale = static_cast<float>(CloudKillRandom(10)) * 0.1f + 0.5f;
    puff.speed = static_cast<float>(CloudKillRandom(30)) * 0.01f + 0.05f;
}

// Reads the clock and the camera once, so both restart checks share one time and the tilted quads
// share one pitch.
void CNewCloudKillEffect::Process() {
    const uint32_t now = platform::GetClock().TimeGetTime();
    const float pitch = CloudKillCameraPitch();
    const float yaw = CloudKillCameraYaw();
    ProcessCircles(now);
    ProcessPuffs(now, pitch);
    ProcessClouds(pitch);
    ProcessLightning(pitch, yaw);
    ProcessSmallPuffs(pitch);
}

// Ages 60 down to 1 are drawn, with alpha falling from 255 to 4. At age 0 the circle is hidden;
// the age then runs on below zero, but the fade state keeps Render away until the next restart.
void CNewCloudKillEffect::ProcessCircles(uint32_t now) {
    // The unsigned difference stays right when the millisecond clock wraps.
    const bool restart = now - m_circleResetTime > kRestartPeriodMs;
    for (CParticle* circle : m_circleList) {
        if (restart) RestartCircle(*circle);
        if (circle->age == 0) {
            SetFadeState(*circle, 1);
        } else {
            TurnOneDegree(*circle);
            circle->alpha =
                static_cast<int32_t>(static_cast<float>(circle->age) * kCloudKillCircleAlphaPerFrame);
            SetCloudKillMatrix(*circle, DegToRad(static_cast<int32_t>(circle->angle)),
                               DegToRad(kCloudKillLieFlatDegrees));
            circle->pos = m_pos;
        }
        --circle->age;
    }
    if (restart) m_circleResetTime = platform::GetClock().TimeGetTime();
}

// Alpha falls by 3 per step from 255, so a puff is drawn for 84 steps and hidden on the 85th. It
// then stays hidden until the restart resets the whole group, including puffs that are still
// visible.
void CNewCloudKillEffect::ProcessPuffs(uint32_t now, float pitchRadians) {
    const bool restart = now - m_puffResetTime > kRestartPeriodMs;
    for (CParticle* puff : m_puffList) {
        if (restart) ResetPuff(*puff);
        puff->alpha = std::max(puff->alpha - 3, 0);
        // Leaving here at zero also protects the division by alpha below.
        if (puff->alpha == 0) {
            SetFadeState(*puff, 1);
            continue;
        }
        // The loss grows as the puff fades: 1/252 of the scale on the first step, a third of it at
        // alpha 3.
        puff->scale -= puff->scale / static_cast<float>(puff->alpha);
        puff->offset.y -= puff->speed;
        puff->pos = m_pos + puff->offset;
        TurnOneDegree(*puff);
        SetCloudKillMatrix(*puff, DegToRad(static_cast<int32_t>(puff->angle)), pitchRadians);
    }
    if (restart) m_puffResetTime = platform::GetClock().TimeGetTime();
}

// Each cloud gains 2 alpha per step up to its target, then loses 1 per step down to zero and
// respawns. With target 50 that is 25 steps up and 50 down.
void CNewCloudKillEffect::ProcessClouds(float pitchRadians) {
    for (CParticle* cloud : m_cloudList) {
        ++cloud->age;
        if (cloud->age <= 0) continue;
        const int32_t target = GetTargetAlpha(*cloud);
        if (GetFadeState(*cloud) == 0) {
            cloud->alpha = std::min(cloud->alpha + 2, target);
            if (cloud->alpha == target) SetFadeState(*cloud, 1);
        } else {
            cloud->alpha = std::max(cloud->alpha - 1, 0);
            if (cloud->alpha == 0) {
                ResetCloud(*cloud);
                // The reset left the age at 0, so Render skips the cloud this frame and it starts
                // anew on the next step.
                continue;
            }
            // Over the fade-out these steps make the scale shrink evenly with alpha: with target
            // 50, alpha 25 leaves 24/49 of the starting scale, and alpha 1 leaves zero.
            cloud->scale -= cloud->scale / static_cast<float>(cloud->alpha);
        }
        cloud->offset.y -= cloud->speed;
        cloud->pos = m_pos + cloud->offset;
        SetCloudKillMatrix(*cloud, 0.0f, pitchRadians);
    }
}

void CNewCloudKillEffect::ProcessLightning(float pitchRadians, float yawRadians) {
    C3dMatrix yaw;
    yaw.MakeRotateY(yawRadians);
    for (CParticle* flash : m_lightningList) {
        // A reset frame ends with age 1, so a duration of 30 gives 29 countdown steps: nine lit,
        // twenty dark, then the next reset picks a new spot.
        if (flash->age >= GetFlashDuration(*flash)) {
            ResetLightning(*flash);
        } else {
            const int32_t left = std::max(GetFadeState(*flash) - 1, 0);
            flash->alpha = left * kCloudKillFlashAlphaStep;
            SetFadeState(*flash, left);
            SetCloudKillMatrix(*flash, DegToRad(static_cast<int32_t>(flash->angle)), pitchRadians);
            // The offset turns with the camera about the vertical axis.
            flash->pos = m_pos + yaw.TransformNormal(flash->offset);
        }
        ++flash->age;
    }
}

// Follows the pattern of the clouds but rises by 5 and falls by 2. The shrink factor, alpha /
// target, multiplies the scale already reduced, so it compounds: with target 180 the first two
// steps give 178/180 and then 176/180 of that.
void CNewCloudKillEffect::ProcessSmallPuffs(float pitchRadians) {
    for (CParticle* puff : m_smallPuffList) {
        ++puff->age;
        if (puff->age <= 0) continue;
        const int32_t target = GetTargetAlpha(*puff);
        if (GetFadeState(*puff) == 0) {
            puff->alpha = std::min(puff->alpha + 5, target);
            if (puff->alpha == target) SetFadeState(*puff, 1);
        } else {
            puff->alpha = std::max(puff->alpha - 2, 0);
            if (puff->alpha == 0) {
                ResetSmallPuff(*puff);
                continue;
            }
            // The puff shrinks with its alpha.
            puff->scale = puff->scale / static_cast<float>(target) * static_cast<float>(puff->alpha);
        }
        puff->offset.y -= puff->speed;
        puff->pos = m_pos + puff->offset;
        SetCloudKillMatrix(*puff, 0.0f, pitchRadians);
    }
}

// Depends on the fade states and ages that Process maintains. Burst puffs use columns 1 and 2 of
// the puff atlas's third row, small puffs column 0 of that row, and clouds the four columns of the
// first row.
void CNewCloudKillEffect::Render() {
    for (CParticle* circle : m_circleList) {
        if (GetFadeState(*circle) == 0) DrawCloudKillParticle(*circle, 0.0f, 1.0f, 0.0f, 1.0f);
    }
    for (CParticle* puff : m_puffList) {
        if (GetFadeState(*puff) != 0) continue;
        const auto cell = static_cast<float>(GetAtlasCell(*puff));
        DrawCloudKillParticle(*puff, 0.5f, 0.75f, (cell + 1.0f) * kCloudKillPuffCell,
                              (cell + 2.0f) * kCloudKillPuffCell);
    }
    for (CParticle* cloud : m_cloudList) {
        // Covers both the start delay and the frame of a respawn.
        if (cloud->age <= 0) continue;
        const auto cell = static_cast<float>(GetAtlasCell(*cloud));
        DrawCloudKillParticle(*cloud, 0.0f, 0.25f, cell * kCloudKillPuffCell,
                              (cell + 1.0f) * kCloudKillPuffCell);
    }
    for (CParticle* flash : m_lightningList) {
        if (GetFadeState(*flash) <= 0) continue;
        const int32_t cell = GetAtlasCell(*flash);
        // Cells count row by row: cell 3 is row 1, column 1, so both v and u run from 0.5 to 1.
        const auto row = static_cast<float>(cell / 2);
        const auto column = static_cast<float>(cell % 2);
        DrawCloudKillParticle(*flash, row * kCloudKillLightningCell, (row + 1.0f) * kCloudKillLightningCell,
                              column * kCloudKillLightningCell, (column + 1.0f) * kCloudKillLightningCell);
    }
    for (CParticle* puff : m_smallPuffList) {
        if (puff->age > 0) DrawCloudKillParticle(*puff, 0.5f, 0.75f, 0.0f, kCloudKillPuffCell);
    }
}

// Walks pointers to the member lists, so that clear empties the members themselves and not copies.
void CNewCloudKillEffect::Release() {
    for (std::list<CParticle*>* group :
         {&m_circleList, &m_puffList, &m_cloudList, &m_lightningList, &m_smallPuffList}) {
        for (CParticle* particle : *group) ReleaseParticle(particle);
        group->clear();
    }
}
