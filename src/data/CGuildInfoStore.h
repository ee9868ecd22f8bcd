#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The guild information of the player's guild. Stand-in: the game data
// managers fill it from the guild packets and add the rest of the guild data.
class CGuildInfoStore {
public:
    struct Member {
        int32_t aid = 0;
        int32_t gid = 0;
        std::string name;
    };

    // A copy of the member list.
    std::vector<Member> GetMemberList() const { return m_members; }
    const std::string& GetMasterName() const { return m_masterName; }
    int32_t GetGuildId() const { return m_guildId; }
    // Empties the lists (the client state's trade and party reset).
    void Clear() {
        m_members.clear();
        m_masterName.clear();
        m_guildId = 0;
    }

    std::vector<Member> m_members;
    std::string m_masterName;
    int32_t m_guildId = 0;
};

// The one guild information store of the client.
inline CGuildInfoStore g_guildInfoStore;
