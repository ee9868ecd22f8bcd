#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gpu/GlTestDevice.h"
#include "platform/PixelFormats.h"
#include "platform/native/GlRenderDevice.h"
#include "support/PngImage.h"

namespace {

using namespace platform;

constexpr int32_t kSize = 64;

using Vertex = gpu_test::TlVertex;

std::string DataPath(const std::string& name) {
    std::string path = __FILE__;
    return path.substr(0, path.find_last_of('/')) + "/data/" + name;
}

int32_t ChannelOf(uint32_t pixel, int shift) { return static_cast<int32_t>((pixel >> shift) & 0xFF); }

void ExpectColourNear(uint32_t actual, uint32_t expected, int32_t tolerance, const char* what) {
    for (int shift = 0; shift < 24; shift += 8) {
        EXPECT_NEAR(ChannelOf(actual, shift), ChannelOf(expected, shift), tolerance)
            << what << ": got " << std::hex << actual << ", expected " << expected;
    }
}

class GlRenderDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeviceOpenResult result = gpu_test::OpenOffscreenGlDevice(kSize, kSize);
        ASSERT_EQ(result.error, DeviceOpenError::None) << result.message;
        device = std::move(result.device);
        device->SetRenderState(RenderState::ZEnable, 0);
        device->SetRenderState(RenderState::CullMode, Cull::None);
        gpu_test::UseTextureTimesDiffuse(*device);
        ASSERT_TRUE(device->Clear(nullptr, ClearFlags::Target | ClearFlags::ZBuffer, 0xFF000000, 1.0f, 0));
    }

    // A texture of `format` filled from ARGB values (rows top-down).
    std::unique_ptr<Surface> MakeTexture(const PixelFormat& format, int32_t w, int32_t h,
                                         const std::vector<uint32_t>& argb, bool renderTarget = false) {
        TextureDesc desc;
        desc.width = w;
        desc.height = h;
        desc.format = format;
        desc.renderTarget = renderTarget;
        std::unique_ptr<Surface> texture = device->CreateTexture(desc);
        if (texture == nullptr) return nullptr;
        LockedPixels locked;
        if (!texture->Lock(nullptr, LockAccess::WriteOnly, locked)) return nullptr;
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                const uint32_t value = ArgbToPixel(format, argb[static_cast<size_t>(y * w + x)]);
                uint8_t* at = locked.bits + y * locked.pitch + x * BytesPerPixel(format);
                std::memcpy(at, &value, static_cast<size_t>(BytesPerPixel(format)));
            }
        }
        texture->Unlock();
        return texture;
    }

    // A quad of two triangles covering (x0, y0)-(x1, y1), uv 0..1 on both sets.
    static std::vector<Vertex> Quad(float x0, float y0, float x1, float y1, uint32_t diffuse,
                                    uint32_t specular = 0xFFFFFFFF) {
        const Vertex a{x0, y0, 0.5f, 1.0f, diffuse, specular, 0, 0, 0, 0};
        const Vertex b{x1, y0, 0.5f, 1.0f, diffuse, specular, 1, 0, 1, 0};
        const Vertex c{x0, y1, 0.5f, 1.0f, diffuse, specular, 0, 1, 0, 1};
        const Vertex d{x1, y1, 0.5f, 1.0f, diffuse, specular, 1, 1, 1, 1};
        return {a, b, c, b, d, c};
    }

    bool DrawQuad(const std::vector<Vertex>& vertices, uint32_t format = VertexFormat::TLVertex2) {
        if (format == VertexFormat::TLVertex2) {
            return device->DrawPrimitive(PrimitiveType::TriangleList, format, vertices.data(),
                                         static_cast<int32_t>(vertices.size()));
        }
        std::vector<uint8_t> packed;
        for (const Vertex& v : vertices) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(&v);
            packed.insert(packed.end(), bytes, bytes + 32);
        }
        return device->DrawPrimitive(PrimitiveType::TriangleList, format, packed.data(),
                                     static_cast<int32_t>(vertices.size()));
    }

    testkit::RgbaImage ReadBackBuffer() {
        testkit::RgbaImage image;
        Surface& back = device->GetBackBuffer();
        LockedPixels locked;
        EXPECT_TRUE(back.Lock(nullptr, LockAccess::ReadOnly, locked));
        image.width = back.GetWidth();
        image.height = back.GetHeight();
        for (int32_t y = 0; y < image.height; ++y) {
            for (int32_t x = 0; x < image.width; ++x) {
                uint32_t value = 0;
                std::memcpy(&value, locked.bits + y * locked.pitch + x * 4, 4);
                image.pixels.push_back(value | 0xFF000000);
            }
        }
        back.Unlock();
        return image;
    }

    std::unique_ptr<RenderDevice> device;
};

// A 2 x 2 texture with four distinct colours, drawn 1:1 as 32 x 32 blocks by point sampling.
class TextureFormatTest : public GlRenderDeviceTest, public ::testing::WithParamInterface<int> {};

TEST_P(TextureFormatTest, TexturedQuadShowsEveryTexel) {
    const PixelFormat formats[] = {kFormatArgb1555, kFormatArgb4444, kFormatArgb8888};
    const PixelFormat format = formats[GetParam()];
    const std::vector<uint32_t> texels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    auto texture = MakeTexture(format, 2, 2, texels);
    ASSERT_NE(texture, nullptr);
    device->SetTexture(0, texture.get());
    ASSERT_TRUE(DrawQuad(Quad(0, 0, kSize, kSize, 0xFFFFFFFF), VertexFormat::TLVertex));
    const testkit::RgbaImage image = ReadBackBuffer();
    ExpectColourNear(image.At(5, 5), 0xFFFF0000, 0, "top left");
    ExpectColourNear(image.At(40, 5), 0xFF00FF00, 0, "top right");
    ExpectColourNear(image.At(5, 40), 0xFF0000FF, 0, "bottom left");
    ExpectColourNear(image.At(63, 63), 0xFFFFFFFF, 0, "bottom right corner");
    EXPECT_EQ(testkit::MatchPng(image, DataPath("textured_quad.png"), 2), "");
}

INSTANTIATE_TEST_SUITE_P(Formats, TextureFormatTest, ::testing::Values(0, 1, 2));

struct AlphaTestCase {
    uint32_t reference;
    bool drawn;
};

class AlphaTestTest : public GlRenderDeviceTest, public ::testing::WithParamInterface<AlphaTestCase> {};

// Texel alpha 0xE0 (224): passes GREATEREQUAL 207, fails 240.
TEST_P(AlphaTestTest, GreaterEqualAgainstReference) {
    auto texture = MakeTexture(kFormatArgb8888, 1, 1, {0xE0FFFFFF});
    ASSERT_NE(texture, nullptr);
    device->SetTexture(0, texture.get());
    device->SetRenderState(RenderState::AlphaTestEnable, 1);
    device->SetRenderState(RenderState::AlphaFunc, Compare::GreaterEqual);
    device->SetRenderState(RenderState::AlphaRef, GetParam().reference);
    ASSERT_TRUE(DrawQuad(Quad(0, 0, kSize, kSize, 0xFFFFFFFF)));
    ExpectColourNear(ReadBackBuffer().At(32, 32), GetParam().drawn ? 0xFFFFFFFF : 0xFF000000, 0, "centre");
}

INSTANTIATE_TEST_SUITE_P(References, AlphaTestTest,
                         ::testing::Values(AlphaTestCase{207, true}, AlphaTestCase{240, false},
                                           AlphaTestCase{224, true}, AlphaTestCase{225, false}));

