#include "effect/ParticleSlotMap.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// Maps of up to this many entries are looked through in turn.
constexpr size_t kLinearSearchLimit = 16;

bool SlotBefore(const std::pair<CParticle*, uint8_t>& entry, CParticle* particle) {
    return std::less<CParticle*>()(entry.first, particle);
}

}  // namespace

std::vector<ParticleSlotMap::Entry>::iterator ParticleSlotMap::Find(CParticle* particle) {
    return m_inUse.begin() + (std::as_const(*this).Find(particle) - m_inUse.cbegin());
}

std::vector<ParticleSlotMap::Entry>::const_iterator ParticleSlotMap::Find(CParticle* particle) const {
    // A few entries (an emitter's usual count) are looked through in turn,
    // which is quicker than halving; more are searched by halves.
    if (m_inUse.size() <= kLinearSearchLimit) {
        return std::find_if(m_inUse.cbegin(), m_inUse.cend(),
                            [particle](const Entry& entry) { return entry.first == particle; });
    }
    auto found = std::lower_bound(m_inUse.cbegin(), m_inUse.cend(), particle, SlotBefore);
    return found != m_inUse.cend() && found->first == particle ? found : m_inUse.cend();
}

void ParticleSlotMap::Add(CParticle* particle) {
    auto place = std::lower_bound(m_inUse.begin(), m_inUse.end(), particle, SlotBefore);
    if (place != m_inUse.end() && place->first == particle) return;
    m_inUse.insert(place, Entry{particle, uint8_t{0}});
}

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
    auto found = Find(particle);
    if (found == m_inUse.end() || found->second == 0) return;
    found->second = 0;
    --m_usedCount;
}

uint8_t ParticleSlotMap::IsInUse(CParticle* particle) const {
    auto found = Find(particle);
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
