#include <gtest/gtest.h>
#include <poll.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "net/CMorConnection.h"
#include "net/CPacketLengthTable.h"
#include "platform/ByteStream.h"
#include "platform/PosixSocket.h"
#include "platform/Services.h"
#include "support/LoginRecords.h"
#include "support/LoginTestServer.h"
#include "support/ManualClock.h"
#include "support/PacketLengthFile.h"
#include "support/ScopedServices.h"
#include "support/SourceTree.h"
#include "support/TempFolder.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testkit::LoginStep;
using testkit::LoginTestServer;
using testkit::StepAction;
using testkit::TestAccount;
using testkit::TestCharacter;

// A wait goes in slices of kWaitSliceMs and gives up after kPatienceSlices
// of them (30 s): far beyond what a loaded machine needs, and only reached
// when something is broken. A stalled server is watched for kStallSlices.
constexpr int kWaitSliceMs = 10;
constexpr int kPatienceSlices = 3000;
constexpr int kStallSlices = 30;

constexpr uint32_t kLoginTestServerAccountId = 2000001;
constexpr uint32_t kFirstCharacterId = 150;
constexpr uint32_t kSecondCharacterId = 151;

void WaitSlice() { poll(nullptr, 0, kWaitSliceMs); }

uint16_t LoginTestServerU16At(const Bytes& bytes, size_t offset) {
    return static_cast<uint16_t>(bytes.at(offset) | (bytes.at(offset + 1) << 8));
}

uint32_t LoginTestServerU32At(const Bytes& bytes, size_t offset) {
    return LoginTestServerU16At(bytes, offset) | (static_cast<uint32_t>(LoginTestServerU16At(bytes, offset + 2)) << 16);
}

std::string TextAt(const Bytes& bytes, size_t offset, size_t size) {
    return testkit::ReadFixedText(bytes.data() + offset, size);
}

void Text(platform::ByteWriter& writer, const std::string& text, size_t size) {
    testkit::WriteFixedText(writer, text, size);
}

// ---- the client's requests, laid out as the protocol gives them ----

Bytes LoginRequest(const std::string& name, const std::string& password) {
    platform::ByteWriter writer;
    writer.U16(0x0064);
    writer.U32(20);  // version
    Text(writer, name, 24);
    Text(writer, password, 24);
    writer.U8(0);  // client type
    return writer.Bytes();
}

Bytes TokenLoginRequest(const std::string& name, const std::string& token) {
    platform::ByteWriter writer;
    writer.U16(0x0825);
    writer.U16(0);
    writer.U32(20);  // version
    writer.U8(0);    // client type
    Text(writer, name, 24);
    writer.Zeros(27 + 17 + 15);  // password, mac, address
    Text(writer, token, token.size() + 1);
    writer.PatchU16(2, static_cast<uint16_t>(writer.Size()));
    return writer.Bytes();
}

struct Acceptance {
    uint32_t loginCode1 = 0;
    uint32_t accountId = 0;
    uint32_t loginCode2 = 0;
    uint8_t sex = 0;
};

Acceptance ReadAcceptance(const Bytes& packet) {
    return {LoginTestServerU32At(packet, 4), LoginTestServerU32At(packet, 8), LoginTestServerU32At(packet, 12), packet.at(46)};
}

Bytes EnterRequest(const Acceptance& accepted) {
    platform::ByteWriter writer;
    writer.U16(0x0065);
    writer.U32(accepted.accountId);
    writer.U32(accepted.loginCode1);
    writer.U32(accepted.loginCode2);
    writer.U16(0);
    writer.U8(accepted.sex);
    return writer.Bytes();
}

Bytes SlotRequest(uint16_t id, uint8_t slot) {
    return {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8), slot};
}

Bytes PingRequest(uint32_t accountId) {
    platform::ByteWriter writer;
    writer.U16(0x0187);
    writer.U32(accountId);
    return writer.Bytes();
}

Bytes SecondPasswordRequest(uint16_t id, uint32_t value, const std::string& entry,
                            const std::string& next = {}) {
    platform::ByteWriter writer;
    writer.U16(id);
    writer.U32(value);
    Text(writer, entry, 4);
    if (id == 0x08BE) Text(writer, next, 4);
    return writer.Bytes();
}

Bytes MakeRequest(const std::string& name, uint8_t slot, uint16_t hairColour, uint16_t hairStyle,
                  uint16_t job, uint8_t sex) {
    platform::ByteWriter writer;
    writer.U16(0x0A39);
    Text(writer, name, 24);
    writer.U8(slot);
    writer.U16(hairColour);
    writer.U16(hairStyle);
    writer.U16(job);
    writer.U16(0);
    writer.U8(sex);
    return writer.Bytes();
}

Bytes DeleteRequest(uint32_t characterId, const std::string& email) {
    platform::ByteWriter writer;
    writer.U16(0x0068);
    writer.U32(characterId);
    Text(writer, email, 40);
    return writer.Bytes();
}

Bytes RenameRequest(uint32_t characterId, const std::string& name) {
    platform::ByteWriter writer;
    writer.U16(0x08FC);
    writer.U32(characterId);
    Text(writer, name, 24);
    return writer.Bytes();
}

Bytes MapEnterRequest(uint32_t accountId, uint32_t characterId, uint32_t loginCode, uint8_t sex) {
    platform::ByteWriter writer;
    writer.U16(0x0436);
    writer.U32(accountId);
    writer.U32(characterId);
    writer.U32(loginCode);
    writer.U32(123456);  // client ms
    writer.U8(sex);
    return writer.Bytes();
}