TEST_F(GlRenderDeviceTest, AdditiveAndAlphaBlending) {
    device->SetTextureStageState(0, StageState::ColorOp, TextureOp::SelectArg2);
    device->SetTextureStageState(0, StageState::AlphaOp, TextureOp::SelectArg2);
    ASSERT_TRUE(DrawQuad(Quad(0, 0, kSize, kSize, 0xFF404040)));
    device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    device->SetRenderState(RenderState::SrcBlend, Blend::One);
    device->SetRenderState(RenderState::DestBlend, Blend::One);
    ASSERT_TRUE(DrawQuad(Quad(0, 0, 32, kSize, 0xFF102030)));
    device->SetRenderState(RenderState::SrcBlend, Blend::SrcAlpha);
    device->SetRenderState(RenderState::DestBlend, Blend::InvSrcAlpha);
    ASSERT_TRUE(DrawQuad(Quad(32, 0, kSize, kSize, 0x80FF0000)));
    const testkit::RgbaImage image = ReadBackBuffer();
    ExpectColourNear(image.At(10, 10), 0xFF506070, 1, "added");
    // 0xFF * 128/255 + 0x40 * 127/255 = 128 + 32.
    ExpectColourNear(image.At(50, 10), 0xFFA02020, 2, "alpha blended");
    EXPECT_EQ(testkit::MatchPng(image, DataPath("blending.png"), 2), "");
}

// The ground light map: two stages in one pass, and the single-stage fallback
// (ground first, then the light map with ONE / SRCALPHA) give the same picture:
// lightmap.rgb + lightmap.a * ground.
TEST_F(GlRenderDeviceTest, LightMapTwoStagesMatchesTheFallback) {
    auto ground = MakeTexture(kFormatArgb8888, 1, 1, {0xFF8080C0});
    auto lightMap = MakeTexture(kFormatArgb4444, 1, 1, {0x80202000});
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(lightMap, nullptr);
    const uint32_t diffuse = 0xFFFFFFFF;

    device->SetTexture(0, ground.get());
    device->SetTexture(1, lightMap.get());
    device->SetTextureStageState(1, StageState::TexCoordIndex, 1);
    device->SetTextureStageState(1, StageState::ColorOp, TextureOp::ModulateAlphaAddColor);
    device->SetTextureStageState(1, StageState::ColorArg1, TextureArg::Texture);
    device->SetTextureStageState(1, StageState::ColorArg2, TextureArg::Current);
    ASSERT_TRUE(DrawQuad(Quad(0, 0, 32, kSize, diffuse)));

    device->SetTextureStageState(1, StageState::ColorOp, TextureOp::Disable);
    device->SetTexture(1, nullptr);
    ASSERT_TRUE(DrawQuad(Quad(32, 0, kSize, kSize, diffuse)));
    device->SetTexture(0, lightMap.get());
    device->SetTextureStageState(0, StageState::ColorOp, TextureOp::SelectArg1);
    device->SetTextureStageState(0, StageState::AlphaOp, TextureOp::SelectArg1);
    device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    device->SetRenderState(RenderState::SrcBlend, Blend::One);
    device->SetRenderState(RenderState::DestBlend, Blend::SrcAlpha);
    ASSERT_TRUE(DrawQuad(Quad(32, 0, kSize, kSize, diffuse)));

    const testkit::RgbaImage image = ReadBackBuffer();
    // 4444 alpha 8/15, rgb 0x22 0x22 0x00: 0x22 + 0x80 * 8/15 = 0x66, 0xC0 * 8/15 = 0x66.
    ExpectColourNear(image.At(10, 10), 0xFF666666, 2, "two stages");
    ExpectColourNear(image.At(50, 10), image.At(10, 10), 1, "fallback");
}

TEST_F(GlRenderDeviceTest, VertexFogMixesTowardsFogColour) {
    device->SetTextureStageState(0, StageState::ColorOp, TextureOp::SelectArg2);
    device->SetRenderState(RenderState::FogEnable, 1);
    device->SetRenderState(RenderState::FogColor, 0xFF0000FF);
    ASSERT_TRUE(DrawQuad(Quad(0, 0, 32, kSize, 0xFFFF0000, 0x00FFFFFF)));   // fully fogged
    ASSERT_TRUE(DrawQuad(Quad(32, 0, kSize, kSize, 0xFFFF0000, 0x80FFFFFF)));  // about half
    const testkit::RgbaImage image = ReadBackBuffer();
    ExpectColourNear(image.At(10, 10), 0xFF0000FF, 0, "fogged");
    ExpectColourNear(image.At(50, 10), 0xFF80007F, 2, "half fogged");
}

struct CullCase {
    uint32_t mode;
    bool drawn;
};

class CullTest : public GlRenderDeviceTest, public ::testing::WithParamInterface<CullCase> {};

// Quad() winds clockwise on the screen (y down).
TEST_P(CullTest, ClockwiseQuad) {
    device->SetTextureStageState(0, StageState::ColorOp, TextureOp::SelectArg2);
    device->SetRenderState(RenderState::CullMode, GetParam().mode);
    ASSERT_TRUE(DrawQuad(Quad(0, 0, kSize, kSize, 0xFFFFFFFF)));
    ExpectColourNear(ReadBackBuffer().At(32, 32), GetParam().drawn ? 0xFFFFFFFF : 0xFF000000, 0, "centre");
}

INSTANTIATE_TEST_SUITE_P(Modes, CullTest,
                         ::testing::Values(CullCase{Cull::Clockwise, false}, CullCase{Cull::CounterClockwise, true},
                                           CullCase{Cull::None, true}));

TEST_F(GlRenderDeviceTest, QuadCoversExactlyItsPixels) {
    device->SetTextureStageState(0, StageState::ColorOp, TextureOp::SelectArg2);
    ASSERT_TRUE(DrawQuad(Quad(10, 20, 30, 40, 0xFFFFFFFF)));
    const testkit::RgbaImage image = ReadBackBuffer();
    int32_t covered = 0;
    for (uint32_t pixel : image.pixels) covered += (pixel & 0xFFFFFF) != 0 ? 1 : 0;
    EXPECT_EQ(covered, 20 * 20);
    ExpectColourNear(image.At(10, 20), 0xFFFFFFFF, 0, "first pixel");
    ExpectColourNear(image.At(29, 39), 0xFFFFFFFF, 0, "last pixel");
}

