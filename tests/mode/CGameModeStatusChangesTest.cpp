/*
 * Builds status packets byte by byte, hands them to the game mode and checks what comes out: chat
 * lines, the player's status list, overlay timers, skill cooldowns, client flags and the messages
 * sent to actors in view. Tests without the fixture read the four status tables directly, first by
 * counts and samples, then type by type against an expected-rows file. The fixture tests send a
 * packet through Dispatch, which looks up the handler by packet id, and then read the chat probe,
 * the actor probes and the shared client state. That state is process-wide, so SetUp clears the
 * status list and TearDown resets the rest. The last test takes the longer path, from a fake
 * socket through the connection to the same handlers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ActorPacketHarness.h"
#include "actor/CPlayer.h"
#include "data/CCooltimerMgr.h"
#include "mode/PacketDispatchTable.h"
#include "mode/StatusChangeTables.h"
#include "net/CMorConnection.h"
#include "script/MsgStr.h"
#include "support/ExpectedRows.h"
#include "support/FakeSocket.h"
#include "support/PlayerStatuses.h"
#include "ui/UIWindow.h"
#include "ui/windows/chat/UINewChatWnd.h"

namespace {

using actorpackettest::ActorPacketFixture;
using actorpackettest::ActorProbe;
using actorpackettest::PacketBytes;

constexpr int32_t kStatusMemberId = 5100;
// Also the base for a second id: the party test enters 5200 as an offline member and uses 5200 + 1
// for an actor who is in no party at all.
constexpr int32_t kStatusStrangerId = 5200;
// Colours hold red in the lowest byte and blue in the highest, so 0xFFFF00 is blue plus green,
// which is cyan, and 0x0000FF is red.
constexpr uint32_t kStatusCyan = 0xFFFF00;
constexpr uint32_t kStatusRed = 0x0000FF;

// One line the chat window was given.
struct StatusChatLine {
    std::string text;
    uint32_t colour = 0;
    // 7 for a line about the player's own status and 9 for one about a party member, as the tests
    // below expect.
    int32_t kind = 0;
    // Lets EXPECT_EQ compare whole vectors of lines, so text, colour, kind and order are all
    // checked at once.
    bool operator==(const StatusChatLine&) const = default;
};

// gtest prints a failed comparison through this operator; without it the lines would show up as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const StatusChatLine& line) {
    // The stream goes back to decimal after the colour, because std::hex sticks and would
    // otherwise change the kind and whatever is printed later.
    return out << '"' << line.text << "\" colour " << std::hex << line.colour << std::dec << " kind "
               << line.kind;
}

// Stands as the chat window and keeps the lines it is given.
class StatusChatProbe : public UIWindow {
public:
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t /*a4*/) override {
        // Other window messages are ignored, so the list holds added chat lines only.
        if (message == UINewChatWnd::kMsgAddLine) {
            // The text arrives as a pointer squeezed into an integer argument. It is copied into a
            // std::string here, so the stored line does not depend on the sender's buffer
            // afterwards.
            lines.push_back(
                {reinterpret_cast<const char*>(a1), static_cast<uint32_t>(a2), static_cast<int32_t>(a3)});
        }
        return 0;
    }
    std::vector<StatusChatLine> lines;
};

// The messages of a probe with the given id.
std::vector<actorpackettest::SentMessage> StatusMessagesOf(const ActorProbe& probe, int32_t message) {
    // Copies the matches in the order they arrived, which lets a test check both how often an
    // actor was told and what it was told.
    std::vector<actorpackettest::SentMessage> found;
    for (const actorpackettest::SentMessage& sent : probe.messages)
        if (sent.message == message) found.push_back(sent);
    return found;
}

// 0x0984: a running status (always a begin).
PacketBytes StatusEntryPacket(int32_t actorId, int32_t type, uint32_t total, uint32_t remaining,
                              int32_t value1, int32_t value2 = 0, int32_t value3 = 0) {
    // Fields follow the two id bytes without gaps: actor at 2, type at 6, then five 32-bit numbers
    // from 8 on, ending at 28. Here the actor stands before the type; the other two packets have
    // them the other way round.
    return PacketBytes(0x0984, 28)
        .U32(2, static_cast<uint32_t>(actorId))
        .U16(6, static_cast<uint32_t>(type))
        .U32(8, total)
        .U32(12, remaining)
        .U32(16, static_cast<uint32_t>(value1))
        .U32(20, static_cast<uint32_t>(value2))
        .U32(24, static_cast<uint32_t>(value3));
}

