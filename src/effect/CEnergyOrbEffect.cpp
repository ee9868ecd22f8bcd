/*
 * Moves a ring of textured particles around the effect's position, each orb being two particles
 * that orbit, bob and pulse together. SetOrbCount drives the set-up: it drops the old set and
 * calls Init, which fills m_orbs and lets ApplyOrbLook override the defaults by effect id. Each
 * frame Process copies the position, fades and advances the angle, then MoveOrbParticle builds the
 * matrix that the particle carries. The float settings of an orb travel in its particles' integer
 * user-data slots, so Init, ApplyOrbLook and MoveOrbParticle must agree on which slots hold float
 * bits.
 */
#include "effect/CEnergyOrbEffect.h"

#include <algorithm>
#include <bit>

#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "effect/EffectLookups.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kEnergyOrbRenderFlags = 5;
constexpr const char* kEnergyOrbTexture = "effect\\thunder_center.bmp";
constexpr float kEnergyOrbScale = 0.8f;
// Degrees of orbit per frame, divided by five.
constexpr float kEnergyOrbSpeed = 0.15f;
// The product is the real orbit step: 0.15 * 5 = 0.75 degrees a frame, so a full circle takes 480
// frames. For the fog it is 0.05 * 5 = 0.25 degrees, or 1440 frames.
constexpr float kEnergyOrbSpeedFactor = 5.0f;
constexpr float kEnergyOrbRadius = 8.0f;
constexpr float kEnergyOrbHeight = -12.0f;
constexpr int32_t kEnergyOrbBobStepChoices = 3;
// Particles fade in by one alpha step a frame while their age is at most this.
constexpr int32_t kEnergyOrbFadeInAge = 200;
// The pulse of the size and the bob of the position, per unit of sine.
constexpr float kEnergyOrbPulse = 0.1f;
constexpr float kEnergyOrbBob = 0.6f;
// The second turn about x that stands the quad upside down (radians).
constexpr float kEnergyOrbHalfTurn = 3.1415927f;

// Effect ids and their looks.
constexpr int32_t kEnergyOrbTwoColourId = 228;
constexpr int32_t kEnergyOrbFireId = 735;
constexpr int32_t kEnergyOrbLightningId = 736;
constexpr int32_t kEnergyOrbWaterId = 737;
constexpr int32_t kEnergyOrbStoneId = 738;
constexpr int32_t kEnergyOrbFogId = 1005;
constexpr float kEnergyOrbElementScale = 2.3f;
constexpr float kEnergyOrbWaterScale = 1.3f;
constexpr float kEnergyOrbFogScale = 6.0f;
constexpr float kEnergyOrbFogSpeed = 0.05f;
constexpr float kEnergyOrbFogRadius = 4.0f;
constexpr float kEnergyOrbFogHeight = -8.0f;

float EnergyOrbCameraPitch() {
    if (LiveView() == nullptr) return 0.0f;
    return LiveView()->GetLatitude();
}

// Reinterprets the slot's 32 bits without converting the number. The bob phase is stored as a
// plain integer and must not be read this way.
float EnergyOrbFloat(const CParticle* particle, size_t slot) {
    return std::bit_cast<float>(particle->userData[slot]);
}

void SetEnergyOrbFloat(CParticle* particle, size_t slot, float value) {
    particle->userData[slot] = std::bit_cast<uint32_t>(value);
}

}  // namespace

// An id of -1 matches no case of ApplyOrbLook. The look is chosen while Init makes the particles,
// so the effect id has to be set before SetOrbCount; a later change leaves existing orbs as they
// are.
CEnergyOrbEffect::CEnergyOrbEffect() : CEffect(-1) {}

CEnergyOrbEffect::~CEnergyOrbEffect() { CEnergyOrbEffect::Release(); }

void CEnergyOrbEffect::SetOrbCount(int32_t count) {
    // Bounding comes before the comparison, so a repeated count of 50 is seen as 20 both times and
    // the second call keeps the orbs.
    const int32_t orbCount = std::clamp(count, 0, kMaxOrbCount);
    if (orbCount == m_orbCount) return;
    // A new count replaces the orbs: keeping the old set as well would show
    // more orbs than the actor holds.
    Release();
    m_orbCount = orbCount;
    Init();
}

// Appends to m_orbs without clearing it, so a second call needs a Release first, as SetOrbCount
// does.
void CEnergyOrbEffect::Init() {
    for (int32_t i = 0; i < m_orbCount; ++i) {
        // Drawn once per orb, outside the particle loop, so that both particles of an orb bob in
        // step and stay together.
        const int32_t bobPhase = EffectRandom() % 360;
        const int32_t bobStep = EffectRandom() % kEnergyOrbBobStepChoices;
        for (int32_t j = 0; j < m_particlesPerOrb; ++j) {
            CParticle* particle = GetParticle(m_pos.x, m_pos.y, m_pos.z, kEnergyOrbRenderFlags);
            // A particle that can't be had is skipped, so m_orbs may hold fewer than two per orb.
            // Identify a particle by its index and subIndex, not by its place in the vector.
            if (particle == nullptr) continue;
            particle->effectId = m_effectId;
            particle->type = 1;
            particle->index = j;
            particle->subIndex = i;
            // Whole-degree spacing: 3 orbs stand at 0, 120 and 240. With 7 the step is 51, so the
            // last stands at 306 and the closing gap is 54. The division is reached only when the
            // count is above 0.
            particle->angle = static_cast<float>(i * (360 / m_orbCount));
            particle->SetTexture(kEnergyOrbTexture);
            particle->alpha = 0;
            particle->scale = kEnergyOrbScale;
            particle->speed = kEnergyOrbSpeed;
            SetEnergyOrbFloat(particle, kOrbitRadiusSlot, kEnergyOrbRadius);
            particle->userData[kBobPhaseSlot] = static_cast<uint32_t>(bobPhase);
            SetEnergyOrbFloat(particle, kBobStepSlot, static_cast<float>(bobStep));
            SetEnergyOrbFloat(particle, kHeightSlot, kEnergyOrbHeight);
            if (j == 0) particle->destBlend = CParticle::kBlendInvSrcAlpha;
            // Comes after the defaults, because it overwrites some of them, including the blend
            // and the float slots.
            ApplyOrbLook(particle);
            m_orbs.push_back(particle);
        }
    }
}

