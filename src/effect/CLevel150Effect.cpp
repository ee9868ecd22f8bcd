/*
 * Builds an aura from two particle lists, ribbon segments and flat rings, and animates both from
 * numbers kept in the particles themselves. Init creates the particles and colours them by
 * m_effectId, so the id has to be in place before it runs. Process then moves them to the effect
 * position, advances their cycles and rebuilds their matrices, and Render draws from that state.
 * Tilt and pulse phase share user-data slot 1, which works because one belongs to ribbons and the
 * other to rings.
 */
#include "effect/CLevel150Effect.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kLevel150RenderFlags = 13;
constexpr const char* kLevel150BubbleTexture = "effect\\W_bubble%02d.tga";
constexpr int32_t kLevel150BubblePictures = 27;
constexpr int32_t kLevel150FirstArmAngle = 180;
constexpr int32_t kLevel150ArmAngleStep = 90;
constexpr int32_t kLevel150ArmAlphaBase = 135;
constexpr int32_t kLevel150ArmAlphaStep = 45;
constexpr int32_t kLevel150Sweep = 360;
constexpr int32_t kLevel150SweepSteps = 20;
constexpr float kLevel150FirstRadius = 30.0f;
constexpr int32_t kLevel150StartTilt = 80;
constexpr int32_t kLevel150LowestTilt = 10;
constexpr float kLevel150BandHeight = 5.0f;
// How far the radius swells along an arm (a fraction of the radius).
constexpr float kLevel150Swell = 0.15f;
constexpr int32_t kLevel150SwellDegreesPerSegment = 9;
constexpr float kLevel150WidthGrowth = 0.07f;
constexpr int32_t kLevel150FadeStep = 3;
constexpr int32_t kLevel150RiseStep = 10;

// The ring layer drawn with the wide picture.
constexpr int32_t kLevel150WideRingLayer = 3;
constexpr const char* kLevel150RingTexture = "effect\\emp shock.tga";
constexpr const char* kLevel150WideRingTexture = "effect\\cir0002.tga";
constexpr float kLevel150RingSize = 11.0f;
constexpr float kLevel150WideRingSize = 18.0f;
constexpr int32_t kLevel150RingAlpha = 200;
constexpr int32_t kLevel150RingPhaseStep = 180;
constexpr int32_t kLevel150PulseStep = 3;
constexpr int32_t kLevel150RingTurn = -160;
constexpr int32_t kLevel150RingTurnStep = 23;
constexpr int32_t kLevel150LieFlat = 90;

int32_t Level150Slot(const CParticle& particle, size_t slot) {
    return static_cast<int32_t>(particle.userData[slot]);
}

int32_t Level150CameraYaw() {
    if (LiveView() == nullptr) return 0;
    return static_cast<int32_t>(LiveView()->GetLongitude());
}

// The bubble picture `number` (1 to 27).
void Level150SetBubble(CParticle& segment, int32_t number) {
    char name[32];
    std::snprintf(name, sizeof(name), kLevel150BubbleTexture, number);
    segment.SetTexture(name);
}

// The radius of segment s with its swell.
float Level150SwollenRadius(float radius, int32_t segment) {
    // The sine runs from 0 at segment 0 over 90 degrees at segment 10 to 180 at segment 20, so a
    // radius of 30 grows to 34.5 in the middle and is back at 30 at segment 20.
    return radius + radius * kLevel150Swell * SinDeg(kLevel150SwellDegreesPerSegment * segment);
}

}  // namespace

CLevel150Effect::CLevel150Effect() : CEffect(-1) {}

CLevel150Effect::~CLevel150Effect() { CLevel150Effect::Release(); }

void CLevel150Effect::Init() {
    CreateRibbons(45);
    CreateRibbons(25);
    CreateRings(2);
    CreateRings(kLevel150WideRingLayer);
}

