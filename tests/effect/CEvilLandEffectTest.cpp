/*
 * Checks how the evil land effect lays a square block of textured cells on a flat 20 x 20 map. The
 * fixture builds the map, the mode and the particle pool. The tests then drive an effect by hand
 * through Init, Process, Render and Release, or let the effect manager launch and run it. What was
 * drawn is read from the length of the renderer's RL_MT_PARTICLE list, a global that has to be
 * emptied between two counted renders.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../mode/GameModeMapFixture.h"
#include "3dlib/C3dGround15.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "world/CView.h"
#include "app/CClientState.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CEffectMgr.h"
#include "effect/CEvilLandEffect.h"
#include "effect/CMultiTexParticle.h"
#include "mode/CGameMode.h"

namespace {

// Evil land on a flat 20 x 20 cell map seen through an identity view.
class EvilLandTest : public GameModeMapFixture {
protected:
    void SetUp() override {
        GameModeMapFixture::SetUp();
        ResetClientStateForTests();
        GetClientState().m_isEffectOn = 1;
        SetUpMapServices();
        ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
        WriteFlatMap(20, 20);
        LoadWorld(m_mode);
        // The mode keeps a raw pointer to a fixture member. m_view is declared after m_mode and so
        // is destroyed first, which is why TearDown sets the pointer back to null.
        m_mode.m_view = &m_view;
        SetLiveGameMode(&m_mode);
    }
    void TearDown() override {
        // The renderer outlives the test, so entries left in its lists would be added to the next
        // count.
        g_renderer->ClearRenderLists();
        SetLiveGameMode(nullptr);
        m_mode.m_view = nullptr;
        TearDownMapServices();
        CEffectMemoryMgr::DestroyInstance();
        ResetClientStateForTests();
        GameModeMapFixture::TearDown();
    }

    // The world centre of a cell, on the ground.
    C3dVector CellCentre(int32_t cellX, int32_t cellY) const {
        float x = 0.0f;
        float z = 0.0f;
        m_mode.CellToWorld(cellX, cellY, x, z);
        return {x, 0.0f, z};
    }
    static size_t DrawnCells() { return g_renderer->GetListSize(RL_MT_PARTICLE); }

    CGameMode m_mode;
    CView m_view;
};

// A side of n reaches from cell - n / 2 over n cells: 4 / 2 = 2 gives -2 to 1 around cell 0.
// GetCells counts the whole block, while the map's edge tells only in what Render draws. For side
// 4 at (0, 19), x 0 and 1 and y 17 to 19 lie inside: 2 x 3 = 6 of 16 cells.
TEST_F(EvilLandTest, BlockIsCentredOnTheEffectsCellWithTheIntegerHalf) {
    struct Case {
        const char* name;
        int32_t cellX;
        int32_t cellY;
        int32_t param;
        size_t cells;
        size_t drawn;
    };
    // The map has cells 0 to 19: a block reaching past its edge draws only its cells inside.
    const std::vector<Case> cases = {
        {"3 in the middle", 10, 10, 3, 9, 9},
        {"3 at the corner: -1 to 1", 0, 0, 3, 9, 4},
        {"4 at the corner: -2 to 1", 0, 0, 4, 16, 4},
        {"4 at the far corner: 17 to 20", 19, 19, 4, 16, 9},
        {"4 at a mixed corner: x -2 to 1, y 17 to 20", 0, 19, 4, 16, 6},
        {"no parameter", 10, 10, -1, 0, 0},
        {"side 0", 10, 10, 0, 0, 0},
        {"a hostile side is cut to 40", 10, 10, 1000000, 1600, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEvilLandEffect land;
        land.m_pos = CellCentre(c.cellX, c.cellY);
        land.m_param = c.param;
        land.Init();
        EXPECT_EQ(land.GetCells().size(), c.cells);
        land.Render();
        EXPECT_EQ(DrawnCells(), c.drawn);
        // Without this the next case would count this case's cells too.
        g_renderer->ClearRenderLists();
        land.Release();
    }
}

TEST_F(EvilLandTest, EachCellShowsItsShareOfBothTexturesAndTheGroundScrolls) {
    CEvilLandEffect land;
    land.m_pos = CellCentre(10, 15);
    land.m_param = 3;
    land.Init();
    ASSERT_EQ(land.GetCells().size(), 9u);
    // Row by row: cell k is row k / 3, column k % 3.
    const CMultiTexParticle& middleRight = *land.GetCells()[5];
    // Cell 5 of a block of side 3: 5 / 3 = row 1 in subIndex, 5 % 3 = column 2 in index.
    EXPECT_EQ(middleRight.subIndex, 1);
    EXPECT_EQ(middleRight.index, 2);
    EXPECT_EQ(middleRight.renderFlags, -1);
    ASSERT_NE(middleRight.texture1, nullptr);
    ASSERT_NE(middleRight.texture2, nullptr);
    EXPECT_EQ(std::string(middleRight.texture1->GetName()), "effect\\EVILLAND\\demonground.tga");
    EXPECT_EQ(std::string(middleRight.texture2->GetName()),
              "effect\\EVILLAND\\demonground_alpha_translucent.tga");
    // The stand-in textures are used whole (1 x 1 of 1 x 1): a third per cell.
    const float third = 1.0f / 3.0f;
    // The corners run top left, top right, bottom left, bottom right, so u goes from 2/3 to 1 and
    // v from 1/3 to 2/3.
    const CMultiTexParticle::CornerUV expected = {
        {{2 * third, third}, {3 * third, third}, {2 * third, 2 * third}, {3 * third, 2 * third}}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(middleRight.uv1[i][0], expected[i][0]);
        EXPECT_FLOAT_EQ(middleRight.uv1[i][1], expected[i][1]);
        EXPECT_FLOAT_EQ(middleRight.uv2[i][0], expected[i][0]);
        EXPECT_FLOAT_EQ(middleRight.uv2[i][1], expected[i][1]);
    }

    for (int32_t frame = 0; frame < 10; ++frame) land.Process();
    land.Render();
    ASSERT_EQ(DrawnCells(), 9u);
    // The cell of row 1, column 2 lies on map cell (10 - 1 + 2, 15 - 1 + 1).
    C3dVector corners[4];
    ASSERT_TRUE(m_world->GetGround()->GetCellQuad(11, 15, corners));
    // Half the screen height over the tangent of 7.5 degrees, about 1823 pixels per unit of x / z.
    // The added 320 and 240 move the result to the screen centre.
    const float projection = 240.0f / std::tan(0.13089966773986816f);
    for (size_t i = 0; i < 4; ++i) {
        const TLVERTEX2& vertex = middleRight.multiPrim.vertices[i];
        // The projection below divides by z, so the corner has to lie in front of the view.
        ASSERT_GT(corners[i].z, 0.0f);
        EXPECT_NEAR(vertex.x, corners[i].x / corners[i].z * projection + 320.0f, 0.01f);
        EXPECT_NEAR(vertex.y, corners[i].y / corners[i].z * projection + 240.0f, 0.01f);
        // The dark texture slid by 0.001 a frame under the fixed mask.
        EXPECT_NEAR(vertex.tu, expected[i][0], 1e-6f);
        // Ten Process calls at 0.001 each add 0.01 to v of the first texture.
        EXPECT_NEAR(vertex.tv, expected[i][1] + 0.01f, 1e-6f);
        EXPECT_NEAR(vertex.tv2, expected[i][1], 1e-6f);
    }
    land.Release();
}

// The seventh number passed to LaunchEffect, 3, ends up as the side of the block. No Process runs
// between the move and the second RenderAll, so the cells have to be placed from m_pos while
// rendering. At cell (0, 2) the block covers x -1 to 1 and y 1 to 3, which leaves 2 x 3 = 6 cells
// on the map.
TEST_F(EvilLandTest, LaunchedWithARangeParameterItFollowsTheEffectsCell) {
    CEffectMgr& manager = *CEffectMgr::GetInstance();
    const C3dVector centre = CellCentre(2, 2);
    CEffect* launched =
        manager.LaunchEffect(CEffectMgr::kNoOwner, 1555, centre.x, centre.y, centre.z, 0, 3, false);
    auto* land = dynamic_cast<CEvilLandEffect*>(launched);
    ASSERT_NE(land, nullptr);
    EXPECT_EQ(land->GetSide(), 3);
    manager.ProcessAll();
    EXPECT_FLOAT_EQ(land->GetCells()[0]->uvScroll[1], 0.001f);
    manager.RenderAll();
    EXPECT_EQ(DrawnCells(), 9u);
    g_renderer->ClearRenderLists();
    // Moved to cell (0, 2): the block's first column falls off the map.
    land->m_pos = CellCentre(0, 2);
    manager.RenderAll();
    EXPECT_EQ(DrawnCells(), 6u);
}

}  // namespace