// 0x0983: a status begins (on 1) or ends (on 0).
PacketBytes StatusChangePacket(int32_t actorId, int32_t type, uint8_t on, uint32_t total, uint32_t remaining,
                               int32_t value1, int32_t value2 = 0, int32_t value3 = 0) {
    // The single on/off byte at 8 pushes the times and values to odd offsets: total at 9,
    // remaining at 13, values at 17, 21 and 25, for a length of 29.
    return PacketBytes(0x0983, 29)
        .U16(2, static_cast<uint32_t>(type))
        .U32(4, static_cast<uint32_t>(actorId))
        .U8(8, on)
        .U32(9, total)
        .U32(13, remaining)
        .U32(17, static_cast<uint32_t>(value1))
        .U32(21, static_cast<uint32_t>(value2))
        .U32(25, static_cast<uint32_t>(value3));
}

// 0x0196: a status without time goes on or off.
PacketBytes StatusTogglePacket(int32_t actorId, int32_t type, uint8_t on) {
    // Same start as 0x0983 up to the on/off byte, and nothing after it: no times and no values.
    return PacketBytes(0x0196, 9)
        .U16(2, static_cast<uint32_t>(type))
        .U32(4, static_cast<uint32_t>(actorId))
        .U8(8, on);
}

// A loaded map with the player on it, an online party member in view, the
// chat window, the cooldown clocks, and a message table whose entry n reads
// "m<n>" except the formats of the member prefix and the timed texts.
class StatusChangesTest : public ActorPacketFixture {
protected:
    // The base fixture has to be set up first, since the data file, the windows and the probes
    // below rest on it. An assertion that fails in here makes gtest skip the test body but still
    // run TearDown.
    void SetUp() override {
        ActorPacketFixture::SetUp();
        // The list lives in the process-wide client state, which suites that
        // ran before may have left statuses in.
        GetClientState().GetPlayerStatusList().Clear();
        std::string table;
        // Entries are told apart by position, each closed by '#', so the loop must write every id
        // from 0 on without a gap. Leaving one out would shift all later texts by one.
        for (int32_t id = 0; id < kMsgStringCount; ++id) table += StatusMessageText(id) + "#";
        WriteDataFile("msgStringTable.txt", table);
        LoadMsgStringTable();
        ASSERT_TRUE(CCooltimerMgr::CreateInstance());
        // Registered as the chat window, so lines meant for the chat land in this probe. The
        // fixture keeps the plain pointer only to read them back.
        m_chat = new StatusChatProbe();
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, m_chat);
        g_windowMgr.AddWindow(m_chat);
        // The party entry and the actor probe must share one id: the entry supplies the name for
        // the "[Alice] " prefix, the probe receives the actor messages.
        AddPartyMember(kStatusMemberId, "Alice", 0);
        m_member = AddProbe(kStatusMemberId, 0);
    }

    void TearDown() override {
        CCooltimerMgr::DestroyInstance();
        ActorPacketFixture::TearDown();
        ResetClientStateForTests();
        LoadMsgStringTable();
    }

    // The special entries are printf formats that the handlers fill in. The trailing space in the
    // member prefix matters: "[%s] " in front of "m3435" gives "[Alice] m3435".
    static std::string StatusMessageText(int32_t id) {
        switch (id) {
            case 1275:
                return "[%s] ";
            case 1924:
                return "%d x%.2f";
            case 2031:
                return "%d min (%d)";
            case 2471:
                return "%d m (%d)";
            case 2472:
                return "%d h %d m (%d)";
            default:
                return "m" + std::to_string(id);
        }
    }

    static void AddPartyMember(int32_t aid, const std::string& name, int32_t offline) {
        PARTY_MEMBER_RECORD member;
        member.m_valid = 1;
        member.m_aid = aid;
        member.m_name = name;
        // 0 means online. Any test that expects a member line needs 0 here, since an offline
        // member gets none.
        member.m_offline = offline;
        GetClientState().m_partyList.push_back(member);
    }

    // Hands the packet to the handler the game's dispatch table names for its id.
    void Dispatch(const PacketBytes& packet) {
        // The id is stored low byte first: bytes 84 09 give 0x84 | (0x09 << 8) = 0x0984.
        const uint16_t id = static_cast<uint16_t>(packet.bytes[0] | (packet.bytes[1] << 8));
        const PacketDispatchEntry& entry = PacketDispatchTable::GetInstance().Find(id);
        // Checked before the call, because the member pointer is used only for entries of kind
        // Handler. A failure returns from Dispatch alone; the calling test goes on and then fails
        // on its missing effects.
        ASSERT_EQ(entry.kind, PacketEntryKind::Handler) << id;
        (m_mode.*entry.handler)(packet.bytes.data(), static_cast<int32_t>(packet.bytes.size()));
    }

    // Empties the probe while returning its lines, so each check sees only what was added since
    // the last call. Some tests call it just to throw lines away.
    std::vector<StatusChatLine> TakeLines() { return std::exchange(m_chat->lines, {}); }
    CPlayer& Player() { return *m_world->GetPlayer(); }
    // Reads the fixture's clock. Tests compare end times with Now() plus the remaining time
    // exactly, so the clock must not move between a dispatch and its checks.
    uint32_t Now() { return m_clock.TimeGetTime(); }

    StatusChatProbe* m_chat = nullptr;
    ActorProbe* m_member = nullptr;
};

