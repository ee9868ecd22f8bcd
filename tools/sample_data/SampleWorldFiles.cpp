#include "sample_data/SampleWorldFiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "platform/CodePage.h"
#include "sample_data/SampleAchievementWindows.h"
#include "sample_data/SampleStylingShop.h"
#include "sample_data/SampleBookingFiles.h"
#include "sample_data/SampleCashShopWindows.h"
#include "sample_data/SamplePreviewWindows.h"
#include "sample_data/SampleCaptions.h"
#include "sample_data/SampleEntryQueueFiles.h"
#include "sample_data/SampleGameWindows.h"
#include "sample_data/SampleNavigationData.h"
#include "sample_data/SampleNavigationWindows.h"
#include "sample_data/SamplePictures.h"
#include "sample_data/SampleQuestWindows.h"
#include "sample_data/SampleTipWindows.h"
#include "sample_data/SampleServiceWindows.h"
#include "sample_data/SampleWorld.h"
#include "sample_data/SampleWorldMap.h"
#include "support/ImageWriter.h"
#include "support/SampleMapBuilder.h"
#include "support/WaveWriter.h"

namespace sample_data {

namespace {

// The code page of the game's file names.
constexpr uint32_t kGameCodePage = 949;
// Entries of the message table the client reads ("text#" each).
constexpr int32_t kMessageCount = 3809;
// Models placed on the sample map.
constexpr int32_t kSampleModelCount = 12;
constexpr int32_t kGroveModelCount = 4;
constexpr int32_t kGladeModelCount = 3;
// The water's height: the lowest valleys of the map's hills lie under water
// (y points down; the hills reach 12 units either way), the spawn cell on a
// hill top stays dry.
constexpr float kSampleWaterLevel = 6.0f;
// The sounds: birds around the middle of the map, and the click of every
// button.
constexpr const char* kAmbientSound = "sample_birds.wav";
constexpr const char* kButtonSound = "버튼소리.wav";
constexpr uint32_t kSoundRate = 22050;
// The bare-handed hit sounds the client picks from.
constexpr int kFistHitSoundCount = 4;
// The hit sounds of monsters the client picks from.
constexpr int kEnemyHitSoundCount = 4;

constexpr const char* kInterfaceFolder = "data/texture/유저인터페이스/";

// The texts of the message table that the road shows; the others are empty
// (the formats among them too, so that no text asks for more values than
// the client gives).
constexpr std::array<MessageText, 35> kMessageTexts = {{
    {1, "Cannot connect to the server."},
    // The refusals the demo server gives at login: an unknown account (and
    // any code without a text of its own), a wrong password.
    {3, "The server refused the login."},
    {4, "The password is wrong."},
    {17, "Quit the game?"},
    {20, "That name holds a word that is not allowed."},
    {21, "That name is too short."},
    // The merchant's answers to a purchase or sale.
    {54, "The deal is done."},
    {55, "You do not have enough Zido."},
    {56, "You cannot carry that much."},
    {57, "The sale failed."},
    // The answers of a trade between players.
    {69, "The trade was refused."},
    {70, "That character is too far away to trade."},
    {71, "That character is not here."},
    {72, "That character is already trading."},
    {73, "You cannot offer that."},
    {74, "The trade was cancelled."},
    {75, "The trade is complete."},
    {76, "The trade failed."},
    {187, "Unknown place"},
    {190, "Use letters and digits only."},
    {199, "A name cannot begin or end with a blank."},
    {221, "That is not for sale here."},
    {531, "That name is too long."},
    {2174, "Turn left"},
    {2175, "Turn right"},
    {2368, "Make a character"},
    {2797, "Click here to make your first character"},
    {3029, "The account name is too short."},
    {3030, "The password is too short."},
    {3250, "Account"},
    {3251, "Other account"},
    {3336, "Open the account page?"},
    {3411, "Remember"},
    {3414, "Join"},
    {3431, "Close"},
}};

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A game file name below "data\" as the folder holds it on disk.
std::string DiskPathOfDataName(const std::string& gameName) {
    std::string path = "data/" + platform::CodePageToUtf8(kGameCodePage, gameName);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

void AddMap(std::vector<GeneratedFile>& files) {
    const testkit::SampleMapBuilder builder({.width = sample_world::kMapTiles,
                                             .height = sample_world::kMapTiles,
                                             .modelCount = kSampleModelCount,
                                             .packed = false,
                                             .waterLevel = kSampleWaterLevel,
                                             .ambientSound = kAmbientSound,
                                             .effects = {{.name = "sparkle",
                                                          .cornerX = sample_world::kSparkleCornerX,
                                                          .cornerY = sample_world::kSparkleCornerY,
                                                          .effectId = sample_world::kClipEffectSourceId,
                                                          .lift = sample_world::kSparkleLift}}});
    for (const testkit::SampleMapFile& file : builder.Files())
        files.push_back({DiskPathOfDataName(file.name), Text(file.bytes)});
}

// A small map behind a warp portal (the grove, the glade): its world,
// ground and attribute files; the textures and models are the first map's.
void AddSmallMap(std::vector<GeneratedFile>& files, const char* name, int32_t tiles, int32_t modelCount) {
    const testkit::SampleMapBuilder builder(
        {.name = name, .width = tiles, .height = tiles, .modelCount = modelCount, .packed = false});
    const std::string ownPrefix = std::string(name) + ".";
    for (const testkit::SampleMapFile& file : builder.Files()) {
        if (file.name.starts_with(ownPrefix)) files.push_back({DiskPathOfDataName(file.name), Text(file.bytes)});
    }
}

// The client's extra settings: snow falls on the sample map (a "weather"
// entry is the word, the map's world file and the weather word).
void AddWeather(std::vector<GeneratedFile>& files) {
    files.push_back({"data/etcinfo.txt", std::string("weather#") + sample_world::kMapFileName + "#" +
                                             sample_world::kMapWeather + "#\r\n"});
}

void AddMessageTable(std::vector<GeneratedFile>& files) {
    std::array<const char*, kMessageCount> texts{};
    for (const MessageText& message : kMessageTexts) texts[static_cast<size_t>(message.id)] = message.text;
    for (const MessageText& message : GameWindowMessageTexts()) texts[static_cast<size_t>(message.id)] = message.text;
    for (const MessageText& message : QuestWindowMessageTexts()) texts[static_cast<size_t>(message.id)] = message.text;
    for (const MessageText& message : WorldMapMessageTexts()) texts[static_cast<size_t>(message.id)] = message.text;
    for (const MessageText& message : NavigationMessageTexts()) texts[static_cast<size_t>(message.id)] = message.text;
    for (const MessageText& message : BookingMessageTexts()) texts[static_cast<size_t>(message.id)] = message.text;
    for (const MessageText& message : PreviewWindowMessageTexts()) texts[static_cast<size_t>(message.id)] = message.text;
    for (const MessageText& message : AchievementWindowMessageTexts())
        texts[static_cast<size_t>(message.id)] = message.text;
    for (const MessageText& message : TipWindowMessageTexts()) texts[static_cast<size_t>(message.id)] = message.text;
    for (const MessageText& message : CashShopWindowMessageTexts())
        texts[static_cast<size_t>(message.id)] = message.text;
    for (const MessageText& message : ServiceWindowMessageTexts()) texts[static_cast<size_t>(message.id)] = message.text;
    for (const MessageText& message : StylingShopMessageTexts()) texts[static_cast<size_t>(message.id)] = message.text;
    for (const MessageText& message : EntryQueueMessageTexts()) texts[static_cast<size_t>(message.id)] = message.text;
    std::string table;
    for (const char* text : texts) {
        if (text != nullptr) table += text;
        table += "#\r\n";
    }
    files.push_back({"data/msgStringTable.txt", table});
}

void AddBitmap(std::vector<GeneratedFile>& files, const std::string& name, const Picture& picture) {
    const Picture shown = DecorateWindowPicture(picture, name);
    files.push_back({std::string(kInterfaceFolder) + name,
                     Text(testkit::WriteBmp24(shown.width, shown.height, shown.pixels))});
}

// The colour chip: a grid of 4 x 4 cells that windows pick their fills from
// by a pixel inside a cell. The window body's colour fills every cell the
// table does not name.
Picture DrawColourChips() {
    struct Chip {
        int32_t column;  // the cell's left pixel
        int32_t row;     // the cell's top pixel
        uint32_t colour;
    };
    static constexpr Chip kChips[] = {
        {4, 0, 0xFFB4C8E6},   // a chosen row's bar
        {8, 0, 0xFF4A6A9A},   // tab strips and headers
        {12, 4, 0xFFEEF2F8},  // borders and list backgrounds
        {16, 0, 0xFFC8D8F0},  {20, 0, 0xFF90B0E0}, {24, 0, 0xFFFFE8A0}, {28, 0, 0xFFD0D0D0},
        {0, 4, 0xFF304060},   {4, 4, 0xFF8090A0},  {8, 4, 0xFFB0C4DE},  {20, 4, 0xFFA0B8D8},
        {28, 4, 0xFF606870},  {0, 8, 0xFF000000},
    };
    const Picture body = DrawButton(8, 8, ButtonState::Normal, ButtonSymbol::None);
    Picture chips{32, 12, std::vector<uint32_t>(32 * 12, body.pixels[2 * 8 + 2])};
    for (const Chip& chip : kChips) {
        for (int32_t y = chip.row; y < chip.row + 4; ++y) {
            for (int32_t x = chip.column; x < chip.column + 4; ++x) chips.pixels[y * 32 + x] = chip.colour;
        }
    }
    return chips;
}

// The pictures of the message boxes and of the frame every basic window
// draws: the OK button's faces, the title bar's three parts, the system
// menu's base and the colour chip.
void AddWindowPictures(std::vector<GeneratedFile>& files) {
    AddBitmap(files, "btn_ok.bmp", DrawButton(42, 20, ButtonState::Normal, ButtonSymbol::None));
    AddBitmap(files, "btn_ok_a.bmp", DrawButton(42, 20, ButtonState::Hover, ButtonSymbol::None));
    AddBitmap(files, "btn_ok_b.bmp", DrawButton(42, 20, ButtonState::Pressed, ButtonSymbol::None));
    AddBitmap(files, "colorchip.bmp", DrawColourChips());
    AddBitmap(files, "basic_interface/titlebar_left.bmp",
              DrawButton(12, 17, ButtonState::Pressed, ButtonSymbol::None));
    AddBitmap(files, "basic_interface/titlebar_mid.bmp",
              DrawButton(8, 17, ButtonState::Pressed, ButtonSymbol::None));
    AddBitmap(files, "basic_interface/titlebar_right.bmp",
              DrawButton(12, 17, ButtonState::Pressed, ButtonSymbol::None));
    AddBitmap(files, "basic_interface/sys_base_off.bmp",
              DrawButton(16, 16, ButtonState::Normal, ButtonSymbol::Cross));
}

// A button of the road's windows: its file name without the face ending, its
// size and the endings of its faces ("" for a single picture).
struct WindowButton {
    const char* name;
    int32_t width;
    int32_t height;
    std::array<const char*, 4> faces;
};

// The faces by ending: normal, hovered and pressed, the disabled one greyed
// as pressed.
ButtonState FaceState(const std::string& ending) {
    if (ending == "_over" || ending == "_a") return ButtonState::Hover;
    if (ending == "_press" || ending == "_b" || ending == "_disable") return ButtonState::Pressed;
    return ButtonState::Normal;
}

// The buttons and pictures of the message boxes, the character list (its
// buttons of the size the window makes them, as it centres their captions on
// that size), the
// window that makes a character (its name field, panel and scroll bars) and
// the basic windows' button bar.
constexpr std::array<WindowButton, 24> kWindowButtons = {{
    {"login_interface/name-edit", 100, 18, {"", nullptr, nullptr, nullptr}},
    {"login_interface/win_make2", 150, 269, {"", nullptr, nullptr, nullptr}},
    {"scroll1left", 13, 11, {"", nullptr, nullptr, nullptr}},
    {"scroll1right", 13, 11, {"", nullptr, nullptr, nullptr}},
    {"scroll1mid", 8, 11, {"", nullptr, nullptr, nullptr}},
    {"scroll1bar_left", 4, 11, {"", nullptr, nullptr, nullptr}},
    {"scroll1bar_mid", 4, 11, {"", nullptr, nullptr, nullptr}},
    {"scroll1bar_right", 4, 11, {"", nullptr, nullptr, nullptr}},
    {"select_character_ver3/btn_exit", 88, 26, {"_normal", "_over", "_press", "_disable"}},
    {"select_character_ver3/btn_make", 88, 26, {"_normal", "_over", "_press", "_disable"}},
    {"select_character_ver3/img_slot_select0", 139, 144, {"", nullptr, nullptr, nullptr}},
    {"btn_cancel", 42, 20, {"", "_a", "_b", nullptr}},
    {"login_interface/btn_exit", 42, 20, {"", "_a", "_b", nullptr}},
    {"replay_interface/btn_replay", 42, 20, {"", "_a", "_b", nullptr}},
    {"basic_interface/btnbar_left2", 12, 21, {"", nullptr, nullptr, nullptr}},
    {"basic_interface/btnbar_mid2", 8, 21, {"", nullptr, nullptr, nullptr}},
    {"basic_interface/btnbar_right2", 12, 21, {"", nullptr, nullptr, nullptr}},
    {"renewalparty/icon_jobs_0", 16, 16, {"", nullptr, nullptr, nullptr}},
    {"renewalparty/icon_jobs_1", 16, 16, {"", nullptr, nullptr, nullptr}},
    {"select_character_ver3/btn_delete", 88, 26, {"_normal", "_over", "_press", "_disable"}},
    {"select_character_ver3/btn_rename", 88, 26, {"_normal", "_over", "_press", "_disable"}},
    {"select_character_ver3/btn_start", 88, 26, {"_normal", "_over", "_press", "_disable"}},
    {"select_character_ver3/img_slot", 139, 144, {"_normal", "_over", "_press", nullptr}},
    {"select_character_ver3/img_slot2", 139, 144, {"_normal", "_over", "_press", nullptr}},
}};

void AddWindowButtons(std::vector<GeneratedFile>& files) {
    for (const WindowButton& button : kWindowButtons) {
        for (const char* face : button.faces) {
            if (face == nullptr) continue;
            AddBitmap(files, std::string(button.name) + face + ".bmp",
                      DrawButton(button.width, button.height, FaceState(face), ButtonSymbol::None));
        }
    }
    const Picture grid = DrawPanel(32, 32);
    files.push_back(
        {"data/texture/grid.tga", Text(testkit::WriteTga(grid.width, grid.height, grid.pixels, 32, false))});
    // The character list takes this picture's size: its slot grid, the
    // chosen character's panel (values from x 590) and its buttons need 760 x 360.
    const Picture back = DrawPanel(760, 360);
    files.push_back({std::string(kInterfaceFolder) + "select_character_ver3/bg_back1.tga",
                     Text(testkit::WriteTga(back.width, back.height, back.pixels, 32, false))});
}

// The pictures the windows on the way to the map draw only in some cases:
// the mark of a character with rename or slot-change counts, the first
// character's hint and the chosen slot of the other slot kind, the windows
// that rename a character, ask for a one-time code or the second password,
// or merge the characters of two servers, the notice's side borders, and
// the stamp every screenshot carries (below data/texture/).
void AddOccasionalPictures(std::vector<GeneratedFile>& files) {
    AddBitmap(files, "Add_Ons.bmp", DrawButton(24, 12, ButtonState::Hover, ButtonSymbol::ArrowRight));
    AddBitmap(files, "select_character_ver3/balloon.bmp", DrawPanel(92, 60));
    AddBitmap(files, "select_character_ver3/img_slot2_select.bmp",
              DrawButton(139, 144, ButtonState::Hover, ButtonSymbol::None));
    AddBitmap(files, "login_interface/change_name.bmp", DrawPanel(184, 105));
    AddBitmap(files, "login_interface/bg_newotp1.bmp", DrawPanel(280, 142));
    AddBitmap(files, "login_interface/selCharForIntergration.bmp", DrawPanel(540, 400));
    AddBitmap(files, "login_interface/selCharForIntergration2.bmp", DrawPanel(540, 783));
    AddBitmap(files, "basic_interface/2ndpassword_bg.bmp", DrawPanel(540, 365));
    AddBitmap(files, "basic_interface/itemwin_left.bmp",
              DrawButton(4, 8, ButtonState::Pressed, ButtonSymbol::None));
    AddBitmap(files, "basic_interface/itemwin_right.bmp",
              DrawButton(4, 8, ButtonState::Pressed, ButtonSymbol::None));
    AddBitmap(files, "checkbox_0.bmp", DrawCheckBox(12, false));
    AddBitmap(files, "checkbox_1.bmp", DrawCheckBox(12, true));
    const Picture stamp = DrawPanel(64, 20);
    files.push_back(
        {"data/texture/scr_logo.bmp", Text(testkit::WriteBmp24(stamp.width, stamp.height, stamp.pixels))});
}

// A tone sliding from `fromHz` to `toHz` over `seconds`, fading out, at
// `loudness` (0..1), as 16-bit mono samples.
std::vector<int16_t> Tone(float fromHz, float toHz, float seconds, float loudness) {
    const auto count = static_cast<size_t>(seconds * static_cast<float>(kSoundRate));
    std::vector<int16_t> samples(count);
    float phase = 0.0f;
    for (size_t index = 0; index < count; ++index) {
        const float progress = static_cast<float>(index) / static_cast<float>(count);
        const float frequency = fromHz + (toHz - fromHz) * progress;
        phase += 2.0f * std::numbers::pi_v<float> * frequency / static_cast<float>(kSoundRate);
        const float fade = 1.0f - progress;
        samples[index] = static_cast<int16_t>(std::sin(phase) * fade * loudness * 32767.0f);
    }
    return samples;
}

void AddSounds(std::vector<GeneratedFile>& files) {
    // Two short chirps with a pause between them.
    std::vector<int16_t> birds = Tone(2400.0f, 3400.0f, 0.12f, 0.4f);
    birds.resize(birds.size() + kSoundRate / 10, 0);
    const std::vector<int16_t> second = Tone(2800.0f, 3800.0f, 0.1f, 0.35f);
    birds.insert(birds.end(), second.begin(), second.end());
    files.push_back({std::string("data/wav/") + kAmbientSound, testkit::PcmWave16(1, kSoundRate, birds)});
    files.push_back({std::string("data/wav/") + kButtonSound,
                     testkit::PcmWave16(1, kSoundRate, Tone(1200.0f, 900.0f, 0.04f, 0.5f))});
    // The fight: the rustle of a player's clothes when hit, and the thuds of
    // a bare-handed swing that lands.
    files.push_back({"data/wav/player_clothes.wav",
                     testkit::PcmWave16(1, kSoundRate, Tone(500.0f, 300.0f, 0.06f, 0.4f))});
    for (int thud = 1; thud <= kFistHitSoundCount; ++thud) {
        const float pitch = 180.0f + 20.0f * static_cast<float>(thud);
        files.push_back({"data/wav/_hit_fist" + std::to_string(thud) + ".wav",
                         testkit::PcmWave16(1, kSoundRate, Tone(pitch, pitch / 2.0f, 0.08f, 0.6f))});
    }
    // The thumps of a monster hit by a weapon or a skill, and the clank of
    // an armoured player.
    for (int thump = 1; thump <= kEnemyHitSoundCount; ++thump) {
        const float pitch = 260.0f + 30.0f * static_cast<float>(thump);
        files.push_back({"data/wav/_enemy_hit_normal" + std::to_string(thump) + ".wav",
                         testkit::PcmWave16(1, kSoundRate, Tone(pitch, pitch / 3.0f, 0.07f, 0.6f))});
    }
    // The heal burst of a healing item: a bright rising chime.
    files.push_back({"data/wav/_heal_effect.wav",
                     testkit::PcmWave16(1, kSoundRate, Tone(700.0f, 1400.0f, 0.35f, 0.35f))});
    files.push_back({"data/wav/player_metal.wav",
                     testkit::PcmWave16(1, kSoundRate, Tone(900.0f, 700.0f, 0.05f, 0.4f))});
    // The guide's greeting: two rising notes.
    std::vector<int16_t> greeting = Tone(660.0f, 700.0f, 0.15f, 0.4f);
    const std::vector<int16_t> upper = Tone(880.0f, 940.0f, 0.2f, 0.4f);
    greeting.insert(greeting.end(), upper.begin(), upper.end());
    files.push_back({std::string("data/wav/") + sample_world::kGuideSound, testkit::PcmWave16(1, kSoundRate, greeting)});
    // The refiner's hammer strokes, its rising chime on a success and its
    // falling one on a failure.
    for (int stroke = 1; stroke <= 2; ++stroke) {
        const float pitch = 1500.0f + 300.0f * static_cast<float>(stroke);
        files.push_back({"data/wav/effect/refine/bs_refine_" + std::to_string(stroke) + ".wav",
                         testkit::PcmWave16(1, kSoundRate, Tone(pitch, pitch / 2.0f, 0.06f, 0.5f))});
    }
    files.push_back({"data/wav/effect/refine/bs_refine_success.wav",
                     testkit::PcmWave16(1, kSoundRate, Tone(880.0f, 1320.0f, 0.3f, 0.4f))});
    files.push_back({"data/wav/effect/refine/bs_refine_failed.wav",
                     testkit::PcmWave16(1, kSoundRate, Tone(440.0f, 220.0f, 0.3f, 0.4f))});
    // The skills of the demo characters: the casting hum, the fire bolt's
    // whoosh and the crackle of its hits on a monster.
    files.push_back({"data/wav/effect/ef_beginspell.wav",
                     testkit::PcmWave16(1, kSoundRate, Tone(300.0f, 600.0f, 0.4f, 0.3f))});
    for (int whoosh = 1; whoosh <= 3; ++whoosh) {
        const float pitch = 800.0f + 100.0f * static_cast<float>(whoosh);
        files.push_back({"data/wav/effect/ef_firearrow" + std::to_string(whoosh) + ".wav",
                         testkit::PcmWave16(1, kSoundRate, Tone(pitch, pitch / 4.0f, 0.25f, 0.4f))});
    }
    // The warp portal's low hum, each time its swirl starts again.
    files.push_back({"data/wav/effect/EF_Portal.wav",
                     testkit::PcmWave16(1, kSoundRate, Tone(220.0f, 330.0f, 0.5f, 0.25f))});
    for (int crackle = 1; crackle <= 2; ++crackle) {
        const float pitch = 350.0f + 80.0f * static_cast<float>(crackle);
        files.push_back({"data/wav/_enemy_hit_fire" + std::to_string(crackle) + ".wav",
                         testkit::PcmWave16(1, kSoundRate, Tone(pitch, pitch / 4.0f, 0.12f, 0.5f))});
    }
}

// The picture of the guide that a conversation shows.
void AddNpcPictures(std::vector<GeneratedFile>& files) {
    AddBitmap(files, std::string("illust/") + sample_world::kGuidePicture + ".bmp",
              DrawPortrait(160, 220, 0x5AB45A, 0xF0C8A0));
}

}  // namespace

std::string ToneWave(float fromHz, float toHz, float seconds, float loudness) {
    return testkit::PcmWave16(1, kSoundRate, Tone(fromHz, toHz, seconds, loudness));
}

void AddSampleWorldFiles(std::vector<GeneratedFile>& files) {
    AddMap(files);
    AddSmallMap(files, sample_world::kGroveMapName, sample_world::kGroveTiles, kGroveModelCount);
    AddSmallMap(files, sample_world::kGladeMapName, sample_world::kGladeTiles, kGladeModelCount);
    AddNavigationScripts(files);
    AddWeather(files);
    AddMessageTable(files);
    AddWindowPictures(files);
    AddWindowButtons(files);
    AddOccasionalPictures(files);
    AddSounds(files);
    AddNpcPictures(files);
}

}  // namespace sample_data
