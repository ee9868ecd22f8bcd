#include <gtest/gtest.h>

#include <string_view>

// Game code is compiled with the code page 949 execution character set, so
// a Korean literal holds the bytes the game data uses.
TEST(ExecCharsetTest, KoreanLiteralIsCodePage949) {
    constexpr std::string_view literal = "유저인터페이스";
    constexpr std::string_view expected =
        "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA";
    EXPECT_EQ(literal, expected);
}

TEST(ExecCharsetTest, Utf8LiteralStaysUtf8) {
    constexpr std::u8string_view literal = u8"유저";
    ASSERT_EQ(literal.size(), 6u);
    EXPECT_EQ(static_cast<unsigned char>(literal[0]), 0xEC);
}