// The types each table handles, counted from the tables as written: the
// rows with actions and texts and the lists of types handled without text.
TEST(StatusChangeTablesTest, EachTableListsEveryTypeOnceAndAsManyAsTheTablesName) {
    // typeCount counts single types, not rows: a row from 5 to 7 adds three.
    struct Case {
        const char* name;
        std::span<const StatusTableRow> rows;
        size_t typeCount;
    };
    const Case cases[] = {
        {"timed begin", TimedStatusBeginRows(), 437},
        {"timed end", TimedStatusEndRows(), 419},
        {"toggle on", StatusToggleOnRows(), 343},
        {"toggle off", StatusToggleOffRows(), 433},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<int32_t> types;
        for (const StatusTableRow& row : c.rows) {
            // A reversed range would make the loop below run zero times and lose its types without
            // a word, so it is caught here first.
            ASSERT_LE(row.first, row.last);
            for (int32_t type = row.first; type <= row.last; ++type)
                EXPECT_TRUE(types.insert(type).second) << "listed twice: " << type;
        }
        EXPECT_EQ(types.size(), c.typeCount);
    }
}

TEST(StatusChangeTablesTest, RowsCarryTheMessagesActionsAndColoursOfTheTables) {
    struct Case {
        const char* name;
        std::span<const StatusTableRow> rows;
        int32_t type;
        int32_t messageId;
        StatusAction action;
        // What the number means depends on the action: a second message id for HoursText (2472,
        // used from one hour up), an effect number for the effect actions, the value to store for
        // a flag.
        int32_t param;
        // 0 leaves the usual colour, cyan for a begin and red for an end. Type 1013 names its own
        // to swap the two: red when it begins, cyan when it ends.
        uint32_t colour;
    };
    const Case cases[] = {
        {"begin 9", TimedStatusBeginRows(), 9, 3435, StatusAction::None, 0, 0},
        {"begin 39", TimedStatusBeginRows(), 39, 463, StatusAction::None, 0, 0},
        {"begin 1013", TimedStatusBeginRows(), 1013, 3247, StatusAction::None, 0, 0x0000FF},
        {"begin 252", TimedStatusBeginRows(), 252, 2471, StatusAction::HoursText, 2472, 0},
        {"begin 253", TimedStatusBeginRows(), 253, 1252, StatusAction::SetStatus253Flag, 1, 0},
        {"begin 441", TimedStatusBeginRows(), 441, 0, StatusAction::RelaunchEffect, 867, 0},
        {"begin 896", TimedStatusBeginRows(), 896, 0, StatusAction::None, 0, 0},
        {"end 9", TimedStatusEndRows(), 9, 625, StatusAction::None, 0, 0},
        {"end 40", TimedStatusEndRows(), 40, 210, StatusAction::None, 0, 0},
        {"end 365", TimedStatusEndRows(), 365, 0, StatusAction::RemoveModeEffect, 735, 0},
        {"end 1013", TimedStatusEndRows(), 1013, 3247, StatusAction::None, 0, 0xFFFF00},
        {"on 64", StatusToggleOnRows(), 64, 470, StatusAction::None, 0, 0},
        {"on 312", StatusToggleOnRows(), 312, 1383, StatusAction::None, 0, 0},
        {"off 64", StatusToggleOffRows(), 64, 471, StatusAction::RemoveCompanionStatuses, 0, 0},
        {"off 755", StatusToggleOffRows(), 755, 0, StatusAction::RemoveEveryEffect, 1061, 0},
        {"off 1013", StatusToggleOffRows(), 1013, 3248, StatusAction::None, 0, 0xFFFF00},
        {"off 1167", StatusToggleOffRows(), 1167, 0, StatusAction::ActorRemoveEffect, 1601, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StatusTableRow* row = FindStatusRow(c.rows, c.type);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->messageId, c.messageId);
        EXPECT_EQ(row->action, c.action);
        EXPECT_EQ(row->param, c.param);
        EXPECT_EQ(row->colour, c.colour);
    }
    // Types that a direction does not handle.
    EXPECT_EQ(FindStatusRow(TimedStatusBeginRows(), 46), nullptr);
    EXPECT_EQ(FindStatusRow(TimedStatusBeginRows(), 824), nullptr);
    // 64 has toggle rows but no timed begin row; a later test shows a timed begin of 64 with value
    // 3 being taken as type 900.
    EXPECT_EQ(FindStatusRow(TimedStatusBeginRows(), 64), nullptr);
    // Compares addresses: one row that spans both types is found at the same place for either of
    // them.
    EXPECT_EQ(FindStatusRow(TimedStatusEndRows(), 32), FindStatusRow(TimedStatusEndRows(), 33));
    EXPECT_EQ(FindStatusRow(StatusToggleOnRows(), 35), nullptr);
    EXPECT_EQ(FindStatusRow(StatusToggleOffRows(), 35), nullptr);
}

