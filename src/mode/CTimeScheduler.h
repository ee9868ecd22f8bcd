#pragma once

// The time scheduler of the game modes. Stand-in: the login and game modes add the scheduled jobs.
class CTimeScheduler {
public:
    // False when the manager exists already.
    static bool CreateInstance() {
        if (s_instance != nullptr) return false;
        s_instance = new CTimeScheduler();
        return true;
    }
    static void DestroyInstance() {
        delete s_instance;
        s_instance = nullptr;
    }
    static CTimeScheduler* GetInstance() { return s_instance; }

private:
    inline static CTimeScheduler* s_instance = nullptr;
};
