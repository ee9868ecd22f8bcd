/*
 * Checks two functions whose results depend on the selected service type: ScrambleName, which
 * changes a name in place, and IsSpecialLookAid, which picks out a few account numbers. Each test
 * selects a service type before calling them, and the fixture destroys the languages afterwards.
 * Type 0 scrambles names and has special accounts, while types 1 and 19 do neither.
 */
#include "script/ServiceTypeFunctions.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/CLanguage.h"
#include "platform/PosixFileSystem.h"
#include "support/FakeTextInput.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"

namespace {

class ServiceTypeFunctionsTest : public ::testing::Test {
protected:
    void TearDown() override { DestroyLanguages(); }

    // Works on its own copy, since ScrambleName writes into the buffer it gets. It receives no
    // length, so the text has to end in a zero, which data() provides.
    static std::string Scrambled(std::string text) {
        ScrambleName(text.data());
        return text;
    }

    testkit::TempFolder folder;
    platform::PosixFileSystem files{folder.Path()};
    testkit::FakeTextInput textInput;
    testkit::RecordingMessageBoxes boxes;
    testkit::ScopedServices services{
        platform::Services{.messageBoxes = &boxes, .files = &files, .textInput = &textInput}};
};

TEST_F(ServiceTypeFunctionsTest, ScrambleNameIsItsOwnInverseInTheMainService) {
    SelectLanguage(0, 0);
    // The last text ends in a byte that could begin a double-byte character, with only the closing
    // zero after it.
    const std::string texts[] = {"Blobby_Card", "abcxyzABCXYZ0189", "검은 고양이 7", "\x81\x41Zz", "",
                                 "a\xb0"};
    for (const std::string& text : texts) {
        const std::string once = Scrambled(text);
        EXPECT_EQ(once.size(), text.size()) << text;
        EXPECT_EQ(Scrambled(once), text) << text;
    }
    // A function that changed nothing would pass the round trip too, so these two lines show that
    // letters and digits really change.
    EXPECT_NE(Scrambled("Blobby_Card"), "Blobby_Card");
    EXPECT_NE(Scrambled("0123"), "0123");
}

TEST_F(ServiceTypeFunctionsTest, ScrambleNameLeavesDoubleByteCharactersAndOtherBytesAlone) {
    SelectLanguage(0, 0);
    // "\x81\x41" is one character whose second byte reads as 'A'.
    const std::string scrambled = Scrambled("\x81\x41_ -.\xb0\xa1");
    EXPECT_EQ(scrambled, "\x81\x41_ -.\xb0\xa1");
    // The literal is split because "\x41A" would be read as one longer hex escape. Only the third
    // byte, a real 'A', may change.
    const std::string mixed = Scrambled(std::string("\x81\x41") + "A");
    EXPECT_EQ(mixed.substr(0, 2), "\x81\x41");
    EXPECT_NE(mixed[2], 'A');
}

TEST_F(ServiceTypeFunctionsTest, OtherServicesKeepNamesAndHaveNoSpecialLooks) {
    SelectLanguage(0, 0);
    // Proves that this account is special in type 0, so the false results below come from the
    // service type and not from the number.
    ASSERT_TRUE(IsSpecialLookAid(100001));
    for (const int serviceType : {1, 19}) {
        SelectLanguage(serviceType, 0);
        EXPECT_EQ(Scrambled("Blobby_Card 12"), "Blobby_Card 12");
        EXPECT_FALSE(IsSpecialLookAid(100001));
    }
    EXPECT_EQ(ScrambleName(nullptr), nullptr);
}

TEST_F(ServiceTypeFunctionsTest, ExactlyFiveAccountsHaveTheSpecialLook) {
    SelectLanguage(0, 0);
    int special = 0;
    // Counts over accounts 0 to 199999, so a changed, lost or added number in that range shows up
    // unless two changes cancel out.
    for (uint32_t account = 0; account < 200000; ++account) {
        if (IsSpecialLookAid(account)) ++special;
    }
    EXPECT_EQ(special, 5);
    EXPECT_FALSE(IsSpecialLookAid(UINT32_MAX));
}

}  // namespace
