// The sample folder's cash shop and lapine box windows: every text these
// windows take from the message table is there and takes the values the
// windows give it, and the pictures are dark where the windows write white
// and light where they write dark.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resource/CBitmapRes.h"
#include "script/CheckedFormat.h"
#include "tools/sample_client/GeneratedSampleFiles.h"

namespace samplecashshopwindowstest {

// The texts the cash shop (tab captions, headings, balances, search,
// refusals of the window and the cart, the cells' captions), the wait line
// of its refresh button, and the lapine boxes (heading, notices) show as
// they stand.
TEST(SampleCashShopWindowsTest, EveryPlainTextOfTheWindowsIsThere) {
    const std::vector<std::string> messages = sample_test::GeneratedMessageTexts();
    ASSERT_GT(messages.size(), 3800u);
    for (const size_t id :
         {3288u, 3289u, 3290u, 3291u, 3292u, 3293u, 3294u, 3295u, 3296u, 3297u, 3298u, 3656u,
          3790u, 3299u, 3300u, 3302u, 3303u, 3304u, 3305u, 3306u, 1069u, 1254u, 1860u, 3664u,
          3312u, 1779u, 3661u, 3658u, 3230u, 2896u, 2897u, 2899u, 3644u, 3645u, 3646u})
        EXPECT_FALSE(messages[id].empty()) << id;
}

// The texts the windows fill in, with values of the kinds they pass: the
// purchase confirmations (the total; the cash and free-cash parts), the
// cart's refusals (what is left, the most of one item), the limited cell's
// count and sale period (month, day, hour, minute), the ingredient count a
// row takes and an item name with its option count.
TEST(SampleCashShopWindowsTest, EveryFilledTextTakesTheWindowsValues) {
    const std::vector<std::string> messages = sample_test::GeneratedMessageTexts();
    ASSERT_GT(messages.size(), 3800u);
    struct Filled {
        size_t id;
        std::vector<FormatArg> values;
        std::vector<std::string> shown;
    };
    const Filled filled[] = {
        {3771, {140}, {"140"}},
        {3772, {90, 50}, {"90", "50"}},
        {2524, {3}, {"3"}},
        {1704, {100}, {"100"}},
        {3659, {5}, {"5"}},
        {3657, {12, 25, 9, 5}, {"12", "25", "9", "05"}},
        {3663, {1, 31, 23, 59}, {"1", "31", "23", "59"}},
        {2898, {2}, {"2"}},
        {2600, {"Iron Dagger", 2}, {"Iron Dagger", "2"}},
    };
    for (const Filled& f : filled) {
        SCOPED_TRACE(f.id);
        std::string text;
        ASSERT_TRUE(CheckedFormat(text, messages[f.id].c_str(), f.values).IsOk()) << messages[f.id];
        for (const std::string& value : f.shown) EXPECT_NE(text.find(value), std::string::npos) << text;
    }
}

// The brightness (0 to 255) of a pixel.
int Brightness(uint32_t pixel) {
    const int red = static_cast<int>((pixel >> 16) & 0xFF);
    const int green = static_cast<int>((pixel >> 8) & 0xFF);
    const int blue = static_cast<int>(pixel & 0xFF);
    return (red * 30 + green * 59 + blue * 11) / 100;
}

// Where a window writes a text on one of these pictures, and in which
// colour: the box (right and bottom included) the text's letters take.
struct TextBox {
    const char* picture;
    const char* what;
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
    bool white;
};

// White text needs every pixel behind it dark, black text every pixel light.
constexpr int kDarkest = 100;
constexpr int kLightest = 150;

TEST(SampleCashShopWindowsTest, ThePicturesAreDarkBehindWhiteTextsAndLightBehindBlackOnes) {
    const TextBox boxes[] = {
        // The shop: the cart's heading centred in 185 at (537, 26), 14 high;
        // the cash balance right-aligned at (627, 51), 12 high; the total
        // centred in 154 at (552, 492), 14 high; the three balance rows in
        // black from x 550 to 708 at y 434, 450 and 466, 12 high.
        {"cashshop/img_shop_bg.bmp", "cart heading", 590, 26, 670, 39, true},
        {"cashshop/img_shop_bg.bmp", "cash balance", 580, 51, 627, 62, true},
        {"cashshop/img_shop_bg.bmp", "cart total", 580, 492, 680, 505, true},
        {"cashshop/img_shop_bg.bmp", "balance rows", 550, 434, 708, 477, false},
        {"cashshop/img_shop_bg2.bmp", "cash balance", 580, 51, 627, 62, true},
        {"cashshop/img_shop_bg2.bmp", "cart total", 580, 492, 680, 505, true},
        {"cashshop/img_shop_bg2.bmp", "balance rows", 550, 434, 708, 477, false},
        // A cell: its price right-aligned at (160, 50), 12 high; its name
        // in blue across the cell at y 6, 12 high.
        {"cashshop/img_shop_itemBg.bmp", "price", 120, 50, 160, 61, true},
        {"cashshop/img_shop_itemBg.bmp", "name", 10, 6, 160, 17, false},
        {"cashshop/img_shop_item_bg2.bmp", "price", 120, 50, 160, 61, true},
        // The lapine box: the item counts centred in 14 at (98, 76) and
        // (115, 76), 11 high; the heading and the recipe's text in blue
        // centred in 160 at (33, 47) and (33, 63), 11 high.
        {"lapine/bg_lapine.bmp", "item counts", 98, 76, 128, 86, true},
        {"lapine/bg_lapine.bmp", "heading and recipe", 40, 47, 186, 73, false},
    };
    for (const TextBox& box : boxes) {
        SCOPED_TRACE(std::string(box.picture) + ": " + box.what);
        const std::unique_ptr<CBitmapRes> picture = sample_test::LoadInterfacePicture(box.picture);
        ASSERT_NE(picture, nullptr);
        ASSERT_LT(box.right, picture->GetWidth());
        ASSERT_LT(box.bottom, picture->GetHeight());
        int darkest = 255;
        int lightest = 0;
        for (int32_t y = box.top; y <= box.bottom; ++y) {
            for (int32_t x = box.left; x <= box.right; ++x) {
                const int brightness = Brightness(picture->GetPixel(x, y));
                darkest = std::min(darkest, brightness);
                lightest = std::max(lightest, brightness);
            }
        }
        if (box.white) {
            EXPECT_LE(lightest, kDarkest);
        } else {
            EXPECT_GE(darkest, kLightest);
        }
    }
}

}  // namespace samplecashshopwindowstest
