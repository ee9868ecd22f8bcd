#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/CLanguage.h"

// The language object of the Chinese services. Besides editing it follows the
// phonetic (Zhuyin) keys the player types into the input method and builds the
// reading that the reading window shows: one symbol each for the initial, the
// medial, the final and the tone.
class CLanguageTC final : public CLanguage {
public:
    // Classes of the phonetic keys; each is also the key's slot in the reading.
    enum KeyClass : uint8_t { kInitial = 0, kMedial = 1, kFinal = 2, kTone = 3, kNotPhonetic = 4 };

    CLanguageTC();

    // Four 2-byte slots in code page 950, a slot left empty as two zero bytes.
    std::string GetReadingText() override;
    // The number of reading keys; 0 when the only one is not a phonetic key.
    int GetReadingLength() override;
    // Backspace takes the last key back; any other key replaces the key of its
    // class and is appended.
    void OnImeKey(uint32_t virtualKey) override;
    void OnEndComposition() override;
    void OnCompositionUpdated() override;

    // The keys in the order typed (virtual-key bytes).
    const std::vector<uint8_t>& GetReadingKeys() const { return m_readingKeys; }

private:
    struct PhoneticKey {
        uint8_t keyClass = kNotPhonetic;
        char symbol[2] = {0, 0};  // code page 950
    };

    uint8_t ClassOf(uint8_t key) const { return m_phoneticKeys[key].keyClass; }

    std::vector<uint8_t> m_readingKeys;
    std::array<PhoneticKey, 256> m_phoneticKeys;
};
