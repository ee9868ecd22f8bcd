/*
 * Runs a cloud of smoke quads and sinking dust sprites over a square around the effect position.
 * Init takes the side from the parameter and requests side x side particles of both kinds; Process
 * then steps each unfinished piece through fading in and fading out, with its phase kept in the
 * particle's user slots. A piece that has faded out starts over if the owner is alive and is
 * otherwise marked finished. Finished pieces stay in the lists, skipped by Process and Render,
 * until Release, and IsAlive turns false once none is left running.
 */
#include "effect/CPowderingEffect.h"

#include <algorithm>

#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "effect/CSpriteParticle.h"
#include "effect/EffectLookups.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kPowderSmokeRenderFlags = 5;
constexpr int32_t kPowderDustRenderFlags = 1;
constexpr const char* kPowderSmokeTexture = "smoke2.bmp";
constexpr const char* kPowderDustSprite = "이팩트\\particle2.spr";
constexpr const char* kPowderDustAction = "이팩트\\particle2.act";
constexpr const char* kPowderSound = "effect\\su_cn_powdering.wav";
// Smoke places are shifted by one unit.
constexpr int32_t kPowderPlaceShift = 1;
// The smoke floats this far above the effect position.
constexpr float kPowderSmokeHeight = 10.0f;
constexpr int32_t kPowderDustTopAlpha = 254;
constexpr int32_t kPowderDustAlphaChoices = 30;

// Signed values are stored as their unsigned bit pattern; PowderSlot casts them back unchanged,
// negative ones included.
void SetPowderSlot(CParticle& piece, size_t slot, int32_t value) {
    piece.userData[slot] = static_cast<uint32_t>(value);
}

int32_t PowderSlot(const CParticle& piece, size_t slot) { return static_cast<int32_t>(piece.userData[slot]); }

float PowderCameraPitchRadians() {
    if (LiveView() == nullptr) return 0.0f;
    return LiveView()->GetLatitude() / 180.0f * kPi;
}

}  // namespace

CPowderingEffect::CPowderingEffect() : CEffect(-1) {}

CPowderingEffect::~CPowderingEffect() { CPowderingEffect::Release(); }

int32_t CPowderingEffect::SideFromParam(int32_t param, int32_t fallback) {
    switch (param) {
        case 1:
        case 2:
            return 3;
        case 3:
        case 4:
            return 5;
        case 5:
            return 7;
        default:
            return fallback;
    }
}

// Centres the draw on 0 before shifting it: side 3 gives a width of 15, so draws of 0 to 14 become
// -7 to 7 and, with a shift of 1, -6 to 8. The width test also keeps the modulo from dividing by
// zero.
float CPowderingEffect::RandomPlace(int32_t side, int32_t shift) {
    const int32_t width = kUnitsPerPiece * side;
    if (width <= 0) return 0.0f;
    return static_cast<float>(EffectRandom() % width - width / 2 + shift);
}

int32_t CPowderingEffect::GetPhase(const CParticle& piece) { return PowderSlot(piece, kPhaseSlot); }

void CPowderingEffect::Init() {
    // A parameter outside 1 to 5 keeps the current side; with the initial 0 no pieces are created.
    m_side = SideFromParam(m_param, m_side);
    const int32_t pieces = m_side * m_side;
    for (int32_t i = 0; i < pieces; ++i) {
        CParticle* smoke = GetParticle(m_pos.x, m_pos.y, m_pos.z, kPowderSmokeRenderFlags);
        if (smoke == nullptr) continue;
        smoke->effectId = m_effectId;
        smoke->index = i;
        smoke->subIndex = 0;
        smoke->type = 1;
        smoke->SetTexture(kPowderSmokeTexture);
        const float x = RandomPlace(m_side, kPowderPlaceShift);
        const float z = RandomPlace(m_side, kPowderPlaceShift);
        // The smoke's place is chosen once here. InitSmoke leaves the offset alone, so a restarted
        // puff swells again at the same place, while InitDust picks a new one.
        smoke->offset = C3dVector(x, 0.0f, z);
        InitSmoke(*smoke);
        CParticle::SetUnitQuad(smoke->corners);
        m_smokeQuads.push_back(smoke);
    }
    for (int32_t i = 0; i < pieces; ++i) {
        CSpriteParticle* dust = GetSpriteParticle(m_pos.x, m_pos.y, m_pos.z, kPowderDustRenderFlags);
        if (dust == nullptr) continue;
        dust->effectId = m_effectId;
        dust->index = i;
        dust->subIndex = 0;
        dust->type = 1;
        dust->SetSprite(kPowderDustSprite);
        dust->SetAction(kPowderDustAction);
        InitDust(*dust);
        CParticle::SetUnitQuad(dust->corners);
        m_sprites.push_back(dust);
    }
}

void CPowderingEffect::InitSmoke(CParticle& smoke) const {
    smoke.scale = 0.0f;
    smoke.alpha = 0;
    // Gives 30 to 50 frames. The peak alpha below is at least 50, so the whole-number step of peak
    // / frames is never less than 1 and the fade cannot stall.
    const int32_t fadeFrames = 30 + EffectRandom() % 21;
    SetPowderSlot(smoke, kFadeFramesSlot, fadeFrames);
    const int32_t growthDraw = EffectRandom() % 50;
    // Over twice the fade length the quad grows by 6.1 to 11.
    smoke.speed = (static_cast<float>(1 + growthDraw) * 0.1f + 6.0f) / static_cast<float>(2 * fadeFrames);
    SetPowderSlot(smoke, kPeakAlphaSlot, 50 + EffectRandom() % 100);
    const int32_t blue = 150 - EffectRandom() % 100;
    const int32_t red = 115 - EffectRandom() % 50;
    smoke.SetColor(red, 255, blue);
    SetPowderSlot(smoke, kPhaseSlot, kPhaseIn);
}

