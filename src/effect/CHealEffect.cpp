/*
 * Builds, animates and draws heal bursts from pooled particles kept in three lists: ring walls,
 * flared rings and sparkles. Process first spawns what the effect id calls for at the current
 * frame, then updates and ages every particle, and Render draws the result. Look tables turn a
 * small kind number into texture, colour, size and fade values. Ring segments must be updated in
 * spawn order, because each one joins its quad to the edge points left by the segment before it.
 * Release returns the particles to the pool and empties the lists.
 */
#include "effect/CHealEffect.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <string>

#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "effect/EffectLookups.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kHealRenderFlags = 5;
// Split over the 20 steps between 21 segments this gives 18 degrees each, so the last segment
// lands on the angle of the first and closes the band.
constexpr int32_t kHealRingArc = 360;
// At 90 degrees the cosine is 0, so the wall stands straight up.
constexpr int32_t kHealRingTilt = 90;
// The flared rings lean out by 50 degrees in the first pass and 48 in the second.
constexpr int32_t kHealConeFirstTilt = 50;
constexpr int32_t kHealConeTiltStep = 2;
// Segments gain alpha for their first 16 frames, up to this cap.
constexpr int32_t kHealSegmentRiseFrames = 16;
// Sixteen frames of 5 bring alpha from 0 to 80.
constexpr int32_t kHealSegmentAlphaStep = 5;
constexpr int32_t kHealSegmentAlphaCap = 180;
// From 80 the fade takes 40 frames: a wall that starts to fade at age 60 reaches 0 at age 99, just
// as the effect runs out.
constexpr int32_t kHealSegmentFadeStep = 2;
// A wall reaches its full pulse after 90 frames.
constexpr int32_t kHealSegmentGrowFrames = 90;

constexpr const char* kHealSparkleTexture = "effect\\pok1.tga";
constexpr const char* kHealSparkleFlashTexture = "effect\\pok3.tga";
constexpr int32_t kHealSparkleFadeInFrames = 10;
constexpr int32_t kHealSparkleFadeInStep = 15;
constexpr int32_t kHealSparkleFadeStep = 3;
// In degrees per frame, so a full turn takes 72 frames.
constexpr int32_t kHealSparkleSpinStep = 5;
// Each sparkle flashes at its own time: ages 35 - 7 i and 36 - 7 i.
constexpr int32_t kHealSparkleFlashAge = 35;
// The four sparkles flash from ages 35, 28, 21 and 14. All of these lie after the fade-in, which
// matters because the texture is not switched during it; an index of 4 would give age 7 and miss
// its flash.
constexpr int32_t kHealSparkleFlashStagger = 7;
// On this map the sparkles stay dim.
constexpr const char* kHealDimSparkleMap = "ecl_fild01.rsw";
constexpr int32_t kHealDimSparkleAlpha = 100;
// Effect 312 keeps the plain sparkle texture.
constexpr int32_t kHealSteadySparkleEffect = 312;

constexpr const char* kHealRingWhite = "effect\\ring_white.tga";
constexpr const char* kHealRingBlue = "effect\\ring_blue.tga";
constexpr const char* kHealAlphaDown = "effect\\alpha_down.tga";

// How a ring wall takes its height.
enum class HealRingHeight {
    Fixed,       // `height`
    PerCall,     // 40 + rand() % 20, drawn once for both walls
    PerSegment,  // 40 + pass x (rand() % 20), drawn for every segment
};

// The height is read only under the Fixed rule, so rows with another rule leave it at 0. The
// second pass adds radiusPerPass to the radius, which keeps the two walls apart.
struct HealRingLook {
    const char* texture;
    int32_t red;
    int32_t green;
    int32_t blue;
    HealRingHeight heightRule;
    float height;
    // The wall starts at a random angle (rand() % 360 per pass) instead of 0 and 180.
    bool randomAngle;
    float radius;
    float radiusPerPass;
    // Adds 0.005 x (rand() % 100) to the radius of every segment.
    bool radiusJitter;
    int32_t fadeStart;
};

