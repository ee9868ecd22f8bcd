#include "effect/CAnimatedEmitterEffect.h"

#include <algorithm>

#include "effect/EffectLookups.h"

namespace {

const char* const kShockwaveTextures[] = {"EFFECT\\shockwave_a.bmp", "EFFECT\\shockwave_b.bmp",
                                          "EFFECT\\shockwave_c.bmp", "EFFECT\\shockwave_d.bmp",
                                          "EFFECT\\shockwave_e.bmp"};
const char* const kPlazmaTextures[] = {"EFFECT\\plazma_a.bmp", "EFFECT\\plazma_b.bmp", "EFFECT\\plazma_c.bmp",
                                       "EFFECT\\plazma_a.bmp", "EFFECT\\plazma_b.bmp"};

}  // namespace

CAnimatedEmitterEffect::CAnimatedEmitterEffect() : CEmitterEffect(kEffectId) {
    m_velocityMin = C3dVector(-3.0f, -1.0f, -3.0f);
    m_velocityMax = C3dVector(3.0f, 1.0f, 3.0f);
    m_acceleration = C3dVector(0.0f, 0.0f, 0.0f);
    m_spawnSpread = C3dVector(0.0f, 0.0f, 0.0f);
    m_sizeRange = {10.0f, 20.0f};
    m_lifeRange = {3.0f, 4.0f};
    m_spawnRate = {1.0f, 3.0f};
    m_particleCount = 4;
}

CAnimatedEmitterEffect::~CAnimatedEmitterEffect() = default;

void CAnimatedEmitterEffect::Init() {
    // Set rather than appended, so that the lists stay five long when
    // SetParticleCount runs Init again.
    m_animTextures[0].assign(std::begin(kShockwaveTextures), std::end(kShockwaveTextures));
    m_animTextures[1].assign(std::begin(kPlazmaTextures), std::end(kPlazmaTextures));
    CEmitterEffect::Init();
}

void CAnimatedEmitterEffect::InitParticle(EmitterParticle& particle) {
    particle.variant = static_cast<uint8_t>(EffectRandom() & 1);
    CEmitterEffect::InitParticle(particle);
}

void CAnimatedEmitterEffect::BeforeParticlesMove() {
    for (EmitterParticle& particle : GetParticles()) {
        const std::vector<std::string>& textures = m_animTextures[particle.variant & 1u];
        if (textures.empty()) continue;
        const auto step = static_cast<size_t>(std::max(particle.age, 0) / kFramesPerTexture);
        particle.SetTexture(textures[step % textures.size()].c_str());
    }
}
