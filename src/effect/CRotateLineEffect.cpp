/*
 * Animates ring bands whose segments are computed one from another. Init lays the segments out
 * ring by ring, and Process walks them in that same order. Segment 0 loads the ring's angle,
 * sweep, alpha and width from its own stored values; each segment then takes one more step from
 * them and stores the result. The order of the list must therefore not change.
 */
#include "effect/CRotateLineEffect.h"

#include <algorithm>

#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"

namespace {

constexpr int32_t kRotateLineDivisor = 21;
constexpr float kRotateLineTiltOffset = 1.0f;
constexpr float kRotateLineUpperRaise = 3.0f;
constexpr int32_t kRotateLineStartAlpha = 50;
// The rings brighten while young and fade once old.
constexpr int32_t kRotateLineWidenAge = 12;
constexpr int32_t kRotateLineFadeAge = 50;
constexpr float kRotateLineWidenStep = 0.1f;
constexpr int32_t kRotateLineBlueExtraWidth = 3;

}  // namespace

CRotateLineEffect::CRotateLineEffect() : CEffect(-1) {}

CRotateLineEffect::~CRotateLineEffect() { CRotateLineEffect::Release(); }

void CRotateLineEffect::Init() {
    const bool blue = m_effectId == kBlueId;
    for (int32_t ring = 0; ring < ringband::kRingCount; ++ring) {
        // Drawn once per ring, so that all segments of a ring share one tilt.
        const int32_t tilt = ringband::DrawTilt();
        for (int32_t i = 0; i < ringband::kSegmentCount; ++i) {
            CParticle* segment = ringband::TakeSegment(*this, ring, i, tilt);
            if (segment == nullptr) continue;
            // Falls by 5 per ring (28, 23, 18 and so on) and is later used as the height of the
            // segment's edge.
            ringband::SetFloatSlot(*segment, ringband::kSlot3, static_cast<float>(28 - 5 * ring));
            ringband::SetFloatSlot(*segment, ringband::kSlot4, kRotateLineUpperRaise);
            segment->scale = static_cast<float>(7 - ring + (blue ? kRotateLineBlueExtraWidth : 0));
            segment->alpha = kRotateLineStartAlpha;
            if (blue) {
                segment->SetColor(100, 100, 255);
                segment->destBlend = CParticle::kBlendOne;
            } else {
                segment->SetColor(50, 50, 50);
                segment->destBlend = CParticle::kBlendInvSrcAlpha;
            }
            m_particles.push_back(segment);
        }
    }
}

void CRotateLineEffect::Process() {
    for (CParticle* segment : m_particles) ProcessSegment(*segment);
}

void CRotateLineEffect::ProcessSegment(CParticle& segment) {
    if (segment.index == 0) {
        m_ringAngle = static_cast<int32_t>(segment.angle);
        m_ringSweep = ringband::GetSweep(segment);
        m_ringAlpha = segment.alpha;
        m_ringWidth = segment.scale;
        m_ringStarted = true;
    } else if (!m_ringStarted) {
        // Until a first segment 0 has been seen there is nothing to carry on from, so the segment
        // is left untouched, its age included.
        return;
    }
    // Steps once per segment, not once per frame. Since segment 0 stores its stepped angle and
    // reloads it next frame, the whole ring turns by one step per frame.
    m_ringAngle += ringband::kTurnStep;
    segment.angle = static_cast<float>(m_ringAngle % 360);
    m_ringSweep = std::min(m_ringSweep + ringband::kSweepStep, ringband::kMaxSweep);
    ringband::SetSweep(segment, m_ringSweep);
    if (segment.age > kRotateLineWidenAge) {
        // Also grows along the ring: from a width of 7, segment 0 gets 7.1 and segment 1 gets 7.2.
        m_ringWidth += kRotateLineWidenStep;
        segment.scale = m_ringWidth;
        if (segment.age > kRotateLineFadeAge) {
            // The alpha now drops by one per segment, so later segments are fainter; while
            // brightening they were the stronger ones. Between the two phases each segment keeps
            // its alpha.
            m_ringAlpha = std::max(m_ringAlpha - 1, 0);
            segment.alpha = m_ringAlpha;
        }
    } else {
        ++m_ringAlpha;
        segment.alpha = m_ringAlpha;
    }
    ringband::RingEdgeShape shape;
    shape.angle = static_cast<int32_t>(segment.angle);
    shape.sweep = m_ringSweep;
    shape.divisor = kRotateLineDivisor;
    shape.width = segment.scale;
    shape.height = ringband::GetFloatSlot(segment, ringband::kSlot3);
    shape.tiltOffset = kRotateLineTiltOffset;
    shape.upperRaise = ringband::GetFloatSlot(segment, ringband::kSlot4);
    // m_chain is handed to every call and outlives it, one more reason to process segments in
    // order.
    ringband::WriteSegmentEdges(segment, shape, m_chain);
    ++segment.age;
}

void CRotateLineEffect::Render() {
    for (CParticle* segment : m_particles) ringband::RenderSegment(*segment);
}

void CRotateLineEffect::Release() { ReleaseParticles(m_particles); }

bool CRotateLineEffect::IsAlive() { return !IsExpired(); }
