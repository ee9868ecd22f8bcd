#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ImageCodec.h"

namespace testkit {

// A JPEG codec for game-code tests: it hands back the picture the test set,
// whatever the bytes, and fails while none is set. It keeps the bytes of
// every call.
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

    // Sets the picture from blue, green, red bytes, top row first.
    void SetPicture(int32_t width, int32_t height, std::vector<uint8_t> bgr) {
        picture = platform::DecodedImage{width, height, std::move(bgr)};
    }

    std::optional<platform::DecodedImage> picture;
    std::vector<std::vector<uint8_t>> inputs;
};

}  // namespace testkit