// Every row of tests/expected/status_tables.tsv: each table handles exactly
// its types, with their chat message and colour; a row's parameter is one of
// the numbers its action names.
TEST(StatusChangeTablesTest, EveryTypeOfEveryTableHasItsRow) {
    const std::map<std::string, std::span<const StatusTableRow>> tables = {
        {"timed-begin", TimedStatusBeginRows()},
        {"timed-end", TimedStatusEndRows()},
        {"toggle-on", StatusToggleOnRows()},
        {"toggle-off", StatusToggleOffRows()},
    };
    // Table name, then type, then the five columns of the line: table, type, message id, colour,
    // and the numbers of the action.
    std::map<std::string, std::map<int32_t, std::vector<std::string>>> expected;
    for (const std::vector<std::string>& row : testkit::ReadExpectedRows("status_tables.tsv")) {
        ASSERT_EQ(row.size(), 5u);
        ASSERT_EQ(tables.count(row[0]), 1u) << row[0];
        const auto type = static_cast<int32_t>(testkit::ParseNumber(row[1]));
        // emplace does not overwrite, so a type listed twice in one table is reported and the
        // first line stays.
        EXPECT_TRUE(expected[row[0]].emplace(type, row).second) << row[0] << " lists " << type << " twice";
    }
    for (const auto& [name, rows] : tables) {
        // operator[] makes an empty map for a table the file never mentions, and the next check
        // turns that into a failure.
        const std::map<int32_t, std::vector<std::string>>& listed = expected[name];
        EXPECT_FALSE(listed.empty()) << name;
        // Walks the numbers rather than the file, so it catches both a listed type without a row
        // and a row for an unlisted type. Types outside -1 to 2000 are not looked at.
        for (int32_t type = -1; type <= 2000; ++type) {
            SCOPED_TRACE(name + " type " + std::to_string(type));
            const StatusTableRow* row = FindStatusRow(rows, type);
            const auto want = listed.find(type);
            if (want == listed.end()) {
                EXPECT_EQ(row, nullptr);
                continue;
            }
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->messageId, testkit::ParseNumber(want->second[2]));
            EXPECT_EQ(row->colour, static_cast<uint32_t>(testkit::ParseNumber(want->second[3])));
            const std::string& numbers = want->second[4];
            // A dash stands for a type without an action, so the row must have neither action nor
            // parameter.
            if (numbers == "-") {
                EXPECT_EQ(row->action, StatusAction::None);
                EXPECT_EQ(row->param, 0);
            } else if (row->param != 0) {
                // The numbers may name several ids while a row holds one, so being among them is
                // enough. A row whose parameter is 0 skips this check.
                const std::vector<int32_t> named = testkit::ExpandIdList(numbers);
                EXPECT_NE(std::find(named.begin(), named.end(), row->param), named.end())
                    << "param " << row->param;
            }
        }
    }
}

TEST_F(StatusChangesTest, ThePlayersStatusBeginsAndEndsInItsColours) {
    Dispatch(StatusEntryPacket(actorpackettest::kOwnAid, 9, 60000, 50000, 1));
    EXPECT_EQ(TakeLines(), (std::vector<StatusChatLine>{{"m3435", kStatusCyan, 7}}));
    ASSERT_EQ(GetClientState().GetPlayerStatusList().GetRecords().size(), 1u);
    // Copied out of the list, so the checks below do not depend on the list staying as it is.
    const PlayerStatusRecord record = GetClientState().GetPlayerStatusList().GetRecords()[0];
    EXPECT_EQ(record.type, 9);
    EXPECT_EQ(record.endTime, Now() + 50000);
    EXPECT_EQ(record.totalTime, 60000);
    EXPECT_EQ(record.remainingTime, 50000);
    const CCooltimer* timer = CCooltimerMgr::GetInstance()->FindTimer(9);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->GetTotal(), 60000);
    EXPECT_EQ(timer->GetStart(), Now());
    // The overlay starts now but partly used up: 60000 total less 50000 remaining leaves 10000
    // already elapsed.
    EXPECT_EQ(timer->GetElapsed(), 10000);

    Dispatch(StatusChangePacket(actorpackettest::kOwnAid, 9, 0, 0, 0, 1));
    EXPECT_EQ(TakeLines(), (std::vector<StatusChatLine>{{"m625", kStatusRed, 7}}));
    EXPECT_TRUE(testkit::PlayerStatusTypes().empty());
    // The overlay timer is not touched by an end.
    EXPECT_NE(CCooltimerMgr::GetInstance()->FindTimer(9), nullptr);
    // One refresh for the begin and one for the end.
    EXPECT_EQ(m_mode.m_statusRefreshCount, 2);
    // The member in view heard nothing of the player's status.
    EXPECT_TRUE(StatusMessagesOf(*m_member, 110).empty());
}

