/*
 * Checks how CRmaRes turns the text of an .rma file into actions and settings, and what it reports
 * on bad input. A typical test builds text, writes it under a temporary client folder, loads it
 * through the file services, then compares the getters and the texts of the message boxes shown.
 * Malformed lines raise boxes while Load still returns true, so both the result and the boxes need
 * checking. The last test takes the other route, through a CResourceCache that loads the file by
 * name.
 */
#include "resource/CRmaRes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PosixFileSystem.h"
#include "resource/CArchiveSet.h"
#include "resource/CResourceCache.h"
#include "support/DiskFiles.h"
#include "support/ManualClock.h"
#include "support/RecordingMessageBoxes.h"
#include "support/RmaWriter.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"

namespace {

using testkit::RmaWriter;
using testkit::WriteDiskFile;

// Fixture with its own client folder and services, so files and boxes from one test can't reach
// another. Tests that expect quiet parsing check that m_boxes is empty.
class CRmaResTest : public ::testing::Test {
protected:
    // Writes `text` as data/model/test.rma and loads it into m_rma.
    bool Load(const std::string& text) {
        // The disk path has the data folder and forward slashes, while the resource name below
        // leaves out that folder and uses a backslash. Both must lead to the same file.
        WriteDiskFile(m_client.File("data/model/test.rma"), text);
        return m_rma.Load("model\\test.rma");
    }

    // Keeps the order in which boxes were shown, so a comparison also checks their sequence and
    // number.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : m_boxes.ShownBoxes()) texts.push_back(box.text);
        return texts;
    }

    // Declaration order matters: m_files is built from m_client's path and m_services takes the
    // addresses of the clock, boxes and files. Members are destroyed in reverse, so those objects
    // outlive the services pointing at them.
    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::RecordingMessageBoxes m_boxes;
    testkit::ManualClock m_clock;  // the cache stamps each use
    testkit::ScopedServices m_services{{.clock = &m_clock, .messageBoxes = &m_boxes, .files = &m_files}};
    ScopedArchiveSet m_archives;
    CRmaRes m_rma;
};

TEST_F(CRmaResTest, ANewResourceHasTheDefaults) {
    EXPECT_FALSE(m_rma.IsActionDefined(0));
    // An action that isn't in the list still gives defaults: 4 for the first parameter, -1 for the
    // others.
    EXPECT_EQ(m_rma.GetParam1(0), 4);
    EXPECT_EQ(m_rma.GetParam2(0), -1);
    EXPECT_EQ(m_rma.GetParam3(0), -1);
    EXPECT_EQ(m_rma.GetInteriorZoom(), 1.0f);
    EXPECT_EQ(m_rma.GetShadowZoom(), 1.0f);
    EXPECT_EQ(m_rma.GetInteriorFrames()[1], 0);
}

TEST_F(CRmaResTest, AnActionGrowsTheListAndLeavesTheActionsBeforeItUndefined) {
    ASSERT_TRUE(Load(RmaWriter().Action(3, 5, 7, 9).Text()));
    EXPECT_TRUE(m_rma.IsActionDefined(3));
    EXPECT_EQ(m_rma.GetParam1(3), 5);
    EXPECT_EQ(m_rma.GetParam2(3), 7);
    EXPECT_EQ(m_rma.GetParam3(3), 9);
    EXPECT_EQ(m_rma.GetFirstExtraValue(3), -1);
    // Defining action 3 creates slots 0 to 2 as well; they must look the same as actions that were
    // never loaded.
    for (int32_t action : {0, 1, 2}) {
        EXPECT_FALSE(m_rma.IsActionDefined(action));
        EXPECT_EQ(m_rma.GetParam2(action), -1);
        EXPECT_EQ(m_rma.GetParam1(action), 4);
    }
    EXPECT_FALSE(m_rma.IsActionDefined(4));
    EXPECT_FALSE(m_rma.IsActionDefined(-1));
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CRmaResTest, ExtraValuesAndADuplicateActionOverwritingTheFirst) {
    ASSERT_TRUE(Load(RmaWriter().Action(3, 5, 7, 9, {1, 2}).Action(3, 6, 8, 10, {4}).Text()));
    // A duplicate is reported but doesn't fail the load. The later line replaces the extra values
    // too: {1, 2} becomes {4}, so 1 is no longer found.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"중복되는 액션이 있음"});
    EXPECT_EQ(m_rma.GetParam1(3), 6);
    EXPECT_EQ(m_rma.GetParam3(3), 10);
    EXPECT_EQ(m_rma.GetFirstExtraValue(3), 4);
    EXPECT_TRUE(m_rma.HasExtraValue(3, 4));
    EXPECT_FALSE(m_rma.HasExtraValue(3, 1));
    EXPECT_FALSE(m_rma.HasExtraValue(7, 4));
}

