#pragma once

// The cooldown overlays of the skill slots. Stand-in: the game mode adds the overlays.
class CCooltimerMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance() {
        if (s_instance != nullptr) return false;
        s_instance = new CCooltimerMgr();
        return true;
    }
    static void DestroyInstance() {
        delete s_instance;
        s_instance = nullptr;
    }
    static CCooltimerMgr* GetInstance() { return s_instance; }

private:
    inline static CCooltimerMgr* s_instance = nullptr;
};