TEST_F(StatusChangesTest, OnlyOnlineMembersGetALineButEveryActorInViewLearnsOfTheChange) {
    AddPartyMember(kStatusStrangerId, "Bob", 1);
    ActorProbe* offline = AddProbe(kStatusStrangerId, 0);
    // 5201 is in no party list, unlike Bob at 5200, who is listed but offline. Together they show
    // that a line needs both membership and being online.
    ActorProbe* stranger = AddProbe(kStatusStrangerId + 1, 0);
    struct Case {
        const char* name;
        ActorProbe* probe;
        std::vector<StatusChatLine> lines;
    };
    const Case cases[] = {
        {"online member", m_member, {{"[Alice] m3435", kStatusCyan, 9}}},
        {"offline member", offline, {}},
        {"stranger", stranger, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dispatch(StatusEntryPacket(c.probe->m_id, 9, 60000, 50000, 4, 5, 6));
        EXPECT_EQ(TakeLines(), c.lines);
        // Each case has its own probe, so exactly one message 110 is expected. It carries the type
        // in value1 and 1 for "begun" in value2.
        const auto told = StatusMessagesOf(*c.probe, 110);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].value1, 9);
        EXPECT_EQ(told[0].value2, 1);
    }
    // Statuses of others touch neither the player's list nor the refresh count.
    EXPECT_TRUE(testkit::PlayerStatusTypes().empty());
    EXPECT_EQ(m_mode.m_statusRefreshCount, 0);

    // The toggle packet takes the same prefix and kind.
    Dispatch(StatusTogglePacket(kStatusMemberId, 9, 0));
    EXPECT_EQ(TakeLines(), (std::vector<StatusChatLine>{{"[Alice] m625", kStatusRed, 9}}));
    Dispatch(StatusTogglePacket(kStatusStrangerId, 9, 0));
    EXPECT_TRUE(TakeLines().empty());
}

TEST_F(StatusChangesTest, AStatusWithoutEndKeepsNoTimerAndABeginReplacesTheRecord) {
    // A remaining time of 9999 marks a status without end, even though the total says 20000: the
    // record gets kNoEndTime and no overlay timer is made.
    Dispatch(StatusEntryPacket(actorpackettest::kOwnAid, 14, 20000, 9999, 1));
    ASSERT_EQ(GetClientState().GetPlayerStatusList().GetRecords().size(), 1u);
    EXPECT_EQ(GetClientState().GetPlayerStatusList().GetRecords()[0].endTime, PlayerStatusList::kNoEndTime);
    EXPECT_EQ(CCooltimerMgr::GetInstance()->FindTimer(14), nullptr);

    // The same type again with a real time: still one record, now ending at Now() + 15000, and
    // this time with a timer.
    Dispatch(StatusEntryPacket(actorpackettest::kOwnAid, 14, 20000, 15000, 1));
    ASSERT_EQ(GetClientState().GetPlayerStatusList().GetRecords().size(), 1u);
    EXPECT_EQ(GetClientState().GetPlayerStatusList().GetRecords()[0].endTime, Now() + 15000);
    EXPECT_NE(CCooltimerMgr::GetInstance()->FindTimer(14), nullptr);

    // Beginning again without end takes the old record's timer with it.
    Dispatch(StatusEntryPacket(actorpackettest::kOwnAid, 14, 20000, 9999, 1));
    EXPECT_EQ(CCooltimerMgr::GetInstance()->FindTimer(14), nullptr);
    EXPECT_EQ(testkit::PlayerStatusTypes(), (std::vector<int32_t>{14}));
}

