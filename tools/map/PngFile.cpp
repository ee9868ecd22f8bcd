/*
 * Writes packed pixels to disk as a PNG through libpng. WritePngFile checks the size, unpacks the
 * pixels into RGB bytes with a pointer per row, and opens the file; PngWriter then encodes into
 * it. The file counts as written only if both the encoding and the close succeed.
 */
#include "map/PngFile.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace {

// Owns the libpng write structures; the caller owns the file.
class PngWriter {
public:
    explicit PngWriter(std::FILE* file) : m_file(file) {
        // With null handlers libpng uses its own, which print the message to stderr and jump to
        // the setjmp point. Creation itself returns null on failure, which IsReady reports.
        m_png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        if (m_png != nullptr) m_info = png_create_info_struct(m_png);
    }
    ~PngWriter() { png_destroy_write_struct(&m_png, &m_info); }
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    bool IsReady() const { return m_png != nullptr && m_info != nullptr; }

    // libpng reports its failures by a long jump back here: nothing in this
    // function owns anything that needs a destructor.
    bool Write(int32_t width, int32_t height, std::vector<png_bytep>& rows) {
        // Returns 0 when first called and non-zero when libpng jumps back, so it must come before
        // the calls that can fail.
        if (setjmp(png_jmpbuf(m_png))) return false;
        png_init_io(m_png, m_file);
        png_set_IHDR(m_png, m_info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(m_png, m_info);
        png_write_image(m_png, rows.data());
        png_write_end(m_png, nullptr);
        return true;
    }

private:
    std::FILE* m_file;
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
};

}  // namespace

bool WritePngFile(const std::string& path, int32_t width, int32_t height, const std::vector<uint32_t>& pixels,
                  std::string& error) {
    // The signs are tested first because a negative size cast to size_t would become a huge
    // number.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        error = "no picture to write";
        return false;
    }
    std::vector<png_byte> bytes;
    bytes.reserve(pixels.size() * 3);
    for (const uint32_t pixel : pixels) {
        // 0x00FF8040 becomes the bytes FF, 80, 40; the casts drop the higher bits.
        bytes.push_back(static_cast<png_byte>(pixel >> 16));
        bytes.push_back(static_cast<png_byte>(pixel >> 8));
        bytes.push_back(static_cast<png_byte>(pixel));
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    // With a width of 4, row 2 starts at byte 24. The pointers hold because bytes no longer grows.
    for (size_t y = 0; y < rows.size(); ++y) rows[y] = bytes.data() + y * static_cast<size_t>(width) * 3;

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot create " + path;
        return false;
    }
    bool written = false;
    {
        // The inner block destroys the writer while its file is still open.
        PngWriter writer(file);
        written = writer.IsReady() && writer.Write(width, height, rows);
    }
    // Closing flushes the last bytes: a full disk shows up only here.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "cannot write the PNG data to " + path;
        // Leaves no truncated picture behind.
        std::remove(path.c_str());
        return false;
    }
    return true;
}
