#include "3dlib/CPathFinder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>

#include "resource/C3dAttr.h"

namespace {

struct NeighbourStep {
    int32_t dx;
    int32_t dy;
    int32_t cost;
    uint8_t direction;
};

// The neighbours of a cell in the order they are tried; the order decides
// between walks of equal cost.
constexpr NeighbourStep kNeighbourSteps[] = {
    {+1, -1, CPathFinder::kDiagonalCost, 5}, {+1, 0, CPathFinder::kStraightCost, 6},
    {+1, +1, CPathFinder::kDiagonalCost, 7}, {0, +1, CPathFinder::kStraightCost, 0},
    {-1, +1, CPathFinder::kDiagonalCost, 1}, {-1, 0, CPathFinder::kStraightCost, 2},
    {-1, -1, CPathFinder::kDiagonalCost, 3}, {0, -1, CPathFinder::kStraightCost, 4},
};

// A diagonal step takes this many cell times.
constexpr float kDiagonalTimeFactor = 1.414f;

bool IsBlockingType(int32_t type) {
    return type == C3dAttr::kBlockedType || type == C3dAttr::kSpecialBlockedType;
}

// A time span truncated toward zero, held to what a uint32 can hold.
uint32_t TruncateToTime(float value) {
    if (!(value > 0.0f)) return 0;
    if (value >= 4294967296.0f) return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(value);
}

// The exact start position along one axis, in cell units, from the cell and
// the offset inside it in sixteenths.
float StartPosition(int32_t cell, int32_t sub) {
    const float offset = static_cast<float>(sub) * 0.0625f;
    if (cell <= 0) return offset;
    return static_cast<float>(static_cast<double>(cell) - 0.5 + static_cast<double>(offset));
}

}  // namespace

CPathFinder::CPathFinder() = default;

CPathFinder::~CPathFinder() { ClearAttrCache(); }

void CPathFinder::SetAttr(C3dAttr* attr) { m_attr = attr; }

bool CPathFinder::SetAttrByName(const std::string& mapName) {
    auto found = m_attrCache.find(mapName);
    if (found == m_attrCache.end()) {
        auto attr = std::make_unique<C3dAttr>();
        // A grid that fails to load stays cached, empty: searches on it find
        // nothing, and the failure is not reported twice.
        attr->Load(mapName + ".gat");
        found = m_attrCache.emplace(mapName, std::move(attr)).first;
    }
    m_attr = found->second.get();
    return true;
}

void CPathFinder::ClearAttrCache() {
    for (const auto& entry : m_attrCache) {
        if (entry.second.get() == m_attr) m_attr = nullptr;
    }
    m_attrCache.clear();
}

inline int32_t CPathFinder::GetNode(int32_t index) {
    PATH_NODE& node = m_nodes[static_cast<size_t>(index)];
    if (node.search == m_search) return index;
    if (m_nodeCount >= m_nodeLimit) return PATH_NODE::kNone;

    ++m_nodeCount;
    node = PATH_NODE{};
    node.search = m_search;
    return index;
}

// Run for every neighbour of every cell expanded: inline in FindPath.
inline bool CPathFinder::Visit(int32_t parent, int32_t stepCost, int32_t neighbour, int32_t x, int32_t y,
                               uint8_t direction) {
    const int32_t index = GetNode(neighbour);
    if (index == PATH_NODE::kNone) return false;

    PATH_NODE& node = m_nodes[static_cast<size_t>(index)];
    const int32_t g = m_nodes[static_cast<size_t>(parent)].g + stepCost;
    if (node.state != PATH_NODE::kNew && node.g <= g) return true;

    node.parent = parent;
    node.g = g;
    node.direction = direction;
    const int32_t f = g + Heuristic(x, y);
    if (node.state == PATH_NODE::kNew) {
        node.state = PATH_NODE::kOpen;
        PushOpen(index, f);
    } else if (node.openIndex != PATH_NODE::kNone) {
        const size_t place = static_cast<size_t>(node.openIndex);
        m_openList[place].f = f;
        if (place > 0) SiftUp(place, m_openList[place]);
    } else {
        // A closed cell reached more cheaply gets the better way but is not
        // expanded again; neither is an open one that is not in the list.
        node.state = PATH_NODE::kOpen;
    }
    return true;
}

