/*
 * Feeds hand-built skill-area warning packets to the game mode and checks the ground squares they
 * leave behind. A packet goes straight to the handler, which asks the Lua function GetSkillScale
 * for the size of the area and hangs a warning effect on the casting actor. The tests then look
 * that effect up by caster and read its squares and end time. Fixture members are lent to global
 * state (the live mode, the Lua bridge), so teardown has to take them back before the fixture
 * dies. Time comes from a clock that moves only when a test advances it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <lua.hpp>
#include <vector>

#include "world/CWorld.h"
#include "GameModeMapFixture.h"
#include "PacketHandlerTestSupport.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CEffectMgr.h"
#include "effect/CParticle.h"
#include "effect/CWarningPlaneEffect.h"
#include "mode/CGameMode.h"
#include "script/CLuaBridge.h"

namespace {

constexpr int32_t kWarningAreaCaster = 5005;
constexpr uint16_t kWarningAreaSkill = 2222;

// The skill-area warning packet: actor, skill, scale argument, centre cell and duration.
std::vector<uint8_t> WarningAreaPacket(int32_t actorId, uint16_t skillId, int16_t scale, uint16_t cellX,
                                       uint16_t cellY, uint32_t duration) {
    // 2 + 4 + 2 + 2 + 2 + 2 + 4 bytes; this total is also the default length in Handle.
    std::vector<uint8_t> bytes(18, 0);
    auto put = [&bytes](size_t offset, uint32_t value, size_t size) {
        // Little-endian, low byte first: 0x0A41 becomes 41 0A.
        for (size_t k = 0; k < size; ++k) bytes[offset + k] = static_cast<uint8_t>(value >> (8 * k));
    };
    put(0, 0x0A41, 2);
    put(2, static_cast<uint32_t>(actorId), 4);
    put(6, skillId, 2);
    put(8, static_cast<uint16_t>(scale), 2);
    put(10, cellX, 2);
    put(12, cellY, 2);
    put(14, duration, 4);
    return bytes;
}

// A caster on a flat 20 x 20 map, the effect manager and pools, and a
// script whose GetSkillScale gives 3 x 2 cells for skill 2222 (50000 x 1 with
// the scale argument 10) and fails for any other skill.
class GameModeWarningAreaTest : public GameModeMapFixture {
protected:
    void SetUp() override {
        GameModeMapFixture::SetUp();
        SetUpMapServices();
        ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
        WriteFlatMap(20, 20);
        LoadWorld(m_mode);
        SetLiveGameMode(&m_mode);
        m_caster = new CGameActor;
        m_caster->m_id = kWarningAreaCaster;
        m_world->AddActor(m_caster);
        m_lua.Init();
        // luaL_dostring gives 0 on success, so a typing error in the script stops the set-up here
        // instead of looking like a failed skill later.
        ASSERT_EQ(
            luaL_dostring(m_lua.GetState(),
                          "function GetSkillScale(id, scale)\n"
                          "  if id == 2222 then if scale == 10 then return 50000, 1 end return 3, 2 end\n"
                          "  error('unknown skill')\n"
                          "end\n"),
            0);
        // The client state only borrows the bridge, which is a member of this fixture.
        GetClientState().m_luaState = &m_lua;
    }
    void TearDown() override {
        // Both globals point at fixture members, so they are cleared before anything is taken
        // down.
        GetClientState().m_luaState = nullptr;
        SetLiveGameMode(nullptr);
        TearDownMapServices();
        CEffectMemoryMgr::DestroyInstance();
        GameModeMapFixture::TearDown();
    }
    // The length is passed apart from the bytes, so a test can claim fewer than the vector holds.
    void Handle(const std::vector<uint8_t>& packet, int32_t length = 18) {
        packethandlertest::CallPacketHandler(m_mode, packet, length);
    }
    CWarningPlaneEffect* Warning() const {
        return dynamic_cast<CWarningPlaneEffect*>(
            CEffectMgr::GetInstance()->FindEffect(kWarningAreaCaster, CWarningPlaneEffect::kEffectId));
    }

    CGameMode m_mode;
    CGameActor* m_caster = nullptr;
    CLuaBridge m_lua;
};

TEST_F(GameModeWarningAreaTest, MarksEveryCellOfTheAreaCentredOnTheGivenCellUntilTheEndTime) {
    const uint32_t now = m_clock.TimeGetTime();
    Handle(WarningAreaPacket(kWarningAreaCaster, kWarningAreaSkill, 1, 10, 10, 3000));
    CWarningPlaneEffect* warning = Warning();
    ASSERT_NE(warning, nullptr);
    // Exact equality works because the clock stands still while the packet is handled.
    EXPECT_EQ(warning->GetEndTime(), now + 3000);
    // 3 x 2 cells from (10 - 1, 10 - 1): x 9 to 11 outside, y 9 to 10 inside.
    const std::vector<std::pair<int32_t, int32_t>> cells = {{9, 9},   {9, 10}, {10, 9},
                                                            {10, 10}, {11, 9}, {11, 10}};
    // A side of 2 has no middle cell: it covers 9 and 10, leaning to the low side of 10, while the
    // side of 3 covers 9 to 11. The squares are compared by index, so their order counts too.
    ASSERT_EQ(warning->GetQuads().size(), cells.size());
    for (size_t k = 0; k < cells.size(); ++k) {
        float x = 0.0f;
        float z = 0.0f;
        m_mode.CellToWorld(cells[k].first, cells[k].second, x, z);
        const C3dVector& pos = warning->GetQuads()[k]->pos;
        EXPECT_FLOAT_EQ(pos.x, x) << k;
        EXPECT_FLOAT_EQ(pos.z, z) << k;
        EXPECT_FLOAT_EQ(pos.y, m_world->GetAttr()->GetHeight(x, z)) << k;
    }

    // The effect ends once the timer passes the end time.
    CEffectMgr& effects = *CEffectMgr::GetInstance();
    // Now exactly at the end time, where the warning must still be there; the single millisecond
    // added further down takes it past the end.
    m_clock.AdvanceMilliseconds(3000);
    effects.ProcessAll();
    effects.FlushDeletes();
    EXPECT_NE(Warning(), nullptr);
    m_clock.AdvanceMilliseconds(1);
    effects.ProcessAll();
    effects.FlushDeletes();
    EXPECT_EQ(Warning(), nullptr);
}

TEST_F(GameModeWarningAreaTest, UnknownCastersFailedScriptsAndShortPacketsMarkNothing) {
    // Actor 5006 was never added to the world.
    Handle(WarningAreaPacket(kWarningAreaCaster + 1, kWarningAreaSkill, 1, 10, 10, 3000));
    Handle(WarningAreaPacket(kWarningAreaCaster, 1, 1, 10, 10, 3000));  // the script raises an error
    Handle(WarningAreaPacket(kWarningAreaCaster, kWarningAreaSkill, 1, 10, 10, 3000), 17);
    EXPECT_EQ(Warning(), nullptr);
    // Warning() looks only under caster 5005; the total also catches an effect made for another
    // actor.
    EXPECT_EQ(CEffectMgr::GetInstance()->GetLiveEffectCount(), 0u);
}

TEST_F(GameModeWarningAreaTest, AnAreaWiderThanASkillReachesIsCut) {
    // The script answers 50000 x 1 cells: the row is cut to 41 squares.
    Handle(WarningAreaPacket(kWarningAreaCaster, kWarningAreaSkill, 10, 10, 10, 3000));
    ASSERT_NE(Warning(), nullptr);
    // 41 is more than the map's 20 columns, so squares beyond the map's edge are counted as well.
    EXPECT_EQ(Warning()->GetQuads().size(), 41u);
}

}  // namespace
