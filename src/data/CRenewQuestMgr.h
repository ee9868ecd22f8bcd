#pragma once

// The quest tables. Stand-in: the game data managers add the scripts and the tables.
class CRenewQuestMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance() {
        if (s_instance != nullptr) return false;
        s_instance = new CRenewQuestMgr();
        return true;
    }
    static void DestroyInstance() {
        delete s_instance;
        s_instance = nullptr;
    }
    static CRenewQuestMgr* GetInstance() { return s_instance; }

    // Reads the quest scripts; true (no script is read yet).
    bool LoadScripts() { return true; }

private:
    inline static CRenewQuestMgr* s_instance = nullptr;
};
