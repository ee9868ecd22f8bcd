// Parties between Alder and Corwin over real loopback sockets: founding,
// inviting and the answers, the lists each side gets, party chat, the
// members' HP and cells, leaving, expelling and the rules; refused requests
// change no party.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "DemoTwoPlayers.h"
#include "mode/packets/GameRequestPackets.h"
#include "sample_data/SampleWorld.h"
#include "server/DemoPartyGame.h"

namespace {

namespace req = gamerequest;
using Game = demo_server::DemoPartyGame;

// Alder starts on the spawn cell, Corwin 4 cells right of and above it.
constexpr int32_t kPartyAlderX = sample_world::kSpawnCellX;
constexpr int32_t kPartyAlderY = sample_world::kSpawnCellY;
constexpr int32_t kPartyCorwinX = sample_world::kSpawnCellX + 4;
// Above means a smaller y, so 4 cells up is y - 4.
constexpr int32_t kPartyCorwinY = sample_world::kSpawnCellY - 4;
// A new sheet's HP and most HP (DemoPlayerGame's starting sheet).
constexpr uint32_t kPartyStartHp = 300;
// The two HP values differ, so a packet with HP and most HP swapped would fail the test.
constexpr uint32_t kPartyStartMaxHp = 420;

// The packet is 28 bytes: id 0x01E8 with the low byte first, a 24-byte name field and the two rule
// bytes. The zero fill pads the name. A name must fit the 24 bytes, since a longer one would run
// into the rules at 26 and 27.
DemoBytes FoundParty(const std::string& name, uint8_t pickup = 0, uint8_t distribution = 0) {
    DemoBytes packet(28, 0);
    packet[0] = 0xE8;
    packet[1] = 0x01;
    for (size_t at = 0; at < name.size(); ++at) packet[2 + at] = static_cast<uint8_t>(name[at]);
    packet[26] = pickup;
    packet[27] = distribution;
    return packet;
}
// The builder's result is dereferenced at once, so the tests must pass names it can build.
DemoBytes Invite(const std::string& name) { return *req::BuildName(req::kPartyInvite, name); }
DemoBytes AnswerInvite(uint32_t partyId, bool yes) { return req::BuildU32Byte(req::kPartyAnswer, partyId, yes ? 1 : 0); }
DemoBytes Leave() { return req::BuildIdOnly(req::kLeaveParty); }
// Account id and name travel together, which lets a test send a pair that does not match.
DemoBytes Expel(uint32_t accountId, const std::string& name) { return *req::BuildExpelPartyMember(accountId, name); }
// The line includes the speaker's own "Name : " in front; the server compares that name with the
// sender.
DemoBytes PartyChat(const std::string& line) { return *req::BuildPartyChat(line); }
// Experience is a 32-bit field, written as its low byte and three zeros; the pickup and
// distribution rules take one byte each, for 8 bytes in all.
DemoBytes Rules(uint8_t experience, uint8_t pickup, uint8_t distribution) {
    return {0xD7, 0x07, experience, 0, 0, 0, pickup, distribution};
}

// One 54-byte entry of the party list.
struct ListEntry {
    uint32_t accountId;
    uint32_t characterId;
    std::string name;
    std::string mapName;
    uint8_t role;
    uint8_t offline;
    uint16_t job;
    uint16_t level;

