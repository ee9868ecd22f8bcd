/*
 * Runs a script of attendance calls with expected answers and then reads the dates and daily
 * rewards back from the manager. WriteScript has to come before CreateInstance, which loads the
 * file, and the teardown destroys the singleton.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DataScriptTestKit.h"
#include "data/CCheckAttendanceMgr.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"

namespace {

class CCheckAttendanceMgrTest : public testkit::ClientFolderTest {
protected:
    void TearDown() override { CCheckAttendanceMgr::DestroyInstance(); }

    void WriteScript(const std::vector<ExpectedAnswer>& answers) {
        testkit::WriteDiskFile(m_client.File("System/CheckAttendance.lub"), CheckingScript(answers));
    }
};

TEST_F(CCheckAttendanceMgrTest, TheScriptSetsTheDatesAndOneRewardPerDay) {
    constexpr const char* kReward = "[InsertCheckAttendanceReward] ";
    constexpr const char* kConfig = "[InsertCheckAttendanceConfig] ";
    // Arguments are read from the end: a reward call with only 5 and 1 takes them as the 2nd and
    // 3rd and reports the 1st as missing. An item id may be a numeric text, but "abc" turns into 0
    // and is refused, as is a count of 0.
    WriteScript({
        {"InsertCheckAttendanceConfig(20261201, 20261231)", true, "good"},
        {"InsertCheckAttendanceConfig(20270101, 20270131)", true, "good"},
        {"InsertCheckAttendanceConfig(\"x\", 1)", false,
         std::string(kConfig) + "argument 1st is must number"},
        {"InsertCheckAttendanceConfig(1, {})", false, std::string(kConfig) + "argument 2nd is must number"},
        {"InsertCheckAttendanceReward(1, 501, 2)", true, "good"},
        {"InsertCheckAttendanceReward(2, \"502\", 1)", true, "good"},
        {"InsertCheckAttendanceReward(3, \"abc\", 1)", false, std::string(kReward) + "Check ItemID : 0"},
        {"InsertCheckAttendanceReward(4, 503, 0)", false, std::string(kReward) + "Check ItemCnt : [503] 0"},
        {"InsertCheckAttendanceReward(1, 600, 3)", false,
         std::string(kReward) + "Check RewardInfo : 1 [600] 3"},
        {"InsertCheckAttendanceReward(\"d\", 1, 1)", false,
         std::string(kReward) + "argument 1st is must number"},
        {"InsertCheckAttendanceReward(5, {}, 1)", false,
         std::string(kReward) + "argument 2nd is must string"},
        {"InsertCheckAttendanceReward(5, 1, \"x\")", false,
         std::string(kReward) + "argument 3rd is must number"},
        {"InsertCheckAttendanceReward(5, 1)", false, std::string(kReward) + "argument 1st is must number"},
    });
    ASSERT_TRUE(CCheckAttendanceMgr::CreateInstance());
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts()[0];

    const CCheckAttendanceMgr& manager = *CCheckAttendanceMgr::GetInstance();
    // A later valid config replaces the earlier one, and the two refused calls after it do not
    // disturb the dates.
    EXPECT_EQ(manager.startDate, 20270101);
    EXPECT_EQ(manager.endDate, 20270131);
    EXPECT_EQ(manager.GetRewardDayCount(), 2);
    // Day 1 keeps 501 because the second reward for that day was refused. Days without a reward,
    // including 0, -1 and the refused 3 and 4, give item 0 and count 0.
    const struct {
        int32_t day;
        int32_t itemId;
        int32_t count;
    } rewards[] = {{0, 0, 0}, {1, 501, 2}, {2, 502, 1}, {3, 0, 0}, {4, 0, 0}, {-1, 0, 0}};
    for (const auto& reward : rewards) {
        const CCheckAttendanceMgr::Reward found = manager.GetAttendanceReward(reward.day);
        EXPECT_EQ(found.itemId, reward.itemId) << reward.day;
        EXPECT_EQ(found.count, reward.count) << reward.day;
    }
}

}  // namespace
