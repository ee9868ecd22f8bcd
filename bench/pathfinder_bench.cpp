// The path finder on a 400 x 400 grid with obstacles, against a plain
// breadth-first search over the same grid with the same moves (eight
// neighbours, no cutting corners): short, medium and long walks, each to a
// reachable goal and to a goal walled in, in both modes of the finder.
//
// The full (unbounded) search is compared with a breadth-first search that
// stops at the goal or when every reachable cell is labelled. The bounded
// search, the one actors use, gives up after 149 nodes; it is compared with a
// breadth-first search that stops at the goal or after labelling as many
// cells. Neither side refills a per-cell array between runs: the finder keeps
// its store, the breadth-first search marks cells with a run number.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "3dlib/CPathFinder.h"
#include "BenchSupport.h"
#include "resource/C3dAttr.h"

namespace {

constexpr int32_t kSize = 400;
constexpr uint8_t kMoverKind = 14;
constexpr uint32_t kCellTime = 150;

struct Walk {
    const char* name;
    int32_t startX;
    int32_t startY;
    int32_t goalX;
    int32_t goalY;
    bool walledIn;
};

constexpr Walk kWalks[] = {
    {"Short", 102, 103, 107, 106, false},
    {"Medium", 42, 43, 78, 96, false},
    {"Long", 10, 12, 385, 390, false},
    {"ShortWalledIn", 142, 143, 146, 146, true},
    {"MediumWalledIn", 222, 223, 258, 276, true},
    {"LongWalledIn", 10, 12, 300, 300, true},
};

// A small fixed generator, so that every run searches the same grid.
uint32_t NextRandom(uint32_t& seed) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
}

void SetType(C3dAttr& grid, int32_t x, int32_t y, int32_t type) {
    if (ATTR_CELL* cell = grid.GetCell(x, y)) cell->type = type;
}

// Scattered single cells, and walls of every twentieth column and row broken
// by gaps, so that walks must wind between them.
void BuildGrid(C3dAttr& grid) {
    grid.Create(kSize, kSize);
    uint32_t seed = 7;
    for (int32_t y = 0; y < kSize; ++y) {
        for (int32_t x = 0; x < kSize; ++x) {
            if (NextRandom(seed) % 10 == 0) SetType(grid, x, y, C3dAttr::kBlockedType);
        }
    }
    for (int32_t line = 20; line < kSize; line += 20) {
        for (int32_t i = 0; i < kSize; ++i) {
            if (NextRandom(seed) % 12 != 0) SetType(grid, line, i, C3dAttr::kBlockedType);
            if (NextRandom(seed) % 12 != 0) SetType(grid, i, line + 10, C3dAttr::kBlockedType);
        }
    }
    for (const Walk& walk : kWalks) {
        SetType(grid, walk.startX, walk.startY, 0);
        SetType(grid, walk.goalX, walk.goalY, 0);
    }
    for (const Walk& walk : kWalks) {
        if (!walk.walledIn) continue;
        for (int32_t dy = -1; dy <= 1; ++dy) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                if (dx != 0 || dy != 0)
                    SetType(grid, walk.goalX + dx, walk.goalY + dy, C3dAttr::kBlockedType);
            }
        }
    }
}

// Breadth-first over the eight neighbours, counting steps, not costs; the
// walk is read back through the parents, as the path finder does. A cell is
// labelled in this run when its mark holds the run number.
class BreadthFirst {
public:
    explicit BreadthFirst(const C3dAttr& grid)
        : m_grid(grid),
          m_width(grid.GetGridWidth()),
          m_marks(static_cast<size_t>(grid.GetGridWidth()) * static_cast<size_t>(grid.GetGridHeight()), 0),
          m_parents(m_marks.size(), -1) {}

