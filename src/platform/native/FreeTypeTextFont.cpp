/*
 * Turns a list of font sources into one font that measures and draws UTF-16 text. Create opens the
 * faces, works out the metrics from the first one that opened and gives the resulting pixel size
 * to them all. Text is decoded into characters, and GetGlyph finds a face for each, renders the
 * glyph once and keeps it in m_glyphs. Measuring and drawing read the same stored advances, so
 * their widths agree. Metrics and glyph lookup need at least one open face, which Create checks
 * before it uses either.
 */
#include "platform/native/FreeTypeTextFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// The em height used when a font asks for height 0.
constexpr int32_t kDefaultEmHeight = 12;
// Heights beyond this are cut to it, so that a wild request cannot ask for
// glyph bitmaps of gigabytes.
constexpr int32_t kMaxHeight = 1024;
// The slant of a synthetic italic, as a 16.16 shear (about 12 degrees).
constexpr FT_Fixed kItalicShear = 0x0366A;

constexpr char32_t kReplacementCharacter = 0xFFFD;

// a * b / c rounded to the nearest integer; c > 0.
int32_t ScaleRounded(int64_t a, int64_t b, int64_t c) {
    // Division truncates towards zero, so a negative product is rounded by its magnitude: 7 / 2
    // gives 4 and -7 / 2 gives -4.
    const int64_t product = a * b;
    const int64_t rounded = product >= 0 ? (product + c / 2) / c : -((-product + c / 2) / c);
    return static_cast<int32_t>(rounded);
}

// The value is in 64ths of a pixel; adding 32 before the shift rounds to the nearest pixel, so 95
// gives 1 and 96 gives 2.
int32_t RoundFrom26Dot6(FT_Pos value) { return static_cast<int32_t>((value + 32) >> 6); }

bool FaceIsBold(FT_Face face) {
    if ((face->style_flags & FT_STYLE_FLAG_BOLD) != 0) return true;
    // Without the style flag, the weight class of the OS/2 table decides. FreeType marks a missing
    // table with version 0xFFFF, and its fields mean nothing then.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    return os2 != nullptr && os2->version != 0xFFFF && os2->usWeightClass >= 600;
}

bool FaceIsItalic(FT_Face face) { return (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0; }

// The ink of one pixel of a rendered FreeType bitmap; rows counted from the
// top whatever the sign of the pitch.
bool BitmapInk(const FT_Bitmap& bitmap, uint32_t column, uint32_t row) {
    const uint32_t pitch = static_cast<uint32_t>(bitmap.pitch >= 0 ? bitmap.pitch : -bitmap.pitch);
    // A negative pitch means the lowest row is stored first: of three rows, row 0 from the top is
    // stored row 2.
    const uint32_t storedRow = bitmap.pitch >= 0 ? row : bitmap.rows - 1 - row;
    const unsigned char* line = bitmap.buffer + static_cast<size_t>(storedRow) * pitch;
    switch (bitmap.pixel_mode) {
        case FT_PIXEL_MODE_MONO:
            // Eight pixels share a byte, the leftmost in the highest bit: column 10 is byte 1 with
            // mask 0x20.
            return (line[column / 8] & (0x80 >> (column % 8))) != 0;
        case FT_PIXEL_MODE_GRAY:
            return line[column] >= 128;
        case FT_PIXEL_MODE_BGRA:
            // The fourth byte of a BGRA pixel is its alpha, which counts as ink from half coverage
            // up, like a grey value.
            return line[column * 4 + 3] >= 128;
        default:
            return false;
    }
}

// The rows and columns of a rendered bitmap that hold ink; first > last when
// there is none.
struct InkBox {
    uint32_t firstColumn;
    uint32_t lastColumn;
    uint32_t firstRow;
    uint32_t lastRow;
};

InkBox FindInkBox(const FT_Bitmap& bitmap) {
    InkBox box = {bitmap.width, 0, bitmap.rows, 0};
    for (uint32_t row = 0; row < bitmap.rows; ++row) {
        for (uint32_t column = 0; column < bitmap.width; ++column) {
            if (!BitmapInk(bitmap, column, row)) continue;
            box.firstColumn = std::min(box.firstColumn, column);
            box.lastColumn = std::max(box.lastColumn, column);
            box.firstRow = std::min(box.firstRow, row);
            box.lastRow = std::max(box.lastRow, row);
        }
    }
    return box;
}

}  // namespace

