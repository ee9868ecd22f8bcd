#pragma once

#include <string>

#include "platform/TextInput.h"

namespace testkit {

// A text input whose input method state the test sets directly: the
// composition, the committed result, the candidate list, the languages and
// the modifier keys. It records the calls the game makes.
class FakeTextInput final : public platform::TextInput {
public:
    void StartTextInput() override { m_active = true; }
    void StopTextInput() override { m_active = false; }
    bool IsTextInputActive() const override { return m_active; }

    std::string GetCompositionString() const override { return composition; }
    std::string GetResultString() const override { return result; }
    void CancelComposition() override {
        composition.clear();
        ++cancelCount;
    }

    void SetCandidateRect(int x, int y, int width, int height) override {
        candidateRect = {x, y, width, height};
    }
    platform::CandidateList GetCandidateList() const override { return candidates; }

    uint16_t GetKeyboardLanguage() const override { return keyboardLanguage; }
    uint16_t GetUserLanguage() const override { return userLanguage; }
    platform::ModifierKeys GetModifierKeys() const override { return modifiers; }

    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    std::string composition;
    std::string result;
    platform::CandidateList candidates;
    uint16_t keyboardLanguage = 0x0412;  // Korean
    uint16_t userLanguage = 0x0412;
    platform::ModifierKeys modifiers;
    Rect candidateRect;
    int cancelCount = 0;

private:
    bool m_active = false;
};

}  // namespace testkit
