/*
 * Keeps fonts in a list, each with its family name, a handle and its own copy of the file's bytes.
 * AddFont refuses a name already held and data that fails IsUsableFont, which by default looks
 * only at the sfnt header and table directory size. Lookups go through the list in order and
 * ignore ASCII case in the name.
 */
#include "platform/MemoryFontRegistry.h"

#include "platform/AsciiCase.h"

namespace platform {

namespace {

constexpr uint32_t kSfntTrueType = 0x00010000;
constexpr uint32_t kSfntApple = 0x74727565;     // 'true'
constexpr uint32_t kSfntOpenType = 0x4F54544F;  // 'OTTO'
constexpr size_t kOffsetTableSize = 12;
constexpr size_t kTableRecordSize = 16;

uint32_t ReadBigEndian32(std::span<const uint8_t> bytes, size_t offset) {
    return uint32_t{bytes[offset]} << 24 | uint32_t{bytes[offset + 1]} << 16 |
           uint32_t{bytes[offset + 2]} << 8 | uint32_t{bytes[offset + 3]};
}

uint16_t ReadBigEndian16(std::span<const uint8_t> bytes, size_t offset) {
    return static_cast<uint16_t>(bytes[offset] << 8 | bytes[offset + 1]);
}

}  // namespace

bool HasSfntHeader(std::span<const uint8_t> fontData) {
    // Has to come first: the reads below do no bounds checks of their own.
    if (fontData.size() < kOffsetTableSize) return false;
    const uint32_t version = ReadBigEndian32(fontData, 0);
    if (version != kSfntTrueType && version != kSfntApple && version != kSfntOpenType) return false;
    const uint16_t tableCount = ReadBigEndian16(fontData, 4);
    if (tableCount == 0) return false;
    // The directory follows the 12-byte offset table, so one table needs 12 + 16 = 28 bytes. Only
    // its size is checked, not the records in it.
    return fontData.size() >= kOffsetTableSize + size_t{tableCount} * kTableRecordSize;
}

FontAddResult MemoryFontRegistry::AddFont(std::string_view familyName, std::span<const uint8_t> fontData,
                                          FontHandle& handle) {
    handle = 0;
    // Tested before the data, so a name already held gives AlreadyPresent even when the new bytes
    // are unusable.
    if (Find(familyName) != nullptr) return FontAddResult::AlreadyPresent;
    if (familyName.empty() || !IsUsableFont(fontData)) return FontAddResult::InvalidData;
    Entry entry;
    // Raised before use, so the first font gets 1, and a handle is not reused after RemoveFont.
    entry.handle = ++m_lastHandle;
    entry.familyName = std::string(familyName);
    entry.data.assign(fontData.begin(), fontData.end());
    m_fonts.push_back(std::move(entry));
    handle = m_lastHandle;
    return FontAddResult::Added;
}

bool MemoryFontRegistry::RemoveFont(FontHandle handle) {
    for (auto it = m_fonts.begin(); it != m_fonts.end(); ++it) {
        if (it->handle == handle) {
            m_fonts.erase(it);
            return true;
        }
    }
    return false;
}

std::span<const uint8_t> MemoryFontRegistry::FindFont(std::string_view familyName) const {
    const Entry* entry = Find(familyName);
    if (entry == nullptr) return {};
    // A view into the registry's copy, valid only while that font stays registered.
    return entry->data;
}

bool MemoryFontRegistry::IsUsableFont(std::span<const uint8_t> fontData) const {
    return HasSfntHeader(fontData);
}

const MemoryFontRegistry::Entry* MemoryFontRegistry::Find(std::string_view familyName) const {
    for (const Entry& entry : m_fonts) {
        if (EqualsIgnoringAsciiCase(entry.familyName, familyName)) return &entry;
    }
    return nullptr;
}

}  // namespace platform
