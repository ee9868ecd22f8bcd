#include "3dlib/CPathFinder.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "resource/C3dAttr.h"

namespace {

struct NeighbourStep {
    int32_t dx;
    int32_t dy;
    int32_t cost;
    int32_t direction;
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

CPathFinder::~CPathFinder() {
    Reset();
    ClearAttrCache();
}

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
    SizeNodeIndex();

    PATH_NODE* start = GetNode(startX, startY);
    if (start == nullptr) return false;
    start->parent = nullptr;
    start->state = PATH_NODE::kOpen;
    start->g = 0;
    start->f = Heuristic(startX, startY);
    start->direction = 0;
    PushOpen(start);

    while (!m_openList.empty()) {
        PATH_NODE* node = PopOpen();
        if (node->x == goalX && node->y == goalY) {
            BuildPath(*node, startTime, startX, startY, subX, subY, cellTime, path);
            return true;
        }
        for (const NeighbourStep& step : kNeighbourSteps) {
            const int32_t x = node->x + step.dx;
            const int32_t y = node->y + step.dy;
            if (!CanMove(node->x, node->y, x, y, moverKind)) continue;
            if (!Visit(*node, step.cost, x, y, step.direction)) return false;
        }
        node->state = PATH_NODE::kClosed;
    }
    return false;
}

void CPathFinder::Reset() {
    m_nodes.clear();
    for (size_t key : m_indexedKeys) {
        if (key < m_nodeIndex.size()) m_nodeIndex[key] = nullptr;
    }
    m_indexedKeys.clear();
    m_openList.clear();
}

void CPathFinder::SizeNodeIndex() {
    const size_t size = (static_cast<size_t>(GetWidth()) + 2) * (static_cast<size_t>(GetHeight()) + 2);
    if (m_nodeIndex.size() != size) m_nodeIndex.assign(size, nullptr);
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

bool CPathFinder::Visit(PATH_NODE& parent, int32_t stepCost, int32_t x, int32_t y, int32_t direction) {
    PATH_NODE* node = GetNode(x, y);
    if (node == nullptr) return false;

    const int32_t g = parent.g + stepCost;
    if (node->state != PATH_NODE::kNew && node->g <= g) return true;

    node->parent = &parent;
    node->g = g;
    node->f = g + Heuristic(x, y);
    node->direction = direction;
    if (node->state == PATH_NODE::kNew) {
        node->state = PATH_NODE::kOpen;
        PushOpen(node);
    } else if (node->state == PATH_NODE::kOpen) {
        for (size_t i = 0; i < m_openList.size(); ++i) {
            if (m_openList[i]->x != x || m_openList[i]->y != y) continue;
            if (i > 0) SiftUp(i, node);
            break;
        }
    } else {
        // A closed cell reached more cheaply gets the better way but is not
        // expanded again.
        node->state = PATH_NODE::kOpen;
    }
    return true;
}

PATH_NODE* CPathFinder::GetNode(int32_t x, int32_t y) {
    const size_t key = CellKey(x, y);
    if (m_nodeIndex[key] != nullptr) return m_nodeIndex[key];

    PATH_NODE* node = TakeFreshNode();
    if (node == nullptr) return nullptr;
    ++m_nodeCount;
    *node = PATH_NODE{};
    node->x = x;
    node->y = y;
    m_nodeIndex[key] = node;
    m_indexedKeys.push_back(key);
    return node;
}

PATH_NODE* CPathFinder::TakeFreshNode() {
    if (!m_unbounded) {
        if (m_nodeCount >= kBoundedNodeCount) return nullptr;
        return &m_fixedNodes[static_cast<size_t>(m_nodeCount)];
    }
    // One node per cell of the grid and one for a start just beside it. The
    // store is sized before the search hands out its first node and never
    // moves while nodes are in use.
    if (m_nodes.empty()) {
        const size_t cellCount = static_cast<size_t>(GetWidth()) * static_cast<size_t>(GetHeight());
        m_nodes.assign(cellCount + 1, PATH_NODE{});
    }
    if (static_cast<size_t>(m_nodeCount) >= m_nodes.size()) return nullptr;
    return &m_nodes[static_cast<size_t>(m_nodeCount)];
}

size_t CPathFinder::CellKey(int32_t x, int32_t y) const {
    // Numbers the cells row by row over the grid widened by one cell on every
    // side, so that a start beside the grid shares its number with no cell.
    // Only the start may lie beside the grid; every other node is inside.
    const size_t rowLength = static_cast<size_t>(GetWidth()) + 2;
    return static_cast<size_t>(static_cast<int64_t>(y) + 1) * rowLength +
           static_cast<size_t>(static_cast<int64_t>(x) + 1);
}

int32_t CPathFinder::Heuristic(int32_t x, int32_t y) const {
    return kStraightCost * (std::abs(x - m_goalX) + std::abs(y - m_goalY));
}

bool CPathFinder::IsInsideOrBeside(int32_t x, int32_t y) const {
    return x >= -1 && static_cast<int64_t>(x) <= GetWidth() && y >= -1 &&
           static_cast<int64_t>(y) <= GetHeight();
}

void CPathFinder::BuildPath(PATH_NODE& goal, uint32_t startTime, int32_t startX, int32_t startY, int32_t subX,
                            int32_t subY, uint32_t cellTime, CPathInfo& path) const {
    path.m_startX = StartPosition(startX, subX);
    path.m_startY = StartPosition(startY, subY);

    size_t count = 0;
    for (const PATH_NODE* node = &goal; node != nullptr; node = node->parent) ++count;
    path.m_cells.resize(count);
    size_t index = count;
    for (const PATH_NODE* node = &goal; node != nullptr; node = node->parent) {
        --index;
        PATH_CELL& cell = path.m_cells[index];
        cell.x = node->x;
        cell.y = node->y;
        cell.direction = node->direction;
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

void CPathFinder::PushOpen(PATH_NODE* node) {
    m_openList.push_back(node);
    SiftUp(m_openList.size() - 1, node);
}

PATH_NODE* CPathFinder::PopOpen() {
    PATH_NODE* top = m_openList.front();
    if (m_openList.size() == 1) {
        m_openList.clear();
        return top;
    }
    // Move the hole left by the top down to a leaf along the smaller children
    // (the right one on a tie), then put the last node into it and sift up.
    PATH_NODE* last = m_openList.back();
    m_openList.pop_back();
    const size_t remaining = m_openList.size();
    size_t hole = 0;
    while (hole < (remaining - 1) / 2) {
        const size_t right = 2 * hole + 2;
        const size_t left = right - 1;
        const size_t child = m_openList[right]->f > m_openList[left]->f ? left : right;
        m_openList[hole] = m_openList[child];
        hole = child;
    }
    if (remaining % 2 == 0 && hole == (remaining - 1) / 2) {
        const size_t left = 2 * hole + 1;
        m_openList[hole] = m_openList[left];
        hole = left;
    }
    SiftUp(hole, last);
    return top;
}

void CPathFinder::SiftUp(size_t hole, PATH_NODE* node) {
    while (hole > 0) {
        const size_t parent = (hole - 1) / 2;
        if (m_openList[parent]->f <= node->f) break;
        m_openList[hole] = m_openList[parent];
        hole = parent;
    }
    m_openList[hole] = node;
}

CPathFinder& GetPathFinder() {
    static CPathFinder finder;
    return finder;
}
