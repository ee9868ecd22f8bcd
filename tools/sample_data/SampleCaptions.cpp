#include "sample_data/SampleCaptions.h"

#include <algorithm>
#include <iterator>
#include <cstddef>
#include <string_view>

#include "sample_data/SampleFont.h"
#include "sample_data/SampleGameWindows.h"

namespace sample_data {

namespace {

// Pixels kept clear between a caption and the picture's edge (a button's
// border).
constexpr int32_t kCaptionMargin = 1;
// Font pixels between two lines of a caption.
constexpr int32_t kLineGap = 2;
// Faces lighter than this (0 to 255) get a dark caption.
constexpr float kLightFace = 150.0f;

// A caption: its text, or the id of the message whose text it is (the text
// the window shows for it elsewhere, such as a tooltip).
struct Caption {
    const char* picture;  // below the interface folder, without the face ending
    const char* text;
    int32_t messageId;
};

constexpr int32_t kNoMessage = -1;

// clang-format off
constexpr Caption kCaptions[] = {
    // The escape menu and the quit and restart dialogs.
    {"esc_01", "Character Select", kNoMessage},
    {"esc_001", "Graphics", kNoMessage},
    {"esc_08", "Hotkeys", kNoMessage},
    {"esc_09", "Exit Game", kNoMessage},
    {"esc_02", "Cancel", kNoMessage},
    {"esc_05", "Use a Revival Item", kNoMessage},
    {"esc_10", "Return to Save Point", kNoMessage},
    {"esc_03", "Quit Game", kNoMessage},
    {"esc_04", "Restart", kNoMessage},
    // The buttons of the boxes, dialogs and shops.
    {"btn_ok", "OK", kNoMessage},
    {"btn_get", "Send", kNoMessage},
    {"btn_q_active", "Pick", kNoMessage},
    {"btn_cancel", "Cancel", kNoMessage},
    {"btn_close", "Close", 218},
    {"basic_interface/btn_close", "Close", 218},
    {"btn_next", "Next", kNoMessage},
    {"btn_buy", "Buy", kNoMessage},
    {"btn_sell", "Sell", 168},
    {"btn_apply", "Apply", kNoMessage},
    {"btn_reset", "Reset", kNoMessage},
    {"btn_use", "Use", kNoMessage},
    {"btn_view", "View", kNoMessage},
    {"btn_send", "Send", kNoMessage},
    {"btn_edit", "Edit", kNoMessage},
    {"btn_disBand", "Disband", kNoMessage},
    {"btn_rewrite", "Rename", kNoMessage},
    {"btn_find", "Find", kNoMessage},
    // The party booking windows: whisper, help and the row of further results.
    {"basic_interface/direct_chat", "Msg", kNoMessage},
    {"battle_field/btn_help", "Help", kNoMessage},
    {"basic_interface/more_info", "More", kNoMessage},
    {"btn_big_ok", "OK", kNoMessage},
    {"btn_big_cancel", "Cancel", kNoMessage},
    {"guild_helper/btn_ok", "OK", kNoMessage},
    {"guild_helper/btn_help", "Help", kNoMessage},
    {"guild_helper/create_guild", "Create", kNoMessage},
    {"login_interface/btn_exit", "Exit", kNoMessage},
    {"replay_interface/btn_replay", "Replay", 2350},
    // The mail windows: the list's refresh, write, page and search buttons,
    // the reader's take buttons, the writer's postage box and the notice
    // shown while the list is on its way.
    {"basic_interface/quorosystem/renewal/btn_refresh", "Refresh", kNoMessage},
    {"basic_interface/quorosystem/renewal/btn_write", "Write", kNoMessage},
    {"basic_interface/quorosystem/renewal/btn_prev", "<", kNoMessage},
    {"basic_interface/quorosystem/renewal/btn_next", ">", kNoMessage},
    {"basic_interface/quorosystem/renewal/btn_search", "Find", kNoMessage},
    {"basic_interface/quorosystem/renewal/btn_receive", "Take", kNoMessage},
    {"basic_interface/quorosystem/renewal/bg_tax", "Fee", kNoMessage},
    {"basic_interface/quorosystem/renewal/img_notice", "Mailbox", kNoMessage},
    // The roulette icon and the roulette board's buttons.
    {"basic_interface/roullette/RoulletteIcon", "Roulette", kNoMessage},
    {"basic_interface/roullette/StartRoullette", "Spin", kNoMessage},
    {"basic_interface/roullette/GetWinPrize", "Take the prize", kNoMessage},
    // The menu icon bar: the texts of the icons' tooltips.
    {"menu_icon/bt_status", "", 105},
    {"menu_icon/bt_status_doram", "", 105},
    {"menu_icon/bt_equip", "", 104},
    {"menu_icon/bt_item", "", 106},
    {"menu_icon/bt_skill", "", 283},
    {"menu_icon/bt_party", "", 103},
    {"menu_icon/bt_guild", "", 3134},
    {"menu_icon/bt_battle", "", 2003},
    {"menu_icon/bt_quest", "", 1317},
    {"menu_icon/bt_map", "", 2859},
    {"menu_icon/bt_navigation", "", 2353},
    {"menu_icon/bt_option", "", 265},
    {"menu_icon/bt_bank", "", 3135},
    {"menu_icon/bt_rec", "", 2350},
    {"menu_icon/bt_mail", "", 3136},
    {"menu_icon/bt_achievement", "", 2646},
    {"menu_icon/bt_tip", "", 3239},
    {"menu_icon/bt_keyboard", "", 3128},
    {"menu_icon/bt_attendance", "", 3473},
    // The bank window's buttons.
    {"bank/btn_deposit", "", 2774},
    {"bank/btn_withdraw", "", 2775},
    {"bank/btn_10mil", "+100K", kNoMessage},
    {"bank/btn_100mil", "+1M", kNoMessage},
    {"bank/btn_1000mil", "+10M", kNoMessage},
    {"bank/btn_max", "", 2778},
    {"menu_icon/bt_adventurerAgency", "", 3514},
    // The messenger's command buttons, too small for their tooltips' texts.
    {"basic_interface/mesbtn_01", "Brd", kNoMessage},
    {"basic_interface/mesbtn_partymaster_01", "Brd", kNoMessage},
    {"basic_interface/mesbtn_02", "Msg", kNoMessage},
    {"basic_interface/mesbtn_03", "N/A", kNoMessage},
    {"basic_interface/mesbtn_04", "Set", kNoMessage},
    {"basic_interface/mesbtn_05", "Kick", kNoMessage},
    {"basic_interface/mesbtn_06", "Unlk", kNoMessage},
    {"basic_interface/mesbtn_07", "Lock", kNoMessage},
    {"basic_interface/mesbtn_08", "New", kNoMessage},
    {"basic_interface/mesbtn_09", "Quit", kNoMessage},
    {"basic_interface/mesbtn_010", "Inv", kNoMessage},
};
// clang-format on

// The endings of a picture's faces after its name.
constexpr std::string_view kFaceEndings[] = {
    "", "a", "b", "c", "_a", "_b", "_c", "_dis", "_disable", "_normal", "_over", "_press", "_out", "_new",
    "_new_press", "1", "2", "3", "_1", "_2", "_3",
};

const char* MessageTextOf(int32_t id) {
    for (const MessageText& message : GameWindowMessageTexts()) {
        if (message.id == id) return message.text;
    }
    return "";
}

std::string TextOf(const Caption& caption) {
    return caption.messageId == kNoMessage ? caption.text : MessageTextOf(caption.messageId);
}

bool IsFaceEnding(std::string_view ending) {
    return std::ranges::find(kFaceEndings, ending) != std::end(kFaceEndings);
}

// The face's average brightness (0 to 255) inside the margin.
float Brightness(const Picture& picture) {
    float sum = 0.0f;
    int32_t count = 0;
    for (int32_t y = kCaptionMargin; y < picture.height - kCaptionMargin; ++y) {
        for (int32_t x = kCaptionMargin; x < picture.width - kCaptionMargin; ++x) {
            const uint32_t pixel = picture.pixels[static_cast<size_t>(y * picture.width + x)];
            sum += 0.299f * static_cast<float>(pixel >> 16 & 0xFF) + 0.587f * static_cast<float>(pixel >> 8 & 0xFF) +
                   0.114f * static_cast<float>(pixel & 0xFF);
            ++count;
        }
    }
    return count == 0 ? 0.0f : sum / static_cast<float>(count);
}

int32_t LinesHeight(size_t lines) {
    const auto count = static_cast<int32_t>(lines);
    return count * kGlyphHeight + (count - 1) * kLineGap;
}

// The status window's row names: the six statistics on the left, the
// values worked out from them in the middle and on the right, each level
// with its row of numbers (rows 16 pixels apart, the first 8 below the
// picture's top).
void DrawStatusRowNames(Picture& picture) {
    struct RowName {
        int32_t x;
        int32_t row;
        const char* text;
    };
    static constexpr RowName kRowNames[] = {
        {6, 0, "Str"},    {6, 1, "Agi"},    {6, 2, "Vit"},    {6, 3, "Int"},    {6, 4, "Dex"},
        {6, 5, "Luk"},    {108, 0, "Atk"},  {108, 1, "Matk"}, {108, 2, "Hit"},  {108, 3, "Crit"},
        {196, 0, "Def"},  {196, 1, "Mdef"}, {196, 2, "Flee"}, {196, 3, "Aspd"}, {196, 4, "Points"},
        {196, 5, "Guild"},
    };
    for (const RowName& name : kRowNames) DrawText(picture, name.x, 8 + 16 * name.row, name.text, kCaptionDark);
}

// A slot where an item goes: a dark frame two pixels wide around a lighter
// well, `size` pixels square from (left, top).
void DrawItemWell(Picture& picture, int32_t left, int32_t top, int32_t size) {
    constexpr int32_t kFrame = 2;
    constexpr uint32_t kFrameColour = 0xFF5A4632;
    constexpr uint32_t kWellColour = 0xFFF4ECDC;
    for (int32_t y = std::max(top, 0); y < top + size && y < picture.height; ++y) {
        for (int32_t x = std::max(left, 0); x < left + size && x < picture.width; ++x) {
            const bool frame = x < left + kFrame || y < top + kFrame || x >= left + size - kFrame ||
                               y >= top + size - kFrame;
            picture.pixels[static_cast<size_t>(y * picture.width + x)] = frame ? kFrameColour : kWellColour;
        }
    }
}

// The refining window's item slot, where the player drops the item to
// refine: a well at (108, 184), 46 pixels square in the picture (the window
// draws the picture one pixel right of and 17 below its corner).
void DrawRefiningSlot(Picture& picture) { DrawItemWell(picture, 108, 184, 46); }

// The roulette board, drawn 17 pixels below the window's corner: the wells
// of the prize cells (row r, 0 at the bottom, holds 9 - r cells; its icons
// lie at x = (r + c) 36 + 159, y = 344 - 40 r in the window), the names of
// the three counters (their numbers at x = 575), and the places of the won
// prize (189, 145) and the top prize (60, 135).
void DrawRouletteBoard(Picture& picture) {
    constexpr int32_t kBoardTop = 17;
    constexpr int32_t kWellSize = 28;
    for (int32_t row = 0; row < 7; ++row) {
        const int32_t top = 344 - 40 * row - kBoardTop - 1;
        for (int32_t column = 0; column <= 8 - row; ++column)
            DrawItemWell(picture, (row + column) * 36 + 159 - 1, top, kWellSize);
        DrawText(picture, 110, top + 10, "Row " + std::to_string(row + 1), kCaptionDark);
    }
    constexpr int32_t kCounterYs[3] = {134, 218, 302};
    constexpr const char* kCounterNames[3] = {"Coin A", "Coin B", "Coin C"};
    for (int32_t n = 0; n < 3; ++n) DrawText(picture, 537, kCounterYs[n] - kBoardTop + 3, kCounterNames[n], kCaptionDark);
    DrawItemWell(picture, 188, 145 - kBoardTop - 1, kWellSize);
    DrawText(picture, 188, 145 - kBoardTop - 12, "Won", kCaptionDark);
    DrawItemWell(picture, 59, 135 - kBoardTop - 1, kWellSize);
    DrawText(picture, 48, 135 - kBoardTop - 12, "Top prize", kCaptionDark);
}

// The swap-equipment panel (280 x 179): a well under each of the ten item
// icons (24 square: positions 8 and 0-3 down the left at x 6, 9 and 4-7
// down the right at x 250, rows 26 apart from y 22, the first row 26 above
// the others) and under the ammunition's icon at (116, 27), and the name of
// the set it shows left of the swap button.
void DrawSwapEquipmentPanel(Picture& picture, const std::string& setName) {
    constexpr int32_t kWellSize = 26;
    for (const int32_t iconX : {6, 250}) {
        DrawItemWell(picture, iconX - 1, 22 - 1, kWellSize);
        for (int32_t row = 0; row < 4; ++row) DrawItemWell(picture, iconX - 1, 48 + 26 * row - 1, kWellSize);
    }
    DrawItemWell(picture, picture.width / 2 - 24 - 1, 27 - 1, kWellSize);
    DrawText(picture, 6, 161, setName, kCaptionDark);
}

}  // namespace

void DrawText(Picture& picture, int32_t left, int32_t top, const std::string& text, uint32_t colour) {
    int32_t penX = left;
    for (const char character : text) {
        const GlyphSpan span = GlyphSpanOf(character);
        for (int32_t y = 0; y < kGlyphHeight; ++y) {
            for (int32_t x = 0; x < span.width; ++x) {
                const int32_t px = penX + x;
                const int32_t py = top + y;
                const bool inside = px >= 0 && py >= 0 && px < picture.width && py < picture.height;
                if (inside && GlyphPixel(character, span.first + x, y))
                    picture.pixels[static_cast<size_t>(py * picture.width + px)] = colour;
            }
        }
        penX += span.width + 1;
    }
}

std::vector<std::string> CaptionLines(const std::string& caption, int32_t width) {
    std::vector<std::string> lines;
    std::string line;
    size_t start = 0;
    while (start < caption.size()) {
        size_t end = caption.find(' ', start);
        if (end == std::string::npos) end = caption.size();
        std::string word = caption.substr(start, end - start);
        start = end + 1;
        const std::string joined = line.empty() ? word : line + " " + word;
        if (TextWidth(joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
        // A word wider than a line: as much as fits with a '-', the rest on.
        while (TextWidth(word) > width && word.size() > 1) {
            size_t cut = word.size() - 1;
            while (cut > 1 && TextWidth(word.substr(0, cut) + "-") > width) --cut;
            lines.push_back(word.substr(0, cut) + "-");
            word = word.substr(cut);
        }
        line = word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

CaptionLayout LayOutCaption(const std::string& caption, int32_t width, int32_t height) {
    const int32_t innerWidth = width - 2 * kCaptionMargin;
    CaptionLayout layout;
    layout.lines = CaptionLines(caption, innerWidth);
    layout.fits = LinesHeight(layout.lines.size()) <= height - 2 * kCaptionMargin;
    for (const std::string& line : layout.lines) layout.fits = layout.fits && TextWidth(line) <= innerWidth;
    return layout;
}

void DrawCaption(Picture& picture, const std::string& caption) {
    const CaptionLayout layout = LayOutCaption(caption, picture.width, picture.height);
    const uint32_t colour = Brightness(picture) > kLightFace ? kCaptionDark : kCaptionLight;
    int32_t top = (picture.height - LinesHeight(layout.lines.size()) + 1) / 2;
    for (const std::string& line : layout.lines) {
        DrawText(picture, (picture.width - TextWidth(line) + 1) / 2, top, line, colour);
        top += kGlyphHeight + kLineGap;
    }
}

std::string CaptionOf(const std::string& fileName) {
    std::string_view name = fileName;
    if (name.ends_with(".bmp")) name.remove_suffix(4);
    for (const Caption& caption : kCaptions) {
        const std::string_view picture = caption.picture;
        if (name.starts_with(picture) && IsFaceEnding(name.substr(picture.size()))) return TextOf(caption);
    }
    return "";
}

Picture DecorateWindowPicture(Picture picture, const std::string& fileName) {
    if (fileName == "basic_interface/statwin_bg.bmp") DrawStatusRowNames(picture);
    if (fileName.starts_with("refining_renewal/bg_refining")) DrawRefiningSlot(picture);
    if (fileName == "basic_interface/roullette/roulletteBG.bmp") DrawRouletteBoard(picture);
    if (fileName == "swap_equipment/equipwin_bg2_change.bmp") DrawSwapEquipmentPanel(picture, "Gear set");
    if (fileName == "swap_equipment/equipwin_special_change.bmp") DrawSwapEquipmentPanel(picture, "Costume set");
    const std::string caption = CaptionOf(fileName);
    if (!caption.empty()) DrawCaption(picture, caption);
    return picture;
}

}  // namespace sample_data
