#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextRasterizer.h"

// FreeType's records, kept opaque so that this header needs no FreeType
// header.
struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace platform {

// Where a face comes from: a font file on disk, or font bytes in memory
// (a private font of the registry).
struct FontFaceSource {
    std::string path;
    long index = 0;
    std::shared_ptr<const std::vector<uint8_t>> data;  // used when not null
};

// A font over FreeType faces: the first face gives the metrics and most
// glyphs; the others are asked in order for characters the first lacks.
// Glyphs are rendered monochrome and kept once rendered.
class FreeTypeTextFont final : public TextFont {
public:
    // Opens the faces (those that do not open are left out) and sizes them
    // for `fontSpec`. Null when not one scalable face opens.
    static std::unique_ptr<FreeTypeTextFont> Create(std::shared_ptr<FT_LibraryRec_> library,
                                                    const std::vector<FontFaceSource>& sources,
                                                    const FontSpec& fontSpec);
    ~FreeTypeTextFont() override;

    FreeTypeTextFont(const FreeTypeTextFont&) = delete;
    FreeTypeTextFont& operator=(const FreeTypeTextFont&) = delete;

    TextMetrics GetMetrics() const override { return m_metrics; }
    TextExtent GetTextExtent(std::u16string_view text) const override;
    AbcWidths GetCharAbcWidths(char32_t character) const override;
    void DrawText(const TextTarget& target, int32_t x, int32_t y, std::u16string_view text,
                  uint32_t colour) const override;

    // The family name of the first face, as the font file gives it.
    std::string GetFamilyName() const;

private:
    // One opened face and the styles drawn on top of it because the face
    // lacks them.
    struct Face {
        ::FT_FaceRec_* face = nullptr;  // FT_Face
        std::shared_ptr<const std::vector<uint8_t>> data;
        bool syntheticBold = false;
        bool syntheticItalic = false;
    };

    // A rendered glyph: one byte per pixel (1 = ink), `width` x `rows`,
    // placed `left` pixels right of the pen and `top` pixels above the
    // baseline.
    struct Glyph {
        int32_t left = 0;
        int32_t top = 0;
        int32_t width = 0;
        int32_t rows = 0;
        int32_t advance = 0;
        std::vector<uint8_t> ink;
    };

    explicit FreeTypeTextFont(std::shared_ptr<FT_LibraryRec_> library);

    bool OpenFace(const FontFaceSource& source, const FontSpec& fontSpec);
    void ComputeMetrics(int32_t requestedHeight);
    const Glyph& GetGlyph(char32_t character) const;
    Glyph RenderGlyph(const Face& face, uint32_t glyphIndex) const;

    std::shared_ptr<FT_LibraryRec_> m_library;
    std::vector<Face> m_faces;
    uint32_t m_pixelsPerEm = 0;
    TextMetrics m_metrics;
    mutable std::map<char32_t, Glyph> m_glyphs;
};

// The characters of a UTF-16 run; a lone surrogate becomes U+FFFD.
std::u32string DecodeUtf16(std::u16string_view text);

}  // namespace platform
