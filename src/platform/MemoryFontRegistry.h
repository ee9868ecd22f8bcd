#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FontRegistry.h"

namespace platform {

// True when the bytes start like a TrueType or OpenType font file: an sfnt
// version of 0x00010000, 'true' or 'OTTO', at least one table, and a table
// directory that fits.
bool HasSfntHeader(std::span<const uint8_t> fontData);

// The font registry held in memory. Fonts are checked with HasSfntHeader;
// a backend with a font engine checks them with the engine instead.
class MemoryFontRegistry : public FontRegistry {
public:
    FontAddResult AddFont(std::string_view familyName, std::span<const uint8_t> fontData,
                          FontHandle& handle) override;
    bool RemoveFont(FontHandle handle) override;
    std::span<const uint8_t> FindFont(std::string_view familyName) const override;

protected:
    // True when the bytes are a font this registry can use.
    virtual bool IsUsableFont(std::span<const uint8_t> fontData) const;

private:
    struct Entry {
        FontHandle handle = 0;
        std::string familyName;
        std::vector<uint8_t> data;
    };

    const Entry* Find(std::string_view familyName) const;

    std::vector<Entry> m_fonts;
    FontHandle m_lastHandle = 0;
};

}  // namespace platform
