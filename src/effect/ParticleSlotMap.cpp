#include "effect/ParticleSlotMap.h"

void ParticleSlotMap::Add(CParticle* particle) { m_inUse.emplace(particle, uint8_t{0}); }

CParticle* ParticleSlotMap::Acquire() {
    if (static_cast<size_t>(m_usedCount) >= m_inUse.size()) return nullptr;
    for (auto& [particle, used] : m_inUse) {
        if (used != 0) continue;
        used = 1;
        ++m_usedCount;
        return particle;
    }
    return nullptr;
}

void ParticleSlotMap::Release(CParticle* particle) {
    auto found = m_inUse.find(particle);
    if (found == m_inUse.end() || found->second == 0) return;
    found->second = 0;
    --m_usedCount;
}

uint8_t ParticleSlotMap::IsInUse(CParticle* particle) const {
    auto found = m_inUse.find(particle);
    return found != m_inUse.end() ? found->second : uint8_t{0};
}

void ParticleSlotMap::ReleaseAll() {
    for (auto& entry : m_inUse) entry.second = 0;
    m_usedCount = 0;
}

void ParticleSlotMap::Clear() {
    m_inUse.clear();
    m_usedCount = 0;
}
