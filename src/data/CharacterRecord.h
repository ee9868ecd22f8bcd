/*
 * Gives typed access to a character record that stays in its wire form. Numbers are put together
 * from single bytes at fixed offsets, so neither the alignment of a field nor the byte order of
 * the machine matters. The named getters go through U8, U16, I16, U32 and Text, and the setters
 * write the same layout back. Offsets are not checked, so callers pass the constants declared
 * here.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// One character of the account as the character server describes it: 155
// bytes, little-endian, read in place. The name is not always terminated.
struct CharacterRecord {
    // The layout closes exactly: the last field, at offset 154, is one byte long, which makes 155.
    static constexpr size_t kSize = 155;
    static constexpr size_t kNameSize = 24;
    static constexpr size_t kMapNameSize = 16;

    static constexpr size_t kCharacterIdOffset = 0;
    // Eight bytes lie between this offset and the next, so U32 here reads just the lower four of
    // them.
    static constexpr size_t kBaseExpOffset = 4;
    static constexpr size_t kMoneyOffset = 12;
    static constexpr size_t kJobExpOffset = 16;
    static constexpr size_t kJobLevelOffset = 24;
    static constexpr size_t kStatusPointsOffset = 48;
    static constexpr size_t kHpOffset = 50;
    static constexpr size_t kMaxHpOffset = 54;
    static constexpr size_t kSpOffset = 58;
    static constexpr size_t kMaxSpOffset = 60;
    static constexpr size_t kWalkSpeedOffset = 62;
    static constexpr size_t kJobOffset = 64;
    static constexpr size_t kHeadOffset = 66;
    static constexpr size_t kBodyStyleOffset = 68;
    static constexpr size_t kWeaponOffset = 70;
    static constexpr size_t kBaseLevelOffset = 72;
    static constexpr size_t kSkillPointsOffset = 74;
    static constexpr size_t kLowerHeadgearOffset = 76;
    static constexpr size_t kShieldOffset = 78;
    static constexpr size_t kUpperHeadgearOffset = 80;
    static constexpr size_t kMiddleHeadgearOffset = 82;
    static constexpr size_t kHairColourOffset = 84;
    static constexpr size_t kClothesColourOffset = 86;
    // The 24 bytes end right where the stats begin (88 + 24 = 112), so a full name has no room for
    // a zero byte.
    static constexpr size_t kNameOffset = 88;
    static constexpr size_t kStatsOffset = 112;  // STR, AGI, VIT, INT, DEX, LUK
    static constexpr size_t kSlotOffset = 118;
    static constexpr size_t kRenameAllowedOffset = 120;
    static constexpr size_t kLastMapOffset = 122;
    static constexpr size_t kDeletionTimeOffset = 138;
    static constexpr size_t kRobeOffset = 142;
    static constexpr size_t kSlotChangeCounterOffset = 146;
    static constexpr size_t kRenameCounterOffset = 150;
    static constexpr size_t kSexOffset = 154;

    // The one data member; the constants take no room in the object. Another member would break
    // the match between the struct and the record.
    std::array<uint8_t, kSize> bytes{};

    uint8_t U8(size_t offset) const { return bytes[offset]; }
    uint16_t U16(size_t offset) const {
        return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
    }
    int16_t I16(size_t offset) const { return static_cast<int16_t>(U16(offset)); }
    // The upper half is widened before the shift, so a set top bit stays within unsigned
    // arithmetic. The bytes 78 56 34 12 read as 0x12345678.
    uint32_t U32(size_t offset) const {
        return static_cast<uint32_t>(U16(offset)) | (static_cast<uint32_t>(U16(offset + 2)) << 16);
    }
    void SetU8(size_t offset, uint8_t value) { bytes[offset] = value; }
    void SetU16(size_t offset, uint16_t value) {
        bytes[offset] = static_cast<uint8_t>(value);
        bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
    }
    void SetU32(size_t offset, uint32_t value) {
        SetU16(offset, static_cast<uint16_t>(value));
        SetU16(offset + 2, static_cast<uint16_t>(value >> 16));
    }

    uint32_t CharacterId() const { return U32(kCharacterIdOffset); }
    int16_t Job() const { return I16(kJobOffset); }
    int16_t BaseLevel() const { return I16(kBaseLevelOffset); }
    uint8_t Slot() const { return U8(kSlotOffset); }
    // `index` runs from 0 to 5; 6 would already read the slot.
    uint8_t Stat(size_t index) const { return U8(kStatsOffset + index); }
    // The name up to its first zero byte, at most 24 bytes.
    std::string Name() const { return Text(kNameOffset, kNameSize); }
    std::string LastMap() const { return Text(kLastMapOffset, kMapNameSize); }
    // Writes `name` cut to 24 bytes, zero-padded.
    void SetName(const std::string& name) {
        for (size_t i = 0; i < kNameSize; ++i)
            bytes[kNameOffset + i] = i < name.size() ? static_cast<uint8_t>(name[i]) : 0;
    }

private:
    std::string Text(size_t offset, size_t size) const {
        // The length is tested before the byte, so a field without a zero byte stops at its own
        // end and does not run into the next one.
        size_t length = 0;
        while (length < size && bytes[offset + length] != 0) ++length;
        return std::string(reinterpret_cast<const char*>(bytes.data() + offset), length);
    }
};