    // Compares every field, so one EXPECT_EQ on a vector of entries checks the contents and the
    // order of the whole list.
    bool operator==(const ListEntry&) const = default;
};

// The entries follow a 28-byte head of id, length and the 24-byte party name. A list of two is 28
// + 2 * 54 = 136 bytes and is read at 28 and 82; the loop bound leaves out a tail shorter than one
// entry.
std::vector<ListEntry> ListEntries(const DemoBytes& list) {
    std::vector<ListEntry> entries;
    for (size_t at = 28; at + 54 <= list.size(); at += 54) {
        entries.push_back({DemoPacketU32(list, at), DemoPacketU32(list, at + 4), DemoPacketText(list, at + 8, 24),
                           DemoPacketText(list, at + 32, 16), list[at + 48], list[at + 49],
                           DemoPacketU16(list, at + 50), DemoPacketU16(list, at + 52)});
    }
    return entries;
}

// Role 0 marks the leader and offline 0 someone on the map, so these entries fit only while Alder
// leads and is online.
const ListEntry kAlderLeads = {kDemoAlderAccount, kDemoAlderCharacter, "Alder", "sample.gat", 0, 0,
                               static_cast<uint16_t>(sample_world::kDemoCharacters[0].job), kDemoLevel};
// The same fields for Corwin as an ordinary member: role 1, online, with the guest character's
// job.
const ListEntry kCorwinMember = {kDemoCorwinAccount, kDemoCorwinCharacter, "Corwin", "sample.gat", 1, 0,
                                 static_cast<uint16_t>(sample_world::kGuestCharacter.job), kDemoLevel};

class DemoPartyGameTest : public DemoTwoPlayers {
protected:
    void SetUp() override {
        // Added before the players enter, so that the party game is in place when they reach the
        // map.
        m_server.AddMapGame(&m_parties);
        EnterBoth();
    }

    // Alder founds "Meadow" and invites Corwin, who gets the invitation;
    // its party id.
    uint32_t AlderInvitesCorwin() {
        Answers(m_alder, FoundParty("Meadow"));
        Answers(m_alder, Invite("Corwin"));
        // Pending is read after Alder's request was answered; the filter passes over whatever else
        // Corwin received.
        const std::vector<DemoBytes> invitations = DemoPacketsWith(Pending(m_corwin), 0x02C6);
        EXPECT_EQ(invitations.size(), 1u);
        // The EXPECT above does not stop the function, so an empty result must be caught before it
        // is indexed.
        return invitations.empty() ? 0 : DemoPacketU32(invitations[0], 2);
    }

    // Alder's party "Meadow" with Corwin in it; what each got is dropped.
    void MakeParty() {
        // The argument is evaluated first: the party is founded and the invitation delivered
        // before Corwin's yes is sent.
        Answers(m_corwin, AnswerInvite(AlderInvitesCorwin(), true));
        // Alder's invite result and the newcomer packet are dropped, so each test starts with
        // nothing about the joining still waiting.
        Pending(m_alder);
        // The leader comes first and members follow in the order they joined. A failed ASSERT
        // leaves only this helper; the calling test still goes on.
        ASSERT_EQ(m_parties.MembersOf(kDemoAlderAccount),
                  (std::vector<uint32_t>{kDemoAlderAccount, kDemoCorwinAccount}));
    }

    // The one 0x02C5 of `packets`: the invited name and the result.
    static std::pair<std::string, uint32_t> InviteResult(const std::vector<DemoBytes>& packets) {
        const std::vector<DemoBytes> results = DemoPacketsWith(packets, 0x02C5);
        EXPECT_EQ(results.size(), 1u);
        // The fallback has an empty name, which matches none of the callers' expected pairs, so a
        // missing answer fails the comparison instead of reading an empty vector.
        if (results.empty()) return {"", 0xEEEE};
        // Id, 24-byte name and 32-bit result: 2 + 24 + 4.
        EXPECT_EQ(results[0].size(), 30u);
        return {DemoPacketText(results[0], 2, 24), DemoPacketU32(results[0], 26)};
    }

    // The 0x0105 packets of `packets` as (account id, name, result).
    static std::vector<std::tuple<uint32_t, std::string, uint8_t>> Gone(const std::vector<DemoBytes>& packets) {
        std::vector<std::tuple<uint32_t, std::string, uint8_t>> gone;
        for (const DemoBytes& packet : DemoPacketsWith(packets, 0x0105)) {
            // Id, account, 24-byte name and a result byte: 2 + 4 + 24 + 1. Several leavings would
            // be returned in the order they arrived.
            EXPECT_EQ(packet.size(), 31u);
            gone.emplace_back(DemoPacketU32(packet, 2), DemoPacketText(packet, 6, 24), packet[30]);
        }
        return gone;
    }