// Small cells of a bilinear-filtered texture at sub-texel offsets come out
// the same whether each is drawn as its own strip or all of them as one
// triangle list (the texel-offset measurement at start-up relies on it).
TEST_F(GlRenderDeviceTest, CellsDrawnOneByOneOrInOneListGiveTheSamePicture) {
    constexpr int32_t kCell = 4;
    constexpr int32_t kColumns = kSize / kCell;
    std::vector<uint32_t> checker(kCell * kCell);
    for (int32_t i = 0; i < kCell * kCell; ++i)
        checker[static_cast<size_t>(i)] = ((i % 4 >= 2) == (i / 4 < 2)) ? 0xFFFFFFFF : 0;
    auto texture = MakeTexture(kFormatArgb8888, kCell, kCell, checker);
    ASSERT_NE(texture, nullptr);
    device->SetTexture(0, texture.get());
    device->SetTextureStageState(0, StageState::MinFilter, TextureFilter::Linear);
    device->SetTextureStageState(0, StageState::MagFilter, TextureFilter::Linear);

    auto corner = [](int32_t cell, int32_t dx, int32_t dy) {
        const float u = static_cast<float>(cell * 37 % 256) / 256.0f;
        const float v = static_cast<float>(cell * 91 % 256) / 256.0f;
        const float x = static_cast<float>(cell % kColumns * kCell + dx * kCell);
        const float y = static_cast<float>(cell / kColumns * kCell + dy * kCell);
        return Vertex{x,
                      y,
                      0.00001f,
                      0.99999f,
                      0xFFFFFFFF,
                      0xFFFFFFFF,
                      (u + static_cast<float>(dx * kCell)) / kCell,
                      (v + static_cast<float>(dy * kCell)) / kCell,
                      0,
                      0};
    };
    constexpr int32_t kCells = kColumns * kColumns;
    std::vector<uint8_t> strip;
    for (int32_t cell = 0; cell < kCells; ++cell) {
        std::vector<Vertex> four = {corner(cell, 0, 0), corner(cell, 1, 0), corner(cell, 0, 1),
                                    corner(cell, 1, 1)};
        strip.clear();
        for (const Vertex& vertex : four) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(&vertex);
            strip.insert(strip.end(), bytes, bytes + 32);
        }
        ASSERT_TRUE(
            device->DrawPrimitive(PrimitiveType::TriangleStrip, VertexFormat::TLVertex, strip.data(), 4));
    }
    const testkit::RgbaImage oneByOne = ReadBackBuffer();

    ASSERT_TRUE(device->Clear(nullptr, ClearFlags::Target, 0xFF000000, 1.0f, 0));
    std::vector<Vertex> list;
    for (int32_t cell = 0; cell < kCells; ++cell) {
        list.insert(list.end(), {corner(cell, 0, 0), corner(cell, 1, 0), corner(cell, 0, 1),
                                 corner(cell, 1, 0), corner(cell, 1, 1), corner(cell, 0, 1)});
    }
    ASSERT_TRUE(DrawQuad(list, VertexFormat::TLVertex));
    const testkit::RgbaImage together = ReadBackBuffer();

    int32_t lit = 0;
    for (uint32_t pixel : together.pixels) lit += (pixel & 0xFFFFFF) != 0 ? 1 : 0;
    EXPECT_GT(lit, kSize * kSize / 4);  // the pattern was drawn at all
    EXPECT_EQ(oneByOne.pixels, together.pixels);
}

TEST_F(GlRenderDeviceTest, RenderToTextureRoundTrip) {
    auto target = MakeTexture(kFormatArgb8888, 16, 16, std::vector<uint32_t>(256, 0xFF000000), true);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(device->SetRenderTarget(target.get()));
    device->SetTextureStageState(0, StageState::ColorOp, TextureOp::SelectArg2);
    device->SetTextureStageState(0, StageState::AlphaOp, TextureOp::SelectArg2);
    ASSERT_TRUE(DrawQuad(Quad(0, 0, 8, 16, 0xFF00FF00)));
    ASSERT_TRUE(device->SetRenderTarget(nullptr));

    LockedPixels locked;
    ASSERT_TRUE(target->Lock(nullptr, LockAccess::ReadOnly, locked));
    uint32_t left = 0;
    uint32_t right = 0;
    std::memcpy(&left, locked.bits + 4 * locked.pitch + 2 * 4, 4);
    std::memcpy(&right, locked.bits + 4 * locked.pitch + 12 * 4, 4);
    target->Unlock();
    EXPECT_EQ(left, 0xFF00FF00u);
    EXPECT_EQ(right, 0xFF000000u);

    // Drawn as a texture, the picture keeps its orientation.
    device->SetTexture(0, target.get());
    device->SetTextureStageState(0, StageState::ColorOp, TextureOp::SelectArg1);
    ASSERT_TRUE(DrawQuad(Quad(0, 0, kSize, kSize, 0xFFFFFFFF)));
    const testkit::RgbaImage image = ReadBackBuffer();
    ExpectColourNear(image.At(10, 32), 0xFF00FF00, 0, "left half");
    ExpectColourNear(image.At(50, 32), 0xFF000000, 0, "right half");
}

TEST_F(GlRenderDeviceTest, BackBufferLockReadsAndWrites) {
    const SurfaceRect top{0, 0, kSize, 8};
    ASSERT_TRUE(device->Clear(&top, ClearFlags::Target, 0xFF112233, 1.0f, 0));
    Surface& back = device->GetBackBuffer();
    LockedPixels locked;
    ASSERT_TRUE(back.Lock(nullptr, LockAccess::ReadWrite, locked));
    uint32_t read = 0;
    std::memcpy(&read, locked.bits + 2 * locked.pitch + 5 * 4, 4);
    EXPECT_EQ(read & 0xFFFFFF, 0x112233u);
    const uint32_t written = 0xFFABCDEF;
    std::memcpy(locked.bits + 40 * locked.pitch + 40 * 4, &written, 4);
    back.Unlock();

    // The CPU write reaches the GPU copy: a draw elsewhere keeps it.
    device->SetTextureStageState(0, StageState::ColorOp, TextureOp::SelectArg2);
    ASSERT_TRUE(DrawQuad(Quad(0, 50, 10, 60, 0xFFFFFFFF)));
    const testkit::RgbaImage image = ReadBackBuffer();
    ExpectColourNear(image.At(40, 40), written, 0, "written pixel");
    ExpectColourNear(image.At(5, 55), 0xFFFFFFFF, 0, "drawn after");
    ExpectColourNear(image.At(5, 2), 0xFF112233, 0, "cleared");
    EXPECT_TRUE(device->Present());
}

// A quad whose right edge is four times as far away: the texel under the
// screen centre is not the middle of the texture.
TEST_F(GlRenderDeviceTest, PerspectiveCorrectInterpolation) {
    std::vector<uint32_t> stripes(8);
    for (size_t i = 0; i < stripes.size(); ++i) stripes[i] = 0xFF000000 | static_cast<uint32_t>(i * 32);
    auto texture = MakeTexture(kFormatArgb8888, 8, 1, stripes);
    ASSERT_NE(texture, nullptr);
    device->SetTexture(0, texture.get());
    std::vector<Vertex> quad = Quad(0, 0, kSize, kSize, 0xFFFFFFFF);
    for (Vertex& v : quad) {
        if (v.x > 0) v.rhw = 0.25f;
    }
    ASSERT_TRUE(DrawQuad(quad));
    // At the screen centre t = 0.5: u = (0.5 * 0.25) / (0.5 * 1 + 0.5 * 0.25) = 0.2, texel 1.
    ExpectColourNear(ReadBackBuffer().At(32, 32), 0xFF000020, 0, "centre");
}

// A stage with no texture passes on what it receives: the untextured
// primitive keeps its vertex colour through stage 0, and stage 1 left
// modulating alpha and adding colour without a texture changes nothing.
struct EmptyStageCase {
    uint32_t stage0Op;
    uint32_t stage1Op;
};

class EmptyStageTest : public GlRenderDeviceTest, public ::testing::WithParamInterface<EmptyStageCase> {};

TEST_P(EmptyStageTest, KeepsTheColourItReceives) {
    device->SetTextureStageState(0, StageState::ColorOp, GetParam().stage0Op);
    device->SetTextureStageState(0, StageState::AlphaOp, GetParam().stage0Op);
    device->SetTextureStageState(1, StageState::TexCoordIndex, 1);
    device->SetTextureStageState(1, StageState::ColorOp, GetParam().stage1Op);
    device->SetTextureStageState(1, StageState::ColorArg1, TextureArg::Texture);
    device->SetTextureStageState(1, StageState::ColorArg2, TextureArg::Current);
    ASSERT_TRUE(DrawQuad(Quad(0, 0, kSize, kSize, 0xFF336699)));
    ExpectColourNear(ReadBackBuffer().At(32, 32), 0xFF336699, 0, "centre");
}

INSTANTIATE_TEST_SUITE_P(Stages, EmptyStageTest,
                         ::testing::Values(EmptyStageCase{TextureOp::Modulate, TextureOp::Disable},
                                           EmptyStageCase{TextureOp::Modulate, TextureOp::ModulateAlphaAddColor},
                                           EmptyStageCase{TextureOp::SelectArg2, TextureOp::ModulateAlphaAddColor},
                                           EmptyStageCase{TextureOp::Modulate, TextureOp::Add}));

