/*
 * Builds the cash shop and lapine box part of the sample client folder: face pictures from two
 * tables, plus two Lua scripts assembled as text. AddCashShopWindowFiles sends each picture table
 * through AddPlatedBitmaps, which draws a face, paints the dark plates listed for it and appends
 * the bitmap to the caller's list; the scripts are appended after the pictures. Nothing is written
 * to disk here. The recipe script takes its ids, counts and text from SampleCashShop.h, the header
 * the sample server also uses, so both sides agree on the recipe. The window texts are handed out
 * separately, as a view of a constant table.
 */
#include "sample_data/SampleCashShopWindows.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sample_data/SampleCashShop.h"
#include "sample_data/SampleFacePictures.h"

namespace sample_data {

namespace {

// Relative to the output folder, which WriteSampleClient puts in front. The trailing '/' is needed
// because file names are appended directly.
constexpr const char* kCashShopFolder = "data/texture/유저인터페이스/cashshop/";
constexpr const char* kLapineFolder = "data/texture/유저인터페이스/lapine/";
// Both scripts go here. The blank in "Lua Files" is part of the path.
constexpr const char* kScriptFolder = "data/LuaFiles514/Lua Files/DataInfo/";

// A tab has three pictures: off is a raised Button, on is Pressed and disable is a flat Panel. The
// tab numbers run from 0 to 7 and then 9, without an 8. The search, plus and minus buttons use the
// same face for normal and over, so hovering doesn't change their look. CashShopBannerScript
// repeats the two banner names, so a rename has to be made there too.
constexpr FacePicture kCashShopPictures[] = {
    {"img_shop_bg.bmp", 723, 540, PictureFace::Panel, ""},
    {"img_shop_bg2.bmp", 723, 540, PictureFace::Panel, ""},
    {"img_shop_tap0_off.bmp", 56, 30, PictureFace::Button, ""},
    {"img_shop_tap0_on.bmp", 56, 30, PictureFace::Pressed, ""},
    {"img_shop_tap0_disable.bmp", 56, 30, PictureFace::Panel, ""},
    {"img_shop_tap1_off.bmp", 56, 30, PictureFace::Button, ""},
    {"img_shop_tap1_on.bmp", 56, 30, PictureFace::Pressed, ""},
    {"img_shop_tap1_disable.bmp", 56, 30, PictureFace::Panel, ""},
    {"img_shop_tap2_off.bmp", 56, 30, PictureFace::Button, ""},
    {"img_shop_tap2_on.bmp", 56, 30, PictureFace::Pressed, ""},
    {"img_shop_tap2_disable.bmp", 56, 30, PictureFace::Panel, ""},
    {"img_shop_tap3_off.bmp", 56, 30, PictureFace::Button, ""},
    {"img_shop_tap3_on.bmp", 56, 30, PictureFace::Pressed, ""},
    {"img_shop_tap3_disable.bmp", 56, 30, PictureFace::Panel, ""},
    {"img_shop_tap4_off.bmp", 56, 30, PictureFace::Button, ""},
    {"img_shop_tap4_on.bmp", 56, 30, PictureFace::Pressed, ""},
    {"img_shop_tap4_disable.bmp", 56, 30, PictureFace::Panel, ""},
    {"img_shop_tap5_off.bmp", 56, 30, PictureFace::Button, ""},
    {"img_shop_tap5_on.bmp", 56, 30, PictureFace::Pressed, ""},
    {"img_shop_tap5_disable.bmp", 56, 30, PictureFace::Panel, ""},
    {"img_shop_tap6_off.bmp", 56, 30, PictureFace::Button, ""},
    {"img_shop_tap6_on.bmp", 56, 30, PictureFace::Pressed, ""},
    {"img_shop_tap6_disable.bmp", 56, 30, PictureFace::Panel, ""},
    {"img_shop_tap7_off.bmp", 56, 30, PictureFace::Button, ""},
    {"img_shop_tap7_on.bmp", 56, 30, PictureFace::Pressed, ""},
    {"img_shop_tap7_disable.bmp", 56, 30, PictureFace::Panel, ""},
    {"img_shop_tap9_off.bmp", 56, 30, PictureFace::Button, ""},
    {"img_shop_tap9_on.bmp", 56, 30, PictureFace::Pressed, ""},
    {"img_shop_tap9_disable.bmp", 56, 30, PictureFace::Panel, ""},
    {"bt_arrowL_off.bmp", 14, 14, PictureFace::Button, ""},
    {"bt_arrowL_on.bmp", 14, 14, PictureFace::Pressed, ""},
    {"bt_arrowR_off.bmp", 14, 14, PictureFace::Button, ""},
    {"bt_arrowR_on.bmp", 14, 14, PictureFace::Pressed, ""},
    {"bt_arrowL2_off.bmp", 14, 14, PictureFace::Button, ""},
    {"bt_arrowL2_on.bmp", 14, 14, PictureFace::Pressed, ""},
    {"bt_arrowR2_off.bmp", 14, 14, PictureFace::Button, ""},
    {"bt_arrowR2_on.bmp", 14, 14, PictureFace::Pressed, ""},
    {"btn_charge_normal.bmp", 62, 20, PictureFace::Button, ""},
    {"btn_charge_press.bmp", 62, 20, PictureFace::Pressed, ""},
    {"btn_refresh_normal.bmp", 76, 20, PictureFace::Button, ""},
    {"btn_refresh_press.bmp", 76, 20, PictureFace::Pressed, ""},
    {"btn_searchbar_normal.bmp", 52, 20, PictureFace::Button, "Search"},
    {"btn_searchbar_over.bmp", 52, 20, PictureFace::Button, "Search"},
    {"btn_searchbar_press.bmp", 52, 20, PictureFace::Pressed, "Search"},
    {"btn_buy_normal.bmp", 156, 26, PictureFace::Button, ""},
    {"btn_buy_press.bmp", 156, 26, PictureFace::Pressed, ""},
    {"btn_add_normal.bmp", 80, 22, PictureFace::Button, ""},
    {"btn_add_press.bmp", 80, 22, PictureFace::Pressed, ""},
    {"btn_add_disable.bmp", 80, 22, PictureFace::Panel, ""},
    {"img_shop_soldout.bmp", 64, 64, PictureFace::Mark, "Sold out"},
    {"img_shop_itemBg.bmp", 172, 126, PictureFace::Panel, ""},
    {"img_shop_item_bg2.bmp", 172, 189, PictureFace::Panel, ""},
    {"img_shop_cart_bg.bmp", 185, 350, PictureFace::Panel, ""},
    {"img_shop_itemBg2.bmp", 172, 54, PictureFace::Panel, ""},
    {"btn_close.bmp", 10, 10, PictureFace::Button, ""},
    {"btn_plus_normal.bmp", 9, 9, PictureFace::Button, ""},
    {"btn_plus_over.bmp", 9, 9, PictureFace::Button, ""},
    {"btn_plus_press.bmp", 9, 9, PictureFace::Pressed, ""},
    {"btn_minus_normal.bmp", 9, 9, PictureFace::Button, ""},
    {"btn_minus_over.bmp", 9, 9, PictureFace::Button, ""},
    {"btn_minus_press.bmp", 9, 9, PictureFace::Pressed, ""},
    {"shop_scroll_up.bmp", 7, 7, PictureFace::Button, ""},
    {"shop_scroll_down.bmp", 7, 7, PictureFace::Button, ""},
    {"shop_bar_up.bmp", 7, 4, PictureFace::Pressed, ""},
    {"shop_bar_mid.bmp", 7, 4, PictureFace::Pressed, ""},
    {"shop_bar_down.bmp", 7, 4, PictureFace::Pressed, ""},
    {"btn_ad_off.bmp", 10, 10, PictureFace::Panel, ""},
    {"btn_ad_on.bmp", 10, 10, PictureFace::Mark, ""},
    {"banner_welcome.bmp", 531, 51, PictureFace::Pressed, "Welcome to the cash shop"},
    {"banner_lapine.bmp", 531, 51, PictureFace::Pressed, "Lapine boxes: two apples make a tonic"},
};

// Buttons come in four states: out and over share the Button face, press is Pressed and dis is
// Panel. The scroll bar's thumb differs: out is Pressed, over is Button and press is Mark, so its
// three states have different faces, and none has the Panel face of the track behind it.
constexpr FacePicture kLapinePictures[] = {
    {"bg_lapine.bmp", 400, 250, PictureFace::Panel, ""},
    {"bg_lapineUpgrade.bmp", 400, 250, PictureFace::Panel, ""},
    {"btn_cancel_out.bmp", 56, 20, PictureFace::Button, "Cancel"},
    {"btn_cancel_over.bmp", 56, 20, PictureFace::Button, "Cancel"},
    {"btn_cancel_press.bmp", 56, 20, PictureFace::Pressed, "Cancel"},
    {"btn_cancel_dis.bmp", 56, 20, PictureFace::Panel, "Cancel"},
    {"btn_make_out.bmp", 56, 20, PictureFace::Button, "Make"},
    {"btn_make_over.bmp", 56, 20, PictureFace::Button, "Make"},
    {"btn_make_press.bmp", 56, 20, PictureFace::Pressed, "Make"},
    {"btn_make_dis.bmp", 56, 20, PictureFace::Panel, "Make"},
    {"btn_moveitem_out.bmp", 24, 24, PictureFace::Button, "<"},
    {"btn_moveitem_over.bmp", 24, 24, PictureFace::Button, "<"},
    {"btn_moveitem_press.bmp", 24, 24, PictureFace::Pressed, "<"},
    {"btn_moveitem_dis.bmp", 24, 24, PictureFace::Panel, "<"},
    {"shadow_item_off.bmp", 32, 8, PictureFace::Mark, ""},
    {"icon_notify.bmp", 16, 16, PictureFace::Mark, "!"},
    {"list_selected_item.bmp", 104, 30, PictureFace::Mark, ""},
    {"scrollbar_bg_top.bmp", 9, 5, PictureFace::Panel, ""},
    {"scrollbar_bg_mid.bmp", 9, 5, PictureFace::Panel, ""},
    {"scrollbar_bg_btm.bmp", 9, 5, PictureFace::Panel, ""},
    {"scrollbar_thumb_out_top.bmp", 9, 3, PictureFace::Pressed, ""},
    {"scrollbar_thumb_out_mid.bmp", 9, 3, PictureFace::Pressed, ""},
    {"scrollbar_thumb_out_btm.bmp", 9, 3, PictureFace::Pressed, ""},
    {"scrollbar_thumb_over_top.bmp", 9, 3, PictureFace::Button, ""},
    {"scrollbar_thumb_over_mid.bmp", 9, 3, PictureFace::Button, ""},
    {"scrollbar_thumb_over_btm.bmp", 9, 3, PictureFace::Button, ""},
    {"scrollbar_thumb_press_top.bmp", 9, 3, PictureFace::Mark, ""},
    {"scrollbar_thumb_press_mid.bmp", 9, 3, PictureFace::Mark, ""},
    {"scrollbar_thumb_press_btm.bmp", 9, 3, PictureFace::Mark, ""},
};

// The windows write some texts in white: the cart's heading, the cash
// balance and the cart's total on the shop's background, the price on a
// cell's, the box's item counts on the lapine box's. Their pictures are dark
// there, clear of the dark texts beside them.
struct TextPlate {
    // File name without its folder. It must match a name in the picture tables exactly, case
    // included; a plate that matches none is skipped silently.
    const char* picture;
    // Pixels from the picture's top-left corner.
    int32_t left;
    int32_t top;
    // Extents, not right and bottom edges: left 537 with width 182 ends at 719, inside the 723
    // pixel wide shop background.
    int32_t width;
    int32_t height;
};

// A picture may have several plates, one entry each. The two shop backgrounds have the same pair
// of plates, and the two cell pictures the same single one although their heights differ (126 and
// 189), so moving a plate on one means moving it on its twin.
constexpr TextPlate kWhiteTextPlates[] = {
    {"img_shop_bg.bmp", 537, 20, 182, 48},   {"img_shop_bg.bmp", 546, 487, 166, 21},
    {"img_shop_bg2.bmp", 537, 20, 182, 48},  {"img_shop_bg2.bmp", 546, 487, 166, 21},
    {"img_shop_itemBg.bmp", 84, 46, 80, 20}, {"img_shop_item_bg2.bmp", 84, 46, 80, 20},
    {"bg_lapine.bmp", 95, 75, 37, 14},
};

// Tab captions, button captions, balances, cell and cart texts, the line
// that tells how long the refresh button waits, and the lapine box's
// heading and notices.
constexpr MessageText kCashShopWindowTexts[] = {
    {2896, "Ingredients"},
    {2897, "Not enough ingredients to combine."},
    {2898, "This ingredient takes %d."},
    {2899, "The refine level is too low to combine."},
    {3230, " seconds before you can ask again."},
    {3288, "Cash Shop"},
    {3289, "Cart"},
    {3290, "New"},
    {3291, "Popular"},
    {3292, "Limited"},
    {3293, "Rental"},
    {3294, "Gear"},
    {3295, "Buffs"},
    {3296, "Recovery"},
    {3297, "Other"},
    {3298, "Special"},
    {3299, "Charge"},
    {3300, "Buy"},
    {3302, "Search items"},
    {3303, "Free cash"},
    {3304, "Spend free"},
    {3305, "Cash"},
    {3306, "Refresh"},
    {3312, "At most 8 different items at once."},
    {3644, "The refine level is too high to combine."},
    {3645, "The refine level is above what the box needs."},
    {3646, "A card or an enchantment is in the item."},
    {3656, "Account"},
    {3657, "Sale: %d/%d %d:%02d"},
    {3658, "Per account"},
    {3659, "%d only"},
    {3661, "Sold Out"},
    {3663, "~ %d/%d %d:%02d"},
    {3664, "No more of this item can be added."},
    {3790, "Search"},
};

// Appends one bitmap per entry of `pictures`, in table order, and leaves what `files` already
// holds alone. Plates are looked up by file name only, so a name used in both folders would get
// the same plates in both.
void AddPlatedBitmaps(std::vector<GeneratedFile>& files, const char* folder,
                      std::span<const FacePicture> pictures) {
    for (const FacePicture& sample : pictures) {
        Picture picture = DrawFace(sample);
        for (const TextPlate& plate : kWhiteTextPlates) {
            // The string_view makes this compare the characters; two plain pointers would compare
            // addresses. The loop goes on after a match because a picture can have more than one
            // plate.
            if (std::string_view(plate.picture) != sample.name) continue;
            // Painted after the face, so the plate covers what was drawn there. The colour
            // constant has no alpha, so the OR makes it opaque: 0x2C3450 becomes 0xFF2C3450.
            FillBox(picture, plate.left, plate.top, plate.width, plate.height,
                    0xFF000000 | sample_world::kWhiteTextPlateColour);
        }
        AddBitmapFile(files, std::string(folder) + sample.name, picture);
    }
}

// The lapine box recipe of the sample world's box.
std::string LapineBoxScript() {
    using namespace sample_world;
    // Three of the Lua functions compare their boxId with this number.
    const std::string box = std::to_string(kLapineBoxId);
    // For the sample box the script adds one ingredient, the apple with count 2, and returns a
    // need count of 1; other boxes get no ingredient, a count of 0 and an empty text. The refine
    // limits 0 and 20 apply whatever the box. The source text goes unescaped into both a Lua
    // comment and a quoted Lua string, so it must stay on one line and contain no double quote or
    // backslash. The product isn't part of the script.
    return "-- The lapine box of the sample world: " + std::string(kLapineSourceText) +
           "\n"
           "tblLapineDdukddakBox = {}\n"
           "\n"
           "function tblLapineDdukddakBox.set_resource_item_list(boxId)\n"
           "\tif boxId == " +
           box + " then add_ingredient(" + std::to_string(kLapineIngredientId) + ", " +
           std::to_string(kLapineIngredientCount) +
           ") end\n"
           "end\n"
           "\n"
           "function tblLapineDdukddakBox.get_min_need_refine(boxId) return 0 end\n"
           "function tblLapineDdukddakBox.get_max_need_refine(boxId) return 20 end\n"
           "\n"
           "function tblLapineDdukddakBox.get_need_item_count(boxId)\n"
           "\tif boxId == " +
           box + " then return " + std::to_string(kLapineNeedCount) +
           " end\n"
           "\treturn 0\n"
           "end\n"
           "\n"
           "function tblLapineDdukddakBox.get_need_source_string(boxId)\n"
           "\tif boxId == " +
           box + " then return \"" + kLapineSourceText +
           "\" end\n"
           "\treturn \"\"\n"
           "end\n";
}

// The banners of the cash shop window.
std::string CashShopBannerScript() {
    // The names are those of the banner pictures in kCashShopPictures. A further banner needs an
    // entry there as well as a call here.
    return "-- The banners of the sample cash shop.\n"
           "function set_cashshop_banner()\n"
           "\tadd_cashshop_banner(\"banner_welcome.bmp\", \"\")\n"
           "\tadd_cashshop_banner(\"banner_lapine.bmp\", \"\")\n"
           "\treturn true\n"
           "end\n";
}

}  // namespace

// WriteSampleClient copies the template first and then writes the generated files, so a file made
// here replaces a template file of the same path.
void AddCashShopWindowFiles(std::vector<GeneratedFile>& files) {
    AddPlatedBitmaps(files, kCashShopFolder, kCashShopPictures);
    AddPlatedBitmaps(files, kLapineFolder, kLapinePictures);
    // The file name and the table inside the script spell the box differently ("DdukDDak" and
    // "Ddukddak"); Lua names are case-sensitive, so don't copy one spelling to the other.
    files.push_back({std::string(kScriptFolder) + "LapineDdukDDakBox.lua", LapineBoxScript()});
    files.push_back({std::string(kScriptFolder) + "tb_cashshop_banner.lua", CashShopBannerScript()});
}

// The span points at a constexpr array with static storage, so it stays valid for the whole run
// and nothing is copied. The texts with %d are in printf notation: "Sale: %d/%d %d:%02d" with 3,
// 7, 9 and 5 reads "Sale: 3/7 9:05".
std::span<const MessageText> CashShopWindowMessageTexts() { return kCashShopWindowTexts; }

}  // namespace sample_data
