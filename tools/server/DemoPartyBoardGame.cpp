/*
 * Handles applications to join a party, from the request to the leader's answer. Apply checks the
 * request, records it in m_applications and forwards it to the owner; Answer accepts a reply only
 * when it matches such a record, then removes it. JoinObstacle decides in both places whether
 * joining is possible, because the situation can change between the two. Packets go out through
 * m_server rather than the reply callback, since the player to be told is often not the one who
 * sent the request. Membership itself belongs to m_parties.
 */
#include "server/DemoPartyBoardGame.h"

#include <optional>
#include <utility>

#include "platform/ByteStream.h"
#include "server/DemoPartyGame.h"

namespace demo_server {

namespace {

constexpr uint16_t kApply = 0x0AE6;           // u32 owner character id @2, u32 owner account id @6
constexpr uint16_t kApplicationAnswer = 0x0AF8;  // u32 character id @2, u32 account id @6, u8 accept @10
constexpr uint16_t kApplication = 0x0AE7;     // u32 character id, u32 account id, name[24], u16 level, u16 job
constexpr uint16_t kBoardResult = 0x0AFA;     // name[24], name[24], u32 entry id, u32 result
// Id 2 + two ids of 4 = 10 bytes; an answer adds the accept byte at offset 10, which makes 11.
constexpr size_t kApplyLength = 10;
constexpr size_t kAnswerLength = 11;
constexpr size_t kBoardNameSize = 24;

// Reads the lowest byte first: 01 02 00 00 gives 1 + 2 * 256 = 513. It does not check the size, so
// the caller must make sure that offset + 3 lies inside the packet.
uint32_t BoardU32At(const std::vector<uint8_t>& packet, size_t offset) {
    return packet[offset] | static_cast<uint32_t>(packet[offset + 1]) << 8 |
           static_cast<uint32_t>(packet[offset + 2]) << 16 | static_cast<uint32_t>(packet[offset + 3]) << 24;
}

// `text` in a field of 24 bytes, cut to 23 and padded with NULs.
void WriteBoardName(platform::ByteWriter& writer, const std::string& text) {
    // The test on at + 1 keeps the 24th byte 0, so even a name of 24 characters or more ends with
    // a NUL.
    for (size_t at = 0; at < kBoardNameSize; ++at)
        writer.U8(at + 1 < kBoardNameSize && at < text.size() ? static_cast<uint8_t>(text[at]) : 0);
}

}  // namespace

DemoPartyBoardGame::DemoPartyBoardGame(testkit::LoginTestServer& server, DemoPartyGame& parties, LogLine log)
    : m_server(server), m_parties(parties), m_log(std::move(log)) {}

// A player who comes to the map again has no application waiting.
void DemoPartyBoardGame::OnMapLoaded(uint32_t accountId, const Reply& /*reply*/) { m_applications.erase(accountId); }

void DemoPartyBoardGame::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& /*reply*/) {
    if (packet.size() < 2) return;
    // Low byte first: E6 0A becomes 0x0AE6.
    const uint16_t id = static_cast<uint16_t>(packet[0] | packet[1] << 8);
    if (id != kApply && id != kApplicationAnswer) return;
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player) return;
    // The length check covers both reads, as the second ends at byte 9. A packet that is too short
    // is ignored.
    if (id == kApply && packet.size() >= kApplyLength) Apply(*player, BoardU32At(packet, 2), BoardU32At(packet, 6));
    if (id == kApplicationAnswer && packet.size() >= kAnswerLength)
        Answer(*player, BoardU32At(packet, 2), BoardU32At(packet, 6), packet[10] != 0);
}

uint32_t DemoPartyBoardGame::JoinObstacle(uint32_t leaderAccountId, uint32_t applicantAccountId) const {
    // The order of the checks picks the result when several apply: an absent leader comes before
    // an applicant already in a party, and that before a full party. A member who is not the
    // leader counts as away too.
    if (!m_server.FindMapPlayer(leaderAccountId) || m_parties.LeaderOf(leaderAccountId) != leaderAccountId)
        return kLeaderAway;
    if (m_parties.LeaderOf(applicantAccountId) != 0) return kAlreadyInParty;
    if (m_parties.MembersOf(leaderAccountId).size() >= DemoPartyGame::kMostMembers) return kPartyFull;
    return kJoined;
}

