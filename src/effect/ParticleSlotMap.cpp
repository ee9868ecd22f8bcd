/*
 * Keeps an emitter's particles sorted by address and hands out free ones, with the state split
 * between each record's mark and a count of the marked ones. Acquire and Release change mark and
 * count together, and Acquire trusts the count to tell when nothing is free.
 */
#include "effect/ParticleSlotMap.h"

#include <algorithm>
#include <functional>

namespace {

// Maps of up to this many entries are looked through in turn.
constexpr size_t kLinearSearchLimit = 16;

bool SlotBefore(const EmitterParticle* entry, const EmitterParticle* particle) {
    // std::less orders pointers even into different arrays, where a plain < promises no consistent
    // order.
    return std::less<const EmitterParticle*>()(entry, particle);
}

}  // namespace

size_t ParticleSlotMap::Search(const EmitterParticle* particle) const {
    // A few entries are looked through in turn, which is quicker than
    // halving; more are searched by halves.
    if (m_particles.size() <= kLinearSearchLimit) {
        const auto found = std::find(m_particles.cbegin(), m_particles.cend(), particle);
        return static_cast<size_t>(found - m_particles.cbegin());
    }
    const auto found = std::lower_bound(m_particles.cbegin(), m_particles.cend(), particle, SlotBefore);
    // lower_bound gives the first entry not before the particle, which may be a different one.
    if (found == m_particles.cend() || *found != particle) return m_particles.size();
    return static_cast<size_t>(found - m_particles.cbegin());
}

void ParticleSlotMap::Add(EmitterParticle* particle) {
    const auto place = std::lower_bound(m_particles.begin(), m_particles.end(), particle, SlotBefore);
    if (place != m_particles.end() && *place == particle) return;
    m_particles.insert(place, particle);
    particle->inUse = 0;
}

EmitterParticle* ParticleSlotMap::Acquire() {
    if (static_cast<size_t>(m_usedCount) >= m_particles.size()) return nullptr;
    for (EmitterParticle* particle : m_particles) {
        if (particle->inUse != 0) continue;
        particle->inUse = 1;
        ++m_usedCount;
        return particle;
    }
    return nullptr;
}

void ParticleSlotMap::Release(EmitterParticle* particle) {
    const size_t index = Find(particle);
    // The index is tested first, so the record of an unknown particle is never read. A second
    // release stops here too, or the count would drop twice.
    if (index == m_particles.size() || particle->inUse == 0) return;
    particle->inUse = 0;
    --m_usedCount;
}

void ParticleSlotMap::ReleaseAll() {
    for (EmitterParticle* particle : m_particles) particle->inUse = 0;
    m_usedCount = 0;
}

void ParticleSlotMap::Clear() {
    // The marks are cleared while the entries still lead to the records.
    for (EmitterParticle* particle : m_particles) particle->inUse = 0;
    m_particles.clear();
    m_usedCount = 0;
}
