#pragma once

#include <new>

// Marks the microblog sharing as present: the window manager's hotkeys only
// close the sharing window while the manager exists.
class CConnectSnsMgr {
public:
    // False when the manager exists already or cannot be made.
    static bool CreateInstance() {
        if (s_instance != nullptr) return false;
        s_instance = new (std::nothrow) CConnectSnsMgr();
        if (s_instance == nullptr) return false;
        if (!s_instance->m_ready) {
            DestroyInstance();
            return false;
        }
        return true;
    }
    static void DestroyInstance() {
        delete s_instance;
        s_instance = nullptr;
    }
    static CConnectSnsMgr* GetInstance() { return s_instance; }

    bool m_ready = true;

private:
    inline static CConnectSnsMgr* s_instance = nullptr;
};
