/*
 * Builds the styling shop's pictures, its data script and its hair and clothes palettes in memory,
 * and appends each as a path and its bytes to the list the caller passes in. AddStylingShopFiles
 * runs one helper per group; the helpers share no state but that list, so their order only sets
 * the order of the entries. Pictures go through Solid, Frame and a caption to AddPicture, which
 * encodes them as BMP. Goods, prices and sale colours come from the tables in sample_world, so the
 * script and the palettes follow a change made there.
 */
#include "sample_data/SampleStylingShop.h"

#include <cstdio>
#include <string>

#include "sample_data/SampleCaptions.h"
#include "sample_data/SampleFont.h"
#include "sample_data/SamplePictures.h"
#include "sample_data/SampleStyling.h"
#include "sample_data/SampleWorld.h"
#include "support/ImageWriter.h"
#include "support/PaletteWriter.h"

namespace sample_data {

namespace {

// AddPicture puts the file name straight after this, so the closing slash has to stay.
constexpr const char* kShopFolder = "data/texture/유저인터페이스/styleshop/";
constexpr const char* kScriptPath = "data/LuaFiles514/Lua Files/StylingShop/StylingShopInfo.lua";

// Colours here are 0xAARRGGBB with full alpha, while the sample_world colours are plain 0xRRGGBB
// and get their top byte added before they are drawn.
constexpr uint32_t kMagenta = 0xFFFF00FF;
constexpr uint32_t kPanelFill = 0xFFE8ECF4;
constexpr uint32_t kPanelLine = 0xFF8090A8;
constexpr uint32_t kTabOff = 0xFFB8C4D8;
constexpr uint32_t kTabOver = 0xFFD0DAEA;
constexpr uint32_t kTabOn = 0xFFFFFFFF;
constexpr uint32_t kShadowOff = 0xFFB0B4BC;
constexpr uint32_t kShadowOn = 0xFFE0B040;

// The palette indices of the figures' main colour, outline and facing mark
// (the sample sprites' bodies and heads).
constexpr uint8_t kHeadMainIndex = 1;
// BodyPalette uses these three indices as well, so a change here recolours bodies and heads alike.
constexpr uint8_t kHeadOutlineIndex = 2;
constexpr uint8_t kHeadFacingIndex = 3;

constexpr int32_t kTabWidth = 37;
constexpr int32_t kTabHeight = 48;
constexpr int32_t kChipSize = 16;

// The numbers rise but leave gaps (2821 to 2830, and 2836), so an entry's place in the array does
// not give its number.
constexpr MessageText kStylingTexts[] = {
    {2813, "Styling shop"},
    {2814, "The item this change needs is not in your bag."},
    {2815, "Paid with the other item."},
    {2816, "Delete this saved style?"},
    {2817, "All three favourite places are taken."},
    {2818, "Buy the checked changes?"},
    {2819, "The style is saved in your favourites."},
    {2820, "Not enough zido on hand; take some from the bank."},
    {2831, "Accessories"},
    {2832, "Second costume"},
    {2833, "Favourites"},
    {2834, "This hair style cannot be coloured."},
    {2835, "Try a new look on the character: each change and its price is listed here."},
    {2837, "Hair"},
};

// Pixels are stored row by row without padding: the pixel at (x, y) is at y * width + x, which
// Frame and AddBackgrounds rely on.
Picture Solid(int32_t width, int32_t height, uint32_t colour) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<size_t>(width * height), colour);
    return picture;
}

// Overwrites the outermost pixels in place and leaves the inside alone, so a second call replaces
// the first frame. The picture must be at least 1 x 1, or the indices fall outside the pixels. In
// a 16 x 16 chip the bottom row starts at 15 * 16 = 240, and the right edge of row y is y * 16 +
// 15.
void Frame(Picture& picture, uint32_t colour) {
    for (int32_t x = 0; x < picture.width; ++x) {
        picture.pixels[static_cast<size_t>(x)] = colour;
        picture.pixels[static_cast<size_t>((picture.height - 1) * picture.width + x)] = colour;
    }
    for (int32_t y = 0; y < picture.height; ++y) {
        picture.pixels[static_cast<size_t>(y * picture.width)] = colour;
        picture.pixels[static_cast<size_t>(y * picture.width + picture.width - 1)] = colour;
    }
}

