#include "effect/ParticleSlotMap.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// Maps of up to this many entries are looked through in turn.
constexpr size_t kLinearSearchLimit = 16;

bool SlotBefore(const std::pair<EmitterParticle*, uint8_t>& entry, const EmitterParticle* particle) {
    return std::less<const EmitterParticle*>()(entry.first, particle);
}

}  // namespace

size_t ParticleSlotMap::Search(const EmitterParticle* particle) const {
    // A few entries are looked through in turn, which is quicker than
    // halving; more are searched by halves.
    if (m_inUse.size() <= kLinearSearchLimit) {
        const auto found = std::find_if(m_inUse.cbegin(), m_inUse.cend(),
                                        [particle](const Entry& entry) { return entry.first == particle; });
        return static_cast<size_t>(found - m_inUse.cbegin());
    }
    const auto found = std::lower_bound(m_inUse.cbegin(), m_inUse.cend(), particle, SlotBefore);
    if (found == m_inUse.cend() || found->first != particle) return m_inUse.size();
    return static_cast<size_t>(found - m_inUse.cbegin());
}

void ParticleSlotMap::Add(EmitterParticle* particle) {
    const auto place = std::lower_bound(m_inUse.begin(), m_inUse.end(), particle, SlotBefore);
    if (place != m_inUse.end() && place->first == particle) return;
    m_inUse.insert(place, Entry{particle, uint8_t{0}});
    particle->inUse = 0;
}

EmitterParticle* ParticleSlotMap::Acquire() {
    if (static_cast<size_t>(m_usedCount) >= m_inUse.size()) return nullptr;
    for (auto& [particle, used] : m_inUse) {
        if (used != 0) continue;
        used = 1;
        particle->inUse = 1;
        ++m_usedCount;
        return particle;
    }
    return nullptr;
}

void ParticleSlotMap::Release(EmitterParticle* particle) {
    const size_t index = Find(particle);
    if (index == m_inUse.size() || m_inUse[index].second == 0) return;
    m_inUse[index].second = 0;
    particle->inUse = 0;
    --m_usedCount;
}

void ParticleSlotMap::ReleaseAll() {
    for (auto& [particle, used] : m_inUse) {
        used = 0;
        particle->inUse = 0;
    }
    m_usedCount = 0;
}

void ParticleSlotMap::Clear() {
    for (auto& entry : m_inUse) entry.first->inUse = 0;
    m_inUse.clear();
    m_usedCount = 0;
}
