/*
 * Keeps a ring of soul sprites in step with a count that can change while the effect runs. Init
 * brings m_souls to the wanted length by working only at its end, so soul numbers run from 0
 * without gaps and the two particles of a soul stay next to each other. Process places every
 * particle from its number, the soul count and the shared spin, then advances the spin for the
 * next frame. Render skips whatever Process left with zero alpha.
 */
#include "effect/CSoulCollectEffect.h"

#include <algorithm>

#include "3dlib/C3dDevice.h"
#include "3dlib/C3dMath.h"
#include "3dlib/CTexture.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kSoulCollectRenderFlags = 5;
constexpr const char* kSoulCollectTexture = "effect\\soul_collect\\soul_collect.bmp";
constexpr float kSoulCollectOuterBias = 0.00001f;
constexpr float kSoulCollectInnerBias = 0.00002f;
constexpr int32_t kSoulCollectFadeStep = 2;
constexpr float kSoulCollectSpinStep = 0.5f;
constexpr float kSoulCollectRadius = 10.0f;
constexpr float kSoulCollectLift = 10.0f;
constexpr float kSoulCollectInnerScale = 0.5f;

// The look of the souls of one group of five.
struct SoulCollectGroupLook {
    float scale;
    int32_t red;
    int32_t green;
    int32_t blue;
    int32_t alphaTarget;
};
constexpr SoulCollectGroupLook kSoulCollectGroups[] = {
    {2.0f, 0, 255, 0, 150},
    {3.5f, 0, 255, 0, 150},
    {3.5f, 255, 0, 0, 255},
    {5.5f, 255, 0, 0, 255},
};
constexpr int32_t kSoulCollectLaterAlphaTarget = 255;

float SoulCollectCameraPitch() {
    if (LiveView() == nullptr) return 0.0f;
    return LiveView()->GetLatitude();
}

}  // namespace

CSoulCollectEffect::CSoulCollectEffect() : CEffect(-1) { SetToolFloat(kSpinToolValue, 0.0f); }

CSoulCollectEffect::~CSoulCollectEffect() { CSoulCollectEffect::Release(); }

void CSoulCollectEffect::Init() {
    if (m_param < 0) return;
    // With 7 souls held and m_param 5 the loop adds nothing and two souls are removed; 0 removes
    // them all.
    const int32_t wanted = std::min(m_param, kMaxSouls);
    // A soul the pool cannot make whole is left out, so every soul keeps both particles.
    for (int32_t number = GetSoulCount(); number < wanted; ++number) {
        if (!AddSoul(GetSoulCount())) break;
    }
    while (GetSoulCount() > wanted) RemoveLastSoul();
}

bool CSoulCollectEffect::AddSoul(int32_t number) {
    CParticle* parts[2] = {nullptr, nullptr};
    for (int32_t i = 0; i < 2; ++i) {
        parts[i] = GetParticle(m_pos.x, m_pos.y, m_pos.z, kSoulCollectRenderFlags);
        if (parts[i] == nullptr) {
            // The first particle goes back when the second is refused; nothing has entered m_souls
            // yet, so the pairs stay whole.
            ReleaseParticle(parts[0]);
            return false;
        }
        CParticle& part = *parts[i];
        part.SetTexture(kSoulCollectTexture);
        part.index = number;
        part.effectId = m_effectId;
        part.subIndex = i;
        part.type = 1;
        part.alpha = 0;
        // Both sprites of a soul share one position, so separate biases keep their depths from
        // tying.
        part.depthBias = i == 0 ? kSoulCollectOuterBias : kSoulCollectInnerBias;
        CParticle::SetUnitQuad(part.corners);
    }
    m_souls.push_back(parts[0]);
    m_souls.push_back(parts[1]);
    return true;
}

void CSoulCollectEffect::RemoveLastSoul() {
    for (int32_t i = 0; i < 2 && !m_souls.empty(); ++i) {
        ReleaseParticle(m_souls.back());
        m_souls.pop_back();
    }
}

