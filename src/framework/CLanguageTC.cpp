/*
 * Rebuilds the phonetic reading of a Chinese composition from the keys the input method processed.
 * The constructor turns the keyboard layout into a table indexed by virtual key, and OnImeKey uses
 * it to keep one key per class. GetReadingText then puts each key's symbol into the slot of its
 * class. The base class's composition handling calls the hooks that shorten or empty the key list.
 */
#include "framework/CLanguageTC.h"

#include <algorithm>
#include <string_view>

#include "platform/CodePage.h"
#include "platform/VirtualKeys.h"

namespace {

// The class is also the slot number in the reading, so the classes used in the layout must stay
// below kSlotCount.
struct ZhuyinKey {
    uint8_t virtualKey;
    uint8_t keyClass;
    const char8_t* symbol;  // UTF-8
};

// The standard Zhuyin keyboard layout.
constexpr ZhuyinKey kZhuyinLayout[] = {
    {'1', CLanguageTC::kInitial, u8"ㄅ"},
    {'Q', CLanguageTC::kInitial, u8"ㄆ"},
    {'A', CLanguageTC::kInitial, u8"ㄇ"},
    {'Z', CLanguageTC::kInitial, u8"ㄈ"},
    {'2', CLanguageTC::kInitial, u8"ㄉ"},
    {'W', CLanguageTC::kInitial, u8"ㄊ"},
    {'S', CLanguageTC::kInitial, u8"ㄋ"},
    {'X', CLanguageTC::kInitial, u8"ㄌ"},
    {'E', CLanguageTC::kInitial, u8"ㄍ"},
    {'D', CLanguageTC::kInitial, u8"ㄎ"},
    {'C', CLanguageTC::kInitial, u8"ㄏ"},
    {'R', CLanguageTC::kInitial, u8"ㄐ"},
    {'F', CLanguageTC::kInitial, u8"ㄑ"},
    {'V', CLanguageTC::kInitial, u8"ㄒ"},
    {'5', CLanguageTC::kInitial, u8"ㄓ"},
    {'T', CLanguageTC::kInitial, u8"ㄔ"},
    {'G', CLanguageTC::kInitial, u8"ㄕ"},
    {'B', CLanguageTC::kInitial, u8"ㄖ"},
    {'Y', CLanguageTC::kInitial, u8"ㄗ"},
    {'H', CLanguageTC::kInitial, u8"ㄘ"},
    {'N', CLanguageTC::kInitial, u8"ㄙ"},
    {'U', CLanguageTC::kMedial, u8"ㄧ"},
    {'J', CLanguageTC::kMedial, u8"ㄨ"},
    {'M', CLanguageTC::kMedial, u8"ㄩ"},
    {'8', CLanguageTC::kFinal, u8"ㄚ"},
    {'I', CLanguageTC::kFinal, u8"ㄛ"},
    {'K', CLanguageTC::kFinal, u8"ㄜ"},
    {platform::VK_OEM_COMMA, CLanguageTC::kFinal, u8"ㄝ"},
    {'9', CLanguageTC::kFinal, u8"ㄞ"},
    {'O', CLanguageTC::kFinal, u8"ㄟ"},
    {'L', CLanguageTC::kFinal, u8"ㄠ"},
    {platform::VK_OEM_PERIOD, CLanguageTC::kFinal, u8"ㄡ"},
    {'0', CLanguageTC::kFinal, u8"ㄢ"},
    {'P', CLanguageTC::kFinal, u8"ㄣ"},
    {platform::VK_OEM_1, CLanguageTC::kFinal, u8"ㄤ"},
    {platform::VK_OEM_2, CLanguageTC::kFinal, u8"ㄥ"},
    {platform::VK_OEM_MINUS, CLanguageTC::kFinal, u8"ㄦ"},
    {'6', CLanguageTC::kTone, u8"ˊ"},
    {'3', CLanguageTC::kTone, u8"ˇ"},
    {'4', CLanguageTC::kTone, u8"ˋ"},
    {'7', CLanguageTC::kTone, u8"˙"},
};

constexpr uint8_t kBackspace = 8;
// One slot each for initial, medial, final and tone; at two bytes per slot a reading has 8 bytes.
constexpr size_t kSlotCount = 4;

}  // namespace

CLanguageTC::CLanguageTC() {
    for (const ZhuyinKey& key : kZhuyinLayout) {
        const std::u8string_view utf8(key.symbol);
        // The symbols are always in the traditional Chinese code page, whatever the settings say.
        // The cast is needed because u8 literals have their own character type in C++20.
        const std::string symbol = platform::Utf8ToCodePage(
            platform::kCodePageChineseTraditional,
            std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
        PhoneticKey& entry = m_phoneticKeys[key.virtualKey];
        entry.keyClass = key.keyClass;
        entry.symbol[0] = symbol.size() > 0 ? symbol[0] : '\0';
        entry.symbol[1] = symbol.size() > 1 ? symbol[1] : '\0';
    }
}

std::string CLanguageTC::GetReadingText() {
    // Slots without a key stay zero and the length is always 8, so callers must not treat the
    // first zero as the end.
    std::string reading(kSlotCount * 2, '\0');
    for (const uint8_t key : m_readingKeys) {
        const PhoneticKey& entry = m_phoneticKeys[key];
        // Skipping other keys keeps the writes below inside the 8 bytes.
        if (entry.keyClass >= kNotPhonetic) continue;
        // The class decides the position, not the typing order: J then 1 reads the same as 1 then
        // J.
        reading[entry.keyClass * 2u] = entry.symbol[0];
        reading[entry.keyClass * 2u + 1] = entry.symbol[1];
    }
    m_readingText = reading;
    return m_readingText;
}

int CLanguageTC::GetReadingLength() {
    // Counts keys, not bytes as the base class does; a single key outside the phonetic classes
    // counts as no reading.
    if (m_readingKeys.size() == 1 && ClassOf(m_readingKeys.front()) == kNotPhonetic) return 0;
    return static_cast<int>(m_readingKeys.size());
}

void CLanguageTC::OnImeKey(uint32_t virtualKey) {
    const uint8_t key = static_cast<uint8_t>(virtualKey & 0xFF);
    if (key == kBackspace) {
        if (!m_readingKeys.empty()) m_readingKeys.pop_back();
        return;
    }
    const uint8_t keyClass = ClassOf(key);
    // A new key replaces the one of its class and goes to the end: 1, U, then Q leaves U, Q. The
    // last entry is therefore the latest key, which Backspace and OnCompositionUpdated rely on.
    const auto sameClass = std::find_if(m_readingKeys.begin(), m_readingKeys.end(),
                                        [&](uint8_t typed) { return ClassOf(typed) == keyClass; });
    if (sameClass != m_readingKeys.end()) m_readingKeys.erase(sameClass);
    m_readingKeys.push_back(key);
}

void CLanguageTC::OnEndComposition() { m_readingKeys.clear(); }

void CLanguageTC::OnCompositionUpdated() {
    if (m_readingKeys.empty()) return;
    // Copied before the list is cleared. After keys 1 and 8 only 8 remains; a last key that is not
    // phonetic leaves the list empty.
    const uint8_t last = m_readingKeys.back();
    m_readingKeys.clear();
    if (ClassOf(last) < kNotPhonetic) m_readingKeys.push_back(last);
}
