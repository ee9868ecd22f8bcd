#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/guild/GuildRecords.h"

namespace {

struct WideOrderCase {
    const char* label;
    std::string first;
    std::string second;
    bool firstLess;
    bool secondLess;
};

TEST(GuildRecordsTest, CompareWideLessOrdersByUtf16CodeUnits) {
    // Narrow literals are code page 949 bytes. Hanja follow Hangul in the code
    // page's byte order but come before them in Unicode, so a byte-wise
    // comparison gets the last two cases wrong.
    const std::vector<WideOrderCase> cases = {
        {"equal texts", "Alice", "Alice", false, false},
        {"empty texts", "", "", false, false},
        {"proper prefix", "Ali", "Alice", true, false},
        {"empty before any text", "", "a", true, false},
        {"unsigned units", "z", "가", true, false},
        {"Hanja before Hangul", "一", "가", true, false},
        {"Hangul order", "가", "나", true, false},
    };
    for (const WideOrderCase& c : cases) {
        EXPECT_EQ(CompareWideLess(c.first, c.second), c.firstLess) << c.label;
        EXPECT_EQ(CompareWideLess(c.second, c.first), c.secondLess) << c.label;
    }
}

TEST(GuildRecordsTest, CompareWideLessLooksAtTheFirst260CodeUnitsOnly) {
    const std::string head(260, 'm');
    EXPECT_FALSE(CompareWideLess(head + "a", head + "b"));
    EXPECT_FALSE(CompareWideLess(head + "b", head + "a"));
    const std::string shorter(259, 'm');
    EXPECT_TRUE(CompareWideLess(shorter + "a", shorter + "b"));
}

struct ModeWordCase {
    uint32_t mode;
    int32_t canInvite;
    int32_t canExpel;
    int32_t thirdRight;
    uint32_t rebuilt;
};

TEST(GuildRecordsTest, PositionRightsAreBitsZeroFourAndEightOfTheModeWord) {
    const std::vector<ModeWordCase> cases = {
        {0x000, 0, 0, 0, 0x000},       {0x001, 1, 0, 0, 0x001}, {0x010, 0, 1, 0, 0x010},
        {0x100, 0, 0, 1, 0x100},       {0x111, 1, 1, 1, 0x111},
        // Only the three bits count: every other bit set gives no right.
        {0xFFFFFEEE, 0, 0, 0, 0x000},
    };
    for (const ModeWordCase& c : cases) {
        GUILD_POSITION_RECORD position;
        position.SetModeWord(c.mode);
        EXPECT_EQ(position.canInvite, c.canInvite) << std::hex << c.mode;
        EXPECT_EQ(position.canExpel, c.canExpel) << std::hex << c.mode;
        EXPECT_EQ(position.thirdRight, c.thirdRight) << std::hex << c.mode;
        EXPECT_EQ(position.ModeWord(), c.rebuilt) << std::hex << c.mode;
    }
}

}  // namespace
