// Guilds between Alder and Corwin over real loopback sockets: founding, the
// packets that tell a client it is in a guild, inviting and the answers,
// guild chat, leaving and expelling, the information requests, members
// coming and going offline; refused and malformed requests change nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "DemoTwoPlayers.h"
#include "sample_data/SampleWorld.h"
#include "server/DemoGuildGame.h"

namespace {

using Game = demo_server::DemoGuildGame;

// Low byte first: 0x0165 at 0 becomes 0x65, 0x01. The packet does not grow, so it must already
// hold at + 2 bytes.
void PutU16(DemoBytes& packet, size_t at, uint16_t value) {
    packet[at] = static_cast<uint8_t>(value);
    packet[at + 1] = static_cast<uint8_t>(value >> 8);
}

// The low half goes first, so 1700000000 (0x6553F100) is written as 00 F1 53 65. Four bytes must
// be there from `at` on.
void PutU32(DemoBytes& packet, size_t at, uint32_t value) {
    PutU16(packet, at, static_cast<uint16_t>(value));
    PutU16(packet, at + 2, static_cast<uint16_t>(value >> 16));
}

// Writes neither an end mark nor a length, and does not check the room. The builders start from
// zeroed packets, so a shorter text is followed by a NUL, while one that fills its field has none;
// some tests rely on that to send a name without an end.
void PutText(DemoBytes& packet, size_t at, const std::string& text) {
    for (size_t index = 0; index < text.size(); ++index) packet[at + index] = static_cast<uint8_t>(text[index]);
}

// The requests as the client lays them out.
DemoBytes FoundGuild(uint32_t accountId, const std::string& name) {
    // 2 + 4 + 24 bytes: a name of 24 characters reaches the last byte, a longer one would run past
    // the packet.
    DemoBytes packet(30, 0);
    PutU16(packet, 0, 0x0165);
    PutU32(packet, 2, accountId);
    PutText(packet, 6, name);
    return packet;
}

DemoBytes InviteByName(const std::string& name) {
    // The name field is the remaining 24 bytes, which "CorwinCorwinCorwinCorwin" fills exactly.
    DemoBytes packet(26, 0);
    PutU16(packet, 0, 0x0916);
    PutText(packet, 2, name);
    return packet;
}

DemoBytes AnswerInvite(uint32_t guildId, bool yes) {
    DemoBytes packet(10, 0);
    // The answer takes four bytes although it is just 1 or 0.
    PutU16(packet, 0, 0x016B);
    PutU32(packet, 2, guildId);
    PutU32(packet, 6, yes ? 1 : 0);
    return packet;
}

DemoBytes GuildChat(const std::string& line) {
    // The one request here whose size varies: four bytes of header, the line and its NUL. Bytes 2
    // and 3 hold the size of the whole packet, so "Alder : hi" with its 10 characters makes 15
    // bytes and the length field says 15.
    DemoBytes packet(4 + line.size() + 1, 0);
    PutU16(packet, 0, 0x017E);
    PutU16(packet, 2, static_cast<uint16_t>(packet.size()));
    PutText(packet, 4, line);
    return packet;
}

// Leave (0x0159) and expel (0x015B).
DemoBytes Departure(uint16_t id, uint32_t guildId, uint32_t accountId, uint32_t characterId,
                    const std::string& reason) {
    // 2 + 3 * 4 + 40 bytes. Both requests share this layout and differ in the id. The ids name who
    // is to go: the sender itself when leaving, someone else when the master expels. The reason
    // has 40 bytes, so 39 characters leave room for its end.
    DemoBytes packet(54, 0);
    PutU16(packet, 0, id);
    PutU32(packet, 2, guildId);
    PutU32(packet, 6, accountId);
    PutU32(packet, 10, characterId);
    PutText(packet, 14, reason);
    return packet;
}

DemoBytes AskInformation(uint32_t kind) {
    DemoBytes packet(6, 0);
    PutU16(packet, 0, 0x014F);
    PutU32(packet, 2, kind);
    return packet;
}

// The server's clock (seconds since 1970) when the tests begin.
constexpr uint32_t kGuildStartTime = 1700000000;

// One 34-byte entry of the member list (0x0AA5).
struct MemberRecord {
    // The fields stand in the order of the entry. Bytes 8 to 13 and 18 to 21 of an entry are not
    // read, so a difference there would go unnoticed.
    uint32_t accountId;
    uint32_t characterId;
    uint16_t job;
    uint16_t level;
    uint32_t online;
    // 0 is the master's position, 1 that of an ordinary member.
    uint32_t position;
    // For a member who is online this is the time the list was made; for one who is away, the last
    // tick that found it online.
    uint32_t lastSeen;

