/*
 * Hands out small records cut from large aligned blocks and passes bigger requests on to the heap.
 * Take rounds a size up to its class and reuses a record from that class's free list, or else cuts
 * a new one from the current block, adding a block when it runs short. Give puts the record back
 * on the list of its class, so it must be told a size of the same class as the one taken. One lock
 * guards the lists, the blocks and the count.
 */
#include "platform/LargePageArena.h"

#include <cstdint>
#include <new>

#include "platform/MemoryPoisoning.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

namespace {

// Sizes from 1 to kClassStep fall in class 0 and kClassStep + 1 starts class 1. Size 0 shares
// class 0, since size - 1 would wrap around.
size_t ClassIndexOf(size_t size) {
    if (size == 0) return 0;
    return (size - 1) / LargePageArena::kClassStep;
}

size_t RecordSizeOf(size_t classIndex) { return (classIndex + 1) * LargePageArena::kClassStep; }

// The leak checker looks for pointers to heap memory in the blocks too: the
// objects in them own heap memory of their own.
void RegisterForLeakScan(void* memory, size_t size) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_register_root_region(memory, size);
#else
    (void)memory;
    (void)size;
#endif
}

void UnregisterForLeakScan(void* memory, size_t size) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_unregister_root_region(memory, size);
#else
    (void)memory;
    (void)size;
#endif
}

// A block of kBlockSize bytes at a kBlockAlignment boundary, asked to be
// backed by huge pages; null when the system gives no mapping.
char* MapAlignedBlock() {
#if defined(__unix__) || defined(__APPLE__)
    // One alignment more than needed is mapped, so that an aligned block fits wherever the mapping
    // starts; the surplus at both ends is given back below.
    const size_t mappedSize = LargePageArena::kBlockSize + LargePageArena::kBlockAlignment;
    void* mapped = mmap(nullptr, mappedSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    char* start = static_cast<char*>(mapped);
    const uintptr_t address = reinterpret_cast<uintptr_t>(start);
    const uintptr_t alignment = LargePageArena::kBlockAlignment;
    // The outer remainder keeps an already aligned start at offset 0 instead of skipping a whole
    // alignment.
    char* begin = start + ((alignment - address % alignment) % alignment);
    char* end = begin + LargePageArena::kBlockSize;
    if (begin != start) munmap(start, static_cast<size_t>(begin - start));
    if (end != start + mappedSize) munmap(end, static_cast<size_t>(start + mappedSize - end));
#if defined(MADV_HUGEPAGE)
    // Without huge pages the block still works on normal pages.
    (void)madvise(begin, LargePageArena::kBlockSize, MADV_HUGEPAGE);
#endif
    return begin;
#else
    return nullptr;
#endif
}

// Gives a block back to the system, or to the heap when it came from there.
void ReleaseBlock(char* begin, bool mapped) {
    // Memory from the aligned operator new must go back through the aligned delete with the same
    // alignment.
    if (!mapped) {
        ::operator delete(begin, std::align_val_t{LargePageArena::kClassStep});
        return;
    }
#if defined(__unix__) || defined(__APPLE__)
    munmap(begin, LargePageArena::kBlockSize);
#endif
}

}  // namespace

LargePageArena& LargePageArena::Instance() {
    // Never deleted, so objects destroyed late at program exit can still give their records back.
    static LargePageArena* arena = new LargePageArena();
    return *arena;
}

LargePageArena::~LargePageArena() {
    for (const Block& block : m_blocks) {
        MarkMemoryUsed(block.begin, kBlockSize);
        UnregisterForLeakScan(block.begin, kBlockSize);
        ReleaseBlock(block.begin, block.mapped);
    }
}

void* LargePageArena::Take(size_t size) noexcept {
    // Heap records take no lock and are not counted. Give makes the same size test to send them
    // back to the heap.
    if (size > kLargestRecordSize) return ::operator new(size, std::nothrow);
    const size_t classIndex = ClassIndexOf(size);
    const size_t recordSize = RecordSizeOf(classIndex);
    const std::lock_guard<std::mutex> guard(m_lock);
    FreeRecord* record = m_freeLists[classIndex];
    if (record != nullptr) {
        // The link to the next free record lies inside the record, which Give marked unused, so it
        // is marked used before the link is read.
        MarkMemoryUsed(record, recordSize);
        m_freeLists[classIndex] = record->next;
        ++m_takenCount;
        return record;
    }
    void* memory = TakeFromBump(recordSize);
    if (memory != nullptr) ++m_takenCount;
    return memory;
}

void LargePageArena::Give(void* memory, size_t size) noexcept {
    if (memory == nullptr) return;
    if (size > kLargestRecordSize) {
        ::operator delete(memory);
        return;
    }
    const size_t classIndex = ClassIndexOf(size);
    const std::lock_guard<std::mutex> guard(m_lock);
    FreeRecord* record = static_cast<FreeRecord*>(memory);
    record->next = m_freeLists[classIndex];
    m_freeLists[classIndex] = record;
    --m_takenCount;
    // Comes last, after the link has been written into the record.
    MarkMemoryUnused(record, RecordSizeOf(classIndex));
}

bool LargePageArena::Owns(const void* memory) const {
    const std::lock_guard<std::mutex> guard(m_lock);
    const auto address = reinterpret_cast<uintptr_t>(memory);
    for (const Block& block : m_blocks) {
        const auto begin = reinterpret_cast<uintptr_t>(block.begin);
        // The first test keeps the subtraction from wrapping for an address below the block.
        if (address >= begin && address - begin < kBlockSize) return true;
    }
    return false;
}

size_t LargePageArena::GetTakenCount() const {
    const std::lock_guard<std::mutex> guard(m_lock);
    return m_takenCount;
}

// Called with the lock held. The end of a block too short for the record
// is left unused.
void* LargePageArena::TakeFromBump(size_t recordSize) {
    if (static_cast<size_t>(m_bumpEnd - m_bumpNext) < recordSize && !AddBlock()) return nullptr;
    char* record = m_bumpNext;
    m_bumpNext += recordSize;
    MarkMemoryUsed(record, recordSize);
    return record;
}

bool LargePageArena::AddBlock() {
    Block block{MapAlignedBlock(), true};
    if (block.begin == nullptr) {
        block.begin = static_cast<char*>(::operator new(kBlockSize, std::align_val_t{kClassStep}, std::nothrow));
        block.mapped = false;
        if (block.begin == nullptr) return false;
    }
    try {
        // Growing the list can throw, and Take is noexcept, so the exception is caught here and
        // the block released.
        m_blocks.push_back(block);
    } catch (const std::bad_alloc&) {
        ReleaseBlock(block.begin, block.mapped);
        return false;
    }
    RegisterForLeakScan(block.begin, kBlockSize);
    MarkMemoryUnused(block.begin, kBlockSize);
    // The bump range changes only once the block is registered, so after a failure the rest of the
    // old block still serves smaller records.
    m_bumpNext = block.begin;
    m_bumpEnd = block.begin + kBlockSize;
    return true;
}

}  // namespace platform
