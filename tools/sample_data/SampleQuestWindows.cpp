/*
 * Builds the placeholder pictures and message texts of the quest windows in memory.
 * AddQuestWindowPictures runs three helpers that append to the caller's file list; each picture is
 * drawn from plain fills, panels, buttons and captions, encoded as a 24-bit bitmap and stored
 * under its full path. The size constants tie the pictures to the window layout, so a size and the
 * positions drawn from it have to change together. The texts are a constant table that is handed
 * out separately as a span.
 */
#include "sample_data/SampleQuestWindows.h"

#include <array>
#include <string>

#include "sample_data/SampleCaptions.h"
#include "sample_data/SamplePictures.h"
#include "support/ImageWriter.h"

namespace sample_data {

namespace {

constexpr const char* kQuestFolder = "data/texture/유저인터페이스/renew_questui/";
constexpr const char* kReplayFolder = "data/texture/유저인터페이스/replay_interface/";

// The quest book: 381 x 466, its tab strip 29 wide from y 17, a tab every
// 114 pixels; its rows 46 apart from (38, 24).
constexpr int32_t kBookWidth = 381;
constexpr int32_t kBookHeight = 466;
// Tab i covers the rows from 17 + i * 114, so the third ends at 17 + 3 * 114 = 359, inside the
// book's 466 rows. A fourth would end at 473 and run off the picture.
constexpr int32_t kTabTop = 17;
constexpr int32_t kTabWidth = 29;
constexpr int32_t kTabHeight = 114;
constexpr int32_t kRowWidth = 330;
constexpr int32_t kRowHeight = 44;
// The quest detail window and the two decor pictures it lays over its
// recommended pane.
constexpr int32_t kDetailWidth = 342;
constexpr int32_t kDetailHeight = 412;

// The colours are 0xAARRGGBB. The bitmaps are written with 24 bits a pixel, so the leading FF does
// not reach the files.
constexpr uint32_t kChosenTab = 0xFFF0D7A0;
constexpr uint32_t kOtherTab = 0xFFC8B48C;
constexpr uint32_t kSelectedRow = 0xFFFFE6B4;
constexpr uint32_t kPressedRow = 0xFFF5C882;
constexpr uint32_t kLineColour = 0xFFA08C6E;
constexpr uint32_t kScrollArrow = 0xFF5A5046;
constexpr uint32_t kScrollThumb = 0xFF8C7D6E;
constexpr uint32_t kQuestMark = 0xFFE68C28;
constexpr uint32_t kQuestIcon = 0xFF3C78C8;

// Copies the bytes by range, not as a C string, because a bitmap holds zero bytes that would
// otherwise cut the contents short.
std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Appends without looking for an earlier entry of the same path, so each name must be used once.
void AddPicture(std::vector<GeneratedFile>& files, const std::string& path, const Picture& picture) {
    files.push_back({path, Text(testkit::WriteBmp24(picture.width, picture.height, picture.pixels))});
}

// `caption` centred on a piece of `colour` at (left, top) of `picture`.
void DrawLabel(Picture& picture, int32_t left, int32_t top, int32_t width, int32_t height, uint32_t colour,
               const std::string& caption) {
    // The caption is drawn on a picture of the label's own size, so DrawCaption places it within
    // the label and not within the whole of `picture`.
    Picture label = Filled(width, height, colour);
    DrawCaption(label, caption);
    // Nothing is clipped here: the label must lie wholly inside `picture`, or the index leaves the
    // pixel array or wraps into the next row. For the book's second tab, left is 1 and top 132, so
    // the label's first pixel lands at 132 * 381 + 1 = 50293.
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x)
            picture.pixels[static_cast<size_t>((top + y) * picture.width + left + x)] =
                label.pixels[static_cast<size_t>(y * width + x)];
    }
}

