/*
 * Passes typed keys straight to the target or through the composer, and turns the composer's
 * answers into character messages. A key taken by OnKey sends nothing until the owner hands it to
 * OnComposeKey. Output leaves through Send, whose record of the last character tells Replace how
 * much to erase.
 */
#include "framework/CVietInput.h"

#include "platform/VirtualKeys.h"

void CVietInput::Init(Target target, int32_t command, int32_t modeKind) {
    m_target = std::move(target);
    if (command == kCreateComposer) m_composer = std::make_unique<CVietComposer>();
    if (m_composer) m_composer->SetMode(modeKind);
}

bool CVietInput::OnKey(uint8_t key) {
    if (m_on && m_composer && m_composer->Filter(key)) return true;
    Send(key);
    return false;
}

void CVietInput::OnComposeKey(uint8_t key) {
    if (!m_composer) return;
    uint16_t letter = 0;
    bool firstLetter = false;
    switch (m_composer->ProcessKey(key, letter, firstLetter)) {
        case CVietComposer::kComposing:
            if (firstLetter) {
                Send(letter);
            } else {
                Replace(letter);
            }
            break;
        case CVietComposer::kIdle:
            // The key ended the letter: put back the letter it leaves and
            // pass the key on as typed.
            if (letter != 0) Replace(letter);
            Send(key);
            break;
        default:  // a letter is pending: nothing to show yet
            break;
    }
}

void CVietInput::OnModifierDown(uint32_t virtualKey) {
    if (virtualKey == platform::VK_CONTROL) m_ctrlHeld = true;
    if (virtualKey == platform::VK_MENU) m_altHeld = true;
}

void CVietInput::OnModifierUp(uint32_t virtualKey) {
    // Tested before the flags drop, so the first release of the pair toggles; the second finds one
    // flag already cleared and does not toggle back.
    if (m_ctrlHeld && m_altHeld) m_on = !m_on;
    if (virtualKey == platform::VK_CONTROL) m_ctrlHeld = false;
    if (virtualKey == platform::VK_MENU) m_altHeld = false;
}

void CVietInput::Reset() {
    if (m_composer) m_composer->Clear(true);
}

void CVietInput::Send(uint16_t character) {
    if (m_target) m_target(platform::WindowMessage{kCharMessage, character, 1});
    m_lastSent = character;
}

void CVietInput::Replace(uint16_t letter) {
    // Read before the first Send, which overwrites m_lastSent with the backspace. A last letter of
    // 0xEC61 takes two backspaces, 0x0061 one.
    const bool toned = (m_lastSent >> 8) != 0;
    Send(kBackspace);
    if (toned) Send(kBackspace);
    Send(letter);
}