    // Comparing whole records lets a test compare whole lists, so an extra, missing or reordered
    // member fails as well as a wrong value.
    bool operator==(const MemberRecord&) const = default;
};

std::vector<MemberRecord> MemberRecords(const DemoBytes& list) {
    // The length field counts its own four-byte header, so a list of two members is 4 + 2 * 34 =
    // 72 bytes and says 72.
    EXPECT_EQ(DemoPacketU16(list, 2), list.size());
    EXPECT_EQ((list.size() - 4) % 34, 0u);
    std::vector<MemberRecord> records;
    // The bound keeps a list with a broken tail from being read past its end: with 75 bytes, the
    // entries at 4 and 38 are read and the three bytes from 72 on are left, the check above having
    // already failed the test.
    for (size_t at = 4; at + 34 <= list.size(); at += 34) {
        records.push_back({DemoPacketU32(list, at), DemoPacketU32(list, at + 4), DemoPacketU16(list, at + 14),
                           DemoPacketU16(list, at + 16), DemoPacketU32(list, at + 22), DemoPacketU32(list, at + 26),
                           DemoPacketU32(list, at + 30)});
    }
    return records;
}

// Both online, so both seen at the time of the list.
const MemberRecord kAlderMaster = {kDemoAlderAccount, kDemoAlderCharacter,
                                   static_cast<uint16_t>(sample_world::kDemoCharacters[0].job), kDemoLevel, 1, 0,
                                   kGuildStartTime};
// Position 1 is what an invited member gets.
const MemberRecord kCorwinMember = {kDemoCorwinAccount, kDemoCorwinCharacter,
                                    static_cast<uint16_t>(sample_world::kGuestCharacter.job), kDemoLevel, 1, 1,
                                    kGuildStartTime};

// The packets that tell a client it is in a guild, in the order they come.
const std::vector<uint16_t> kWholeGuild = {0x016C, 0x0150, 0x0166, 0x0AA5, 0x0160, 0x016F};

class DemoGuildGameTest : public DemoTwoPlayers {
protected:
    void SetUp() override {
        // The game joins the server before the players do, so it is in place when they enter the
        // map.
        m_server.AddMapGame(&m_guilds);
        EnterBoth();
    }

    // Alder founds "Oakhold"; its guild id.
    uint32_t AlderFounds() {
        // The guild's id is read back from the game, so that no test depends on how ids are handed
        // out. The founding packets are dropped here; the first test checks them.
        Answers(m_alder, FoundGuild(kDemoAlderAccount, "Oakhold"));
        EXPECT_EQ(m_guilds.GuildNameOf(kDemoAlderAccount), "Oakhold");
        return m_guilds.GuildIdOf(kDemoAlderAccount);
    }

    // Alder's guild "Oakhold" with Corwin in it; what each got is dropped.
    uint32_t MakeGuild() {
        // The steps build on one another: an invitation needs a guild, and a yes counts only for a
        // standing invitation to that very guild id. Reading Alder's pending packets last keeps
        // the news of Corwin's joining out of what a test checks next. The founder comes first
        // among the members.
        const uint32_t guildId = AlderFounds();
        Answers(m_alder, InviteByName("Corwin"));
        Answers(m_corwin, AnswerInvite(guildId, true));
        Pending(m_alder);
        EXPECT_EQ(m_guilds.MembersOf(kDemoAlderAccount),
                  (std::vector<uint32_t>{kDemoAlderAccount, kDemoCorwinAccount}));
        return guildId;
    }

    // The results of the 0x0169 packets among `packets`.
    static std::vector<uint8_t> InviteResults(const std::vector<DemoBytes>& packets) {
        std::vector<uint8_t> results;
        for (const DemoBytes& packet : DemoPacketsWith(packets, 0x0169)) {
            EXPECT_EQ(packet.size(), 3u);
            results.push_back(packet.at(2));
        }
        return results;
    }

    // The texts of the 0x017F packets among `packets`.
    static std::vector<std::string> ChatLines(const std::vector<DemoBytes>& packets) {
        std::vector<std::string> lines;
        for (const DemoBytes& packet : DemoPacketsWith(packets, 0x017F)) {
            // The NUL is part of the packet's length, so the text field runs from byte 4 to the
            // end and its last byte must be 0.
            EXPECT_EQ(DemoPacketU16(packet, 2), packet.size());
            EXPECT_EQ(packet.back(), 0);
            lines.push_back(DemoPacketText(packet, 4, packet.size() - 4));
        }
        return lines;
    }

    // The (name, reason) of the `id` packets among `packets`.
    static std::vector<std::pair<std::string, std::string>> Departures(const std::vector<DemoBytes>& packets,
                                                                       uint16_t id) {
        // Leaving (0x015A) and expelling (0x0839) are announced in one layout, 2 + 24 + 40 = 66
        // bytes, so the caller's id alone tells them apart.
        std::vector<std::pair<std::string, std::string>> gone;
        for (const DemoBytes& packet : DemoPacketsWith(packets, id)) {
            EXPECT_EQ(packet.size(), 66u);
            gone.emplace_back(DemoPacketText(packet, 2, 24), DemoPacketText(packet, 26, 40));
        }
        return gone;
    }

