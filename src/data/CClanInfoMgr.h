#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <utility>

// What the client knows about the player's clan; the clan packet handlers
// fill and clear it, the clan windows read it.
class CClanInfoMgr {
public:
    // Kind of a relation name: the first or the second name group of the
    // clan information packet.
    static constexpr int32_t kFirstGroup = 0;
    static constexpr int32_t kSecondGroup = 1;

    virtual ~CClanInfoMgr() = default;

    // False when the manager exists already or cannot be made.
    static bool CreateInstance();
    static void DestroyInstance();
    static CClanInfoMgr* GetInstance() { return s_instance; }

    // Empties the texts, the counters, the id and the relation names; the
    // player then belongs to no clan.
    void Clear();

    bool m_ready = false;
    std::string m_clanName;
    std::string m_clanMaster;
    int32_t m_counter1 = 0;  // the level value the clan window shows (it sets 1 when it opens)
    int32_t m_counter2 = 0;  // online member count
    std::string m_clanText;  // the clan's map file name
    int32_t m_clanId = 0;    // 0: none
    bool m_hasClan = false;  // the record is valid
    std::list<std::pair<int32_t, std::string>> m_relationNames;  // (kind, name)

private:
    CClanInfoMgr() = default;

    inline static CClanInfoMgr* s_instance = nullptr;
};
