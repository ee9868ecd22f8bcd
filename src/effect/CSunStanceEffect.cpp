/*
 * Keeps three textured quads circling above the effect's position, tilted to the camera's pitch.
 * Init takes the quads from the pool and stores a starting angle in each; Process advances that
 * angle and derives matrix and position from it, so it has to run before Render shows an orb on
 * its circle. No duration is set, because the owner's existence alone ends the effect.
 */
#include "effect/CSunStanceEffect.h"

#include <bit>

#include "3dlib/C3dMath.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kSunStanceRenderFlags = 5;
constexpr int32_t kSunStanceAngleSlot = 3;
constexpr float kSunStanceScale = 3.0f;
// A third of a turn in radians.
constexpr float kSunStanceSpacing = 2.0943947f;
constexpr float kSunStanceTurnStep = 0.02f;
constexpr float kSunStanceRadius = 8.0f;
constexpr float kSunStanceLift = 10.0f;

constexpr const char* kSunStanceSun = "effect\\sun_stance\\sun_stance.tga";
constexpr const char* kSunStanceLunar = "effect\\sun_stance\\lunar_stance.tga";
constexpr const char* kSunStanceStar = "effect\\sun_stance\\star_stance.tga";

const char* SunStanceTexture(int32_t effectId, int32_t orb) {
    switch (effectId) {
        case CSunStanceEffect::kLunarId:
            return kSunStanceLunar;
        case CSunStanceEffect::kStarId:
            return kSunStanceStar;
        // Only this id looks at orb, which indexes the array and so has to be 0 to 2.
        case CSunStanceEffect::kMixedId: {
            constexpr const char* mixed[CSunStanceEffect::kOrbCount] = {kSunStanceSun, kSunStanceLunar,
                                                                        kSunStanceStar};
            return mixed[orb];
        }
        default:
            return kSunStanceSun;
    }
}

float SunStanceCameraPitch() {
    if (LiveView() == nullptr) return 0.0f;
    return LiveView()->GetLatitude();
}

}  // namespace

CSunStanceEffect::CSunStanceEffect() : CEffect(-1) {}

CSunStanceEffect::~CSunStanceEffect() { CSunStanceEffect::Release(); }

void CSunStanceEffect::Init() {
    for (int32_t i = 0; i < kOrbCount; ++i) {
        CParticle* orb = GetParticle(m_pos.x, m_pos.y, m_pos.z, kSunStanceRenderFlags);
        if (orb == nullptr) continue;
        orb->SetTexture(SunStanceTexture(m_effectId, i));
        orb->effectId = m_effectId;
        orb->index = 1;
        orb->subIndex = 0;
        orb->type = 1;
        orb->alpha = 255;
        orb->scale = kSunStanceScale;
        // The angle is kept as the bits of a float in an integer slot; a plain conversion would
        // cut 2.09 down to 2.
        orb->userData[kSunStanceAngleSlot] =
            std::bit_cast<uint32_t>(static_cast<float>(i) * kSunStanceSpacing);
        CParticle::SetUnitQuad(orb->corners);
        m_orbs.push_back(orb);
    }
}

void CSunStanceEffect::Process() {
    const float pitch = SunStanceCameraPitch() / 180.0f * kPi;
    for (CParticle* orb : m_orbs) {
        // MakeScale starts a fresh matrix each frame, so the pitch appended next does not pile up.
        orb->matrix.MakeScale(orb->scale, orb->scale, 1.0f);
        orb->matrix.AppendRotateX(pitch);
        // All orbs advance by the same 0.02 radians, which preserves their spacing; a full circle
        // takes about 314 frames.
        const float angle = std::bit_cast<float>(orb->userData[kSunStanceAngleSlot]) + kSunStanceTurnStep;
        orb->userData[kSunStanceAngleSlot] = std::bit_cast<uint32_t>(angle);
        orb->pos = C3dVector(m_pos.x + SinF(angle) * kSunStanceRadius, m_pos.y - kSunStanceLift,
                             m_pos.z + CosF(angle) * kSunStanceRadius);
    }
}

void CSunStanceEffect::Render() {
    for (CParticle* orb : m_orbs) orb->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
}

void CSunStanceEffect::Release() { ReleaseParticles(m_orbs); }

bool CSunStanceEffect::IsAlive() { return IsOwnerAlive(); }
