// The captions of the sample folder's window pictures, read back through the
// client's own bitmap loader: the buttons a player meets carry their caption
// inside the picture, every caption fits its picture, the status window's
// background names its rows and the refining window's background shows the
// slot that takes the item.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "effect/EffectScriptTables.h"
#include "resource/CBitmapRes.h"
#include "sample_data/SampleCaptions.h"
#include "sample_data/SampleClientFolder.h"
#include "script/CheckedFormat.h"
#include "ui/windows/login/UINewSelectCharWnd.h"
#include "tools/sample_client/GeneratedSampleFiles.h"

namespace {

using sample_data::GeneratedFile;

// The generator's file names are UTF-8, as on disk.
const std::string kInterfaceFolder = reinterpret_cast<const char*>(u8"data/texture/유저인터페이스/");

using sample_test::LoadInterfacePicture;

const std::vector<GeneratedFile>& SampleFiles() { return sample_test::GeneratedSampleFiles(); }

bool IsCaptionPixel(uint32_t pixel) {
    const uint32_t rgb = pixel & 0xFFFFFF;
    return rgb == (sample_data::kCaptionLight & 0xFFFFFF) || rgb == (sample_data::kCaptionDark & 0xFFFFFF);
}

// Caption pixels inside the rectangle (left, top, width, height).
int CaptionPixelsIn(const CBitmapRes& picture, int32_t left, int32_t top, int32_t width, int32_t height) {
    int count = 0;
    for (int32_t y = top; y < top + height; ++y) {
        for (int32_t x = left; x < left + width; ++x) count += IsCaptionPixel(picture.GetPixel(x, y)) ? 1 : 0;
    }
    return count;
}

TEST(SampleCaptionsTest, TheButtonsAPlayerMeetsCarryTheirCaptionInsideThePicture) {
    const char* const kButtons[] = {
        // The escape menu, the quit and restart dialogs.
        "esc_01a.bmp", "esc_001a.bmp", "esc_08b.bmp", "esc_09c.bmp", "esc_02a.bmp", "esc_05a.bmp", "esc_10a.bmp",
        "esc_03a.bmp", "esc_04a.bmp",
        // The boxes' OK, the merchant's choice, the guide's Next, the count,
        // number and vending boxes' OK and Cancel.
        "btn_ok.bmp", "btn_ok_a.bmp", "btn_ok_b.bmp", "btn_buy.bmp", "btn_sell_a.bmp", "btn_cancel.bmp",
        "btn_cancel_b.bmp", "btn_next.bmp", "btn_close.bmp",
        // The messenger's and the party's buttons.
        "basic_interface/mesbtn_01_disable.bmp", "basic_interface/mesbtn_partymaster_01.bmp",
        "basic_interface/mesbtn_02.bmp", "basic_interface/mesbtn_04_a.bmp", "basic_interface/mesbtn_05.bmp",
        "basic_interface/mesbtn_06.bmp", "basic_interface/mesbtn_07.bmp", "basic_interface/mesbtn_08.bmp",
        "basic_interface/mesbtn_09.bmp", "basic_interface/mesbtn_010_b.bmp", "btn_rewrite.bmp",
        // The store search's find button, the party booking's whisper and
        // help buttons and its row of further results.
        "btn_find.bmp", "basic_interface/direct_chat.bmp", "battle_field/btn_help_a.bmp",
        "basic_interface/more_info.bmp",
        // The 19 icons of the menu under the basic information window.
        "menu_icon/bt_status.bmp", "menu_icon/bt_equip.bmp", "menu_icon/bt_item_press.bmp",
        "menu_icon/bt_skill_new.bmp", "menu_icon/bt_party.bmp", "menu_icon/bt_guild.bmp",
        "menu_icon/bt_battle.bmp", "menu_icon/bt_quest.bmp", "menu_icon/bt_map.bmp",
        "menu_icon/bt_navigation.bmp", "menu_icon/bt_option.bmp", "menu_icon/bt_bank.bmp",
        "menu_icon/bt_rec.bmp", "menu_icon/bt_mail_new_press.bmp", "menu_icon/bt_achievement.bmp",
        "menu_icon/bt_tip.bmp", "menu_icon/bt_keyboard.bmp", "menu_icon/bt_attendance.bmp",
        "menu_icon/bt_adventurerAgency.bmp",
        // The roulette board's start and get-prize buttons.
        "basic_interface/roullette/StartRoullette_a.bmp", "basic_interface/roullette/GetWinPrize_b.bmp"};
    for (const char* name : kButtons) {
        const std::unique_ptr<CBitmapRes> picture = LoadInterfacePicture(name);
        ASSERT_NE(picture, nullptr) << name;
        const int32_t width = picture->GetWidth();
        const int32_t height = picture->GetHeight();
        const int inside = CaptionPixelsIn(*picture, 1, 1, width - 2, height - 2);
        // Even "OK" takes more than a dozen pixels of the font.
        EXPECT_GE(inside, 12) << name;
        EXPECT_EQ(CaptionPixelsIn(*picture, 0, 0, width, height), inside) << name << ": a caption touches the edge";
    }
}

TEST(SampleCaptionsTest, EveryCaptionFitsItsPicture) {
    int captioned = 0;
    for (const GeneratedFile& file : SampleFiles()) {
        if (!file.path.starts_with(kInterfaceFolder)) continue;
        const std::string name = file.path.substr(kInterfaceFolder.size());
        const std::string caption = sample_data::CaptionOf(name);
        if (caption.empty()) continue;
        const std::unique_ptr<CBitmapRes> picture = LoadInterfacePicture(name);
        ASSERT_NE(picture, nullptr) << name;
        const sample_data::CaptionLayout layout =
            sample_data::LayOutCaption(caption, picture->GetWidth(), picture->GetHeight());
        EXPECT_TRUE(layout.fits) << name << ": \"" << caption << "\"";
        ++captioned;
    }
    EXPECT_GT(captioned, 0);
}

// The character list centres "Delete", "Rename" and the other captions on
// buttons of its own size, so their pictures must be that size.
TEST(SampleCaptionsTest, TheCharacterListsButtonPicturesHaveTheButtonsSize) {
    for (const char* button : {"btn_start", "btn_delete", "btn_rename", "btn_make", "btn_exit"}) {
        for (const char* face : {"_normal", "_over", "_press", "_disable"}) {
            const std::string name = std::string("select_character_ver3/") + button + face + ".bmp";
            const std::unique_ptr<CBitmapRes> picture = LoadInterfacePicture(name);
            ASSERT_NE(picture, nullptr) << name;
            EXPECT_EQ(picture->GetWidth(), UINewSelectCharWnd::kButtonWidth) << name;
            EXPECT_EQ(picture->GetHeight(), UINewSelectCharWnd::kButtonHeight) << name;
        }
    }
}

// The character list takes its background picture's size; the chosen
// character's panel, whose values start at kPanelValueX, must fit inside it.
TEST(SampleCaptionsTest, TheCharacterListsBackgroundHoldsTheCharactersPanel) {
    const std::unique_ptr<CBitmapRes> background = LoadInterfacePicture("select_character_ver3/bg_back1.tga");
    ASSERT_NE(background, nullptr);
    EXPECT_GE(background->GetWidth(), UINewSelectCharWnd::kDefaultWidth);
    EXPECT_GE(background->GetHeight(), UINewSelectCharWnd::kDefaultHeight);
}

// The pet window's intimacy gauge draws its back from three pieces before
// the blue bar; each piece is in the folder and as high as the bar.
TEST(SampleCaptionsTest, ThePetGaugesBackPiecesAreInTheFolder) {
    const std::unique_ptr<CBitmapRes> bar = LoadInterfacePicture("basic_interface/gzeblue_mid.bmp");
    ASSERT_NE(bar, nullptr);
    for (const char* piece : {"left", "mid", "right"}) {
        const std::unique_ptr<CBitmapRes> back = LoadInterfacePicture(std::string("basic_interface/gze_bg_") + piece + ".bmp");
        ASSERT_NE(back, nullptr) << piece;
        EXPECT_GT(back->GetWidth(), 0) << piece;
        EXPECT_EQ(back->GetHeight(), bar->GetHeight()) << piece;
    }
}

// A player who dies in the demo world sees the death effect: its clip is in
// the folder under the name the effect table gives it.
TEST(SampleCaptionsTest, TheDeathEffectsClipIsInTheFolder) {
    constexpr int32_t kDeathEffect = 372;
    const EffectClipEntry* clip = FindEffectClip(kDeathEffect);
    ASSERT_NE(clip, nullptr);
    const std::string path = std::string("data/texture/effect/") + clip->name;
    bool found = false;
    for (const GeneratedFile& file : SampleFiles()) found = found || (file.path == path && !file.bytes.empty());
    EXPECT_TRUE(found) << path;
}

// A menu icon's caption is the text its tooltip shows: the message table's.
TEST(SampleCaptionsTest, MenuIconCaptionsAreTheirTooltipsMessages) {
    std::string table;
    for (const GeneratedFile& file : SampleFiles()) {
        if (file.path == "data/msgStringTable.txt") table = file.bytes;
    }
    std::vector<std::string> messages;
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) messages.push_back(line.substr(0, line.find('#')));
    struct IconMessage {
        const char* icon;
        size_t message;
    };
    for (const IconMessage& icon : {IconMessage{"bt_status", 105}, IconMessage{"bt_item", 106},
                                    IconMessage{"bt_keyboard", 3128}, IconMessage{"bt_adventurerAgency", 3514}}) {
        ASSERT_LT(icon.message, messages.size());
        EXPECT_FALSE(messages[icon.message].empty()) << icon.icon;
        EXPECT_EQ(sample_data::CaptionOf(std::string("menu_icon/") + icon.icon + ".bmp"), messages[icon.message]);
    }
}

