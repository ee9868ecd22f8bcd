#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/CPathInfo.h"

class C3dAttr;

// One search node per visited cell.
struct PATH_NODE {
    static constexpr int32_t kNew = 0;
    static constexpr int32_t kOpen = 1;
    static constexpr int32_t kClosed = 2;

    int32_t x = 0;
    int32_t y = 0;
    PATH_NODE* parent = nullptr;  // the node the best known way came from
    int32_t g = 0;                // cost from the start
    int32_t f = 0;                // g + heuristic, the open-list key
    int32_t state = kNew;
    int32_t direction = 0;  // the step that reached the cell; 0 for the start
};

// Finds walks over the attribute grid of a map: an A* search over the eight
// neighbours of a cell with the costs 10 (straight) and 14 (diagonal), a
// heuristic of 10 x the Manhattan distance and a binary heap as the open
// list. The heuristic overestimates along diagonals, so a walk found is not
// always the shortest; movers of every client walk the same cells this way.
//
// In the bounded mode (the default) a search takes at most 149 nodes from a
// store inside the finder; the unbounded mode sizes its store to the whole
// grid, for searches across a map.
//
// Main thread only; searches are not reentrant.
class CPathFinder {
public:
    // The nodes a search may take in the bounded mode.
    static constexpr int32_t kBoundedNodeCount = 149;
    static constexpr int32_t kStraightCost = 10;
    static constexpr int32_t kDiagonalCost = 14;
    // Movers of this kind may enter cells of type 5.
    static constexpr uint8_t kSpecialCellMover = 12;

    CPathFinder();
    ~CPathFinder();

    CPathFinder(const CPathFinder&) = delete;
    CPathFinder& operator=(const CPathFinder&) = delete;

    // The grid to search; the finder does not own it (null: no grid).
    void SetAttr(C3dAttr* attr);
    // Makes the grid of a map current, loading "<mapName>.gat" into the
    // finder's own cache the first time. A grid that failed to load stays
    // cached and is searched as it is (an empty grid finds nothing).
    bool SetAttrByName(const std::string& mapName);
    // Deletes every grid of the finder's own cache (the current grid too when
    // it came from there).
    void ClearAttrCache();

    // Switches between the bounded store of 149 nodes and the store sized to
    // the whole grid.
    void SetUnbounded(bool unbounded) { m_unbounded = unbounded; }
    bool IsUnbounded() const { return m_unbounded; }

    // Searches a walk from cell (startX, startY) to (goalX, goalY) and fills
    // `path` with it, timed from `startTime`: `cellTime` is the time to cross
    // one cell straight, `subX` and `subY` the mover's offset inside the
    // start cell in sixteenths (8 is the centre), `moverKind` the kind of the
    // mover (12 may enter cells of type 5). False when start and goal are the
    // same cell (the path is left untouched), when there is no walk or when
    // the bounded store runs out (the path keeps its cells, its step is 0).
    bool FindPath(uint32_t startTime, int32_t startX, int32_t startY, int32_t subX, int32_t subY,
                  int32_t goalX, int32_t goalY, uint32_t cellTime, CPathInfo& path, uint8_t moverKind);
    // Empties the unbounded store, the node index and the open list.
    void Reset();

    bool IsPassable(int32_t x, int32_t y) const;
    int32_t GetWidth() const;
    int32_t GetHeight() const;

private:
    bool CanMove(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, uint8_t moverKind) const;
    bool Visit(PATH_NODE& parent, int32_t stepCost, int32_t x, int32_t y, int32_t direction);
    PATH_NODE* GetNode(int32_t x, int32_t y);
    PATH_NODE* TakeFreshNode();
    size_t CellKey(int32_t x, int32_t y) const;
    void SizeNodeIndex();
    int32_t Heuristic(int32_t x, int32_t y) const;
    bool IsInsideOrBeside(int32_t x, int32_t y) const;
    void BuildPath(PATH_NODE& goal, uint32_t startTime, int32_t startX, int32_t startY, int32_t subX,
                   int32_t subY, uint32_t cellTime, CPathInfo& path) const;

    void PushOpen(PATH_NODE* node);
    PATH_NODE* PopOpen();
    void SiftUp(size_t hole, PATH_NODE* node);

    C3dAttr* m_attr = nullptr;
    int32_t m_goalX = 0;
    int32_t m_goalY = 0;
    int32_t m_nodeCount = 0;
    std::array<PATH_NODE, kBoundedNodeCount> m_fixedNodes{};
    std::map<std::string, std::unique_ptr<C3dAttr>> m_attrCache;
    bool m_unbounded = false;
    std::vector<PATH_NODE> m_nodes;
    // The node of each cell in this search, by CellKey, and the keys set in it
    // (so that Reset clears only those). Both keep their storage between
    // searches on grids of one size.
    std::vector<PATH_NODE*> m_nodeIndex;
    std::vector<size_t> m_indexedKeys;
    std::vector<PATH_NODE*> m_openList;
};

// The finder shared by the actors and the game mode.
CPathFinder& GetPathFinder();
