/*
 * Passes text input requests on to SDL, keeps the strings last handed over by SetImeStrings, and
 * turns the user's preferred locale into a Windows language identifier. Keyboard and user language
 * take the same path, which asks SDL for the locales anew at each call.
 */
#include "platform/native/SdlTextInput.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_locale.h>
#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_stdinc.h>

namespace platform {

namespace {

constexpr uint16_t kEnglishUnitedStates = 0x0409;

struct LocaleLanguage {
    const char* language;
    uint16_t primary;
};

// Primary language numbers of Windows for the languages whose character set
// or language folder differs from English.
constexpr LocaleLanguage kLanguages[] = {
    {"ar", 0x01}, {"bg", 0x02}, {"zh", 0x04}, {"cs", 0x05}, {"de", 0x07}, {"el", 0x08},
    {"en", 0x09}, {"he", 0x0D}, {"hu", 0x0E}, {"it", 0x10}, {"ja", 0x11}, {"ko", 0x12},
    {"pl", 0x15}, {"pt", 0x16}, {"ro", 0x18}, {"ru", 0x19}, {"hr", 0x1A}, {"sr", 0x1A},
    {"sk", 0x1B}, {"th", 0x1E}, {"tr", 0x1F}, {"uk", 0x22}, {"be", 0x23}, {"sl", 0x24},
    {"et", 0x25}, {"lv", 0x26}, {"lt", 0x27}, {"vi", 0x2A}, {"mk", 0x2F},
};

// Chinese sub-languages by country; Taiwan when the country is not known.
uint16_t ChineseSubLanguage(std::string_view country) {
    if (country == "CN") return 2;
    if (country == "HK") return 3;
    if (country == "SG") return 4;
    if (country == "MO") return 5;
    return 1;
}

// Uses the first entry of SDL's list, the most preferred one, and ignores the rest. The list is
// freed only after the lookup, because the language and country strings belong to it.
uint16_t PreferredLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) return kEnglishUnitedStates;
    uint16_t language = kEnglishUnitedStates;
    if (locales[0].language != nullptr) {
        // SDL leaves the country null when the locale names none, and a string_view must not be
        // built from null.
        const char* country = locales[0].country != nullptr ? locales[0].country : "";
        language = LanguageIdFromLocale(locales[0].language, country);
    }
    SDL_free(locales);
    return language;
}

}  // namespace

uint16_t LanguageIdFromLocale(std::string_view language, std::string_view country) {
    for (const LocaleLanguage& entry : kLanguages) {
        if (language != entry.language) continue;
        const uint16_t sub = entry.primary == 0x04 ? ChineseSubLanguage(country) : 1;
        // The sub-language sits above the ten bits of the primary language: "ko" gives 1 << 10 |
        // 0x12 = 0x0412, and "zh" with "HK" gives 3 << 10 | 0x04 = 0x0C04.
        return static_cast<uint16_t>(sub << 10 | entry.primary);
    }
    return kEnglishUnitedStates;
}

void SdlTextInput::StartTextInput() { SDL_StartTextInput(); }

void SdlTextInput::StopTextInput() { SDL_StopTextInput(); }

bool SdlTextInput::IsTextInputActive() const { return SDL_IsTextInputActive() == SDL_TRUE; }

void SdlTextInput::CancelComposition() {
    SDL_ClearComposition();
    // Emptied here as well, so GetCompositionString changes at once; the result string stays.
    m_composition.clear();
}

void SdlTextInput::SetCandidateRect(int x, int y, int width, int height) {
    SDL_Rect rect = {x, y, width, height};
    SDL_SetTextInputRect(&rect);
}

uint16_t SdlTextInput::GetKeyboardLanguage() const { return PreferredLanguage(); }

uint16_t SdlTextInput::GetUserLanguage() const { return PreferredLanguage(); }

ModifierKeys SdlTextInput::GetModifierKeys() const {
    const SDL_Keymod modifiers = SDL_GetModState();
    return {(modifiers & KMOD_SHIFT) != 0, (modifiers & KMOD_CTRL) != 0};
}

void SdlTextInput::SetImeStrings(std::string_view composition, std::string_view result) {
    m_composition = std::string(composition);
    m_result = std::string(result);
}

}  // namespace platform
