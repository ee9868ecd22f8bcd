/*
 * Throws one or more items from the effect's position towards a target, each drawn as a leading
 * quad plus fainter copies. Init creates the quads item by item; SetUpParticle picks texture,
 * size, speed and arc by effect id, and AimParticle then turns speed and distance into a heading
 * and a step count. Process moves the quads in list order, since each copy takes its state from
 * the quad before it through m_lastPos, m_lastAngle and m_lastAlpha. After the flight the quads
 * fade in place, and the duration ends the effect.
 */
#include "effect/CThrowItemEffect.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>

#include "actor/CGameActor.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "effect/EffectLookups.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kThrowItemRenderFlags = 5;
constexpr int32_t kThrowItemQuadsPerItem = 4;
// Items start this far above the effect's position (orbs higher).
constexpr float kThrowItemStartHeight = 8.0f;
constexpr float kThrowItemOrbStartHeight = 15.0f;
constexpr int32_t kThrowItemDestBlend = 6;
// The copies trailing a leading quad: the first is 150 fainter, the others 25 more each.
constexpr int32_t kThrowItemFirstCopyFade = 150;
constexpr int32_t kThrowItemCopyFade = 25;
constexpr int32_t kThrowItemSpinStep = 45;
// The flight lasts while frameCount / steps is at most this; then the item fades.
constexpr float kThrowItemFlightEnd = 1.05f;
constexpr int32_t kThrowItemFadeStep = 20;
// steps is the first count below this whose flight passes the target.
constexpr int32_t kThrowItemMaxSteps = 100;
// Below this ground distance an item does not climb towards the target's
// height (the climb per frame divides by the distance).
constexpr float kThrowItemMinClimbDistance = 0.001f;
// Potions and bottles fly the distance in about 25 frames.
constexpr float kThrowItemFlightFrames = 25.0f;

// The knives of effect 981 fly from the thrower in a ring; without a target
// the ring is aimed 8 units along -x.
constexpr int32_t kThrowItemKnifeRing = 981;
constexpr float kThrowItemKnifeRingReach = 8.0f;
constexpr int32_t kThrowItemOrbs = 989;

// Item icons.
constexpr const char* kThrowItemEmptyBottle = "유저인터페이스\\item\\빈병.bmp";
constexpr const char* kThrowItemEmptyPotion = "유저인터페이스\\item\\빈포션병.bmp";
constexpr const char* kThrowItemStone = "유저인터페이스\\item\\돌.bmp";
constexpr const char* kThrowItemFireBottle = "유저인터페이스\\item\\화염병.bmp";
constexpr const char* kThrowItemBerserkPotion = "유저인터페이스\\item\\버서크포션.bmp";
constexpr const char* kThrowItemVenomKnife = "유저인터페이스\\item\\베넘나이프.bmp";
constexpr const char* kThrowItemShuriken = "유저인터페이스\\item\\수리검.bmp";
constexpr const char* kThrowItemPoisonKunai = "유저인터페이스\\item\\쿠나이_독.bmp";
constexpr const char* kThrowItemFireKunai = "유저인터페이스\\item\\쿠나이_화.bmp";
constexpr const char* kThrowItemWindShuriken = "유저인터페이스\\item\\풍마_열화.bmp";
constexpr const char* kThrowItemCoin = "effect\\coin_a.bmp";
constexpr const char* kThrowItemSporeBomb = "유저인터페이스\\item\\폭탄버섯포자.bmp";
constexpr const char* kThrowItemAcidBottle = "유저인터페이스\\item\\염산병.bmp";
// Orb textures by the owner's sphere kind 1 to 4.
constexpr const char* kThrowItemOrbTextures[] = {"effect\\WaterOrb.bmp", "effect\\StoneOrb.bmp",
                                                 "effect\\FireOrb.bmp", "effect\\LightningOrb.bmp"};

struct ThrowItemColour {
    int32_t red;
    int32_t green;
    int32_t blue;
};

// Potion tints by colour kind 1 to 6.
constexpr ThrowItemColour kThrowItemPotionColours[] = {{255, 135, 135}, {255, 205, 135}, {255, 255, 135},
                                                       {255, 255, 255}, {135, 135, 255}, {255, 255, 255}};
