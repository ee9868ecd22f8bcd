#pragma once

// The social-network posting service. Stand-in: the web-service client adds the posting.
class CTwitterDataMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance() {
        if (s_instance != nullptr) return false;
        s_instance = new CTwitterDataMgr();
        return true;
    }
    static void DestroyInstance() {
        delete s_instance;
        s_instance = nullptr;
    }
    static CTwitterDataMgr* GetInstance() { return s_instance; }

private:
    inline static CTwitterDataMgr* s_instance = nullptr;
};
