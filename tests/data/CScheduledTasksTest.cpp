#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/CCaptchaUploadSchedule.h"
#include "data/CPlayerNameDictionary.h"
#include "data/CShowRankingScheduler.h"
#include "platform/ByteStream.h"
#include "script/MsgStr.h"
#include "support/FakeServerConnection.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "ui/UIWindowMgr.h"

namespace {

using Line = UIWindowMgr::PendingChatLine;

class ScheduledTasksTest : public ::testing::Test {
protected:
    ScheduledTasksTest() {
        m_server.emplace();
        g_windowMgr.TakePendingChatLines();
    }
    ~ScheduledTasksTest() override {
        g_windowMgr.TakePendingChatLines();
        CPlayerNameDictionary::DestroyInstance();
    }

    // What the server was sent.
    const std::vector<std::vector<uint8_t>>& Sent() { return m_server->SentPackets(); }
    // A fresh connection, with nothing sent yet.
    void Reconnect() {
        m_server.reset();
        m_server.emplace();
    }

    testkit::ManualClock m_clock;
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock}};
    std::optional<testkit::FakeServerConnection> m_server;
};

// ---- Captcha upload ----

std::vector<uint8_t> Image(size_t size) {
    std::vector<uint8_t> image(size);
    for (size_t i = 0; i < size; ++i) image[i] = static_cast<uint8_t>(i * 7 + 1);
    return image;
}

constexpr uint8_t kKey[4] = {0xDE, 0xAD, 0xBE, 0xEF};

TEST_F(ScheduledTasksTest, CaptchaIsSentInPiecesOfAtMost1024BytesOnePerRun) {
    struct Case {
        size_t imageSize;
        std::vector<size_t> pieces;
    };
    const std::vector<Case> cases = {
        {2500, {1024, 1024, 452}},
        {1024, {1024}},
        {1025, {1024, 1}},
        {1, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.imageSize);
        Reconnect();
        std::vector<uint8_t> image = Image(c.imageSize);
        CCaptchaUploadSchedule task(100, kKey, static_cast<int32_t>(image.size()), image.data());
        image.assign(image.size(), 0);  // the task keeps its own copy
        const std::vector<uint8_t> original = Image(c.imageSize);
        for (size_t run = 0; run < c.pieces.size(); ++run) {
            EXPECT_TRUE(task.m_alive);
            task.Run(200);
        }
        EXPECT_FALSE(task.m_alive);
        task.Run(200);
        ASSERT_EQ(Sent().size(), c.pieces.size());
        size_t offset = 0;
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            const std::vector<uint8_t>& packet = Sent()[i];
            platform::ByteReader reader(packet.data(), packet.size());
            EXPECT_EQ(reader.U16(), 0x0A54);
            EXPECT_EQ(reader.U16(), c.pieces[i] + 8);
            ASSERT_EQ(packet.size(), c.pieces[i] + 8);
            EXPECT_EQ(std::vector<uint8_t>(packet.begin() + 4, packet.begin() + 8),
                      std::vector<uint8_t>(std::begin(kKey), std::end(kKey)));
            EXPECT_EQ(std::vector<uint8_t>(packet.begin() + 8, packet.end()),
                      std::vector<uint8_t>(original.begin() + static_cast<std::ptrdiff_t>(offset),
                                           original.begin() + static_cast<std::ptrdiff_t>(offset + c.pieces[i])));
            offset += c.pieces[i];
        }
    }
}

TEST_F(ScheduledTasksTest, EmptyCaptchaSendsNothingAndEndsAtTheFirstRun) {
    const uint8_t byte = 1;
    for (const auto& [size, data] : std::vector<std::pair<int32_t, const uint8_t*>>{
             {0, &byte}, {-5, &byte}, {10, nullptr}}) {
        CCaptchaUploadSchedule task(100, kKey, size, data);
        EXPECT_EQ(task.GetTotalSize(), 0);
        task.Run(101);
        EXPECT_FALSE(task.m_alive);
    }
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ScheduledTasksTest, TasksRepeatEverySecondWithFreshIds) {
    CCaptchaUploadSchedule first(100, kKey, 0, nullptr);
    CShowRankingScheduler second(100, 1, CSchedule::kRepeating);
    EXPECT_EQ(first.m_interval, 1);
    EXPECT_EQ(first.m_kind, CSchedule::kRepeating);
    EXPECT_EQ(first.m_startTime, 100);
    EXPECT_GT(second.m_id, first.m_id);
}

// ---- Ranking ----

std::vector<uint8_t> RankingPacket(int16_t kind, const std::vector<uint32_t>& ids, const std::vector<int32_t>& points,
                                   int32_t ownPoints) {
    platform::ByteWriter writer;
    writer.U16(0x0AF6);
    writer.U16(static_cast<uint16_t>(kind));
    for (size_t i = 0; i < 10; ++i) writer.U32(i < ids.size() ? ids[i] : 0);
    for (size_t i = 0; i < 10; ++i) writer.U32(static_cast<uint32_t>(i < points.size() ? points[i] : 0));
    writer.U32(static_cast<uint32_t>(ownPoints));
    return writer.Bytes();
}

std::vector<std::string> Texts(const std::vector<Line>& lines) {
    std::vector<std::string> texts;
    for (const Line& line : lines) texts.push_back(line.text);
    return texts;
}

