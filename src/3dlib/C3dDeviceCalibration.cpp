#include <algorithm>
#include <cstring>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/CTexture.h"
#include "3dlib/RenderPrim.h"

// Measures at which sub-texel offset a texture drawn one to one with bilinear
// filtering keeps its texels sharpest: a 4 x 4 checkerboard is drawn into
// every 4 x 4 cell of the screen, each cell with its own offset (low byte u,
// high byte v, in 1/256 texel), and the cell that reproduces it best wins.

namespace {

constexpr int32_t kCellSize = 4;
constexpr uint32_t kOffsetCount = 0x10000;
// Cells drawn in one scene. A pass is drawn in scenes of this size: the
// cells never overlap, so the picture is the one that a single draw would
// give, while a software rasteriser holds only a scene's triangles at a time
// and can draw one scene while the next is handed to it.
constexpr int32_t kCellsPerScene = 1024;
constexpr int32_t kStartScore = -1024;
constexpr uint32_t kStartOffset = 0x8080;  // 0.5, 0.5
// A cell qualifies with an average of at least 240 per channel on white and
// at most 16 on black (8 pixels x 3 channels).
constexpr int32_t kWhiteMinimum = 5760;
constexpr int32_t kDarkMaximum = 384;

// The white positions of the pattern (as many as dark ones).
constexpr int32_t kWhitePixels = 8;
constexpr uint32_t kClear = 0x00000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// Rows 0 and 1: black, black, white, white; rows 2 and 3 the other way round.
bool IsWhiteTexel(int32_t column, int32_t row) { return (column >= 2) == (row < 2); }

std::vector<uint32_t> TestPattern() {
    std::vector<uint32_t> pixels(kCellSize * kCellSize);
    for (int32_t row = 0; row < kCellSize; ++row) {
        for (int32_t column = 0; column < kCellSize; ++column) {
            pixels[static_cast<size_t>(row * kCellSize + column)] =
                IsWhiteTexel(column, row) ? kWhite : kClear;
        }
    }
    return pixels;
}

// The red, green and blue channels of a pixel format, worked out once.
struct ChannelReader {
    uint32_t masks[3];
    ChannelFormat formats[3];

    explicit ChannelReader(const platform::PixelFormat& format)
        : masks{format.redMask, format.greenMask, format.blueMask},
          formats{ChannelFormatFromMask(format.redMask), ChannelFormatFromMask(format.greenMask),
                  ChannelFormatFromMask(format.blueMask)} {}