// One-texel red and green textures, for tests of draw order.
class RedAndGreenTest : public GlRenderDeviceTest {
protected:
    void SetUp() override {
        GlRenderDeviceTest::SetUp();
        if (HasFatalFailure()) return;
        red = MakeTexture(kFormatArgb8888, 1, 1, {0xFFFF0000});
        green = MakeTexture(kFormatArgb8888, 1, 1, {0xFF00FF00});
        ASSERT_NE(red, nullptr);
        ASSERT_NE(green, nullptr);
    }

    std::unique_ptr<Surface> red;
    std::unique_ptr<Surface> green;
};

// Draws in a row with the same texture and states go to the GL as one draw;
// a texture change starts a new one, and the later draw stays in front.
TEST_F(RedAndGreenTest, DrawsWithEqualStatesGoOutAsOneDraw) {
    auto* gl = dynamic_cast<GlRenderDevice*>(device.get());
    ASSERT_NE(gl, nullptr);
    auto strip = [](float x, float y) {
        const Vertex a{x, y, 0.5f, 1.0f, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0, 0, 0};
        const Vertex b{x + 4, y, 0.5f, 1.0f, 0xFFFFFFFF, 0xFFFFFFFF, 1, 0, 1, 0};
        const Vertex c{x, y + 4, 0.5f, 1.0f, 0xFFFFFFFF, 0xFFFFFFFF, 0, 1, 0, 1};
        const Vertex d{x + 4, y + 4, 0.5f, 1.0f, 0xFFFFFFFF, 0xFFFFFFFF, 1, 1, 1, 1};
        return std::vector<Vertex>{a, b, c, d};
    };
    auto frame = [&]() {
        ASSERT_TRUE(device->BeginScene());
        device->SetTexture(0, red.get());
        for (int32_t i = 0; i < 200; ++i) {
            const std::vector<Vertex> quad = strip(static_cast<float>(i % 16 * 4), static_cast<float>(i / 16 * 4));
            ASSERT_TRUE(device->DrawPrimitive(PrimitiveType::TriangleStrip, VertexFormat::TLVertex2, quad.data(), 4));
        }
        ASSERT_TRUE(device->EndScene());
    };

    const GlCallCounts start = gl->GetCallCounts();
    frame();
    const GlCallCounts first = gl->GetCallCounts();
    EXPECT_EQ(first.draws - start.draws, 1u);
    // The same frame again finds every state in place.
    frame();
    const GlCallCounts second = gl->GetCallCounts();
    EXPECT_EQ(second.draws - first.draws, 1u);
    EXPECT_EQ(second.stateCalls - first.stateCalls, 0u);
    EXPECT_EQ(second.textureBinds - first.textureBinds, 0u);

    // Red, green, red over the same square: three draws, red in front.
    ASSERT_TRUE(device->BeginScene());
    const std::vector<Vertex> quad = Quad(0, 0, 8, 8, 0xFFFFFFFF);
    for (Surface* texture : {red.get(), green.get(), red.get()}) {
        device->SetTexture(0, texture);
        ASSERT_TRUE(DrawQuad(quad));
    }
    const std::vector<Vertex> below = Quad(0, 8, 8, 16, 0xFFFFFFFF);
    ASSERT_TRUE(DrawQuad(below));  // same texture as the draw before: joins it
    device->SetTexture(0, green.get());
    ASSERT_TRUE(DrawQuad(below));
    ASSERT_TRUE(device->EndScene());
    EXPECT_EQ(gl->GetCallCounts().draws - second.draws, 4u);
    // Red is bound from the frames before: green, red and green are bound.
    EXPECT_EQ(gl->GetCallCounts().textureBinds - second.textureBinds, 3u);
    const testkit::RgbaImage image = ReadBackBuffer();
    ExpectColourNear(image.At(4, 4), 0xFFFF0000, 0, "red drawn last");
    ExpectColourNear(image.At(4, 12), 0xFF00FF00, 0, "green drawn last");
}

// A draw joins an earlier GL draw with its texture when the draws between
// leave its pixels alone, and keeps its place behind a draw it overlaps:
// the picture is that of the draws in the order given.
TEST_F(RedAndGreenTest, DrawsJoinAnEarlierDrawOnlyPastDrawsElsewhere) {
    auto* gl = dynamic_cast<GlRenderDevice*>(device.get());
    ASSERT_NE(gl, nullptr);
    auto draw = [&](Surface* texture, float x0, float y0, float x1, float y1) {
        device->SetTexture(0, texture);
        ASSERT_TRUE(DrawQuad(Quad(x0, y0, x1, y1, 0xFFFFFFFF)));
    };

    // Apart: red, green, red; the second red goes out with the first.
    const GlCallCounts start = gl->GetCallCounts();
    ASSERT_TRUE(device->BeginScene());
    draw(red.get(), 0, 0, 8, 8);
    draw(green.get(), 16, 0, 24, 8);
    draw(red.get(), 32, 0, 40, 8);
    ASSERT_TRUE(device->EndScene());
    EXPECT_EQ(gl->GetCallCounts().draws - start.draws, 2u);
    testkit::RgbaImage image = ReadBackBuffer();
    ExpectColourNear(image.At(4, 4), 0xFFFF0000, 0, "first red");
    ExpectColourNear(image.At(20, 4), 0xFF00FF00, 0, "green");
    ExpectColourNear(image.At(36, 4), 0xFFFF0000, 0, "second red");

    // Overlapping in a row: red, green over its right half, red over the
    // green's right half; each stays in its place.
    const GlCallCounts apart = gl->GetCallCounts();
    ASSERT_TRUE(device->BeginScene());
    draw(red.get(), 0, 16, 16, 24);
    draw(green.get(), 8, 16, 24, 24);
    draw(red.get(), 16, 16, 32, 24);
    ASSERT_TRUE(device->EndScene());
    EXPECT_EQ(gl->GetCallCounts().draws - apart.draws, 3u);
    image = ReadBackBuffer();
    ExpectColourNear(image.At(4, 20), 0xFFFF0000, 0, "red alone");
    ExpectColourNear(image.At(12, 20), 0xFF00FF00, 0, "green over red");
    ExpectColourNear(image.At(20, 20), 0xFFFF0000, 0, "red over green");
    ExpectColourNear(image.At(28, 20), 0xFFFF0000, 0, "red alone again");
}

// A draw with blending ONE / ZERO, or with a depth test that passes every
// fragment and writes nothing, draws what a draw without them draws, and so
// joins a draw before it that has neither; a blend or test that does change
// pixels keeps its own draw. Half-transparent red (alpha 0x80) over blue.
struct FoldedStateCase {
    const char* name;
    bool blend;
    uint32_t sourceBlend;
    uint32_t destBlend;
    bool depthTest;
    uint32_t depthFunc;
    bool depthWrite;
    uint64_t draws;
    uint32_t pixel;
    int32_t tolerance;
};

class FoldedStateTest : public GlRenderDeviceTest, public ::testing::WithParamInterface<FoldedStateCase> {};

