#pragma once

#include <cstdint>
#include <list>
#include <string>

// One application to join the player's party, as the game server passed it on.
struct PARTY_JOIN_REQUEST {
    char name[24] = {};  // the applicant's character name, at most 23 bytes
    uint32_t characterId = 0;
    uint32_t accountId = 0;
    uint16_t job = 0;
    uint16_t level = 0;
};

// The applications to join the player's party (the leader's side of the
// party board): the first is shown at once in the request window (window
// 326), later ones wait, oldest first, and are shown one after another as
// the leader answers. Accounts that the leader blocked are dropped for the
// rest of the run.
class UIRequestJoinPartyMgr {
public:
    static constexpr int32_t kRequestWnd = 326;
    // The request window's message that shows a request.
    static constexpr int32_t kMsgShowRequest = 56;

    // False when the manager exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    static UIRequestJoinPartyMgr* GetInstance() { return s_instance; }

    virtual ~UIRequestJoinPartyMgr() = default;

    // A request from packet 0x0AE7: shown at once when the request window is
    // closed, else queued; dropped when the account is blocked.
    void AddRequest(uint32_t accountId, uint32_t characterId, const std::string& name, int32_t level,
                    int32_t job);
    // After an answer: shows the oldest waiting request that is not blocked,
    // or closes the window when none waits.
    void ShowNext();
    void BlockAccount(uint32_t accountId);
    bool IsBlocked(uint32_t accountId) const;

    const std::list<PARTY_JOIN_REQUEST>& GetQueue() const { return m_queue; }

private:
    UIRequestJoinPartyMgr() { m_created = true; }

    bool m_created = false;
    std::list<PARTY_JOIN_REQUEST> m_queue;
    std::list<uint32_t> m_blockedAccounts;

    inline static UIRequestJoinPartyMgr* s_instance = nullptr;
};