TestAccount LoginTestServerStandardAccount() {
    TestAccount account;
    account.id = kLoginTestServerAccountId;
    account.name = "tester";
    account.password = "secret";
    account.sex = 1;
    account.email = "tester@example.com";
    for (uint8_t n = 0; n < account.webToken.size(); ++n)
        account.webToken[n] = static_cast<uint8_t>(0xA0 + n);
    account.microblogFlag = 1;

    TestCharacter first;
    first.id = kFirstCharacterId;
    first.name = "First";
    first.slot = 0;
    first.job = 4;
    first.hairStyle = 7;
    first.hairColour = 3;
    first.baseLevel = 42;
    first.hp = 900;
    first.stats = {9, 8, 7, 6, 5, 4};
    first.mapName = "testfield";
    first.x = 57;
    first.y = 62;
    TestCharacter second;
    second.id = kSecondCharacterId;
    second.name = "Second";
    second.slot = 4;
    second.renameAllowed = false;
    second.sex = 0;
    account.characters = {first, second};
    return account;
}

// The test name of a table row: its label.
template <typename Row>
std::string LabelOf(const ::testing::TestParamInfo<Row>& row) {
    return row.param.label;
}

std::string StepNameOf(const ::testing::TestParamInfo<std::tuple<LoginStep, StepAction>>& row) {
    static const char* const kStepNames[] = {"AccountAnswer", "RawPrefix",  "SecondPassword", "CharacterList",
                                             "ZoneServer",    "MakeAnswer", "DeleteAnswer",   "RenameAnswer",
                                             "MapAccountId",  "MapEnter"};
    const auto [step, action] = row.param;
    return std::string(kStepNames[static_cast<int>(step)]) +
           (action == StepAction::kClose ? "Close" : "Stall");
}

class LoginTestServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_server.Ready()) << m_server.Error(); }

    void ConnectTo(uint16_t port) {
        m_connection.Disconnect();
        ASSERT_TRUE(m_connection.Connect({"127.0.0.1", port, ""}));
    }

    void Send(const Bytes& request) {
        m_connection.Send(static_cast<int32_t>(request.size()), request.data());
    }

    // The next packet from the server; nothing when the connection closes
    // first.
    std::optional<Bytes> NextPacket() {
        Bytes buffer(CMorConnection::kMaxPacketLength);
        for (int slice = 0; slice < kPatienceSlices; ++slice) {
            m_server.Poll();
            const bool polled = m_connection.Poll();
            if (const int32_t length = m_connection.RecvPacket(buffer.data())) {
                return Bytes(buffer.begin(), buffer.begin() + length);
            }
            if (!polled) return std::nullopt;
            WaitSlice();
        }
        return std::nullopt;
    }

    // The 4 raw bytes that follow CH_ENTER, as a u32.
    std::optional<uint32_t> RawPrefix() {
        uint8_t bytes[4] = {};
        for (int slice = 0; slice < kPatienceSlices; ++slice) {
            m_server.Poll();
            const bool polled = m_connection.Poll();
            if (m_connection.RecvRaw(bytes, 4, true) == 4) return LoginTestServerU32At(Bytes(bytes, bytes + 4), 0);
            if (!polled) return std::nullopt;
            WaitSlice();
        }
        return std::nullopt;
    }

    // True when the server closes the connection without sending anything more.
    bool ClosesWithNothingMore() {
        for (int slice = 0; slice < kPatienceSlices; ++slice) {
            m_server.Poll();
            const bool polled = m_connection.Poll();
            if (m_connection.GetReceivedByteCount() != 0) return false;
            if (!polled) return true;
            WaitSlice();
        }
        return false;
    }

    // True when, for a while, nothing comes and the connection stays open.
    bool StaysSilentAndOpen() {
        for (int slice = 0; slice < kStallSlices; ++slice) {
            m_server.Poll();
            if (!m_connection.Poll() || m_connection.GetReceivedByteCount() != 0) return false;
            WaitSlice();
        }
        return m_server.OpenConnectionCount() == 1;
    }

    // Logs the account in and returns the acceptance packet.
    std::optional<Bytes> LogIn(const std::string& name, const std::string& password) {
        ConnectTo(m_server.AccountPort());
        Send(LoginRequest(name, password));
        return NextPacket();
    }

    // Logs in and enters the character server; returns the character list.
    std::optional<Bytes> EnterCharacterServer() {
        const std::optional<Bytes> accepted = LogIn("tester", "secret");
        if (!accepted) return std::nullopt;
        m_accepted = ReadAcceptance(*accepted);
        ConnectTo(m_server.CharacterPort());
        Send(EnterRequest(m_accepted));
        if (RawPrefix() != kLoginTestServerAccountId) return std::nullopt;
        return CharacterListAfterNoSecondPassword();
    }

    // An account without a second password: the entry announces the state
    // "none in use" (0x08B9 with state 0), then sends the character list,
    // which is returned.
    std::optional<Bytes> CharacterListAfterNoSecondPassword() {
        const std::optional<Bytes> state = NextPacket();
        if (!state) return std::nullopt;
        EXPECT_EQ(state->size(), 12u);
        EXPECT_EQ(LoginTestServerU16At(*state, 0), 0x08B9);
        EXPECT_EQ(LoginTestServerU16At(*state, 10), 0);
        return NextPacket();
    }

    // Enters the character server, selects slot 0 and sends `request` to the map server.
    std::optional<Bytes> SelectAndSendToMap(const Bytes& request) {
        if (!EnterCharacterServer()) return std::nullopt;
        Send(SlotRequest(0x0066, 0));
        if (!NextPacket()) return std::nullopt;
        ConnectTo(m_server.MapPort());
        Send(request);
        return NextPacket();
    }

    testkit::ManualClock m_clock;
    platform::PosixSocketFactory m_sockets;
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock, .sockets = &m_sockets}};
    LoginTestServer m_server;
    CMorConnection m_connection;
    Acceptance m_accepted;
};