std::u32string DecodeUtf16(std::u16string_view text) {
    std::u32string characters;
    characters.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        // The bounds check comes first, so a high surrogate at the end of the text falls through
        // to the replacement branch. A full pair such as 0xD83D 0xDE00 gives 0x10000 + 0xF400 +
        // 0x200 = 0x1F600, and the extra increment steps over its low half.
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            const char32_t next = text[i + 1];
            characters.push_back(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (next - 0xDC00));
            ++i;
        } else if (high || low) {
            characters.push_back(kReplacementCharacter);
        } else {
            characters.push_back(unit);
        }
    }
    return characters;
}

FreeTypeTextFont::FreeTypeTextFont(std::shared_ptr<FT_LibraryRec_> library) : m_library(std::move(library)) {}

FreeTypeTextFont::~FreeTypeTextFont() {
    // The faces must be closed here, while m_library and the font bytes in m_faces are still held;
    // those members are released only after this body has run.
    for (Face& face : m_faces) FT_Done_Face(face.face);
}

std::unique_ptr<FreeTypeTextFont> FreeTypeTextFont::Create(std::shared_ptr<FT_LibraryRec_> library,
                                                           const std::vector<FontFaceSource>& sources,
                                                           const FontSpec& fontSpec) {
    if (library == nullptr) return nullptr;
    std::unique_ptr<FreeTypeTextFont> font(new FreeTypeTextFont(std::move(library)));
    // A source that fails is passed over, so the first one that opens becomes the primary face,
    // whatever its place in the list.
    for (const FontFaceSource& source : sources) font->OpenFace(source, fontSpec);
    if (font->m_faces.empty()) return nullptr;
    font->ComputeMetrics(fontSpec.height);
    // The size is known only after ComputeMetrics, which works in font units and needs no sized
    // face. RenderGlyph depends on this step. Width 0 tells FreeType to use the height for both
    // directions.
    for (const Face& face : font->m_faces) FT_Set_Pixel_Sizes(face.face, 0, font->m_pixelsPerEm);
    return font;
}

bool FreeTypeTextFont::OpenFace(const FontFaceSource& source, const FontSpec& fontSpec) {
    FT_Face face = nullptr;
    FT_Error error = 0;
    if (source.data != nullptr) {
        error = FT_New_Memory_Face(m_library.get(), source.data->data(),
                                   static_cast<FT_Long>(source.data->size()), source.index, &face);
    } else {
        error = FT_New_Face(m_library.get(), source.path.c_str(), source.index, &face);
    }
    if (error != 0) return false;
    // ComputeMetrics divides by units_per_EM, so a face with 0 there is turned away, as is one
    // that has only fixed-size bitmaps.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        return false;
    }
    Face opened;
    opened.face = face;
    // FreeType reads a memory face from the caller's bytes without copying them, so the bytes are
    // shared for as long as the face is open.
    opened.data = source.data;
    // Bold is imitated only when it was asked for and the face is not bold already; otherwise a
    // real bold face would be thickened twice.
    opened.syntheticBold = fontSpec.weight >= 600 && !FaceIsBold(face);
    opened.syntheticItalic = fontSpec.italic && !FaceIsItalic(face);
    m_faces.push_back(std::move(opened));
    return true;
}

