#pragma once

// The pet evolution table; the game data managers add its entries.
class CPetEvolutionMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    static CPetEvolutionMgr* GetInstance() { return s_instance; }

    // Reads the manager's data; its own subsystem adds the reading.
    bool LoadFile() { return true; }

private:
    static CPetEvolutionMgr* s_instance;
};
