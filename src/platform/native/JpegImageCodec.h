#pragma once

#include "platform/ImageCodec.h"

namespace platform {

// JPEG decoding through libjpeg(-turbo). Damaged data ends the decode through
// the library's error manager and gives false; a file cut short also fails
// instead of being padded with grey.
class JpegImageCodec final : public ImageCodec {
public:
    bool DecodeJpeg(const uint8_t* data, size_t size, DecodedImage& image) override;
};

}  // namespace platform
