#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

// The cache of character names by player id. A name that is not known (or
// is older than ten minutes) is asked of the map server, one request per
// frame; until it comes, callers get the placeholder text of message 581.
class CPlayerNameDictionary {
public:
    // A stored name is refreshed after this long.
    static constexpr uint32_t kStaleAfterMs = 600'000;
    // A sent request blocks another one for the same id this long.
    static constexpr uint32_t kRequestBlockMs = 10'000;
    // The placeholder while a name is not known.
    static constexpr int32_t kMsgUnknownName = 581;
    static constexpr uint16_t kPacketNameRequest = 0x0369;

    virtual ~CPlayerNameDictionary() = default;

    // False when the dictionary exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    static CPlayerNameDictionary* GetInstance() { return s_instance; }

    // The stored name (a stale one is also asked for again), or the
    // placeholder, asking for the name.
    std::string GetPlayerNameByID(uint32_t playerId);
    // Stores a name learnt from the server and forgets its sent request.
    void SetName(uint32_t playerId, const std::string& name);
    // Queues a request for the id unless it is queued already.
    void RequestName(uint32_t playerId);
    bool HasName(uint32_t playerId) const { return m_names.count(playerId) != 0; }
    // Forgets every name and request.
    void Clear();
    // Once per frame: drops expired sent requests and sends the next
    // queued one that is still needed.
    void ProcessRequests();

private:
    CPlayerNameDictionary() = default;

    struct NameEntry {
        std::string name;
        uint32_t stamp = 0;
    };
    struct SentRequest {
        uint32_t playerId = 0;
        uint32_t stamp = 0;
    };

    bool IsStale(const NameEntry& entry, uint32_t now) const;
    bool IsSent(uint32_t playerId) const;
    // Takes the next queued id that still needs a request; false when none.
    bool TakeNextRequest(uint32_t now, uint32_t& playerId);
    static void SendNameRequest(uint32_t playerId);

    inline static CPlayerNameDictionary* s_instance = nullptr;
    std::map<uint32_t, NameEntry> m_names;
    std::deque<uint32_t> m_pending;
    std::deque<SentRequest> m_sent;
};

// The name of a player id from the dictionary (see GetPlayerNameByID); empty
// when there is no dictionary.
std::string GetPlayerNameByID(uint32_t playerId);