void CLevel150Effect::CreateRibbons(int32_t alphaBoost) {
    // 360 / 20 gives 18 degrees a segment. With 22 segments an arm runs past a full turn: segment
    // 20 stands at the angle of segment 0 and segment 21 at that of segment 1.
    const int32_t segmentStep = kLevel150Sweep / kLevel150SweepSteps;
    for (int32_t arm = 0; arm < kArmsPerLayer; ++arm) {
        const int32_t armAngle = (kLevel150FirstArmAngle + kLevel150ArmAngleStep * arm) % 360;
        const float radius = kLevel150FirstRadius - static_cast<float>(arm);
        for (int32_t s = 0; s < kSegmentsPerArm; ++s) {
            CParticle* segment = GetParticle(m_pos.x, m_pos.y, m_pos.z, kLevel150RenderFlags);
            // Without a particle the segment is left out; the others keep their own s as index, so
            // their angle, swell and texture strip do not shift.
            if (segment == nullptr) continue;
            Level150SetBubble(*segment, s + 1);
            segment->effectId = m_effectId;
            segment->subIndex = arm;
            segment->index = s;
            segment->type = 4;
            // A boost of 45 gives the arms 180, 135, 90 and 45; a boost of 25 gives 160, 115, 70
            // and 25.
            segment->alpha = alphaBoost + kLevel150ArmAlphaBase - kLevel150ArmAlphaStep * arm;
            PaintRibbon(*segment);
            segment->angle = static_cast<float>(armAngle);
            segment->userData[kSweepSlot] = static_cast<uint32_t>(kLevel150Sweep);
            segment->speed = radius;
            segment->scale = kFullWidth;
            segment->userData[kTiltSlot] = static_cast<uint32_t>(kLevel150StartTilt);
            segment->userData[kSpareSlot] = std::bit_cast<uint32_t>(0.0f);
            segment->age = 0;

            const int32_t a = (s * segmentStep + armAngle) % 360;
            const float swollen = Level150SwollenRadius(radius, s);
            // The outer edge leans outward by the cosine of the tilt and rises by its sine, with
            // smaller y being higher. For arm 0, segment 0, a is 180, the inner point is (-3.5, 5,
            // 0), lean is about 5.2 and the outer point is about (-8.7, -24.5, 0).
            const float lean = CosDeg(kLevel150StartTilt) * swollen;
            RibbonPoints points;
            points.inner = C3dVector(CosDeg(a) * kFullWidth, kLevel150BandHeight, SinDeg(a) * kFullWidth);
            points.outer = C3dVector(CosDeg(a) * lean + CosDeg(a) * kFullWidth,
                                     kLevel150BandHeight - SinDeg(kLevel150StartTilt) * swollen,
                                     SinDeg(a) * lean + SinDeg(a) * kFullWidth);
            m_chain.WriteSegment(*segment, s, points);
            m_ribbons.push_back(segment);
        }
    }
}

void CLevel150Effect::PaintRibbon(CParticle& segment) const {
    switch (m_effectId) {
        case kBlueEffectId:
            segment.SetColor(100, 100, 255);
            break;
        case kYellowEffectId:
            segment.SetColor(255, 255, 100);
            break;
        case kRedEffectId:
            segment.SetColor(255, 155, 155);
            break;
        default:
            break;
    }
}

void CLevel150Effect::CreateRings(int32_t layer) {
    for (int32_t n = 0; n < kRingsPerLayer; ++n) {
        CParticle* ring = GetParticle(m_pos.x, m_pos.y, m_pos.z, kLevel150RenderFlags);
        if (ring == nullptr) continue;
        ring->effectId = m_effectId;
        ring->index = n;
        ring->subIndex = 0;
        ring->type = 1;
        // Phases 0 and 180 put the two rings of a layer in opposition: one is at its largest while
        // the other is at its smallest.
        ring->userData[kPulseSlot] = static_cast<uint32_t>(kLevel150RingPhaseStep * n);
        ring->alpha = kLevel150RingAlpha;
        ring->userData[kSpareSlot] = std::bit_cast<uint32_t>(-1.0f);
        ring->age = 0;
        const bool wide = layer == kLevel150WideRingLayer;
        ring->SetTexture(wide ? kLevel150WideRingTexture : kLevel150RingTexture);
        ring->userData[kRingSizeSlot] =
            std::bit_cast<uint32_t>(wide ? kLevel150WideRingSize : kLevel150RingSize);
        PaintRing(*ring, layer);
        m_rings.push_back(ring);
    }
}

void CLevel150Effect::PaintRing(CParticle& ring, int32_t layer) const {
    const bool wide = layer == kLevel150WideRingLayer;
    switch (m_effectId) {
        case kBlueEffectId:
            ring.SetColor(wide ? 35 : 105, wide ? 35 : 105, 255);
            break;
        case kYellowEffectId:
            ring.SetColor(255, 255, wide ? 35 : 105);
            break;
        case kRedEffectId:
            ring.SetColor(255, wide ? 55 : 155, wide ? 55 : 155);
            break;
        default:
            break;
    }
}

void CLevel150Effect::Process() {
    for (CParticle* segment : m_ribbons) WaveRibbon(*segment);
    for (CParticle* ring : m_rings) BreatheRing(*ring);
}

