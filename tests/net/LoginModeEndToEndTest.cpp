#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "../mode/LoginModeHarness.h"
#include "app/WinMain.h"
#include "mode/packets/AccountServerPackets.h"
#include "mode/packets/CharServerPackets.h"
#include "mode/packets/MapEnterPackets.h"
#include "net/CReplayMgr.h"
#include "platform/ByteStream.h"
#include "platform/PosixSocket.h"
#include "support/LoginRecords.h"
#include "support/LoginTestServer.h"

namespace {

using Bytes = std::vector<uint8_t>;
using logintest::HarnessLoginMode;
using testkit::LoginStep;
using testkit::LoginTestServer;
using testkit::StepAction;
using testkit::TestAccount;
using testkit::TestCharacter;

constexpr uint32_t kAccountId = 2000001;
constexpr const char* kPassword = "secret";
constexpr const char* kSecondPassword = "4321";
constexpr const char* kEmail = "tester@example.com";
// While the mode waits in a stall test, each frame moves the clock this far.
constexpr double kStallStepMs = 500;

uint16_t U16At(const Bytes& bytes, size_t offset) {
    return static_cast<uint16_t>(bytes.at(offset) | (bytes.at(offset + 1) << 8));
}

uint32_t U32At(const Bytes& bytes, size_t offset) {
    return U16At(bytes, offset) | (static_cast<uint32_t>(U16At(bytes, offset + 2)) << 16);
}

TestAccount StandardAccount() {
    TestAccount account;
    account.id = kAccountId;
    account.name = "tester";
    account.password = kPassword;
    account.sex = 1;
    account.email = kEmail;
    for (uint8_t n = 0; n < account.webToken.size(); ++n)
        account.webToken[n] = static_cast<uint8_t>(0xA0 + n);
    TestCharacter first;
    first.id = 150;
    first.name = "First";
    first.slot = 0;
    first.job = 4;
    first.mapName = "testfield";
    first.x = 57;
    first.y = 62;
    TestCharacter second;
    second.id = 151;
    second.name = "Second";
    second.slot = 4;
    account.characters = {first, second};
    return account;
}

// What the test does at the character selection, in this order.
struct Plan {
    std::string password = kPassword;
    // Make a character of this name in slot 2 first.
    std::optional<std::string> make;
    // Delete the character of slot 4 with this e-mail first.
    std::optional<std::string> deleteEmail;
    // Rename the character of slot 0 to this name first (as the name-change window does).
    std::optional<std::string> rename;
    uint8_t selectSlot = 0;
    // Move the clock on while the mode waits (stall tests).
    bool advanceWhileWaiting = false;
};

// What the script has done so far.
struct Progress {
    bool secondPasswordSent = false;
    bool makeSent = false;
    bool deleteSent = false;
    bool renameSent = false;
    bool selectSent = false;
};

Bytes SecondPasswordCheck(uint32_t value, const std::string& entry) {
    platform::ByteWriter writer;
    writer.U16(0x08B8);
    writer.U32(value);
    testkit::WriteFixedText(writer, entry, 4);
    return writer.Bytes();
}

void SendOnConnection(const Bytes& packet) {
    CMorConnection::GetInstance()->Send(static_cast<int32_t>(packet.size()), packet.data());
}

class LoginModeEndToEndTest : public logintest::LoginModeFixture {
protected:
    LoginModeEndToEndTest() {
        EXPECT_TRUE(m_server.Ready()) << m_server.Error();
        GetClientInfo().serverAddress = "127.0.0.1";
        GetClientInfo().serverPort = std::to_string(m_server.AccountPort());
    }
    ~LoginModeEndToEndTest() override {
        GetClientInfo().serverAddress.clear();
        GetClientInfo().serverPort.clear();
    }

    // Runs a login from the account login with `plan`; the server is polled
    // before every frame.
    void RunPlan(const Plan& plan) {
        Progress progress;
        RunLogin(CLoginMode::kSubStateAccountLogin,
                 [this, &plan, &progress](HarnessLoginMode& mode) { Step(mode, plan, progress); });
    }

