#pragma once

// The champion monster table. Stand-in: the game data managers add the script and its table.
class CChampionMonsterMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance() {
        if (s_instance != nullptr) return false;
        s_instance = new CChampionMonsterMgr();
        return true;
    }
    static void DestroyInstance() {
        delete s_instance;
        s_instance = nullptr;
    }
    static CChampionMonsterMgr* GetInstance() { return s_instance; }

    // Reads the champion monster script; true (no script is read yet).
    bool LoadScript() { return true; }

private:
    inline static CChampionMonsterMgr* s_instance = nullptr;
};
