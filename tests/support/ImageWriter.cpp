/*
 * Builds picture files in memory for tests: Windows bitmaps, the scrambled bitmap container,
 * targas and PNGs. The first three are put together field by field in a platform::ByteWriter, so
 * the order of the writes is the file layout; PNG rows are converted here and encoded by libpng
 * into a plain vector. Pixel and index vectors come in top row first and must hold width * height
 * entries, because the loops index them without a check. The formats that store the bottom row
 * first walk the rows backwards.
 */
#include "support/ImageWriter.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>

#include "platform/ByteStream.h"

namespace testkit {

namespace {

// The 14-byte file header plus the 40-byte info header, so this is also the pixel offset of a
// bitmap without a palette.
constexpr uint32_t kHeadersSize = 54;
// The scrambled container's magic: a 12-byte text in code page 949.
const uint8_t kScrambledMagic[12] = {0xC3, 0xD1, 0xBE, 0xCB, 0xC0, 0xCC, 0xBB, 0xA1, 0xC5, 0xE4, 0xB4, 0xCF};
// The XOR is applied before the addition, so a reader has to subtract first and XOR afterwards.
constexpr uint32_t kScrambledSizeXor = 0x3E5A7C91u;
constexpr uint32_t kScrambledSizeAdd = 0x0B7D1F23u;

uint8_t Red(uint32_t pixel) { return static_cast<uint8_t>(pixel >> 16); }
uint8_t Green(uint32_t pixel) { return static_cast<uint8_t>(pixel >> 8); }
uint8_t Blue(uint32_t pixel) { return static_cast<uint8_t>(pixel); }
uint8_t Alpha(uint32_t pixel) { return static_cast<uint8_t>(pixel >> 24); }

// Index of a pixel in a row-by-row vector: At(2, 1, 4) is 1 * 4 + 2 = 6. The cast comes first so
// that the product is computed as size_t.
size_t At(int32_t x, int32_t y, int32_t width) { return static_cast<size_t>(y) * width + x; }

// Writes exactly kHeadersSize bytes. The file size at offset 2 is not known until the rows are
// out, so each caller patches it last. The height goes in as a positive number, which tells a
// reader that the bottom row comes first.
void WriteBmpHeaders(platform::ByteWriter& out, int32_t width, int32_t height, uint16_t bitCount,
                     uint32_t pixelOffset, uint32_t usedColours) {
    out.U8('B');
    out.U8('M');
    out.U32(0);  // file size, patched at the end
    out.U32(0);
    out.U32(pixelOffset);
    // The info header starts with its own size.
    out.U32(40);
    out.U32(static_cast<uint32_t>(width));
    out.U32(static_cast<uint32_t>(height));
    // Colour planes, which is 1 in a Windows bitmap.
    out.U16(1);
    out.U16(bitCount);
    out.Zeros(16);  // no compression, image size, resolution
    out.U32(usedColours);
    out.U32(0);
}

// Bitmap rows end on a 4-byte boundary. A row of 15 bytes gets 1 zero; for 16 bytes the inner
// result is 4, and the outer remainder turns it into 0.
void PadRow(platform::ByteWriter& out, size_t rowBytes) { out.Zeros((4 - rowBytes % 4) % 4); }

// One byte per pixel, last row first, each row padded. Both 8-bit writers use this after their
// palette.
void WriteIndexRows(platform::ByteWriter& out, int32_t width, int32_t height,
                    const std::vector<uint8_t>& indices) {
    for (int32_t y = height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < width; ++x) out.U8(indices[At(x, y, width)]);
        PadRow(out, static_cast<size_t>(width));
    }
}

// The 17 bytes shared by both scrambled forms. The selector is 0 for 24 bits and 1 for 8 bits with
// a palette.
void WriteScrambledStart(platform::ByteWriter& out, int32_t width, int32_t height, uint8_t depthSelector) {
    for (uint8_t byte : kScrambledMagic) out.U8(byte);
    out.U32(ScrambledSizeField(static_cast<uint32_t>(width), static_cast<uint32_t>(height)));
    out.U8(depthSelector);
}

// Targa stores the channels as blue, green, red; the alpha byte exists only at depth 32.
void WriteTgaPixel(platform::ByteWriter& out, uint32_t pixel, int depth) {
    out.U8(Blue(pixel));
    out.U8(Green(pixel));
    out.U8(Red(pixel));
    if (depth == 32) out.U8(Alpha(pixel));
}

// One row as run-length packets: runs of equal pixels, other pixels raw.
void WriteRunLengthRow(platform::ByteWriter& out, const uint32_t* row, int32_t width, int depth) {
    int32_t x = 0;
    while (x < width) {
        // A packet covers at most 128 pixels because its count is stored minus one in the low 7
        // bits. The row A A A B C becomes 0x82 A, then 0x01 B C.
        int32_t run = 1;
        while (x + run < width && run < 128 && row[x + run] == row[x]) ++run;
        if (run > 1) {
            out.U8(static_cast<uint8_t>(0x80 | (run - 1)));
            WriteTgaPixel(out, row[x], depth);
            x += run;
            continue;
        }
        int32_t raw = 1;
        // The raw packet takes the next pixel only if that pixel differs from its successor, so a
        // pair is left to start a run packet: A B B gives one raw A, then a run of two. The last
        // pixel has no successor and is always taken while the count allows.
        while (x + raw < width && raw < 128 && (x + raw + 1 >= width || row[x + raw] != row[x + raw + 1]))
            ++raw;
        out.U8(static_cast<uint8_t>(raw - 1));
        for (int32_t i = 0; i < raw; ++i) WriteTgaPixel(out, row[x + i], depth);
        x += raw;
    }
}

// libpng calls this for each piece of output; the io pointer is the vector that WritePng
// registers.
void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
    std::vector<uint8_t>* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}