TEST_P(FoldedStateTest, DrawsAsWithoutTheState) {
    const FoldedStateCase& test = GetParam();
    auto* gl = dynamic_cast<GlRenderDevice*>(device.get());
    ASSERT_NE(gl, nullptr);
    auto texture = MakeTexture(kFormatArgb8888, 1, 1, {0x80FF0000});
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(device->Clear(nullptr, ClearFlags::Target | ClearFlags::ZBuffer, 0xFF0000FF, 1.0f, 0));
    device->SetTexture(0, texture.get());
    const GlCallCounts start = gl->GetCallCounts();
    ASSERT_TRUE(device->BeginScene());
    ASSERT_TRUE(DrawQuad(Quad(0, 0, 8, 8, 0xFFFFFFFF)));
    device->SetRenderState(RenderState::AlphaBlendEnable, test.blend ? 1 : 0);
    device->SetRenderState(RenderState::SrcBlend, test.sourceBlend);
    device->SetRenderState(RenderState::DestBlend, test.destBlend);
    device->SetRenderState(RenderState::ZEnable, test.depthTest ? 1 : 0);
    device->SetRenderState(RenderState::ZFunc, test.depthFunc);
    device->SetRenderState(RenderState::ZWriteEnable, test.depthWrite ? 1 : 0);
    ASSERT_TRUE(DrawQuad(Quad(0, 8, 8, 16, 0xFFFFFFFF)));
    ASSERT_TRUE(device->EndScene());
    EXPECT_EQ(gl->GetCallCounts().draws - start.draws, test.draws) << test.name;
    const testkit::RgbaImage image = ReadBackBuffer();
    ExpectColourNear(image.At(4, 4), 0xFFFF0000, 0, "without blending");
    ExpectColourNear(image.At(4, 12), test.pixel, test.tolerance, test.name);
    ExpectColourNear(image.At(4, 20), 0xFF0000FF, 0, "outside both quads");
}

// Blended: 0xFF * 128/255 = 128 red, 0xFF * 127/255 = 127 blue.
INSTANTIATE_TEST_SUITE_P(
    States, FoldedStateTest,
    ::testing::Values(
        FoldedStateCase{"blend one zero", true, Blend::One, Blend::Zero, false, 0, false, 1, 0xFFFF0000, 0},
        FoldedStateCase{"blend source alpha", true, Blend::SrcAlpha, Blend::InvSrcAlpha, false, 0, false, 2,
                        0xFF80007F, 1},
        FoldedStateCase{"blend one one", true, Blend::One, Blend::One, false, 0, false, 2, 0xFFFF00FF, 0},
        FoldedStateCase{"depth always, no writes", false, Blend::One, Blend::Zero, true, Compare::Always, false,
                        1, 0xFFFF0000, 0},
        FoldedStateCase{"depth always, writes", false, Blend::One, Blend::Zero, true, Compare::Always, true, 2,
                        0xFFFF0000, 0},
        FoldedStateCase{"depth less, no writes", false, Blend::One, Blend::Zero, true, Compare::Less, false, 2,
                        0xFFFF0000, 0}));

// A depth test left out because it passes everything still lets a later test
// see the depth written before it.
TEST_F(RedAndGreenTest, FoldedDepthTestKeepsTheDepthWrittenBefore) {
    device->SetRenderState(RenderState::ZEnable, 1);
    device->SetRenderState(RenderState::ZFunc, Compare::LessEqual);
    device->SetRenderState(RenderState::ZWriteEnable, 1);
    device->SetTexture(0, red.get());
    ASSERT_TRUE(DrawQuad(Quad(0, 0, 8, 8, 0xFFFFFFFF)));  // depth 0.5
    device->SetRenderState(RenderState::ZFunc, Compare::Always);
    device->SetRenderState(RenderState::ZWriteEnable, 0);
    device->SetTexture(0, green.get());
    std::vector<Vertex> behind = Quad(0, 0, 8, 16, 0xFFFFFFFF);
    for (Vertex& vertex : behind) vertex.z = 0.75f;
    ASSERT_TRUE(DrawQuad(behind));  // drawn everywhere, depth left at 0.5 above and 1 below
    device->SetRenderState(RenderState::ZFunc, Compare::Less);
    device->SetTexture(0, red.get());
    ASSERT_TRUE(DrawQuad(Quad(0, 0, 8, 16, 0xFFFFFFFF)));  // depth 0.5 again: only where 1 was left
    const testkit::RgbaImage image = ReadBackBuffer();
    ExpectColourNear(image.At(4, 4), 0xFF00FF00, 0, "green over the depth of the first quad");
    ExpectColourNear(image.At(4, 12), 0xFFFF0000, 0, "red where the depth was cleared");
}

struct WhiteProductCase {
    const char* name;
    uint32_t colourArg1;
    uint32_t colourArg2;
    uint32_t lastCornerDiffuse;  // of the bottom-right vertex; the others are opaque white
    uint32_t expected;           // at the pixel by that corner
    int32_t tolerance;
};

class WhiteProductTest : public GlRenderDeviceTest, public ::testing::WithParamInterface<WhiteProductCase> {};

// A texel times the diffuse colour is the texel where every vertex is opaque
// white; a vertex of another colour, or the complement of the diffuse
// colour, gives the product.
TEST_P(WhiteProductTest, PixelIsTheProduct) {
    const WhiteProductCase& run = GetParam();
    auto texture = MakeTexture(kFormatArgb8888, 1, 1, {0xFFC08040});
    ASSERT_NE(texture, nullptr);
    device->SetTexture(0, texture.get());
    device->SetTextureStageState(0, StageState::ColorArg1, run.colourArg1);
    device->SetTextureStageState(0, StageState::ColorArg2, run.colourArg2);
    std::vector<Vertex> quad = Quad(0, 0, kSize, kSize, 0xFFFFFFFF);
    quad[4].diffuse = run.lastCornerDiffuse;
    ASSERT_TRUE(device->BeginScene());
    ASSERT_TRUE(DrawQuad(quad));
    ASSERT_TRUE(device->EndScene());
    ExpectColourNear(ReadBackBuffer().At(kSize - 1, kSize - 1), run.expected, run.tolerance, run.name);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WhiteProductTest,
    ::testing::Values(
        WhiteProductCase{"AllWhite", TextureArg::Texture, TextureArg::Diffuse, 0xFFFFFFFF, 0xFFC08040, 0},
        WhiteProductCase{"DiffuseFirst", TextureArg::Diffuse, TextureArg::Texture, 0xFFFFFFFF, 0xFFC08040, 0},
        // Pixel centres lie on whole numbers: the last pixel is one pixel in
        // from the black corner on either axis, 2/64 of the way to white.
        WhiteProductCase{"LastCornerBlack", TextureArg::Texture, TextureArg::Diffuse, 0xFF000000, 0xFF060402,
                         1},
        WhiteProductCase{"ComplementOfWhite", TextureArg::Texture,
                         TextureArg::Diffuse | TextureArg::Complement, 0xFFFFFFFF, 0xFF000000, 0}),
    [](const ::testing::TestParamInfo<WhiteProductCase>& tested) { return std::string(tested.param.name); });

// Fragment shaders are made for the stage states in use and kept.
TEST_F(GlRenderDeviceTest, ShaderVariantsAreMadeOnceAndKept) {
    auto* gl = dynamic_cast<GlRenderDevice*>(device.get());
    ASSERT_NE(gl, nullptr);
    auto texture = MakeTexture(kFormatArgb8888, 1, 1, {0xFFFFFFFF});
    ASSERT_NE(texture, nullptr);
    device->SetTexture(0, texture.get());
    ASSERT_TRUE(DrawQuad(Quad(0, 0, 8, 8, 0xFFFFFFFF)));
    ExpectColourNear(ReadBackBuffer().At(4, 4), 0xFFFFFFFF, 0, "modulated");
    const size_t modulate = gl->GetShaderVariantCount();
    device->SetRenderState(RenderState::AlphaTestEnable, 1);
    device->SetRenderState(RenderState::AlphaFunc, Compare::GreaterEqual);
    ASSERT_TRUE(DrawQuad(Quad(0, 0, 8, 8, 0xFFFFFFFF)));
    ExpectColourNear(ReadBackBuffer().At(4, 4), 0xFFFFFFFF, 0, "alpha tested");
    EXPECT_EQ(gl->GetShaderVariantCount(), modulate + 1);
    device->SetRenderState(RenderState::AlphaTestEnable, 0);
    ASSERT_TRUE(DrawQuad(Quad(0, 0, 8, 8, 0xFFFFFFFF)));
    device->SetRenderState(RenderState::AlphaTestEnable, 1);
    ASSERT_TRUE(DrawQuad(Quad(0, 0, 8, 8, 0xFFFFFFFF)));
    ExpectColourNear(ReadBackBuffer().At(4, 4), 0xFFFFFFFF, 0, "alpha tested again");
    EXPECT_EQ(gl->GetShaderVariantCount(), modulate + 1);
}