    // Declared before the game, whose clock reads it. A test moves time by assigning here; nothing
    // else advances it, which makes exact last-seen values possible.
    uint32_t m_unixTime = kGuildStartTime;
    Game m_guilds{m_server, [this] { return m_unixTime; }, Logger()};
};

TEST_F(DemoGuildGameTest, FoundingTellsTheFounderItIsTheMasterOfItsGuild) {
    const std::vector<DemoBytes> founded = Answers(m_alder, FoundGuild(kDemoAlderAccount, "Oakhold"));
    std::vector<uint16_t> expected = {0x0167};
    expected.insert(expected.end(), kWholeGuild.begin(), kWholeGuild.end());
    // The result comes before the guild's own packets. This check is fatal because the lines below
    // take the first packet of each id without looking whether there is one.
    ASSERT_EQ(DemoPacketIds(founded), expected);
    EXPECT_EQ(founded[0], (DemoBytes{0x67, 0x01, Game::kGuildMade}));
    const uint32_t guildId = m_guilds.GuildIdOf(kDemoAlderAccount);
    ASSERT_NE(guildId, 0u);

    // Own guild: the id, no emblem, the invite (bit 0) and expel (bit 4)
    // rights, the master flag.
    const DemoBytes own = DemoPacketsWith(founded, 0x016C).at(0);
    ASSERT_EQ(own.size(), 43u);
    EXPECT_EQ(DemoPacketU32(own, 2), guildId);
    EXPECT_EQ(DemoPacketU32(own, 6), 0u);
    // The mask requires both rights and ignores other bits, so a further right would not fail
    // here.
    EXPECT_EQ(DemoPacketU32(own, 10) & 0x11u, 0x11u);
    EXPECT_EQ(own[14], 1);

    // Information: id, level, one member, the average level, the names.
    const DemoBytes info = DemoPacketsWith(founded, 0x0150).at(0);
    ASSERT_EQ(info.size(), 110u);
    EXPECT_EQ(DemoPacketU32(info, 2), guildId);
    EXPECT_EQ(DemoPacketU32(info, 10), 1u);
    EXPECT_EQ(DemoPacketU32(info, 14), Game::kMostMembers);
    // With one member the average is that member's own level.
    EXPECT_EQ(DemoPacketU32(info, 18), static_cast<uint32_t>(kDemoLevel));
    EXPECT_EQ(DemoPacketText(info, 46, 24), "Oakhold");
    EXPECT_EQ(DemoPacketText(info, 70, 24), "Alder");

    // The member list holds Alder alone, online, in position 0 (the master).
    EXPECT_EQ(MemberRecords(DemoPacketsWith(founded, 0x0AA5).at(0)), (std::vector<MemberRecord>{kAlderMaster}));

    // Two positions named, 28 bytes each; their rights (16-byte entries):
    // the master's invite and expel, none for the members.
    const DemoBytes names = DemoPacketsWith(founded, 0x0166).at(0);
    // 60 bytes: the second entry starts at 4 + 28 = 32, and its name follows the four-byte
    // position number at 36.
    ASSERT_EQ(names.size(), 4u + 2 * 28);
    EXPECT_EQ(DemoPacketU32(names, 4), 0u);
    EXPECT_EQ(DemoPacketText(names, 8, 24), "Guild Master");
    EXPECT_EQ(DemoPacketU32(names, 32), 1u);
    EXPECT_EQ(DemoPacketText(names, 36, 24), "Member");
    const DemoBytes positions = DemoPacketsWith(founded, 0x0160).at(0);
    // 36 bytes: the second entry starts at 4 + 16 = 20 and its rights are at 24. The numbers 0 and
    // 1 match those in the names packet and in the member list.
    ASSERT_EQ(positions.size(), 4u + 2 * 16);
    EXPECT_EQ(DemoPacketU16(positions, 2), positions.size());
    EXPECT_EQ(DemoPacketU32(positions, 4), 0u);
    EXPECT_EQ(DemoPacketU32(positions, 8) & 0x11u, 0x11u);
    EXPECT_EQ(DemoPacketU32(positions, 20), 1u);
    EXPECT_EQ(DemoPacketU32(positions, 24), 0u);

    // An empty notice of 182 bytes, which the client does not print.
    DemoBytes emptyNotice(182, 0);
    PutU16(emptyNotice, 0, 0x016F);
    EXPECT_EQ(DemoPacketsWith(founded, 0x016F).at(0), emptyNotice);
    // Nobody else hears of it.
    EXPECT_TRUE(DemoPacketIds(Pending(m_corwin)).empty());
}

TEST_F(DemoGuildGameTest, CorwinIsInvitedAcceptsAndBothChatInTheGuild) {
    const uint32_t guildId = AlderFounds();
    // The invitation reaches Corwin with the guild's id and name; Alder hears
    // nothing until the answer.
    EXPECT_TRUE(DemoPacketIds(Answers(m_alder, InviteByName("Corwin"))).empty());
    const std::vector<DemoBytes> invitations = DemoPacketsWith(Pending(m_corwin), 0x016A);
    // Fatal, as the lines below index the invitation.
    ASSERT_EQ(invitations.size(), 1u);
    ASSERT_EQ(invitations[0].size(), 30u);
    EXPECT_EQ(DemoPacketU32(invitations[0], 2), guildId);
    EXPECT_EQ(DemoPacketText(invitations[0], 6, 24), "Oakhold");

    // Corwin accepts: it gets the whole guild, not as its master; Alder hears
    // the acceptance (2), the new count and the list with both.
    const std::vector<DemoBytes> joined = Answers(m_corwin, AnswerInvite(guildId, true));
    EXPECT_EQ(DemoPacketIds(joined), kWholeGuild);
    const DemoBytes own = DemoPacketsWith(joined, 0x016C).at(0);
    EXPECT_EQ(DemoPacketU32(own, 2), guildId);
    // The same packet as the founder's, but with no rights at all and the master flag off.
    EXPECT_EQ(DemoPacketU32(own, 10), 0u);
    EXPECT_EQ(own[14], 0);
    // The name at 70 is the master's, whoever receives the packet.
    EXPECT_EQ(DemoPacketText(DemoPacketsWith(joined, 0x0150).at(0), 70, 24), "Alder");
    const std::vector<MemberRecord> both = {kAlderMaster, kCorwinMember};
    EXPECT_EQ(MemberRecords(DemoPacketsWith(joined, 0x0AA5).at(0)), both);
    const std::vector<DemoBytes> toAlder = Pending(m_alder);
    // Alder did not ask for any of this: Corwin's answer makes the server tell the inviter.
    EXPECT_EQ(InviteResults(toAlder), (std::vector<uint8_t>{Game::kInviteAccepted}));
    EXPECT_EQ(DemoPacketU32(DemoPacketsWith(toAlder, 0x0150).at(0), 10), 2u);
    EXPECT_EQ(MemberRecords(DemoPacketsWith(toAlder, 0x0AA5).at(0)), both);

    // Guild chat reaches both, the speaker included, as it was typed.
    EXPECT_EQ(ChatLines(Answers(m_alder, GuildChat("Alder : welcome to Oakhold"))),
              (std::vector<std::string>{"Alder : welcome to Oakhold"}));
    EXPECT_EQ(ChatLines(Pending(m_corwin)), (std::vector<std::string>{"Alder : welcome to Oakhold"}));
    Answers(m_corwin, GuildChat("Corwin : glad to be here"));
    EXPECT_EQ(ChatLines(Pending(m_alder)), (std::vector<std::string>{"Corwin : glad to be here"}));
}

TEST_F(DemoGuildGameTest, InvitationsThatCannotBeMadeAreAnsweredAtOnce) {
    struct Case {
        const char* what;
        // Who founds a guild before the attempt. Both flags are undone at the end of the round.
        bool alderFounds;
        bool corwinFounds;
        const char* name;
        uint8_t result;
    };
    const Case cases[] = {
        {"no guild to invite to", false, false, "Corwin", Game::kInviteNotSent},
        {"an unknown name", true, false, "Nobody", Game::kInviteNotSent},
        {"a name of another case", true, false, "corwin", Game::kInviteNotSent},
        {"a name that fills its field without an end", true, false, "CorwinCorwinCorwinCorwin", Game::kInviteNotSent},
        {"oneself", true, false, "Alder", Game::kInviteeInGuild},
        {"someone already in a guild", true, true, "Corwin", Game::kInviteeInGuild},
    };
    uint32_t round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The number gives the guilds of each round a name not used before, such as "Alder's 2" in
        // the second round, so a founding cannot fail over a taken name.
        const std::string suffix = std::to_string(++round);
        if (c.alderFounds) Answers(m_alder, FoundGuild(kDemoAlderAccount, "Alder's " + suffix));
        if (c.corwinFounds) Answers(m_corwin, FoundGuild(kDemoCorwinAccount, "Corwin's " + suffix));
        EXPECT_EQ(InviteResults(Answers(m_alder, InviteByName(c.name))), (std::vector<uint8_t>{c.result}));
        // Corwin hears nothing even where the request names it; the inviter alone gets the reason.
        EXPECT_TRUE(DemoPacketsWith(Pending(m_corwin), 0x016A).empty());
        // A master who is alone ends its guild by leaving. Without this the next round's founding
        // would be refused, since a founder must not be in a guild, and the case would run in the
        // old guild. The two checks at the end of the round confirm that both players are out.
        if (c.alderFounds) {
            Answers(m_alder, Departure(0x0159, m_guilds.GuildIdOf(kDemoAlderAccount), kDemoAlderAccount,
                                       kDemoAlderCharacter, ""));
        }
        if (c.corwinFounds) {
            Answers(m_corwin, Departure(0x0159, m_guilds.GuildIdOf(kDemoCorwinAccount), kDemoCorwinAccount,
                                        kDemoCorwinCharacter, ""));
        }
        Pending(m_alder);
        EXPECT_EQ(m_guilds.GuildIdOf(kDemoAlderAccount), 0u);
        EXPECT_EQ(m_guilds.GuildIdOf(kDemoCorwinAccount), 0u);
    }
}