// What the PNG header needs to know about a PngKind. The rows from PngRow must match it, since
// libpng reads them by this colour type and bit depth.
struct PngLayout {
    int colourType = PNG_COLOR_TYPE_RGBA;
    int bitDepth = 8;
    int interlace = PNG_INTERLACE_NONE;
};

PngLayout LayoutOf(PngKind kind) {
    switch (kind) {
        case PngKind::Rgba8:
            return {PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_NONE};
        case PngKind::Rgb8:
            return {PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE};
        case PngKind::Rgb16:
            return {PNG_COLOR_TYPE_RGB, 16, PNG_INTERLACE_NONE};
        case PngKind::Grey1:
            return {PNG_COLOR_TYPE_GRAY, 1, PNG_INTERLACE_NONE};
        case PngKind::GreyAlpha8:
            return {PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_INTERLACE_NONE};
        case PngKind::PaletteTrns8:
            return {PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE};
        case PngKind::Rgba8Interlaced:
            return {PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_ADAM7};
    }
    // Reached only by a value outside the enum; the defaults describe plain 8-bit RGBA, which is
    // also what PngRow's default case writes.
    return {};
}

// One stored row of the picture in the layout's form; `palette` collects the
// colours of a palette picture.
std::vector<uint8_t> PngRow(const uint32_t* row, int32_t width, PngKind kind,
                            std::vector<uint32_t>& palette) {
    std::vector<uint8_t> bytes;
    if (kind == PngKind::Grey1) {
        // Eight pixels share a byte, rounded up: a width of 10 takes 2 bytes. Starting from zero
        // leaves the unused bits clear.
        bytes.assign((static_cast<size_t>(width) + 7) / 8, 0);
        for (int32_t x = 0; x < width; ++x) {
            // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
            if (Red(row[x]) >= 128) bytes[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
        return bytes;
    }
    for (int32_t x = 0; x < width; ++x) {
        const uint32_t pixel = row[x];
        switch (kind) {
            case PngKind::Rgb16:
                // Writing the byte twice stretches 8 bits to 16, so 0xFF becomes 0xFFFF and 0x80
                // becomes 0x8080. With equal halves the byte order makes no difference.
                for (uint8_t channel : {Red(pixel), Green(pixel), Blue(pixel)}) {
                    bytes.push_back(channel);
                    bytes.push_back(channel);
                }
                break;
            case PngKind::GreyAlpha8:
                bytes.push_back(Red(pixel));
                bytes.push_back(Alpha(pixel));
                break;
            case PngKind::PaletteTrns8: {
                // The search compares the alpha too, so one colour with two alphas gets two
                // entries. The palette is shared by all rows, and entries are only appended, so
                // indices already written stay valid. A picture may have at most 256 different
                // pixels, as the index is one byte.
                auto found = std::find(palette.begin(), palette.end(), pixel);
                if (found == palette.end()) found = palette.insert(palette.end(), pixel);
                bytes.push_back(static_cast<uint8_t>(found - palette.begin()));
                break;
            }
            case PngKind::Rgb8:
                bytes.insert(bytes.end(), {Red(pixel), Green(pixel), Blue(pixel)});
                break;
            // Both RGBA kinds, interlaced or not, supply full rows; libpng splits them into
            // passes.
            default:
                bytes.insert(bytes.end(), {Red(pixel), Green(pixel), Blue(pixel), Alpha(pixel)});
                break;
        }
    }
    return bytes;
}

// The palette of a palette picture in libpng's form: colours and their alphas.
struct PngPalette {
    // Parallel lists: alphas[i] belongs to colours[i].
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
};

// The libpng calls; errors jump back here. Objects with destructors live in
// the caller.
bool EncodePng(png_structp png, png_infop info, int32_t width, int32_t height, const PngLayout& layout,
               PngPalette& palette, std::vector<png_bytep>& rows) {
    // libpng reports an error by jumping back here, where setjmp then returns non-zero. It has to
    // come before the other libpng calls in this function, or an error in them would have no place
    // to return to.
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 layout.bitDepth, layout.colourType, layout.interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Both palette chunks must be set before png_write_info, which writes them out ahead of the
    // image data.
    if (layout.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette.colours.data(), static_cast<int>(palette.colours.size()));
        png_set_tRNS(png, info, palette.alphas.data(), static_cast<int>(palette.alphas.size()), nullptr);
    }
    png_write_info(png, info);
    // Takes full rows for interlaced pictures too and makes the Adam7 passes itself.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::vector<uint8_t> WriteBmp24(int32_t width, int32_t height, const std::vector<uint32_t>& pixels) {
    platform::ByteWriter out;
    // There is no palette, so the pixels follow the headers directly. A 2 x 1 picture takes 54 + 6
    // + 2 padding bytes, 62 in all.
    WriteBmpHeaders(out, width, height, 24, kHeadersSize, 0);
    for (int32_t y = height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t pixel = pixels[At(x, y, width)];
            out.U8(Blue(pixel));
            out.U8(Green(pixel));
            out.U8(Red(pixel));
        }
        PadRow(out, static_cast<size_t>(width) * 3);
    }
    // Offset 2 is the size field, just after the letters B and M.
    out.PatchU32(2, static_cast<uint32_t>(out.Size()));
    return out.Bytes();
}

