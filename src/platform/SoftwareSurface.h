#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/RenderDevice.h"

namespace platform {

// What a surface is used for; the device needs to know it to bind, upload or
// draw into it.
enum class SurfaceKind {
    Plain,       // a system-memory picture for blits
    Texture,     // bound to texture stages, maybe with mip levels
    BackBuffer,  // the device's back buffer
};

// The CPU implementation of Surface: the pixels live in a byte buffer in any
// 16- or 32-bit PixelFormat. A texture owns its smaller mip levels; they are
// SoftwareSurface objects too, reached through GetMipLevel.
//
// A GPU backend derives from this class and overrides the two hooks: the
// surface calls MakeCpuPixelsCurrent before the CPU reads its pixels (a lock,
// a blit from or into it, a fill) and CpuPixelsChanged after the CPU wrote a
// rectangle (Unlock of a writing lock, a blit or fill into it). Both hooks are
// called on the top level object with the level number, also for work done on
// a mip level surface.
class SoftwareSurface : public Surface {
public:
    // `mipLevels` below 1 counts as 1; more levels than the chain down to
    // 1 x 1 holds are cut to that chain. Sizes must be 1 or more and the format
    // supported (IsSupportedPixelFormat): check with IsValidSize first.
    SoftwareSurface(int32_t width, int32_t height, const PixelFormat& format, SurfaceKind kind,
                    int32_t mipLevels = 1, bool renderTarget = false);
    ~SoftwareSurface() override;

    SoftwareSurface(const SoftwareSurface&) = delete;
    SoftwareSurface& operator=(const SoftwareSurface&) = delete;

    // True when a surface of this size and format can be made.
    static bool CanCreate(int32_t width, int32_t height, const PixelFormat& format);
    // The number of levels of a full mip chain of this size (256 x 64: 9).
    static int32_t FullMipChainLength(int32_t width, int32_t height);

    int32_t GetWidth() const override;
    int32_t GetHeight() const override;
    const PixelFormat& GetPixelFormat() const override;
    int32_t GetPitch() const override;

    // A lock always brings the CPU pixels up to date first (also a WriteOnly
    // lock of part of the surface, so that the rest stays right). Writes
    // through a ReadOnly lock are not passed on.
    bool Lock(const SurfaceRect* rect, LockAccess access, LockedPixels& pixels) override;
    void Unlock() override;

    // The key belongs to the whole texture: setting it on level 0 sets it on
    // every level.
    void SetColourKey(uint32_t low, uint32_t high) override;
    bool HasColourKey() const override;
    uint32_t GetColourKeyLow() const;
    uint32_t GetColourKeyHigh() const;

    bool BltFast(int32_t x, int32_t y, Surface& source, const SurfaceRect* sourceRect,
                 bool sourceColourKey) override;
    bool Blt(const SurfaceRect* destRect, Surface& source, const SurfaceRect* sourceRect,
             bool sourceColourKey) override;
    bool Fill(const SurfaceRect* rect, uint32_t pixelValue) override;

    int32_t GetMipLevelCount() const override;
    Surface* GetMipLevel(int32_t level) override;

    SurfaceKind GetKind() const;
    bool IsTexture() const;
    bool IsRenderTarget() const;
    bool IsLocked() const;
    // 0 for the top level, n for the n-th smaller level.
    int32_t GetLevelIndex() const;
    // The top level object (this one for level 0).
    SoftwareSurface& GetTopLevel();

    // The pixel bytes as they are on the CPU side, rows GetPitch() apart;
    // no hook runs. For a backend that uploads or reads back pixels.
    uint8_t* GetRawPixels();
    const uint8_t* GetRawPixels() const;
    // A mip level as a SoftwareSurface (null outside 0..count-1).
    SoftwareSurface* GetSoftwareLevel(int32_t level);

protected:
    // Called before the CPU reads or writes the pixels of `level`.
    virtual void MakeCpuPixelsCurrent(int32_t level);
    // Called after the CPU changed `rect` of `level`.
    virtual void CpuPixelsChanged(int32_t level, const SurfaceRect& rect);

private:
    // A mip level below `top`.
    SoftwareSurface(SoftwareSurface& top, int32_t level, int32_t width, int32_t height);

    void BeforeCpuAccess();
    void AfterCpuWrite(const SurfaceRect& rect);
    bool ResolveRect(const SurfaceRect* rect, SurfaceRect& out) const;
    uint8_t* PixelAddress(int32_t x, int32_t y);
    uint32_t ReadPixel(int32_t x, int32_t y) const;
    void WritePixel(int32_t x, int32_t y, uint32_t value);
    // Whether every byte a pixel stores of `pixelValue` is the same.
    bool PixelIsOneByteRepeated(uint32_t pixelValue) const;
    // The fills of an area already checked: every byte set to `value`, or
    // every pixel to `pixelValue`.
    void FillWithByte(const SurfaceRect& area, uint8_t value);
    void FillWithRowCopies(const SurfaceRect& area, uint32_t pixelValue);
    bool IsKeyed(uint32_t pixel) const;
    bool CopyScaled(const SurfaceRect& destRect, SoftwareSurface& source, const SurfaceRect& sourceRect,
                    bool sourceColourKey);

    int32_t m_width = 0;
    int32_t m_height = 0;
    PixelFormat m_format;
    int32_t m_bytesPerPixel = 0;
    int32_t m_pitch = 0;
    SurfaceKind m_kind = SurfaceKind::Plain;
    bool m_renderTarget = false;
    // The pixels, zeroed by calloc: large blocks come from the system already
    // zeroed, so the pages of a screen-sized surface are only made when they
    // are used.
    struct FreeBytes {
        void operator()(uint8_t* bytes) const;
    };
    std::unique_ptr<uint8_t[], FreeBytes> m_pixels;

    bool m_locked = false;
    LockAccess m_lockAccess = LockAccess::ReadWrite;
    SurfaceRect m_lockRect;

    bool m_hasColourKey = false;
    uint32_t m_colourKeyLow = 0;
    uint32_t m_colourKeyHigh = 0;

    SoftwareSurface* m_top = nullptr;  // this for level 0
    int32_t m_level = 0;
    std::vector<std::unique_ptr<SoftwareSurface>> m_lowerLevels;  // levels 1..n-1, owned by level 0
};

}  // namespace platform
