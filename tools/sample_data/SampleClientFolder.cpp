#include "sample_data/SampleClientFolder.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include "platform/HostFiles.h"
#include "sample_data/SampleAchievementWindows.h"
#include "sample_data/SampleCashShopWindows.h"
#include "sample_data/SampleBookingFiles.h"
#include "sample_data/SampleEffectTextures.h"
#include "sample_data/SampleEffects.h"
#include "sample_data/SampleEntryQueueFiles.h"
#include "sample_data/SampleGameWindows.h"
#include "sample_data/SampleItemFiles.h"
#include "sample_data/SampleMovie.h"
#include "sample_data/SamplePreviewWindows.h"
#include "sample_data/SampleNavigationWindows.h"
#include "sample_data/SamplePetFiles.h"
#include "sample_data/SamplePictures.h"
#include "sample_data/SampleQuestWindows.h"
#include "sample_data/SampleServiceWindows.h"
#include "sample_data/SampleSignBoards.h"
#include "sample_data/SampleSprites.h"
#include "sample_data/SampleStateFiles.h"
#include "sample_data/SampleStylingShop.h"
#include "sample_data/SampleTipWindows.h"
#include "sample_data/SampleWorldFiles.h"
#include "sample_data/SampleWorldMap.h"
#include "support/ActionWriter.h"
#include "support/ImageWriter.h"
#include "support/SpriteWriter.h"

namespace fs = std::filesystem;