// Indexed by ring kind.
constexpr HealRingLook kHealRingLooks[] = {
    {kHealRingWhite, 140, 210, 140, HealRingHeight::Fixed, 60.0f, false, 4.6f, 0.4f, false, 60},
    {kHealRingWhite, 140, 210, 140, HealRingHeight::Fixed, 60.0f, false, 4.6f, 0.4f, false, 40},
    {kHealAlphaDown, 140, 210, 140, HealRingHeight::Fixed, 90.0f, false, 4.2f, 0.1f, false, 40},
    {kHealAlphaDown, 255, 255, 255, HealRingHeight::PerCall, 0.0f, true, 4.5f, 0.2f, true, 30},
    {kHealAlphaDown, 140, 210, 140, HealRingHeight::PerSegment, 0.0f, true, 4.6f, 0.2f, false, 60},
    {kHealRingBlue, 100, 100, 255, HealRingHeight::Fixed, 60.0f, false, 4.6f, 0.4f, false, 40},
    {kHealRingWhite, 115, 25, 115, HealRingHeight::Fixed, 60.0f, false, 4.6f, 0.4f, false, 60},
    {kHealAlphaDown, 0, 255, 255, HealRingHeight::PerSegment, 0.0f, true, 4.6f, 0.2f, false, 60},
    {kHealAlphaDown, 255, 255, 0, HealRingHeight::PerSegment, 0.0f, true, 4.6f, 0.2f, false, 60},
};

// Rows are found by their kind and not by position. Kinds without a row, such as 3 and 4, spawn no
// flared rings.
struct HealConeLook {
    int32_t kind;
    const char* texture;
    int32_t red;
    int32_t green;
    int32_t blue;
    float height;
    float radius;
    float radiusPerPass;
    // Added to the pass's tilt.
    int32_t tiltChange;
    int32_t fadeStart;
};

constexpr HealConeLook kHealConeLooks[] = {
    {0, kHealRingWhite, 140, 210, 140, 12.0f, 5.0f, 0.2f, 0, 60},
    {1, kHealRingWhite, 140, 210, 140, 18.0f, 5.0f, 0.2f, 0, 40},
    {2, kHealAlphaDown, 140, 210, 140, 10.0f, 5.3f, 0.1f, -4, 30},
    {5, kHealRingBlue, 100, 100, 255, 18.0f, 5.0f, 0.2f, 0, 40},
};

// sizeChoices is used as a divisor and must stay above 0. The test for an own colour looks at red
// alone.
struct HealSparkleLook {
    int32_t kind;
    float size;
    float sizeStep;
    int32_t sizeChoices;
    float rise;
    // -1: the sparkle keeps its own colour.
    int32_t red;
    int32_t green;
    int32_t blue;
};

// Sizes are size + sizeStep x (rand() % sizeChoices), rises rise + 0.01 x (rand() % 40).
constexpr HealSparkleLook kHealSparkleLooks[] = {
    {0, 2.0f, 0.1f, 10, 0.4f, -1, -1, -1},  {1, 2.0f, 0.1f, 10, 0.6f, -1, -1, -1},
    {2, 0.4f, 0.1f, 40, 0.4f, -1, -1, -1},  {3, 2.0f, 0.1f, 10, 0.4f, -1, -1, -1},
    {4, 2.0f, 0.1f, 10, 0.3f, -1, -1, -1},  {6, 2.0f, 0.1f, 10, 0.4f, -1, -1, -1},
    {7, 2.0f, 0.1f, 10, 0.4f, 0, 255, 255}, {8, 2.0f, 0.1f, 10, 0.4f, 255, 255, 0},
};
constexpr int32_t kHealSparkleRiseChoices = 40;
constexpr float kHealSparkleRiseStep = 0.01f;
// Sparkles land up to 6 units from the centre along x and z.
constexpr int32_t kHealSparkleSpreadChoices = 13;
constexpr int32_t kHealSparkleSpreadCentre = 6;

// The position in the table is the kind, so a new row belongs at the end; inserting one would
// shift the kinds that the spawn schedule passes in. Out-of-range kinds give null.
const HealRingLook* HealRingLookOfKind(int32_t kind) {
    constexpr auto kKinds = static_cast<int32_t>(std::size(kHealRingLooks));
    return kind >= 0 && kind < kKinds ? &kHealRingLooks[kind] : nullptr;
}

