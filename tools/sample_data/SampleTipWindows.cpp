/*
 * Builds the contents of the tip windows' files in memory: a Lua script of illustrated tips, the
 * plain tip-of-the-day text and the windows' pictures. AddTipWindowFiles appends each one as a
 * path and its bytes to the caller's list, the two texts first. A picture is drawn into 32-bit
 * pixels, framed or captioned where needed, and then goes through AddBitmap, which encodes it and
 * puts the interface folder before its name. The window texts take another way:
 * TipWindowMessageTexts hands them to AddMessageTable in SampleWorldFiles.cpp, which merges them
 * into the one message table.
 */
#include "sample_data/SampleTipWindows.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "sample_data/SampleCaptions.h"
#include "sample_data/SamplePictures.h"
#include "support/ImageWriter.h"

namespace sample_data {

namespace {

constexpr const char* kInterfaceFolder = "data/texture/유저인터페이스/";
constexpr uint32_t kGameCodePage = 949;

// Colours are written 0xAARRGGBB. The bitmaps are saved with 24 bits a pixel and so without alpha,
// which leaves this exact magenta as the only mark of a see-through pixel.
constexpr uint32_t kLeftOut = 0xFFFF00FF;  // the colour a window leaves out
constexpr uint32_t kPanelBack = 0xFFE8EEF8;
constexpr uint32_t kPanelEdge = 0xFF5A6E96;
constexpr uint32_t kBarBack = 0xFFC8D4EA;
constexpr uint32_t kGreyed = 0xFFB0B0B0;
constexpr uint32_t kTabOn = 0xFF4A6A9A;
constexpr uint32_t kTabOff = 0xFFB4C8E6;
// The markers a tip's pages animate: kinds 1 to 5 are round icons, kind 6
// the dots of a path.
constexpr std::array<uint32_t, 5> kMarkerColours = {0xFFE04030, 0xFF30A050, 0xFF3070E0, 0xFFE0A020,
                                                    0xFFA040C0};
constexpr int32_t kMarkerSize = 16;
constexpr int32_t kDotSize = 6;

// The tip box is 480 x 365: the backs below its 17-pixel title bar, the
// picture panel on the left (239 wide), the text on the right, the bar at
// the bottom from y 337.
constexpr int32_t kBoxWidth = 480;
// The heights add up to the box: 17 + 320 = 337, where the bottom bar starts, and 337 + 28 = 365.
// A change to one of them moves the others.
constexpr int32_t kBackHeight = 320;
constexpr int32_t kPictureWidth = 239;
constexpr int32_t kTextPanelWidth = 238;
constexpr int32_t kBottomBarHeight = 28;

// Copies by range, not as a C string, because bitmap bytes include zeros that would cut the text
// short.
std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A border of `thickness` pixels around the picture.
void Frame(Picture& picture, int32_t thickness, uint32_t colour) {
    // The strips overlap in the corners, which does no harm as they share one colour.
    FillBox(picture, 0, 0, picture.width, thickness, colour);
    FillBox(picture, 0, picture.height - thickness, picture.width, thickness, colour);
    FillBox(picture, 0, 0, thickness, picture.height, colour);
    FillBox(picture, picture.width - thickness, 0, thickness, picture.height, colour);
}

// Takes the picture by value, so the caption lands on a copy and a freshly drawn picture can be
// passed straight in.
Picture Captioned(Picture picture, const std::string& caption) {
    DrawCaption(picture, caption);
    return picture;
}

Picture MirroredLeftToRight(const Picture& picture) {
    // The copy supplies the size; its pixels are all overwritten below. Reading from the untouched
    // source matters, since swapping within one picture would read pixels already replaced. In a
    // row 16 wide, x = 0 takes pixel 15 and x = 15 takes pixel 0.
    Picture mirrored = picture;
    for (int32_t y = 0; y < picture.height; ++y) {
        for (int32_t x = 0; x < picture.width; ++x)
            mirrored.pixels[static_cast<size_t>(y * picture.width + x)] =
                picture.pixels[static_cast<size_t>(y * picture.width + picture.width - 1 - x)];
    }
    return mirrored;
}

// A disc of `colour` on the left-out colour.
Picture Disc(int32_t size, uint32_t colour) {
    Picture picture = Filled(size, size, kLeftOut);
    // For an even size the centre falls between two pixels, which keeps the disc symmetrical. Size
    // 16 gives centre 7.5 and radius 8: the corner pixel has 56.25 + 56.25 = 112.5, more than 64,
    // and stays left out, while (0, 7) has 56.25 + 0.25 = 56.5 and is coloured.
    const float centre = static_cast<float>(size - 1) / 2.0f;
    const float radius = static_cast<float>(size) / 2.0f;
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) - centre;
            const float dy = static_cast<float>(y) - centre;
            if (dx * dx + dy * dy <= radius * radius)
                picture.pixels[static_cast<size_t>(y * size + x)] = colour;
        }
    }
    return picture;
}