// The quest book's background with tab `chosen` (0 to 2) drawn in front.
Picture QuestBookBack(int32_t chosen) {
    // One caption for each tab, in the order of the tab index; the loop bound of 3 has to follow
    // the size of this array.
    static constexpr std::array<const char*, 3> kTabNames = {"Act", "Rec", "Off"};
    Picture picture = DrawPanel(kBookWidth, kBookHeight);
    for (int32_t tab = 0; tab < 3; ++tab) {
        const uint32_t colour = tab == chosen ? kChosenTab : kOtherTab;
        // The label is one pixel smaller than its tab on every side, which lets the panel show
        // between tabs: tab 0 fills rows 18 to 129 and tab 1 starts at row 132.
        DrawLabel(picture, 1, kTabTop + tab * kTabHeight + 1, kTabWidth - 2, kTabHeight - 2, colour,
                  kTabNames[static_cast<size_t>(tab)]);
    }
    return picture;
}

// The dividing line takes the lowest of the 44 pixel rows, inside the row's own height, so the
// three row pictures keep the same size and can replace each other without moving the list.
Picture Row(uint32_t colour) {
    Picture picture = Filled(kRowWidth, kRowHeight, colour);
    FillBox(picture, 0, kRowHeight - 1, kRowWidth, 1, kLineColour);
    return picture;
}

// The button is drawn without a symbol, which leaves its face free for the caption drawn over it.
Picture CaptionedButton(int32_t width, int32_t height, ButtonState state, const std::string& caption) {
    Picture picture = DrawButton(width, height, state, ButtonSymbol::None);
    DrawCaption(picture, caption);
    return picture;
}

void AddQuestBook(std::vector<GeneratedFile>& files) {
    const std::string folder = kQuestFolder;
    // Tabs count from 0 but the file names from 1: tab 0 in front gives bg_quest1.bmp, tab 2 gives
    // bg_quest3.bmp. Each file is a whole background, so changing the tab means changing the
    // picture.
    for (int32_t tab = 0; tab < 3; ++tab)
        AddPicture(files, folder + "bg_quest" + std::to_string(tab + 1) + ".bmp", QuestBookBack(tab));
    AddPicture(files, folder + "bg_questList.bmp", Row(0xFFFFFFFF));
    AddPicture(files, folder + "bg_questList_check.bmp", Row(kSelectedRow));
    AddPicture(files, folder + "bg_questList_press.bmp", Row(kPressedRow));
    AddPicture(files, folder + "checkbox_on.bmp", DrawCheckBox(12, true));
    AddPicture(files, folder + "checkbox_off.bmp", DrawCheckBox(12, false));
    AddPicture(files, folder + "bt_check_on.bmp", DrawCheckBox(14, true));
    AddPicture(files, folder + "bt_check_off.bmp", DrawCheckBox(14, false));
    // The two states differ in face as well as caption, and share one size so that either fits the
    // same place.
    AddPicture(files, folder + "bt_lock_open.bmp", CaptionedButton(20, 17, ButtonState::Hover, "On"));
    AddPicture(files, folder + "bt_lock.bmp", CaptionedButton(20, 17, ButtonState::Normal, "Off"));
    // The letter is set at a fixed position for a badge of 28 pixels, so another badge size needs
    // another position.
    Picture icon = DrawBadge(28, kQuestIcon, "");
    DrawText(icon, 12, 11, "Q", kCaptionLight);
    AddPicture(files, folder + "ico_nq.bmp", icon);
    // The scroll bar, 7 wide: its arrows at x 1 and its thumb in 4-pixel
    // pieces.
    AddPicture(files, folder + "bt_scrollbar_arrow_upper.bmp", Filled(5, 3, kScrollArrow));
    AddPicture(files, folder + "bt_scrollbar_arrow_down.bmp", Filled(5, 3, kScrollArrow));
    // These two pieces are as wide as the bar, 7 pixels, while the arrows above are 5 wide and
    // leave one pixel free on both sides.
    AddPicture(files, folder + "bt_scrollBar_up.bmp", Filled(7, 4, kScrollThumb));
    AddPicture(files, folder + "bt_scrollBar_down.bmp", Filled(7, 4, kScrollArrow));
}

