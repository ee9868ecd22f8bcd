/*
 * Builds a process-wide table of the rendering devices that can draw in at least one mode of their
 * display. For each display a template record collects the driver's data and its sorted modes, and
 * each renderer of that display is then tried against the template. A device that passes the
 * checks takes the next table slot. The table, both counts and the confirm function are globals
 * without locking, and they carry over between calls until ClearDisplayDeviceTable resets them.
 */
#include "ui/windows/feature1/DisplayDeviceEnum.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/DisplayList.h"
#include "platform/RenderDevice.h"
#include "platform/Services.h"

namespace {

constexpr int32_t kDisplayEnumDefaultFullScreenWidth = 1024;
constexpr int32_t kDisplayEnumDefaultFullScreenHeight = 768;
constexpr int32_t kDisplayEnumDefaultFullScreenBits = 16;

std::array<DisplayDeviceInfo, kDisplayDeviceTableSize> g_displayDevices;
int32_t g_displayEnumEnumeratedCount = 0;
// Both the number of accepted records and the index of the next free slot; it never passes
// kDisplayDeviceTableSize.
int32_t g_displayEnumUsableCount = 0;
DisplayDeviceConfirm g_displayEnumConfirm;

void DisplayEnumCopyDescription(std::array<char, DisplayDeviceInfo::kDescriptionSize>& target, const std::string& text) {
    target.fill('\0');
    // At most 38 of the 40 bytes are filled, so the text always ends in a zero: a name of 50
    // characters loses its last 12.
    const size_t length = std::min(text.size(), DisplayDeviceInfo::kMaxDescriptionLength);
    std::memcpy(target.data(), text.data(), length);
}

// Identifiers that stay the same for the same display and renderer.
std::array<uint8_t, 16> MakeGuid(uint8_t kind, size_t display, size_t renderer) {
    std::array<uint8_t, 16> guid{};
    guid[0] = 'M';
    // The kind byte, 'D' for a display and 'R' for a renderer, keeps the two sorts of identifier
    // apart even when their indices agree. The bytes after the fourth stay 0.
    guid[1] = kind;
    guid[2] = static_cast<uint8_t>(display);
    guid[3] = static_cast<uint8_t>(renderer);
    return guid;
}

// The depth bit a device needs to draw at `bits`; 0 for a depth never kept.
uint32_t DisplayEnumRequiredDepthBit(int32_t bits) {
    switch (bits) {
        case 32:
            return platform::kRenderDepth32;
        case 24:
            return platform::kRenderDepth24;
        case 16:
            return platform::kRenderDepth16;
        default:
            return 0;
    }
}

void DisplayModeEnumCallback(const DisplayDeviceMode& mode, DisplayDeviceInfo& driverTemplate) {
    driverTemplate.modes.push_back(mode);
    ++driverTemplate.modeCount;
}

// Keeps the template's modes the device can draw at; false when none is kept.
bool DisplayEnumKeepDrawableModes(const DisplayDeviceInfo& driverTemplate, DisplayDeviceInfo& record) {
    for (const DisplayDeviceMode& mode : driverTemplate.modes) {
        const uint32_t depthBit = DisplayEnumRequiredDepthBit(mode.bitsPerPixel);
        // A mode is dropped if its depth is not 16, 24 or 32, or if the device lacks the bit for
        // it. A device with only the 16-bit flag keeps 1024 x 768 x 16 but not 1024 x 768 x 32.
        if (depthBit == 0 || (record.renderDepths & depthBit) == 0) continue;
        record.modes.push_back(mode);
        if (mode.stereo) record.stereoCompatible = 1;
    }
    record.modeCount = static_cast<uint32_t>(record.modes.size());
    if (record.modes.empty()) return false;
    // The loop runs on after a match, so the last matching mode wins. Without a match
    // fullScreenMode stays all zero and currentMode stays 0.
    for (uint32_t index = 0; index < record.modeCount; ++index) {
        const DisplayDeviceMode& mode = record.modes[index];
        if (mode.width == kDisplayEnumDefaultFullScreenWidth && mode.height == kDisplayEnumDefaultFullScreenHeight &&
            mode.bitsPerPixel == kDisplayEnumDefaultFullScreenBits) {
            record.fullScreenMode = mode;
            record.currentMode = index;
        }
    }
    return true;
}

void DisplayDeviceEnumCallback(const platform::DisplayRenderer& renderer, const std::array<uint8_t, 16>& guid,
                               const DisplayDeviceInfo& driverTemplate) {
    ++g_displayEnumEnumeratedCount;
    // The table is full: the device is counted but has nowhere to go.
    if (g_displayEnumUsableCount >= kDisplayDeviceTableSize) return;
    // The record is filled in place, but the slot counts as taken only once
    // g_displayEnumUsableCount goes up at the end. A rejected device leaves the count alone, and
    // the next one overwrites its slot.
    DisplayDeviceInfo& record = g_displayDevices[static_cast<size_t>(g_displayEnumUsableCount)];
    record = DisplayDeviceInfo{};
    record.hardware = renderer.hardware ? DisplayDeviceInfo::kHardwareRasterization : 0;
    record.renderDepths = renderer.renderDepths;
    record.desktopCompatible = driverTemplate.desktopCompatible;
    record.driverCanRenderWindowed = driverTemplate.driverCanRenderWindowed;
    record.deviceGuid = guid;
    record.modes.reserve(driverTemplate.modeCount);
    // A driver identifier is present for displays other than the first. Their devices carry the
    // display's description, and those of the first display carry the renderer's name.
    if (driverTemplate.hasDriverGuid) {
        record.hasDriverGuid = true;
        record.driverGuid = driverTemplate.driverGuid;
        record.description = driverTemplate.description;
    } else {
        DisplayEnumCopyDescription(record.description, renderer.name);
    }
    // The order matters: a software renderer on a secondary display is refused before the confirm
    // function is asked, and that function sees the record before its modes and windowed flag are
    // filled in. An empty confirm function accepts every device.
    const bool rejected = (record.hasDriverGuid && record.hardware == 0) || (g_displayEnumConfirm && g_displayEnumConfirm(record) < 0) ||
                          !DisplayEnumKeepDrawableModes(driverTemplate, record);
    if (rejected) {
        // FreeDisplayDeviceList stops at the usable count and would not reach this slot, so its
        // modes are dropped here.
        record.modes = {};
        return;
    }
    record.windowed = record.desktopCompatible;
    ++g_displayEnumUsableCount;
}

void DisplayDriverEnumCallback(const platform::DisplayInfo& display, size_t displayIndex) {
    DisplayDeviceInfo driverTemplate;
    DisplayEnumCopyDescription(driverTemplate.description, display.description);
    driverTemplate.driverCanRenderWindowed = display.canRenderWindowed;
    // Index 0 is the primary display. It gets no driver identifier, which the desktopCompatible
    // test below relies on.
    if (displayIndex != 0) {
        driverTemplate.hasDriverGuid = true;
        driverTemplate.driverGuid = MakeGuid('D', displayIndex, 0);
    }
    if (display.canRenderWindowed && !driverTemplate.hasDriverGuid) driverTemplate.desktopCompatible = 1;
    for (const platform::DisplayModeInfo& mode : display.modes)
        DisplayModeEnumCallback({mode.width, mode.height, mode.bitsPerPixel, mode.stereo}, driverTemplate);
    // Sorting the template once gives every device of the display sorted modes, as filtering keeps
    // their order. The stable sort leaves modes that compare equal in the order the display listed
    // them.
    std::stable_sort(driverTemplate.modes.begin(), driverTemplate.modes.end(),
                     [](const DisplayDeviceMode& a, const DisplayDeviceMode& b) {
                         return CompareDisplayModes(a, b) < 0;
                     });
    for (size_t index = 0; index < display.renderers.size(); ++index)
        DisplayDeviceEnumCallback(display.renderers[index], MakeGuid('R', displayIndex, index), driverTemplate);
}

}  // namespace

