/*
 * Sends chat, notice, whisper and broadcast packets to a game mode and compares what reaches the
 * chat window with expected strings. A recording window takes the chat window's place and turns
 * the messages it gets into text, and a message table whose texts carry their own ids shows which
 * message a handler picked. Well-formed packets mostly travel from a fake peer through the
 * connection and the dispatch table, while cut or lying ones go straight to the handler with a
 * chosen length. The client state, the window manager, the message table and the block list are
 * shared by the whole process, so the fixture sets them up before a test and clears its own
 * settings afterwards. Events pile up until a test takes them, so the order of sending and taking
 * decides what a comparison sees.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameModeHarness.h"
#include "PacketHandlerTestSupport.h"
#include "app/CClientState.h"
#include "contents/whisperblock/CWhisperBlockMgr.h"
#include "mode/CGameMode.h"
#include "mode/PacketDispatchTable.h"
#include "net/CMorConnection.h"
#include "script/MsgStr.h"
#include "support/FakeSocket.h"
#include "support/TestPacketWriter.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UITransBalloonText.h"
#include "ui/windows/chat/UINewChatWnd.h"

namespace {

using ChatPacketBytes = std::vector<uint8_t>;

using ChatPacketWriter = testkit::TestPacketWriter;

// The chat window (id 1) as the window manager feeds it: "show" for the
// shown notice (16), "1|text|colour|kind" for a line (37) and
// "19|text|colour|kind" for a line of the second list (115); the extra
// value of a line, when given, is a text and follows as "|extra".
class ChatPacketsChatWnd : public UIWindow {
public:
    // Turns messages into strings at once, because a1 and a4 are pointers to the caller's text and
    // may not outlive the call. A shown notice records "show" and then leaves through the filter
    // below, so it adds no line.
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t a4) override {
        if (message == UINewChatWnd::kMsgShown) events.emplace_back("show");
        if (message != UINewChatWnd::kMsgAddLine && message != UINewChatWnd::kMsgAddSecondLine) return 0;
        std::ostringstream line;
        // The colour is written in hex without leading zeros, with red in the lowest byte: pure
        // red is "ff", green "ff00" and yellow "ffff". The stream goes back to decimal before the
        // kind, or kind 22 would read "16".
        line << (message == UINewChatWnd::kMsgAddLine ? "1|" : "19|") << reinterpret_cast<const char*>(a1)
             << '|' << std::hex << a2 << std::dec << '|' << a3;
        if (a4 != 0) line << '|' << reinterpret_cast<const char*>(a4);
        events.push_back(line.str());
        return 0;
    }

    // Kept in order of arrival, so a comparison also checks that "show" comes before the line it
    // belongs to.
    std::vector<std::string> events;
};

// The message table of these tests: text i reads "M<i>", and the texts that
// take values carry their conversions.
std::string ChatPacketsMessageTable() {
    // Builds the table in id order, one entry per id, because an entry carries no number in the
    // file beyond its place. Leaving out an id would shift the texts after it.
    std::string table;
    for (int32_t id = 0; id < kMsgStringCount; ++id) {
        std::string text = "M" + std::to_string(id);
        // The conversions have to match the values a handler passes: 853 takes three, so values 1,
        // 2 and 3 give "M853 1 2 3". Ids without a case stay plain, and a handler that joins texts
        // shows both ids, as in "M1614 -50M1616".
        switch (id) {
            case 178:
            case 1613:
            case 1614:
            case 2003:
                text += " %d";
                break;
            case 853:
                text += " %d %d %d";
                break;
            case 901:
            case 902:
            case 926:
            case 953:
                text += " %d %d";
                break;
            case 1328:
            case 3278:
                text += " %s";
                break;
            case 1628:
                text += " %s %s %s";
                break;
            case 1868:
                text += " %s %s";
                break;
            case 2000:
                // Ids 2000 to 2002 replace the "M<id>" text instead of extending it, to try the
                // message packet with two, four and no string markers.
                text = "A%sB%s";
                break;
            case 2001:
                text = "%s%s%s%s";
                break;
            case 2002:
                text = "plain %d";
                break;
            default:
                break;
        }
        // The '#' ends the text of an entry and the line break ends the entry.
        table += text + "#\r\n";
    }
    return table;
}

// The account id given to the player. Packets that carry it count as the player's own, and tests
// use other ids such as 5 or 77 for everybody else.
constexpr int32_t kChatPacketsOwnAid = 9;

// One row of a table test: the packet to send and the exact events it must cause, where an empty
// list means that the chat window must stay untouched.
struct ChatPacketsCase {
    const char* name;
    ChatPacketBytes packet;
    std::vector<std::string> expected;
};

// A game mode without a map on a fake connection: packets go through the
// connection, the game's dispatch table and the process-wide window manager,
// whose chat window is a recording one.
class ChatPacketsTest : public gamemodetest::GameModeFixture {
protected:
    // Builds the surroundings in a fixed order: the connection first, then the message table, then
    // the recording window, and last the player's identity and the block list that the whisper
    // handlers consult.
    ChatPacketsTest() {
        // Queued before Connect, so that the connection made there has this peer as its other end
        // and Deliver can feed it.
        m_peer = m_sockets.QueuePeer();
        // A constructor cannot use the ASSERT macros, as they return from the function on failure,
        // so a failed connection is reported here and the test goes on.
        EXPECT_TRUE(CMorConnection::GetInstance()->Connect({"127.0.0.1", 6121, ""}));
        WriteDataFile("msgStringTable.txt", ChatPacketsMessageTable());
        LoadMsgStringTable();
        // The result is dropped on purpose: lines still pending from earlier work must not turn up
        // among the events of this test.
        g_windowMgr.TakePendingChatLines();
        m_chat = new ChatPacketsChatWnd();
        // Registered under the chat window's id, so code that asks the window manager for the chat
        // gets the recorder.
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, m_chat);
        g_windowMgr.AddWindow(m_chat);
        State().m_aid = kChatPacketsOwnAid;
        State().m_charName = "Me";
        CWhisperBlockMgr::CreateInstance();
    }
    // Clears the process-wide values that tests here change, whether or not a given test touched
    // them, so that the next test does not inherit an auto reply, a hidden chat or a player name.
    ~ChatPacketsTest() override {
        CWhisperBlockMgr::DestroyInstance();
        // The file has to be rewritten before the reload, since the reload reads it again;
        // otherwise the "M<i>" texts would stay in force for later tests.
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
        CClientState& state = State();
        state.m_aid = 0;
        state.m_charName.clear();
        state.m_isAutoReplyOn = 0;
        state.m_autoReplyText.clear();
        state.m_noticeSwitch = 0;
        state.m_isShowWhisperWnd = 0;
        state.m_chatHideOptions = {};
        g_windowMgr.m_chatSendText.clear();
        g_windowMgr.m_chatSendTexts.clear();
    }

    // Puts the bytes on the fake connection and lets the mode work through them in the same call,
    // so the events can be checked as soon as it returns.
    void Dispatch(const ChatPacketBytes& packet) {
        m_peer->Deliver(packet);
        m_mode.DispatchPackets();
    }

    // Calls the table's handler of the packet's id with `length`, which may
    // differ from the bytes' size only downwards.
    void CallHandler(const ChatPacketBytes& packet, int32_t length) {
        // Skips the connection, so the length handed to the handler is independent of the length
        // word inside the packet.
        packethandlertest::CallPacketHandler(m_mode, packet, length);
    }

    // Hands over the log and starts a new one. The explicit clear is needed because a moved-from
    // vector is valid but has no promised content.
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> events = std::move(m_chat->events);
        m_chat->events.clear();
        return events;
    }

    // Dispatches each case's packet and checks what the chat window got.
    void RunCases(const std::vector<ChatPacketsCase>& cases) {
        // The rows share one mode and one client state, so what a row changes stays for the next.
        // Taking the events after each packet ties a stray line to the row that caused it.
        for (const ChatPacketsCase& row : cases) {
            Dispatch(row.packet);
            EXPECT_EQ(TakeEvents(), row.expected) << row.name;
        }
    }

    static CClientState& State() { return GetClientState(); }

    // Declared ahead of the services that point to it and of the mode, because members are built
    // in this order and destroyed in reverse. The mode therefore goes first and the factory
    // outlives its users.
    testkit::FakeSocketFactory m_sockets;
    // Swaps in the fake sockets for the lifetime of the fixture but keeps the current code page
    // service, which text handling still needs.
    testkit::ScopedServices m_netServices{
        platform::Services{.sockets = &m_sockets, .codePage = platform::GetServices().codePage}};
    std::shared_ptr<testkit::FakePeer> m_peer;
    CGameMode m_mode;
    ChatPacketsChatWnd* m_chat = nullptr;  // owned by the window manager
};

using W = ChatPacketWriter;

// ---- Chat lines, kinds and colours ----

TEST_F(ChatPacketsTest, ChatAndNoticePacketsPrintTheirLines) {
    // Var() adds the length word that follows the id, Text() ends with a terminator and Raw() does
    // not. Values can be signed: the value notice sends 0xFFFFFFFB and must print -5. Some ids
    // override the packet: 2182 stays red although 0xAA00 was sent. For lost experience the sign
    // picks M1614 rather than M1613, the kind picks M1616, and the last word picks the colour.
    // Codes without a text, such as answer code 5, must print nothing at all.
    const std::vector<ChatPacketsCase> cases = {
        {"own chat", W(0x008E).Var().Text("Me : hello").Bytes(), {"1|Me : hello|ff00|1"}},
        {"server notice", W(0x0B55).Var().Text("maintenance").Bytes(), {"show", "1|maintenance|ffff|0"}},
        {"empty server notice", W(0x0B55).Var().Bytes(), {"show", "1||ffff|0"}},
        {"coloured notice", W(0x0ADB).Var().U32(0x123456).Text("abc").Bytes(), {"1|abc|123456|0"}},
        {"coloured chat line", W(0x081F).Var().U8(5).U32(0xABCDEF).Text("line").Bytes(), {"1|line|abcdef|5"}},
        {"coloured chat line without text", W(0x081F).Var().U8(5).U32(0xABCDEF).Bytes(), {}},
        {"actor speech", W(0x008D).Var().U32(77).Text("Joe : hi").Bytes(), {"1|Joe : hi|ffffff|1"}},
        {"party chat of a member",
         W(0x0109).Var().U32(5).Text("Ann : go").Bytes(),
         {"show", "1|Ann : go|c8c8ff|3"}},
        {"own party chat",
         W(0x0109).Var().U32(kChatPacketsOwnAid).Text("Me : ok").Bytes(),
         {"1|Me : ok|c8ff|3"}},
        {"coloured speech", W(0x02C1).Var().U32(77).U32(0xFF).Text("red").Bytes(), {"1|red|ff|0"}},
        {"group chat", W(0x02DC).Var().U32(5).Zeros(24).Text("group").Bytes(), {"1|group|9b00ff|1"}},
        {"hunting list",
         W(0x027A).Var().Text("wolf 3").Bytes(),
         {"1|=========== HUNTING LIST =============|9bcd9b|0", "1|wolf 3|cdffcd|0",
          "1|========================================|9bcd9b|0"}},
        {"message with two strings",
         W(0x02C2).Var().U16(2000).Text("x").Text("y").Bytes(),
         {"1|AxBy|ffffff|0"}},
        {"message with four markers",
         W(0x02C2).Var().U16(2001).Text("a").Text("b").Text("c").Text("d").Bytes(),
         {}},
        {"message without markers", W(0x02C2).Var().U16(2002).Bytes(), {"1|plain %d|ffffff|0"}},
        {"red notice", W(0x0291).U16(1221).Bytes(), {"show", "1|M1221|ff|0", "19|M1221|ff|0"}},
        {"white notice", W(0x0291).U16(50).Bytes(), {"show", "1|M50|ffffff|0", "19|M50|ffffff|0"}},
        {"coloured notice by id",
         W(0x09CD).U16(60).U32(0xAA00).Bytes(),
         {"show", "1|M60|aa00|0", "19|M60|aa00|0"}},
        {"red id keeps red",
         W(0x09CD).U16(2182).U32(0xAA00).Bytes(),
         {"show", "1|M2182|ff|0", "19|M2182|ff|0"}},
        {"value notice", W(0x07E2).U16(2003).U32(static_cast<uint32_t>(-5)).Bytes(), {"1|M2003 -5|ffff|0"}},
        {"user count", W(0x00C2).U32(1234).Bytes(), {"show", "1|M178 1234|ffff|0"}},
        {"message 147", W(0x010D).Bytes(), {"show", "1|M147|ff|0"}},
        {"notice code 23", W(0x0215).U32(23).Bytes(), {"1|M891|9b9bff|7"}},
        {"notice code 30", W(0x0215).U32(30).Bytes(), {"1|M896|9b9bff|7"}},
        {"notice code 40", W(0x0215).U32(40).Bytes(), {"1|M915|9b9bff|7"}},
        {"notice code 26", W(0x0215).U32(26).Bytes(), {}},
        {"answer code 0", W(0x0189).U16(0).Bytes(), {"1|M500|ff|0", "19|M500|ff|0"}},
        {"answer code 2", W(0x0189).U16(2).Bytes(), {"1|M1334|ffff00|0", "19|M1334|ffff00|0"}},
        {"answer code 5", W(0x0189).U16(5).Bytes(), {}},
        {"quit refused", W(0x018B).U16(1).Bytes(), {"1|M502|ff|0"}},
        {"quit answer code 2", W(0x018B).U16(2).Bytes(), {}},
        {"switch on", W(0x02C9).U8(1).Bytes(), {"1|M1325|64ffff|0"}},
        {"switch off", W(0x02C9).U8(0).Bytes(), {"1|M1326|64ffff|0"}},
        {"pet notice 2", W(0x09FC).U32(2).Bytes(), {"1|M2573|ff|0"}},
        {"pet notice 6", W(0x09FC).U32(6).Bytes(), {}},
        {"experience lost",
         W(0x07F6).U32(kChatPacketsOwnAid).U32(static_cast<uint32_t>(-50)).U16(2).U16(0).Bytes(),
         {"1|M1614 -50M1616|ffff|17"}},
        {"experience gained",
         W(0x07F6).U32(kChatPacketsOwnAid).U32(10).U16(1).U16(1).Bytes(),
         {"1|M1613 10M1615|be58be|17"}},
        {"experience of another kind",
         W(0x07F6).U32(kChatPacketsOwnAid).U32(10).U16(4).U16(0).Bytes(),
         {"1|M1615|ffff|17"}},
        {"experience of another account", W(0x07F6).U32(3).U32(10).U16(1).U16(0).Bytes(), {}},
        {"number notice", W(0x0210).Zeros(8).U32(1).U32(2).U32(3).Bytes(), {"show", "1|M853 1 2 3|ffff00|0"}},
        {"rank points", W(0x097E).U16(2).U32(10).U32(20).Bytes(), {"1|M926 10 20|ffcdcd|0"}},
        {"rank points of an unknown type", W(0x097E).U16(9).U32(10).U32(20).Bytes(), {}},
        {"flag on", W(0x00CD).U8(1).Bytes(), {"show", "1|M151|32ff|0"}},
        {"flag off", W(0x00CD).U8(0).Bytes(), {"show", "1|M152|32ff|0"}},
        {"result 1", W(0x0216).U32(1).Bytes(), {"1|M900|9b9bff|0"}},
        {"result 3", W(0x0216).U32(3).Bytes(), {}},
        {"result 0 on both lists", W(0x011E).U8(0).Bytes(), {"1|M217|ffff00|0", "19|M217|ffff00|0"}},
        {"result 3 on both lists", W(0x011E).U8(3).Bytes(), {"1|M2535|ff|0", "19|M2535|ff|0"}},
        {"short result", W(0x01FE).U16(0).U8(1).Bytes(), {"1|M814|ff|0"}},
        {"block answer with name",
         W(0x0AE1).Field("carl", 24).U8(0).U8(2).Bytes(),
         {"show", "1|carlM3391|ffff|0"}},
        {"block-all answer", W(0x00D2).U8(1).U8(0).Bytes(), {"show", "1|M3429|ffff|0"}},
        {"empty block list", W(0x00D4).Var().Bytes(), {"show", "1|M3395|ffff00|0"}},
        {"block list",
         W(0x00D4).Var().Field("ann", 24).Field("bob", 24).Field("cy", 24).Bytes(),
         {"show", "1|M3396|ffff00|0", "1|ann|ffff00|0", "1|bob|ffff00|0", "1|cy|ffff00|0"}},
    };
    // The order of the two switch rows matters for the check that follows: "switch on" is sent
    // before "switch off", so the stored value must end at 0.
    RunCases(cases);
    EXPECT_EQ(State().m_noticeSwitch, 0);
    // The byte is stored as a signed value, so 0xFF becomes -1 and not 255.
    Dispatch(W(0x02C9).U8(0xFF).Bytes());
    EXPECT_EQ(State().m_noticeSwitch, -1);
}

TEST_F(ChatPacketsTest, UserCountIsBandedForTheServiceWithBands) {
    // With this service type the count itself is not printed; a message for its size band takes
    // the place of M178.
    State().m_serviceType = 3;
    // 70000 taken as 16 bits is 4464: up to 6000.
    Dispatch(W(0x00C2).U32(70000).Bytes());
    // 900 falls in the band of M825 and 10001 in that of M829, while the wrapped 4464 above gives
    // M827.
    Dispatch(W(0x00C2).U32(900).Bytes());
    Dispatch(W(0x00C2).U32(10001).Bytes());
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"show", "1|M827|ffff|0", "show", "1|M825|ffff|0",
                                                      "show", "1|M829|ffff|0"}));
}

// The server lets the player quit: the connection closes and the mode ends,
// without a line.
TEST_F(ChatPacketsTest, AnAllowedQuitClosesTheConnectionAndEndsTheMode) {
    // Both conditions are checked first, since the checks after the packet would prove nothing if
    // the socket or the mode were already gone.
    ASSERT_TRUE(CMorConnection::GetInstance()->HasSocket());
    ASSERT_TRUE(m_mode.IsRunning());
    Dispatch(W(0x018B).U16(0).Bytes());
    EXPECT_FALSE(CMorConnection::GetInstance()->HasSocket());
    EXPECT_FALSE(m_mode.IsRunning());
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(ChatPacketsTest, BlockAnswersClearTheRequestFlagAndNameTheBlockedPlayer) {
    // This answer carries only two bytes and no name, so the handler must take the name from the
    // stored request. Packet 0x0AE1 differs in bringing its own 24-byte name.
    m_mode.m_whisperBlockName = "bob";
    m_mode.m_whisperBlockRequestPending = 1;
    Dispatch(W(0x00D1).U8(1).U8(2).Bytes());
    EXPECT_EQ(m_mode.m_whisperBlockRequestPending, 0);
    // Set again so that the next check proves the second answer cleared it and not the first.
    m_mode.m_whisperBlockRequestPending = 1;
    // Kind 0 result 0 has no line, but the chat is still shown.
    Dispatch(W(0x00D1).U8(0).U8(0).Bytes());
    EXPECT_EQ(m_mode.m_whisperBlockRequestPending, 0);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"show", "1|bobM198|ffff|0", "show"}));
}

TEST_F(ChatPacketsTest, ChatHidingOptionsHideSpeechButNotYellowOrOwnLines) {
    // With the second option set, the speech and the group line vanish entirely. The player's own
    // line arrives under a different id, 0x008E, and still prints.
    State().m_chatHideOptions = {0, 1};
    Dispatch(W(0x008D).Var().U32(77).Text("Joe : hi").Bytes());
    Dispatch(W(0x02DC).Var().U32(5).Zeros(24).Text("group").Bytes());
    Dispatch(W(0x008E).Var().Text("Me : hello").Bytes());
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"1|Me : hello|ff00|1"}));
}

TEST_F(ChatPacketsTest, RankListPrintsTitleTenLinesAndOwnPoints) {
    // The layout is a type word, ten names of 24 bytes, ten 32-bit point values in the same order
    // and then the player's own points. Type 7 has no title, so a plain separator must open the
    // list.
    W packet(0x097D);
    packet.U16(7);
    // The second name fills its field and leaves no room for a terminator, so reading it must stop
    // at 24 bytes and not run into the next name.
    packet.Field("Alpha", 24).Field(std::string(24, 'Z'), 24);
    for (int i = 2; i < 10; ++i) packet.Field("P" + std::to_string(i), 24);
    // Points fall from 100 to 91, which makes a name paired with the wrong value visible in the
    // output.
    for (uint32_t i = 0; i < 10; ++i) packet.U32(100 - i);
    packet.U32(42);
    Dispatch(packet.Bytes());
    const std::string separator(43, '=');
    std::vector<std::string> expected = {"1|" + separator + "|ffffff|0",
                                         "1|[  1 ] Alpha               :   100 POINT|ffffff|0",
                                         "1|[  2 ] " + std::string(24, 'Z') + "  :    99 POINT|ffffff|0"};
    for (int i = 2; i < 10; ++i) {
        std::string name = "P" + std::to_string(i);
        // Names are padded to 18 characters and the row adds two more blanks, so the colon stands
        // 20 columns after the start of the name. The 24 letters above exceed that width and push
        // the colon right instead of being cut.
        name.resize(18, ' ');
        // The rank takes two columns: index 8 gives " 9" and index 9 gives "10".
        const std::string rank = i + 1 < 10 ? " " + std::to_string(i + 1) : std::to_string(i + 1);
        // Index 2 to 9 gives 98 to 91 points, two digits throughout, so four blanks fill the same
        // width as the three before 100.
        expected.push_back("1|[ " + rank + " ] " + name + "  :    " + std::to_string(100 - i) +
                           " POINT|ffffff|0");
    }
    // Colour 0 reaches the chat window as white.
    expected.push_back("1|" + separator + "|ffffff|0");
    expected.push_back("1|MY POINT    :    42 POINT |ffffff|0");
    expected.push_back("1|" + separator + "|ffffff|0");
    EXPECT_EQ(TakeEvents(), expected);

    // A known type has its title and colours.
    W known(0x097D);
    // 240 bytes of names, 40 bytes of points and 4 bytes for the own points, all zero: the rows
    // must still be printed, with blank names and 0 points.
    known.U16(1).Zeros(240 + 40 + 4);
    Dispatch(known.Bytes());
    const std::vector<std::string> lines = TakeEvents();
    // Title, ten rows, separator, own points and separator make 14 lines. The size is asserted
    // because fixed indices up to 11 are read next.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], "1|=========== ALCHEMIST RANK =============|9bcd9b|0");
    EXPECT_EQ(lines[1], "1|[  1 ]                     :     0 POINT|cdffcd|0");
    EXPECT_EQ(lines[11], "1|" + separator + "|9bcd9b|0");
}

TEST_F(ChatPacketsTest, StatusPrintShowsFiveLines) {
    W packet(0x0214);
    // The twelve bytes come in pairs, so the odd values 1 to 11 land on the first line and the
    // even values 2 to 12 on the second.
    for (uint32_t i = 0; i < 12; ++i) packet.U8(i + 1);     // offsets 2..13 hold 1..12
    // Consecutive values show where each word is printed. The handler does not follow packet
    // order: 112 and 113 close the third and fourth lines, and 111, at offset 36, is not printed.
    for (uint32_t i = 0; i < 14; ++i) packet.U16(100 + i);  // offsets 14..40 hold 100..113
    Dispatch(packet.Bytes());
    EXPECT_EQ(
        TakeEvents(),
        (std::vector<std::string>{
            "1|             STR=  1      AGI=  3      VIT=  5      INT=  7      DEX=  9      LUK=11|ffff|0",
            "1|standard STR=  2      AGI=  4      VIT=  6      INT=  8      DEX= 10      LUK=12|ff37|0",
            "1|    attPower=100    refiningPow=101    MAXmatPow=102    MINmatPower=103       ASPD=112|ffff|0",
            "1|itemdefPow=104     plusdefPow=105    mdefPower=106    plusmdefPow=107    plusASPD=113|ff37|0",
            "1|hitSuccessVal=108    avoidSuccessVal=109    plusAvoidSuccessValue=110|ffff|0"}));
}

TEST_F(ChatPacketsTest, PlayTimeNoticeByServiceType) {
    // 3725 seconds are 62 minutes and 5 seconds. Four packets go out but just two lines may
    // appear, and the second text gives the minutes alone, without the remaining 5 seconds.
    Dispatch(W(0x01C2).U32(100).U32(3725).Bytes());
    Dispatch(W(0x01C2).U32(400).U32(3725).Bytes());
    State().m_serviceType = 6;
    Dispatch(W(0x01C2).U32(100).U32(3725).Bytes());
    State().m_serviceType = 2;
    Dispatch(W(0x01C2).U32(100).U32(3725).Bytes());
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"1|개인 정액제 시간이 62분 5초 남았습니다.|ffffff|0",
                                        "1|Sisa waktu voucher kamu adalah 62 menit.|ffffff|0"}));
}

TEST_F(ChatPacketsTest, NpcPicturesGoToTheIllustrationWithTheirNameCut) {
    // 255 stands for no position.
    Dispatch(W(0x0145).Field("npc01", 16).U8(255).Bytes());
    EXPECT_EQ(m_mode.m_illustrationName, "npc01.bmp");
    EXPECT_EQ(m_mode.m_illustrationPosition, -1);
    // A name filling its 64-byte field has no terminator and stops there.
    Dispatch(W(0x01B3).Field(std::string(64, 'n'), 64).U8(255).Bytes());
    EXPECT_EQ(m_mode.m_illustrationName, std::string(64, 'n') + ".bmp");
    EXPECT_TRUE(TakeEvents().empty());
}

// ---- Broadcasts and the notice balloons ----

TEST_F(ChatPacketsTest, BroadcastPrefixesChooseColourTextKindAndBalloon) {
    // The flag tells which balloon must exist after the broadcast: true for the upper one, false
    // for the lower one.
    struct BroadcastCase {
        const char* text;
        std::vector<std::string> expected;
        bool upper;
    };
    // "TOOL" is followed by six hex digits in red, green, blue order, so ff0000 becomes the colour
    // value ff. "blue" and "ssss" are stripped too, and "ssss" also changes the kind to 13 and
    // keeps the line off the second list. In "name#123 : msg" the part from '#' up to the colon is
    // removed, giving "name: msg", but a '#' at the very start is left alone.
    const std::vector<BroadcastCase> cases = {
        {"TOOLff0000Hello", {"show", "1|Hello|ff|22", "19|Hello|ff|22"}, true},
        {"blueText", {"show", "1|Text|ffff00|22", "19|Text|ffff00|22"}, true},
        {"name#123 : msg", {"show", "1|name: msg|ffff|22", "19|name: msg|ffff|22"}, false},
        {"#abc", {"show", "1|#abc|ffff|22", "19|#abc|ffff|22"}, true},
        {"ssssHey", {"show", "1|Hey|ffff|13"}, false},
    };
    const PacketDispatchEntry& entry = PacketDispatchTable::GetInstance().Find(0x009A);
    // Must hold before the loop, because the entry's handler pointer is called there directly.
    ASSERT_EQ(entry.kind, PacketEntryKind::Handler);
    for (const BroadcastCase& row : cases) {
        // A game mode of its own: no balloon yet.
        CGameMode mode;
        // Called on the local mode and not through Dispatch, which would use the fixture's mode,
        // where a balloon made by one row would still exist for the next.
        const ChatPacketBytes packet = W(0x009A).Var().Text(row.text).Bytes();
        (mode.*entry.handler)(packet.data(), static_cast<int32_t>(packet.size()));
        EXPECT_EQ(TakeEvents(), row.expected) << row.text;
        // The two checks together demand exactly one balloon, so a broadcast that opened both
        // would fail.
        EXPECT_EQ(mode.GetNoticeBalloon() != nullptr, row.upper) << row.text;
        EXPECT_EQ(mode.GetLowerNoticeBalloon() != nullptr, !row.upper) << row.text;
    }
}

TEST_F(ChatPacketsTest, LowerBalloonStandsBelowTheUpperOne) {
    // Fixed here because the horizontal position checked below is worked out from the screen
    // width.
    g_windowMgr.m_screenWidth = 800;
    Dispatch(W(0x009A).Var().Text("ssssLower first").Bytes());
    UITransBalloonText* lower = m_mode.GetLowerNoticeBalloon();
    ASSERT_NE(lower, nullptr);
    // With no upper balloon yet, the lower one takes the top position itself.
    EXPECT_EQ(lower->m_y, 51);
    Dispatch(W(0x009A).Var().Text("blueUpper").Bytes());
    UITransBalloonText* upper = m_mode.GetNoticeBalloon();
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(upper->m_y, 51);
    // Comes to 80 + 320 = 400 minus half the balloon's width, which centres it on the 800 pixel
    // screen.
    EXPECT_EQ(upper->m_x, (800 - 640) / 2 - upper->m_width / 2 + 320);
    // The balloon that was already open has to move when the upper one appears: it now starts 17
    // pixels below the other's bottom edge.
    EXPECT_EQ(lower->m_y, 51 + upper->m_height + 17);
}

TEST_F(ChatPacketsTest, ColouredBroadcastTakesBlueGreenRedBytes) {
    // The text starts at offset 16, after the id, the length word, four colour bytes and four
    // words. The first colour byte is the blue one and ends up highest, so 11 22 33 becomes
    // 0x112233.
    Dispatch(
        W(0x01C3).Var().U8(0x11).U8(0x22).U8(0x33).U8(0).U16(0).U16(20).U16(0).U16(0).Text("big").Bytes());
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"show", "1|big|112233|22", "19|big|112233|22"}));
    UITransBalloonText* lower = m_mode.GetLowerNoticeBalloon();
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(lower->m_textColor, 0x112233u);
}

// ---- Whispers ----

TEST_F(ChatPacketsTest, ReceivedWhispersGoToTheChatWithTheirForm) {
    // Made with the client's own function, so the rows check where the code is placed and not how
    // it is formed.
    const std::string code = CClientState::MakeNumberCode(1234);
    // The two packets order their fields differently: 0x0097 has the name, a 32-bit flag and the
    // text, while 0x09DE puts an id before the name and has a one-byte flag. A set flag switches
    // to the bracketed form and from kind 2 to kind 22. The value after the last bar is the bare
    // sender name, without the code. A whisper under the player's own name is dropped without even
    // showing the chat.
    const std::vector<ChatPacketsCase> cases = {
        {"without id",
         W(0x0097).Var().Field("Alice", 24).U32(0).Text("hey").Bytes(),
         {"show", "1|( From Alice ) : hey|ffff|2|Alice"}},
        {"with id",
         W(0x09DE).Var().U32(1234).Field("Bob", 24).U8(0).Text("yo").Bytes(),
         {"show", "1|( From Bob [" + code + "] ) : yo|ffff|2|Bob"}},
        {"official",
         W(0x0097).Var().Field("GM", 24).U32(1).Text("hello all").Bytes(),
         {"show", "1|[ GM ] : hello all|ffff|22|GM"}},
        {"official with id",
         W(0x09DE).Var().U32(1234).Field("GM", 24).U8(1).Text("hi").Bytes(),
         {"show", "1|[ GM (" + code + ") ] : hi|ffff|22|GM"}},
        {"from the player", W(0x0097).Var().Field("Me", 24).U32(0).Text("self").Bytes(), {}},
        {"empty text",
         W(0x0097).Var().Field("Alice", 24).U32(0).Bytes(),
         {"show", "1|( From Alice ) : |ffff|2|Alice"}},
        // A name of 24 bytes without a terminator is cut to 23 characters.
        {"long name",
         W(0x0097).Var().Field(std::string(24, 'N'), 24).U32(0).Text("x").Bytes(),
         {"show", "1|( From " + std::string(23, 'N') + " ) : x|ffff|2|" + std::string(23, 'N')}},
    };
    RunCases(cases);
    // The official whispers were also shown in the upper balloon.
    EXPECT_NE(m_mode.GetNoticeBalloon(), nullptr);
}

TEST_F(ChatPacketsTest, BlockedSendersAreDroppedUnlessOfficial) {
    // The same sender and text are sent twice and differ only in the flag, so it alone decides
    // whether the block list applies.
    CWhisperBlockMgr::GetInstance()->AddName("Pest");
    Dispatch(W(0x0097).Var().Field("Pest", 24).U32(0).Text("spam").Bytes());
    EXPECT_TRUE(TakeEvents().empty());
    Dispatch(W(0x0097).Var().Field("Pest", 24).U32(1).Text("spam").Bytes());
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"show", "1|[ Pest ] : spam|ffff|22|Pest"}));
}

TEST_F(ChatPacketsTest, AutoReplyAnswersOnceAndNeverAReply) {
    State().m_isAutoReplyOn = 1;
    State().m_autoReplyText = "away";
    Dispatch(W(0x0097).Var().Field("Alice", 24).U32(0).Text("hey").Bytes());
    // The reply is message 941 joined with the player's text, so "M941" is the prefix that marks a
    // reply.
    EXPECT_EQ(g_windowMgr.m_chatSendText, "M941away");
    EXPECT_EQ(m_mode.m_lastWhisperName, "Alice");
    EXPECT_EQ(m_mode.m_lastWhisperText, "M941away");
    // Emptied so that the check after the second whisper sees just what that whisper caused.
    g_windowMgr.m_chatSendTexts.clear();
    // A whisper that starts with the reply prefix is itself a reply.
    Dispatch(W(0x0097).Var().Field("Bob", 24).U32(0).Text("M941busy").Bytes());
    EXPECT_TRUE(g_windowMgr.m_chatSendTexts.empty());
    // Had Bob been answered, his name would have replaced Alice's here.
    EXPECT_EQ(m_mode.m_lastWhisperName, "Alice");
}

TEST_F(ChatPacketsTest, WhisperWindowTakesTheWhisperAndTheChatGetsNothing) {
    State().m_isShowWhisperWnd = 1;
    Dispatch(W(0x0097).Var().Field("Alice", 24).U32(0).Text("hey").Bytes());
    // Windows are looked up by the sender's name, so this one belongs to the conversation with
    // Alice.
    EXPECT_NE(g_windowMgr.GetWhisperWnd("Alice"), nullptr);
    // The first window a run makes may report missing pictures in the chat;
    // the whisper itself never reaches it.
    for (const std::string& event : TakeEvents()) EXPECT_EQ(event.find("hey"), std::string::npos) << event;
}

TEST_F(ChatPacketsTest, WhisperResultsEchoOrExplain) {
    // The result packet holds a code and an id but neither name nor text, so the handler has to
    // take both from the last whisper kept in the mode.
    m_mode.m_lastWhisperName = "Bob";
    m_mode.m_lastWhisperText = "hi";
    const std::string code = CClientState::MakeNumberCode(55);
    Dispatch(W(0x09DF).U8(0).U32(55).Bytes());
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"show", "1|( To Bob (" + code + ") : hi|ffff|2|Bob"}));

    // One result is to be hidden: a success then prints nothing and uses up the count, which goes
    // from 1 to 0.
    m_mode.m_hiddenWhisperResults = 1;
    Dispatch(W(0x09DF).U8(0).U32(55).Bytes());
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(m_mode.m_hiddenWhisperResults, 0);

    // Result 2 prints while results are hidden and leaves the count.
    m_mode.m_hiddenWhisperResults = 1;
    Dispatch(W(0x09DF).U8(2).U32(55).Bytes());
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"1|(Bob)M149|ffff|2"}));
    EXPECT_EQ(m_mode.m_hiddenWhisperResults, 1);
    // Result 1 is hidden and counts down.
    Dispatch(W(0x09DF).U8(1).U32(55).Bytes());
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(m_mode.m_hiddenWhisperResults, 0);
    Dispatch(W(0x09DF).U8(1).U32(55).Bytes());
    // Code 3 has its own text, M150, and the unknown code 9 falls back to M148, the text of code
    // 1.
    Dispatch(W(0x09DF).U8(3).U32(55).Bytes());
    Dispatch(W(0x09DF).U8(9).U32(55).Bytes());
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"1|(Bob)M148|ffff|2", "1|(Bob)M150|ffff|2", "1|(Bob)M148|ffff|2"}));
}

// ---- Received text is data ----

TEST_F(ChatPacketsTest, ReceivedTextIsNeverAFormatAndKeepsColourCodes) {
    // Conversions in received text must come out as typed. If the text were used as a format, %s
    // and %n would make the client read or write through arguments that do not exist.
    Dispatch(W(0x008D).Var().U32(77).Text("%s%n%d%%").Bytes());
    Dispatch(W(0x0B55).Var().Text("^ff0000red^000000 and ^").Bytes());
    // The received strings fill the markers of "A%sB%s" and are not expanded again, so the result
    // is "A%nB%s".
    Dispatch(W(0x02C2).Var().U16(2000).Text("%n").Text("%s").Bytes());
    Dispatch(W(0x0097).Var().Field("%s%s", 24).U32(0).Text("%n").Bytes());
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"1|%s%n%d%%|ffffff|1", "show", "1|^ff0000red^000000 and ^|ffff|0",
                                        "1|A%nB%s|ffffff|0", "show", "1|( From %s%s ) : %n|ffff|2|%s%s"}));
}

// Texts without a terminator end at the packet's end, whole.
TEST_F(ChatPacketsTest, UnterminatedTextsAreCutAtThePacketEnd) {
    // Raw() leaves the terminator out, so the packet's length is the sole end of the text and the
    // last character must not be lost.
    Dispatch(W(0x008D).Var().U32(77).Raw("open").Bytes());
    Dispatch(W(0x0097).Var().Field("Alice", 24).U32(0).Raw("tail").Bytes());
    Dispatch(W(0x009A).Var().Raw("blueno end").Bytes());
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"1|open|ffffff|1", "show", "1|( From Alice ) : tail|ffff|2|Alice",
                                        "show", "1|no end|ffff00|22", "19|no end|ffff00|22"}));
}

// Two lengths can disagree here: the length word written in the packet's bytes and the length
// passed to the handler. A row that is not counted is a packet the handler accepts as readable but
// does not treat as dropped.
struct ChatPacketsMalformedCase {
    const char* name;
    ChatPacketBytes packet;
    int32_t length;  // what the handler is given; the bytes hold no more
    bool counted;    // dropped and counted as dropped
};

TEST_F(ChatPacketsTest, MalformedPacketsPrintNothingAndReadNothingPastTheirEnd) {
    // The given lengths follow from the layouts. The block answer needs 2 + 24 + 1 + 1 = 28 bytes
    // and gets 27, and the status print needs 42 and gets 41. A group chat of 32 bytes is all
    // header, so it has no text to print, and one of 289 is a single byte over the limit. Lying
    // length words go both ways: 40 for 10 bytes, or 5 where the id alone reaches to offset 8. The
    // item row claims a name of 100 bytes but holds 2.
    const std::vector<ChatPacketsMalformedCase> cases = {
        {"own chat without text", W(0x008E).Var().Bytes(), 4, false},
        {"own chat over 361 bytes", W(0x008E).Var().Raw(std::string(362, 'a')).Bytes(), 366, false},
        {"own chat whose length word lies", W(0x008E).Var().Text("hello").Bytes(40), 10, true},
        {"speech of 370 bytes", W(0x008D).Var().U32(1).Raw(std::string(362, 'a')).Bytes(), 370, false},
        {"speech cut before its id", W(0x008D).Var().U16(1).Bytes(), 6, true},
        {"party chat whose length word is short", W(0x0109).Var().U32(1).Text("x").Bytes(5), 10, true},
        {"group chat of 32 bytes", W(0x02DC).Var().U32(5).Zeros(24).Bytes(), 32, false},
        {"group chat over 288 bytes", W(0x02DC).Var().U32(5).Zeros(24).Raw(std::string(257, 'g')).Bytes(),
         289, false},
        {"whisper cut in its name", W(0x0097).Var().Field("Alice", 24).U32(0).Bytes(), 20, true},
        {"whisper with id cut before its flag", W(0x09DE).Var().U32(1).Field("Bob", 24).Bytes(), 32, true},
        {"whisper result cut", W(0x09DF).U8(0).U32(55).Bytes(), 5, true},
        {"block answer cut", W(0x0AE1).Field("carl", 24).U8(0).U8(2).Bytes(), 27, true},
        {"broadcast whose length word lies", W(0x009A).Var().Text("blue x").Bytes(200), 11, true},
        {"coloured broadcast cut", W(0x01C3).Var().U32(0xFF).Bytes(), 8, true},
        {"coloured line cut in its colour", W(0x081F).Var().U8(1).U16(0xFF).Bytes(), 7, true},
        {"coloured notice cut in its colour", W(0x0ADB).Var().U16(0xFF).Bytes(), 6, true},
        {"rank list cut", W(0x097D).U16(1).Zeros(100).Bytes(), 104, true},
        {"status print cut", W(0x0214).Zeros(39).Bytes(), 41, true},
        {"message notice cut", W(0x0291).U8(1).Bytes(), 3, true},
        {"item obtained with a lying name length", W(0x07FD).Var().U8(1).U32(501).U8(100).Raw("Al").Bytes(),
         12, false},
        {"format message cut before its id", W(0x02C2).Var().U8(1).Bytes(), 5, true},
        {"number notice cut", W(0x0210).Zeros(18).Bytes(), 20, true},
        {"experience notice cut", W(0x07F6).U32(kChatPacketsOwnAid).U32(10).Bytes(), 10, true},
    };
    for (const ChatPacketsMalformedCase& row : cases) {
        // The count keeps growing because the rows share one mode, so the difference across the
        // call is compared.
        const int32_t droppedBefore = m_mode.GetDroppedPacketCount();
        CallHandler(row.packet, row.length);
        const std::vector<std::string> events = TakeEvents();
        // The item notice prints its line with the text the packet holds.
        if (std::string(row.name).starts_with("item obtained")) {
            // A name length beyond the packet does not suppress this line, so exactly one event is
            // expected where the other rows expect none.
            EXPECT_EQ(events.size(), 1u) << row.name;
        } else {
            EXPECT_TRUE(events.empty()) << row.name << ": " << (events.empty() ? "" : events[0]);
        }
        EXPECT_EQ(m_mode.GetDroppedPacketCount() - droppedBefore, row.counted ? 1 : 0) << row.name;
    }
}

// The handlers are the dispatch table's entries of their ids.
TEST_F(ChatPacketsTest, EveryChatIdIsDispatchedToItsHandler) {
    // Some of these ids, such as 0x010A and 0x07E6, are not sent by the tests above, so for them
    // this is the check that a handler is registered.
    const uint16_t ids[] = {0x008E, 0x008D, 0x0109, 0x02C1, 0x02DC, 0x081F, 0x0ADB, 0x0B55, 0x027A, 0x02C2,
                            0x0097, 0x09DE, 0x09DF, 0x00D1, 0x00D2, 0x0AE1, 0x00D4, 0x009A, 0x01C3, 0x0291,
                            0x09CD, 0x07E2, 0x00C2, 0x010D, 0x0215, 0x0189, 0x018B, 0x02C9, 0x09FC, 0x07F6,
                            0x0210, 0x097E, 0x00CD, 0x0216, 0x011E, 0x01FE, 0x0145, 0x01B3, 0x010A, 0x010B,
                            0x07E6, 0x02D3, 0x07FD, 0x01C2, 0x097D, 0x0214, 0x07DD};
    const PacketDispatchTable& table = PacketDispatchTable::GetInstance();
    for (const uint16_t id : ids) EXPECT_EQ(table.Find(id).kind, PacketEntryKind::Handler) << std::hex << id;
}

}  // namespace