void AddQuestDetail(std::vector<GeneratedFile>& files) {
    const std::string folder = kQuestFolder;
    AddPicture(files, folder + "bg_questSub.bmp", DrawPanel(kDetailWidth, kDetailHeight));
    AddPicture(files, folder + "bg_questSub2.bmp", DrawPanel(kDetailWidth, kDetailHeight));
    AddPicture(files, folder + "bg_quest01.bmp", DrawPanel(324, 138));
    AddPicture(files, folder + "bg_quest02.bmp", DrawPanel(208, 92));
    AddPicture(files, folder + "img_zovoza.bmp", DrawBadge(12, kQuestMark, ""));
    // The line is two pixels wider than the detail window, 344 against 342.
    AddPicture(files, folder + "img_line.bmp", Filled(kDetailWidth + 2, 2, kLineColour));
    AddPicture(files, folder + "img_questIocn.bmp", DrawPanel(38, 38));
}

// The stopwatch's buttons: "a" the normal and hover face, "b" the pressed
// one.
void AddStopwatchButtons(std::vector<GeneratedFile>& files) {
    // `name` is only the start of a file name and keeps its last underscore: "btn_start_" becomes
    // btn_start_a.bmp and btn_start_b.bmp.
    struct StopwatchButton {
        const char* name;
        int32_t width;
        int32_t height;
        const char* caption;
    };
    static constexpr StopwatchButton kButtons[] = {
        {"btn_start_", 26, 24, "Go"},    {"btn_stop_", 26, 24, "Stop"},   {"btn_save_", 26, 24, "Lap"},
        {"btn_setup_", 26, 24, "Init"},  {"btn_close_", 26, 24, "Exit"},  {"btn_ListOn_", 32, 12, "List+"},
        {"btn_ListOff_", 32, 12, "List-"},
    };
    // Both faces take their size and caption from the same table entry, so a button does not
    // change size when it is pressed.
    for (const StopwatchButton& button : kButtons) {
        const std::string name = std::string(kReplayFolder) + button.name;
        AddPicture(files, name + "a.bmp",
                   CaptionedButton(button.width, button.height, ButtonState::Normal, button.caption));
        AddPicture(files, name + "b.bmp",
                   CaptionedButton(button.width, button.height, ButtonState::Pressed, button.caption));
    }
}

// The entries are grouped by window and not sorted by number (2019 follows 3409), so a search must
// not rely on order. The placeholders fix the arguments: 1610 takes two strings and then two
// numbers, while 1260 is a date pattern of the strftime kind.
constexpr MessageText kQuestWindowTexts[] = {
    // The quest book and the detail window.
    {3400, "Quests"},
    {3401, "Description"},
    {3402, "Hunting"},
    {3403, "Information"},
    {3404, "Where"},
    {3405, "Note"},
    {3406, "Reward"},
    {3407, "Active quest: click to pause it"},
    {3408, "Mark the quest as taken"},
    {3409, "Show it in the quest tracker"},
    {2019, "Show the quest tracker"},
    {2030, "done"},
    {2195, "Taken"},
    // The quest lines of the chat.
    {1374, "A new quest was added."},
    {1610, "[%s] %s: %d / %d"},
    {1611, "Quest \"%s\" was removed."},
    {1622, "Show details"},
    // The memorial dungeon window and its notices.
    {1260, "%m/%d %H:%M"},
    {1336, "Memorial Dungeon"},
    {1337, "Waiting for %s"},
    {1338, "%s is ready"},
    {1339, "%s is open"},
    {1342, "Place in the queue: %d"},
    {1343, "Enter by %s"},
    {1344, "The dungeon is destroyed at"},
    {1345, "The party could not join the queue."},
    {1346, "The dungeon's time is over."},
    {1347, "The time to enter the dungeon is over."},
    {1348, "The dungeon was destroyed."},
    {1349, "The dungeon is closed."},
    {3270, "Enter the dungeon"},
};

}  // namespace

// The helpers share nothing but the list, so their order decides only the order of the files.
void AddQuestWindowPictures(std::vector<GeneratedFile>& files) {
    AddQuestBook(files);
    AddQuestDetail(files);
    AddStopwatchButtons(files);
}

// The span refers to a constant array that lives as long as the program, so it may be kept without
// copying the texts.
std::span<const MessageText> QuestWindowMessageTexts() { return kQuestWindowTexts; }

}  // namespace sample_data
