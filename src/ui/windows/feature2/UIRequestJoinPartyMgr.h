#pragma once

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

private:
    inline static UIRequestJoinPartyMgr* s_instance = nullptr;
};