TEST_F(ScheduledTasksTest, RankingWithKnownNamesPrintsAtOnceInTheKindsColours) {
    CPlayerNameDictionary::CreateInstance();
    CPlayerNameDictionary::GetInstance()->SetName(11, "Alice");
    CPlayerNameDictionary::GetInstance()->SetName(12, "<NAMELESS>x");
    CShowRankingScheduler task(100, 1, CSchedule::kRepeating);
    task.m_timeout = 3;
    const std::vector<uint8_t> packet = RankingPacket(1, {11, 12}, {12345, -7}, 42);
    task.SetPacket(packet.data(), packet.size());
    task.Run(100);
    EXPECT_FALSE(task.m_alive);
    const std::vector<Line> lines = g_windowMgr.TakePendingChatLines();
    const std::string unknown = MsgStr(581);
    std::vector<std::string> expected = {"=========== ALCHEMIST RANK =============",
                                         "[  1 ] Alice  :  12345 POINT", "[  2 ] " + unknown + "  :    -7 POINT"};
    for (int rank = 3; rank <= 9; ++rank) expected.push_back("[  " + std::to_string(rank) + " ] " + unknown + "  :     0 POINT");
    expected.push_back("[ 10 ] " + unknown + "  :     0 POINT");
    expected.push_back("===========================================");
    expected.push_back("MY POINT    :    42 POINT ");
    expected.push_back("===========================================");
    EXPECT_EQ(Texts(lines), expected);
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0].colour, 0x9BCD9Bu);
    EXPECT_EQ(lines[1].colour, 0xCDFFCDu);
    EXPECT_EQ(lines[11].colour, 0x9BCD9Bu);
    EXPECT_EQ(lines[12].colour, 0xCDFFCDu);
}

TEST_F(ScheduledTasksTest, RankingTitlesAndColoursByKind) {
    struct Case {
        int16_t kind;
        std::string title;
        uint32_t titleColour;
        uint32_t lineColour;
    };
    const std::vector<Case> cases = {
        {0, "========== BLACKSMITH RANK ============", 0x9B9B9B, 0xCDCDCD},
        {2, "============ TAEKWON RANK =============", 0xCD9B9B, 0xFFCDCD},
        {3, "=========== KILLER RANK ==============", 0x9B9B9B, 0xCDCDCD},
        // Colour 0, which the chat shows in white.
        {7, "===========================================", 0xFFFFFF, 0xFFFFFF},
        {-1, "===========================================", 0xFFFFFF, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        CShowRankingScheduler task(100, 1, CSchedule::kRepeating);
        task.m_timeout = 3;
        const std::vector<uint8_t> packet = RankingPacket(c.kind, {}, {}, 0);
        task.SetPacket(packet.data(), packet.size());
        task.Run(100);  // all ids 0: printed at once
        const std::vector<Line> lines = g_windowMgr.TakePendingChatLines();
        ASSERT_EQ(lines.size(), 14u) << c.kind;
        EXPECT_EQ(lines[0].text, c.title);
        EXPECT_EQ(lines[0].colour, c.titleColour);
        EXPECT_EQ(lines[1].text, "[  1 ] " + std::string(MsgStr(581)) + "  :     0 POINT");
        EXPECT_EQ(lines[1].colour, c.lineColour);
    }
}

TEST_F(ScheduledTasksTest, RankingWaitsForMissingNamesUntilTheTimeout) {
    // Without a name dictionary no name is known yet.
    CShowRankingScheduler task(100, 1, CSchedule::kRepeating);
    task.m_timeout = 3;
    const std::vector<uint8_t> packet = RankingPacket(0, {0, 5}, {}, 0);
    task.SetPacket(packet.data(), packet.size());
    for (const int64_t now : {100, 101, 102}) {
        task.Run(now);
        EXPECT_TRUE(task.m_alive);
        const std::vector<Line> lines = g_windowMgr.TakePendingChatLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, MsgStr(3481));
        EXPECT_EQ(lines[0].colour, 0xFFFFu);
    }
    task.Run(103);
    EXPECT_FALSE(task.m_alive);
    EXPECT_EQ(g_windowMgr.TakePendingChatLines().size(), 14u);
}

TEST_F(ScheduledTasksTest, RankingWaitsUntilTheDictionaryHoldsTheNames) {
    // The dictionary answers a placeholder for a name it is still asking for:
    // that is not a known name.
    CPlayerNameDictionary::CreateInstance();
    CShowRankingScheduler task(100, 1, CSchedule::kRepeating);
    task.m_timeout = 50;
    const std::vector<uint8_t> packet = RankingPacket(0, {0, 5}, {}, 0);
    task.SetPacket(packet.data(), packet.size());
    task.Run(100);
    EXPECT_TRUE(task.m_alive);
    EXPECT_EQ(g_windowMgr.TakePendingChatLines().size(), 1u);
    CPlayerNameDictionary::GetInstance()->SetName(5, "Alice");
    task.Run(101);
    EXPECT_FALSE(task.m_alive);
    const std::vector<Line> lines = g_windowMgr.TakePendingChatLines();
    ASSERT_GT(lines.size(), 2u);
    EXPECT_NE(lines[2].text.find("Alice"), std::string::npos);
}

TEST_F(ScheduledTasksTest, RankingWithoutPacketOrTimeoutEndsSilently) {
    CShowRankingScheduler noPacket(100, 1, CSchedule::kRepeating);
    noPacket.m_timeout = 3;
    noPacket.Run(200);
    CShowRankingScheduler noTimeout(100, 1, CSchedule::kRepeating);
    const std::vector<uint8_t> packet = RankingPacket(0, {}, {}, 0);
    noTimeout.SetPacket(packet.data(), packet.size());
    noTimeout.Run(200);
    EXPECT_FALSE(noPacket.m_alive);
    EXPECT_FALSE(noTimeout.m_alive);
    EXPECT_TRUE(g_windowMgr.TakePendingChatLines().empty());
}

}  // namespace
