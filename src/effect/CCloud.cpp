/*
 * Keeps a single quad cycling through fade-in, drift and fade-out. Init takes the quad and calls
 * Respawn for the first look; Process changes the opacity by age, and calls Respawn again once it
 * falls below zero. Fade and size fields are read every frame, but tint and placement only in
 * Respawn, so values set after the launch show up there with the next cloud.
 */
#include "effect/CCloud.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "effect/EffectLookups.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kCloudRenderFlags = 5;
constexpr int32_t kCloudSrcBlend = 5;
constexpr int32_t kCloudDestBlend = 6;  // inverse source alpha
constexpr int32_t kCloudTextureCount = 4;
constexpr float kCloudDriftSpeed = 0.05f;
constexpr int32_t kCloudLastDegree = 359;

float CloudCameraPitch() {
    if (LiveView() == nullptr) return 0.0f;
    return LiveView()->GetLatitude();
}

// The alpha of an opacity: truncated and kept to the byte the colour has for it.
int32_t CloudAlpha(float opacity) {
    // Written as a negation so that a NaN also gives 0 and never reaches the integer cast.
    if (!(opacity > 0.0f)) return 0;
    if (opacity >= 255.0f) return 255;
    return static_cast<int32_t>(opacity);
}

// offset + rand() % range, or the offset alone for a range of 0.
float CloudOffset(float offset, int32_t range) {
    return static_cast<float>(range != 0 ? EffectRandom() % range : 0) + offset;
}

}  // namespace

CCloud::CCloud() : CEffect(kEffectId) {}

CCloud::~CCloud() { CCloud::Release(); }

void CCloud::Init() {
    // The leading :: is needed because the member GetParticle hides the free function of that
    // name.
    m_particle = ::GetParticle(m_pos.x, m_pos.y, m_pos.z, kCloudRenderFlags);
    if (m_particle == nullptr) return;
    m_particle->effectId = m_effectId;
    m_particle->index = 0;
    m_particle->subIndex = 0;
    m_particle->type = 1;
    m_particle->srcBlend = kCloudSrcBlend;
    m_particle->destBlend = kCloudDestBlend;
    Respawn();
}

// Uses the quad unchecked: both callers make sure first that there is one.
void CCloud::Respawn() {
    m_particle->age = 0;
    m_particle->alpha = 0;
    m_driftXAngle = EffectRandom() % 360;
    m_driftXGoal = EffectRandom() % 360;
    m_driftZAngle = EffectRandom() % 360;
    m_driftZGoal = EffectRandom() % 360;
    m_pulseAngle = EffectRandom() % 360;
    m_opacity = 0.0f;
    const std::string texture =
        "effect\\cloud" + std::to_string(EffectRandom() % kCloudTextureCount + 1) + ".tga";
    m_particle->SetTexture(texture.c_str());
    m_particle->SetColor(m_tint[0], m_tint[1], m_tint[2]);
    float x = CloudOffset(m_offsetXZ, m_rangeXZ);
    float z = CloudOffset(m_offsetXZ, m_rangeXZ);
    const float y = CloudOffset(m_offsetY, m_rangeY);
    // The sign is rolled after the size, which leaves a gap around the centre: an offset of 10
    // with a range of 5 gives 10 to 14 or -14 to -10.
    if (EffectRandom() % 2 == 0) x = -x;
    if (EffectRandom() % 2 == 0) z = -z;
    m_particle->offset = C3dVector(x, y, z);
}

// Angle and goal stay within 0 to 359. A goal equal to the angle takes the downward branch: with
// both at 100 the angle becomes 99 and the new goal is 359 minus 0 to 98, so 261 to 359.
void CCloud::WalkDrift(int32_t& angle, int32_t& goal) {
    if (goal > angle) {
        angle = std::min(angle + 1, kCloudLastDegree);
        if (goal < angle) goal = angle != 0 ? EffectRandom() % angle : 0;
    } else {
        angle = std::max(angle - 1, 0);
        if (goal >= angle) goal = kCloudLastDegree - (angle != 0 ? EffectRandom() % angle : 0);
    }
}

void CCloud::Drift() {
    WalkDrift(m_driftXAngle, m_driftXGoal);
    WalkDrift(m_driftZAngle, m_driftZGoal);
    C3dVector& offset = m_particle->offset;
    offset.x += SinDeg(m_driftXAngle) * kCloudDriftSpeed;
    offset.z += SinDeg(m_driftZAngle) * kCloudDriftSpeed;
    // The height is the offset's alone: the effect's own height is not added.
    m_particle->pos = C3dVector(m_pos.x + offset.x, offset.y, m_pos.z + offset.z);
}

void CCloud::Process() {
    if (m_particle == nullptr) return;
    m_particle->pos = m_pos;
    if (m_particle->age < m_fadeInFrames) m_opacity += m_fadeInStep;
    if (m_particle->age > m_fadeOutFrame) m_opacity -= m_fadeOutStep;
    // The test is strictly below zero, so an opacity resting at 0 does not restart the cloud. From
    // 200 with a step of 4, fifty frames lead to 0 and the next one to -4, which restarts it. This
    // comes before Drift so that the new offset is used in the same frame.
    if (m_opacity < 0.0f) Respawn();
    m_particle->alpha = CloudAlpha(m_opacity);
    Drift();
    m_pulseAngle = (m_pulseAngle + 1) % 360;
    // A base size of 10 with an amount of 0.5 swings between 5 and 15 once every 360 frames.
    const float scale = SinDeg(m_pulseAngle) * m_baseSize * m_pulseAmount + m_baseSize;
    m_particle->scale = scale;
    m_particle->matrix.MakeScale(scale, scale, 1.0f);
    m_particle->matrix.AppendRotateX(CloudCameraPitch() / 180.0f * kPi);
    ++m_particle->age;
}

void CCloud::Render() {
    if (m_particle != nullptr) m_particle->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
}

void CCloud::Release() {
    ReleaseParticle(m_particle);
    m_particle = nullptr;
}
