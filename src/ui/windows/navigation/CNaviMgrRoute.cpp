/*
 * Finds a way over links from the start nodes to the goal map and hands it back as nodes in travel
 * order. The goal, m_startNodes and, for a cell goal, m_goalNodes must be in place before
 * SearchRoute runs. m_queue is both the work list and the record of the route: no entry is removed
 * during a search, so the indexes in prev stay valid and RebuildRoute can walk back along them.
 * EndRouteSearch drops this state, so the result has to be taken before it.
 */
#include <algorithm>

#include "ui/windows/navigation/CNaviMgr.h"

// The route search: breadth-first by the number of links taken. Each link is
// queued at most once (its route mark), each field map entered at most once
// (its visited flag); the first level that reaches the goal map ends the
// search with the cheapest arrival found in it.

namespace {

constexpr int32_t kZidoAirshipType = 202;
constexpr int32_t kZidoShipType = 203;
constexpr int32_t kZidoLinkType = 204;
constexpr int32_t kPlaneLinkType = 205;

// Sums are kept at the ceiling: an arrival that costs that much is no route.
int32_t CappedCost(int64_t cost) {
    // The minimum is taken in 64 bits, so the cast never meets a sum above the ceiling.
    return static_cast<int32_t>(std::min<int64_t>(cost, CNaviMgr::kCostCeiling));
}

}  // namespace

bool CNaviMgr::SetGoal(NAVI_MAP_RECORD* map, int32_t x, int32_t y) {
    // A null map leaves the earlier goal in place.
    if (map == nullptr) return false;
    m_goalMap = map;
    m_goalX = x;
    m_goalY = y;
    return true;
}

void CNaviMgr::ResetRouteSearch() {
    m_goalMap = nullptr;
    m_goalX = 0;
    m_goalY = 0;
    // SearchRoute accepts only arrivals below m_bestCost, so it has to start at the ceiling.
    m_bestCost = kCostCeiling;
    m_startNodes.clear();
    m_goalNodes.clear();
    m_queue.clear();
}

// Appends to out without clearing it, so the result also counts what out held before the call.
bool CNaviMgr::CollectLinksInto(const NAVI_MAP_RECORD* map, std::vector<CNavi_Link*>& out) const {
    if (map == nullptr) return false;
    for (const auto& record : m_maps) {
        for (const auto& link : record->GetLinks()) {
            if (link->GetDestMap() == map) out.push_back(link.get());
        }
    }
    for (const auto& link : m_scrollLinks) {
        if (link->GetDestMap() == map) out.push_back(link.get());
    }
    return !out.empty();
}

bool CNaviMgr::PassesLinkFilter(const CNavi_Link& link, bool useZido, bool usePlane, int32_t airshipKind) const {
    const NAVI_MAP_RECORD* dest = link.GetDestMap();
    // SearchRoute dereferences the destination of a link that passes and relies on null being
    // refused here.
    if (dest == nullptr) return false;
    switch (link.GetType()) {
        // This type and the next skip the visited test, so they may lead into a map that was
        // already entered.
        case kZidoAirshipType: return useZido && airshipKind == 2;
        case kZidoShipType: return useZido && airshipKind == 1;
        case kZidoLinkType: return useZido && !dest->IsVisited();
        case kPlaneLinkType: return usePlane && !dest->IsVisited();
        default: return !dest->IsVisited();
    }
}

void CNaviMgr::QueueLink(int32_t prev, CNavi_Link* link, int64_t cost, int32_t mark) {
    link->SetRouteMark(mark);
    m_queue.push_back({prev, link, CappedCost(cost)});
}

// An entry that leads into the goal map arrives there; for a cell goal only
// when a goal node names its link, whose walk to the cell is added.
bool CNaviMgr::ArrivalCost(const NAVI_ROUTE_NODE& entry, bool goalIsMap, int32_t& cost) const {
    CNavi_Link* link = entry.node->AsLink();
    if (link == nullptr || link->GetDestMap() != m_goalMap) return false;
    if (goalIsMap) {
        cost = entry.cost;
        return true;
    }
    for (const NAVI_LINK_ENTRY& goal : m_goalNodes) {
        if (goal.target == link) {
            // An entry cost of 40 and a goal distance of 12 give an arrival of 52.
            cost = CappedCost(static_cast<int64_t>(entry.cost) + goal.distance);
            return true;
        }
    }
    return false;
}

