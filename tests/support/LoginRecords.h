#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ByteStream.h"

namespace testkit {

// A character of a test account, as the character server lists it.
struct TestCharacter {
    uint32_t id = 0;
    std::string name;
    uint8_t slot = 0;
    int16_t job = 0;
    int16_t hairStyle = 1;
    uint16_t hairColour = 0;
    uint16_t clothesColour = 0;
    int16_t baseLevel = 1;
    uint32_t jobLevel = 1;
    uint64_t baseExperience = 0;
    uint64_t jobExperience = 0;
    uint32_t money = 0;
    uint32_t hp = 40;
    uint32_t maxHp = 40;
    int16_t sp = 10;
    int16_t maxSp = 10;
    std::array<uint8_t, 6> stats = {1, 1, 1, 1, 1, 1};  // STR, AGI, VIT, INT, DEX, LUK
    bool renameAllowed = true;
    uint32_t deletionTime = 0;
    uint8_t sex = 1;
    // Where the character enters the map server: the map's name without
    // ".gat" and the entry cell.
    std::string mapName = "testfield";
    uint16_t x = 50;
    uint16_t y = 50;
};

// The byte sizes of the character server's records.
constexpr size_t kCharacterRecordSize = 155;
constexpr size_t kCharacterNameSize = 24;
constexpr size_t kMapNameSize = 16;

// Offsets within the character record.
namespace CharacterRecordOffset {
constexpr size_t kId = 0;
constexpr size_t kBaseExperience = 4;
constexpr size_t kMoney = 12;
constexpr size_t kJobExperience = 16;
constexpr size_t kJobLevel = 24;
constexpr size_t kHp = 50;
constexpr size_t kMaxHp = 54;
constexpr size_t kSp = 58;
constexpr size_t kMaxSp = 60;
constexpr size_t kJob = 64;
constexpr size_t kHairStyle = 66;
constexpr size_t kBaseLevel = 72;
constexpr size_t kHairColour = 84;
constexpr size_t kClothesColour = 86;
constexpr size_t kName = 88;
constexpr size_t kStats = 112;
constexpr size_t kSlot = 118;
constexpr size_t kRenameAllowed = 120;
constexpr size_t kMapName = 122;
constexpr size_t kDeletionTime = 138;
constexpr size_t kSex = 154;
}  // namespace CharacterRecordOffset

// Appends `text` as a NUL-padded field of `size` bytes; a longer text is cut
// to the field (and then has no NUL).
void WriteFixedText(platform::ByteWriter& writer, std::string_view text, size_t size);
// The text of a NUL-padded field: up to its first NUL or its end.
std::string ReadFixedText(const uint8_t* field, size_t size);

// The 155-byte record of one character.
std::vector<uint8_t> WriteCharacterRecord(const TestCharacter& character);

// A cell and direction as the 3-byte packed position of the map server.
std::array<uint8_t, 3> PackPosition(uint16_t x, uint16_t y, uint8_t direction);

}  // namespace testkit
