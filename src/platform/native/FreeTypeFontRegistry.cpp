/*
 * Starts FreeType for the registry's lifetime and uses it to judge font bytes, which must have an
 * sfnt header, open as a face and be scalable. If the start fails, m_library stays null and
 * IsUsableFont refuses all fonts while the registry itself still exists.
 */
#include "platform/native/FreeTypeFontRegistry.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

namespace platform {

FreeTypeFontRegistry::FreeTypeFontRegistry() {
    if (FT_Init_FreeType(&m_library) != 0) {
        std::fprintf(stderr, "platform: FreeType could not be started; embedded fonts are not available\n");
        m_library = nullptr;
    }
}

FreeTypeFontRegistry::~FreeTypeFontRegistry() {
    if (m_library != nullptr) FT_Done_FreeType(m_library);
}

bool FreeTypeFontRegistry::IsUsableFont(std::span<const uint8_t> fontData) const {
    if (m_library == nullptr || !HasSfntHeader(fontData)) return false;
    FT_Face face = nullptr;
    const FT_Error error =
        FT_New_Memory_Face(m_library, fontData.data(), static_cast<FT_Long>(fontData.size()), 0, &face);
    if (error != 0) return false;
    const bool scalable = FT_IS_SCALABLE(face);
    FT_Done_Face(face);
    return scalable;
}

}  // namespace platform