// Follows prev from the best arrival to a first-level entry, whose prev is -1, then reverses the
// list. If entry 7 came from 3 and 3 from 0, the nodes are gathered as 7, 3, 0 and returned as 0,
// 3, 7.
void CNaviMgr::RebuildRoute(int32_t best, std::vector<CNavi_Object*>& out) const {
    out.clear();
    for (int32_t i = best; i != -1; i = m_queue[static_cast<size_t>(i)].prev) {
        out.push_back(m_queue[static_cast<size_t>(i)].node);
    }
    std::reverse(out.begin(), out.end());
}

// An onward link with a mark other than 0 is passed over, so the marks of the maps' links return
// to 0 here. The visited flags are reset when the next search begins.
void CNaviMgr::EndRouteSearch() {
    m_bestCost = kCostCeiling;
    m_queue.clear();
    for (const auto& record : m_maps) {
        for (const auto& link : record->GetLinks()) link->SetRouteMark(0);
    }
}

// Returns the cost of the route, or 0 with out unchanged when no level reaches the goal.
int32_t CNaviMgr::SearchRoute(std::vector<CNavi_Object*>& out, bool goalIsMap, bool useZido, bool useScroll,
                              bool usePlane, int32_t airshipKind) {
    m_queue.clear();
    for (const auto& record : m_maps) record->SetVisited(false);
    if (!m_startNodes.empty() && m_startNodes.front().target != nullptr) {
        // The map of the first start node counts as entered, which keeps ordinary links from
        // leading back into it.
        if (NAVI_MAP_RECORD* playerMap = m_startNodes.front().target->GetOwnerMap()) playerMap->SetVisited(true);
    }
    if (useScroll) {
        // Scroll links bypass the filter and leave their destination unvisited, so another link
        // may still be queued into the same map.
        for (const auto& scroll : m_scrollLinks) QueueLink(-1, scroll.get(), 1, 1);
    }
    for (const NAVI_LINK_ENTRY& start : m_startNodes) {
        CNavi_Link* link = start.target != nullptr ? start.target->AsLink() : nullptr;
        if (link == nullptr || !PassesLinkFilter(*link, useZido, usePlane, airshipKind)) continue;
        link->GetDestMap()->SetVisited(true);
        QueueLink(-1, link, start.distance, 1);
    }

    bool found = false;
    int32_t best = -1;
    size_t levelBegin = 0;
    size_t levelEnd = m_queue.size();
    // Each level is a range of the queue. With three first entries, level 1 covers 0 to 2, and the
    // links queued meanwhile, from index 3 on, form level 2.
    for (int32_t level = 1; level <= kMaxRouteLevels; ++level) {
        for (size_t i = levelBegin; i < levelEnd; ++i) {
            // A copy, because QueueLink may reallocate m_queue while this entry is still in use.
            const NAVI_ROUTE_NODE entry = m_queue[i];
            int32_t arrival = 0;
            if (ArrivalCost(entry, goalIsMap, arrival)) {
                if (arrival < m_bestCost) {
                    m_bestCost = arrival;
                    best = static_cast<int32_t>(i);
                }
                found = true;
                continue;
            }
            // After an arrival the rest of the level is only checked for cheaper arrivals and no
            // longer extended.
            if (found) continue;
            CNavi_Link* from = entry.node->AsLink();
            if (from == nullptr) continue;
            for (const NAVI_LINK_ENTRY& onward : from->GetOnward()) {
                CNavi_Link* target = onward.target != nullptr ? onward.target->AsLink() : nullptr;
                if (target == nullptr || target->GetRouteMark() != 0) continue;
                if (!PassesLinkFilter(*target, useZido, usePlane, airshipKind)) continue;
                target->GetDestMap()->SetVisited(true);
                QueueLink(static_cast<int32_t>(i), target, static_cast<int64_t>(entry.cost) + onward.distance,
                          level + 1);
            }
        }
        if (m_queue.size() == levelEnd || found) break;
        levelBegin = levelEnd;
        levelEnd = m_queue.size();
    }

    int32_t result = 0;
    if (found) {
        // best stays -1 when the arrivals all cost the ceiling; out is then emptied and the
        // ceiling returned.
        if (best >= 0) {
            RebuildRoute(best, out);
        } else {
            out.clear();
        }
        result = m_bestCost;
    }
    EndRouteSearch();
    return result;
}