TEST_F(DemoGuildGameTest, OnlyTheMasterInvites) {
    MakeGuild();
    // Alder is in a guild already, yet the result is kInviteNotSent and not kInviteeInGuild: the
    // sender's missing right decides before the state of the one invited.
    EXPECT_EQ(InviteResults(Answers(m_corwin, InviteByName("Alder"))),
              (std::vector<uint8_t>{Game::kInviteNotSent}));
}

TEST_F(DemoGuildGameTest, ARefusalTellsTheInviterAndAStaleOrWrongAnswerJoinsNothing) {
    const uint32_t guildId = AlderFounds();
    Answers(m_alder, InviteByName("Corwin"));
    ASSERT_EQ(DemoPacketsWith(Pending(m_corwin), 0x016A).size(), 1u);
    // An answer for another guild id joins nothing; the invitation stands.
    EXPECT_TRUE(DemoPacketIds(Answers(m_corwin, AnswerInvite(guildId + 1, true))).empty());
    EXPECT_EQ(m_guilds.GuildIdOf(kDemoCorwinAccount), 0u);

    // This refusal takes effect after the wrong answer above, which shows that the invitation was
    // still open. The one who refuses hears nothing, while the inviter gets the result.
    EXPECT_TRUE(DemoPacketIds(Answers(m_corwin, AnswerInvite(guildId, false))).empty());
    EXPECT_EQ(InviteResults(Pending(m_alder)), (std::vector<uint8_t>{Game::kInviteRefused}));
    // The invitation is used up: a late yes joins nothing.
    EXPECT_TRUE(DemoPacketIds(Answers(m_corwin, AnswerInvite(guildId, true))).empty());
    EXPECT_EQ(m_guilds.GuildIdOf(kDemoCorwinAccount), 0u);
    EXPECT_TRUE(DemoPacketIds(Pending(m_alder)).empty());
}

