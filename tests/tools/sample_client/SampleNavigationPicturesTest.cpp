// The sample folder's pictures of the route guide, read back through the
// client's bitmap loader: every button face the navigation window and its
// companions compose from a name and a state is there, fits between its
// neighbours where the window places it, and the buttons a player presses
// to search, guide, share and open carry a readable caption.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resource/CBitmapRes.h"
#include "resource/TgaDecoder.h"
#include "sample_data/SampleCaptions.h"
#include "sample_data/SampleClientFolder.h"
#include "tools/sample_client/GeneratedSampleFiles.h"

namespace {

using sample_data::GeneratedFile;

const std::string kNaviPictureFolder = reinterpret_cast<const char*>(u8"data/texture/유저인터페이스/");

const GeneratedFile* FindNaviFile(const std::string& name) {
    return sample_test::FindGeneratedFile(kNaviPictureFolder + name);
}

int NaviCaptionPixels(const CBitmapRes& picture) {
    int count = 0;
    for (int32_t y = 1; y < picture.GetHeight() - 1; ++y) {
        for (int32_t x = 1; x < picture.GetWidth() - 1; ++x) {
            const uint32_t rgb = picture.GetPixel(x, y) & 0xFFFFFF;
            if (rgb == (sample_data::kCaptionLight & 0xFFFFFF) ||
                rgb == (sample_data::kCaptionDark & 0xFFFFFF))
                ++count;
        }
    }
    return count;
}

// A button and the room its window leaves it: the distance to the next
// control to its right and below, or the window's edge.
struct NaviButton {
    const char* base;
    int32_t maxWidth;
    int32_t maxHeight;
    bool captioned;
};

// The navigation window is 272 x 338. Its top row: back at x 4, the
// category at 29, the search field at 94, search at 207, the data file at
// 236, down to the line at y 43 (the row starts at 21). The bottom row at
// y 317: the route list at 203, the road icon at 237. The results page:
// share at (145, 263), find at (207, 263), move at (145, 288), above the
// bottom row. The compact strip (134 wide) has maximize at x 102 and close
// at 119; the help button at x 230 lies left of the frame's minimize button
// at 244.
constexpr NaviButton kNaviButtons[] = {
    {"navigation_interface3/btn_searchbar", 29, 22, true},
    {"navigation_interface3/btn_Navidata_Open", 36, 22, true},
    {"navigation_interface3/btn_roadlistwnd", 34, 21, true},
    {"navigation_interface3/btn_close", 15, 15, false},
    {"navigation_interface3/btn_maximize", 17, 15, false},
    {"navigation_interface3/btn_roadIocn_select1", 35, 21, true},
    {"navigation_interface3/btn_roadIocn_select8", 35, 21, true},
    {"private_airplane/btn_share", 62, 25, true},
    {"private_airplane/btn_find", 65, 25, true},
    {"private_airplane/btn_move", 127, 29, true},
};

TEST(SampleNavigationPicturesTest, EveryFacedButtonIsThereFitsItsPlaceAndTheMainOnesAreCaptioned) {
    for (const NaviButton& button : kNaviButtons) {
        for (const char* face : {"_normal.bmp", "_over.bmp", "_press.bmp"}) {
            const std::string name = std::string(button.base) + face;
            SCOPED_TRACE(name);
            const std::unique_ptr<CBitmapRes> picture = sample_test::LoadInterfacePicture(name);
            ASSERT_NE(picture, nullptr);
            EXPECT_LE(picture->GetWidth(), button.maxWidth);
            EXPECT_LE(picture->GetHeight(), button.maxHeight);
            if (button.captioned) {
                EXPECT_GE(NaviCaptionPixels(*picture), 8);
            }
        }
    }
}

// The other pictures the windows name by pieces: the back button's two
// faces, the category list's drop button, the road icons of every set, the
// ground arrows of every set and direction and the goal marker's frames.
TEST(SampleNavigationPicturesTest, EveryPictureNamedByPiecesIsThere) {
    std::vector<std::string> names = {"navigation_interface3/bt_back.bmp",
                                      "navigation_interface3/bt_back_on.bmp"};
    for (const char* face : {"_out.bmp", "_over.bmp", "_press.bmp"})
        names.push_back(std::string("navigation_interface3/dropdown_on") + face);
    for (int set = 1; set <= 8; ++set) {
        for (const char* face : {"_normal.bmp", "_over.bmp", "_press.bmp"})
            names.push_back("navigation_interface3/btn_roadIocn_select" + std::to_string(set) + face);
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_NE(sample_test::LoadInterfacePicture(name), nullptr);
    }
    std::vector<std::string> targas;
    for (int set = 1; set <= 8; ++set) {
        for (int direction = 0; direction < 8; ++direction)
            targas.push_back("navigation_interface3/navi_grid" + std::to_string(set) + "_" +
                             std::to_string(direction) + ".tga");
    }
    for (int frame = 1; frame <= 4; ++frame)
        targas.push_back("navigation_interface3/location" + std::to_string(frame) + ".tga");
    for (const std::string& name : targas) {
        SCOPED_TRACE(name);
        const GeneratedFile* file = FindNaviFile(name);
        ASSERT_NE(file, nullptr);
        const auto* bytes = reinterpret_cast<const uint8_t*>(file->bytes.data());
        BitmapPixels image;
        ASSERT_TRUE(DecodeTga(bytes, file->bytes.size(), image));
        EXPECT_EQ(image.width, 32);
        EXPECT_EQ(image.height, 32);
    }
}

// Pictures the windows draw at a fixed size: the strip under the
// navigation window (272 x 24, at its bottom), the search field (113 x 18),
// the category list (61 x 18) and the private airplane window's back
// (208 x 110); the list icons sit left of a text that starts 11 pixels
// further right.
TEST(SampleNavigationPicturesTest, ThePicturesOfAFixedPlaceHaveItsSize) {
    struct Sized {
        const char* name;
        int32_t width;
        int32_t height;
    };
    for (const Sized& sized : {Sized{"navigation_interface3/bg_down.bmp", 272, 24},
                               Sized{"navigation_interface3/bg_search.bmp", 113, 18},
                               Sized{"navigation_interface3/bg_combo.bmp", 61, 18},
                               Sized{"private_airplane/bg_pay.bmp", 208, 110}}) {
        SCOPED_TRACE(sized.name);
        const std::unique_ptr<CBitmapRes> picture = sample_test::LoadInterfacePicture(sized.name);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetWidth(), sized.width);
        EXPECT_EQ(picture->GetHeight(), sized.height);
    }
    for (const char* icon : {"map", "npc", "mob", "Start", "Riute", "Target"}) {
        const std::string name = std::string("navigation_interface3/icon_list_") + icon + ".bmp";
        SCOPED_TRACE(name);
        const std::unique_ptr<CBitmapRes> picture = sample_test::LoadInterfacePicture(name);
        ASSERT_NE(picture, nullptr);
        EXPECT_LE(picture->GetWidth(), 11);
    }
}

}  // namespace