// The sample folder's message table, one text per message number.
std::vector<std::string> SampleMessages() {
    std::string table;
    for (const GeneratedFile& file : SampleFiles()) {
        if (file.path == "data/msgStringTable.txt") table = file.bytes;
    }
    std::vector<std::string> messages;
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) messages.push_back(line.substr(0, line.find('#')));
    return messages;
}

// The login window's two text buttons, close and join, take their captions
// from messages 3431 and 3414: the sample table has a text for each.
TEST(SampleCaptionsTest, TheLoginWindowsTextButtonsHaveTheirCaptionTexts) {
    const std::vector<std::string> messages = SampleMessages();
    ASSERT_GT(messages.size(), 3431u);
    EXPECT_EQ(messages[3431], "Close");
    EXPECT_EQ(messages[3414], "Join");
}

// The achievement window names every category and sub-category of its tab
// strip and the summary's labels; the texts the achievement notice and the
// attendance window fill in take the values they are given.
TEST(SampleCaptionsTest, TheAchievementAndAttendanceTextsAreThereAndTakeTheirValues) {
    const std::vector<std::string> messages = SampleMessages();
    ASSERT_GT(messages.size(), 3472u);
    for (size_t id = 2656; id <= 2679; ++id) EXPECT_FALSE(messages[id].empty()) << id;
    for (const size_t id : {2646u, 2651u, 3045u, 3105u, 3106u, 3107u, 3470u, 3471u, 3472u})
        EXPECT_FALSE(messages[id].empty()) << id;
    struct Filled {
        size_t id;
        std::vector<FormatArg> values;
        std::string text;
    };
    const Filled filled[] = {
        {2681, {"First Hunt of the Day"}, "Achievement completed: First Hunt of the Day"},
        {3465, {"Morvania"}, "Morvania Attendance Event"},
        {3466, {1, 1, 12, 31}, "Event period: 1/1 - 12/31"},
        {3467, {3}, "Day 3"},
        {3468, {3}, "Click today's slot to take day 3."},
        {3469, {2}, "2 day(s) attended. Come back tomorrow!"},
    };
    for (const Filled& f : filled) {
        std::string text;
        EXPECT_TRUE(CheckedFormat(text, messages[f.id].c_str(), f.values).IsOk()) << f.id;
        EXPECT_EQ(text, f.text);
    }
}

