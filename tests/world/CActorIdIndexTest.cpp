#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "world/CActorIdIndex.h"

class CGameActor;

namespace {

// Distinct non-null addresses standing for actors; the index never reads them.
CGameActor* FakeActor(int n) {
    static char storage[4096];
    return reinterpret_cast<CGameActor*>(&storage[n]);
}

TEST(CActorIdIndexTest, AnswersTheEarliestListedOfActorsSharingAnId) {
    CActorIdIndex index;
    EXPECT_EQ(index.Find(5), nullptr);
    index.Add(5, FakeActor(1), 7);
    index.Add(5, FakeActor(2), 3);  // listed earlier, though filed later
    index.Add(9, FakeActor(3), 4);
    EXPECT_EQ(index.Find(5), FakeActor(2));
    EXPECT_EQ(index.Find(9), FakeActor(3));
    index.Remove(5, FakeActor(3));  // not filed under 5: nothing changes
    EXPECT_EQ(index.Find(9), FakeActor(3));
    index.Remove(5, FakeActor(2));
    EXPECT_EQ(index.Find(5), FakeActor(1));
    index.Remove(5, FakeActor(1));
    EXPECT_EQ(index.Find(5), nullptr);
    index.Clear();
    EXPECT_EQ(index.Find(9), nullptr);
}

// Many adds and removals over a few hundred ids, so that the table grows,
// its probe runs wrap and removals move entries back; after each step every
// id must answer what a walk over the filed entries would.
TEST(CActorIdIndexTest, MatchesAWalkOfTheFiledEntriesThroughGrowthAndRemovals) {
    struct Filed {
        uint32_t id;
        CGameActor* actor;
        uint64_t order;
    };
    auto earliest = [](const std::vector<Filed>& filed, uint32_t id) {
        const Filed* best = nullptr;
        for (const Filed& entry : filed) {
            if (entry.id == id && (best == nullptr || entry.order < best->order)) best = &entry;
        }
        return best != nullptr ? best->actor : nullptr;
    };
    std::mt19937 random(12345);
    std::uniform_int_distribution<uint32_t> pickId(0, 300);
    CActorIdIndex index;
    std::vector<Filed> filed;
    uint64_t nextOrder = 0;
    for (int step = 0; step < 4000; ++step) {
        const bool add = filed.empty() || (filed.size() < 1000 && random() % 3 != 0);
        if (add) {
            const Filed entry{pickId(random) * 0x10000u, FakeActor(static_cast<int>(nextOrder % 4096)), nextOrder};
            ++nextOrder;
            index.Add(entry.id, entry.actor, entry.order);
            filed.push_back(entry);
        } else {
            const size_t victim = random() % filed.size();
            index.Remove(filed[victim].id, filed[victim].actor);
            filed.erase(filed.begin() + static_cast<std::ptrdiff_t>(victim));
        }
        const uint32_t probe = pickId(random) * 0x10000u;
        ASSERT_EQ(index.Find(probe), earliest(filed, probe)) << "step " << step;
    }
    for (uint32_t id = 0; id <= 300; ++id) {
        ASSERT_EQ(index.Find(id * 0x10000u), earliest(filed, id * 0x10000u)) << "id " << id;
    }
}

}  // namespace
