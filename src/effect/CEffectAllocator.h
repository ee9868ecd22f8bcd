#pragma once

#include <memory>
#include <new>
#include <optional>
#include <type_traits>

#include "3dlib/C3dMath.h"
#include "effect/CAllocator.h"
#include "effect/CEffect.h"

// The allocator of one effect class: each Create makes a new T with its
// default constructor. The manager files one such object per effect id.
template <typename T>
class CEffectAllocator final : public CAllocator {
public:
    // True when neither T nor a class between it and CEffect declares
    // CheckViewRange: the member pointer's class is then CEffect itself.
    static constexpr bool kKeepsViewDistanceTest =
        std::is_same_v<decltype(&T::CheckViewRange), bool (CEffect::*)(const std::optional<C3dVector>&)>;

    // Null when the allocation fails.
    std::unique_ptr<CEffect> Create() const override {
        std::unique_ptr<CEffect> effect(new (std::nothrow) T());
        if (effect != nullptr && kKeepsViewDistanceTest) effect->MarkViewDistanceTestKept();
        return effect;
    }
};