// Copies by iterator range, so zero bytes inside a binary file are kept; building the string from
// a bare char pointer would stop at the first one.
std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

void AddPicture(std::vector<GeneratedFile>& files, const std::string& name, const Picture& picture) {
    files.push_back({std::string(kShopFolder) + name,
                     Text(testkit::WriteBmp24(picture.width, picture.height, picture.pixels))});
}

// A captioned face of `colour` with a frame.
Picture CaptionedFace(int32_t width, int32_t height, uint32_t colour, const std::string& caption) {
    Picture picture = Solid(width, height, colour);
    Frame(picture, kPanelLine);
    // The caption is drawn last, so where it reaches the border it lies over the frame and not
    // under it.
    DrawCaption(picture, caption);
    return picture;
}

// The suffixes must come in the order off, hovered, on, since the position picks the colour. The
// parameter is a reference to an array of exactly three, so a shorter list does not compile.
void AddTab(std::vector<GeneratedFile>& files, const std::string& stem, const std::string& caption,
            const char* const (&faces)[3]) {
    const uint32_t colours[3] = {kTabOff, kTabOver, kTabOn};
    for (size_t face = 0; face < 3; ++face)
        AddPicture(files, "tab_" + stem + faces[face] + ".bmp",
                   CaptionedFace(kTabWidth, kTabHeight, colours[face], caption));
}

void AddTabs(std::vector<GeneratedFile>& files) {
    // The hair tab has no hovered face, so its two pictures are written directly and not through
    // AddTab.
    AddPicture(files, "tab_hair_off.bmp", CaptionedFace(kTabWidth, kTabHeight, kTabOff, "Hair"));
    AddPicture(files, "tab_hair_on.bmp", CaptionedFace(kTabWidth, kTabHeight, kTabOn, "Hair"));
    const char* const faces[3] = {"_off", "_off_over", "_on"};
    AddTab(files, "accessories", "Acc", faces);
    AddTab(files, "favorite", "Fav", faces);
    // The costume tab's hovered face is named "_on_over" where the other tabs use "_off_over"; the
    // colour is still kTabOver, as it goes by position.
    const char* const costume[3] = {"_off", "_on_over", "_on"};
    AddTab(files, "2ndcostume", "Cos", costume);
}

void AddButtons(std::vector<GeneratedFile>& files) {
    // One row per button; the three suffixes are its normal, hovered and pressed or lit faces. An
    // empty suffix means that face does not exist: the two arrow_chr buttons have two files each,
    // the other six have three, which makes 22 pictures before the disabled buy button.
    const struct {
        const char* stem;
        int32_t width;
        int32_t height;
        const char* caption;
        const char* faces[3];
    } buttons[] = {
        {"btn_buy", 76, 20, "Buy", {"_out", "_over", "_down"}},
        {"btn_favorite", 16, 16, "*", {"_off", "_off_over", "_on"}},
        {"btn_refresh", 16, 16, "R", {"_out", "_over", "_press"}},
        {"btn_rotatearrow_l", 18, 14, "<", {"_out", "_over", "_press"}},
        {"btn_rotatearrow_r", 18, 14, ">", {"_out", "_over", "_press"}},
        {"btn_delete", 16, 16, "X", {"_out", "_over", "_press"}},
        {"arrow_chr_l_upper", 12, 16, "<", {"_out", "_over", ""}},
        {"arrow_chr_r_upper", 12, 16, ">", {"_out", "_over", ""}},
    };
    const uint32_t colours[3] = {0xFFC8D2E4, 0xFFE0E8F4, 0xFFA0B0C8};
    for (const auto& button : buttons) {
        for (size_t face = 0; face < 3; ++face) {
            // Without this skip the empty suffix would add a picture named by the bare stem, such
            // as "arrow_chr_l_upper.bmp".
            if (button.faces[face][0] == '\0') continue;
            // The favourite button is lit when the look is saved.
            const uint32_t colour =
                std::string(button.stem) == "btn_favorite" && face == 2 ? kShadowOn : colours[face];
            AddPicture(files, std::string(button.stem) + button.faces[face] + ".bmp",
                       CaptionedFace(button.width, button.height, colour, button.caption));
        }
    }
    AddPicture(files, "btn_buy_disable.bmp", CaptionedFace(76, 20, 0xFFD8D8D8, "Buy"));
}

