#pragma once

// The sign boards shown over NPCs. Stand-in: the feature windows add the boards and their script.
class CSignBoardMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance() {
        if (s_instance != nullptr) return false;
        s_instance = new CSignBoardMgr();
        return true;
    }
    static void DestroyInstance() {
        delete s_instance;
        s_instance = nullptr;
    }
    static CSignBoardMgr* GetInstance() { return s_instance; }

    // Reads the sign board table; nothing is read yet.
    void Load() {}

private:
    inline static CSignBoardMgr* s_instance = nullptr;
};