void CPowderingEffect::InitDust(CSpriteParticle& dust) const {
    const float x = RandomPlace(m_side, kPowderPlaceShift);
    const auto y = static_cast<float>(-(7 + EffectRandom() % 7));
    const float z = RandomPlace(m_side, kPowderPlaceShift);
    // Negative y is up, so dust starts 7 to 13 units above the effect position; the scale below
    // comes out as 0.2, 0.3 or 0.4.
    dust.userVec = C3dVector(x, y, z);
    dust.alpha = 0;
    dust.scale = 0.5f - static_cast<float>(1 + EffectRandom() % 3) * 0.1f;
    SetPowderSlot(dust, kPhaseSlot, kPhaseIn);
}

void CPowderingEffect::Process() {
    const float pitch = PowderCameraPitchRadians();
    for (CParticle* smoke : m_smokeQuads) {
        if (GetPhase(*smoke) != kPhaseDone) ProcessSmoke(*smoke, pitch);
    }
    for (CSpriteParticle* dust : m_sprites) {
        if (GetPhase(*dust) != kPhaseDone) ProcessDust(*dust);
    }
}

void CPowderingEffect::ProcessSmoke(CParticle& smoke, float pitchRadians) {
    const int32_t peak = PowderSlot(smoke, kPeakAlphaSlot);
    // Division truncates, so a fade can outlast its nominal length: peak 100 over 30 frames gives
    // a step of 3 and reaches the peak on frame 34.
    const int32_t step = peak / std::max(PowderSlot(smoke, kFadeFramesSlot), 1);
    const float grownScale = smoke.scale + smoke.speed;
    if (GetPhase(smoke) == kPhaseIn) {
        smoke.alpha += step;
        if (smoke.alpha >= peak) {
            smoke.alpha = peak;
            SetPowderSlot(smoke, kPhaseSlot, kPhaseOut);
        }
    } else {
        smoke.alpha -= step;
        if (smoke.alpha < 0) {
            // A restart returns at once so that the zero scale from InitSmoke is not overwritten
            // by the grown scale below; matrix and position keep the last frame's values while
            // alpha is 0.
            if (IsOwnerAlive()) {
                InitSmoke(smoke);
                return;
            }
            smoke.alpha = 0;
            SetPowderSlot(smoke, kPhaseSlot, kPhaseDone);
        }
    }
    smoke.scale = grownScale;
    smoke.matrix.MakeScale(grownScale, grownScale, 1.0f);
    C3dMatrix tilt;
    tilt.MakeRotateX(pitchRadians);
    // The product is written back into smoke.matrix, so the scale is copied out first. Points are
    // row vectors: they are scaled, then tilted to the camera pitch.
    const C3dMatrix scaled = smoke.matrix;
    smoke.matrix.MakeProduct(scaled, tilt);
    smoke.pos = C3dVector(m_pos.x + smoke.offset.x, m_pos.y + smoke.offset.y - kPowderSmokeHeight,
                          m_pos.z + smoke.offset.z);
    ++smoke.age;
}

void CPowderingEffect::ProcessDust(CSpriteParticle& dust) {
    if (GetPhase(dust) == kPhaseIn) {
        // Random steps of 0 to 29 let the sprites drift out of step; passing the top from 0 takes
        // at least 9 frames, since 8 x 29 is 232.
        dust.alpha += EffectRandom() % kPowderDustAlphaChoices;
        if (dust.alpha > kPowderDustTopAlpha) {
            dust.alpha = kPowderDustTopAlpha;
            SetPowderSlot(dust, kPhaseSlot, kPhaseOut);
        }
    } else {
        dust.alpha -= EffectRandom() % kPowderDustAlphaChoices;
        if (dust.alpha < 0) {
            if (IsOwnerAlive()) {
                InitDust(dust);
                return;
            }
            dust.alpha = 0;
            SetPowderSlot(dust, kPhaseSlot, kPhaseDone);
        }
    }
    // It sinks.
    dust.userVec.y += static_cast<float>(EffectRandom() % 10) * 0.01f;
    dust.pos = m_pos + dust.userVec;
    ++dust.age;
}

void CPowderingEffect::Render() {
    for (CParticle* smoke : m_smokeQuads) {
        if (GetPhase(*smoke) != kPhaseDone) smoke->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
    }
    for (CSpriteParticle* dust : m_sprites) {
        if (GetPhase(*dust) != kPhaseDone) dust->Render();
    }
}

void CPowderingEffect::Release() {
    ReleaseParticles(m_smokeQuads);
    for (CSpriteParticle* dust : m_sprites) ReleaseParticle(dust);
    // Emptying the list keeps a second Release, such as the destructor's, from returning the same
    // sprites twice.
    m_sprites.clear();
}

bool CPowderingEffect::IsAlive() {
    const auto running = [](const CParticle* piece) { return GetPhase(*piece) != kPhaseDone; };
    return std::any_of(m_smokeQuads.begin(), m_smokeQuads.end(), running) ||
           std::any_of(m_sprites.begin(), m_sprites.end(), running);
}

void CPowderingEffect::PlaySound() {
    if (m_effectId == kEffectId) AddEvent(CEffectEvent::kKindSound, kPowderSound, 0, 0.0f);
}
