/*
 * Checks how C3dDevice opens, configures, presents and closes a render device, with a recording
 * factory and device standing in for real hardware. Some tests build a C3dDevice by hand and call
 * Open with a factory whose failure or screen format was set beforehand, then read back result
 * codes, default states and channel layouts. The helpers for pixel modes, palettes and projection
 * matrices are called directly, without a device. Tests on the graphics fixture start with a
 * global device and renderer already set up, so they inspect what that setup left in the g_
 * globals, or change caps and options and run one step again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/CRenderer.h"
#include "3dlib/ClientOptions.h"
#include "platform/PixelFormats.h"
#include "platform/RecordingRenderDevice.h"
#include "support/GraphicsFixture.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"

namespace {

using platform::DeviceOpenError;
using platform::RenderState;
using platform::StageState;

// One platform error and the result code Open must turn it into. The code is unsigned because the
// listed values have the top bit set and could not be brace-initialised into a signed 32-bit field
// without narrowing.
struct OpenFailureCase {
    DeviceOpenError error;
    uint32_t code;
};

class C3dDeviceOpenFailureTest : public ::testing::TestWithParam<OpenFailureCase> {};

TEST_P(C3dDeviceOpenFailureTest, MapsThePlatformErrorAndStaysClosed) {
    platform::RecordingRenderDeviceFactory factory;
    // The failure has to be planted before Open, because Open is the call that asks the factory
    // for a device.
    factory.SetOpenFailure(GetParam().error);
    C3dDevice device;
    // The cast compares bit patterns: as a signed 32-bit result, a code such as 0x80070057 is
    // negative.
    EXPECT_EQ(static_cast<uint32_t>(device.Open(factory, {640, 480, 32, 0}, 0x6)), GetParam().code);
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(device.GetRenderDevice(), nullptr);
    EXPECT_EQ(device.GetSystemCopy(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Errors, C3dDeviceOpenFailureTest,
                         ::testing::Values(OpenFailureCase{DeviceOpenError::InvalidArgument, 0x80070057},
                                           OpenFailureCase{DeviceOpenError::DisplayMode, 0x82000009},
                                           OpenFailureCase{DeviceOpenError::Device, 0x82000004},
                                           OpenFailureCase{DeviceOpenError::OutOfVideoMemory, 0x8876017C}));

TEST(C3dDeviceOpenTest, ASizeBelowOneIsAnInvalidArgument) {
    platform::RecordingRenderDeviceFactory factory;
    C3dDevice device;
    // Width 0 beside a valid height shows that one bad dimension is enough to refuse the mode.
    EXPECT_EQ(device.Open(factory, {0, 480, 32, 0}, 0x6), DEV_E_INVALIDARG);
    EXPECT_FALSE(device.IsOpen());
}

TEST(C3dDeviceOpenTest, PassesTheModeAndFlagsAndKeepsTheDeviceSize) {
    platform::RecordingRenderDeviceFactory factory;
    C3dDevice device;
    // Bits 0x1 and 0x8 come out as fullScreen and stencil in the request below, while width,
    // height and bit count pass through unchanged. A failure ends the test here, since the later
    // lines need an open device.
    ASSERT_EQ(device.Open(factory, {800, 600, 16, 0}, 0x1 | 0x8), 0);
    EXPECT_EQ(factory.GetLastRequest().width, 800);
    EXPECT_EQ(factory.GetLastRequest().height, 600);
    EXPECT_EQ(factory.GetLastRequest().bitCount, 16);
    EXPECT_TRUE(factory.GetLastRequest().fullScreen);
    EXPECT_TRUE(factory.GetLastRequest().stencil);
    EXPECT_TRUE(device.IsFullScreen());
    EXPECT_EQ(device.GetWidth(), 800u);
    EXPECT_EQ(device.GetHeight(), 600u);
    // Textures made before the renderer already get a size.
    EXPECT_EQ(device.GetTextureLimits().maxWidth,
              platform::RecordingRenderDevice::CapableCaps().maxTextureWidth);
    // The system copy must have the size of the opened mode; the pointer is asserted first because
    // the next lines dereference it.
    ASSERT_NE(device.GetSystemCopy(), nullptr);
    EXPECT_EQ(device.GetSystemCopy()->GetWidth(), 800);
    EXPECT_EQ(device.GetSystemCopy()->GetHeight(), 600);
    EXPECT_EQ(device.Release(), 0);
    EXPECT_FALSE(device.IsOpen());
}

TEST(C3dDeviceOpenTest, SetsTheDefaultStates) {
    platform::RecordingRenderDeviceFactory factory;
    C3dDevice device;
    ASSERT_EQ(device.Open(factory, {640, 480, 32, 0}, 0x6), 0);
    const platform::RenderDevice& states = *device.GetRenderDevice();
    namespace Op = platform::TextureOp;
    namespace Arg = platform::TextureArg;

    // With GreaterEqual and a reference of 240, an enabled alpha test keeps a pixel of alpha 240
    // and drops one of 239. The blend pair mixes source times alpha with destination times one
    // minus alpha, and LessEqual lets a quad at equal depth overwrite an earlier one.
    const std::vector<std::pair<RenderState, uint32_t>> renderStates = {
        {RenderState::CullMode, platform::Cull::None},
        {RenderState::ZFunc, platform::Compare::LessEqual},
        {RenderState::TexturePerspective, 1},
        {RenderState::AlphaFunc, platform::Compare::GreaterEqual},
        {RenderState::AlphaRef, 240},
        {RenderState::ColorKeyEnable, 1},
        {RenderState::ZEnable, 1},
        {RenderState::ZWriteEnable, 1},
        {RenderState::SrcBlend, platform::Blend::SrcAlpha},
        {RenderState::DestBlend, platform::Blend::InvSrcAlpha},
    };
    for (const auto& [state, value] : renderStates) {
        EXPECT_EQ(states.GetRenderState(state), value) << platform::RenderStateName(state);
    }

    struct StageCase {
        int32_t stage;
        StageState state;
        uint32_t value;
    };
    // Stage 0 multiplies texture and vertex colour. Stage 1, as in Direct3D, adds its texture's
    // colour to the current colour scaled by that texture's alpha. The border colour 0xFF000000
    // fits this: outside the texture the result is 0 + 1.0 * current, so the ground colour stays
    // as it was, whereas a border alpha of 0 would turn it black. The disabled stage 2 ends the
    // chain.
    const std::vector<StageCase> stageStates = {
        {0, StageState::TexCoordIndex, 0},
        {0, StageState::ColorOp, Op::Modulate},
        {0, StageState::ColorArg1, Arg::Texture},
        {0, StageState::ColorArg2, Arg::Diffuse},
        {0, StageState::AlphaOp, Op::Modulate},
        {0, StageState::AlphaArg1, Arg::Texture},
        {0, StageState::AlphaArg2, Arg::Diffuse},
        {1, StageState::TexCoordIndex, 1},
        {1, StageState::ColorOp, Op::ModulateAlphaAddColor},
        {1, StageState::ColorArg1, Arg::Texture},
        {1, StageState::ColorArg2, Arg::Current},
        {1, StageState::AlphaOp, Op::Disable},
        {2, StageState::ColorOp, Op::Disable},
        {2, StageState::AlphaOp, Op::Disable},
        {0, StageState::MinFilter, platform::TextureFilter::Linear},
        {0, StageState::MagFilter, platform::TextureFilter::Linear},
        {1, StageState::MinFilter, platform::TextureFilter::Linear},
        {1, StageState::MagFilter, platform::TextureFilter::Linear},
        {0, StageState::AddressU, platform::TextureAddress::Clamp},
        {0, StageState::AddressV, platform::TextureAddress::Clamp},
        {1, StageState::AddressU, platform::TextureAddress::Border},
        {1, StageState::AddressV, platform::TextureAddress::Border},
        {1, StageState::BorderColor, 0xFF000000},
    };
    for (const StageCase& item : stageStates) {
        EXPECT_EQ(states.GetTextureStageState(item.stage, item.state), item.value)
            << item.stage << " " << platform::StageStateName(item.state);
    }
    device.Release();
}

TEST(C3dDeviceChannelTest, ChannelFormatsOfMasks) {
    // The shift is the position of the mask's lowest set bit and the deficit is 8 minus the number
    // of set bits. For 0x07E0 that is six bits starting at bit 5, so shift 5 and deficit 2. An
    // empty mask must give shift 0 and deficit 8 rather than search endlessly for a set bit.
    struct MaskCase {
        uint32_t mask;
        uint32_t shift;
        uint32_t deficit;
    };
    const std::vector<MaskCase> cases = {
        {0xF800, 11, 3},    {0x07E0, 5, 2},     {0x001F, 0, 3},  {0x00FF0000, 16, 0},
        {0x0000FF00, 8, 0}, {0x000000FF, 0, 0}, {0x7C00, 10, 3}, {0, 0, 8},
    };
    for (const MaskCase& item : cases) {
        const ChannelFormat format = ChannelFormatFromMask(item.mask);
        EXPECT_EQ(format.shift, item.shift) << std::hex << item.mask;
        EXPECT_EQ(format.deficit, item.deficit) << std::hex << item.mask;
    }
}

TEST(C3dDeviceChannelTest, A565ScreenSplitsIntoItsChannels) {
    platform::RecordingRenderDeviceFactory factory;
    // The screen format must be set before Open, which derives the channel layout from it.
    factory.SetScreenFormat(platform::kFormatRgb565);
    C3dDevice device;
    ASSERT_EQ(device.Open(factory, {640, 480, 16, 0}, 0x6), 0);
    // Rows are red, green, blue and alpha. A 565 screen has no alpha bits, so the last row equals
    // the result for an empty mask.
    const uint32_t expected[4][2] = {{11, 3}, {5, 2}, {0, 3}, {0, 8}};
    for (int32_t channel = 0; channel < 4; ++channel) {
        EXPECT_EQ(device.GetChannel(channel).shift, expected[channel][0]) << channel;
        EXPECT_EQ(device.GetChannel(channel).deficit, expected[channel][1]) << channel;
    }
    // Each 8-bit channel is shifted right by its deficit and then left by its shift: red 0xFF
    // becomes 31 << 11 = 0xF800, blue 0xFF becomes 31, and together they give 0xF81F. Alpha has a
    // deficit of 8 and vanishes.
    EXPECT_EQ(device.PackColour(0xFFFF00FF), 0xF81Fu);
    // Extraction shifts back up without filling the low bits, so full red is 31 << 3 = 0xF8 and
    // full green is 63 << 2 = 0xFC, not 0xFF.
    EXPECT_EQ(device.ExtractChannel(0xF800, 0), 0xF8u);
    EXPECT_EQ(device.ExtractChannel(0x07E0, 1), 0xFCu);
    device.Release();
}

TEST(C3dDeviceChannelTest, A32BitScreenReadsRedFromBits16To23) {
    platform::RecordingRenderDeviceFactory factory;
    C3dDevice device;
    ASSERT_EQ(device.Open(factory, {640, 480, 32, 0}, 0x6), 0);
    EXPECT_EQ(device.GetChannel(0).shift, 16u);
    EXPECT_EQ(device.GetChannel(0).deficit, 0u);
    EXPECT_EQ(device.GetChannel(1).shift, 8u);
    EXPECT_EQ(device.GetChannel(2).shift, 0u);
    EXPECT_EQ(device.ExtractChannel(0x00AB0000, 0), 0xABu);
    // The alpha byte 0x80 is lost, so a packed colour can be compared with screen pixels whose top
    // byte is zero.
    EXPECT_EQ(device.PackColour(0x80123456), 0x00123456u);
    device.Release();
}

// A screen format, the mode number expected for it and the text of the message box it must raise,
// if there is one.
struct PixelModeCase {
    platform::PixelFormat format;
    int32_t mode;
    const char* box;  // null: no box
};

class PixelModeTest : public ::testing::TestWithParam<PixelModeCase> {};

TEST_P(PixelModeTest, FollowsTheRedMask) {
    // The recorder is declared before the scoped services that point to it, so it is destroyed
    // after them.
    testkit::RecordingMessageBoxes boxes;
    platform::Services services;
    services.messageBoxes = &boxes;
    testkit::ScopedServices scoped(services);
    EXPECT_EQ(PixelModeForScreen(GetParam().format), GetParam().mode);
    if (GetParam().box == nullptr) {
        EXPECT_TRUE(boxes.ShownBoxes().empty());
        return;
    }
    ASSERT_EQ(boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(boxes.ShownBoxes()[0].text, GetParam().box);
    EXPECT_EQ(boxes.ShownBoxes()[0].title, "Error");
}

// Both 565 layouts give mode 2, but the BGR one also raises a box, so the caller can go on after
// the warning. The 4444 format gives -1, which is no usable mode.
INSTANTIATE_TEST_SUITE_P(
    Formats, PixelModeTest,
    ::testing::Values(PixelModeCase{platform::kFormatRgb565, 2, nullptr},
                      PixelModeCase{platform::kFormatXrgb1555, 3, nullptr},
                      PixelModeCase{platform::kFormatBgr565, 2, "BGR 565 MODE. NOT SUPPORTED"},
                      PixelModeCase{platform::kFormatXrgb8888, 4, nullptr},
                      PixelModeCase{platform::kFormatArgb4444, -1, "NOT SUPPORTED MODE"}));

TEST(C3dDeviceFitTest, FitsSizesIntoTheLimits) {
    C3dDevice device;
    // The limits are minimum width and height, maximum width and height, then the largest aspect
    // ratio. Sizes are rounded up to a power of two and clamped: 300 x 20 becomes 256 x 32. The
    // ratio then raises the short side: 256 x 1 needs at least 256 / 8 = 32, and a width of 0 ends
    // at the minimum 1.
    device.SetTextureLimits({1, 1, 256, 256, 8});
    struct FitCase {
        int32_t width, height, fittedWidth, fittedHeight;
    };
    const std::vector<FitCase> cases = {
        {300, 20, 256, 32}, {20, 300, 32, 256}, {0, 1, 1, 1}, {100, 100, 128, 128}, {256, 1, 256, 32},
    };
    for (const FitCase& item : cases) {
        int32_t width = item.width;
        int32_t height = item.height;
        device.FitTextureSize(width, height);
        EXPECT_EQ(width, item.fittedWidth) << item.width << "x" << item.height;
        EXPECT_EQ(height, item.fittedHeight) << item.width << "x" << item.height;
    }
    // A ratio of 0 means no ratio limit: 3 is raised only to the minimum width 16, although 1024 /
    // 16 = 64.
    device.SetTextureLimits({16, 8, 2048, 2048, 0});
    int32_t width = 3;
    int32_t height = 1024;
    device.FitTextureSize(width, height);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 1024);
}

// The key test has to look at the full 8-bit values. Reduced to five bits, the key FE 03 FF and
// its near misses FE 04 FF and FD 00 FF are all 31, 0, 31 and could no longer be told apart.
TEST(C3dDevicePaletteTest, ConvertsEntriesAndTheColourKey) {
    const std::vector<uint8_t> bytes = {
        0xFE, 0x03, 0xFF, 0x77,  // colour key
        0xFE, 0x04, 0xFF, 0x00,  // green too high for the key
        0x00, 0x00, 0x00, 0x00,  // black stays opaque
        0xFF, 0xFF, 0xFF, 0x12,  // white
        0xFD, 0x00, 0xFF, 0x00,  // red too low for the key
    };
    uint32_t out[5] = {};
    ConvertPaletteTo1555(out, bytes.data(), 5);
    // The key becomes 0x0421, which is 1 in each colour field with the alpha bit clear; the other
    // entries have bit 15 set. The fourth byte of an entry, 0x77 or 0x12 here, has no influence.
    EXPECT_EQ(out[0], 0x0421u);
    EXPECT_EQ(out[1], 0xFC1Fu);
    EXPECT_EQ(out[2], 0x8000u);
    EXPECT_EQ(out[3], 0xFFFFu);
    EXPECT_EQ(out[4], 0xFC1Fu);
}

TEST(C3dDeviceProjectionTest, RefusesEqualPlanesAndAZeroFieldOfView) {
    float matrix[16];
    // The value 7 marks each element, so the last loop can prove that a refused call wrote
    // nothing. Equal planes would divide by far - near = 0, and a zero angle by sin(0).
    for (float& value : matrix) value = 7.0f;
    EXPECT_EQ(static_cast<uint32_t>(SetProjectionMatrix(matrix, 0.5f, 1.0f, 10.0f, 10.0f)), 0x80070057u);
    EXPECT_EQ(static_cast<uint32_t>(SetProjectionMatrix(matrix, 0.0f, 1.0f, 10.0f, 1500.0f)), 0x80070057u);
    for (float value : matrix) EXPECT_EQ(value, 7.0f);
}

TEST(C3dDeviceProjectionTest, BuildsThePerspectiveMatrix) {
    float matrix[16];
    // Prefilling with 7 also proves that the zero elements are written and not merely assumed.
    for (float& value : matrix) value = 7.0f;
    const float fov = 1.0f;
    ASSERT_EQ(SetProjectionMatrix(matrix, fov, 0.75f, 10.0f, 1500.0f), 0);
    const float cot = std::cos(0.5f) / std::sin(0.5f);
    // This is far / (far - near). Depth is q - q * 10 / z, which gives 0 at z = 10 and 1 at z =
    // 1500. The 1.0f at index 11 copies z into w for the divide.
    const float q = 1500.0f / 1490.0f;
    const float expected[16] = {0.75f * cot, 0, 0, 0, 0, cot, 0, 0, 0, 0, q, 1.0f, 0, 0, -q * 10.0f, 0};
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(matrix[i], expected[i]) << i;
}

class C3dDeviceTest : public testkit::GraphicsFixture {
protected:
    // The client options are global and outlive the fixture, so the filter option is put back to 0
    // before the base class tears down; otherwise it would leak into later tests.
    void TearDown() override {
        GetClientOptions().trilinearFilter = 0;
        GraphicsFixture::TearDown();
    }
};

TEST_F(C3dDeviceTest, CreateRendererReadsTheCapsAndSetsUpTheRenderer) {
    const TextureLimits& limits = GetC3dDevice().GetTextureLimits();
    const platform::DeviceCaps caps = platform::RecordingRenderDevice::CapableCaps();
    EXPECT_EQ(limits.maxWidth, caps.maxTextureWidth);
    EXPECT_EQ(limits.maxHeight, caps.maxTextureHeight);
    EXPECT_EQ(limits.minWidth, caps.minTextureWidth);
    EXPECT_EQ(limits.maxAspectRatio, caps.maxTextureAspectRatio);
    EXPECT_EQ(g_twoStageBlend, 1);
    EXPECT_EQ(g_mipmapSurfaceFlags, 0u);  // the trilinear option is off
    EXPECT_EQ(g_renderer->GetPixelKind(), 4);
    EXPECT_EQ(g_renderer->GetWidth(), 640);
    EXPECT_EQ(g_renderer->GetHeight(), 480);
    // The guard band reaches one screen size past each edge: -640 to 640 + 640 = 1280 across, and
    // -480 to 480 + 480 = 960 down.
    EXPECT_EQ(g_renderer->GetGuardLeft(), -640.0f);
    EXPECT_EQ(g_renderer->GetGuardRight(), 1280.0f);
    EXPECT_EQ(g_renderer->GetGuardTop(), -480.0f);
    EXPECT_EQ(g_renderer->GetGuardBottom(), 960.0f);
    EXPECT_EQ(g_texelOffsetU, 0.5f);  // the fixture skips the calibration
}

TEST_F(C3dDeviceTest, MipmapFlagsNeedTheOptionAndTheFilterCap) {
    GetClientOptions().trilinearFilter = 1;
    GetC3dDevice().UpdateMipmapFlags();
    EXPECT_EQ(g_mipmapSurfaceFlags, 0x20000u);
    EXPECT_EQ(g_mipmapCapsFlags, 0x400008u);

    platform::DeviceCaps caps = platform::RecordingRenderDevice::CapableCaps();
    caps.textureFilterCaps &= ~platform::Caps::FilterLinearMipLinear;
    Device().SetCaps(caps);
    // The flags must be computed afresh on each call: they were non-zero a moment ago, and losing
    // the filter cap has to clear both although the option is still on.
    GetC3dDevice().UpdateMipmapFlags();
    EXPECT_EQ(g_mipmapSurfaceFlags, 0u);
    EXPECT_EQ(g_mipmapCapsFlags, 0u);
}

TEST_F(C3dDeviceTest, PresentReportsTheDevicesAnswer) {
    EXPECT_EQ(GetC3dDevice().Present(), 0);
    EXPECT_EQ(Device().GetPresentCount(), 1);
    Device().FailNextPresent();
    EXPECT_LT(GetC3dDevice().Present(), 0);
}

TEST_F(C3dDeviceTest, SaveAndRestoreTheBackBuffer) {
    platform::Surface& back = Device().GetBackBuffer();
    ASSERT_EQ(GetC3dDevice().ClearTarget(0x00123456), 0);
    GetC3dDevice().SaveBackBuffer();
    ASSERT_EQ(GetC3dDevice().ClearTarget(0x00FF0000), 0);
    // The top byte of a 32-bit pixel is masked off because it holds no colour.
    EXPECT_EQ(ReadPixel(back, 639, 479) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(GetC3dDevice().ClearDepth(), 0);
    EXPECT_EQ(ReadPixel(back, 0, 0) & 0xFFFFFF, 0xFF0000u);  // depth only
    GetC3dDevice().RestoreBackBuffer();
    // Opposite corners are read to show that the copy covers the full 640 x 480 and not just its
    // start.
    EXPECT_EQ(ReadPixel(back, 0, 0) & 0xFFFFFF, 0x123456u);
    EXPECT_EQ(ReadPixel(back, 639, 479) & 0xFFFFFF, 0x123456u);
}

// Open is never called here, so each operation has to cope with a missing render device: results
// are an error, null or false, while Release still reports success.
TEST(C3dDeviceClosedTest, OperationsOfAClosedDeviceDoNothing) {
    C3dDevice device;
    EXPECT_EQ(device.Present(), DEV_E_NOPRIMARY);
    EXPECT_LT(device.ClearTarget(0), 0);
    device.SaveBackBuffer();
    device.RestoreBackBuffer();
    EXPECT_EQ(device.CreateRenderer(), nullptr);
    EXPECT_FALSE(device.CalibrateTexelOffset());
    EXPECT_EQ(device.Release(), 0);
}

class C3dDeviceBgrTest : public testkit::GraphicsFixture {
protected:
    // The format is set in this hook because the fixture has already created the renderer by the
    // time a test body runs.
    void ConfigureFactory(platform::RecordingRenderDeviceFactory& factory) override {
        factory.SetScreenFormat(platform::kFormatBgr565);
    }
};

TEST_F(C3dDeviceBgrTest, ABgrScreenWarnsAndGoesOnIn565Mode) {
    // The box was raised during the fixture's setup; the test body itself makes no call that could
    // show one.
    ASSERT_EQ(m_boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(m_boxes.ShownBoxes()[0].text, "BGR 565 MODE. NOT SUPPORTED");
    EXPECT_EQ(g_renderer->GetPixelKind(), 2);
}

}  // namespace
