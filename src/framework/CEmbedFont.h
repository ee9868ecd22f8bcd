#pragma once

#include <cstdint>

#include "platform/FontRegistry.h"

// Loads the decorative fonts that ship as Embedded OpenType files in
// "System\Font" into the process-private font registry, each under a family
// name equal to its file name, so that text can be drawn with those names as
// face names. One instance per process.
class CEmbedFont {
public:
    // The handle of a loaded font; 0 is none.
    using FontReference = platform::FontHandle;

    // LoadEmbeddedFont results.
    static constexpr int32_t kLoaded = 1;
    static constexpr int32_t kAlreadyPresent = 2;
    static constexpr int32_t kFailed = -1;
    static constexpr int32_t kNotOpened = -2;  // no registry, or the file does not open
    static constexpr int32_t kInvalidFontData = -4;

    static constexpr int kGameFontCount = 9;
    static constexpr const char* kGameFontFiles[kGameFontCount] = {
        "RixSquirrel_10.eot", "RixLoveangel_10.eot", "RixNHCgogo_10.eot",
        "RixDiary_10.eot",    "RixMiniHeart_10.eot", "RixFreshman_10.eot",
        "RixKid_10.eot",      "RixMagic_10.eot",     "RixJJangu_10.eot",
    };
    static constexpr const char* kFontFolder = "System\\Font\\";

    // Makes the instance and takes the platform's font registry when one is
    // installed; false when the instance exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    static CEmbedFont* GetInstance() { return s_instance; }

    // The start-up sequence: CreateInstance, then LoadGameFont for each of
    // the nine files in order. The results are not examined.
    static void LoadGameFonts();

    // Loads "System\Font\<fileName>" under the family name `fileName`. A
    // missing file is logged to standard error and gives kNotOpened: text in
    // that face then falls back to the default font.
    static int32_t LoadGameFont(FontReference& reference, const char* fileName);

    // Reads the Embedded OpenType file at `path` (a game path) and registers
    // its font under `fontName`. `reference` receives the font on kLoaded,
    // else 0.
    int32_t LoadEmbeddedFont(FontReference& reference, const char* fontName, const char* path);
    // Releases one loaded font; nothing happens without a registry or for 0.
    void DeleteEmbeddedFont(FontReference reference);

    // The reference of the most recent load of the start-up sequence.
    static FontReference GetLastFontReference() { return s_lastReference; }

private:
    explicit CEmbedFont(platform::FontRegistry* registry) : m_registry(registry) {}

    static CEmbedFont* s_instance;
    static FontReference s_lastReference;

    platform::FontRegistry* m_registry;  // null when no registry is installed
};
