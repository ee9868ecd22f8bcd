#pragma once

// The clan information. Stand-in: the game data managers add the clan tables.
class CClanInfoMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance() {
        if (s_instance != nullptr) return false;
        s_instance = new CClanInfoMgr();
        return true;
    }
    static void DestroyInstance() {
        delete s_instance;
        s_instance = nullptr;
    }
    static CClanInfoMgr* GetInstance() { return s_instance; }

private:
    inline static CClanInfoMgr* s_instance = nullptr;
};
