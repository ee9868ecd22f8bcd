/*
 * Holds a ground grid whose cells have four corner heights and a type, and answers questions about
 * it in cell or world coordinates. Load and Create replace the grid. World queries first shift a
 * position so that it counts from the grid's low corner, as the world origin lies at the middle of
 * the grid, and then divide by the cell size to find the cell. MarkChanged gives the grid a new
 * version number when it is replaced or a cell is handed out for writing.
 */
#include "resource/C3dAttr.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

#include "framework/ErrorMsg.h"
#include "platform/ByteStream.h"
#include "platform/MessageBoxes.h"
#include "resource/CFile.h"

namespace {

constexpr char kSignature[4] = {'V', 'R', 'A', 'T'};
constexpr uint8_t kMajorVersion = 1;
constexpr uint8_t kNewestMinorVersion = 2;
// Four float heights and an int32 type: 4 * 4 + 4 = 20 bytes.
constexpr uint64_t kCellRecordSize = 20;

// 2^31: the first float that no int32 can hold.
constexpr float kIntLimit = 2147483648.0f;

constexpr const char* kOldVersionText =
    "This ground attribute file is of an old version without block attributes.\n"
    "Correct it with a newer version of the map tool.";
constexpr const char* kUnsupportedVersionText = "C3dAttr::Unsupported Version";
constexpr const char* kDamagedFileText = "C3dAttr::Damaged File : ";

// A cell from its 20-byte record.
ATTR_CELL ReadCell(const uint8_t* record) {
    platform::ByteReader reader(record, kCellRecordSize);
    ATTR_CELL cell;
    // Load passes only records whose 20 bytes are known to be present, so its cells do not fall
    // back to these zeros.
    for (float& height : cell.heights) height = reader.F32().value_or(0.0f);
    cell.type = reader.I32().value_or(0);
    return cell;
}

// The value truncated toward zero, held to the int32 range (NaN gives 0).
int32_t TruncateToInt(float value) {
    // Casting a float outside the int32 range is undefined in C++, so NaN and both ends are
    // settled before the cast. For example, 3.9 gives 3, -3.9 gives -3 and 1e10 gives 2147483647.
    if (std::isnan(value)) return 0;
    if (value >= kIntLimit) return std::numeric_limits<int32_t>::max();
    if (value <= -kIntLimit) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

void ReportDamagedFile(const std::string& name) { ErrorMsg(kDamagedFileText + name, platform::MB_OK); }

}  // namespace

// Gives an empty map; the cells of this one are not copied.
std::unique_ptr<CRes> C3dAttr::Clone() { return std::make_unique<C3dAttr>(); }

// Parses into locals and replaces the grid only at the end, so a failed load leaves the earlier
// cells, sizes and version as they were.
bool C3dAttr::Load(const std::string& name) {
    CFile file;
    file.Open(name, CFile::kModeRead);
    const uint32_t size = file.GetSize();
    const uint8_t* image = file.Advance(size);
    platform::ByteReader reader(image, image != nullptr ? size : 0);

    // A missing file reads as no signature at all.
    if (!reader.Matches(kSignature, sizeof kSignature)) {
        ErrorMsg(kOldVersionText, platform::MB_OK);
        return false;
    }

    const std::optional<uint8_t> major = reader.U8();
    const std::optional<uint8_t> minor = reader.U8();
    if (!minor) {
        ReportDamagedFile(name);
        return false;
    }
    // A version this reader does not know is a failed load, not an empty map.
    if (*major != kMajorVersion || *minor > kNewestMinorVersion) {
        ErrorMsg(kUnsupportedVersionText, platform::MB_OK);
        return false;
    }

    const std::optional<int32_t> width = reader.I32();
    const std::optional<int32_t> height = reader.I32();
    if (!height || *width < 0 || *height < 0) {
        ReportDamagedFile(name);
        return false;
    }
    // Widened before multiplying, as two int32 sizes can pass 2^31 but their product stays below
    // 2^62. A 100 x 80 map has 8000 cells and needs 160000 bytes.
    const uint64_t cellCount = static_cast<uint64_t>(*width) * static_cast<uint64_t>(*height);
    // Divided, not multiplied: the byte count of a huge grid would wrap.
    const uint8_t* records = cellCount <= reader.Remaining() / kCellRecordSize
                                 ? reader.Bytes(static_cast<size_t>(cellCount * kCellRecordSize))
                                 : nullptr;
    if (records == nullptr) {
        ReportDamagedFile(name);
        return false;
    }

    std::vector<ATTR_CELL> cells;
    cells.reserve(static_cast<size_t>(cellCount));
    for (size_t i = 0; i < cellCount; ++i) cells.push_back(ReadCell(records + i * kCellRecordSize));

    Reset();
    m_cells = std::move(cells);
    m_width = *width;
    m_height = *height;
    MarkChanged();
    return true;
}

// Leaves the elements of m_cells in place. With both sizes at 0 the bounds check in GetCell
// refuses every position, so they cannot be reached.
void C3dAttr::Reset() {
    m_width = 0;
    m_height = 0;
    MarkChanged();
}

void C3dAttr::Create(int32_t width, int32_t height) {
    Reset();
    if (width < 0 || height < 0) return;
    // The sizes are set after the allocation: if it throws, the map stays empty instead of
    // claiming cells it does not have. A negative size also leaves it empty.
    m_cells.assign(static_cast<size_t>(width) * static_cast<size_t>(height), ATTR_CELL{});
    m_width = width;
    m_height = height;
    MarkChanged();
}

ATTR_CELL* C3dAttr::GetCell(int32_t x, int32_t y) {
    if (x < 0 || x >= m_width || y < 0 || y >= m_height) return nullptr;
    // The caller may write through the returned pointer, which cannot be observed here, so handing
    // it out already counts as a change. A position outside the grid changes nothing.
    MarkChanged();
    // Cells lie row by row: in a map 10 wide, x 3 and y 2 give index 3 + 2 * 10 = 23.
    return &m_cells[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_width)];
}

