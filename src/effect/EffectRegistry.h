#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "effect/CAllocator.h"
#include "effect/CEffectAllocator.h"

// The effect classes that the effect manager serves, and the effect ids each
// of them plays. The manager files one allocator per id when it is made.

// One effect id, or the ids `first` to `last` inclusive.
struct EffectIdRange {
    // Not explicit, so that a single id is written as a plain number in the table.
    constexpr EffectIdRange(int32_t id) : first(id), last(id) {}
    constexpr EffectIdRange(int32_t firstId, int32_t lastId) : first(firstId), last(lastId) {}

    int32_t first;
    int32_t last;
};

// Makes the allocator that a row files under `effectId`.
using AllocatorFactory = std::unique_ptr<CAllocator> (*)(int32_t effectId);

// One effect class and the ids it plays.
struct EffectRegistryRow {
    const char* className;
    AllocatorFactory makeAllocator;
    std::vector<EffectIdRange> ids;
};

// The allocator of effect class T (the same for every id of its row).
template <typename T>
std::unique_ptr<CAllocator> MakeAllocator(int32_t /*effectId*/) {
    return std::make_unique<CEffectAllocator<T>>();
}

// The allocator of a placeholder effect for `effectId`, for a registry that
// serves an id without its effect class (the checks of the launchers).
std::unique_ptr<CAllocator> MakePlaceholderAllocator(int32_t effectId);

// The 56 rows of effect classes with their fixed ids; no id is in two rows.
std::span<const EffectRegistryRow> EffectRegistryRows();

// The headgear effects, ids kFirstHeadgearEffectId onwards: their number comes
// from the headgear effect script, and the clip effect plays them.
constexpr int32_t kFirstHeadgearEffectId = 1935;
AllocatorFactory HeadgearEffectAllocator();
