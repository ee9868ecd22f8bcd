// Applications from the party board over real loopback sockets: Corwin
// applies to the party of Alder's board entry, Alder is asked and accepts or
// refuses; both hear the outcome; applications and answers that do not fit
// change no party.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "DemoTwoPlayers.h"
#include "sample_data/SampleWorld.h"
#include "server/DemoPartyBoardGame.h"
#include "server/DemoPartyGame.h"

namespace {

using Board = demo_server::DemoPartyBoardGame;

// Drives the party board with two clients: one founds a party, the other applies to its leader,
// and the leader's answer decides whether the party grows. The board service works on the party
// service, so the tests check both the packets the players get and the membership the party
// service reports. An application has to reach the leader before an answer counts, and a fitting
// answer uses it up. Outcomes are decoded into plain records, so a test can compare whole results,
// or expect an empty list where nothing may be sent.
DemoBytes BoardFoundParty(const std::string& name) {
    DemoBytes packet(28, 0);
    packet[0] = 0xE8;
    packet[1] = 0x01;
    // The write is unchecked, so a name must fit in the 26 bytes after the id; the rest of the
    // packet stays zero.
    for (size_t at = 0; at < name.size(); ++at) packet[2 + at] = static_cast<uint8_t>(name[at]);
    return packet;
}

// Ten bytes: the id 0x0AE6, then the owner's character id and account id, both low byte first.
// Account 7777 is 0x1E61 and goes out as 61 1E 00 00.
DemoBytes Apply(uint32_t ownerCharacterId, uint32_t ownerAccountId) {
    return {0xE6,
            0x0A,
            static_cast<uint8_t>(ownerCharacterId),
            static_cast<uint8_t>(ownerCharacterId >> 8),
            static_cast<uint8_t>(ownerCharacterId >> 16),
            static_cast<uint8_t>(ownerCharacterId >> 24),
            static_cast<uint8_t>(ownerAccountId),
            static_cast<uint8_t>(ownerAccountId >> 8),
            static_cast<uint8_t>(ownerAccountId >> 16),
            static_cast<uint8_t>(ownerAccountId >> 24)};
}

// Reuses the layout of an application: changing the low id byte turns 0x0AE6 into 0x0AF8, and one
// byte for yes or no is added. The two ids now name the applicant, not the party's owner.
DemoBytes AnswerApplication(uint32_t characterId, uint32_t accountId, bool accept) {
    DemoBytes packet = Apply(characterId, accountId);
    packet[0] = 0xF8;
    packet.push_back(accept ? 1 : 0);
    return packet;
}

// One 0x0AFA: applicant's name, leader's name, entry id, result.
struct BoardResult {
    std::string applicant;
    std::string leader;
    // The tests expect the leader's account id here.
    uint32_t entryId;
    uint32_t result;

    // Compares the four fields together, which also lets whole vectors of results be compared.
    bool operator==(const BoardResult&) const = default;
};

// Decodes the outcome packets in the order they came and skips other packets, so an empty result
// means no outcome was sent. The size is 2 + 24 + 24 + 4 + 4 = 58; a wrong size is reported but
// does not stop the decoding.
std::vector<BoardResult> BoardResults(const std::vector<DemoBytes>& packets) {
    std::vector<BoardResult> results;
    for (const DemoBytes& packet : DemoPacketsWith(packets, 0x0AFA)) {
        EXPECT_EQ(packet.size(), 58u);
        results.push_back({DemoPacketText(packet, 2, 24), DemoPacketText(packet, 26, 24), DemoPacketU32(packet, 50),
                           DemoPacketU32(packet, 54)});
    }
    return results;
}

class DemoPartyBoardGameTest : public DemoTwoPlayers {
protected:
    void SetUp() override {
        m_server.AddMapGame(&m_parties);
        m_server.AddMapGame(&m_board);
        EnterBoth();
    }

