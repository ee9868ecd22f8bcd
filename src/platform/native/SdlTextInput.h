#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/TextInput.h"

namespace platform {

// The system's input method through SDL. SDL reports the composition and the
// committed text as events; the event pump hands them over here
// (SetImeStrings), where the game reads them as it would ask the input method.
// SDL gives no candidate lists, so the system's input method shows its own
// candidate window and GetCandidateList is always empty.
class SdlTextInput final : public TextInput {
public:
    void StartTextInput() override;
    void StopTextInput() override;
    bool IsTextInputActive() const override;

    std::string GetCompositionString() const override { return m_composition; }
    std::string GetResultString() const override { return m_result; }
    void CancelComposition() override;

    void SetCandidateRect(int x, int y, int width, int height) override;
    CandidateList GetCandidateList() const override { return {}; }

    // SDL knows no keyboard layout language: both come from the user's
    // preferred locale (English (US) when there is none).
    uint16_t GetKeyboardLanguage() const override;
    uint16_t GetUserLanguage() const override;

    ModifierKeys GetModifierKeys() const override;

    // The composition and the latest committed text as the event pump saw
    // them last.
    void SetImeStrings(std::string_view composition, std::string_view result);

private:
    std::string m_composition;
    std::string m_result;
};

// The Windows language identifier of a locale given as an ISO 639 language
// and an ISO 3166 country ("ko", "KR"); English (US) for languages the game
// does not tell apart.
uint16_t LanguageIdFromLocale(std::string_view language, std::string_view country);

}  // namespace platform