bool CPathFinder::FindPath(uint32_t startTime, int32_t startX, int32_t startY, int32_t subX, int32_t subY,
                           int32_t goalX, int32_t goalY, uint32_t cellTime, CPathInfo& path,
                           uint8_t moverKind) {
    m_goalX = goalX;
    m_goalY = goalY;
    if (startX == goalX && startY == goalY) return false;

    path.m_currentStep = 0;
    Reset();
    m_nodeCount = 0;

    // No walk can end outside the grid, and none can leave a start that has
    // no cell of the grid among its neighbours. Such cells come from packets
    // and clicks; they are refused here, before anything is searched.
    if (m_attr == nullptr || m_attr->GetCell(goalX, goalY) == nullptr) return false;
    if (!IsInsideOrBeside(startX, startY)) return false;
    PrepareNodes();
    m_nodeLimit = NodeLimit();
    const std::vector<uint8_t>& moveMasks = MoveMasks(moverKind);
    const int32_t width = GetWidth();
    // The distance between the nodes of neighbouring rows.
    const int32_t rowStep = width + 2;

    const int32_t start = GetNode(NodeOf(startX, startY));
    if (start == PATH_NODE::kNone) return false;
    m_nodes[static_cast<size_t>(start)].state = PATH_NODE::kOpen;
    PushOpen(start, Heuristic(startX, startY));

    while (!m_openList.empty()) {
        const int32_t current = PopOpen();
        const int32_t x = CellX(current);
        const int32_t y = CellY(current);
        if (x == goalX && y == goalY) {
            BuildPath(current, startTime, startX, startY, subX, subY, cellTime, path);
            return true;
        }
        // Only the start may lie beside the grid, where no mask is kept.
        const bool inside = m_attr->GetCell(x, y) != nullptr;
        const uint8_t moves =
            inside ? moveMasks[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]
                   : ComputeMoves(x, y, moverKind);
        // The set bits, lowest first, are the steps to try, in their order.
        for (uint32_t steps = moves; steps != 0; steps &= steps - 1) {
            const NeighbourStep& step = kNeighbourSteps[std::countr_zero(steps)];
            const int32_t neighbour = current + step.dy * rowStep + step.dx;
            if (!Visit(current, step.cost, neighbour, x + step.dx, y + step.dy, step.direction)) return false;
        }
        m_nodes[static_cast<size_t>(current)].state = PATH_NODE::kClosed;
    }
    return false;
}

void CPathFinder::Reset() {
    m_nodeCount = 0;
    m_openList.clear();
    // A new search number disowns every node; when the numbers wrap, the
    // nodes are disowned by hand.
    if (++m_search == 0) {
        for (PATH_NODE& node : m_nodes) node.search = 0;
        m_search = 1;
    }
}

void CPathFinder::PrepareNodes() {
    const size_t size = (static_cast<size_t>(GetWidth()) + 2) * (static_cast<size_t>(GetHeight()) + 2);
    if (m_nodes.size() != size) m_nodes.assign(size, PATH_NODE{});
}

bool CPathFinder::IsPassable(int32_t x, int32_t y) const {
    return m_attr != nullptr && m_attr->IsPassable(x, y);
}

int32_t CPathFinder::GetWidth() const { return m_attr != nullptr ? m_attr->GetGridWidth() : 0; }

int32_t CPathFinder::GetHeight() const { return m_attr != nullptr ? m_attr->GetGridHeight() : 0; }

bool CPathFinder::CanMove(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, uint8_t moverKind) const {
    const ATTR_CELL* target = m_attr->GetCell(toX, toY);
    if (target == nullptr || target->type == C3dAttr::kBlockedType) return false;
    if (target->type == C3dAttr::kSpecialBlockedType && moverKind != kSpecialCellMover) return false;
    if (fromX == toX || fromY == toY) return true;

    // A diagonal step may not cut a corner: both side cells must be open to
    // every mover.
    const ATTR_CELL* side1 = m_attr->GetCell(fromX, toY);
    const ATTR_CELL* side2 = m_attr->GetCell(toX, fromY);
    return side1 != nullptr && side2 != nullptr && !IsBlockingType(side1->type) &&
           !IsBlockingType(side2->type);
}

uint8_t CPathFinder::ComputeMoves(int32_t x, int32_t y, uint8_t moverKind) const {
    uint8_t moves = 0;
    for (size_t i = 0; i < std::size(kNeighbourSteps); ++i) {
        const NeighbourStep& step = kNeighbourSteps[i];
        if (CanMove(x, y, x + step.dx, y + step.dy, moverKind)) moves |= static_cast<uint8_t>(1u << i);
    }
    return moves;
}

const std::vector<uint8_t>& CPathFinder::MoveMasks(uint8_t moverKind) {
    // Whether a mover may enter cells of type 5 is all that sets movers apart.
    MoveMaskTable& table = moverKind == kSpecialCellMover ? m_specialMoves : m_plainMoves;
    if (table.attr == m_attr && table.version == m_attr->GetVersion()) return table.masks;

    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    table.masks.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    size_t index = 0;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) table.masks[index++] = ComputeMoves(x, y, moverKind);
    }
    table.attr = m_attr;
    table.version = m_attr->GetVersion();
    return table.masks;
}

int32_t CPathFinder::NodeLimit() const {
    if (!m_unbounded) return kBoundedNodeCount;
    // One node per cell of the grid and one for a start just beside it.
    const int64_t cellCount = static_cast<int64_t>(GetWidth()) * static_cast<int64_t>(GetHeight());
    return static_cast<int32_t>(std::min<int64_t>(cellCount + 1, std::numeric_limits<int32_t>::max()));
}