    // Shares the base fixture's server and players, so HP changed through m_players is what the
    // party game reads.
    Game m_parties{m_server, m_players, Logger()};
};

TEST_F(DemoPartyGameTest, FoundInviteAcceptChatAndLeave) {
    // Founding: the result, then the list with Alder alone, as its leader.
    const std::vector<DemoBytes> founded = Answers(m_alder, FoundParty("Meadow", 1, 0));
    // Comparing the ids as a vector also fixes the order: the result must come before the list.
    EXPECT_EQ(DemoPacketIds(founded), (std::vector<uint16_t>{0x00FA, 0x0AE5}));
    EXPECT_EQ(DemoPacketsWith(founded, 0x00FA).at(0), (DemoBytes{0xFA, 0x00, Game::kPartyMade}));
    // at(0) throws when the packet is missing, which gtest reports as a failure of this test.
    const DemoBytes soloList = DemoPacketsWith(founded, 0x0AE5).at(0);
    // The length field counts the whole packet: 82 bytes for one member.
    EXPECT_EQ(DemoPacketU16(soloList, 2), 28u + 54u);
    EXPECT_EQ(DemoPacketText(soloList, 4, 24), "Meadow");
    EXPECT_EQ(ListEntries(soloList), (std::vector<ListEntry>{kAlderLeads}));

    // The invitation reaches Corwin with the party's id and name; Alder
    // hears nothing until the answer.
    EXPECT_TRUE(DemoPacketsWith(Answers(m_alder, Invite("Corwin")), 0x02C5).empty());
    const std::vector<DemoBytes> invitations = DemoPacketsWith(Pending(m_corwin), 0x02C6);
    ASSERT_EQ(invitations.size(), 1u);
    // Id, 32-bit party id and 24-byte name. The length is asserted because the party id read from
    // here is needed to answer.
    ASSERT_EQ(invitations[0].size(), 30u);
    EXPECT_EQ(DemoPacketText(invitations[0], 6, 24), "Meadow");

    // Corwin accepts: the whole list and the rules; Alder the answer and
    // the newcomer.
    const std::vector<DemoBytes> joined = Answers(m_corwin, AnswerInvite(DemoPacketU32(invitations[0], 2), true));
    const std::vector<DemoBytes> lists = DemoPacketsWith(joined, 0x0AE5);
    ASSERT_EQ(lists.size(), 1u);
    // Corwin's list includes Corwin himself, after the leader.
    EXPECT_EQ(ListEntries(lists[0]), (std::vector<ListEntry>{kAlderLeads, kCorwinMember}));
    // Experience 0 in the 32-bit field, then pickup 1 and distribution 0 as Alder founded the
    // party.
    EXPECT_EQ(DemoPacketsWith(joined, 0x07D8).at(0), (DemoBytes{0xD8, 0x07, 0, 0, 0, 0, 1, 0}));
    const std::vector<DemoBytes> toAlder = Pending(m_alder);
    EXPECT_EQ(InviteResult(toAlder), std::make_pair(std::string("Corwin"), Game::kInviteAccepted));
    // Alder already has a list, so he gets one packet about the new member instead of a second
    // list.
    const std::vector<DemoBytes> newcomer = DemoPacketsWith(toAlder, 0x0AE4);
    ASSERT_EQ(newcomer.size(), 1u);
    // Party name at 23, member name at 47 and map name at 71 are followed by the two rule bytes at
    // 87 and 88, which end the packet at 89.
    ASSERT_EQ(newcomer[0].size(), 89u);
    EXPECT_EQ(DemoPacketU32(newcomer[0], 2), kDemoCorwinAccount);
    EXPECT_EQ(DemoPacketU32(newcomer[0], 6), kDemoCorwinCharacter);
    EXPECT_EQ(DemoPacketU32(newcomer[0], 10), 1u);  // a member, not the leader
    EXPECT_EQ(newcomer[0][22], 0);                  // online
    EXPECT_EQ(DemoPacketText(newcomer[0], 23, 24), "Meadow");
    EXPECT_EQ(DemoPacketText(newcomer[0], 47, 24), "Corwin");
    EXPECT_EQ(DemoPacketText(newcomer[0], 71, 16), "sample.gat");
    EXPECT_EQ(newcomer[0][87], 1);  // the pickup rule Alder founded with
    EXPECT_EQ(newcomer[0][88], 0);

    // Party chat reaches both, with the speaker's account id.
    const std::vector<DemoBytes> toSpeaker = Answers(m_alder, PartyChat("Alder : hello party"));
    // Alder's line was already sent and answered when this list is built, so Corwin's copy is
    // waiting for Pending. Both receivers then go through the same checks.
    for (const std::vector<DemoBytes>& got : {toSpeaker, Pending(m_corwin)}) {
        const std::vector<DemoBytes> lines = DemoPacketsWith(got, 0x0109);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(DemoPacketU16(lines[0], 2), lines[0].size());
        EXPECT_EQ(DemoPacketU32(lines[0], 4), kDemoAlderAccount);
        // The text starts after 8 bytes of id, length and account id and runs to the packet's end,
        // including the closing zero checked below. These 19 characters need at least 8 + 19 + 1 =
        // 28 bytes.
        EXPECT_EQ(DemoPacketText(lines[0], 8, lines[0].size() - 8), "Alder : hello party");
        EXPECT_EQ(lines[0].back(), 0);
    }

    // Corwin leaves: both hear it; Alder's party goes on alone.
    const auto left = std::make_tuple(kDemoCorwinAccount, std::string("Corwin"), Game::kMemberLeft);
    // The leaver gets the same packet as those who stay. The braces deduce a vector holding this
    // one tuple, so a second packet would fail too.
    EXPECT_EQ(Gone(Answers(m_corwin, Leave())), (std::vector{left}));
    EXPECT_EQ(Gone(Pending(m_alder)), (std::vector{left}));
    // An account without a party has an empty member list; the other tests use this as their sign
    // that nobody joined.
    EXPECT_TRUE(m_parties.MembersOf(kDemoCorwinAccount).empty());
    EXPECT_EQ(m_parties.MembersOf(kDemoAlderAccount), (std::vector<uint32_t>{kDemoAlderAccount}));
    EXPECT_EQ(m_parties.PartyNameOf(kDemoAlderAccount), "Meadow");
}

TEST_F(DemoPartyGameTest, InvitationsThatCannotBeMadeAreAnsweredAtOnce) {
    // The two flags say who founds a party before Alder invites `name`. `what` is the label shown
    // when a case fails.
    struct Case {
        const char* what;
        bool alderFounds;
        bool corwinFounds;
        const char* name;
        uint32_t result;
    };
    // The third case shows that names are matched with their case. In the fourth, Alder finds
    // himself, a member of his own party, so the answer is that the invitee has a party and not
    // that he is missing.
    const Case cases[] = {
        {"no party to invite to", false, false, "Corwin", Game::kInviterNotLeader},
        {"an unknown name", true, false, "Nobody", Game::kInviteeNotHere},
        {"a name of another case", true, false, "corwin", Game::kInviteeNotHere},
        {"oneself", true, false, "Alder", Game::kInviteeInParty},
        {"someone already in a party", true, true, "Corwin", Game::kInviteeInParty},
    };
    uint32_t round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case founds fresh parties of names not used before.
        const std::string suffix = std::to_string(++round);
        // The suffix is the case number, so the second case founds "Alder's 2". No case then
        // depends on an earlier name having become free.
        if (c.alderFounds) Answers(m_alder, FoundParty("Alder's " + suffix));
        if (c.corwinFounds) Answers(m_corwin, FoundParty("Corwin's " + suffix));
        // The answer repeats the name as it was asked for, even when no player has it.
        EXPECT_EQ(InviteResult(Answers(m_alder, Invite(c.name))), std::make_pair(std::string(c.name), c.result));
        // A refused invitation must not show up on the invitee's side.
        EXPECT_TRUE(DemoPacketsWith(Pending(m_corwin), 0x02C6).empty());
        // Each party has one member here, so leaving ends it and the next case starts with both
        // players free.
        if (c.alderFounds) Answers(m_alder, Leave());
        if (c.corwinFounds) Answers(m_corwin, Leave());
        // What the leaving sent is dropped, so the next round's check of Corwin's packets sees its
        // own round only.
        Pending(m_alder);
        Pending(m_corwin);
        EXPECT_TRUE(m_parties.MembersOf(kDemoAlderAccount).empty());
        EXPECT_TRUE(m_parties.MembersOf(kDemoCorwinAccount).empty());
    }
}

