/*
 * Animates a sphere of patches and a flat ring that share one pulse, computed from each particle's
 * own age. Init picks the duration from m_effectId, which therefore has to be set before it runs,
 * since the constructor passes -1. The sphere's corners are fixed once at unit size and Process
 * only scales and turns them through the matrix, whereas the ring's corners are recalculated every
 * frame at full size. PulseValue feeds both PulseAlpha and PulseSize, so fading and growth stay in
 * step.
 */
#include "effect/CStarEmperorEffect.h"

#include <algorithm>
#include <cstdlib>

#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"

namespace {

constexpr int32_t kStarEmperorPatchFlags = 1;
constexpr int32_t kStarEmperorRingFlags = 513;
constexpr const char* kStarEmperorPatchTexture = "effect\\star_emperor\\boom.tga";
constexpr const char* kStarEmperorRingTexture = "effect\\star_emperor\\ring_white.tga";
constexpr int32_t kStarEmperorOnceFrames = 30;
constexpr int32_t kStarEmperorTwiceFrames = 60;
// Degrees between two latitudes and two longitudes of the sphere, and the first latitude.
constexpr int32_t kStarEmperorGridStep = 30;
constexpr int32_t kStarEmperorSouthPole = -90;
constexpr int32_t kStarEmperorRingArc = 36;
constexpr float kStarEmperorSphereRate = 1.15f;
constexpr float kStarEmperorRingRate = 1.75f;
constexpr float kStarEmperorRingWidth = 12.0f;
constexpr int32_t kStarEmperorSpinPerPulse = 3;
constexpr int32_t kStarEmperorLieFlat = 90;
constexpr float kStarEmperorRingUEnd = 0.25f;
constexpr int32_t kStarEmperorSecondHalfFrame = 31;

void StarEmperorSetCorner(TLVERTEX& corner, const C3dVector& point, float u, float v) {
    corner.x = point.x;
    corner.y = point.y;
    corner.z = point.z;
    corner.tu = u;
    corner.tv = v;
}

// The point (0, 0, -1) turned by `latitude` about x, then by `longitude` about y.
C3dVector StarEmperorSpherePoint(int32_t latitude, int32_t longitude) {
    C3dMatrix turn;
    turn.MakeRotateX(DegToRad(latitude));
    turn.AppendRotateY(DegToRad(longitude));
    return turn.TransformPoint(C3dVector(0.0f, 0.0f, -1.0f));
}

float StarEmperorUnit(float value) { return std::clamp(value, 0.0f, 1.0f); }

}  // namespace

CStarEmperorEffect::CStarEmperorEffect() : CEffect(-1) {}

CStarEmperorEffect::~CStarEmperorEffect() { CStarEmperorEffect::Release(); }

void CStarEmperorEffect::Init() {
    m_duration = m_effectId == kTwiceEffectId ? kStarEmperorTwiceFrames : kStarEmperorOnceFrames;
    CreateSphere();
    CreateRing();
}

void CStarEmperorEffect::CreateSphere() {
    const auto bands = static_cast<float>(kBands);
    const auto columns = static_cast<float>(kPatchesPerBand);
    for (int32_t b = 0; b < kBands; ++b) {
        for (int32_t i = 0; i < kPatchesPerBand; ++i) {
            CParticle* patch = GetParticle(m_pos.x, m_pos.y, m_pos.z, kStarEmperorPatchFlags);
            // A patch the pool cannot supply leaves a hole; the others keep their places because
            // each carries its own corners.
            if (patch == nullptr) continue;
            patch->SetTexture(kStarEmperorPatchTexture);
            const float uA = StarEmperorUnit(static_cast<float>(i) / columns);
            const float uB = StarEmperorUnit(static_cast<float>(i + 1) / columns);
            const float vA = StarEmperorUnit(static_cast<float>(b) / bands);
            const float vB = StarEmperorUnit(static_cast<float>(b + 1) / bands);
            // Band 0 runs from -90 to -60 degrees and band 5 from 60 to 90. At the poles both
            // longitudes give the same point, so the patches there shrink to triangles.
            const int32_t latA = kStarEmperorGridStep * b + kStarEmperorSouthPole;
            const int32_t latB = kStarEmperorGridStep * (b + 1) + kStarEmperorSouthPole;
            const int32_t lonA = -kStarEmperorGridStep * i;
            const int32_t lonB = -kStarEmperorGridStep * (i + 1);
            // Corners 0 and 3 must stay diagonal opposites: Render reads the patch's whole texture
            // rectangle from these two.
            StarEmperorSetCorner(patch->corners[0], StarEmperorSpherePoint(latA, lonA), uA, vA);
            StarEmperorSetCorner(patch->corners[1], StarEmperorSpherePoint(latA, lonB), uB, vA);
            StarEmperorSetCorner(patch->corners[2], StarEmperorSpherePoint(latB, lonA), uA, vB);
            StarEmperorSetCorner(patch->corners[3], StarEmperorSpherePoint(latB, lonB), uB, vB);
            m_patches.push_back(patch);
        }
    }
}

void CStarEmperorEffect::CreateRing() {
    for (int32_t k = 0; k < kRingSegments; ++k) {
        CParticle* segment = GetParticle(m_pos.x, m_pos.y, m_pos.z, kStarEmperorRingFlags);
        if (segment == nullptr) continue;
        segment->effectId = m_effectId;
        // The angle comes from this index and not from the place in m_rings, so a skipped segment
        // does not shift those after it.
        segment->index = k;
        segment->subIndex = 0;
        segment->type = 1;
        segment->SetTexture(kStarEmperorRingTexture);
        // Ten segments of 36 degrees close the full circle.
        segment->userData[kArcSlot] = static_cast<uint32_t>(kStarEmperorRingArc);
        m_rings.push_back(segment);
    }
}

