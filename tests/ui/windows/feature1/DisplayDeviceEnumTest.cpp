/*
 * Feeds hand-built display descriptions to the display device enumeration and checks the table it
 * fills: which renderers take a slot, which modes a slot keeps and in what order, the two device
 * counts and the result code. The table is global, so the fixture empties it before and after a
 * test. Display builds the input, while Description and ModeTexts turn a slot back into plain
 * strings for comparison. The last test takes its displays from the installed render device
 * factory; the others pass them in directly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ui/windows/feature1/DisplayDeviceEnum.h"
#include "platform/RecordingRenderDevice.h"
#include "support/ScopedServices.h"

namespace displaydeviceenumtest {

using platform::DisplayInfo;
using platform::DisplayModeInfo;
using platform::DisplayRenderer;
using platform::kRenderDepth16;
using platform::kRenderDepth24;
using platform::kRenderDepth32;

constexpr uint32_t kAllDepths = kRenderDepth16 | kRenderDepth24 | kRenderDepth32;

class DisplayDeviceEnumTest : public ::testing::Test {
protected:
    void SetUp() override { ClearDisplayDeviceTable(); }
    void TearDown() override { ClearDisplayDeviceTable(); }

    static DisplayInfo Display(const std::string& name, std::vector<DisplayRenderer> renderers,
                               std::vector<DisplayModeInfo> modes) {
        DisplayInfo display;
        display.description = name;
        display.renderers = std::move(renderers);
        display.modes = std::move(modes);
        return display;
    }
    // A slot's description is a zero-terminated character buffer. Building the string from data()
    // stops at the first zero, so the unused tail of the buffer stays out of the comparison.
    static std::string Description(int32_t index) { return GetDisplayDeviceTable()[index].description.data(); }
    // Keeps the order of the table, so that one comparison checks both which modes were kept and
    // how they were sorted.
    static std::vector<std::string> ModeTexts(int32_t index) {
        std::vector<std::string> texts;
        for (const DisplayDeviceMode& mode : GetDisplayDeviceTable()[index].modes)
            texts.push_back(std::to_string(mode.width) + "x" + std::to_string(mode.height) + "x" +
                            std::to_string(mode.bitsPerPixel));
        return texts;
    }
};

TEST_F(DisplayDeviceEnumTest, PrimaryDisplayRecordsEachRendererByItsOwnNameWithSortedDrawableModes) {
    const std::vector<DisplayInfo> displays = {
        Display("Monitor A", {{"Fast renderer", true, kAllDepths}, {"Soft renderer", false, kAllDepths}},
                {{1280, 1024, 32}, {800, 600, 16}, {1024, 768, 32}, {1024, 768, 16}, {800, 600, 8}})};

    EXPECT_EQ(EnumerateDisplayDevices(displays, nullptr), kDisplayEnumOk);

    ASSERT_EQ(GetUsableDisplayDeviceCount(), 2);
    EXPECT_EQ(GetEnumeratedDisplayDeviceCount(), 2);
    EXPECT_EQ(Description(0), "Fast renderer");
    EXPECT_EQ(Description(1), "Soft renderer");
    const DisplayDeviceInfo& first = GetDisplayDeviceTable()[0];
    EXPECT_EQ(first.hardware, DisplayDeviceInfo::kHardwareRasterization);
    // A software renderer on the first display still gets a slot; it differs from the hardware one
    // by having no capability bit set.
    EXPECT_EQ(GetDisplayDeviceTable()[1].hardware, 0u);
    // A device of the first display carries no driver GUID, and this goes together with being able
    // to work on the desktop and in a window. The test of the second display shows the opposite
    // set of values.
    EXPECT_FALSE(first.hasDriverGuid);
    EXPECT_EQ(first.desktopCompatible, 1);
    EXPECT_EQ(first.windowed, 1);
    // Sorted by width, height, depth; the 8-bit mode is never kept.
    EXPECT_EQ(ModeTexts(0), (std::vector<std::string>{"800x600x16", "1024x768x16", "1024x768x32", "1280x1024x32"}));
    EXPECT_EQ(first.modeCount, 4u);
    // The default mode is 1024x768x16. It sorts behind 800x600x16 and so has index 1, and
    // fullScreenMode describes that same mode.
    EXPECT_EQ(first.currentMode, 1u);
    EXPECT_EQ(first.fullScreenMode.width, 1024);
    EXPECT_EQ(first.fullScreenMode.bitsPerPixel, 16);
}

TEST_F(DisplayDeviceEnumTest, SecondDisplayKeepsOnlyHardwareDevicesUnderTheDisplayName) {
    const std::vector<DisplayInfo> displays = {
        Display("Monitor A", {{"Renderer", true, kAllDepths}}, {{1024, 768, 32}}),
        Display("Monitor B", {{"Soft renderer", false, kAllDepths}, {"Renderer", true, kAllDepths}},
                {{1920, 1080, 32}})};

    EXPECT_EQ(EnumerateDisplayDevices(displays, nullptr), kDisplayEnumOk);

    // One renderer on Monitor A and two on Monitor B are counted, but the software renderer of
    // Monitor B takes no slot. That leaves 2 usable devices out of 3, with Monitor B's hardware
    // device in slot 1.
    EXPECT_EQ(GetEnumeratedDisplayDeviceCount(), 3);
    ASSERT_EQ(GetUsableDisplayDeviceCount(), 2);
    const DisplayDeviceInfo& second = GetDisplayDeviceTable()[1];
    EXPECT_EQ(Description(1), "Monitor B");
    EXPECT_TRUE(second.hasDriverGuid);
    EXPECT_EQ(second.desktopCompatible, 0);
    EXPECT_EQ(second.windowed, 0);
    // Both hardware renderers have the same name, so the GUIDs have to tell the two devices apart.
    EXPECT_NE(second.driverGuid, GetDisplayDeviceTable()[0].driverGuid);
    EXPECT_NE(second.deviceGuid, GetDisplayDeviceTable()[0].deviceGuid);
}

TEST_F(DisplayDeviceEnumTest, SixteenBitDeviceKeepsOnlySixteenBitModesAndNoDefaultModeWithout1024x768x16) {
    const std::vector<DisplayInfo> displays = {
        Display("Monitor", {{"Renderer", true, kRenderDepth16}}, {{1024, 768, 32}, {1280, 960, 16}, {640, 480, 16}})};

    EnumerateDisplayDevices(displays, nullptr);

    ASSERT_EQ(GetUsableDisplayDeviceCount(), 1);
    // The 32-bit mode is dropped because the renderer can only draw at 16 bits, although the
    // display itself offers it.
    EXPECT_EQ(ModeTexts(0), (std::vector<std::string>{"640x480x16", "1280x960x16"}));
    // Index 0 is also what a device without a default mode reports, so the index alone does not
    // show that a default was found. The zero width of fullScreenMode does.
    EXPECT_EQ(GetDisplayDeviceTable()[0].currentMode, 0u);
    EXPECT_EQ(GetDisplayDeviceTable()[0].fullScreenMode.width, 0);
}

TEST_F(DisplayDeviceEnumTest, StereoModeMarksTheDevice) {
    // The fourth value of the mode is its stereo flag; a single such mode is enough to mark the
    // whole device.
    EnumerateDisplayDevices({Display("Monitor", {{"Renderer", true, kAllDepths}}, {{1024, 768, 32, true}})}, nullptr);
    EXPECT_EQ(GetDisplayDeviceTable()[0].stereoCompatible, 1);
}

TEST_F(DisplayDeviceEnumTest, ResultCodes) {
    EXPECT_EQ(EnumerateDisplayDevices({}, nullptr), kDisplayEnumNoDevice);
    // A device without any drawable mode is reported but not usable.
    EXPECT_EQ(EnumerateDisplayDevices({Display("Monitor", {{"Renderer", true, kAllDepths}}, {{800, 600, 8}})},
                                      nullptr),
              kDisplayEnumNoUsableDevice);
    EXPECT_EQ(GetEnumeratedDisplayDeviceCount(), 1);
    EXPECT_EQ(GetUsableDisplayDeviceCount(), 0);
}

TEST_F(DisplayDeviceEnumTest, RejectedDeviceLeavesItsSlotToTheNext) {
    const std::vector<DisplayInfo> displays = {
        Display("Monitor", {{"Refused", true, kAllDepths}, {"Taken", true, kAllDepths}}, {{1024, 768, 32}})};
    // The callback sees the candidate with its description already filled in. A result of -1
    // refuses the device and 0 keeps it.
    const DisplayDeviceConfirm refuseFirst = [](const DisplayDeviceInfo& candidate) {
        return std::strcmp(candidate.description.data(), "Refused") == 0 ? -1 : 0;
    };

    EXPECT_EQ(EnumerateDisplayDevices(displays, refuseFirst), kDisplayEnumOk);

    ASSERT_EQ(GetUsableDisplayDeviceCount(), 1);
    // The refused device was written nowhere that lasts: slot 0 holds the second renderer. It is
    // still part of the enumerated count, which is why that count is 2 and the usable one 1.
    EXPECT_EQ(Description(0), "Taken");
    EXPECT_EQ(GetEnumeratedDisplayDeviceCount(), 2);
}

TEST_F(DisplayDeviceEnumTest, DescriptionIsCutTo38Characters) {
    const std::string longName(60, 'n');
    EnumerateDisplayDevices({Display("Monitor", {{longName, true, kAllDepths}}, {{1024, 768, 32}})}, nullptr);
    EXPECT_EQ(Description(0), std::string(38, 'n'));
}

TEST_F(DisplayDeviceEnumTest, DevicesBeyondTheTableAreCountedButNotStored) {
    // Three more renderers than the table has slots, all alike, so only their number matters.
    std::vector<DisplayRenderer> renderers(kDisplayDeviceTableSize + 3, DisplayRenderer{"Renderer", true, kAllDepths});
    // A full table is no error: the result stays OK, and the difference between the two counts
    // shows how many devices found no slot.
    EXPECT_EQ(EnumerateDisplayDevices({Display("Monitor", renderers, {{1024, 768, 32}})}, nullptr), kDisplayEnumOk);
    EXPECT_EQ(GetUsableDisplayDeviceCount(), kDisplayDeviceTableSize);
    EXPECT_EQ(GetEnumeratedDisplayDeviceCount(), kDisplayDeviceTableSize + 3);
}

TEST_F(DisplayDeviceEnumTest, FreeingKeepsRecordsAndCounts) {
    EnumerateDisplayDevices({Display("Monitor", {{"Renderer", true, kAllDepths}}, {{1024, 768, 32}})}, nullptr);
    FreeDisplayDeviceList();
    // Freeing empties the mode lists only. A usable count above zero therefore does not promise
    // that a slot still has modes to choose from.
    EXPECT_TRUE(GetDisplayDeviceTable()[0].modes.empty());
    EXPECT_EQ(GetUsableDisplayDeviceCount(), 1);
    EXPECT_EQ(Description(0), "Renderer");
}

TEST_F(DisplayDeviceEnumTest, ListsTheDisplaysOfTheInstalledRenderDeviceFactory) {
    // Declared before the scope that installs it, so the factory is destroyed after that scope has
    // ended.
    platform::RecordingRenderDeviceFactory factory;
    factory.SetDisplays({Display("Monitor", {{"Renderer", true, kAllDepths}}, {{1024, 768, 16}})});
    platform::Services services;
    services.renderDevices = &factory;
    testkit::ScopedServices scope(services);

    EXPECT_EQ(EnumerateDisplayDevices(nullptr), kDisplayEnumOk);
    EXPECT_EQ(ModeTexts(0), (std::vector<std::string>{"1024x768x16"}));
}

}  // namespace displaydeviceenumtest