void CSoulCollectEffect::Process() {
    const int32_t soulCount = GetSoulCount();
    const float pitch = SoulCollectCameraPitch() / 180.0f * kPi;
    for (CParticle* particle : m_souls) PlaceParticle(*particle, soulCount, pitch);
    float spin = GetSpin() + kSoulCollectSpinStep;
    if (spin > 360.0f) spin -= 360.0f;
    SetToolFloat(kSpinToolValue, spin);
}

void CSoulCollectEffect::PlaceParticle(CParticle& particle, int32_t soulCount, float pitch) const {
    const int32_t number = particle.index;
    // With 7 souls, numbers 0 and 1 are hidden and 2 to 6 are shown. The zeroed alpha makes a soul
    // fade in afresh if the count later falls.
    if (number < soulCount - kShownSouls) {
        particle.alpha = 0;
        return;
    }
    // Soul 12 falls in group 2 and takes the third row; the four rows cover numbers 0 to 19, all
    // that kMaxSouls allows.
    const int32_t group = number / kShownSouls;
    int32_t alphaTarget = kSoulCollectLaterAlphaTarget;
    if (group < static_cast<int32_t>(std::size(kSoulCollectGroups))) {
        const SoulCollectGroupLook& look = kSoulCollectGroups[group];
        particle.scale = look.scale;
        particle.SetColor(look.red, look.green, look.blue);
        alphaTarget = look.alphaTarget;
    }
    if (particle.subIndex == 1) {
        // Halves the scale just taken from the table; without that fresh value it would shrink
        // again on every frame.
        particle.scale *= kSoulCollectInnerScale;
        particle.SetColor(255, 255, 255);
        alphaTarget = 255;
    }
    particle.matrix.MakeScale(particle.scale, particle.scale, 1.0f);
    particle.matrix.AppendRotateZ(kPi);
    particle.matrix.AppendRotateX(pitch);
    // A target of 150 is reached after 75 frames, one of 255 after 128.
    particle.alpha = std::min(particle.alpha + kSoulCollectFadeStep, alphaTarget);

    // A placed particle belongs to a held soul, so the divisor is at least 1. Three souls stand
    // 120 degrees apart, five or more 72.
    const int32_t spacing = 360 / std::min(soulCount, kShownSouls);
    // The place within the group counts: of 7 souls, numbers 2 to 6 take places 2, 3, 4, 0 and 1,
    // so no two coincide.
    const float degrees = static_cast<float>(spacing * (number - kShownSouls * group)) + GetSpin();
    const float angle = degrees / 180.0f * kPi;
    particle.pos = C3dVector(m_pos.x + SinF(angle) * kSoulCollectRadius, m_pos.y - kSoulCollectLift,
                             m_pos.z + CosF(angle) * kSoulCollectRadius);
}

void CSoulCollectEffect::Render() {
    for (CParticle* particle : m_souls) {
        if (particle->alpha <= 0) continue;
        float vA = 0.0f;
        float vB = 1.0f;
        float uA = 0.0f;
        float uB = 1.0f;
        const CTexture* texture = particle->texture;
        // The picture may fill only part of the texture: 100 used columns of 128 end at u = 100 /
        // 128, plus the texel offset. Without a usable size the full 0 to 1 range stays and
        // nothing is divided by zero.
        if (texture != nullptr && texture->GetWidth() > 0 && texture->GetHeight() > 0) {
            const auto width = static_cast<float>(texture->GetWidth());
            const auto height = static_cast<float>(texture->GetHeight());
            vA = g_texelOffsetV / height;
            vB = (static_cast<float>(texture->GetUsedHeight()) + g_texelOffsetV) / height;
            uA = g_texelOffsetU / width;
            uB = (static_cast<float>(texture->GetUsedWidth()) + g_texelOffsetU) / width;
        }
        particle->Render(false, vA, vB, uA, uB, false, true);
    }
}

void CSoulCollectEffect::Release() { ReleaseParticles(m_souls); }

bool CSoulCollectEffect::IsAlive() { return IsOwnerAlive(); }
