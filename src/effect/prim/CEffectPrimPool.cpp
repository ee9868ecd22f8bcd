/*
 * Recycles blocks of one size through a mutex-guarded stack in front of the large-page arena. A
 * block is marked unused while it rests in the stack, and the mark is lifted before it leaves.
 */
#include "effect/prim/CEffectPrimPool.h"

#include "platform/LargePageArena.h"
#include "platform/MemoryPoisoning.h"

CEffectPrimPool::CEffectPrimPool(size_t recordSize, size_t keptLimit)
    : m_recordSize(recordSize), m_keptLimit(keptLimit) {
    m_kept.reserve(keptLimit);
}

// Takes no lock, so calls from other threads must have ended; blocks still handed out are not
// returned here.
CEffectPrimPool::~CEffectPrimPool() {
    for (void* memory : m_kept) {
        platform::MarkMemoryUsed(memory, m_recordSize);
        platform::LargePageArena::Instance().Give(memory, m_recordSize);
    }
}

void* CEffectPrimPool::Take(size_t size) noexcept {
    if (size == m_recordSize) {
        const std::lock_guard<std::mutex> guard(m_lock);
        if (!m_kept.empty()) {
            void* memory = m_kept.back();
            m_kept.pop_back();
            platform::MarkMemoryUsed(memory, size);
            return memory;
        }
    }
    // The guard's scope has ended, so the arena is called without holding m_lock.
    return platform::LargePageArena::Instance().Take(size);
}

void CEffectPrimPool::Give(void* memory, size_t size) noexcept {
    if (memory == nullptr) return;
    if (size == m_recordSize) {
        const std::lock_guard<std::mutex> guard(m_lock);
        // The list has room for the limit from the start: keeping never allocates.
        if (m_kept.size() < m_keptLimit) {
            // Marking happens under the lock too, so no other thread can take the block before it
            // is marked.
            m_kept.push_back(memory);
            // In sanitized builds a use of the primitive after its end is still reported.
            platform::MarkMemoryUnused(memory, size);
            return;
        }
    }
    platform::LargePageArena::Instance().Give(memory, size);
}

size_t CEffectPrimPool::GetKeptCount() const {
    const std::lock_guard<std::mutex> guard(m_lock);
    return m_kept.size();
}
