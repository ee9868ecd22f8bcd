/*
 * Checks byte by byte the login requests built for the account server and the parsing of its
 * acceptance and refusal replies. Request tests fill a fields struct, build the packet and compare
 * it with bytes joined from hex and fixed-width text fields, with an in-memory settings store and
 * recorded message boxes as the platform services. Reply tests go the other way: a hand-built
 * packet is parsed, then cut, given a larger length word or another id to show what is refused.
 * Service types 4 and 7 need the cipher values stored before a request is built. The last table
 * maps a refusal's code, date and service type to the text shown.
 */
#include <gtest/gtest.h>

#include <string>

#include "LoginPacketTestSupport.h"
#include "framework/CRijndael.h"
#include "mode/packets/AccountServerPackets.h"
#include "net/CPacketLengthTable.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Services.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"

namespace {

using logintest::Bytes;
using logintest::Field;
using logintest::Hex;
using logintest::Join;

// Test key material only (the real values come from an install's settings).
const Bytes kTestKey = Hex("000102030405060708090a0b0c0d0e0f");
// Shares no byte with the key, so a type 7 block whose last 8 key bytes were taken from the key
// (00 to 07) instead of from here (a0 to a7) would not match its expected bytes.
const Bytes kTestChain = Hex("a0a1a2a3a4a5a6a7a8a9aaabacadaeaf");

// The expected password fields below were computed with a separate
// byte-oriented Rijndael (192-bit key and block) from the test key material:
// service type 4 keys with the key followed by its first 8 bytes, service
// type 7 with the key followed by the first 8 bytes of the chaining value.
class LoginRequestTest : public ::testing::Test {
protected:
    // Puts the key and the chaining value into the in-memory store. A test that expects a packet
    // for service type 4 or 7 has to call this before it builds the request; the other service
    // types build without it.
    void StoreCipherKeys() {
        settings.CreateKey(platform::RegistryRoot::LocalMachine, kFixedCipherKeyPath);
        settings.SetValue(platform::RegistryRoot::LocalMachine, kFixedCipherKeyPath, kFixedCipherKeyValue,
                          {platform::REG_BINARY, kTestKey});
        settings.SetValue(platform::RegistryRoot::LocalMachine, kFixedCipherKeyPath, kFixedCipherChainValue,
                          {platform::REG_BINARY, kTestChain});
    }

