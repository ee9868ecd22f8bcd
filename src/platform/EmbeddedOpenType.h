#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Embedded OpenType (.eot) files: a little-endian header (sizes, version,
// flags, PANOSE, names ...) in front of TrueType font data. Versions
// 0x00010000, 0x00020001 and 0x00020002 are read. Font data obfuscated with
// the XOR flag is restored; MicroType Express compressed data cannot be read.
inline constexpr uint32_t kEotVersion1 = 0x00010000;
inline constexpr uint32_t kEotVersion21 = 0x00020001;
inline constexpr uint32_t kEotVersion22 = 0x00020002;
inline constexpr uint16_t kEotMagicNumber = 0x504C;

inline constexpr uint32_t kEotFlagSubset = 0x00000001;
inline constexpr uint32_t kEotFlagCompressed = 0x00000004;
inline constexpr uint32_t kEotFlagXorEncrypted = 0x10000000;
inline constexpr uint8_t kEotXorKey = 0x50;

enum class EotError {
    None,
    Truncated,           // the header or the font data runs past the end of the file
    BadMagicNumber,      // not an Embedded OpenType file
    UnsupportedVersion,  // a version this reader does not know
    BadSize,             // the sizes in the header do not fit together
    Compressed,          // MicroType Express compressed font data
};

struct EmbeddedOpenType {
    uint32_t version = 0;
    uint32_t flags = 0;
    std::u16string familyName;
    std::u16string styleName;
    std::vector<uint8_t> fontData;  // the TrueType font, de-obfuscated
};

// Reads an Embedded OpenType file; on EotError::None `font` holds its
// header names and font data, otherwise it is left empty.
EotError ParseEmbeddedOpenType(std::span<const uint8_t> bytes, EmbeddedOpenType& font);

// A short English description of an error, for logs.
const char* DescribeEotError(EotError error);

}  // namespace platform
