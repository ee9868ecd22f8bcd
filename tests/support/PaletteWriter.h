#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace testkit {

// Writes palette files: 256 entries of red, green, blue and a reserved byte.
// Entries not set are black.
//
//   PaletteWriter palette;
//   palette.Colour(1, 0x12, 0x34, 0x56);
//   WriteDiskFile(folder.File("data/palette/hair.pal"), palette.Bytes());
class PaletteWriter {
public:
    PaletteWriter& Colour(uint8_t index, uint8_t red, uint8_t green, uint8_t blue, uint8_t reserved = 0);

    // The 1024 bytes of the file.
    std::string Bytes() const;

private:
    std::array<std::array<uint8_t, 4>, 256> m_entries{};
};

}  // namespace testkit
