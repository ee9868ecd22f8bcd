#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "../mode/GameModeMapFixture.h"
#include "world/CWorld.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CCellRangeEffect.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CEffectMgr.h"
#include "effect/CParticle.h"
#include "effect/CSkill.h"
#include "mode/CGameMode.h"
#include "resource/C3dAttr.h"
#include "support/GroundAttributeWriter.h"

namespace {

constexpr int32_t kCellRangeGroundPlayerId = 2100;
constexpr int32_t kCellRangeGroundUnitId = 710;
constexpr int32_t kCellRangeGroundMapSize = 20;

// A 20 x 20 map whose ground rises by one unit for every five world units
// eastwards: cell x has the corner heights -x on its west
// side and -(x + 1) on its east side (y grows downwards), so the ground
// height at world x is -(50 + x) / 5.
class CellRangeGroundTest : public GameModeMapFixture {
protected:
    void SetUp() override {
        GroundFixture::SetUp();
        ResetClientStateForTests();
        GetClientState().m_aid = kCellRangeGroundPlayerId;
        SetUpMapServices();
        ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
        testkit::GroundAttributeWriter slope(kCellRangeGroundMapSize, kCellRangeGroundMapSize);
        for (int32_t y = 0; y < kCellRangeGroundMapSize; ++y) {
            for (int32_t x = 0; x < kCellRangeGroundMapSize; ++x) {
                const auto west = static_cast<float>(-x);
                const auto east = static_cast<float>(-(x + 1));
                slope.SetCell(x, y, {west, east, west, east}, 0);
            }
        }
        WriteFlatMap(kCellRangeGroundMapSize, kCellRangeGroundMapSize, slope);
        LoadWorld(m_mode);
        SetLiveGameMode(&m_mode);
        if (m_world->GetPlayer() == nullptr) m_world->CreatePlayer();
        m_world->GetPlayer()->m_id = kCellRangeGroundPlayerId;
    }
    void TearDown() override {
        SetLiveGameMode(nullptr);
        TearDownMapServices();
        CEffectMemoryMgr::DestroyInstance();
        ResetClientStateForTests();
        CResourceCache::GetInstance().ReleaseAll();
        GroundFixture::TearDown();
    }

    static float GroundAt(float worldX) { return -(50.0f + worldX) / 5.0f; }

    CGameMode m_mode;
};

TEST_F(CellRangeGroundTest, AUnitOfType252ShowsItsCellsAndEachMarkerStandsOnItsOwnGround) {
    SKILL_UNIT_RECORD record;
    record.unitId = kCellRangeGroundUnitId;
    record.creatorId = kCellRangeGroundPlayerId;
    record.type = 252;
    record.cellX = 10;
    record.cellY = 9;
    record.range = 1;
    auto* unit = new CSkill;
    m_world->AddSkill(unit);
    unit->SendMsg(nullptr, CSkill::kMsgUnitRecord, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
    unit->OnProcess();

    CEffectMgr& manager = *CEffectMgr::GetInstance();
    auto* cells = dynamic_cast<CCellRangeEffect*>(manager.FindEffect(kCellRangeGroundUnitId, 1007));
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(cells->GetMarkers().size(), 9u);
    manager.ProcessAll();

    std::set<float> heights;
    for (const CParticle* marker : cells->GetMarkers()) {
        const float x = unit->m_pos.x + 5.0f * static_cast<float>(marker->index);
        const float z = unit->m_pos.z + 5.0f * static_cast<float>(marker->subIndex);
        EXPECT_FLOAT_EQ(marker->pos.x, x);
        EXPECT_FLOAT_EQ(marker->pos.z, z);
        // 1.2 above the ground of its own cell.
        EXPECT_NEAR(marker->pos.y, GroundAt(x) - 1.2f, 1e-4f);
        heights.insert(marker->pos.y);
    }
    // Three columns on the slope, three heights.
    EXPECT_EQ(heights.size(), 3u);

    // The markers go with the unit.
    ASSERT_TRUE(m_world->RemoveSkill(kCellRangeGroundUnitId));
    manager.ProcessAll();
    EXPECT_FALSE(manager.HasEffect(kCellRangeGroundUnitId, 1007));
}

}  // namespace
