/*
 * Builds a cage of ribbon bands on upright circles and rotates it about the effect's position.
 * Init creates the segments ring by ring and band by band; Process moves them in that same order
 * and feeds their edge points to the one shared m_chain, and Render draws the result. Per-segment
 * settings live in the particle itself, partly as float bits in its integer user data, so
 * ApplyToolInfo can retune a running effect by rewriting them.
 */
#include "effect/CMapChainEffect.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kMapChainRenderFlags = 5;
constexpr const char* kMapChainTexture = "effect\\hero_005.tga";
constexpr int32_t kMapChainTilts[CMapChainEffect::kRingCount] = {25, 50, 95, 120, 165};
constexpr int32_t kMapChainArmStep = 60;
constexpr float kMapChainHalfWidth = 10.0f;
constexpr float kMapChainRadius = 14.0f;
constexpr int32_t kMapChainSweep = 60;
// 60 degrees over 20 steps gives 3 degrees per segment, so segment 20 ends exactly where the next
// arm, 60 degrees on, begins.
constexpr int32_t kMapChainSweepSteps = 20;
// Equal to minus the radius, so the circle spans y from -28 to 0 and touches the level of the
// effect's position. Retuning only one of the two shifts it off that level.
constexpr float kMapChainHeight = -14.0f;
constexpr float kMapChainSpin = 1.0f;
constexpr int32_t kMapChainSteadyDestBlend = 6;
constexpr int32_t kMapChainPulsingDestBlend = 7;  // destination alpha
constexpr int32_t kMapChainSrcBlend = 5;
// The pulsing set brightens for the first 251 frames of every 600 and fades for the rest.
constexpr int32_t kMapChainPulsePeriod = 600;
constexpr int32_t kMapChainPulseRiseEnd = 250;
constexpr int32_t kMapChainPulseStep = 3;

// The slot holds the bit pattern of a float, not a converted number, so height and spin must be
// read and written through this pair of helpers; tilt and sweep are plain integers.
float MapChainSlotFloat(const CParticle& segment, size_t slot) {
    return std::bit_cast<float>(segment.userData[slot]);
}

void MapChainSetSlotFloat(CParticle& segment, size_t slot, float value) {
    segment.userData[slot] = std::bit_cast<uint32_t>(value);
}

float MapChainCameraYaw() {
    if (LiveView() == nullptr) return 0.0f;
    return LiveView()->GetLongitude();
}

// The spin angle moved on by `spin` degrees and kept within one turn; tuned
// speeds may be negative, huge or not numbers at all.
float MapChainTurn(float angle, float spin) {
    // 359 plus 1 becomes 0 by the subtraction alone, and 0 minus 1 becomes 359 through fmod and
    // the addition. NaN fails the comparisons and infinity turns into NaN in fmod, so both end as
    // 0 in the last line.
    float next = angle + spin;
    if (next >= 360.0f) next -= 360.0f;
    if (next >= 360.0f || next < 0.0f) next = std::fmod(next, 360.0f);
    if (next < 0.0f) next += 360.0f;
    return std::isfinite(next) ? next : 0.0f;
}

}  // namespace

CMapChainEffect::CMapChainEffect() : CEffect(kEffectId) {}

CMapChainEffect::~CMapChainEffect() { CMapChainEffect::Release(); }

bool CMapChainEffect::IsPulsingBand(const CParticle& segment) { return segment.subIndex >= kBandsPerSet; }

void CMapChainEffect::Init() {
    for (int32_t tilt : kMapChainTilts) {
        for (int32_t band = 0; band < kBandCount; ++band) CreateBand(tilt, band);
    }
}

void CMapChainEffect::CreateBand(int32_t tilt, int32_t band) {
    const bool pulsing = band >= kBandsPerSet;
    // Bands 6 to 11 get the same arm angles as bands 0 to 5, so the pulsing set lies right on top
    // of the steady one.
    const int32_t armAngle = kMapChainArmStep * (pulsing ? band - kBandsPerSet : band);
    for (int32_t s = 0; s < kSegmentsPerBand; ++s) {
        CParticle* segment = GetParticle(m_pos.x, m_pos.y, m_pos.z, kMapChainRenderFlags);
        if (segment == nullptr) continue;
        segment->subIndex = band;
        segment->effectId = m_effectId;
        segment->index = s;
        segment->type = 1;
        segment->speed = kMapChainHalfWidth;
        segment->scale = kMapChainRadius;
        segment->angle = static_cast<float>(armAngle);
        segment->userData[kTiltSlot] = static_cast<uint32_t>(tilt);
        segment->alpha = 255;
        segment->userData[kSweepSlot] = static_cast<uint32_t>(kMapChainSweep);
        MapChainSetSlotFloat(*segment, kHeightSlot, kMapChainHeight);
        MapChainSetSlotFloat(*segment, kSpinSlot, kMapChainSpin);
        if (pulsing) segment->srcBlend = kMapChainSrcBlend;
        segment->destBlend = pulsing ? kMapChainPulsingDestBlend : kMapChainSteadyDestBlend;
        CParticle::SetUnitQuad(segment->corners);
        segment->SetTexture(kMapChainTexture);
        m_links.push_back(segment);
    }
}

