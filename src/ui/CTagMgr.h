#pragma once

// The tag manager of the interface controls. Stand-in: the UI controls add the tags.
class CTagMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance() {
        if (s_instance != nullptr) return false;
        s_instance = new CTagMgr();
        return true;
    }
    static void DestroyInstance() {
        delete s_instance;
        s_instance = nullptr;
    }
    static CTagMgr* GetInstance() { return s_instance; }

private:
    inline static CTagMgr* s_instance = nullptr;
};
