/*
 * Raises nine square rings of pulsing walls in a 3 x 3 grid around the effect position. A ring is
 * five particles that stand for corner edges rather than walls: Process gives them height, tint
 * and alpha, and Render spans a wall between one edge and the next, carrying the previous edge in
 * members of the effect. That makes the list order matter: a ring's particles must follow one
 * another with rising index, as Init stores them. The first of a ring is not drawn and just
 * supplies the starting edge.
 */
#include "effect/CRectUpEffect.h"

#include <algorithm>
#include <bit>

#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "effect/EffectLookups.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kRectUpRenderFlags = 5;
constexpr const char* kRectUpTexture = "effect\\ring_yellow.tga";
constexpr const char* kRectUpSound = "effect\\EF_FireWall.wav";
// Alpha starts to drop once the age passes 1880; from 120 in steps of 2 it reaches 0 after 60
// frames.
constexpr int32_t kRectUpFadeStart = 1880;
constexpr int32_t kRectUpFadeStep = 2;
// The rings sit 5 units apart on x and z.
constexpr float kRectUpGrid[3] = {-5.0f, 0.0f, 5.0f};
// The side corners stand at 45, 135, 225 and 315 degrees; the fifth closes the ring.
constexpr int32_t kRectUpCornerDegrees[CRectUpEffect::kQuadsPerRing] = {45, 135, 225, 315, 405};
constexpr float kRectUpWallHeight = 16.0f;
constexpr int32_t kRectUpAlpha = 120;
// At 45 degrees a corner lies 3.5 x 0.707, about 2.47, from the ring centre on both axes, so a
// wall is about 4.95 wide and neighbouring rings, 5 apart, almost touch.
constexpr float kRectUpRadius = 3.5f;
constexpr int32_t kRectUpTintBase = 100;
constexpr int32_t kRectUpTintChoices = 50;
constexpr float kRectUpTintSwing = 100.0f;
// The height pulses between 30 % and 100 % of the wall height...
constexpr float kRectUpPulseShare = 0.35f;
constexpr float kRectUpRestShare = 0.65f;
// ... and grows in on a sine of the age over the first 90 frames.
constexpr int32_t kRectUpGrowFrames = 90;

void SetRectUpSlot(CParticle& quad, size_t slot, int32_t value) {
    quad.userData[slot] = static_cast<uint32_t>(value);
}

// One degree on, 360 back to 0.
int32_t NextRectUpDegree(int32_t degrees) {
    const int32_t next = degrees + 1;
    return next >= 360 ? 0 : next;
}

void SetRectUpCorner(TLVERTEX& corner, const C3dVector& point) {
    corner.x = point.x;
    corner.y = point.y;
    corner.z = point.z;
}

}  // namespace

CRectUpEffect::CRectUpEffect() : CEffect(kEffectId) {}

CRectUpEffect::~CRectUpEffect() { CRectUpEffect::Release(); }

int32_t CRectUpEffect::GetSlot(const CParticle& quad, size_t slot) {
    return static_cast<int32_t>(quad.userData[slot]);
}

float CRectUpEffect::GetHeight(const CParticle& quad) {
    return std::bit_cast<float>(quad.userData[kHeightSlot]);
}

void CRectUpEffect::Init() {
    if (m_effectId != kEffectId) return;
    m_fadeStart = kRectUpFadeStart;
    for (float gz : kRectUpGrid) {
        for (float gx : kRectUpGrid) {
            for (int32_t k = 0; k < kQuadsPerRing; ++k) {
                CParticle* quad = GetParticle(m_pos.x, m_pos.y, m_pos.z, kRectUpRenderFlags);
                if (quad == nullptr) continue;
                quad->offset = C3dVector(gx, 0.0f, gz);
                quad->effectId = m_effectId;
                quad->index = k;
                quad->subIndex = 0;
                quad->type = 1;
                // A random phase per edge lets neighbouring edges pulse out of step, which makes
                // the wall tops slope.
                SetRectUpSlot(*quad, kHeightPhaseSlot, EffectRandom() % 360);
                quad->angle = static_cast<float>(kRectUpCornerDegrees[k]);
                quad->userData[kHeightSlot] = std::bit_cast<uint32_t>(0.0f);
                // The general particle fields are reused here: speed holds the full wall height,
                // scale the ring radius and angle the bearing of the edge.
                quad->speed = kRectUpWallHeight;
                quad->alpha = kRectUpAlpha;
                quad->scale = kRectUpRadius;
                SetRectUpSlot(*quad, kTintBaseSlot, kRectUpTintBase + EffectRandom() % kRectUpTintChoices);
                SetRectUpSlot(*quad, kTintPhaseSlot, 0);
                SetupQuad(*quad);
                CParticle::SetUnitQuad(quad->corners);
                m_quads.push_back(quad);
            }
        }
    }
}

