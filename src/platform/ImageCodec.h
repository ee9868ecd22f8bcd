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

    // Encodes width x height pixels of three bytes each (blue, green, red),
    // top row first, rows `rowPitch` bytes apart (at least width x 3), as a
    // JPEG file of `quality` (1..100) into `out`. False, leaving `out`
    // empty, for a size of 0, a picture larger than kMaxDecodedPixels, a
    // pitch shorter than a row or a failure of the encoder.
    virtual bool EncodeJpeg(int32_t width, int32_t height, const uint8_t* bgr, size_t rowPitch,
                            int32_t quality, std::vector<uint8_t>& out) = 0;
};

}  // namespace platform