namespace sample_data {

namespace {

// Sprite and action versions: raw indexed images, true-colour images and a
// palette; clips with colour, zoom and image size.
constexpr uint16_t kSpriteVersion = 0x0200;
constexpr uint16_t kActionVersion = 0x0205;

// The cursor types the modes show (0 the arrow, up to 13).
constexpr int kCursorTypes = 14;
// The backdrop is cut into 4 x 3 tiles, drawn stretched over the screen.
constexpr int32_t kBackdropColumns = 4;
constexpr int32_t kBackdropRows = 3;
constexpr int32_t kBackdropTile = 256;

// The permission bits of the files the folder is made of.
constexpr unsigned kGeneratedFileMode = 0644;

constexpr const char* kSpriteFolder = "data/sprite/";
constexpr const char* kInterfaceFolder = "data/texture/유저인터페이스/";

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A sprite file of indexed pictures with the palette of the indexed pictures.
std::string IndexedSprite(const std::vector<IndexedPicture>& pictures) {
    testkit::SpriteWriter writer(kSpriteVersion);
    for (const IndexedPicture& picture : pictures)
        writer.RawImage(static_cast<uint16_t>(picture.width), static_cast<uint16_t>(picture.height),
                        picture.indices);
    writer.PaletteEntry(kIndexFill, 255, 255, 255).PaletteEntry(kIndexOutline, 16, 16, 16);
    return writer.Bytes();
}

// One motion showing one picture of the sprite. (x, y) is where the file
// puts the picture's centre (half its size, rounded up); (0, 0) centres it
// on the drawing position.
testkit::ActionFileMotion ClipMotion(int32_t spriteIndex, int32_t spriteType, int32_t x, int32_t y,
                                     int32_t width, int32_t height) {
    testkit::ActionFileClip clip;
    clip.clip.x = x;
    clip.clip.y = y;
    clip.clip.spriteIndex = spriteIndex;
    clip.clip.spriteType = spriteType;
    clip.width = width;
    clip.height = height;
    testkit::ActionFileMotion motion;
    motion.clips.push_back(clip);
    return motion;
}

void AddShadow(std::vector<GeneratedFile>& files) {
    const Picture shadow = DrawShadow(32, 16);
    testkit::SpriteWriter sprite(kSpriteVersion);
    sprite.TrueColourImage(static_cast<uint16_t>(shadow.width), static_cast<uint16_t>(shadow.height),
                           shadow.pixels);
    const std::string action = testkit::ActionWriter(kActionVersion)
                                   .Action({ClipMotion(0, 1, 0, 0, shadow.width, shadow.height)})
                                   .Bytes();
    files.push_back({std::string(kSpriteFolder) + "shadow.spr", sprite.Bytes()});
    files.push_back({std::string(kSpriteFolder) + "shadow.act", action});
}

void AddCursors(std::vector<GeneratedFile>& files) {
    const IndexedPicture arrow = DrawArrow();
    testkit::ActionWriter action(kActionVersion);
    // The arrow's tip, its top-left pixel, is the mouse position.
    const int32_t centreX = (arrow.width + 1) / 2;
    const int32_t centreY = (arrow.height + 1) / 2;
    for (int type = 0; type < kCursorTypes; ++type)
        action.Action({ClipMotion(0, 0, centreX, centreY, arrow.width, arrow.height)});
    files.push_back({std::string(kSpriteFolder) + "cursors.spr", IndexedSprite({arrow})});
    files.push_back({std::string(kSpriteFolder) + "cursors.act", action.Bytes()});
}

// Digits 0-9: picture d and action d show the digit d, centred.
void AddDigits(std::vector<GeneratedFile>& files) {
    std::vector<IndexedPicture> digits;
    testkit::ActionWriter action(kActionVersion);
    for (int digit = 0; digit <= 9; ++digit) {
        const IndexedPicture picture = DrawDigit(digit, 3);
        action.Action({ClipMotion(digit, 0, 0, 0, picture.width, picture.height)});
        digits.push_back(picture);
    }
    files.push_back({std::string(kSpriteFolder) + "이팩트/숫자.spr", IndexedSprite(digits)});
    files.push_back({std::string(kSpriteFolder) + "이팩트/숫자.act", action.Bytes()});
}

// The pictures of the client folder's "captcha" folder, which the captcha
// registration offers: 220 x 90 8-bit BMP files, each a number in large
// digits over thin slanted lines (the number is the answer to register).
void AddCaptchaPictures(std::vector<GeneratedFile>& files) {
    constexpr int32_t kWidth = 220;
    constexpr int32_t kHeight = 90;
    constexpr int32_t kScale = 7;
    constexpr int32_t kAdvance = 5 * kScale + 10;
    // Paper, lines, digits and their outline (0x00RRGGBB).
    const std::vector<uint32_t> palette = {0xF4F0E8, 0xB8C4D0, 0x283C64, 0x8090A8};
    for (const char* number : {"4721", "8035", "1694"}) {
        std::vector<uint8_t> indices(static_cast<size_t>(kWidth * kHeight), 0);
        for (int32_t line = -kHeight; line < kWidth; line += 11) {
            for (int32_t y = 0; y < kHeight; ++y) {
                const int32_t x = line + y / 2;
                if (x >= 0 && x < kWidth) indices[static_cast<size_t>(y * kWidth + x)] = 1;
            }
        }
        const std::string digits = number;
        const int32_t left = (kWidth - static_cast<int32_t>(digits.size()) * kAdvance + 10) / 2;
        for (size_t n = 0; n < digits.size(); ++n) {
            const IndexedPicture digit = DrawDigit(digits[n] - '0', kScale);
            const int32_t x0 = left + static_cast<int32_t>(n) * kAdvance;
            const int32_t y0 = (kHeight - digit.height) / 2;
            for (int32_t y = 0; y < digit.height; ++y) {
                for (int32_t x = 0; x < digit.width; ++x) {
                    const uint8_t index = digit.indices[static_cast<size_t>(y * digit.width + x)];
                    if (index == kIndexClear) continue;
                    indices[static_cast<size_t>((y0 + y) * kWidth + x0 + x)] = index == kIndexFill ? 2 : 3;
                }
            }
        }
        const std::vector<uint8_t> bmp = testkit::WriteBmp8(kWidth, kHeight, palette, indices, 4);
        files.push_back({std::string("captcha/") + number + ".bmp", std::string(bmp.begin(), bmp.end())});
    }
}

// Pictures of the interface folder, `name` below it: bitmaps without alpha,
// targas with it.
void AddInterfaceBitmap(std::vector<GeneratedFile>& files, const std::string& name, const Picture& picture) {
    files.push_back({std::string(kInterfaceFolder) + name,
                     Text(testkit::WriteBmp24(picture.width, picture.height, picture.pixels))});
}

void AddInterfaceTarga(std::vector<GeneratedFile>& files, const std::string& name, const Picture& picture) {
    files.push_back({std::string(kInterfaceFolder) + name,
                     Text(testkit::WriteTga(picture.width, picture.height, picture.pixels, 32, false))});
}

void AddBackdrop(std::vector<GeneratedFile>& files) {
    const Picture backdrop = DrawBackdrop(kBackdropColumns * kBackdropTile, kBackdropRows * kBackdropTile);
    for (int32_t row = 1; row <= kBackdropRows; ++row) {
        for (int32_t column = 1; column <= kBackdropColumns; ++column) {
            const Picture tile = CutOut(backdrop, (column - 1) * kBackdropTile, (row - 1) * kBackdropTile,
                                        kBackdropTile, kBackdropTile);
            const std::string place = std::to_string(row) + "-" + std::to_string(column) + ".bmp";
            // The service types other than the first draw the second set.
            AddInterfaceBitmap(files, "T_배경" + place, tile);
            AddInterfaceBitmap(files, "T2_배경" + place, tile);
        }
    }
}

// The marks over the backdrop. The login screen stretches the grade marks
// over a quarter of the screen's width (the upper two a third of its height,
// the lower two and the age mark a sixth), so each badge sits in a corner of
// a transparent canvas of that shape.
void AddMarks(std::vector<GeneratedFile>& files) {
    const Picture tape = DrawTape(256, 32);
    for (int k = 1; k <= 4; ++k) AddInterfaceTarga(files, "T_테입" + std::to_string(k) + ".tga", tape);
    AddInterfaceTarga(files, "T_GameGrade.tga", DrawBadge(64, 0xFF2E8B57, "12"));
    AddInterfaceTarga(files, "T_zu성인.tga", PlaceOnCanvas(DrawBadge(48, 0xFFC0392B, "18"), 128, 64, 8, 8));
    constexpr std::array<uint32_t, 4> kGradeColours = {0xFF2E86C1, 0xFF28B463, 0xFFD68910, 0xFF8E44AD};
    for (int grade = 1; grade <= 4; ++grade) {
        const int32_t canvasHeight = grade <= 2 ? 128 : 64;
        const Picture badge =
            DrawBadge(48, kGradeColours[static_cast<size_t>(grade - 1)], std::to_string(grade));
        AddInterfaceTarga(files, "T_R" + std::to_string(grade) + ".tga",
                          PlaceOnCanvas(badge, 128, canvasHeight, 8, 8));
    }
}

// The file name endings of a button's faces, by state.
struct FaceName {
    const char* suffix;
    ButtonState state;
};
constexpr std::array<FaceName, 3> kButtonFaces = {{{"_normal.bmp", ButtonState::Normal},
                                                   {"_over.bmp", ButtonState::Hover},
                                                   {"_press.bmp", ButtonState::Pressed}}};
constexpr std::array<FaceName, 3> kDropDownFaces = {{{"_out.bmp", ButtonState::Normal},
                                                     {"_over.bmp", ButtonState::Hover},
                                                     {"_press.bmp", ButtonState::Pressed}}};

void AddButtonFaces(std::vector<GeneratedFile>& files, const std::string& base,
                    const std::array<FaceName, 3>& faces, int32_t width, int32_t height,
                    ButtonSymbol symbol) {
    for (const FaceName& face : faces)
        AddInterfaceBitmap(files, base + face.suffix, DrawButton(width, height, face.state, symbol));
}

// The login window: its panel, its buttons (close and join carry a caption of
// their own), the account class list's drop-down button and the check box
// that remembers the account.
void AddLoginWindow(std::vector<GeneratedFile>& files) {
    const std::string folder = "login_interface/";
    AddInterfaceTarga(files, folder + "bg_login.tga", DrawPanel(301, 132));
    AddButtonFaces(files, folder + "bt_close", kButtonFaces, 68, 20, ButtonSymbol::None);
    AddButtonFaces(files, folder + "bt_join", kButtonFaces, 68, 20, ButtonSymbol::None);
    AddButtonFaces(files, folder + "bt_start", kButtonFaces, 96, 48, ButtonSymbol::ArrowRight);
    AddButtonFaces(files, folder + "bt_close2", kButtonFaces, 16, 16, ButtonSymbol::Cross);
    AddButtonFaces(files, folder + "btn_dropdown", kDropDownFaces, 20, 22, ButtonSymbol::ArrowDown);
    AddInterfaceBitmap(files, folder + "checkbox_on.bmp", DrawCheckBox(12, true));
    AddInterfaceBitmap(files, folder + "checkbox_off.bmp", DrawCheckBox(12, false));
}

bool ReadFile(const fs::path& path, std::string& bytes) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) return false;
    bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    return !stream.bad();
}