int32_t CPathFinder::NodeOf(int32_t x, int32_t y) const {
    // Numbers the cells row by row over the grid widened by one cell on every
    // side, so that a start beside the grid shares its number with no cell.
    // Only the start may lie beside the grid; every other node is inside.
    return (y + 1) * (GetWidth() + 2) + (x + 1);
}

int32_t CPathFinder::CellX(int32_t node) const { return node % (GetWidth() + 2) - 1; }

int32_t CPathFinder::CellY(int32_t node) const { return node / (GetWidth() + 2) - 1; }

int32_t CPathFinder::Heuristic(int32_t x, int32_t y) const {
    return kStraightCost * (std::abs(x - m_goalX) + std::abs(y - m_goalY));
}

bool CPathFinder::IsInsideOrBeside(int32_t x, int32_t y) const {
    return x >= -1 && static_cast<int64_t>(x) <= GetWidth() && y >= -1 &&
           static_cast<int64_t>(y) <= GetHeight();
}

void CPathFinder::BuildPath(int32_t goal, uint32_t startTime, int32_t startX, int32_t startY, int32_t subX,
                            int32_t subY, uint32_t cellTime, CPathInfo& path) const {
    path.m_startX = StartPosition(startX, subX);
    path.m_startY = StartPosition(startY, subY);

    size_t count = 0;
    for (int32_t at = goal; at != PATH_NODE::kNone; at = m_nodes[static_cast<size_t>(at)].parent) ++count;
    path.m_cells.resize(count);
    size_t index = count;
    for (int32_t at = goal; at != PATH_NODE::kNone; at = m_nodes[static_cast<size_t>(at)].parent) {
        const PATH_NODE& node = m_nodes[static_cast<size_t>(at)];
        --index;
        PATH_CELL& cell = path.m_cells[index];
        cell.x = CellX(at);
        cell.y = CellY(at);
        cell.direction = node.direction;
    }

    path.m_cells[0].arrivalTime = startTime;
    if (count < 2) return;
    // The first step runs from the exact start position inside the cell.
    const float dx = static_cast<float>(path.m_cells[1].x) - path.m_startX;
    const float dy = static_cast<float>(path.m_cells[1].y) - path.m_startY;
    const float firstStep = static_cast<float>(cellTime) * std::sqrt(dy * dy + dx * dx);
    path.m_cells[1].arrivalTime = startTime + TruncateToTime(firstStep);
    const uint32_t diagonalTime = TruncateToTime(static_cast<float>(cellTime) * kDiagonalTimeFactor);
    for (size_t k = 2; k < count; ++k) {
        const bool diagonal = (path.m_cells[k].direction & 1) != 0;
        path.m_cells[k].arrivalTime = path.m_cells[k - 1].arrivalTime + (diagonal ? diagonalTime : cellTime);
    }
}

void CPathFinder::PushOpen(int32_t node, int32_t f) {
    m_openList.push_back(OpenEntry{f, node});
    SiftUp(m_openList.size() - 1, m_openList.back());
}

int32_t CPathFinder::PopOpen() {
    const int32_t top = m_openList.front().node;
    m_nodes[static_cast<size_t>(top)].openIndex = PATH_NODE::kNone;
    if (m_openList.size() == 1) {
        m_openList.clear();
        return top;
    }
    // Move the hole left by the top down to a leaf along the smaller children
    // (the right one on a tie), then put the last entry into it and sift up.
    const OpenEntry last = m_openList.back();
    m_openList.pop_back();
    const size_t remaining = m_openList.size();
    size_t hole = 0;
    while (hole < (remaining - 1) / 2) {
        const size_t right = 2 * hole + 2;
        const size_t left = right - 1;
        // Computed, not branched on: which child is smaller is unpredictable.
        const size_t child = right - static_cast<size_t>(m_openList[right].f > m_openList[left].f);
        PlaceOpen(hole, m_openList[child]);
        hole = child;
    }
    if (remaining % 2 == 0 && hole == (remaining - 1) / 2) {
        const size_t left = 2 * hole + 1;
        PlaceOpen(hole, m_openList[left]);
        hole = left;
    }
    SiftUp(hole, last);
    return top;
}

void CPathFinder::SiftUp(size_t hole, OpenEntry entry) {
    while (hole > 0) {
        const size_t parent = (hole - 1) / 2;
        if (m_openList[parent].f <= entry.f) break;
        PlaceOpen(hole, m_openList[parent]);
        hole = parent;
    }
    PlaceOpen(hole, entry);
}

void CPathFinder::PlaceOpen(size_t index, OpenEntry entry) {
    m_openList[index] = entry;
    m_nodes[static_cast<size_t>(entry.node)].openIndex = static_cast<int32_t>(index);
}

CPathFinder& GetPathFinder() {
    static CPathFinder finder;
    return finder;
}
