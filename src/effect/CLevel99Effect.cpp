/*
 * Sets up sparkle quads and ribbon segments as two particle lists, then animates them in different
 * ways: a sparkle gets a new size from its phase each frame, while a ribbon keeps the points
 * written through m_chain at creation and is only rotated. Init has to run before the colour and
 * texture setters, which change the particles already in the lists. Process rebuilds the matrices,
 * and Render draws the sparkles first, then the segments.
 */
#include "effect/CLevel99Effect.h"

#include <bit>

#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"

namespace {

constexpr int32_t kLevel99RenderFlags = 13;
constexpr const char* kLevel99SparkleTexture = "effect\\pikapika2.bmp";
constexpr int32_t kLevel99SparkleAlpha = 200;
constexpr float kLevel99SparkleSize = 9.0f;
constexpr int32_t kLevel99SparkleSpinStep = 22;
constexpr int32_t kLevel99SparklePhaseStep = 180;
constexpr int32_t kLevel99PulseStep = 3;
constexpr int32_t kLevel99LieFlat = 90;

constexpr const char* kLevel99RibbonTexture = "effect\\ring_blue.tga";
constexpr int32_t kLevel99RibbonAlpha = 120;
constexpr int32_t kLevel99RibbonSweep = 315;
// The sweep is spread over this many segment steps.
constexpr int32_t kLevel99SweepSteps = 20;
constexpr int32_t kLevel99ArmAngleStep = 90;
constexpr int32_t kLevel99FirstTilt = 55;
constexpr int32_t kLevel99TiltStep = 5;
constexpr float kLevel99FirstRadius = 15.0f;
constexpr float kLevel99RadiusStep = 2.0f;
constexpr float kLevel99FirstWidth = 3.9f;
constexpr float kLevel99WidthStep = 0.2f;
constexpr int32_t kLevel99TurnStep = 3;

int32_t Level99Slot(const CParticle& particle, size_t slot) {
    return static_cast<int32_t>(particle.userData[slot]);
}

// The phase moved on by `step` degrees, kept below a full turn.
int32_t Level99NextPhase(int32_t phase, int32_t step) {
    // One subtraction suffices for a phase below 360 and a step of 3: 357 becomes 360 and so 0.
    const int32_t next = phase + step;
    return next >= 360 ? next - 360 : next;
}

}  // namespace

CLevel99Effect::CLevel99Effect() : CEffect(kEffectId) {}

CLevel99Effect::~CLevel99Effect() { CLevel99Effect::Release(); }

void CLevel99Effect::Init() {
    CreateSparkles();
    for (int32_t arm = 0; arm < kArmCount; ++arm) CreateArm(arm);
}

void CLevel99Effect::CreateSparkles() {
    for (int32_t n = 0; n < kSparkleCount; ++n) {
        CParticle* sparkle = GetParticle(m_pos.x, m_pos.y, m_pos.z, kLevel99RenderFlags);
        if (sparkle == nullptr) continue;
        sparkle->SetTexture(kLevel99SparkleTexture);
        sparkle->effectId = m_effectId;
        sparkle->index = n;
        sparkle->subIndex = 0;
        sparkle->type = 1;
        sparkle->alpha = kLevel99SparkleAlpha;
        // The second sparkle is turned by 22 degrees and starts half a cycle away, so one swells
        // while the other shrinks.
        sparkle->angle = static_cast<float>(kLevel99SparkleSpinStep * n);
        sparkle->userData[kPulseSlot] = static_cast<uint32_t>(kLevel99SparklePhaseStep * n);
        sparkle->scale = kLevel99SparkleSize;
        CParticle::SetUnitQuad(sparkle->corners);
        m_sparkles.push_back(sparkle);
    }
}