// Kind 6 adds its light instead of blending it over.
constexpr int32_t kThrowItemAddedPotionKind = 6;

// How an item flies: one of the shared set-ups, or one of its own.
enum class ThrowItemFlight { Potion, Bottle, Knife, Own };

struct ThrowItemLook {
    int32_t effectId;
    const char* texture;
    ThrowItemFlight flight;
    int32_t startDelay;  // frames before the flight starts; 0 leaves it alone
};

// A row marked Own needs a case of its own in SetUpOwnFlight; without one the quad would get a
// texture but no duration, arc or speed from there. Effect 989 has no row because SetUpParticle
// handles it before the lookup.
constexpr ThrowItemLook kThrowItemLooks[] = {
    {298, kThrowItemEmptyBottle, ThrowItemFlight::Own, 0},
    {299, kThrowItemEmptyPotion, ThrowItemFlight::Potion, 0},
    {308, kThrowItemStone, ThrowItemFlight::Own, 0},
    {539, kThrowItemFireBottle, ThrowItemFlight::Bottle, 5},
    {541, kThrowItemBerserkPotion, ThrowItemFlight::Potion, 0},
    {600, kThrowItemVenomKnife, ThrowItemFlight::Knife, 0},
    {613, kThrowItemShuriken, ThrowItemFlight::Knife, 0},
    {614, kThrowItemPoisonKunai, ThrowItemFlight::Knife, 0},
    {615, kThrowItemWindShuriken, ThrowItemFlight::Knife, 0},
    {616, kThrowItemCoin, ThrowItemFlight::Knife, 0},
    {914, kThrowItemSporeBomb, ThrowItemFlight::Potion, 0},
    {980, kThrowItemAcidBottle, ThrowItemFlight::Bottle, 10},
    {kThrowItemKnifeRing, kThrowItemPoisonKunai, ThrowItemFlight::Own, 0},
    {982, kThrowItemCoin, ThrowItemFlight::Own, 0},
    {983, kThrowItemFireKunai, ThrowItemFlight::Own, 0},
};

const ThrowItemLook* FindThrowItemLook(int32_t effectId) {
    for (const ThrowItemLook& look : kThrowItemLooks)
        if (look.effectId == effectId) return &look;
    return nullptr;
}

float ThrowItemCameraPitch() {
    if (LiveView() == nullptr) return 0.0f;
    return LiveView()->GetLatitude();
}

float ThrowItemRadians(float degrees) { return degrees / 180.0f * kPi; }

CGameActor* ThrowItemFindActor(int32_t id) { return dynamic_cast<CGameActor*>(FindActorOrSkill(id)); }

// trunc(degrees + step) mod 360; degrees too large for an integer restart at 0.
float ThrowItemTurn(float degrees, int32_t step) {
    // Converting a float outside the integer range is undefined in C++, so such values, infinities
    // and NaN are caught before the cast.
    if (!std::isfinite(degrees) || std::fabs(degrees) > 1.0e6f) return 0.0f;
    return static_cast<float>(static_cast<int32_t>(degrees + static_cast<float>(step)) % 360);
}

}  // namespace

CThrowItemEffect::CThrowItemEffect() : CEffect(-1) {}

CThrowItemEffect::~CThrowItemEffect() { CThrowItemEffect::Release(); }

void CThrowItemEffect::Init() {
    m_perItem = kThrowItemQuadsPerItem;
    switch (m_effectId) {
        case kThrowItemKnifeRing:
            m_count = 8;
            break;
        case 982:
            m_count = 10;
            break;
        case kThrowItemOrbs:
            // Orbs are single quads without copies. The clamp turns a negative sphere count into
            // no orbs at all and limits a large one; if the owner is not found, m_count stays as
            // it was.
            m_perItem = 1;
            if (const CGameActor* owner = ThrowItemFindActor(m_ownerId))
                m_count = std::clamp(owner->m_sphereCount, 0, kMaxOrbItems);
            break;
        default:
            break;
    }
    for (int32_t item = 0; item < m_count; ++item) {
        for (int32_t quad = 0; quad < m_perItem; ++quad) {
            CParticle* particle = GetParticle(m_pos.x, m_pos.y, m_pos.z, kThrowItemRenderFlags);
            if (particle == nullptr) continue;
            particle->effectId = m_effectId;
            particle->type = 1;
            particle->index = quad;
            particle->subIndex = item;
            // The order matters: AimParticle divides the distance into steps of the speed set
            // here, and for effect 981 without a target it also reads the m_targetPos chosen here.
            SetUpParticle(particle);
            AimParticle(particle);
            m_particles.push_back(particle);
        }
    }
}