// GDI's metrics of a TrueType font: the cell is the Windows ascent plus the
// Windows descent of the OS/2 table. A negative height asks for the em
// height, a positive one for the cell height.
void FreeTypeTextFont::ComputeMetrics(int32_t requestedHeight) {
    const Face& primary = m_faces.front();
    const FT_Face face = primary.face;
    const int64_t unitsPerEm = face->units_per_EM;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));

    // The face's own ascender and descender serve when the OS/2 table is missing or has an empty
    // cell. FreeType's descender is negative below the baseline, hence the sign change.
    int64_t cellAscent = face->ascender;
    int64_t cellDescent = -face->descender;
    if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        cellAscent = os2->usWinAscent;
        cellDescent = os2->usWinDescent;
    }
    // cellUnits is a divisor below and must be above zero.
    if (cellAscent + cellDescent <= 0) {
        cellAscent = unitsPerEm;
        cellDescent = 0;
    }
    const int64_t cellUnits = cellAscent + cellDescent;

    int32_t height = requestedHeight == 0 ? -kDefaultEmHeight : requestedHeight;
    // The clamp also makes the negation below valid for INT32_MIN, which becomes -1024.
    height = std::clamp(height, -kMaxHeight, kMaxHeight);
    // Take 1000 units per em, ascent 900 and descent 300. Height -12 gives 12 pixels per em,
    // ascent 10.8 rounded to 11 and descent 3.6 rounded to 4, a cell of 15. Height 12 gives 10
    // pixels per em, ascent 9 and descent 3, a cell of 12.
    if (height < 0) {
        m_pixelsPerEm = static_cast<uint32_t>(-height);
        m_metrics.ascent = ScaleRounded(cellAscent, m_pixelsPerEm, unitsPerEm);
        m_metrics.descent = ScaleRounded(cellDescent, m_pixelsPerEm, unitsPerEm);
    } else {
        m_pixelsPerEm = static_cast<uint32_t>(std::max(1, ScaleRounded(height, unitsPerEm, cellUnits)));
        m_metrics.ascent = ScaleRounded(cellAscent, height, cellUnits);
        // Taking the rest instead of rounding a second time keeps the cell at exactly the
        // requested height.
        m_metrics.descent = height - m_metrics.ascent;
    }
    m_metrics.height = m_metrics.ascent + m_metrics.descent;
    m_metrics.internalLeading = m_metrics.height - static_cast<int32_t>(m_pixelsPerEm);

    if (hhea != nullptr) {
        const int64_t lineGap = hhea->Line_Gap;
        const int64_t hheaCell = hhea->Ascender - hhea->Descender;
        // The line gap counts only as far as the Windows cell has not used it up already: gap 90
        // with cells of 1200 and 1150 units leaves 40. It never goes below zero.
        const int64_t gap = std::max<int64_t>(0, lineGap - (cellUnits - hheaCell));
        m_metrics.externalLeading = ScaleRounded(gap, m_pixelsPerEm, unitsPerEm);
    }

    const int32_t boldExtra = primary.syntheticBold ? 1 : 0;
    int64_t averageUnits = os2 != nullptr && os2->version != 0xFFFF ? os2->xAvgCharWidth : 0;
    // With no usable average in the OS/2 table, half the widest advance stands in.
    if (averageUnits <= 0) averageUnits = face->max_advance_width / 2;
    m_metrics.aveCharWidth = ScaleRounded(averageUnits, m_pixelsPerEm, unitsPerEm) + boldExtra;
    m_metrics.maxCharWidth = ScaleRounded(face->max_advance_width, m_pixelsPerEm, unitsPerEm) + boldExtra;
}

std::string FreeTypeTextFont::GetFamilyName() const {
    const char* family = m_faces.front().face->family_name;
    return family != nullptr ? family : "";
}

FreeTypeTextFont::Glyph FreeTypeTextFont::RenderGlyph(const Face& face, uint32_t glyphIndex) const {
    Glyph glyph;
    FT_Int32 flags = FT_LOAD_TARGET_MONO;
    // An embedded bitmap cannot be slanted, so a synthetic italic asks for the outline instead.
    if (face.syntheticItalic) flags |= FT_LOAD_NO_BITMAP;
    if (FT_Load_Glyph(face.face, glyphIndex, flags) != 0) return glyph;
    FT_GlyphSlot slot = face.face->glyph;
    if (face.syntheticItalic && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // The shear moves a point right by about 0.21 of its height above the baseline, so 10
        // pixels up shifts by about 2 while the baseline stays put. It has to come before
        // rendering.
        FT_Matrix shear = {0x10000, kItalicShear, 0, 0x10000};
        FT_Outline_Transform(&slot->outline, &shear);
    }
    // The load may already have delivered an embedded bitmap, which needs no rendering.
    const bool needsRendering = slot->format != FT_GLYPH_FORMAT_BITMAP;
    if (needsRendering && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return glyph;

    const FT_Bitmap& bitmap = slot->bitmap;
    // The advance is set only after loading and rendering succeeded; a glyph that failed keeps
    // advance 0 and takes no room in the line.
    glyph.advance = RoundFrom26Dot6(slot->advance.x) + (face.syntheticBold ? 1 : 0);
    // The glyph keeps only its black box: the rows and columns with ink.
    const InkBox box = FindInkBox(bitmap);
    const uint32_t firstColumn = box.firstColumn;
    const uint32_t lastColumn = box.lastColumn;
    const uint32_t firstRow = box.firstRow;
    const uint32_t lastRow = box.lastRow;
    if (firstRow > lastRow) return glyph;  // no ink (a space)

    // A synthetic bold repeats every ink pixel one pixel to the right.
    const int32_t boldExtra = face.syntheticBold ? 1 : 0;
    // Trimming moves the origin: with bitmap_left 1 and first ink column 2, left is 3; with
    // bitmap_top 9 and first ink row 1, top is 8.
    glyph.left = slot->bitmap_left + static_cast<int32_t>(firstColumn);
    glyph.top = slot->bitmap_top - static_cast<int32_t>(firstRow);
    glyph.width = static_cast<int32_t>(lastColumn - firstColumn + 1) + boldExtra;
    glyph.rows = static_cast<int32_t>(lastRow - firstRow + 1);
    glyph.ink.assign(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.rows), 0);
    for (uint32_t row = firstRow; row <= lastRow; ++row) {
        for (uint32_t column = firstColumn; column <= lastColumn; ++column) {
            if (!BitmapInk(bitmap, column, row)) continue;
            const size_t at = static_cast<size_t>(row - firstRow) * static_cast<size_t>(glyph.width) +
                              (column - firstColumn);
            glyph.ink[at] = 1;
            // The repeat stays in its row because width includes the extra column: ink columns 2
            // to 6 give width 6, and the last pixel at offset 4 repeats at 5.
            if (boldExtra != 0) glyph.ink[at + 1] = 1;
        }
    }
    return glyph;
}