TEST_F(DemoPartyGameTest, OnlyTheLeaderInvites) {
    MakeParty();
    // Two things are wrong with this request: Corwin does not lead, and Alder already has a party.
    // The answer names the first, so the inviter is judged before the invitee.
    EXPECT_EQ(InviteResult(Answers(m_corwin, Invite("Alder"))),
              std::make_pair(std::string("Alder"), Game::kInviterNotLeader));
}

TEST_F(DemoPartyGameTest, ARefusalTellsTheInviterAndJoinsNothing) {
    // Kept for the late answer further down, which has to name the same party.
    const uint32_t partyId = AlderInvitesCorwin();
    const std::vector<DemoBytes> toCorwin = Answers(m_corwin, AnswerInvite(partyId, false));
    EXPECT_TRUE(DemoPacketsWith(toCorwin, 0x0AE5).empty());
    // Alder learns of the refusal with Corwin's name, though he got no answer when he sent the
    // invitation.
    EXPECT_EQ(InviteResult(Pending(m_alder)), std::make_pair(std::string("Corwin"), Game::kInviteRefused));
    EXPECT_TRUE(m_parties.MembersOf(kDemoCorwinAccount).empty());
    // The invitation is used up: a late yes joins nothing.
    Answers(m_corwin, AnswerInvite(partyId, true));
    EXPECT_TRUE(m_parties.MembersOf(kDemoCorwinAccount).empty());
    // The joining would have reached Alder as a newcomer packet, so its absence confirms the
    // member check above.
    EXPECT_TRUE(DemoPacketsWith(Pending(m_alder), 0x0AE4).empty());
}