void CEnergyOrbEffect::ApplyOrbLook(CParticle* particle) const {
    switch (m_effectId) {
        case kEnergyOrbTwoColourId:
            if (particle->index == 0) {
                particle->SetColor(0, 0, 255);
            } else {
                particle->SetColor(255, 255, 0);
            }
            break;
        case kEnergyOrbFireId:
            particle->SetTexture("effect\\FireOrb.bmp");
            particle->scale = kEnergyOrbElementScale;
            break;
        case kEnergyOrbLightningId:
            particle->SetTexture("effect\\LightningOrb.bmp");
            particle->scale = kEnergyOrbElementScale;
            break;
        case kEnergyOrbWaterId:
            particle->SetTexture("effect\\WaterOrb.bmp");
            particle->scale = kEnergyOrbWaterScale;
            break;
        case kEnergyOrbStoneId:
            particle->SetTexture("effect\\StoneOrb.bmp");
            particle->scale = kEnergyOrbElementScale;
            break;
        case kEnergyOrbFogId:
            particle->SetTexture("effect\\fog1.tga");
            particle->scale = kEnergyOrbFogScale;
            particle->speed = kEnergyOrbFogSpeed;
            SetEnergyOrbFloat(particle, kOrbitRadiusSlot, kEnergyOrbFogRadius);
            // With a step of 0 the phase stays at its random start, so a puff's size and radius
            // hold still. Its height is exactly -8, since the vertical bob is multiplied by the
            // step.
            SetEnergyOrbFloat(particle, kBobStepSlot, 0.0f);
            SetEnergyOrbFloat(particle, kHeightSlot, kEnergyOrbFogHeight);
            particle->destBlend = CParticle::kBlendInvSrcAlpha;
            break;
        default:
            break;
    }
}

void CEnergyOrbEffect::Process() {
    C3dMatrix pitchTurn;
    pitchTurn.MakeRotateX(EnergyOrbCameraPitch() / 180.0f * kPi);
    pitchTurn.AppendRotateX(kEnergyOrbHalfTurn);
    for (CParticle* particle : m_orbs) {
        particle->pos = m_pos;
        if (particle->age <= kEnergyOrbFadeInAge) particle->alpha += 1;
        particle->angle += particle->speed * kEnergyOrbSpeedFactor;
        // One subtraction is enough because a step is below one degree. Exactly 360 is left alone,
        // so the sine and cosine lookups can be given 360.
        if (particle->angle > 360.0f) particle->angle -= 360.0f;
        // Alpha is raised before this test, so a particle starting at 0 gets its matrix in the
        // same frame that it first becomes visible.
        if (particle->alpha > 0) MoveOrbParticle(particle, pitchTurn);
        ++particle->age;
    }
}

void CEnergyOrbEffect::MoveOrbParticle(CParticle* particle, const C3dMatrix& pitchTurn) const {
    const float bobStep = EnergyOrbFloat(particle, kBobStepSlot);
    // The slot is read back as a signed integer, advanced and wrapped: 359 with a step of 2 gives
    // 361, stored as 1.
    const auto phase =
        static_cast<int32_t>(static_cast<float>(static_cast<int32_t>(particle->userData[kBobPhaseSlot])) +
                             bobStep) %
        360;
    particle->userData[kBobPhaseSlot] = static_cast<uint32_t>(phase);

    const float sine = SinDeg(phase);
    // For a scale of 0.8 the pulse swings between -0.08 and 0.08, giving sizes from 0.72 to 0.88.
    // The first particle's extra 0.08 shifts its range to 0.8 to 0.96, so it stays larger than its
    // partner at every phase.
    float pulse = particle->scale * kEnergyOrbPulse * sine;
    // The first particle of an orb is the larger one underneath.
    if (m_particlesPerOrb > 1 && particle->index == 0) pulse = particle->scale * kEnergyOrbPulse + pulse;
    C3dMatrix size;
    const float scale = particle->scale + pulse;
    size.MakeScale(scale, scale, scale);

    const float bob = kEnergyOrbBob * sine;
    const float radius = EnergyOrbFloat(particle, kOrbitRadiusSlot) + bob;
    const auto orbit = static_cast<int32_t>(particle->angle);
    C3dMatrix place;
    place.MakeTranslate(CosDeg(orbit) * radius, bobStep * bob + EnergyOrbFloat(particle, kHeightSlot),
                        SinDeg(orbit) * radius);

    C3dMatrix turned;
    // Scale, then turn, then translate: the offset is applied last so that neither the size nor
    // the camera pitch alters the orbit.
    turned.MakeProduct(size, pitchTurn);
    particle->matrix.MakeProduct(turned, place);
}

void CEnergyOrbEffect::Render() {
    for (CParticle* particle : m_orbs) particle->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
}

void CEnergyOrbEffect::Release() { ReleaseParticles(m_orbs); }
