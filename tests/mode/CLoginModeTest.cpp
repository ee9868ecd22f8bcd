/*
 * Drives a login mode against fake peers and a manual clock, either by sending it single messages
 * or by running it through whole logins. The packet builders make the bytes a server would send,
 * and a test hands them to a peer before RunLogin starts. RunLogin then calls the test's lambda,
 * which looks at the current sub-state, sends messages, moves the clock and has to call Stop once
 * it has seen enough. What came of the run is read afterwards from m_run (sub-states and message
 * boxes) and from the peer's recorded writes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "LoginModeHarness.h"
#include "app/CClientState.h"
#include "platform/ByteStream.h"
#include "support/FakeSocket.h"
#include "support/LoginRecords.h"

namespace {

using Bytes = std::vector<uint8_t>;
using logintest::HarnessLoginMode;

constexpr uint32_t kAccountId = 2000001;
constexpr uint32_t kLoginCode1 = 0x1234'5678;
constexpr uint32_t kLoginCode2 = 0x0BAD'CAFE;

uint16_t U16At(const Bytes& bytes, size_t offset) {
    return static_cast<uint16_t>(bytes.at(offset) | (bytes.at(offset + 1) << 8));
}

// The high half is widened to uint32_t before the shift, because shifting it as a promoted int
// would overflow for values from 0x8000 up.
uint32_t U32At(const Bytes& bytes, size_t offset) {
    return U16At(bytes, offset) | (static_cast<uint32_t>(U16At(bytes, offset + 2)) << 16);
}

// AC_ACCEPT_LOGIN 0x0AC4 with one world on 127.0.0.1:6121.
Bytes Acceptance() {
    platform::ByteWriter writer;
    writer.U16(0x0AC4);
    writer.U16(0);
    writer.U32(kLoginCode1);
    writer.U32(kAccountId);
    writer.U32(kLoginCode2);
    writer.U32(0);
    writer.Zeros(26);
    writer.U8(1);  // sex
    writer.Zeros(16);
    // The last byte of the fixed part, which is 64 bytes long; the world's record starts with the
    // address that follows, first octet first.
    writer.U8(0);
    writer.U8(127);
    writer.U8(0);
    writer.U8(0);
    writer.U8(1);
    writer.U16(6121);
    testkit::WriteFixedText(writer, "World", 20);
    writer.U16(12);
    writer.Zeros(2 + 2 + 128);
    writer.PatchU16(2, static_cast<uint16_t>(writer.Size()));
    return writer.Bytes();
}

// The bare account id, four bytes with no packet id in front. The login test puts it before the
// first packet of the character server.
Bytes RawPrefix() {
    platform::ByteWriter writer;
    writer.U32(kAccountId);
    return writer.Bytes();
}

// HC_ACCEPT_ENTER with the characters given.
Bytes CharacterList(const std::vector<testkit::TestCharacter>& characters) {
    platform::ByteWriter writer;
    writer.U16(0x006B);
    writer.U16(0);
    writer.U8(9);
    writer.U8(9);
    writer.U8(0);
    writer.Zeros(20);
    for (const testkit::TestCharacter& character : characters)
        writer.Append(testkit::WriteCharacterRecord(character));
    // Patched after the records so that the length covers them: 27 bytes without any character,
    // plus the size of each record.
    writer.PatchU16(2, static_cast<uint16_t>(writer.Size()));
    return writer.Bytes();
}

Bytes SecondPasswordState(uint16_t code) {
    platform::ByteWriter writer;
    writer.U16(0x08B9);
    writer.U32(0x2468'ACE0);
    writer.U32(kAccountId);
    writer.U16(code);
    return writer.Bytes();
}

// The test name of a table row: its label.
template <typename Row>
std::string LabelOf(const ::testing::TestParamInfo<Row>& row) {
    // GoogleTest wants these names unique within a table and made of letters, digits and
    // underscores only, so a new row's label must have no spaces or dashes.
    return row.param.label;
}

testkit::TestCharacter Character(uint32_t id, const char* name, uint8_t slot) {
    testkit::TestCharacter character;
    character.id = id;
    character.name = name;
    character.slot = slot;
    return character;
}

// Puts a fake socket factory under the login mode. The client info is process-wide, so the
// destructor empties the address and port again for the tests that follow.
class LoginModeTest : public logintest::LoginModeFixture {
protected:
    LoginModeTest() {
        GetClientInfo().serverAddress = "127.0.0.1";
        GetClientInfo().serverPort = "6900";
    }
    ~LoginModeTest() override {
        GetClientInfo().serverAddress.clear();
        GetClientInfo().serverPort.clear();
    }

    // Connects the login mode's connection to a new fake peer.
    std::shared_ptr<testkit::FakePeer> ConnectToPeer() {
        std::shared_ptr<testkit::FakePeer> peer = m_sockets.QueuePeer();
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void. The peer is queued first so that this call picks it up.
        EXPECT_TRUE(CMorConnection::GetInstance()->Connect({"127.0.0.1", 6121, ""}));
        return peer;
    }

    // The packets a peer was sent, one per write.
    static std::vector<uint16_t> SentIds(const testkit::FakePeer& peer) {
        std::vector<uint16_t> ids;
        // Counts on each write holding one whole packet: only the id at its start is read, and a
        // write shorter than two bytes would throw.
        for (const Bytes& write : peer.writes) ids.push_back(U16At(write, 0));
        return ids;
    }

    testkit::FakeSocketFactory m_sockets;
    // Declared after m_sockets because it points to it: members are destroyed in reverse order, so
    // the factory outlives the services that use it.
    testkit::ScopedServices m_netServices{
        platform::Services{.sockets = &m_sockets, .codePage = platform::GetServices().codePage}};
};

// ---- messages ----

struct MessageCase {
    const char* label;
    int message;
    intptr_t arg;
    int32_t serviceType;
    int expectedNext;
};

class LoginModeMessageTest : public LoginModeTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(LoginModeMessageTest, QueuesTheSubStateOfTheMessage) {
    const MessageCase& row = GetParam();
    GetClientState().m_serviceType = row.serviceType;
    CLoginMode mode;
    mode.SendMsg(row.message, row.arg, 0, 0);
    EXPECT_EQ(mode.GetNextSubState(), row.expectedNext);
}

// Some rows come in pairs that show what decides the outcome: message 0 queues 7 with the
// back-to-list argument and nothing with 5, and 10031 queues 2 for service type 0 but 1 for type
// 4. Message 10037 passes its argument on, so 38 gives 38.
INSTANTIATE_TEST_SUITE_P(
    Table, LoginModeMessageTest,
    ::testing::Values(
        MessageCase{"BackToCharacterList", 0, kLoginMsgBackToCharacterList, 0, 7},
        MessageCase{"MessageZeroWithAnotherValue", 0, 5, 0, -1}, MessageCase{"ConnectionClosed", 1, 0, 0, 3},
        MessageCase{"NoticeOkIsIgnored", 28, 0, 0, -1},
        MessageCase{"ServerRowWithoutServers", 10003, 0, 0, -1},
        MessageCase{"MakeCharacter", kLoginMsgMakeCharacter, 0, 0, 10},
        MessageCase{"BackFromList", 10006, 0, 0, 3}, MessageCase{"LeaveCharacterSelect", 10011, 0, 0, 5},
        MessageCase{"BackToConnectionChoice", 10018, 0, 0, 2}, MessageCase{"Disconnect", 10021, 0, 0, 3},
        MessageCase{"ConnectionChosen", 10022, 0, 0, 3}, MessageCase{"BackFromReplayList", 10025, 0, 0, 31},
        MessageCase{"ReplayList", 10026, 0, 0, 29}, MessageCase{"ZoneChosen", 10028, 0, 0, 5},
        MessageCase{"NoticeStepWithoutAgreement", 10031, 0, 0, 2},
        MessageCase{"NoticeStepWithAgreement", 10031, 0, 4, 1},
        MessageCase{"RequestSubState", 10037, 38, 0, 38}),
    LabelOf<MessageCase>);

// The table's BackFromReplayList row queues sub-state 31; with replayMode set the mode is expected
// to stop and queue nothing.
TEST_F(LoginModeTest, BackFromTheReplayListQuitsInReplayMode) {
    GetLaunchSettings().replayMode = true;
    CLoginMode mode;
    mode.SendMsg(CLoginMode::kMsgBackFromReplayList, 0, 0, 0);
    EXPECT_FALSE(mode.IsRunning());
    EXPECT_EQ(mode.GetNextSubState(), -1);
}

TEST_F(LoginModeTest, KeepsTheTextsAndValuesOfTheWindowsWithinTheirFields) {
    CLoginMode mode;
    const std::string longName(30, 'a');
    mode.SendMsg(CLoginMode::kMsgKeepAccount, reinterpret_cast<intptr_t>(longName.c_str()), 0, 0);
    // The account name is cut to 23 of its 30 characters, while the character name below keeps 24
    // of its 27.
    EXPECT_EQ(GetClientState().m_accountName, std::string(23, 'a'));

    const std::string charName = std::string(24, 'b') + "cut";
    mode.SendMsg(kLoginMsgStoreNewCharName, reinterpret_cast<intptr_t>(charName.c_str()), 0, 0);
    EXPECT_EQ(
        std::string(reinterpret_cast<const char*>(mode.SendMsg(CLoginMode::kMsgGetNewCharName, 0, 0, 0))),
        std::string(24, 'b'));

    EXPECT_EQ(mode.SendMsg(kLoginMsgGetMakeCharValues, 0, 0, 0), 0);
    const std::array<int32_t, 8> values = {5, 6, 7, 8, 9, 4, 3, 12};
    mode.SendMsg(kLoginMsgStoreMakeCharValues, reinterpret_cast<intptr_t>(values.data()), 0, 0);
    const auto* stored = reinterpret_cast<const int32_t*>(mode.SendMsg(kLoginMsgGetMakeCharValues, 0, 0, 0));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(std::vector<int32_t>(stored, stored + 8), std::vector<int32_t>(values.begin(), values.end()));
}

// ---- the account and character server over a fake connection ----

TEST_F(LoginModeTest, LogsInEntersTheCharacterServerAndPingsIt) {
    // Peers are handed out in the order they are queued, so the account server's must come first.
    // Both have their answer waiting before the mode connects.
    std::shared_ptr<testkit::FakePeer> account = m_sockets.QueuePeer();
    account->Deliver(Acceptance());
    std::shared_ptr<testkit::FakePeer> character = m_sockets.QueuePeer();
    Bytes list = RawPrefix();
    const Bytes records = CharacterList({Character(150, "First", 0), Character(151, "Second", 4)});
    list.insert(list.end(), records.begin(), records.end());
    character->Deliver(list);

    const std::string name = "tester";
    const std::string password = "secret";
    // An account login starts from the default automatic whisper reply.
    GetClientState().m_autoReplyText = "left over from the last account";
    int pingsAt12s = -1;
    uint32_t selectStart = 0;
    const CharacterRecord* second = nullptr;
    const CharacterRecord* none = nullptr;
    RunLogin(CLoginMode::kSubStateAccountLogin, [&](HarnessLoginMode& mode) {
        const int state = mode.GetSubState();
        if (state == CLoginMode::kSubStateAccountLogin && mode.GetSubStateFrames() == 0) {
            mode.SendMsg(CLoginMode::kMsgKeepAccount, reinterpret_cast<intptr_t>(name.c_str()), 0, 0);
            mode.SendMsg(CLoginMode::kMsgKeepPassword, reinterpret_cast<intptr_t>(password.c_str()), 0, 0);
            mode.SendMsg(CLoginMode::kMsgRequestSubState, CLoginMode::kSubStateConnecting, 0, 0);
        } else if (state == CLoginMode::kSubStateServerList && mode.GetSubStateFrames() == 0) {
            mode.SendMsg(CLoginMode::kMsgServerChosen, 0, 0, 0);
        } else if (state == CLoginMode::kSubStateCharSelect) {
            // Zero doubles as "not set yet", so this block runs on the first character selection
            // frame only. It needs a clock that does not read 0 here.
            if (selectStart == 0) {
                selectStart = m_clock.TimeGetTime();
                second = reinterpret_cast<const CharacterRecord*>(mode.SendMsg(8, 4, 0, 0));
                none = reinterpret_cast<const CharacterRecord*>(mode.SendMsg(8, 3, 0, 0));
                EXPECT_EQ(mode.m_numChar, 2);
                ASSERT_NE(second, nullptr);
                EXPECT_EQ(second->CharacterId(), 151u);
                EXPECT_EQ(none, nullptr);
            }
            m_clock.AdvanceMilliseconds(500);
            const uint32_t elapsed = m_clock.TimeGetTime() - selectStart;
            // The count is taken once, at the first frame from 12.5 seconds on. One ping by then
            // and two by 24.5 seconds fit an interval of about 12 seconds.
            if (elapsed >= 12500 && pingsAt12s < 0) {
                const std::vector<uint16_t> sent = SentIds(*character);
                pingsAt12s = static_cast<int>(std::count(sent.begin(), sent.end(), uint16_t{0x0187}));
            }
            if (elapsed >= 24500) mode.Stop();
        }
    });

    ASSERT_FALSE(account->writes.empty());
    const Bytes login = account->SentBytes();
    EXPECT_EQ(U16At(login, 0), 0x0064);
    EXPECT_EQ(testkit::ReadFixedText(login.data() + 6, 24), "tester");
    EXPECT_TRUE(account->socketClosed);
    // Request 0 went to the account server; request 1 must use the address and port that
    // Acceptance put in the world's record.
    EXPECT_EQ(m_sockets.Requests().at(1), (std::pair<std::string, uint16_t>{"127.0.0.1", 6121}));
    const std::vector<uint16_t> ids = SentIds(*character);
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), 0x0065);
    const Bytes enter = character->writes.front();
    EXPECT_EQ(U32At(enter, 2), kAccountId);
    EXPECT_EQ(U32At(enter, 6), kLoginCode1);
    EXPECT_EQ(U32At(enter, 10), kLoginCode2);
    // The sex byte of the acceptance. The id and three 32-bit values end at offset 14, and two
    // more bytes lie before it.
    EXPECT_EQ(enter.at(16), 1);
    EXPECT_EQ(pingsAt12s, 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), uint16_t{0x0187}), 2);
    EXPECT_TRUE(m_run.boxes.empty());
    EXPECT_EQ(m_run.states, (std::vector<int>{3, 38, 31, 5, 7}));
    EXPECT_EQ(GetClientState().m_autoReplyText, "m940");
}

// A character server that sends its ping echo faster than it is read: each
// step takes at most the connection's cap, and the mode keeps the link (no
// box tells of a dropped one).
TEST_F(LoginModeTest, AFloodingServerIsReadAtMostTheQueueCapPerStep) {
    std::shared_ptr<testkit::FakePeer> peer = ConnectToPeer();
    peer->floodPacket = {0x87, 0x01, 0, 0, 0, 0};
    // 60000 bytes over the cap, so one step cannot take it all and the flood lasts for at least
    // two.
    peer->floodBytes = CMorConnection::kMaxReceivedBytes + 6 * 10000;
    size_t sentBefore = 0;
    size_t largestStep = 0;
    RunLogin(CLoginMode::kSubStateCharSelect, [&](HarnessLoginMode& mode) {
        largestStep = std::max(largestStep, peer->floodBytesSent - sentBefore);
        sentBefore = peer->floodBytesSent;
        if (peer->floodBytesSent == peer->floodBytes) mode.Stop();
    });
    EXPECT_EQ(peer->floodBytesSent, peer->floodBytes);
    EXPECT_LE(largestStep, CMorConnection::kMaxReceivedBytes);
    // The cap has to hold by leaving bytes with the peer, not by taking them and counting an
    // overflow.
    EXPECT_EQ(CMorConnection::GetInstance()->GetReceiveOverflowCount(), 0);
    EXPECT_TRUE(m_run.boxes.empty());
}

struct SecondPasswordCase {
    const char* label;
    uint16_t code;
    bool inputOpen;
    bool editOpen;
    uint8_t newPassword;
    int32_t state;
};

class LoginModeSecondPasswordTest : public LoginModeTest,
                                    public ::testing::WithParamInterface<SecondPasswordCase> {};

TEST_P(LoginModeSecondPasswordTest, OpensTheWindowsOfTheStateCode) {
    const SecondPasswordCase& row = GetParam();
    std::shared_ptr<testkit::FakePeer> peer = ConnectToPeer();
    peer->Deliver(SecondPasswordState(row.code));
    bool checked = false;
    RunLogin(CLoginMode::kSubStateCharSelect, [&](HarnessLoginMode& mode) {
        // The packet has to be read and acted on first, so the checks wait until frame 2. The
        // checked flag then proves that they ran at all.
        if (mode.GetSubStateFrames() < 2) return;
        checked = true;
        EXPECT_EQ(g_windowMgr.IsWindowOpen(CLoginMode::kSecondPasswordInputWnd), row.inputOpen);
        EXPECT_EQ(g_windowMgr.IsWindowOpen(CLoginMode::kSecondPasswordEditWnd), row.editOpen);
        EXPECT_EQ(mode.m_newSecondPassword, row.newPassword);
        EXPECT_EQ(mode.m_secondPasswordState, row.state);
        EXPECT_EQ(mode.m_secondPasswordSeed, 0x2468'ACE0u);
        EXPECT_EQ(mode.m_secondPasswordValue, kAccountId);
        EXPECT_EQ(mode.m_secondPasswordCode, row.code);
        mode.Stop();
    });
    EXPECT_TRUE(checked);
}

// Codes 2 and 3 open the input window, 4 and 5 the edit window with the new password flag set.
// Code 0 opens neither and is the one row that expects the state to be 1.
INSTANTIATE_TEST_SUITE_P(Table, LoginModeSecondPasswordTest,
                         ::testing::Values(SecondPasswordCase{"Accepted", 0, false, false, 0, 1},
                                           SecondPasswordCase{"Ask", 2, true, false, 0, 0},
                                           SecondPasswordCase{"AskOrChange", 3, true, false, 0, 0},
                                           SecondPasswordCase{"MakeAndChange", 4, false, true, 1, 0},
                                           SecondPasswordCase{"Make", 5, false, true, 1, 0}),
                         LabelOf<SecondPasswordCase>);

// A character list whose records do not fill the packet is not read: the
// connection is dropped as if the server had closed it.
TEST_F(LoginModeTest, AMalformedCharacterListDropsTheConnection) {
    std::shared_ptr<testkit::FakePeer> peer = ConnectToPeer();
    Bytes list = CharacterList({Character(150, "First", 0)});
    // Cuts ten bytes off the record and then rewrites the length, low byte first. With the old
    // length the packet would just look incomplete, and the mode would wait for the rest instead
    // of finding the list malformed.
    list.resize(list.size() - 10);
    list[2] = static_cast<uint8_t>(list.size());
    list[3] = static_cast<uint8_t>(list.size() >> 8);
    peer->Deliver(list);
    RunLogin(CLoginMode::kSubStateCharSelect, [&](HarnessLoginMode& mode) {
        if (mode.GetSubState() == CLoginMode::kSubStateAccountLogin) mode.Stop();
    });
    EXPECT_EQ(m_run.boxes, (std::vector<std::string>{"m1"}));
    EXPECT_TRUE(peer->socketClosed);
    EXPECT_EQ(m_run.states, (std::vector<int>{7, 3}));
}

// ---- time-outs on the manual clock ----

struct TimeoutCase {
    const char* label;
    int32_t serviceType;
    uint32_t timeoutMs;
};

class LoginModeTimeoutTest : public LoginModeTest, public ::testing::WithParamInterface<TimeoutCase> {};

TEST_P(LoginModeTimeoutTest, ASilentAccountServerEndsTheWaitAtItsTimeout) {
    const TimeoutCase& row = GetParam();
    GetClientState().m_serviceType = row.serviceType;
    // The launch token's login needs no password cipher.
    GetLaunchSettings().autoLogin = true;
    GetLaunchSettings().autoLoginToken = "token";
    GetLaunchSettings().autoLoginAccount = "tester";
    uint32_t waitStart = 0;
    uint32_t lastWaiting = 0;
    RunLogin(CLoginMode::kSubStateConnecting, [&](HarnessLoginMode& mode) {
        if (mode.GetSubState() == CLoginMode::kSubStateAccountLogin) return mode.Stop();
        if (!mode.IsWaiting()) return;
        // Overwritten on every waiting frame, so after the run both values belong to the last
        // frame before the time-out.
        waitStart = mode.m_stateTime;
        lastWaiting = m_clock.TimeGetTime();
        m_clock.AdvanceMilliseconds(250);
    });
    EXPECT_EQ(m_run.boxes, (std::vector<std::string>{"m1"}));
    EXPECT_EQ(m_run.boxStates, (std::vector<int>{CLoginMode::kSubStateConnecting}));
    // Still waiting 250 ms (plus the frames' sleeps) before the time-out; not after it.
    EXPECT_LT(lastWaiting - waitStart, row.timeoutMs);
    // The slack is one 250 ms step plus 10 ms for the sleeps: with a time-out of 15000 the last
    // waiting frame must lie from 14740 to 14999 ms after the start.
    EXPECT_GE(lastWaiting - waitStart + 260, row.timeoutMs);
    EXPECT_TRUE(m_sockets.LastPeer()->socketClosed);
}

INSTANTIATE_TEST_SUITE_P(Table, LoginModeTimeoutTest,
                         ::testing::Values(TimeoutCase{"Standard", 0, 15000},
                                           TimeoutCase{"ServiceType5", 5, 120000},
                                           TimeoutCase{"ServiceType7", 7, 120000}),
                         LabelOf<TimeoutCase>);

TEST_F(LoginModeTest, TheOneTimePasswordWindowWaitsOneMinute) {
    uint32_t lastOpen = 0;
    uint32_t opened = 0;
    RunLogin(CLoginMode::kSubStateOneTimePassword, [&](HarnessLoginMode& mode) {
        if (mode.GetSubState() == CLoginMode::kSubStateAccountLogin) return mode.Stop();
        if (mode.GetSubStateFrames() == 0) return;
        opened = mode.m_stateTime;
        lastOpen = m_clock.TimeGetTime();
        EXPECT_TRUE(g_windowMgr.IsWindowOpen(CLoginMode::kOneTimePasswordWnd));
        m_clock.AdvanceMilliseconds(1000);
    });
    EXPECT_EQ(m_run.boxes, (std::vector<std::string>{"m1"}));
    EXPECT_LT(lastOpen - opened, 60000u);
    // With steps of 1000 ms and 10 ms of slack, the last frame with the window open must fall
    // 58990 to 59999 ms after the sub-state began.
    EXPECT_GE(lastOpen - opened + 1010, 60000u);
}

}  // namespace