    // Corwin applies to Alder's party "Meadow"; the request Alder gets.
    DemoBytes CorwinApplies() {
        Answers(m_alder, BoardFoundParty("Meadow"));
        // An outcome sent to Corwin at once would mean the application was turned down, so silence
        // is what shows that it now waits for Alder.
        EXPECT_TRUE(BoardResults(Answers(m_corwin, Apply(kDemoAlderCharacter, kDemoAlderAccount))).empty());
        const std::vector<DemoBytes> requests = DemoPacketsWith(Pending(m_alder), 0x0AE7);
        EXPECT_EQ(requests.size(), 1u);
        // With no request there is no first element to return; an empty packet lets the caller's
        // size check fail instead.
        return requests.empty() ? DemoBytes() : requests[0];
    }

    // Must be declared before the board: members are built in declaration order, and the board is
    // handed this object.
    demo_server::DemoPartyGame m_parties{m_server, m_players, Logger()};
    Board m_board{m_server, m_parties, Logger()};
};

TEST_F(DemoPartyBoardGameTest, TheLeaderIsAskedAndAnAcceptedApplicantJoinsTheParty) {
    const DemoBytes request = CorwinApplies();
    // The id, two 4-byte ids, a 24-byte name, then two bytes each for level and job: 2 + 8 + 24 +
    // 4 = 38.
    ASSERT_EQ(request.size(), 38u);
    EXPECT_EQ(DemoPacketU32(request, 2), kDemoCorwinCharacter);
    EXPECT_EQ(DemoPacketU32(request, 6), kDemoCorwinAccount);
    EXPECT_EQ(DemoPacketText(request, 10, 24), "Corwin");
    EXPECT_EQ(DemoPacketU16(request, 34), static_cast<uint16_t>(kDemoLevel));
    EXPECT_EQ(DemoPacketU16(request, 36), static_cast<uint16_t>(sample_world::kGuestCharacter.job));

    const std::vector<DemoBytes> toAlder =
        Answers(m_alder, AnswerApplication(kDemoCorwinCharacter, kDemoCorwinAccount, true));
    const BoardResult joined = {"Corwin", "Alder", kDemoAlderAccount, Board::kJoined};
    EXPECT_EQ(BoardResults(toAlder), std::vector<BoardResult>{joined});
    EXPECT_EQ(DemoPacketsWith(toAlder, 0x0AE4).size(), 1u);
    // Corwin hears the outcome before the party's list.
    const std::vector<uint16_t> toCorwin = DemoPacketIds(Pending(m_corwin));
    const auto result = std::find(toCorwin.begin(), toCorwin.end(), 0x0AFA);
    const auto list = std::find(toCorwin.begin(), toCorwin.end(), 0x0AE5);
    // Both packets must be found before their places are compared: a missing list would sit at the
    // end and pass as "later".
    ASSERT_NE(result, toCorwin.end());
    ASSERT_NE(list, toCorwin.end());
    EXPECT_LT(result, list);
    // The leader comes first in the member list, the newcomer after him.
    EXPECT_EQ(m_parties.MembersOf(kDemoCorwinAccount), (std::vector<uint32_t>{kDemoAlderAccount, kDemoCorwinAccount}));

    // The application is used up: a second answer changes nothing.
    EXPECT_TRUE(BoardResults(Answers(m_alder, AnswerApplication(kDemoCorwinCharacter, kDemoCorwinAccount, true))).empty());
    EXPECT_EQ(m_parties.MembersOf(kDemoAlderAccount).size(), 2u);
}

TEST_F(DemoPartyBoardGameTest, ARefusalIsHeardByBothAndChangesNoParty) {
    CorwinApplies();
    const BoardResult refused = {"Corwin", "Alder", kDemoAlderAccount, Board::kRefused};
    EXPECT_EQ(BoardResults(Answers(m_alder, AnswerApplication(kDemoCorwinCharacter, kDemoCorwinAccount, false))),
              std::vector<BoardResult>{refused});
    // Alder's answer triggered this packet, so it is read from what waits for Corwin and not as a
    // reply to him.
    EXPECT_EQ(BoardResults(Pending(m_corwin)), std::vector<BoardResult>{refused});
    EXPECT_TRUE(m_parties.MembersOf(kDemoCorwinAccount).empty());
    // The party of one that Alder founded lives on after the refusal.
    EXPECT_EQ(m_parties.MembersOf(kDemoAlderAccount), std::vector<uint32_t>{kDemoAlderAccount});
}

TEST_F(DemoPartyBoardGameTest, ApplicationsThatCannotBeMadeAreAnsweredAtOnce) {
    // One row per reason. The two flags say who founds a party first; the ids are what Corwin
    // applies with. A wrong character id with the right account still yields the name "Alder",
    // while an owner who is not playing yields an empty name.
    struct Case {
        const char* what;
        bool alderLeads;
        bool corwinLeads;
        uint32_t ownerCharacter;
        uint32_t ownerAccount;
        BoardResult expected;
    };
    const Case cases[] = {
        {"the owner leads no party", false, false, kDemoAlderCharacter, kDemoAlderAccount,
         {"Corwin", "Alder", kDemoAlderAccount, Board::kLeaderAway}},
        {"another character of the owner's account", true, false, kDemoAlderCharacter + 1, kDemoAlderAccount,
         {"Corwin", "Alder", kDemoAlderAccount, Board::kLeaderAway}},
        {"an owner who is not playing", true, false, 1, 7777, {"Corwin", "", 7777, Board::kLeaderAway}},
        {"an applicant in a party", true, true, kDemoAlderCharacter, kDemoAlderAccount,
         {"Corwin", "Alder", kDemoAlderAccount, Board::kAlreadyInParty}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.alderLeads) Answers(m_alder, BoardFoundParty("Meadow"));
        if (c.corwinLeads) Answers(m_corwin, BoardFoundParty("Hill"));
        EXPECT_EQ(BoardResults(Answers(m_corwin, Apply(c.ownerCharacter, c.ownerAccount))),
                  std::vector<BoardResult>{c.expected});
        // Alder must not be asked about an application that was already turned down.
        EXPECT_TRUE(DemoPacketsWith(Pending(m_alder), 0x0AE7).empty());
        // Nobody was asked: an answer has nothing to accept.
        Answers(m_alder, AnswerApplication(kDemoCorwinCharacter, kDemoCorwinAccount, true));
        // In the last row Corwin still leads his own party "Hill"; in the others he is in none,
        // which reads as 0.
        EXPECT_EQ(m_parties.LeaderOf(kDemoCorwinAccount), c.corwinLeads ? kDemoCorwinAccount : 0u);
        // Both leave so that the next row starts without parties; the request is sent even where
        // there is none to leave.
        Answers(m_alder, {0x00, 0x01});  // leave
        Answers(m_corwin, {0x00, 0x01});
        // Drops what Corwin's leaving or earlier steps left waiting, so the next row's check sees
        // only its own packets.
        Pending(m_alder);
    }
}

TEST_F(DemoPartyBoardGameTest, OnlyTheAskedLeaderCanAnswerAndOnlyForThatApplicant) {
    CorwinApplies();
    // Corwin answers his own application; Alder answers with another
    // character id or for another account.
    EXPECT_TRUE(BoardResults(Answers(m_corwin, AnswerApplication(kDemoCorwinCharacter, kDemoCorwinAccount, true)))
                    .empty());
    // The account is right and only the character id is off by one, so the account alone is not
    // enough to match.
    EXPECT_TRUE(
        BoardResults(Answers(m_alder, AnswerApplication(kDemoCorwinCharacter + 1, kDemoCorwinAccount, true))).empty());
    EXPECT_TRUE(BoardResults(Answers(m_alder, AnswerApplication(kDemoAlderCharacter, kDemoAlderAccount, true))).empty());
    EXPECT_TRUE(m_parties.MembersOf(kDemoCorwinAccount).empty());
    // The real answer still works.
    Answers(m_alder, AnswerApplication(kDemoCorwinCharacter, kDemoCorwinAccount, true));
    // That Corwin now joins also shows that the three wrong answers did not use up his
    // application.
    EXPECT_EQ(m_parties.LeaderOf(kDemoCorwinAccount), kDemoAlderAccount);
}

}  // namespace