    platform::MemorySettingsStore settings;
    testkit::RecordingMessageBoxes boxes;
    // Holds pointers to the two members above, so it must stay declared after them: members are
    // destroyed in reverse order, which ends the service scope before the store and the box
    // recorder go away.
    testkit::ScopedServices services{platform::Services{.messageBoxes = &boxes, .settings = &settings}};
};

// One request and the parts of the packet that vary with it. The password is the input;
// passwordField is the 24 bytes expected in the packet, clear or ciphered. clientType is the
// expected byte, not the input, which is 3 for every row.
struct LoginCase {
    const char* what;
    int32_t serviceType;
    bool pcFlag;
    std::string password;
    Bytes passwordField;
    uint8_t clientType;
};

TEST_F(LoginRequestTest, BuildsTheAccountLoginForEachServiceType) {
    StoreCipherKeys();
    // Exactly 24 characters, the width of the password field, which leaves no room for a closing
    // zero. The ciphered rows with YZ appended expect the same block as the rows without it, so
    // the cut has to come before the cipher.
    const std::string full = "ABCDEFGHIJKLMNOPQRSTUVWX";
    const LoginCase cases[] = {
        {"clear", 0, false, "pass1234", Field("pass1234", 24), 3},
        {"clear, cut to the field", 1, false, full + "YZ", Field(full, 24), 3},
        {"pc flag on service type 5", 5, true, "pass1234", Field("pass1234", 24), 13},
        {"pc flag elsewhere", 6, true, "pass1234", Field("pass1234", 24), 3},
        {"service type 5 without pc flag", 5, false, "pass1234", Field("pass1234", 24), 3},
        {"fixed-key block", 4, false, "pass1234", Hex("6429bdf0b413fba1c7870177747daf3ef3027d223a9613c3"), 3},
        {"fixed-key block, full", 4, false, full, Hex("09c7c1d4e1fb3f092d0f7c493c857cdb976d0b2d105c3f4b"), 3},
        {"fixed-key block, cut", 4, false, full + "YZ",
         Hex("09c7c1d4e1fb3f092d0f7c493c857cdb976d0b2d105c3f4b"), 3},
        {"fixed AES", 7, false, "pass1234", Hex("145c2afab06e66d93802d567fe09a109d7919d86f932f89d"), 3},
        {"fixed AES, full", 7, false, full, Hex("cdcf7c50235ee6ffd35d82005f60486a03684a08a63f1c43"), 3},
    };
    for (const LoginCase& row : cases) {
        SCOPED_TRACE(row.what);
        LoginRequestFields fields;
        fields.version = 0x12345678;
        fields.account = "player";
        fields.password = row.password;
        fields.serviceType = row.serviceType;
        // The byte sent stays 3 unless the pc flag and service type 5 come together, which gives
        // 13. The flag with type 6, or type 5 without the flag, leaves it alone.
        fields.clientType = 3;
        fields.pcFlag = row.pcFlag;
        const std::optional<Bytes> packet = BuildLoginRequest(fields);
        ASSERT_TRUE(packet.has_value());
        // Numbers go out low byte first: id 0x0064 as 64 00 and version 0x12345678 as 78 56 34 12.
        // The account, the password field and the client type byte follow.
        EXPECT_EQ(*packet,
                  Join({Hex("6400 78563412"), Field("player", 24), row.passwordField, {row.clientType}}));
        // The built size, 2 + 4 + 24 + 24 + 1 = 55 bytes, must equal the length the packet table
        // holds for this id.
        EXPECT_EQ(packet->size(), static_cast<size_t>(CPacketLengthTable::GetInstance().MinLength(kCaLogin)));
    }
    // The refusal path reports through a message box, so an empty list shows that no row took it.
    EXPECT_TRUE(boxes.ShownBoxes().empty());
}

TEST_F(LoginRequestTest, AccountNameIsCutToItsField) {
    // The explicit length 6 keeps the zero and the letters after it; from the literal alone the
    // string would end at pw.
    const std::string passwordWithZero("pw\0xyz", 6);
    LoginRequestFields fields;
    fields.account = "abcdefghijklmnopqrstuvwxyz";
    fields.password = passwordWithZero;
    const std::optional<Bytes> packet = BuildLoginRequest(fields);
    ASSERT_TRUE(packet.has_value());
    // The 26-letter account loses y and z, and the password ends at its zero, so xyz never reaches
    // the packet. Version and client type were not set and go out as zero.
    EXPECT_EQ(*packet,
              Join({Hex("6400 00000000"), Field("abcdefghijklmnopqrstuvwx", 24), Field("pw", 24), {0}}));
}

// StoreCipherKeys is not called here, so the settings store is empty and both ciphered types must
// give no packet rather than fall back to a clear password.
TEST_F(LoginRequestTest, CipheredServiceTypesSendNothingWithoutKeyMaterial) {
    for (int32_t serviceType : {4, 7}) {
        SCOPED_TRACE(serviceType);
        LoginRequestFields fields;
        fields.account = "player";
        fields.password = "pass1234";
        fields.serviceType = serviceType;
        EXPECT_FALSE(BuildLoginRequest(fields).has_value());
    }
    // One box for each of the two refused requests. Their texts must not contain the password that
    // could not be sent.
    EXPECT_EQ(boxes.ShownBoxes().size(), 2u);
    for (const auto& box : boxes.ShownBoxes()) EXPECT_EQ(box.text.find("pass1234"), std::string::npos);
}

TEST_F(LoginRequestTest, BuildsTheTokenLogin) {
    TokenLoginRequestFields fields;
    fields.version = 0x12345678;
    fields.account = "player";
    fields.token = "tok";
    fields.serviceType = 5;
    fields.clientType = 3;
    fields.pcFlag = true;
    const std::optional<Bytes> packet = BuildTokenLoginRequest(fields);
    ASSERT_TRUE(packet.has_value());
    // The second word is the total length: 2 + 2 + 4 + 1 + 24 + 59 + 4 = 96, or 0x60. The client
    // type is 0d, because the pc flag on service type 5 turns 3 into 13 here too. The token closes
    // the packet with its own zero.
    EXPECT_EQ(*packet, Join({Hex("2508 6000 78563412 0d"), Field("player", 24), Bytes(27 + 17 + 15, 0),
                             Hex("746f6b00")}));
}

TEST_F(LoginRequestTest, TokenLengthLimits) {
    TokenLoginRequestFields fields;
    fields.account = "player";
    const std::string longest(kMaxLoginTokenLength, 't');
    fields.token = longest;
    const std::optional<Bytes> packet = BuildTokenLoginRequest(fields);
    ASSERT_TRUE(packet.has_value());
    // 92 bytes come before the token and one zero follows it. The length word in bytes 2 and 3,
    // low byte first, has to count that zero as well.
    ASSERT_EQ(packet->size(), 92u + kMaxLoginTokenLength + 1);
    EXPECT_EQ((*packet)[2] | ((*packet)[3] << 8), static_cast<int>(packet->size()));
    EXPECT_EQ(packet->back(), 0);

    // One character over the limit is refused outright; unlike the account name, a token is not
    // cut to fit.
    const std::string tooLong = longest + "t";
    fields.token = tooLong;
    EXPECT_FALSE(BuildTokenLoginRequest(fields).has_value());

    // The token ends at its first zero.
    const std::string withZero("ab\0cd", 5);
    fields.token = withZero;
    const std::optional<Bytes> cut = BuildTokenLoginRequest(fields);
    ASSERT_TRUE(cut.has_value());
    // 92 + 2 + 1: only ab and the closing zero remain of the five characters.
    EXPECT_EQ(cut->size(), 95u);
    EXPECT_EQ(Bytes(cut->begin() + 92, cut->end()), Hex("616200"));
}

// ---- acceptance ----

Bytes PlainEntry(const char* address, const char* port, const Bytes& name, const char* counts) {
    // One world entry of 4 + 2 + 20 + 6 = 32 bytes. The counts are three words: user count, state
    // and new flag.
    return Join({Hex(address), Hex(port), name, Hex(counts)});
}

// 0x0069 with two worlds; the second world's name fills its field.
Bytes PlainAccept() {
    // The length word 0x006F is 111: a header of 47 bytes and two entries of 32.
    return Join({Hex("6900 6f00 11223344 e8030000 55667788 7f000001"), Field("2026-12-13 17:00:00", 26),
                 Hex("01"), PlainEntry("c0a80001", "8813", Field("World One", 20), "0a00 0100 0000"),
                 PlainEntry("0a000002", "1e14", Field("ABCDEFGHIJKLMNOPQRST", 20), "ffff 0200 0100")});
}

// 0x0AC4 with one world; its unused tail is not zero, and the last login
// time fills its field.
Bytes TokenAccept() {
    // The length word 0x00E0 is 224: a header of 64 bytes, which adds the 16-byte token and a flag
    // byte to the plain one, and one entry of 32 + 128 = 160.
    return Join({Hex("c40a e000 11223344 e8030000 55667788 7f000001"),
                 Field("12345678901234567890123456", 26), Hex("00 a0a1a2a3a4a5a6a7a8a9aaabacadaeaf 01"),
                 PlainEntry("c0a80001", "8813", Field("World One", 20), "0a00 0100 0000"), Bytes(128, 0xEE)});
}

TEST(AcceptLoginTest, ParsesThePlainAcceptance) {
    const Bytes packet = PlainAccept();
    const std::optional<AcceptLogin> accept = ParseAcceptLogin(packet.data(), packet.size());
    ASSERT_TRUE(accept.has_value());
    EXPECT_EQ(accept->loginCode1, 0x44332211u);
    EXPECT_EQ(accept->accountId, 1000u);
    EXPECT_EQ(accept->loginCode2, 0x88776655u);
    EXPECT_EQ(accept->lastLoginTime, "2026-12-13 17:00:00");
    EXPECT_EQ(accept->sex, 1);
    EXPECT_FALSE(accept->hasWebToken);
    ASSERT_EQ(accept->servers.size(), 2u);
    EXPECT_EQ(accept->servers[0].AddressText(), "192.168.0.1");
    EXPECT_EQ(accept->servers[0].port, 5000);
    EXPECT_EQ(accept->servers[0].name, "World One");
    EXPECT_EQ(accept->servers[0].userCount, 10);
    EXPECT_EQ(accept->servers[0].state, 1);
    EXPECT_EQ(accept->servers[0].newFlag, 0);
    EXPECT_EQ(accept->servers[1].AddressText(), "10.0.0.2");
    EXPECT_EQ(accept->servers[1].port, 5150);
    // All 20 bytes of the name field are letters, so the parser has to stop at the field's width
    // and not search on for a zero.
    EXPECT_EQ(accept->servers[1].name, "ABCDEFGHIJKLMNOPQRST");
    // The count is unsigned: ff ff is 65535, not -1.
    EXPECT_EQ(accept->servers[1].userCount, 0xFFFF);
    EXPECT_EQ(accept->servers[1].state, 2);
    EXPECT_EQ(accept->servers[1].newFlag, 1);
}

TEST(AcceptLoginTest, ParsesTheAcceptanceWithToken) {
    const Bytes packet = TokenAccept();
    const std::optional<AcceptLogin> accept = ParseAcceptLogin(packet.data(), packet.size());
    ASSERT_TRUE(accept.has_value());
    EXPECT_EQ(accept->accountId, 1000u);
    EXPECT_EQ(accept->lastLoginTime, "12345678901234567890123456");
    EXPECT_EQ(accept->sex, 0);
    EXPECT_TRUE(accept->hasWebToken);
    EXPECT_EQ(Bytes(accept->webToken.begin(), accept->webToken.end()),
              Hex("a0a1a2a3a4a5a6a7a8a9aaabacadaeaf"));
    // The 01 directly after the token. The sex byte before the token is 00, so mixing up the two
    // would show.
    EXPECT_EQ(accept->microblogFlag, 1);
    ASSERT_EQ(accept->servers.size(), 1u);
    EXPECT_EQ(accept->servers[0].name, "World One");
}

// The length word decides how many worlds there are: the header alone and
// each whole number of entries are accepted, everything between refused.
TEST(AcceptLoginTest, LengthWordMustHoldWholeEntries) {
    const struct {
        Bytes packet;
        size_t header;
        size_t entry;
    } forms[] = {{PlainAccept(), 47, 32}, {TokenAccept(), 64, 160}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.header);
        for (size_t length = 0; length <= form.packet.size(); ++length) {
            // Only the length word changes; the buffer keeps its full size, so a refusal here
            // comes from the word and not from missing bytes.
            Bytes packet = form.packet;
            packet[2] = static_cast<uint8_t>(length);
            packet[3] = static_cast<uint8_t>(length >> 8);
            const std::optional<AcceptLogin> accept = ParseAcceptLogin(packet.data(), packet.size());
            // The first test also guards the unsigned subtraction. Without it length 15 would wrap
            // to 32 below zero and count as whole for 32-byte entries. In the plain form 47, 79
            // and 111 pass, giving 0, 1 and 2 worlds.
            const bool whole = length >= form.header && (length - form.header) % form.entry == 0;
            ASSERT_EQ(accept.has_value(), whole) << "length word " << length;
            if (whole) {
                EXPECT_EQ(accept->servers.size(), (length - form.header) / form.entry);
            }
        }
    }
}

