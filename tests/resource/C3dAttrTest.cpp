/*
 * Tests the ground grid of a map: loading it from a file, finding cells and heights at world
 * positions, and keeping the old grid when a load fails. Map files are produced by a writer
 * helper, placed in the data folder of a temporary client and loaded by name. The world origin
 * lies in the middle of the grid and a cell is 5 units wide. Failures are seen through the
 * recorded message boxes, which add up during a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/MessageBoxes.h"
#include "resource/C3dAttr.h"
#include "resource/CResourceCache.h"
#include "support/ClientFolderTest.h"
#include "support/GroundAttributeWriter.h"
#include "ui/UIWindowMgr.h"

namespace {

// Shown alike for a missing file, a wrong signature and a file too short to have one.
constexpr const char* kOldVersionText =
    "This ground attribute file is of an old version without block attributes.\n"
    "Correct it with a newer version of the map tool.";

class C3dAttrTest : public testkit::ClientFolderTest {
protected:
    // Files go below "data/", while Load is given the name without that folder.
    void WriteMap(const std::string& content, const std::string& name = "map.gat") {
        testkit::WriteDiskFile(m_client.File("data/" + name), content);
    }

    C3dAttr m_attr;
};

// A 3 x 2 grid whose cells have distinct heights and the types 0, 1, 5, 2, 7, 0.
testkit::GroundAttributeWriter ThreeByTwo() {
    testkit::GroundAttributeWriter writer(3, 2);
    // Two rows of three, indexed by x + 3 * y as in the file.
    const int32_t types[6] = {0, 1, 5, 2, 7, 0};
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 3; ++x) {
            // The heights are ten times the record number plus the corner number. Cell (1, 1) is
            // record 4, so it gets 40 to 43 and type 7. A height thus tells which cell and which
            // corner it came from.
            const float base = static_cast<float>(10 * (x + 3 * y));
            writer.SetCell(x, y, {base, base + 1, base + 2, base + 3}, types[x + 3 * y]);
        }
    }
    return writer;
}

TEST_F(C3dAttrTest, LoadsTheCellsRowByRow) {
    WriteMap(ThreeByTwo().Bytes());
    ASSERT_TRUE(m_attr.Load("map.gat"));
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
    EXPECT_EQ(m_attr.GetGridWidth(), 3);
    EXPECT_EQ(m_attr.GetGridHeight(), 2);
    EXPECT_EQ(m_attr.GetCellSize(), 5);

    const ATTR_CELL* cell = m_attr.GetCell(1, 1);  // record 1 + 1 x 3
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->heights, (std::array<float, 4>{40, 41, 42, 43}));
    EXPECT_EQ(cell->type, 7);
    EXPECT_EQ(m_attr.GetCell(2, 0)->heights[0], 20.0f);
    EXPECT_EQ(m_attr.GetCell(0, 1)->type, 2);

    // One step past each of the four edges. Such a cell is null and also counts as blocked, so a
    // caller may ask without checking the range.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) {
        EXPECT_EQ(m_attr.GetCell(x, y), nullptr) << x << ", " << y;
        EXPECT_FALSE(m_attr.IsPassable(x, y)) << x << ", " << y;
    }
    // Types 1 and 5 block; the others are walkable.
    EXPECT_TRUE(m_attr.IsPassable(0, 0));
    EXPECT_FALSE(m_attr.IsPassable(1, 0));
    EXPECT_FALSE(m_attr.IsPassable(2, 0));
    EXPECT_TRUE(m_attr.IsPassable(0, 1));
    EXPECT_TRUE(m_attr.IsPassable(1, 1));
}

TEST_F(C3dAttrTest, EveryMinorVersionUpToTwoLoads) {
    for (uint8_t minor = 0; minor <= 2; ++minor) {
        WriteMap(ThreeByTwo().SetVersion(1, minor).Bytes());
        // int{minor} because a uint8_t would be printed as a character.
        EXPECT_TRUE(m_attr.Load("map.gat")) << int{minor};
        EXPECT_EQ(m_attr.GetGridWidth(), 3);
    }
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(C3dAttrTest, GetHeightInterpolatesBetweenTheCornersOfTheCell) {
    // Two cells wide and high: cell (1, 1) covers world x and z from 0 to 5.
    testkit::GroundAttributeWriter writer(2, 2);
    // Corners 0 and 1 lie on the low z edge and 2 and 3 on the high one, with x growing from 0 to
    // 1 and from 2 to 3.
    writer.SetCell(1, 1, {1, 3, 5, 11}, 0);
    writer.SetCell(0, 0, {-4, -4, -4, -4}, 0);
    WriteMap(writer.Bytes());
    ASSERT_TRUE(m_attr.Load("map.gat"));

    struct Case {
        float x, z, height;
    };
    // At (4, 1) the position within the cell is 0.8 along x and 0.2 along z. Corner 1 adds 2 and
    // corner 2 adds 4 over corner 0, and the twist 11 - 3 - 5 + 1 adds 4 more, weighted by 0.8 x
    // 0.2. The sum is 4.04.
    const Case cases[] = {
        {0, 0, 1},        // low corner: corner 0 exactly
        {2.5f, 0, 2},     // halfway along the low edge: (c0 + c1) / 2
        {0, 2.5f, 3},     // halfway along the low-x edge: (c0 + c2) / 2
        {2.5f, 2.5f, 5},  // centre: low-x edge 3, high-x edge 7
        {4.0f, 1.0f, 1 + 0.8f * 2 + 0.2f * 4 + 0.8f * 0.2f * 4},
        {-2.5f, -2.5f, -4},  // another cell
        {5.0f, 0, 0},        // the high edge belongs to the next cell, outside the grid
        {0, -10.5f, 0},      // outside
        {100, 100, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(m_attr.GetHeight(c.x, c.z), c.height, 1e-5f) << c.x << ", " << c.z;
    }
}

TEST_F(C3dAttrTest, WorldPositionsMapToCellsByTruncationTowardZero) {
    // Each cell's type is its own number, so GetCellTypeAt tells which cell a
    // position falls in.
    testkit::GroundAttributeWriter writer(4, 3);
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 4; ++x) writer.SetCell(x, y, {}, 10 * y + x);
    }
    WriteMap(writer.Bytes());
    ASSERT_TRUE(m_attr.Load("map.gat"));

    // The grid spans x -10 .. 10 and z -7.5 .. 7.5.
    EXPECT_EQ(m_attr.GetCellTypeAt(0, 0), 12) << "the centre of an even width is cell width/2";
    EXPECT_EQ(m_attr.GetCellTypeAt(-10, -7.5f), 0);
    // -10.5 / 5 + 2 is -0.1 and -7.9 / 5 + 1.5 is -0.08. Both truncate to 0, where rounding down
    // would give -1 and a position outside the grid.
    EXPECT_EQ(m_attr.GetCellTypeAt(-10.5f, -7.9f), 0) << "just below the low edge is still cell 0";
    // 9.9 / 5 + 2 is 3.98 and 7.4 / 5 + 1.5 is 2.98, so this is cell (3, 2), the last one.
    EXPECT_EQ(m_attr.GetCellTypeAt(9.9f, 7.4f), 23);
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(C3dAttrTest, GetCellTypeAtOutsideTheGridShowsBothCoordinatesAndAnswersBlocked) {
    WriteMap(ThreeByTwo().Bytes());
    ASSERT_TRUE(m_attr.Load("map.gat"));

    // The answer 1 is a blocking type. The boxes show the world position cut to whole numbers, x
    // first and then z, and not the cell indices.
    EXPECT_EQ(m_attr.GetCellTypeAt(-12.9f, 3.7f), 1);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"-12\n", "3\n"}));
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "Error");

    // Positions that no cell index can hold are outside too, never undefined.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Not a number is shown as 0, and a value too large for an int32_t as the largest one. These
    // are boxes 2 and 3, after the two of the call above.
    EXPECT_EQ(m_attr.GetCellTypeAt(nan, 1e30f), 1);
    EXPECT_EQ(m_boxes.ShownBoxes()[2].text, "0\n");
    EXPECT_EQ(m_boxes.ShownBoxes()[3].text, "2147483647\n");
    EXPECT_EQ(m_attr.GetHeight(nan, 0), 0.0f);
    EXPECT_EQ(m_attr.GetHeight(0, -1e30f), 0.0f);
    EXPECT_EQ(m_attr.GetHeight(std::numeric_limits<float>::infinity(), 0), 0.0f);
}

TEST_F(C3dAttrTest, GetHeightRangeCoversTheCellsOfTheRectangleInsideTheGrid) {
    WriteMap(ThreeByTwo().Bytes());
    ASSERT_TRUE(m_attr.Load("map.gat"));
    float minimum = 0;
    float maximum = 0;

    // The cells hold 10 to 13 and 20 to 23.
    m_attr.GetHeightRange(1, 0, 2, 0, minimum, maximum);  // cells (1, 0) and (2, 0), bounds inclusive
    EXPECT_EQ(minimum, 10.0f);
    EXPECT_EQ(maximum, 23.0f);

    m_attr.GetHeightRange(2, 1, 9, 9, minimum, maximum);  // only (2, 1) lies inside
    EXPECT_EQ(minimum, 50.0f);
    EXPECT_EQ(maximum, 53.0f);

    const int32_t lowest = std::numeric_limits<int32_t>::min();
    const int32_t highest = std::numeric_limits<int32_t>::max();
    // The bounds must be cut to the grid before anything is added to them or looped over, as the
    // extreme values would overflow or take very long. The result covers all six cells.
    m_attr.GetHeightRange(lowest, lowest, highest, highest, minimum, maximum);
    EXPECT_EQ(minimum, 0.0f);
    EXPECT_EQ(maximum, 53.0f);

    // With no cell to look at, the minimum stays above the maximum. A caller can recognise the
    // empty result by that.
    m_attr.GetHeightRange(3, 0, 5, 1, minimum, maximum);  // wholly outside
    EXPECT_EQ(minimum, 999999.0f);
    EXPECT_EQ(maximum, -999999.0f);
    m_attr.GetHeightRange(2, 1, 1, 0, minimum, maximum);  // empty
    EXPECT_EQ(minimum, 999999.0f);
    EXPECT_EQ(maximum, -999999.0f);
}

TEST_F(C3dAttrTest, CellToWorldUsesIntegerHalves) {
    WriteMap(ThreeByTwo().Bytes());
    ASSERT_TRUE(m_attr.Load("map.gat"));
    float x = 0;
    float z = 0;
    // The middle cell is width / 2 in whole numbers. For 3 x 2 cells that is (1, 1), so cell (0,
    // 0) gives (0 - 1) x 5 = -5 on both axes and cell (2, 1) gives 5 and 0.
    m_attr.CellToWorld(0, 0, x, z);
    EXPECT_EQ(x, -5.0f) << "3 / 2 is 1";
    EXPECT_EQ(z, -5.0f);
    m_attr.CellToWorld(2, 1, x, z);
    EXPECT_EQ(x, 5.0f);
    EXPECT_EQ(z, 0.0f);
}

TEST_F(C3dAttrTest, CreateMakesAZeroedGridAndResetEmptiesIt) {
    m_attr.Create(2, 3);
    EXPECT_EQ(m_attr.GetGridWidth(), 2);
    EXPECT_EQ(m_attr.GetGridHeight(), 3);
    ASSERT_NE(m_attr.GetCell(1, 2), nullptr);
    EXPECT_EQ(m_attr.GetCell(1, 2)->type, 0);
    EXPECT_EQ(m_attr.GetCell(1, 2)->heights, (std::array<float, 4>{}));
    // GetCell on a grid that is not const hands out the cell itself, so the write takes effect in
    // the grid.
    m_attr.GetCell(1, 2)->type = 1;
    EXPECT_FALSE(m_attr.IsPassable(1, 2));

    m_attr.Reset();
    EXPECT_EQ(m_attr.GetGridWidth(), 0);
    EXPECT_EQ(m_attr.GetCell(0, 0), nullptr);
    EXPECT_EQ(m_attr.GetHeight(0, 0), 0.0f);

    // A negative width gives an empty grid and not a failure.
    m_attr.Create(-1, 4);
    EXPECT_EQ(m_attr.GetGridWidth(), 0);
    EXPECT_EQ(m_attr.GetCell(0, 0), nullptr);
}

TEST_F(C3dAttrTest, EveryChangeGivesANewVersion) {
    WriteMap(ThreeByTwo().Bytes());
    // A second grid shows that versions are unique among all grids and not counted for each one.
    // Whoever remembers a version can then tell two grids apart by it alone.
    C3dAttr other;
    std::vector<uint64_t> seen;
    const auto expectNew = [&](uint64_t version, const char* what) {
        // Compares with every version seen so far, so a return to an older value is caught too.
        for (uint64_t before : seen) EXPECT_NE(version, before) << what;
        seen.push_back(version);
    };
    m_attr.Create(2, 2);
    expectNew(m_attr.GetVersion(), "create");
    other.Create(2, 2);
    expectNew(other.GetVersion(), "create another grid");

    // Reading changes nothing.
    const C3dAttr& reader = m_attr;
    // Through a const reference the const GetCell is chosen, which leaves the version as it is.
    EXPECT_NE(reader.GetCell(1, 1), nullptr);
    EXPECT_TRUE(m_attr.IsPassable(0, 0));
    EXPECT_EQ(m_attr.GetVersion(), seen.front());

    // Asking for a writable cell is what gives the new version; the grid cannot see the write that
    // follows.
    m_attr.GetCell(1, 1)->type = 1;
    expectNew(m_attr.GetVersion(), "cell handed out to change");
    ASSERT_TRUE(m_attr.Load("map.gat"));
    expectNew(m_attr.GetVersion(), "load");
    // A load that fails keeps the grid, and with it the version.
    EXPECT_FALSE(m_attr.Load("missing.gat"));
    EXPECT_EQ(m_attr.GetVersion(), seen.back());
    m_attr.Reset();
    expectNew(m_attr.GetVersion(), "reset");
}

TEST_F(C3dAttrTest, AnEmptyGridLoadsAndHasNoCells) {
    WriteMap(testkit::GroundAttributeWriter(0, 0).Bytes());
    ASSERT_TRUE(m_attr.Load("map.gat"));
    EXPECT_FALSE(m_attr.IsPassable(0, 0));
    EXPECT_EQ(m_attr.GetHeight(0, 0), 0.0f);
    // Without cells each position is outside, so the blocking type is the answer.
    EXPECT_EQ(m_attr.GetCellTypeAt(0, 0), 1);
    // Both boxes come from GetCellTypeAt. IsPassable and GetHeight answer silently.
    EXPECT_EQ(m_boxes.ShownBoxes().size(), 2u);
}

// Every file that cannot be used fails the load with an "Error" box and
// leaves the grid loaded before untouched.
TEST_F(C3dAttrTest, UnusableFilesFailAndKeepTheGrid) {
    const std::string good = ThreeByTwo().Bytes();
    const std::string damaged = "C3dAttr::Damaged File : map.gat";
    struct Case {
        const char* what;
        std::string content;  // empty: no file
        std::string box;
    };
    // The signature, two version bytes and two sizes of four bytes make a header of 14 bytes, so a
    // cut at 12 falls into the height. DeclareSize changes the header alone. -3 x -2 gives 6, just
    // the number of cells present, so each sign has to be checked by itself. 0x10000 x 0x10000 is
    // 2^32, which is 0 in 32 bits.
    const std::vector<Case> cases = {
        {"missing file", "", kOldVersionText},
        {"wrong signature", ThreeByTwo().SetSignature("GRAT").Bytes(), kOldVersionText},
        {"shorter than the signature", "VRA", kOldVersionText},
        {"minor version 3", ThreeByTwo().SetVersion(1, 3).Bytes(), "C3dAttr::Unsupported Version"},
        {"major version 2", ThreeByTwo().SetVersion(2, 0).Bytes(), "C3dAttr::Unsupported Version"},
        {"major version 0", ThreeByTwo().SetVersion(0, 1).Bytes(), "C3dAttr::Unsupported Version"},
        {"no version bytes", "VRAT", damaged},
        {"size cut short", good.substr(0, 12), damaged},
        {"cells cut short", good.substr(0, good.size() - 1), damaged},
        {"no cells", good.substr(0, 14), damaged},
        {"more cells declared", ThreeByTwo().DeclareSize(3, 3).Bytes(), damaged},
        {"negative width", ThreeByTwo().DeclareSize(-3, -2).Bytes(), damaged},
        {"negative height", ThreeByTwo().DeclareSize(3, -1).Bytes(), damaged},
        {"overflowing size", ThreeByTwo().DeclareSize(0x7fffffff, 0x7fffffff).Bytes(), damaged},
        {"size wrapping to few cells", ThreeByTwo().DeclareSize(0x10000, 0x10000).Bytes(), damaged},
        // 0x1999CCCD x 0x7FFF0001 cells of 20 bytes are 2^64 + 4 bytes.
        {"byte count wrapping to a few bytes", ThreeByTwo().DeclareSize(0x1999CCCD, 0x7FFF0001).Bytes(),
         damaged},
    };

    testkit::GroundAttributeWriter kept(1, 1);
    kept.SetCell(0, 0, {7, 7, 7, 7}, 3);
    testkit::WriteDiskFile(m_client.File("data/kept.gat"), kept.Bytes());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loaded anew for each case, so that the checks below do not depend on what the case
        // before did to the grid.
        ASSERT_TRUE(m_attr.Load("kept.gat"));
        // Removes the file of the previous case. Otherwise the case without a file would find it.
        std::filesystem::remove(m_client.File("data/map.gat"));
        if (!c.content.empty()) WriteMap(c.content);
        const size_t boxesBefore = m_boxes.ShownBoxes().size();

        EXPECT_FALSE(m_attr.Load("map.gat"));
        // Exactly one more box: a failure is reported once.
        ASSERT_EQ(m_boxes.ShownBoxes().size(), boxesBefore + 1);
        EXPECT_EQ(m_boxes.ShownBoxes().back().text, c.box);
        EXPECT_EQ(m_boxes.ShownBoxes().back().title, "Error");
        EXPECT_EQ(m_attr.GetGridWidth(), 1);
        ASSERT_NE(m_attr.GetCell(0, 0), nullptr);
        EXPECT_EQ(m_attr.GetCell(0, 0)->type, 3);
        EXPECT_EQ(m_attr.GetHeight(0, 0), 7.0f);
    }
}

TEST_F(C3dAttrTest, TheResourceCacheRefusesAMapOfAnUnknownVersion) {
    // The window manager is global, so chat lines left by other tests are taken out first, and
    // those of this test at the end.
    g_windowMgr.TakePendingChatLines();
    // The cache is given a pointer to the prototype, so the prototype is declared first and
    // outlives it.
    C3dAttr prototype;
    CResourceCache cache;
    cache.RegisterType("gat", "", &prototype);

    WriteMap(ThreeByTwo().Bytes(), "good.gat");
    WriteMap(ThreeByTwo().SetVersion(1, 3).Bytes(), "newer.gat");

    auto* loaded = dynamic_cast<C3dAttr*>(cache.GetRes("good.gat"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetCell(1, 1)->type, 7);

    EXPECT_EQ(cache.GetRes("newer.gat"), nullptr) << "an unknown version is not an empty map";
    // The grid reports the reason first, then the cache adds its own box with the name of the
    // file.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"C3dAttr::Unsupported Version",
                                                    "Resource File Loading fail\nnewer.gat\nnewer.gat"}));
    g_windowMgr.TakePendingChatLines();
}

}  // namespace