TEST(SampleCaptionsTest, TheStatusWindowsBackgroundNamesEachRow) {
    const std::unique_ptr<CBitmapRes> background = LoadInterfacePicture("basic_interface/statwin_bg.bmp");
    ASSERT_NE(background, nullptr);
    // The six statistics left of their numbers (which start at x 38), each
    // within the 16 pixels of its row; the right column's names left of
    // their values.
    for (int32_t row = 0; row < 6; ++row) {
        EXPECT_GE(CaptionPixelsIn(*background, 4, 5 + 16 * row, 32, 14), 10) << "row " << row;
        EXPECT_GE(CaptionPixelsIn(*background, 194, 5 + 16 * row, 30, 14), 10) << "row " << row;
    }
}

TEST(SampleCaptionsTest, TheRefiningBackgroundsShowTheItemSlot) {
    // The window takes the dropped item in (109, 201) to (155, 247); its
    // background sits at (1, 17).
    for (const char* name : {"refining_renewal/bg_refining_wait_00.bmp", "refining_renewal/bg_refiningA_ready_02.bmp",
                             "refining_renewal/bg_refining_success_16.bmp"}) {
        const std::unique_ptr<CBitmapRes> background = LoadInterfacePicture(name);
        ASSERT_NE(background, nullptr) << name;
        const uint32_t frame = background->GetPixel(108, 184) & 0xFFFFFF;
        const uint32_t well = background->GetPixel(131, 207) & 0xFFFFFF;
        const uint32_t outside = background->GetPixel(100, 184) & 0xFFFFFF;
        EXPECT_NE(frame, outside) << name;
        EXPECT_NE(frame, well) << name;
        EXPECT_EQ(background->GetPixel(153, 229) & 0xFFFFFF, frame) << name;
    }
}

