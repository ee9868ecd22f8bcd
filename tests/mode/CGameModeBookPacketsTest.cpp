/*
 * Feeds raw packets to a game mode through a fake server peer and checks what the player would
 * see: chat lines, the top notice balloon and the book window. The fixture loads a message table
 * with known formats, so expected texts can be written out in full. A test builds its packet with
 * Pkt, Billing or Star, hands it to Deliver, and then reads m_lines, BalloonLines or the recording
 * window. Expected dates and times rest on the fixed clock and on UTC.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "QuestPacketHarness.h"
#include "app/CClientState.h"
#include "data/ItemDesc.h"
#include "mode/CGameMode.h"
#include "script/MsgStr.h"
#include "support/DiskFiles.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UITransBalloonText.h"

namespace bookpacketstest {

using questpackettest::Bytes;
using questpackettest::Pkt;
using Lines = std::vector<std::string>;

// The book window's open message (94: id text, button, value) as
// "id:button:value".
class BookOpenWnd : public UIWindow {
public:
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t /*a4*/) override {
        // The text arrives as a pointer in an integer argument and is copied into the entry at
        // once. Other messages are ignored, so the list holds nothing but opens.
        if (message == 94)
            opened.push_back(std::string(reinterpret_cast<const char*>(a1)) + ":" + std::to_string(a2) + ":" +
                             std::to_string(a3));
        return 0;
    }
    std::vector<std::string> opened;
};

// Message i reads "M<i>", apart from the formats these packets fill and
// the `replaced` texts.
std::string BookMessageTable(const std::map<int32_t, std::string>& replaced = {}) {
    // The conversions must match the number and type of the values the handlers fill in. The
    // near-identical texts differ by a digit, so a result shows which message id was picked.
    std::map<int32_t, std::string> formats = {
        {1124, "%d days left"},   {1125, "%d:%d:%d left"}, {1271, "Got %d, %d and %d"},
        {837, "%s likes %s"},     {838, "%s likes2 %s"},   {839, "%s likes3 %s"},
        {840, "%s liked %s"},     {841, "%s liked2 %s"},   {842, "%s liked3 %s"},
        {843, "%s hates %s"},     {844, "%s hates2 %s"},   {845, "%s hates3 %s"},
        {846, "%s hated %s"},     {847, "%s hated2 %s"},   {848, "%s hated3 %s"},
        {927, "%s took slot %d"}, {1190, "Named %s"},      {1265, "Item %s"},
    };
    for (const auto& [id, text] : replaced) formats[id] = text;
    std::string table;
    // The table holds no ids: an entry's position is its id, so leaving one out would shift the
    // entries after it.
    for (int32_t id = 0; id < kMsgStringCount; ++id) {
        const auto format = formats.find(id);
        table += (format != formats.end() ? format->second : "M" + std::to_string(id)) + "#\r\n";
    }
    return table;
}

// The quest packets' game mode (local time in UTC, the clock at
// 1,700,000,000 seconds: 14 November 2023, 22:13:20) with the formats above;
// the player is "Me".
class BookPacketsTest : public questpackettest::QuestPacketFixture {
protected:
    // Must equal the fixture's clock, because the payment tests place end times before and after
    // it.
    static constexpr int32_t kNow = 1'700'000'000;

    // The file has to be written before the load that reads it.
    BookPacketsTest() {
        testkit::WriteDiskFile(m_client.File("data/msgStringTable.txt"), BookMessageTable());
        LoadMsgStringTable();
        GetClientState().m_charName = "Me";
    }
    // The client state is shared by the whole process, so the name and service type would
    // otherwise leak into later tests.
    ~BookPacketsTest() override {
        GetClientState().m_charName.clear();
        GetClientState().m_serviceType = 0;
    }

    // Handlers run inside DispatchPackets, so their effects can be checked as soon as this
    // returns.
    void Deliver(const Bytes& packet) {
        m_server.Peer().Deliver(packet);
        m_mode.DispatchPackets();
    }

    static Bytes Billing(uint32_t kind, int32_t endTime, int32_t remaining) {
        return Pkt(0x01C1)
            .U32(kind)
            .U32(static_cast<uint32_t>(endTime))
            .U32(static_cast<uint32_t>(remaining))
            .Bytes();
    }
    // The meaning of `value` depends on the type: the cases below use it as a job number, an item
    // id and a target's HP.
    static Bytes Star(const std::string& name, uint32_t value, uint8_t slot, uint8_t type) {
        return Pkt(0x020E).Field(name, 24).U32(value).U8(slot).U8(type).Bytes();
    }

