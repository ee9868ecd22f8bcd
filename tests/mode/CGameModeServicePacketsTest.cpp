#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ChatLineWnd.h"
#include "PacketHandlerTestSupport.h"
#include "app/CClientState.h"
#include "app/CompanionRecords.h"
#include "data/GuildStorageLog.h"
#include "framework/CTimeScheduler.h"
#include "mode/CGameMode.h"
#include "platform/PosixFileSystem.h"
#include "script/MsgStr.h"
#include "support/DiskFiles.h"
#include "support/FakeServerConnection.h"
#include "support/FakeTextRasterizer.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "support/TestPacketWriter.h"
#include "ui/ScreenFixture.h"
#include "ui/UIWindowMgr.h"

namespace servicepacketstest {

using Bytes = std::vector<uint8_t>;
using W = testkit::TestPacketWriter;
using Lines = std::vector<std::string>;

constexpr int32_t kBankWnd = 275;
constexpr int32_t kStorageLogWnd = 253;
constexpr int32_t kConvertShopWnd = 160;
constexpr int32_t kConvertSellWnd = 161;

std::string ServiceMessageTable() {
    std::string table;
    for (int32_t id = 0; id < kMsgStringCount; ++id) table += "M" + std::to_string(id) + "#\r\n";
    return table;
}

std::string Red(int32_t messageId) { return "M" + std::to_string(messageId) + "|ff"; }

W& Int64(W& w, int64_t value) {
    const auto bits = static_cast<uint64_t>(value);
    return w.U32(static_cast<uint32_t>(bits)).U32(static_cast<uint32_t>(bits >> 32));
}

Bytes BankInfo(int64_t balance, uint16_t result) {
    W w(0x09A6);
    Int64(w, balance).U16(result);
    return w.Bytes();
}

Bytes BankResult(uint16_t id, uint16_t result, int64_t balance, int32_t money) {
    W w(id);
    w.U16(result);
    Int64(w, balance).U32(static_cast<uint32_t>(money));
    return w.Bytes();
}

struct LogLine {
    uint32_t itemId;
    uint32_t count;
    uint8_t kind;
    std::string first;
    std::string second;
    uint8_t last;
};

Bytes StorageLog(uint16_t result, int16_t count, const std::vector<LogLine>& lines) {
    W w(0x09DA);
    w.Var().U16(result).U16(static_cast<uint16_t>(count));
    for (const LogLine& line : lines) {
        w.U32(9).U32(line.itemId).U32(line.count).U8(line.kind).U32(0).Zeros(8).U8(1).U16(0);
        w.U32(0).U32(0).U32(0).U32(0);
        w.Field(line.first, 24).Field(line.second, 24).U8(line.last);
    }
    return w.Bytes();
}

// A game mode on a fake map-server connection with a recording chat window,
// the time scheduler and a client folder of message texts.
class ServicePacketsTest : public ::testing::Test {
protected:
    ServicePacketsTest() {
        g_windowMgr.RemoveAllWindows();
        testkit::WriteDiskFile(m_client.File("data/msgStringTable.txt"), ServiceMessageTable());
        LoadMsgStringTable();
        m_chat = new modetest::ChatLineWnd();
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, m_chat);
        g_windowMgr.AddWindow(m_chat);
        EXPECT_TRUE(CTimeScheduler::CreateInstance());
        g_guildStorageLog.Clear();
        g_bankBalance = 0;
    }
    ~ServicePacketsTest() override {
        CTimeScheduler::DestroyInstance();
        g_windowMgr.RemoveAllWindows();
        g_guildStorageLog.Clear();
        g_bankBalance = 0;
        CClientState& state = GetClientState();
        state.m_money = 0;
        state.m_itemList.clear();
        state.m_extraEquipIndex = 0;
        state.ClearShopItemLists();
        state.m_rankingScheduleId = 0;
        testkit::WriteDiskFile(m_client.File("data/msgStringTable.txt"), "");
        LoadMsgStringTable();
    }