void C3dAttr::MarkChanged() {
    static std::atomic<uint64_t> lastVersion{0};
    // The counter is shared by all maps, so two maps never get the same number, and the first one
    // given is 1. Relaxed order is enough because only the uniqueness of the number matters.
    m_version = lastVersion.fetch_add(1, std::memory_order_relaxed) + 1;
}

bool C3dAttr::IsPassable(int32_t x, int32_t y) const {
    const ATTR_CELL* cell = GetCell(x, y);
    // A position outside the grid counts as not passable.
    return cell != nullptr && cell->type != kBlockedType && cell->type != kSpecialBlockedType;
}

float C3dAttr::OffsetX(float worldX) const {
    // Adds half the grid's extent: with 10 cells of size 5, world -25 becomes 0 and world 0
    // becomes 25.
    return static_cast<float>(m_width) * static_cast<float>(m_cellSize) * 0.5f + worldX;
}

float C3dAttr::OffsetZ(float worldZ) const {
    return static_cast<float>(m_height) * static_cast<float>(m_cellSize) * 0.5f + worldZ;
}

bool C3dAttr::OffsetToCell(float offset, int32_t count, int32_t& cell) const {
    const float position = offset / static_cast<float>(m_cellSize);
    // NaN and positions beyond the int32 range lie outside every grid; the
    // test is written so that NaN fails it.
    if (!(position > -1.0f && position < kIntLimit)) return false;
    // The cast drops the fraction, so 12.5 with cell size 5 gives 2.5 and then cell 2. Anything
    // above -1 truncates to 0 or more, which is why only the upper bound is left to test. An empty
    // grid has count 0 and fails that test.
    cell = static_cast<int32_t>(position);
    return cell < count;
}

int32_t C3dAttr::GetCellTypeAt(float worldX, float worldZ) const {
    int32_t cellX = 0;
    int32_t cellY = 0;
    // Off the grid, both coordinates are shown as whole numbers and the place counts as blocked.
    // The GetCell call below can be dereferenced because both indices have passed their range
    // test.
    if (!OffsetToCell(OffsetX(worldX), m_width, cellX) || !OffsetToCell(OffsetZ(worldZ), m_height, cellY)) {
        ErrorMsgNumber(TruncateToInt(worldX));
        ErrorMsgNumber(TruncateToInt(worldZ));
        return kBlockedType;
    }
    return GetCell(cellX, cellY)->type;
}

