#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/LoginTestServer.h"

namespace demo_server {

class DemoItemGame;

// A hunting quest of the demo world: the NPC that gives it, the monsters it
// counts (by their job) and how many, and the item it pays with.
struct DemoHuntQuest {
    uint32_t questId = 0;
    // The objective's id in the quest packets.
    uint32_t huntIdent = 0;
    uint32_t giverId = 0;
    std::string giverName;
    int16_t giverJob = 0;
    std::string mapName;
    int32_t x = 0;
    int32_t y = 0;
    int16_t monsterJob = 0;
    std::string monsterName;
    int16_t required = 0;
    int32_t rewardItemId = 0;
    int32_t rewardCount = 0;
};

// The demo world's hunting quests: the hunter south of the spawn point asks
// for three slimes and pays with an apple.
const std::vector<DemoHuntQuest>& DemoHuntQuests();

// The hunting quests of the demo map, per character while the server runs.
// A click on a quest's giver (0x0090) gives the quest when the character
// does not have it: a page of the giver's request (0x00B4, closed with
// 0x00B6), the quest (0x09F9) and its count, 0 of the required (0x09FA).
// Each monster of the quest's kind that the character kills raises the
// count (0x09FA) up to the required. A click on the giver with the count
// short of it only tells how far the hunt is; with the count reached the
// quest ends: the giver thanks, the quest is taken off (0x02B4) and the
// reward comes into the bag. The quest can then be taken again. A map entry
// lists the character's quests (0x09F8).
class DemoQuestGame : public testkit::LoginTestServer::MapGame {
public:
    using LogLine = std::function<void(const std::string&)>;

    DemoQuestGame(testkit::LoginTestServer& server, DemoItemGame& items, std::vector<DemoHuntQuest> quests,
                  LogLine log);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

    // A monster of `monsterJob` killed by the player of `accountId`.
    void OnMonsterKilled(uint32_t accountId, int16_t monsterJob);

    // The count of a character's quest; nothing when it does not have it.
    std::optional<int16_t> HuntCount(const std::string& characterName, uint32_t questId) const;

private:
    using MapPlayer = testkit::LoginTestServer::MapPlayer;

    void Talk(const MapPlayer& player, const DemoHuntQuest& quest, const Reply& reply);
    const DemoHuntQuest* FindGiver(uint32_t npcId, const std::string& mapName) const;

    testkit::LoginTestServer& m_server;
    DemoItemGame& m_items;
    std::vector<DemoHuntQuest> m_quests;
    LogLine m_log;
    // The counts of each character's quests, by character name and quest id.
    std::map<std::string, std::map<uint32_t, int16_t>> m_counts;
};

}  // namespace demo_server
