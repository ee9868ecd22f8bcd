/*
 * Drives two effects in which pooled sprites circle the effect position and the picture shown
 * follows from the sprite's direction as the camera sees it. Each sprite carries its own orbit
 * angle in userData; Process reads it, advances it, stores it, and derives position and frame from
 * the new value. The helpers in the unnamed namespace for taking, releasing and steering sprites
 * are shared, while the marbles add a bobbing phase and an option that hides them.
 */
#include "effect/CSpriteMableEffect.h"

#include <bit>

#include "3dlib/C3dMath.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CSpriteParticle.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

// Slots of the particle's userData. The getters and setters must agree on them, and storing
// anything else there would make an orbiting sprite jump.
constexpr int32_t kOrbitingSpriteAngleSlot = 3;
constexpr int32_t kOrbitingSpriteBobSlot = 4;
// Stored in m_duration by both effects; their IsAlive asks only about the owner.
constexpr int32_t kOrbitingSpriteDuration = 9999;

constexpr int32_t kSpriteMableRenderFlags = 1;
constexpr float kSpriteMableScale = 0.3f;
constexpr int32_t kSpriteMableAlpha = 200;
// A third of a turn in radians.
constexpr float kSpriteMableSpacing = 2.0943947f;
constexpr float kSpriteMableTurnStep = 0.02f;
constexpr float kSpriteMableBobStep = 0.05f;
constexpr float kSpriteMableRadius = 6.0f;
constexpr float kSpriteMableBobHeight = 3.0f;
constexpr float kSpriteMableLift = 6.0f;
// Twelve pictures of 30 degrees; picture 0 is centred on 90 degrees.
constexpr int32_t kSpriteMableFrames = 12;
constexpr int32_t kSpriteMableFrameDegrees = 30;
constexpr int32_t kSpriteMableFrameStart = 75;

struct SpriteMableFiles {
    const char* sprite;
    const char* action;
};
// Indexed by marble number, so the order fixes the starting places: green at 0 degrees, red at
// 120, blue at 240.
constexpr SpriteMableFiles kSpriteMableFiles[CSpriteMableEffect::kMarbleCount] = {
    {"이팩트\\su_spritemable\\su_spritemable_green.spr", "이팩트\\su_spritemable\\su_spritemable_green.act"},
    {"이팩트\\su_spritemable\\su_spritemable_red.spr", "이팩트\\su_spritemable\\su_spritemable_red.act"},
    {"이팩트\\su_spritemable\\su_spritemable_blue.spr", "이팩트\\su_spritemable\\su_spritemable_blue.act"},
};

constexpr int32_t kTunaPartyRenderFlags = 257;
constexpr float kTunaPartyTurnStep = 0.05f;
constexpr float kTunaPartyRadius = 10.0f;
constexpr float kTunaPartyLift = 10.0f;
// Eight pictures of 45 degrees; picture 0 starts at 157.5 degrees.
constexpr int32_t kTunaPartyFrames = 8;
constexpr float kTunaPartyFrameDegrees = 45.0f;
constexpr float kTunaPartyFrameStart = 157.5f;

// In degrees, since both DirectionFrame methods subtract it from a degree value; 0 while there is
// no view.
float OrbitingSpriteViewRotation() {
    if (LiveView() == nullptr) return 0.0f;
    return LiveView()->GetLongitude();
}

void SetOrbitingSpriteAngle(CSpriteParticle& sprite, float angle) {
    // bit_cast keeps the float's exact bits in the integer slot; a plain conversion would cut an
    // angle of 0.02 to 0.
    sprite.userData[kOrbitingSpriteAngleSlot] = std::bit_cast<uint32_t>(angle);
}

void SetOrbitingSpriteBobPhase(CSpriteParticle& sprite, float phase) {
    sprite.userData[kOrbitingSpriteBobSlot] = std::bit_cast<uint32_t>(phase);
}

// Returns null when the pool has no sprite to give, so callers have to test the result before
// using it.
CSpriteParticle* TakeOrbitingSprite(const CEffect& effect, int32_t renderFlags, int32_t index) {
    CSpriteParticle* sprite = GetSpriteParticle(effect.m_pos.x, effect.m_pos.y, effect.m_pos.z, renderFlags);
    if (sprite == nullptr) return nullptr;
    sprite->effectId = effect.m_effectId;
    sprite->subIndex = 0;
    sprite->type = 1;
    sprite->index = index;
    return sprite;
}

void ReleaseOrbitingSprites(std::vector<CSpriteParticle*>& sprites) {
    for (CSpriteParticle* sprite : sprites) ReleaseParticle(sprite);
    sprites.clear();
}

}  // namespace

float GetOrbitingSpriteAngle(const CSpriteParticle& sprite) {
    return std::bit_cast<float>(sprite.userData[kOrbitingSpriteAngleSlot]);
}

float GetOrbitingSpriteBobPhase(const CSpriteParticle& sprite) {
    return std::bit_cast<float>(sprite.userData[kOrbitingSpriteBobSlot]);
}

// ---- CSpriteMableEffect ----

CSpriteMableEffect::CSpriteMableEffect() : CEffect(kEffectId) {}

CSpriteMableEffect::~CSpriteMableEffect() { CSpriteMableEffect::Release(); }

void CSpriteMableEffect::Init() {
    for (int32_t i = 0; i < kMarbleCount; ++i) {
        CSpriteParticle* marble = TakeOrbitingSprite(*this, kSpriteMableRenderFlags, i);
        // A refused marble leaves a gap in the ring: the others keep their places, since the angle
        // comes from i and not from the list position.
        if (marble == nullptr) continue;
        marble->scale = kSpriteMableScale;
        marble->alpha = kSpriteMableAlpha;
        SetOrbitingSpriteAngle(*marble, static_cast<float>(i) * kSpriteMableSpacing);
        // All marbles start at phase 0 and step alike, so they rise and fall together.
        SetOrbitingSpriteBobPhase(*marble, 0.0f);
        marble->endMode = CSpriteParticle::kEndFrozen;
        marble->SetSprite(kSpriteMableFiles[i].sprite);
        marble->SetAction(kSpriteMableFiles[i].action);
        m_sprites.push_back(marble);
    }
    m_duration = kOrbitingSpriteDuration;
}

