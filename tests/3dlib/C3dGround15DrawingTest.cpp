/*
 * Builds tiny grounds in memory, draws them through C3dGround15 and checks which quads reach the
 * renderer's lists, and with what colours, depths and texture coordinates. A typical test sets
 * options and globals, calls a draw method and then counts or inspects list entries; one goes on
 * to DrawScene and reads the draws the device recorded. The lists grow within a frame and a tile
 * already drawn is skipped until the next one, so NextFrame separates one measurement from the
 * next. The water tests also step AdvanceWater, whose ticks move the animation frame and the wave
 * phase.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "3dlib/C3dGround15.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "GroundFixture.h"

namespace {

class C3dGround15DrawingTest : public GroundFixture {
protected:
    // One tile at height 0 with a top, a wall toward y + 1 and a wall toward
    // x + 1 on a 2 x 2 ground; the neighbours lie 5 lower (greater y).
    C3dGround15& BuildOneTile(uint32_t colour = 0xFF808080) {
        // The order of AddSurface calls gives the indices 0, 1 and 2 that SetTile then uses for
        // top, y + 1 wall and x + 1 wall. The neighbours use -1, meaning no surface, so a full
        // draw yields exactly three ground quads, the number the tests below count on.
        auto writer = MakeWriter(2, 2);
        writer.AddSurface(Surface(colour)).AddSurface(Surface(colour)).AddSurface(Surface(colour));
        writer.SetTile(0, 0, {0, 0, 0, 0}, 0, 1, 2);
        writer.SetTile(1, 0, {5, 5, 5, 5}, -1, -1, -1);
        writer.SetTile(0, 1, {5, 5, 5, 5}, -1, -1, -1);
        return BuildGround(writer);
    }

    // The bounds are inclusive: 0 to 1 covers both tiles on each axis, and {0, 0, 0, 0} is the
    // single tile (0, 0).
    static TileRect All() { return TileRect{0, 0, 1, 1}; }

    // Starts a fresh measurement. Without it the counts would add up, and tiles already drawn in
    // this frame would be skipped.
    static void NextFrame() {
        g_renderer->ClearRenderLists();
        g_renderer->Flip(false);
    }
};

TEST_F(C3dGround15DrawingTest, LightmapModesChooseTheRenderLists) {
    struct Case {
        int32_t lightmap;
        uint8_t twoStage;
        size_t multiTex;
        size_t lightPass;
        size_t ground;
    };
    // With lightmaps and two-stage blending each quad goes once into the two-texture list. Without
    // two-stage blending it goes in twice, once as ground and once for the light pass. With
    // lightmaps off, the blending flag makes no difference.
    const Case cases[] = {{1, 1, 3, 0, 0}, {1, 0, 0, 3, 3}, {0, 1, 0, 0, 3}, {0, 0, 0, 0, 3}};
    C3dGround15& ground = BuildOneTile();
    ground.SetWaterParams(100.0f, 0, 3, 50, 2, 0.0f);  // far below the ground (y grows downward): no water
    for (const Case& c : cases) {
        GetClientOptions().lightmap = c.lightmap;
        g_twoStageBlend = c.twoStage;
        NextFrame();
        ground.DrawTiles(TopView(), All(), false);
        EXPECT_EQ(ListSize(RL_GROUND_MT), c.multiTex) << c.lightmap << "/" << int(c.twoStage);
        EXPECT_EQ(ListSize(RL_GROUND_LIGHT), c.lightPass) << c.lightmap << "/" << int(c.twoStage);
        EXPECT_EQ(ListSize(RL_GROUND), c.ground) << c.lightmap << "/" << int(c.twoStage);
        EXPECT_EQ(ListSize(RL_ALPHA), 0u);
    }
}

TEST_F(C3dGround15DrawingTest, TwoTextureQuadsCarryBothTexturesAndCoordinateSets) {
    C3dGround15& ground = BuildOneTile();
    ground.SetWaterParams(100.0f, 0, 3, 50, 2, 0.0f);
    g_twoStageBlend = 1;
    ground.DrawTiles(TopView(), TileRect{0, 0, 0, 0}, false);
    ASSERT_EQ(ListSize(RL_GROUND_MT), 3u);
    platform::RecordingRenderDevice& device = *m_factory.GetLastDevice();
    // Discards the draws recorded so far, so that the loop below sees just those of DrawScene.
    device.TakeDraws();
    ASSERT_TRUE(g_renderer->DrawScene());

    const GROUND_SURFACE& top = *ground.GetTile(0, 0)->top;
    const int32_t groundId = device.GetTextureId(top.texture->GetDeviceSurface());
    const int32_t atlasId = device.GetTextureId(ground.GetLightmaps().pages[0]->GetDeviceSurface());
    ASSERT_NE(atlasId, 0);
    bool foundTop = false;
    int32_t twoTextureDraws = 0;
    for (const platform::RecordedDraw& draw : device.GetDraws()) {
        // Draws in other vertex formats are skipped, because their bytes could not be read as
        // TLVERTEX2.
        if (draw.vertexFormat != 0x2C4) {
            continue;
        }
        ++twoTextureDraws;
        EXPECT_EQ(draw.textures[0], groundId);
        EXPECT_EQ(draw.textures[1], atlasId);
        ASSERT_EQ(draw.vertexBytes.size(), draw.vertexCount * sizeof(TLVERTEX2));
        std::vector<TLVERTEX2> vertices(static_cast<size_t>(draw.vertexCount));
        std::memcpy(vertices.data(), draw.vertexBytes.data(), draw.vertexBytes.size());
        // One draw may hold several quads of four vertices in an order the test does not fix, so
        // it searches them for the top. Exact float comparison works because the coordinates are
        // passed on without arithmetic.
        for (size_t first = 0; first + 4 <= vertices.size(); first += 4) {
            const TLVERTEX2* quad = &vertices[first];
            foundTop = foundTop || (quad[3].tu2 == top.vertices[3].lu && quad[3].tv2 == top.vertices[3].lv &&
                                    quad[3].tu == top.vertices[3].u && quad[0].diffuse == 0xFF808080u);
        }
    }
    // Guards against an empty loop: with no two-texture draw, the checks inside it would never
    // have run.
    EXPECT_GT(twoTextureDraws, 0);
    EXPECT_TRUE(foundTop);
}

TEST_F(C3dGround15DrawingTest, ATileIsDrawnOncePerFrameThroughSeveralLeaves) {
    C3dGround15& ground = BuildOneTile();
    GetClientOptions().lightmap = 0;
    // The three calls overlap on tile (0, 0), and the count must stay at 3 instead of reaching 9.
    // The plain variant therefore has to honour the same drawn-this-frame mark as DrawTiles.
    ground.DrawTiles(TopView(), TileRect{0, 0, 0, 0}, false);
    ground.DrawTiles(TopView(), All(), false);
    ground.DrawTilesPlain(TopView(), All(), false);
    EXPECT_EQ(ListSize(RL_GROUND), 3u);
    NextFrame();
    ground.DrawTiles(TopView(), All(), false);
    EXPECT_EQ(ListSize(RL_GROUND), 3u);
}

TEST_F(C3dGround15DrawingTest, ClippingDropsSurfacesOffTheScreen) {
    C3dGround15& ground = BuildOneTile();
    GetClientOptions().lightmap = 0;
    C3dMatrix aside = TopView();
    // Row 3 of the matrix holds the translation, so this moves the ground along x.
    aside.m[3][0] = 5000.0f;  // everything far to the right of the screen
    ground.DrawTiles(aside, All(), true);
    EXPECT_EQ(ListSize(RL_GROUND), 0u);
    NextFrame();
    // With the clip argument false the same off-screen quads are listed, which shows that the
    // argument and not the projection dropped them before.
    ground.DrawTiles(aside, All(), false);
    EXPECT_EQ(ListSize(RL_GROUND), 3u);
    NextFrame();
    ground.DrawTiles(TopView(), All(), true);
    EXPECT_EQ(ListSize(RL_GROUND), 3u);
}

TEST_F(C3dGround15DrawingTest, ASurfaceBehindTheEyeIsNotDrawn) {
    C3dGround15& ground = BuildOneTile();
    GetClientOptions().lightmap = 0;
    C3dMatrix behind = TopView();
    behind.m[3][2] = -200.0f;
    // Clipping is off here, so the surfaces must be rejected for their depth alone; a point behind
    // the eye has no valid perspective projection.
    ground.DrawTiles(behind, All(), false);
    EXPECT_EQ(ListSize(RL_GROUND), 0u);
}

TEST_F(C3dGround15DrawingTest, SceneColourSeeThroughAndPlainColours) {
    C3dGround15& ground = BuildOneTile(0xFF808080);
    GetClientOptions().lightmap = 0;
    // The scene colour is set from the start but must not show until SceneTintFlag is on; the
    // stored vertex colour stays 0xFF808080 throughout.
    g_sceneLight.m_lightColor = {0.5f, 1.0f, 0.25f};
    ground.DrawTiles(TopView(), TileRect{0, 0, 0, 0}, false);
    ASSERT_EQ(ListSize(RL_GROUND), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(g_renderer->GetListEntry(RL_GROUND, i)->vertices[0].diffuse & 0xFF000000u, 0xFF000000u);
    }
    const GROUND_SURFACE& top = *ground.GetTile(0, 0)->top;
    const uint32_t lit = top.vertices[0].colour;
    ASSERT_EQ(lit, 0xFF808080u);

    // A ray from above straight down through the tile marks its top.
    C3dRay ray;
    // Tile (0, 0) spans -10 to 0 on x and z, so the ray passes through its centre and meets the
    // top at distance 100. The last argument of MarkSeeThrough limits that distance: 50 is too
    // short to mark it, 150 is enough.
    ray.origin = C3dVector(-5.0f, -100.0f, -5.0f);
    ray.direction = C3dVector(0.0f, 1.0f, 0.0f);
    ray.length = 1000.0f;
    ground.MarkSeeThrough(ray, 0, 0, 50.0f);
    EXPECT_FALSE(top.seeThrough);
    ground.MarkSeeThrough(ray, 0, 0, 150.0f);
    EXPECT_TRUE(top.seeThrough);
    ground.MarkSeeThrough(ray, 7, 0, 150.0f);  // outside: nothing

    struct Case {
        int32_t tint;
        uint32_t expected;
    };
    // Without tint a see-through quad keeps its colour and drops to alpha 0x80. With tint each
    // channel is multiplied by the scene colour: 0x80 * 0.5 = 0x40, 0x80 * 1.0 = 0x80 and 0x80 *
    // 0.25 = 0x20. One matching quad is enough, since the walls share the list.
    const Case cases[] = {{0, 0x80808080u}, {1, 0xFF408020u}};
    for (const Case& c : cases) {
        SceneTintFlag = c.tint;
        NextFrame();
        ground.DrawTiles(TopView(), TileRect{0, 0, 0, 0}, false);
        bool found = false;
        for (size_t i = 0; i < ListSize(RL_GROUND); ++i) {
            found = found || g_renderer->GetListEntry(RL_GROUND, i)->vertices[0].diffuse == c.expected;
        }
        EXPECT_TRUE(found) << "tint " << c.tint;
    }

    NextFrame();
    SceneTintFlag = 0;
    ground.DrawTilesPlain(TopView(), TileRect{0, 0, 0, 0}, false);
    ASSERT_EQ(ListSize(RL_GROUND), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // The plain variant draws everything at half alpha, walls included, and adds neither a
        // light pass nor water.
        EXPECT_EQ(g_renderer->GetListEntry(RL_GROUND, i)->vertices[1].diffuse >> 24, 128u);
    }
    EXPECT_EQ(ListSize(RL_GROUND_LIGHT), 0u);
    EXPECT_EQ(ListSize(RL_ALPHA), 0u);
}

TEST_F(C3dGround15DrawingTest, WaterTextureNamesCarryTypeAndTwoDigitFrame) {
    C3dGround15 ground;
    ground.SetSize(1, 1);
    struct Case {
        int32_t type;
        int32_t ticks;  // with animation speed 1 the frame is the tick count
        const char* name;
    };
    const Case cases[] = {
        {2, 7, "워터\\water207.jpg"}, {10, 12, "워터\\water1012.jpg"}, {0, 32, "워터\\water000.jpg"}};
    for (const Case& c : cases) {
        // The setup is repeated so that each case counts from zero: the second gives frame 12, not
        // 7 + 12 = 19. The third shows that 32 ticks wrap back to frame 0.
        ground.SetSize(1, 1);
        ground.SetWaterParams(0.0f, c.type, 1, 50, 2, 1.0f);
        for (int32_t i = 0; i < c.ticks; ++i) {
            ground.AdvanceWater();
        }
        ASSERT_NE(ground.GetWaterTexture(), nullptr);
        EXPECT_STREQ(ground.GetWaterTexture()->GetName(), c.name);
        // The texture must also be in the shared cache under exactly this name, type first and
        // then the two-digit frame.
        EXPECT_EQ(CTextureCache::GetInstance().FindTexture(c.name), ground.GetWaterTexture());
    }
}

TEST_F(C3dGround15DrawingTest, WaterFramesStepEveryAnimationSpeedTicksAndRepeat) {
    C3dGround15 ground;
    ground.SetSize(1, 1);
    ground.SetWaterParams(0.0f, 1, 3, 50, 2, 1.0f);
    std::vector<std::string> names;
    // The frame is counter / 3 modulo 32, and names[i] belongs to counter i + 1. So names[94] has
    // counter 95 and frame 31, and a full cycle takes 3 * 32 = 96 ticks; the 97th shows the
    // repeat.
    for (int32_t tick = 1; tick <= 97; ++tick) {
        ground.AdvanceWater();
        names.push_back(ground.GetWaterTexture()->GetName());
    }
    EXPECT_EQ(names[0], "워터\\water100.jpg");  // counter 1
    EXPECT_EQ(names[1], "워터\\water100.jpg");
    EXPECT_EQ(names[2], "워터\\water101.jpg");  // counter 3
    EXPECT_EQ(names[4], "워터\\water101.jpg");
    EXPECT_EQ(names[5], "워터\\water102.jpg");
    EXPECT_EQ(names[94], "워터\\water131.jpg");
    EXPECT_EQ(names[95], "워터\\water100.jpg");  // counter wrapped to 0 after 96 ticks
    EXPECT_EQ(names[96], names[0]);
}

TEST_F(C3dGround15DrawingTest, WaterParamsKeepTheSpeedModulo360AndTheAnimationSpeedPositive) {
    C3dGround15 ground;
    ground.SetSize(1, 1);
    // An animation speed of 0 is raised to 1, as the counter is divided by it, and a wave speed of
    // 362 is stored as 362 - 360 = 2.
    ground.SetWaterParams(1.5f, 3, 0, 40, 362, 2.0f);
    EXPECT_EQ(ground.GetWaterLevel(), 1.5f);
    EXPECT_EQ(ground.GetWaterType(), 3);
    EXPECT_EQ(ground.GetWaterAnimSpeed(), 1);
    EXPECT_EQ(ground.GetWavePitch(), 40);
    EXPECT_EQ(ground.GetWaveSpeed(), 2);
    EXPECT_EQ(ground.GetWaveHeight(), 2.0f);

    // The phase wraps past 180: 179 + 2 gives -179.
    ground.SetWaterParams(0.0f, 0, 3, 50, 179, 1.0f);
    ground.AdvanceWater();
    EXPECT_EQ(ground.GetWavePhase(), 179);
    // New parameters leave the phase alone: it is still 179 here, and the next tick gives 181 -
    // 360 = -179.
    ground.SetWaterParams(0.0f, 0, 3, 50, 2, 1.0f);
    ground.AdvanceWater();
    EXPECT_EQ(ground.GetWavePhase(), -179);
}

// The comparison is strict: water at level 0 exactly on a top at 0 gives no quad. With a wave
// height of 1 the water at -3 still reaches no lower than -2, so it stays above the top and is
// drawn.
TEST_F(C3dGround15DrawingTest, WaterShowsOnlyOverTopsReachingBelowIt) {
    struct Case {
        float level;
        float waveHeight;
        size_t quads;
    };
    // The top lies at 0 (y grows downward): water at 3 is under it, at -3 over it.
    const Case cases[] = {{3.0f, 0.0f, 0}, {-3.0f, 0.0f, 1}, {-3.0f, 1.0f, 1}, {0.0f, 0.0f, 0}};
    C3dGround15& ground = BuildOneTile();
    GetClientOptions().lightmap = 0;
    for (const Case& c : cases) {
        ground.SetWaterParams(c.level, 0, 3, 50, 2, c.waveHeight);
        NextFrame();
        ground.DrawTiles(TopView(), TileRect{0, 0, 0, 0}, false);
        EXPECT_EQ(ListSize(RL_ALPHA), c.quads) << c.level << "/" << c.waveHeight;
    }
    const GROUND_TILE& tile = *ground.GetTile(0, 0);
    // A wave height of 0 leaves the quad flat at the level.
    ground.SetWaterParams(-3.0f, 0, 3, 50, 2, 0.0f);
    NextFrame();
    ground.DrawTiles(TopView(), TileRect{0, 0, 0, 0}, false);
    for (const C3dVector& corner : tile.water) {
        EXPECT_EQ(corner.y, -3.0f);
    }
    ASSERT_EQ(ListSize(RL_ALPHA), 1u);
    const RPRIM* water = g_renderer->GetListEntry(RL_ALPHA, 0);
    EXPECT_EQ(water->texture, ground.GetWaterTexture());
    EXPECT_EQ(water->vertices[0].diffuse, 0x90FFFFFFu);
    EXPECT_FLOAT_EQ(water->vertices[3].tu, 0.25f);
    EXPECT_FLOAT_EQ(water->vertices[3].tv, 0.25f);
}

TEST_F(C3dGround15DrawingTest, WaveHeightsFollowTheGridPointAndPhase) {
    C3dGround15& ground = BuildOneTile();
    // Heights depend on the grid point and not on the tile, so neighbouring tiles agree at a
    // shared corner and the surface has no cracks. At phase 2, corner 3 gets sin(52) and lies at
    // about -3 + 2 * 0.788 = -1.42.
    ground.SetWaterParams(-3.0f, 0, 3, 50, 2, 2.0f);
    ground.AdvanceWater();  // phase 2
    ground.DrawTiles(TopView(), TileRect{0, 0, 0, 0}, false);
    const GROUND_TILE& tile = *ground.GetTile(0, 0);
    // Corner k at grid point (k & 1, k >> 1): sin((gx + gy - 1) * 50 + 2).
    const int32_t degrees[4] = {-48, 2, 2, 52};
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(tile.water[k].y, -3.0f + 2.0f * SinDeg(degrees[k])) << "corner " << k;
    }
}

TEST_F(C3dGround15DrawingTest, WaterSeenFromBelowAndWaterColours) {
    C3dGround15& ground = BuildOneTile();
    ground.SetWaterParams(-3.0f, 4, 3, 50, 2, 0.0f);
    ground.DrawTiles(BottomView(), TileRect{0, 0, 0, 0}, false);
    EXPECT_EQ(ListSize(RL_ALPHA), 0u);

    // Type 4 takes the map's ambient colour, opaque, unless the scene is tinted.
    m_ground.reset();
    auto writer = MakeWriter(1, 1);
    writer.AddSurface(Surface()).SetTile(0, 0, {0, 0, 0, 0}, 0, -1, -1);
    C3dGround15& lit = BuildGround(writer, C3dVector(1, 1, 1), C3dVector(0.5f, 0.25f, 1.0f));
    lit.SetWaterParams(-3.0f, 4, 3, 50, 2, 0.0f);
    NextFrame();
    lit.DrawTiles(TopView(), TileRect{0, 0, 0, 0}, false);
    ASSERT_EQ(ListSize(RL_ALPHA), 1u);
    // Each ambient channel is multiplied by 255 and cut off, not rounded: 0.5 gives 127 = 0x7F and
    // 0.25 gives 63 = 0x3F.
    EXPECT_EQ(g_renderer->GetListEntry(RL_ALPHA, 0)->vertices[0].diffuse, 0xFF7F3FFFu);
    SceneTintFlag = 1;
    NextFrame();
    lit.DrawTiles(TopView(), TileRect{0, 0, 0, 0}, false);
    ASSERT_EQ(ListSize(RL_ALPHA), 1u);
    EXPECT_EQ(g_renderer->GetListEntry(RL_ALPHA, 0)->vertices[0].diffuse, 0x90FFFFFFu);
}

TEST_F(C3dGround15DrawingTest, CellOverlaysCoverTheirPartOfTheTile) {
    C3dGround15& ground = BuildOneTile();
    // Four cells per axis on a ground of two tiles make each tile two cells wide, so a cell spans
    // 5 units. The cell gets its own height of -1 to show that overlays follow the cell and not
    // the top at 0.
    m_attr.Create(4, 4);
    m_attr.GetCell(1, 0)->heights = {-1.0f, -1.0f, -1.0f, -1.0f};
    CTexture* texture = CTextureCache::GetInstance().GetTexture("grass.bmp", false, false);

    // Odd cx, even cy: the high-x, low-z quarter of tile (0, 0).
    ground.DrawCellTexture(TopView(), 1, 0, 0x80FF0000, texture, QuadUV());
    ASSERT_EQ(ListSize(RL_ALPHA), 1u);
    const RPRIM* quad = g_renderer->GetListEntry(RL_ALPHA, 0);
    TLVERTEX expected[4];
    const C3dVector corners[4] = {{-5, -1, -10}, {0, -1, -10}, {-5, -1, -5}, {0, -1, -5}};
    for (int32_t k = 0; k < 4; ++k) {
        g_renderer->ProjectVertex(corners[k], TopView(), expected[k]);
        EXPECT_FLOAT_EQ(quad->vertices[k].x, expected[k].x) << k;
        EXPECT_FLOAT_EQ(quad->vertices[k].y, expected[k].y) << k;
        // The overlay is pulled 1 / 32768 nearer to the eye so that it wins the depth test against
        // the ground it lies on.
        EXPECT_FLOAT_EQ(quad->vertices[k].z, expected[k].z - 1.0f / 32768.0f) << k;
        EXPECT_EQ(quad->vertices[k].diffuse, 0x80FF0000u);
    }
    EXPECT_EQ(quad->texture, texture);
    EXPECT_EQ(quad->srcBlend, 5u);
    EXPECT_EQ(quad->destBlend, 6u);

    NextFrame();
    QuadUV uv;
    uv.u[3] = 0.5f;
    ground.DrawCellTextureUV(TopView(), 1, 0, 0xFFFFFFFF, texture, uv);
    ASSERT_EQ(ListSize(RL_ALPHA), 1u);
    quad = g_renderer->GetListEntry(RL_ALPHA, 0);
    // This variant is pulled much nearer, by 0.1 + 1 / 32768 = 0.10003052. The expected corners
    // can be reused because cell and view are unchanged.
    EXPECT_FLOAT_EQ(quad->vertices[0].z, expected[0].z - 0.10003052f);
    EXPECT_FLOAT_EQ(quad->vertices[3].tu, 0.5f);

    NextFrame();
    ground.DrawGrid(TopView(), 1, 0, 0xFFFFFFFF);
    ASSERT_EQ(ListSize(RL_ALPHA), 1u);
    EXPECT_EQ(g_renderer->GetListEntry(RL_ALPHA, 0)->texture,
              CTextureCache::GetInstance().FindTexture("grid.tga"));
    // Tile (1, 1) has no top: no overlay.
    NextFrame();
    // Cell (2, 2) belongs to tile (2 / 2, 2 / 2) = (1, 1).
    ground.DrawCellTexture(TopView(), 2, 2, 0xFFFFFFFF, texture, QuadUV());
    EXPECT_EQ(ListSize(RL_ALPHA), 0u);
}

TEST_F(C3dGround15DrawingTest, CellSquaresAreOneTileWideAroundTheCellAndNeedTheCell) {
    C3dGround15& ground = BuildOneTile();
    m_attr.Create(2, 2);
    CTexture* texture = CTextureCache::GetInstance().GetTexture("grass.bmp", false, false);
    // Cell (3, 3) lies outside the 2 x 2 attribute grid, so the square has no height to take and
    // nothing may be drawn.
    ground.DrawCellSquare(TopView(), 3, 3, 0xFFFFFFFF, texture);  // outside the attribute grid
    EXPECT_EQ(ListSize(RL_ALPHA), 0u);

    ground.DrawCellSquare(TopView(), 1, 1, 0xFFFFFFFF, texture);
    ASSERT_EQ(ListSize(RL_ALPHA), 1u);
    const RPRIM* quad = g_renderer->GetListEntry(RL_ALPHA, 0);
    // Cell (1, 1) spans x -5..0 and z -5..0: the square spans -7.5..2.5.
    TLVERTEX expected;
    // The cell's centre is at -2.5, and half a tile width of 10 on either side gives -7.5 and 2.5.
    // Unlike the cell overlays above, the depth is compared without any offset.
    g_renderer->ProjectVertex(C3dVector(-7.5f, 0.0f, -7.5f), TopView(), expected);
    EXPECT_FLOAT_EQ(quad->vertices[0].x, expected.x);
    EXPECT_FLOAT_EQ(quad->vertices[0].y, expected.y);
    EXPECT_FLOAT_EQ(quad->vertices[0].z, expected.z);
    g_renderer->ProjectVertex(C3dVector(2.5f, 0.0f, 2.5f), TopView(), expected);
    EXPECT_FLOAT_EQ(quad->vertices[3].x, expected.x);
    EXPECT_FLOAT_EQ(quad->vertices[3].tu, 1.0f);
    EXPECT_FLOAT_EQ(quad->vertices[3].tv, 1.0f);
}

}  // namespace
