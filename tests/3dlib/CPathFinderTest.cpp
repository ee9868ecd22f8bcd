/*
 * Runs searches on small grids and checks the cells, directions and arrival times of the walk
 * found. CPathFinder reads passability from a C3dAttr, set directly or loaded by map name through
 * its cache, and writes the result into a CPathInfo owned by the caller. A failed search returns
 * false and can leave the previous walk in that CPathInfo, so tests clear it when they want to see
 * an empty one. Several expected walks depend on the order in which equally good cells are
 * examined, so a change to neighbour order, costs or open list shows up here.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/CPathFinder.h"
#include "resource/C3dAttr.h"
#include "support/AttrGrid.h"
#include "support/ClientFolderTest.h"
#include "support/GroundAttributeWriter.h"

namespace {

using Cells = std::vector<std::pair<int32_t, int32_t>>;

// Stands for a mover without special rights: cells of type 5 are closed to it.
constexpr uint8_t kPlainMover = 14;

// An open grid with walls of type 1 at the given cells.
void OpenGrid(C3dAttr& attr, int32_t width, int32_t height, const Cells& walls = {}) {
    attr.Create(width, height);
    for (const auto& [x, y] : walls) attr.GetCell(x, y)->type = 1;
}

Cells CellsOf(const CPathInfo& path) {
    Cells cells;
    for (const PATH_CELL& cell : path.GetCells()) cells.emplace_back(cell.x, cell.y);
    return cells;
}

std::vector<int32_t> DirectionsOf(const CPathInfo& path) {
    std::vector<int32_t> directions;
    for (const PATH_CELL& cell : path.GetCells()) directions.push_back(cell.direction);
    return directions;
}

std::vector<uint32_t> ArrivalsOf(const CPathInfo& path) {
    std::vector<uint32_t> arrivals;
    for (const PATH_CELL& cell : path.GetCells()) arrivals.push_back(cell.arrivalTime);
    return arrivals;
}

// The finder refers to m_attr, so a test may redraw the grid between searches without setting it
// again. m_path is kept between searches too.
class CPathFinderTest : public ::testing::Test {
protected:
    void SetUp() override { m_finder.SetAttr(&m_attr); }

    // A search from the centre of the start cell.
    bool Find(int32_t sx, int32_t sy, int32_t gx, int32_t gy, uint8_t kind = kPlainMover) {
        return m_finder.FindPath(1000, sx, sy, 8, 8, gx, gy, 150, m_path, kind);
    }

    C3dAttr m_attr;
    CPathFinder m_finder;
    CPathInfo m_path;
};

// Each straight step adds 150 to the start time of 1000. The first cell is where the mover already
// stands, so it carries direction 0 and the start time itself.
TEST_F(CPathFinderTest, StraightWalkIsTimedByTheCellTime) {
    OpenGrid(m_attr, 6, 3);
    ASSERT_TRUE(Find(1, 1, 4, 1));
    EXPECT_EQ(CellsOf(m_path), (Cells{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
    EXPECT_EQ(DirectionsOf(m_path), (std::vector<int32_t>{0, 6, 6, 6}));
    EXPECT_EQ(ArrivalsOf(m_path), (std::vector<uint32_t>{1000, 1150, 1300, 1450}));
    EXPECT_EQ(m_path.GetArrivalTime(), 1450u);
    EXPECT_EQ(m_path.GetDuration(), 450u);
    EXPECT_EQ(m_path.GetLastDir(), 6);
    EXPECT_FLOAT_EQ(m_path.GetStartX(), 1.0f);
    EXPECT_FLOAT_EQ(m_path.GetStartY(), 1.0f);
}

TEST_F(CPathFinderTest, EveryDirectionCodeMatchesItsStep) {
    OpenGrid(m_attr, 3, 3);
    // From the centre of a 3 x 3 grid the codes run once around: 0 is one row up in y, 2 one
    // column down in x, 4 one row down in y and 6 one column up in x. The odd codes are the
    // diagonals between them.
    const struct {
        int32_t gx, gy, direction;
    } cases[] = {{1, 2, 0}, {0, 2, 1}, {0, 1, 2}, {0, 0, 3}, {1, 0, 4}, {2, 0, 5}, {2, 1, 6}, {2, 2, 7}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Find(1, 1, c.gx, c.gy)) << c.gx << "," << c.gy;
        EXPECT_EQ(m_path.GetCells().size(), 2u);
        EXPECT_EQ(m_path.GetLastDir(), c.direction) << c.gx << "," << c.gy;
    }
}

TEST_F(CPathFinderTest, DiagonalStepsUseTheRoundedFactorAfterTheFirstStep) {
    OpenGrid(m_attr, 6, 6);
    // The large cell time of 10000 makes the two factors visible: 14142 for the first step, then
    // 14140 for each of the others, which gives 28282 and 42422.
    ASSERT_TRUE(m_finder.FindPath(0, 1, 1, 8, 8, 4, 4, 10000, m_path, kPlainMover));
    EXPECT_EQ(CellsOf(m_path), (Cells{{1, 1}, {2, 2}, {3, 3}, {4, 4}}));
    // The first step measures the true distance (sqrt 2); the later diagonal
    // steps take 1.414 cell times.
    EXPECT_EQ(ArrivalsOf(m_path), (std::vector<uint32_t>{0, 14142, 28282, 42422}));
}

TEST_F(CPathFinderTest, FirstStepStartsFromTheExactPosition) {
    OpenGrid(m_attr, 4, 4);
    // A start cell at 0 puts the start at sub / 16, so the centre of cell 0 is
    // 0.5 while that of cell 1 is 1.
    ASSERT_TRUE(m_finder.FindPath(500, 0, 2, 8, 0, 1, 2, 100, m_path, kPlainMover));
    EXPECT_FLOAT_EQ(m_path.GetStartX(), 0.5f);
    EXPECT_FLOAT_EQ(m_path.GetStartY(), 1.5f);
    // From (0.5, 1.5) to (1, 2): sqrt(0.5) cell times.
    EXPECT_EQ(ArrivalsOf(m_path), (std::vector<uint32_t>{500, 570}));

    // Cells other than 0 are offset by (sub - 8) / 16, so 0 gives 2 - 0.5 = 1.5 and 16 gives 2 +
    // 0.5 = 2.5. The way to (3, 2) is sqrt(1.5 * 1.5 + 0.5 * 0.5) = 1.58 cells, 158 at 100 per
    // cell.
    ASSERT_TRUE(m_finder.FindPath(500, 2, 2, 0, 16, 3, 2, 100, m_path, kPlainMover));
    EXPECT_FLOAT_EQ(m_path.GetStartX(), 1.5f);
    EXPECT_FLOAT_EQ(m_path.GetStartY(), 2.5f);
    EXPECT_EQ(ArrivalsOf(m_path), (std::vector<uint32_t>{500, 500 + 158}));
}

// Two cells mean the diagonal was taken, three a detour through a side cell. A type 5 cell on the
// side forbids the diagonal even to kind 12, which may enter that cell and so takes the detour
// through it.
TEST_F(CPathFinderTest, DiagonalStepsNeverCutACorner) {
    // Start (0, 0), goal (1, 1); the side cells are (1, 0) and (0, 1).
    const struct {
        const char* name;
        std::vector<std::string> rows;
        uint8_t kind;
        size_t cells;  // 0: no walk
    } cases[] = {
        {"both sides open", {"..", ".."}, kPlainMover, 2},
        {"one side blocked", {".#", ".."}, kPlainMover, 3},
        {"both sides blocked", {".#", "#."}, kPlainMover, 0},
        {"one side of type 5, plain mover", {".5", ".."}, kPlainMover, 3},
        {"one side of type 5, kind 12", {".5", ".."}, CPathFinder::kSpecialCellMover, 3},
        {"both sides of type 5, kind 12", {".5", "5."}, CPathFinder::kSpecialCellMover, 3},
        {"both sides of type 5, plain mover", {".5", "5."}, kPlainMover, 0},
    };
    for (const auto& c : cases) {
        testkit::DrawAttrGrid(m_attr, c.rows);
        // A search without a result leaves the old cells in place, so without this the count for a
        // blocked case would be that of the case before.
        m_path.Clear();
        EXPECT_EQ(Find(0, 0, 1, 1, c.kind), c.cells != 0) << c.name;
        EXPECT_EQ(m_path.GetCells().size(), c.cells) << c.name;
    }
}

TEST_F(CPathFinderTest, OnlyKind12EntersCellsOfType5) {
    testkit::DrawAttrGrid(m_attr, {"..5.."});
    EXPECT_FALSE(Find(0, 0, 4, 0, kPlainMover));
    // The goal itself is the type 5 cell here, and kind 0 is turned away just like the plain
    // mover.
    EXPECT_FALSE(Find(0, 0, 2, 0, 0));
    ASSERT_TRUE(Find(0, 0, 4, 0, CPathFinder::kSpecialCellMover));
    EXPECT_EQ(CellsOf(m_path), (Cells{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    // Type 1 blocks every mover.
    testkit::DrawAttrGrid(m_attr, {"..#.."});
    EXPECT_FALSE(Find(0, 0, 4, 0, CPathFinder::kSpecialCellMover));
}

// The ways above and below the wall are equally long. The test therefore fixes the two ends and
// checks that every cell is passable and at most one step from the last.
TEST_F(CPathFinderTest, WalksAroundAWall) {
    testkit::DrawAttrGrid(m_attr, {
                                      ".....",
                                      "..#..",
                                      "..#..",
                                      "..#..",
                                      ".....",
                                  });
    ASSERT_TRUE(Find(0, 2, 4, 2));
    const Cells cells = CellsOf(m_path);
    EXPECT_EQ(cells.front(), std::make_pair(0, 2));
    EXPECT_EQ(cells.back(), std::make_pair(4, 2));
    for (const auto& [x, y] : cells) EXPECT_TRUE(m_attr.IsPassable(x, y)) << x << "," << y;
    for (size_t i = 1; i < cells.size(); ++i) {
        EXPECT_LE(std::abs(cells[i].first - cells[i - 1].first), 1);
        EXPECT_LE(std::abs(cells[i].second - cells[i - 1].second), 1);
    }
}

TEST_F(CPathFinderTest, HeuristicMakesTheSearchHeadForTheGoalRow) {
    // The heuristic (10 per cell of Manhattan distance) overestimates along
    // diagonals, so the search settles for the first way its estimate
    // favours: down to the goal's row at once and along it, 74 in step costs,
    // where going along row 1 first and down two diagonals costs 68.
    testkit::DrawAttrGrid(m_attr, {
                                      "..#...#",
                                      ".......",
                                      "#...#..",
                                      ".......",
                                  });
    ASSERT_TRUE(Find(6, 1, 0, 3));
    // A straight step costs 10 and a diagonal 14. This walk has one diagonal and six straight
    // steps, 14 + 60 = 74; the cheaper one would have four straight steps and two diagonals, 40 +
    // 28 = 68.
    EXPECT_EQ(CellsOf(m_path), (Cells{{6, 1}, {5, 2}, {5, 3}, {4, 3}, {3, 3}, {2, 3}, {1, 3}, {0, 3}}));
    EXPECT_EQ(DirectionsOf(m_path), (std::vector<int32_t>{0, 1, 0, 2, 2, 2, 2, 2}));
}

TEST_F(CPathFinderTest, WaysOfEqualCostAreChosenByTheOpenListOrder) {
    // Around a wall both ways cost the same; which one is taken follows the
    // neighbour order and the open list's handling of equal keys.
    const struct {
        std::vector<std::string> rows;
        int32_t sx, sy, gx, gy;
        Cells cells;
    } cases[] = {
        {{"......", ".....#", ".....#", "..#...", "......"},
         2,
         4,
         2,
         2,
         {{2, 4}, {3, 4}, {3, 3}, {3, 2}, {2, 2}}},
        {{"..#.##", "......", "..#..#", "......"}, 4, 2, 1, 2, {{4, 2}, {3, 3}, {2, 3}, {1, 3}, {1, 2}}},
    };
    for (const auto& c : cases) {
        testkit::DrawAttrGrid(m_attr, c.rows);
        ASSERT_TRUE(Find(c.sx, c.sy, c.gx, c.gy));
        EXPECT_EQ(CellsOf(m_path), c.cells);
    }
}

TEST_F(CPathFinderTest, StartOnTheGoalLeavesThePathUntouched) {
    OpenGrid(m_attr, 4, 4);
    ASSERT_TRUE(Find(0, 0, 3, 0));
    float x = 0;
    float y = 0;
    int32_t direction = 0;
    // The walk starts at (0.5, 0.5), so the cells are reached at 1000, 1106, 1256 and 1406. At
    // 1400 the mover has left cell 2 and not yet reached cell 3, so the current step is 2.
    ASSERT_EQ(m_path.GetPosAt(1400, x, y, direction), 2);
    const Cells before = CellsOf(m_path);

    // Starting on the goal counts as no walk, but it is turned away before the path is touched:
    // both the cells and the step stay, so a walk in progress goes on.
    EXPECT_FALSE(Find(2, 2, 2, 2));
    EXPECT_EQ(CellsOf(m_path), before);
    EXPECT_EQ(m_path.GetCurrentStep(), 2);
}

// Here the search really runs and fails. In contrast to a start on the goal, the current step goes
// back to 0 while the cells are kept.
TEST_F(CPathFinderTest, NoWalkKeepsTheCellsAndResetsTheStep) {
    testkit::DrawAttrGrid(m_attr, {
                                      ".....",
                                      "...#.",
                                      "..#.#",
                                      "...#.",
                                  });
    ASSERT_TRUE(Find(0, 0, 4, 0));
    float x = 0;
    float y = 0;
    int32_t direction = 0;
    ASSERT_GT(m_path.GetPosAt(1400, x, y, direction), 0);
    const Cells before = CellsOf(m_path);

    // (3, 2) is enclosed on its straight sides and the diagonals cut corners.
    for (bool unbounded : {false, true}) {
        m_finder.SetUnbounded(unbounded);
        EXPECT_FALSE(Find(0, 0, 3, 2)) << unbounded;
        EXPECT_EQ(CellsOf(m_path), before);
        EXPECT_EQ(m_path.GetCurrentStep(), 0);
    }
}

TEST_F(CPathFinderTest, BoundedSearchTakesAtMost149Nodes) {
    // In a corridor each cell up to the goal takes one node.
    OpenGrid(m_attr, 200, 1);
    // Cells 0 to 148 are 149 nodes, which just fits. One cell further needs a 150th and fails
    // until the finder is set to unbounded.
    ASSERT_TRUE(Find(0, 0, 148, 0));
    EXPECT_EQ(m_path.GetCells().size(), 149u);

    m_path.Clear();
    EXPECT_FALSE(Find(0, 0, 149, 0));
    EXPECT_TRUE(m_path.IsEmpty());

    m_finder.SetUnbounded(true);
    ASSERT_TRUE(Find(0, 0, 149, 0));
    EXPECT_EQ(m_path.GetCells().size(), 150u);
    ASSERT_TRUE(Find(0, 0, 199, 0));
    EXPECT_EQ(m_path.GetCells().size(), 200u);
    // The first step leaves from (0.5, 0.5), the start offset of a cell at 0.
    EXPECT_EQ(m_path.GetArrivalTime(), 1000u + 106u + 198u * 150u);
}

TEST_F(CPathFinderTest, SearchesStartAfresh) {
    // A bounded search whose nodes ran out leaves nothing behind for the next.
    OpenGrid(m_attr, 200, 1);
    EXPECT_FALSE(Find(0, 0, 180, 0));
    ASSERT_TRUE(Find(10, 0, 13, 0));
    EXPECT_EQ(CellsOf(m_path), (Cells{{10, 0}, {11, 0}, {12, 0}, {13, 0}}));
    EXPECT_EQ(m_path.GetCells().front().direction, 0);
}

// The limits of int32_t are included because an index such as y * width + x would overflow for
// them, so the range has to be checked before any arithmetic. Starts two cells away, such as (-2,
// 1), have no neighbour inside the grid.
TEST_F(CPathFinderTest, CellsOutsideTheGridFindNothing) {
    OpenGrid(m_attr, 4, 4);
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const struct {
        int32_t sx, sy, gx, gy;
    } cases[] = {
        {0, 0, 4, 0},    {0, 0, -1, 0},      {0, 0, 0, 4},    {0, 0, 2, -1}, {0, 0, kMax, kMax},
        {0, 0, kMin, 0}, {kMin, kMin, 1, 1}, {kMax, 0, 1, 1}, {-2, 1, 1, 1}, {1, 5, 1, 1},
    };
    for (bool unbounded : {false, true}) {
        m_finder.SetUnbounded(unbounded);
        for (const auto& c : cases) {
            m_path.Clear();
            EXPECT_FALSE(Find(c.sx, c.sy, c.gx, c.gy))
                << c.sx << "," << c.sy << " -> " << c.gx << "," << c.gy;
            EXPECT_TRUE(m_path.IsEmpty());
        }
    }
}

// A start directly beside the grid is allowed, unlike a goal there. Numbered row by row in a grid
// 3 wide, (-1, 1) would be 1 * 3 - 1 = 2, the same as the goal (2, 0), and the search would seem
// to be over at once.
TEST_F(CPathFinderTest, StartBesideTheGridStepsIntoIt) {
    // (-1, 1) lies beside the grid; row by row it would share its number
    // with the cell (2, 0), which must not be taken for the start.
    OpenGrid(m_attr, 3, 3);
    for (bool unbounded : {false, true}) {
        m_finder.SetUnbounded(unbounded);
        ASSERT_TRUE(Find(-1, 1, 2, 0)) << unbounded;
        const Cells cells = CellsOf(m_path);
        EXPECT_EQ(cells.front(), std::make_pair(-1, 1));
        EXPECT_EQ(cells[1], std::make_pair(0, 1));
        EXPECT_EQ(cells.back(), std::make_pair(2, 0));
    }
}

// Both a finder without a grid and one whose grid was never created have to answer. Sizes are 0,
// nothing is passable, and a search fails even when unbounded.
TEST(CPathFinderNoGridTest, AnswersWithoutAGrid) {
    CPathFinder finder;
    CPathInfo path;
    EXPECT_FALSE(finder.FindPath(0, 0, 0, 8, 8, 1, 1, 150, path, kPlainMover));
    EXPECT_FALSE(finder.IsPassable(0, 0));
    EXPECT_EQ(finder.GetWidth(), 0);
    EXPECT_EQ(finder.GetHeight(), 0);

    C3dAttr empty;
    finder.SetAttr(&empty);
    finder.SetUnbounded(true);
    EXPECT_FALSE(finder.FindPath(0, 0, 0, 8, 8, 1, 1, 150, path, kPlainMover));
}

TEST_F(CPathFinderTest, ForwardsGridQueries) {
    testkit::DrawAttrGrid(m_attr, {"..#", "5.."});
    EXPECT_EQ(m_finder.GetWidth(), 3);
    EXPECT_EQ(m_finder.GetHeight(), 2);
    EXPECT_TRUE(m_finder.IsPassable(0, 0));
    EXPECT_FALSE(m_finder.IsPassable(2, 0));
    // The cell at (0, 1) is of type 5. IsPassable takes no mover kind, so it reports such a cell
    // as closed even though kind 12 could walk there.
    EXPECT_FALSE(m_finder.IsPassable(0, 1));
    EXPECT_FALSE(m_finder.IsPassable(3, 0));
    EXPECT_FALSE(m_finder.IsPassable(-1, 0));
}

// Adds a client folder for the map files and a record of the message boxes shown.
class CPathFinderCacheTest : public testkit::ClientFolderTest {};

TEST_F(CPathFinderCacheTest, LoadsEachMapOnceByName) {
    testkit::GroundAttributeWriter writer(3, 1);
    writer.SetCell(1, 0, {0, 0, 0, 0}, 1);
    WriteDataFile("field.gat", writer.Bytes());

    CPathFinder finder;
    ASSERT_TRUE(finder.SetAttrByName("field"));
    EXPECT_EQ(finder.GetWidth(), 3);
    EXPECT_FALSE(finder.IsPassable(1, 0));
    EXPECT_TRUE(finder.IsPassable(2, 0));

    // A missing map is reported once, stays cached and finds nothing.
    ASSERT_TRUE(finder.SetAttrByName("nowhere"));
    EXPECT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(finder.GetWidth(), 0);
    CPathInfo path;
    EXPECT_FALSE(finder.FindPath(0, 0, 0, 8, 8, 1, 0, 150, path, kPlainMover));
    ASSERT_TRUE(finder.SetAttrByName("nowhere"));
    EXPECT_EQ(BoxTexts().size(), 1u);

    // A cached grid is not read again: the file may change underneath.
    WriteDataFile("field.gat", testkit::GroundAttributeWriter(5, 5).Bytes());
    ASSERT_TRUE(finder.SetAttrByName("field"));
    EXPECT_EQ(finder.GetWidth(), 3);

    // Clearing the cache also takes away the grid in use, so the finder has a width of 0 until a
    // map is set again. That next call reads the changed file.
    finder.ClearAttrCache();
    EXPECT_EQ(finder.GetWidth(), 0);
    ASSERT_TRUE(finder.SetAttrByName("field"));
    EXPECT_EQ(finder.GetWidth(), 5);
}

}  // namespace
