#include <gtest/gtest.h>

#include <cstdlib>

#include "3dlib/C3dDevice.h"
#include "3dlib/CRenderer.h"
#include "platform/MessageBoxes.h"
#include "platform/SystemClock.h"
#include "platform/native/GlRenderDeviceFactory.h"
#include "support/ScopedServices.h"

namespace {

// The texel-offset measurement as start-up runs it: the device opened on the
// OpenGL device with its start states (stage 1 modulating alpha and adding
// colour, with no texture bound), then the renderer made, which measures.
class TexelCalibrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        g_texelOffsetU = 0.5f;
        g_texelOffsetV = 0.5f;
    }

    void TearDown() override {
        C3dDevice& device = GetC3dDevice();
        if (g_renderer != nullptr) device.DeleteRenderer(g_renderer);
        g_renderer = nullptr;
        device.Release();
        g_texelOffsetU = 0.5f;
        g_texelOffsetV = 0.5f;
    }

    platform::GlRenderDeviceFactory m_factory;
    platform::SystemClock m_clock;
    platform::HeadlessMessageBoxes m_messageBoxes;
    testkit::ScopedServices m_services{
        platform::Services{.clock = &m_clock, .messageBoxes = &m_messageBoxes, .renderDevices = &m_factory}};
};

// The device draws a pixel's centre 1/256 pixel right of and below the whole
// screen coordinate, so the pattern drawn at an offset of 127/256 texel is
// sampled at texel centres and reproduced exactly: the measurement must find
// that offset (or an earlier one that samples just as well), and never stay at
// the 0.5, 0.5 it starts with because no cell qualified.
TEST_F(TexelCalibrationTest, FindsTheOffsetThatSamplesTexelCentres) {
    C3dDevice& device = GetC3dDevice();
    device.SetCalibrationEnabled(true);
    ASSERT_EQ(device.Open(m_factory, DisplayModeDesc{640, 480, 32, 0}, 0), 0);
    g_renderer = device.CreateRenderer();
    ASSERT_NE(g_renderer, nullptr);

    EXPECT_NE(g_texelOffsetU * 256.0f, 128.0f);
    EXPECT_NE(g_texelOffsetV * 256.0f, 128.0f);
    EXPECT_GE(g_texelOffsetU * 256.0f, 120.0f);
    EXPECT_LE(g_texelOffsetU * 256.0f, 127.0f);
    EXPECT_GE(g_texelOffsetV * 256.0f, 120.0f);
    EXPECT_LE(g_texelOffsetV * 256.0f, 127.0f);
}

}  // namespace