float C3dAttr::GetHeight(float worldX, float worldZ) const {
    const float offsetX = OffsetX(worldX);
    const float offsetZ = OffsetZ(worldZ);
    int32_t cellX = 0;
    int32_t cellY = 0;
    if (!OffsetToCell(offsetX, m_width, cellX) || !OffsetToCell(offsetZ, m_height, cellY)) return 0.0f;

    const std::array<float, 4>& corner = GetCell(cellX, cellY)->heights;
    const float size = static_cast<float>(m_cellSize);
    const float u = offsetX - static_cast<float>(cellX) * size;  // 0 to 5 inside the cell
    const float v = offsetZ - static_cast<float>(cellY) * size;
    // Blends along z on the two x edges, then along x between them. With corners 0, 10, 20, 30,
    // size 5 and u = v = 2.5, the edges give 10 and 20 and the result is 15.
    const float lowXEdge = corner[0] + (corner[2] - corner[0]) * v / size;
    const float highXEdge = corner[1] + (corner[3] - corner[1]) * v / size;
    return lowXEdge + (highXEdge - lowXEdge) * u / size;
}

void C3dAttr::GetHeightRange(int32_t left, int32_t top, int32_t right, int32_t bottom, float& minimum,
                             float& maximum) const {
    // Kept in locals: stores through the outputs would hold up every step.
    float low = kNoHeight;
    float high = -kNoHeight;
    // 64-bit bounds: a rectangle reaching the int32 limits must not overflow.
    const int64_t firstX = std::max<int64_t>(left, 0);
    // Both ends are inclusive and clipped to the grid: left -3 and right 4 visit columns 0 to 4.
    // If no cell remains, the outputs are kNoHeight and -kNoHeight.
    const int64_t lastX = std::min<int64_t>(right, int64_t{m_width} - 1);
    const int64_t firstY = std::max<int64_t>(top, 0);
    const int64_t lastY = std::min<int64_t>(bottom, int64_t{m_height} - 1);
    for (int64_t y = firstY; y <= lastY; ++y) {
        for (int64_t x = firstX; x <= lastX; ++x) {
            for (float height : GetCell(static_cast<int32_t>(x), static_cast<int32_t>(y))->heights) {
                low = std::min(low, height);
                high = std::max(high, height);
            }
        }
    }
    minimum = low;
    maximum = high;
}

void C3dAttr::CellToWorld(int32_t x, int32_t y, float& worldX, float& worldZ) const {
    // Gives the cell's low corner, not its centre: in a map 10 wide with cell size 5, x 0 gives
    // -25. The 64-bit arithmetic keeps the difference and the product from overflowing.
    worldX = static_cast<float>((int64_t{x} - m_width / 2) * m_cellSize);
    worldZ = static_cast<float>((int64_t{y} - m_height / 2) * m_cellSize);
}

float C3dAttr::RayHitCell(const C3dRay& ray, int32_t x, int32_t y) const {
    const ATTR_CELL* cell = GetCell(x, y);
    // A cell outside the grid gives 0, whereas a ray that misses an existing cell gives kNoHeight,
    // so callers must tell the two apart.
    if (cell == nullptr) return 0.0f;

    float lowX = 0.0f;
    float lowZ = 0.0f;
    CellToWorld(x, y, lowX, lowZ);
    const float highX = lowX + static_cast<float>(m_cellSize);
    const float highZ = lowZ + static_cast<float>(m_cellSize);
    const std::array<float, 4>& corner = cell->heights;
    const C3dVector p0(lowX, corner[0], lowZ);
    const C3dVector p1(highX, corner[1], lowZ);
    const C3dVector p2(lowX, corner[2], highZ);
    const C3dVector p3(highX, corner[3], highZ);

    float nearest = kNoHeight;
    float u = 0.0f;
    float v = 0.0f;
    float t = 0.0f;
    // The cell is split along the diagonal from p1 to p2, and the smaller t of the two triangles
    // wins. GetHeight blends all four corners instead, so the surfaces can differ inside a cell
    // whose corners do not lie in one plane.
    if (RayHitsTriangle(ray, p0, p1, p2, u, v, t)) nearest = std::min(nearest, t);
    if (RayHitsTriangle(ray, p1, p3, p2, u, v, t)) nearest = std::min(nearest, t);
    return nearest;
}
