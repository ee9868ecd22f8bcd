#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FontRegistry.h"
#include "platform/TextRasterizer.h"

// The process-wide table of fonts. A font is asked for by kind, height,
// character set, bold and italic; each combination is created once, on
// first use, and kept until the table is destroyed.
//   kinds 0-11:  system fonts, a face chosen per language
//   kinds 20-28: the embedded web fonts, by their registered file names
//   kind 29:     the private OpenType font of "system\font"
class CFontTable {
public:
    static constexpr int32_t kFirstWebFont = 20;
    static constexpr int32_t kLastWebFont = 28;
    static constexpr int32_t kPrivateFont = 29;

    // Tells whether a face (UTF-8) is installed for a character set. The
    // native face of a kind is used when it is, else its Latin face, else no
    // face (the rasterizer then picks one for the character set).
    using FaceQuery = std::function<bool(std::string_view face, uint8_t charset)>;

    struct Entry {
        int32_t kind = 0;
        int32_t height = 0;
        int32_t charset = 0;
        uint8_t bold = 0;
        uint8_t italic = 0;
        std::unique_ptr<platform::TextFont> font;  // null when the font could not be made
        // Fonts added by the private font file (kind 29); 0 for other kinds.
        int32_t privateResult = 0;
        platform::FontHandle privateHandle = 0;
        platform::FontRegistry* privateRegistry = nullptr;  // where privateHandle was added
        // What the font was created with, kept for inspection.
        platform::FontSpec fontSpec;
    };

    static CFontTable& GetInstance();
    // Frees every font and takes the private fonts out of the registry.
    static void DestroyInstance();

    // The font of the five values, created on first request; owned by the
    // table. Null when no font could be made.
    platform::TextFont* GetFont(int32_t kind, int32_t height, int32_t charset, uint8_t bold, uint8_t italic);

    // Replaces the installed-face test (an empty query takes every face as
    // installed: the rasterizer maps the face names to installed fonts).
    void SetFaceQuery(FaceQuery query) { m_faceQuery = std::move(query); }

    // Sorted by (kind, height, charset).
    const std::vector<std::unique_ptr<Entry>>& GetEntries() const { return m_entries; }

    ~CFontTable();

private:
    CFontTable() = default;
    CFontTable(const CFontTable&) = delete;
    CFontTable& operator=(const CFontTable&) = delete;

    void CreateSystemFont(Entry& entry) const;
    void CreateWebFont(Entry& entry) const;
    void CreatePrivateFont(Entry& entry) const;
    bool IsFaceInstalled(std::string_view face, uint8_t charset) const;

    std::vector<std::unique_ptr<Entry>> m_entries;
    FaceQuery m_faceQuery;
};

// The family name (name id 1) of an OpenType or TrueType font file, in the
// game's code page; empty when the file holds none.
std::string ReadFontFamilyName(std::span<const uint8_t> fontData);
