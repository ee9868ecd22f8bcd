#pragma once

#include <cstdint>

#include "3dlib/CSurface.h"

struct CSprImage;

// Pixel kinds of a texture.
inline constexpr int32_t PIXELKIND_1555 = 0;
inline constexpr int32_t PIXELKIND_4444 = 1;
inline constexpr int32_t PIXELKIND_8888 = 4;

// A texture of the device: what render primitives bind, what the texture
// cache keeps by name and what the sprite pages are made of. It knows the part
// of it that holds the picture (the used size), a use count and a last use.
//
// Creation, Update and the copies only touch the CPU side of the surface, so
// the world's loading thread may call them.
class CTexture : public CSurface {
public:
    struct NoSurface {};

    // A texture of the device's fitted size and the kind's format.
    CTexture(int32_t width, int32_t height, int32_t kind);
    // A texture object without a surface and without the size rule.
    CTexture(int32_t width, int32_t height, int32_t kind, NoSurface);

    // Makes a new surface as the constructor does; false when none was made.
    bool Recreate(int32_t width, int32_t height, int32_t kind);
    void AddRef();
    void Release();
    int32_t GetUseCount() const { return m_useCount; }
    uint32_t GetLastUse() const { return m_lastUse; }
    void SetLastUse(uint32_t time) { m_lastUse = time; }
    const char* GetName() const { return m_name; }
    // Keeps at most 255 bytes of `name`.
    void SetName(const char* name);
    bool IsExactSize() const { return m_exactSize; }
    void SetExactSize(bool exact) { m_exactSize = exact; }
    int32_t GetPixelKind() const { return m_pixelKind; }
    bool GetBlackKey() const { return m_blackKey; }
    uint32_t GetUsedWidth() const { return m_usedWidth; }
    uint32_t GetUsedHeight() const { return m_usedHeight; }
    // The share of the surface that the picture uses, across and down: the
    // used size over the size, or 1 and 1 when the texture has no size. Kept
    // with the sizes, as the effect layers ask for it for every quad.
    float GetUsedWidthShare() const { return m_usedWidthShare; }
    float GetUsedHeightShare() const { return m_usedHeightShare; }

    // Converts 0xAARRGGBB pixels into the kind's format, sampling down when
    // the picture is larger than the texture, then rebuilds the mipmaps.
    void Update(int32_t x, int32_t y, int32_t width, int32_t height, const uint32_t* pixels, bool blackKey,
                int32_t pitch) override;
    // Converts `area` of a picture laid over the texture one to one (the
    // picture's top-left pixel on the top-left texel, rows `pitch` pixels
    // apart) into the same texels, as Update converts them with the blackKey
    // of the last Update; the used size stays. Only the area is written.
    // False, with nothing done, when the area does not lie inside the
    // texture (Update then samples the picture down).
    bool UpdateArea(const platform::SurfaceRect& area, const uint32_t* picture, int32_t pitch);
    // Sets the alpha of `area` of the picture to 0xFF, then converts the area
    // as UpdateArea does; a 1555 texture without black key does both in one
    // pass over the pixels. The pixels are made opaque even when false is
    // returned (the area does not lie inside the texture; no texel written).
    bool UpdateOpaqueArea(const platform::SurfaceRect& area, uint32_t* picture, int32_t pitch);
    // Screen quads through the renderer (texels one to one / the used area scaled).
    void Draw(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour) override;
    void DrawStretch(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void DrawAt(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour);

    // Blits a rectangle of `source` onto a rectangle of this texture (scaled),
    // then rebuilds every mipmap level.
    bool CopyRect(CTexture& source, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t dx, int32_t dy,
                  int32_t dw, int32_t dh);
    // Blits `rect` of `source` onto the same rectangle of this texture.
    bool CopyFromSurface(platform::Surface& source, const platform::SurfaceRect& rect);
    // Decodes a zero-run-coded sprite image through its 256-entry ARGB1555
    // palette into the slot at (x, y) of slotWidth x slotHeight; the rest of
    // the slot becomes 0.
    void UploadSprite(int32_t x, int32_t y, int32_t slotWidth, int32_t slotHeight, const CSprImage& image,
                      const uint32_t* palette);
    // Fills each lower mipmap level from the top level's rectangle, scaled.
    void RebuildMipmaps(const platform::SurfaceRect& rect);

    // The mipmap level count for a texture of this size when the device asks
    // for mipmaps (256 x 256: 8; 256 x 64: 6), else 1.
    static int32_t MipLevelsFor(int32_t width, int32_t height);

    // Forgets the texture format chosen for each kind (the device that
    // offered them is gone).
    static void ForgetTextureFormats();

    // The group number the renderer's texture grouping last gave this
    // texture, with the stamp of that grouping's current frame. It is only a
    // hint: the grouping uses the number when the stamp is its own, so a
    // stale or foreign number merely costs a table search.
    uint32_t GetDrawGroup() const { return m_drawGroup; }
    uint64_t GetDrawGroupStamp() const { return m_drawGroupStamp; }
    void SetDrawGroup(uint32_t group, uint64_t stamp) const {
        m_drawGroup = group;
        m_drawGroupStamp = stamp;
    }

private:
    bool CreateSurface(int32_t width, int32_t height, int32_t kind);
    void SetUsedSize(int32_t width, int32_t height);
    // Works the used shares out again after the size or the used size changed.
    void UpdateUsedShares();
    // A screen quad showing shownWidth x shownHeight texels from the top-left corner.
    void AddScreenQuad(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour, float shownWidth,
                       float shownHeight);

    int32_t m_pixelKind = 0;
    bool m_blackKey = false;
    uint32_t m_usedWidth = 0;
    uint32_t m_usedHeight = 0;
    float m_usedWidthShare = 1.0f;
    float m_usedHeightShare = 1.0f;
    char m_name[256] = {};
    int32_t m_useCount = 0;
    uint32_t m_lastUse = 0;
    bool m_exactSize = false;

    // Not part of the texture's state: a look-up hint of the renderer (see GetDrawGroup).
    mutable uint32_t m_drawGroup = UINT32_MAX;
    mutable uint64_t m_drawGroupStamp = 0;
};
