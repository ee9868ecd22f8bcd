#pragma once

// The HTTP transfer manager of the web services. Stand-in: the web-service client adds the transfers.
class CCURLMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance() {
        if (s_instance != nullptr) return false;
        s_instance = new CCURLMgr();
        return true;
    }
    static void DestroyInstance() {
        delete s_instance;
        s_instance = nullptr;
    }
    static CCURLMgr* GetInstance() { return s_instance; }

private:
    inline static CCURLMgr* s_instance = nullptr;
};
