/*
 * Draws a floor decoration from particles: flat spinning discs, and upright bands of joined quads
 * around them. Init fills two vectors whose order matters, because Process walks the band segments
 * in that order and joins each one to the end points its predecessor left in m_bandLastLow and
 * m_bandLastHigh. Process also writes the disc matrices and band corners that Render draws, so it
 * has to run before Render. Release gives the particles back, while ApplyToolInfo overwrites
 * settings of the discs and leaves the bands alone.
 */
#include "effect/CMagicFloorEffect.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "effect/EffectLookups.h"

namespace {

constexpr int32_t kMagicFloorRenderFlags = 5;
const char* const kMagicFloorRingTextures[CMagicFloorEffect::kRingCount] = {
    "effect\\hero_011.tga", "effect\\hero_001.tga", "effect\\hero_021.tga",
    "effect\\hero_002.tga", "effect\\hero_031.tga", "effect\\hero_003.tga"};
// Degrees each ring turns per frame.
constexpr int32_t kMagicFloorRingTurns[CMagicFloorEffect::kRingCount] = {1, 1, 2, 2, -1, -1};
constexpr float kMagicFloorRingScale = 30.0f;
// Rotation about x that lays a ring flat (radians).
constexpr float kMagicFloorLieFlat = 1.5707963f;
constexpr int32_t kMagicFloorRingSrcBlend = 5;
constexpr int32_t kMagicFloorRingDestBlend = 7;  // destination alpha

constexpr const char* kMagicFloorBandTexture = "effect\\cloud11.tga";
constexpr int32_t kMagicFloorBandAlpha = 200;
constexpr int32_t kMagicFloorBandStartSize = 30;
constexpr int32_t kMagicFloorBandMaxSize = 180;
// Growing by 3 a frame from 30, the counter reaches its limit of 180 after 50 frames. In whole
// degrees per segment that goes from 1 to 9, so the 20 drawn segments open from a 20 degree arc to
// a half circle.
constexpr int32_t kMagicFloorBandSizeStep = 3;
// The size counter is in twentieths of a degree per segment.
constexpr int32_t kMagicFloorBandSizeUnit = 20;
constexpr float kMagicFloorBandTurn = 5.0f;
constexpr int32_t kMagicFloorBandMinTilt = 80;
constexpr int32_t kMagicFloorBandTiltChoices = 21;
constexpr float kMagicFloorBandHeightFactor = 1.0f;
// Per set: the height of band 0 and the radius; each further band is 5 lower.
constexpr float kMagicFloorBandTopHeight[CMagicFloorEffect::kBandSets] = {48.0f, 28.0f};
constexpr float kMagicFloorBandRadius[CMagicFloorEffect::kBandSets] = {11.0f, 22.0f};
// Set 0 has its bands at 48, 43, 38 and 33 and set 1 at 28, 23, 18 and 13, so the two sets
// interleave nowhere.
constexpr float kMagicFloorBandHeightStep = 5.0f;
// The alpha pulse: reset at the start of every period, rising for 12 frames, falling after 100.
constexpr int32_t kMagicFloorPulsePeriod = 300;
constexpr int32_t kMagicFloorPulseStartAlpha = 50;
constexpr int32_t kMagicFloorPulseRiseEnd = 11;
constexpr int32_t kMagicFloorPulseFallStart = 100;

// Whole degrees brought into 0..359 (with the sign rule of the C remainder
// first, so that a huge tuning value cannot overflow).
int32_t MagicFloorWrapDegrees(float degrees) {
    // Infinity and NaN must be caught first, because converting them to an integer is undefined;
    // they count as 0 degrees.
    if (!std::isfinite(degrees)) return 0;
    auto whole = static_cast<int32_t>(std::fmod(degrees, 360.0f));
    // fmod keeps the sign of its input, so -1 stays -1 and becomes 359 here, while 725.9 has
    // already become 5.
    if (whole < 0) whole += 360;
    return whole;
}

}  // namespace

CMagicFloorEffect::CMagicFloorEffect() : CEffect(kEffectId) {}

// Virtual dispatch in a destructor stops at this class anyway; the qualified name makes that
// plain.
CMagicFloorEffect::~CMagicFloorEffect() { CMagicFloorEffect::Release(); }

void CMagicFloorEffect::Init() {
    CreateRings();
    for (int32_t set = 0; set < kBandSets; ++set) CreateBands(set);
}