TEST_F(DemoGuildGameTest, FoundingIsRefusedForATakenEmptyOrOverlongNameAndInAGuild) {
    // This guild sets up the first two cases: its founder is a member, and its name is taken.
    AlderFounds();
    struct Case {
        const char* what;
        // The client sends and accountId goes into the request. In the table they belong together,
        // because a request for another account gets no answer, not even a refusal.
        testkit::LoginTestClient* client;
        uint32_t accountId;
        std::string name;
    };
    const Case cases[] = {
        {"the founder is in a guild", &m_alder, kDemoAlderAccount, "Second"},
        {"the name is taken", &m_corwin, kDemoCorwinAccount, "Oakhold"},
        {"the name is empty", &m_corwin, kDemoCorwinAccount, ""},
        {"the name fills its field without an end", &m_corwin, kDemoCorwinAccount, std::string(24, 'W')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<DemoBytes> answer = Answers(*c.client, FoundGuild(c.accountId, c.name));
        // The refusal stands alone: none of the packets of kWholeGuild may follow it.
        EXPECT_EQ(DemoPacketIds(answer), (std::vector<uint16_t>{0x0167}));
        EXPECT_EQ(DemoPacketsWith(answer, 0x0167), (std::vector<DemoBytes>{{0x67, 0x01, Game::kGuildRefused}}));
    }
    // A request for another account is dropped without an answer.
    EXPECT_TRUE(DemoPacketIds(Answers(m_corwin, FoundGuild(kDemoAlderAccount, "Elmwatch"))).empty());
    EXPECT_EQ(m_guilds.GuildIdOf(kDemoCorwinAccount), 0u);
    EXPECT_EQ(m_guilds.GuildNameOf(kDemoAlderAccount), "Oakhold");
}

TEST_F(DemoGuildGameTest, GuildChatIsRefusedOutsideAGuildUnderAnotherNameOrBeyondTheLongestLine) {
    // Has to run before MakeGuild, while Alder is still in no guild.
    EXPECT_TRUE(ChatLines(Answers(m_alder, GuildChat("Alder : alone"))).empty());
    MakeGuild();
    // The longest packet a client shows is 365 bytes: 4, the line and a NUL.
    const std::string prefix = "Corwin : ";
    // 360 characters with the speaker's prefix give 4 + 360 + 1 = 365 bytes; one more character
    // makes 366.
    const std::string longest = prefix + std::string(360 - prefix.size(), 'a');
    const std::string tooLong = longest + "a";
    // In turn: a line under another player's name, a prefix with nothing after it, a line without
    // a prefix, and one a byte too long.
    for (const std::string& line : {std::string("Alder : I am Alder"), std::string("Corwin : "),
                                    std::string("hello"), tooLong}) {
        SCOPED_TRACE(line);
        Answers(m_corwin, GuildChat(line));
        EXPECT_TRUE(ChatLines(Pending(m_alder)).empty());
        EXPECT_TRUE(ChatLines(Pending(m_corwin)).empty());
    }
    // Sent last, the longest line shows that the refused ones failed for their content and not
    // because Corwin cannot chat, and it pins the limit between 365 and 366 bytes.
    Answers(m_corwin, GuildChat(longest));
    const std::vector<DemoBytes> lines = DemoPacketsWith(Pending(m_alder), 0x017F);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 365u);
}