TEST_F(StatusChangesTest, Type895StandsOncePerValue) {
    Dispatch(StatusEntryPacket(actorpackettest::kOwnAid, 895, 9999, 9999, 2));
    Dispatch(StatusEntryPacket(actorpackettest::kOwnAid, 895, 9999, 9999, 5));
    Dispatch(StatusEntryPacket(actorpackettest::kOwnAid, 895, 9999, 9999, 2));
    std::vector<int32_t> values;
    for (const PlayerStatusRecord& record : GetClientState().GetPlayerStatusList().GetRecords())
        values.push_back(record.value);
    // The third packet removes the old record with value 2 and adds a new one at the back, so {2,
    // 5} becomes {5, 2}. For other types the value does not keep records apart.
    EXPECT_EQ(values, (std::vector<int32_t>{5, 2}));

    // The end names value 5, so only that record goes and the one with value 2 stays.
    Dispatch(StatusChangePacket(actorpackettest::kOwnAid, 895, 0, 0, 0, 5));
    ASSERT_EQ(GetClientState().GetPlayerStatusList().GetRecords().size(), 1u);
    EXPECT_EQ(GetClientState().GetPlayerStatusList().GetValue(895), 2);
    EXPECT_TRUE(TakeLines().empty());
}

TEST_F(StatusChangesTest, Type64WithValue3IsType900) {
    Dispatch(StatusChangePacket(kStatusMemberId, 64, 1, 9999, 9999, 3));
    const auto told = StatusMessagesOf(*m_member, 110);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].value1, 900);

    Dispatch(StatusChangePacket(actorpackettest::kOwnAid, 64, 1, 9999, 9999, 3));
    EXPECT_EQ(testkit::PlayerStatusTypes(), (std::vector<int32_t>{900}));
    // The end has to carry value 3 as well, so that it is turned into type 900 and finds the
    // record the begin made.
    Dispatch(StatusChangePacket(actorpackettest::kOwnAid, 64, 0, 0, 0, 3));
    EXPECT_TRUE(testkit::PlayerStatusTypes().empty());
    EXPECT_TRUE(TakeLines().empty());
}