    void Step(HarnessLoginMode& mode, const Plan& plan, Progress& progress) {
        m_server.Poll();
        if (plan.advanceWhileWaiting && mode.IsWaiting()) m_clock.AdvanceMilliseconds(kStallStepMs);
        const bool boxShown = !m_run.boxes.empty();
        const bool entering = mode.GetSubStateFrames() == 0;
        switch (mode.GetSubState()) {
            case CLoginMode::kSubStateAccountLogin:
                if (boxShown) return mode.Stop();
                if (!entering) return;
                mode.SendMsg(CLoginMode::kMsgKeepAccount, Text("tester"), 0, 0);
                mode.SendMsg(CLoginMode::kMsgKeepPassword, Text(plan.password.c_str()), 0, 0);
                mode.SendMsg(CLoginMode::kMsgRequestSubState, CLoginMode::kSubStateConnecting, 0, 0);
                return;
            case CLoginMode::kSubStateServerList:
                if (entering) mode.SendMsg(CLoginMode::kMsgServerChosen, 0, 0, 0);
                return;
            case CLoginMode::kSubStateCharServer:
                if (boxShown && entering) mode.Stop();
                return;
            case CLoginMode::kSubStateCharSelect:
                if (boxShown) return mode.Stop();
                return AtCharacterSelection(mode, plan, progress);
            default:
                return;
        }
    }

    void AtCharacterSelection(HarnessLoginMode& mode, const Plan& plan, Progress& progress) {
        if (mode.IsWaiting()) return;
        if (mode.m_secondPasswordCode != 0 && mode.m_secondPasswordState == 0) {
            if (!progress.secondPasswordSent)
                SendOnConnection(SecondPasswordCheck(mode.m_secondPasswordValue, kSecondPassword));
            progress.secondPasswordSent = true;
            return;
        }
        if (plan.make && !progress.makeSent) {
            progress.makeSent = true;
            g_newCharacterRecord.fill(0);
            CharacterRecord made;
            made.SetName(*plan.make);
            made.SetU16(CharacterRecord::kJobOffset, 0);
            made.SetU16(CharacterRecord::kHeadOffset, 3);
            made.SetU16(CharacterRecord::kHairColourOffset, 2);
            made.SetU8(CharacterRecord::kSlotOffset, 2);
            g_newCharacterRecord = made.bytes;
            mode.SendMsg(kLoginMsgMakeCharacter, 0, 0, 0);
            mode.SendMsg(kLoginMsgStoreNewCharName, Text(plan.make->c_str()), 0, 0);
            return;
        }
        if (plan.deleteEmail && !progress.deleteSent) {
            progress.deleteSent = true;
            g_newCharacterRecord[CharacterRecord::kSlotOffset] = 4;
            mode.SendMsg(CLoginMode::kMsgKeepDeleteEmail, Text(plan.deleteEmail->c_str()), 0, 0);
            mode.SendMsg(CLoginMode::kMsgDeleteCharacter, 0, 0, 0);
            return;
        }
        if (plan.rename && !progress.renameSent) {
            progress.renameSent = true;
            const CharacterRecord* first = mode.FindCharacterBySlot(0);
            ASSERT_NE(first, nullptr);
            mode.m_pendingNameChange.characterId = first->CharacterId();
            mode.m_pendingNameChange.name.fill(0);
            std::copy(plan.rename->begin(), plan.rename->end(), mode.m_pendingNameChange.name.begin());
            SendOnConnection(BuildChangeName(first->CharacterId(), mode.m_pendingNameChange.name));
            return;
        }
        if (plan.rename && mode.FindCharacterBySlot(0)->Name() != *plan.rename) return;
        if (progress.selectSent) return;
        progress.selectSent = true;
        g_newCharacterRecord[CharacterRecord::kSlotOffset] = plan.selectSlot;
        mode.SendMsg(CLoginMode::kMsgRequestSubState, CLoginMode::kSubStateMapServer, 0, 0);
    }

    static intptr_t Text(const char* text) { return reinterpret_cast<intptr_t>(text); }

    const Bytes* Received(uint16_t id) const {
        for (const testkit::ReceivedPacket& packet : m_server.Received()) {
            if (packet.Id() == id) return &packet.bytes;
        }
        return nullptr;
    }

