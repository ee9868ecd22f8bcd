#pragma once

// The entry queue of the battleground and service windows. Stand-in: the guild and
// service windows add the queue.
class CEntryQueueMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance() {
        if (s_instance != nullptr) return false;
        s_instance = new CEntryQueueMgr();
        return true;
    }
    static void DestroyInstance() {
        delete s_instance;
        s_instance = nullptr;
    }
    static CEntryQueueMgr* GetInstance() { return s_instance; }

private:
    inline static CEntryQueueMgr* s_instance = nullptr;
};
