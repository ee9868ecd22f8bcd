/*
 * Checks which cells the game mode accepts as a move target and how it replaces one it rejects.
 * The fixture writes a small flat map with blocked cells, loads it as the world and gives its
 * attributes to the path finder, so both answers rest on real path searches from the player's
 * cell.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>

#include "3dlib/CPathFinder.h"
#include "world/CWorld.h"
#include "GameModeMapFixture.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CEffectMgr.h"
#include "framework/CSoundMgr.h"
#include "mode/CGameMode.h"
#include "resource/C3dAttr.h"
#include "resource/C3dWorldRes.h"
#include "resource/CGndRes.h"
#include "support/GroundAttributeWriter.h"
#include "support/WorldFileWriter.h"

namespace {

constexpr int32_t kUnitMovesGridWidth = 20;
constexpr int32_t kUnitMovesGridHeight = 16;
constexpr int32_t kUnitMovesPlayerX = 10;
constexpr int32_t kUnitMovesPlayerY = 8;
// A wall of blocked cells along x = 14 cuts the map's east part off.
constexpr int32_t kUnitMovesWallX = 14;

// A map of 20 x 16 cells with the player at (10, 8), a blocked cell at
// (5, 5) and the wall.
class GameModeUnitMovesTest : public GameModeMapFixture {
protected:
    // The order matters: the start cell and the map files must be in place before the world loads,
    // and the path finder can take the attributes only after that.
    void SetUp() override {
        GroundFixture::SetUp();
        SetUpMapServices();
        GetClientState().m_playerStartCellX = kUnitMovesPlayerX;
        GetClientState().m_playerStartCellY = kUnitMovesPlayerY;
        testkit::GroundAttributeWriter attributes(kUnitMovesGridWidth, kUnitMovesGridHeight);
        attributes.SetCell(5, 5, {0, 0, 0, 0}, 1);
        for (int32_t y = 0; y < kUnitMovesGridHeight; ++y)
            attributes.SetCell(kUnitMovesWallX, y, {0, 0, 0, 0}, 1);
        WriteFlatMap(kUnitMovesGridWidth, kUnitMovesGridHeight, attributes);
        LoadWorld(m_mode);
        ASSERT_NE(m_world->GetAttr(), nullptr);
        GetPathFinder().SetAttr(m_world->GetAttr());
    }

    void TearDown() override {
        // Done first, so the path finder no longer refers to the attributes when the resource
        // cache is released below.
        GetPathFinder().SetAttr(nullptr);
        TearDownMapServices();
        GetClientState().m_playerStartCellX = 0;
        GetClientState().m_playerStartCellY = 0;
        CResourceCache::GetInstance().ReleaseAll();
        GroundFixture::TearDown();
    }

    CGameMode m_mode;
};

TEST_F(GameModeUnitMovesTest, AValidMoveCellIsAReachableWalkableCellOtherThanThePlayers) {
    int32_t playerX = 0;
    int32_t playerY = 0;
    m_mode.WorldToCell(m_world->GetPlayer()->m_pos.x, m_world->GetPlayer()->m_pos.z, playerX, playerY);
    ASSERT_EQ(std::make_pair(playerX, playerY), std::make_pair(kUnitMovesPlayerX, kUnitMovesPlayerY));
    const struct {
        int32_t x;
        int32_t y;
        bool valid;
    } cases[] = {
        {12, 8, true}, {10, 8, false}, {5, 5, false}, {-1, 3, false}, {20, 3, false}, {16, 8, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(m_mode.IsValidMoveCell(c.x, c.y), c.valid);
    }
}

// AdjustMoveCell changes x and y in place. From (16, 8) it passes 15, still cut off, and the wall
// at 14, and stops at 13.
TEST_F(GameModeUnitMovesTest, AnUnreachableCellIsReplacedByTheFirstGoodCellTowardThePlayer) {
    int32_t x = 16;
    int32_t y = 8;
    EXPECT_TRUE(m_mode.AdjustMoveCell(x, y));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(13, 8));
    x = 5;
    y = 5;
    EXPECT_TRUE(m_mode.AdjustMoveCell(x, y));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(6, 5));
    x = kUnitMovesPlayerX;
    y = kUnitMovesPlayerY;
    // The player's own cell has no cell further toward the player to fall back on, so the call
    // reports failure.
    EXPECT_FALSE(m_mode.AdjustMoveCell(x, y));
}

}  // namespace
