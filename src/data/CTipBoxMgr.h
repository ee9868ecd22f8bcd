#pragma once

// The tip box texts; the game data managers add the tips.
class CTipBoxMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    static CTipBoxMgr* GetInstance() { return s_instance; }

    // Reads the manager's data; its own subsystem adds the reading.
    bool LoadScript() { return true; }

private:
    static CTipBoxMgr* s_instance;
};
