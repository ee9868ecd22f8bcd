#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class CParticle;

// The particles of an emitter with an in-use mark each, so that a free one
// can be found to respawn.
class ParticleSlotMap {
public:
    // Enters `particle` as free; a particle already entered keeps its mark.
    void Add(CParticle* particle);
    // The first free particle in key order, now marked used; null when all are in use.
    CParticle* Acquire();
    // Marks a used particle free again; others are left alone.
    void Release(CParticle* particle);
    // 1 for a particle marked used; 0 for a free or unknown one.
    uint8_t IsInUse(CParticle* particle) const;
    void ReleaseAll();
    void Clear();

    int32_t GetUsedCount() const { return m_usedCount; }
    size_t GetSize() const { return m_inUse.size(); }

private:
    // Sorted by particle address (the key order), each with its mark: a
    // handful of entries that every frame looks up, kept contiguous.
    using Entry = std::pair<CParticle*, uint8_t>;
    std::vector<Entry>::iterator Find(CParticle* particle);
    std::vector<Entry>::const_iterator Find(CParticle* particle) const;

    std::vector<Entry> m_inUse;
    int32_t m_usedCount = 0;
};
