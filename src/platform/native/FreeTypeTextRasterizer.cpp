/*
 * Chooses font files for a requested face and builds a FreeTypeTextFont from them. A private font
 * of that name comes first; otherwise the name and character set are mapped to families, and the
 * first one fontconfig finds installed is taken. The fallback families are then added behind it
 * for characters it lacks. The FreeType library is shared with the fonts, so they may outlive the
 * rasterizer. If either library fails to start, m_library stays null and no font is created.
 */
#include "platform/native/FreeTypeTextRasterizer.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <utility>

#include "platform/AsciiCase.h"
#include "platform/FontRegistry.h"

namespace platform {

namespace {

constexpr const char* kNanumGothic = "NanumGothic";
constexpr const char* kNanumBarunGothic = "NanumBarunGothic";
constexpr const char* kNanumMyeongjo = "NanumMyeongjo";
constexpr const char* kDejaVuSans = "DejaVu Sans";
constexpr const char* kDejaVuSerif = "DejaVu Serif";
constexpr const char* kDejaVuSansMono = "DejaVu Sans Mono";
constexpr const char* kNotoSansJp = "Noto Sans CJK JP";
constexpr const char* kNotoSerifJp = "Noto Serif CJK JP";
constexpr const char* kNotoSansSc = "Noto Sans CJK SC";
constexpr const char* kNotoSerifSc = "Noto Serif CJK SC";
constexpr const char* kNotoSansTc = "Noto Sans CJK TC";
constexpr const char* kNotoSerifTc = "Noto Serif CJK TC";

// Face names of the game's systems and the installed families that stand in
// for them, best first. Names are UTF-8 and compared with ASCII letters
// folded.
struct FaceMapping {
    std::vector<const char*> faceNames;
    std::vector<const char*> families;
};

// The table is built on first use and then shared. MappedFamilies tries the families of a matching
// row in the order written here.
const std::vector<FaceMapping>& FaceMappings() {
    static const std::vector<FaceMapping> mappings = {
        {{"굴림", "Gulim", "굴림체", "GulimChe", "돋움", "Dotum", "돋움체", "DotumChe", "새굴림",
          "New Gulim"},
         {kNanumGothic}},
        {{"맑은 고딕", "Malgun Gothic"}, {kNanumBarunGothic, kNanumGothic}},
        {{"바탕", "Batang", "바탕체", "BatangChe", "궁서", "Gungsuh", "궁서체", "GungsuhChe"},
         {kNanumMyeongjo}},
        {{"ＭＳ Ｐゴシック", "MS PGothic", "ＭＳ ゴシック", "MS Gothic", "MS UI Gothic", "メイリオ",
          "Meiryo"},
         {kNotoSansJp, kNanumGothic}},
        {{"ＭＳ Ｐ明朝", "MS PMincho", "ＭＳ 明朝", "MS Mincho"},
         {kNotoSerifJp, kNotoSansJp, kNanumMyeongjo}},
        {{"宋体", "SimSun", "新宋体", "NSimSun"}, {kNotoSerifSc, kNotoSansSc, kNanumMyeongjo}},
        {{"黑体", "SimHei", "微软雅黑", "Microsoft YaHei"}, {kNotoSansSc, kNanumGothic}},
        {{"細明體", "MingLiU", "新細明體", "PMingLiU"}, {kNotoSerifTc, kNotoSansTc, kNanumMyeongjo}},
        {{"微軟正黑體", "Microsoft JhengHei"}, {kNotoSansTc, kNanumGothic}},
        {{"Arial", "Tahoma", "Verdana", "MS Sans Serif", "Microsoft Sans Serif", "Segoe UI", "Helvetica",
          "System"},
         {kDejaVuSans}},
        {{"Times New Roman", "MS Serif", "Times", "Georgia"}, {kDejaVuSerif}},
        {{"Courier New", "Courier", "Lucida Console", "Consolas", "Fixedsys", "Terminal"}, {kDejaVuSansMono}},
    };
    return mappings;
}

// The families GDI's font mapper would reach for a character set.
std::vector<const char*> CharsetFamilies(uint8_t charset) {
    switch (charset) {
        case kCharsetHangeul:
        case 130:  // Johab
            return {kNanumGothic, kDejaVuSans};
        case kCharsetShiftJis:
            return {kNotoSansJp, kNanumGothic, kDejaVuSans};
        case kCharsetGb2312:
            return {kNotoSansSc, kNanumGothic, kDejaVuSans};
        case kCharsetBig5:
            return {kNotoSansTc, kNanumGothic, kDejaVuSans};
        // Any other character set puts the Latin family first. Each list holds both DejaVu Sans
        // and NanumGothic, so either one being installed is enough to find a font.
        default:
            return {kDejaVuSans, kNanumGothic};
    }
}

// A family already present keeps its earlier, better place.
void AppendUnique(std::vector<std::string>& families, std::string_view family) {
    for (const std::string& present : families) {
        if (EqualsIgnoringAsciiCase(present, family)) return;
    }
    families.emplace_back(family);
}

// A font may carry several family names, for instance one per language, so all of them are
// compared until fontconfig has no further one.
bool PatternHasFamily(FcPattern* pattern, std::string_view family) {
    FcChar8* name = nullptr;
    for (int n = 0; FcPatternGetString(pattern, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
        if (EqualsIgnoringAsciiCase(reinterpret_cast<const char*>(name), family)) return true;
    }
    return false;
}

// The installed font file of a family in the wanted style, or the family's
// closest style; nothing when the family is not installed (fontconfig would
// otherwise answer with some other family).
std::optional<FontFaceSource> FindInstalledFace(const std::string& family, bool bold, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must run before FcFontMatch, which expects a completed pattern. They can
    // bring in other families, which is why the match is compared with the requested name below.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    // The match is a pattern of its own, so the request can go now; the match must be destroyed
    // separately.
    FcPatternDestroy(pattern);
    if (match == nullptr) return std::nullopt;

    std::optional<FontFaceSource> source;
    FcChar8* file = nullptr;
    if (PatternHasFamily(match, family) && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        // The index picks a face within a collection file and stays 0 when fontconfig gives none.
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // The path is copied into the source here, because the string belongs to the match
        // destroyed below.
        source = FontFaceSource{reinterpret_cast<const char*>(file), index, nullptr};
    }
    FcPatternDestroy(match);
    return source;
}

// The index is compared too, since one collection file can hold several faces. Fonts in memory
// never count as the same.
bool SameFile(const FontFaceSource& a, const FontFaceSource& b) {
    return a.data == nullptr && b.data == nullptr && a.path == b.path && a.index == b.index;
}

// The deleter of the shared library pointer: it runs once the rasterizer and the last font made
// from it have let go.
void DoneFreeType(FT_Library library) { FT_Done_FreeType(library); }

}  // namespace

FreeTypeTextRasterizer::FreeTypeTextRasterizer(const FontRegistry* privateFonts, uint32_t registryCodePage)
    : m_privateFonts(privateFonts), m_registryCodePage(registryCodePage) {
    if (FcInit() != FcTrue) {
        std::fprintf(stderr, "platform: fontconfig could not be started; text cannot be drawn\n");
        return;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "platform: FreeType could not be started; text cannot be drawn\n");
        return;
    }
    m_library = std::shared_ptr<FT_LibraryRec_>(library, DoneFreeType);
}

FreeTypeTextRasterizer::~FreeTypeTextRasterizer() = default;

std::vector<std::string> FreeTypeTextRasterizer::MappedFamilies(std::string_view faceName, uint8_t charset) {
    std::vector<std::string> families;
    bool known = false;
    for (const FaceMapping& mapping : FaceMappings()) {
        for (const char* name : mapping.faceNames) {
            if (!EqualsIgnoringAsciiCase(name, faceName)) continue;
            for (const char* family : mapping.families) AppendUnique(families, family);
            known = true;
        }
    }
    // An unlisted name is tried as an installed family before those of the character set; an empty
    // name leaves only the latter.
    if (!known && !faceName.empty()) AppendUnique(families, faceName);
    for (const char* family : CharsetFamilies(charset)) AppendUnique(families, family);
    return families;
}

// The order matters: GetGlyph takes the first face that has a character, so an ideograph shared by
// the Noto fonts gets its Japanese shape unless an earlier face has it.
std::vector<std::string> FreeTypeTextRasterizer::FallbackFamilies() {
    return {kDejaVuSans, kNanumGothic, kNotoSansJp, kNotoSansSc, kNotoSansTc};
}

FontFaceSource FreeTypeTextRasterizer::FindPrivateFont(std::string_view faceName) {
    FontFaceSource source;
    if (m_privateFonts == nullptr || faceName.empty()) return source;
    // The registry looks names up in its own code page, while face names here are UTF-8.
    const std::string familyName = Utf8ToCodePage(m_registryCodePage, faceName);
    const std::span<const uint8_t> bytes = m_privateFonts->FindFont(familyName);
    if (bytes.empty()) return source;

    std::shared_ptr<const std::vector<uint8_t>>& copy = m_privateCopies[familyName];
    // Fonts of one family share a copy while the registry's bytes stay the same. When they change,
    // only the map entry is replaced; fonts already made hold the old bytes through their own
    // shared pointer.
    const bool copyIsCurrent = copy != nullptr && copy->size() == bytes.size() &&
                               std::memcmp(copy->data(), bytes.data(), bytes.size()) == 0;
    if (!copyIsCurrent) copy = std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end());
    source.data = copy;
    return source;
}