void CThrowItemEffect::SetUpParticle(CParticle* particle) {
    if (m_effectId == kThrowItemOrbs) {
        // Without the owner the orb keeps the particle's defaults.
        const CGameActor* owner = ThrowItemFindActor(m_ownerId);
        if (owner == nullptr) return;
        const int32_t kind = owner->m_sphereKind;
        if (kind >= 1 && kind <= 4) particle->SetTexture(kThrowItemOrbTextures[kind - 1]);
        m_duration = 200;
        particle->alpha = 255;
        particle->scale = 2.0f;
        particle->angle = 330.0f;
        particle->speed = 1.5f;
        particle->offset = C3dVector(m_pos.x, m_pos.y - kThrowItemOrbStartHeight, m_pos.z);
        return;
    }

    particle->alpha = 255;
    // offset starts as a copy of the effect's position, so it holds a place in the world and not a
    // distance from m_pos. A smaller y is higher.
    particle->offset = C3dVector(m_pos.x, m_pos.y - kThrowItemStartHeight, m_pos.z);
    particle->destBlend = kThrowItemDestBlend;
    const ThrowItemLook* look = FindThrowItemLook(m_effectId);
    if (look == nullptr) return;
    // From here on the row decides. The general values above are set first so that a set-up can
    // replace them, as SetUpPotion does with destBlend.
    particle->SetTexture(look->texture);
    if (look->startDelay != 0) m_startDelay = look->startDelay;
    switch (look->flight) {
        case ThrowItemFlight::Potion:
            SetUpPotion(particle);
            break;
        case ThrowItemFlight::Bottle:
            SetUpBottle(particle);
            break;
        case ThrowItemFlight::Knife:
            SetUpKnife(particle);
            break;
        case ThrowItemFlight::Own:
            SetUpOwnFlight(particle);
            break;
    }
}

void CThrowItemEffect::SetUpOwnFlight(CParticle* particle) {
    switch (m_effectId) {
        case 298:
            m_duration = 300;
            m_arcHeight = 30.0f;
            particle->SetColor(135, 255, 135);
            particle->scale = 1.5f;
            particle->angle = 0.0f;
            // The speed follows from the distance, so near and far targets are reached in about
            // the same time. At distance 50 the speed is 2 and AimParticle finds 26 steps, the
            // first count with 2 * i above 50.
            particle->speed = GroundDistanceToTarget() / kThrowItemFlightFrames;
            break;
        case 308:
            m_duration = 300;
            m_arcHeight = 10.0f;
            particle->SetColor(255, 255, 255);
            particle->scale = 1.0f;
            particle->angle = 0.0f;
            particle->speed = 2.0f;
            break;
        case kThrowItemKnifeRing:
            m_duration = 200;
            m_arcHeight = 1.0f;
            particle->SetColor(255, 200, 255);
            particle->scale = 3.0f;
            particle->angle = 330.0f;
            particle->speed = 1.5f;
            // Without a target the ring still needs a length and a base heading. Reach 8 at speed
            // 1.5 gives 6 steps, since 6 * 1.5 = 9 is the first product above 8.
            if (m_targetId == 0)
                m_targetPos = C3dVector(m_pos.x - kThrowItemKnifeRingReach, m_pos.y, m_pos.z);
            break;
        case 982:
            m_duration = 200;
            m_arcHeight = 10.0f;
            particle->SetColor(255, 200, 0);
            particle->scale = 2.5f;
            particle->angle = 330.0f;
            particle->speed = 2.0f;
            break;
        case 983:
            // The fire kunai: the knife look at speed 1.
            SetUpKnife(particle);
            // This has to come after SetUpKnife, which sets 3. Over a distance of 30, speed 1
            // takes 31 steps where speed 3 takes 11.
            particle->speed = 1.0f;
            break;
        default:
            break;
    }
}