void CMapChainEffect::Process() {
    for (CParticle* segment : m_links) MoveSegment(*segment);
}

void CMapChainEffect::MoveSegment(CParticle& segment) {
    segment.pos = m_pos;
    segment.angle = MapChainTurn(segment.angle, MapChainSlotFloat(segment, kSpinSlot));
    if (IsPulsingBand(segment)) {
        // Alpha moves by 3 a frame and is clamped, so it mostly rests at a limit: from 255 at age
        // 250 it reaches 0 at age 335, stays there until age 599, then climbs back within 85
        // frames.
        const bool rising = segment.age % kMapChainPulsePeriod <= kMapChainPulseRiseEnd;
        const int32_t alpha = segment.alpha + (rising ? kMapChainPulseStep : -kMapChainPulseStep);
        segment.alpha = std::clamp(alpha, 0, 255);
    }
    // The renderer's turn by the camera yaw cancels this one: the cage keeps its heading.
    segment.matrix.MakeRotateY(-MapChainCameraYaw() / 180.0f * kPi);

    const int32_t s = segment.index;
    const auto sweep = static_cast<int32_t>(segment.userData[kSweepSlot]);
    // Segment 20 at angle 359.5 gives 60 + 359.5 = 419.5, cut to 419 and wrapped to 59. Only this
    // copy is cut; segment.angle keeps its fraction, so slow spins still add up.
    const int32_t a =
        static_cast<int32_t>(static_cast<float>(s * (sweep / kMapChainSweepSteps)) + segment.angle) % 360;
    const auto tilt = static_cast<int32_t>(segment.userData[kTiltSlot]);
    const float radius = segment.scale;
    const float halfWidth = segment.speed;
    const float height = MapChainSlotFloat(segment, kHeightSlot);
    // The tilt is the heading of the upright circle: the angle a runs around it, with sine as
    // height and cosine as reach along the heading. The across vector is horizontal and at right
    // angles to that heading, which gives the ribbon its width.
    const C3dVector centre(radius * SinDeg(tilt) * CosDeg(a), radius * SinDeg(a) + height,
                           radius * CosDeg(tilt) * CosDeg(a));
    const C3dVector across = C3dVector(CosDeg(tilt), 0.0f, -SinDeg(tilt)) * halfWidth;
    RibbonPoints points;
    points.outer = centre - across;
    points.inner = centre + across;
    m_chain.WriteSegment(segment, s, points);
    ++segment.age;
}

void CMapChainEffect::Render() {
    const auto segments = static_cast<float>(kSegmentsPerBand);
    for (CParticle* segment : m_links) {
        if (segment->index <= 0) continue;
        // ApplyToolInfo writes the pulsing blend to both sets, so the steady set gets its own back
        // before drawing.
        if (!IsPulsingBand(*segment)) segment->destBlend = kMapChainSteadyDestBlend;
        RibbonChain::RenderSegment(*segment, static_cast<float>(segment->index - 1) / segments,
                                   static_cast<float>(segment->index) / segments);
    }
}

void CMapChainEffect::Release() { ReleaseParticles(m_links); }

void CMapChainEffect::ApplyToolInfo() {
    for (CParticle* segment : m_links) {
        segment->renderFlags = kMapChainRenderFlags;
        segment->pos = m_pos;
        segment->speed = GetToolFloat(kToolHalfWidth);
        segment->scale = GetToolFloat(kToolRadius);
        // Steady bands keep this alpha, since MoveSegment changes it only for the pulsing set,
        // which starts rising from it once the age is reset.
        segment->alpha = std::clamp(GetToolInt(kToolAlpha), 0, 255);
        MapChainSetSlotFloat(*segment, kHeightSlot, GetToolFloat(kToolHeight));
        MapChainSetSlotFloat(*segment, kSpinSlot, GetToolFloat(kToolSpin));
        segment->srcBlend = kMapChainSrcBlend;
        segment->destBlend = kMapChainPulsingDestBlend;
        CParticle::SetUnitQuad(segment->corners);
        segment->age = 0;
    }
}
