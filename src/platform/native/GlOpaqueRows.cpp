#include "platform/native/GlOpaqueRows.h"

#include <cstring>

#include "platform/PixelFormats.h"
#include "platform/SoftwareSurface.h"

namespace platform {

namespace {

// The value of the texel at `bytes`, stored little-endian.
uint32_t TexelValue(const uint8_t* bytes, int32_t bytesPerPixel) {
    uint32_t value = 0;
    std::memcpy(&value, bytes, static_cast<size_t>(bytesPerPixel));
    return value;
}

}  // namespace

void GlOpaqueRows::Build(const SoftwareSurface& surface) {
    const int32_t width = surface.GetWidth();
    const int32_t height = surface.GetHeight();
    m_runs.assign(static_cast<size_t>(height), Run{});
    const uint32_t alphaMask = surface.GetPixelFormat().alphaMask;
    if (alphaMask == 0) {
        m_runs.assign(static_cast<size_t>(height), Run{0, width});
        return;
    }
    const int32_t bytesPerPixel = BytesPerPixel(surface.GetPixelFormat());
    if (bytesPerPixel < 1 || bytesPerPixel > 4) return;  // no run: nothing is opaque
    const uint8_t* pixels = surface.GetRawPixels();
    for (int32_t row = 0; row < height; ++row) {
        const uint8_t* texel = pixels + static_cast<ptrdiff_t>(row) * surface.GetPitch();
        Run& longest = m_runs[static_cast<size_t>(row)];
        int32_t runFirst = 0;
        for (int32_t column = 0; column <= width; ++column) {
            const bool opaque = column < width &&
                                (TexelValue(texel + column * bytesPerPixel, bytesPerPixel) & alphaMask) == alphaMask;
            if (opaque) continue;
            if (column - runFirst > longest.end - longest.first) longest = {runFirst, column};
            runFirst = column + 1;
        }
    }
}

}  // namespace platform
