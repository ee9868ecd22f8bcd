#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/LoginTestServer.h"

namespace demo_server {

// Guilds of the players, kept in memory while the server runs.
//
// A player in no guild founds one (0x0165: its own account id and the
// guild's name) and hears the result (0x0167); when it was made, the founder
// gets what tells its client it is in a guild and fills the guild windows:
// its own guild (0x016C, as its master), the guild's information (0x0150),
// the position names (0x0166), the members (0x0AA5: an online member last
// seen now, an offline one when it was last online), the positions (0x0160)
// and the notice (0x016F). The master invites an online player by character
// name (0x0916); the invited player is asked (0x016A with the guild's id and
// name) and answers (0x016B with that id and 1 yes, 0 no). The inviter hears
// the answer or why nobody was asked (0x0169). The newcomer gets the guild
// packets, the other members the new member list and information. Guild
// chat (0x017E: "name : text") reaches every online member (0x017F). A
// member leaves (0x0159) and the master expels one (0x015B): every member,
// the one who goes included, hears it (0x015A left, 0x0839 expelled). The
// client asks for kinds of information (0x014F) and for its rights (0x014D,
// answered with 0x014E). Members hear when another comes online or goes
// offline (0x016D).
//
// Every request is checked against its sender: the account and character
// ids a request carries must be the sender's own, names are at most 23
// bytes, and a request that is too short or names what does not exist is
// logged and dropped.
class DemoGuildGame : public testkit::LoginTestServer::MapGame {
public:
    using LogLine = std::function<void(const std::string&)>;

    // Results of founding a guild (0x0167).
    static constexpr uint8_t kGuildMade = 0;
    static constexpr uint8_t kGuildRefused = 1;  // the name is taken or empty, or the founder has a guild
    // Results the inviter hears (0x0169).
    static constexpr uint8_t kInviteeInGuild = 0;
    static constexpr uint8_t kInviteRefused = 1;
    static constexpr uint8_t kInviteAccepted = 2;
    static constexpr uint8_t kGuildFull = 3;
    static constexpr uint8_t kInviteNotSent = 4;  // nobody of that name online, or busy, or no right to invite
    // The positions of every guild: the master's and the members'.
    static constexpr int32_t kMasterPosition = 0;
    static constexpr int32_t kMemberPosition = 1;
    // The most members of a guild.
    static constexpr size_t kMostMembers = 16;
    // The tab rights of the guild window (0x014E): the master may open
    // every tab, a member the member list.
    static constexpr int32_t kMasterTabRights = 0x93;
    static constexpr int32_t kMemberTabRights = 0x01;

    // `unixTime` gives the seconds since 1970 the members are last seen at.
    DemoGuildGame(testkit::LoginTestServer& server, std::function<uint32_t()> unixTime, LogLine log);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

    // Tells the members of each guild who came online or went offline since
    // the last time, and notes when each online member was last seen.
    void Tick();

    // The name of the player's guild; empty when it is in none.
    std::string GuildNameOf(uint32_t accountId) const;
    // The guild id of the player; 0 when it is in none.
    uint32_t GuildIdOf(uint32_t accountId) const;
    // The account ids of the guild's members, the master first; empty when
    // the player is in no guild.
    std::vector<uint32_t> MembersOf(uint32_t accountId) const;

private:
    using MapPlayer = testkit::LoginTestServer::MapPlayer;

    struct Member {
        uint32_t accountId = 0;
        uint32_t characterId = 0;
        std::string name;
        int16_t job = 0;
        int16_t level = 0;
        uint8_t sex = 0;
        int16_t hairStyle = 0;
        int32_t position = kMemberPosition;
        bool toldOnline = true;  // what the other members were last told
        uint32_t lastSeen = 0;   // seconds since 1970, while it was online
    };
    struct Expelled {
        std::string name;
        std::string reason;
    };
    struct Guild {
        uint32_t id = 0;
        std::string name;
        std::vector<Member> members;  // the master first
        std::vector<Expelled> expelled;
    };
    // An invitation waiting for its answer.
    struct Invitation {
        uint32_t guildId = 0;
        uint32_t inviterAccountId = 0;
    };

    void Found(const MapPlayer& founder, const std::vector<uint8_t>& packet, const Reply& reply);
    void Invite(const MapPlayer& inviter, const std::vector<uint8_t>& packet, const Reply& reply);
    void Answer(const MapPlayer& invitee, const std::vector<uint8_t>& packet);
    void Chat(const MapPlayer& speaker, const std::vector<uint8_t>& packet);
    void Leave(const MapPlayer& player, const std::vector<uint8_t>& packet);
    void Expel(const MapPlayer& master, const std::vector<uint8_t>& packet);
    void Inform(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply);
    void TellRights(const MapPlayer& player, const Reply& reply);

    // Everything a member's client needs to know its guild.
    void SendWholeGuild(const Guild& guild, const Member& member, const Reply& reply) const;
    void SendToOnlineMembers(const Guild& guild, const std::vector<uint8_t>& packet) const;
    // Takes the member out, telling everyone (itself included) `notice`
    // first; ends a guild left empty.
    void RemoveMember(Guild& guild, uint32_t accountId, const std::vector<uint8_t>& notice);

    std::vector<uint8_t> OwnGuildPacket(const Guild& guild, const Member& member) const;
    std::vector<uint8_t> InformationPacket(const Guild& guild) const;
    std::vector<uint8_t> MemberListPacket(const Guild& guild) const;
    std::vector<uint8_t> ExpelledListPacket(const Guild& guild) const;

    Guild* GuildOf(uint32_t accountId);
    const Guild* GuildOf(uint32_t accountId) const;
    Guild* GuildById(uint32_t guildId);
    const Member* MemberOf(const Guild& guild, uint32_t accountId) const;
    // A member made of a player on the map, seen now.
    Member NewMember(const MapPlayer& player, int32_t position) const;
    std::optional<MapPlayer> OnlinePlayerNamed(const std::string& name) const;

    testkit::LoginTestServer& m_server;
    std::function<uint32_t()> m_unixTime;
    LogLine m_log;
    std::vector<Guild> m_guilds;
    std::map<uint32_t, Invitation> m_invitations;  // by the invited account id
    uint32_t m_nextGuildId = 1;
};

}  // namespace demo_server
