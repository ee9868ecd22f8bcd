#pragma once

// The item information table; the game data managers add the item records.
class CItemInfoMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    static CItemInfoMgr* GetInstance() { return s_instance; }

    // Reads the manager's data; its own subsystem adds the reading.
    bool LoadScript() { return true; }

private:
    static CItemInfoMgr* s_instance;
};
