#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <new>
#include <vector>

#include "effect/CParticle.h"

class CMultiTexParticle;
class CSpriteParticle;

// A free list of particles of one class.
class IEffectMemoryPool {
public:
    virtual ~IEffectMemoryPool() = default;
    // A reset particle from the free list, or a new one at (0, 0, 0) with
    // render flags -1; null when none can be made.
    virtual CParticle* Get() = 0;
    // Puts the particle at the back of the free list.
    virtual void Release(CParticle* particle) = 0;
};

// The pool of one particle class: released particles are handed out again
// in the order they came back, each reset first. It never gives memory back
// until it is destroyed; particles still held by effects then are not its own.
template <typename Particle>
class CEffectMemoryPool final : public IEffectMemoryPool {
public:
    CEffectMemoryPool() = default;
    CEffectMemoryPool(const CEffectMemoryPool&) = delete;
    CEffectMemoryPool& operator=(const CEffectMemoryPool&) = delete;
    ~CEffectMemoryPool() override {
        for (CParticle* particle : m_freeList) delete particle;
    }

    CParticle* Get() override {
        if (!m_freeList.empty()) {
            auto* particle = static_cast<Particle*>(m_freeList.front());
            m_freeList.pop_front();
            particle->Reset();
            return particle;
        }
        return new (std::nothrow) Particle(0.0f, 0.0f, 0.0f, -1);
    }
    void Release(CParticle* particle) override { m_freeList.push_back(particle); }

private:
    std::deque<CParticle*> m_freeList;
};

// The four particle pools, one per pool kind (ParticlePoolKind). Effects
// take particles with GetParticle ... and give them back with ReleaseParticle.
class CEffectMemoryMgr {
public:
    // False when the manager exists already or its pools cannot be made.
    static bool CreateInstance();
    static void DestroyInstance();
    static CEffectMemoryMgr* GetInstance() { return s_instance; }

    virtual ~CEffectMemoryMgr();
    CEffectMemoryMgr(const CEffectMemoryMgr&) = delete;
    CEffectMemoryMgr& operator=(const CEffectMemoryMgr&) = delete;

    // Null for a kind without a pool.
    CParticle* GetFromPool(int32_t kind);
    // A particle of a kind without a pool is deleted.
    void ReleaseToPool(int32_t kind, CParticle* particle);
    // Null for a kind without a pool.
    IEffectMemoryPool* GetPool(int32_t kind) const;

private:
    CEffectMemoryMgr();
    // Makes the pools in kind order; false (with a message box) when the order breaks.
    bool CreatePools();
    bool AppendPool(int32_t kind, std::unique_ptr<IEffectMemoryPool> pool);

    // Indexed by kind.
    std::vector<std::unique_ptr<IEffectMemoryPool>> m_pools;
    uint8_t m_poolsCreated = 0;

    inline static CEffectMemoryMgr* s_instance = nullptr;
};

// A particle of the pool's class carrying the pool kind, the position and the render flags; null when none
// can be had.
CParticle* GetParticle(float x, float y, float z, int32_t renderFlags);
CSpriteParticle* GetSpriteParticle(float x, float y, float z, int32_t renderFlags);
// GetEZ2STRParticle is declared with its class (effect/CEZ2STRParticle.h).
CMultiTexParticle* GetMultiTexParticle(float x, float y, float z, int32_t renderFlags);
// Gives a particle from one of the get operations back to its pool; null is ignored.
void ReleaseParticle(CParticle* particle);
// Gives every particle of an effect's list back to its pool and empties the list.
template <typename ParticleList>
void ReleaseParticles(ParticleList& particles) {
    for (CParticle* particle : particles) ReleaseParticle(particle);
    particles.clear();
}