TEST_F(DemoPartyGameTest, AnAnswerForAnotherPartyIdJoinsNothing) {
    const uint32_t partyId = AlderInvitesCorwin();
    // One more than the id Corwin was given. The mismatch must neither add him nor use the real
    // invitation up, or the second answer would fail.
    Answers(m_corwin, AnswerInvite(partyId + 1, true));
    EXPECT_TRUE(m_parties.MembersOf(kDemoCorwinAccount).empty());
    // The right invitation still stands.
    Answers(m_corwin, AnswerInvite(partyId, true));
    // Asking for Corwin's leader proves both that he joined and that it was Alder's party.
    EXPECT_EQ(m_parties.LeaderOf(kDemoCorwinAccount), kDemoAlderAccount);
}

TEST_F(DemoPartyGameTest, FoundingIsRefusedInAPartyAndForATakenName) {
    Answers(m_alder, FoundParty("Meadow"));
    // Byte 2 of 0x00FA is the result. The name is unused, so Alder's membership is the reason for
    // the refusal.
    EXPECT_EQ(DemoPacketsWith(Answers(m_alder, FoundParty("Second")), 0x00FA).at(0)[2], Game::kAlreadyInParty);
    const std::vector<DemoBytes> taken = Answers(m_corwin, FoundParty("Meadow"));
    // The refusal comes alone; a list after it would mean that a party was made.
    EXPECT_EQ(DemoPacketIds(taken), (std::vector<uint16_t>{0x00FA}));
    EXPECT_EQ(taken[0][2], Game::kPartyNameTaken);
    // An empty name gets the same result as a taken one.
    EXPECT_EQ(DemoPacketsWith(Answers(m_corwin, FoundParty("")), 0x00FA).at(0)[2], Game::kPartyNameTaken);
    // After both refusals Corwin has no party, and Alder's still has its first name.
    EXPECT_TRUE(m_parties.MembersOf(kDemoCorwinAccount).empty());
    EXPECT_EQ(m_parties.PartyNameOf(kDemoAlderAccount), "Meadow");
}