TEST_F(LoginTestServerTest, WalksTheWholeSequence) {
    m_server.AddAccount(LoginTestServerStandardAccount());
    m_server.SetServerName("Loopback");

    // Account server: the acceptance with the web token and one server entry, then the close.
    const std::optional<Bytes> accepted = LogIn("tester", "secret");
    ASSERT_TRUE(accepted);
    ASSERT_EQ(LoginTestServerU16At(*accepted, 0), 0x0AC4);
    ASSERT_EQ(LoginTestServerU16At(*accepted, 2), 64 + 160);
    m_accepted = ReadAcceptance(*accepted);
    EXPECT_EQ(m_accepted.accountId, kLoginTestServerAccountId);
    EXPECT_EQ(m_accepted.sex, 1);
    EXPECT_EQ(accepted->at(47), 0xA0);
    EXPECT_EQ(accepted->at(62), 0xAF);
    EXPECT_EQ(accepted->at(63), 1);
    EXPECT_EQ(Bytes(accepted->begin() + 64, accepted->begin() + 68), (Bytes{127, 0, 0, 1}));
    EXPECT_EQ(LoginTestServerU16At(*accepted, 68), m_server.CharacterPort());
    EXPECT_EQ(TextAt(*accepted, 70, 20), "Loopback");
    EXPECT_TRUE(ClosesWithNothingMore());

    // Character server: the raw account id, then the list of 155-byte records.
    ConnectTo(LoginTestServerU16At(*accepted, 68));
    Send(EnterRequest(m_accepted));
    EXPECT_EQ(RawPrefix(), kLoginTestServerAccountId);
    const std::optional<Bytes> list = CharacterListAfterNoSecondPassword();
    ASSERT_TRUE(list);
    ASSERT_EQ(LoginTestServerU16At(*list, 0), 0x006B);
    ASSERT_EQ(list->size(), 27u + 2 * 155);
    EXPECT_EQ(list->at(4), 9);
    const Bytes first(list->begin() + 27, list->begin() + 27 + 155);
    EXPECT_EQ(LoginTestServerU32At(first, 0), kFirstCharacterId);
    EXPECT_EQ(LoginTestServerU32At(first, 50), 900u);
    EXPECT_EQ(LoginTestServerU16At(first, 64), 4);
    EXPECT_EQ(LoginTestServerU16At(first, 66), 7);
    EXPECT_EQ(LoginTestServerU16At(first, 72), 42);
    EXPECT_EQ(LoginTestServerU16At(first, 84), 3);
    EXPECT_EQ(TextAt(first, 88, 24), "First");
    EXPECT_EQ(Bytes(first.begin() + 112, first.begin() + 118), (Bytes{9, 8, 7, 6, 5, 4}));
    EXPECT_EQ(first.at(118), 0);
    EXPECT_EQ(LoginTestServerU16At(first, 120), 1);
    EXPECT_EQ(TextAt(first, 122, 16), "testfield.gat");
    EXPECT_EQ(first.at(154), 1);
    const Bytes second(list->begin() + 27 + 155, list->end());
    EXPECT_EQ(LoginTestServerU32At(second, 0), kSecondCharacterId);
    EXPECT_EQ(second.at(118), 4);
    EXPECT_EQ(LoginTestServerU16At(second, 120), 0);
    EXPECT_EQ(second.at(154), 0);

    Send(PingRequest(kLoginTestServerAccountId));

    // Make, rename and delete a character.
    Send(MakeRequest("Newcomer", 2, 5, 11, 0, 0));
    const std::optional<Bytes> made = NextPacket();
    ASSERT_TRUE(made);
    ASSERT_EQ(LoginTestServerU16At(*made, 0), 0x006D);
    const Bytes record(made->begin() + 2, made->end());
    ASSERT_EQ(record.size(), 155u);
    const uint32_t madeId = LoginTestServerU32At(record, 0);
    EXPECT_EQ(TextAt(record, 88, 24), "Newcomer");
    EXPECT_EQ(record.at(118), 2);
    EXPECT_EQ(LoginTestServerU16At(record, 84), 5);
    EXPECT_EQ(LoginTestServerU16At(record, 66), 11);
    EXPECT_EQ(record.at(154), 0);

    Send(RenameRequest(madeId, "Renamed"));
    EXPECT_EQ(NextPacket(), (Bytes{0xFD, 0x08, 0, 0, 0, 0}));
    ASSERT_EQ(m_server.FindAccount("tester")->characters.size(), 3u);
    EXPECT_EQ(m_server.FindAccount("tester")->characters[2].name, "Renamed");

    Send(DeleteRequest(madeId, "tester@example.com"));
    EXPECT_EQ(NextPacket(), (Bytes{0x6F, 0x00}));
    EXPECT_EQ(m_server.FindAccount("tester")->characters.size(), 2u);

    // Select slot 0: the map server's address and port.
    Send(SlotRequest(0x0066, 0));
    const std::optional<Bytes> zone = NextPacket();
    ASSERT_TRUE(zone);
    ASSERT_EQ(LoginTestServerU16At(*zone, 0), 0x0071);
    EXPECT_EQ(LoginTestServerU32At(*zone, 2), kFirstCharacterId);
    EXPECT_EQ(TextAt(*zone, 6, 16), "testfield.gat");
    EXPECT_EQ(Bytes(zone->begin() + 22, zone->begin() + 26), (Bytes{127, 0, 0, 1}));
    EXPECT_EQ(LoginTestServerU16At(*zone, 26), m_server.MapPort());

    // Map server: 0x0283 with the account id, then the map entry at the character's cell.
    ConnectTo(LoginTestServerU16At(*zone, 26));
    Send(MapEnterRequest(kLoginTestServerAccountId, kFirstCharacterId, m_accepted.loginCode1, 1));
    EXPECT_EQ(NextPacket(), (Bytes{0x83, 0x02, 0x81, 0x84, 0x1E, 0x00}));
    const std::optional<Bytes> entered = NextPacket();
    ASSERT_TRUE(entered);
    ASSERT_EQ(LoginTestServerU16At(*entered, 0), 0x0073);
    ASSERT_EQ(entered->size(), 11u);
    const uint8_t* cell = entered->data() + 6;
    EXPECT_EQ((cell[0] << 2) | (cell[1] >> 6), 57);
    EXPECT_EQ(((cell[1] & 0x3F) << 4) | (cell[2] >> 4), 62);
    EXPECT_EQ(cell[2] & 0x0F, 0);

    EXPECT_EQ(m_server.CountReceived(0x0187), 1u);
    EXPECT_EQ(m_server.ProtocolErrorCount(), 0);
}

