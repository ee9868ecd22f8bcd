#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A full-screen mode of a display with its colour depth.
struct DisplayModeInfo {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0;
    bool stereo = false;
};

// Colour depths a rendering device can draw at (DirectDraw's DDBD bits).
inline constexpr uint32_t kRenderDepth16 = 0x400;
inline constexpr uint32_t kRenderDepth24 = 0x200;
inline constexpr uint32_t kRenderDepth32 = 0x100;

// A rendering device that can draw on a display.
struct DisplayRenderer {
    std::string name;
    bool hardware = true;
    uint32_t renderDepths = kRenderDepth16 | kRenderDepth24 | kRenderDepth32;
};

// One display of the machine: its name, whether the program's window can be
// drawn on it, its full-screen modes as the system reports them and the
// rendering devices that can draw on it. The first display is the primary.
struct DisplayInfo {
    std::string description;
    bool canRenderWindowed = true;
    std::vector<DisplayModeInfo> modes;
    std::vector<DisplayRenderer> renderers;
};

// Lists every display with every mode. The render device factories that can
// ask the displays implement it beside RenderDeviceFactory.
class DisplayLister {
public:
    virtual ~DisplayLister() = default;
    // Empty when there is no display to ask.
    virtual std::vector<DisplayInfo> ListDisplays() = 0;
};

}  // namespace platform
