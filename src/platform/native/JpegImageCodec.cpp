#include "platform/native/JpegImageCodec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdlib>

// jpeglib.h needs <cstdio> before it, and jerror.h needs jpeglib.h.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace platform {

namespace {

// libjpeg's error manager extended with the jump target of the running decode.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    bool dataEndedEarly = false;
};

// Called by the library on a fatal error: return to the decode's setjmp.
[[noreturn]] void OnFatalError(j_common_ptr info) {
    ErrorManager* errors = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(errors->jump, 1);
}

// Warnings and trace messages are not printed. The one warning that matters is
// the end of the data before the end of the picture: the library would fill
// the rest with grey, but a picture cut short is a failed decode for us.
void OnMessage(j_common_ptr info, int level) {
    ErrorManager* errors = reinterpret_cast<ErrorManager*>(info->err);
    if (level < 0 && errors->base.msg_code == JWRN_JPEG_EOF) errors->dataEndedEarly = true;
}

// The decode proper. Every object with a destructor lives in the caller, so
// that the jump back from the error manager skips no destructor.
bool Decode(jpeg_decompress_struct& info, ErrorManager& errors, const uint8_t* data, size_t size,
            DecodedImage& image) {
    if (setjmp(errors.jump) != 0) return false;

    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    const uint64_t pixels = static_cast<uint64_t>(info.image_width) * info.image_height;
    if (pixels == 0 || pixels > kMaxDecodedPixels) return false;

    info.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    if (info.output_components != 3) return false;

    const size_t stride = static_cast<size_t>(info.output_width) * 3;
    image.bgr.resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.bgr.data() + stride * info.output_scanline;
        if (jpeg_read_scanlines(&info, &row, 1) != 1) return false;
        if (errors.dataEndedEarly) return false;
    }
    jpeg_finish_decompress(&info);
    image.width = static_cast<int32_t>(info.output_width);
    image.height = static_cast<int32_t>(info.output_height);
    return !errors.dataEndedEarly;
}

// The encode proper, written like Decode: the jump back from the error
// manager must skip no destructor, so the output buffer is the library's own
// and is copied out by the caller.
bool Encode(jpeg_compress_struct& info, ErrorManager& errors, int32_t width, int32_t height,
            const uint8_t* bgr, size_t rowPitch, int32_t quality, unsigned char*& buffer,
            unsigned long& bufferSize) {
    if (setjmp(errors.jump) != 0) return false;

    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &bufferSize);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg does not write through the row pointer.
        JSAMPROW row = const_cast<uint8_t*>(bgr + rowPitch * info.next_scanline);
        if (jpeg_write_scanlines(&info, &row, 1) != 1) return false;
    }
    jpeg_finish_compress(&info);
    return true;
}

}  // namespace

bool JpegImageCodec::EncodeJpeg(int32_t width, int32_t height, const uint8_t* bgr, size_t rowPitch,
                                int32_t quality, std::vector<uint8_t>& out) {
    out.clear();
    if (bgr == nullptr || width <= 0 || height <= 0) return false;
    if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kMaxDecodedPixels) return false;
    if (rowPitch < static_cast<size_t>(width) * 3) return false;

    jpeg_compress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnFatalError;
    errors.base.emit_message = OnMessage;
    unsigned char* buffer = nullptr;
    unsigned long bufferSize = 0;

    const bool encoded =
        Encode(info, errors, width, height, bgr, rowPitch, std::clamp(quality, 1, 100), buffer, bufferSize);
    jpeg_destroy_compress(&info);
    if (encoded && buffer != nullptr) out.assign(buffer, buffer + bufferSize);
    std::free(buffer);
    return encoded && !out.empty();
}

bool JpegImageCodec::DecodeJpeg(const uint8_t* data, size_t size, DecodedImage& image) {
    image = DecodedImage{};
    if (data == nullptr || size == 0) return false;

    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnFatalError;
    errors.base.emit_message = OnMessage;

    const bool decoded = Decode(info, errors, data, size, image);
    jpeg_destroy_decompress(&info);
    if (!decoded) image = DecodedImage{};
    return decoded;
}

}  // namespace platform
