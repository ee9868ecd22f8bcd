/*
 * Checks the guild requests byte by byte, then against the packet-length table, and last for how a
 * long reason is cut. Builders that can refuse their input return an optional, and an empty one is
 * the expected result where a name or chat line is too long or a name is missing. Names that do
 * not fit are refused, while reasons and the disband key are shortened.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "LoginPacketTestSupport.h"
#include "framework/CLanguage.h"
#include "mode/packets/GuildRequestPackets.h"
#include "net/CPacketLengthTable.h"

namespace {

using logintest::Bytes;
using logintest::Field;
using logintest::Hex;
using logintest::Join;

namespace gr = guildrequest;

// Account 2000001 (0x001E8481), character 150001 (0x000249F1), guild 7.
const gr::GuildMemberIds kGuildMember{7, 2000001, 150001};

// Both sides are optional so that one table holds refusals and packets alike. Builders that return
// plain bytes convert on their own.
struct GuildRequestCase {
    const char* what;
    std::optional<Bytes> built;
    std::optional<Bytes> expected;
};

TEST(GuildRequestPacketsTest, EachRequestHasItsLayout) {
    // The longest name a 24-byte field can take together with its zero; one more letter is
    // refused.
    const std::string name23(23, 'n');
    // The chat length word counts the whole packet: "Me : hi" is 4 + 7 + 1 = 12 (0c 00), and the
    // longest line is 4 + 360 + 1 = 365 (6d 01).
    const GuildRequestCase cases[] = {
        {"create", gr::BuildCreateGuild(2000001, "Morvan Knights"),
         Join({Hex("6501 81841e00"), Field("Morvan Knights", 24)})},
        {"create, 23-byte name", gr::BuildCreateGuild(1, name23), Join({Hex("6501 01000000"), Field(name23, 24)})},
        {"create, 24-byte name", gr::BuildCreateGuild(1, std::string(24, 'n')), std::nullopt},
        {"create, name ends at its zero", gr::BuildCreateGuild(1, std::string("Ab\0cd", 5)),
         Join({Hex("6501 01000000"), Field("Ab", 24)})},
        {"leave", gr::BuildLeaveGuild(kGuildMember, "bye"),
         Join({Hex("5901 07000000 81841e00 f1490200"), Field("bye", 40)})},
        {"expel", gr::BuildExpelGuildMember(kGuildMember, "rude"),
         Join({Hex("5b01 07000000 81841e00 f1490200"), Field("rude", 40)})},
        {"expel, long reason keeps its zero", gr::BuildExpelGuildMember(kGuildMember, std::string(45, 'r')),
         Join({Hex("5b01 07000000 81841e00 f1490200"), Field(std::string(39, 'r'), 40)})},
        {"disband", gr::BuildDisbandGuild("Morvan Knights"), Join({Hex("5d01"), Field("Morvan Knights", 40)})},
        {"disband, long key keeps its zero", gr::BuildDisbandGuild(std::string(50, 'k')),
         Join({Hex("5d01"), Field(std::string(39, 'k'), 40)})},
        {"guild chat", gr::BuildGuildChat("Me : hi"), Join({Hex("7e01 0c00"), Field("Me : hi", 8)})},
        {"guild chat, longest line", gr::BuildGuildChat(std::string(360, 'c')),
         Join({Hex("7e01 6d01"), Field(std::string(360, 'c'), 361)})},
        {"guild chat, too long", gr::BuildGuildChat(std::string(361, 'c')), std::nullopt},
        {"invite", gr::BuildInviteToGuild("Anna"), Join({Hex("1609"), Field("Anna", 24)})},
        {"invite, 23-byte name", gr::BuildInviteToGuild(name23), Join({Hex("1609"), Field(name23, 24)})},
        {"invite, 24-byte name", gr::BuildInviteToGuild(std::string(24, 'n')), std::nullopt},
        {"invite, no name", gr::BuildInviteToGuild(""), std::nullopt},
    };
    for (const GuildRequestCase& row : cases) {
        SCOPED_TRACE(row.what);
        // Equal when both are empty or both hold the same bytes, so a refusal where a packet was
        // due also fails.
        EXPECT_EQ(row.built, row.expected);
    }
}

// The packet-length table frames what the client sends for a replay and a
// server: each request is as long as its row says.
TEST(GuildRequestPacketsTest, RequestsMatchThePacketLengthTable) {
    const CPacketLengthTable& table = CPacketLengthTable::GetInstance();
    // The starred builders return an optional; dereferencing is fine here because these one-letter
    // names are accepted.
    const std::vector<Bytes> fixed = {*gr::BuildCreateGuild(1, "G"), gr::BuildLeaveGuild(kGuildMember, "r"),
                                      gr::BuildExpelGuildMember(kGuildMember, "r"), gr::BuildDisbandGuild("G"),
                                      *gr::BuildInviteToGuild("A")};
    for (const Bytes& packet : fixed) {
        const uint16_t id = static_cast<uint16_t>(packet[0] | packet[1] << 8);
        SCOPED_TRACE(id);
        EXPECT_FALSE(table.IsVariable(id));
        EXPECT_EQ(table.MinLength(id), static_cast<int32_t>(packet.size()));
    }
    // Chat has no fixed length. Its minimum of 4 covers just the id and the length word.
    EXPECT_TRUE(table.IsVariable(gr::kGuildChat));
    EXPECT_EQ(table.MinLength(gr::kGuildChat), 4);
}

// A reason cut at 39 bytes drops a double-byte character that would straddle
// the cut instead of keeping its lead byte.
TEST(GuildRequestPacketsTest, ALongReasonIsCutOnAWholeCharacter) {
    // The code page is a global setting. It is put back before the first expectation, so a failure
    // cannot leave it changed for other tests.
    const uint32_t savedCodePage = GetLanguageSettings().codePage;
    GetLanguageSettings().codePage = 949;
    const std::string hangul = "\xB0\xA1";  // one double-byte character
    // Lead byte at position 38 and trail byte at 39, counted from 0: a cut after 39 bytes would
    // split the pair, so 38 letters remain.
    const Bytes straddling = gr::BuildLeaveGuild(kGuildMember, std::string(38, 'a') + hangul + "zz");
    // One letter fewer, and the pair ends exactly at byte 39. It is kept and only "zz" is lost.
    const Bytes fitting = gr::BuildLeaveGuild(kGuildMember, std::string(37, 'a') + hangul + "zz");
    GetLanguageSettings().codePage = savedCodePage;
    const Bytes head = Hex("5901 07000000 81841e00 f1490200");
    EXPECT_EQ(straddling, Join({head, Field(std::string(38, 'a'), 40)}));
    EXPECT_EQ(fitting, Join({head, Field(std::string(37, 'a') + hangul, 40)}));
}

}  // namespace
