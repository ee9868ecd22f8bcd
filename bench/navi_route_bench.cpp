// The route search of the navigation guide on a world of 1,000 maps and
// 10,000 links (ten links out of every map, each leading on to the ten links
// of its destination), from map 0 to the map farthest from it, against a
// plain breadth-first search over the same links that stops at the first
// link into the goal map.
//
// Goals: a search answers in under 5 ms, and costs no more than three times
// the breadth-first search.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "BenchSupport.h"
#include "ui/windows/navigation/CNaviMgr.h"

namespace {

constexpr int32_t kMaps = 1000;
constexpr int32_t kLinksPerMap = 10;
constexpr double kSearchGoalMs = 5.0;
constexpr double kBreadthFirstRatioGoal = 3.0;

// A small fixed generator, so that every run searches the same world.
uint32_t NextRandom(uint32_t& seed) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
}

struct World {
    CNaviMgr navi;
    NAVI_MAP_RECORD* goal = nullptr;
    int32_t goalHops = 0;
};

// Every map gets ten links to random other maps; a link leads on to every
// link of its destination, 1 to 200 cells away.
void BuildWorld(World& world) {
    uint32_t seed = 11;
    for (int32_t i = 0; i < kMaps; ++i) {
        const std::string name = "map" + std::to_string(i);
        world.navi.AddMap(new NAVI_MAP_RECORD(i, name.c_str(), name.c_str(), 200, 200, kNaviFieldMapType));
    }
    const auto& maps = world.navi.GetMaps();
    for (int32_t i = 0; i < kMaps; ++i) {
        for (int32_t l = 0; l < kLinksPerMap; ++l) {
            int32_t dest = static_cast<int32_t>(NextRandom(seed) % kMaps);
            if (dest == i) dest = (dest + 1) % kMaps;
            auto* link = new CNavi_Link(kNaviDefaultLinkType, 0, "link", "", l, l, maps[static_cast<size_t>(i)].get(),
                                        maps[static_cast<size_t>(dest)].get(), 5, 5);
            link->SetIndex(l + 1);
            maps[static_cast<size_t>(i)]->AddLink(link);
        }
    }
    for (const auto& map : maps) {
        for (const auto& link : map->GetLinks()) {
            for (const auto& onward : link->GetDestMap()->GetLinks()) {
                link->AddOnward({onward.get(), 1 + static_cast<int32_t>(NextRandom(seed) % 200)});
            }
        }
    }
    NAVI_MAP_RECORD* start = maps.front().get();
    for (const auto& link : start->GetLinks()) {
        world.navi.m_startNodes.push_back({link.get(), 1 + static_cast<int32_t>(NextRandom(seed) % 50)});
    }
}

// Breadth-first over the links, as plain arrays: every link a number, its
// destination map and the numbers of the links it leads on to. A link is
// labelled once (its mark holds the run number); the search stops at the
// first link into the goal map.
class LinkBreadthFirst {
public:
    explicit LinkBreadthFirst(const World& world) {
        std::unordered_map<const CNavi_Link*, int32_t> ids;
        for (const auto& map : world.navi.GetMaps()) {
            for (const auto& link : map->GetLinks()) {
                ids.emplace(link.get(), static_cast<int32_t>(m_destMaps.size()));
                m_destMaps.push_back(link->GetDestMap()->GetIndex());
            }
        }
        m_onward.resize(m_destMaps.size());
        for (const auto& map : world.navi.GetMaps()) {
            for (const auto& link : map->GetLinks()) {
                std::vector<int32_t>& onward = m_onward[static_cast<size_t>(ids.at(link.get()))];
                for (const NAVI_LINK_ENTRY& entry : link->GetOnward()) onward.push_back(ids.at(entry.target->AsLink()));
            }
        }
        for (const NAVI_LINK_ENTRY& start : world.navi.m_startNodes) m_starts.push_back(ids.at(start.target->AsLink()));
        m_marks.assign(m_destMaps.size(), 0);
        m_hops.assign(m_destMaps.size(), 0);
    }

