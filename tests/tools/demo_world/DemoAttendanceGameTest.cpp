// The attendance event over real loopback sockets: the menu's request opens
// the window with the attended days, an attendance request takes today's
// reward once a day, and the event ends after its five days.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "DemoTwoPlayers.h"
#include "platform/ByteStream.h"
#include "sample_data/SampleItems.h"
#include "server/DemoAttendanceGame.h"

namespace {

// 10:13:20 UTC on a day.
constexpr uint32_t kMorning = 1'781'000'000;
constexpr uint32_t kDay = 86400;

const DemoBytes kOpenAttendanceWindow = {0x68, 0x0A, 5};
const DemoBytes kOpenOtherWindow = {0x68, 0x0A, 4};
const DemoBytes kAttendanceRequest = {0xEF, 0x0A};

class DemoAttendanceGameTest : public DemoTwoPlayers {
protected:
    void SetUp() override {
        m_server.AddMapGame(&m_attendance);
        EnterBoth();
    }

    // The state values of the open-window packets (0x0AE2, kind 7) among
    // `packets`.
    static std::vector<uint32_t> WindowStates(const std::vector<DemoBytes>& packets) {
        std::vector<uint32_t> states;
        for (const DemoBytes& packet : DemoPacketsWith(packets, 0x0AE2)) {
            EXPECT_EQ(packet.size(), 7u);
            EXPECT_EQ(packet.at(2), 7);
            states.push_back(DemoPacketU32(packet, 3));
        }
        return states;
    }

    // The (result, days) of the attendance answers (0x0AF0) among `packets`.
    static std::vector<std::pair<uint32_t, uint32_t>> AttendanceAnswers(const std::vector<DemoBytes>& packets) {
        std::vector<std::pair<uint32_t, uint32_t>> answers;
        for (const DemoBytes& packet : DemoPacketsWith(packets, 0x0AF0)) {
            EXPECT_EQ(packet.size(), 10u);
            answers.emplace_back(DemoPacketU32(packet, 2), DemoPacketU32(packet, 6));
        }
        return answers;
    }

    bool Logged(const std::string& line) const { return std::find(m_log.begin(), m_log.end(), line) != m_log.end(); }

    uint32_t m_unixNow = kMorning;
    demo_server::DemoAttendanceGame m_attendance{m_server, m_items, demo_server::DemoAttendanceRewards(),
                                                 [this] { return m_unixNow; }, Logger()};
};

TEST_F(DemoAttendanceGameTest, TheMenuRequestOpensTheWindowWithTheAttendedDays) {
    EXPECT_EQ(WindowStates(Answers(m_alder, kOpenAttendanceWindow)), std::vector<uint32_t>{0});
    EXPECT_TRUE(WindowStates(Answers(m_alder, kOpenOtherWindow)).empty());

    Answers(m_alder, kAttendanceRequest);
    // Day 1 attended today: 1 x 10 + 1; tomorrow it is open again: 10.
    EXPECT_EQ(WindowStates(Answers(m_alder, kOpenAttendanceWindow)), std::vector<uint32_t>{11});
    m_unixNow += kDay;
    EXPECT_EQ(WindowStates(Answers(m_alder, kOpenAttendanceWindow)), std::vector<uint32_t>{10});
    // Corwin has attended nothing.
    EXPECT_EQ(WindowStates(Answers(m_corwin, kOpenAttendanceWindow)), std::vector<uint32_t>{0});
}

// Each day's request pays that day's reward of the sample script (day 1 a
// red tonic, day 2 two apples); a second request the same day is refused;
// after the fifth day every request is refused.
TEST_F(DemoAttendanceGameTest, EachDayPaysItsRewardOnceAndTheEventEndsAfterFiveDays) {
    const int32_t tonics = CountOf(kDemoAlderAccount, sample_world::kRedTonicId);
    const int32_t apples = CountOf(kDemoAlderAccount, sample_world::kAppleId);
    const std::vector<DemoBytes> first = Answers(m_alder, kAttendanceRequest);
    EXPECT_EQ(AttendanceAnswers(first), (std::vector<std::pair<uint32_t, uint32_t>>{{0, 1}}));
    EXPECT_FALSE(DemoPacketsWith(first, 0x0A37).empty());
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kRedTonicId), tonics + 1);
    EXPECT_TRUE(Logged("Alder attends day 1 and receives 1 x item 501"));

    EXPECT_EQ(AttendanceAnswers(Answers(m_alder, kAttendanceRequest)),
              (std::vector<std::pair<uint32_t, uint32_t>>{{1, 1}}));
    EXPECT_EQ(m_attendance.AttendedDays("Alder"), 1);

    m_unixNow += kDay;
    EXPECT_EQ(AttendanceAnswers(Answers(m_alder, kAttendanceRequest)),
              (std::vector<std::pair<uint32_t, uint32_t>>{{0, 2}}));
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kAppleId), apples + 2);

    for (uint32_t day = 3; day <= 5; ++day) {
        m_unixNow += kDay;
        EXPECT_EQ(AttendanceAnswers(Answers(m_alder, kAttendanceRequest)),
                  (std::vector<std::pair<uint32_t, uint32_t>>{{0, day}}));
    }
    m_unixNow += kDay;
    EXPECT_EQ(AttendanceAnswers(Answers(m_alder, kAttendanceRequest)),
              (std::vector<std::pair<uint32_t, uint32_t>>{{1, 5}}));
    EXPECT_EQ(m_attendance.AttendedDays("Alder"), 5);
    EXPECT_EQ(m_attendance.AttendedDays("Corwin"), 0);
}

}  // namespace
