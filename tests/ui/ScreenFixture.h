#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "3dlib/C3dDevice.h"
#include "3dlib/CRenderer.h"
#include "platform/RecordingRenderDevice.h"
#include "support/ManualClock.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"
#include "ui/UIWindowMgr.h"

namespace testkit {

// The process-wide device opened on a recording device at a chosen screen
// size, with its renderer in g_renderer: what the window layout reads as the
// current screen, and the window manager told that size as start-up tells
// it. The device values and the manager's size are put back after.
class ScreenFixture {
public:
    ScreenFixture(int32_t width, int32_t height) {
        platform::Services services;
        services.clock = &m_clock;
        services.messageBoxes = &m_boxes;
        services.renderDevices = &m_factory;
        m_services = std::make_unique<ScopedServices>(services);
        C3dDevice& device = GetC3dDevice();
        device.SetCalibrationEnabled(false);
        m_twoStageBlend = g_twoStageBlend;
        m_mipmapSurfaceFlags = g_mipmapSurfaceFlags;
        m_mipmapCapsFlags = g_mipmapCapsFlags;
        EXPECT_EQ(device.Open(m_factory, DisplayModeDesc{width, height, 32, 0}, 0), 0);
        g_renderer = device.CreateRenderer();
        EXPECT_NE(g_renderer, nullptr);
        m_managerWidth = g_windowMgr.m_screenWidth;
        m_managerHeight = g_windowMgr.m_screenHeight;
        g_windowMgr.SetScreenSize(width, height);
    }
    ~ScreenFixture() {
        C3dDevice& device = GetC3dDevice();
        device.DeleteRenderer(g_renderer);
        g_renderer = nullptr;
        device.Release();
        device.SetCalibrationEnabled(true);
        g_twoStageBlend = m_twoStageBlend;
        g_mipmapSurfaceFlags = m_mipmapSurfaceFlags;
        g_mipmapCapsFlags = m_mipmapCapsFlags;
        g_windowMgr.m_screenWidth = m_managerWidth;
        g_windowMgr.m_screenHeight = m_managerHeight;
    }

    ScreenFixture(const ScreenFixture&) = delete;
    ScreenFixture& operator=(const ScreenFixture&) = delete;

private:
    ManualClock m_clock;
    RecordingMessageBoxes m_boxes;
    platform::RecordingRenderDeviceFactory m_factory;
    std::unique_ptr<ScopedServices> m_services;
    uint8_t m_twoStageBlend = 0;
    uint32_t m_mipmapSurfaceFlags = 0;
    uint32_t m_mipmapCapsFlags = 0;
    int32_t m_managerWidth = 0;
    int32_t m_managerHeight = 0;
};

}  // namespace testkit
