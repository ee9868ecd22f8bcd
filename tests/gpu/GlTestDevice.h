#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/PixelFormats.h"
#include "platform/RenderDevice.h"
#include "platform/RenderStates.h"
#include "platform/native/GlRenderDevice.h"
#include "platform/native/GlRenderDeviceFactory.h"

namespace gpu_test {

// A transformed-and-lit vertex with two pairs of texture coordinates, as the
// device reads them for VertexFormat::TLVertex2.
struct TlVertex {
    float x, y, z, rhw;
    uint32_t diffuse;
    uint32_t specular;
    float u0, v0, u1, v1;
};

// The two triangles of the quad from (x0, y0) to (x1, y1), the texture once
// over it, its depth running from `zLeft` at the left edge to `zRight` at
// the right.
inline std::vector<TlVertex> TwoTriangleQuad(float x0, float y0, float x1, float y1, float zLeft, float zRight,
                                             uint32_t diffuse) {
    const TlVertex a{x0, y0, zLeft, 1.0f, diffuse, 0xFFFFFFFF, 0, 0, 0, 0};
    const TlVertex b{x1, y0, zRight, 1.0f, diffuse, 0xFFFFFFFF, 1, 0, 1, 0};
    const TlVertex c{x0, y1, zLeft, 1.0f, diffuse, 0xFFFFFFFF, 0, 1, 0, 1};
    const TlVertex d{x1, y1, zRight, 1.0f, diffuse, 0xFFFFFFFF, 1, 1, 1, 1};
    return {a, b, c, b, d, c};
}

// A transformed-and-lit vertex with one pair of texture coordinates, as the
// device reads them for VertexFormat::TLVertex.
struct TlVertex1 {
    float x, y, z, rhw;
    uint32_t diffuse;
    uint32_t specular;
    float u0, v0;
};

// The triangles of the quad of corners (x0, y0)-(x1, y1) at depth `z`, uv
// 0..1; `clockwise` as seen on the screen.
inline std::vector<TlVertex1> OneUvQuad(float x0, float y0, float x1, float y1, float z, uint32_t diffuse,
                                        bool clockwise = true) {
    const TlVertex1 a{x0, y0, z, 1.0f, diffuse, 0xFFFFFFFF, 0, 0};
    const TlVertex1 b{x1, y0, z, 1.0f, diffuse, 0xFFFFFFFF, 1, 0};
    const TlVertex1 c{x0, y1, z, 1.0f, diffuse, 0xFFFFFFFF, 0, 1};
    const TlVertex1 d{x1, y1, z, 1.0f, diffuse, 0xFFFFFFFF, 1, 1};
    if (clockwise) return {a, b, c, b, d, c};
    return {a, c, b, b, c, d};
}

// Draws `vertices` as a triangle list.
inline bool DrawTriangles(platform::RenderDevice& device, const std::vector<TlVertex1>& vertices) {
    return device.DrawPrimitive(platform::PrimitiveType::TriangleList, platform::VertexFormat::TLVertex,
                                vertices.data(), static_cast<int32_t>(vertices.size()));
}

// Writes a block of one colour into the back buffer with the CPU.
inline void WriteBlock(platform::RenderDevice& device, const platform::SurfaceRect& rect, uint32_t colour) {
    platform::Surface& back = device.GetBackBuffer();
    platform::LockedPixels locked;
    ASSERT_TRUE(back.Lock(&rect, platform::LockAccess::WriteOnly, locked));
    for (int32_t y = 0; y < rect.Height(); ++y) {
        for (int32_t x = 0; x < rect.Width(); ++x)
            std::memcpy(locked.bits + y * locked.pitch + x * 4, &colour, 4);
    }
    back.Unlock();
}

// Opens the GL device of `factory`, `width` x `height`, with a stencil part
// when asked.
inline platform::DeviceOpenResult OpenGlDevice(platform::GlRenderDeviceFactory& factory, int32_t width,
                                               int32_t height, bool stencil) {
    platform::DeviceOpenRequest request;
    request.width = width;
    request.height = height;
    request.stencil = stencil;
    return factory.Open(request);
}

// Opens the GL device on SDL's offscreen video (unless the environment names
// another driver), `width` x `height`, with a stencil part when asked.
inline platform::DeviceOpenResult OpenOffscreenGlDevice(int32_t width, int32_t height, bool stencil = false) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::GlRenderDeviceFactory factory;
    return OpenGlDevice(factory, width, height, stencil);
}

// Opens the offscreen GL device, `width` x `height`, into `device`, with `gl`
// the same device as the GL device, for its switches; a failure tells why.
inline ::testing::AssertionResult OpenOffscreenGlDevice(int32_t width, int32_t height,
                                                        std::unique_ptr<platform::RenderDevice>& device,
                                                        platform::GlRenderDevice*& gl) {
    platform::DeviceOpenResult result = OpenOffscreenGlDevice(width, height);
    if (result.error != platform::DeviceOpenError::None) return ::testing::AssertionFailure() << result.message;
    device = std::move(result.device);
    gl = dynamic_cast<platform::GlRenderDevice*>(device.get());
    if (gl == nullptr) return ::testing::AssertionFailure() << "the device opened is not the GL device";
    return ::testing::AssertionSuccess();
}