// The answer variants: the plain acceptance, the token login, the zone
// server with a domain and the longer map entry.
struct VariantCase {
    const char* label;
    bool acceptWithToken;
    bool tokenLogin;
    std::string zoneDomain;
    bool longMapEnter;
};

class LoginTestServerVariantTest : public LoginTestServerTest,
                                   public ::testing::WithParamInterface<VariantCase> {};

TEST_P(LoginTestServerVariantTest, AnswersWithTheChosenVariant) {
    const VariantCase& variant = GetParam();
    TestAccount account = LoginTestServerStandardAccount();
    account.acceptWithToken = variant.acceptWithToken;
    account.launchToken = "launch-token-0123";
    m_server.AddAccount(account);
    m_server.SetZoneDomain(variant.zoneDomain);
    m_server.SetLongMapEnter(variant.longMapEnter, 3);

    ConnectTo(m_server.AccountPort());
    Send(variant.tokenLogin ? TokenLoginRequest("tester", "launch-token-0123")
                            : LoginRequest("tester", "secret"));
    const std::optional<Bytes> accepted = NextPacket();
    ASSERT_TRUE(accepted);
    const size_t entryOffset = variant.acceptWithToken ? 64 : 47;
    EXPECT_EQ(LoginTestServerU16At(*accepted, 0), variant.acceptWithToken ? 0x0AC4 : 0x0069);
    ASSERT_EQ(LoginTestServerU16At(*accepted, 2), entryOffset + (variant.acceptWithToken ? 160 : 32));
    EXPECT_EQ(LoginTestServerU16At(*accepted, entryOffset + 4), m_server.CharacterPort());
    m_accepted = ReadAcceptance(*accepted);

    ConnectTo(m_server.CharacterPort());
    Send(EnterRequest(m_accepted));
    EXPECT_EQ(RawPrefix(), kLoginTestServerAccountId);
    ASSERT_TRUE(CharacterListAfterNoSecondPassword());
    Send(SlotRequest(0x0066, 0));
    const std::optional<Bytes> zone = NextPacket();
    ASSERT_TRUE(zone);
    if (variant.zoneDomain.empty()) {
        EXPECT_EQ(LoginTestServerU16At(*zone, 0), 0x0071);
    } else {
        EXPECT_EQ(LoginTestServerU16At(*zone, 0), 0x0AC5);
        ASSERT_EQ(zone->size(), 156u);
        EXPECT_EQ(TextAt(*zone, 28, 128), variant.zoneDomain);
    }
    EXPECT_EQ(LoginTestServerU16At(*zone, 26), m_server.MapPort());

    ConnectTo(m_server.MapPort());
    Send(MapEnterRequest(kLoginTestServerAccountId, kFirstCharacterId, m_accepted.loginCode1, 1));
    EXPECT_EQ(LoginTestServerU16At(NextPacket().value_or(Bytes(2)), 0), 0x0283);
    const std::optional<Bytes> entered = NextPacket();
    ASSERT_TRUE(entered);
    if (variant.longMapEnter) {
        EXPECT_EQ(LoginTestServerU16At(*entered, 0), 0x02EB);
        ASSERT_EQ(entered->size(), 13u);
        EXPECT_EQ(entered->at(11), 3);
    } else {
        EXPECT_EQ(LoginTestServerU16At(*entered, 0), 0x0073);
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, LoginTestServerVariantTest,
                         ::testing::Values(VariantCase{"PlainAcceptance", false, false, "", false},
                                           VariantCase{"TokenLogin", true, true, "", false},
                                           VariantCase{"ZoneDomain", true, false, "localhost", false},
                                           VariantCase{"LongMapEnter", false, false, "", true}),
                         LabelOf<VariantCase>);

// Refused logins: the refusal packet, then the close.
struct LoginRefusalCase {
    const char* label;
    Bytes request;
    std::optional<uint32_t> accountRefusal;
    bool longRefusal;
    uint16_t expectedId;
    uint32_t expectedCode;
    std::string expectedDate;
};

class LoginTestServerLoginRefusalTest : public LoginTestServerTest,
                                        public ::testing::WithParamInterface<LoginRefusalCase> {};

TEST_P(LoginTestServerLoginRefusalTest, RefusesAndCloses) {
    const LoginRefusalCase& refusal = GetParam();
    TestAccount account = LoginTestServerStandardAccount();
    account.launchToken = "good-token";
    account.loginRefusal = refusal.accountRefusal;
    account.longLoginRefusal = refusal.longRefusal;
    account.blockDate = refusal.accountRefusal ? "2027-01-01 10:00:00" : "";
    m_server.AddAccount(account);

    ConnectTo(m_server.AccountPort());
    Send(refusal.request);
    const std::optional<Bytes> answer = NextPacket();
    ASSERT_TRUE(answer);
    EXPECT_EQ(LoginTestServerU16At(*answer, 0), refusal.expectedId);
    if (refusal.expectedId == 0x006A) {
        ASSERT_EQ(answer->size(), 23u);
        EXPECT_EQ(answer->at(2), refusal.expectedCode);
        EXPECT_EQ(TextAt(*answer, 3, 20), refusal.expectedDate);
    } else {
        ASSERT_EQ(answer->size(), 26u);
        EXPECT_EQ(LoginTestServerU32At(*answer, 2), refusal.expectedCode);
        EXPECT_EQ(TextAt(*answer, 6, 20), refusal.expectedDate);
    }
    EXPECT_TRUE(ClosesWithNothingMore());
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, LoginTestServerLoginRefusalTest,
    ::testing::Values(LoginRefusalCase{"UnknownAccount", LoginRequest("nobody", "secret"), std::nullopt,
                                       false, 0x006A, 0, ""},
                      LoginRefusalCase{"WrongPassword", LoginRequest("tester", "secreT"), std::nullopt, false,
                                       0x006A, 1, ""},
                      LoginRefusalCase{"PasswordPrefix", LoginRequest("tester", "secret1"), std::nullopt,
                                       false, 0x006A, 1, ""},
                      LoginRefusalCase{"WrongToken", TokenLoginRequest("tester", "bad-token"), std::nullopt,
                                       false, 0x006A, 1, ""},
                      LoginRefusalCase{"BlockedUntilDate", LoginRequest("tester", "secret"), 6, false, 0x006A,
                                       6, "2027-01-01 10:00:00"},
                      LoginRefusalCase{"LongForm", LoginRequest("tester", "secret"), 300, true, 0x083E, 300,
                                       "2027-01-01 10:00:00"},
                      LoginRefusalCase{"WrongPasswordBeforeBlock", LoginRequest("tester", "wrong"), 4, false,
                                       0x006A, 1, ""}),
    LabelOf<LoginRefusalCase>);

// A CH_ENTER that does not match the acceptance, or an account the
// character server refuses: the raw prefix, HC_REFUSE_ENTER, the close.
struct EnterRefusalCase {
    const char* label;
    uint32_t loginCode1Change;
    uint8_t sexChange;
    std::optional<uint8_t> accountRefusal;
    uint8_t expectedCode;
};

class LoginTestServerEnterRefusalTest : public LoginTestServerTest,
                                        public ::testing::WithParamInterface<EnterRefusalCase> {};

TEST_P(LoginTestServerEnterRefusalTest, SendsThePrefixThenRefuses) {
    const EnterRefusalCase& refusal = GetParam();
    TestAccount account = LoginTestServerStandardAccount();
    account.enterRefusal = refusal.accountRefusal;
    m_server.AddAccount(account);
    const std::optional<Bytes> accepted = LogIn("tester", "secret");
    ASSERT_TRUE(accepted);
    Acceptance forged = ReadAcceptance(*accepted);
    forged.loginCode1 ^= refusal.loginCode1Change;
    forged.sex ^= refusal.sexChange;

    ConnectTo(m_server.CharacterPort());
    Send(EnterRequest(forged));
    EXPECT_EQ(RawPrefix(), kLoginTestServerAccountId);
    EXPECT_EQ(NextPacket(), (Bytes{0x6C, 0x00, refusal.expectedCode}));
    EXPECT_TRUE(ClosesWithNothingMore());
}

INSTANTIATE_TEST_SUITE_P(Refusals, LoginTestServerEnterRefusalTest,
                         ::testing::Values(EnterRefusalCase{"WrongLoginCode", 1, 0, std::nullopt,
                                                            LoginTestServer::kEnterUnknownSession},
                                           EnterRefusalCase{"WrongSex", 0, 1, std::nullopt,
                                                            LoginTestServer::kEnterUnknownSession},
                                           EnterRefusalCase{"AccountRefused", 0, 0, 5, 5}),
                         LabelOf<EnterRefusalCase>);

// Character-server requests that are refused change nothing and leave the
// connection open.
TEST_F(LoginTestServerTest, RefusedCharacterRequestsChangeNothing) {
    TestAccount account = LoginTestServerStandardAccount();
    account.slotCount = 6;
    m_server.AddAccount(account);
    TestAccount other;
    other.id = 2000002;
    other.name = "other";
    other.characters = {TestCharacter{.id = 300, .name = "Elsewhere"}};
    m_server.AddAccount(other);
    ASSERT_TRUE(EnterCharacterServer());

    struct Row {
        const char* label;
        Bytes request;
        Bytes answer;
    };
    const Row rows[] = {
        {"make in a taken slot",
         MakeRequest("Fresh", 4, 0, 1, 0, 1),
         {0x6E, 0x00, LoginTestServer::kMakeSlotUnavailable}},
        {"make beyond the slots",
         MakeRequest("Fresh", 6, 0, 1, 0, 1),
         {0x6E, 0x00, LoginTestServer::kMakeSlotUnavailable}},
        {"make with a name in use",
         MakeRequest("Elsewhere", 1, 0, 1, 0, 1),
         {0x6E, 0x00, LoginTestServer::kMakeNameTaken}},
        {"make without a name",
         MakeRequest("", 1, 0, 1, 0, 1),
         {0x6E, 0x00, LoginTestServer::kMakeNameTaken}},
        {"delete with the wrong e-mail",
         DeleteRequest(kFirstCharacterId, "someone@example.com"),
         {0x70, 0x00, LoginTestServer::kDeleteWrongEmail}},
        {"delete another account's character",
         DeleteRequest(300, "tester@example.com"),
         {0x70, 0x00, LoginTestServer::kDeleteUnknownCharacter}},
        {"rename once renamed", RenameRequest(kSecondCharacterId, "Third"), {0xFD, 0x08, 1, 0, 0, 0}},
        {"rename to a name in use", RenameRequest(kFirstCharacterId, "Elsewhere"), {0xFD, 0x08, 1, 0, 0, 0}},
        {"rename another account's character", RenameRequest(300, "Mine"), {0xFD, 0x08, 1, 0, 0, 0}},
        {"select an empty slot", SlotRequest(0x0066, 1), {0x6C, 0x00, LoginTestServer::kSelectEmptySlot}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        Send(row.request);
        EXPECT_EQ(NextPacket(), row.answer);
    }
    const TestAccount* after = m_server.FindAccount("tester");
    ASSERT_EQ(after->characters.size(), 2u);
    EXPECT_EQ(after->characters[0].name, "First");
    EXPECT_EQ(after->characters[1].name, "Second");
    EXPECT_EQ(m_server.FindAccount("other")->characters[0].name, "Elsewhere");
}

TEST_F(LoginTestServerTest, SecondPasswordGuardsTheCharacters) {
    TestAccount account = LoginTestServerStandardAccount();
    account.secondPassword = "1234";
    account.secondPasswordState = 3;
    account.secondPasswordSeed = 0x01020304;
    m_server.AddAccount(account);
    const std::optional<Bytes> accepted = LogIn("tester", "secret");
    ASSERT_TRUE(accepted);
    m_accepted = ReadAcceptance(*accepted);
    ConnectTo(m_server.CharacterPort());
    Send(EnterRequest(m_accepted));
    EXPECT_EQ(RawPrefix(), kLoginTestServerAccountId);
    const Bytes asked = {0xB9, 0x08, 0x04, 0x03, 0x02, 0x01, 0x81, 0x84, 0x1E, 0x00, 3, 0};
    EXPECT_EQ(NextPacket(), asked);
    EXPECT_EQ(LoginTestServerU16At(NextPacket().value_or(Bytes(2)), 0), 0x006B);

    Send(SlotRequest(0x0066, 0));
    EXPECT_EQ(NextPacket(), (Bytes{0x6C, 0x00, LoginTestServer::kSecondPasswordMissing}));
    Send(SecondPasswordRequest(0x08B8, kLoginTestServerAccountId, "9999"));
    EXPECT_EQ(NextPacket(), asked);
    Send(SecondPasswordRequest(0x08B8, kLoginTestServerAccountId + 1, "1234"));  // another account's value: ignored
    Send(SecondPasswordRequest(0x08B8, kLoginTestServerAccountId, "1234"));
    EXPECT_EQ(NextPacket(), (Bytes{0xB9, 0x08, 0x04, 0x03, 0x02, 0x01, 0x81, 0x84, 0x1E, 0x00, 0, 0}));
    Send(SlotRequest(0x0066, 0));
    EXPECT_EQ(LoginTestServerU16At(NextPacket().value_or(Bytes(2)), 0), 0x0071);

    Send(SecondPasswordRequest(0x08BE, kLoginTestServerAccountId, "1234", "5678"));
    EXPECT_EQ(NextPacket().value_or(Bytes(12)).at(10), 0);
    EXPECT_EQ(m_server.FindAccount("tester")->secondPassword, "5678");
}

// 0x0436 that does not match the session, or an account the map server
// refuses: 0x0081 with the code, then the close.
struct MapRefusalCase {
    const char* label;
    uint32_t characterId;
    uint32_t loginCodeChange;
    std::optional<uint8_t> accountRefusal;
    uint8_t expectedCode;
};

class LoginTestServerMapRefusalTest : public LoginTestServerTest,
                                      public ::testing::WithParamInterface<MapRefusalCase> {};

TEST_P(LoginTestServerMapRefusalTest, RefusesAndCloses) {
    const MapRefusalCase& refusal = GetParam();
    TestAccount account = LoginTestServerStandardAccount();
    account.mapRefusal = refusal.accountRefusal;
    m_server.AddAccount(account);
    ASSERT_TRUE(EnterCharacterServer());
    Send(SlotRequest(0x0066, 0));
    ASSERT_TRUE(NextPacket());
    ConnectTo(m_server.MapPort());
    Send(
        MapEnterRequest(kLoginTestServerAccountId, refusal.characterId, m_accepted.loginCode1 ^ refusal.loginCodeChange, 1));
    EXPECT_EQ(NextPacket(), (Bytes{0x81, 0x00, refusal.expectedCode}));
    EXPECT_TRUE(ClosesWithNothingMore());
}

INSTANTIATE_TEST_SUITE_P(Refusals, LoginTestServerMapRefusalTest,
                         ::testing::Values(MapRefusalCase{"AccountRefused", kFirstCharacterId, 0, 3, 3},
                                           MapRefusalCase{"WrongLoginCode", kFirstCharacterId, 0x10,
                                                          std::nullopt, LoginTestServer::kMapUnknownSession},
                                           MapRefusalCase{"CharacterNotSelected", kSecondCharacterId, 0,
                                                          std::nullopt, LoginTestServer::kMapUnknownSession}),
                         LabelOf<MapRefusalCase>);

TEST_F(LoginTestServerTest, MapEntryWithoutALoginIsRefused) {
    m_server.AddAccount(LoginTestServerStandardAccount());
    ConnectTo(m_server.MapPort());
    Send(MapEnterRequest(kLoginTestServerAccountId, kFirstCharacterId, TestAccount{}.loginCode1, 1));
    EXPECT_EQ(NextPacket(), (Bytes{0x81, 0x00, LoginTestServer::kMapUnknownSession}));
    EXPECT_TRUE(ClosesWithNothingMore());
}

// Bytes that do not frame as packets close the connection and are counted.
struct BadInputCase {
    const char* label;
    Bytes bytes;
};

class LoginTestServerBadInputTest : public LoginTestServerTest,
                                    public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(LoginTestServerBadInputTest, ClosesTheConnection) {
    m_server.AddAccount(LoginTestServerStandardAccount());
    ConnectTo(m_server.AccountPort());
    Send(GetParam().bytes);
    EXPECT_TRUE(ClosesWithNothingMore());
    EXPECT_EQ(m_server.ProtocolErrorCount(), 1);
    EXPECT_EQ(m_server.CountReceived(0x0825), 0u);
}

INSTANTIATE_TEST_SUITE_P(BadInput, LoginTestServerBadInputTest,
                         ::testing::Values(BadInputCase{"UnknownId", {0xFF, 0x7F, 0, 0, 0, 0}},
                                           BadInputCase{"LengthWordBelowFour", {0x25, 0x08, 2, 0}},
                                           BadInputCase{"LengthWordBelowMinimum", {0x25, 0x08, 91, 0}}),
                         LabelOf<BadInputCase>);

// A data file that gives a request fewer bytes than its layout needs: the
// request is refused as bad input instead of being read past its end.
TEST(LoginTestServerDataFileTest, ARequestShorterThanItsLayoutClosesTheConnection) {
    testkit::TempFolder folder;
    {
        std::ofstream file(folder.File("lengths.tsv"));
        file << "id\tname\tkind\tlength\trecordable\tsource\n0x0064\tCA_LOGIN\tfixed\t8\t1\tshortened\n";
    }
    testkit::ManualClock clock;
    platform::PosixSocketFactory sockets;
    testkit::ScopedServices services{platform::Services{.clock = &clock, .sockets = &sockets}};
    LoginTestServer server(folder.File("lengths.tsv"));
    ASSERT_TRUE(server.Ready()) << server.Error();
    server.AddAccount(LoginTestServerStandardAccount());
    CMorConnection connection;
    ASSERT_TRUE(connection.Connect({"127.0.0.1", server.AccountPort(), ""}));
    const Bytes request = LoginRequest("tester", "secret");
    connection.Send(8, request.data());

    bool closed = false;
    for (int slice = 0; slice < kPatienceSlices && !closed; ++slice) {
        server.Poll();
        closed = !connection.Poll();
        WaitSlice();
    }
    EXPECT_TRUE(closed);
    EXPECT_EQ(connection.GetReceivedByteCount(), 0u);
    EXPECT_EQ(server.ProtocolErrorCount(), 1);
}

TEST(LoginTestServerDataFileTest, AMissingDataFileIsReported) {
    testkit::TempFolder folder;
    LoginTestServer server(folder.File("missing.tsv"));
    EXPECT_FALSE(server.Ready());
    EXPECT_NE(server.Error().find("missing.tsv"), std::string::npos);
    EXPECT_EQ(server.AccountPort(), 0);
    server.Poll();
}

// The server closes or stalls at each step as the test asks. The walk goes
// through the whole sequence (with a second password, a made, renamed and
// deleted character) and stops where the scripted step comes.
class LoginTestServerScriptTest : public LoginTestServerTest,
                                  public ::testing::WithParamInterface<std::tuple<LoginStep, StepAction>> {
protected:
    // True when the walk goes on past `step`; at the scripted step, checks
    // that the server closes or stays silent.
    bool Reach(LoginStep step) {
        const auto [scripted, action] = GetParam();
        if (step != scripted) return true;
        if (action == StepAction::kClose) {
            EXPECT_TRUE(ClosesWithNothingMore());
        } else {
            EXPECT_TRUE(StaysSilentAndOpen());
        }
        m_stoppedAt = step;
        return false;
    }

    // Reaches `step` and reads its answer, which must have `id`.
    std::optional<Bytes> Answer(LoginStep step, uint16_t id) {
        if (!Reach(step)) return std::nullopt;
        std::optional<Bytes> packet = NextPacket();
        if (!packet) {
            ADD_FAILURE() << "no answer at step " << static_cast<int>(step);
            return std::nullopt;
        }
        EXPECT_EQ(LoginTestServerU16At(*packet, 0), id);
        return packet;
    }

    void Walk() {
        ConnectTo(m_server.AccountPort());
        Send(LoginRequest("tester", "secret"));
        const std::optional<Bytes> accepted = Answer(LoginStep::kAccountAnswer, 0x0AC4);
        if (!accepted) return;
        m_accepted = ReadAcceptance(*accepted);
        EXPECT_TRUE(ClosesWithNothingMore());

        ConnectTo(m_server.CharacterPort());
        Send(EnterRequest(m_accepted));
        if (!Reach(LoginStep::kRawPrefix)) return;
        EXPECT_EQ(RawPrefix(), kLoginTestServerAccountId);
        if (!Answer(LoginStep::kSecondPassword, 0x08B9) || !Answer(LoginStep::kCharacterList, 0x006B)) return;
        Send(SecondPasswordRequest(0x08B8, kLoginTestServerAccountId, "1234"));
        if (!Answer(LoginStep::kSecondPassword, 0x08B9)) return;
        Send(MakeRequest("Newcomer", 2, 0, 1, 0, 1));
        const std::optional<Bytes> made = Answer(LoginStep::kMakeAnswer, 0x006D);
        if (!made) return;
        Send(RenameRequest(LoginTestServerU32At(*made, 2), "Renamed"));
        if (!Answer(LoginStep::kRenameAnswer, 0x08FD)) return;
        Send(DeleteRequest(LoginTestServerU32At(*made, 2), "tester@example.com"));
        if (!Answer(LoginStep::kDeleteAnswer, 0x006F)) return;
        Send(SlotRequest(0x0066, 0));
        if (!Answer(LoginStep::kZoneServer, 0x0071)) return;

        ConnectTo(m_server.MapPort());
        Send(MapEnterRequest(kLoginTestServerAccountId, kFirstCharacterId, m_accepted.loginCode1, 1));
        if (!Answer(LoginStep::kMapAccountId, 0x0283)) return;
        Answer(LoginStep::kMapEnter, 0x0073);
    }

    std::optional<LoginStep> m_stoppedAt;
};

TEST_P(LoginTestServerScriptTest, StopsAtTheScriptedStep) {
    const auto [step, action] = GetParam();
    TestAccount account = LoginTestServerStandardAccount();
    account.secondPassword = "1234";
    m_server.AddAccount(account);
    m_server.SetStepAction(step, action);
    Walk();
    EXPECT_EQ(m_stoppedAt, step);
    // Only the connection the step belongs to was affected: nothing the walk
    // made after the step exists.
    const bool madeKept = m_server.FindAccount("tester")->characters.size() == 3;
    EXPECT_EQ(madeKept, step == LoginStep::kRenameAnswer || step == LoginStep::kDeleteAnswer);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, LoginTestServerScriptTest,
    ::testing::Combine(::testing::Values(LoginStep::kAccountAnswer, LoginStep::kRawPrefix,
                                         LoginStep::kSecondPassword, LoginStep::kCharacterList,
                                         LoginStep::kMakeAnswer, LoginStep::kRenameAnswer,
                                         LoginStep::kDeleteAnswer, LoginStep::kZoneServer,
                                         LoginStep::kMapAccountId, LoginStep::kMapEnter),
                       ::testing::Values(StepAction::kClose, StepAction::kStall)),
    StepNameOf);

// The server's reader of the data file gives the table the build generates.
TEST(PacketLengthFileTest, ReadsTheSameTableAsTheBuild) {
    std::string error;
    const auto entries =
        testkit::ReadPacketLengthFile(testkit::SourcePath("src/net/packet_lengths.tsv"), error);
    ASSERT_TRUE(entries) << error;
    const CPacketLengthTable read(*entries);
    const CPacketLengthTable& built = CPacketLengthTable::GetInstance();
    for (uint32_t id = 0; id <= 0xFFFF; ++id) {
        const PacketLenEntry* fromFile = read.Find(static_cast<uint16_t>(id));
        const PacketLenEntry* fromBuild = built.Find(static_cast<uint16_t>(id));
        ASSERT_EQ(fromFile == nullptr, fromBuild == nullptr) << "id " << id;
        if (fromFile == nullptr) continue;
        EXPECT_EQ(fromFile->length, fromBuild->length) << "id " << id;
        EXPECT_EQ(fromFile->variable, fromBuild->variable) << "id " << id;
        EXPECT_EQ(fromFile->recordable, fromBuild->recordable) << "id " << id;
    }
}

TEST(PacketLengthFileTest, NamesTheLineOfAMalformedRow) {
    const std::string header =
        "id\tname\tkind\tlength\trecordable\tsource\n# comment\n0x0064\tA\tfixed\t55\t1\tx\n";
    const char* const badRows[] = {
        "0x0065\tB\tfixed\t17\t1",        // five fields
        "0x65\tB\tfixed\t17\t1\tx",       // short id
        "0x00G5\tB\tfixed\t17\t1\tx",     // not hex
        "0x0065\tB\tvariable\t17\t1\tx",  // kind
        "0x0065\tB\tvar\t3\t1\tx",        // var below 4
        "0x0065\tB\tfixed\t1\t1\tx",      // fixed below 2
        "0x0065\tB\tfixed\t40000\t1\tx",  // too long
        "0x0065\tB\tfixed\t17x\t1\tx",    // not a number
        "0x0065\tB\tfixed\t17\t2\tx",     // recordable
        "0x0065\tB\tfixed\t17\t1\t",      // empty source
    };
    for (const char* row : badRows) {
        SCOPED_TRACE(row);
        std::string error;
        EXPECT_FALSE(testkit::ParsePacketLengthText(header + row + "\n", error));
        EXPECT_EQ(error.rfind("line 4: ", 0), 0u) << error;
    }
    std::string error;
    EXPECT_FALSE(testkit::ParsePacketLengthText("0x0064\tA\tfixed\t55\t1\tx\n", error));
    const auto good = testkit::ParsePacketLengthText(header + "0x0825\tB\tvar\t92\t0\tx\r\n", error);
    ASSERT_TRUE(good) << error;
    ASSERT_EQ(good->size(), 2u);
    EXPECT_EQ((*good)[1].id, 0x0825);
    EXPECT_TRUE((*good)[1].variable);
    EXPECT_EQ((*good)[1].length, 92);
    EXPECT_FALSE((*good)[1].recordable);
}

}  // namespace
