#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "effect/EmitterParticle.h"

// The particles of an emitter with an in-use mark each, so that a free one
// can be found to respawn. Each entered particle's record carries a copy of
// its mark (EmitterParticle::inUse), kept in step by every change here; the
// particles must outlive their entries.
class ParticleSlotMap {
public:
    // Enters `particle` as free; a particle already entered keeps its mark.
    void Add(EmitterParticle* particle);
    // The first free particle in key order, now marked used; null when all are in use.
    EmitterParticle* Acquire();
    // Marks a used particle free again; others are left alone.
    void Release(EmitterParticle* particle);
    // 1 for a particle marked used; 0 for a free or unknown one.
    uint8_t IsInUse(const EmitterParticle* particle) const {
        const size_t index = Find(particle);
        return index != m_inUse.size() ? m_inUse[index].second : uint8_t{0};
    }
    void ReleaseAll();
    // Removes every entry; the particles' records are marked free.
    void Clear();

    int32_t GetUsedCount() const { return m_usedCount; }
    size_t GetSize() const { return m_inUse.size(); }

private:
    // Sorted by particle address (the key order), each with its mark: the
    // entries that every frame looks up, kept contiguous.
    using Entry = std::pair<EmitterParticle*, uint8_t>;

    // The index of the entry of `particle`; GetSize() when it is not a key.
    // An emitter's particles lie side by side in one array, so the entry of
    // one usually sits as many places after the first entry as its record
    // lies records after the first key's; anything else is searched for.
    // Addresses are compared as numbers: the pointer may be of another array.
    size_t Find(const EmitterParticle* particle) const {
        if (m_inUse.empty()) return 0;
        const uintptr_t distance =
            reinterpret_cast<uintptr_t>(particle) - reinterpret_cast<uintptr_t>(m_inUse.front().first);
        const size_t place = distance / sizeof(EmitterParticle);
        if (place < m_inUse.size() && m_inUse[place].first == particle) return place;
        return Search(particle);
    }
    // Find for keys that are not at their place in one array.
    size_t Search(const EmitterParticle* particle) const;

    std::vector<Entry> m_inUse;
    int32_t m_usedCount = 0;
};
