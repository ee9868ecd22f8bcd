#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <lua.hpp>
#include <string>
#include <utility>

#include "3dlib/CPathFinder.h"
#include "world/CWorld.h"
#include "GameModeMapFixture.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "data/CSkillInfo.h"
#include "mode/CGameMode.h"
#include "resource/C3dAttr.h"
#include "script/CLuaBridge.h"
#include "support/GroundAttributeWriter.h"

namespace {

using Cell = std::pair<int32_t, int32_t>;

constexpr int32_t kGridWidth = 20;
constexpr int32_t kGridHeight = 16;
constexpr Cell kRangePlayerCell{4, 8};
// A block of cells at x = 11 and 12, y = 5 to 11, stands between the player
// and the target: the straight way east is closed.
constexpr int32_t kBlockFirstX = 11;
constexpr int32_t kBlockLastX = 12;
constexpr int32_t kBlockFirstY = 5;
constexpr int32_t kBlockLastY = 11;
constexpr Cell kTargetCell{14, 8};
// A cell walled in on every side: no walk leads there.
constexpr Cell kWalledInCell{17, 2};
constexpr int32_t kTargetId = 77;
constexpr int32_t kSkillId = 28;

bool IsBlocked(int32_t x, int32_t y) {
    const bool inBlock = x >= kBlockFirstX && x <= kBlockLastX && y >= kBlockFirstY && y <= kBlockLastY;
    const bool aroundWalledIn = std::abs(x - kWalledInCell.first) <= 1 &&
                                std::abs(y - kWalledInCell.second) <= 1 && Cell{x, y} != kWalledInCell;
    return inBlock || aroundWalledIn;
}

// The player on a map of 20 x 16 cells with the block, the path finder on
// the map's grid and the game mode as the live one.
class GameModeRangeCellsTest : public GameModeMapFixture {
protected:
    void SetUp() override {
        GroundFixture::SetUp();
        SetUpMapServices();
        testkit::GroundAttributeWriter attributes(kGridWidth, kGridHeight);
        for (int32_t y = 0; y < kGridHeight; ++y) {
            for (int32_t x = 0; x < kGridWidth; ++x) {
                if (IsBlocked(x, y)) attributes.SetCell(x, y, {0, 0, 0, 0}, 1);
            }
        }
        WriteFlatMap(kGridWidth, kGridHeight, attributes);
        LoadWorld(m_mode);
        ASSERT_NE(m_world->GetAttr(), nullptr);
        ASSERT_NE(m_world->GetPlayer(), nullptr);
        PlacePlayer(kRangePlayerCell);
        Cell playerCell;
        m_mode.WorldToCell(Player().m_pos.x, Player().m_pos.z, playerCell.first, playerCell.second);
        ASSERT_EQ(playerCell, kRangePlayerCell);
        GetPathFinder().SetAttr(m_world->GetAttr());
        m_savedMode = g_liveGameMode;
        SetLiveGameMode(&m_mode);
        m_savedAttackRange = GetClientState().m_attackRange;
        // The intents wait a while between two approach walks.
        m_clock.AdvanceMilliseconds(10'000);
    }

    void TearDown() override {
        CClientState& state = GetClientState();
        state.m_luaState = nullptr;
        state.m_attackRange = m_savedAttackRange;
        state.m_skillBundle.m_owned.clear();
        SetLiveGameMode(m_savedMode);
        GetPathFinder().SetAttr(nullptr);
        TearDownMapServices();
        CResourceCache::GetInstance().ReleaseAll();
        GroundFixture::TearDown();
    }

    CPlayer& Player() { return *m_world->GetPlayer(); }

    CGameActor* AddTarget(Cell cell) {
        auto* actor = new CGameActor();
        actor->m_id = kTargetId;
        m_mode.CellToWorld(cell.first, cell.second, actor->m_pos.x, actor->m_pos.z);
        actor->m_destCellX = cell.first;
        actor->m_destCellY = cell.second;
        m_world->AddActor(actor);
        return actor;
    }

    void PlacePlayer(Cell cell) {
        m_mode.CellToWorld(cell.first, cell.second, Player().m_pos.x, Player().m_pos.z);
    }

    Cell RangeCell(Cell from, Cell to, int32_t range) {
        float fromX = 0.0f;
        float fromZ = 0.0f;
        float toX = 0.0f;
        float toZ = 0.0f;
        m_mode.CellToWorld(from.first, from.second, fromX, fromZ);
        m_mode.CellToWorld(to.first, to.second, toX, toZ);
        Cell cell{-1, -1};
        m_mode.GetRangeCell(fromX, fromZ, toX, toZ, cell.first, cell.second, range);
        return cell;
    }

    Cell ApproachCell(Cell from, Cell to) {
        Cell cell{-1, -1};
        m_mode.GetApproachCell(from.first, from.second, to.first, to.second, cell.first, cell.second);
        return cell;
    }

    static bool IsWithin(Cell a, Cell b, int32_t n) {
        return std::abs(a.first - b.first) <= n && std::abs(a.second - b.second) <= n;
    }

    // True when the path finder finds a walk between the cells.
    static bool CanWalk(Cell from, Cell to) {
        CPathInfo path;
        return GetPathFinder().FindPath(0, from.first, from.second, 8, 8, to.first, to.second, 150, path, 14);
    }

    void GiveSkill(int32_t range) {
        CSkillInfo skill = CSkillInfo::MakeFull();
        skill.m_id = kSkillId;
        skill.m_level = 5;
        skill.m_range = range;
        GetClientState().m_skillBundle.m_owned.push_back(skill);
    }

    // The skill scripts of the client folder, loaded into a main script
    // state the way start-up loads them.
    void LoadSkillScript(const std::string& source) {
        WriteDataFile("LuaFiles514/Lua Files/SkillInfoz/SkillInfo_F.lua", source);
        m_bridge.Init();
        ASSERT_TRUE(m_bridge.LoadScript("Lua Files\\SkillInfoz\\SkillInfo_F", true, false));
        GetClientState().m_luaState = &m_bridge;
    }

    CGameMode m_mode;
    CLuaBridge m_bridge;
    CGameMode* m_savedMode = nullptr;
    int32_t m_savedAttackRange = 1;
};

TEST_F(GameModeRangeCellsTest, TheRangeCellIsTheFirstCellOfTheWalkWithinRange) {
    for (const int32_t range : {1, 2, 3}) {
        SCOPED_TRACE(range);
        const Cell cell = RangeCell(kRangePlayerCell, kTargetCell, range);
        EXPECT_TRUE(IsWithin(cell, kTargetCell, range)) << cell.first << "," << cell.second;
        EXPECT_NE(cell, kTargetCell);
        EXPECT_FALSE(IsBlocked(cell.first, cell.second)) << cell.first << "," << cell.second;
        EXPECT_TRUE(CanWalk(kRangePlayerCell, cell));
        // A walk comes at most one cell nearer per step: its first cell in
        // range is exactly `range` cells away.
        EXPECT_FALSE(IsWithin(cell, kTargetCell, range - 1)) << cell.first << "," << cell.second;
    }
    // In range already: the own cell. No walk to the target: the target's cell.
    EXPECT_EQ(RangeCell(kRangePlayerCell, {6, 8}, 2), kRangePlayerCell);
    EXPECT_EQ(RangeCell(kRangePlayerCell, {6, 8}, 1), Cell(5, 8));
    EXPECT_EQ(RangeCell(kRangePlayerCell, kWalledInCell, 1), kWalledInCell);
}

TEST_F(GameModeRangeCellsTest, TheApproachCellIsAWalkableNeighbourOfTheTarget) {
    const Cell cell = ApproachCell(kRangePlayerCell, kTargetCell);
    EXPECT_TRUE(IsWithin(cell, kTargetCell, 1)) << cell.first << "," << cell.second;
    EXPECT_NE(cell, kTargetCell);
    EXPECT_FALSE(IsBlocked(cell.first, cell.second));
    EXPECT_TRUE(CanWalk(kRangePlayerCell, cell));
    EXPECT_EQ(ApproachCell(kRangePlayerCell, {5, 9}), kRangePlayerCell);
    EXPECT_EQ(ApproachCell(kRangePlayerCell, {4, 11}), Cell(4, 10));
    EXPECT_EQ(ApproachCell(kRangePlayerCell, kWalledInCell), kWalledInCell);
}

// The player attacks a target from range: it walks to a cell in range that
// the path finder reaches around the block, and attacks once it stands there.
TEST_F(GameModeRangeCellsTest, AnAttackFromRangeWalksToACellInRangeAndAttacksFromThere) {
    GetClientState().m_attackRange = 2;
    AddTarget(kTargetCell);
    Player().SendMsg(nullptr, CPlayer::kMsgAttackActor, kTargetId, 0, 0, 0);
    Player().OnProcess();
    const Cell approach{Player().m_approachCellX, Player().m_approachCellY};
    EXPECT_TRUE(IsWithin(approach, kTargetCell, 2)) << approach.first << "," << approach.second;
    EXPECT_NE(approach, kTargetCell);
    EXPECT_FALSE(IsBlocked(approach.first, approach.second));
    EXPECT_TRUE(CanWalk(kRangePlayerCell, approach));
    EXPECT_EQ(Player().m_requestCount, 0);

    PlacePlayer(approach);
    m_clock.AdvanceMilliseconds(2000);
    Player().OnProcess();
    EXPECT_EQ(Player().m_requestCount, 1) << "the attack is asked for from the range cell";
    EXPECT_EQ(Player().m_intent, CPlayer::kIntentAttack);
}

// The skill script adds to the range the server sent, from the skill, the
// level and the player's attack range it is given.
constexpr const char* kSkillRangeScript =
    "asked = {}\n"
    "function GetSkillAttackRange(skill, level, attackRange)\n"
    "  asked = {skill, level, attackRange}\n"
    "  if skill == 28 then return level - 1, 0 end\n"
    "  return 0, 0\n"
    "end\n";

TEST_F(GameModeRangeCellsTest, ASkillsRangeIsTheServersRangePlusTheScriptsAnswer) {
    GiveSkill(1);
    EXPECT_EQ(m_mode.GetSkillAttackRange(kSkillId, 5), 1) << "without the script, the server's range";
    LoadSkillScript(kSkillRangeScript);
    GetClientState().m_attackRange = 3;
    EXPECT_EQ(m_mode.GetSkillAttackRange(kSkillId, 5), 5);
    // The script was given the skill, the level and the attack range.
    const std::array<int32_t, 3> expectedArguments{kSkillId, 5, 3};
    lua_State* lua = m_bridge.GetState();
    lua_getglobal(lua, "asked");
    for (int index = 1; index <= 3; ++index) {
        lua_rawgeti(lua, -1, index);
        EXPECT_EQ(lua_tointeger(lua, -1), expectedArguments[index - 1]) << index;
        lua_pop(lua, 1);
    }
    lua_pop(lua, 1);
    EXPECT_EQ(m_mode.GetSkillAttackRange(kSkillId, 2), 2);
    EXPECT_EQ(m_mode.GetSkillAttackRange(10000, 1), 5) << "the fixed range";
    EXPECT_EQ(m_mode.GetSkillAttackRange(29, 5), 0) << "a skill the player lacks";
}

// A skill on a target five cells away: the script's range lets the player
// cast from where it stands; without the script it walks to a range cell.
TEST_F(GameModeRangeCellsTest, ASkillOnAnActorCastsFromTheScriptsRange) {
    GiveSkill(1);
    AddTarget({9, 8});
    Player().SendMsg(nullptr, CPlayer::kMsgSkillOnActor, kTargetId, kSkillId, 0, 0);
    Player().SendMsg(nullptr, CPlayer::kMsgSetSkillLevel, 5, 0, 0, 0);
    Player().OnProcess();
    EXPECT_EQ(Player().m_intent, CPlayer::kIntentSkillOnActor) << "range 1: the player walks";
    EXPECT_EQ(Cell(Player().m_approachCellX, Player().m_approachCellY), Cell(8, 8));

    LoadSkillScript(kSkillRangeScript);
    Player().SendMsg(nullptr, CPlayer::kMsgSkillOnActor, kTargetId, kSkillId, 0, 0);
    Player().SendMsg(nullptr, CPlayer::kMsgSetSkillLevel, 5, 0, 0, 0);
    Player().OnProcess();
    EXPECT_EQ(Player().m_intent, CPlayer::kIntentNone) << "range 5: cast at once";
}

}  // namespace