// A tab strip of two tabs one above the other, the chosen one dark.
Picture TabStrip(int32_t chosen) {
    Picture picture = Filled(20, 89, kTabOff);
    // Rounds down to 44, so tab 0 covers rows 0 to 43 and tab 1 rows 44 to 87. The odd row 88
    // belongs to neither and is covered by the frame, which has to be drawn last.
    const int32_t tabHeight = 89 / 2;
    FillBox(picture, 0, chosen * tabHeight, 20, tabHeight, kTabOn);
    Frame(picture, 1, kPanelEdge);
    return picture;
}

// The name includes any subfolder and the ".bmp". Unlike the function of the same name in
// SampleWorldFiles.cpp, this one writes the picture as given, without DecorateWindowPicture.
void AddBitmap(std::vector<GeneratedFile>& files, const std::string& name, const Picture& picture) {
    files.push_back({std::string(kInterfaceFolder) + name,
                     Text(testkit::WriteBmp24(picture.width, picture.height, picture.pixels))});
}

// Writes three files per button, told apart by the endings "_normal", "_over" and "_press".
void AddFaces(std::vector<GeneratedFile>& files, const std::string& base, int32_t width, int32_t height,
              const std::string& caption) {
    AddBitmap(files, base + "_normal.bmp",
              Captioned(DrawButton(width, height, ButtonState::Normal, ButtonSymbol::None), caption));
    AddBitmap(files, base + "_over.bmp",
              Captioned(DrawButton(width, height, ButtonState::Hover, ButtonSymbol::None), caption));
    AddBitmap(files, base + "_press.bmp",
              Captioned(DrawButton(width, height, ButtonState::Pressed, ButtonSymbol::None), caption));
}

// The file name tip_banker is also written in the script's first tip, with backslashes and without
// ".bmp", so the two must be changed together.
void AddTipBoxPictures(std::vector<GeneratedFile>& files) {
    Picture back = Filled(kBoxWidth, kBackHeight, kPanelBack);
    Frame(back, 1, kPanelEdge);
    AddBitmap(files, "tipbox/TipboxBG.bmp", back);
    // The text side's frame: the back shows through its inside.
    Picture textFrame = Filled(kTextPanelWidth, kBackHeight, kLeftOut);
    // Leaves 234 x 316 pixels of the left-out colour inside the 238 x 320 picture.
    Frame(textFrame, 2, kPanelEdge);
    AddBitmap(files, "tipbox/bg_tipbox.bmp", textFrame);
    Picture bottom = Filled(kBoxWidth, kBottomBarHeight, kBarBack);
    Frame(bottom, 1, kPanelEdge);
    AddBitmap(files, "tipbox/btnbar_bottom.bmp", bottom);

    AddBitmap(files, "tipbox/img_noImage.bmp",
              Captioned(DrawPanel(kPictureWidth, kBackHeight), "No picture"));
    AddBitmap(files, "tipbox/img_loading.bmp",
              Captioned(DrawPanel(kPictureWidth, kBackHeight), "Tips found"));
    AddBitmap(files, "tipbox/img_NoSearchResults.bmp",
              Captioned(DrawPanel(kPictureWidth, kBackHeight), "No tip found"));
    // The banker's tip shows the banker.
    AddBitmap(files, "tipbox/tip_banker.bmp",
              Captioned(DrawPortrait(kPictureWidth, kBackHeight, 0x3A5A8A, 0xF0C8A0), "The banker"));

    AddFaces(files, "tipbox/btn_searchbar", 28, 17, "Find");
    AddFaces(files, "tipbox/btn_close", 60, 20, "");
    AddBitmap(files, "tipbox/checkBox_check.bmp", DrawCheckBox(12, true));
    AddBitmap(files, "tipbox/checkBox.bmp", DrawCheckBox(12, false));
    const Picture arrowOn = DrawButton(16, 16, ButtonState::Normal, ButtonSymbol::ArrowRight);
    Picture arrowOff = arrowOn;
    // The mask ignores alpha: pure white pixels stay, and every other pixel turns the same grey.
    for (uint32_t& pixel : arrowOff.pixels) pixel = (pixel & 0xFFFFFF) == 0xFFFFFF ? pixel : kGreyed;
    AddBitmap(files, "tipbox/bt_arrowR_on.bmp", arrowOn);
    AddBitmap(files, "tipbox/bt_arrowR_off.bmp", arrowOff);
    // The left arrows are mirrored from the finished right ones, so both directions keep the same
    // look, greyed version included.
    AddBitmap(files, "tipbox/bt_arrowL_on.bmp", MirroredLeftToRight(arrowOn));
    AddBitmap(files, "tipbox/bt_arrowL_off.bmp", MirroredLeftToRight(arrowOff));
    // Kinds count from 1 in the file names but from 0 in the array, hence the minus one:
    // ico_effect1 gets 0xFFE04030.
    for (size_t kind = 1; kind <= kMarkerColours.size(); ++kind) {
        AddBitmap(files, "tipbox/ico_effect" + std::to_string(kind) + ".bmp",
                  Disc(kMarkerSize, kMarkerColours[kind - 1]));
    }
    // Kind 6 has no entry in the array; it borrows the first colour at 6 pixels instead of 16.
    AddBitmap(files, "tipbox/ico_effect6.bmp", Disc(kDotSize, kMarkerColours[0]));
}

