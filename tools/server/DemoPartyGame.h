#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/LoginTestServer.h"

namespace demo_server {

class DemoPlayerGame;

// Parties of the players on the map.
//
// A player who is in no party founds one (0x01E8: its name and two options)
// and hears the result (0x00FA) and, when it was made, the party's list
// (0x0AE5) with itself as its leader. The leader invites a player by
// character name (0x02C4); the invited player is asked (0x02C6 with the
// party's id and name) and answers (0x02C7 with that id and 1 yes, 0 no).
// The inviter hears every answer and refusal (0x02C5 with the invited name
// and a result); on a yes the newcomer gets the whole list and the others
// the newcomer (0x0AE4). A member leaves (0x0100), the leader expels one
// (0x0103): every member, the one who goes included, hears it (0x0105 with
// 0 left, 1 expelled); when the leader leaves, the first member left leads
// (0x07FC). The leader changes the party's rules (0x07D7), which every
// member hears (0x07D8). Party chat (0x0108: "name : text") reaches every
// member (0x0109 with the speaker's account id). While they play, members
// hear each other's HP (0x080E) and, on the same map, cells (0x0107); a
// member who left the map shows offline to the others until it comes back.
class DemoPartyGame : public testkit::LoginTestServer::MapGame {
public:
    using LogLine = std::function<void(const std::string&)>;

    // Results of founding a party (0x00FA).
    static constexpr uint8_t kPartyMade = 0;
    static constexpr uint8_t kPartyNameTaken = 1;
    static constexpr uint8_t kAlreadyInParty = 2;
    // Results the inviter hears (0x02C5).
    static constexpr uint32_t kInviteeInParty = 0;
    static constexpr uint32_t kInviteRefused = 1;
    static constexpr uint32_t kInviteAccepted = 2;
    static constexpr uint32_t kPartyFull = 3;
    static constexpr uint32_t kInviterNotLeader = 4;
    static constexpr uint32_t kInviteeBusy = 5;
    static constexpr uint32_t kInviteeNotHere = 7;
    // Results of a member going (0x0105).
    static constexpr uint8_t kMemberLeft = 0;
    static constexpr uint8_t kMemberExpelled = 1;
    // The most members of a party.
    static constexpr size_t kMostMembers = 12;

    DemoPartyGame(testkit::LoginTestServer& server, const DemoPlayerGame& players, LogLine log);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

    // Tells the members of each party what changed since the last time:
    // HP, cells and who left the map.
    void Tick();

    // The name of the player's party; empty when it is in none.
    std::string PartyNameOf(uint32_t accountId) const;
    // The account ids of the party's members, the leader first; empty when
    // the player is in no party.
    std::vector<uint32_t> MembersOf(uint32_t accountId) const;
    // The leader of the player's party; 0 when it is in none.
    uint32_t LeaderOf(uint32_t accountId) const;
    // Takes `newcomer` into the party that `leaderAccountId` leads, as an
    // accepted invitation does; false when that player leads no party, the
    // newcomer is in one or the party is full.
    bool JoinPartyOf(uint32_t leaderAccountId, const testkit::LoginTestServer::MapPlayer& newcomer);

private:
    using MapPlayer = testkit::LoginTestServer::MapPlayer;

    // What the other members were last told of a member.
    struct MemberNews {
        bool told = false;  // HP and cell not told yet (again)
        bool offline = false;
        std::string mapName;
        int32_t x = 0;
        int32_t y = 0;
        int32_t hp = 0;
        int32_t maxHp = 0;
    };
    struct Member {
        uint32_t accountId = 0;
        uint32_t characterId = 0;
        std::string name;
        int16_t job = 0;
        int16_t level = 0;
        MemberNews news;
    };
    struct Party {
        uint32_t id = 0;
        std::string name;
        std::vector<Member> members;  // the leader first
        uint32_t experienceRule = 0;
        uint8_t pickupRule = 0;
        uint8_t distributionRule = 0;
    };
    // An invitation waiting for its answer.
    struct Invitation {
        uint32_t partyId = 0;
        uint32_t inviterAccountId = 0;
    };

    void Found(const MapPlayer& founder, const std::vector<uint8_t>& packet, const Reply& reply);
    void Invite(const MapPlayer& inviter, const std::vector<uint8_t>& packet, const Reply& reply);
    void Answer(const MapPlayer& invitee, uint32_t partyId, bool accepted);
    void Leave(const MapPlayer& player);
    void Expel(const MapPlayer& leader, uint32_t accountId, const std::string& name);
    void SetRules(const MapPlayer& leader, const std::vector<uint8_t>& packet, const Reply& reply);
    void Chat(const MapPlayer& speaker, const std::vector<uint8_t>& packet);
    // Adds the newcomer to the party and tells everyone.
    void AddMember(Party& party, const MapPlayer& newcomer);

    // Tells every member that `accountId` goes with `result`, takes it out,
    // hands the lead on when it led, and ends an empty party.
    void RemoveMember(Party& party, uint32_t accountId, uint8_t result);
    void SendToMembers(const Party& party, const std::vector<uint8_t>& packet, uint32_t exceptAccountId = 0);
    // The whole list (0x0AE5) and one member (0x0AE4).
    std::vector<uint8_t> ListPacket(const Party& party) const;
    std::vector<uint8_t> MemberPacket(const Party& party, const Member& member) const;
    std::vector<uint8_t> RulesPacket(const Party& party) const;
    // What the others hear of `member` now; the cells only to those on its map.
    void TellNews(Party& party, Member& member);

    Party* PartyOf(uint32_t accountId);
    const Party* PartyOf(uint32_t accountId) const;
    Party* PartyById(uint32_t partyId);
    Member MemberOf(const MapPlayer& player) const;

    testkit::LoginTestServer& m_server;
    const DemoPlayerGame& m_players;
    LogLine m_log;
    std::vector<Party> m_parties;
    std::map<uint32_t, Invitation> m_invitations;  // by the invited account id
    uint32_t m_nextPartyId = 1;
};

}  // namespace demo_server
