#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/RecordingRenderDevice.h"
#include "support/ManualClock.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"

namespace testkit {

// A test with the graphics of the game set up: a manual clock, recorded
// message boxes, the process-wide device opened windowed at 640 x 480 on a
// recording device (calibration off), and the renderer made by the device in
// g_renderer. Everything is torn down again in reverse order, and the
// process-wide texel offsets and texture flags are put back to their start
// values.
class GraphicsFixture : public ::testing::Test {
protected:
    static constexpr int32_t kScreenWidth = 640;
    static constexpr int32_t kScreenHeight = 480;

    void SetUp() override;
    void TearDown() override;

    // Runs before the device is opened: tests change the factory here
    // (screen format, caps, texture formats).
    virtual void ConfigureFactory(platform::RecordingRenderDeviceFactory& factory);

    // The recording device the process-wide device drives.
    platform::RecordingRenderDevice& Device();
    // The device reports no vertex fog from now on, as a device without it
    // does; the renderer asks at its next SetFog.
    void RemoveVertexFogCapability();
    // One pixel value of a surface, read through a lock.
    static uint32_t ReadPixel(platform::Surface& surface, int32_t x, int32_t y);

    ManualClock m_clock;
    RecordingMessageBoxes m_boxes;
    platform::RecordingRenderDeviceFactory m_factory;

private:
    std::unique_ptr<ScopedServices> m_services;
};

}  // namespace testkit
