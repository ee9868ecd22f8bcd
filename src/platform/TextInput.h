#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// lParam bits of WM_IME_COMPOSITION: what changed in the input method.
inline constexpr uint32_t GCS_COMPSTR = 0x0008;    // the composition string
inline constexpr uint32_t GCS_RESULTSTR = 0x0800;  // a committed result string

// wParam values of WM_IME_NOTIFY about the candidate list.
inline constexpr uint32_t IMN_OPENCANDIDATE = 0x0003;
inline constexpr uint32_t IMN_CLOSECANDIDATE = 0x0004;
inline constexpr uint32_t IMN_CHANGECANDIDATE = 0x0005;

// The candidates an input method offers for its composition, as Windows'
// candidate-list record holds them.
struct CandidateList {
    std::vector<std::string> candidates;  // UTF-8
    uint32_t selection = 0;
    uint32_t pageSize = 0;
};

// Shift and Ctrl as the keyboard state holds them at the moment of asking.
struct ModifierKeys {
    bool shift = false;
    bool ctrl = false;
};

// The system's text input: the input method that composes characters (IME)
// and what the game needs to know about the keyboard. Strings are UTF-8; the
// game converts them to its code page itself.
class TextInput {
public:
    virtual ~TextInput() = default;

    // Text input (and with it the input method) runs only between these.
    virtual void StartTextInput() = 0;
    virtual void StopTextInput() = 0;
    virtual bool IsTextInputActive() const = 0;

    // The text being composed; empty when no composition runs.
    virtual std::string GetCompositionString() const = 0;
    // The text of the latest committed composition.
    virtual std::string GetResultString() const = 0;
    // Drops the composition without committing it.
    virtual void CancelComposition() = 0;

    // Where the input method shows its candidates: the caret's rectangle in
    // window coordinates.
    virtual void SetCandidateRect(int x, int y, int width, int height) = 0;
    // The candidates of the running composition; empty when the input method
    // shows its own candidate window.
    virtual CandidateList GetCandidateList() const = 0;

    // Windows language identifiers (primary language in the low 10 bits,
    // sub-language above): the active keyboard layout's and the user's
    // default language.
    virtual uint16_t GetKeyboardLanguage() const = 0;
    virtual uint16_t GetUserLanguage() const = 0;

    virtual ModifierKeys GetModifierKeys() const = 0;
};

}  // namespace platform
