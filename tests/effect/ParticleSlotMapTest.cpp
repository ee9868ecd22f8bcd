#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "effect/EmitterParticle.h"
#include "effect/ParticleSlotMap.h"

namespace {

class ParticleSlotMapTest : public ::testing::Test {
protected:
    // Made one by one, so that their addresses are scattered.
    ParticleSlotMapTest() {
        for (auto& particle : m_particles) particle = std::make_unique<EmitterParticle>();
    }
    // The particles in ascending pointer order: Acquire hands them out in that order.
    std::array<EmitterParticle*, 3> Ordered() const {
        std::array<EmitterParticle*, 3> ordered{m_particles[0].get(), m_particles[1].get(),
                                                m_particles[2].get()};
        std::sort(ordered.begin(), ordered.end(), std::less<EmitterParticle*>());
        return ordered;
    }

    std::array<std::unique_ptr<EmitterParticle>, 3> m_particles;
    ParticleSlotMap m_map;
};

TEST_F(ParticleSlotMapTest, AcquireHandsOutFreeParticlesInKeyOrderUntilNoneIsLeft) {
    const auto ordered = Ordered();
    for (EmitterParticle* particle : {ordered[2], ordered[0], ordered[1]}) m_map.Add(particle);
    m_map.Add(ordered[0]);  // a second add changes nothing
    EXPECT_EQ(m_map.GetSize(), 3u);
    EXPECT_EQ(m_map.Acquire(), ordered[0]);
    EXPECT_EQ(m_map.Acquire(), ordered[1]);
    EXPECT_EQ(m_map.IsInUse(ordered[1]), 1);
    EXPECT_EQ(m_map.IsInUse(ordered[2]), 0);
    EXPECT_EQ(m_map.Acquire(), ordered[2]);
    EXPECT_EQ(m_map.GetUsedCount(), 3);
    EXPECT_EQ(m_map.Acquire(), nullptr);

    m_map.Release(ordered[1]);
    EXPECT_EQ(m_map.GetUsedCount(), 2);
    EXPECT_EQ(m_map.Acquire(), ordered[1]);
}

TEST_F(ParticleSlotMapTest, ReleasingAFreeOrUnknownParticleChangesNothing) {
    const auto ordered = Ordered();
    m_map.Add(ordered[0]);
    m_map.Add(ordered[1]);
    EXPECT_EQ(m_map.Acquire(), ordered[0]);
    m_map.Release(ordered[1]);  // free already
    m_map.Release(ordered[2]);  // never added
    EXPECT_EQ(m_map.GetUsedCount(), 1);
    EXPECT_EQ(m_map.IsInUse(ordered[2]), 0);
    EXPECT_EQ(m_map.IsInUse(ordered[0]), 1);
}

// An entry released without being looked for is freed once: a second
// release, or one of an entry that is free, leaves the count as it is.
TEST_F(ParticleSlotMapTest, ReleaseEntryFreesAUsedEntryOnceAndLeavesAFreeOneAlone) {
    const auto ordered = Ordered();
    for (EmitterParticle* particle : ordered) m_map.Add(particle);
    EXPECT_EQ(m_map.Acquire(), ordered[0]);
    EXPECT_EQ(m_map.Acquire(), ordered[1]);
    m_map.ReleaseEntry(*ordered[0]);
    EXPECT_EQ(m_map.GetUsedCount(), 1);
    EXPECT_EQ(m_map.IsInUse(ordered[0]), 0);
    m_map.ReleaseEntry(*ordered[0]);  // free already
    m_map.ReleaseEntry(*ordered[2]);  // never acquired
    EXPECT_EQ(m_map.GetUsedCount(), 1);
    EXPECT_EQ(m_map.IsInUse(ordered[1]), 1);
    // The freed entry is the first free one again.
    EXPECT_EQ(m_map.Acquire(), ordered[0]);
    EXPECT_EQ(m_map.GetUsedCount(), 2);
}

TEST_F(ParticleSlotMapTest, ReleaseAllFreesEveryEntryAndClearRemovesThem) {
    const auto ordered = Ordered();
    for (EmitterParticle* particle : ordered) m_map.Add(particle);
    m_map.Acquire();
    m_map.Acquire();
    m_map.ReleaseAll();
    EXPECT_EQ(m_map.GetUsedCount(), 0);
    EXPECT_EQ(m_map.IsInUse(ordered[0]), 0);
    EXPECT_EQ(m_map.Acquire(), ordered[0]);
    m_map.Clear();
    EXPECT_EQ(m_map.GetSize(), 0u);
    EXPECT_EQ(m_map.GetUsedCount(), 0);
    EXPECT_EQ(m_map.Acquire(), nullptr);
}

// The mark is the particle's record's own: entered free
// (whatever the record said before), used once acquired, free again once
// released, by ReleaseAll or when the entries are cleared.
TEST_F(ParticleSlotMapTest, RecordsCarryTheirMarks) {
    const auto ordered = Ordered();
    for (EmitterParticle* particle : ordered) particle->inUse = 1;
    for (EmitterParticle* particle : ordered) m_map.Add(particle);
    for (EmitterParticle* particle : ordered) EXPECT_EQ(particle->inUse, 0);
    m_map.Acquire();
    m_map.Acquire();
    m_map.Add(ordered[0]);  // entered already: keeps its mark
    EXPECT_EQ(ordered[0]->inUse, 1);
    EXPECT_EQ(ordered[1]->inUse, 1);
    EXPECT_EQ(ordered[2]->inUse, 0);
    m_map.Release(ordered[0]);
    EXPECT_EQ(ordered[0]->inUse, 0);
    EXPECT_EQ(ordered[1]->inUse, 1);
    m_map.Acquire();
    m_map.Acquire();
    m_map.ReleaseAll();
    for (EmitterParticle* particle : ordered) EXPECT_EQ(particle->inUse, 0);
    m_map.Acquire();
    EXPECT_EQ(ordered[0]->inUse, 1);
    m_map.Clear();
    EXPECT_EQ(ordered[0]->inUse, 0);
}

// Small maps of scattered particles are looked through in turn and large
// ones searched by halves: either way a particle's mark is found, and an unknown particle has none.
TEST(ParticleSlotMapSizesTest, MarksAreFoundInSmallAndLargeMaps) {
    for (const size_t count : {size_t{1}, size_t{16}, size_t{17}, size_t{40}}) {
        SCOPED_TRACE(count);
        std::vector<std::unique_ptr<EmitterParticle>> owned;
        for (size_t i = 0; i < count + 1; ++i) owned.push_back(std::make_unique<EmitterParticle>());
        std::vector<EmitterParticle*> ordered;
        for (const auto& particle : owned) ordered.push_back(particle.get());
        std::sort(ordered.begin(), ordered.end(), std::less<EmitterParticle*>());
        EmitterParticle* const unknown =
            ordered[count / 2];  // one in the middle of the key order is left out
        ordered.erase(ordered.begin() + static_cast<std::ptrdiff_t>(count / 2));

        ParticleSlotMap map;
        for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) map.Add(*it);
        const size_t used = (count + 1) / 2;
        for (size_t i = 0; i < used; ++i) EXPECT_EQ(map.Acquire(), ordered[i]);
        for (size_t i = 0; i < count; ++i)
            EXPECT_EQ(map.IsInUse(ordered[i]), i < used ? 1 : 0) << "entry " << i;
        EXPECT_EQ(map.IsInUse(unknown), 0);

        map.Release(unknown);
        EXPECT_EQ(map.GetUsedCount(), static_cast<int32_t>(used));
        map.Release(ordered[used - 1]);
        EXPECT_EQ(map.IsInUse(ordered[used - 1]), 0);
        EXPECT_EQ(map.GetUsedCount(), static_cast<int32_t>(used - 1));
    }
}

