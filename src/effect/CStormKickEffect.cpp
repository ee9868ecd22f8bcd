/*
 * Builds and animates a funnel of flat, turning squares and two sets of ring bands, and turns the
 * owning actor during the first frames. Init fills two particle lists from the pool; the launched
 * id decides whether there is a funnel, which ring sizes apply and how long the effect lasts.
 * Process then updates opacity and geometry for each particle and turns the owner last, while
 * Render draws the funnel before the rings. The particle fields speed and scale serve as sizes
 * here, with a different meaning in each list.
 */
#include "effect/CStormKickEffect.h"

#include <algorithm>

#include "3dlib/C3dMath.h"
#include "actor/CRenderObject.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "effect/EffectLookups.h"

namespace {

constexpr int32_t kStormKickRenderFlags = 5;
constexpr int32_t kStormKickWhirlwindDuration = 100;
constexpr int32_t kStormKickRingsOnlyDuration = 60;

// The funnel layers.
constexpr const char* kStormKickFunnelTexture = "effect\\storm2.tga";
constexpr float kStormKickFunnelRadius = 40.0f;
constexpr float kStormKickFunnelScale = 2.0f;
constexpr float kStormKickFunnelTop = 50.0f;
constexpr float kStormKickFunnelStep = 5.0f;
constexpr int32_t kStormKickFunnelTwist = 45;
constexpr int32_t kStormKickFunnelFadeInAge = 40;
constexpr int32_t kStormKickFunnelFadeOutAge = 60;

// The ring segments.
constexpr int32_t kStormKickRingDivisor = 20;
constexpr float kStormKickRingTiltOffset = 1.0f;
constexpr float kStormKickRingWidenStep = 0.1f;
constexpr int32_t kStormKickRingWidenAge = 12;
constexpr int32_t kStormKickWhirlwindFadeAge = 50;
constexpr int32_t kStormKickWhirlwindBrightenAge = 12;
constexpr int32_t kStormKickRingsOnlyTurnAge = 30;
constexpr int32_t kStormKickRingsOnlyAlphaStep = 3;

// The owner turns this many degrees a frame.
constexpr float kStormKickSpinStep = 30.0f;

// Height and width of ring k of a ring set: base - step * k.
struct StormKickRingSetShape {
    int32_t heightBase;
    int32_t widthBase;
    int32_t widthStep;
};
constexpr StormKickRingSetShape kStormKickWhirlwindSets[2] = {{48, 14, 2}, {28, 6, 1}};
constexpr StormKickRingSetShape kStormKickRingsOnlySets[2] = {{28, 10, 2}, {18, 5, 1}};
constexpr int32_t kStormKickRingHeightStep = 5;

void SetStormKickCorner(TLVERTEX& corner, int32_t degrees, float radius, float y) {
    corner.x = CosDeg(degrees) * radius;
    corner.y = y;
    corner.z = SinDeg(degrees) * radius;
}

}  // namespace

// Init, MakeRingSet and PlaySound branch on m_effectId, so the launched id has to be in place
// before they run.
CStormKickEffect::CStormKickEffect() : CEffect(-1) {}

CStormKickEffect::~CStormKickEffect() { CStormKickEffect::Release(); }

void CStormKickEffect::Init() {
    if (m_effectId == kWhirlwindId) MakeFunnel();
    MakeRingSet(0);
    MakeRingSet(1);
    m_duration = m_effectId == kWhirlwindId ? kStormKickWhirlwindDuration : kStormKickRingsOnlyDuration;
}

void CStormKickEffect::PlaySound() {
    if (m_effectId == kWhirlwindId) AddEvent(CEffectEvent::kKindSound, "effect\\T_회오리차기.wav", 5, 0.0f);
}

void CStormKickEffect::MakeFunnel() {
    for (int32_t layer = 0; layer < kFunnelLayers; ++layer) {
        CParticle* particle = GetParticle(m_pos.x, m_pos.y, m_pos.z, kStormKickRenderFlags);
        // A layer the pool cannot supply is left out. Radius, height and twist come from the layer
        // number, not the list length, so the other layers keep their places.
        if (particle == nullptr) continue;
        particle->SetTexture(kStormKickFunnelTexture);
        particle->effectId = m_effectId;
        particle->index = layer;
        particle->subIndex = 0;
        particle->type = 1;
        particle->SetColor(50, 50, 255);
        particle->alpha = 0;
        particle->angle = static_cast<float>(EffectRandom() % 360);
        particle->speed = kStormKickFunnelRadius;
        particle->scale = kStormKickFunnelScale;
        ringband::SetFloatSlot(*particle, ringband::kSlot3, kStormKickFunnelTop);
        ringband::SetFloatSlot(*particle, ringband::kSlot4, kStormKickFunnelStep);

        // Each lower layer is narrower: 2.0, 1.8, ... units (times the scale) in from the one above.
        float narrowing = 0.0f;
        // Layer 0 keeps the full radius of 40. Layer 2 sums 2.0 + 1.8 = 3.8, doubled by the scale
        // to 7.6, which leaves 32.4; layer 9 sums 10.8 and ends at 18.4.
        for (int32_t m = 1; m <= layer; ++m) narrowing += 2.2f - 0.2f * static_cast<float>(m);
        const float radius = particle->speed - particle->scale * narrowing;
        // Smaller y is higher: layer 0 lies at -51 and layer 9 at -6, so the widest square is on
        // top.
        const float y = static_cast<float>(layer) * kStormKickFunnelStep - kStormKickFunnelTop - 1.0f;
        const int32_t start = (kStormKickFunnelTwist * layer + static_cast<int32_t>(particle->angle)) % 360;
        // Corners 0 and 3 are opposite each other, as are 1 and 2: the order is that of a strip,
        // not a walk round the square.
        SetStormKickCorner(particle->corners[0], (start + 270) % 360, radius, y);
        SetStormKickCorner(particle->corners[1], (start + 180) % 360, radius, y);
        SetStormKickCorner(particle->corners[2], start, radius, y);
        SetStormKickCorner(particle->corners[3], (start + 90) % 360, radius, y);
        m_funnelParticles.push_back(particle);
    }
}

