#pragma once

// The town information of the world map. Stand-in: the game data managers add the script and its tables.
class CTownInfoMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance() {
        if (s_instance != nullptr) return false;
        s_instance = new CTownInfoMgr();
        return true;
    }
    static void DestroyInstance() {
        delete s_instance;
        s_instance = nullptr;
    }
    static CTownInfoMgr* GetInstance() { return s_instance; }

    // Reads the town information script; true (no script is read yet).
    bool LoadScript() { return true; }

private:
    inline static CTownInfoMgr* s_instance = nullptr;
};
