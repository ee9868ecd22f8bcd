#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <vector>

namespace platform {

// A process-wide store for the records of long-lived, often walked objects
// (the world's objects and the effect primitives). A frame walks thousands
// of them; spread over the heap they cost an address translation miss each,
// so the store takes its memory from the system in big blocks on huge pages
// where the system offers them (normal pages otherwise, and heap blocks when
// the system gives no mapping).
//
// Sizes are rounded up to classes of kClassStep bytes; a record given back
// is kept on its class's free list and handed out again. Sizes above
// kLargestRecordSize go to the heap. Blocks are never given back while the
// process runs: a game keeps its object counts steady, so the records a
// level frees are taken again by the next one. Every record is aligned to
// kClassStep bytes. Safe to use from any thread (one lock).
class LargePageArena {
public:
    static constexpr size_t kClassStep = 64;
    static constexpr size_t kLargestRecordSize = 16 * 1024;
    static constexpr size_t kBlockSize = 8 * 1024 * 1024;
    static constexpr size_t kBlockAlignment = 2 * 1024 * 1024;

    // The store of the process. It is never destroyed: objects may be
    // deleted after the program's other statics are gone.
    static LargePageArena& Instance();

    LargePageArena() = default;
    ~LargePageArena();
    LargePageArena(const LargePageArena&) = delete;
    LargePageArena& operator=(const LargePageArena&) = delete;

    // Storage for `size` bytes, aligned to kClassStep; null when there is
    // no memory.
    void* Take(size_t size) noexcept;
    // Gives back storage that Take handed out for the same `size`.
    void Give(void* memory, size_t size) noexcept;

    // Whether `memory` lies in one of the store's blocks.
    bool Owns(const void* memory) const;
    // The records handed out from the blocks and not given back.
    size_t GetTakenCount() const;

private:
    struct FreeRecord {
        FreeRecord* next;
    };
    struct Block {
        char* begin;
        bool mapped;
    };
    static constexpr size_t kClassCount = kLargestRecordSize / kClassStep;

    void* TakeFromBump(size_t recordSize);
    bool AddBlock();

    mutable std::mutex m_lock;
    std::array<FreeRecord*, kClassCount> m_freeLists{};
    char* m_bumpNext = nullptr;
    char* m_bumpEnd = nullptr;
    std::vector<Block> m_blocks;
    size_t m_takenCount = 0;
};

}  // namespace platform
