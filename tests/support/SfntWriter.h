#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

// One record of a font's name table.
struct SfntName {
    uint16_t platform = 3;  // 3 Windows (UTF-16BE), 1 Macintosh (Roman bytes)
    uint16_t encoding = 1;
    uint16_t language = 0x0409;
    uint16_t nameId = 1;  // 1 = family name
    std::u16string text;  // Macintosh records keep the low byte of each unit
};

// An sfnt file (TrueType outlines version) that holds only a name table with
// the given records: enough to read a family name, not a font to draw with.
std::vector<uint8_t> BuildSfntWithNames(const std::vector<SfntName>& names);

}  // namespace testkit
