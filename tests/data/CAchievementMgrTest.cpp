/*
 * Feeds scripted calls to the achievement manager, then checks both the answer of each call and
 * the catalogue that results. A test passes its calls with their expected answers to Load, which
 * writes them as a script into the client folder and creates the singleton that reads it; the test
 * then queries that singleton. Completed counts also draw on the global client state, so the
 * fixture resets that state around each test and destroys the manager, leaving nothing for the
 * next one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "DataScriptTestKit.h"
#include "app/CClientState.h"
#include "data/CAchievementMgr.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"

namespace {

class CAchievementMgrTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override { ResetClientStateForTests(); }
    void TearDown() override {
        CAchievementMgr::DestroyInstance();
        ResetClientStateForTests();
    }

    // The script must be on disk before CreateInstance, because no separate load call follows.
    // Creation has to succeed and leave no message box behind.
    void Load(const std::vector<ExpectedAnswer>& answers) {
        testkit::WriteDiskFile(m_client.File("system/Achievement_list.lub"), CheckingScript(answers));
        ASSERT_TRUE(CAchievementMgr::CreateInstance());
        // GoogleTest evaluates the streamed part only when the check fails, so element 0 is not
        // read from an empty list.
        EXPECT_TRUE(BoxTexts().empty()) << BoxTexts()[0];
    }

    static CAchievementMgr& Manager() { return *CAchievementMgr::GetInstance(); }

    // Completion goes into the client state, not the manager, so it also works for an id that has
    // no record in the catalogue.
    static void MarkCompleted(int32_t id) {
        AchievementUpdate update;
        update.m_id = id;
        update.m_achieved = 1;
        GetClientState().UpdateAchievement(update);
    }
};

// The calls build on each other and must keep their order: the second insert of id 5 is refused
// because the first went in, and the resource, reward and UI calls need that record. A refused
// call changes nothing, so the name stays "Name" and not "Other". A number passes where a text is
// wanted, but a table or nil does not.
TEST_F(CAchievementMgrTest, RecordsTakeTheirFieldsAndRefuseDuplicatesAndUnknownIds) {
    Load({
        {"InsertAchieveInfo(5, \"Name\", \"t2\", \"t3\", 10.8)", true, "good"},
        {"InsertAchieveInfo(5, \"Other\", \"x\", \"y\", 1)", false,
         "InsertAchieveInfo : duplicate achievement info [5]"},
        {"InsertAchieveInfo(\"x\", \"a\", \"b\", \"c\", 1)", false, "argment 1nd is must number"},
        {"InsertAchieveInfo(6, {}, \"b\", \"c\", 1)", false, "argment 2th is must string"},
        {"InsertAchieveInfo(6, \"a\", {}, \"c\", 1)", false, "argment 3th is must string"},
        {"InsertAchieveInfo(6, \"a\", \"b\", nil, 1)", false, "argment 4th is must string"},
        {"InsertAchieveInfo(6, \"a\", \"b\", \"c\", \"p\")", false, "argment 5th is must number"},
        {"InsertAchieveResource(99, \"r\", 1, 0)", false,
         "InsertAchieveResource : achievement info [99] cannot be find"},
        {"InsertAchieveResource(5, \"kill\", 3, 7)", true, "good"},
        {"InsertAchieveResource(5, \"kill\", 4, 0)", false,
         "InsertAchieveResource : achievement info [5] - resource info already exist"},
        {"InsertAchieveResource(5, 42, 1, 0)", true, "good"},
        {"InsertAchieveResource(5, {}, 1, 0)", false, "argment 2th is must string"},
        {"InsertAchieveResource(5, \"a\", 1, {})", false, "argment 4th is must number"},
        {"InsertAchieveRewardItem(5, 501)", true, "good"},
        {"InsertAchieveRewardTitle(5, 20)", true, "good"},
        {"InsertAchieveRewardBuff(99, 1)", false,
         "InsertAchieveRewardBuff : achievement info [99] cannot be find"},
        {"InsertAchieveRewardTitle(99, 1)", false,
         "InsertAchieveRewardTitle : achievement info [99] cannot be find"},
        {"InsertAchieveRewardItem(5, \"x\")", false, "argment 2th is must number"},
        {"InsertAchieveUIType(5, 1, \"star\")", true, "good"},
        {"InsertAchieveUIType(99, 1, \"x\")", false,
         "InsertAchieveUIType : achievement info [99] cannot be find"},
        {"InsertAchieveUIType(5, 1, {})", false, "argment 3th is must string"},
    });
    AchieveInfo info;
    ASSERT_TRUE(Manager().GetAchieveInfo(info, 5));
    EXPECT_EQ(info.name, "Name");
    EXPECT_EQ(info.text2, "t2");
    EXPECT_EQ(info.text3, "t3");
    // 10.8 in the script loses its fraction.
    EXPECT_EQ(info.points, 10);
    EXPECT_EQ(info.rewardItem, 501);
    EXPECT_EQ(info.rewardTitle, 20);
    // The one buff call named the absent id 99, so record 5 keeps the default of -1.
    EXPECT_EQ(info.rewardBuff, -1);
    EXPECT_EQ(info.uiType, 1);
    EXPECT_EQ(info.iconName, "star");
    // Three resource calls had valid arguments, but the second repeated the text "kill" and was
    // refused although its count differed. That leaves "kill" with 3 and 7, and the number 42
    // stored as text.
    ASSERT_EQ(info.resources.size(), 2u);
    EXPECT_EQ(info.resources[0].text, "kill");
    EXPECT_EQ(info.resources[0].targetCount, 3);
    EXPECT_EQ(info.resources[0].value2, 7);
    EXPECT_EQ(info.resources[1].text, "42");

    AchieveInfo untouched;
    untouched.name = "mine";
    // Each insert for id 6 had a bad argument, so no record exists. A failed lookup returns false
    // and leaves the caller's record as it was.
    EXPECT_FALSE(Manager().GetAchieveInfo(untouched, 6));
    EXPECT_EQ(untouched.name, "mine");
    EXPECT_EQ(Manager().GetAchieveText2(5), "t2");
    EXPECT_EQ(Manager().GetAchieveIconName(5), "star");
    // The single-value getters have no success flag: an absent id gives an empty text or -1.
    EXPECT_EQ(Manager().GetAchieveText2(6), "");
    EXPECT_EQ(Manager().GetAchievePoints(6), -1);
    EXPECT_EQ(Manager().GetAchieveRewardTitle(6), -1);
    EXPECT_EQ(Manager().GetAchieveRewardTitle(5), 20);
}

TEST_F(CAchievementMgrTest, ARewardCountsOnlyWhenAnIdIsAboveZero) {
    Load({
        {"InsertAchieveInfo(1, \"a\", \"b\", \"c\", 0)", true, "good"},
        {"InsertAchieveInfo(2, \"a\", \"b\", \"c\", 0)", true, "good"},
        {"InsertAchieveRewardItem(2, 0)", true, "good"},
        {"InsertAchieveRewardTitle(2, 0)", true, "good"},
        {"InsertAchieveInfo(3, \"a\", \"b\", \"c\", 0)", true, "good"},
        {"InsertAchieveRewardBuff(3, 9)", true, "good"},
    });
    // Record 1 holds only defaults and record 2 has item and title set to 0; neither counts as a
    // reward. Record 3 counts through its buff 9 alone, and the absent id 4 answers false.
    EXPECT_FALSE(Manager().HasAchieveReward(1));
    EXPECT_FALSE(Manager().HasAchieveReward(2));
    EXPECT_TRUE(Manager().HasAchieveReward(3));
    EXPECT_FALSE(Manager().HasAchieveReward(4));
}

TEST_F(CAchievementMgrTest, TabsFileIdsAndTheTabQueriesSelectCountAndFind) {
    // The arguments are id, tab and sub tab. An id may sit under several tabs, as 5 does under 3
    // and 1, and needs no record to be filed, as 7, 8 and 12 show. Only repeating the same id in
    // the same place is refused.
    Load({
        {"InsertAchieveInfo(5, \"Five\", \"\", \"\", 0)", true, "good"},
        {"InsertAchieveInfo(9, \"Nine\", \"\", \"\", 0)", true, "good"},
        {"SetAchieveIDByTab(12, 3, 4)", true, "good"},
        {"SetAchieveIDByTab(12, 3, 4)", false, "SetAchieveTab : duplicate achievement tab number info [12]"},
        {"SetAchieveIDByTab(5, 3, 0)", true, "good"},
        {"SetAchieveIDByTab(7, 3, 9)", true, "good"},
        {"SetAchieveIDByTab(5, 1, 0)", true, "good"},
        {"SetAchieveIDByTab(9, 4, 0)", true, "good"},
        {"SetAchieveIDByTab(8, 2, 1)", true, "good"},
        {"SetAchieveIDByTab(8, 2, 2)", true, "good"},
        {"SetAchieveIDByTab(\"x\", 1, 1)", false, "argment 1nd is must number"},
        {"SetAchieveIDByTab(1, \"y\", 1)", false, "argment 2th is must number"},
        {"SetAchieveIDByTab(1, 1, nil)", false, "argment 3th is must number"},
    });
    int32_t tab = -1;
    int32_t subTab = -1;
    ASSERT_TRUE(Manager().FindAchieveTab(12, tab, subTab));
    EXPECT_EQ(tab, 3);
    EXPECT_EQ(subTab, 4);
    // Key 10 comes before key 30.
    ASSERT_TRUE(Manager().FindAchieveTab(5, tab, subTab));
    EXPECT_EQ(tab, 1);
    EXPECT_EQ(subTab, 0);
    EXPECT_FALSE(Manager().FindAchieveTab(77, tab, subTab));

    // Tab 0 counts the records themselves, here 5 and 9, and ignores the sub tab. Other tabs count
    // filed ids, with or without a record, and sub tab -1 takes in the whole tab: 12, 5 and 7 for
    // tab 3.
    EXPECT_EQ(Manager().GetAchieveCount(0, 4), 2);
    EXPECT_EQ(Manager().GetAchieveCount(3, -1), 3);
    EXPECT_EQ(Manager().GetAchieveCount(3, 4), 1);
    EXPECT_EQ(Manager().GetAchieveCount(3, 5), 0);

    MarkCompleted(5);
    MarkCompleted(12);
    // Id 12 is completed but has no record yet, so tab 0 counts only id 5, while tab 3 counts
    // both.
    EXPECT_EQ(Manager().GetCompletedCount(0, -1), 1);
    EXPECT_EQ(Manager().GetCompletedCount(3, -1), 2);
    EXPECT_EQ(Manager().GetCompletedCount(1, 0), 1);
    EXPECT_EQ(Manager().GetCompletedCount(4, -1), 0);

    // The entry under key 1 shows that the call empties the map before filling it: three ids come
    // back, not four.
    std::map<int32_t, AchieveInfo> list{{1, AchieveInfo{}}};
    EXPECT_TRUE(Manager().GetAchieveList(list, 3, -1));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.at(5).name, "Five");
    // Filed ids without a record come as default records, which the
    // catalogue then holds too.
    EXPECT_EQ(list.at(7).rewardItem, -1);
    // Listing tab 3 created records for 7 and 12, which raises the total from 2 to 4. The earlier
    // count checks therefore have to run before the listing.
    EXPECT_EQ(Manager().GetAchieveCount(0, -1), 4);

    EXPECT_TRUE(Manager().GetAchieveList(list, 4, 0));
    EXPECT_EQ(list.size(), 1u);
    // Id 8 is filed under sub tabs 1 and 2, so listing the whole of tab 2 meets the same id twice,
    // and the call answers false.
    EXPECT_FALSE(Manager().GetAchieveList(list, 2, -1));
}

}  // namespace
