#pragma once

#include <memory>
#include <new>

#include "effect/CAllocator.h"

// The allocator of one effect class: each Create makes a new T with its
// default constructor. The manager files one such object per effect id.
template <typename T>
class CEffectAllocator final : public CAllocator {
public:
    // Null when the allocation fails.
    std::unique_ptr<CEffect> Create() const override {
        return std::unique_ptr<CEffect>(new (std::nothrow) T());
    }
};
