/*
 * Builds small grounds from generated mesh files and checks what C3dGround15 makes of them, from
 * tile corners and walls to light-map pages, vertex colours and cell colours. A test fills a
 * writer with surfaces and tiles, BuildGround turns it into a ground, and the checks read that
 * ground through its getters. Tiles are ten units wide and split into two cells each way, so an
 * attribute grid that fits has twice the ground's size. Heights grow downward: the smaller y is
 * the higher point. For cell colours a test sizes m_attr and then calls BuildCellColors itself.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "3dlib/C3dGround15.h"
#include "3dlib/CTexture.h"
#include "GroundFixture.h"

namespace {

using C3dGround15Test = GroundFixture;

// A tile starts at (index - size / 2) * 10, here x = (3 - 2) * 10 = 10 and z = (1 - 1) * 10 = 0.
// The four different heights show the corner order: x runs first, then z.
TEST_F(C3dGround15Test, TopsTakeTheTileCornersAndHeightsCentredOnTheOrigin) {
    auto writer = MakeWriter(4, 2);
    // The three indices after the heights name the top, the front wall and the right wall; -1
    // names none.
    writer.AddSurface(Surface()).SetTile(3, 1, {-1.0f, -2.0f, -3.0f, -4.0f}, 0, -1, -1);
    C3dGround15& ground = BuildGround(writer);

    ASSERT_EQ(ground.GetWidth(), 4);
    ASSERT_EQ(ground.GetHeight(), 2);
    const GROUND_TILE* tile = ground.GetTile(3, 1);
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(tile->top, nullptr);
    // Tile (3, 1) of a 4 x 2 ground spans x 10..20 and z 0..10.
    const C3dVector expected[4] = {{10, -1, 0}, {20, -2, 0}, {10, -3, 10}, {20, -4, 10}};
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(tile->top->vertices[k].pos, expected[k]) << "corner " << k;
    }
    // A tile inside the ground without a top is still a tile with a null slot. Outside the ground
    // there is no tile at all, so callers have two different nulls to check.
    EXPECT_EQ(ground.GetTile(0, 0)->top, nullptr);
    EXPECT_EQ(ground.GetTile(4, 0), nullptr);
    EXPECT_EQ(ground.GetTile(-1, 0), nullptr);
    EXPECT_EQ(ground.GetTile(0, 2), nullptr);
}

// The front wall runs from this tile's corners 2 and 3 to corners 0 and 1 of the next row. The
// right wall runs from corners 3 and 1 to corners 2 and 0 of the next column. The first two
// vertices belong to this tile and the last two to the neighbour.
TEST_F(C3dGround15Test, WallsJoinThisTileToItsNeighboursAndFaceAwayFromTheHigherSide) {
    auto writer = MakeWriter(2, 2);
    writer.AddSurface(Surface()).AddSurface(Surface()).AddSurface(Surface()).AddSurface(Surface());
    writer.SetTile(0, 0, {0, 0, 0, 0}, 0, 1, 2);
    writer.SetTile(0, 1, {-5, -5, -5, -5}, 3, -1, -1);
    // This neighbour has no top, yet its heights still shape the right wall of tile (0, 0).
    writer.SetTile(1, 0, {5, 5, 5, 5}, -1, -1, -1);
    C3dGround15& ground = BuildGround(writer);

    const GROUND_TILE* tile = ground.GetTile(0, 0);
    ASSERT_NE(tile->wallY, nullptr);
    ASSERT_NE(tile->wallX, nullptr);
    const C3dVector front[4] = {{-10, 0, 0}, {0, 0, 0}, {-10, -5, 0}, {0, -5, 0}};
    const C3dVector right[4] = {{0, 0, 0}, {0, 0, -10}, {0, 5, 0}, {0, 5, -10}};
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(tile->wallY->vertices[k].pos, front[k]) << "front corner " << k;
        EXPECT_EQ(tile->wallX->vertices[k].pos, right[k]) << "right corner " << k;
    }
    // The last row and column have no walls even when the file names one.
    EXPECT_EQ(ground.GetTile(0, 1)->wallY, nullptr);
}

// With one surface in the list, index 1 is the first one past its end and 70000 is far beyond it.
// The ground is three tiles wide so that tiles 0 and 1 both have a right neighbour: their missing
// walls come from the index and not from the ground's edge.
TEST_F(C3dGround15Test, SurfaceIndicesOutsideTheListLeaveTheSlotEmpty) {
    auto writer = MakeWriter(3, 1);
    writer.AddSurface(Surface());
    writer.SetTile(0, 0, {0, 0, 0, 0}, -1, -1, 1);
    writer.SetTile(1, 0, {0, 0, 0, 0}, 1, -1, 70000);
    writer.SetTile(2, 0, {0, 0, 0, 0}, 0, -1, -1);
    C3dGround15& ground = BuildGround(writer);

    EXPECT_EQ(ground.GetTile(0, 0)->top, nullptr);
    EXPECT_EQ(ground.GetTile(0, 0)->wallX, nullptr);
    EXPECT_EQ(ground.GetTile(1, 0)->top, nullptr);
    EXPECT_EQ(ground.GetTile(1, 0)->wallX, nullptr);
    EXPECT_NE(ground.GetTile(2, 0)->top, nullptr);
    EXPECT_EQ(ground.GetSurfaces().size(), 1u);
}

// A file surface serves as a pattern for each tile that names it. The corner positions are stored
// in the built surface, so a shared one would leave both tiles with the corners of whichever was
// built last.
TEST_F(C3dGround15Test, TwoTilesNamingOneFileSurfaceEachKeepTheirOwnCorners) {
    auto writer = MakeWriter(2, 1);
    writer.AddSurface(Surface());
    writer.SetTile(0, 0, {1, 1, 1, 1}, 0, -1, -1);
    writer.SetTile(1, 0, {2, 2, 2, 2}, 0, -1, -1);
    C3dGround15& ground = BuildGround(writer);

    // z is 0 because half of a height of 1 rounds down to 0; a ground of one row therefore starts
    // at the origin instead of straddling it.
    EXPECT_EQ(ground.GetTile(0, 0)->top->vertices[0].pos, C3dVector(-10, 1, 0));
    EXPECT_EQ(ground.GetTile(1, 0)->top->vertices[0].pos, C3dVector(0, 2, 0));
}

// An image can fill less than its texture page, so the file's coordinates, which span the image,
// are multiplied by used width over page width. If 6 of 8 texels were used, the ratio 0.75 would
// turn u = 0.5 into 0.375.
TEST_F(C3dGround15Test, TextureCoordinatesAreScaledToTheUsedPartOfTheTexture) {
    auto writer = MakeWriter(1, 1);
    testkit::GroundMeshSurface surface = Surface();
    surface.u = {0.25f, 0.5f, 0.75f, 1.0f};
    writer.AddSurface(surface).SetTile(0, 0, {0, 0, 0, 0}, 0, -1, -1);
    C3dGround15& ground = BuildGround(writer);

    const GROUND_SURFACE& top = *ground.GetTile(0, 0)->top;
    ASSERT_NE(top.texture, nullptr);
    EXPECT_STREQ(top.texture->GetName(), "grass.bmp");
    const float ratio =
        static_cast<float>(top.texture->GetUsedWidth()) / static_cast<float>(top.texture->GetWidth());
    EXPECT_FLOAT_EQ(top.vertices[1].u, 0.5f * ratio);
    EXPECT_FLOAT_EQ(top.vertices[3].u, 1.0f * ratio);
}

// A page of 256 x 256 texels holds 32 x 32 = 1024 light maps of 8 x 8, so 1025 maps need a second
// page holding just one. The coordinates run from texel 1 to texel 7 of a slot, which leaves a
// margin that keeps filtering from reaching into the neighbouring light map.
TEST_F(C3dGround15Test, LightmapsFillAtlasPagesOfAThousandAndTwentyFour) {
    auto writer = MakeWriter(1, 1, 1025);
    writer.AddSurface(Surface(0xFFFFFFFF, 1024)).SetTile(0, 0, {0, 0, 0, 0}, 0, -1, -1);
    C3dGround15& ground = BuildGround(writer);

    const LightmapStore& store = ground.GetLightmaps();
    ASSERT_EQ(store.records.size(), 1025u);
    ASSERT_EQ(store.pages.size(), 2u);
    ASSERT_NE(store.pages[1], nullptr);
    EXPECT_EQ(store.pages[1]->GetWidth(), 256);
    EXPECT_EQ(store.records[1023].texture, store.pages[0].get());
    EXPECT_EQ(store.records[1024].texture, store.pages[1].get());
    // Light map 1024 sits in slot 0 of the second page; light map 33 in
    // column 1, row 1 of the first.
    EXPECT_FLOAT_EQ(store.records[1024].u[0], 1.0f / 256.0f);
    EXPECT_FLOAT_EQ(store.records[1024].u[3], 7.0f / 256.0f);
    // Light map 33 gives column 33 % 32 = 1 and row 33 / 32 = 1, so its slot starts at texel 8 and
    // its coordinates run from 8 + 1 = 9 to 8 + 7 = 15.
    EXPECT_FLOAT_EQ(store.records[33].u[0], 9.0f / 256.0f);
    EXPECT_FLOAT_EQ(store.records[33].v[2], 15.0f / 256.0f);
    EXPECT_FLOAT_EQ(store.records[33].v[1], 9.0f / 256.0f);
    // The surface names light map 1024, so its texture has to be the page of that record and not
    // the first page.
    EXPECT_EQ(ground.GetTile(0, 0)->top->lightmapTexture, store.pages[1].get());
}

TEST_F(C3dGround15Test, LightmapTexelsGoToTheirSlotOfThePage) {
    auto writer = MakeWriter(1, 1, 34);
    writer.AddSurface(Surface()).SetTile(0, 0, {0, 0, 0, 0}, 0, -1, -1);
    C3dGround15& ground = BuildGround(writer);

    // Light map 33 (column 1, row 1), texel (2, 3) = index 26: intensity
    // 33 + 26 = 59, colour (59, 85, 111); the page is ARGB4444.
    platform::Surface* page = ground.GetLightmaps().pages[0]->GetDeviceSurface();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetPixelFormat(), platform::kFormatArgb4444);
    // The right and bottom edges are exclusive, so this rectangle covers the one texel at (10,
    // 11).
    const platform::SurfaceRect rect{8 + 2, 8 + 3, 8 + 3, 8 + 4};
    platform::LockedPixels locked;
    ASSERT_TRUE(page->Lock(&rect, platform::LockAccess::ReadOnly, locked));
    // A texel takes two bytes, the low one first.
    const uint32_t texel =
        static_cast<uint32_t>(locked.bits[0]) | (static_cast<uint32_t>(locked.bits[1]) << 8);
    page->Unlock();
    // Each channel keeps its upper four bits: 59 gives 3, 85 gives 5 and 111 gives 6, so the texel
    // is 0x3356.
    EXPECT_EQ(texel, (59u >> 4) << 12 | (59u >> 4) << 8 | (85u >> 4) << 4 | (111u >> 4));
}

// The pattern stores (t, t, 2 t, 3 t) at texel t when its base is 0, so each expected number tells
// which texel was read. A sample packs the intensity into the top byte, followed by red, green and
// blue. The four texels lie at (1, 1), (5, 1), (1, 5) and (5, 5), one in each quarter of the light
// map.
TEST_F(C3dGround15Test, RecordsKeepTheRepresentativeColourAndFourSamples) {
    auto writer = MakeWriter(1, 1, 1);
    writer.AddSurface(Surface()).SetTile(0, 0, {0, 0, 0, 0}, 0, -1, -1);
    C3dGround15& ground = BuildGround(writer);

    const LIGHTMAP_RECORD& record = ground.GetLightmaps().records[0];
    // Texel (4, 4) is index 36 of the pattern with base 0.
    EXPECT_EQ(record.red, 36);
    EXPECT_EQ(record.green, 72);
    EXPECT_EQ(record.blue, 108);
    // Index 9 (row 1, column 1), 13, 41 and 45.
    EXPECT_EQ(record.samples[0], (9u << 24) | (9u << 16) | (18u << 8) | 27u);
    EXPECT_EQ(record.samples[1], (13u << 24) | (13u << 16) | (26u << 8) | 39u);
    EXPECT_EQ(record.samples[2], (41u << 24) | (41u << 16) | (82u << 8) | 123u);
    EXPECT_EQ(record.samples[3], (45u << 24) | (45u << 16) | (90u << 8) | 135u);
    // The tile light colour is the representative colour doubled.
    const GROUND_TILE* tile = ground.GetTile(0, 0);
    EXPECT_EQ(tile->red, 72);
    EXPECT_EQ(tile->green, 144);
    EXPECT_EQ(tile->blue, 216);
}

TEST_F(C3dGround15Test, TileLightColourIsCappedAndWhiteOutsideTheGround) {
    auto writer = MakeWriter(2, 1, 1);
    // Becomes light map 1, after the generated light map 0. Its base of 100 makes texel 36 large
    // enough that doubling passes 255: 136 gives 272.
    writer.AddRawLightmap(PatternLightmap(100));
    writer.AddSurface(Surface(0xFFFFFFFF, 1)).SetTile(1, 0, {0, 0, 0, 0}, 0, -1, -1);
    C3dGround15& ground = BuildGround(writer);

    uint8_t colour[3] = {};
    ground.GetTileLightColor(5.0f, 5.0f, colour);  // tile (1, 0): (136, 172, 208) doubled
    EXPECT_EQ(colour[0], 255);
    EXPECT_EQ(colour[1], 255);
    EXPECT_EQ(colour[2], 255);
    ground.GetTileLightColor(-5.0f, 5.0f, colour);  // tile (0, 0) has no top
    EXPECT_EQ(colour[0], 255);
    ground.GetTileLightColor(500.0f, 0.0f, colour);
    EXPECT_EQ(colour[2], 255);
    int32_t x = 0;
    int32_t y = 0;
    // With two columns, x = -0.5 lies in column 0, since (-0.5 + 10) / 10 = 0.95. Rounding -0.05
    // toward zero before adding the half width of 1 would give column 1.
    ground.GetTileOf(-0.5f, 9.5f, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

// The missing light map does not cost the tile its top. The surface gets null for both the record
// and the page, and the tile colour and the samples fall back to 255, so code that uses a
// surface's light map has to expect null.
TEST_F(C3dGround15Test, ASurfaceNamingAMissingLightmapHasNoLightmap) {
    auto writer = MakeWriter(1, 1, 1);
    writer.AddSurface(Surface(0xFFFFFFFF, 5)).SetTile(0, 0, {0, 0, 0, 0}, 0, -1, -1);
    C3dGround15& ground = BuildGround(writer);

    const GROUND_TILE* tile = ground.GetTile(0, 0);
    ASSERT_NE(tile->top, nullptr);
    EXPECT_EQ(tile->top->lightmap, nullptr);
    EXPECT_EQ(tile->top->lightmapTexture, nullptr);
    EXPECT_EQ(tile->red, 255);
    int32_t sample[4] = {};
    ground.SampleLightmap(0, 0, sample[0], sample[1], sample[2], sample[3]);
    EXPECT_EQ(sample[0], 255);
}

// An odd cx picks the right half and an odd cy the lower half. Cell (-1, 0) is listed because -1 /
// 2 is 0 in integer division, which would place it in tile 0 without a range check.
TEST_F(C3dGround15Test, SampleLightmapPicksTheQuarterByTheCellParities) {
    auto writer = MakeWriter(1, 1, 1);
    writer.AddSurface(Surface()).SetTile(0, 0, {0, 0, 0, 0}, 0, -1, -1);
    C3dGround15& ground = BuildGround(writer);

    struct Case {
        int32_t cx;
        int32_t cy;
        int32_t texel;
    };
    // A texel of -1 marks a cell outside the ground, where all four values are 255.
    const Case cases[] = {{0, 0, 9}, {1, 0, 13}, {0, 1, 41}, {1, 1, 45}, {2, 0, -1}, {-1, 0, -1}};
    for (const Case& c : cases) {
        int32_t intensity = 0;
        int32_t red = 0;
        int32_t green = 0;
        int32_t blue = 0;
        ground.SampleLightmap(c.cx, c.cy, intensity, red, green, blue);
        const int32_t t = c.texel;
        EXPECT_EQ(intensity, t < 0 ? 255 : t) << c.cx << "," << c.cy;
        EXPECT_EQ(red, t < 0 ? 255 : t) << c.cx << "," << c.cy;
        EXPECT_EQ(green, t < 0 ? 255 : 2 * t) << c.cx << "," << c.cy;
        EXPECT_EQ(blue, t < 0 ? 255 : 3 * t) << c.cx << "," << c.cy;
    }
}

// Each grid point takes its colour from the top of the tile that has its corner 0 there.
// Neighbouring tops thus agree along their shared edge, and a missing top gives black.
TEST_F(C3dGround15Test, VertexColoursAreTheSurfaceColourLitByTheLight) {
    auto writer = MakeWriter(2, 2);
    writer.AddSurface(Surface(0xFF804020)).AddSurface(Surface(0xFF0000FF)).AddSurface(Surface(0xFFFFFFFF));
    writer.SetTile(0, 0, {0, 0, 0, 0}, 0, 2, -1);
    writer.SetTile(1, 0, {0, 0, 0, 0}, 1, -1, -1);
    writer.SetTile(0, 1, {0, 0, 0, 0}, 1, -1, -1);
    C3dGround15& ground = BuildGround(writer, C3dVector(0.5f, 0.5f, 0.5f), C3dVector(0.25f, 0.25f, 0.25f));

    // A flat top faces the light: k = 1, factor min(1, 0.5 + 0.25) = 0.75.
    const GROUND_SURFACE& top = *ground.GetTile(0, 0)->top;
    // 0x80, 0x40 and 0x20 times 0.75 give 0x60, 0x30 and 0x18; alpha stays 0xFF.
    EXPECT_EQ(top.vertices[0].colour, 0xFF603018u);
    // Corner 1 lies at the grid point of tile (1, 0)'s corner 0: its colour.
    EXPECT_EQ(top.vertices[1].colour, 0xFF0000BFu);
    // Corner 3 lies on tile (1, 1), which has no top: black.
    EXPECT_EQ(top.vertices[3].colour, 0xFF000000u);
    // The front wall faces along z (k = 0): only the ambient part remains.
    const GROUND_SURFACE& wall = *ground.GetTile(0, 0)->wallY;
    // The wall's own surface is white, but its corner 0 is the grid point of tile (0, 1), whose
    // top is blue. 255 x 0.25 = 63.75 gives 0x3F.
    EXPECT_EQ(wall.vertices[0].colour, 0xFF00003Fu);
}

TEST_F(C3dGround15Test, CornerNormalsAverageOnlyNeighboursAtTheSameHeight) {
    // A slope on tile (0, 0) rising toward x next to a flat tile whose shared
    // corner heights differ: the flat tile's corners stay lit straight on.
    auto writer = MakeWriter(2, 1);
    // Both surfaces are white, so the colours checked below show the shading alone.
    writer.AddSurface(Surface(0xFFFFFFFF)).AddSurface(Surface(0xFFFFFFFF));
    writer.SetTile(0, 0, {0, -10, 0, -10}, 0, -1, -1);
    writer.SetTile(1, 0, {-20, -20, -20, -20}, 1, -1, -1);
    C3dGround15& ground = BuildGround(writer);

    EXPECT_EQ(ground.GetTile(1, 0)->top->vertices[0].colour, 0xFFFFFFFFu);
    // Corner 1 of the 45-degree slope does not share tile (1, 0)'s normal:
    // 255 x cos 45 = 180.
    EXPECT_EQ(ground.GetTile(0, 0)->top->vertices[1].colour, 0xFFB4B4B4u);
}

// A rectangle names its first and last tile, both included. The refused ones, which are one tile
// wide, reach outside the ground or are reversed, give the range 0 to 0 instead of an error.
TEST_F(C3dGround15Test, HeightRangesOfTilesAndRectangles) {
    auto writer = MakeWriter(3, 3);
    writer.AddSurface(Surface()).AddSurface(Surface());
    writer.SetTile(0, 0, {-1, -2, 3, 4}, 0, -1, -1);
    writer.SetTile(1, 1, {-7, 0, 0, 0}, 1, -1, -1);
    C3dGround15& ground = BuildGround(writer);

    struct Case {
        TileRect rect;
        float low;
        float high;
    };
    const Case cases[] = {
        {{0, 0, 1, 1}, -7.0f, 4.0f},  // two tops, two empty tiles
        {{0, 0, 0, 1}, 0.0f, 0.0f},   // one tile wide
        {{1, 0, 2, 3}, 0.0f, 0.0f},   // reaches past the ground
        {{-1, 0, 1, 1}, 0.0f, 0.0f},  // starts before it
        {{1, 0, 2, 2}, -7.0f, 0.0f},  // one top among empty tiles
        {{2, 0, 1, 1}, 0.0f, 0.0f},   // reversed
    };
    for (const Case& c : cases) {
        // The start value 1 is in none of the expected results, so it shows that both outputs are
        // written even when the rectangle is refused.
        float low = 1.0f;
        float high = 1.0f;
        ground.GetRectHeightRange(c.rect, low, high);
        EXPECT_EQ(low, c.low) << c.rect.x0 << "," << c.rect.y0 << "-" << c.rect.x1 << "," << c.rect.y1;
        EXPECT_EQ(high, c.high) << c.rect.x0 << "," << c.rect.y0 << "-" << c.rect.x1 << "," << c.rect.y1;
    }
    float low = 0.0f;
    float high = 0.0f;
    // A tile without a top answers with an inverted range that changes nothing in a minimum or
    // maximum, so empty tiles drop out of a rectangle's range. A tile outside the ground answers 0
    // and 0 instead.
    ground.GetTileHeightRange(2, 2, low, high);
    EXPECT_EQ(low, 999999.0f);
    EXPECT_EQ(high, -999999.0f);
    ground.GetTileHeightRange(3, 0, low, high);
    EXPECT_EQ(low, 0.0f);
    EXPECT_EQ(high, 0.0f);
}

// Each channel is the mean of five samples over 128, plus the mean intensity over 255. Here red is
// 114.6 / 128 + 114.6 / 255 = 1.345 and blue is 139.8 / 128 + 0.449 = 1.542. Since blue exceeds 1,
// all three are divided by it: the hue is kept, with red at about 0.872 and blue at 1.
TEST_F(C3dGround15Test, CellColoursMixTheFiveSamplesAroundEachCell) {
    auto writer = MakeWriter(1, 1, 1);
    writer.AddSurface(Surface()).SetTile(0, 0, {0, 0, 0, 0}, 0, -1, -1);
    C3dGround15& ground = BuildGround(writer);
    m_attr.Create(2, 2);
    ground.BuildCellColors();

    // Cell (0, 0): itself (texel 9), (0, 1) (texel 41), (1, 0) (texel 13)
    // and two neighbours outside the ground (255 each).
    const float intensity = (9 + 41 + 13 + 255 + 255) / 5.0f / 255.0f;
    const float red = (9 + 41 + 13 + 255 + 255) / 5.0f / 128.0f + intensity;
    const float green = (18 + 82 + 26 + 255 + 255) / 5.0f / 128.0f + intensity;
    const float blue = (27 + 123 + 39 + 255 + 255) / 5.0f / 128.0f + intensity;
    const float largest = std::max({red, green, blue});
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    EXPECT_TRUE(ground.HasLightColors());
    ground.GetCellColor(0, 0, r, g, b);
    EXPECT_FLOAT_EQ(r, red / largest);
    EXPECT_FLOAT_EQ(g, green / largest);
    EXPECT_FLOAT_EQ(b, blue / largest);
    ground.GetCellColor(2, 0, r, g, b);
    EXPECT_EQ(r, 1.0f);
    EXPECT_EQ(b, 1.0f);
}

TEST_F(C3dGround15Test, InnerCellColoursMixTheQuartersOfNeighbouringTiles) {
    auto writer = MakeWriter(2, 2, 1);
    writer.AddSurface(Surface());
    for (int32_t y = 0; y < 2; ++y) {
        // The four tiles name the same surface and so the same light map, which lets the expected
        // sums be worked out from four texels.
        for (int32_t x = 0; x < 2; ++x) writer.SetTile(x, y, {0, 0, 0, 0}, 0, -1, -1);
    }
    C3dGround15& ground = BuildGround(writer);
    m_attr.Create(4, 4);
    ground.BuildCellColors();

    // The sample texels (9, 13, 41, 45) of the cell and its four neighbours;
    // the light map's texel t is (t, t, 2 t, 3 t).
    struct Case {
        int32_t cx;
        int32_t cy;
        int32_t texelSum;
    };
    // No channel passes 1 in these cases, so nothing is divided by the largest. The highest is
    // blue of the first: 3 x 153 / 5 / 128 + 153 / 5 / 255 = 0.837.
    const Case cases[] = {
        {1, 1, 45 + 13 + 13 + 41 + 41},  // its quarter; up and down: 13; left and right: 41
        {2, 1, 41 + 9 + 9 + 45 + 45},    // across the tile edge to the left
        {2, 2, 9 + 41 + 41 + 13 + 13},
    };
    for (const Case& c : cases) {
        const float intensity = c.texelSum / 5.0f / 255.0f;
        float r = 0.0f;
        float g = 0.0f;
        float b = 0.0f;
        ground.GetCellColor(c.cx, c.cy, r, g, b);
        EXPECT_FLOAT_EQ(r, c.texelSum / 5.0f / 128.0f + intensity) << c.cx << "," << c.cy;
        EXPECT_FLOAT_EQ(g, 2 * c.texelSum / 5.0f / 128.0f + intensity) << c.cx << "," << c.cy;
        EXPECT_FLOAT_EQ(b, 3 * c.texelSum / 5.0f / 128.0f + intensity) << c.cx << "," << c.cy;
    }
}

TEST_F(C3dGround15Test, BuildingCellColoursLeavesTheAttributeGridUnchanged) {
    auto writer = MakeWriter(1, 1, 1);
    writer.AddSurface(Surface()).SetTile(0, 0, {0, 0, 0, 0}, 0, -1, -1);
    C3dGround15& ground = BuildGround(writer);
    m_attr.Create(2, 2);
    // Taken after Create, so that BuildCellColors is the one step between the two readings.
    const uint64_t version = m_attr.GetVersion();
    ground.BuildCellColors();
    // Tables derived from the grid (the path finder's) stay current.
    EXPECT_EQ(m_attr.GetVersion(), version);
}

TEST_F(C3dGround15Test, ACellOnABridgeAboveTheGroundIsWhite) {
    auto writer = MakeWriter(1, 1, 1);
    writer.AddSurface(Surface()).SetTile(0, 0, {0, -1, 0, 0}, 0, -1, -1);
    C3dGround15& ground = BuildGround(writer);
    m_attr.Create(2, 2);
    // Three above the highest top corner (-1): -4.
    m_attr.GetCell(1, 1)->heights = {-4.0f, -4.0f, -4.0f, -4.0f};
    ground.BuildCellColors();

    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    ground.GetCellColor(1, 1, r, g, b);
    EXPECT_EQ(r, 1.0f);
    EXPECT_EQ(g, 1.0f);
    EXPECT_EQ(b, 1.0f);
    // A cell at the ground's level takes the light maps' colour.
    ground.GetCellColor(0, 0, r, g, b);
    // Red is the channel to check here: the division by the largest channel makes blue exactly 1
    // in this cell too.
    EXPECT_NE(r, 1.0f);
}

// GetCellCorners spans the whole tile around the cell, while GetCellQuad spans the cell itself.
// Cell (3, 2) lies in tile (1, 1), so the first runs over x 0..10 and z 0..10 and the second over
// x 5..10 and z 0..5. Both take their heights from the attribute cell.
TEST_F(C3dGround15Test, CellCornersAndQuadsTakeTheAttributeHeights) {
    auto writer = MakeWriter(2, 2);
    writer.AddSurface(Surface()).SetTile(1, 1, {0, 0, 0, 0}, 0, -1, -1);
    C3dGround15& ground = BuildGround(writer);
    m_attr.Create(4, 4);
    m_attr.GetCell(3, 2)->heights = {-1.0f, -2.0f, -3.0f, -4.0f};

    C3dVector corners[4];
    ASSERT_TRUE(ground.GetCellCorners(corners, 3, 2));
    EXPECT_EQ(corners[0], C3dVector(0, -1, 0));
    EXPECT_EQ(corners[3], C3dVector(10, -4, 10));
    EXPECT_FALSE(ground.GetCellCorners(corners, 0, 0));   // tile without a top
    EXPECT_FALSE(ground.GetCellCorners(corners, -1, 2));  // outside

    C3dVector quad[4];
    ASSERT_TRUE(ground.GetCellQuad(3, 2, quad));
    EXPECT_EQ(quad[0], C3dVector(5, -1, 0));
    EXPECT_EQ(quad[3], C3dVector(10, -4, 5));
    EXPECT_FALSE(ground.GetCellQuad(4, 0, quad));
    // The tile is still there, but the grid has shrunk to one cell. Without an attribute cell
    // there are no heights to give, so the call fails.
    m_attr.Create(1, 1);
    EXPECT_FALSE(ground.GetCellQuad(3, 2, quad));
}

TEST_F(C3dGround15Test, SetSizeResetsTilesColoursAndWater) {
    C3dGround15 ground;
    ground.SetWaterParams(0.0f, 0, 3, 50, 2, 1.0f);
    // Runs before SetSize so that the water state has had a chance to move; otherwise the zeros
    // below would prove little.
    ground.AdvanceWater();
    ground.SetSize(3, 2);
    EXPECT_EQ(ground.GetWaterFrameCounter(), 0);
    EXPECT_EQ(ground.GetWavePhase(), 0);
    ASSERT_NE(ground.GetTile(2, 1), nullptr);
    EXPECT_EQ(ground.GetTile(2, 1)->top, nullptr);
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // (5, 3) is the last cell of 3 x 2 tiles, which have 6 x 4 cells. The fractions are exact in
    // binary, so they can be compared for equality.
    ground.SetCellColor(5, 3, 0.5f, 0.25f, 0.125f);
    ground.GetCellColor(5, 3, r, g, b);
    EXPECT_EQ(r, 0.5f);
    EXPECT_EQ(b, 0.125f);
    // A negative width counts as 0 and leaves a ground without tiles.
    ground.SetSize(-4, 2);
    EXPECT_EQ(ground.GetWidth(), 0);
    EXPECT_EQ(ground.GetTile(0, 0), nullptr);
}

// The base class has no tiles and no light colours. It can still give a cell's corners once it has
// an attribute grid, and reports failure before that.
TEST_F(C3dGround15Test, TheBaseGroundAnswersNeutrally) {
    C3dGround ground;
    float r = 0.5f;
    float g = 0.5f;
    float b = 0.5f;
    EXPECT_FALSE(ground.HasLightColors());
    EXPECT_FALSE(ground.GetCellColor(0, 0, r, g, b));
    C3dVector corners[4];
    EXPECT_FALSE(ground.GetCellCorners(corners, 0, 0));
    m_attr.Create(1, 1);
    m_attr.GetCell(0, 0)->heights = {1, 2, 3, 4};
    ground.SetAttr(&m_attr);
    ASSERT_TRUE(ground.GetCellCorners(corners, 0, 0));
    EXPECT_EQ(corners[2].y, 3.0f);
}

}  // namespace
