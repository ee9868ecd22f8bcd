#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

#include "effect/CParticle.h"
#include "effect/ParticleSlotMap.h"

namespace {

class ParticleSlotMapTest : public ::testing::Test {
protected:
    ParticleSlotMapTest() {
        for (auto& particle : m_particles) particle = std::make_unique<CParticle>(0.0f, 0.0f, 0.0f, -1);
    }
    // The particles in ascending pointer order: Acquire hands them out in that order.
    std::array<CParticle*, 3> Ordered() const {
        std::array<CParticle*, 3> ordered{m_particles[0].get(), m_particles[1].get(), m_particles[2].get()};
        std::sort(ordered.begin(), ordered.end(), std::less<CParticle*>());
        return ordered;
    }

    std::array<std::unique_ptr<CParticle>, 3> m_particles;
    ParticleSlotMap m_map;
};

TEST_F(ParticleSlotMapTest, AcquireHandsOutFreeParticlesInKeyOrderUntilNoneIsLeft) {
    const auto ordered = Ordered();
    for (CParticle* particle : {ordered[2], ordered[0], ordered[1]}) m_map.Add(particle);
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

TEST_F(ParticleSlotMapTest, ReleaseAllFreesEveryEntryAndClearRemovesThem) {
    const auto ordered = Ordered();
    for (CParticle* particle : ordered) m_map.Add(particle);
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

}  // namespace
