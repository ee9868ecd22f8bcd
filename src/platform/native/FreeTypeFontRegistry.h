#pragma once

#include <cstdint>
#include <span>

#include "platform/MemoryFontRegistry.h"

// FreeType's library record, kept opaque so that this header needs no
// FreeType header.
struct FT_LibraryRec_;

namespace platform {

// The process-private font registry with fonts checked by FreeType: a font
// is accepted only when FreeType opens its first face from the bytes.
class FreeTypeFontRegistry final : public MemoryFontRegistry {
public:
    FreeTypeFontRegistry();
    ~FreeTypeFontRegistry() override;

    FreeTypeFontRegistry(const FreeTypeFontRegistry&) = delete;
    FreeTypeFontRegistry& operator=(const FreeTypeFontRegistry&) = delete;

    // False when the FreeType library could not be started; every font is
    // then refused as invalid.
    bool IsReady() const { return m_library != nullptr; }

protected:
    bool IsUsableFont(std::span<const uint8_t> fontData) const override;

private:
    ::FT_LibraryRec_* m_library = nullptr;  // FT_Library
};

}  // namespace platform
