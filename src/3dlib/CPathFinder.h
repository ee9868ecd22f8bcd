#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/CPathInfo.h"

class C3dAttr;

// The search node of a cell. The finder keeps one per cell of the grid
// (widened by one cell on every side, for a start just beside it), numbered
// row by row; a node belongs to the current search only when it carries that
// search's number, so no search has to clear the nodes of the last one.
struct PATH_NODE {
    static constexpr uint8_t kNew = 0;
    static constexpr uint8_t kOpen = 1;
    static constexpr uint8_t kClosed = 2;
    static constexpr int32_t kNone = -1;

    int32_t parent = kNone;     // the node the best known way came from
    int32_t g = 0;              // cost from the start
    int32_t openIndex = kNone;  // the node's place in the open list, kNone when not in it
    uint16_t search = 0;        // the search the node belongs to
    uint8_t state = kNew;
    uint8_t direction = 0;  // the step that reached the cell; 0 for the start
};

// Finds walks over the attribute grid of a map: an A* search over the eight
// neighbours of a cell with the costs 10 (straight) and 14 (diagonal), a
// heuristic of 10 x the Manhattan distance and a binary heap as the open
// list. The heuristic overestimates along diagonals, so a walk found is not
// always the shortest; movers of every client walk the same cells this way.
//
// In the bounded mode (the default) a search takes at most 149 nodes; the
// unbounded mode may take one for every cell of the grid, for searches across
// a map. The node store keeps its memory between searches.
//
// The steps each cell allows are kept as a mask of eight bits per cell (bit i
// for the i-th neighbour in the order they are tried), one table for movers
// that may enter cells of type 5 and one for the others. A table is rebuilt
// when the grid's version number shows that the grid changed.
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
    const C3dAttr* GetAttr() const { return m_attr; }
    // Makes the grid of a map current, loading "<mapName>.gat" into the
    // finder's own cache the first time. A grid that failed to load stays
    // cached and is searched as it is (an empty grid finds nothing).
    bool SetAttrByName(const std::string& mapName);
    // Deletes every grid of the finder's own cache (the current grid too when
    // it came from there).
    void ClearAttrCache();

    // Switches between the bounded search of at most 149 nodes and the
    // search that may visit the whole grid.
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
    // Forgets the nodes and the open list of the last search (their memory
    // is kept for the next one).
    void Reset();

    bool IsPassable(int32_t x, int32_t y) const;
    int32_t GetWidth() const;
    int32_t GetHeight() const;

private:
    // An entry of the open list: a node and its key, g + heuristic.
    struct OpenEntry {
        int32_t f;
        int32_t node;
    };
    // The step masks of every cell of a grid in one state, row by row.
    struct MoveMaskTable {
        const C3dAttr* attr = nullptr;
        uint64_t version = 0;
        std::vector<uint8_t> masks;
    };

    bool CanMove(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, uint8_t moverKind) const;
    uint8_t ComputeMoves(int32_t x, int32_t y, uint8_t moverKind) const;
    const std::vector<uint8_t>& MoveMasks(uint8_t moverKind);
    bool Visit(int32_t parent, int32_t stepCost, int32_t node, int32_t x, int32_t y, uint8_t direction);
    int32_t GetNode(int32_t node);
    int32_t NodeLimit() const;
    int32_t NodeOf(int32_t x, int32_t y) const;
    int32_t CellX(int32_t node) const;
    int32_t CellY(int32_t node) const;
    void PrepareNodes();
    int32_t Heuristic(int32_t x, int32_t y) const;
    bool IsInsideOrBeside(int32_t x, int32_t y) const;
    void BuildPath(int32_t goal, uint32_t startTime, int32_t startX, int32_t startY, int32_t subX,
                   int32_t subY, uint32_t cellTime, CPathInfo& path) const;

    void PushOpen(int32_t node, int32_t f);
    int32_t PopOpen();
    void SiftUp(size_t hole, OpenEntry entry);
    void PlaceOpen(size_t index, OpenEntry entry);

    const C3dAttr* m_attr = nullptr;
    int32_t m_goalX = 0;
    int32_t m_goalY = 0;
    // Nodes handed out in the current search, the most it may take, and its
    // number.
    int32_t m_nodeCount = 0;
    int32_t m_nodeLimit = 0;
    uint16_t m_search = 0;
    std::map<std::string, std::unique_ptr<C3dAttr>> m_attrCache;
    bool m_unbounded = false;
    // The node of every cell, kept between searches on grids of one size.
    std::vector<PATH_NODE> m_nodes;
    std::vector<OpenEntry> m_openList;
    // The step masks for plain movers and for movers of kind 12.
    MoveMaskTable m_plainMoves;
    MoveMaskTable m_specialMoves;
};

// The finder shared by the actors and the game mode.
CPathFinder& GetPathFinder();
