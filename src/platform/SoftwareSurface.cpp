/*
 * Keeps pictures in CPU memory and locks, fills, copies, scales and colour-keys them. Rectangles
 * from callers go through ResolveRect first, so the pixel helpers below it do no bounds checks of
 * their own. Lock, Fill and the blits call BeforeCpuAccess before touching pixels, and
 * AfterCpuWrite reports the changed rectangle, which lets a derived class keep a second copy in
 * step. BltFast ends in Blt, and Blt ends in CopyScaled. Mip levels are separate surfaces owned by
 * the top one, each with its own pixels and lock state.
 */
#include "platform/SoftwareSurface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/PixelFormats.h"

namespace platform {

namespace {

// `size` zeroed bytes from calloc (see m_pixels).
uint8_t* ZeroedBytes(size_t size) {
    // calloc reports failure with null, so it is turned into the exception a failed new would
    // throw, and constructors never hold a null buffer.
    void* bytes = std::calloc(size, 1);
    if (bytes == nullptr) throw std::bad_alloc();
    return static_cast<uint8_t*>(bytes);
}

// Right and bottom are exclusive: on a 640 x 480 surface, 0,0,640,480 passes. Empty and inverted
// rectangles fail, so CopyScaled never divides by a zero width or height.
bool RectInside(const SurfaceRect& rect, int32_t width, int32_t height) {
    return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom &&
           rect.right <= width && rect.bottom <= height;
}

}  // namespace

// The initialisers build on each other (size, then bytes per pixel, then pitch, then the buffer),
// so the members must stay declared in that order in the class.
SoftwareSurface::SoftwareSurface(int32_t width, int32_t height, const PixelFormat& format, SurfaceKind kind,
                                 int32_t mipLevels, bool renderTarget)
    : m_width(std::max(width, 1)),
      m_height(std::max(height, 1)),
      m_format(format),
      m_bytesPerPixel(std::max(BytesPerPixel(format), 1)),
      m_pitch(m_width * m_bytesPerPixel),
      m_kind(kind),
      m_renderTarget(renderTarget),
      m_pixels(ZeroedBytes(static_cast<size_t>(m_pitch) * static_cast<size_t>(m_height))),
      m_top(this) {
    // A 256 x 64 surface asked for 20 levels gets 9. At level 7 the height shift gives 0 and is
    // raised to 1, so that level is 2 x 1.
    const int32_t levels = std::clamp(mipLevels, 1, FullMipChainLength(m_width, m_height));
    for (int32_t level = 1; level < levels; ++level) {
        const int32_t levelWidth = std::max(m_width >> level, 1);
        const int32_t levelHeight = std::max(m_height >> level, 1);
        m_lowerLevels.push_back(
            std::unique_ptr<SoftwareSurface>(new SoftwareSurface(*this, level, levelWidth, levelHeight)));
    }
}

// A lower level shares format and kind with the top but has its own tightly packed buffer. It
// keeps a plain pointer to the top, which owns it, so it must not be used after the top is gone.
SoftwareSurface::SoftwareSurface(SoftwareSurface& top, int32_t level, int32_t width, int32_t height)
    : m_width(width),
      m_height(height),
      m_format(top.m_format),
      m_bytesPerPixel(top.m_bytesPerPixel),
      m_pitch(width * top.m_bytesPerPixel),
      m_kind(top.m_kind),
      m_pixels(ZeroedBytes(static_cast<size_t>(m_pitch) * static_cast<size_t>(height))),
      m_top(&top),
      m_level(level) {}

SoftwareSurface::~SoftwareSurface() = default;

// The buffer comes from calloc, so it has to go back through free; delete[] would not match.
void SoftwareSurface::FreeBytes::operator()(uint8_t* bytes) const { std::free(bytes); }

bool SoftwareSurface::CanCreate(int32_t width, int32_t height, const PixelFormat& format) {
    // The upper bound keeps the byte count of a 32-bit surface far inside size_t and int32_t pitches.
    constexpr int32_t kMaxSide = 16384;
    // At the limit a 32-bit surface has a pitch of 65536 bytes and 1073741824 bytes of pixels.
    return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide &&
           IsSupportedPixelFormat(format);
}

// Each step halves both sides, rounding down, and a side that reached 1 stays there: 5 x 2 goes to
// 2 x 1, then 1 x 1, which makes 3 levels.
int32_t SoftwareSurface::FullMipChainLength(int32_t width, int32_t height) {
    int32_t levels = 1;
    while (width > 1 || height > 1) {
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        ++levels;
    }
    return levels;
}

int32_t SoftwareSurface::GetWidth() const { return m_width; }
int32_t SoftwareSurface::GetHeight() const { return m_height; }
const PixelFormat& SoftwareSurface::GetPixelFormat() const { return m_format; }
int32_t SoftwareSurface::GetPitch() const { return m_pitch; }

// Fails without side effects when this level is already locked or the rectangle does not fit.
// While the lock is held, Fill and blits from or into this level are refused too.
bool SoftwareSurface::Lock(const SurfaceRect* rect, LockAccess access, LockedPixels& pixels) {
    SurfaceRect area;
    if (m_locked || !ResolveRect(rect, area)) return false;
    BeforeCpuAccess();
    m_locked = true;
    m_lockAccess = access;
    m_lockRect = area;
    // Points at the rectangle's first pixel, not the surface's. With 4 bytes per pixel and a pitch
    // of 400, left 10 and top 2 give byte offset 840.
    pixels.bits = PixelAddress(area.left, area.top);
    pixels.pitch = m_pitch;
    return true;
}

void SoftwareSurface::Unlock() {
    // An unmatched Unlock does nothing, so a write is reported once per lock.
    if (!m_locked) return;
    m_locked = false;
    if (m_lockAccess != LockAccess::ReadOnly) AfterCpuWrite(m_lockRect);
}

void SoftwareSurface::SetColourKey(uint32_t low, uint32_t high) {
    m_hasColourKey = true;
    m_colourKeyLow = low;
    m_colourKeyHigh = high;
    for (std::unique_ptr<SoftwareSurface>& level : m_lowerLevels) level->SetColourKey(low, high);
}

bool SoftwareSurface::HasColourKey() const { return m_hasColourKey; }
uint32_t SoftwareSurface::GetColourKeyLow() const { return m_colourKeyLow; }
uint32_t SoftwareSurface::GetColourKeyHigh() const { return m_colourKeyHigh; }

// Copies without scaling, since the destination takes the source rectangle's size. Nothing is
// clipped: a 64-wide source at x 600 on a 640-wide surface ends at 664, and Blt returns false.
bool SoftwareSurface::BltFast(int32_t x, int32_t y, Surface& source, const SurfaceRect* sourceRect,
                              bool sourceColourKey) {
    SurfaceRect from;
    if (sourceRect != nullptr) {
        from = *sourceRect;
    } else {
        from = SurfaceRect{0, 0, source.GetWidth(), source.GetHeight()};
    }
    const SurfaceRect to{x, y, x + from.Width(), y + from.Height()};
    return Blt(&to, source, &from, sourceColourKey);
}

bool SoftwareSurface::Blt(const SurfaceRect* destRect, Surface& source, const SurfaceRect* sourceRect,
                          bool sourceColourKey) {
    // Pixels are read directly from the source's buffer, so any other Surface implementation is
    // refused.
    SoftwareSurface* softSource = dynamic_cast<SoftwareSurface*>(&source);
    if (softSource == nullptr) return false;
    SurfaceRect to;
    SurfaceRect from;
    if (!ResolveRect(destRect, to) || !softSource->ResolveRect(sourceRect, from)) return false;
    if (m_locked || softSource->m_locked) return false;

    if (softSource != this) return CopyScaled(to, *softSource, from, sourceColourKey);

    // A copy within one surface reads from a snapshot, so overlapping rectangles come out right.
    BeforeCpuAccess();
    // The snapshot has the same format, so its rows are plain byte copies and CopyScaled converts
    // nothing.
    SoftwareSurface snapshot(from.Width(), from.Height(), m_format, SurfaceKind::Plain);
    for (int32_t row = 0; row < from.Height(); ++row) {
        std::memcpy(snapshot.PixelAddress(0, row), PixelAddress(from.left, from.top + row),
                    static_cast<size_t>(from.Width() * m_bytesPerPixel));
    }
    // CopyScaled takes the key from its source, which is now the snapshot; without this a keyed
    // copy would draw the keyed pixels.
    if (m_hasColourKey) snapshot.SetColourKey(m_colourKeyLow, m_colourKeyHigh);
    const SurfaceRect whole{0, 0, from.Width(), from.Height()};
    return CopyScaled(to, snapshot, whole, sourceColourKey);
}

bool SoftwareSurface::Fill(const SurfaceRect* rect, uint32_t pixelValue) {
    SurfaceRect area;
    if (m_locked || !ResolveRect(rect, area)) return false;
    BeforeCpuAccess();
    if (PixelIsOneByteRepeated(pixelValue)) {
        FillWithByte(area, static_cast<uint8_t>(pixelValue));
    } else {
        FillWithRowCopies(area, pixelValue);
    }
    AfterCpuWrite(area);
    return true;
}

// Only the bytes a pixel stores count. With 2 bytes per pixel, 0x1F1F passes and 0xF81F does not,
// and the upper 16 bits are ignored.
bool SoftwareSurface::PixelIsOneByteRepeated(uint32_t pixelValue) const {
    const uint32_t lowByte = pixelValue & 0xFFu;
    for (int32_t i = 1; i < m_bytesPerPixel; ++i) {
        if (((pixelValue >> (8 * i)) & 0xFFu) != lowByte) return false;
    }
    return true;
}

void SoftwareSurface::FillWithByte(const SurfaceRect& area, uint8_t value) {
    const size_t rowBytes = static_cast<size_t>(area.Width()) * static_cast<size_t>(m_bytesPerPixel);
    // Rows as wide as the surface lie one after the other (the pitch is the
    // row's bytes): they are set at once, which stores faster than row by row.
    if (area.Width() == m_width) {
        std::memset(PixelAddress(0, area.top), value, rowBytes * static_cast<size_t>(area.Height()));
        return;
    }
    for (int32_t y = area.top; y < area.bottom; ++y) std::memset(PixelAddress(area.left, y), value, rowBytes);
}

void SoftwareSurface::FillWithRowCopies(const SurfaceRect& area, uint32_t pixelValue) {
    // The first row is written pixel by pixel, the others are copies of it:
    // a full-screen fill stays a row of work plus copies.
    for (int32_t x = area.left; x < area.right; ++x) WritePixel(x, area.top, pixelValue);
    const uint8_t* firstRow = PixelAddress(area.left, area.top);
    const size_t rowBytes = static_cast<size_t>(area.Width()) * static_cast<size_t>(m_bytesPerPixel);
    for (int32_t y = area.top + 1; y < area.bottom; ++y) std::memcpy(PixelAddress(area.left, y), firstRow, rowBytes);
}

int32_t SoftwareSurface::GetMipLevelCount() const {
    if (m_top != this) return 1;
    return 1 + static_cast<int32_t>(m_lowerLevels.size());
}

Surface* SoftwareSurface::GetMipLevel(int32_t level) { return GetSoftwareLevel(level); }

// Lower levels hold no levels of their own, so on one of them 0 gives itself and any other number
// gives null.
SoftwareSurface* SoftwareSurface::GetSoftwareLevel(int32_t level) {
    if (level == 0) return this;
    if (m_top != this || level < 0 || level > static_cast<int32_t>(m_lowerLevels.size())) return nullptr;
    return m_lowerLevels[static_cast<size_t>(level - 1)].get();
}

SurfaceKind SoftwareSurface::GetKind() const { return m_kind; }
bool SoftwareSurface::IsTexture() const { return m_kind == SurfaceKind::Texture; }
bool SoftwareSurface::IsRenderTarget() const { return m_renderTarget; }
bool SoftwareSurface::IsLocked() const { return m_locked; }
int32_t SoftwareSurface::GetLevelIndex() const { return m_level; }
SoftwareSurface& SoftwareSurface::GetTopLevel() { return *m_top; }
uint8_t* SoftwareSurface::GetRawPixels() { return m_pixels.get(); }
const uint8_t* SoftwareSurface::GetRawPixels() const { return m_pixels.get(); }

// Here the CPU buffer is the only copy of the pixels, so both hooks are empty.
void SoftwareSurface::MakeCpuPixelsCurrent(int32_t /*level*/) {}
void SoftwareSurface::CpuPixelsChanged(int32_t /*level*/, const SurfaceRect& /*rect*/) {}

// The call goes through the top object because lower levels are plain SoftwareSurface objects;
// only the top can carry a derived class's overrides.
void SoftwareSurface::BeforeCpuAccess() { m_top->MakeCpuPixelsCurrent(m_level); }

void SoftwareSurface::AfterCpuWrite(const SurfaceRect& rect) { m_top->CpuPixelsChanged(m_level, rect); }

// Null means the whole surface. On failure `out` is left as it was.
bool SoftwareSurface::ResolveRect(const SurfaceRect* rect, SurfaceRect& out) const {
    if (rect == nullptr) {
        out = SurfaceRect{0, 0, m_width, m_height};
        return true;
    }
    if (!RectInside(*rect, m_width, m_height)) return false;
    out = *rect;
    return true;
}

uint8_t* SoftwareSurface::PixelAddress(int32_t x, int32_t y) {
    return m_pixels.get() + static_cast<size_t>(y) * static_cast<size_t>(m_pitch) +
           static_cast<size_t>(x) * static_cast<size_t>(m_bytesPerPixel);
}

// Pixels are stored low byte first whatever the host's byte order: bytes 34 12 read as 0x1234.
// WritePixel stores them the same way.
uint32_t SoftwareSurface::ReadPixel(int32_t x, int32_t y) const {
    const uint8_t* at = m_pixels.get() + static_cast<size_t>(y) * static_cast<size_t>(m_pitch) +
                        static_cast<size_t>(x) * static_cast<size_t>(m_bytesPerPixel);
    uint32_t value = 0;
    for (int32_t i = m_bytesPerPixel - 1; i >= 0; --i) value = (value << 8) | at[i];
    return value;
}

void SoftwareSurface::WritePixel(int32_t x, int32_t y, uint32_t value) {
    uint8_t* at = PixelAddress(x, y);
    for (int32_t i = 0; i < m_bytesPerPixel; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Both ends of the range are included, and the raw pixel value in this surface's own format is
// compared, so low equal to high keys a single value.
bool SoftwareSurface::IsKeyed(uint32_t pixel) const {
    return m_hasColourKey && pixel >= m_colourKeyLow && pixel <= m_colourKeyHigh;
}

bool SoftwareSurface::CopyScaled(const SurfaceRect& destRect, SoftwareSurface& source,
                                 const SurfaceRect& sourceRect, bool sourceColourKey) {
    // The destination is brought up to date as well, because skipped keyed pixels and everything
    // outside the rectangle keep their old contents.
    source.BeforeCpuAccess();
    BeforeCpuAccess();
    const bool convert = !(source.m_format == m_format);
    const bool keyed = sourceColourKey && source.m_hasColourKey;
    const int64_t destWidth = destRect.Width();
    const int64_t destHeight = destRect.Height();
    for (int32_t row = 0; row < destRect.Height(); ++row) {
        // Point sampling: destination pixel n takes source pixel n * sourceSize / destSize.
        const int32_t sy =
            sourceRect.top + static_cast<int32_t>(row * int64_t{sourceRect.Height()} / destHeight);
        for (int32_t column = 0; column < destRect.Width(); ++column) {
            // Going from 2 to 4 pixels wide, columns 0 to 3 read source pixels 0, 0, 1, 1; from 4
            // to 2 they read 0 and 2.
            const int32_t sx =
                sourceRect.left + static_cast<int32_t>(column * int64_t{sourceRect.Width()} / destWidth);
            const uint32_t pixel = source.ReadPixel(sx, sy);
            // Tested before conversion, since the key is given in the source's format.
            if (keyed && source.IsKeyed(pixel)) continue;
            const uint32_t value =
                convert ? ArgbToPixel(m_format, PixelToArgb(source.m_format, pixel)) : pixel;
            WritePixel(destRect.left + column, destRect.top + row, value);
        }
    }
    AfterCpuWrite(destRect);
    return true;
}

}  // namespace platform