// A draw whose vertices share one diffuse colour tints every pixel by that
// colour, also where the depth of the vertices makes the interpolation
// perspective; a draw whose vertices differ still blends their colours across.
TEST_F(GlRenderDeviceTest, OneDiffuseColourTintsEveryPixelAndVertexColoursStayInterpolated) {
    auto texture = MakeTexture(kFormatArgb8888, 1, 1, {0xFFC08040});
    ASSERT_NE(texture, nullptr);
    device->SetTexture(0, texture.get());
    // rhw 1 on the left, 0.25 on the right: the same colour at every vertex.
    const uint32_t grey = 0xFF808080;
    const Vertex a{0, 0, 0.5f, 1.0f, grey, 0xFFFFFFFF, 0, 0, 0, 0};
    const Vertex b{32, 0, 0.5f, 0.25f, grey, 0xFFFFFFFF, 1, 0, 1, 0};
    const Vertex c{0, kSize, 0.5f, 1.0f, grey, 0xFFFFFFFF, 0, 1, 0, 1};
    const Vertex d{32, kSize, 0.5f, 0.25f, grey, 0xFFFFFFFF, 1, 1, 1, 1};
    ASSERT_TRUE(DrawQuad({a, b, c, b, d, c}));
    // Black on the left edge, white on the right.
    std::vector<Vertex> gradient = Quad(32, 0, kSize, kSize, 0xFF000000);
    for (Vertex& vertex : gradient) {
        if (vertex.x == kSize) vertex.diffuse = 0xFFFFFFFF;
    }
    ASSERT_TRUE(DrawQuad(gradient));
    const testkit::RgbaImage image = ReadBackBuffer();
    // C0 * 80 / FF = 60.4, 80 * 80 / FF = 40.3, 40 * 80 / FF = 20.1.
    for (const auto& [x, y] : {std::pair{1, 1}, std::pair{16, 40}, std::pair{30, 62}, std::pair{31, 3}}) {
        ExpectColourNear(image.At(x, y), 0xFF604020, 0, "one colour");
    }
    // Half way across the gradient the tint is about half: red C0 / 2 = 60.
    ExpectColourNear(image.At(48, 20), 0xFF604020, 4, "half way");
    EXPECT_LT(ChannelOf(image.At(33, 20), 16), 0x10) << "left edge";
    EXPECT_GT(ChannelOf(image.At(62, 20), 16), 0xB0) << "right edge";
}

// Every alpha-test-free variant is free of discard; one with a comparison has it.
TEST(GlShaderSourceTest, DiscardOnlyWithAlphaTestOrColourKey) {
    GlShaderKey key;
    key.stages[0].runs = true;
    key.stages[0].colourOp = TextureOp::Modulate;
    key.stages[0].colourArg1 = TextureArg::Texture;
    auto body = [](const GlShaderKey& k) {
        const std::string source = MakeGlFragmentShaderSource(k);
        return source.substr(source.find("void main()"));
    };
    EXPECT_EQ(body(key).find("discard"), std::string::npos);
    key.alphaFunc = Compare::GreaterEqual;
    EXPECT_NE(body(key).find("discard"), std::string::npos);
    key.alphaFunc = 0;
    key.stages[0].keyed = true;
    EXPECT_NE(body(key).find("SampleKeyed"), std::string::npos);
}

struct InvisibleDropCase {
    const char* name;
    uint32_t func;
    uint32_t reference;
    uint32_t sourceBlend;
    uint32_t destBlend;
    bool folded;       // the draw without depth writes goes out without its alpha test
    uint32_t covered;  // the texel of alpha 255 at diffuse alpha 255 on the background
};

class InvisibleDropTest : public GlRenderDeviceTest, public ::testing::WithParamInterface<InvisibleDropCase> {
protected:
    // Texels of alpha 0, 1, 128 and 255 side by side, blended with the case's
    // factors onto blue in three bands of diffuse alpha: 255, 128 (texel alpha 1 gives
    // 0.502 of a step, which rounds up) and 127 (0.498, which rounds down).
    testkit::RgbaImage DrawBands(Surface* texture, bool depthWrites) {
        EXPECT_TRUE(device->Clear(nullptr, ClearFlags::Target | ClearFlags::ZBuffer, 0xFF2040C0, 1.0f, 0));
        device->SetTexture(0, texture);
        device->SetRenderState(RenderState::AlphaBlendEnable, 1);
        device->SetRenderState(RenderState::SrcBlend, GetParam().sourceBlend);
        device->SetRenderState(RenderState::DestBlend, GetParam().destBlend);
        device->SetRenderState(RenderState::AlphaTestEnable, 1);
        device->SetRenderState(RenderState::AlphaFunc, GetParam().func);
        device->SetRenderState(RenderState::AlphaRef, GetParam().reference);
        device->SetRenderState(RenderState::ZEnable, depthWrites ? 1 : 0);
        device->SetRenderState(RenderState::ZFunc, Compare::Always);
        device->SetRenderState(RenderState::ZWriteEnable, depthWrites ? 1 : 0);
        EXPECT_TRUE(device->BeginScene());
        EXPECT_TRUE(DrawQuad(Quad(0, 0, kSize, 16, 0xFFFFFFFF)));
        EXPECT_TRUE(DrawQuad(Quad(0, 16, kSize, 32, 0x80FFFFFF)));
        EXPECT_TRUE(DrawQuad(Quad(0, 32, kSize, 48, 0x7FFFFFFF)));
        EXPECT_TRUE(device->EndScene());
        return ReadBackBuffer();
    }
};

// A draw blended by source alpha over the target or added to it, whose alpha
// test only drops alpha 0, is drawn without the test when it writes no depth;
// the picture is that of the test kept (which depth writes force), pixel for
// pixel.
TEST_P(InvisibleDropTest, PictureIsThatOfTheKeptTest) {
    auto* gl = dynamic_cast<GlRenderDevice*>(device.get());
    ASSERT_NE(gl, nullptr);
    auto texture = MakeTexture(kFormatArgb8888, 4, 1, {0x00FF0000, 0x01FF0000, 0x80FFFFFF, 0xFF00FF00});
    ASSERT_NE(texture, nullptr);
    device->SetTexture(0, texture.get());
    // The band of white vertices takes the texel alone, the others its
    // product with the diffuse colour: two programs without the test.
    ASSERT_TRUE(DrawQuad(Quad(0, 0, 8, 8, 0xFFFFFFFF)));
    ASSERT_TRUE(DrawQuad(Quad(0, 0, 8, 8, 0x80FFFFFF)));
    ReadBackBuffer();
    const size_t withoutTest = gl->GetShaderVariantCount();

    const testkit::RgbaImage dropped = DrawBands(texture.get(), false);
    EXPECT_EQ(gl->GetShaderVariantCount(), GetParam().folded ? withoutTest : withoutTest + 2)
        << GetParam().name;
    const testkit::RgbaImage kept = DrawBands(texture.get(), true);
    EXPECT_EQ(gl->GetShaderVariantCount(), withoutTest + 2) << GetParam().name;

    ASSERT_EQ(dropped.pixels.size(), kept.pixels.size());
    for (size_t i = 0; i < kept.pixels.size(); ++i) {
        ASSERT_EQ(dropped.pixels[i], kept.pixels[i])
            << GetParam().name << ": pixel " << i % kSize << ", " << i / kSize;
    }
    ExpectColourNear(kept.At(8, 8), 0xFF2040C0, 0, "alpha 0 leaves the background");
    ExpectColourNear(kept.At(56, 8), GetParam().covered, 0, "alpha 255 at full diffuse alpha");
    ExpectColourNear(kept.At(56, 56), 0xFF2040C0, 0, "below the bands");
}

