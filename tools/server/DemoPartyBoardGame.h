#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/LoginTestServer.h"

namespace demo_server {

class DemoPartyGame;

// Applications to the parties of the party board. A player who is in no
// party applies to the party of a board entry's owner (0x0AE6 with the
// owner's character and account id); when the owner is on the map and
// leads a party that has room, the owner is asked (0x0AE7 with the
// applicant's ids, name, level and job) and answers (0x0AF8 with the
// applicant's ids and 1 accept, 0 refuse). Only an answer to an application
// the owner was asked about counts. Both hear the outcome (0x0AFA with the
// applicant's name, the leader's name, the owner's account id as the entry
// id and a result); on an accept the applicant joins the party.
class DemoPartyBoardGame : public testkit::LoginTestServer::MapGame {
public:
    using LogLine = std::function<void(const std::string&)>;

    // The results of 0x0AFA this world sends, and the client's lines for them.
    static constexpr uint32_t kJoined = 0;           // 3501 to the leader, 3498 to the applicant
    static constexpr uint32_t kRefused = 1;          // 3502 to the leader, 3499 to the applicant
    static constexpr uint32_t kLeaderAway = 2;       // 3497: the owner is not playing or leads no party
    static constexpr uint32_t kAlreadyInParty = 3;   // 3442
    static constexpr uint32_t kPartyFull = 4;        // 3496

    DemoPartyBoardGame(testkit::LoginTestServer& server, DemoPartyGame& parties, LogLine log);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

private:
    using MapPlayer = testkit::LoginTestServer::MapPlayer;

    void Apply(const MapPlayer& applicant, uint32_t ownerCharacterId, uint32_t ownerAccountId);
    void Answer(const MapPlayer& leader, uint32_t applicantCharacterId, uint32_t applicantAccountId,
                bool accepted);
    // Why the applicant cannot join the leader's party now; kJoined when it can.
    uint32_t JoinObstacle(uint32_t leaderAccountId, uint32_t applicantAccountId) const;
    std::vector<uint8_t> ResultPacket(const std::string& applicantName, const std::string& leaderName,
                                      uint32_t leaderAccountId, uint32_t result) const;

    testkit::LoginTestServer& m_server;
    DemoPartyGame& m_parties;
    LogLine m_log;
    // The applications waiting for an answer: the leader's account id by
    // the applicant's.
    std::map<uint32_t, uint32_t> m_applications;
};

}  // namespace demo_server