TEST_F(DemoPartyGameTest, TheLeaderExpelsAMemberAndNobodyElseDoes) {
    MakeParty();
    // Corwin is no leader: nothing happens.
    Answers(m_corwin, Expel(kDemoAlderAccount, "Alder"));
    EXPECT_TRUE(Gone(Pending(m_alder)).empty());
    // An account and name that do not go together expel nobody.
    Answers(m_alder, Expel(kDemoAlderAccount, "Corwin"));
    // The sender is the leader this time, so the mismatched pair is the one thing that can stop
    // the request. Neither the account's owner nor the named member goes.
    EXPECT_TRUE(Gone(Pending(m_corwin)).empty());
    EXPECT_EQ(m_parties.MembersOf(kDemoAlderAccount).size(), 2u);

    const auto expelled = std::make_tuple(kDemoCorwinAccount, std::string("Corwin"), Game::kMemberExpelled);
    // The packet is the one used for leaving, with another result byte. Both the leader and the
    // expelled member must get it, so the latter is told before he is out of reach of the party.
    EXPECT_EQ(Gone(Answers(m_alder, Expel(kDemoCorwinAccount, "Corwin"))), (std::vector{expelled}));
    EXPECT_EQ(Gone(Pending(m_corwin)), (std::vector{expelled}));
    EXPECT_TRUE(m_parties.MembersOf(kDemoCorwinAccount).empty());
}

TEST_F(DemoPartyGameTest, WhenTheLeaderLeavesTheNextMemberLeadsAndTheLastOneEndsIt) {
    MakeParty();
    Answers(m_alder, Leave());
    // Read once and kept, because the leaving and the change of leader arrive together and both
    // are checked.
    const std::vector<DemoBytes> toCorwin = Pending(m_corwin);
    EXPECT_EQ(Gone(toCorwin),
              (std::vector{std::make_tuple(kDemoAlderAccount, std::string("Alder"), Game::kMemberLeft)}));
    const std::vector<DemoBytes> changes = DemoPacketsWith(toCorwin, 0x07FC);
    ASSERT_EQ(changes.size(), 1u);
    // The old leader's account comes first, then the new one's.
    EXPECT_EQ(DemoPacketU32(changes[0], 2), kDemoAlderAccount);
    EXPECT_EQ(DemoPacketU32(changes[0], 6), kDemoCorwinAccount);
    EXPECT_EQ(m_parties.LeaderOf(kDemoCorwinAccount), kDemoCorwinAccount);

    // Corwin is alone by now, so his leaving ends the party.
    Answers(m_corwin, Leave());
    EXPECT_TRUE(m_parties.MembersOf(kDemoCorwinAccount).empty());
    // The name is free again.
    EXPECT_EQ(DemoPacketsWith(Answers(m_alder, FoundParty("Meadow")), 0x00FA).at(0)[2], Game::kPartyMade);
}