// The look of `kind` in a table whose rows name their kind; null for a kind without a row.
template <typename Look, size_t N>
const Look* HealLookOfKind(const Look (&looks)[N], int32_t kind) {
    for (const Look& look : looks) {
        if (look.kind == kind) return &look;
    }
    return nullptr;
}

// True when f is a multiple of 6 no greater than `last`.
bool HealEverySixth(int32_t f, int32_t last) { return f % 6 == 0 && f <= last; }

// Slots are raw 32-bit words. The tilt and arc slots hold integers and the rise slot holds float
// bits, so a slot must be read in the form it was written.
int32_t HealUserInt(const CParticle* particle, size_t slot) {
    return static_cast<int32_t>(particle->userData[slot]);
}

void HealSetUserInt(CParticle* particle, size_t slot, int32_t value) {
    particle->userData[slot] = static_cast<uint32_t>(value);
}

// Sets the position alone and leaves the vertex's other fields as they were.
void HealSetCorner(TLVERTEX& corner, const C3dVector& point) {
    corner.x = point.x;
    corner.y = point.y;
    corner.z = point.z;
}

// The camera angles of the current view in degrees (0 without a view).
float HealCameraPitch() {
    if (LiveView() == nullptr) return 0.0f;
    return LiveView()->GetLatitude();
}

float HealCameraYaw() {
    if (LiveView() == nullptr) return 0.0f;
    return LiveView()->GetLongitude();
}

bool HealIsOnDimSparkleMap() {
    return GetLiveScene() != nullptr && GetLiveScene()->GetWorldName() == kHealDimSparkleMap;
}

// Whole degrees of a camera angle; angles too large for an integer count as 0.
int32_t HealWholeDegrees(float degrees) {
    // Converting a NaN or an out-of-range float to an integer is undefined in C++, so those are
    // caught before the cast, which drops the fraction.
    if (!std::isfinite(degrees) || std::fabs(degrees) > 1.0e6f) return 0;
    return static_cast<int32_t>(degrees);
}

// Turns a point of the ground plane to face the camera: about x by
// 450 - pitch degrees, then about y by 360 - yaw degrees.
C3dVector HealTurnToCamera(const C3dVector& point, int32_t theta, int32_t phi) {
    // At pitch 0 theta is 90, and a flat point (x, 0, z) becomes (x, z, 0), so the square stands
    // upright. At pitch 90 theta is 0 and it stays flat, as seen from straight above.
    const float y = point.y * CosDeg(theta) + point.z * SinDeg(theta);
    const float z = point.z * CosDeg(theta) - point.y * SinDeg(theta);
    // Uses the z already turned about x, so the two turns cannot be swapped.
    const float x = point.x * CosDeg(phi) - z * SinDeg(phi);
    return {x, y, z * CosDeg(phi) + point.x * SinDeg(phi)};
}

}  // namespace

// An id of -1 matches no case in the spawn schedule or in PlaySound, so the real id has to be set
// before the first Process.
CHealEffect::CHealEffect() : CEffect(-1) {}

// Safe to run after an earlier Release, since that leaves the lists empty and nothing is given
// back twice.
CHealEffect::~CHealEffect() { CHealEffect::Release(); }

void CHealEffect::Init() { m_duration = kDuration; }

bool CHealEffect::IsAlive() { return !IsExpired(); }

// Ids 1113, 1143 and 1144 spawn pieces but add no sound here.
void CHealEffect::PlaySound() {
    switch (m_effectId) {
        case 253:
            AddEvent(CEffectEvent::kKindSound, "effect\\흡기.wav", 0, 0.0f);
            break;
        case 312:
        case 313:
        case 320:
        case 325:
            AddEvent(CEffectEvent::kKindSound, "_heal_effect.wav", 0, 0.0f);
            break;
        default:
            break;
    }
}

void CHealEffect::Release() {
    // The loop goes over pointers to the lists, so clear empties the members themselves and not
    // copies.
    for (std::vector<CParticle*>* list : {&m_rings, &m_cones, &m_sparkles}) {
        for (CParticle* particle : *list) ReleaseParticle(particle);
        list->clear();
    }
}