TEST_F(CRmaResTest, ExtraValuesNeedSixTokens) {
    ASSERT_TRUE(Load(RmaWriter().Action(1, 5, 7, 9, {1, 2, 3}).Text()));
    EXPECT_EQ(m_rma.GetFirstExtraValue(1), 1);
    EXPECT_TRUE(m_rma.HasExtraValue(1, 3));
    EXPECT_FALSE(m_rma.HasExtraValue(1, 9));
}

TEST_F(CRmaResTest, EachActionTakesTheRsxNameCurrentAtItsLine) {
    ASSERT_TRUE(Load(RmaWriter()
                         .Action(4, 1, 1, 1)
                         .RsxName("first.rsx")
                         .Action(1, 1, 1, 1)
                         .RsxName("second.rsx")
                         .Action(2, 1, 1, 1)
                         .Text()));
    EXPECT_EQ(m_rma.GetRsxName(4), "");  // defined before any name
    EXPECT_EQ(m_rma.GetRsxName(1), "first.rsx");
    EXPECT_EQ(m_rma.GetRsxName(2), "second.rsx");
    EXPECT_EQ(m_rma.GetRsxName(0), "first.rsx");  // never defined: index 0
    EXPECT_EQ(m_rma.GetRsxName(9), "");
}

// Conversion takes the leading number and ignores what follows: "1.25x" gives 1.25 and "12abc"
// gives 12. Text with no leading number, such as "x", gives 0 without a box.
TEST_F(CRmaResTest, SettingsAreConvertedLikeTheCLibrary) {
    ASSERT_TRUE(Load(RmaWriter()
                         .Line("  #shadowzoom 0.5  // half size")
                         .Line("#interiorzoom 1.25x")
                         .Line("#interioroffsetx 12abc")
                         .Line("#interioroffsety -7")
                         .Line("#interiorframes 3 x")
                         .Text()));
    EXPECT_EQ(m_rma.GetShadowZoom(), 0.5f);
    EXPECT_EQ(m_rma.GetInteriorZoom(), 1.25f);
    EXPECT_EQ(m_rma.GetInteriorOffsetX(), 12);
    EXPECT_EQ(m_rma.GetInteriorOffsetY(), -7);
    EXPECT_EQ(m_rma.GetInteriorFrames()[0], 3);
    EXPECT_EQ(m_rma.GetInteriorFrames()[1], 0);
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CRmaResTest, NumbersOutsideThe32BitRangeAreHeldToIt) {
    ASSERT_TRUE(
        Load(RmaWriter().Line("#interioroffsetx 99999999999").Line("#interioroffsety -99999999999").Text()));
    EXPECT_EQ(m_rma.GetInteriorOffsetX(), 2147483647);
    // Written as a subtraction because 2147483648 doesn't fit a 32-bit int.
    EXPECT_EQ(m_rma.GetInteriorOffsetY(), -2147483647 - 1);
}