TEST_F(DemoPartyGameTest, RulesComeFromTheLeaderAndReachEveryMember) {
    MakeParty();
    // The 32-bit experience rule is 1 with its low byte first, followed by pickup 1 and
    // distribution 1. All three differ from the zeros the other requests below ask for.
    const DemoBytes shared = {0xD8, 0x07, 1, 0, 0, 0, 1, 1};
    // The leader gets the new rules back as well as the member does.
    EXPECT_EQ(DemoPacketsWith(Answers(m_alder, Rules(1, 1, 1)), 0x07D8), (std::vector<DemoBytes>{shared}));
    EXPECT_EQ(DemoPacketsWith(Pending(m_corwin), 0x07D8), (std::vector<DemoBytes>{shared}));

    // A member cannot change them; rules that do not exist give the asker
    // the rules as they stand.
    EXPECT_TRUE(DemoPacketsWith(Answers(m_corwin, Rules(0, 0, 0)), 0x07D8).empty());
    // Experience 2 makes the whole request invalid: pickup 0 and distribution 0 are not applied
    // either, and the reply still shows 1, 1, 1.
    EXPECT_EQ(DemoPacketsWith(Answers(m_alder, Rules(2, 0, 0)), 0x07D8), (std::vector<DemoBytes>{shared}));
    // That reply is for the asker alone. Corwin's own refused request is not answered with rules
    // either.
    EXPECT_TRUE(DemoPacketsWith(Pending(m_corwin), 0x07D8).empty());
}

TEST_F(DemoPartyGameTest, PartyChatUnderAnotherNameOrOutsideAPartyGoesNowhere) {
    // The name in front is right, so having no party is the reason this line goes nowhere.
    Answers(m_alder, PartyChat("Alder : alone"));
    EXPECT_TRUE(DemoPacketsWith(Pending(m_alder), 0x0109).empty());
    MakeParty();
    // Another member's name, the right name with nothing after it, and a line with no name. Corwin
    // sends all three from within the party, so each is stopped by its form.
    for (const char* line : {"Alder : I am Alder", "Corwin : ", "hello"}) {
        SCOPED_TRACE(line);
        Answers(m_corwin, PartyChat(line));
        EXPECT_TRUE(DemoPacketsWith(Pending(m_alder), 0x0109).empty());
        EXPECT_TRUE(DemoPacketsWith(Pending(m_corwin), 0x0109).empty());
    }
}

TEST_F(DemoPartyGameTest, MembersHearEachOthersHpAndCellsWhenTheyChange) {
    MakeParty();
    // HP and cells are compared and sent in Tick, not when they change, so the test calls it
    // itself.
    m_parties.Tick();
    const std::vector<DemoBytes> toAlder = Pending(m_alder);
    const std::vector<DemoBytes> corwinHp = DemoPacketsWith(toAlder, 0x080E);
    // One packet, and it is Corwin's: Alder is not told his own HP.
    ASSERT_EQ(corwinHp.size(), 1u);
    // Id, account, HP and most HP: 2 + 4 + 4 + 4.
    ASSERT_EQ(corwinHp[0].size(), 14u);
    EXPECT_EQ(DemoPacketU32(corwinHp[0], 2), kDemoCorwinAccount);
    EXPECT_EQ(DemoPacketU32(corwinHp[0], 6), kPartyStartHp);
    EXPECT_EQ(DemoPacketU32(corwinHp[0], 10), kPartyStartMaxHp);
    const std::vector<DemoBytes> cells = DemoPacketsWith(toAlder, 0x0107);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(DemoPacketU32(cells[0], 2), kDemoCorwinAccount);
    EXPECT_EQ(DemoPacketU16(cells[0], 6), kPartyCorwinX);
    EXPECT_EQ(DemoPacketU16(cells[0], 8), kPartyCorwinY);
    const std::vector<DemoBytes> toCorwin = Pending(m_corwin);
    // Corwin likewise gets one cell packet, with Alder's position in it.
    ASSERT_EQ(DemoPacketsWith(toCorwin, 0x0107).size(), 1u);
    EXPECT_EQ(DemoPacketU16(DemoPacketsWith(toCorwin, 0x0107)[0], 6), kPartyAlderX);
    EXPECT_EQ(DemoPacketU16(DemoPacketsWith(toCorwin, 0x0107)[0], 8), kPartyAlderY);

    // Nothing changed: nothing is told again.
    m_parties.Tick();
    EXPECT_TRUE(DemoPacketsWith(Pending(m_alder), 0x080E).empty());

    // Corwin is hurt and walks: Alder hears both, Corwin neither of itself.
    m_players.Damage(kDemoCorwinAccount, 30, [](const DemoBytes&) {});
    // Two cells to the right, so y stays the same and x alone shows the move.
    m_corwin.Walk(kPartyCorwinX + 2, kPartyCorwinY);
    // Drops what the damage and the walk themselves sent to Corwin, so that toWalker holds what
    // the next Tick gave him.
    Pending(m_corwin);
    m_parties.Tick();
    const std::vector<DemoBytes> news = Pending(m_alder);
    const std::vector<DemoBytes> hp = DemoPacketsWith(news, 0x080E);
    ASSERT_EQ(hp.size(), 1u);
    // 300 - 30 = 270, the HP after the damage and not the loss.
    EXPECT_EQ(DemoPacketU32(hp[0], 6), kPartyStartHp - 30);
    const std::vector<DemoBytes> moved = DemoPacketsWith(news, 0x0107);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(DemoPacketU16(moved[0], 6), kPartyCorwinX + 2);
    const std::vector<DemoBytes> toWalker = Pending(m_corwin);
    EXPECT_TRUE(DemoPacketsWith(toWalker, 0x080E).empty());
    EXPECT_TRUE(DemoPacketsWith(toWalker, 0x0107).empty());
}