void CHealEffect::Process() {
    // Spawning comes first so that new pieces get their corners in this same call, before they can
    // be drawn.
    SpawnByType();
    // Counted up after spawning, so the first call sees frame 0, on which the rings depend.
    ++m_spawnFrame;
    for (CParticle* segment : m_rings) {
        // The pieces follow the effect's position; a sparkle's own drift is kept apart in its
        // offset.
        segment->pos = m_pos;
        UpdateRingSegment(segment);
        // Age goes up after the update, so the update works with the age before this frame's step.
        ++segment->age;
    }
    for (CParticle* segment : m_cones) {
        segment->pos = m_pos;
        UpdateConeSegment(segment);
        ++segment->age;
    }
    for (CParticle* sparkle : m_sparkles) {
        sparkle->pos = m_pos;
        UpdateSparkle(sparkle);
        ++sparkle->age;
    }
}

void CHealEffect::SpawnByType() {
    const int32_t f = m_spawnFrame;
    switch (m_effectId) {
        case 253:
            if (f == 0) {
                SpawnRings(5);
                SpawnCones(5);
            }
            break;
        case 312:
            if (f == 0) SpawnRings(4);
            // Bursts come at frames 0, 6 and so on up to 48: nine bursts, or 36 sparkles if the
            // pool can supply them.
            if (HealEverySixth(f, 50)) SpawnSparkles(4);
            break;
        case 313:
            if (f == 0) {
                SpawnRings(0);
                SpawnCones(0);
            }
            if (HealEverySixth(f, 50)) SpawnSparkles(0);
            break;
        case 320:
            if (f == 0) SpawnRings(3);
            // The lower limit stops after frame 24, which makes five bursts.
            if (HealEverySixth(f, 25)) SpawnSparkles(3);
            break;
        case 325:
            if (f == 0) {
                SpawnRings(1);
                SpawnCones(1);
            }
            // The second set comes one frame later and also replaces the fade starts. Both ring
            // kinds use 40, but the flared rings go from 40 to 30, so those spawned at frame 0
            // fade from age 30 too.
            if (f == 1) {
                SpawnRings(2);
                SpawnCones(2);
            }
            if (HealEverySixth(f, 50)) SpawnSparkles(1);
            // Runs at frames 2, 11, 20, 29, 38 and 47, which never coincide with the multiples of
            // 6 above.
            if (f % 9 == 2 && f <= 50) SpawnSparkles(2);
            break;
        case 1113:
            if (f == 0) SpawnRings(6);
            if (HealEverySixth(f, 50)) SpawnSparkles(6);
            break;
        case 1143:
            if (f == 0) SpawnRings(7);
            if (HealEverySixth(f, 50)) SpawnSparkles(7);
            break;
        case 1144:
            if (f == 0) SpawnRings(8);
            if (HealEverySixth(f, 50)) SpawnSparkles(8);
            break;
        default:
            break;
    }
}

// The caller still has to set texture, colour, tilt, start angle, speed and scale, as
// UpdateSegment reads the last four to place the corners.
CParticle* CHealEffect::MakeSegment(int32_t index, int32_t pass) {
    CParticle* segment = GetParticle(m_pos.x, m_pos.y, m_pos.z, kHealRenderFlags);
    if (segment == nullptr) return nullptr;
    segment->effectId = m_effectId;
    segment->type = 1;
    segment->index = index;
    segment->subIndex = pass;
    HealSetUserInt(segment, kArcSlot, kHealRingArc);
    segment->alpha = 0;
    segment->userData[kRiseSlot] = std::bit_cast<uint32_t>(0.0f);
    return segment;
}