    LoginTestServer m_server;
    platform::PosixSocketFactory m_sockets;
    testkit::ScopedServices m_netServices{
        platform::Services{.sockets = &m_sockets, .codePage = platform::GetServices().codePage}};
};

// The whole road: login, world, second password, a new character, its
// selection, the map server's entry and the switch to the game mode with the
// connection kept open. Nothing secret reaches a box, the trace or stderr.
TEST_F(LoginModeEndToEndTest, LogsInMakesACharacterAndEntersTheMap) {
    TestAccount account = StandardAccount();
    account.secondPassword = kSecondPassword;
    m_server.AddAccount(account);
    Plan plan;
    plan.make = "Maker";
    plan.selectSlot = 2;
    ClearStartupTrace();
    ::testing::internal::CaptureStderr();
    RunPlan(plan);
    const std::string errors = ::testing::internal::GetCapturedStderr();

    EXPECT_TRUE(m_run.boxes.empty()) << m_run.boxes.front();
    ASSERT_TRUE(m_game.entered);
    EXPECT_EQ(m_game.worldName, "testfield.rsw");
    EXPECT_TRUE(m_game.connected);
    EXPECT_FALSE(m_game.holdingSends);
    EXPECT_EQ(m_run.states, (std::vector<int>{3, 38, 31, 5, 7, 10, 7, 12}));

    const TestAccount* stored = m_server.FindAccount("tester");
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->characters.size(), 3u);
    EXPECT_EQ(stored->characters.back().name, "Maker");
    EXPECT_EQ(stored->characters.back().slot, 2);
    EXPECT_EQ(stored->characters.back().hairStyle, 3);
    EXPECT_EQ(stored->characters.back().hairColour, 2);

    const Bytes* enter = Received(kMapServerEnter);
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(U32At(*enter, 2), kAccountId);
    EXPECT_EQ(U32At(*enter, 6), LoginTestServer::kFirstMadeCharacterId);
    EXPECT_EQ(U32At(*enter, 10), account.loginCode1);
    EXPECT_EQ(enter->at(18), account.sex);
    const CClientState& state = GetClientState();
    EXPECT_EQ(state.m_gid, static_cast<int32_t>(LoginTestServer::kFirstMadeCharacterId));
    EXPECT_EQ(state.m_charName, "Maker");
    EXPECT_EQ(state.m_enterPosX, 50);
    EXPECT_EQ(state.m_enterPosY, 50);
    EXPECT_EQ(state.m_accountName, "tester");
    EXPECT_EQ(state.m_webAuthToken, account.webToken);
    EXPECT_EQ(CReplayMgr::GetInstance().GetSpeedMode(), CReplayMgr::kModeLive);