void CStormKickEffect::MakeRingSet(int32_t set) {
    const StormKickRingSetShape& shape =
        m_effectId == kWhirlwindId ? kStormKickWhirlwindSets[set] : kStormKickRingsOnlySets[set];
    for (int32_t ring = 0; ring < ringband::kRingCount; ++ring) {
        // One tilt is drawn per ring and shared by its segments, so that they lean as one band.
        const int32_t tilt = ringband::DrawTilt();
        for (int32_t i = 0; i < ringband::kSegmentCount; ++i) {
            CParticle* segment = ringband::TakeSegment(*this, ring, i, tilt);
            if (segment == nullptr) continue;
            // For a ring segment, speed holds the band height and scale its width. Ring 1 of the
            // first whirlwind set gets 48 - 5 = 43 and 14 - 2 = 12.
            segment->speed = static_cast<float>(shape.heightBase - kStormKickRingHeightStep * ring);
            segment->scale = static_cast<float>(shape.widthBase - shape.widthStep * ring);
            segment->alpha = 0;
            ringband::SetFloatSlot(*segment, ringband::kSlot3, kStormKickRingTiltOffset);
            m_ringParticles.push_back(segment);
        }
    }
}

void CStormKickEffect::Process() {
    for (CParticle* layer : m_funnelParticles) ProcessFunnelLayer(*layer);
    for (CParticle* segment : m_ringParticles) ProcessRingSegment(*segment);
    SpinOwner();
}

void CStormKickEffect::ProcessFunnelLayer(CParticle& layer) {
    layer.pos = m_pos;
    if (layer.age > kStormKickFunnelFadeOutAge) layer.alpha = std::max(layer.alpha - 1, 0);
    // Counted from age 0, the opacity climbs by one a frame to 41, holds through age 60 and then
    // falls by one a frame, stopping at 0.
    if (layer.age <= kStormKickFunnelFadeInAge) ++layer.alpha;
    // C's remainder: the angle may run negative, which the turn below takes as it is.
    layer.angle = static_cast<float>(
        static_cast<int32_t>(layer.angle - static_cast<float>(3 + EffectRandom() % 3)) % 360);
    // The corners already contain the starting angle and the twist; this matrix turns the finished
    // square around the vertical axis.
    layer.matrix.MakeRotateY(layer.angle / 180.0f * kPi);
    ++layer.age;
}

void CStormKickEffect::ProcessRingSegment(CParticle& segment) {
    const int32_t sweep = std::min(ringband::GetSweep(segment) + ringband::kSweepStep, ringband::kMaxSweep);
    ringband::SetSweep(segment, sweep);
    segment.angle = static_cast<float>(
        static_cast<int32_t>(segment.angle + static_cast<float>(ringband::kTurnStep)) % 360);
    // Counted from age 0, the whirlwind's rings reach opacity 12 at age 11, hold it, and fall from
    // age 51 to 0 at age 62. The other variant climbs by 3 a frame to 93 at age 30 and is down to
    // 6 at age 59.
    if (m_effectId == kWhirlwindId) {
        if (segment.age > kStormKickWhirlwindFadeAge) segment.alpha = std::max(segment.alpha - 1, 0);
        if (segment.age < kStormKickWhirlwindBrightenAge) ++segment.alpha;
    } else if (segment.age <= kStormKickRingsOnlyTurnAge) {
        segment.alpha += kStormKickRingsOnlyAlphaStep;
    } else {
        segment.alpha = std::max(segment.alpha - kStormKickRingsOnlyAlphaStep, 0);
    }
    // The width lives in scale, so this makes the band a tenth of a unit wider each frame from age
    // 13 on.
    if (segment.age > kStormKickRingWidenAge) segment.scale += kStormKickRingWidenStep;
    ringband::RingEdgeShape shape;
    shape.angle = static_cast<int32_t>(segment.angle);
    shape.sweep = sweep;
    shape.divisor = kStormKickRingDivisor;
    shape.width = segment.scale;
    shape.height = segment.speed;
    shape.tiltOffset = ringband::GetFloatSlot(segment, ringband::kSlot3);
    shape.upperRaise = 0.0f;
    ringband::WriteSegmentEdges(segment, shape, m_chain);
    ++segment.age;
}

void CStormKickEffect::SpinOwner() const {
    // 48 steps of 30 degrees make 1440, four whole turns, so the owner ends at the heading it
    // began with unless something else turns it.
    if (m_frameCount >= kSpinFrames) return;
    auto* owner = dynamic_cast<CRenderObject*>(FindActorOrSkill(m_ownerId));
    if (owner == nullptr) return;
    owner->m_rotation += kStormKickSpinStep;
    if (owner->m_rotation > 360.0f) owner->m_rotation -= 360.0f;
}

void CStormKickEffect::Render() {
    for (CParticle* layer : m_funnelParticles) {
        layer->destBlend = CParticle::kBlendOne;
        layer->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
    }
    for (CParticle* segment : m_ringParticles) ringband::RenderSegment(*segment);
}

void CStormKickEffect::Release() {
    ReleaseParticles(m_funnelParticles);
    ReleaseParticles(m_ringParticles);
}

bool CStormKickEffect::IsAlive() { return !IsExpired(); }
