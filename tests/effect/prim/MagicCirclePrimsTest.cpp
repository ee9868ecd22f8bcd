#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "../../mode/GameModeMapFixture.h"
#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "world/CWorld.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "resource/CBitmapRes.h"
#include "support/ImageWriter.h"

namespace {

// One quad the ground drew: the cell whose centre it covers, its colour,
// texture and the texture coordinates of its corners.
struct MagicCircleCell {
    std::pair<int32_t, int32_t> cell{-1, -1};
    uint32_t colour = 0;
    std::string texture;
    float u[4] = {};
    float v[4] = {};
};

}  // namespace

// A magic circle launched by an effect on the player, who stands on cell
// (10, 9) of a live game mode's flat map of 20 x 20 cells seen from
// straight above: the ground draws the circle's cells.
class MagicCirclePrimsTest : public GameModeMapFixture {
protected:
    static constexpr int32_t kMagicCirclePlayerAid = 4300;

    void SetUp() override {
        GroundFixture::SetUp();
        static CBitmapRes bitmapType;
        CResourceCache::GetInstance().RegisterType("tga", "texture\\", &bitmapType);
        ResetClientStateForTests();
        GetClientState().m_aid = kMagicCirclePlayerAid;
        GetClientState().m_isEffectOn = 1;
        SetUpMapServices();
        const std::vector<uint8_t> marker =
            testkit::WriteTga(16, 16, std::vector<uint32_t>(256, 0xFFFFFFFF), 32, false);
        WriteDataFile("texture/effect/magic_target.tga", std::string(marker.begin(), marker.end()));
        WriteFlatMap(20, 20);
        LoadWorld(m_mode);
        SetLiveGameMode(&m_mode);
        if (m_world->GetPlayer() == nullptr) m_world->CreatePlayer();
        m_world->GetPlayer()->m_id = kMagicCirclePlayerAid;
    }
    void TearDown() override {
        SetLiveGameMode(nullptr);
        TearDownMapServices();
        ResetClientStateForTests();
        CResourceCache::GetInstance().ReleaseAll();
        GroundFixture::TearDown();
    }