void AddChips(std::vector<GeneratedFile>& files) {
    for (size_t i = 0; i < sample_world::kHairColours.size(); ++i) {
        const uint32_t colour = 0xFF000000 | sample_world::kHairColours[i];
        char stem[32];
        // Chips are numbered from 1 with two digits, so the first colour gives "color01_off.bmp".
        // AddHairPalettes numbers its files by the same i + 1, which ties a chip to its palette.
        std::snprintf(stem, sizeof(stem), "color%02zu", i + 1);
        Picture off = Solid(kChipSize, kChipSize, colour);
        Frame(off, kPanelLine);
        AddPicture(files, std::string(stem) + "_off.bmp", off);
        // Both further faces start as copies of the framed chip; framing again recolours only the
        // border, so the hair colour inside stays the same in all three.
        Picture over = off;
        Frame(over, 0xFFFFFFFF);
        AddPicture(files, std::string(stem) + "_off_over.bmp", over);
        Picture on = off;
        Frame(on, 0xFF000000);
        AddPicture(files, std::string(stem) + "_on.bmp", on);
    }
}

void AddBackgrounds(std::vector<GeneratedFile>& files) {
    // The window: the title bar shows through the top rows.
    Picture window = Solid(400, 250, kPanelFill);
    // The first 17 rows, 17 * 400 = 6800 pixels, become magenta. The 400 here is the row length
    // and must match the width given to Solid above.
    for (int32_t y = 0; y < 17; ++y) {
        for (int32_t x = 0; x < 400; ++x) window.pixels[static_cast<size_t>(y * 400 + x)] = kMagenta;
    }
    AddPicture(files, "bg_styling.bmp", window);
    Picture colours = Solid(110, 68, 0xFFF4F6FA);
    Frame(colours, kPanelLine);
    AddPicture(files, "bg_styling_color.bmp", colours);
    AddPicture(files, "line_dotted_2px.bmp", Solid(2, 204, kPanelLine));
    AddPicture(files, "line_dotted_1px_light.bmp", Solid(180, 1, 0xFFD0D8E4));
    AddPicture(files, "shadow_chr_off.bmp", Solid(56, 10, kShadowOff));
    AddPicture(files, "shadow_chr_on.bmp", Solid(56, 10, kShadowOn));
    AddPicture(files, "shadow_item_off.bmp", Solid(28, 28, kShadowOff));
    AddPicture(files, "shadow_item_on.bmp", Solid(28, 28, kShadowOn));
    AddPicture(files, "icon_zido.bmp", CaptionedFace(20, 20, 0xFFE0C040, "z"));
    AddPicture(files, "checkbox_off.bmp", Solid(190, 24, 0xFFF4F6FA));
    AddPicture(files, "checkbox_mini_off.bmp", Solid(108, 12, 0xFFF4F6FA));
    AddPicture(files, "checkbox.bmp", Solid(19, 15, kPanelLine));
    const struct {
        const char* name;
        bool checked;
        int32_t size;
    } boxes[] = {{"check_able.bmp", true, 13},
                 {"Notcheck.bmp", false, 13},
                 {"check_disable.bmp", true, 13},
                 {"checkbox_mini_on.bmp", true, 11},
                 {"checkbox_mini_non.bmp", false, 11}};
    for (const auto& box : boxes) AddPicture(files, box.name, DrawCheckBox(box.size, box.checked));
}

