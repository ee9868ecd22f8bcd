/*
 * Takes records from the arena, fills them with marker bytes and checks that no two share memory,
 * that a returned record is reused within its size class and that sizes over the limit come from
 * the heap. Give needs the size as well as the pointer, because the size selects the class, or the
 * heap, that the record goes back to. The taken count covers arena records only. Most tests use an
 * arena of their own, while the game object test uses the process-wide one and therefore compares
 * with the count it found at the start.
 */
#include "platform/LargePageArena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "actor/CGameObject.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

using platform::LargePageArena;

// The address is kept as an integer so that spans from unrelated allocations can be sorted and
// compared as plain numbers.
struct ArenaRecordSpan {
    uintptr_t begin;
    size_t size;
};

// Fills a record with a byte of its own, so that a later look shows whether
// another record was written over it.
void FillArenaRecord(void* memory, size_t size, uint8_t mark) { std::memset(memory, mark, size); }

// True only if all size bytes still hold the mark, so a single byte written by a neighbouring
// record is enough to fail.
bool ArenaRecordKeeps(const void* memory, size_t size, uint8_t mark) {
    const auto* bytes = static_cast<const uint8_t*>(memory);
    return std::all_of(bytes, bytes + size, [mark](uint8_t byte) { return byte == mark; });
}

TEST(LargePageArenaTest, RecordsOfMixedSizesAreAlignedAndDoNotOverlap) {
    LargePageArena arena;
    // Sizes at and around the class steps, up to the largest record; enough
    // of the largest to need a second block.
    const std::vector<size_t> sizes = {1, 16, 63, 64, 65, 200, 1500, 4096, 16383, 16384};
    std::vector<ArenaRecordSpan> spans;
    // One round takes 38772 bytes, so 300 rounds ask for about 11.6 million bytes in 3000 records,
    // all held at the same time.
    for (int round = 0; round < 300; ++round) {
        for (size_t size : sizes) {
            void* memory = arena.Take(size);
            ASSERT_NE(memory, nullptr);
            const auto address = reinterpret_cast<uintptr_t>(memory);
            EXPECT_EQ(address % alignof(std::max_align_t), 0u);
            EXPECT_EQ(address % LargePageArena::kClassStep, 0u);
            EXPECT_TRUE(arena.Owns(memory));
            // The mark is the low byte of the record's index, so it repeats after 256 records:
            // record 300 gets 44, as record 44 does. The address comparison further down doesn't
            // depend on marks.
            FillArenaRecord(memory, size, static_cast<uint8_t>(spans.size()));
            spans.push_back({address, size});
        }
    }
    EXPECT_EQ(arena.GetTakenCount(), spans.size());
    // This must run before the sort, since the expected mark is worked out from the position in
    // the order of taking.
    for (size_t i = 0; i < spans.size(); ++i) {
        EXPECT_TRUE(ArenaRecordKeeps(reinterpret_cast<void*>(spans[i].begin), spans[i].size,
                                     static_cast<uint8_t>(i)))
            << "record " << i << " of " << spans[i].size << " bytes was written over";
    }
    std::sort(spans.begin(), spans.end(),
              [](const ArenaRecordSpan& a, const ArenaRecordSpan& b) { return a.begin < b.begin; });
    // Once sorted by start address, comparing neighbours is enough: if each record ends before the
    // next begins, no two can overlap.
    for (size_t i = 1; i < spans.size(); ++i) {
        EXPECT_GE(spans[i].begin, spans[i - 1].begin + spans[i - 1].size);
    }
}

TEST(LargePageArenaTest, AGivenBackRecordIsHandedOutAgainForItsSizeClassOnly) {
    LargePageArena arena;
    void* record = arena.Take(100);
    ASSERT_NE(record, nullptr);
    arena.Give(record, 100);
    EXPECT_EQ(arena.GetTakenCount(), 0u);

    // 100 bytes round up to 128: a record of 129 bytes is of the next class.
    void* nextClass = arena.Take(129);
    EXPECT_NE(nextClass, record);
    // 65 also rounds up to 128, so this gets the record given back as 100 bytes. Any size of the
    // same class will do for Take and Give, which is why it can later be returned as 128.
    void* sameClass = arena.Take(65);
    EXPECT_EQ(sameClass, record);
    EXPECT_EQ(arena.GetTakenCount(), 2u);

    // Several given back come out again, the last given first.
    void* second = arena.Take(128);
    arena.Give(sameClass, 128);
    arena.Give(second, 128);
    EXPECT_EQ(arena.Take(128), second);
    EXPECT_EQ(arena.Take(128), sameClass);
}

// The largest record size itself still belongs to the arena, and one byte more goes to the heap.
// Heap records leave the taken count alone both when taken and when given back.
TEST(LargePageArenaTest, SizesAboveTheLargestRecordGoToTheHeap) {
    LargePageArena arena;
    void* largest = arena.Take(LargePageArena::kLargestRecordSize);
    EXPECT_TRUE(arena.Owns(largest));

    const size_t size = LargePageArena::kLargestRecordSize + 1;
    void* large = arena.Take(size);
    ASSERT_NE(large, nullptr);
    EXPECT_FALSE(arena.Owns(large));
    EXPECT_EQ(arena.GetTakenCount(), 1u);
    FillArenaRecord(large, size, 0x5a);
    EXPECT_TRUE(ArenaRecordKeeps(large, size, 0x5a));
    // Back to the heap (a sanitized build reports a mismatched free).
    arena.Give(large, size);
    EXPECT_EQ(arena.GetTakenCount(), 1u);
    arena.Give(largest, LargePageArena::kLargestRecordSize);
    // Giving back null does nothing: the count is already 0 here and must stay there.
    arena.Give(nullptr, 64);
    EXPECT_EQ(arena.GetTakenCount(), 0u);
}