TEST(AcceptLoginTest, RefusesWhatThePacketCannotHold) {
    for (const Bytes& packet : {PlainAccept(), TokenAccept()}) {
        // Every cut, field boundaries included: the length word asks for more.
        logintest::ExpectOnlyWholePacketAccepted(packet, ParseAcceptLogin);
        // A length word beyond the bytes given (one more world, the largest word).
        for (uint32_t length : {static_cast<uint32_t>(packet.size() + 1),
                                static_cast<uint32_t>(packet.size() + 160), 0xFFFFu}) {
            // Adding 160 keeps the entries whole in both forms, as five more worlds of 32 bytes or
            // one of 160, so that refusal can only come from comparing the word with the bytes
            // given.
            Bytes longer = packet;
            longer[2] = static_cast<uint8_t>(length);
            longer[3] = static_cast<uint8_t>(length >> 8);
            EXPECT_FALSE(ParseAcceptLogin(longer.data(), longer.size()).has_value()) << length;
        }
    }
    // Only the id's low byte changes, to the id of the refusal packet; length and contents stay
    // valid.
    Bytes otherId = PlainAccept();
    otherId[0] = 0x6A;
    EXPECT_FALSE(ParseAcceptLogin(otherId.data(), otherId.size()).has_value());
}

TEST(AcceptLoginTest, ReadsNothingBeyondTheLengthWord) {
    // The bytes of another world follow the packet; they belong to the next packet.
    const Bytes packet =
        Join({PlainAccept(), PlainEntry("01020304", "0100", Field("Next", 20), "0000 0000 0000")});
    // The size passed is 111 + 32 = 143 while the length word still says 111, so exactly two
    // worlds must come back.
    const std::optional<AcceptLogin> accept = ParseAcceptLogin(packet.data(), packet.size());
    ASSERT_TRUE(accept.has_value());
    EXPECT_EQ(accept->servers.size(), 2u);
}

