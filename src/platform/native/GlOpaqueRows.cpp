#include "platform/native/GlOpaqueRows.h"

#include <cstring>

#include "platform/PixelFormats.h"
#include "platform/SoftwareSurface.h"

namespace platform {

namespace {

// The value of texel `column` of a row, stored little-endian.
template <typename Texel>
uint32_t TexelAt(const uint8_t* row, int32_t column) {
    Texel value = 0;
    std::memcpy(&value, row + static_cast<size_t>(column) * sizeof(Texel), sizeof(Texel));
    return value;
}

// The longest run of texels of a row whose alpha bits are all set.
template <typename Texel>
GlOpaqueRows::Run LongestOpaqueRun(const uint8_t* row, int32_t width, uint32_t alphaMask) {
    GlOpaqueRows::Run longest;
    int32_t runFirst = 0;
    for (int32_t column = 0; column <= width; ++column) {
        if (column < width && (TexelAt<Texel>(row, column) & alphaMask) == alphaMask) continue;
        if (column - runFirst > longest.end - longest.first) longest = {runFirst, column};
        runFirst = column + 1;
    }
    return longest;
}

// The texels of a row from the first to the last whose alpha bits are not all clear.
template <typename Texel>
GlOpaqueRows::Run VisibleRun(const uint8_t* row, int32_t width, uint32_t alphaMask) {
    int32_t first = 0;
    while (first < width && (TexelAt<Texel>(row, first) & alphaMask) == 0) ++first;
    int32_t end = width;
    while (end > first && (TexelAt<Texel>(row, end - 1) & alphaMask) == 0) --end;
    return {first, end};
}

}  // namespace

void GlOpaqueRows::Build(const SoftwareSurface& surface) {
    const int32_t width = surface.GetWidth();
    const int32_t height = surface.GetHeight();
    m_runs.assign(static_cast<size_t>(height), Run{});
    m_visibleRuns.assign(static_cast<size_t>(height), Run{0, width});
    const uint32_t alphaMask = surface.GetPixelFormat().alphaMask;
    if (alphaMask == 0) {
        m_runs.assign(static_cast<size_t>(height), Run{0, width});
        return;
    }
    const int32_t bytesPerPixel = BytesPerPixel(surface.GetPixelFormat());
    const uint8_t* pixels = surface.GetRawPixels();
    for (int32_t row = 0; row < height; ++row) {
        const uint8_t* texels = pixels + static_cast<ptrdiff_t>(row) * surface.GetPitch();
        Run& run = m_runs[static_cast<size_t>(row)];
        Run& visible = m_visibleRuns[static_cast<size_t>(row)];
        // Formats with alpha have 2 or 4 bytes a texel; another keeps no
        // opaque run and counts as visible throughout.
        if (bytesPerPixel == 4) {
            run = LongestOpaqueRun<uint32_t>(texels, width, alphaMask);
            visible = VisibleRun<uint32_t>(texels, width, alphaMask);
        }
        if (bytesPerPixel == 2) {
            run = LongestOpaqueRun<uint16_t>(texels, width, alphaMask);
            visible = VisibleRun<uint16_t>(texels, width, alphaMask);
        }
    }
}

}  // namespace platform
