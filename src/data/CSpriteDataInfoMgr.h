#pragma once

// The motion-count and delay tables of the sprites. Stand-in: the sprite data tables add the tables.
class CSpriteDataInfoMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance() {
        if (s_instance != nullptr) return false;
        s_instance = new CSpriteDataInfoMgr();
        return true;
    }
    static void DestroyInstance() {
        delete s_instance;
        s_instance = nullptr;
    }
    static CSpriteDataInfoMgr* GetInstance() { return s_instance; }

    // Builds the motion-count and delay tables; true (no table is built yet).
    bool Init() { return true; }

private:
    inline static CSpriteDataInfoMgr* s_instance = nullptr;
};