std::vector<uint8_t> WriteBmp8(int32_t width, int32_t height, const std::vector<uint32_t>& palette,
                               const std::vector<uint8_t>& indices, uint32_t usedColoursField) {
    std::vector<uint32_t> stored = palette;
    // A field of 0 makes a reader expect 256 entries, so the stored table must really have that
    // many or the pixel offset would not fit.
    if (usedColoursField == 0) stored.resize(256, 0);
    // Four bytes per entry: two colours start the pixels at 54 + 8 = 62, a full table at 54 + 1024
    // = 1078.
    const uint32_t pixelOffset = kHeadersSize + static_cast<uint32_t>(stored.size()) * 4;
    platform::ByteWriter out;
    WriteBmpHeaders(out, width, height, 8, pixelOffset, usedColoursField);
    for (uint32_t colour : stored) {
        out.U8(Blue(colour));
        out.U8(Green(colour));
        out.U8(Red(colour));
        out.U8(0);
    }
    WriteIndexRows(out, width, height, indices);
    out.PatchU32(2, static_cast<uint32_t>(out.Size()));
    return out.Bytes();
}

// Packs the width into the upper 16 bits and the height plus one into the lower 16, then scrambles
// the result. For 4 x 2 the packed value is 0x00040003, the XOR gives 0x3E5E7C92 and the sum is
// 0x49DB9BB5. The arithmetic is unsigned, so an overflowing sum just wraps.
uint32_t ScrambledSizeField(uint32_t width, uint32_t height) {
    return (((width << 16) | ((height + 1) & 0xFFFF)) ^ kScrambledSizeXor) + kScrambledSizeAdd;
}