INSTANTIATE_TEST_SUITE_P(
    Tests, InvisibleDropTest,
    ::testing::Values(
        InvisibleDropCase{"greater or equal 1", Compare::GreaterEqual, 1, Blend::SrcAlpha, Blend::InvSrcAlpha,
                          true, 0xFF00FF00},
        InvisibleDropCase{"greater or equal 0", Compare::GreaterEqual, 0, Blend::SrcAlpha, Blend::InvSrcAlpha,
                          true, 0xFF00FF00},
        InvisibleDropCase{"greater 0", Compare::Greater, 0, Blend::SrcAlpha, Blend::InvSrcAlpha, true,
                          0xFF00FF00},
        InvisibleDropCase{"greater or equal 2", Compare::GreaterEqual, 2, Blend::SrcAlpha, Blend::InvSrcAlpha,
                          false, 0xFF00FF00},
        InvisibleDropCase{"greater 1", Compare::Greater, 1, Blend::SrcAlpha, Blend::InvSrcAlpha, false,
                          0xFF00FF00},
        // Green added to the blue background: 0x20 + 0, 0x40 + 0xFF (saturated), 0xC0 + 0.
        InvisibleDropCase{"added, greater or equal 1", Compare::GreaterEqual, 1, Blend::SrcAlpha, Blend::One,
                          true, 0xFF20FFC0},
        InvisibleDropCase{"added, greater 0", Compare::Greater, 0, Blend::SrcAlpha, Blend::One, true,
                          0xFF20FFC0},
        InvisibleDropCase{"added, greater or equal 2", Compare::GreaterEqual, 2, Blend::SrcAlpha, Blend::One,
                          false, 0xFF20FFC0},
        // A source factor of one adds the red of the texel of alpha 0: the test stays.
        InvisibleDropCase{"one onto one", Compare::GreaterEqual, 1, Blend::One, Blend::One, false,
                          0xFF20FFC0},
        // The background scaled by one minus the source colour: an unkept texel of alpha 0 would darken it.
        InvisibleDropCase{"source alpha onto one minus source colour", Compare::GreaterEqual, 1,
                          Blend::SrcAlpha, Blend::InvSrcColor, false, 0xFF20FFC0}));

// The 8-bit value of a channel of `width` bits holding `value`, as GL widens
// it here: its bits repeated from the top down (5 bits abcde: abcdeabc).
uint32_t WidenChannel(uint32_t value, uint32_t width) {
    uint32_t widened = 0;
    for (int32_t filled = 0; filled < 8; filled += static_cast<int32_t>(width)) {
        widened = widened << width | value;
    }
    const auto excess = static_cast<uint32_t>((8 + width - 1) / width * width - 8);
    return widened >> excess;
}

// The ARGB value of a raw 16-bit texel of `format`; alpha 255 without an alpha channel.
uint32_t WidenTexel(const PixelFormat& format, uint32_t raw) {
    const uint32_t masks[4] = {format.alphaMask, format.redMask, format.greenMask, format.blueMask};
    uint32_t argb = 0;
    for (uint32_t mask : masks) {
        const ChannelLayout layout = DescribeChannel(mask);
        const uint32_t channel =
            layout.width == 0 ? 255 : WidenChannel((raw & mask) >> layout.shift, layout.width);
        argb = argb << 8 | channel;
    }
    return argb;
}

class SixteenBitTextureTest : public GlRenderDeviceTest, public ::testing::WithParamInterface<int> {
protected:
    // A perspective quad with corner colours, sampling past 0..1 (wrapped)
    // and blended by source alpha over a background.
    testkit::RgbaImage DrawScene(Surface* texture, uint32_t filter) {
        EXPECT_TRUE(device->Clear(nullptr, ClearFlags::Target, 0xFF2050A0, 1.0f, 0));
        device->SetTexture(0, texture);
        device->SetTextureStageState(0, StageState::MagFilter, filter);
        device->SetTextureStageState(0, StageState::MinFilter, filter);
        device->SetRenderState(RenderState::AlphaBlendEnable, 1);
        device->SetRenderState(RenderState::SrcBlend, Blend::SrcAlpha);
        device->SetRenderState(RenderState::DestBlend, Blend::InvSrcAlpha);
        const Vertex a{0, 0, 0.5f, 1.0f, 0xFFFFFFFF, 0xFFFFFFFF, -0.3f, -0.2f, 0, 0};
        const Vertex b{64, 2, 0.5f, 0.3f, 0xF0E0D0C0, 0xFFFFFFFF, 1.7f, -0.2f, 0, 0};
        const Vertex c{1, 64, 0.5f, 1.7f, 0xC0FFFFFF, 0xFFFFFFFF, -0.3f, 1.9f, 0, 0};
        const Vertex d{63, 62, 0.5f, 0.9f, 0xFF8040FF, 0xFFFFFFFF, 1.7f, 1.9f, 0, 0};
        EXPECT_TRUE(DrawQuad({a, b, c, b, d, c}));
        return ReadBackBuffer();
    }
};

