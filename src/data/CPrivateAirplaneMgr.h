#pragma once

// The private airplane manager; the game data managers add its data.
class CPrivateAirplaneMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    static CPrivateAirplaneMgr* GetInstance() { return s_instance; }

private:
    static CPrivateAirplaneMgr* s_instance;
};
