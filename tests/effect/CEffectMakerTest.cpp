/*
 * Drives an effect maker through its two jobs: taking its setup from a map record and replaying
 * its effect while the player is near. The setup tests script rand() through ScopedServices, send
 * the record's address with kMsgSetup and read the stored fields, so the counter's random start
 * becomes a fixed number. The replay test needs a live game mode, a world and a player, which its
 * fixture installs before the test and takes down afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "3dlib/C3dMath.h"
#include "world/CWorld.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CEffectMaker.h"
#include "effect/CMorEffect.h"
#include "mode/CGameMode.h"
#include "resource/C3dWorldRes.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"

namespace {

struct EffectMakerSetUpCase {
    const char* name;
    int32_t effectId;
    float interval;
    int32_t random;  // every rand() answers this
    uint32_t expectedInterval;
    uint32_t expectedCounter;
};

// The divisors shrink with the interval. For v = 100 the spread gives 95 + 13 mod 10 = 98; for v =
// 5 the modulus trunc(0.5) is 0 and must add nothing, so the interval is trunc(4.75) = 4 and the
// counter 7 mod 6 = 1.
TEST(CEffectMakerTest, SetUpTakesTheRecordAndSpreadsTheStart) {
    const std::vector<EffectMakerSetUpCase> cases = {
        // interval = trunc(v), counter = trunc(v - rand() mod 24)
        {"plain", 12, 100.0f, 30, 100u, 94u},
        {"plain, fraction", 12, 50.7f, 0, 50u, 50u},
        // interval = trunc(v - v / 20 + rand() mod trunc(v / 10)), counter = rand() mod trunc(v + 1)
        {"spread", 45, 100.0f, 13, 98u, 13u},
        {"spread, short", 45, 5.0f, 7, 4u, 1u},
        {"spread, zero", 45, 0.0f, 7, 0u, 0u},
    };
    for (const EffectMakerSetUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::ScriptedRandom random{c.random, c.random};
        testkit::ScopedServices services(platform::Services{.random = &random});
        RSW_EFFECT record;
        record.effectId = c.effectId;
        record.position = {1.0f, 2.0f, 3.0f};
        record.emissionInterval = c.interval;
        record.params = {4, 5, 6, 7};
        CEffectMaker maker;
        maker.SendMsg(nullptr, CEffectMaker::kMsgSetup, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
        EXPECT_EQ(maker.m_effectId, c.effectId);
        EXPECT_FLOAT_EQ(maker.m_pos.z, 3.0f);
        EXPECT_EQ(maker.m_params[3], 7);
        EXPECT_EQ(maker.m_interval, c.expectedInterval);
        EXPECT_EQ(maker.m_counter, c.expectedCounter);
    }
}

TEST(CEffectMakerTest, BadIntervalsFromTheMapFileStayDefined) {
    testkit::ScriptedRandom random{3, 3};
    testkit::ScopedServices services(platform::Services{.random = &random});
    RSW_EFFECT record;
    record.effectId = 12;
    // 1e30 lies far beyond 32 bits, and C++ leaves such a float conversion undefined, so the
    // expected interval is a clamped one.
    record.emissionInterval = 1e30f;
    CEffectMaker maker;
    maker.SendMsg(nullptr, CEffectMaker::kMsgSetup, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
    EXPECT_EQ(maker.m_interval, 0x7FFFFFFFu);
}

class EffectMakerWorldTest : public testing::Test {
protected:
    EffectMakerWorldTest() {
        ResetClientStateForTests();
        m_savedMode = g_liveGameMode;
        SetLiveGameMode(&m_mode);
        m_mode.m_world = &m_world;
        m_world.CreatePlayer();
    }
    ~EffectMakerWorldTest() override {
        // The world is emptied while its own mode is still the live one; the mode found at the
        // start goes back afterwards.
        m_world.ClearObjects();
        SetLiveGameMode(m_savedMode);
        ResetClientStateForTests();
    }
    // A maker of effect 12 at the origin that replays every `interval` calls.
    CEffectMaker* AddMaker(uint32_t interval) {
        auto* maker = new CEffectMaker;
        maker->m_effectId = 12;
        maker->m_interval = interval;
        // Starting the counter at the interval makes the first OnProcess launch at once.
        maker->m_counter = interval;
        m_world.AddObject(maker);
        return maker;
    }

    CGameMode m_mode;
    CWorld m_world{&m_mode};
    CGameMode* m_savedMode = nullptr;
};

TEST_F(EffectMakerWorldTest, ReplaysOnlyWhileThePlayerIsNear) {
    const std::vector<std::pair<float, size_t>> cases = {{129.0f, 3u}, {130.0f, 0u}, {140.0f, 0u}};
    for (const auto& [distance, launches] : cases) {
        SCOPED_TRACE(distance);
        CEffectMaker* maker = AddMaker(4);
        // With the height of 50 included, 129 would become about 138 and fall out of range, so
        // three launches prove that the ground distance alone is tested.
        m_world.GetPlayer()->m_pos = {0.0f, 50.0f, distance};  // height does not count
        // Near, it launches at calls 0, 4 and 8 of nine.
        for (int32_t call = 0; call < 9; ++call) EXPECT_TRUE(maker->OnProcess());
        EXPECT_EQ(maker->GetEffectList().size(), launches);
        m_world.RemoveObject(maker);
    }
}

}  // namespace
