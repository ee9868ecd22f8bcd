// The sample folder holds every picture the swap-equipment panel loads, and
// the texts of its title and swap button.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "resource/CBitmapRes.h"
#include "sample_data/SampleCaptions.h"
#include "sample_data/SampleClientFolder.h"
#include "tools/sample_client/GeneratedSampleFiles.h"

namespace sampleswapequipmenttest {

// The panel's size, which its backgrounds cover.
constexpr int32_t kPanelWidth = 280;
constexpr int32_t kPanelHeight = 179;

// Pixels of the dark caption colour in the box of width x height at (left, top).
int CaptionPixelsIn(const CBitmapRes& picture, int32_t left, int32_t top, int32_t width, int32_t height) {
    int count = 0;
    for (int32_t y = top; y < top + height; ++y) {
        for (int32_t x = left; x < left + width; ++x)
            count += (picture.GetPixel(x, y) & 0xFFFFFF) == (sample_data::kCaptionDark & 0xFFFFFF);
    }
    return count;
}

TEST(SampleSwapEquipmentTest, BothBackgroundsCoverThePanelAndNameTheirSet) {
    for (const char* name : {"swap_equipment/equipwin_bg2_change.bmp", "swap_equipment/equipwin_special_change.bmp"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<CBitmapRes> picture = sample_test::LoadInterfacePicture(name);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetWidth(), kPanelWidth);
        EXPECT_EQ(picture->GetHeight(), kPanelHeight);
        // The set's name, left of the swap button at (81, 155).
        EXPECT_GT(CaptionPixelsIn(*picture, 0, 150, 81, 29), 20);
        // The item wells' dark frames around the first icon places: position
        // 8 at (6, 22) and position 0 at (6, 48).
        const uint32_t wellFrame = picture->GetPixel(5, 21) & 0xFFFFFF;
        EXPECT_EQ(picture->GetPixel(5, 47) & 0xFFFFFF, wellFrame);
        EXPECT_NE(picture->GetPixel(15, 35) & 0xFFFFFF, wellFrame);
    }
}

// The swap button is sized to its largest face: all four faces have one
// size. The panel writes the caption over the face in dark blue (grey while
// the button waits), so the faces are light.
TEST(SampleSwapEquipmentTest, TheSwapButtonHasFourLightFacesOfOneSize) {
    int32_t width = -1;
    int32_t height = -1;
    for (const char* face : {"normal", "over", "press", "disable"}) {
        SCOPED_TRACE(face);
        const std::unique_ptr<CBitmapRes> picture =
            sample_test::LoadInterfacePicture(std::string("swap_equipment/btn_change2_") + face + ".bmp");
        ASSERT_NE(picture, nullptr);
        if (width == -1) {
            width = picture->GetWidth();
            height = picture->GetHeight();
        }
        EXPECT_EQ(picture->GetWidth(), width);
        EXPECT_EQ(picture->GetHeight(), height);
        const uint32_t middle = picture->GetPixel(width / 2, height / 2);
        for (const int shift : {0, 8, 16}) EXPECT_GE((middle >> shift) & 0xFF, 0xC0u) << std::hex << middle;
    }
    // It stands at (81, 155) of the panel, clear of the close button at x 224
    // and inside the panel.
    EXPECT_LE(81 + width, 224);
    EXPECT_LE(155 + height, kPanelHeight);
}

// The panel's title and the swap button's caption are messages 3110 and
// 3111; the close button's is 218.
TEST(SampleSwapEquipmentTest, ThePanelsTextsAreInTheMessageTable) {
    const sample_data::GeneratedFile* table = sample_test::FindGeneratedFile("data/msgStringTable.txt");
    ASSERT_NE(table, nullptr);
    std::vector<std::string> messages;
    std::istringstream lines(table->bytes);
    for (std::string line; std::getline(lines, line);) messages.push_back(line.substr(0, line.find('#')));
    ASSERT_GT(messages.size(), 3111u);
    EXPECT_EQ(messages[3110], "Swap");
    EXPECT_EQ(messages[3111], "Swap All");
    EXPECT_EQ(messages[218], "Close");
}

}  // namespace sampleswapequipmenttest