void DemoPartyBoardGame::Apply(const MapPlayer& applicant, uint32_t ownerCharacterId, uint32_t ownerAccountId) {
    const std::optional<MapPlayer> owner = m_server.FindMapPlayer(ownerAccountId);
    uint32_t obstacle = JoinObstacle(ownerAccountId, applicant.accountId);
    // The entry names a character: another character of that account leads nothing here.
    if (owner && owner->characterId != ownerCharacterId) obstacle = kLeaderAway;
    // Past this block `owner` holds a value, because JoinObstacle gives kLeaderAway for an account
    // that is not on the map.
    if (obstacle != kJoined) {
        m_log(applicant.characterName + " cannot apply to the party of account " + std::to_string(ownerAccountId) +
              ": result " + std::to_string(obstacle));
        m_server.SendToMapPlayer(applicant.accountId,
                                 ResultPacket(applicant.characterName, owner ? owner->characterName : std::string(),
                                              ownerAccountId, obstacle));
        return;
    }
    // Each applicant has one open application. Applying to a second party replaces the first, and
    // the first owner's answer then no longer matches.
    m_applications[applicant.accountId] = ownerAccountId;
    m_log(applicant.characterName + " applies to join the party of " + owner->characterName);
    platform::ByteWriter writer;
    writer.U16(kApplication);
    writer.U32(applicant.characterId);
    writer.U32(applicant.accountId);
    WriteBoardName(writer, applicant.characterName);
    writer.U16(static_cast<uint16_t>(applicant.baseLevel));
    writer.U16(static_cast<uint16_t>(applicant.job));
    m_server.SendToMapPlayer(ownerAccountId, writer.Bytes());
}

void DemoPartyBoardGame::Answer(const MapPlayer& leader, uint32_t applicantCharacterId, uint32_t applicantAccountId,
                                bool accepted) {
    const auto application = m_applications.find(applicantAccountId);
    const std::optional<MapPlayer> applicant = m_server.FindMapPlayer(applicantAccountId);
    // The record must name this leader, and the applicant must still be on the map with the same
    // character; an account that switched characters does not match.
    if (application == m_applications.end() || application->second != leader.accountId || !applicant ||
        applicant->characterId != applicantCharacterId) {
        m_log(leader.characterName + " answers an application of account " + std::to_string(applicantAccountId) +
              " it was not asked about");
        return;
    }
    // Removed before the outcome is known, so an answer counts once whether it accepts, refuses or
    // fails.
    m_applications.erase(application);
    // Checked again on an accept, since the applicant may have joined another party or the last
    // place may have gone since Apply. A refusal needs no check.
    uint32_t result = accepted ? JoinObstacle(leader.accountId, applicantAccountId) : kRefused;
    // Both players get the same packet, with the applicant's name first, whichever way the answer
    // went.
    const auto tellBoth = [&](uint32_t outcome) {
        const std::vector<uint8_t> packet =
            ResultPacket(applicant->characterName, leader.characterName, leader.accountId, outcome);
        m_server.SendToMapPlayer(applicant->accountId, packet);
        m_server.SendToMapPlayer(leader.accountId, packet);
    };
    if (result != kJoined) {
        m_log(leader.characterName + (accepted ? " cannot take " : " refuses ") + applicant->characterName +
              " into the party: result " + std::to_string(result));
        return tellBoth(result);
    }
    m_log(leader.characterName + " accepts " + applicant->characterName + " into the party");
    // The outcome first, while the applicant is still outside the party.
    tellBoth(kJoined);
    m_parties.JoinPartyOf(leader.accountId, *applicant);
}

std::vector<uint8_t> DemoPartyBoardGame::ResultPacket(const std::string& applicantName, const std::string& leaderName,
                                                      uint32_t leaderAccountId, uint32_t result) const {
    // The packet is 2 + 24 + 24 + 4 + 4 = 58 bytes, and the leader's account id stands in as the
    // entry id.
    platform::ByteWriter writer;
    writer.U16(kBoardResult);
    WriteBoardName(writer, applicantName);
    WriteBoardName(writer, leaderName);
    writer.U32(leaderAccountId);
    writer.U32(result);
    return std::move(writer.Bytes());
}

}  // namespace demo_server
