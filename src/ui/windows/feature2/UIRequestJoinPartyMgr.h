#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The party join requests. Stand-in: the feature windows add the requests.
class UIRequestJoinPartyMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance() {
        if (s_instance != nullptr) return false;
        s_instance = new UIRequestJoinPartyMgr();
        return true;
    }
    static void DestroyInstance() {
        delete s_instance;
        s_instance = nullptr;
    }
    static UIRequestJoinPartyMgr* GetInstance() { return s_instance; }

    // A request of another player to join the player's party.
    struct Request {
        int32_t accountId = 0;
        int32_t characterId = 0;
        std::string name;
        int32_t job = 0;
        int32_t level = 0;
    };
    // Keeps a request for the request windows to show; a second request of
    // an account that is already waiting is ignored.
    void AddRequest(int32_t accountId, int32_t characterId, const std::string& name, int32_t job, int32_t level) {
        for (const Request& waiting : m_requests) {
            if (waiting.accountId == accountId) return;
        }
        m_requests.push_back({accountId, characterId, name, job, level});
    }
    const std::vector<Request>& GetRequests() const { return m_requests; }

private:
    std::vector<Request> m_requests;
    inline static UIRequestJoinPartyMgr* s_instance = nullptr;
};
