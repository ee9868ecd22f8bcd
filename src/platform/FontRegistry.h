#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

// A font added to the registry; 0 is no font.
using FontHandle = uint32_t;

enum class FontAddResult {
    Added,
    AlreadyPresent,  // a font of that family name is registered already
    InvalidData,     // the bytes are not a font the registry can use
};

// The fonts private to this process, each registered from memory under a
// family name, so that text can be drawn with that name as its face name.
// Family names are in the game's code page and compared with ASCII letters
// folded, as face names are.
class FontRegistry {
public:
    virtual ~FontRegistry() = default;

    // Registers a copy of `fontData` (TrueType or OpenType) under
    // `familyName`. `handle` receives the new font on Added, else 0.
    virtual FontAddResult AddFont(std::string_view familyName, std::span<const uint8_t> fontData,
                                  FontHandle& handle) = 0;
    // Releases a font added before; false for an unknown handle.
    virtual bool RemoveFont(FontHandle handle) = 0;
    // The font data registered under a family name; empty when there is none.
    // The bytes stay valid until that font is removed.
    virtual std::span<const uint8_t> FindFont(std::string_view familyName) const = 0;
};

}  // namespace platform
