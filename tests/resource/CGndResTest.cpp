/*
 * Writes ground mesh files with a GroundMeshWriter, loads them from a client folder into a CGndRes
 * and checks what its getters return. Most tests start from the 3 x 2 mesh of ThreeByTwoMesh,
 * whose values are chosen so that each expected result can be worked out from a position. The
 * tests cover both light map formats, the accepted versions, and files that are cut or declare
 * wrong counts; after a failed load the object must report no contents.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "resource/CGndRes.h"
#include "resource/CResourceCache.h"
#include "support/ClientFolderTest.h"
#include "support/GroundMeshWriter.h"

namespace {

using testkit::GroundMeshSurface;
using testkit::GroundMeshWriter;

class CGndResTest : public testkit::ClientFolderTest {
protected:
    // Writes over the same file and loads into the same object each time. Tests that call this in
    // a loop therefore also check that a load leaves nothing behind from the one before.
    bool LoadMap(const std::string& content) {
        WriteDataFile("map.gnd", content);
        return m_gnd.Load("map.gnd");
    }

    CGndRes m_gnd;
};

// A 3 x 2 ground with two textures, two packed light maps sharing blocks,
// two surfaces and tiles whose heights tell their position.
GroundMeshWriter ThreeByTwoMesh() {
    GroundMeshWriter writer(3, 2);
    writer.SetTileSize(12.5f).SetNameLength(16).AddTexture("grass.bmp").AddTexture("rock.bmp");
    std::array<uint8_t, 64> ramp{};
    // Gives 0, 8, 16 up to 248 and then starts again at k = 32. Multiples of 8 fit the five bits
    // of a packed value exactly, so packing loses nothing.
    for (size_t k = 0; k < ramp.size(); ++k) ramp[k] = static_cast<uint8_t>((k % 32) * 8);
    std::array<uint8_t, 64> single{};
    single[1] = 248;
    // The blocks get the numbers 0 for the ramp, 1 for the single value and 2 for the empty one.
    writer.AddPackedBlock(ramp).AddPackedBlock(single).AddPackedBlock({});
    // An entry names the blocks for intensity, red, green and blue in that order. Entry 1 uses the
    // ramp for both intensity and blue, so a block may serve several channels.
    writer.AddLightmapEntry(2, 2, 2, 2).AddLightmapEntry(0, 1, 2, 0);
    writer.AddSurface(
        {.u = {0, 1, 0, 1}, .v = {0, 0, 1, 1}, .textureIndex = 1, .lightmapIndex = 1, .colour = 0x80402010});
    writer.AddSurface({.u = {0.5f, 0.5f, 0.5f, 0.5f}, .textureIndex = -1, .lightmapIndex = 0});
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 3; ++x) {
            // The base is ten times the record number. Tile 2, 1 is record 2 + 3 x 1 = 5, so its
            // heights are 50 to 53, and a wrong row width would give another number.
            const float base = static_cast<float>(10 * (x + 3 * y));
            writer.SetTile(x, y, {base, base + 1, base + 2, base + 3}, x, y - 1, 7);
        }
    }
    return writer;
}

TEST_F(CGndResTest, LoadsTheHeaderTexturesSurfacesAndTiles) {
    ASSERT_TRUE(LoadMap(ThreeByTwoMesh().Bytes()));
    EXPECT_TRUE(m_gnd.IsValid());
    EXPECT_EQ(m_gnd.GetMajorVersion(), 1);
    EXPECT_EQ(m_gnd.GetMinorVersion(), 8);
    EXPECT_EQ(m_gnd.GetWidth(), 3);
    EXPECT_EQ(m_gnd.GetHeight(), 2);
    EXPECT_EQ(m_gnd.GetTileSize(), 12.5f);
    EXPECT_EQ(m_gnd.GetLightmapCount(), 2);
    EXPECT_EQ(m_gnd.GetSurfaceCount(), 2);
    ASSERT_EQ(m_gnd.GetTextureCount(), 2);
    EXPECT_EQ(m_gnd.GetTextureName(0), "grass.bmp");
    EXPECT_EQ(m_gnd.GetTextureName(1), "rock.bmp");
    // Indices outside the list, above or below, give an empty name instead of reading past it.
    EXPECT_EQ(m_gnd.GetTextureName(2), "");
    EXPECT_EQ(m_gnd.GetTextureName(-1), "");

    const std::optional<GND_SURFACE> first = m_gnd.GetSurface(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->u, (std::array<float, 4>{0, 1, 0, 1}));
    EXPECT_EQ(first->v, (std::array<float, 4>{0, 0, 1, 1}));
    EXPECT_EQ(first->textureIndex, 1);
    EXPECT_EQ(first->lightmapIndex, 1);
    EXPECT_EQ(first->colour, 0x80402010u);
    // The texture index -1 is handed out as stored and does not make the load fail.
    EXPECT_EQ(m_gnd.GetSurface(1)->textureIndex, -1);
    EXPECT_FALSE(m_gnd.GetSurface(2));
    EXPECT_FALSE(m_gnd.GetSurface(-1));

    const std::optional<GND_TILE> tile = m_gnd.GetTile(2, 1);  // record 2 + 1 x 3
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->heights, (std::array<float, 4>{50, 51, 52, 53}));
    EXPECT_EQ(tile->topSurface, 2);
    EXPECT_EQ(tile->frontSurface, 0);
    EXPECT_EQ(tile->rightSurface, 7);
    EXPECT_EQ(m_gnd.GetTile(1, 0)->heights[0], 10.0f);
    // Each pair is one step outside a different side. Both coordinates need their own check: 3, 0
    // would otherwise give record 3, which exists and is tile 0, 1.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) {
        EXPECT_FALSE(m_gnd.GetTile(x, y)) << x << ", " << y;
    }
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CGndResTest, ANameFillingItsFieldEndsAtTheField) {
    GroundMeshWriter writer(1, 1);
    // The first name fills its four bytes with no room for a terminating zero, so the reader must
    // stop at the width of the field. The second name shows that the next field starts in the
    // right place.
    writer.SetNameLength(4).AddTexture("abcdef").AddTexture("xy");
    ASSERT_TRUE(LoadMap(writer.Bytes()));
    EXPECT_EQ(m_gnd.GetTextureName(0), "abcd");
    EXPECT_EQ(m_gnd.GetTextureName(1), "xy");
}

TEST_F(CGndResTest, AcceptsMajorOneWithMinorSevenOrMore) {
    struct Case {
        std::string signature;
        uint8_t major;
        uint8_t minor;
        bool loads;
    };
    // Minor version 6 is just below the limit and 255 is the highest a byte can hold. A higher
    // major version is refused even with an accepted minor one.
    const Case cases[] = {
        {"VRGN", 1, 7, true},  {"VRGN", 1, 8, true},  {"VRGN", 1, 255, true}, {"VRGN", 1, 6, false},
        {"VRGN", 2, 8, false}, {"VRGN", 0, 9, false}, {"VRGX", 1, 8, false},
    };
    for (const Case& test : cases) {
        const bool loaded = LoadMap(
            GroundMeshWriter(2, 2).SetSignature(test.signature).SetVersion(test.major, test.minor).Bytes());
        EXPECT_EQ(loaded, test.loads) << test.signature << " " << int{test.major} << "." << int{test.minor};
        // The valid flag follows the signature alone.
        EXPECT_EQ(m_gnd.IsValid(), test.signature == "VRGN") << test.signature;
        // Good and bad files alternate on one object, so a width of 0 also shows that the 2 x 2
        // size of an earlier good load is gone.
        if (!test.loads) {
            EXPECT_EQ(m_gnd.GetWidth(), 0);
        }
    }
    // The cache reports failed loads; the loader itself shows nothing.
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CGndResTest, AMissingFileFails) {
    EXPECT_FALSE(m_gnd.Load("none.gnd"));
    EXPECT_FALSE(m_gnd.IsValid());
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CGndResTest, VersionSevenServesItsRawLightMaps) {
    std::array<uint8_t, 256> first{};
    std::array<uint8_t, 256> second{};
    for (size_t index = 0; index < first.size(); ++index) {
        // One map counts up and the other down. They differ at each position, since index and 255
        // - index are never equal, so a read from the wrong map cannot pass.
        first[index] = static_cast<uint8_t>(index);
        second[index] = static_cast<uint8_t>(255 - index);
    }
    GroundMeshWriter writer(1, 1);
    writer.SetVersion(1, 7).AddRawLightmap(first).AddRawLightmap(second);
    ASSERT_TRUE(LoadMap(writer.Bytes()));
    ASSERT_EQ(m_gnd.GetLightmapCount(), 2);

    CGndRes::Lightmap out{};
    // The second map is read first, so its place must come from the index, 256 bytes per map, and
    // not from the order of the calls.
    ASSERT_TRUE(m_gnd.GetLightmap(1, out));
    EXPECT_EQ(out, second);
    ASSERT_TRUE(m_gnd.GetLightmap(0, out));
    EXPECT_EQ(out, first);
}

TEST_F(CGndResTest, APackedBlockUnpacksFromTheTopBitDown) {
    // 0xF8 is the first value's five bits all set: 31, unpacked to 248.
    std::array<uint8_t, 40> topValue{};
    topValue[0] = 0xF8;
    // The second value takes the last three bits of byte 0 and the top two of
    // byte 1: 101 and 10 give 0b10110 = 22; the first value stays 0.
    std::array<uint8_t, 40> secondValue{};
    secondValue[0] = 0x05;
    secondValue[1] = 0x80;
    GroundMeshWriter writer(1, 1);
    // A block is 64 values of five bits, which is 40 bytes. The entry takes intensity from block
    // 0, red from block 1, and green and blue from the empty block 2.
    writer.AddRawBlock(topValue).AddRawBlock(secondValue).AddRawBlock({}).AddLightmapEntry(0, 1, 2, 2);
    ASSERT_TRUE(LoadMap(writer.Bytes()));

    CGndRes::Lightmap out{};
    ASSERT_TRUE(m_gnd.GetLightmap(0, out));
    CGndRes::Lightmap expected{};
    expected[0] = 248;              // intensity of texel 0
    // Value 1 belongs to texel 8 because the values are stored column by column. The colours
    // follow the 64 intensities with three bytes per texel, so byte 64 + 24 = 88 holds 176.
    expected[64 + 3 * 8] = 22 * 8;  // red of texel 8: the second value of the second block
    EXPECT_EQ(out, expected);
}

TEST_F(CGndResTest, PackedLightMapsAreTransposedAndChannelsInterleaved) {
    ASSERT_TRUE(LoadMap(ThreeByTwoMesh().Bytes()));
    CGndRes::Lightmap out{};

    // Entry 1: intensity from the ramp (value k is (k % 32) x 8), red from the
    // block with only value 1 set, green from the empty block, blue from the ramp.
    ASSERT_TRUE(m_gnd.GetLightmap(1, out));
    EXPECT_EQ(out[0], 0);             // k = 0
    EXPECT_EQ(out[8], 8);             // k = 1 goes to position 8
    EXPECT_EQ(out[1], 64);            // k = 8 goes to position 1
    EXPECT_EQ(out[63], 248);          // k = 63 stays at 63 (value 31)
    EXPECT_EQ(out[64 + 3 * 8], 248);  // red of position 8
    // The sums cover all 64 texels: a red sum of 248 is already used up by position 8, so no other
    // texel has any red.
    int redSum = 0;
    int greenSum = 0;
    for (size_t p = 0; p < 64; ++p) {
        redSum += out[64 + 3 * p];
        greenSum += out[64 + 3 * p + 1];
    }
    EXPECT_EQ(redSum, 248);
    EXPECT_EQ(greenSum, 0);
    EXPECT_EQ(out[64 + 3 * 8 + 2], 8);   // blue of position 8: ramp value 1
    EXPECT_EQ(out[64 + 3 * 1 + 2], 64);  // blue of position 1: ramp value 8

    // Entry 0 names the empty block for every channel.
    ASSERT_TRUE(m_gnd.GetLightmap(0, out));
    EXPECT_EQ(out, CGndRes::Lightmap{});
}

TEST_F(CGndResTest, ALightMapIndexPastTheListGivesAZeroMap) {
    ASSERT_TRUE(LoadMap(ThreeByTwoMesh().Bytes()));
    CGndRes::Lightmap out;
    // The buffer starts with a value other than zero, so the zeros checked below must have been
    // written by the failing call.
    out.fill(0x55);
    EXPECT_FALSE(m_gnd.GetLightmap(2, out));
    EXPECT_EQ(out, CGndRes::Lightmap{});
    EXPECT_FALSE(m_gnd.GetLightmap(-1, out));
}

TEST_F(CGndResTest, EveryCutOfTheFileFailsCleanly) {
    const std::string whole = ThreeByTwoMesh().Bytes();
    // Cut files fail at each length from 0 up to one byte short. Besides the false result, the
    // object must offer no surfaces and no tiles, not even those that lay before the cut.
    for (size_t length = 0; length < whole.size(); ++length) {
        EXPECT_FALSE(LoadMap(whole.substr(0, length))) << length;
        EXPECT_EQ(m_gnd.GetSurfaceCount(), 0) << length;
        EXPECT_FALSE(m_gnd.GetTile(0, 0)) << length;
    }
    // Bytes after the tiles are not read.
    EXPECT_TRUE(LoadMap(whole + "extra"));
}

TEST_F(CGndResTest, CountsAndIndicesPastTheDataFail) {
    using Damage = std::function<void(GroundMeshWriter&)>;
    // The Declare calls change a number in the file without adding the data for it, so the loader
    // must check each count against the bytes that are there. The mesh has blocks 0 to 2, so block
    // 3 is the first one missing. Sizes have to be compared without overflow, since a wrapped
    // product would look small enough to fit.
    const std::vector<std::pair<const char*, Damage>> cases = {
        {"negative width", [](GroundMeshWriter& w) { w.DeclareSize(-3, 2); }},
        {"more tiles than written", [](GroundMeshWriter& w) { w.DeclareSize(3, 3); }},
        {"huge size", [](GroundMeshWriter& w) { w.DeclareSize(0x7FFFFFFF, 0x7FFFFFFF); }},
        // 0x1B7C3613 x 0x5528531D tiles of 28 bytes are 2^64 + 68 bytes.
        {"tile bytes wrapping to a few bytes",
         [](GroundMeshWriter& w) { w.DeclareSize(0x1B7C3613, 0x5528531D); }},
        {"texture count past the data", [](GroundMeshWriter& w) { w.DeclareTextureCount(1000); }},
        {"negative texture count", [](GroundMeshWriter& w) { w.DeclareTextureCount(-1); }},
        {"negative name length", [](GroundMeshWriter& w) { w.SetNameLength(-16); }},
        {"huge name length", [](GroundMeshWriter& w) { w.DeclareNameLength(0x7FFFFFFF); }},
        {"names with no room", [](GroundMeshWriter& w) { w.SetNameLength(0); }},
        {"light map count past the data", [](GroundMeshWriter& w) { w.DeclareLightmapCount(0x10000000); }},
        {"negative light map count", [](GroundMeshWriter& w) { w.DeclareLightmapCount(-2); }},
        {"block count past the data", [](GroundMeshWriter& w) { w.DeclareBlockCount(500); }},
        {"negative block count", [](GroundMeshWriter& w) { w.DeclareBlockCount(-1); }},
        {"entry names a missing block", [](GroundMeshWriter& w) { w.AddLightmapEntry(0, 0, 3, 0); }},
        {"entry names a negative block", [](GroundMeshWriter& w) { w.AddLightmapEntry(0, -1, 0, 0); }},
        {"surface count past the data", [](GroundMeshWriter& w) { w.DeclareSurfaceCount(100); }},
        {"negative surface count", [](GroundMeshWriter& w) { w.DeclareSurfaceCount(-1); }},
    };
    for (const auto& [label, damage] : cases) {
        // Each case gets a fresh mesh, because the damage changes the writer and would otherwise
        // add up from case to case.
        GroundMeshWriter writer = ThreeByTwoMesh();
        damage(writer);
        EXPECT_FALSE(LoadMap(writer.Bytes())) << label;
        // This must hold even when only the surface count is wrong and the textures and light maps
        // themselves are in order: a failed load keeps no part.
        EXPECT_EQ(m_gnd.GetTextureCount(), 0) << label;
        EXPECT_EQ(m_gnd.GetLightmapCount(), 0) << label;
    }
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CGndResTest, ResetDropsTheViews) {
    ASSERT_TRUE(LoadMap(ThreeByTwoMesh().Bytes()));
    // After Reset the getters must refuse indices that were valid a moment ago, and must not reach
    // into the released file data.
    m_gnd.Reset();
    EXPECT_EQ(m_gnd.GetTextureCount(), 0);
    EXPECT_FALSE(m_gnd.GetSurface(0));
    EXPECT_FALSE(m_gnd.GetTile(0, 0));
    CGndRes::Lightmap out{};
    EXPECT_FALSE(m_gnd.GetLightmap(0, out));
    // A second load of the same object works.
    EXPECT_TRUE(m_gnd.Load("map.gnd"));
    // Tile 2, 1 has the base height 50, so its fourth height is 53.
    EXPECT_EQ(m_gnd.GetTile(2, 1)->heights[3], 53.0f);
}

TEST_F(CGndResTest, TheCacheLoadsGroundFilesWithoutAFolder) {
    WriteDataFile("field.gnd", ThreeByTwoMesh().Bytes());
    CResourceCache cache;
    RegisterGndResType(cache);
    // The dynamic_cast also proves that the registered type was created: any other resource type
    // would give null. The name checked below has no folder in front of it.
    auto* gnd = dynamic_cast<CGndRes*>(cache.GetRes("field.gnd"));
    ASSERT_NE(gnd, nullptr);
    EXPECT_EQ(gnd->GetName(), "field.gnd");
    EXPECT_EQ(gnd->GetWidth(), 3);
}

}  // namespace
