/*
 * Creates device textures in one of three pixel kinds, fills them from 32-bit pictures or
 * palette-indexed sprites, and queues them as quads on the screen. CreateSurface fits the size and
 * chooses the device format; the update methods then lock the top level, convert pixels into it,
 * unlock it and rebuild the lower mip levels from it. Update also records the used size, which
 * DrawAt shows, and the black key, which later area updates apply. The formats found are shared by
 * all textures behind a mutex.
 */
#include "3dlib/CTexture.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTextureRows.h"
#include "framework/ErrorMsg.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "resource/CSprRes.h"

namespace {

// Screen quads lie just in front of the near plane.
constexpr float kScreenZ = 0.00001f;
constexpr float kScreenRhw = 0.99999f;
// The screen list: without depth test, drawn last in the order added.
constexpr uint32_t kScreenQuadFlags = RPF_NOZ | RPF_SORTED;

// The texture format chosen for each pixel kind (0, 1, 4), remembered for the
// device's lifetime. Textures are made on the loading thread too.
struct TextureFormatTable {
    std::mutex mutex;
    // An empty entry means that no match has been found yet, so a failed search is repeated at the
    // next request.
    std::optional<platform::PixelFormat> formats[3];
};

TextureFormatTable& GetFormatTable() {
    // A function-local static is built once even when two threads arrive together, so the mutex
    // exists before anyone locks it.
    static TextureFormatTable table;
    return table;
}

// CreateSurface turns away kinds that give -1 before FormatForKind uses the result as an array
// index.
int32_t KindSlot(int32_t kind) {
    switch (kind) {
        case PIXELKIND_1555:
            return 0;
        case PIXELKIND_4444:
            return 1;
        case PIXELKIND_8888:
            return 2;
        default:
            return -1;
    }
}

// The alpha mask tells the two 16-bit kinds apart. A 565 format has no alpha bits and so matches
// neither.
bool MatchesKind(const platform::PixelFormat& format, int32_t kind) {
    switch (kind) {
        case PIXELKIND_1555:
            return format.bitCount == 16 && format.alphaMask == 0x8000;
        case PIXELKIND_4444:
            return format.bitCount == 16 && format.alphaMask == 0xF000;
        case PIXELKIND_8888:
            return format.bitCount == 32 && format.alphaMask == 0xFF000000;
        default:
            return false;
    }
}

// The first format of the device that matches the kind, looked up once.
std::optional<platform::PixelFormat> FormatForKind(platform::RenderDevice& device, int32_t kind) {
    TextureFormatTable& table = GetFormatTable();
    const std::lock_guard<std::mutex> lock(table.mutex);
    // The kind must have a slot, as the index is not tested here. The reference lets the loop fill
    // the table in place, and the caller gets a copy that stays valid after the lock is gone.
    std::optional<platform::PixelFormat>& known = table.formats[KindSlot(kind)];
    if (known.has_value()) return known;
    for (const platform::PixelFormat& format : device.EnumerateTextureFormats()) {
        if (MatchesKind(format, kind)) {
            known = format;
            break;
        }
    }
    return known;
}

uint32_t ConvertTo4444(uint32_t argb, bool blackKey) {
    const uint32_t a = argb >> 24;
    const uint32_t r = (argb >> 16) & 0xFF;
    const uint32_t g = (argb >> 8) & 0xFF;
    const uint32_t b = argb & 0xFF;
    const uint32_t value = (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | (b >> 4);
    // The test sees the reduced colour and ignores alpha, so near magentas vanish too: 0xFFFF08F7
    // becomes 0xFF0F and then 0, while 0xFFFF10FF becomes 0xFF1F and stays.
    if ((value & 0xFFF) == 0xF0F) return 0;  // magenta
    // In the same way, a colour with every channel below 16 counts as black: 0xFF0F0F0F reduces to
    // 0xF000 and becomes 0.
    if (blackKey && (value & 0xFFF) == 0) return 0;
    return value;
}

// The row loops below are built twice on x86-64, for the plain instruction
// set and for AVX2, and the processor's best one is chosen when the program
// loads: with AVX2 the optimiser converts twice as many pixels per step.

// Converts one row of 0xAARRGGBB pixels to 16-bit texels (little-endian) of a
// 16-bit kind. The kind is chosen once per row, outside the pixel loops.
#if defined(__x86_64__)
[[gnu::target_clones("avx2", "default")]]
#endif
void ConvertRowTo16(const uint32_t* source, uint8_t* target, int32_t count, int32_t kind, bool blackKey) {
    // Any kind other than 1555 is converted as 4444 below, so callers pass only these two.
    if (kind == PIXELKIND_1555) {
        ConvertRowTo1555(source, target, count, blackKey);
        return;
    }
    for (int32_t i = 0; i < count; ++i)
        StoreTexel(target + static_cast<ptrdiff_t>(i) * 2,
                   static_cast<uint16_t>(ConvertTo4444(source[i], blackKey)));
}

// Sets the alpha of `area` of a picture (rows `pitch` pixels apart) to 0xFF
// and converts the area into the locked 1555 texels, in one pass.
#if defined(__x86_64__)
[[gnu::target_clones("avx2", "default")]]
#endif
void ForceOpaqueAndConvertAreaTo1555(const platform::SurfaceRect& area, uint32_t* picture, int32_t pitch,
                                     const platform::LockedPixels& locked) {
    for (int32_t row = area.top; row < area.bottom; ++row) {
        uint32_t* source = picture + static_cast<size_t>(row) * static_cast<size_t>(pitch) + area.left;
        // The locked texels begin at the area's corner while the picture begins at its own: with
        // area.top = 10, picture row 12 goes to locked row 2.
        uint8_t* target = locked.bits + static_cast<ptrdiff_t>(row - area.top) * locked.pitch;
        ForceOpaqueAndConvertRowTo1555(source, target, area.Width());
    }
}

// Sets the alpha of `area` of a picture (rows `pitch` pixels apart) to 0xFF.
void ForceOpaqueRows(const platform::SurfaceRect& area, uint32_t* picture, int32_t pitch) {
    for (int32_t row = area.top; row < area.bottom; ++row) {
        uint32_t* pixel = picture + static_cast<size_t>(row) * static_cast<size_t>(pitch);
        for (int32_t column = area.left; column < area.right; ++column) pixel[column] |= 0xFF000000;
    }
}

// The smallest step >= 2 that brings `size` down to `limit`, or 1 when it fits.
int32_t SampleStep(int32_t size, int32_t limit) {
    // For size 1000 and limit 256 the quotients are 500, 333 and 250, so the step is 4. The
    // division rounds down, so 513 fits with step 2. A limit of 0 or less gives 1 and never enters
    // the loop.
    if (limit <= 0 || size <= limit) return 1;
    int32_t step = 2;
    while (size / step > limit) ++step;
    return step;
}

}  // namespace

CTexture::CTexture(int32_t width, int32_t height, int32_t kind) : CSurface(TextureTag{}, width, height) {
    CreateSurface(width, height, kind);
    // This comes after CreateSurface because the used size is measured against the fitted size,
    // which can differ from the one asked for.
    SetUsedSize(width, height);
}

// The surface stays null until Recreate makes one; before that, Update only notes the used size
// and the black key.
CTexture::CTexture(int32_t width, int32_t height, int32_t kind, NoSurface)
    : CSurface(TextureTag{}, width, height), m_pixelKind(kind) {
    UpdateUsedShares();
}

// Has to run when the device changes, because the remembered formats were offered by the old one.
// The next texture searches again.
void CTexture::ForgetTextureFormats() {
    TextureFormatTable& table = GetFormatTable();
    const std::lock_guard<std::mutex> lock(table.mutex);
    for (std::optional<platform::PixelFormat>& format : table.formats) format.reset();
}

int32_t CTexture::MipLevelsFor(int32_t width, int32_t height) {
    // For 256 x 64 the count stops at 6, as 1 << 6 is no longer below 64; the smallest level is
    // then 8 x 2. The bound of 30 keeps the shift within an int.
    if (g_mipmapCapsFlags == 0) return 1;
    int32_t levels = 1;
    while ((1 << levels) < width && (1 << levels) < height && levels < 30) ++levels;
    return levels;
}

// On failure the surface is null, but the size and kind are already the new ones.
bool CTexture::CreateSurface(int32_t width, int32_t height, int32_t kind) {
    const C3dDevice& device = GetC3dDevice();
    m_width = width;
    m_height = height;
    m_pixelKind = kind;
    device.FitTextureSize(m_width, m_height);
    UpdateUsedShares();
    // The old surface goes before anything can fail, so a failed call never leaves old texels
    // behind a new size.
    m_surface.reset();

    if (KindSlot(kind) < 0) {
        ErrorMsg("Create Texture::Unsupported pixelformat", platform::MB_OK);
        return false;
    }
    platform::RenderDevice* renderDevice = device.GetRenderDevice();
    // Having no device is a quiet failure, unlike an unknown kind or a missing format, which show
    // a message.
    if (renderDevice == nullptr) return false;
    const std::optional<platform::PixelFormat> format = FormatForKind(*renderDevice, kind);
    if (!format.has_value()) {
        ErrorMsg("ZPX 를 구동할 수 없는 비디오시스템입니다", platform::MB_OK);
        return false;
    }
    platform::TextureDesc desc;
    desc.width = m_width;
    desc.height = m_height;
    desc.format = *format;
    desc.mipLevels = MipLevelsFor(m_width, m_height);
    m_surface = renderDevice->CreateTexture(desc);
    return m_surface != nullptr;
}

// The used size is left alone; the next Update sets it.
bool CTexture::Recreate(int32_t width, int32_t height, int32_t kind) {
    return CreateSurface(width, height, kind);
}

// A picture too large for the texture is halved until it fits: 512 in a texture 256 wide counts as
// 256. A negative size is stored as 0.
void CTexture::SetUsedSize(int32_t width, int32_t height) {
    while (width > m_width) width /= 2;
    while (height > m_height) height /= 2;
    m_usedWidth = width > 0 ? static_cast<uint32_t>(width) : 0;
    m_usedHeight = height > 0 ? static_cast<uint32_t>(height) : 0;
    UpdateUsedShares();
}

void CTexture::UpdateUsedShares() {
    // Full shares are the fallback for a texture without a size, which also keeps the divisions
    // below away from zero. With 200 of 256 texels used, the share is 0.78125.
    m_usedWidthShare = 1.0f;
    m_usedHeightShare = 1.0f;
    if (m_width <= 0 || m_height <= 0) return;
    m_usedWidthShare = static_cast<float>(m_usedWidth) / static_cast<float>(m_width);
    m_usedHeightShare = static_cast<float>(m_usedHeight) / static_cast<float>(m_height);
}

void CTexture::AddRef() {
    m_lastUse = platform::GetClock().TimeGetTime();
    ++m_useCount;
}

// Only lowers the count: nothing is freed here, and the time of the last AddRef stays.
void CTexture::Release() { --m_useCount; }

void CTexture::SetName(const char* name) {
    if (name == nullptr) name = "";
    std::strncpy(m_name, name, sizeof(m_name) - 1);
    // strncpy writes no terminator when the name fills the space it was given, so the last byte is
    // set by hand and longer names are cut.
    m_name[sizeof(m_name) - 1] = '\0';
}

void CTexture::Update(int32_t x, int32_t y, int32_t width, int32_t height, const uint32_t* pixels,
                      bool blackKey, int32_t pitch) {
    // The used size and the black key are stored before the checks, so they change even when no
    // pixels can be written.
    SetUsedSize(width, height);
    m_blackKey = blackKey;
    if (m_surface == nullptr || pixels == nullptr || width <= 0 || height <= 0) return;

    const int32_t sourcePitch = pitch != 0 ? pitch : width;
    const int32_t textureWidth = m_surface->GetWidth();
    const int32_t textureHeight = m_surface->GetHeight();
    const int32_t stepX = SampleStep(width, textureWidth);
    const int32_t stepY = SampleStep(height, textureHeight);
    // An oversized picture is thinned out, not averaged: width 1000 in a texture 256 wide has step
    // 4, which leaves 250 columns made of every fourth pixel. The target position shrinks by the
    // same step.
    x /= stepX;
    width /= stepX;
    y /= stepY;
    height /= stepY;
    if (width == 0 || height == 0) return;

    const platform::SurfaceRect rect{x, y, x + width, y + height};
    platform::LockedPixels locked;
    if (!m_surface->Lock(&rect, platform::LockAccess::WriteOnly, locked)) return;
    const int32_t bytesPerPixel = static_cast<int32_t>(m_surface->GetPixelFormat().bitCount / 8);
    // 32-bit texels taken one to one are the source pixels as they lie in
    // memory: such rows are copied whole.
    const bool copyRows = bytesPerPixel == 4 && stepX == 1 && m_pixelKind != PIXELKIND_1555 &&
                          m_pixelKind != PIXELKIND_4444 && std::endian::native == std::endian::little;
    // The row converter reads neighbouring pixels, so it can serve only a horizontal step of 1. A
    // vertical step does no harm, as it only selects the source rows.
    const bool convertRows = bytesPerPixel == 2 && stepX == 1 &&
                             (m_pixelKind == PIXELKIND_1555 || m_pixelKind == PIXELKIND_4444);
    for (int32_t row = 0; row < height; ++row) {
        // Skipped rows count in the offset: row 3 with a vertical step of 2 and a pitch of 640
        // starts at pixel 3840.
        const uint32_t* source =
            pixels + static_cast<size_t>(row) * static_cast<size_t>(stepY) * static_cast<size_t>(sourcePitch);
        uint8_t* target = locked.bits + static_cast<ptrdiff_t>(row) * locked.pitch;
        if (copyRows) {
            std::memcpy(target, source, static_cast<size_t>(width) * sizeof(uint32_t));
            continue;
        }
        if (convertRows) {
            ConvertRowTo16(source, target, width, m_pixelKind, blackKey);
            continue;
        }
        for (int32_t column = 0; column < width; ++column) {
            // This path serves rows thinned horizontally and byte orders the fast paths exclude.
            // For the 8888 kind the pixel passes unchanged, so the black key has no effect on it.
            const uint32_t argb = source[static_cast<size_t>(column) * static_cast<size_t>(stepX)];
            uint32_t value = argb;
            if (m_pixelKind == PIXELKIND_1555) value = ArgbTo1555(argb, blackKey);
            if (m_pixelKind == PIXELKIND_4444) value = ConvertTo4444(argb, blackKey);
            if (bytesPerPixel == 2 && std::endian::native == std::endian::little) {
                const auto texel = static_cast<uint16_t>(value);
                std::memcpy(target + column * 2, &texel, sizeof(texel));
                continue;
            }
            StorePixel(target + column * bytesPerPixel, value, bytesPerPixel);
        }
    }
    // The lock ends first because the rebuild blits from this same surface.
    m_surface->Unlock();
    RebuildMipmaps({0, 0, textureWidth, textureHeight});
}

// False means only that the area reaches outside the texture. A missing surface or picture, an
// empty area and a failed lock all return true with nothing written. Unlike Update, this neither
// thins the picture nor changes the used size.
bool CTexture::UpdateArea(const platform::SurfaceRect& area, const uint32_t* picture, int32_t pitch) {
    if (m_surface == nullptr || picture == nullptr) return true;
    if (area.Width() <= 0 || area.Height() <= 0) return true;
    const int32_t textureWidth = m_surface->GetWidth();
    const int32_t textureHeight = m_surface->GetHeight();
    if (area.left < 0 || area.top < 0 || area.right > textureWidth || area.bottom > textureHeight) return false;

    platform::LockedPixels locked;
    if (!m_surface->Lock(&area, platform::LockAccess::WriteOnly, locked)) return true;
    const int32_t bytesPerPixel = static_cast<int32_t>(m_surface->GetPixelFormat().bitCount / 8);
    const bool sixteenBitKind = m_pixelKind == PIXELKIND_1555 || m_pixelKind == PIXELKIND_4444;
    for (int32_t row = area.top; row < area.bottom; ++row) {
        const uint32_t* source = picture + static_cast<size_t>(row) * static_cast<size_t>(pitch) + area.left;
        uint8_t* target = locked.bits + static_cast<ptrdiff_t>(row - area.top) * locked.pitch;
        if (bytesPerPixel == 2 && sixteenBitKind) {
            // The key is the one given to the last Update, so an area is converted by the same
            // rule as the picture around it.
            ConvertRowTo16(source, target, area.Width(), m_pixelKind, m_blackKey);
        } else if (bytesPerPixel == 4 && !sixteenBitKind && std::endian::native == std::endian::little) {
            std::memcpy(target, source, static_cast<size_t>(area.Width()) * sizeof(uint32_t));
        } else {
            for (int32_t column = 0; column < area.Width(); ++column) {
                uint32_t value = source[column];
                if (m_pixelKind == PIXELKIND_1555) value = ArgbTo1555(value, m_blackKey);
                if (m_pixelKind == PIXELKIND_4444) value = ConvertTo4444(value, m_blackKey);
                StorePixel(target + column * bytesPerPixel, value, bytesPerPixel);
            }
        }
    }
    m_surface->Unlock();
    // The lower levels are filled from the whole top level, as Update fills
    // them, so that they show the same texels whatever area changed.
    if (m_surface->GetMipLevelCount() > 1) RebuildMipmaps({0, 0, textureWidth, textureHeight});
    return true;
}

bool CTexture::UpdateOpaqueArea(const platform::SurfaceRect& area, uint32_t* picture, int32_t pitch) {
    if (picture == nullptr || area.Width() <= 0 || area.Height() <= 0) return true;
    // The single pass takes no black key and writes 1555 texels only, so every other case goes the
    // two-step way. The bounds are tested here because this path does not reach the test in
    // UpdateArea.
    const bool oneOpaquePass = m_surface != nullptr && m_pixelKind == PIXELKIND_1555 && !m_blackKey &&
                               m_surface->GetPixelFormat().bitCount == 16 && area.left >= 0 &&
                               area.top >= 0 && area.right <= m_surface->GetWidth() &&
                               area.bottom <= m_surface->GetHeight();
    platform::LockedPixels locked;
    // The lock is tried only when the conditions hold. If it fails, the picture still gets its
    // opaque alpha, and UpdateArea then decides the result.
    if (!oneOpaquePass || !m_surface->Lock(&area, platform::LockAccess::WriteOnly, locked)) {
        ForceOpaqueRows(area, picture, pitch);
        return UpdateArea(area, picture, pitch);
    }
    ForceOpaqueAndConvertAreaTo1555(area, picture, pitch, locked);
    m_surface->Unlock();
    if (m_surface->GetMipLevelCount() > 1) {
        RebuildMipmaps({0, 0, m_surface->GetWidth(), m_surface->GetHeight()});
    }
    return true;
}

void CTexture::RebuildMipmaps(const platform::SurfaceRect& rect) {
    if (m_surface == nullptr) return;
    platform::SurfaceRect level = rect;
    const int32_t levelCount = m_surface->GetMipLevelCount();
    // Each level is scaled straight from the top level, not from the level above it, so rounding
    // does not build up. The rectangle {64, 32, 128, 64} becomes {32, 16, 64, 32} on level 1 and
    // {16, 8, 32, 16} on level 2.
    for (int32_t index = 1; index < levelCount; ++index) {
        level = {level.left / 2, level.top / 2, level.right / 2, level.bottom / 2};
        platform::Surface* surface = m_surface->GetMipLevel(index);
        // A narrow rectangle can shrink to nothing on the small levels; those are passed over.
        if (surface == nullptr || level.Width() <= 0 || level.Height() <= 0) continue;
        surface->Blt(&level, *m_surface, &rect, false);
    }
}

// The two rectangles may differ in size, in which case the blit scales. The lower levels are
// rebuilt whole, and only after a successful copy.
bool CTexture::CopyRect(CTexture& source, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t dx,
                        int32_t dy, int32_t dw, int32_t dh) {
    if (m_surface == nullptr || source.m_surface == nullptr) return false;
    const platform::SurfaceRect sourceRect{sx, sy, sx + sw, sy + sh};
    const platform::SurfaceRect targetRect{dx, dy, dx + dw, dy + dh};
    if (!m_surface->Blt(&targetRect, *source.m_surface, &sourceRect, false)) return false;
    RebuildMipmaps({0, 0, m_surface->GetWidth(), m_surface->GetHeight()});
    return true;
}

bool CTexture::CopyFromSurface(platform::Surface& source, const platform::SurfaceRect& rect) {
    if (m_surface == nullptr) return false;
    // One rectangle serves both sides, so the pixels keep their place and size.
    return m_surface->Blt(&rect, source, &rect, false);
}

void CTexture::UploadSprite(int32_t x, int32_t y, int32_t slotWidth, int32_t slotHeight,
                            const CSprImage& image, const uint32_t* palette) {
    // Palette entries are stored as finished 16-bit texels without conversion, so their low 16
    // bits must already be in this texture's format and no other depth will do.
    if (m_surface == nullptr || palette == nullptr || m_surface->GetPixelFormat().bitCount != 16) return;
    const platform::SurfaceRect rect{x, y, x + slotWidth, y + slotHeight};
    platform::LockedPixels locked;
    if (!m_surface->Lock(&rect, platform::LockAccess::WriteOnly, locked)) return;

    // A damaged block decodes as far as it goes; the rest of the picture stays index 0.
    std::vector<uint8_t> indices;
    CSprRes::DecodeZeroRuns(image.data.data(), image.data.size(), image.width, image.height, indices);
    // An image larger than the slot is cut at the slot's edge, so it can't spill into the
    // neighbouring slot.
    const int32_t width = std::clamp<int32_t>(image.width, 0, slotWidth);
    const int32_t height = std::clamp<int32_t>(image.height, 0, slotHeight);
    // Growing the vector adds zeros, so a short decode still leaves width times height entries,
    // 1200 for 40 x 30, and the reads below stay inside it.
    indices.resize(static_cast<size_t>(std::max<int32_t>(image.width, 0)) *
                   static_cast<size_t>(std::max<int32_t>(image.height, 0)));

    // The loops cover the whole slot, not just the image, so that texels of an image that lay here
    // before are overwritten with 0.
    for (int32_t row = 0; row < slotHeight; ++row) {
        uint8_t* target = locked.bits + static_cast<ptrdiff_t>(row) * locked.pitch;
        for (int32_t column = 0; column < slotWidth; ++column) {
            uint32_t value = 0;
            if (row < height && column < width) {
                const uint8_t index = indices[static_cast<size_t>(row) * static_cast<size_t>(image.width) +
                                              static_cast<size_t>(column)];
                // Index 0 is transparent whatever the palette holds there: the texel stays 0.
                if (index != 0) value = palette[index] & 0xFFFF;
            }
            StorePixel(target + column * 2, value, 2);
        }
    }
    m_surface->Unlock();
    // Only this slot's rectangle is rebuilt, so other images on the page keep their lower levels.
    RebuildMipmaps(rect);
}

// The quad covers width x height screen pixels, while shownWidth and shownHeight say how many
// texels are spread over it. Nothing is queued without a renderer, a texture size or a free
// primitive.
void CTexture::AddScreenQuad(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour,
                             float shownWidth, float shownHeight) {
    if (g_renderer == nullptr || m_width <= 0 || m_height <= 0) return;
    RPRIM_QUAD* prim = g_renderer->AllocQuadPrim();
    if (prim == nullptr) return;
    const float textureWidth = static_cast<float>(m_width);
    const float textureHeight = static_cast<float>(m_height);
    // The same offset is added at both edges, which shifts the picture without stretching it: with
    // offset 0.5, 128 texels of a 256 wide texture run from 0.5 / 256 to 128.5 / 256.
    const float u0 = g_texelOffsetU / textureWidth;
    const float v0 = g_texelOffsetV / textureHeight;
    const float u1 = (shownWidth + g_texelOffsetU) / textureWidth;
    const float v1 = (shownHeight + g_texelOffsetV) / textureHeight;
    const float left = static_cast<float>(x);
    const float top = static_cast<float>(y);
    const float right = static_cast<float>(x + width);
    const float bottom = static_cast<float>(y + height);
    // The order suits a triangle strip: corners 0, 1, 2 form one triangle and 1, 2, 3 the other.
    // Swapping the last two would break the rectangle.
    const float corners[4][4] = {
        {left, top, u0, v0}, {right, top, u1, v0}, {left, bottom, u0, v1}, {right, bottom, u1, v1}};
    for (int32_t i = 0; i < 4; ++i) {
        TLVERTEX& vertex = prim->quad[i];
        vertex.x = corners[i][0];
        vertex.y = corners[i][1];
        vertex.z = kScreenZ;
        // With the same value at all four corners the texture is mapped linearly, without
        // perspective.
        vertex.rhw = kScreenRhw;
        vertex.diffuse = colour;
        vertex.specular = 0xFFFFFFFF;
        vertex.tu = corners[i][2];
        vertex.tv = corners[i][3];
    }
    // The vertices lie inside the primitive itself, so they last as long as it does and the local
    // corner table may go.
    prim->vertices = prim->quad;
    prim->vertexCount = 4;
    prim->indices = nullptr;
    prim->indexCount = 0;
    prim->primType = platform::PrimitiveType::TriangleStrip;
    // The primitive holds a plain pointer, so this texture has to live until the renderer has
    // drawn it.
    prim->texture = this;
    g_renderer->AddPrim(prim, kScreenQuadFlags);
}

void CTexture::Draw(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour) {
    // The shown size equals the screen size, so one texel covers one pixel and a smaller rectangle
    // cuts the picture instead of shrinking it.
    AddScreenQuad(x, y, width, height, colour, static_cast<float>(width), static_cast<float>(height));
}

void CTexture::DrawStretch(int32_t x, int32_t y, int32_t width, int32_t height) {
    // White leaves the texels' own colours unchanged when multiplied in. The position is honoured
    // here, while the base class ignores it.
    DrawAt(x, y, width, height, 0xFFFFFFFF);
}

void CTexture::DrawAt(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour) {
    // Showing only the used part keeps the unfilled margin of a fitted texture off the screen: a
    // 200 x 100 picture in a 256 x 128 texture is stretched over the rectangle without the other
    // 56 columns and 28 rows.
    AddScreenQuad(x, y, width, height, colour, static_cast<float>(m_usedWidth),
                  static_cast<float>(m_usedHeight));
}
