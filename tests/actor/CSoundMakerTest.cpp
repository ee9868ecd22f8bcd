/*
 * Checks when and from where a CSoundMaker plays its ambient wave. A test fills an RSW_SOUND
 * record, sends it to the maker as a setup message, places the player, moves the manual clock and
 * calls OnProcess. The maker finds the player through the live game mode and its world, which the
 * fixture provides. A subclass records each wave instead of playing it, so position and distances
 * can be compared. The edge point calculation is also tested on its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "world/CWorld.h"
#include "actor/CPlayer.h"
#include "actor/CSoundMaker.h"
#include "mode/CGameMode.h"
#include "resource/C3dWorldRes.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"

namespace {

// A sound maker that records the waves it starts.
class RecordingSoundMaker : public CSoundMaker {
public:
    struct Played {
        float x;
        float y;
        float z;
        int32_t farDistance;
        int32_t nearDistance;
    };
    void PlayAmbientWave(float x, float y, float z, int32_t farDistance, int32_t nearDistance) override {
        played.push_back({x, y, z, farDistance, nearDistance});
    }
    std::vector<Played> played;
};

RSW_SOUND SoundSource(const std::string& wave, int32_t width, int32_t height, float range, float cycle) {
    RSW_SOUND record;
    record.waveFileName = wave;
    record.position = {0.0f, -5.0f, 0.0f};
    record.volume = 80.0f;
    record.width = width;
    record.height = height;
    record.range = range;
    record.cycle = cycle;
    return record;
}

class SoundMakerTest : public ::testing::Test {
protected:
    // The clock is moved well past the 4000 and 2500 ms that a maker subtracts from the current
    // time for its last play time.
    SoundMakerTest() {
        m_savedMode = g_liveGameMode;
        SetLiveGameMode(&m_mode);
        m_mode.m_world = &m_world;
        m_world.CreatePlayer();
        m_clock.AdvanceMilliseconds(100000);
    }
    // The global is restored here because m_mode is destroyed right after this body.
    ~SoundMakerTest() override { SetLiveGameMode(m_savedMode); }

    void PlacePlayer(float x, float z) {
        m_world.GetPlayer()->m_pos.x = x;
        m_world.GetPlayer()->m_pos.z = z;
    }
    // This overload does not override the SetUp of the test framework, which is why the fixture is
    // prepared in its constructor. The record has to live only through the message; callers pass
    // temporaries that are gone after the statement.
    static void SetUp(CSoundMaker& maker, const RSW_SOUND& record) {
        maker.SendMsg(nullptr, CSoundMaker::kMsgSetup, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
    }

    // The services take the clock's address and the world takes the mode's, so the order of these
    // members matters.
    testkit::ManualClock m_clock;
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock}};
    CGameMode m_mode;
    CWorld m_world{&m_mode};
    CGameMode* m_savedMode = nullptr;
};

// The radius is the full diagonal of the area: 6 and 8 give 10. The cycle is in seconds and the
// period in milliseconds. The last play time is set one period back, so the first wave need not
// wait a whole period.
TEST_F(SoundMakerTest, TheSoundSourceSetsTheAreaTheRangeAndThePeriod) {
    RecordingSoundMaker maker;
    EXPECT_EQ(maker.m_lastPlayTime, m_clock.TimeGetTime() - 4000);
    SetUp(maker, SoundSource("water.wav", 6, 8, 50.0f, 2.5f));
    EXPECT_EQ(maker.m_waveName, "water.wav");
    EXPECT_FLOAT_EQ(maker.m_volume, 80.0f);
    EXPECT_FLOAT_EQ(maker.m_boxRadius, 10.0f);
    EXPECT_EQ(maker.m_period, 2500u);
    EXPECT_EQ(maker.m_lastPlayTime, m_clock.TimeGetTime() - 2500);
    EXPECT_FLOAT_EQ(maker.m_pos.y, -5.0f);
    EXPECT_TRUE(maker.OnProcess());
}

// Converting a float that does not fit the integer type is undefined in C++, so the bounds must
// apply before the conversion. Negative and NaN cycles give 0, and 1e12 seconds gives the largest
// 32-bit value.
TEST_F(SoundMakerTest, ADamagedCycleGivesABoundedPeriod) {
    RecordingSoundMaker maker;
    SetUp(maker, SoundSource("water.wav", 4, 4, 10.0f, -3.0f));
    EXPECT_EQ(maker.m_period, 0u);
    SetUp(maker, SoundSource("water.wav", 4, 4, 10.0f, NAN));
    EXPECT_EQ(maker.m_period, 0u);
    SetUp(maker, SoundSource("water.wav", 4, 4, 10.0f, 1e12f));
    EXPECT_EQ(maker.m_period, 4294967295u);
}

// More than a period must have passed since the last play: 1000 ms is not enough, 1001 ms is. The
// area reaches from -2 to 2, so with the player at x = 10 the wave comes from 2 - 10 = -8.
TEST_F(SoundMakerTest, NearThePlayerTheWavePlaysOncePerPeriodFromTheAreasEdge) {
    RecordingSoundMaker maker;
    SetUp(maker, SoundSource("water.wav", 4, 4, 60.0f, 1.0f));
    PlacePlayer(10.0f, 0.0f);
    maker.OnProcess();  // the period is over only once the clock moves on
    EXPECT_TRUE(maker.played.empty());
    m_clock.AdvanceMilliseconds(1);
    maker.OnProcess();
    ASSERT_EQ(maker.played.size(), 1u);
    // The edge point (2, 0) relative to the player.
    EXPECT_FLOAT_EQ(maker.played[0].x, -8.0f);
    // The source lies at height -5, but the wave is played at height 0.
    EXPECT_FLOAT_EQ(maker.played[0].y, 0.0f);
    EXPECT_FLOAT_EQ(maker.played[0].z, 0.0f);
    EXPECT_EQ(maker.played[0].farDistance, 60);
    EXPECT_EQ(maker.played[0].nearDistance, 10);
    m_clock.AdvanceMilliseconds(1000);
    maker.OnProcess();
    EXPECT_EQ(maker.played.size(), 1u);
    m_clock.AdvanceMilliseconds(1);
    maker.OnProcess();
    EXPECT_EQ(maker.played.size(), 2u);
}

struct SoundMakerRangeCase {
    const char* name;
    std::string wave;
    int32_t width;
    float playerX;
    float playerZ;
    bool plays;
};

// With the player at x = 87 the edge point (2, 0) is 85 away, exactly 10 + 75, and the wave plays;
// at 88 it does not. Out of range, inactive or without a wave, the maker still returns true and so
// stays alive.
TEST_F(SoundMakerTest, OnlyAWaveNearTheAreaOfAnActiveMakerPlays) {
    // Range 10, area 4 x 4 (radius about 5.66); the edge limit is 75 past
    // the range, the near limit 130 past radius and range.
    const std::vector<SoundMakerRangeCase> cases = {
        {"near", "water.wav", 4, 50.0f, 0.0f, true},
        {"on the maker's point", "water.wav", 4, 0.0f, 0.0f, true},
        {"at the edge limit", "water.wav", 4, 87.0f, 0.0f, true},
        {"past the edge limit", "water.wav", 4, 88.0f, 0.0f, false},
        {"on the negative side", "water.wav", 4, -87.0f, 0.0f, true},
        {"far away", "water.wav", 4, 500.0f, 500.0f, false},
        {"width 0", "water.wav", 0, 1.0f, 0.0f, false},
        {"no wave", "", 4, 1.0f, 0.0f, false},
    };
    for (const SoundMakerRangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSoundMaker maker;
        SetUp(maker, SoundSource(c.wave, c.width, 4, 10.0f, 0.0f));
        PlacePlayer(c.playerX, c.playerZ);
        m_clock.AdvanceMilliseconds(1);
        EXPECT_TRUE(maker.OnProcess());
        EXPECT_EQ(!maker.played.empty(), c.plays);
    }
}

TEST_F(SoundMakerTest, ACycleOfZeroPlaysInEveryFrameTheClockMoved) {
    RecordingSoundMaker maker;
    SetUp(maker, SoundSource("water.wav", 4, 4, 10.0f, 0.0f));
    PlacePlayer(5.0f, 5.0f);
    for (int frame = 0; frame < 3; ++frame) {
        m_clock.AdvanceMilliseconds(16);
        maker.OnProcess();
    }
    maker.OnProcess();  // same millisecond
    EXPECT_EQ(maker.played.size(), 3u);
}

// The second world never had a player created. The pointer is put back at the end because that
// world is a local of this test.
TEST_F(SoundMakerTest, WithoutAPlayerNothingPlays) {
    RecordingSoundMaker maker;
    SetUp(maker, SoundSource("water.wav", 4, 4, 10.0f, 0.0f));
    CGameMode emptyMode;
    CWorld emptyWorld{&emptyMode};
    m_mode.m_world = &emptyWorld;
    m_clock.AdvanceMilliseconds(10);
    EXPECT_TRUE(maker.OnProcess());
    EXPECT_TRUE(maker.played.empty());
    m_mode.m_world = &m_world;
}

struct EdgePointCase {
    const char* name;
    int32_t width;
    int32_t height;
    float towardX;
    float towardZ;
    float edgeX;
    float edgeZ;
};

// The line's slope is compared with the ratio of height to width, not with 1. For the 2 x 3 area,
// offsets 10 and 12 give slope 1.2, below 1.5, so the line leaves through the x side at (11, 20 +
// 1.2). Taking the z side would give x = 11.25, outside the area. A player on the centre has no
// direction and counts as +x.
TEST_F(SoundMakerTest, TheEdgePointIsWhereTheLineTowardThePlayerLeavesTheArea) {
    // Area centred on (10, 20).
    const std::vector<EdgePointCase> cases = {
        {"centre counts as +x", 4, 4, 10.0f, 20.0f, 12.0f, 20.0f},
        {"+x side, shallow", 4, 4, 20.0f, 25.0f, 12.0f, 21.0f},
        {"-x side, shallow", 4, 4, 0.0f, 25.0f, 8.0f, 21.0f},
        {"-x side, falling", 4, 4, 0.0f, 15.0f, 8.0f, 19.0f},
        {"+z side, steep", 4, 4, 11.0f, 30.0f, 10.2f, 22.0f},
        {"-z side, steep, -x", 4, 4, 9.0f, 10.0f, 9.8f, 18.0f},
        {"straight along +z", 4, 6, 10.0f, 40.0f, 10.0f, 23.0f},
        {"straight along -z", 4, 6, 10.0f, 0.0f, 10.0f, 17.0f},
        // Areas that are not square: the point stays on the border, on the
        // side that the line really crosses.
        {"wide area, shallow line meets the x side", 8, 4, 30.0f, 21.0f, 14.0f, 20.2f},
        {"wide area, steep line meets the z side", 8, 4, 12.0f, 30.0f, 10.4f, 22.0f},
        {"tall area, slope between 1 and the ratio 1.5", 2, 3, 20.0f, 32.0f, 11.0f, 21.2f},
        {"tall area, slope above the ratio", 2, 3, 12.0f, 24.0f, 10.75f, 21.5f},
    };
    for (const EdgePointCase& c : cases) {
        SCOPED_TRACE(c.name);
        float x = 0.0f;
        float z = 0.0f;
        CSoundMaker::GetEdgePoint(10.0f, 20.0f, c.width, c.height, c.towardX, c.towardZ, x, z);
        EXPECT_NEAR(x, c.edgeX, 1e-4f);
        EXPECT_NEAR(z, c.edgeZ, 1e-4f);
    }
}

}  // namespace
