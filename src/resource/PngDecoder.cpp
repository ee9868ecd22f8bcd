#include "resource/PngDecoder.h"

#include <png.h>

#include <istream>
#include <streambuf>
#include <vector>

#include "platform/ImageCodec.h"

namespace {

constexpr size_t kSignatureSize = 8;
constexpr uint32_t kMaxSide = 65535;
// Deflate packs at most 1032 bytes into one, and a pixel takes at least one
// bit of the unpacked rows, so a file of n bytes holds at most this many
// pixels per byte.
constexpr uint64_t kMaxPixelsPerFileByte = 1032 * 8;

// A read-only stream buffer over bytes in memory, so that libpng reads the
// picture through an input stream.
class membuf : public std::streambuf {
public:
    membuf(const uint8_t* data, size_t size) {
        char* begin = const_cast<char*>(reinterpret_cast<const char*>(data));
        setg(begin, begin, begin + size);
    }
};

// libpng's read callback: the next `length` bytes of the stream, or a libpng
// error (which ends the decode) when the data ends first.
void ReadFromStream(png_structp png, png_bytep target, png_size_t length) {
    std::istream* stream = static_cast<std::istream*>(png_get_io_ptr(png));
    stream->read(reinterpret_cast<char*>(target), static_cast<std::streamsize>(length));
    if (static_cast<png_size_t>(stream->gcount()) != length) png_error(png, "the picture data ends early");
}

// Errors end the decode at its setjmp; neither errors nor warnings are printed.
[[noreturn]] void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

// Sets the transforms that turn every PNG into 8-bit red, green, blue, alpha.
void RequestRgba(png_structp png, png_infop info) {
    const png_byte colourType = png_get_color_type(png, info);
    const png_byte bitDepth = png_get_bit_depth(png, info);
    png_set_interlace_handling(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) png_set_tRNS_to_alpha(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_RGB ||
        colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_read_update_info(png, info);
}

// The decode proper. libpng's errors jump back to the setjmp here; every
// object with a destructor lives in the caller, so the jump skips none.
bool ReadRgba(png_structp png, png_infop info, size_t dataSize, std::vector<uint8_t>& rgba,
              std::vector<png_bytep>& rows, BitmapPixels& bitmap) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;

    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const uint64_t pixels = static_cast<uint64_t>(width) * height;
    if (pixels > platform::kMaxDecodedPixels) return false;
    // A header that claims more pixels than the file can hold would make a
    // short file allocate a huge picture before its data runs out.
    if (pixels > static_cast<uint64_t>(dataSize) * kMaxPixelsPerFileByte) return false;

    RequestRgba(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    if (rowBytes != static_cast<size_t>(width) * 4) return false;

    rgba.resize(rowBytes * height);
    rows.resize(height);
    for (size_t y = 0; y < height; ++y) rows[y] = rgba.data() + y * rowBytes;
    png_read_image(png, rows.data());

    bitmap.width = static_cast<int32_t>(width);
    bitmap.height = static_cast<int32_t>(height);
    return true;
}

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, BitmapPixels& bitmap) {
    bitmap = BitmapPixels{};
    if (data == nullptr || size < kSignatureSize || png_sig_cmp(data, 0, kSignatureSize) != 0) return false;

    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    png_infop endInfo = png_create_info_struct(png);
    if (info == nullptr || endInfo == nullptr) {
        png_destroy_read_struct(&png, &info, &endInfo);
        return false;
    }

    membuf buffer(data, size);
    std::istream stream(&buffer);
    png_set_read_fn(png, &stream, ReadFromStream);
    std::vector<uint8_t> rgba;
    std::vector<png_bytep> rows;
    const bool decoded = ReadRgba(png, info, size, rgba, rows, bitmap);
    png_destroy_read_struct(&png, &info, &endInfo);
    if (!decoded) {
        bitmap = BitmapPixels{};
        return false;
    }

    bitmap.pixels.resize(rgba.size() / 4);
    for (size_t i = 0; i < bitmap.pixels.size(); ++i) {
        const uint8_t* p = rgba.data() + i * 4;
        bitmap.pixels[i] = (static_cast<uint32_t>(p[3]) << 24) | (static_cast<uint32_t>(p[0]) << 16) |
                           (static_cast<uint32_t>(p[1]) << 8) | p[2];
    }
    return true;
}