std::unique_ptr<FreeTypeTextFont> FreeTypeTextRasterizer::CreateFreeTypeFont(const FontSpec& fontSpec) {
    if (m_library == nullptr) return nullptr;
    const bool bold = fontSpec.weight >= 600;
    std::vector<FontFaceSource> sources;

    FontFaceSource privateFont = FindPrivateFont(fontSpec.faceName);
    if (privateFont.data != nullptr) {
        sources.push_back(std::move(privateFont));
    } else {
        // Only the first installed family is taken, as the rest are substitutes for it and not
        // additions. The closest style may lack the bold or italic asked for, which OpenFace then
        // imitates.
        for (const std::string& family : MappedFamilies(fontSpec.faceName, fontSpec.charset)) {
            std::optional<FontFaceSource> installed = FindInstalledFace(family, bold, fontSpec.italic);
            if (!installed) continue;
            sources.push_back(std::move(*installed));
            break;
        }
    }
    for (const std::string& family : FallbackFamilies()) {
        std::optional<FontFaceSource> installed = FindInstalledFace(family, bold, fontSpec.italic);
        if (!installed) continue;
        // The main font may itself be a fallback family. For "Arial" with DejaVu Sans installed,
        // that file is already first in the list and is not opened again.
        const bool present = std::any_of(sources.begin(), sources.end(), [&](const FontFaceSource& source) {
            return SameFile(source, *installed);
        });
        if (!present) sources.push_back(std::move(*installed));
    }
    return FreeTypeTextFont::Create(m_library, sources, fontSpec);
}

std::unique_ptr<TextFont> FreeTypeTextRasterizer::CreateFont(const FontSpec& fontSpec) {
    return CreateFreeTypeFont(fontSpec);
}

std::string FreeTypeTextRasterizer::ResolveFamilyName(const FontSpec& fontSpec) {
    // Builds the whole font, since only opening the faces shows which one comes first. The name is
    // empty when no font could be made.
    const std::unique_ptr<FreeTypeTextFont> font = CreateFreeTypeFont(fontSpec);
    return font != nullptr ? font->GetFamilyName() : std::string();
}

}  // namespace platform