    void Handle(const Bytes& packet) {
        packethandlertest::CallPacketHandler(m_mode, packet, static_cast<int32_t>(packet.size()));
    }
    // The chat lines since the last call that hold message-table texts (the
    // table here gives "M<id>"); a missing picture of an opened window may
    // also be reported there, depending on the earlier tests.
    Lines TakeLines() {
        Lines notices;
        for (const std::string& line : std::exchange(m_chat->lines, {})) {
            if (line.size() > 1 && line[0] == 'M' && std::isdigit(static_cast<unsigned char>(line[1])))
                notices.push_back(line);
        }
        return notices;
    }
    static bool IsOpen(int32_t windowId) { return g_windowMgr.IsWindowOpen(windowId); }

    testkit::ScreenFixture m_screen{800, 600};
    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::ManualClock m_clock{10'000'000, 50'000, 1'700'000'000};
    testkit::FakeTextRasterizer m_text;
    testkit::ScopedServices m_services{platform::Services{
        .clock = &m_clock, .files = &m_files, .text = &m_text, .codePage = platform::GetServices().codePage}};
    testkit::FakeServerConnection m_server;
    CGameMode m_mode;
    modetest::ChatLineWnd* m_chat = nullptr;  // owned by the window manager
};

// Short packets and a storage log whose length word lies change nothing.
TEST_F(ServicePacketsTest, ShortAndLyingPacketsAreDropped) {
    Bytes lying = StorageLog(1, 1, {{501, 1, 1, "a", "b", 0}});
    lying[2] = static_cast<uint8_t>(lying.size() + 1);
    Bytes shortInfo = BankInfo(5, 0);
    shortInfo.pop_back();
    Bytes shortDeposit = BankResult(0x09A8, 0, 5, 5);
    shortDeposit.pop_back();
    for (const Bytes& packet : {lying, shortInfo, shortDeposit, Bytes{0xC1, 0x09, 1, 0, 0, 0, 3, 0, 4}}) {
        const int32_t before = m_mode.GetDroppedPacketCount();
        Handle(packet);
        EXPECT_EQ(m_mode.GetDroppedPacketCount(), before + 1);
    }
    EXPECT_EQ(g_bankBalance, 0);
    EXPECT_TRUE(g_guildStorageLog.m_all.empty());
    EXPECT_TRUE(m_mode.m_idMarkers.empty());
    EXPECT_FALSE(IsOpen(kBankWnd));
}

// The balance is 64-bit, its low half first; a second answer while the
// window is open closes it and still keeps the new balance.
TEST_F(ServicePacketsTest, TheBankInformationStoresTheBalanceAndOpensOrClosesTheWindow) {
    const int64_t large = 5'000'000'123LL;
    Handle(BankInfo(large, 0));
    EXPECT_EQ(g_bankBalance, large);
    EXPECT_TRUE(IsOpen(kBankWnd));
    Handle(BankInfo(7, 0));
    EXPECT_EQ(g_bankBalance, 7);
    EXPECT_FALSE(IsOpen(kBankWnd));
    EXPECT_EQ(TakeLines(), Lines{});

    Handle(BankInfo(99, 2));
    Handle(BankInfo(99, 5));
    EXPECT_EQ(TakeLines(), (Lines{Red(3031), Red(2454)}));
    EXPECT_EQ(g_bankBalance, 7);
    EXPECT_FALSE(IsOpen(kBankWnd));
}

