#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/LoginTestServer.h"

namespace demo_server {

// What one step of a conversation shows.
enum class DemoTalkStepKind {
    kPage,      // a page of text with a Next button
    kMenu,      // a menu: the entries of `text`, separated by ':'
    kNumber,    // a box that asks for a number, after the lines of `text`
    kLastPage,  // a page of text with a Close button; it ends the conversation
};

// A step of a conversation. A page's text may name the answers given
// before: "{choice}" becomes the menu entry chosen, "{number}" the number.
struct DemoTalkStep {
    DemoTalkStepKind kind;
    std::string text;
};

// An NPC that talks: where it stands, the picture shown and the sound played
// while a player talks to it, and its conversation.
struct DemoTalkingNpc {
    uint32_t id = 0;
    std::string name;
    int16_t job = 0;
    std::string mapName;
    int32_t x = 0;
    int32_t y = 0;
    std::string picture;  // the illustration's name, without ".bmp"
    std::string sound;    // a wave file of the sound folder
    std::vector<DemoTalkStep> steps;
};

// The conversations of the demo map's talking NPCs. A click on the NPC
// (0x0090) starts one: the NPC's picture (0x01B3) and sound (0x01D3) come
// first, then each step in turn, each line of a page's text in a dialog
// packet (0x00B4) of its own; a page waits for Next (0x00B9), a menu for
// a choice (0x00B8, 255 cancels), a number box for the number (0x0143), the
// last page for the close (0x0146), which hides the picture again. A request
// for another NPC or out of turn is logged and changes nothing.
class DemoNpcGame : public testkit::LoginTestServer::MapGame {
public:
    using LogLine = std::function<void(const std::string&)>;

    DemoNpcGame(testkit::LoginTestServer& server, std::vector<DemoTalkingNpc> npcs, LogLine log);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

    // The NPC a player talks to now; 0 when none.
    uint32_t TalkingTo(uint32_t accountId) const;

private:
    using MapPlayer = testkit::LoginTestServer::MapPlayer;

    // A conversation under way: the NPC, the step it waits on, the answers.
    struct Talk {
        const DemoTalkingNpc* npc = nullptr;
        size_t step = 0;
        std::string choice;
        int32_t number = 0;
    };

    void Start(const MapPlayer& player, const DemoTalkingNpc& npc, const Reply& reply);
    void ShowStep(const Talk& talk, const Reply& reply);
    // The conversation of `accountId` when its NPC is `npcId` and it waits
    // on a step of `kind`; logs and gives null otherwise.
    Talk* Awaiting(const MapPlayer& player, uint32_t npcId, DemoTalkStepKind kind);
    void Next(const MapPlayer& player, uint32_t npcId, const Reply& reply);
    void Choose(const MapPlayer& player, uint32_t npcId, uint8_t choice, const Reply& reply);
    void TakeNumber(const MapPlayer& player, uint32_t npcId, int32_t number, const Reply& reply);
    void Close(const MapPlayer& player, uint32_t npcId, const Reply& reply);
    void End(uint32_t accountId, const Reply& reply);
    const DemoTalkingNpc* FindNpc(uint32_t id, const std::string& mapName) const;

    testkit::LoginTestServer& m_server;
    std::vector<DemoTalkingNpc> m_npcs;
    LogLine m_log;
    std::map<uint32_t, Talk> m_talks;  // by account id
};

}  // namespace demo_server