void CRectUpEffect::SetupQuad(CParticle& quad) {
    if (m_effectId == kEffectId) quad.SetTexture(kRectUpTexture);
}

void CRectUpEffect::UpdateTint(CParticle& quad) {
    if (m_effectId != kEffectId) return;
    const int32_t phase = NextRectUpDegree(GetSlot(quad, kTintPhaseSlot));
    SetRectUpSlot(quad, kTintPhaseSlot, phase);
    // With a base of 100 to 149 and a swing of 100 the result stays within 0 to 249: it fits a
    // colour byte and never becomes -1, which SetColor takes as "keep".
    const auto blue = static_cast<int32_t>(SinDeg(phase) * kRectUpTintSwing +
                                           static_cast<float>(GetSlot(quad, kTintBaseSlot)));
    quad.SetColor(255, 255, blue);
}

void CRectUpEffect::Process() {
    const float yaw = LiveView() != nullptr ? LiveView()->GetLongitude() : 0.0f;
    for (CParticle* quad : m_quads) {
        quad->pos = m_pos + quad->offset;
        const int32_t phase = NextRectUpDegree(GetSlot(*quad, kHeightPhaseSlot));
        SetRectUpSlot(*quad, kHeightPhaseSlot, phase);
        if (quad->age > m_fadeStart) quad->alpha = std::max(0, quad->alpha - kRectUpFadeStep);
        // With a speed of 16 this runs from 10.4 - 5.6 = 4.8 up to 10.4 + 5.6 = 16.
        float height = SinDeg(phase) * quad->speed * kRectUpPulseShare + quad->speed * kRectUpRestShare;
        // The factor is 0 at age 0 and one half at age 30; at 89 it is nearly 1, so the height
        // does not jump when the factor ends.
        if (quad->age < kRectUpGrowFrames) height *= SinDeg(quad->age);
        quad->userData[kHeightSlot] = std::bit_cast<uint32_t>(height);
        UpdateTint(*quad);
        // Cancels the camera turn of the draw, so the walls keep their bearing in the world.
        quad->matrix.MakeIdentity();
        quad->matrix.AppendRotateY(yaw / -180.0f * kPi);
        ++quad->age;
    }
}

void CRectUpEffect::Render() {
    for (CParticle* quad : m_quads) {
        // The fifth edge's 405 degrees wraps to 45, the bearing of the first, which closes the
        // ring.
        const int32_t degrees = static_cast<int32_t>(quad->angle) % 360;
        const float x = CosDeg(degrees) * quad->scale;
        const float z = SinDeg(degrees) * quad->scale;
        // Negative y points up, so the wall rises from y = 0, the height of the effect position.
        const C3dVector top(x, -GetHeight(*quad), z);
        const C3dVector bottom(x, 0.0f, z);
        SetRectUpCorner(quad->corners[1], top);
        SetRectUpCorner(quad->corners[3], bottom);
        if (quad->index > 0) {
            SetRectUpCorner(quad->corners[0], m_edgeTop);
            SetRectUpCorner(quad->corners[2], m_edgeBottom);
        }
        // Saved after the left-hand corners have taken the previous edge; storing it earlier would
        // leave the wall without width.
        m_edgeBottom = bottom;
        m_edgeTop = top;
        if (quad->index > 0) quad->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
    }
}

void CRectUpEffect::Release() { ReleaseParticles(m_quads); }

void CRectUpEffect::PlaySound() {
    if (m_effectId == kEffectId) AddEvent(CEffectEvent::kKindSound, kRectUpSound, 0, 0.0f);
}
