/*
 * Writes and reads the fixed-size records of the character server for tests. WriteCharacterRecord
 * emits the fields strictly in order, so their widths together produce the positions in
 * CharacterRecordOffset and the total of 155 bytes.
 */
#include "support/LoginRecords.h"

#include <algorithm>
#include <cstring>

#include "net/PackedPosition.h"

namespace testkit {

void WriteFixedText(platform::ByteWriter& writer, std::string_view text, size_t size) {
    const size_t kept = std::min(text.size(), size);
    for (size_t i = 0; i < kept; ++i) writer.U8(static_cast<uint8_t>(text[i]));
    writer.Zeros(size - kept);
}

std::string ReadFixedText(const uint8_t* field, size_t size) {
    const void* zero = std::memchr(field, 0, size);
    // A field filled to its end has no NUL, so the length then falls back to the field size.
    const size_t length =
        zero != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - field) : size;
    return std::string(reinterpret_cast<const char*>(field), length);
}

// Changing the width of one field or of a run of zeros moves everything after it. The entry cell x
// and y is not part of the record.
std::vector<uint8_t> WriteCharacterRecord(const TestCharacter& character) {
    platform::ByteWriter writer;
    writer.U32(character.id);
    writer.U64(character.baseExperience);
    writer.U32(character.money);
    writer.U64(character.jobExperience);
    writer.U32(character.jobLevel);
    writer.Zeros(20);  // body, health and effect state, virtue, honour
    writer.U16(0);     // status points
    writer.U32(character.hp);
    writer.U32(character.maxHp);
    writer.U16(static_cast<uint16_t>(character.sp));
    writer.U16(static_cast<uint16_t>(character.maxSp));
    writer.U16(150);  // walk speed
    writer.U16(static_cast<uint16_t>(character.job));
    writer.U16(static_cast<uint16_t>(character.hairStyle));
    writer.Zeros(4);  // body style, weapon
    writer.U16(static_cast<uint16_t>(character.baseLevel));
    writer.Zeros(10);  // skill points, lower headgear, shield, upper and middle headgear
    writer.U16(character.hairColour);
    writer.U16(character.clothesColour);
    WriteFixedText(writer, character.name, kCharacterNameSize);
    for (const uint8_t stat : character.stats) writer.U8(stat);
    writer.U16(character.slot);
    writer.U16(character.renameAllowed ? 1 : 0);
    // With ".gat" added, a name of 12 characters fills the 16 bytes without a NUL; a longer one
    // loses part of the ending.
    WriteFixedText(writer, character.mapName + ".gat", kMapNameSize);
    writer.U32(character.deletionTime);
    writer.Zeros(12);  // robe, slot-change and rename counters
    writer.U8(character.sex);
    return std::move(writer.Bytes());
}

std::array<uint8_t, 3> PackPosition(uint16_t x, uint16_t y, uint8_t direction) {
    // The leading :: picks the global function; without it this function would call itself.
    return ::PackPosition(x, y, direction);
}

}  // namespace testkit