// A 16-bit texture draws exactly as the 8888 texture of its texels widened
// to 8 bits a channel, point-sampled and filtered.
TEST_P(SixteenBitTextureTest, DrawsAsItsTexelsWidenedToEightBits) {
    const PixelFormat* formats[] = {&kFormatArgb1555, &kFormatArgb4444, &kFormatRgb565};
    const PixelFormat& format = *formats[GetParam()];
    constexpr int32_t kTextureSize = 16;
    TextureDesc desc;
    desc.width = kTextureSize;
    desc.height = kTextureSize;
    desc.format = format;
    std::unique_ptr<Surface> narrow = device->CreateTexture(desc);
    ASSERT_NE(narrow, nullptr);
    std::vector<uint32_t> widened;
    LockedPixels locked;
    ASSERT_TRUE(narrow->Lock(nullptr, LockAccess::WriteOnly, locked));
    uint32_t raw = 0x2A5F;
    for (int32_t y = 0; y < kTextureSize; ++y) {
        for (int32_t x = 0; x < kTextureSize; ++x) {
            raw = (raw * 75 + 74) % 65537 & 0xFFFF;  // each channel takes all or nearly all its values
            const auto texel = static_cast<uint16_t>(raw);
            std::memcpy(locked.bits + y * locked.pitch + x * 2, &texel, sizeof(texel));
            widened.push_back(WidenTexel(format, raw));
        }
    }
    narrow->Unlock();
    auto wide = MakeTexture(kFormatArgb8888, kTextureSize, kTextureSize, widened);
    ASSERT_NE(wide, nullptr);
    for (uint32_t filter : {TextureFilter::Point, TextureFilter::Linear}) {
        const testkit::RgbaImage fromNarrow = DrawScene(narrow.get(), filter);
        const testkit::RgbaImage fromWide = DrawScene(wide.get(), filter);
        ASSERT_EQ(fromNarrow.pixels.size(), fromWide.pixels.size());
        for (size_t i = 0; i < fromWide.pixels.size(); ++i) {
            ASSERT_EQ(fromNarrow.pixels[i], fromWide.pixels[i])
                << "filter " << filter << ": pixel " << i % kSize << ", " << i / kSize;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, SixteenBitTextureTest, ::testing::Values(0, 1, 2));

// A 16-bit render target keeps its own depth: what is drawn into it is
// rounded to 4 bits a channel (0x80 to 8 of 15), and drawn from it the
// value widens to 8 * 17 = 0x88.
TEST_F(GlRenderDeviceTest, SixteenBitRenderTargetRoundsWhatIsDrawnIntoIt) {
    auto target = MakeTexture(kFormatArgb4444, 16, 16, std::vector<uint32_t>(256, 0xFF000000), true);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(device->SetRenderTarget(target.get()));
    device->SetTextureStageState(0, StageState::ColorOp, TextureOp::SelectArg2);
    device->SetTextureStageState(0, StageState::AlphaOp, TextureOp::SelectArg2);
    ASSERT_TRUE(DrawQuad(Quad(0, 0, 16, 16, 0xFF808080)));
    ASSERT_TRUE(device->SetRenderTarget(nullptr));
    device->SetTexture(0, target.get());
    device->SetTextureStageState(0, StageState::ColorOp, TextureOp::SelectArg1);
    ASSERT_TRUE(DrawQuad(Quad(0, 0, kSize, kSize, 0xFFFFFFFF)));
    ExpectColourNear(ReadBackBuffer().At(32, 32), 0xFF888888, 0, "drawn from the render target");
}

struct UnreachedBorderCase {
    const char* name;
    uint32_t filter;
    bool secondStage;  // the bordered texture on stage 1, read through the second coordinate set
};

class UnreachedBorderTest : public GlRenderDeviceTest,
                            public ::testing::WithParamInterface<UnreachedBorderCase> {
protected:
    static constexpr uint32_t kBorder = 0xFF20C040;
    static constexpr int32_t kTextureSize = 16;

    void SetUp() override {
        GlRenderDeviceTest::SetUp();
        std::vector<uint32_t> texels(kTextureSize * kTextureSize);
        uint32_t value = 0x12345678;
        for (uint32_t& texel : texels) {
            value = value * 1664525u + 1013904223u;
            texel = value | 0xFF000000;
        }
        bordered = MakeTexture(kFormatArgb8888, kTextureSize, kTextureSize, texels);
        ASSERT_NE(bordered, nullptr);
        const int32_t stage = GetParam().secondStage ? 1 : 0;
        if (GetParam().secondStage) {
            plain = MakeTexture(kFormatArgb8888, 1, 1, {0xFFFFFFFF});
            ASSERT_NE(plain, nullptr);
            device->SetTexture(0, plain.get());
            device->SetTextureStageState(1, StageState::TexCoordIndex, 1);
            device->SetTextureStageState(1, StageState::ColorOp, TextureOp::Modulate);
            device->SetTextureStageState(1, StageState::ColorArg1, TextureArg::Texture);
            device->SetTextureStageState(1, StageState::ColorArg2, TextureArg::Current);
            device->SetTextureStageState(1, StageState::AlphaOp, TextureOp::SelectArg2);
            device->SetTextureStageState(1, StageState::AlphaArg2, TextureArg::Current);
        }
        device->SetTexture(stage, bordered.get());
        device->SetTextureStageState(stage, StageState::AddressU, TextureAddress::Border);
        device->SetTextureStageState(stage, StageState::AddressV, TextureAddress::Border);
        device->SetTextureStageState(stage, StageState::BorderColor, kBorder);
        device->SetTextureStageState(stage, StageState::MagFilter, GetParam().filter);
        device->SetTextureStageState(stage, StageState::MinFilter, GetParam().filter);
    }

    // A perspective quad over (0, 0)-(48, 48) whose coordinates stay two
    // texels inside the texture; with `reachBorder`, joined in the same draw
    // by a triangle in the lower right corner that reads only the border.
    testkit::RgbaImage Draw(bool reachBorder) {
        auto* gl = dynamic_cast<GlRenderDevice*>(device.get());
        EXPECT_NE(gl, nullptr);
        EXPECT_TRUE(device->Clear(nullptr, ClearFlags::Target, 0xFF000000, 1.0f, 0));
        const float in = 2.0f / kTextureSize;
        const float out = 1.0f - in;
        const Vertex a{0, 0, 0.5f, 1.0f, 0xFFFFFFFF, 0xFFFFFFFF, in, in, in, in};
        const Vertex b{48, 3, 0.5f, 0.4f, 0xFFFFFFFF, 0xFFFFFFFF, out, in, out, in};
        const Vertex c{2, 48, 0.5f, 0.7f, 0xFFFFFFFF, 0xFFFFFFFF, in, out, in, out};
        const Vertex d{47, 46, 0.5f, 0.25f, 0xFFFFFFFF, 0xFFFFFFFF, out, out, out, out};
        const uint64_t drawsBefore = gl->GetCallCounts().draws;
        EXPECT_TRUE(device->BeginScene());
        EXPECT_TRUE(DrawQuad({a, b, c, b, d, c}));
        if (reachBorder) {
            const Vertex e{56, 56, 0.5f, 1.0f, 0xFFFFFFFF, 0xFFFFFFFF, -1, -1, -1, -1};
            const Vertex f{64, 56, 0.5f, 1.0f, 0xFFFFFFFF, 0xFFFFFFFF, -1, -1, -1, -1};
            const Vertex g{64, 64, 0.5f, 1.0f, 0xFFFFFFFF, 0xFFFFFFFF, -1, -1, -1, -1};
            EXPECT_TRUE(DrawQuad({e, f, g}));
        }
        EXPECT_TRUE(device->EndScene());
        EXPECT_EQ(gl->GetCallCounts().draws - drawsBefore, 1u) << "the draws went out together";
        return ReadBackBuffer();
    }

    std::unique_ptr<Surface> bordered;
    std::unique_ptr<Surface> plain;
};

// A bordered texture draws the same pixels whether the border is read
// somewhere else in the draw or nowhere, filtered or point-sampled, on
// either stage.
TEST_P(UnreachedBorderTest, DrawsAsWhenTheBorderIsReached) {
    const testkit::RgbaImage inside = Draw(false);
    const testkit::RgbaImage reaching = Draw(true);
    ExpectColourNear(reaching.At(62, 60), kBorder, 0, "the corner triangle");
    ExpectColourNear(inside.At(62, 60), 0xFF000000, 0, "no corner triangle");
    ASSERT_EQ(inside.pixels.size(), reaching.pixels.size());
    int32_t textured = 0;
    for (int32_t y = 0; y < 50; ++y) {
        for (int32_t x = 0; x < 50; ++x) {
            ASSERT_EQ(inside.At(x, y), reaching.At(x, y)) << GetParam().name << ": pixel " << x << ", " << y;
            if (inside.At(x, y) != 0xFF000000) ++textured;
        }
    }
    EXPECT_GT(textured, 2000) << "the quad is drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Samplers, UnreachedBorderTest,
    ::testing::Values(UnreachedBorderCase{"linear, stage 0", TextureFilter::Linear, false},
                      UnreachedBorderCase{"point, stage 0", TextureFilter::Point, false},
                      UnreachedBorderCase{"linear, stage 1", TextureFilter::Linear, true}));

TEST_F(GlRenderDeviceTest, RejectsBadDrawArguments) {
    const std::vector<Vertex> quad = Quad(0, 0, 8, 8, 0xFFFFFFFF);
    EXPECT_FALSE(device->DrawPrimitive(PrimitiveType::TriangleList, 0x142, quad.data(), 6));
    EXPECT_FALSE(device->DrawPrimitive(PrimitiveType::TriangleList, VertexFormat::TLVertex2, quad.data(), 2));
    const uint16_t indices[] = {0, 1, 6};
    EXPECT_FALSE(device->DrawIndexedPrimitive(PrimitiveType::TriangleList, VertexFormat::TLVertex2, quad.data(), 6,
                                              indices, 3));
}

}  // namespace