TEST_F(ServicePacketsTest, DepositAndWithdrawalAnswersKeepTheSumsOrTellTheirRefusal) {
    struct Case {
        uint16_t id;
        uint16_t result;
        Lines lines;
    };
    const Case refusals[] = {
        {0x09A8, 1, {Red(2454)}}, {0x09A8, 2, {Red(2456)}}, {0x09A8, 3, {Red(2465)}},
        {0x09A8, 4, {Red(2489)}}, {0x09A8, 9, {Red(2454)}}, {0x09AA, 1, {Red(2455)}},
        {0x09AA, 2, {Red(2454)}}, {0x09AA, 3, {Red(2489)}}, {0x09AA, 4, {Red(2454)}},
    };
    GetClientState().m_money = 300;
    for (const Case& c : refusals) {
        SCOPED_TRACE(std::to_string(c.id) + " result " + std::to_string(c.result));
        Handle(BankResult(c.id, c.result, 1'000, 5));
        EXPECT_EQ(TakeLines(), c.lines);
        EXPECT_EQ(g_bankBalance, 0);
        EXPECT_EQ(GetClientState().m_money, 300);
    }
    Handle(BankResult(0x09A8, 0, 4'294'967'296LL + 50, 250));
    EXPECT_EQ(g_bankBalance, 4'294'967'346LL);
    EXPECT_EQ(GetClientState().m_money, 250);
    Handle(BankResult(0x09AA, 0, 46, 2'000'000'000));
    EXPECT_EQ(g_bankBalance, 46);
    EXPECT_EQ(GetClientState().m_money, 2'000'000'000);
    EXPECT_TRUE(TakeLines().empty());
}

// A first page adds its lines; the last one adds its own, sorts every line
// by the second text, greatest first, fills the kind lists and opens the
// window. Only whole entries are read, never more than the count says.
TEST_F(ServicePacketsTest, TheStorageLogCollectsItsPagesAndSortsThemByTheSecondText) {
    Handle(StorageLog(0, 2, {{501, 3, 1, "Alder", "2026-12-01", 0}, {502, 1, 2, "Corwin", "2026-12-09", 1}}));
    EXPECT_EQ(g_guildStorageLog.m_all.size(), 2u);
    EXPECT_TRUE(g_guildStorageLog.m_putIn.empty());
    EXPECT_FALSE(IsOpen(kStorageLogWnd));

    // The count says 5 but the packet holds two whole entries and a piece.
    Bytes last = StorageLog(1, 5, {{503, 7, 1, "Bryn", "2026-12-05", 0}, {504, 2, 0, "Dara", "2026-12-09", 0}});
    last.insert(last.end(), 40, 0);
    last[2] = static_cast<uint8_t>(last.size());
    last[3] = static_cast<uint8_t>(last.size() >> 8);
    Handle(last);

    std::vector<std::string> order;
    for (const GuildStorageLogEntry& entry : g_guildStorageLog.m_all) order.push_back(entry.firstText);
    // Equal second texts keep the order they came in.
    EXPECT_EQ(order, (std::vector<std::string>{"Corwin", "Dara", "Bryn", "Alder"}));
    ASSERT_EQ(g_guildStorageLog.m_putIn.size(), 2u);
    EXPECT_EQ(g_guildStorageLog.m_putIn[0].firstText, "Bryn");
    EXPECT_EQ(g_guildStorageLog.m_putIn[0].number, 7);
    EXPECT_EQ(g_guildStorageLog.m_putIn[1].firstText, "Alder");
    ASSERT_EQ(g_guildStorageLog.m_other.size(), 2u);
    EXPECT_EQ(g_guildStorageLog.m_other[0].highlight, 1);
    EXPECT_TRUE(IsOpen(kStorageLogWnd));

    // A repeated last page sorts again but lists no line twice in a kind list.
    Handle(StorageLog(1, 0, {}));
    EXPECT_EQ(g_guildStorageLog.m_putIn.size() + g_guildStorageLog.m_other.size(), g_guildStorageLog.m_all.size());
}

TEST_F(ServicePacketsTest, StorageLogRefusalsTellTheirTextAndEmptyTheLists) {
    const std::pair<uint16_t, int32_t> refusals[] = {{2, 2543}, {3, 1816}, {9, 1816}};
    for (const auto& [result, message] : refusals) {
        Handle(StorageLog(0, 1, {{501, 1, 1, "a", "b", 0}}));
        ASSERT_FALSE(g_guildStorageLog.m_all.empty());
        Handle(StorageLog(result, 0, {}));
        EXPECT_EQ(TakeLines(), Lines{Red(message)});
        EXPECT_TRUE(g_guildStorageLog.m_all.empty());
    }
}

// Kind 1 offers the held items 994 to 997, kind 2 the items 990 to 993,
// any other kind every item; never index 0 nor the extra equipment slot's item.
TEST_F(ServicePacketsTest, TheConversionListOffersTheHeldItemsItsKindTakes) {
    CClientState& state = GetClientState();
    const std::pair<int32_t, int32_t> held[] = {{0, 995}, {2, 994}, {3, 997}, {4, 998}, {5, 990}, {6, 996}};
    for (const auto& [index, itemId] : held) {
        ITEM_RECORD item(0);
        item.m_index = index;
        item.SetItemId(itemId);
        item.m_count = 1;
        item.m_identified = 1;
        state.m_itemList.push_back(item);
    }
    state.m_extraEquipIndex = 6;
    struct Case {
        uint32_t kind;
        std::vector<int32_t> indexes;
    };
    const Case cases[] = {{1, {2, 3}}, {2, {5}}, {7, {2, 3, 4, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Handle(W(0x07E3).U32(c.kind).Bytes());
        std::vector<int32_t> offered;
        for (int32_t n = 0; n < state.GetShopItemListSize(); ++n)
            offered.push_back(state.GetShopItemByOrder(n).m_index);
        EXPECT_EQ(offered, c.indexes);
        EXPECT_TRUE(IsOpen(kConvertShopWnd));
        EXPECT_TRUE(IsOpen(kConvertSellWnd));
    }
}

TEST_F(ServicePacketsTest, AMarkerSetsItsCountdownAndValuesAndASecondOneReplacesThem) {
    Handle(W(0x09C1).U32(110001).U16(3).U16(0xFFFC).Bytes());
    ASSERT_EQ(m_mode.m_idMarkers.count(110001), 1u);
    EXPECT_EQ(m_mode.m_idMarkers[110001].countdown, 120);
    EXPECT_EQ(m_mode.m_idMarkers[110001].first, 3);
    EXPECT_EQ(m_mode.m_idMarkers[110001].second, -4);
    m_mode.m_idMarkers[110001].countdown = 5;
    Handle(W(0x09C1).U32(110001).U16(8).U16(9).Bytes());
    EXPECT_EQ(m_mode.m_idMarkers.size(), 1u);
    EXPECT_EQ(m_mode.m_idMarkers[110001].countdown, 120);
    EXPECT_EQ(m_mode.m_idMarkers[110001].first, 8);
}

Bytes Ranking(int16_t kind, uint32_t firstId) {
    W w(0x0AF6);
    w.U16(static_cast<uint16_t>(kind)).U32(firstId).Zeros(9 * 4).U32(40).Zeros(9 * 4).U32(12);
    return w.Bytes();
}

// A ranking whose names are all known prints at once; one that waits for a
// name says so, and a second ranking while it waits changes nothing.
TEST_F(ServicePacketsTest, ARankingPrintsOnceItsNamesAreKnownAndASecondOneWaitsItsTurn) {
    Handle(Ranking(0, 0));
    ASSERT_FALSE(m_chat->lines.empty());
    EXPECT_EQ(m_chat->lines.front(), "========== BLACKSMITH RANK ============|9b9b9b");
    CTimeScheduler::GetInstance()->Run();
    EXPECT_EQ(CTimeScheduler::GetInstance()->GetScheduleCount(), 0u);

    m_chat->lines.clear();
    Handle(Ranking(1, 150001));
    EXPECT_EQ(TakeLines(), Lines{"M3481|ffff"});
    ASSERT_EQ(CTimeScheduler::GetInstance()->GetScheduleCount(), 1u);
    Handle(Ranking(2, 150002));
    EXPECT_TRUE(TakeLines().empty());
    EXPECT_EQ(CTimeScheduler::GetInstance()->GetScheduleCount(), 1u);

    // Stopped, the next ranking starts afresh.
    GetClientState().StartRankingDisplay(0, nullptr, 0);
    CTimeScheduler::GetInstance()->Run();
    EXPECT_EQ(CTimeScheduler::GetInstance()->GetScheduleCount(), 0u);
    m_chat->lines.clear();
    Handle(Ranking(0, 0));
    EXPECT_FALSE(m_chat->lines.empty());
}

}  // namespace servicepacketstest