// The data script's tables: the goods of each key and their zido prices.
void AddGoodsScript(std::vector<GeneratedFile>& files) {
    std::string script = "-- The styling shop's goods and prices (written by the sample-data builder).\r\n";
    script += "StylingShopGoods = {\r\n";
    for (const sample_world::StylingTable& table : sample_world::kStylingTables) {
        script += std::string("\t") + table.key + " = {";
        // Bounded by count and not by the array's size, because goods always holds four numbers
        // and the unused ones are zero. BodyPalette, {0, 1, 2, 0} with count 3, becomes
        // "BodyPalette = {0, 1, 2},"; running to the end would sell palette 0 twice.
        for (int32_t i = 0; i < table.count; ++i)
            script += (i == 0 ? "" : ", ") + std::to_string(table.goods[static_cast<size_t>(i)]);
        script += "},\r\n";
    }
    script += "}\r\nStylingShopPrices = {\r\n";
    for (const sample_world::StylingTable& table : sample_world::kStylingTables) {
        // A table without goods, such as TopAccessory, still has an empty entry in
        // StylingShopGoods but gets no price line, so a price lookup by that key finds nothing.
        if (table.count == 0) continue;
        script += std::string("\t") + table.key + " = " + std::to_string(table.zido) + ",\r\n";
    }
    script += "}\r\n";
    files.push_back({kScriptPath, script});
}

// The hair colours: a palette per hair number, sex and colour, the head's
// main colour replaced.
void AddHairPalettes(std::vector<GeneratedFile>& files) {
    // Hair numbers start at 1. With 12 numbers, two sexes and four colours this writes 96 files,
    // ending in _1 to _4, the numbers the HeadPalette goods list; a colour added to kHairColours
    // needs its number there too before it is on sale.
    for (int32_t hair = 1; hair <= sample_world::kHairNumbers; ++hair) {
        for (const char* sex : {"남", "여"}) {
            for (size_t i = 0; i < sample_world::kHairColours.size(); ++i) {
                const uint32_t rgb = sample_world::kHairColours[i];
                testkit::PaletteWriter palette;
                // The casts keep the low byte of each shift, so 0xC83C3C is split into 200, 60 and
                // 60.
                palette.Colour(kHeadMainIndex, static_cast<uint8_t>(rgb >> 16),
                               static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
                palette.Colour(kHeadOutlineIndex, 20, 20, 24);
                palette.Colour(kHeadFacingIndex, 120, 70, 30);
                files.push_back({"data/palette/머리/머리" + std::to_string(hair) + "_" + sex + "_" +
                                     std::to_string(i + 1) + ".pal",
                                 palette.Bytes()});
            }
        }
    }
}

// Same outline as the hair palettes, but a lighter facing mark.
std::string BodyPalette(uint32_t rgb) {
    testkit::PaletteWriter palette;
    palette.Colour(kHeadMainIndex, static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                   static_cast<uint8_t>(rgb));
    palette.Colour(kHeadOutlineIndex, 20, 20, 24);
    palette.Colour(kHeadFacingIndex, 250, 230, 120);
    return palette.Bytes();
}

// The clothes colours: a palette per body job name, sex and colour, the
// body's main colour replaced; palette 0 (which the colours below 2 stand
// for) keeps the job's own colour.
void AddClothesPalettes(std::vector<GeneratedFile>& files) {
    // Each job brings its own colour for palette 0, while the sale colours are shared by both
    // jobs. Every job and sex gets two files, 0 and 2, so eight in all.
    const struct {
        const char* job;
        uint32_t ownColour;
    } jobs[] = {{"초보자", 0x4682C8}, {"검사", 0xC84646}};
    for (const auto& job : jobs) {
        for (const char* sex : {"남", "여"}) {
            const std::string stem = std::string("data/palette/몸/") + job.job + "_" + sex + "_";
            files.push_back({stem + "0.pal", BodyPalette(job.ownColour)});
            for (size_t i = 0; i < sample_world::kClothesColours.size(); ++i) {
                // Sale colours are numbered from kFirstClothesPalette, so the first one (i = 0) is
                // written as "_2.pal".
                const int32_t number = sample_world::kFirstClothesPalette + static_cast<int32_t>(i);
                files.push_back(
                    {stem + std::to_string(number) + ".pal", BodyPalette(sample_world::kClothesColours[i])});
            }
        }
    }
}

}  // namespace

void AddStylingShopFiles(std::vector<GeneratedFile>& files) {
    AddTabs(files);
    AddButtons(files);
    AddChips(files);
    AddBackgrounds(files);
    AddGoodsScript(files);
    AddHairPalettes(files);
    AddClothesPalettes(files);
}

// The span points at a constant array that lives as long as the program, so the caller may keep it
// and need not call AddStylingShopFiles first.
std::span<const MessageText> StylingShopMessageTexts() { return kStylingTexts; }

}  // namespace sample_data