TEST_F(DemoPartyGameTest, AMemberWhoLeavesTheMapShowsOfflineAndGetsThePartyBackOnReturn) {
    MakeParty();
    // Tells the HP and cells once and has them dropped, so that what Alder gets later comes from
    // Corwin's going.
    m_parties.Tick();
    Pending(m_alder);
    m_corwin.ConnectTo(m_server.CharacterPort());  // drops the map connection
    // The server notices a closed connection while it is polled. The limit of 50 turns a player
    // who stays into a failed ASSERT instead of an endless loop.
    for (int poll = 0; poll < 50 && m_server.FindMapPlayer(kDemoCorwinAccount); ++poll) m_server.Poll();
    ASSERT_FALSE(m_server.FindMapPlayer(kDemoCorwinAccount));
    m_parties.Tick();
    const std::vector<DemoBytes> offline = DemoPacketsWith(Pending(m_alder), 0x0AE4);
    // The offline notice uses the newcomer packet, with byte 22 set to 1 where 0 means online.
    ASSERT_EQ(offline.size(), 1u);
    EXPECT_EQ(DemoPacketU32(offline[0], 2), kDemoCorwinAccount);
    EXPECT_EQ(offline[0][22], 1);
    // Still a member; once back on the map it gets the list again.
    EXPECT_EQ(m_parties.MembersOf(kDemoAlderAccount).size(), 2u);
    // A new client is used because m_corwin is now connected to the character port. The lambda
    // polls the server while this client waits, so that its requests get answered.
    testkit::LoginTestClient again{[this] { m_server.Poll(); }, 3000};
    std::string error;
    ASSERT_TRUE(again.EnterMap(m_server.AccountPort(), demo_server::kGuestAccountName, demo_server::kGuestPassword,
                               0, error))
        << error;
    // The party list is expected once the client has said that its map is loaded.
    again.SendMapLoaded();
    const std::vector<DemoBytes> lists = DemoPacketsWith(Pending(again), 0x0AE5);
    ASSERT_EQ(lists.size(), 1u);
    // The list shows Corwin as online already, with his old place and role.
    EXPECT_EQ(ListEntries(lists[0]), (std::vector<ListEntry>{kAlderLeads, kCorwinMember}));
    // The others hear of the return at the next Tick, as they did of the going.
    m_parties.Tick();
    const std::vector<DemoBytes> back = DemoPacketsWith(Pending(m_alder), 0x0AE4);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0][22], 0);
}

}  // namespace