void CThrowItemEffect::SetUpPotion(CParticle* particle) {
    m_duration = 300;
    m_arcHeight = 30.0f;
    particle->scale = 1.5f;
    particle->angle = 0.0f;
    particle->speed = GroundDistanceToTarget() / kThrowItemFlightFrames;
    // An extra value of -1 stands for kind 1. Values outside 1 to 6, such as 0, leave the quad
    // untinted, but duration, arc and speed are already set by then.
    const int32_t kind = m_extraValue == -1 ? 1 : m_extraValue;
    if (kind < 1 || kind > static_cast<int32_t>(std::size(kThrowItemPotionColours))) return;
    const ThrowItemColour& colour = kThrowItemPotionColours[kind - 1];
    particle->SetColor(colour.red, colour.green, colour.blue);
    if (kind == kThrowItemAddedPotionKind) particle->destBlend = CParticle::kBlendOne;
}

void CThrowItemEffect::SetUpBottle(CParticle* particle) {
    m_duration = 300;
    m_arcHeight = 1.0f;
    particle->SetColor(255, 255, 255);
    particle->scale = 1.5f;
    particle->angle = 0.0f;
    particle->speed = GroundDistanceToTarget() / kThrowItemFlightFrames;
}

void CThrowItemEffect::SetUpKnife(CParticle* particle) {
    m_duration = 200;
    m_arcHeight = 1.0f;
    particle->SetColor(255, 200, 255);
    particle->scale = 2.0f;
    particle->angle = 330.0f;
    particle->speed = 3.0f;
}

// Height is ignored: the speed applies along the ground, and StepParticle adds the climb in
// proportion.
float CThrowItemEffect::GroundDistanceToTarget() const {
    const float dx = m_targetPos.x - m_pos.x;
    const float dz = m_targetPos.z - m_pos.z;
    return SqrtF(dx * dx + dz * dz);
}

void CThrowItemEffect::AimParticle(CParticle* particle) {
    m_rise = m_targetPos.y - m_pos.y;
    const float dx = m_targetPos.x - m_pos.x;
    const float dz = m_targetPos.z - m_pos.z;
    // The heading is cut to whole degrees because CosDeg and SinDeg are called with integers in
    // StepParticle.
    int32_t heading = static_cast<int32_t>(VectorAngleDeg(dx, dz));
    // Spreads the ring evenly: with 8 knives each is turned 45 degrees further, so item 3 flies
    // 135 degrees from the target direction.
    if (m_effectId == kThrowItemKnifeRing && m_count > 0) heading += particle->subIndex * (360 / m_count);
    heading %= 360;
    particle->userData[kHeadingSlot] = static_cast<uint32_t>(heading);
    const float distance = SqrtF(dx * dx + dz * dz);
    particle->userData[kDistanceSlot] = std::bit_cast<uint32_t>(distance);
    for (int32_t i = 0; i < kThrowItemMaxSteps; ++i) {
        // The count must pass the distance, not just meet it: 30 units at speed 3 give 11 steps,
        // not 10. If no count up to 99 gets there, as at speed 3 from 297 units on, m_steps is not
        // written.
        if (static_cast<float>(i) * particle->speed > distance) {
            m_steps = i;
            break;
        }
    }
}

void CThrowItemEffect::Process() {
    for (CParticle* particle : m_particles) {
        particle->pos = m_pos;
        // While the delay runs the quads only age and follow m_pos; neither flight nor fading
        // begins.
        if (m_frameCount >= m_startDelay) StepParticle(particle);
        ++particle->age;
    }
}

