#include <gtest/gtest.h>

#include <string>

#include "ui/UIMessageBox.h"

namespace {

TEST(FormatCountdownTextTest, PutsTheSecondsIntoTheirPlaceholder) {
    EXPECT_EQ(FormatCountdownText("closing in %d s", 5), "closing in 5 s");
}

TEST(FormatCountdownTextTest, AFormatThatDoesNotTakeOneIntegerIsShownAsItIs) {
    EXPECT_EQ(FormatCountdownText("no placeholder", 5), "no placeholder");
    EXPECT_EQ(FormatCountdownText("a text %s here", 5), "a text %s here");
    EXPECT_EQ(FormatCountdownText("two %d %d", 5), "two %d %d");
    EXPECT_EQ(FormatCountdownText("write %n", 5), "write %n");
}

TEST(FormatCountdownTextTest, TheTextIsCutToTheBoxLimit) {
    const std::string format = std::string(600, 'x') + "%d";
    EXPECT_EQ(FormatCountdownText(format, 3), std::string(UIMessageBox::kTextLimit, 'x'));
    EXPECT_EQ(FormatCountdownText("%0500d", 7).size(), 500u);
}

}  // namespace
