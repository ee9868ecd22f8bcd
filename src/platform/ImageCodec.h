#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// The most pixels a decoded picture may have (8192 x 8192). A picture whose
// header claims more is refused before anything is allocated, so that a few
// damaged header bytes cannot ask for gigabytes.
inline constexpr uint64_t kMaxDecodedPixels = 8192ull * 8192ull;

// A decoded picture: width x height pixels of three bytes each (blue, green,
// red), top row first, rows without padding.
struct DecodedImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> bgr;
};

// The picture codec of the system (JPEG).
class ImageCodec {
public:
    virtual ~ImageCodec() = default;

    // Decodes a whole JPEG file held in memory. False, leaving `image` empty,
    // for data that is not a complete, readable JPEG or that is larger than
    // kMaxDecodedPixels.
    virtual bool DecodeJpeg(const uint8_t* data, size_t size, DecodedImage& image) = 0;
};

}  // namespace platform