void CHealEffect::SpawnRings(int32_t kind) {
    const HealRingLook* look = HealRingLookOfKind(kind);
    if (look == nullptr) return;
    // Drawn whatever the height rule is, giving 40 to 59 for both walls under PerCall.
    const int32_t callHeight = EffectRandom() % 20 + 40;
    for (int32_t pass = 0; pass < 2; ++pass) {
        const int32_t randomAngle = EffectRandom() % 360;
        const float passFactor = static_cast<float>(pass);
        for (int32_t i = 0; i < kSegmentsPerRing; ++i) {
            CParticle* segment = MakeSegment(i, pass);
            // A segment the pool cannot give is left out, and the next one joins to the last
            // segment that was built.
            if (segment == nullptr) continue;
            HealSetUserInt(segment, kTiltSlot, kHealRingTilt);
            segment->SetTexture(look->texture);
            segment->SetColor(look->red, look->green, look->blue);
            switch (look->heightRule) {
                case HealRingHeight::Fixed:
                    // For segments, speed holds the full wall height and scale the radius; neither
                    // is a motion.
                    segment->speed = look->height;
                    break;
                case HealRingHeight::PerCall:
                    segment->speed = static_cast<float>(callHeight);
                    break;
                case HealRingHeight::PerSegment:
                    // In the first pass the factor is 0 and the wall is an even 40 high. In the
                    // second each segment gets 40 to 59, which makes the top edge ragged.
                    segment->speed = static_cast<float>(40 + pass * (EffectRandom() % 20));
                    break;
            }
            // Without a random angle the passes start at 0 and 180 degrees, so the places where
            // their bands close lie opposite each other.
            segment->angle = look->randomAngle ? static_cast<float>(randomAngle) : 180.0f * passFactor;
            float radius = look->radius;
            if (look->radiusJitter) radius += 0.005f * static_cast<float>(EffectRandom() % 100);
            segment->scale = radius + look->radiusPerPass * passFactor;
            CParticle::SetUnitQuad(segment->corners);
            m_rings.push_back(segment);
        }
    }
    // One value serves all ring segments of the effect, so the latest call decides when earlier
    // rings fade as well.
    m_ringFadeStart = look->fadeStart;
}

void CHealEffect::SpawnCones(int32_t kind) {
    const HealConeLook* look = HealLookOfKind(kHealConeLooks, kind);
    if (look == nullptr) return;
    for (int32_t pass = 0; pass < 2; ++pass) {
        const int32_t tilt = kHealConeFirstTilt - kHealConeTiltStep * pass;
        // Drawn once per pass and shared by its 21 segments; separate draws would scatter the
        // band.
        const auto randomAngle = static_cast<float>(EffectRandom() % 360);
        for (int32_t i = 0; i < kSegmentsPerRing; ++i) {
            CParticle* segment = MakeSegment(i, pass);
            if (segment == nullptr) continue;
            segment->angle = randomAngle;
            segment->SetTexture(look->texture);
            segment->SetColor(look->red, look->green, look->blue);
            segment->speed = look->height;
            segment->scale = look->radius + look->radiusPerPass * static_cast<float>(pass);
            // Kind 2 leans further out than the others: 50 - 4 = 46 degrees in the first pass and
            // 44 in the second.
            HealSetUserInt(segment, kTiltSlot, tilt + look->tiltChange);
            CParticle::SetUnitQuad(segment->corners);
            m_cones.push_back(segment);
        }
    }
    m_coneFadeStart = look->fadeStart;
}

void CHealEffect::SpawnSparkles(int32_t kind) {
    const HealSparkleLook* look = HealLookOfKind(kHealSparkleLooks, kind);
    if (look == nullptr) return;
    for (int32_t i = 0; i < kSparklesPerBurst; ++i) {
        CParticle* sparkle = GetParticle(m_pos.x, m_pos.y, m_pos.z, kHealRenderFlags);
        if (sparkle == nullptr) continue;
        sparkle->effectId = m_effectId;
        // The index sets the flash time in UpdateSparkle.
        sparkle->index = i;
        sparkle->subIndex = 0;
        sparkle->type = 1;
        sparkle->SetTexture(kHealSparkleTexture);
        sparkle->alpha = 0;
        sparkle->angle = 0.0f;
        HealSetUserInt(sparkle, kArcSlot, 0);
        const int32_t spreadX = EffectRandom() % kHealSparkleSpreadChoices - kHealSparkleSpreadCentre;
        const int32_t spreadZ = EffectRandom() % kHealSparkleSpreadChoices - kHealSparkleSpreadCentre;
        sparkle->offset = C3dVector(static_cast<float>(spreadX), 0.0f, static_cast<float>(spreadZ));
        sparkle->SetColor(220, 250, 220);
        CParticle::SetUnitQuad(sparkle->corners);
        m_sparkles.push_back(sparkle);

        // Most kinds give 2.0 to 2.9; kind 2 ranges from 0.4 to 4.3.
        sparkle->scale = look->size + look->sizeStep * static_cast<float>(EffectRandom() % look->sizeChoices);
        const float rise =
            look->rise + kHealSparkleRiseStep * static_cast<float>(EffectRandom() % kHealSparkleRiseChoices);
        sparkle->userData[kRiseSlot] = std::bit_cast<uint32_t>(rise);
        // Replaces the pale green set above for kinds 7 and 8.
        if (look->red >= 0) sparkle->SetColor(look->red, look->green, look->blue);
    }
}