std::vector<uint8_t> WriteScrambledBmp24(int32_t width, int32_t height, const std::vector<uint32_t>& pixels) {
    platform::ByteWriter out;
    WriteScrambledStart(out, width, height, 0);
    // The red and blue bytes of the whole picture come first, then all the greens. Unlike the
    // Windows bitmap, rows stay top first and have no padding.
    for (uint32_t pixel : pixels) {
        out.U8(Red(pixel));
        out.U8(Blue(pixel));
    }
    for (uint32_t pixel : pixels) out.U8(Green(pixel));
    return out.Bytes();
}

std::vector<uint8_t> WriteScrambledBmp8(int32_t width, int32_t height, const std::vector<uint32_t>& palette,
                                        const std::vector<uint8_t>& indices) {
    platform::ByteWriter out;
    WriteScrambledStart(out, width, height, 1);
    std::vector<uint32_t> stored = palette;
    if (stored.empty()) stored.resize(256, 0);
    // A full palette is also written as count 0; other sizes are written as they are.
    out.U32(palette.size() == 256 ? 0 : static_cast<uint32_t>(palette.size()));
    for (uint32_t colour : stored) {  // plane A: blue and red
        out.U8(Blue(colour));
        out.U8(Red(colour));
    }
    for (uint32_t colour : stored) {  // plane B: green and the unused byte
        out.U8(Green(colour));
        out.U8(0);
    }
    // The indices keep the Windows layout, bottom row first and padded, unlike the 24-bit form.
    WriteIndexRows(out, width, height, indices);
    return out.Bytes();
}

std::vector<uint8_t> WriteTga(int32_t width, int32_t height, const std::vector<uint32_t>& pixels, int depth,
                              bool runLength) {
    platform::ByteWriter out;
    const uint8_t identification[] = {'t', 'e', 's', 't'};
    // Length of the text that follows the 18-byte header; a reader skips that many bytes to reach
    // the pixels.
    out.U8(sizeof identification);
    out.U8(0);                   // no colour map
    out.U8(runLength ? 10 : 2);  // image type
    out.Zeros(9);                // colour map description, origin
    out.U16(static_cast<uint16_t>(width));
    out.U16(static_cast<uint16_t>(height));
    out.U8(static_cast<uint8_t>(depth));
    // The low bits give the alpha depth. The origin bits stay clear, which means the bottom row
    // comes first, as the loop below writes it.
    out.U8(depth == 32 ? 8 : 0);  // descriptor: alpha bits
    for (uint8_t byte : identification) out.U8(byte);
    for (int32_t y = height - 1; y >= 0; --y) {
        const uint32_t* row = pixels.data() + At(0, y, width);
        if (runLength) {
            WriteRunLengthRow(out, row, width, depth);
        } else {
            for (int32_t x = 0; x < width; ++x) WriteTgaPixel(out, row[x], depth);
        }
    }
    return out.Bytes();
}

std::vector<uint8_t> WritePng(int32_t width, int32_t height, const std::vector<uint32_t>& pixels,
                              PngKind kind) {
    const PngLayout layout = LayoutOf(kind);
    // PngRow fills this while the rows are converted, so the libpng palette can be built only
    // after the last row.
    std::vector<uint32_t> palette;
    std::vector<std::vector<uint8_t>> storedRows;
    for (int32_t y = 0; y < height; ++y)
        storedRows.push_back(PngRow(&pixels[At(0, y, width)], width, kind, palette));
    // Pointers into storedRows, taken once it is complete; it must stay unchanged until EncodePng
    // returns.
    std::vector<png_bytep> rows;
    for (std::vector<uint8_t>& row : storedRows) rows.push_back(row.data());
    PngPalette pngPalette;
    for (uint32_t colour : palette) {
        pngPalette.colours.push_back({Red(colour), Green(colour), Blue(colour)});
        pngPalette.alphas.push_back(Alpha(colour));
    }

    std::vector<uint8_t> bytes;
    // No error handlers are given, so libpng uses its default one, which jumps to the setjmp in
    // EncodePng.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, AppendToVector, nullptr);
    const bool written = EncodePng(png, info, width, height, layout, pngPalette, rows);
    // Runs after success and failure alike, since EncodePng returns normally in both cases.
    png_destroy_write_struct(&png, &info);
    // A failure marks the test as failed but does not stop it; the caller then gets whatever bytes
    // were written so far.
    EXPECT_TRUE(written) << "libpng could not write the test picture";
    return bytes;
}

}  // namespace testkit
