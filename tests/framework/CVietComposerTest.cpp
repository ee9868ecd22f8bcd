#include <gtest/gtest.h>

#include "framework/CVietComposer.h"

namespace {

TEST(CVietComposerTest, LetterTable) {
    const struct {
        int32_t index;
        uint8_t base;
        uint16_t expected;
    } cases[] = {
        {0, 'a', 0xEC61},                      // a acute
        {5, 'a', 0x0061},                      // a
        {11, 'a', 0x00E2},                     // a circumflex
        {13, 'A', 0xCCC3},                     // A breve grave
        {28, 'e', 0xF2EA},                     // e circumflex dot below
        {53, 'O', 0x00D5},                     // O horn
        {63, 'u', 0xDEFD},                     // u horn tilde
        {68, 'y', 0xD279},                     // y hook above
        {72, 'D', 0x0044}, {73, 'd', 0x00F0},  // d with stroke
        {73, 'D', 0x00D0}, {74, 'a', 0},      {-1, 'a', 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(CVietComposer::GetLetter(c.index, c.base), c.expected);
    }
}

TEST(CVietComposerTest, SetModeAcceptsOnlyVniAndTelex) {
    CVietComposer composer;
    EXPECT_TRUE(composer.SetMode(CVietComposer::kTELEX));
    EXPECT_TRUE(composer.SetMode(CVietComposer::kTELEX));
    EXPECT_FALSE(composer.SetMode(2));
    // Without a mode a letter is taken but no key modifies it.
    EXPECT_TRUE(composer.Filter('a'));
    uint16_t letter = 0;
    bool first = false;
    EXPECT_EQ(composer.ProcessKey('a', letter, first), CVietComposer::kComposing);
    EXPECT_FALSE(composer.Filter('s'));
    EXPECT_EQ(composer.GetState(), CVietComposer::kIdle);
    EXPECT_TRUE(composer.SetMode(CVietComposer::kVNI));
}

TEST(CVietComposerTest, StatesOfOneLetter) {
    CVietComposer composer;
    ASSERT_TRUE(composer.SetMode(CVietComposer::kTELEX));
    EXPECT_FALSE(composer.Filter('b'));
    EXPECT_EQ(composer.GetState(), CVietComposer::kIdle);
    EXPECT_TRUE(composer.Filter('o'));
    EXPECT_EQ(composer.GetState(), CVietComposer::kLetterPending);

    uint16_t letter = 0;
    bool first = false;
    EXPECT_EQ(composer.ProcessKey('o', letter, first), CVietComposer::kComposing);
    EXPECT_TRUE(first);
    EXPECT_EQ(letter, 'o');
    EXPECT_EQ(composer.GetCurrentIndex(), 41);

    EXPECT_TRUE(composer.Filter('j'));
    EXPECT_EQ(composer.ProcessKey('j', letter, first), CVietComposer::kComposing);
    EXPECT_FALSE(first);
    EXPECT_EQ(letter, 0xF26F);  // o dot below
    EXPECT_EQ(composer.GetHistoryCount(), 2);

    composer.Clear(true);
    EXPECT_EQ(composer.GetState(), CVietComposer::kIdle);
    EXPECT_EQ(composer.GetHistoryCount(), 0);
}

TEST(CVietComposerTest, LongModifierRunsKeepTheHistoryBounded) {
    CVietComposer composer;
    ASSERT_TRUE(composer.SetMode(CVietComposer::kTELEX));
    uint16_t letter = 0;
    bool first = false;
    ASSERT_TRUE(composer.Filter('a'));
    composer.ProcessKey('a', letter, first);
    // Alternating tones: each one applies; the history keeps at most ten.
    for (int i = 0; i < 25; ++i) {
        const uint8_t key = i % 2 == 0 ? 's' : 'f';
        ASSERT_TRUE(composer.Filter(key));
        EXPECT_EQ(composer.ProcessKey(key, letter, first), CVietComposer::kComposing);
        EXPECT_LE(composer.GetHistoryCount(), CVietComposer::kHistorySize);
    }
    EXPECT_EQ(letter, 0xEC61);  // the 25th key, s: a acute
    // s again undoes it: back to the letter before, a grave.
    ASSERT_TRUE(composer.Filter('s'));
    EXPECT_EQ(composer.ProcessKey('s', letter, first), CVietComposer::kIdle);
    EXPECT_EQ(letter, 0xCC61);
}

}  // namespace
