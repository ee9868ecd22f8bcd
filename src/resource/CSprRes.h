#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ByteStream.h"
#include "resource/CRes.h"

class CResourceCache;
class CTexture;

// One image of a sprite file. It owns its texture and so cannot be copied.
struct CSprImage {
    // Takes the next serial number.
    CSprImage();
    // Deletes the texture.
    ~CSprImage();
    CSprImage(const CSprImage&) = delete;
    CSprImage& operator=(const CSprImage&) = delete;

    int16_t width = 0;    // stored width in pixels, after halving
    int16_t height = 0;   // stored height in pixels, after halving
    int16_t halvedX = 0;  // 1 when the image was halved horizontally at load
    int16_t halvedY = 0;  // 1 when the image was halved vertically at load
    // True-colour images: the texture made at load, owned by the image. Null
    // for indexed images, and for true-colour images loaded while no device
    // was open (tools, loader tests).
    CTexture* texture = nullptr;
    // Indexed images: the zero-run-coded pixel indices (CSprRes::DecodeZeroRuns).
    std::vector<uint8_t> data;
    // True-colour images: the full-size picture as 0xAARRGGBB, top row
    // first, trueColourWidth x trueColourHeight. The pixels are freed once
    // the texture holds them; an image without a texture keeps them.
    std::vector<uint32_t> trueColourPixels;
    int32_t trueColourWidth = 0;
    int32_t trueColourHeight = 0;

    // The size the image is drawn at: the stored size times two along a
    // halved axis.
    int32_t DrawnWidth() const { return width * (halvedX + 1); }
    int32_t DrawnHeight() const { return height * (halvedY + 1); }

    // Unique among the images of a run: tells an image from an earlier one
    // that stood at the same address (the texture pages remember images).
    const uint64_t serial;

    // Where the sprite texture pages last handed the image out, so that the
    // next draw goes to its slot without a look-up. Written and read by
    // CSpritePageCache alone, which tells a hint that no longer holds.
    struct PageHint {
        const uint32_t* palette = nullptr;
        void* slot = nullptr;    // the cache's slot record
        uint64_t pageEpoch = 0;  // the cache's page epoch when written
    };
    mutable PageHint pageHint;
};

// A sprite file ("spr", below "sprite\"): the pictures of one 2D sprite, a
// list of palette-indexed images, a list of true-colour images and one
// 256-colour palette. Action files name an image by list (0 indexed, 1 true
// colour) and index.
//
// Indexed images stay zero-run coded in memory and are decoded only when a
// texture page is made. The halving flags (SpriteHalving.h) in force at load
// shrink every image to save memory.
//
// Layout (little-endian): "SP", a 16-bit version (0x0100, 0x0101, 0x0200 or
// 0x0201), the indexed count, from 0x0200 on the true-colour count; the
// indexed images (width, height, then raw indices, or from 0x0201 on a 16-bit
// length and the coded block); the true-colour images (width, height, 4 bytes
// a pixel alpha, blue, green, red, bottom row first); from 0x0101 on the last
// 1024 bytes of the file are the palette (red, green, blue, unused).
class CSprRes : public CRes {
public:
    static constexpr int kIndexedList = 0;
    static constexpr int kTrueColourList = 1;
    static constexpr size_t kPaletteSize = 256;

    std::unique_ptr<CRes> Clone() override;
    // Reads the file and appends its images; false, with nothing added and an
    // "Error" box shown, when the file is missing, not a sprite file, of a
    // newer version or damaged.
    bool Load(const std::string& name) override;
    // Frees every image and deletes the true-colour textures; the indexed
    // count and the palette stay.
    void Reset() override;

    // Image `index` of list `list` (kIndexedList or kTrueColourList), or null.
    // Inline: every sprite clip placed on the screen asks it.
    const CSprImage* GetImage(int list, int index) const {
        const std::vector<std::unique_ptr<CSprImage>>* images = nullptr;
        if (list == kIndexedList) images = &m_indexedImages;
        if (list == kTrueColourList) images = &m_trueColourImages;
        if (images == nullptr || static_cast<size_t>(static_cast<unsigned>(index)) >= images->size())
            return nullptr;
        return (*images)[static_cast<size_t>(index)].get();
    }
    size_t GetImageCount(int list) const;
    // The indexed-image count of the file header.
    int32_t GetIndexedCount() const { return m_indexedCount; }
    // The palette as ARGB1555 in the low half of each entry; the colour-key
    // entry holds the transparent value 0x0421. Zero for files before 0x0101.
    const std::array<uint32_t, kPaletteSize>& GetPalette() const { return m_palette; }

    // The zero-run coding of width x height indices. The pixels of the whole
    // picture form one stream, rows top to bottom: a byte 1-255 is that
    // index; a byte 0 and a count byte N stand for N pixels of index 0 (runs
    // go on across row ends and stop at 255).
    static std::vector<uint8_t> EncodeZeroRuns(const uint8_t* pixels, int width, int height);
    // Decodes a zero-run-coded block of `size` bytes into width x height
    // indices, replacing `pixels`. A count byte 0 stands for one pixel of
    // index 0. False when the block ends before the picture is complete or a
    // run goes past the picture's last pixel; `pixels` then holds a partial
    // picture, and nothing is ever written outside it. Bytes after the last
    // pixel are ignored.
    static bool DecodeZeroRuns(const uint8_t* block, size_t size, int width, int height,
                               std::vector<uint8_t>& pixels);
    // The picture halved along the chosen axes: the new width is width / 2
    // (rounded down) when halving horizontally, likewise the height; each
    // output pixel is the top-left pixel of its block, no filtering.
    static std::vector<uint8_t> HalveImage(const uint8_t* pixels, int width, int height, bool halveX,
                                           bool halveY);

private:
    static bool ReadImages(platform::ByteReader& reader, uint16_t version, uint16_t indexedCount,
                           uint16_t trueColourCount, std::vector<std::unique_ptr<CSprImage>>& indexed,
                           std::vector<std::unique_ptr<CSprImage>>& trueColour);
    static bool ReadIndexedImage(platform::ByteReader& reader, uint16_t version, CSprImage& image);
    static bool ReadTrueColourImage(platform::ByteReader& reader, CSprImage& image);
    // Makes the texture of a true-colour image, of its stored size and pixel
    // kind 4444, from its full-size pixels, then frees the pixels. Without an
    // open device no texture can be made: the image keeps its pixels and no
    // texture.
    static void CreateTrueColourTexture(CSprImage& image);

    std::array<uint32_t, kPaletteSize> m_palette{};
    std::vector<std::unique_ptr<CSprImage>> m_indexedImages;
    std::vector<std::unique_ptr<CSprImage>> m_trueColourImages;
    int32_t m_indexedCount = 0;
};

// Registers the sprite loader for the extension "spr" with the folder "sprite\".
void RegisterSprResType(CResourceCache& cache);