struct LineCase {
    const char* caption;
    int32_t width;
    std::vector<std::string> lines;
};

TEST(SampleCaptionsTest, CaptionsBreakAtBlanksAndLongWordsWithAHyphen) {
    // Widths in the font (one column between glyphs, a blank 3): "Return"
    // 35, "to" 11, "Save" 23, "Point" 27, "Return to" 51, "to Save" 39,
    // "Achiev-" 39, "ements" 35, "Achie-" 33, "vemen-" 35.
    const LineCase kCases[] = {
        {"OK", 38, {"OK"}},
        {"Return to Save Point", 200, {"Return to Save Point"}},
        {"Return to Save Point", 52, {"Return to", "Save", "Point"}},
        {"Return to Save Point", 40, {"Return", "to Save", "Point"}},
        {"Achievements", 40, {"Achiev-", "ements"}},
        {"Achievements", 36, {"Achie-", "vemen-", "ts"}},
        {"", 40, {}},
    };
    for (const LineCase& test : kCases)
        EXPECT_EQ(sample_data::CaptionLines(test.caption, test.width), test.lines) << test.caption << " in " << test.width;
}

TEST(SampleCaptionsTest, TheRouletteBackgroundShowsEveryPrizeCellAndTheCountersNames) {
    const std::unique_ptr<CBitmapRes> board = LoadInterfacePicture("basic_interface/roullette/roulletteBG.bmp");
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->GetWidth(), 640);
    ASSERT_EQ(board->GetHeight(), 480);
    // The window draws the picture 17 pixels down; row r's cell c holds its
    // icon at ((r + c) x 36 + 159, 344 - 40 r): a well around each icon, and
    // the plain panel between two cells and right of each row's last cell.
    const uint32_t panel = board->GetPixel(320, 460) & 0xFFFFFF;
    for (int32_t row = 0; row < 7; ++row) {
        const int32_t top = 344 - 40 * row - 17;
        for (int32_t column = 0; column <= 8 - row; ++column) {
            const int32_t left = (row + column) * 36 + 159;
            EXPECT_NE(board->GetPixel(left + 12, top + 12) & 0xFFFFFF, panel) << row << ", " << column;
            EXPECT_EQ(board->GetPixel(left + 31, top + 12) & 0xFFFFFF, panel) << row << ", " << column;
        }
        EXPECT_EQ(board->GetPixel((row + 9 - row) * 36 + 159 + 12, top + 12) & 0xFFFFFF, panel) << row;
    }
    // The names of the counters left of their numbers (x 575).
    for (const int32_t y : {134, 218, 302}) EXPECT_GE(CaptionPixelsIn(*board, 530, y - 17, 44, 14), 10) << y;
}

TEST(SampleCaptionsTest, TheCaptchaFolderHoldsPicturesTheRegistrationTakes) {
    int pictures = 0;
    for (const GeneratedFile& file : SampleFiles()) {
        if (!file.path.starts_with("captcha/")) continue;
        ++pictures;
        CBitmapRes picture;
        const auto* bytes = reinterpret_cast<const uint8_t*>(file.bytes.data());
        ASSERT_TRUE(picture.LoadFromBuffer(file.path, bytes, file.bytes.size(), false)) << file.path;
        EXPECT_EQ(picture.GetWidth(), 220) << file.path;
        EXPECT_EQ(picture.GetHeight(), 90) << file.path;
        // A preview uncompresses into 39600 bytes.
        EXPECT_LE(file.bytes.size(), 39600u) << file.path;
        EXPECT_TRUE(file.path.ends_with(".bmp")) << file.path;
    }
    EXPECT_GE(pictures, 1);
}

}  // namespace
