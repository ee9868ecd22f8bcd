#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/RenderDevice.h"
#include "platform/RenderStates.h"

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

// Stage 0 draws the texture times the vertex colour, alpha likewise; stage 1
// is off.
inline void UseTextureTimesDiffuse(platform::RenderDevice& device) {
    using namespace platform;
    device.SetTextureStageState(0, StageState::ColorOp, TextureOp::Modulate);
    device.SetTextureStageState(0, StageState::ColorArg1, TextureArg::Texture);
    device.SetTextureStageState(0, StageState::ColorArg2, TextureArg::Diffuse);
    device.SetTextureStageState(0, StageState::AlphaOp, TextureOp::Modulate);
    device.SetTextureStageState(0, StageState::AlphaArg1, TextureArg::Texture);
    device.SetTextureStageState(0, StageState::AlphaArg2, TextureArg::Diffuse);
    device.SetTextureStageState(1, StageState::ColorOp, TextureOp::Disable);
    device.SetTextureStageState(1, StageState::AlphaOp, TextureOp::Disable);
}

}  // namespace gpu_test
