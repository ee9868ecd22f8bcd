#include "framework/CVietComposer.h"

#include <array>

#include "framework/TELEXInputMode.h"
#include "framework/VNIInputMode.h"

namespace {

constexpr int32_t kGroupCount = 12;
constexpr int32_t kIndexD = 72;
constexpr int32_t kIndexStrokedD = 73;

// The letter of each vowel group in code page 1258: a, a-circumflex,
// a-breve, e, e-circumflex, i, o, o-circumflex, o-horn, u, u-horn, y.
constexpr std::array<uint8_t, kGroupCount> kLowerVowels = {0x61, 0xE2, 0xE3, 0x65, 0xEA, 0x69,
                                                           0x6F, 0xF4, 0xF5, 0x75, 0xFD, 0x79};
constexpr std::array<uint8_t, kGroupCount> kUpperVowels = {0x41, 0xC2, 0xC3, 0x45, 0xCA, 0x49,
                                                           0x4F, 0xD4, 0xD5, 0x55, 0xDD, 0x59};
constexpr uint8_t kLowerD = 0x64;
constexpr uint8_t kLowerStrokedD = 0xF0;
constexpr uint8_t kUpperD = 0x44;
constexpr uint8_t kUpperStrokedD = 0xD0;

// The combining tone bytes of code page 1258 in group order: acute, grave,
// hook above, tilde, dot below, then none.
constexpr std::array<uint8_t, 6> kToneBytes = {0xEC, 0xCC, 0xD2, 0xDE, 0xF2, 0x00};

using LetterTable = std::array<uint16_t, CVietComposer::kLetterCount>;

constexpr LetterTable MakeTable(const std::array<uint8_t, kGroupCount>& vowels, uint8_t d, uint8_t strokedD) {
    LetterTable table{};
    for (int32_t group = 0; group < kGroupCount; ++group) {
        for (int32_t tone = 0; tone < 6; ++tone) {
            table[group * 6 + tone] = static_cast<uint16_t>(kToneBytes[tone] << 8 | vowels[group]);
        }
    }
    table[kIndexD] = d;
    table[kIndexStrokedD] = strokedD;
    return table;
}

constexpr LetterTable kLowerTable = MakeTable(kLowerVowels, kLowerD, kLowerStrokedD);
constexpr LetterTable kUpperTable = MakeTable(kUpperVowels, kUpperD, kUpperStrokedD);

}  // namespace

bool CVietComposer::SetMode(int32_t kind) {
    if (m_inputMode && kind == m_kind) return true;
    m_inputMode.reset();
    m_kind = -1;
    if (kind == kVNI) {
        m_inputMode = std::make_unique<VNIInputMode>();
    } else if (kind == kTELEX) {
        m_inputMode = std::make_unique<TELEXInputMode>();
    } else {
        return false;
    }
    m_kind = kind;
    return true;
}

bool CVietComposer::Filter(uint8_t key) {
    if (m_state == kComposing) {
        if (m_inputMode && m_inputMode->IsModifierKey(key, m_historyCount, m_baseLetter)) return true;
        Clear(false);
    }
    if (PlainLetterIndex(key) < 0) return false;
    m_state = kLetterPending;
    return true;
}

int32_t CVietComposer::ProcessKey(uint8_t key, uint16_t& letter, bool& firstLetter) {
    firstLetter = true;
    letter = 0;
    int32_t newIndex = 0;
    if (m_state == kLetterPending) {
        newIndex = PlainLetterIndex(key);
        if (newIndex < 0) {
            m_state = kIdle;
            return m_state;
        }
        m_baseLetter = key;
        m_state = kComposing;
    } else if (m_state == kComposing) {
        const int32_t result =
            m_inputMode ? m_inputMode->Apply(key, m_baseLetter, m_currentIndex) : CInputMode::kNotApplicable;
        if (result == CInputMode::kUndo || result == CInputMode::kNotApplicable) {
            // Undo goes back to the letter before the last one; a key that
            // does not apply keeps the last one.
            const int32_t back = result == CInputMode::kUndo ? 2 : 1;
            letter = m_historyCount >= back ? m_letterHistory[m_historyCount - back] : m_letterHistory[0];
            Clear(false);
            return m_state;
        }
        firstLetter = false;
        newIndex = result;
    } else {
        return m_state;
    }
    m_currentIndex = newIndex;
    letter = GetLetter(newIndex, m_baseLetter);
    Record(key, letter);
    return m_state;
}

void CVietComposer::Clear(bool resetMode) {
    if (resetMode && m_inputMode) m_inputMode->Reset();
    m_historyCount = 0;
    for (int32_t i = 0; i < kHistorySize; ++i) {
        m_keyHistory[i] = 0;
        m_letterHistory[i] = 0;
    }
    m_baseLetter = 0;
    m_state = kIdle;
}

uint16_t CVietComposer::GetLetter(int32_t index, uint8_t baseLetter) {
    if (index < 0 || index >= kLetterCount) return 0;
    return baseLetter < 'a' ? kUpperTable[index] : kLowerTable[index];
}

int32_t CVietComposer::PlainLetterIndex(uint8_t key) {
    switch (key) {
        case 'a':
        case 'A':
            return 5;
        case 'e':
        case 'E':
            return 23;
        case 'i':
        case 'I':
            return 35;
        case 'o':
        case 'O':
            return 41;
        case 'u':
        case 'U':
            return 59;
        case 'y':
        case 'Y':
            return 71;
        case 'd':
        case 'D':
            return kIndexD;
        default:
            return -1;
    }
}

void CVietComposer::Record(uint8_t key, uint16_t letter) {
    if (m_historyCount == kHistorySize) {
        // Keep the first letter and the last two.
        m_keyHistory[1] = m_keyHistory[8];
        m_keyHistory[2] = m_keyHistory[9];
        m_letterHistory[1] = m_letterHistory[8];
        m_letterHistory[2] = m_letterHistory[9];
        m_historyCount = 3;
    }
    m_keyHistory[m_historyCount] = key;
    m_letterHistory[m_historyCount] = letter;
    ++m_historyCount;
}