// ---- refusal ----

TEST(RefuseLoginTest, ParsesBothForms) {
    // The short form 0x006A has a one-byte code and is 23 bytes long. The long form 0x083E has a
    // four-byte code, low byte first, so 02 01 00 00 is 258, a value the short form cannot carry.
    const struct {
        Bytes packet;
        uint32_t code;
        std::string date;
    } cases[] = {
        {Join({Hex("6a00 06"), Field("2026-12-31 23:59:59", 20)}), 6, "2026-12-31 23:59:59"},
        {Join({Hex("6a00 01"), Field("", 20)}), 1, ""},
        {Join({Hex("3e08 02010000"), Field("ABCDEFGHIJKLMNOPQRST", 20)}), 258, "ABCDEFGHIJKLMNOPQRST"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.code);
        const std::optional<RefuseLogin> refusal = ParseRefuseLogin(row.packet.data(), row.packet.size());
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->code, row.code);
        EXPECT_EQ(refusal->blockDate, row.date);
        logintest::ExpectOnlyWholePacketAccepted(row.packet, ParseRefuseLogin);
    }
    // A date field without a zero is cut at the field, not read into the next bytes.
    const Bytes followed = Join({Hex("6a00 04"), Field("ABCDEFGHIJKLMNOPQRST", 20), Hex("5858")});
    // Two bytes more than the 23 of the form are given. They must neither cause a refusal nor end
    // up in the date.
    const std::optional<RefuseLogin> refusal = ParseRefuseLogin(followed.data(), followed.size());
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->blockDate, "ABCDEFGHIJKLMNOPQRST");

    const Bytes otherId = Join({Hex("6c00 06"), Field("", 20)});
    EXPECT_FALSE(ParseRefuseLogin(otherId.data(), otherId.size()).has_value());
}

