/*
 * Enters a map with a real CGameMode and checks two things it puts into the world: the mouse
 * marker held in m_mousePointer, and the corpse MakeCorpse returns. The fixture names the map in
 * the shared client state first, then each test runs OnInit, inspects the world's object list and
 * ends with OnExit. The mode keeps a plain pointer to an object the world lists, so the tests
 * compare the two after entry and after a warp.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "world/CWorld.h"
#include "GameModeHarness.h"
#include "actor/CCorpse.h"
#include "actor/CMousePointer.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"

namespace {

using gamemodetest::kFirstWorld;

// Compares addresses without reading through object.
bool WorldListsObject(const CWorld& world, const CGameObject* object) {
    const auto& objects = world.GetObjects();
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

class GameModeMousePointerTest : public gamemodetest::GameModeFixture {
protected:
    GameModeMousePointerTest() {
        CClientState& state = GetClientState();
        state.m_curMapName = "sample";
        state.SetEnterPosition(18, 23, 2);
    }
};

TEST_F(GameModeMousePointerTest, MapEntryPutsAHiddenMarkerInTheWorldAndLeavingForgetsIt) {
    CGameMode mode;
    EXPECT_EQ(mode.m_mousePointer, nullptr);
    mode.OnInit(kFirstWorld);
    ASSERT_TRUE(mode.IsMapLoaded());
    ASSERT_NE(mode.m_mousePointer, nullptr);
    EXPECT_TRUE(WorldListsObject(*mode.m_world, mode.m_mousePointer));
    EXPECT_EQ(mode.m_mousePointer->m_visible, 0);

    mode.OnExit();
    EXPECT_EQ(mode.m_mousePointer, nullptr);
}

TEST_F(GameModeMousePointerTest, AWarpInsideTheMapReplacesTheMarkerTheClearedWorldDeleted) {
    CGameMode mode;
    mode.OnInit(kFirstWorld);
    ASSERT_NE(mode.m_mousePointer, nullptr);
    mode.ResetWorldForWarp();
    // The marker the mode holds is the one the world lists now, so a show
    // message after the warp reaches a live object.
    ASSERT_NE(mode.m_mousePointer, nullptr);
    EXPECT_TRUE(WorldListsObject(*mode.m_world, mode.m_mousePointer));
    // The message carries the address of this array as an integer, so the array must outlive the
    // SendMsg call.
    const float point[2] = {1.0f, 2.0f};
    mode.m_mousePointer->SendMsg(nullptr, CMousePointer::kMsgShowAt, reinterpret_cast<intptr_t>(point), 0, 0,
                                 0);
    EXPECT_EQ(mode.m_mousePointer->m_visible, 1);
    mode.OnExit();
}

TEST_F(GameModeMousePointerTest, MakeCorpseAddsACorpseWithTheDeadActorsLook) {
    CGameMode mode;
    EXPECT_EQ(mode.MakeCorpse(1.0f, 2.0f, 3.0f, "a.act", "a.spr", 32, 4, 90.0f), nullptr);  // no world yet
    mode.OnInit(kFirstWorld);
    CRenderObject* corpse = mode.MakeCorpse(1.0f, 2.0f, 3.0f, "missing.act", "missing.spr", 32, 4, 90.0f);
    // The cast gives null for a null result as well as for another type, so one check covers both.
    ASSERT_NE(dynamic_cast<CCorpse*>(corpse), nullptr);
    EXPECT_TRUE(WorldListsObject(*mode.m_world, corpse));
    EXPECT_FLOAT_EQ(corpse->m_pos.x, 1.0f);
    EXPECT_FLOAT_EQ(corpse->m_pos.y, 2.0f);
    EXPECT_FLOAT_EQ(corpse->m_pos.z, 3.0f);
    // The one action argument, 32, lands in both the base and the current action.
    EXPECT_EQ(corpse->m_baseAction, 32);
    EXPECT_EQ(corpse->m_curAction, 32);
    EXPECT_EQ(corpse->m_curFrame, 4);
    EXPECT_FLOAT_EQ(corpse->m_rotation, 90.0f);
    EXPECT_EQ(corpse->m_visible, 1);
    EXPECT_EQ(corpse->m_lyingDepth, 1);
    mode.OnExit();
}

}  // namespace