TEST_F(DemoGuildGameTest, AMemberLeavesWithItsOwnIdsAndEveryoneHearsIt) {
    const uint32_t guildId = MakeGuild();
    // Ids that are not its own, or another guild's id, change nothing.
    for (const DemoBytes& wrong :
         {Departure(0x0159, guildId, kDemoAlderAccount, kDemoAlderCharacter, "bye"),
          Departure(0x0159, guildId, kDemoCorwinAccount, kDemoAlderCharacter, "bye"),
          Departure(0x0159, guildId + 1, kDemoCorwinAccount, kDemoCorwinCharacter, "bye")}) {
        // The account, the character and the guild must all fit the sender. The second case has
        // the right account with Alder's character, the third is wrong in the guild id alone.
        EXPECT_TRUE(DemoPacketIds(Answers(m_corwin, wrong)).empty());
    }
    EXPECT_EQ(m_guilds.MembersOf(kDemoAlderAccount).size(), 2u);
    // The master does not leave a guild it is not alone in.
    EXPECT_TRUE(DemoPacketIds(
                    Answers(m_alder, Departure(0x0159, guildId, kDemoAlderAccount, kDemoAlderCharacter, "bye")))
                    .empty());

    const auto left = std::make_pair(std::string("Corwin"), std::string("off to sea"));
    const std::vector<DemoBytes> toCorwin =
        Answers(m_corwin, Departure(0x0159, guildId, kDemoCorwinAccount, kDemoCorwinCharacter, "off to sea"));
    // The one who leaves gets the same notice as those who stay.
    EXPECT_EQ(Departures(toCorwin, 0x015A), (std::vector{left}));
    const std::vector<DemoBytes> toAlder = Pending(m_alder);
    EXPECT_EQ(Departures(toAlder, 0x015A), (std::vector{left}));
    // The remaining member also gets fresh information with the count back at 1.
    EXPECT_EQ(DemoPacketU32(DemoPacketsWith(toAlder, 0x0150).at(0), 10), 1u);
    EXPECT_EQ(m_guilds.GuildIdOf(kDemoCorwinAccount), 0u);
    // Guild chat no longer reaches Corwin.
    Answers(m_alder, GuildChat("Alder : anyone?"));
    EXPECT_TRUE(ChatLines(Pending(m_corwin)).empty());

    // The master alone leaves: the guild ends and its name is free again.
    Answers(m_alder, Departure(0x0159, guildId, kDemoAlderAccount, kDemoAlderCharacter, ""));
    EXPECT_EQ(m_guilds.GuildIdOf(kDemoAlderAccount), 0u);
    // The result is the first packet of a founding, so the first answer is enough to see that the
    // name was given out again.
    EXPECT_EQ(Answers(m_corwin, FoundGuild(kDemoCorwinAccount, "Oakhold")).at(0),
              (DemoBytes{0x67, 0x01, Game::kGuildMade}));
}

