#include "sample_data/SampleCashShopWindows.h"

#include <cstdint>
#include <string>

#include "sample_data/SampleCaptions.h"
#include "sample_data/SampleCashShop.h"
#include "sample_data/SamplePictures.h"
#include "support/ImageWriter.h"

namespace sample_data {

namespace {

constexpr const char* kCashShopFolder = "data/texture/유저인터페이스/cashshop/";
constexpr const char* kLapineFolder = "data/texture/유저인터페이스/lapine/";
constexpr const char* kScriptFolder = "data/LuaFiles514/Lua Files/DataInfo/";

enum class Face { Panel, Button, Pressed, Mark };

// One picture: its file name, size, face and caption ("" for none).
struct SamplePicture {
    const char* name;
    int32_t width;
    int32_t height;
    Face face;
    const char* caption;
};

constexpr SamplePicture kCashShopPictures[] = {
    {"img_shop_bg.bmp", 723, 540, Face::Panel, ""},
    {"img_shop_bg2.bmp", 723, 540, Face::Panel, ""},
    {"img_shop_tap0_off.bmp", 56, 30, Face::Button, ""},
    {"img_shop_tap0_on.bmp", 56, 30, Face::Pressed, ""},
    {"img_shop_tap0_disable.bmp", 56, 30, Face::Panel, ""},
    {"img_shop_tap1_off.bmp", 56, 30, Face::Button, ""},
    {"img_shop_tap1_on.bmp", 56, 30, Face::Pressed, ""},
    {"img_shop_tap1_disable.bmp", 56, 30, Face::Panel, ""},
    {"img_shop_tap2_off.bmp", 56, 30, Face::Button, ""},
    {"img_shop_tap2_on.bmp", 56, 30, Face::Pressed, ""},
    {"img_shop_tap2_disable.bmp", 56, 30, Face::Panel, ""},
    {"img_shop_tap3_off.bmp", 56, 30, Face::Button, ""},
    {"img_shop_tap3_on.bmp", 56, 30, Face::Pressed, ""},
    {"img_shop_tap3_disable.bmp", 56, 30, Face::Panel, ""},
    {"img_shop_tap4_off.bmp", 56, 30, Face::Button, ""},
    {"img_shop_tap4_on.bmp", 56, 30, Face::Pressed, ""},
    {"img_shop_tap4_disable.bmp", 56, 30, Face::Panel, ""},
    {"img_shop_tap5_off.bmp", 56, 30, Face::Button, ""},
    {"img_shop_tap5_on.bmp", 56, 30, Face::Pressed, ""},
    {"img_shop_tap5_disable.bmp", 56, 30, Face::Panel, ""},
    {"img_shop_tap6_off.bmp", 56, 30, Face::Button, ""},
    {"img_shop_tap6_on.bmp", 56, 30, Face::Pressed, ""},
    {"img_shop_tap6_disable.bmp", 56, 30, Face::Panel, ""},
    {"img_shop_tap7_off.bmp", 56, 30, Face::Button, ""},
    {"img_shop_tap7_on.bmp", 56, 30, Face::Pressed, ""},
    {"img_shop_tap7_disable.bmp", 56, 30, Face::Panel, ""},
    {"img_shop_tap9_off.bmp", 56, 30, Face::Button, ""},
    {"img_shop_tap9_on.bmp", 56, 30, Face::Pressed, ""},
    {"img_shop_tap9_disable.bmp", 56, 30, Face::Panel, ""},
    {"bt_arrowL_off.bmp", 14, 14, Face::Button, ""},
    {"bt_arrowL_on.bmp", 14, 14, Face::Pressed, ""},
    {"bt_arrowR_off.bmp", 14, 14, Face::Button, ""},
    {"bt_arrowR_on.bmp", 14, 14, Face::Pressed, ""},
    {"bt_arrowL2_off.bmp", 14, 14, Face::Button, ""},
    {"bt_arrowL2_on.bmp", 14, 14, Face::Pressed, ""},
    {"bt_arrowR2_off.bmp", 14, 14, Face::Button, ""},
    {"bt_arrowR2_on.bmp", 14, 14, Face::Pressed, ""},
    {"btn_charge_normal.bmp", 62, 20, Face::Button, ""},
    {"btn_charge_press.bmp", 62, 20, Face::Pressed, ""},
    {"btn_refresh_normal.bmp", 76, 20, Face::Button, ""},
    {"btn_refresh_press.bmp", 76, 20, Face::Pressed, ""},
    {"btn_searchbar_normal.bmp", 52, 20, Face::Button, "Search"},
    {"btn_searchbar_over.bmp", 52, 20, Face::Button, "Search"},
    {"btn_searchbar_press.bmp", 52, 20, Face::Pressed, "Search"},
    {"btn_buy_normal.bmp", 156, 26, Face::Button, ""},
    {"btn_buy_press.bmp", 156, 26, Face::Pressed, ""},
    {"btn_add_normal.bmp", 80, 22, Face::Button, ""},
    {"btn_add_press.bmp", 80, 22, Face::Pressed, ""},
    {"btn_add_disable.bmp", 80, 22, Face::Panel, ""},
    {"img_shop_soldout.bmp", 64, 64, Face::Mark, "Sold out"},
    {"img_shop_itemBg.bmp", 172, 126, Face::Panel, ""},
    {"img_shop_item_bg2.bmp", 172, 189, Face::Panel, ""},
    {"img_shop_cart_bg.bmp", 185, 350, Face::Panel, ""},
    {"img_shop_itemBg2.bmp", 172, 54, Face::Panel, ""},
    {"btn_close.bmp", 10, 10, Face::Button, ""},
    {"btn_plus_normal.bmp", 9, 9, Face::Button, ""},
    {"btn_plus_over.bmp", 9, 9, Face::Button, ""},
    {"btn_plus_press.bmp", 9, 9, Face::Pressed, ""},
    {"btn_minus_normal.bmp", 9, 9, Face::Button, ""},
    {"btn_minus_over.bmp", 9, 9, Face::Button, ""},
    {"btn_minus_press.bmp", 9, 9, Face::Pressed, ""},
    {"shop_scroll_up.bmp", 7, 7, Face::Button, ""},
    {"shop_scroll_down.bmp", 7, 7, Face::Button, ""},
    {"shop_bar_up.bmp", 7, 4, Face::Pressed, ""},
    {"shop_bar_mid.bmp", 7, 4, Face::Pressed, ""},
    {"shop_bar_down.bmp", 7, 4, Face::Pressed, ""},
    {"btn_ad_off.bmp", 10, 10, Face::Panel, ""},
    {"btn_ad_on.bmp", 10, 10, Face::Mark, ""},
    {"banner_welcome.bmp", 531, 51, Face::Pressed, "Welcome to the cash shop"},
    {"banner_lapine.bmp", 531, 51, Face::Pressed, "Lapine boxes: two apples make a tonic"},
};

constexpr SamplePicture kLapinePictures[] = {
    {"bg_lapine.bmp", 400, 250, Face::Panel, ""},
    {"bg_lapineUpgrade.bmp", 400, 250, Face::Panel, ""},
    {"btn_cancel_out.bmp", 56, 20, Face::Button, "Cancel"},
    {"btn_cancel_over.bmp", 56, 20, Face::Button, "Cancel"},
    {"btn_cancel_press.bmp", 56, 20, Face::Pressed, "Cancel"},
    {"btn_cancel_dis.bmp", 56, 20, Face::Panel, "Cancel"},
    {"btn_make_out.bmp", 56, 20, Face::Button, "Make"},
    {"btn_make_over.bmp", 56, 20, Face::Button, "Make"},
    {"btn_make_press.bmp", 56, 20, Face::Pressed, "Make"},
    {"btn_make_dis.bmp", 56, 20, Face::Panel, "Make"},
    {"btn_moveitem_out.bmp", 24, 24, Face::Button, "<"},
    {"btn_moveitem_over.bmp", 24, 24, Face::Button, "<"},
    {"btn_moveitem_press.bmp", 24, 24, Face::Pressed, "<"},
    {"btn_moveitem_dis.bmp", 24, 24, Face::Panel, "<"},
    {"shadow_item_off.bmp", 32, 8, Face::Mark, ""},
    {"icon_notify.bmp", 16, 16, Face::Mark, "!"},
    {"list_selected_item.bmp", 104, 30, Face::Mark, ""},
    {"scrollbar_bg_top.bmp", 9, 5, Face::Panel, ""},
    {"scrollbar_bg_mid.bmp", 9, 5, Face::Panel, ""},
    {"scrollbar_bg_btm.bmp", 9, 5, Face::Panel, ""},
    {"scrollbar_thumb_out_top.bmp", 9, 3, Face::Pressed, ""},
    {"scrollbar_thumb_out_mid.bmp", 9, 3, Face::Pressed, ""},
    {"scrollbar_thumb_out_btm.bmp", 9, 3, Face::Pressed, ""},
    {"scrollbar_thumb_over_top.bmp", 9, 3, Face::Button, ""},
    {"scrollbar_thumb_over_mid.bmp", 9, 3, Face::Button, ""},
    {"scrollbar_thumb_over_btm.bmp", 9, 3, Face::Button, ""},
    {"scrollbar_thumb_press_top.bmp", 9, 3, Face::Mark, ""},
    {"scrollbar_thumb_press_mid.bmp", 9, 3, Face::Mark, ""},
    {"scrollbar_thumb_press_btm.bmp", 9, 3, Face::Mark, ""},
};

constexpr uint32_t kMarkColour = 0xFFD8A030;

// Tab captions, button captions, balances, cell and cart texts, and the
// lapine box's heading and notices.
constexpr MessageText kCashShopWindowTexts[] = {
    {2896, "Ingredients"},
    {2897, "Not enough ingredients to combine."},
    {2898, "This ingredient takes %d."},
    {2899, "The refine level is too low to combine."},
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
    {3304, "Free cash used"},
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

Picture DrawFace(const SamplePicture& sample) {
    Picture picture;
    switch (sample.face) {
        case Face::Panel:
            picture = DrawPanel(sample.width, sample.height);
            break;
        case Face::Button:
            picture = DrawButton(sample.width, sample.height, ButtonState::Normal, ButtonSymbol::None);
            break;
        case Face::Pressed:
            picture = DrawButton(sample.width, sample.height, ButtonState::Pressed, ButtonSymbol::None);
            break;
        case Face::Mark:
            picture.width = sample.width;
            picture.height = sample.height;
            picture.pixels.assign(static_cast<size_t>(sample.width) * static_cast<size_t>(sample.height),
                                  kMarkColour);
            break;
    }
    if (sample.caption[0] != '\0') DrawCaption(picture, sample.caption);
    return picture;
}

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

void AddBitmaps(std::vector<GeneratedFile>& files, const char* folder, const SamplePicture* begin,
                const SamplePicture* end) {
    for (const SamplePicture* sample = begin; sample != end; ++sample) {
        const Picture picture = DrawFace(*sample);
        files.push_back({std::string(folder) + sample->name,
                         Text(testkit::WriteBmp24(picture.width, picture.height, picture.pixels))});
    }
}

// The lapine box recipe of the sample world's box.
std::string LapineBoxScript() {
    using namespace sample_world;
    const std::string box = std::to_string(kLapineBoxId);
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
    return "-- The banners of the sample cash shop.\n"
           "function set_cashshop_banner()\n"
           "\tadd_cashshop_banner(\"banner_welcome.bmp\", \"\")\n"
           "\tadd_cashshop_banner(\"banner_lapine.bmp\", \"\")\n"
           "\treturn true\n"
           "end\n";
}

}  // namespace

void AddCashShopWindowFiles(std::vector<GeneratedFile>& files) {
    AddBitmaps(files, kCashShopFolder, std::begin(kCashShopPictures), std::end(kCashShopPictures));
    AddBitmaps(files, kLapineFolder, std::begin(kLapinePictures), std::end(kLapinePictures));
    files.push_back({std::string(kScriptFolder) + "LapineDdukDDakBox.lua", LapineBoxScript()});
    files.push_back({std::string(kScriptFolder) + "tb_cashshop_banner.lua", CashShopBannerScript()});
}

std::span<const MessageText> CashShopWindowMessageTexts() { return kCashShopWindowTexts; }

}  // namespace sample_data
