/*
 * Checks how the launch command line becomes settings, how the login token is wiped from the
 * argument strings, and which login sub-state comes first. Parsing takes the line as one string
 * and returns a value, so these tests share no state. Wiping works in place on the caller's
 * buffers, and its tests therefore look at the bytes left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LaunchSettings.h"

namespace {

TEST(LaunchSettingsTest, TheLoginArgumentGivesTokenAccountAndFlavour) {
    // The words are taken by position after -t: the token, the account, one word that shows up in
    // no checked field, then the flavour.
    const LaunchSettings settings = ParseLaunchCommandLine("1mor1 -t:tok123 player7 x QmFlavour");
    EXPECT_TRUE(settings.autoLogin);
    EXPECT_EQ(settings.autoLoginToken, "tok123");
    EXPECT_EQ(settings.autoLoginAccount, "player7");
    EXPECT_EQ(settings.flavour, "QmFlavour");
}

TEST(LaunchSettingsTest, ReplayTurnsAutoLoginOffAndEmptiesTokenAndAccount) {
    // Replay wins over the login argument on the same line, and the flavour behind that argument
    // stays empty too.
    const LaunchSettings settings = ParseLaunchCommandLine("1mor1 Replay -t:tok123 player7 x Flav");
    EXPECT_TRUE(settings.replayMode);
    EXPECT_FALSE(settings.autoLogin);
    EXPECT_EQ(settings.autoLoginToken, "");
    EXPECT_EQ(settings.autoLoginAccount, "");
    EXPECT_EQ(settings.flavour, "");
}

TEST(LaunchSettingsTest, LongWordsAreCutToTheirBuffers) {
    // The expected lengths 499, 23 and 23 fit buffers of 500, 24 and 24 bytes with a closing zero.
    const std::string token(600, 'a');
    const std::string account(40, 'b');
    const std::string flavour(40, 'c');
    const LaunchSettings settings =
        ParseLaunchCommandLine("1mor1 -t:" + token + " " + account + " x " + flavour);
    EXPECT_EQ(settings.autoLoginToken, std::string(499, 'a'));
    EXPECT_EQ(settings.autoLoginAccount, std::string(23, 'b'));
    EXPECT_EQ(settings.flavour, std::string(23, 'c'));
}

TEST(LaunchSettingsTest, AShortLoginArgumentKeepsWhatItHolds) {
    // The word 9qm9 sets the flavour to Dev. Neither line reaches the fourth login word, so
    // nothing replaces it.
    const LaunchSettings onlyToken = ParseLaunchCommandLine("1mor1 9qm9 -t:tok");
    EXPECT_EQ(onlyToken.autoLoginToken, "tok");
    EXPECT_EQ(onlyToken.autoLoginAccount, "");
    EXPECT_EQ(onlyToken.flavour, "Dev");
    const LaunchSettings noFlavour = ParseLaunchCommandLine("1mor1 9qm9 -t:tok acc x");
    EXPECT_EQ(noFlavour.autoLoginAccount, "acc");
    EXPECT_EQ(noFlavour.flavour, "Dev");
}

// ownClientInfoFile tells whether clientInfoFile was taken from an /account: argument or is the
// default name.
struct FlagCase {
    const char* commandLine;
    bool hasLaunchToken;
    bool pcFlag;
    const char* flavour;
    const char* clientInfoFile;
    bool ownClientInfoFile;
};

class LaunchFlagsTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(LaunchFlagsTest, ReadsTheFlagsOfTheCommandLine) {
    const FlagCase& expected = GetParam();
    const LaunchSettings settings = ParseLaunchCommandLine(expected.commandLine);
    EXPECT_EQ(settings.hasLaunchToken, expected.hasLaunchToken);
    EXPECT_EQ(settings.pcFlag, expected.pcFlag);
    EXPECT_EQ(settings.flavour, expected.flavour);
    EXPECT_EQ(settings.clientInfoFile, expected.clientInfoFile);
    EXPECT_EQ(settings.ownClientInfoFile, expected.ownClientInfoFile);
}

// A blank or a tab ends the name behind /account:. A refused name leaves the default in place and
// the flag false.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchFlagsTest,
    ::testing::Values(FlagCase{"1mor1", true, false, "", "vclientinfo.xml", false},
                      // "pc" counts inside another word.
                      FlagCase{"1mor1 topcat", true, true, "", "vclientinfo.xml", false},
                      FlagCase{"1mor1 /account:my.xml other", true, false, "", "my.xml", true},
                      FlagCase{"1mor1 /account:tab.xml\tmore", true, false, "", "tab.xml", true},
                      // Names the 64-byte buffer cannot hold, and empty names, are refused.
                      FlagCase{"1mor1 /account:aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.xml",
                               true, false, "", "vclientinfo.xml", false},
                      FlagCase{"1mor1 /account: x", true, false, "", "vclientinfo.xml", false},
                      FlagCase{"9qm9 2tst2", true, false, "QmVantor", "vclientinfo.xml", false},
                      FlagCase{"9qm9 1mor1", true, false, "Dev", "vclientinfo.xml", false},
                      // Without a launch token nothing after the gate is read.
                      FlagCase{"pc /account:my.xml", false, false, "", "vclientinfo.xml", false},
                      FlagCase{"1mo1 7ab8", false, false, "", "vclientinfo.xml", false}));

TEST(LaunchSettingsTest, AReplayFileFollowsTheFirstBlankAfterReplay) {
    const LaunchSettings withFile = ParseLaunchCommandLine("1mor1 Replay saved/run1.mrf");
    EXPECT_EQ(withFile.replayFileName, "saved/run1.mrf");
    // The word other has no .mrf ending and gives no file name.
    const LaunchSettings withoutFile = ParseLaunchCommandLine("1mor1 Replay other");
    EXPECT_EQ(withoutFile.replayFileName, "");
}

TEST(LaunchSettingsTest, TheTokenIsClearedFromTheArgumentStringsOnly) {
    std::string launch = "1mor1";
    std::string login = "-t:secret";
    std::string account = "player7";
    // data() gives pointers into the strings themselves, so the wipe shows in the originals.
    std::vector<char*> arguments = {launch.data(), login.data(), account.data()};
    ClearLoginTokenArgument(arguments.data(), arguments.size());
    EXPECT_EQ(std::string(login.c_str()), "-t:");
    // The length stays 9, 3 for the prefix and 6 for the token, because the bytes are zeroed and
    // not erased; read as a C string the argument now ends after the prefix.
    EXPECT_EQ(login.size(), 9u);
    EXPECT_EQ(login.find_first_not_of('\0', 3), std::string::npos);
    EXPECT_EQ(launch, "1mor1");
    EXPECT_EQ(account, "player7");
}

TEST(LaunchSettingsTest, ATokenInsideOneQuotedArgumentEndsAtItsBlank) {
    // With the whole login text in one argument, bytes 3 to 8 become zero and the text from the
    // blank at index 9 stays.
    std::string login = "-t:secret player7 x Dev";
    char* arguments[] = {login.data()};
    ClearLoginTokenArgument(arguments, 1);
    EXPECT_EQ(login.substr(9), " player7 x Dev");
    EXPECT_EQ(login.substr(3, 6), std::string(6, '\0'));
}

struct SubStateCase {
    int serviceType;
    int serverType;
    int expected;
};

TEST(LaunchSettingsTest, TheFirstLoginSubStateFollowsServiceAndServerType) {
    // Rows are service type, server type, expected sub-state. Both numbers count: server type 1
    // gives 1 with service type 4, 2 with service type 2, and 0 with service types 1 and 6.
    const SubStateCase cases[] = {{0, 5, 0}, {4, 1, 1}, {12, 0, 1}, {6, 0, 1}, {6, 5, 2}, {6, 1, 0},
                                  {2, 1, 2}, {19, 0, 2}, {1, 0, 2}, {1, 5, 2}, {1, 1, 0}};
    for (const SubStateCase& c : cases) {
        EXPECT_EQ(ChooseLoginFirstSubState(c.serviceType, c.serverType), c.expected)
            << c.serviceType << "/" << c.serverType;
    }
}

}  // namespace
