/*
 * Feeds key codes and input method messages to a CLanguageTC and checks the phonetic reading it
 * collects. The object keeps the typed keys in order, while its reading text places their symbols
 * in four fixed slots of two bytes each. The tests compare both views, because the typing order
 * and the slot order can differ.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/CLanguageTC.h"
#include "platform/CodePage.h"
#include "platform/Services.h"
#include "platform/VirtualKeys.h"
#include "platform/WindowMessages.h"
#include "support/FakeTextInput.h"
#include "support/ScopedServices.h"

namespace {

using namespace platform;

// The reading text's four slots as UTF-8, "-" for an empty one.
std::vector<std::string> Slots(const std::string& reading) {
    // Slot n is the two bytes at offset 2n, and two zero bytes mean empty. substr throws when its
    // offset lies beyond the end, so the reading should have its full eight bytes.
    std::vector<std::string> slots;
    for (size_t slot = 0; slot < 4; ++slot) {
        const std::string bytes = reading.substr(slot * 2, 2);
        slots.push_back(bytes == std::string(2, '\0') ? "-"
                                                      : CodePageToUtf8(kCodePageChineseTraditional, bytes));
    }
    return slots;
}

// Copies the bytes as they are; the char8_t text is UTF-8 already and just needs the type
// std::string.
std::string Utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

// The symbols as UTF-8. (Kept out of the assertion macros, which would spell
// them in the narrow character set of the tests.)
const std::string kB = Utf8(u8"ㄅ");
const std::string kP = Utf8(u8"ㄆ");
const std::string kZh = Utf8(u8"ㄓ");
const std::string kYu = Utf8(u8"ㄩ");
const std::string kA = Utf8(u8"ㄚ");
const std::string kEng = Utf8(u8"ㄥ");
const std::string kEr = Utf8(u8"ㄦ");
const std::string kNeutralTone = Utf8(u8"˙");
const std::string kRisingTone = Utf8(u8"ˊ");

class CLanguageTCTest : public ::testing::Test {
protected:
    void TearDown() override { DestroyLanguages(); }

    // Passes the keys one by one straight to the object, so what they do depends on what was typed
    // before, also in earlier calls.
    void Type(std::initializer_list<uint32_t> keys) {
        for (const uint32_t key : keys) language.OnImeKey(key);
    }

    testkit::FakeTextInput textInput;
    testkit::ScopedServices services{Services{.textInput = &textInput}};
    CLanguageTC language;
};

TEST_F(CLanguageTCTest, ANewerKeyReplacesTheOlderOneOfItsClass) {
    // ㄅ (1), then ㄚ (8), then ㄆ (Q): ㄆ takes the initial's place.
    Type({'1', '8', 'Q'});
    // The older key is removed and the new one goes to the end: 1, 8, Q leaves 8, Q. The reading
    // still shows Q's symbol first, since the slot depends on the class and not on the time of
    // typing.
    EXPECT_EQ(language.GetReadingKeys(), (std::vector<uint8_t>{'8', 'Q'}));
    EXPECT_EQ(language.GetReadingLength(), 2);
    const std::string reading = language.GetReadingText();
    // Checked before Slots cuts the text into pairs.
    ASSERT_EQ(reading.size(), 8u);
    EXPECT_EQ(Slots(reading), (std::vector<std::string>{kP, "-", kA, "-"}));
}

TEST_F(CLanguageTCTest, EveryClassFillsItsOwnSlot) {
    // Typed out of order on purpose: the final (ㄥ) comes first and the initial (ㄓ) third, yet each
    // lands in its own slot.
    Type({VK_OEM_2, 'M', '5', '7'});
    EXPECT_EQ(Slots(language.GetReadingText()), (std::vector<std::string>{kZh, kYu, kEng, kNeutralTone}));
    // The first four keys are all finals, so just the last of them, ㄦ, remains. Key 6 replaces the
    // tone of key 7, and the first two slots stay as they were.
    Type({VK_OEM_COMMA, VK_OEM_PERIOD, VK_OEM_1, VK_OEM_MINUS, '6'});
    EXPECT_EQ(Slots(language.GetReadingText()), (std::vector<std::string>{kZh, kYu, kEr, kRisingTone}));
}

TEST_F(CLanguageTCTest, BackspaceTakesTheLastKeyBack) {
    Type({'1', 'U'});
    Type({VK_BACK});
    EXPECT_EQ(language.GetReadingKeys(), std::vector<uint8_t>{'1'});
    // The first of these empties the keys and the second meets an empty list, which must do no
    // harm. The reading text keeps its eight bytes, all zero.
    Type({VK_BACK, VK_BACK});
    EXPECT_TRUE(language.GetReadingKeys().empty());
    EXPECT_EQ(language.GetReadingText(), std::string(8, '\0'));
}

TEST_F(CLanguageTCTest, KeysOutsideTheLayoutCountOnlyBesideOthers) {
    Type({VK_SPACE});
    EXPECT_EQ(language.GetReadingLength(), 0);
    // Non-phonetic keys share one class too.
    Type({'1', VK_RETURN});
    // The space typed earlier is not among the keys any more. Return counts towards the length of
    // 2 but fills no slot.
    EXPECT_EQ(language.GetReadingKeys(), (std::vector<uint8_t>{'1', VK_RETURN}));
    EXPECT_EQ(language.GetReadingLength(), 2);
    EXPECT_EQ(Slots(language.GetReadingText()), (std::vector<std::string>{kB, "-", "-", "-"}));
}

TEST_F(CLanguageTCTest, CompositionMessagesKeepTheLastPhoneticKeyOrClearTheKeys) {
    bool handled = false;
    // The object was made before this code page was configured, so it has to be told to take it
    // over. Otherwise the composition below would not be sure to arrive in Big5.
    GetLanguageSettings().codePage = kCodePageChineseTraditional;
    language.RefreshCodePage();
    Type({'1', '8'});
    textInput.composition = Utf8(u8"八");
    language.OnImeMessage(WM_IME_COMPOSITION, 0, 0x8, handled);
    // Of the keys 1 and 8 the last one is phonetic, so it survives the message as the start of the
    // next reading.
    EXPECT_EQ(language.GetReadingKeys(), std::vector<uint8_t>{'8'});
    EXPECT_EQ(language.GetCompositionText(), "\xA4\x4B");

    // Now the last key is Return, which is not phonetic, so the same message clears everything.
    Type({VK_RETURN});
    language.OnImeMessage(WM_IME_COMPOSITION, 0, 0x8, handled);
    EXPECT_TRUE(language.GetReadingKeys().empty());

    Type({'1', 'U'});
    // The end of the composition clears the keys even though the last one, U, is phonetic.
    language.OnImeMessage(WM_IME_ENDCOMPOSITION, 0, 0, handled);
    EXPECT_TRUE(language.GetReadingKeys().empty());
}

}  // namespace
