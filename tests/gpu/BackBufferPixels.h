#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/RenderDevice.h"

namespace gpu_test {

// The back buffer's pixels, rows top-down, alpha left out; empty when it
// cannot be read.
inline std::vector<uint32_t> ReadBackBufferPixels(platform::RenderDevice& device) {
    std::vector<uint32_t> pixels;
    platform::Surface& back = device.GetBackBuffer();
    platform::LockedPixels locked;
    EXPECT_TRUE(back.Lock(nullptr, platform::LockAccess::ReadOnly, locked));
    if (locked.bits == nullptr) return pixels;
    for (int32_t y = 0; y < back.GetHeight(); ++y) {
        for (int32_t x = 0; x < back.GetWidth(); ++x) {
            uint32_t value = 0;
            std::memcpy(&value, locked.bits + y * locked.pitch + x * 4, 4);
            pixels.push_back(value & 0xFFFFFF);
        }
    }
    back.Unlock();
    return pixels;
}

}  // namespace gpu_test