// Works in three steps: alpha from the age, wall height from the pulse and the growth, then a
// ground point and a top point on the circle. The edge references carry the previous segment's
// points in and this segment's points out, so rings and flared rings pass separate pairs.
void CHealEffect::UpdateSegment(CParticle* segment, int32_t fadeStart, int32_t waveIndex,
                                C3dVector& edgeGround, C3dVector& edgeTop) {
    const int32_t age = segment->age;
    // Fading is tested before the rise, and a negative start turns it off. The tables start at age
    // 30 or later, well after the rise has ended.
    if (fadeStart >= 0 && age >= fadeStart) {
        segment->alpha = std::max(segment->alpha - kHealSegmentFadeStep, 0);
    } else if (age < kHealSegmentRiseFrames) {
        segment->alpha = std::min(segment->alpha + kHealSegmentAlphaStep, kHealSegmentAlphaCap);
    }

    const float wall = segment->speed;
    // The pulse moves between half and full height: a wall of 60 swings from 30 to 60.
    float height = wall * 0.75f + wall * 0.25f * SinDeg(waveIndex % 360);
    // The wall grows out of the ground along a quarter sine: nothing at age 0, half at 30, all of
    // it at 90. The factor is 1 there, so the height does not jump when the growth stops.
    if (age <= kHealSegmentGrowFrames) height *= SinDeg(age);
    height = std::max(height, 0.0f);

    const int32_t i = segment->index;
    const int32_t arcPerSegment = HealUserInt(segment, kArcSlot) / (kSegmentsPerRing - 1);
    // With start angle 350, segment 1 sits at (18 + 350) % 360 = 8 degrees.
    const int32_t q = (i * arcPerSegment + static_cast<int32_t>(segment->angle)) % 360;
    const int32_t tilt = HealUserInt(segment, kTiltSlot);
    const float radius = segment->scale;

    const C3dVector ground(radius * CosDeg(q), 0.0f, radius * SinDeg(q));
    // The tilt splits the height into an outward and an upward part, and up is negative y. A
    // height of 12 at 50 degrees leans out about 7.7 and rises about 9.2.
    const C3dVector top(height * CosDeg(tilt) * CosDeg(q) + radius * CosDeg(q), -height * SinDeg(tilt),
                        height * CosDeg(tilt) * SinDeg(q) + radius * SinDeg(q));
    HealSetCorner(segment->corners[1], top);
    HealSetCorner(segment->corners[3], ground);
    if (i > 0) {
        // Joined to the segment built before it; segment 0 only starts the band.
        HealSetCorner(segment->corners[0], edgeTop);
        HealSetCorner(segment->corners[2], edgeGround);
    }
    // Stored after the corners are written; doing it earlier would join the segment to itself and
    // leave a quad with no width.
    edgeGround = ground;
    edgeTop = top;
}

void CHealEffect::UpdateRingSegment(CParticle* segment) {
    // The first wall pulses 4 degrees a frame and the second 3, so they drift out of step. The 34
    // degrees per segment make the pulse run around the ring as a wave.
    const int32_t wave = (4 - segment->subIndex) * segment->age + 34 * segment->index;
    UpdateSegment(segment, m_ringFadeStart, wave, m_ringEdgeGround, m_ringEdgeTop);
}

