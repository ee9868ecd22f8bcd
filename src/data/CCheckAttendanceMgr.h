#pragma once

// The attendance check manager; the game data managers add its data.
class CCheckAttendanceMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    static CCheckAttendanceMgr* GetInstance() { return s_instance; }

private:
    static CCheckAttendanceMgr* s_instance;
};
