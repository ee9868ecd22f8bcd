#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resource/CRes.h"

// Every picture that is not a sprite (window skins, item pictures, textures,
// loading screens, emblems, captcha pictures), decoded from a BMP (or the
// game's scrambled bitmap container), TGA, JPEG or PNG file into
// width x height pixels of 0xAARRGGBB, top row first. Pictures without alpha
// (BMP, JPEG) mark transparent pixels with opaque magenta, which the texture
// code turns transparent.
class CBitmapRes : public CRes {
public:
    CBitmapRes() = default;

    std::unique_ptr<CRes> Clone() override;
    // Reads the whole file through CFile and decodes it by its extension.
    bool Load(const std::string& name) override;
    // Frees the pixels and the tinted copy; width and height become 0 (the
    // has-alpha flag stays).
    void Reset() override;

    // Decodes a picture held in memory (a file, a captcha from the server, an
    // unpacked emblem); the decoder is chosen by the last extension of
    // `name` (".bmp", ".tga", ".jpg", ".png", any case). A name without '.'
    // fails silently; another extension shows "Unsupport fileformat!". With
    // `emblemCheck` a BMP must be 24 x 24. On failure no pixels are left.
    virtual bool LoadFromBuffer(const std::string& name, const uint8_t* data, size_t size, bool emblemCheck);

    // A width x height picture of opaque white without alpha (nothing for
    // sizes that are not positive or too large).
    void Create(int32_t width, int32_t height);

    // The pixel at (x, y), or 0xFF0000 (red with alpha 0) outside the picture.
    uint32_t GetPixel(int32_t x, int32_t y) const;

    // Builds the tinted copy: kind 0 light grey, 1 red, 2 green, 3 blue tint;
    // magenta pixels stay as they are. False when there are no pixels or the
    // copy exists already.
    bool MakeTintedCopy(int32_t kind);
    void FreeTintedCopy();

    bool HasAlpha() const { return m_hasAlpha != 0; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    // width x height pixels, or empty when nothing is loaded.
    const std::vector<uint32_t>& GetPixels() const { return m_pixels; }
    // The tinted copy (same size as the pixels), or empty when there is none.
    const std::vector<uint32_t>& GetTintedCopy() const { return m_tinted; }

protected:
    int32_t m_hasAlpha = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    std::vector<uint32_t> m_pixels;
    std::vector<uint32_t> m_tinted;

private:
    bool DecodeJpeg(const uint8_t* data, size_t size);
};