TEST(LargePageArenaTest, ThreadsTakingAndGivingAtOnceKeepEveryRecordDistinct) {
    LargePageArena arena;
    constexpr int kThreads = 8;
    constexpr int kRecords = 1500;
    struct Held {
        void* memory;
        size_t size;
        uint8_t mark;
    };
    // Sized before the threads start, so the outer vector never reallocates. Each thread writes
    // only to its own inner vector, which leaves the arena as the one object they all change.
    std::vector<std::vector<Held>> heldByThread(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop goes on changing it. The
        // references stay valid since all threads are joined before the vectors and the arena go
        // out of scope.
        threads.emplace_back([&arena, &heldByThread, t] {
            std::vector<Held>& held = heldByThread[static_cast<size_t>(t)];
            for (int i = 0; i < kRecords; ++i) {
                // Sizes run from 32 to 3031 and differ between threads at the same step, which
                // mixes the size classes. For t = 1 and i = 1 it is 32 + 128 = 160.
                const size_t size = 32 + static_cast<size_t>((i * 97 + t * 31) % 3000);
                const auto mark = static_cast<uint8_t>(t * 31 + i);
                void* memory = arena.Take(size);
                // A failed take ends this thread early, and its short list then fails the size
                // check after the join.
                if (memory == nullptr) return;
                FillArenaRecord(memory, size, mark);
                held.push_back({memory, size, mark});
                // Every third record goes back at once, to be taken again by any thread.
                if (i % 3 == 0) {
                    arena.Give(held.back().memory, held.back().size);
                    held.pop_back();
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();

    std::vector<ArenaRecordSpan> spans;
    for (const std::vector<Held>& held : heldByThread) {
        // Indexes 0, 3, 6 and so on up to 1497 were given back, 500 of 1500, so each thread must
        // still hold 1000.
        ASSERT_EQ(held.size(), static_cast<size_t>(kRecords - kRecords / 3));
        for (const Held& record : held) {
            EXPECT_TRUE(ArenaRecordKeeps(record.memory, record.size, record.mark));
            spans.push_back({reinterpret_cast<uintptr_t>(record.memory), record.size});
        }
    }
    EXPECT_EQ(arena.GetTakenCount(), spans.size());
    std::sort(spans.begin(), spans.end(),
              [](const ArenaRecordSpan& a, const ArenaRecordSpan& b) { return a.begin < b.begin; });
    for (size_t i = 1; i < spans.size(); ++i) {
        EXPECT_GE(spans[i].begin, spans[i - 1].begin + spans[i - 1].size);
    }
}

#if defined(__SANITIZE_ADDRESS__)
TEST(LargePageArenaTest, UnusedMemoryIsPoisonedInSanitizedBuilds) {
    LargePageArena arena;
    auto* record = static_cast<char*>(arena.Take(100));
    // The region check returns the first poisoned address, or null if there is none. All 128 bytes
    // of the size class are usable, not just the 100 asked for, and giving the record back poisons
    // all of them again.
    EXPECT_EQ(__asan_region_is_poisoned(record, 128), nullptr);
    EXPECT_TRUE(__asan_address_is_poisoned(record + 128));  // the untouched rest of the block
    arena.Give(record, 100);
    EXPECT_TRUE(__asan_address_is_poisoned(record));
    EXPECT_TRUE(__asan_address_is_poisoned(record + 127));
}
#endif

// A world object with a body of its own, as actors and effects have.
class ArenaTestObject : public CGameObject {
public:
    explicit ArenaTestObject(uint8_t mark) { std::memset(m_body, mark, sizeof(m_body)); }
    uint8_t GetBodyByte(size_t index) const { return m_body[index]; }

private:
    // Makes the object much larger than its base, so returning it with the size of the base would
    // put it in a different size class.
    uint8_t m_body[1000];
};

TEST(LargePageArenaTest, GameObjectsLiveInTheProcessArenaAndReturnTheirFullSize) {
    LargePageArena& arena = LargePageArena::Instance();
    const size_t takenBefore = arena.GetTakenCount();

    CGameObject* object = new ArenaTestObject(7);
    EXPECT_TRUE(arena.Owns(object));
    // Saved as a number because the pointer itself must not be used after the delete, not even for
    // a comparison.
    const auto objectAddress = reinterpret_cast<uintptr_t>(object);
    EXPECT_EQ(arena.GetTakenCount(), takenBefore + 1);
    // Deleted through the base: the record goes back to the class of the
    // full object, so the next object of that size gets it again.
    delete object;
    EXPECT_EQ(arena.GetTakenCount(), takenBefore);
    // The nothrow form of new has to use the arena as well. Getting the old address back shows
    // that the delete returned the record to the class of the full object.
    auto* again = new (std::nothrow) ArenaTestObject(9);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(static_cast<CGameObject*>(again)), objectAddress);
    EXPECT_EQ(again->GetBodyByte(999), 9);

    std::unique_ptr<CGameObject> plain(new CGameObject());
    EXPECT_TRUE(arena.Owns(plain.get()));
    plain.reset();
    delete again;
    EXPECT_EQ(arena.GetTakenCount(), takenBefore);
}

}  // namespace