// A segment fades by 3 a frame while it is at full width; when it would
// vanish it restarts narrow and steep, then brightens by 10 a frame while it
// widens back. Its tilt falls by one degree a frame down to 10, where it
// counts as faded out.
void CLevel150Effect::WaveRibbon(CParticle& segment) const {
    segment.pos = m_pos;
    const int32_t tilt = Level150Slot(segment, kTiltSlot);
    // The width grows in both phases; the restart below is what brings it back down. From 2.87 it
    // takes about nine frames at 0.07 to reach 3.5, which lifts alpha from 0 to about 80 before
    // fading takes over.
    float width = segment.scale + kLevel150WidthGrowth;
    int32_t nextTilt = std::max(tilt - 1, kLevel150LowestTilt);
    const int32_t shown = tilt > kLevel150LowestTilt ? segment.alpha : 0;
    if (width >= kFullWidth) {
        const int32_t faded = shown - kLevel150FadeStep;
        // An arm that starts at alpha 180 reaches 0 after 60 frames, and that same frame resets
        // width and tilt, so the jump in shape happens at alpha 0.
        segment.alpha = std::max(faded, 0);
        if (faded <= 0) {
            width = kRestartWidth;
            nextTilt = kRestartTilt;
        }
    } else {
        segment.alpha = shown + kLevel150RiseStep;
    }
    segment.scale = width;
    segment.userData[kTiltSlot] = static_cast<uint32_t>(nextTilt);
    const float radius = segment.speed;
    // Dividing by the swollen radius cancels the swell built into the outer point's height.
    // Segment 10 of arm 0 at tilt 74 gets 0.961 * 30 / 34.5, about 0.84, against 0.96 for segment
    // 0.
    const float height = SinDeg(nextTilt) * radius / Level150SwollenRadius(radius, segment.index);
    segment.matrix.MakeScale(width / 2.0f, height, width / 2.0f);
    ++segment.age;
}

void CLevel150Effect::BreatheRing(CParticle& ring) const {
    ring.pos = m_pos;
    int32_t phase = Level150Slot(ring, kPulseSlot) + kLevel150PulseStep;
    if (phase >= 360) phase -= 360;
    ring.userData[kPulseSlot] = static_cast<uint32_t>(phase);
    const float size = std::bit_cast<float>(ring.userData[kRingSizeSlot]);
    // The scale swings by a tenth of the size around 1 + 0.8 * size: 8.7 to 10.9 for size 11 and
    // 13.6 to 17.2 for size 18, over 120 frames.
    const float scale = 0.1f * size * SinDeg(phase) + 1.0f + 0.8f * size;
    ring.matrix.MakeScale(scale, scale, 1.0f);
    // Laying the quad flat has to come before the turn about y, which then spins the ring within
    // its own plane.
    ring.matrix.AppendRotateX(DegToRad(kLevel150LieFlat));
    // The renderer turns the quad back by the camera yaw.
    ring.matrix.AppendRotateY(
        DegToRad(kLevel150RingTurnStep * ring.index + kLevel150RingTurn - Level150CameraYaw()));
    ++ring.age;
}

void CLevel150Effect::Render() {
    const auto lastSegment = static_cast<float>(kSegmentsPerArm - 1);
    for (CParticle* segment : m_ribbons) {
        if (segment->index <= 0) continue;
        // The picture follows the number of frames processed: age 26 gives picture 27 and age 27
        // goes back to 1. It replaces the one chosen in CreateRibbons.
        Level150SetBubble(*segment, segment->age % kLevel150BubblePictures + 1);
        RibbonChain::RenderSegment(*segment, static_cast<float>(segment->index) / lastSegment,
                                   static_cast<float>(segment->index + 1) / lastSegment);
    }
    for (CParticle* ring : m_rings) ring->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
}

void CLevel150Effect::Release() {
    ReleaseParticles(m_ribbons);
    ReleaseParticles(m_rings);
}

void CLevel150Effect::SetParticleColor(int32_t red, int32_t green, int32_t blue) {
    for (CParticle* segment : m_ribbons) segment->SetColor(red, green, blue);
    for (CParticle* ring : m_rings) ring->SetColor(red, green, blue);
}

void CLevel150Effect::SetDestBlend(int32_t blend) {
    if (blend == -1) return;
    for (CParticle* segment : m_ribbons) segment->destBlend = blend;
    for (CParticle* ring : m_rings) ring->destBlend = blend;
}
