#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

// The storage of the effect primitives. A fight launches and ends primitives
// on every frame; a record given back is kept here and handed to the next
// launch instead of going back to the large-page arena. Only records of the
// pool's own size are kept, at most `keptLimit` of them; any other size comes
// from and goes to the arena. Safe to use from any thread.
class CEffectPrimPool {
public:
    CEffectPrimPool(size_t recordSize, size_t keptLimit);
    ~CEffectPrimPool();
    CEffectPrimPool(const CEffectPrimPool&) = delete;
    CEffectPrimPool& operator=(const CEffectPrimPool&) = delete;

    // Storage for a record of `size` bytes: a kept record when there is
    // one, else from the arena; null when there is no memory.
    void* Take(size_t size) noexcept;
    // Keeps the storage for the next Take, or gives it back to the arena
    // when it has another size or the pool is full.
    void Give(void* memory, size_t size) noexcept;

    size_t GetKeptCount() const;

private:
    const size_t m_recordSize;
    const size_t m_keptLimit;
    mutable std::mutex m_lock;
    std::vector<void*> m_kept;
};
