#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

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
    std::map<CParticle*, uint8_t> m_inUse;
    int32_t m_usedCount = 0;
};