    // The circle of an effect launched on the player standing on cell (cellX, cellY).
    CEffectPrim* LaunchCircle(int32_t cellX, int32_t cellY) {
        float x = 0.0f;
        float z = 0.0f;
        m_mode.CellToWorld(cellX, cellY, x, z);
        m_world->GetPlayer()->m_pos = C3dVector{x, 0.0f, z};
        CMorEffect* effect = m_world->GetPlayer()->LaunchEffect(54, 0.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_NE(effect, nullptr);
        if (effect == nullptr) return nullptr;
        effect->m_duration = 100000;
        CEffectPrim* prim = effect->LaunchPrim(112, 0.0f, 0.0f, 0.0f);
        EXPECT_NE(prim, nullptr);
        if (prim != nullptr) prim->m_lifeTime = 1000;
        return prim;
    }

    // The quads of the translucent list, each matched to the cell of the
    // block around (cellX, cellY) whose centre lies under the quad's centre.
    std::vector<MagicCircleCell> DrawnCells(int32_t cellX, int32_t cellY) {
        std::vector<MagicCircleCell> drawn;
        for (size_t e = 0; e < ListSize(RL_ALPHA); ++e) {
            const RPRIM* quad = g_renderer->GetListEntry(RL_ALPHA, e);
            MagicCircleCell cell;
            float centreX = 0.0f;
            float centreY = 0.0f;
            for (int32_t k = 0; k < 4; ++k) {
                centreX += quad->vertices[k].x / 4.0f;
                centreY += quad->vertices[k].y / 4.0f;
                cell.u[k] = quad->vertices[k].tu;
                cell.v[k] = quad->vertices[k].tv;
            }
            cell.colour = quad->vertices[0].diffuse;
            cell.texture = quad->texture != nullptr && quad->texture->GetName() != nullptr
                               ? quad->texture->GetName()
                               : "";
            for (int32_t y = cellY - 4; y <= cellY + 4; ++y) {
                for (int32_t x = cellX - 4; x <= cellX + 4; ++x) {
                    float worldX = 0.0f;
                    float worldZ = 0.0f;
                    m_mode.CellToWorld(x, y, worldX, worldZ);
                    TLVERTEX centre;
                    g_renderer->ProjectVertex(C3dVector(worldX, 0.0f, worldZ), TopView(), centre);
                    if (std::abs(centre.x - centreX) < 0.01f && std::abs(centre.y - centreY) < 0.01f)
                        cell.cell = {x, y};
                }
            }
            drawn.push_back(cell);
        }
        g_renderer->ClearRenderLists();
        return drawn;
    }

    CGameMode m_mode;
};

namespace {

float MagicCircleSin(float degrees) {
    return static_cast<float>(std::sin(degrees * std::numbers::pi / 180.0));
}

// The texture coordinate pair of corner (a, b) of the 7 x 7 block (a along
// the rows, b along the columns, both -3.5 to 3.5) turned by `angle` and zoomed by `zoom`.
std::pair<float, float> MagicCircleUV(float a, float b, float angle, float zoom) {
    const float s = MagicCircleSin(angle);
    const float c = MagicCircleSin(angle + 90.0f);
    return {(zoom * (a * s + b * c) + 3.5f) / 7.0f, (zoom * (a * c - b * s) + 3.5f) / 7.0f};
}

// Checks every cell of one layer's circle around (cellX, cellY): row by
// row, each cell at alpha 170 and again at 85, 0.1 further zoomed.
void ExpectMagicCircleBlock(const std::vector<MagicCircleCell>& drawn, size_t first, int32_t cellX,
                            int32_t cellY, float angle, float zoom) {
    for (int32_t d = 0; d < 7; ++d) {
        for (int32_t h = 0; h < 7; ++h) {
            for (int32_t pass = 0; pass < 2; ++pass) {
                SCOPED_TRACE(testing::Message() << "row " << d << " column " << h << " pass " << pass);
                const size_t index = first + static_cast<size_t>(2 * (7 * d + h) + pass);
                ASSERT_LT(index, drawn.size());
                const MagicCircleCell& cell = drawn[index];
                EXPECT_EQ(cell.cell, std::make_pair(cellX - 3 + h, cellY - 3 + d));
                EXPECT_EQ(cell.colour, pass == 0 ? 0xAA9999FFu : 0x559999FFu);
                EXPECT_EQ(cell.texture, "effect\\magic_target.tga");
                const float passZoom = pass == 0 ? zoom : zoom + 0.1f;
                for (int32_t k = 0; k < 4; ++k) {
                    const auto a = static_cast<float>(d + (k >> 1)) - 3.5f;
                    const auto b = static_cast<float>(h + (k & 1)) - 3.5f;
                    const auto [u, v] = MagicCircleUV(a, b, angle, passZoom);
                    EXPECT_NEAR(cell.u[k], u, 1e-5f) << k;
                    EXPECT_NEAR(cell.v[k], v, 1e-5f) << k;
                }
            }
        }
    }
}

}  // namespace

TEST_F(MagicCirclePrimsTest, TurnsOneDegreePerFrameAndBreathesWithoutFollowingItsOwner) {
    CEffectPrim* prim = LaunchCircle(10, 9);
    ASSERT_NE(prim, nullptr);
    const C3dVector launchedAt = prim->m_pos;
    prim->m_layer[0].state = 1;
    prim->m_layer[1].state = 1;
    prim->m_layer[1].angle = 358;
    prim->m_owner->m_pos = launchedAt + C3dVector{30.0f, 0.0f, 30.0f};
    ASSERT_TRUE(prim->OnProcess());
    EXPECT_EQ(prim->m_pos, launchedAt);
    EXPECT_EQ(prim->m_layer[0].angle, 1);
    EXPECT_NEAR(prim->m_layer[0].size, 1.5f + 0.5f * MagicCircleSin(1.0f), 1e-6f);
    EXPECT_EQ(prim->m_layer[1].angle, 359);
    ASSERT_TRUE(prim->OnProcess());
    EXPECT_EQ(prim->m_layer[1].angle, 0);
    EXPECT_NEAR(prim->m_layer[1].size, 1.5f, 1e-6f);
    // Angle 90 zooms 2, angle 270 zooms 1: a period of 360 frames.
    for (int32_t frame = 2; frame < 90; ++frame) ASSERT_TRUE(prim->OnProcess());
    EXPECT_EQ(prim->m_layer[1].angle, 88);
    EXPECT_EQ(prim->m_layer[0].angle, 90);
    EXPECT_NEAR(prim->m_layer[0].size, 2.0f, 1e-6f);
    // An inactive layer keeps still.
    EXPECT_EQ(prim->m_layer[2].angle, 0);
    EXPECT_FLOAT_EQ(prim->m_layer[2].size, 0.0f);
}

TEST_F(MagicCirclePrimsTest, PaintsTheSevenBySevenCellsAroundItsCellTwice) {
    CEffectPrim* prim = LaunchCircle(10, 9);
    ASSERT_NE(prim, nullptr);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.size = 1.0f;
    g_renderer->ClearRenderLists();
    prim->Render(TopView());
    const std::vector<MagicCircleCell> drawn = DrawnCells(10, 9);
    ASSERT_EQ(drawn.size(), 98u);
    // Unturned at zoom 1 the block is one copy of the texture: corner
    // (-3.5, -3.5) of the first cell gets (0, 0), corner (3.5, 3.5) of the last (1, 1).
    EXPECT_NEAR(drawn[0].u[0], 0.0f, 1e-6f);
    EXPECT_NEAR(drawn[0].v[0], 0.0f, 1e-6f);
    EXPECT_NEAR(drawn[96].u[3], 1.0f, 1e-6f);
    EXPECT_NEAR(drawn[96].v[3], 1.0f, 1e-6f);
    ExpectMagicCircleBlock(drawn, 0, 10, 9, 0.0f, 1.0f);
}

TEST_F(MagicCirclePrimsTest, EveryActiveLayerPaintsItsTurnedAndZoomedCircle) {
    CEffectPrim* prim = LaunchCircle(10, 9);
    ASSERT_NE(prim, nullptr);
    prim->m_layer[0].state = 1;
    prim->m_layer[0].angle = 29;
    prim->m_layer[2].state = 1;
    prim->m_layer[2].angle = 89;
    ASSERT_TRUE(prim->OnProcess());  // angles 30 and 90, zooms 1.75 and 2
    g_renderer->ClearRenderLists();
    prim->Render(TopView());
    const std::vector<MagicCircleCell> drawn = DrawnCells(10, 9);
    ASSERT_EQ(drawn.size(), 196u);
    ExpectMagicCircleBlock(drawn, 0, 10, 9, 30.0f, 1.75f);
    ExpectMagicCircleBlock(drawn, 98, 10, 9, 90.0f, 2.0f);
}

TEST_F(MagicCirclePrimsTest, CellsOffTheMapAreLeftToTheGround) {
    // Around cell (1, 1) the block runs from -2 to 4: the ground draws the 5 x 5 cells on the map.
    CEffectPrim* prim = LaunchCircle(1, 1);
    ASSERT_NE(prim, nullptr);
    prim->m_layer[0].state = 1;
    prim->m_layer[0].size = 1.0f;
    g_renderer->ClearRenderLists();
    prim->Render(TopView());
    const std::vector<MagicCircleCell> drawn = DrawnCells(1, 1);
    ASSERT_EQ(drawn.size(), 50u);
    EXPECT_EQ(drawn[0].cell, std::make_pair(0, 0));
    EXPECT_EQ(drawn[49].cell, std::make_pair(4, 4));
}

TEST_F(MagicCirclePrimsTest, NothingIsPaintedWithoutActiveLayers) {
    CEffectPrim* prim = LaunchCircle(10, 9);
    ASSERT_NE(prim, nullptr);
    g_renderer->ClearRenderLists();
    prim->Render(TopView());
    EXPECT_EQ(ListSize(RL_ALPHA), 0u);
}