void CLevel99Effect::CreateArm(int32_t arm) {
    // Arms 0, 1 and 2 get tilts 55, 50 and 45, start angles 0, 90 and 180, radii 15, 13 and 11,
    // and widths 3.9, 4.1 and 4.3.
    const int32_t tilt = kLevel99FirstTilt - kLevel99TiltStep * arm;
    const int32_t armAngle = kLevel99ArmAngleStep * arm;
    const float radius = kLevel99FirstRadius - kLevel99RadiusStep * static_cast<float>(arm);
    const float width = kLevel99FirstWidth + kLevel99WidthStep * static_cast<float>(arm);
    // The integer division gives 15, not 15.75, so the last segment, number 21, lands exactly 315
    // degrees from the arm's start.
    const int32_t segmentStep = kLevel99RibbonSweep / kLevel99SweepSteps;
    for (int32_t s = 0; s < kSegmentsPerArm; ++s) {
        CParticle* segment = GetParticle(m_pos.x, m_pos.y, m_pos.z, kLevel99RenderFlags);
        if (segment == nullptr) continue;
        segment->SetTexture(kLevel99RibbonTexture);
        segment->effectId = m_effectId;
        segment->SetColor(100, 100, 255);
        segment->alpha = kLevel99RibbonAlpha;
        segment->index = s;
        segment->subIndex = arm;
        segment->type = 3;
        segment->angle = static_cast<float>(armAngle);
        segment->userData[kSweepSlot] = static_cast<uint32_t>(kLevel99RibbonSweep);
        segment->speed = radius;
        segment->scale = width;
        segment->userData[kTiltSlot] = static_cast<uint32_t>(tilt);
        segment->userData[kSpareSlot] = std::bit_cast<uint32_t>(0.0f);
        CParticle::SetUnitQuad(segment->corners);
        m_ribbons.push_back(segment);
        const int32_t angle = (s * segmentStep + armAngle) % 360;
        m_chain.WriteSegment(*segment, s, RibbonChain::CurtainPoints(angle, s, tilt, radius, width));
    }
}

void CLevel99Effect::Process() {
    for (CParticle* sparkle : m_sparkles) PulseSparkle(*sparkle);
    for (CParticle* segment : m_ribbons) TurnRibbon(*segment);
}

void CLevel99Effect::PulseSparkle(CParticle& sparkle) const {
    sparkle.pos = m_pos;
    const int32_t phase = Level99NextPhase(Level99Slot(sparkle, kPulseSlot), kLevel99PulseStep);
    sparkle.userData[kPulseSlot] = static_cast<uint32_t>(phase);
    // sparkle.scale is the base and is not changed; the size runs from 9 at sine -1 to 10.8 at
    // sine 1, one cycle in 120 frames.
    const float size = (SinDeg(phase) + 1.0f) * (sparkle.scale * 0.1f) + sparkle.scale;
    sparkle.matrix.MakeScale(size, size, 1.0f);
    // The spin about z comes first, while the quad still stands in its xy plane; laying it down
    // afterwards keeps the spin inside the flat picture.
    sparkle.matrix.AppendRotateZ(DegToRad(static_cast<int32_t>(sparkle.angle)));
    sparkle.matrix.AppendRotateX(DegToRad(kLevel99LieFlat));
    ++sparkle.age;
}

void CLevel99Effect::TurnRibbon(CParticle& segment) const {
    segment.pos = m_pos;
    // Arm k turns by 3 + k degrees a frame.
    segment.angle = static_cast<float>(
        static_cast<int32_t>(static_cast<float>(segment.subIndex + kLevel99TurnStep) + segment.angle));
    segment.matrix.MakeRotateY(DegToRad(static_cast<int32_t>(segment.angle)));
    ++segment.age;
}

void CLevel99Effect::Render() {
    for (CParticle* sparkle : m_sparkles) sparkle->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
    const auto lastSegment = static_cast<float>(kSegmentsPerArm - 1);
    for (CParticle* segment : m_ribbons) {
        // Segment 0 is skipped, as its strip would begin at -1/21. Segment 1 shows 0 to 1/21 of
        // the texture and segment 21 ends at 1, so the picture spans the arm once.
        if (segment->index <= 0) continue;
        RibbonChain::RenderSegment(*segment, static_cast<float>(segment->index - 1) / lastSegment,
                                   static_cast<float>(segment->index) / lastSegment);
    }
}

void CLevel99Effect::Release() {
    ReleaseParticles(m_sparkles);
    ReleaseParticles(m_ribbons);
}

void CLevel99Effect::SetParticleColor(int32_t red, int32_t green, int32_t blue) {
    for (CParticle* sparkle : m_sparkles) sparkle->SetColor(red, green, blue);
    for (CParticle* segment : m_ribbons) segment->SetColor(red, green, blue);
}

void CLevel99Effect::SetTextureName(const char* name) {
    // A null name leaves the textures as they are; otherwise sparkles and ribbons end up sharing
    // one texture.
    if (name == nullptr) return;
    for (CParticle* sparkle : m_sparkles) sparkle->SetTexture(name);
    for (CParticle* segment : m_ribbons) segment->SetTexture(name);
}