void CMagicFloorEffect::CreateRings() {
    for (int32_t i = 0; i < kRingCount; ++i) {
        CParticle* ring = GetParticle(m_pos.x, m_pos.y, m_pos.z, kMagicFloorRenderFlags);
        // A null particle is skipped, so the vector may hold fewer than kRingCount discs; SpinRing
        // therefore looks up its turn by the stored index and not by the position in the vector.
        if (ring == nullptr) continue;
        ring->SetTexture(kMagicFloorRingTextures[i]);
        ring->effectId = m_effectId;
        ring->index = i;
        ring->subIndex = 0;
        ring->type = 1;
        ring->alpha = 255;
        ring->angle = 0.0f;
        ring->userData[kTiltSlot] = 0;
        ring->scale = kMagicFloorRingScale;
        CParticle::SetUnitQuad(ring->corners);
        m_ringParticles.push_back(ring);
    }
}

void CMagicFloorEffect::CreateBands(int32_t set) {
    for (int32_t band = 0; band < kBandsPerSet; ++band) {
        // The segments of a band share this start angle, which keeps them on one arc. The tilt
        // below is drawn per segment instead, so the upper edge wavers slightly.
        const auto startAngle = static_cast<float>(EffectRandom() % 360);
        for (int32_t j = 0; j < kSegmentsPerBand; ++j) {
            CParticle* segment = GetParticle(m_pos.x, m_pos.y, m_pos.z, kMagicFloorRenderFlags);
            if (segment == nullptr) continue;
            segment->SetTexture(kMagicFloorBandTexture);
            segment->effectId = m_effectId;
            segment->index = j;
            segment->subIndex = band;
            segment->type = 1;
            segment->alpha = kMagicFloorBandAlpha;
            segment->userData[kSizeSlot] = static_cast<uint32_t>(kMagicFloorBandStartSize);
            segment->angle = startAngle;
            const int32_t tilt = kMagicFloorBandMinTilt + EffectRandom() % kMagicFloorBandTiltChoices;
            segment->userData[kTiltSlot] = static_cast<uint32_t>(tilt);
            segment->userData[kHeightFactorSlot] = std::bit_cast<uint32_t>(kMagicFloorBandHeightFactor);
            segment->SetColor(255, 100, 100);
            // For band segments, speed holds the height and scale the radius; MoveBandSegment
            // reads them that way.
            segment->speed =
                kMagicFloorBandTopHeight[set] - kMagicFloorBandHeightStep * static_cast<float>(band);
            segment->scale = kMagicFloorBandRadius[set];
            CParticle::SetUnitQuad(segment->corners);
            m_bandParticles.push_back(segment);
        }
    }
}

void CMagicFloorEffect::Process() {
    for (CParticle* ring : m_ringParticles) SpinRing(ring);
    for (CParticle* segment : m_bandParticles) {
        segment->pos = m_pos;
        MoveBandSegment(segment);
        // The age goes up only after the move, so a segment of age 0 meets phase 0 and starts its
        // pulse from the reset value.
        ++segment->age;
    }
}

void CMagicFloorEffect::SpinRing(CParticle* ring) {
    ring->pos = m_pos;
    const int32_t turn = ring->index >= 0 && ring->index < kRingCount ? kMagicFloorRingTurns[ring->index] : 0;
    // A disc at 0 degrees with a turn of -1 goes to 359. The fraction is dropped on each frame, so
    // a turn of less than one degree would never add up.
    ring->angle = static_cast<float>(MagicFloorWrapDegrees(ring->angle + static_cast<float>(turn)));
    C3dMatrix& matrix = ring->matrix;
    // The order matters: the disc is sized and spun in its own plane and only then tipped flat.
    // Spinning about z after the tip would make it tumble.
    matrix.MakeScale(ring->scale, ring->scale, 1.0f);
    matrix.AppendRotateZ(DegToRad(static_cast<int32_t>(ring->angle)));
    matrix.AppendRotateX(kMagicFloorLieFlat);
    ++ring->age;
}