// An emitter's particles lie side by side in one array: their marks are
// found by place, for keys entered in any order, and a record of the array
// outside the keys, on either side, is no key. A key from elsewhere mixes
// the keys, and every mark is still found.
TEST(ParticleSlotMapSizesTest, MarksOfRecordsOfOneArrayAreFoundByTheirPlace) {
    std::array<EmitterParticle, 6> records;
    ParticleSlotMap map;
    for (size_t i = 4; i >= 1; --i) map.Add(&records[i]);
    EXPECT_EQ(map.Acquire(), &records[1]);
    EXPECT_EQ(map.Acquire(), &records[2]);
    const uint8_t expected[6] = {0, 1, 1, 0, 0, 0};
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(map.IsInUse(&records[i]), expected[i]) << "record " << i;
    map.Release(&records[0]);
    map.Release(&records[5]);
    EXPECT_EQ(map.GetUsedCount(), 2);

    // Entered before the others, the first record moves their places up by one.
    map.Add(&records[0]);
    EXPECT_EQ(map.IsInUse(&records[0]), 0);
    EXPECT_EQ(map.IsInUse(&records[2]), 1);
    EXPECT_EQ(map.IsInUse(&records[3]), 0);
    EXPECT_EQ(map.Acquire(), &records[0]);
    map.Release(&records[2]);
    EXPECT_EQ(map.IsInUse(&records[2]), 0);
    EXPECT_EQ(map.GetUsedCount(), 2);

    const auto elsewhere = std::make_unique<EmitterParticle>();
    map.Add(elsewhere.get());
    EXPECT_EQ(map.GetSize(), 6u);
    const uint8_t mixed[6] = {1, 1, 0, 0, 0, 0};
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(map.IsInUse(&records[i]), mixed[i]) << "record " << i;
    EXPECT_EQ(map.IsInUse(elsewhere.get()), 0);
    map.Release(&records[1]);
    EXPECT_EQ(map.IsInUse(&records[1]), 0);
    EXPECT_EQ(map.GetUsedCount(), 1);

    // Cleared, the map takes the records of an array by place again; with a
    // record left out between the keys, the one left out is still no key
    // and the keys past it are still found.
    map.Clear();
    map.Add(&records[3]);
    map.Add(&records[2]);
    EXPECT_EQ(map.Acquire(), &records[2]);
    EXPECT_EQ(map.IsInUse(&records[2]), 1);
    EXPECT_EQ(map.IsInUse(&records[3]), 0);
    EXPECT_EQ(map.IsInUse(&records[4]), 0);
    map.Add(&records[5]);
    EXPECT_EQ(map.Acquire(), &records[3]);
    EXPECT_EQ(map.Acquire(), &records[5]);
    EXPECT_EQ(map.IsInUse(&records[4]), 0);
    EXPECT_EQ(map.IsInUse(&records[5]), 1);
    map.Release(&records[4]);
    EXPECT_EQ(map.GetUsedCount(), 3);
    map.Release(&records[5]);
    EXPECT_EQ(map.IsInUse(&records[5]), 0);
    EXPECT_EQ(map.GetUsedCount(), 2);
}

}  // namespace
