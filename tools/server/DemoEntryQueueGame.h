#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/LoginTestServer.h"

namespace demo_server {

// A battle queue of the demo world: the name the client's queue list names
// it by, and how many players make a battle.
struct DemoBattleQueue {
    std::string name;
    int32_t playersNeeded = 2;
};

// The queues the demo server runs; the client's data script lists the same
// names.
const std::vector<DemoBattleQueue>& DemoBattleQueues();

// The entry queue of the demo world. An application (0x08D7) is accepted
// (0x08D8 result 1) when the queue exists and the player waits nowhere yet;
// each applicant then hears the queue's status (0x08D9, the number of
// applicants). When the queue holds enough players they are all called in
// (0x08DF with the queue and the battle's name) and leave the queue. When
// every called player accepted (0x08E0 answer 1), each hears the move
// (0x08E1 flag 1) and the end of the entry (0x090E); a refusal dissolves the
// battle and puts the others back into the queue. Leaving the queue (0x08DA)
// is answered by 0x08DB (1 done, 3 not in that queue); the queue request
// (0x090A) by the status, or by 0x090E when the player waits nowhere.
class DemoEntryQueueGame : public testkit::LoginTestServer::MapGame {
public:
    using LogLine = std::function<void(const std::string&)>;

    DemoEntryQueueGame(testkit::LoginTestServer& server, std::vector<DemoBattleQueue> queues, LogLine log);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

    // The accounts waiting in a queue, in the order they applied.
    std::vector<uint32_t> Applicants(const std::string& queueName) const;

private:
    using MapPlayer = testkit::LoginTestServer::MapPlayer;

    // A battle whose players were called in, and who accepted so far.
    struct Battle {
        std::string queueName;
        std::vector<uint32_t> players;
        std::vector<uint32_t> accepted;
    };

    void Apply(const MapPlayer& player, const std::string& queueName, const Reply& reply);
    void Cancel(const MapPlayer& player, const std::string& queueName, const Reply& reply);
    void Answer(const MapPlayer& player, uint8_t answer, const std::string& battleName);
    void SendStatusTo(uint32_t accountId, const std::string& queueName);
    void SendStatusToAll(const std::string& queueName);
    void CallInWhenFull(const std::string& queueName);
    void Leave(uint32_t accountId);
    const DemoBattleQueue* FindQueue(const std::string& name) const;
    // The queue the account waits in; "" when none.
    std::string QueueOf(uint32_t accountId) const;
    std::string NameOf(uint32_t accountId) const;

    testkit::LoginTestServer& m_server;
    std::vector<DemoBattleQueue> m_queues;
    LogLine m_log;
    std::map<std::string, std::vector<uint32_t>> m_applicants;  // by queue name
    std::map<std::string, Battle> m_battles;                    // by battle name
    int32_t m_battleCount = 0;
};

}  // namespace demo_server
