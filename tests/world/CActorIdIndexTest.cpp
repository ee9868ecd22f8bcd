#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "world/CActorIdIndex.h"

class CGameActor;

namespace {

// Distinct non-null addresses standing for actors; the index never reads them.
CGameActor* FakeActor(int n) {
    static char storage[4096];
    return reinterpret_cast<CGameActor*>(&storage[n]);
}

// An entry as a test filed it, and what a walk over such entries answers for
// an id: the actor filed under it with the lowest order, or null.
struct Filed {
    uint32_t id;
    CGameActor* actor;
    uint64_t order;
};

CGameActor* EarliestFiled(const std::vector<Filed>& filed, uint32_t id) {
    const Filed* best = nullptr;
    for (const Filed& entry : filed) {
        if (entry.id == id && (best == nullptr || entry.order < best->order)) best = &entry;
    }
    return best != nullptr ? best->actor : nullptr;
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
        ASSERT_EQ(index.Find(probe), EarliestFiled(filed, probe)) << "step " << step;
    }
    for (uint32_t id = 0; id <= 300; ++id) {
        ASSERT_EQ(index.Find(id * 0x10000u), EarliestFiled(filed, id * 0x10000u)) << "id " << id;
    }
}

// A lookup remembered for one id must answer as Find does once the entries
// under that id change, in whatever way, and keep its answer through changes
// to other ids.
TEST(CActorIdIndexTest, ARememberedLookupFollowsEveryChangeUnderItsId) {
    CActorIdIndex index;
    CActorIdIndex::RememberedLookup last;
    EXPECT_EQ(index.FindRemembering(5, last), nullptr);
    index.Add(5, FakeActor(1), 10);  // the id's actor arrives
    EXPECT_EQ(index.FindRemembering(5, last), FakeActor(1));
    index.Add(6, FakeActor(9), 11);  // another id: the answer stays
    index.Remove(6, FakeActor(9));
    EXPECT_EQ(index.FindRemembering(5, last), FakeActor(1));
    index.Add(5, FakeActor(2), 4);  // an actor listed earlier takes the id
    EXPECT_EQ(index.FindRemembering(5, last), FakeActor(2));
    index.Remove(5, FakeActor(2));  // it leaves: the first one answers again
    EXPECT_EQ(index.FindRemembering(5, last), FakeActor(1));
    index.Remove(5, FakeActor(1));  // the actor leaves
    EXPECT_EQ(index.FindRemembering(5, last), nullptr);
    index.Add(5, FakeActor(3), 12);  // the id is reused by a new actor
    EXPECT_EQ(index.FindRemembering(5, last), FakeActor(3));
    index.Clear();
    EXPECT_EQ(index.FindRemembering(5, last), nullptr);
    index.Add(5, FakeActor(4), 0);  // reused again after the index was emptied
    EXPECT_EQ(index.FindRemembering(5, last), FakeActor(4));
}

// A lookup remembered in one index says nothing of another: a fresh index,
// a copy that changed, or the same id asked of a second world.
TEST(CActorIdIndexTest, ARememberedLookupIsNotTakenForAnotherIndex) {
    CActorIdIndex first;
    first.Add(5, FakeActor(1), 0);
    CActorIdIndex::RememberedLookup last;
    EXPECT_EQ(first.FindRemembering(5, last), FakeActor(1));
    CActorIdIndex second;
    EXPECT_EQ(second.FindRemembering(5, last), nullptr);
    second.Add(5, FakeActor(2), 0);
    EXPECT_EQ(second.FindRemembering(5, last), FakeActor(2));
    EXPECT_EQ(first.FindRemembering(5, last), FakeActor(1));
    CActorIdIndex copy = first;
    EXPECT_EQ(copy.FindRemembering(5, last), FakeActor(1));
    copy.Remove(5, FakeActor(1));
    EXPECT_EQ(copy.FindRemembering(5, last), nullptr);
    EXPECT_EQ(first.FindRemembering(5, last), FakeActor(1));
    CActorIdIndex moved = std::move(first);
    EXPECT_EQ(moved.FindRemembering(5, last), FakeActor(1));
}

// Random adds, removals, id changes and the odd clear over ids that share
// stamp groups, with one remembered lookup per id and one shared by all:
// after each step every lookup must answer what a walk of the entries would.
TEST(CActorIdIndexTest, RememberedLookupsMatchAWalkOfTheFiledEntries) {
    constexpr uint32_t kIds = 200;
    std::mt19937 random(777);
    std::uniform_int_distribution<uint32_t> pickId(0, kIds - 1);
    CActorIdIndex index;
    std::vector<Filed> filed;
    std::vector<CActorIdIndex::RememberedLookup> perId(kIds);
    CActorIdIndex::RememberedLookup shared;
    uint64_t nextOrder = 0;
    for (int step = 0; step < 6000; ++step) {
        const uint32_t choice = random() % 100;
        if (choice == 0) {
            index.Clear();
            filed.clear();
        } else if (filed.empty() || choice < 50) {
            const Filed entry{pickId(random), FakeActor(static_cast<int>(nextOrder % 4096)), nextOrder};
            ++nextOrder;
            index.Add(entry.id, entry.actor, entry.order);
            filed.push_back(entry);
        } else if (choice < 80) {
            const size_t victim = random() % filed.size();
            index.Remove(filed[victim].id, filed[victim].actor);
            filed.erase(filed.begin() + static_cast<std::ptrdiff_t>(victim));
        } else {
            // The actor takes another id and keeps its place in the list.
            Filed& moving = filed[random() % filed.size()];
            index.Remove(moving.id, moving.actor);
            moving.id = pickId(random);
            index.Add(moving.id, moving.actor, moving.order);
        }
        for (int probe = 0; probe < 4; ++probe) {
            const uint32_t id = pickId(random);
            const CGameActor* expected = EarliestFiled(filed, id);
            ASSERT_EQ(index.FindRemembering(id, perId[id]), expected) << "step " << step << " id " << id;
            ASSERT_EQ(index.FindRemembering(id, shared), expected) << "step " << step << " id " << id;
        }
    }
}

}  // namespace