    std::vector<std::string> lines = GetStartupTrace();
    lines.push_back(errors);
    for (const std::string& text : BoxTexts()) lines.push_back(text);
    const std::vector<std::string> secrets = {kPassword, kSecondPassword, std::to_string(account.loginCode1),
                                              std::to_string(account.loginCode2)};
    for (const std::string& line : lines) {
        for (const std::string& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

TEST_F(LoginModeEndToEndTest, DeletesAndRenamesCharactersBeforeSelectingOne) {
    m_server.AddAccount(StandardAccount());
    Plan plan;
    plan.deleteEmail = kEmail;
    plan.rename = "Renamed";
    RunPlan(plan);

    ASSERT_TRUE(m_game.entered);
    EXPECT_EQ(m_game.worldName, "testfield.rsw");
    const TestAccount* stored = m_server.FindAccount("tester");
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->characters.size(), 1u);
    EXPECT_EQ(stored->characters.front().name, "Renamed");
    EXPECT_EQ(GetClientState().m_charName, "Renamed");
    EXPECT_EQ(GetClientState().m_enterPosX, 57);
    EXPECT_EQ(GetClientState().m_enterPosY, 62);
}

// Until the map server sends the character's status, the client shows the
// chosen character as the character list gave it, not the values it started
// with or those of a character played before.
TEST_F(LoginModeEndToEndTest, ShowsTheChosenCharactersRecordUntilTheMapServerSendsItsOwn) {
    TestAccount account = StandardAccount();
    account.characters[1].job = 1;
    account.characters[1].money = 98765;
    account.characters[1].hp = 250;
    account.characters[1].maxHp = 310;
    account.characters[1].sp = 33;
    account.characters[1].maxSp = 45;
    m_server.AddAccount(account);
    CClientState& state = GetClientState();
    state.m_money = 430;
    state.SetStatusValue(CClientState::kStatusHp, 430);
    state.SetStatusValue(CClientState::kStatusMaxHp, 0);
    state.SetStatusValue(CClientState::kStatusSp, 430);
    state.SetStatusValue(CClientState::kStatusMaxSp, 0);
    Plan plan;
    plan.selectSlot = 4;
    RunPlan(plan);

    ASSERT_TRUE(m_game.entered);
    EXPECT_EQ(state.m_charName, "Second");
    EXPECT_EQ(state.m_job, 1);
    EXPECT_EQ(state.m_money, 98765);
    EXPECT_EQ(state.GetStatusValue(CClientState::kStatusHp), 250);
    EXPECT_EQ(state.GetStatusValue(CClientState::kStatusMaxHp), 310);
    EXPECT_EQ(state.GetStatusValue(CClientState::kStatusSp), 33);
    EXPECT_EQ(state.GetStatusValue(CClientState::kStatusMaxSp), 45);
}

// ---- the map server's acceptance ----

struct MapAcceptCase {
    const char* label;
    bool withNameStyle;
    // The name style the player has after the entry.
    uint8_t nameStyle;
};

class LoginModeMapAcceptTest : public LoginModeEndToEndTest,
                               public ::testing::WithParamInterface<MapAcceptCase> {};

// The first map entry takes the acceptance as the game mode's dispatch does:
// the server tick sets the server time, 0x02EB's name style is kept (0x0073
// leaves the style as it was), and the entry cell is the character's.
TEST_P(LoginModeMapAcceptTest, TakesTheTickAndTheNameStyleOfTheAcceptance) {
    const MapAcceptCase& row = GetParam();
    constexpr uint32_t kTick = 0x4000'0000;
    // The style before the entry is 7; 0x02EB carries 9.
    constexpr uint8_t kStyleBefore = 7;
    constexpr uint8_t kStyleSent = 9;
    m_server.AddAccount(StandardAccount());
    m_server.SetLongMapEnter(row.withNameStyle, kStyleSent);
    m_server.SetServerTick(kTick);
    CClientState& state = GetClientState();
    state.m_nameStyle = kStyleBefore;
    state.m_serverTimeBase = 0;
    RunPlan(Plan{});
    const uint32_t sinceTheEntry = m_clock.TimeGetTime() - state.m_serverTimeBase - kTick;
    const uint8_t nameStyle = state.m_nameStyle;
    state.m_nameStyle = 0;
    state.m_serverTimeBase = 0;

    ASSERT_TRUE(m_game.entered);
    EXPECT_TRUE(m_run.boxes.empty());
    EXPECT_EQ(m_game.worldName, "testfield.rsw");
    EXPECT_FALSE(m_game.holdingSends);
    // The clock moved on by the frames after the entry only.
    EXPECT_LT(sinceTheEntry, 1000u);
    EXPECT_EQ(nameStyle, row.nameStyle);
    EXPECT_EQ(state.m_enterPosX, 57);
    EXPECT_EQ(state.m_enterPosY, 62);
}

INSTANTIATE_TEST_SUITE_P(Table, LoginModeMapAcceptTest,
                         ::testing::Values(MapAcceptCase{"Short", false, 7},
                                           MapAcceptCase{"WithNameStyle", true, 9}),
                         [](const ::testing::TestParamInfo<MapAcceptCase>& row) {
                             return std::string(row.param.label);
                         });

// A character server that closes before its 4 raw bytes leaves nothing
// behind: the next login reads the account server's acceptance whole and
// goes on to the character list.
TEST_F(LoginModeEndToEndTest, ALoginAfterACharacterServerClosedEarlyReadsTheAcceptanceWhole) {
    m_server.AddAccount(StandardAccount());
    m_server.SetStepAction(LoginStep::kRawPrefix, StepAction::kClose);
    int logins = 0;
    RunLogin(CLoginMode::kSubStateAccountLogin, [&](HarnessLoginMode& mode) {
        m_server.Poll();
        const bool entering = mode.GetSubStateFrames() == 0;
        switch (mode.GetSubState()) {
            case CLoginMode::kSubStateAccountLogin:
                if (!entering) return;
                if (++logins > 2) return mode.Stop();
                // The second login meets a character server that answers.
                if (logins == 2) m_server.SetStepAction(LoginStep::kRawPrefix, StepAction::kAnswer);
                mode.SendMsg(CLoginMode::kMsgKeepAccount, Text("tester"), 0, 0);
                mode.SendMsg(CLoginMode::kMsgKeepPassword, Text(kPassword), 0, 0);
                mode.SendMsg(CLoginMode::kMsgRequestSubState, CLoginMode::kSubStateConnecting, 0, 0);
                return;
            case CLoginMode::kSubStateServerList:
                if (entering) mode.SendMsg(CLoginMode::kMsgServerChosen, 0, 0, 0);
                return;
            case CLoginMode::kSubStateCharSelect:
                return mode.Stop();
            default:
                return;
        }
    });

    EXPECT_EQ(m_run.boxes, (std::vector<std::string>{MsgStr(CLoginMode::kMsgStrConnectFailed)}));
    EXPECT_EQ(m_run.boxStates, (std::vector<int>{CLoginMode::kSubStateCharServer}));
    EXPECT_EQ(m_run.states, (std::vector<int>{3, 38, 31, 5, 3, 38, 31, 5, 7}));
    ASSERT_NE(GetGameSession().chosenServer, std::nullopt);
    EXPECT_EQ(GetGameSession().chosenServer->port, m_server.CharacterPort());
}

// ---- refusals ----

struct RefusalCase {
    const char* label;
    void (*prepare)(TestAccount& account, Plan& plan);
    // The box text, from the refusal text functions.
    std::string (*text)();
    // The sub-state the mode returns to after the box.
    int returnsTo;
};

class LoginModeRefusalTest : public LoginModeEndToEndTest,
                             public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(LoginModeRefusalTest, ShowsTheRefusalAndReturns) {
    const RefusalCase& row = GetParam();
    TestAccount account = StandardAccount();
    Plan plan;
    row.prepare(account, plan);
    m_server.AddAccount(account);
    RunPlan(plan);

    EXPECT_FALSE(m_game.entered);
    EXPECT_EQ(m_run.boxes, (std::vector<std::string>{row.text()}));
    ASSERT_FALSE(m_run.states.empty());
    EXPECT_EQ(m_run.states.back(), row.returnsTo);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoginModeRefusalTest,
    ::testing::Values(
        RefusalCase{"WrongPassword", [](TestAccount&, Plan& plan) { plan.password = "wrong"; },
                    [] { return std::string("m4(1)"); }, CLoginMode::kSubStateAccountLogin},
        RefusalCase{"BlockedLongForm",
                    [](TestAccount& account, Plan&) {
                        account.loginRefusal = 6;
                        account.longLoginRefusal = true;
                        account.blockDate = "2030-01-01";
                    },
                    [] { return std::string("m3(6)\n2030-01-01"); }, CLoginMode::kSubStateAccountLogin},
        RefusalCase{"EnterRefused", [](TestAccount& account, Plan&) { account.enterRefusal = 2; },
                    [] { return CharServerRefusalText(2, 0); }, CLoginMode::kSubStateAccountLogin},
        // A refused selection keeps the character server: back to the list.
        RefusalCase{"SelectionRefused", [](TestAccount& account, Plan&) { account.selectRefusal = 3; },
                    [] { return std::string("m241(3)"); }, CLoginMode::kSubStateCharSelect},
        RefusalCase{"NameTaken", [](TestAccount&, Plan& plan) { plan.make = "First"; },
                    [] { return MakeCharacterRefusalText(LoginTestServer::kMakeNameTaken); },
                    CLoginMode::kSubStateCharSelect},
        RefusalCase{"WrongEmail", [](TestAccount&, Plan& plan) { plan.deleteEmail = "other@example.com"; },
                    [] { return DeleteCharacterRefusalText(LoginTestServer::kDeleteWrongEmail); },
                    CLoginMode::kSubStateCharSelect},
        RefusalCase{"MapRefused", [](TestAccount& account, Plan&) { account.mapRefusal = 3; },
                    [] { return DisconnectReasonText(3, 0); }, CLoginMode::kSubStateCharServer}),
    [](const ::testing::TestParamInfo<RefusalCase>& row) { return std::string(row.param.label); });

// ---- a server that closes or stalls at each step ----

struct BreakCase {
    const char* label;
    LoginStep step;
    // The sub-state in which the connection-failure box comes.
    int boxState;
    void (*prepare)(TestAccount& account, Plan& plan);
};

void NothingToPrepare(TestAccount&, Plan&) {}

class LoginModeBrokenServerTest : public LoginModeEndToEndTest,
                                  public ::testing::WithParamInterface<std::tuple<BreakCase, StepAction>> {};

TEST_P(LoginModeBrokenServerTest, DropsTheConnectionAndGoesBackToTheLogin) {
    const auto& [row, action] = GetParam();
    TestAccount account = StandardAccount();
    Plan plan;
    row.prepare(account, plan);
    plan.advanceWhileWaiting = action == StepAction::kStall;
    m_server.AddAccount(account);
    m_server.SetStepAction(row.step, action);
    RunPlan(plan);

    EXPECT_FALSE(m_game.entered);
    EXPECT_EQ(m_run.boxes, (std::vector<std::string>{MsgStr(CLoginMode::kMsgStrConnectFailed)}));
    EXPECT_EQ(m_run.boxStates, (std::vector<int>{row.boxState}));
    ASSERT_FALSE(m_run.states.empty());
    EXPECT_EQ(m_run.states.back(), CLoginMode::kSubStateAccountLogin);
    EXPECT_FALSE(CMorConnection::GetInstance()->HasSocket());
}

const BreakCase kBreakCases[] = {
    {"AccountAnswer", LoginStep::kAccountAnswer, CLoginMode::kSubStateConnecting, NothingToPrepare},
    {"RawPrefix", LoginStep::kRawPrefix, CLoginMode::kSubStateCharServer, NothingToPrepare},
    {"SecondPassword", LoginStep::kSecondPassword, CLoginMode::kSubStateCharServer,
     [](TestAccount& account, Plan&) { account.secondPassword = kSecondPassword; }},
    {"CharacterList", LoginStep::kCharacterList, CLoginMode::kSubStateCharServer, NothingToPrepare},
    {"ZoneServer", LoginStep::kZoneServer, CLoginMode::kSubStateMapServer, NothingToPrepare},
    {"MakeAnswer", LoginStep::kMakeAnswer, CLoginMode::kSubStateMakeChar,
     [](TestAccount&, Plan& plan) { plan.make = "Maker"; }},
    {"DeleteAnswer", LoginStep::kDeleteAnswer, CLoginMode::kSubStateCharSelect,
     [](TestAccount&, Plan& plan) { plan.deleteEmail = kEmail; }},
    {"MapAccountId", LoginStep::kMapAccountId, CLoginMode::kSubStateMapServer, NothingToPrepare},
    {"MapEnter", LoginStep::kMapEnter, CLoginMode::kSubStateMapServer, NothingToPrepare},
};

INSTANTIATE_TEST_SUITE_P(Table, LoginModeBrokenServerTest,
                         ::testing::Combine(::testing::ValuesIn(kBreakCases),
                                            ::testing::Values(StepAction::kClose, StepAction::kStall)),
                         [](const ::testing::TestParamInfo<std::tuple<BreakCase, StepAction>>& row) {
                             return std::string(std::get<0>(row.param).label) +
                                    (std::get<1>(row.param) == StepAction::kClose ? "Close" : "Stall");
                         });

}  // namespace
