/*
 * Hands out pooled particles through free functions that go through one shared manager. Each
 * particle taken is stamped with its pool kind, and that stamp alone decides which pool it returns
 * to. Without a manager, taking gives null and returning deletes the particle, so particles may
 * outlive the manager.
 */
#include "effect/CEffectMemoryMgr.h"

#include <utility>

#include "effect/CEZ2STRParticle.h"
#include "effect/CMultiTexParticle.h"
#include "effect/CSpriteParticle.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"

bool CEffectMemoryMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new (std::nothrow) CEffectMemoryMgr();
    if (s_instance == nullptr) return false;
    // The constructor can't return a result, so it leaves one in this flag. A manager with an
    // incomplete set of pools is destroyed again, which also clears the pointer and lets a later
    // call retry.
    if (s_instance->m_poolsCreated != 0) return true;
    DestroyInstance();
    return false;
}

void CEffectMemoryMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

CEffectMemoryMgr::CEffectMemoryMgr() { m_poolsCreated = CreatePools() ? 1 : 0; }

CEffectMemoryMgr::~CEffectMemoryMgr() {
    // In kind order.
    for (std::unique_ptr<IEffectMemoryPool>& pool : m_pools) pool.reset();
}

// The order here must follow the values of the kinds, because AppendPool accepts a pool only at
// the index equal to its kind.
bool CEffectMemoryMgr::CreatePools() {
    if (!AppendPool(kParticlePoolPlain, std::make_unique<CEffectMemoryPool<CParticle>>())) return false;
    if (!AppendPool(kParticlePoolSprite, std::make_unique<CEffectMemoryPool<CSpriteParticle>>()))
        return false;
    if (!AppendPool(kParticlePoolClip, std::make_unique<CEffectMemoryPool<CEZ2STRParticle>>())) return false;
    return AppendPool(kParticlePoolMultiTex, std::make_unique<CEffectMemoryPool<CMultiTexParticle>>());
}

bool CEffectMemoryMgr::AppendPool(int32_t kind, std::unique_ptr<IEffectMemoryPool> pool) {
    // GetPool uses the kind as an index, so kind 1 fits only when exactly one pool is present. A
    // refused pool is freed with the parameter that owns it.
    if (m_pools.size() != static_cast<size_t>(kind)) {
        platform::GetMessageBoxes().Show("Input sequence is incorrect.", "CEffectMemoryMgr error",
                                         platform::MB_OK);
        return false;
    }
    m_pools.push_back(std::move(pool));
    return true;
}

IEffectMemoryPool* CEffectMemoryMgr::GetPool(int32_t kind) const {
    if (kind < 0 || static_cast<size_t>(kind) >= m_pools.size()) return nullptr;
    return m_pools[static_cast<size_t>(kind)].get();
}

CParticle* CEffectMemoryMgr::GetFromPool(int32_t kind) {
    IEffectMemoryPool* pool = GetPool(kind);
    return pool != nullptr ? pool->Get() : nullptr;
}

void CEffectMemoryMgr::ReleaseToPool(int32_t kind, CParticle* particle) {
    IEffectMemoryPool* pool = GetPool(kind);
    if (pool == nullptr) {
        delete particle;
        return;
    }
    pool->Release(particle);
}

namespace {

// A particle of `kind` from the manager's pool, placed and flagged; null without a manager or a particle.
CParticle* TakePooledParticle(int32_t kind, float x, float y, float z, int32_t renderFlags) {
    CEffectMemoryMgr* manager = CEffectMemoryMgr::GetInstance();
    if (manager == nullptr) return nullptr;
    CParticle* particle = manager->GetFromPool(kind);
    if (particle == nullptr) return nullptr;
    // Set on every take, for new and reused particles alike, since ReleaseParticle reads it to
    // choose the pool.
    particle->poolKind = kind;
    particle->pos = C3dVector(x, y, z);
    particle->renderFlags = renderFlags;
    return particle;
}

}  // namespace

CParticle* GetParticle(float x, float y, float z, int32_t renderFlags) {
    return TakePooledParticle(kParticlePoolPlain, x, y, z, renderFlags);
}

CSpriteParticle* GetSpriteParticle(float x, float y, float z, int32_t renderFlags) {
    // The cast holds because CreatePools puts a pool of this very class under this kind; change
    // both together. Null passes through unchanged.
    return static_cast<CSpriteParticle*>(TakePooledParticle(kParticlePoolSprite, x, y, z, renderFlags));
}

CEZ2STRParticle* GetEZ2STRParticle(float x, float y, float z, int32_t renderFlags) {
    return static_cast<CEZ2STRParticle*>(TakePooledParticle(kParticlePoolClip, x, y, z, renderFlags));
}

CMultiTexParticle* GetMultiTexParticle(float x, float y, float z, int32_t renderFlags) {
    return static_cast<CMultiTexParticle*>(TakePooledParticle(kParticlePoolMultiTex, x, y, z, renderFlags));
}

// Call it once per particle taken. The pools don't check for duplicates, so a second release would
// queue the same pointer twice and hand one particle to two holders.
void ReleaseParticle(CParticle* particle) {
    if (particle == nullptr) return;
    CEffectMemoryMgr* manager = CEffectMemoryMgr::GetInstance();
    if (manager == nullptr) {
        delete particle;
        return;
    }
    manager->ReleaseToPool(particle->poolKind, particle);
}
