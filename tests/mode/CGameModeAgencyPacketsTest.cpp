/*
 * Checks how the game mode handles the 0x0AFA agency answer: which chat line a result shows, that
 * result 9 also asks the agency manager to remove the owner's entry, and that a truncated packet
 * does neither.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "QuestPacketHarness.h"
#include "app/CClientState.h"
#include "contents/adventureragency/CAdventurerAgencyMgr.h"
#include "mode/CGameMode.h"

namespace agencypacketstest {

using questpackettest::Bytes;
using questpackettest::Pkt;

// The packet is 58 bytes: 2 for the id, two names of 24, then 41 as the owner's id and the result,
// 4 bytes each.
Bytes AgencyResult(uint32_t result) {
    return Pkt(0x0AFA).Field("One", 24).Field("Two", 24).U32(41).U32(result).Bytes();
}

// Gives each test a new agency manager, so stopTargetAid tells only of that test's packets, and
// resets the shared party flag afterwards.
class AgencyPacketsTest : public questpackettest::QuestPacketFixture {
protected:
    AgencyPacketsTest() { CAdventurerAgencyMgr::CreateInstance(); }
    ~AgencyPacketsTest() override {
        CAdventurerAgencyMgr::DestroyInstance();
        GetClientState().m_partyFlag = 0;
    }
};

// Results 0 and 1 name the first name to the party leader and the second
// to a member; a message that takes no name stands as it is.
TEST_F(AgencyPacketsTest, EachResultShowsItsLine) {
    struct Case {
        uint32_t result;
        int32_t leader;
        std::vector<std::string> lines;
    };
    // Result 9 is left out because it has a test of its own. Results 14 and 0xFFFFFFFF stand for
    // unknown values and show nothing.
    const Case cases[] = {
        {0, 1, {"Joined One|64ffff|0"}}, {0, 0, {"Member Two|64ffff|0"}}, {1, 1, {"M3502|ff|0"}},
        {1, 0, {"M3499|ff|0"}},          {2, 0, {"M3497|ff|0"}},          {3, 0, {"M3442|ff|0"}},
        {4, 0, {"M3496|ff|0"}},          {5, 0, {"M3492|ff|0"}},          {6, 0, {"M3492|ff|0"}},
        {7, 0, {"Seven One|ff|0"}},      {8, 0, {"M3503|ff|0"}},          {10, 0, {"M3443|ff|0"}},
        {11, 0, {"M3495|ff|0"}},         {12, 0, {"M608|ff|0"}},          {13, 0, {"M1816|ff|0"}},
        {14, 0, {}},                     {0xFFFFFFFF, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        m_lines.clear();
        GetClientState().m_partyFlag = c.leader;
        Handle(AgencyResult(c.result));
        EXPECT_EQ(m_lines, c.lines);
    }
    // Owner id 41 was in all of these packets, so 0 shows that none of the results above passed it
    // on.
    EXPECT_EQ(CAdventurerAgencyMgr::GetInstance()->stopTargetAid, 0u) << "no removal asked for";
}

TEST_F(AgencyPacketsTest, AnEntryThatIsGoneIsTakenOffTheBoard) {
    Handle(AgencyResult(9));
    EXPECT_EQ(m_lines, std::vector<std::string>{"M3494|ff|0"});
    EXPECT_EQ(CAdventurerAgencyMgr::GetInstance()->stopTargetAid, 41u) << "the removal of that owner's entry";
}

TEST_F(AgencyPacketsTest, AShortAnswerIsDropped) {
    // One byte short of the full 58. Result 9 would both show a line and set the target, so a
    // packet that was handled in part would be noticed.
    Handle(AgencyResult(9), 57);
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), 1);
    EXPECT_TRUE(m_lines.empty());
    EXPECT_EQ(CAdventurerAgencyMgr::GetInstance()->stopTargetAid, 0u) << "no removal asked for";
}

}  // namespace agencypacketstest