// Opens the GL device drawing into `window`, `width` x `height`, with a
// stencil part when asked.
inline platform::DeviceOpenResult OpenWindowGlDevice(platform::SdlWindow& window, int32_t width, int32_t height,
                                                     bool stencil = false) {
    platform::GlRenderDeviceFactory factory(&window);
    return OpenGlDevice(factory, width, height, stencil);
}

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

// A texture of `format` whose texels are the ARGB values `texel(x, y)`;
// null when it cannot be made or filled.
template <typename Texel>
std::unique_ptr<platform::Surface> MakeFilledTexture(platform::RenderDevice& device, int32_t width,
                                                     int32_t height, Texel texel,
                                                     const platform::PixelFormat& format = platform::kFormatArgb8888) {
    using namespace platform;
    TextureDesc desc;
    desc.width = width;
    desc.height = height;
    desc.format = format;
    std::unique_ptr<Surface> texture = device.CreateTexture(desc);
    if (texture == nullptr) return nullptr;
    LockedPixels locked;
    if (!texture->Lock(nullptr, LockAccess::WriteOnly, locked)) return nullptr;
    const int32_t bytes = BytesPerPixel(format);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t value = ArgbToPixel(format, texel(x, y));
            std::memcpy(locked.bits + y * locked.pitch + x * bytes, &value, static_cast<size_t>(bytes));
        }
    }
    texture->Unlock();
    return texture;
}

// Draws a frame with one of the GL device's cuts switched off (`setCut`, e.g.
// GlRenderDevice::SetHidesCoveredDraws), then twice with it on, the cut's
// buffers being reused from one frame to the next: each frame with the cut
// shows the same `pixels` pixels as the frame without, in `draws` GL draws.
inline void ExpectCutKeepsPicture(platform::GlRenderDevice& gl, void (platform::GlRenderDevice::*setCut)(bool),
                                  const std::function<void()>& drawFrame, uint64_t draws, size_t pixels) {
    (gl.*setCut)(false);
    drawFrame();
    const std::vector<uint32_t> expected = ReadBackBufferPixels(gl);
    ASSERT_EQ(expected.size(), pixels);

    (gl.*setCut)(true);
    for (int32_t run = 0; run < 2; ++run) {
        const uint64_t drawsBefore = gl.GetCallCounts().draws;
        drawFrame();
        EXPECT_EQ(gl.GetCallCounts().draws - drawsBefore, draws) << "frame " << run;
        EXPECT_EQ(ReadBackBufferPixels(gl), expected) << "frame " << run;
    }
}

// Clears the back buffer to opaque black at the far depth, begins a scene and
// sets the states the tests' ground is drawn with: depth tested (less or
// equal) and written, no blending, `ground` point-sampled on stage 0.
inline ::testing::AssertionResult BeginGroundScene(platform::RenderDevice& device,
                                                   platform::Surface& ground) {
    using namespace platform;
    if (!device.Clear(nullptr, ClearFlags::Target | ClearFlags::ZBuffer, 0xFF000000, 1.0f, 0))
        return ::testing::AssertionFailure() << "the clear failed";
    if (!device.BeginScene()) return ::testing::AssertionFailure() << "the scene did not begin";
    device.SetRenderState(RenderState::ZEnable, 1);
    device.SetRenderState(RenderState::ZWriteEnable, 1);
    device.SetRenderState(RenderState::ZFunc, Compare::LessEqual);
    device.SetRenderState(RenderState::AlphaBlendEnable, 0);
    device.SetTextureStageState(0, StageState::MagFilter, TextureFilter::Point);
    device.SetTexture(0, &ground);
    return ::testing::AssertionSuccess();
}

// Sets the states the tests' figures are drawn with, as sprites are:
// blended by their alpha, and alpha-tested so that clear texels leave the
// target and its depth alone.
inline void UseSpriteBlending(platform::RenderDevice& device) {
    using namespace platform;
    device.SetRenderState(RenderState::AlphaBlendEnable, 1);
    device.SetRenderState(RenderState::SrcBlend, Blend::SrcAlpha);
    device.SetRenderState(RenderState::DestBlend, Blend::InvSrcAlpha);
    device.SetRenderState(RenderState::AlphaTestEnable, 1);
    device.SetRenderState(RenderState::AlphaFunc, Compare::GreaterEqual);
    device.SetRenderState(RenderState::AlphaRef, 1);
}

// The first pixel of two pictures `width` pixels wide that differs, or an
// empty string when they are the same.
inline std::string FirstPixelDifference(const std::vector<uint32_t>& actual,
                                        const std::vector<uint32_t>& expected, int32_t width) {
    const auto rowLength = static_cast<size_t>(width);
    for (size_t i = 0; i < actual.size() && i < expected.size(); ++i) {
        if (actual[i] == expected[i]) continue;
        char text[96];
        std::snprintf(text, sizeof(text), "pixel (%zu, %zu): %06x, expected %06x", i % rowLength,
                      i / rowLength, actual[i], expected[i]);
        return text;
    }
    return actual.size() == expected.size() ? "" : "sizes differ";
}

}  // namespace gpu_test
