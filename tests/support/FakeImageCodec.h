#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ImageCodec.h"

namespace testkit {

// A JPEG codec for game-code tests: it hands back the picture the test set,
// whatever the bytes, and fails while none is set. It keeps the bytes of
// every call. Encoding keeps the picture and answers the bytes `encoded`.
class FakeImageCodec final : public platform::ImageCodec {
public:
    bool DecodeJpeg(const uint8_t* data, size_t size, platform::DecodedImage& image) override {
        inputs.emplace_back(data, data + size);
        if (!picture) {
            image = platform::DecodedImage{};
            return false;
        }
        image = *picture;
        return true;
    }

    // Keeps what it was asked to encode and answers `encoded` (empty: failure).
    bool EncodeJpeg(int32_t width, int32_t height, const uint8_t* bgr, size_t rowPitch, int32_t quality,
                    std::vector<uint8_t>& out) override {
        encodes.push_back(
            EncodeCall{width, height, rowPitch, quality,
                       std::vector<uint8_t>(bgr, bgr + rowPitch * static_cast<size_t>(height))});
        out = encoded;
        return !out.empty();
    }

    // Sets the picture from blue, green, red bytes, top row first.
    void SetPicture(int32_t width, int32_t height, std::vector<uint8_t> bgr) {
        picture = platform::DecodedImage{width, height, std::move(bgr)};
    }

    std::optional<platform::DecodedImage> picture;
    std::vector<std::vector<uint8_t>> inputs;

    struct EncodeCall {
        int32_t width = 0;
        int32_t height = 0;
        size_t rowPitch = 0;
        int32_t quality = 0;
        std::vector<uint8_t> bgr;
    };
    std::vector<EncodeCall> encodes;
    std::vector<uint8_t> encoded{'J', 'P', 'G'};
};

}  // namespace testkit