// The back button's faces end in "", "_a" and "_b", not in the endings AddFaces writes, so they
// are added one by one.
void AddCommandListPictures(std::vector<GeneratedFile>& files) {
    AddBitmap(files, "basic_interface/tab_cmd_01.bmp", TabStrip(0));
    AddBitmap(files, "basic_interface/tab_cmd_02.bmp", TabStrip(1));
    // The tip of the day's back button.
    AddBitmap(files, "btn_back.bmp",
              Captioned(DrawButton(42, 20, ButtonState::Normal, ButtonSymbol::None), "Back"));
    AddBitmap(files, "btn_back_a.bmp",
              Captioned(DrawButton(42, 20, ButtonState::Hover, ButtonSymbol::None), "Back"));
    AddBitmap(files, "btn_back_b.bmp",
              Captioned(DrawButton(42, 20, ButtonState::Pressed, ButtonSymbol::None), "Back"));
}

// The illustrated tips. A page's "\n" breaks its lines; tip 1000 is found by
// a search or a link, never shown at random.
constexpr const char* kTipScript = R"(-- The tips of the tip box.
function main()
	AddTip(1, "Banking with the banker#bank zido deposit withdraw", 1, "유저인터페이스\\tipbox\\tip_banker")
	AddImgcoord(1, 5, 100)
	AddPage(1, "The banker stands one cell east and four south of where you enter the map.\\nClick him to open the bank.")
	AddPage(1, "Type an amount and press Deposit to keep zido in the bank.\\nPress Withdraw to take it back.")
	AddPageEx(1, 1, 1, 150, 70, 150, 70, 0)
	AddPageEx(1, 6, 0, 40, 250, 200, 250, 0)
	AddTip(2, "The chat command list", 1, "")
	AddPage(2, "Press Alt+Y to open the command list.\\nClick a command to run it as if you had typed it.")
	AddTip(3, "On entering the map", 1, "")
	AddPage(3, "The tip box opens when you first enter the map.\\nUntick the box at the bottom to keep it closed.")
	AddPage(3, "Press Alt+T to open the tip box again.\\nType /tip for the tip of the day.")
	AddPageEx(3, 2, 0, 20, 60, 200, 60, 2)
	AddTip(1000, "Linked tip#link", 1, "")
	AddPage(1000, "This tip opens from a link in a text.")
	return true, "good"
end
)";

// The pieces join into one string in which "#" closes each tip. Here "\n" is a real line break,
// whereas the script is a raw string whose "\\n" reaches Lua as written and becomes a backslash
// and an n.
constexpr const char* kTipsOfTheDay =
    "Welcome to Morvania!\nPress Alt+T for the illustrated tips.#"
    "\nType /tip to read these tips again.#"
    "\nPress Alt+Y for the list of chat commands.#";

// clang-format off
constexpr MessageText kTipWindowTexts[] = {
    // ---- the tip box, the tip of the day, the chat-ban log ----
    {174, "Tip of the Day"},
    {175, "Did you know..."},
    {176, "Show at start"},
    {389, "Minutes to take off the ban"},
    {390, "Minutes of the chat ban"},
    {714, "Chat Ban List"},
    {719, "Give a chat ban"},
    {720, "Lift the ban and delete the log"},
    {721, "Shorten the ban"},
    {3238, "Tips"},
    {3253, "Search the tips"},
    // ---- end of the tips' block ----
};
// clang-format on

}  // namespace

void AddTipWindowFiles(std::vector<GeneratedFile>& files) {
    // The script names a picture folder in Korean, so its text is converted to the game's code
    // page. The tips of the day are plain ASCII and need no conversion.
    files.push_back({"System/tipbox.lub", platform::Utf8ToCodePage(kGameCodePage, kTipScript)});
    files.push_back({"tipOfTheday.txt", kTipsOfTheDay});
    AddTipBoxPictures(files);
    AddCommandListPictures(files);
}

// The span views a constant array that lives as long as the program, so callers may keep it.
// AddMessageTable uses each id as an index into 3809 entries, so ids must stay within 0 to 3808;
// if another list has the same id, the one merged later wins.
std::span<const MessageText> TipWindowMessageTexts() { return kTipWindowTexts; }

}  // namespace sample_data