void CHealEffect::UpdateConeSegment(CParticle* segment) {
    // Both passes move 2 degrees a frame, so a full pulse would take 180 frames. The offset
    // between neighbours is 34 degrees, as on the ring walls.
    const int32_t wave = (segment->age + 17 * segment->index) * 2;
    UpdateSegment(segment, m_coneFadeStart, wave, m_coneEdgeGround, m_coneEdgeTop);
}

void CHealEffect::UpdateSparkle(CParticle* sparkle) {
    int32_t spin = HealUserInt(sparkle, kArcSlot) - kHealSparkleSpinStep;
    // Keeps the angle in 0 to 359: the first step goes from 0 to -5 and is stored as 355.
    if (spin < 0) spin += 360;
    HealSetUserInt(sparkle, kArcSlot, spin);

    const int32_t age = sparkle->age;
    if (age <= kHealSparkleFadeInFrames) {
        sparkle->alpha += kHealSparkleFadeInStep;
    } else if (m_effectId != kHealSteadySparkleEffect) {
        const int32_t flashAge = kHealSparkleFlashAge - kHealSparkleFlashStagger * sparkle->index;
        const bool flashing = age == flashAge || age == flashAge + 1;
        sparkle->SetTexture(flashing ? kHealSparkleFlashTexture : kHealSparkleTexture);
    }
    // This runs during the fade-in too, so alpha gains 12 a frame over ages 0 to 10 and peaks at
    // 132. It then loses 3 a frame and is gone 44 frames later.
    sparkle->alpha = std::max(sparkle->alpha - kHealSparkleFadeStep, 0);
    // Subtracting lifts the sparkle, as y grows downwards.
    sparkle->offset.y -= std::bit_cast<float>(sparkle->userData[kRiseSlot]);
    // Comes last because the quad uses this frame's spin and offset.
    BuildSparkleQuad(sparkle);
}

void CHealEffect::BuildSparkleQuad(CParticle* sparkle) const {
    // The cap is written back to alpha, so on this map the fade starts from 100 and not from 132.
    if (HealIsOnDimSparkleMap()) sparkle->alpha = std::min(sparkle->alpha, kHealDimSparkleAlpha);
    const int32_t spin = HealUserInt(sparkle, kArcSlot);
    const float size = sparkle->scale;
    // 450 is 90 plus a full turn, which keeps theta from going negative for pitches up to 450.
    const int32_t theta = (450 - HealWholeDegrees(HealCameraPitch())) % 360;
    const int32_t phi = 360 - HealWholeDegrees(HealCameraYaw());
    C3dVector points[4];
    for (int32_t k = 0; k < 4; ++k) {
        // The size is the distance from centre to corner, so a side is about 1.41 times as long.
        const C3dVector flat(size * CosDeg(spin + 90 * k), 0.0f, size * SinDeg(spin + 90 * k));
        // The offset is added after the turn, so sparkles spread and rise along the world's axes
        // whatever the camera does.
        points[k] = HealTurnToCamera(flat, theta, phi) + sparkle->offset;
    }
    // The points run around the square, while the quad's corners go in two rows of two, as for the
    // wall segments. Copying them in plain order would cross the quad over itself.
    HealSetCorner(sparkle->corners[0], points[3]);
    HealSetCorner(sparkle->corners[1], points[0]);
    HealSetCorner(sparkle->corners[2], points[2]);
    HealSetCorner(sparkle->corners[3], points[1]);
}

void CHealEffect::Render() {
    const auto bandLength = static_cast<float>(kSegmentsPerRing);
    for (const std::vector<CParticle*>* list : {&m_rings, &m_cones}) {
        for (CParticle* segment : *list) {
            // Segment 0 has no neighbour to join to and serves as the starting edge of the band.
            if (segment->index <= 0) continue;
            ParticleRenderArgs args;
            args.useOwnMatrix = 0;
            args.vA = 0.0f;
            args.vB = 1.0f;
            // Neighbours share the u value at their common edge, so the texture runs on without a
            // break. Segment 1 covers 0 to 1/21 and segment 20 ends at 20/21.
            args.uA = static_cast<float>(segment->index - 1) / bandLength;
            args.uB = static_cast<float>(segment->index) / bandLength;
            args.computeDepth = 1;
            segment->RenderWith(args);
        }
    }
    for (CParticle* sparkle : m_sparkles) sparkle->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
}