TEST_F(StatusChangesTest, TimedTextsAreMadeFromTheRemainingTimeAndValues) {
    struct Case {
        int32_t type;
        uint32_t remaining;
        int32_t value1;
        int32_t value2;
        std::vector<StatusChatLine> lines;
    };
    // Times are in milliseconds and cut down to whole minutes. 4500000 is 75 minutes, so "1 h 15
    // m"; 1800000 stays below an hour and uses the shorter text; 125000 gives 2 minutes. 30000 and
    // 59999 come to zero minutes and add no line. For 636 the second value is printed first, and
    // the first value 50 appears as 1.50.
    const Case cases[] = {
        {252, 4500000, 7, 0, {{"1 h 15 m (7)", kStatusCyan, 7}}},
        {252, 1800000, 7, 0, {{"30 m (7)", kStatusCyan, 7}}},
        {252, 30000, 7, 0, {}},
        {250, 125000, 8, 0, {{"2 min (8)", kStatusCyan, 7}}},
        {250, 59999, 8, 0, {}},
        {636, 1000, 50, 3, {{"3 x1.50", kStatusCyan, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.remaining);
        Dispatch(StatusEntryPacket(actorpackettest::kOwnAid, c.type, c.remaining, c.remaining, c.value1,
                                   c.value2));
        EXPECT_EQ(TakeLines(), c.lines);
    }
}

TEST_F(StatusChangesTest, Type46AddsACooldownAndARecordButTellsThePlayersCharacterNothing) {
    Dispatch(StatusEntryPacket(actorpackettest::kOwnAid, 46, 3000, 2000, 0));
    // A reference to the live list, not a copy.
    const std::list<SkillCooldown>& cooldowns = GetClientState().m_skillCooldownList;
    ASSERT_EQ(cooldowns.size(), 1u);
    EXPECT_EQ(cooldowns.front().skillId, 577);
    // The end comes from the remaining time and the total from the packet's total, so a bar can
    // start partly run down: 2000 of 3000 left.
    EXPECT_EQ(cooldowns.front().endTime, Now() + 2000);
    EXPECT_EQ(cooldowns.front().totalTime, 3000);
    EXPECT_TRUE(cooldowns.front().barTimers.empty());
    EXPECT_EQ(testkit::PlayerStatusTypes(), (std::vector<int32_t>{46}));
    EXPECT_TRUE(TakeLines().empty());
    EXPECT_EQ(m_mode.m_statusRefreshCount, 1);

    // Message 110 shows on the character: status 672 sets its flag, status
    // 416 locks its colour. 672 is in no table, so the character is not told;
    // 416 is handled without text, so it is.
    Dispatch(StatusEntryPacket(actorpackettest::kOwnAid, 672, 3000, 2000, 0));
    EXPECT_EQ(Player().m_status672Flag, 0);
    Dispatch(StatusEntryPacket(actorpackettest::kOwnAid, 416, 3000, 2000, 0));
    EXPECT_EQ(Player().m_colorLocked, 1);
    EXPECT_TRUE(TakeLines().empty());
}

TEST_F(StatusChangesTest, GuildCooldownsAreRenewedOrAdded) {
    // Stands in the list beforehand with an end and a total that the packet cannot produce, to
    // show which fields a renewal changes.
    SkillCooldown kept;
    kept.skillId = 10003;
    kept.endTime = 1;
    kept.totalTime = 77;
    GetClientState().m_skillCooldownList.push_back(std::move(kept));
    Dispatch(StatusEntryPacket(actorpackettest::kOwnAid, 175, 5000, 4000, 0));
    const std::list<SkillCooldown>& cooldowns = GetClientState().m_skillCooldownList;
    // The entry that was there plus 19 added behind it; 10003 is not added a second time.
    ASSERT_EQ(cooldowns.size(), 20u);
    EXPECT_EQ(cooldowns.front().skillId, 10003);
    // A renewal moves only the end time. The total stays 77, while added entries take 5000 from
    // the packet.
    EXPECT_EQ(cooldowns.front().totalTime, 77);
    for (const SkillCooldown& cooldown : cooldowns) EXPECT_EQ(cooldown.endTime, Now() + 4000);
    EXPECT_EQ(cooldowns.back().skillId, 10019);
    EXPECT_EQ(cooldowns.back().totalTime, 5000);
}

TEST_F(StatusChangesTest, ToggledStatusesKeepTheirListAndLines) {
    const int32_t aid = actorpackettest::kOwnAid;
    // 40 may stand twice; its end removes both.
    Dispatch(StatusTogglePacket(aid, 40, 1));
    Dispatch(StatusTogglePacket(aid, 40, 1));
    EXPECT_EQ(testkit::PlayerStatusTypes(), (std::vector<int32_t>{40, 40}));
    EXPECT_EQ(GetClientState().GetPlayerStatusList().GetRecords()[0].endTime, PlayerStatusList::kNoEndTime);
    Dispatch(StatusTogglePacket(aid, 40, 0));
    EXPECT_TRUE(testkit::PlayerStatusTypes().empty());
    // Two begins give two lines, but the one end that removes both records gives a single line.
    EXPECT_EQ(TakeLines(), (std::vector<StatusChatLine>{
                               {"m463", kStatusCyan, 7}, {"m463", kStatusCyan, 7}, {"m210", kStatusRed, 7}}));
    // Another status stands once.
    Dispatch(StatusTogglePacket(aid, 9, 1));
    Dispatch(StatusTogglePacket(aid, 9, 1));
    EXPECT_EQ(testkit::PlayerStatusTypes(), (std::vector<int32_t>{9}));
    Dispatch(StatusTogglePacket(aid, 9, 0));
    TakeLines();

    // 35 is in neither table: listed, but no line and no refresh.
    const int32_t refreshes = m_mode.m_statusRefreshCount;
    Dispatch(StatusTogglePacket(aid, 35, 1));
    EXPECT_EQ(testkit::PlayerStatusTypes(), (std::vector<int32_t>{35}));
    Dispatch(StatusTogglePacket(aid, 35, 0));
    EXPECT_TRUE(testkit::PlayerStatusTypes().empty());
    EXPECT_TRUE(TakeLines().empty());
    // Both packets raise the count by one each, although type 35 has no row in the toggle tables.
    EXPECT_EQ(m_mode.m_statusRefreshCount, refreshes + 2);
    Dispatch(StatusTogglePacket(aid, 672, 1));
    EXPECT_EQ(Player().m_status672Flag, 0);

    // 1013 turns the colours round, in both packets.
    Dispatch(StatusTogglePacket(aid, 1013, 1));
    Dispatch(StatusTogglePacket(aid, 1013, 0));
    Dispatch(StatusEntryPacket(aid, 1013, 9999, 9999, 0));
    Dispatch(StatusChangePacket(aid, 1013, 0, 0, 0, 0));
    // The timed end of 1013 repeats message 3247, while the toggle off uses 3248, as the two
    // tables list it.
    EXPECT_EQ(TakeLines(), (std::vector<StatusChatLine>{{"m3247", kStatusRed, 7},
                                                        {"m3248", kStatusCyan, 7},
                                                        {"m3247", kStatusRed, 7},
                                                        {"m3247", kStatusCyan, 7}}));
}

TEST_F(StatusChangesTest, ToggleOff64DropsTheWholeFamily) {
    testkit::SetPlayerStatusTypes({896, 897, 900, 906, 907});
    Dispatch(StatusTogglePacket(actorpackettest::kOwnAid, 64, 0));
    // 897, 900 and 906 go; their neighbours 896 and 907 stay. The line for 64 appears although 64
    // itself was not in the list.
    EXPECT_EQ(testkit::PlayerStatusTypes(), (std::vector<int32_t>{896, 907}));
    EXPECT_EQ(TakeLines(), (std::vector<StatusChatLine>{{"m471", kStatusRed, 7}}));
}

TEST_F(StatusChangesTest, StatusFlagsFollowTheirStatuses) {
    const int32_t aid = actorpackettest::kOwnAid;
    Dispatch(StatusEntryPacket(aid, 253, 9999, 9999, 0));
    EXPECT_EQ(GetClientState().m_status253Flag, 1);
    EXPECT_EQ(TakeLines(), (std::vector<StatusChatLine>{{"m1252", kStatusCyan, 7}}));
    // A timed packet set the flag and a toggle clears it: both kinds of packet work on the same
    // state.
    Dispatch(StatusTogglePacket(aid, 253, 0));
    EXPECT_EQ(GetClientState().m_status253Flag, 0);
    Dispatch(StatusChangePacket(aid, 260, 1, 9999, 9999, 0));
    EXPECT_EQ(GetClientState().m_status260Flag, 1);
    Dispatch(StatusChangePacket(aid, 260, 0, 0, 0, 0));
    EXPECT_EQ(GetClientState().m_status260Flag, 0);
    // 1149 sets the mount kind of the player from value 1.
    Dispatch(StatusEntryPacket(aid, 1149, 9999, 9999, 2));
    EXPECT_EQ(GetClientState().m_ownCharacter.mountStyle, 2);
    EXPECT_EQ(Player().GetMountStyle(), 2);
    // The mount style returns to 0 when the status ends, whatever value the begin gave.
    Dispatch(StatusTogglePacket(aid, 1149, 0));
    EXPECT_EQ(GetClientState().m_ownCharacter.mountStyle, 0);
    // 373 with value 1 = 0 takes every record of 373 away.
    Dispatch(StatusEntryPacket(aid, 373, 9999, 9999, 4));
    EXPECT_EQ(GetClientState().m_status373Value, 4);
    Dispatch(StatusEntryPacket(aid, 373, 9999, 9999, 0));
    EXPECT_EQ(GetClientState().m_status373Value, 0);
    // Covers the whole test: 253, 260 and 1149 were ended above, and 373 was removed by its begin
    // with value 0.
    EXPECT_TRUE(testkit::PlayerStatusTypes().empty());
}

TEST_F(StatusChangesTest, AStatusPacketArrivesThroughTheConnection) {
    testkit::FakeSocketFactory sockets;
    // Swaps in the fake sockets for this test and keeps the code page service already in place.
    // Declared after the factory, it is destroyed first, so the services never point at a factory
    // that is gone.
    testkit::ScopedServices netServices{
        platform::Services{.sockets = &sockets, .codePage = platform::GetServices().codePage}};
    ASSERT_TRUE(CMorConnection::CreateInstance());
    // Queued before Connect, which then gets this peer as its other end.
    std::shared_ptr<testkit::FakePeer> peer = sockets.QueuePeer();
    ASSERT_TRUE(CMorConnection::GetInstance()->Connect({"127.0.0.1", 6121, ""}));
    std::vector<uint8_t> stream = StatusEntryPacket(actorpackettest::kOwnAid, 9, 60000, 50000, 1).bytes;
    const std::vector<uint8_t> toggle = StatusTogglePacket(kStatusMemberId, 7, 1).bytes;
    stream.insert(stream.end(), toggle.begin(), toggle.end());
    // Both packets arrive in one piece, 28 + 9 = 37 bytes, so the connection has to find the
    // border between them by itself.
    peer->Deliver(stream);
    for (int step = 0; step < 3; ++step) m_mode.DispatchPackets();
    EXPECT_EQ(TakeLines(),
              (std::vector<StatusChatLine>{{"m3435", kStatusCyan, 7}, {"[Alice] m620", kStatusCyan, 9}}));
    EXPECT_EQ(testkit::PlayerStatusTypes(), (std::vector<int32_t>{9}));

    // A packet cut short is dropped.
    const int32_t dropped = m_mode.GetDroppedPacketCount();
    std::vector<uint8_t> cut = StatusChangePacket(actorpackettest::kOwnAid, 9, 0, 0, 0, 1).bytes;
    cut.pop_back();
    // Given straight to the handler with 28 of its 29 bytes. The drop counter rises and status 9
    // stays listed, so the end was not carried out.
    m_mode.OnStatusChange(cut.data(), static_cast<int32_t>(cut.size()));
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), dropped + 1);
    EXPECT_EQ(testkit::PlayerStatusTypes(), (std::vector<int32_t>{9}));
    // Done while the fake services are still in place, before the locals of this test are
    // destroyed.
    CMorConnection::DestroyInstance();
}

}  // namespace
