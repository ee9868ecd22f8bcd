#pragma once

#include <memory>

#include "effect/CEffect.h"

// Makes the effect objects of one registered effect id.
class CAllocator {
public:
    virtual ~CAllocator() = default;
    // A new, constructed but not yet launched effect, or null.
    virtual std::unique_ptr<CEffect> Create() const = 0;
};
