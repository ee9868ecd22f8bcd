/*
 * Draws small grids from rows of text, lets CPathFinder search them and compares the cells of the
 * walk, written out as one string, with a string kept in the test. The table of cases runs on one
 * finder, first unbounded and then bounded, so a search also meets whatever earlier ones left in
 * that finder. Two further tests look at this kept state directly: one edits and swaps the grid
 * between searches, the other puts some 65,000 searches between two that touch the same row.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "3dlib/CPathFinder.h"
#include "resource/C3dAttr.h"
#include "support/AttrGrid.h"

// Walks recorded cell by cell on a table of grids. The finder's choices
// between ways of equal cost, the ways its heuristic favours and the point at
// which the bounded store runs out all follow from the order in which it
// expands cells, so these walks pin that order down.

namespace {

constexpr uint8_t kWalksPlainMover = 14;

// A size x size grid with about one cell in four blocked (type 1), from a
// fixed generator.
std::vector<std::string> ScatteredGrid(int32_t size, uint32_t seed) {
    std::vector<std::string> rows(static_cast<size_t>(size), std::string(static_cast<size_t>(size), '.'));
    for (std::string& row : rows) {
        for (char& mark : row) {
            // Unsigned arithmetic wraps modulo 2^32, so a seed gives the same grid on each run.
            // Changing the formula, or the visiting order of row by row from the left, gives
            // another grid and needs new walks.
            seed = seed * 1103515245u + 12345u;
            // Bits 16 to 30 are used, as the low bits of such a generator repeat after few steps.
            // Seed 11 becomes 3548745448 for the first cell; shifted and masked that is 21381,
            // which leaves 1 when divided by 4, so the cell stays open.
            if (((seed >> 16) & 0x7FFF) % 4 == 0) mark = '#';
        }
    }
    return rows;
}

// "x,y x,y ..." for the cells of a walk, "none" when no walk was found.
std::string WalkText(bool found, const CPathInfo& path) {
    if (!found) return "none";
    std::ostringstream text;
    for (const PATH_CELL& cell : path.GetCells()) {
        // Comparing addresses finds the first cell whatever its coordinates are. With no cells the
        // loop body is not entered, so front() is not called on an empty list.
        if (&cell != &path.GetCells().front()) text << ' ';
        text << cell.x << ',' << cell.y;
    }
    return text.str();
}

// One search on one grid, where rows[y][x] is the cell at x, y. The expected strings must match
// WalkText to the letter: start cell first, goal last, single spaces between cells, so in a
// literal split over lines every piece but the last ends in a space.
struct WalkCase {
    const char* name;
    std::vector<std::string> rows;
    // Signed, because a start may lie outside the grid: one case starts at x = -1, and its walk
    // still opens with -1,1.
    int32_t sx, sy, gx, gy;
    uint8_t kind;
    // Where ways cost the same, this string says which one wins. From 1,2 to 5,2 around a single
    // block at 3,2 the way through row 3 is expected, though the mirrored way through row 1 is
    // just as long.
    const char* full;     // the walk of the unbounded search
    // Equal to full while the store suffices, "none" when it runs out first. A corridor walk of 62
    // cells is found in both modes, one of 165 cells only in the unbounded one. Length alone does
    // not decide: the detour of 49 cells round the wall of SplitField also gives "none", as open
    // ground lets the search spread.
    const char* bounded;  // the walk of the bounded search
};

// Must stay above kCases: objects at namespace scope in one file are initialised in the order of
// their definitions, and the table copies these rows while it is built.
const std::vector<std::string> kScattered = ScatteredGrid(24, 11);

// A 30 x 30 field split by a wall along x = 15 with a way round at the bottom.
std::vector<std::string> SplitField() {
    std::vector<std::string> rows(30, std::string(30, '.'));
    // Walls rows 0 to 27 and leaves 28 and 29 open. Both detours pass 14,28 15,28 16,28, since a
    // diagonal from 14,27 to 15,28 would cut the corner at 15,27.
    for (size_t y = 0; y < 28; ++y) rows[y][15] = '#';
    return rows;
}

// In the corner case the walk from 0,4 to 1,2 goes through 0,3 and 0,2: the diagonal from 0,3 to
// 1,2 is refused because 1,3 is blocked, although 0,2 on its other side is open.
const WalkCase kCases[] = {
    {"open field",
     {"..........", "..........", "..........", "..........", "..........", ".........."},
     1,
     1,
     8,
     4,
     kWalksPlainMover,
     "1,1 2,2 3,3 4,4 5,4 6,4 7,4 8,4",
     "1,1 2,2 3,3 4,4 5,4 6,4 7,4 8,4"},
    {"open field, goal up and left",
     {"..........", "..........", "..........", "..........", "..........", ".........."},
     8,
     5,
     0,
     0,
     kWalksPlainMover,
     "8,5 7,4 6,3 5,2 4,1 3,0 2,0 1,0 0,0",
     "8,5 7,4 6,3 5,2 4,1 3,0 2,0 1,0 0,0"},
    {"wall to walk around",
     {"........", "...#....", "...#....", "...#....", "...#....", "........"},
     1,
     2,
     6,
     2,
     kWalksPlainMover,
     "1,2 2,1 2,0 3,0 4,0 5,1 6,2",
     "1,2 2,1 2,0 3,0 4,0 5,1 6,2"},
    {"u-shaped wall facing the start",
     {"..........", "..#####...", "......#...", "......#...", "..#####...", ".........."},
     4,
     3,
     8,
     3,
     kWalksPlainMover,
     "4,3 3,3 2,3 1,3 1,4 1,5 2,5 3,5 4,5 5,5 6,5 7,5 8,4 8,3",
     "4,3 3,3 2,3 1,3 1,4 1,5 2,5 3,5 4,5 5,5 6,5 7,5 8,4 8,3"},
    {"walled-in goal",
     {".......", ".......", "...###.", "...#.#.", "...###.", "......."},
     0,
     0,
     4,
     3,
     kWalksPlainMover,
     "none",
     "none"},
    {"no diagonal past a corner",
     {".....", ".....", "..#..", ".#...", "....."},
     0,
     4,
     1,
     2,
     kWalksPlainMover,
     "0,4 0,3 0,2 1,2",
     "0,4 0,3 0,2 1,2"},
    {"diagonal corners on the way",
     {"......", ".#.#..", "..#...", ".#.#..", "......"},
     0,
     0,
     4,
     4,
     kWalksPlainMover,
     "0,0 1,0 2,0 3,0 4,0 4,1 4,2 4,3 4,4",
     "0,0 1,0 2,0 3,0 4,0 4,1 4,2 4,3 4,4"},
    {"ties around a block",
     {".......", ".......", "...#...", ".......", "......."},
     1,
     2,
     5,
     2,
     kWalksPlainMover,
     "1,2 2,3 3,3 4,3 5,2",
     "1,2 2,3 3,3 4,3 5,2"},
    {"ties on a diagonal walk",
     {"......", "......", "......", "......"},
     0,
     0,
     5,
     2,
     kWalksPlainMover,
     "0,0 1,1 2,2 3,2 4,2 5,2",
     "0,0 1,1 2,2 3,2 4,2 5,2"},
    {"ties between two corridors",
     {"#########", "#.......#", "#.#####.#", "#.......#", "#########"},
     1,
     2,
     7,
     2,
     kWalksPlainMover,
     "1,2 1,3 2,3 3,3 4,3 5,3 6,3 7,3 7,2",
     "1,2 1,3 2,3 3,3 4,3 5,3 6,3 7,3 7,2"},
    {"type 5 blocks a plain mover",
     {".....", "..5..", "..5..", "..5..", "....."},
     0,
     2,
     4,
     2,
     kWalksPlainMover,
     "0,2 1,1 1,0 2,0 3,0 4,1 4,2",
     "0,2 1,1 1,0 2,0 3,0 4,1 4,2"},
    {"type 5 is open to kind 12",
     {".....", "..5..", "..5..", "..5..", "....."},
     0,
     2,
     4,
     2,
     CPathFinder::kSpecialCellMover,
     "0,2 1,2 2,2 3,2 4,2",
     "0,2 1,2 2,2 3,2 4,2"},
    {"start beside the grid",
     {"....", "....", "...."},
     -1,
     1,
     3,
     2,
     kWalksPlainMover,
     "-1,1 0,1 1,2 2,2 3,2",
     "-1,1 0,1 1,2 2,2 3,2"},
    {"bounded store runs out in a winding corridor",
     {"........................................", "#######################################.",
      "........................................", ".#######################################",
      "........................................", "#######################################.",
      "........................................", ".#######################################",
      "........................................"},
     0,
     0,
     0,
     8,
     kWalksPlainMover,
     "0,0 1,0 2,0 3,0 4,0 5,0 6,0 7,0 8,0 9,0 10,0 11,0 12,0 13,0 14,0 15,0 16,0 17,0 18,0 19,0 20,0 21,0 "
     "22,0 23,0 24,0 25,0 26,0 27,0 28,0 29,0 30,0 31,0 32,0 33,0 34,0 35,0 36,0 37,0 38,0 39,0 39,1 39,2 "
     "38,2 37,2 36,2 35,2 34,2 33,2 32,2 31,2 30,2 29,2 28,2 27,2 26,2 25,2 24,2 23,2 22,2 21,2 20,2 19,2 "
     "18,2 17,2 16,2 15,2 14,2 13,2 12,2 11,2 10,2 9,2 8,2 7,2 6,2 5,2 4,2 3,2 2,2 1,2 0,2 0,3 0,4 1,4 2,4 "
     "3,4 4,4 5,4 6,4 7,4 8,4 9,4 10,4 11,4 12,4 13,4 14,4 15,4 16,4 17,4 18,4 19,4 20,4 21,4 22,4 23,4 24,4 "
     "25,4 26,4 27,4 28,4 29,4 30,4 31,4 32,4 33,4 34,4 35,4 36,4 37,4 38,4 39,4 39,5 39,6 38,6 37,6 36,6 "
     "35,6 34,6 33,6 32,6 31,6 30,6 29,6 28,6 27,6 26,6 25,6 24,6 23,6 22,6 21,6 20,6 19,6 18,6 17,6 16,6 "
     "15,6 14,6 13,6 12,6 11,6 10,6 9,6 8,6 7,6 6,6 5,6 4,6 3,6 2,6 1,6 0,6 0,7 0,8",
     "none"},
    {"bounded store suffices in a winding corridor",
     {"....................", "###################.", "....................", ".###################",
      "...................."},
     0,
     0,
     19,
     4,
     kWalksPlainMover,
     "0,0 1,0 2,0 3,0 4,0 5,0 6,0 7,0 8,0 9,0 10,0 11,0 12,0 13,0 14,0 15,0 16,0 17,0 18,0 19,0 19,1 19,2 "
     "18,2 17,2 16,2 15,2 14,2 13,2 12,2 11,2 10,2 9,2 8,2 7,2 6,2 5,2 4,2 3,2 2,2 1,2 0,2 0,3 0,4 1,4 2,4 "
     "3,4 4,4 5,4 6,4 7,4 8,4 9,4 10,4 11,4 12,4 13,4 14,4 15,4 16,4 17,4 18,4 19,4",
     "0,0 1,0 2,0 3,0 4,0 5,0 6,0 7,0 8,0 9,0 10,0 11,0 12,0 13,0 14,0 15,0 16,0 17,0 18,0 19,0 19,1 19,2 "
     "18,2 17,2 16,2 15,2 14,2 13,2 12,2 11,2 10,2 9,2 8,2 7,2 6,2 5,2 4,2 3,2 2,2 1,2 0,2 0,3 0,4 1,4 2,4 "
     "3,4 4,4 5,4 6,4 7,4 8,4 9,4 10,4 11,4 12,4 13,4 14,4 15,4 16,4 17,4 18,4 19,4"},
    {"open ground too wide for the bounded store", std::vector<std::string>(30, std::string(30, '.')), 2, 2,
     27, 13, kWalksPlainMover,
     "2,2 3,3 4,4 5,5 6,6 7,7 8,8 9,9 10,10 11,11 12,12 13,13 14,13 15,13 16,13 17,13 18,13 19,13 20,13 "
     "21,13 22,13 23,13 24,13 25,13 26,13 27,13",
     "2,2 3,3 4,4 5,5 6,6 7,7 8,8 9,9 10,10 11,11 12,12 13,13 14,13 15,13 16,13 17,13 18,13 19,13 20,13 "
     "21,13 22,13 23,13 24,13 25,13 26,13 27,13"},
    {"scattered blocks, short walk", kScattered, 3, 3, 8, 6, kWalksPlainMover, "3,3 4,4 5,5 6,6 7,6 8,6",
     "3,3 4,4 5,5 6,6 7,6 8,6"},
    {"scattered blocks, across", kScattered, 0, 0, 23, 23, kWalksPlainMover,
     "0,0 0,1 1,1 2,2 3,3 4,4 5,5 6,6 7,7 8,7 8,8 9,8 10,8 11,9 12,10 13,11 14,12 15,13 15,14 16,15 17,15 "
     "18,16 19,16 20,16 21,16 22,17 22,18 22,19 22,20 22,21 22,22 22,23 23,23",
     "0,0 0,1 1,1 2,2 3,3 4,4 5,5 6,6 7,7 8,7 8,8 9,8 10,8 11,9 12,10 13,11 14,12 15,13 15,14 16,15 17,15 "
     "18,16 19,16 20,16 21,16 22,17 22,18 22,19 22,20 22,21 22,22 22,23 23,23"},
    {"scattered blocks, back across", kScattered, 22, 21, 1, 2, kWalksPlainMover,
     "22,21 22,20 22,19 22,18 22,17 21,16 20,16 19,16 18,15 17,14 16,14 15,14 14,13 13,12 13,11 12,10 11,9 "
     "10,8 9,8 8,8 8,7 7,7 6,6 5,5 4,4 3,3 2,2 1,2",
     "22,21 22,20 22,19 22,18 22,17 21,16 20,16 19,16 18,15 17,14 16,14 15,14 14,13 13,12 13,11 12,10 11,9 "
     "10,8 9,8 8,8 8,7 7,7 6,6 5,5 4,4 3,3 2,2 1,2"},
    {"scattered blocks, sideways", kScattered, 0, 12, 23, 11, kWalksPlainMover,
     "0,12 1,12 2,11 3,10 4,10 5,10 6,11 7,11 8,11 9,11 10,11 11,11 12,11 13,11 14,11 15,11 16,11 17,11 "
     "18,11 19,11 20,11 21,11 22,11 23,11",
     "0,12 1,12 2,11 3,10 4,10 5,10 6,11 7,11 8,11 9,11 10,11 11,11 12,11 13,11 14,11 15,11 16,11 17,11 "
     "18,11 19,11 20,11 21,11 22,11 23,11"},
    {"wall forcing a long detour", SplitField(), 10, 5, 20, 5, kWalksPlainMover,
     "10,5 11,6 12,7 13,8 14,9 14,10 14,11 14,12 14,13 14,14 14,15 14,16 14,17 14,18 14,19 14,20 14,21 14,22 "
     "14,23 14,24 14,25 14,26 14,27 14,28 15,28 16,28 17,27 18,26 19,25 20,24 20,23 20,22 20,21 20,20 20,19 "
     "20,18 20,17 20,16 20,15 20,14 20,13 20,12 20,11 20,10 20,9 20,8 20,7 20,6 20,5",
     "none"},
    {"wall forcing a short detour", SplitField(), 13, 25, 17, 25, kWalksPlainMover,
     "13,25 14,26 14,27 14,28 15,28 16,28 17,27 17,26 17,25",
     "13,25 14,26 14,27 14,28 15,28 16,28 17,27 17,26 17,25"},
    {"denser blocks, long walk", ScatteredGrid(40, 5), 1, 1, 38, 37, kWalksPlainMover,
     "1,1 1,2 2,2 2,3 3,3 4,4 5,4 6,4 7,5 8,6 8,7 9,7 10,7 11,8 12,9 12,10 12,11 13,12 13,13 13,14 13,15 "
     "14,16 15,16 16,17 16,18 17,19 17,20 18,21 19,21 20,21 21,21 22,21 23,21 24,21 25,21 26,21 27,22 28,23 "
     "29,23 30,23 30,24 31,24 32,24 32,25 32,26 33,26 33,27 33,28 34,29 34,30 35,31 35,32 36,33 36,34 36,35 "
     "37,35 38,35 39,35 39,36 39,37 38,37",
     "none"},
};

TEST(CPathFinderWalksTest, WalksMatchTheRecordedCells) {
    // Declared before the finder, which is given its address, so the grid outlives it. Sizes and
    // cells change from case to case behind this one pointer.
    C3dAttr attr;
    CPathFinder finder;
    finder.SetAttr(&attr);
    for (const WalkCase& c : kCases) {
        testkit::DrawAttrGrid(attr, c.rows);
        // Start and goal stand on open cells, also on the scattered grid.
        for (ATTR_CELL* cell : {attr.GetCell(c.sx, c.sy), attr.GetCell(c.gx, c.gy)}) {
            // Comes after the drawing, which sets the cells, and before both searches, so the two
            // modes see the same grid. The null check passes over a start that has no cell, as
            // beside the grid.
            if (cell != nullptr) cell->type = 0;
        }
        for (bool unbounded : {true, false}) {
            finder.SetUnbounded(unbounded);
            CPathInfo path;
            // Starts at time 1000 from the middle (8, 8) of the start cell, at 150 per straight
            // cell. These values shape the arrival times, which WalkText leaves out.
            const bool found = finder.FindPath(1000, c.sx, c.sy, 8, 8, c.gx, c.gy, 150, path, c.kind);
            const char* expected = unbounded ? c.full : c.bounded;
            EXPECT_EQ(WalkText(found, path), expected) << c.name << (unbounded ? ", full" : ", bounded");
        }
    }
}

// The finder keeps what it derives from a grid between searches; every change
// of the grid, and a switch to another grid, must show in the next walk.
TEST(CPathFinderWalksTest, ChangesOfTheGridShowInTheNextWalk) {
    C3dAttr attr;
    testkit::DrawAttrGrid(attr, {".....", ".....", "....."});
    C3dAttr other;
    testkit::DrawAttrGrid(other, {".....", ".###.", "....."});
    CPathFinder finder;
    for (bool unbounded : {true, false}) {
        finder.SetUnbounded(unbounded);
        finder.SetAttr(&attr);
        const auto walk = [&](uint8_t kind) {
            CPathInfo path;
            const bool found = finder.FindPath(1000, 0, 1, 8, 8, 4, 1, 150, path, kind);
            return WalkText(found, path);
        };
        EXPECT_EQ(walk(kWalksPlainMover), "0,1 1,1 2,1 3,1 4,1");

        // Written through the cell pointer without any call on the finder. A walk from stale data
        // would still go straight through 2,1.
        attr.GetCell(2, 1)->type = C3dAttr::kBlockedType;
        EXPECT_EQ(walk(kWalksPlainMover), "0,1 1,2 2,2 3,2 4,1");

        // This grid is also 5 x 3, so a change of size cannot give the switch away. With 1,1
        // blocked the diagonal from 0,1 to 1,2 is closed too, hence the extra step through 0,2.
        finder.SetAttr(&other);
        EXPECT_EQ(walk(kWalksPlainMover), "0,1 0,2 1,2 2,2 3,2 4,2 4,1");
        finder.SetAttr(&attr);

        // Type 5 across the middle: only kind 12 passes; both kinds in turn.
        for (int32_t y = 0; y < 3; ++y) attr.GetCell(2, y)->type = C3dAttr::kSpecialBlockedType;
        EXPECT_EQ(walk(kWalksPlainMover), "none");
        EXPECT_EQ(walk(CPathFinder::kSpecialCellMover), "0,1 1,1 2,1 3,1 4,1");
        // Asked again after kind 12 has passed, to show that what was derived for one kind does
        // not serve the other.
        EXPECT_EQ(walk(kWalksPlainMover), "none");

        // The size stays the same, but the cells must come out open again. The second round of the
        // loop also depends on this.
        attr.Create(5, 3);
        EXPECT_EQ(walk(kWalksPlainMover), "0,1 1,1 2,1 3,1 4,1");
    }
}

// Nodes left from an earlier search never take part in a later one, however
// many searches lie between them (here around 65,536, where a 16-bit search
// count wraps).
TEST(CPathFinderWalksTest, ManySearchesLaterOldNodesAreGone) {
    C3dAttr attr;
    testkit::DrawAttrGrid(attr, {"..........", "..........", "..........", "..........", ".........."});
    // The last search comes between + 1 searches after the first, so a plain 16-bit count is back
    // at the first one's value when between is 65535. Four values on either side also cover a
    // count that skips a value or two as it wraps.
    for (int32_t between = 65531; between <= 65539; ++between) {
        CPathFinder finder;
        finder.SetAttr(&attr);
        finder.SetUnbounded(true);
        CPathInfo path;
        // Leaves nodes in rows 0 and 1; the searches between stay in rows 3
        // and 4.
        ASSERT_TRUE(finder.FindPath(0, 0, 0, 8, 8, 9, 0, 150, path, kWalksPlainMover));
        for (int32_t i = 0; i < between; ++i) {
            ASSERT_TRUE(finder.FindPath(0, 8, 4, 8, 8, 9, 4, 150, path, kWalksPlainMover));
        }
        // Runs along row 1, where the first search left nodes. Taking those for its own could bend
        // the walk or end it early.
        ASSERT_TRUE(finder.FindPath(0, 0, 1, 8, 8, 9, 1, 150, path, kWalksPlainMover)) << between;
        EXPECT_EQ(WalkText(true, path), "0,1 1,1 2,1 3,1 4,1 5,1 6,1 7,1 8,1 9,1") << between;
    }
}

}  // namespace