int32_t CSpriteMableEffect::DirectionFrame(float orbitAngle, float viewRotation) {
    // The stored angle keeps growing without being wrapped, so whole turns are taken off here.
    int32_t degrees = static_cast<int32_t>(orbitAngle / kPi * 180.0f) % 360;
    degrees = static_cast<int32_t>(static_cast<float>(degrees) - viewRotation);
    // One addition is enough for a view rotation of up to 360 degrees.
    if (degrees < 0) degrees += 360;
    // 200 degrees gives 125 / 30, picture 4. 0 degrees gives -75 / 30, cut toward zero to -2, and
    // the wrap below makes it picture 10.
    int32_t frame = (degrees - kSpriteMableFrameStart) / kSpriteMableFrameDegrees;
    if (frame < 0) frame += kSpriteMableFrames;
    return frame;
}

void CSpriteMableEffect::Process() {
    const float viewRotation = OrbitingSpriteViewRotation();
    for (CSpriteParticle* marble : m_sprites) {
        // At 0.02 radians a frame one circle takes about 314 frames; the bob, at 0.05, repeats
        // after about 126.
        const float angle = GetOrbitingSpriteAngle(*marble) + kSpriteMableTurnStep;
        const float bob = GetOrbitingSpriteBobPhase(*marble) + kSpriteMableBobStep;
        SetOrbitingSpriteAngle(*marble, angle);
        SetOrbitingSpriteBobPhase(*marble, bob);
        // Angle 0 lies on the positive z side. The bob swings the marble between 3 and 9 units
        // above the effect position.
        marble->pos = C3dVector(m_pos.x + SinF(angle) * kSpriteMableRadius,
                                m_pos.y + SinF(bob) * kSpriteMableBobHeight - kSpriteMableLift,
                                m_pos.z + CosF(angle) * kSpriteMableRadius);
        marble->frame = DirectionFrame(angle, viewRotation);
        ++marble->age;
    }
}

void CSpriteMableEffect::Render() {
    // Only the drawing stops: Process goes on moving the marbles, so they reappear where the orbit
    // has meanwhile taken them.
    if (g_spriteMableOption == 0) return;
    for (CSpriteParticle* marble : m_sprites) marble->Render();
}

void CSpriteMableEffect::Release() { ReleaseOrbitingSprites(m_sprites); }

bool CSpriteMableEffect::IsAlive() { return IsOwnerAlive(); }

// ---- CTunaPartyEffect ----

CTunaPartyEffect::CTunaPartyEffect() : CEffect(kEffectId) {}

CTunaPartyEffect::~CTunaPartyEffect() { CTunaPartyEffect::Release(); }

void CTunaPartyEffect::Init() {
    if (CSpriteParticle* fish = TakeOrbitingSprite(*this, kTunaPartyRenderFlags, 1)) {
        fish->SetSprite("이팩트\\su_tunaparty\\su_tunaparty.spr");
        fish->SetAction("이팩트\\su_tunaparty\\su_tunaparty.act");
        SetOrbitingSpriteAngle(*fish, 0.0f);
        fish->endMode = CSpriteParticle::kEndFrozen;
        m_sprites.push_back(fish);
    }
    // Set even when the pool gave no sprite; the effect then lives on with an empty list and draws
    // nothing.
    m_duration = kOrbitingSpriteDuration;
}

int32_t CTunaPartyEffect::DirectionFrame(float orbitAngle, float viewRotation) {
    float degrees = orbitAngle / kPi * 180.0f;
    // Takes off whole turns: 800 degrees holds two of them and becomes 80.
    if (degrees > 360.0f) degrees -= static_cast<float>(static_cast<int32_t>(degrees / 360.0f) * 360);
    degrees -= viewRotation;
    if (degrees < 0.0f) degrees += 360.0f;
    // 300 degrees gives 142.5 / 45, about 3.17, so picture 3. 0 degrees gives -3.5, cut toward
    // zero to -3, and the wrap below makes it picture 5.
    auto frame = static_cast<int32_t>((degrees - kTunaPartyFrameStart) / kTunaPartyFrameDegrees);
    if (frame < 0) frame += kTunaPartyFrames;
    return frame;
}

void CTunaPartyEffect::Process() {
    const float viewRotation = OrbitingSpriteViewRotation();
    for (CSpriteParticle* fish : m_sprites) {
        // A circle takes about 126 frames; unlike the marbles, the sprite keeps a fixed height.
        const float angle = GetOrbitingSpriteAngle(*fish) + kTunaPartyTurnStep;
        SetOrbitingSpriteAngle(*fish, angle);
        fish->pos = C3dVector(m_pos.x + SinF(angle) * kTunaPartyRadius, m_pos.y - kTunaPartyLift,
                              m_pos.z + CosF(angle) * kTunaPartyRadius);
        // Uses the angle just stored, so picture and position belong to the same moment of the
        // orbit.
        fish->frame = DirectionFrame(angle, viewRotation);
        ++fish->age;
    }
}

void CTunaPartyEffect::Render() {
    for (CSpriteParticle* fish : m_sprites) fish->Render();
}

void CTunaPartyEffect::Release() { ReleaseOrbitingSprites(m_sprites); }

bool CTunaPartyEffect::IsAlive() { return IsOwnerAlive(); }
