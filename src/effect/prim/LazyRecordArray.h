#pragma once

#include <array>
#include <cstddef>
#include <new>
#include <utility>

#include "effect/prim/CEffectPrimPool.h"

// A fixed array of `Count` records whose storage is made in blocks of
// `BlockSize` records the first time a record of the block is reached for
// writing. An owner that uses few of its many records -- a primitive draws
// two of its 512 faces -- then clears and touches only those, not the whole
// array. With `FirstInline` the first record is held in the array itself
// instead, for owners that use that one on every frame. A record reached for
// the first time is a fresh (value-initialised) one, and a record only read
// through a const array reads as a fresh one, exactly as in a std::array made
// with {}. Blocks never move: the address of a record stays valid while the
// array lives. Indexes are not checked, as in std::array.
//
// The storage of a dropped array's blocks is kept for the next arrays of the
// same kind (primitives come and go on every frame, and blocks this large
// would each be taken from and given back to the heap's slow bins); a block
// is made fresh whenever an array reaches it first.
template <typename Record, size_t Count, size_t BlockSize, bool FirstInline = false>
class LazyRecordArray {
    static_assert(BlockSize > 0 && Count % BlockSize == 0, "the array holds whole blocks");
    static_assert(alignof(Record) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "the heap's storage suits the records");

public:
    LazyRecordArray() = default;
    ~LazyRecordArray() {
        for (Block* block : m_blocks) {
            if (block == nullptr) continue;
            block->~Block();
            BlockPool().Give(block, sizeof(Block));
        }
    }
    LazyRecordArray(const LazyRecordArray&) = delete;
    LazyRecordArray& operator=(const LazyRecordArray&) = delete;

    Record& operator[](size_t index) {
        if constexpr (FirstInline) {
            if (index == 0) return m_first[0];
        }
        Block*& block = m_blocks[index / BlockSize];
        if (block == nullptr) block = MakeBlock();
        return (*block)[index % BlockSize];
    }

    // Records `index` and `index` + 1 (below Count) reached for writing, as
    // two operator[] calls would: two records of one block are found with
    // one look-up.
    std::pair<Record*, Record*> Pair(size_t index) {
        const bool firstIsInline = FirstInline && index == 0;
        if (!firstIsInline && index % BlockSize + 1 < BlockSize) {
            Record* first = &(*this)[index];
            return {first, first + 1};
        }
        return {&(*this)[index], &(*this)[index + 1]};
    }

    const Record& operator[](size_t index) const {
        if constexpr (FirstInline) {
            if (index == 0) return m_first[0];
        }
        const Block* block = m_blocks[index / BlockSize];
        if (block == nullptr) return FreshRecord();
        return (*block)[index % BlockSize];
    }

    static constexpr size_t size() { return Count; }

private:
    using Block = std::array<Record, BlockSize>;
    // Blocks kept per kind of array, at most: 256 face blocks hold 450 KB.
    static constexpr size_t kKeptBlocks = 256;

    static const Record& FreshRecord() {
        static const Record fresh{};
        return fresh;
    }

    // The kept blocks of this kind of array. Never destroyed: arrays may be
    // dropped after the program's other statics are gone.
    static CEffectPrimPool& BlockPool() {
        static CEffectPrimPool* pool = new CEffectPrimPool(sizeof(Block), kKeptBlocks);
        return *pool;
    }

    // A fresh block, in kept storage when there is some.
    static Block* MakeBlock() {
        void* memory = BlockPool().Take(sizeof(Block));
        if (memory == nullptr) throw std::bad_alloc();
        return new (memory) Block{};
    }

    // The first record when it lives in the array itself: an owner that uses
    // a single record (most primitives' trails) reads and writes it on every
    // frame without a block to make, free or reach through a pointer. Its
    // place in the first block stays unused.
    std::array<Record, FirstInline ? 1 : 0> m_first{};
    std::array<Block*, Count / BlockSize> m_blocks{};
};
