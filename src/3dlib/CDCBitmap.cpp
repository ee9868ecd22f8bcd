/*
 * Keeps a 2D bitmap in memory as rows of 0xAARRGGBB pixels and shows it through textures that are
 * brought up to date on demand. Drawing calls write to m_pixels and report the touched area to
 * MarkDrawn, which sets m_dirty and widens m_changed. DrawToScreen uploads that area when m_dirty
 * is set and then draws the textures. With m_alphaMode at 0 the bitmap is cut into a grid of
 * opaque tiles; otherwise one texture with alpha covers it whole. Code that writes pixels without
 * marking them will not see its changes on the screen.
 */
#include "3dlib/CDCBitmap.h"

#include <algorithm>
#include <cstddef>

#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "platform/ImageCodec.h"
#include "resource/CMotion.h"
#include "resource/CSprRes.h"

namespace {

// CreateTiles, UploadTiles and ShowTileGrid walk the bitmap in steps of this size, row by row, and
// find a tile by counting, so the three loops must keep the same order.
constexpr int32_t kTileSize = 256;

// Red, green and blue of a 0xAARRGGBB pixel.
uint32_t RedOf(uint32_t pixel) { return (pixel >> 16) & 0xFF; }
uint32_t GreenOf(uint32_t pixel) { return (pixel >> 8) & 0xFF; }
uint32_t BlueOf(uint32_t pixel) { return pixel & 0xFF; }

uint32_t ClampChannel(int32_t value) { return static_cast<uint32_t>(std::clamp(value, 0, 255)); }

// Pixels handled per step of the row loops below: a whole number of vector
// registers, so that the optimiser's cheapest vectorisation (which adds no
// scalar remainder to a loop) takes the inner loops.
constexpr int64_t kRowBlock = 16;

// The row loops below are built twice on x86-64, for the plain instruction
// set and for AVX2, and the processor's best one is chosen when the program
// loads: with AVX2 the optimiser handles twice as many pixels per step.

// Sets `count` pixels to `pixel`.
#if defined(__x86_64__)
[[gnu::target_clones("avx2", "default")]]
#endif
void FillRow(uint32_t* target, int64_t count, uint32_t pixel) {
    int64_t j = 0;
    // Whole blocks come first and the rest singly: 37 pixels take two blocks of 16 and then 5
    // single steps.
    for (; j + kRowBlock <= count; j += kRowBlock) {
        for (int64_t k = 0; k < kRowBlock; ++k) target[j + k] = pixel;
    }
    for (; j < count; ++j) target[j] = pixel;
}

// One pixel composed over `target`: the source plus 0xFF000000 (wrapping, as
// the composing always did), or the target kept where the source is the colour key.
uint32_t ComposeKeyedPixel(uint32_t source, uint32_t target) {
    // The addition turns alpha 0x00 into 0xFF but alpha 0xFF into 0xFE, as the carry is lost:
    // 0xFF112233 becomes 0xFE112233. The colour bits are not affected.
    return source == kDCColourKey ? target : source + 0xFF000000;
}

// Composes `count` pixels of one row of another bitmap over a row of this one.
#if defined(__x86_64__)
[[gnu::target_clones("avx2", "default")]]
#endif
void ComposeKeyedRow(const uint32_t* __restrict source, uint32_t* __restrict target, int64_t count) {
    int64_t j = 0;
    for (; j + kRowBlock <= count; j += kRowBlock) {
        for (int64_t k = 0; k < kRowBlock; ++k)
            target[j + k] = ComposeKeyedPixel(source[j + k], target[j + k]);
    }
    for (; j < count; ++j) target[j] = ComposeKeyedPixel(source[j], target[j]);
}

// A rectangle whose edges have crossed counts as empty too, which is how Intersect reports two
// rectangles that do not meet.
bool IsEmpty(const platform::SurfaceRect& rect) { return rect.Width() <= 0 || rect.Height() <= 0; }

// Without an overlap the result has crossed or equal edges, so callers test it with IsEmpty before
// using it.
platform::SurfaceRect Intersect(const platform::SurfaceRect& a, const platform::SurfaceRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// The bounding box of two rectangles; an empty one adds nothing.
platform::SurfaceRect Union(const platform::SurfaceRect& a, const platform::SurfaceRect& b) {
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Maps `targetCount` target positions onto `sourceCount` source positions
// by nearest neighbour: entry t is the source position shown at t, or -1.
// Shrinking takes for each target the first source whose scaled position
// lands on it; enlarging (and equal sizes) repeats each source over the
// targets from its scaled start up to the next one's.
std::vector<int32_t> ScaleMap(int32_t sourceCount, int32_t targetCount, bool shrinkRule) {
    std::vector<int32_t> map(static_cast<size_t>(targetCount), -1);
    // Both counts must be above 0, which DrawScaledPixels checks. Shrinking 4 to 2 gives ratio 0.5
    // and the map {0, 2}: sources 1 and 3 land on targets already taken. Enlarging 2 to 5 gives
    // ratio 2.5 and {0, 0, 1, 1, 1}: source 0 covers targets 0 and 1, source 1 covers 2 to 4.
    const float ratio = static_cast<float>(targetCount) / static_cast<float>(sourceCount);
    if (shrinkRule) {
        for (int32_t i = 0; i < sourceCount; ++i) {
            const auto t = static_cast<int32_t>(static_cast<float>(i) * ratio);
            if (t >= 0 && t < targetCount && map[static_cast<size_t>(t)] < 0) map[static_cast<size_t>(t)] = i;
        }
        return map;
    }
    for (int32_t i = 1; i <= sourceCount; ++i) {
        const auto first = static_cast<int32_t>(static_cast<float>(i - 1) * ratio);
        const auto end = static_cast<int32_t>(static_cast<float>(i) * ratio);
        for (int32_t t = std::max(first, 0); t < end && t < targetCount; ++t)
            map[static_cast<size_t>(t)] = i - 1;
    }
    return map;
}

// The width x height indices of an indexed image, through the sprite
// loader's decoder; a block that ends early leaves the rest transparent.
std::vector<uint8_t> DecodeSpriteIndices(const CSprImage& image) {
    const int32_t width = std::max<int32_t>(image.width, 0);
    const int32_t height = std::max<int32_t>(image.height, 0);
    std::vector<uint8_t> indices;
    CSprRes::DecodeZeroRuns(image.data.data(), image.data.size(), width, height, indices);
    // After this the vector has exactly width x height entries whatever the decoder delivered, so
    // DrawIndexedImage can index it without a check of its own.
    indices.resize(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    return indices;
}

// A 0xAARRGGBB pixel from an ARGB1555 palette value.
uint32_t PixelFrom1555(uint32_t value) {
    // Each 5-bit channel ends in the upper bits of its byte, which multiplies it by 8, so full
    // white 0x7FFF becomes 0xFFF8F8F8. The palette value's top bit is ignored and the pixel is
    // always opaque.
    const uint32_t red = (value >> 10) & 0x1F;
    const uint32_t green = (value >> 5) & 0x1F;
    const uint32_t blue = value & 0x1F;
    return 0xFF000000 | red << 19 | green << 11 | blue << 3;
}

// The locked texels of a texture's surface (16 bits each), unlocked on scope exit.
class LockedTexels {
public:
    // Every way of failing leaves m_pixels.bits null, and that alone tells IsLocked and the
    // destructor whether a lock is held. Surfaces that are not 16 bits deep are refused, because
    // At reads two bytes per texel.
    explicit LockedTexels(CTexture* texture) {
        if (texture == nullptr) return;
        m_surface = texture->GetDeviceSurface();
        if (m_surface == nullptr) return;
        if (m_surface->GetPixelFormat().bitCount != 16) return;
        // A failed lock must not leave a pointer behind, or the destructor would unlock a surface
        // that was never locked.
        if (!m_surface->Lock(nullptr, platform::LockAccess::ReadOnly, m_pixels)) m_pixels.bits = nullptr;
    }
    ~LockedTexels() {
        if (m_pixels.bits != nullptr) m_surface->Unlock();
    }
    LockedTexels(const LockedTexels&) = delete;
    LockedTexels& operator=(const LockedTexels&) = delete;

    // Callers must ask this first: the format and size queries below use m_surface without a null
    // test, and At reads through the locked pointer.
    bool IsLocked() const { return m_pixels.bits != nullptr; }
    bool Is4444() const { return m_surface->GetPixelFormat() == platform::kFormatArgb4444; }
    bool Is1555() const { return m_surface->GetPixelFormat() == platform::kFormatArgb1555; }
    int32_t Width() const { return m_surface->GetWidth(); }
    int32_t Height() const { return m_surface->GetHeight(); }
    // Texels per row.
    int32_t Pitch() const { return m_pixels.pitch / 2; }
    // The surface's pitch is in bytes and a column is two bytes wide, low byte first. No range is
    // checked here, so callers bound the column and row.
    uint16_t At(int32_t column, int32_t row) const {
        const uint8_t* at = m_pixels.bits + static_cast<ptrdiff_t>(row) * m_pixels.pitch + column * 2;
        return static_cast<uint16_t>(at[0] | at[1] << 8);
    }
    // Takes a position counted along whole rows, including any padding at their ends: with a pitch
    // of 256 texels, index 300 is column 44 of row 1.
    uint16_t AtIndex(int64_t index) const {
        return At(static_cast<int32_t>(index % Pitch()), static_cast<int32_t>(index / Pitch()));
    }

private:
    platform::Surface* m_surface = nullptr;
    platform::LockedPixels m_pixels;
};

}  // namespace

CDCBitmap::CDCBitmap(int32_t width, int32_t height) { CreateDib(width, height); }

CDCBitmap::~CDCBitmap() { DeleteTiles(); }

// Starts the bitmap afresh: the old contents are lost and the new pixels are 0, transparent black.
// The tiles go as well because they were cut for the old size, and the next upload makes new ones.
void CDCBitmap::CreateDib(int32_t width, int32_t height) {
    m_width = static_cast<uint32_t>(std::max(width, 0));
    m_height = static_cast<uint32_t>(std::max(height, 0));
    m_dirty = 1;
    m_changed = WholeRect();
    DeleteTiles();
    m_pixels.clear();
    // Multiplied in 64 bits so that the product cannot wrap: 65536 x 65536 would be 0 in 32 bits.
    // The size stays stored even when no pixels follow, so drawing code has to test GetPixels and
    // not the width or height.
    const uint64_t count = static_cast<uint64_t>(m_width) * m_height;
    // An empty or absurdly large bitmap has no pixels: every drawing then does nothing.
    if (count == 0 || count > platform::kMaxDecodedPixels) return;
    m_pixels.assign(static_cast<size_t>(count), 0);
}

void CDCBitmap::DeleteTiles() { m_tiles.clear(); }

void CDCBitmap::Resize(int32_t width, int32_t height) {
    // A request that fits in both directions keeps the pixels and textures as they are. Otherwise
    // CreateDib replaces the bitmap, so the caller has to draw its contents again.
    if (static_cast<int64_t>(m_width) < width || static_cast<int64_t>(m_height) < height) {
        CreateDib(width, height);
    }
}

platform::SurfaceRect CDCBitmap::WholeRect() const {
    return {0, 0, static_cast<int32_t>(m_width), static_cast<int32_t>(m_height)};
}

// Takes 64-bit edges so that callers can pass x + w without overflow. The area is cut to the
// bitmap before it joins m_changed, which is a single bounding box: changes at (0, 0, 10, 10) and
// (90, 90, 100, 100) together make (0, 0, 100, 100) the area to upload.
void CDCBitmap::MarkDrawn(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    m_dirty = 1;
    left = std::max<int64_t>(left, 0);
    top = std::max<int64_t>(top, 0);
    right = std::min<int64_t>(right, m_width);
    bottom = std::min<int64_t>(bottom, m_height);
    // A drawing that lies wholly outside leaves m_changed alone. The dirty flag is set all the
    // same, and UploadChanges then finds an empty area and stops early.
    if (right <= left || bottom <= top) return;
    m_changed = Union(m_changed, {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                                  static_cast<int32_t>(bottom)});
}

void CDCBitmap::MarkChanged(const platform::SurfaceRect& rect) {
    MarkDrawn(rect.left, rect.top, rect.right, rect.bottom);
}

platform::SurfaceRect CDCBitmap::GetChangedRect() const {
    const platform::SurfaceRect changed = Intersect(m_changed, WholeRect());
    // Whatever form an empty area has, the caller gets the default rectangle and never crossed
    // edges.
    return IsEmpty(changed) ? platform::SurfaceRect{} : changed;
}

bool CDCBitmap::GetDC(DCPixels& out) {
    // The caller may write anywhere.
    MarkDrawn(0, 0, m_width, m_height);
    out = DCPixels{};
    if (GetPixels() == nullptr) return false;
    // The borrower gets the bitmap's own memory and not a copy, so the pointer holds only until
    // CreateDib replaces the pixels. Rows have no padding, hence a pitch equal to the width.
    out.bits = GetPixels();
    out.width = static_cast<int32_t>(m_width);
    out.height = static_cast<int32_t>(m_height);
    out.pitch = static_cast<int32_t>(m_width);
    return true;
}

// Nothing needs copying back, since the text was drawn straight into m_pixels, and GetDC has
// already marked the whole bitmap. Pixels written after an upload between the two calls would
// therefore stay unmarked.
void CDCBitmap::ReleaseDC(const DCPixels& /*dc*/) {}

void CDCBitmap::DrawPixels(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* pixels,
                           bool colourKey) {
    if (GetPixels() == nullptr || pixels == nullptr || w <= 0 || h <= 0) return;
    MarkDrawn(x, y, int64_t{x} + w, int64_t{y} + h);
    // Pixels outside the bitmap are skipped, so that a wrong rectangle cannot write past it.
    for (int32_t row = 0; row < h; ++row) {
        const int32_t ty = y + row;
        if (ty < 0 || ty >= static_cast<int32_t>(m_height)) continue;
        for (int32_t column = 0; column < w; ++column) {
            const int32_t tx = x + column;
            if (tx < 0 || tx >= static_cast<int32_t>(m_width)) continue;
            const uint32_t source = pixels[static_cast<size_t>(row) * static_cast<size_t>(w) + column];
            // The comparison includes alpha, so magenta with another alpha value, such as
            // 0x00FF00FF, is copied like any other colour.
            if (colourKey && source == kDCColourKey) continue;
            m_pixels[static_cast<size_t>(ty) * m_width + static_cast<size_t>(tx)] = source;
        }
    }
}

void CDCBitmap::DrawScaledPixels(int32_t x, int32_t y, int32_t sw, int32_t sh, int32_t tw, int32_t th,
                                 const uint32_t* pixels, int32_t /*flag*/) {
    if (GetPixels() == nullptr || pixels == nullptr || sw <= 0 || sh <= 0 || tw <= 0 || th <= 0) return;
    MarkDrawn(x, y, int64_t{x} + tw, int64_t{y} + th);
    // Each axis picks its rule by itself, so an image can shrink sideways while it grows in
    // height. Working out both maps first leaves the inner loop with plain lookups, in which -1
    // marks a position that no source pixel reaches.
    const std::vector<int32_t> columns = ScaleMap(sw, tw, tw < sw);
    const std::vector<int32_t> rows = ScaleMap(sh, th, th < sh);
    for (int32_t row = 0; row < th; ++row) {
        const int32_t ty = y + row;
        const int32_t sourceRow = rows[static_cast<size_t>(row)];
        if (sourceRow < 0 || ty < 0 || ty >= static_cast<int32_t>(m_height)) continue;
        for (int32_t column = 0; column < tw; ++column) {
            const int32_t tx = x + column;
            const int32_t sourceColumn = columns[static_cast<size_t>(column)];
            if (sourceColumn < 0 || tx < 0 || tx >= static_cast<int32_t>(m_width)) continue;
            m_pixels[static_cast<size_t>(ty) * m_width + static_cast<size_t>(tx)] =
                pixels[static_cast<size_t>(sourceRow) * static_cast<size_t>(sw) + sourceColumn];
        }
    }
}

// Mixes by the source's alpha, with each share rounded down on its own: red 200 at alpha 128 over
// red 100 gives 100 + 49 = 149. The shares cannot add up to more than 255, so no channel spills
// into the next. The result keeps the larger alpha, so a translucent source leaves an opaque
// target opaque.
void CDCBitmap::BlendPixel(uint32_t& target, uint32_t source) const {
    const uint32_t a = source >> 24;
    const uint32_t keep = 255 - a;
    const uint32_t red = RedOf(target) * keep / 255 + RedOf(source) * a / 255;
    const uint32_t green = GreenOf(target) * keep / 255 + GreenOf(source) * a / 255;
    const uint32_t blue = BlueOf(target) * keep / 255 + BlueOf(source) * a / 255;
    const uint32_t alpha = std::max(target >> 24, a);
    target = alpha << 24 | red << 16 | green << 8 | blue;
}

void CDCBitmap::DrawBitmap(int32_t x, int32_t y, int32_t w, int32_t h, CDC* source) {
    // Another kind of CDC gives null here and is ignored, because the code below reads the
    // source's pixel memory directly.
    auto* bitmap = dynamic_cast<CDCBitmap*>(source);
    if (GetPixels() == nullptr || bitmap == nullptr || bitmap->GetPixels() == nullptr) return;
    // The casts turn a negative coordinate into a huge unsigned one, so a single comparison
    // rejects both ends. A bitmap that starts left of or above this one is therefore not drawn at
    // all, while one that runs over the right or bottom edge is cut.
    if (static_cast<uint32_t>(x) >= m_width || static_cast<uint32_t>(y) >= m_height || w <= 0 || h <= 0)
        return;
    // Cut at this bitmap's edge and, so that nothing is read past it, at the source's.
    const int64_t width = std::min<int64_t>({w, static_cast<int64_t>(m_width) - x, bitmap->m_width});
    const int64_t height = std::min<int64_t>({h, static_cast<int64_t>(m_height) - y, bitmap->m_height});
    MarkDrawn(x, y, x + width, y + height);
    // The source's mode decides, not the target's: a source with alpha is blended, another is
    // copied with its colour-key pixels left out.
    const bool blend = bitmap->m_alphaMode != 0;
    for (int64_t i = 0; i < height; ++i) {
        const uint32_t* sourceRow = bitmap->m_pixels.data() + static_cast<size_t>(i * bitmap->m_width);
        uint32_t* targetRow = m_pixels.data() + static_cast<size_t>((y + i) * m_width + x);
        if (blend) {
            for (int64_t j = 0; j < width; ++j) BlendPixel(targetRow[j], sourceRow[j]);
        } else if (bitmap == this) {
            // Rows of the same bitmap may overlap: pixel by pixel, in order.
            for (int64_t j = 0; j < width; ++j) targetRow[j] = ComposeKeyedPixel(sourceRow[j], targetRow[j]);
        } else {
            // The __restrict parameters promise that the rows do not overlap. That holds here
            // because two different bitmaps own separate pixel vectors.
            ComposeKeyedRow(sourceRow, targetRow, width);
        }
    }
}

// DrawSprite has already checked the bitmap's pixels and the palette, which are used here without
// a test. Each image is decoded anew on every call.
void CDCBitmap::DrawIndexedImage(int32_t x, int32_t y, const CSprImage& image, bool mirror,
                                 const uint32_t* palette) {
    const int32_t width = image.width;
    const int32_t height = image.height;
    if (width <= 0 || height <= 0) return;
    const std::vector<uint8_t> indices = DecodeSpriteIndices(image);
    // Halves are rounded down, so an image 5 wide centred at 10 covers columns 8 to 12.
    const int32_t left = x - width / 2;
    const int32_t top = y - height / 2;
    MarkDrawn(left, top, int64_t{left} + width, int64_t{top} + height);
    for (int32_t row = 0; row < height; ++row) {
        const int32_t ty = top + row;
        if (ty < 0 || ty >= static_cast<int32_t>(m_height)) continue;
        for (int32_t column = 0; column < width; ++column) {
            // Mirroring changes the place written and not the one read: in an image 4 wide, column
            // 0 goes to left + 3.
            const int32_t tx = left + (mirror ? width - 1 - column : column);
            if (tx < 0 || tx >= static_cast<int32_t>(m_width)) continue;
            const uint8_t index = indices[static_cast<size_t>(row) * static_cast<size_t>(width) + column];
            // Index 0 is the transparent one, whatever colour the palette holds for it.
            if (index == 0) continue;
            m_pixels[static_cast<size_t>(ty) * m_width + static_cast<size_t>(tx)] =
                PixelFrom1555(palette[index]);
        }
    }
}

void CDCBitmap::DrawSprite(int32_t x, int32_t y, const CSprRes* sprite, const CMotion* motion,
                           const uint32_t* palette) {
    if (GetPixels() == nullptr || sprite == nullptr || motion == nullptr || palette == nullptr) return;
    m_dirty = 1;
    for (const CSprClip& clip : motion->clips) {
        // Only indexed images are drawn here; true-colour clips are left out.
        if (clip.spriteIndex == -1 || clip.spriteType != CSprRes::kIndexedList) continue;
        const CSprImage* image = sprite->GetImage(CSprRes::kIndexedList, clip.spriteIndex);
        if (image == nullptr) continue;
        // The clip's own offset, zoom and colour are not used, so all clips of the motion share
        // one centre. Its flags only choose mirroring.
        DrawIndexedImage(x, y, *image, clip.flags != 0, palette);
    }
}

void CDCBitmap::DrawTextureBlocks(int32_t x, int32_t y, CTexture* texture, int32_t sx, int32_t sy, int32_t sw,
                                  int32_t sh, bool mirror, int32_t bw, int32_t bh) {
    if (GetPixels() == nullptr || bw <= 0 || bh <= 0) return;
    // The lock lasts until this object goes out of scope, so each return below also unlocks the
    // texture.
    LockedTexels texels(texture);
    if (!texels.IsLocked()) return;
    const bool is4444 = texels.Is4444();
    if (!is4444 && !texels.Is1555()) return;
    MarkDrawn(x, y, x + int64_t{std::max(sw, 0)} * bw, y + int64_t{std::max(sh, 0)} * bh);
    for (int32_t r = 0; r < sh; ++r) {
        for (int32_t c = 0; c < sw; ++c) {
            const int32_t tc = sx + c;
            const int32_t tr = sy + r;
            // A texel outside the surface is skipped but keeps its place, so the other blocks do
            // not move up.
            if (tc < 0 || tr < 0 || tc >= texels.Width() || tr >= texels.Height()) continue;
            const uint16_t texel = texels.At(tc, tr);
            // Mirroring reverses the order of the blocks; with sw = 4, texel column 0 fills block
            // column 3.
            const int32_t blockColumn = mirror ? sw - 1 - c : c;
            for (int32_t by = 0; by < bh; ++by) {
                const int32_t py = y + r * bh + by;
                if (py < 0 || py >= static_cast<int32_t>(m_height)) continue;
                for (int32_t bx = 0; bx < bw; ++bx) {
                    const int32_t px = x + blockColumn * bw + bx;
                    if (px < 0 || px >= static_cast<int32_t>(m_width)) continue;
                    uint32_t& target = m_pixels[static_cast<size_t>(py) * m_width + static_cast<size_t>(px)];
                    if (is4444) {
                        const uint32_t alphaNibble = texel >> 12;
                        if (alphaNibble == 0) continue;
                        // The factor is 1/15, which maps the nibble 15 to about 1. The next line
                        // makes that exactly 1, so an opaque texel leaves nothing of the old
                        // colour; nibble 14 gives about 0.93 and still blends.
                        float a = static_cast<float>(alphaNibble) * 0.06666667f;
                        if (a > 0.97f) a = 1.0f;
                        const auto mix = [a](uint32_t old, uint32_t nibble) {
                            // A nibble is widened by 16, so the brightest channel is 240 and not
                            // 255. The mix stays at or below 255, which keeps the shifted channels
                            // apart.
                            return static_cast<uint32_t>(static_cast<float>(old) * (1.0f - a) +
                                                         static_cast<float>(nibble * 16) * a);
                        };
                        target = mix(RedOf(target), (texel >> 8) & 0xF) << 16 |
                                 mix(GreenOf(target), (texel >> 4) & 0xF) << 8 |
                                 mix(BlueOf(target), texel & 0xF);
                    } else {
                        // In this format alpha is a single bit, so a texel either replaces the
                        // pixel or leaves it; nothing is blended.
                        if ((texel & 0x8000) == 0) continue;
                        target = 0xFF000000 | (((texel >> 10) & 0x1F) * 8) << 16 |
                                 (((texel >> 5) & 0x1F) * 8) << 8 | (texel & 0x1F) * 8;
                    }
                }
            }
        }
    }
}

void CDCBitmap::Clear(const platform::SurfaceRect* rect, uint32_t colour) {
    if (GetPixels() == nullptr) return;
    m_dirty = 1;
    // Swaps red and blue to get from 0xAABBGGRR to the bitmap's order, while alpha and green stay
    // in place: 0xFF102030 becomes 0xFF302010.
    const uint32_t pixel = (colour & 0xFF00FF00) | (colour & 0xFF) << 16 | (colour >> 16 & 0xFF);
    platform::SurfaceRect area{0, 0, static_cast<int32_t>(m_width), static_cast<int32_t>(m_height)};
    if (rect != nullptr) {
        // Cut to the bitmap, so that a wrong rectangle cannot write past it.
        area.left = std::max(rect->left, 0);
        area.top = std::max(rect->top, 0);
        area.right = std::min(rect->right, area.right);
        area.bottom = std::min(rect->bottom, area.bottom);
    }
    MarkDrawn(area.left, area.top, area.right, area.bottom);
    // Needed before the row pointers are formed, since a left edge beyond the bitmap would point
    // past the row. An area without height needs no such test, as the loop does not start.
    if (area.right <= area.left) return;
    for (int32_t row = area.top; row < area.bottom; ++row) {
        uint32_t* rowStart = m_pixels.data() + static_cast<size_t>(row) * m_width;
        FillRow(rowStart + area.left, area.right - area.left, pixel);
    }
}

void CDCBitmap::CreateTiles() {
    CTextureCache& cache = CTextureCache::GetInstance();
    const auto width = static_cast<int32_t>(m_width);
    const auto height = static_cast<int32_t>(m_height);
    // One texture holds the whole bitmap here. If it cannot be created, m_tiles stays empty, and
    // the next upload tries again.
    if (m_alphaMode != 0) {
        CTexture* texture = cache.CreateTexture(width, height, PIXELKIND_8888);
        if (texture != nullptr) m_tiles.emplace_back(texture);
        return;
    }
    for (int32_t y = 0; y < height; y += kTileSize) {
        for (int32_t x = 0; x < width; x += kTileSize) {
            // Tiles in the last column and row are cut to what remains: a 600 x 300 bitmap gets
            // widths 256, 256 and 88 and heights 256 and 44. A null result is stored as well,
            // because leaving it out would shift the index of every later tile.
            m_tiles.emplace_back(cache.CreateTexture(std::min(width - x, kTileSize),
                                                     std::min(height - y, kTileSize), PIXELKIND_1555));
        }
    }
}

// Works on the bitmap's own pixels and not on a copy, so their earlier alpha is lost. The area
// must already lie within the bitmap, as nothing is cut here.
void CDCBitmap::ForceOpaque(const platform::SurfaceRect& area) {
    for (int32_t row = area.top; row < area.bottom; ++row) {
        uint32_t* pixel = m_pixels.data() + static_cast<size_t>(row) * m_width;
        for (int32_t column = area.left; column < area.right; ++column) pixel[column] |= 0xFF000000;
    }
}

void CDCBitmap::UploadChanges() {
    // Cleared at the start, so that the returns below leave the bitmap marked as up to date as
    // well.
    m_dirty = 0;
    if (GetPixels() == nullptr) {
        m_changed = {};
        return;
    }
    // New textures, or textures last filled for the other alpha mode, take everything.
    if (m_tiles.empty()) {
        CreateTiles();
        m_changed = WholeRect();
    }
    if (m_uploadedAlphaMode != m_alphaMode) m_changed = WholeRect();
    m_uploadedAlphaMode = m_alphaMode;
    // The area has to be read before m_changed is reset on the next line, or nothing would be
    // uploaded.
    const platform::SurfaceRect area = GetChangedRect();
    m_changed = {};
    if (IsEmpty(area)) return;

    const auto width = static_cast<int32_t>(m_width);
    const auto height = static_cast<int32_t>(m_height);
    if (m_alphaMode != 0) {
        for (const std::unique_ptr<CTexture>& texture : m_tiles) {
            if (texture == nullptr) continue;
            // A partial update is tried only when less than everything changed. If the texture
            // turns it down, the full update takes its place, so the change reaches the texture
            // either way.
            if (area == WholeRect() || !texture->UpdateArea(area, GetPixels(), width)) {
                texture->Update(0, 0, width, height, GetPixels(), false, width);
            }
        }
        return;
    }
    UploadTiles(area);
}

void CDCBitmap::UploadTiles(const platform::SurfaceRect& area) {
    const auto width = static_cast<int32_t>(m_width);
    const auto height = static_cast<int32_t>(m_height);
    size_t tile = 0;
    for (int32_t y = 0; y < height; y += kTileSize) {
        // The tile counter advances in the loop header, so that the continue statements below
        // cannot put it out of step with the grid.
        for (int32_t x = 0; x < width; x += kTileSize, ++tile) {
            CTexture* texture = tile < m_tiles.size() ? m_tiles[tile].get() : nullptr;
            const platform::SurfaceRect tileRect{x, y, std::min(width, x + kTileSize), std::min(height, y + kTileSize)};
            const platform::SurfaceRect changed = Intersect(area, tileRect);
            if (IsEmpty(changed)) continue;
            // The changed pixels become opaque whether or not a texture takes them.
            if (texture == nullptr || changed == tileRect) ForceOpaque(changed);
            if (texture == nullptr) continue;
            // Points at the tile's first pixel inside the bitmap. The texture therefore gets the
            // full bitmap width as its pitch, and no tile has to be copied out first.
            uint32_t* tilePixels = GetPixels() + static_cast<size_t>(y) * m_width + static_cast<size_t>(x);
            // The texture counts from its own corner: a change at columns 300 to 320 is 44 to 64
            // in the tile that starts at 256.
            const platform::SurfaceRect inTile{changed.left - x, changed.top - y, changed.right - x,
                                               changed.bottom - y};
            if (changed == tileRect || !texture->UpdateOpaqueArea(inTile, tilePixels, width)) {
                texture->Update(0, 0, tileRect.Width(), tileRect.Height(), tilePixels, false, width);
            }
        }
    }
}

void CDCBitmap::DrawToScreen(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
    // Each way ends in a call of its own, so that showing an unchanged
    // bitmap (nearly every window on nearly every frame) saves no registers.
    if (m_dirty != 0) {
        UploadThenShow(x, y, w, h, colour);
        return;
    }
    ShowTextures(x, y, w, h, colour);
}

// The upload must come first, as it also creates the textures that ShowTextures needs.
void CDCBitmap::UploadThenShow(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
    UploadChanges();
    ShowTextures(x, y, w, h, colour);
}

// The caller's w and h count only in alpha mode. Tiles are drawn at the bitmap's own size, since
// stretching them to another size would need a different position for each one.
void CDCBitmap::ShowTextures(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
    if (m_tiles.empty()) return;
    if (m_alphaMode != 0) {
        ShowWholeTextures(x, y, w, h, colour);
        return;
    }
    // The tiles are laid out for the bitmap's own size.
    const auto width = static_cast<int32_t>(m_width);
    const auto height = static_cast<int32_t>(m_height);
    if (width <= 0 || height <= 0) return;
    // Most window surfaces fit one tile: it lies at the corner, and no grid
    // needs walking.
    if (m_tiles.size() == 1) {
        // The only tile may be null if its texture could not be created; nothing is drawn then.
        if (CTexture* texture = m_tiles.front().get())
            texture->Draw(x, y, std::min(width, kTileSize), std::min(height, kTileSize), colour);
        return;
    }
    ShowTileGrid(x, y, colour);
}

void CDCBitmap::ShowWholeTextures(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
    for (const std::unique_ptr<CTexture>& texture : m_tiles) {
        if (texture != nullptr) texture->Draw(x, y, w, h, colour);
    }
}

void CDCBitmap::ShowTileGrid(int32_t x, int32_t y, uint32_t colour) {
    const auto width = static_cast<int32_t>(m_width);
    const auto height = static_cast<int32_t>(m_height);
    size_t tile = 0;
    for (int32_t oy = 0; oy < height; oy += kTileSize) {
        for (int32_t ox = 0; ox < width; ox += kTileSize, ++tile) {
            // Guards against a grid that has more cells than there are tiles, since the index
            // comes from counting and not from the tiles themselves.
            if (tile >= m_tiles.size()) return;
            CTexture* texture = m_tiles[tile].get();
            if (texture == nullptr) continue;
            // Uses the same cut sizes as CreateTiles, so that the last column and row end at the
            // bitmap's edge.
            texture->Draw(x + ox, y + oy, std::min(width - ox, kTileSize), std::min(height - oy, kTileSize),
                          colour);
        }
    }
}

void CDCBitmap::DrawMotion(int32_t cx, int32_t cy, int32_t cw, int32_t ch, const CSprRes* sprite,
                           const CMotion* motion, int32_t x, int32_t y, float scale,
                           const uint32_t* palette) {
    if (sprite == nullptr || motion == nullptr) return;
    // Without a palette from the caller, the sprite's own colours are used. The choice is part of
    // the cache lookup below, as the cached texels already have their colours.
    const uint32_t* pagePalette = palette != nullptr ? palette : sprite->GetPalette().data();
    for (const CSprClip& clip : motion->clips) {
        if (clip.spriteIndex == -1) continue;
        const CSprImage* image = sprite->GetImage(clip.spriteType, clip.spriteIndex);
        if (image == nullptr) continue;
        const float zx = clip.zoomX * scale;
        const float zy = clip.zoomY * scale;
        CTexture* texture = nullptr;
        int32_t u = 0;
        int32_t v = 0;
        if (clip.spriteType == CSprRes::kIndexedList) {
            if (g_renderer == nullptr) continue;
            float uv[4] = {};
            // The cache is asked first, and only a miss converts and stores the image. Both calls
            // receive uv, which tells where in the shared texture the image lies.
            texture = g_renderer->FindCachedSprite(image, pagePalette, uv);
            if (texture == nullptr) texture = g_renderer->CacheSpriteImage(image, pagePalette, uv);
            // Turns the texture coordinate into a texel position on a page 256 texels wide: 0.25
            // becomes 64.
            u = static_cast<int32_t>(uv[0] * 256.0f);
            v = static_cast<int32_t>(uv[1] * 256.0f);
        } else {
            // A true-colour image has a texture to itself, so its area starts at texel (0, 0), the
            // values u and v already have.
            texture = image->texture;
        }
        if (texture == nullptr) continue;
        // The clip stores red, green, blue and alpha in that order, while DrawTexture expects
        // 0xAARRGGBB.
        const uint32_t colour = static_cast<uint32_t>(clip.colour[3]) << 24 |
                                static_cast<uint32_t>(clip.colour[0]) << 16 |
                                static_cast<uint32_t>(clip.colour[1]) << 8 | clip.colour[2];
        // The clip's offset is zoomed along with the image so that the parts of a motion stay
        // together: offset -10 at zoom 2 from x = 50 gives 30.
        DrawTexture(cx, cy, cw, ch, texture, image->width, image->height, zx, zy, colour, clip.flags != 0,
                    static_cast<int32_t>(static_cast<float>(clip.x) * zx + static_cast<float>(x)),
                    static_cast<int32_t>(static_cast<float>(clip.y) * zy + static_cast<float>(y)), u, v);
    }
}

void CDCBitmap::DrawTexture(int32_t cx, int32_t cy, int32_t cw, int32_t ch, CTexture* texture, int32_t width,
                            int32_t height, float zx, float zy, uint32_t colour, bool mirror, int32_t px,
                            int32_t py, int32_t sx, int32_t sy) {
    if (GetPixels() == nullptr || texture == nullptr || cx < 0 || cy < 0 || cw < 0 || ch < 0) return;
    const auto bitmapWidth = static_cast<int64_t>(m_width);
    const auto bitmapHeight = static_cast<int64_t>(m_height);
    // The clip rectangle must lie wholly inside the bitmap or nothing is drawn. In return the
    // loops below only compare positions with cw and ch and need no test against the bitmap's
    // edges.
    if (cx > bitmapWidth || cy > bitmapHeight || int64_t{cx} + cw > bitmapWidth ||
        int64_t{cy} + ch > bitmapHeight) {
        return;
    }
    // Written as a negated comparison so that a NaN zoom is refused as well as 0 and negative
    // ones; both zooms are divisors further down.
    if (!(zx > 0.0f) || !(zy > 0.0f) || colour == 0 || width <= 0 || height <= 0) return;
    LockedTexels texels(texture);
    if (!texels.IsLocked()) return;
    const bool is4444 = texels.Is4444();
    if (!is4444 && !texels.Is1555()) return;
    // Marks the whole clip rectangle, which may be more than the pixels really written. That costs
    // some upload but cannot miss a change.
    MarkDrawn(cx, cy, int64_t{cx} + cw, int64_t{cy} + ch);

    const float a = static_cast<float>(colour >> 24) / 255.0f;
    // The tint is multiplied by the alpha once here, so the inner loop only needs one factor per
    // channel for the new colour and 1 - a for the old.
    const float kr = static_cast<float>(RedOf(colour)) * a / 255.0f;
    const float kg = static_cast<float>(GreenOf(colour)) * a / 255.0f;
    const float kb = static_cast<float>(BlueOf(colour)) * a / 255.0f;
    const int64_t pitch = texels.Pitch();
    // Index of the area's first texel, counted in whole surface rows. Later indices are relative
    // to it, which is why they are checked once against the area's height and once against the
    // surface.
    const int64_t base = int64_t{sy} * pitch + sx;
    const int64_t surfaceTexels = pitch * texels.Height();
    const auto drawnWidth = static_cast<int32_t>(static_cast<float>(width) * zx);
    const auto drawnHeight = static_cast<int32_t>(static_cast<float>(height) * zy);
    for (int32_t i = 0; i < drawnHeight; ++i) {
        const int32_t row = py + i;
        if (row < 0 || row >= ch) continue;
        // Dividing by the zoom finds the nearest source row at or before the position: at zoom 2,
        // drawn rows 0 to 3 read source rows 0, 0, 1, 1.
        const auto sourceRow = static_cast<int64_t>(static_cast<float>(i) / zy);
        for (int32_t j = 0; j < drawnWidth; ++j) {
            const int32_t column = px + j;
            if (column < 0 || column >= cw) continue;
            const auto sourceColumn = static_cast<int64_t>(static_cast<float>(j) / zx);
            // A mirrored row is read from its right end, so in an area 8 wide source column 0
            // takes texel 7.
            const int64_t index =
                mirror ? width + sourceRow * pitch - sourceColumn - 1 : sourceRow * pitch + sourceColumn;
            if (index < 0 || index > pitch * height - 1) continue;
            // Never read past the surface, whatever the area claims.
            if (base + index < 0 || base + index >= surfaceTexels) continue;
            const uint16_t texel = texels.AtIndex(base + index);
            uint32_t red = 0;
            uint32_t green = 0;
            uint32_t blue = 0;
            if (is4444) {
                // The texel's own alpha only decides whether it is drawn at all. How strongly it
                // covers the target comes from the tint's alpha, even for half-transparent texels.
                if ((texel >> 12) == 0) continue;
                red = ((texel >> 8) & 0xF) * 16;
                green = ((texel >> 4) & 0xF) * 16;
                blue = (texel & 0xF) * 16;
            } else {
                if ((texel & 0x8000) == 0) continue;
                red = ((texel >> 10) & 0x1F) * 8;
                green = ((texel >> 5) & 0x1F) * 8;
                blue = (texel & 0x1F) * 8;
            }
            uint32_t& target =
                m_pixels[static_cast<size_t>(cy + row) * m_width + static_cast<size_t>(cx + column)];
            // With tint alpha 128 and full red, a texel red of 240 over an old red of 100 gives
            // 49.8 + 120.5, stored as 170.
            const auto mix = [a](uint32_t old, uint32_t value, float k) {
                return static_cast<uint32_t>(static_cast<float>(old) * (1.0f - a) +
                                             static_cast<float>(value) * k);
            };
            // The limit of 255 keeps a channel from carrying into its neighbour when the parts are
            // joined. The pixel becomes opaque whatever it was before.
            target = 0xFF000000 | std::min(mix(RedOf(target), red, kr), 255u) << 16 |
                     std::min(mix(GreenOf(target), green, kg), 255u) << 8 |
                     std::min(mix(BlueOf(target), blue, kb), 255u);
        }
    }
}

void CDCBitmap::Brighten(int32_t x, int32_t y, int32_t w, int32_t h, int32_t delta) {
    if (GetPixels() == nullptr) return;
    // A start left of or above the bitmap rejects the whole call, while a rectangle that runs over
    // the right or bottom edge is cut below.
    if (x < 0 || y < 0 || static_cast<uint32_t>(x) > m_width || static_cast<uint32_t>(y) > m_height ||
        w < 1 || h < 1) {
        return;
    }
    const int64_t right = std::min<int64_t>(int64_t{x} + w, m_width);
    const int64_t bottom = std::min<int64_t>(int64_t{y} + h, m_height);
    MarkDrawn(x, y, right, bottom);
    for (int64_t row = y; row < bottom; ++row) {
        for (int64_t column = x; column < right; ++column) {
            uint32_t& pixel = m_pixels[static_cast<size_t>(row * m_width + column)];
            // Transparent pixels must keep the exact key value, or later keyed copies would draw
            // them.
            if (pixel == kDCColourKey) continue;
            // Channels are signed during the addition so that a negative delta can darken: 5 - 10
            // ends at 0 and 250 + 10 at 255, without wrapping.
            pixel = 0xFF000000 | ClampChannel(static_cast<int32_t>(RedOf(pixel)) + delta) << 16 |
                    ClampChannel(static_cast<int32_t>(GreenOf(pixel)) + delta) << 8 |
                    ClampChannel(static_cast<int32_t>(BlueOf(pixel)) + delta);
        }
    }
}

void CDCBitmap::CopyToTexture(CTexture*& texture) {
    if (GetPixels() == nullptr) return;
    ForceOpaque(WholeRect());
    // The alpha changed everywhere: the next upload (when something else
    // sets dirty) takes the whole bitmap, as the alpha-mode texture keeps alpha.
    m_changed = WholeRect();
    const auto width = static_cast<int32_t>(m_width);
    const auto height = static_cast<int32_t>(m_height);
    // An existing texture is filled again in place, so other pointers to it stay valid. Only a
    // null one is replaced by a new texture, which the caller receives through the reference.
    if (texture != nullptr) {
        texture->Update(0, 0, width, height, GetPixels(), false, width);
        return;
    }
    texture = CTextureCache::GetInstance().CreateTextureFromPixels(width, height, GetPixels(), PIXELKIND_4444,
                                                                   false, true);
}

void CDCBitmap::CopyFrom(int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t w, int32_t h,
                         const CDCBitmap& source) {
    if (GetPixels() == nullptr || source.GetPixels() == nullptr) return;
    // The target area is marked before the source is looked at, so it may include pixels that the
    // source does not cover.
    MarkDrawn(x, y, int64_t{x} + w, int64_t{y} + h);
    // Pixels outside either bitmap are skipped.
    for (int32_t row = 0; row < h; ++row) {
        const int64_t ty = int64_t{y} + row;
        const int64_t syRow = int64_t{sy} + row;
        if (ty < 0 || ty >= m_height || syRow < 0 || syRow >= source.m_height) continue;
        for (int32_t column = 0; column < w; ++column) {
            const int64_t tx = int64_t{x} + column;
            const int64_t sxColumn = int64_t{sx} + column;
            if (tx < 0 || tx >= m_width || sxColumn < 0 || sxColumn >= source.m_width) continue;
            // Pixels are taken over unchanged, with alpha and colour key included. Each bitmap is
            // indexed with its own width, as the two may differ in size.
            m_pixels[static_cast<size_t>(ty * m_width + tx)] =
                source.m_pixels[static_cast<size_t>(syRow * source.m_width + sxColumn)];
        }
    }
}

void CDCBitmap::AlphaFromBrightness(float level) {
    // A level of 0 (or below) would divide by zero; such a call changes nothing.
    if (!(level > 0.0f)) return;
    for (uint32_t& pixel : m_pixels) {
        // The plain mean of the three channels serves as brightness. At level 200, a mean of 100
        // gives 127.5 and so alpha 127, and a mean of 200 gives 255.
        const uint32_t mean = (RedOf(pixel) + GreenOf(pixel) + BlueOf(pixel)) / 3;
        // Bounded before the conversion so that a tiny level cannot overflow it.
        const float value = std::min(static_cast<float>(mean) / level * 255.0f, 2147483520.0f);
        const auto alpha = static_cast<int64_t>(value);
        // Only the low eight bits of the value are kept, so alpha rises steadily with brightness
        // only while level is at least the brightest mean in the bitmap.
        pixel = (pixel & 0x00FFFFFF) | (static_cast<uint32_t>(alpha) & 0xFF) << 24;
    }
    // Every pixel may have changed, so the whole bitmap is marked. The new alpha matters on the
    // screen only in alpha mode, since the tiles are opaque.
    MarkDrawn(0, 0, m_width, m_height);
}
