#pragma once

// The roulette window's data. Stand-in: the feature windows add the roulette.
class CRoulletteMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance() {
        if (s_instance != nullptr) return false;
        s_instance = new CRoulletteMgr();
        return true;
    }
    static void DestroyInstance() {
        delete s_instance;
        s_instance = nullptr;
    }
    static CRoulletteMgr* GetInstance() { return s_instance; }

private:
    inline static CRoulletteMgr* s_instance = nullptr;
};
