#pragma once

// The guild emblem downloads. Stand-in: the web-service client adds the downloads.
class CEmblemDataMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance() {
        if (s_instance != nullptr) return false;
        s_instance = new CEmblemDataMgr();
        return true;
    }
    static void DestroyInstance() {
        delete s_instance;
        s_instance = nullptr;
    }
    static CEmblemDataMgr* GetInstance() { return s_instance; }

private:
    inline static CEmblemDataMgr* s_instance = nullptr;
};
