#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "resource/CRes.h"

class CResourceCache;

// A palette file ("pal", below "palette\"): 256 colours that replace a
// sprite's own palette, for example to recolour hair or clothes. The file is
// 256 entries of red, green, blue and a reserved byte, with no header; bytes
// after the first 1024 are ignored.
class CPaletteRes : public CRes {
public:
    static constexpr size_t kColourCount = 256;
    static constexpr size_t kRawColourBytes = kColourCount * 4;

    std::unique_ptr<CRes> Clone() override;
    // Reads the first 1024 bytes of the file and converts them. A missing
    // file shows "CPaletteRes :: Cannot find File : <name>"; a file shorter
    // than 1024 bytes is refused. On failure both arrays keep their values.
    bool Load(const std::string& name) override;
    // Keeps both arrays.
    void Reset() override {}

    // Copies the file's 1024 bytes (red, green, blue, reserved per entry).
    void CopyRawColours(std::span<uint8_t, kRawColourBytes> out) const;
    // The converted colours: ARGB1555 in the low half of each value, or the
    // device's transparent value for the magenta colour key.
    const std::array<uint32_t, kColourCount>& GetColours() const { return m_colours; }

private:
    std::array<uint8_t, kRawColourBytes> m_rawColours{};
    std::array<uint32_t, kColourCount> m_colours{};
};

// Registers the palette loader for the extension "pal" with the folder "palette\".
void RegisterPaletteResType(CResourceCache& cache);