TEST_F(DemoGuildGameTest, TheMasterExpelsAMemberAndTheExpelledListKeepsTheReason) {
    const uint32_t guildId = MakeGuild();
    // Corwin is not the master; ids of nobody in the guild expel nobody.
    Answers(m_corwin, Departure(0x015B, guildId, kDemoAlderAccount, kDemoAlderCharacter, "no"));
    Answers(m_alder, Departure(0x015B, guildId, kDemoCorwinAccount, kDemoAlderCharacter, "no"));
    Answers(m_alder, Departure(0x015B, guildId, kDemoAlderAccount, kDemoAlderCharacter, "no"));
    EXPECT_TRUE(DemoPacketsWith(Pending(m_corwin), 0x0839).empty());
    EXPECT_EQ(m_guilds.MembersOf(kDemoAlderAccount).size(), 2u);

    const auto expelled = std::make_pair(std::string("Corwin"), std::string("too loud"));
    const std::vector<DemoBytes> toAlder =
        Answers(m_alder, Departure(0x015B, guildId, kDemoCorwinAccount, kDemoCorwinCharacter, "too loud"));
    EXPECT_EQ(Departures(toAlder, 0x0839), (std::vector{expelled}));
    // The expelled player is told too, although it is no longer a member.
    EXPECT_EQ(Departures(Pending(m_corwin), 0x0839), (std::vector{expelled}));
    EXPECT_EQ(m_guilds.MembersOf(kDemoAlderAccount), (std::vector<uint32_t>{kDemoAlderAccount}));

    // Kind 4 asks for the expelled. One entry is 24 bytes of name and 40 of reason behind the
    // four-byte header: 68 bytes, the name at 4 and the reason at 28.
    const DemoBytes list = DemoPacketsWith(Answers(m_alder, AskInformation(4)), 0x0163).at(0);
    ASSERT_EQ(list.size(), 4u + 64);
    EXPECT_EQ(DemoPacketU16(list, 2), list.size());
    EXPECT_EQ(DemoPacketText(list, 4, 24), "Corwin");
    EXPECT_EQ(DemoPacketText(list, 28, 40), "too loud");
}

