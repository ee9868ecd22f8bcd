#pragma once

#include <cstdint>

// The item composition system. Stand-in: the feature windows add the composition tables.
class CQuoroSystemMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance() {
        if (s_instance != nullptr) return false;
        s_instance = new CQuoroSystemMgr();
        return true;
    }
    static void DestroyInstance() {
        delete s_instance;
        s_instance = nullptr;
    }
    static CQuoroSystemMgr* GetInstance() { return s_instance; }

    // The value that status 824 of the player sets.
    int32_t m_statusValue = 0;

private:
    inline static CQuoroSystemMgr* s_instance = nullptr;
};
