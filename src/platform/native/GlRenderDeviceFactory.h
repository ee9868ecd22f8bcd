#pragma once

#include <cstdint>

#include "platform/DisplayList.h"
#include "platform/RenderDevice.h"

namespace platform {

class SdlWindow;

// Opens the OpenGL 3.3 core device. With a window it draws into that window
// (SdlWindow makes its windows able to hold a GL context); without one it
// makes a hidden window of its own, for headless runs and the pixel tests.
class GlRenderDeviceFactory final : public RenderDeviceFactory, public DisplayLister {
public:
    explicit GlRenderDeviceFactory(SdlWindow* window = nullptr);

    // Fails with InvalidArgument for sizes below 1, DisplayMode when the full
    // screen mode cannot be set, Device when no 3.3 core context can be made
    // and OutOfVideoMemory when the back buffer cannot be made.
    DeviceOpenResult Open(const DeviceOpenRequest& request) override;
    // The modes SDL lists for the window's display (the first display
    // without a window).
    std::vector<DisplayModeSize> ListDisplayModes() override;
    // Every display SDL knows with every mode; modes that differ only in
    // their refresh rate are listed once.
    std::vector<DisplayInfo> ListDisplays() override;

    // The devices opened from now on report their GL calls every `frames`
    // frames (0: never).
    void ReportCallCountsEvery(uint32_t frames) { m_reportFrames = frames; }

private:
    SdlWindow* m_window = nullptr;
    uint32_t m_reportFrames = 0;
};

}  // namespace platform
