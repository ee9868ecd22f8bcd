#pragma once

// The effect memory pools. Stand-in: the effect manager adds the pools.
class CEffectMemoryMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance() {
        if (s_instance != nullptr) return false;
        s_instance = new CEffectMemoryMgr();
        return true;
    }
    static void DestroyInstance() {
        delete s_instance;
        s_instance = nullptr;
    }
    static CEffectMemoryMgr* GetInstance() { return s_instance; }

private:
    inline static CEffectMemoryMgr* s_instance = nullptr;
};