// Stereo is not compared, so two modes that differ only in it count as equal. 800 x 600 x 32 comes
// before 1024 x 768 x 16, because width decides first.
int32_t CompareDisplayModes(const DisplayDeviceMode& a, const DisplayDeviceMode& b) {
    if (a.width != b.width) return a.width < b.width ? -1 : 1;
    if (a.height != b.height) return a.height < b.height ? -1 : 1;
    if (a.bitsPerPixel != b.bitsPerPixel) return a.bitsPerPixel < b.bitsPerPixel ? -1 : 1;
    return 0;
}

uint32_t EnumerateDisplayDevices(const std::vector<platform::DisplayInfo>& displays,
                                 const DisplayDeviceConfirm& confirm) {
    g_displayEnumConfirm = confirm;
    for (size_t index = 0; index < displays.size(); ++index) DisplayDriverEnumCallback(displays[index], index);
    // The counts include earlier calls, and so does the result: an empty list still returns
    // kDisplayEnumOk if a device was accepted before.
    if (g_displayEnumEnumeratedCount == 0) return kDisplayEnumNoDevice;
    if (g_displayEnumUsableCount == 0) return kDisplayEnumNoUsableDevice;
    return kDisplayEnumOk;
}

uint32_t EnumerateDisplayDevices(const DisplayDeviceConfirm& confirm) {
    // The installed render device factory lists the displays when it can ask them.
    auto* lister = dynamic_cast<platform::DisplayLister*>(platform::GetServices().renderDevices);
    const std::vector<platform::DisplayInfo> displays =
        lister != nullptr ? lister->ListDisplays() : std::vector<platform::DisplayInfo>{};
    return EnumerateDisplayDevices(displays, confirm);
}

void FreeDisplayDeviceList() {
    // Going up to the usable count is enough, since slots beyond it hold no modes.
    for (int32_t index = 0; index < g_displayEnumUsableCount; ++index) g_displayDevices[static_cast<size_t>(index)].modes = {};
}

void ClearDisplayDeviceTable() {
    g_displayDevices.fill(DisplayDeviceInfo{});
    g_displayEnumEnumeratedCount = 0;
    g_displayEnumUsableCount = 0;
    g_displayEnumConfirm = nullptr;
}

// Points at the global array, so the address stays the same while enumeration or clearing changes
// the records behind it. Only the first GetUsableDisplayDeviceCount records are accepted devices.
DisplayDeviceInfo* GetDisplayDeviceTable() { return g_displayDevices.data(); }
int32_t GetUsableDisplayDeviceCount() { return g_displayEnumUsableCount; }
int32_t GetEnumeratedDisplayDeviceCount() { return g_displayEnumEnumeratedCount; }
