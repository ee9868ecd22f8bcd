#pragma once

#include <cstdint>

class CLuaBridge;

// The world-map model: worlds, their fields and maps, and the drawing style.
// Stand-in: it notes the script state it was handed; the game data managers
// add loading the world-view scripts and the worlds.
class CWorldViewData {
public:
    static CWorldViewData& GetInstance();

    // Loads the world-view scripts into the main script state and fills the
    // worlds and the style from it.
    void LoadFromLua(CLuaBridge* lua);

    CLuaBridge* GetLoadedFrom() const { return m_loadedFrom; }
    int32_t GetLoadCount() const { return m_loadCount; }

private:
    CLuaBridge* m_loadedFrom = nullptr;
    int32_t m_loadCount = 0;
};