bool WriteFile(const fs::path& path, const std::string& bytes, std::string& error) {
    std::error_code status;
    fs::create_directories(path.parent_path(), status);
    return platform::ReplaceHostFileWithoutSync(path.string(), bytes.data(), bytes.size(), kGeneratedFileMode,
                                                error);
}

bool WriteIfChanged(const fs::path& path, const std::string& bytes, std::string& error) {
    std::string current;
    if (ReadFile(path, current) && current == bytes) return true;
    return WriteFile(path, bytes, error);
}

// True when the template's file must be copied over the output's.
bool NeedsCopy(const fs::path& source, const fs::path& target) {
    std::error_code status;
    const fs::file_time_type targetTime = fs::last_write_time(target, status);
    if (status) return true;
    return fs::last_write_time(source, status) > targetTime;
}

bool CopyTemplate(const fs::path& templateFolder, const fs::path& output, std::string& error) {
    std::error_code status;
    fs::recursive_directory_iterator entry(templateFolder, status);
    for (; !status && entry != fs::recursive_directory_iterator(); entry.increment(status)) {
        if (!entry->is_regular_file(status)) continue;
        const fs::path target = output / entry->path().lexically_relative(templateFolder);
        if (!NeedsCopy(entry->path(), target)) continue;
        fs::create_directories(target.parent_path(), status);
        if (status || !fs::copy_file(entry->path(), target, fs::copy_options::overwrite_existing, status)) {
            error =
                "cannot copy " + entry->path().string() + " to " + target.string() + ": " + status.message();
            return false;
        }
    }
    if (!status) return true;
    error = "cannot read the template folder " + templateFolder.string() + ": " + status.message();
    return false;
}

}  // namespace

