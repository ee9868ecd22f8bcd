/*
 * Checks a square marker on the ground that turns and pulses while a skill's area is shown.
 * Messages give the scope its caster, cell, end time and skill; the skill fixes the side of the
 * square and the angle step. Render queues one translucent quad per cell and then advances the
 * angle, which drives the alpha of the next draw. The plain tests cover messages, lifetime and the
 * static helpers without a world. The fixture tests need a map and a live game mode, and match the
 * queued quads back to map cells by projecting cell centres.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "../mode/GameModeMapFixture.h"
#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "actor/CRenderObject.h"
#include "app/CClientState.h"
#include "effect/CGroundScope.h"
#include "resource/CBitmapRes.h"
#include "support/ImageWriter.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"

namespace {

struct GroundScopeSizeCase {
    int32_t skillId;
    // Zero means that nothing is drawn.
    int32_t size;  // cells on a side
};

TEST(CGroundScopeTest, SkillMessageSetsTheSquareAroundTheArea) {
    const std::vector<GroundScopeSizeCase> cases = {
        {11, 5},  {2261, 5}, {17, 7},    {2032, 7}, {79, 9},   {5042, 9}, {83, 11}, {5004, 11},
        {85, 13}, {708, 20}, {2213, 20}, {736, 0},  {2447, 0}, {2449, 0}, {12, 2},  {-1, 2},
    };
    // A fresh scope per case keeps one skill's size and step from hiding a failure in the next.
    for (const GroundScopeSizeCase& c : cases) {
        CGroundScope scope;
        scope.SendMsg(nullptr, CGroundScope::kMsgSkill, c.skillId, 0, 0, 0);
        EXPECT_EQ(scope.m_size, c.size) << c.skillId;
        EXPECT_EQ(scope.m_skillId, c.skillId);
        // The step shrinks as the square grows: side 5 gives 0.1, side 20 gives 0.025. Side 0 must
        // give step 0, not a division by zero.
        EXPECT_FLOAT_EQ(scope.m_angleStep, c.size != 0 ? 0.5f / static_cast<float>(c.size) : 0.0f)
            << c.skillId;
    }
}

// The first two checks pin the state before a message arrives: side 1 and skill -1.
TEST(CGroundScopeTest, MessagesSetCasterCellAndEndTime) {
    CGroundScope scope;
    EXPECT_EQ(scope.m_size, 1);
    EXPECT_EQ(scope.m_skillId, -1);
    scope.SendMsg(nullptr, CGroundScope::kMsgCaster, 4711, 0, 0, 0);
    scope.SendMsg(nullptr, CGroundScope::kMsgCell, 120, 85, 0, 0);
    scope.SendMsg(nullptr, CGroundScope::kMsgEndTime, 5000, 0, 0, 0);
    EXPECT_EQ(scope.m_casterId, 4711);
    EXPECT_EQ(scope.m_cellX, 120);
    EXPECT_EQ(scope.m_cellY, 85);
    EXPECT_EQ(scope.m_endTime, 5000u);
}

TEST(CGroundScopeTest, StaysUntilItsEndTimeHasPassed) {
    testkit::ManualClock clock;
    // Declared after the clock, so the services that point to it are destroyed first.
    testkit::ScopedServices services(platform::Services{.clock = &clock});
    clock.AdvanceMilliseconds(1000);
    CGroundScope scope;
    scope.SendMsg(nullptr, CGroundScope::kMsgEndTime, GetObjectTime() + 500, 0, 0, 0);
    clock.AdvanceMilliseconds(500);
    // The end time itself still counts as alive; the scope ends one millisecond later.
    EXPECT_TRUE(scope.OnProcess());
    clock.AdvanceMilliseconds(1);
    EXPECT_FALSE(scope.OnProcess());
}

TEST(CGroundScopeTest, TextureCoordinatesTurnAboutTheSquaresCentre) {
    // Unturned, the texture spans the square: cell (1, 0) of 4 covers u 0.25..0.5, v 0..0.25.
    const QuadUV flat = CGroundScope::CellUV(1, 0, 4, 0.0f);
    // Corner order is low x and low y, high x, then the same pair one row down: bit 0 of the index
    // picks the column side, bit 1 the row side.
    const float flatU[4] = {0.25f, 0.5f, 0.25f, 0.5f};
    const float flatV[4] = {0.0f, 0.0f, 0.25f, 0.25f};
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(flat.u[k], flatU[k], 1e-6f) << k;
        EXPECT_NEAR(flat.v[k], flatV[k], 1e-6f) << k;
    }
    // A quarter turn: u takes the row, v the mirrored column.
    const QuadUV turned = CGroundScope::CellUV(0, 0, 2, std::numbers::pi_v<float> / 2.0f);
    // The angle is in radians and the pivot is (0.5, 0.5), so a corner (u, v) becomes (v, 1 - u).
    // Corner 1 of cell (0, 0) of 2 is (0.5, 0) and turns to (0, 0.5).
    const float turnedU[4] = {0.0f, 0.0f, 0.5f, 0.5f};
    const float turnedV[4] = {1.0f, 0.5f, 1.0f, 0.5f};
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(turned.u[k], turnedU[k], 1e-6f) << k;
        EXPECT_NEAR(turned.v[k], turnedV[k], 1e-6f) << k;
    }
}

TEST(CGroundScopeTest, AlphaPulsesAroundHalf) {
    // The alpha byte is 128 plus 40 times the sine: 168 (0xA8) at its peak and 88 (0x58) at its
    // lowest. The colour stays white throughout.
    EXPECT_EQ(CGroundScope::ColourAtAngle(0.0f), 0x80FFFFFFu);
    EXPECT_EQ(CGroundScope::ColourAtAngle(std::numbers::pi_v<float> / 2.0f), 0xA8FFFFFFu);
    EXPECT_EQ(CGroundScope::ColourAtAngle(-std::numbers::pi_v<float> / 2.0f), 0x58FFFFFFu);
}

TEST(CGroundScopeTest, MarkerTextureBySkill) {
    EXPECT_STREQ(CGroundScope::TextureNameOfSkill(2032, false),
                 "effect\\new_poisonsmoke\\new_poisonsmoke_cast\\poi_magic_circle_1.tga");
    // The flag changes the path of skill 2032, while skill 2213 keeps its usual path even with the
    // flag set.
    EXPECT_STREQ(CGroundScope::TextureNameOfSkill(2032, true),
                 "effect\\mineffect\\new_poisonsmoke\\new_poisonsmoke_cast\\poi_magic_circle_1.tga");
    EXPECT_STREQ(CGroundScope::TextureNameOfSkill(2213, true),
                 "effect\\new_comet\\new_comet_cast_magicrune\\new_comet_cast_magicrune.tga");
    EXPECT_STREQ(CGroundScope::TextureNameOfSkill(85, false), "effect\\magic_target.tga");
}

// A scope drawn on the ground of a live game mode's world: a flat map of
// 20 x 20 cells seen from straight above.
class CGroundScopeRenderTest : public GameModeMapFixture {
protected:
    static constexpr const char* kPlainMarker = "effect\\magic_target.tga";
    static constexpr const char* kPoisonMarker =
        "effect\\new_poisonsmoke\\new_poisonsmoke_cast\\poi_magic_circle_1.tga";

    void SetUp() override {
        GroundFixture::SetUp();
        // Static because the cache is given its address, which has to stay valid from one test to
        // the next.
        static CBitmapRes bitmapType;
        CResourceCache::GetInstance().RegisterType("tga", "texture\\", &bitmapType);
        SetUpMapServices();
        const std::vector<uint8_t> marker =
            testkit::WriteTga(16, 16, std::vector<uint32_t>(256, 0xFFFFFFFF), 32, false);
        for (const char* name :
             {"texture/effect/magic_target.tga",
              "texture/effect/new_poisonsmoke/new_poisonsmoke_cast/poi_magic_circle_1.tga"})
            WriteDataFile(name, std::string(marker.begin(), marker.end()));
        // The map has to be on disk before LoadWorld reads it, and the world loaded before the
        // mode goes live.
        WriteFlatMap(20, 20);
        LoadWorld(m_mode);
        SetLiveGameMode(&m_mode);
    }
    void TearDown() override {
        SetLiveGameMode(nullptr);
        // Client state is shared by the whole test program, so the flag goes back to 0 for later
        // tests.
        GetClientState().m_minEffect = 0;
        TearDownMapServices();
        CResourceCache::GetInstance().ReleaseAll();
        GroundFixture::TearDown();
    }

    // One drawn quad: the cell whose centre it covers, its colour and
    // texture, and the texture coordinates of its corners.
    struct DrawnCell {
        // Stays (-1, -1) when no cell centre matches, which no expected cell equals, so a
        // misplaced quad fails the comparison.
        std::pair<int32_t, int32_t> cell{-1, -1};
        uint32_t colour = 0;
        std::string texture;
        float u[4] = {};
        float v[4] = {};
    };

    // The quads of the translucent list, each matched to the cell of the
    // scope's square whose centre lies under the quad's centre.
    std::vector<DrawnCell> DrawnCells(int32_t firstX, int32_t firstY, int32_t side) {
        // Keeps the order of the render list, so callers can check the drawing order too.
        std::vector<DrawnCell> drawn;
        for (size_t e = 0; e < ListSize(RL_ALPHA); ++e) {
            const RPRIM* quad = g_renderer->GetListEntry(RL_ALPHA, e);
            DrawnCell cell;
            float centreX = 0.0f;
            float centreY = 0.0f;
            for (int32_t k = 0; k < 4; ++k) {
                // The mean of the four corners is the quad's centre on screen.
                centreX += quad->vertices[k].x / 4.0f;
                centreY += quad->vertices[k].y / 4.0f;
                cell.u[k] = quad->vertices[k].tu;
                cell.v[k] = quad->vertices[k].tv;
            }
            cell.colour = quad->vertices[0].diffuse;
            cell.texture = quad->texture != nullptr && quad->texture->GetName() != nullptr
                               ? quad->texture->GetName()
                               : "";
            // Searches one cell beyond the square on each side, so a quad that is off by one is
            // reported with its real cell.
            for (int32_t y = firstY - 1; y <= firstY + side; ++y) {
                for (int32_t x = firstX - 1; x <= firstX + side; ++x) {
                    float worldX = 0.0f;
                    float worldZ = 0.0f;
                    m_mode.CellToWorld(x, y, worldX, worldZ);
                    TLVERTEX centre;
                    // Height 0 suits the flat map, and the view must be the one given to Render or
                    // no centre would match.
                    g_renderer->ProjectVertex(C3dVector(worldX, 0.0f, worldZ), TopView(), centre);
                    if (std::abs(centre.x - centreX) < 0.01f && std::abs(centre.y - centreY) < 0.01f)
                        cell.cell = {x, y};
                }
            }
            drawn.push_back(cell);
        }
        return drawn;
    }

    // Reuses the fixture's scope, so a second call in one test changes the skill of a scope that
    // has already been drawn.
    CGroundScope* PlaceScope(int32_t skillId, int32_t cellX, int32_t cellY) {
        m_scope.SendMsg(nullptr, CGroundScope::kMsgCell, cellX, cellY, 0, 0);
        m_scope.SendMsg(nullptr, CGroundScope::kMsgSkill, skillId, 0, 0, 0);
        return &m_scope;
    }

    static void NextFrame() {
        // Without this the quads of the previous draw would still be counted.
        g_renderer->ClearRenderLists();
        g_renderer->Flip(false);
    }

    CGameMode m_mode;
    CGroundScope m_scope;
};

// Skill 85 marks 13 x 13 cells around (10, 9): cells 4..16 by 3..15, row by
// row, white at alpha 128 with the plain marker spread over the square;
// the next frame's alpha has grown with the turned angle.
TEST_F(CGroundScopeRenderTest, DrawsTheSquareOfCellsWithTheMarkerAcrossIt) {
    PlaceScope(85, 10, 9)->Render(TopView());
    const std::vector<DrawnCell> drawn = DrawnCells(4, 3, 13);
    // Must stop the test on failure, since the loops below index all 169 entries.
    ASSERT_EQ(drawn.size(), 169u);
    for (int32_t j = 0; j < 13; ++j) {
        for (int32_t i = 0; i < 13; ++i) {
            SCOPED_TRACE(testing::Message() << "column " << i << " row " << j);
            const DrawnCell& cell = drawn[static_cast<size_t>(j * 13 + i)];
            // The square starts at the centre cell minus half the side, rounded down: 10 - 6 = 4
            // and 9 - 6 = 3.
            EXPECT_EQ(cell.cell, std::make_pair(4 + i, 3 + j));
            EXPECT_EQ(cell.colour, 0x80FFFFFFu);
            EXPECT_EQ(cell.texture, kPlainMarker);
            // Unturned, corner (i + a, j + b) takes u = (i + a) / 13, v = (j + b) / 13.
            for (int32_t k = 0; k < 4; ++k) {
                EXPECT_NEAR(cell.u[k], static_cast<float>(i + (k & 1)) / 13.0f, 1e-5f) << k;
                EXPECT_NEAR(cell.v[k], static_cast<float>(j + (k >> 1)) / 13.0f, 1e-5f) << k;
            }
        }
    }

    // Turned by 0.5 / 13: alpha 128 + trunc(40 sin(0.5 / 13)) = 129.
    NextFrame();
    m_scope.Render(TopView());
    ASSERT_EQ(ListSize(RL_ALPHA), 169u);
    // 40 sin(0.03846) is about 1.54, cut to 1. The first draw still used angle 0, so the turn
    // comes after drawing.
    EXPECT_EQ(g_renderer->GetListEntry(RL_ALPHA, 0)->vertices[0].diffuse, 0x81FFFFFFu);
}

TEST_F(CGroundScopeRenderTest, TheSquareFollowsTheSkillsAreaAndMarker) {
    // A skill without an area: 2 x 2 cells from (cell - 1).
    PlaceScope(12, 10, 9)->Render(TopView());
    // An even side has no middle cell: 2 / 2 = 1 puts the start at (9, 8), and the given cell (10,
    // 9) is the last one.
    std::vector<DrawnCell> drawn = DrawnCells(9, 8, 2);
    ASSERT_EQ(drawn.size(), 4u);
    const std::pair<int32_t, int32_t> small[4] = {{9, 8}, {10, 8}, {9, 9}, {10, 9}};
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(drawn[k].cell, small[k]) << k;

    // Area -2: nothing at all.
    NextFrame();
    PlaceScope(736, 10, 9)->Render(TopView());
    EXPECT_EQ(ListSize(RL_ALPHA), 0u);

    // Poison smoke: 7 x 7 cells with its own marker.
    NextFrame();
    PlaceScope(2032, 10, 9)->Render(TopView());
    drawn = DrawnCells(7, 6, 7);
    ASSERT_EQ(drawn.size(), 49u);
    // First and last cell together pin the square: 10 - 3 = 7 and 9 - 3 = 6, up to 7 + 6 = 13 and
    // 6 + 6 = 12.
    EXPECT_EQ(drawn.front().cell, std::make_pair(7, 6));
    EXPECT_EQ(drawn.back().cell, std::make_pair(13, 12));
    EXPECT_EQ(drawn.front().texture, kPoisonMarker);
}

// Runs without the fixture, so no game mode is set up here. Render must still advance the angle by
// 0.5 / 13 per call, about 0.077 after two.
TEST(CGroundScopeTest, EachDrawTurnsTheTextureEvenWithoutAGround) {
    CGroundScope scope;
    scope.SendMsg(nullptr, CGroundScope::kMsgSkill, 85, 0, 0, 0);
    scope.Render(C3dMatrix{});
    scope.Render(C3dMatrix{});
    EXPECT_FLOAT_EQ(scope.m_angle, 2.0f * 0.5f / 13.0f);
}

}  // namespace
