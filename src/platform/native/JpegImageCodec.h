#pragma once

#include "platform/ImageCodec.h"

namespace platform {

// JPEG decoding and encoding through libjpeg(-turbo). Damaged data ends the decode through
// the library's error manager and gives false; a file cut short also fails
// instead of being padded with grey.
class JpegImageCodec final : public ImageCodec {
public:
    bool DecodeJpeg(const uint8_t* data, size_t size, DecodedImage& image) override;
    bool EncodeJpeg(int32_t width, int32_t height, const uint8_t* bgr, size_t rowPitch, int32_t quality,
                    std::vector<uint8_t>& out) override;
};

}  // namespace platform
