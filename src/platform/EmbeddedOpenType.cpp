#include "platform/EmbeddedOpenType.h"

namespace platform {

namespace {

// Offsets of the fixed part of the header.
constexpr size_t kMagicOffset = 34;
constexpr size_t kFirstNameOffset = 80;  // Padding1, then FamilyNameSize

// Bounds-checked little-endian reading over the file's bytes. Every read
// past the end marks the reader as failed and yields 0.
class LittleEndianReader {
public:
    explicit LittleEndianReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    uint16_t U16() { return static_cast<uint16_t>(Take(2)); }
    uint32_t U32() { return static_cast<uint32_t>(Take(4)); }

    // A UTF-16LE text of `size` bytes (an odd last byte is ignored).
    std::u16string Utf16(size_t size) {
        if (!Fits(size)) return {};
        std::u16string text;
        for (size_t i = 0; i + 1 < size; i += 2) {
            text.push_back(static_cast<char16_t>(m_bytes[m_offset + i] | m_bytes[m_offset + i + 1] << 8));
        }
        m_offset += size;
        return text;
    }

    void Skip(size_t size) {
        if (Fits(size)) m_offset += size;
    }

    // A size-prefixed block after a 16-bit padding field.
    std::u16string PaddedName() {
        U16();
        return Utf16(U16());
    }

    void Seek(size_t offset) {
        if (offset > m_bytes.size()) {
            m_failed = true;
            return;
        }
        m_offset = offset;
    }

    size_t Offset() const { return m_offset; }
    bool Failed() const { return m_failed; }

private:
    bool Fits(size_t size) {
        if (m_failed || size > m_bytes.size() - m_offset) {
            m_failed = true;
            return false;
        }
        return true;
    }

    uint64_t Take(size_t size) {
        if (!Fits(size)) return 0;
        uint64_t value = 0;
        for (size_t i = 0; i < size; ++i) value |= uint64_t{m_bytes[m_offset + i]} << (8 * i);
        m_offset += size;
        return value;
    }

    std::span<const uint8_t> m_bytes;
    size_t m_offset = 0;
    bool m_failed = false;
};

// Steps over the header fields that follow the four names in the later
// versions; the reader ends at the start of the font data.
void SkipVersionFields(LittleEndianReader& reader, uint32_t version) {
    if (version == kEotVersion1) return;
    reader.PaddedName();  // root string
    if (version == kEotVersion21) return;
    reader.U32();               // root string checksum
    reader.U32();               // EUDC code page
    reader.U16();               // padding
    reader.Skip(reader.U16());  // signature
    reader.U32();               // EUDC flags
    reader.Skip(reader.U32());  // EUDC font data
}

}  // namespace

EotError ParseEmbeddedOpenType(std::span<const uint8_t> bytes, EmbeddedOpenType& font) {
    font = EmbeddedOpenType{};
    LittleEndianReader reader(bytes);
    const uint32_t eotSize = reader.U32();
    const uint32_t fontDataSize = reader.U32();
    const uint32_t version = reader.U32();
    const uint32_t flags = reader.U32();
    reader.Seek(kMagicOffset);
    const uint16_t magic = reader.U16();
    if (reader.Failed()) return EotError::Truncated;
    if (magic != kEotMagicNumber) return EotError::BadMagicNumber;
    if (version != kEotVersion1 && version != kEotVersion21 && version != kEotVersion22) {
        return EotError::UnsupportedVersion;
    }
    if (eotSize > bytes.size()) return EotError::Truncated;

    reader.Seek(kFirstNameOffset);
    EmbeddedOpenType parsed;
    parsed.version = version;
    parsed.flags = flags;
    parsed.familyName = reader.PaddedName();
    parsed.styleName = reader.PaddedName();
    reader.PaddedName();  // version name
    reader.PaddedName();  // full name
    SkipVersionFields(reader, version);
    if (reader.Failed()) return EotError::Truncated;

    const size_t fontStart = reader.Offset();
    if (fontDataSize == 0 || fontDataSize > eotSize || fontStart > eotSize - fontDataSize) {
        return EotError::BadSize;
    }
    if ((flags & kEotFlagCompressed) != 0) return EotError::Compressed;

    const auto fontBytes = bytes.subspan(fontStart, fontDataSize);
    parsed.fontData.assign(fontBytes.begin(), fontBytes.end());
    if ((flags & kEotFlagXorEncrypted) != 0) {
        for (uint8_t& byte : parsed.fontData) byte ^= kEotXorKey;
    }
    font = std::move(parsed);
    return EotError::None;
}

const char* DescribeEotError(EotError error) {
    switch (error) {
        case EotError::None:
            return "no error";
        case EotError::Truncated:
            return "the file is shorter than its header says";
        case EotError::BadMagicNumber:
            return "not an Embedded OpenType file";
        case EotError::UnsupportedVersion:
            return "unknown Embedded OpenType version";
        case EotError::BadSize:
            return "the font data size does not fit the file";
        case EotError::Compressed:
            return "compressed (MicroType Express) font data cannot be read";
    }
    return "unknown error";
}

}  // namespace platform
