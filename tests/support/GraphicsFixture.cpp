/*
 * Gives each test its own opened recording device and renderer, and clears the process-wide
 * graphics state around it. SetUp installs the services before it touches the device, and TearDown
 * removes them last. A derived fixture that overrides either method has to call the one here.
 */
#include "support/GraphicsFixture.h"

#include "3dlib/C3dDevice.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTextureCache.h"

namespace testkit {

namespace {

void ResetDeviceValues() {
    g_texelOffsetU = 0.5f;
    g_texelOffsetV = 0.5f;
    g_mipmapSurfaceFlags = 0;
    g_mipmapCapsFlags = 0;
    g_twoStageBlend = 0;
}

}  // namespace

void GraphicsFixture::SetUp() {
    platform::Services services;
    services.clock = &m_clock;
    services.messageBoxes = &m_boxes;
    services.renderDevices = &m_factory;
    m_services = std::make_unique<ScopedServices>(services);

    ConfigureFactory(m_factory);
    ResetDeviceValues();
    C3dDevice& device = GetC3dDevice();
    device.SetCalibrationEnabled(false);
    const DisplayModeDesc mode{kScreenWidth, kScreenHeight, 32, 0};
    // A failed assertion leaves SetUp at once; GoogleTest then skips the test body but still runs
    // TearDown.
    ASSERT_EQ(device.Open(m_factory, mode, 0x6), 0);
    g_renderer = device.CreateRenderer();
    ASSERT_NE(g_renderer, nullptr);
}

void GraphicsFixture::TearDown() {
    // The texture cache is process-wide, so it is emptied while this test's device is still open,
    // and no texture is carried into the next test.
    CTextureCache::GetInstance().DeleteAllTextures();
    C3dDevice& device = GetC3dDevice();
    device.DeleteRenderer(g_renderer);
    g_renderer = nullptr;
    device.Release();
    device.SetCalibrationEnabled(true);
    ResetDeviceValues();
    m_services.reset();
}

void GraphicsFixture::ConfigureFactory(platform::RecordingRenderDeviceFactory& /*factory*/) {}

platform::RecordingRenderDevice& GraphicsFixture::Device() { return *m_factory.GetLastDevice(); }

void GraphicsFixture::RemoveVertexFogCapability() {
    platform::DeviceCaps caps = Device().GetCaps();
    caps.triangleRasterCaps &= ~platform::Caps::RasterFogVertex;
    Device().SetCaps(caps);
}

uint32_t GraphicsFixture::ReadPixel(platform::Surface& surface, int32_t x, int32_t y) {
    const platform::SurfaceRect rect{x, y, x + 1, y + 1};
    platform::LockedPixels locked;
    EXPECT_TRUE(surface.Lock(&rect, platform::LockAccess::ReadOnly, locked));
    if (locked.bits == nullptr) return 0;
    const auto bytes = static_cast<int32_t>(surface.GetPixelFormat().bitCount / 8);
    uint32_t value = 0;
    // The lowest address holds the lowest byte: a 16-bit pixel stored as 0x34, 0x12 reads as
    // 0x1234.
    for (int32_t i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(locked.bits[i]) << (8 * i);
    surface.Unlock();
    return value;
}

}  // namespace testkit
