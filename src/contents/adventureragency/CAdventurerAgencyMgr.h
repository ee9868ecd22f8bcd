#pragma once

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

private:
    inline static CAdventurerAgencyMgr* s_instance = nullptr;
    int m_stopRequests = 0;
};
