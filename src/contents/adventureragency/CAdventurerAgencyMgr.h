#pragma once

#include <cstdint>
#include <vector>

// The adventurer agency (party recruiting) web service. Stand-in: it counts
// the stop requests; the web-service client adds the recruiting itself.
class CAdventurerAgencyMgr {
public:
    static bool CreateInstance() {
        if (s_instance != nullptr) return false;
        s_instance = new CAdventurerAgencyMgr();
        return true;
    }
    static void DestroyInstance() {
        delete s_instance;
        s_instance = nullptr;
    }
    static CAdventurerAgencyMgr* GetInstance() { return s_instance; }

    void RequestStopRecruiting() { ++m_stopRequests; }
    int GetStopRequestCount() const { return m_stopRequests; }
    // The server refused a board entry that no longer exists: it is to be
    // taken off the board.
    void RequestDeleteEntry(uint32_t entryId) { m_deletedEntryIds.push_back(entryId); }
    const std::vector<uint32_t>& GetDeletedEntryIds() const { return m_deletedEntryIds; }

private:
    inline static CAdventurerAgencyMgr* s_instance = nullptr;
    int m_stopRequests = 0;
    std::vector<uint32_t> m_deletedEntryIds;
};