TEST_F(DemoGuildGameTest, InformationRequestsAreAnsweredByKindAndRightsByPosition) {
    MakeGuild();
    struct Case {
        uint32_t kind;
        // Compared as a whole, in order. An empty list means that the kind gets no answer, as with
        // 5.
        std::vector<uint16_t> answers;
    };
    const Case cases[] = {
        {0, {0x0150, 0x014C}}, {1, {0x0166, 0x0AA5}}, {2, {0x0166, 0x0160}},
        {3, {0x0162}},         {4, {0x0163}},         {5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Corwin asks, which shows that these requests need no master's rights.
        EXPECT_EQ(DemoPacketIds(Answers(m_corwin, AskInformation(c.kind))), c.answers);
    }
    // No allies, no skills and no skill points.
    EXPECT_EQ(DemoPacketsWith(Answers(m_alder, AskInformation(0)), 0x014C).at(0), (DemoBytes{0x4C, 0x01, 4, 0}));
    // A length of 6: the header and two bytes of skill points, with no entry behind them.
    EXPECT_EQ(DemoPacketsWith(Answers(m_alder, AskInformation(3)), 0x0162).at(0),
              (DemoBytes{0x62, 0x01, 6, 0, 0, 0}));

    const DemoBytes askRights = {0x4D, 0x01};
    // The rights are a four-byte number behind the id, low byte first. The request names nobody,
    // so the answer follows from the sender's position.
    EXPECT_EQ(DemoPacketsWith(Answers(m_alder, askRights), 0x014E),
              (std::vector<DemoBytes>{{0x4E, 0x01, Game::kMasterTabRights, 0, 0, 0}}));
    EXPECT_EQ(DemoPacketsWith(Answers(m_corwin, askRights), 0x014E),
              (std::vector<DemoBytes>{{0x4E, 0x01, Game::kMemberTabRights, 0, 0, 0}}));
}

TEST_F(DemoGuildGameTest, RequestsOutsideAGuildAreNotAnswered) {
    // No guild has been founded in this test, so the id 1 in the two departures belongs to none.
    for (const DemoBytes& request : {AskInformation(0), DemoBytes{0x4D, 0x01}, GuildChat("Corwin : hi"),
                                     Departure(0x0159, 1, kDemoCorwinAccount, kDemoCorwinCharacter, ""),
                                     Departure(0x015B, 1, kDemoAlderAccount, kDemoAlderCharacter, "")}) {
        // The trace prints the id in decimal: 0x014F appears as 335.
        SCOPED_TRACE(DemoPacketU16(request, 0));
        EXPECT_TRUE(DemoPacketIds(Answers(m_corwin, request)).empty());
    }
}

// The server frames each request by its length before a game sees it; a
// game handed a shorter one logs and drops it.
TEST_F(DemoGuildGameTest, ARequestShorterThanItsLayoutIsLoggedAndDropped) {
    // With a guild in place, the check at the end can show that the cut requests to leave and to
    // expel took nobody out.
    MakeGuild();
    struct Case {
        DemoBytes request;
        const char* id;
    };
    const Case cases[] = {
        {FoundGuild(kDemoCorwinAccount, "Elm"), "0x0165"},
        {InviteByName("Corwin"), "0x0916"},
        {AnswerInvite(1, true), "0x016B"},
        {GuildChat("Alder : hi"), "0x017E"},
        {Departure(0x0159, 1, kDemoAlderAccount, kDemoAlderCharacter, ""), "0x0159"},
        {Departure(0x015B, 1, kDemoCorwinAccount, kDemoCorwinCharacter, ""), "0x015B"},
        {AskInformation(1), "0x014F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Three bytes keep the id readable, which the log line needs, and are too few for any of
        // these layouts; the shortest, AskInformation, has six.
        const DemoBytes cut(c.request.begin(), c.request.begin() + 3);
        m_log.clear();
        std::vector<DemoBytes> replies;
        // The request goes straight to the game, because the server would not pass on a cut one.
        // Replies are collected here instead of being sent to a client.
        m_guilds.OnRequest(kDemoAlderAccount, cut, [&replies](const DemoBytes& packet) { replies.push_back(packet); });
        EXPECT_TRUE(replies.empty());
        ASSERT_EQ(m_log.size(), 1u);
        // The log names the request, the sender and the size received.
        EXPECT_NE(m_log[0].find(std::string("guild request ") + c.id + " from Alder dropped: 3 bytes"),
                  std::string::npos)
            << m_log[0];
    }
    EXPECT_EQ(m_guilds.MembersOf(kDemoAlderAccount).size(), 2u);
    EXPECT_TRUE(DemoPacketIds(Pending(m_alder)).empty());
    EXPECT_TRUE(DemoPacketIds(Pending(m_corwin)).empty());
}

TEST_F(DemoGuildGameTest, AMemberWhoLeavesTheMapShowsOfflineAndGetsTheGuildBackOnReturn) {
    MakeGuild();
    // A tick that finds nobody's state changed announces nothing.
    m_guilds.Tick();
    EXPECT_TRUE(DemoPacketsWith(Pending(m_alder), 0x016D).empty());
    // Corwin was last seen at this tick.
    const uint32_t corwinLastSeen = kGuildStartTime + 60;
    // The order fixes the expected time. This tick, at 60 s, is the last to find Corwin online;
    // the clock then moves on before the connection drops, so the next tick, at 660 s, finds it
    // gone. Last seen must stay at 60 s.
    m_unixTime = corwinLastSeen;
    m_guilds.Tick();
    m_unixTime = corwinLastSeen + 600;
    m_corwin.ConnectTo(m_server.CharacterPort());  // drops the map connection
    // The server notices the closed connection while polling. The limit of 50 turns a player who
    // never goes away into a failed check instead of an endless loop.
    for (int poll = 0; poll < 50 && m_server.FindMapPlayer(kDemoCorwinAccount); ++poll) m_server.Poll();
    ASSERT_FALSE(m_server.FindMapPlayer(kDemoCorwinAccount));
    // Going offline is found by the tick, which compares who is on the map now with what it knew
    // before.
    m_guilds.Tick();
    // Account id, character id, online 0.
    DemoBytes wentOffline(14, 0);
    PutU16(wentOffline, 0, 0x016D);
    PutU32(wentOffline, 2, kDemoCorwinAccount);
    PutU32(wentOffline, 6, kDemoCorwinCharacter);
    EXPECT_EQ(DemoPacketsWith(Pending(m_alder), 0x016D), (std::vector<DemoBytes>{wentOffline}));
    // Still a member, shown offline in the list and last seen when it was
    // last online; Alder, online, is seen now.
    m_unixTime = corwinLastSeen + 3600;
    const DemoBytes list = DemoPacketsWith(Answers(m_alder, AskInformation(1)), 0x0AA5).at(0);
    MemberRecord online = kAlderMaster;
    // The list is made at 4260 s after the start, and an online member's last-seen time is that
    // very moment. Corwin's entry keeps its place and position and differs in the online flag and
    // the time.
    online.lastSeen = m_unixTime;
    MemberRecord offline = kCorwinMember;
    offline.online = 0;
    offline.lastSeen = corwinLastSeen;
    EXPECT_EQ(MemberRecords(list), (std::vector<MemberRecord>{online, offline}));

    // A second client, since m_corwin has turned to the character port. It logs in with the same
    // account, by which the guild knows its member.
    testkit::LoginTestClient again{[this] { m_server.Poll(); }, 3000};
    std::string error;
    ASSERT_TRUE(again.EnterMap(m_server.AccountPort(), demo_server::kGuestAccountName, demo_server::kGuestPassword,
                               0, error))
        << error;
    again.SendMapLoaded();
    std::vector<uint16_t> guildIds;
    for (uint16_t id : DemoPacketIds(Pending(again))) {
        // Entering a map may bring other packets too, so they are filtered out. What is left must
        // be the guild's packets in their usual order, without repeats.
        if (std::find(kWholeGuild.begin(), kWholeGuild.end(), id) != kWholeGuild.end()) guildIds.push_back(id);
    }
    EXPECT_EQ(guildIds, kWholeGuild);
    // As with going offline, Alder hears of the return from the tick. The online value is at 10,
    // behind the two ids.
    m_guilds.Tick();
    const std::vector<DemoBytes> back = DemoPacketsWith(Pending(m_alder), 0x016D);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(DemoPacketU32(back[0], 10), 1u);
}

}  // namespace