// For 1203, with 60 frames, ages 0, 30 and 59 give 30, 0 and 29, so everything built on the pulse
// runs backwards and then forwards. For 1202 the value climbs from 1 to 30.
int32_t CStarEmperorEffect::PulseValue(int32_t age) const {
    if (m_effectId == kTwiceEffectId) return std::abs(age - m_duration / 2);
    return age + 1;
}

// 1202 has half = 15 and a step of 255 / 15 = 17: age 0 gives 17, age 14 gives 255 and age 29
// gives 0. 1203 has quarter = 15 and peaks at ages 15 and 45, with 0 at age 30 between them. The
// division is whole-number, so a half or quarter that does not divide 255 lowers the peak: 20
// would give 12 x 20 = 240.
int32_t CStarEmperorEffect::PulseAlpha(int32_t age, int32_t pulse) const {
    const int32_t half = m_duration / 2;
    if (m_effectId == kTwiceEffectId) {
        const int32_t quarter = m_duration / 4;
        if (quarter <= 0) return 0;
        return (255 / quarter) * (pulse < quarter ? pulse : half - pulse);
    }
    if (half <= 0) return 0;
    return (255 / half) * (age < half ? pulse : m_duration - pulse);
}

// Step k adds rate minus k times the slowing, and the triangular number sums those reductions. For
// the sphere of 1202, rate 1.15 and pulse 30 give 34.5 - 0.01917 x 465, about 25.6; by then a step
// adds only half the rate. Pulse 0 gives size 0.
float CStarEmperorEffect::PulseSize(float rate, int32_t pulse) const {
    const int32_t steps = pulse * (pulse + 1) / 2;
    const float slowing = m_duration > 0 ? rate / static_cast<float>(m_duration) * 0.5f : 0.0f;
    return rate * static_cast<float>(pulse) - slowing * static_cast<float>(steps);
}

void CStarEmperorEffect::Process() {
    for (CParticle* patch : m_patches) MovePatch(*patch);
    for (CParticle* segment : m_rings) MoveRingSegment(*segment);
}

void CStarEmperorEffect::MovePatch(CParticle& patch) const {
    const int32_t age = patch.age;
    const int32_t pulse = PulseValue(age);
    const float size = PulseSize(kStarEmperorSphereRate, pulse);
    patch.matrix.MakeScale(size, size, size);
    // The turn follows the pulse, so the sphere of 1203 turns back from 90 degrees to 0 while
    // shrinking and then reverses as it grows.
    patch.matrix.AppendRotateY(DegToRad(kStarEmperorSpinPerPulse * pulse));
    patch.alpha = PulseAlpha(age, pulse);
    patch.pos = m_pos;
    // The age moves on last, so the first Process shows age 0.
    patch.age = age + 1;
}

void CStarEmperorEffect::MoveRingSegment(CParticle& segment) const {
    const int32_t age = segment.age;
    const int32_t pulse = PulseValue(age);
    const float outer = PulseSize(kStarEmperorRingRate, pulse);
    // Until the outer radius passes 12 the inner one is 0 and the ring is a filled disc. In 1202
    // the hole opens at pulse 8, where the outer radius is about 12.95.
    const float inner = outer > kStarEmperorRingWidth ? outer - kStarEmperorRingWidth : 0.0f;
    const auto arc = static_cast<int32_t>(segment.userData[kArcSlot]);
    const int32_t from = arc * segment.index;
    const int32_t to = arc * (segment.index + 1);
    const C3dVector points[4] = {
        {CosDeg(from) * outer, SinDeg(from) * outer, 0.0f},
        {CosDeg(to) * outer, SinDeg(to) * outer, 0.0f},
        {CosDeg(from) * inner, SinDeg(from) * inner, 0.0f},
        {CosDeg(to) * inner, SinDeg(to) * inner, 0.0f},
    };
    // Only the positions are replaced; the texture coordinates come from the Render call.
    for (int32_t c = 0; c < 4; ++c) {
        segment.corners[c].x = points[c].x;
        segment.corners[c].y = points[c].y;
        segment.corners[c].z = points[c].z;
    }
    segment.matrix.MakeRotateX(DegToRad(kStarEmperorLieFlat));
    segment.alpha = PulseAlpha(age, pulse);
    segment.pos = m_pos;
    segment.age = age + 1;
}

void CStarEmperorEffect::Render() {
    for (CParticle* patch : m_patches) {
        const TLVERTEX& first = patch->corners[0];
        const TLVERTEX& last = patch->corners[3];
        patch->Render(false, first.tv, last.tv, first.tu, last.tu, false, true);
    }
    // Every segment shows the same first quarter of the texture's width, unlike the patches, which
    // each take their own part.
    for (CParticle* segment : m_rings)
        segment->Render(false, 0.0f, 1.0f, 0.0f, kStarEmperorRingUEnd, false, true);
}

void CStarEmperorEffect::Release() {
    ReleaseParticles(m_patches);
    ReleaseParticles(m_rings);
}

bool CStarEmperorEffect::IsAlive() { return !IsExpired(); }

void CStarEmperorEffect::PlaySound() {
    if (m_effectId != kTwiceEffectId) return;
    AddEvent(CEffectEvent::kKindSound, "effect\\wizard_fire_pillar_a.wav", 1, 0.0f);
    // Frame 31 counted from 1 is age 30, where the pulse of 1203 is 0 and the second growth
    // begins.
    AddEvent(CEffectEvent::kKindSound, "effect\\wizard_fire_pillar_b.wav", kStarEmperorSecondHalfFrame, 0.0f);
}
