#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/C3dRay.h"
#include "resource/CRes.h"

// One cell of a map's attribute grid: the ground heights at its four corners
// (0 low x / low y, 1 high x / low y, 2 low x / high y, 3 high x / high y;
// y is the world z axis, and a higher point has a smaller height value) and
// its type. Types 1 and 5 block walking; every other type is walkable.
struct ATTR_CELL {
    std::array<float, 4> heights{};
    int32_t type = 0;
};

// The attribute grid of a map (".gat" file): square cells of five world units
// laid over the map, centred on the world origin. The path finder searches
// it, actors and the camera take the ground height from it, the world reads
// the cell types for collision and picking intersects rays with its cells.
//
// File layout (little-endian): "VRAT", major version 1, minor version 0 to 2
// (one byte each), width and height (int32 each), then width x height cell
// records of 20 bytes, row by row (cell (x, y) is record x + y x width): four
// float32 corner heights and an int32 type.
class C3dAttr : public CRes {
public:
    static constexpr int32_t kBlockedType = 1;
    static constexpr int32_t kSpecialBlockedType = 5;
    // The answers of GetHeightRange for a rectangle without cells and of
    // RayHitCell for a miss.
    static constexpr float kNoHeight = 999999.0f;

    C3dAttr() = default;

    std::unique_ptr<CRes> Clone() override;
    // Reads the grid from the file `name`. A missing file, a wrong signature,
    // an unsupported version or a damaged file shows an "Error" box and gives
    // false; the grid then keeps what it held.
    bool Load(const std::string& name) override;
    // Empties the grid (width and height 0); the cell storage is kept.
    void Reset() override;

    // Makes a width x height grid of zeroed cells for the caller to fill; a
    // negative size gives an empty grid.
    void Create(int32_t width, int32_t height);

    // The cell (x, y), or null outside the grid. Handing out a cell to
    // change counts as a change of the grid (see GetVersion): write through
    // the pointer at once, not after the grid was searched again.
    ATTR_CELL* GetCell(int32_t x, int32_t y);
    const ATTR_CELL* GetCell(int32_t x, int32_t y) const {
        if (x < 0 || x >= m_width || y < 0 || y >= m_height) return nullptr;
        return &m_cells[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_width)];
    }
    // True when the cell exists and its type does not block walking.
    bool IsPassable(int32_t x, int32_t y) const;
    // The type of the cell under a world position. Outside the grid it shows
    // the truncated world x and z in two "Error" boxes and answers 1 (blocked).
    int32_t GetCellTypeAt(float worldX, float worldZ) const;
    // The ground height under a world position, interpolated between the
    // corners of its cell; 0 outside the grid.
    float GetHeight(float worldX, float worldZ) const;
    // The smallest and largest corner heights over the cells with
    // left <= x <= right and top <= y <= bottom that lie in the grid. The
    // outputs start at kNoHeight and -kNoHeight, so a rectangle without cells
    // leaves them there.
    void GetHeightRange(int32_t left, int32_t top, int32_t right, int32_t bottom, float& minimum,
                        float& maximum) const;
    // The world position of the low corner of cell (x, y).
    void CellToWorld(int32_t x, int32_t y, float& worldX, float& worldZ) const;
    // The distance along the ray (in units of its direction) at which it
    // meets the ground surface of cell (x, y), two triangles through the
    // corner heights: the nearer hit, at most kNoHeight; kNoHeight when the
    // ray misses; 0 for a cell outside the grid. The ray's length is not
    // consulted, and a hit behind the origin gives a negative distance.
    float RayHitCell(const C3dRay& ray, int32_t x, int32_t y) const;

    // The grid's size in cells along x and along y (world z).
    int32_t GetGridWidth() const { return m_width; }
    int32_t GetGridHeight() const { return m_height; }
    int32_t GetCellSize() const { return m_cellSize; }
    // A number that changes with every change of the grid (Load, Reset,
    // Create and every cell handed out to change) and is never given to two
    // states of any grids, so that tables derived from a grid can tell
    // whether they are still current.
    uint64_t GetVersion() const { return m_version; }

private:
    // The cell index along one axis for an offset from the grid's low edge
    // (world units); false outside 0 .. count - 1. An offset just below the
    // edge (above minus one cell) still gives cell 0, as the truncation
    // toward zero does.
    bool OffsetToCell(float offset, int32_t count, int32_t& cell) const;
    // The offsets of a world position from the grid's low edges.
    float OffsetX(float worldX) const;
    float OffsetZ(float worldZ) const;
    // Gives the grid a version number no grid had before.
    void MarkChanged();

    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_cellSize = 5;
    std::vector<ATTR_CELL> m_cells;
    uint64_t m_version = 0;
};