std::vector<GeneratedFile> GenerateSampleFiles() {
    std::vector<GeneratedFile> files;
    AddShadow(files);
    AddCursors(files);
    AddDigits(files);
    AddBackdrop(files);
    AddMarks(files);
    AddLoginWindow(files);
    AddSampleWorldFiles(files);
    AddSampleSprites(files);
    AddSampleEffects(files);
    AddEffectClassTextures(files);
    AddGameWindowPictures(files);
    AddQuestWindowPictures(files);
    AddAchievementWindowPictures(files);
    AddCashShopWindowFiles(files);
    AddNavigationWindowPictures(files);
    AddServiceWindowPictures(files);
    AddEntryQueueFiles(files);
    AddBookingFiles(files);
    AddSampleItems(files);
    AddSamplePets(files);
    AddStateFiles(files);
    AddCaptchaPictures(files);
    AddWelcomeMovie(files);
    AddPreviewWindowFiles(files);
    AddTipWindowFiles(files);
    AddStylingShopFiles(files);
    AddSampleSignBoards(files);
    return files;
}

bool WriteSampleClient(const fs::path& templateFolder, const fs::path& output, std::string& error) {
    return WriteSampleClient(templateFolder, output, GenerateSampleFiles(), error);
}

bool WriteSampleClient(const fs::path& templateFolder, const fs::path& output,
                       const std::vector<GeneratedFile>& generated, std::string& error) {
    if (!CopyTemplate(templateFolder, output, error)) return false;
    std::set<std::string> written;
    for (const GeneratedFile& file : generated) {
        if (!WriteIfChanged(output / fs::path(file.path), file.bytes, error)) return false;
        written.insert(file.path);
    }
    // The world map shows whatever maps the folder's map name table lists;
    // a map that has its own picture already keeps it as its preview.
    std::string table;
    ReadFile(output / "data" / "mapNameTable.txt", table);
    for (const GeneratedFile& file : WorldMapFiles(ReadMapNameTable(table))) {
        if (written.count(file.path) != 0) continue;
        if (!WriteIfChanged(output / fs::path(file.path), file.bytes, error)) return false;
    }
    return true;
}

}  // namespace sample_data
