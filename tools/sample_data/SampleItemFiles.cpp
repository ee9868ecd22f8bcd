/*
 * Turns the sample item list into client files, kept in memory as pairs of path and content
 * appended to the caller's list. One half builds the Lua script and the '#'-separated tables, the
 * other draws badges and blob sprites for the same items. Ids and resource names from
 * `kSampleItems` tie a script row to its pictures. Neither half reads what the other appended.
 */
#include "sample_data/SampleItemFiles.h"

#include <string>

#include "sample_data/SampleItems.h"
#include "sample_data/SamplePictures.h"
#include "sample_data/SampleSprites.h"
#include "support/ImageWriter.h"

namespace sample_data {

namespace {

using sample_world::SampleItemKind;

constexpr const char* kInterfaceFolder = "data/texture/유저인터페이스/";
// The icon of an item in the item windows, its picture in the description
// window and the card's illustration.
constexpr int32_t kIconSize = 24;
constexpr int32_t kCollectionWidth = 75;
constexpr int32_t kCollectionHeight = 100;
constexpr int32_t kIllustrationWidth = 300;
constexpr int32_t kIllustrationHeight = 400;
// An item lying on the ground.
constexpr int32_t kGroundItemWidth = 16;
constexpr int32_t kGroundItemHeight = 12;
// The buttons of the book window and of a book's description: read, mark,
// turn back, turn on and close.
constexpr const char* kBookButtonSprites[] = {"책읽기", "책갈피", "책왼쪽", "책오른쪽", "책닫기"};
constexpr int32_t kBookButtonSize = 20;
constexpr uint32_t kBookButtonColour = 0x906030;

// Copied by range, so zero bytes inside the bitmap stay in the string.
std::string Bitmap(const Picture& picture) {
    const std::vector<uint8_t> bytes = testkit::WriteBmp24(picture.width, picture.height, picture.pixels);
    return std::string(bytes.begin(), bytes.end());
}

// A Lua string literal of `text`.
std::string LuaString(const std::string& text) {
    std::string quoted = "\"";
    for (const char letter : text) {
        // Quotes and backslashes get a backslash in front: `a"b` becomes `"a\"b"`. Line breaks
        // pass unchanged, and a Lua literal in quotes cannot hold a bare one, so `text` must be a
        // single line.
        if (letter == '"' || letter == '\\') quoted += '\\';
        quoted += letter;
    }
    return quoted + "\"";
}

// The item info script: every item's names, resource names, card slots and
// description lines, added by the script's main function.
std::string ItemInfoScript() {
    std::string script =
        "-- The item data of the sample client: names, pictures, card slots and\n"
        "-- descriptions of the sample world's items.\n"
        "local items = {\n";
    for (const SampleItemKind& kind : sample_world::kSampleItems) {
        // Text goes through LuaString, numbers are written bare. Lua accepts the comma after the
        // last row.
        script += "\t{ id = " + std::to_string(kind.id) + ", name = " + LuaString(kind.name) +
                  ", res = " + LuaString(kind.resName) + ", slots = " + std::to_string(kind.slotCount) +
                  ", desc = { " + LuaString(kind.description[0]) + ", " + LuaString(kind.description[1]) +
                  " } },\n";
    }
    // Names and description lines are passed for both the identified and the unidentified state,
    // so both get the same text. The first failing call ends main with false and its message.
    script +=
        "}\n"
        "\n"
        "function main()\n"
        "\tfor _, item in ipairs(items) do\n"
        "\t\tlocal ok, message = AddItem(item.id, item.name, item.res, item.name, item.res, item.slots, 0)\n"
        "\t\tif not ok then return false, message end\n"
        "\t\tfor _, line in ipairs(item.desc) do\n"
        "\t\t\tok, message = AddItemIdentifiedDesc(item.id, line)\n"
        "\t\t\tif not ok then return false, message end\n"
        "\t\t\tok, message = AddItemUnidentifiedDesc(item.id, line)\n"
        "\t\t\tif not ok then return false, message end\n"
        "\t\tend\n"
        "\tend\n"
        "\treturn true, \"good\"\n"
        "end\n";
    return script;
}

// "id#location#" for every wearable item.
std::string SlotTable() {
    std::string table = "// item id # where it can be worn #\r\n";
    for (const SampleItemKind& kind : sample_world::kSampleItems) {
        // The location bits are written in decimal: the felt cap's 0x0100 gives "2220#256#". Items
        // with location 0 get no line.
        if (kind.location != 0) table += std::to_string(kind.id) + "#" + std::to_string(kind.location) + "#\r\n";
    }
    return table;
}

void AddItemTables(std::vector<GeneratedFile>& files) {
    const std::string card = std::to_string(sample_world::kSlimeCardId);
    const std::string book = std::to_string(sample_world::kJournalId);
    files.push_back({"System/iteminfo_Van.lub", ItemInfoScript()});
    files.push_back({"data/itemSlotTable.txt", SlotTable()});
    files.push_back({"data/CardItemNameTable.txt", card + "#\r\n"});
    files.push_back({"data/Num2CardIllustNameTable.txt",
                     card + "#" + sample_world::kSlimeCardIllustration + "#\r\n"});
    files.push_back({"data/CardPrefixNameTable.txt", card + "#" + sample_world::kSlimeCardPrefix + "#\r\n"});
    files.push_back({"data/BookItemNameTable.txt", book + "#\r\n"});
    files.push_back({"data/book/" + book + ".txt", sample_world::kJournalText});
}

// The item's icon, its picture in the description window and its ground
// sprite, in its colour; the card's large illustration; the book buttons.
void AddItemPictures(std::vector<GeneratedFile>& files) {
    for (const SampleItemKind& kind : sample_world::kSampleItems) {
        // The list holds 0xRRGGBB; the badges get it with an opaque top byte, while AddBlobSprite
        // below takes the plain value.
        const uint32_t colour = 0xFF000000u | kind.colour;
        // The last digit of the id: 512 shows '2', while 501 and 1201 both show '1'. Ids must not
        // be negative, or the character falls below '0'.
        const std::string digit(1, static_cast<char>('0' + kind.id % 10));
        files.push_back({std::string(kInterfaceFolder) + "item/" + kind.resName + ".bmp",
                         Bitmap(DrawBadge(kIconSize, colour, digit))});
        // A size of 65 placed 5 from the left leaves 5 on the right. The drawn height centres it
        // vertically: a badge 65 high starts at 17.
        const Picture badge = DrawBadge(kCollectionWidth - 10, colour, std::to_string(kind.id));
        files.push_back({std::string(kInterfaceFolder) + "collection/" + kind.resName + ".bmp",
                         Bitmap(PlaceOnCanvas(badge, kCollectionWidth, kCollectionHeight, 5,
                                              (kCollectionHeight - badge.height) / 2))});
        AddBlobSprite(files, std::string("아이템/") + kind.resName, kGroundItemWidth, kGroundItemHeight, kind.colour);
    }
    // Repeats the slime card's colour from the item list with an opaque top byte, so a change
    // there has to be made here too.
    const Picture card = DrawBadge(kIllustrationWidth - 40, 0xFF30A0D0, std::to_string(sample_world::kSlimeCardId));
    files.push_back({std::string(kInterfaceFolder) + "cardbmp/" + sample_world::kSlimeCardIllustration + ".bmp",
                     Bitmap(PlaceOnCanvas(card, kIllustrationWidth, kIllustrationHeight, 20,
                                          (kIllustrationHeight - card.height) / 2))});
    // The buttons belong to no single item, so they are added once, outside the item loop.
    for (const char* button : kBookButtonSprites)
        AddBlobSprite(files, std::string("book/") + button, kBookButtonSize, kBookButtonSize, kBookButtonColour);
}

}  // namespace

void AddSampleItems(std::vector<GeneratedFile>& files) {
    AddItemTables(files);
    AddItemPictures(files);
}

}  // namespace sample_data