    // Red + green + blue of a pixel, each widened to 8 bits.
    int32_t Sum(uint32_t pixel) const {
        int32_t sum = 0;
        for (int32_t channel = 0; channel < 3; ++channel) {
            sum += static_cast<int32_t>(((pixel & masks[channel]) >> formats[channel].shift)
                                        << formats[channel].deficit);
        }
        return sum;
    }
};

uint32_t LoadPixel(const uint8_t* at, int32_t bytesPerPixel) {
    if (bytesPerPixel == 4) {
        uint32_t value = 0;
        std::memcpy(&value, at, sizeof(value));
        return value;
    }
    uint16_t value = 0;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

int32_t ChannelValue(uint32_t pixel, uint32_t mask) {
    const ChannelFormat format = ChannelFormatFromMask(mask);
    return static_cast<int32_t>(((pixel & mask) >> format.shift) << format.deficit);
}

// The highest score a cell can get in `format`: every white pixel at the
// largest value of each channel, every dark one at 0. Only a higher score
// replaces the best, so once a cell reaches it no later cell can win.
int32_t PerfectScore(const platform::PixelFormat& format) {
    const int32_t white = ChannelValue(format.redMask, format.redMask) +
                          ChannelValue(format.greenMask, format.greenMask) +
                          ChannelValue(format.blueMask, format.blueMask);
    return kWhitePixels * white;
}

TLVERTEX CellCorner(float x, float y, float u, float v, float textureWidth, float textureHeight) {
    TLVERTEX vertex{};
    vertex.x = x;
    vertex.y = y;
    vertex.z = 0.00001f;
    vertex.rhw = 0.99999f;
    vertex.diffuse = 0xFFFFFFFF;
    vertex.specular = 0xFFFFFFFF;
    vertex.tu = u / textureWidth;
    vertex.tv = v / textureHeight;
    return vertex;
}

// Appends one cell as two triangles: the pattern at the cell's offset (low
// byte u, high byte v, in 1/256 texel) drawn one to one.
void AppendCell(std::vector<TLVERTEX>& vertices, int32_t cellColumn, int32_t cellRow, uint32_t offset,
                float textureWidth, float textureHeight) {
    const float u = static_cast<float>(offset & 0xFF) / 256.0f;
    const float v = static_cast<float>(offset >> 8) / 256.0f;
    const float left = static_cast<float>(cellColumn * kCellSize);
    const float top = static_cast<float>(cellRow * kCellSize);
    const float size = static_cast<float>(kCellSize);
    const TLVERTEX topLeft = CellCorner(left, top, u, v, textureWidth, textureHeight);
    const TLVERTEX topRight = CellCorner(left + size, top, u + size, v, textureWidth, textureHeight);
    const TLVERTEX bottomLeft = CellCorner(left, top + size, u, v + size, textureWidth, textureHeight);
    const TLVERTEX bottomRight =
        CellCorner(left + size, top + size, u + size, v + size, textureWidth, textureHeight);
    vertices.insert(vertices.end(), {topLeft, topRight, bottomLeft, topRight, bottomRight, bottomLeft});
}

// Draws the `cellCount` cells of one pass, cell k (row-major, `columns` to a
// row) at offset firstOffset + k; false when a scene cannot be begun.
bool DrawPassCells(platform::RenderDevice& device, std::vector<TLVERTEX>& vertices, int32_t cellCount,
                   int32_t columns, uint32_t firstOffset, float textureWidth, float textureHeight) {
    for (int32_t first = 0; first < cellCount; first += kCellsPerScene) {
        const int32_t end = std::min(cellCount, first + kCellsPerScene);
        vertices.clear();
        for (int32_t cell = first; cell < end; ++cell) {
            AppendCell(vertices, cell % columns, cell / columns, firstOffset + static_cast<uint32_t>(cell),
                       textureWidth, textureHeight);
        }
        if (!device.BeginScene()) return false;
        device.DrawPrimitive(platform::PrimitiveType::TriangleList, platform::VertexFormat::TLVertex,
                             vertices.data(), static_cast<int32_t>(vertices.size()));
        device.EndScene();
    }
    return true;
}

void SetLinearFilters(platform::RenderDevice& device) {
    device.SetTextureStageState(0, platform::StageState::MinFilter, platform::TextureFilter::Linear);
    device.SetTextureStageState(0, platform::StageState::MagFilter, platform::TextureFilter::Linear);
}

}  // namespace

void ScoreCalibrationCells(const uint8_t* pixels, int32_t pitch, const platform::PixelFormat& format,
                           int32_t columns, int32_t cellCount, uint32_t firstOffset, int32_t& bestScore,
                           uint32_t& bestOffset) {
    const auto bytesPerPixel = static_cast<int32_t>(format.bitCount / 8);
    const ChannelReader channels(format);
    for (int32_t cell = 0; cell < cellCount; ++cell) {
        const int32_t left = cell % columns * kCellSize;
        const int32_t top = cell / columns * kCellSize;
        int32_t white = 0;
        int32_t dark = 0;
        for (int32_t row = 0; row < kCellSize; ++row) {
            const uint8_t* line = pixels + static_cast<ptrdiff_t>(top + row) * pitch;
            for (int32_t column = 0; column < kCellSize; ++column) {
                const uint32_t pixel = LoadPixel(line + (left + column) * bytesPerPixel, bytesPerPixel);
                (IsWhiteTexel(column, row) ? white : dark) += channels.Sum(pixel);
            }
        }
        const int32_t score = white - dark;
        if (white >= kWhiteMinimum && dark <= kDarkMaximum && score > bestScore) {
            bestScore = score;
            bestOffset = firstOffset + static_cast<uint32_t>(cell);
        }
    }
}

bool C3dDevice::CalibrateTexelOffset() {
    if (m_device == nullptr) return false;
    platform::RenderDevice& device = *m_device;
    const auto width = static_cast<int32_t>(m_width);
    const auto height = static_cast<int32_t>(m_height);
    const int32_t columns = width / kCellSize;
    const int32_t cells = columns * (height / kCellSize);
    if (cells == 0) return false;

    CTexture pattern(kCellSize, kCellSize, PIXELKIND_8888);
    const std::vector<uint32_t> patternPixels = TestPattern();
    pattern.Update(0, 0, kCellSize, kCellSize, patternPixels.data(), false, 0);
    // The cells are read straight from the back buffer they were drawn into.
    platform::Surface& target = device.GetBackBuffer();

    device.SetRenderState(platform::RenderState::AlphaTestEnable, 0);
    device.SetRenderState(platform::RenderState::AlphaBlendEnable, 0);
    device.SetRenderState(platform::RenderState::ZEnable, 0);
    SetLinearFilters(device);
    device.SetTexture(0, pattern.GetDeviceSurface());

    const auto textureWidth = static_cast<float>(pattern.GetWidth());
    const auto textureHeight = static_cast<float>(pattern.GetHeight());
    const int32_t perfectScore = PerfectScore(target.GetPixelFormat());
    int32_t bestScore = kStartScore;
    uint32_t bestOffset = kStartOffset;
    bool measured = true;
    std::vector<TLVERTEX> vertices;
    vertices.reserve(static_cast<size_t>(std::min(cells, kCellsPerScene)) * 6);
    // The passes stop early once a cell has the perfect score: no later
    // offset could replace it.
    for (uint32_t base = 0; base < kOffsetCount && bestScore < perfectScore;
         base += static_cast<uint32_t>(cells)) {
        const auto drawn = static_cast<int32_t>(std::min(static_cast<uint32_t>(cells), kOffsetCount - base));
        ClearTarget(0);
        if (!DrawPassCells(device, vertices, drawn, columns, base, textureWidth, textureHeight)) {
            measured = false;
            break;
        }

        // Only the rows of the cells drawn in this pass are read.
        const int32_t rowsDrawn = (drawn + columns - 1) / columns;
        const platform::SurfaceRect cellsDrawn{0, 0, columns * kCellSize, rowsDrawn * kCellSize};
        platform::LockedPixels locked;
        if (!target.Lock(&cellsDrawn, platform::LockAccess::ReadOnly, locked)) {
            measured = false;
            break;
        }
        ScoreCalibrationCells(locked.bits, locked.pitch, target.GetPixelFormat(), columns, drawn, base,
                              bestScore, bestOffset);
        target.Unlock();
    }
    // The pattern texture goes away with this function: nothing may stay bound to it.
    device.SetTexture(0, nullptr);
    if (!measured) return false;

    g_texelOffsetU = static_cast<float>(bestOffset & 0xFF) / 256.0f;
    g_texelOffsetV = static_cast<float>(bestOffset >> 8) / 256.0f;
    SetLinearFilters(device);
    return true;
}
