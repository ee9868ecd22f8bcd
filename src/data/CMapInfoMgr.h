#pragma once

#include <map>
#include <string>

// The map information table; the game data managers add the map names and the script.
class CMapInfoMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    static CMapInfoMgr* GetInstance() { return s_instance; }

    // Reads the manager's data; its own subsystem adds the reading.
    bool LoadScript() { return true; }

    // Keeps the display name of a map world name (the last one given wins).
    void SetMapName(const std::string& worldName, const std::string& displayName) {
        m_mapNames[worldName] = displayName;
    }
    // The display name of a map world name; empty for an unknown name.
    std::string GetMapName(const std::string& worldName) const {
        const auto found = m_mapNames.find(worldName);
        return found == m_mapNames.end() ? std::string() : found->second;
    }

private:
    std::map<std::string, std::string> m_mapNames;
    static CMapInfoMgr* s_instance;
};
