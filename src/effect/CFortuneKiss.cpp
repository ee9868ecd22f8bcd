/*
 * Keeps a textured quad at the effect's position and makes it bob and widen in one shared rhythm.
 * Init seeds the height offset, the extra width and the phase; Process advances the phase, adds a
 * cosine step to both values and rebuilds the matrix that Render uses. Both values live as float
 * bits in the quad's integer user slots.
 */
#include "effect/CFortuneKiss.h"

#include <bit>

#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "effect/EffectLookups.h"

namespace {

constexpr int32_t kFortuneKissRenderFlags = 5;
constexpr const char* kFortuneKissTexture = "effect\\kiss.bmp";
constexpr float kFortuneKissWidth = 10.0f;
constexpr float kFortuneKissHeight = 20.0f;
// The cycle runs through 0..360 and starts again at 0.
constexpr int32_t kFortuneKissLastPhase = 360;
constexpr double kFortuneKissBobStep = 0.05;
constexpr double kFortuneKissWidenStep = 0.02;

void SetFortuneKissSlot(CParticle& quad, size_t slot, float value) {
    // The bits are copied unchanged, as a numeric conversion would lose fractions and cannot hold
    // the negative bob.
    quad.userData[slot] = std::bit_cast<uint32_t>(value);
}

}  // namespace

CFortuneKiss::CFortuneKiss() : CEffect(kEffectId) {}

CFortuneKiss::~CFortuneKiss() { CFortuneKiss::Release(); }

float CFortuneKiss::GetBob(const CParticle& quad) { return std::bit_cast<float>(quad.userData[kBobSlot]); }

float CFortuneKiss::GetWiden(const CParticle& quad) {
    return std::bit_cast<float>(quad.userData[kWidenSlot]);
}

void CFortuneKiss::Init() {
    CParticle* quad = GetParticle(m_pos.x, m_pos.y, m_pos.z, kFortuneKissRenderFlags);
    if (quad == nullptr) return;
    quad->SetTexture(kFortuneKissTexture);
    quad->effectId = m_effectId;
    quad->index = 0;
    quad->subIndex = 0;
    quad->type = 1;
    quad->alpha = 255;
    quad->angle = 0.0f;
    quad->scale = 1.0f;
    SetFortuneKissSlot(*quad, kWidenSlot, 0.0f);
    // For non-negative draws the bob starts between -5 and -9: a draw of 7 gives -5 - 2 = -7.
    SetFortuneKissSlot(*quad, kBobSlot, static_cast<float>(-5 - EffectRandom() % 5));
    CParticle::SetUnitQuad(quad->corners);
    m_phase = EffectRandom() % 359;
    m_quads.push_back(quad);
}

void CFortuneKiss::Process() {
    for (CParticle* quad : m_quads) {
        quad->pos = m_pos;
        ++m_phase;
        if (m_phase > kFortuneKissLastPhase) m_phase = 0;
        const double c = CosDeg(m_phase);
        // The cosine is the speed, not the place: at phase 0 the quad rises by 0.05 and widens by
        // 0.02, and at 180 both reverse.
        const float bob = static_cast<float>(GetBob(*quad) - c * kFortuneKissBobStep);
        const float widen = static_cast<float>(GetWiden(*quad) + c * kFortuneKissWidenStep);
        SetFortuneKissSlot(*quad, kBobSlot, bob);
        SetFortuneKissSlot(*quad, kWidenSlot, widen);
        // Stretched to 10 (plus the breath) by 20, turned upside down, raised by the bob.
        C3dMatrix upsideDown;
        upsideDown.AppendRotateX(kPi);
        C3dMatrix raise;
        raise.MakeTranslate(0.0f, bob, 0.0f);
        C3dMatrix stretch;
        stretch.MakeScale(widen + kFortuneKissWidth, kFortuneKissHeight, 1.0f);
        C3dMatrix turned;
        turned.MakeProduct(stretch, upsideDown);
        // The raise must come last: before the stretch, the bob would be multiplied by 20 and
        // flipped.
        quad->matrix.MakeProduct(turned, raise);
        ++quad->age;
    }
}

void CFortuneKiss::Render() {
    for (CParticle* quad : m_quads) quad->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
}

void CFortuneKiss::Release() { ReleaseParticles(m_quads); }
