#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "effect/EmitterParticle.h"

// The particles of an emitter with an in-use mark each, so that a free one
// can be found to respawn. The mark is the particle record's own
// (EmitterParticle::inUse), which a frame reads directly; the map sets it
// and keeps the particles in key order. The particles must outlive their
// entries.
class ParticleSlotMap {
public:
    // Enters `particle` as free; a particle already entered keeps its mark.
    void Add(EmitterParticle* particle);
    // The first free particle in key order, now marked used; null when all are in use.
    EmitterParticle* Acquire();
    // Marks a used particle free again; others are left alone.
    void Release(EmitterParticle* particle);
    // Release of a particle known to be entered, without looking for its
    // entry: for the walks over an emitter's own particles, which are all
    // entered.
    void ReleaseEntry(EmitterParticle& particle) {
        if (particle.inUse == 0) return;
        particle.inUse = 0;
        --m_usedCount;
    }
    // 1 for a particle marked used; 0 for a free or unknown one.
    uint8_t IsInUse(const EmitterParticle* particle) const {
        const size_t index = Find(particle);
        return index != m_particles.size() ? m_particles[index]->inUse : uint8_t{0};
    }
    void ReleaseAll();
    // Removes every entry; the particles' records are marked free.
    void Clear();

    int32_t GetUsedCount() const { return m_usedCount; }
    size_t GetSize() const { return m_particles.size(); }

private:
    // The particles sorted by address (the key order).
    using Entry = EmitterParticle*;

    // The index of the entry of `particle`; GetSize() when it is not a key.
    // An emitter's particles lie side by side in one array, so the entry of
    // one usually sits as many places after the first entry as its record
    // lies records after the first key's; anything else is searched for.
    // Addresses are compared as numbers: the pointer may be of another array.
    size_t Find(const EmitterParticle* particle) const {
        if (m_particles.empty()) return 0;
        const uintptr_t distance =
            reinterpret_cast<uintptr_t>(particle) - reinterpret_cast<uintptr_t>(m_particles.front());
        const size_t place = distance / sizeof(EmitterParticle);
        if (place < m_particles.size() && m_particles[place] == particle) return place;
        return Search(particle);
    }
    // Find for keys that are not at their place in one array.
    size_t Search(const EmitterParticle* particle) const;

    std::vector<Entry> m_particles;
    int32_t m_usedCount = 0;
};