    // False when the goal is not reached, or not before `cellLimit` cells
    // are labelled (0: no limit).
    bool Search(const Walk& walk, size_t cellLimit) {
        ++m_run;
        m_queue.clear();
        m_walk.clear();
        const int32_t start = walk.startY * m_width + walk.startX;
        const int32_t goal = walk.goalY * m_width + walk.goalX;
        Label(start, start);
        for (size_t head = 0; head < m_queue.size(); ++head) {
            const int32_t cell = m_queue[head];
            if (cell == goal) {
                for (int32_t at = goal; at != start; at = m_parents[static_cast<size_t>(at)])
                    m_walk.push_back(at);
                m_walk.push_back(start);
                return true;
            }
            const int32_t x = cell % m_width;
            const int32_t y = cell / m_width;
            for (int32_t dy = -1; dy <= 1; ++dy) {
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    const int32_t nx = x + dx;
                    const int32_t ny = y + dy;
                    if ((dx == 0 && dy == 0) || !m_grid.IsPassable(nx, ny)) continue;
                    if (dx != 0 && dy != 0 && (!m_grid.IsPassable(x, ny) || !m_grid.IsPassable(nx, y)))
                        continue;
                    const int32_t next = ny * m_width + nx;
                    if (m_marks[static_cast<size_t>(next)] == m_run) continue;
                    if (cellLimit != 0 && m_queue.size() >= cellLimit) return false;
                    Label(next, cell);
                }
            }
        }
        return false;
    }

    size_t WalkLength() const { return m_walk.size(); }

private:
    void Label(int32_t cell, int32_t parent) {
        m_marks[static_cast<size_t>(cell)] = m_run;
        m_parents[static_cast<size_t>(cell)] = parent;
        m_queue.push_back(cell);
    }

    const C3dAttr& m_grid;
    int32_t m_width;
    uint32_t m_run = 0;
    std::vector<uint32_t> m_marks;
    std::vector<int32_t> m_parents;
    std::vector<int32_t> m_queue;
    std::vector<int32_t> m_walk;
};

void PathFinderSearch(benchmark::State& state, C3dAttr* grid, Walk walk, bool unbounded) {
    CPathFinder finder;
    finder.SetUnbounded(unbounded);
    finder.SetAttr(grid);
    CPathInfo path;
    bool found = false;
    for (auto _ : state) {
        found = finder.FindPath(1000, walk.startX, walk.startY, 8, 8, walk.goalX, walk.goalY, kCellTime, path,
                                kMoverKind);
        benchmark::DoNotOptimize(found);
    }
    state.counters["cells"] = found ? static_cast<double>(path.GetCells().size()) : 0.0;
}

void BreadthFirstSearch(benchmark::State& state, const C3dAttr* grid, Walk walk, bool unbounded) {
    BreadthFirst search(*grid);
    const size_t cellLimit = unbounded ? 0 : static_cast<size_t>(CPathFinder::kBoundedNodeCount);
    bool found = false;
    for (auto _ : state) {
        found = search.Search(walk, cellLimit);
        benchmark::DoNotOptimize(found);
    }
    state.counters["cells"] = found ? static_cast<double>(search.WalkLength()) : 0.0;
}

std::string BenchName(const char* mode, const Walk& walk, const char* searcher) {
    std::string name = mode;
    name.append("/").append(walk.name).append("/").append(searcher);
    return name;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    C3dAttr grid;
    BuildGrid(grid);

    const struct {
        const char* name;
        bool unbounded;
    } modes[] = {{"Full", true}, {"Bounded", false}};
    for (const auto& mode : modes) {
        for (const Walk& walk : kWalks) {
            benchmark::RegisterBenchmark(BenchName(mode.name, walk, "PathFinder").c_str(), PathFinderSearch,
                                         &grid, walk, mode.unbounded)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(BenchName(mode.name, walk, "BreadthFirst").c_str(),
                                         BreadthFirstSearch, &grid, walk, mode.unbounded)
                ->Unit(benchmark::kMicrosecond);
        }
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& mode : modes) {
        for (const Walk& walk : kWalks) {
            const std::string what =
                std::string(mode.name) + " " + walk.name + ": path finder / breadth-first";
            reporter.PrintRatio(what.c_str(), BenchName(mode.name, walk, "PathFinder"),
                                BenchName(mode.name, walk, "BreadthFirst"));
        }
    }
    return 0;
}