void CThrowItemEffect::StepParticle(CParticle* particle) {
    if (particle->index == 0) {
        particle->angle = ThrowItemTurn(particle->angle, kThrowItemSpinStep);
    } else {
        // m_lastAlpha still holds the opacity of the quad before this one. In flight a leading
        // quad at 255 is followed by copies at 105, 80 and 55.
        m_lastAlpha -= particle->index == 1 ? kThrowItemFirstCopyFade : kThrowItemCopyFade;
        particle->alpha = m_lastAlpha;
        particle->angle = m_lastAngle;
        // A copy starts where the previous quad has just arrived and then takes the same flight
        // step below, so the three copies lie one, two and three steps further along the heading.
        particle->offset = m_lastPos;
    }

    // Without a flight length (the target is out of reach, or the speed is
    // 0) the item does not fly: it fades where it is.
    const float progress = m_steps > 0 ? static_cast<float>(m_frameCount) / static_cast<float>(m_steps)
                                       : kThrowItemFlightEnd + 1.0f;
    float lift = 0.0f;
    // With 26 steps the flight runs through frame 27 (27 / 26 = 1.04) and the fade starts at frame
    // 28 (1.08).
    if (progress <= kThrowItemFlightEnd) {
        const auto heading = static_cast<int32_t>(particle->userData[kHeadingSlot]);
        const float distance = std::bit_cast<float>(particle->userData[kDistanceSlot]);
        particle->offset.x += CosDeg(heading) * particle->speed;
        particle->offset.z += SinDeg(heading) * particle->speed;
        // Each step covers the same share of the height as of the ground distance. At speed 2 over
        // 50 units with a rise of -10, y changes by -0.4 a step.
        if (distance >= kThrowItemMinClimbDistance) particle->offset.y += particle->speed / distance * m_rise;
        // Half a sine wave: the lift is 0 at the start, the full arc height at progress 0.5, and
        // dips slightly below 0 between 1.0 and 1.05.
        lift = SinDeg(static_cast<int32_t>(180.0f * progress)) * m_arcHeight;
    } else {
        // The copies lose their own share as well, so they vanish first: when the leading quad
        // drops from 255 to 235, the copies are at 65, 20 and 0.
        particle->alpha = std::max(particle->alpha - kThrowItemFadeStep, 0);
    }

    // This must happen before the return below. A quad that has faded out still has to pass its
    // state on, or the next copy would continue from an older one.
    m_lastPos = particle->offset;
    m_lastAngle = particle->angle;
    m_lastAlpha = particle->alpha;

    if (particle->alpha <= 0) return;
    // The matrix is rebuilt from scratch in the order scale, camera pitch, spin, position. The
    // lift goes only into the translation; added to offset, it would accumulate from frame to
    // frame.
    particle->matrix.MakeScale(particle->scale, particle->scale, 1.0f);
    particle->matrix.AppendRotateX(ThrowItemRadians(ThrowItemCameraPitch()));
    particle->matrix.AppendRotateY(ThrowItemRadians(particle->angle));
    particle->matrix.AppendTranslate(
        C3dVector(particle->offset.x, particle->offset.y - lift, particle->offset.z));
    // All 32 quads of the ring pass through here, so the test on the first one limits the owner to
    // a single turn of 45 degrees a frame. The turning stops once that quad has faded out.
    if (m_effectId == kThrowItemKnifeRing && particle->index == 0 && particle->subIndex == 0) TurnOwner();
}

void CThrowItemEffect::TurnOwner() const {
    CGameActor* owner = ThrowItemFindActor(m_ownerId);
    if (owner == nullptr) return;
    owner->m_rotation = ThrowItemTurn(owner->m_rotation, kThrowItemSpinStep);
}

void CThrowItemEffect::Render() {
    for (CParticle* particle : m_particles) {
        if (particle != nullptr) particle->Render(true, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
    }
}

void CThrowItemEffect::Release() { ReleaseParticles(m_particles); }

bool CThrowItemEffect::IsAlive() { return !IsExpired(); }

// Effect 600 shares the knife set-up with 613 to 616 but has no case here, so it adds no sound.
void CThrowItemEffect::PlaySound() {
    switch (m_effectId) {
        case 298:
            AddEvent(CEffectEvent::kKindSound, "_heal_effect.wav", 0, 0.0f);
            break;
        case 613:
        case 614:
        case 615:
        case 616:
            AddEvent(CEffectEvent::kKindSound, "effect\\닌자_던지기.wav", 0, 0.0f);
            break;
        case 914:
            AddEvent(CEffectEvent::kKindSound, "effect\\G스포어익스플로젼.wav", 0, 0.0f);
            break;
        default:
            break;
    }
}
