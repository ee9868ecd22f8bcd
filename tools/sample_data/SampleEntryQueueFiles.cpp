/*
 * Builds the sample client's data for the battle queue: a Lua list of queues, the sounds, the
 * button faces and a picture for each queue, appended in that order to the caller's list. The
 * contents sit in constant tables, which AddEntryQueueFiles walks, drawing and encoding each
 * bitmap on the way. The script and the picture table are tied by file name alone, so a queue
 * added to one needs its counterpart in the other. The message texts go another way:
 * EntryQueueMessageTexts hands them out as ids with strings and adds no file.
 */
#include "sample_data/SampleEntryQueueFiles.h"

#include <cstdint>
#include <string>

#include "sample_data/SampleCaptions.h"
#include "sample_data/SampleFont.h"
#include "sample_data/SamplePictures.h"
#include "sample_data/SampleWorldFiles.h"
#include "support/ImageWriter.h"

namespace sample_data {

namespace {

constexpr const char* kEntryQueueInterfaceFolder = "data/texture/유저인터페이스/";
constexpr const char* kEntryQueueScript = "data/LuaFiles514/Lua Files/EntryQueue/EntryQueueList.lua";

// Two queues: a duel of two single players (the demo server calls both in
// when the second applied) and a skirmish of four. The arguments:
// id, name, title, member limit, second count, four unused values, info
// kind, info values 1 and 2, texts 1 to 4 (goal, rules, reward, kind), and
// the picture under the battle field folder.
constexpr const char* kEntryQueueListScript = R"(function ReadEntryQueueList()
  AddEntryQueue(1, "duel_arena", "Duel Arena", 1, 1, 0, 0, 0, 0, 1, 10, 0,
    "Defeat the other player", "One round, no items", "Arena badge", "Single players",
    "duel_arena.bmp")
  AddEntryQueue(2, "meadow_skirmish", "Meadow Skirmish", 2, 2, 0, 0, 0, 0, 3, 20, 99,
    "Hold the flag", "Three minutes", "Meadow badge", "Parties of two",
    "meadow_skirmish.bmp")
end
)";

enum class EntryQueueFace { Normal, Hover, Pressed };

struct EntryQueueButton {
    const char* name;  // below the interface folder, without the face ending
    int32_t width;
    int32_t height;
    const char* caption;
};

// Each row yields one bitmap per face, so these four give twelve files. The folder is part of the
// name because "cancel_waiting" lies directly in the interface folder, not under "battle_field/".
constexpr EntryQueueButton kEntryQueueButtons[] = {
    {"battle_field/apply_individual", 88, 20, "Apply alone"},
    {"battle_field/apply_party", 88, 20, "With party"},
    {"battle_field/apply_guild", 88, 20, "With guild"},
    {"cancel_waiting", 70, 20, "Leave queue"},
};

struct EntryQueueFaceName {
    // Holds the extension as well, since it is appended to a button name that has none:
    // "battle_field/apply_party" with "_a.bmp" is the hover face.
    const char* ending;
    ButtonState state;
};
constexpr EntryQueueFaceName kEntryQueueFaces[] = {
    {".bmp", ButtonState::Normal}, {"_a.bmp", ButtonState::Hover}, {"_b.bmp", ButtonState::Pressed}};

// A queue's picture: a field of its colour with its name and kind.
struct EntryQueueImage {
    // Below the interface folder and, unlike a button's name, with its extension. The part after
    // "battle_field/" has to equal the last argument of the queue's AddEntryQueue call.
    const char* name;
    // The top byte is alpha, which the 24-bit bitmap does not store.
    uint32_t colour;
    const char* title;
    const char* kind;
};
constexpr EntryQueueImage kEntryQueueImages[] = {
    {"battle_field/duel_arena.bmp", 0xFFA05030, "Duel Arena", "1 vs 1"},
    {"battle_field/meadow_skirmish.bmp", 0xFF3C8040, "Meadow Skirmish", "2 vs 2"},
};
constexpr int32_t kEntryQueueImageWidth = 180;
constexpr int32_t kEntryQueueImageHeight = 130;

// Ids run without a gap from 2099 to 2162, with 1539 standing apart. Some sentences span several
// ids, such as 2118 to 2120, so a change to one line has to read on into the next. Texts with %s
// or %d are format patterns: the number, order and kind of their placeholders are part of the
// contract with the code that fills them, for example two numbers for 2153.
constexpr MessageText kEntryQueueTexts[] = {
    {1539, "Battle Queue"},
    {2099, "You joined the queue."},
    {2100, "There is no such battle."},
    {2101, "You are waiting in a queue already."},
    {2102, "The queue is full."},
    {2103, "Your level does not fit this battle."},
    {2104, "Your party does not fit this battle."},
    {2105, "Your guild does not fit this battle."},
    {2106, "The battle is closed now."},
    {2107, "A member of your party waits elsewhere."},
    {2108, "A member of your guild waits elsewhere."},
    {2109, "You cannot apply yet."},
    {2110, "You left the queue."},
    {2111, "You are not in that queue."},
    {2112, "The queue cannot be left now."},
    {2113, "The queue was closed."},
    {2114, "The application ended."},
    {2115, "Your battle is ready."},
    {2116, "Pick a battle in the list on the left."},
    {2117, "The lines on the right describe it."},
    {2118, "Apply alone, with your party or with"},
    {2119, "your guild; only a party leader or a"},
    {2120, "guild master can bring the others."},
    {2121, "While you wait you may play on."},
    {2122, "When enough players applied, you are"},
    {2123, "called in and have 20 seconds to accept."},
    {2124, "The battle button shows your queue."},
    {2125, "Battle Queue Help"},
    {2126, "%s is ready."},
    {2127, "Enough players applied for your battle."},
    {2128, "OK takes you into the battle."},
    {2129, "Cancel gives up your place."},
    {2130, "Without an answer your place is"},
    {2131, "given up when the count ends."},
    {2132, "You accepted the battle."},
    {2133, "Battle Ready"},
    {2134, "%d seconds left"},
    {2135, "Waiting for a Battle"},
    {2136, "Queue: %s"},
    {2137, "Players per battle: %d"},
    {2138, "Players waiting: %d"},
    {2139, "Battle:"},
    {2140, "Kind:"},
    {2141, "Players:"},
    {2142, "Level:"},
    {2143, "Goal:"},
    {2144, "Rules:"},
    {2145, "Reward:"},
    {2146, "- apply alone?"},
    {2147, "- apply with your party?"},
    {2148, "- apply with your guild?"},
    {2149, "Battles"},
    {2150, "%d vs %d"},
    {2151, "%d and above"},
    {2152, "up to %d"},
    {2153, "%d to %d"},
    {2154, "any"},
    {2155, "You cannot apply on this map."},
    {2156, "You cannot apply in your present state."},
    {2157, "You are not in a party."},
    {2158, "Only the party leader can apply."},
    {2159, "Your party is too large for this battle."},
    {2160, "You are not in a guild."},
    {2161, "Only the guild master can apply."},
    {2162, "Your guild is too large for this battle."},
};

// Copies by range, so zero bytes in the image data are kept.
std::string EntryQueueFileText(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

void AddEntryQueueBitmap(std::vector<GeneratedFile>& files, const std::string& name, const Picture& picture) {
    files.push_back({std::string(kEntryQueueInterfaceFolder) + name,
                     EntryQueueFileText(testkit::WriteBmp24(picture.width, picture.height, picture.pixels))});
}

// Paints in layers: the panel first, then the coloured field over its inside, then both lines of
// text, which the fill would cover if it came later.
Picture DrawEntryQueueImage(const EntryQueueImage& image) {
    Picture picture = DrawPanel(kEntryQueueImageWidth, kEntryQueueImageHeight);
    constexpr int32_t kInset = 8;
    // Leaves an 8 pixel rim of the panel on each side: y runs from 8 to 121 and x from 8 to 171, a
    // field of 164 x 114. Pixels are stored row by row, so the first one filled is 8 * 180 + 8 =
    // 1448.
    for (int32_t y = kInset; y < kEntryQueueImageHeight - kInset; ++y) {
        for (int32_t x = kInset; x < kEntryQueueImageWidth - kInset; ++x)
            picture.pixels[static_cast<size_t>(y * kEntryQueueImageWidth + x)] = image.colour;
    }
    const std::string title = image.title;
    const std::string kind = image.kind;
    // Centred by the measured width; a title wider than 180 pixels would give a negative start.
    // The title goes to y = 65 - 12 = 53 and the kind to y = 65 + 4 = 69, 16 pixels lower.
    DrawText(picture, (kEntryQueueImageWidth - TextWidth(title)) / 2, kEntryQueueImageHeight / 2 - 12, title,
             kCaptionLight);
    DrawText(picture, (kEntryQueueImageWidth - TextWidth(kind)) / 2, kEntryQueueImageHeight / 2 + 4, kind,
             kCaptionLight);
    return picture;
}

// The sounds of an accepted application, of the call and of the move.
struct EntryQueueSound {
    // The full path below the client folder, used as it stands, whereas bitmap names get the
    // interface folder put in front.
    const char* name;
    float fromHz;
    float toHz;
};
constexpr EntryQueueSound kEntryQueueSounds[] = {
    {"data/wav/se_btg_request.wav", 520.0f, 660.0f},
    {"data/wav/se_btg_ready.wav", 660.0f, 880.0f},
    {"data/wav/se_btg_forward.wav", 440.0f, 880.0f},
};

}  // namespace

void AddEntryQueueFiles(std::vector<GeneratedFile>& files) {
    files.push_back({kEntryQueueScript, kEntryQueueListScript});
    // The sounds differ only in their two pitches; the last two arguments are the same for all of
    // them.
    for (const EntryQueueSound& sound : kEntryQueueSounds)
        files.push_back({sound.name, ToneWave(sound.fromHz, sound.toHz, 0.25f, 0.4f)});
    for (const EntryQueueButton& button : kEntryQueueButtons) {
        for (const EntryQueueFaceName& face : kEntryQueueFaces) {
            // Drawn anew for each face, because the state changes the button itself and
            // DrawCaption then writes into the same picture.
            Picture picture = DrawButton(button.width, button.height, face.state, ButtonSymbol::None);
            DrawCaption(picture, button.caption);
            AddEntryQueueBitmap(files, std::string(button.name) + face.ending, picture);
        }
    }
    for (const EntryQueueImage& image : kEntryQueueImages)
        AddEntryQueueBitmap(files, image.name, DrawEntryQueueImage(image));
}

// A view of the constant table, not a copy: it stays valid for the whole run of the program, and
// the caller cannot change the texts through it.
std::span<const MessageText> EntryQueueMessageTexts() { return kEntryQueueTexts; }

}  // namespace sample_data