TEST_F(CRmaResTest, CommentsBlankLinesAndCutTokensAreSkippedQuietly) {
    // A comment joined to the statement leaves the zoom at its default without a box, unlike the
    // bare #interioroffsetx in the next test.
    ASSERT_TRUE(Load("#interiorzoom//2.0\n   \t \n\n// note\n#shadowzoom 2 // last line without an end"));
    EXPECT_EQ(m_rma.GetInteriorZoom(), 1.0f);
    EXPECT_EQ(m_rma.GetShadowZoom(), 2.0f);
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CRmaResTest, MistakesAreShownAndReadingGoesOn) {
    ASSERT_TRUE(Load(RmaWriter()
                         .Line("#Action 1 2 3 4")  // statements are case-sensitive
                         .Line("#action -1 2 3 4")
                         .Line("#action 70000 2 3 4")
                         .Line("#interioroffsetx")
                         .Action(0, 1, 2, 3)
                         .Text()));
    // The wrong case, the index -1 and the index 70000 give one syntax error each. The setting
    // without a value gives two boxes: the tokenizer error, then the line's only token.
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"Syntax Error in Rma", "Syntax Error in Rma", "Syntax Error in Rma",
                                        "Error in CTokenizer :: operator []", "#interioroffsetx"}));
    EXPECT_EQ(m_rma.GetInteriorOffsetX(), 0);
    EXPECT_TRUE(m_rma.IsActionDefined(0));
    EXPECT_FALSE(m_rma.IsActionDefined(1));
    EXPECT_FALSE(m_rma.IsActionDefined(70000));
}

TEST_F(CRmaResTest, AnActionLineWithoutItsNumbersTakesZeros) {
    ASSERT_TRUE(Load("#action 2 6\n"));
    EXPECT_EQ(BoxTexts().size(), 2u * 4u);  // tokens 3 and 4: the error and the line's three tokens each
    EXPECT_EQ(m_rma.GetParam1(2), 6);
    // The missing number is stored as 0, which differs from the -1 of an undefined action.
    EXPECT_EQ(m_rma.GetParam2(2), 0);
    EXPECT_TRUE(m_rma.IsActionDefined(2));
}

TEST_F(CRmaResTest, TextEndsAtAZeroByte) {
    // The zero byte is appended as a char because inside the literal it would end the string
    // early. The zoom just before it still counts, though no newline follows; the action after it
    // is never read.
    ASSERT_TRUE(Load(std::string("#shadowzoom 3\n#interiorzoom 2") + '\0' + "\n#action 0 1 2 3\n"));
    EXPECT_EQ(m_rma.GetShadowZoom(), 3.0f);
    EXPECT_EQ(m_rma.GetInteriorZoom(), 2.0f);
    EXPECT_FALSE(m_rma.IsActionDefined(0));
}

TEST_F(CRmaResTest, ResetEmptiesTheActionsAndKeepsTheSettings) {
    ASSERT_TRUE(Load(RmaWriter().RsxName("a.rsx").Action(0, 1, 2, 3).Line("#shadowzoom 0.5").Text()));
    // Settings survive a reset, so an object that is reused carries them into its next load unless
    // the new file sets them.
    m_rma.Reset();
    EXPECT_FALSE(m_rma.IsActionDefined(0));
    EXPECT_EQ(m_rma.GetRsxName(0), "");
    EXPECT_EQ(m_rma.GetShadowZoom(), 0.5f);
}

TEST_F(CRmaResTest, AMissingFileFails) {
    EXPECT_FALSE(m_rma.Load("model\\none.rma"));
    EXPECT_FALSE(m_rma.IsActionDefined(0));
}

TEST_F(CRmaResTest, TheCacheLoadsRmaFilesFromTheModelFolder) {
    WriteDiskFile(m_client.File("data/model/door.rma"), RmaWriter().Action(1, 2, 3, 4).Text());
    CResourceCache cache;
    // The type must be registered before GetRes is called. The request is a bare file name, and
    // the resource's own name gains the model folder.
    RegisterRmaResType(cache);

    auto* rma = dynamic_cast<CRmaRes*>(cache.GetRes("door.rma"));
    ASSERT_NE(rma, nullptr);
    EXPECT_EQ(rma->GetName(), "model\\door.rma");
    EXPECT_EQ(rma->GetParam3(1), 4);
}

}  // namespace
