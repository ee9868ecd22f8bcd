#pragma once

#include <array>
#include <cstddef>
#include <memory>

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
template <typename Record, size_t Count, size_t BlockSize, bool FirstInline = false>
class LazyRecordArray {
    static_assert(BlockSize > 0 && Count % BlockSize == 0, "the array holds whole blocks");

public:
    LazyRecordArray() = default;
    LazyRecordArray(const LazyRecordArray&) = delete;
    LazyRecordArray& operator=(const LazyRecordArray&) = delete;

    Record& operator[](size_t index) {
        if constexpr (FirstInline) {
            if (index == 0) return m_first[0];
        }
        std::unique_ptr<Block>& block = m_blocks[index / BlockSize];
        if (block == nullptr) block = std::make_unique<Block>();
        return (*block)[index % BlockSize];
    }

    const Record& operator[](size_t index) const {
        if constexpr (FirstInline) {
            if (index == 0) return m_first[0];
        }
        const std::unique_ptr<Block>& block = m_blocks[index / BlockSize];
        if (block == nullptr) return FreshRecord();
        return (*block)[index % BlockSize];
    }

    static constexpr size_t size() { return Count; }

private:
    using Block = std::array<Record, BlockSize>;

    static const Record& FreshRecord() {
        static const Record fresh{};
        return fresh;
    }

    // The first record when it lives in the array itself: an owner that uses
    // a single record (most primitives' trails) reads and writes it on every
    // frame without a block to make, free or reach through a pointer. Its
    // place in the first block stays unused.
    std::array<Record, FirstInline ? 1 : 0> m_first{};
    std::array<std::unique_ptr<Block>, Count / BlockSize> m_blocks;
};
