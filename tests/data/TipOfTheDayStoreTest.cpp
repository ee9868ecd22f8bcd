/*
 * Checks how tip text is cut into tips and lines, and how the process-wide store picks and loads
 * its file. The parse cases call a static function and need no files. The other tests write files
 * into the client folder, set the service type and then ask for the count or a tip, which makes
 * the store load. Store and client state outlive a test, so the fixture resets the store on both
 * sides and puts the rest back afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CClientState.h"
#include "data/TipOfTheDayStore.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"

namespace {

using Tips = std::vector<TipOfTheDayStore::Tip>;

struct ParseCase {
    const char* text;
    Tips tips;
};

TEST(TipOfTheDayParse, LineFeedsEndLinesAndHashesEndTips) {
    // A tip exists once its '#' is reached, so text after the last '#' is dropped. A line feed
    // right after a '#' belongs to the next tip: "x#\ny#" gives {"x"} and {"", "y"}. Carriage
    // returns stay in the line.
    const ParseCase cases[] = {
        {"a\nb#c#", {{"a", "b"}, {"c"}}},
        {"x#\ny#", {{"x"}, {"", "y"}}},
        {"one#dropped\nlines", {{"one"}}},
        {"cr\r\nkept#", {{"cr\r", "kept"}}},
        {"##", {{""}, {""}}},
        {"", {}},
        {"no end", {}},
    };
    for (const ParseCase& test : cases)
        EXPECT_EQ(TipOfTheDayStore::ParseTips(test.text), test.tips) << test.text;
}

// The process-wide store, emptied before and after each test, for a chosen service type.
class TipOfTheDayStoreTest : public testkit::ClientFolderTest {
protected:
    TipOfTheDayStoreTest() { Store().Reset(); }
    ~TipOfTheDayStoreTest() override {
        Store().Reset();
        Store().SetLanguageOneChosen(false);
        GetClientState().m_serviceType = m_savedServiceType;
    }

    static TipOfTheDayStore& Store() { return TipOfTheDayStore::GetInstance(); }
    void WriteClientFile(const std::string& name, const std::string& text) {
        testkit::WriteDiskFile(m_client.File(name), text);
    }

    // Initialised before the constructor body and any test body run, so it holds the value from
    // before the test.
    int32_t m_savedServiceType = GetClientState().m_serviceType;
};

TEST_F(TipOfTheDayStoreTest, OutOfRangeIndexesGiveTheFirstTip) {
    GetClientState().m_serviceType = 0;
    WriteClientFile("tipOfTheday.txt", "first#second#third#");
    ASSERT_EQ(Store().GetCount(), 3);
    EXPECT_EQ(Store().GetTip(1), TipOfTheDayStore::Tip{"second"});
    // With three tips the valid indexes are 0 to 2: -1 lies just below, 3 just above.
    for (const int32_t index : {-1, 3, 100})
        EXPECT_EQ(Store().GetTip(index), TipOfTheDayStore::Tip{"first"}) << index;
}

struct FileCase {
    int32_t serviceType;
    bool languageOne;
    const char* fileRead;
};

TEST_F(TipOfTheDayStoreTest, TheServiceTypePicksTheFile) {
    const FileCase cases[] = {
        {0, false, "tipOfTheday.txt"},
        {19, true, "tipoftheday.txt"},
        {19, false, "tipOfTheday_Eng.txt"},
        {1, false, "data/tipofday.txt"},
    };
    // All four files exist at once, so a count of 1 does not tell which was read; their different
    // texts do. Two names differ in case alone, which needs a case-sensitive file system.
    WriteClientFile("tipOfTheday.txt", "main#");
    WriteClientFile("tipoftheday.txt", "language one#");
    WriteClientFile("tipOfTheday_Eng.txt", "english#");
    WriteClientFile("data/tipofday.txt", "other#");
    for (const FileCase& test : cases) {
        // Without the reset the store would keep answering with the tips of the case before.
        Store().Reset();
        GetClientState().m_serviceType = test.serviceType;
        Store().SetLanguageOneChosen(test.languageOne);
        ASSERT_EQ(Store().GetCount(), 1) << test.fileRead;
        // The std::string makes this compare characters, not pointers.
        const std::string expected = test.fileRead == std::string("tipOfTheday.txt")       ? "main"
                                     : test.fileRead == std::string("tipoftheday.txt")     ? "language one"
                                     : test.fileRead == std::string("tipOfTheday_Eng.txt") ? "english"
                                                                                           : "other";
        EXPECT_EQ(Store().GetTip(0), TipOfTheDayStore::Tip{expected}) << test.fileRead;
    }
}

TEST_F(TipOfTheDayStoreTest, AMissingFileLeavesTheStoreEmptyAndIsNotRetried) {
    GetClientState().m_serviceType = 0;
    // This first call makes the load attempt. The file written later would give a count of 1 if
    // the store looked again.
    EXPECT_EQ(Store().GetCount(), 0);
    EXPECT_TRUE(Store().GetTip(0).empty());
    WriteClientFile("tipOfTheday.txt", "late#");
    EXPECT_EQ(Store().GetCount(), 0);
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

}  // namespace
