#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/CVietComposer.h"
#include "platform/WindowMessages.h"

// The front of the Vietnamese composer: feeds it keys and sends the composed
// letters to a target window, replacing the letter sent before with
// backspaces. Ctrl+Alt switches composing on and off.
class CVietInput {
public:
    // The message that carries each character (the first user message +
    // 100): wParam the 16-bit letter, the key, or 8 for a backspace; lParam 1.
    static constexpr uint32_t kCharMessage = 0x464;
    // The Init command that creates a new composer.
    static constexpr int32_t kCreateComposer = 102;
    static constexpr uint32_t kBackspace = 8;

    // Handles one message at once (a window procedure).
    using Target = std::function<void(const platform::WindowMessage&)>;

    CVietInput() = default;

    // Stores the target; with kCreateComposer a new composer replaces the
    // old one; then selects `modeKind` (CVietComposer::Kind) when a
    // composer exists.
    void Init(Target target, int32_t command, int32_t modeKind);

    // True when composing is on and the composer takes the key: the owner
    // then calls OnComposeKey with it. Otherwise the key is sent unchanged
    // and the result is false.
    bool OnKey(uint8_t key);
    void OnComposeKey(uint8_t key);

    // Ctrl (17) and Alt (18): releasing either while both are held toggles
    // composing.
    void OnModifierDown(uint32_t virtualKey);
    void OnModifierUp(uint32_t virtualKey);

    // Clears the composer and resets its input mode.
    void Reset();

    bool IsOn() const { return m_on; }
    uint16_t GetLastSent() const { return m_lastSent; }

private:
    void Send(uint16_t character);
    // Backspaces over the last sent letter (two for a toned one), then sends
    // `letter`.
    void Replace(uint16_t letter);

    Target m_target;
    std::unique_ptr<CVietComposer> m_composer;
    bool m_on = false;
    uint16_t m_lastSent = 0;
    bool m_ctrlHeld = false;
    bool m_altHeld = false;
};
