#pragma once

#include <cstddef>
#include <new>

#include "effect/CacheLine.h"

// An allocator whose blocks start a cache line (kCacheLineSize), for arrays
// of records that a frame walks whole: a block of n lines' worth of records
// then spans n lines, not n + 1.
template <typename T>
class CacheLineAllocator {
public:
    using value_type = T;

    CacheLineAllocator() = default;
    template <typename U>
    explicit CacheLineAllocator(const CacheLineAllocator<U>&) {}

    T* allocate(std::size_t count) {
        return static_cast<T*>(::operator new(count * sizeof(T), std::align_val_t{kCacheLineSize}));
    }
    void deallocate(T* block, std::size_t) { ::operator delete(block, std::align_val_t{kCacheLineSize}); }

    template <typename U>
    bool operator==(const CacheLineAllocator<U>&) const {
        return true;
    }
};