// References into a std::map survive later insertions, so a returned glyph stays valid while the
// font lives. The call is const but fills the cache and FreeType's glyph slot without a lock, so
// threads sharing a font must take turns.
const FreeTypeTextFont::Glyph& FreeTypeTextFont::GetGlyph(char32_t character) const {
    const auto found = m_glyphs.find(character);
    if (found != m_glyphs.end()) return found->second;
    // The first face that has the character draws it; with none, the first
    // face's missing-glyph box.
    const Face* drawing = &m_faces.front();
    uint32_t glyphIndex = 0;
    for (const Face& face : m_faces) {
        // Index 0 means that the face lacks the character.
        const FT_UInt index = FT_Get_Char_Index(face.face, character);
        if (index != 0) {
            drawing = &face;
            glyphIndex = index;
            break;
        }
    }
    return m_glyphs.emplace(character, RenderGlyph(*drawing, glyphIndex)).first->second;
}

TextExtent FreeTypeTextFont::GetTextExtent(std::u16string_view text) const {
    int64_t width = 0;
    for (const char32_t character : DecodeUtf16(text)) width += GetGlyph(character).advance;
    TextExtent extent;
    // The sum is kept in 64 bits and cut to the range of the result. The height is the font's,
    // even for empty text.
    extent.cx = static_cast<int32_t>(std::clamp<int64_t>(width, INT32_MIN, INT32_MAX));
    extent.cy = m_metrics.height;
    return extent;
}

AbcWidths FreeTypeTextFont::GetCharAbcWidths(char32_t character) const {
    const Glyph& glyph = GetGlyph(character);
    AbcWidths widths;
    if (glyph.width == 0 || glyph.rows == 0) {
        widths.b = glyph.advance;
        return widths;
    }
    widths.a = glyph.left;
    widths.b = glyph.width;
    // The three widths add up to the advance: left 1, width 6 and advance 8 leave c = 1. A glyph
    // reaching past its advance gets a negative c.
    widths.c = glyph.advance - glyph.left - glyph.width;
    return widths;
}

void FreeTypeTextFont::DrawText(const TextTarget& target, int32_t x, int32_t y, std::u16string_view text,
                                uint32_t colour) const {
    // The pitch counts pixels, not bytes, since it is added to a uint32_t pointer below.
    if (target.pixels == nullptr || target.width <= 0 || target.height <= 0 || target.pitch < target.width) {
        return;
    }
    // COLORREF 0x00BBGGRR becomes the pixel 0x00RRGGBB.
    const uint32_t red = colour & 0xFF;
    const uint32_t green = (colour >> 8) & 0xFF;
    const uint32_t blue = (colour >> 16) & 0xFF;
    const uint32_t pixel = (red << 16) | (green << 8) | blue;

    // The caller's y is the top of the text cell, so the baseline lies one ascent below it.
    // Positions are 64-bit so that long runs far outside the target cannot overflow.
    const int64_t baseline = static_cast<int64_t>(y) + m_metrics.ascent;
    int64_t pen = x;
    for (const char32_t character : DecodeUtf16(text)) {
        const Glyph& glyph = GetGlyph(character);
        const int64_t left = pen + glyph.left;
        const int64_t top = baseline - glyph.top;
        for (int32_t row = 0; row < glyph.rows; ++row) {
            const int64_t targetY = top + row;
            if (targetY < 0 || targetY >= target.height) continue;
            uint32_t* line = target.pixels + targetY * target.pitch;
            for (int32_t column = 0; column < glyph.width; ++column) {
                const int64_t targetX = left + column;
                // Clipping is done pixel by pixel, so glyphs partly outside still show their
                // visible part. Pixels without ink are not written, and the background stays.
                if (targetX < 0 || targetX >= target.width) continue;
                if (glyph.ink[static_cast<size_t>(row) * static_cast<size_t>(glyph.width) + column] != 0) {
                    line[targetX] = pixel;
                }
            }
        }
        pen += glyph.advance;
    }
}

}  // namespace platform