    // Without a balloon the placeholder makes a comparison fail with readable text instead of
    // reading through null.
    std::vector<std::string> BalloonLines() const {
        const UITransBalloonText* balloon = m_mode.GetNoticeBalloon();
        return balloon != nullptr ? balloon->m_lines : std::vector<std::string>{"(no balloon)"};
    }
};

// ---- The book ----

TEST_F(BookPacketsTest, ABookWithItsFileOpensInTheBookWindow) {
    testkit::WriteDiskFile(m_client.File("data/book/1001.txt"), "Page one\r\n");
    auto* book = new BookOpenWnd();
    g_windowMgr.RegisterWindow(106, book);
    g_windowMgr.AddWindow(book);
    Deliver(Pkt(0x0294).U32(1001).U32(4).Bytes());
    // 1001 and 4 come from the packet, while the button value 272 is added by the handler.
    EXPECT_EQ(book->opened, std::vector<std::string>{"1001:272:4"});
    EXPECT_TRUE(m_lines.empty());
}

TEST_F(BookPacketsTest, AMissingBookIsARedLineAndOpensNoWindow) {
    Deliver(Pkt(0x0294).U32(1002).U32(4).Bytes());
    EXPECT_EQ(m_lines, Lines{"책이 없습니다|ff|0"});
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(106));
}

// ---- The payment plan ----

TEST_F(BookPacketsTest, ThePaymentPlanLineFollowsTheKindTheEndTimeAndTheRemainingSeconds) {
    const int32_t later = kNow + 3 * 86400;  // 17 November 2023, 22:13:20
    const int32_t earlier = kNow - 10;
    // From 0x8000 up the low bits add parts to the line: 0x01 the premium plan, 0x08 Death Down,
    // 0x10 Advanced Package, 0x20 the silver room. 0x80E7 sets three room bits and two bonus bits
    // together. 0x8100 fits none of these and reads as a failed request.
    const struct {
        uint32_t kind;
        // Kind 100 picks its text by which times count: an end time after now and remaining
        // seconds give the mixed plan, one of them alone its own plan, and neither an empty line.
        int32_t endTime;
        // Split into hours, minutes and seconds: 3723 = 1 x 3600 + 2 x 60 + 3.
        int32_t remaining;
        std::string line;
    } cases[] = {
        {0x8021, later, 3723,
         "(PC방-실버) 프리미엄 정액 요금제 (종료일시 : 2023/11/17 , 남은시간 : 1 시간 2 분 3 초)"},
        {0x8020, later, 3723, "(PC방-실버) "},
        {0x8011, later, 3723, "프리미엄 정액 요금제 + Advanced Package"},
        {0x80E7, later, 0,
         "(PC방-실버) (PC방-골드) (PC방-스페셜) 프리미엄 정액 요금제 + Exp UP + Item UP (종료일시 : "
         "2023/11/17 )"},
        {0x8009, earlier, 7200, "프리미엄 정액 요금제 + Death Down (남은시간 : 2 시간 0 분 0 초)"},
        {0x8001, earlier, 0, "프리미엄 정액 요금제"},
        {100, later, 3723,
         "귀하는 혼합요금제 사용자 입니다. (종료일시 : 2023/11/17 , 남은시간 : 1 시간 2 분 3 초)"},
        {100, later, 0,
         "귀하는 정액요금제 사용자 입니다. (종료일시 : 2023 년 11 월 17 일 22 시 13 분 20 초)"},
        {100, earlier, 61, "귀하는 정량요금제 사용자 입니다. (남은시간 : 0 시간 1 분 1 초)"},
        {100, earlier, 0, ""},
        {1000, later, 5, "PC방의 요금제 정보는 요청할 수 없습니다."},
        {7, later, 5, "과금정보 요청에 실패 했습니다."},
        {0x8100, later, 5, "과금정보 요청에 실패 했습니다."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        m_lines.clear();
        Deliver(Billing(c.kind, c.endTime, c.remaining));
        EXPECT_EQ(m_lines, Lines{c.line + "|ffffff|0"});
    }
}

TEST_F(BookPacketsTest, ServiceTypeThreeTellsThePlanWithItsMessages) {
    GetClientState().m_serviceType = 3;
    // Here the second number is a span, not a date, and days round up: 432,001 seconds is one
    // second over 5 days and gives 6.
    Deliver(Billing(1, 5 * 86400 + 1, 0));
    Deliver(Billing(2, 0, 3723));
    Deliver(Billing(100, kNow + 86400, 3723));
    EXPECT_EQ(m_lines, (Lines{"6 days left|ffffff|0", "1:2:3 left|ffffff|0", "|ffffff|0"}));
}

// ---- The notice balloon ----

TEST_F(BookPacketsTest, TheNumbersNoticeFillsTheTopBalloonAndOnServiceTypeZeroTheChat) {
    Deliver(Pkt(0x027B).U32(1).U32(20).U32(300).Bytes());
    const UITransBalloonText* balloon = m_mode.GetNoticeBalloon();
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->m_lines, std::vector<std::string>{"Got 1, 20 and 300"});
    EXPECT_EQ(balloon->m_textColor, 0x62B0FFu);
    EXPECT_EQ(balloon->m_shadowColor, 0u);
    // Centred on the middle of an 800-pixel screen, 51 pixels from the top.
    EXPECT_EQ(balloon->m_x, 400 - balloon->m_width / 2);
    EXPECT_EQ(balloon->m_y, 51);
    EXPECT_EQ(m_lines, Lines{"Got 1, 20 and 300|62b0ff|0"});

    // Service type 12 shows message 1125 as it stands.
    testkit::WriteDiskFile(m_client.File("data/msgStringTable.txt"), BookMessageTable({{1125, "Time is up"}}));
    LoadMsgStringTable();
    m_lines.clear();
    GetClientState().m_serviceType = 12;
    Deliver(Pkt(0x027B).U32(1).U32(20).U32(300).Bytes());
    EXPECT_EQ(BalloonLines(), std::vector<std::string>{"Time is up"});
    EXPECT_TRUE(m_lines.empty());
}

