#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {
struct DisplayInfo;
}

// A full-screen mode a rendering device can draw in.
struct DisplayDeviceMode {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0;
    bool stereo = false;
};

// One usable rendering device of one display, as the graphic settings offer it.
struct DisplayDeviceInfo {
    static constexpr size_t kDescriptionSize = 40;
    static constexpr size_t kMaxDescriptionLength = 38;
    // The hardware flag holds this bit of the device capabilities.
    static constexpr uint32_t kHardwareRasterization = 0x80000;

    // The renderer's name on the primary display, the display's name on any other.
    std::array<char, kDescriptionSize> description{};
    // kHardwareRasterization when the device draws in hardware, else 0.
    uint32_t hardware = 0;
    // The colour depths it draws at (platform::kRenderDepth16/24/32).
    uint32_t renderDepths = 0;
    // The display can hold the program's window.
    bool driverCanRenderWindowed = false;
    // The default full-screen mode: the last kept 1024 x 768 x 16 mode.
    DisplayDeviceMode fullScreenMode;
    int32_t windowed = 0;
    int32_t stereo = 0;
    std::array<uint8_t, 16> deviceGuid{};
    // Set for every display but the primary one.
    bool hasDriverGuid = false;
    std::array<uint8_t, 16> driverGuid{};
    // The modes the device can draw in, sorted; freed by FreeDisplayDeviceList.
    std::vector<DisplayDeviceMode> modes;
    uint32_t modeCount = 0;
    // Index of fullScreenMode in the modes (0 when there is none).
    uint32_t currentMode = 0;
    // The primary display, when it can hold the window.
    int32_t desktopCompatible = 0;
    int32_t stereoCompatible = 0;
};

// Asked for every candidate device; a negative answer rejects it.
using DisplayDeviceConfirm = std::function<int32_t(const DisplayDeviceInfo& candidate)>;

inline constexpr int32_t kDisplayDeviceTableSize = 20;
inline constexpr uint32_t kDisplayEnumOk = 0;
inline constexpr uint32_t kDisplayEnumNoDevice = 0x81000002;
inline constexpr uint32_t kDisplayEnumNoUsableDevice = 0x81000003;

// Lists every rendering device of every display that the platform's render
// device factory reports (as a platform::DisplayLister), with the modes each can draw in, into the
// process-wide table. The counts add up over calls.
uint32_t EnumerateDisplayDevices(const DisplayDeviceConfirm& confirm);
// The same over a given list of displays (the first is the primary one).
uint32_t EnumerateDisplayDevices(const std::vector<platform::DisplayInfo>& displays,
                                 const DisplayDeviceConfirm& confirm);
// Frees the mode lists of the usable records; records and counts stay.
void FreeDisplayDeviceList();
// Empties the table and both counts (a fresh process).
void ClearDisplayDeviceTable();
DisplayDeviceInfo* GetDisplayDeviceTable();
int32_t GetUsableDisplayDeviceCount();
int32_t GetEnumeratedDisplayDeviceCount();
// Orders modes by width, then height, then colour depth: negative, 0 or positive.
int32_t CompareDisplayModes(const DisplayDeviceMode& a, const DisplayDeviceMode& b);