    // The number of links taken to the goal map; 0 when it is not reached.
    int32_t Search(int32_t goalMap) {
        ++m_run;
        m_queue.clear();
        for (const int32_t start : m_starts) Label(start, 1);
        for (size_t head = 0; head < m_queue.size(); ++head) {
            const int32_t link = m_queue[head];
            const int32_t hops = m_hops[static_cast<size_t>(link)];
            if (m_destMaps[static_cast<size_t>(link)] == goalMap) return hops;
            for (const int32_t next : m_onward[static_cast<size_t>(link)]) Label(next, hops + 1);
        }
        return 0;
    }

    // The index of the map farthest from the start, in links.
    int32_t FarthestMap(int32_t mapCount, int32_t& hops) {
        int32_t farthest = -1;
        hops = 0;
        for (int32_t map = 0; map < mapCount; ++map) {
            const int32_t taken = Search(map);
            if (taken > hops) {
                hops = taken;
                farthest = map;
            }
        }
        return farthest;
    }

private:
    void Label(int32_t link, int32_t hops) {
        uint32_t& mark = m_marks[static_cast<size_t>(link)];
        if (mark == m_run) return;
        mark = m_run;
        m_hops[static_cast<size_t>(link)] = hops;
        m_queue.push_back(link);
    }

    std::vector<int32_t> m_destMaps;
    std::vector<std::vector<int32_t>> m_onward;
    std::vector<int32_t> m_starts;
    std::vector<uint32_t> m_marks;
    std::vector<int32_t> m_hops;
    uint32_t m_run = 0;
    std::vector<int32_t> m_queue;
};

void RouteSearch(benchmark::State& state, World* world) {
    std::vector<CNavi_Object*> route;
    int32_t cost = 0;
    for (auto _ : state) {
        world->navi.SetGoal(world->goal, -1, -1);
        // The search changes the manager, so it is not optimised away; the
        // result is read after the loop.
        cost = world->navi.SearchRoute(route, true, false, false, false, 0);
    }
    state.counters["links"] = static_cast<double>(route.size());
    state.counters["cost"] = cost;

}

void BreadthFirstSearch(benchmark::State& state, World* world) {
    LinkBreadthFirst search(*world);
    int32_t hops = 0;
    for (auto _ : state) {
        hops = search.Search(world->goal->GetIndex());
        benchmark::ClobberMemory();
    }
    state.counters["links"] = hops;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const bool smoke = TakeSmokeFlag(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    World world;
    BuildWorld(world);
    {
        LinkBreadthFirst search(world);
        const int32_t farthest = search.FarthestMap(kMaps, world.goalHops);
        if (farthest >= 0) world.goal = world.navi.GetMaps()[static_cast<size_t>(farthest)].get();
    }
    if (world.goal == nullptr) {
        std::fprintf(stderr, "the generated world has no map to search for\n");
        return 1;
    }
    std::vector<CNavi_Object*> route;
    world.navi.SetGoal(world.goal, -1, -1);
    const int32_t cost = world.navi.SearchRoute(route, true, false, false, false, 0);
    std::printf("world: %d maps, %d links; goal %s, %d links away; route of %zu links, cost %d\n", kMaps,
                kMaps * kLinksPerMap, world.goal->GetName(), world.goalHops, route.size(), cost);
    if (static_cast<int32_t>(route.size()) != world.goalHops) {
        std::fprintf(stderr, "the route search does not take as few links as the breadth-first search\n");
        return 1;
    }

    benchmark::internal::Benchmark* routeSearch =
        benchmark::RegisterBenchmark("RouteSearch", RouteSearch, &world)->Unit(benchmark::kMicrosecond);
    benchmark::internal::Benchmark* breadthFirst =
        benchmark::RegisterBenchmark("BreadthFirst", BreadthFirstSearch, &world)->Unit(benchmark::kMicrosecond);
    if (smoke) {
        routeSearch->Iterations(kSmokeIterations);
        breadthFirst->Iterations(kSmokeIterations);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintRatio("route search / breadth-first", "RouteSearch", "BreadthFirst");
    const bool fast = CheckGoal("route search on 1,000 maps and 10,000 links (CPU time)",
                                reporter.CpuTime("RouteSearch") / 1000.0, kSearchGoalMs, " ms");
    const bool nearBreadthFirst = CheckGoal("route search / breadth-first (CPU time)",
                                            reporter.CpuRatio("RouteSearch", "BreadthFirst"),
                                            kBreadthFirstRatioGoal, "x");
    return (fast && nearBreadthFirst) || smoke ? 0 : 1;
}