TEST_F(BookPacketsTest, StarPlaceNoticesSetTheirTextsInTheTopBalloon) {
    GetItemDescForUpdate(501).identifiedDisplayName = "Red Potion";
    // The cases share one balloon and must stay in this order: the two "keeps the text" rows
    // expect the text of the row before them.
    const struct {
        const char* name;
        Bytes packet;
        // The slot is added to the first message of its group: a feel in slot 1 takes 837 + 1 =
        // 838, a finished hate in slot 2 takes 846 + 2 = 848.
        std::string text;
    } cases[] = {
        {"feel, slot 1", Star("Sun", 0, 1, 0), "Me likes2 Sun"},
        {"feel done, slot 0", Star("Sun", 0, 0, 1), "Me liked Sun"},
        {"feel, slot 3 keeps the text", Star("Sun", 0, 3, 0), "Me liked Sun"},
        {"hate without a name takes the job name", Star("", 2, 0, 10), "Me hates Mage"},
        {"hate done, slot 2", Star("Moon", 2, 2, 11), "Me hated3 Moon"},
        {"slot used", Star("Sun", 0, 2, 20), "Sun took slot 2"},
        {"named", Star("Star", 0, 0, 21), "Named Star"},
        {"item", Star("", 501, 0, 22), "Item Red Potion"},
        {"fixed", Star("", 0, 0, 30), "M1033"},
        {"target hp", Star("", 1234, 0, 40), "Target HP : 1234"},
        {"another type keeps the text", Star("Sun", 0, 0, 99), "Target HP : 1234"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Deliver(c.packet);
        EXPECT_EQ(BalloonLines(), std::vector<std::string>{c.text});
        const UITransBalloonText* balloon = m_mode.GetNoticeBalloon();
        ASSERT_NE(balloon, nullptr);
        EXPECT_EQ(balloon->m_textColor, 0xFFC8C8u);
        EXPECT_EQ(balloon->m_fontHeight, 14);
        EXPECT_EQ(balloon->m_y, 51);
    }
    // None of these packets, known type or not, may write to the chat.
    EXPECT_TRUE(m_lines.empty());
}

}  // namespace bookpacketstest
