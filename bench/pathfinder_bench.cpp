// The path finder on a 400 x 400 grid with obstacles, against a plain
// breadth-first search over the same grid with the same moves (eight
// neighbours, no cutting corners). Typical: a walk across the map between
// scattered blocks and walls. Worst: a goal walled in, so that both
// searches visit every reachable cell before they give up.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "3dlib/CPathFinder.h"
#include "BenchSupport.h"
#include "resource/C3dAttr.h"

namespace {

constexpr int32_t kSize = 400;
constexpr uint8_t kMoverKind = 14;
constexpr uint32_t kCellTime = 150;

struct Search {
    int32_t startX;
    int32_t startY;
    int32_t goalX;
    int32_t goalY;
};

constexpr Search kTypical = {10, 12, 385, 390};
constexpr Search kWorst = {10, 12, 300, 300};

// A small fixed generator, so that every run searches the same grid.
uint32_t NextRandom(uint32_t& seed) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
}

void Block(C3dAttr& grid, int32_t x, int32_t y) {
    if (ATTR_CELL* cell = grid.GetCell(x, y)) cell->type = C3dAttr::kBlockedType;
}

// Scattered single cells, and walls of every fifth row and column broken by
// gaps, so that walks must wind between them.
void BuildGrid(C3dAttr& grid) {
    grid.Create(kSize, kSize);
    uint32_t seed = 7;
    for (int32_t y = 0; y < kSize; ++y) {
        for (int32_t x = 0; x < kSize; ++x) {
            if (NextRandom(seed) % 10 == 0) Block(grid, x, y);
        }
    }
    for (int32_t line = 20; line < kSize; line += 20) {
        for (int32_t i = 0; i < kSize; ++i) {
            if (NextRandom(seed) % 12 != 0) Block(grid, line, i);
            if (NextRandom(seed) % 12 != 0) Block(grid, i, line + 10);
        }
    }
    for (const Search& search : {kTypical, kWorst}) {
        grid.GetCell(search.startX, search.startY)->type = 0;
        grid.GetCell(search.goalX, search.goalY)->type = 0;
    }
    // The worst case's goal is walled in.
    for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
            if (dx != 0 || dy != 0) Block(grid, kWorst.goalX + dx, kWorst.goalY + dy);
        }
    }
}

bool Walkable(const C3dAttr& grid, int32_t x, int32_t y) { return grid.IsPassable(x, y); }

// Breadth-first over the eight neighbours, counting steps, not costs; the
// walk is read back through the parents, as the path finder does.
bool BreadthFirst(const C3dAttr& grid, const Search& search, std::vector<int32_t>& parents,
                  std::vector<int32_t>& queue, std::vector<int32_t>& walk) {
    const int32_t width = grid.GetGridWidth();
    parents.assign(static_cast<size_t>(width) * static_cast<size_t>(grid.GetGridHeight()), -1);
    queue.clear();
    walk.clear();
    const int32_t start = search.startY * width + search.startX;
    const int32_t goal = search.goalY * width + search.goalX;
    parents[static_cast<size_t>(start)] = start;
    queue.push_back(start);
    for (size_t head = 0; head < queue.size(); ++head) {
        const int32_t cell = queue[head];
        if (cell == goal) {
            for (int32_t at = goal; at != start; at = parents[static_cast<size_t>(at)]) walk.push_back(at);
            walk.push_back(start);
            return true;
        }
        const int32_t x = cell % width;
        const int32_t y = cell / width;
        for (int32_t dy = -1; dy <= 1; ++dy) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                const int32_t nx = x + dx;
                const int32_t ny = y + dy;
                if ((dx == 0 && dy == 0) || !Walkable(grid, nx, ny)) continue;
                if (dx != 0 && dy != 0 && (!Walkable(grid, x, ny) || !Walkable(grid, nx, y))) continue;
                const int32_t next = ny * width + nx;
                if (parents[static_cast<size_t>(next)] != -1) continue;
                parents[static_cast<size_t>(next)] = cell;
                queue.push_back(next);
            }
        }
    }
    return false;
}

void PathFinderSearch(benchmark::State& state, const C3dAttr* grid, Search search) {
    CPathFinder finder;
    finder.SetUnbounded(true);
    finder.SetAttr(const_cast<C3dAttr*>(grid));
    CPathInfo path;
    bool found = false;
    for (auto _ : state) {
        found = finder.FindPath(1000, search.startX, search.startY, 8, 8, search.goalX, search.goalY,
                                kCellTime, path, kMoverKind);
        benchmark::DoNotOptimize(found);
    }
    state.counters["cells"] = found ? static_cast<double>(path.GetCells().size()) : 0.0;
}

void BreadthFirstSearch(benchmark::State& state, const C3dAttr* grid, Search search) {
    std::vector<int32_t> parents;
    std::vector<int32_t> queue;
    std::vector<int32_t> walk;
    bool found = false;
    for (auto _ : state) {
        found = BreadthFirst(*grid, search, parents, queue, walk);
        benchmark::DoNotOptimize(found);
    }
    state.counters["cells"] = found ? static_cast<double>(walk.size()) : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    C3dAttr grid;
    BuildGrid(grid);

    benchmark::RegisterBenchmark("PathFinderTypical", PathFinderSearch, &grid, kTypical)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BreadthFirstTypical", BreadthFirstSearch, &grid, kTypical)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PathFinderWorst", PathFinderSearch, &grid, kWorst)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BreadthFirstWorst", BreadthFirstSearch, &grid, kWorst)
        ->Unit(benchmark::kMillisecond);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintRatio("typical walk: path finder / breadth-first", "PathFinderTypical",
                        "BreadthFirstTypical");
    reporter.PrintRatio("walled-in goal: path finder / breadth-first", "PathFinderWorst",
                        "BreadthFirstWorst");
    return 0;
}