// The refusal's code picks the disconnect-reason text: the message of the
// code's entry with "(code)", message 3 with "(code)" for a code outside the
// table; a block date follows on a line of its own.
struct AccountRefusalCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters and digits.
    const char* label;
    uint32_t code;
    const char* blockDate;
    int32_t serviceType;
    // The expected text, where m and a number stand for the message of that number in the table.
    const char* text;
};

class AccountRefusalTextTest : public logintest::MessageTableTest,
                               public ::testing::WithParamInterface<AccountRefusalCase> {};

TEST_P(AccountRefusalTextTest, ShowsTheReasonOfTheCodeAndTheBlockDate) {
    const AccountRefusalCase& row = GetParam();
    EXPECT_EQ(AccountRefusalText(RefuseLogin{row.code, row.blockDate}, row.serviceType), row.text);
}

// Code 0 and code 258, which has no entry, both read message 3. Code 4 appears with and without a
// date to show that the second line depends on the date and not on the code. Code 15 depends on
// the service type: message 579 with its code on type 4, message 1816 without a code on type 1.
INSTANTIATE_TEST_SUITE_P(
    Table, AccountRefusalTextTest,
    ::testing::Values(AccountRefusalCase{"UnknownAccount", 0, "", 0, "m3(0)"},
                      AccountRefusalCase{"WrongPassword", 1, "", 0, "m4(1)"},
                      AccountRefusalCase{"Code2", 2, "", 0, "m5(2)"},
                      AccountRefusalCase{"RefusedByTheServer", 3, "", 0, "m241(3)"},
                      AccountRefusalCase{"Blocked", 4, "", 0, "m264(4)"},
                      AccountRefusalCase{"Code5", 5, "", 0, "m305(5)"},
                      AccountRefusalCase{"BlockedUntilTheDate", 6, "2030-01-01 10:00:00", 0,
                                         "m3(6)\n2030-01-01 10:00:00"},
                      AccountRefusalCase{"BlockedWithADate", 4, "2027-05-06", 0, "m264(4)\n2027-05-06"},
                      AccountRefusalCase{"Code115", 115, "", 0, "m2347(115)"},
                      AccountRefusalCase{"LongFormCodeOutsideTheTable", 258, "", 0, "m3(258)"},
                      AccountRefusalCase{"Code15OnItsServiceType", 15, "", 4, "m579(15)"},
                      AccountRefusalCase{"Code15ElsewhereIsTheEmptyReason", 15, "", 1, "m1816"}),
    [](const ::testing::TestParamInfo<AccountRefusalCase>& row) { return std::string(row.param.label); });

}  // namespace
