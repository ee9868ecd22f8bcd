#pragma once

// The social-network link service. Stand-in: the feature windows add the link.
class CConnectSnsMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance() {
        if (s_instance != nullptr) return false;
        s_instance = new CConnectSnsMgr();
        return true;
    }
    static void DestroyInstance() {
        delete s_instance;
        s_instance = nullptr;
    }
    static CConnectSnsMgr* GetInstance() { return s_instance; }

private:
    inline static CConnectSnsMgr* s_instance = nullptr;
};
