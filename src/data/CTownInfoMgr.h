#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct lua_State;

// One town marker of a map: a shop, smith, guide, inn, transport service,
// stylist, warp point or quest giver.
struct TownInfoEntry {
    // 0 to 9, see CTownInfoMgr::IconOf; -1 in an empty entry.
    int32_t kind = -1;
    std::string name;
    // Map cell coordinates; -1 in an empty entry.
    int32_t x = -1;
    int32_t y = -1;
    // Bitmap path of the kind's icon; empty in an empty entry.
    std::string icon;
};

// The town markers of each map, as the data script "System/Towninfo.lub"
// declares them. Callers walk a map's markers with indexes 0, 1, 2, ...
// until they receive an entry with an empty icon.
class CTownInfoMgr {
public:
    // Kinds with an icon: 0 to 9; kind 8 is a warp point.
    static constexpr int32_t kKindCount = 10;
    static constexpr int32_t kKindWarp = 8;

    // False when the manager exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    static CTownInfoMgr* GetInstance() { return s_instance; }

    virtual ~CTownInfoMgr() = default;
    CTownInfoMgr(const CTownInfoMgr&) = delete;
    CTownInfoMgr& operator=(const CTownInfoMgr&) = delete;

    // Runs the town script; false after a box captioned "CTownInfoMgr".
    bool LoadScript();

    // Appends a marker to the map's markers. A kind without an icon is not
    // added: its empty icon would end every walk over the map's markers.
    void AddTownInfo(const std::string& mapName, const std::string& markerName, int32_t x, int32_t y,
                     int32_t kind);
    // The marker at the index of the map named up to its first "." ("lowmarsh.gat"
    // finds "lowmarsh"); an empty entry for an absent map or index.
    TownInfoEntry GetTownInfo(const std::string& mapName, uint32_t index) const;

    // The icon bitmap of a kind; empty for a kind outside 0 to 9.
    static std::string IconOf(int32_t kind);

    // The script's native (public for the native table).
    static int AddTownInfoNative(lua_State* state);

private:
    CTownInfoMgr() = default;

    uint8_t m_initialised = 1;
    std::map<std::string, std::vector<TownInfoEntry>> m_towns;
    static CTownInfoMgr* s_instance;
};
