#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CodePage.h"
#include "platform/TextRasterizer.h"
#include "platform/native/FreeTypeTextFont.h"

namespace platform {

class FontRegistry;

// The text rasterizer over FreeType and the fonts fontconfig knows. A face
// name is looked up first among the private fonts of the registry, then
// mapped to installed families (the game's Korean faces to Nanum, Japanese
// and Chinese faces to Noto CJK when installed, Latin faces to DejaVu);
// characters the chosen face lacks come from a fixed list of fallback
// families. Main thread only.
class FreeTypeTextRasterizer final : public TextRasterizer {
public:
    // `privateFonts` may be null; its family names are in `registryCodePage`.
    explicit FreeTypeTextRasterizer(const FontRegistry* privateFonts,
                                    uint32_t registryCodePage = kCodePageKorean);
    ~FreeTypeTextRasterizer() override;

    FreeTypeTextRasterizer(const FreeTypeTextRasterizer&) = delete;
    FreeTypeTextRasterizer& operator=(const FreeTypeTextRasterizer&) = delete;

    // False when FreeType or fontconfig could not be started; no font can
    // then be created.
    bool IsReady() const { return m_library != nullptr; }

    std::unique_ptr<TextFont> CreateFont(const FontSpec& fontSpec) override;

    // The installed families a face name stands for, best first: the mapped
    // families of a known face, else the name itself followed by the
    // families of the charset.
    static std::vector<std::string> MappedFamilies(std::string_view faceName, uint8_t charset);
    // The families asked, in order, for characters the chosen face lacks.
    static std::vector<std::string> FallbackFamilies();

    // The family name of the face a request is drawn with, as its font file
    // names it; empty when none opens.
    std::string ResolveFamilyName(const FontSpec& fontSpec);

private:
    std::unique_ptr<FreeTypeTextFont> CreateFreeTypeFont(const FontSpec& fontSpec);
    // The private font registered under the face name; null data when there
    // is none.
    FontFaceSource FindPrivateFont(std::string_view faceName);

    std::shared_ptr<FT_LibraryRec_> m_library;
    const FontRegistry* m_privateFonts = nullptr;
    uint32_t m_registryCodePage = kCodePageKorean;
    // Copies of private fonts by family name, shared by every size created
    // from them, so that a font stays usable when the registry drops it.
    std::map<std::string, std::shared_ptr<const std::vector<uint8_t>>> m_privateCopies;
};

}  // namespace platform