void CMagicFloorEffect::MoveBandSegment(CParticle* segment) {
    const int32_t size = std::min(
        static_cast<int32_t>(segment->userData[kSizeSlot]) + kMagicFloorBandSizeStep, kMagicFloorBandMaxSize);
    segment->userData[kSizeSlot] = static_cast<uint32_t>(size);
    segment->angle = static_cast<float>(MagicFloorWrapDegrees(segment->angle + kMagicFloorBandTurn));

    // Phase 0 sets alpha to 50 and the rise adds 1 in the same frame, giving 51. Phase 11 ends at
    // 62, which holds through phase 100. Then 1 is lost per frame until 0 at phase 162, and the
    // band stays invisible until the next period.
    const int32_t phase = segment->age % kMagicFloorPulsePeriod;
    if (phase == 0) {
        segment->alpha = kMagicFloorPulseStartAlpha;
    } else if (phase > kMagicFloorPulseFallStart) {
        segment->alpha = std::max(segment->alpha - 1, 0);
    }
    if (phase <= kMagicFloorPulseRiseEnd) segment->alpha += 1;

    const int32_t j = segment->index;
    // With size 180, segment 20 and angle 355 this is 9 * 20 + 355 = 535, which wraps to 175. The
    // division comes first, so the arc widens in whole-degree steps per segment.
    const int32_t k = ((size / kMagicFloorBandSizeUnit) * j + static_cast<int32_t>(segment->angle)) % 360;
    const auto tilt = static_cast<int32_t>(segment->userData[kTiltSlot]);
    const float factor = std::bit_cast<float>(segment->userData[kHeightFactorSlot]);
    const float height = segment->speed;
    const float radius = segment->scale;
    // The upper edge lies factor units from the lower one, leaning by the tilt: at 80 degrees it
    // stands about 0.17 outside the radius, at 100 about 0.17 inside. Height is negated because up
    // is negative y here.
    const float outer = CosDeg(tilt) * factor + radius;
    const C3dVector high(outer * CosDeg(k), -height - factor * SinDeg(tilt), outer * SinDeg(k));
    const C3dVector low(radius * CosDeg(k), -height, radius * SinDeg(k));

    TLVERTEX* corners = segment->corners;
    corners[1].x = high.x;
    corners[1].y = high.y;
    corners[1].z = high.z;
    corners[3].x = low.x;
    corners[3].y = low.y;
    corners[3].z = low.z;
    // Segment 0 has no predecessor in its band; joining it would stretch a quad across from the
    // band processed before.
    if (j > 0) {
        // Joined to the previous segment of the band.
        corners[0].x = m_bandLastHigh.x;
        corners[0].y = m_bandLastHigh.y;
        corners[0].z = m_bandLastHigh.z;
        corners[2].x = m_bandLastLow.x;
        corners[2].y = m_bandLastLow.y;
        corners[2].z = m_bandLastLow.z;
    }
    m_bandLastLow = low;
    m_bandLastHigh = high;
}

void CMagicFloorEffect::Render() {
    for (CParticle* ring : m_ringParticles) ring->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
    // Segment 0 only starts its band; the texture stretches over segments 1 to 20.
    const auto lastSegment = static_cast<float>(kSegmentsPerBand);
    for (CParticle* segment : m_bandParticles) {
        if (segment->index <= 0) continue;
        ParticleRenderArgs args;
        args.useOwnMatrix = 0;
        args.vA = 0.0f;
        args.vB = 1.0f;
        // Neighbours share the same u on their common edge, so no seam shows: segment 1 covers 0
        // to 1/21 and segment 2 goes on from 1/21 to 2/21.
        args.uA = static_cast<float>(segment->index - 1) / lastSegment;
        args.uB = static_cast<float>(segment->index) / lastSegment;
        args.computeDepth = 1;
        segment->RenderWith(args);
    }
}

void CMagicFloorEffect::Release() {
    ReleaseParticles(m_ringParticles);
    ReleaseParticles(m_bandParticles);
}

void CMagicFloorEffect::ApplyToolInfo() {
    const float spread = GetToolFloat(kToolRingSpread);
    for (CParticle* ring : m_ringParticles) {
        ring->renderFlags = kMagicFloorRenderFlags;
        ring->pos = m_pos;
        ring->scale = GetToolFloat(kToolRingScale);
        // The angle may lie outside 0 to 359 here; the next SpinRing wraps it.
        ring->angle = static_cast<float>(GetToolInt(kToolRingAngle));
        const float ringSpread = static_cast<float>(ring->subIndex) * spread;
        // An infinite spread times a subIndex of 0 gives NaN, which clamp would pass through. The
        // bounds keep the value inside int32_t, and the cast goes through the signed type because
        // a negative float has no defined conversion to an unsigned one.
        const float boundedSpread = std::isnan(ringSpread) ? 0.0f : std::clamp(ringSpread, -1.0e9f, 1.0e9f);
        ring->userData[kTiltSlot] = static_cast<uint32_t>(static_cast<int32_t>(boundedSpread));
        ring->alpha = std::clamp(GetToolInt(kToolRingAlpha), 0, 255);
        ring->srcBlend = kMagicFloorRingSrcBlend;
        ring->destBlend = kMagicFloorRingDestBlend;
        CParticle::SetUnitQuad(ring->corners);
        ring->age = 0;
    }
}
